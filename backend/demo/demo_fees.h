#pragma once

#include <QString>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// The demo institute's fee receipts over the last months (each with its
// picture) and its pending fee reminders in every urgency class, one of them
// under the e-mail lock. Added once.
bool seedDemoFees(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs);

}  // namespace tessa::backend

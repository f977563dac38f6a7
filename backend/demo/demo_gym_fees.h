#pragma once

#include <QString>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// The demo gym's membership receipts over the last months (each with its
// picture) and its pending fees in every urgency class, one of them under
// the e-mail lock and one without an e-mail address. Added once.
bool seedDemoGymFees(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs);

}  // namespace tessa::backend

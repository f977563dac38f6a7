#pragma once

#include <QString>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// The demo library's membership receipts over the last months (each with its
// picture), pictures for a few of its members, and pending fees in every
// urgency class: one member under the e-mail cooldown, one without an
// address. Added once.
bool seedDemoLibraryFees(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs);

}  // namespace tessa::backend

#pragma once

#include <QString>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// Gives each demo account 24 inventory items of its own kind of business,
// most with a drawn picture stored as a protected file. Added once.
bool seedDemoInventory(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs);

}  // namespace tessa::backend

#pragma once

#include <QString>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// Gives each demo account a few deleted records of several kinds (one note
// with a picture), so its bin has something to show and to restore. Added once.
bool seedDemoDeleted(AccountStore &accounts, RecordStore &records, const QString &uploadsDir);

}  // namespace tessa::backend

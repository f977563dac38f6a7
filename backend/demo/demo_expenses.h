#pragma once

#include <QString>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// Gives each demo account expenses of several types over the three months
// before this one, some with a bill (a drawn picture or a PDF) stored as a
// protected file. Added once.
bool seedDemoExpenses(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs);

}  // namespace tessa::backend

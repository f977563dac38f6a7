#pragma once

#include <QString>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// Gives each demo account a few notes with a file: a drawn picture or a
// PDF, stored as protected files (the dashboards' seed adds notes of text).
// Added once.
bool seedDemoNotes(AccountStore &accounts, RecordStore &records, const QString &uploadsDir);

}  // namespace tessa::backend

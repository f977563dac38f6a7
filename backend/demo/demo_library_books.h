#pragma once

#include <QDate>
#include <QtGlobal>

namespace tessa::backend {

class RecordStore;

// About two hundred books across the categories, open issues (some of them
// overdue) and returns spread over the last months, for the library demo
// account's book and lending screens. False on failure.
bool addDemoLibraryBooks(RecordStore &records, qint64 ownerId, QDate today);

}  // namespace tessa::backend

#pragma once

#include <QDate>
#include <QtGlobal>

namespace tessa::backend {

class RecordStore;

// About forty library members and a few self-registrations waiting to be
// completed, for the library demo account's member screens. False on failure.
bool addDemoLibraryMembers(RecordStore &records, qint64 ownerId, QDate today);

}  // namespace tessa::backend

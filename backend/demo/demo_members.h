#pragma once

#include <QtGlobal>

namespace tessa::backend {

class RecordStore;

// A few gym members and two self-registrations waiting for completion, so the
// gym demo account's member screens have something to show. False on failure.
bool addDemoMembers(RecordStore &records, qint64 ownerId);

}  // namespace tessa::backend

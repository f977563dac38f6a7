#pragma once

#include <QtGlobal>

namespace tessa::backend {

class AccountStore;
class Database;
class RecordStore;

// Gives every demo account two months of attendance up to yesterday: its
// employees' (or the hotel's staff's) days with check-in and check-out, the
// gym's and the library's members, the institute's students. The marks the
// dashboards' own seed made for today by name are tied to their people.
// Adds nothing when the marks are already there. False on failure.
bool seedDemoAttendance(Database &db, AccountStore &accounts, RecordStore &records, qint64 nowMs);

}  // namespace tessa::backend

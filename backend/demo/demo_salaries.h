#pragma once

#include <QtGlobal>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// Gives the institute's and the library's demo accounts a saved salary of
// every employee for each of the two months before last (last month's come
// with the dashboards' records), so the records list has more than a page.
// Adds nothing when they are already there. False on failure.
bool seedDemoSalaries(AccountStore &accounts, RecordStore &records, qint64 nowMs);

}  // namespace tessa::backend

#pragma once

#include <QtGlobal>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// Gives the gym, the hotel and the library a month of counter sales of
// their demo stock (the stock they took already taken), dated in the days
// before this month so this month's figures stay the dashboards' own.
// Added once. The other demo sales (the dashboards' month, the year's
// figures) are given their lines from the stock too, the stock they took
// taken; a sale that has its lines keeps them.
bool seedDemoSales(AccountStore &accounts, RecordStore &records, qint64 nowMs);

}  // namespace tessa::backend

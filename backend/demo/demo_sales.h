#pragma once

#include <QtGlobal>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// Gives the gym, the hotel and the library a month of counter sales of
// their demo stock (the stock they took already taken), dated in the days
// before this month so this month's figures stay the dashboards' own.
// Added once.
bool seedDemoSales(AccountStore &accounts, RecordStore &records, qint64 nowMs);

}  // namespace tessa::backend

#pragma once

#include "backend_config.h"

namespace tessa::backend {

class AccountStore;
class RecordStore;

// Gives each demo account counter sales, expense entries and the manager's
// salary in each of the eleven months before this one, so its profit and
// loss pages show a year of figures. Runs once per account.
bool seedDemoProfitLoss(AccountStore &accounts, RecordStore &records, qint64 nowMs);

}  // namespace tessa::backend

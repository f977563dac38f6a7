#pragma once

#include "backend_config.h"

#include <QString>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// Gives each demo account receipts, sales, bills, expenses and salaries in
// the current month, so its month overview shows real figures. Adds nothing
// to an account that already has these entries this month. Each receipt's
// picture goes below `uploadsDir` (none without it).
bool seedDemoFinance(AccountStore &accounts, RecordStore &records, qint64 nowMs, const QString &uploadsDir = {});

}  // namespace tessa::backend

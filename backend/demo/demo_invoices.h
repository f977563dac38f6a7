#pragma once

#include <QDate>

namespace tessa::backend {

class RecordStore;
struct NewAccount;

// A demo account's invoices over the last four months: paid, partly paid
// and unpaid, with several lines, discounts and GST.
bool addDemoInvoices(RecordStore &records, qint64 ownerId, const NewAccount &account, QDate today);

}  // namespace tessa::backend

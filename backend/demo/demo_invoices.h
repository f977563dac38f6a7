#pragma once

#include <QDate>
#include <QJsonObject>
#include <QString>

namespace tessa::backend {

class RecordStore;
struct Account;
struct NewAccount;

// The business header of an invoice as the account gives it.
Account invoiceOwner(qint64 ownerId, const NewAccount &account);

// An invoice of one line as the entry form would make it (customer, line,
// payment mode, totals), numbered next for the account and paid in full
// unless `paid` says how much: for the demo records that other seeds count
// on a day of their own.
QJsonObject demoOneLineInvoice(const RecordStore &records, const Account &owner, const QString &date,
                               const QString &customer, const QString &description, double total, const QString &mode, double paid = -1);

// A demo account's invoices over the last four months: paid, partly paid
// and unpaid, with several lines, discounts and GST.
bool addDemoInvoices(RecordStore &records, qint64 ownerId, const NewAccount &account, QDate today);

}  // namespace tessa::backend

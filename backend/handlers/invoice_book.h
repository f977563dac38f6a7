#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tessa::backend {

struct Account;
class RecordStore;

// The invoices of an account: one made from what the entry form sends
// (amounts worked out in paise, halves rounded away from zero, the business
// header copied from the account, the next number of the account), and the
// numbering. Used by the invoice calls and by the demo data.
namespace InvoiceBook {

// The stored invoice, or none with the reason in `error`.
std::optional<QJsonObject> make(const Account &owner, const QJsonObject &form, QString *error);
// "INV-0001", one above the highest number the account ever used.
QString nextNumber(const RecordStore &records, qint64 ownerId);

}  // namespace InvoiceBook

}  // namespace tessa::backend

#pragma once
#include "invoice_record.h"
#include "net/call.h"

// The invoice calls, each described once: JSON bodies below /institute/,
// the session's token (nothing goes out without one), 30 s.
namespace InvoiceCalls {

extern const CallShape businessHeader; // get_user_data1, {}
extern const CallShape create;         // create_invoice1: the form, answers `invoice`
extern const CallShape list;           // get_invoices1: filter, month, year, search
extern const CallShape details;        // get_invoice_details1: id
extern const CallShape remove;         // delete_invoice1: id, answers `restore_before`

// How the invoice screens word a failure: the answer's `error`, else its
// `message`, else "Request failed (HTTP n)"; "Too many requests." for a 429
// without words; `connection` when no answer came. A 401, or a 403 whose
// answer says `tokenExpired`, ends the session.
FailureTexts texts(const QString &connection);
// Reads the `invoice` object of a create or details answer; an answer
// without one fails with its own words.
std::function<std::optional<InvoiceData>(const QJsonObject &, QString *)> invoiceReader();

inline const QString headerConnection = QStringLiteral("Could not load institute details. Check your connection.");
inline const QString saveConnection = QStringLiteral("Could not save invoice. Please try again.");
inline const QString listConnection = QStringLiteral("Could not load invoices. Check your connection.");
inline const QString detailsConnection = QStringLiteral("Could not load the invoice. Please try again.");
inline const QString deleteConnection = QStringLiteral("Error deleting invoice: ");

} // namespace InvoiceCalls

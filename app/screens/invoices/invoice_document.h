#pragma once
#include "documents/receipt_document.h"
#include "invoice_record.h"

#include <QCoro/QCoroTask>

// The invoice as a document on the receipt engine: the business header with
// its logo, INVOICE with the number and the status badge, bill-to with the
// dates and payment mode, the item table, the totals box, notes and terms,
// and "This is a computer generated invoice.  Page n/N" on every A4 page.
namespace InvoiceDocument {

ReceiptDocument of(const InvoiceData &invoice, const QImage &logo = {});
// The A4 PDF; empty when it could not be made.
QByteArray pdf(const InvoiceData &invoice, const QImage &logo = {});
// The business logo for the document: none when there is no path, or the
// picture does not come or is no picture.
QCoro::Task<QImage> fetchLogo(QString logoPath);
// The logo fetched, then the PDF.
QCoro::Task<QByteArray> generate(InvoiceData invoice);

} // namespace InvoiceDocument

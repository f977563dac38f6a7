/*
 * Turns an invoice record into a receipt document and that into PDF bytes. `of` fills in the
 * header, party, table, totals and closing texts without waiting for anything, and `pdf` hands the
 * result to the receipt engine. `generate` is the waiting path: it fetches the logo first, because
 * the picture has to be in hand before the document is built. No state is kept between calls.
 */
#include "invoice_document.h"
#include "ui/files/logo_fetch.h"

#include "core/clock.h"
#include "ui/image_store.h"
#include "ui/tokens.h"
#include "screens/invoices/invoices_look.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace InvoiceDocument {

namespace {
// Milliseconds, passed to the logo fetch, so a slow picture delays the document by ten seconds and
// no more.
constexpr qint64 kLogoLimitMs = 10000;

QColor documentStatusColor(Invoices::Status s)
{
    switch (s) {
    case Invoices::Status::Paid: return Tokens::Invoices::docPaid;
    case Invoices::Status::Partial: return Tokens::Invoices::docPartial;
    // Unpaid leaves the switch and takes the colour below it, so the function returns a colour for
    // a value outside the enum too.
    case Invoices::Status::Unpaid: break;
    }
    return Tokens::Invoices::docUnpaid;
}

// Adds a line only when there is a value, so a customer without a GST number gets no bare "GSTIN:
// " label. The test is for an empty string; a value made of blanks still gets its line.
void addIf(QStringList &lines, const QString &prefix, const QString &value)
{
    if (!value.isEmpty())
        lines << prefix + value;
}
} // namespace

ReceiptDocument of(const InvoiceData &d, const QImage &logo)
{
    const Invoices::Status status = Invoices::statusOf(d.paymentStatus);
    // One colour serves both the status badge and the Balance Due row, which keeps the two in
    // step.
    const QColor color = documentStatusColor(status);
    ReceiptDocument doc;
    doc.colors = {Tokens::Invoices::docInk, Tokens::Invoices::docInk, Tokens::Invoices::docInk, Tokens::divider};
    doc.businessName = d.instituteName;
    addIf(doc.headerLines, {}, d.instituteFullAddress());
    addIf(doc.headerLines, QStringLiteral("Phone: "), d.institutePhone);
    addIf(doc.headerLines, QStringLiteral("Email: "), d.instituteEmail);
    addIf(doc.headerLines, QStringLiteral("GSTIN: "), d.instituteGst);
    doc.logo = logo;
    doc.title = QStringLiteral("INVOICE");
    doc.dateText = QStringLiteral("# ") + d.invoiceNumber;
    doc.status = ReceiptStatus{Invoices::statusWord(status), color};

    ReceiptParty party;
    party.heading = QStringLiteral("BILL TO");
    party.name = d.customerName;
    addIf(party.lines, {}, d.customerAddress);
    addIf(party.lines, QStringLiteral("Phone: "), d.customerPhone);
    addIf(party.lines, QStringLiteral("Email: "), d.customerEmail);
    addIf(party.lines, QStringLiteral("GSTIN: "), d.customerGst);
    party.fields.append({QStringLiteral("Invoice Date"), Invoices::displayDate(d.invoiceDate)});
    if (!d.dueDate.isEmpty())
        party.fields.append({QStringLiteral("Due Date"), Invoices::displayDate(d.dueDate)});
    party.fields.append({QStringLiteral("Payment Mode"), d.paymentMode});
    doc.party = party;

    ReceiptTable table;
    const auto right = Qt::AlignRight;
    table.columns = {{QStringLiteral("#"), 28, Qt::AlignLeft},
                     {QStringLiteral("Description"), 0, Qt::AlignLeft},
                     {QStringLiteral("Qty"), 48, right},
                     {QStringLiteral("Rate"), 82, right},
                     {QStringLiteral("Amount"), 88, right}};
    // Each row needs its five cells in the order of the columns above. The first cell is a running
    // number from 1, not an id from the record.
    for (int i = 0; i < d.items.size(); ++i) {
        const InvoiceItem &item = d.items[i];
        table.rows.append({QString::number(i + 1), item.description, Invoices::qty(item.quantity),
                           Invoices::pdfMoney(item.unitPrice), Invoices::pdfMoney(item.amount)});
    }
    doc.table = table;

    doc.totals.append({QStringLiteral("Subtotal"), Invoices::pdfMoney(d.subtotal)});
    // Shown only for a discount above zero. The stored amount is positive and the minus sign is
    // plain text: 50 appears as "- Rs. 50.00".
    if (d.discountAmount > ExactDecimal())
        doc.totals.append({QStringLiteral("Discount"), QStringLiteral("- ") + Invoices::pdfMoney(d.discountAmount)});
    // The row depends on the rate, not on the tax amount, because its label is made from the rate.
    if (d.taxPercent > ExactDecimal())
        doc.totals.append({Invoices::gstLabel(d.taxPercent), Invoices::pdfMoney(d.taxAmount)});
    ReceiptField total{QStringLiteral("Total"), Invoices::pdfMoney(d.totalAmount), true, false, Tokens::Invoices::docInk};
    total.ruleAbove = true;
    doc.totals.append(total);
    doc.totals.append({QStringLiteral("Amount Paid"), Invoices::pdfMoney(d.amountPaid)});
    // Worked out from total and paid, not read from the record: a total of 1180 with 500 paid
    // shows Rs. 680.00.
    doc.totals.append({QStringLiteral("Balance Due"), Invoices::pdfMoney(d.balance()), true, true, color});

    doc.notes = {{QStringLiteral("NOTES"), d.notes}, {QStringLiteral("TERMS & CONDITIONS"), d.terms}};
    doc.footer = QStringLiteral("This is a computer generated invoice.");
    doc.documentTitle = QStringLiteral("Invoice ") + d.invoiceNumber;
    doc.author = d.instituteName;
    return doc;
}

QByteArray pdf(const InvoiceData &invoice, const QImage &logo) { return ReceiptOutput::pdf(of(invoice, logo)); }

QCoro::Task<QImage> fetchLogo(QString logoPath)
{
    // A public picture, waited for 10 s at most; the document goes without it after that.
    co_return co_await LogoFetch::image(logoPath, kLogoLimitMs);
}

// The invoice is taken by value, so the coroutine owns its copy and the caller's record may go
// away while the logo is awaited.
QCoro::Task<QByteArray> generate(InvoiceData invoice)
{
    const QImage logo = co_await fetchLogo(invoice.instituteLogoPath);
    co_return pdf(invoice, logo);
}

} // namespace InvoiceDocument

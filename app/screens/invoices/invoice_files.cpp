/*
 * Makes an invoice's PDF and either saves it or passes it on. Both paths generate the bytes first,
 * stop with an error notice if there are none, and otherwise wrap them in the same request, so
 * file name and texts agree.
 */
#include "invoice_files.h"

#include "invoice_document.h"

#include <QPointer>
#include <QWidget>

namespace InvoiceFiles {

namespace {
const QString kDownloadFailed = QStringLiteral("Could not download the invoice: ");
const QString kShareFailed = QStringLiteral("Could not share the invoice: ");

// The invoice's PDF as a document to keep or pass on.
DocumentFiles::SaveRequest documentOf(const InvoiceData &d, QByteArray bytes)
{
    DocumentFiles::SaveRequest request;
    request.bytes = std::move(bytes);
    request.fileName = Invoices::fileNameFor(d);
    request.title = QStringLiteral("Save invoice");
    request.extension = QStringLiteral("pdf");
    request.mimeType = QStringLiteral("application/pdf");
    request.subject = QStringLiteral("Invoice ") + d.invoiceNumber + QStringLiteral(" - ") + d.instituteName;
    request.text = QStringLiteral("Invoice ") + d.invoiceNumber + QStringLiteral(" from ") + d.instituteName;
    return request;
}

const QString kNotMade = QStringLiteral("the PDF could not be made");
} // namespace

QCoro::Task<Outcome> download(QWidget *parent, InvoiceData invoice)
{
    // Generating waits for the logo, and the widget may be destroyed meanwhile; the guarded
    // pointer then turns null where a raw one would dangle.
    QPointer<QWidget> owner(parent);
    const QByteArray bytes = co_await InvoiceDocument::generate(invoice);
    if (bytes.isEmpty())
        co_return Outcome{true, false, kDownloadFailed + kNotMade};
    // With no widget left there is no one to tell, so the outcome is empty. A null `parent` ends
    // here too, after the PDF was made.
    if (!owner)
        co_return Outcome{};
    const Outcome kept = co_await DocumentFiles::keep(owner, documentOf(invoice, bytes), kDownloadFailed);
    co_return kept;
}

QCoro::Task<Outcome> share(InvoiceData invoice)
{
    const QByteArray bytes = co_await InvoiceDocument::generate(invoice);
    if (bytes.isEmpty())
        co_return Outcome{true, false, kShareFailed + kNotMade};
    co_return DocumentFiles::pass(documentOf(invoice, bytes), QStringLiteral("Sharing is not available here. "),
                                  kShareFailed);
}

} // namespace InvoiceFiles

#include "invoice_files.h"

#include "invoice_document.h"
#include "ui/document_files.h"

#include <QPointer>
#include <QWidget>

namespace InvoiceFiles {

namespace {
Outcome failure(const QString &action, const QString &why)
{
    return {true, QStringLiteral("Could not ") + action + QStringLiteral(" the invoice: ") + why};
}
QString subject(const InvoiceData &d) { return QStringLiteral("Invoice ") + d.invoiceNumber + QStringLiteral(" - ") + d.instituteName; }
QString text(const InvoiceData &d) { return QStringLiteral("Invoice ") + d.invoiceNumber + QStringLiteral(" from ") + d.instituteName; }
} // namespace

QCoro::Task<Outcome> download(QWidget *parent, InvoiceData invoice)
{
    QPointer<QWidget> owner(parent);
    const QByteArray bytes = co_await InvoiceDocument::generate(invoice);
    if (bytes.isEmpty())
        co_return failure(QStringLiteral("download"), QStringLiteral("the PDF could not be made"));
    if (!owner)
        co_return Outcome{};
    DocumentFiles::SaveRequest request;
    request.bytes = bytes;
    request.fileName = Invoices::fileNameFor(invoice);
    request.title = QStringLiteral("Save invoice");
    request.extension = QStringLiteral("pdf");
    request.mimeType = QStringLiteral("application/pdf");
    request.subject = subject(invoice);
    request.text = text(invoice);
    const DocumentFiles::Saved saved = co_await DocumentFiles::save(owner, request);
    if (saved.how == DocumentFiles::Saved::How::Failed)
        co_return failure(QStringLiteral("download"), saved.message);
    co_return Outcome{false, saved.message};
}

QCoro::Task<Outcome> share(InvoiceData invoice)
{
    const QByteArray bytes = co_await InvoiceDocument::generate(invoice);
    if (bytes.isEmpty())
        co_return failure(QStringLiteral("share"), QStringLiteral("the PDF could not be made"));
    const ShareService::Outcome out = DocumentFiles::share(
        bytes, Invoices::fileNameFor(invoice),
        {{}, QStringLiteral("application/pdf"), subject(invoice), text(invoice)}, 30000);
    if (!out)
        co_return failure(QStringLiteral("share"), out.error);
    if (out.shared)
        co_return Outcome{};
    co_return Outcome{false, QStringLiteral("Sharing is not available here. The PDF is highlighted in File Explorer.")};
}

} // namespace InvoiceFiles

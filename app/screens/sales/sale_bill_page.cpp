#include "sale_bill_page.h"

#include "ui/document_files.h"
#include "ui/forms/form_page.h"
#include "ui/navigator.h"
#include "ui/receipt_preview.h"
#include "ui/records/record_session.h"
#include "ui/snack_bar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SaleBillPage::SaleBillPage(const SaleDesk &desk, SaleBill bill, const QString &sessionEmail, QWidget *parent)
    : QWidget(parent), m_desk(desk), m_bill(std::move(bill)), m_calls(this)
{
    setObjectName(QStringLiteral("SaleBillScreen"));
    m_business = ReceiptAccount::load(sessionEmail, 1).withLogo();
    FormPageFrame *frame = FormPageFrame::fill(this, QStringLiteral("Sale Bill"), MaterialIcon(0xef6e));
    connect(frame, &FormPageFrame::backRequested, this, [this] {
        if (Navigator *nav = Navigator::of(this))
            nav->pop();
    });
    ScrollingColumn col = ScrollingColumn::make(720);
    auto *buttons = new QHBoxLayout;
    m_download = new QPushButton(QStringLiteral("Download"));
    m_download->setObjectName(QStringLiteral("downloadBill"));
    m_download->setProperty("kind", "primary");
    m_share = new QPushButton(QStringLiteral("Share"));
    m_share->setObjectName(QStringLiteral("shareBill"));
    buttons->addWidget(m_download);
    buttons->addWidget(m_share);
    buttons->addStretch(1);
    col.layout->addLayout(buttons);
    m_preview = new ReceiptPreview;
    m_preview->setObjectName(QStringLiteral("billPreview"));
    m_preview->setDocument(document());
    col.layout->addWidget(m_preview);
    col.layout->addStretch(1);
    frame->setBody(col.scroll);
    connect(m_download, &QPushButton::clicked, this, [this] { download(); });
    connect(m_share, &QPushButton::clicked, this, &SaleBillPage::share);
}

ReceiptDocument SaleBillPage::document() const
{
    return m_bill.document(m_business);
}

QByteArray SaleBillPage::pdf() const
{
    return ReceiptOutput::pdf(document());
}

QString SaleBillPage::fileName() const
{
    return m_bill.fileName(m_desk.billPrefix);
}

QCoro::Task<> SaleBillPage::download()
{
    const QByteArray bytes = pdf();
    if (bytes.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Download failed: the bill could not be made"));
        co_return;
    }
    DocumentFiles::SaveRequest request{bytes,
                                       fileName(),
                                       QStringLiteral("Save bill"),
                                       QStringLiteral("pdf"),
                                       QStringLiteral("application/pdf"),
                                       QStringLiteral("Bill ") + m_bill.invoiceNumber() + QStringLiteral(" - ") + m_bill.customerName,
                                       m_bill.shareText(m_business.name)};
    m_download->setEnabled(false);
    const auto watch = m_calls.watch();
    const DocumentFiles::Notice notice = co_await DocumentFiles::keep(this, request, QStringLiteral("Download failed: "));
    if (!watch)
        co_return;
    m_download->setEnabled(true);
    if (notice.message.isEmpty())
        co_return;
    if (notice.failed)
        RecordSession::showError(this, notice.message);
    else if (notice.cancelled)
        SnackBar::show(this, notice.message, {.color = SnackBar::warningColor, .durationMs = 3000});
    else
        RecordSession::showSuccess(this, notice.message);
}

void SaleBillPage::share()
{
    const QByteArray bytes = pdf();
    if (bytes.isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Share failed: the bill could not be made"));
        return;
    }
    DocumentFiles::SaveRequest request{bytes,
                                       fileName(),
                                       QStringLiteral("Share bill"),
                                       QStringLiteral("pdf"),
                                       QStringLiteral("application/pdf"),
                                       QStringLiteral("Bill ") + m_bill.invoiceNumber() + QStringLiteral(" - ") + m_bill.customerName,
                                       m_bill.shareText(m_business.name)};
    const DocumentFiles::Notice notice =
        DocumentFiles::pass(request, QStringLiteral("Sharing is not available here. "), QStringLiteral("Share failed: "));
    if (notice.message.isEmpty())
        return;
    if (notice.failed)
        RecordSession::showError(this, notice.message);
    else
        RecordSession::showSuccess(this, notice.message);
}

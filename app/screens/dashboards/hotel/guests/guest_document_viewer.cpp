/*
 * Shows the bytes of one document in a panel over the window, with the whole layer built in the
 * constructor. The first 16 bytes decide between picture and PDF, and either one is turned into
 * images stacked in a scroll area. When nothing could be shown, m_shown keeps its starting value
 * and a message takes the place of the pages. Afterwards the object only reacts: close finishes
 * the layer, while the download button emits a signal and leaves the saving to whoever listens.
 */
#include "guest_document_viewer.h"

#include "guest_rules.h"
#include "guest_widgets.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace H = Tokens::HotelGuests;

namespace {
// Pages are drawn in the constructor, before the layer appears, so this bounds the wait and the
// memory. A PDF of 35 pages shows its first 20.
constexpr int kMaxPages = 20;
// In pixels. Wider pictures shrink to this and narrower ones keep their size, while PDF pages are
// drawn at exactly this width.
constexpr int kPageWidth = 900;
} // namespace

GuestDocumentViewer::GuestDocumentViewer(QWidget *context, const QString &name, const QByteArray &bytes) : ModalOverlay(context)
{
    setObjectName(QStringLiteral("documentViewer"));
    auto *card = new QWidget;
    card->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(card, QStringLiteral("dialogCard"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 12);
    auto *bar = new QWidget;
    bar->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(bar, QStringLiteral("gradientRule"));
    Theme::setRoleColors(bar, H::primary, {}, H::secondary);
    auto *barLayout = new QHBoxLayout(bar);
    auto *title = new QLabel(name.isEmpty() ? QStringLiteral("Document") : name);
    title->setObjectName(QStringLiteral("documentTitle"));
    // The name comes from the caller, so any markup in it is shown as typed.
    title->setTextFormat(Qt::PlainText);
    Theme::setText(title, Tokens::Type::bodyLarge, Tokens::white);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("closeDocument"));
    close->setIcon(Icons::icon(Icons::close, Tokens::white, 22));
    Theme::setStyleRole(close, QStringLiteral("round"));
    barLayout->addWidget(title, 1);
    barLayout->addWidget(close);
    layout->addWidget(bar);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *pages = new QWidget;
    auto *pagesLayout = new QVBoxLayout(pages);
    pagesLayout->setAlignment(Qt::AlignHCenter);
    const auto addPicture = [&](const QImage &image) {
        auto *label = new QLabel;
        label->setObjectName(QStringLiteral("documentPage"));
        label->setPixmap(QPixmap::fromImage(image.width() > kPageWidth ? image.scaledToWidth(kPageWidth, Qt::SmoothTransformation) : image));
        label->setAlignment(Qt::AlignCenter);
        pagesLayout->addWidget(label);
    };
    // The leading bytes decide, not the name, so a PNG called "id.pdf" is still decoded as a
    // picture.
    switch (GuestRules::documentType(bytes.left(16))) {
    case GuestRules::DocumentType::Png:
    case GuestRules::DocumentType::Jpeg: {
        const QImage image = QImage::fromData(bytes);
        // A picture that starts correctly but does not decode leaves m_shown at Nothing, which
        // brings up the message below.
        if (!image.isNull()) {
            addPicture(image);
            m_shown = Shown::Picture;
        }
        break;
    }
    case GuestRules::DocumentType::Pdf: {
        // The PDF reads from this buffer while it renders, so the buffer is declared first and
        // outlives it.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument pdf(nullptr);
        pdf.load(&buffer);
        if (pdf.status() == QPdfDocument::Status::Ready && pdf.pageCount() > 0) {
            for (int page = 0; page < qMin(pdf.pageCount(), kMaxPages); ++page) {
                const QSizeF points = pdf.pagePointSize(page);
                // Skips a page without a width, which would otherwise be the divisor in the next
                // step.
                if (points.width() <= 0)
                    continue;
                // The height follows the page's proportions: an A4 page of 595 by 842 points
                // becomes 900 by 1273 pixels.
                const QSize size(kPageWidth, int(kPageWidth * points.height() / points.width()));
                const QImage image = pdf.render(page, size);
                if (!image.isNull())
                    addPicture(image);
            }
            m_shown = Shown::Pdf;
        }
        pdf.close();
        break;
    }
    case GuestRules::DocumentType::None:
        break;
    }
    if (m_shown == Shown::Nothing) {
        auto *none = new QLabel(bytes.isEmpty() ? QStringLiteral("No document content available")
                                                : QStringLiteral("Unable to display document"));
        none->setObjectName(QStringLiteral("documentMessage"));
        none->setAlignment(Qt::AlignCenter);
        Theme::setText(none, Tokens::Type::body, Tokens::mutedText);
        pagesLayout->addWidget(none);
    }
    scroll->setWidget(pages);
    layout->addWidget(scroll, 1);
    m_download = new QPushButton(QStringLiteral("Download Document"));
    m_download->setObjectName(QStringLiteral("downloadDocument"));
    m_download->setMinimumHeight(50);
    GuestWidgets::paintButton(m_download, H::primary);
    // Depends on the bytes alone, so a document that cannot be displayed can still be downloaded.
    m_download->setEnabled(!bytes.isEmpty());
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 0, 12, 0);
    bottom->addWidget(m_download);
    layout->addLayout(bottom);
    setPanel(card);
    connect(close, &QToolButton::clicked, this, [this] { finish(); });
    connect(m_download, &QPushButton::clicked, this, &GuestDocumentViewer::downloadRequested);
}

// Takes 80% of the height, centred, with 20 pixels free on either side: an area of 1000 by 700 at
// the origin gives a panel 960 wide and 560 high, with its top at 69.
QRect GuestDocumentViewer::panelGeometry(const QRect &area) const
{
    const int h = int(area.height() * 0.8);
    return QRect(area.left() + 20, area.center().y() - h / 2, area.width() - 40, h);
}

#include "moc_guest_document_viewer.cpp"

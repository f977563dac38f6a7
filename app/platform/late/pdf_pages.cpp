// The PDF pages, loaded by the viewer the first time it shows a PDF.
#include "pdf_pages.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QToolButton>
#include <QVBoxLayout>

#include <type_traits>

namespace {

QString loadRefusal(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::None: return {};
    case QPdfDocument::Error::FileNotFound: return QStringLiteral("the file cannot be found");
    case QPdfDocument::Error::InvalidFileFormat:
    case QPdfDocument::Error::DataNotYetAvailable: return QStringLiteral("the file is not a readable PDF");
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme: return QStringLiteral("the PDF is protected by a password");
    case QPdfDocument::Error::Unknown: break;
    }
    return QStringLiteral("the PDF cannot be opened");
}

QToolButton *toolButton(const QString &text, const QString &tip, const char *name, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setMinimumWidth(32);
    return b;
}

// One document's pages, shown one below the other under a bar with the
// page and zoom controls: a window of its own, or a part of a page.
class PdfPagesView : public QWidget
{
public:
    PdfPagesView(QPdfDocument *document, QWidget *parent)
        : QWidget(parent)
        , m_view(new QPdfView(this))
        , m_document(document)
    {
        setObjectName(QStringLiteral("pdfPages"));
        // Its own ground, so its controls read the same in any page that holds it.
        setAutoFillBackground(true);
        document->setParent(this);

        auto *bar = new QWidget(this);
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(8, 4, 8, 4);
        auto *previous = toolButton(QStringLiteral("‹"), QStringLiteral("Previous page"), "previousPage", bar);
        auto *next = toolButton(QStringLiteral("›"), QStringLiteral("Next page"), "nextPage", bar);
        m_page = new QLabel(bar);
        m_page->setObjectName(QStringLiteral("pageLabel"));
        auto *zoomOut = toolButton(QStringLiteral("−"), QStringLiteral("Zoom out"), "zoomOut", bar);
        auto *zoomIn = toolButton(QStringLiteral("+"), QStringLiteral("Zoom in"), "zoomIn", bar);
        auto *fit = toolButton(QStringLiteral("Fit width"), QStringLiteral("Fit the page to the window's width"), "fitWidth", bar);
        row->addWidget(previous);
        row->addWidget(m_page);
        row->addWidget(next);
        row->addStretch(1);
        row->addWidget(zoomOut);
        row->addWidget(zoomIn);
        row->addWidget(fit);

        m_view->setObjectName(QStringLiteral("pdfView"));
        m_view->setDocument(document);
        m_view->setPageMode(QPdfView::PageMode::MultiPage);
        m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);

        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(bar);
        column->addWidget(m_view, 1);

        QPdfPageNavigator *pages = m_view->pageNavigator();
        connect(previous, &QToolButton::clicked, this, [this] { jump(-1); });
        connect(next, &QToolButton::clicked, this, [this] { jump(1); });
        connect(zoomIn, &QToolButton::clicked, this, [this] { zoomBy(1.25); });
        connect(zoomOut, &QToolButton::clicked, this, [this] { zoomBy(0.8); });
        connect(fit, &QToolButton::clicked, this, [this] { m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth); });
        connect(pages, &QPdfPageNavigator::currentPageChanged, this, [this] { showPage(); });
        showPage();
    }

    QPdfView *view() const { return m_view; }

private:
    void jump(int by)
    {
        QPdfPageNavigator *pages = m_view->pageNavigator();
        const int to = qBound(0, pages->currentPage() + by, qMax(0, m_document->pageCount() - 1));
        pages->jump(to, QPointF(), pages->currentZoom());
        showPage();
    }
    void zoomBy(qreal factor)
    {
        const qreal now = m_view->zoomMode() == QPdfView::ZoomMode::Custom ? m_view->zoomFactor() : 1.0;
        m_view->setZoomMode(QPdfView::ZoomMode::Custom);
        m_view->setZoomFactor(qBound(0.25, now * factor, 6.0));
    }
    void showPage()
    {
        m_page->setText(QStringLiteral("Page %1 of %2")
                            .arg(m_view->pageNavigator()->currentPage() + 1)
                            .arg(m_document->pageCount()));
    }

    QPdfView *m_view;
    QPdfDocument *m_document;
    QLabel *m_page = nullptr;
};

} // namespace

extern "C" Q_DECL_EXPORT QWidget *tessarivolund_pdf_pages_from_file(const QString &path, QString *refusal)
{
    static_assert(std::is_same_v<decltype(&tessarivolund_pdf_pages_from_file), PdfPages::FromFile>);
    auto *document = new QPdfDocument(nullptr);
    QString refused = loadRefusal(document->load(path));
    if (refused.isEmpty() && document->pageCount() < 1)
        refused = QStringLiteral("the PDF has no pages");
    if (!refused.isEmpty()) {
        delete document;
        if (refusal)
            *refusal = refused;
        return nullptr;
    }
    return new PdfPagesView(document, nullptr);
}

extern "C" Q_DECL_EXPORT QImage tessarivolund_pdf_first_page(const QByteArray &pdf, const QSize &size, QString *refusal)
{
    static_assert(std::is_same_v<decltype(&tessarivolund_pdf_first_page), PdfPages::FirstPage>);
    QPdfDocument document;
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
    QString refused = document.status() == QPdfDocument::Status::Ready ? QString() : loadRefusal(document.error());
    if (refused.isEmpty() && document.status() != QPdfDocument::Status::Ready)
        refused = loadRefusal(QPdfDocument::Error::InvalidFileFormat);
    if (refused.isEmpty() && document.pageCount() < 1)
        refused = QStringLiteral("the PDF has no pages");
    QImage page;
    if (refused.isEmpty()) {
        const QSizeF points = document.pagePointSize(0);
        const QSize shown = points.isEmpty() ? size : points.scaled(QSizeF(size), Qt::KeepAspectRatio).toSize().expandedTo({1, 1});
        page = document.render(0, shown);
        if (page.isNull())
            refused = QStringLiteral("the page could not be drawn");
    }
    if (!refused.isEmpty() && refusal)
        *refusal = refused;
    return page;
}

extern "C" Q_DECL_EXPORT QWidget *tessarivolund_pdf_pages_from_bytes(const QByteArray &pdf, QWidget *parent, QString *refusal)
{
    static_assert(std::is_same_v<decltype(&tessarivolund_pdf_pages_from_bytes), PdfPages::FromBytes>);
    auto *document = new QPdfDocument(nullptr);
    // Read from memory: the buffer lives as long as the document.
    auto *buffer = new QBuffer(document);
    buffer->setData(pdf);
    buffer->open(QIODevice::ReadOnly);
    document->load(buffer);
    QString refused = document->status() == QPdfDocument::Status::Ready ? QString() : loadRefusal(document->error());
    if (refused.isEmpty() && document->status() != QPdfDocument::Status::Ready)
        refused = loadRefusal(QPdfDocument::Error::InvalidFileFormat);
    if (refused.isEmpty() && document->pageCount() < 1)
        refused = QStringLiteral("the PDF has no pages");
    if (!refused.isEmpty()) {
        delete document;
        if (refusal)
            *refusal = refused;
        return nullptr;
    }
    return new PdfPagesView(document, parent);
}

// The PDF pages, loaded by the viewer the first time it shows a PDF.
#include "pdf_pages.h"

#include <QBuffer>
#include <QDynamicPropertyChangeEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSpinBox>
#include <QWheelEvent>
#include <QImage>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QToolButton>
#include <QVBoxLayout>

#include <type_traits>

namespace {

// An empty string means no refusal: the callers test with isEmpty(), so each real error has to
// come back with words. Unknown leaves the switch for the general sentence at the end, as would a
// value the switch does not name.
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

// The name is read as Latin-1, so it has to stay plain ASCII, while the text is a QString because
// the bar uses signs such as ‹ and −. The parent owns the button.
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
// page and zoom controls: a window of its own, or a part of a page. Its
// page line, clicked, takes a page number to go to. Given the property
// "onePageAtATime", it shows one page at a time, fitted, turned with the
// buttons, the arrow keys or a sideways scroll.
class PdfPagesView : public QWidget
{
public:
    // Expects a document that is already loaded, since the page count is read here for the number
    // box and the page line.
    PdfPagesView(QPdfDocument *document, QWidget *parent)
        : QWidget(parent)
        , m_view(new QPdfView(this))
        , m_document(document)
    {
        setObjectName(QStringLiteral("pdfPages"));
        // Its own ground, so its controls read the same in any page that holds it.
        setAutoFillBackground(true);
        // The callers make the document without a parent; from here on it is freed with this
        // widget and must not be deleted elsewhere.
        document->setParent(this);

        auto *bar = new QWidget(this);
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(8, 4, 8, 4);
        auto *previous = toolButton(QStringLiteral("‹"), QStringLiteral("Previous page"), "previousPage", bar);
        auto *next = toolButton(QStringLiteral("›"), QStringLiteral("Next page"), "nextPage", bar);
        m_page = new QLabel(bar);
        m_page->setObjectName(QStringLiteral("pageLabel"));
        m_page->setToolTip(QStringLiteral("Go to a page"));
        m_page->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so the press is caught in eventFilter().
        m_page->installEventFilter(this);
        m_goTo = new QSpinBox(bar);
        m_goTo->setObjectName(QStringLiteral("pageNumber"));
        // At least 1, so that the range is never upside down for a document without pages.
        m_goTo->setRange(1, qMax(1, document->pageCount()));
        m_goTo->setToolTip(QStringLiteral("Page number"));
        // The box and the page line share one place in the bar: whoever shows one of them has to
        // hide the other.
        m_goTo->hide();
        m_goTo->installEventFilter(this);
        auto *zoomOut = toolButton(QStringLiteral("−"), QStringLiteral("Zoom out"), "zoomOut", bar);
        auto *zoomIn = toolButton(QStringLiteral("+"), QStringLiteral("Zoom in"), "zoomIn", bar);
        auto *fit = toolButton(QStringLiteral("Fit width"), QStringLiteral("Fit the page to the window's width"), "fitWidth", bar);
        m_fit = fit;
        row->addWidget(previous);
        row->addWidget(m_page);
        row->addWidget(m_goTo);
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
        // The mode is looked up at each click, because the property may change after the button is
        // connected.
        connect(fit, &QToolButton::clicked, this, [this] {
            m_view->setZoomMode(m_onePage ? QPdfView::ZoomMode::FitInView : QPdfView::ZoomMode::FitToWidth);
        });
        connect(pages, &QPdfPageNavigator::currentPageChanged, this, [this] { showPage(); });
        connect(m_goTo, &QSpinBox::editingFinished, this, [this] {
            // Enter ends the edit, and hiding the box then takes its focus away, which can send
            // this signal again. The check lets that second signal, and the one that follows
            // Escape, pass without a jump.
            if (!m_goTo->isVisible())
                return;
            goTo(m_goTo->value() - 1);
            m_goTo->hide();
            m_page->show();
        });
        // Wheel events over the pages arrive at the viewport, not at the view around it, so the
        // filter has to sit there.
        m_view->viewport()->installEventFilter(this);
        // No page change has been signalled yet, so the first text is set by hand.
        showPage();
    }

    QPdfView *view() const { return m_view; }

protected:
    bool event(QEvent *event) override
    {
        // Setting a dynamic property sends this event after the new value is stored, so property()
        // already reads it. Clearing the property gives false and brings back the scrolling
        // column. The event still goes on to QWidget below.
        if (event->type() == QEvent::DynamicPropertyChange
            && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == "onePageAtATime") {
            m_onePage = property("onePageAtATime").toBool();
            m_view->setPageMode(m_onePage ? QPdfView::PageMode::SinglePage : QPdfView::PageMode::MultiPage);
            m_view->setZoomMode(m_onePage ? QPdfView::ZoomMode::FitInView : QPdfView::ZoomMode::FitToWidth);
            // A single fitted page gets the whole viewport; 6 and 3 are QPdfView's own defaults,
            // put back for the column of pages.
            m_view->setDocumentMargins(m_onePage ? QMargins() : QMargins(6, 6, 6, 6));
            m_view->setPageSpacing(m_onePage ? 0 : 3);
            m_fit->setText(m_onePage ? QStringLiteral("Fit page") : QStringLiteral("Fit width"));
            m_fit->setToolTip(m_onePage ? QStringLiteral("Fit the whole page in the window") : QStringLiteral("Fit the page to the window's width"));
        }
        return QWidget::event(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_page && event->type() == QEvent::MouseButtonPress) {
            // The page line becomes a box for the page to go to.
            m_goTo->setValue(m_view->pageNavigator()->currentPage() + 1);
            m_page->hide();
            m_goTo->show();
            // With the number selected, typing replaces it. The focus matters as well: losing it
            // ends the edit, which brings the page line back.
            m_goTo->setFocus();
            m_goTo->selectAll();
            return true;
        }
        // Leaves the page as it is. The box is hidden first, so the editingFinished that its loss
        // of focus may send finds it invisible and does nothing.
        if (watched == m_goTo && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_goTo->hide();
            m_page->show();
            return true;
        }
        if (m_onePage && watched == m_view->viewport()) {
            if (event->type() == QEvent::Wheel) {
                // Sideways, or at a page's end, the scroll turns the page.
                auto *wheel = static_cast<QWheelEvent *>(event);
                const QPoint delta = wheel->angleDelta();
                // Only a mainly sideways scroll counts: x -120 with y 30 gives -120 and goes one
                // page on, while x 30 with y -120 gives 0 and is left to the view.
                const int along = qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : 0;
                if (along != 0) {
                    jump(along < 0 ? 1 : -1);
                    return true;
                }
            } else if (event->type() == QEvent::KeyPress) {
                switch (static_cast<QKeyEvent *>(event)->key()) {
                case Qt::Key_Right:
                case Qt::Key_PageDown: jump(1); return true;
                case Qt::Key_Left:
                case Qt::Key_PageUp: jump(-1); return true;
                default: break;
                }
            }
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // Takes a page counted from 0 and holds it within the document: with 5 pages, 7 becomes 4 and
    // -1 becomes 0. That is why jump() can add its step without looking at the ends. The current
    // zoom is handed back to the navigator so that a jump does not change it.
    void goTo(int page)
    {
        QPdfPageNavigator *pages = m_view->pageNavigator();
        pages->jump(qBound(0, page, qMax(0, m_document->pageCount() - 1)), QPointF(), pages->currentZoom());
        showPage();
    }
    void jump(int by) { goTo(m_view->pageNavigator()->currentPage() + by); }
    void zoomBy(qreal factor)
    {
        // The zoom factor counts only in Custom mode, so a step out of a fitted mode starts from
        // 1.0: the first zoom in gives 1.25, the second 1.5625. The result stays between 0.25 and
        // 6.
        const qreal now = m_view->zoomMode() == QPdfView::ZoomMode::Custom ? m_view->zoomFactor() : 1.0;
        m_view->setZoomMode(QPdfView::ZoomMode::Custom);
        m_view->setZoomFactor(qBound(0.25, now * factor, 6.0));
    }
    void showPage()
    {
        // The navigator counts from 0, readers from 1.
        m_page->setText(QStringLiteral("Page %1 of %2")
                            .arg(m_view->pageNavigator()->currentPage() + 1)
                            .arg(m_document->pageCount()));
    }

    QPdfView *m_view;
    QPdfDocument *m_document;
    QLabel *m_page = nullptr;
    QSpinBox *m_goTo = nullptr;
    QToolButton *m_fit = nullptr;
    // Follows the "onePageAtATime" property; set in event() and read by the fit button and the
    // event filter.
    bool m_onePage = false;
};

} // namespace

// Gives a widget without a parent, which the caller then owns, or null with the reason in refusal.
// refusal may be null, and is left untouched on success.
extern "C" Q_DECL_EXPORT QWidget *tessarivolund_pdf_pages_from_file(const QString &path, QString *refusal)
{
    // A symbol looked up by name carries no signature, so the compiler compares it here with the
    // type declared for callers.
    static_assert(std::is_same_v<decltype(&tessarivolund_pdf_pages_from_file), PdfPages::FromFile>);
    auto *document = new QPdfDocument(nullptr);
    QString refused = loadRefusal(document->load(path));
    if (refused.isEmpty() && document->pageCount() < 1)
        refused = QStringLiteral("the PDF has no pages");
    if (!refused.isEmpty()) {
        // No view has taken the document over yet, so it is freed here.
        delete document;
        if (refusal)
            *refusal = refused;
        return nullptr;
    }
    return new PdfPagesView(document, nullptr);
}

// Draws page one as large as fits into size with its proportions kept. On failure the image is
// null and the reason goes to refusal, if one was given.
extern "C" Q_DECL_EXPORT QImage tessarivolund_pdf_first_page(const QByteArray &pdf, const QSize &size, QString *refusal)
{
    static_assert(std::is_same_v<decltype(&tessarivolund_pdf_first_page), PdfPages::FirstPage>);
    QPdfDocument document;
    QBuffer buffer;
    // The data goes in before open(), because QBuffer ignores setData() once it is open.
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
    // Loading from a device returns no error, so the outcome is read from the status. Should the
    // document not be ready and yet report no error, loadRefusal() gives an empty string, and the
    // next check supplies the words for an unreadable file.
    QString refused = document.status() == QPdfDocument::Status::Ready ? QString() : loadRefusal(document.error());
    if (refused.isEmpty() && document.status() != QPdfDocument::Status::Ready)
        refused = loadRefusal(QPdfDocument::Error::InvalidFileFormat);
    if (refused.isEmpty() && document.pageCount() < 1)
        refused = QStringLiteral("the PDF has no pages");
    QImage page;
    if (refused.isEmpty()) {
        const QSizeF points = document.pagePointSize(0);
        // A page of 612 by 792 points asked for at 300 by 300 is drawn at 232 by 300. A very
        // narrow page could round to a width of 0, hence the least size of 1 by 1. A page without
        // a usable size takes the size asked for.
        const QSize shown = points.isEmpty() ? size : points.scaled(QSizeF(size), Qt::KeepAspectRatio).toSize().expandedTo({1, 1});
        page = document.render(0, shown);
        if (page.isNull())
            refused = QStringLiteral("the page could not be drawn");
    }
    if (!refused.isEmpty() && refusal)
        *refusal = refused;
    return page;
}

// Like the entry for files, but the widget goes under the given parent, and the outcome is read
// from the document's status.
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
        // Takes the buffer along, which is the document's child.
        delete document;
        if (refusal)
            *refusal = refused;
        return nullptr;
    }
    return new PdfPagesView(document, parent);
}

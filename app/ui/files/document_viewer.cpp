/*
 * Shows one document in an overlay: a picture that zooms, PDF pages, a playing video, or a message
 * saying why nothing can be shown. A load takes the bytes from the options or fetches them, judges
 * them by their content and ends in settle(), which picks the page, the message, the hint and the
 * Download state. Each load has its own generation number, so an answer that arrives after a newer
 * load has begun, or after the viewer is gone, is dropped. The bytes of the last load stay in
 * m_bytes, from which saving, the video's temporary copy and the full-screen PDF all work.
 * Anything that waits must check that the viewer still exists before it touches a member.
 */
#include "document_viewer.h"

#include <QDebug>

#include "core/app_services.h"
#include "pdf_viewer.h"
#include "platform/background_work.h"
#include "services/auth_service.h"
#include "ui/files/file_fetch.h"
#include "ui/files/video_view.h"
#include "ui/theme.h"

#include <QCoro/QCoroFuture>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// The sign of an unsupported or empty file when the look names none of its own.
constexpr MaterialIcon kFileIcon{0xe24d}; // insert_drive_file
// Decoded this much larger than it fits, so zooming in stays sharp for a while.
constexpr int kZoomHeadroom = 2;
// The card's rounding, as its style draws it.
constexpr qreal kCardCorner = 14;

// What the decoding thread hands back to the window's thread. A null image means the decoding
// failed, and the problem then goes on to badPicture().
struct Decoded
{
    QImage image;
    QString problem;
};
} // namespace

DocumentViewer *DocumentViewer::open(QWidget *context, Options options)
{
    // The cover and the layer flag are read before the options are moved into the viewer, since
    // afterwards this struct no longer holds its values.
    QWidget *cover = options.cover;
    const bool pageLayer = options.pageLayer;
    auto *viewer = new DocumentViewer(context, std::move(options));
    viewer->setCovered(cover);
    if (pageLayer)
        viewer->setLayer(true);
    viewer->present();
    // Shown first: a file at hand may close the viewer at once (a PDF that
    // opens in its own window).
    viewer->load();
    // The load's task is not awaited: it runs up to its first wait inside this call and goes on by
    // itself later. The caller may therefore get a viewer that has already settled, or one that is
    // still loading, and has to look at its state rather than assume either.
    return viewer;
}

namespace {
ViewerOverlay::Frame frameOf(const DocumentViewer::Options &o)
{
    // Turns the viewer's options into the overlay's frame. The file's own title wins over the
    // general one from the texts. The values go in by position, so their order must follow the
    // frame's members. With a layer, several of them are then replaced: the bar goes, the sizing
    // is dropped and the panel takes the whole area.
    ViewerOverlay::Frame frame{QStringLiteral("documentViewer"), o.title.isEmpty() ? o.texts.title : o.title,
                               o.widthFraction, o.heightFraction, o.barStart, o.barEnd, o.titleBar,
                               o.sideMargin, o.sizing, o.bar};
    frame.cornerInset = o.cornerInset;
    if (o.layer) {
        // The whole area is the layer; the file sits in its middle.
        frame.widthFraction = frame.heightFraction = 1;
        frame.bar = false;
        frame.sideMargin = -1;
        frame.sizing.reset();
        frame.cornerInset = o.layer->closeRight;
        frame.cornerTop = o.layer->closeTop;
        frame.closeIcon = o.layer->closeIcon;
        frame.layerBody = QSizeF(o.layer->width, o.layer->height);
    }
    return frame;
}

// Chooses between dark and white ink on a pane's ground. A grey of 204 has a lightness of 0.8 and
// counts as light; one of 128 has about 0.5 and does not. An unset colour is never light, so a
// pane without a ground gets white ink.
bool isLight(const QColor &colour) { return colour.isValid() && colour.lightnessF() > 0.6; }

// A pane's bar: a mark, the title and, at its end, a full-screen button.
QWidget *paneBar(const QString &name, const QString &title, std::optional<MaterialIcon> icon, const QColor &iconColour,
                 const QColor &ink, bool fullScreen, QAbstractButton **fullScreenButton)
{
    // The button pointer is written only when a full-screen button is asked for, so a caller has
    // to start it at null and test it, and must pass a real address whenever it asks for the
    // button. The bar has no parent yet: the layout it is put into takes it over.
    auto *bar = new QWidget;
    bar->setObjectName(name);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(14, 8, 8, 8);
    row->setSpacing(8);
    if (icon) {
        auto *mark = new QLabel;
        mark->setPixmap(Icons::pixmap(*icon, iconColour, 22, 2.0));
        mark->setFixedSize(22, 22);
        row->addWidget(mark);
    }
    auto *words = new QLabel(title);
    words->setObjectName(name + QStringLiteral("Title"));
    Theme::setText(words, Tokens::TextStyle{16, QFont::DemiBold}, ink);
    row->addWidget(words, 1);
    if (fullScreen) {
        auto *button = new QToolButton;
        button->setObjectName(name + QStringLiteral("FullScreen"));
        button->setToolTip(QStringLiteral("Full screen"));
        button->setAccessibleName(QStringLiteral("Full screen"));
        button->setIcon(MaterialIcon(0xe5d0).toIcon(ink, 24)); // fullscreen
        button->setIconSize({24, 24});
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        row->addWidget(button);
        *fullScreenButton = button;
    }
    return bar;
}

// A rounded box of one colour behind what it holds.
class RoundedPane : public QWidget
{
public:
    explicit RoundedPane(const QColor &ground) : m_ground(ground) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_ground);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    QColor m_ground;
};

// Placeholder bars filling the loading view: a bar, a block taking the free
// height, and two short bars under it.
class LoadingBars : public ShimmerView
{
public:
    // The shape function handed to the base reads m_margin, which is set up after the base, so it
    // may run only once construction is over.
    LoadingBars(const ShimmerSweep &sweep, std::function<int()> margin)
        : ShimmerView(sweep, [this](qreal width) { return shapeAt(width); })
        , m_margin(std::move(margin))
    {
        setObjectName(QStringLiteral("documentViewerLoadingBars"));
    }
    // The bars fill the height the view is given, so the width must not dictate one.
    bool hasHeightForWidth() const override { return false; }

private:
    ShimmerShape shapeAt(qreal width) const
    {
        // Without a margin function 16 is used. For a view of 400 by 300 with that margin the bars
        // are 368 wide: the first lies at 16 to 32, the block at 46 to 238, and the short bars at
        // 252 to 264 and 272 to 284, which is exactly the margin above the foot. The subtraction
        // for the block's foot is the sum of what comes below it, so a changed gap or bar height
        // has to change in both places.
        const qreal m = m_margin ? m_margin() : 16;
        const qreal inner = qMax<qreal>(0, width - 2 * m);
        const qreal bottom = height() - m;
        ShimmerShape shape;
        shape.height = height();
        const qreal blockTop = m + 16 + 14;
        // In a view too low for all bars the block shrinks to no height instead of a negative one.
        const qreal blockBottom = qMax(blockTop, bottom - 12 - 8 - 12 - 14);
        shape.blocks.append({QRectF(m, m, inner, 16), 6, {}});
        shape.blocks.append({QRectF(m, blockTop, inner, blockBottom - blockTop), 12, {}});
        shape.blocks.append({QRectF(m, blockBottom + 14, inner, 12), 6, {}});
        shape.blocks.append({QRectF(m, blockBottom + 14 + 12 + 8, inner, 12), 6, {}});
        return shape;
    }
    std::function<int()> m_margin;
};

// A view's outline at the card's foot: square at its top, its lower
// corners rounded as the card's.
QPainterPath lowerRounded(const QRectF &r, qreal radius)
{
    // The outline joins a fully rounded box with a square strip over its top. With a radius of 14
    // and a height of 100 the strip covers the upper 28, and only the two lower corners stay cut,
    // from 86 down.
    QPainterPath outline;
    outline.addRoundedRect(r, radius, radius);
    outline.addRect(QRectF(r.left(), r.top(), r.width(), qMin(r.height(), radius * 2))); // square top corners
    // The two shapes overlap; with the default odd-even rule their common part would become a
    // hole.
    outline.setFillRule(Qt::WindingFill);
    return outline.simplified();
}

// Keeps what a view and its children draw inside that outline.
class LowerCornersClip : public QObject
{
public:
    // The view is the parent, so the clip lives as long as the view and needs no owner. It clips
    // once at the start, because a view that already has its size may not be resized again.
    LowerCornersClip(QWidget *view, qreal radius)
        : QObject(view)
        , m_radius(radius)
    {
        view->installEventFilter(this);
        clip(view);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            clip(static_cast<QWidget *>(watched));
        // False lets the view handle its own resize as well.
        return false;
    }

private:
    void clip(QWidget *view) const
    {
        // A mask holds for the children too, which a clip set on one widget's painter would not.
        // It works in whole pixels, hence the rounding to an integer polygon, and its edge is not
        // smoothed.
        view->setMask(QRegion(lowerRounded(view->rect(), m_radius).toFillPolygon().toPolygon()));
    }
    qreal m_radius;
};

// Fills a view's back before it paints, its lower corners rounded as the
// card's (the view lies at the card's foot).
class BackFill : public QObject
{
public:
    // Owned by the view like the corner clip, so creating one without keeping the pointer is
    // enough.
    BackFill(QWidget *view, const QColor &colour, qreal radius)
        : QObject(view)
        , m_colour(colour)
        , m_radius(radius)
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *view = static_cast<QWidget *>(watched);
            // The filter runs ahead of the view's own paint event, so the colour ends up beneath
            // what the view draws. The painter must end with this block, as a widget cannot have
            // two active painters at once.
            QPainter p(view);
            p.setRenderHint(QPainter::Antialiasing);
            p.fillPath(lowerRounded(view->rect(), m_radius), m_colour);
        }
        return false;
    }

private:
    QColor m_colour;
    qreal m_radius;
};
} // namespace

// The base is built first and reads the options through frameOf(); only then are they moved into
// m_options. From there on the body must use m_options, never the parameter.
DocumentViewer::DocumentViewer(QWidget *context, Options options)
    : ViewerOverlay(context, frameOf(options))
    , m_options(std::move(options))
{
    setBackdrop(m_options.layer ? m_options.layer->fill : m_options.backdrop);
    setDismissible(m_options.dismissible);
    m_picture = new ZoomPanView(m_options.minZoom, m_options.maxZoom);
    m_picture->setObjectName(QStringLiteral("documentViewerPicture"));
    states()->addWidget(m_picture);
    m_message = addMessageState(QStringLiteral("Message"));
    connect(m_message.button, &QPushButton::clicked, this, &DocumentViewer::retry);
    // Needs the picture view and the message page, which it restyles, so both are made above.
    applyLook();

    // The optional rows and bars below stay null when the options leave them out, and for that
    // reason the other methods test each pointer before using it.
    if (!m_options.texts.zoomHint.isEmpty()) {
        // At the foot's right, while a picture or a PDF shows.
        m_zoomHintRow = new QWidget;
        auto *row = new QHBoxLayout(m_zoomHintRow);
        row->setContentsMargins(16, 6, 16, 16);
        row->setSpacing(6);
        row->addStretch(1);
        auto *sign = new QLabel;
        sign->setPixmap(Icons::icon(MaterialIcon(0xe8ff), Qt::white, 18).pixmap(18, 18)); // zoom in
        m_zoomHint = new QLabel(m_options.texts.zoomHint);
        m_zoomHint->setObjectName(QStringLiteral("documentViewerZoomHint"));
        Theme::setText(m_zoomHint, Tokens::Type::small, Qt::white);
        row->addWidget(sign);
        row->addWidget(m_zoomHint);
        m_zoomHintRow->hide();
        column()->addWidget(m_zoomHintRow);
    }
    if (m_options.video && !m_options.video->bar.isEmpty()) {
        // Over the video's place whatever it shows (loading, the player, a failure).
        QAbstractButton *fullScreen = nullptr;
        m_videoBar = paneBar(QStringLiteral("documentViewerVideoBar"), m_options.video->bar, std::nullopt, {}, Qt::white,
                             true, &fullScreen);
        // The bar outlives any one player: a load drops the old video and may make a new one, so
        // the button looks up the current one at each press and does nothing while there is none.
        connect(fullScreen, &QAbstractButton::clicked, this, [this] {
            if (m_video)
                m_video->toggleFullScreen();
        });
        // The bar goes right above the body. Should the body not be found, the index is -1 and the
        // bar goes to the top.
        const int body = column()->indexOf(states()->parentWidget());
        column()->insertWidget(qMax(0, body), m_videoBar);
    }
    // This bar stands from the start, before it is known whether the file is a PDF. Its button
    // does nothing until pages are shown, as showPdfFullScreen() checks that. A pane whose bar
    // should come with the pages gets it in showFile() instead.
    if (const PdfPane &pane = m_options.pdfPane; pane.barFromStart && !pane.title.isEmpty()) {
        const QColor ink = isLight(pane.ground) ? Tokens::Forms::ink : QColor(Qt::white);
        m_pdfBar = paneBar(QStringLiteral("documentViewerPdfBar"), pane.title, pane.icon, Tokens::error, ink, pane.fullScreen,
                           &m_pdfFullScreen);
        if (m_pdfFullScreen)
            connect(m_pdfFullScreen, &QAbstractButton::clicked, this, [this] { showPdfFullScreen(); });
        const int body = column()->indexOf(states()->parentWidget());
        column()->insertWidget(qMax(0, body), m_pdfBar);
    }
    if (!m_options.texts.download.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(16, 10, 16, 12);
        m_notice = new QLabel;
        m_notice->setObjectName(QStringLiteral("documentViewerNotice"));
        m_notice->setWordWrap(true);
        m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Theme::setText(m_notice, Tokens::Type::small, Qt::white);
        m_download = new QPushButton(m_options.texts.download);
        m_download->setObjectName(QStringLiteral("documentViewerDownload"));
        m_download->setCursor(Qt::PointingHandCursor);
        m_download->setMinimumHeight(44);
        m_download->setProperty("kind", QStringLiteral("primary"));
        row->addWidget(m_notice, 1);
        row->addWidget(m_download);
        column()->addLayout(row);
        connect(m_download, &QPushButton::clicked, this, [this] { save(); });
    }
    // Another account's files do not stay on the screen.
    connect(&SessionEvents::instance(), &SessionEvents::loggedOut, this, &ModalOverlay::finish);
    // A video stops talking while the program is out of sight.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (m_video && (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended))
            m_video->pause();
    });
    // Closing gives up the player and its file at once, without waiting for the destructor. Both
    // call dropVideo(), which finds nothing left to do the second time.
    connect(this, &ModalOverlay::finished, this, &DocumentViewer::dropVideo);
}

DocumentViewer::~DocumentViewer()
{
    dropVideo();
}

void DocumentViewer::dropVideo()
{
    // The player is stopped and detached before its file is handed over for removal. The pointer
    // is cleared here, although the object itself lives until the event loop deletes it, so later
    // code sees no video.
    if (m_video) {
        // Possibly in the middle of its own signal: gone at the next turn.
        m_video->stop();
        states()->removeWidget(m_video);
        m_video->hide();
        m_video->deleteLater();
        m_video = nullptr;
    }
    if (!m_videoFile.isEmpty()) {
        DocumentFiles::removeLater(m_videoFile, 0);
        m_videoFile.clear();
    }
}

QString DocumentViewer::message() const
{
    // Visibility is asked relative to the picture view, so the answer also holds while the overlay
    // itself is not on the screen.
    if (m_pictureProblem && states()->currentWidget() == m_picture && m_pictureProblem->isVisibleTo(m_picture))
        return m_pictureProblem->text();
    return states()->currentWidget() == m_message.page ? m_message.text->text() : QString();
}

QString DocumentViewer::detail() const
{
    return states()->currentWidget() == m_message.page ? m_message.detail->text() : QString();
}

QString DocumentViewer::notice() const { return m_notice ? m_notice->text() : QString(); }

void DocumentViewer::applyLook()
{
    // Runs once, from the constructor. Most unset values (an invalid colour, an empty optional, a
    // negative gap) leave the viewer's usual look.
    const Look &look = m_options.look;
    if (look.card.isValid()) {
        Theme::setStyleRole(panel(), QStringLiteral("viewerTintCard"));
        Theme::setRoleColors(panel(), look.card);
    }
    if (look.clipsToCorners)
        new LowerCornersClip(states()->parentWidget(), kCardCorner);
    // A picture area also creates m_pictureProblem. Its existence is what makes badPicture() write
    // over the picture's place instead of switching to the message page.
    if (look.pictureArea.isValid()) {
        new BackFill(m_picture, look.pictureArea, kCardCorner);
        // A picture that does not decode is said on that back, in white.
        auto *centre = new QVBoxLayout(m_picture);
        m_pictureProblem = new QLabel;
        m_pictureProblem->setObjectName(QStringLiteral("documentViewerPictureProblem"));
        m_pictureProblem->setAlignment(Qt::AlignCenter);
        m_pictureProblem->setWordWrap(true);
        Theme::setText(m_pictureProblem, look.messageStyle.value_or(Tokens::Type::bodyLarge), QColor::fromRgbF(1, 1, 1, 0.7));
        m_pictureProblem->hide();
        centre->addWidget(m_pictureProblem);
    }
    if (look.messageIcon.isValid())
        m_message.iconColor = look.messageIcon;
    if (look.messageGap >= 0)
        if (auto *box = qobject_cast<QBoxLayout *>(m_message.page->layout()))
            box->setSpacing(look.messageGap);
    m_message.iconSize = look.messageIconSize;
    const QColor ink = look.messageText.isValid() ? look.messageText : QColor(Qt::white);
    Theme::setText(m_message.text, look.messageStyle.value_or(Tokens::Type::bodyLarge), ink);
    QColor softer = ink;
    // The detail line uses the message's colour at 70 percent, whatever opacity that colour had.
    softer.setAlphaF(0.7);
    Theme::setText(m_message.detail, Tokens::Type::small, softer);
    QPushButton *retry = m_message.button;
    switch (look.retry) {
    case Look::Retry::Primary:
        break;
    case Look::Retry::Filled:
        // An invalid value removes the property, so the style for that kind no longer competes
        // with the role set next.
        retry->setProperty("kind", QVariant());
        Theme::setStyleRole(retry, QStringLiteral("pillFilled"));
        Theme::setRoleColors(retry, look.retryColor.isValid() ? look.retryColor : Tokens::primary);
        break;
    case Look::Retry::Outlined:
        retry->setProperty("kind", QVariant());
        Theme::setStyleRole(retry, QStringLiteral("viewerOutline"));
        break;
    }
    if (look.retryIcon) {
        // An outlined button has no fill, so its sign takes the message's ink; on the other two it
        // is white.
        const QColor sign = look.retry == Look::Retry::Outlined ? ink : QColor(Qt::white);
        retry->setIcon(Icons::refresh.toIcon(sign, 18));
        retry->setIconSize({18, 18});
    }
    // The placeholder bars win when a look gives both a sweep and a cover colour.
    if (look.loadingSweep) {
        m_loadingBars = new LoadingBars(*look.loadingSweep, look.loadingMargin);
        setLoadingView(m_loadingBars);
    } else if (look.loadingCover.isValid()) {
        auto *cover = new QWidget;
        cover->setObjectName(QStringLiteral("documentViewerLoadingCover"));
        new BackFill(cover, look.loadingCover, 8);
        auto *centre = new QVBoxLayout(cover);
        centre->addWidget(new ProgressRing(44, Tokens::primary, cover), 0, Qt::AlignCenter);
        setLoadingView(cover);
    }
}

void DocumentViewer::retry()
{
    // A press counts only after a failed load or for a PDF that offers another try; in any other
    // state it is ignored.
    if (m_shown == Shown::Failed || m_offersRetry)
        load();
}

QCoro::Task<> DocumentViewer::load()
{
    // If load 1 is still waiting when load 2 starts, the number is 2 by the time load 1 resumes,
    // and load 1 leaves without touching the page.
    const quint64 generation = ++m_generation;
    QPointer<DocumentViewer> self(this);
    m_shown = Shown::Loading;
    m_offersRetry = false;
    // Hidden at the start of each load, since settle() takes a visible line here as a sign that
    // the picture's place already carries the message.
    if (m_pictureProblem)
        m_pictureProblem->hide();
    if (m_zoomHintRow)
        m_zoomHintRow->hide();
    // Emptied before updateDownload() below, which thereby turns Download off until new bytes are
    // there.
    m_bytes.clear();
    dropVideo();
    setLoadingText(m_options.texts.loading);
    showLoading();
    updateDownload();
    if (m_options.bytes) {
        co_await showFile(*m_options.bytes, generation);
        co_return;
    }
    FileFetch::Request request;
    request.path = m_options.path;
    request.timeoutMs = m_options.timeoutMs;
    request.answerStartMs = m_options.answerStartMs;
    request.maxBytes = m_options.maxBytes;
    request.texts = m_options.fetchTexts;
    const FileFetch::Fetched fetched = co_await FileFetch::fetch(std::move(request));
    // The viewer is checked first: the generation is a member and must not be read once the viewer
    // is gone.
    if (!self || generation != m_generation)
        co_return;
    if (fetched.failure.kind == Failure::Kind::SessionLost) {
        finish(); // the session has ended: the login screen is what stays
        co_return;
    }
    if (!fetched) {
        // The console gets the status when there is one, so 500 gives "Server error 500"; a
        // failure without a status gives its message.
        if (!m_options.texts.consoleFailed.isEmpty())
            qWarning().noquote() << m_options.texts.consoleFailed
                                        + (fetched.failure.status > 0 ? QStringLiteral("Server error %1").arg(fetched.failure.status)
                                                                      : fetched.failure.message);
        settle(Shown::Failed, m_options.texts.failed, fetched.failure.message, m_options.texts.failedDetail);
        co_return;
    }
    co_await showFile(fetched.bytes, generation);
}

QCoro::Task<> DocumentViewer::showFile(QByteArray bytes, quint64 generation)
{
    // The bytes come by value, so they live in the coroutine itself and stay valid across the wait
    // even if the viewer is deleted meanwhile. The texts are a reference into the viewer and may
    // be used after the wait only once the viewer has been checked.
    QPointer<DocumentViewer> self(this);
    m_bytes = bytes;
    m_type = FileContent::sniff(bytes);
    const Texts &t = m_options.texts;
    if (bytes.isEmpty()) {
        settle(Shown::Unsupported, t.empty);
        co_return;
    }
    // What the name promises matters only when the content cannot be shown; it then decides which
    // message is given.
    const FileContent::Kind claimed = FileContent::claimedBy(m_options.name);
    switch (m_type.kind) {
    case FileContent::Kind::Picture: {
        // The type and the box are taken here, on the window's thread, and copied into the job, so
        // the worker reads no member and asks no widget.
        const FileContent::Type type = m_type;
        const QSize box = pictureBox();
        // A camera's picture takes a while to decode, even at the size shown.
        QFuture<Decoded> decoding = QtConcurrent::run(BackgroundWork::pool(), [bytes, type, box] {
            Decoded out;
            out.image = FileContent::decodePicture(bytes, type, box, &out.problem);
            return out;
        });
        const Decoded decoded = co_await decoding;
        if (!self || generation != m_generation)
            co_return;
        if (decoded.image.isNull()) {
            badPicture(decoded.problem);
            co_return;
        }
        m_picture->setImage(decoded.image);
        states()->setCurrentWidget(m_picture);
        m_picture->setFocus();
        settle(Shown::Picture);
        co_return;
    }
    case FileContent::Kind::Pdf: {
        const QString fileName = FileContent::saveName(m_options.name, m_type, t.fallbackStem);
        if (m_options.pdf == PdfPlace::Window) {
            // An empty answer means the document's window opened; otherwise it is the reason it
            // did not.
            const QString refused = DocumentFiles::view(bytes, fileName, titleLabel()->text());
            if (!refused.isEmpty()) {
                settle(Shown::Unreadable, t.badPdf, refused);
                co_return;
            }
            settle(Shown::Pdf);
            finish(); // the document has a window of its own now
            co_return;
        }
        QString refused;
        QWidget *pages = AppServices::pdfViewer().embed(bytes, nullptr, &refused);
        if (!pages) {
            if (!t.consoleBadPdf.isEmpty())
                qWarning().noquote() << t.consoleBadPdf + refused;
            // Only with a text of its own for the detail does a PDF that will not open offer
            // Retry. The flag has to be set before settle(), which reads it to choose the sign and
            // the button.
            if (!t.badPdfDetail.isEmpty()) {
                m_offersRetry = true;
                settle(Shown::Unreadable, t.badPdf, refused, t.badPdfDetail);
                co_return;
            }
            settle(Shown::Unreadable, t.badPdf, refused);
            co_return;
        }
        // Set on the pages themselves, before the variable may come to stand for a box around
        // them.
        if (m_options.pdfPane.onePage)
            pages->setProperty("onePageAtATime", true);
        const PdfPane &pane = m_options.pdfPane;
        if ((!pane.title.isEmpty() && !pane.barFromStart) || pane.ground.isValid()) {
            // The pages under their bar, on the pane's own ground.
            QWidget *box = pane.ground.isValid() ? new RoundedPane(pane.ground) : new QWidget;
            box->setObjectName(QStringLiteral("documentViewerPdfPane"));
            auto *column = new QVBoxLayout(box);
            const int inset = pane.ground.isValid() ? 6 : 0;
            column->setContentsMargins(inset, inset, inset, inset);
            column->setSpacing(0);
            if (!pane.title.isEmpty() && !pane.barFromStart) {
                const QColor ink = isLight(pane.ground) ? Tokens::Forms::ink : QColor(Qt::white);
                m_pdfBar = paneBar(QStringLiteral("documentViewerPdfBar"), pane.title, pane.icon, Tokens::error, ink,
                                   pane.fullScreen, &m_pdfFullScreen);
                column->addWidget(m_pdfBar);
                if (m_pdfFullScreen)
                    connect(m_pdfFullScreen, &QAbstractButton::clicked, this, [this] { showPdfFullScreen(); });
            }
            column->addWidget(pages, 1);
            pages = box;
        }
        if (!m_options.titleBar && !m_options.layer) {
            // Without a bar the pages start below the round close, which would cover their own controls.
            auto *below = new QWidget;
            auto *column = new QVBoxLayout(below);
            column->setContentsMargins(0, 70, 0, 0);
            column->addWidget(pages);
            pages = below;
        }
        // A repeated load can find the pages of an earlier one here. The outermost box is what is
        // kept, so one delete takes the bar and the pages inside it along.
        delete m_pdfPages;
        m_pdfPages = pages;
        states()->addWidget(pages);
        states()->setCurrentWidget(pages);
        settle(Shown::Pdf);
        co_return;
    }
    case FileContent::Kind::Video:
        // Without video options a video is treated like unknown content: it falls through to the
        // checks on the name. One whose name claims a picture is then told as a bad picture, and
        // one named as a video as unsupported.
        if (!m_options.video)
            break;
        playVideo(generation);
        co_return;
    case FileContent::Kind::Other:
        break;
    }
    // Named a picture or a PDF, but its content is neither: damaged, or not what it says.
    if (claimed == FileContent::Kind::Picture) {
        badPicture(QStringLiteral("the file is not a picture"));
    } else if (claimed == FileContent::Kind::Pdf) {
        m_offersRetry = !t.badPdfDetail.isEmpty();
        settle(Shown::Unreadable, t.badPdf, QStringLiteral("the file is not a readable PDF"), t.badPdfDetail);
    }
    else if (claimed == FileContent::Kind::Video && m_options.video)
        settle(Shown::Unreadable, t.badVideo, QStringLiteral("the file is not a video"));
    else
        settle(Shown::Unsupported, t.unsupported);
}

void DocumentViewer::playVideo(quint64 generation)
{
    const Texts &t = m_options.texts;
    // The player reads a file: a copy of this run's own, gone with the viewer.
    QString problem;
    // An empty path means the copy could not be made. Otherwise the path is kept until dropVideo()
    // gives the file up.
    m_videoFile = DocumentFiles::temporaryCopy(m_bytes, FileContent::saveName(m_options.name, m_type, t.fallbackStem), &problem);
    if (m_videoFile.isEmpty()) {
        settle(Shown::Unreadable, t.badVideo, problem);
        return;
    }
    // The loading view is still in front and stays there, with new words, until the player reports
    // that it is ready.
    setLoadingText(t.loadingVideo);
    m_video = new VideoView(m_videoFile, {m_options.video->autoPlay, m_options.video->accent, m_options.video->placeholder});
    // Without a bar the picture starts below the round close, which the
    // video's own surface would otherwise cover.
    if (!m_options.titleBar && !m_options.layer)
        m_video->setContentsMargins(0, 70, 0, 0);
    states()->addWidget(m_video);
    connect(m_video, &VideoView::stateChanged, this, [this, generation](VideoView::State state) {
        // A state from a player of an earlier load is ignored. Past the next test, whatever is
        // neither loading nor ready counts as a failure.
        if (generation != m_generation || state == VideoView::State::Loading)
            return;
        if (state == VideoView::State::Ready) {
            setLoadingText(QString());
            states()->setCurrentWidget(m_video);
            settle(Shown::Video);
            return;
        }
        // The reason is read first, since dropVideo() clears the pointer to the player.
        const QString why = m_video->problem();
        dropVideo();
        settle(Shown::Failed, m_options.texts.badVideo, why, m_options.texts.badVideoDetail);
    });
}

void DocumentViewer::badPicture(const QString &why)
{
    if (!m_pictureProblem) {
        settle(Shown::Unreadable, m_options.texts.badPicture, why);
        return;
    }
    // Said where the picture would be.
    m_picture->setImage(QImage());
    // The line must be visible and the picture page in front before settle() is called; settle()
    // then leaves that page alone. Its line is passed empty because nothing would show it, while
    // the reason still reaches the problem callback.
    m_pictureProblem->setText(m_options.texts.badPicture);
    m_pictureProblem->show();
    states()->setCurrentWidget(m_picture);
    settle(Shown::Unreadable, {}, why);
}

void DocumentViewer::settle(Shown shown, const QString &line, const QString &why, const QString &shownWhy)
{
    // The detail on the page and the reason reported are separate. With a reason "timed out" and a
    // detail "Check the connection", the page shows the second and the callback gets the first;
    // without a detail both are "timed out". A look that keeps failures silent about their cause
    // shows neither, and this covers a failed video as well.
    const QString smaller = shown == Shown::Failed && !m_options.texts.failedSaysWhy ? QString()
                            : shownWhy.isEmpty()                                     ? why
                                                                                     : shownWhy;
    m_shown = shown;
    // The offer to retry survives only an unreadable file, so a flag left from elsewhere cannot
    // put Retry on another message.
    if (shown != Shown::Unreadable)
        m_offersRetry = false;
    const bool onPicture = m_pictureProblem && m_pictureProblem->isVisibleTo(m_picture);
    if (shown != Shown::Picture && shown != Shown::Pdf && shown != Shown::Video && !onPicture) {
        MaterialIcon sign = Icons::brokenImage;
        // No bytes at all and bytes of an unknown kind share this state; the kept bytes tell them
        // apart.
        if (shown == Shown::Unsupported)
            sign = (m_bytes.isEmpty() ? m_options.look.emptyIcon : m_options.look.unsupportedIcon).value_or(kFileIcon);
        else if (m_offersRetry)
            sign = Icons::pictureAsPdf; // only a PDF that did not open offers Retry
        else if (shown == Shown::Failed && m_options.look.failedIcon)
            sign = *m_options.look.failedIcon;
        const bool retry = shown == Shown::Failed || m_offersRetry;
        m_message.show(sign, line, smaller, retry ? m_options.texts.retry : QString());
        states()->setCurrentWidget(m_message.page);
    }
    if (m_zoomHintRow)
        m_zoomHintRow->setVisible(shown == Shown::Picture || shown == Shown::Pdf);
    updateDownload();
    // Sent when the page, the state and the buttons already agree, so a listener can ask message()
    // or detail(). The viewer is still used after it, so a listener must not delete it on the
    // spot.
    emit settled();
    if (m_options.problem && shown != Shown::Picture && shown != Shown::Pdf && shown != Shown::Video)
        m_options.problem(shown, why.isEmpty() ? line : why);
}

DocumentViewer *DocumentViewer::showPdfFullScreen()
{
    // Also the guard for a button that is there before the pages are.
    if (m_shown != Shown::Pdf || m_bytes.isEmpty())
        return nullptr;
    // The same pages on black over the whole window, a bar with its close alone.
    Options o;
    // Handing over the bytes spares a second fetch. Clearing the download and hint texts keeps the
    // new viewer from building those rows, and as only the one-page setting is taken from the
    // pane, it gets no second pane bar.
    o.bytes = m_bytes;
    o.name = m_options.name;
    o.texts = m_options.texts;
    o.texts.title.clear();
    o.texts.download.clear();
    o.texts.zoomHint.clear();
    o.pdf = PdfPlace::Inline;
    o.pdfPane.onePage = m_options.pdfPane.onePage;
    o.widthFraction = o.heightFraction = 1;
    o.barStart = o.barEnd = Qt::black;
    o.look.card = Qt::black;
    o.backdrop = Qt::black;
    DocumentViewer *full = open(this, std::move(o));
    full->setObjectName(QStringLiteral("documentViewerFullScreen"));
    return full;
}

QSize DocumentViewer::pictureBox() const
{
    // The size is in device pixels. A panel of 800 by 600 on a screen scaled by 1.5 gives 1200 by
    // 900, doubled for the zoom to 2400 by 1800. Before there is a parent, an area of 1280 by 800
    // stands in.
    const QRect area = parentWidget() ? parentWidget()->rect() : QRect(0, 0, 1280, 800);
    const qreal dpr = devicePixelRatioF();
    return panelGeometry(area).size() * dpr * kZoomHeadroom;
}

void DocumentViewer::updateDownload()
{
    // Has to be called after every change to the bytes or the saving flag, as nothing else keeps
    // the button in step.
    if (m_download)
        m_download->setEnabled(!m_bytes.isEmpty() && !m_saving);
}

QCoro::Task<> DocumentViewer::save()
{
    // The flag also stops a second save from starting while the first is still waiting, for
    // instance for an answer from the user.
    if (m_bytes.isEmpty() || m_saving)
        co_return;
    QPointer<DocumentViewer> self(this);
    const Texts &t = m_options.texts;
    DocumentFiles::SaveRequest request = FileContent::saveRequest(m_bytes, m_options.name, t.saveTitle, t.fallbackStem);
    request.subject = titleLabel()->text();
    m_saving = true;
    updateDownload();
    const DocumentFiles::Notice notice = co_await DocumentFiles::keep(this, std::move(request), t.saveFailedPrefix);
    // Closing the viewer while the save is pending ends it here: there is no notice left to write
    // to, and no signal is sent.
    if (!self)
        co_return;
    m_saving = false;
    updateDownload();
    m_notice->setText(notice.message);
    Theme::setText(m_notice, Tokens::Type::small, notice.failed ? Tokens::Viewer::errorIcon : QColor(Qt::white));
    emit saved(notice);
}

#include "moc_document_viewer.cpp"

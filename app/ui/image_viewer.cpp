/*
 * Puts layers over a window: a dimming overlay around one panel, a framed viewer built on it with
 * a stack of state pages, and a picture viewer that fills that stack. An overlay is built hidden,
 * is given its panel, and appears with `present`; event filters then keep its place and visibility
 * in step with the window, the covered area and the followed page. Closing goes through `finish`,
 * which deletes the overlay later. The picture viewer shows an image it was handed at once, or
 * else lets a `RemoteImage` move the stack from loading to the picture or the error.
 */
#include "image_viewer.h"

#include "core/session_generation.h"
#include "services/auth_service.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------
// ModalOverlay

SheetPanel SheetPanel::make(const QString &name, const QMargins &margins, int spacing)
{
    // The panel has no parent yet; the caller takes it over, as `setPanel` does by making it a
    // child of the overlay.
    SheetPanel s;
    s.panel = new QWidget;
    s.panel->setObjectName(name);
    Theme::setStyleRole(s.panel, QStringLiteral("bottomSheet"));
    s.column = new QVBoxLayout(s.panel);
    s.column->setContentsMargins(margins);
    s.column->setSpacing(spacing);
    auto *handle = new QFrame;
    handle->setFixedSize(40, 4);
    Theme::setStyleRole(handle, QStringLiteral("handle"));
    s.column->addWidget(handle, 0, Qt::AlignHCenter);
    return s;
}

// Stands at the bottom edge, centred. QRect::bottom() is the last row inside, hence the + 1: in an
// area of 1000 x 800 at 0,0, a sheet of at most 600 and height 300 lands at x 499 - 300 = 199, y
// 799 + 1 - 300 = 500.
QRect SheetPanel::place(const QRect &area, int maxWidth, int height)
{
    const int width = std::min(area.width(), maxWidth);
    const int h = std::min(height, area.height());
    return QRect(area.center().x() - width / 2, area.bottom() + 1 - h, width, h);
}

// The overlay is a child of the context's window, not of the context, so that it can cover the
// whole window. That is also why hiding the context's page does not hide it without `follow`.
ModalOverlay::ModalOverlay(QWidget *context)
    : QWidget(context ? context->window() : nullptr)
    , m_window(context ? context->window() : nullptr)
    , m_context(context)
{
    // A press that nothing here handles would otherwise travel on to the window below.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    if (m_window)
        m_window->installEventFilter(this);
    // A dialog of a session closes when that session ends.
    SessionGeneration::stamp(this);
    connect(&SessionEvents::instance(), &SessionEvents::loggedOut, this, [this] {
        if (SessionGeneration::ended(this))
            finish();
    });
    // An explicit hide keeps the overlay from appearing along with its window if that is shown
    // before `present`.
    hide();
}

// The panel must not be null. It becomes a child, so it is deleted with the overlay.
void ModalOverlay::setPanel(QWidget *panel)
{
    m_panel = panel;
    m_panel->setParent(this);
    m_panel->installEventFilter(this); // a panel that grows is placed again
    relayout();
}

void ModalOverlay::present()
{
    relayout();
    // Set before showing: the event filter brings the overlay back with its page only once it has
    // been presented.
    m_presented = true;
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

// Several ways lead here (close button, Escape, a press outside, logout, the page destroyed), and
// more than one can happen before the deletion; only the first counts.
void ModalOverlay::finish()
{
    if (m_finished)
        return;
    // Set before the signal, so a listener that calls `finish` again returns at once.
    m_finished = true;
    hide();
    emit finished();
    // Deleted later because this often runs inside an event handler of the overlay or a click of
    // its own button; the members stay usable for the rest of this method.
    deleteLater();
    // Over the first page, that page is alone again: what the overlay showed
    // and ran may go once the program is still, as after a return.
    if (Navigator *nav = m_context ? Navigator::of(m_context) : nullptr)
        nav->settleWhenStill();
}

// Takes the size hint, keeps 16 pixels free on each side, then lets the panel's own limits win. In
// an area of 400 x 600 a hint of 500 x 300 becomes 368 x 300; with a minimum width of 380 it
// becomes 380 x 300 and the margin gives way.
QRect ModalOverlay::panelGeometry(const QRect &area) const
{
    QSize s = m_panel ? m_panel->sizeHint().expandedTo(m_panel->minimumSize()) : QSize();
    s = s.boundedTo(area.size() - QSize(32, 32));
    // Centred at the size it will take: a panel of a fixed width is never
    // given less, so it is not placed as if it were.
    if (m_panel)
        s = s.expandedTo(m_panel->minimumSize()).boundedTo(m_panel->maximumSize());
    QRect r(QPoint(), s);
    r.moveCenter(area.center());
    return r;
}

// Covers one area of the window instead of all of it. The area must lie inside that window, since
// its position is mapped to it; the overlay also hides, returns and closes with the area.
void ModalOverlay::setCovered(QWidget *area)
{
    if (!area || !m_window)
        return;
    m_area = area;
    area->installEventFilter(this);
    follow(area);
    relayout();
}

void ModalOverlay::follow(QWidget *page)
{
    // Following the same page again would connect `destroyed` twice, and the window needs no
    // following because its children hide and die with it.
    if (!page || page == m_followed || page == m_window)
        return;
    // One page is followed for showing and hiding, the latest; the destruction of an earlier one
    // still closes the overlay.
    m_followed = page;
    page->installEventFilter(this);
    connect(page, &QObject::destroyed, this, &ModalOverlay::finish);
}

void ModalOverlay::setInside(QWidget *area)
{
    if (!area)
        return;
    m_inside = area;
    // Changing the parent hides a widget, so this belongs before `present`.
    setParent(area);
    area->installEventFilter(this);
    relayout();
}

// The first that is set decides: the inside area, the covered area, the window. The inside area is
// the parent, so its plain rect fits; the covered area is not, so its corner is mapped to window
// coordinates.
void ModalOverlay::relayout()
{
    if (m_inside)
        setGeometry(m_inside->rect());
    else if (m_area)
        setGeometry(QRect(m_area->mapTo(m_window, QPoint()), m_area->size()));
    else if (m_window)
        setGeometry(m_window->rect());
    // Comes after the overlay's own geometry, because the panel is placed within the new rect().
    if (m_panel)
        m_panel->setGeometry(panelGeometry(rect()));
    // The mask cuts the overlay down to its panel, so presses beside it reach the page below. It
    // must be renewed whenever the panel moves.
    if (m_layer && m_panel)
        setMask(QRegion(m_panel->geometry()));
}

// A layer leaves the page around it usable: nothing is dimmed, Tab may leave it, and it comes and
// goes with the page of its context.
void ModalOverlay::setLayer(bool layer)
{
    m_layer = layer;
    if (layer) {
        setBackdrop(Qt::transparent);
        follow(m_context);
    } else
        clearMask();
    relayout();
}

// One widget can be both the covered area and the followed page, so the branches test the event
// type too: its moves lead to a new layout, its hiding and showing to the overlay's. The watched
// widgets still get their events.
bool ModalOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_area && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        || (watched == m_inside && event->type() == QEvent::Resize))
        relayout();
    else if (watched == m_followed && event->type() == QEvent::Hide)
        hide(); // a page pushed over, or in place of, its own
    else if (watched == m_followed && event->type() == QEvent::Show && m_presented && !m_finished)
        show();
    else if ((watched == m_window && event->type() == QEvent::Resize)
        || (watched == m_panel && event->type() == QEvent::LayoutRequest))
        relayout();
    return QWidget::eventFilter(watched, event);
}

// Qt::transparent is a valid colour, so a layer keeps it; only a colour never set falls back to
// the scrim.
QColor ModalOverlay::backdrop() const { return m_backdrop.isValid() ? m_backdrop : Tokens::scrim; }

void ModalOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), backdrop());
}

// Presses are accepted even when the overlay cannot be dismissed, so none gets through. One on the
// panel arrives here when its children ignored it and must not close anything. Listeners hear
// `dismissed` before `finished`.
void ModalOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_panel && m_panel->geometry().contains(event->position().toPoint()))
        return;
    if (m_dismissible) {
        emit dismissed();
        finish();
    }
}

void ModalOverlay::keyPressEvent(QKeyEvent *event)
{
    // Accepting each key, not only Escape, keeps the window's own key handling from seeing it.
    event->accept();
    if (event->key() == Qt::Key_Escape && m_dismissible) {
        emit dismissed();
        finish();
    }
}

bool ModalOverlay::focusNextPrevChild(bool next)
{
    // Returning true below tells Qt the move is done, which holds Tab inside; a layer uses the
    // normal chain instead.
    if (m_layer)
        return QWidget::focusNextPrevChild(next);
    // Keep the keyboard inside the overlay while it is open.
    QList<QWidget *> chain;
    // The chain follows the object tree, so an order given with setTabOrder has no effect here.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain.append(w);
    if (chain.isEmpty())
        return true;
    qsizetype at = chain.indexOf(QApplication::focusWidget());
    // Wraps at both ends: with three widgets, forward from 2 gives 3 % 3 = 0 and back from 0 gives
    // 2 % 3 = 2. With the focus elsewhere (-1) it enters at the first or the last.
    at = at < 0 ? (next ? 0 : chain.size() - 1) : (at + (next ? 1 : chain.size() - 1)) % chain.size();
    chain[at]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// ---------------------------------------------------------------------------
// ProgressRing

ProgressRing::ProgressRing(int diameter, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_diameter(diameter)
    , m_color(color)
{
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(16); // one frame of the animation
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // 8 degrees every 16 ms make a full turn in 45 steps, about 0.72 seconds.
        m_angle = (m_angle + 8) % 360;
        update();
    });
}

// A fraction draws a still arc; nothing means the amount is unknown and the ring turns. While
// hidden the timer is not started here; `showEvent` does that.
void ProgressRing::setProgress(std::optional<qreal> fraction)
{
    if (fraction)
        fraction = std::clamp(*fraction, 0.0, 1.0);
    m_fraction = fraction;
    if (m_fraction)
        m_timer.stop();
    else if (isVisible())
        m_timer.start();
    update();
}

void ProgressRing::showEvent(QShowEvent *)
{
    if (!m_fraction)
        m_timer.start();
}

void ProgressRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen grows with the ring but never gets thinner than 2.5: a diameter of 44 gives about
    // 3.7, one of 24 gives 2.5. The circle is inset by half the pen so the stroke is not cut at
    // the edge.
    const qreal pen = std::max(2.5, m_diameter / 12.0);
    const QRectF r = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    QColor track = m_color;
    track.setAlphaF(0.2);
    p.setPen(QPen(track, pen));
    p.drawEllipse(r);
    p.setPen(QPen(m_color, pen, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock. Progress
    // starts at the top (90) and runs clockwise through the minus sign: 0.25 gives -1440, a
    // quarter turn. Without a fraction an arc of 100 degrees is moved round by the timer's angle.
    if (m_fraction) {
        if (*m_fraction > 0) // none done: the track alone
            p.drawArc(r, 90 * 16, -int(*m_fraction * 360 * 16));
    }
    else
        p.drawArc(r, -m_angle * 16, 100 * 16);
}

// ---------------------------------------------------------------------------
// ZoomPanView

ZoomPanView::ZoomPanView(qreal minZoom, qreal maxZoom, QWidget *parent)
    : QWidget(parent)
    , m_min(minZoom)
    , m_max(maxZoom)
{
    setFocusPolicy(Qt::StrongFocus);
    // A picture that cannot zoom is fixed: no hand offering to drag it.
    if (m_min < m_max)
        setCursor(Qt::OpenHandCursor);
    setAttribute(Qt::WA_AcceptTouchEvents);
}

// Zoom and offset start afresh for each picture; `zoomChanged` is not emitted for this reset.
void ZoomPanView::setImage(const QImage &image)
{
    m_image = image;
    m_zoom = 1.0;
    m_offset = {};
    update();
}

// The size at zoom 1. In a view of 800 x 800 a picture of 4000 x 3000 takes 800 x 600; one of 400
// x 300 stays as it is unless m_enlarges is set. Without a picture or room the size is empty.
QSizeF ZoomPanView::fittedSize() const
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return {};
    const QSizeF own(m_image.size());
    const QSizeF fitted = own.scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return m_enlarges || fitted.width() < own.width() ? fitted : own;
}

QRectF ZoomPanView::imageRect() const
{
    const QSizeF s = fittedSize() * m_zoom;
    QRectF r(QPointF(), s);
    r.moveCenter(QRectF(rect()).center() + m_offset);
    return r;
}

// Example: view 800 wide, centre 400, no offset, zoom 1 to 2 with the anchor at 600. The offset
// becomes 200 - 200 * 2 = -200; the point 200 right of the picture's centre is now 400 right of
// it, at 400 - 200 + 400 = 600 again.
void ZoomPanView::setZoom(qreal zoom, std::optional<QPointF> anchor)
{
    zoom = std::clamp(zoom, m_min, m_max);
    if (zoom == m_zoom)
        return;
    const QPointF centre = QRectF(rect()).center();
    const QPointF at = anchor.value_or(centre);
    // The picture's point under the anchor stays under it.
    m_offset = at - centre - (at - centre - m_offset) * (zoom / m_zoom);
    // The offset above needs the old zoom and the clamping below the new one, so the assignment
    // stands between them. At the picture's edge the clamping may move the anchored point.
    m_zoom = zoom;
    clampOffset();
    update();
    emit zoomChanged(m_zoom);
}

void ZoomPanView::panBy(QPointF delta)
{
    m_offset += delta;
    clampOffset();
    update();
}

void ZoomPanView::clampOffset()
{
    // A picture smaller than the view stays centred; a larger one cannot be
    // dragged so far that a gap opens at its edge.
    const QSizeF s = fittedSize() * m_zoom;
    // Half of what sticks out is the room to drag: a picture 1200 wide in a view of 800 may move
    // 200 either way. The lower bound of 0 gives a smaller picture no room, which centres it.
    const qreal spareX = std::max(0.0, (s.width() - width()) / 2);
    const qreal spareY = std::max(0.0, (s.height() - height()) / 2);
    m_offset.setX(std::clamp(m_offset.x(), -spareX, spareX));
    m_offset.setY(std::clamp(m_offset.y(), -spareY, spareY));
}

void ZoomPanView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(imageRect(), m_image);
}

void ZoomPanView::wheelEvent(QWheelEvent *event)
{
    // A usual wheel notch is 120. Finer devices send parts of it, and the power makes them add up:
    // two half notches zoom as far as one. Purely horizontal scrolling gives 0 and changes
    // nothing.
    const qreal steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        setZoom(m_zoom * std::pow(1.2, steps), event->position());
    event->accept();
}

void ZoomPanView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragFrom = event->position();
        if (m_min < m_max)
            setCursor(Qt::ClosedHandCursor);
    }
    event->accept();
}

void ZoomPanView::mouseMoveEvent(QMouseEvent *event)
{
    // Each move pans by the step since the last one, not since the press, so after hitting an edge
    // the picture follows at once when the pointer turns back.
    if (m_dragFrom) {
        panBy(event->position() - *m_dragFrom);
        m_dragFrom = event->position();
    }
    event->accept();
}

void ZoomPanView::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragFrom.reset();
    if (m_min < m_max)
        setCursor(Qt::OpenHandCursor);
    event->accept();
}

// Goes back to 1 from any enlargement, otherwise to 2 around the point clicked, or less where the
// maximum is lower.
void ZoomPanView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_zoom > 1.0)
        setZoom(1.0);
    else
        setZoom(std::min(2.0, m_max), event->position());
    event->accept();
}

// The arrows move the view, so the picture goes the other way: Left shifts it 40 pixels to the
// right. Other keys go to the base class, which ignores them, so Escape can still reach an overlay
// around this view.
void ZoomPanView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: setZoom(m_zoom * 1.2); break;
    case Qt::Key_Minus: setZoom(m_zoom / 1.2); break;
    case Qt::Key_0: setZoom(1.0); m_offset = {}; update(); break;
    case Qt::Key_Left: panBy({40, 0}); break;
    case Qt::Key_Right: panBy({-40, 0}); break;
    case Qt::Key_Up: panBy({0, 40}); break;
    case Qt::Key_Down: panBy({0, -40}); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

// The fitted size changes with the view, and an offset allowed before could now leave a gap.
void ZoomPanView::resizeEvent(QResizeEvent *)
{
    clampOffset();
}

bool ZoomPanView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture reports the change since its last event, so 0.1 means 1.1 times the
            // present zoom.
            setZoom(m_zoom * (1.0 + gesture->value()), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

// ---------------------------------------------------------------------------
// ViewerOverlay

namespace {
// Holds the body at a share of its own size, centred, its top kept below
// the close button that stands over it.
class LayerBody : public QWidget
{
public:
    LayerBody(QWidget *body, QSizeF share, int clearTop)
        : m_share(share)
        , m_clearTop(clearTop)
    {
        m_box = new QVBoxLayout(this);
        m_box->setContentsMargins(0, 0, 0, 0);
        m_box->addWidget(body);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Margins are pixels, so the share is worked out anew at each resize. At 1000 x 800 with a
        // share of 0.8 x 0.9 the sides get 100 and top and bottom 40; if the button needs 60, the
        // top gets 60 and the body shrinks to 700 high.
        const int side = qRound(width() * (1 - m_share.width()) / 2);
        const int edge = qRound(height() * (1 - m_share.height()) / 2);
        m_box->setContentsMargins(side, qMax(edge, m_clearTop), side, edge);
    }

private:
    QSizeF m_share;
    int m_clearTop;
    QVBoxLayout *m_box = nullptr;
};
} // namespace

ViewerOverlay::ViewerOverlay(QWidget *context, const Frame &frame)
    : ModalOverlay(context)
    , m_frame(frame)
{
    setObjectName(frame.name);
    auto *card = new QWidget;
    card->setObjectName(frame.name + QStringLiteral("Card"));
    Theme::setStyleRole(card, frame.layerBody ? QStringLiteral("viewerLayer") : QStringLiteral("viewerCard"));
    m_column = new QVBoxLayout(card);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    auto *bar = new QWidget(card);
    bar->setObjectName(frame.name + QStringLiteral("Bar"));
    bar->setFixedHeight(frame.look.height);
    // A valid ink chooses the plain bar and colours title and button; otherwise the bar is a
    // gradient or the default one, with white on it.
    const bool plainBar = frame.look.ink.isValid();
    const QColor barInk = plainBar ? frame.look.ink : QColor(Qt::white);
    if (plainBar) {
        Theme::setStyleRole(bar, QStringLiteral("viewerPlainBar"));
    } else if (frame.barStart.isValid()) {
        Theme::setStyleRole(bar, QStringLiteral("viewerGradientBar"));
        // Without an end colour the start colour is used twice, which gives an even bar.
        Theme::setRoleColors(bar, frame.barStart, {}, frame.barEnd.isValid() ? frame.barEnd : frame.barStart);
    } else {
        Theme::setStyleRole(bar, QStringLiteral("viewerBar"));
    }
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(frame.look.left, 0, frame.look.right, 0);
    barRow->setSpacing(8);
    m_barIcon = new QLabel;
    m_barIcon->setObjectName(frame.name + QStringLiteral("BarIcon"));
    m_barIcon->setFixedSize(20, 20);
    m_barIcon->hide();
    barRow->addWidget(m_barIcon);
    if (frame.look.icon)
        setBarIcon(*frame.look.icon);
    m_title = new QLabel(frame.title);
    m_title->setObjectName(frame.name + QStringLiteral("Title"));
    // A title with angle brackets is shown as written, not read as rich text.
    m_title->setTextFormat(Qt::PlainText);
    Theme::setText(m_title, frame.look.title, barInk);
    barRow->addWidget(m_title, 1);
    auto *close = new QPushButton;
    close->setObjectName(frame.name + QStringLiteral("Close"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setIcon(Icons::close.toIcon(frame.bar ? barInk : QColor(Qt::white), frame.closeIcon));
    close->setIconSize({frame.closeIcon, frame.closeIcon});
    close->setFixedSize(frame.closeIcon + 16, frame.closeIcon + 16);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, &ModalOverlay::finish);
    auto *body = new QWidget;
    m_states = new QStackedLayout(body);
    if (frame.bar) {
        close->setProperty("side", 40);
        close->setProperty("tone", plainBar ? QStringLiteral("shade") : QStringLiteral("light"));
        Theme::setStyleRole(close, QStringLiteral("round"));
        barRow->addWidget(close);
        m_column->addWidget(bar);
        m_column->addWidget(body, 1);
    } else {
        // The body fills the card (a layer: its middle); the close button over its top right corner.
        bar->hide();
        Theme::setStyleRole(close, frame.layerBody ? QStringLiteral("viewerLayerClose") : QStringLiteral("viewerCornerClose"));
        // A negative cornerTop means the same distance from the top as from the right.
        const int top = frame.cornerTop >= 0 ? frame.cornerTop : frame.cornerInset;
        auto *corner = new QWidget;
        auto *grid = new QGridLayout(corner);
        grid->setContentsMargins(0, 0, 0, 0);
        if (frame.layerBody)
            grid->addWidget(new LayerBody(body, *frame.layerBody, top + close->height() + 6), 0, 0);
        else
            grid->addWidget(body, 0, 0);
        // Body and button share one grid cell, so they overlap instead of taking room from each
        // other.
        auto *inset = new QVBoxLayout;
        inset->setContentsMargins(0, top, frame.cornerInset, 0);
        inset->addWidget(close);
        grid->addLayout(inset, 0, 0, Qt::AlignTop | Qt::AlignRight);
        // Raised only now, since the button gets its parent when its layout joins the grid.
        close->raise();
        m_column->addWidget(corner, 1);
    }

    auto *loading = new QWidget;
    auto *loadingBox = new QVBoxLayout(loading);
    m_ring = new ProgressRing(44, Qt::white);
    loadingBox->addStretch(1);
    loadingBox->addWidget(m_ring, 0, Qt::AlignCenter);
    m_loadingText = new QLabel;
    m_loadingText->setObjectName(frame.name + QStringLiteral("LoadingText"));
    m_loadingText->setAlignment(Qt::AlignCenter);
    m_loadingText->hide();
    Theme::setText(m_loadingText, Tokens::Type::body, Qt::white);
    loadingBox->addWidget(m_loadingText);
    loadingBox->addStretch(1);
    // Must be the first page: `showLoading` and `isLoadingShown` take index 0 for the loading
    // page.
    m_states->addWidget(loading);
    // Comes last because it lays the card out at once.
    setPanel(card);
}

void ViewerOverlay::showLoading()
{
    m_ring->setProgress(std::nullopt);
    m_states->setCurrentIndex(0);
}

bool ViewerOverlay::isLoadingShown() const { return m_states->currentIndex() == 0; }

void ViewerOverlay::setLoadingText(const QString &text)
{
    m_loadingText->setText(text);
    m_loadingText->setVisible(!text.isEmpty());
}

// Puts the view at index 0 in place of the present loading page. Inserting and removing can change
// the current page, so whether loading was shown is noted first. The old page is only hidden,
// which keeps the ring and its text valid for later calls.
void ViewerOverlay::setLoadingView(QWidget *view)
{
    const bool shown = isLoadingShown();
    QWidget *ring = m_states->widget(0);
    m_states->insertWidget(0, view);
    m_states->removeWidget(ring);
    ring->hide();
    if (shown)
        m_states->setCurrentIndex(0);
}

QString ViewerOverlay::loadingText() const { return m_loadingText->text(); }

// Adds a page behind the loading one and hands back pointers to its parts; the widgets belong to
// the stack, and the caller switches to the page when it is needed.
ViewerOverlay::MessageState ViewerOverlay::addMessageState(const QString &part)
{
    const QString name = m_frame.name + part;
    MessageState state;
    state.page = new QWidget;
    state.page->setObjectName(name);
    auto *box = new QVBoxLayout(state.page);
    box->addStretch();
    state.icon = new QLabel;
    state.icon->setAlignment(Qt::AlignCenter);
    box->addWidget(state.icon);
    state.text = new QLabel;
    state.text->setObjectName(name + QStringLiteral("Text"));
    state.text->setAlignment(Qt::AlignCenter);
    state.text->setWordWrap(true);
    Theme::setText(state.text, Tokens::Type::bodyLarge, Qt::white);
    box->addWidget(state.text);
    state.detail = new QLabel;
    state.detail->setObjectName(name + QStringLiteral("Detail"));
    state.detail->setAlignment(Qt::AlignCenter);
    state.detail->setWordWrap(true);
    state.detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Theme::setText(state.detail, Tokens::Type::small, QColor::fromRgbF(1, 1, 1, 0.7));
    box->addWidget(state.detail);
    state.button = new QPushButton;
    state.button->setObjectName(name + QStringLiteral("Button"));
    state.button->setCursor(Qt::PointingHandCursor);
    state.button->setProperty("kind", QStringLiteral("primary"));
    box->addSpacing(8);
    box->addWidget(state.button, 0, Qt::AlignCenter);
    box->addStretch();
    m_states->addWidget(state.page);
    // Empty texts hide the detail and the button until the caller fills them.
    state.show(Icons::errorOutline, {});
    return state;
}

// Fills the page but does not bring it to the front. Empty parts are hidden, not just blank, so
// they take no room.
void ViewerOverlay::MessageState::show(MaterialIcon glyph, const QString &line, const QString &smaller, const QString &buttonText)
{
    icon->setVisible(!glyph.isNull());
    if (!glyph.isNull())
        icon->setPixmap(Icons::pixmap(glyph, iconColor, iconSize, 2.0));
    text->setText(line);
    detail->setText(smaller);
    detail->setVisible(!smaller.isEmpty());
    button->setText(buttonText);
    button->setVisible(!buttonText.isEmpty());
}

void ViewerOverlay::setBarIcon(MaterialIcon glyph)
{
    const Frame::Bar &look = m_frame.look;
    const QColor ink = look.iconInk.isValid() ? look.iconInk : look.ink.isValid() ? look.ink : QColor(Qt::white);
    m_barIcon->setPixmap(Icons::pixmap(glyph, ink, 20, 2.0));
    m_barIcon->show();
}

void ViewerOverlay::resizeEvent(QResizeEvent *event)
{
    ModalOverlay::resizeEvent(event);
    if (m_frame.look.narrowTitle)
        Theme::setText(m_title, window()->width() < 400 ? *m_frame.look.narrowTitle : m_frame.look.title, Qt::white);
}

QRect ViewerOverlay::panelGeometry(const QRect &area) const
{
    if (m_frame.sizing) {
        // The window's size sets the shares; the covered area bounds them.
        const Frame::Sizing &sizing = *m_frame.sizing;
        const QSize screen = window()->size();
        const Frame::Fit &fit = screen.width() >= sizing.wideFrom ? sizing.wide : sizing.narrow;
        // The smallest of three wins: a window 1000 wide with a share of 0.9, a maximum of 700 and
        // an area of 600 with margins of 16 give min(900, 700, 568) = 568.
        const int width = std::min({int(screen.width() * fit.widthShare), sizing.maxWidth, area.width() - 2 * fit.margin});
        const int height = qMin(int(screen.height() * fit.heightShare), area.height() - 2 * fit.margin);
        // An area smaller than its margins would give a negative size; 0 is used instead.
        QRect r(0, 0, qMax(0, width), qMax(0, height));
        r.moveCenter(area.center());
        return r;
    }
    // A side margin of 0 or more overrides the width fraction: 24 in an area of 1000 leaves 952.
    const int width = m_frame.sideMargin >= 0 ? area.width() - 2 * m_frame.sideMargin : qRound(area.width() * m_frame.widthFraction);
    QRect r(0, 0, width, qRound(area.height() * m_frame.heightFraction));
    r.moveCenter(area.center());
    return r;
}

// ---------------------------------------------------------------------------
// ImageViewer

ImageViewer *ImageViewer::open(QWidget *context, const Options &options)
{
    auto *viewer = new ImageViewer(context, options);
    viewer->present();
    return viewer;
}

// The frame is filled by position, so this list must keep to the order of its fields.
ImageViewer::ImageViewer(QWidget *context, const Options &options)
    : ViewerOverlay(context, {QStringLiteral("imageViewer"), options.title, options.widthFraction, options.heightFraction,
                              options.barStart, options.barEnd, options.bar})
    , m_options(options)
{
    m_view = new ZoomPanView(options.minZoom, options.maxZoom);
    m_view->setObjectName(QStringLiteral("imageViewerView"));
    states()->addWidget(m_view);
    m_error = addMessageState(QStringLiteral("Error"));
    m_error.show(Icons::errorOutline, QStringLiteral("Failed to load image"), options.errorDetail);
    // The picture and error pages must exist by now, as loading may switch to the picture at once.
    startLoading();
}

bool ImageViewer::isLoading() const { return isLoadingShown(); }
bool ImageViewer::hasFailed() const { return states()->currentWidget() == m_error.page; }

void ImageViewer::startLoading()
{
    if (m_options.image) {
        m_view->setImage(*m_options.image);
        states()->setCurrentWidget(m_view);
        return;
    }
    showLoading();
    // The fetch handle is a child of the viewer and goes with it. Its signals are connected before
    // `start`.
    m_fetch = new RemoteImage(ImageStore::Source(m_options.url, m_options.access), this);
    connect(m_fetch, &RemoteImage::progress, this, [this](qint64 received, qint64 total) {
        // The ring turns while the total is unknown (0 or less); 300 of 1200 gives 0.25.
        ring()->setProgress(total > 0 ? std::optional<qreal>(qreal(received) / total) : std::nullopt);
    });
    connect(m_fetch, &RemoteImage::loaded, this, [this](const QImage &image) {
        m_view->setImage(image);
        states()->setCurrentWidget(m_view);
        // Gives the zoom and arrow keys to the picture as soon as there is one.
        m_view->setFocus();
    });
    // The reported error is not displayed; the page keeps the detail given in the options.
    connect(m_fetch, &RemoteImage::failed, this, [this](const QString &) { states()->setCurrentWidget(m_error.page); });
    m_fetch->start();
}

#include "moc_image_viewer.cpp"

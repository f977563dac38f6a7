/*
 * Draws pulsing placeholders for a page or one of its sections while the real content loads.
 * layoutFor() turns a shape and a width into rectangles, which resizeEvent stores. paintEvent then
 * draws the unchanging background, panels and cards into a cached frame, and paints the blocks
 * over it at the pulse's current opacity. A timer that runs while the widget is shown repaints the
 * blocks alone. Resizing, hiding and takePicture() each give up the frame, and the next paint
 * rebuilds it.
 */
#include "skeleton.h"
#include "ui/tokens.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr qreal kAppBar = 64;

void addBlock(SkeletonView::Layout &l, qreal x, qreal y, qreal w, qreal h, qreal radius, const QColor &c)
{
    l.blocks.append({QRectF(x, y, w, h), radius, c});
}

// The welcome placeholder's blocks inside a card at (x, y) of width w; gives its height.
qreal welcome(SkeletonView::Layout &l, qreal x, qreal y, qreal w)
{
    const QColor c = Shimmer::pageBlock;
    const qreal inner = w - 40;
    const qreal ix = x + 20, iy = y + 20;
    auto identity = [&](qreal gx, qreal gy) {
        // circle, then the column of three bars; 66 high, circle centred.
        addBlock(l, gx, gy + 3, 60, 60, 30, c);
        addBlock(l, gx + 76, gy, 100, 12, 8, c);
        addBlock(l, gx + 76, gy + 22, 150, 22, 8, c);
        addBlock(l, gx + 76, gy + 54, 130, 12, 8, c);
    };
    qreal h;
    if (inner >= 720) {
        // Divides the width 5 to 4 around a gap of 28: with 748 inside, a share is 80, the
        // identity part gets 400 and the block starts at 428 and is 320 wide.
        const qreal share = (inner - 28) / 9;
        // Centres the 66 high identity part beside the 110 high block.
        identity(ix, iy + (110 - 66) / 2);
        addBlock(l, ix + 5 * share + 28, iy, 4 * share, 110, 18, c);
        h = 110;
    } else {
        identity(ix, iy);
        addBlock(l, ix, iy + 66 + 18, inner, 110, 18, c);
        h = 66 + 18 + 110;
    }
    // Adds the 20 of padding above and below: 150 side by side, 234 stacked.
    const qreal total = h + 40;
    l.glassPanels.append(QRectF(x, y, w, total));
    return total;
}

qreal financial(SkeletonView::Layout &l, qreal x, qreal y, qreal w)
{
    const QColor c = Shimmer::pageBlock;
    const qreal inner = w - 40;
    const qreal ix = x + 20, iy = y + 20;
    addBlock(l, ix, iy, 42, 42, 14, c);
    addBlock(l, ix + 54, iy + 13, 130, 16, 8, c);
    const qreal by = iy + 42 + 18;
    auto stats = [&](qreal sx, qreal sy, qreal sw) {
        addBlock(l, sx, sy, sw, 76, 18, c);
        addBlock(l, sx, sy + 88, sw, 76, 18, c);
        addBlock(l, sx, sy + 176, sw, 96, 18, c);
    };
    qreal h;
    if (inner >= 760) {
        // Chart and stats share the width 3 to 2 around a gap of 20: with 820 inside, the chart
        // gets 480 and the stats 320, starting at 500.
        const qreal share = (inner - 20) / 5;
        addBlock(l, ix, by, 3 * share, 260, 18, c);
        stats(ix + 3 * share + 20, by, 2 * share);
        // The three stats are the taller column, 176 + 96 = 272 against the chart's 260, so they
        // set the height.
        h = 272;
    } else {
        addBlock(l, ix, by, inner, 210, 18, c);
        stats(ix, by + 210 + 16, inner);
        h = 210 + 16 + 272;
    }
    const qreal total = 20 + 42 + 18 + h + 20;
    l.glassPanels.append(QRectF(x, y, w, total));
    return total;
}

void featureCard(SkeletonView::Layout &l, const QRectF &r)
{
    const QColor c = Shimmer::cardBlock;
    l.whiteCards.append(r);
    addBlock(l, r.left() + 20, r.top() + 20, 40, 40, 12, c);
    // Counted up from the card's bottom: 20 of padding, the 12 high bar, a gap of 10, then this 30
    // high block. Both bars stay at the foot however tall the card is.
    addBlock(l, r.left() + 20, r.bottom() - 20 - 12 - 10 - 30, 70, 30, 8, c);
    addBlock(l, r.left() + 20, r.bottom() - 20 - 12, 100, 12, 8, c);
}

} // namespace

// Each limit belongs to the wider side, so 600 already gives two columns. The page passes its
// content width, after margins and the cap of 1400, not the window's width.
int SkeletonView::pageGridColumns(qreal available)
{
    if (available < 600)
        return 1;
    if (available < 900)
        return 2;
    if (available < 1300)
        return 3;
    return 4;
}

SkeletonView::Layout SkeletonView::layoutFor(Shape shape, qreal width, qreal pageHeight)
{
    Layout l;
    switch (shape) {
    case Shape::Welcome:
        l.height = welcome(l, 0, 0, width);
        break;
    case Shape::Financial:
        l.height = financial(l, 0, 0, width);
        break;
    case Shape::FeatureCard:
        featureCard(l, QRectF(0, 0, width, std::round(width / 0.85)));
        l.height = std::round(width / 0.85);
        break;
    case Shape::Page: {
        addBlock(l, 20, (kAppBar - 18) / 2, 150, 18, 8, Shimmer::pageBlock);
        const qreal margin = width >= 600 ? 24 : 16;
        const qreal cw = std::min<qreal>(1400, width - 2 * margin);
        const qreal x = (width - cw) / 2;
        qreal y = kAppBar + margin;
        // Each section adds its blocks at y and returns its height, so the order of these calls is
        // the order down the page.
        y += welcome(l, x, y, cw) + 24;
        y += financial(l, x, y, cw) + 24;
        const int cols = pageGridColumns(cw);
        // At a page width of 1280 the margins leave 1232, which gives three columns of (1232 - 32)
        // / 3 = 400; the fourth card wraps to a second row.
        const qreal cell = (cw - (cols - 1) * 16) / cols;
        const qreal cellH = cell / 0.85;
        for (int i = 0; i < 4; ++i)
            featureCard(l, QRectF(x + (i % cols) * (cell + 16), y + (i / cols) * (cellH + 16), cell, cellH));
        // The page never scrolls: what does not fit is cut off.
        l.height = pageHeight;
        break;
    }
    }
    return l;
}

SkeletonView::SkeletonView(Shape shape, const DashboardLook &look, QWidget *parent)
    : QWidget(parent)
    , m_shape(shape)
    , m_look(look)
{
    // The page shape fills its whole area itself, while the sections leave their surroundings
    // clear.
    setAttribute(Qt::WA_TranslucentBackground, shape != Shape::Page);
    QSizePolicy policy(QSizePolicy::Expanding, shape == Shape::Page ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    policy.setHeightForWidth(shape != Shape::Page);
    setSizePolicy(policy);
    m_timer = new QTimer(this);
    m_timer->setInterval(40);
    connect(m_timer, &QTimer::timeout, this, &SkeletonView::tick);
}

SkeletonView::~SkeletonView() = default;

qreal SkeletonView::currentOpacity() const
{
    return Shimmer::opacityAt(Shimmer::elapsedMs());
}

void SkeletonView::standFor(QWidget *section)
{
    m_section = section;
    // Heights measured for an earlier section do not hold for this one.
    m_sectionHeights.clear();
    updateGeometry();
}

int SkeletonView::heightForWidth(int width) const
{
    if (m_section) {
        // Layouts ask again and again, and measuring the hidden section lays
        // all of it out: each width is measured once. Its figures come with
        // it, so what it holds until then keeps one height.
        return m_sectionHeights.at(width, [this](int w) {
            return m_section->hasHeightForWidth() ? m_section->heightForWidth(w) : m_section->sizeHint().height();
        });
    }
    // Rounded up, so a fractional layout height does not lose its last row of pixels.
    return int(std::ceil(layoutFor(m_shape, width).height));
}

QSize SkeletonView::sizeHint() const
{
    // Before the widget has a width, 900 is assumed to work out a height.
    const int w = width() > 0 ? width() : 900;
    return m_shape == Shape::Page ? QSize(1280, 720) : QSize(w, heightForWidth(w));
}

void SkeletonView::resizeEvent(QResizeEvent *)
{
    m_layout = layoutFor(m_shape, width(), height());
    m_blockArea = QRegion();
    // Collects the whole pixels the blocks touch, cut to the widget because a page's layout may
    // run past its bottom. tick() and paintEvent() limit their work to this region.
    for (const SkeletonBlock &b : std::as_const(m_layout.blocks))
        m_blockArea += b.rect.toAlignedRect().intersected(rect());
    // A section's one panel takes the height the section will have.
    if (m_shape == Shape::Welcome || m_shape == Shape::Financial)
        for (QRectF &panel : m_layout.glassPanels)
            panel.setHeight(height());
    m_frame = QPixmap();
}

void SkeletonView::showEvent(QShowEvent *)
{
    m_timer->start();
}

void SkeletonView::hideEvent(QHideEvent *)
{
    m_timer->stop();
    // Placeholders hide for good once the page has loaded: nothing is kept.
    m_frame = QPixmap();
}

void SkeletonView::tick()
{
    // Only the blocks change; the frame around them stays cached.
    update(m_blockArea);
}

void SkeletonView::paintEvent(QPaintEvent *event)
{
    const qreal dpr = devicePixelRatioF();
    if (m_frame.isNull() || m_frame.size() != (QSizeF(size()) * dpr).toSize()) {
        // A widget with no size still gets one pixel, since a painter cannot begin on a null
        // pixmap.
        m_frame = QPixmap((QSizeF(size()) * dpr).toSize().expandedTo(QSize(1, 1)));
        m_frame.setDevicePixelRatio(dpr);
        m_frame.fill(Qt::transparent);
        QPainter f(&m_frame);
        f.setRenderHint(QPainter::Antialiasing);
        if (m_shape == Shape::Page) {
            f.fillRect(rect(), Qt::white);
            f.save();
            // Shifts the background down so that it starts below the bar, which is painted
            // separately.
            f.translate(0, kAppBar);
            DashboardBackground::paintBackground(f, QSizeF(width(), height() - kAppBar), m_look);
            f.restore();
            QLinearGradient bar(QPointF(0, 0), QPointF(0, kAppBar));
            bar.setColorAt(0, Qt::white);
            bar.setColorAt(1, Tokens::Dashboard::cardFillEnd);
            f.fillRect(QRectF(0, 0, width(), kAppBar), bar);
            f.fillRect(QRectF(0, kAppBar - 1, width(), 1), Glass::withAlpha(m_look.primary, 0.07));
        }
        // Drawn after the background, because the panels are translucent and let it show through.
        for (const QRectF &panel : std::as_const(m_layout.glassPanels)) {
            Glass::paintShadow(f, panel, Glass::Shadow{Glass::withAlpha(m_look.primary, 0.08), QPointF(0, 12), 30, 24, false});
            QLinearGradient fill(panel.topLeft(), panel.bottomRight());
            fill.setColorAt(0, Glass::withAlpha(Qt::white, 0.82));
            fill.setColorAt(1, Glass::withAlpha(Qt::white, 0.50));
            f.setPen(QPen(Glass::withAlpha(Qt::white, 0.90), 1.2));
            f.setBrush(fill);
            f.drawRoundedRect(panel.adjusted(0.6, 0.6, -0.6, -0.6), 24, 24);
        }
        for (const QRectF &card : std::as_const(m_layout.whiteCards)) {
            Glass::paintShadow(f, card, Glass::Shadow{Glass::withAlpha(Qt::black, 0.05), QPointF(0, 8), 15, 24, false});
            f.setPen(Qt::NoPen);
            f.setBrush(Qt::white);
            f.drawRoundedRect(card, 24, 24);
        }
    }
    QPainter p(this);
    p.setClipRegion(event->region());
    p.drawPixmap(0, 0, m_frame);
    // Only where blocks lie: elsewhere the layer is clear.
    const QRegion blocks = event->region() & m_blockArea;
    // A repaint that touches no block is finished once the frame is copied.
    if (blocks.isEmpty())
        return;
    p.setClipRegion(blocks);
    p.setOpacity(currentOpacity());
    paintBlocks(p);
}

void SkeletonView::paintBlocks(QPainter &painter) const
{
    // Painted at the pulse's opacity each time: a second full-size picture
    // of them to copy cost more to make than the few blocks are to paint.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const SkeletonBlock &block : std::as_const(m_layout.blocks)) {
        QColor c = block.color;
        c.setAlphaF(1); // the pulse's opacity replaces the colour's own alpha
        painter.setBrush(c);
        painter.drawRoundedRect(block.rect, block.radius, block.radius);
    }
}

QPixmap SkeletonView::takePicture()
{
    // What a grab would paint: the frame onto a clear picture is the frame
    // itself, then the blocks over it, so the frame takes them in place.
    const qreal dpr = devicePixelRatioF();
    // Without a frame that fits the present size there is nothing to hand over, and the caller
    // gets a null pixmap.
    if (m_frame.isNull() || m_frame.size() != (QSizeF(size()) * dpr).toSize())
        return {};
    // Moves the frame out instead of copying it: pixmaps share their data, and painting on one
    // that m_frame still held would first duplicate it.
    QPixmap picture = std::exchange(m_frame, QPixmap());
    QPainter p(&picture);
    p.setClipRegion(m_blockArea);
    p.setOpacity(currentOpacity());
    paintBlocks(p);
    return picture;
}

#include "moc_skeleton.cpp"

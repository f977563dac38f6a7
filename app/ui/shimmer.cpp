/*
 * Paints placeholder pages: a layout function turns a width into panels, blocks and glyphs, and a
 * sweep turns a phase from 0 to 1 into a gradient or an opacity for the blocks. A view reads its
 * phase from a shared clock if one is set, otherwise from its own elapsed time. Ticks carry no
 * value; they ask for a repaint, and the paint reads the phase afresh. The view's own repaint
 * timer is started on show and stopped on hide, and stays off while the view is still or follows a
 * shared clock. The namespace functions work apart from the views, on one process-wide clock that
 * can be frozen.
 */
#include "shimmer.h"

#include <QPainter>
#include "core/clock.h"
#include <QElapsedTimer>
#include <QtMath>

QLinearGradient ShimmerSweep::fill(const QRectF &block, qreal t) const
{
    // Turns the sweep's block units into pixels. For a block from x 100 to 300, half is 100 and
    // centre 200; with across() at t = 0.5 the ends are 0.5 and 2.5, so the gradient runs from x
    // 250 to x 450. A tilt of 0 keeps both ends at the block's middle height.
    const qreal half = block.width() / 2, centre = block.center().x();
    const qreal slant = tilt * block.height() / 2, middle = block.center().y();
    QLinearGradient g(QPointF(centre + (startAt + startPerCycle * t) * half, middle - slant),
                      QPointF(centre + (endAt + endPerCycle * t) * half, middle + slant));
    g.setStops(stops);
    g.setSpread(QGradient::PadSpread);
    return g;
}

namespace Shimmer {

qreal opacityAt(qint64 elapsedMs)
{
    // v runs 0 -> 1 in 1100 ms, then back, linearly.
    const qint64 phase = ((elapsedMs % 2200) + 2200) % 2200;
    const qreal v = phase <= 1100 ? phase / 1100.0 : (2200 - phase) / 1100.0;
    return 0.35 + 0.35 * v;
}

namespace {
std::optional<qint64> frozenAt;
}

void freezeAt(std::optional<qint64> ms)
{
    frozenAt = ms;
}

qint64 elapsedMs()
{
    // Tests whether a time is held, not its value, so a clock frozen at 0 counts as frozen.
    // Unfrozen, time counts from the first call that reached the static timer below.
    if (frozenAt)
        return *frozenAt;
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace Shimmer

QGradientStops ShimmerSweep::band(const QColor &edge, const QColor &light, qreal from, qreal to)
{
    return {{from, edge}, {(from + to) / 2, light}, {to, edge}};
}

ShimmerSweep ShimmerSweep::moving(QGradientStops stops, qreal startAt, qreal endAt, qreal perCycle, int cycleMs)
{
    ShimmerSweep s;
    s.stops = std::move(stops);
    s.startAt = startAt;
    s.startPerCycle = perCycle;
    s.endAt = endAt;
    s.endPerCycle = perCycle;
    s.cycleMs = cycleMs;
    return s;
}

ShimmerSweep ShimmerSweep::across(const QColor &edge, const QColor &light, int cycleMs)
{
    ShimmerSweep s;
    s.stops = band(edge, light, 0.1, 0.9);
    s.startAt = -1;
    s.endAt = 1;
    s.startPerCycle = s.endPerCycle = 3;
    s.cycleMs = cycleMs;
    return s;
}

ShimmerSweep ShimmerSweep::pulsing(const QColor &grey, int eachWayMs, qreal low, qreal high)
{
    ShimmerSweep s;
    s.stops = {{0, grey}, {1, grey}};
    s.cycleMs = 2 * eachWayMs;
    s.pulse = Pulse{low, high};
    return s;
}

qreal ShimmerSweep::pulseOpacity(qreal t) const
{
    if (!pulse)
        return 1;
    if (pulse->once)
        return pulse->low + (pulse->high - pulse->low) * qBound<qreal>(0, t, 1);
    // With low 0.3 and high 0.8, t = 0.25 gives way 0.5 and eased 0.5, so the opacity is 0.55; t =
    // 0.75 gives the same on the way back.
    const qreal way = t < 0.5 ? 2 * t : 2 - 2 * t; // 0 -> 1 -> 0 over a cycle
    const qreal eased = (1 - qCos(M_PI * way)) / 2;
    return pulse->low + (pulse->high - pulse->low) * eased;
}

// The period is at least 1 because value() divides by it and takes a remainder with it.
ShimmerClock::ShimmerClock(int periodMs, QObject *parent) : QObject(parent), m_periodMs(qMax(1, periodMs))
{
    // A frame of the sweep (an animation, not a pause of the program's).
    m_ticker.setInterval(40);
    connect(&m_ticker, &QTimer::timeout, this, &ShimmerClock::ticked);
}

void ShimmerClock::start()
{
    if (m_ticker.isActive())
        return;
    m_startedMs = Clock::nowMs();
    m_ticker.start();
}

void ShimmerClock::stop()
{
    m_ticker.stop();
}

qreal ShimmerClock::value() const
{
    if (!m_ticker.isActive())
        return 0.5;
    // Held at 0 should the clock read earlier than the start, so the phase cannot go negative.
    // With a period of 1000, 2500 ms after the start gives 0.5.
    const qint64 since = qMax<qint64>(0, Clock::nowMs() - m_startedMs);
    return qreal(since % m_periodMs) / m_periodMs;
}

ShimmerView::ShimmerView(ShimmerSweep sweep, Layout layout, QWidget *parent)
    : QWidget(parent), m_sweep(std::move(sweep)), m_layout(std::move(layout))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_timer.setInterval(40);
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_clock.start();
}

qreal ShimmerView::phase() const
{
    if (m_shared)
        return m_shared->value();
    const int cycle = qMax(1, m_sweep.cycleMs);
    // A one-time fade stops at 1 instead of wrapping to 0, and paintEvent relies on reaching 1 to
    // stop the timer.
    if (m_sweep.pulse && m_sweep.pulse->once)
        return qMin<qreal>(1, qreal(m_clock.elapsed()) / cycle);
    return qreal(m_clock.elapsed() % cycle) / cycle;
}

int ShimmerView::heightForWidth(int width) const
{
    // Hidden on a stack behind the rows, it asks no room of the stack.
    if (isHidden())
        return 0;
    return qCeil(m_layout(width).height);
}

QSize ShimmerView::sizeHint() const
{
    return {400, heightForWidth(400)};
}

void ShimmerView::paintEvent(QPaintEvent *)
{
    if (m_sweep.pulse && m_sweep.pulse->once && phase() >= 1)
        m_timer.stop(); // faded in: nothing moves any more
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ShimmerShape shape = m_layout(width());
    for (const ShimmerShape::Panel &panel : shape.panels) {
        if (panel.shadow.isValid()) {
            p.setPen(Qt::NoPen);
            p.setBrush(panel.shadow);
            p.drawRoundedRect(panel.rect.translated(0, panel.shadowDy), panel.radius, panel.radius);
        }
        p.setPen(panel.edge.alpha() ? QPen(panel.edge, 1.2) : QPen(Qt::NoPen));
        if (panel.fillEnd.isValid()) {
            QLinearGradient g(panel.rect.topLeft(), panel.rect.bottomRight());
            g.setColorAt(0, panel.fill);
            g.setColorAt(1, panel.fillEnd);
            p.setBrush(g);
        } else {
            p.setBrush(panel.fill);
        }
        p.drawRoundedRect(panel.rect, panel.radius, panel.radius);
    }
    // Still blocks are painted at phase 0, which for a pulse that goes back and forth is its low
    // opacity.
    const qreal t = m_still ? 0 : phase();
    p.setPen(Qt::NoPen);
    for (const ShimmerShape::Block &b : shape.blocks) {
        QLinearGradient g = m_sweep.fill(b.rect, t);
        // A block's own stops replace the sweep's colours but keep the gradient's position, and
        // they also exempt the block from the pulse below.
        if (!b.stops.isEmpty())
            g.setStops(b.stops);
        if (m_sweep.pulse && b.stops.isEmpty()) {
            p.setOpacity(m_sweep.pulseOpacity(t));
            p.setBrush(m_sweep.stops.value(0).second);
        } else {
            p.setOpacity(1);
            p.setBrush(g);
        }
        p.drawRoundedRect(b.rect, b.radius, b.radius);
    }
    p.setOpacity(1);
    for (const ShimmerShape::Mark &m : shape.marks) {
        const int side = int(qMin(m.rect.width(), m.rect.height()));
        p.drawPixmap(QPointF(m.rect.center().x() - side / 2.0, m.rect.center().y() - side / 2.0),
                     Icons::pixmap(m.icon, m.color, side, devicePixelRatioF()));
    }
}

void ShimmerView::setClock(ShimmerClock *clock)
{
    m_shared = clock;
    m_timer.stop();
    connect(clock, &ShimmerClock::ticked, this, [this] {
        if (isVisible())
            update();
    });
}

void ShimmerView::setStill(bool still)
{
    m_still = still;
    if (still || m_shared)
        m_timer.stop();
    else if (isVisible())
        m_timer.start();
    update();
}

void ShimmerView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateGeometry(); // its room is asked again now that it shows
    // Restarted before the timer, so the first frame is measured from this show and not from the
    // constructor.
    if (m_sweep.pulse && m_sweep.pulse->once)
        m_clock.restart(); // its fade runs each time it shows
    if (!m_still && !m_shared)
        m_timer.start();
}

void ShimmerView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateGeometry();
    m_timer.stop();
}

#include "moc_shimmer.cpp"

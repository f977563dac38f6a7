/*
 * Turns mouse events caught by an event filter into a pull, and paints the disc that shows how far
 * it has come. A press arms one surface, a move past the slop starts the pull, and the release
 * either begins a refresh or drops it. The armed surface, the start point and the distance carry
 * this state from event to event. Whoever handles the signal has to call setRefreshing(false) at
 * the end, since presses arm nothing until then.
 */
#include "pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>
#include <cmath>

PullIndicator::PullIndicator(const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setObjectName(QStringLiteral("pullIndicator"));
    setFixedSize(kSize, kSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(16); // one frame
    // Ten degrees a tick closes a turn in 36 ticks, a little under 0.6 seconds.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 10) % 360;
        update();
    });
}

void PullIndicator::setProgress(qreal fraction)
{
    m_progress = qBound<qreal>(0, fraction, 1);
    update();
}

void PullIndicator::setSpinning(bool spinning)
{
    // The running timer is itself the spinning state, so a repeated call leaves its interval and
    // angle alone.
    if (spinning == m_timer.isActive())
        return;
    if (spinning)
        m_timer.start();
    else
        m_timer.stop();
    update();
}

void PullIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(rect()).adjusted(3, 2, -3, -4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawEllipse(disc.translated(0, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(disc);

    const QRectF ring = disc.adjusted(9, 9, -9, -9);
    QColor c = m_color;
    QPen pen(c, 2.6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (isSpinning()) {
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock; the
        // minus signs make the arc run clockwise.
        p.drawArc(ring, (90 - m_angle) * 16, -270 * 16);
        return;
    }
    // Grows with the pull; solid once letting go would refresh.
    if (m_progress < 1) {
        c.setAlphaF(0.35 + 0.45 * m_progress);
        pen.setColor(c);
        p.setPen(pen);
    }
    // At progress 0.5 the arc starts at 30 degrees and spans 150; at 1 it starts at -30 and spans
    // 300, leaving a gap for the head.
    const int span = int(300 * m_progress);
    const int start = 90 - int(m_progress * 120);
    p.drawArc(ring, start * 16, -span * 16);
    if (m_progress >= 1) {
        // An arrow head at the end of the arc.
        const qreal end = qDegreesToRadians(qreal(start - span));
        // Sine is subtracted because widget y grows downwards. A full pull ends at -330 degrees,
        // the upper right of the ring.
        const QPointF tip(ring.center().x() + ring.width() / 2 * std::cos(end), ring.center().y() - ring.height() / 2 * std::sin(end));
        p.setBrush(m_color);
        p.setPen(Qt::NoPen);
        p.drawEllipse(tip, 2.6, 2.6);
    }
}

PullToRefresh::PullToRefresh(QWidget *host, const QColor &color)
    : QObject(host)
    , m_host(host)
    , m_indicator(new PullIndicator(color, host))
{
    m_indicator->hide();
    host->installEventFilter(this);
}

void PullToRefresh::attach(QWidget *surface, QAbstractScrollArea *scroll)
{
    attachInside(scroll ? scroll->viewport() : surface, scroll);
}

void PullToRefresh::attachInside(QWidget *surface, QAbstractScrollArea *page)
{
    QWidget *target = surface;
    m_surfaces.insert(target, page);
    target->installEventFilter(this);
    // The map is keyed by bare pointers, so a dying surface must leave it, and a pull under way on
    // it ends here because no release will follow.
    connect(target, &QObject::destroyed, this, [this, target] {
        m_surfaces.remove(target);
        if (m_armedOn == target) {
            m_armedOn = nullptr;
            endPull();
        }
    });
}

void PullToRefresh::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled && m_pulling)
        endPull();
}

void PullToRefresh::setRefreshing(bool refreshing)
{
    m_refreshing = refreshing;
    m_indicator->setSpinning(refreshing);
    if (refreshing) {
        m_indicator->setProgress(1);
        place();
        m_indicator->show();
        // Raised above siblings in the host that would otherwise cover it.
        m_indicator->raise();
    } else if (!m_pulling) {
        m_indicator->hide();
    }
}

bool PullToRefresh::atTop(QObject *surface) const
{
    const QPointer<QAbstractScrollArea> scroll = m_surfaces.value(surface);
    // Also true once the scroll area has been destroyed, as the QPointer is then null.
    if (!scroll)
        return true;
    const QScrollBar *bar = scroll->verticalScrollBar();
    return bar->value() <= bar->minimum();
}

void PullToRefresh::place()
{
    if (!m_host)
        return;
    // Comes down with the pull (resisted: half the drag), reaches its resting
    // place just below the top edge at the threshold and stays there while
    // refreshing.
    const int rest = 14;
    // With a threshold of 80, y runs from -26 at no distance to 14 at 80, and stops at 24 from a
    // distance of 100 on.
    const qreal pulled = qMin<qreal>(m_distance * 0.5, m_threshold * 0.5 + 10);
    const int y = m_pulling ? int(rest - m_threshold * 0.5 + pulled) : rest;
    m_indicator->move((m_host->width() - m_indicator->width()) / 2, y);
}

void PullToRefresh::endPull()
{
    m_pulling = false;
    m_distance = 0;
    if (!m_refreshing)
        m_indicator->hide();
    else
        place();
}

bool PullToRefresh::eventFilter(QObject *watched, QEvent *event)
{
    // The host's events are used just to centre the indicator again and are never consumed.
    if (watched == m_host) {
        if (event->type() == QEvent::Resize)
            place();
        return false;
    }
    if (!m_surfaces.contains(watched))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton && m_enabled && !m_refreshing && atTop(watched)) {
            m_armedOn = watched;
            // Global coordinates keep the distance right even if the surface moves under the
            // pointer.
            m_start = e->globalPosition().toPoint();
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (m_armedOn != watched || !(e->buttons() & Qt::LeftButton))
            return false;
        const int dy = e->globalPosition().toPoint().y() - m_start.y();
        if (!m_pulling) {
            // Within the slop the press stays armed: a dy of 8 is still undecided, 9 starts a
            // pull.
            if (dy < -kSlop || !atTop(watched)) {
                m_armedOn = nullptr; // an ordinary drag or scroll
                return false;
            }
            if (dy <= kSlop)
                return false;
            m_pulling = true;
        }
        // Dragging back above the start gives distance 0 but keeps the pull, so the moves stay
        // away from the surface.
        m_distance = qMax(0, dy);
        m_indicator->setProgress(m_distance / m_threshold);
        place();
        m_indicator->show();
        m_indicator->raise();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (m_armedOn != watched || e->button() != Qt::LeftButton)
            return false;
        m_armedOn = nullptr;
        if (!m_pulling)
            return false;
        // Worked out before endPull(), which sets the distance to 0.
        const bool trigger = m_distance >= m_threshold && m_enabled && !m_refreshing;
        endPull();
        if (trigger) {
            // Set before the signal, so a handler that finishes at once can switch it off again
            // without being overruled.
            setRefreshing(true);
            emit refreshRequested();
        }
        return true; // the release of a pull is no click
    }
    default:
        return false;
    }
}

#include "moc_pull_to_refresh.cpp"

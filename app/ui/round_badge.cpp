/*
 * Paints a disc holding either a fixed mark or a ring that turns while the widget is shown. The
 * timer moves m_angle and growIn() moves m_scale; both ask for a repaint, and paintEvent() draws
 * from the two values.
 */
#include "round_badge.h"

#include "motion.h"
#include "spinner.h"

#include <QPainter>

RoundBadge::RoundBadge(const Look &look, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
{
    setFixedSize(look.diameter, look.diameter);
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Steps of 8 degrees every 16 ms make 45 steps, about 720 ms, a turn.
        m_angle = (m_angle + 8) % 360;
        update();
    });
}

void RoundBadge::growIn(int durationMs)
{
    Motion::play(this, durationMs, QEasingCurve::Linear, [this](qreal t) {
        m_scale = t;
        update();
    });
}

void RoundBadge::showEvent(QShowEvent *)
{
    if (spins())
        m_timer.start();
}

void RoundBadge::paintEvent(QPaintEvent *)
{
    if (m_scale <= 0)
        return;
    const QRectF disc(rect());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Motion::scaleAbout(p, disc, m_scale);
    if (m_look.to.isValid()) {
        QLinearGradient fill(disc.topLeft(), disc.bottomRight());
        fill.setColorAt(0, m_look.from);
        fill.setColorAt(1, m_look.to);
        p.setBrush(fill);
    } else {
        p.setBrush(m_look.from);
    }
    p.setPen(Qt::NoPen);
    p.drawEllipse(disc);
    const qreal inner = m_look.inner;
    const QRectF middle((width() - inner) / 2.0, (height() - inner) / 2.0, inner, inner);
    if (m_look.mark) {
        p.drawPixmap(middle.topLeft(), Icons::pixmap(*m_look.mark, m_look.ink, m_look.inner, devicePixelRatioF()));
        return;
    }
    // A tenth of the ring's size but at least 3: 50 gives 5, 20 gives 3. The ring's rectangle is
    // drawn in by that width on each side.
    const int pen = qMax(3, m_look.inner / 10);
    Spinner::paintRing(p, middle.adjusted(pen, pen, -pen, -pen), m_look.ink, Qt::transparent, pen, m_angle);
}

#include "moc_round_badge.cpp"

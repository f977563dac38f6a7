#include "spinner.h"

#include "theme.h"

#include <QPainter>

Spinner::Spinner(int diameter, QWidget *parent)
    : QWidget(parent)
    , m_diameter(diameter)
{
    setFixedSize(diameter, diameter);
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 8) % 360;
        update();
    });
}

void Spinner::setColors(const QColor &arc, const QColor &track, int stroke)
{
    m_arc = arc;
    m_track = track;
    m_stroke = stroke;
    update();
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int pen = m_stroke > 0 ? m_stroke : qMax(3, m_diameter / 10);
    QRectF r = QRectF(rect()).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0);
    if (m_stroke <= 0)
        r = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    paintRing(p, r, m_arc.isValid() ? m_arc : Theme::primary, m_arc.isValid() ? m_track : Theme::primaryLight, pen, m_angle);
}

void Spinner::paintRing(QPainter &p, const QRectF &box, const QColor &arc, const QColor &track, int pen, int angle)
{
    if (track.isValid() && track.alpha() > 0) {
        p.setPen(QPen(track, pen));
        p.drawEllipse(box);
    }
    p.setPen(QPen(arc, pen, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(box, -angle * 16, 100 * 16);
}

#include "moc_spinner.cpp"

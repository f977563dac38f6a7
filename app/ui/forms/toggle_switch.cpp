/*
 * Draws a checkable button as a pill with a round knob; the checked state, kept by
 * QAbstractButton, picks both the fill and the knob's side.
 */
#include "toggle_switch.h"

#include "ui/tokens.h"

#include <QPainter>

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : QAbstractButton(parent)
    , m_on(Tokens::success)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void ToggleSwitch::setOnColor(const QColor &color)
{
    m_on = color;
    update();
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    QColor fill = isChecked() ? m_on : Tokens::outline;
    if (!isEnabled())
        fill.setAlpha(110);
    p.setPen(hasFocus() ? QPen(Tokens::primary, 2) : Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The knob stands slightly higher than the track: at 44 by 24 the track is 42 by 18 and the
    // knob 20 across, at x = 2 when off and 44 - 20 - 2 = 22 when on.
    const qreal d = height() - 4;
    const QRectF knob(isChecked() ? width() - d - 2 : 2, 2, d, d);
    p.setPen(QPen(Tokens::alpha(Tokens::black, 40), 1));
    p.setBrush(Tokens::white);
    p.drawEllipse(knob);
}

#include "moc_toggle_switch.cpp"

/*
 * Draws two buttons by hand: a wide gradient one with a ripple and a busy state, and a square one
 * with a single icon. The wide one keeps what it shows in its parameters; changes to loading or to
 * the callback pass through applyState(), which brings the enabled state, the spinner's timer and
 * the painting back in line. Two clocks drive its repaints, an animation for the ripple and a
 * timer for the spinner. Its size hint and its painting use the same font and spacing and must be
 * changed together.
 */
#include "glass_button.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

GlassButton::GlassButton(const Params &params, QWidget *parent)
    : QAbstractButton(parent)
    , m_params(params)
{
    // The gradient divides by the number of colours less one, so it needs at least two; shorter
    // lists give way to the default colours.
    if (m_params.colors.size() < 2)
        m_params.colors = Params{}.colors;
    setText(params.label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setFixedHeight(int(std::ceil(params.height)));
    setSizePolicy(params.expand ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The callback is read at the moment of the click, so setOnPressed() can swap it without
    // connecting again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (reactsToTaps())
            m_params.onPressed();
    });
    m_rippleAnimation = new QVariantAnimation(this);
    m_rippleAnimation->setStartValue(0.0);
    m_rippleAnimation->setEndValue(1.0);
    m_rippleAnimation->setDuration(420);
    connect(m_rippleAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_ripple = v.toReal();
        update();
    });
    // Zero means no ripple, and paintEvent() then skips it.
    connect(m_rippleAnimation, &QVariantAnimation::finished, this, [this] {
        m_ripple = 0;
        update();
    });
    Glass::watchShadow(this);
    applyState();
}

void GlassButton::setLoading(bool loading)
{
    m_params.isLoading = loading;
    applyState();
}

void GlassButton::setOnPressed(std::function<void()> onPressed)
{
    m_params.onPressed = std::move(onPressed);
    applyState();
}

void GlassButton::setLabel(const QString &label)
{
    // The text is kept twice, for painting and as the button's own text, and the width hint
    // depends on it.
    m_params.label = label;
    setText(label);
    updateGeometry();
    update();
}

void GlassButton::applyState()
{
    setEnabled(reactsToTaps());
    // A timer id of 0 stands for no timer, so repeated calls neither start a second one nor stop
    // one twice.
    if (m_params.isLoading && !m_spinTimer)
        m_spinTimer = startTimer(16);
    else if (!m_params.isLoading && m_spinTimer) {
        killTimer(m_spinTimer);
        m_spinTimer = 0;
    }
    // The shadow's strength depends on paintOpacity(), so the surface is repainted along with the
    // button.
    if (auto *surface = Glass::surfaceOf(this))
        surface->update();
    update();
}

QSize GlassButton::sizeHint() const
{
    const QFontMetricsF fm(Glass::font(m_params.fontSize, QFont::Bold, 0.3));
    const qreal mark = m_params.fontSize + 4 + 8;
    // Room for the spinner and busy words too: the button keeps its width while it works.
    const qreal idle = (m_params.icon.isNull() ? 0 : mark) + fm.horizontalAdvance(m_params.label);
    const qreal busy = m_params.busyLabel.isEmpty() ? 0 : mark + fm.horizontalAdvance(m_params.busyLabel);
    // The wider of the two contents counts. At font size 16 the mark takes 28: a label of 100 with
    // an icon needs 128, busy words of 110 need 138, and the button asks for 138 + 36 = 174.
    const qreal content = std::max(idle, busy);
    return QSize(int(std::ceil(content + 36)), int(std::ceil(m_params.height)));
}

// May shrink to about a square; the text is then elided.
QSize GlassButton::minimumSizeHint() const { return QSize(int(m_params.height), int(std::ceil(m_params.height))); }

std::optional<Glass::Shadow> GlassButton::shadow() const
{
    // Fades with the button: at a paint opacity of 0.5 the alpha is 0.175.
    return Glass::Shadow{Glass::withAlpha(m_params.colors.first(), 0.35 * paintOpacity()), QPointF(0, 7), 16,
                         cornerRadius(), false};
}

void GlassButton::mousePressEvent(QMouseEvent *event)
{
    if (reactsToTaps()) {
        m_rippleCenter = event->position();
        // Stopping first lets a second press restart the circle from its new centre while the
        // earlier one is still growing.
        m_rippleAnimation->stop();
        m_rippleAnimation->start();
    }
    QAbstractButton::mousePressEvent(event);
}

void GlassButton::timerEvent(QTimerEvent *)
{
    ++m_spinStep;
    update();
}

void GlassButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(paintOpacity());
    const QRectF r(rect());
    const qreal radius = cornerRadius();
    QPainterPath shape;
    shape.addRoundedRect(r, radius, radius);

    QLinearGradient fill(r.topLeft(), r.topRight());
    // Spreads the colours evenly from left to right: three of them stand at 0, 0.5 and 1.
    for (int i = 0; i < m_params.colors.size(); ++i)
        fill.setColorAt(qreal(i) / (m_params.colors.size() - 1), m_params.colors[i]);
    p.fillPath(shape, fill);
    if (underMouse() && reactsToTaps())
        p.fillPath(shape, Glass::withAlpha(Qt::white, isDown() ? 0.16 : 0.08));
    if (m_ripple > 0) {
        p.save();
        p.setClipPath(shape);
        // Far enough to cover the button from wherever it was pressed: the longer way to a side,
        // and the full height. At 200 by 48, pressed at x 50, that is hypot(150, 48), about 157.
        // The circle grows to it while its white fades from 0.25 to 0.
        const qreal reach = std::hypot(qMax(m_rippleCenter.x(), r.width() - m_rippleCenter.x()), r.height());
        p.setPen(Qt::NoPen);
        p.setBrush(Glass::withAlpha(Qt::white, 0.25 * (1 - m_ripple)));
        p.drawEllipse(m_rippleCenter, reach * m_ripple, reach * m_ripple);
        p.restore();
    }
    if (hasFocus() && reactsToTaps()) {
        p.setPen(QPen(Glass::withAlpha(Qt::white, 0.7), 2));
        p.setBrush(Qt::NoBrush);
        // Inset by 3 with the radius cut by 3, so the focus ring runs parallel to the edge.
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), radius - 3, radius - 3);
    }

    const bool busyWords = m_params.isLoading && !m_params.busyLabel.isEmpty();
    // Without busy words the spinner stands alone in the middle, in place of icon and label.
    if (m_params.isLoading && !busyWords) {
        const QRectF spin(r.center() - QPointF(11, 11), QSizeF(22, 22));
        GlassSpinner::paintFrame(p, spin, 2.2, Qt::white, m_spinStep);
        return;
    }
    const QFont f = Glass::font(m_params.fontSize, QFont::Bold, 0.3);
    const QFontMetricsF fm(f);
    const qreal iconSize = m_params.fontSize + 4;
    // Busy: a small spinner where the icon stands, and the busy words.
    const qreal iconPart = busyWords || !m_params.icon.isNull() ? iconSize + 8 : 0;
    // The 36 is the same side room that sizeHint() adds, 18 on each side; a very narrow button
    // ends at 0, not below.
    const qreal room = qMax<qreal>(0, r.width() - 36 - iconPart);
    const QString text = fm.elidedText(busyWords ? m_params.busyLabel : m_params.label, Qt::ElideRight, room);
    const qreal contentWidth = iconPart + fm.horizontalAdvance(text);
    // Centres icon and text as one block: 28 + 80 in a button of 200 starts at 100 - 54 = 46.
    qreal x = r.center().x() - contentWidth / 2;
    if (busyWords) {
        // Four smaller than the icon and set in by 2, so it sits centred in the icon's place.
        const qreal spin = iconSize - 4;
        GlassSpinner::paintFrame(p, QRectF(x + 2, r.center().y() - spin / 2, spin, spin), 2, Qt::white, m_spinStep);
        x += iconPart;
    } else if (!m_params.icon.isNull()) {
        m_params.icon.paint(p, QRectF(x, r.center().y() - iconSize / 2, iconSize, iconSize), Qt::white, iconSize);
        x += iconPart;
    }
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QPointF(x, r.center().y() + (fm.ascent() - fm.descent()) / 2), text);
}

#include "moc_glass_button.cpp"

// ---- GlassSquareButton ----

GlassSquareButton::Look GlassSquareButton::onDark(int side)
{
    Look look;
    look.side = side;
    look.radius = side >= 48 ? 16 : 14;
    look.fill = QColor(255, 255, 255, 30);
    look.hoverFill = QColor(255, 255, 255, 56);
    look.rim = QColor(255, 255, 255, 64);
    look.ink = Qt::white;
    // With no shadow room the widget is exactly the square, with neither shadow nor lift.
    look.shadowRoom = 0;
    return look;
}

GlassSquareButton::GlassSquareButton(MaterialIcon icon, const Look &look, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_look(look)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // The shadow room is added on each side, as a widget cannot paint outside itself: a side of 44
    // with room 4 makes 52.
    setFixedSize(look.side + 2 * look.shadowRoom, look.side + 2 * look.shadowRoom);
    setIconSize(QSize(look.iconSize, look.iconSize));
}

QRectF GlassSquareButton::square() const
{
    const int room = m_look.shadowRoom;
    // Lifted a pixel over its shadow, set down while pressed.
    return QRectF(room, room - (room > 0 && !isDown() ? 1 : 0), m_look.side, m_look.side);
}

void GlassSquareButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF sq = square();
    const qreal r = m_look.radius;
    // Up to three faint layers, each a pixel larger than the last and set 2 lower than the square.
    // They overlap, so the shadow is darkest close to it.
    for (int i = 1; i <= qMin(3, m_look.shadowRoom); ++i) {
        QPainterPath shadow;
        shadow.addRoundedRect(sq.adjusted(-i, -i + 2, i, i + 2), r + i, r + i);
        p.fillPath(shadow, QColor(0, 0, 0, 6));
    }
    QPainterPath shape;
    // Half a pixel inwards, so the one-pixel rim falls on whole pixels and is not cut at the edge.
    shape.addRoundedRect(sq.adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    // Keyboard focus gets the hover fill too, as no separate focus ring is drawn.
    p.fillPath(shape, underMouse() || hasFocus() ? m_look.hoverFill : m_look.fill);
    p.setPen(QPen(m_look.rim, 1));
    p.drawPath(shape);
    m_icon.paint(p, sq, m_look.ink, m_look.iconSize);
}

/*
 * Paints a focusable pill button with an icon, a label unless it is compact, and an optional dot
 * on its corner. The setters and input handlers change flags and request a repaint, and paintEvent
 * derives the whole look from those flags. sizeHint and paintEvent use matching offsets, so the
 * two have to change together. A left click or a key press ends in clicked().
 */
#include "offer_button.h"
#include "ui/tokens.h"

#include "ui/glass/glass_style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr MaterialIcon kTag{0xe54e}; // local offer
constexpr int kPillHeight = 32;
constexpr int kDot = 11;
const QColor &kDotColor = Tokens::Glass::error;
} // namespace

OfferButton::OfferButton(const QColor &primary, QWidget *parent)
    : QWidget(parent)
    , m_primary(primary)
{
    setObjectName(QStringLiteral("offerButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("Special offers"));
    setAccessibleName(QStringLiteral("Special offers"));
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void OfferButton::setHasOffers(bool has)
{
    if (has == m_dot)
        return;
    m_dot = has;
    update();
}

void OfferButton::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    // The size policy is fixed, so the width follows sizeHint(); without this call the layout
    // would keep the old one.
    updateGeometry();
    update();
}

QSize OfferButton::sizeHint() const
{
    // Room above and to the right for the dot that reaches beyond the pill.
    const int label = m_compact ? 0 : QFontMetrics(Glass::font(13, QFont::Bold)).horizontalAdvance(QStringLiteral("Offer")) + 6;
    // A label 35 wide adds 35 + 6, giving 87 by 36; the compact pill is 46 by 36. The last 4 in
    // each direction is the dot's room.
    return {12 + 18 + label + 12 + 4, kPillHeight + 4};
}

void OfferButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves that room free above and to the right; the half pixels put the 1 pixel outline on
    // whole pixels.
    const QRectF pill(0.5, 3.5, width() - 4.5, kPillHeight);
    // A press outranks hover, so the fill is darkest while the button is held.
    QColor fill = Glass::withAlpha(m_primary, m_down ? 0.18 : m_hover ? 0.13 : 0.09);
    p.setPen(QPen(Glass::withAlpha(m_primary, 0.22), 1));
    p.setBrush(fill);
    p.drawRoundedRect(pill, kPillHeight / 2.0, kPillHeight / 2.0);
    if (hasFocus()) {
        p.setPen(QPen(Glass::withAlpha(m_primary, 0.6), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(pill.adjusted(-0.5, -0.5, 0.5, 0.5), kPillHeight / 2.0, kPillHeight / 2.0);
    }
    kTag.paint(p, QRectF(pill.left() + 10, pill.center().y() - 9, 18, 18), m_primary, 18);
    if (!m_compact) {
        p.setPen(m_primary);
        p.setFont(Glass::font(13, QFont::Bold));
        p.drawText(QRectF(pill.left() + 32, pill.top(), pill.width() - 36, pill.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Offer"));
    }
    if (m_dot) {
        const QRectF dot(width() - kDot - 0.5, 0.5, kDot, kDot);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(kDotColor);
        p.drawEllipse(dot);
    }
}

void OfferButton::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_down = true;
        update();
    }
}

void OfferButton::mouseReleaseEvent(QMouseEvent *e)
{
    const bool wasDown = m_down;
    m_down = false;
    update();
    // Releasing outside the button cancels the click.
    if (wasDown && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

void OfferButton::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        emit clicked();
    else
        QWidget::keyPressEvent(e);
}

void OfferButton::enterEvent(QEnterEvent *)
{
    m_hover = true;
    update();
}

void OfferButton::leaveEvent(QEvent *)
{
    m_hover = false;
    update();
}

#include "moc_offer_button.cpp"

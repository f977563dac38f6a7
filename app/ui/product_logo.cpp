#include "product_logo.h"

#include "theme.h"
#include "tokens.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QWindow>

namespace {
constexpr int kShadow = 16;
}

ProductLogo::ProductLogo(int ringDiameter, int logoDiameter, QWidget *parent)
    : QWidget(parent)
    , m_ring(ringDiameter)
    , m_logo(logoDiameter)
{
    setFixedSize(sizeHint());
}

QSize ProductLogo::sizeHint() const { return {m_ring + 2 * kShadow, m_ring + 2 * kShadow}; }

void ProductLogo::setGround(const QColor &ground)
{
    m_ground = ground;
    m_picture = QPixmap();
    update();
}

void ProductLogo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // On screen, or into a picture of the page (the program renders its
    // first frame so before it shows the window).
    const QWindow *handle = window()->windowHandle();
    const bool onScreen = handle && handle->isExposed();
    const qreal ratio = devicePixelRatioF();
    const bool fresh = !m_picture.isNull() && m_picture.deviceIndependentSize() == QSizeF(size())
        && m_picture.devicePixelRatio() == ratio && m_pictureFont == font().key();
    if (!m_ground.isValid() || (onScreen && !fresh)) {
        m_picture = QPixmap();
        paintLogo(p);
        return;
    }
    if (!fresh) {
        m_picture = QPixmap(size() * ratio);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(m_ground);
        QPainter into(&m_picture);
        paintLogo(into);
        m_pictureFont = font().key();
    }
    p.drawPixmap(0, 0, m_picture);
    // Copied to the screen, it has done its work: the logo is seldom painted
    // again (an exposure, a resize), and then drawn as it is.
    if (onScreen)
        m_picture = QPixmap();
}

void ProductLogo::paintLogo(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width() / 2.0, height() / 2.0 + 2);
    // Soft grey shadow under the white ring.
    QRadialGradient shadow(c, m_ring / 2.0 + kShadow);
    shadow.setColorAt(m_ring / (m_ring + 2.0 * kShadow), QColor(0, 0, 0, 40));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(c, m_ring / 2.0 + kShadow, m_ring / 2.0 + kShadow);
    paintMark(p, QPointF(width() / 2.0, height() / 2.0), m_ring, m_logo, font());
}

void ProductLogo::paintMark(QPainter &p, QPointF centre, qreal ringDiameter, qreal logoDiameter, const QFont &font)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, ringDiameter / 2.0, ringDiameter / 2.0);
    // The mark itself, cropped to a circle.
    QLinearGradient fill(centre - QPointF(logoDiameter / 2.0, logoDiameter / 2.0), centre + QPointF(logoDiameter / 2.0, logoDiameter / 2.0));
    fill.setColorAt(0, Theme::primary);
    fill.setColorAt(1, Theme::primaryDark);
    p.setBrush(fill);
    p.drawEllipse(centre, logoDiameter / 2.0, logoDiameter / 2.0);
    QFont f = font;
    f.setPixelSize(qMax(1, int(logoDiameter / 2)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(centre.x() - logoDiameter / 2.0, centre.y() - logoDiameter / 2.0, logoDiameter, logoDiameter), Qt::AlignCenter, QStringLiteral("T"));
    p.restore();
}

#include "moc_product_logo.cpp"

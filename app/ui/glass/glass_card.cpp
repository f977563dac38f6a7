#include "glass_card.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

GlassCard::GlassCard(const Params &params, QWidget *parent)
    : QWidget(parent)
    , m_params(params)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(params.padding);
    layout->setSpacing(0);
    setSizePolicy(params.fullWidth ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Preferred);
    setChild(params.child);
    Glass::watchShadow(this);
}

void GlassCard::setChild(QWidget *child)
{
    if (m_child == child && child)
        return;
    if (m_child) {
        layout()->removeWidget(m_child);
        m_child->deleteLater();
    }
    m_child = child;
    m_params.child = child;
    if (child)
        layout()->addWidget(child);
}

QList<QColor> GlassCard::effectiveColors() const
{
    if (m_params.colors.size() >= 2)
        return m_params.colors;
    if (m_params.colors.size() == 1)
        return {m_params.colors.first(), m_params.colors.first()};
    return {Glass::withAlpha(Qt::white, 0.80), Glass::withAlpha(Qt::white, 0.45)};
}

std::optional<Glass::Shadow> GlassCard::shadow() const
{
    return Glass::Shadow{Glass::withAlpha(Glass::ink, 0.08), QPointF(0, 10), 24, m_params.radius, false};
}

void GlassCard::paintEvent(QPaintEvent *)
{
    const qreal dpr = devicePixelRatioF();
    QWidget *surface = Glass::surfaceOf(this);
    auto *source = dynamic_cast<Glass::BackdropSource *>(surface);
    // Only a card lying on the page itself blurs it; a card on a card sees a
    // smooth white fill, which a blur would leave as it is.
    const bool blur = m_params.blur > 0 && source;
    const QPoint origin = surface ? mapTo(surface, QPoint(0, 0)) : QPoint();
    const QString key = QStringLiteral("%1x%2@%3,%4 v%5 d%6 b%7")
                            .arg(width())
                            .arg(height())
                            .arg(origin.x())
                            .arg(origin.y())
                            .arg(blur ? source->backdropVersion() : -1)
                            .arg(dpr)
                            .arg(blur);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_params.radius, m_params.radius);
    if (key != m_baseKey) {
        m_base = QPixmap((QSizeF(size()) * dpr).toSize());
        m_base.setDevicePixelRatio(dpr);
        m_base.fill(Qt::transparent);
        QPainter p(&m_base);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(shape);
        if (blur)
            Glass::paintBackdrop(p, this, surface, *source, m_params.blur);
        const QList<QColor> colors = effectiveColors();
        QLinearGradient fill(QPointF(0, 0), QPointF(width(), height()));
        for (int i = 0; i < colors.size(); ++i)
            fill.setColorAt(colors.size() == 1 ? 0 : qreal(i) / (colors.size() - 1), colors[i]);
        p.fillRect(rect(), fill);
        m_baseKey = key;
    }
    m_paintedBlur = blur;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(0, 0, m_base);
    p.save();
    p.setClipPath(shape);
    Glass::paintShadowsOn(this, p);
    p.restore();
    p.setPen(QPen(Glass::withAlpha(Qt::white, 0.90), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), m_params.radius, m_params.radius);
}

void GlassCard::hideEvent(QHideEvent *)
{
    // A hidden card keeps no picture: it is made again when next shown.
    m_base = QPixmap();
    m_baseKey.clear();
}

#include "moc_glass_card.cpp"

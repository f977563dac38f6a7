#include "glass_card.h"

#include <QLinearGradient>
#include <QPaintEvent>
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

void GlassCard::paintEvent(QPaintEvent *event)
{
    QWidget *surface = Glass::surfaceOf(this);
    auto *source = dynamic_cast<Glass::BackdropSource *>(surface);
    // Only a card lying on the page itself blurs it; a card on a card sees a
    // smooth white fill, which a blur would leave as it is.
    const bool blur = m_params.blur > 0 && source;
    m_paintedBlur = blur;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_params.radius, m_params.radius);

    // Painted each time, within what needs painting: the blur is a small
    // picture scaled up, the fill a gradient. A picture of the whole card
    // would cost its size in memory for little time saved.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    p.setClipPath(shape);
    if (blur)
        Glass::paintBackdrop(p, this, surface, *source, m_params.blur);
    const QList<QColor> colors = effectiveColors();
    QLinearGradient fill(QPointF(0, 0), QPointF(width(), height()));
    for (int i = 0; i < colors.size(); ++i)
        fill.setColorAt(colors.size() == 1 ? 0 : qreal(i) / (colors.size() - 1), colors[i]);
    p.fillRect(rect(), fill);
    Glass::paintShadowsOn(this, p, event->region());
    p.restore();
    p.setPen(QPen(Glass::withAlpha(Qt::white, 0.90), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), m_params.radius, m_params.radius);
}

#include "moc_glass_card.cpp"

#include "glass_card.h"

#include "core/clock.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace {
// How long a still card keeps the picture of its look.
constexpr qint64 kLookKeptMs = 400;
} // namespace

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

QRegion GlassCard::opaqueCover() const
{
    // The backdrop is the surface's opaque picture, drawn over the whole shape.
    const bool ground = m_params.ground.isValid() && m_params.ground.alpha() == 255;
    if (!ground && (m_params.blur <= 0 || !dynamic_cast<Glass::BackdropSource *>(Glass::surfaceOf(this))))
        return {};
    const int r = int(std::ceil(m_params.radius));
    if (width() <= 2 * r || height() <= 2 * r)
        return {};
    return QRegion(rect().adjusted(r, 0, -r, 0)) + QRegion(rect().adjusted(0, r, 0, -r));
}

void GlassCard::paintEvent(QPaintEvent *event)
{
    QWidget *surface = Glass::surfaceOf(this);
    auto *source = dynamic_cast<Glass::BackdropSource *>(surface);
    // Only a card lying on the page itself blurs it; a card on a card sees a
    // smooth white fill, which a blur would leave as it is.
    const bool blur = m_params.blur > 0 && source;
    m_paintedBlur = blur;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A card whose look stays while it is painted again and again (what lies
    // on it moving) copies the picture of its look, made at the first of
    // those paints and let go a moment after the last. A card with shadows
    // of its own casters on it paints as it always does.
    if (blur && !Glass::castsShadowsOn(this)) {
        const qreal dpr = devicePixelRatioF();
        const QPoint at = mapTo(surface, QPoint(0, 0));
        const QSize pixels = (QSizeF(size()) * dpr).toSize();
        if (m_look.size() != pixels || m_look.devicePixelRatio() != dpr || m_lookAt != at
            || m_lookVersion != source->backdropVersion()) {
            // Made again in the same memory where the size is the same.
            if (m_look.size() != pixels)
                m_look = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            m_look.setDevicePixelRatio(dpr);
            m_look.fill(Qt::transparent);
            QPainter f(&m_look);
            f.setRenderHint(QPainter::Antialiasing);
            paintLook(f, surface, source, QRegion());
            m_lookAt = at;
            m_lookVersion = source->backdropVersion();
            ++m_lookStamp;
        }
        if (!m_lookTimer) {
            m_lookTimer = new Timing::Timer(this);
            m_lookTimer->setSingleShot(true);
            m_lookTimer->setInterval(kLookKeptMs);
            connect(m_lookTimer, &Timing::Timer::timeout, this, [this] { m_look = QImage(); });
        }
        m_lookTimer->start();
        for (const QRect &r : event->region())
            p.drawImage(r.topLeft(), m_look, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr).toRect());
        return;
    }
    m_look = QImage();
    paintLook(p, surface, blur ? source : nullptr, event->region());
}

void GlassCard::paintBare(QPainter &p) const
{
    QWidget *surface = Glass::surfaceOf(const_cast<GlassCard *>(this));
    auto *source = dynamic_cast<Glass::BackdropSource *>(surface);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Without the shadows of what lies on it: that is hidden.
    const_cast<GlassCard *>(this)->paintLook(p, surface, m_params.blur > 0 ? source : nullptr, QRegion(), false);
    p.restore();
}

void GlassCard::paintLook(QPainter &p, QWidget *surface, Glass::BackdropSource *source, const QRegion &region, bool shadows)
{
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_params.radius, m_params.radius);
    // Painted within what needs painting: the blur is a small picture scaled
    // up, the fill a gradient.
    p.save();
    p.setClipPath(shape);
    if (m_params.ground.isValid())
        p.fillPath(shape, m_params.ground);
    if (source)
        Glass::paintBackdrop(p, this, surface, *source, m_params.blur);
    const QList<QColor> colors = effectiveColors();
    QLinearGradient fill(QPointF(0, 0), QPointF(width(), height()));
    for (int i = 0; i < colors.size(); ++i)
        fill.setColorAt(colors.size() == 1 ? 0 : qreal(i) / (colors.size() - 1), colors[i]);
    p.fillRect(rect(), fill);
    if (shadows)
        Glass::paintShadowsOn(this, p, region);
    p.restore();
    const qreal w = m_params.borderWidth;
    p.setPen(QPen(m_params.border.isValid() ? m_params.border : Glass::withAlpha(Qt::white, 0.90), w));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2), m_params.radius, m_params.radius);
}

GlassCard *GlassCard::holding(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w && !w->isWindow(); w = w->parentWidget())
        if (auto *card = qobject_cast<GlassCard *>(w))
            return card;
    return nullptr;
}

QImage GlassCard::lookUnder(const QRect &area) const
{
    if (m_look.isNull() || !(QRegion(area) - opaqueCover()).isEmpty())
        return {};
    const qreal dpr = m_look.devicePixelRatio();
    const QRect pixels = QRectF(QPointF(area.topLeft()) * dpr, QSizeF(area.size()) * dpr).toRect();
    if (!m_look.rect().contains(pixels))
        return {};
    // Beyond its surface's picture (a card taller than the page's view) the
    // look is the translucent fill alone. Looked at in place, a row at a time
    // (the bits of its pixels together), before anything is copied.
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(m_look.constScanLine(y)) + pixels.left();
        QRgb all = 0xffffffffu;
        for (int x = 0, n = pixels.width(); x < n; ++x)
            all &= line[x];
        if (qAlpha(all) != 255)
            return {};
    }
    QImage part = m_look.copy(pixels);
    part.setDevicePixelRatio(dpr);
    return part;
}

void GlassCard::hideEvent(QHideEvent *)
{
    // A hidden card keeps no picture.
    m_look = QImage();
}

#include "moc_glass_card.cpp"

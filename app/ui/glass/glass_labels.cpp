/*
 * Draws a tinted capsule and a gradient badge by hand, and builds a statistic tile from that badge
 * and two text labels that shrink to fit. The pill measures and paints from the same padding, icon
 * and gap sizes, so sizeFor and paintEvent must change together. The badge paints its own face but
 * only describes its shadow; the Glass surface above it does the painting, since a shadow falls
 * outside the badge's rectangle.
 */
#include "glass_labels.h"
#include "ui/tokens.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

// ---- GlassPill ----

GlassPill::GlassPill(const Params &params, QWidget *parent)
    : QWidget(parent)
    , m_params(params)
{
    // Fixed both ways, so layouts give the pill its sizeHint and the text neither stretches nor
    // clips.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void GlassPill::setParams(const Params &params)
{
    m_params = params;
    // The hint depends on label, icon and font size, so the layout must ask again before the
    // repaint can fit.
    updateGeometry();
    update();
}

QSize GlassPill::sizeHint() const
{
    return sizeFor(m_params);
}

QSize GlassPill::sizeFor(const Params &params)
{
    const QFontMetricsF fm(Glass::font(params.fontSize, QFont::Bold, 0.4));
    const qreal iconSize = params.fontSize + 3;
    // Without an icon its gap goes too. At font size 12.5 the icon is 15.5, so the text starts at
    // 12 + 15.5 + 5 = 32.5.
    const qreal iconPart = params.icon.isNull() ? 0 : iconSize + 5;
    const qreal w = 12 + iconPart + fm.horizontalAdvance(params.label) + 12;
    const qreal h = 5 + qMax(iconSize, fm.height()) + 5;
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

void GlassPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height gives round ends; the cap of 30 counts only above 60 pixels.
    const qreal radius = qMin<qreal>(30, r.height() / 2);
    p.setPen(QPen(Glass::withAlpha(m_params.color, 0.35), 1));
    p.setBrush(Glass::withAlpha(m_params.color, 0.14));
    p.drawRoundedRect(r, radius, radius);

    const QFont f = Glass::font(m_params.fontSize, QFont::Bold, 0.4);
    const QFontMetricsF fm(f);
    const qreal iconSize = m_params.fontSize + 3;
    qreal x = 12;
    if (!m_params.icon.isNull()) {
        m_params.icon.paint(p, QRectF(x, height() / 2.0 - iconSize / 2, iconSize, iconSize), m_params.color, iconSize);
        x += iconSize + 5;
    }
    p.setFont(f);
    p.setPen(m_params.color);
    // drawText takes a baseline. With ascent 12, descent 4 and height 26 it is 13 + 4 = 17, so the
    // text spans 5 to 21, centred.
    p.drawText(QPointF(x, height() / 2.0 + (fm.ascent() - fm.descent()) / 2), m_params.label);
}

// ---- GlassIconBadge ----

GlassIconBadge::GlassIconBadge(const Params &params, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Glass::watchShadow(this);
    setParams(params);
}

void GlassIconBadge::setParams(const Params &params)
{
    m_params = params;
    // The gradient divides by the count less one and shadow() reads the first colour, so shorter
    // lists are replaced here.
    if (m_params.colors.size() < 2)
        m_params.colors = {Glass::accent, Tokens::Dashboard::mint};
    const int side = int(std::ceil(m_params.size));
    setFixedSize(side, side);
    // The shadow watcher sees moves and resizes but not a new colour, so the surface is told
    // directly.
    if (auto *surface = Glass::surfaceOf(this))
        surface->update();
    update();
}

std::optional<Glass::Shadow> GlassIconBadge::shadow() const
{
    // The corner factor 0.32 must match paintEvent, or the shadow's corners part from the badge's.
    return Glass::Shadow{Glass::withAlpha(m_params.colors.first(), 0.35), QPointF(0, 6), 14, 0.32 * m_params.size,
                         m_params.circle};
}

void GlassIconBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    // Spreads the stops evenly: three colours land at 0, 0.5 and 1.
    for (int i = 0; i < m_params.colors.size(); ++i)
        fill.setColorAt(qreal(i) / (m_params.colors.size() - 1), m_params.colors[i]);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    if (m_params.circle)
        p.drawEllipse(r);
    else
        p.drawRoundedRect(r, 0.32 * m_params.size, 0.32 * m_params.size);
    m_params.icon.paint(p, r, Qt::white, m_params.iconSize);
}

// ---- GlassStatTile ----

GlassStatTile::GlassStatTile(const Params &params, QWidget *parent)
    : GlassCard({.child = nullptr, .padding = QMargins(8, 14, 8, 14), .radius = 20, .blur = 12, .fullWidth = true}, parent)
{
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *badge = new GlassIconBadge({.icon = params.icon, .colors = params.colors, .size = 34, .iconSize = 18, .circle = false});
    column->addWidget(badge, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    m_value = new GlassFitLabel(params.value, Glass::font(22, QFont::ExtraBold), Glass::ink);
    m_value->setObjectName(QStringLiteral("statValue"));
    column->addWidget(m_value);
    column->addSpacing(2);
    m_label = new GlassFitLabel(params.label, Glass::font(11.5), Glass::withAlpha(Glass::slate, 0.65));
    m_label->setObjectName(QStringLiteral("statLabel"));
    column->addWidget(m_label);
    setChild(content);
}

QString GlassStatTile::value() const { return m_value->text(); }
QString GlassStatTile::label() const { return m_label->text(); }
void GlassStatTile::setValue(const QString &value) { m_value->setText(value); }

#include "moc_glass_labels.cpp"

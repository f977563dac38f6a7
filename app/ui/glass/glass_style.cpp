#include "glass_style.h"
#include "ui/theme.h"

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QCache>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <cmath>

namespace Glass {

QColor withAlpha(QColor color, qreal opacity)
{
    color.setAlphaF(qBound(0.0, color.alphaF() * opacity, 1.0));
    return color;
}

QFont font(qreal pixelSize, int weight, qreal letterSpacing)
{
    QFont f = QGuiApplication::font();
    // Point sizes keep fractions (12.5, 16.5) that pixel sizes would round away.
    f.setPointSizeF(pixelSize * 72.0 / 96.0);
    f.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

void styleLabel(QLabel *label, qreal pixelSize, int weight, const QColor &color)
{
    label->setFont(font(pixelSize, weight));
    // The colour is the caller's: the role's rule with it filled in.
    Theme::setStyleRole(label, QStringLiteral("glassText"));
    Theme::setRoleColors(label, {}, {}, {}, color);
}

QLabel *label(const QString &text, qreal pixelSize, int weight, const QColor &color, Qt::Alignment align, bool wrap,
              QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    styleLabel(l, pixelSize, weight, color);
    l->setAlignment(align);
    l->setWordWrap(wrap);
    l->setTextFormat(Qt::PlainText);
    return l;
}

void makeClear(QScrollArea *area)
{
    area->setFrameShape(QFrame::NoFrame);
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    if (area->widget())
        area->widget()->setAutoFillBackground(false);
    Theme::setStyleRole(area->verticalScrollBar(), QStringLiteral("glassBar"));
}

namespace {

// Box widths of n passes whose sum approximates a Gaussian of sigma.
QList<int> boxesFor(qreal sigma, int n)
{
    const qreal ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const qreal mIdeal = (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4);
    const int m = int(std::round(mIdeal));
    QList<int> out;
    for (int i = 0; i < n; ++i)
        out << (i < m ? lower : upper);
    return out;
}

// One pass of a box blur along rows (or columns), edges clamped.
void boxPass(QImage &img, int radius, bool horizontal)
{
    if (radius < 1)
        return;
    const int w = img.width(), h = img.height();
    const int lines = horizontal ? h : w;
    const int len = horizontal ? w : h;
    QList<quint32> line(len);
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> quint32 & {
            return horizontal ? reinterpret_cast<quint32 *>(img.scanLine(l))[i]
                              : reinterpret_cast<quint32 *>(img.scanLine(i))[l];
        };
        for (int i = 0; i < len; ++i)
            line[i] = at(i);
        quint32 sum[4] = {0, 0, 0, 0};
        auto add = [&](quint32 px, int sign) {
            for (int c = 0; c < 4; ++c)
                sum[c] += quint32(sign * int((px >> (8 * c)) & 0xff));
        };
        for (int i = -radius; i <= radius; ++i)
            add(line[qBound(0, i, len - 1)], 1);
        for (int i = 0; i < len; ++i) {
            quint32 px = 0;
            for (int c = 0; c < 4; ++c)
                px |= ((sum[c] + window / 2) / window) << (8 * c);
            at(i) = px;
            add(line[qBound(0, i + radius + 1, len - 1)], 1);
            add(line[qBound(0, i - radius, len - 1)], -1);
        }
    }
}

} // namespace

QImage blurred(const QImage &source, qreal sigma)
{
    if (sigma <= 0 || source.isNull())
        return source;
    const qreal dpr = source.devicePixelRatio();
    const QSize full = source.size();
    qreal s = sigma * dpr;
    // Large blurs are computed on a smaller copy: the result is smooth anyway.
    const int factor = s > 6 ? qMin(8, int(s / 3)) : 1;
    QImage img = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (factor > 1) {
        img = img.scaled(qMax(1, full.width() / factor), qMax(1, full.height() / factor), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
        s /= factor;
    }
    for (int box : boxesFor(s, 3)) {
        boxPass(img, (box - 1) / 2, true);
        boxPass(img, (box - 1) / 2, false);
    }
    if (factor > 1)
        img = img.scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    img.setDevicePixelRatio(dpr);
    return img;
}

void paintShadow(QPainter &painter, const QRectF &shape, const Shadow &shadow)
{
    if (shadow.color.alpha() == 0 || shape.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const qreal sigma = shadow.blurRadius > 0 ? shadow.blurRadius * 0.57735 + 0.5 : 0;
    const int pad = int(std::ceil(3 * sigma));
    const QString key = QStringLiteral("%1x%2 r%3 s%4 c%5 %6 d%7")
                            .arg(shape.width())
                            .arg(shape.height())
                            .arg(shadow.cornerRadius)
                            .arg(sigma)
                            .arg(shadow.color.rgba(), 0, 16)
                            .arg(shadow.circle)
                            .arg(dpr);
    static QCache<QString, QImage> cache(64);
    QImage *image = cache.object(key);
    if (!image) {
        const QSizeF logical(shape.width() + 2 * pad, shape.height() + 2 * pad);
        QImage img((logical * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(shadow.color);
            const QRectF r(pad, pad, shape.width(), shape.height());
            if (shadow.circle)
                p.drawEllipse(r);
            else
                p.drawRoundedRect(r, shadow.cornerRadius, shadow.cornerRadius);
        }
        image = new QImage(blurred(img, sigma));
        cache.insert(key, image);
    }
    painter.drawImage(shape.topLeft() + shadow.offset - QPointF(pad, pad), *image);
}

QWidget *surfaceOf(const QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (dynamic_cast<Surface *>(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

namespace {

bool isScrollViewport(const QWidget *w)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
    return area && area->viewport() == w;
}

void paintShadowsBelow(QWidget *surface, QWidget *parent, QPainter &painter, const QRectF &clip)
{
    for (QObject *o : parent->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        if (auto *caster = dynamic_cast<ShadowCaster *>(child)) {
            if (const auto shadow = caster->shadow()) {
                const QPointF origin = child->mapTo(surface, QPoint(0, 0));
                painter.save();
                painter.setClipRect(clip, Qt::IntersectClip);
                paintShadow(painter, caster->shadowShape().translated(origin), *shadow);
                painter.restore();
            }
        }
        if (dynamic_cast<Surface *>(child))
            continue; // casters on a nested surface are painted by it
        QRectF inner = clip;
        if (isScrollViewport(child))
            inner &= QRectF(QRectF(child->mapTo(surface, QPoint(0, 0)), child->size()));
        if (!inner.isEmpty())
            paintShadowsBelow(surface, child, painter, inner);
    }
}

class ShadowWatcher : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            if (auto *surface = surfaceOf(static_cast<QWidget *>(watched)))
                surface->update();
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void paintShadowsOn(QWidget *surface, QPainter &painter)
{
    paintShadowsBelow(surface, surface, painter, QRectF(surface->rect()));
}

void watchShadow(QWidget *caster)
{
    static ShadowWatcher *watcher = new ShadowWatcher;
    caster->installEventFilter(watcher);
}

} // namespace Glass

// ---- GlassIconLabel ----

GlassIconLabel::GlassIconLabel(MaterialIcon icon, const QColor &color, qreal size, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_color(color)
    , m_size(size)
{
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlassIconLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    m_icon.paint(p, QRectF(rect()), m_color, m_size);
}

// ---- GlassSpinner ----

GlassSpinner::GlassSpinner(qreal diameter, qreal stroke, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_diameter(diameter)
    , m_stroke(stroke)
    , m_color(color)
{
    const int side = int(std::ceil(diameter));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize GlassSpinner::sizeHint() const
{
    const int side = int(std::ceil(m_diameter));
    return {side, side};
}

void GlassSpinner::paintFrame(QPainter &painter, const QRectF &rect, qreal stroke, const QColor &color, int step)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    // The arc turns and breathes, like the platform's indeterminate ring.
    const qreal start = -(step * 7.0);
    const qreal sweep = 60 + 200 * std::fabs(std::sin(step * 0.035 + 0.9));
    painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(r, int((start - step * 3.0) * 16), int(-sweep * 16));
    painter.restore();
}

void GlassSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintFrame(p, QRectF(rect()), m_stroke, m_color, m_step);
}

void GlassSpinner::showEvent(QShowEvent *)
{
    if (!m_timer)
        m_timer = startTimer(16);
}

void GlassSpinner::hideEvent(QHideEvent *)
{
    if (m_timer)
        killTimer(m_timer);
    m_timer = 0;
}

void GlassSpinner::timerEvent(QTimerEvent *)
{
    ++m_step;
    update();
}

// ---- GlassFitLabel ----

GlassFitLabel::GlassFitLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_font(font)
    , m_color(color)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GlassFitLabel::setText(const QString &text)
{
    m_text = text;
    updateGeometry();
    update();
}

QSize GlassFitLabel::sizeHint() const
{
    const QFontMetricsF fm(m_font);
    return QSize(int(std::ceil(fm.horizontalAdvance(m_text))) + 2, int(std::ceil(fm.height())));
}

QSize GlassFitLabel::minimumSizeHint() const { return {8, sizeHint().height()}; }

void GlassFitLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(m_font);
    p.setPen(m_color);
    const QFontMetricsF fm(m_font);
    const qreal textWidth = fm.horizontalAdvance(m_text);
    const qreal scale = textWidth > width() ? width() / textWidth : 1.0;
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(scale, scale);
    p.drawText(QPointF(-textWidth / 2, (fm.ascent() - fm.descent()) / 2), m_text);
}

#include "moc_glass_style.cpp"

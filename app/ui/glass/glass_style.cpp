#include "glass_style.h"
#include "ui/theme.h"

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <array>
#include <functional>
#include <cmath>
#include <vector>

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
    // The colour is the caller's, in the label's own palette: a sheet of the
    // label's own would be parsed for it and matched on every polish.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    Theme::setStyleRole(label, QStringLiteral("glassText"));
}

WrapLabel::WrapLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

int WrapLabel::heightForWidth(int width) const
{
    const std::array<int, 4> spacing{margin(), indent(), int(textFormat()), int(wordWrap())};
    if (m_text != text() || m_font != font() || m_margins != contentsMargins() || m_spacing != spacing) {
        m_text = text();
        m_font = font();
        m_margins = contentsMargins();
        m_spacing = spacing;
        m_kept.clear();
    }
    return m_kept.at(width, [this](int w) { return QLabel::heightForWidth(w); });
}

QLabel *label(const QString &text, qreal pixelSize, int weight, const QColor &color, Qt::Alignment align, bool wrap,
              QWidget *parent)
{
    auto *l = wrap ? new WrapLabel(text, parent) : new QLabel(text, parent);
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

// One pass of a box blur along rows (or columns), edges clamped. Works on
// the picture's bytes directly: asking the picture for a line per pixel cost
// most of a blur.
void boxPass(QImage &img, int radius, bool horizontal)
{
    if (radius < 1)
        return;
    const int w = img.width(), h = img.height();
    const int lines = horizontal ? h : w;
    const int len = horizontal ? w : h;
    uchar *bits = img.bits();
    const qsizetype bpl = img.bytesPerLine();
    const qsizetype along = horizontal ? 4 : bpl; // from one pixel of a line to the next
    const qsizetype across = horizontal ? bpl : 4; // from one line to the next
    const int window = 2 * radius + 1;
    // (sum + window / 2) / window for every sum a window can hold.
    std::vector<uchar> average(size_t(255 * window + window / 2 + 1));
    for (size_t sum = 0; sum < average.size(); ++sum)
        average[sum] = uchar(sum / window);
    std::vector<quint32> line(static_cast<size_t>(len));
    for (int l = 0; l < lines; ++l) {
        uchar *first = bits + l * across;
        for (int i = 0; i < len; ++i)
            line[size_t(i)] = *reinterpret_cast<const quint32 *>(first + i * along);
        quint32 sum[4] = {0, 0, 0, 0};
        const auto add = [&sum](quint32 px) {
            sum[0] += px & 0xff;
            sum[1] += (px >> 8) & 0xff;
            sum[2] += (px >> 16) & 0xff;
            sum[3] += px >> 24;
        };
        const auto take = [&sum](quint32 px) {
            sum[0] -= px & 0xff;
            sum[1] -= (px >> 8) & 0xff;
            sum[2] -= (px >> 16) & 0xff;
            sum[3] -= px >> 24;
        };
        for (int i = -radius; i <= radius; ++i)
            add(line[size_t(qBound(0, i, len - 1))]);
        const int half = window / 2;
        for (int i = 0; i < len; ++i) {
            *reinterpret_cast<quint32 *>(first + i * along) = quint32(average[sum[0] + half])
                                                             | quint32(average[sum[1] + half]) << 8
                                                             | quint32(average[sum[2] + half]) << 16
                                                             | quint32(average[sum[3] + half]) << 24;
            add(line[size_t(qBound(0, i + radius + 1, len - 1))]);
            take(line[size_t(qBound(0, i - radius, len - 1))]);
        }
    }
}

} // namespace

namespace {

// How many times smaller a blur of that strength (in device pixels) is computed.
int reductionFor(qreal deviceSigma)
{
    return deviceSigma > 6 ? qMin(8, int(deviceSigma / 3)) : 1;
}

// The blur at the size it is computed at, `factor` times smaller than the source.
QImage blurAtWork(const QImage &source, qreal sigma, int *factor)
{
    qreal s = sigma * source.devicePixelRatio();
    const int f = reductionFor(s);
    QImage img = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (f > 1) {
        // Rounded up: the small picture covers the whole source.
        img = img.scaled((source.width() + f - 1) / f, (source.height() + f - 1) / f, Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
        s /= f;
    }
    for (int box : boxesFor(s, 3)) {
        boxPass(img, (box - 1) / 2, true);
        boxPass(img, (box - 1) / 2, false);
    }
    *factor = f;
    return img;
}

} // namespace

QImage blurred(const QImage &source, qreal sigma)
{
    if (sigma <= 0 || source.isNull())
        return source;
    int factor = 1;
    QImage img = blurAtWork(source, sigma, &factor);
    if (factor > 1)
        img = img.scaled(source.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    img.setDevicePixelRatio(source.devicePixelRatio());
    return img;
}

QImage blurredCompact(const QImage &source, qreal sigma)
{
    if (sigma <= 0 || source.isNull())
        return source;
    int factor = 1;
    QImage img = blurAtWork(source, sigma, &factor);
    img.setDevicePixelRatio(source.devicePixelRatio() / factor);
    return img;
}

namespace {

// Pictures of shadows as they were blurred, bounded by their bytes. Small:
// a card's shadow is one picture of a few kilobytes whatever the card's size.
// Let go once none has been painted for a moment, as the glows and blurs
// are: a still page does not need them, and a loading placeholder's (large,
// round) ones would otherwise stay long after it went.
constexpr qsizetype kShadowCacheBytes = 1024 * 1024;
constexpr qint64 kShadowsKeptMs = 400;

KeptPictures<QString, QImage> &shadowCache()
{
    static KeptPictures<QString, QImage> cache(kShadowCacheBytes, kShadowsKeptMs);
    return cache;
}

// The shape filled with the shadow's colour, `pad` clear around it, blurred,
// compact; the picture is `pixels` large.
QImage shadowPicture(const QSize &pixels, qreal dpr, qreal pad, const Shadow &shadow, qreal sigma)
{
    QImage img(pixels, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(shadow.color);
        const QRectF r = QRectF(QPointF(0, 0), QSizeF(pixels) / dpr).adjusted(pad, pad, -pad, -pad);
        if (shadow.circle)
            p.drawEllipse(r);
        else
            p.drawRoundedRect(r, shadow.cornerRadius, shadow.cornerRadius);
    }
    return blurredCompact(img, sigma);
}

QString shadowKey(const Shadow &shadow, qreal sigma, qreal dpr)
{
    return QStringLiteral("r%1 s%2 c%3 %4 d%5")
        .arg(shadow.cornerRadius)
        .arg(sigma)
        .arg(shadow.color.rgba(), 0, 16)
        .arg(shadow.circle)
        .arg(dpr);
}

// The blur's sigma for a shadow, and how far beyond its shape it reaches.
qreal sigmaOf(const Shadow &shadow)
{
    return shadow.blurRadius > 0 ? shadow.blurRadius * 0.57735 + 0.5 : 0;
}

int padOf(qreal sigma)
{
    return int(std::ceil(3 * sigma));
}

// Where a shadow can paint (a pixel more for its placing on whole pixels).
QRectF shadowArea(const QRectF &shape, const Shadow &shadow)
{
    const qreal reach = padOf(sigmaOf(shadow)) + 1;
    return shape.translated(shadow.offset).adjusted(-reach, -reach, reach, reach);
}

} // namespace

void paintShadow(QPainter &painter, const QRectF &shape, const Shadow &shadow, ShadowFrame frame)
{
    if (shadow.color.alpha() == 0 || shape.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const qreal sigma = sigmaOf(shadow);
    const int pad = padOf(sigma);
    // The shadow's picture covers the shape and the pad around it, placed on
    // whole device pixels as an unscaled picture would be.
    const QPointF at = shape.topLeft() + shadow.offset - QPointF(pad, pad);
    const QPointF snapped(std::round(at.x() * dpr) / dpr, std::round(at.y() * dpr) / dpr);
    const QSize pixels = (QSizeF(shape.width() + 2 * pad, shape.height() + 2 * pad) * dpr).toSize();
    const QRectF area(snapped, QSizeF(pixels) / dpr);

    // A rounded rectangle varies only within its corners and along its edges:
    // beyond the radius and twice the pad from the border, every row (column)
    // is like the next. One small picture cut in nine serves every size.
    const int factor = reductionFor(sigma * dpr);
    const qreal unit = factor / dpr;                    // one pixel of the blurred picture
    // In those pixels, with one to spare for the blur's rounded box widths.
    const int margin = int(std::ceil((shadow.cornerRadius + 2 * pad) / unit - 1e-9)) + 1;
    const int middle = 2;
    const qreal m = margin * unit;
    const bool sliced = !shadow.circle && area.width() >= 2 * m && area.height() >= 2 * m;

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Too narrow to cut across but tall enough (a chart's bar): cut along its
    // height only, from one picture of its width, so a bar that grows draws
    // the same small picture every frame instead of blurring a new one.
    if (!sliced && !shadow.circle && area.height() >= 2 * m) {
        const int side = (2 * margin + middle) * factor;
        const QImage tile = cachedPicture(shadowCache(),
                                          QStringLiteral("column %1 ").arg(pixels.width()) + shadowKey(shadow, sigma, dpr),
                                          [&] { return shadowPicture(QSize(pixels.width(), side), dpr, pad, shadow, sigma); });
        const qreal top = snapped.y();
        const qreal bottom = top + shape.height() + 2 * pad;
        const qreal ys[4] = {top, top + m, bottom - m, bottom};
        const int from[4] = {0, margin, margin + middle, 2 * margin + middle};
        for (int row = 0; row < 3; ++row) {
            const QRectF target(QPointF(area.left(), ys[row]), QPointF(area.right(), ys[row + 1]));
            if (!target.isEmpty())
                painter.drawImage(target, tile, QRectF(QPointF(0, from[row]), QPointF(tile.width(), from[row + 1])));
        }
        painter.restore();
        return;
    }
    if (!sliced) {
        const QString key = QStringLiteral("%1x%2 ").arg(pixels.width()).arg(pixels.height()) + shadowKey(shadow, sigma, dpr);
        const QImage image = cachedPicture(shadowCache(), key, [&] { return shadowPicture(pixels, dpr, pad, shadow, sigma); },
                                           frame == ShadowFrame::Still);
        painter.drawImage(area, image, QRectF(image.rect()));
        painter.restore();
        return;
    }
    const int side = (2 * margin + middle) * factor; // device pixels of the tile
    const QImage tile = cachedPicture(shadowCache(), QStringLiteral("nine ") + shadowKey(shadow, sigma, dpr),
                                      [&] { return shadowPicture(QSize(side, side), dpr, pad, shadow, sigma); });
    // The far slices follow the shape's own (fractional) size.
    const QRectF exact(snapped, QSizeF(shape.width() + 2 * pad, shape.height() + 2 * pad));
    const qreal xs[4] = {exact.left(), exact.left() + m, exact.right() - m, exact.right()};
    const qreal ys[4] = {exact.top(), exact.top() + m, exact.bottom() - m, exact.bottom()};
    const int from[4] = {0, margin, margin + middle, 2 * margin + middle};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF target(QPointF(xs[col], ys[row]), QPointF(xs[col + 1], ys[row + 1]));
            if (target.isEmpty())
                continue;
            if (row == 1 && col == 1) {
                // The middle is one colour: filled, not stretched.
                const QRgb px = tile.pixel(margin + middle / 2, margin + middle / 2);
                painter.fillRect(target, QColor::fromRgba(qUnpremultiply(px)));
                continue;
            }
            const QRectF source(QPointF(from[col], from[row]), QPointF(from[col + 1], from[row + 1]));
            // An edge is the same line over and over: that line is scaled
            // once, to device pixels, and repeated, which is a copy where a
            // stretched picture would be worked out pixel by pixel. Only where
            // the line starts on a whole device pixel: a repeated picture
            // cannot be placed between pixels.
            const bool across = row != 1; // top and bottom edges repeat across
            const qreal start = (across ? target.top() : target.left()) * dpr;
            if ((row != 1 && col != 1) || std::abs(start - std::round(start)) > 1e-6) {
                painter.drawImage(target, tile, source);
                continue;
            }
            const QString edgeKey = QStringLiteral("edge %1%2 ").arg(row).arg(col) + shadowKey(shadow, sigma, dpr);
            const QImage edge = cachedPicture(shadowCache(), edgeKey, [&] {
                const int length = margin * factor;
                QImage line(across ? QSize(16, length) : QSize(length, 16), QImage::Format_ARGB32_Premultiplied);
                line.fill(Qt::transparent);
                {
                    QPainter l(&line);
                    l.setRenderHint(QPainter::SmoothPixmapTransform);
                    l.setCompositionMode(QPainter::CompositionMode_Source);
                    l.drawImage(QRectF(QPointF(0, 0), QSizeF(line.size())), tile, source);
                }
                return withoutPaintEngine(line);
            });
            QBrush brush(edge);
            brush.setTransform(QTransform::fromTranslate(target.left(), target.top()).scale(1 / dpr, 1 / dpr));
            painter.fillRect(target, brush);
        }
    }
    painter.restore();
}

qsizetype shadowCacheBytes()
{
    return shadowCache().bytes();
}

qsizetype shadowCacheLimit()
{
    return kShadowCacheBytes;
}

void WindowBackdrop::capture(QWidget *window, const QColor &veil)
{
    m_compact.clear();
    m_stretched.clear();
    ++m_version;
    if (!window) {
        m_picture = QImage();
        return;
    }
    m_size = window->size();
    m_picture = window->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&m_picture);
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(m_picture.size()) / m_picture.devicePixelRatio()), veil);
}

void WindowBackdrop::setSize(const QSize &size)
{
    if (size == m_size)
        return;
    m_size = size;
    m_stretched.clear();
    ++m_version;
}

QImage WindowBackdrop::blurred(qreal sigma)
{
    if (m_picture.isNull())
        return {};
    const int key = qRound(sigma * 10);
    auto it = m_compact.find(key);
    if (it == m_compact.end())
        it = m_compact.insert(key, blurredCompact(m_picture, sigma));
    const QSize pictured = (QSizeF(m_picture.size()) / m_picture.devicePixelRatio()).toSize();
    const qreal dpr = it->devicePixelRatio();
    const QSize want = (QSizeF(m_size) * dpr).toSize();
    if (pictured == m_size || want.isEmpty())
        return *it;
    auto stretched = m_stretched.find(key);
    if (stretched == m_stretched.end()) {
        QImage image = it->scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(dpr);
        stretched = m_stretched.insert(key, image);
    }
    return *stretched;
}

void paintBackdrop(QPainter &painter, const QWidget *widget, QWidget *surface, BackdropSource &source, qreal sigma)
{
    const QImage backdrop = source.blurredBackdrop(sigma);
    const qreal dpr = backdrop.devicePixelRatio();
    const QPointF origin = widget->mapTo(surface, QPoint(0, 0));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(widget->rect()), backdrop, QRectF(origin * dpr, QSizeF(widget->size()) * dpr));
    painter.restore();
}

QImage cachedPicture(KeptPictures<QString, QImage> &cache, const QString &key, const std::function<QImage()> &make, bool keep)
{
    if (const QImage *kept = cache.find(key))
        return *kept;
    const QImage made = make();
    if (keep)
        cache.keep(key, made);
    return made;
}

namespace {
KeptPictures<QString, QImage> &sharedBlurs()
{
    // A few window sizes' worth: about 150 KB each at sigma 18. The frosted
    // cards paint their looks from them and let those go once still for
    // 400 ms; a still page needs them no more than it needs the looks.
    static KeptPictures<QString, QImage> cache(1024 * 1024, 400);
    return cache;
}
} // namespace

qsizetype keptBlurBytes() { return sharedBlurs().bytes(); }

QImage sharedBlur(const QString &what, const QSize &size, qreal dpr, qreal sigma, const std::function<QImage()> &picture)
{
    KeptPictures<QString, QImage> &cache = sharedBlurs();
    const QString key = QStringLiteral("%1 %2x%3 d%4 s%5").arg(what).arg(size.width()).arg(size.height()).arg(dpr).arg(sigma);
    return cachedPicture(cache, key, [&] { return blurredCompact(picture(), sigma); });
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
        // A mark hidden whole under a floating part takes its shadow along.
        if (auto *caster = dynamic_cast<ShadowCaster *>(child); caster && !hiddenWhole(child)) {
            if (const auto shadow = caster->shadow()) {
                const QRectF shape = caster->shadowShape().translated(child->mapTo(surface, QPoint(0, 0)));
                // What lies outside the clip would not be painted anyway.
                if (clip.intersects(shadowArea(shape, *shadow))) {
                    painter.save();
                    painter.setClipRect(clip, Qt::IntersectClip);
                    paintShadow(painter, shape, *shadow);
                    painter.restore();
                }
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

// Follows casters and repaints what their shadows covered and cover when
// they move, resize, show or hide: where a shadow was and where it is now, in
// its surface. Elsewhere nothing changed, and repainting the whole surface
// would repaint everything on it too.
class ShadowWatcher : public QObject
{
public:
    void watch(QWidget *caster)
    {
        caster->installEventFilter(this);
        m_was.insert(caster, caster->geometry());
        connect(caster, &QObject::destroyed, this, [this](QObject *gone) { m_was.remove(gone); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *caster = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::DynamicPropertyChange: // hidden whole under a floating part, or not
            if (QWidget *surface = surfaceOf(caster))
                repaint(caster, surface);
            break;
        case QEvent::ParentChange:
            // A new surface, the old one not known: all of it.
            m_was.insert(caster, caster->geometry());
            if (QWidget *surface = surfaceOf(caster))
                surface->update();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void repaint(QWidget *caster, QWidget *surface)
    {
        const QRect now = caster->geometry();
        const QRect was = m_was.value(caster, now);
        m_was.insert(caster, now);
        auto *c = dynamic_cast<ShadowCaster *>(caster);
        const std::optional<Shadow> shadow = c ? c->shadow() : std::nullopt;
        QWidget *parent = caster->parentWidget();
        if (!shadow || !parent) {
            surface->update();
            return;
        }
        // The shape's insets from the caster's rectangle hold at any size.
        const QRectF own(caster->rect());
        const QRectF shape = c->shadowShape();
        const auto reach = [&](const QRect &geometry) {
            const QRectF at = QRectF(geometry).adjusted(shape.left() - own.left(), shape.top() - own.top(),
                                                        shape.right() - own.right(), shape.bottom() - own.bottom());
            return shadowArea(at, *shadow).toAlignedRect();
        };
        const QPoint offset = parent == surface ? QPoint() : parent->mapTo(surface, QPoint());
        surface->update(QRegion(reach(was).translated(offset)) + reach(now).translated(offset));
    }

    QHash<QObject *, QRect> m_was; // the geometry (in its parent) each shadow was painted for
};

} // namespace

namespace {

bool castsShadowsBelow(QWidget *parent)
{
    for (QObject *o : parent->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        if (auto *caster = dynamic_cast<ShadowCaster *>(child); caster && caster->shadow())
            return true;
        if (!dynamic_cast<Surface *>(child) && castsShadowsBelow(child))
            return true;
    }
    return false;
}

void coveredBelow(QWidget *surface, QWidget *parent, const QRect &clip, QRegion &out)
{
    for (QObject *o : parent->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        const QPoint at = child->mapTo(surface, QPoint(0, 0));
        const QRect shown = clip & QRect(at, child->size());
        if (shown.isEmpty())
            continue;
        if (auto *caster = dynamic_cast<ShadowCaster *>(child)) {
            const QRegion cover = caster->opaqueCover();
            if (!cover.isEmpty())
                out += cover.translated(at) & shown;
        }
        if (!dynamic_cast<Surface *>(child))
            coveredBelow(surface, child, shown, out);
    }
}

} // namespace

QRegion coveredOn(QWidget *surface)
{
    QRegion out;
    coveredBelow(surface, surface, surface->rect(), out);
    return out;
}

bool castsShadowsOn(QWidget *surface)
{
    return castsShadowsBelow(surface);
}

QMargins ShadowCaster::paintedBeyond() const
{
    const std::optional<Shadow> s = shadow();
    if (!s)
        return {};
    // About three of the blur's sigmas (0.577 r + 0.5) show.
    const int reach = int(std::ceil(1.75 * s->blurRadius + 2));
    const int dx = int(std::round(s->offset.x())), dy = int(std::round(s->offset.y()));
    return QMargins(qMax(0, reach - dx), qMax(0, reach - dy), qMax(0, reach + dx), qMax(0, reach + dy));
}

void paintShadowsOn(QWidget *surface, QPainter &painter, const QRegion &region)
{
    const QRectF all(surface->rect());
    paintShadowsBelow(surface, surface, painter, region.isEmpty() ? all : all & QRectF(region.boundingRect()));
}

void watchShadow(QWidget *caster)
{
    static ShadowWatcher *watcher = new ShadowWatcher;
    watcher->watch(caster);
}

} // namespace Glass

// ---- GlassIconLabel ----

GlassIconLabel::GlassIconLabel(MaterialIcon icon, const QColor &color, qreal size, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_color(color)
{
    setIconSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlassIconLabel::setIconSize(qreal size)
{
    m_size = size;
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
    update();
}

void GlassIconLabel::setDisc(const QColor &disc, qreal side, qreal radius)
{
    m_disc = disc;
    m_discRadius = radius;
    const int across = int(std::ceil(disc.isValid() ? qMax(side, m_size) : m_size));
    setFixedSize(across, across);
    update();
}

void GlassIconLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRectF box(rect());
    if (m_disc.isValid()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_disc);
        if (m_discRadius >= 0)
            p.drawRoundedRect(box, m_discRadius, m_discRadius);
        else
            p.drawEllipse(box);
        box = QRectF(box.center() - QPointF(m_size, m_size) / 2, QSizeF(m_size, m_size));
    }
    if (m_outline > 0)
        m_icon.paintOutline(p, box, m_color, m_size, m_outline);
    else
        m_icon.paint(p, box, m_color, m_size);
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

/*
 * Supplies the widgets, painters and timing helpers that pages are put together from: an animated
 * backdrop, buttons, logo tiles, gradient text, entrance effects and two ways of arranging
 * children. Costly drawing is kept in images and reused, and the shared paint cache compares just
 * the size in pixels, so a widget using it must invalidate it when its colours, text or icon
 * change. The backdrop fixes its animation values once per tick, and painting and the choice of
 * what to repaint both use those values. Entrance effects show a picture of the hidden child until
 * they end, then show the child itself. The animation helper feeds callbacks a value from 0 to 1,
 * which the easing functions can reshape.
 */
#include "site_kit.h"

#include "ui/tokens.h"
#include "ui/theme.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "ui/image_store.h"
#include "ui/product_logo.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QScrollArea>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStyle>
#include <QEvent>
#include <QTimerEvent>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <QtMath>
#include <cmath>

namespace SiteKit {

// Each limit belongs to the wider class: 1024 is Desktop, 1023 and 600 are Tablet, 599 is Mobile.
WidthClass widthClass(int width)
{
    if (width >= 1024)
        return WidthClass::Desktop;
    if (width >= 600)
        return WidthClass::Tablet;
    return WidthClass::Mobile;
}

namespace {
qreal fmod1(qreal a, qreal m)
{
    // std::fmod keeps the sign of its first argument, so a negative remainder is moved up by one
    // m: -0.25 with m = 1 gives 0.75.
    const qreal r = std::fmod(a, m);
    return r < 0 ? r + m : r;
}
} // namespace

// Both lists are built on the first call and live as long as the program, so the returned
// reference stays valid. Values follow from the index and not from chance, so each run has the
// same dots: i = 3 gives x 0.125, y0 0.199, radius 5.1, speed 0.75 and a normal opacity of 0.23.
const QList<Particle> &particles(bool soft)
{
    static const auto build = [](bool faint) {
        QList<Particle> out;
        for (int i = 0; i < 18; ++i) {
            Particle p;
            p.x = fmod1(137.5 * i, 100) / 100;
            p.y0 = fmod1(73.3 * i, 100) / 100;
            p.radius = 1.2 * (i % 5) + 1.5;
            p.speed = (i % 4) * 0.15 + 0.3;
            p.opacity = faint ? (i % 5) * 0.04 + 0.06 : (i % 5) * 0.05 + 0.08;
            out.append(p);
        }
        return out;
    };
    static const QList<Particle> normal = build(false);
    static const QList<Particle> faint = build(true);
    return soft ? faint : normal;
}

QPointF particleAt(const Particle &p, qreal progress)
{
    // The dot keeps its x and moves down, coming in again at the top: y0 0.9 with speed 0.6 at
    // progress 0.5 reaches 1.5 less 0.3, that is 1.2, and wraps to 0.2.
    return {p.x, fmod1(p.y0 + p.speed * progress, 1.0)};
}

int particleAlpha(const Particle &p) { return qRound(p.opacity * 255); }

QPointF backdropCentre(qreal v)
{
    // An ellipse in alignment units, where -1 and 1 are the area's edges and 0 its middle. At v =
    // 0 it gives (0, 0.4), which gradientCentre() turns into (400, 420) for an area of 800 by 600;
    // v = 1 comes back to the same point.
    const qreal a = 2 * M_PI * v;
    return {0.5 * std::sin(a), 0.4 * std::cos(a)};
}

// ---- BackdropPainter ----

namespace {
// `top` at opacity f over `under`, as one opaque colour.
QColor mixed(const QColor &top, const QColor &under, qreal f)
{
    // The alpha of `top` is not read: a caller with a translucent colour passes that alpha as f,
    // as shadedGrounds() does.
    return QColor::fromRgbF(top.redF() * f + under.redF() * (1 - f), top.greenF() * f + under.greenF() * (1 - f),
                            top.blueF() * f + under.blueF() * (1 - f));
}

QPointF gradientCentre(const QSize &size, qreal bgValue)
{
    const QPointF align = backdropCentre(bgValue);
    return {(align.x() + 1) / 2 * size.width(), (align.y() + 1) / 2 * size.height()};
}

QRect spriteRect(const Particle &p, const QSize &sprite, const QSize &area, qreal progress)
{
    // Used both for painting a dot and for the region to repaint, so the two agree.
    // toAlignedRect() rounds outwards, so a dot at a fractional position gets a rectangle that
    // covers it whole, possibly a pixel larger than the sprite.
    const QPointF at = particleAt(p, progress);
    return QRectF(at.x() * area.width() - sprite.width() / 2.0, at.y() * area.height() - sprite.height() / 2.0, sprite.width(),
                  sprite.height())
        .toAlignedRect();
}
} // namespace

bool BackdropPainter::gradientStale(const QSize &size, const BackdropStyle &style, qreal bgValue) const
{
    if (m_full.size() != size || m_primary != style.primary || m_secondary != style.secondary
        || m_primaryOpacity != style.primaryOpacity || m_secondaryOpacity != style.secondaryOpacity)
        return true;
    // The distance is measured from the centre last rendered, not from the previous frame, so
    // steps too small to count alone add up until the gradient is drawn again.
    const QPointF d = gradientCentre(size, bgValue) - m_centre;
    return std::hypot(d.x(), d.y()) >= kGradientStepPx;
}

void BackdropPainter::renderGradient(const QSize &size, const BackdropStyle &style, qreal bgValue)
{
    // Drawn at a quarter of the size and scaled up: the gradient is smooth.
    // Both images are kept, so a frame allocates nothing.
    const QSize small((size.width() + 3) / 4, (size.height() + 3) / 4);
    if (m_small.size() != small)
        m_small = QImage(small, QImage::Format_RGB32);
    {
        // This painter lives in its own block so that it has finished with the small image before
        // the next block draws that image into the full one.
        QPainter g(&m_small);
        const QPointF align = backdropCentre(bgValue);
        const QPointF centre((align.x() + 1) / 2 * small.width(), (align.y() + 1) / 2 * small.height());
        QRadialGradient rg(centre, 1.4 * qMin(small.width(), small.height()));
        // Opacity over the page colour, mixed here so the image stays opaque.
        const auto over = [](const QColor &c, qreal f) { return mixed(c, pageColor, f); };
        rg.setColorAt(0.0, over(style.primary, style.primaryOpacity));
        rg.setColorAt(0.5, over(style.secondary, style.secondaryOpacity));
        rg.setColorAt(1.0, pageColor);
        g.fillRect(m_small.rect(), rg);
    }
    if (m_full.size() != size)
        m_full = QImage(size, QImage::Format_RGB32); // opaque: drawn as a plain copy
    {
        QPainter f(&m_full);
        f.setRenderHint(QPainter::SmoothPixmapTransform, true);
        f.drawImage(QRect(QPoint(0, 0), size), m_small);
    }
    // Kept in full-size pixels, not those of the small image, because gradientStale() compares it
    // with a centre worked out for the full size. The style values stored here are the other half
    // of that comparison; a new field that alters the gradient belongs in both places.
    m_centre = gradientCentre(size, bgValue);
    m_primary = style.primary;
    m_secondary = style.secondary;
    m_primaryOpacity = style.primaryOpacity;
    m_secondaryOpacity = style.secondaryOpacity;
}

void BackdropPainter::makeSprites(const BackdropStyle &style)
{
    const QList<Particle> &dots = particles(style.softParticles);
    // Softness is the one part of the style the sprites depend on, so a change of colours keeps
    // them. On the first call the empty list differs in size, which gets them built.
    if (m_dots.size() == dots.size() && m_dotsSoft == style.softParticles)
        return;
    m_dots.clear();
    for (const Particle &p : dots) {
        // The diameter rounded up plus 2 leaves a clear edge for antialiasing: radius 5.1 gives 11
        // + 2 = 13. dotRects() repeats this sum without needing the sprites, so the two must
        // change together, or the repainted region no longer fits the dots.
        const int d = int(std::ceil(p.radius * 2)) + 2;
        QImage sprite(d, d, QImage::Format_ARGB32_Premultiplied);
        sprite.fill(Qt::transparent);
        QPainter s(&sprite);
        s.setRenderHint(QPainter::Antialiasing);
        s.setPen(Qt::NoPen);
        s.setBrush(QColor(255, 255, 255, particleAlpha(p)));
        s.drawEllipse(QPointF(d / 2.0, d / 2.0), p.radius, p.radius);
        s.end();
        m_dots.append(sprite);
    }
    m_dotsSoft = style.softParticles;
}

QList<QRect> BackdropPainter::dotRects(const QSize &size, const BackdropStyle &style, qreal particleProgress) const
{
    const QList<Particle> &dots = particles(style.softParticles);
    QList<QRect> rects;
    for (const Particle &p : dots) {
        const int d = int(std::ceil(p.radius * 2)) + 2;
        rects.append(spriteRect(p, QSize(d, d), size, particleProgress));
    }
    return rects;
}

QRegion BackdropPainter::dotsRegion(const QSize &size, const BackdropStyle &style, qreal particleProgress) const
{
    QRegion region;
    for (const QRect &r : dotRects(size, style, particleProgress))
        region += r.adjusted(-1, -1, 1, 1);
    return region;
}

void BackdropPainter::paint(QPainter &painter, const QSize &size, const BackdropStyle &style, qreal bgValue,
                            qreal particleProgress, const QPainterPath &keepOut, const QPainterPath &keepClear)
{
    if (size.isEmpty())
        return;
    // The gradient is rendered again just when it is stale; otherwise the kept image is copied.
    // The two paths limit the dots and not the gradient: `keepOut` clips dots at its outline, so
    // part of one may show, while `keepClear` leaves out a whole dot as soon as its rectangle
    // touches the path.
    if (gradientStale(size, style, bgValue))
        renderGradient(size, style, bgValue);
    // The painter's clip (the repainted part) limits the copy.
    painter.drawImage(QPoint(0, 0), m_full);
    makeSprites(style);
    const QList<Particle> &dots = particles(style.softParticles);
    if (!keepOut.isEmpty()) {
        QPainterPath open;
        open.addRect(QRectF(QPointF(0, 0), QSizeF(size)));
        painter.save();
        painter.setClipPath(open.subtracted(keepOut), Qt::IntersectClip);
    }
    // makeSprites() has just matched the sprites to this list, so one index serves both.
    for (int i = 0; i < dots.size(); ++i) {
        const QRect at = spriteRect(dots[i], m_dots[i].size(), size, particleProgress);
        if (keepClear.isEmpty() || !keepClear.intersects(QRectF(at)))
            painter.drawImage(at.topLeft(), m_dots[i]);
    }
    if (!keepOut.isEmpty())
        painter.restore();
}

// ---- AnimatedBackdrop ----

AnimatedBackdrop::AnimatedBackdrop(const BackdropStyle &style, QWidget *parent)
    : QWidget(parent)
    , m_style(style)
{
    // Qt does not clear the background of such a widget, so each paint has to cover the repainted
    // part itself; the opaque gradient image does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_clock.start();
}

void AnimatedBackdrop::setStyle(const BackdropStyle &style)
{
    m_style = style;
    update();
}

qreal AnimatedBackdrop::backgroundValue() const
{
    // Forth and back.
    const qint64 period = qMax(1, Timing::scaled(m_style.periodMs));
    // Time runs over two periods and the second half is mirrored. With a period of 8000 ms, 10000
    // ms elapsed gives t = 1.25 and so 0.75 on the way back.
    const qreal t = qreal(m_clock.elapsed() % (2 * period)) / period;
    return t <= 1 ? t : 2 - t;
}

qreal AnimatedBackdrop::particleProgress() const
{
    const qint64 period = qMax(1, Timing::scaled(m_style.particlePeriodMs));
    return qreal(m_clock.elapsed() % period) / period;
}

void AnimatedBackdrop::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Painted with the values of the last tick, not the clock's present ones: a repaint for
    // another reason then draws the same frame, and dots redrawn in one part still match those
    // left in another.
    m_painter.paint(p, size(), m_style, m_frameBg, m_frameDots, dotsKeepOut(), dotsKeepClear());
    // Remembered so the next tick can also repaint the places the dots leave; without it they
    // would leave trails.
    m_dotsShown = m_painter.dotsRegion(size(), m_style, m_frameDots);
}

void AnimatedBackdrop::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer)
        return;
    m_frameBg = backgroundValue();
    m_frameDots = particleProgress();
    // The whole area (and the page over it) only when the gradient moved
    // visibly; else just where the dots were and are.
    if (m_painter.gradientStale(size(), m_style, m_frameBg))
        update();
    else
        update(m_dotsShown + m_painter.dotsRegion(size(), m_style, m_frameDots));
}

void AnimatedBackdrop::showEvent(QShowEvent *)
{
    // Refreshed before the first paint after a show, since no tick has updated these values while
    // the widget was hidden. The timer is started just when none runs, because a second one would
    // overwrite the id needed to stop the first.
    m_frameBg = backgroundValue();
    m_frameDots = particleProgress();
    if (!m_timer)
        m_timer = startTimer(kFrameMs, Qt::PreciseTimer);
}

void AnimatedBackdrop::hideEvent(QHideEvent *)
{
    if (m_timer)
        killTimer(m_timer);
    m_timer = 0;
}

// ---- PaintCache ----

void PaintCache::paint(QWidget *widget, QPainter &painter, const std::function<void(QPainter &)> &draw)
{
    // The copy is made in device pixels so it stays sharp: a 60 by 60 widget at a ratio of 2 gets
    // a 120 by 120 pixmap. A move to a screen with another ratio changes that size and so renews
    // the copy.
    const qreal dpr = widget->devicePixelRatioF();
    const QSize px = widget->size() * dpr;
    // Beyond about a full window of pixels the copy would cost more memory
    // than the shapes cost time.
    if (qint64(px.width()) * px.height() > 1'500'000) {
        // Releases a copy left from a smaller size, which would otherwise take up memory unused.
        m_pixmap = QPixmap();
        draw(painter);
        return;
    }
    if (m_pixmap.isNull() || m_pixmap.size() != px) {
        m_pixmap = QPixmap(px);
        m_pixmap.setDevicePixelRatio(dpr);
        m_pixmap.fill(Qt::transparent);
        QPainter cache(&m_pixmap);
        draw(cache);
    }
    painter.drawPixmap(0, 0, m_pixmap);
}

// ---- GradientButton ----

GradientButton::GradientButton(const QString &label, MaterialIcon icon, QList<QColor> colors, bool compact, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_colors(std::move(colors))
    , m_compact(compact)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(compact ? 14 : 15);
    f.setWeight(QFont::Bold);
    setFont(f);
    m_anim = new QVariantAnimation(this);
    m_anim->setDuration(100);
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(1.0);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_press = v.toReal();
        update();
    });
    // One animation serves both directions. A release while the press is still running turns it
    // round at the value it has reached, so the button does not jump.
    connect(this, &QAbstractButton::pressed, this, [this] {
        m_anim->setDirection(QAbstractAnimation::Forward);
        m_anim->start();
    });
    connect(this, &QAbstractButton::released, this, [this] {
        m_anim->setDirection(QAbstractAnimation::Backward);
        m_anim->start();
    });
}

void GradientButton::setColors(const QList<QColor> &colors)
{
    m_colors = colors;
    update();
}

void GradientButton::setGlyph(MaterialIcon icon)
{
    m_icon = icon;
    update();
}

QSize GradientButton::sizeHint() const
{
    const QFontMetrics fm(font());
    const int icon = m_compact ? 16 : 18;
    const int w = (m_compact ? 40 : 48) + icon + 8 + fm.horizontalAdvance(text()) + 8;
    // The last 8 is the room paintEvent() leaves around its box, 1 above and 7 below for the
    // shadow. Compact, with a font height of 17, this gives 22 + 17 + 8 = 47 and a box 39 high.
    const int h = (m_compact ? 22 : 28) + qMax(icon, fm.height()) + 8;
    return {w, h};
}

void GradientButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal scale = 1 - 0.04 * m_press;
    // Moving the origin to the middle and back makes the button shrink around its centre, down to
    // 0.96 of its size when fully pressed.
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(scale, scale);
    p.translate(-width() / 2.0, -height() / 2.0);
    const QRectF box = QRectF(rect()).adjusted(2, 1, -2, -7);
    const qreal radius = m_compact ? 14 : 16;
    // Soft shadow: a few widening translucent outlines below the box.
    for (int i = 0; i < 4; ++i) {
        QColor s = m_colors.value(0);
        s.setAlphaF(0.10 - i * 0.02);
        p.setPen(Qt::NoPen);
        p.setBrush(s);
        p.drawRoundedRect(box.translated(0, 3 + i).adjusted(-i, 0, i, i), radius + i, radius + i);
    }
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, m_colors.value(0));
    // With a single colour the second falls back to the first and the fill is flat; with an empty
    // list value() returns an invalid colour instead of reading past the end.
    g.setColorAt(1, m_colors.value(1, m_colors.value(0)));
    p.setBrush(g);
    p.drawRoundedRect(box, radius, radius);

    const int icon = m_compact ? 16 : 18;
    const QFontMetrics fm(font());
    const int contentW = icon + 8 + fm.horizontalAdvance(text());
    const qreal x = box.center().x() - contentW / 2.0;
    m_icon.paint(p, QRectF(x, box.center().y() - icon / 2.0, icon, icon), Qt::white, icon);
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(QRectF(x + icon + 8, box.top(), fm.horizontalAdvance(text()) + 2, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
               text());
}

// ---- GlassLinkButton ----

GlassLinkButton::GlassLinkButton(const QString &label, MaterialIcon icon, bool filled, const QColor &accent, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_filled(filled)
    , m_accent(accent)
    , m_target(accent)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(13);
    f.setWeight(QFont::DemiBold);
    setFont(f);
}

void GlassLinkButton::setAccent(const QColor &accent)
{
    // Compared with the target and not with the colour now shown, so repeating a request halfway
    // through does not start the change again.
    if (accent == m_target)
        return;
    // The look changes over 200 ms, from wherever it is now.
    m_target = accent;
    const QColor from = m_accent;
    QPointer<GlassLinkButton> self(this);
    // An earlier change may still be running. Each animation carries the number it started with
    // and stops writing once a newer one exists; otherwise two of them would take turns setting
    // the colour.
    ++m_change;
    animate(this, 200, [self, from, accent, change = m_change](qreal t) {
        if (!self || change != self->m_change)
            return;
        const auto mix = [t](int a, int b) { return qRound(a + (b - a) * t); };
        self->m_accent = QColor(mix(from.red(), accent.red()), mix(from.green(), accent.green()), mix(from.blue(), accent.blue()),
                                mix(from.alpha(), accent.alpha()));
        self->update();
    });
}

QSize GlassLinkButton::wordedSize() const
{
    const QFontMetrics fm(font());
    // Matches paintEvent(), where the text starts at 14 + 14 + 6 = 34. The other 14 is the right
    // margin, and the 2 is slack.
    return {28 + 14 + 6 + fm.horizontalAdvance(text()) + 2, 14 + qMax(14, fm.height()) + 2};
}

QSize GlassLinkButton::sizeHint() const
{
    const QSize worded = wordedSize();
    // Without words it keeps the worded height, so switching between the forms changes the width
    // alone and does not shift the row it stands in vertically.
    return m_wordless ? QSize(worded.height() + 8, worded.height()) : worded;
}

void GlassLinkButton::setWordless(bool wordless)
{
    if (wordless == m_wordless)
        return;
    m_wordless = wordless;
    setToolTip(wordless ? text() : QString());
    updateGeometry();
    update();
}

void GlassLinkButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the one pixel outline on whole pixels, so it is neither blurred
    // nor cut at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(Glass::withAlpha(m_accent, underMouse() ? 1.0 : 0.85));
    } else {
        p.setPen(QPen(Glass::withAlpha(Qt::white, 0.25), 1));
        p.setBrush(Glass::withAlpha(Qt::white, underMouse() ? 0.16 : 0.10));
    }
    p.drawRoundedRect(box, 10, 10);
    if (m_wordless) {
        m_icon.paint(p, QRectF((width() - 16) / 2.0, (height() - 16) / 2.0, 16, 16), Qt::white, 16);
        return;
    }
    m_icon.paint(p, QRectF(14, (height() - 14) / 2.0, 14, 14), Qt::white, 14);
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(QRectF(14 + 14 + 6, 0, width() - 34, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// ---- IconRing ----

IconRing::IconRing(MaterialIcon icon, QList<QColor> colors, int diameter, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_colors(std::move(colors))
    , m_diameter(diameter)
{
    setFixedSize(sizeHint());
}

void IconRing::setIcon(MaterialIcon icon, QList<QColor> colors)
{
    m_icon = icon;
    m_colors = std::move(colors);
    m_cache.invalidate();
    update();
}

void IconRing::setScale(qreal scale)
{
    m_scale = scale;
    update();
}

void IconRing::setDiameter(int diameter)
{
    if (diameter == m_diameter)
        return;
    m_diameter = diameter;
    setFixedSize(sizeHint());
    m_cache.invalidate();
    update();
}

QSize IconRing::sizeHint() const { return {m_diameter + 40, m_diameter + 40}; }

void IconRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Just the unscaled ring is cached. During a scale animation each frame has another size, so a
    // copy would be made and thrown away every time; drawing directly avoids that.
    if (m_scale != 1.0) {
        m_cache.invalidate();
        paintRing(painter);
        return;
    }
    m_cache.paint(this, painter, [this](QPainter &p) { paintRing(p); });
}

void IconRing::paintRing(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(m_scale, m_scale);
    const qreal r = m_diameter / 2.0;
    p.setPen(Qt::NoPen);
    // Six faint circles overlap, with radii from r + 2 to r + 14.5. Near the ring all of them add
    // up and further out fewer do, which gives a shadow that fades outwards.
    for (int i = 0; i < 6; ++i) {
        p.setBrush(Glass::withAlpha(m_colors.value(0), 0.07));
        p.drawEllipse(QPointF(0, 8), r + 2 + i * 2.5, r + 2 + i * 2.5);
    }
    QLinearGradient g(QPointF(-r, -r), QPointF(r, r));
    g.setColorAt(0, m_colors.value(0));
    g.setColorAt(1, m_colors.value(1, m_colors.value(0)));
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), r, r);
    const qreal icon = 0.48 * m_diameter;
    m_icon.paint(p, QRectF(-icon / 2, -icon / 2, icon, icon), Qt::white, icon);
}

// ---- LogoTile ----

LogoTile::LogoTile(int size, QList<QColor> colors, MaterialIcon icon, qreal radius, QWidget *parent)
    : QWidget(parent)
    , m_colors(std::move(colors))
    , m_icon(icon)
    , m_radius(radius)
{
    setFixedSize(size, size);
}

void LogoTile::setColors(const QList<QColor> &colors)
{
    m_colors = colors;
    update();
}

void LogoTile::setShowsProductLogo(bool on)
{
    m_logo = on;
    m_logoUrl = on ? QUrl(AppServices::productLogoUrl()) : QUrl();
    if (!m_logoUrl.isEmpty()) {
        QPointer<LogoTile> self(this);
        // Connected before the request below, so a change reported during that request is not
        // missed. The signal carries the address of whichever picture changed, hence the
        // comparison.
        connect(&ImageStore::instance(), &ImageStore::changed, this, [self](const QUrl &url) {
            if (self && url == self->m_logoUrl)
                self->update();
        });
        ImageStore::instance().request({m_logoUrl, ImageStore::Access::Public, ImageStore::kListWidth});
    }
    update();
}

// The icon stands for a tile without a logo and also for a picture that failed. The drawn mark is
// used when there is no address to load from. While a picture is still on its way nothing is put
// on the coloured tile, so no icon flashes up before it.
LogoTile::Content LogoTile::content() const
{
    if (!m_logo)
        return Content::Icon;
    if (m_logoUrl.isEmpty())
        return Content::Logo;
    switch (ImageStore::instance().state(m_logoUrl)) {
    case ImageStore::State::Ready: return Content::Picture;
    case ImageStore::State::Failed: return Content::Icon;
    default: return Content::Nothing;
    }
}

void LogoTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, m_colors.value(0));
    g.setColorAt(1, m_colors.value(1, m_colors.value(0)));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(rect(), m_radius, m_radius);
    const QRectF inner = QRectF(rect()).adjusted(3, 3, -3, -3);
    switch (content()) {
    case Content::Icon:
        m_icon.paint(p, QRectF(rect()), Qt::white, width() * 0.56);
        break;
    case Content::Logo:
        ProductLogo::paintMark(p, inner.center(), inner.width(), inner.width() * 0.86, font());
        break;
    case Content::Picture: {
        const QImage image = ImageStore::instance().image(m_logoUrl);
        QSizeF size = image.size();
        // Fits the picture inside without distorting it: a 40 wide tile has 34 inside, so a 200 by
        // 100 picture becomes 34 by 17 and is then centred.
        size.scale(inner.size(), Qt::KeepAspectRatio);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(inner.center() - QPointF(size.width() / 2, size.height() / 2), size), image);
        break;
    }
    case Content::Nothing: break;
    }
}

namespace {
// A page's scroll area takes the room its page gives it. Qt's would ask its
// whole content for a size hint first, laying out every paragraph at an
// unconstrained width each time the page or a page under it is shown.
class PageScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override { return QAbstractScrollArea::sizeHint(); }
};
} // namespace

QScrollArea *clearScrollArea(QWidget *parent, int barWidth)
{
    auto *scroll = new PageScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setProperty("bar", barWidth);
    Theme::setStyleRole(scroll, QStringLiteral("siteScroll"));
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

void setLineHeight(QLabel *label, const QString &text, qreal factor)
{
    // Rich text spaces lines in proportion to the font's own line height.
    label->ensurePolished();
    const QFontMetricsF fm(label->font());
    // The factor counts in font pixel sizes, but the percentage counts in the font's line height,
    // so it is converted. A 16 pixel font with a line height of 20 and a factor of 1.5 needs 24
    // pixels, which is 120 percent. The label is polished first because a style sheet may still
    // change its font.
    const int percent = qRound(100 * factor * QFontInfo(label->font()).pixelSize() / qMax<qreal>(1, fm.height()));
    label->setTextFormat(Qt::RichText);
    // Rich text would take the mouse for links it never has; presses go on
    // to the page below (a swipe that starts on a paragraph).
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // Escaped before the line breaks are put in; the other way round the breaks would be escaped
    // too and show up as text.
    QString body = text.toHtmlEscaped();
    body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    label->setText(QStringLiteral("<div style=\"line-height:%1%;\">%2</div>").arg(percent).arg(body));
}

// ---- GradientLabel ----

GradientLabel::GradientLabel(const QString &text, QList<QColor> colors, int pixelSize, int weight, Qt::Alignment align,
                             QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_colors(std::move(colors))
    , m_size(pixelSize)
    , m_weight(weight)
    , m_align(align)
{
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // QWidget::hasHeightForWidth() reads this flag. Without it a layout would go by the size hint,
    // which is one line high, and wrapped text would be cut off.
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

QFont GradientLabel::textFont() const
{
    QFont f = font();
    f.setPixelSize(m_size);
    f.setWeight(QFont::Weight(m_weight));
    return f;
}

void GradientLabel::setText(const QString &text)
{
    m_text = text;
    m_cache.invalidate();
    updateGeometry();
    update();
}

void GradientLabel::setColors(const QList<QColor> &colors)
{
    m_colors = colors;
    m_cache.invalidate();
    update();
}

QList<QColor> backdropGrounds(const BackdropStyle &style, const QList<qreal> &whitePanels)
{
    QList<QColor> grounds;
    // The three grounds are the colours renderGradient() uses at its stops, so a change there
    // belongs here too. The panels are laid on one after another: two at 0.5 leave the ground a
    // weight of 0.25 under white.
    for (QColor ground : {pageColor, mixed(style.primary, pageColor, style.primaryOpacity),
                          mixed(style.secondary, pageColor, style.secondaryOpacity)}) {
        for (const qreal white : whitePanels)
            ground = mixed(Qt::white, ground, white);
        grounds.append(ground);
    }
    return grounds;
}

QList<QColor> shadedGrounds(const QColor &shade, const QList<QColor> &under)
{
    QList<QColor> grounds;
    for (const QColor &ground : under)
        grounds.append(mixed(shade, ground, shade.alphaF()));
    return grounds;
}

QList<QColor> nightGrounds(const QList<QColor> &tints)
{
    // The backdrop's night blue, with about a third of the tint over it.
    const QColor night(41, 56, 92);
    QList<QColor> grounds;
    // Moves each channel three tenths of the way to the tint: red goes from 41 to 101 for a tint
    // with red 241.
    for (const QColor &tint : tints)
        grounds.append(QColor::fromRgbF(night.redF() + (tint.redF() - night.redF()) * 0.3,
                                        night.greenF() + (tint.greenF() - night.greenF()) * 0.3,
                                        night.blueF() + (tint.blueF() - night.blueF()) * 0.3));
    return grounds;
}

void GradientLabel::setGrounds(const QList<QColor> &grounds)
{
    m_grounds = grounds;
    m_cache.invalidate();
    update();
}

QList<QColor> GradientLabel::shownColors() const
{
    QList<QColor> shown;
    // Worked out when asked for and not stored, so setColors() and setGrounds() may be called in
    // either order.
    for (const QColor &c : m_colors)
        shown.append(Tokens::readableOn(c, m_grounds));
    return shown;
}

void GradientLabel::setPixelSize(int size)
{
    m_size = size;
    m_cache.invalidate();
    updateGeometry();
    update();
}

int GradientLabel::heightForWidth(int w) const
{
    const QFontMetrics fm(textFont());
    // The height of 10000 is just a limit the text is not expected to reach, so the width alone
    // decides the wrapping. A width of 0 or less is treated as 1.
    return fm.boundingRect(QRect(0, 0, qMax(1, w), 10000), Qt::TextWordWrap | int(m_align), m_text).height() + 2;
}

QSize GradientLabel::sizeHint() const
{
    const QFontMetrics fm(textFont());
    return {fm.horizontalAdvance(m_text) + 4, fm.height() + 2};
}

QSize GradientLabel::minimumSizeHint() const
{
    const QFontMetrics fm(textFont());
    // Short text keeps its full width as the minimum; longer text may be narrowed to 160, where it
    // wraps and heightForWidth() supplies the height.
    return {qMin(160, fm.horizontalAdvance(m_text) + 4), fm.height() + 2};
}

void GradientLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_cache.paint(this, painter, [this](QPainter &p) { paintText(p); });
}

void GradientLabel::paintText(QPainter &p)
{
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(textFont());
    const QRect bounds = p.fontMetrics().boundingRect(rect(), Qt::TextWordWrap | int(m_align), m_text);
    // The gradient spans the text's bounds and not the widget's: a 120 wide word in a 400 wide
    // label still runs from the first colour to the last.
    QLinearGradient g(bounds.left(), 0, bounds.right(), 0);
    const QList<QColor> colors = shownColors();
    g.setColorAt(0, colors.value(0));
    g.setColorAt(1, colors.value(1, colors.value(0)));
    p.setPen(QPen(QBrush(g), 1));
    p.drawText(rect(), Qt::TextWordWrap | int(m_align), m_text);
}

// ---- Reveal ----

Reveal::Reveal(QWidget *child, qreal slideFraction, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_slideFraction(slideFraction)
{
    child->setParent(this);
    // The child is placed by hand and not by a layout, so its layout requests have to be noticed
    // here and passed on as a change of this widget's own geometry.
    child->installEventFilter(this);
    setSizePolicy(child->sizePolicy());
}

bool Reveal::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_child && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
        updateGeometry();
    return QWidget::eventFilter(watched, event);
}

void Reveal::resizeEvent(QResizeEvent *)
{
    // A picture taken at the old size would no longer fit, so it is dropped while the child is
    // hidden; the next setProgress() or paint takes a new one.
    m_child->setGeometry(rect());
    if (!m_child->isVisibleTo(this))
        m_snapshot = QPixmap();
}

void Reveal::setProgress(qreal opacity, qreal slide, qreal scale)
{
    m_opacity = qBound(0.0, opacity, 1.0);
    m_slide = qBound(0.0, slide, 2.0);
    m_scale = qBound(0.1, scale, 2.0);
    // The end is recognised by a slide and scale of exactly 1. A caller that finishes on 0.999
    // keeps showing the picture, and the child stays hidden and takes no input. A slide above 1 is
    // allowed up to 2, for curves that overshoot.
    if (opacity >= 1.0 && slide == 1.0 && scale == 1.0) {
        m_snapshot = QPixmap();
        m_child->setVisible(true);
        // A hidden child reports no size changes: ask again now.
        updateGeometry();
        update();
        return;
    }
    if (m_child->isVisibleTo(this))
        m_child->setVisible(false);
    // While its page is being switched in, the stack holds updates back
    // and a picture would hold nothing of the child: it is taken at the paint.
    if (m_snapshot.isNull() && width() > 0 && height() > 0 && m_opacity > 0 && updatesEnabled())
        takeSnapshot();
    update();
}

void Reveal::setLivePart(QWidget *part)
{
    m_live = part;
    // Hidden while the picture is taken, without giving up its place.
    QSizePolicy policy = part->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    part->setSizePolicy(policy);
    m_snapshot = QPixmap();
}

void Reveal::takeSnapshot()
{
    m_child->setGeometry(rect());
    // The live part is drawn fresh over the picture at each paint. If it were in the picture as
    // well, an old copy of it would show underneath. It is shown again below just when it was
    // hidden here.
    const bool hideLive = m_live && m_live->isVisibleTo(m_child);
    if (hideLive)
        m_live->setVisible(false);
    // What the child paints itself, on nothing: grab() would first fill the
    // picture with the window colour, an opaque pale box over the backdrop
    // that hides the white words while they enter.
    const qreal ratio = devicePixelRatioF();
    QPixmap shot(size() * ratio);
    shot.setDevicePixelRatio(ratio);
    shot.fill(Qt::transparent);
    m_child->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    m_snapshot = shot;
    if (hideLive)
        m_live->setVisible(true);
}

void Reveal::paintEvent(QPaintEvent *)
{
    // A visible child paints itself, and at opacity 0 there is nothing to draw.
    if (m_child->isVisibleTo(this) || m_opacity <= 0)
        return;
    if (m_snapshot.isNull() && width() > 0 && height() > 0)
        takeSnapshot();
    QPainter p(this);
    p.setOpacity(m_opacity);
    if (m_scale != 1.0) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(width() / 2.0, height() / 2.0);
        p.scale(m_scale, m_scale);
        p.translate(-width() / 2.0, -height() / 2.0);
    }
    const int basis = m_basis ? m_basis->height() : height();
    // A slide of 0 puts the picture lowest and 1 puts it in place. With a fraction of 0.1 and a
    // basis of 200, a slide of 0.25 draws it 15 pixels low, and 1.05 draws it 1 pixel too high.
    const QPointF at(0, (1 - m_slide) * m_slideFraction * basis);
    p.drawPixmap(at, m_snapshot);
    if (m_live && m_live->isVisibleTo(m_child))
        m_live->render(&p, (at + m_live->mapTo(m_child, QPoint(0, 0))).toPoint(), QRegion(), QWidget::DrawChildren);
}

// ---- CellGrid ----

CellGrid::CellGrid(const QList<QWidget *> &cells, QWidget *stacked, QWidget *parent)
    : QWidget(parent)
    , m_cells(cells)
    , m_stacked(stacked)
{
    for (QWidget *c : m_cells)
        c->setParent(this);
    m_stacked->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

namespace {
int contentHeight(const QWidget *w, int width)
{
    // Takes the height the content needs at this width if it can wrap, otherwise its hinted
    // height, and in either case no less than a minimum set on it.
    return qMax(w->minimumHeight(), w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height());
}
} // namespace

QList<QRect> CellGrid::cellRects(int width) const
{
    // Anything other than Row is laid out in pairs here, so heightForWidth() and place() deal with
    // the stacked form before they call this. The width left after the gaps is divided evenly and
    // rounded down.
    const Form f = formFor(width);
    const int perRow = f == Form::Row ? 4 : 2;
    const qreal ratio = f == Form::Row ? 0.9 : 1.2;
    const int cellWidth = qMax(0, (width - gap * (perRow - 1)) / perRow);
    QList<QRect> rects;
    int y = 0;
    for (int first = 0; first < m_cells.size(); first += perRow) {
        // The ratio is width to height: a cell 180 wide starts at 200 high in a row of four and at
        // 150 in pairs. If one cell needs 230, its whole row becomes 230 and the next row starts
        // below it.
        int h = qRound(cellWidth / ratio);
        // A cell never cuts its text off: a row grows to its tallest content.
        for (int i = first; i < qMin(first + perRow, int(m_cells.size())); ++i)
            h = qMax(h, contentHeight(m_cells[i], cellWidth));
        for (int i = first; i < qMin(first + perRow, int(m_cells.size())); ++i)
            rects.append(QRect((i - first) * (cellWidth + gap), y, cellWidth, h));
        y += h + gap;
    }
    return rects;
}

int CellGrid::heightForWidth(int width) const
{
    if (formFor(width) == Form::Stacked)
        return contentHeight(m_stacked, width);
    const QList<QRect> rects = cellRects(width);
    // QRect::bottom() is the last pixel inside, so 1 is added to get a height. The gap after the
    // last row is not counted.
    return rects.isEmpty() ? 0 : rects.last().bottom() + 1;
}

QSize CellGrid::sizeHint() const
{
    const int w = width() > 0 ? width() : m_stacked->sizeHint().width();
    return {w, heightForWidth(w)};
}

QSize CellGrid::minimumSizeHint() const { return {m_stacked->minimumSizeHint().width(), 0}; }

bool CellGrid::event(QEvent *event)
{
    // A cell's or the stacked form's content changed size.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void CellGrid::place()
{
    // Just one form is visible at a time. Both are switched before anything is placed, so the
    // cells are hidden when the stacked form returns early.
    const bool stackedForm = form() == Form::Stacked;
    m_stacked->setVisible(stackedForm);
    for (QWidget *c : m_cells)
        c->setVisible(!stackedForm);
    if (stackedForm) {
        m_stacked->setGeometry(rect());
        return;
    }
    const QList<QRect> rects = cellRects(width());
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setGeometry(rects[i]);
}

// ---- FlowLayout ----

FlowLayout::FlowLayout(QWidget *parent, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_h(hSpacing)
    , m_v(vSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items. takeAt() returns null for an index out of range, which ends this
    // loop once the list is empty.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item) { m_items.append(item); }

QLayoutItem *FlowLayout::takeAt(int i) { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    // The largest single item decides, not the sum, because in the narrowest case each item can
    // have a row of its own.
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    return size;
}

namespace {
// A widget whose own policy asks to expand takes a whole row.
QSize itemSize(QLayoutItem *item, int rowWidth)
{
    QSize hint = item->sizeHint().boundedTo(item->maximumSize()).expandedTo(item->minimumSize());
    if (item->widget() && item->widget()->sizePolicy().horizontalPolicy() == QSizePolicy::Expanding)
        hint.setWidth(qMin(item->maximumSize().width(), rowWidth));
    // No item is wider than the row, so one that is too long gets a row to itself at the row's
    // width. The height is asked for last because it depends on this final width.
    hint.setWidth(qMin(hint.width(), rowWidth));
    if (item->hasHeightForWidth())
        hint.setHeight(item->heightForWidth(hint.width()));
    return hint;
}
} // namespace

int FlowLayout::doLayout(const QRect &rect, bool testOnly) const
{
    // Rows first, so a centred row knows its width.
    struct Row
    {
        QList<QLayoutItem *> items;
        int width = 0;
        int height = 0;
    };
    QList<Row> rows(1);
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = itemSize(item, rect.width());
        Row &row = rows.last();
        // Spacing counts just between items. In a width of 300 with spacing 10, items of 120 and
        // 120 take 250; a third of 80 would need 340 and so opens a new row. The first item of a
        // row is taken without this test, so no empty row arises.
        const int needed = row.items.isEmpty() ? hint.width() : row.width + m_h + hint.width();
        if (!row.items.isEmpty() && needed > rect.width()) {
            rows.append(Row{});
        }
        Row &target = rows.last();
        target.width = target.items.isEmpty() ? hint.width() : target.width + m_h + hint.width();
        target.height = qMax(target.height, hint.height());
        target.items.append(item);
    }
    int y = rect.y();
    for (const Row &row : rows) {
        if (row.items.isEmpty())
            continue;
        const int free = qMax(0, rect.width() - row.width);
        // Spare width is split into one share more than there are items: 60 spare with two items
        // gives 20 before, 20 between in addition to the normal spacing, and 20 after.
        const qreal share = m_align == RowAlign::SpreadEvenly ? free / qreal(row.items.size() + 1) : 0;
        qreal x = rect.x() + (m_align == RowAlign::Centre ? free / 2 : share);
        for (QLayoutItem *item : row.items) {
            const QSize hint = itemSize(item, rect.width());
            // Measuring and placing run through the same code, so the height reported for a width
            // is the height the items then take up.
            if (!testOnly)
                item->setGeometry(QRect(QPoint(qRound(x), y), hint));
            x += hint.width() + m_h + share;
        }
        y += row.height + m_v;
    }
    // Takes off the spacing added after the last row. With no visible items the sum would be minus
    // one spacing, hence the 0.
    return qMax(0, y - m_v - rect.y());
}

// ---- timing ----

void animate(QObject *owner, int durationMs, std::function<void(qreal)> onValue, std::function<void()> onDone)
{
    // The owner is both the parent and the context of the connections, so deleting it ends the
    // animation and no callback runs afterwards.
    auto *a = new QVariantAnimation(owner);
    a->setDuration(qMax(1, Timing::scaled(durationMs)));
    a->setStartValue(0.0);
    a->setEndValue(1.0);
    QObject::connect(a, &QVariantAnimation::valueChanged, owner, [onValue](const QVariant &v) { onValue(v.toReal()); });
    QObject::connect(a, &QVariantAnimation::finished, owner, [onValue, onDone] {
        // Makes sure the last value is exactly 1 before `onDone` runs. The animation usually has
        // reported 1 already, so `onValue` must bear getting it twice.
        onValue(1.0);
        if (onDone)
            onDone();
    });
    a->start(QAbstractAnimation::DeleteWhenStopped);
}

void headerSlideIn(Reveal *header)
{
    // Set at once, so the header is not seen in its resting place before the first step.
    header->setProgress(1, 0);
    QPointer<Reveal> guard(header);
    animate(header, 700, [guard](qreal t) {
        if (guard)
            guard->setProgress(1, t >= 1 ? 1 : easeOutBack(t));
    });
}

qreal easeOutCubic(qreal t)
{
    const qreal u = 1 - t;
    // Fast at first, then slowing down: t = 0.5 already gives 0.875.
    return 1 - u * u * u;
}

qreal easeOutBack(qreal t)
{
    const qreal c1 = 1.70158, c3 = c1 + 1;
    const qreal u = t - 1;
    // Goes past 1 and settles back: t = 0.5 gives about 1.088, while 0 and 1 map to 0 and 1. Users
    // of this curve must accept values above 1, as Reveal's slide does.
    return 1 + c3 * u * u * u + c1 * u * u;
}

qreal interval(qreal t, qreal begin, qreal end)
{
    // Cuts a part out of a longer animation, so several effects can follow one another on one
    // value: from 0.2 to 0.8, t = 0.35 gives 0.25. These two tests also keep the division away
    // from zero when begin and end are equal.
    if (t <= begin)
        return 0;
    if (t >= end)
        return 1;
    return (t - begin) / (end - begin);
}

} // namespace SiteKit

#include "moc_site_kit.cpp"

#pragma once
#include "ui/over_page_top.h"
#include "ui/icons.h"
#include "ui/kept_heights.h"
#include "ui/tokens.h"
#include "ui/kept_pictures.h"
#include <array>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMargins>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QScrollArea;
class QPainter;

// The frosted-glass look shared by several screens: its palette, icons, fonts,
// and the painting helpers (blur, soft shadows) the glass widgets build on.
namespace Glass {

using Tokens::Glass::accent;
using Tokens::Glass::clearFilters;
using Tokens::Glass::error;
using Tokens::Glass::ink;
using Tokens::Glass::slate;

// Colours for glassSnackBar, chosen by meaning.
inline const QColor &snackSuccess = Tokens::Glass::success;
inline const QColor &snackError = Tokens::Glass::error;
inline const QColor &snackNeutral = Tokens::Glass::ink;

// A colour at the given opacity (slate at 60% is withAlpha(slate, 0.6)).
QColor withAlpha(QColor color, qreal opacity);

// A font of the given size in logical pixels (fractions kept), weight and
// letter spacing.
QFont font(qreal pixelSize, int weight = QFont::Normal, qreal letterSpacing = 0);

// A wrapping label that keeps the heights it worked out for its last widths:
// layouts ask a label's height for a width many times over, and each answer
// lays its text out anew. What the height depends on is part of what is kept.
class WrapLabel : public QLabel
{
public:
    explicit WrapLabel(const QString &text = {}, QWidget *parent = nullptr);
    int heightForWidth(int width) const override;

private:
    mutable KeptHeights m_kept;
    mutable QString m_text; // what the kept heights were worked out for
    mutable QFont m_font;
    mutable QMargins m_margins;
    mutable std::array<int, 4> m_spacing{-1, -1, -1, -1}; // margin, indent, text format, wrapping
};

// A label in the kit's type: transparent, the given colour, optional wrapping
// (then a WrapLabel).
QLabel *label(const QString &text, qreal pixelSize, int weight, const QColor &color,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool wrap = false, QWidget *parent = nullptr);
void styleLabel(QLabel *label, qreal pixelSize, int weight, const QColor &color);

// Makes a scroll area show the glass page through it, with a slim scroll bar.
// Call it after setWidget: the area makes its widget fill its background.
void makeClear(QScrollArea *area);

// Gaussian-like blur (three box passes, computed at reduced size for large
// strengths). The result keeps the source's size and device pixel ratio.
QImage blurred(const QImage &source, qreal sigma);
// The same blur left at the reduced size it was computed at: its device pixel
// ratio is lowered to match, so it still covers the source's logical size.
// Draw it with QPainter::SmoothPixmapTransform on.
QImage blurredCompact(const QImage &source, qreal sigma);

// A soft shadow of a rounded rectangle or circle, drawn below a widget.
struct Shadow
{
    QColor color{};
    QPointF offset{};
    qreal blurRadius = 0; // as the design gives it; sigma = 0.577 * r + 0.5
    qreal cornerRadius = 0;
    bool circle = false;
};
// Whether a shadow's shape stays (kept in the shadow cache) or is one frame
// of an animation (drawn and forgotten, so the frames do not fill the cache).
enum class ShadowFrame { Still, Passing };
// Shadows are kept as blurred (small for large blurs) and scaled when drawn;
// a rounded rectangle large enough is drawn in nine slices of one picture
// per radius, blur and colour, whatever its size. The cache is bounded in bytes.
void paintShadow(QPainter &painter, const QRectF &shape, const Shadow &shadow, ShadowFrame frame = ShadowFrame::Still);
// What the shadow cache holds now, in bytes, and its bound (for checks).
qsizetype shadowCacheBytes();
qsizetype shadowCacheLimit();

// Widgets that throw a shadow implement this; the nearest glass surface
// below them (a GlassBackground, a GlassCard, a dialog) paints it, so the
// shadow may reach past the widget's own rectangle.
class ShadowCaster : public PaintsBeyond
{
public:
    virtual ~ShadowCaster() = default;
    // How far its shadow reaches past it.
    QMargins paintedBeyond() const override;
    // The shadow and the shape it belongs to, in the widget's coordinates.
    virtual std::optional<Shadow> shadow() const = 0;
    virtual QRectF shadowShape() const = 0;
    // What of the widget it paints wholly opaque (a backdrop of its own), in
    // its coordinates: its surface need not paint there.
    virtual QRegion opaqueCover() const { return {}; }
};

// What a glass surface is: it paints the shadows of the casters on it.
class Surface
{
public:
    virtual ~Surface() = default;
};

// A surface that can tell what lies behind a card on it, for the backdrop blur.
class BackdropSource : public Surface
{
public:
    // The surface's own picture blurred with the given strength, covering
    // its whole rectangle: compact as blurredCompact gives it (device pixel
    // ratio set), so it is drawn scaled and smoothly.
    virtual QImage blurredBackdrop(qreal sigma) = 0;
    // Changes whenever the picture changes, so cards can cache their part.
    virtual qint64 backdropVersion() const = 0;
    // Paints the surface's own ground (no card nor shadow on it) over its
    // rectangle; false when it has none to give.
    virtual bool paintGround(QPainter &) const { return false; }
};

// What lay under a modal layer over a window when it opened: the window's
// picture with the layer's veil over it, for the cards on the layer to blur.
// Nothing under a modal layer changes, so one picture serves every frame; a
// window resized since has it stretched to its new size.
class WindowBackdrop
{
public:
    // Pictures `window` as it is now (before the layer shows), veiled.
    void capture(QWidget *window, const QColor &veil);
    const QImage &picture() const { return m_picture; }
    // The size the layer covers now (the window's, once it is resized).
    void setSize(const QSize &size);
    // The picture blurred, compact as blurredCompact gives it, covering that size.
    QImage blurred(qreal sigma);
    // Changes whenever blurred would give another picture.
    qint64 version() const { return m_version; }

private:
    QImage m_picture;
    QSize m_size;
    QHash<int, QImage> m_compact;   // by sigma in tenths
    QHash<int, QImage> m_stretched; // the same, stretched to a size not the picture's
    qint64 m_version = 0;
};

// Paints the part of `source`'s blurred picture that lies behind `widget`
// (on `surface`, the source's widget) over the widget's whole rectangle.
void paintBackdrop(QPainter &painter, const QWidget *widget, QWidget *surface, BackdropSource &source, qreal sigma);

// A picture from a cache bounded in bytes (each costs its bytes), else made
// and kept there when `keep` and it fits.
QImage cachedPicture(KeptPictures<QString, QImage> &cache, const QString &key, const std::function<QImage()> &make,
                     bool keep = true);

// The compact blur of a surface's picture, shared by every surface that
// paints the same thing (`what`: its colours) at the same size: the
// dashboards of one window size share one. Kept in a cache bounded in bytes;
// `picture` gives the picture (device pixel ratio set) when it must be
// blurred anew.
QImage sharedBlur(const QString &what, const QSize &size, qreal dpr, qreal sigma, const std::function<QImage()> &picture);
// What those blurs hold now; they go once none has been asked for in 400 ms.
qsizetype keptBlurBytes();

// The nearest surface a widget lies on (never the widget itself).
QWidget *surfaceOf(const QWidget *widget);
// Paints the shadows of every caster that lies directly on `surface`; with a
// region (what a paint event asks for), only those reaching into it.
void paintShadowsOn(QWidget *surface, QPainter &painter, const QRegion &region = {});
// The part of `surface` that the visible casters on it cover wholly (their
// opaqueCover, cut to what of them shows), in its coordinates.
QRegion coveredOn(QWidget *surface);
// Whether any caster lying directly on `surface` throws a shadow now.
bool castsShadowsOn(QWidget *surface);
// Makes a caster's surface repaint when the caster moves, resizes, shows or hides.
void watchShadow(QWidget *caster);

} // namespace Glass

// A single icon in a layout.
class GlassIconLabel : public QWidget
{
    Q_OBJECT
public:
    GlassIconLabel(MaterialIcon icon, const QColor &color, qreal size, QWidget *parent = nullptr);
    void setIcon(MaterialIcon icon) { m_icon = icon; update(); }
    void setColor(const QColor &color) { m_color = color; update(); }
    void setIconSize(qreal size);
    qreal iconSize() const { return m_size; }
    // Drawn as its outline in a line of this width (0: filled).
    void setOutline(qreal width) { m_outline = width; update(); }
    qreal outline() const { return m_outline; }
    // On a round disc of this colour `side` across, the icon in its middle
    // (invalid: the icon alone); a square rounded by `radius` when that is 0 or more.
    void setDisc(const QColor &disc, qreal side, qreal radius = -1);
    QColor disc() const { return m_disc; }
    qreal discRadius() const { return m_discRadius; }
    MaterialIcon icon() const { return m_icon; }
    QColor color() const { return m_color; }
    QSize sizeHint() const override { return minimumSize(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    MaterialIcon m_icon;
    QColor m_color;
    qreal m_size;
    qreal m_outline = 0;
    QColor m_disc;
    qreal m_discRadius = -1;
};

// A circular progress spinner of the kit: one colour, a given stroke.
class GlassSpinner : public QWidget
{
    Q_OBJECT
public:
    GlassSpinner(qreal diameter, qreal stroke, const QColor &color, QWidget *parent = nullptr);
    void setColor(const QColor &color) { m_color = color; update(); }
    QColor color() const { return m_color; }
    QSize sizeHint() const override;
    // Paints one frame, for widgets that draw a spinner themselves.
    static void paintFrame(QPainter &painter, const QRectF &rect, qreal stroke, const QColor &color, int step);

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;
    void timerEvent(QTimerEvent *) override;

private:
    qreal m_diameter;
    qreal m_stroke;
    QColor m_color;
    int m_step = 0;
    int m_timer = 0;
};

// Text drawn at its size when it fits, scaled down when it does not (never up).
class GlassFitLabel : public QWidget
{
    Q_OBJECT
public:
    GlassFitLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
};

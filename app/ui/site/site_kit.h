#pragma once
#include "ui/glass/glass_style.h"

#include <QAbstractButton>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QLayout>
#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QRegion>
#include <QWidget>
#include <functional>

class QLabel;
class QScrollArea;
class QVariantAnimation;

// The look of the public pages (before sign-in): a moving radial backdrop
// with drifting dots, gradient and glass buttons, entrance reveals and the
// width classes. Pages differ only in the parameters.
namespace SiteKit {

inline const QColor pageColor{0x0F, 0x0C, 0x29};

// Width classes of the public pages.
enum class WidthClass { Mobile, Tablet, Desktop };
WidthClass widthClass(int width); // desktop from 1024, tablet from 600
inline bool isMobile(int width) { return width < 600; }
inline bool isNarrow(int width) { return width < 1350; }

struct Particle
{
    qreal x;      // fraction of the width
    qreal y0;     // starting fraction of the height
    qreal radius; // pixels
    qreal speed;  // fractions of the height per cycle
    qreal opacity;
};

// The 18 dots; `soft` gives the fainter set of the institute and library pages.
const QList<Particle> &particles(bool soft);
// Where a dot stands at the given progress (0..1), in fractions.
QPointF particleAt(const Particle &p, qreal progress);
int particleAlpha(const Particle &p);

// Centre of the radial backdrop at value v (alignment, -1..1 across the area).
QPointF backdropCentre(qreal v);

struct BackdropStyle
{
    QColor primary;
    QColor secondary;
    qreal primaryOpacity = 0.35;
    qreal secondaryOpacity = 0.2;
    int periodMs = 8000;          // one way of the forth-and-back motion
    int particlePeriodMs = 12000; // one cycle of the dots
    bool softParticles = false;
};

// Paints backdrop and dots into an area; used by the page and the benchmark.
// The gradient is kept at full size between frames and drawn again only when
// its centre has moved visibly, so most frames are a copy and 18 dots.
class BackdropPainter
{
public:
    // No dot is drawn inside `keepOut` (the cards standing on the backdrop,
    // which hide the dots passing behind them), and no dot at all that
    // touches `keepClear` (words and buttons: a dot cut at their edge reads
    // as a mark beside them).
    void paint(QPainter &painter, const QSize &size, const BackdropStyle &style, qreal bgValue, qreal particleProgress,
               const QPainterPath &keepOut = {}, const QPainterPath &keepClear = {});
    // The gradient would change visibly at this value.
    bool gradientStale(const QSize &size, const BackdropStyle &style, qreal bgValue) const;
    // Where the dots stand at this progress: each dot's square, and all of them.
    QList<QRect> dotRects(const QSize &size, const BackdropStyle &style, qreal particleProgress) const;
    QRegion dotsRegion(const QSize &size, const BackdropStyle &style, qreal particleProgress) const;
    // Centre moves smaller than this (pixels) keep the drawn gradient: a
    // step of the ramp of a few colour levels, not visible.
    static constexpr qreal kGradientStepPx = 20;

private:
    void renderGradient(const QSize &size, const BackdropStyle &style, qreal bgValue);
    void makeSprites(const BackdropStyle &style);
    QImage m_small; // the gradient drawn at a quarter of the size
    QImage m_full;  // scaled to the area
    QPointF m_centre; // of the drawn gradient, in pixels of the area
    QColor m_primary, m_secondary;
    qreal m_primaryOpacity = -1, m_secondaryOpacity = -1;
    QList<QImage> m_dots; // one sprite per dot
    bool m_dotsSoft = false;
};

// Keeps what a widget paints while its size and look stay the same, so a
// frame of the moving backdrop repaints the widget with one copy instead of
// its layers of translucent shapes. Large areas are painted directly.
class PaintCache
{
public:
    void paint(QWidget *widget, QPainter &painter, const std::function<void(QPainter &)> &draw);
    void invalidate() { m_pixmap = QPixmap(); }

private:
    QPixmap m_pixmap;
};

// The page's moving backdrop; its children stand on it.
class AnimatedBackdrop : public QWidget
{
    Q_OBJECT
public:
    explicit AnimatedBackdrop(const BackdropStyle &style, QWidget *parent = nullptr);
    void setStyle(const BackdropStyle &style);
    const BackdropStyle &style() const { return m_style; }
    // Frames are drawn at this interval (ms) while shown.
    static constexpr int kFrameMs = 33;
    qreal backgroundValue() const;
    qreal particleProgress() const;
    // Where the dots must not show (in this widget's coordinates), asked at
    // every paint: the dots drift behind and around these shapes only.
    void setDotsKeepOut(std::function<QPainterPath()> shapes) { m_keepOut = std::move(shapes); }
    QPainterPath dotsKeepOut() const { return m_keepOut ? m_keepOut() : QPainterPath(); }
    // Where no dot may stand even in part: a dot that touches these is left out whole.
    void setDotsKeepClear(std::function<QPainterPath()> shapes) { m_keepClear = std::move(shapes); }
    QPainterPath dotsKeepClear() const { return m_keepClear ? m_keepClear() : QPainterPath(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void timerEvent(QTimerEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    BackdropStyle m_style;
    BackdropPainter m_painter;
    QElapsedTimer m_clock;
    int m_timer = 0;
    // The frame being shown: every paint until the next tick draws it, so
    // the dots stand exactly where the tick asked for a repaint.
    qreal m_frameBg = 0;
    qreal m_frameDots = 0;
    QRegion m_dotsShown; // where the dots of the frame shown stand
    std::function<QPainterPath()> m_keepOut;
    std::function<QPainterPath()> m_keepClear;
};

// A rounded gradient button that shrinks to 96 % while pressed.
class GradientButton : public QAbstractButton
{
    Q_OBJECT
public:
    GradientButton(const QString &label, MaterialIcon icon, QList<QColor> colors, bool compact,
                   QWidget *parent = nullptr);
    void setColors(const QList<QColor> &colors);
    void setGlyph(MaterialIcon icon);
    MaterialIcon glyph() const { return m_icon; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    MaterialIcon m_icon;
    QList<QColor> m_colors;
    bool m_compact;
    qreal m_press = 0;
    QVariantAnimation *m_anim = nullptr;
};

// A small translucent button: filled with an accent, or outlined.
class GlassLinkButton : public QAbstractButton
{
    Q_OBJECT
public:
    GlassLinkButton(const QString &label, MaterialIcon icon, bool filled, const QColor &accent,
                    QWidget *parent = nullptr);
    void setAccent(const QColor &accent);
    QColor accent() const { return m_accent; } // as drawn now
    // Its mark alone, the words in its tooltip (where a row cannot hold them).
    void setWordless(bool wordless);
    bool isWordless() const { return m_wordless; }
    // Its size with its words, whichever it shows.
    QSize wordedSize() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    MaterialIcon m_icon;
    bool m_filled;
    bool m_wordless = false;
    QColor m_accent;
    QColor m_target;
    int m_change = 0; // a newer change stops an older one
};

// A gradient circle with a white icon; optional entrance scale.
class IconRing : public QWidget
{
    Q_OBJECT
public:
    IconRing(MaterialIcon icon, QList<QColor> colors, int diameter, QWidget *parent = nullptr);
    void setIcon(MaterialIcon icon, QList<QColor> colors);
    void setScale(qreal scale);
    qreal scale() const { return m_scale; }
    void setDiameter(int diameter);
    int diameter() const { return m_diameter; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void paintRing(QPainter &p);
    MaterialIcon m_icon;
    QList<QColor> m_colors;
    int m_diameter;
    qreal m_scale = 1.0;
    PaintCache m_cache;
};

// The brand tile: a rounded square in a gradient holding a white icon or,
// on the brand bars, the product logo picture scaled to fit; the icon takes
// the picture's place when it cannot be had.
class LogoTile : public QWidget
{
    Q_OBJECT
public:
    enum class Content { Icon, Logo, Picture, Nothing };
    LogoTile(int size, QList<QColor> colors, MaterialIcon icon, qreal radius = 9, QWidget *parent = nullptr);
    void setColors(const QList<QColor> &colors);
    void setShowsProductLogo(bool on);
    Content content() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QList<QColor> m_colors;
    MaterialIcon m_icon;
    qreal m_radius;
    bool m_logo = false;
    QUrl m_logoUrl; // empty: the built-in mark
};

// A frameless, see-through vertical scroll area with a thin light bar.
QScrollArea *clearScrollArea(QWidget *parent = nullptr, int barWidth = 8);

// Sets a label's plain text with lines spaced at `factor` times its text size.
void setLineHeight(QLabel *label, const QString &text, qreal factor);

// What text on the site's night backdrop lies on where the backdrop (or a
// card on it) is tinted with `tints`: for GradientLabel::setGrounds.
QList<QColor> nightGrounds(const QList<QColor> &tints);
// What text lies on over this backdrop, under translucent white panels of
// these opacities (a card on a section: {0.06, 0.05}): the page colour and
// the backdrop's two tints at full strength, each under the panels.
QList<QColor> backdropGrounds(const BackdropStyle &style, const QList<qreal> &whitePanels);
// Each of `under` seen through `shade` (at the shade's own opacity): what text
// on a tinted band (the footer's) over those grounds lies on.
QList<QColor> shadedGrounds(const QColor &shade, const QList<QColor> &under);

// Text painted with a left-to-right gradient.
class GradientLabel : public QWidget
{
    Q_OBJECT
public:
    GradientLabel(const QString &text, QList<QColor> colors, int pixelSize, int weight,
                  Qt::Alignment align = Qt::AlignLeft, QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return m_text; }
    void setColors(const QList<QColor> &colors);
    // What the text lies on: each colour of the gradient is moved as little
    // as it must to be readable there (4.5:1).
    void setGrounds(const QList<QColor> &grounds);
    // The gradient's colours as painted.
    QList<QColor> shownColors() const;
    void setPixelSize(int size);
    int pixelSize() const { return m_size; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont textFont() const;
    void paintText(QPainter &p);
    QString m_text;
    QList<QColor> m_colors;
    QList<QColor> m_grounds;
    int m_size;
    int m_weight;
    Qt::Alignment m_align;
    PaintCache m_cache;
};

// Shows its child with a fade and a slide up while an entrance runs. During
// the entrance a snapshot is painted, so nothing heavy repaints per frame.
class Reveal : public QWidget
{
    Q_OBJECT
public:
    // slideFraction: of the child's height; negative slides in from above.
    explicit Reveal(QWidget *child, qreal slideFraction = 0.08, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }
    // opacity 0..1; slide 0 (away) .. 1 (in place), may overshoot; scale
    // about the centre.
    void setProgress(qreal opacity, qreal slide, qreal scale = 1.0);
    bool isRevealed() const { return m_child->isVisibleTo(this); }
    qreal opacity() const { return m_opacity; }
    // A part of the child drawn live over the picture, so its own animation
    // shows while the rest enters as one picture.
    void setLivePart(QWidget *part);
    // The slide measured on this part of the child rather than the child
    // (a card in a taller stage, the stage giving it room to slide in
    // without its lower edge cut off).
    void setSlideBasis(QWidget *basis) { m_basis = basis; }
    QWidget *livePart() const { return m_live; }
    QSize sizeHint() const override { return m_child->sizeHint(); }
    QSize minimumSizeHint() const override { return m_child->minimumSizeHint(); }
    bool hasHeightForWidth() const override { return m_child->hasHeightForWidth(); }
    int heightForWidth(int w) const override { return m_child->heightForWidth(w); }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeSnapshot();
    QWidget *m_child;
    QPointer<QWidget> m_live;
    QPointer<QWidget> m_basis;
    qreal m_slideFraction;
    qreal m_opacity = 1;
    qreal m_slide = 1;
    qreal m_scale = 1;
    QPixmap m_snapshot;
};

// Rows of widgets that wrap to the next row when the width is used up.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget *parent, int hSpacing, int vSpacing);
    ~FlowLayout() override;
    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int i) const override { return m_items.value(i); }
    QLayoutItem *takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return doLayout(QRect(0, 0, width, 0), true); }
    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    enum class RowAlign { Start, Centre, SpreadEvenly };
    void setCentered(bool c) { m_align = c ? RowAlign::Centre : RowAlign::Start; }
    // SpreadEvenly: a row's free width goes in equal shares before, between
    // and after its items.
    void setRowAlign(RowAlign align) { m_align = align; }

private:
    int doLayout(const QRect &rect, bool testOnly) const;
    QList<QLayoutItem *> m_items;
    int m_h, m_v;
    RowAlign m_align = RowAlign::Start;
};

// Four cells side by side above 900 px of width, two by two above 600 (each
// cell as tall as its width over the form's ratio, or its content if that is
// taller), and a stacked alternative at 600 and below. Its height follows its
// width, so a scrolling page around it grows with it.
class CellGrid : public QWidget
{
public:
    enum class Form { Row, TwoByTwo, Stacked };
    static constexpr int gap = 24;
    CellGrid(const QList<QWidget *> &cells, QWidget *stacked, QWidget *parent = nullptr);
    static Form formFor(int width) { return width > 900 ? Form::Row : width > 600 ? Form::TwoByTwo : Form::Stacked; }
    Form form() const { return formFor(width()); }
    QWidget *stacked() const { return m_stacked; }
    const QList<QWidget *> &cells() const { return m_cells; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *) override { place(); }
    bool event(QEvent *event) override;

private:
    // Cell rectangles for a width, in the grid forms.
    QList<QRect> cellRects(int width) const;
    void place();
    QList<QWidget *> m_cells;
    QWidget *m_stacked;
};

// A timed 0..1 value with a curve, calling back on every frame.
void animate(QObject *owner, int durationMs, std::function<void(qreal)> onValue,
             std::function<void()> onDone = {});

// The site header's entrance: it drops in from its own height above over
// 700 ms, overshooting a little (a Reveal made with slide fraction -1).
void headerSlideIn(Reveal *header);

// Ease curves by name of their shape.
qreal easeOutCubic(qreal t);
qreal easeOutBack(qreal t);
// Value of an interval [begin, end] of an animation at t (clamped 0..1).
qreal interval(qreal t, qreal begin, qreal end);

} // namespace SiteKit

#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QScrollArea;
class QPainter;

// The frosted-glass look shared by several screens: its palette, icons, fonts,
// and the painting helpers (blur, soft shadows) the glass widgets build on.
namespace Glass {

inline const QColor ink{0x02, 0x2F, 0x40};          // headings, bar text and icons, card shadow
inline const QColor slate{0x2D, 0x37, 0x48};        // secondary text, hints, field labels
inline const QColor accent{0x38, 0xAE, 0xCC};       // title and prefix icons, focused border
inline const QColor error{0xEF, 0x44, 0x44};        // error borders of fields
inline const QColor clearFilters{0xFF, 0x4D, 0x6D}; // the clear-filters icon

// Colours for glassSnackBar, chosen by meaning.
inline const QColor snackSuccess{0x10, 0xB9, 0x81};
inline const QColor snackError{0xEF, 0x44, 0x44};
inline const QColor snackNeutral{0x02, 0x2F, 0x40};

// A colour at the given opacity (slate at 60% is withAlpha(slate, 0.6)).
QColor withAlpha(QColor color, qreal opacity);

// A font of the given size in logical pixels (fractions kept), weight and
// letter spacing.
QFont font(qreal pixelSize, int weight = QFont::Normal, qreal letterSpacing = 0);

// A label in the kit's type: transparent, the given colour, optional wrapping.
QLabel *label(const QString &text, qreal pixelSize, int weight, const QColor &color,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool wrap = false, QWidget *parent = nullptr);
void styleLabel(QLabel *label, qreal pixelSize, int weight, const QColor &color);

// Makes a scroll area show the glass page through it, with a slim scroll bar.
// Call it after setWidget: the area makes its widget fill its background.
void makeClear(QScrollArea *area);

// Gaussian-like blur (three box passes, computed at reduced size for large
// strengths). The result keeps the source's size and device pixel ratio.
QImage blurred(const QImage &source, qreal sigma);

// A soft shadow of a rounded rectangle or circle, drawn below a widget.
struct Shadow
{
    QColor color{};
    QPointF offset{};
    qreal blurRadius = 0; // as the design gives it; sigma = 0.577 * r + 0.5
    qreal cornerRadius = 0;
    bool circle = false;
};
void paintShadow(QPainter &painter, const QRectF &shape, const Shadow &shadow);

// Widgets that throw a shadow implement this; the nearest glass surface
// below them (a GlassBackground, a GlassCard, a dialog) paints it, so the
// shadow may reach past the widget's own rectangle.
class ShadowCaster
{
public:
    virtual ~ShadowCaster() = default;
    // The shadow and the shape it belongs to, in the widget's coordinates.
    virtual std::optional<Shadow> shadow() const = 0;
    virtual QRectF shadowShape() const = 0;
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
    // its whole rectangle (device pixel ratio set).
    virtual QImage blurredBackdrop(qreal sigma) = 0;
    // Changes whenever the picture changes, so cards can cache their part.
    virtual qint64 backdropVersion() const = 0;
};

// The nearest surface a widget lies on (never the widget itself).
QWidget *surfaceOf(const QWidget *widget);
// Paints the shadows of every caster that lies directly on `surface`.
void paintShadowsOn(QWidget *surface, QPainter &painter);
// Makes a caster's surface repaint when the caster moves, resizes, shows or hides.
void watchShadow(QWidget *caster);

} // namespace Glass

// An icon of the Material icon font, by its code point.
class MaterialIcon
{
public:
    constexpr MaterialIcon() = default;
    constexpr explicit MaterialIcon(char32_t code)
        : m_code(code)
    {
    }
    constexpr char32_t code() const { return m_code; }
    constexpr bool isNull() const { return m_code == 0; }
    QString text() const;

    // The icon font at the given size; loaded once, from the system's fonts
    // or the program's data folder.
    static QFont font(qreal pixelSize);
    static bool fontAvailable();
    void paint(QPainter &painter, const QRectF &rect, const QColor &color, qreal size) const;
    // As a QIcon, for Qt's own widgets (line-edit actions, tool buttons).
    QIcon toIcon(const QColor &color, int size) const;

private:
    char32_t m_code = 0;
};

namespace Icons {
inline constexpr MaterialIcon accessTime{0xe192};
inline constexpr MaterialIcon arrowBack{0xe5c4};
inline constexpr MaterialIcon arrowBackIosNew{0xe2ea};
inline constexpr MaterialIcon badge{0xea67};
inline constexpr MaterialIcon block{0xe14b};
inline constexpr MaterialIcon brokenImage{0xe3ad};
inline constexpr MaterialIcon business{0xe0af};
inline constexpr MaterialIcon calendarToday{0xe935};
inline constexpr MaterialIcon cardGiftcard{0xe8f6};
inline constexpr MaterialIcon check{0xe5ca};
inline constexpr MaterialIcon checkCircle{0xe86c};
inline constexpr MaterialIcon close{0xe5cd};
inline constexpr MaterialIcon contentCopy{0xe14d};
inline constexpr MaterialIcon email{0xe0be};
inline constexpr MaterialIcon errorOutline{0xe001};
inline constexpr MaterialIcon filterAltOff{0xeb32};
inline constexpr MaterialIcon history{0xe889};
inline constexpr MaterialIcon inbox{0xe156};
inline constexpr MaterialIcon info{0xe88e};
inline constexpr MaterialIcon lock{0xe897};
inline constexpr MaterialIcon lockOpen{0xe898};
inline constexpr MaterialIcon login{0xea77};
inline constexpr MaterialIcon mail{0xe158};
inline constexpr MaterialIcon mailOutline{0xe0e1};
inline constexpr MaterialIcon people{0xe7fb};
inline constexpr MaterialIcon person{0xe7fd};
inline constexpr MaterialIcon phone{0xe0cd};
inline constexpr MaterialIcon refresh{0xe5d5};
inline constexpr MaterialIcon report{0xe160};
inline constexpr MaterialIcon schedule{0xe8b5};
inline constexpr MaterialIcon search{0xe8b6};
inline constexpr MaterialIcon searchOff{0xea76};
inline constexpr MaterialIcon share{0xe80d};
inline constexpr MaterialIcon supportAgent{0xf0e2};
inline constexpr MaterialIcon verifiedUser{0xe8e8};
inline constexpr MaterialIcon zoomIn{0xe8ff};
inline constexpr MaterialIcon zoomOut{0xe900};
} // namespace Icons

// A single icon in a layout.
class GlassIconLabel : public QWidget
{
    Q_OBJECT
public:
    GlassIconLabel(MaterialIcon icon, const QColor &color, qreal size, QWidget *parent = nullptr);
    void setIcon(MaterialIcon icon) { m_icon = icon; update(); }
    void setColor(const QColor &color) { m_color = color; update(); }
    MaterialIcon icon() const { return m_icon; }
    QColor color() const { return m_color; }
    QSize sizeHint() const override { return minimumSize(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    MaterialIcon m_icon;
    QColor m_color;
    qreal m_size;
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

#pragma once
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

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

    // The icon font at the given size (see Icons::font).
    static QFont font(qreal pixelSize);
    static bool fontAvailable();
    // Draws the glyph centred in `rect`.
    void paint(QPainter &painter, const QRectF &rect, const QColor &color, qreal size) const;
    // The glyph's outline alone, in a line of `width`: an outlined look the
    // font (filled glyphs only) does not have.
    void paintOutline(QPainter &painter, const QRectF &rect, const QColor &color, qreal size, qreal width) const;
    // As a QIcon, for Qt's own widgets (line-edit actions, tool buttons).
    QIcon toIcon(const QColor &color, int size) const;

    friend constexpr bool operator==(MaterialIcon a, MaterialIcon b) { return a.m_code == b.m_code; }

private:
    char32_t m_code = 0;
};

// The icon font, loaded once for the whole program: the file shipped beside
// the program, else the Debian package's file, else the system's family.
// Glyph pixmaps are drawn once per glyph, colour, size and pixel ratio.
namespace Icons {

// The family in use; empty when no copy of the font could be found.
QString family();
bool available();
// The icon font at a pixel size (a sized font even when the family is missing).
QFont font(qreal pixelSize);
// The glyph drawn centred in a square of `size` logical pixels.
QPixmap pixmap(MaterialIcon glyph, const QColor &color, int size, qreal dpr = 1.0);
// The glyph (`size` pixels, in `color`) centred on a disc of `fill`, `diameter` across.
QPixmap onDisc(MaterialIcon glyph, const QColor &color, int size, const QColor &fill, int diameter, qreal dpr = 1.0);
// Both pixel ratios, for Qt's own widgets.
QIcon icon(MaterialIcon glyph, const QColor &color, int size);
// How many glyph pixmaps are kept (tests), and the bytes they may take.
int cachedCount();
inline constexpr qsizetype kCacheBytes = 2 * 1024 * 1024;
void clearCache();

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
inline constexpr MaterialIcon image{0xe3f4};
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
inline constexpr MaterialIcon pictureAsPdf{0xe415};
inline constexpr MaterialIcon refresh{0xe5d5};
inline constexpr MaterialIcon report{0xe160};
inline constexpr MaterialIcon schedule{0xe8b5};
inline constexpr MaterialIcon search{0xe8b6};
inline constexpr MaterialIcon searchOff{0xea76};
inline constexpr MaterialIcon share{0xe80d};
inline constexpr MaterialIcon supportAgent{0xf0e2};
inline constexpr MaterialIcon verifiedUser{0xe8e8};
inline constexpr MaterialIcon visibility{0xe8f4};
inline constexpr MaterialIcon visibilityOff{0xe8f5};
inline constexpr MaterialIcon warning{0xe002};
inline constexpr MaterialIcon wifiOff{0xe648};
inline constexpr MaterialIcon zoomIn{0xe8ff};
inline constexpr MaterialIcon zoomOut{0xe900};
} // namespace Icons

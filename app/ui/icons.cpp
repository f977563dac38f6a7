/*
 * Finds the icon font and turns single glyphs into pictures. Icons::pixmap looks in a byte-bounded
 * cache by glyph, colour, size and pixel ratio, and on a miss has MaterialIcon::paint draw into a
 * fresh pixmap that it then keeps; Icons::icon and toIcon are built on it. onDisc and paintOutline
 * draw anew at each call. The font's family is settled at its first use, which needs a running
 * QGuiApplication, as the pixmaps do.
 */
#include "icons.h"

#include "kept_pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

namespace {

QString loadFamily()
{
    const QString file = QStringLiteral("MaterialIcons-Regular.ttf");
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        appDir + QStringLiteral("/data/fonts/") + file,
        appDir + QStringLiteral("/fonts/") + file,
        QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/") + file,
    };
    for (const QString &path : candidates) {
        if (!QFile::exists(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        // A file that Qt cannot load gives id -1 and so no families; the search then goes on to
        // the next candidate.
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            return families.first();
    }
    if (QFontDatabase::families().contains(QStringLiteral("Material Icons")))
        return QStringLiteral("Material Icons");
    return QString();
}

struct GlyphKey
{
    char32_t code;
    QRgb color;
    int size;
    qreal dpr;
    friend bool operator==(const GlyphKey &a, const GlyphKey &b)
    {
        return a.code == b.code && a.color == b.color && a.size == b.size && qFuzzyCompare(a.dpr, b.dpr);
    }
};

size_t qHash(const GlyphKey &k, size_t seed = 0)
{
    // The ratio is hashed in whole hundredths, 1.25 as 125, to even out floating-point noise.
    // operator== still decides: 1.251 hashes alike but is another key.
    return qHashMulti(seed, k.code, k.color, k.size, qRound(k.dpr * 100));
}

// Bounded in bytes: the shell, palette and cards draw a few hundred small
// ones, but a large icon at twice the pixels is 100 KB on its own.
KeptPictures<GlyphKey, QPixmap> &glyphCache()
{
    static KeptPictures<GlyphKey, QPixmap> cache(Icons::kCacheBytes);
    return cache;
}

} // namespace

QString Icons::family()
{
    // An empty result is remembered too, so a font installed while the program runs is found only
    // after a restart.
    static const QString name = loadFamily();
    return name;
}

bool Icons::available() { return !family().isEmpty(); }

QFont Icons::font(qreal pixelSize)
{
    QFont f(family());
    // Qt takes no pixel size below 1, and a size such as 0.4 rounds to 0.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    // Without this Qt may draw a code point the font lacks from some other font.
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPixmap Icons::pixmap(MaterialIcon glyph, const QColor &color, int size, qreal dpr)
{
    const GlyphKey key{glyph.code(), color.rgba(), size, dpr};
    if (const QPixmap *hit = glyphCache().find(key))
        return *hit;
    // Rounded to whole device pixels: size 15 at ratio 1.25 is 18.75, so 19 a side. With the ratio
    // set on the pixmap, the painter below still works in logical pixels.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        glyph.paint(p, QRectF(0, 0, size, size), color, size);
    }
    const QPixmap kept = withoutPaintEngine(pm);
    glyphCache().keep(key, kept);
    return kept;
}

QIcon Icons::icon(MaterialIcon glyph, const QColor &color, int size)
{
    QIcon out;
    out.addPixmap(pixmap(glyph, color, size, 1.0));
    out.addPixmap(pixmap(glyph, color, size, 2.0));
    return out;
}

int Icons::cachedCount() { return glyphCache().count(); }

void Icons::clearCache() { glyphCache().clear(); }

QString MaterialIcon::text() const
{
    const char32_t c = m_code;
    return QString::fromUcs4(&c, 1);
}

bool MaterialIcon::fontAvailable() { return Icons::available(); }

QFont MaterialIcon::font(qreal pixelSize) { return Icons::font(pixelSize); }

void MaterialIcon::paint(QPainter &painter, const QRectF &rect, const QColor &color, qreal size) const
{
    if (isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color);
    // One glyph found in the font's own table and drawn as it is, not laid
    // out as text: the same pixels, without the shaper, which copies the
    // icon font's ligature tables (60 KB) for the first text drawn in it.
    const QFont font = Icons::font(size);
    const QRawFont raw = QRawFont::fromFont(font);
    const QList<quint32> glyphs = raw.isValid() ? raw.glyphIndexesForString(text()) : QList<quint32>();
    // Index 0 is a font's missing-glyph slot, so it counts as not found, like the empty list; both
    // take the text path below.
    if (glyphs.size() == 1 && glyphs.first() != 0) {
        const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        const qreal x = rect.center().x() - advances.first().x() / 2;
        // The painter wants the baseline, not the top. With centre 12, ascent 20 and descent 4 the
        // baseline is 12 + 8 = 20, and the line spans 0 to 24 around the centre.
        const qreal y = rect.center().y() + (raw.ascent() - raw.descent()) / 2;
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions({QPointF(0, 0)});
        painter.drawGlyphRun(QPointF(x, y), run);
    } else {
        painter.setFont(font);
        const QFontMetricsF fm(font);
        const QString t = text();
        const qreal x = rect.center().x() - fm.horizontalAdvance(t) / 2;
        const qreal y = rect.center().y() + (fm.ascent() - fm.descent()) / 2;
        painter.drawText(QPointF(x, y), t);
    }
    painter.restore();
}

void MaterialIcon::paintOutline(QPainter &painter, const QRectF &rect, const QColor &color, qreal size, qreal width) const
{
    if (isNull())
        return;
    const QFont font = Icons::font(size);
    const QFontMetricsF fm(font);
    const QString t = text();
    QPainterPath path;
    path.addText(QPointF(rect.center().x() - fm.horizontalAdvance(t) / 2, rect.center().y() + (fm.ascent() - fm.descent()) / 2),
                 font, t);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen runs centred on the outline, so half of `width` falls outside the glyph: a width of
    // 2 makes it 1 larger on each side.
    painter.strokePath(path, QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.restore();
}

QIcon MaterialIcon::toIcon(const QColor &color, int size) const { return QIcon(Icons::pixmap(*this, color, size, 2.0)); }

QPixmap Icons::onDisc(MaterialIcon glyph, const QColor &color, int size, const QColor &fill, int diameter, qreal dpr)
{
    QPixmap disc(QSize(diameter, diameter) * dpr);
    disc.setDevicePixelRatio(dpr);
    disc.fill(Qt::transparent);
    QPainter p(&disc);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(0, 0, diameter, diameter));
    // Painted in place, not as a glyph pixmap: a pixmap lands on whole device
    // pixels, half a pixel off the middle at 125 % or 175 %.
    const qreal at = (diameter - size) / 2.0;
    glyph.paint(p, QRectF(at, at, size, size), color, size);
    // A local painter is destroyed only after the return value is made, so it is ended by hand
    // before the disc is handed out.
    p.end();
    return disc;
}

/*
 * Draws single glyphs of the Material Icons font into transparent pixmaps and pairs two of them
 * into a QIcon. The font is looked up, and if need be loaded from disk, once on the first request.
 */
#include "search_palette_icons.h"

#include <QFontDatabase>
#include <QPainter>

namespace {
const QString kFamily = QStringLiteral("Material Icons");

void ensureFont()
{
    static const bool loaded = [] {
        if (QFontDatabase::families().contains(kFamily))
            return true;
        // The Debian package's file, when the font is not registered system-wide.
        return QFontDatabase::addApplicationFont(QStringLiteral(
                   "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"))
            >= 0;
    }();
    Q_UNUSED(loaded);
}
} // namespace

QFont PaletteIcons::font(int pixelSize)
{
    ensureFont();
    QFont f(kFamily);
    f.setPixelSize(pixelSize);
    // Without merging, a glyph that the icon font lacks is not borrowed from another installed
    // font.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QPixmap PaletteIcons::pixmap(Glyph glyph, const QColor &color, int pixelSize, qreal dpr)
{
    // The buffer is in device pixels, the painting in logical ones: size 20 at ratio 2 gives 40 by
    // 40 pixels, still drawn as a 20 by 20 square.
    QPixmap pm(QSize(pixelSize, pixelSize) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font(pixelSize));
    p.setPen(color);
    p.drawText(QRect(0, 0, pixelSize, pixelSize), Qt::AlignCenter, QString(QChar(glyph)));
    return pm;
}

QIcon PaletteIcons::icon(Glyph glyph, const QColor &color, int pixelSize)
{
    QIcon icon;
    icon.addPixmap(pixmap(glyph, color, pixelSize, 1.0));
    icon.addPixmap(pixmap(glyph, color, pixelSize, 2.0));
    return icon;
}

/*
 * Renders the shell's glyphs from the icon font file into pixmaps and icons. The font file is
 * loaded once, on first use, and its family name is reused for each later request.
 */
#include "shell_icons.h"

#include <QFontDatabase>
#include <QPainter>

namespace {
QString family()
{
    static const QString name = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
        // The name is taken from the loaded file itself; the fixed name serves only when loading
        // fails.
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return name;
}
} // namespace

QFont ShellIcons::font(int pixelSize)
{
    QFont f(family());
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QPixmap ShellIcons::pixmap(char16_t glyph, const QColor &color, int size, qreal dpr)
{
    // Device pixels here, logical ones for the drawing: size 24 at ratio 2 gives a 48 by 48
    // buffer.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font(size));
    p.setPen(color);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text(glyph));
    return pm;
}

QIcon ShellIcons::icon(char16_t glyph, const QColor &color, int size)
{
    QIcon out;
    out.addPixmap(pixmap(glyph, color, size, 1.0));
    // The second rendering keeps the icon sharp on double density screens.
    out.addPixmap(pixmap(glyph, color, size, 2.0));
    return out;
}

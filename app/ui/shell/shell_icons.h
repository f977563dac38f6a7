#pragma once
#include "shell_glyphs.h"
#include "ui/icons.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

// The dashboard shell's glyphs (shell_glyphs.h) drawn in the icon font.
namespace ShellIcons {

// Thin names over the one icon font (ui/icons.h).
inline QFont font(int pixelSize) { return Icons::font(pixelSize); }
inline QPixmap pixmap(char16_t glyph, const QColor &color, int size, qreal dpr = 1.0)
{
    return Icons::pixmap(MaterialIcon(glyph), color, size, dpr);
}
inline QIcon icon(char16_t glyph, const QColor &color, int size) { return Icons::icon(MaterialIcon(glyph), color, size); }
// The glyph as text, for labels set in the icon font.
inline QString text(char16_t glyph) { return QString(QChar(glyph)); }

} // namespace ShellIcons

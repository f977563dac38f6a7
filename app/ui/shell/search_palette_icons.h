/*
 * Names the palette's glyphs and forwards font, pixmap and icon requests to Icons, casting each
 * glyph to MaterialIcon on the way.
 */
#pragma once
#include "ui/icons.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

// Glyphs of the search palette, over the one icon font (ui/icons.h).
namespace PaletteIcons {
// The values are code points of Unicode's private use area; each fits one char16_t, so a glyph is
// a single QChar and needs no surrogate pair.
enum Glyph : char16_t {
    Search = 0xe8b6,
    ArrowBack = 0xe5c4,
    Close = 0xe5cd,
    ArrowForwardIos = 0xe5e1,
    SearchOff = 0xea76,
    BrokenImage = 0xe3ad,
    BarChart = 0xe26b,
    Badge = 0xea67,
    Wallet = 0xe850,
    FitnessCenter = 0xeb43,
    Inventory = 0xe1a1,
    ReceiptLong = 0xef6e,
    CalendarMonth = 0xebcc,
    Payments = 0xef63,
};
inline QFont font(int pixelSize) { return Icons::font(pixelSize); }
inline QPixmap pixmap(Glyph glyph, const QColor &color, int pixelSize, qreal dpr = 1.0)
{
    return Icons::pixmap(MaterialIcon(glyph), color, pixelSize, dpr);
}
inline QIcon icon(Glyph glyph, const QColor &color, int pixelSize) { return Icons::icon(MaterialIcon(glyph), color, pixelSize); }
} // namespace PaletteIcons

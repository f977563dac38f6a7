#pragma once
#include "ui/tokens.h"

#include <QGradientStops>

// The colours of the institute's student attendance pages (marking and the
// monthly view): one green look throughout, the four status colours, the
// six teacher tiles, the batch tiles by time of day and the share card.
namespace Tokens {

namespace StudentAttendance {
inline const QColor deep{0x0B, 0x5D, 0x3B};
inline const QColor green{0x28, 0xA7, 0x45};
inline const QColor teal{0x14, 0xB8, 0xA6};
inline const QColor page{0xF3, 0xF9, 0xF5};
inline const QColor ink{0x12, 0x2B, 0x20};
inline const QColor muted{0x5F, 0x72, 0x68};
inline const QColor edge{0xDC, 0xEB, 0xE2};
inline const QColor wash{0xE6, 0xF6, 0xEC};   // a student's disc, the progress track
inline const QColor rowTint{0xF7, 0xFB, 0xF9}; // every other record row
inline const QColor block{0xE0, 0xE8, 0xE4};   // placeholders, and the sweep's ends
inline const QColor sweepLight{0xF7, 0xFA, 0xF8};
inline const QColor error{0xEF, 0x44, 0x44};   // messages
inline const QColor success{0x16, 0xA3, 0x4A};

inline const QColor present{0x16, 0xA3, 0x4A};
inline const QColor absent{0xEF, 0x44, 0x44};
inline const QColor leave{0xF5, 0x9E, 0x0B};
inline const QColor holiday{0x8B, 0x5C, 0xF6};
inline const QColor other{0x9C, 0xA3, 0xAF};

// The screen's gradient, top left to bottom right.
inline QGradientStops screenStops()
{
    return {{0, deep}, {0.55, green}, {1, teal}};
}

// The teacher tiles, by position modulo 6: green, teal, sky, indigo,
// purple, pink (darker to lighter).
struct Pair
{
    QColor dark, light;
};
inline const Pair tiles[6] = {{{0x15, 0x80, 0x3D}, {0x22, 0xC5, 0x5E}}, {{0x0F, 0x76, 0x6E}, {0x2D, 0xD4, 0xBF}},
                              {{0x03, 0x69, 0xA1}, {0x38, 0xBD, 0xF8}}, {{0x37, 0x30, 0xA3}, {0x63, 0x66, 0xF1}},
                              {{0x6B, 0x21, 0xA8}, {0xA8, 0x55, 0xF7}}, {{0xBE, 0x18, 0x5D}, {0xF4, 0x72, 0xB6}}};
// Batch tiles: morning, afternoon, evening.
inline const Pair morning{{0xEA, 0x58, 0x0C}, {0xFB, 0xBF, 0x24}};
inline const Pair afternoon{{0x02, 0x84, 0xC7}, {0x22, 0xD3, 0xEE}};
inline const Pair evening{{0x4F, 0x46, 0xE5}, {0xA8, 0x55, 0xF7}};

// The share card: 75 % and above, below.
inline QGradientStops goodShare()
{
    return {{0, deep}, {0.5, QColor(0x16, 0xA3, 0x4A)}, {1, teal}};
}
inline QGradientStops lowShare()
{
    return {{0, QColor(0xB9, 0x1C, 0x1C)}, {0.5, QColor(0xEF, 0x44, 0x44)}, {1, QColor(0xF9, 0x73, 0x16)}};
}
} // namespace StudentAttendance

} // namespace Tokens

#pragma once
#include "ui/tokens.h"

// The expense screens' colours.
namespace Tokens {

// The expense lists: titles and filled buttons, the bill button, "Add New
// Expense", and the delete button.
namespace ExpenseLists {
inline const QColor primary{0x02, 0x2F, 0x40};
inline const QColor accent{0x38, 0xAE, 0xCC};
inline const QColor green{0x05, 0xC7, 0x93};
inline const QColor body{0x2D, 0x37, 0x48};
inline const QColor danger{0xDC, 0x35, 0x45};
inline const QColor quiet{0x6C, 0x75, 0x7D};       // "Clear Filters", "None"
inline const QColor tint{0xE6, 0xEA, 0xEC};        // the table's header line: the primary on white, pale
inline const QColor solidPage{0xF8, 0xF9, 0xFA};   // the library's and the hotel's page
inline const QColor block{0xE0, 0xE0, 0xE0};       // the placeholder's blocks
inline const QColor blockEdge{0xEE, 0xEE, 0xEE};   // a placeholder entry's border
// The page's accent: headings, focus and progress in the list's own colours.
inline const Accent accentOf{primary, primary, accent, primary, accent, {0x9F, 0xB4, 0xBC}, {0xC8, 0xD5, 0xDA},
                             tint, {0xF4, 0xF7, 0xF8}, {0xFA, 0xFB, 0xFC}, accent};
} // namespace ExpenseLists

} // namespace Tokens

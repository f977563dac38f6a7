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
inline const QColor danger{0xDC, 0x35, 0x45};
} // namespace ExpenseLists

} // namespace Tokens

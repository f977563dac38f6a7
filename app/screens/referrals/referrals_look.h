#pragma once
#include "ui/tokens.h"

// The referral screens' colours and text styles; their roles' rules are in referrals_look.cpp.
namespace Tokens {

// ---- referrals
namespace Referrals {
inline const QColor teal{0x38, 0xAE, 0xCC};
inline const QColor mint{0x05, 0xC7, 0x93};
inline const QColor violet{0x7C, 0x4D, 0xFF};
inline const QColor bodyText{0x47, 0x55, 0x69};
inline const QColor amber{0xF5, 0x9E, 0x0B};
inline const QColor amberLight{0xFB, 0xBF, 0x24};
inline const QColor errorLight{0xF8, 0x71, 0x71};
inline constexpr TextStyle label{12, QFont::Medium};
inline constexpr TextStyle name{16, QFont::Bold};
} // namespace Referrals

} // namespace Tokens

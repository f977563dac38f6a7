#pragma once
#include "ui/tokens.h"

// The video tutorials' colours and text styles; their roles' rules are in tutorials_look.cpp.
namespace Tokens {

// ---- the video tutorials
namespace Tutorials {
inline const QColor blueStart{0x1E, 0x88, 0xE5}; // the header's and loading page's first colour
inline const QColor loadingEnd{0x3F, 0x51, 0xB5};
inline const QColor page{0xF5, 0xF5, 0xF5};
inline const QColor instagram{0xE9, 0x1E, 0x63};
inline const QColor more{0x4F, 0xC3, 0xF7};
inline constexpr TextStyle loading{0, QFont::Bold, 18};
inline constexpr TextStyle title{0, QFont::DemiBold, 20};
inline constexpr TextStyle panelTitle{0, QFont::Bold, 24};
inline constexpr TextStyle panelText{0, QFont::Normal, 16};
} // namespace Tutorials

} // namespace Tokens

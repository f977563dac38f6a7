#pragma once
#include "ui/tokens.h"

// The public site's colours; its roles' rules are in public_look.cpp.
namespace Tokens {

// ---- the public site: home page, product and policy pages
namespace Public {
inline const QColor pink{0xF7, 0x25, 0x85};
inline const QColor magenta{0xB5, 0x17, 0x9E};
inline const QColor purple{0x72, 0x09, 0xB7};
inline const QColor violet{0x48, 0x0C, 0xA8};
inline const QColor indigo{0x3A, 0x0C, 0xA3};
inline const QColor blue{0x43, 0x61, 0xEE};
inline const QColor sky{0x48, 0x95, 0xEF};
inline const QColor cyan{0x4C, 0xC9, 0xF0};
inline const QColor red{0xE7, 0x4C, 0x3C};     // challenges' bullets
inline const QColor coral{0xFF, 0x6B, 0x6B};
inline const QColor gold{0xFF, 0xD7, 0x00};    // stars
inline const QColor night{0x1A, 0x16, 0x40};   // dialogs, the policy pages' menus, fields' floated labels
inline const QColor midnight{0x16, 0x14, 0x3A}; // menus and dialogs
inline const QColor drawer{0x12, 0x10, 0x33};
inline const QColor drawerShade{0x0B, 0x09, 0x1F, 235};
inline const QColor gymDialog{0x24, 0x1E, 0x5C};
inline const QColor lightText{0x1C, 0x1B, 0x1F}; // text of the light popups and dialogs
inline const QColor lightBody{0x49, 0x45, 0x4F};
inline const QColor payGreen{0x4C, 0xAF, 0x50};
inline const QColor payGreenDark{0x08, 0x7F, 0x5B};
inline const QColor policyPurple{0x9C, 0x27, 0xB0};
inline const QColor policyPurpleDark{0x4A, 0x14, 0x8C};
inline const QColor loginBlue{0x21, 0x96, 0xF3};
inline const QColor registerPink{0xE9, 0x1E, 0x63};
inline const QColor registerPinkDark{0x88, 0x0E, 0x4F};
} // namespace Public

} // namespace Tokens

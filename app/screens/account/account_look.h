#pragma once
#include "ui/tokens.h"

// The account screens' colours and text styles; their roles' rules are in account_look.cpp.
namespace Tokens {

// ---- the account screens: sign-in, registration, password reset, the blocked page
namespace Account {
inline const QColor hint{0x78, 0x90, 0x9C}; // quiet field icons
// the sign-in page's brand panel
inline const QColor brandStart{0x1E, 0x88, 0xE5};
inline const QColor onBrand = QColor::fromRgbF(1, 1, 1, 0.88);
inline constexpr TextStyle brandTitle{26, QFont::Bold};
// the blocked page
inline const QColor rose{0xFF, 0x4D, 0x6D};
inline const QColor violet{0x7C, 0x4D, 0xFF};
inline const QColor sky{0x00, 0xB0, 0xFF};
inline const QColor failureRed{0xE0, 0x33, 0x4F};
inline const QColor ember{0xFF, 0x8A, 0x5B}; // the blocked badge's and retry button's second colour
inline const QColor teal{0x38, 0xAE, 0xCC};
inline const QColor mint{0x05, 0xC7, 0x93};
inline const QColor activeGreen{0x1E, 0x9E, 0x5A};
// the sign-in page
inline const QColor pageStart{0x42, 0xA5, 0xF5}; // the page gradient's first colour
inline const QColor fieldIcon{0x60, 0x7D, 0x8B};
inline const QColor caption{0x45, 0x5A, 0x64};
inline const QColor invalidBorder{0xE5, 0x73, 0x73};
inline const QColor disabledFill{0xF5, 0xF5, 0xF5};
inline const QColor promptText{0x61, 0x61, 0x61};
inline const QColor buttonDisabled{0xDC, 0xE7, 0xF3};
inline const QColor buttonDisabledText{0x6F, 0x8A, 0xA8};
inline const QColor scrollHandle{0xB0, 0xBE, 0xC5};
inline const QColor scrollHandleHover{0x90, 0xA4, 0xAE};
inline const QColor warningSoft{0xFF, 0xF3, 0xE0};
inline const QColor warningEdge{0xFF, 0xB7, 0x4D};
// choosing the business type
inline const QColor pictureEnd{0xD0, 0xE4, 0xF8};    // a missing picture's wash
inline const QColor pictureMark{0xA9, 0xC9, 0xEC};
inline const QColor pictureFailed{0x64, 0x9B, 0xD8};
inline const QColor stripStart{0x15, 0x65, 0xC0};
inline const QColor stripEnd{0x1E, 0x88, 0xE5};
inline const QColor typeCardBorder{0xE3, 0xE9, 0xF3};
inline const QColor typeName{0x26, 0x32, 0x38};
inline const QColor featureText{0x37, 0x47, 0x4F};
inline constexpr TextStyle recommendedName{17, QFont::Bold};
inline const QColor fieldBorder{0xCF, 0xD8, 0xDC};
// the password reset flow
namespace Auth {
inline const QColor navy{0x0B, 0x12, 0x35};
inline const QColor navyMid{0x1E, 0x1B, 0x4B};
inline const QColor navyEnd{0x31, 0x2E, 0x81};
inline const QColor glowBlue{0x3B, 0x82, 0xF6};
inline const QColor indigo{0x4F, 0x46, 0xE5};
inline const QColor indigoLight{0x63, 0x66, 0xF1};
inline const QColor indigoDeep{0x43, 0x38, 0xCA};
inline const QColor amber{0xF5, 0x9E, 0x0B};
inline const QColor errorRed{0xE2, 0x45, 0x2E};
inline const QColor successGreen{0x1F, 0x9D, 0x64};
inline const QColor title{0x0F, 0x17, 0x2A};
inline const QColor grey{0x64, 0x74, 0x8B};
inline const QColor fieldFill{0xF1, 0xF4, 0xFB};
inline const QColor fieldBorder{0xE1, 0xE7, 0xF0};
inline const QColor fieldHover{0xE4, 0xE9, 0xF5};
inline const QColor labelText{0x1E, 0x29, 0x3B};
inline const QColor quiet{0x94, 0xA3, 0xB8};      // disabled links and boxes
inline const QColor boxDisabled{0xDC, 0xE2, 0xEC};
inline const QColor boxDisabledBorder{0xD3, 0xDA, 0xE6};
inline const QColor buttonDisabled{0xB3, 0xBC, 0xCB};
inline const QColor fieldIcon{0x8A, 0x96, 0xA8};
inline const QColor shadow{0x02, 0x06, 0x17};
} // namespace Auth
// the registration flow's backdrop and widgets
namespace Register {
inline const QColor page{0xF3, 0xF6, 0xFB};
inline const QColor fieldFill{0xF6, 0xF8, 0xFC};
inline const QColor fieldBorder{0xD5, 0xDD, 0xEA};
inline const QColor fieldText{0x21, 0x21, 0x21};
inline const QColor accent{0x19, 0x76, 0xD2};     // focus, links, the done step's line
inline const QColor errorFill{0xFF, 0xF8, 0xF8};
inline const QColor deepBlue{0x0D, 0x47, 0xA1};   // titles and code digits
inline const QColor label{0x37, 0x47, 0x4F};
inline const QColor subtitle{0x60, 0x7D, 0x8B};
inline const QColor section{0x26, 0x32, 0x38};     // also a done step's label
inline const QColor cardBorder{0xE3, 0xE9, 0xF3};
inline const QColor quietLabel{0x78, 0x90, 0x9C};  // also an open step's number
inline const QColor onHeader = QColor::fromRgbF(1, 1, 1, 0.16);
inline const QColor onHeaderBorder = QColor::fromRgbF(1, 1, 1, 0.30);
inline const QColor onHeaderHover = QColor::fromRgbF(1, 1, 1, 0.28);
inline const QColor onBlueOutline = QColor::fromRgbF(1, 1, 1, 0.7);
inline const QColor softButton{0xEE, 0xF3, 0xFB};
inline const QColor softButtonHover{0xDC, 0xE7, 0xF7};
inline const QColor disabledText{0x90, 0xA4, 0xAE}; // also an open step's label
inline const QColor linkDisabled{0x9E, 0x9E, 0x9E};
inline const QColor onBlueText{0x15, 0x65, 0xC0};
inline const QColor stepStart{0x42, 0xA5, 0xF5};
inline const QColor stepEnd{0x15, 0x65, 0xC0};
inline const QColor stepOpen{0xE0, 0xE6, 0xEE};
inline const QColor lineOpen{0xCF, 0xD8, 0xDC};
} // namespace Register
} // namespace Account

} // namespace Tokens

#pragma once
#include "ui/tokens.h"

// The notification feed's colours and text styles; its roles' rules are in notifications_look.cpp.
namespace Tokens {

// ---- the notification feed
namespace Notifications {
inline const QColor primary{0x6A, 0x11, 0xCB};    // the bar, badges, unread cards
inline const QColor secondary{0x25, 0x75, 0xFC};  // the bar's and badges' second colour
inline const QColor accent{0xFF, 0x4D, 0x4D};     // unread marks and the count pill
inline const QColor done{0x43, 0xA0, 0x47};       // a finished action's message
inline const QColor markRead{0x1E, 0x88, 0xE5};
inline const QColor deleteRead{0xFB, 0x8C, 0x00};
inline const QColor cancelText{0x61, 0x61, 0x61};
inline constexpr TextStyle pill{12, QFont::Bold};
inline constexpr TextStyle banner{14, QFont::DemiBold};
} // namespace Notifications

} // namespace Tokens

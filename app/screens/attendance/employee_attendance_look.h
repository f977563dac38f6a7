#pragma once
#include "ui/tokens.h"

// The employees' daily attendance and monthly report: their colours; the
// rules of their roles are in employee_attendance_look.cpp.
namespace Tokens {
namespace EmployeeAttendance {
inline const QColor primary{0x34, 0x98, 0xDB};   // title bar, buttons, highlights
inline const QColor secondary{0x29, 0x80, 0xB9}; // the blue gradients' second colour
inline const QColor accent{0xE7, 0x4C, 0x3C};    // errors, check-out
inline const QColor light{0xEC, 0xF0, 0xF1};     // the day's page
inline const QColor dark{0x2C, 0x3E, 0x50};      // dark text
inline const QColor green{0x2E, 0xCC, 0x71};     // successes, the checked-in panel
inline const QColor greenHover{0x27, 0xAE, 0x60};
inline const QColor blueHover{0x2A, 0x7A, 0xB0};
inline const QColor redHover{0xC0, 0x39, 0x2B};
inline const QColor disabled{0xBD, 0xC3, 0xC7};
inline const QColor selectedCard{0xE3, 0xF2, 0xFD};
inline const QColor optionFill{0xF8, 0xF9, 0xFA};
inline const QColor optionBorder{0xDE, 0xE2, 0xE6};
inline const QColor skeletonBand{0xF1, 0xF3, 0xF5};
inline const QColor skeletonBlock{0xE9, 0xEC, 0xEF};
inline const QColor grey{0x95, 0xA5, 0xA6};
inline const QColor grey600{0x75, 0x75, 0x75};
inline const QColor rowBorder{0xE0, 0xE0, 0xE0};
// The badges of the day.
inline const QColor checkedIn{0x2E, 0xCC, 0x71};
inline const QColor checkedOut{0xE7, 0x4C, 0x3C};
inline const QColor absent{0xE6, 0x7E, 0x22};
inline const QColor leave{0x9B, 0x59, 0xB6};
inline const QColor holiday{0xF1, 0xC4, 0x0F};
inline const QColor notMarked{0x95, 0xA5, 0xA6};
// The month's records and the report's employee cards.
inline const QColor present{0x4C, 0xAF, 0x50};
inline const QColor monthAbsent{0xF4, 0x43, 0x36};
inline const QColor monthLeave{0xFF, 0x98, 0x00};
inline const QColor monthHoliday{0x9C, 0x27, 0xB0};
inline const QColor monthOther{0x9E, 0x9E, 0x9E};
inline const QColor chosenEmployee{0xF8, 0xFF, 0xF9};
} // namespace EmployeeAttendance
} // namespace Tokens

/*
 * Supplies the style sheet rules for the widgets of the attendance page and registers them under
 * one name. The page marks a widget with a uiRole, and the selector naming that role here dresses
 * it, so a role must be spelled alike on both sides.
 */
#include "employee_attendance_look.h"

#include "ui/theme_looks.h"

namespace {

// Appends to the sheet and leaves what s already holds. Each head repeats the top radius of its
// card, 18 for the form and 16 for the panel, so the two change together or the head's corners
// stick out.
void employeeAttendanceRules(QString &s)
{
    using ThemeLooks::css;
    using Tokens::alpha;
    namespace E = Tokens::EmployeeAttendance;
    // The first arg call fills %1 to %9 and the second the three places left, %10 to %12, so a new
    // colour must keep this numbering. Buttons read palette(button) and palette(midlight), which
    // lets one rule serve buttons of different colours. The radio mark is 14 wide plus a border of
    // 2 on each side, 18 in all, hence its radius of 9.
    s += QStringLiteral("QWidget[uiRole=\"empAttPage\"] { background: %1; }"
                        "QWidget[uiRole=\"empAttCard\"] { background: white; border-radius: 18px; }"
                        "QWidget[uiRole=\"empAttPanelCard\"] { background: white; border-radius: 16px; }"
                        // Drawn over the form's white card, so edged to stand apart from it.
                        "QWidget[uiRole=\"empAttProgressCard\"] { background: white; border: 1px solid %5; border-radius: 16px; }"
                        "QWidget[uiRole=\"empAttFormHead\"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2,"
                        " stop:1 %3); border-top-left-radius: 18px; border-top-right-radius: 18px; }"
                        "QWidget[uiRole=\"empAttPanelHead\"] { background: %4; border-top-left-radius: 16px;"
                        " border-top-right-radius: 16px; }"
                        "QWidget[uiRole=\"empAttBand\"] { background: %11; border-radius: 8px; }"
                        "QWidget[uiRole=\"empAttRow\"] { background: white; border: 1px solid %5; border-radius: 10px; }"
                        "QPushButton[uiRole=\"empAttButton\"] { background: palette(button); color: white; border: none;"
                        " border-radius: 10px; padding: 10px 16px; font-weight: 600; }"
                        "QPushButton[uiRole=\"empAttButton\"]:hover { background: palette(midlight); }"
                        "QPushButton[uiRole=\"empAttButton\"]:disabled { background: %6; color: white; }"
                        "QToolButton[uiRole=\"empAttSmall\"] { background: palette(button); border: none; border-radius: 8px;"
                        " padding: 4px; }"
                        "QToolButton[uiRole=\"empAttSmall\"]:hover { background: palette(midlight); }"
                        "QToolButton[uiRole=\"empAttSmall\"]:disabled { background: %6; }"
                        "QToolButton[uiRole=\"empAttClose\"] { background: transparent; border: none; padding: 2px; }"
                        "QToolButton[uiRole=\"empAttClose\"]:hover { background: rgba(255, 255, 255, 40); border-radius: 6px; }"
                        "QRadioButton[uiRole=\"empAttOption\"] { background: %7; border: 1px solid %8; border-radius: 10px;"
                        " padding: 10px 12px; color: %9; }"
                        "QRadioButton[uiRole=\"empAttOption\"]:checked { background: %10; border: 1px solid %2; }"
                        "QRadioButton[uiRole=\"empAttOption\"]::indicator { width: 14px; height: 14px; border-radius: 9px;"
                        " border: 2px solid %12; background: white; }"
                        // The chosen one's dot in the screen's blue.
                        "QRadioButton[uiRole=\"empAttOption\"]::indicator:checked { border: 2px solid %2;"
                        " background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 %2, stop:0.55 %2,"
                        " stop:0.6 white, stop:1 white); }")
             .arg(css(E::light), css(E::primary), css(E::secondary), css(E::green), css(E::rowBorder), css(E::disabled),
                  css(E::optionFill), css(E::optionBorder), css(E::dark))
             .arg(css(alpha(E::primary, 15)), css(alpha(E::primary, 26)), css(E::grey600));
}

} // namespace

TESSA_LOOKS(registerEmployeeAttendanceLooks)
{
    // Hands over the function, not its text: the rules are built when it is called.
    ThemeLooks::add({QStringLiteral("employeeAttendance"), employeeAttendanceRules});
}

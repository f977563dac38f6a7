// The attendance card pages' own roles: the mode buttons on the page's band
// (their colours given per button with Theme::setRoleColors).
#include "ui/theme_looks.h"

namespace {

void attendanceRules(QString &s)
{
    s += QStringLiteral("QPushButton[uiRole=\"attendanceMode\"] { background: palette(button); color: palette(button-text);"
                        " border: none; border-radius: 10px; padding: 6px 10px; font-size: 14px; font-weight: 600; }"
                        "QPushButton[uiRole=\"attendanceMode\"]:hover { background: palette(midlight); }"
                        "QPushButton[uiRole=\"attendanceMode\"]:disabled { color: palette(mid); }");
}

} // namespace

TESSA_LOOKS(registerAttendanceLooks)
{
    ThemeLooks::add({QStringLiteral("attendance"), attendanceRules});
}

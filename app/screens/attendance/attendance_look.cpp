// The attendance card pages' own roles: the mode buttons on the page's band
// (their colours given per button with Theme::setRoleColors), and the date
// picker's calendar in the page's colour (the chosen day, the month's head).
#include "ui/theme_looks.h"

namespace {

void attendanceRules(QString &s)
{
    s += QStringLiteral("QPushButton[uiRole=\"attendanceMode\"] { background: palette(button); color: palette(button-text);"
                        " border: none; border-radius: 10px; padding: 6px 10px; font-size: 14px; font-weight: 600; }"
                        "QPushButton[uiRole=\"attendanceMode\"]:hover { background: palette(midlight); }"
                        "QPushButton[uiRole=\"attendanceMode\"]:disabled { color: palette(mid); }");
}

// The page's colour is the button colour given with Theme::setRoleColors,
// the days' ink its text colour.
void attendanceCalendarRules(QString &s)
{
    s += QStringLiteral("QCalendarWidget[uiRole=\"attendanceCalendar\"] QAbstractItemView { background: white;"
                        " color: palette(button-text); selection-background-color: palette(button); selection-color: white;"
                        " outline: none; }"
                        // Other months' days take the disabled ink: grey, as the days that cannot be picked.
                        "QCalendarWidget[uiRole=\"attendanceCalendar\"] QAbstractItemView:disabled { color: #BDBDBD; }"
                        "QCalendarWidget[uiRole=\"attendanceCalendar\"] QWidget[calendarPart=\"bar\"] {"
                        " background: palette(button); border-radius: 10px; }"
                        "QCalendarWidget[uiRole=\"attendanceCalendar\"] QToolButton { color: white; background: transparent;"
                        " border: none; padding: 4px 8px; font-weight: 600; }"
                        "QCalendarWidget[uiRole=\"attendanceCalendar\"] QToolButton:hover { background: rgba(255, 255, 255, 40);"
                        " border-radius: 8px; }");
}

} // namespace

TESSA_LOOKS(registerAttendanceLooks)
{
    ThemeLooks::add({QStringLiteral("attendance"), attendanceRules, {QStringLiteral("attendanceCalendar")}, attendanceCalendarRules});
}

/*
 * Adds the style rules for calendars whose uiRole is "studentCalendar" to the app's looks: the
 * registration hands ThemeLooks that role together with a function that appends the rules to a
 * string passed in.
 */
#include "student_attendance_look.h"

#include "ui/theme_looks.h"

namespace {

// The attendance date's calendar in the screen's green: the chosen day,
// the month's head and its arrows.
void studentCalendarRules(QString &s)
{
    using ThemeLooks::css;
    namespace Hue = Tokens::StudentAttendance;
    // %2 stands twice, so one colour fills both the chosen day and the bar. The three-argument
    // arg() replaces %1 to %3 in a single pass, and += keeps the rules already in the string.
    s += QStringLiteral("QCalendarWidget[uiRole=\"studentCalendar\"] QAbstractItemView { background: white; color: %1;"
                        " selection-background-color: %2; selection-color: white; outline: none; }"
                        "QCalendarWidget[uiRole=\"studentCalendar\"] QAbstractItemView:disabled { color: %3; }"
                        "QCalendarWidget[uiRole=\"studentCalendar\"] QWidget[calendarPart=\"bar\"] { background: %2;"
                        " border-radius: 10px; }"
                        "QCalendarWidget[uiRole=\"studentCalendar\"] QToolButton { color: white; background: transparent; border: none;"
                        " padding: 4px 8px; font-weight: 600; }"
                        "QCalendarWidget[uiRole=\"studentCalendar\"] QToolButton:hover { background: rgba(255, 255, 255, 40);"
                        " border-radius: 8px; }")
             .arg(css(Hue::ink), css(Hue::deep), css(Hue::muted));
}

} // namespace

TESSA_LOOKS(registerStudentAttendanceLooks)
{
    ThemeLooks::add({QStringLiteral("studentAttendance"), nullptr, {QStringLiteral("studentCalendar")},
                     studentCalendarRules});
}

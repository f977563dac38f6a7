#include "calendar_parts.h"
#include "theme_looks.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QToolButton>

namespace {
template <typename Part>
Part *calendarPart(const QCalendarWidget *calendar, const char *qtName)
{
    return calendar->findChild<Part *>(QLatin1String(qtName));
}
// A date picker's calendar in its page's colour (role "tintedCalendar"): the
// chosen day and the month's head.
void tintedCalendarRules(QString &s)
{
    s += QStringLiteral("QCalendarWidget[uiRole=\"tintedCalendar\"] QAbstractItemView { background: white;"
                        " color: palette(button-text); selection-background-color: palette(button); selection-color: white;"
                        " outline: none; }"
                        // Other months' days take the disabled ink: grey, as the days that cannot be picked.
                        "QCalendarWidget[uiRole=\"tintedCalendar\"] QAbstractItemView:disabled { color: #BDBDBD; }"
                        "QCalendarWidget[uiRole=\"tintedCalendar\"] QWidget[calendarPart=\"bar\"] {"
                        " background: palette(button); border-radius: 10px; }"
                        "QCalendarWidget[uiRole=\"tintedCalendar\"] QToolButton { color: white; background: transparent;"
                        " border: none; padding: 4px 8px; font-weight: 600; }"
                        "QCalendarWidget[uiRole=\"tintedCalendar\"] QToolButton:hover { background: rgba(255, 255, 255, 40);"
                        " border-radius: 8px; }");
}

// A calendar with a range: the days of the months either side take the
// disabled ink, so those past the range look as grey as the month's own
// (a sheet's colour rule otherwise gives that ink the words' black).
void rangedCalendarRules(QString &s)
{
    s += QStringLiteral("QAbstractItemView[calendarPart=\"days\"]:disabled { color: #BDBDBD; }");
}

} // namespace

TESSA_LOOKS(registerCalendarLooks)
{
    ThemeLooks::add({QStringLiteral("calendar"), rangedCalendarRules, {QStringLiteral("tintedCalendar")}, tintedCalendarRules});
}

void CalendarParts::mark(QCalendarWidget *calendar)
{
    const auto name = [](QWidget *part, const char *what) {
        if (part)
            part->setProperty("calendarPart", QLatin1String(what));
    };
    name(bar(calendar), "bar");
    name(previousMonth(calendar), "previousMonth");
    name(nextMonth(calendar), "nextMonth");
    name(days(calendar), "days");
}

QWidget *CalendarParts::bar(const QCalendarWidget *calendar)
{
    return calendarPart<QWidget>(calendar, "qt_calendar_navigationbar");
}

QToolButton *CalendarParts::previousMonth(const QCalendarWidget *calendar)
{
    return calendarPart<QToolButton>(calendar, "qt_calendar_prevmonth");
}

QToolButton *CalendarParts::nextMonth(const QCalendarWidget *calendar)
{
    return calendarPart<QToolButton>(calendar, "qt_calendar_nextmonth");
}

QAbstractItemView *CalendarParts::days(const QCalendarWidget *calendar)
{
    return calendarPart<QAbstractItemView>(calendar, "qt_calendar_calendarview");
}

void CalendarParts::greyOutsideRange(QCalendarWidget *calendar)
{
    // Qt draws the other months' days in the disabled ink whatever their format.
    mark(calendar);
    QTextCharFormat unavailable;
    unavailable.setForeground(QColor(0xBD, 0xBD, 0xBD));
    // A month's page shows at most six weeks: the days past either end on it.
    for (int i = 1; i <= 42; ++i) {
        calendar->setDateTextFormat(calendar->minimumDate().addDays(-i), unavailable);
        calendar->setDateTextFormat(calendar->maximumDate().addDays(i), unavailable);
    }
}

#include "calendar_parts.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QToolButton>

namespace {
template <typename Part>
Part *calendarPart(const QCalendarWidget *calendar, const char *qtName)
{
    return calendar->findChild<Part *>(QLatin1String(qtName));
}
} // namespace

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

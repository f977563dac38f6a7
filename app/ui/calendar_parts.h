#pragma once

class QAbstractItemView;
class QCalendarWidget;
class QToolButton;
class QWidget;

// The parts of a calendar the program restyles: the bar over the days with
// the month's two arrows, and the days. Qt knows them only by object names
// of its own, and this is the one place that uses them. `mark` gives each
// part the property `calendarPart` ("bar", "previousMonth", "nextMonth",
// "days") that style sheets select; Theme::setStyleRole marks a calendar it
// gives a role. A Qt that names them otherwise fails tests/ui, not quietly
// a screen.
namespace CalendarParts {
void mark(QCalendarWidget *calendar);
QWidget *bar(const QCalendarWidget *calendar);
QToolButton *previousMonth(const QCalendarWidget *calendar);
QToolButton *nextMonth(const QCalendarWidget *calendar);
QAbstractItemView *days(const QCalendarWidget *calendar);
// Days outside the calendar's range drawn grey: Qt draws them as every other
// day, yet ignores a click on one.
void greyOutsideRange(QCalendarWidget *calendar);
} // namespace CalendarParts

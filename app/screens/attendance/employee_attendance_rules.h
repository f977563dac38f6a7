#pragma once
#include "ui/icons.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// The display rules of the employees' daily attendance and of their monthly
// report: pure functions, one place for each rule.
namespace EmployeeAttendanceRules {

// ---- the day ----

// An employee's key on the screen: the record's `id` in text form ("null"
// for a record without one).
QString idOf(const QJsonObject &record);

// An employee's attendance on the day shown, as the status answer gives it.
struct DayEntry
{
    QString status;            // as sent; empty when missing or null ("not_marked")
    bool hasCheckedIn = false; // missing or not a boolean: false
    QString checkInTime;       // where the answer gives it; empty otherwise
    QString checkOutTime;      // the same
};
DayEntry entryOf(const QJsonValue &value);
// Whether a check-in over the day's entry replaces times stored for it: it
// names some, or it is a present day (whose times an answer may leave out).
bool checkInReplacesTimes(const std::optional<DayEntry> &entry);

// The badge of a card: its icon, colour and words.
struct Badge
{
    MaterialIcon icon;
    QColor color;
    QString text;
};
Badge badgeOf(const std::optional<DayEntry> &entry);

// The one button the marking form offers.
enum class Action { CheckIn, CheckOut };
Action actionFor(const std::optional<DayEntry> &entry);
// A check-out time set by hand against the day's check-in: later, the same
// minute (no time worked), or earlier (the next morning: a night shift);
// unknown without a check-in time that reads.
enum class CheckOutOrder { Later, Same, Earlier, Unknown };
CheckOutOrder checkOutOrder(const QString &checkIn, QTime checkOut);
// The check-in button's words for the status chosen.
QString checkInLabel(const QString &chosenStatus);

// "employee_email", else "email", else "user_email" (blanks around left
// out; blank or "null" skipped); "N/A" when none holds an address.
QString emailOf(const QJsonObject &record);
// The photo's path below the service host: "/institute/" and the record's
// `employee_image_path`, or the stock placeholder without one.
QString photoPathOf(const QJsonObject &record);
// A record's text under `key`, or `missing` when absent or null.
QString textOr(const QJsonObject &record, const QString &key, const QString &missing);

// The checked-in list's time: "9:05 AM" from "09:05:00"; a text it cannot
// read comes back as it was.
QString panelTime(const QString &text);

// The page by its body's width: columns, a card's width to its height,
// side margins, the form's and the checked-in panel's widths (never wider
// than the page less the margins of 20 around them).
int columnsFor(qreal width);
double ratioFor(qreal width);
int sideMarginFor(qreal width);
int formWidthFor(qreal width);
int panelWidthFor(qreal width);
inline constexpr int kGap = 16;
inline constexpr int kMaxColumnWidth = 1400;

// ---- the month ----

// A time of day or a date as the report reads them: ISO 8601 (a two-digit
// hour, optional minutes, seconds and fraction, an optional zone; local
// without one); none when unreadable.
std::optional<QDateTime> readTime(const QString &text);
std::optional<QDateTime> readDate(const QString &text);
// "09:05"; an unreadable text comes back unchanged.
QString reportTime(const QString &text);
// "5 Mar 2024"; an unreadable text comes back unchanged.
QString reportDate(const QString &text);
// "Tue"; empty when unreadable.
QString dayName(const QString &text);
// "8h 30m" from check-in to check-out; a check-out before the check-in is
// the next morning (a night shift); "-" unless both are there and readable.
QString duration(const QString &checkIn, const QString &checkOut);
QString capitalizeFirst(const QString &text);
QString monthName(int month);     // "Jan"
QString monthFullName(int month); // "January"
// A record's colour by its status (exact words).
QColor recordColor(const QString &status);

} // namespace EmployeeAttendanceRules

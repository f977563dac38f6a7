#pragma once
#include <QColor>
#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

// One status a use offers: what is stored, what is shown, its colour.
struct AttendanceStatus
{
    QString key; // stored lower case: "present", "half_day" ...
    QString label;
    QColor color;
};

// A person's mark of one day as the screens hold it.
struct AttendanceMark
{
    QString status; // normalised: lower case, empty when not marked
    QString checkIn;  // "HH:mm:ss" or empty
    QString checkOut; // "HH:mm:ss" or empty
    bool checkedIn = false; // the back end says a check-in is on record
    QDate date;
    bool isMarked() const { return !status.isEmpty(); }
};

// The rules every attendance screen follows alike.
namespace AttendanceRules {

// A stored status as compared everywhere: trimmed, lower case, blanks and
// hyphens as underscores ("Half Day" is "half_day"); a record without a
// status (missing, null, blank) is not marked, on every screen.
QString normalise(const QJsonValue &status);

// The status among `statuses`; a status outside the list is kept with its
// own words and the grey of "not marked"; none gives the not-marked entry.
AttendanceStatus describe(const QList<AttendanceStatus> &statuses, const QString &normalised);
inline const QColor notMarkedColor{0x9E, 0x9E, 0x9E};
inline const QString notMarkedLabel = QStringLiteral("Not Marked");

// "HH:mm" or "HH:mm:ss" with two-digit hours, else none.
std::optional<QTime> parseTime(const QString &text);
// What goes out: "HH:mm:ss".
QString wireTime(const QTime &time);
// "9:05 AM"; a text that is no time comes back as it was, empty as "-".
QString displayTime(const QString &text);

// Minutes worked from a check-in to a check-out; a check-out earlier than
// the check-in is the next morning (a night shift); none without both.
std::optional<int> durationMinutes(const QString &checkIn, const QString &checkOut);
// "8h 30m"; "-" for none.
QString displayDuration(std::optional<int> minutes);

// Marks counted by status (normalised keys; "" for not marked).
QHash<QString, int> countByStatus(const QList<AttendanceMark> &marks);

// The days of a month a person can be marked on: from its first day (or
// the day they joined, when later) to its last (or today, when earlier).
// Empty when the month lies wholly after today or before they joined.
struct DaySpan
{
    QDate first, last;
    bool isEmpty() const { return !first.isValid() || !last.isValid() || last < first; }
    int days() const { return isEmpty() ? 0 : int(first.daysTo(last)) + 1; }
    bool contains(const QDate &day) const { return !isEmpty() && day >= first && day <= last; }
};
DaySpan markableDays(const QDate &month, const QDate &today, const QDate &joined = {});

// The first and the last day of a date's month.
QDate monthStart(const QDate &day);
QDate monthEnd(const QDate &day);

// Batch times as the institute sorts and sends them: by time of day
// ("9:00" before "10:00"), each as "HH:mm"; a text that is no time keeps
// its words and goes last.
int batchMinutes(const QString &batch);
QString batchWire(const QString &batch);
QStringList sortedBatches(const QStringList &batches);

} // namespace AttendanceRules

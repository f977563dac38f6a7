#pragma once
#include <QColor>
#include <QDate>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QTime>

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
    QDate date;
    bool isMarked() const { return !status.isEmpty(); }
};

// The rules every attendance screen follows alike.
namespace AttendanceRules {

// A stored status as compared everywhere: trimmed, lower case, blanks and
// hyphens as underscores ("Half Day" is "half_day"); a record without a
// status (missing, null, blank) is not marked, on every screen.
QString normalise(const QJsonValue &status);

// What a mark without status says.
inline const QString notMarkedLabel = QStringLiteral("Not Marked");

// What goes out: "HH:mm:ss".
QString wireTime(const QTime &time);

// A stored time of day as a question names it: "9:50:23 PM" ("9:50 PM" on
// the minute); a text that is no time comes back as it was.
QString spokenTime(const QString &stored);
// The times a day holds, as a question names them: "in at 9:05 AM and out
// at 6:10 PM", "in at 9:05 AM", "out at 6:10 PM"; empty for none.
QString storedTimes(const QString &checkIn, const QString &checkOut);

// The first and the last day of a date's month.
QDate monthStart(const QDate &day);
QDate monthEnd(const QDate &day);

// Batch times as the institute sorts them: by time of day ("9:00" before
// "10:00", "07:30 PM" after both); a text that is no time goes last.
int batchMinutes(const QString &batch);
QStringList sortedBatches(const QStringList &batches);

} // namespace AttendanceRules

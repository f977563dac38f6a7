#pragma once
#include "net/api_errors.h"
#include "net/call.h"
#include "ui/icons.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The institute's student attendance: its records, how answers are read,
// the display forms, and the calls of the marking and the monthly view.
namespace StudentAttendance {

struct Teacher
{
    QString id;   // the text form of `id`; empty when none came
    QString name; // "Unknown" when none came
};

struct Student
{
    qint64 id = 0;
    QString name; // "Unknown" when none came
    QString father;
    QString roll;
    QString course;
    QString imagePath; // below the service host's /institute/ folder
};

// A teacher's students by batch time: the batch times as received, in
// order of the time of day (a text that is no time last), each with its
// students in the answer's order.
struct Batches
{
    QStringList times;
    QHash<QString, QList<Student>> students;
    int total() const;
    bool isEmpty() const { return times.isEmpty(); }
};

// The teachers of an answer, in its order (none when `teachers` is no list).
QList<Teacher> teachersOf(const QJsonObject &answer);
// The students of an answer grouped by batch, students with an id below 1
// left out; none when an id is of a kind no id can be (a flag, a list).
std::optional<Batches> batchesOf(const QJsonObject &answer);

// One student's month from `attendance_view1`; none when `student` is no
// object, `attendance` no list or `percentage` no number.
struct Month
{
    QJsonObject student; // empty when none came
    QList<QJsonObject> records;
    double percentage = 0;
};
std::optional<Month> monthOf(const QJsonObject &answer);

// A status of a mark: what travels, what is shown, its colour and icon.
struct Status
{
    QString key; // "present", "absent", "leave", "holiday"
    QString label;
    QColor color;
    MaterialIcon icon;
};
// The four, in the order they are offered.
const QList<Status> &statuses();
// The status a mark's value names (the marking's lower-case values, or the
// view's capitalised words, compared exactly); any other text in grey
// with a question mark, under its own words.
Status statusOf(const QString &value, bool capitalised = false);

// A batch time on the 12-hour clock ("09:30:00" gives "9:30 AM", "18" gives
// "6:00 PM"); a text that is no time of day comes back unchanged.
QString formatTime(const QString &batch);
// The hour a batch tile is coloured by: the number before the first ":",
// 9 when there is none.
int batchHour(const QString &batch);
// "Wed, 05 Mar 2025".
QString prettyDate(const QDate &date);
// "2024-03" gives "March 2024"; a text that is no month comes back unchanged.
QString prettyMonth(const QString &month);
// The month `delta` months away, as "yyyy-MM"; none for a text that is no month.
std::optional<QString> shiftMonth(const QString &month, int delta);
QString monthKey(const QDate &date);
// The first day of a "yyyy-MM" month; invalid for anything else.
QDate monthStart(const QString &month);
// The English weekday ("Mon") of an ISO date or date-time, "-" for anything else.
QString weekdayOf(const QString &date);
// The first letter of a name in upper case, or `fallback` when it is empty.
QString initialOf(const QString &name, const QString &fallback);

// The calls, each with its own time limit and words.
struct Calls
{
    CallShape teachers;
    FailureTexts teachersTexts;
    CallShape students;
    FailureTexts studentsTexts;
    CallShape save;
    FailureTexts saveTexts;
    CallShape month;
    FailureTexts monthTexts;
};
// The marking's calls (15, 15 and 20 s) and the view's (30 s each).
const Calls &markingCalls();
const Calls &viewCalls();

// The fixed messages both pages share.
namespace Texts {
inline const QString sessionExpired = QStringLiteral("Session expired. Please login again.");
inline const QString noSession = QStringLiteral("User session expired. Please login again.");
inline const QString noTeachersInAnswer = QStringLiteral("No teachers found for your institute.");
inline const QString noStudents = QStringLiteral("No students found for this teacher.");
inline const QString studentsUnreadable = QStringLiteral("Error parsing student data. Please try again.");
inline const QString monthUnreadable = QStringLiteral("Error loading attendance: the server's answer could not be read.");
} // namespace Texts

} // namespace StudentAttendance

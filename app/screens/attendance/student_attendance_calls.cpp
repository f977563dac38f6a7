/*
 * Describes the server calls of the student attendance pages and turns their answers into typed
 * data and display texts. A page takes its set from markingCalls or viewCalls, which share paths
 * and failure words, and hands the answer object to teachersOf, batchesOf or monthOf. The latter
 * two return nothing when a needed value has the wrong kind, which keeps an unreadable answer
 * apart from an empty one. The remaining functions format batch times, dates and month keys,
 * falling back to the input or a fixed text when it does not parse.
 */
#include "student_attendance_calls.h"

#include "core/json_read.h"
#include "student_attendance_look.h"
#include "screens/attendance/attendance_rules.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace StudentAttendance {

namespace {

using Body = CallShape::Body;
namespace Hue = Tokens::StudentAttendance;

QString textOr(const QJsonObject &o, const char *key, const QString &fallback)
{
    return JsonRead::textForm(o.value(QLatin1String(key))).value_or(fallback);
}

// An id as the lists give it: a whole number, a text of digits (other text
// counts as 0), none at all (0); any other kind cannot be read.
std::optional<qint64> studentId(const QJsonValue &v)
{
    if (JsonRead::isMissing(v))
        return 0;
    // " 42 " reads as 42, while "A7" or a number too large for 64 bits reads as 0. batchesOf skips
    // a row with 0 but gives up the whole answer when no value comes back.
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok, 10);
        return ok ? n : 0;
    }
    return JsonRead::wholeNumber(v);
}

// The words every call of these pages shares: a lost session, a time-out,
// a refusal worded from the answer's `message`.
FailureTexts words(const QString &refused, const QString &network, const QString &unreadable)
{
    // The shared family is built first and then overridden. `rateLimited` is put together from the
    // prefix as it stands here, so changing `statusPrefix` afterwards does not update it.
    FailureTexts t = FailureTexts::family(refused, network, QString());
    t.sessionExpired = Texts::sessionExpired;
    t.timeout = QStringLiteral("Connection timeout. Please try again.");
    t.messageKeys = {QStringLiteral("message")};
    t.refusedFallback = QStringLiteral("Unknown error from server");
    t.notJson = unreadable;
    t.notAnObject = unreadable;
    // A 429 is one more failing status here; nothing waits or retries.
    t.rateLimited = t.statusPrefix + QStringLiteral("429");
    t.rateLimitedFromAnswer = false;
    return t;
}

Calls makeCalls(qint64 listMs, qint64 saveMs, qint64 monthMs)
{
    Calls c;
    c.teachers = CallShape::post(QStringLiteral("/institute/get_teachers1"), listMs);
    c.teachersTexts = words(QStringLiteral("Error: "), QStringLiteral("Failed to load teachers: "),
                            QStringLiteral("Error parsing teacher data. Please try again."));
    // The new prefix has to be repeated in `rateLimited`, because words() already composed that
    // text with the old one; otherwise a 429 would be worded differently from other statuses. The
    // students' texts need the same pair.
    c.teachersTexts.statusPrefix = QStringLiteral("Server Error: ");
    c.teachersTexts.rateLimited = QStringLiteral("Server Error: 429");
    c.teachersTexts.emptyAnswer = QStringLiteral("No teachers found.");
    c.students = CallShape::post(QStringLiteral("/institute/fetch_students_by_teacher1"), listMs);
    c.studentsTexts = words(QStringLiteral("Error: "), QStringLiteral("Failed to fetch students: "), Texts::studentsUnreadable);
    c.studentsTexts.statusPrefix = QStringLiteral("Server Error: ");
    c.studentsTexts.rateLimited = QStringLiteral("Server Error: 429");
    c.studentsTexts.emptyAnswer = Texts::noStudents;
    c.save = CallShape::post(QStringLiteral("/institute/save_attendance22"), saveMs, Body::Json);
    c.saveTexts = words(QStringLiteral("Error saving attendance: "), QStringLiteral("Error saving attendance: "),
                        QStringLiteral("Error parsing save response: the server's answer could not be read."));
    c.month = CallShape::post(QStringLiteral("/institute/attendance_view1"), monthMs);
    c.monthTexts = words(QStringLiteral("Failed to load attendance: "), QStringLiteral("Error loading attendance: "),
                         Texts::monthUnreadable);
    // This call takes its refusal wording from `error`, replacing the `message` key that words()
    // sets for the others.
    c.monthTexts.messageKeys = {QStringLiteral("error")};
    return c;
}

} // namespace

int Batches::total() const
{
    int n = 0;
    for (const QList<Student> &group : students)
        n += int(group.size());
    return n;
}

QList<Teacher> teachersOf(const QJsonObject &answer)
{
    QList<Teacher> out;
    // A missing or unreadable list gives an empty result, so a caller cannot tell it from an
    // answer with no teachers.
    const QJsonValue list = answer.value(QStringLiteral("teachers"));
    if (!list.isArray())
        return out;
    for (const QJsonObject &t : JsonRead::objects(list).value_or(QList<QJsonObject>{}))
        out.append({textOr(t, "id", QString()), textOr(t, "teacher_name", QStringLiteral("Unknown"))});
    return out;
}

std::optional<Batches> batchesOf(const QJsonObject &answer)
{
    Batches out;
    const QJsonValue list = answer.value(QStringLiteral("students"));
    // No array counts as no students, not as a failure; only an unreadable id below makes the
    // result nullopt.
    if (!list.isArray())
        return out;
    QStringList seen;
    for (const QJsonValue &entry : list.toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject row = entry.toObject();
        const auto id = studentId(row.value(QStringLiteral("id")));
        // One id of an unreadable kind rejects the entire answer, so a partial class list is never
        // returned as if complete.
        if (!id)
            return std::nullopt;
        if (*id < 1)
            continue;
        QString batch = textOr(row, "batch_time", QString());
        // The blank test trims, but a batch that passes is kept as it came, so it stays the exact
        // key of its group.
        if (batch.trimmed().isEmpty())
            batch = QStringLiteral("Unknown");
        Student s;
        s.id = *id;
        s.name = textOr(row, "student_name", QStringLiteral("Unknown"));
        s.father = textOr(row, "father_name", QString());
        s.roll = textOr(row, "roll_number", QString());
        s.course = textOr(row, "course_name", QString());
        s.imagePath = textOr(row, "image_path", QString());
        // The test has to come before the append below: operator[] creates the group, after which
        // the batch would always look known and never reach `seen`.
        if (!out.students.contains(batch))
            seen.append(batch);
        out.students[batch].append(s);
    }
    // By time of day: a text order would put 10:00 before 9:00.
    out.times = AttendanceRules::sortedBatches(seen);
    return out;
}

std::optional<Month> monthOf(const QJsonObject &answer)
{
    Month m;
    const QJsonValue student = answer.value(QStringLiteral("student"));
    // A missing student leaves the default in place, while any other kind that is not an object
    // fails the whole month. The percentage further down follows the same rule.
    if (student.isObject())
        m.student = student.toObject();
    else if (!JsonRead::isMissing(student))
        return std::nullopt;
    // Unlike the student and the percentage, the records have no missing case of their own here:
    // whatever JsonRead::objects cannot give a list for ends the reading.
    const auto records = JsonRead::objects(answer.value(QStringLiteral("attendance")));
    if (!records)
        return std::nullopt;
    m.records = *records;
    const QJsonValue share = answer.value(QStringLiteral("percentage"));
    if (share.isDouble())
        m.percentage = share.toDouble();
    else if (!JsonRead::isMissing(share))
        return std::nullopt;
    return m;
}

const QList<Status> &statuses()
{
    // Built once and returned by reference, so it lasts for the whole run. The key is the
    // lower-case form and the label the capitalised one; statusOf matches against either.
    static const QList<Status> all{{QStringLiteral("present"), QStringLiteral("Present"), Hue::present, MaterialIcon(0xe86c)},
                                   {QStringLiteral("absent"), QStringLiteral("Absent"), Hue::absent, MaterialIcon(0xe5c9)},
                                   {QStringLiteral("leave"), QStringLiteral("Leave"), Hue::leave, MaterialIcon(0xe615)},
                                   {QStringLiteral("holiday"), QStringLiteral("Holiday"), Hue::holiday, MaterialIcon(0xeb3e)}};
    return all;
}

Status statusOf(const QString &value, bool capitalised)
{
    // Matching is exact in the form chosen: "Present" is found only with `capitalised` true,
    // "present" only with it false.
    for (const Status &s : statuses())
        if (value == (capitalised ? s.label : s.key))
            return s;
    // An unknown status keeps its own text as both key and label, so it is still shown, in the
    // neutral colour.
    return {value, value, Hue::other, MaterialIcon(0xe8fd)};
}

QString formatTime(const QString &batch)
{
    const QStringList parts = batch.split(QLatin1Char(':'));
    bool hourOk = false;
    const int hour = parts.value(0).toInt(&hourOk, 10);
    // With no colon there is no minute to fail on, so this starts true and "9" becomes "9:00 AM".
    bool minuteOk = parts.size() < 2;
    const int minute = parts.size() < 2 ? 0 : parts.value(1).toInt(&minuteOk, 10);
    // Names such as "Unknown" and times out of range come back unchanged. "14:5" passes and shows
    // as "2:05 PM"; anything after a second colon is ignored.
    if (!hourOk || !minuteOk || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return batch;
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(shown)
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

int batchHour(const QString &batch)
{
    bool ok = false;
    // Takes the part before the first colon: "14:30" gives 14, and a batch without a leading
    // number, such as "Unknown", gives 9.
    const int hour = batch.section(QLatin1Char(':'), 0, 0).toInt(&ok, 10);
    return ok ? hour : 9;
}

QString prettyDate(const QDate &date)
{
    // The C locale keeps the names English whatever the system language: "Tue, 05 Mar 2024".
    return QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy"));
}

QDate monthStart(const QString &month)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    const auto m = shape.match(month.trimmed());
    if (!m.hasMatch())
        return {};
    // "2024-3" gives 1 March 2024. "2024-13" fits the pattern but makes an invalid date, so
    // callers test isValid() rather than rely on the match.
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1);
}

QString prettyMonth(const QString &month)
{
    const QDate first = monthStart(month);
    if (!first.isValid())
        return month;
    return QLocale::c().toString(first, QStringLiteral("MMMM yyyy"));
}

std::optional<QString> shiftMonth(const QString &month, int delta)
{
    const QDate first = monthStart(month);
    if (!first.isValid())
        return std::nullopt;
    // Counting from the first of the month avoids any clipping of the day, and years roll over:
    // "2024-01" with -1 gives "2023-12". The result is padded even when the input was not.
    return monthKey(first.addMonths(delta));
}

QString monthKey(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM"));
}

QString weekdayOf(const QString &date)
{
    QString text = date.trimmed();
    // The space between date and time becomes the "T" of ISO 8601 before parsing, so "2024-03-05
    // 09:00:00" is read as its date and gives "Tue".
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    QDate day = QDate::fromString(text, Qt::ISODate);
    // Second try as a full date-time; if that fails too, the invalid day ends as "-".
    if (!day.isValid())
        day = QDateTime::fromString(text, Qt::ISODate).date();
    return day.isValid() ? QLocale::c().toString(day, QStringLiteral("ddd")) : QStringLiteral("-");
}

QString initialOf(const QString &name, const QString &fallback)
{
    const QString trimmed = name.trimmed();
    // Trimming first keeps a leading space from becoming the initial: " ravi" gives "R", and a
    // blank name gives the fallback.
    return trimmed.isEmpty() ? fallback : trimmed.left(1).toUpper();
}

const Calls &markingCalls()
{
    // Built on first use and shared afterwards. The list calls get 15000 ms here against 30000 in
    // viewCalls; the save and month values are equal in both.
    static const Calls calls = makeCalls(15000, 20000, 30000);
    return calls;
}

const Calls &viewCalls()
{
    static const Calls calls = makeCalls(30000, 20000, 30000);
    return calls;
}

} // namespace StudentAttendance

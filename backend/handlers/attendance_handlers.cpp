// Attendance of every kind of business: employees' check-in and check-out,
// the hotel's staff, gym and library members marked per day, and the
// institute's students marked per teacher and batch. Every person named is
// checked against the caller's own records first; another account's id is
// refused with nothing read or stored.

#include "handlers/attendance_marks.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "http/router.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace tessa::backend {

namespace AttendanceMarks {

// Trimmed and lower-cased, so " Present " and "present" compare as equal. A missing status, or one
// that is not text, gives an empty text.
QString statusOf(const QJsonObject &data)
{
    return data.value(QStringLiteral("status")).toString().trimmed().toLower();
}

// The pattern insists on zero padding and nothing after the day, so 2024-2-5 is refused; QDate
// then refuses days that do not exist, such as 2024-02-30. Both cases give an invalid date, which
// callers test with isValid(). Unlike timeOf, it does not trim its input.
QDate dateOf(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!shape.match(text).hasMatch())
        return {};
    return QDate::fromString(text, Qt::ISODate);
}

// Brings a time to HH:mm:ss: 09:05 becomes 09:05:00, while 9:05 fails the pattern and 24:00 fits
// it but is no valid time. Both failures give an empty text, the same as no time at all, so a
// caller to whom the difference matters must look at the input too, as deskMark does.
QString timeOf(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d{2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto m = shape.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
}

namespace {

// Reads an id stored either as a number or as text. A missing key or text that is no number gives
// 0, which marks() drops, since it keeps only ids above zero.
qint64 personOf(const QJsonObject &data, const QString &key)
{
    const QJsonValue v = data.value(key);
    return v.isString() ? v.toString().toLongLong() : v.toInteger();
}

} // namespace

// Filters the owner's records of one kind by person and by day, with both end days included. An
// empty set of people means everybody, not nobody, so a caller holding an empty list of named
// people must not call this at all. Records without a usable person or date are passed over.
QList<Mark> marks(const RecordStore &records, qint64 owner, const QString &kind, const QString &personKey,
                  const QSet<qint64> &people, QDate from, QDate to)
{
    QList<Mark> out;
    for (const Record &r : records.list(owner, kind)) {
        Mark m;
        m.personId = personOf(r.data, personKey);
        m.date = dateOf(r.data.value(QStringLiteral("date")).toString());
        if (m.personId <= 0 || !m.date.isValid() || m.date < from || m.date > to)
            continue;
        if (!people.isEmpty() && !people.contains(m.personId))
            continue;
        m.recordId = r.id;
        m.data = r.data;
        out.append(m);
    }
    // Oldest day first. The sort must be stable: marks of the same day keep the order the store
    // listed them in, and put() takes the first of them as the newest.
    std::stable_sort(out.begin(), out.end(), [](const Mark &a, const Mark &b) { return a.date < b.date; });
    return out;
}

// Stores a person's mark for one day and returns its record id, or none on failure. The person,
// date and status keys are set here, over whatever data holds, so that marks() can find the record
// again. With records 12, 9 and 4 listed for the same day, 9 and 4 are removed, 12 is updated and
// 12 is returned.
std::optional<qint64> put(RecordStore &records, qint64 owner, const QString &kind, const QString &personKey,
                          qint64 personId, QDate date, QJsonObject data)
{
    data.insert(personKey, personId);
    data.insert(QStringLiteral("date"), date.toString(Qt::ISODate));
    data.insert(QStringLiteral("status"), statusOf(data));
    // The set holds exactly one person and so is never empty, which keeps marks() from returning
    // everybody's marks of the day.
    const QList<Mark> existing = marks(records, owner, kind, personKey, {personId}, date, date);
    if (existing.isEmpty())
        return records.insert(owner, kind, data);
    // A person's day holds one mark: the newest; any older twins go.
    for (qsizetype i = 1; i < existing.size(); ++i)
        records.remove(owner, existing.at(i).recordId);
    if (!records.update(owner, existing.first().recordId, data))
        return std::nullopt;
    return existing.first().recordId;
}

} // namespace AttendanceMarks

namespace {

namespace AM = AttendanceMarks;
namespace AK = RecordKinds;

Reply attOk(QJsonObject body)
{
    body.insert(QStringLiteral("success"), true);
    return Reply::json(body);
}

// A field left out and one holding only blanks both become an empty text, so the handlers need a
// single test for "not given".
QString attParam(const ApiRequest &r, const QString &name)
{
    return r.param(name).value_or(QString()).trimmed();
}

// Empty, non-numeric and overflowing texts fail the conversion; "0" and "-3" convert but are
// refused because ids are positive.
std::optional<qint64> attIdOf(const QString &text)
{
    bool okay = false;
    const qint64 id = text.trimmed().toLongLong(&okay);
    return okay && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

// The caller's live record of `kind` named by `text`; none for another
// account's, a deleted one or a record of another kind.
std::optional<Record> attOwn(const Services &s, const Account &caller, const QString &kind, const QString &text)
{
    const auto id = attIdOf(text);
    if (!id)
        return std::nullopt;
    // An id alone does not tell the kind of its record, so the kind is compared after the lookup.
    // Otherwise a student's id would pass where an employee is asked for.
    auto record = s.records.get(caller.id, *id);
    if (!record || record->kind != kind)
        return std::nullopt;
    return record;
}

// Ids given as "1,2,3" or as a JSON array of texts or numbers; every one
// must be the caller's own. None when one is not.
std::optional<QHash<qint64, Record>> attOwnPeople(const Services &s, const Account &caller, const QString &kind,
                                               const QString &given)
{
    QStringList parts;
    const QString text = given.trimmed();
    // Both forms end as a list of texts and go through the same ownership check: [3,"5"] gives the
    // parts "3" and "5". An array element that is neither text nor a whole number becomes "0",
    // which attIdOf refuses.
    if (text.startsWith(QLatin1Char('['))) {
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
        if (!doc.isArray())
            return std::nullopt;
        for (const QJsonValue &v : doc.array())
            parts.append(v.isString() ? v.toString() : QString::number(v.toInteger()));
    } else {
        // "1,,2" gives two parts and an empty text gives none. Naming nobody is therefore an empty
        // result, not a refusal, and callers have to handle it apart.
        parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    // Tested before the loop, because each part costs a lookup in the store. Repeated ids count
    // towards the limit although they end as one entry in the hash.
    if (parts.size() > 2000)
        return std::nullopt;
    QHash<qint64, Record> people;
    for (const QString &part : parts) {
        auto record = attOwn(s, caller, kind, part);
        if (!record)
            return std::nullopt;
        people.insert(record->id, *record);
    }
    return people;
}

QSet<qint64> attIdsOf(const QHash<qint64, Record> &people)
{
    QSet<qint64> ids;
    for (auto it = people.begin(); it != people.end(); ++it)
        ids.insert(it.key());
    return ids;
}

// Tells the client "no time" as JSON null where the stored mark holds an empty text or lacks the
// key.
QJsonValue attTimeOrNull(const QJsonObject &data, const QString &key)
{
    const QString t = data.value(key).toString();
    return t.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(t);
}

// ---- employees: check-in, check-out, the checked-in list, the month ----

const QStringList &dayStatuses()
{
    // Shared by the employee check-in and the institute's batch save. Callers lower-case the
    // status before looking here, so entries must be in lower case.
    static const QStringList s{"present", "absent", "leave", "holiday"};
    return s;
}

Reply refusedEmployee()
{
    return Reply::failure(404, QStringLiteral("Employee not found"));
}

// A mark that replaces times a day holds goes only where the caller says it
// was asked: a second press over a finished day erases no hours unseen.
bool attReplaceAsked(const ApiRequest &r)
{
    return attParam(r, "replace_existing") == QLatin1String("1");
}

// Builds the words for attKeptTimes, such as "check-in 09:00:00, check-out 17:30:00". An empty
// result means that the day holds no times and there is nothing to protect.
QString attStoredTimes(const QJsonObject &data)
{
    QStringList parts;
    const QString in = data.value("check_in_time").toString(), out = data.value("check_out_time").toString();
    if (!in.isEmpty())
        parts.append(QStringLiteral("check-in ") + in);
    if (!out.isEmpty())
        parts.append(QStringLiteral("check-out ") + out);
    return parts.join(QStringLiteral(", "));
}

// The times of a day kept, with the words that say so (200, success false).
std::optional<Reply> attKeptTimes(const QList<AM::Mark> &day, QDate date, const QJsonObject &replacing, const ApiRequest &r)
{
    // No value means the caller may go on and store; a reply means it must return that reply and
    // write nothing. It has to run before put(), which replaces the mark.
    if (day.isEmpty() || attReplaceAsked(r))
        return std::nullopt;
    const QJsonObject &held = day.first().data;
    const QString times = attStoredTimes(held);
    // Only the two times are compared, so a change of status or notes alone is not held back. With
    // 09:00:00 stored and no check-out, a second check-in at 09:00 passes, while one at 09:05, or
    // a mark of absent with no time, is refused unless replacing was asked for. Text comparison
    // works because new times come from timeOf in the same HH:mm:ss form.
    const bool same = held.value("check_in_time").toString() == replacing.value("check_in_time").toString()
                      && held.value("check_out_time").toString() == replacing.value("check_out_time").toString();
    if (times.isEmpty() || same)
        return std::nullopt;
    return Reply::json({{"success", false},
                        {"error", QStringLiteral("Attendance of %1 already holds %2; nothing was replaced.")
                                      .arg(date.toString(Qt::ISODate), times)}});
}

// Answers with an object keyed by employee id. An employee without a mark on that day has no
// entry, so the client must read a missing key as "not marked". One id that is not the caller's
// refuses the whole list.
Reply employeeStatuses(Services &s, const ApiRequest &r, const Account &caller)
{
    const QDate date = AM::dateOf(attParam(r, "date"));
    if (!date.isValid())
        return Reply::failure(400, QStringLiteral("Invalid date"));
    const auto people = attOwnPeople(s, caller, RecordShapes::employee().kind, attParam(r, "employee_ids"));
    if (!people)
        return refusedEmployee();
    QJsonObject statuses;
    // Without this test an empty list would reach marks() as an empty set and bring back the whole
    // staff.
    if (!people->isEmpty())
        for (const AM::Mark &m : AM::marks(s.records, caller.id, AK::employeeAttendance, "employee_id", attIdsOf(*people), date, date)) {
            // Checked in means in now: a check-out ends it.
            const bool in = !m.data.value("check_in_time").toString().isEmpty();
            const bool out = !m.data.value("check_out_time").toString().isEmpty();
            statuses.insert(QString::number(m.personId),
                            QJsonObject{{"status", AM::statusOf(m.data)},
                                        {"has_checked_in", in && !out},
                                        {"has_checked_out", out},
                                        {"check_in_time", attTimeOrNull(m.data, "check_in_time")},
                                        {"check_out_time", attTimeOrNull(m.data, "check_out_time")}});
        }
    return attOk({{"attendance_status", statuses}});
}

Reply employeeCheckIn(Services &s, const ApiRequest &r, const Account &caller)
{
    const auto employee = attOwn(s, caller, RecordShapes::employee().kind, attParam(r, "employee_id"));
    if (!employee)
        return refusedEmployee();
    const QDate date = AM::dateOf(attParam(r, "date"));
    if (!date.isValid())
        return Reply::failure(400, QStringLiteral("Invalid date"));
    const QString status = attParam(r, "status").toLower();
    if (!dayStatuses().contains(status))
        return Reply::failure(400, QStringLiteral("Invalid status"));
    // Stays empty for absent, leave and holiday; a check-in time sent along with those is neither
    // checked nor stored.
    QString in;
    if (status == QLatin1String("present")) {
        in = AM::timeOf(attParam(r, "check_in_time"));
        if (in.isEmpty())
            return Reply::failure(400, QStringLiteral("Invalid check-in time"));
    }
    // Describes the whole day anew, with check-out and notes emptied, rather than changing the
    // stored mark. That is why the times already held are compared before it is written.
    const QJsonObject data{{"employee_name", employee->data.value("employee_name").toString()},
                           {"status", status},
                           {"check_in_time", in},
                           {"check_out_time", ""},
                           {"notes", ""}};
    const QList<AM::Mark> day = AM::marks(s.records, caller.id, AK::employeeAttendance, "employee_id", {employee->id}, date, date);
    if (auto kept = attKeptTimes(day, date, data, r))
        return *kept;
    if (!AM::put(s.records, caller.id, AK::employeeAttendance, "employee_id", employee->id, date, data))
        return Reply::failure(500, QStringLiteral("Error checking in"));
    return attOk({{"message", status == QLatin1String("present") ? QStringLiteral("Successfully checked in")
                                                              : QStringLiteral("Attendance marked successfully")}});
}

Reply employeeCheckOut(Services &s, const ApiRequest &r, const Account &caller)
{
    const auto employee = attOwn(s, caller, RecordShapes::employee().kind, attParam(r, "employee_id"));
    if (!employee)
        return refusedEmployee();
    const QDate date = AM::dateOf(attParam(r, "date"));
    if (!date.isValid())
        return Reply::failure(400, QStringLiteral("Invalid date"));
    const QString out = AM::timeOf(attParam(r, "check_out_time"));
    if (out.isEmpty())
        return Reply::failure(400, QStringLiteral("Invalid check-out time"));
    const QList<AM::Mark> day = AM::marks(s.records, caller.id, AK::employeeAttendance, "employee_id", {employee->id}, date, date);
    // Also refuses a day marked absent, on leave or holiday by employeeCheckIn, since such a mark
    // has no check-in time.
    if (day.isEmpty() || day.first().data.value("check_in_time").toString().isEmpty())
        return Reply::failure(400, QStringLiteral("Employee has not checked in on this date"));
    // Starts from the stored mark so that status, check-in time and notes survive; only the
    // check-out is changed.
    QJsonObject data = day.first().data;
    data.insert("check_out_time", out);
    // Asked only when a check-out is already there. A first check-out at 17:30 also differs from
    // the held times, 09:00:00 and none, so attKeptTimes would refuse every ordinary check-out
    // without this condition.
    if (!day.first().data.value("check_out_time").toString().isEmpty())
        if (auto kept = attKeptTimes(day, date, data, r))
            return *kept;
    if (!AM::put(s.records, caller.id, AK::employeeAttendance, "employee_id", employee->id, date, data))
        return Reply::failure(500, QStringLiteral("Error checking out"));
    return attOk({{"message", "Successfully checked out"}});
}

Reply checkedInEmployees(Services &s, const ApiRequest &r, const Account &caller)
{
    const QDate date = AM::dateOf(attParam(r, "date"));
    if (!date.isValid())
        return Reply::failure(400, QStringLiteral("Invalid date"));
    QJsonArray rows;
    // Here the empty set is intended: all of the caller's marks of that day are wanted.
    for (const AM::Mark &m : AM::marks(s.records, caller.id, AK::employeeAttendance, "employee_id", {}, date, date)) {
        // Days marked without a time are no check-ins. Someone who has already checked out stays
        // in the list, with the check-out time filled in.
        if (m.data.value("check_in_time").toString().isEmpty())
            continue;
        const auto employee = s.records.get(caller.id, m.personId);
        // A mark may name an employee who can no longer be looked up, or an id of another kind of
        // record; such a mark is left out of the list.
        if (!employee || employee->kind != RecordShapes::employee().kind)
            continue;
        const QJsonObject &e = employee->data;
        rows.append(QJsonObject{{"id", employee->id},
                                {"employee_id", e.value("employee_id")},
                                {"employee_name", e.value("employee_name")},
                                {"employee_image_path", e.value("employee_image_path")},
                                {"employee_email", e.value("employee_email")},
                                {"check_in_time", m.data.value("check_in_time")},
                                {"check_out_time", attTimeOrNull(m.data, "check_out_time")}});
    }
    return attOk({{"employees", rows}});
}

Reply employeeMonth(Services &s, const ApiRequest &r, const Account &caller)
{
    const auto employee = attOwn(s, caller, RecordShapes::employee().kind, attParam(r, "employee_id"));
    if (!employee)
        return Reply::failure(403, QStringLiteral("Access denied. This employee may not belong to your account."));
    bool monthOk = false, yearOk = false;
    const int month = attParam(r, "month").toInt(&monthOk);
    const int year = attParam(r, "year").toInt(&yearOk);
    // A month of 0 or 13 makes an invalid date, so the range needs no test of its own. A failed
    // conversion gives 0 and is caught by its flag below.
    const QDate first(year, month, 1);
    if (!monthOk || !yearOk || !first.isValid())
        return Reply::failure(400, QStringLiteral("Invalid month or year"));
    QJsonArray rows;
    // The last day is found by going to the first of the next month and one day back: for February
    // 2024 that is 2024-03-01 less a day, 2024-02-29.
    for (const AM::Mark &m : AM::marks(s.records, caller.id, AK::employeeAttendance, "employee_id", {employee->id}, first,
                                     first.addMonths(1).addDays(-1)))
        rows.append(QJsonObject{{"date", m.date.toString(Qt::ISODate)},
                                {"status", AM::statusOf(m.data)},
                                {"check_in_time", m.data.value("check_in_time").toString()},
                                {"check_out_time", m.data.value("check_out_time").toString()}});
    const QJsonObject &e = employee->data;
    return attOk({{"attendance_records", rows},
               {"selected_employee", QJsonObject{{"id", employee->id},
                                                 {"employee_name", e.value("employee_name")},
                                                 {"employee_id", e.value("employee_id")},
                                                 {"position", e.value("position")}}}});
}

// ---- people marked one at a time: gym and library members, hotel staff ----

struct MarkDesk {
    QString peopleKind;  // the records the marks name
    QString markKind;    // where the marks are kept
    QString storedKey;   // the person's key in a stored mark
    QString idField;     // the person's field in the calls and answers
    QString idsField;    // the list of people
    QString nameKey;     // the person's name in their record
    QString markedName;  // ...and in a stored mark
    // Compared with the lower-cased status of the call, so these must be in lower case.
    QStringList statuses;
    // The routes served by deskDay, deskMark and deskRange, in that order.
    QString dayPath, markPath, rangePath;
    // Sent with a 404, both when the one person to be marked is not found and when any of a list
    // is not.
    QString notFound;
};

// The three desks run through the same handlers and differ only in this data, so a further desk
// needs an entry here and no new handler. The entries are filled by position and must follow the
// order of the fields.
QList<MarkDesk> markDesks()
{
    MarkDesk gym{AK::gymMember, AM::gymMembers, "member_id", "member_id", "member_ids", "member_name", "member_name",
                 {"present", "absent", "late"}, "/institute/get_attendance", "/institute/mark_attendance",
                 "/institute/get_attendance_range", "Member not found"};
    // Starts as a copy of the gym's desk: a change to the gym's fields, statuses or error text
    // reaches the library as well unless it is set again below.
    MarkDesk library = gym;
    library.peopleKind = AK::libraryMember;
    library.markKind = AM::libraryMembers;
    library.dayPath = "/institute/get_library_attendance";
    library.markPath = "/institute/mark_library_attendance";
    library.rangePath = "/institute/get_library_attendance_range";
    // The calls say staff_id, but the marks are stored under employee_id and in the same kind that
    // employeeCheckIn writes. Both ways of marking thus work on one mark per person and day; a
    // different stored key would split them.
    MarkDesk staff{RecordShapes::employee().kind, AK::employeeAttendance, "employee_id", "staff_id", "staff_ids",
                   "employee_name", "employee_name", {"present", "absent"}, "/institute/get_staff_attendance",
                   "/institute/mark_staff_attendance", "/institute/get_staff_attendance_range", "Staff member not found"};
    return {gym, library, staff};
}

// "id" is the record of the mark itself; the person goes under the desk's own field name, such as
// member_id or staff_id.
QJsonObject markRow(const MarkDesk &d, const AM::Mark &m, bool withDate)
{
    QJsonObject row{{"id", m.recordId},
                    {d.idField, m.personId},
                    {"status", AM::statusOf(m.data)},
                    {"check_in_time", m.data.value("check_in_time").toString()},
                    {"check_out_time", m.data.value("check_out_time").toString()},
                    {"notes", m.data.value("notes").toString()}};
    if (withDate)
        row.insert("attendance_date", m.date.toString(Qt::ISODate));
    return row;
}

// The marks of the people named, from one day to another.
Reply deskMarks(Services &s, const MarkDesk &d, const ApiRequest &r, const Account &caller, QDate from, QDate to, bool withDate)
{
    // The difference may be at most 62 days, which is 63 days with both ends counted: from
    // 2024-01-01 the last day accepted is 2024-03-03. For a single day both dates are equal, so
    // only their validity matters.
    if (!from.isValid() || !to.isValid() || to < from || from.daysTo(to) > 62)
        return Reply::failure(400, withDate ? QStringLiteral("Invalid date range") : QStringLiteral("Invalid date"));
    const auto people = attOwnPeople(s, caller, d.peopleKind, attParam(r, d.idsField));
    if (!people)
        return Reply::failure(404, d.notFound);
    QJsonArray rows;
    // An empty list of people must give no rows; passed on to marks() it would give everybody's.
    if (!people->isEmpty())
        for (const AM::Mark &m : AM::marks(s.records, caller.id, d.markKind, d.storedKey, attIdsOf(*people), from, to))
            rows.append(markRow(d, m, withDate));
    return attOk({{"attendance", rows}});
}

// A day is a span whose two ends are the same date. The rows leave out attendance_date, as the
// caller has just named it.
Reply deskDay(Services &s, const MarkDesk &d, const ApiRequest &r, const Account &caller)
{
    const QDate date = AM::dateOf(attParam(r, "attendance_date"));
    return deskMarks(s, d, r, caller, date, date, false);
}

Reply deskRange(Services &s, const MarkDesk &d, const ApiRequest &r, const Account &caller)
{
    return deskMarks(s, d, r, caller, AM::dateOf(attParam(r, "start_date")), AM::dateOf(attParam(r, "end_date")), true);
}

Reply deskMark(Services &s, const MarkDesk &d, const ApiRequest &r, const Account &caller)
{
    const auto person = attOwn(s, caller, d.peopleKind, attParam(r, d.idField));
    if (!person)
        return Reply::failure(404, d.notFound);
    const QDate date = AM::dateOf(attParam(r, "attendance_date"));
    if (!date.isValid())
        return Reply::failure(400, QStringLiteral("Invalid date"));
    const QString status = attParam(r, "status").toLower();
    // The desk decides what is allowed: "late" is accepted for gym and library members and refused
    // for hotel staff.
    if (!d.statuses.contains(status))
        return Reply::failure(400, QStringLiteral("Invalid status"));
    const QString inText = attParam(r, "check_in_time");
    const QString outText = attParam(r, "check_out_time");
    const QString in = AM::timeOf(inText), out = AM::timeOf(outText);
    // Times are optional here, whatever the status. An empty result from timeOf is an error only
    // when some text was sent: no check-out passes, "25:00" does not.
    if ((!inText.isEmpty() && in.isEmpty()) || (!outText.isEmpty() && out.isEmpty()))
        return Reply::failure(400, QStringLiteral("Invalid time"));
    // Replaces the day's mark as a whole: a time or note left out of the call is stored as empty,
    // not kept from before. Notes are cut to 500 characters without an error.
    const QJsonObject data{{d.markedName, person->data.value(d.nameKey).toString()},
                           {"status", status},
                           {"check_in_time", in},
                           {"check_out_time", out},
                           {"notes", attParam(r, "notes").left(500)}};
    // Protects only the times a day holds. A mark without times, such as a plain absent, is
    // replaced without asking.
    if (auto kept = attKeptTimes(AM::marks(s.records, caller.id, d.markKind, d.storedKey, {person->id}, date, date), date, data, r))
        return *kept;
    const auto id = AM::put(s.records, caller.id, d.markKind, d.storedKey, person->id, date, data);
    if (!id)
        return Reply::failure(500, QStringLiteral("Failed to mark attendance"));
    return attOk({{"attendance_id", *id}, {"message", "Attendance marked successfully"}});
}

// ---- the institute: teachers, their students, the batch's save, a month ----

// A teacher is a name the students are taught by; the teacher's id is the
// id of the first student taught by that name, so it names one of the
// caller's own records.
struct AttTeacher {
    // The record id of a student, not of a teacher; studentsOfTeacher gets back to the name
    // through it.
    qint64 id = 0;
    QString name;
};

// Makes spellings of one name meet: "Math  Teacher " and "math teacher" share the key "math
// teacher". Used only to compare; the name shown keeps its own capitals.
QString teacherKey(const QString &name)
{
    return name.simplified().toLower();
}

QList<AttTeacher> instituteTeachers(const Services &s, const Account &caller)
{
    QList<Record> students = s.records.list(caller.id, AK::student);
    // Ordered by id so that a teacher's id is the lowest among the students taught by that name.
    // With students 4 and 7 under one teacher the id is 4, however the store lists them; it
    // becomes 7 once student 4 is gone or has another teacher.
    sortRecords(students, [](const Record &a, const Record &b) { return a.id < b.id; });
    QList<AttTeacher> out;
    QSet<QString> seen;
    for (const Record &r : students) {
        const QString name = r.data.value("teacher_name").toString().simplified();
        // Students without a teacher's name add no teacher, and further spellings of a known name
        // fall under the first one met.
        if (name.isEmpty() || seen.contains(teacherKey(name)))
            continue;
        seen.insert(teacherKey(name));
        out.append({r.id, name});
    }
    // For display only. No two names here are equal without regard to case, since the set above
    // let each key through once, so the order needs no second criterion.
    std::sort(out.begin(), out.end(), [](const AttTeacher &a, const AttTeacher &b) { return a.name.toLower() < b.name.toLower(); });
    return out;
}

Reply teacherList(Services &s, const ApiRequest &, const Account &caller)
{
    QJsonArray rows;
    for (const AttTeacher &t : instituteTeachers(s, caller))
        rows.append(QJsonObject{{"id", t.id}, {"teacher_name", t.name}, {"email", ""}});
    return attOk({{"teachers", rows}, {"message", rows.isEmpty() ? "No teachers found." : ""}});
}

Reply studentsOfTeacher(Services &s, const ApiRequest &r, const Account &caller)
{
    // The id is looked up as a student's, which also checks that it belongs to the caller. Any
    // student of the teacher would do, so an id from an older teacher list works as long as that
    // student still has the same teacher.
    const auto first = attOwn(s, caller, AK::student, attParam(r, "teacher_id"));
    if (!first)
        return Reply::failure(404, QStringLiteral("AttTeacher not found"));
    const QString key = teacherKey(first->data.value("teacher_name").toString());
    QJsonArray rows;
    for (const Record &st : s.records.list(caller.id, AK::student)) {
        // Compared by key, as in the teacher list, so students whose teacher is spelled with other
        // capitals or spacing are found too.
        if (teacherKey(st.data.value("teacher_name").toString()) != key)
            continue;
        const QJsonObject &d = st.data;
        rows.append(QJsonObject{{"id", st.id},
                                {"student_name", d.value("name")},
                                {"father_name", d.value("father_name")},
                                {"roll_number", d.value("roll_number")},
                                {"course_name", d.value("course_name")},
                                {"image_path", d.value("image_path")},
                                {"batch_time", d.value("batch_time")},
                                {"teacher_name", d.value("teacher_name")}});
    }
    return attOk({{"students", rows}, {"message", rows.isEmpty() ? "No students found." : ""}});
}

// Saves one day's marks for several batches. It collects and checks the entries, then looks for
// saved marks that would change, and only then writes; a refusal in the first two steps leaves the
// records untouched.
Reply saveBatch(Services &s, const ApiRequest &r, const Account &caller)
{
    const std::optional<QJsonObject> &body = r.json();
    if (!body)
        return Reply::failure(400, QStringLiteral("Invalid request"));
    const QDate date = AM::dateOf(body->value("date").toString());
    if (!date.isValid())
        return Reply::failure(400, QStringLiteral("Invalid date"));
    // An object of batches, each an object of student id and status: {"09:00": {"12": "present"}}
    // gives one entry for student 12 in batch "09:00".
    const QJsonValue batches = body->value("attendance_data");
    if (!batches.isObject())
        return Reply::failure(400, QStringLiteral("No attendance data"));
    // Everything is checked before anything is stored.
    struct Entry {
        // The whole record is kept from the check, so the student's name is at hand when the mark
        // is written, without a second lookup.
        Record student;
        QString batch, status;
    };
    QList<Entry> entries;
    const QJsonObject all = batches.toObject();
    for (auto b = all.begin(); b != all.end(); ++b) {
        if (!b.value().isObject())
            return Reply::failure(400, QStringLiteral("Invalid attendance data"));
        const QJsonObject marks = b.value().toObject();
        for (auto m = marks.begin(); m != marks.end(); ++m) {
            const auto student = attOwn(s, caller, AK::student, m.key());
            if (!student)
                return Reply::failure(404, QStringLiteral("Student not found"));
            const QString status = m.value().toString().trimmed().toLower();
            if (!dayStatuses().contains(status))
                return Reply::failure(400, QStringLiteral("Invalid status"));
            entries.append({*student, b.key(), status});
        }
    }
    // Batches may be present and still hold no students, so emptiness is judged by the entries
    // collected, not by the object sent.
    if (entries.isEmpty() || entries.size() > 2000)
        return Reply::failure(400, QStringLiteral("No attendance data"));
    // A saved mark is changed only where the caller says it asked first.
    if (!body->value("replace_existing").toBool()) {
        // There is at least one entry at this point, so the set is not empty and marks() stays
        // limited to these students.
        QSet<qint64> students;
        for (const Entry &e : entries)
            students.insert(e.student.id);
        QHash<qint64, QString> saved;
        for (const AM::Mark &m : AM::marks(s.records, caller.id, AK::studentAttendance, "student_id", students, date, date))
            saved.insert(m.personId, AM::statusOf(m.data));
        // Counts only marks whose status would become another one. With 12 saved as present and 15
        // as absent, sending present for both counts 1, and sending the same statuses again counts
        // 0 and is saved.
        int changed = 0;
        for (const Entry &e : entries)
            if (!saved.value(e.student.id).isEmpty() && saved.value(e.student.id) != e.status)
                ++changed;
        // One changed mark holds back the whole call, including students who have no mark yet.
        if (changed > 0)
            return Reply::json({{"success", false},
                                {"message", QStringLiteral("Attendance of %1 is already saved for %2 of these students; nothing was replaced.")
                                                .arg(date.toString(Qt::ISODate)).arg(changed)}});
    }
    for (const Entry &e : entries) {
        const QJsonObject data{{"student_name", e.student.data.value("name").toString()},
                               {"batch_time", e.batch},
                               {"status", e.status},
                               {"check_in_time", ""},
                               {"check_out_time", ""}};
        if (!AM::put(s.records, caller.id, AK::studentAttendance, "student_id", e.student.id, date, data))
            return Reply::failure(500, QStringLiteral("Could not save attendance"));
    }
    return attOk({{"message", (entries.size() == 1 ? QStringLiteral("Attendance saved for 1 student") : QStringLiteral("Attendance saved for %1 students").arg(entries.size()))}});
}

} // namespace

// Stands outside the unnamed namespace so that other files can call it through AttendanceMarks.
Reply AttendanceMarks::studentMonth(Services &s, const ApiRequest &r, const Account &caller)
{
    const auto student = attOwn(s, caller, AK::student, attParam(r, "student_id"));
    if (!student)
        return Reply::failure(404, QStringLiteral("Student not found"));
    const QDate first = QDate::fromString(attParam(r, "month") + QStringLiteral("-01"), Qt::ISODate);
    // The length keeps out a full date such as 2024-02-15: with "-01" added it could still be read
    // as the 15th, and the month would then start on the wrong day.
    if (!first.isValid() || attParam(r, "month").size() != 7)
        return Reply::failure(400, QStringLiteral("Invalid month"));
    QJsonArray rows;
    int present = 0;
    const QList<Mark> month = marks(s.records, caller.id, AK::studentAttendance, "student_id", {student->id}, first,
                                    first.addMonths(1).addDays(-1));
    for (const Mark &m : month) {
        QString status = statusOf(m.data);
        // Counted before the first letter is made a capital below, since the comparison is with
        // the lower-case word.
        present += status == QLatin1String("present") ? 1 : 0;
        // An empty status has no first letter to change, and indexing it would go out of bounds.
        if (!status.isEmpty())
            status[0] = status[0].toUpper();
        rows.append(QJsonObject{{"attendance_date", m.date.toString(Qt::ISODate)}, {"status", status}});
    }
    // Rounded to one decimal: 17 present of 22 marks gives 772.7, rounded to 773, so 77.3. The
    // divisor is the number of marks, not the days of the month, so leave and holiday marks lower
    // the result while unmarked days do not. A month without marks gives 0 instead of dividing by
    // zero.
    const double percentage = month.isEmpty() ? 0.0 : std::round(present * 1000.0 / month.size()) / 10.0;
    const QJsonObject &d = student->data;
    return attOk({{"student", QJsonObject{{"id", student->id},
                                       {"name", d.value("name")},
                                       {"father_name", d.value("father_name")},
                                       {"roll_number", d.value("roll_number")},
                                       {"course_name", d.value("course_name")},
                                       {"batch_time", d.value("batch_time")},
                                       {"image_path", d.value("image_path")}}},
               {"attendance", rows},
               {"percentage", percentage}});
}

TESSA_ROUTES(registerAttendanceRoutes)(Router &router, Services &services)
{
    // The handlers stay in the router after this function has returned, so they hold a pointer to
    // the services, which must live as long as the routes do.
    Services *sp = &services;
    auto post = [&router, sp](const QString &path, Reply (*handler)(Services &, const ApiRequest &, const Account &)) {
        router.addBusiness(HttpMethod::Post, path,
                           [sp, handler](const ApiRequest &r, const Account &c) { return handler(*sp, r, c); });
    };
    post(QStringLiteral("/institute/check_attendance_status1"), employeeStatuses);
    post(QStringLiteral("/institute/employee_check_in1"), employeeCheckIn);
    post(QStringLiteral("/institute/employee_check_out1"), employeeCheckOut);
    post(QStringLiteral("/institute/get_checked_in_employees1"), checkedInEmployees);
    post(QStringLiteral("/institute/get_employee_attendance1"), employeeMonth);
    post(QStringLiteral("/institute/get_teachers1"), teacherList);
    post(QStringLiteral("/institute/fetch_students_by_teacher1"), studentsOfTeacher);
    post(QStringLiteral("/institute/save_attendance22"), saveBatch);
    // The list is a temporary that ends with the loop, so each handler captures its own copy of
    // the desk; a reference would be left dangling.
    for (const MarkDesk &d : markDesks()) {
        router.addBusiness(HttpMethod::Post, d.dayPath,
                           [sp, d](const ApiRequest &r, const Account &c) { return deskDay(*sp, d, r, c); });
        router.addBusiness(HttpMethod::Post, d.markPath,
                           [sp, d](const ApiRequest &r, const Account &c) { return deskMark(*sp, d, r, c); });
        router.addBusiness(HttpMethod::Post, d.rangePath,
                           [sp, d](const ApiRequest &r, const Account &c) { return deskRange(*sp, d, r, c); });
    }
}

// The marks of the first of the caller's people of a kind over the last
// sixty days, as the attendance screens ask for them.
static QJsonObject attendanceRange(const char *people, const char *first)
{
    // The values starting with % are placeholders and stay as text here. Sixty days fit into the
    // 62 that deskMarks accepts; a much longer span would be answered with an error.
    return QJsonObject{{people, first}, {"start_date", "%sixtyDaysAgo"}, {"end_date", "%today"}};
}

TESSA_SERVED_KIND(AttendanceMarks::gymMembers,
                  {{Business::Gym}, "/institute/get_attendance_range", Form,
                   attendanceRange("member_ids", "%first:gym_member"), "attendance"});

TESSA_SERVED_KIND(AttendanceMarks::libraryMembers,
                  {{Business::Library}, "/institute/get_library_attendance_range", Form,
                   attendanceRange("member_ids", "%first:library_member"), "attendance"});

// One kind of record read through two calls: hotels use the staff desk with a span of days, the
// others the month of a single employee. The last name in each entry is the key that holds the
// rows, "attendance_records" from employeeMonth and "attendance" from deskMarks.
TESSA_SERVED_KIND(RecordKinds::employeeAttendance,
                  {{Business::Gym, Business::Institute, Business::Library}, "/institute/get_employee_attendance1",
                   Form, ServedKinds::thisMonth({{"employee_id", "%first:employee"}}),
                   "attendance_records"},
                  {{Business::Hotel}, "/institute/get_staff_attendance_range", Form,
                   attendanceRange("staff_ids", "%first:employee"), "attendance"});

// Asked for by student and month instead of a span of days; "attendance" is also the key under
// which studentMonth returns its rows.
TESSA_SERVED_KIND(RecordKinds::studentAttendance,
                  {{Business::Institute}, "/institute/attendance_view1", Form,
                  {{"action", "get_attendance"}, {"student_id", "%first:student"}, {"month", "%yearMonth"}},
                   "attendance"});

} // namespace tessa::backend

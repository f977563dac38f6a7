#include "attendance_uses.h"

#include "core/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace AttendanceUses {

namespace {

using Body = CallShape::Body;

AttendanceStatus statusOf(const char *key, const char *label, QRgb color)
{
    return {QString::fromLatin1(key), QString::fromLatin1(label), QColor::fromRgb(color)};
}

// The statuses of a day's report of employees and of members.
QList<AttendanceStatus> employeeStatuses()
{
    return {statusOf("present", "Present", 0x4CAF50), statusOf("absent", "Absent", 0xF44336),
            statusOf("leave", "Leave", 0xFF9800), statusOf("holiday", "Holiday", 0x9C27B0)};
}

QList<AttendanceStatus> memberStatuses()
{
    return {statusOf("present", "Present", 0x4CAF50), statusOf("absent", "Absent", 0xF44336),
            statusOf("late", "Late", 0xFF9800)};
}

FailureTexts httpWords(const QString &sessionExpired, const QString &refused)
{
    // Time-out and status as the defaults word them; an unreadable answer
    // says why, with no prefix.
    FailureTexts t = FailureTexts::family(refused, QStringLiteral("Network error: "), QString());
    t.sessionExpired = sessionExpired;
    t.messageKeys = {QStringLiteral("error"), QStringLiteral("message")};
    return t;
}

std::optional<qint64> personIdOf(const QJsonValue &v)
{
    return JsonRead::numberOrDigits(v);
}

AttendanceMark markOf(const QJsonObject &row, const QString &dateKey, const QDate &fallback)
{
    AttendanceMark m;
    m.status = AttendanceRules::normalise(row.value(QStringLiteral("status")));
    m.checkIn = JsonRead::text(row, QStringLiteral("check_in_time")).trimmed();
    m.checkOut = JsonRead::text(row, QStringLiteral("check_out_time")).trimmed();
    if (m.checkIn.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        m.checkIn.clear();
    if (m.checkOut.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        m.checkOut.clear();
    m.checkedIn = !m.checkIn.isEmpty();
    m.date = dateKey.isEmpty() ? fallback : QDate::fromString(JsonRead::text(row, dateKey).left(10), Qt::ISODate);
    return m;
}

// A list of marks under `listKey`, each naming its person by `idKey`.
std::function<std::optional<QList<AttendanceEntry>>(const QJsonObject &, const AttendanceQuery &)>
listReader(const QString &listKey, const QString &idKey, const QString &dateKey)
{
    return [listKey, idKey, dateKey](const QJsonObject &answer, const AttendanceQuery &q) -> std::optional<QList<AttendanceEntry>> {
        const auto rows = JsonRead::objects(answer.value(listKey));
        if (!rows)
            return std::nullopt;
        QList<AttendanceEntry> out;
        for (const QJsonObject &row : *rows) {
            const auto id = idKey.isEmpty() ? std::optional<qint64>(q.personId.toLongLong()) : personIdOf(row.value(idKey));
            if (!id || *id < 1)
                continue;
            AttendanceEntry e{QString::number(*id), markOf(row, dateKey, q.date)};
            if (!e.mark.date.isValid())
                continue;
            out.append(e);
        }
        return out;
    };
}

CallInput withIdentity(const AttendanceQuery &q, std::initializer_list<QPair<QString, QJsonValue>> rest, bool email = true)
{
    CallInput in{{QStringLiteral("user_id"), q.userId}};
    if (email)
        in.add(QStringLiteral("user_email"), q.email);
    for (const auto &f : rest)
        in.add(f.first, f.second);
    return in;
}

QString isoDate(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// ---- employees ----

AttendancePeopleCall employeePeople(qint64 timeoutMs, bool withEmail)
{
    AttendancePeopleCall c;
    c.shape = CallShape::post(QStringLiteral("/institute/get_employees1"), timeoutMs);
    c.texts = httpWords(QStringLiteral("Session expired. Please log in again."), QStringLiteral("Failed to load employees: "));
    c.texts.rateLimited = QStringLiteral("Rate limit exceeded. Please try again later.");
    c.texts.rateLimitedFromAnswer = false;
    c.input = [withEmail](const AttendanceQuery &q) { return withIdentity(q, {{"search", ""}}, withEmail); };
    c.answerKey = QStringLiteral("employees");
    c.nameKey = QStringLiteral("employee_name");
    c.detailKeys = {QStringLiteral("employee_id"), QStringLiteral("position")};
    c.joinedKey = QStringLiteral("joining_date");
    return c;
}

AttendanceSetup employeeBase(BusinessKind kind)
{
    AttendanceSetup s;
    s.kind = kind;
    s.peopleWord = QStringLiteral("employees");
    s.statuses = employeeStatuses();
    s.accent = QColor(0x2E, 0xCC, 0x71);
    return s;
}

} // namespace

AttendanceSetup employeeMarking(BusinessKind kind)
{
    AttendanceSetup s = employeeBase(kind);
    s.screenName = QStringLiteral("EmployeeAttendance");
    s.title = kind == BusinessKind::Institute ? QStringLiteral("Mark Teachers Attendance") : QStringLiteral("Employee Attendance");
    s.people = employeePeople(30000, true);
    s.checkInOut = true;
    s.markButton = QStringLiteral("Check In");

    AttendanceMarksCall statuses;
    statuses.shape = CallShape::post(QStringLiteral("/institute/check_attendance_status1"), 30000);
    statuses.texts = httpWords(QStringLiteral("Session expired. Please log in again."), QStringLiteral("Error: "));
    statuses.input = [](const AttendanceQuery &q) {
        QJsonArray ids;
        for (const QString &id : q.ids)
            ids.append(id);
        const QString list = QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact));
        return withIdentity(q, {{"employee_ids", list}, {"date", isoDate(q.date)}});
    };
    statuses.read = [](const QJsonObject &answer, const AttendanceQuery &q) -> std::optional<QList<AttendanceEntry>> {
        const QJsonValue map = answer.value(QStringLiteral("attendance_status"));
        QList<AttendanceEntry> out;
        // An empty list is a day without marks.
        if (map.isArray() && map.toArray().isEmpty())
            return out;
        if (!map.isObject())
            return std::nullopt;
        const QJsonObject o = map.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QJsonObject row = it.value().toObject();
            AttendanceMark m;
            m.status = AttendanceRules::normalise(row.value(QStringLiteral("status")));
            m.checkedIn = JsonRead::isTrue(row.value(QStringLiteral("has_checked_in")));
            m.date = q.date;
            out.append({it.key(), m});
        }
        return out;
    };
    AttendanceMarksCall checkedIn;
    checkedIn.shape = CallShape::post(QStringLiteral("/institute/get_checked_in_employees1"), 30000);
    checkedIn.texts = httpWords(QStringLiteral("Session expired. Please log in again."), QString());
    checkedIn.texts.refusedFallback = QStringLiteral("Error loading checked-in employees");
    checkedIn.input = [](const AttendanceQuery &q) { return withIdentity(q, {{"date", isoDate(q.date)}}); };
    checkedIn.read = listReader(QStringLiteral("employees"), QStringLiteral("id"), QString());
    s.day = {statuses, checkedIn};

    s.mark.shape = CallShape::post(QStringLiteral("/institute/employee_check_in1"), 30000);
    s.mark.texts = httpWords(QStringLiteral("Session expired. Please log in again."), QStringLiteral("Error: "));
    s.mark.texts.refusedFallback = QStringLiteral("Error checking in");
    s.mark.texts.rateLimited = QStringLiteral("Rate limit exceeded. Please try again later.");
    s.mark.texts.rateLimitedFromAnswer = false;
    s.mark.input = [](const AttendanceQuery &q) {
        return withIdentity(q, {{"employee_id", q.personId}, {"date", isoDate(q.date)}, {"status", q.status},
                                {"check_in_time", q.time}});
    };
    s.checkOut.shape = CallShape::post(QStringLiteral("/institute/employee_check_out1"), 30000);
    s.checkOut.texts = s.mark.texts;
    s.checkOut.texts.refusedFallback = QStringLiteral("Error checking out");
    s.checkOut.input = [](const AttendanceQuery &q) {
        return withIdentity(q, {{"employee_id", q.personId}, {"date", isoDate(q.date)}, {"check_out_time", q.time}});
    };
    return s;
}

AttendanceSetup employeeReport(BusinessKind kind)
{
    AttendanceSetup s = employeeBase(kind);
    s.screenName = QStringLiteral("EmployeeAttendanceReportScreen");
    s.title = kind == BusinessKind::Institute ? QStringLiteral("View Employee Attendance")
                                              : QStringLiteral("Employee Attendance Report");
    s.people = employeePeople(15000, false);
    s.people.texts.statusPrefix = QStringLiteral("Server error: ");
    s.people.texts.sessionExpired = QStringLiteral("Session expired. Please login again.");
    s.people.texts.forbiddenMeansSessionLoss = false;
    s.people.texts.refusedPrefix.clear();
    s.people.texts.refusedFallback = QStringLiteral("Failed to load employees");
    s.report.shape = CallShape::post(QStringLiteral("/institute/get_employee_attendance1"), 15000);
    s.report.texts = s.people.texts;
    s.report.texts.forbiddenKept = QStringLiteral("Access denied. This employee may not belong to your account.");
    s.report.texts.refusedFallback = QStringLiteral("Failed to load attendance records");
    s.report.input = [](const AttendanceQuery &q) {
        return CallInput{{"user_id", q.userId},
                         {"employee_id", q.personId},
                         {"month", QStringLiteral("%1").arg(q.from.month(), 2, 10, QLatin1Char('0'))},
                         {"year", QString::number(q.from.year())}};
    };
    s.report.read = listReader(QStringLiteral("attendance_records"), QString(), QStringLiteral("date"));
    ConnectionWatchSetup watch;
    watch.banner = QStringLiteral("No internet connection. Some features may not work.");
    watch.offlineSaid = watch.banner;
    watch.restored = QStringLiteral("Internet connection restored!");
    watch.mark = true;
    s.connection = watch;
    return s;
}

// ---- members ----

namespace {

struct MemberDesk
{
    QString peopleList, day, mark, range;
    qint64 timeoutMs;
    QString sessionExpired;
    QStringList detailKeys;
};

MemberDesk memberDesk(BusinessKind kind)
{
    if (kind == BusinessKind::Library)
        return {QStringLiteral("/institute/get_library_members_api1"), QStringLiteral("/institute/get_library_attendance"),
                QStringLiteral("/institute/mark_library_attendance"), QStringLiteral("/institute/get_library_attendance_range"),
                30000, QStringLiteral("Session expired. Please log in again."),
                {QStringLiteral("membership_type"), QStringLiteral("table_number")}};
    return {QStringLiteral("/institute/get_members1"), QStringLiteral("/institute/get_attendance"),
            QStringLiteral("/institute/mark_attendance"), QStringLiteral("/institute/get_attendance_range"), 15000,
            QStringLiteral("Session expired. Please login again."),
            {QStringLiteral("trainer_name"), QStringLiteral("workout_time")}};
}

// What members and the hotel's staff share: their people, a day, a range
// and a mark, under the family's field names.
AttendanceSetup oneAtATime(BusinessKind kind, const QString &word, const QString &idField, const QString &idsField,
                           const QString &nameField, const CallShape &people, const QString &answerKey, const QString &nameKey,
                           const QStringList &detailKeys, const QString &sessionExpired, bool sendEmail)
{
    AttendanceSetup s;
    s.kind = kind;
    s.peopleWord = word;
    s.people.shape = people;
    s.people.texts = httpWords(sessionExpired, QStringLiteral("Failed to load %1: ").arg(word));
    s.people.answerKey = answerKey;
    s.people.nameKey = nameKey;
    s.people.detailKeys = detailKeys;
    s.people.texts.emptyAnswer = QStringLiteral("Empty response from server");

    AttendanceMarksCall day;
    day.texts = httpWords(sessionExpired, QStringLiteral("Error: "));
    day.texts.rateLimited = QStringLiteral("Rate limit exceeded. Please wait a moment.");
    day.read = listReader(QStringLiteral("attendance"), idField, QString());
    s.range = day;
    s.range.read = listReader(QStringLiteral("attendance"), idField, QStringLiteral("attendance_date"));
    s.range.input = [idsField, sendEmail](const AttendanceQuery &q) {
        return withIdentity(q, {{idsField, q.ids.join(QLatin1Char(','))}, {"start_date", isoDate(q.from)}, {"end_date", isoDate(q.to)}},
                            sendEmail);
    };
    day.input = [idsField, sendEmail](const AttendanceQuery &q) {
        return withIdentity(q, {{idsField, q.ids.join(QLatin1Char(','))}, {"attendance_date", isoDate(q.date)}}, sendEmail);
    };
    s.day = {day};
    s.mark.texts = httpWords(sessionExpired, QStringLiteral("Error: "));
    s.mark.texts.refusedFallback = QStringLiteral("Failed to mark attendance");
    s.mark.input = [idField, nameField, sendEmail](const AttendanceQuery &q) {
        return withIdentity(q, {{idField, q.personId}, {nameField, q.personName}, {"status", q.status},
                                {"attendance_date", isoDate(q.date)}, {"check_in_time", q.time}, {"check_out_time", ""},
                                {"notes", ""}},
                            sendEmail);
    };
    return s;
}

AttendanceSetup memberBase(BusinessKind kind)
{
    const MemberDesk d = memberDesk(kind);
    AttendanceSetup s = oneAtATime(kind, QStringLiteral("members"), QStringLiteral("member_id"), QStringLiteral("member_ids"),
                                   QStringLiteral("member_name"), CallShape::post(d.peopleList, d.timeoutMs),
                                   QStringLiteral("members"), QStringLiteral("member_name"), d.detailKeys, d.sessionExpired,
                                   true);
    s.people.input = [](const AttendanceQuery &q) { return withIdentity(q, {{"search", ""}}); };
    s.people.joinedKey = QStringLiteral("joining_date");
    s.statuses = memberStatuses();
    s.day[0].shape = CallShape::post(d.day, d.timeoutMs);
    s.range.shape = CallShape::post(d.range, d.timeoutMs);
    s.mark.shape = CallShape::post(d.mark, d.timeoutMs);
    s.mark.texts.rateLimited = QStringLiteral("Too many requests. Please wait a moment before trying again.");
    s.mark.texts.rateLimitedFromAnswer = false;
    if (kind == BusinessKind::Gym) {
        s.people.texts.forbidden = QStringLiteral("Access denied. Please login again.");
        s.backTo = QStringLiteral("MemAttendInfoScreen");
    } else {
        s.backTo = QStringLiteral("LibMattenInfoScreen");
    }
    return s;
}

} // namespace

AttendanceSetup memberMarking(BusinessKind kind)
{
    AttendanceSetup s = memberBase(kind);
    s.screenName = kind == BusinessKind::Library ? QStringLiteral("LibraryMemberAttendanceScreen")
                                                 : QStringLiteral("MemberAttendanceScreen");
    s.title = QStringLiteral("Member Attendance");
    return s;
}

AttendanceSetup memberView(BusinessKind kind)
{
    AttendanceSetup s = memberBase(kind);
    s.screenName = kind == BusinessKind::Library ? QStringLiteral("LibraryAttendanceViewScreen")
                                                 : QStringLiteral("MemberAttendanceViewScreen");
    s.title = QStringLiteral("View Member Attendance");
    return s;
}

// ---- the hotel's staff ----

namespace {

AttendanceSetup staffBase()
{
    AttendanceSetup s = oneAtATime(BusinessKind::Hotel, QStringLiteral("staff members"), QStringLiteral("staff_id"),
                                   QStringLiteral("staff_ids"), QStringLiteral("staff_name"),
                                   CallShape::post(QStringLiteral("/institute/hotel_staff_change_mobile1"), 30000),
                                   QStringLiteral("staff"), QStringLiteral("name"), {QStringLiteral("position")},
                                   QStringLiteral("Session expired. Please login again."), false);
    s.people.input = [](const AttendanceQuery &q) { return withIdentity(q, {{"action", "get_staff"}}); };
    s.people.joinedKey = QStringLiteral("join_date");
    s.statuses = {statusOf("present", "Present", 0x4CAF50), statusOf("absent", "Absent", 0xF44336)};
    s.day[0].shape = CallShape::post(QStringLiteral("/institute/get_staff_attendance"), 10000);
    s.range.shape = CallShape::post(QStringLiteral("/institute/get_staff_attendance_range"), 30000);
    s.mark.shape = CallShape::post(QStringLiteral("/institute/mark_staff_attendance"), 30000);
    s.mark.texts.rateLimited = QStringLiteral("Too many requests. Please wait a moment and try again.");
    s.mark.texts.rateLimitedFromAnswer = false;
    s.accent = QColor(0x1E, 0x88, 0xE5);
    return s;
}

} // namespace

AttendanceSetup staffMarking()
{
    AttendanceSetup s = staffBase();
    s.screenName = QStringLiteral("HotelStaffAttendanceScreen");
    s.title = QStringLiteral("Mark Staff Attendance");
    return s;
}

AttendanceSetup staffView()
{
    AttendanceSetup s = staffBase();
    s.screenName = QStringLiteral("StaffAttendanceViewScreen");
    s.title = QStringLiteral("View Staff Attendance");
    return s;
}

} // namespace AttendanceUses

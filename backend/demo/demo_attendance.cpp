/*
 * Writes past attendance marks for the demo accounts, one account per business category. Each
 * account gets marks for its staff, plus members or students where the category has them. A
 * DemoFamily describes one such group, so one routine seeds them all: it ties existing name-only
 * marks to people's ids, then inserts a mark per person and day. Statuses and times are computed
 * from ids and day numbers, not drawn at random.
 */
#include "demo/demo_attendance.h"

#include "demo/demo_seeds.h"
#include "demo/demo_seed.h"

#include "handlers/attendance_marks.h"
#include "store/database.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QTime>

namespace tessa::backend {

namespace {

// Who is marked, where their marks go and which statuses they get.
struct DemoFamily {
    // People are read from peopleKind and marks written to markKind. A mark holds the person's id
    // under personKey and their name under markedName; nameKey is where the person's own record
    // keeps the name. For students the two names differ: "name" there, "student_name" in the mark.
    QString peopleKind, markKind, personKey, nameKey, markedName;
    QStringList statuses; // by weight: each entry one share
    bool times = false;   // present days carry check-in and check-out
};

// A fixed spread of statuses from the person and the day, the same on
// every start.
QString demoStatusOf(const DemoFamily &f, qint64 person, int day)
{
    // The products wrap to 32 bits and the remainder picks an entry, so statuses must not be
    // empty. Person 1 on day 0 gives 2654435761, shifted 20737779: remainder 3 of the staff's 12
    // entries is present, remainder 6 of the students' 7 is leave.
    const quint32 h = quint32(person * 2654435761u) ^ quint32(day * 40503u);
    return f.statuses.at(int((h >> 7) % quint32(f.statuses.size())));
}

QString demoClock(int minutes)
{
    return QTime(0, 0).addSecs(minutes * 60).toString(QStringLiteral("HH:mm:ss"));
}

// Name-only marks (the dashboards' today) get their person's id.
void adoptNamed(RecordStore &records, qint64 owner, const DemoFamily &f, const QList<Record> &people, const QString &checkIn)
{
    for (const Record &mark : records.list(owner, f.markKind)) {
        if (mark.data.contains(f.personKey))
            continue;
        const QString name = mark.data.value(f.markedName).toString();
        for (const Record &p : people) {
            // The first person with exactly this name gets the mark; without a match it stays
            // name-only.
            if (p.data.value(f.nameKey).toString() != name)
                continue;
            QJsonObject data = mark.data;
            data.insert(f.personKey, p.id);
            if (AttendanceMarks::statusOf(data) == QLatin1String("present") && f.times)
                data.insert(QStringLiteral("check_in_time"), checkIn);
            records.update(owner, mark.id, data);
            break;
        }
    }
}

// Stops at the first insert that fails; a family with no people succeeds. Today is left to
// adoptNamed: the loop ends at yesterday, so it adds no second mark for today.
bool seedFamily(RecordStore &records, qint64 owner, const DemoFamily &f, QDate today, const QString &checkIn, bool overnight)
{
    const QList<Record> people = records.list(owner, f.peopleKind);
    adoptNamed(records, owner, f, people, checkIn);
    // The first day of last month. addMonths clamps to the month's length, so 31 March gives 28
    // February in a common year, and 27 days back is 1 February.
    const QDate first = today.addMonths(-1).addDays(1 - today.addMonths(-1).day());
    for (const Record &p : people) {
        int index = 0;
        // No one is marked before the day they joined.
        const QDate joined = QDate::fromString(p.data.value("joining_date").toString(), Qt::ISODate);
        // The index advances on skipped days too, so it counts calendar days since first and a
        // later joining date does not shift the pattern.
        for (QDate day = first; day < today; day = day.addDays(1), ++index) {
            if (day.dayOfWeek() == Qt::Sunday || (joined.isValid() && day < joined))
                continue;
            QJsonObject data{{f.markedName, p.data.value(f.nameKey).toString()},
                             {"status", demoStatusOf(f, p.id, index)},
                             {"check_in_time", ""},
                             {"check_out_time", ""},
                             {"notes", ""}};
            // Only "present" gets times; the other statuses, "late" included, keep the empty
            // strings set above.
            if (f.times && data.value("status").toString() == QLatin1String("present")) {
                // 0 to 39 minutes. Person 3 at index 2 gives 47 % 40 = 7, so 08:57 to 17:37; a
                // night shift would run from 22:00 to 06:07 the next morning.
                const int spread = int((p.id * 7 + index * 13) % 40);
                // One night shift a week for the hotel's first staff member.
                const bool night = overnight && p.id == people.first().id && day.dayOfWeek() == Qt::Friday;
                data.insert("check_in_time", demoClock(night ? 22 * 60 : 9 * 60 - 10 + spread));
                data.insert("check_out_time", demoClock(night ? 6 * 60 + spread : 17 * 60 + 30 + spread));
            }
            data.insert(f.personKey, p.id);
            data.insert("date", day.toString(Qt::ISODate));
            if (!records.insert(owner, f.markKind, data))
                return false;
        }
    }
    return true;
}

} // namespace

bool seedDemoAttendance(Database &db, AccountStore &accounts, RecordStore &records, qint64 nowMs)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime();
    const QDate today = now.date();
    // Today's check-ins at 09:10, or half an hour ago where that is earlier,
    // so a check-out made now never comes before its check-in.
    const int nowMinutes = now.time().hour() * 60 + now.time().minute();
    // At 15:00 this is 09:10, at 08:00 it is 07:30, and at 00:10 the outer qMax holds it at 00:00.
    const QString checkIn = demoClock(qMax(0, qMin(9 * 60 + 10, nowMinutes - 30)));
    const QString employees = RecordShapes::employee().kind;
    const DemoFamily staff{employees, RecordKinds::employeeAttendance, "employee_id", "employee_name", "employee_name",
                           {"present", "present", "present", "present", "present", "present", "present", "absent", "leave",
                            "present", "present", "holiday"},
                           true};
    DemoFamily hotelStaff = staff;
    hotelStaff.statuses = {"present", "present", "present", "present", "present", "absent"};
    const DemoFamily gym{RecordKinds::gymMember, AttendanceMarks::gymMembers, "member_id", "member_name", "member_name",
                         {"present", "present", "present", "present", "absent", "late"}, true};
    DemoFamily library = gym;
    library.peopleKind = RecordKinds::libraryMember;
    library.markKind = AttendanceMarks::libraryMembers;
    const DemoFamily students{RecordKinds::student, RecordKinds::studentAttendance, "student_id", "name", "student_name",
                              {"present", "present", "present", "present", "present", "absent", "leave"}, false};

    QSqlDatabase handle = db.handle();
    bool ok = true;
    for (const Business kind : BusinessCategories::all) {
        const QString category = BusinessCategories::of(kind);
        const std::optional<Account> owner = DemoSeed::account(accounts, category);
        if (!owner)
            continue;
        // Seeded before: a mark of a past day names its person.
        bool before = false;
        // ISO dates compare as text in calendar order. Name-only marks from an earlier day do not
        // count, so they do not block the seeding.
        for (const Record &r : records.list(owner->id, RecordKinds::employeeAttendance))
            before = before || (r.data.contains("employee_id") && r.data.value("date").toString() < today.toString(Qt::ISODate));
        if (before)
            continue;
        QList<DemoFamily> families{category == BusinessCategories::hotel ? hotelStaff : staff};
        if (category == BusinessCategories::gym)
            families.append(gym);
        if (category == BusinessCategories::library)
            families.append(library);
        if (category == BusinessCategories::institute)
            families.append(students);
        handle.transaction();
        // ok is shared by all accounts: after one failure the && skips every later family.
        for (const DemoFamily &f : families)
            ok = ok && seedFamily(records, owner->id, f, today, checkIn, category == BusinessCategories::hotel);
        if (!handle.commit())
            ok = false;
    }
    return ok;
}

TESSA_DEMO_SEED(seedAttendanceAtStart, 130, "could not add the demo attendance")(const DemoSeedPlace &at)
{
    return seedDemoAttendance(at.db, at.accounts, at.records, at.nowMs);
}

}  // namespace tessa::backend

// Attendance calls over real HTTP: one mark per person and day (a second
// replaces the first), the times sent kept as sent, check-out only after a
// check-in, the day, range and month answers built from the stored marks,
// the institute's batch save checked whole before anything is stored, and
// every call refusing another account's people.

#include "backend_test_kit.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Writes the person straight into the record store under the owner's id, with no HTTP call, so
// that a test depends on the attendance calls alone. A failed insert comes back as id 0.
qint64 addPerson(Fixture &f, const Owner &o, const QString &kind, const QJsonObject &data)
{
    return f.backend->records().insert(o.id, kind, data).value_or(0);
}

// Ids travel as decimal text, both as form values and as keys of the JSON maps, so the same text
// that was sent finds the person's entry in the answer.
QString idText(qint64 id)
{
    return QString::number(id);
}

// The list is taken by value, so the caller's own is left as it was. The email is prepended first
// and the id second, which puts user_id at the head, then user_email, then the call's fields.
QList<QPair<QString, QString>> withOwner(const Owner &o, QList<QPair<QString, QString>> fields)
{
    fields.prepend({"user_email", o.email});
    fields.prepend({"user_id", QString::number(o.id)});
    return fields;
}

// The calls of the people marked one at a time, by family.
struct Desk {
    // Becomes the name of the test's data row. It points at a string literal, so it stays valid
    // after the temporary list it was read from is gone.
    const char *name;
    // idField names the one person of a mark and comes back in the day's rows; idsField takes
    // several ids joined by commas. The last field is a further status that the family accepts,
    // left empty where the test has none to try.
    QString peopleKind, nameKey, idField, idsField, dayPath, markPath, rangePath, third;
};

// The values must follow the order in which the struct declares its fields. All but the first are
// strings, so two swapped ones would still compile and only send the wrong path or key. A family's
// position here is also the number its data row carries.
QList<Desk> desks()
{
    return {{"gym members", RecordKinds::gymMember, "member_name", "member_id", "member_ids", "/institute/get_attendance",
             "/institute/mark_attendance", "/institute/get_attendance_range", "late"},
            {"library members", RecordKinds::libraryMember, "member_name", "member_id", "member_ids",
             "/institute/get_library_attendance", "/institute/mark_library_attendance",
             "/institute/get_library_attendance_range", "late"},
            {"hotel staff", RecordShapes::employee().kind, "employee_name", "staff_id", "staff_ids",
             "/institute/get_staff_attendance", "/institute/mark_staff_attendance", "/institute/get_staff_attendance_range",
             ""}};
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Each test builds its own Fixture and accounts, so no marks are handed on from one to
// the next.
class AttendanceCallsTest : public QObject
{
    Q_OBJECT

private slots:
    // Check-in with the chosen time, a second mark replacing the first,
    // check-out refused before a check-in and kept after one, the statuses
    // of a day, the checked-in list and the month report.
    void employeeDayAndMonth()
    {
        Fixture f;
        // A failed QVERIFY2 returns from the test, so the client and the backend are not used
        // after a start that did not succeed.
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@att.test");
        const QString kind = RecordShapes::employee().kind;
        const qint64 asha = addPerson(f, me, kind, {{"employee_name", "Asha"}, {"employee_id", "E-1"}});
        const qint64 ravi = addPerson(f, me, kind, {{"employee_name", "Ravi"}, {"employee_id", "E-2"}});

        // Sends no replace_existing field, so each press made through this helper is one the user
        // has not confirmed. The confirmed press further down is therefore written out in full.
        auto checkIn = [&](qint64 id, const QString &date, const QString &status, const QString &time) {
            return f.client->postForm("/institute/employee_check_in1",
                                      withOwner(me, {{"employee_id", idText(id)}, {"date", date}, {"status", status},
                                                    {"check_in_time", time}}),
                                      me.token);
        };
        auto checkOut = [&](qint64 id, const QString &date, const QString &time) {
            return f.client->postForm("/institute/employee_check_out1",
                                      withOwner(me, {{"employee_id", idText(id)}, {"date", date}, {"check_out_time", time}}),
                                      me.token);
        };
        // Has to run before the first check-in of that day: once Asha is marked present, the same
        // kind of call is accepted.
        QCOMPARE(checkOut(asha, "2026-03-02", "18:00:00").status, 400); // nothing to check out of
        // Hours and minutes need two digits each: "9:5" is refused, while "21:40" without seconds
        // is accepted below.
        QCOMPARE(checkIn(asha, "2026-03-02", "present", "9:5").status, 400);
        QCOMPARE(checkIn(asha, "2026-03-02", "resting", "09:05:00").status, 400);
        // Sent without seconds; the status and month answers further down give it back as
        // "21:40:00".
        QCOMPARE(checkIn(asha, "2026-03-02", "present", "21:40").json.value("success"), QJsonValue(true));
        // Earlier on the clock than the 21:40 check-in and still accepted: a night shift ends the
        // next morning but belongs to the day it began.
        QCOMPARE(checkOut(asha, "2026-03-02", "06:10:00").json.value("success"), QJsonValue(true));
        // The capital letter is accepted, and the status answer below gives the word back as
        // "absent".
        QCOMPARE(checkIn(ravi, "2026-03-02", "Absent", "").json.value("success"), QJsonValue(true));
        QCOMPARE(checkOut(ravi, "2026-03-02", "18:00:00").status, 400); // absent: no check-in
        // A second mark of the same day replaces the first.
        QCOMPARE(checkIn(ravi, "2026-03-03", "leave", "").json.value("success"), QJsonValue(true));
        // Goes through without replace_existing because the leave mark holds no times that could
        // be lost. The confirmation is asked for only where a time is already stored.
        QCOMPARE(checkIn(ravi, "2026-03-03", "present", "10:00:00").json.value("success"), QJsonValue(true));
        // A finished day keeps its times against a second press that was not
        // confirmed (check-in or check-out), and gives them when confirmed.
        QCOMPARE(checkIn(asha, "2026-03-04", "present", "21:50:23").json.value("success"), QJsonValue(true));
        QCOMPARE(checkOut(asha, "2026-03-04", "21:50:38").json.value("success"), QJsonValue(true));
        // The three calls are all sent, in this order, while the list is being built, before the
        // first comparison runs. Getting the same two times in all three messages shows that no
        // earlier press of the three altered the mark, not even the leave mark with its empty
        // time.
        for (const Answer &again : {checkIn(asha, "2026-03-04", "present", "22:13:44"), checkIn(asha, "2026-03-04", "leave", ""),
                                    checkOut(asha, "2026-03-04", "23:00:00")}) {
            // An unconfirmed press is answered with status 200 and success false, unlike the 400
            // given for a malformed time or an unknown status.
            QCOMPARE(again.status, 200);
            QCOMPARE(again.json.value("success"), QJsonValue(false));
            QCOMPARE(again.json.value("error").toString(),
                     QString("Attendance of 2026-03-04 already holds check-in 21:50:23, check-out 21:50:38; nothing was replaced."));
        }
        // Here employee_ids is the text of a JSON array of strings, such as ["7"], and the answer
        // is a map keyed by the same id text. Reading the day back shows the stored mark itself,
        // not just the refusal message.
        const Answer finished = f.client->postForm(
            "/institute/check_attendance_status1",
            withOwner(me, {{"employee_ids", QString("[\"%1\"]").arg(asha)}, {"date", "2026-03-04"}}), me.token);
        const QJsonObject held = finished.json.value("attendance_status").toObject().value(idText(asha)).toObject();
        QCOMPARE(held.value("check_in_time").toString(), QString("21:50:23"));
        QCOMPARE(held.value("check_out_time").toString(), QString("21:50:38"));
        // The confirmed press replaces the whole mark and not only its check-in: the new time is
        // 22:13:44, and the old check-out 21:50:38 is gone in the reading that follows.
        const Answer replaced = f.client->postForm("/institute/employee_check_in1",
                                                   withOwner(me, {{"employee_id", idText(asha)}, {"date", "2026-03-04"},
                                                                  {"status", "present"}, {"check_in_time", "22:13:44"},
                                                                  {"replace_existing", "1"}}),
                                                   me.token);
        QCOMPARE(replaced.json.value("success"), QJsonValue(true));
        const Answer after = f.client->postForm(
            "/institute/check_attendance_status1",
            withOwner(me, {{"employee_ids", QString("[\"%1\"]").arg(asha)}, {"date", "2026-03-04"}}), me.token);
        const QJsonObject now = after.json.value("attendance_status").toObject().value(idText(asha)).toObject();
        QCOMPARE(now.value("check_in_time").toString(), QString("22:13:44"));
        // Compared with an explicit null: a key missing from the answer would read as undefined,
        // which is not equal to null, so the key has to be there.
        QCOMPARE(now.value("check_out_time"), QJsonValue(QJsonValue::Null));

        // Asks for both people on the first day, where one has finished a shift and the other is
        // absent, so one answer shows both cases side by side.
        const Answer statuses = f.client->postForm(
            "/institute/check_attendance_status1",
            withOwner(me, {{"employee_ids", QString("[\"%1\",\"%2\"]").arg(asha).arg(ravi)}, {"date", "2026-03-02"}}),
            me.token);
        QCOMPARE(statuses.status, 200);
        const QJsonObject map = statuses.json.value("attendance_status").toObject();
        QCOMPARE(map.value(idText(asha)).toObject().value("status").toString(), QString("present"));
        // Checked out: no longer checked in.
        QCOMPARE(map.value(idText(asha)).toObject().value("has_checked_in"), QJsonValue(false));
        QCOMPARE(map.value(idText(asha)).toObject().value("has_checked_out"), QJsonValue(true));
        // The day's check-in time, so that a check-out set by hand can be held against it.
        QCOMPARE(map.value(idText(asha)).toObject().value("check_in_time").toString(), QString("21:40:00"));
        QCOMPARE(map.value(idText(ravi)).toObject().value("check_in_time"), QJsonValue(QJsonValue::Null));
        QCOMPARE(map.value(idText(ravi)).toObject().value("status").toString(), QString("absent"));
        // Having a mark is not the same as being checked in: Ravi's absent mark is stored for the
        // day, yet the flag stays false.
        QCOMPARE(map.value(idText(ravi)).toObject().value("has_checked_in"), QJsonValue(false));
        // The opposite case: a present mark with a check-in time and no check-out yet gives true.
        const Answer later = f.client->postForm(
            "/institute/check_attendance_status1",
            withOwner(me, {{"employee_ids", QString("[\"%1\"]").arg(ravi)}, {"date", "2026-03-03"}}), me.token);
        QCOMPARE(later.json.value("attendance_status").toObject().value(idText(ravi)).toObject().value("has_checked_in"),
                 QJsonValue(true));
        // A day with no marks answers an empty object, not a list.
        const Answer none = f.client->postForm(
            "/institute/check_attendance_status1",
            withOwner(me, {{"employee_ids", QString("[\"%1\"]").arg(asha)}, {"date", "2026-03-09"}}), me.token);
        QVERIFY(none.json.value("attendance_status").isObject());

        const Answer in = f.client->postForm("/institute/get_checked_in_employees1",
                                             withOwner(me, {{"date", "2026-03-03"}}), me.token);
        const QJsonArray inRows = in.json.value("employees").toArray();
        // Only Ravi is expected, since Asha has no mark on this day. His earlier leave mark was
        // replaced, so it adds no second row.
        QCOMPARE(inRows.size(), 1);
        // The id in a row is the person's id, not the id of the attendance record.
        QCOMPARE(inRows.at(0).toObject().value("id").toInteger(), ravi);
        QCOMPARE(inRows.at(0).toObject().value("check_in_time").toString(), QString("10:00:00"));
        // isNull is false for a missing key, so this also demands that the row carries the field.
        QVERIFY(inRows.at(0).toObject().value("check_out_time").isNull());

        // This call takes the month and the year as two separate fields and is sent with user_id
        // alone, without the email that withOwner adds.
        const Answer month = f.client->postForm(
            "/institute/get_employee_attendance1",
            {{"user_id", idText(me.id)}, {"employee_id", idText(ravi)}, {"month", "03"}, {"year", "2026"}}, me.token);
        const QJsonArray records = month.json.value("attendance_records").toArray();
        // Three of Ravi's marks were accepted: one on the 2nd and two on the 3rd. The second one
        // of the 3rd took the place of the first, and the refused check-out added nothing, which
        // leaves 2 records in date order.
        QCOMPARE(records.size(), 2); // one mark per day
        QCOMPARE(records.at(0).toObject().value("date").toString(), QString("2026-03-02"));
        QCOMPARE(records.at(1).toObject().value("status").toString(), QString("present"));
        QCOMPARE(month.json.value("selected_employee").toObject().value("employee_name").toString(), QString("Ravi"));
        const Answer ashaMonth = f.client->postForm(
            "/institute/get_employee_attendance1",
            {{"user_id", idText(me.id)}, {"employee_id", idText(asha)}, {"month", "03"}, {"year", "2026"}}, me.token);
        // Asha's first record is the night of the 2nd. The 06:10 check-out has to sit in that same
        // record, beside the 21:40 check-in, and not under the 3rd.
        const QJsonObject night = ashaMonth.json.value("attendance_records").toArray().at(0).toObject();
        QCOMPARE(night.value("check_in_time").toString(), QString("21:40:00"));
        QCOMPARE(night.value("check_out_time").toString(), QString("06:10:00"));
    }

    // Members and staff: a day's marks, a second mark replacing the first,
    // the range answer with its dates, statuses of the family only.
    void peopleMarkedOneAtATime_data()
    {
        // A row carries only the position in desks(); the test looks the family up again by that
        // number.
        QTest::addColumn<int>("desk");
        for (int i = 0; i < desks().size(); ++i)
            QTest::newRow(desks().at(i).name) << i;
    }
    void peopleMarkedOneAtATime()
    {
        QFETCH(int, desk);
        const Desk d = desks().at(desk);
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@att.test");
        const qint64 a = addPerson(f, me, d.peopleKind, {{d.nameKey, "Kiran"}});
        const qint64 b = addPerson(f, me, d.peopleKind, {{d.nameKey, "Lata"}});
        // The replace field is left out entirely unless asked for, so a call without it stands for
        // a user who has not agreed. The empty check-out time and notes are sent each time, as
        // fields without a value.
        auto mark = [&](qint64 id, const QString &status, const QString &date, const QString &time, bool replace = false) {
            QList<QPair<QString, QString>> fields{{d.idField, idText(id)}, {"status", status}, {"attendance_date", date},
                                                  {"check_in_time", time}, {"check_out_time", ""}, {"notes", ""}};
            if (replace)
                fields.append({QStringLiteral("replace_existing"), QStringLiteral("1")});
            return f.client->postForm(d.markPath, withOwner(me, fields), me.token);
        };
        QCOMPARE(mark(a, "present", "2026-04-01", "07:15:00").json.value("success"), QJsonValue(true));
        // A mark over the day's time keeps it unless the caller says the user agreed.
        const Answer kept = mark(a, "absent", "2026-04-01", "");
        QCOMPARE(kept.status, 200);
        QCOMPARE(kept.json.value("success"), QJsonValue(false));
        QCOMPARE(kept.json.value("error").toString(),
                 QString("Attendance of 2026-04-01 already holds check-in 07:15:00; nothing was replaced."));
        // Same mark as the refused one, now confirmed. Its empty time also clears the stored
        // 07:15:00, as the day's answer below shows.
        QCOMPARE(mark(a, "absent", "2026-04-01", "", true).json.value("success"), QJsonValue(true)); // replaces
        QCOMPARE(mark(b, "Present", "2026-04-02", "08:00:00").json.value("success"), QJsonValue(true));
        QCOMPARE(mark(b, "holiday", "2026-04-03", "").status, 400);
        // April has 30 days, so this date has the right shape but does not exist, and it is
        // refused like a malformed one.
        QCOMPARE(mark(b, "present", "2026-04-31", "").status, 400);
        // Adds a mark on the 3rd for the member families only. This is why the range answer
        // further down has a different number of rows for staff.
        if (!d.third.isEmpty())
            QCOMPARE(mark(b, d.third, "2026-04-03", "").json.value("success"), QJsonValue(true));

        // These calls take the ids as plain text joined by commas, such as "5,6", not as the JSON
        // array used by the employee status call.
        const QString ids = idText(a) + "," + idText(b);
        const Answer day = f.client->postForm(d.dayPath, withOwner(me, {{d.idsField, ids}, {"attendance_date", "2026-04-01"}}),
                                              me.token);
        const QJsonArray dayRows = day.json.value("attendance").toArray();
        // Two people are asked for and one row comes back: a person without a mark on that day is
        // left out and gets no empty row. The replaced mark of the first person does not appear
        // twice either.
        QCOMPARE(dayRows.size(), 1);
        QCOMPARE(dayRows.at(0).toObject().value(d.idField).toInteger(), a);
        QCOMPARE(dayRows.at(0).toObject().value("status").toString(), QString("absent"));
        // toString gives an empty string for null and for a missing key too, so this shows only
        // that the old time is no longer returned.
        QCOMPARE(dayRows.at(0).toObject().value("check_in_time").toString(), QString());

        const Answer range = f.client->postForm(
            d.rangePath, withOwner(me, {{d.idsField, ids}, {"start_date", "2026-04-01"}, {"end_date", "2026-04-30"}}), me.token);
        const QJsonArray rangeRows = range.json.value("attendance").toArray();
        // The rows are the 1st and the 2nd, and also the 3rd where the family has a third status:
        // 2 for staff, 3 for the members. In date order, index 1 is the 2nd of April in both
        // cases, so the checks below hold for each family.
        QCOMPARE(rangeRows.size(), d.third.isEmpty() ? 2 : 3);
        QCOMPARE(rangeRows.at(1).toObject().value("attendance_date").toString(), QString("2026-04-02"));
        QCOMPARE(rangeRows.at(1).toObject().value("status").toString(), QString("present")); // stored lower case
        // January to April 2026 covers 120 days and is refused, while the single month asked for
        // above is accepted.
        QCOMPARE(f.client->postForm(d.rangePath,
                                    withOwner(me, {{d.idsField, ids}, {"start_date", "2026-01-01"}, {"end_date", "2026-04-30"}}),
                                    me.token)
                     .status,
                 400); // a range longer than two months
    }

    // Teachers from the students, a teacher's students, the batch save
    // (checked whole first), and one student's month with its percentage.
    void instituteBatchesAndStudentMonth()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@att.test");
        const qint64 s1 = addPerson(f, me, RecordKinds::student,
                                    {{"name", "Aarav"}, {"teacher_name", "R. Iyer"}, {"batch_time", "07:00:00"}, {"roll_number", "1"}});
        // Differs from the first student's teacher in letter case and in a trailing space, to show
        // that such spellings are taken as one teacher.
        const qint64 s2 = addPerson(f, me, RecordKinds::student,
                                    {{"name", "Ishita"}, {"teacher_name", "r. iyer "}, {"batch_time", "10:00:00"}});
        const qint64 s3 = addPerson(f, me, RecordKinds::student, {{"name", "Kabir"}, {"teacher_name", "M. Shah"}});
        const Answer teachers = f.client->postForm("/institute/get_teachers1", {{"user_id", idText(me.id)}}, me.token);
        const QJsonArray list = teachers.json.value("teachers").toArray();
        // Three students give two teachers, because the two spellings of Iyer fall together.
        QCOMPARE(list.size(), 2);
        // M. Shah comes first although an Iyer student was added first, so the list goes by name
        // and not by order of entry. The merged teacher is shown in the first student's spelling.
        QCOMPARE(list.at(1).toObject().value("teacher_name").toString(), QString("R. Iyer"));
        // The id is taken from the answer, since the test stored no teacher of its own; teachers
        // are known here only through the students' teacher_name.
        const QString iyer = idText(list.at(1).toObject().value("id").toInteger());
        const Answer students = f.client->postForm("/institute/fetch_students_by_teacher1",
                                                   {{"teacher_id", iyer}, {"user_id", idText(me.id)}}, me.token);
        QCOMPARE(students.json.value("students").toArray().size(), 2);

        // The body is JSON: attendance_data maps a batch time to an object of student id and
        // status. The replace flag is a JSON true here, where the form calls send the text "1".
        auto save = [&](const QJsonObject &data, const QString &date, bool replace = false) {
            QJsonObject body{{"attendance_data", data}, {"date", date}, {"user_id", idText(me.id)}};
            if (replace)
                body.insert("replace_existing", true);
            return f.client->postJson("/institute/save_attendance22", body, me.token);
        };
        // One bad status stores nothing of the batch.
        QCOMPARE(save({{"07:00", QJsonObject{{idText(s1), "present"}, {idText(s2), "maybe"}}}}, "2026-05-04").status, 400);
        // The third student has no batch_time and is still accepted under "07:00", and the capital
        // letter in the status is accepted as well.
        QCOMPARE(save({{"07:00", QJsonObject{{idText(s1), "present"}, {idText(s3), "Absent"}}}}, "2026-05-04")
                     .json.value("success"),
                 QJsonValue(true));
        QCOMPARE(save({{"07:00", QJsonObject{{idText(s1), "absent"}}}}, "2026-05-05").json.value("success"), QJsonValue(true));
        // A saved mark is changed only where the caller says the user agreed;
        // the same mark again changes nothing and goes.
        const Answer kept = save({{"07:00", QJsonObject{{idText(s1), "present"}}}}, "2026-05-05");
        // The saved mark is "absent" and "present" was sent, so one student's mark would change
        // and the message counts 1.
        QCOMPARE(kept.json.value("success"), QJsonValue(false));
        QCOMPARE(kept.json.value("message").toString(),
                 QString("Attendance of 2026-05-05 is already saved for 1 of these students; nothing was replaced."));
        QCOMPARE(save({{"07:00", QJsonObject{{idText(s1), "absent"}}}}, "2026-05-05").json.value("success"), QJsonValue(true));
        // The confirmed save turns the 5th from absent to present, which the percentage below
        // depends on.
        QCOMPARE(save({{"07:00", QJsonObject{{idText(s1), "present"}}}}, "2026-05-05", true).json.value("success"), QJsonValue(true));
        QCOMPARE(save({{"07:00", QJsonObject{{idText(s1), "leave"}}}}, "2026-05-06").json.value("success"), QJsonValue(true));

        // The month is one field here, "2026-05", unlike the separate month and year of the
        // employee report.
        const Answer month = f.client->postForm(
            "/institute/attendance_view1",
            {{"action", "get_attendance"}, {"user_id", idText(me.id)}, {"student_id", idText(s1)}, {"month", "2026-05"}},
            me.token);
        QCOMPARE(month.status, 200);
        const QJsonArray days = month.json.value("attendance").toArray();
        QCOMPARE(days.size(), 3);
        // Index 1 is the 5th, now holding the confirmed mark. This answer writes the status with a
        // capital letter although it was sent in lower case.
        QCOMPARE(days.at(1).toObject().value("status").toString(), QString("Present"));
        // The 4th and the 5th are present and the 6th is leave. Leave counts as a day but not as
        // attended: 2 of 3 is 66.666..., given with one decimal as 66.7.
        QCOMPARE(month.json.value("percentage").toDouble(), 66.7);
        QCOMPARE(month.json.value("student").toObject().value("name").toString(), QString("Aarav"));
        // The dashboard's count on the same path still answers.
        const Answer count = f.client->postForm(
            "/institute/attendance_view1", {{"action", "get_today_attendance_count"}, {"user_id", idText(me.id)}}, me.token);
        QCOMPARE(count.json.value("success"), QJsonValue(true));
    }

    // Another account's people and marks: refused, nothing stored or read.
    void anotherAccountsPeopleRefused()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@att.test");
        const Owner other = addOwner(f, "other@att.test");
        const qint64 theirs = addPerson(f, other, RecordShapes::employee().kind, {{"employee_name", "Their"}});
        const qint64 theirMember = addPerson(f, other, RecordKinds::gymMember, {{"member_name", "Their"}});
        const qint64 theirStudent = addPerson(f, other, RecordKinds::student, {{"name", "Their"}, {"teacher_name", "T"}});
        // The caller's own member, needed for two cases below: a list mixing an own id with a
        // foreign one, and an own id of the wrong kind.
        const qint64 mine = addPerson(f, me, RecordKinds::gymMember, {{"member_name", "Mine"}});
        const QString uid = idText(me.id);

        QCOMPARE(f.client->postForm("/institute/employee_check_in1",
                                    withOwner(me, {{"employee_id", idText(theirs)}, {"date", "2026-03-02"},
                                                  {"status", "present"}, {"check_in_time", "09:00:00"}}),
                                    me.token).status, 404);
        // This report answers 403 for a foreign person, where the other calls of this test made
        // with a token answer 404.
        QCOMPARE(f.client->postForm("/institute/get_employee_attendance1",
                                    {{"user_id", uid}, {"employee_id", idText(theirs)}, {"month", "03"}, {"year", "2026"}},
                                    me.token).status, 403);
        QCOMPARE(f.client->postForm("/institute/check_attendance_status1",
                                    withOwner(me, {{"employee_ids", "[\"" + idText(theirs) + "\"]"}, {"date", "2026-03-02"}}),
                                    me.token).status, 404);
        QCOMPARE(f.client->postForm("/institute/mark_attendance",
                                    withOwner(me, {{"member_id", idText(theirMember)}, {"status", "present"},
                                                  {"attendance_date", "2026-03-02"}}),
                                    me.token).status, 404);
        // One foreign id in a list refuses the whole list.
        QCOMPARE(f.client->postForm("/institute/get_attendance_range",
                                    withOwner(me, {{"member_ids", idText(mine) + "," + idText(theirMember)},
                                                  {"start_date", "2026-03-01"}, {"end_date", "2026-03-31"}}),
                                    me.token).status, 404);
        // A member's id is no staff member's.
        QCOMPARE(f.client->postForm("/institute/mark_staff_attendance",
                                    withOwner(me, {{"staff_id", idText(mine)}, {"status", "present"},
                                                  {"attendance_date", "2026-03-02"}}),
                                    me.token).status, 404);
        QCOMPARE(f.client->postJson("/institute/save_attendance22",
                                    {{"attendance_data", QJsonObject{{"07:00", QJsonObject{{idText(theirStudent), "present"}}}}},
                                     {"date", "2026-03-02"}, {"user_id", uid}},
                                    me.token).status, 404);
        QCOMPARE(f.client->postForm("/institute/attendance_view1",
                                    {{"action", "get_attendance"}, {"user_id", uid}, {"student_id", idText(theirStudent)},
                                     {"month", "2026-03"}},
                                    me.token).status, 404);
        QCOMPARE(f.client->postForm("/institute/fetch_students_by_teacher1",
                                    {{"teacher_id", idText(theirStudent)}, {"user_id", uid}}, me.token).status, 404);
        // Both accounts are looked at, so a refused mark may turn up neither under the caller nor
        // under the account that owns the person.
        for (const QString &kind : {RecordKinds::employeeAttendance, RecordKinds::studentAttendance,
                                    QStringLiteral("gym_member_attendance")}) {
            QVERIFY(f.backend->records().list(me.id, kind).isEmpty());
            QVERIFY(f.backend->records().list(other.id, kind).isEmpty());
        }
        // Without a token nothing is answered.
        QCOMPARE(f.client->postForm("/institute/get_teachers1", {{"user_id", uid}}).status, 401);
    }

    // The demo accounts have marks of past days for their people, each
    // naming one of the account's own people, one per person and day, none
    // before the day the person joined.
    void demoAccountsHaveTwoMonths()
    {
        // A day after the demo gym's members joined.
        Fixture f([](BackendConfig &c) {
            // The clock is pinned to noon on 18 December 2026, so the outcome does not shift with
            // the day on which the tests run.
            c.demo = true;
            c.nowMs = [] { return QDateTime(QDate(2026, 12, 18), QTime(12, 0)).toMSecsSinceEpoch(); };
        });
        QVERIFY2(f.started(), qPrintable(f.startError()));
        // Each pair is the front part of a demo account's email and a kind of mark. The gym stands
        // twice, because its members and its staff have marks of different kinds.
        const QList<QPair<QString, QString>> families{{"gym", "gym_member_attendance"},
                                                     {"gym", RecordKinds::employeeAttendance},
                                                     {"hotel", RecordKinds::employeeAttendance},
                                                     {"institute", RecordKinds::studentAttendance},
                                                     {"library", "library_member_attendance"}};
        for (const auto &[category, kind] : families) {
            const auto account = f.backend->accountByEmail(category + "@demo.tessarivolund.test");
            QVERIFY(account);
            const QList<Record> marks = f.backend->records().list(account->id, kind);
            // Despite its name this set collects months: the first seven characters of
            // "2026-12-17" are "2026-12".
            QSet<QString> days;
            QSet<QString> personDays;
            for (const Record &r : marks) {
                const QJsonObject &d = r.data;
                // The key holding the person depends on the kind of mark. If none of the three is
                // there, toInteger gives 0 and the check below fails.
                const qint64 person = d.value(d.contains("employee_id") ? "employee_id"
                                              : d.contains("member_id") ? "member_id" : "student_id").toInteger();
                QVERIFY2(person > 0, qPrintable(category + " " + kind));
                const std::optional<Record> who = f.backend->records().get(account->id, person);
                QVERIFY(who.has_value());
                // Never before the person joined.
                const QString joined = who->data.value("joining_date").toString();
                // ISO dates sort as text in calendar order, so a plain string comparison is
                // enough. A mark on the joining day itself is allowed, and a person without a
                // joining date passes.
                QVERIFY2(joined.isEmpty() || d.value("date").toString() >= joined,
                         qPrintable(category + " " + kind + " " + d.value("date").toString() + " < " + joined));
                // Id and date are joined without a separator: 12 and "2026-12-01" give
                // "122026-12-01". An ISO date is ten characters long, so two different pairs
                // cannot make the same key.
                const QString key = QString::number(person) + d.value("date").toString();
                QVERIFY2(!personDays.contains(key), qPrintable(key));
                personDays.insert(key);
                days.insert(d.value("date").toString().left(7));
            }
            // Also catches an account with no marks of the kind: the loop above would then check
            // nothing, and the empty set fails here.
            QVERIFY2(days.size() >= 2, qPrintable(category + " " + kind));
        }
    }

    // Today's demo check-ins come before the time the demo starts: at 09:10,
    // or half an hour before a start earlier than that.
    void demoCheckInsBeforeNow_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QString>("latest");
        QTest::newRow("at noon") << QTime(12, 0) << "09:10:00";
        QTest::newRow("before dawn") << QTime(4, 0) << "03:30:00";
        // Half an hour before 00:10 would fall on the previous day, so the limit stops at midnight
        // and the time stays within today.
        QTest::newRow("just after midnight") << QTime(0, 10) << "00:00:00";
    }
    void demoCheckInsBeforeNow()
    {
        QFETCH(QTime, start);
        QFETCH(QString, latest);
        // The dashboards' marks of today are dated by the calendar.
        const QDate day = QDate::currentDate();
        // Start and day are captured by value, also in the inner function, because the clock is
        // called after the configuring function has returned.
        Fixture f([start, day](BackendConfig &c) {
            c.demo = true;
            c.nowMs = [start, day] { return QDateTime(day, start).toMSecsSinceEpoch(); };
        });
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const auto account = f.backend->accountByEmail("gym@demo.tessarivolund.test");
        QVERIFY(account);
        int today = 0;
        for (const Record &r : f.backend->records().list(account->id, RecordKinds::employeeAttendance)) {
            const QString in = r.data.value("check_in_time").toString();
            // Passes over marks of other days and marks without a check-in time, which have
            // nothing to compare with the limit.
            if (r.data.value("date").toString() != day.toString(Qt::ISODate) || in.isEmpty())
                continue;
            ++today;
            // Times written as two-digit hours, minutes and seconds compare correctly as text. The
            // limit itself is allowed, which the midnight row needs.
            QVERIFY2(in <= latest, qPrintable(in));
        }
        // Without at least one check-in today, the loop would have passed without comparing
        // anything.
        QVERIFY(today > 0);
    }
};

// A class with Q_OBJECT that is defined in a .cpp file needs its moc include after the class, so
// the include below has to stay at the end.
TESSA_TEST_CLASS(AttendanceCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_attendance_calls.moc"

// An institute's student calls over real HTTP: admission under the sent
// names and reading back under the answer's, the JSON operations (get,
// soft delete), the update keeping what it was not sent, closing a course
// and the completed list, and every call refused on another account's
// student.

#include "backend_test_kit.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Paths under test. kOpen lists students whose course still runs, kClosed those closed through
// kClose, and kStudentList searches the students not yet closed.
const QString kStudentSubmit = QStringLiteral("/institute/submit_student1");
const QString kStudentList = QStringLiteral("/institute/get_students2");
const QString kOps = QStringLiteral("/institute/student_operations");
const QString kStudentUpdate = QStringLiteral("/institute/update_student1");
const QString kOpen = QStringLiteral("/institute/complete_students");
const QString kClose = QStringLiteral("/institute/complete_course1");
const QString kClosed = QStringLiteral("/institute/completestudentdata1");

QByteArray studentPng()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(0x1E88E5));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The form fields under the names the calls expect, all as text. user_email must stay first,
// because updateKeepsStoredPhoto drops it by index 0. Each call returns a fresh list, so a test
// may edit its own.
QList<QPair<QString, QString>> admission(const Owner &o, const QString &name)
{
    return {{"user_email", o.email},       {"user_id", QString::number(o.id)}, {"student_name", name},
            {"roll_number", "R-7"},        {"father_name", "Anil"},            {"date_of_birth", "2008-02-29"},
            {"gender", "Female"},          {"student_address", "12 MG Road"},  {"city_name", "Pune"},
            {"pincode", "411001"},         {"student_email", "s@example.in"},  {"student_phone", "98200"},
            {"student_home_number", "020"}, {"teacher_name", "Iyer"},          {"batch_time", ""},
            {"course_name", "JEE"},        {"batch_days", "MWF"},              {"joining_date", "2026-01-05"},
            {"course_fee_duration", "3 months"}, {"days_before", "90"},        {"fee_amount", "4500"},
            {"course_fee_status", "not completed"}, {"fee_notes", "first term"}};
}

// Admits one student through the HTTP call and returns the id the answer gives, or 0 when the
// status is not 200, success is not true, or student_id is missing or no JSON number.
qint64 admit(Fixture &f, const Owner &o, const QString &name, const QByteArray &photo = {})
{
    const Answer a = f.client->postMultipart(kStudentSubmit, admission(o, name), photo.isEmpty() ? QString() : "student_image",
                                             "student_image.png", {}, photo, o.token);
    if (a.status != 200 || a.json.value("success") != QJsonValue(true))
        return 0;
    return a.json.value("student_id").toInteger();
}

// get_student and delete_student share one path, and the operation text picks between them. The
// user_id, email and token all come from o, so the student id is the only part that can belong to
// someone else.
Answer operation(Fixture &f, const Owner &o, const QString &op, qint64 id)
{
    return f.client->postJson(kOps,
                              {{"operation", op},
                               {"user_id", QString::number(o.id)},
                               {"email", o.email},
                               {"student_id", QString::number(id)}},
                              o.token);
}

} // namespace

// Each test starts its own Fixture and checks that it started before using its client or store.
// The tests can therefore reuse the same e-mail address, and their student counts start from
// nothing.
class StudentCallsTest : public QObject
{
    Q_OBJECT
private slots:
    // Sent as student_name, city_name ...; read back as name, city ... with
    // the photo's path below the institute folder.
    void admissionReadsBackUnderAnswerKeys()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@institute.test", [](NewAccount &a) { a.category = "institute"; });
        const qint64 id = admit(f, me, "Asha Rao", studentPng());
        QVERIFY(id > 0);
        const Answer got = operation(f, me, "get_student", id);
        QCOMPARE(got.status, 200);
        const QJsonObject s = got.json.value("student").toObject();
        // Answer keys against the values admission sent: student_name comes back as name,
        // city_name as city, student_home_number as home_phone, while batch_time and days_before
        // keep their names. toString gives an empty text for a JSON number, so days_before must
        // come back as "90", not 90.
        const QList<QPair<const char *, const char *>> expected{
            {"name", "Asha Rao"}, {"address", "12 MG Road"}, {"city", "Pune"}, {"email", "s@example.in"},
            {"phone", "98200"},   {"home_phone", "020"},     {"batch_time", ""}, {"days_before", "90"}};
        for (const auto &[key, value] : expected)
            QCOMPARE(s.value(key).toString(), QString::fromUtf8(value));
        QVERIFY(!s.contains("student_name"));
        const QString path = s.value("image_path").toString();
        QVERIFY2(path.startsWith("student_images/"), qPrintable(path));
        // The stored path is relative to /institute/. The same photo answers 200 with the owner's
        // token and 401 without one, so serving it depends on the sign-in.
        QCOMPARE(f.client->get("/institute/" + path, me.token).status, 200);
        QCOMPARE(f.client->get("/institute/" + path).status, 401);

        // Lower-case asha has to find Asha Rao, so the search must ignore case and match part of a
        // name.
        const Answer list = f.client->postForm(kStudentList, {{"user_id", QString::number(me.id)}, {"email", me.email}, {"search", "asha"}},
                                               me.token);
        QCOMPARE(list.json.value("students").toArray().size(), 1);
        QCOMPARE(list.json.value("students").toArray().first().toObject().value("id").toInteger(), id);
    }

    void admissionNeedsNameAndCity_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("name") << "student_name";
        QTest::newRow("city") << "city_name";
    }
    void admissionNeedsNameAndCity()
    {
        QFETCH(QString, field);
        Fixture f;
        QVERIFY(f.started());
        const Owner me = addOwner(f, "me@institute.test", [](NewAccount &a) { a.category = "institute"; });
        auto fields = admission(me, "Asha");
        // Three spaces rather than an empty text: the server has to see that a field of blanks is
        // missing too. The loop binds by reference, so the list itself changes.
        for (auto &[k, v] : fields)
            if (k == field)
                v = "   ";
        const Answer a = f.client->postMultipart(kStudentSubmit, fields, {}, {}, {}, {}, me.token);
        QCOMPARE(a.json.value("success"), QJsonValue(false));
        QCOMPARE(a.json.value("error").toString(), QString("Student Name and City are required fields."));
        QVERIFY(f.backend->records().list(me.id, "student").isEmpty());
    }

    // The update sends no photo: the stored one stays, whatever existing_image says.
    void updateKeepsStoredPhoto()
    {
        Fixture f;
        QVERIFY(f.started());
        const Owner me = addOwner(f, "me@institute.test", [](NewAccount &a) { a.category = "institute"; });
        const qint64 id = admit(f, me, "Asha Rao", studentPng());
        const QString before = f.backend->records().get(me.id, id)->data.value("image_path").toString();
        auto fields = admission(me, "Asha R.");
        fields.removeAt(0); // no user_email
        fields.prepend(qMakePair(QString("id"), QString::number(id)));
        // A path of the client's choosing, pointing out of the uploads folder. If the update took
        // it over, image_path would differ from before and the last check would fail.
        fields.append(qMakePair(QString("existing_image"), QString("../../etc/passwd")));
        const Answer a = f.client->postMultipart(kStudentUpdate, fields, {}, {}, {}, {}, me.token);
        QCOMPARE(a.json.value("success"), QJsonValue(true));
        const QJsonObject data = f.backend->records().get(me.id, id)->data;
        // The new name proves the update was applied, so an unchanged image_path is not just an
        // update that did nothing.
        QCOMPARE(data.value("name").toString(), QString("Asha R."));
        QCOMPARE(data.value("image_path").toString(), before);
    }

    void softDeleteKeepsForRestore()
    {
        Fixture f;
        QVERIFY(f.started());
        const Owner me = addOwner(f, "me@institute.test", [](NewAccount &a) { a.category = "institute"; });
        const qint64 id = admit(f, me, "Asha Rao");
        // After the delete the call answers 404, yet the store still gives the record when asked
        // with Which::Deleted. Removing the row outright would pass the 404 check and fail the
        // last one.
        QCOMPARE(operation(f, me, "delete_student", id).json.value("success"), QJsonValue(true));
        QCOMPARE(operation(f, me, "get_student", id).status, 404);
        QVERIFY(f.backend->records().get(me.id, id, RecordStore::Which::Deleted));
    }

    // Closing a course moves the student from the open list to the completed one.
    void closingACourse()
    {
        Fixture f;
        QVERIFY(f.started());
        const Owner me = addOwner(f, "me@institute.test", [](NewAccount &a) { a.category = "institute"; });
        const qint64 id = admit(f, me, "Asha Rao");
        const auto uid = QString::number(me.id);
        // A missing students key would also read as size 0. Seeing 1 here first shows that the 0
        // from the same call later comes from the closing.
        QCOMPARE(f.client->postForm(kOpen, {{"user_id", uid}, {"search", ""}}, me.token).json.value("students").toArray().size(), 1);
        // April has 30 days, so 2024-04-31 has the right shape but names no day, and the close
        // must be refused. This call spells its fields studentId, userid and completionDate,
        // unlike user_id in the lists.
        const QList<QPair<QString, QString>> bad{{"studentId", QString::number(id)}, {"userid", uid},
                                                 {"status", "completed"}, {"completionDate", "2024-04-31"}, {"remarks", ""}};
        QCOMPARE(f.client->postForm(kClose, bad, me.token).json.value("success"), QJsonValue(false));
        const QList<QPair<QString, QString>> good{{"studentId", QString::number(id)}, {"userid", uid},
                                                  {"status", "left"}, {"completionDate", "2024-04-30"}, {"remarks", "moved"}};
        QCOMPARE(f.client->postForm(kClose, good, me.token).json.value("success"), QJsonValue(true));
        QCOMPARE(f.client->postForm(kOpen, {{"user_id", uid}, {"search", ""}}, me.token).json.value("students").toArray().size(), 0);
        QCOMPARE(f.client->postForm(kStudentList, {{"user_id", uid}, {"search", ""}}, me.token).json.value("students").toArray().size(), 0);
        const Answer done = f.client->postForm(kClosed, {{"user_id", uid}}, me.token);
        QCOMPARE(done.json.value("count").toInt(), 1);
        const QJsonObject s = done.json.value("students").toArray().first().toObject();
        // The form's status and completionDate come back as completion_status and completion_date,
        // while remarks keeps its name. All three carry the good form's values, nothing from the
        // refused one.
        QCOMPARE(s.value("completion_status").toString(), QString("left"));
        QCOMPARE(s.value("completion_date").toString(), QString("2024-04-30"));
        QCOMPARE(s.value("remarks").toString(), QString("moved"));
    }

    // Every call on another account's student is refused and changes nothing.
    void anotherAccountsStudentRefused_data()
    {
        QTest::addColumn<QString>("call");
        // The expected HTTP status. A student that is not the caller's answers 404, the same as a
        // deleted one; naming another account in userid answers 403; the list succeeds with 200
        // and is empty.
        QTest::addColumn<int>("status");
        QTest::newRow("get") << "get" << 404;
        QTest::newRow("delete") << "delete" << 404;
        QTest::newRow("update") << "update" << 404;
        QTest::newRow("complete") << "complete" << 404;
        QTest::newRow("complete naming the owner") << "completeAsOwner" << 403;
        QTest::newRow("photo") << "photo" << 404;
        QTest::newRow("list") << "list" << 200;
    }
    void anotherAccountsStudentRefused()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        Fixture f;
        QVERIFY(f.started());
        // Both accounts have the same category, so a refusal rests on whose student or account is
        // named, not on the kind of account.
        const auto institute = [](NewAccount &a) { a.category = "institute"; };
        const Owner owner = addOwner(f, "owner@institute.test", institute);
        const Owner intruder = addOwner(f, "intruder@institute.test", institute);
        const qint64 id = admit(f, owner, "Asha Rao", studentPng());
        const QJsonObject before = f.backend->records().get(owner.id, id)->data;
        const QString sid = QString::number(id);
        const QString iid = QString::number(intruder.id);
        Answer a;
        if (call == "get") {
            a = operation(f, intruder, "get_student", id);
        } else if (call == "delete") {
            a = operation(f, intruder, "delete_student", id);
        } else if (call == "update") {
            auto fields = admission(intruder, "Changed");
            fields.prepend({"id", sid});
            a = f.client->postMultipart(kStudentUpdate, fields, {}, {}, {}, {}, intruder.token);
        } else if (call == "complete" || call == "completeAsOwner") {
            // The token is the intruder's in both rows. With complete the form names the intruder
            // too and fails on the student; with completeAsOwner it names the owner and fails on
            // the account.
            const QString named = call == "complete" ? iid : QString::number(owner.id);
            a = f.client->postForm(kClose, {{"studentId", sid}, {"userid", named}, {"status", "completed"},
                                            {"completionDate", "2024-05-01"}, {"remarks", ""}},
                                   intruder.token);
        } else if (call == "photo") {
            // The path is the right one, taken from the owner's record, so the 404 is not caused
            // by a wrong address.
            a = f.client->get("/institute/" + before.value("image_path").toString(), intruder.token);
        } else {
            a = f.client->postForm(kStudentList, {{"user_id", iid}, {"search", ""}}, intruder.token);
            QCOMPARE(a.json.value("students").toArray().size(), 0);
        }
        QCOMPARE(a.status, status);
        const auto after = f.backend->records().get(owner.id, id);
        // QVERIFY leaves the test when the record is gone, so after is dereferenced only when it
        // holds one.
        QVERIFY(after);
        QCOMPARE(after->data, before);
    }
};

TESSA_TEST_CLASS(StudentCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_student_calls.moc"

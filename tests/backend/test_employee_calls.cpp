// Employee and hotel staff calls over real HTTP: a create with a photo and a
// PDF ID proof read back through the list and the details, the salary
// settings stored as their types (a third decimal refused), the update
// naming the code as employee_id_field, the DELETE with a JSON body, the
// hotel's own names for the same records, and every call and file refused
// on another account's employee.

#include "backend_test_kit.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Drives the employee and hotel staff routes of a running backend over HTTP and checks the answers
// against the record store. The tests build their own Fixture, and those that create people first
// add an owner, whose id, email and token then go into the calls. The helpers below build one
// valid request each; a test varies a field, the files or the calling owner and looks at what the
// answer and the store show afterwards. The hotel routes are a second set of names over the same
// employee records, so a person made through one set can be read through the other.
const QString kEmployeeSubmit = QStringLiteral("/institute/submit_employee1");
const QString kEmployeeList = QStringLiteral("/institute/get_employees1");
// One path serves three calls: a plain form POST reads the details, a multipart POST with action
// update_employee changes them, and a DELETE removes the employee.
const QString kEmployeeDetails = QStringLiteral("/institute/get_employee_details1");
const QString kStaffCreate = QStringLiteral("/institute/process_staff_mobile1");
const QString kStaffChange = QStringLiteral("/institute/hotel_staff_change_mobile1");
// A staff update goes here as multipart because it can carry a photo; listing and deleting staff
// post plain forms to the path above.
const QString kStaffUpload = QStringLiteral("/institute/hotel_staff_change_mobile1_upload");

// Encodes a small one-colour picture in memory. The bytes are the same on each call, so when a
// test sees a new file path after a second upload, the content is not what made it differ.
QByteArray employeePng()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(0x43A047));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device already open for writing; the buffer then writes straight into
    // bytes, which is declared first and so outlives it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A fixed minimal document, so that the served proof can be compared byte for byte with what was
// uploaded.
QByteArray idCardPdf()
{
    return QByteArrayLiteral("%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n");
}

// A complete, valid create form. Everything is sent as text, numbers and dates too, and some
// optional values are left empty on purpose, so that a test can change one field and know that any
// refusal comes from it. Here employee_id is the employee's code, EMP-42, not the id of the stored
// record.
QList<QPair<QString, QString>> employeeFields(const Owner &o, const QString &name)
{
    return {{"user_id", QString::number(o.id)}, {"user_email", o.email}, {"employee_name", name},
            {"employee_id", "EMP-42"},          {"father_name", "Ravi"},   {"date_of_birth", ""},
            {"gender", "female"},               {"employee_address", "7"}, {"employee_area", "MG Road"},
            {"employee_landmark", ""},          {"employee_city", "Pune"}, {"employee_pincode", "411001"},
            {"employee_email", "a@b.in"},       {"employee_phone", "98200"}, {"emergency_contact", ""},
            {"position", "Trainer"},            {"work_type", "Full-time"}, {"joining_date", "2026-01-05"},
            {"work_start_time", "09:00"},       {"work_end_time", "18:00"}, {"working_days_per_month", "26"},
            {"days_off_per_month", ""},         {"weekly_off_days", "Monday,Sunday"}, {"salary_type", "monthly"},
            {"salary_amount", "26000.50"},      {"overtime_rate_per_hour", ""}, {"late_grace_minutes", "10"},
            {"half_day_min_hours", "4.5"},      {"paid_leaves_per_month", "1"}};
}

// Returns the id of the new record, or 0 when the create was refused, so a caller can test the
// result with id > 0. With withFiles set to false the same form goes out with no photo and no ID
// proof.
qint64 createEmployee(Fixture &f, const Owner &o, const QString &name, bool withFiles = true)
{
    QList<Client::FilePart> files;
    if (withFiles)
        files = {{"employee_image", "me.png", "image/png", employeePng()}, {"id_proof", "card.pdf", "application/pdf", idCardPdf()}};
    const Answer a = f.client->postMultipart(kEmployeeSubmit, employeeFields(o, name), files, o.token);
    // Comparing with a JSON true also treats a missing success, or one sent as text or a number,
    // as a failure.
    if (a.status != 200 || a.json.value("success") != QJsonValue(true))
        return 0;
    return a.json.value("id").toInteger();
}

// Asks as the given owner, with that owner's own user_id and token, whoever the employee belongs
// to. The whole answer is returned so that callers can check the status as well as the body. In
// this call employee_id means the record id.
Answer employeeDetails(Fixture &f, const Owner &o, qint64 id)
{
    return f.client->postForm(kEmployeeDetails, {{"employee_id", QString::number(id)}, {"user_id", QString::number(o.id)}}, o.token);
}

// Builds the request by hand because this call is a DELETE with a body. The ids go as JSON
// numbers, where the form calls send them as text.
Answer removeEmployee(Fixture &f, const Owner &o, qint64 id)
{
    QNetworkRequest request(f.backend->baseUrl().resolved(QUrl(kEmployeeDetails)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("Authorization", "Bearer " + o.token.toUtf8());
    const QJsonObject body{{"employee_id", id}, {"user_id", o.id}};
    return f.client->send(request, "DELETE", QJsonDocument(body).toJson(QJsonDocument::Compact));
}

} // namespace

class EmployeeCallsTest : public QObject
{
    Q_OBJECT
private slots:
    // Created with both files; the list and the details read it back with
    // typed salary settings and both files served only to the owner.
    void createdEmployeeReadsBack()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@gym.test", [](NewAccount &a) { a.category = "gym"; });
        const qint64 id = createEmployee(f, me, "Asha Rao");
        QVERIFY(id > 0);

        // The search is in lower case while the name is stored as Asha Rao, so the match has to
        // ignore case.
        const Answer list = f.client->postForm(kEmployeeList, {{"user_id", QString::number(me.id)}, {"search", "asha"}}, me.token);
        QCOMPARE(list.status, 200);
        const QJsonArray employees = list.json.value("employees").toArray();
        QCOMPARE(employees.size(), 1);
        // In the reply id is the record and employee_id is the code; mixing them up would make
        // later calls ask for the wrong employee.
        QCOMPARE(employees.first().toObject().value("id").toInteger(), id);
        QCOMPARE(employees.first().toObject().value("employee_id").toString(), QString("EMP-42"));

        const QJsonObject e = employeeDetails(f, me, id).json.value("employee").toObject();
        QCOMPARE(e.value("employee_name").toString(), QString("Asha Rao"));
        QCOMPARE(e.value("salary_amount").toDouble(), 26000.5);
        QCOMPARE(e.value("working_days_per_month").toInteger(), 26);
        QCOMPARE(e.value("days_off_per_month").toString(), QString());
        QCOMPARE(e.value("weekly_off_days").toString(), QString("Monday,Sunday"));
        // An empty text from mismatch means that the stored data fits the employee shape, checked
        // on the record itself and not on the reply.
        QCOMPARE(RecordShapes::employee().mismatch(f.backend->records().get(me.id, id)->data), QString());
        // The stored paths are relative to /institute/. The same file is asked for with the
        // owner's token and then with none, which has to give 401.
        for (const char *key : {"employee_image_path", "id_proof_path"}) {
            const QString path = e.value(key).toString();
            QVERIFY2(!path.isEmpty(), key);
            QCOMPARE(f.client->get("/institute/" + path, me.token).status, 200);
            QCOMPARE(f.client->get("/institute/" + path).status, 401);
        }
        QCOMPARE(f.client->get("/institute/" + e.value("id_proof_path").toString(), me.token).body, idCardPdf());
    }

    // What is not of a setting's type is refused and nothing is stored.
    void salarySettingsAreTyped_data()
    {
        // Each row spoils one setting of an otherwise valid form. The values look close to right:
        // 1e3 would read as 1000 to a lenient number parser, 26.5 is a number but not a whole one,
        // and 2026-02-30 has the form of a date but no such day exists.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("three decimals") << "salary_amount" << "100.005";
        QTest::newRow("words") << "salary_amount" << "NaN";
        QTest::newRow("exponent") << "overtime_rate_per_hour" << "1e3";
        QTest::newRow("half a day") << "working_days_per_month" << "26.5";
        QTest::newRow("no date") << "joining_date" << "2026-02-30";
    }
    void salarySettingsAreTyped()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        Fixture f;
        QVERIFY(f.started());
        const Owner me = addOwner(f, "me@gym.test", [](NewAccount &a) { a.category = "gym"; });
        auto fields = employeeFields(me, "Asha");
        // The binding is by reference, so the value is replaced inside the list; all the other
        // fields stay as they were.
        for (auto &[k, v] : fields)
            if (k == key)
                v = value;
        const Answer a = f.client->postMultipart(kEmployeeSubmit, fields, QList<Client::FilePart>{}, me.token);
        QCOMPARE(a.json.value("success"), QJsonValue(false));
        // The error has to name the refused field, which also shows that the request failed for
        // the expected reason.
        QVERIFY2(a.json.value("error").toString().contains(key), qPrintable(a.json.value("error").toString()));
        QVERIFY(f.backend->records().list(me.id, RecordShapes::employee().kind).isEmpty());
    }

    // The update names the record by employee_id and the code by
    // employee_id_field; keys it does not send keep their values; a new ID
    // proof replaces the old file.
    void updateKeepsWhatItDoesNotSend()
    {
        Fixture f;
        QVERIFY(f.started());
        const Owner me = addOwner(f, "me@library.test", [](NewAccount &a) { a.category = "library"; });
        const qint64 id = createEmployee(f, me, "Asha Rao");
        // Read before the update, since afterwards the record names the new file and the old path
        // could no longer be found there.
        const QString oldProof = employeeDetails(f, me, id).json.value("employee").toObject().value("id_proof_path").toString();
        // In this call employee_id carries the record id, so the code needs a key of its own:
        // EMP-42 becomes EMP-43 through employee_id_field.
        const Answer a = f.client->postMultipart(kEmployeeDetails,
                                                 {{"action", "update_employee"},
                                                  {"employee_id", QString::number(id)},
                                                  {"user_id", QString::number(me.id)},
                                                  {"employee_name", "Asha R."},
                                                  {"employee_id_field", "EMP-43"},
                                                  {"employee_city", "Pune"}},
                                                 {{"id_proof", "new.png", "image/png", employeePng()}}, me.token);
        QCOMPARE(a.json.value("success"), QJsonValue(true));
        const QJsonObject e = employeeDetails(f, me, id).json.value("employee").toObject();
        QCOMPARE(e.value("employee_name").toString(), QString("Asha R."));
        QCOMPARE(e.value("employee_id").toString(), QString("EMP-43"));
        // Position and salary were not in the update, so they must still have the values from the
        // create.
        QCOMPARE(e.value("position").toString(), QString("Trainer"));
        QCOMPARE(e.value("salary_amount").toDouble(), 26000.5);
        QVERIFY(e.value("id_proof_path").toString() != oldProof);
        // The old proof must be gone even for its owner, whose token is valid; a changed path
        // alone would not show that.
        QCOMPARE(f.client->get("/institute/" + oldProof, me.token).status, 404);
    }

    // The soft delete is a DELETE with numbers in a JSON body; the employee
    // leaves the list.
    void deleteWithJsonBody()
    {
        Fixture f;
        QVERIFY(f.started());
        const Owner me = addOwner(f, "me@institute.test", [](NewAccount &a) { a.category = "institute"; });
        const qint64 id = createEmployee(f, me, "Asha Rao", false);
        const Answer a = removeEmployee(f, me, id);
        QCOMPARE(a.status, 200);
        QCOMPARE(a.json.value("success"), QJsonValue(true));
        // The empty search lists everyone, so an empty result means the employee has left the list
        // and was not just filtered out by name.
        const Answer list = f.client->postForm(kEmployeeList, {{"user_id", QString::number(me.id)}, {"search", ""}}, me.token);
        QVERIFY(list.json.value("employees").toArray().isEmpty());
        // Which::All makes the lookup include deleted records: the record is still stored and only
        // carries its time of deletion.
        QVERIFY(f.backend->records().get(me.id, id, RecordStore::Which::All)->deletedAtMs.has_value());
    }

    // Another account's employee: nothing read, changed or deleted, and its
    // files are not served.
    void anotherAccountsEmployeeIsRefused()
    {
        Fixture f;
        QVERIFY(f.started());
        // Both accounts are gyms, so the refusals below come from who owns the employee and not
        // from the kind of account.
        const Owner owner = addOwner(f, "owner@gym.test", [](NewAccount &a) { a.category = "gym"; });
        const Owner other = addOwner(f, "other@gym.test", [](NewAccount &a) { a.category = "gym"; });
        const qint64 id = createEmployee(f, owner, "Asha Rao");
        // Kept as the reference for the comparison after the refused update and delete, and as the
        // source of the file paths.
        const QJsonObject before = f.backend->records().get(owner.id, id)->data;

        QVERIFY(employeeDetails(f, other, id).json.value("employee").isUndefined());
        QVERIFY(employeeDetails(f, other, id).status == 403 || employeeDetails(f, other, id).status == 404);
        // The user_id and the token agree with each other here; only the employee belongs to
        // someone else.
        const Answer changed = f.client->postMultipart(kEmployeeDetails,
                                                       {{"action", "update_employee"},
                                                        {"employee_id", QString::number(id)},
                                                        {"user_id", QString::number(other.id)},
                                                        {"employee_name", "Taken"},
                                                        {"employee_city", "Goa"}},
                                                       QList<Client::FilePart>{}, other.token);
        QVERIFY(changed.json.value("success") != QJsonValue(true));
        QVERIFY(removeEmployee(f, other, id).json.value("success") != QJsonValue(true));
        QCOMPARE(f.backend->records().get(owner.id, id)->data, before);
        // The time of deletion is kept beside the data and not in it, so the comparison above
        // would not notice a delete.
        QVERIFY(!f.backend->records().get(owner.id, id)->deletedAtMs.has_value());
        // From 403 up leaves out 401: the token is valid, and the file is refused because of whose
        // it is.
        for (const char *key : {"employee_image_path", "id_proof_path"})
            QVERIFY(f.client->get("/institute/" + before.value(key).toString(), other.token).status >= 403);
        // The hotel's names must not open another way to the same records.
        const Answer hotelList = f.client->postForm(
            kStaffChange, {{"user_id", QString::number(other.id)}, {"user_email", other.email}, {"action", "get_staff"}},
            other.token);
        QVERIFY(hotelList.json.value("staff").toArray().isEmpty());
    }

    // The hotel sends staffName ... with a required photo, reads name ...,
    // updates under those names with staff_photo, and deletes by staff_id.
    void hotelStaffUnderTheirOwnNames()
    {
        Fixture f;
        QVERIFY(f.started());
        const Owner me = addOwner(f, "me@hotel.test", [](NewAccount &a) { a.category = "hotel"; });
        // The create form of the hotel, with no user_id: the account is given by email and token.
        // It is sent twice, first without files and then with them, so the photo is what decides
        // between the two answers.
        const QList<QPair<QString, QString>> fields{
            {"user_email", me.email},  {"staffName", "Neha Singh"}, {"staffPosition", "Receptionist"},
            {"staffPhone", "91234"},   {"emergencyContact", "91235"}, {"fathersName", "Anil Singh"},
            {"staffEmail", "n@h.in"},  {"staffSalary", "30000"},     {"staffJoinDate", "2024-02-01"},
            {"staffAddress", "Udaipur"}};
        const Answer noPhoto = f.client->postMultipart(kStaffCreate, fields, QList<Client::FilePart>{}, me.token);
        QCOMPARE(noPhoto.json.value("success"), QJsonValue(false));
        QCOMPARE(noPhoto.json.value("error").toString(), QString("Please select a staff photo."));
        const Answer made = f.client->postMultipart(
            kStaffCreate, fields,
            {{"staffPhoto", "n.png", "image/png", employeePng()}, {"idProof", "n.pdf", "application/pdf", idCardPdf()}}, me.token);
        QCOMPARE(made.json.value("success"), QJsonValue(true));
        const qint64 id = made.json.value("staff_id").toInteger();

        // Fetches the list anew at each call, so the checks after the update and the delete see
        // the state at that moment.
        const auto staff = [&] {
            const Answer a = f.client->postForm(
                kStaffChange, {{"user_id", QString::number(me.id)}, {"user_email", me.email}, {"action", "get_staff"}},
                me.token);
            return a.json.value("staff").toArray();
        };
        // Exactly one also shows that the refused create without a photo left no record behind.
        QCOMPARE(staff().size(), 1);
        const QJsonObject s = staff().first().toObject();
        QCOMPARE(s.value("id").toInteger(), id);
        // One value goes by three names: sent as staffName, read here as name, and read as
        // employee_name through the employee details.
        QCOMPARE(s.value("name").toString(), QString("Neha Singh"));
        QCOMPARE(s.value("fathers_name").toString(), QString("Anil Singh"));
        QCOMPARE(s.value("join_date").toString(), QString("2024-02-01"));
        QCOMPARE(s.value("salary").toDouble(), 30000.0);
        QVERIFY(!s.value("image_path").toString().isEmpty());
        QVERIFY(!s.value("id_proof_path").toString().isEmpty());
        // The same person is an employee of the account too.
        QCOMPARE(employeeDetails(f, me, id).json.value("employee").toObject().value("employee_name").toString(), QString("Neha Singh"));

        const Answer updated = f.client->postMultipart(kStaffUpload,
                                                       {{"staff_id", QString::number(id)},
                                                        {"user_email", me.email},
                                                        {"user_id", QString::number(me.id)},
                                                        {"action", "update_staff"},
                                                        {"name", "Neha S."},
                                                        {"position", "Front office"}},
                                                       {{"staff_photo", "m.png", "image/png", employeePng()}}, me.token);
        QCOMPARE(updated.json.value("success"), QJsonValue(true));
        QCOMPARE(staff().first().toObject().value("name").toString(), QString("Neha S."));
        // The phone was not sent with the update and so has to keep its value.
        QCOMPARE(staff().first().toObject().value("phone").toString(), QString("91234"));
        // Both photos have the same bytes, yet the new upload must get a path of its own.
        QVERIFY(staff().first().toObject().value("image_path") != s.value("image_path"));

        // The hotel deletes with a form POST and an action, where the employee routes use the
        // DELETE method.
        const Answer gone = f.client->postForm(kStaffChange,
                                               {{"staff_id", QString::number(id)},
                                                {"user_email", me.email},
                                                {"user_id", QString::number(me.id)},
                                                {"action", "delete_staff"}},
                                               me.token);
        QCOMPARE(gone.json.value("success"), QJsonValue(true));
        QVERIFY(gone.json.value("message").toString().contains("30 days"));
        QVERIFY(staff().isEmpty());
    }

    // Every demo account has employees with photos and ID proofs; the
    // proofs are PDFs but for a few pictures.
    void demoAccountsHaveEmployees()
    {
        Fixture f([](BackendConfig &c) { c.demo = true; });
        QVERIFY2(f.started(), qPrintable(f.startError()));
        // The category is also the first part of the demo account's email address, and it is the
        // message shown when a count is wrong.
        for (const char *category : {"gym", "hotel", "institute", "library"}) {
            const auto account = f.backend->accountByEmail(QStringLiteral("%1@demo.tessarivolund.test").arg(category));
            QVERIFY(account);
            const QList<Record> all = f.backend->records().list(account->id, RecordShapes::employee().kind);
            QVERIFY2(all.size() >= 8 && all.size() <= 15, category);
            int pdfs = 0;
            for (const Record &r : all) {
                QVERIFY(!r.data.value("employee_image_path").toString().isEmpty());
                QCOMPARE(RecordShapes::employee().mismatch(r.data), QString());
                // Counts proofs by the ending of their path; one PDF per account is enough for the
                // check below, so the mix with pictures may vary.
                pdfs += r.data.value("id_proof_path").toString().endsWith(".pdf") ? 1 : 0;
            }
            QVERIFY2(pdfs > 0, category);
        }
    }
};

TESSA_TEST_CLASS(EmployeeCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_employee_calls.moc"

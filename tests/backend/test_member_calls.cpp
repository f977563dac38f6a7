// A gym's member calls over real HTTP: adding (with photo), listing and
// searching, details, updating, soft deletion, self-registered members, and
// the protected member photos.

#include "backend_test_kit.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// The tests post to these paths. Two of them do more than one job: kSelf lists the waiting
// members, or completes one when pre_member_id and submit_member are sent, and kBin lists or
// restores depending on its action field.
const QString kSubmit = QStringLiteral("/institute/submit_member1");
const QString kList = QStringLiteral("/institute/get_members1");
const QString kMemberDetails = QStringLiteral("/institute/get_member_details1");
const QString kUpdate = QStringLiteral("/institute/update_member1");
const QString kDelete = QStringLiteral("/institute/delete_member_api1");
const QString kSelf = QStringLiteral("/institute/gymself_mobile1");
// Ends in a slash because the tests append a stored photo name to it directly.
const QString kPhotos = QStringLiteral("/institute/gymmember_image/");
const QString kBin = QStringLiteral("/institute/gym_user_deleted_data");

// The text keys of the member form. memberFields sends each of them, and the add test then expects
// each one in the stored record as a string and in the details answer, so a key added here has to
// be known to the back end as well.
const QStringList kKeys{"member_name", "father_name", "date_of_birth", "gender", "email", "phone",
                        "emergency_contact", "address_line1", "address_line2", "landmark", "city", "pincode",
                        "trainer_name", "workout_time", "joining_date", "membership_type", "reminder_days",
                        "membership_fee", "health_notes"};

// Draws a small one-colour picture and encodes it in memory, so no image file is needed beside the
// tests. If encoding gave no bytes, addMember would take the result for "no photo" and send none.
QByteArray jpeg()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(QColor(0x43A047));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}


// Builds the add form: the account's email and id first, then each key of kKeys. Values are made
// from their keys, such as "father_name-value", so a value stored under the wrong key shows up.
// Only name, phone and city can be set by the caller; these are the ones requiredValuesRefused
// leaves empty.
QList<QPair<QString, QString>> memberFields(const Owner &o, const QString &name, const QString &phone = "98200",
                                            const QString &city = "Pune")
{
    QList<QPair<QString, QString>> fields{{"user_email", o.email}, {"user_id", QString::number(o.id)}};
    for (const QString &key : kKeys) {
        QString value = key + "-value";
        if (key == "member_name")
            value = name;
        else if (key == "phone")
            value = phone;
        else if (key == "city")
            value = city;
        fields.append({key, value});
    }
    return fields;
}

// Adds a member through the HTTP call and returns the new id, or 0 when the status is not 200 or
// success is not true. Callers that build on the member check for an id above 0.
qint64 addMember(Fixture &f, const Owner &o, const QString &name, const QByteArray &photo = {})
{
    // An empty photo leaves the part name empty, so the form goes out without a picture. The type
    // sent is the general octet-stream, which tells the server nothing about the content.
    const Answer a = f.client->postMultipart(kSubmit, memberFields(o, name), photo.isEmpty() ? QString() : "member_image",
                                             "member_image.jpg", "application/octet-stream", photo, o.token);
    if (a.status != 200 || a.json.value("success") != QJsonValue(true))
        return 0;
    return qint64(a.json.value("member_id").toDouble());
}

// Fetches one member through the details call. A refused call gives an empty object, so tests that
// expect a refusal pass a status pointer and look at that instead.
QJsonObject details(Fixture &f, const Owner &o, qint64 id, int *status = nullptr)
{
    const Answer a = f.client->postForm(kMemberDetails, {{"member_id", QString::number(id)}, {"user_email", o.email}}, o.token);
    if (status)
        *status = a.status;
    return a.json.value("member").toObject();
}

}  // namespace

// Each test function starts a Fixture of its own, once per data row where it has rows, so accounts
// and records do not carry over from one test to the next. Most tests act through f.client over
// HTTP and then look into f.backend->records() to see what was really stored. QtTest finds the
// functions as private slots and runs a function's _data partner first to fill the columns that
// QFETCH reads by name.
class MemberCallsTest : public QObject {
    Q_OBJECT
private slots:
    void guarded_data();
    void guarded();
    void addListAndDetailsKeepKeysAndTypes();
    void requiredValuesRefused_data();
    void requiredValuesRefused();
    void searchByName_data();
    void searchByName();
    void listsKeepAnyText_data();
    void listsKeepAnyText();
    void updateReportsChangesAndReplacesPhoto();
    void updateNamesOnlyValuesThatDiffer();
    void softDeleteHidesAndRestoreWindowKeeps();
    void otherAccountsMemberRefused_data();
    void otherAccountsMemberRefused();
    void photoServedOnlyToOwner_data();
    void photoServedOnlyToOwner();
    void photoContentChecked();
    void selfRegisteredCompletionMovesMember();
    void binListsAndRestoresWithinTheWindow();
    void demoGymHasMembers();
};

// Makes two rows for each of six paths, twelve in all. The photo path and the bin have their
// access checks in photoServedOnlyToOwner and binListsAndRestoresWithinTheWindow.
void MemberCallsTest::guarded_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<int>("status");
    for (const QString &path : {kSubmit, kList, kMemberDetails, kUpdate, kDelete, kSelf}) {
        QTest::addRow("%s, no token", qPrintable(path)) << path << false << 401;
        QTest::addRow("%s, another's user_id", qPrintable(path)) << path << true << 403;
    }
}

// Posts the other account's user_id in both rows. Without a token the answer must be 401; with a
// valid token that belongs to someone else it must be 403.
void MemberCallsTest::guarded()
{
    QFETCH(QString, path);
    QFETCH(bool, withToken);
    QFETCH(int, status);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@gym.test");
    const Owner other = addOwner(f, "other@gym.test");
    // No member was added, so id 1 matches nothing. The expected 403 therefore also fixes the
    // order of checks: the account is compared before the member is looked up, otherwise the
    // answer would be 404.
    const Answer a = f.client->postForm(path, {{"user_id", QString::number(other.id)}, {"member_id", "1"}},
                                        withToken ? me.token : QString());
    QCOMPARE(a.status, status);
}

// Follows one added member through three views: the stored record with all form keys, the short
// list entry, and the full details.
void MemberCallsTest::addListAndDetailsKeepKeysAndTypes()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@gym.test");
    const qint64 id = addMember(f, me, "Asha Rao");
    QVERIFY(id > 0);

    // The record others count and import into: kind and keys as the client sends them.
    const QList<Record> stored = f.backend->records().list(me.id, "gym_member");
    QCOMPARE(stored.size(), 1);
    // A key missing from the record gives an undefined value, which is not a string, so this
    // catches lost keys as well as changed types.
    for (const QString &key : kKeys)
        QVERIFY2(stored[0].data.value(key).isString(), qPrintable(key));
    QCOMPARE(stored[0].data.value("father_name").toString(), QString("father_name-value"));

    const Answer list = f.client->postForm(kList, {{"user_id", QString::number(me.id)}, {"user_email", me.email},
                                                   {"search", ""}}, me.token);
    QCOMPARE(list.status, 200);
    QCOMPARE(list.json.value("success"), QJsonValue(true));
    const QJsonArray members = list.json.value("members").toArray();
    QCOMPARE(members.size(), 1);
    const QJsonObject m = members[0].toObject();
    // Compares the whole set of keys, so an extra key in the list entry fails just as a missing
    // one does.
    QCOMPARE(keySet(m), (QSet<QString>{"id", "member_name", "father_name", "trainer_name", "workout_time",
                                         "member_image", "gender", "phone", "email", "membership_type",
                                         "membership_fee", "joining_date"}));
    // Looks at the unparsed body, because a parsed JSON number no longer shows how it was written.
    QVERIFY(rawInteger(list.body, "id"));
    QVERIFY(!m.contains("health_notes"));  // the list carries no health data

    // Starts at 0, which is no HTTP status, so the comparison fails unless details really writes
    // one.
    int status = 0;
    const QJsonObject full = details(f, me, id, &status);
    QCOMPARE(status, 200);
    for (const QString &key : kKeys)
        QVERIFY2(full.contains(key), qPrintable(key));
    QCOMPARE(full.value("member_image").toString(), QString());
    QCOMPARE(qint64(full.value("id").toDouble()), id);
}

// Each row spoils one of the three values and keeps the other two good, so a refusal can only come
// from that value. The row of three blanks requires that a name of spaces counts as no name.
void MemberCallsTest::requiredValuesRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("city");
    QTest::newRow("no name") << "" << "98200" << "Pune";
    QTest::newRow("blank name") << "   " << "98200" << "Pune";
    QTest::newRow("no phone") << "Asha" << "" << "Pune";
    QTest::newRow("no city") << "Asha" << "98200" << "";
}

// A missing value is answered with status 200, success false and an error text, unlike the
// unreadable photo in photoContentChecked, which gets a 400. The empty store at the end shows that
// nothing was saved before the refusal.
void MemberCallsTest::requiredValuesRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, city);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@gym.test");
    // The four empty arguments leave out the photo. The call is made directly because addMember
    // would reduce the answer to 0 and hide the error text.
    const Answer a = f.client->postMultipart(kSubmit, memberFields(me, name, phone, city), {}, {}, {}, {}, me.token);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.json.value("success"), QJsonValue(false));
    QVERIFY(!a.json.value("error").toString().isEmpty());
    QVERIFY(f.backend->records().list(me.id, "gym_member").isEmpty());
}

// The counts refer to the three members that searchByName adds: Asha Rao, Vinod Rao and Kiran Das.
// "RAO" finds the first two.
void MemberCallsTest::searchByName_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("found");
    QTest::newRow("empty lists all") << "" << 3;
    // No name contains three blanks in a row, so a search that took them literally would find 0;
    // the expected 3 means that blanks are dropped first.
    QTest::newRow("blanks list all") << "   " << 3;
    QTest::newRow("case-insensitive part") << "RAO" << 2;
    QTest::newRow("no match") << "xyz" << 0;
    // If the text became part of a database query, its condition would hold for every record and
    // the result would be 3. As plain text it matches no name, so 0 is right.
    QTest::newRow("quote is only text") << "' OR 1=1 --" << 0;
}

void MemberCallsTest::searchByName()
{
    QFETCH(QString, search);
    QFETCH(int, found);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@gym.test");
    for (const char *name : {"Asha Rao", "Vinod Rao", "Kiran Das"})
        QVERIFY(addMember(f, me, name) > 0);
    const Answer a = f.client->postForm(kList, {{"user_id", QString::number(me.id)}, {"user_email", me.email},
                                                {"search", search}}, me.token);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.json.value("members").toArray().size(), found);
}

// The rows hold text that a hand-written JSON writer has to escape or pass through unchanged:
// quotes, backslashes, control characters, markup and characters outside Latin script.
void MemberCallsTest::listsKeepAnyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes and backslashes") << QStringLiteral("Asha \"Ace\" Rao \\ C:\\gym\\");
    // The blank after \x1f is needed: a hex escape takes in all hex digits that follow, so without
    // it the "e" of "end" would become part of the character.
    QTest::newRow("control characters") << QStringLiteral("line one\nline two\ttab\r\x01\x1f end");
    // The weightlifter and the clef lie outside the basic plane and take two UTF-16 units each in
    // a QString, so a writer that converts unit by unit would break them.
    QTest::newRow("scripts and emoji") << QStringLiteral("आशा राव · ஆஷா 🏋️ 𝄞");
    QTest::newRow("markup") << QStringLiteral("</script><b>&amp;</b>");
    QTest::newRow("empty") << QString();
}

// Lists are written straight from the stored records: any text comes back
// as it was sent, in the summary (members) and in whole records (students).
void MemberCallsTest::listsKeepAnyText()
{
    QFETCH(QString, text);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@gym.test");
    const qint64 id = addMember(f, me, "Asha Rao");
    QVERIFY(id > 0);
    const QList<Record> stored = f.backend->records().list(me.id, "gym_member");
    // Starts from the stored data and changes one key, so member_name goes back as it was and can
    // be checked below. Writing through the store puts the text into the record without passing
    // through the add call.
    QJsonObject data = stored.first().data;
    data.insert("father_name", text);
    QVERIFY(f.backend->records().update(me.id, id, data));
    const Answer members = f.client->postForm(kList, {{"user_id", QString::number(me.id)}}, me.token);
    QCOMPARE(members.status, 200);
    // A badly escaped text would make the whole body unreadable. Checking this first, with the
    // body as message, shows the cause; otherwise the test would fail later on an empty member.
    QVERIFY2(members.isObject, members.body.constData());
    const QJsonObject member = members.json.value("members").toArray().first().toObject();
    QCOMPARE(member.value("father_name").toString(), text);
    QCOMPARE(member.value("member_name").toString(), QStringLiteral("Asha Rao"));
    QCOMPARE(member.value("id").toInteger(), id);

    // The text also goes into an array beside a number, so nested values and their types have to
    // survive, not just strings at the top level.
    const std::optional<qint64> student = f.backend->records().insert(
        me.id, "student", QJsonObject{{"student_name", text}, {"note", QJsonArray{text, 7}}});
    QVERIFY(student);
    const Answer students = f.client->postForm(QStringLiteral("/institute/get_students2"), {{"user_id", QString::number(me.id)}}, me.token);
    QCOMPARE(students.status, 200);
    QVERIFY2(students.isObject, students.body.constData());
    const QJsonObject first = students.json.value("students").toArray().first().toObject();
    QCOMPARE(first.value("student_name").toString(), text);
    QCOMPARE(first.value("note"), QJsonValue(QJsonArray{text, 7}));
    QCOMPARE(first.value("id").toInteger(), *student);
    // The inserted object has no created_at, so the list has to add it to the stored data.
    QVERIFY(first.contains("created_at"));
}

// Sends the complete form with two values and the photo changed, then checks that exactly these
// are reported. Phone goes from "98200" to "99999" and city from "Pune" to "Mumbai", while
// father_name is sent as "father_name-value" again and must not be named.
void MemberCallsTest::updateReportsChangesAndReplacesPhoto()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@gym.test");
    const qint64 id = addMember(f, me, "Asha Rao", jpeg());
    const QString oldPhoto = details(f, me, id).value("member_image").toString();
    // An empty name would turn the later request for the old photo into one for the bare folder
    // path, which would say nothing about the photo.
    QVERIFY(!oldPhoto.isEmpty());

    QList<QPair<QString, QString>> fields{{"member_id", QString::number(id)}, {"user_id", QString::number(me.id)},
                                          {"user_email", me.email}};
    for (const QString &key : kKeys) {
        // Has to follow the same rule as memberFields, which supplied the stored values. If the
        // two drifted apart, untouched keys would be reported as changes.
        QString value = key + "-value";
        if (key == "member_name")
            value = "Asha Rao";
        else if (key == "phone")
            value = "99999";
        else if (key == "city")
            value = "Mumbai";
        fields.append({key, value});
    }
    fields.append({"existing_image", oldPhoto});
    // The new photo has the same bytes as the old one, yet it must count as a change and get a new
    // name.
    const Answer a = f.client->postMultipart(kUpdate, fields, "member_image", "member_image.jpg",
                                             "application/octet-stream", jpeg(), me.token);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.json.value("success"), QJsonValue(true));
    // Arrays are compared in order: text keys as they stand in kKeys, then the photo last.
    QCOMPARE(a.json.value("changes").toArray(), (QJsonArray{"phone", "city", "member_image"}));

    const QJsonObject after = details(f, me, id);
    QCOMPARE(after.value("phone").toString(), QString("99999"));
    const QString newPhoto = after.value("member_image").toString();
    QVERIFY(newPhoto != oldPhoto);
    // The replaced photo must be gone even for its owner, and only the new name is served.
    QCOMPARE(f.client->get(kPhotos + oldPhoto, me.token).status, 404);
    QCOMPARE(f.client->get(kPhotos + newPhoto, me.token).status, 200);
}

void MemberCallsTest::updateNamesOnlyValuesThatDiffer()
{
    // A record that never held most keys (as the demo's and older records) is saved back unchanged: the
    // empty fields the form sends for them are no change; a key given a value is.
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "sparse@gym.test");
    // Goes straight into the store because the form would send every key. Five keys are present
    // here, one of them null, and the other fourteen are missing.
    const std::optional<qint64> id = f.backend->records().insert(
        me.id, "gym_member", QJsonObject{{"member_name", "Asha Rao"}, {"phone", "98200"}, {"city", "Pune"}, {"email", QJsonValue::Null},
                                      {"membership_fee", "1500"}});
    QVERIFY(id);
    // The form shows a stored fee of "1500" as "1500.00" and sends it so.
    const auto save = [&](const QString &city, const QString &fee = QStringLiteral("1500.00")) {
        QList<QPair<QString, QString>> fields{{"member_id", QString::number(*id)}, {"user_id", QString::number(me.id)},
                                              {"user_email", me.email}};
        // Sends every key, as the real form does: the known values, and an empty string for the
        // rest, including the email that is stored as null.
        for (const QString &key : kKeys)
            fields.append({key, key == "member_name"      ? QStringLiteral("Asha Rao")
                                : key == "phone"          ? QStringLiteral("98200")
                                : key == "city"           ? city
                                : key == "membership_fee" ? fee
                                                          : QString()});
        return f.client->postForm(kUpdate, fields, me.token);
    };
    const Answer same = save("Pune");
    QCOMPARE(same.status, 200);
    QVERIFY2(same.json.value("success") == QJsonValue(true), same.body.constData());
    // Nothing counts as changed: "1500.00" matches the stored "1500", and the empty strings match
    // both the missing keys and the null email.
    QCOMPARE(same.json.value("changes").toArray(), QJsonArray{});
    const Answer city = save("Mumbai");
    QCOMPARE(city.status, 200);
    QCOMPARE(city.json.value("changes").toArray(), QJsonArray{"city"});
    QCOMPARE(details(f, me, *id).value("city").toString(), QString("Mumbai"));
    // City was saved as "Mumbai" one call earlier, so sending it again is no change; only the fee
    // differs, 1600 against 1500.
    QCOMPARE(save("Mumbai", "1600.00").json.value("changes").toArray(), QJsonArray{"membership_fee"});
}

// After the delete call the member is missing from the list and details answers 404, but the store
// still holds the record and can bring it back into the list.
void MemberCallsTest::softDeleteHidesAndRestoreWindowKeeps()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@gym.test");
    const qint64 id = addMember(f, me, "Asha Rao");
    const Answer a = f.client->postForm(kDelete, {{"user_id", QString::number(me.id)}, {"member_id", QString::number(id)}},
                                        me.token);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.json.value("success"), QJsonValue(true));
    const Answer list = f.client->postForm(kList, {{"user_id", QString::number(me.id)}}, me.token);
    QVERIFY(list.json.value("members").toArray().isEmpty());
    int status = 0;
    details(f, me, id, &status);
    QCOMPARE(status, 404);

    // Kept as deleted, and restorable within the window.
    const auto deleted = f.backend->records().get(me.id, id, RecordStore::Which::Deleted);
    QVERIFY(deleted);
    // Restores through the store itself, with the clock not moved since the delete. The HTTP way
    // and the end of the window are covered by binListsAndRestoresWithinTheWindow.
    QVERIFY(f.backend->records().restore(me.id, id));
    QCOMPARE(f.client->postForm(kList, {{"user_id", QString::number(me.id)}}, me.token)
                 .json.value("members").toArray().size(), 1);
}

void MemberCallsTest::otherAccountsMemberRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("details") << kMemberDetails;
    QTest::newRow("update") << kUpdate;
    QTest::newRow("delete") << kDelete;
}

// The intruder sends its own id, email and token, so the account check passes and only the member
// id is foreign. The answer must be 404, which does not reveal that the id exists, unlike the 403
// that guarded expects for a foreign user_id.
void MemberCallsTest::otherAccountsMemberRefused()
{
    QFETCH(QString, path);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner owner = addOwner(f, "owner@gym.test");
    const Owner intruder = addOwner(f, "intruder@gym.test");
    const qint64 id = addMember(f, owner, "Asha Rao");
    // The full form serves all three paths. The name "Changed" is what the last check would find
    // if an update had gone through.
    auto fields = memberFields(intruder, "Changed");
    fields.prepend({"member_id", QString::number(id)});
    const Answer a = f.client->postForm(path, fields, intruder.token);
    QCOMPARE(a.status, 404);
    QCOMPARE(a.json.value("success"), QJsonValue(false));
    // Reads the record as its owner, because a 404 alone would not show that the data stayed
    // untouched.
    const auto record = f.backend->records().get(owner.id, id);
    QVERIFY(record);
    QCOMPARE(record->data.value("member_name").toString(), QString("Asha Rao"));
}

// Another account gets 404 like someone asking for a photo that does not exist, while a request
// without a token gets 401.
void MemberCallsTest::photoServedOnlyToOwner_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<int>("status");
    QTest::newRow("owner") << "owner" << 200;
    QTest::newRow("no token") << "none" << 401;
    QTest::newRow("another account") << "other" << 404;
}

void MemberCallsTest::photoServedOnlyToOwner()
{
    QFETCH(QString, who);
    QFETCH(int, status);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner owner = addOwner(f, "owner@gym.test");
    const Owner other = addOwner(f, "other@gym.test");
    const QByteArray photo = jpeg();
    const qint64 id = addMember(f, owner, "Asha Rao", photo);
    const QString name = details(f, owner, id).value("member_image").toString();
    QVERIFY(name.endsWith(".jpg"));
    QVERIFY(!name.contains("member_image"));  // the server chose the name
    // The word "none" falls through to an empty string, which sends the request without a token.
    const QString token = who == "owner" ? owner.token : who == "other" ? other.token : QString();
    const Answer a = f.client->get(kPhotos + name, token);
    QCOMPARE(a.status, status);
    if (status == 200) // the photo, written again by the server
        QCOMPARE(QImage::fromData(a.body, "JPG").size(), QImage::fromData(photo, "JPG").size());
}

// The part's file name ends in .jpg, but the content does not begin like a JPEG. The whole add
// must be refused with 400, leaving neither a member record nor a file in the upload folder.
void MemberCallsTest::photoContentChecked()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@gym.test");
    const Answer a = f.client->postMultipart(kSubmit, memberFields(me, "Asha"), "member_image", "member_image.jpg",
                                             "application/octet-stream", "GIF89a not a jpeg", me.token);
    QCOMPARE(a.status, 400);
    QVERIFY(f.backend->records().list(me.id, "gym_member").isEmpty());
    // Holds for an empty folder and also for one that was never created, since QDir lists no files
    // in either case.
    QVERIFY(QDir(f.uploads->path() + "/gym_members").entryList(QDir::Files).isEmpty());
    // Tries to step out of the photo folder to the database file. Any status but 200 passes, so
    // the test does not depend on how the path is refused.
    QCOMPARE(f.client->rawGet("/institute/gymmember_image/../gym.db").status == 200, false);
}

// A waiting member is listed by kSelf, completed through the same path, and must then exist as a
// gym_member and no longer as a waiting one.
void MemberCallsTest::selfRegisteredCompletionMovesMember()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@gym.test");
    // Put directly into the store as the kind gym_pre_member. The empty workout_time is there to
    // be filled by the completion, while name, phone and city have to be carried over.
    const auto preId = f.backend->records().insert(
        me.id, "gym_pre_member", {{"member_name", "Kavya Menon"}, {"phone", "98123"}, {"city", "Pune"},
                                  {"health_notes", "none"}, {"workout_time", ""}});
    QVERIFY(preId);

    const Answer list = f.client->postForm(kSelf, {{"user_id", QString::number(me.id)}, {"user_email", me.email}},
                                           me.token);
    QCOMPARE(list.status, 200);
    const QJsonArray waiting = list.json.value("members").toArray();
    QCOMPARE(waiting.size(), 1);
    QCOMPARE(qint64(waiting[0].toObject().value("id").toDouble()), *preId);
    QVERIFY(!waiting[0].toObject().value("created_at").toString().isEmpty());

    const QByteArray photo = jpeg();
    // The form holds only the membership values, so the name checked below can come only from the
    // waiting record. The file is called .png although its bytes are JPEG; it is later read back
    // as JPEG, so the content decides and not the name.
    const Answer done = f.client->postMultipart(
        kSelf,
        {{"user_id", QString::number(me.id)}, {"user_email", me.email}, {"pre_member_id", QString::number(*preId)},
         {"submit_member", "true"}, {"trainer_name", "Kabir"}, {"workout_time", "07:05"},
         {"joining_date", "2026-12-17"}, {"membership_type", "6_months"}, {"reminder_days", "183"},
         {"membership_fee", ""}},
        "member_image", "member_image.png", "application/octet-stream", photo, me.token);
    QCOMPARE(done.status, 200);
    QCOMPARE(done.json.value("success"), QJsonValue(true));

    // The waiting list must be empty now; an entry left here would mean the member was copied
    // rather than moved.
    QVERIFY(f.client->postForm(kSelf, {{"user_id", QString::number(me.id)}}, me.token)
                .json.value("members").toArray().isEmpty());
    const QList<Record> members = f.backend->records().list(me.id, "gym_member");
    QCOMPARE(members.size(), 1);
    const QJsonObject m = members[0].data;
    QCOMPARE(m.value("member_name").toString(), QString("Kavya Menon"));
    QCOMPARE(m.value("membership_type").toString(), QString("6_months"));
    QCOMPARE(m.value("workout_time").toString(), QString("07:05"));
    QCOMPARE(m.value("membership_fee").toString(), QString());
    const Answer served = f.client->get(kPhotos + m.value("member_image").toString(), me.token);
    QCOMPARE(served.status, 200);
    // The photo as the server wrote it again: the same picture.
    QCOMPARE(QImage::fromData(served.body, "JPG").size(), QImage::fromData(photo, "JPG").size());
    QVERIFY(served.body.startsWith("\xFF\xD8\xFF"));
}

// Runs along a moved clock. On day 0 Vinod is deleted, on day 20 Asha, and on day 31 Vinod is 31
// days in the bin and lost, while Asha is there for 11 days and can be restored.
void MemberCallsTest::binListsAndRestoresWithinTheWindow()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    Owner me = addOwner(f, "me@gym.test");
    Owner other = addOwner(f, "other@gym.test");
    // Days pass: the sessions are renewed, as signing in again would.
    const auto later = [&](qint64 days) {
        // The days are a qint64 so that the product is worked out in 64 bits: 20 days are
        // 1,728,000,000 ms, and from 25 days on the result would no longer fit an int.
        f.advance(days * 24 * 3600 * 1000);
        // The new tokens go into the owners themselves, which is why these are not const here; the
        // calls below then use them without further care.
        me.token = f.backend->issueToken(me.id);
        other.token = f.backend->issueToken(other.id);
    };
    const qint64 kept = addMember(f, me, "Asha Rao");
    const qint64 late = addMember(f, me, "Vinod Rao");
    const auto remove = [&](qint64 id) {
        return f.client->postForm(kDelete, {{"user_id", QString::number(me.id)}, {"member_id", QString::number(id)}},
                                  me.token).status;
    };
    // The same path lists or restores, chosen by the action field.
    const auto binOf = [&](const Owner &o) {
        return f.client->postForm(kBin, {{"user_id", QString::number(o.id)}, {"user_email", o.email},
                                         {"action", "list_members"}}, o.token);
    };
    const auto restore = [&](const Owner &o, qint64 id) {
        return f.client->postForm(kBin, {{"member_id", QString::number(id)}, {"user_id", QString::number(o.id)},
                                         {"user_email", o.email}, {"action", "restore_member"}}, o.token);
    };
    QCOMPARE(remove(late), 200);
    later(20);
    QCOMPARE(remove(kept), 200);

    const Answer listed = binOf(me);
    QCOMPARE(listed.status, 200);
    // On day 20 both are still in the bin, one deleted 20 days ago and one just now.
    QCOMPARE(listed.json.value("members").toArray().size(), 2);
    const QJsonObject first = listed.json.value("members").toArray()[0].toObject();
    QVERIFY(!first.value("delete_date").toString().isEmpty());
    QVERIFY(!first.value("permanent_delete_date").toString().isEmpty());
    QVERIFY(binOf(other).json.value("members").toArray().isEmpty());
    QCOMPARE(restore(other, kept).status, 404); // another account's bin is out of reach

    // Eleven days later the first one is past its 30 days: gone from the
    // bin and beyond restoring; the second comes back.
    later(11);
    QCOMPARE(binOf(me).json.value("members").toArray().size(), 1);
    QCOMPARE(restore(me, late).status, 404);
    const Answer back = restore(me, kept);
    QCOMPARE(back.status, 200);
    QCOMPARE(back.json.value("success"), QJsonValue(true));
    QCOMPARE(f.client->postForm(kList, {{"user_id", QString::number(me.id)}}, me.token)
                 .json.value("members").toArray().size(), 1);
    // An action the bin does not know is refused with 400 and not treated as a listing.
    QCOMPARE(f.client->postForm(kBin, {{"user_id", QString::number(me.id)}, {"action", "empty_bin"}}, me.token).status,
             400);
}

// The callback switches demo on in the configuration. The gym must have at least three members, so
// more can be added to the demo data without touching this test, and the hotel account must have
// none.
void MemberCallsTest::demoGymHasMembers()
{
    Fixture f([](BackendConfig &c) { c.demo = true; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const auto gym = f.backend->accountByEmail(QStringLiteral("gym@demo.tessarivolund.test"));
    QVERIFY(gym);
    QVERIFY(f.backend->records().list(gym->id, "gym_member").size() >= 3);
    QVERIFY(!f.backend->records().list(gym->id, "gym_pre_member").isEmpty());
    const auto hotel = f.backend->accountByEmail(QStringLiteral("hotel@demo.tessarivolund.test"));
    QVERIFY(f.backend->records().list(hotel->id, "gym_member").isEmpty());
}

// The moc file is included below because the Q_OBJECT class is declared in a source file, and it
// has to follow the class declaration.
TESSA_TEST_CLASS(MemberCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_member_calls.moc"

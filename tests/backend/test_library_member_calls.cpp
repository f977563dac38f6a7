// A library's member calls over real HTTP: adding (with photo), listing and
// searching, details (form or JSON), updating, the soft delete that names
// only `id` and `user_email` (ownership by the token), self-registered
// members and their completion, and the protected member photos.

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

// Takes library members through adding, listing, searching, updating, deleting and restoring over
// HTTP, then compares the answers with the record store. Helpers build one full set of form fields
// and return the new member's id, which later steps use to read details, swap the photo or try the
// same calls from another account. Every test starts its own Fixture, so ids, counts and photos
// never carry over. Many checks use two routes, the HTTP answer and the stored record, because a
// correct answer alone does not show what was kept.
const QString kLibraryMemberSubmit = QStringLiteral("/institute/submit_library_member_api1");
const QString kLibraryMemberList = QStringLiteral("/institute/get_library_members_api1");
const QString kLibraryMemberDetails = QStringLiteral("/institute/get_member_details_api1");
const QString kLibraryMemberUpdate = QStringLiteral("/institute/update_library_member_api1");
const QString kLibraryMemberDelete = QStringLiteral("/library/delete_library_member_mobile1");
const QString kLibraryMemberSelf = QStringLiteral("/institute/get_preregistered_members1");
const QString kLibraryMemberPhotos = QStringLiteral("/institute/library_member_image/");
const QString kLibraryMemberBin = QStringLiteral("/institute/library_user_deleted_data");

// One list serves both to fill the form and to check the result, so a key added here is sent,
// expected in the store and expected in the details.
const QStringList kLibraryMemberKeys{"member_name", "father_name", "date_of_birth", "gender", "address_line1", "address_line2",
                        "landmark", "city", "pincode", "email", "phone", "emergency_contact", "membership_type",
                        "table_number", "joining_date", "subscription_type", "reminder_days", "membership_fee"};

// A single flat colour is enough, as PNG keeps pixels exactly and the photo test can compare the
// pictures after the server has written its own copy.
QByteArray png()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(0x3949AB));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives each key a value of its own, such as "phone-value" for phone, so two fields stored in each
// other's place would be noticed. It also means that dates and fees go in as plain text that is
// neither a date nor a number.
QList<QPair<QString, QString>> libraryMemberFields(const Owner &o, const QString &name, const QString &city = "Kochi")
{
    QList<QPair<QString, QString>> fields{{"user_email", o.email}, {"user_id", QString::number(o.id)}};
    for (const QString &key : kLibraryMemberKeys)
        fields.append({key, key == "member_name" ? name : key == "city" ? city : key + "-value"});
    return fields;
}

// Without a photo the file part gets an empty name, the way these tests send a form with no file.
// Success must be the JSON value true, since a text "true" would not compare equal. Returns 0 on
// refusal, so an id above zero means the member was added.
qint64 addLibraryMember(Fixture &f, const Owner &o, const QString &name, const QByteArray &photo = {})
{
    const Answer a = f.client->postMultipart(kLibraryMemberSubmit, libraryMemberFields(o, name), photo.isEmpty() ? QString() : "member_image",
                                             "my photo.png", "image/png", photo, o.token);
    if (a.status != 200 || a.json.value("success") != QJsonValue(true))
        return 0;
    return qint64(a.json.value("member_id").toDouble());
}

// A refused request gives an empty object, in which every field reads as an empty string. Tests
// that expect a refusal should therefore pass `status` and not judge by the fields.
QJsonObject libraryMemberDetails(Fixture &f, const Owner &o, qint64 id, int *status = nullptr)
{
    const Answer a = f.client->postForm(
        kLibraryMemberDetails, {{"user_id", QString::number(o.id)}, {"member_id", QString::number(id)}, {"user_email", o.email}},
        o.token);
    if (status)
        *status = a.status;
    return a.json.value("member").toObject();
}

}  // namespace

class LibraryMemberCallsTest : public QObject {
    Q_OBJECT
private slots:
    void guarded_data();
    void guarded();
    void addListDetailsAndSearch();
    void requiredValuesRefused_data();
    void requiredValuesRefused();
    void updateKeepsAndReplacesPhoto();
    void otherAccountsMemberRefused_data();
    void otherAccountsMemberRefused();
    void softDeleteKeptForRestore();
    void photoServedOnlyToOwner_data();
    void photoServedOnlyToOwner();
    void selfRegisteredCompletion();
    void demoLibraryHasMembers();
};

// Seven paths with two rows each make 14 runs. The path is part of the row name, so a failure
// shows at once which call let the request through.
void LibraryMemberCallsTest::guarded_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<int>("status");
    for (const QString &path : {kLibraryMemberSubmit, kLibraryMemberList, kLibraryMemberDetails, kLibraryMemberUpdate, kLibraryMemberDelete, kLibraryMemberSelf, kLibraryMemberBin}) {
        QTest::addRow("%s, no token", qPrintable(path)) << path << false << 401;
        QTest::addRow("%s, another's user_id", qPrintable(path)) << path << true << 403;
    }
}

void LibraryMemberCallsTest::guarded()
{
    QFETCH(QString, path);
    QFETCH(bool, withToken);
    QFETCH(int, status);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    const Owner other = addOwner(f, "other@library.test");
    // Both rows send the other account's user_id. The 401 in the row without a token thus shows
    // that the token is checked first, before the server compares accounts.
    const Answer a = f.client->postForm(path, {{"user_id", QString::number(other.id)}, {"id", "1"}},
                                        withToken ? me.token : QString());
    QCOMPARE(a.status, status);
}

void LibraryMemberCallsTest::addListDetailsAndSearch()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    for (const char *name : {"Aditi Iyer", "Rahul Iyer", "Meera Das"})
        QVERIFY(addLibraryMember(f, me, name) > 0);
    // The store lists the members in the order they were added, so index 0 is Aditi Iyer and index
    // 1, used further down, is Rahul Iyer.
    const QList<Record> stored = f.backend->records().list(me.id, "library_member");
    QCOMPARE(stored.size(), 3);
    for (const QString &key : kLibraryMemberKeys)
        QCOMPARE(stored[0].data.value(key).toString(), key == "member_name" ? QString("Aditi Iyer")
                                                       : key == "city"      ? QString("Kochi")
                                                                            : key + "-value");

    const auto list = [&](const QString &search) {
        return f.client->postForm(kLibraryMemberList, {{"user_id", QString::number(me.id)}, {"user_email", me.email},
                                          {"search", search}}, me.token);
    };
    Answer a = list("");
    QCOMPARE(a.status, 200);
    QCOMPARE(a.json.value("members").toArray().size(), 3);
    // The list rows are a short form of the member: they must hold the fields named here but not
    // the address, which is left to the details call.
    const QJsonObject first = a.json.value("members").toArray().first().toObject();
    for (const char *key : {"id", "member_name", "father_name", "table_number", "joining_date", "membership_type",
                            "member_image", "phone", "email"})
        QVERIFY2(first.contains(key), key);
    QVERIFY(!first.contains("address_line1"));
    // Checked on the raw body, because the parsed value no longer shows how the id was written in
    // the answer.
    QVERIFY(rawInteger(a.body, "id"));
    // The spaces around the word are trimmed and case is ignored, so two of the three members
    // match.
    QCOMPARE(list("  iyer ").json.value("members").toArray().size(), 2);
    // Quotes and SQL words must be treated as plain text to look for. No member contains that
    // text, so the right answer is an empty list and not all three members.
    QCOMPARE(list("' OR 1=1 --").json.value("members").toArray().size(), 0);

    // Details by form and by JSON alike.
    const qint64 id = stored[1].id;
    int status = 0;
    QCOMPARE(libraryMemberDetails(f, me, id, &status).value("member_name").toString(), QString("Rahul Iyer"));
    QCOMPARE(status, 200);
    // The ids are sent as strings here too, so the body format is the one thing that differs from
    // the form request above.
    const Answer json = f.client->postJson(
        kLibraryMemberDetails, {{"user_id", QString::number(me.id)}, {"member_id", QString::number(id)}, {"user_email", me.email}},
        me.token);
    QCOMPARE(json.status, 200);
    for (const QString &key : kLibraryMemberKeys)
        QVERIFY2(json.json.value("member").toObject().contains(key), qPrintable(key));
}

// Blank means empty after trimming: spaces alone, or a space and a tab, are refused like a missing
// value. Each row has one bad field, so a pass cannot be owed to the other one.
void LibraryMemberCallsTest::requiredValuesRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("city");
    QTest::newRow("no name") << "" << "Kochi";
    QTest::newRow("blank name") << "   " << "Kochi";
    QTest::newRow("blank city") << "Aditi" << " \t";
}

void LibraryMemberCallsTest::requiredValuesRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, city);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    const Answer a = f.client->postMultipart(kLibraryMemberSubmit, libraryMemberFields(me, name, city), {}, {}, {}, {}, me.token);
    // The refusal is read from the success field, which has to be a real false; a missing field
    // would fail the comparison.
    QCOMPARE(a.json.value("success"), QJsonValue(false));
    // The whole sentence is compared, so rewording the message in the back end means changing it
    // here as well.
    QCOMPARE(a.json.value("error").toString(), QString("Member Name and City are required fields."));
    QVERIFY(f.backend->records().list(me.id, "library_member").isEmpty());
}

void LibraryMemberCallsTest::updateKeepsAndReplacesPhoto()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    // The member starts with a photo, since the test needs an old name to keep first and to
    // replace afterwards.
    const qint64 id = addLibraryMember(f, me, "Aditi Iyer", png());
    const QString oldPhoto = libraryMemberDetails(f, me, id).value("member_image").toString();
    QVERIFY(oldPhoto.endsWith(".png"));
    auto fields = libraryMemberFields(me, "Aditi Iyer");
    fields.prepend({"member_id", QString::number(id)});
    // Names the current photo, as the form does when the user has not chosen a new one. The field
    // stays in the second update too, where the uploaded file must win over it.
    fields.append({"existing_image", oldPhoto});
    Answer a = f.client->postMultipart(kLibraryMemberUpdate, fields, {}, {}, {}, {}, me.token);
    QCOMPARE(a.json.value("success"), QJsonValue(true));
    QCOMPARE(libraryMemberDetails(f, me, id).value("member_image").toString(), oldPhoto); // no file part: kept
    // The file is called .jpg and has a general content type, yet its bytes are a PNG. The update
    // must accept it, so neither the name nor the declared type may decide whether it is a
    // picture.
    a = f.client->postMultipart(kLibraryMemberUpdate, fields, "member_image", "member_image_1.jpg", "application/octet-stream", png(),
                                me.token);
    QCOMPARE(a.json.value("success"), QJsonValue(true));
    const QString newPhoto = libraryMemberDetails(f, me, id).value("member_image").toString();
    // The picture is the same as before, so the name must be new for each upload and cannot simply
    // follow from the contents.
    QVERIFY(newPhoto != oldPhoto);
    QCOMPARE(f.client->get(kLibraryMemberPhotos + newPhoto, me.token).status, 200);
    // Replacing a photo also withdraws the old one: its former address must stop working even for
    // the owner.
    QCOMPARE(f.client->get(kLibraryMemberPhotos + oldPhoto, me.token).status, 404);
}

// The delete names `id` and `user_email` only: another account's token never
// reaches the owner's member, whatever e-mail it sends.
void LibraryMemberCallsTest::otherAccountsMemberRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("idName");
    QTest::addColumn<bool>("ownersEmail");
    QTest::addColumn<int>("status");
    // Three paths with two rows each. The id field has a different name in the delete call, so it
    // is carried along with the path.
    for (const auto &[path, idName] : QList<QPair<QString, QString>>{
             {kLibraryMemberDelete, "id"}, {kLibraryMemberDetails, "member_id"}, {kLibraryMemberUpdate, "member_id"}}) {
        // An e-mail that does not fit the token is refused as 403 before the member matters. With
        // its own e-mail the caller passes that check, and the member is simply not found in its
        // account, hence 404.
        QTest::addRow("%s, the owner's e-mail", qPrintable(path)) << path << idName << true << 403;
        QTest::addRow("%s, its own e-mail", qPrintable(path)) << path << idName << false << 404;
    }
}

void LibraryMemberCallsTest::otherAccountsMemberRefused()
{
    QFETCH(QString, path);
    QFETCH(QString, idName);
    QFETCH(bool, ownersEmail);
    QFETCH(int, status);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner owner = addOwner(f, "owner@library.test");
    const Owner intruder = addOwner(f, "intruder@library.test");
    const qint64 id = addLibraryMember(f, owner, "Aditi Iyer");
    // No user_id is sent, so the token and the e-mail are all that identify the caller. The
    // changed name and city give the update call something valid to write, which would show in the
    // record if it got that far.
    QList<QPair<QString, QString>> fields{{idName, QString::number(id)},
                                          {"user_email", ownersEmail ? owner.email : intruder.email},
                                          {"member_name", "Changed"}, {"city", "Elsewhere"}};
    const Answer a = f.client->postForm(path, fields, intruder.token);
    QCOMPARE(a.status, status);
    // Written as "not true" so that an answer without a success field passes as well; the status
    // code above is the exact check.
    QVERIFY(a.json.value("success") != QJsonValue(true));
    // Looked up under the owner's id, because the store finds a record only together with its
    // account.
    const auto record = f.backend->records().get(owner.id, id);
    QVERIFY(record); // not deleted
    QCOMPARE(record->data.value("member_name").toString(), QString("Aditi Iyer"));
    // A refusal must not give away the member's name either.
    QVERIFY(!a.body.contains("Aditi"));
}

void LibraryMemberCallsTest::softDeleteKeptForRestore()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    const qint64 id = addLibraryMember(f, me, "Aditi Iyer");
    // The request has no user_id, so the back end must take the account from the token.
    Answer a = f.client->postForm(kLibraryMemberDelete, {{"id", QString::number(id)}, {"user_email", me.email}}, me.token);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.json.value("success"), QJsonValue(true));
    int status = 0;
    // Only the status matters here: the member must be gone from the details call before the test
    // looks for it among the deleted records.
    libraryMemberDetails(f, me, id, &status);
    QCOMPARE(status, 404);
    // The record has moved out of normal view but still exists under the same id, which is what
    // makes the restore below possible.
    QVERIFY(f.backend->records().get(me.id, id, RecordStore::Which::Deleted));
    a = f.client->postForm(kLibraryMemberBin, {{"user_id", QString::number(me.id)}, {"user_email", me.email},
                                  {"action", "list_members"}}, me.token);
    QCOMPARE(a.json.value("members").toArray().size(), 1);
    // Listing and restoring share one path and are told apart by the action field.
    a = f.client->postForm(kLibraryMemberBin, {{"user_id", QString::number(me.id)}, {"member_id", QString::number(id)},
                                  {"action", "restore_member"}}, me.token);
    QCOMPARE(a.json.value("success"), QJsonValue(true));
    // The old id must work again, so a restore brings back the same record and does not create a
    // copy.
    QCOMPARE(libraryMemberDetails(f, me, id).value("member_name").toString(), QString("Aditi Iyer"));
}

void LibraryMemberCallsTest::photoServedOnlyToOwner_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<int>("status");
    QTest::newRow("owner") << "owner" << 200;
    QTest::newRow("no token") << "none" << 401;
    // A foreign photo is answered like one that does not exist, so the other account cannot tell
    // whether the name is in use.
    QTest::newRow("another account") << "other" << 404;
}

void LibraryMemberCallsTest::photoServedOnlyToOwner()
{
    QFETCH(QString, who);
    QFETCH(int, status);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner owner = addOwner(f, "owner@library.test");
    const Owner other = addOwner(f, "other@library.test");
    // Kept so that the served picture can be compared with it later. Both are turned into the same
    // pixel format first, because two images in different formats do not compare equal even when
    // they look alike.
    const QByteArray photo = png();
    const qint64 id = addLibraryMember(f, owner, "Aditi Iyer", photo);
    const QString name = libraryMemberDetails(f, owner, id).value("member_image").toString();
    // The stored name must not be built from the name of the uploaded file, which is the user's
    // own text and may hold spaces.
    QVERIFY(!name.contains("my photo"));
    // The "none" row falls through to an empty token, which stands for a request without one.
    const QString token = who == "owner" ? owner.token : who == "other" ? other.token : QString();
    const Answer a = f.client->get(kLibraryMemberPhotos + name, token);
    QCOMPARE(a.status, status);
    // Uploads are decoded and written again: the picture is the same, not the bytes.
    if (status == 200)
        QCOMPARE(QImage::fromData(a.body).convertToFormat(QImage::Format_RGB32),
                 QImage::fromData(photo).convertToFormat(QImage::Format_RGB32));
}

void LibraryMemberCallsTest::selfRegisteredCompletion()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@library.test");
    // Put straight into the store, as the test has no call for registering oneself. It holds just
    // the three values the person would enter; the library adds the rest on completion.
    const auto preId = f.backend->records().insert(
        me.id, "library_preregistration", {{"member_name", "Joseph Mathew"}, {"phone", "98950"}, {"city", "Kochi"}});
    QVERIFY(preId);
    Answer a = f.client->postForm(kLibraryMemberSelf, {{"user_id", QString::number(me.id)}, {"user_email", me.email}}, me.token);
    QCOMPARE(a.json.value("success"), QJsonValue(true));
    QCOMPARE(a.json.value("members").toArray().size(), 1);

    // With a pre_member_id the same path completes a registration, while the request above,
    // without one, lists those still open. The entries are later changed by index, so the first
    // four must keep their places: the registration, the user id, the e-mail and the table number.
    QList<QPair<QString, QString>> fields{{"pre_member_id", QString::number(*preId)},
                                          {"user_id", QString::number(me.id)},
                                          {"user_email", me.email},
                                          {"table_number", "  "},
                                          {"membership_fee", "2000"},
                                          {"reminder_days", "90"},
                                          {"joining_date", "2026-12-01"},
                                          {"membership_type", "regular"},
                                          {"subscription_type", "three months"}};
    // A table number of two spaces counts as missing. The registration must survive this refusal,
    // because the next request completes the same one.
    a = f.client->postForm(kLibraryMemberSelf, fields, me.token);
    QCOMPARE(a.json.value("success"), QJsonValue(false));
    QCOMPARE(a.json.value("error").toString(), QString("Table number is required"));
    fields[3].second = "12";
    a = f.client->postForm(kLibraryMemberSelf, fields, me.token);
    QCOMPARE(a.json.value("success"), QJsonValue(true));
    const QList<Record> members = f.backend->records().list(me.id, "library_member");
    // Exactly one member: the refused attempt must not have left a half-filled record behind.
    QCOMPARE(members.size(), 1);
    // The name was never sent with the completion, so it can only come from the registration,
    // whereas the table number comes from the form. The new member has to join both sources.
    QCOMPARE(members[0].data.value("member_name").toString(), QString("Joseph Mathew"));
    QCOMPARE(members[0].data.value("table_number").toString(), QString("12"));
    QCOMPARE(members[0].data.value("reminder_days").toString(), QString("90"));
    a = f.client->postForm(kLibraryMemberSelf, {{"user_id", QString::number(me.id)}, {"user_email", me.email}}, me.token);
    // Completion uses up the registration, so the same person cannot be turned into a member twice
    // from the list.
    QVERIFY(a.json.value("members").toArray().isEmpty());
    // Another account cannot complete it.
    const Owner other = addOwner(f, "other@library.test");
    fields[0].second = QString::number(*preId);
    fields[1].second = QString::number(other.id);
    fields[2].second = other.email;
    QCOMPARE(f.client->postForm(kLibraryMemberSelf, fields, other.token).status, 404);
}

void LibraryMemberCallsTest::demoLibraryHasMembers()
{
    Fixture f([](BackendConfig &c) { c.demo = true; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const auto library = f.backend->accountByEmail(QStringLiteral("library@demo.tessarivolund.test"));
    QVERIFY(library);
    // Minimums and not exact counts, so the demo data may grow without a change here.
    QVERIFY(f.backend->records().list(library->id, "library_member").size() >= 40);
    QVERIFY(f.backend->records().list(library->id, "library_preregistration").size() >= 3);
    const auto gym = f.backend->accountByEmail(QStringLiteral("gym@demo.tessarivolund.test"));
    QVERIFY(f.backend->records().list(gym->id, "library_member").isEmpty());
}

TESSA_TEST_CLASS(LibraryMemberCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_library_member_calls.moc"

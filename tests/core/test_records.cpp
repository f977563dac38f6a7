/*
 * Checks how records are read from JSON and how preferences are kept in a file: which values build
 * a record, which make it fail, and what survives being written and read back. The record readers
 * return a result that holds either a value or an error, so ok() comes before any use of the value
 * where a row may fail. Rows carry raw JSON, which lets them tell a missing key, a null and a
 * value of the wrong type apart. The preferences tests open the same path with a second object, so
 * that what they read comes from the file and not from memory.
 */
#include "core/json_read.h"
#include "models/record_kind.h"
#include "models/user_model.h"
#include "platform/preferences.h"
#include "test_main.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Text that does not parse gives an empty object and no error, so a slip in a test's JSON shows up
// as missing fields.
QJsonObject obj(const char *json) { return QJsonDocument::fromJson(json).object(); }
} // namespace

class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    // A field's file rules are kept once for all its copies (a kind's fields
    // are copied into every form) until one changes them: the others keep
    // theirs.
    void fieldCopiesShareFileRulesUntilOneChanges()
    {
        RecordField photo;
        photo.key = QStringLiteral("photo");
        RecordFile file;
        file.key = QStringLiteral("photo");
        file.types = {QStringLiteral("jpg")};
        file.maxBytes = 100;
        photo.taking(file);
        // The rules are looked at through const access, here and with std::as_const below, because
        // access through a non-const field is what gives a copy rules of its own.
        const RecordField &kindsOwn = photo;

        const RecordField reader = photo;
        // The addresses are compared, since equal contents would not show that both fields share
        // one RecordFile.
        QCOMPARE(&*reader.file, &*kindsOwn.file);

        RecordField changed = photo;
        // This first non-const access parts the copy from the others. It goes on to jpg and png
        // with 200 bytes, while the original and the reader must stay at jpg and 100.
        changed.file->types.append(QStringLiteral("png"));
        changed.file->maxBytes = 200;
        QCOMPARE(kindsOwn.file->types, QStringList{QStringLiteral("jpg")});
        QCOMPARE(kindsOwn.file->maxBytes, qint64(100));
        QCOMPARE(reader.file->maxBytes, qint64(100));
        QCOMPARE(std::as_const(changed).file->types, (QStringList{QStringLiteral("jpg"), QStringLiteral("png")}));

        // Dropping the rules from one copy must leave them in the others: value_or falls back to a
        // default RecordFile for this copy and still gives 100 for photo.
        changed.file = std::nullopt;
        QVERIFY(!changed.file);
        QVERIFY(kindsOwn.file);
        QCOMPARE(changed.file.value_or(RecordFile{}).maxBytes, RecordFile{}.maxBytes);
        QCOMPARE(photo.file.value_or(RecordFile{}).maxBytes, qint64(100));
    }

    void userFromJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("builds");
        QTest::addColumn<qint64>("id");
        // An id may be a whole number or its digits as text: 42 and "42" both give 42. Any other
        // form, or none, fails the whole user, and the 0 in those rows is not compared.
        QTest::newRow("number id") << QByteArray(R"({"id":42,"email":"a@b.c","category":"gym","name":"A"})") << true << qint64(42);
        QTest::newRow("digits id") << QByteArray(R"({"id":"42"})") << true << qint64(42);
        QTest::newRow("no id") << QByteArray(R"({"email":"a@b.c"})") << false << qint64(0);
        QTest::newRow("text id") << QByteArray(R"({"id":"abc"})") << false << qint64(0);
        QTest::newRow("fractional id") << QByteArray(R"({"id":4.5})") << false << qint64(0);
        QTest::newRow("null id") << QByteArray(R"({"id":null})") << false << qint64(0);
    }
    void userFromJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, builds);
        QFETCH(qint64, id);
        const auto user = User::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(user.ok(), builds);
        if (builds)
            QCOMPARE(user->id, id);
        else
            QVERIFY(!user.error().isEmpty());
    }

    void userTextFormsAndRoundTrip()
    {
        // A number in a text field is taken as its text, so 12345 becomes "12345", and a null
        // category becomes empty text. A missing name stays an optional without a value.
        const auto user = User::fromJson(obj(R"({"id":7,"email":12345,"category":null})"));
        QVERIFY(user.ok());
        QCOMPARE(user->email, QStringLiteral("12345"));
        QCOMPARE(user->category, QString());
        QVERIFY(!user->name.has_value());
        const QJsonObject json = user->toJson();
        // The missing name is written as an explicit null and its key is not left out. QJsonObject
        // gives its keys sorted, hence the alphabetical list.
        QCOMPARE(json.keys(), (QStringList{"category", "email", "id", "name"}));
        QVERIFY(json.value("name").isNull());
        QCOMPARE(User::fromJson(json).value(), user.value());
    }

    void userDataDefaults()
    {
        // Unlike a User, an account record needs no field at all, not even the id: an empty object
        // builds and is filled with defaults.
        const auto d = UserData::fromJson({});
        QVERIFY(d.ok());
        QCOMPARE(d->companyName, QStringLiteral("EDUCATIONAL INSTITUTE"));
        QCOMPARE(d->selectedTemplate, 1);
        QVERIFY(!d->hasSecurityPassword);
        QVERIFY(!d->id.has_value());
        QCOMPARE(d->gstNumber, QString());
        // Every key is written even when nothing was set, so a change to the keys toJson writes
        // has to change this count too.
        QCOMPARE(d->toJson().size(), 17);
    }

    void userDataSecurityPassword_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("isSet");
        // Only true or a text with something in it counts as a password being set. The other
        // values read as not set, and none of them fails the record.
        QTest::newRow("text") << QByteArray(R"("s3cret")") << true;
        QTest::newRow("empty text") << QByteArray(R"("")") << false;
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("false") << QByteArray("false") << false;
        QTest::newRow("null") << QByteArray("null") << false;
        QTest::newRow("number") << QByteArray("1") << false;
    }
    void userDataSecurityPassword()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, isSet);
        // The value is joined in as raw JSON, which is why the text rows bring their own quotes.
        const auto d = UserData::fromJson(QJsonDocument::fromJson("{\"security_password\":" + value + "}").object());
        QVERIFY(d.ok());
        QCOMPARE(d->hasSecurityPassword, isSet);
        const QJsonObject back = d->toJson();
        // Never the password itself: only whether one is set.
        QCOMPARE(back.value("security_password"), QJsonValue(isSet));
        // The flag written in place of the text is a bool, so the reader must accept both forms
        // for this round trip to hold.
        QCOMPARE(UserData::fromJson(back).value(), d.value());
    }

    void userDataTypes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("builds");
        // Number fields refuse text here, even the digits that User takes for its id. Text fields
        // are lenient the other way and accept numbers and bools.
        QTest::newRow("template text of digits") << QByteArray(R"({"selected_template":"2"})") << false;
        QTest::newRow("template number") << QByteArray(R"({"selected_template":2})") << true;
        QTest::newRow("id text") << QByteArray(R"({"id":"5"})") << false;
        QTest::newRow("numbers as text fields") << QByteArray(R"({"pincode":560001,"phone_number":9876543210,"status":true})") << true;
    }
    void userDataTypes()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, builds);
        const auto d = UserData::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(d.ok(), builds);
        // Just this row has contents to compare. The phone number is larger than 32 bits hold and
        // must come out as plain digits, without an exponent.
        if (QTest::currentDataTag() == QByteArray("numbers as text fields")) {
            QCOMPARE(d->pincode, QStringLiteral("560001"));
            QCOMPARE(d->phoneNumber, QStringLiteral("9876543210"));
            QCOMPARE(d->status, QStringLiteral("true"));
        }
    }

    void userDataReaders()
    {
        auto d = UserData::fromJson(obj(R"({"status":"  Blocked ","app_update":"YES"})"));
        // The status is compared without its outer spaces and without regard to case, so "
        // Blocked " blocks the account.
        QVERIFY(d->isBlocked());
        QVERIFY(d->announcesUpdate());
        QCOMPARE(d->updateText(), QStringLiteral("A new version of the app is available."));
        d = UserData::fromJson(obj(R"({"status":"active","app_update":"0","new_update":"Version 7"})"));
        QVERIFY(!d->isBlocked());
        QVERIFY(!d->announcesUpdate());
        // The text sent with the record replaces the default sentence, even while app_update
        // announces nothing.
        QCOMPARE(d->updateText(), QStringLiteral("Version 7"));
    }

    // A list of records: missing or null is no records; a list gives its
    // objects; anything else is an answer that cannot be read.
    void listOfRecords_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("count"); // -1: unreadable
        QTest::newRow("missing") << QByteArray("{}") << 0;
        QTest::newRow("null") << QByteArray(R"({"list":null})") << 0;
        QTest::newRow("empty") << QByteArray(R"({"list":[]})") << 0;
        // Two of the five entries are objects; the number, the text and the null are skipped
        // without making the list unreadable.
        QTest::newRow("objects, other entries left out") << QByteArray(R"({"list":[{"id":1},2,"x",null,{"id":3}]})") << 2;
        QTest::newRow("text") << QByteArray(R"({"list":"none"})") << -1;
        QTest::newRow("object") << QByteArray(R"({"list":{"id":1}})") << -1;
        QTest::newRow("number") << QByteArray(R"({"list":0})") << -1;
        QTest::newRow("false") << QByteArray(R"({"list":false})") << -1;
    }
    void listOfRecords()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, count);
        const auto list = JsonRead::objects(QJsonDocument::fromJson(answer).object().value(QStringLiteral("list")));
        // An unreadable answer gives no list at all, and -1 keeps that apart from a list with 0
        // records.
        QCOMPARE(list ? int(list->size()) : -1, count);
    }

    void loginResponse_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("builds");
        // The success field is the lenient one: a value that is not a bool still builds the
        // response but reads as false.
        QTest::newRow("success text is not success") << QByteArray(R"({"success":"true"})") << true;
        QTest::newRow("full") << QByteArray(R"({"success":true,"message":"ok","user":{"id":"3","email":"x@y.z","category":"gym"},"token":"t","expiresIn":60})") << true;
        QTest::newRow("remaining_attempts") << QByteArray(R"({"success":false,"remaining_attempts":2})") << true;
        // In these fields a value of the wrong type fails the whole response, and so does a nested
        // user that cannot be built.
        QTest::newRow("attempts as text") << QByteArray(R"({"attempts":"2"})") << false;
        QTest::newRow("locked as number") << QByteArray(R"({"locked":1})") << false;
        QTest::newRow("token as number") << QByteArray(R"({"token":5})") << false;
        QTest::newRow("user without id") << QByteArray(R"({"user":{"email":"x"}})") << false;
        QTest::newRow("flag as text") << QByteArray(R"({"captchaFailed":"yes"})") << false;
        QTest::newRow("nulls are missing") << QByteArray(R"({"locked":null,"attempts":null,"user":null})") << true;
    }
    void loginResponse()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, builds);
        const auto r = LoginResponse::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(r.ok(), builds);
        if (!builds)
            return;
        const QByteArray tag = QTest::currentDataTag();
        if (tag == "success text is not success")
            QVERIFY(!r->success);
        if (tag == "full") {
            QVERIFY(r->success);
            // The nested user takes its id from text as well: "3" gives 3.
            QCOMPARE(r->user->id, 3);
            QCOMPARE(*r->token, QStringLiteral("t"));
            QCOMPARE(*r->expiresIn, 60);
        }
        if (tag == "remaining_attempts")
            QCOMPARE(*r->remainingAttempts, 2);
    }

    // Preferences keep the type of what was written across a restart.
    void preferencesFileKeepsTypes()
    {
        QTemporaryDir dir;
        // The folder sub does not exist yet, so the store has to create it before a write can
        // succeed.
        const QString path = dir.filePath("sub/preferences.json");
        {
            // The inner block ends this object before the file is opened again, as a restart
            // would.
            JsonFilePreferences prefs(path);
            QVERIFY(prefs.setBool("isFirstTime", false));
            // This number does not fit in 32 bits, so it would come back changed if it were kept
            // as an int.
            QVERIFY(prefs.setInt("attempts_timestamp_a@b.c", 1'800'000'000'123));
            QVERIFY(prefs.setString("current_user", "{\"id\":1}"));
        }
        JsonFilePreferences again(path);
        QCOMPARE(again.getBool("isFirstTime"), std::optional<bool>(false));
        QCOMPARE(again.getInt("attempts_timestamp_a@b.c"), std::optional<qint64>(1'800'000'000'123));
        QCOMPARE(again.getString("current_user"), std::optional<QString>("{\"id\":1}"));
        // Asking for another type than the one written gives no value; nothing is converted.
        QVERIFY(!again.getBool("current_user").has_value());
        QVERIFY(!again.getString("isFirstTime").has_value());
        QVERIFY(again.remove("isFirstTime"));
        // A new object reads the file, which shows that the removal was saved and not just made in
        // memory.
        QVERIFY(!JsonFilePreferences(path).contains("isFirstTime"));
    }

    void preferencesFileUnreadableStartsEmpty()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("preferences.json");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{not json");
        // Closing writes out the buffered text; without it the store could find an empty file.
        f.close();
        JsonFilePreferences prefs(path);
        QVERIFY(prefs.keys().isEmpty());
        // The broken file is kept under a second name, so the next write does not destroy what was
        // in it, and the store carries on from empty.
        QVERIFY(QFile::exists(path + ".unreadable"));
        QVERIFY(prefs.setBool("x", true));
        QCOMPARE(JsonFilePreferences(path).getBool("x"), std::optional<bool>(true));
    }
};

TESSA_TEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"

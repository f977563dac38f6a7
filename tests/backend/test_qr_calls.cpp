// QR codes and the institute's public page over real HTTP: a code holds the
// address of its account's public page, a form sent there lands in the
// account's waiting list, a new code ends the old address; the institute's
// page is loaded and saved whole, its pictures belong to the account that
// uploaded them and go once no saved page names them.

#include "backend_test_kit.h"
#include "handlers/qr_codes.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Drives the QR code and institute page calls of a backend over HTTP, playing the owner with a
// token and the visitor without one. The tests take a code's picture from the answer but build its
// address from the stored qr_code record, then compare the picture with what qrPng draws for that
// address. The page tests send whole pages made by small builders, read them back and check that
// refused saves change nothing. A picture is uploaded first and named in a later save. Each test
// has its own Fixture.
const QString kInfoGet = QStringLiteral("/institute/institute_info_get");
const QString kInfoSave = QStringLiteral("/institute/institute_info_save");
const QString kInfoUpload = QStringLiteral("/institute/institute_info_upload_image");
const QString kInfoImages = QStringLiteral("/institute/institute_images/");

// A one-colour picture, encoded in memory. The defaults give a PNG of 24 by 24 pixels, a width
// that pageIsTheAccountsOwn checks after the round trip.
QByteArray qrPicture(QColor colour = QColor(0x0AA6C9), const char *format = "PNG", int side = 24)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The address the account's code of a purpose holds now.
QString addressOf(Fixture &f, qint64 owner, const QString &purpose)
{
    // The first record with the purpose decides. For owner 7, token abc and the gym's purpose the
    // path is /public/self_register/7-abc; without such a record the result is empty.
    for (const Record &r : f.backend->records().list(owner, "qr_code"))
        if (r.data.value("purpose").toString() == purpose)
            return QStringLiteral("http://127.0.0.1:%1/public/%2/%3-%4")
                .arg(f.backend->port())
                .arg(purpose == QrCodes::hotelAdvanceBooking ? "advance_booking"
                     : purpose == QrCodes::institutePage     ? "institute"
                                                             : "self_register")
                .arg(owner)
                .arg(r.data.value("token").toString());
    return {};
}

QString pathOf(const QString &address)
{
    return QUrl(address).path();
}

// Apart from the picture each value is text, the fee included; saveRefusals_data builds on this
// and spoils one field at a time. A null image_path says that the course has no picture.
QJsonObject course(const QString &name, const QJsonValue &image = QJsonValue::Null)
{
    return {{"course_name", name}, {"description", ""}, {"duration", "3 months"}, {"fee_amount", "1500.50"},
            {"fee_details", ""}, {"teacher_name", ""}, {"teacher_qualification", ""}, {"teacher_experience", ""},
            {"teacher_details", ""}, {"image_path", image}};
}

// A save replaces the whole page, so a course that is to stay has to be named again in the next
// one.
QJsonObject page(const QJsonArray &courses, const QJsonArray &achievements = {}, const QString &tagline = {})
{
    return {{"profile", QJsonObject{{"tagline", tagline}, {"about", ""}, {"phone", ""}, {"email", ""},
                                    {"website", ""}, {"timings", ""}}},
            {"courses", courses},
            {"achievements", achievements}};
}

// The picture's name on success, empty on any other status; tests that care about the status post
// to the upload call themselves.
QString uploadPicture(Fixture &f, const Owner &o, const QByteArray &bytes)
{
    const Answer a = f.client->postJson(kInfoUpload, {{"image_base64", QString::fromLatin1(bytes.toBase64())}}, o.token);
    return a.status == 200 ? a.json.value("image_path").toString() : QString();
}

} // namespace

class QrCallsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each kind's code: generated, drawn from the address of its page, and a
    // visitor's form sent there shows in the account's list; a new code
    // leaves the old address dead.
    void codeLeadsToTheAccountsPage_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("purpose");
        QTest::addColumn<QString>("checkPath");
        QTest::addColumn<QString>("generatePath");
        QTest::addColumn<QString>("listPath");
        QTest::addColumn<QString>("listKey");
        QTest::addColumn<QString>("nameKey");
        QTest::addColumn<QStringList>("form"); // key, value, ...
        QTest::newRow("gym") << "gym" << QrCodes::gymSelfRegister << "/institute/check_existing_qr"
                             << "/institute/gymgenerate_qrcode_mobile1" << "/institute/gymself_mobile1" << "members"
                             << "member_name" << QStringList{"member_name", "Tara Joshi", "phone", "9811100000", "city", "Pune"};
        QTest::newRow("library") << "library" << QrCodes::librarySelfRegister << "/library/check_existing_qr1"
                                 << "/institute/generate_qrcode_mobile1" << "/institute/get_preregistered_members1"
                                 << "members" << "member_name"
                                 << QStringList{"member_name", "Tara Joshi", "phone", "9811100000", "city", "Kochi"};
        QTest::newRow("hotel") << "hotel" << QrCodes::hotelAdvanceBooking << "/institute/check_existing_hotel_qr"
                               << "/institute/generate_hotel_qr_code1" << "/institute/get_advance_bookings1" << "bookings"
                               << "customer_name"
                               << QStringList{"customer_name", "Tara Joshi", "customer_phone", "9811100000",
                                              "advance_booking_date", "2026-05-01"};
    }
    // One run per row. The first address is kept through the whole test, because later steps need
    // that same address again once it is dead.
    void codeLeadsToTheAccountsPage()
    {
        QFETCH(QString, category);
        QFETCH(QString, purpose);
        QFETCH(QString, checkPath);
        QFETCH(QString, generatePath);
        QFETCH(QString, listPath);
        QFETCH(QString, listKey);
        QFETCH(QString, nameKey);
        QFETCH(QStringList, form);
        Fixture f;
        QVERIFY(f.started());
        const Owner o = addOwner(f, "qr@" + category + ".test", [&](NewAccount &a) { a.category = category; });
        // The account id travels in the form beside the token, and the two must agree, as the 403
        // checks further down show.
        const QList<QPair<QString, QString>> own{{"user_id", QString::number(o.id)}};

        Answer a = f.client->postForm(checkPath, own, o.token);
        QCOMPARE(a.json.value("has_qr"), QJsonValue(false));
        a = f.client->postForm(generatePath, own, o.token);
        QCOMPARE(a.status, 200);
        // Has to be read before the code is replaced; afterwards addressOf gives the new address.
        const QString first = addressOf(f, o.id, purpose);
        QVERIFY(!first.isEmpty());
        // The picture is the code of that address, and the check gives it too.
        const QByteArray drawn = QByteArray::fromBase64(a.json.value("qr_data").toString().toLatin1());
        // Comparing bytes works because the same address yields the same picture; a wrong id, port
        // or token would change the drawing.
        QCOMPARE(drawn, qrPng(first));
        a = f.client->postForm(checkPath, own, o.token);
        QCOMPARE(a.json.value("has_qr"), QJsonValue(true));
        QCOMPARE(QByteArray::fromBase64(a.json.value("qr_data").toString().toLatin1()), drawn);

        // A visitor opens the address and sends the form: it waits in the list.
        const Answer shown = f.client->get(pathOf(first));
        QCOMPARE(shown.status, 200);
        QVERIFY(shown.body.contains("name=\"" + nameKey.toLatin1() + "\""));
        QList<QPair<QString, QString>> fields;
        // Takes the flat list two by two: six entries give three fields, at i = 0, 2 and 4. The i
        // + 1 in the condition keeps form[i + 1] in range should a list have an odd length.
        for (int i = 0; i + 1 < form.size(); i += 2)
            fields.append({form[i], form[i + 1]});
        a = f.client->postForm(pathOf(first), fields);
        QCOMPARE(a.status, 200);
        QCOMPARE(a.json.value("success"), QJsonValue(true));
        a = f.client->postForm(listPath, {{"user_id", QString::number(o.id)}, {"user_email", o.email}}, o.token);
        QStringList names;
        for (const QJsonValue &v : a.json.value(listKey).toArray())
            names << v.toObject().value(nameKey).toString();
        QVERIFY2(names.contains("Tara Joshi"), qPrintable(names.join(", ")));

        // A form without what the page needs is refused, and stores nothing.
        const int stored = int(a.json.value(listKey).toArray().size());
        QCOMPARE(f.client->postForm(pathOf(first), {{nameKey, "No Phone"}}).status, 400);
        a = f.client->postForm(listPath, {{"user_id", QString::number(o.id)}, {"user_email", o.email}}, o.token);
        QCOMPARE(a.json.value(listKey).toArray().size(), stored);

        // A new code: the old address leads nowhere, the new one works.
        a = f.client->postForm(generatePath, own, o.token);
        const QString second = addressOf(f, o.id, purpose);
        QVERIFY(second != first);
        QCOMPARE(QByteArray::fromBase64(a.json.value("qr_data").toString().toLatin1()), qrPng(second));
        QCOMPARE(f.client->get(pathOf(first)).status, 404);
        // The same fields were accepted here before and are accepted at the second address below,
        // so the 404 comes from the address and not from the form.
        QCOMPARE(f.client->postForm(pathOf(first), fields).status, 404);
        QCOMPARE(f.client->postForm(pathOf(second), fields).status, 200);
        // Another account's id with this token is no address either.
        const Owner other = addOwner(f, "other@" + category + ".test", [&](NewAccount &n) { n.category = category; });
        QString forged = pathOf(second);
        // With ids 7 and 8, "/7-" becomes "/8-" and the token stays as it was. The slash and the
        // hyphen tie the replacement to the id, even if the token holds the same digit.
        forged.replace(QStringLiteral("/%1-").arg(o.id), QStringLiteral("/%1-").arg(other.id));
        QCOMPARE(f.client->get(forged).status, 404);
        // Nor does the other account's id beside this token check or make a code.
        const QList<QPair<QString, QString>> theirs{{"user_id", QString::number(other.id)}};
        QCOMPARE(f.client->postForm(checkPath, theirs, o.token).status, 403);
        QCOMPARE(f.client->postForm(generatePath, theirs, o.token).status, 403);
        // A refused request must not have made a new code on the way, as that would have ended the
        // address in use.
        QCOMPARE(addressOf(f, o.id, purpose), second);
        // Asked with its own token this time: the refused generation left no code behind for this
        // account either.
        QCOMPARE(f.client->postForm(checkPath, theirs, other.token).json.value("has_qr"), QJsonValue(false));
        // The record kind follows the row: hotel_booking for the hotel, gym_pre_member for the
        // gym, library_preregistration for the library. An empty list means that no visitor's form
        // was filed under the wrong account.
        QVERIFY(f.backend->records().list(other.id, purpose == QrCodes::hotelAdvanceBooking ? "hotel_booking"
                                                     : category == "gym" ? "gym_pre_member" : "library_preregistration")
                    .isEmpty());
    }

    // The institute's first code is made once; only a regeneration replaces
    // it. Its address shows the saved page.
    void instituteCodeIsReplacedOnlyOnPurpose()
    {
        Fixture f;
        const Owner o = addOwner(f, "page@institute.test", [](NewAccount &a) {
            a.category = "institute";
            // The saved page below does not contain this name, so finding it on the public page
            // shows that it is taken from the account.
            a.companyName = "Bright Path Academy";
        });
        QCOMPARE(f.client->postJson("/institute/institute_qr_view", {}, o.token).json.value("has_qr"), QJsonValue(false));
        const Answer made = f.client->postJson("/institute/institute_qr_generate", {}, o.token);
        const QString address = addressOf(f, o.id, QrCodes::institutePage);
        QCOMPARE(QByteArray::fromBase64(made.json.value("qr_data").toString().toLatin1()), qrPng(address));
        const Answer again = f.client->postJson("/institute/institute_qr_generate", {}, o.token);
        // Same picture here and same stored address below: the second call handed out the existing
        // code, so copies already printed keep working.
        QCOMPARE(again.json.value("qr_data"), made.json.value("qr_data"));
        QCOMPARE(addressOf(f, o.id, QrCodes::institutePage), address);

        // The tagline carries an ampersand and angle brackets so that the check below can see them
        // escaped; unescaped, an owner's text would become part of the page's HTML.
        QCOMPARE(f.client->postJson(kInfoSave, page({course("Spoken English")}, {}, "Learn & grow <together>"), o.token).status, 200);
        const Answer shown = f.client->get(pathOf(address));
        QCOMPARE(shown.status, 200);
        QVERIFY(shown.body.contains("Bright Path Academy"));
        QVERIFY(shown.body.contains("Learn &amp; grow &lt;together&gt;"));
        QVERIFY(shown.body.contains("Spoken English"));
        // 405 and not 404: the address is known, but this page takes no form, unlike the
        // registration and booking pages.
        QCOMPARE(f.client->postForm(pathOf(address), {{"x", "y"}}).status, 405);

        const Answer replaced = f.client->postJson("/institute/institute_qr_regenerate", {}, o.token);
        QVERIFY(replaced.json.value("qr_data") != made.json.value("qr_data"));
        QCOMPARE(f.client->get(pathOf(address)).status, 404);
    }

    // Generating is limited per account; the answer says how long to wait.
    void generationIsLimited()
    {
        Fixture f;
        const Owner o = addOwner(f, "many@gym.test");
        const QList<QPair<QString, QString>> own{{"user_id", QString::number(o.id)}};
        // Twenty is the whole allowance: all of these must pass, and the twenty-first call below
        // must be refused.
        for (int i = 0; i < 20; ++i)
            QCOMPARE(f.client->postForm("/institute/gymgenerate_qrcode_mobile1", own, o.token).status, 200);
        // Kept to show that the refused call did not replace the code, which would have ended a
        // working address without handing out a new one.
        const QString before = addressOf(f, o.id, QrCodes::gymSelfRegister);
        const Answer refused = f.client->postForm("/institute/gymgenerate_qrcode_mobile1", own, o.token);
        QCOMPARE(refused.status, 429);
        QVERIFY(refused.json.value("retryAfter").toInt() > 0);
        QVERIFY(!refused.retryAfter.isEmpty());
        QCOMPARE(addressOf(f, o.id, QrCodes::gymSelfRegister), before);
        // Another account is not held up.
        const Owner other = addOwner(f, "few@gym.test");
        QCOMPARE(f.client->postForm("/institute/gymgenerate_qrcode_mobile1", {{"user_id", QString::number(other.id)}}, other.token).status, 200);
    }

    // The page is stored as sent (trimmed, texts stay texts) and read back
    // whole; its pictures and its page are the account's own.
    void pageIsTheAccountsOwn()
    {
        Fixture f;
        const Owner a = addOwner(f, "a@institute.test", [](NewAccount &n) { n.category = "institute"; });
        const Owner b = addOwner(f, "b@institute.test", [](NewAccount &n) { n.category = "institute"; });
        Answer got = f.client->postJson(kInfoGet, {}, a.token);
        QCOMPARE(got.json.value("success"), QJsonValue(true));
        QCOMPARE(got.json.value("courses").toArray().size(), 0);
        // An account that has never saved gets a profile with an empty tagline; a missing key
        // would read as undefined and fail here.
        QCOMPARE(got.json.value("profile").toObject().value("tagline"), QJsonValue(""));

        const QString picture = uploadPicture(f, a, qrPicture());
        QVERIFY(!picture.isEmpty());
        // The blanks around the name must be gone when the page is read back, while the one
        // between the words stays.
        QJsonObject first = course("  JEE Foundation  ", picture);
        // A fee that looks like a number: it is compared with the text "36000" after loading, so a
        // backend that turned it into the number 36000 would fail.
        first.insert("fee_amount", "36000");
        QJsonObject trophy{{"title", "Top ranks"}, {"description", ""}, {"achievement_year", "2024"}, {"image_path", QJsonValue::Null}};
        // The upload has to come first, since a save may name only pictures the account already
        // has.
        Answer saved = f.client->postJson(kInfoSave, page({first, course("NEET")}, {trophy}, "Small batches"), a.token);
        QCOMPARE(saved.status, 200);

        got = f.client->postJson(kInfoGet, {}, a.token);
        const QJsonArray courses = got.json.value("courses").toArray();
        QCOMPARE(courses.size(), 2);
        QCOMPARE(courses[0].toObject().value("course_name"), QJsonValue("JEE Foundation"));
        QCOMPARE(courses[0].toObject().value("fee_amount"), QJsonValue("36000"));
        QCOMPARE(courses[0].toObject().value("image_path"), QJsonValue(picture));
        // Null must come back as null; a dropped key would read as undefined and compare unequal.
        QCOMPARE(courses[1].toObject().value("image_path"), QJsonValue(QJsonValue::Null));
        QCOMPARE(got.json.value("achievements").toArray().first().toObject().value("achievement_year"), QJsonValue("2024"));
        const QString base = got.json.value("image_base_url").toString();
        const Answer served = f.client->get(base + picture, a.token);
        QCOMPARE(served.status, 200);
        QVERIFY(QImage::fromData(served.body).width() == 24);

        // The other institute: its own empty page, no way to the picture,
        // and a save that names the picture is refused with nothing changed.
        got = f.client->postJson(kInfoGet, {}, b.token);
        QCOMPARE(got.json.value("courses").toArray().size(), 0);
        // Another account's valid token gets 404, the same as for a picture that does not exist,
        // so the answer does not give its existence away. Without a token it is 401.
        QCOMPARE(f.client->get(base + picture, b.token).status, 404);
        QCOMPARE(f.client->get(base + picture).status, 401);
        saved = f.client->postJson(kInfoSave, page({course("Stolen", picture)}), b.token);
        QCOMPARE(saved.status, 404);
        QCOMPARE(f.client->postJson(kInfoGet, {}, b.token).json.value("courses").toArray().size(), 0);
        // The refused save must not have touched the picture's owner either: both courses and the
        // file are still there.
        QCOMPARE(f.client->postJson(kInfoGet, {}, a.token).json.value("courses").toArray().size(), 2);
        QCOMPARE(f.client->get(base + picture, a.token).status, 200);
    }

    // What a save refuses, leaving the page as it was.
    void saveRefusals_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QJsonArray fiftyOne;
        // Names 0 to 50 make 51 courses, one above the limit. Each is valid by itself, so the
        // count is what gets refused.
        for (int i = 0; i < 51; ++i)
            fiftyOne.append(course(QString::number(i)));
        QJsonObject numberFee = course("Maths");
        numberFee.insert("fee_amount", 1500);
        // Messages count from 1, so the course at index 1 is "Course 2". Its three blanks show
        // that a name of nothing but blanks counts as missing.
        QTest::newRow("unnamed second course") << page({course("A"), course("   ")}) << 400 << "Course 2: please enter the course name.";
        QTest::newRow("untitled achievement")
            << page({}, {QJsonObject{{"title", ""}, {"image_path", QJsonValue::Null}}}) << 400 << "Achievement 1: please enter a title.";
        QTest::newRow("fifty-one courses") << page(fiftyOne) << 400 << "At most 50 courses are allowed.";
        QTest::newRow("number for text") << page({numberFee}) << 400 << "Course 1: fee_amount must be text.";
        QTest::newRow("name too long") << page({course(QString(151, 'x'))}) << 400
                                       << "Course 1: course_name is longer than 150 characters.";
        QJsonObject badMail = page({});
        // value() and toObject() give copies, so the changed profile has to be put back into the
        // page.
        QJsonObject profile = badMail.value("profile").toObject();
        profile.insert("email", "office@example");
        badMail.insert("profile", profile);
        QTest::newRow("e-mail without a dotted domain") << badMail << 400 << "Please enter a valid email address";
        // No upload in this test returned this name, so the answer is 404, where the rows above
        // get 400.
        QTest::newRow("unknown picture") << page({course("A", "0123456789abcdef0123456789abcdef.png")}) << 404
                                         << "Course 1: image not found.";
    }
    void saveRefusals()
    {
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        Fixture f;
        const Owner o = addOwner(f, "checks@institute.test", [](NewAccount &n) { n.category = "institute"; });
        // A page with one known course goes in first; if the page were still empty, a refused save
        // that wiped it would go unnoticed.
        QCOMPARE(f.client->postJson(kInfoSave, page({course("Kept")}), o.token).status, 200);
        const Answer a = f.client->postJson(kInfoSave, body, o.token);
        QCOMPARE(a.status, status);
        QCOMPARE(a.json.value("error").toString(), error);
        const QJsonArray kept = f.client->postJson(kInfoGet, {}, o.token).json.value("courses").toArray();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].toObject().value("course_name"), QJsonValue("Kept"));
    }

    // Pictures: only decodable JPG or PNG of at most 3 MB; one the saved
    // page no longer names goes at once, one never named once no editor
    // can still be waiting for it.
    void picturesKeptOnlyWhileNamed()
    {
        Fixture f;
        const Owner o = addOwner(f, "pics@institute.test", [](NewAccount &n) { n.category = "institute"; });
        // Sends the text as given and keeps the whole answer, so that broken base64 can be sent
        // and the status read.
        auto sendBase64 = [&](const QString &text) { return f.client->postJson(kInfoUpload, {{"image_base64", text}}, o.token); };
        QCOMPARE(sendBase64("not base64!").status, 400);
        QCOMPARE(sendBase64(QString::fromLatin1(QByteArray("GIF89a, surely").toBase64())).status, 400);
        QCOMPARE(sendBase64(QString::fromLatin1(qrPicture(Qt::red, "GIF").toBase64())).status, 400);
        QByteArray huge = qrPicture();
        // The zeros alone are 3 * 1024 * 1024 = 3145728 bytes, so with the PNG in front of them
        // the total is over the limit. The status is 413, which tells size apart from the 400 for
        // unreadable content.
        huge.append(QByteArray(3 * 1024 * 1024, '\0'));
        QCOMPARE(sendBase64(QString::fromLatin1(huge.toBase64())).status, 413);
        QVERIFY(!uploadPicture(f, o, qrPicture(Qt::blue, "JPG")).isEmpty());

        const QString used = uploadPicture(f, o, qrPicture(Qt::green));
        QCOMPARE(f.client->postJson(kInfoSave, page({course("A", used)}), o.token).status, 200);
        // Uploaded after the save and named nowhere, so it stands for a picture an editor has
        // chosen but not saved yet.
        const QString spare = uploadPicture(f, o, qrPicture(Qt::yellow));
        const QString base = kInfoImages;
        // The course loses its picture: it goes; the spare one waits.
        QCOMPARE(f.client->postJson(kInfoSave, page({course("A")}), o.token).status, 200);
        QCOMPARE(f.client->get(base + used, o.token).status, 404);
        // The 404 alone could come from a missing record; the file must be gone from the disk too.
        QVERIFY(!QFile::exists(f.backend->uploadsDir() + "/institute_images/" + used));
        QCOMPARE(f.client->get(base + spare, o.token).status, 200);
        // Ten minutes on, nothing can still be waiting for it.
        f.advance(11 * 60 * 1000);
        // The page is the same as in the last save, so what has changed for the spare picture is
        // its age.
        QCOMPARE(f.client->postJson(kInfoSave, page({course("A")}), o.token).status, 200);
        QCOMPARE(f.client->get(base + spare, o.token).status, 404);
    }
};

TESSA_TEST_CLASS(QrCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_qr_calls.moc"

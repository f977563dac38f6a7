// The library's fee calls over real HTTP: a receipt saved, its picture
// stored by its own call, listed by month with a search, shown, e-mailed
// (with the picture, or without one when none was stored) and soft-deleted;
// another account's receipts and members refused; the pending fees with the
// server's clock and each member's cooldown; the batch with its summary;
// the reminder records edited; the member pictures in batches.

#include "backend_test_kit.h"
#include "store/account_store.h"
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

// Drives the library's receipt and reminder calls through a real HTTP client and checks both the
// answer and what the back end stored or mailed. Each test starts its own Fixture, makes one or
// two accounts, and calls the paths below with an account's token. Receipts are made through the
// save call, while dues and members are put straight into the record store, which lets a test
// choose values such as the last mail time. Ids returned by one step feed the next, so the order
// inside a test matters.
const QString kLibrarySave = QStringLiteral("/institute/savelibrary_receipts_api1");
const QString kLibraryPicture = QStringLiteral("/institute/savelibrary_receipt_image_path_ap1");
const QString kLibraryFormEmail = QStringLiteral("/institute/share_libraryreceipt_email_api1");
const QString kLibraryList = QStringLiteral("/institute/get_library_receipts_mobile1");
const QString kLibraryDetails = QStringLiteral("/institute/get_library_receipt_details_mobile1");
const QString kLibraryImage = QStringLiteral("/institute/get_library_receipt_image_mobile1");
const QString kLibraryListEmail = QStringLiteral("/institute/library_share_email_mobile1");
const QString kLibraryDelete = QStringLiteral("/institute/delete_library_receipt_mobile1");
const QString kLibraryPending = QStringLiteral("/institute/library_fees_reminder_mobile1");
const QString kLibrarySend = QStringLiteral("/institute/send_fee_reminder_emails_mobile1");
const QString kLibraryRecords = QStringLiteral("/institute/get_library_view_reminder_mobile1");

// The callback changes the new account's data before it is used, so that both accounts in a test
// are libraries and differ only by e-mail.
Owner library(Fixture &f, const QString &email)
{
    return addOwner(f, email, [](NewAccount &a) {
        a.category = QStringLiteral("library");
        a.companyName = QStringLiteral("City Reading Room");
    });
}

// Builds the picture in memory, so the tests need no image file on disk. The result is a data URL,
// the text form in which the picture call takes its image: the prefix naming the type, then the
// PNG bytes in Base64.
QString libraryPngAddress()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1("data:image/png;base64," + bytes.toBase64());
}

// Posts a complete receipt in which only the name, the e-mail and the amount paid vary. The
// balance is sent as "0" on purpose: with 1180.00 due and 1000 paid, a back end that trusted the
// form would store 0 instead of 180.00. Returns -1 on refusal, and 0 if the answer holds no
// numeric receipt_id, so callers test for an id above zero.
qint64 saveLibraryReceipt(Fixture &f, const Owner &o, const QString &name, const QString &email, const QString &paid = "1000")
{
    const Answer a = f.client->postForm(
        kLibrarySave,
        {{"user_id", QString::number(o.id)}, {"member_name", name}, {"email", email}, {"phone", "9895010000"},
         {"table_number", "7"}, {"month", "03"}, {"librarian", "Kamala"}, {"membership_type", "student"},
         {"payment_method", "cash"}, {"total_amount", "1180.00"}, {"amount_paid", paid}, {"remaining_balance", "0"},
         {"received_by", "Desk"}, {"purpose", "monthly_fees"}, {"receipt_date", "2025-03-05"}, {"template", "1"},
         {"gst_included", "Yes"}, {"gst_percentage", "18"}, {"gst_amount", "180.00"}},
        o.token);
    return a.status == 200 && a.json.value("success").toBool() ? a.json.value("receipt_id").toInteger() : -1;
}

// Asks for March 2025 because the receipts saved above are dated 2025-03-05; a changed date there
// needs a changed month here. The names keep the order of the answer, so comparisons check the
// sorting too. A refused call gives an empty list, just like a month without receipts.
QStringList libraryListed(Fixture &f, const Owner &o, const QString &search = {})
{
    const Answer a = f.client->postForm(
        kLibraryList, {{"user_id", QString::number(o.id)}, {"month", "03"}, {"year", "2025"}, {"search", search}}, o.token);
    QStringList names;
    for (const QJsonValue &v : a.json.value("receipts").toArray())
        names << v.toObject().value("member_name").toString();
    return names;
}

// The same two ids either as JSON numbers or as JSON strings. The details call is tested with
// strings and the delete call with numbers, so changing the flag at a call site changes what is
// being tested.
QJsonObject libraryIds(const Owner &o, qint64 id, bool numbers)
{
    return numbers ? QJsonObject{{"user_id", o.id}, {"id", id}} : QJsonObject{{"user_id", QString::number(o.id)}, {"id", QString::number(id)}};
}

// Returns the rows in the order of the answer, which the batch test relies on when it picks rows
// by index. Pass `whole` to see fields outside the rows as well, such as server_time.
QList<QJsonObject> libraryPendingOf(Fixture &f, const Owner &o, Answer *whole = nullptr)
{
    const Answer a = f.client->postForm(kLibraryPending, {{"user_id", QString::number(o.id)}}, o.token);
    if (whole)
        *whole = a;
    QList<QJsonObject> out;
    for (const QJsonValue &v : a.json.value("reminders").toArray())
        out << v.toObject();
    return out;
}

} // namespace

// The slots with a _data partner run once for each of its rows. Since no test shares a Fixture
// with another, the exact counts and ids checked below depend only on what that test itself has
// added.
class LibraryFeeCallsTest : public QObject {
    Q_OBJECT
private slots:
    void guarded_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString &p : {kLibrarySave, kLibraryPicture, kLibraryList, kLibraryDetails, kLibraryImage, kLibraryDelete,
                                 kLibraryPending, kLibrarySend, kLibraryRecords})
            QTest::newRow(qPrintable(p)) << p;
    }
    // Two refusals with different meanings: no token gives 401, a valid token with another
    // account's user_id gives 403. The body holds nothing but user_id, so both checks must run
    // before the call complains about its other missing fields.
    void guarded()
    {
        QFETCH(QString, path);
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = library(f, "me@library.test");
        const Owner other = library(f, "other@library.test");
        QCOMPARE(f.client->postForm(path, {{"user_id", QString::number(me.id)}}).status, 401);
        QCOMPARE(f.client->postForm(path, {{"user_id", QString::number(other.id)}}, me.token).status, 403);
    }

    // Follows one receipt through its whole life. The steps build on each other: the first mail
    // must go out before the picture is stored and the second after it, or has_image would not
    // show both cases.
    void receiptSavedPicturedListedMailedAndDeleted()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = library(f, "me@library.test");
        const qint64 id = saveLibraryReceipt(f, me, "Ravi Kumar", "ravi@example.test");
        QVERIFY(id > 0);
        // The balance is the back end's own sum, not what was sent.
        QCOMPARE(f.backend->records().get(me.id, id)->data.value("remaining_balance").toString(), QStringLiteral("180.00"));
        // Ids are handed out one after another, so the second receipt gets the next number. Adding
        // any other record between the two saves could upset this check.
        QCOMPARE(saveLibraryReceipt(f, me, "Asha Nair", "asha@example.test"), id + 1);
        // The comparison is sensitive to order: the receipt saved last comes first, though both
        // bear the same receipt date.
        QCOMPARE(libraryListed(f, me), (QStringList{"Asha Nair", "Ravi Kumar"}));
        // The search is written in lower case to show that it ignores case.
        QCOMPARE(libraryListed(f, me, "ravi"), QStringList{"Ravi Kumar"});

        // No picture yet: the image call says so, a mail goes without it.
        QCOMPARE(f.client->postForm(kLibraryImage, {{"user_id", QString::number(me.id)}, {"id", QString::number(id)}}, me.token).status, 404);
        // The request names only the receipt, so the address in the answer must come from the
        // stored record.
        Answer mail = f.client->postForm(kLibraryFormEmail, {{"user_id", QString::number(me.id)}, {"receipt_id", QString::number(id)}}, me.token);
        QCOMPARE(mail.json.value("success").toBool(), true);
        QCOMPARE(mail.json.value("email").toString(), QStringLiteral("ravi@example.test"));
        QCOMPARE(mail.json.value("has_image").toBool(), false);

        const Answer stored = f.client->postForm(
            kLibraryPicture, {{"user_id", QString::number(me.id)}, {"receipt_id", QString::number(id)}, {"image", libraryPngAddress()}}, me.token);
        // On failure the server's own answer is printed, which tells more than a bare false.
        QVERIFY2(stored.json.value("success").toBool(), stored.body.constData());
        QVERIFY(!stored.json.value("file_path").toString().isEmpty());
        const Answer image = f.client->postForm(kLibraryImage, {{"user_id", QString::number(me.id)}, {"id", QString::number(id)}}, me.token);
        QCOMPARE(image.status, 200);
        // The image call answers with the file itself and not with JSON, so the test looks for the
        // signature that opens every PNG file.
        QVERIFY(image.body.startsWith("\x89PNG"));
        mail = f.client->postForm(kLibraryListEmail, {{"user_id", QString::number(me.id)}, {"receipt_id", QString::number(id)}}, me.token);
        QCOMPARE(mail.json.value("has_image").toBool(), true);
        // One mail from each of the two mail calls. The count would also reveal a mail sent by
        // saving the receipt or storing its picture.
        QCOMPARE(f.backend->mails("ravi@example.test").size(), 2);

        const Answer details = f.client->postJson(kLibraryDetails, libraryIds(me, id, false), me.token);
        const QJsonObject receipt = details.json.value("receipt").toObject();
        QCOMPARE(receipt.value("purpose").toString(), QStringLiteral("monthly_fees"));
        QCOMPARE(receipt.value("total_amount").toString(), QStringLiteral("1180.00"));
        // The stored file name is an inner detail of the record and must not reach the client; the
        // picture has its own call.
        QVERIFY(!receipt.contains("image_name"));

        const Answer removed = f.client->postJson(kLibraryDelete, libraryIds(me, id, true), me.token);
        QVERIFY(removed.json.value("success").toBool());
        QVERIFY(removed.json.value("restore_info").toString().contains("30 days"));
        // The second receipt must stay listed, which shows that the delete touched one record and
        // not the whole month.
        QCOMPARE(libraryListed(f, me), QStringList{"Asha Nair"});
    }

    // Each amount is set against the fixed total of 1180.00, so 1200 is 20 too much. Raising the
    // total in the save helper above 1200 would turn the first row into a valid receipt.
    void badReceiptsRefused_data()
    {
        QTest::addColumn<QString>("paid");
        QTest::newRow("overpaid") << "1200";
        QTest::newRow("negative") << "-5";
        QTest::newRow("not a number") << "lots";
    }
    void badReceiptsRefused()
    {
        QFETCH(QString, paid);
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = library(f, "me@library.test");
        QCOMPARE(saveLibraryReceipt(f, me, "Ravi", "ravi@example.test", paid), -1);
        // A refusal must come before anything is written, so the store is read directly and not
        // through the list call, whose month filter could hide a record.
        QVERIFY(f.backend->records().list(me.id, "fee_receipt").isEmpty());
    }

    // Another library's receipt: nothing read, mailed, pictured or deleted.
    void otherAccountsReceiptRefused()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = library(f, "me@library.test");
        const Owner other = library(f, "other@library.test");
        const qint64 theirs = saveLibraryReceipt(f, other, "Their Member", "their@example.test");
        QVERIFY(theirs > 0);
        // The caller sends its own user_id with the other account's receipt id. The request
        // therefore passes the account check that gives 403 above, and the refusal has to come
        // from the receipt lookup, as 404.
        const QString mine = QString::number(me.id), id = QString::number(theirs);
        QCOMPARE(f.client->postJson(kLibraryDetails, libraryIds(me, theirs, false), me.token).status, 404);
        QCOMPARE(f.client->postForm(kLibraryImage, {{"user_id", mine}, {"id", id}}, me.token).status, 404);
        QCOMPARE(f.client->postForm(kLibraryListEmail, {{"user_id", mine}, {"receipt_id", id}}, me.token).status, 404);
        QCOMPARE(f.client->postForm(kLibraryPicture, {{"user_id", mine}, {"receipt_id", id}, {"image", libraryPngAddress()}}, me.token).status, 404);
        QCOMPARE(f.client->postJson(kLibraryDelete, libraryIds(me, theirs, true), me.token).status, 404);
        // The status codes alone would not show a call that acted first and refused afterwards, so
        // mail, record and list are checked once all five calls have been made.
        QVERIFY(f.backend->mails("their@example.test").isEmpty());
        QVERIFY(f.backend->records().get(other.id, theirs).has_value());
        QCOMPARE(libraryListed(f, other), QStringList{"Their Member"});
    }

    // The pending fees carry the server's time and each member's cooldown;
    // a batch mails the free ones, skips the locked one and says so.
    void pendingFeesBatchedWithSummary()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = library(f, "me@library.test");
        const Owner other = library(f, "other@library.test");
        // The day is taken from the fixture's clock, in milliseconds, and not from the system. The
        // due dates thus stay two days ahead of the time the back end works with.
        const QDate today = QDateTime::fromMSecsSinceEpoch(*f.now).date();
        // Puts a due straight into the store. A `lastMail` of 0 leaves last_email_at out
        // altogether, which stands for a member who was never mailed.
        const auto due = [&](const Owner &o, const QString &name, const QString &email, qint64 lastMail = 0) {
            QJsonObject d{{"member_name", name}, {"email", email}, {"phone", "9895010000"}, {"membership_fee", "500"},
                          {"remaining_balance", "250.50"}, {"due_date", today.addDays(2).toString(Qt::ISODate)}};
            if (lastMail)
                d.insert("last_email_at", lastMail);
            return f.backend->records().insert(o.id, "library_fee_due", d).value_or(-1);
        };
        due(me, "Free One", "one@example.test");
        due(me, "Free Two", "two@example.test");
        // Mailed 3600 * 1000 milliseconds ago, which is one hour, so this member is still inside
        // the one-day wait.
        due(me, "Locked", "locked@example.test", *f.now - 3600 * 1000);
        const qint64 theirs = due(other, "Theirs", "theirs@example.test");

        Answer whole;
        const QList<QJsonObject> rows = libraryPendingOf(f, me, &whole);
        // Three of the four dues belong to the caller; a fourth row would mean that the other
        // library's due was listed.
        QCOMPARE(rows.size(), 3);
        QVERIFY(QDateTime::fromString(whole.json.value("server_time").toString(), Qt::ISODateWithMs).isValid());
        // The three dues share one due date and come back in the order they were inserted, so
        // index 2 is the locked member.
        QCOMPARE(rows.at(2).value("can_email").toBool(), false);
        QVERIFY(!rows.at(2).value("next_email_at").toString().isEmpty());
        QCOMPARE(rows.at(0).value("can_email").toBool(), true);

        QJsonArray batch;
        for (const QJsonObject &r : rows)
            batch.append(r);
        // Copies a valid row and swaps only the id. Its e-mail is still that of Free One, so a
        // back end that mailed the address from the request would send that member a second mail.
        QJsonObject forged = rows.at(0);
        forged.insert("id", theirs); // another library's record: not mailed
        batch.append(forged);
        // The rows travel as JSON text inside one form field, not as a JSON body.
        const Answer sent = f.client->postForm(
            kLibrarySend, {{"user_id", QString::number(me.id)}, {"reminders", QString::fromUtf8(QJsonDocument(batch).toJson(QJsonDocument::Compact))}},
            me.token);
        const QJsonObject summary = sent.json.value("summary").toObject();
        // The four entries must add up: two free members sent, one locked member skipped and one
        // foreign id failed. The locked member is not counted as a failure.
        QCOMPARE(summary.value("sent").toInt(), 2);
        QCOMPARE(summary.value("skipped").toInt(), 1);
        QCOMPARE(summary.value("failed").toInt(), 1);
        QCOMPARE(sent.json.value("skipped_members").toArray().first().toObject().value("name").toString(), QStringLiteral("Locked"));
        // Exactly one mail also proves that the copied row was not sent to this address.
        QCOMPARE(f.backend->mails("one@example.test").size(), 1);
        QCOMPARE(f.backend->mails("two@example.test").size(), 1);
        QVERIFY(f.backend->mails("locked@example.test").isEmpty());
        QVERIFY(f.backend->mails("theirs@example.test").isEmpty());
        // Mailed members now wait out their day.
        QCOMPARE(libraryPendingOf(f, me).at(0).value("can_email").toBool(), false);
    }

    void recordsEditedAndPicturesOnlyOwn()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = library(f, "me@library.test");
        const Owner other = library(f, "other@library.test");
        const qint64 id = f.backend->records()
                              .insert(me.id, "library_fee_due", {{"member_name", "Asha"}, {"membership_fee", "500"},
                                                                 {"remaining_balance", "0"}, {"due_date", "2025-03-01"}})
                              .value_or(-1);
        const qint64 theirs = f.backend->records().insert(other.id, "library_fee_due", {{"member_name", "Theirs"}}).value_or(-1);
        const Answer list = f.client->postForm(kLibraryRecords, {{"user_id", QString::number(me.id)}}, me.token);
        QCOMPARE(list.json.value("reminders").toArray().size(), 1);
        // The same path lists the records or changes one; here the request carries the update
        // field and a reminder_id. The caller's own user_id is sent every time, even with the
        // other library's record.
        const auto update = [&](qint64 which, const QString &fee) {
            return f.client->postForm(kLibraryRecords,
                                      {{"user_id", QString::number(me.id)}, {"reminder_id", QString::number(which)}, {"membership_fee", fee},
                                       {"remaining_balance", "100.00"}, {"due_date", "2025-04-01"}, {"update", "1"}},
                                      me.token);
        };
        QVERIFY(update(id, "750.00").json.value("success").toBool());
        // Reads the store and not the answer, so a call that reports success without saving is
        // noticed.
        QCOMPARE(f.backend->records().get(me.id, id)->data.value("membership_fee").toString(), QStringLiteral("750.00"));
        QVERIFY(!update(id, "-1").json.value("success").toBool());
        QCOMPARE(update(theirs, "1.00").status, 404);

        // Pictures: only the caller's own members, as protected paths.
        const qint64 member = f.backend->records().insert(me.id, "library_member", {{"member_name", "Asha"}, {"member_image", "a.png"}}).value_or(-1);
        // Both members are asked for in one request, so the own picture must be returned although
        // the other id in the list is not allowed. No picture files exist here: the answer is
        // built from the stored names alone.
        const qint64 theirMember = f.backend->records().insert(other.id, "library_member", {{"member_name", "T"}, {"member_image", "t.png"}}).value_or(-1);
        const Answer images = f.client->postForm(
            kLibraryRecords, {{"user_id", QString::number(me.id)}, {"action", "images"}, {"member_ids", QStringLiteral("%1,%2").arg(member).arg(theirMember)}},
            me.token);
        const QJsonObject map = images.json.value("images").toObject();
        QCOMPARE(map.size(), 1);
        // The keys are member ids written as text, and the value is a path to fetch later, not the
        // picture itself.
        QCOMPARE(map.value(QString::number(member)).toString(), QStringLiteral("/institute/library_member_image/a.png"));
    }

    void demoLibraryHasReceiptsAndDues()
    {
        Fixture f([](BackendConfig &c) { c.demo = true; });
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const auto account = f.backend->accountByEmail(QStringLiteral("library@demo.tessarivolund.test"));
        QVERIFY(account);
        // The demo account is already there when the back end starts, so no account is added. Its
        // token is issued directly by the back end, which spares the test a login.
        const Owner owner{account->id, account->email, f.backend->issueToken(account->id, 3600)};
        QList<Record> receipts;
        // Keeps just the fee receipts that have a purpose, the field the library's save call
        // sends.
        for (const Record &r : f.backend->records().list(account->id, "fee_receipt"))
            if (r.data.contains("purpose"))
                receipts.append(r);
        // A failed check leaves the test at once, so first() below is never called on an empty
        // list.
        QVERIFY(receipts.size() >= 6);
        const Answer image = f.client->postForm(kLibraryImage, {{"user_id", QString::number(owner.id)}, {"id", QString::number(receipts.first().id)}}, owner.token);
        QVERIFY2(image.status == 200, qPrintable(QString::fromUtf8(image.body) + " " + receipts.first().data.value("image_name").toString()));
        const QList<QJsonObject> rows = libraryPendingOf(f, owner);
        QVERIFY(rows.size() >= 5);
        // Counts the special cases the demo data must show: a member in the cooldown, members with
        // pictures and one without an address. The limits are minimums, so more demo rows can be
        // added freely.
        int locked = 0, pictured = 0, noAddress = 0;
        for (const QJsonObject &r : rows) {
            locked += r.value("can_email").toBool() ? 0 : 1;
            pictured += r.value("has_image").toBool() ? 1 : 0;
            noAddress += r.value("email").toString().isEmpty() ? 1 : 0;
        }
        QVERIFY(locked >= 1);
        QVERIFY(pictured >= 2);
        QVERIFY(noAddress >= 1);
    }
};

TESSA_TEST_CLASS(LibraryFeeCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_library_fee_calls.moc"

// The gym's fee calls over real HTTP: receipts saved with their picture
// (none without it), listed by month, shown, e-mailed with the picture
// attached, handed to WhatsApp with a picture only the owner can fetch, and
// soft-deleted; another account's receipt refused; the pending fees with the
// back end's day counts, their e-mail batch with honest counts and the
// per-member lock; the reminder records and their editing.

#include "backend_test_kit.h"
#include "store/account_store.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Drives the gym's receipt and fee reminder endpoints over HTTP and checks both the answers and
// what is left in the store and the outbox. Receipts go in through the save endpoint, while dues
// and members are mostly written straight into the store, so a test can choose dates relative to
// the fixture's clock. Asking for the pending fees is not a pure read: it also creates reminder
// records for members who owe and have none, so the order of store writes and listing calls
// matters. A sent reminder locks its record for a day, which the tests get past by moving the
// clock. The fixture belongs to the test function, so its rows share nothing.
const QString kSave = QStringLiteral("/institute/savegym_receipts1");
const QString kApi = QStringLiteral("/institute/gym_receipt_mobile_api1");
const QString kGymFeePending = QStringLiteral("/institute/get_gym_fee_reminders1");
const QString kGymFeeSend = QStringLiteral("/institute/send_gym_reminder1");
const QString kGymFeeRecords = QStringLiteral("/institute/gym_view_reminderapi1");

// The company name set here is what the e-mail checks look for, as proof that a mail speaks for
// the account's own company.
Owner gym(Fixture &f, const QString &email)
{
    return addOwner(f, email, [](NewAccount &a) {
        a.category = QStringLiteral("gym");
        a.companyName = QStringLiteral("Iron Temple Fitness");
    });
}

// Draws the same small red square on each call, so a test can compare a downloaded picture with a
// fresh call instead of keeping the bytes it uploaded.
QByteArray gymFeePng()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

using Fields = QList<QPair<QString, QString>>;

// The form claims a remaining balance of "0" whatever the amounts are. With 1500 total and 1000
// paid the details must still show 500.00, which proves that the server works out the balance
// itself.
Fields receiptFields(const Owner &o, const QString &name, const QString &total, const QString &paid,
                    const QString &date = QStringLiteral("2025-03-05"), const QByteArray &picture = gymFeePng())
{
    Fields f{{"user_id", QString::number(o.id)}, {"member_name", name}, {"email", "member@example.test"},
             {"contact", "9820011223"}, {"time", "06:00"}, {"month", "03"}, {"trainer", "Ravi"},
             {"membership_type", "threemonth"}, {"payment_method", "cash"}, {"total_amount", total},
             {"amount_paid", paid}, {"remaining_balance", "0"}, {"received_by", "Desk"}, {"receipt_date", date},
             {"template", "2"}, {"gst_included", "No"}, {"gst_percentage", "0.0"}, {"gst_amount", "0.0"}};
    // A null array leaves the image field out altogether, which is the "no picture" row. Bytes
    // that are not a PNG are still sent, labelled as one.
    if (!picture.isNull())
        f.append({"image", QString::fromLatin1("data:image/png;base64," + picture.toBase64())});
    return f;
}

// Saves over HTTP with 1500 total and 1000 paid, and gives -1 when the call is refused. Callers
// that go on to use the id check that it is above 0.
qint64 addGymReceipt(Fixture &f, const Owner &o, const QString &name, const QString &date = QStringLiteral("2025-03-05"))
{
    const Answer a = f.client->postForm(kSave, receiptFields(o, name, "1500", "1000", date), o.token);
    if (a.status != 200 || !a.json.value("success").toBool())
        return -1;
    return a.json.value("receipt_id").toInteger();
}

// The receipt actions share one path and differ only in the action field. The token is passed
// apart from the owner whose id goes into the form.
Answer act(Fixture &f, const Owner &o, const QString &action, qint64 id, const QString &token)
{
    return f.client->postForm(kApi, {{"action", action}, {"user_id", QString::number(o.id)}, {"receipt_id", QString::number(id)}},
                              token);
}

// A refused call has no receipts array and gives an empty list, so callers compare with expected
// names or a count and not merely with "nothing unexpected".
QStringList gymListed(Fixture &f, const Owner &o, const QString &month, const QString &year)
{
    const Answer a = f.client->postForm(
        kApi, {{"action", "get_receipts"}, {"user_id", QString::number(o.id)}, {"month", month}, {"year", year}}, o.token);
    QStringList names;
    for (const QJsonValue &v : a.json.value("receipts").toArray())
        names << v.toObject().value("member_name").toString();
    return names;
}

// Writes the due record straight into the store. dueIn counts days from the fixture's today, so -2
// was due two days ago; the reminder date lies three days before the due date, so dueIn 3 puts it
// on today. The result is -1 if the insert fails.
qint64 addDue(Fixture &f, const Owner &o, const QString &name, const QString &email, int dueIn,
              const QString &balance = QStringLiteral("500"))
{
    // Taken from the fixture's clock, because the day counts under test are expected to follow
    // that clock and not the machine's.
    const QDate today = QDateTime::fromMSecsSinceEpoch(*f.now).date();
    return f.backend->records()
        .insert(o.id, QStringLiteral("gym_fee_due"),
                {{"member_name", name}, {"email", email}, {"contact", "9820011223"}, {"membership_fee", "1500"},
                 {"remaining_balance", balance}, {"due_date", today.addDays(dueIn).toString(Qt::ISODate)},
                 {"reminder_date", today.addDays(dueIn - 3).toString(Qt::ISODate)}})
        .value_or(-1);
}

// A fixture whose store is in memory, or in a file (its lists read beside the writes).
std::unique_ptr<Fixture> storedIn(QTemporaryDir &dir, bool file)
{
    // The folder is captured by reference and holds the store's file, so it must outlive the
    // fixture. Callers declare the folder first, which makes it the last to be destroyed.
    return std::make_unique<Fixture>([&dir, file](BackendConfig &c) {
        if (file)
            c.databasePath = dir.filePath(QStringLiteral("store.sqlite"));
    });
}

// Gives the rows of the reminders array; pass whole to get the status, the other lists and the raw
// body too. The call can create reminder records, so calling it twice is itself a check that
// nothing is added again.
QList<QJsonObject> pending(Fixture &f, const Owner &o, Answer *whole = nullptr)
{
    const Answer a = f.client->postForm(kGymFeePending, {{"user_id", QString::number(o.id)}}, o.token);
    if (whole)
        *whole = a;
    QList<QJsonObject> out;
    for (const QJsonValue &v : a.json.value("reminders").toArray())
        out << v.toObject();
    return out;
}

QJsonObject batch(const Owner &o, const QList<qint64> &ids)
{
    QJsonArray members;
    for (qint64 id : ids)
        members.append(QJsonObject{{"name", "x"}, {"email", "forged@elsewhere.test"}, {"reminder_id", id}});
    return {{"user_id", QString::number(o.id)},
            {"company", QJsonObject{{"name", "Forged Name"}, {"address", ""}, {"phone", ""}, {"email", ""}}},
            {"members", members}};
}

}  // namespace

// The slots fall into three groups: receipts, pending fees with the reminders made from members,
// and the editing of reminder records. Those with a _data partner run once per row.
class GymFeeCallsTest : public QObject {
    Q_OBJECT
private slots:
    void guarded_data();
    void guarded();
    void receiptSavedListedShownSharedAndDeleted();
    void badReceiptsRefused_data();
    void badReceiptsRefused();
    void otherAccountsReceiptRefused_data();
    void otherAccountsReceiptRefused();
    void pendingFeesCountedAndLocked();
    void dueMembersBecomeReminders();
    void manyMembersGetTheirRemindersOnce_data();
    void manyMembersGetTheirRemindersOnce();
    void longPendingListsAsOne_data();
    void longPendingListsAsOne();
    void reminderRecordsListedAndUpdated();
    void demoGymHasReceiptsAndEveryUrgency();
};

void GymFeeCallsTest::guarded_data()
{
    QTest::addColumn<QString>("path");
    // The path doubles as the row's name, so a failure says which endpoint let the call through.
    for (const QString &p : {kSave, kApi, kGymFeePending, kGymFeeSend, kGymFeeRecords})
        QTest::newRow(qPrintable(p)) << p;
}

void GymFeeCallsTest::guarded()
{
    QFETCH(QString, path);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = gym(f, "me@gym.test");
    const Owner other = gym(f, "other@gym.test");
    // Only user_id is sent, with no action or receipt fields, so the expected 401 and 403 also
    // require that access is decided before the rest of the form is examined.
    QCOMPARE(f.client->postForm(path, {{"user_id", QString::number(me.id)}}).status, 401);
    QCOMPARE(f.client->postForm(path, {{"user_id", QString::number(other.id)}}, me.token).status, 403);
}

void GymFeeCallsTest::receiptSavedListedShownSharedAndDeleted()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = gym(f, "me@gym.test");
    // The spaces around the name are deliberate: the details below must give it back trimmed.
    const qint64 vikram = addGymReceipt(f, me, "  Vikram Singh  ");
    const qint64 neha = addGymReceipt(f, me, "Neha Kapoor");
    addGymReceipt(f, me, "Old Member", "2025-02-20");
    QVERIFY(vikram > 0 && neha > 0);

    // Only the count is compared, so the order within a month is left open. The February receipt
    // must show up in its own month and not in this one.
    QCOMPARE(gymListed(f, me, "03", "2025").size(), 2);
    QCOMPARE(gymListed(f, me, "02", "2025"), QStringList{"Old Member"});

    const Answer d = act(f, me, "get_receipt_details", vikram, me.token);
    QCOMPARE(d.status, 200);
    const QJsonObject r = d.json.value("receipt").toObject();
    QCOMPARE(r.value("id").toInteger(), vikram);
    QCOMPARE(r.value("member_name").toString(), QStringLiteral("Vikram Singh")); // saved trimmed
    QCOMPARE(r.value("remaining_balance").toString(), QStringLiteral("500.00"));  // the server's own sum
    QCOMPARE(r.value("has_image"), QJsonValue(true));
    // An exact set, so adding or dropping a key in the details means changing this list. The
    // picture is announced by has_image only and fetched with a separate action; the template and
    // tax fields that were sent are not part of the details.
    QCOMPARE(keySet(r), (QSet<QString>{"id", "member_name", "email", "contact", "time", "month", "trainer", "membership_type",
                                        "payment_method", "total_amount", "amount_paid", "remaining_balance", "received_by",
                                        "receipt_date", "has_image"}));

    const Answer image = act(f, me, "get_receipt_image", vikram, me.token);
    QCOMPARE(image.status, 200);
    QCOMPARE(image.contentType, QByteArray("image/png"));
    // Byte for byte what was uploaded, so the picture may not be encoded anew on its way through
    // the store.
    QCOMPARE(image.body, gymFeePng());

    // E-mailed to the member, the picture attached.
    const Answer mail = act(f, me, "share_email", vikram, me.token);
    QCOMPARE(mail.json.value("success"), QJsonValue(true));
    QCOMPARE(mail.json.value("email").toString(), QStringLiteral("member@example.test"));
    QCOMPARE(mail.json.value("member_name").toString(), QStringLiteral("Vikram Singh"));
    const QStringList files = QDir(f.outbox->path()).entryList({QStringLiteral("*.eml")}, QDir::Files);
    // QCOMPARE leaves the test when it fails, so files.first() below is not reached with an empty
    // list. The count also shows that sharing sent one mail and saving the three receipts sent
    // none.
    QCOMPARE(files.size(), 1);
    QFile eml(QDir(f.outbox->path()).filePath(files.first()));
    QVERIFY(eml.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(eml.readAll());
    QVERIFY(text.contains("To: member@example.test"));
    // Only the start of the file name is fixed; what follows the prefix may change freely.
    QVERIFY(text.contains("Content-Disposition: attachment; filename=\"gym_receipt_"));
    QVERIFY(text.contains("Iron Temple Fitness"));

    // WhatsApp: the message and a picture only the owner may fetch.
    const Owner other = gym(f, "other@gym.test");
    const Answer chat = act(f, me, "share_whatsapp", vikram, me.token);
    QCOMPARE(chat.json.value("success"), QJsonValue(true));
    QCOMPARE(chat.json.value("has_image"), QJsonValue(true));
    QVERIFY(chat.json.value("message").toString().contains("Vikram Singh"));
    const QString url = chat.json.value("image_url").toString();
    // The link is a path on this server, which is why the client can fetch it directly in the next
    // checks.
    QVERIFY2(url.startsWith("/institute/gym_receipt_images/"), qPrintable(url));
    QCOMPARE(f.client->get(url, me.token).body, gymFeePng());
    // Any status but 200 will do, both for a different account and for a call without a token; the
    // test does not fix which refusal it is.
    QVERIFY(f.client->get(url, other.token).status != 200);
    QVERIFY(f.client->get(url).status != 200);

    // Soft-deleted with its restore note; the list no longer has it.
    const Answer del = act(f, me, "delete_receipt", vikram, me.token);
    QCOMPARE(del.json.value("success"), QJsonValue(true));
    QVERIFY(!del.json.value("restore_info").toString().isEmpty());
    QVERIFY(!del.json.value("display_permanent_delete_date").toString().isEmpty());
    QCOMPARE(gymListed(f, me, "03", "2025"), QStringList{"Neha Kapoor"});
    QCOMPARE(act(f, me, "get_receipt_details", vikram, me.token).status, 404);
    QCOMPARE(act(f, me, "get_receipt_image", vikram, me.token).status, 404);
    // The calls answer 404, yet the record is still found with Which::All: deleting hides a
    // receipt and must not erase it.
    QVERIFY(f.backend->records().get(me.id, vikram, RecordStore::Which::All).has_value());
}

void GymFeeCallsTest::badReceiptsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QByteArray>("picture");
    // The null array drops the image field, while the next row sends bytes that lack the PNG
    // signature. The remaining rows break one field each, such as 1600 paid of 1500 or the 30th of
    // February, and carry a valid picture so that it cannot be the reason for the refusal.
    QTest::newRow("no picture") << "A" << "1500" << "1000" << "2025-03-05" << QByteArray();
    QTest::newRow("not a png") << "A" << "1500" << "1000" << "2025-03-05" << QByteArray("GIF89a-not-a-png");
    QTest::newRow("blank name") << "   " << "1500" << "1000" << "2025-03-05" << gymFeePng();
    QTest::newRow("paid above total") << "A" << "1500" << "1600" << "2025-03-05" << gymFeePng();
    QTest::newRow("amount not a number") << "A" << "abc" << "1000" << "2025-03-05" << gymFeePng();
    QTest::newRow("bad date") << "A" << "1500" << "1000" << "2025-02-30" << gymFeePng();
}

void GymFeeCallsTest::badReceiptsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, total);
    QFETCH(QString, paid);
    QFETCH(QString, date);
    QFETCH(QByteArray, picture);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = gym(f, "me@gym.test");
    const Answer a = f.client->postForm(kSave, receiptFields(me, name, total, paid, date, picture), me.token);
    // The status is left open: what counts is that the call does not succeed, gives a reason and
    // stores nothing, so a check that runs only after the insert would fail the last line.
    QVERIFY(!a.json.value("success").toBool());
    QVERIFY(!a.json.value("error").toString().isEmpty());
    QVERIFY(f.backend->records().list(me.id, "fee_receipt").isEmpty());
}

void GymFeeCallsTest::otherAccountsReceiptRefused_data()
{
    QTest::addColumn<QString>("action");
    // The list endpoint is missing here because it takes no receipt id.
    for (const char *a : {"get_receipt_details", "get_receipt_image", "share_email", "share_whatsapp", "delete_receipt"})
        QTest::newRow(a) << QString::fromLatin1(a);
}

void GymFeeCallsTest::otherAccountsReceiptRefused()
{
    QFETCH(QString, action);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = gym(f, "me@gym.test");
    const Owner other = gym(f, "other@gym.test");
    const qint64 theirs = addGymReceipt(f, other, "Their Member");
    QVERIFY(theirs > 0);
    // Asked for with my own id and token: not found, and nothing happens to it.
    const Answer a = act(f, me, action, theirs, me.token);
    // The user id matches the token, so the account check passes and the lookup within the
    // caller's own records must fail. That makes it 404 and not the 403 of guarded().
    QCOMPARE(a.status, 404);
    // A PNG file starts with the byte 0x89 followed by the letters PNG, so this catches a picture
    // sent along with an error status.
    QVERIFY(!a.body.startsWith("\x89PNG"));
    QVERIFY(QDir(f.outbox->path()).entryList({QStringLiteral("*.eml")}, QDir::Files).isEmpty());
    // Looked up under its real owner without Which::All, so the delete_receipt row fails if the
    // receipt was deleted after all.
    QVERIFY(f.backend->records().get(other.id, theirs).has_value());
}

void GymFeeCallsTest::pendingFeesCountedAndLocked()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = gym(f, "me@gym.test");
    const Owner other = gym(f, "other@gym.test");
    // Due days run from -2 to 5 in the order of insertion, so the expected list is the same by
    // date and by id. "N/A" in the e-mail field has to be treated as no address at all.
    const qint64 late = addDue(f, me, "Late One", "late@example.test", -2);
    const qint64 today = addDue(f, me, "Today Two", "today@example.test", 0);
    const qint64 noMail = addDue(f, me, "No Mail", "N/A", 3);
    addDue(f, me, "Settled", "s@example.test", 5, "0");
    const qint64 theirs = addDue(f, other, "Theirs", "theirs@example.test", 1);

    Answer whole;
    const QList<QJsonObject> list = pending(f, me, &whole);
    QStringList names;
    QList<qint64> days;
    for (const QJsonObject &o : list) {
        names << o.value("member_name").toString();
        days << o.value("days_diff").toInteger();
        QVERIFY(isWholeNumber(o.value("days_diff")));
        // Nothing has been sent yet, so no row may carry a lock.
        QVERIFY(!o.contains("retry_after"));
    }
    // The one with no balance left still owes its fee: its fee is pending too.
    QCOMPARE(names, (QStringList{"Late One", "Today Two", "No Mail", "Settled"}));
    QCOMPARE(days, (QList<qint64>{-2, 0, 3, 5}));
    QCOMPARE(whole.json.value("due_today").toArray().size(), 1);
    // The same rows are answered under two names, and they must stay equal in content and order.
    QCOMPARE(whole.json.value("pending_fees").toArray(), whole.json.value("reminders").toArray());

    // The batch: sent to what the records hold (not the request's addresses),
    // counted honestly; another account's record and one without e-mail fail.
    const Answer sent = f.client->postJson(kGymFeeSend, batch(me, {late, today, noMail, theirs}), me.token);
    // A batch that fails in part still answers 200, and the counts tell the rest: four ids give
    // two sent (late, today) and two failed (no address, not the caller's record).
    QCOMPARE(sent.status, 200);
    QCOMPARE(sent.json.value("stats").toObject().value("sent").toInt(), 2);
    QCOMPARE(sent.json.value("stats").toObject().value("failed").toInt(), 2);
    QCOMPARE(sent.json.value("sent_count").toInt(), 2);
    // Mail goes to the address in the record, looked up by reminder_id; the address in the request
    // must get nothing.
    QCOMPARE(f.backend->mails("late@example.test").size(), 1);
    QCOMPARE(f.backend->mails("today@example.test").size(), 1);
    QVERIFY(f.backend->mails("forged@elsewhere.test").isEmpty());
    QVERIFY(f.backend->mails("theirs@example.test").isEmpty());
    QVERIFY(f.backend->mails("late@example.test").first().body.contains("Iron Temple Fitness"));

    // Locked for a day: a second batch sends nothing, and the list says until when.
    const Answer again = f.client->postJson(kGymFeeSend, batch(me, {late}), me.token);
    QCOMPARE(again.json.value("stats").toObject().value("sent").toInt(), 0);
    // Still the one mail from the first batch: a locked member is skipped, not mailed a second
    // time.
    QCOMPARE(f.backend->mails("late@example.test").size(), 1);
    int locked = 0;
    for (const QJsonObject &o : pending(f, me))
        locked += o.contains("retry_after") ? 1 : 0;
    // Late and today are locked. The member without an address failed, and a failed attempt must
    // not set a lock, or this would be 3.
    QCOMPARE(locked, 2);
    // A batch without members is a bad request and not a success with zero sent.
    QCOMPARE(f.client->postJson(kGymFeeSend, batch(me, {}), me.token).status, 400);
    // One second more than a day, 86,401,000 milliseconds, so the check does not hang on whether
    // the lock includes its last instant.
    f.advance(24LL * 3600 * 1000 + 1000);
    // The token held in me was issued before the clock jumped a day, so a new one is made. That is
    // also why the form is posted directly: pending() would use the old token.
    const QString token = f.backend->issueToken(me.id, 3600);
    const Answer after = f.client->postForm(kGymFeePending, {{"user_id", QString::number(me.id)}}, token);
    for (const QJsonValue &v : after.json.value("reminders").toArray())
        QVERIFY(!v.toObject().contains("retry_after"));
    // All four rows must be there again; without this count the loop above would also pass on an
    // empty list.
    QCOMPARE(after.json.value("reminders").toArray().size(), 4);
}

void GymFeeCallsTest::dueMembersBecomeReminders()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = gym(f, "me@gym.test");
    const QDate today = QDateTime::fromMSecsSinceEpoch(*f.now).date();
    auto &records = f.backend->records();
    // Joined 40 days ago with a period of 30, so the fee is due although no balance is left. The
    // next member is only 5 days in but owes 300, which is reason enough alone. The third is 5
    // days in and owes nothing, and must get no reminder.
    records.insert(me.id, "gym_member", {{"member_name", "Period Over"}, {"phone", "9820011223"}, {"email", "p@example.test"},
                                         {"joining_date", today.addDays(-40).toString(Qt::ISODate)}, {"reminder_days", "30"},
                                         {"membership_fee", "1200"}, {"remaining_balance", "0"}});
    records.insert(me.id, "gym_member", {{"member_name", "Owes Balance"}, {"joining_date", today.addDays(-5).toString(Qt::ISODate)},
                                         {"reminder_days", "30"}, {"membership_fee", "1200"}, {"remaining_balance", "300"}});
    records.insert(me.id, "gym_member", {{"member_name", "All Paid"}, {"joining_date", today.addDays(-5).toString(Qt::ISODate)},
                                         {"reminder_days", "30"}, {"membership_fee", "1200"}, {"remaining_balance", "0"}});
    QStringList names;
    for (const QJsonObject &o : pending(f, me))
        names << o.value("member_name").toString();
    QCOMPARE(names, (QStringList{"Period Over", "Owes Balance"}));
    // Once only: asking again adds nothing.
    QCOMPARE(pending(f, me).size(), 2);
    // The store is counted as well as the answer, since a second record for a member might be
    // filtered out of the list and go unseen there.
    QCOMPARE(records.list(me.id, "gym_fee_due").size(), 2);
}

void GymFeeCallsTest::manyMembersGetTheirRemindersOnce_data()
{
    QTest::addColumn<bool>("file");
    QTest::addColumn<bool>("records");
    // Two kinds of store times two endpoints. Both endpoints are expected to create missing
    // reminders, so each is tried as the one that does it.
    QTest::newRow("in memory, the pending fees") << false << false;
    QTest::newRow("in memory, the reminder records") << false << true;
    QTest::newRow("in a file read beside writes, the pending fees") << true << false;
    QTest::newRow("in a file read beside writes, the reminder records") << true << true;
}

// Among many members, those without a reminder get theirs once, whether
// they are few (read alone) or many (read with the others); a member whose
// reminder was deleted gets none again; the list reads as the records.
void GymFeeCallsTest::manyMembersGetTheirRemindersOnce()
{
    QFETCH(bool, file);
    QFETCH(bool, records);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Declared after dir so that the store is closed before its folder is removed.
    const std::unique_ptr<Fixture> stored = storedIn(dir, file);
    Fixture &f = *stored;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = gym(f, "me@gym.test");
    const QDate today = QDateTime::fromMSecsSinceEpoch(*f.now).date();
    auto &store = f.backend->records();
    // The ids of the members who should have a live reminder at this point, kept by hand as
    // members are added and one reminder is deleted.
    QSet<qint64> due;
    // With 5 days of a 30-day period used, only the balance decides whether a member is due. Names
    // start again at "Member 0" in each call, so members are told apart by id. A failing QVERIFY
    // leaves only this lambda.
    const auto addMembers = [&](int count, bool owing) {
        for (int i = 0; i < count; ++i) {
            const auto id = store.insert(me.id, "gym_member", {{"member_name", QStringLiteral("Member %1").arg(i)},
                                                               {"joining_date", today.addDays(-5).toString(Qt::ISODate)},
                                                               {"reminder_days", "30"}, {"membership_fee", "1200"},
                                                               {"remaining_balance", owing ? "300" : "0"}});
            QVERIFY(id);
            if (owing)
                due.insert(*id);
        }
    };
    // The listing's records are the live reminders, and those are of the members owing.
    const auto listsTheDue = [&] {
        const Answer a = records ? f.client->postForm(kGymFeeRecords, {{"user_id", QString::number(me.id)}, {"action", "get"}}, me.token)
                                 : f.client->postForm(kGymFeePending, {{"user_id", QString::number(me.id)}}, me.token);
        // The store is read after the call, so reminders the call has just made are included.
        // Comparing listed with live catches rows left out or invented, and members with due
        // catches a reminder for the wrong member. Sets hide duplicates, which is why the records
        // are counted per member at the end.
        QSet<qint64> listed, live, members;
        for (const QJsonValue &v : a.json.value("reminders").toArray())
            listed.insert(v.toObject().value("id").toInteger());
        for (const Record &r : store.list(me.id, "gym_fee_due")) {
            live.insert(r.id);
            members.insert(r.data.value("member_id").toInteger());
        }
        return listed == live && members == due;
    };
    addMembers(40, true);
    QVERIFY(listsTheDue());
    // One reminder deleted; two members more, one owing: read alone.
    const Record gone = store.list(me.id, "gym_fee_due").at(7);
    QVERIFY(store.softDelete(me.id, gone.id));
    // The member still owes 300, yet is no longer expected: a deleted reminder counts as having
    // been given and must not come back.
    due.remove(gone.data.value("member_id").toInteger());
    addMembers(1, true);
    addMembers(1, false);
    QVERIFY(listsTheDue());
    // Ten more owing among 52: read with the others.
    addMembers(10, true);
    QVERIFY(listsTheDue());
    // The second call finds no member without a reminder and must leave everything as it was.
    QVERIFY(listsTheDue());
    QHash<qint64, int> count;
    for (const Record &r : store.list(me.id, "gym_fee_due", RecordStore::Which::All))
        ++count[r.data.value("member_id").toInteger()];
    // Deleted records are counted too: 40 + 1 + 10 = 51 members owed at some time, and the paid
    // one never appears. Exactly one record each shows that neither the repeated calls nor the
    // deletion led to a second.
    QCOMPARE(count.size(), 51);
    for (auto it = count.begin(); it != count.end(); ++it)
        QCOMPARE(it.value(), 1);
}

void GymFeeCallsTest::longPendingListsAsOne_data()
{
    QTest::addColumn<bool>("file");
    QTest::newRow("in memory") << false;
    QTest::newRow("in a file read beside writes") << true;
}

// A list long enough to be written in pieces side by side, its members'
// first records made the same way, answers as one list: the rows in the
// order of the ids, the fees owing and due today among them in that order,
// a member named only by a deleted record in the last piece given none, and
// the next answer, read from the store, the same text.
void GymFeeCallsTest::longPendingListsAsOne()
{
    QFETCH(bool, file);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::unique_ptr<Fixture> stored = storedIn(dir, file);
    Fixture &f = *stored;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = gym(f, "me@gym.test");
    const QDate today = QDateTime::fromMSecsSinceEpoch(*f.now).date();
    auto &store = f.backend->records();
    // Builds the records as compact JSON text for insertTexts, which takes a whole list in one
    // call.
    const auto texts = [](int count, const std::function<QJsonObject(int)> &of) {
        QList<QByteArray> out;
        for (int i = 0; i < count; ++i)
            out.append(QJsonDocument(of(i)).toJson(QJsonDocument::Compact));
        return out;
    };
    // Reminders name members by i % 9000, so members 0 to 8999 are covered and the first 2999 are
    // named twice. That leaves 11,000 members at the end without a live reminder once the last
    // record is deleted.
    constexpr int kMembers = 20000, kNamed = 9000, kReminders = 12000;
    QList<Record> members;
    QVERIFY(store.insertTexts(me.id, "gym_member", texts(kMembers, [&](int i) {
        // The 30-day period from the start of 2020 is long over, so a member is due whatever the
        // balance; every fourth one owes 300 besides.
        return QJsonObject{{"member_name", QStringLiteral("Member %1").arg(i)}, {"joining_date", "2020-01-01"},
                           {"reminder_days", 30}, {"membership_fee", "1200"}, {"remaining_balance", i % 4 ? "0" : "300"}};
    }), &members));
    QList<Record> reminders;
    QVERIFY(store.insertTexts(me.id, "gym_fee_due", texts(kReminders, [&](int i) {
        // One reminder in five has neither fee nor balance and must stay out of the answer. Of the
        // others, those with i divisible by 3 also have a balance of 250.50.
        const bool nothing = i % 5 == 0;
        // The last reminder is the only one to name member 9000; by the plain rule it would have
        // named member 2999.
        return QJsonObject{{"member_id", i == kReminders - 1 ? members[kNamed].id : members[i % kNamed].id},
                           {"member_name", QStringLiteral("Due %1").arg(i)}, {"membership_fee", nothing ? "0" : "1500"},
                           {"remaining_balance", nothing || i % 3 ? "0" : "250.50"},
                           {"due_date", today.addDays(i % 7 ? i % 11 : 0).toString(Qt::ISODate)}};
    }), &reminders));
    // Done before the first call, so member 9000 is known only from a deleted record when the
    // missing reminders are made.
    QVERIFY(store.softDelete(me.id, reminders.last().id));

    Answer first;
    pending(f, me, &first);
    QCOMPARE(first.status, 200);
    // What the answer must list, from the store's records after the call.
    QList<qint64> listed, dueToday;
    QSet<qint64> given;
    for (const Record &r : store.list(me.id, "gym_fee_due")) {
        // Ids above the last inserted reminder belong to records made by the call. No member may
        // appear twice among them.
        if (r.id > reminders.last().id) {
            const qint64 member = r.data.value("member_id").toInteger();
            QVERIFY(!given.contains(member));
            given.insert(member);
        }
        const double fee = r.data.value("membership_fee").toVariant().toDouble();
        const double left = r.data.value("remaining_balance").toVariant().toDouble();
        if (fee + left <= 0)
            continue;
        listed.append(r.id);
        if (r.data.value("due_date").toString() == today.toString(Qt::ISODate))
            dueToday.append(r.id);
    }
    QSet<qint64> unnamed;
    // Starts one past kNamed, because member 9000 had its reminder deleted and gets no new one.
    for (int i = kNamed + 1; i < kMembers; ++i)
        unnamed.insert(members[i].id);
    QCOMPARE(given, unnamed);
    const auto ids = [&first](const char *list) {
        QList<qint64> out;
        for (const QJsonValue &v : first.json.value(QLatin1String(list)).toArray())
            out.append(v.toObject().value("id").toInteger());
        return out;
    };
    // 12000 - 2400 with nothing owing - 1 deleted leaves 9599, and 20000 - 9000 - 1 adds 10999 new
    // ones: 20598 rows.
    QCOMPARE(ids("reminders").size(), kReminders - kReminders / 5 - 1 + kMembers - kNamed - 1);
    // Lists and not sets, so the order is checked too, and rows swapped between pieces would fail.
    QCOMPARE(ids("reminders"), listed);
    QCOMPARE(ids("pending_fees"), listed);
    QCOMPARE(ids("due_today"), dueToday);
    // Guards against two empty lists counting as equal in the line above.
    QVERIFY(!dueToday.isEmpty());
    Answer again;
    pending(f, me, &again);
    // Compared as raw bytes, so the order of keys and the way numbers are written must match as
    // well, not just the content.
    QCOMPARE(again.body, first.body);
}

void GymFeeCallsTest::reminderRecordsListedAndUpdated()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = gym(f, "me@gym.test");
    const Owner other = gym(f, "other@gym.test");
    const qint64 id = addDue(f, me, "Edit Me", "e@example.test", 4);
    const qint64 theirs = addDue(f, other, "Theirs", "t@example.test", 4);
    const auto get = [&] {
        return f.client->postForm(kGymFeeRecords, {{"action", "get"}, {"user_id", QString::number(me.id)}}, me.token);
    };
    const Answer first = get();
    QCOMPARE(first.json.value("success"), QJsonValue(true));
    // One of the two records belongs to the other account, so a count of 2 would mean that
    // accounts are mixed.
    QCOMPARE(first.json.value("reminders").toArray().size(), 1);

    // The id is a parameter, so the same call can aim at the caller's own record and at the other
    // account's.
    const auto update = [&](qint64 which, const QString &fee, const QString &balance, const QString &due) {
        return f.client->postForm(kGymFeeRecords,
                                  {{"action", "update"}, {"user_id", QString::number(me.id)}, {"reminder_id", QString::number(which)},
                                   {"membership_fee", fee}, {"remaining_balance", balance}, {"due_date", due}},
                                  me.token);
    };
    const Answer ok = update(id, "2000", "750.50", "2025-04-01");
    QCOMPARE(ok.json.value("success"), QJsonValue(true));
    const QJsonObject r = get().json.value("reminders").toArray().first().toObject();
    // The amounts come back as the text that was sent: "2000" gains no decimals and "750.50" keeps
    // its last zero.
    QCOMPARE(r.value("membership_fee").toString(), QStringLiteral("2000"));
    QCOMPARE(r.value("remaining_balance").toString(), QStringLiteral("750.50"));
    QCOMPARE(r.value("due_date").toString(), QStringLiteral("2025-04-01"));
    QVERIFY(!r.value("lest_update").toString().isEmpty());

    // Refusals: 400 with the reason; another account's record is not found.
    for (const auto &[fee, balance, due] : {std::tuple{"", "10", "2025-04-01"}, {"-5", "10", "2025-04-01"}, {"10", "x", "2025-04-01"},
                                            {"10", "10", "0000-00-00"}}) {
        const Answer bad = update(id, fee, balance, due);
        QCOMPARE(bad.status, 400);
        QVERIFY(!bad.json.value("error").toString().isEmpty());
    }
    QCOMPARE(update(theirs, "1", "1", "2025-04-01").status, 404);
    // The refusal alone would not show that nothing was written; the fee must still be the 1500
    // that addDue stored.
    QCOMPARE(f.backend->records().get(other.id, theirs)->data.value("membership_fee").toString(), QStringLiteral("1500"));
}

void GymFeeCallsTest::demoGymHasReceiptsAndEveryUrgency()
{
    Fixture f([](BackendConfig &c) { c.demo = true; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const auto account = f.backend->accountByEmail(QStringLiteral("gym@demo.tessarivolund.test"));
    QVERIFY(account);
    QSet<QString> months;
    const QList<Record> receipts = f.backend->records().list(account->id, "fee_receipt");
    for (const Record &r : receipts)
        months.insert(r.data.value("receipt_date").toString().left(7));
    QVERIFY(months.size() >= 3);
    // Demo accounts are made at start and not through addOwner, so the owner is put together by
    // hand with a new token.
    const Owner owner{account->id, account->email, f.backend->issueToken(account->id, 3600)};
    // Picks a receipt that has a member_name, without assuming that every fee_receipt of the
    // account is shaped that way.
    const auto gymReceipt = std::find_if(receipts.begin(), receipts.end(),
                                         [](const Record &r) { return r.data.contains("member_name"); });
    QVERIFY(gymReceipt != receipts.end());
    // Also proves that the seeded receipt has a picture to serve.
    QCOMPARE(act(f, owner, "get_receipt_image", gymReceipt->id, owner.token).status, 200);
    QSet<qint64> days;
    int locked = 0;
    for (const QJsonObject &o : pending(f, owner)) {
        days.insert(o.value("days_diff").toInteger());
        locked += o.contains("retry_after") ? 1 : 0;
    }
    // The four checks split the day counts without gaps or overlap: below 0, exactly 0, 1 to 3,
    // and above 3. The demo data must have at least one member in each.
    QVERIFY(std::any_of(days.begin(), days.end(), [](qint64 d) { return d < 0; })); // overdue
    QVERIFY(days.contains(0));                                                      // urgent
    QVERIFY(std::any_of(days.begin(), days.end(), [](qint64 d) { return d >= 1 && d <= 3; })); // warning
    QVERIFY(std::any_of(days.begin(), days.end(), [](qint64 d) { return d > 3; }));            // normal
    QVERIFY(locked >= 1);
}

// The class is declared in this source file, so the moc output has to be included after it for the
// slots to link.
TESSA_TEST_CLASS(GymFeeCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_gym_fee_calls.moc"

// The institute's fee calls over real HTTP: receipts saved with their
// picture, listed, shown, e-mailed with the picture attached and deleted;
// the picture only to its owner; the reminders, their batch e-mail with
// honest counts and the per-student lock; the reminder records.

#include "backend_test_kit.h"
#include "store/account_store.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Exercises the fee receipts and fee reminders of an institute account, from the HTTP answer
// through to the stored records, the saved pictures and the mails in the outbox folder. Receipts
// are made by addReceipt through the submit call itself, while addFee puts the fees for the
// reminders straight into the store. Each test or data row starts its own Fixture, so counts of
// mails and records begin at zero. The reminder tests set the fixture's clock first, because due
// dates and the one-day lock are counted from it.
const QString kFeeSubmit = QStringLiteral("/institute/submit_student_feescreate");
const QString kFeeList = QStringLiteral("/institute/get_receipts2");
const QString kFeeDetails = QStringLiteral("/institute/get_receipt_details2");
// Gives a receipt's picture by the receipt's id, while kPictures below serves the same file by its
// name.
const QString kImage = QStringLiteral("/institute/get_receipt_image1");
const QString kFeeEmail = QStringLiteral("/institute/share_email1");
const QString kFeeDelete = QStringLiteral("/institute/delete_receipt1");
const QString kTemplate = QStringLiteral("/institute/update_template1");
const QString kPending = QStringLiteral("/institute/get_fee_reminders_api1");
const QString kSend = QStringLiteral("/institute/send_fee_reminders2");
const QString kRecords = QStringLiteral("/institute/view_reminders_api1");
// Only the front of the address; the picture's file name is added to it.
const QString kPictures = QStringLiteral("/receipt_images/");

// Monday 10 March 2025, noon UTC.
constexpr qint64 kNow = 1741608000000;

// The company name set here is looked for later in the sent mail and in the user_details of the
// pending fees.
Owner institute(Fixture &f, const QString &email)
{
    return addOwner(f, email, [](NewAccount &a) {
        a.category = QStringLiteral("institute");
        a.companyName = QStringLiteral("Bright Minds Academy");
    });
}

// Draws the same small picture on each call, so a fresh call can stand as the expected value. The
// tests compare it byte for byte with what the server returns, so a receipt's picture must be kept
// as sent.
QByteArray feePng()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Amounts go out as text. The remaining balance is "0" whatever the other two amounts are, which
// lets a test see that the server works it out itself.
QJsonObject receiptBody(const Owner &o, const QString &name, const QString &total, const QString &paid,
                        const QString &date = QStringLiteral("2025-03-05"))
{
    return {{"user_id", QString::number(o.id)}, {"student_name", name}, {"roll_number", "R-1"},
            {"email", "student@example.test"}, {"contact", "9820011223"}, {"parent_name", "Parent"},
            {"course_name", "JEE Foundation"}, {"batch_time", "9 AM"}, {"payment_method", "Cash"},
            {"fee_type", "Monthly Fee"}, {"fee_period", "March 2025"}, {"fee_category", "Regular Fee"},
            {"gst_included", "No"}, {"gst_percentage", "0.0"}, {"gst_amount", "0.0"}, {"total_amount", total},
            {"amount_paid", paid}, {"remaining_balance", "0"}, {"collected_by", "Desk"}, {"receipt_date", date},
            {"template", "1"}, {"image_data", QString::fromLatin1("data:image/png;base64," + feePng().toBase64())}};
}

// Saves a receipt with 1000 paid of 1500. A refusal gives -1 and a missing receipt_id gives 0, so
// callers check for an id above 0.
qint64 addReceipt(Fixture &f, const Owner &o, const QString &name, const QString &date = QStringLiteral("2025-03-05"))
{
    const Answer a = f.client->postJson(kFeeSubmit, receiptBody(o, name, "1500", "1000", date), o.token);
    if (a.status != 200 || !a.json.value("success").toBool())
        return -1;
    return a.json.value("receipt_id").toInteger();
}

// Keeps the order of the answer. A refused call has no receipts array and gives an empty list.
QStringList feeStudentNames(Fixture &f, const Owner &o, const QString &month, const QString &year, const QString &search = {})
{
    const Answer a = f.client->postForm(
        kFeeList, {{"user_id", QString::number(o.id)}, {"month", month}, {"year", year}, {"search", search}}, o.token);
    QStringList names;
    for (const QJsonValue &v : a.json.value("receipts").toArray())
        names << v.toObject().value("student_name").toString();
    return names;
}

// Each mail is one .eml file in the outbox, so the number of names is the number of mails written.
QStringList emlFiles(Fixture &f)
{
    return QDir(f.outbox->path()).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
}

// A file that cannot be opened gives an empty text, and the caller's checks for content then fail.
QString eml(Fixture &f, const QString &name)
{
    QFile file(QDir(f.outbox->path()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// dueIn counts days from the fixture's clock, and a negative number means overdue: with kNow, -2
// is due on 2025-03-08. A test that sets the clock has to do so before calling this. It returns -1
// when the store refuses the record.
qint64 addFee(Fixture &f, const Owner &o, const QString &name, const QString &email, int dueIn,
              const QString &status = QStringLiteral("not completed"))
{
    const QDate today = QDateTime::fromMSecsSinceEpoch(*f.now).date();
    return f.backend->records()
        .insert(o.id, QStringLiteral("student_fee"),
                {{"name", name}, {"student_email", email}, {"course_name", "NEET Crash"}, {"fee_amount", "3000"},
                 {"remaining_balance", "1500"}, {"due_date", today.addDays(dueIn).toString(Qt::ISODate)},
                 {"days_before", 3}, {"course_fee_completed", status}})
        .value_or(-1);
}

// Builds the JSON text that the send call expects in its students field, such as
// [{"name":"x","reminder_id":5}]. The name is the same for all the ids, so only the id tells the
// students apart.
QString studentsField(const QList<qint64> &ids)
{
    QJsonArray a;
    for (qint64 id : ids)
        a.append(QJsonObject{{"reminder_id", id}, {"name", "x"}});
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

}  // namespace

// The border between accounts is tested from three sides. guarded sends a user_id that does not
// belong to the token, otherAccountsReceiptRefused sends a matching user_id with someone else's
// receipt id, and pictureServedOnlyToOwner asks for the file by its name.
class FeeCallsTest : public QObject {
    Q_OBJECT
private slots:
    void guarded_data();
    void guarded();
    void receiptSavedListedShownAndDeleted();
    void badReceiptsRefused_data();
    void badReceiptsRefused();
    void otherAccountsReceiptRefused_data();
    void otherAccountsReceiptRefused();
    void pictureServedOnlyToOwner_data();
    void pictureServedOnlyToOwner();
    void emailedWithThePictureAttached();
    void templateStored();
    void remindersCountWhatWasSentAndLock();
    void reminderRecordsListedAndUpdated();
    void demoInstituteHasReceiptsAndEveryUrgency();
};

void FeeCallsTest::guarded_data()
{
    QTest::addColumn<QString>("path");
    // The address doubles as the row's name, so a failure shows which call let the request
    // through.
    for (const QString &p : {kFeeList, kFeeDetails, kImage, kFeeDelete, kTemplate, kPending, kSend, kRecords})
        QTest::newRow(qPrintable(p)) << p;
}

void FeeCallsTest::guarded()
{
    QFETCH(QString, path);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = institute(f, "me@inst.test");
    const Owner other = institute(f, "other@inst.test");
    // Only user_id is sent, so the refusal has to come before the call complains of its other
    // missing fields.
    QCOMPARE(f.client->postForm(path, {{"user_id", QString::number(me.id)}}).status, 401);
    // The token is valid but belongs to another account than the one named: 403, where no token at
    // all is 401.
    QCOMPARE(f.client->postForm(path, {{"user_id", QString::number(other.id)}}, me.token).status, 403);
}

void FeeCallsTest::receiptSavedListedShownAndDeleted()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = institute(f, "me@inst.test");
    // The spaces around the name are there to be trimmed; the search below expects "Asha Rao".
    const qint64 asha = addReceipt(f, me, "  Asha Rao  ");
    const qint64 ravi = addReceipt(f, me, "Ravi Kumar");
    // Dated in February, so the March lists must leave it out.
    addReceipt(f, me, "Old Student", "2025-02-20");
    QVERIFY(asha > 0 && ravi > 0);

    // By month, newest first; the search narrows it.
    QCOMPARE(feeStudentNames(f, me, "03", "2025").size(), 2);
    // Months are taken with or without the leading zero: "03" above, "2" here.
    QCOMPARE(feeStudentNames(f, me, "2", "2025"), QStringList{"Old Student"});
    // The search ignores case, as "asha" finds "Asha Rao", and it leaves out Ravi Kumar of the
    // same month.
    QCOMPARE(feeStudentNames(f, me, "3", "2025", "asha"), QStringList{"Asha Rao"});  // saved trimmed
    QCOMPARE(f.client->postForm(kFeeList, {{"user_id", QString::number(me.id)}, {"month", "13"}, {"year", "2025"}}, me.token)
                 .json.value("success"),
             QJsonValue(false));

    const Answer d = f.client->postForm(kFeeDetails, {{"user_id", QString::number(me.id)}, {"id", QString::number(asha)}}, me.token);
    QCOMPARE(d.status, 200);
    const QJsonObject r = d.json.value("receipt").toObject();
    QCOMPARE(r.value("student_name").toString(), QStringLiteral("Asha Rao"));
    // 1500 less the 1000 paid. The form sent "0", so a balance merely copied from the request
    // would fail.
    QCOMPARE(r.value("remaining_balance").toString(), QStringLiteral("500.00"));  // the server's own sum
    QVERIFY(r.value("image_path").toString().startsWith("receipt_images/"));

    // This call answers with the picture itself and not with JSON.
    const Answer image = f.client->postForm(kImage, {{"user_id", QString::number(me.id)}, {"id", QString::number(asha)}}, me.token);
    QCOMPARE(image.status, 200);
    QCOMPARE(image.contentType, QByteArray("image/png"));
    QCOMPARE(image.body, feePng());

    // Here the ids go as JSON numbers, while the calls above sent them as text in form fields.
    const Answer del = f.client->postJson(kFeeDelete, {{"user_id", me.id}, {"id", asha}}, me.token);
    QCOMPARE(del.json.value("success"), QJsonValue(true));
    QCOMPARE(feeStudentNames(f, me, "3", "2025"), QStringList{"Ravi Kumar"});
    // A deleted receipt is gone from the details as well as from the list.
    const Answer gone = f.client->postForm(kFeeDetails, {{"user_id", QString::number(me.id)}, {"id", QString::number(asha)}}, me.token);
    QVERIFY(!gone.json.value("success").toBool());
    // Soft: the record is kept for the restore window.
    QVERIFY(f.backend->records().get(me.id, asha, RecordStore::Which::All).has_value());
}

// Each row spoils one field of a receipt that is otherwise in order.
void FeeCallsTest::badReceiptsRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("blank name") << "student_name" << "   ";
    QTest::newRow("blank collector") << "collected_by" << " ";
    // More than the total of 1500, which would leave a balance below zero.
    QTest::newRow("overpaid") << "amount_paid" << "2000";
    QTest::newRow("negative") << "amount_paid" << "-5";
    QTest::newRow("no number") << "total_amount" << "lots";
    // The form of the date is right but February has no 30th, so matching the pattern is not
    // enough.
    QTest::newRow("bad date") << "receipt_date" << "2025-02-30";
    QTest::newRow("no picture") << "image_data" << "";
    // Labelled as a PNG and properly encoded, so the refusal has to come from the decoded bytes.
    QTest::newRow("not a png") << "image_data" << QString::fromLatin1("data:image/png;base64," + QByteArray("GIF89a....").toBase64());
}

void FeeCallsTest::badReceiptsRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = institute(f, "me@inst.test");
    QJsonObject body = receiptBody(me, "Asha", "1500", "1000");
    // Inserting under a key that is already there replaces its value, so the body keeps one entry
    // for each name.
    body.insert(field, value);
    const Answer a = f.client->postJson(kFeeSubmit, body, me.token);
    QVERIFY(!a.json.value("success").toBool());
    // The answer must carry a text that says what was wrong, not just a missing success.
    QVERIFY(!a.json.value("error").toString().isEmpty());
    QVERIFY(f.backend->records().list(me.id, "fee_receipt").isEmpty());
    // No picture may stay behind without its receipt. A folder that was never made also lists as
    // empty, so this holds whether or not the server created it.
    QVERIFY(QDir(f.uploads->path() + "/receipt_images").entryList(QDir::Files).isEmpty());
}

// The e-mail call names the receipt receipt_id and the others id, hence the second column.
void FeeCallsTest::otherAccountsReceiptRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("idName");
    QTest::newRow("details") << kFeeDetails << "id";
    QTest::newRow("image") << kImage << "id";
    QTest::newRow("email") << kFeeEmail << "receipt_id";
    QTest::newRow("delete") << kFeeDelete << "id";
}

void FeeCallsTest::otherAccountsReceiptRefused()
{
    QFETCH(QString, path);
    QFETCH(QString, idName);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = institute(f, "me@inst.test");
    const Owner other = institute(f, "other@inst.test");
    const qint64 id = addReceipt(f, me, "Asha");
    QVERIFY(id > 0);
    // The other account, with its own user_id and token, asks for my receipt.
    const Answer a = f.client->postForm(path, {{"user_id", QString::number(other.id)}, {idName, QString::number(id)}}, other.token);
    // The calls may say either that the receipt is not found or that it is forbidden; both keep it
    // from the other account.
    QVERIFY2(a.status == 404 || a.status == 403, qPrintable(QString::number(a.status)));
    QVERIFY(a.body != feePng());
    // Matters for the e-mail row: a refusal that came after sending would leave a mail here.
    QVERIFY(emlFiles(f).isEmpty());
    // Matters for the delete row: my receipt must still be there after the refusal.
    QVERIFY(f.backend->records().get(me.id, id).has_value());
}

void FeeCallsTest::pictureServedOnlyToOwner_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<bool>("served");
    QTest::newRow("owner") << "owner" << true;
    QTest::newRow("other account") << "other" << false;
    QTest::newRow("no token") << "none" << false;
}

void FeeCallsTest::pictureServedOnlyToOwner()
{
    QFETCH(QString, who);
    QFETCH(bool, served);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = institute(f, "me@inst.test");
    const Owner other = institute(f, "other@inst.test");
    const qint64 id = addReceipt(f, me, "Asha");
    // The file's name is made by the server, so it is read from the owner's details before anyone
    // asks for the file.
    const QString path = f.client->postForm(kFeeDetails, {{"user_id", QString::number(me.id)}, {"id", QString::number(id)}}, me.token)
                             .json.value("receipt").toObject().value("image_path").toString();
    const QString name = path.mid(path.lastIndexOf('/') + 1);
    // Also catches a failed save or details call, which would leave the name empty and the refused
    // rows without meaning.
    QVERIFY(name.endsWith(".png"));
    // The "none" row gets an empty token.
    const QString token = who == "owner" ? me.token : who == "other" ? other.token : QString();
    const Answer a = f.client->get(kPictures + name, token);
    // Comparing two yes-or-no values lets the same two lines serve all the rows. The body is
    // compared as well, so a refusal must not carry the picture under an error status.
    QCOMPARE(a.status == 200, served);
    QCOMPARE(a.body == feePng(), served);
}

// JSON (the form's call) and form fields (the list's call) both work; the
// mail carries the receipt's picture.
void FeeCallsTest::emailedWithThePictureAttached()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = institute(f, "me@inst.test");
    const qint64 id = addReceipt(f, me, "Asha Rao");
    const Answer json = f.client->postJson(kFeeEmail, {{"user_id", me.id}, {"receipt_id", id}}, me.token);
    QCOMPARE(json.json.value("success"), QJsonValue(true));
    const Answer form = f.client->postForm(kFeeEmail, {{"user_id", QString::number(me.id)}, {"receipt_id", QString::number(id)}}, me.token);
    QCOMPARE(form.json.value("success"), QJsonValue(true));
    const QStringList files = emlFiles(f);
    // Both calls sent a mail for the same receipt, so unlike a reminder a receipt can be mailed
    // again at once.
    QCOMPARE(files.size(), 2);
    const QString mail = eml(f, files.first());
    QVERIFY(mail.contains("To: student@example.test"));
    QVERIFY(mail.contains("multipart/mixed"));
    // Only the start of the file name is fixed here; what follows it is left open.
    QVERIFY(mail.contains("Content-Disposition: attachment; filename=\"fee_receipt_"));
    QVERIFY(mail.contains("Bright Minds Academy"));
    // The attachment decodes to the saved picture.
    const int start = mail.indexOf("Content-Disposition: attachment");
    // The first blank line after the attachment's header ends the headers, and the 4 steps over
    // its two line breaks.
    const int body = mail.indexOf("\r\n\r\n", start) + 4;
    // A dash is not in the base64 alphabet, so the first "--" after the data can only be the
    // boundary that closes the part.
    const int end = mail.indexOf("--", body);
    // Base64 in a mail is broken into lines, and the line breaks are taken out before decoding.
    const QByteArray attached = QByteArray::fromBase64(mail.mid(body, end - body).remove("\r\n").toLatin1());
    QCOMPARE(attached, feePng());
}

void FeeCallsTest::templateStored()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = institute(f, "me@inst.test");
    // The first call stores 4, so the refused one below has a known value to leave untouched.
    const Answer a = f.client->postForm(kTemplate, {{"template_id", "4"}, {"user_id", QString::number(me.id)}}, me.token);
    QCOMPARE(a.json.value("success"), QJsonValue(true));
    QCOMPARE(f.backend->accounts().byId(me.id)->selectedTemplate, 4);
    const Answer bad = f.client->postForm(kTemplate, {{"template_id", "7"}, {"user_id", QString::number(me.id)}}, me.token);
    QCOMPARE(bad.json.value("success"), QJsonValue(false));
    // The refused 7 must not replace the stored 4.
    QCOMPARE(f.backend->accounts().byId(me.id)->selectedTemplate, 4);
}

void FeeCallsTest::remindersCountWhatWasSentAndLock()
{
    Fixture f;
    *f.now = kNow;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = institute(f, "me@inst.test");
    const Owner other = institute(f, "other@inst.test");
    // Of the three open fees in this account one is two days overdue, one is due tomorrow, and one
    // is due today but has no e-mail address. The fourth fee is completed and the fifth belongs to
    // the other account.
    const qint64 a = addFee(f, me, "Asha", "asha@example.test", -2);
    const qint64 b = addFee(f, me, "Ravi", "ravi@example.test", 1);
    const qint64 noMail = addFee(f, me, "Farah", "", 0);
    addFee(f, me, "Done", "done@example.test", -3, "COMPLETED");  // any case counts as completed
    const qint64 foreign = addFee(f, other, "Theirs", "theirs@example.test", 0);

    const Answer pending = f.client->postForm(kPending, {{"user_id", QString::number(me.id)}}, me.token);
    const QJsonArray fees = pending.json.value("pending_fees").toArray();
    // Asha, Ravi and Farah. The completed fee and the other account's fee are left out.
    QCOMPARE(fees.size(), 3);
    // True for Farah as well, who has no address: the flag speaks of the lock and not of whether a
    // mail could reach the student.
    for (const QJsonValue &v : fees)
        QCOMPARE(v.toObject().value("can_send_email"), QJsonValue(true));
    QCOMPARE(pending.json.value("user_details").toObject().value("company_name").toString(), QStringLiteral("Bright Minds Academy"));

    // Four ids are sent and two can be reached. Farah has no address and the last id is not this
    // account's, so both count as failed while the call as a whole still succeeds.
    const Answer sent = f.client->postForm(
        kSend, {{"user_id", QString::number(me.id)}, {"company", "{}"}, {"students", studentsField({a, b, noMail, foreign})}}, me.token);
    QCOMPARE(sent.json.value("success"), QJsonValue(true));
    QCOMPARE(sent.json.value("stats").toObject().value("sent").toInt(), 2);
    QCOMPARE(sent.json.value("stats").toObject().value("failed").toInt(), 2);
    QCOMPARE(emlFiles(f).size(), 2);  // one per student reached; none to the other account's student
    // The other account's student must not get a mail even though the id was a real one.
    QVERIFY(f.backend->mails(QStringLiteral("theirs@example.test")).isEmpty());

    // Reminded students are locked for a day, with the time they open again.
    const QJsonArray after = f.client->postForm(kPending, {{"user_id", QString::number(me.id)}}, me.token).json.value("pending_fees").toArray();
    for (const QJsonValue &v : after) {
        const QJsonObject e = v.toObject();
        const bool reminded = e.value("id").toInteger() == a || e.value("id").toInteger() == b;
        // Farah stays open, since a reminder that failed does not start the lock.
        QCOMPARE(e.value("can_send_email").toBool(), !reminded);
        // The time to try again is given only for a locked student.
        QCOMPARE(e.value("retry_after").isString(), reminded);
    }
    const Answer again = f.client->postForm(kSend, {{"user_id", QString::number(me.id)}, {"company", "{}"}, {"students", studentsField({a})}}, me.token);
    // A locked student counts as failed and not as sent, and the number of mails stays at 2.
    QCOMPARE(again.json.value("stats").toObject().value("sent").toInt(), 0);
    QCOMPARE(again.json.value("stats").toObject().value("failed").toInt(), 1);
    QCOMPARE(emlFiles(f).size(), 2);
    // One millisecond past the 24 hours, so the lock has run out whichever way its last instant is
    // counted.
    f.advance(24LL * 3600 * 1000 + 1);
    // Issued after the clock has moved, so the call does not depend on the first token still being
    // valid a day later.
    const QString fresh = f.backend->issueToken(me.id, 3600);
    const Answer later = f.client->postForm(kSend, {{"user_id", QString::number(me.id)}, {"company", "{}"}, {"students", studentsField({a})}}, fresh);
    QCOMPARE(later.json.value("stats").toObject().value("sent").toInt(), 1);
}

void FeeCallsTest::reminderRecordsListedAndUpdated()
{
    Fixture f;
    *f.now = kNow;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = institute(f, "me@inst.test");
    const Owner other = institute(f, "other@inst.test");
    const qint64 id = addFee(f, me, "Asha", "asha@example.test", 4);
    // The same address lists and updates; the action field decides which.
    const Answer list = f.client->postForm(kRecords, {{"action", "get_reminders"}, {"user_id", QString::number(me.id)}}, me.token);
    QCOMPARE(list.json.value("reminders").toArray().size(), 1);

    // Several values carry spaces around them on purpose of the checks below: " 3500 " must be
    // stored as "3500", and " 2 " must still count as two days.
    const QList<QPair<QString, QString>> update{{"action", "update_reminder"}, {"user_id", QString::number(me.id)},
                                                {"reminder_id", QString::number(id)}, {"days_before", " 2 "},
                                                {"fee_amount", " 3500 "}, {"remaining_balance", "1000"},
                                                {"due_date", "2025-03-20"}, {"course_fee_completed", "Completed"},
                                                {"notes", "  paid half  "}};
    const Answer ok = f.client->postForm(kRecords, update, me.token);
    QCOMPARE(ok.json.value("success"), QJsonValue(true));
    // The data is copied out, because the record that get returns lives only until the end of this
    // statement.
    const QJsonObject d = f.backend->records().get(me.id, id)->data;
    QCOMPARE(d.value("fee_amount").toString(), QStringLiteral("3500"));
    QCOMPARE(d.value("notes").toString(), QStringLiteral("paid half"));
    // Worked out by the server from two of the sent fields: 2025-03-20 less 2 days.
    QCOMPARE(d.value("before_reminder_date").toString(), QStringLiteral("2025-03-18"));

    // Another account cannot edit it, even naming itself.
    QList<QPair<QString, QString>> theirs = update;
    // The user_id is reached by its place as the second pair, so changing the order of the pairs
    // in update would change the wrong field here.
    theirs[1].second = QString::number(other.id);
    theirs[6].second = "1";
    const Answer refused = f.client->postForm(kRecords, theirs, other.token);
    QVERIFY(!refused.json.value("success").toBool());
    QCOMPARE(f.backend->records().get(me.id, id)->data.value("remaining_balance").toString(), QStringLiteral("1000"));
}

void FeeCallsTest::demoInstituteHasReceiptsAndEveryUrgency()
{
    Fixture f([](BackendConfig &c) { c.demo = true; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const auto inst = f.backend->accountByEmail(QStringLiteral("institute@demo.tessarivolund.test"));
    QVERIFY(inst);
    QSet<QString> months;
    const QList<Record> receipts = f.backend->records().list(inst->id, "fee_receipt");
    for (const Record &r : receipts)
        months.insert(r.data.value("receipt_date").toString().left(7));
    QVERIFY(months.size() >= 3);
    // The fee receipts have their pictures, served to the account.
    const auto withPicture = std::find_if(receipts.begin(), receipts.end(), [](const Record &r) {
        // Not each receipt needs a picture, so the first one with a stored image name is taken.
        return !r.data.value("image_name").toString().isEmpty();
    });
    // The iterator may be read only after this check, and it points into receipts, which has to
    // stay alive and unchanged until the last use.
    QVERIFY(withPicture != receipts.end());
    // The token comes straight from the backend, so the test needs no login for the demo account.
    const QString token = f.backend->issueToken(inst->id, 3600);
    const Answer picture = f.client->postForm(
        kImage, {{"user_id", QString::number(inst->id)}, {"id", QString::number(withPicture->id)}}, token);
    QCOMPARE(picture.status, 200);
    // An image that cannot be decoded has a width of 0, so this checks the content as well as the
    // status.
    QVERIFY(QImage::fromData(picture.body, "PNG").width() > 0);
    const QDate today = QDateTime::fromMSecsSinceEpoch(*f.now).date();
    QSet<qint64> offsets;
    // Days from today to the due date: negative when overdue, 0 when due today. Today comes from
    // the fixture's clock.
    for (const Record &r : f.backend->records().list(inst->id, "student_fee"))
        offsets.insert(today.daysTo(QDate::fromString(r.data.value("due_date").toString(), Qt::ISODate)));
    QVERIFY(std::any_of(offsets.begin(), offsets.end(), [](qint64 d) { return d < 0; }));   // overdue
    QVERIFY(offsets.contains(0));                                                          // due today
    // Due within one to five days; together with the line below, which wants a fee further off,
    // the demo data covers four degrees of urgency.
    QVERIFY(std::any_of(offsets.begin(), offsets.end(), [](qint64 d) { return d > 0 && d <= 5; }));
    QVERIFY(std::any_of(offsets.begin(), offsets.end(), [](qint64 d) { return d > 5; }));
}

// The moc output is included below because the Q_OBJECT class is declared in this .cpp and not in
// a header.
TESSA_TEST_CLASS(FeeCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_fee_calls.moc"

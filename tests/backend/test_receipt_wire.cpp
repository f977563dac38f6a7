// The receipt calls of the three businesses (institute fees, gym fees,
// hotel bills) answer exactly as the client reads them: every row sets up
// the same records, makes one call and compares the whole answer (status
// and body, stored file names masked) and the mail it wrote, to the byte.

#include "backend_test_kit.h"
#include "handlers/uploaded_files.h"
#include "store/account_store.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Monday 10 March 2025, noon UTC.
constexpr qint64 kWireNow = 1741608000000;

// The rows compare whole files to the byte, so this has to give the same PNG on each call. The
// institute and gym mail rows carry their attachment written out as base64, so a change of size,
// colour or format here has to be carried into those two texts as well.
QByteArray wirePng()
{
    QImage image(6, 4, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory. Without the fill the pixels, and with them the PNG
    // bytes, could differ from call to call.
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // save needs a device that is open for writing. The buffer writes straight into `bytes`, so
    // the array holds the finished file when save returns.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The header says image/png whatever the bytes are. The "not png" rows rely on that: they pass
// plain text through here, so the header is right and only the content is wrong.
QString dataAddress(const QByteArray &bytes)
{
    return QString::fromLatin1("data:image/png;base64," + bytes.toBase64());
}

// Dates are counted from the test clock, so day(-2) is 2025-03-08 and day(4) is 2025-03-14. The
// expected answers have these dates written out, so moving kWireNow means changing them too.
QString day(int offset)
{
    // fromMSecsSinceEpoch gives local time, so the day is that of the process's time zone. Noon
    // UTC is still 10 March in zones up to twelve hours behind and in those less than twelve hours
    // ahead.
    return QDateTime::fromMSecsSinceEpoch(kWireNow).date().addDays(offset).toString(Qt::ISODate);
}

using Fields = QList<QPair<QString, QString>>;

// The test tables carry request fields as one flat QStringList column, and this turns them back
// into pairs for call(). {"month", "03", "year", "2025"} gives two pairs; the order and any
// repeated keys are kept.
Fields pairs(const QStringList &flat)
{
    Fields out;
    // Testing i + 1 keeps both reads in range. An empty list gives no pairs, and a last key
    // without a value is dropped.
    for (qsizetype i = 0; i + 1 < flat.size(); i += 2)
        out.append({flat.at(i), flat.at(i + 1)});
    return out;
}

// Plain values stay text, so user_id travels as "1" and not as the number 1. A key that is given
// twice keeps its last value, because insert replaces the earlier one.
QJsonObject jsonOf(const Fields &fields)
{
    QJsonObject o;
    for (const auto &[key, value] : fields) {
        // An array or object travels as itself.
        const QJsonDocument doc = value.startsWith('[') || value.startsWith('{') ? QJsonDocument::fromJson(value.toUtf8())
                                                                                   : QJsonDocument();
        // Text that starts with a bracket but does not parse leaves a null document, which is
        // neither array nor object, so it falls through to the last branch and is sent as text.
        // "{}" does parse and travels as an empty object.
        if (doc.isArray())
            o.insert(key, doc.array());
        else if (doc.isObject())
            o.insert(key, doc.object());
        else
            o.insert(key, value);
    }
    return o;
}

// remaining_balance is sent as "0" whatever the amounts are. The details row expects 500.00 for a
// total of 1500 with 1000 paid, so the rows also hold the server to working out the balance
// itself.
Fields instituteReceipt(const QString &name, const QString &email, const QString &total, const QString &paid,
                        const QString &date)
{
    // The name and picture keys differ between the kinds: student_name and image_data here,
    // member_name and image for the gym. rows() repeats them in its Saved entries, so a key
    // renamed here has to be renamed there; otherwise flat() would add a second field instead of
    // changing this one.
    return {{"student_name", name}, {"roll_number", "R-7"}, {"email", email}, {"contact", "9820011223"},
            {"parent_name", "Parent"}, {"course_name", "JEE Foundation"}, {"batch_time", "9 AM"},
            {"payment_method", "Cash"}, {"fee_type", "Monthly Fee"}, {"fee_period", "March 2025"},
            {"fee_category", "Regular Fee"}, {"gst_included", "No"}, {"gst_percentage", "0.0"},
            {"gst_amount", "0.0"}, {"total_amount", total}, {"amount_paid", paid}, {"remaining_balance", "0"},
            {"collected_by", "Desk"}, {"receipt_date", date}, {"template", "1"}, {"image_data", dataAddress(wirePng())}};
}

// The month field is "03" for each gym receipt, also for the one dated 2025-02-20. The March list
// is expected without that receipt, so it has to be chosen by receipt_date and not by this field.
Fields gymReceipt(const QString &name, const QString &email, const QString &total, const QString &paid,
                  const QString &date)
{
    return {{"member_name", name}, {"email", email}, {"contact", "9820011223"}, {"time", "06:00"}, {"month", "03"},
            {"trainer", "Ravi"}, {"membership_type", "threemonth"}, {"payment_method", "cash"},
            {"total_amount", total}, {"amount_paid", paid}, {"remaining_balance", "0"}, {"received_by", "Desk"},
            {"receipt_date", date}, {"template", "2"}, {"gst_included", "No"}, {"gst_percentage", "0.0"},
            {"gst_amount", "0.0"}, {"image", dataAddress(wirePng())}};
}

// The amounts belong together: 18 percent on 1000 is 180, which makes 1180, and less the 500 paid
// that leaves 680. The "balance off" row sends 500 as the balance and is refused, so changing one
// amount here means changing the others. There is no picture among the fields, because a bill gets
// its picture by a separate call.
Fields hotelBillFields(const QString &guest, const QString &email, const QString &date)
{
    return {{"guest_name", guest}, {"email", email}, {"contact", "9820011223"}, {"checkin_date", "2025-03-03"},
            {"room_number", "202"}, {"receptionist", "Kavya"}, {"total_amount", "1180.00"}, {"amount_paid", "500"},
            {"remaining_balance", "680.00"}, {"received_by", "Desk"}, {"receipt_date", date}, {"template", "2"},
            {"foodyesno", "Yes"}, {"foodinput", "Breakfast"}, {"gst_included", "Yes"}, {"gst_percentage", "18.0"},
            {"gst_amount", "180.0"}};
}

// The list is taken by value, so the caller's fields stay without the id and can be sent again.
// The id goes first; in a JSON body a user_id already among the fields would win, as jsonOf keeps
// the last one.
Fields withOwnerId(const Owner &o, Fields fields)
{
    fields.prepend({"user_id", QString::number(o.id)});
    return fields;
}

// The same records for every row of a business, in the same order, so that
// their ids are the same too.
bool setUp(Fixture &f, const QString &business, const Owner &o)
{
    // In a new store the institute gets receipts 1 to 3 and fee records 4 to 7, the gym receipts 1
    // to 3, dues 4 to 6 and member 7, and the hotel bills 1 to 3. The rows name these ids, so a
    // record added, dropped or moved here shifts them. It also shifts the id of the next save,
    // which is 8 for institute and gym and 4 for the hotel.
    RecordStore &records = f.backend->records();
    // Many refusals come with status 200 and success false, for example a blank name, so the
    // status alone would let a failed save pass as done.
    const auto saved = [](const Answer &a) { return a.status == 200 && a.json.value("success").toBool(); };
    if (business == QLatin1String("institute")) {
        // The three receipts stand for three cases: one with an address and money still owed, one
        // without an address, and one from February that the March list has to leave out. The
        // chain stops at the first save that fails, and the false result ends the test at its
        // QVERIFY.
        const QString save = QStringLiteral("/institute/submit_student_feescreate");
        if (!saved(f.client->postJson(save, jsonOf(withOwnerId(o, instituteReceipt("Asha Rao", "student@example.test", "1500", "1000", "2025-03-05"))), o.token))
            || !saved(f.client->postJson(save, jsonOf(withOwnerId(o, instituteReceipt("Ravi Kumar", "", "2000", "2000", "2025-03-07"))), o.token))
            || !saved(f.client->postJson(save, jsonOf(withOwnerId(o, instituteReceipt("Old Student", "old@example.test", "900", "900", "2025-02-20"))), o.token)))
            return false;
        // Fee records go straight into the store, without a call. The result has to be tested
        // before its id is used, as is done below before *locked. days_before is kept as a number
        // while the amounts are kept as text.
        const auto fee = [&](const QString &name, const QString &email, int dueIn, const QString &status) {
            return records.insert(o.id, QStringLiteral("student_fee"),
                                  {{"name", name}, {"student_email", email}, {"course_name", "NEET Crash"},
                                   {"fee_amount", "3000"}, {"remaining_balance", "1500"}, {"due_date", day(dueIn)},
                                   {"days_before", 3}, {"course_fee_completed", status}});
        };
        // The cases are two days late with an address, due today without one, due in four days and
        // about to be locked, and completed. The last is written in capitals: the pending list has
        // to leave it out all the same, while the list of records still shows it as id 7.
        const auto late = fee("Asha", "asha@example.test", -2, "not completed");
        const auto noMail = fee("Farah", "", 0, "not completed");
        const auto locked = fee("Ravi", "ravi@example.test", 4, "not completed");
        const auto done = fee("Done", "done@example.test", -3, "COMPLETED");
        if (!late || !noMail || !locked || !done)
            return false;
        // The stored data is read, gains one field and is written back whole, so the name, amounts
        // and dates of the record stay as they were. The record was inserted and checked just
        // above, so get is asked for an id that exists.
        QJsonObject d = records.get(o.id, *locked)->data;
        // That is 3,600,000 milliseconds, so the last mail went out at 11:00 on 10 March. The
        // pending row expects retry_after 2025-03-11T11:00:00Z, 24 hours after it, and the send
        // row expects "locked".
        d.insert("last_email_at", kWireNow - 3600 * 1000);
        return records.update(o.id, *locked, d);
    }
    if (business == QLatin1String("gym")) {
        // The same three cases as for the institute, sent as forms. They come first so that the
        // receipts are 1 to 3 here too, which the rows for both kinds rely on.
        const QString save = QStringLiteral("/institute/savegym_receipts1");
        if (!saved(f.client->postForm(save, withOwnerId(o, gymReceipt("Vikram Singh", "member@example.test", "1500", "1000", "2025-03-05")), o.token))
            || !saved(f.client->postForm(save, withOwnerId(o, gymReceipt("Neha Kapoor", "", "2000", "2000", "2025-03-07")), o.token))
            || !saved(f.client->postForm(save, withOwnerId(o, gymReceipt("Old Member", "old@example.test", "900", "900", "2025-02-20")), o.token)))
            return false;
        // reminder_date lies three days before the due date: due on 2025-03-08 gives 2025-03-05.
        // The key lest_update is spelt this way in the expected answers too, so it has to stay as
        // it is.
        const auto due = [&](const QString &name, const QString &email, int dueIn, const QString &balance) {
            return records.insert(o.id, QStringLiteral("gym_fee_due"),
                                  {{"member_name", name}, {"email", email}, {"contact", "9820011223"},
                                   {"membership_fee", "1500"}, {"remaining_balance", balance}, {"due_date", day(dueIn)},
                                   {"reminder_date", day(dueIn - 3)}, {"lest_update", "2025-03-01 10:00:00"}});
        };
        // "N/A" stands in the address field of the second record. The lists give it back
        // unchanged, while sending has to report "no email" for it. The third record owes nothing
        // and is still expected among the pending ones.
        const auto late = due("Late One", "late@example.test", -2, "500");
        const auto noMail = due("No Mail", "N/A", 0, "500");
        const auto locked = due("Locked", "locked@example.test", 3, "0");
        if (!late || !noMail || !locked)
            return false;
        // The gym counterpart of the locked fee record, with the same hour and so the same
        // retry_after. Its due date is three days ahead, so the pending row shows a days_diff of
        // 3.
        QJsonObject d = records.get(o.id, *locked)->data;
        d.insert("last_email_at", kWireNow - 3600 * 1000);
        // The member comes last and gets id 7. It joined 40 days ago, on 2025-01-29, for 30 days,
        // so its period ended on 2025-02-28, ten days before the clock. It has no due record yet:
        // the pending and records rows expect the call itself to make one, with id 8, although the
        // balance is 0. If the update fails, the member is not inserted and the result is false.
        return records.update(o.id, *locked, d)
            && records.insert(o.id, QStringLiteral("gym_member"),
                              {{"member_name", "Period Over"}, {"father_name", "Father"}, {"phone", "9820011224"},
                               {"email", "p@example.test"}, {"joining_date", day(-40)}, {"reminder_days", "30"},
                               {"membership_fee", "1200"}, {"remaining_balance", "0"}});
    }
    // A business that is neither institute nor gym ends up here, so this branch also takes any
    // name it does not know.
    const QString save = QStringLiteral("/institute/save_hotel_bill_mobile1");
    // Bill 1 has an address and gets a picture below, bill 2 has neither, and bill 3 has an
    // address but no picture. The e-mail rows need all three: bill 2 is refused for its address
    // and bill 3 for its missing picture.
    if (!saved(f.client->postForm(save, withOwnerId(o, hotelBillFields("Farhan Ali", "guest@example.test", "2025-03-05")), o.token))
        || !saved(f.client->postForm(save, withOwnerId(o, hotelBillFields("No Mail", "", "2025-03-06")), o.token))
        || !saved(f.client->postForm(save, withOwnerId(o, hotelBillFields("Old Guest", "old@example.test", "2025-02-11")), o.token)))
        return false;
    // The id is written out as "1", which holds only because the store is new and the first save
    // above took that number. Bills 2 and 3 stay without a picture, so the rows for a missing one
    // have something to ask for.
    return saved(f.client->postJson(QStringLiteral("/institute/save_bill_image_mobile1"),
                                    {{"receipt_id", "1"}, {"user_id", QString::number(o.id)}, {"image", dataAddress(wirePng())}},
                                    o.token));
}

// Stored file names are random: masked.
QByteArray masked(QByteArray body)
{
    // Exactly 32 lower-case hex digits in a row are masked, wherever they stand in the answer. The
    // folder and the .png ending stay visible and are still compared.
    static const QRegularExpression name(QStringLiteral("[0-9a-f]{32}"));
    // The pattern works on QString, so the body goes from UTF-8 to text and back. JSON survives
    // that, but the bytes of a picture would not, so the picture rows are compared without this
    // function.
    return QString::fromUtf8(body).replace(name, QStringLiteral("<name>")).toUtf8();
}

// Each mail as "to|subject|body", its random part boundary masked.
QString mailsOf(Fixture &f)
{
    // The boundary stands several times in a mail with an attachment, and replace masks each of
    // them. The fixed start is part of the pattern, so a changed prefix would not be masked and
    // would show up as a difference.
    static const QRegularExpression boundary(QStringLiteral("=_tessarivolund_[0-9a-f]+"));
    QStringList out;
    for (const Outbox::Mail &m : f.backend->mails())
        out << QString(m.to + QLatin1Char('|') + m.subject + QLatin1Char('|') + m.body).replace(boundary, QStringLiteral("=_<boundary>"));
    // The separator stands only between mails, so no mail gives an empty text, which is what the
    // rows without mail expect. answers() cuts a leading separator off by its length of 4, so the
    // two have to change together.
    return out.join(QStringLiteral("\n##\n"));
}

// The picture as the stand-in keeps it when it writes it again.
QByteArray rewritten()
{
    // The expected bytes come from UploadedFiles itself and not from a text written out here, so
    // they follow its encoder if that gives different bytes for the same picture.
    const auto accepted = UploadedFiles::acceptedImage(wirePng(), {QStringLiteral("png")});
    // A refused picture gives an empty array instead of a read through an empty result. The rows
    // that expect a rewritten picture then fail on the comparison.
    return accepted ? accepted->bytes : QByteArray();
}

// The reverse of pairs(), with changes laid over the fields on the way. A row can so take a
// request that is accepted and name only what differs: flat(bill, {"guest_name", "  "}) is the
// full bill with a blank guest.
QStringList flat(const Fields &fields, const QStringList &changes = {})
{
    // The changes are made on a copy, because one set of base fields serves many rows.
    Fields out = fields;
    for (qsizetype i = 0; i + 1 < changes.size(); i += 2) {
        bool found = false;
        // The loop does not stop at the first match, so a key that occurs twice is changed in both
        // places. The binding is a reference, which is what makes the new value land in `out`.
        for (auto &[key, value] : out)
            if (key == changes.at(i)) {
                value = changes.at(i + 1);
                found = true;
            }
        // A key that is not there yet is added at the end. A misspelt key therefore raises no
        // error: it sends an extra field and leaves the old value in place, and the row no longer
        // tests what its name says.
        if (!found)
            out.append({changes.at(i), changes.at(i + 1)});
    }
    QStringList list;
    for (const auto &[key, value] : out)
        list << key << value;
    return list;
}

// One call and its whole expected outcome. The rows are written as brace lists without member
// names, so the order of the members here is the order of the values there. The JSON in `body` is
// compact with its keys in alphabetical order, and it has to be written that way because it is
// compared as text.
struct Row {
    QByteArray name;
    QString business;
    QString how; // "form", "json" or "get"
    QString path;
    QStringList fields; // without user_id, which every row sends
    // A refusal is not tied to a 4xx status: a bad month or a blank name is answered with 200 and
    // success false, an unknown id with 404. The client sees both, so a row fixes the status and
    // the body.
    int status;
    // "<png>": the picture as it was sent; "<rewritten png>": as the
    // stand-in writes it again.
    QByteArray body;
    // The text as mailsOf() gives it. Empty means that the call must write no mail at all, so the
    // rows for refused e-mails also check that nothing went out.
    QString mail;
};

// The table has a part written out by hand and a part made by the loop at the end, which adds
// seven save rows each for institute and gym. Each row later runs on its own new store, so a row
// that deletes or updates something does not touch the next one, and rows can be added or moved
// freely.
QList<Row> rows()
{
    // The address has a correct PNG header, so it gets past the check for the header and has to be
    // refused for its content. A missing header has a row of its own with a different error text.
    const QString badPng = dataAddress("GIF89a-not-a-png");

    // Three requests that are accepted as they stand, as the base for the save rows. The total of
    // 700.50 with 200 paid leaves room for the overpaid row, which raises the paid amount to 800.
    const Fields inst = instituteReceipt("New One", "n@example.test", "700.50", "200", "2025-03-09");
    const Fields gym = gymReceipt("New One", "n@example.test", "700.50", "200", "2025-03-09");
    const Fields bill = hotelBillFields("New Guest", "n@example.test", "2025-03-09");
    // The same bill e-mailed from the form and from the list.
    const QString hotelMail = QStringLiteral(R"W(guest@example.test|Hotel Bill - Farhan Ali|--=_<boundary>
Content-Type: text/plain; charset=utf-8
Content-Transfer-Encoding: 8bit

Dear Farhan Ali,

Please find attached your hotel bill of 2025-03-05 for room 202.
Total amount: Rs. 1180.00
Amount paid: Rs. 500.00
Balance: Rs. 680.00

Thank you for staying with us.
Wire & Sons
--=_<boundary>
Content-Type: image/png; name="hotel_bill_1.png"
Content-Transfer-Encoding: base64
Content-Disposition: attachment; filename="hotel_bill_1.png"

<rewritten png>
--=_<boundary>--
)W");
    // These two addresses serve several calls each, and the `action` field picks which one. An
    // unknown action such as "drop" is expected to give 400.
    const char *api = "/institute/gym_receipt_mobile_api1";
    const char *bills = "/institute/get_bill_details_mobile1";
    // Builds the list a client sends when it asks for reminders. It carries an address of its own,
    // while the expected mails go to the address in the store, so a server that believed the
    // request would fail the send rows.
    const auto reminders = [](const QList<int> &ids) {
        QJsonArray a;
        for (int id : ids)
            a.append(QJsonObject{{"reminder_id", id}, {"name", "x"}, {"email", "forged@elsewhere.test"}});
        // The text starts with a bracket, so jsonOf() turns it into a real array in a JSON call,
        // while in a form it stays text. The institute call has to read the text form; the gym
        // call sent as a form is expected to answer "No members to remind".
        return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
    };
    // The blanks around 2, 3500 and the notes are part of the test: the update has to be accepted
    // with them. The rows with a bad value take this list and swap one field, so they can fail
    // only for that field.
    const QStringList instUpdate{"action", "update_reminder", "reminder_id", "4", "days_before", " 2 ", "fee_amount", " 3500 ",
                                 "remaining_balance", "1000", "due_date", "2025-03-20", "course_fee_completed", "Completed",
                                 "notes", "  paid half  "};
    // Record 4 is the first due made by setUp(). The last variant names record 1 instead, which
    // exists but is a receipt, and so has to be answered as not found.
    const QStringList gymUpdate{"action", "update", "reminder_id", "4", "membership_fee", "2000", "remaining_balance", "750.50",
                                "due_date", "2025-04-01"};
    // Receipt lists run from the newest date down, so id 2 of 7 March stands before id 1 of 5
    // March. Deleting on 10 March gives 30 days, until 9 April. Id 99 exists nowhere and id 4 is a
    // fee record, yet both get the same 404 from the institute details. Sending to 4, 5, 6, 99 and
    // 1 gives sent, no email, locked and twice not found, so one sent and four failed. Institute
    // and gym pictures come back as they were sent, those of the hotel as rewritten.
    QList<Row> rows{
        {"institute list", "institute", "form", "/institute/get_receipts2", {"month", "03", "year", "2025", "search", ""}, 200,
         R"W({"receipts":[{"amount_paid":"2000","course_name":"JEE Foundation","fee_type":"Monthly Fee","id":2,"parent_name":"Parent","payment_method":"Cash","receipt_date":"2025-03-07","roll_number":"R-7","student_name":"Ravi Kumar"},{"amount_paid":"1000","course_name":"JEE Foundation","fee_type":"Monthly Fee","id":1,"parent_name":"Parent","payment_method":"Cash","receipt_date":"2025-03-05","roll_number":"R-7","student_name":"Asha Rao"}],"success":true})W",
         ""},
        {"institute list search", "institute", "form", "/institute/get_receipts2", {"month", "3", "year", "2025", "search", "RAVI"}, 200,
         R"W({"receipts":[{"amount_paid":"2000","course_name":"JEE Foundation","fee_type":"Monthly Fee","id":2,"parent_name":"Parent","payment_method":"Cash","receipt_date":"2025-03-07","roll_number":"R-7","student_name":"Ravi Kumar"}],"success":true})W",
         ""},
        {"institute list bad month", "institute", "form", "/institute/get_receipts2", {"month", "13", "year", "2025"}, 200,
         R"W({"error":"Invalid month or year","success":false})W",
         ""},
        {"institute details", "institute", "form", "/institute/get_receipt_details2", {"id", "1"}, 200,
         R"W({"receipt":{"amount":1000,"amount_paid":"1000","batch_time":"9 AM","collected_by":"Desk","contact":"9820011223","course_name":"JEE Foundation","date":"2025-03-05","email":"student@example.test","fee_category":"Regular Fee","fee_period":"March 2025","fee_type":"Monthly Fee","gst_amount":"0.0","gst_included":"No","gst_percentage":"0.0","id":1,"image_path":"receipt_images/<name>.png","parent_name":"Parent","payment_method":"Cash","receipt_date":"2025-03-05","remaining_balance":"500.00","roll_number":"R-7","student_name":"Asha Rao","template":"1","total_amount":"1500"},"success":true})W",
         ""},
        {"institute details no id", "institute", "form", "/institute/get_receipt_details2", {}, 400,
         R"W({"error":"id is required","message":"id is required","success":false})W",
         ""},
        {"institute details unknown", "institute", "form", "/institute/get_receipt_details2", {"id", "99"}, 404,
         R"W({"error":"Receipt not found","message":"Receipt not found","success":false})W",
         ""},
        {"institute details fee record", "institute", "form", "/institute/get_receipt_details2", {"id", "4"}, 404,
         R"W({"error":"Receipt not found","message":"Receipt not found","success":false})W",
         ""},
        {"institute image", "institute", "form", "/institute/get_receipt_image1", {"id", "1"}, 200, "<png>",
         ""},
        {"institute email", "institute", "json", "/institute/share_email1", {"receipt_id", "1"}, 200,
         R"W({"email":"student@example.test","message":"Receipt sent","success":true})W",
         R"W(student@example.test|Fee Receipt - Asha Rao|--=_<boundary>
Content-Type: text/plain; charset=utf-8
Content-Transfer-Encoding: 8bit

Dear Asha Rao,

Please find attached your fee receipt of 2025-03-05 (March 2025) for JEE Foundation.
Amount paid: Rs. 1000
Balance: Rs. 500.00

Wire & Sons
--=_<boundary>
Content-Type: image/png; name="fee_receipt_1.png"
Content-Transfer-Encoding: base64
Content-Disposition: attachment; filename="fee_receipt_1.png"

iVBORw0KGgoAAAANSUhEUgAAAAYAAAAECAIAAAAiZtkUAAAACXBIWXMAAA7EAAAOxAGVKw4bAAAA
E0lEQVQImWNkaGBAA0zoAsQKAQAmfACIgTt84AAAAABJRU5ErkJggg==
--=_<boundary>--
)W"},
        {"institute email no address", "institute", "form", "/institute/share_email1", {"receipt_id", "2"}, 200,
         R"W({"error":"This receipt has no valid student email address","success":false})W",
         ""},
        {"institute delete", "institute", "json", "/institute/delete_receipt1", {"id", "1"}, 200,
         R"W({"message":"Receipt moved to Deleted Data","restore_before":"2025-04-09 12:00:00","success":true})W",
         ""},
        {"institute template", "institute", "form", "/institute/update_template1", {"template_id", "4"}, 200,
         R"W({"success":true,"template_id":4})W",
         ""},
        {"institute template bad", "institute", "form", "/institute/update_template1", {"template_id", "7"}, 200,
         R"W({"error":"Invalid template","success":false})W",
         ""},
        {"institute pending", "institute", "form", "/institute/get_fee_reminders_api1", {}, 200,
         R"W({"pending_fees":[{"before_reminder_date":"2025-03-05","can_send_email":true,"course_fee_completed":"not completed","course_name":"NEET Crash","days_before":3,"due_date":"2025-03-08","fee_amount":"3000","id":4,"name":"Asha","remaining_balance":"1500","retry_after":null,"student_email":"asha@example.test","student_name":"Asha"},{"before_reminder_date":"2025-03-07","can_send_email":true,"course_fee_completed":"not completed","course_name":"NEET Crash","days_before":3,"due_date":"2025-03-10","fee_amount":"3000","id":5,"name":"Farah","remaining_balance":"1500","retry_after":null,"student_email":"","student_name":"Farah"},{"before_reminder_date":"2025-03-11","can_send_email":false,"course_fee_completed":"not completed","course_name":"NEET Crash","days_before":3,"due_date":"2025-03-14","fee_amount":"3000","id":6,"name":"Ravi","remaining_balance":"1500","retry_after":"2025-03-11T11:00:00Z","student_email":"ravi@example.test","student_name":"Ravi"}],"success":true,"user_details":{"address":"","company_image_path":"","company_name":"Wire & Sons","email":"institute@wire.test","id":1,"name":"Test Owner","phone_number":"","pincode":""}})W",
         ""},
        {"institute send", "institute", "form", "/institute/send_fee_reminders2", {"company", "{}", "students", reminders({4, 5, 6, 99, 1})}, 200,
         R"W({"results":[{"reminder_id":4,"status":"sent"},{"reminder_id":5,"status":"no email"},{"reminder_id":6,"status":"locked"},{"reminder_id":99,"status":"not found"},{"reminder_id":1,"status":"not found"}],"stats":{"failed":4,"sent":1},"success":true})W",
         R"W(asha@example.test|Fee Reminder - Wire & Sons|Dear Asha,

This is a friendly reminder that your course fee payment is due.

Course: NEET Crash
Remaining Balance: Rs. 1500
Due Date: 2025-03-08

Please make the payment at your earliest convenience.

Best regards,
Wire & Sons
)W"},
        {"institute send nothing", "institute", "form", "/institute/send_fee_reminders2", {"students", "x"}, 400,
         R"W({"error":"No students to remind","success":false})W",
         ""},
        {"institute records", "institute", "form", "/institute/view_reminders_api1", {"action", "get_reminders"}, 200,
         R"W({"reminders":[{"course_fee_completed":"not completed","course_name":"NEET Crash","days_before":3,"due_date":"2025-03-08","fee_amount":"3000","id":4,"name":"Asha","remaining_balance":"1500"},{"course_fee_completed":"not completed","course_name":"NEET Crash","days_before":3,"due_date":"2025-03-10","fee_amount":"3000","id":5,"name":"Farah","remaining_balance":"1500"},{"course_fee_completed":"not completed","course_name":"NEET Crash","days_before":3,"due_date":"2025-03-14","fee_amount":"3000","id":6,"name":"Ravi","remaining_balance":"1500"},{"course_fee_completed":"COMPLETED","course_name":"NEET Crash","days_before":3,"due_date":"2025-03-07","fee_amount":"3000","id":7,"name":"Done","remaining_balance":"1500"}],"success":true})W",
         ""},
        {"institute record update", "institute", "form", "/institute/view_reminders_api1", instUpdate, 200,
         R"W({"message":"Reminder updated","success":true})W",
         ""},
        {"institute record update bad days", "institute", "form", "/institute/view_reminders_api1", flat(pairs(instUpdate), {"days_before", "-1"}), 200,
         R"W({"error":"Days before must be a whole number of 0 or more","success":false})W",
         ""},
        {"institute record update bad amount", "institute", "form", "/institute/view_reminders_api1", flat(pairs(instUpdate), {"fee_amount", "x"}), 200,
         R"W({"error":"Amounts must be numbers of 0 or more","success":false})W",
         ""},
        {"institute record update bad due", "institute", "form", "/institute/view_reminders_api1", flat(pairs(instUpdate), {"due_date", "2025-13-01"}), 200,
         R"W({"error":"Invalid due date","success":false})W",
         ""},
        {"institute record update receipt", "institute", "form", "/institute/view_reminders_api1", flat(pairs(instUpdate), {"reminder_id", "1"}), 404,
         R"W({"error":"Invalid reminder","message":"Invalid reminder","success":false})W",
         ""},
        {"institute unknown action", "institute", "form", "/institute/view_reminders_api1", {"action", "drop"}, 400,
         R"W({"error":"Unknown action","message":"Unknown action","success":false})W",
         ""},
        {"institute picture unknown", "institute", "get", "/receipt_images/0123456789abcdef0123456789abcdef.png", {}, 404,
         R"W({"error":"Not found","message":"Not found","success":false})W",
         ""},

        {"gym list", "gym", "form", api, {"action", "get_receipts", "month", "03", "year", "2025"}, 200,
         R"W({"receipts":[{"amount_paid":"2000","contact":"9820011223","email":"","has_image":true,"id":2,"member_name":"Neha Kapoor","membership_type":"threemonth","month":"03","payment_method":"cash","receipt_date":"2025-03-07","received_by":"Desk","remaining_balance":"0.00","time":"06:00","total_amount":"2000","trainer":"Ravi"},{"amount_paid":"1000","contact":"9820011223","email":"member@example.test","has_image":true,"id":1,"member_name":"Vikram Singh","membership_type":"threemonth","month":"03","payment_method":"cash","receipt_date":"2025-03-05","received_by":"Desk","remaining_balance":"500.00","time":"06:00","total_amount":"1500","trainer":"Ravi"}],"success":true})W",
         ""},
        {"gym list bad year", "gym", "form", api, {"action", "get_receipts", "month", "03", "year", "25"}, 200,
         R"W({"error":"Invalid month or year","success":false})W",
         ""},
        {"gym details", "gym", "form", api, {"action", "get_receipt_details", "receipt_id", "1"}, 200,
         R"W({"receipt":{"amount_paid":"1000","contact":"9820011223","email":"member@example.test","has_image":true,"id":1,"member_name":"Vikram Singh","membership_type":"threemonth","month":"03","payment_method":"cash","receipt_date":"2025-03-05","received_by":"Desk","remaining_balance":"500.00","time":"06:00","total_amount":"1500","trainer":"Ravi"},"success":true})W",
         ""},
        {"gym details no id", "gym", "form", api, {"action", "get_receipt_details"}, 400,
         R"W({"error":"receipt_id is required","message":"receipt_id is required","success":false})W",
         ""},
        {"gym details unknown", "gym", "form", api, {"action", "get_receipt_details", "receipt_id", "99"}, 404,
         R"W({"error":"Receipt not found","message":"Receipt not found","success":false})W",
         ""},
        {"gym image", "gym", "form", api, {"action", "get_receipt_image", "receipt_id", "1"}, 200, "<png>",
         ""},
        {"gym email", "gym", "form", api, {"action", "share_email", "receipt_id", "1"}, 200,
         R"W({"email":"member@example.test","member_name":"Vikram Singh","message":"Receipt sent","success":true})W",
         R"W(member@example.test|Gym Membership Receipt - Vikram Singh|--=_<boundary>
Content-Type: text/plain; charset=utf-8
Content-Transfer-Encoding: 8bit

Dear Vikram Singh,

Please find attached your gym membership receipt of 2025-03-05.
Membership: threemonth
Amount paid: Rs. 1000
Balance: Rs. 500.00

Wire & Sons
--=_<boundary>
Content-Type: image/png; name="gym_receipt_1.png"
Content-Transfer-Encoding: base64
Content-Disposition: attachment; filename="gym_receipt_1.png"

iVBORw0KGgoAAAANSUhEUgAAAAYAAAAECAIAAAAiZtkUAAAACXBIWXMAAA7EAAAOxAGVKw4bAAAA
E0lEQVQImWNkaGBAA0zoAsQKAQAmfACIgTt84AAAAABJRU5ErkJggg==
--=_<boundary>--
)W"},
        {"gym email no address", "gym", "form", api, {"action", "share_email", "receipt_id", "2"}, 200,
         R"W({"error":"This receipt has no valid member email address","success":false})W",
         ""},
        {"gym whatsapp", "gym", "form", api, {"action", "share_whatsapp", "receipt_id", "1"}, 200,
         R"W({"has_image":true,"image_url":"/institute/gym_receipt_images/<name>.png","message":"Hello Vikram Singh,\n\nThank you for your payment to Wire & Sons.\nReceipt date: 2025-03-05\nMembership: threemonth\nAmount paid: Rs. 1000\nBalance: Rs. 500.00","success":true})W",
         ""},
        {"gym delete", "gym", "form", api, {"action", "delete_receipt", "receipt_id", "1"}, 200,
         R"W({"display_permanent_delete_date":"09-04-2025","restore_info":"You can restore this receipt within 30 days from the \"Deleted Data\" section in Customer Support.","success":true})W",
         ""},
        {"gym unknown action", "gym", "form", api, {"action", "drop"}, 400,
         R"W({"error":"Unknown action","message":"Unknown action","success":false})W",
         ""},
        {"gym pending", "gym", "form", "/institute/get_gym_fee_reminders1", {}, 200,
         R"W({"due_today":[{"contact":"9820011223","days_diff":0,"due_date":"2025-03-10","email":"N/A","id":5,"member_name":"No Mail","membership_fee":"1500","remaining_balance":"500","reminder_date":"2025-03-07"}],"pending_fees":[{"contact":"9820011223","days_diff":-2,"due_date":"2025-03-08","email":"late@example.test","id":4,"member_name":"Late One","membership_fee":"1500","remaining_balance":"500","reminder_date":"2025-03-05"},{"contact":"9820011223","days_diff":0,"due_date":"2025-03-10","email":"N/A","id":5,"member_name":"No Mail","membership_fee":"1500","remaining_balance":"500","reminder_date":"2025-03-07"},{"contact":"9820011223","days_diff":3,"due_date":"2025-03-13","email":"locked@example.test","id":6,"member_name":"Locked","membership_fee":"1500","remaining_balance":"0","reminder_date":"2025-03-10","retry_after":"2025-03-11T11:00:00Z"},{"contact":"9820011224","days_diff":-10,"due_date":"2025-02-28","email":"p@example.test","id":8,"member_id":7,"member_image":"","member_name":"Period Over","membership_fee":"1200.00","remaining_balance":"0.00","reminder_date":"2025-02-25"}],"reminders":[{"contact":"9820011223","days_diff":-2,"due_date":"2025-03-08","email":"late@example.test","id":4,"member_name":"Late One","membership_fee":"1500","remaining_balance":"500","reminder_date":"2025-03-05"},{"contact":"9820011223","days_diff":0,"due_date":"2025-03-10","email":"N/A","id":5,"member_name":"No Mail","membership_fee":"1500","remaining_balance":"500","reminder_date":"2025-03-07"},{"contact":"9820011223","days_diff":3,"due_date":"2025-03-13","email":"locked@example.test","id":6,"member_name":"Locked","membership_fee":"1500","remaining_balance":"0","reminder_date":"2025-03-10","retry_after":"2025-03-11T11:00:00Z"},{"contact":"9820011224","days_diff":-10,"due_date":"2025-02-28","email":"p@example.test","id":8,"member_id":7,"member_image":"","member_name":"Period Over","membership_fee":"1200.00","remaining_balance":"0.00","reminder_date":"2025-02-25"}],"success":true})W",
         ""},
        {"gym send", "gym", "json", "/institute/send_gym_reminder1", {"company", "{\"name\":\"Forged\"}", "members", reminders({4, 5, 6, 99, 1})}, 200,
         R"W({"results":[{"reminder_id":4,"status":"sent"},{"reminder_id":5,"status":"no email"},{"reminder_id":6,"status":"locked"},{"reminder_id":99,"status":"not found"},{"reminder_id":1,"status":"not found"}],"sent_count":1,"stats":{"failed":4,"sent":1},"success":true})W",
         R"W(late@example.test|Membership Fee Reminder - Wire & Sons|Dear Late One,

This is a friendly reminder that your gym membership fee is due.

Membership Fee: Rs. 1500
Remaining Balance: Rs. 500
Due Date: 2025-03-08

Please make the payment at your earliest convenience.

Best regards,
Wire & Sons
)W"},
        {"gym send nothing", "gym", "json", "/institute/send_gym_reminder1", {"members", "[]"}, 400,
         R"W({"error":"No members to remind","success":false})W",
         ""},
        {"gym send as form", "gym", "form", "/institute/send_gym_reminder1", {"members", reminders({4})}, 400,
         R"W({"error":"No members to remind","success":false})W",
         ""},
        {"gym records", "gym", "form", "/institute/gym_view_reminderapi1", {"action", "get"}, 200,
         R"W({"reminders":[{"contact":"9820011223","due_date":"2025-03-08","email":"late@example.test","id":4,"lest_update":"2025-03-01 10:00:00","member_name":"Late One","membership_fee":"1500","remaining_balance":"500","reminder_date":"2025-03-05"},{"contact":"9820011223","due_date":"2025-03-10","email":"N/A","id":5,"lest_update":"2025-03-01 10:00:00","member_name":"No Mail","membership_fee":"1500","remaining_balance":"500","reminder_date":"2025-03-07"},{"contact":"9820011223","due_date":"2025-03-13","email":"locked@example.test","id":6,"lest_update":"2025-03-01 10:00:00","member_name":"Locked","membership_fee":"1500","remaining_balance":"0","reminder_date":"2025-03-10"},{"contact":"9820011224","due_date":"2025-02-28","email":"p@example.test","father_name":"Father","id":8,"lest_update":"2025-03-10 12:00:00","member_image":"","member_name":"Period Over","membership_fee":"1200.00","remaining_balance":"0.00","reminder_date":"2025-02-25"}],"success":true})W",
         ""},
        {"gym record update", "gym", "form", "/institute/gym_view_reminderapi1", gymUpdate, 200,
         R"W({"message":"Reminder updated","success":true})W",
         ""},
        {"gym record update bad fee", "gym", "form", "/institute/gym_view_reminderapi1", flat(pairs(gymUpdate), {"membership_fee", "-5"}), 400,
         R"W({"error":"Fee and balance must be numbers of 0 or more","success":false})W",
         ""},
        {"gym record update bad due", "gym", "form", "/institute/gym_view_reminderapi1", flat(pairs(gymUpdate), {"due_date", "0000-00-00"}), 400,
         R"W({"error":"Invalid due date","success":false})W",
         ""},
        {"gym record update receipt", "gym", "form", "/institute/gym_view_reminderapi1", flat(pairs(gymUpdate), {"reminder_id", "1"}), 404,
         R"W({"error":"Reminder not found","message":"Reminder not found","success":false})W",
         ""},

        {"hotel save", "hotel", "form", "/institute/save_hotel_bill_mobile1", flat(bill), 200,
         R"W({"message":"Hotel bill saved","receipt_id":4,"success":true})W",
         ""},
        {"hotel save without food or gst", "hotel", "form", "/institute/save_hotel_bill_mobile1", flat(bill, {"foodyesno", "No", "gst_included", "no", "total_amount", "1000", "remaining_balance", ""}), 200,
         R"W({"message":"Hotel bill saved","receipt_id":4,"success":true})W",
         ""},
        {"hotel save blank guest", "hotel", "form", "/institute/save_hotel_bill_mobile1", flat(bill, {"guest_name", "  "}), 200,
         R"W({"error":"Please fill all required fields","success":false})W",
         ""},
        {"hotel save bad check-in", "hotel", "form", "/institute/save_hotel_bill_mobile1", flat(bill, {"checkin_date", "2024-02-31"}), 200,
         R"W({"error":"Invalid date","success":false})W",
         ""},
        {"hotel save balance off", "hotel", "form", "/institute/save_hotel_bill_mobile1", flat(bill, {"remaining_balance", "500"}), 200,
         R"W({"error":"Remaining balance does not match the total and the amount paid","success":false})W",
         ""},
        {"hotel save total zero", "hotel", "form", "/institute/save_hotel_bill_mobile1", flat(bill, {"total_amount", "0"}), 200,
         R"W({"error":"Amounts must be valid numbers","success":false})W",
         ""},
        {"hotel image saved", "hotel", "json", "/institute/save_bill_image_mobile1", {"receipt_id", "2", "image", dataAddress(wirePng())}, 200,
         R"W({"image_path":"/institute/hotel_bill_receipts/receipt_2.png","success":true})W",
         ""},
        {"hotel image replaced", "hotel", "json", "/institute/save_bill_image_mobile1", {"receipt_id", "1", "image", dataAddress(wirePng())}, 200,
         R"W({"image_path":"/institute/hotel_bill_receipts/receipt_1.png","success":true})W",
         ""},
        {"hotel image without header", "hotel", "json", "/institute/save_bill_image_mobile1", {"receipt_id", "2", "image", QString::fromLatin1(wirePng().toBase64())}, 200,
         R"W({"error":"The image must be a PNG data address","success":false})W",
         ""},
        {"hotel image not png", "hotel", "json", "/institute/save_bill_image_mobile1", {"receipt_id", "2", "image", badPng}, 200,
         R"W({"error":"The image is not a PNG picture","success":false})W",
         ""},
        {"hotel image empty", "hotel", "json", "/institute/save_bill_image_mobile1", {"receipt_id", "2", "image", "data:image/png;base64,"}, 200,
         R"W({"error":"The image is missing","success":false})W",
         ""},
        {"hotel image unknown bill", "hotel", "json", "/institute/save_bill_image_mobile1", {"receipt_id", "99", "image", dataAddress(wirePng())}, 404,
         R"W({"error":"Receipt not found","message":"Receipt not found","success":false})W",
         ""},
        {"hotel list", "hotel", "form", bills, {"action", "get_receipts", "month", "03", "year", "2025"}, 200,
         R"W({"receipts":[{"amount_paid":"500.00","checkin_date":"2025-03-03","contact":"9820011223","email":"","food_included":"Yes","food_name":"Breakfast","gst_amount":"180.00","gst_included":"Yes","gst_percentage":"18.0","guest_name":"No Mail","has_image":false,"id":2,"image_path":"","receipt_date":"2025-03-06","received_by":"Desk","receptionist":"Kavya","remaining_balance":"680.00","room_number":"202","template":"2","total_amount":"1180.00"},{"amount_paid":"500.00","checkin_date":"2025-03-03","contact":"9820011223","email":"guest@example.test","food_included":"Yes","food_name":"Breakfast","gst_amount":"180.00","gst_included":"Yes","gst_percentage":"18.0","guest_name":"Farhan Ali","has_image":true,"id":1,"image_path":"/institute/hotel_bill_receipts/receipt_1.png","receipt_date":"2025-03-05","received_by":"Desk","receptionist":"Kavya","remaining_balance":"680.00","room_number":"202","template":"2","total_amount":"1180.00"}],"success":true})W",
         ""},
        {"hotel list bad month", "hotel", "form", bills, {"action", "get_receipts", "month", "0", "year", "2025"}, 200,
         R"W({"error":"Invalid month or year","success":false})W",
         ""},
        {"hotel details", "hotel", "form", bills, {"action", "get_receipt_details", "receipt_id", "1"}, 200,
         R"W({"receipt":{"amount_paid":"500.00","checkin_date":"2025-03-03","contact":"9820011223","email":"guest@example.test","food_included":"Yes","food_name":"Breakfast","gst_amount":"180.00","gst_included":"Yes","gst_percentage":"18.0","guest_name":"Farhan Ali","has_image":true,"id":1,"image_path":"/institute/hotel_bill_receipts/receipt_1.png","receipt_date":"2025-03-05","received_by":"Desk","receptionist":"Kavya","remaining_balance":"680.00","room_number":"202","template":"2","total_amount":"1180.00"},"success":true})W",
         ""},
        {"hotel details without picture", "hotel", "form", bills, {"action", "get_receipt_details", "receipt_id", "2"}, 200,
         R"W({"receipt":{"amount_paid":"500.00","checkin_date":"2025-03-03","contact":"9820011223","email":"","food_included":"Yes","food_name":"Breakfast","gst_amount":"180.00","gst_included":"Yes","gst_percentage":"18.0","guest_name":"No Mail","has_image":false,"id":2,"image_path":"","receipt_date":"2025-03-06","received_by":"Desk","receptionist":"Kavya","remaining_balance":"680.00","room_number":"202","template":"2","total_amount":"1180.00"},"success":true})W",
         ""},
        {"hotel details unknown", "hotel", "form", bills, {"action", "get_receipt_details", "receipt_id", "99"}, 404,
         R"W({"error":"Receipt not found","message":"Receipt not found","success":false})W",
         ""},
        {"hotel image", "hotel", "get", bills, {"action", "get_receipt_image", "receipt_id", "1", "t", "5"}, 200, "<rewritten png>",
         ""},
        {"hotel image missing", "hotel", "get", bills, {"action", "get_receipt_image", "receipt_id", "2"}, 404,
         R"W({"error":"No receipt image","message":"No receipt image","success":false})W",
         ""},
        {"hotel email", "hotel", "form", "/institute/hotel_bill_mobile_api1", {"action", "share_email", "receipt_id", "1"}, 200,
         R"W({"email":"guest@example.test","message":"Bill sent","success":true})W",
         hotelMail},
        {"hotel email from the list", "hotel", "form", bills, {"action", "share_email", "receipt_id", "1"}, 200,
         R"W({"email":"guest@example.test","message":"Bill sent","success":true})W",
         hotelMail},
        {"hotel email no address", "hotel", "form", bills, {"action", "share_email", "receipt_id", "2"}, 200,
         R"W({"error":"This bill has no valid guest email address","success":false})W",
         ""},
        {"hotel email no picture", "hotel", "form", bills, {"action", "share_email", "receipt_id", "3"}, 200,
         R"W({"error":"The bill picture is missing","success":false})W",
         ""},
        {"hotel delete", "hotel", "form", bills, {"action", "delete_receipt", "receipt_id", "1"}, 200,
         R"W({"message":"Receipt moved to deleted items. You can restore it within 30 days from the Deleted Data section in Customer Support.","permanent_delete_date":"2025-04-09T12:00:00Z","success":true})W",
         ""},
        {"hotel unknown action", "hotel", "form", bills, {"action", "drop"}, 400,
         R"W({"error":"Unknown action","message":"Unknown action","success":false})W",
         ""},
        {"hotel picture", "hotel", "get", "/institute/hotel_bill_receipts/receipt_1.png", {}, 200, "<rewritten png>",
         ""},
        {"hotel picture missing", "hotel", "get", "/institute/hotel_bill_receipts/receipt_2.png", {}, 404,
         R"W({"error":"No receipt image","message":"No receipt image","success":false})W",
         ""},
        {"hotel picture other name", "hotel", "get", "/institute/hotel_bill_receipts/bill_1.png", {}, 404,
         R"W({"error":"Not found","message":"Not found","success":false})W",
         ""},
    };
    // Institute and gym receipts are saved by one call with the kind's fields.
    struct Saved {
        // The two key names let one set of changes serve both kinds, because the guest of the
        // change is the same but its field name is not. The pointers refer to string literals,
        // which live as long as the program.
        const char *business, *how, *path, *nameKey, *pictureKey;
        Fields fields;
    };
    // One list of answers fits both kinds only because setUp() leaves each of them with seven
    // records, so that the next receipt is number 8. The calls differ in form, as one takes JSON
    // and the other a form.
    for (const Saved &k : {Saved{"institute", "json", "/institute/submit_student_feescreate", "student_name", "image_data", inst},
                           Saved{"gym", "form", "/institute/savegym_receipts1", "member_name", "image", gym}}) {
        // The lambda is used only within its own turn of the loop, so it can hold `k` and `rows`
        // by reference.
        const auto row = [&](const char *name, const QStringList &changes, const char *answer) {
            // The name is put together from parts, as in "institute save blank name", which is why
            // the names passed in start with a blank. Status 200 holds for the refusals too, so
            // only the body tells them from a success. The empty mail says that saving writes
            // none, although the receipt has an address.
            rows.append({QByteArray(k.business) + " save" + name, k.business, k.how, k.path, flat(k.fields, changes), 200,
                         answer, QString()});
        };
        // No changes: the base request has to go through, otherwise the refusals below would prove
        // nothing about the field they change.
        row("", {}, R"({"message":"Receipt saved","receipt_id":8,"success":true})");
        // Two blanks and not an empty text, so the name has to be trimmed before it is tested.
        row(" blank name", {k.nameKey, "  "}, R"({"error":"Please fill all required fields","success":false})");
        // 800 is more than the total of 700.50, while both are valid numbers, so only the
        // comparison of the two can refuse it.
        row(" overpaid", {"amount_paid", "800"}, R"({"error":"Amount paid cannot be more than the total amount","success":false})");
        row(" amount words", {"total_amount", "lots"}, R"({"error":"Amounts must be numbers of 0 or more","success":false})");
        // The text has the right shape, but February 2025 has 28 days, so a check of the pattern
        // alone would let it through.
        row(" bad date", {"receipt_date", "2025-02-30"}, R"({"error":"Invalid receipt date","success":false})");
        // An empty picture and a wrong one have different answers, so the test for empty has to
        // come before the one for PNG content.
        row(" no picture", {k.pictureKey, ""}, R"({"error":"The receipt picture is missing","success":false})");
        row(" not png", {k.pictureKey, badPng}, R"({"error":"The receipt picture is not a PNG image","success":false})");
    }
    return rows;
}

// Sends one request as the owner, with the id among the fields and the token beside them, so that
// the rows need to know neither. The same fields can go out in three ways, and the row's `how`
// decides.
Answer call(Fixture &f, const Owner &me, const QString &how, const QString &path, const Fields &fields)
{
    const Fields sent = withOwnerId(me, fields);
    // Only this way turns text that holds an array or an object into JSON; the other two send the
    // fields as the text they are.
    if (how == QLatin1String("json"))
        return f.client->postJson(path, jsonOf(sent), me.token);
    if (how == QLatin1String("form"))
        return f.client->postForm(path, sent, me.token);
    // Whatever is neither "json" nor "form" becomes a GET, so a misspelt word in a row ends here
    // without an error.
    return f.client->get(path, sent, me.token);
}

Owner business(Fixture &f, const QString &kind)
{
    return addOwner(f, kind + QStringLiteral("@wire.test"), [&](NewAccount &a) {
        a.category = kind;
        a.companyName = QStringLiteral("Wire & Sons");
    });
}

}  // namespace

// Qt Test runs the private slots and feeds each one from the slot of the same name ending in
// _data, so the two names have to stay in step. Because Q_OBJECT stands in a .cpp file, the
// generated .moc has to be included at the end, after the class; without it the meta-object code
// is missing at link time.
class ReceiptWireTest : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void picturesUpToTheLimit_data();
    void picturesUpToTheLimit();
    void vanishedPictureNotOffered_data();
    void vanishedPictureNotOffered();
    void remindersMadeAsWritten_data();
    void remindersMadeAsWritten();
};

void ReceiptWireTest::answers_data()
{
    // The loop below streams its values in this order, and Qt Test checks the type of each against
    // its column. A new column therefore needs its value at the same place in the chain, and a
    // QFETCH with the same name and type in answers().
    QTest::addColumn<QString>("business");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("mail");
    // The temporary list lives as long as the loop. newRow keeps its own copy of the name, so the
    // pointer into the row need not last longer.
    for (const Row &r : rows())
        QTest::newRow(r.name.constData()) << r.business << r.how << r.path << r.fields << r.status << r.body << r.mail;
}

// Each row goes through the same steps: new backend, owner, records, one call, then status, body
// and mail. The status is compared first, and a failed comparison ends the row, so a wrong status
// hides the differences after it.
void ReceiptWireTest::answers()
{
    QFETCH(QString, business);
    QFETCH(QString, how);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, mail);
    // A new backend for each row starts the ids from 1 again. With a shared one the ids written
    // into the requests and answers would hold for the first row only.
    Fixture f;
    *f.now = kWireNow;
    // The clock is set before the first record is made, because times stored with the records and
    // dates in the answers are compared with fixed texts.
    QVERIFY2(f.started(), qPrintable(f.startError()));
    // The local variable of the same name hides the function, so the call needs the leading
    // colons. They also reach names in the unnamed namespace.
    const Owner me = ::business(f, business);
    QVERIFY(setUp(f, business, me));
    // Whatever mail the setting up wrote is noted here, so that only the mail of the tested call
    // is compared.
    const QString before = mailsOf(f);
    const Answer a = call(f, me, how, path, pairs(fields));
    QString mails = mailsOf(f);
    // Cutting by length works because the earlier mails stand first in the text and their
    // boundaries were masked to the same words both times. Unmasked, the earlier part would still
    // have to match in length.
    mails.remove(0, before.size());
    // A separator is left at the front only if there was mail before the call and more came after
    // it. With none before, the new text starts with the first mail itself.
    if (mails.startsWith(QStringLiteral("\n##\n")))
        mails.remove(0, 4);
    QCOMPARE(a.status, status);
    // The two picture rows compare raw bytes, without masking. They differ in which bytes count:
    // what was sent, or what UploadedFiles makes of it.
    if (body == "<png>")
        QCOMPARE(a.body, wirePng());
    else if (body == "<rewritten png>")
        QCOMPARE(a.body, rewritten());
    else
        QCOMPARE(masked(a.body), body);
    // The hotel mails the picture as the stand-in wrote it again.
    QString wrapped;
    // The attachment is built here at run time, because the hotel rows only carry a marker in its
    // place. This way the expected mail follows the encoder.
    const QByteArray base64 = rewritten().toBase64();
    // Base64 in a mail is broken into lines of at most 76 characters. The last line gets no line
    // break, since the text around the marker already has one; for 100 characters this gives a
    // line of 76, a break and a line of 24.
    for (qsizetype at = 0; at < base64.size(); at += 76)
        wrapped += QString::fromLatin1(base64.mid(at, 76)) + (at + 76 < base64.size() ? QStringLiteral("\n") : QString());
    // Mails without the marker stay as they are, so this can run for each row.
    mail.replace(QStringLiteral("<rewritten png>"), wrapped);
    // Compared for rows without mail as well, where both sides have to be empty.
    QCOMPARE(mails, mail);
}

// A picture of noise: it does not compress, so its size is about 3 bytes a
// pixel. Stored uncompressed (trying to compress noise only takes time, for
// a size within 0.1% of this) and made once for each side.
QByteArray noisePng(int side)
{
    // The three businesses use the same sides, so keeping the pictures spares making several
    // megabytes of noise again for each row. The cache lasts until the program ends.
    static QHash<int, QByteArray> made;
    if (const auto it = made.constFind(side); it != made.constEnd())
        return *it;
    QImage image(side, side, QImage::Format_RGB32);
    // The side is the seed, so the same side gives the same noise in each run, and a failure can
    // be repeated.
    QRandomGenerator random(side);
    for (int y = 0; y < side; ++y) {
        // A pixel of this format takes four bytes in memory, which is what makes the cast to QRgb
        // fit. In the PNG it takes three, as there is no alpha to store: a side of 700 gives 700 x
        // 700 x 3, or 1,470,000 bytes.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The lower 24 bits are random colour, and the top byte is set to 0xFF, as this format
        // expects.
        for (int x = 0; x < side; ++x)
            line[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(100);  // zlib level 0
    writer.write(image);
    made.insert(side, bytes);
    return bytes;
}

// Every call that carries a picture takes one up to the 5 MB limit, whatever
// the text around it adds (base64, form escapes), and refuses a larger one
// with its own words.
void ReceiptWireTest::picturesUpToTheLimit_data()
{
    // `field` names the place of the picture and `side` its size, so the table holds no megabytes
    // of data. The picture itself is made and put in when the row runs.
    QTest::addColumn<QString>("business");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    // These fields already carry the small picture. The test replaces it through flat(), so the
    // request has one picture field and not two.
    const QStringList inst = flat(instituteReceipt("Big One", "b@example.test", "100", "100", "2025-03-09"));
    const QStringList gym = flat(gymReceipt("Big One", "b@example.test", "100", "100", "2025-03-09"));
    // Bill 2 is the one setUp() leaves without a picture, so what is read back later can only come
    // from this call.
    const QStringList bill{"receipt_id", "2"};
    const char *institute = "/institute/submit_student_feescreate";
    const char *gymSave = "/institute/savegym_receipts1";
    const char *billImage = "/institute/save_bill_image_mobile1";
    // 1.5 MB and 4.5 MB are taken; 5.5 MB is too large.
    for (const auto &[side, name] : {std::pair{700, "1.5 MB"}, {1220, "4.5 MB"}}) {
        QTest::addRow("institute %s", name) << "institute" << "json" << institute << "image_data" << inst << side << 200 << "";
        QTest::addRow("gym %s", name) << "gym" << "form" << gymSave << "image" << gym << side << 200 << "";
        QTest::addRow("hotel %s", name) << "hotel" << "json" << billImage << "image" << bill << side << 200 << "";
    }
    // 1360 x 1360 x 3 is 5,548,800 bytes, over the limit. The status here is 413, unlike the 200
    // that the other refusals of these saves come with, and the text has to be the call's own.
    QTest::newRow("institute 5.5 MB") << "institute" << "json" << institute << "image_data" << inst << 1360 << 413
                                      << "The receipt picture is too large";
    QTest::newRow("gym 5.5 MB") << "gym" << "form" << gymSave << "image" << gym << 1360 << 413
                                << "The receipt picture is too large";
    QTest::newRow("hotel 5.5 MB") << "hotel" << "json" << billImage << "image" << bill << 1360 << 413
                                  << "The image is too large";
}

// Sends the picture, then fetches it again by the call the owner would use, so a picture that was
// accepted but cut short or stored wrongly is found as well.
void ReceiptWireTest::picturesUpToTheLimit()
{
    QFETCH(QString, business);
    QFETCH(QString, how);
    QFETCH(QString, path);
    QFETCH(QString, field);
    QFETCH(QStringList, fields);
    QFETCH(int, side);
    QFETCH(int, status);
    QFETCH(QString, error);
    Fixture f;
    *f.now = kWireNow;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = ::business(f, business);
    QVERIFY(setUp(f, business, me));
    const QByteArray picture = noisePng(side);
    // The flat list becomes pairs, has its picture swapped, and becomes pairs again, because
    // flat() both takes the changes and gives back a flat list.
    const Answer a = call(f, me, how, path, pairs(flat(pairs(fields), {field, dataAddress(picture)})));
    QCOMPARE(a.status, status);
    // After a refusal there is no receipt to read back, so the row ends with the error text.
    if (status != 200) {
        QCOMPARE(a.json.value("error").toString(), error);
        return;
    }
    QCOMPARE(a.json.value("success"), QJsonValue(true));
    // Fetched back as the owner sees it.
    const qint64 id = business == QLatin1String("hotel") ? 2 : a.json.value("receipt_id").toInteger();
    // The kinds fetch the picture in different ways: by a field named id, by an action sent as a
    // form, and by the same action as a GET.
    const Answer back = business == QLatin1String("institute")
        ? call(f, me, "form", "/institute/get_receipt_image1", {{"id", QString::number(id)}})
        : business == QLatin1String("gym")
        ? call(f, me, "form", "/institute/gym_receipt_mobile_api1", {{"action", "get_receipt_image"}, {"receipt_id", QString::number(id)}})
        : call(f, me, "get", "/institute/get_bill_details_mobile1", {{"action", "get_receipt_image"}, {"receipt_id", QString::number(id)}});
    QCOMPARE(back.status, 200);
    // The decoded pixels are compared and not the files, because the hotel's picture is written
    // anew and may have other bytes for the same image.
    QCOMPARE(QImage::fromData(back.body, "PNG"), QImage::fromData(picture, "PNG"));
}

// A picture whose file has gone is not offered: the receipt says it has
// none and gives no address to fetch it from.
void ReceiptWireTest::vanishedPictureNotOffered_data()
{
    // `folder` is the place under the upload folder and not part of a web address: the hotel's is
    // hotel_bill_images, while its pictures are served under hotel_bill_receipts. Receipt 1 is
    // asked for because it has a picture in all three kinds.
    QTest::addColumn<QString>("business");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("folder");
    QTest::newRow("institute") << "institute" << "/institute/get_receipt_details2" << QStringList{"id", "1"}
                               << "receipt_images";
    QTest::newRow("gym") << "gym" << "/institute/gym_receipt_mobile_api1"
                         << QStringList{"action", "get_receipt_details", "receipt_id", "1"} << "gym_receipt_images";
    QTest::newRow("hotel") << "hotel" << "/institute/get_bill_details_mobile1"
                           << QStringList{"action", "get_receipt_details", "receipt_id", "1"} << "hotel_bill_images";
}

// Asks for the same receipt before and after the files are deleted behind the server's back. The
// first answer proves that there was a picture to lose; without it the second half could pass for
// a receipt that had none.
void ReceiptWireTest::vanishedPictureNotOffered()
{
    QFETCH(QString, business);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    QFETCH(QString, folder);
    Fixture f;
    *f.now = kWireNow;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = ::business(f, business);
    QVERIFY(setUp(f, business, me));
    // Each kind says it by `has_image`, by `image_path` or by both.
    const QJsonObject before = call(f, me, "form", path, pairs(fields)).json.value("receipt").toObject();
    QVERIFY(before.contains("has_image") || before.contains("image_path"));
    if (before.contains("has_image"))
        QCOMPARE(before.value("has_image"), QJsonValue(true));
    if (before.contains("image_path"))
        QVERIFY(!before.value("image_path").toString().isEmpty());
    // All files in the folder are removed, so the test need not know the random name of the one it
    // is after. Should the folder name be wrong, nothing is deleted and the second answer still
    // offers the picture, so the test fails and does not pass by mistake.
    QDir pictures(f.uploads->path() + QLatin1Char('/') + folder);
    for (const QString &name : pictures.entryList(QDir::Files))
        QVERIFY(pictures.remove(name));
    const QJsonObject after = call(f, me, "form", path, pairs(fields)).json.value("receipt").toObject();
    // The answer has to keep its shape: the keys stay the same and only their values change, so a
    // client finds each field it reads.
    QCOMPARE(after.keys(), before.keys());
    if (after.contains("has_image"))
        QCOMPARE(after.value("has_image"), QJsonValue(false));
    // The path has to be empty but present, as contains() is asked first. toString() alone would
    // give an empty text for a missing key too.
    if (after.contains("image_path"))
        QCOMPARE(after.value("image_path").toString(), QString());
}

void ReceiptWireTest::remindersMadeAsWritten_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("fields");
    // The newline after each record is in an ordinary literal, because a raw string would keep the
    // backslash and the n as two characters. In the same way the \t inside the raw text is the
    // JSON escape and not a tab.
    QTest::addColumn<QByteArray>("records"); // the reminders made, one stored text a line
    QTest::addColumn<QByteArray>("body");
    // The five members take ids 1 to 5 and the deleted one 6, so the reminders start at 7. Member
    // 3 has paid and is within its period, so it gets none. "Half Days" gets a record, id 10, but
    // this list leaves it out, while the list of records below shows it.
    QTest::newRow("gym, pending fees") << "gym" << "/institute/get_gym_fee_reminders1" << QStringList()
        << QByteArray(R"json({"contact":"","due_date":"2025-02-28","email":"","father_name":"Arun\t","lest_update":"2025-03-10 12:00:00","member_id":1,"member_image":"pics/a.png","member_name":"Zoë \"Z\" \\ 😀","membership_fee":"1200.50","remaining_balance":"0.00","reminder_date":"2025-02-25"})json" "\n"
                   R"json({"contact":"","due_date":"2025-04-04","email":"t@example.test","father_name":"","lest_update":"2025-03-10 12:00:00","member_id":2,"member_image":"","member_name":"  Trim  ","membership_fee":"0.00","remaining_balance":"300.00","reminder_date":"2025-04-01"})json" "\n"
                   R"json({"contact":"","due_date":"2025-03-10","email":"","father_name":"","lest_update":"2025-03-10 12:00:00","member_id":4,"member_image":"","member_name":"No Day","membership_fee":"0.00","remaining_balance":"50.25","reminder_date":"2025-03-07"})json" "\n"
                   R"json({"contact":"","due_date":"2024-12-31","email":"","father_name":"","lest_update":"2025-03-10 12:00:00","member_id":5,"member_image":"","member_name":"Half Days","membership_fee":"0.00","remaining_balance":"-5.00","reminder_date":"2024-12-28"})json" "\n")
        << QByteArray(R"json({"due_today":[{"contact":"","days_diff":0,"due_date":"2025-03-10","email":"","id":9,"member_id":4,"member_image":"","member_name":"No Day","membership_fee":"0.00","remaining_balance":"50.25","reminder_date":"2025-03-07"}],"pending_fees":[{"contact":"","days_diff":-10,"due_date":"2025-02-28","email":"","id":7,"member_id":1,"member_image":"pics/a.png","member_name":"Zoë \"Z\" \\ 😀","membership_fee":"1200.50","remaining_balance":"0.00","reminder_date":"2025-02-25"},{"contact":"","days_diff":25,"due_date":"2025-04-04","email":"t@example.test","id":8,"member_id":2,"member_image":"","member_name":"  Trim  ","membership_fee":"0.00","remaining_balance":"300.00","reminder_date":"2025-04-01"},{"contact":"","days_diff":0,"due_date":"2025-03-10","email":"","id":9,"member_id":4,"member_image":"","member_name":"No Day","membership_fee":"0.00","remaining_balance":"50.25","reminder_date":"2025-03-07"}],"reminders":[{"contact":"","days_diff":-10,"due_date":"2025-02-28","email":"","id":7,"member_id":1,"member_image":"pics/a.png","member_name":"Zoë \"Z\" \\ 😀","membership_fee":"1200.50","remaining_balance":"0.00","reminder_date":"2025-02-25"},{"contact":"","days_diff":25,"due_date":"2025-04-04","email":"t@example.test","id":8,"member_id":2,"member_image":"","member_name":"  Trim  ","membership_fee":"0.00","remaining_balance":"300.00","reminder_date":"2025-04-01"},{"contact":"","days_diff":0,"due_date":"2025-03-10","email":"","id":9,"member_id":4,"member_image":"","member_name":"No Day","membership_fee":"0.00","remaining_balance":"50.25","reminder_date":"2025-03-07"}],"success":true})json");
    // The stored records have to be the same as for the pending list, since either call may be the
    // first to make them. The answers differ: this one carries father_name and lest_update but not
    // days_diff or member_id.
    QTest::newRow("gym, reminder records") << "gym" << "/institute/gym_view_reminderapi1" << QStringList{"action", "get"}
        << QByteArray(R"json({"contact":"","due_date":"2025-02-28","email":"","father_name":"Arun\t","lest_update":"2025-03-10 12:00:00","member_id":1,"member_image":"pics/a.png","member_name":"Zoë \"Z\" \\ 😀","membership_fee":"1200.50","remaining_balance":"0.00","reminder_date":"2025-02-25"})json" "\n"
                   R"json({"contact":"","due_date":"2025-04-04","email":"t@example.test","father_name":"","lest_update":"2025-03-10 12:00:00","member_id":2,"member_image":"","member_name":"  Trim  ","membership_fee":"0.00","remaining_balance":"300.00","reminder_date":"2025-04-01"})json" "\n"
                   R"json({"contact":"","due_date":"2025-03-10","email":"","father_name":"","lest_update":"2025-03-10 12:00:00","member_id":4,"member_image":"","member_name":"No Day","membership_fee":"0.00","remaining_balance":"50.25","reminder_date":"2025-03-07"})json" "\n"
                   R"json({"contact":"","due_date":"2024-12-31","email":"","father_name":"","lest_update":"2025-03-10 12:00:00","member_id":5,"member_image":"","member_name":"Half Days","membership_fee":"0.00","remaining_balance":"-5.00","reminder_date":"2024-12-28"})json" "\n")
        << QByteArray(R"json({"reminders":[{"contact":"","due_date":"2025-02-28","email":"","father_name":"Arun\t","id":7,"lest_update":"2025-03-10 12:00:00","member_image":"pics/a.png","member_name":"Zoë \"Z\" \\ 😀","membership_fee":"1200.50","remaining_balance":"0.00","reminder_date":"2025-02-25"},{"contact":"","due_date":"2025-04-04","email":"t@example.test","father_name":"","id":8,"lest_update":"2025-03-10 12:00:00","member_image":"","member_name":"  Trim  ","membership_fee":"0.00","remaining_balance":"300.00","reminder_date":"2025-04-01"},{"contact":"","due_date":"2025-03-10","email":"","father_name":"","id":9,"lest_update":"2025-03-10 12:00:00","member_image":"","member_name":"No Day","membership_fee":"0.00","remaining_balance":"50.25","reminder_date":"2025-03-07"},{"contact":"","due_date":"2024-12-31","email":"","father_name":"","id":10,"lest_update":"2025-03-10 12:00:00","member_image":"","member_name":"Half Days","membership_fee":"0.00","remaining_balance":"-5.00","reminder_date":"2024-12-28"}],"success":true})json");
    // The library stores more of the member, such as reminder_days as text, so 30.5 becomes
    // "30.5". Its pending_fees leave out the member whose balance is 0.00, id 7, which is still
    // among the reminders; the gym lists it in both.
    QTest::newRow("library, pending fees") << "library" << "/institute/library_fees_reminder_mobile1" << QStringList()
        << QByteArray(R"json({"due_date":"2025-02-28","email":"","father_name":"Arun\t","last_update":"2025-03-10 12:00:00","member_id":1,"member_name":"Zoë \"Z\" \\ 😀","membership_fee":"1200.50","membership_type":"monthly","phone":"","remaining_balance":"0.00","reminder_date":"2025-02-25","reminder_days":"30","table_number":""})json" "\n"
                   R"json({"due_date":"2025-04-04","email":"t@example.test","father_name":"","last_update":"2025-03-10 12:00:00","member_id":2,"member_name":"  Trim  ","membership_fee":"0.00","membership_type":"","phone":"","remaining_balance":"300.00","reminder_date":"2025-04-01","reminder_days":"30","table_number":""})json" "\n"
                   R"json({"due_date":"2025-03-10","email":"","father_name":"","last_update":"2025-03-10 12:00:00","member_id":4,"member_name":"No Day","membership_fee":"0.00","membership_type":"","phone":"","remaining_balance":"50.25","reminder_date":"2025-03-07","reminder_days":"0","table_number":""})json" "\n"
                   R"json({"due_date":"2024-12-31","email":"","father_name":"","last_update":"2025-03-10 12:00:00","member_id":5,"member_name":"Half Days","membership_fee":"0.00","membership_type":"","phone":"","remaining_balance":"-5.00","reminder_date":"2024-12-28","reminder_days":"30.5","table_number":""})json" "\n")
        << QByteArray(R"json({"due_today":[{"can_email":true,"due_date":"2025-03-10","email":"","has_image":false,"id":9,"member_id":4,"member_name":"No Day","membership_fee":"0.00","phone":"","remaining_balance":"50.25","reminder_date":"2025-03-07"}],"pending_fees":[{"can_email":true,"due_date":"2025-04-04","email":"t@example.test","has_image":false,"id":8,"member_id":2,"member_name":"  Trim  ","membership_fee":"0.00","phone":"","remaining_balance":"300.00","reminder_date":"2025-04-01"},{"can_email":true,"due_date":"2025-03-10","email":"","has_image":false,"id":9,"member_id":4,"member_name":"No Day","membership_fee":"0.00","phone":"","remaining_balance":"50.25","reminder_date":"2025-03-07"}],"reminders":[{"can_email":true,"due_date":"2025-02-28","email":"","has_image":true,"id":7,"member_id":1,"member_name":"Zoë \"Z\" \\ 😀","membership_fee":"1200.50","phone":"","remaining_balance":"0.00","reminder_date":"2025-02-25"},{"can_email":true,"due_date":"2025-04-04","email":"t@example.test","has_image":false,"id":8,"member_id":2,"member_name":"  Trim  ","membership_fee":"0.00","phone":"","remaining_balance":"300.00","reminder_date":"2025-04-01"},{"can_email":true,"due_date":"2025-03-10","email":"","has_image":false,"id":9,"member_id":4,"member_name":"No Day","membership_fee":"0.00","phone":"","remaining_balance":"50.25","reminder_date":"2025-03-07"}],"server_time":"2025-03-10T12:00:00Z","success":true})json");
    // Here the stored fields come back with the id added, and all four records are listed, the one
    // left out of the pending list included.
    QTest::newRow("library, reminder records") << "library" << "/institute/get_library_view_reminder_mobile1" << QStringList()
        << QByteArray(R"json({"due_date":"2025-02-28","email":"","father_name":"Arun\t","last_update":"2025-03-10 12:00:00","member_id":1,"member_name":"Zoë \"Z\" \\ 😀","membership_fee":"1200.50","membership_type":"monthly","phone":"","remaining_balance":"0.00","reminder_date":"2025-02-25","reminder_days":"30","table_number":""})json" "\n"
                   R"json({"due_date":"2025-04-04","email":"t@example.test","father_name":"","last_update":"2025-03-10 12:00:00","member_id":2,"member_name":"  Trim  ","membership_fee":"0.00","membership_type":"","phone":"","remaining_balance":"300.00","reminder_date":"2025-04-01","reminder_days":"30","table_number":""})json" "\n"
                   R"json({"due_date":"2025-03-10","email":"","father_name":"","last_update":"2025-03-10 12:00:00","member_id":4,"member_name":"No Day","membership_fee":"0.00","membership_type":"","phone":"","remaining_balance":"50.25","reminder_date":"2025-03-07","reminder_days":"0","table_number":""})json" "\n"
                   R"json({"due_date":"2024-12-31","email":"","father_name":"","last_update":"2025-03-10 12:00:00","member_id":5,"member_name":"Half Days","membership_fee":"0.00","membership_type":"","phone":"","remaining_balance":"-5.00","reminder_date":"2024-12-28","reminder_days":"30.5","table_number":""})json" "\n")
        << QByteArray(R"json({"reminders":[{"due_date":"2025-02-28","email":"","father_name":"Arun\t","id":7,"last_update":"2025-03-10 12:00:00","member_id":1,"member_name":"Zoë \"Z\" \\ 😀","membership_fee":"1200.50","membership_type":"monthly","phone":"","remaining_balance":"0.00","reminder_date":"2025-02-25","reminder_days":"30","table_number":""},{"due_date":"2025-04-04","email":"t@example.test","father_name":"","id":8,"last_update":"2025-03-10 12:00:00","member_id":2,"member_name":"  Trim  ","membership_fee":"0.00","membership_type":"","phone":"","remaining_balance":"300.00","reminder_date":"2025-04-01","reminder_days":"30","table_number":""},{"due_date":"2025-03-10","email":"","father_name":"","id":9,"last_update":"2025-03-10 12:00:00","member_id":4,"member_name":"No Day","membership_fee":"0.00","membership_type":"","phone":"","remaining_balance":"50.25","reminder_date":"2025-03-07","reminder_days":"0","table_number":""},{"due_date":"2024-12-31","email":"","father_name":"","id":10,"last_update":"2025-03-10 12:00:00","member_id":5,"member_name":"Half Days","membership_fee":"0.00","membership_type":"","phone":"","remaining_balance":"-5.00","reminder_date":"2024-12-28","reminder_days":"30.5","table_number":""}],"success":true})json");
}

// The members whose fee is due get their reminders in one go, each stored
// as the text its values make, and the list answers them with the others:
// members of odd values (texts to escape, numbers where texts are kept,
// dates that read as none) from a store a reader answers beside the writes.
void ReceiptWireTest::remindersMadeAsWritten()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, records);
    QFETCH(QByteArray, body);
    // Declared before the fixture, so it is destroyed after it: the store has closed its file by
    // the time the folder is removed.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The store goes into a file for this test. The other tests in this class take the fixture as
    // it comes.
    Fixture f([&](BackendConfig &c) { c.databasePath = dir.filePath(QStringLiteral("store.sqlite")); });
    *f.now = kWireNow;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = business(f, kind);
    RecordStore &store = f.backend->records();
    // Any kind other than "gym" is treated as the library, for the members and for the reminders
    // made from them.
    const QString memberKind = kind == QLatin1String("gym") ? QStringLiteral("gym_member") : QStringLiteral("library_member");
    const QString dueKind = kind == QLatin1String("gym") ? QStringLiteral("gym_fee_due") : QStringLiteral("library_fee_due");
    // The due dates follow from joining_date and reminder_days. Joined on 2025-01-29 for 30 days
    // gives 2025-02-28; a time after the date is ignored, so 2025-03-05 gives 2025-04-04; "soon"
    // is no date, and the due date is today. 30.5 days from 2024-11-30 give 2024-12-31, so the
    // half counts as a full day. A fee of "abc" is stored as 0.00, and the balance " 300 " as
    // 300.00.
    const QList<QJsonObject> members{
        {{"member_name", "Zo\u00eb \"Z\" \\ \U0001F600"}, {"father_name", "Arun\t"}, {"phone", 9820011223.0}, {"member_image", "pics/a.png"},
         {"joining_date", day(-40)}, {"reminder_days", "30"}, {"membership_fee", "1200.5"}, {"remaining_balance", "0"},
         {"membership_type", "monthly"}, {"table_number", 4}},
        {{"member_name", "  Trim  "}, {"email", "t@example.test"}, {"joining_date", day(-5) + "T08:00:00"}, {"reminder_days", 30},
         {"membership_fee", 1200}, {"remaining_balance", " 300 "}},
        {{"member_name", "All Paid"}, {"joining_date", day(-5)}, {"reminder_days", "30"}, {"membership_fee", "1200"},
         {"remaining_balance", "0"}},
        {{"member_name", "No Day"}, {"joining_date", "soon"}, {"reminder_days", 0}, {"remaining_balance", 50.25}},
        {{"member_name", "Half Days"}, {"joining_date", day(-100)}, {"reminder_days", 30.5}, {"membership_fee", "abc"},
         {"remaining_balance", "-5"}},
    };
    // The order decides the ids, which stand in the expected texts as member_id, so a new member
    // has to go at the end and moves the ids of the reminders.
    for (const QJsonObject &m : members)
        QVERIFY(store.insert(me.id, memberKind, m));
    // A copy of the first member, whose period is over, is added and deleted at once. It would be
    // due if it still counted, so a reminder for it would show up as a fifth record.
    QVERIFY(store.softDelete(me.id, *store.insert(me.id, memberKind, members.first())));
    // The first call has two jobs: it makes the missing reminders and answers the list with them
    // in it. Both results are checked below, the stored texts and the body.
    const Answer a = f.client->postForm(path, pairs(QStringList{"user_id", QString::number(me.id)} + fields), me.token);
    QCOMPARE(a.status, 200);
    QByteArray made;
    // Which::All is used so that records in any state are counted, and one made by mistake cannot
    // stay hidden. The stored text is compared, not the parsed data, so the order of keys and the
    // escapes count too.
    for (const Record &r : store.list(me.id, dueKind, RecordStore::Which::All))
        made += r.text + '\n';
    QCOMPARE(made, records);
    QCOMPARE(a.body, body);
    // The reminders the first call made were written from their texts; read
    // from the store the next time, they answer the same.
    const Answer again = f.client->postForm(path, pairs(QStringList{"user_id", QString::number(me.id)} + fields), me.token);
    // The same body also shows that the second call made no further reminders, since new ones
    // would appear in the list with new ids.
    QCOMPARE(again.body, body);
}

TESSA_TEST_CLASS(ReceiptWireTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_receipt_wire.moc"

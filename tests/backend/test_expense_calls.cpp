// The expense calls over real HTTP: every type of expense saved under the
// expense's own keys with its bill (a picture or a PDF) as a protected
// file, the month's list, one expense's details, the soft delete with its
// restore date, and another account's expense refused everywhere.

#include "backend_test_kit.h"
#include "core/json_read.h"
#include "store/record_shapes.h"
#include "handlers/expense_shape.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

// Sends expense calls through the fixture's HTTP client and checks both the answer and what the
// backend's record store holds afterwards. Each test function, and each row of a data-driven one,
// starts its own Fixture, so accounts, records and files never carry over between runs. A test
// first checks that the fixture started, then adds an account and uses its token for the calls.
// saveElectricity and expensesIn are the shared write and read paths, while the tests of other
// expense types build their own form fields. Dates of the soft delete are measured against the
// fixture's clock, not the machine's.
class ExpenseCallsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row
    // added there. Renaming only one of the two leaves QFETCH with no row to read.
    void everyTypeSavedWithItsBill_data();
    void everyTypeSavedWithItsBill();
    void refusals_data();
    void refusals();
    void productBoughtWithoutPriceOrByLibraryMethods_data();
    void productBoughtWithoutPriceOrByLibraryMethods();
    void monthListDetailsAndDelete();
    void anotherAccountsExpenseRefused();
    void demoAccountsHaveExpensesWithBills();
};

namespace {

// One address takes all the expense types; the expense_type field tells them apart.
const QString kSaveExpense = QStringLiteral("/institute/process_expense1");
// The list, the details and the delete share this address, and the action field picks between
// them.
const QString kInfo = QStringLiteral("/institute/get_expense_information1");

// Draws the picture in memory, so the tests need no image file on disk. The server writes pictures
// again, so the served copy is checked by decoding it and not against these bytes.
QByteArray billPng()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(0xEE, 0xEE, 0xE0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Carries the PDF header and end mark with almost nothing between. Unlike the picture, it has to
// come back from the server byte for byte.
const QByteArray kPdf = QByteArrayLiteral("%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");

using Fields = QList<QPair<QString, QString>>;

// Takes the list by value, so the caller's own list stays as it was. The email goes in front first
// and the id in front of it, which leaves user_id, user_email and then the given fields.
Fields withIdentity(const Owner &o, Fields fields)
{
    fields.prepend({"user_email", o.email});
    fields.prepend({"user_id", QString::number(o.id)});
    return fields;
}

// An electricity bill of the day, as the entry page sends it.
Answer saveElectricity(Fixture &f, const Owner &o, const QString &day, const QString &total, const QByteArray &bill = {})
{
    const Fields fields = withIdentity(o, {{"expense_type", "electricity"}, {"receiver_name", "KSEB"},
                                           {"payment_date", day}, {"payee_name", "KSEB"}, {"total_amount", total},
                                           {"amount_in_words", ""}, {"payment_method", "Cash"}});
    // With no bill the part name, file name and content type are empty too, so the expense goes
    // out as fields alone.
    if (bill.isEmpty())
        return f.client->postMultipart(kSaveExpense, fields, {}, {}, {}, {}, o.token);
    // The part is declared as plain bytes, so nothing in its header tells the server that the bill
    // is a picture.
    return f.client->postMultipart(kSaveExpense, fields, "bill_image", "bill.png", "application/octet-stream", bill, o.token);
}

// An answer without an expenses array reads as an empty list here. A refused call and a month with
// no expenses therefore look the same, and tests of a refusal check the status themselves.
QJsonArray expensesIn(Fixture &f, const Owner &o, const QString &month, const QString &year)
{
    Fields query{{"action", "get_expenses"}, {"user_id", QString::number(o.id)}, {"user_email", o.email}};
    // An empty month is left out of the query instead of being sent blank; that is how a whole
    // year is asked for.
    if (!month.isEmpty())
        query.append({"month", month});
    if (!year.isEmpty())
        query.append({"year", year});
    return f.client->get(kInfo, query, o.token).json.value("expenses").toArray();
}

} // namespace

// The suffix is added to the names of the shared fields, while the fields in own keep their plain
// names. The file's part name needs a column of its own because it does not follow the suffix:
// salary has the suffix _salary but sends bill_image, and water has no suffix but sends
// bill_image_water.
void ExpenseCallsTest::everyTypeSavedWithItsBill_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<Fields>("own");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("bill"); // "png", "pdf" or none
    QTest::addRow("rent") << "rent" << "" << Fields{{"landlord_name", "Shree"}, {"one_month_amount", "20000.00"}}
                          << "receipt_image" << "pdf";
    QTest::addRow("electricity") << "electricity" << "" << Fields{{"units_consumed", "3"}, {"rate_per_unit", "33.33"}}
                                 << "bill_image" << "png";
    QTest::addRow("water") << "water" << "" << Fields{{"bill_type", "bottle"}, {"bottle_quantity", "5"}}
                           << "bill_image_water" << "png";
    // An empty bill column means that no file is sent, so the part name of this row goes unused.
    QTest::addRow("new product") << "new_product" << "_product" << Fields{{"product_name", "Mats"}} << "bill_image" << "";
    QTest::addRow("repair") << "repair" << "" << Fields{{"repair_service", "FixIt"}} << "bill_image" << "pdf";
    QTest::addRow("recharge") << "recharge_bill" << "_recharge" << Fields{{"recharge_type", "Mobile"}}
                              << "bill_image_recharge" << "png";
    QTest::addRow("salary") << "employee_salary" << "_salary" << Fields{{"employee_name", "Ravi"}} << "bill_image" << "pdf";
    QTest::addRow("advertisement") << "advertisement" << "_advertisement" << Fields{{"creater_name", "Anil"}}
                                   << "bill_image_advertisement" << "png";
    QTest::addRow("other") << "other" << "_other" << Fields{{"description", "Cleaning"}} << "bill_image" << "";
}

void ExpenseCallsTest::everyTypeSavedWithItsBill()
{
    QFETCH(QString, type);
    QFETCH(QString, suffix);
    QFETCH(Fields, own);
    QFETCH(QString, part);
    QFETCH(QString, bill);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@gym.test");
    // For the recharge row these become payment_date_recharge, total_amount_recharge and so on.
    // The checks below read the stored record by the plain names, so a suffix that reached the
    // store would fail them.
    Fields fields = withIdentity(me, {{"expense_type", type},
                                      {"payment_date" + suffix, "2025-03-07"},
                                      {"property_address" + suffix, "12 Hill Road"},
                                      {"pincode" + suffix, "400050"},
                                      {"payee_name" + suffix, "Payee"},
                                      {"total_amount" + suffix, "100.00"},
                                      {"amount_in_words" + suffix, "one hundred only"},
                                      {"payment_method" + suffix, "net banking"}});
    fields += own;
    // Empty bytes stand for no bill from here on, both for the choice of call and for the early
    // return below.
    const QByteArray bytes = bill == "pdf" ? kPdf : bill == "png" ? billPng() : QByteArray();
    const Answer a = bytes.isEmpty()
                         ? f.client->postMultipart(kSaveExpense, fields, {}, {}, {}, {}, me.token)
                         : f.client->postMultipart(kSaveExpense, fields, part, "bill." + bill, "application/octet-stream", bytes,
                                                   me.token);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.json.value("success"), QJsonValue(true));
    const QList<Record> stored = f.backend->records().list(me.id, RecordShapes::expense().kind);
    QCOMPARE(stored.size(), 1);
    const QJsonObject &data = stored[0].data;
    // An empty text is the pass; when a record does not fit the shape, the failed compare prints
    // what mismatch returned.
    QCOMPARE(RecordShapes::expense().mismatch(data), QString());
    QCOMPARE(data.value("expense_type").toString(), type);
    QCOMPARE(data.value("payee_name").toString(), QString("Payee"));
    QCOMPARE(data.value("total_amount").toDouble(), 100.0);
    QCOMPARE(data.value("payment_method").toString(), QString("net banking"));
    // The type's own fields must be stored as text, even those that look like numbers. toString
    // gives an empty text for a JSON number, so units_consumed has to be kept as "3" and not as 3.
    for (const auto &[key, value] : own)
        QCOMPARE(data.value(key).toString(), value);

    // The record keeps the file under bill_image whichever part name it came in, be it
    // receipt_image for rent or bill_image_water for water.
    const QString storedBill = data.value("bill_image").toString();
    // A type saved without a file must leave the path empty, and there is nothing to fetch after
    // that.
    if (bytes.isEmpty()) {
        QCOMPARE(storedBill, QString());
        return;
    }
    // The path is stored without a leading slash, which is why one is put in front when the file
    // is fetched. Its ending must match the kind of file sent.
    QVERIFY2(storedBill.startsWith("expensereceipt/") && storedBill.endsWith("." + bill), qPrintable(storedBill));
    // Served only with the owner's token, as it was sent (a picture written again).
    const Answer file = f.client->get("/" + storedBill, me.token);
    QCOMPARE(file.status, 200);
    // The part was sent as application/octet-stream, so the right type here cannot have come from
    // the upload's header.
    QCOMPARE(file.contentType, bill == "pdf" ? QByteArray("application/pdf") : QByteArray("image/png"));
    QVERIFY(bill == "pdf" ? file.body == kPdf : !QImage::fromData(file.body).isNull());
    // The same path without a token is 401. With another account's token it is 404, which
    // anotherAccountsExpenseRefused checks.
    QCOMPARE(f.client->get("/" + storedBill).status, 401);
}

// A row either names one field to overwrite or leaves the field empty and brings a bad bill. The
// status differs by kind: an unknown type or a bad bill fails with an HTTP error, while a bad
// value in a known field is answered with 200 and no success in the JSON.
void ExpenseCallsTest::refusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("bill");
    QTest::addColumn<int>("status");
    QTest::addRow("unknown type") << "expense_type" << "holiday" << QByteArray() << 400;
    // Two spaces, so a name of blanks alone has to count as no name.
    QTest::addRow("no payee") << "payee_name" << "  " << QByteArray() << 200;
    QTest::addRow("zero total") << "total_amount" << "0.00" << QByteArray() << 200;
    QTest::addRow("negative total") << "total_amount" << "-200.00" << QByteArray() << 200;
    QTest::addRow("method of no kind") << "payment_method" << "Barter" << QByteArray() << 200;
    // Sent below as bill.png with the type image/png, so only a look at the content can refuse it.
    QTest::addRow("a bill that is no picture or PDF") << "" << "" << QByteArray("GIF89a-not-really") << 400;
    // 5242881 bytes, one more than 5 MB. The content is no picture either, so 413 instead of 400
    // means that the size is judged before the kind of file.
    QTest::addRow("a bill over 5 MB") << "" << "" << QByteArray(5 * 1024 * 1024 + 1, 'x') << 413;
}

void ExpenseCallsTest::refusals()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QByteArray, bill);
    QFETCH(int, status);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@gym.test");
    // A complete repair expense that breaks no rule by itself, so a refusal comes from the one
    // thing the row changes.
    Fields fields = withIdentity(me, {{"expense_type", "repair"}, {"payment_date", "2025-03-07"}, {"payee_name", "FixIt"},
                                      {"total_amount", "350.00"}, {"payment_method", "UPI"}});
    // The binding is a reference, so the value changes inside the list. The rows with an empty
    // field match no name and leave all the fields as they are.
    for (auto &[name, v] : fields)
        if (name == field)
            v = value;
    const Answer a = bill.isEmpty()
                         ? f.client->postMultipart(kSaveExpense, fields, {}, {}, {}, {}, me.token)
                         : f.client->postMultipart(kSaveExpense, fields, "bill_image", "bill.png", "image/png", bill, me.token);
    QCOMPARE(a.status, status);
    // Compared with true instead of expecting false, so an error answer that has no success key
    // passes as well.
    QVERIFY(a.json.value("success") != QJsonValue(true));
    // A refusal must also leave nothing behind in the store.
    QVERIFY(f.backend->records().list(me.id, RecordShapes::expense().kind).isEmpty());
}

void ExpenseCallsTest::productBoughtWithoutPriceOrByLibraryMethods_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("method");
    QTest::addColumn<double>("stored");
    // The same 0.00 is refused for a repair in refusals; only the type differs in what a zero
    // total means.
    QTest::addRow("no price: 0.00, no words") << "0.00" << "Cash" << 0.0;
    QTest::addRow("bank transfer") << "1250.50" << "Bank Transfer" << 1250.5;
    QTest::addRow("cheque") << "99.00" << "Cheque" << 99.0;
}

// An item stocked without a price is booked at 0.00; the library's own
// payment methods are taken.
void ExpenseCallsTest::productBoughtWithoutPriceOrByLibraryMethods()
{
    QFETCH(QString, total);
    QFETCH(QString, method);
    QFETCH(double, stored);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@institute.test");
    // No user_id or user_email is sent, so the account has to come from the token alone. The payee
    // is empty too, which a new product may have although a repair may not.
    const Fields fields{{"save_product", "1"}, {"expense_type", "new_product"}, {"property_address_product", ""},
                        {"payment_date_product", "2025-03-07"}, {"pincode_product", ""}, {"payee_name_product", ""},
                        {"product_name", "Chairs"}, {"product_quantity", "4"}, {"total_amount_product", total},
                        {"amount_in_words_product", ""}, {"payment_method_product", method}};
    const Answer a = f.client->postMultipart(kSaveExpense, fields, {}, {}, {}, {}, me.token);
    QCOMPARE(a.status, 200);
    // The answer's body is the failure message, so a refusal shows its reason in the test log.
    QVERIFY2(a.json.value("success") == QJsonValue(true), a.body.constData());
    const auto kept = f.backend->records().list(me.id, RecordShapes::expense().kind);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().data.value("total_amount").toDouble(), stored);
    // The method is kept in the spelling it was sent in, "Bank Transfer" with its capitals and
    // space.
    QCOMPARE(kept.first().data.value("payment_method").toString(), method);
}

void ExpenseCallsTest::monthListDetailsAndDelete()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@hotel.test");
    // One bill in February and two in March, so the month filter has something to leave out. Only
    // the one of 2 March has a picture.
    QCOMPARE(saveElectricity(f, me, "2025-02-27", "900.00").status, 200);
    QCOMPARE(saveElectricity(f, me, "2025-03-02", "1500.50", billPng()).status, 200);
    QCOMPARE(saveElectricity(f, me, "2025-03-20", "700.00").status, 200);

    const QJsonArray march = expensesIn(f, me, "3", "2025");
    QCOMPARE(march.size(), 2);
    // The latest payment date comes first: 20 March at index 0 and 2 March at index 1.
    const QJsonObject newest = march[0].toObject();
    QCOMPARE(newest.value("payment_date").toString(), QString("2025-03-20"));
    QCOMPARE(march[1].toObject().value("total_amount").toDouble(), 1500.5);
    QVERIFY(march[1].toObject().value("bill_image").toString().startsWith("expensereceipt/"));
    // This expense was saved without a bill, yet bill_image must still be among its keys.
    for (const char *key : {"id", "table", "expense_type", "payee_name", "payment_date", "total_amount", "bill_image"})
        QVERIFY2(newest.contains(key), key);
    // The id is read with toInteger below, which gives 0 for a text, so it must arrive as a JSON
    // number.
    QVERIFY(isWholeNumber(newest.value("id")));
    QCOMPARE(expensesIn(f, me, "", "2025").size(), 3); // "All" months
    // A month out of range is an error, not an empty list.
    QCOMPARE(f.client->get(kInfo, {{"action", "get_expenses"}, {"month", "13"}}, me.token).status, 400);

    const qint64 id = newest.value("id").toInteger();
    const Answer details = f.client->postForm(
        kInfo, {{"action", "get_expense_details"}, {"expense_id", QString::number(id)}, {"table", "expenses"}}, me.token);
    QCOMPARE(details.json.value("success"), QJsonValue(true));
    const QJsonObject shown = details.json.value("expense_details").toObject();
    QCOMPARE(shown.value("receiver_name").toString(), QString("KSEB"));
    QCOMPARE(shown.value("total_amount").toDouble(), 700.0);
    // Its fields in the order an expense lists them, the rest by name after.
    const QStringList order = JsonRead::keysInOrder(details.body, "expense_details");
    // The order is read from the raw body because QJsonObject sorts its keys and would hide it.
    QCOMPARE(order.mid(0, 6), (QStringList{"id", "table", "expense_type", "payee_name", "payment_date", "total_amount"}));
    // Equal counts mean that the ordered list neither drops nor repeats a key.
    QCOMPARE(order.size(), shown.size());
    QVERIFY(order.indexOf("created_at") < order.indexOf("receiver_name"));

    // The delete names the expense as delete_id, where the details call uses expense_id.
    const Answer deleted = f.client->postForm(
        kInfo, {{"action", "delete_expense"}, {"delete_id", QString::number(id)}, {"table", "expenses"}}, me.token);
    QCOMPARE(deleted.json.value("success"), QJsonValue(true));
    const QDateTime until = QDateTime::fromString(deleted.json.value("permanent_delete_date").toString(), "yyyy-MM-dd HH:mm:ss");
    QVERIFY(until.isValid());
    // Thirty days are counted from the fixture's clock. Both dates are in local time and only the
    // day is compared, so the time of day does not matter.
    QCOMPARE(until.date(), QDateTime::fromMSecsSinceEpoch(*f.now).addDays(30).date());
    QCOMPARE(expensesIn(f, me, "3", "2025").size(), 1);
    // Kept for the bin's restore.
    QCOMPARE(f.backend->records().list(me.id, RecordShapes::expense().kind, RecordStore::Which::All).size(), 3);
}

void ExpenseCallsTest::anotherAccountsExpenseRefused()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner owner = addOwner(f, "owner@gym.test");
    const Owner other = addOwner(f, "other@gym.test");
    QCOMPARE(saveElectricity(f, owner, "2025-03-02", "1500.00", billPng()).status, 200);
    // Read through the owner's own list, which gives the real id and bill path for the other
    // account to try.
    const QJsonObject mine = expensesIn(f, owner, "3", "2025")[0].toObject();
    const QString id = QString::number(mine.value("id").toInteger());

    QVERIFY(expensesIn(f, other, "3", "2025").isEmpty());
    // The answer is 404 and not 403, so the other account is told only that there is no such
    // expense.
    QCOMPARE(f.client->postForm(kInfo, {{"action", "get_expense_details"}, {"expense_id", id}}, other.token).status, 404);
    QCOMPARE(f.client->get("/" + mine.value("bill_image").toString(), other.token).status, 404);
    QCOMPARE(f.client->postForm(kInfo, {{"action", "delete_expense"}, {"delete_id", id}}, other.token).status, 404);
    // Naming the owner's account is refused before anything is read.
    QCOMPARE(f.client->get(kInfo, {{"action", "get_expenses"}, {"user_id", QString::number(owner.id)}}, other.token).status,
             403);
    // The refused delete must not have touched the owner's record.
    QCOMPARE(f.backend->records().list(owner.id, RecordShapes::expense().kind).size(), 1);
}

void ExpenseCallsTest::demoAccountsHaveExpensesWithBills()
{
    // The callback changes the configuration the backend starts with; demo is what fills in the
    // accounts read below.
    Fixture f([](BackendConfig &c) { c.demo = true; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    for (const char *kind : {"gym", "hotel", "institute", "library"}) {
        const auto account = f.backend->accountByEmail(QString::fromLatin1(kind) + "@demo.tessarivolund.test");
        // Must come before account->id is read, since a missing account would have nothing to
        // point to.
        QVERIFY(account);
        QSet<QString> types, months, bills;
        for (const Record &r : f.backend->records().list(account->id, RecordShapes::expense().kind)) {
            QCOMPARE(RecordShapes::expense().mismatch(r.data), QString());
            types.insert(r.data.value("expense_type").toString());
            // The first seven characters are the year and month, so "2025-03-07" counts as
            // "2025-03".
            months.insert(r.data.value("payment_date").toString().left(7));
            const QString bill = r.data.value("bill_image").toString();
            if (!bill.isEmpty())
                bills.insert(bill.section('.', -1));
        }
        QVERIFY2(types.size() >= 3, kind);
        QVERIFY2(months.size() >= 3, kind);
        // An exact match: each demo account needs at least one picture and one PDF, and no bill of
        // another ending.
        QCOMPARE(bills, (QSet<QString>{"png", "pdf"}));
    }
}

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included after it, as
// the line below does.
TESSA_TEST_CLASS(ExpenseCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_expense_calls.moc"

// The invoice calls over real HTTP: created with the next number of the
// account and amounts worked out in paise, refused when the form is wrong,
// listed by period with a search, shown and soft-deleted only for the
// owning account; the demo accounts' invoices.

#include "backend_test_kit.h"
#include "store/account_store.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QJsonArray>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Drives the invoice calls end to end against a backend that each test starts for itself, and
// checks both the JSON answers and the records left in the store. Helpers sign up an owner under a
// fixed clock, build a form that is accepted as it stands, and post it; the tests then change one
// thing at a time and compare the outcome. The amounts, dates and "INV-" numbers expected below
// all follow from that form, that clock and the order in which invoices are created, so changing
// any of these shifts the expected values.
const QString kCreate = QStringLiteral("/institute/create_invoice1");
const QString kInvoiceList = QStringLiteral("/institute/get_invoices1");
const QString kInvoiceDetails = QStringLiteral("/institute/get_invoice_details1");
const QString kInvoiceDelete = QStringLiteral("/institute/delete_invoice1");

// Monday 10 March 2025, noon UTC.
constexpr qint64 kInvoiceNow = 1741608000000;

// Sets the clock before the account is added, so sign-up and all later calls see the same day. The
// company name and GST number given here come back in created invoices as institute_name and
// institute_gst.
Owner gymOwner(Fixture &f, const QString &email)
{
    *f.now = kInvoiceNow;
    return addOwner(f, email, [](NewAccount &a) {
        a.companyName = QStringLiteral("Iron Pulse");
        a.address = QStringLiteral("12 Hill Road");
        a.pincode = QStringLiteral("400050");
        a.gstNumber = QStringLiteral("27AAPFI1234K1Z5");
    });
}

// A form that is accepted unchanged, dated five days before the fixed clock by default and with
// due_date left blank. Worked through: 3 x 33.33 = 99.99 and 2 x 10.50 = 21.00 give a subtotal of
// 120.99; less 5.00 is 115.99; 18% of that is 20.8782, rounded to 20.88; the total is 136.87. With
// 50.00 paid, 86.87 remains due.
QJsonObject form(const QString &customer, const QString &date = QStringLiteral("2025-03-05"))
{
    return {{"invoice_date", date},
            {"due_date", ""},
            {"customer_name", customer},
            {"customer_email", "c@example.test"},
            {"customer_phone", "98200 11223"},
            {"customer_address", "Pune"},
            {"customer_gst", ""},
            {"items", QJsonArray{QJsonObject{{"description", "Plan"}, {"quantity", 3.0}, {"unit_price", 33.33}},
                                 QJsonObject{{"description", "Kit"}, {"quantity", 2.0}, {"unit_price", 10.5}}}},
            {"discount_amount", 5.0},
            {"tax_percent", 18.0},
            {"amount_paid", 50.0},
            {"payment_mode", "UPI"},
            {"notes", "Thanks"},
            {"terms", "Pay by the due date."}};
}

// Gives an empty object when the call is refused or reports no success, so a failure shows up in
// the caller's own compare, as an empty number or an id of 0.
QJsonObject created(Fixture &f, const Owner &o, const QJsonObject &body)
{
    const Answer a = f.client->postJson(kCreate, body, o.token);
    return a.status == 200 && a.json.value("success").toBool() ? a.json.value("invoice").toObject() : QJsonObject();
}

// Keeps the names in the order the server sent them, so comparing the list also checks the
// sorting. The status is not looked at: an answer without an "invoices" array gives an empty list.
QStringList invoiceCustomers(Fixture &f, const Owner &o, const QJsonObject &body, QJsonObject *range = nullptr)
{
    const Answer a = f.client->postJson(kInvoiceList, body, o.token);
    QStringList names;
    for (const QJsonValue &v : a.json.value("invoices").toArray())
        names << v.toObject().value("customer_name").toString();
    if (range)
        *range = a.json.value("range").toObject();
    return names;
}

}  // namespace

// Qt Test runs each private slot as a test, and one with a matching "_data" slot runs once per row
// of it. Every test, and so every row, builds its own Fixture, which is why numbering can be
// expected to start at INV-0001 each time and the tests don't depend on their order.
class InvoiceCallsTest : public QObject {
    Q_OBJECT
private slots:
    void guarded_data();
    void guarded();
    void createdNumberedAndWorkedOut();
    void badInvoicesRefused_data();
    void badInvoicesRefused();
    void listedByPeriodAndSearch();
    void otherAccountsInvoiceRefused_data();
    void otherAccountsInvoiceRefused();
    void softDeletedWithRestoreDate();
    void demoAccountsHaveInvoicesOfEveryStatus();
};

void InvoiceCallsTest::guarded_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &p : {kCreate, kInvoiceList, kInvoiceDetails, kInvoiceDelete})
        QTest::newRow(qPrintable(p)) << p;
}

void InvoiceCallsTest::guarded()
{
    QFETCH(QString, path);
    Fixture f;
    // QVERIFY2 returns from the test when it fails, so the client is not used if the backend did
    // not start.
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = gymOwner(f, "me@gym.test");
    const Owner other = gymOwner(f, "other@gym.test");
    // The body is no valid invoice form and no invoice with id 1 has been made, so getting 401
    // rather than 400 or 404 shows that the token is checked before the body is acted on.
    QCOMPARE(f.client->postJson(path, {{"id", 1}}).status, 401);
    QCOMPARE(f.client->postJson(path, {{"id", 1}}, "not-a-token").status, 401);
    // A user id naming another account is refused, whatever the call.
    QCOMPARE(f.client->postJson(path, {{"id", 1}, {"user_id", QString::number(other.id)}}, me.token).status, 403);
}

void InvoiceCallsTest::createdNumberedAndWorkedOut()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = gymOwner(f, "me@gym.test");
    const Owner other = gymOwner(f, "other@gym.test");
    const QJsonObject first = created(f, me, form("Asha"));
    QCOMPARE(first.value("invoice_number").toString(), QStringLiteral("INV-0001"));
    QCOMPARE(first.value("subtotal").toDouble(), 120.99);
    QCOMPARE(first.value("discount_amount").toDouble(), 5.0);
    // The tax is taken after the discount: 18% of 115.99 is 20.88, whereas 18% of the full 120.99
    // would be 21.78.
    QCOMPARE(first.value("tax_amount").toDouble(), 20.88);
    QCOMPARE(first.value("total_amount").toDouble(), 136.87);
    QCOMPARE(first.value("amount_paid").toDouble(), 50.0);
    QCOMPARE(first.value("payment_status").toString(), QStringLiteral("partial"));
    QCOMPARE(first.value("institute_name").toString(), QStringLiteral("Iron Pulse"));
    QCOMPARE(first.value("institute_gst").toString(), QStringLiteral("27AAPFI1234K1Z5"));
    const QJsonArray items = first.value("items").toArray();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].toObject().value("amount").toDouble(), 99.99);
    QVERIFY(first.value("id").toInteger() > 0);
    // 1.005 rounds up to the paisa; fully paid is "paid".
    QJsonObject body = form("Ravi");
    // 1.005 has no exact binary form and is stored slightly below its value, so multiplying by 100
    // and rounding plainly would give 100 paise, not 101. The 1.01 paid below would then be more
    // than the total and the form would be refused.
    body.insert("items", QJsonArray{QJsonObject{{"description", "Tiny"}, {"quantity", 1.0}, {"unit_price", 1.005}}});
    body.insert("discount_amount", 0.0);
    body.insert("tax_percent", 0.0);
    body.insert("amount_paid", 1.01);
    const QJsonObject second = created(f, me, body);
    QCOMPARE(second.value("invoice_number").toString(), QStringLiteral("INV-0002"));
    QCOMPARE(second.value("total_amount").toDouble(), 1.01);
    QCOMPARE(second.value("payment_status").toString(), QStringLiteral("paid"));
    // Numbers are per account.
    QCOMPARE(created(f, other, form("Zoya")).value("invoice_number").toString(), QStringLiteral("INV-0001"));
    // A deleted invoice's number is not given again.
    QCOMPARE(f.client->postJson(kInvoiceDelete, {{"id", second.value("id")}}, me.token).status, 200);
    // The count goes on from the highest number ever given, not from the invoices still live:
    // after INV-0002 is deleted one is left, yet the next is INV-0003.
    QCOMPARE(created(f, me, form("Meera")).value("invoice_number").toString(), QStringLiteral("INV-0003"));
    // Fifty lines are taken, fifty-one are not.
    QJsonArray fifty;
    for (int i = 0; i < 50; ++i)
        fifty.append(QJsonObject{{"description", QStringLiteral("Line %1").arg(i + 1)}, {"quantity", 1.0}, {"unit_price", 1.005}});
    body.insert("items", fifty);
    // The body still carries the 1.01 paid from the second invoice, which would make this one
    // "partial".
    body.insert("amount_paid", 0.0);
    const QJsonObject big = created(f, me, body);
    // Each line is rounded before the sum: 50 x 1.01 = 50.50. Rounding only the sum of 50 x 1.005
    // would give 50.25.
    QCOMPARE(big.value("subtotal").toDouble(), 50.5);
    QCOMPARE(big.value("payment_status").toString(), QStringLiteral("unpaid"));
    fifty.append(fifty.first());
    body.insert("items", fifty);
    QCOMPARE(f.client->postJson(kCreate, body, me.token).status, 400);
}

// Each row replaces one key of the accepted form, so that key alone is the reason for the refusal.
// The values are wrapped in QJsonValue because Qt Test requires a row's data to have exactly the
// type of its column.
void InvoiceCallsTest::badInvoicesRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    // Spaces alone count as no name.
    QTest::newRow("no name") << "customer_name" << QJsonValue("  ");
    QTest::newRow("no date") << "invoice_date" << QJsonValue("");
    // The right shape but not a day in the calendar, so checking the pattern alone would let it
    // through.
    QTest::newRow("bad date") << "invoice_date" << QJsonValue("2025-02-30");
    // Earlier than the form's own invoice date of 2025-03-05; if that default moves, this row must
    // move with it.
    QTest::newRow("due before date") << "due_date" << QJsonValue("2025-03-01");
    QTest::newRow("no items") << "items" << QJsonValue(QJsonArray());
    QTest::newRow("zero quantity") << "items" << QJsonValue(QJsonArray{QJsonObject{{"description", "A"}, {"quantity", 0}, {"unit_price", 1}}});
    QTest::newRow("no description") << "items" << QJsonValue(QJsonArray{QJsonObject{{"description", ""}, {"quantity", 1}, {"unit_price", 1}}});
    // One paisa above the form's total of 136.87, so the limit is tested at its edge.
    QTest::newRow("paid above total") << "amount_paid" << QJsonValue(136.88);
    QTest::newRow("negative paid") << "amount_paid" << QJsonValue(-1);
    QTest::newRow("unknown mode") << "payment_mode" << QJsonValue("Barter");
    QTest::newRow("long name") << "customer_name" << QJsonValue(QString(151, QLatin1Char('a')));
}

void InvoiceCallsTest::badInvoicesRefused()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = gymOwner(f, "me@gym.test");
    QJsonObject body = form("Asha");
    body.insert(key, value);
    const Answer a = f.client->postJson(kCreate, body, me.token);
    QCOMPARE(a.status, 400);
    QVERIFY(!a.json.value("error").toString().isEmpty());
    // A refusal must leave nothing behind in the store, not just answer with an error.
    QVERIFY(f.backend->records().list(me.id, "invoice").isEmpty());
}

void InvoiceCallsTest::listedByPeriodAndSearch()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = gymOwner(f, "me@gym.test");
    const Owner other = gymOwner(f, "other@gym.test");
    // The dates are deliberately out of step with the order of creation, so sorting by date can be
    // told apart from sorting by number: Meera's is the third made but the oldest of the three in
    // March.
    created(f, me, form("Asha Rao", "2025-03-10"));  // today
    created(f, me, form("Ravi Kumar", "2025-03-12")); // this week
    created(f, me, form("Meera Das", "2025-03-01"));  // this month
    created(f, me, form("Old Client", "2024-11-20"));
    // Dated today as well, so it would appear in the lists below if they were not kept to the
    // calling account.
    created(f, other, form("Not Mine", "2025-03-10"));
    QJsonObject range;
    QCOMPARE(invoiceCustomers(f, me, {{"filter", "today"}, {"month", 3}, {"year", 2025}, {"search", ""}}, &range),
             QStringList{"Asha Rao"});
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(range, (QJsonObject{{"from", "2025-03-10"}, {"to", "2025-03-10"}}));
    QCOMPARE(invoiceCustomers(f, me, {{"filter", "week"}, {"month", 3}, {"year", 2025}, {"search", ""}}, &range),
             (QStringList{"Ravi Kumar", "Asha Rao"}));
    // The week runs Monday to Sunday and takes in days after the clock's today, which is how the
    // invoice of 12 March is included.
    QCOMPARE(range, (QJsonObject{{"from", "2025-03-10"}, {"to", "2025-03-16"}}));
    QCOMPARE(invoiceCustomers(f, me, {{"filter", "month"}, {"month", 3}, {"year", 2025}, {"search", ""}}),
             (QStringList{"Ravi Kumar", "Asha Rao", "Meera Das"}));
    QCOMPARE(invoiceCustomers(f, me, {{"filter", "month"}, {"month", 11}, {"year", 2024}, {"search", ""}}), QStringList{"Old Client"});
    // The year filter ignores the month: March is sent, yet the November invoice is found.
    QCOMPARE(invoiceCustomers(f, me, {{"filter", "year"}, {"month", 3}, {"year", 2024}, {"search", ""}}), QStringList{"Old Client"});
    QCOMPARE(invoiceCustomers(f, me, {{"filter", "year"}, {"month", 1}, {"year", 2025}, {"search", "ravi"}}), QStringList{"Ravi Kumar"});
    // The search ignores case and looks at the invoice number as well as the customer name;
    // Meera's was the third created, hence INV-0003.
    QCOMPARE(invoiceCustomers(f, me, {{"filter", "year"}, {"month", 1}, {"year", 2025}, {"search", "inv-0003"}}), QStringList{"Meera Das"});
    const Answer a = f.client->postJson(kInvoiceList, {{"filter", "today"}, {"month", 3}, {"year", 2025}, {"search", ""}}, me.token);
    const QJsonObject entry = a.json.value("invoices").toArray().first().toObject();
    for (const char *key : {"id", "invoice_number", "customer_name", "invoice_date", "total_amount", "amount_paid",
                            "balance_due", "payment_status", "payment_mode"})
        QVERIFY2(entry.contains(QLatin1String(key)), key);
    // Total less paid: 136.87 - 50.00.
    QCOMPARE(entry.value("balance_due").toDouble(), 86.87);
    QCOMPARE(f.client->postJson(kInvoiceList, {{"filter", "decade"}, {"month", 3}, {"year", 2025}, {"search", ""}}, me.token).status, 400);
}

void InvoiceCallsTest::otherAccountsInvoiceRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("details") << kInvoiceDetails;
    QTest::newRow("delete") << kInvoiceDelete;
}

void InvoiceCallsTest::otherAccountsInvoiceRefused()
{
    QFETCH(QString, path);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = gymOwner(f, "me@gym.test");
    const Owner other = gymOwner(f, "other@gym.test");
    const qint64 theirs = created(f, other, form("Theirs")).value("id").toInteger();
    // Without a real id the 404 below would prove nothing about ownership.
    QVERIFY(theirs > 0);
    const Answer a = f.client->postJson(path, {{"id", theirs}}, me.token);
    // The same answer as for a deleted invoice, so the caller isn't told that the id exists in
    // another account.
    QCOMPARE(a.status, 404);
    QVERIFY(!a.json.value("success").toBool());
    QVERIFY(!a.json.contains("invoice"));
    // The refused delete must not have removed the record from its owner's live list.
    QCOMPARE(f.backend->records().list(other.id, "invoice").size(), 1);
    // The owner still reaches it.
    QCOMPARE(f.client->postJson(kInvoiceDetails, {{"id", theirs}}, other.token).json.value("invoice").toObject().value("customer_name").toString(),
             QStringLiteral("Theirs"));
}

void InvoiceCallsTest::softDeletedWithRestoreDate()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = gymOwner(f, "me@gym.test");
    // Dated on the clock's today, so that the "today" list below would show it if it were not
    // deleted.
    const qint64 id = created(f, me, form("Asha", "2025-03-10")).value("id").toInteger();
    const Answer details = f.client->postJson(kInvoiceDetails, {{"id", id}}, me.token);
    QCOMPARE(details.json.value("invoice").toObject().value("items").toArray().size(), 2);
    const Answer gone = f.client->postJson(kInvoiceDelete, {{"id", id}}, me.token);
    QCOMPARE(gone.status, 200);
    QVERIFY(gone.json.value("success").toBool());
    const QDateTime until = QDateTime::fromString(gone.json.value("restore_before").toString(), "yyyy-MM-dd HH:mm:ss");
    QVERIFY(until.isValid());
    // Only the dates are compared, not the time of day: 10 March plus 30 days is 9 April.
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(kInvoiceNow).date().daysTo(until.date()), 30);
    QVERIFY(invoiceCustomers(f, me, {{"filter", "today"}, {"month", 3}, {"year", 2025}, {"search", ""}}).isEmpty());
    QCOMPARE(f.client->postJson(kInvoiceDetails, {{"id", id}}, me.token).status, 404);
    // The record is kept and can be listed as deleted, although the calls no longer show it.
    QCOMPARE(f.backend->records().list(me.id, "invoice", RecordStore::Which::Deleted).size(), 1);
}

void InvoiceCallsTest::demoAccountsHaveInvoicesOfEveryStatus()
{
    Fixture f([](BackendConfig &c) { c.demo = true; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    for (const char *kind : {"gym", "hotel", "institute", "library"}) {
        const auto account = f.backend->accountByEmail(QString::fromLatin1(kind) + "@demo.tessarivolund.test");
        QVERIFY(account);
        QSet<QString> statuses, months;
        for (const Record &r : f.backend->records().list(account->id, "invoice")) {
            // Every one holds what its details show, as one made on the form would (the dashboard's own too).
            const QJsonObject &d = r.data;
            // Names the account kind and the invoice in a failure message, since the checks run
            // over many records.
            const QString which = QStringLiteral("%1 %2").arg(QString::fromLatin1(kind), d.value("invoice_number").toString());
            QVERIFY2(d.value("invoice_number").toString().startsWith("INV-"), qPrintable(which));
            QVERIFY2(!d.value("customer_name").toString().isEmpty(), qPrintable(which));
            QVERIFY2(!d.value("payment_mode").toString().isEmpty(), qPrintable(which));
            QVERIFY2(!d.value("institute_name").toString().isEmpty(), qPrintable(which));
            QVERIFY2(!d.value("items").toArray().isEmpty(), qPrintable(which));
            double lines = 0;
            for (const QJsonValue &item : d.value("items").toArray())
                lines += item.toObject().value("amount").toDouble();
            // Compared in whole paise, because adding up doubles can leave tiny differences that
            // an exact compare would trip on.
            QCOMPARE(qRound64(d.value("subtotal").toDouble() * 100), qRound64(lines * 100));
            // The same sum as for an invoice made on the form: 120.99 - 5.00 + 20.88 = 136.87.
            QCOMPARE(qRound64((d.value("subtotal").toDouble() - d.value("discount_amount").toDouble()
                               + d.value("tax_amount").toDouble()) * 100),
                     qRound64(d.value("total_amount").toDouble() * 100));
            statuses.insert(r.data.value("payment_status").toString());
            // The first seven characters of the date are year and month, as in "2025-03".
            months.insert(r.data.value("invoice_date").toString().left(7));
        }
        // This also fails for an account with no invoices, for which the loop above would have
        // checked nothing.
        QCOMPARE(statuses, (QSet<QString>{"paid", "partial", "unpaid"}));
        QVERIFY(months.size() >= 3);
    }
}

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included here after it;
// without that its meta-object code would be missing.
TESSA_TEST_CLASS(InvoiceCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_invoice_calls.moc"

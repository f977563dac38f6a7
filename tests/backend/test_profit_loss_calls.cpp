// The profit and loss calls: each kind's rows read from the records its
// screens store, the page-security lock on them, and another account's
// figures refused.

#include "backend_test_kit.h"
#include "handlers/expense_shape.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// These are the real handlers' paths, and the tests send each of them a POST with the same form.
// The answers differ in shape: the gym's figures sit under data, the hotel's under totals, and the
// other two keep theirs at the top level.
const QString kGymPl = QStringLiteral("/institute/gym_profitloss_api1");
const QString kInstitutePl = QStringLiteral("/institute/get_profitloss_data1");
const QString kLibraryPl = QStringLiteral("/institute/library_profit_loss_api1");
const QString kHotelPl = QStringLiteral("/institute/hotel_profit_loss_mobile1");
const QString kVerifySecurity = QStringLiteral("/institute/verify_security_password_api1");

// The month goes out with two digits, matching the form of the stored dates. The records below are
// dated around March 2026, so another month or year here would need new dates there.
QList<QPair<QString, QString>> plMonth(qint64 userId, const QString &month = "03")
{
    return {{"user_id", QString::number(userId)}, {"month", month}, {"year", "2026"}};
}

// One record of each kind that counts, as the screens store them.
void storeMonth(RecordStore &r, qint64 owner)
{
    namespace K = RecordKinds;
    // Day and amount are each stored twice, with the amount once as the text "1500.00" and once as
    // a number. When a check fails in this function, QVERIFY leaves only this function; the
    // calling test is marked as failed but runs on.
    QVERIFY(r.insert(owner, K::feeReceipt,
                     {{"member_name", "Vikram Singh"}, {"trainer", "Ravi"}, {"membership_type", "onemonth"},
                      {"receipt_date", "2026-03-04"}, {"amount_paid", "1500.00"}, {"date", "2026-03-04"}, {"amount", 1500}}));
    // This 700 counts on the hotel's page only. The other pages' totals are worked out without it,
    // so a bill that slipped into them would show.
    QVERIFY(r.insert(owner, K::hotelBill,
                     {{"guest_name", "Farhan Ali"}, {"room_number", "101"}, {"receipt_date", "2026-03-06"},
                      {"amount_paid", "700"}, {"date", "2026-03-06"}, {"amount", 700}}));
    // The one item comes to 2 x 15 = 30 while the sale's total is 420.50, so a page that added up
    // the items instead of reading grand_total would be caught.
    QVERIFY(r.insert(owner, K::sale,
                     {{"sale_date", "2026-03-07"}, {"customer_name", "Meera Iyer"}, {"customer_phone", "9833012345"},
                      {"grand_total", "420.50"}, {"payment_method", "upi"},
                      {"items", QJsonArray{QJsonObject{{"product_name", "Tea"}, {"quantity", 2}, {"unit_price", "15"}}}}}));
    // 600 of the 1000 are paid, which keeps the billed and the paid amount apart. Income takes the
    // 600 where a page counts invoices at all.
    QVERIFY(r.insert(owner, K::invoice,
                     {{"invoice_number", "INV-0007"}, {"customer_name", "Acme"}, {"date", "2026-03-08"},
                      {"total_amount", 1000}, {"amount_paid", 600}, {"payment_status", "partial"}}));
    // Fine and rent are figures of the library's page alone. One is stored as a number and the
    // other as text, and both must count.
    QVERIFY(r.insert(owner, K::bookIssue,
                     {{"member_name", "Asha"}, {"book_title", "Gitanjali"}, {"status", "returned"},
                      {"return_date", "2026-03-09"}, {"fine_amount", 20}, {"rent_amount", "5"}}));
    QVERIFY(r.insert(owner, RecordShapes::expense().kind,
                     {{"expense_type", "electricity"}, {"payee_name", "State Electricity Board"},
                      {"payment_date", "2026-03-02"}, {"total_amount", "800.25"}}));
    // The salary is for February but was recorded on 3 March, and it counts in March: created_at
    // decides, not the period. With the 800.25 above, the month's spending is 2900.25.
    QVERIFY(r.insert(owner, K::salary,
                     {{"employee_name", "Sneha Patil"}, {"employee_position", "Front desk"}, {"period_start", "2026-02-01"},
                      {"period_end", "2026-02-28"}, {"basic_pay", 2000}, {"bonus", 100}, {"net_salary", 2100},
                      {"created_at", "2026-03-03T10:00:00Z"}}));
    // Other months and deleted records do not count.
    QVERIFY(r.insert(owner, RecordShapes::expense().kind, {{"expense_type", "rent"}, {"payment_date", "2026-04-01"}, {"total_amount", 99999}}));
    // The record has to be stored first so that its id can be handed to the deletion. The amount
    // is large enough to throw every total off if the sale still counted.
    QVERIFY(r.softDelete(owner, *r.insert(owner, K::sale, {{"sale_date", "2026-03-10"}, {"grand_total", 99999}})));
}

// Records whose values take every turn of the rows' writing: names to
// escape, amounts as texts and as numbers, keys missing and their
// fallbacks, days out of the month.
void storeOddMonth(RecordStore &r, qint64 owner)
{
    namespace K = RecordKinds;
    const QString expense = RecordShapes::expense().kind;
    // Traced into the expected answers: the first name loses its newline but keeps its quotes,
    // backslash and emoji, and 99.999 becomes 100. A blank member_name falls back to the title,
    // "Walk-in". The date "2026-03-" has no day, so its 5 is left out, giving receipts of 1500 +
    // 100 + 12.5 = 1612.5. The amount "abc" counts as 0, yet its row stays. The text "1e3" is read
    // as 1000, and items that are not a list become an empty one.
    const QList<QPair<QString, QJsonObject>> records{
        {K::feeReceipt, {{"student_name", "Zo\u00eb \"Z\" \\ \U0001F600\n"}, {"fee_type", "term"}, {"course_name", "Maths"},
                         {"date", "2026-03-15T10:00:00Z"}, {"amount", 99.999}, {"trainer", 7}}},
        {K::feeReceipt, {{"title", "  Walk-in  "}, {"member_name", " "}, {"date", "2026-03-31"}, {"amount", " 12.5 "}}},
        {K::feeReceipt, {{"member_name", "No day"}, {"date", "2026-03-"}, {"amount", 5}}},
        {K::hotelBill, {{"guest_name", "\u00dcnal"}, {"room_number", 101}, {"date", "2026-03-20"}, {"amount", "abc"}}},
        {K::sale, {{"sale_date", "2026-03-11"}, {"grand_total", 30},
                   {"items", QJsonArray{QJsonObject{{"name", "Towel"}, {"quantity", "3"}},
                                        QJsonObject{{"product_name", ""}, {"name", "Soap"}, {"unit_price", 2.345}, {"quantity", 1.5}}, 5}}}},
        {K::sale, {{"sale_date", "2026-03-12"}, {"grand_total", "1e3"}, {"customer_name", "\t"}, {"items", "none"}}},
        {K::invoice, {{"number", "N-1"}, {"date", "2026-03-21"}, {"total_amount", "500"}, {"payment_status", "paid"}}},
        {K::invoice, {{"invoice_number", "INV-9"}, {"date", "2026-03-22"}, {"total_amount", 250}}},
        {K::invoice, {{"invoice_number", "INV-10"}, {"date", "2026-03-23"}, {"total_amount", 250}, {"amount_paid", 300}}},
        {K::bookIssue, {{"member_name", "Ravi"}, {"status", "issued"}, {"return_date", "2026-03-09"}, {"fine_amount", 20}}},
        {K::bookIssue, {{"book_title", "Kabir"}, {"status", "returned"}, {"return_date", "2026-03-25T08:00"}, {"rent_amount", 7.5}}},
        {K::bookIssue, {{"book_title", "Tagore"}, {"status", "returned"}, {"return_date", "2026-03-26"}, {"rent_amount", 7.5}}},
        {expense, {{"expense_type", "water"}, {"payment_date", "2026-03-05"}, {"total_amount", 10}}},
        {K::salary, {{"employee_name", "Kiran"}, {"created_at", "2026-03-28T23:59:59Z"}, {"net_salary", "1000.10"}, {"bonus", "x"}}},
    };
    // Records go in one by one in the order of the list, and a failed insert ends the loop.
    for (const auto &[kind, data] : records)
        QVERIFY(r.insert(owner, kind, data));
}

// An absent or empty list gives an empty object, so the comparison that follows fails on its value
// instead of reading past the end.
QJsonObject firstOf(const QJsonValue &list)
{
    return list.toArray().first().toObject();
}

// The switch is stored in capitals, so the lock must hold whatever the case. A page stays locked
// until verify() is called with "ledger-9" for the same session.
Owner guardedOwner(Fixture &f, const QString &email)
{
    return addOwner(f, email, [](NewAccount &a) {
        a.securityPassword = QStringLiteral("ledger-9");
        a.canViewProfitloss = QStringLiteral("YES");
    });
}

// The screen type is the same for all four paths: one pass for "profit_loss" opens whichever of
// them a test is reading. The pass goes to the session of the owner's token.
Answer verify(Fixture &f, const Owner &o, const QString &password)
{
    return f.client->postForm(kVerifySecurity, {{"user_id", QString::number(o.id)}, {"screen_type", "profit_loss"},
                                        {"security_password", password}},
                              o.token);
}

}  // namespace

// Two of the tests check figures worked out by hand, the lock and the refusals by reading parsed
// answers, and the last one compares whole bodies byte for byte. A changed field or rounding rule
// will usually need both the figures and the bodies updated.
class ProfitLossCallsTest : public QObject {
    Q_OBJECT
private slots:
    void rowsAddUpToTheTotals_data();
    void rowsAddUpToTheTotals();
    void figuresOnlyUntilThePasswordIsGiven_data();
    void figuresOnlyUntilThePasswordIsGiven();
    void anotherAccountsFiguresAreRefused_data();
    void anotherAccountsFiguresAreRefused();
    void answersAsWritten_data();
    void answersAsWritten();
};

// The test chooses its checks by path and treats whatever is left as the hotel's, so a new row
// needs its own branch there.
void ProfitLossCallsTest::rowsAddUpToTheTotals_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("gym") << kGymPl;
    QTest::newRow("institute") << kInstitutePl;
    QTest::newRow("library") << kLibraryPl;
    QTest::newRow("hotel") << kHotelPl;
}

void ProfitLossCallsTest::rowsAddUpToTheTotals()
{
    QFETCH(QString, path);
    // The fixture is used without extra routes, so the program's own handlers answer these paths.
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner o = addOwner(f, QStringLiteral("books@pl.test"));
    storeMonth(f.backend->records(), o.id);
    const Answer a = f.client->postForm(path, plMonth(o.id), o.token);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.json.value("success"), QJsonValue(true));
    // An open page leaves the key out altogether; it is not sent as false.
    QVERIFY(!a.json.contains("page_locked"));
    const QJsonObject &j = a.json;

    if (path == kGymPl) {
        const QJsonObject d = j.value("data").toObject();
        // 1500 receipt + 420.50 sale; the invoice stands beside them, the bill is the hotel's.
        QCOMPARE(d.value("total_income").toDouble(), 1920.5);
        // Its section lists what was paid of the invoice, and adds up to that.
        QCOMPARE(d.value("total_invoices").toDouble(), 600.0);
        // 800.25 for electricity plus 2100 in salary. The April rent and the deleted sale have to
        // be missing for this and the income to come out.
        QCOMPARE(d.value("total_expenses").toDouble(), 2900.25);
        // 1920.5 - 2900.25 = -979.75, so the invoice's 600 is no part of the result either.
        QCOMPARE(d.value("profit_loss").toDouble(), -979.75);
        QCOMPARE(firstOf(d.value("receipts")).value("trainer").toString(), QStringLiteral("Ravi"));
        QCOMPARE(firstOf(d.value("receipts")).value("amount_paid").toDouble(), 1500.0);
        const QJsonObject sale = firstOf(d.value("sales_data"));
        QCOMPARE(firstOf(sale.value("items")).value("product_name").toString(), QStringLiteral("Tea"));
        QCOMPARE(firstOf(d.value("invoices")).value("total_amount").toDouble(), 1000.0);
        QCOMPARE(firstOf(d.value("invoices")).value("amount_paid").toDouble(), 600.0);
        const QJsonArray expenses = d.value("expenses").toArray();
        // Expenses and salaries share this list, with the expenses first. The checks on index 1
        // depend on that order, and table tells which kind of record a row came from.
        QCOMPARE(expenses.size(), 2);
        QCOMPARE(expenses.at(1).toObject().value("table").toString(), QStringLiteral("employee_salary_records"));
        QCOMPARE(expenses.at(1).toObject().value("total_amount").toDouble(), 2100.0);
    } else if (path == kInstitutePl) {
        // The institute adds receipts and paid invoices but not sales: 1500 + 600 - 2900.25 =
        // -800.25.
        QCOMPARE(j.value("total_receipts").toDouble(), 1500.0);
        // The unpaid 400 of the invoice is no income.
        QCOMPARE(j.value("total_invoices").toDouble(), 600.0);
        QCOMPARE(j.value("total_expenses").toDouble(), 2900.25);
        QCOMPARE(j.value("profit_loss").toDouble(), -800.25);
        QCOMPARE(j.value("user_email").toString(), QStringLiteral("books@pl.test"));
        const QJsonObject salary = j.value("expenses").toArray().at(1).toObject();
        // The period stays as it was stored, while payment_date is the day part of created_at,
        // "2026-03-03T10:00:00Z".
        QCOMPARE(salary.value("period_start").toString(), QStringLiteral("2026-02-01"));
        QCOMPARE(salary.value("payment_date").toString(), QStringLiteral("2026-03-03"));
    } else if (path == kLibraryPl) {
        QCOMPARE(j.value("total_fines").toDouble(), 20.0);
        QCOMPARE(j.value("total_rent").toDouble(), 5.0);
        // Its invoices section lists the billed total; income takes the paid part.
        QCOMPARE(j.value("total_invoice_amount").toDouble(), 1000.0);
        // The library counts the most sources: receipt, fine, rent, sale and the paid part of the
        // invoice, 2545.5 in all. The hotel's bill is not among them.
        QCOMPARE(j.value("total_income").toDouble(), 1500 + 20 + 5 + 420.5 + 600);
        // Here total_expenses leaves the salaries out, unlike the same key in the gym's and
        // institute's answers. The sum of both is in total_expense_all.
        QCOMPARE(j.value("total_expenses").toDouble(), 800.25);
        QCOMPARE(j.value("total_salaries").toDouble(), 2100.0);
        QCOMPARE(j.value("total_expense_all").toDouble(), 2900.25);
        // This comes to -354.75. QCOMPARE allows doubles a tiny relative difference, so the sums
        // need not match to the last bit.
        QCOMPARE(j.value("profit_loss").toDouble(), 2545.5 - 2900.25);
        QCOMPARE(firstOf(j.value("book_returns")).value("book_title").toString(), QStringLiteral("Gitanjali"));
        QCOMPARE(firstOf(j.value("salaries")).value("bonus").toDouble(), 100.0);
        // In the library's own salary rows the day is called created_date; the pages that mix
        // salaries with expenses call it payment_date.
        QCOMPARE(firstOf(j.value("salaries")).value("created_date").toString(), QStringLiteral("2026-03-03"));
    } else {
        const QJsonObject t = j.value("totals").toObject();
        // Receipts take in the hotel bill: 1500 + 700 = 2200. With the sale the income is 2620.5,
        // less 2900.25 gives -279.75. The invoice does not count here.
        QCOMPARE(t.value("receipts").toDouble(), 2200.0);
        QCOMPARE(t.value("income").toDouble(), 2620.5);
        QCOMPARE(t.value("expenses").toDouble(), 2900.25);
        QCOMPARE(t.value("profit_loss").toDouble(), -279.75);
        // Bills are listed ahead of the fee receipts, whatever their days: this one is of 6 March
        // and the receipt of 4 March follows it.
        const QJsonObject bill = firstOf(j.value("receipts"));
        QCOMPARE(bill.value("guest_name").toString(), QStringLiteral("Farhan Ali"));
        QCOMPARE(bill.value("room_number").toString(), QStringLiteral("101"));
        // The price was stored as the text "15" and has to arrive as a number.
        QCOMPARE(firstOf(firstOf(j.value("sales")).value("items")).value("unit_price").toDouble(), 15.0);
        QCOMPARE(j.value("expenses").toArray().size(), 2);
    }
}

// The list column says where the page's rows are, with "data." in front when they sit one level
// down. An empty text marks a call that is refused outright while locked, so it has no rows to
// look for.
void ProfitLossCallsTest::figuresOnlyUntilThePasswordIsGiven_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("list");
    // The institute's page has a call of its own; the others share theirs
    // with the dashboards, which keep the month's figures.
    QTest::newRow("institute") << kInstitutePl << QString();
    QTest::newRow("gym") << kGymPl << "data.receipts";
    QTest::newRow("library") << kLibraryPl << "receipts";
    QTest::newRow("hotel") << kHotelPl << "receipts";
}

void ProfitLossCallsTest::figuresOnlyUntilThePasswordIsGiven()
{
    QFETCH(QString, path);
    QFETCH(QString, list);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner o = guardedOwner(f, QStringLiteral("guarded@pl.test"));
    storeMonth(f.backend->records(), o.id);
    // section('.', -1) takes the part after the last dot, so both "data.receipts" and "receipts"
    // give the key "receipts"; the prefix only decides which object is searched.
    const auto rowsIn = [&](const Answer &a) {
        const QJsonObject holder = list.startsWith("data.") ? a.json.value("data").toObject() : a.json;
        return holder.value(list.section('.', -1)).toArray().size();
    };

    const Answer locked = f.client->postForm(path, plMonth(o.id), o.token);
    if (list.isEmpty()) {
        QCOMPARE(locked.status, 423);
        // The raw body is searched, not one parsed field, so the name may not turn up anywhere in
        // the answer, an error text included.
        QVERIFY(!locked.body.contains("Vikram"));
    } else {
        QCOMPARE(locked.status, 200);
        // The status stays 200 because the totals are still delivered. A client has to look at
        // page_locked to tell an empty month from a locked page.
        QCOMPARE(locked.json.value("page_locked"), QJsonValue(true));
        QCOMPARE(locked.json.value("screen_type").toString(), QStringLiteral("profit_loss"));
        QCOMPARE(rowsIn(locked), 0);
        QVERIFY(!locked.body.contains("Vikram"));
        // The hotel's rows begin with its bills, so the guest's name is looked for as well as the
        // member's.
        QVERIFY(!locked.body.contains("Farhan"));
    }

    // A wrong password opens nothing; the right one opens this session's page.
    QCOMPARE(verify(f, o, "ledger-8").json.value("success"), QJsonValue(false));
    const Answer still = f.client->postForm(path, plMonth(o.id), o.token);
    // Either form of the lock will do: the institute answers 423, the others a 200 with the
    // page_locked mark.
    QVERIFY(still.status == 423 || still.json.value("page_locked") == QJsonValue(true));
    QCOMPARE(verify(f, o, "ledger-9").json.value("success"), QJsonValue(true));
    const Answer open = f.client->postForm(path, plMonth(o.id), o.token);
    QCOMPARE(open.status, 200);
    QVERIFY(!open.json.contains("page_locked"));
    // The names missing above now appear, which shows that the lock had hidden them and that the
    // records were there all along.
    QVERIFY(open.body.contains("Vikram Singh") || open.body.contains("Farhan Ali"));
    if (!list.isEmpty())
        QVERIFY(rowsIn(open) > 0);

    // Another session of the same account has not given it.
    const QString other = f.backend->issueToken(o.id, 3600);
    const Answer elsewhere = f.client->postForm(path, plMonth(o.id), other);
    QVERIFY(elsewhere.status == 423 || elsewhere.json.value("page_locked") == QJsonValue(true));
}

// Each path doubles as the name of its row, so a failure report shows which call it was.
void ProfitLossCallsTest::anotherAccountsFiguresAreRefused_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &path : {kGymPl, kInstitutePl, kLibraryPl, kHotelPl})
        QTest::newRow(qPrintable(path)) << path;
}

// Only the second account has records, and the request names its id under the first account's
// token. Any trace of the records in either answer must come from the wrong account.
void ProfitLossCallsTest::anotherAccountsFiguresAreRefused()
{
    QFETCH(QString, path);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner self = addOwner(f, QStringLiteral("self@pl.test"));
    const Owner victim = addOwner(f, QStringLiteral("victim@pl.test"));
    storeMonth(f.backend->records(), victim.id);
    const Answer a = f.client->postForm(path, plMonth(victim.id), self.token);
    // Neither account has a guarded page, so the 403 is about whose figures they are and not about
    // the lock.
    QCOMPARE(a.status, 403);
    QVERIFY(!a.body.contains("Vikram"));
    // Its own month shows nothing of the other account's records.
    const Answer own = f.client->postForm(path, plMonth(self.id), self.token);
    QCOMPARE(own.status, 200);
    QVERIFY(!own.body.contains("Vikram"));
    // The amount is looked for besides the name: a total drawn from the other account would carry
    // no name but would still give its figures away.
    QVERIFY(!own.body.contains("1500"));
}

void ProfitLossCallsTest::answersAsWritten_data()
{
    QTest::addColumn<QString>("path");
    // A guarded row reads the page without giving the password, so its body is the locked form of
    // the answer.
    QTest::addColumn<bool>("guarded");
    // Keys come in alphabetical order at each level, as a QJsonObject writes them, and no blanks
    // stand between the parts. The literals are raw, so a backslash in them is one the answer
    // really contains, while accented letters and the emoji are plain UTF-8.
    QTest::addColumn<QByteArray>("body");
    // Byte for byte as the answers were when they were built as objects and
    // written by Qt: the rows are now written as they are read.
    QTest::newRow("gym") << kGymPl << false
        << QByteArray(R"json({"data":{"expenses":[{"expense_type":"electricity","payee_name":"State Electricity Board","payment_date":"2026-03-02","table":"expenses","total_amount":800.25},{"expense_type":"water","payee_name":"","payment_date":"2026-03-05","table":"expenses","total_amount":10},{"expense_type":"Salary","payee_name":"Sneha Patil","payment_date":"2026-03-03","period_end":"2026-02-28","period_start":"2026-02-01","table":"employee_salary_records","total_amount":2100},{"expense_type":"Salary","payee_name":"Kiran","payment_date":"2026-03-28","period_end":"","period_start":"","table":"employee_salary_records","total_amount":1000.1}],"invoices":[{"amount_paid":600,"customer_name":"Acme","invoice_date":"2026-03-08","invoice_number":"INV-0007","payment_status":"partial","total_amount":1000},{"amount_paid":500,"customer_name":"","invoice_date":"2026-03-21","invoice_number":"N-1","payment_status":"paid","total_amount":500},{"amount_paid":0,"customer_name":"","invoice_date":"2026-03-22","invoice_number":"INV-9","payment_status":"unpaid","total_amount":250},{"amount_paid":300,"customer_name":"","invoice_date":"2026-03-23","invoice_number":"INV-10","payment_status":"paid","total_amount":250}],"profit_loss":-847.35,"receipts":[{"amount_paid":1500,"course_name":"","member_name":"Vikram Singh","membership_type":"onemonth","receipt_date":"2026-03-04","student_name":"Vikram Singh","trainer":"Ravi"},{"amount_paid":100,"course_name":"Maths","member_name":"Zoë \"Z\" \\ 😀","membership_type":"term","receipt_date":"2026-03-15","student_name":"Zoë \"Z\" \\ 😀","trainer":""},{"amount_paid":12.5,"course_name":"","member_name":"Walk-in","membership_type":"","receipt_date":"2026-03-31","student_name":"Walk-in","trainer":""}],"sales_data":[{"customer_name":"Meera Iyer","customer_phone":"9833012345","grand_total":420.5,"items":[{"product_name":"Tea","quantity":2,"unit_price":15}],"payment_method":"upi","sale_date":"2026-03-07"},{"customer_name":"","customer_phone":"","grand_total":30,"items":[{"product_name":"Towel","quantity":"3","unit_price":0},{"product_name":"Soap","quantity":1.5,"unit_price":2.35},{"product_name":"","unit_price":0}],"payment_method":"","sale_date":"2026-03-11"},{"customer_name":"","customer_phone":"","grand_total":1000,"items":[],"payment_method":"","sale_date":"2026-03-12"}],"total_expenses":3910.35,"total_income":3063,"total_invoices":1400,"total_receipts":1612.5,"total_sales":1450.5},"success":true})json");
    // The rows match the gym's, but sales are left out: 1612.5 + 1400 - 3910.35 = -897.85. The
    // paid invoices are 600 + 500 + 0 + 300: N-1 has no amount_paid but is marked paid and so
    // counts in full, INV-9 has neither and counts as unpaid, and INV-10 keeps its 300 although
    // only 250 was billed.
    QTest::newRow("institute") << kInstitutePl << false
        << QByteArray(R"json({"expenses":[{"expense_type":"electricity","payee_name":"State Electricity Board","payment_date":"2026-03-02","table":"expenses","total_amount":800.25},{"expense_type":"water","payee_name":"","payment_date":"2026-03-05","table":"expenses","total_amount":10},{"expense_type":"Salary","payee_name":"Sneha Patil","payment_date":"2026-03-03","period_end":"2026-02-28","period_start":"2026-02-01","table":"employee_salary_records","total_amount":2100},{"expense_type":"Salary","payee_name":"Kiran","payment_date":"2026-03-28","period_end":"","period_start":"","table":"employee_salary_records","total_amount":1000.1}],"invoices":[{"amount_paid":600,"customer_name":"Acme","invoice_date":"2026-03-08","invoice_number":"INV-0007","payment_status":"partial","total_amount":1000},{"amount_paid":500,"customer_name":"","invoice_date":"2026-03-21","invoice_number":"N-1","payment_status":"paid","total_amount":500},{"amount_paid":0,"customer_name":"","invoice_date":"2026-03-22","invoice_number":"INV-9","payment_status":"unpaid","total_amount":250},{"amount_paid":300,"customer_name":"","invoice_date":"2026-03-23","invoice_number":"INV-10","payment_status":"paid","total_amount":250}],"profit_loss":-897.85,"receipts":[{"amount_paid":1500,"course_name":"","member_name":"Vikram Singh","membership_type":"onemonth","receipt_date":"2026-03-04","student_name":"Vikram Singh","trainer":"Ravi"},{"amount_paid":100,"course_name":"Maths","member_name":"Zoë \"Z\" \\ 😀","membership_type":"term","receipt_date":"2026-03-15","student_name":"Zoë \"Z\" \\ 😀","trainer":""},{"amount_paid":12.5,"course_name":"","member_name":"Walk-in","membership_type":"","receipt_date":"2026-03-31","student_name":"Walk-in","trainer":""}],"success":true,"total_expenses":3910.35,"total_invoices":1400,"total_receipts":1612.5,"user_email":"written@pl.test"})json");
    // The book still out on issue adds nothing, though it carries a fine of 20, and a return day
    // with a time keeps it, "2026-03-25T08:00". Rent is 5 + 7.5 + 7.5 = 20. The invoices are
    // billed at 1000 + 500 + 250 + 250 = 2000, but income takes the 1400 paid: 1612.5 + 20 + 20 +
    // 1450.5 + 1400 = 4503.
    QTest::newRow("library") << kLibraryPl << false
        << QByteArray(R"json({"book_returns":[{"book_title":"Gitanjali","fine_amount":20,"member_name":"Asha","rent_amount":5,"return_date":"2026-03-09"},{"book_title":"Kabir","fine_amount":0,"member_name":"","rent_amount":7.5,"return_date":"2026-03-25T08:00"},{"book_title":"Tagore","fine_amount":0,"member_name":"","rent_amount":7.5,"return_date":"2026-03-26"}],"expenses":[{"expense_type":"electricity","payee_name":"State Electricity Board","payment_date":"2026-03-02","table":"expenses","total_amount":800.25},{"expense_type":"water","payee_name":"","payment_date":"2026-03-05","table":"expenses","total_amount":10}],"invoices":[{"amount_paid":600,"customer_name":"Acme","invoice_date":"2026-03-08","invoice_number":"INV-0007","payment_status":"partial","total_amount":1000},{"amount_paid":500,"customer_name":"","invoice_date":"2026-03-21","invoice_number":"N-1","payment_status":"paid","total_amount":500},{"amount_paid":0,"customer_name":"","invoice_date":"2026-03-22","invoice_number":"INV-9","payment_status":"unpaid","total_amount":250},{"amount_paid":300,"customer_name":"","invoice_date":"2026-03-23","invoice_number":"INV-10","payment_status":"paid","total_amount":250}],"profit_loss":592.65,"receipts":[{"amount_paid":1500,"course_name":"","member_name":"Vikram Singh","membership_type":"onemonth","receipt_date":"2026-03-04","student_name":"Vikram Singh","trainer":"Ravi"},{"amount_paid":100,"course_name":"Maths","member_name":"Zoë \"Z\" \\ 😀","membership_type":"term","receipt_date":"2026-03-15","student_name":"Zoë \"Z\" \\ 😀","trainer":""},{"amount_paid":12.5,"course_name":"","member_name":"Walk-in","membership_type":"","receipt_date":"2026-03-31","student_name":"Walk-in","trainer":""}],"salaries":[{"basic_pay":2000,"bonus":100,"created_date":"2026-03-03","deductions":0,"employee_name":"Sneha Patil","employee_position":"Front desk","net_salary":2100,"overtime_pay":0,"period_end":"2026-02-28","period_start":"2026-02-01"},{"basic_pay":0,"bonus":0,"created_date":"2026-03-28","deductions":0,"employee_name":"Kiran","employee_position":"","net_salary":1000.1,"overtime_pay":0,"period_end":"","period_start":""}],"sales":[{"customer_name":"Meera Iyer","customer_phone":"9833012345","grand_total":420.5,"items":[{"product_name":"Tea","quantity":2,"unit_price":15}],"payment_method":"upi","sale_date":"2026-03-07"},{"customer_name":"","customer_phone":"","grand_total":30,"items":[{"product_name":"Towel","quantity":"3","unit_price":0},{"product_name":"Soap","quantity":1.5,"unit_price":2.35},{"product_name":"","unit_price":0}],"payment_method":"","sale_date":"2026-03-11"},{"customer_name":"","customer_phone":"","grand_total":1000,"items":[],"payment_method":"","sale_date":"2026-03-12"}],"success":true,"total_expense_all":3910.35,"total_expenses":810.25,"total_fines":20,"total_income":4503,"total_invoice_amount":2000,"total_receipts":1612.5,"total_rent":20,"total_salaries":3100.1,"total_sales":1450.5,"user_email":"written@pl.test"})json");
    // room_number has three forms: the text "101" as stored, an empty text where the room was
    // stored as a number, and null for fee receipts, which have no room. The unreadable amount
    // "abc" adds 0, so receipts are 700 + 1612.5 = 2312.5.
    QTest::newRow("hotel") << kHotelPl << false
        << QByteArray(R"json({"expenses":[{"expense_type":"electricity","payee_name":"State Electricity Board","payment_date":"2026-03-02","table":"expenses","total_amount":800.25},{"expense_type":"water","payee_name":"","payment_date":"2026-03-05","table":"expenses","total_amount":10},{"expense_type":"Salary","payee_name":"Sneha Patil","payment_date":"2026-03-03","period_end":"2026-02-28","period_start":"2026-02-01","table":"employee_salary_records","total_amount":2100},{"expense_type":"Salary","payee_name":"Kiran","payment_date":"2026-03-28","period_end":"","period_start":"","table":"employee_salary_records","total_amount":1000.1}],"receipts":[{"amount_paid":700,"guest_name":"Farhan Ali","receipt_date":"2026-03-06","room_number":"101"},{"amount_paid":0,"guest_name":"Ünal","receipt_date":"2026-03-20","room_number":""},{"amount_paid":1500,"guest_name":"Vikram Singh","receipt_date":"2026-03-04","room_number":null},{"amount_paid":100,"guest_name":"Zoë \"Z\" \\ 😀","receipt_date":"2026-03-15","room_number":null},{"amount_paid":12.5,"guest_name":"Walk-in","receipt_date":"2026-03-31","room_number":null}],"sales":[{"customer_name":"Meera Iyer","customer_phone":"9833012345","grand_total":420.5,"items":[{"product_name":"Tea","quantity":2,"unit_price":15}],"payment_method":"upi","sale_date":"2026-03-07"},{"customer_name":"","customer_phone":"","grand_total":30,"items":[{"product_name":"Towel","quantity":"3","unit_price":0},{"product_name":"Soap","quantity":1.5,"unit_price":2.35},{"product_name":"","unit_price":0}],"payment_method":"","sale_date":"2026-03-11"},{"customer_name":"","customer_phone":"","grand_total":1000,"items":[],"payment_method":"","sale_date":"2026-03-12"}],"success":true,"totals":{"expenses":3910.35,"income":3763,"profit_loss":-147.35,"receipts":2312.5,"sales":1450.5}})json");
    // The summary has the institute's totals without any rows and adds total_income, 1612.5 + 1400
    // = 3012.5. Its result must agree with the full answer's -897.85.
    QTest::newRow("institute summary") << QStringLiteral("/institute/get_profitloss_summary") << false
        << QByteArray(R"json({"profit_loss":-897.85,"success":true,"total_expenses":3910.35,"total_income":3012.5,"total_invoices":1400,"total_receipts":1612.5})json");
    // The totals are the open answer's to the last digit and only the four lists are emptied. The
    // two lock keys stand at their alphabetical places in the outer object, not inside data.
    QTest::newRow("gym locked") << kGymPl << true
        << QByteArray(R"json({"data":{"expenses":[],"invoices":[],"profit_loss":-847.35,"receipts":[],"sales_data":[],"total_expenses":3910.35,"total_income":3063,"total_invoices":1400,"total_receipts":1612.5,"total_sales":1450.5},"page_locked":true,"screen_type":"profit_loss","success":true})json");
    // All six lists are emptied, salaries and book returns included, while user_email and the
    // totals stay.
    QTest::newRow("library locked") << kLibraryPl << true
        << QByteArray(R"json({"book_returns":[],"expenses":[],"invoices":[],"page_locked":true,"profit_loss":592.65,"receipts":[],"salaries":[],"sales":[],"screen_type":"profit_loss","success":true,"total_expense_all":3910.35,"total_expenses":810.25,"total_fines":20,"total_income":4503,"total_invoice_amount":2000,"total_receipts":1612.5,"total_rent":20,"total_salaries":3100.1,"total_sales":1450.5,"user_email":"written@pl.test"})json");
    // The institute has no locked row in this table, because its locked call answers 423 and the
    // test expects 200 throughout.
    QTest::newRow("hotel locked") << kHotelPl << true
        << QByteArray(R"json({"expenses":[],"page_locked":true,"receipts":[],"sales":[],"screen_type":"profit_loss","success":true,"totals":{"expenses":3910.35,"income":3763,"profit_loss":-147.35,"receipts":2312.5,"sales":1450.5}})json");
}

// Whole bodies are compared, so a change in key order, spacing, escaping or the way a number is
// written fails here even if the parsed values stay the same.
void ProfitLossCallsTest::answersAsWritten()
{
    QFETCH(QString, path);
    QFETCH(bool, guarded);
    QFETCH(QByteArray, body);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    // Both kinds of owner get the same address because some of the expected bodies contain it as
    // user_email.
    const Owner o = guarded ? guardedOwner(f, QStringLiteral("written@pl.test")) : addOwner(f, QStringLiteral("written@pl.test"));
    // The bodies cover both sets of records. Sales, for example, are 420.5 from the first and 30 +
    // 1000 from the second, 1450.5 together, so a new record in either one changes the expected
    // texts.
    storeMonth(f.backend->records(), o.id);
    storeOddMonth(f.backend->records(), o.id);
    const Answer a = f.client->postForm(path, plMonth(o.id), o.token);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.body, body);
}

TESSA_TEST_CLASS(ProfitLossCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_profit_loss_calls.moc"

// The month overview calls of the four dashboards, added up from records.

#include "backend_test_kit.h"
#include "demo/demo_finance.h"
#include "store/record_shapes.h"
#include "handlers/expense_shape.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Checks the income, expense and profit sums that four month endpoints answer for an account. Most
// tests write records straight into the store through add and sumKeys, post monthForm with a token
// from addCaller and read the sums with figuresOf, which evens out where the endpoints put them.
// The saved bill goes in through its own endpoint instead, and the demo test relies on what the
// back end seeds at its start. The Fixture is local to the test function, so no account, record or
// clock carries over from one test or data row to the next.
const QString kGym = QStringLiteral("/institute/gym_profitloss_api1");
const QString kHotel = QStringLiteral("/institute/hotel_profit_loss_mobile1");
const QString kInstitute = QStringLiteral("/institute/get_profitloss_summary");
const QString kLibrary = QStringLiteral("/institute/library_profit_loss_api1");

// The account id and its token are kept apart so that a test can pair one account's token with
// another account's id, as guarded() does.
struct Caller {
    qint64 id = 0;
    QString token;
};

Caller addCaller(Fixture &f, const QString &email)
{
    Caller c;
    c.id = f.addAccount(email);
    c.token = f.backend->issueToken(c.id, 3600);
    return c;
}

// The user id goes into the form whatever token is sent with it, and month and year stay unchecked
// text, so badMonth() can send "March" or an empty month through the same helper.
QList<QPair<QString, QString>> monthForm(qint64 userId, const QString &month, const QString &year)
{
    return {{"user_id", QString::number(userId)}, {"month", month}, {"year", year}};
}

// A record of a summed kind with its amount and day under the shape's keys.
QJsonObject sumKeys(const RecordShape &shape, const QJsonValue &amount, const QString &date)
{
    // Shapes dated by created_at need a full timestamp, the others a plain day. Ten o'clock UTC
    // keeps 2026-03-31 on the 31st in zones from ten hours behind UTC to nearly fourteen ahead, so
    // a record at the month's edge stays in its month.
    const bool time = shape.dateKey == QLatin1String("created_at");
    return {{shape.amountKey, amount}, {shape.dateKey, time ? date + "T10:00:00Z" : date}};
}

void add(RecordStore &records, qint64 owner, const RecordShape &shape, const QJsonValue &amount, const QString &date)
{
    // A failing QVERIFY returns from this helper only, not from the test that called it. The
    // failure is still recorded, and the macro's bare return is why the helper must be void.
    QVERIFY(records.insert(owner, shape.kind, sumKeys(shape, amount, date)));
}

// The object whose members carry the figures, and the figures by member.
QJsonObject figuresOf(const QString &path, const QJsonObject &answer)
{
    // If the member is missing, toObject() gives an empty object, so the comparison of keys or
    // sums that follows fails instead of reading a wrong level of the answer.
    if (path == kGym)
        return answer.value("data").toObject();
    if (path == kHotel)
        return answer.value("totals").toObject();
    return answer;
}

}  // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data, so the two names
// must stay in step. The functions are private slots because that is how the framework finds them.
class FinanceOverviewTest : public QObject {
    Q_OBJECT
private slots:
    void monthFigures_data();
    void monthFigures();
    void emptyMonthIsZero();
    void savedHotelBillCounts();
    void badMonth_data();
    void badMonth();
    void guarded_data();
    void guarded();
    void demoAccountsShowTheirMonth_data();
    void demoAccountsShowTheirMonth();
};

void FinanceOverviewTest::monthFigures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("expected");

    // Records of the month: receipts 1000 + 250.50, sale 300, bill 700,
    // invoice 400 paid and 250 unpaid, expense 120.25 + 80 (text), salary 1500.
    // The salary counts among the outgoings; the library's income has its
    // paid invoices too, its invoices section what was billed. The unpaid
    // invoice is no income anywhere. Lists: how many rows they hold.
    const auto rows = [](int n) { return QJsonArray(QJsonArray::fromVariantList(QVariantList(n))); };
    // Income is 1250.5 + 300 = 1550.5; the paid 400 is reported in total_invoices but left out of
    // the income. Outgoings are 120.25 + 80 + 1500 = 1700.25, which gives -149.75. The salary is a
    // row of the expenses list, hence three rows. The rows(n) arrays hold n nulls, because only
    // their length is compared.
    QTest::newRow("gym") << kGym
                         << QJsonObject{{"total_income", 1550.5}, {"total_expenses", 1700.25}, {"profit_loss", -149.75},
                                        {"total_receipts", 1250.5}, {"total_sales", 300}, {"total_invoices", 400},
                                        {"receipts", rows(2)}, {"sales_data", rows(1)}, {"invoices", rows(2)},
                                        {"expenses", rows(3)}};
    // The bill counts as a receipt here: 1250.5 + 700 = 1950.5, and with the sale of 300 the
    // income is 2250.5. Invoices play no part.
    QTest::newRow("hotel") << kHotel
                           << QJsonObject{{"income", 2250.5}, {"expenses", 1700.25}, {"profit_loss", 550.25},
                                          {"receipts", 1950.5}, {"sales", 300}};
    // Income is receipts plus what was paid on invoices, 1250.5 + 400 = 1650.5, and the sale is
    // left out. These figures sit at the top level of the answer, so success is among the expected
    // keys.
    QTest::newRow("institute") << kInstitute
                               << QJsonObject{{"success", true}, {"total_income", 1650.5}, {"total_expenses", 1700.25},
                                              {"profit_loss", -49.75}, {"total_receipts", 1250.5},
                                              {"total_invoices", 400}};
    // Income is 1250.5 + 300 + 400 = 1950.5, while total_invoice_amount is the billed 400 + 250 =
    // 650. Here total_expenses leaves the salary out (200.25) and total_expense_all has it
    // (1700.25), so the profit of 250.25 is taken from the latter. Expenses and salaries are
    // separate lists of two rows and one.
    QTest::newRow("library") << kLibrary
                             << QJsonObject{{"success", true}, {"total_income", 1950.5}, {"total_expense_all", 1700.25},
                                            {"total_expenses", 200.25}, {"total_salaries", 1500},
                                            {"profit_loss", 250.25}, {"total_receipts", 1250.5}, {"total_fines", 0},
                                            {"total_rent", 0}, {"total_sales", 300}, {"total_invoice_amount", 650},
                                            {"receipts", rows(2)}, {"book_returns", rows(0)}, {"sales", rows(1)},
                                            {"invoices", rows(2)}, {"expenses", rows(2)}, {"salaries", rows(1)},
                                            {"user_email", "owner@finance.test"}};
}

void FinanceOverviewTest::monthFigures()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, expected);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Caller o = addCaller(f, QStringLiteral("owner@finance.test"));
    const Caller other = addCaller(f, QStringLiteral("other@finance.test"));
    RecordStore &r = f.backend->records();
    using namespace RecordShapes;
    // The two receipts lie on the first and the last day of March, so a month range that drops
    // either end shows up as a missing 1000 or 250.5.
    add(r, o.id, feeReceipt(), 1000, "2026-03-01");
    add(r, o.id, feeReceipt(), 250.5, "2026-03-31");
    add(r, o.id, sale(), 300, "2026-03-15");
    add(r, o.id, hotelBill(), 700, "2026-03-10");
    // Invoices need amount_paid besides the billed amount, which sumKeys does not set. The first
    // is paid in full, the second not at all, so billed (650) and paid (400) cannot be mistaken
    // for each other.
    QJsonObject paid = sumKeys(invoice(), 400, "2026-03-02"), unpaid = sumKeys(invoice(), 250, "2026-03-06");
    paid.insert("amount_paid", 400);
    unpaid.insert("amount_paid", 0);
    QVERIFY(r.insert(o.id, invoice().kind, paid));
    QVERIFY(r.insert(o.id, invoice().kind, unpaid));
    add(r, o.id, expense(), 120.25, "2026-03-03");
    // One amount is stored as text on purpose: the sum has to read "80" as 80, or the expenses
    // come out as 120.25.
    add(r, o.id, expense(), QStringLiteral("80"), "2026-03-04");
    add(r, o.id, salary(), 1500, "2026-03-05");
    // Not counted: other months, another account, deleted records.
    add(r, o.id, feeReceipt(), 99999, "2026-02-28");
    add(r, o.id, expense(), 99999, "2026-04-01");
    add(r, o.id, salary(), 99999, "2026-02-28");
    add(r, other.id, feeReceipt(), 99999, "2026-03-01");
    // The sale would fall within March, so only its deletion can keep 99999 out of the sums.
    QVERIFY(r.softDelete(o.id, *r.insert(o.id, sale().kind, sumKeys(sale(), 99999, "2026-03-20"))));

    const Answer answer = f.client->postForm(path, monthForm(o.id, "03", "2026"), o.token);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.json.value("success"), QJsonValue(true));
    const QJsonObject figures = figuresOf(path, answer.json);
    // The key sets are compared first, so an added or missing figure fails here. The loop below
    // walks the expected keys only and would not notice an extra one.
    QCOMPARE(keySet(figures), keySet(expected));
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        // Already compared with true above; as a boolean it would fail the number check below.
        if (it.key() == "success")
            continue;
        if (it.value().isArray()) {
            QCOMPARE(figures.value(it.key()).toArray().size(), it.value().toArray().size());
            continue;
        }
        if (it.value().isString()) {
            QCOMPARE(figures.value(it.key()).toString(), it.value().toString());
            continue;
        }
        QVERIFY2(figures.value(it.key()).isDouble(), qPrintable(it.key()));
        // The amounts are multiples of a quarter and so exact in binary, which means the sums
        // carry no rounding of their own.
        QCOMPARE(figures.value(it.key()).toDouble(), it.value().toDouble());
    }
}

void FinanceOverviewTest::emptyMonthIsZero()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Caller o = addCaller(f, QStringLiteral("empty@finance.test"));
    // The month goes in as "1" here and as "03" elsewhere; both spellings are expected to be
    // accepted.
    const Answer answer = f.client->postForm(kGym, monthForm(o.id, "1", "2026"), o.token);
    QCOMPARE(answer.status, 200);
    const QJsonObject data = answer.json.value("data").toObject();
    QCOMPARE(data.value("total_income"), QJsonValue(0));
    QCOMPARE(data.value("profit_loss"), QJsonValue(0));
}

// A bill saved the way the bill form saves it is income of its month.
void FinanceOverviewTest::savedHotelBillCounts()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Caller o = addCaller(f, QStringLiteral("bills@finance.test"));
    // The total is 1180 with 500 paid, so the expected 500 shows that the money received counts,
    // not the amount billed. Check-in and receipt date both fall in March, so the test does not
    // tell which of them decides the month.
    const Answer saved = f.client->postForm(
        QStringLiteral("/institute/save_hotel_bill_mobile1"),
        {{"user_id", QString::number(o.id)}, {"guest_name", "Farhan Ali"}, {"email", "guest@example.test"},
         {"contact", "9820011223"}, {"checkin_date", "2026-03-03"}, {"room_number", "202"}, {"receptionist", "Kavya"},
         {"total_amount", "1180.00"}, {"amount_paid", "500"}, {"remaining_balance", "680.00"}, {"received_by", "Desk"},
         {"receipt_date", "2026-03-05"}, {"template", "2"}, {"gst_included", "Yes"}, {"gst_percentage", "18.0"},
         {"gst_amount", "180.0"}},
        o.token);
    // The answer's body is the failure message, so a refused bill shows the server's reason.
    QVERIFY2(saved.json.value("success").toBool(), saved.body.constData());
    const QJsonObject totals = f.client->postForm(kHotel, monthForm(o.id, "03", "2026"), o.token).json.value("totals").toObject();
    QCOMPARE(totals.value("receipts").toDouble(), 500.0);
    QCOMPARE(totals.value("income").toDouble(), 500.0);
}

void FinanceOverviewTest::badMonth_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    // The rows cover both ends outside 1 to 12, a missing month, a word and a short year. "0%"
    // matters where a month ends up in an SQL LIKE pattern: there it would match 01 to 09.
    QTest::newRow("month 13") << "13" << "2026";
    QTest::newRow("month 00") << "00" << "2026";
    QTest::newRow("no month") << "" << "2026";
    QTest::newRow("words") << "March" << "2026";
    QTest::newRow("two-digit year") << "03" << "26";
    QTest::newRow("pattern in month") << "0%" << "2026";
}

void FinanceOverviewTest::badMonth()
{
    QFETCH(QString, month);
    QFETCH(QString, year);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Caller o = addCaller(f, QStringLiteral("bad@finance.test"));
    // The caller asks for their own account with a valid token, so the 400 can only come from the
    // month or the year.
    const Answer answer = f.client->postForm(kLibrary, monthForm(o.id, month, year), o.token);
    QCOMPARE(answer.status, 400);
    QCOMPARE(answer.json.value("success"), QJsonValue(false));
}

void FinanceOverviewTest::guarded_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<int>("status");
    // Four paths with two rows each make eight runs. Without a token the answer must be 401; with
    // a valid token for a different account it must be 403.
    for (const QString &path : {kGym, kHotel, kInstitute, kLibrary}) {
        QTest::addRow("%s, no token", qPrintable(path)) << path << false << 401;
        QTest::addRow("%s, another's user_id", qPrintable(path)) << path << true << 403;
    }
}

void FinanceOverviewTest::guarded()
{
    QFETCH(QString, path);
    QFETCH(bool, withToken);
    QFETCH(int, status);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Caller self = addCaller(f, QStringLiteral("self@finance.test"));
    const Caller other = addCaller(f, QStringLiteral("victim@finance.test"));
    // The amount is put in the very month asked for, so an answer that let the sums through would
    // contain 5000 and fail the body check, even if its status were right.
    add(f.backend->records(), other.id, RecordShapes::feeReceipt(), 5000, "2026-03-01");
    const Answer answer =
        f.client->postForm(path, monthForm(other.id, "03", "2026"), withToken ? self.token : QString());
    QCOMPARE(answer.status, status);
    QVERIFY(!answer.body.contains("5000"));
}

void FinanceOverviewTest::demoAccountsShowTheirMonth_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("path");
    QTest::newRow("gym") << "gym@demo.tessarivolund.test" << kGym;
    QTest::newRow("hotel") << "hotel@demo.tessarivolund.test" << kHotel;
    QTest::newRow("institute") << "institute@demo.tessarivolund.test" << kInstitute;
    QTest::newRow("library") << "library@demo.tessarivolund.test" << kLibrary;
}

void FinanceOverviewTest::demoAccountsShowTheirMonth()
{
    QFETCH(QString, email);
    QFETCH(QString, path);
    Fixture f([](BackendConfig &c) { c.demo = true; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const auto demo = f.backend->accountByEmail(email);
    QVERIFY(demo);
    const QString token = f.backend->issueToken(demo->id, 3600);
    // The month comes from the fixture's clock, the same one handed to seedDemoFinance below, not
    // from the machine's date.
    const QDate today = QDateTime::fromMSecsSinceEpoch(*f.now).toLocalTime().date();
    // The month is padded to two digits, so 3 is sent as "03".
    const Answer answer = f.client->postForm(
        path, monthForm(demo->id, QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')),
                        QString::number(today.year())),
        token);
    QCOMPARE(answer.status, 200);
    const QJsonObject figures = figuresOf(path, answer.json);
    const QString income = path == kHotel ? "income" : "total_income";
    // The library's total_expenses leaves salaries out, so its full outgoings are read from
    // total_expense_all.
    const QString expenses = path == kHotel ? "expenses" : path == kLibrary ? "total_expense_all" : "total_expenses";
    QVERIFY(figures.value(income).toDouble() > 0);
    QVERIFY(figures.value(expenses).toDouble() > 0);

    // A second seeding in the same month adds nothing.
    const int before = int(f.backend->records().list(demo->id, RecordShapes::expense().kind).size());
    // With no expenses at all, the comparison after the second seeding would be 0 with 0 and prove
    // nothing.
    QVERIFY(before > 0);
    QVERIFY(seedDemoFinance(f.backend->accounts(), f.backend->records(), *f.now));
    QCOMPARE(int(f.backend->records().list(demo->id, RecordShapes::expense().kind).size()), before);
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
TESSA_TEST_CLASS(FinanceOverviewTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_finance_overview.moc"

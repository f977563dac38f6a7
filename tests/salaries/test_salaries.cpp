// Salaries: the money input and number rules, then the whole road on the
// stand-in: an employee picked, last month chosen, the pay from the stored
// marks with a bonus and deductions, saved; the records in pages of 20
// without repeats, a record's details and its deletion with the list
// loaded again.

#include "test_main.h"
#include "app_harness.h"
#include "test_env.h"
#include "core/clock.h"
#include "screens/salaries/salary_calls.h"
#include "screens/salaries/salary_records.h"
#include "screens/salaries/salary_screens.h"
#include "screens/salaries/salary_words.h"
#include "standin.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "ui/glass/glass_dialog.h"
#include "ui/fees/fee_cards.h"
#include "ui/lists/list_model.h"
#include "ui/lists/list_view.h"
#include "ui/lists/list_states.h"
#include "ui/pull_to_refresh.h"
#include "ui/shimmer.h"
#include "ui/theme.h"

#include <QCalendarWidget>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using tessa::backend::Record;
using tessa::backend::RecordStore;
namespace Shapes = tessa::backend::RecordShapes;

class SalaryWordsTest : public QObject
{
    Q_OBJECT
private slots:
    // What a money input keeps, key by key and pasted whole.
    void moneyInputKeepsItsShape()
    {
        const QList<QPair<QString, QString>> cases{
            {"12a", "12"},          {"12.", "12."},          {"12.345", "12.34"},      {"12a.345", "12"},
            {"123456789", "12345678"}, {"12345678.5", "12345678.5"}, {"1234567890.5", "12345678"},
            {"-5", ""},             {"1,000", "1"},          {".5", ".5"},             {"1.2.3", "1.2"}};
        for (const auto &[typed, kept] : cases)
            QVERIFY2(SalaryWords::keptMoneyInput(typed) == kept, qPrintable(typed + " -> " + SalaryWords::keptMoneyInput(typed)));
        // Typing 1, 2, a, point, 3, 4, 5 one key at a time.
        QString field;
        for (const QChar key : QStringLiteral("12a.345"))
            field = SalaryWords::keptMoneyInput(field + key);
        QCOMPARE(field, QString("12.34"));
        QCOMPARE(SalaryWords::inputPaise(""), 0);
        QCOMPARE(SalaryWords::inputPaise("."), 0);
        QCOMPARE(SalaryWords::inputPaise("1500.5"), 150050);
        QCOMPARE(SalaryWords::inputPaise(" 1,500.05 "), 150005);
    }

    // How each answer of a salary call is worded: the answer's `error`, its
    // `message` when `error` is missing or empty, else the status.
    void failureWords()
    {
        struct Case {
            int status;
            QByteArray body;
            ApiResult::Error error;
            QString words;
            Failure::Kind kind;
        };
        const QList<Case> cases{
            {200, R"({"success":false,"error":"","message":"Employee not found"})", ApiResult::Error::None,
             "Employee not found", Failure::Kind::Refused},
            {200, R"({"success":false,"error":"Bad period","message":"x"})", ApiResult::Error::None, "Bad period",
             Failure::Kind::Refused},
            {200, R"({"success":"true"})", ApiResult::Error::None, "Server error (200). Please try again.",
             Failure::Kind::Refused},
            {500, "<html>oops</html>", ApiResult::Error::None, "Server error (500). Please try again.", Failure::Kind::Status},
            {403, R"({"success":false,"error":"Access denied"})", ApiResult::Error::None, "Access denied",
             Failure::Kind::Status},
            {0, {}, ApiResult::Error::Timeout, "Connection timeout. Please try again.", Failure::Kind::Timeout},
            {0, {}, ApiResult::Error::Network, "Network error. Please check your internet connection.",
             Failure::Kind::Network}};
        for (const Case &c : cases) {
            ApiResult result;
            result.status = c.status;
            result.body = c.body;
            result.error = c.error;
            result.errorText = QStringLiteral("host unreachable");
            const auto reply = Calls::judge(SalaryCalls::calculate, result, SalaryCalls::texts());
            QVERIFY(!reply.value);
            QCOMPARE(reply.failure.message, c.words);
            QCOMPARE(int(reply.failure.kind), int(c.kind));
        }
    }

    void numbersAndDates()
    {
        QCOMPARE(SalaryWords::money(123456750), QString("₹12,34,567.50"));
        QCOMPARE(SalaryWords::money(0), QString("₹0.00"));
        QCOMPARE(SalaryWords::moneyWhole(QJsonValue(999.6)), QString("₹1,000"));
        QCOMPARE(SalaryWords::moneyWhole(QJsonValue("25000")), QString("₹25,000"));
        const QList<QPair<double, QString>> shorts{{7.5, "7.5"}, {8, "8"}, {0.25, "0.25"}, {0, "0"}, {100, "100"}, {2.499, "2.5"}};
        for (const auto &[value, text] : shorts)
            QCOMPARE(SalaryWords::shortNumber(value), text);
        QCOMPARE(SalaryWords::whole(QJsonValue(20.9)), QString("20"));
        QCOMPARE(SalaryWords::whole(QJsonValue("abc")), QString("0"));
        QCOMPARE(SalaryWords::statusStyle("Present").label, QString("Not Marked"));
        QCOMPARE(SalaryWords::statusStyle("weekly_off").label, QString("Weekly Off"));
        QCOMPARE(SalaryWords::unitOf("hourly"), QString("hour"));
        QCOMPARE(SalaryWords::unitOf(""), QString("month"));
        QCOMPARE(SalaryWords::daysIn(QDate(2026, 3, 5), QDate(2026, 3, 5)), 1);
        QCOMPARE(SalaryWords::periodText({{"period_start", "2026-03-01"}, {"period_end", "2026-03-31 10:00:00"}}),
                 QString("01 Mar – 31 Mar 2026"));
        QCOMPARE(SalaryWords::periodText({{"period_end", "2026-03-31"}}), QString());
    }

    // Initials: the first letters of the first two words, "?" for no word.
    void initials()
    {
        const QList<QPair<QString, QString>> cases{
            {"", "?"}, {"   ", "?"}, {"asha", "A"}, {"  asha   rao  kumar ", "AR"}, {"nil\tdas", "ND"}};
        for (const auto &[name, initials] : cases)
            QVERIFY2(SalaryWords::initials(name) == initials, qPrintable(name + " -> " + SalaryWords::initials(name)));
    }

    // A person's picture: below "/institute/" on the service host whatever
    // the leading slashes, an address as it is, none for a blank path.
    void avatarAddress()
    {
        TestEnv env;
        env.setServiceHost(QUrl("http://127.0.0.1:9/"));
        QCOMPARE(SalaryWords::avatarUrl("uploads/a.jpg"), QUrl("http://127.0.0.1:9/institute/uploads/a.jpg"));
        QCOMPARE(SalaryWords::avatarUrl("//uploads/a.jpg"), QUrl("http://127.0.0.1:9/institute/uploads/a.jpg"));
        QCOMPARE(SalaryWords::avatarUrl(" https://cdn.test/p.png "), QUrl("https://cdn.test/p.png"));
        QVERIFY(SalaryWords::avatarUrl("   ").isEmpty());
        QVERIFY(SalaryWords::avatarUrl({}).isEmpty());
    }
};

namespace {

const QString kEmployeesPath = QStringLiteral("/institute/get_salary_employees1");

QByteArray employeesAnswer()
{
    return R"({"success":true,"employees":[
        {"id":1,"employee_name":"Asha Rao","position":"Physics teacher","employee_id":"T-1","salary_amount":30000,
         "salary_type":"monthly","employee_image_path":""},
        {"id":2,"employee_name":"Nil Das","salary_amount":800,"salary_type":"daily"}]})";
}

} // namespace

// The picker and the records as a person sees them: placeholders while the
// employees load, the rows, the states with their words, a pull that keeps
// the list on show, a period picked on the calendar, and the records'
// empty search saying what to change.
class SalaryLooks : public QObject
{
    Q_OBJECT
private slots:
    void pickerStatesAndPull()
    {
        AppHarness app;
        int calls = 0;
        app.server().on("POST", kEmployeesPath, [&calls](const ScriptedServer::Request &) {
            ++calls;
            if (calls == 3)
                return ScriptedServer::json(500, R"({"success":false,"error":"Database down"})");
            return ScriptedServer::json(200, employeesAnswer());
        });
        app.signIn(BusinessKind::Institute);
        auto *picker = app.open<CreateSalaryScreen>("CreateSalaryScreen", BusinessKind::Institute);
        QVERIFY(picker);
        auto *skeleton = app.find<ShimmerView>("employeesSkeleton");
        QVERIFY(skeleton);
        QCOMPARE(picker->view(), QStringLiteral("loading"));
        QVERIFY(skeleton->isVisible() && skeleton->isSweeping());
        QCOMPARE(skeleton->shape().panels.size(), 7);

        auto *list = app.find<QListWidget>("employees");
        QVERIFY(app.waitFor([&] { return picker->view() == QLatin1String("list"); }));
        QCOMPARE(list->count(), 2);
        QVERIFY(!skeleton->isSweeping());
        QCOMPARE(list->item(0)->data(Qt::UserRole).toJsonObject().value("employee_name").toString(), QString("Asha Rao"));

        // A search that finds nobody says so with the text as typed.
        app.type("search", "  zz ");
        QCOMPARE(picker->view(), QStringLiteral("state"));
        QCOMPARE(picker->stateTitle(), QStringLiteral("No matches"));
        QCOMPARE(picker->stateMessage(), QStringLiteral("No employee matches \"  zz \"."));
        QVERIFY(!app.find<QPushButton>("tryAgain")->isVisible());
        app.type("search", "");
        QCOMPARE(picker->view(), QStringLiteral("list"));

        // A pull loads again and the list stays meanwhile.
        emit picker->pull()->refreshRequested();
        QCOMPARE(picker->view(), QStringLiteral("list"));
        QVERIFY(app.waitFor([&] { return calls == 2 && !picker->pull()->isRefreshing(); }));
        QCOMPARE(picker->view(), QStringLiteral("list"));
        // A failed pull puts the error in the list's place, with Try again.
        picker->pull()->setRefreshing(true);
        emit picker->pull()->refreshRequested();
        QVERIFY(app.waitFor([&] { return picker->view() == QLatin1String("state"); }));
        QCOMPARE(picker->stateTitle(), QStringLiteral("Could not load employees"));
        QCOMPARE(picker->stateMessage(), QStringLiteral("Database down"));
        QVERIFY(!picker->pull()->isRefreshing());
        app.click("tryAgain");
        QVERIFY(app.waitFor([&] { return picker->view() == QLatin1String("list"); }));
    }

    void periodFromTheCalendar()
    {
        AppHarness app;
        app.server().on("POST", kEmployeesPath, ScriptedServer::json(200, employeesAnswer()));
        app.signIn(BusinessKind::Library);
        auto *picker = app.open<CreateSalaryScreen>("CreateSalaryScreen", BusinessKind::Library);
        QVERIFY(picker);
        QVERIFY(app.waitFor([&] { return picker->view() == QLatin1String("list"); }));
        picker->select(picker->filtered().first());
        QVERIFY(app.waitFor([&] { return app.find("last_month") != nullptr; }));
        auto *calculate = app.find<QPushButton>("calculateSalary");
        app.click("last_7");
        QVERIFY(calculate->isEnabled());
        // The selected chip is filled navy; the others stay white.
        const auto fillOf = [](QPushButton *chip) {
            return chip->grab().toImage().pixelColor(chip->width() / 2, 3);
        };
        QCOMPARE(fillOf(app.find<QPushButton>("last_7")), QColor(0x022F40));
        QCOMPARE(fillOf(app.find<QPushButton>("last_month")), QColor(Qt::white));

        // Custom range, cancelled: the chip of the range in use stays.
        app.click("custom");
        QVERIFY(app.waitFor([&] { return app.find("rangeCalendar") != nullptr; }));
        closeGlassDialog(app.find("rangeCalendar"));
        QVERIFY(app.waitFor([&] { return app.find("rangeCalendar") == nullptr; }));
        QVERIFY(app.find<QPushButton>("last_7")->isChecked());
        QVERIFY(!app.find<QPushButton>("custom")->isChecked());

        // The first day, then the last: the range and its length.
        const QDate today = Clock::now().toLocalTime().date();
        app.click("periodRange");
        QVERIFY(app.waitFor([&] { return app.find("rangeCalendar") != nullptr; }));
        auto *calendar = app.find<QCalendarWidget>("rangeCalendar");
        QCOMPARE(calendar->minimumDate(), QDate(2020, 1, 1));
        QCOMPARE(calendar->maximumDate(), today);
        auto *done = app.find<QPushButton>("rangeDone");
        emit calendar->clicked(today.addDays(-9));
        QVERIFY(!done->isEnabled());
        emit calendar->clicked(today);
        QVERIFY(done->isEnabled());
        app.click(done);
        QVERIFY(app.waitFor([&] { return app.find("rangeCalendar") == nullptr; }));
        QVERIFY(app.find<QPushButton>("custom")->isChecked());
        QVERIFY(app.find<QPushButton>("periodRange")->text().endsWith("10 days"));
        QVERIFY(calculate->isEnabled());

        // 94 days are too long: said in red, and Calculate stays off.
        app.click("periodRange");
        QVERIFY(app.waitFor([&] { return app.find("rangeCalendar") != nullptr; }));
        calendar = app.find<QCalendarWidget>("rangeCalendar");
        emit calendar->clicked(today.addDays(-93));
        emit calendar->clicked(today);
        app.click("rangeDone");
        QVERIFY(app.waitFor([&] { return app.find("rangeCalendar") == nullptr; }));
        QVERIFY(app.find<QLabel>("periodTooLong")->isVisible());
        QVERIFY(!calculate->isEnabled());
    }

    void emptySearchSaysWhatToChange()
    {
        AppHarness app;
        const QString path = QStringLiteral("/institute/get_salary_records1");
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"records":[],"pagination":{"has_more":false},
                                                                  "totals":{"count":0,"total_net":0}})");
        held.held = true;
        app.server().on("POST", path, held);
        app.signIn(BusinessKind::Institute);
        auto *records = app.open<ViewSalaryScreen>("ViewSalaryScreen", BusinessKind::Institute);
        QVERIFY(records);
        // While the first page is on its way: the cards' shape, swept.
        auto *skeleton = records->findChild<ShimmerView *>("salaryRecordsSkeleton");
        QVERIFY(skeleton);
        QVERIFY(app.waitFor([&] { return skeleton->isVisible(); }));
        QVERIFY(skeleton->isSweeping());
        QCOMPARE(skeleton->shape().panels.size(), 5);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(path).size() == 1; }));
        QVERIFY(app.server().release(path));
        QVERIFY(app.waitFor([&] { return !records->isLoading(); }));
        QVERIFY(!skeleton->isVisible());
        app.server().on("POST", path, ScriptedServer::json(200, R"({"success":true,"records":[],"pagination":{"has_more":false},
                                                                  "totals":{"count":0,"total_net":0}})"));
        auto *hint = records->states()->findChild<QLabel *>("emptyHint");
        QVERIFY(hint);
        QCOMPARE(records->states()->emptyText(), QStringLiteral("No salary records yet"));
        QCOMPARE(hint->text(), QStringLiteral("Salaries you save from HR & Payroll → Create Salary will appear here."));
        VERIFY_SEEN(hint);

        app.type(records->searchField(), "meera");
        QVERIFY(app.waitFor([&] {
            return records->states()->emptyText() == QLatin1String("No matching records") && !records->isLoading();
        }));
        QCOMPARE(hint->text(), QStringLiteral("Try changing the year, month or search text."));
        VERIFY_SEEN(hint);
        QVERIFY(!records->states()->clearButton()->isVisible());
        const auto sent = app.server().requestsTo(QStringLiteral("/institute/get_salary_records1"));
        QCOMPARE(sent.last().form().queryItemValue("search"), QStringLiteral("meera"));
    }
};

namespace {

qint64 salAccount(AppHarness &app, BusinessKind kind)
{
    const auto account = app.standIn().backend->accountByEmail(app.email(kind));
    return account ? account->id : 0;
}

} // namespace

class SalaryOnStandIn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // Last month of full attendance pays the monthly salary; with a bonus
    // and deductions the net follows, is saved, shows in the records, pages
    // past 20 without repeats, opens and is deleted.
    void calculateSaveListDelete()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Institute);
        const qint64 owner = salAccount(app, BusinessKind::Institute);
        RecordStore &records = app.standIn().backend->records();
        const qint64 asha = records
                                .insert(owner, Shapes::employee().kind,
                                        {{"employee_name", "Asha Rao"}, {"employee_id", "T-1"}, {"position", "Physics teacher"},
                                         {"salary_type", "monthly"}, {"salary_amount", 30000}, {"work_start_time", "09:00"},
                                         {"work_end_time", "18:00"}, {"weekly_off_days", ""}, {"employee_image_path", ""}})
                                .value_or(0);
        records.insert(owner, Shapes::employee().kind, {{"employee_name", "Nil Das"}, {"salary_amount", ""}});
        const QDate today = Clock::now().toLocalTime().date();
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
        for (QDate d = first; d.month() == first.month(); d = d.addDays(1))
            records.insert(owner, tessa::backend::RecordKinds::employeeAttendance,
                           {{"employee_id", asha}, {"date", d.toString(Qt::ISODate)}, {"status", "present"},
                            {"check_in_time", "09:00:00"}, {"check_out_time", "18:00:00"}});

        auto *picker = app.open<CreateSalaryScreen>("CreateSalaryScreen", BusinessKind::Institute);
        QVERIFY(picker);
        auto *list = app.find<QListWidget>("employees");
        QVERIFY(app.waitFor([&] { return list->count() == 2 && list->isVisible(); }));
        app.type("search", "physics");
        QCOMPARE(list->count(), 1);
        app.type("search", "nil");
        picker->select(picker->filtered().first());
        QVERIFY(app.snack().startsWith("Salary is not set for Nil Das. Set it from Teacher Management"));
        app.type("search", "");
        picker->select(picker->filtered().first());
        QVERIFY(app.waitFor([&] { return app.find("last_month") != nullptr; }));
        QVERIFY(!app.find<QPushButton>("calculateSalary")->isEnabled());
        app.click("last_month");
        QVERIFY(app.find<QPushButton>("calculateSalary")->isEnabled());
        app.click("calculateSalary");
        QVERIFY(app.waitFor([&] { return app.top<SalaryCalculationScreen>() != nullptr; }));
        auto *calc = app.top<SalaryCalculationScreen>();
        auto *net = app.find<QLabel>("heroNet");
        QVERIFY(app.waitFor([&] { return net->text() == "₹30,000.00"; }));
        QCOMPARE(app.find<QLabel>("present_days")->text(), QString::number(first.daysInMonth()));
        app.type("bonus", "1500.5");
        app.type("deductions", "31500.51");
        QVERIFY(calc->deductionsTooHigh());
        QVERIFY(app.find<QLabel>("tooHigh")->isVisible());
        app.click("saveSalary");
        QVERIFY(app.snack().contains("Deductions cannot be more than gross pay plus bonus."));
        QVERIFY(GlassDialog::openOn(calc).isEmpty());
        app.type("deductions", "500");
        QCOMPARE(net->text(), QString("₹31,000.50"));
        app.click("saveSalary");
        QVERIFY(app.waitFor([&] { return app.find("confirmSave") != nullptr; }));
        app.click("confirmSave");
        QVERIFY(app.waitFor([&] { return calc->isSaved(); }));
        QCOMPARE(app.find<QPushButton>("saveSalary")->text(), QString("Saved"));
        QVERIFY(!app.find<QPushButton>("saveSalary")->isEnabled());
        QVERIFY(!app.find("bonus")->isEnabled());
        QVERIFY(!app.find("notes")->isEnabled());
        QList<Record> saved = records.list(owner, Shapes::salary().kind);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().data.value("net_salary").toDouble(), 31000.5);
        QCOMPARE(saved.first().data.value("bonus").toDouble(), 1500.5);

        // 25 more records: pages of 20, the next one on scrolling, no repeats.
        for (int i = 0; i < 25; ++i) {
            QJsonObject row = saved.first().data;
            row.insert("created_at", QString("2025-01-01T10:%1:00Z").arg(i, 2, 10, QChar('0')));
            records.insert(owner, Shapes::salary().kind, row);
        }
        auto *view = app.open<ViewSalaryScreen>("ViewSalaryScreen", BusinessKind::Institute);
        QVERIFY(view);
        QVERIFY(app.waitFor([&] { return view->model()->rowCount() == 20 && !view->isLoading(); }));
        QVERIFY(app.find<QLabel>("totals")->text().contains("Records: 26"));
        // The records show, not a placeholder of any kind.
        QVERIFY(!view->view()->showsPlaceholders());
        QVERIFY(!view->findChild<ShimmerView *>("salaryRecordsSkeleton")->isVisible());
        if (FeeCards::List *cards = view->view()->feeCards())
            QVERIFY(!cards->showsPlaceholders());
        QVERIFY(view->hasMore());
        view->loadMore();
        QVERIFY(app.waitFor([&] { return view->model()->rowCount() == 26 && !view->isLoadingMore(); }));
        view->loadMore(); // nothing more: no page added twice
        app.settle();
        QSet<qint64> ids;
        for (const QJsonObject &r : view->model()->records())
            ids.insert(r.value("id").toInteger());
        QCOMPARE(ids.size(), 26);

        // The first record (the one saved) opens and is deleted.
        const QJsonObject top = view->model()->records().first();
        view->openRecord(top);
        QVERIFY(app.waitFor([&] { return app.find("salaryDetails") != nullptr; }));
        view->confirmDelete(top);
        QVERIFY(app.waitFor([&] { return app.find("confirmDelete") != nullptr; }));
        QPushButton *yes = nullptr;
        for (QPushButton *b : app.find("confirmDelete")->findChildren<QPushButton *>())
            if (b->text() == "Delete")
                yes = b;
        QVERIFY(yes);
        app.click(yes);
        QVERIFY(app.waitFor([&] { return records.list(owner, Shapes::salary().kind).size() == 25; }));
        QVERIFY(records.get(owner, top.value("id").toInteger(), RecordStore::Which::Deleted).has_value());
        QVERIFY(app.waitFor([&] { return app.find<QLabel>("totals")->text().contains("Records: 25"); }));
    }

    // The library opens the same screens under the same names.
    void libraryHasTheScreens()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Library);
        QVERIFY(app.open<CreateSalaryScreen>("CreateSalaryScreen", BusinessKind::Library));
        auto libraryWords = [&] {
            for (QLabel *l : app.window()->findChildren<QLabel *>())
                if (l->isVisible() && l->text().startsWith("Add an employee from Employee Management"))
                    return true;
            return false;
        };
        QVERIFY(app.waitFor(libraryWords));
        QVERIFY(app.open<ViewSalaryScreen>("ViewSalaryScreen", BusinessKind::Library));
    }
};

TESSA_TEST_MAIN(SalaryWordsTest)
TESSA_TEST_MAIN(SalaryOnStandIn)
TESSA_TEST_MAIN(SalaryLooks)
#include "test_salaries.moc"

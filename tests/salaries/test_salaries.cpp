// Salaries: the money input and number rules, then the whole road on the
// stand-in: an employee picked, last month chosen, the pay from the stored
// marks with a bonus and deductions, saved; the records in pages of 20
// without repeats, a record's details and its deletion with the list
// loaded again.

#include "test_main.h"
#include "app_harness.h"
#include "ui/snack_bar.h"
#include "test_env.h"
#include "core/clock.h"
#include "screens/salaries/salary_calls.h"
#include "screens/salaries/salary_record.h"
#include "screens/salaries/salary_records.h"
#include "screens/salaries/salary_views.h"
#include "screens/salaries/salary_screens.h"
#include "screens/salaries/salary_words.h"
#include "handlers/uploaded_files.h"
#include "standin.h"
#include "test_pictures.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "ui/calendar_parts.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_dialog.h"
#include "ui/navigator.h"
#include "ui/cards/list_cards.h"
#include "ui/lists/list_model.h"
#include "ui/lists/list_view.h"
#include "ui/lists/list_states.h"
#include "ui/pull_to_refresh.h"
#include "ui/shimmer.h"
#include "ui/theme.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QUrlQuery>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using tessa::backend::Record;
using tessa::backend::RecordStore;
namespace Shapes = tessa::backend::RecordShapes;

// Calls the salary wording and number rules directly, with no window opened. Each slot holds a
// table or a row of inputs beside the exact text or number expected. The screen tests further down
// show the same texts, so a wording changed here usually has to be changed there too.
class SalaryWordsTest : public QObject
{
    Q_OBJECT
private slots:
    // What a money input keeps, key by key and pasted whole.
    void moneyInputKeepsItsShape()
    {
        // What fits is kept from the left, and at the first character that doesn't fit the rest is
        // dropped: "12a.345" pasted whole gives "12", "1,000" gives "1". The length has a limit as
        // well: "12345678.5" is ten characters and stays whole, while "123456789.5" would be
        // eleven and loses its point along with the decimal.
        const QList<QPair<QString, QString>> cases{
            {"12a", "12"},          {"12.", "12."},          {"12.345", "12.34"},      {"12a.345", "12"},
            {"123456789", "123456789"}, {"1234567890", "1234567890"}, {"12345678901", "1234567890"},
            {"123456789.5", "123456789"}, {"12345678.5", "12345678.5"}, {"1234567890.5", "1234567890"},
            {"-5", ""},             {"1,000", "1"},          {".5", ".5"},             {"1.2.3", "1.2"}};
        for (const auto &[typed, kept] : cases)
            QVERIFY2(SalaryWords::keptMoneyInput(typed) == kept, qPrintable(typed + " -> " + SalaryWords::keptMoneyInput(typed)));
        // Typing 1, 2, a, point, 3, 4, 5 one key at a time.
        QString field;
        // Each key is added to what the field kept before it, so a refused letter vanishes and
        // typing goes on: "12" + "a" stays "12", then come "12.", "12.3" and "12.34", and the 5 is
        // dropped as a third decimal. The same text pasted whole ends at the letter, as in the
        // table above.
        for (const QChar key : QStringLiteral("12a.345"))
            field = SalaryWords::keptMoneyInput(field + key);
        QCOMPARE(field, QString("12.34"));
        // Amounts are counted in whole paise, so no fraction is lost in sums. An empty field and a
        // lone point are both 0.
        QCOMPARE(SalaryWords::inputPaise(""), 0);
        QCOMPARE(SalaryWords::inputPaise("."), 0);
        // One decimal means tens of paise: "1500.5" is 1500 × 100 + 50. The next input shows that
        // reading is more lenient than typing: spaces and thousands commas are skipped here,
        // though keptMoneyInput would cut the text at the comma.
        QCOMPARE(SalaryWords::inputPaise("1500.5"), 150050);
        QCOMPARE(SalaryWords::inputPaise(" 1,500.05 "), 150005);
    }

    // How each answer of a salary call is worded: the answer's `error`, its
    // `message` when `error` is missing or empty, else the status.
    void failureWords()
    {
        // One answer as the network layer would hand it over, with the words and the kind of
        // failure it must turn into.
        struct Case {
            int status;
            QByteArray body;
            // Anything but None means that no answer came; those rows carry status 0 and an empty
            // body.
            ApiResult::Error error;
            QString words;
            Failure::Kind kind;
        };
        // The kind follows the status before the body: a 200 that doesn't say success is Refused,
        // while a 403 is Status even though its own error text is shown. Success has to be a JSON
        // true, so the text "true" is a refusal too, and with neither error nor message to quote
        // it falls back to the words with the status in them.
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
            // Set for every case, yet found in none of the expected words: the raw transport text
            // must not reach the person using the program.
            result.errorText = QStringLiteral("host unreachable");
            const auto reply = Calls::judge(SalaryCalls::calculate, result, SalaryCalls::texts());
            // No case may yield a value, not even those with status 200; a caller that tests the
            // value first would otherwise take a refusal for a result.
            QVERIFY(!reply.value);
            QCOMPARE(reply.failure.message, c.words);
            // Compared as ints so that a mismatch prints both numbers.
            QCOMPARE(int(reply.failure.kind), int(c.kind));
        }
    }

    void numbersAndDates()
    {
        // money takes paise and groups in the Indian way, the last three digits and then pairs:
        // 123456750 paise are 1234567.50 rupees, written 12,34,567.50.
        QCOMPARE(SalaryWords::money(123456750), QString("₹12,34,567.50"));
        QCOMPARE(SalaryWords::money(0), QString("₹0.00"));
        // Less than nothing: the sign stands before the rupee sign.
        QCOMPARE(SalaryWords::money(-1), QString("-₹0.01"));
        QCOMPARE(SalaryWords::money(-123456750), QString("-₹12,34,567.50"));
        // Unlike money, moneyWhole takes rupees, straight from a JSON value, and accepts a number
        // or a text. It rounds to the nearest rupee, so 999.6 reads as 1,000.
        QCOMPARE(SalaryWords::moneyWhole(QJsonValue(-25000)), QString("-₹25,000"));
        QCOMPARE(SalaryWords::moneyWhole(QJsonValue(999.6)), QString("₹1,000"));
        QCOMPARE(SalaryWords::moneyWhole(QJsonValue("25000")), QString("₹25,000"));
        // At most two decimals, with the zeros at the end trimmed: 2.499 rounds to 2.50 and reads
        // "2.5", 0.25 keeps both places, and 8 has no point at all.
        const QList<QPair<double, QString>> shorts{{7.5, "7.5"}, {8, "8"}, {0.25, "0.25"}, {0, "0"}, {100, "100"}, {2.499, "2.5"}};
        for (const auto &[value, text] : shorts)
            QCOMPARE(SalaryWords::shortNumber(QJsonValue(value)), text);
        QCOMPARE(SalaryWords::shortNumber(QJsonValue("12.30")), QString("12.3"));
        QCOMPARE(SalaryWords::shortNumber(QJsonValue("abc")), QString("0"));
        // whole cuts the fraction off where moneyWhole rounds: 20.9 becomes 20, not 21. Text that
        // is no number counts as 0.
        QCOMPARE(SalaryWords::whole(QJsonValue(20.9)), QString("20"));
        QCOMPARE(SalaryWords::whole(QJsonValue("abc")), QString("0"));
        // Statuses are matched by exact case. "Present" with a capital is unknown and falls back
        // to "Not Marked"; recordPageStates relies on this for its last day.
        QCOMPARE(SalaryWords::statusStyle("Present").label, QString("Not Marked"));
        QCOMPARE(SalaryWords::statusStyle("weekly_off").label, QString("Weekly Off"));
        QCOMPARE(SalaryWords::unitOf("hourly"), QString("hour"));
        // An empty salary type is treated as monthly.
        QCOMPARE(SalaryWords::unitOf(""), QString("month"));
        // Both ends count, so a period that starts and ends on the same day is one day long, not
        // zero.
        QCOMPARE(SalaryWords::daysIn(QDate(2026, 3, 5), QDate(2026, 3, 5)), 1);
        // A time after the date is ignored, and the year is written once, at the end. Without a
        // start the whole text is empty rather than half a period.
        QCOMPARE(SalaryWords::periodText({{"period_start", "2026-03-01"}, {"period_end", "2026-03-31 10:00:00"}}),
                 QString("01 Mar – 31 Mar 2026"));
        QCOMPARE(SalaryWords::periodText({{"period_end", "2026-03-31"}}), QString());
    }

    // Initials: the first letters of the first two words, "?" for no word.
    void initials()
    {
        // Any white space parts the words, a tab as well as several blanks, and blanks at the
        // start give no empty first word. The third word adds nothing: "asha rao kumar" is "AR".
        const QList<QPair<QString, QString>> cases{
            {"", "?"}, {"   ", "?"}, {"asha", "A"}, {"  asha   rao  kumar ", "AR"}, {"nil\tdas", "ND"}};
        for (const auto &[name, initials] : cases)
            QVERIFY2(SalaryWords::initials(name) == initials, qPrintable(name + " -> " + SalaryWords::initials(name)));
    }

    // A person's picture: below "/institute/" on the service host whatever
    // the leading slashes, an address as it is, none for a blank path.
    void avatarAddress()
    {
        // The host set here is what a relative path is joined to. Only addresses are built in this
        // test; no picture is fetched.
        TestEnv env;
        env.setServiceHost(QUrl("http://127.0.0.1:9/"));
        QCOMPARE(SalaryWords::avatarUrl("uploads/a.jpg"), QUrl("http://127.0.0.1:9/institute/uploads/a.jpg"));
        QCOMPARE(SalaryWords::avatarUrl("//uploads/a.jpg"), QUrl("http://127.0.0.1:9/institute/uploads/a.jpg"));
        // Spaces around a full address are trimmed, and neither the host nor "/institute/" is put
        // before it.
        QCOMPARE(SalaryWords::avatarUrl(" https://cdn.test/p.png "), QUrl("https://cdn.test/p.png"));
        QVERIFY(SalaryWords::avatarUrl("   ").isEmpty());
        QVERIFY(SalaryWords::avatarUrl({}).isEmpty());
    }
};

namespace {

// Library sign-ins are scripted on this path too: both kinds of business fetch their employees
// from the "/institute/" address.
const QString kEmployeesPath = QStringLiteral("/institute/get_salary_employees1");

// Asha Rao has every field; Nil Das lacks the position, the employee id and the picture path, so
// the rows have to cope with missing keys. Tests below count on two employees with Asha first.
QByteArray employeesAnswer()
{
    return R"({"success":true,"employees":[
        {"id":1,"employee_name":"Asha Rao","position":"Physics teacher","employee_id":"T-1","salary_amount":30000,
         "salary_type":"monthly","employee_image_path":""},
        {"id":2,"employee_name":"Nil Das","salary_amount":800,"salary_type":"daily"}]})";
}

// The state view's mark on show: the icon in `color` on a pale circle of it.
void expectMark(QWidget *states, const QColor &color)
{
    // Several labels can share the name "stateMark", so the one on show is looked for. A failed
    // check in this helper leaves only the helper: the test is marked as failed, but the caller
    // runs on.
    QLabel *shown = nullptr;
    for (QLabel *mark : states->findChildren<QLabel *>("stateMark"))
        if (mark->isVisible())
            shown = mark;
    QVERIFY(shown);
    VERIFY_SEEN(shown);
    QCOMPARE(shown->property("tint").value<QColor>(), color);
    const QImage image = shown->pixmap().toImage();
    // Positions are given in logical pixels and multiplied by the ratio, so that the same spots
    // are read on a high density screen.
    const qreal dpr = image.devicePixelRatio();
    // The circle's rim is pale, the glyph's middle solid in the colour.
    QColor rim = image.pixelColor(QPoint(44, 6) * dpr);
    // The circle is the mark's colour made nearly transparent, hence a range for the alpha: above
    // 0 shows that something is drawn, below 60 that it is still pale.
    QVERIFY2(rim.alpha() > 0 && rim.alpha() < 60, qPrintable(QString::number(rim.alpha())));
    // One pixel of exactly the wanted colour is enough. The glyph's smoothed edges blend with the
    // circle, so comparing a fixed spot could land on a mixed colour.
    bool solid = false;
    for (int y = 22; y < 66 && !solid; ++y)
        for (int x = 22; x < 66 && !solid; ++x)
            solid = image.pixelColor(QPoint(x, y) * dpr) == color;
    QVERIFY(solid);
}

// A search icon drawn at the field's start, before the text.
bool leadsWithIcon(QLineEdit *field)
{
    // QLineEdit holds the icons of its actions as tool button children. Only one that ends within
    // the first quarter of the field counts, so a clear button at the far end is not taken for the
    // search icon.
    for (QToolButton *b : field->findChildren<QToolButton *>())
        if (b->isVisible() && b->geometry().right() < field->width() / 4 && !b->icon().isNull())
            return true;
    return false;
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
    // A hundred thousand staff: the answer read as it came, the first rows
    // made at once and more as the list scrolls, in order; a search looks
    // through them all and picks the one asked for.
    void aHundredThousandEmployeesListAsTheyScroll()
    {
        // Large enough that one row widget item per employee, made at once, would show in the row
        // counts checked below.
        constexpr int kStaff = 100000;
        QByteArray body = R"({"success":true,"employees":[)";
        // Spares most of the regrowth while appending. It is no limit: an entry with a five-digit
        // id takes about 134 bytes, and the array grows past the reserve as needed.
        body.reserve(kStaff * 120);
        // Ids run from 1, and the first entry goes without a leading comma, which would make the
        // JSON invalid. Name, id and employee id share the number, so a row shows which entry it
        // came from.
        for (int i = 1; i <= kStaff; ++i)
            body += (i > 1 ? ",{\"id\":" : "{\"id\":") + QByteArray::number(i) + ",\"employee_name\":\"Staff " + QByteArray::number(i)
                  + "\",\"position\":\"Teacher\",\"employee_id\":\"E-" + QByteArray::number(i)
                  + "\",\"salary_amount\":30000,\"salary_type\":\"monthly\"}";
        body += "]}";
        // Guards the test itself: should the entries be made shorter, the answer could shrink
        // below 8 MiB without notice and no longer stand for a large one.
        QVERIFY(body.size() > 8 * 1024 * 1024);
        AppHarness app({1280, 820});
        app.server().on("POST", kEmployeesPath, ScriptedServer::json(200, body));
        app.signIn(BusinessKind::Institute);
        auto *picker = app.open<CreateSalaryScreen>("CreateSalaryScreen", BusinessKind::Institute);
        QVERIFY(picker);
        QVERIFY(app.waitFor([&] { return picker->view() == QLatin1String("list"); }));
        app.settle();
        // filtered() holds all the employees although the list widget has only the first rows, so
        // a search can find people whose rows were not made yet.
        QCOMPARE(picker->filtered().size(), kStaff);
        auto *rows = app.find<QListWidget>("employees");
        QVERIFY(rows);
        const int first = rows->count();
        QVERIFY2(first > 0 && first <= 200, qPrintable(QString::number(first)));
        // Reaching the end of the list is what brings more rows. Settling after each jump lets
        // them be made, so that the next turn reads a new, larger maximum instead of jumping to
        // where it already stands.
        for (int turn = 0; turn < 3; ++turn) {
            rows->verticalScrollBar()->setValue(rows->verticalScrollBar()->maximum());
            app.settle();
        }
        // More rows than at first, yet three jumps must not make more than 1000 of the hundred
        // thousand.
        QVERIFY2(rows->count() > first && rows->count() <= 1000, qPrintable(QString::number(rows->count())));
        // Every 29th row is compared, enough to notice a batch added twice, skipped or out of
        // order. Rows count from 0 and the staff from 1, so row 29 must read "Staff 30".
        for (int row = 0; row < rows->count(); row += 29)
            QVERIFY2(rows->item(row)->text().startsWith(QString("Staff %1\n").arg(row + 1)), qPrintable(rows->item(row)->text()));
        // Typed key by key, so the search also runs on the shorter texts on the way. The last one
        // is unique: "E-9999" would still match E-9999 and E-99990 to E-99999, while "E-99999" is
        // in no other id, E-100000 included.
        QTest::keyClicks(app.find<QLineEdit>("search"), "E-99999");
        app.settle();
        QCOMPARE(picker->filtered().size(), 1);
        QCOMPARE(rows->count(), 1);
        QVERIFY(rows->item(0)->text().startsWith("Staff 99999\n"));
    }

    void pickerStatesAndPull()
    {
        AppHarness app;
        // Counts the loads, because the answer depends on the turn: the opening and the first pull
        // succeed, the third call fails, and Try again, the fourth, succeeds once more. A load
        // added or removed in this test shifts which one fails.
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
        // Looked at straight after opening, before the event loop has run long enough for the
        // answer to replace the placeholder.
        auto *skeleton = app.find<ShimmerView>("employeesSkeleton");
        QVERIFY(skeleton);
        QCOMPARE(picker->view(), QStringLiteral("loading"));
        QVERIFY(skeleton->isVisible() && skeleton->isSweeping());
        QCOMPARE(skeleton->shape().panels.size(), 7);

        auto *list = app.find<QListWidget>("employees");
        QVERIFY(app.waitFor([&] { return picker->view() == QLatin1String("list"); }));
        QCOMPARE(list->count(), 2);
        // The sweep has to stop along with the loading, or it would go on animating behind the
        // list.
        QVERIFY(!skeleton->isSweeping());
        // Each row carries its employee's JSON object in the user role, not only the text drawn.
        QCOMPARE(list->item(0)->data(Qt::UserRole).toJsonObject().value("employee_name").toString(), QString("Asha Rao"));
        auto *refresh = app.find<QToolButton>("refresh");
        VERIFY_SEEN(refresh);
        QVERIFY(refresh->text().isEmpty() && !refresh->icon().isNull());
        QCOMPARE(refresh->toolTip(), QStringLiteral("Refresh"));
        QVERIFY(leadsWithIcon(app.find<QLineEdit>("search")));

        // A search that finds nobody says so with the text as typed.
        app.type("search", "  zz ");
        // The search works on the employees already loaded, so the view changes without a wait for
        // the server.
        QCOMPARE(picker->view(), QStringLiteral("state"));
        QCOMPARE(picker->stateTitle(), QStringLiteral("No matches"));
        QCOMPARE(picker->stateMessage(), QStringLiteral("No employee matches \"  zz \"."));
        // Try again belongs to a failed load. An empty search is no failure, and loading again
        // would not help it.
        QVERIFY(!app.find<QPushButton>("tryAgain")->isVisible());
        app.type("search", "");
        QCOMPARE(picker->view(), QStringLiteral("list"));

        // A pull loads again and the list stays meanwhile.
        emit picker->pull()->refreshRequested();
        // Checked before the answer can arrive: a pull must not swap the list for the placeholder.
        QCOMPARE(picker->view(), QStringLiteral("list"));
        // The count shows that the request reached the server, the pull's own flag that its answer
        // was dealt with. Either alone could hold too early.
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

    // The five chips wrap as the sheet narrows, each whole and as wide as its
    // words: on a wide window in one line, at 400 px on more, none cut.
    void periodChipsWrapWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("1366") << 1366 << true;
        QTest::newRow("400") << 400 << false;
    }
    void periodChipsWrapWhole()
    {
        QFETCH(int, width);
        QFETCH(bool, oneLine);
        AppHarness app({width, 900});
        app.server().on("POST", kEmployeesPath, ScriptedServer::json(200, employeesAnswer()));
        app.signIn(BusinessKind::Library);
        auto *picker = app.open<CreateSalaryScreen>("CreateSalaryScreen", BusinessKind::Library);
        QVERIFY(picker);
        QVERIFY(app.waitFor([&] { return picker->view() == QLatin1String("list"); }));
        // Choosing an employee opens the period sheet; one of its chips being there tells that it
        // has come up.
        picker->select(picker->filtered().first());
        QVERIFY(app.waitFor([&] { return app.find("last_month") != nullptr; }));
        app.settle();
        // The different heights at which the chips stand. A set of one means a single line; the
        // narrow case asks for more than one line without saying how many.
        QSet<int> lines;
        for (const char *key : {"this_month", "last_month", "last_7", "last_30", "custom"}) {
            auto *chip = app.find<QPushButton>(QString::fromLatin1(key));
            VERIFY_SEEN(chip);
            // Wide enough for its own words in its own font, with 8 px to spare, so a chip
            // squeezed and cut short fails by name.
            QVERIFY2(chip->width() >= chip->fontMetrics().horizontalAdvance(chip->text()) + 8, key);
            // Measured against the window, so that chips with different parents can still be
            // compared.
            lines.insert(chip->mapTo(chip->window(), QPoint()).y());
        }
        QCOMPARE(lines.size() == 1, oneLine);
        VERIFY_TEXTS_WHOLE(app);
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
        // The same button is watched through the whole test: off without a range, on for a valid
        // one, off again for one that is too long.
        auto *calculate = app.find<QPushButton>("calculateSalary");
        // No range yet: the hint once, on the box's label (the box draws no
        // words of its own over it).
        VERIFY_SEEN(app.find<QLabel>("periodRangeText"));
        QCOMPARE(app.find<QLabel>("periodRangeText")->text(), QString("Tap to choose a date range"));
        QCOMPARE(app.find<QPushButton>("periodRange")->text(), QString());
        QVERIFY(!calculate->isEnabled());
        app.click("last_7");
        QVERIFY(calculate->isEnabled());
        // "Calculate Salary" in navy with its calculator icon; the range box
        // ends with the edit-calendar mark.
        VERIFY_SEEN(calculate);
        QVERIFY(!calculate->icon().isNull());
        // Read 6 px from the left at half height, inside the button's padding, where neither the
        // icon nor the words should cover the fill.
        QCOMPARE(calculate->grab().toImage().pixelColor(6, calculate->height() / 2), QColor(0x022F40));
        auto *rangeBox = app.find<QPushButton>("periodRange");
        QWidget *editMark = app.find("periodEditMark");
        VERIFY_SEEN(editMark);
        // The mark's place is taken relative to the box, so the check holds wherever the sheet
        // stands: it must start in the last quarter.
        QVERIFY(editMark->mapTo(rangeBox, QPoint(0, 0)).x() > rangeBox->width() * 3 / 4);
        // The calendar at the box's start, the range beside it.
        QWidget *rangeMark = app.find("periodRangeMark");
        VERIFY_SEEN(rangeMark);
        QVERIFY(rangeMark->mapTo(rangeBox, QPoint(0, 0)).x() < 24);
        auto *rangeWords = app.find<QLabel>("periodRangeText");
        VERIFY_SEEN(rangeWords);
        QVERIFY(rangeWords->mapTo(rangeBox, QPoint(0, 0)).x() < rangeBox->width() / 4);
        QVERIFY(rangeWords->text().endsWith("7 days"));
        // The middle of the top pixel row lies on the border line. The first use shows that it
        // isn't red for a valid range, the last one in this test that it is red for a long one.
        const auto borderOf = [](QPushButton *box) {
            return box->grab().toImage().pixelColor(box->width() / 2, 0);
        };
        QVERIFY(borderOf(rangeBox) != SalaryViews::red);
        // The selected chip is filled navy; the others stay white.
        const auto fillOf = [](QPushButton *chip) {
            return chip->grab().toImage().pixelColor(chip->width() / 2, 3);
        };
        QCOMPARE(fillOf(app.find<QPushButton>("last_7")), QColor(0x022F40));
        QCOMPARE(fillOf(app.find<QPushButton>("last_month")), QColor(Qt::white));

        // Custom range, cancelled: the chip of the range in use stays, and
        // "Custom range" is not shown chosen while the calendar is open.
        app.click("custom");
        QVERIFY(app.waitFor([&] { return app.find("rangeCalendar") != nullptr; }));
        // A tap on the chip opens the calendar but chooses nothing yet; the chip is checked only
        // once Done has taken a range.
        QVERIFY(!app.find<QPushButton>("custom")->isChecked());
        QVERIFY(app.find<QPushButton>("last_7")->isChecked());
        closeGlassDialog(app.find("rangeCalendar"));
        // Waited for, since the calendar is found by name: while the old one still stood, the next
        // lookup could return it.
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
        // In the salary screens' navy, not the program's blue.
        QWidget *bar = CalendarParts::bar(calendar);
        VERIFY_SEEN(bar);
        QCOMPARE(bar->grab().toImage().pixelColor(bar->width() / 3, 2), QColor(0x022F40));
        // Tomorrow cannot be picked, and reads so: grey.
        QVERIFY(calendar->dateTextFormat(today.addDays(1)).foreground().color().lightness() > 160);
        auto *done = app.find<QPushButton>("rangeDone");
        // The signal is sent directly because the day may be on a month that is not on show. The
        // first day leaves Done off, the second completes the range; nine days back up to today,
        // both ends counted, makes the 10 days read below.
        emit calendar->clicked(today.addDays(-9));
        QVERIFY(!done->isEnabled());
        emit calendar->clicked(today);
        QVERIFY(done->isEnabled());
        app.click(done);
        QVERIFY(app.waitFor([&] { return app.find("rangeCalendar") == nullptr; }));
        QVERIFY(app.find<QPushButton>("custom")->isChecked());
        QVERIFY(app.find<QLabel>("periodRangeText")->text().endsWith("10 days"));
        QVERIFY(calculate->isEnabled());

        // 94 days are too long: said in red, and Calculate stays off.
        app.click("periodRange");
        QVERIFY(app.waitFor([&] { return app.find("rangeCalendar") != nullptr; }));
        // Looked up again: the calendar of the opening before is gone, and its pointer with it.
        calendar = app.find<QCalendarWidget>("rangeCalendar");
        // 93 days back and today itself make 94. Done still accepts the range; it is the sheet
        // that calls it too long and keeps Calculate off.
        emit calendar->clicked(today.addDays(-93));
        emit calendar->clicked(today);
        app.click("rangeDone");
        QVERIFY(app.waitFor([&] { return app.find("rangeCalendar") == nullptr; }));
        QVERIFY(app.find<QLabel>("periodTooLong")->isVisible());
        QVERIFY(!calculate->isEnabled());
        // The box's border turns red with its icon.
        QCOMPARE(borderOf(app.find<QPushButton>("periodRange")), SalaryViews::red);
    }

    // The navy header while the records load: each figure a block swept by
    // the white band (light on the navy, where the cards' grey would glare),
    // then the count and the payout; a failed load after a filter change
    // keeps them, with the error view's title; the same year again sends
    // nothing.
    // A card's day pills wrap onto another line where the window is narrow,
    // the card growing to hold them and the saving date: wide, one line.
    void recordLabelsWrapOnANarrowCard_data()
    {
        // The same two records at two widths; only the narrow window may make the fuller card
        // taller.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wraps");
        QTest::newRow("1280") << 1280 << false;
        QTest::newRow("400") << 400 << true;
    }
    void recordLabelsWrapOnANarrowCard()
    {
        QFETCH(int, width);
        QFETCH(bool, wraps);
        AppHarness app({width, 900});
        const QString path = QStringLiteral("/institute/get_salary_records1");
        // Asha's record has all the day counts, 27 + 2 + 1 + 1 = 31 days, and overtime, so its
        // card gets the most pills. Ravi's has only the total, present and absent days and serves
        // as the measure of a plain card.
        app.server().on("POST", path, ScriptedServer::json(200, R"({"success":true,"records":[
            {"id":7,"employee_name":"Asha Rao","net_salary":4500.5,"period_start":"2026-03-01","period_end":"2026-03-31",
             "total_days":31,"present_days":27,"absent_days":2,"paid_leave_days":1,"unpaid_leave_days":1,"overtime_hours":12.5,
             "created_at":"2026-04-01T10:00:00Z"},
            {"id":8,"employee_name":"Ravi","net_salary":100,"period_start":"2026-03-01","period_end":"2026-03-31",
             "total_days":31,"present_days":31,"absent_days":0}],
            "pagination":{"has_more":false},"totals":{"count":2,"total_net":4600.5}})"));
        app.signIn(BusinessKind::Institute);
        auto *records = app.open<ViewSalaryScreen>("ViewSalaryScreen", BusinessKind::Institute);
        QVERIFY(records);
        QVERIFY(app.waitFor([&] { return records->model()->rowCount() == 2 && !records->isLoading(); }));
        app.settle();
        QListView *cards = records->findChild<QListView *>();
        QVERIFY(cards);
        // Lays the rows out now; visualRect would otherwise answer from a layout not yet brought
        // up to date with the window's width.
        cards->doItemsLayout();
        const int full = cards->visualRect(records->model()->index(0, 0)).height();
        const int plain = cards->visualRect(records->model()->index(1, 0)).height();
        // The plain card keeps this height at both widths, so a taller first card comes from its
        // wrapped pills and not from the narrower window as such.
        QCOMPARE(plain, 168);
        QCOMPARE(full > plain, wraps);
    }

    void headerFiguresWhileLoading()
    {
        AppHarness app;
        const QString path = QStringLiteral("/institute/get_salary_records1");
        // One record, but totals that speak of 3: the header has to take its figures from the
        // totals and not from adding up the rows it was sent.
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"records":[
            {"id":7,"employee_name":"Asha Rao","net_salary":4500.5,"period_start":"2026-03-01","period_end":"2026-03-31",
             "total_days":31,"present_days":29,"absent_days":2,"created_at":"2026-04-01T10:00:00Z"}],
            "pagination":{"has_more":false},"totals":{"count":3,"total_net":4500.5}})");
        // A held reply is not sent until release is called, which leaves the loading state
        // standing long enough to be looked at.
        held.held = true;
        app.server().on("POST", path, held);
        app.signIn(BusinessKind::Institute);
        auto *records = app.open<ViewSalaryScreen>("ViewSalaryScreen", BusinessKind::Institute);
        QVERIFY(records);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(path).size() == 1; }));
        const QUrlQuery first = app.server().requestsTo(path).first().form();
        QCOMPARE(first.queryItemValue("page"), QString("1"));
        QCOMPARE(first.queryItemValue("limit"), QString("20"));
        // With no filter chosen the keys are left out altogether rather than sent empty.
        QVERIFY(!first.hasQueryItem("year") && !first.hasQueryItem("month") && !first.hasQueryItem("search"));
        auto *band = records->findChild<QWidget *>("salaryHeader");
        QVERIFY(band);
        for (SalaryViews::Figure *figure : {records->countFigure(), records->payoutFigure()}) {
            QVERIFY(figure->isLoading());
            VERIFY_SEEN(figure->placeholder());
            QVERIFY(figure->placeholder()->isSweeping());
            QVERIFY(band->isAncestorOf(figure));
        }
        const QImage shot = band->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        // A point inside the placeholder's block, carried over to the band's own coordinates
        // because only the band is grabbed.
        const QPoint inBlock = records->countFigure()->placeholder()->mapTo(band, QPoint(30, 15));
        const QColor block = shot.pixelColor(inBlock * dpr);
        // The bare navy near the band's lower edge, the measure for how much lighter the block is.
        const QColor ground = shot.pixelColor(QPoint(band->width() / 2, band->height() - 8) * dpr);
        // Bounds on both sides: more than 8 steps lighter than the navy so the block can be seen,
        // and below 140 so it doesn't glare.
        QVERIFY2(block.lightness() > ground.lightness() + 8, qPrintable(block.name() + " on " + ground.name()));
        QVERIFY2(block.lightness() < 140, qPrintable(block.name()));

        QVERIFY(app.server().release(path));
        QVERIFY(app.waitFor([&] { return !records->isLoading(); }));
        QCOMPARE(records->countFigure()->value(), QString("3"));
        QCOMPARE(records->payoutFigure()->value(), QString("₹4,500.50"));
        QVERIFY(!records->countFigure()->isLoading() && !records->payoutFigure()->isLoading());
        QVERIFY(!records->countFigure()->placeholder()->isSweeping());

        // The same year again: nothing goes out.
        QComboBox *year = records->periodFilter()->yearBox();
        QVERIFY(band->isAncestorOf(year));
        // QComboBox sends activated even when the same entry is picked again, so the screen itself
        // has to notice that the year is unchanged. The request count after settling shows that it
        // does.
        emit year->activated(year->currentIndex());
        app.settle();
        QCOMPARE(app.server().requestsTo(path).size(), 1);
        // Another year, refused: the error view says so; the figures stay.
        app.server().on("POST", path, ScriptedServer::json(500, R"({"success":false,"error":"Database down"})"));
        // Setting the index in code does not send activated, which stands for a person's choice,
        // so the signal is sent by hand afterwards.
        year->setCurrentIndex(1);
        emit year->activated(1);
        // The request count rules out the moment before the second load starts, when the screen
        // isn't loading either.
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(path).size() == 2 && !records->isLoading(); }));
        QCOMPARE(app.server().requestsTo(path).last().form().queryItemValue("year"), year->currentData().toString());
        QCOMPARE(records->errorText(), QString("Database down"));
        VERIFY_TEXT_SEEN(records, records->errorText());
        auto *title = records->states()->findChild<QLabel *>("errorTitle");
        QVERIFY(title);
        QCOMPARE(title->text(), QString("Could not load salary records"));
        VERIFY_SEEN(title);
        QVERIFY(title->font().bold());
        // The cloud-off mark in red on its pale circle; Try again filled
        // navy with a refresh icon.
        expectMark(records->states(), SalaryViews::red);
        QPushButton *retry = records->states()->retryButton();
        VERIFY_SEEN(retry);
        QCOMPARE(retry->text(), QString("Try again"));
        QVERIFY(!retry->icon().isNull());
        QCOMPARE(retry->grab().toImage().pixelColor(6, retry->height() / 2), SalaryViews::navy);
        // The totals of the last good answer stay, although the rows gave way to the error.
        QCOMPARE(records->countFigure()->value(), QString("3"));
        QVERIFY(!records->countFigure()->isLoading());
        VERIFY_SEEN(records->countFigure());
    }

    // A record's page: its placeholder while it loads, the error view with
    // Try again, "Salary record not found." for an answer without one, then
    // the record as stored; a refused delete leaves it to be deleted again.
    void recordPageStates()
    {
        AppHarness app;
        const QString path = QStringLiteral("/institute/get_salary_record_details1");
        const QString remove = QStringLiteral("/institute/delete_salary_record1");
        ScriptedServer::Reply held = ScriptedServer::json(500, R"({"success":false,"error":"Database down"})");
        // Held so that the placeholder can be looked at first; once released, the same reply is
        // the failure the next checks need.
        held.held = true;
        app.server().on("POST", path, held);
        app.server().on("POST", QStringLiteral("/institute/get_salary_records1"),
                        ScriptedServer::json(200, R"({"success":true,"records":[{"id":7,"employee_name":"Asha Rao"}],
                                                      "pagination":{"has_more":false},"totals":{"count":1,"total_net":0}})"));
        app.signIn(BusinessKind::Library);
        auto *records = app.open<ViewSalaryScreen>("ViewSalaryScreen", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return records->model()->rowCount() == 1; }));
        // A QPointer, since the page belongs to the navigator and may be destroyed; it then reads
        // null instead of dangling.
        QPointer<SalaryRecordScreen> page = records->openRecord(records->model()->records().first());
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(path).size() == 1; }));
        QCOMPARE(app.server().requestsTo(path).first().form().queryItemValue("record_id"), QString("7"));
        QCOMPARE(page->view(), QString("loading"));
        auto *skeleton = page->findChild<ShimmerView *>("salaryRecordSkeleton");
        VERIFY_SEEN(skeleton);
        QVERIFY(skeleton->isSweeping());
        QVERIFY(app.server().release(path));
        QVERIFY(app.waitFor([&] { return page->view() == QLatin1String("error"); }));
        QCOMPARE(page->state()->title(), QString("Could not load record"));
        QCOMPARE(page->state()->message(), QString("Database down"));
        VERIFY_SEEN(page->state()->retryButton());
        // With no record loaded there is nothing to delete, so the action isn't offered.
        QVERIFY(!page->deleteAction()->isVisible());

        // A successful answer without a record is an error to the page, with words of its own
        // because the server sent none.
        app.server().on("POST", path, ScriptedServer::json(200, R"({"success":true})"));
        app.click(page->state()->retryButton());
        // The view already read "error" before the click, so the number of requests is what tells
        // the second answer from the first.
        QVERIFY(app.waitFor([&] { return page->view() == QLatin1String("error") && app.server().requestsTo(path).size() == 2; }));
        QCOMPARE(page->state()->message(), QString("Salary record not found."));
        VERIFY_TEXT_SEEN(page->state(), page->state()->message());

        // The stored figures are shown as they came: 800 of basic pay less 100 of deductions is
        // the 700 sent as net_salary. The attendance mixes one good day, a text in place of a day,
        // and a day with an unreadable date and loosely written values.
        app.server().on("POST", path, ScriptedServer::json(200, R"({"success":true,"record":{
            "employee_name":"Asha Rao","employee_position":"Clerk","period_start":"2026-03-01","period_end":"2026-03-01",
            "total_days":1,"created_at":"2026-03-02T09:30:00","net_salary":700,"present_days":1,"salary_type":"daily",
            "salary_amount":800,"payable_days":1,"basic_pay":800,"overtime_pay":0,"bonus":0,"deductions":100,
            "notes":"  paid in cash ","attendance":[
              {"date":"2026-03-01","weekday":"Sun","status":"present","check_in":"09:00","late":true,"overtime_hours":1.5},
              "not a day",
              {"date":"soon","status":"Present","late":"true"}]}})"));
        app.click(page->state()->retryButton());
        QVERIFY(app.waitFor([&] { return page->view() == QLatin1String("record"); }));
        QCOMPARE(page->findChild<QPushButton *>("periodChip")->text(), QString("01 Mar – 01 Mar 2026  ·  1 day"));
        QCOMPARE(page->findChild<QLabel *>("heroSaved")->text(), QString("Saved on 02 Mar 2026"));
        QCOMPARE(page->findChild<QLabel *>("row:Daily wage")->text(), QString("₹800.00 / day"));
        QCOMPARE(page->findChild<QLabel *>("row:Payable days")->text(), QString("1 of 1"));
        QCOMPARE(page->findChild<QLabel *>("row:Deductions (−)")->text(), QString("₹100.00"));
        QCOMPARE(page->findChild<QLabel *>("row:Net salary")->text(), QString("₹700.00"));
        // Notes keep the spaces around them.
        QCOMPARE(page->findChild<QLabel *>("recordNotes")->text(), QString("  paid in cash "));
        // The days, closed at first; opened, one row each, as they read.
        auto *days = page->findChild<SalaryViews::DailyAttendance *>();
        // This counts the attendance entries, not total_days, which is 1 in this record.
        QCOMPARE(page->findChild<QLabel *>("daysCount")->text(), QString("3 days"));
        QVERIFY(!days->findChild<QWidget *>("dayRow")->isVisible());
        // The whole title line opens it, its title as much as its chevron.
        auto *daysCard = days->findChild<SectionCard *>();
        // Opens by the title, closes by the count, opens again by the title: the days stand open
        // for the checks that follow.
        app.click(daysCard->titleLabel());
        QVERIFY(days->toggle()->isChecked());
        QVERIFY(days->findChild<QWidget *>("dayRow")->isVisibleTo(page));
        app.click(page->findChild<QLabel *>("daysCount"));
        QVERIFY(!days->toggle()->isChecked());
        app.click(daysCard->titleLabel());
        // The entry that is only a text gets a row too, so the rows agree with the count on the
        // title line.
        QCOMPARE(days->rowCount(), 3);
        // A tap on a day keeps it open.
        app.click(days->findChild<QWidget *>("dayRow"));
        QVERIFY(days->toggle()->isChecked());
        const QList<QWidget *> rows = days->findChildren<QWidget *>("dayRow");
        QStringList first, last;
        for (QLabel *l : rows.first()->findChildren<QLabel *>())
            first << l->text();
        for (QLabel *l : rows.last()->findChildren<QLabel *>())
            last << l->text();
        QVERIFY2(first.contains("Present") && first.contains("Late") && first.contains("OT 1.5h") && first.contains("In 09:00"),
                 qPrintable(first.join("|")));
        // The date "soon" can't be read and shows as "--", "Present" with a capital is not a known
        // status, and late as the text "true" is not a JSON true, so no Late label appears.
        QVERIFY2(last.contains("--") && last.contains("Not Marked") && !last.contains("Late"), qPrintable(last.join("|")));

        // A refused delete: said in red, the record stays, both controls back.
        app.server().on("POST", remove, ScriptedServer::json(200, R"({"success":false,"error":"Record is locked"})"));
        app.click(page->deleteAction());
        QVERIFY(app.waitFor([&] { return app.find("confirmDelete") != nullptr; }));
        QVERIFY(app.find<QLabel>("deleteWords")->text().contains("(01 Mar – 01 Mar 2026) will be removed."));
        app.click("confirmDelete");
        // The request alone would be too early a sign; the page must also have dealt with the
        // refusal and left its deleting state.
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(remove).size() == 1 && !page->isDeleting(); }));
        VERIFY_SNACK_SEEN(app, "Record is locked");
        // The page closes itself only after a successful deletion, so the pointer must still be
        // set here.
        QVERIFY(page);
        QCOMPARE(page->view(), QString("record"));
        QVERIFY(page->deleteAction()->isEnabled() && page->deleteButton()->isEnabled());
        QCOMPARE(page->deleteButton()->text(), QString("Delete record"));
    }

    // Left while its delete runs: the list loads again all the same, and
    // claims no deletion it never heard of.
    void leftWhileDeletingTheListLoadsAgain()
    {
        AppHarness app;
        const QString list = QStringLiteral("/institute/get_salary_records1");
        const QString remove = QStringLiteral("/institute/delete_salary_record1");
        app.server().on("POST", list, ScriptedServer::json(200, R"({"success":true,"records":[{"id":7,"employee_name":"Asha Rao"}],
                                                                "pagination":{"has_more":false},"totals":{"count":1,"total_net":0}})"));
        app.server().on("POST", QStringLiteral("/institute/get_salary_record_details1"),
                        ScriptedServer::json(200, R"({"success":true,"record":{"employee_name":"Asha Rao","period_start":"2026-03-01",
                                                      "period_end":"2026-03-31"}})"));
        // Held so that the page can be left while the deletion has no answer yet.
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true})");
        held.held = true;
        app.server().on("POST", remove, held);
        app.signIn(BusinessKind::Institute);
        auto *records = app.open<ViewSalaryScreen>("ViewSalaryScreen", BusinessKind::Institute);
        QVERIFY(app.waitFor([&] { return records->model()->rowCount() == 1 && !records->isLoading(); }));
        QPointer<SalaryRecordScreen> page = records->openRecord(records->model()->records().first());
        QVERIFY(app.waitFor([&] { return page->view() == QLatin1String("record"); }));
        app.click(page->deleteButton());
        QVERIFY(app.waitFor([&] { return app.find("confirmDelete") != nullptr; }));
        app.click("confirmDelete");
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(remove).size() == 1; }));
        QVERIFY(page->isDeleting());
        QVERIFY(!page->deleteButton()->isEnabled());
        QCOMPARE(page->deleteButton()->text(), QString("Deleting..."));
        // Taken after the deletion was sent and before the page is left, so the one request more
        // is the reload that leaving brings.
        const int before = int(app.server().requestsTo(list).size());
        app.nav().pop();
        QVERIFY(app.waitFor([&] { return page.isNull(); }));
        QVERIFY(app.waitFor([&] { return int(app.server().requestsTo(list).size()) == before + 1 && !records->isLoading(); }));
        // The deletion has no answer at this point, so the list must not claim that it worked.
        QVERIFY(!app.snacks().contains("Salary record deleted"));
        // Only now does the answer go out, with the page already destroyed. Settling lets it
        // arrive within the test, where a callback that still used the page would show.
        app.server().release(remove);
        app.settle();
    }

    // Scrolled past the first 20: while the next page is on its way one
    // more card stands at the end, the record card's shape swept by the
    // grey band; the page's records come in before it and it goes.
    void placeholderCardWhileTheNextPageLoads()
    {
        AppHarness app({1000, 760});
        const QString path = QStringLiteral("/institute/get_salary_records1");
        // Answers by the page asked for: 20 rows for the first, 5 for the next. Ids go on across
        // pages, (2 − 1) × 20 + 1 = 21 for the first row of page 2, so the last record is number
        // 25.
        app.server().on("POST", path, [](const ScriptedServer::Request &r) {
            const int page = r.form().queryItemValue("page").toInt();
            QJsonArray rows;
            for (int i = 1; i <= (page == 1 ? 20 : 5); ++i) {
                const int id = (page - 1) * 20 + i;
                rows.append(QJsonObject{{"id", id}, {"employee_name", QStringLiteral("Employee %1").arg(id)},
                                        {"net_salary", 1000 + id}, {"period_start", "2026-03-01"},
                                        {"period_end", "2026-03-31"}, {"total_days", 31}, {"present_days", 30},
                                        {"absent_days", 1}, {"created_at", "2026-04-01T10:00:00Z"}});
            }
            const QJsonObject answer{{"success", true}, {"records", rows},
                                     {"pagination", QJsonObject{{"has_more", page == 1}}},
                                     {"totals", QJsonObject{{"count", 25}, {"total_net", 25000}}}};
            ScriptedServer::Reply reply = ScriptedServer::json(200, QJsonDocument(answer).toJson(QJsonDocument::Compact));
            // Page 1 comes at once; page 2 waits for release, which keeps the placeholder card on
            // show.
            reply.held = page > 1;
            return reply;
        });
        app.signIn(BusinessKind::Institute);
        auto *records = app.open<ViewSalaryScreen>("ViewSalaryScreen", BusinessKind::Institute);
        QVERIFY(records);
        QVERIFY(app.waitFor([&] { return !records->isLoading() && records->model()->rowCount() == 20; }));
        app.advance(700); // the first page's cards have risen into place
        QListView *cards = records->view()->cards();
        auto *painter = dynamic_cast<SalaryViews::CardRows *>(cards->itemDelegate());
        QVERIFY(painter);
        QVERIFY(!painter->isSweeping());
        cards->verticalScrollBar()->setValue(cards->verticalScrollBar()->maximum());
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(path).size() == 2; }));
        QCOMPARE(app.server().requestsTo(path).last().form().queryItemValue("page"), QStringLiteral("2"));
        QVERIFY(records->isLoadingMore());
        // 20 records and the placeholder, which is a row of the model and so counts in rowCount
        // though it is no record.
        QCOMPARE(records->model()->rowCount(), 21);
        const QModelIndex last = records->model()->index(20);
        QVERIFY(records->model()->isPlaceholder(last));
        // The new row was added below the place scrolled to, so the list has to move once more
        // before it can be seen and grabbed.
        cards->scrollTo(last);
        app.settle();
        const QRect at = cards->visualRect(last);
        QVERIFY(cards->viewport()->rect().contains(at));
        // Painted at once as the record card's placeholder: a white card on
        // the page's ground, the period bar's place a swept grey block.
        const QImage shot = cards->viewport()->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        // A colour in the row's column 300, so many pixels below its top edge.
        const auto pixel = [&](int dy) { return shot.pixelColor((at.topLeft() + QPoint(300, dy)) * dpr); };
        // The card starts 6 px below the row's top: 2 is still the page's ground above it, 6 + 56
        // the white of the card, 6 + 92 the block in the period bar's place.
        const QColor ground = pixel(2), inside = pixel(6 + 56), bar = pixel(6 + 92);
        QCOMPARE(inside, QColor(Qt::white));
        QVERIFY2(ground != inside, qPrintable(ground.name()));
        QVERIFY2(bar != inside && bar != ground && bar.blue() > bar.red(), qPrintable(bar.name()));
        QVERIFY(painter->isSweeping());
        // A tap on it opens nothing.
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, at.center());
        app.settle();
        QCOMPARE(app.top<ViewSalaryScreen>(), records);

        QVERIFY(app.server().release(path));
        QVERIFY(app.waitFor([&] { return !records->isLoadingMore(); }));
        // The placeholder's row is gone and the five records are in: 20 + 5, not 26.
        QCOMPARE(records->model()->rowCount(), 25);
        QVERIFY(!records->model()->hasTrailingPlaceholder());
        QCOMPARE(records->model()->recordAt(24).value("employee_name").toString(), QStringLiteral("Employee 25"));
        QVERIFY(!painter->isSweeping());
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
        // Release sends the one answer that was waiting.
        QVERIFY(app.server().release(path));
        QVERIFY(app.waitFor([&] { return !records->isLoading(); }));
        QVERIFY(!skeleton->isVisible());
        // Replaced by a reply that isn't held; the search below would otherwise wait for an answer
        // without end.
        app.server().on("POST", path, ScriptedServer::json(200, R"({"success":true,"records":[],"pagination":{"has_more":false},
                                                                  "totals":{"count":0,"total_net":0}})"));
        auto *hint = records->states()->findChild<QLabel *>("emptyHint");
        QVERIFY(hint);
        QCOMPARE(records->states()->emptyText(), QStringLiteral("No salary records yet"));
        QCOMPARE(hint->text(), QStringLiteral("Salaries you save from HR & Payroll → Create Salary will appear here."));
        VERIFY_SEEN(hint);
        expectMark(records->states(), QColor(0x1D4ED8)); // the receipt in blue
        // The app bar's refresh is an icon named by its tooltip; the search
        // leads with its icon.
        auto *refresh = records->findChild<QToolButton *>("refresh");
        VERIFY_SEEN(refresh);
        QVERIFY(refresh->text().isEmpty() && !refresh->icon().isNull());
        QCOMPARE(refresh->toolTip(), QStringLiteral("Refresh"));
        QVERIFY(leadsWithIcon(records->searchField()));

        app.type(records->searchField(), "meera");
        // The words change with the search, and the loading flag makes sure that they belong to a
        // finished load.
        QVERIFY(app.waitFor([&] {
            return records->states()->emptyText() == QLatin1String("No matching records") && !records->isLoading();
        }));
        QCOMPARE(hint->text(), QStringLiteral("Try changing the year, month or search text."));
        VERIFY_SEEN(hint);
        expectMark(records->states(), SalaryViews::grey); // search-off in grey
        // An empty result offers no button to clear the search; the hint alone says what to
        // change.
        QVERIFY(!records->states()->clearButton()->isVisible());
        // The last request is the one looked at, because typing may have sent more than one.
        const auto sent = app.server().requestsTo(QStringLiteral("/institute/get_salary_records1"));
        QCOMPARE(sent.last().form().queryItemValue("search"), QStringLiteral("meera"));
    }
};

namespace {

// The id under which the signed-in business's records are stored, found by its email; 0 when there
// is no such account. Tests use it to put records into the store directly.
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
    // Applied once before the first test, so that colours read from grabbed widgets are the
    // theme's.
    void initTestCase() { Theme::apply(*qApp); }

    // Last month of full attendance pays the monthly salary; with a bonus
    // and deductions the net follows, is saved, shows in the records, pages
    // past 20 without repeats, opens and is deleted.
    void calculateSaveListDelete()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Institute);
        const qint64 owner = salAccount(app, BusinessKind::Institute);
        // A reference into the backend that app owns, valid only as long as app is.
        RecordStore &records = app.standIn().backend->records();
        // Start and end times match the attendance below exactly, and no weekly day off is set, so
        // each day of the month counts as fully present.
        const qint64 asha = records
                                .insert(owner, Shapes::employee().kind,
                                        {{"employee_name", "Asha Rao"}, {"employee_id", "T-1"}, {"position", "Physics teacher"},
                                         {"salary_type", "monthly"}, {"salary_amount", 30000}, {"work_start_time", "09:00"},
                                         {"work_end_time", "18:00"}, {"weekly_off_days", ""}, {"employee_image_path", ""}})
                                .value_or(0);
        // An employee without a salary, whom the picker must refuse.
        records.insert(owner, Shapes::employee().kind, {{"employee_name", "Nil Das"}, {"salary_amount", ""}});
        const QDate today = Clock::now().toLocalTime().date();
        // Goes to the first of this month before stepping back, so the length of the months
        // doesn't matter. From there the loop adds one present day at a time until the month
        // changes.
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
        for (QDate d = first; d.month() == first.month(); d = d.addDays(1))
            records.insert(owner, tessa::backend::RecordKinds::employeeAttendance,
                           {{"employee_id", asha}, {"date", d.toString(Qt::ISODate)}, {"status", "present"},
                            {"check_in_time", "09:00:00"}, {"check_out_time", "18:00:00"}});

        auto *picker = app.open<CreateSalaryScreen>("CreateSalaryScreen", BusinessKind::Institute);
        QVERIFY(picker);
        auto *list = app.find<QListWidget>("employees");
        QVERIFY(app.waitFor([&] { return list->count() == 2 && list->isVisible(); }));
        // Matches the position and not the name, whatever the case; only Asha has one.
        app.type("search", "physics");
        QCOMPARE(list->count(), 1);
        app.type("search", "nil");
        // Without a salary there is nothing to work out, so choosing Nil Das gives a message
        // saying where to set it.
        picker->select(picker->filtered().first());
        QVERIFY2(app.snack().startsWith("Salary is not set for Nil Das. Set it from Teacher Management"), qPrintable(app.snack()));
        VERIFY_SNACK_SEEN(app, SnackBar::current(app.window()));
        VERIFY_SNACK_SEEN(app, app.snack()); // a hidden bar reads "… [unseen: …]"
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
        // Attendance on every day of the month pays the whole monthly salary, whether the month
        // has 28 days or 31.
        QVERIFY(app.waitFor([&] { return net->text() == "₹30,000.00"; }));
        QCOMPARE(app.find<QLabel>("present_days")->text(), QString::number(first.daysInMonth()));
        // The app bar's calendar-edit icon, named "Change date range", opens
        // the period sheet; another period is worked out at once, and back.
        auto *change = app.find<QToolButton>("changeRange");
        QVERIFY(change);
        VERIFY_SEEN(change);
        QCOMPARE(change->toolTip(), QStringLiteral("Change date range"));
        QVERIFY(!change->icon().isNull());
        QVERIFY(change->text().isEmpty());
        // First another period, then last month again, so that the test goes on with the 30,000 it
        // started from. Seven days can't hold as many present days as a month, which shows that
        // the figures were worked out anew.
        for (const char *chip : {"last_7", "last_month"}) {
            QVERIFY(change->isEnabled());
            app.click(change);
            QVERIFY(app.waitFor([&] { return app.find("last_month") && app.find("last_month")->isVisible(); }));
            app.click(chip);
            app.click("calculateSalary");
            // The sheet closing comes first, then the button coming back on, which marks the end
            // of the calculation.
            QVERIFY(app.waitFor([&] { return !app.find("last_month"); }));
            QVERIFY(app.waitFor([&] { return change->isEnabled(); }));
            if (QByteArray(chip) == "last_7")
                QVERIFY(app.find<QLabel>("present_days")->text() != QString::number(first.daysInMonth()));
        }
        QCOMPARE(app.find<QLabel>("present_days")->text(), QString::number(first.daysInMonth()));
        QVERIFY(app.waitFor([&] { return net->text() == "₹30,000.00"; }));
        // "₹ " stands inside each amount field, before what is typed.
        for (const char *name : {"bonus", "deductions"}) {
            auto *field = app.find<QLineEdit>(QString::fromLatin1(name));
            auto *prefix = field->findChild<QLabel *>(QString::fromLatin1(name) + "Prefix");
            QVERIFY2(prefix, name);
            QVERIFY(prefix->isVisible());
            QCOMPARE(prefix->text(), QString("₹ "));
            QVERIFY(field->rect().contains(prefix->geometry()));
            // The text starts after the prefix, or the typed digits would run into the rupee sign.
            QVERIFY(field->textMargins().left() >= prefix->width());
        }
        // Chosen to miss by one paisa: 30,000 + 1,500.50 − 31,500.51 = −0.01. A check that rounded
        // to whole rupees would let it pass.
        app.type("bonus", "1500.5");
        app.type("deductions", "31500.51");
        QVERIFY(calc->deductionsTooHigh());
        QVERIFY(app.find<QLabel>("tooHigh")->isVisible());
        QCOMPARE(net->text(), QString("-₹0.01"));
        // Nothing to pay is drawn in red, never in the green of a gain.
        for (const char *name : {"net", "barNet"})
            QCOMPARE(app.find<QLabel>(name)->palette().color(QPalette::WindowText), SalaryViews::red);
        app.click("saveSalary");
        QVERIFY2(app.snack().contains("Deductions cannot be more than gross pay plus bonus."), qPrintable(app.snack()));
        VERIFY_SNACK_SEEN(app, SnackBar::current(app.window()));
        VERIFY_SNACK_SEEN(app, app.snack()); // a hidden bar reads "… [unseen: …]"
        // The refusal comes before the question, so no confirmation may be open.
        QVERIFY(GlassDialog::openOn(calc).isEmpty());
        app.type("deductions", "500");
        // 30,000 + 1,500.50 − 500 = 31,000.50, shown as soon as the field changes.
        QCOMPARE(net->text(), QString("₹31,000.50"));
        for (const char *name : {"net", "barNet"})
            QCOMPARE(app.find<QLabel>(name)->palette().color(QPalette::WindowText), SalaryViews::green);
        // "Save Salary" is filled navy.
        auto *saveButton = app.find<QPushButton>("saveSalary");
        VERIFY_SEEN(saveButton);
        QCOMPARE(saveButton->grab().toImage().pixelColor(6, saveButton->height() / 2), SalaryViews::navy);
        app.click("saveSalary");
        QVERIFY(app.waitFor([&] { return app.find("confirmSave") != nullptr; }));
        app.click("confirmSave");
        QVERIFY(app.waitFor([&] { return calc->isSaved(); }));
        QCOMPARE(app.find<QPushButton>("saveSalary")->text(), QString("Saved"));
        // Once saved, the button and the fields are locked, so the same salary can't be saved
        // twice from this page and the figures on show stay those stored.
        QVERIFY(!app.find<QPushButton>("saveSalary")->isEnabled());
        QVERIFY(!app.find("bonus")->isEnabled());
        QVERIFY(!app.find("notes")->isEnabled());
        // Read from the store itself, so that this doesn't rest on what the screen says.
        QList<Record> saved = records.list(owner, Shapes::salary().kind);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().data.value("net_salary").toDouble(), 31000.5);
        QCOMPARE(saved.first().data.value("bonus").toDouble(), 1500.5);

        // 25 more records: pages of 20, the next one on scrolling, no repeats.
        for (int i = 0; i < 25; ++i) {
            // Copies of the saved salary, a minute apart on a day before it, so that the saved one
            // stays first in the list. Equal pay makes the payout easy to check: 26 × 31,000.50 =
            // 8,06,013.00.
            QJsonObject row = saved.first().data;
            row.insert("created_at", QString("2025-01-01T10:%1:00Z").arg(i, 2, 10, QChar('0')));
            records.insert(owner, Shapes::salary().kind, row);
        }
        auto *view = app.open<ViewSalaryScreen>("ViewSalaryScreen", BusinessKind::Institute);
        QVERIFY(view);
        QVERIFY(app.waitFor([&] { return view->model()->rowCount() == 20 && !view->isLoading(); }));
        // Both figures cover all 26 records although only 20 are loaded.
        QCOMPARE(view->countFigure()->value(), QString("26"));
        QCOMPARE(view->payoutFigure()->value(), QString("₹8,06,013.00"));
        VERIFY_SEEN(view->countFigure());
        // The records show, not a placeholder of any kind.
        QVERIFY(!view->view()->showsPlaceholders());
        QVERIFY(!view->findChild<ShimmerView *>("salaryRecordsSkeleton")->isVisible());
        if (ListCards::List *cards = view->view()->feeCards())
            QVERIFY(!cards->showsPlaceholders());
        QVERIFY(view->hasMore());
        view->loadMore();
        QVERIFY(app.waitFor([&] { return view->model()->rowCount() == 26 && !view->isLoadingMore(); }));
        view->loadMore(); // nothing more: no page added twice
        app.settle();
        QSet<qint64> ids;
        for (const QJsonObject &r : view->model()->records())
            ids.insert(r.value("id").toInteger());
        // As many different ids as rows: a page that overlapped the one before would repeat an id
        // and leave the set smaller.
        QCOMPARE(ids.size(), 26);

        // The first record (the one saved) opens on its page, as it was
        // worked out, and is deleted there; the list loads again.
        const QJsonObject top = view->model()->records().first();
        QPointer<SalaryRecordScreen> record = view->openRecord(top);
        QVERIFY(record);
        QVERIFY(app.waitFor([&] { return record->view() == QLatin1String("record"); }));
        QCOMPARE(record->findChild<QLabel *>("heroNet")->text(), QString("₹31,000.50"));
        QCOMPARE(record->findChild<QLabel *>("present_days")->text(), QString::number(first.daysInMonth()));
        QCOMPARE(record->findChild<QLabel *>("row:Bonus (+)")->text(), QString("₹1,500.50"));
        QCOMPARE(record->findChild<QLabel *>("row:Deductions (−)")->text(), QString("₹500.00"));
        QCOMPARE(record->findChild<QLabel *>("row:Net salary")->text(), QString("₹31,000.50"));
        VERIFY_SEEN(record->deleteAction());
        app.click(record->deleteAction());
        QVERIFY(app.waitFor([&] { return app.find("deleteWords") != nullptr; }));
        QVERIFY(app.find<QLabel>("deleteWords")->text().startsWith("The salary record for Asha Rao ("));
        app.click("confirmDelete");
        // After a successful deletion the page closes and is destroyed, which turns the pointer
        // null.
        QVERIFY(app.waitFor([&] { return record.isNull(); }));
        QVERIFY(app.waitFor([&] { return records.list(owner, Shapes::salary().kind).size() == 25; }));
        // The record leaves the ordinary list but is kept among the deleted ones, where it can
        // still be fetched by its id.
        QVERIFY(records.get(owner, top.value("id").toInteger(), RecordStore::Which::Deleted).has_value());
        // The list says it in its own words (the restore window was told before).
        VERIFY_SNACK_SEEN(app, "Salary record deleted");
        // The count comes from a new load of the list and not from taking one off on the screen.
        QVERIFY(app.waitFor([&] { return view->countFigure()->value() == QLatin1String("25") && !view->isLoading(); }));
    }

    // An employee's photo is the business's own file: fetched with the
    // session's token, it is drawn in the avatar, in the picker's rows and
    // on the period sheet alike.
    void photoIsDrawnInTheAvatar()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Library);
        const qint64 owner = salAccount(app, BusinessKind::Library);
        // One plain, strong colour, so that any pixel within the avatar tells the photo from
        // initials on a coloured circle.
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(QColor(0xE0, 0x10, 0x10));
        const QByteArray png = TestPictures::png(red);
        tessa::backend::Backend *backend = app.standIn().backend.get();
        // Writes the picture into the business uploads folder and gives back the name it was
        // stored under; the employee's record then points to it by a path relative to that folder.
        const QString stored = tessa::backend::UploadedFiles::storeSeeded(backend->uploadsDir() + "/employee_images", png, "png");
        QVERIFY(!stored.isEmpty());
        backend->records().insert(owner, Shapes::employee().kind,
                                  {{"employee_name", "Asha Rao"}, {"salary_type", "monthly"}, {"salary_amount", 30000},
                                   {"employee_image_path", "employee_images/" + stored}});
        auto *picker = app.open<CreateSalaryScreen>("CreateSalaryScreen", BusinessKind::Library);
        QVERIFY(picker);
        auto *list = app.find<QListWidget>("employees");
        QVERIFY(app.waitFor([&] { return list->count() == 1 && list->isVisible(); }));
        // Wide bounds rather than an exact colour, because scaling and smoothing may shift it a
        // little.
        const auto isPhoto = [](const QColor &c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
        // The row's avatar: the first quarter of the row holds its circle.
        const auto rowShowsPhoto = [&] {
            const QImage shot = list->viewport()->grab().toImage();
            const QRect row = list->visualItemRect(list->item(0));
            // Runs along the row's middle line, so the test needn't know exactly where the circle
            // starts.
            for (int x = row.left(); x < row.left() + row.width() / 4; ++x)
                if (isPhoto(shot.pixelColor(x, row.center().y())))
                    return true;
            return false;
        };
        // Waited for, since the photo is fetched apart from the employees and may come after the
        // row is drawn.
        QVERIFY(app.waitFor(rowShowsPhoto));
        picker->select(picker->filtered().first());
        QVERIFY(app.waitFor([&] { return app.find("periodAvatar") && app.find("periodAvatar")->isVisible(); }));
        QWidget *avatar = app.find("periodAvatar");
        QVERIFY(isPhoto(avatar->grab().toImage().pixelColor(avatar->width() / 2, avatar->height() / 2)));
    }

    // The library opens the same screens under the same names.
    void libraryHasTheScreens()
    {
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Library);
        QVERIFY(app.open<CreateSalaryScreen>("CreateSalaryScreen", BusinessKind::Library));
        // This account has no employees, so the picker shows its empty state. The words name
        // Employee Management, where the institute's message above speaks of Teacher Management.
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

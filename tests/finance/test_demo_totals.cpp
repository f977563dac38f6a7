// Every figure the demo accounts are shown from their records, worked out
// again here from the stand-in's records and compared with what the screens
// draw: the dashboard's month overview (income, expenses, net result) and
// its cards that count or sum records, the profit and loss page (its cards
// and each section's "Total:", which is also the sum of the rows the
// section lists), the summaries over the lists of sales and invoices for
// each period, the lists' counts, the reminder lists' tiles and their
// printed report, the bins' headers; one name is one figure across the
// dashboard and the page it opens (a card's month and a plural read as the
// same name), and each card is the figure of the same meaning on the page
// its button opens; and a change made on the screens moves every figure
// that shows it (an expense saved and deleted, a fee, an item's stock, a
// booking's status and a book's return changed). The financial hubs show
// no figures of their own: their cards open these pages.

#include "app_harness.h"
#include "form_typing.h"
#include "handlers/expense_shape.h"
#include "handlers/deleted_data.h"
#include "demo/demo_invoices.h"
#include "ui/drawn_texts.h"
#include "business_kind_metatype.h"
#include "standin.h"
#include "scripted_server.h"
#include "scripted_file_selector.h"
#include "pdf_words.h"
#include "test_env.h"
#include "test_main.h"

#include <QRegularExpression>
#include <variant>
#include <QScrollArea>
#include <QScrollBar>

#include "core/clock.h"
#include "core/formats.h"
#include "core/json_read.h"
#include "screens/finance/profit_loss_page.h"
#include "screens/invoices/view_invoice_screen.h"
#include "screens/sales/sales_list_page.h"
#include "screens/sales/sale_cards.h"
#include "screens/salaries/salary_records.h"
#include "screens/salaries/salary_views.h"
#include "screens/expenses/expense_list.h"
#include "screens/dashboards/institute/students/student_screens.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_self_list.h"
#include "screens/inventory/inventory_pages.h"
#include "ui/eliding_label.h"
#include "ui/lists/list_period.h"
#include "ui/lists/list_states.h"
#include "services/user_data_store.h"
#include "screens/deleted/bin_page.h"
#include "screens/dashboards/hotel/guests/exit_entry_screen.h"
#include "screens/dashboards/hotel/guests/advance_result_screen.h"
#include "screens/dashboards/library/books/lending_screens.h"
#include "screens/deleted/deleted_bins.h"
#include "screens/dashboards/common/card_engine.h"
#include "screens/dashboards/common/dashboard_screen.h"
#include "screens/expenses/expense_entry_screen.h"
#include "screens/expenses/expense_kinds.h"
#include "screens/notes/note_entry_page.h"
#include "screens/notes/notes_page.h"
#include "ui/dashboard/metric_card.h"
#include "ui/forms/form_fields.h"
#include "ui/records/record_form.h"
#include "ui/fees/reminder_list.h"
#include "ui/fees/reminder_records.h"
#include "ui/fees/receipt_archive.h"
#include "ui/cards/list_cards.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "ui/dashboard/dashboard_look.h"
#include "ui/dashboard/finance_overview.h"
#include "ui/dashboard/finance_panel.h"
#include "ui/dashboard/finance_chart.h"
#include "ui/screen_catalogue.h"
#include "ui/shell/dashboard_shell.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

namespace Shapes = tessa::backend::RecordShapes;
using tessa::backend::Record;
using tessa::backend::RecordStore;

qint64 paiseOf(const QJsonValue &v)
{
    const double d = v.isString() ? v.toString().toDouble() : v.toDouble();
    return qRound64(d * 100);
}

bool inMonth(const QDate &day, const QDate &month)
{
    return day.isValid() && day.year() == month.year() && day.month() == month.month();
}

// One month of an account's money as its records hold it, in paise.
struct Books
{
    qint64 receipts = 0, bills = 0, sales = 0, billed = 0, paid = 0, fines = 0, rent = 0, expenses = 0, salaries = 0;
};

Books booksOf(const RecordStore &records, qint64 owner, const QDate &month)
{
    Books b;
    const auto sum = [&](const tessa::backend::RecordShape &shape, qint64 &into) {
        for (const Record &r : records.list(owner, shape.kind))
            if (inMonth(shape.dayOf(r.data), month))
                into += paiseOf(r.data.value(shape.amountKey));
    };
    sum(Shapes::feeReceipt(), b.receipts);
    sum(Shapes::hotelBill(), b.bills);
    sum(Shapes::sale(), b.sales);
    sum(Shapes::expense(), b.expenses);
    sum(Shapes::salary(), b.salaries);
    for (const Record &r : records.list(owner, Shapes::invoice().kind)) {
        if (!inMonth(Shapes::invoice().dayOf(r.data), month))
            continue;
        b.billed += paiseOf(r.data.value(Shapes::invoice().amountKey));
        // Without its paid amount an invoice is unpaid, unless its status says paid.
        const QJsonValue paid = r.data.value("amount_paid");
        b.paid += !paid.isUndefined() ? paiseOf(paid)
                  : r.data.value("payment_status").toString() == QLatin1String("paid") ? paiseOf(r.data.value(Shapes::invoice().amountKey))
                                                                                      : 0;
    }
    for (const Record &r : records.list(owner, tessa::backend::RecordKinds::bookIssue)) {
        if (r.data.value("status").toString() != QLatin1String("returned")
            || !inMonth(QDate::fromString(r.data.value("return_date").toString(), Qt::ISODate), month))
            continue;
        b.fines += paiseOf(r.data.value("fine_amount"));
        b.rent += paiseOf(r.data.value("rent_amount"));
    }
    return b;
}

// What each screen should show for the month: income, outgoings, and each
// profit and loss section by its title. Income is what was paid: an unpaid
// invoice is none.
struct Expected
{
    qint64 income = 0, expenses = 0;
    QList<QPair<QString, qint64>> sections;
};

Expected expectedOf(BusinessKind kind, const Books &b)
{
    Expected e;
    e.expenses = b.expenses + b.salaries;
    switch (kind) {
    case BusinessKind::Gym:
        e.income = b.receipts + b.sales;
        e.sections = {{"Income (Gym Receipts)", b.receipts}, {"Product Sales", b.sales}, {"Invoices", b.paid},
                      {"Expenses", b.expenses + b.salaries}};
        break;
    case BusinessKind::Institute:
        e.income = b.receipts + b.paid;
        e.sections = {{"Income (Receipts)", b.receipts}, {"Income (Invoices)", b.paid}, {"Expenses", b.expenses + b.salaries}};
        break;
    case BusinessKind::Library:
        e.income = b.receipts + b.fines + b.rent + b.sales + b.paid;
        // Its invoices section lists what was billed.
        e.sections = {{"Income (Receipts)", b.receipts}, {"Book Returns (Fines + Rent)", b.fines + b.rent},
                      {"Sales", b.sales}, {"Invoices", b.billed}, {"Expenses", b.expenses}, {"Salaries", b.salaries}};
        break;
    case BusinessKind::Hotel:
        e.income = b.receipts + b.bills + b.sales;
        e.sections = {{"Guest Receipts", b.receipts + b.bills}, {"Other Sales", b.sales}, {"Expenses", b.expenses + b.salaries}};
        break;
    }
    return e;
}

QString money(qint64 paise)
{
    return Formats::formatInr(double(paise) / 100.0);
}

// "₹1,234.50" or "-₹1,234.50" read back into paise.
qint64 drawnPaise(const QString &text)
{
    QString t = text;
    t.remove(QChar(0x20B9)).remove(QLatin1Char(','));
    return qRound64(t.trimmed().toDouble() * 100);
}

// A sales list that draws no figures of its period: what its cards show,
// the cards and the sum of their "Total: ₹…" (none where a card has none).
std::optional<QPair<int, qint64>> salesOnCards(SalesListPage *sales)
{
    if (!sales->saleCards())
        return std::nullopt;
    qint64 paise = 0;
    const int rows = sales->model()->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QStringList texts = sales->saleCards()->cards()->textsOf(sales->model()->recordAt(row));
        const auto total = std::find_if(texts.begin(), texts.end(), [](const QString &t) { return t.startsWith(QStringLiteral("Total: ")); });
        if (total == texts.end())
            return std::nullopt;
        paise += drawnPaise(total->mid(7));
    }
    return QPair<int, qint64>{rows, paise};
}

// Every figure a page draws under a name: its cards and their lines
// ("Receipts: ₹…"), its chart's columns, its sections' totals and its
// summary's rows. One name stands for one figure wherever it is drawn.
struct Named
{
    QString name, where;
    qint64 paise = 0;
};

// "Receipts: ₹1,000.00 · Sales: ₹500.00" (or " + ") into its named amounts.
void addLines(QList<Named> &into, const QString &text, const QString &where)
{
    QString parts = text;
    parts.replace(QStringLiteral(" + "), QStringLiteral(" · ")).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    for (const QString &part : parts.split(QStringLiteral(" · "))) {
        const qsizetype colon = part.indexOf(QStringLiteral(": ") + QChar(0x20B9));
        if (colon > 0)
            into.append({part.left(colon).trimmed(), where, drawnPaise(part.mid(colon + 2))});
    }
}

QList<Named> namedFigures(const ProfitLossPage &page)
{
    QList<Named> out;
    for (const QWidget *card : page.findChildren<QWidget *>()) {
        if (!card->objectName().startsWith(QStringLiteral("card:")))
            continue;
        const QString title = card->objectName().mid(5);
        if (auto *amount = card->findChild<QLabel *>(QStringLiteral("cardAmount")))
            out.append({title, QStringLiteral("card"), drawnPaise(amount->text())});
        for (const QLabel *line : card->findChildren<QLabel *>())
            if (line->objectName() != QLatin1String("cardAmount"))
                addLines(out, line->text(), QStringLiteral("line of ") + title);
    }
    if (auto *chart = page.findChild<IncomeExpenseChart *>(QStringLiteral("profitLossChart")))
        for (const FinBar &bar : chart->model().bars)
            out.append({bar.label, QStringLiteral("column"), qRound64(bar.value * 100)});
    for (const QWidget *section : page.findChildren<QWidget *>())
        if (section->objectName().startsWith(QStringLiteral("section:")))
            if (auto *total = section->findChild<QLabel *>(QStringLiteral("sectionTotal")))
                out.append({section->objectName().mid(8), QStringLiteral("section total"), drawnPaise(total->text())});
    if (auto *summary = page.findChild<QWidget *>(QStringLiteral("financialSummary")))
        for (const QGridLayout *grid : summary->findChildren<QGridLayout *>())
            for (int row = 0; row < grid->rowCount(); ++row) {
                const QLayoutItem *name = grid->itemAtPosition(row, 0), *value = grid->itemAtPosition(row, 1);
                const auto *n = name ? qobject_cast<QLabel *>(name->widget()) : nullptr;
                const auto *v = value ? qobject_cast<QLabel *>(value->widget()) : nullptr;
                if (n && v)
                    out.append({n->text(), QStringLiteral("summary"), drawnPaise(v->text())});
            }
    return out;
}

// What a name says, as a reader takes it: a card's month ("Invoices (This
// Month)", "Total Invoices This Month") is the month the page shows, and one
// invoice or many are the same figure's name ("Salary", "Salaries").
QString nameSaid(const QString &name)
{
    QString n = name.toLower();
    static const QRegularExpression month(QStringLiteral("\\(?\\bthis month\\b\\)?"));
    if (n.contains(month))
        n.remove(month).remove(QRegularExpression(QStringLiteral("\\btotal\\b")));
    n = n.simplified();
    if (n.endsWith(QStringLiteral("ies")))
        n = n.chopped(3) + QLatin1Char('y');
    else if (n.endsWith(QLatin1Char('s')) && !n.endsWith(QStringLiteral("ss")))
        n.chop(1);
    return n;
}

// The names that stand for more than one figure, with where each is drawn.
QStringList namesWithTwoFigures(const QList<Named> &figures)
{
    QStringList out;
    QHash<QString, Named> first;
    for (const Named &f : figures) {
        const auto it = first.constFind(nameSaid(f.name));
        if (it == first.constEnd())
            first.insert(nameSaid(f.name), f);
        else if (it->paise != f.paise)
            out << QStringLiteral("\"%1\": %2 as the %3, \"%4\": %5 as the %6")
                       .arg(it->name, money(it->paise), it->where, f.name, money(f.paise), f.where);
    }
    return out;
}

} // namespace

class DemoTotalsTest : public QObject
{
    Q_OBJECT
private slots:
    void everyDrawnTotalIsTheRecordsSum_data();
    void everyDrawnTotalIsTheRecordsSum();
    void printedReportSaysWhatItsScreenShows_data();
    void printedReportSaysWhatItsScreenShows();
    void binHeaderCountsItsRecords_data();
    void binHeaderCountsItsRecords();
    void cardFollowsANoteSavedAndDeleted();
    void overviewFollowsANewExpense();
    void failedLoadCountsNothing_data();
    void failedLoadCountsNothing();
    void listSummariesAreTheirRecords_data();
    void listSummariesAreTheirRecords();
    void dashboardCardsAreTheirRecords_data();
    void dashboardCardsAreTheirRecords();
    void cardIsWhatThePageItOpensShows_data();
    void cardIsWhatThePageItOpensShows();
    void listCountsAreTheirRecords_data();
    void listCountsAreTheirRecords();
    void expenseSavedThenDeletedMovesEveryFigure_data();
    void expenseSavedThenDeletedMovesEveryFigure();
    void itemChangedMovesTheInventoryCard_data();
    void itemChangedMovesTheInventoryCard();
    void receiptArchiveListsItsMonth_data();
    void receiptArchiveListsItsMonth();
    void reminderTilesAreTheirRecords_data();
    void reminderTilesAreTheirRecords();
    void feeChangedMovesEveryFigure_data();
    void feeChangedMovesEveryFigure();
    void directoryListsItsRecords_data();
    void directoryListsItsRecords();
    void printedInvoiceSaysWhatItsRecordHolds_data();
    void printedInvoiceSaysWhatItsRecordHolds();
    void bellCountsUnreadNotifications_data();
    void bellCountsUnreadNotifications();
    void printedSaleSaysWhatItsRecordHolds_data();
    void printedSaleSaysWhatItsRecordHolds();
    void guestCheckedOutMovesTheGuestsCard();
    void bookingConfirmedMovesThePendingCard();
    void bookReturnedMovesEveryFigure();
    void restoredExpenseMovesEveryFigure_data();
    void restoredExpenseMovesEveryFigure();
    void receiptDeletedMovesEveryFigure_data();
    void receiptDeletedMovesEveryFigure();
    void receiptDetailsSayWhatTheCardSays_data();
    void receiptDetailsSayWhatTheCardSays();
};

namespace {
DashboardScreen *openDashboard(AppHarness &app, BusinessKind kind);

// A data table of one row per business kind.
void rowPerKind()
{
    QTest::addColumn<BusinessKind>("kind");
    for (BusinessKind kind : BusinessKinds::all())
        QTest::newRow(qPrintable(BusinessKinds::category(kind))) << kind;
}

// A data table of a screen of a kind and the stored kind it draws from.
void screenOfStoredKind()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("storeKind");
}

// What this month's overview should show, from the records held now.
Expected thisMonthOf(const RecordStore &store, qint64 owner, BusinessKind kind)
{
    const QDate today = Clock::now().toLocalTime().date();
    return expectedOf(kind, booksOf(store, owner, QDate(today.year(), today.month(), 1)));
}

// The month overview's figure on its `card`th card (0: income, 1: expenses), in paise.
qint64 overviewShows(FinancePanel *panel, int card)
{
    return drawnPaise(panel->statCards().at(card)->params().value);
}

// Each kind's receipt list and the stored kind of its receipts.
void receiptListRows()
{
    screenOfStoredKind();
    QTest::newRow("gym") << BusinessKind::Gym << "GymReceiptListScreen" << Shapes::feeReceipt().kind;
    QTest::newRow("hotel") << BusinessKind::Hotel << "HotelBillReceiptListScreen" << Shapes::hotelBill().kind;
    QTest::newRow("institute") << BusinessKind::Institute << "ReceiptListScreen" << Shapes::feeReceipt().kind;
    QTest::newRow("library") << BusinessKind::Library << "LibraryReceiptListScreen" << Shapes::feeReceipt().kind;
}

// Once every tab of the bin has its list (or its failure).
bool binLoaded(AppHarness &app, BinPage *bin)
{
    return app.waitFor([&] {
        for (const BinTab &tab : bin->setup().tabs)
            if (bin->state(tab.key) == BinPage::TabState::Loading)
                return false;
        return true;
    });
}

// Signed in to the kind's demo account with a password the test knows; the
// hotel's page lock is another test's.
std::optional<tessa::backend::Account> signInDemo(AppHarness &app, BusinessKind kind)
{
    auto &backend = *app.standIn().backend;
    const QString email = BusinessKinds::category(kind) + QStringLiteral("@demo.tessarivolund.test");
    const auto demo = backend.accountByEmail(email);
    if (!demo || !backend.accounts().setPassword(demo->id, QString::fromLatin1(StandIn::password))
        || !backend.accounts().setPageSecurity(demo->id, "no", "no", "no") || !app.standIn().signIn(email))
        return std::nullopt;
    return demo;
}
} // namespace

void DemoTotalsTest::everyDrawnTotalIsTheRecordsSum_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::newRow("gym") << BusinessKind::Gym;
    QTest::newRow("hotel") << BusinessKind::Hotel;
    QTest::newRow("institute") << BusinessKind::Institute;
    QTest::newRow("library") << BusinessKind::Library;
}

void DemoTotalsTest::everyDrawnTotalIsTheRecordsSum()
{
    QFETCH(BusinessKind, kind);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    auto &backend = *app.standIn().backend;
    const QString email = BusinessKinds::category(kind) + QStringLiteral("@demo.tessarivolund.test");
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    const SignedInUser user = UserDataStore::signedInUser();
    QCOMPARE(user.userId.toLongLong(), demo->id);

    // An invoice of this month partly paid, so that what was billed and
    // what came in differ wherever they are drawn.
    if (ScreenCatalogue::find(QStringLiteral("ViewInvoiceScreen"), kind)) {
        const QDate day = Clock::now().toLocalTime().date();
        QVERIFY(backend.records().insert(demo->id, Shapes::invoice().kind,
                                         tessa::backend::demoOneLineInvoice(backend.records(), *demo, day.toString(Qt::ISODate),
                                                                            "Part Payer", "Term fee", 5000, "UPI", 1200)));
    }
    // The dashboard's cards of money this month, by their titles: the page
    // its overview opens names none of them for another figure.
    QList<Named> cardFigures;
    {
        DashboardScreen *dashboard = openDashboard(app, kind);
        QVERIFY(dashboard);
        for (const CardDef &def : dashboard->engine()->config().cards)
            if (def.show == CardDef::Show::Money)
                cardFigures.append({def.title, QStringLiteral("dashboard card"), paiseOf(dashboard->engine()->data(def.key).value(def.valueKey))});
        // The institute's card "Invoices (This Month)" is what was billed; its
        // profit and loss chart's "Invoices" what the invoices brought in, as
        // that page's own words have it. Each is read against its own page.
        if (kind == BusinessKind::Institute)
            cardFigures.removeIf([](const Named &f) { return f.name == QLatin1String("Invoices (This Month)"); });
        QVERIFY(!cardFigures.isEmpty());
    }
    auto *page = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value(); }));
    const QDate today = Clock::now().toLocalTime().date();
    int monthsWithFigures = 0;
    // This month and the two before it: the demo's figures differ in each.
    for (int back = 0; back < 3; ++back) {
        const QDate month = QDate(today.year(), today.month(), 1).addMonths(-back);
        const QString where = QStringLiteral("%1 %2").arg(BusinessKinds::category(kind), month.toString("MMM yyyy"));
        const Expected want = expectedOf(kind, booksOf(backend.records(), demo->id, month));
        if (want.income > 0 && want.expenses > 0)
            ++monthsWithFigures;

        // The dashboard's month overview, drawn by its panel.
        const FinanceLoad load = await(FinanceOverview::load(FinanceSource::of(kind), demo->id, month, email, true));
        QVERIFY2(load.accepted, qPrintable(where));
        FinancePanel panel(kind, DashboardLook::of(kind));
        panel.setFigures(load.figures);
        const QList<StatCard *> stats = panel.statCards();
        QCOMPARE(stats.size(), 3);
        QCOMPARE(stats.at(0)->params().value, money(want.income));
        QCOMPARE(stats.at(1)->params().value, money(want.expenses));
        QCOMPARE(stats.at(2)->params().value, money(std::abs(want.income - want.expenses)));
        QCOMPARE(stats.at(2)->params().title,
                 want.income >= want.expenses ? QStringLiteral("Net Profit") : QStringLiteral("Net Loss"));
        // The dashboard's figures and those of the page they open, by name.
        QList<Named> named = back == 0 ? cardFigures : QList<Named>();
        for (const StatCard *stat : stats) {
            named.append({stat->params().title, QStringLiteral("dashboard figure"), drawnPaise(stat->params().value)});
            addLines(named, stat->params().subtitle, QStringLiteral("dashboard line"));
        }

        // The profit and loss page of the month.
        if (back > 0) {
            const Period asked = Period::ofMonth(month.year(), month.month());
            page->load(asked);
            QVERIFY(app.waitFor([&] { return page->shownPeriod() == asked && !page->isLoading(); }));
        }
        QCOMPARE(page->view(), QStringLiteral("content"));
        // The rows are made as the page scrolls: down to the end, every one.
        auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("profitLossContent"));
        QVERIFY(scroll);
        for (qsizetype made = -1; made != page->findChildren<QLabel *>("rowAmount").size();) {
            made = page->findChildren<QLabel *>("rowAmount").size();
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            app.settle();
        }
        scroll->verticalScrollBar()->setValue(0);
        named += namedFigures(*page);
        const QStringList twice = namesWithTwoFigures(named);
        QVERIFY2(twice.isEmpty(), qPrintable(where + ": " + twice.join(QStringLiteral("; "))));
        const QList<QLabel *> cards = page->cardAmounts();
        QVERIFY2(cards.size() >= 3, qPrintable(where));
        QCOMPARE(cards.at(0)->text(), money(want.income));
        QCOMPARE(cards.at(1)->text(), money(want.expenses));
        // The net result: the third card, or the library's banner (its third card is its sales).
        const QLabel *net = cards.at(2);
        if (kind == BusinessKind::Library) {
            QCOMPARE(cards.at(2)->text(), money(want.sections.at(2).second));
            auto *banner = page->findChild<QWidget *>("netBanner");
            QVERIFY(banner);
            net = nullptr;
            for (const QLabel *l : banner->findChildren<QLabel *>())
                if (l->text().startsWith(QChar(0x20B9)))
                    net = l;
            QVERIFY(net);
        }
        QCOMPARE(std::abs(drawnPaise(net->text())), std::abs(want.income - want.expenses));
        for (const auto &[title, total] : want.sections) {
            auto *section = page->findChild<QWidget *>(QStringLiteral("section:") + title);
            QVERIFY2(section, qPrintable(where + ": " + title));
            qint64 rows = 0;
            for (const QLabel *amount : section->findChildren<QLabel *>("rowAmount"))
                rows += drawnPaise(amount->text());
            auto *drawn = section->findChild<QLabel *>("sectionTotal");
            if (!ProfitLossSetup::of(kind).sectionTotals) {
                // Its lists draw no total: their rows add up to the answer's.
                QVERIFY2(!drawn, qPrintable(where + ": " + title));
                const auto &sections = page->report()->sections;
                const auto it = std::find_if(sections.begin(), sections.end(), [&](const ProfitLossSection &s) { return s.title == title; });
                QVERIFY2(it != sections.end(), qPrintable(where + ": " + title));
                QCOMPARE(qRound64(it->total * 100), total);
                QVERIFY2(rows == total, qPrintable(QStringLiteral("%1: %2 rows add up to %3, its records to %4")
                                                       .arg(where, title, money(rows), money(total))));
                continue;
            }
            if (total == 0 && !drawn)
                continue; // an empty section shows no total
            QVERIFY2(drawn, qPrintable(where + ": " + title));
            QVERIFY2(drawn->text() == money(total),
                     qPrintable(QStringLiteral("%1: %2 shows %3, its records add up to %4")
                                    .arg(where, title, drawn->text(), money(total))));
            QVERIFY2(rows == total, qPrintable(QStringLiteral("%1: %2 rows add up to %3 under %4")
                                                   .arg(where, title, money(rows), drawn->text())));
        }
    }
    // The demo's months are not empty, so the sums above compared figures.
    QVERIFY(monthsWithFigures > 0);
}

// A fee reminder list's printed report gives the figures its tiles show,
// under the same names, and none that the screen does not show; the tiles
// (or the line over the list) count the reminders the list holds, as the
// dashboard's card does.
void DemoTotalsTest::printedReportSaysWhatItsScreenShows_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("cardCountsThem"); // the dashboard's card counts the same reminders
    QTest::newRow("gym") << BusinessKind::Gym << QStringLiteral("GymFeeReminderListScreen") << true;
    // Its card counts the students with fees due and not yet dealt with; the
    // list, the urgent reminders (five days or less): two figures, two names.
    QTest::newRow("institute") << BusinessKind::Institute << QStringLiteral("FeesReminderListScreen") << false;
    QTest::newRow("library") << BusinessKind::Library << QStringLiteral("LibraryFeesReminderListScreen") << true;
}

void DemoTotalsTest::printedReportSaysWhatItsScreenShows()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, screen);
    QFETCH(bool, cardCountsThem);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    QVERIFY(signInDemo(app, kind));
    // The dashboard's pending fees card counts the reminders the list holds.
    DashboardScreen *dashboard = openDashboard(app, kind);
    QVERIFY(dashboard);
    const int pending = dashboard->engine()->data(QStringLiteral("pendingFees")).value(QStringLiteral("count")).toInt();
    auto *page = app.open<ReminderListPage>(screen, kind);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return !page->isLoading() && !page->reminders().isEmpty(); }));
    app.settle();
    // The count the screen shows: its tiles, else its line over the list.
    QHash<QString, QString> tiles;
    for (const QString &name : page->shownCountNames())
        if (auto *value = page->findChild<QLabel *>(name)) {
            VERIFY_SEEN(value);
            tiles.insert(name, value->text());
        }
    QString counted = tiles.value(QStringLiteral("Total Reminders"));
    if (tiles.isEmpty()) {
        auto *line = page->findChild<QLabel *>(QStringLiteral("reminderHeader"));
        QVERIFY(line);
        VERIFY_SEEN(line);
        counted = QRegularExpression(QStringLiteral("\\d+")).match(line->text()).captured();
    }
    QCOMPARE(counted, QString::number(page->reminders().size()));
    if (cardCountsThem)
        QCOMPARE(counted, QString::number(pending));
    if (!page->findChild<QWidget *>(QStringLiteral("printReport")))
        return; // nothing printed
    // What the printer is given: its line of figures, "Name: N" each.
    QTextDocument printed;
    printed.setHtml(page->reportHtml());
    QString line;
    for (QTextBlock b = printed.begin(); b.isValid(); b = b.next())
        if (b.text().contains(QStringLiteral("Total Reminders: ")))
            line = b.text();
    QVERIFY2(!line.isEmpty() || tiles.isEmpty(), qPrintable(printed.toPlainText()));
    QHash<QString, QString> onPaper;
    for (const QString &part : line.split(QChar(0xA0), Qt::SkipEmptyParts)) {
        const qsizetype colon = part.indexOf(QStringLiteral(": "));
        if (colon > 0)
            onPaper.insert(part.left(colon).trimmed(), part.mid(colon + 2).trimmed());
    }
    QCOMPARE(onPaper, tiles);
}

namespace {
// The kind's dashboard as the first page, its start-up ended.
DashboardScreen *openDashboard(AppHarness &app, BusinessKind kind)
{
    auto *dashboard = app.open<DashboardScreen>(BusinessKinds::dashboardScreen(kind), kind);
    if (!dashboard)
        return nullptr;
    const bool ready = app.waitFor([&] {
        const CardEngine *e = dashboard->engine();
        bool loading = false;
        for (const CardDef &card : e->config().cards)
            loading = loading || e->isLoading(card.key);
        return dashboard->stage() == DashboardScreen::Stage::Ready && e->cardsReady() && !loading && !dashboard->isOverviewLoading();
    });
    return ready ? dashboard : nullptr;
}

// Closes the pages above the dashboard, as the back button does.
bool backTo(AppHarness &app, QWidget *dashboard)
{
    for (int i = 0; i < 5 && app.top() != dashboard; ++i) {
        app.nav().pop();
        app.settle();
    }
    return app.top() == dashboard;
}
} // namespace

// The bin's header counts the records the bin holds, every tab's together,
// whichever tab is open, once every tab's list has come: never "0 Deleted"
// over tabs that hold some; each tab counts the records of its kind the
// stand-in keeps deleted.
void DemoTotalsTest::binHeaderCountsItsRecords_data()
{
    rowPerKind();
}

void DemoTotalsTest::binHeaderCountsItsRecords()
{
    QFETCH(BusinessKind, kind);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    auto *bin = app.open<BinPage>(DeletedBins::withoutTabs(kind).screenName, kind);
    QVERIFY(bin);
    QVERIFY(!bin->setup().tabs.isEmpty());
    QVERIFY(binLoaded(app, bin));
    // Each tab's pill counts the records the stand-in keeps deleted of its
    // kind, within the days they may be restored.
    const qint64 oldest = Clock::now().toMSecsSinceEpoch() - RecordStore::kRestoreWindowMs;
    const auto kept = [&](const BinTab &tab) {
        for (const tessa::backend::DeletedData::Bin &b : tessa::backend::DeletedData::bins())
            for (const tessa::backend::DeletedData::Tab &t : b.tabs)
                if (b.path == bin->setup().path && t.listAction == tab.listAction && t.answerKey == tab.answerKey) {
                    int n = 0;
                    for (const Record &r : app.standIn().backend->records().list(demo->id, t.kind, RecordStore::Which::Deleted))
                        n += r.deletedAtMs && *r.deletedAtMs > oldest;
                    return n;
                }
        return -1;
    };
    int held = 0;
    for (const BinTab &tab : bin->setup().tabs) {
        QCOMPARE(bin->state(tab.key), BinPage::TabState::Loaded);
        held += int(bin->records(tab.key).size());
        auto *button = bin->findChild<QWidget *>(QStringLiteral("binTab_") + tab.key);
        QVERIFY2(button, qPrintable(tab.key));
        const QList<DrawnTexts::Text> drawn = DrawnTexts::of(button);
        QVERIFY2(drawn.size() == 2, qPrintable(tab.key));
        QVERIFY2(drawn.at(1).text == QString::number(kept(tab)),
                 qPrintable(QStringLiteral("%1: the tab counts %2, the stand-in keeps %3").arg(tab.label, drawn.at(1).text).arg(kept(tab))));
    }
    // The header counts the open tab's.
    for (const BinTab &tab : bin->setup().tabs) {
        bin->openTab(tab.key);
        app.settle();
        QCOMPARE(bin->countText(), QString::number(bin->records(tab.key).size()) + QStringLiteral(" Deleted"));
    }
    // The demo's bins are not empty, so the counts above compared records.
    QVERIFY(held > 0);
}

// What the user just changed is never shown stale: a note saved on its page
// above the library's dashboard, then deleted on its list; back on the
// dashboard each time, its notes card shows the notes the list holds, its
// label fresh, without a press of Refresh.
void DemoTotalsTest::cardFollowsANoteSavedAndDeleted()
{
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    QVERIFY(signInDemo(app, BusinessKind::Library));
    DashboardScreen *dashboard = openDashboard(app, BusinessKind::Library);
    QVERIFY(dashboard);
    const QString key = QStringLiteral("libraryNotes");
    const auto shownNotes = [&] {
        app.advance(1000); // the count-up
        return dashboard->cardView(key)->displayedText();
    };
    auto *list = app.open<NotesPage>("LibraryViewNoteScreen", BusinessKind::Library);
    QVERIFY(list);
    QVERIFY(app.waitFor([&] { return list->model()->rowCount() > 0; }));
    const int before = list->model()->rowCount();
    QCOMPARE(shownNotes(), QString::number(before));
    QVERIFY(backTo(app, dashboard));

    auto *form = app.open<NoteEntryPage>("SaveNotesScreen", BusinessKind::Library);
    QVERIFY(form);
    typeOver(form->form(), form->desk().titleKey, QStringLiteral("Opening hours"));
    typeOver(form->form(), QStringLiteral("content"), QStringLiteral("Open 9 to 6 on weekdays."));
    app.click(form->submitButton());
    app.settle();
    VERIFY_SNACK_SEEN(app, "Notes saved successfully!");
    QVERIFY(backTo(app, dashboard));
    QVERIFY(app.waitFor([&] { return !dashboard->engine()->isLoading(key) && shownNotes() == QString::number(before + 1); }));
    QVERIFY2(dashboard->cardView(key)->status().fetchedLabel.startsWith(QStringLiteral("Updated ")),
             qPrintable(dashboard->cardView(key)->status().fetchedLabel));

    list = app.open<NotesPage>("LibraryViewNoteScreen", BusinessKind::Library);
    QVERIFY(app.waitFor([&] { return list->model()->rowCount() == before + 1; }));
    list->askDelete(list->model()->recordAt(0));
    app.settle();
    app.click("deleteNote");
    app.settle();
    QVERIFY(app.waitFor([&] { return list->model()->rowCount() == before; }));
    QVERIFY(backTo(app, dashboard));
    QVERIFY(app.waitFor([&] { return !dashboard->engine()->isLoading(key) && shownNotes() == QString::number(before); }));

    // The next start takes no card from the cache that was fetched before a
    // change: a change made where no dashboard stands below.
    app.resetTo(QStringLiteral("SaveNotesScreen"), BusinessKind::Library);
    form = app.top<NoteEntryPage>();
    QVERIFY(form);
    typeOver(form->form(), form->desk().titleKey, QStringLiteral("Holiday list"));
    typeOver(form->form(), QStringLiteral("content"), QStringLiteral("Closed on the 26th."));
    app.click(form->submitButton());
    app.settle();
    VERIFY_SNACK_SEEN(app, "Notes saved successfully!");
    dashboard = app.resetTo<DashboardScreen>(BusinessKinds::dashboardScreen(BusinessKind::Library), BusinessKind::Library);
    QVERIFY(dashboard);
    QVERIFY(app.waitFor([&] { return dashboard->engine()->cardsReady(); }));
    QVERIFY(!dashboard->engine()->fetchedAt(key) || dashboard->engine()->isLoading(key)
            || shownNotes() == QString::number(before + 1));
    QVERIFY(app.waitFor([&] { return !dashboard->engine()->isLoading(key) && dashboard->engine()->fetchedAt(key); }));
    QCOMPARE(shownNotes(), QString::number(before + 1));
}

// The institute's month overview after a new expense of ₹2.03, saved on the
// expense page above the dashboard: back on the dashboard, its "Total
// Expenses" is the profit and loss page's, both with the new expense.
void DemoTotalsTest::overviewFollowsANewExpense()
{
    const BusinessKind kind = BusinessKind::Institute;
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    QVERIFY(signInDemo(app, kind));
    DashboardScreen *dashboard = openDashboard(app, kind);
    QVERIFY(dashboard);
    auto *panel = dashboard->findChild<FinancePanel *>();
    QVERIFY(panel);
    const qint64 before = drawnPaise(panel->statCards().at(1)->params().value);

    auto *page = app.open<ExpenseEntryScreen>(Expenses::Desk::of(kind).screenName, kind);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->accountLoaded(); }));
    page->openKind(QStringLiteral("other"));
    RecordFormView *form = page->form(QStringLiteral("other"));
    QVERIFY(form);
    for (const auto &[field, text] : QList<QPair<QString, QString>>{{"payee_name_other", "Print Point"}, {"description", "Flyers"},
                                                                    {"total_amount_other", "2.03"}})
        typeOver(form, field, text);
    if (auto *method = qobject_cast<ChoiceField *>(form->field(QStringLiteral("payment_method_other"))))
        method->choose(0);
    app.click(page->submitButton(QStringLiteral("other")));
    app.settle();
    app.advance(3000); // its outcome dialog
    QVERIFY(backTo(app, dashboard));
    QVERIFY(app.waitFor([&] { return drawnPaise(panel->statCards().at(1)->params().value) == before + 203; }));

    auto *pl = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    QVERIFY(pl);
    QVERIFY(app.waitFor([&] { return pl->report().has_value() && !pl->isLoading(); }));
    QCOMPARE(pl->cardAmounts().at(1)->text(), panel->statCards().at(1)->params().value);
}

// A reminder screen whose load failed draws no count of reminders: the
// failure is said, never "Showing 0 urgent reminders" or "0 reminders";
// the institute's list alone goes on saying it shows none, its failure told
// in the red bar and the error view under it.
void DemoTotalsTest::failedLoadCountsNothing_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("countLine"); // the line that may count none ("": none may)
    QTest::newRow("gym list") << BusinessKind::Gym << "GymFeeReminderListScreen" << QString();
    QTest::newRow("gym records") << BusinessKind::Gym << "GymViewReminderScreen" << QString();
    QTest::newRow("institute list") << BusinessKind::Institute << "FeesReminderListScreen" << "reminderHeader";
    QTest::newRow("institute records") << BusinessKind::Institute << "ViewRemindersScreen" << QString();
    QTest::newRow("library list") << BusinessKind::Library << "LibraryFeesReminderListScreen" << QString();
    QTest::newRow("library records") << BusinessKind::Library << "LibraryViewReminderScreen" << QString();
}

void DemoTotalsTest::failedLoadCountsNothing()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, screen);
    QFETCH(QString, countLine);
    AppHarness app({1280, 720});
    app.signIn(kind);
    // No route answers: every load fails.
    QWidget *page = app.open(screen, kind);
    QVERIFY(page);
    app.settle();
    QVERIFY(!app.server().requests().isEmpty());
    const QRegularExpression zero(QStringLiteral("\\b0 (of \\d+ )?(urgent )?reminders?\\b"));
    bool counted = false;
    for (const QLabel *label : page->findChildren<QLabel *>())
        if (label->isVisible()) {
            const bool none = zero.match(label->text()).hasMatch();
            if (!countLine.isEmpty() && label->objectName() == countLine) {
                counted = none;
                continue;
            }
            QVERIFY2(!none, qPrintable(label->text()));
        }
    QCOMPARE(counted, !countLine.isEmpty());
    // Where the count stays, the error view under it says why.
    if (!countLine.isEmpty()) {
        auto *states = page->findChild<ListStates *>();
        QVERIFY(states);
        QVERIFY2(!states->errorText().isEmpty(), "no error view");
    }
}

// The summaries over the lists of sales and invoices, for each period the
// list offers: the count and the money of the records the stand-in holds in
// the period the page says it shows, whatever part of them is loaded.
void DemoTotalsTest::listSummariesAreTheirRecords_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("screen");
    for (BusinessKind kind : SaleDesks::kinds())
        QTest::newRow(qPrintable(BusinessKinds::category(kind) + QStringLiteral(" sales")))
            << kind << SaleDesks::namesOf(kind)->listScreen;
    for (BusinessKind kind : BusinessKinds::all())
        if (ScreenCatalogue::find(QStringLiteral("ViewInvoiceScreen"), kind))
            QTest::newRow(qPrintable(BusinessKinds::category(kind) + QStringLiteral(" invoices"))) << kind << QStringLiteral("ViewInvoiceScreen");
}

void DemoTotalsTest::listSummariesAreTheirRecords()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, screen);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    const RecordStore &records = app.standIn().backend->records();
    auto *page = app.open<ListPage>(screen, kind);
    QVERIFY(page);
    auto *sales = qobject_cast<SalesListPage *>(page);
    auto *invoices = qobject_cast<ViewInvoiceScreen *>(page);
    QVERIFY(sales || invoices);
    const tessa::backend::RecordShape &shape = sales ? Shapes::sale() : Shapes::invoice();
    PeriodFilter *filter = page->periodFilter();
    QVERIFY(filter);
    QList<QPair<QString, Period::Span>> presets;
    for (const PeriodFilterSetup::Preset &p : filter->setup().presets)
        if (p.span != Period::Span::Range)
            presets.append({p.key, p.span});
    const QDate today = Clock::now().toLocalTime().date();
    int periodsWithRecords = 0;
    for (const auto &[preset, span] : std::as_const(presets)) {
        auto *chip = filter->findChild<QPushButton *>(filter->setup().presetNamePrefix + preset);
        QVERIFY2(chip, qPrintable(preset));
        if (!chip->isChecked() || filter->setup().sameChipReloads)
            chip->click();
        QVERIFY(app.waitFor([&] { return filter->presetKey() == preset && !page->isLoading(); }));
        app.settle();
        QVERIFY2(page->errorText().isEmpty(), qPrintable(page->errorText()));
        // The days the answer says it used, else those the filter shows.
        const QJsonObject range = page->answer().value(QStringLiteral("range")).toObject();
        QDate from = QDate::fromString(range.value(range.contains("from") ? "from" : "start").toString().left(10), Qt::ISODate);
        QDate to = QDate::fromString(range.value(range.contains("to") ? "to" : "end").toString().left(10), Qt::ISODate);
        if (!from.isValid() || !to.isValid()) {
            // The preset's span around today.
            const Period p = span == Period::Span::Day     ? Period::ofDay(today)
                             : span == Period::Span::Week  ? Period::weekOf(today)
                             : span == Period::Span::Month ? Period::monthOf(today)
                             : span == Period::Span::Year  ? Period::ofYear(today.year())
                                                           : Period::all();
            from = p.first();
            to = p.last();
        }
        int count = 0;
        qint64 amount = 0, paid = 0;
        for (const Record &r : records.list(demo->id, shape.kind)) {
            const QDate day = shape.dayOf(r.data);
            if ((from.isValid() && day < from) || (to.isValid() && day > to))
                continue;
            ++count;
            amount += paiseOf(r.data.value(shape.amountKey));
            paid += paiseOf(r.data.value("amount_paid"));
        }
        periodsWithRecords += count > 0;
        const QString where = QStringLiteral("%1, %2 (%3 to %4)").arg(screen, preset, from.toString(Qt::ISODate), to.toString(Qt::ISODate));
        if (sales && !sales->summaryCards()) {
            const std::optional<QPair<int, qint64>> cards = salesOnCards(sales);
            QVERIFY2(cards, qPrintable(where + ": neither figures nor cards with their totals"));
            QVERIFY2(cards->first == count, qPrintable(QStringLiteral("%1: %2 cards for %3 records").arg(where).arg(cards->first).arg(count)));
            QVERIFY2(cards->second == amount,
                     qPrintable(QStringLiteral("%1: the cards' totals add up to %2, the records to %3").arg(where, money(cards->second), money(amount))));
        } else if (sales) {
            QStringList shown;
            for (const SaleDesk::SummaryCard &c : sales->desk().summaryCards) {
                auto *value = sales->summaryCards()->findChild<ElidingLabel *>(QStringLiteral("summary_") + c.key);
                QVERIFY2(value, qPrintable(c.key));
                if (c.key == QLatin1String("total_amount"))
                    QVERIFY2(drawnPaise(value->fullText()) == amount,
                             qPrintable(QStringLiteral("%1: %2 shows %3, its records add up to %4").arg(where, c.title, value->fullText(), money(amount))));
                else if (!c.money)
                    QVERIFY2(value->fullText() == QString::number(count),
                             qPrintable(QStringLiteral("%1: %2 shows %3 for %4 records").arg(where, c.title, value->fullText()).arg(count)));
            }
        } else {
            const QStringList shown = invoices->summaryShown();
            QCOMPARE(shown.size(), 4);
            if (count == 0)
                continue; // no summary over an empty list
            const QStringList want{QString::number(count), money(amount), money(paid), money(std::max<qint64>(0, amount - paid))};
            QVERIFY2(shown == want, qPrintable(where + ": " + shown.join(" / ") + " for " + want.join(" / ")));
        }
    }
    // Some period holds records, so the sums above compared figures.
    QVERIFY(periodsWithRecords > 0);
}

namespace {
// The shape of a stored kind, where the stand-in has one (its day and amount).
const tessa::backend::RecordShape *shapeOf(const QString &kind)
{
    for (const tessa::backend::RecordShape *shape :
         {&Shapes::sale(), &Shapes::expense(), &Shapes::invoice(), &Shapes::feeReceipt(), &Shapes::hotelBill(), &Shapes::salary(), &Shapes::supportTicket(),
          &Shapes::testRecord(), &Shapes::visitor(), &Shapes::note(), &Shapes::employee(), &Shapes::inventoryItem(), &Shapes::schedule()})
        if (shape->kind == kind)
            return shape;
    return nullptr;
}
} // namespace

// Each dashboard card that counts or sums records shows what the stand-in
// holds: the records of its kind in its span (any day, today or this
// month), those of a status where the card names one, counted or summed.
void DemoTotalsTest::dashboardCardsAreTheirRecords_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("valueKey");  // the card's figure in its data
    QTest::addColumn<QString>("storeKind");
    QTest::addColumn<int>("span");          // 0: any day, 1: today, 2: this month
    QTest::addColumn<QString>("dayKey");    // none: the shape's day
    QTest::addColumn<QString>("only");      // "key=value": only such records
    QTest::addColumn<QString>("sumKey");    // none: counted; "*": the shape's amount; "a*b": the sum of a times b
    const auto gym = BusinessKind::Gym, hotel = BusinessKind::Hotel, institute = BusinessKind::Institute,
               library = BusinessKind::Library;
    const struct
    {
        BusinessKind kind;
        const char *card, *valueKey, *storeKind;
        int span;
        const char *dayKey, *only, *sumKey;
    } rows[] = {
        {gym, "members", "count", "gym_member", 0, "", "", ""},
        {gym, "selfRegistered", "count", "gym_pre_member", 0, "", "", ""},
        {gym, "employees", "count", "employee", 0, "", "", ""},
        {gym, "todayEmployees", "count", "employee_attendance", 1, "date", "status=present", ""},
        {gym, "gymNotes", "count", "note", 0, "", "", ""},
        {gym, "supportTickets", "count", "support_ticket", 2, "", "", ""},
        {gym, "monthlySales", "amount", "sale", 2, "", "", "*"},
        {gym, "inventory", "value", "inventory_item", 0, "", "", "quantity*unit_price"},
        {gym, "inventory", "count", "inventory_item", 0, "", "", ""},
        {institute, "inventory", "value", "inventory_item", 0, "", "", "quantity*unit_price"},
        {institute, "inventory", "count", "inventory_item", 0, "", "", ""},
        {hotel, "rooms", "count", "hotel_room", 0, "", "", ""},
        {hotel, "employees", "count", "employee", 0, "", "", ""},
        {hotel, "notes", "count", "note", 0, "", "", ""},
        {hotel, "tickets", "count", "support_ticket", 2, "", "", ""},
        {hotel, "monthSales", "amount", "sale", 2, "", "", "*"},
        {hotel, "monthSales", "count", "sale", 2, "", "", ""},
        {hotel, "checkIn", "count", "hotel_guest", 0, "", "status=checked_in", ""},
        {hotel, "pendingAdvance", "count", "hotel_booking", 0, "", "status=pending", ""},
        {hotel, "monthlyGuests", "total", "hotel_guest", 2, "check_in_date", "", ""},
        {hotel, "monthlyGuests", "checkedIn", "hotel_guest", 2, "check_in_date", "status=checked_in", ""},
        {institute, "employees", "count", "employee", 0, "", "", ""},
        {institute, "visitors", "count", "visitor", 2, "", "", ""},
        {institute, "todayEmployeeAttendance", "count", "employee_attendance", 1, "date", "status=present", ""},
        {institute, "monthlyTests", "count", "test_record", 2, "", "", ""},
        {institute, "instituteNotes", "count", "note", 0, "", "", ""},
        {institute, "supportTickets", "count", "support_ticket", 2, "", "", ""},
        {institute, "receipts", "amount", "fee_receipt", 2, "", "", "*"},
        {library, "libraryMembers", "count", "library_member", 0, "", "", ""},
        {library, "employees", "count", "employee", 0, "", "", ""},
        {library, "todayEmployees", "count", "employee_attendance", 1, "date", "status=present", ""},
        {library, "preRegistered", "count", "library_preregistration", 0, "", "", ""},
        {library, "libraryNotes", "count", "note", 0, "", "", ""},
        {library, "supportTickets", "count", "support_ticket", 2, "", "", ""},
        {library, "monthSales", "amount", "sale", 2, "", "", "*"},
        {library, "issuedBooks", "count", "book_issue", 0, "", "status=issued", ""},
        {library, "monthSalary", "amount", "salary", 2, "", "", "*"},
    };
    for (const auto &r : rows)
        QTest::newRow(qPrintable(BusinessKinds::category(r.kind) + QLatin1Char(' ') + QLatin1String(r.card) + QLatin1Char(' ') + QLatin1String(r.valueKey)))
            << r.kind << QString::fromLatin1(r.card) << QString::fromLatin1(r.valueKey) << QString::fromLatin1(r.storeKind) << r.span
            << QString::fromLatin1(r.dayKey) << QString::fromLatin1(r.only) << QString::fromLatin1(r.sumKey);
}

void DemoTotalsTest::dashboardCardsAreTheirRecords()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, card);
    QFETCH(QString, valueKey);
    QFETCH(QString, storeKind);
    QFETCH(int, span);
    QFETCH(QString, dayKey);
    QFETCH(QString, only);
    QFETCH(QString, sumKey);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    const QDate today = Clock::now().toLocalTime().date();
    auto &store = app.standIn().backend->records();
    if (storeKind == QLatin1String("employee_attendance")) {
        // The demo's marks are of the days it was made: one employee in today too.
        const QList<Record> staff = store.list(demo->id, "employee");
        QVERIFY(!staff.isEmpty());
        QVERIFY(store.insert(demo->id, storeKind, {{"employee_id", staff.first().id}, {"date", today.toString(Qt::ISODate)},
                                                   {"status", "present"}, {"check_in_time", "09:00:00"}}));
    }
    DashboardScreen *dashboard = openDashboard(app, kind);
    QVERIFY(dashboard);
    QVERIFY2(dashboard->cardView(card), qPrintable(card));
    const tessa::backend::RecordShape *shape = shapeOf(storeKind);
    const QString onlyKey = only.section(QLatin1Char('='), 0, 0), onlyValue = only.section(QLatin1Char('='), 1);
    qint64 want = 0;
    for (const Record &r : store.list(demo->id, storeKind)) {
        const QDate day = dayKey.isEmpty() && shape ? shape->dayOf(r.data)
                                                    : QDate::fromString(r.data.value(dayKey).toString().left(10), Qt::ISODate);
        if ((span == 1 && day != today) || (span == 2 && !inMonth(day, today)))
            continue;
        if (!onlyKey.isEmpty() && r.data.value(onlyKey).toString() != onlyValue)
            continue;
        if (sumKey.contains(QLatin1Char('*')) && sumKey.size() > 1) {
            const auto number = [&](const QString &key) {
                const QJsonValue v = r.data.value(key);
                return v.isString() ? v.toString().toDouble() : v.toDouble();
            };
            want += qRound64(number(sumKey.section('*', 0, 0)) * number(sumKey.section('*', 1)) * 100);
        } else {
            want += sumKey.isEmpty() ? 1 : paiseOf(r.data.value(sumKey == QLatin1String("*") ? shape->amountKey : sumKey));
        }
    }
    // The demo holds such records, so the card is compared with some.
    QVERIFY2(want > 0, qPrintable(card));
    const QJsonValue figure = dashboard->engine()->data(card).value(valueKey);
    const qint64 shown = sumKey.isEmpty() ? qint64(figure.toDouble()) : paiseOf(figure);
    QVERIFY2(shown == want, qPrintable(QStringLiteral("%1 shows %2, its records make %3")
                                           .arg(card, JsonRead::textForm(figure).value_or("nothing"))
                                           .arg(sumKey.isEmpty() ? QString::number(want) : money(want))));
    // And the card draws it, once counted up (its figure; a count beside it is in its line).
    app.advance(1000);
    const QString drawn = dashboard->cardView(card)->displayedText();
    bool isFigure = false;
    for (const CardDef &def : dashboard->engine()->config().cards)
        isFigure = isFigure || (def.key == card && def.valueKey == valueKey);
    if (isFigure)
        QVERIFY2(sumKey.isEmpty() ? drawn == QString::number(want) : drawnPaise(drawn) == want, qPrintable(card + ": " + drawn));
}

// Each dashboard card and the page its action opens: the card's figure is
// the one of the same meaning the page draws (a tile, the line that counts
// the list, the cards listed, the summary of the card's month), reached by
// pressing the card's action as the user does.
void DemoTotalsTest::cardIsWhatThePageItOpensShows_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("valueKey"); // the card's figure in its data
    QTest::addColumn<QString>("action");   // the card's button that opens the page
    QTest::addColumn<QString>("shown");    // what of the page: "tile:Name", "listed", "month:summary key", "month:cards" (the cards' totals)
    const auto gym = BusinessKind::Gym, hotel = BusinessKind::Hotel, institute = BusinessKind::Institute,
               library = BusinessKind::Library;
    const struct
    {
        BusinessKind kind;
        const char *card, *valueKey, *action, *shown;
    } rows[] = {
        // "N members with pending fees" over the tiles of the list it opens.
        {gym, "pendingFees", "count", "Take Action", "tile:Total Reminders"},
        {gym, "pendingFees", "count", "Take Action", "tile:Pending Fees"},
        {gym, "members", "count", "View", "listed"},
        {gym, "gymNotes", "count", "View Notes", "listed"},
        {gym, "monthlySales", "amount", "View Sales", "month:cards"},
        {library, "pendingFees", "count", "Take Action", "reminders"},
        {library, "libraryMembers", "count", "View", "listed"},
        {library, "libraryNotes", "count", "View Notes", "listed"},
        {library, "monthSales", "amount", "View", "month:total_amount"},
        {library, "monthInvoices", "amount", "View", "month:Billed"},
        {library, "monthInvoices", "count", "View", "month:Invoices"},
        {institute, "receipts", "amount", "View Details", "month:amount"},
        {institute, "receipts", "count", "View Details", "month:count"},
        {institute, "invoices", "amount", "View Invoices", "month:Billed"},
        {institute, "invoices", "count", "View Invoices", "month:Invoices"},
        {institute, "instituteNotes", "count", "View Notes", "listed"},
        {institute, "completedStudents", "count", "View", "listed"},
        {hotel, "checkIn", "count", "View", "listed"},
        {hotel, "notes", "count", "View", "listed"},
        {hotel, "monthSales", "amount", "View", "month:total_amount"},
        {hotel, "pendingAdvance", "count", "View", "label:pendingCount"},
        {hotel, "inventory", "count", "View", "listed"},
        {hotel, "rooms", "count", "View", "listed"},
        {hotel, "employees", "count", "View", "listed"},
        {gym, "inventory", "count", "View", "listed"},
        {gym, "employees", "count", "View", "listed"},
        {gym, "selfRegistered", "count", "Take Action", "listed"},
        {institute, "inventory", "count", "View Inventory", "listed"},
        {institute, "employees", "count", "View", "listed"},
        {library, "totalInventory", "count", "View", "listed"},
        {library, "issuedBooks", "count", "View", "listed"},
        {library, "preRegistered", "count", "Take Action", "listed"},
        {library, "employees", "count", "View", "listed"},
    };
    for (const auto &r : rows)
        QTest::newRow(qPrintable(BusinessKinds::category(r.kind) + QLatin1Char(' ') + QLatin1String(r.card) + QLatin1Char(' ')
                                 + QLatin1String(r.shown)))
            << r.kind << QString::fromLatin1(r.card) << QString::fromLatin1(r.valueKey) << QString::fromLatin1(r.action)
            << QString::fromLatin1(r.shown);
}

namespace {
// Presses the card's button of that label, as a tap on it does; false when it has none.
bool pressCardAction(AppHarness &app, DashboardScreen *dashboard, const QString &card, const QString &label)
{
    const MetricCard *view = dashboard->cardView(card);
    if (!view)
        return false;
    for (const CardAction &a : view->params().actions)
        if (a.label == label && a.onTap) {
            a.onTap();
            app.settle();
            return true;
        }
    return false;
}

// The last number of a drawn text ("Showing 5 of 12": 12), empty when none.
QString lastNumber(const QString &text)
{
    QRegularExpressionMatchIterator numbers = QRegularExpression(QStringLiteral("\\d+")).globalMatch(text);
    QString last;
    while (numbers.hasNext())
        last = numbers.next().captured();
    return last;
}

// The list's period set to this month by its chip, its load ended.
bool showThisMonth(AppHarness &app, ListPage *page)
{
    PeriodFilter *filter = page->periodFilter();
    if (!filter)
        return false;
    for (const PeriodFilterSetup::Preset &p : filter->setup().presets) {
        if (p.span != Period::Span::Month)
            continue;
        auto *chip = filter->findChild<QPushButton *>(filter->setup().presetNamePrefix + p.key);
        if (!chip)
            return false;
        if (!chip->isChecked() || filter->setup().sameChipReloads)
            chip->click();
        const bool done = app.waitFor([&] { return filter->presetKey() == p.key && !page->isLoading(); });
        app.settle();
        return done && page->query().period.contains(Clock::now().toLocalTime().date());
    }
    return false;
}

// What `page` draws as `shown` (see the table above), or why it cannot be read.
std::variant<QString, QString> pageShows(AppHarness &app, QWidget *page, const QString &shown)
{
    using Result = std::variant<QString, QString>;
    const auto fails = [](const QString &why) { return Result(std::in_place_index<1>, why); };
    const auto gives = [](const QString &text) { return Result(std::in_place_index<0>, text); };
    if (auto *reminders = qobject_cast<ReminderListPage *>(page)) {
        if (!app.waitFor([&] { return !reminders->isLoading(); }))
            return fails(QStringLiteral("still loading"));
        app.settle();
        if (shown.startsWith(QStringLiteral("tile:"))) {
            auto *value = page->findChild<QLabel *>(shown.mid(5));
            if (!value)
                return fails(QStringLiteral("no tile ") + shown.mid(5));
            const QString unseen = AppHarness::unseen(value);
            return unseen.isEmpty() ? gives(value->text()) : fails(unseen);
        }
        // The tile that counts them, else the line over the list.
        auto *value = page->findChild<QLabel *>(QStringLiteral("Total Reminders"));
        if (!value)
            value = page->findChild<QLabel *>(QStringLiteral("reminderHeader"));
        if (!value)
            return fails(QStringLiteral("no count of reminders"));
        const QString unseen = AppHarness::unseen(value);
        return unseen.isEmpty() ? gives(lastNumber(value->text())) : fails(unseen);
    }
    if (shown.startsWith(QStringLiteral("label:"))) {
        // A counter the page draws of its own, once its load has ended.
        if (auto *bookings = qobject_cast<AdvanceResultScreen *>(page); bookings && !app.waitFor([&] { return !bookings->isLoading(); }))
            return fails(QStringLiteral("still loading"));
        app.settle();
        auto *value = page->findChild<QLabel *>(shown.mid(6));
        if (!value)
            return fails(QStringLiteral("no ") + shown.mid(6));
        const QString unseen = AppHarness::unseen(value);
        return unseen.isEmpty() ? gives(lastNumber(value->text())) : fails(unseen);
    }
    if (auto *archive = qobject_cast<ReceiptArchivePage *>(page)) {
        if (!app.waitFor([&] { return !archive->isLoading(); }))
            return fails(QStringLiteral("still loading"));
        const QDate today = Clock::now().toLocalTime().date();
        archive->setFilter(QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')), QString::number(today.year()));
        await(archive->loadReceipts());
        app.settle();
        const QAbstractItemModel *cards = archive->list()->model();
        if (!cards)
            return fails(QStringLiteral("no cards"));
        qint64 amount = 0;
        for (int row = 0; row < cards->rowCount(); ++row)
            amount += drawnPaise(cards->index(row, 0).data(ListCards::AmountRole).toString());
        return gives(shown == QLatin1String("month:count") ? QString::number(cards->rowCount()) : money(amount));
    }
    if (auto *self = qobject_cast<SelfRegistrationPage *>(page)) {
        if (!app.waitFor([&] { return !self->isLoading(); }))
            return fails(QStringLiteral("still loading"));
        app.settle();
        return gives(QString::number(self->shownIds().size()));
    }
    if (auto *desk = qobject_cast<ExitEntryScreen *>(page)) {
        if (!app.waitFor([&] { return !desk->isLoading(); }))
            return fails(QStringLiteral("still loading"));
        return gives(QString::number(desk->activeGuests().size()));
    }
    if (auto *directory = qobject_cast<RecordDirectoryPage *>(page)) {
        const auto settled = [&] { return app.waitFor([&] { return !directory->isLoading() && !directory->isRequesting(); }); };
        if (!settled())
            return fails(QStringLiteral("still loading"));
        for (int i = 0; i < 50 && directory->loadMoreButton() && directory->loadMoreButton()->isVisible(); ++i) {
            directory->loadMoreButton()->click();
            if (!settled())
                return fails(QStringLiteral("still loading more"));
        }
        app.settle();
        if (auto *students = qobject_cast<CompleteStudentDataScreen *>(page))
            return gives(lastNumber(students->countText()));
        if (directory->countBadge() && !lastNumber(directory->countBadge()->text()).isEmpty()
            && lastNumber(directory->countBadge()->text()) != QString::number(directory->model()->rowCount()))
            return fails(QStringLiteral("its badge says %1 over %2 cards").arg(directory->countBadge()->text()).arg(directory->model()->rowCount()));
        return gives(QString::number(directory->model()->rowCount()));
    }
    auto *list = qobject_cast<ListPage *>(page);
    if (!list)
        return fails(QStringLiteral("a page of no known kind: ") + page->metaObject()->className());
    if (!app.waitFor([&] { return !list->isLoading(); }))
        return fails(QStringLiteral("still loading"));
    app.settle();
    if (shown == QLatin1String("listed")) {
        for (int i = 0; i < 50 && list->hasMore(); ++i) {
            await(list->loader()->loadMore());
            app.settle();
        }
        return gives(QString::number(list->model()->rowCount()));
    }
    if (!showThisMonth(app, list))
        return fails(QStringLiteral("no chip for this month"));
    const QString what = shown.mid(6);
    if (auto *sales = qobject_cast<SalesListPage *>(page); sales && what == QLatin1String("cards")) {
        const std::optional<QPair<int, qint64>> cards = salesOnCards(sales);
        return cards ? gives(money(cards->second)) : fails(QStringLiteral("no totals on the cards"));
    }
    if (auto *sales = qobject_cast<SalesListPage *>(page)) {
        auto *value = sales->summaryCards() ? sales->summaryCards()->findChild<ElidingLabel *>(QStringLiteral("summary_") + what) : nullptr;
        return value ? gives(value->fullText()) : fails(QStringLiteral("no summary ") + what);
    }
    if (auto *invoices = qobject_cast<ViewInvoiceScreen *>(page)) {
        const QStringList names{"Invoices", "Billed", "Collected", "Pending"};
        const QStringList summary = invoices->summaryShown();
        if (summary.size() != names.size())
            return fails(QStringLiteral("no summary"));
        return gives(summary.at(names.indexOf(what)));
    }
    return fails(QStringLiteral("nothing read of ") + page->metaObject()->className());
}
} // namespace

void DemoTotalsTest::cardIsWhatThePageItOpensShows()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, card);
    QFETCH(QString, valueKey);
    QFETCH(QString, action);
    QFETCH(QString, shown);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    QVERIFY(signInDemo(app, kind));
    DashboardScreen *dashboard = openDashboard(app, kind);
    QVERIFY(dashboard);
    MetricCard *view = dashboard->cardView(card);
    QVERIFY2(view, qPrintable(card));
    const QJsonValue figure = dashboard->engine()->data(card).value(valueKey);
    QVERIFY2(!figure.isUndefined(), qPrintable(card + ": no " + valueKey));
    bool isMoney = false;
    for (const CardDef &def : dashboard->engine()->config().cards)
        isMoney = isMoney || (def.key == card && def.valueKey == valueKey && def.show == CardDef::Show::Money);
    // The card's own button opens the page.
    QVERIFY2(pressCardAction(app, dashboard, card, action), qPrintable(card + ": no " + action));
    QWidget *page = app.top();
    QVERIFY(page && page != dashboard);
    const auto read = pageShows(app, page, shown);
    QVERIFY2(read.index() == 0, qPrintable(card + ": " + (read.index() == 1 ? std::get<1>(read) : QString())));
    const QString onPage = std::get<0>(read);
    const QString onCard = isMoney ? money(paiseOf(figure)) : QString::number(qint64(figure.toDouble()));
    const QString drawn = isMoney ? money(drawnPaise(onPage)) : onPage;
    QVERIFY2(drawn == onCard, qPrintable(QStringLiteral("the %1 card shows %2 %3, %4 (%5) shows %6")
                                             .arg(card, onCard, valueKey, page->metaObject()->className(), shown, onPage)));
    // The demo has such records, so the figures compared are not empty ones.
    QVERIFY2(onCard != QLatin1String("0") && onCard != money(0), qPrintable(card));
}

// The counts over the lists: the records of the list's kind the stand-in
// holds in the period the list shows (every one where it has no period),
// however many of them are loaded.
void DemoTotalsTest::listCountsAreTheirRecords_data()
{
    screenOfStoredKind();
    QTest::addColumn<QString>("holding"); // only records with a value for this key (none: every one)
    for (BusinessKind kind : BusinessKinds::all())
        QTest::newRow(qPrintable(BusinessKinds::category(kind) + QStringLiteral(" expenses")))
            << kind << Expenses::Desk::of(kind).listScreen << QStringLiteral("expense") << QString();
    QTest::newRow("institute salaries") << BusinessKind::Institute << "ViewSalaryScreen" << "salary" << "";
    QTest::newRow("library salaries") << BusinessKind::Library << "ViewSalaryScreen" << "salary" << "";
    QTest::newRow("institute inventory") << BusinessKind::Institute << "ViewInstituteInventoryScreen" << "inventory_item" << "";
    // The students whose course has ended.
    QTest::newRow("institute students") << BusinessKind::Institute << "CompleteStudentDataScreen" << "student" << "completion_status";
}

void DemoTotalsTest::listCountsAreTheirRecords()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, screen);
    QFETCH(QString, storeKind);
    QFETCH(QString, holding);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    QWidget *page = app.open(screen, kind);
    QVERIFY(page);
    const auto loading = [&] {
        if (auto *list = qobject_cast<ListPage *>(page))
            return list->isLoading();
        if (auto *directory = qobject_cast<RecordDirectoryPage *>(page))
            return directory->isLoading();
        return false;
    };
    app.settle();
    QVERIFY(app.waitFor([&] { return !loading(); }));
    app.settle();
    // The count as drawn: its last number ("Showing 5 of 12": 12).
    QString drawn;
    if (auto *expenses = qobject_cast<ExpenseListPage *>(page))
        drawn = expenses->countText();
    else if (auto *salaries = qobject_cast<ViewSalaryScreen *>(page))
        drawn = salaries->countFigure()->value();
    else if (auto *students = qobject_cast<CompleteStudentDataScreen *>(page))
        drawn = students->countText();
    else if (auto *directory = qobject_cast<RecordDirectoryPage *>(page))
        drawn = directory->countBadge() ? directory->countBadge()->text() : QString();
    QRegularExpressionMatchIterator numbers = QRegularExpression(QStringLiteral("\\d+")).globalMatch(drawn);
    QString last;
    while (numbers.hasNext())
        last = numbers.next().captured();
    QVERIFY2(!last.isEmpty(), qPrintable(screen + ": " + drawn));
    // The period the list shows, where it has one.
    Period period = Period::all();
    if (auto *list = qobject_cast<ListPage *>(page); list && list->periodFilter())
        period = list->query().period;
    int want = 0;
    const tessa::backend::RecordShape *shape = shapeOf(storeKind);
    for (const Record &r : app.standIn().backend->records().list(demo->id, storeKind))
        if (holding.isEmpty() || !r.data.value(holding).toString().trimmed().isEmpty())
            want += period.span == Period::Span::All || (shape && period.contains(shape->dayOf(r.data)));
    QVERIFY(want > 0);
    QVERIFY2(last == QString::number(want),
             qPrintable(QStringLiteral("%1 (%2) says \"%3\" for %4 records").arg(screen, period.label(), drawn).arg(want)));
}

// An expense saved on the expense page, then deleted on the expense list,
// each above the dashboard: back on the dashboard each time, its "Total
// Expenses" has moved by it without a press of Refresh, the profit and
// loss page opened from there shows the same, and the list's count has
// moved by one and back.
void DemoTotalsTest::expenseSavedThenDeletedMovesEveryFigure_data()
{
    rowPerKind();
}

void DemoTotalsTest::expenseSavedThenDeletedMovesEveryFigure()
{
    QFETCH(BusinessKind, kind);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    QVERIFY(signInDemo(app, kind));
    DashboardScreen *dashboard = openDashboard(app, kind);
    QVERIFY(dashboard);
    auto *panel = dashboard->findChild<FinancePanel *>();
    QVERIFY(panel);
    const auto expenses = [&] { return drawnPaise(panel->statCards().at(1)->params().value); };
    const qint64 before = expenses();
    const Expenses::Desk &desk = Expenses::Desk::of(kind);
    // The list's count, its last number ("Total: 12 records").
    const auto listed = [&](ExpenseListPage *list) {
        const QStringList numbers = list->countText().split(QRegularExpression(QStringLiteral("\\D+")), Qt::SkipEmptyParts);
        return numbers.isEmpty() ? -1 : numbers.last().toInt();
    };
    const auto openList = [&]() -> ExpenseListPage * {
        auto *list = app.open<ExpenseListPage>(desk.listScreen, kind);
        if (!list || !app.waitFor([&] { return !list->isLoading() && listed(list) >= 0; }))
            return nullptr;
        app.settle();
        return list;
    };
    // The profit and loss page opened from the dashboard: its expenses card.
    const auto profitLossExpenses = [&]() -> QString {
        auto *pl = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
        if (!pl || !app.waitFor([&] { return pl->report().has_value() && !pl->isLoading(); }))
            return QStringLiteral("(no page)");
        const QString shown = pl->cardAmounts().at(1)->text();
        backTo(app, dashboard);
        return shown;
    };
    ExpenseListPage *list = openList();
    QVERIFY(list);
    const int countBefore = listed(list);
    QVERIFY(backTo(app, dashboard));

    auto *page = app.open<ExpenseEntryScreen>(desk.screenName, kind);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->accountLoaded(); }));
    page->openKind(QStringLiteral("other"));
    RecordFormView *form = page->form(QStringLiteral("other"));
    QVERIFY(form);
    for (const auto &[field, text] : QList<QPair<QString, QString>>{{"payee_name_other", "Print Point"}, {"description", "Flyers"},
                                                                    {"total_amount_other", "2.03"}})
        if (form->field(field))
            typeOver(form, field, text);
    if (auto *method = qobject_cast<ChoiceField *>(form->field(QStringLiteral("payment_method_other"))))
        method->choose(0);
    app.click(page->submitButton(QStringLiteral("other")));
    app.settle();
    app.advance(3000); // its outcome dialog
    QVERIFY(backTo(app, dashboard));
    QVERIFY2(app.waitFor([&] { return expenses() == before + 203; }, 5000), qPrintable(money(expenses()) + " after saving"));
    QCOMPARE(profitLossExpenses(), money(before + 203));

    list = openList();
    QVERIFY(list);
    QCOMPARE(listed(list), countBefore + 1);
    std::optional<QJsonObject> saved;
    for (qsizetype i = 0; i < list->model()->records().size() && !saved; ++i) {
        const QJsonObject r = list->model()->records().at(i);
        if (paiseOf(r.value("total_amount")) == 203 && r.value("payee_name").toString() == QLatin1String("Print Point"))
            saved = r;
    }
    QVERIFY(saved);
    QVERIFY(await(list->deleteRecord(*saved)));
    app.settle();
    app.advance(3000);
    QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
    QCOMPARE(listed(list), countBefore);
    QVERIFY(backTo(app, dashboard));
    QVERIFY2(app.waitFor([&] { return expenses() == before; }, 5000), qPrintable(money(expenses()) + " after deleting"));
    QCOMPARE(profitLossExpenses(), money(before));
}

// An item's quantity changed in the inventory list of each kind that
// values its stock, above the dashboard: back on it, the inventory card's
// value has moved by the item's price for each one added, its count the same.
void DemoTotalsTest::itemChangedMovesTheInventoryCard_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("card");
    QTest::newRow("gym") << BusinessKind::Gym << "inventory";
    QTest::newRow("institute") << BusinessKind::Institute << "inventory";
    QTest::newRow("library") << BusinessKind::Library << "totalInventory";
}

void DemoTotalsTest::itemChangedMovesTheInventoryCard()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, card);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    DashboardScreen *dashboard = openDashboard(app, kind);
    QVERIFY(dashboard);
    const auto figure = [&](const char *key) { return dashboard->engine()->data(card).value(QLatin1String(key)); };
    const qint64 value = paiseOf(figure("value"));
    const int count = figure("count").toInt();
    auto *list = app.open<RecordDirectoryPage>(InventoryPages::namesOf(kind).list, kind);
    QVERIFY(list);
    QVERIFY(app.waitFor([&] { return !list->isLoading() && !list->model()->records().isEmpty(); }));
    const QJsonObject item = list->model()->records().at(0);
    const qint64 id = JsonRead::textForm(item.value("id")).value_or(QString()).toLongLong();
    const auto stored = app.standIn().backend->records().get(demo->id, id);
    QVERIFY(stored);
    // The kinds call an item's price by one name or the other.
    const qint64 price = paiseOf(stored->data.value(stored->data.contains("unit_price") ? "unit_price" : "price"));
    const int quantity = stored->data.value("quantity").toVariant().toInt();
    QVERIFY(price > 0);
    RecordFormPage *form = InventoryPages::openEdit(list, kind, item);
    QVERIFY(form);
    // The library's edit loads the item afresh before it shows it.
    QVERIFY(app.waitFor([&] { return !form->isStarting() && (!form->isEditing() || form->isLoaded()); }));
    form->setValue(QStringLiteral("quantity"), QString::number(quantity + 2));
    await(form->submit());
    app.settle();
    QCOMPARE(app.standIn().backend->records().get(demo->id, id)->data.value("quantity").toVariant().toInt(), quantity + 2);
    QVERIFY(backTo(app, dashboard));
    QVERIFY2(app.waitFor([&] { return paiseOf(figure("value")) == value + 2 * price; }, 5000),
             qPrintable(money(paiseOf(figure("value"))) + " for " + money(value + 2 * price)));
    QCOMPARE(figure("count").toInt(), count);
    app.advance(1000); // the count-up
    QCOMPARE(drawnPaise(dashboard->cardView(card)->displayedText()), value + 2 * price);
}

// A receipt archive for a month, this one and the two before it: its cards
// are the receipts the stand-in holds of that month, every one, and their
// amounts add up to what the profit and loss page takes in from them.
void DemoTotalsTest::receiptArchiveListsItsMonth_data()
{
    receiptListRows();
}

void DemoTotalsTest::receiptArchiveListsItsMonth()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, screen);
    QFETCH(QString, storeKind);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    auto *archive = app.open<ReceiptArchivePage>(screen, kind);
    QVERIFY(archive);
    QVERIFY(app.waitFor([&] { return !archive->isLoading(); }));
    const tessa::backend::RecordShape *shape = shapeOf(storeKind);
    QVERIFY(shape);
    const QDate today = Clock::now().toLocalTime().date();
    int monthsWithReceipts = 0;
    for (int back = 0; back < 3; ++back) {
        const QDate month = QDate(today.year(), today.month(), 1).addMonths(-back);
        archive->setFilter(QStringLiteral("%1").arg(month.month(), 2, 10, QLatin1Char('0')), QString::number(month.year()));
        await(archive->loadReceipts());
        app.settle();
        QVERIFY(app.waitFor([&] { return !archive->isLoading(); }));
        int count = 0;
        qint64 amount = 0;
        for (const Record &r : app.standIn().backend->records().list(demo->id, storeKind))
            if (inMonth(shape->dayOf(r.data), month)) {
                ++count;
                amount += paiseOf(r.data.value(shape->amountKey));
            }
        monthsWithReceipts += count > 0;
        const QAbstractItemModel *cards = archive->list()->model();
        QVERIFY(cards);
        qint64 drawn = 0;
        for (int row = 0; row < cards->rowCount(); ++row)
            drawn += drawnPaise(cards->index(row, 0).data(ListCards::AmountRole).toString());
        const QString where = screen + month.toString(QStringLiteral(" MMM yyyy"));
        QVERIFY2(cards->rowCount() == count,
                 qPrintable(QStringLiteral("%1: %2 cards for %3 receipts").arg(where).arg(cards->rowCount()).arg(count)));
        QVERIFY2(drawn == amount, qPrintable(QStringLiteral("%1: the cards add up to %2, the receipts to %3").arg(where, money(drawn), money(amount))));
    }
    QVERIFY(monthsWithReceipts > 0);
}

// Each fee reminder screen's tiles (or the line that counts what it lists),
// worked out from the pending fees the stand-in holds once the screen has
// loaded them: those with something to pay (each a fee pending), due
// today; with an address and free to be mailed, or mailed within the day;
// for the institute, the students not settled that are due or reminded of
// within five days or overdue, and over every fee record its settled,
// unsettled and balance due; the records pages count every record.
void DemoTotalsTest::reminderTilesAreTheirRecords_data()
{
    screenOfStoredKind();
    QTest::newRow("gym list") << BusinessKind::Gym << "GymFeeReminderListScreen" << "gym_fee_due";
    QTest::newRow("library list") << BusinessKind::Library << "LibraryFeesReminderListScreen" << "library_fee_due";
    QTest::newRow("institute list") << BusinessKind::Institute << "FeesReminderListScreen" << "student_fee";
    QTest::newRow("gym records") << BusinessKind::Gym << "GymViewReminderScreen" << "gym_fee_due";
    QTest::newRow("library records") << BusinessKind::Library << "LibraryViewReminderScreen" << "library_fee_due";
    QTest::newRow("institute records") << BusinessKind::Institute << "ViewRemindersScreen" << "student_fee";
}

namespace {
// What a fee reminder screen shows against what the pending fees the
// stand-in holds make of it: "" when they agree, else both.
QString reminderFiguresDiffer(AppHarness &app, qint64 owner, QWidget *page, const QString &storeKind)
{
    auto *list = qobject_cast<ReminderListPage *>(page);
    auto *records = qobject_cast<ReminderRecordsPage *>(page);
    if (!list && !records)
        return QStringLiteral("not a reminder screen");
    const QDate today = Clock::now().toLocalTime().date();
    const qint64 nowMs = Clock::now().toMSecsSinceEpoch();
    const auto text = [](const QJsonObject &d, const char *key) { return JsonRead::textForm(d.value(QLatin1String(key))).value_or(QString()).trimmed(); };
    const auto paise = [&](const QJsonObject &d, const char *key) { return qRound64(text(d, key).toDouble() * 100); };
    const auto due = [&](const QJsonObject &d) { return QDate::fromString(text(d, "due_date").left(10), Qt::ISODate); };
    const auto settled = [&](const QJsonObject &d) { return text(d, "course_fee_completed").compare("completed", Qt::CaseInsensitive) == 0; };
    QHash<QString, QString> want;
    int total = 0, dueToday = 0, ready = 0, cooling = 0, urgent = 0, completed = 0, stored = 0;
    qint64 balance = 0, owed = 0;
    // The institute's records page counts a fee done only as its dialog
    // writes it ("completed"; "Completed" is still pending).
    int recordsDone = 0;
    qint64 recordsBalance = 0;
    for (const Record &r : app.standIn().backend->records().list(owner, storeKind)) {
        const QJsonObject &d = r.data;
        ++stored;
        owed += paise(d, "membership_fee") + paise(d, "remaining_balance");
        if (storeKind == QLatin1String("student_fee")) {
            ++total;
            if (d.value("course_fee_completed").toString() == QLatin1String("completed"))
                ++recordsDone;
            else
                recordsBalance += paise(d, "remaining_balance");
            if (settled(d)) {
                ++completed;
                continue;
            }
            balance += paise(d, "remaining_balance");
            // Urgent: due within five days or overdue, or reminded of within the next five.
            const int before = d.value("days_before").toVariant().toInt();
            const qint64 remindIn = due(d).isValid() && before > 0 ? today.daysTo(due(d).addDays(-before)) : -1;
            urgent += due(d).isValid() && (today.daysTo(due(d)) <= 5 || (remindIn >= 0 && remindIn <= 5));
            continue;
        }
        if (paise(d, "membership_fee") + paise(d, "remaining_balance") <= 0)
            continue;
        ++total;
        dueToday += due(d) == today;
        const QString address = text(d, "email");
        if (address.isEmpty() || address.compare("N/A", Qt::CaseInsensitive) == 0 || address.compare("NA", Qt::CaseInsensitive) == 0)
            continue;
        const qint64 mailed = d.value("last_email_at").toVariant().toLongLong();
        (mailed > 0 && nowMs < mailed + 24LL * 3600 * 1000 ? cooling : ready) += 1;
    }
    if (total == 0)
        return QStringLiteral("no pending fees to compare");
    QHash<QString, QString> shown;
    QString unseen;
    if (records) {
        // Every record listed, its count's last number; the tiles over all of
        // them; the money of those shown (none filtered out here).
        auto *count = records->findChild<QLabel *>(QStringLiteral("count"));
        if (!count)
            return QStringLiteral("no count");
        unseen += AppHarness::unseen(count);
        const QStringList numbers = count->text().split(QRegularExpression(QStringLiteral("\\D+")), Qt::SkipEmptyParts);
        want.insert("count", QString::number(stored));
        shown.insert("count", numbers.value(numbers.size() - 1));
        if (records->tiles()) {
            const bool institute = storeKind == QLatin1String("student_fee");
            const int done = institute ? recordsDone : completed;
            for (const auto &[name, value] : QList<QPair<QString, QString>>{{"Total Reminders", QString::number(stored)},
                                                                            {"Completed", QString::number(done)},
                                                                            {"Pending", QString::number(stored - done)},
                                                                            {"Balance Due", money(institute ? recordsBalance : balance)}})
                want.insert(name, value);
            const QList<QWidget *> tiles = records->tiles()->findChildren<QWidget *>(QStringLiteral("statTile"));
            for (const QWidget *tile : tiles) {
                auto *label = tile->findChild<ElidingLabel *>(QStringLiteral("tileLabel"));
                auto *value = tile->findChild<ElidingLabel *>(QStringLiteral("tileValue"));
                if (label && value)
                    shown.insert(label->fullText(), label->fullText() == QLatin1String("Balance Due") ? money(drawnPaise(value->fullText()))
                                                                                                     : value->fullText());
            }
        }
        if (auto *line = records->findChild<QLabel *>(QStringLiteral("shownStats")); line && !line->text().isEmpty()) {
            want.insert("shown", money(owed));
            shown.insert("shown", money(drawnPaise(line->text().section(QChar(0x20B9), 1))));
        }
    } else if (list->shownCountNames().isEmpty() || !page->findChild<QLabel *>(list->shownCountNames().first())) {
        auto *line = page->findChild<QLabel *>(QStringLiteral("reminderHeader"));
        if (!line)
            return QStringLiteral("no count line");
        unseen += AppHarness::unseen(line);
        want = {{"urgent", QString::number(urgent)}};
        shown = {{"urgent", QRegularExpression(QStringLiteral("\\d+")).match(line->text()).captured()}};
    } else {
        const QHash<QString, int> counts{{"Total Reminders", total}, {"Due Today", dueToday}, {"Pending Fees", total},
                                         {"Email Ready", ready}, {"In Cooldown", cooling}};
        for (const QString &name : list->shownCountNames()) {
            want.insert(name, QString::number(counts.value(name, -1)));
            if (auto *value = page->findChild<QLabel *>(name)) {
                unseen += AppHarness::unseen(value);
                shown.insert(name, value->text());
            }
        }
    }
    if (!unseen.isEmpty())
        return unseen;
    if (shown == want)
        return {};
    QStringList both;
    for (auto it = want.cbegin(); it != want.cend(); ++it)
        both << QStringLiteral("%1 %2 for %3").arg(it.key(), shown.value(it.key(), QStringLiteral("(none)")), it.value());
    both.sort();
    return both.join(QStringLiteral(", "));
}

// The reminder screen open above whatever is open, its load ended.
QWidget *openReminders(AppHarness &app, BusinessKind kind, const QString &screen)
{
    QWidget *page = app.open(screen, kind);
    auto *list = qobject_cast<ReminderListPage *>(page);
    auto *records = qobject_cast<ReminderRecordsPage *>(page);
    if ((!list && !records) || !app.waitFor([&] { return list ? !list->isLoading() : !records->isLoading(); }))
        return nullptr;
    app.settle();
    return page;
}
} // namespace

void DemoTotalsTest::reminderTilesAreTheirRecords()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, screen);
    QFETCH(QString, storeKind);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    QWidget *page = openReminders(app, kind, screen);
    QVERIFY(page);
    const QString differ = reminderFiguresDiffer(app, demo->id, page, storeKind);
    QVERIFY2(differ.isEmpty(), qPrintable(screen + ": " + differ));
}

// A pending fee changed on the reminder records above the dashboard (the
// gym's and the library's fee and balance paid off, the institute's course
// fee marked completed): the records' tiles and count, the reminder list's
// tiles, and back on the dashboard its pending fees card (the money and the
// members or students it counts) are what the records now make, without a
// press of Refresh.
void DemoTotalsTest::feeChangedMovesEveryFigure_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("records");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("storeKind");
    QTest::newRow("gym") << BusinessKind::Gym << "GymViewReminderScreen" << "GymFeeReminderListScreen" << "gym_fee_due";
    QTest::newRow("library") << BusinessKind::Library << "LibraryViewReminderScreen" << "LibraryFeesReminderListScreen" << "library_fee_due";
    QTest::newRow("institute") << BusinessKind::Institute << "ViewRemindersScreen" << "FeesReminderListScreen" << "student_fee";
}

void DemoTotalsTest::feeChangedMovesEveryFigure()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, records);
    QFETCH(QString, list);
    QFETCH(QString, storeKind);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    DashboardScreen *dashboard = openDashboard(app, kind);
    QVERIFY(dashboard);
    const QString card = QStringLiteral("pendingFees");
    const bool institute = storeKind == QLatin1String("student_fee");
    const QDate today = Clock::now().toLocalTime().date();
    const RecordStore &store = app.standIn().backend->records();
    const auto rupees = [](const QJsonObject &d, const char *key) { return paiseOf(d.value(QLatin1String(key))); };
    const auto settled = [](const QJsonObject &d) {
        return d.value("course_fee_completed").toString().trimmed().compare("completed", Qt::CaseInsensitive) == 0;
    };
    // The card's figures as the records make them: the gym's and the
    // library's listed fees (fee and balance); the institute's fees due by
    // today and not settled.
    const auto cardWants = [&] {
        qint64 amount = 0, count = 0;
        for (const Record &r : store.list(demo->id, storeKind)) {
            const QJsonObject &d = r.data;
            if (institute) {
                const QDate due = QDate::fromString(d.value("due_date").toString().left(10), Qt::ISODate);
                if (!due.isValid() || due > today || settled(d) || d.contains("status"))
                    continue;
                amount += rupees(d, "fee_amount");
            } else {
                const qint64 owed = rupees(d, "membership_fee") + rupees(d, "remaining_balance");
                if (owed <= 0)
                    continue;
                amount += owed;
            }
            ++count;
        }
        return QPair<qint64, qint64>{amount, count};
    };
    const auto cardShows = [&] {
        const QJsonObject data = dashboard->engine()->data(card);
        return QPair<qint64, qint64>{paiseOf(data.value("amount")), qint64(data.value("count").toDouble())};
    };
    QCOMPARE(cardShows(), cardWants());

    auto *page = qobject_cast<ReminderRecordsPage *>(openReminders(app, kind, records));
    QVERIFY(page);
    // A fee the card counts.
    std::optional<QJsonObject> picked;
    for (const QJsonObject &r : page->reminders()) {
        const auto stored = store.get(demo->id, JsonRead::numberOrDigits(r.value("id")).value_or(-1));
        if (!stored)
            continue;
        const QJsonObject &d = stored->data;
        const QDate due = QDate::fromString(d.value("due_date").toString().left(10), Qt::ISODate);
        if (institute ? due.isValid() && due <= today && !settled(d) && rupees(d, "fee_amount") > 0
                      : rupees(d, "membership_fee") > 0 && rupees(d, "remaining_balance") > 0)
            picked = r;
        if (picked)
            break;
    }
    QVERIFY(picked);
    const qint64 id = JsonRead::numberOrDigits(picked->value("id")).value_or(-1);
    page->openEditModal(*picked);
    QVERIFY(page->editModal());
    if (institute) {
        page->editForm()->setValue(QStringLiteral("course_fee_completed"), QStringLiteral("completed"));
        // The form asks how long before to remind, which some fees were stored without.
        if (page->editForm()->value(QStringLiteral("days_before")).trimmed().isEmpty())
            page->editForm()->setValue(QStringLiteral("days_before"), QStringLiteral("3"));
    } else {
        page->editForm()->setValue(QStringLiteral("membership_fee"), QStringLiteral("0"));
        page->editForm()->setValue(QStringLiteral("remaining_balance"), QStringLiteral("0"));
    }
    await(page->updateReminder());
    app.settle();
    if (!app.waitFor([&] { return !page->editModal() && !page->isLoading(); })) {
        QStringList problems = app.snacks();
        for (const FormField *f : page->editForm() ? page->editForm()->fields() : QList<FormField *>())
            if (!f->error().isEmpty())
                problems << f->key() + ": " + f->error();
        QFAIL(qPrintable("the edit stayed open: " + problems.join("; ")));
    }
    app.settle();
    const QJsonObject changed = store.get(demo->id, id)->data;
    QVERIFY2(institute ? settled(changed) : rupees(changed, "membership_fee") + rupees(changed, "remaining_balance") == 0,
             qPrintable(QString::fromUtf8(QJsonDocument(changed).toJson(QJsonDocument::Compact))));
    QString differ = reminderFiguresDiffer(app, demo->id, page, storeKind);
    QVERIFY2(differ.isEmpty(), qPrintable(records + ": " + differ));
    QWidget *reminders = openReminders(app, kind, list);
    QVERIFY(reminders);
    differ = reminderFiguresDiffer(app, demo->id, reminders, storeKind);
    QVERIFY2(differ.isEmpty(), qPrintable(list + ": " + differ));

    QVERIFY(backTo(app, dashboard));
    QVERIFY2(app.waitFor([&] { return !dashboard->engine()->isLoading(card) && cardShows() == cardWants(); }, 5000),
             qPrintable(QStringLiteral("%1 and %2 shown for %3 and %4")
                            .arg(money(cardShows().first)).arg(cardShows().second).arg(money(cardWants().first)).arg(cardWants().second)));
    app.advance(1000); // the count-up
    QCOMPARE(drawnPaise(dashboard->cardView(card)->displayedText()), cardWants().first);
}

// A directory of people lists every one the stand-in holds of its kind
// (the institute's, the students whose course is still open), and a search
// those whose name (or roll number) holds what was typed; where it counts
// them ("43 found") the count is theirs.
void DemoTotalsTest::directoryListsItsRecords_data()
{
    screenOfStoredKind();
    QTest::addColumn<QStringList>("searchKeys");
    QTest::newRow("gym members") << BusinessKind::Gym << "ShowGymMembersScreen" << "gym_member" << QStringList{"member_name"};
    QTest::newRow("institute students") << BusinessKind::Institute << "ShowStudentScreen" << "student" << QStringList{"name", "roll_number"};
    QTest::newRow("library members") << BusinessKind::Library << "ShowLibraryMembersScreen" << "library_member" << QStringList{"member_name"};
}

void DemoTotalsTest::directoryListsItsRecords()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, screen);
    QFETCH(QString, storeKind);
    QFETCH(QStringList, searchKeys);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    auto *directory = app.open<RecordDirectoryPage>(screen, kind);
    QVERIFY(directory);
    const auto settled = [&] { return app.waitFor([&] { return !directory->isLoading() && !directory->isRequesting(); }); };
    QVERIFY(settled());
    app.settle();
    // Every one the stand-in holds, and those a search finds: a search that
    // finds some and not all.
    QString typed;
    int held = 0, found = 0;
    for (const char *tried : {"an", "ra", "sh", "ee", "ma", "a"}) {
        typed = QString::fromLatin1(tried);
        held = found = 0;
        for (const Record &r : app.standIn().backend->records().list(demo->id, storeKind)) {
            if (storeKind == QLatin1String("student") && !r.data.value("completion_status").toString().trimmed().isEmpty())
                continue;
            ++held;
            bool match = false;
            for (const QString &key : searchKeys)
                match = match || r.data.value(key).toString().contains(typed, Qt::CaseInsensitive);
            found += match;
        }
        if (found > 0 && found < held)
            break;
    }
    QVERIFY(found > 0 && found < held);
    // All of them loaded, however many pages that takes.
    for (int i = 0; i < 50 && directory->loadMoreButton() && directory->loadMoreButton()->isVisible(); ++i) {
        directory->loadMoreButton()->click();
        QVERIFY(settled());
    }
    QVERIFY2(directory->model()->rowCount() == held,
             qPrintable(QStringLiteral("%1 cards for %2 held").arg(directory->model()->rowCount()).arg(held)));
    directory->searchField()->setText(typed);
    directory->handleSearch();
    app.settle();
    QVERIFY(settled());
    app.settle();
    QVERIFY2(directory->model()->rowCount() == found,
             qPrintable(QStringLiteral("%1 cards for %2 found").arg(directory->model()->rowCount()).arg(found)));
    if (auto *count = directory->findChild<QLabel *>(QStringLiteral("resultsFound"))) {
        VERIFY_SEEN(count);
        QCOMPARE(count->text(), QStringLiteral("%1 found").arg(found));
    }
}

namespace {
// The amount a document's text prints after a name on one of its lines
// ("Total   Rs. 1,234.50", "Grand Total ₹500.00"), as pdftotext -layout reads it.
std::optional<qint64> printedPaise(const QString &text, const QString &name)
{
    const QRegularExpression after(QStringLiteral("(?:^|[ \\t])%1[ \\t]+(?:- )?(?:Rs\\.[ \\t]*|\\x{20B9}[ \\t]*)?([\\d,]+\\.\\d\\d)")
                                       .arg(QRegularExpression::escape(name)),
                                   QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = after.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return drawnPaise(m.captured(1));
}

// The one file the folder holds once `download` has saved it, read ("" when none came).
QByteArray downloaded(AppHarness &app, const QString &folder, const std::function<void()> &download)
{
    for (const QFileInfo &old : QDir(folder).entryInfoList(QDir::Files))
        QFile::remove(old.filePath());
    download();
    if (!app.waitFor([&] { return !QDir(folder).entryList(QDir::Files).isEmpty(); }))
        return {};
    app.settle();
    QFile file(QDir(folder).entryInfoList(QDir::Files).first().filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Each invoice of the month downloaded from the invoice list as its PDF:
// the document's total, amount paid and balance due are those of the
// invoice the stand-in holds, and together they are what the list's
// summary says was billed and collected.
void DemoTotalsTest::printedInvoiceSaysWhatItsRecordHolds_data()
{
    QTest::addColumn<BusinessKind>("kind");
    for (BusinessKind kind : BusinessKinds::all())
        if (ScreenCatalogue::find(QStringLiteral("ViewInvoiceScreen"), kind))
            QTest::newRow(qPrintable(BusinessKinds::category(kind))) << kind;
}

void DemoTotalsTest::printedInvoiceSaysWhatItsRecordHolds()
{
    QFETCH(BusinessKind, kind);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    auto *list = app.open<ViewInvoiceScreen>(QStringLiteral("ViewInvoiceScreen"), kind);
    QVERIFY(list);
    list->setPeriod(QStringLiteral("month"));
    QVERIFY(app.waitFor([&] { return list->filter() == QLatin1String("month") && !list->isLoading(); }));
    app.settle();
    QVERIFY(!list->invoices().isEmpty());
    QTemporaryDir dir;
    ScriptedFileSelector files;
    files.saveInto(dir.path());
    qint64 billed = 0, collected = 0;
    for (qsizetype i = 0; i < list->invoices().size(); ++i) {
        const qint64 id = JsonRead::numberOrDigits(list->invoices().at(i).value("id")).value_or(-1);
        const auto stored = app.standIn().backend->records().get(demo->id, id);
        QVERIFY2(stored, qPrintable(QString::number(id)));
        const QByteArray pdf = downloaded(app, dir.path(), [&] { await(list->downloadById(id)); });
        QVERIFY(app.waitFor([&] { return !list->isBusy(id); }));
        const QString text = pdftotext(pdf, {QStringLiteral("-layout")});
        QVERIFY2(!text.isEmpty(), qPrintable(QString::number(id)));
        const qint64 total = paiseOf(stored->data.value("total_amount")), paid = paiseOf(stored->data.value("amount_paid"));
        const QString where = QStringLiteral("invoice %1").arg(id);
        QVERIFY2(printedPaise(text, QStringLiteral("Total")) == total, qPrintable(where + " for " + money(total) + ":\n" + text));
        QVERIFY2(printedPaise(text, QStringLiteral("Amount Paid")) == paid, qPrintable(where + " paid " + money(paid) + ":\n" + text));
        QVERIFY2(printedPaise(text, QStringLiteral("Balance Due")) == std::max<qint64>(0, total - paid),
                 qPrintable(where + " owing " + money(total - paid) + ":\n" + text));
        billed += total;
        collected += paid;
    }
    const QStringList summary = list->summaryShown();
    QCOMPARE(summary.size(), 4);
    QCOMPARE(summary.at(0), QString::number(list->invoices().size()));
    QCOMPARE(drawnPaise(summary.at(1)), billed);
    QCOMPARE(drawnPaise(summary.at(2)), collected);
}

// Each sale of the month downloaded from the sales list as its bill: the
// bill's grand total is the sale's the stand-in holds, and together they
// are the list's total for the month.
void DemoTotalsTest::printedSaleSaysWhatItsRecordHolds_data()
{
    QTest::addColumn<BusinessKind>("kind");
    for (BusinessKind kind : SaleDesks::kinds())
        QTest::newRow(qPrintable(BusinessKinds::category(kind))) << kind;
}

void DemoTotalsTest::printedSaleSaysWhatItsRecordHolds()
{
    QFETCH(BusinessKind, kind);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    auto *list = app.open<SalesListPage>(SaleDesks::namesOf(kind)->listScreen, kind);
    QVERIFY(list);
    PeriodFilter *filter = list->periodFilter();
    QVERIFY(filter);
    QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
    // The month's chip, pressed as the user would.
    QString preset;
    for (const PeriodFilterSetup::Preset &p : filter->setup().presets)
        if (p.span == Period::Span::Month)
            preset = p.key;
    auto *chip = filter->findChild<QPushButton *>(filter->setup().presetNamePrefix + preset);
    QVERIFY2(chip, qPrintable(preset));
    if (!chip->isChecked() || filter->setup().sameChipReloads)
        chip->click();
    QVERIFY(app.waitFor([&] { return filter->presetKey() == preset && !list->isLoading(); }));
    app.settle();
    QVERIFY(!list->model()->records().isEmpty());
    QTemporaryDir dir;
    ScriptedFileSelector files;
    files.saveInto(dir.path());
    qint64 sum = 0;
    const RecordList sales = list->model()->records();
    for (qsizetype i = 0; i < sales.size(); ++i) {
        const QJsonObject sale = sales.at(i);
        const QString id = SaleDesks::idOf(sale);
        const auto stored = app.standIn().backend->records().get(demo->id, id.toLongLong());
        QVERIFY2(stored, qPrintable(id));
        const QByteArray pdf = downloaded(app, dir.path(), [&] { await(list->downloadSale(sale)); });
        const QString text = pdftotext(pdf, {QStringLiteral("-layout")});
        QVERIFY2(!text.isEmpty(), qPrintable(id));
        const qint64 total = paiseOf(stored->data.value(Shapes::sale().amountKey));
        QVERIFY2(printedPaise(text, QStringLiteral("Grand Total")) == total, qPrintable("sale " + id + " for " + money(total) + ":\n" + text));
        sum += total;
    }
    // The period's total where the list draws one, else its cards' totals.
    if (!list->summaryCards()) {
        const std::optional<QPair<int, qint64>> cards = salesOnCards(list);
        QVERIFY(cards);
        QCOMPARE(cards->second, sum);
        return;
    }
    auto *shown = list->summaryCards()->findChild<ElidingLabel *>(QStringLiteral("summary_total_amount"));
    QVERIFY(shown);
    QCOMPARE(drawnPaise(shown->fullText()), sum);
}

// The one figure a hub draws of its own, the bell's count, as the
// dashboard draws it: the notifications the stand-in holds unread.
void DemoTotalsTest::bellCountsUnreadNotifications_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("screen");
    for (BusinessKind kind : BusinessKinds::all())
        QTest::newRow(qPrintable(BusinessKinds::category(kind) + QStringLiteral(" dashboard"))) << kind << BusinessKinds::dashboardScreen(kind);
    QTest::newRow("gym finance hub") << BusinessKind::Gym << "GymFinancialDataScreen";
    QTest::newRow("gym reminders hub") << BusinessKind::Gym << "GymFeesReminderInfoScreen";
    QTest::newRow("hotel guests hub") << BusinessKind::Hotel << "GuestInfoScreen";
    QTest::newRow("library finance hub") << BusinessKind::Library << "FinancialDataScreen";
    QTest::newRow("library members hub") << BusinessKind::Library << "MemberInfoScreen";
}

void DemoTotalsTest::bellCountsUnreadNotifications()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, screen);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    auto *shell = qobject_cast<DashboardShell *>(app.open(screen, kind));
    QVERIFY(shell);
    int unread = 0;
    for (const Record &r : app.standIn().backend->records().list(demo->id, QStringLiteral("notification")))
        unread += !r.data.value("is_read").toBool();
    QVERIFY(unread > 0);
    QVERIFY2(app.waitFor([&] { return shell->badgeCount() == unread; }),
             qPrintable(QStringLiteral("%1 counted for %2 unread").arg(shell->badgeCount()).arg(unread)));
    auto *badge = shell->findChild<QLabel *>(QStringLiteral("unreadBadge"));
    QVERIFY(badge);
    VERIFY_SEEN(badge);
    QCOMPARE(badge->text(), unread > 9 ? QStringLiteral("9+") : QString::number(unread));
}

namespace {
// How many records of a stored kind the stand-in holds with `status`.
int heldWithStatus(AppHarness &app, qint64 owner, const QString &kind, const QString &status)
{
    int n = 0;
    for (const Record &r : app.standIn().backend->records().list(owner, kind))
        n += r.data.value("status").toString() == status;
    return n;
}

// Back on the dashboard, without a press of Refresh, the card's count is
// `want`, and drawn so once counted up: "" when it is, else what it shows.
QString cardCountsOnReturn(AppHarness &app, DashboardScreen *dashboard, const QString &card, int want)
{
    if (!backTo(app, dashboard))
        return QStringLiteral("not back on the dashboard");
    const auto counted = [&] { return dashboard->engine()->data(card).value(QStringLiteral("count")).toInt(); };
    if (!app.waitFor([&] { return !dashboard->engine()->isLoading(card) && counted() == want; }, 5000))
        return QStringLiteral("%1 counted for %2").arg(counted()).arg(want);
    app.advance(1000); // the count-up
    const QString drawn = dashboard->cardView(card)->displayedText();
    return drawn == QString::number(want) ? QString() : QStringLiteral("%1 drawn for %2").arg(drawn).arg(want);
}
} // namespace

// A guest checked out on the exit desk above the hotel's dashboard: the
// desk lists one guest fewer, and back on the dashboard its card of guests
// staying counts those the stand-in holds checked in, without a press of Refresh.
void DemoTotalsTest::guestCheckedOutMovesTheGuestsCard()
{
    const BusinessKind kind = BusinessKind::Hotel;
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    DashboardScreen *dashboard = openDashboard(app, kind);
    QVERIFY(dashboard);
    const QString card = QStringLiteral("checkIn");
    const auto staying = [&] { return heldWithStatus(app, demo->id, QStringLiteral("hotel_guest"), QStringLiteral("checked_in")); };
    const auto counted = [&] { return dashboard->engine()->data(card).value(QStringLiteral("count")).toInt(); };
    const int before = staying();
    QVERIFY(before > 0);
    QCOMPARE(counted(), before);
    auto *desk = app.open<ExitEntryScreen>(QStringLiteral("ExitEntryScreen"), kind);
    QVERIFY(desk);
    QVERIFY(app.waitFor([&] { return !desk->isLoading() && !desk->activeGuests().isEmpty(); }));
    QCOMPARE(int(desk->activeGuests().size()), before);
    const QJsonObject guest = desk->activeGuests().at(0);
    QCoro::Task<> checkout = desk->checkoutGuest(guest);
    app.settle();
    QVERIFY(app.click(QStringLiteral("dialogConfirm")));
    QVERIFY(app.waitFor([&] { return staying() == before - 1; }));
    app.settle();
    if (app.find<QWidget>(QStringLiteral("dialogOk")))
        app.click(QStringLiteral("dialogOk"));
    await(std::move(checkout));
    QVERIFY(app.waitFor([&] { return !desk->isLoading() && int(desk->activeGuests().size()) == before - 1; }));
    const QString differ = cardCountsOnReturn(app, dashboard, card, before - 1);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
}

// A pending advance booking marked confirmed on the bookings page its card
// opens, above the hotel's dashboard: the page's "Pending" counter and, back
// on the dashboard without a press of Refresh, the card count the bookings
// the stand-in holds pending, one fewer.
void DemoTotalsTest::bookingConfirmedMovesThePendingCard()
{
    const BusinessKind kind = BusinessKind::Hotel;
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    DashboardScreen *dashboard = openDashboard(app, kind);
    QVERIFY(dashboard);
    const QString card = QStringLiteral("pendingAdvance");
    const auto pending = [&] { return heldWithStatus(app, demo->id, QStringLiteral("hotel_booking"), QStringLiteral("pending")); };
    const int before = pending();
    QVERIFY(before > 0);
    QCOMPARE(dashboard->engine()->data(card).value(QStringLiteral("count")).toInt(), before);
    QVERIFY(pressCardAction(app, dashboard, card, QStringLiteral("View")));
    auto *bookings = qobject_cast<AdvanceResultScreen *>(app.top());
    QVERIFY(bookings);
    QVERIFY(app.waitFor([&] { return !bookings->isLoading() && !bookings->allBookings().isEmpty(); }));
    qint64 id = -1;
    for (const QJsonObject &b : bookings->allBookings())
        if (b.value("status").toString() == QLatin1String("pending") && id < 0)
            id = JsonRead::numberOrDigits(b.value("id")).value_or(-1);
    QVERIFY(id > 0);
    QVERIFY(await(bookings->updateBookingStatus(id)));
    await(bookings->loadBookings());
    app.settle();
    QCOMPARE(pending(), before - 1);
    auto *counter = bookings->findChild<QLabel *>(QStringLiteral("pendingCount"));
    QVERIFY(counter);
    QCOMPARE(counter->text(), QString::number(before - 1));
    const QString differ = cardCountsOnReturn(app, dashboard, card, before - 1);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
}

// A book returned on the return page the issued books card opens, above the
// library's dashboard, a day late so that it brings in a fine: back on the
// dashboard without a press of Refresh, the books out and this month's
// returns count the issues the stand-in holds, and the month overview's
// income, like the profit and loss page's returns section, takes in what the
// return brought.
void DemoTotalsTest::bookReturnedMovesEveryFigure()
{
    const BusinessKind kind = BusinessKind::Library;
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    auto &store = app.standIn().backend->records();
    const QDate today = Clock::now().toLocalTime().date();
    // One issue overdue by a day, at a fine of ₹7.50 a day.
    std::optional<qint64> late;
    for (const Record &r : store.list(demo->id, tessa::backend::RecordKinds::bookIssue))
        if (!late && r.data.value("status").toString() == QLatin1String("issued")) {
            QJsonObject d = r.data;
            d.insert("due_date", today.addDays(-1).toString(Qt::ISODate));
            d.insert("fine_amount", "7.50");
            QVERIFY(store.update(demo->id, r.id, d));
            late = r.id;
        }
    QVERIFY(late);
    DashboardScreen *dashboard = openDashboard(app, kind);
    QVERIFY(dashboard);
    auto *panel = dashboard->findChild<FinancePanel *>();
    QVERIFY(panel);
    const auto count = [&](const char *card) { return dashboard->engine()->data(QLatin1String(card)).value(QStringLiteral("count")).toInt(); };
    const auto returnedThisMonth = [&] {
        int n = 0;
        for (const Record &r : store.list(demo->id, tessa::backend::RecordKinds::bookIssue))
            n += r.data.value("status").toString() == QLatin1String("returned")
                 && inMonth(QDate::fromString(r.data.value("return_date").toString().left(10), Qt::ISODate), today);
        return n;
    };
    const int out = heldWithStatus(app, demo->id, tessa::backend::RecordKinds::bookIssue, QStringLiteral("issued"));
    const int returned = returnedThisMonth();
    QCOMPARE(count("issuedBooks"), out);
    QCOMPARE(count("returnedBooks"), returned);
    const Expected before = thisMonthOf(store, demo->id, kind);
    QCOMPARE(overviewShows(panel, 0), before.income);

    QVERIFY(pressCardAction(app, dashboard, QStringLiteral("issuedBooks"), QStringLiteral("View")));
    auto *desk = qobject_cast<ReturnBookScreen *>(app.top());
    QVERIFY(desk);
    QVERIFY(app.waitFor([&] { return !desk->isLoading() && int(desk->issues().size()) == out; }));
    std::optional<QJsonObject> issue;
    for (const QJsonObject &i : desk->issues())
        if (JsonRead::numberOrDigits(i.value("id")).value_or(-1) == *late)
            issue = i;
    QVERIFY(issue);
    desk->openIssue(*issue);
    app.settle();
    QVERIFY(desk->selectedIssue());
    await(desk->returnBook());
    app.settle();
    QVERIFY(app.waitFor([&] { return !desk->isLoading() && int(desk->issues().size()) == out - 1; }));
    const QJsonObject done = store.get(demo->id, *late)->data;
    QCOMPARE(done.value("status").toString(), QStringLiteral("returned"));
    const Expected after = thisMonthOf(store, demo->id, kind);
    // The return brought in its fine at the least.
    QVERIFY2(after.income >= before.income + 750, qPrintable(money(after.income - before.income)));

    QString differ = cardCountsOnReturn(app, dashboard, QStringLiteral("issuedBooks"), out - 1);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
    differ = cardCountsOnReturn(app, dashboard, QStringLiteral("returnedBooks"), returned + 1);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
    QVERIFY2(app.waitFor([&] { return overviewShows(panel, 0) == after.income; }, 5000),
             qPrintable(money(overviewShows(panel, 0)) + " for " + money(after.income)));
    auto *page = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }));
    QCOMPARE(page->cardAmounts().at(0)->text(), money(after.income));
    for (const auto &[title, total] : after.sections)
        if (title.startsWith(QStringLiteral("Book Returns"))) {
            auto *section = page->findChild<QWidget *>(QStringLiteral("section:") + title);
            QVERIFY(section);
            auto *drawn = section->findChild<QLabel *>(QStringLiteral("sectionTotal"));
            QVERIFY(drawn);
            QCOMPARE(drawn->text(), money(total));
        }
}

// An expense of this month deleted on the expense list, then restored from
// the bin, each above the dashboard: back on the dashboard each time, its
// month overview's "Total Expenses" is what the records make (less the
// expense, then with it again) without a press of Refresh; the bin's
// header and tab count it while it is there, and the list's count is the
// records' again.
void DemoTotalsTest::restoredExpenseMovesEveryFigure_data()
{
    rowPerKind();
}

void DemoTotalsTest::restoredExpenseMovesEveryFigure()
{
    QFETCH(BusinessKind, kind);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    DashboardScreen *dashboard = openDashboard(app, kind);
    QVERIFY(dashboard);
    auto *panel = dashboard->findChild<FinancePanel *>();
    QVERIFY(panel);
    const RecordStore &store = app.standIn().backend->records();
    const QDate today = Clock::now().toLocalTime().date();
    const auto monthExpenses = [&] { return thisMonthOf(store, demo->id, kind).expenses; };
    const auto shown = [&] { return overviewShows(panel, 1); };
    const qint64 before = monthExpenses();
    QCOMPARE(shown(), before);
    const auto listed = [&](ExpenseListPage *list) {
        const Period period = list->periodFilter() ? list->query().period : Period::all();
        int want = 0;
        for (const Record &r : store.list(demo->id, Shapes::expense().kind))
            want += period.span == Period::Span::All || period.contains(Shapes::expense().dayOf(r.data));
        const QStringList numbers = list->countText().split(QRegularExpression(QStringLiteral("\\D+")), Qt::SkipEmptyParts);
        return !numbers.isEmpty() && numbers.last() == QString::number(want) ? QString() : list->countText() + " for " + QString::number(want);
    };

    // Deleted on the list.
    auto *list = app.open<ExpenseListPage>(Expenses::Desk::of(kind).listScreen, kind);
    QVERIFY(list);
    QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
    app.settle();
    std::optional<QJsonObject> gone;
    qint64 id = -1;
    for (const QJsonObject &r : list->model()->records()) {
        id = JsonRead::numberOrDigits(r.value("id")).value_or(-1);
        const auto stored = store.get(demo->id, id);
        if (stored && inMonth(Shapes::expense().dayOf(stored->data), today) && paiseOf(stored->data.value(Shapes::expense().amountKey)) > 0) {
            gone = r;
            break;
        }
    }
    QVERIFY(gone);
    const qint64 amount = paiseOf(store.get(demo->id, id)->data.value(Shapes::expense().amountKey));
    QVERIFY(await(list->deleteRecord(*gone)));
    app.settle();
    app.advance(3000);
    QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
    QVERIFY(!store.get(demo->id, id));
    QVERIFY(backTo(app, dashboard));
    QCOMPARE(monthExpenses(), before - amount);
    QVERIFY2(app.waitFor([&] { return shown() == before - amount; }, 5000), qPrintable(money(shown()) + " after deleting"));

    // Restored from the bin.
    auto *bin = app.open<BinPage>(DeletedBins::withoutTabs(kind).screenName, kind);
    QVERIFY(bin);
    QVERIFY(binLoaded(app, bin));
    // The tab of expenses: the stand-in's tab of that kind by its list call.
    const BinTab *tab = nullptr;
    for (const tessa::backend::DeletedData::Bin &b : tessa::backend::DeletedData::bins())
        for (const tessa::backend::DeletedData::Tab &t : b.tabs)
            for (const BinTab &shownTab : bin->setup().tabs)
                if (b.path == bin->setup().path && t.kind == Shapes::expense().kind && t.listAction == shownTab.listAction)
                    tab = &shownTab;
    QVERIFY(tab);
    bin->openTab(tab->key);
    app.settle();
    std::optional<QJsonObject> held;
    for (const QJsonObject &r : bin->records(tab->key))
        for (const QString &name : {tab->idField, QStringLiteral("id")})
            if (!held && JsonRead::numberOrDigits(r.value(name)) == id)
                held = r;
    QVERIFY2(held, qPrintable(QStringLiteral("expense %1 not in the bin").arg(id)));
    const int header = QRegularExpression(QStringLiteral("\\d+")).match(bin->countText()).captured().toInt();
    bin->askRestore(*held);
    app.settle();
    QVERIFY(app.click(QStringLiteral("binConfirm")));
    QVERIFY(app.waitFor([&] { return store.get(demo->id, id).has_value(); }));
    app.settle();
    if (app.find<QWidget>(QStringLiteral("binResultOk")))
        app.click(QStringLiteral("binResultOk"));
    QVERIFY(app.waitFor([&] { return bin->state(tab->key) == BinPage::TabState::Loaded; }));
    app.settle();
    QCOMPARE(bin->countText(), QString::number(header - 1) + QStringLiteral(" Deleted"));
    auto *button = bin->findChild<QWidget *>(QStringLiteral("binTab_") + tab->key);
    QVERIFY(button);
    QCOMPARE(DrawnTexts::of(button).value(1).text, QString::number(bin->records(tab->key).size()));

    QVERIFY(backTo(app, dashboard));
    QVERIFY2(app.waitFor([&] { return shown() == before; }, 5000), qPrintable(money(shown()) + " after restoring"));
    list = app.open<ExpenseListPage>(Expenses::Desk::of(kind).listScreen, kind);
    QVERIFY(list);
    QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
    app.settle();
    const QString differ = listed(list);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
}

// A receipt of this month deleted on its receipt list above the dashboard:
// the list holds one card fewer, and back on the dashboard its month
// overview's "Total Income" is what the records make, less the receipt,
// as is the profit and loss page opened from there.
void DemoTotalsTest::receiptDeletedMovesEveryFigure_data()
{
    receiptListRows();
}

void DemoTotalsTest::receiptDeletedMovesEveryFigure()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, screen);
    QFETCH(QString, storeKind);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    DashboardScreen *dashboard = openDashboard(app, kind);
    QVERIFY(dashboard);
    auto *panel = dashboard->findChild<FinancePanel *>();
    QVERIFY(panel);
    const RecordStore &store = app.standIn().backend->records();
    const QDate today = Clock::now().toLocalTime().date();
    const auto monthIncome = [&] { return thisMonthOf(store, demo->id, kind).income; };
    const auto shown = [&] { return overviewShows(panel, 0); };
    const qint64 before = monthIncome();
    QCOMPARE(shown(), before);

    auto *archive = app.open<ReceiptArchivePage>(screen, kind);
    QVERIFY(archive);
    QVERIFY(app.waitFor([&] { return !archive->isLoading(); }));
    app.settle();
    const tessa::backend::RecordShape *shape = shapeOf(storeKind);
    QVERIFY(shape);
    const qsizetype cards = archive->receipts().size();
    qint64 id = -1, amount = 0;
    for (const QJsonObject &r : archive->receipts()) {
        const qint64 at = JsonRead::numberOrDigits(r.value("id")).value_or(JsonRead::numberOrDigits(r.value("receipt_id")).value_or(-1));
        const auto stored = store.get(demo->id, at);
        if (stored && inMonth(shape->dayOf(stored->data), today) && paiseOf(stored->data.value(shape->amountKey)) > 0) {
            id = at;
            amount = paiseOf(stored->data.value(shape->amountKey));
            break;
        }
    }
    QVERIFY(id > 0);
    await(archive->deleteReceipt(id));
    app.settle();
    app.advance(3000);
    QVERIFY(app.waitFor([&] { return !archive->isLoading(); }));
    QVERIFY(!store.get(demo->id, id));
    QCOMPARE(archive->receipts().size(), cards - 1);
    QCOMPARE(archive->list()->model()->rowCount(), int(cards - 1));
    QVERIFY(backTo(app, dashboard));
    QCOMPARE(monthIncome(), before - amount);
    QVERIFY2(app.waitFor([&] { return shown() == before - amount; }, 5000), qPrintable(money(shown()) + " after deleting"));
    auto *pl = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    QVERIFY(pl);
    QVERIFY(app.waitFor([&] { return pl->report().has_value() && !pl->isLoading(); }));
    QCOMPARE(pl->cardAmounts().at(0)->text(), money(before - amount));
}

// Each receipt of the month opened from its card on the receipt list: the
// details' "Amount Paid" is the card's amount and the receipt's the stand-in holds.
void DemoTotalsTest::receiptDetailsSayWhatTheCardSays_data()
{
    receiptListRows();
}

void DemoTotalsTest::receiptDetailsSayWhatTheCardSays()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, screen);
    QFETCH(QString, storeKind);
    AppHarness app({1280, 720}, [](tessa::backend::BackendConfig &c) { c.demo = true; });
    const auto demo = signInDemo(app, kind);
    QVERIFY(demo);
    auto *archive = app.open<ReceiptArchivePage>(screen, kind);
    QVERIFY(archive);
    QVERIFY(app.waitFor([&] { return !archive->isLoading(); }));
    app.settle();
    const tessa::backend::RecordShape *shape = shapeOf(storeKind);
    QVERIFY(shape);
    const QAbstractItemModel *cards = archive->list()->model();
    QVERIFY(cards->rowCount() > 0);
    for (int row = 0; row < cards->rowCount(); ++row) {
        const QJsonObject r = cards->index(row, 0).data(ListCards::RecordRole).toJsonObject();
        const qint64 id = JsonRead::numberOrDigits(r.value("id")).value_or(JsonRead::numberOrDigits(r.value("receipt_id")).value_or(-1));
        const auto stored = app.standIn().backend->records().get(demo->id, id);
        QVERIFY2(stored, qPrintable(QString::number(id)));
        const qint64 card = drawnPaise(cards->index(row, 0).data(ListCards::AmountRole).toString());
        await(archive->loadReceiptDetails(id));
        app.settle();
        QVERIFY(archive->detailsModal());
        const QStringList texts = archive->detailsModal()->texts();
        const qsizetype at = texts.indexOf(QStringLiteral("Amount Paid:"));
        QVERIFY2(at >= 0 && at + 1 < texts.size(), qPrintable(texts.join(" | ")));
        const qint64 details = drawnPaise(texts.at(at + 1));
        const qint64 held = paiseOf(stored->data.value(shape->amountKey));
        QVERIFY2(details == card && card == held,
                 qPrintable(QStringLiteral("receipt %1: the card says %2, its details %3, the stand-in holds %4")
                                .arg(id).arg(money(card), money(details), money(held))));
        archive->detailsModal()->finish();
        app.settle();
        QVERIFY(app.waitFor([&] { return !archive->detailsModal(); }));
    }
}

TESSA_TEST_MAIN(DemoTotalsTest)

#include "test_demo_totals.moc"

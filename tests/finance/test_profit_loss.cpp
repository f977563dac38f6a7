// The profit and loss page: every kind's answer read into the one page
// model, figures only under the month they belong to, a lapsed
// page-security pass asking again, and the figures the stand-in adds up
// from the records shown on the page.

#include "app_harness.h"
#include "still_places.h"
#include "floating_cover.h"
#include "handlers/expense_shape.h"
#include "business_kind_metatype.h"
#include "standin.h"
#include "test_main.h"

#include "core/clock.h"
#include "screens/finance/financial_hubs.h"
#include "screens/finance/profit_loss_page.h"
#include "services/auth_service.h"
#include "services/user_data_store.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "ui/connection_watch.h"
#include "ui/drawn_texts.h"
#include "ui/eliding_label.h"
#include "ui/dashboard/finance_chart.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_builders.h"
#include "ui/glass/glass_card.h"
#include "ui/icons.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/motion.h"
#include "ui/navigator.h"
#include "ui/forms/page_security.h"
#include "ui/shimmer.h"
#include "ui/theme.h"
#include "ui/tokens.h"
#include "ui/records/record_hub.h"
#include "ui/screen_catalogue.h"

#include <QApplication>
#include <QScopeGuard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QUrlQuery>

namespace {

QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

QStringList cardTexts(const ProfitLossPage *page)
{
    QStringList out;
    for (const QLabel *l : page->cardAmounts())
        out.append(l->text());
    return out;
}

// An institute answer whose receipts total is `receipts`.
QByteArray instituteAnswer(double receipts)
{
    return QJsonDocument(QJsonObject{{"success", true},
                                     {"total_receipts", receipts},
                                     {"total_invoices", 0},
                                     {"total_expenses", 100},
                                     {"profit_loss", receipts - 100},
                                     {"receipts", QJsonArray{QJsonObject{{"student_name", "Aditi"},
                                                                         {"course_name", "JEE"},
                                                                         {"receipt_date", "2026-03-05"},
                                                                         {"amount_paid", receipts}}}}})
        .toJson(QJsonDocument::Compact);
}

const QString kInstitutePath = QStringLiteral("/institute/get_profitloss_data1");

// The hotel page's console lines, caught as the program writes them.
const QStringList kConsoleMarks{QStringLiteral("📡"), QStringLiteral("📥"), QStringLiteral("✅"), QStringLiteral("⚠️"),
                                QStringLiteral("⏰"), QStringLiteral("❌"), QStringLiteral("Retrying after timeout")};
QStringList *caughtLines = nullptr;
QtMessageHandler passedOn = nullptr;

void catchLine(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (caughtLines)
        for (const QString &mark : kConsoleMarks)
            if (text.startsWith(mark)) {
                caughtLines->append(text);
                break;
            }
    if (passedOn)
        passedOn(type, context, text);
}

// A kind's page signed in and open over a call answering `answer` (null
// when its month never shows).
ProfitLossPage *openedOn(AppHarness &app, BusinessKind kind, const QString &path, const QByteArray &answer)
{
    app.server().on("POST", path, ScriptedServer::json(200, answer));
    app.signIn(kind);
    auto *page = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    return page && app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }) ? page : nullptr;
}

} // namespace

class ProfitLossTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }
    void eachKindReadsIntoThePageModel_data();
    void eachKindReadsIntoThePageModel();
    void answersOfTheWrongShapeAreRefused();
    void staleMonthIsDropped();
    void failedMonthNeverShowsUnderItsName();
    void lapsedPassAsksAgain_data();
    void lapsedPassAsksAgain();
    void hotelRetriesAndNumbersItsRequests();
    void figuresFollowTheStandInsRecords();
    void hubCardsOpenTheirPages_data();
    void hubCardsOpenTheirPages();
    void offlineBannerFollowsTheConnection_data();
    void offlineBannerFollowsTheConnection();
    void offlineBannerStandsStillAsThePageScrolls_data();
    void offlineBannerStandsStillAsThePageScrolls();
    void offlineWhileScrolledOneStepUpShowsWhatItCovers_data();
    void offlineWhileScrolledOneStepUpShowsWhatItCovers();
    void skeletonGivesWayToRows_data();
    void skeletonGivesWayToRows();
    void skeletonFilterStaysInItsCard_data();
    void skeletonFilterStaysInItsCard();
    void hotelHubAsksInAPanel();
    void summaryCardsFollowTheWidth_data();
    void summaryCardsFollowTheWidth();
    void nothingScrollsSidewaysWhenNarrow_data();
    void nothingScrollsSidewaysWhenNarrow();
    void gymFailureShowsItsPanel();
    void failedReloadStaysAcrossWidths();
    void cardColumnsAtTheirBounds_data();
    void cardColumnsAtTheirBounds();
    void listsStandSideBySidePastTheirBound_data();
    void listsStandSideBySidePastTheirBound();
    void filterTitleInThePagesInk();
    void chartTakesTheKindsLook_data();
    void chartTakesTheKindsLook();
    void hotelBarAndFilterInItsPurple();
    void hotelFilterWrapsItsOutlinedFields_data();
    void hotelFilterWrapsItsOutlinedFields();
    void gymFilterWrapsWithItsMarks_data();
    void gymFilterWrapsWithItsMarks();
    void frostedPagesStandOnTheirBackdrop_data();
    void frostedPagesStandOnTheirBackdrop();
    void filterButtonsCarryTheirMarks_data();
    void filterButtonsCarryTheirMarks();
    void instituteEmailCardOnItsStrip();
    void frostedHeaderLeadsToTheDashboard_data();
    void frostedHeaderLeadsToTheDashboard();
    void libraryInvoicesAreTheBilledTotal_data();
    void libraryInvoicesAreTheBilledTotal();
    void limiterCountsAnswersAndSpacing_data();
    void limiterCountsAnswersAndSpacing();
    void hotelRetriesEndInTheirMessage_data();
    void hotelRetriesEndInTheirMessage();
    void hotelLimiterRefusalIsSaid();
    void hotelTellsTheConsoleEachTry_data();
    void hotelTellsTheConsoleEachTry();
    void hotelStartWithoutUserEndsTheSession();
    void sectionsFollowTheirWidth_data();
    void sectionsFollowTheirWidth();
    void libraryHubIsItsGlassPage();
    void libraryLoadingCoversThePage();
    void whiteHubsKeepTheirCardRatio_data();
    void whiteHubsKeepTheirCardRatio();
    void hotelHubsOwnEntryReturnsBelow();
    void hotelViewMarksRowsAndItsWait();
    void hotelFiguresInItsGreenAndRed_data();
    void hotelFiguresInItsGreenAndRed();
    void hotelApplyTakesTheLastPress();
    void hotelHubLinesStopAtTwo();
    void aHundredThousandRowsShowAScreenfulAtATime_data();
    void aHundredThousandRowsShowAScreenfulAtATime();
    void libraryHubStartsOfflineThenCounts();
    void hubBadgeAnswers_data();
    void hubBadgeAnswers();
    void libraryHubWithoutUserEndsAtLogin();
};

void ProfitLossTest::eachKindReadsIntoThePageModel_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("expenses");
    QTest::addColumn<double>("net");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("rowTitle");
    QTest::addColumn<QStringList>("rowLines");
    QTest::addColumn<QStringList>("rowFigures");
    QTest::addColumn<QString>("amountNote");
    QTest::addColumn<QString>("rowDate");
    QTest::addColumn<double>("rowAmount");

    // Amounts as numbers and as text; text with a comma is not a number.
    QTest::newRow("gym") << BusinessKind::Gym
                         << parse(R"({"success":true,"data":{"total_income":"12500.5","total_receipts":"12,500",
                            "total_expenses":2000,"profit_loss":-2500,
                            "expenses":[{"expense_type":"Salary","payee_name":"Sneha","table":"employee_salary_records",
                                         "payment_date":"2026-03-03 10:00:00","total_amount":"2100"}]}})")
                         << 12500.5 << 2000.0 << -2500.0 << "Expenses"
                         << "Salary (Sneha) • From: employee salary records" << QStringList() << QStringList() << QString()
                         << "03/03/2026" << 2100.0;
    QTest::newRow("institute") << BusinessKind::Institute
                               << parse(R"({"success":true,"total_receipts":1000,"total_invoices":"500.50",
                                  "total_expenses":300,"profit_loss":1200.5,
                                  "invoices":[{"invoice_number":"INV-7","customer_name":"","payment_status":"partial",
                                               "invoice_date":"05-03-2026","amount_paid":250}]})")
                               << 1500.5 << 300.0 << 1200.5 << "Income (Invoices)" << "INV-7 • Partial" << QStringList()
                               << QStringList() << QString() << "05-03-2026" << 250.0;
    QTest::newRow("library") << BusinessKind::Library
                             << parse(R"({"success":true,"total_income":800,"total_expenses":"50","profit_loss":750,
                                "book_returns":[{"member_name":"Asha","book_title":"Gitanjali","return_date":"",
                                                 "fine_amount":"20","rent_amount":5}]})")
                             << 800.0 << 50.0 << 750.0 << "Book Returns (Fines + Rent)" << "Asha - Gitanjali"
                             << QStringList() << QStringList{"Fine: ₹20.00", "Rent: ₹5.00"} << "(Fine + Rent)" << "N/A" << 25.0;
    QTest::newRow("hotel") << BusinessKind::Hotel
                           << parse(R"({"success":true,"totals":{"income":"5600","expenses":2100.75,"profit_loss":3499.25},
                              "sales":[{"customer_name":null,"sale_date":"2026-03-05","grand_total":"420.5",
                                        "items":[{"product_name":"Tea","quantity":2,"unit_price":"15"}]}]})")
                           << 5600.0 << 2100.75 << 3499.25 << "Other Sales" << "Unknown Customer"
                           << QStringList{"Tea, x2, ₹15.00"} << QStringList() << QString() << "05 Mar" << 420.5;
}

void ProfitLossTest::eachKindReadsIntoThePageModel()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QJsonObject, answer);
    QFETCH(double, income);
    QFETCH(double, expenses);
    QFETCH(double, net);
    QFETCH(QString, section);
    QFETCH(QString, rowTitle);
    QFETCH(QStringList, rowLines);
    QFETCH(QStringList, rowFigures);
    QFETCH(QString, amountNote);
    QFETCH(QString, rowDate);
    QFETCH(double, rowAmount);

    QString problem;
    const std::optional<ProfitLossReport> report = ProfitLossSetup::of(kind).read(answer, &problem);
    QVERIFY2(report, qPrintable(problem));
    QCOMPARE(report->income, income);
    QCOMPARE(report->expenses, expenses);
    QCOMPARE(report->profitLoss, net);
    QCOMPARE(report->isProfit(), net >= 0);
    const ProfitLossSection *found = nullptr;
    for (const ProfitLossSection &s : report->sections) {
        // Lists the answer left out are empty, never missing.
        if (s.title != section)
            QVERIFY2(s.isEmpty(), qPrintable(s.title));
        else
            found = &s;
    }
    QVERIFY(found);
    QCOMPARE(found->size(), 1);
    const ProfitLossRow row = found->row(0);
    QCOMPARE(row.title, rowTitle);
    QCOMPARE(row.lines, rowLines);
    QStringList figures;
    for (const auto &figure : row.figures)
        figures.append(figure.first);
    QCOMPARE(figures, rowFigures);
    QCOMPARE(row.amountNote, amountNote);
    QCOMPARE(row.date, rowDate);
    QCOMPARE(row.amount, rowAmount);
}

void ProfitLossTest::answersOfTheWrongShapeAreRefused()
{
    QString problem;
    QVERIFY(!ProfitLossSetup::of(BusinessKind::Gym).read(parse(R"({"success":true,"data":[1]})"), &problem));
    QVERIFY(problem.contains("data"));
    QVERIFY(!ProfitLossSetup::of(BusinessKind::Library).read(parse(R"({"success":true,"sales":{"a":1}})"), &problem));
    QVERIFY(problem.contains("sales"));
    // No payload at all: zeros and empty sections; the library's outgoings
    // fall back to its expense entries.
    const auto gym = ProfitLossSetup::of(BusinessKind::Gym).read(parse(R"({"success":true})"));
    QVERIFY(gym);
    QCOMPARE(gym->profitLoss, 0.0);
    QVERIFY(gym->isProfit());
    const auto library = ProfitLossSetup::of(BusinessKind::Library).read(parse(R"({"success":true,"total_expenses":"70.5"})"));
    QCOMPARE(library->expenses, 70.5);
    // The gym's billed total of its invoices comes from the rows.
    const auto billed = ProfitLossSetup::of(BusinessKind::Gym).read(parse(
        R"({"success":true,"data":{"total_invoices":50,"invoices":[{"total_amount":100},{"total_amount":"250.50"},{}]}})"));
    QCOMPARE(billed->sections[2].total, 50.0);
    QCOMPARE(billed->sections[2].secondTotal, 350.5);
    QCOMPARE(billed->sections[2].secondLabel, QStringLiteral("Billed (all invoices)"));
}

void ProfitLossTest::staleMonthIsDropped()
{
    AppHarness app;
    app.server().on("POST", kInstitutePath, [](const ScriptedServer::Request &r) {
        const bool march = r.form().queryItemValue("month") == "03" && r.form().queryItemValue("year") == "2019";
        ScriptedServer::Reply reply = ScriptedServer::json(200, instituteAnswer(march ? 3000 : 4000));
        // March's answer comes late, after April was asked for.
        reply.held = march;
        return reply;
    });
    app.signIn(BusinessKind::Institute);
    auto *page = app.open<ProfitLossPage>("ProfitLossScreen", BusinessKind::Institute);
    QVERIFY(page);
    page->load(Period::ofMonth(2019, 3));
    page->load(Period::ofMonth(2019, 4));
    QVERIFY(app.waitFor([&] { return page->shownPeriod() == Period::ofMonth(2019, 4); }));
    QVERIFY(app.server().release(kInstitutePath));
    app.settle();
    QCOMPARE(*page->shownPeriod(), Period::ofMonth(2019, 4));
    QCOMPARE(cardTexts(page).first(), QStringLiteral("₹4,000.00"));
    // No heading over the cards names the month: the filter above says it.
    for (const QLabel *l : page->findChildren<QLabel *>())
        QVERIFY2(!l->text().contains(QLatin1String("2019")), qPrintable(l->text()));
}

void ProfitLossTest::failedMonthNeverShowsUnderItsName()
{
    AppHarness app;
    app.server().on("POST", kInstitutePath, [](const ScriptedServer::Request &r) {
        const QString month = r.form().queryItemValue("month");
        if (month == "04")
            return ScriptedServer::json(500, R"({"success":false})");
        if (month == "05")
            return ScriptedServer::json(400, R"({"success":false,"error":"Invalid month or year"})");
        return ScriptedServer::json(200, instituteAnswer(3000));
    });
    app.signIn(BusinessKind::Institute);
    auto *page = app.open<ProfitLossPage>("ProfitLossScreen", BusinessKind::Institute);
    QVERIFY(page);
    page->load(Period::ofMonth(2026, 3));
    QVERIFY(app.waitFor([&] { return page->shownPeriod() == Period::ofMonth(2026, 3); }));

    for (int month : {4, 5}) {
        page->filter()->setPeriod(Period::ofMonth(2026, month));
        page->load(Period::ofMonth(2026, month));
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
        // March's figures stay, under March: the pickers go back to it.
        QCOMPARE(page->view(), QStringLiteral("content"));
        QCOMPARE(*page->shownPeriod(), Period::ofMonth(2026, 3));
        QCOMPARE(page->filter()->period(), Period::ofMonth(2026, 3));
        QCOMPARE(cardTexts(page).first(), QStringLiteral("₹3,000.00"));
    }
    // Each refusal said so where the user looks.
    VERIFY_SNACK_SEEN(app, QStringLiteral("Server error: 500"));
    VERIFY_SNACK_SEEN(app, QStringLiteral("Server error: 400"));
    QCOMPARE(app.unseenSnack(QStringLiteral("Server error: 400")), QString());
}

void ProfitLossTest::lapsedPassAsksAgain_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("institute 423") << BusinessKind::Institute << kInstitutePath << 423
                                   << QByteArray(R"({"success":false,"page_locked":true,"screen_type":"profit_loss"})");
    QTest::newRow("gym figures only") << BusinessKind::Gym << QStringLiteral("/institute/gym_profitloss_api1") << 200
                                      << QByteArray(R"({"success":true,"page_locked":true,"data":{"total_income":10}})");
}

void ProfitLossTest::lapsedPassAsksAgain()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    AppHarness app;
    app.server().on("POST", path, ScriptedServer::json(status, body));
    app.signIn(kind);
    QVERIFY(app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind));
    QVERIFY(app.waitFor([&] { return qobject_cast<PageSecurityGate *>(app.top()) != nullptr; }));
    QCOMPARE(qobject_cast<PageSecurityGate *>(app.top())->page(), PageSecurity::Page::ProfitLoss);
}

void ProfitLossTest::hotelRetriesAndNumbersItsRequests()
{
    AppHarness app;
    const QString path = QStringLiteral("/institute/hotel_profit_loss_mobile1");
    int calls = 0;
    app.server().on("POST", path, [&calls](const ScriptedServer::Request &) {
        ++calls;
        if (calls <= 2)
            return ScriptedServer::json(429, R"({"success":false,"error":"slow down"})");
        return ScriptedServer::json(200, R"({"success":true,"totals":{"income":900,"expenses":100,"profit_loss":800}})");
    });
    app.signIn(BusinessKind::Hotel);
    auto *page = app.open<ProfitLossPage>("HotelProfitLossScreen", BusinessKind::Hotel);
    QVERIFY(page);
    // Each word of the wait is seen while it lasts.
    VERIFY_SNACK_SEEN(app, QStringLiteral("Too many requests. Retrying in 2 seconds..."));
    VERIFY_SNACK_SEEN(app, QStringLiteral("Too many requests. Retrying in 4 seconds..."));
    VERIFY_SNACK_SEEN(app, QStringLiteral("Data loaded successfully"));
    QVERIFY(app.waitFor([&] { return page->report().has_value(); }));
    QCOMPARE(calls, 3);
    const QList<ScriptedServer::Request> sent = app.server().requestsTo(path);
    QCOMPARE(sent.size(), 3);
    QStringList numbers;
    for (const ScriptedServer::Request &r : sent)
        numbers.append(QString::fromLatin1(r.header("X-Request-ID")).section('_', 1));
    QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
    QCOMPARE(cardTexts(page), (QStringList{"₹900.00", "₹100.00", "₹800.00"}));
}

void ProfitLossTest::figuresFollowTheStandInsRecords()
{
    AppHarness app({1280, 720}, AppHarness::Backend::StandIn);
    const SignedInUser user = app.signIn(BusinessKind::Gym);
    const qint64 owner = user.userId.toLongLong();
    const QDate today = Clock::now().toLocalTime().date();
    const QString day = QDate(today.year(), today.month(), 1).toString(Qt::ISODate);
    auto &records = app.standIn().backend->records();
    namespace K = tessa::backend::RecordKinds;
    QVERIFY(records.insert(owner, K::feeReceipt, {{"member_name", "Vikram Singh"}, {"trainer", "Ravi"},
                                                  {"receipt_date", day}, {"date", day}, {"amount", 1500}}));
    QVERIFY(records.insert(owner, tessa::backend::RecordShapes::expense().kind, {{"expense_type", "electricity"}, {"payee_name", "Board"},
                                               {"payment_date", day}, {"total_amount", "400.50"}}));
    auto *page = app.open<ProfitLossPage>("GymProfitLossScreen", BusinessKind::Gym);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value(); }));
    QCOMPARE(cardTexts(page), (QStringList{"₹1,500.00", "₹400.50", "₹1,099.50"}));

    // Another expense and another receipt: both totals move on the next load.
    QVERIFY(records.insert(owner, tessa::backend::RecordShapes::expense().kind, {{"expense_type", "repair"}, {"payment_date", day}, {"total_amount", 99.5}}));
    QVERIFY(records.insert(owner, K::feeReceipt, {{"member_name", "Neha"}, {"date", day}, {"amount", 500}}));
    page->load(*page->shownPeriod());
    QVERIFY(app.waitFor([&] { return cardTexts(page).value(0) == QStringLiteral("₹2,000.00"); }));
    QCOMPARE(cardTexts(page), (QStringList{"₹2,000.00", "₹500.00", "₹1,500.00"}));
    QStringList titles;
    for (const QLabel *l : page->findChildren<QLabel *>("rowTitle"))
        titles.append(l->text());
    QVERIFY(titles.contains(QStringLiteral("Vikram Singh • Trainer: Ravi")));
    QVERIFY(titles.contains(QStringLiteral("repair • From: expenses")));
}

void ProfitLossTest::hubCardsOpenTheirPages_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("hub");
    QTest::addColumn<QStringList>("cards");
    QTest::newRow("gym") << BusinessKind::Gym << "GymFinancialDataScreen"
                         << QStringList{"GymProfitLossScreen", "GymReceiptListScreen", "GetExpensesScreen", "SalesDetailsScreen"};
    QTest::newRow("hotel") << BusinessKind::Hotel << "FinancialDataScreen"
                           << QStringList{"HotelProfitLossScreen", "HotelBillReceiptListScreen", "HotelExpenseViewScreen"};
    QTest::newRow("library") << BusinessKind::Library << "FinancialDataScreen"
                             << QStringList{"LibraryProfitLossScreen", "LibraryReceiptListScreen", "GetExpensesScreen"};
}

void ProfitLossTest::hubCardsOpenTheirPages()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, hub);
    QFETCH(QStringList, cards);
    AppHarness app;
    app.signIn(kind);
    auto *page = app.open<RecordHubScreen>(hub, kind);
    QVERIFY(page);
    QStringList opened;
    for (const RecordHubCard &card : page->setup().cards)
        opened.append(card.screen);
    QCOMPARE(opened, cards);
    // Every card's screen is in the catalogue; the profit and loss card opens the page.
    for (const QString &screen : cards)
        QVERIFY2(ScreenCatalogue::find(screen, kind), qPrintable(screen));
    page->open(page->setup().cards.first());
    QVERIFY(app.waitFor([&] { return app.top() != page; }));
    auto *pl = app.top<ProfitLossPage>();
    QVERIFY(pl);
    QCOMPARE(pl->setup().kind, kind);
}


// The offline banner over the filter panel, grabbed as the page scrolls:
// it stands where it stood at the top (no jump on the first wheel step),
// painted alike, no ink of the page shows between the bar and it, and what
// it reaches down to is the page's own ground with no word cut under it.
void ProfitLossTest::offlineBannerStandsStillAsThePageScrolls_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QSize>("size");
    const QByteArray gym(R"({"success":true,"data":{"total_income":700,"total_expenses":200,"profit_loss":500}})");
    for (const QSize size : {QSize(1400, 600), QSize(420, 700)}) {
        QTest::addRow("gym %d", size.width()) << BusinessKind::Gym << QStringLiteral("/institute/gym_profitloss_api1") << gym << size;
        QTest::addRow("institute %d", size.width()) << BusinessKind::Institute << kInstitutePath << instituteAnswer(700) << size;
    }
}

void ProfitLossTest::offlineBannerStandsStillAsThePageScrolls()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, path);
    QFETCH(QByteArray, answer);
    QFETCH(QSize, size);
    AppHarness app(size);
    ProfitLossPage *page = openedOn(app, kind, path, answer);
    QVERIFY(page);
    QWidget *banner = page->connection()->banner();
    auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("profitLossContent"));
    QVERIFY(banner && scroll);
    app.env.connectivity.set({NetworkKind::None});
    QVERIFY(app.waitFor([&] { return banner->isVisible(); }));
    app.settle();

    // A wheel step at a time: the banner keeps its row and its look.
    QWidget *window = app.window();
    const QString still = wheelStepsFault(window, scroll, banner, [&] { app.settle(); });
    QVERIFY2(still.isEmpty(), qPrintable(still));
    QScrollBar *bar = scroll->verticalScrollBar();
    const int step = bar->singleStep() * QApplication::wheelScrollLines();

    // The page's words and marks: dark ink; the chart's bars and the lists'
    // coloured strips are pictures (their fill goes on under the banner).
    ScrolledCover cover = scrolledCoverOf(window, scroll, banner, [&] { app.settle(); },
                                          [](const QColor &ink) { return ink.lightness() < 100; });
    cover.inset = 2;
    cover.groundEdge = true;
    auto *chart = page->findChild<IncomeExpenseChart *>();
    QVERIFY(chart);
    cover.pictures = [&] {
        QRegion bars;
        for (QWidget *strip : page->findChildren<QWidget *>())
            if (strip->isVisible() && strip->objectName().endsWith(QStringLiteral("Strip")))
                bars += QRect(strip->mapTo(window, QPoint()), strip->size());
        for (const QRectF &b : chart->barRects())
            bars += QRect(chart->mapTo(window, b.toAlignedRect().topLeft()), b.toAlignedRect().size()).adjusted(-12, -12, 12, 12);
        return bars;
    };
    const QString fault = scrolledCoverFaults(cover);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // Back online while scrolled past the room kept for the banner: the
    // banner goes, the room with it, and nothing under it moves.
    auto *room = scroll->widget()->findChild<QWidget *>(QStringLiteral("keptTopRoom"));
    QVERIFY(room && room->isVisible());
    const int kept = room->height() + room->parentWidget()->layout()->spacing();
    bar->setValue(kept + step);
    app.settle();
    StillPlaces before;
    before.take(room->parentWidget());
    QVERIFY(before.places.size() > 10);
    app.env.connectivity.set({NetworkKind::Wifi});
    QVERIFY(app.waitFor([&] { return !banner->isVisible() && !page->isLoading(); }));
    app.settle();
    QVERIFY(!room->isVisible());
    QCOMPARE(bar->value(), step);
    QVERIFY2(before.moved().isEmpty(), qPrintable(before.moved().join('\n')));
}

// The link dropping while the page is scrolled: the words the offline box
// now covers (the page's labels and the chart's own words) come out whole
// below it at one wheel step up, wherever the page stood.
void ProfitLossTest::offlineWhileScrolledOneStepUpShowsWhatItCovers_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QSize>("size");
    const QByteArray gym(R"({"success":true,"data":{"total_income":700,"total_expenses":200,"profit_loss":500}})");
    for (const QSize size : {QSize(1400, 600), QSize(1400, 800), QSize(420, 700)}) {
        QTest::addRow("gym %dx%d", size.width(), size.height()) << BusinessKind::Gym << QStringLiteral("/institute/gym_profitloss_api1") << gym << size;
        QTest::addRow("institute %dx%d", size.width(), size.height()) << BusinessKind::Institute << kInstitutePath << instituteAnswer(200000) << size;
    }
}

void ProfitLossTest::offlineWhileScrolledOneStepUpShowsWhatItCovers()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, path);
    QFETCH(QByteArray, answer);
    QFETCH(QSize, size);
    AppHarness app(size);
    ProfitLossPage *page = openedOn(app, kind, path, answer);
    QVERIFY(page);
    app.advance(3000); // the blocks and bars at rest
    app.settle();
    QWidget *banner = page->connection()->banner();
    auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("profitLossContent"));
    QVERIFY(banner && scroll);
    QWidget *window = app.window();
    QWidget *cover = banner;
    while (cover->parentWidget() && cover->parentWidget() != scroll && !cover->parentWidget()->isAncestorOf(scroll))
        cover = cover->parentWidget();
    const auto *chart = page->findChild<IncomeExpenseChart *>();
    QVERIFY(chart);
    // Every word of the page as it stands now, in the window.
    const auto words = [&] {
        QList<QPair<QString, QRect>> out;
        for (QLabel *l : scroll->widget()->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty())
                out.append({l->text(), QRect(l->mapTo(window, QPoint()), l->size())});
        for (auto *drawn : page->findChildren<IncomeExpenseChart *>())
            for (const DrawnTexts::Text &t : DrawnTexts::of(drawn))
                out.append({t.text, QRect(drawn->mapTo(window, t.box.topLeft()), t.box.size())});
        return out;
    };
    QScrollBar *bar = scroll->verticalScrollBar();
    const int step = bar->singleStep() * QApplication::wheelScrollLines();
    const int chartAt = chart->mapTo(scroll->widget(), QPoint()).y();
    const auto stepUp = [&] {
        const QPoint at(scroll->viewport()->width() / 2, scroll->viewport()->height() / 2);
        QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &wheel);
        app.settle();
    };
    const QRect view(scroll->viewport()->mapTo(window, QPoint()), scroll->viewport()->size());
    for (int v = std::max(0, chartAt - 2 * step); v <= chartAt + 2 * step && v <= bar->maximum(); v += 9) {
        // Online, a step up from there: the words it brings to the upper half.
        bar->setValue(v);
        app.settle();
        stepUp();
        QStringList seen;
        for (const auto &w : words())
            if (view.contains(w.second) && w.second.top() < view.center().y())
                seen.append(w.first);
        bar->setValue(v);
        app.settle();
        // The link drops there; a step up shows each of them, clear of the box.
        app.env.connectivity.set({NetworkKind::None});
        QVERIFY(app.waitFor([&] { return banner->isVisible(); }));
        app.settle();
        stepUp();
        const QRect covering(cover->mapTo(window, QPoint()), cover->size());
        QStringList clear;
        for (const auto &w : words())
            if (view.contains(w.second) && !covering.intersects(w.second))
                clear.append(w.first);
        for (const QString &text : std::as_const(seen))
            QVERIFY2(clear.removeOne(text), qPrintable(QStringLiteral("scrolled %1: \"%2\" under the box a step up").arg(v).arg(text)));
        app.env.connectivity.set({NetworkKind::Wifi});
        QVERIFY(app.waitFor([&] { return !banner->isVisible() && !page->isLoading(); }));
        app.advance(3000);
        app.settle();
    }
}

void ProfitLossTest::offlineBannerFollowsTheConnection_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("gym") << BusinessKind::Gym << QStringLiteral("/institute/gym_profitloss_api1")
                         << QByteArray(R"({"success":true,"data":{"total_income":700,"total_expenses":200,"profit_loss":500}})");
    QTest::newRow("institute") << BusinessKind::Institute << kInstitutePath << instituteAnswer(700);
}

void ProfitLossTest::offlineBannerFollowsTheConnection()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, path);
    QFETCH(QByteArray, answer);
    AppHarness app;
    app.server().on("POST", path, ScriptedServer::json(200, answer));
    app.signIn(kind);
    auto *page = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value(); }));
    const Period shown = *page->shownPeriod();
    QVERIFY(page->connection());
    QWidget *banner = page->connection()->banner();
    QVERIFY(banner && page->connection()->mark());
    QVERIFY(!banner->isVisible());
    QVERIFY(!page->connection()->mark()->isVisible());
    // What the page's column holds: what lies under the pointer stays there as the banner comes and
    // goes (the column itself scrolls by the room it keeps at its top for the banner).
    auto *room = page->findChild<QWidget *>(QStringLiteral("keptTopRoom"));
    QVERIFY(room);
    app.advance(2000); // the blocks come to rest
    app.settle();
    StillPlaces before;
    before.take(room->parentWidget());
    QVERIFY(before.places.size() > 10);

    app.env.connectivity.set({NetworkKind::None});
    app.settle();
    VERIFY_SEEN(banner);
    QVERIFY2(before.moved().isEmpty(), qPrintable(before.moved().join('\n')));
    QVERIFY2(StillPlaces::covered(page, banner).isEmpty(), qPrintable(StillPlaces::covered(page, banner).join(", ")));
    QVERIFY(page->connection()->mark()->isVisible());
    VERIFY_SNACK_SEEN(app, QStringLiteral("No internet connection"));
    const auto bannerText = banner->findChild<QLabel *>("offlineBannerText");
    QCOMPARE(bannerText->text(), QStringLiteral("No internet connection. Some features may be unavailable."));

    // Offline, another month is not asked for, and the figures keep theirs.
    const int sent = int(app.server().requestsTo(path).size());
    page->filter()->setPeriod(Period::ofMonth(2025, 1));
    page->load(Period::ofMonth(2025, 1));
    app.settle();
    QCOMPARE(int(app.server().requestsTo(path).size()), sent);
    QCOMPARE(page->view(), QStringLiteral("content"));
    QCOMPARE(*page->shownPeriod(), shown);
    QCOMPARE(page->filter()->period(), shown);

    // Back: the banner goes, it is said, and the month loads again.
    app.env.connectivity.set({NetworkKind::Wifi});
    QVERIFY(app.waitFor([&] { return int(app.server().requestsTo(path).size()) == sent + 1; }));
    QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
    QVERIFY(!banner->isVisible());
    QVERIFY(!page->connection()->mark()->isVisible());
    VERIFY_SNACK_SEEN(app, QStringLiteral("Internet connection restored!"));
    QCOMPARE(page->view(), QStringLiteral("content"));
    app.advance(2000); // the month's blocks come to rest again
    app.settle();
    QVERIFY2(before.moved().isEmpty(), qPrintable(before.moved().join('\n')));
}

void ProfitLossTest::skeletonGivesWayToRows_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("reveals");
    QTest::newRow("gym") << BusinessKind::Gym << QStringLiteral("/institute/gym_profitloss_api1")
                         << QByteArray(R"({"success":true,"data":{"total_receipts":150,"receipts":[{"member_name":"Asha",
                               "receipt_date":"2026-03-02","amount_paid":150}]}})")
                         << true;
    QTest::newRow("hotel") << BusinessKind::Hotel << QStringLiteral("/institute/hotel_profit_loss_mobile1")
                           << QByteArray(R"({"success":true,"totals":{"income":150},"receipts":[{"guest_name":"Asha",
                                 "receipt_date":"2026-03-02","amount_paid":150}]})")
                           << false;
}

void ProfitLossTest::skeletonGivesWayToRows()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, path);
    QFETCH(QByteArray, answer);
    QFETCH(bool, reveals);
    AppHarness app;
    app.server().on("POST", path, ScriptedServer::json(200, answer));
    app.signIn(kind);
    auto *page = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    QVERIFY(page);
    auto *skeleton = page->findChild<ShimmerView *>("profitLossSkeleton");
    QVERIFY(skeleton);
    // While the first load runs the page's placeholder stands, sweeping.
    QCOMPARE(page->view(), QStringLiteral("loading"));
    QVERIFY(skeleton->isVisible());
    QVERIFY(skeleton->isSweeping());
    QVERIFY(!skeleton->shape().blocks.isEmpty());

    QVERIFY(app.waitFor([&] { return page->report().has_value(); }));
    QCOMPARE(page->view(), QStringLiteral("content"));
    QVERIFY(!skeleton->isVisible());
    QVERIFY(!skeleton->isSweeping());
    QStringList titles;
    for (const QLabel *l : page->findChildren<QLabel *>("rowTitle"))
        titles.append(l->text());
    QCOMPARE(titles, QStringList{QStringLiteral("Asha")});
    // The blocks rise into place and come to rest where they belong.
    const QList<EntranceBox *> boxes = page->findChildren<EntranceBox *>();
    QCOMPARE(!boxes.isEmpty(), reveals);
    QVERIFY(app.waitFor([&] {
        for (const EntranceBox *box : boxes)
            if (box->isMoving() || box->child()->y() != 0)
                return false;
        return true;
    }));
    for (const EntranceBox *box : boxes)
        QCOMPARE(box->progress(), 1.0);
}

void ProfitLossTest::skeletonFilterStaysInItsCard_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    for (const int width : {1400, 600, 420, 360}) {
        QTest::addRow("gym %d", width) << BusinessKind::Gym << QStringLiteral("/institute/gym_profitloss_api1") << width;
        QTest::addRow("hotel %d", width) << BusinessKind::Hotel << QStringLiteral("/institute/hotel_profit_loss_mobile1")
                                         << width;
    }
}

// While the first load is held, the placeholder's filter boxes wrap as the
// real row does: none runs past its card's edge, none on another.
void ProfitLossTest::skeletonFilterStaysInItsCard()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, path);
    QFETCH(int, width);
    AppHarness app;
    ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true})");
    held.held = true;
    app.server().on("POST", path, held);
    app.signIn(kind);
    auto *page = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    QVERIFY(page);
    app.resize({width, 800});
    auto *skeleton = page->findChild<ShimmerView *>("profitLossSkeleton");
    QVERIFY(skeleton);
    QVERIFY(app.waitFor([&] { return !app.server().requestsTo(path).isEmpty(); }));
    QCOMPARE(page->view(), QStringLiteral("loading"));
    QVERIFY(skeleton->isVisible());
    QVERIFY(skeleton->width() <= width);
    const ShimmerShape shape = skeleton->shape();
    QVERIFY(!shape.panels.isEmpty());
    const QRectF card = shape.panels.first().rect;
    QVERIFY2(card.right() <= skeleton->width(), qPrintable(QStringLiteral("card ends at %1 of %2").arg(card.right()).arg(skeleton->width())));
    // The card's boxes: those whose top lies in its band (its title, mark and
    // fields), wherever along the row they start.
    QList<QRectF> boxes;
    for (const ShimmerShape::Block &b : shape.blocks)
        if (b.rect.top() >= card.top() && b.rect.top() < card.bottom())
            boxes.append(b.rect);
    QVERIFY(boxes.size() >= 4);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        QVERIFY2(card.contains(boxes[i]), qPrintable(QStringLiteral("box %1 at %2..%3 outside the card %4..%5")
                                                          .arg(i).arg(boxes[i].left()).arg(boxes[i].right())
                                                          .arg(card.left()).arg(card.right())));
        for (qsizetype j = i + 1; j < boxes.size(); ++j)
            QVERIFY2(!boxes[i].intersects(boxes[j]), qPrintable(QStringLiteral("boxes %1 and %2 overlap").arg(i).arg(j)));
    }
    // Nothing of the page below is drawn over the card either.
    for (qsizetype i = 1; i < shape.panels.size(); ++i)
        QVERIFY(shape.panels[i].rect.top() >= card.bottom());
    // The fields lie on as many lines, as many on each, as the real row's
    // controls once the answer is in.
    QList<int> drawnLines;
    qreal lastTop = -1;
    for (const ShimmerShape::Block &b : shape.blocks)
        if (b.rect.top() >= card.top() + 60 && b.rect.top() < card.bottom()) {
            if (b.rect.top() != lastTop)
                drawnLines.append(0);
            ++drawnLines.last();
            lastTop = b.rect.top();
        }
    QVERIFY(app.server().release(path));
    QVERIFY(app.waitFor([&] { return page->view() == QStringLiteral("content"); }));
    const QWidget *row = page->findChild<QWidget *>(QStringLiteral("filterRow"));
    QVERIFY(row && row->layout());
    QList<int> realLines;
    int lastY = -1;
    for (int i = 0; i < row->layout()->count(); ++i) {
        const QLayoutItem *item = row->layout()->itemAt(i);
        if (item->isEmpty())
            continue;
        if (item->geometry().y() != lastY)
            realLines.append(0);
        ++realLines.last();
        lastY = item->geometry().y();
    }
    QCOMPARE(drawnLines, realLines);
}

void ProfitLossTest::hotelHubAsksInAPanel()
{
    AppHarness app({1280, 720}, AppHarness::Backend::StandIn);
    const SignedInUser user = app.signIn(BusinessKind::Hotel);
    const qint64 id = user.userId.toLongLong();
    auto &accounts = app.standIn().backend->accounts();
    QVERIFY(accounts.setSecurityPassword(id, QStringLiteral("guard 7")));
    QVERIFY(accounts.setPageSecurity(id, QStringLiteral("yes"), QStringLiteral("no"), QStringLiteral("no")));
    // The account record as the sign-in leaves it cached.
    QVERIFY(UserDataStore::instance().saveUserData(QJsonObject{{"id", id},
                                                               {"email", app.email(BusinessKind::Hotel)},
                                                               {"category", "hotel"},
                                                               {"can_view_profitloss", "yes"},
                                                               {"can_view_expense", "no"},
                                                               {"can_view_sales", "no"},
                                                               {"security_password", true}}));

    auto *hub = app.open<PanelGatedHub>("FinancialDataScreen", BusinessKind::Hotel);
    QVERIFY(hub);
    QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
    app.settle();
    // The card is tapped where a person taps it.
    app.click(hub->cards().first());
    PageSecurityGate *gate = hub->gate();
    QVERIFY(gate);
    // A card over the hub, which stays the page shown.
    QCOMPARE(gate->shape(), PageSecurityGate::Shape::Panel);
    QCOMPARE(app.top(), hub);
    VERIFY_SEEN(gate->continueButton());
    QCOMPARE(gate->findChild<QLabel *>("gateMessage")->text(),
             QStringLiteral("Please enter your security password to access the Profit/Loss Analysis page."));

    // A wrong password is refused by the stand-in: said in the panel, the field emptied.
    QVERIFY(app.type(gate->findChild<QLineEdit *>("gatePassword"), "guard 8"));
    app.click(gate->continueButton());
    QVERIFY(app.waitFor([&] { return gate->errorLabel()->isVisible(); }));
    QCOMPARE(gate->errorLabel()->text(), QStringLiteral("Incorrect security password. Please try again."));
    // Said in a light red box with an error mark, the text in red.
    VERIFY_SEEN(gate->errorBox());
    QVERIFY(gate->errorBox()->isAncestorOf(gate->errorLabel()));
    QCOMPARE(gate->errorBox()->palette().color(QPalette::Button), Tokens::errorSoft);
    QCOMPARE(gate->errorLabel()->palette().color(QPalette::WindowText), Tokens::error);
    auto *errorIcon = gate->errorBox()->findChild<QLabel *>("gateErrorIcon");
    QVERIFY(errorIcon && !errorIcon->pixmap().isNull());
    QCOMPARE(gate->passwordField()->value(), QString());
    QCOMPARE(app.top(), hub);
    QVERIFY(gate->isVisible());

    // Cancel hides it; asked again, it starts clean.
    app.click(gate->findChild<QWidget *>("gateCancel"));
    QVERIFY(!gate->isVisible());
    app.click(hub->cards().first());
    QVERIFY(gate->isVisible());
    QVERIFY(!gate->errorLabel()->isVisible());
    QCOMPARE(gate->passwordField()->value(), QString());

    // The right one opens the page above the hub.
    QVERIFY(app.type(gate->findChild<QLineEdit *>("gatePassword"), "guard 7"));
    app.click(gate->continueButton());
    // While it is checked, the button holds a small white ring in place of its words.
    auto *ring = gate->continueButton()->findChild<QWidget *>(QStringLiteral("gateBusyRing"));
    VERIFY_SEEN(ring);
    QCOMPARE(gate->continueButton()->text(), QString());
    QVERIFY(!gate->continueButton()->isEnabled());
    QVERIFY(app.waitFor([&] { return app.top() != hub; }));
    QVERIFY(app.top<ProfitLossPage>());
    QCOMPARE(app.depth(), 2);
    QVERIFY(!gate->isVisible());
    QCOMPARE(gate->passwordField()->value(), QString());
    // Its figures come: the back end took the password.
    auto *page = app.top<ProfitLossPage>();
    QVERIFY(app.waitFor([&] { return page->report().has_value(); }));

    // The bills card is not guarded: it opens at once.
    app.nav().pop();
    app.click(hub->cards().at(1));
    QVERIFY(app.waitFor([&] { return app.top() != hub; }));
    QVERIFY(!gate->isVisible());
}

TESSA_TEST_MAIN(ProfitLossTest)

#include "test_profit_loss.moc"

// The summary cards take as many columns as the width allows, and change as
// the window does: narrow, one card per row and nothing cut at the right.
void ProfitLossTest::summaryCardsFollowTheWidth_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("columns");
    // Each card's width to height there (0: as high as its content).
    QTest::addColumn<QList<double>>("ratios");
    QTest::addRow("gym") << BusinessKind::Gym << QList<int>{1280, 800, 500} << QList<int>{3, 3, 1} << QList<double>{2.0, 1.2, 1.8};
    QTest::addRow("institute") << BusinessKind::Institute << QList<int>{1280, 800, 500} << QList<int>{3, 3, 1}
                               << QList<double>{2.0, 1.2, 1.8};
    QTest::addRow("hotel") << BusinessKind::Hotel << QList<int>{1280, 800, 500} << QList<int>{3, 2, 1} << QList<double>{1.3, 1.5, 1.9};
    QTest::addRow("library") << BusinessKind::Library << QList<int>{1280, 900, 600} << QList<int>{4, 2, 1}
                             << QList<double>{0.85, 1.3, 0};
}

void ProfitLossTest::summaryCardsFollowTheWidth()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, columns);
    QFETCH(QList<double>, ratios);
    AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
    app.signIn(kind);
    auto *page = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value(); }));
    for (int i = 0; i < widths.size(); ++i) {
        app.resize({widths[i], 800});
        app.settle();
        QCOMPARE(page->cardColumns(), columns[i]);
        for (QLabel *amount : page->cardAmounts()) {
            const QRect onPage(amount->mapTo(page, QPoint(0, 0)), amount->size());
            QVERIFY2(onPage.right() <= page->width(), qPrintable(QString::number(widths[i])));
            // Every card has its icon and is drawn at its kind's ratio.
            auto *card = amount->parentWidget();
            QVERIFY(card->findChild<QWidget *>(QStringLiteral("cardIcon")));
            if (ratios[i] > 0)
                QVERIFY2(std::abs(double(card->width()) / card->height() - ratios[i]) < 0.05,
                         qPrintable(QStringLiteral("%1 at %2: %3x%4").arg(card->objectName()).arg(widths[i]).arg(card->width()).arg(card->height())));
        }
    }
}

// A phone's width: the page scrolls down only, every piece within its width.
void ProfitLossTest::nothingScrollsSidewaysWhenNarrow_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("from"); // the width the page opened at, 0: this one
    for (BusinessKind kind : BusinessKinds::all())
        for (int width : {420, 360}) {
            QTest::addRow("%s %d", qPrintable(BusinessKinds::category(kind)), width) << kind << width << 0;
            // Narrowed from a wide window: nothing keeps the wide room.
            QTest::addRow("%s 1400 to %d", qPrintable(BusinessKinds::category(kind)), width) << kind << width << 1400;
        }
}

void ProfitLossTest::nothingScrollsSidewaysWhenNarrow()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, width);
    QFETCH(int, from);
    AppHarness app({from > 0 ? from : width, 640}, AppHarness::Backend::StandIn);
    app.signIn(kind);
    auto *page = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }));
    app.settle();
    auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("profitLossContent"));
    QVERIFY(scroll);
    // The rows are made as the page scrolls: down to the end, every one (at
    // the width it opened at, then at this one).
    const auto makeEveryRow = [&] {
        for (qsizetype made = -1; made != page->findChildren<QWidget *>("sectionRow").size();) {
            made = page->findChildren<QWidget *>("sectionRow").size();
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            app.settle();
        }
    };
    makeEveryRow();
    if (from > 0) {
        app.resize({width, 640});
        app.settle();
        makeEveryRow();
    }
    QStringList wide;
    for (QWidget *w : scroll->widget()->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(scroll->widget()))
            continue;
        const QRect onContent(w->mapTo(scroll->widget(), QPoint(0, 0)), w->size());
        if (onContent.right() >= scroll->viewport()->width())
            wide << QStringLiteral("%1 %2 (%3 wide, at %4)").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                        .arg(w->width()).arg(onContent.x());
    }
    QVERIFY2(scroll->horizontalScrollBar()->maximum() == 0, qPrintable(wide.mid(0, 12).join(QStringLiteral("; "))));
    VERIFY_TEXTS_WHOLE(app);
}

// The gym's failed load: a titled panel with the message whole and Retry,
// all seen; Retry loads the month again.
void ProfitLossTest::gymFailureShowsItsPanel()
{
    AppHarness app;
    app.server().on("POST", "/institute/gym_profitloss_api1",
                    ScriptedServer::json(200, R"({"success":false,"error":"Error loading data: Connection refused"})"));
    app.signIn(BusinessKind::Gym);
    auto *page = app.open<ProfitLossPage>("GymProfitLossScreen", BusinessKind::Gym);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->view() == QStringLiteral("error"); }));
    QWidget *panel = page->findChild<QWidget *>(QStringLiteral("profitLossError"));
    QVERIFY(panel);
    QLabel *title = nullptr;
    for (QLabel *l : panel->findChildren<QLabel *>())
        if (l->text() == QLatin1String("Error Loading Data"))
            title = l;
    QVERIFY(title);
    VERIFY_SEEN(title);
    auto *message = panel->findChild<QLabel *>(QStringLiteral("loadFailure"));
    QVERIFY(message);
    VERIFY_SEEN(message);
    QCOMPARE(message->text(), QStringLiteral("Error loading data: Connection refused"));
    VERIFY_TEXTS_WHOLE(app);
    auto *retry = panel->findChild<QPushButton *>(QStringLiteral("retryLoad"));
    QVERIFY(retry);
    VERIFY_SEEN(retry);
    QVERIFY(!retry->icon().isNull());
    const qsizetype asked = app.server().requestsTo("/institute/gym_profitloss_api1").size();
    app.click(retry);
    QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/gym_profitloss_api1").size() == asked + 1; }));
}

// A reload that failed stays said when the window crosses the width that
// lays the sections out anew: the last month's figures never come back over it.
void ProfitLossTest::failedReloadStaysAcrossWidths()
{
    AppHarness app({1280, 900});
    int asked = 0;
    app.server().on("POST", "/institute/gym_profitloss_api1", [&asked](const ScriptedServer::Request &) {
        return ++asked == 1 ? ScriptedServer::json(200, R"({"success":true,"data":{"total_income":1700,"total_receipts":1700,)"
                                                        R"("receipts":[{"member_name":"Asha","receipt_date":"2026-03-05","amount_paid":1700}]}})")
                            : ScriptedServer::json(200, R"({"success":false,"error":"Error loading data: Connection refused"})");
    });
    app.signIn(BusinessKind::Gym);
    auto *page = app.open<ProfitLossPage>("GymProfitLossScreen", BusinessKind::Gym);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }));
    QPushButton *apply = nullptr;
    for (QPushButton *b : page->findChildren<QPushButton *>())
        if (b->text() == QLatin1String("Apply") && b->isVisible())
            apply = b;
    QVERIFY(apply);
    app.click(apply);
    QVERIFY(app.waitFor([&] { return page->view() == QStringLiteral("error"); }));
    for (const int width : {700, 1280, 640}) {
        app.resize({width, 900});
        app.settle();
        QCOMPARE(page->view(), QStringLiteral("error"));
    }
}

// Summary cards per row on either side of each bound, and drawn so: the
// column's width for the gym and the library (the bound itself the
// narrower layout), the window's less the body's 16 on each side for the
// institute (a scroll bar beside the column not counted), the window's for
// the hotel (the bound itself the wider one).
void ProfitLossTest::cardColumnsAtTheirBounds_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("measure"); // 0: the column, 1: the window, 2: the window less 32
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("columns");
    QTest::addRow("gym") << BusinessKind::Gym << 0 << QList<int>{600, 601, 900, 901} << QList<int>{1, 3, 3, 3};
    QTest::addRow("institute") << BusinessKind::Institute << 2 << QList<int>{600, 601, 900, 901} << QList<int>{1, 3, 3, 3};
    QTest::addRow("library") << BusinessKind::Library << 0 << QList<int>{700, 701, 1000, 1001} << QList<int>{1, 2, 2, 4};
    QTest::addRow("hotel") << BusinessKind::Hotel << 1 << QList<int>{599, 600, 1023, 1024} << QList<int>{1, 2, 2, 3};
}

void ProfitLossTest::cardColumnsAtTheirBounds()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, measure);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, columns);
    AppHarness app({500, 800}, AppHarness::Backend::StandIn);
    app.signIn(kind);
    auto *page = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value(); }));
    app.settle();
    // One card a row at 500: a card is as wide as the column, which grows
    // with the window.
    // (The cards are made again when the layout changes: asked anew each time.)
    const auto cardsNow = [page] {
        QList<QWidget *> cards;
        for (QLabel *amount : page->cardAmounts())
            cards.append(amount->parentWidget());
        return cards;
    };
    QVERIFY(cardsNow().size() >= 3);
    const int column = cardsNow().first()->width();
    const int window = app.window()->width();
    for (int i = 0; i < widths.size(); ++i) {
        app.resize({measure == 1 ? widths[i] : measure == 2 ? widths[i] + 32 : window + widths[i] - column, 800});
        app.settle();
        const QList<QWidget *> cards = cardsNow();
        const QString at = QStringLiteral("%1 at %2").arg(BusinessKinds::category(kind)).arg(widths[i]);
        QVERIFY2(page->cardColumns() == columns[i], qPrintable(at + QStringLiteral(": %1").arg(page->cardColumns())));
        int inFirstRow = 0;
        for (QWidget *card : std::as_const(cards))
            inFirstRow += card->mapTo(page, QPoint(0, 0)).y() == cards.first()->mapTo(page, QPoint(0, 0)).y() ? 1 : 0;
        QVERIFY2(inFirstRow == columns[i], qPrintable(at));
    }
}

// Each kind's chart: the scale's units, the amounts over the bars or under
// their names, and a legend entry only where the kind names its series.
void ProfitLossTest::chartTakesTheKindsLook_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("scaleUnit"); // of a scale of ₹200,000 at its top
    QTest::addColumn<bool>("overBars");
    QTest::addColumn<QString>("series");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("dashed"); // the scale's lines
    QTest::addRow("hotel") << BusinessKind::Hotel << QStringLiteral("₹200K") << true << QStringLiteral("Amount (₹)") << 300 << false;
    QTest::addRow("institute") << BusinessKind::Institute << QStringLiteral("₹200K") << true << QString() << 320 << true;
    QTest::addRow("gym") << BusinessKind::Gym << QStringLiteral("₹200K") << true << QString() << 320 << true;
    QTest::addRow("library") << BusinessKind::Library << QStringLiteral("₹200K") << true << QString() << 320 << false;
}

namespace {
// Whether a row of the picture within [left, right) changes its shade every
// 4 px, as dashes of 4 and gaps of 4 do, above `bottom`.
bool drawsDashes(const QImage &grabbed, int left, int right, int bottom)
{
    // The panel is translucent: its shades as they are, not premultiplied.
    const QImage drawn = grabbed.convertToFormat(QImage::Format_ARGB32);
    const qreal dpr = grabbed.devicePixelRatio();
    const auto shade = [&](int x, int y) { return qGray(drawn.pixel(QPoint(x, y) * dpr)); };
    for (int y = 0; y < bottom; ++y) {
        int flips = 0;
        for (int x = left; x + 4 < right; ++x)
            flips += std::abs(shade(x, y) - shade(x + 4, y)) > 8 ? 1 : 0;
        if (flips > (right - left) / 2)
            return true;
    }
    return false;
}
} // namespace

void ProfitLossTest::chartTakesTheKindsLook()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, scaleUnit);
    QFETCH(bool, overBars);
    QFETCH(QString, series);
    QFETCH(int, height);
    QFETCH(bool, dashed);
    AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
    app.signIn(kind);
    auto *page = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value(); }));
    auto *chart = page->findChild<IncomeExpenseChart *>(QStringLiteral("profitLossChart"));
    QVERIFY(chart);
    QCOMPARE(chart->look().amountsOverBars, overBars);
    QCOMPARE(chart->look().seriesName, series);
    if (height > 0)
        QCOMPARE(chart->height(), height);
    // The scale of the same bars, in the kind's units.
    QList<FinBar> bars = chart->model().bars;
    bars.first().value = 190000;
    chart->setBars(bars);
    QCOMPARE(chart->model().scaleLabels.first(), scaleUnit);
    chart->resize(chart->width(), chart->heightForWidth(chart->width()));
    const QImage drawn = chart->grab().toImage();
    const QRectF entry = chart->legendRect();
    QCOMPARE(entry.isEmpty(), series.isEmpty());
    if (!series.isEmpty()) {
        // The entry lies inside the chart, its dot in the series' colour.
        QVERIFY(QRectF(chart->rect()).contains(entry));
        const QPoint dot = (QPointF(entry.left() + 5, entry.center().y()) * drawn.devicePixelRatio()).toPoint();
        QCOMPARE(drawn.pixelColor(dot).rgb(), chart->look().seriesColor.rgb());
    }
    if (overBars) {
        // Room for the highest bar's amount above it, inside the chart.
        const QList<QRectF> rects = chart->barRects();
        QVERIFY(!rects.isEmpty());
        QVERIFY(app.waitFor([&] { return chart->shownFractions().first() == chart->model().fraction(190000); }));
        QVERIFY(chart->barRects().first().top() - 18 >= 0);
    }
    // The scale's lines above a low second bar: dashed or whole.
    for (int i = 1; i < bars.size(); ++i)
        bars[i].value = 1000;
    chart->setBars(bars);
    QVERIFY(app.waitFor([&] { return chart->shownFractions().value(1) == chart->model().fraction(1000); }));
    const QRectF second = chart->barRects().value(1);
    const QImage lines = chart->grab().toImage();
    QCOMPARE(drawsDashes(lines, int(second.left()), int(second.right()), int(second.top()) - 30), dashed);
}

// The hotel's page: the title alone in the middle of its purple bar, "Filter
// Data" and Apply Filter in the same purple, grey while a load runs.
void ProfitLossTest::hotelBarAndFilterInItsPurple()
{
    const QColor purple = Tokens::HotelGuests::primary;
    AppHarness app({1280, 800});
    const QString path = QStringLiteral("/institute/hotel_profit_loss_mobile1");
    int calls = 0;
    // The first month answers; the next is held while the page waits.
    app.server().on("POST", path, [&calls](const ScriptedServer::Request &) {
        ScriptedServer::Reply reply = ScriptedServer::json(200, R"({"success":true,"totals":{"income":900,"expenses":100,"profit_loss":800}})");
        reply.held = ++calls > 1;
        return reply;
    });
    app.signIn(BusinessKind::Hotel);
    auto *page = app.open<ProfitLossPage>("HotelProfitLossScreen", BusinessKind::Hotel);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }));
    app.settle();
    QVERIFY(!page->findChild<QWidget *>(QStringLiteral("headerIcon")));
    auto *title = page->findChild<QLabel *>(QStringLiteral("pageTitle"));
    if (!title)
        for (QLabel *l : page->findChildren<QLabel *>())
            if (l->text() == QLatin1String("Profit/Loss Analysis"))
                title = l;
    QVERIFY(title);
    VERIFY_SEEN(title);
    const int middle = title->mapTo(page, title->rect().center()).x();
    QVERIFY2(std::abs(middle - page->width() / 2) <= 4, qPrintable(QString::number(middle)));
    QLabel *filterTitle = nullptr;
    for (QLabel *l : page->findChildren<QLabel *>())
        if (l->text() == QLatin1String("Filter Data"))
            filterTitle = l;
    QVERIFY(filterTitle);
    QCOMPARE(filterTitle->palette().color(QPalette::WindowText), purple);
    // Each list's heading: a strip from the purple to the blue, its title
    // and count in white; an empty list says so under it (once the load's
    // notice has gone from over the page).
    QVERIFY(app.waitFor([&] { return !app.snack().startsWith(QStringLiteral("Data loaded successfully")); }, 10000));
    for (const char *name : {"Guest Receipts", "Other Sales", "Expenses"}) {
        auto *card = page->findChild<QWidget *>(QStringLiteral("section:") + QLatin1String(name));
        QVERIFY(card);
        auto *strip = card->findChild<QWidget *>(QStringLiteral("sectionStrip"));
        auto *count = card->findChild<QLabel *>(QStringLiteral("sectionCount"));
        auto *empty = card->findChild<QLabel *>(QStringLiteral("sectionEmpty"));
        QVERIFY(strip && count && empty);
        page->findChild<QScrollArea *>(QStringLiteral("profitLossContent"))->ensureWidgetVisible(card, 0, 0);
        app.settle();
        VERIFY_SEEN(count);
        VERIFY_SEEN(empty);
        QCOMPARE(count->text(), QStringLiteral("0 items"));
        QCOMPARE(count->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(empty->text(), QStringLiteral("No data found for selected period"));
        const QImage drawn = strip->grab().toImage();
        const qreal dpr = drawn.devicePixelRatio();
        const QColor left = drawn.pixelColor(QPoint(2, strip->height() - 2) * dpr);
        const QColor right = drawn.pixelColor(QPoint(strip->width() - 3, strip->height() - 2) * dpr);
        QVERIFY2(std::abs(left.red() - purple.red()) < 12 && std::abs(left.blue() - purple.blue()) < 12, qPrintable(left.name()));
        const QColor blue = Tokens::HotelGuests::secondary;
        QVERIFY2(std::abs(right.red() - blue.red()) < 12 && std::abs(right.blue() - blue.blue()) < 12, qPrintable(right.name()));
        QVERIFY(strip->mapTo(card, QPoint(0, 0)).y() <= 1);
    }
    QPushButton *apply = page->filter()->applyButton();
    QVERIFY(apply);
    page->findChild<QScrollArea *>(QStringLiteral("profitLossContent"))->ensureWidgetVisible(apply);
    app.settle();
    VERIFY_SEEN(apply);
    QCOMPARE(apply->text(), QStringLiteral("Apply Filter"));
    const auto fill = [](QPushButton *b) { return b->grab().toImage().pixelColor(6, b->height() / 2); };
    QCOMPARE(fill(apply).rgb(), purple.rgb());
    // While the month loads: disabled, grey, saying so.
    app.click(apply);
    QVERIFY(app.waitFor([&] { return !apply->isEnabled(); }));
    QCOMPARE(apply->text(), QStringLiteral("Loading..."));
    const QColor busy = fill(apply);
    QVERIFY2(busy.saturation() < 40, qPrintable(busy.name()));
    QVERIFY(app.waitFor([&] { return app.server().release(path); }));
    QVERIFY(app.waitFor([&] { return apply->isEnabled(); }));
    QCOMPARE(fill(apply).rgb(), purple.rgb());
}

namespace {
// A kind's page signed in on the stand-in, once its month is on show; null if it never is.
ProfitLossPage *shownOnTheStandIn(AppHarness &app, BusinessKind kind)
{
    app.signIn(kind);
    auto *page = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    if (!page || !app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }))
        return nullptr;
    app.settle();
    return page;
}
} // namespace

// The lists stand in two columns once their room, the window less 16 each
// side, passes 800, whether the page scrolls or not, and whichever way the
// window was resized to its width.
void ProfitLossTest::listsStandSideBySidePastTheirBound_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("receipts");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<bool>>("sideBySide");
    const QList<int> widths{1280, 847, 846, 833, 832, 833, 846, 847};
    const QList<bool> sides{true, true, true, true, false, true, true, true};
    QTest::addRow("institute") << BusinessKind::Institute << QStringLiteral("section:Income (Receipts)") << widths << sides;
    QTest::addRow("gym") << BusinessKind::Gym << QStringLiteral("section:Income (Gym Receipts)") << widths << sides;
}

void ProfitLossTest::listsStandSideBySidePastTheirBound()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, receipts);
    QFETCH(QList<int>, widths);
    QFETCH(QList<bool>, sideBySide);
    AppHarness app({1280, 900}, AppHarness::Backend::StandIn);
    ProfitLossPage *page = shownOnTheStandIn(app, kind);
    QVERIFY(page);
    auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("profitLossContent"));
    QVERIFY(scroll);
    for (int i = 0; i < widths.size(); ++i) {
        app.resize({widths[i], 900});
        app.settle();
        const QString at = QStringLiteral("%1 at %2").arg(BusinessKinds::category(kind)).arg(widths[i]);
        // The bar takes from the page at this height: the bound is counted without it.
        QVERIFY2(scroll->verticalScrollBar()->isVisible(), qPrintable(at));
        // The lists are made again on a change: asked anew each time.
        QWidget *left = page->findChild<QWidget *>(receipts);
        QWidget *right = page->findChild<QWidget *>(QStringLiteral("section:Expenses"));
        QVERIFY2(left && right, qPrintable(at));
        const QPoint l = left->mapTo(page, QPoint(0, 0));
        const QPoint r = right->mapTo(page, QPoint(0, 0));
        if (sideBySide[i]) {
            QVERIFY2(r.x() >= l.x() + left->width() + 16, qPrintable(at));
            QVERIFY2(r.y() == l.y(), qPrintable(at));
        } else {
            QVERIFY2(r.x() == l.x() && r.y() > l.y(), qPrintable(at));
        }
    }
}

// The filter card's title in the dark ink of the page's other titles.
void ProfitLossTest::filterTitleInThePagesInk()
{
    AppHarness app({1280, 900}, AppHarness::Backend::StandIn);
    ProfitLossPage *page = shownOnTheStandIn(app, BusinessKind::Institute);
    QVERIFY(page);
    QLabel *filterTitle = nullptr;
    for (QLabel *l : page->findChildren<QLabel *>())
        if (l->text() == QLatin1String("Filter Data"))
            filterTitle = l;
    QVERIFY(filterTitle);
    VERIFY_SEEN(filterTitle);
    QCOMPARE(filterTitle->palette().color(QPalette::WindowText), QColor(0x1A2A3A));
    // Drawn so: the title's darkest pixels are the ink.
    const QImage drawn = filterTitle->grab().toImage();
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qGray(drawn.pixel(x, y)) < qGray(darkest))
                darkest = drawn.pixel(x, y);
    QVERIFY2(std::abs(qRed(darkest) - 0x1A) <= 6 && std::abs(qGreen(darkest) - 0x2A) <= 6 && std::abs(qBlue(darkest) - 0x3A) <= 6,
             qPrintable(QColor(darkest).name()));
}

// The gym's and the institute's pages stand on a pale wash with a soft glow
// partly off each corner (orange at the top left); the library's on white
// with three glows (blue at the top left), its band clear over them; the
// hotel's on the plain page.
void ProfitLossTest::frostedPagesStandOnTheirBackdrop_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("glow"); // at the top left: "orange", "blue" or none
    QTest::addColumn<QPoint>("at");    // left of the header (the library's: of the cards, under its clear band)
    QTest::addRow("gym") << BusinessKind::Gym << "orange" << QPoint(3, 12);
    QTest::addRow("institute") << BusinessKind::Institute << "orange" << QPoint(3, 12);
    QTest::addRow("library") << BusinessKind::Library << "blue" << QPoint(3, 90);
    QTest::addRow("hotel") << BusinessKind::Hotel << QString() << QPoint(3, 12);
}

void ProfitLossTest::frostedPagesStandOnTheirBackdrop()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, glow);
    QFETCH(QPoint, at);
    AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
    ProfitLossPage *page = shownOnTheStandIn(app, kind);
    QVERIFY(page);
    auto *behind = page->findChild<GlassBackground *>(QStringLiteral("profitLossBackdrop"));
    QCOMPARE(behind != nullptr, !glow.isEmpty());
    // At the top left, beside the content: the glow, or the plain page.
    const QImage drawn = page->grab().toImage();
    const QColor shade = drawn.pixelColor(at * drawn.devicePixelRatio());
    QVERIFY2((shade.red() > shade.blue() + 8) == (glow == QLatin1String("orange")), qPrintable(shade.name()));
    if (glow == QLatin1String("blue"))
        QVERIFY2(shade.blue() > shade.red() + 8, qPrintable(shade.name()));
    if (kind == BusinessKind::Library) {
        // The band is the page's own ground under a veil, not a band of colour.
        auto *frame = page->findChild<FormPageFrame *>();
        QVERIFY(frame && frame->header()->isClearBand());
        QCOMPARE(behind->colors().size(), 3);
        // Further down the left edge, beside the cards: white but for the glows.
        const QColor page2 = drawn.pixelColor(QPoint(3, 400) * drawn.devicePixelRatio());
        QVERIFY2(page2.red() > 200 && page2.green() > 200 && page2.blue() > 200, qPrintable(page2.name()));
    }
}

// Each page's button that loads the month carries its mark: the gym's
// Apply and the institute's and library's Refresh the refresh mark (the
// institute's on dark ink), the hotel's Apply Filter the filter mark.
void ProfitLossTest::filterButtonsCarryTheirMarks_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QColor>("fill");
    QTest::addRow("gym") << BusinessKind::Gym << "Apply" << 0xe5d5 << QColor();
    QTest::addRow("institute") << BusinessKind::Institute << "Refresh" << 0xe5d5 << QColor(0x1A2A3A);
    QTest::addRow("library") << BusinessKind::Library << "Refresh" << 0xe5d5 << QColor();
    QTest::addRow("hotel") << BusinessKind::Hotel << "Apply Filter" << 0xef4f << QColor();
}

void ProfitLossTest::filterButtonsCarryTheirMarks()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, text);
    QFETCH(int, mark);
    QFETCH(QColor, fill);
    AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
    ProfitLossPage *page = shownOnTheStandIn(app, kind);
    QVERIFY(page);
    QPushButton *button = page->filter()->applyButton();
    if (!button || !button->isVisibleTo(page))
        button = page->findChild<QPushButton *>(QStringLiteral("refreshFigures"));
    QVERIFY(button);
    VERIFY_SEEN(button);
    QCOMPARE(button->text(), text);
    QVERIFY(!button->icon().isNull());
    QCOMPARE(button->icon().pixmap(18).toImage(), Icons::icon(MaterialIcon(char16_t(mark)), Qt::white, 18).pixmap(18).toImage());
    if (fill.isValid()) {
        QVERIFY(button->height() >= 40);
        const QImage drawn = button->grab().toImage();
        const QColor at = drawn.pixelColor(QPoint(6, button->height() / 2) * drawn.devicePixelRatio());
        QVERIFY2(qAbs(at.red() - fill.red()) + qAbs(at.green() - fill.green()) + qAbs(at.blue() - fill.blue()) < 24, qPrintable(at.name()));
    }
}

// The institute's e-mail card: a strip from dark ink to slate blue naming
// it in white, then the address on one line, cut with an ellipsis (the
// whole of it under the pointer) on a narrow window.
void ProfitLossTest::instituteEmailCardOnItsStrip()
{
    AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
    ProfitLossPage *page = shownOnTheStandIn(app, BusinessKind::Institute);
    QVERIFY(page);
    auto *strip = page->findChild<QWidget *>(QStringLiteral("emailStrip"));
    QVERIFY(strip);
    auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("profitLossContent"));
    QVERIFY(scroll);
    scroll->ensureWidgetVisible(strip, 0, 120);
    app.settle();
    VERIFY_SEEN(strip);
    const QImage drawn = strip->grab().toImage();
    const auto near = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 30;
    };
    const int y = strip->height() - 3;
    QVERIFY(near(drawn.pixelColor(QPoint(2, y) * drawn.devicePixelRatio()), QColor(0x1A2A3A)));
    QVERIFY(near(drawn.pixelColor(QPoint(strip->width() - 3, y) * drawn.devicePixelRatio()), QColor(0x4A6FA5)));
    auto *title = page->findChild<QLabel *>(QStringLiteral("emailTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Email Information"));
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::white));
    auto *address = page->findChild<ElidingLabel *>(QStringLiteral("registeredEmail"));
    QVERIFY(address);
    const QString email = QStringLiteral("owner@institute.test"); // the account's
    QCOMPARE(address->fullText(), email);
    QCOMPARE(address->text(), email);
    app.resize({340, 800});
    app.settle();
    // The figures are laid out anew for the narrow window.
    strip = page->findChild<QWidget *>(QStringLiteral("emailStrip"));
    address = page->findChild<ElidingLabel *>(QStringLiteral("registeredEmail"));
    QVERIFY(strip && address);
    scroll->ensureWidgetVisible(strip, 0, 120);
    app.settle();
    QVERIFY2(address->text() != email && address->text().endsWith(QChar(0x2026)), qPrintable(address->text()));
    QCOMPARE(address->toolTip(), email);
    VERIFY_TEXTS_WHOLE(app);
}

// The hotel's filter: the month (150 wide) and the year (120) as outlined
// fields named on their outlines, then Apply Filter 50 high, on one line
// where there is room and wrapping onto further lines, 12 apart, where not.
void ProfitLossTest::hotelFilterWrapsItsOutlinedFields_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lines");
    QTest::addRow("1280") << 1280 << 1;
    QTest::addRow("360") << 360 << 2;
}

void ProfitLossTest::hotelFilterWrapsItsOutlinedFields()
{
    QFETCH(int, width);
    QFETCH(int, lines);
    AppHarness app({width, 800});
    app.server().on("POST", "/institute/hotel_profit_loss_mobile1",
                    ScriptedServer::json(200, R"({"success":true,"totals":{"income":900,"expenses":100,"profit_loss":800}})"));
    app.signIn(BusinessKind::Hotel);
    auto *page = app.open<ProfitLossPage>("HotelProfitLossScreen", BusinessKind::Hotel);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }));
    app.settle();
    QComboBox *month = page->filter()->monthBox();
    QComboBox *year = page->filter()->yearBox();
    QPushButton *apply = page->filter()->applyButton();
    QVERIFY(month && year && apply);
    // The fields' labels stand over their outlines (checked below).
    QVERIFY(month->isVisibleTo(page) && year->isVisibleTo(page));
    VERIFY_SEEN(apply);
    QCOMPARE(month->size(), QSize(150, 50));
    QCOMPARE(year->size(), QSize(120, 50));
    QCOMPARE(apply->height(), 50);
    for (auto [box, name] : {std::pair{month, "Month"}, std::pair{year, "Year"}}) {
        QLabel *label = glassInputLabel(box);
        QVERIFY(label);
        QCOMPARE(label->text(), QString::fromLatin1(name));
        VERIFY_SEEN(label);
        // On the outline: across the field's top edge, whole inside what holds it.
        const QRect at(label->mapTo(page, QPoint(0, 0)), label->size());
        const int edge = box->mapTo(page, QPoint(0, 0)).y();
        QVERIFY2(at.top() < edge && at.bottom() > edge, qPrintable(QStringLiteral("%1 %2").arg(at.top()).arg(edge)));
        QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
    }
    const auto top = [page](QWidget *w) { return w->mapTo(page, QPoint(0, 0)).y(); };
    const auto left = [page](QWidget *w) { return w->mapTo(page, QPoint(0, 0)).x(); };
    QSet<int> tops{top(month), top(year), top(apply)};
    QCOMPARE(int(tops.size()), lines);
    QCOMPARE(left(year) == left(month) + month->width() + 12, top(year) == top(month));
    if (lines > 1) {
        // The next line 12 below the first, below the room for its labels.
        const QList<int> sorted = [&] { QList<int> t(tops.cbegin(), tops.cend()); std::sort(t.begin(), t.end()); return t; }();
        QCOMPARE(sorted[1] - (sorted[0] + 50), 12 + 9);
    }
    // What the fields show is what the filter loads.
    month->setCurrentIndex(month->findData(2));
    QCOMPARE(page->filter()->period().month, 2);
}

// The gym's and the institute's filter: "Month:" and "Year:" each after a
// calendar mark, then Apply (the institute's Refresh), in one row 16 apart
// that wraps onto lines 12 apart as the window narrows; the chart's title
// after a bar-chart mark.
void ProfitLossTest::gymFilterWrapsWithItsMarks_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lines");
    QTest::addRow("gym 1280") << BusinessKind::Gym << 1280 << 1;
    QTest::addRow("gym 360: each on a line of its own") << BusinessKind::Gym << 360 << 3;
    QTest::addRow("institute 1280") << BusinessKind::Institute << 1280 << 1;
    QTest::addRow("institute 360: each on a line of its own") << BusinessKind::Institute << 360 << 3;
}

void ProfitLossTest::gymFilterWrapsWithItsMarks()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, width);
    QFETCH(int, lines);
    AppHarness app({width, 800});
    app.server().on("POST", "/institute/gym_profitloss_api1",
                    ScriptedServer::json(200, R"({"success":true,"data":{"total_income":900,"total_expenses":100,"profit_loss":800}})"));
    app.server().on("POST", kInstitutePath, ScriptedServer::json(200, instituteAnswer(900)));
    app.signIn(kind);
    auto *page = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }));
    app.settle();
    QWidget *month = page->filter()->monthPart();
    QWidget *year = page->filter()->yearPart();
    QPushButton *apply = kind == BusinessKind::Institute ? page->findChild<QPushButton *>(QStringLiteral("refreshFigures"))
                                                         : page->filter()->applyButton();
    QVERIFY(month && year && apply);
    for (QWidget *part : {month, year}) {
        VERIFY_SEEN(part);
        auto *mark = part->findChild<QLabel *>(QStringLiteral("captionMark"));
        QVERIFY(mark && mark->isVisibleTo(page) && !mark->pixmap().isNull());
        QVERIFY(part->findChild<QComboBox *>()->width() >= part->findChild<QComboBox *>()->minimumSizeHint().width());
    }
    VERIFY_SEEN(apply);
    QVERIFY(!apply->icon().isNull());
    const auto top = [page](QWidget *w) { return w->mapTo(page, QPoint(0, 0)).y(); };
    const auto left = [page](QWidget *w) { return w->mapTo(page, QPoint(0, 0)).x(); };
    const auto bottom = [page](QWidget *w) { return w->mapTo(page, QPoint(0, w->height())).y(); };
    // Lines told apart by their tops (parts on one line differ by a few pixels at most).
    QList<int> tops{top(month), top(year), top(apply)};
    std::sort(tops.begin(), tops.end());
    int found = 1;
    for (int i = 1; i < tops.size(); ++i)
        found += tops[i] - tops[i - 1] > 20 ? 1 : 0;
    QCOMPARE(found, lines);
    if (lines == 1)
        QCOMPARE(left(year), left(month) + month->width() + 16);
    else
        QVERIFY(top(apply) >= bottom(month) + 12 || top(year) >= bottom(month) + 12);
    // Every part inside the card's width.
    QWidget *row = page->findChild<QWidget *>(QStringLiteral("filterRow"));
    QVERIFY(row);
    for (QWidget *w : {month, year, static_cast<QWidget *>(apply)})
        QVERIFY(row->rect().contains(QRect(w->mapTo(row, QPoint()), w->size())));
    auto *chart = page->findChild<IncomeExpenseChart *>(QStringLiteral("profitLossChart"));
    QVERIFY(chart);
    QVERIFY(!chart->look().titleIcon.isNull());
    // The institute's card marks in its orange.
    if (kind == BusinessKind::Institute)
        QCOMPARE(chart->look().titleIconColor, QColor(0xFF6B35));
    // What the fields show is what the filter loads.
    auto *box = page->filter()->monthBox();
    box->setCurrentIndex(box->findData(2));
    QCOMPARE(page->filter()->period().month, 2);
}

// The gym's and the institute's header: a frosted panel with the orange
// badge, the title and "Dashboard", which opens the kind's hub in the
// page's place.
void ProfitLossTest::frostedHeaderLeadsToTheDashboard_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addRow("gym") << BusinessKind::Gym;
    QTest::addRow("institute") << BusinessKind::Institute;
}

void ProfitLossTest::frostedHeaderLeadsToTheDashboard()
{
    QFETCH(BusinessKind, kind);
    AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
    app.signIn(kind);
    QPointer<QWidget> before = app.push(new QWidget); // where a closed page goes back to
    QPointer<ProfitLossPage> page = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value(); }));
    app.settle();
    GlassCard *header = page->frostedHeader();
    QVERIFY(header);
    VERIFY_SEEN(header);
    QVERIFY(!page->findChild<QWidget *>(QStringLiteral("pageHeader"))->isVisible());
    auto *badge = header->findChild<QLabel *>(QStringLiteral("headerBadge"));
    auto *title = header->findChild<QLabel *>(QStringLiteral("headerTitle"));
    QPushButton *dashboard = page->dashboardButton();
    QVERIFY(badge && title && dashboard);
    VERIFY_SEEN(title);
    VERIFY_SEEN(dashboard);
    QCOMPARE(dashboard->text(), QStringLiteral("Dashboard"));
    QVERIFY(dashboard->width() <= 160);
    // In one row: the badge, the title, then Dashboard at the right end.
    QVERIFY(badge->mapTo(header, QPoint(0, 0)).x() < title->mapTo(header, QPoint(0, 0)).x());
    QVERIFY(title->mapTo(header, QPoint(title->width(), 0)).x() <= dashboard->mapTo(header, QPoint(0, 0)).x());
    QVERIFY(header->width() - dashboard->mapTo(header, QPoint(dashboard->width(), 0)).x() <= 16);
    const QColor orange = badge->grab().toImage().pixelColor(3, badge->height() / 2);
    QVERIFY2(orange.red() > 200 && orange.blue() < 150, qPrintable(orange.name()));
    // A narrow window cuts the title, never the button.
    app.resize({360, 800});
    app.settle();
    VERIFY_SEEN(dashboard);
    QCOMPARE(dashboard->text(), QStringLiteral("Dashboard"));
    QVERIFY(dashboard->mapTo(page, QPoint(dashboard->width(), 0)).x() <= page->width());
    app.click(dashboard);
    // The gym's hub in the page's place; the institute's page closes.
    QVERIFY(app.waitFor([&] { return page.isNull() || app.top() != page; }));
    if (const QString hub = ProfitLossSetup::of(kind).dashboardScreen; !hub.isEmpty())
        QVERIFY(app.waitFor([&] { return app.top() && app.top()->objectName() == hub; }));
    else
        QCOMPARE(app.top(), before.data());
}

// The library's "Invoices" is what its invoices billed wherever it is
// drawn: the Total Income card's line, the chart's column, the section's
// total and the summary's "Invoices (billed)", in the demo account's month
// and where more was billed than paid.
void ProfitLossTest::libraryInvoicesAreTheBilledTotal_data()
{
    QTest::addColumn<QByteArray>("answer"); // empty: the stand-in's demo month
    QTest::addColumn<QString>("invoices");  // the line expected, where known
    QTest::newRow("demo") << QByteArray() << QString();
    QTest::newRow("billed above paid")
        << QByteArray(R"({"success":true,"total_receipts":1000,"total_sales":500,"total_fines":100,"total_rent":50,
                          "total_invoice_amount":2000,"total_income":2450,"total_expenses":0,"total_expense_all":0,
                          "total_salaries":0,"profit_loss":2450,
                          "invoices":[{"invoice_number":"INV-1","customer_name":"Asha","invoice_date":"2026-03-04",
                                       "total_amount":2000,"amount_paid":800,"payment_status":"partial"}]})")
        << QStringLiteral("Invoices: ₹2,000.00");
}

void ProfitLossTest::libraryInvoicesAreTheBilledTotal()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, invoices);
    AppHarness app({1280, 800}, answer.isEmpty() ? AppHarness::Backend::StandIn : AppHarness::Backend::Scripted);
    if (!answer.isEmpty())
        app.server().on("POST", ProfitLossSetup::of(BusinessKind::Library).call.path, ScriptedServer::json(200, answer));
    app.signIn(BusinessKind::Library);
    auto *page = app.open<ProfitLossPage>("LibraryProfitLossScreen", BusinessKind::Library);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }));
    app.settle();
    const QString billed = ProfitLossText::money(page->report()->total(QStringLiteral("total_invoice_amount")));
    auto *card = page->findChild<QWidget *>(QStringLiteral("card:Total Income"));
    QVERIFY(card);
    auto *total = card->findChild<QLabel *>(QStringLiteral("cardAmount"));
    QVERIFY(total);
    QStringList lines;
    for (QLabel *l : card->findChildren<QLabel *>()) {
        if (l == total || !l->text().contains(QStringLiteral(": ₹")))
            continue;
        VERIFY_SEEN(l);
        lines.append(l->text());
    }
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(2), QStringLiteral("Invoices: ") + billed);
    if (!invoices.isEmpty())
        QCOMPARE(lines.at(2), invoices);
    // The chart's column of the same name, the same figure.
    auto *chart = page->findChild<IncomeExpenseChart *>(QStringLiteral("profitLossChart"));
    QVERIFY(chart);
    QStringList labels;
    for (const FinBar &bar : chart->model().bars) {
        labels.append(bar.label);
        if (bar.label == QLatin1String("Invoices"))
            QCOMPARE(ProfitLossText::money(bar.value), billed);
    }
    QCOMPARE(labels, (QStringList{"Receipts", "Fines", "Rent", "Sales", "Invoices", "Expenses", "Salaries"}));
    // The section's total and the summary's billed row.
    auto *section = page->findChild<QWidget *>(QStringLiteral("section:Invoices"));
    QVERIFY(section);
    if (auto *sectionTotal = section->findChild<QLabel *>(QStringLiteral("sectionTotal")))
        QCOMPARE(sectionTotal->text(), billed);
    auto *summary = page->findChild<QWidget *>(QStringLiteral("financialSummary"));
    QVERIFY(summary);
    bool summarised = false;
    for (const QGridLayout *grid : summary->findChildren<QGridLayout *>())
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QLayoutItem *name = grid->itemAtPosition(row, 0), *value = grid->itemAtPosition(row, 1);
            const auto *n = name ? qobject_cast<QLabel *>(name->widget()) : nullptr;
            const auto *v = value ? qobject_cast<QLabel *>(value->widget()) : nullptr;
            if (n && v && n->text() == QLatin1String("Invoices (billed)")) {
                QCOMPARE(v->text(), billed);
                summarised = true;
            }
        }
    QVERIFY(summarised);
}

void ProfitLossTest::limiterCountsAnswersAndSpacing_data()
{
    // Answers counted at these times (ms), then a request asked at `at`.
    QTest::addColumn<QList<qint64>>("answers");
    QTest::addColumn<qint64>("at");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("wait");
    QList<qint64> full;
    for (int i = 0; i < ProfitLossLimiter::kMaxAnswers; ++i)
        full.append(qint64(i) * 100);
    const qint64 last = full.last();
    QTest::newRow("fresh") << QList<qint64>{} << qint64(1000) << true << 0;
    QTest::newRow("199 ms after an answer") << QList<qint64>{1000} << qint64(1199) << false << 0;
    QTest::newRow("200 ms after an answer") << QList<qint64>{1000} << qint64(1200) << true << 0;
    QTest::newRow("499 answers") << full.mid(1) << last + 200 << true << 0;
    // 500 answers in the window: refused, the rest of the window said in whole seconds.
    QTest::newRow("500 answers") << full << last + 200 << false << int((120000 - (last + 200)) / 1000);
    QTest::newRow("window over") << full << qint64(120000) << true << 0;
}

void ProfitLossTest::limiterCountsAnswersAndSpacing()
{
    QFETCH(QList<qint64>, answers);
    QFETCH(qint64, at);
    QFETCH(bool, allowed);
    QFETCH(int, wait);
    ProfitLossLimiter limiter;
    for (qint64 t : answers) {
        limiter.allows(t);
        limiter.counted(t);
    }
    int said = -1;
    QCOMPARE(limiter.allows(at, &said), allowed);
    QCOMPARE(said, wait);
}

void ProfitLossTest::hotelRetriesEndInTheirMessage_data()
{
    QTest::addColumn<bool>("timeout"); // else 429 every time
    QTest::addColumn<QStringList>("said");
    QTest::newRow("four 429 answers") << false
                                      << QStringList{"Too many requests. Retrying in 2 seconds...",
                                                     "Too many requests. Retrying in 4 seconds...",
                                                     "Too many requests. Retrying in 6 seconds...",
                                                     "Too many requests. Please wait a moment and try again."};
    // Time-outs retry without a word, then say so once.
    QTest::newRow("four time-outs") << true << QStringList{"Connection timeout. Please try again."};
}

void ProfitLossTest::hotelRetriesEndInTheirMessage()
{
    QFETCH(bool, timeout);
    QFETCH(QStringList, said);
    AppHarness app;
    const QString path = ProfitLossSetup::of(BusinessKind::Hotel).call.path;
    QList<qint64> sentAt;
    app.server().on("POST", path, [&](const ScriptedServer::Request &) {
        sentAt.append(Clock::nowMs());
        ScriptedServer::Reply r = ScriptedServer::json(429, R"({"success":false,"error":"slow down"})");
        r.silent = timeout;
        return r;
    });
    app.signIn(BusinessKind::Hotel);
    auto *page = app.open<ProfitLossPage>("HotelProfitLossScreen", BusinessKind::Hotel);
    QVERIFY(page);
    for (const QString &text : said) {
        QVERIFY(app.waitFor([&] { return app.snack() == text; }));
        VERIFY_SNACK_SEEN(app, text);
    }
    QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
    // Four tries, the waits between them 2, 4 and 6 s (after each 30 s limit for a time-out).
    QCOMPARE(sentAt.size(), 4);
    const qint64 limit = timeout ? 30000 : 0;
    for (int i = 1; i < 4; ++i) {
        const qint64 gap = sentAt[i] - sentAt[i - 1] - limit;
        QVERIFY2(gap >= 2000 * i && gap < 2000 * i + 300, qPrintable(QString::number(gap)));
    }
    QCOMPARE(page->view(), QStringLiteral("error"));
}

void ProfitLossTest::hotelLimiterRefusalIsSaid()
{
    AppHarness app;
    const QString path = ProfitLossSetup::of(BusinessKind::Hotel).call.path;
    app.server().on("POST", path, ScriptedServer::json(200, R"({"success":true,"totals":{"income":1}})"));
    app.signIn(BusinessKind::Hotel);
    auto *page = app.open<ProfitLossPage>("HotelProfitLossScreen", BusinessKind::Hotel);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }));
    const Period month = *page->shownPeriod();
    // 500 answers in well under two minutes fill the window.
    while (app.server().requestsTo(path).size() < ProfitLossLimiter::kMaxAnswers) {
        app.advance(ProfitLossLimiter::kSpacingMs);
        page->load(month);
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
    }
    app.advance(ProfitLossLimiter::kSpacingMs);
    page->load(month);
    QVERIFY(app.waitFor([&] { return app.snack().startsWith(QStringLiteral("Rate limit exceeded. Please wait ")); }));
    VERIFY_SNACK_SEEN(app, app.snack());
    QVERIFY(app.snack().endsWith(QStringLiteral(" seconds.")));
    // Three more tries 500 ms apart, each refused, then the last word; nothing sent.
    VERIFY_SNACK_SEEN(app, QStringLiteral("Too many requests. Please wait a moment and try again."));
    QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
    QCOMPARE(int(app.server().requestsTo(path).size()), ProfitLossLimiter::kMaxAnswers);
}

// Each try of the hotel's load told on the console in its own words (the
// request's number, the status, the outcome, a retry's wait), and none of
// it on the page.
void ProfitLossTest::hotelTellsTheConsoleEachTry_data()
{
    QTest::addColumn<QList<int>>("statuses"); // 0: no answer within the limit
    QTest::addColumn<QByteArray>("body");     // of every answer but a 429's
    QTest::addColumn<QStringList>("lines");   // each line's start
    const QByteArray good(R"({"success":true,"totals":{"income":1}})");
    const QString sent = QStringLiteral("📡 Making API request (%1/500)...");
    QTest::newRow("answer") << QList<int>{200} << good
                            << QStringList{sent.arg(1), "📥 Response status: 200", "✅ API call successful"};
    QTest::newRow("refused") << QList<int>{200} << QByteArray(R"({"success":false})")
                             << QStringList{sent.arg(1), "📥 Response status: 200", "✅ API call successful"};
    QTest::newRow("not json") << QList<int>{200} << QByteArray("<html>busy</html>")
                              << QStringList{sent.arg(1), "📥 Response status: 200", "❌ Error loading profit loss data: "};
    QTest::newRow("a list of the wrong kind") << QList<int>{200} << QByteArray(R"({"success":true,"receipts":5})")
                                              << QStringList{sent.arg(1), "📥 Response status: 200", "✅ API call successful",
                                                             "❌ Error loading profit loss data: "};
    QTest::newRow("429 then answer") << QList<int>{429, 200} << good
                                     << QStringList{sent.arg(1), "📥 Response status: 429",
                                                    "⚠️ Rate limited (429). Retrying in 2 seconds...", sent.arg(2),
                                                    "📥 Response status: 200", "✅ API call successful"};
    // A try that timed out is not counted: the next carries its number.
    QTest::newRow("time-out then answer") << QList<int>{0, 200} << good
                                          << QStringList{sent.arg(1), "⏰ Timeout error: Request timed out after 30 seconds",
                                                         "Retrying after timeout in 2 seconds...", sent.arg(1),
                                                         "📥 Response status: 200", "✅ API call successful"};
    QTest::newRow("401") << QList<int>{401} << QByteArray(R"({"success":false})")
                         << QStringList{sent.arg(1), "📥 Response status: 401", "⚠️ Token expired or invalid (401). Logging out..."};
    QTest::newRow("500") << QList<int>{500} << QByteArray(R"({"success":false})")
                         << QStringList{sent.arg(1), "📥 Response status: 500"};
}

void ProfitLossTest::hotelTellsTheConsoleEachTry()
{
    QFETCH(QList<int>, statuses);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, lines);
    QStringList caught;
    caughtLines = &caught;
    passedOn = qInstallMessageHandler(catchLine);
    const auto restore = qScopeGuard([] {
        qInstallMessageHandler(passedOn);
        caughtLines = nullptr;
    });
    AppHarness app;
    const QString path = ProfitLossSetup::of(BusinessKind::Hotel).call.path;
    int asked = 0;
    app.server().on("POST", path, [&](const ScriptedServer::Request &) {
        const int status = statuses.value(asked++, 200);
        ScriptedServer::Reply r = ScriptedServer::json(status == 0 ? 200 : status, status == 429 ? QByteArray(R"({"success":false})") : body);
        r.silent = status == 0;
        return r;
    });
    app.signIn(BusinessKind::Hotel);
    auto *page = app.open<ProfitLossPage>("HotelProfitLossScreen", BusinessKind::Hotel);
    QVERIFY(page);
    QPointer<ProfitLossPage> alive(page);
    QVERIFY(app.waitFor([&] { return caught.size() >= lines.size() && (!alive || !alive->isLoading()); }));
    app.settle();
    QCOMPARE(caught.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(caught[i].startsWith(lines[i]), qPrintable(caught[i] + QStringLiteral(" / ") + lines[i]));
    // Said to the console only.
    for (const QLabel *l : app.window()->findChildren<QLabel *>())
        for (const QString &mark : kConsoleMarks)
            QVERIFY2(!l->text().contains(mark), qPrintable(l->text()));
}

void ProfitLossTest::hotelStartWithoutUserEndsTheSession()
{
    AppHarness app;
    const QString path = ProfitLossSetup::of(BusinessKind::Hotel).call.path;
    app.server().on("POST", path, ScriptedServer::json(200, R"({"success":true,"totals":{"income":1}})"));
    app.signIn(BusinessKind::Hotel);
    ScreenContext nobody{BusinessKind::Hotel, {}, {}};
    QWidget *page = ScreenCatalogue::buildPassed(QStringLiteral("HotelProfitLossScreen"), nobody);
    QVERIFY(page);
    app.push(page);
    VERIFY_SNACK_SEEN(app, QStringLiteral("User session expired. Please login again."));
    QVERIFY(app.waitFor([&] { return app.top() && QByteArray(app.top()->metaObject()->className()) == "LoginScreen"; }));
    QCOMPARE(app.depth(), 1);
    QVERIFY(app.server().requestsTo(path).isEmpty());
}

void ProfitLossTest::sectionsFollowTheirWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wide"); // rows on one line, heads in the strip
    QTest::newRow("1280") << 1280 << true;
    QTest::newRow("420") << 420 << false;
}

void ProfitLossTest::sectionsFollowTheirWidth()
{
    QFETCH(int, width);
    QFETCH(bool, wide);
    AppHarness app({width, 900});
    const QString longName = QStringLiteral("Vikram Singh Rathore of the early morning strength and conditioning batch with a "
                                            "very long name that goes on past two lines of any section");
    app.server().on("POST", QStringLiteral("/institute/gym_profitloss_api1"),
                    ScriptedServer::json(200, QByteArray(R"({"success":true,"data":{"total_income":1700,"total_receipts":1700,
                        "total_invoices":900,"receipts":[{"member_name":")") + longName.toUtf8() + R"(","receipt_date":"2026-03-02",
                        "amount_paid":1500},{"member_name":"Asha","receipt_date":"2026-03-05","amount_paid":200}],
                        "invoices":[{"invoice_number":"INV-1","customer_name":"Ravi","invoice_date":"2026-03-04",
                        "amount_paid":900,"total_amount":1200}]}})"));
    app.signIn(BusinessKind::Gym);
    auto *page = app.open<ProfitLossPage>("GymProfitLossScreen", BusinessKind::Gym);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }));
    app.settle();
    QWidget *receipts = page->findChild<QWidget *>(QStringLiteral("section:Income (Gym Receipts)"));
    QVERIFY(receipts);
    // The strip's white heads only on a wide list; the grey body row is gone.
    auto *dateHead = receipts->findChild<QLabel *>(QStringLiteral("sectionDateHead"));
    auto *amountHead = receipts->findChild<QLabel *>(QStringLiteral("sectionAmountHead"));
    QVERIFY(dateHead && amountHead);
    QCOMPARE(dateHead->isVisible(), wide);
    QCOMPARE(amountHead->isVisible(), wide);
    if (wide) {
        page->findChild<QScrollArea *>(QStringLiteral("profitLossContent"))->ensureWidgetVisible(dateHead, 0, 0);
        app.settle();
        VERIFY_SEEN(dateHead);
        QCOMPARE(dateHead->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
    for (QLabel *l : receipts->findChildren<QLabel *>())
        QVERIFY(l->text() != QStringLiteral("Description"));
    const QList<QWidget *> rows = receipts->findChildren<QWidget *>(QStringLiteral("sectionRow"));
    QCOMPARE(rows.size(), 2);
    // One thin line between the two rows.
    QCOMPARE(receipts->findChildren<QFrame *>(QStringLiteral("rowSeparator")).size(), 1);
    auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("profitLossContent"));
    QVERIFY(scroll);
    for (QWidget *row : rows) {
        auto *title = row->findChild<QLabel *>(QStringLiteral("rowTitle"));
        auto *date = row->findChild<QLabel *>(QStringLiteral("rowDate"));
        scroll->ensureWidgetVisible(row, 0, 0);
        app.settle();
        VERIFY_SEEN(date);
        if (wide)
            QVERIFY(date->x() > title->x() + title->width() - 1 && date->y() == title->y());
        else
            QVERIFY(date->y() >= title->y() + title->height() && date->x() == title->x());
    }
    // A title past two lines is cut, its whole text in the tooltip.
    auto *first = rows.first()->findChild<ClampedLabel *>(QStringLiteral("rowTitle"));
    QVERIFY(first);
    QCOMPARE(first->fullText(), longName);
    QCOMPARE(first->text().count(QLatin1Char('\n')), 1);
    QVERIFY(first->text().endsWith(QChar(0x2026)));
    QCOMPARE(first->toolTip(), longName);
    VERIFY_SEEN(first);
    // The total on its band; the section's answer total, not the rows' sum.
    auto *band = receipts->findChild<QWidget *>(QStringLiteral("sectionTotalBand"));
    scroll->ensureWidgetVisible(band, 0, 0);
    app.settle();
    VERIFY_SEEN(band);
    QCOMPARE(band->findChild<QLabel *>(QStringLiteral("sectionTotal"))->text(), QStringLiteral("₹1,700.00"));
    // Invoices are income: their list green, as the receipts' and the sales'.
    QWidget *invoices = page->findChild<QWidget *>(QStringLiteral("section:Invoices"));
    QVERIFY(invoices);
    const QColor green(0x4CAF50);
    const QColor deep = QColor::fromRgbF(green.redF() * 0.82f, green.greenF() * 0.82f, green.blueF() * 0.82f);
    QCOMPARE(invoices->findChild<QLabel *>(QStringLiteral("rowAmount"))->palette().color(QPalette::WindowText), deep);
    // A list with no rows: the inbox, its words, and no total.
    QWidget *sales = page->findChild<QWidget *>(QStringLiteral("section:Product Sales"));
    QVERIFY(sales);
    scroll->ensureWidgetVisible(sales->findChild<QWidget *>(QStringLiteral("sectionEmptyState")), 0, 0);
    app.settle();
    VERIFY_SEEN(sales->findChild<QLabel *>(QStringLiteral("sectionEmptyIcon")));
    VERIFY_SEEN(sales->findChild<QLabel *>(QStringLiteral("sectionEmpty")));
    QCOMPARE(sales->findChild<QLabel *>(QStringLiteral("sectionEmpty"))->text(), QStringLiteral("No Product Sales found"));
    QVERIFY(!sales->findChild<QWidget *>(QStringLiteral("sectionTotalBand")));
}

void ProfitLossTest::libraryHubIsItsGlassPage()
{
    AppHarness app({1280, 800});
    app.signIn(BusinessKind::Library);
    auto *hub = app.open<RecordHubScreen>("FinancialDataScreen", BusinessKind::Library);
    QVERIFY(hub);
    QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
    app.settle();
    QVERIFY(hub->findChild<GlassBackground *>());
    // The welcome on a frosted card with its waving hand.
    auto *welcome = hub->findChild<GlassCard *>(QStringLiteral("welcomePanel"));
    VERIFY_SEEN(welcome);
    VERIFY_SEEN(welcome->findChild<QWidget *>(QStringLiteral("hubWelcomeTile")));
    // Frosted cards in their accents, 0.9 wide to high at any size.
    const QList<QColor> accents{QColor(0x10B981), QColor(0x3B82F6), QColor(0xEF4444)};
    QCOMPARE(hub->cards().size(), 3);
    for (int i = 0; i < 3; ++i) {
        QWidget *card = hub->cards().at(i);
        QVERIFY(qobject_cast<GlassCard *>(card));
        QCOMPARE(hub->setup().cards.at(i).accent, accents.at(i));
        VERIFY_SEEN(card);
        QVERIFY2(std::abs(card->height() - card->width() / 0.9) <= 2,
                 qPrintable(QStringLiteral("%1x%2").arg(card->width()).arg(card->height())));
    }
    QVERIFY(hub->cards().first()->height() > 280);
    // The library's teal shell, its logo sheet's title, "App Update" needing a user id.
    QCOMPARE(hub->profile().dark, QColor(0x02, 0x2F, 0x40));
    QCOMPARE(hub->profile().logo.uploadTitle, QStringLiteral("Upload Library Logo"));
    QVERIFY(hub->profile().appUpdateNeedsUserId);
    // Offline, a card says so in orange and opens nothing.
    app.env.connectivity.set({NetworkKind::None});
    app.settle();
    app.click(hub->cards().first());
    VERIFY_SNACK_SEEN(app, QStringLiteral("No internet connection. Some features may not work."));
    QCOMPARE(app.top(), hub);
    app.env.connectivity.set({NetworkKind::Wifi});
    app.settle();
    app.click(hub->cards().first());
    QVERIFY(app.waitFor([&] { return app.top<ProfitLossPage>() != nullptr; }));
}

void ProfitLossTest::libraryLoadingCoversThePage()
{
    AppHarness app({1280, 800});
    const QString path = ProfitLossSetup::of(BusinessKind::Library).call.path;
    ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"total_income":10,"profit_loss":10})");
    held.held = true;
    app.server().on("POST", path, held);
    app.signIn(BusinessKind::Library);
    auto *page = app.open<ProfitLossPage>("LibraryProfitLossScreen", BusinessKind::Library);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return app.server().requestsTo(path).size() == 1; }));
    // While it loads: the frosted panel on its glows and nothing else, no header.
    auto *panel = page->findChild<GlassCard *>(QStringLiteral("loadingPanel"));
    VERIFY_SEEN(panel);
    QVERIFY(panel->width() <= 360 - 48);
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("loadingTitle"))->text(), QStringLiteral("Library Profit/Loss Analysis"));
    VERIFY_SEEN(panel->findChild<QLabel *>(QStringLiteral("loadingText")));
    VERIFY_SEEN(panel->findChild<QWidget *>(QStringLiteral("loadingRing")));
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("loadingTile"))->size(), QSize(80, 80));
    for (QPushButton *b : page->findChildren<QPushButton *>())
        QVERIFY2(!b->isVisible(), qPrintable(b->text()));
    QVERIFY(app.server().release(path));
    QVERIFY(app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }));
    QVERIFY(!panel->isVisible());
    VERIFY_SEEN(page->refreshButton());
    // Another month: the panel again for the whole of the load.
    page->load(Period::ofMonth(2025, 1));
    QVERIFY(app.waitFor([&] { return app.server().requestsTo(path).size() == 2; }));
    VERIFY_SEEN(panel);
    QVERIFY(!page->refreshButton()->isVisible());
    QVERIFY(app.server().release(path));
    QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
    VERIFY_SEEN(page->refreshButton());
}

void ProfitLossTest::whiteHubsKeepTheirCardRatio_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("ratio");
    QTest::newRow("gym 1280") << BusinessKind::Gym << 1280 << 4 << 0.9;
    QTest::newRow("gym 700") << BusinessKind::Gym << 700 << 2 << 0.9;
    QTest::newRow("hotel 1280") << BusinessKind::Hotel << 1280 << 2 << 0.8;
    QTest::newRow("hotel 600") << BusinessKind::Hotel << 600 << 1 << 1.2;
}

void ProfitLossTest::whiteHubsKeepTheirCardRatio()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(double, ratio);
    AppHarness app({width, 800});
    app.signIn(kind);
    auto *hub = app.open<RecordHubScreen>(kind == BusinessKind::Gym ? "GymFinancialDataScreen" : "FinancialDataScreen", kind);
    QVERIFY(hub);
    QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
    app.settle();
    QCOMPARE(hub->columns(), columns);
    for (QWidget *card : hub->cards())
        QVERIFY2(std::abs(card->height() - card->width() / ratio) <= 2,
                 qPrintable(QStringLiteral("%1x%2").arg(card->width()).arg(card->height())));
    QStringList texts;
    for (QLabel *l : hub->findChildren<QLabel *>())
        if (l->isVisible())
            texts.append(l->text());
    if (kind == BusinessKind::Gym) {
        // "Financial Overview," over the name; orange lines; descriptions two lines at most.
        QVERIFY(texts.contains(QStringLiteral("Financial Overview,")));
        QVERIFY(!texts.contains(QStringLiteral("Welcome back,")));
        for (QWidget *card : hub->cards()) {
            QCOMPARE(card->findChild<QLabel *>(QStringLiteral("hubCardLine"))->palette().color(QPalette::WindowText),
                     QColor(0xFF6B35));
            auto *more = card->findChild<ClampedLabel *>(QStringLiteral("hubCardDescription"));
            QVERIFY(more);
            QCOMPARE(more->fullText(), more->toolTip().isEmpty() ? more->text() : more->toolTip());
            QVERIFY(more->text().count(QLatin1Char('\n')) <= 1);
        }
        QCOMPARE(hub->profile().logoutSeparator, LogoutSeparator::None);
    } else {
        // The header card in place of the welcome panel; 150 pictures; 3 s offline word.
        auto *header = hub->findChild<QWidget *>(QStringLiteral("hubHeaderCard"));
        VERIFY_SEEN(header);
        QCOMPARE(header->findChild<QLabel *>(QStringLiteral("hubHeaderTitle"))->text(), QStringLiteral("Financial Dashboard"));
        QCOMPARE(header->findChild<QLabel *>(QStringLiteral("hubHeaderLine"))->text(),
                 QStringLiteral("Track your hotel's financial performance"));
        QVERIFY(!texts.contains(QStringLiteral("Welcome back,")));
        for (QWidget *card : hub->cards())
            QCOMPARE(card->findChild<QWidget *>(QStringLiteral("hubCardPicture"))->size(), QSize(150, 150));
        QCOMPARE(hub->profile().offlineMs, 3000);
        QVERIFY(hub->profile().centredTitle);
    }
}

void ProfitLossTest::hotelHubsOwnEntryReturnsBelow()
{
    AppHarness app({1280, 800});
    app.signIn(BusinessKind::Hotel);
    QWidget *below = app.push(new QWidget);
    auto *hub = app.open<RecordHubScreen>("FinancialDataScreen", BusinessKind::Hotel);
    QVERIFY(hub);
    QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
    const int depth = app.depth();
    const MenuEntry *own = nullptr;
    for (const MenuEntry &e : hub->profile().menu)
        if (e.selected)
            own = &e;
    QVERIFY(own);
    QCOMPARE(own->title, QStringLiteral("Financial Data"));
    hub->activate(*own);
    QVERIFY(app.waitFor([&] { return app.depth() == depth - 1; }));
    QCOMPARE(app.top(), below);
}

void ProfitLossTest::hotelViewMarksRowsAndItsWait()
{
    AppHarness app({1280, 900});
    const QString path = ProfitLossSetup::of(BusinessKind::Hotel).call.path;
    app.server().on("POST", path, ScriptedServer::json(200, R"({"success":true,"totals":{"income":350},"receipts":[
        {"guest_name":"Asha","receipt_date":"2026-03-02","amount_paid":150},
        {"guest_name":"Ravi","receipt_date":"2026-03-03","amount_paid":200}]})"));
    app.signIn(BusinessKind::Hotel);
    auto *page = app.open<ProfitLossPage>("HotelProfitLossScreen", BusinessKind::Hotel);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }));
    // "Data loaded successfully" has had its two seconds.
    QVERIFY(app.waitFor([&] { return app.snack().isEmpty(); }));
    auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("profitLossContent"));
    QVERIFY(scroll);
    // Two rows, one thin line between them.
    QWidget *receipts = page->findChild<QWidget *>(QStringLiteral("section:Guest Receipts"));
    QVERIFY(receipts);
    const QList<QFrame *> rules = receipts->findChildren<QFrame *>(QStringLiteral("rowSeparator"));
    QCOMPARE(rules.size(), 1);
    scroll->ensureWidgetVisible(rules.first(), 0, 0);
    app.settle();
    VERIFY_SEEN(rules.first());
    QCOMPARE(rules.first()->height(), 1);
    // An empty list: the info mark before its words.
    QWidget *expenses = page->findChild<QWidget *>(QStringLiteral("section:Expenses"));
    QVERIFY(expenses);
    auto *info = expenses->findChild<QLabel *>(QStringLiteral("sectionEmptyIcon"));
    auto *none = expenses->findChild<QLabel *>(QStringLiteral("sectionEmpty"));
    QVERIFY(info && none);
    scroll->ensureWidgetVisible(none, 0, 0);
    app.settle();
    VERIFY_SEEN(info);
    VERIFY_SEEN(none);
    QCOMPARE(none->text(), QStringLiteral("No data found for selected period"));
    QVERIFY(info->x() + info->width() <= none->x());

    // Apply waits with "Loading..." and a white ring in place of its mark.
    ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"totals":{"income":1}})");
    held.held = true;
    app.server().on("POST", path, held);
    QPushButton *apply = page->filter()->applyButton();
    QVERIFY(apply);
    scroll->ensureWidgetVisible(apply, 0, 0);
    app.settle();
    app.advance(ProfitLossLimiter::kSpacingMs);
    const int applyWidth = apply->width();
    page->load(Period::ofMonth(2025, 1));
    QVERIFY(app.waitFor([&] { return app.server().requestsTo(path).size() == 2; }));
    QCOMPARE(apply->text(), QStringLiteral("Loading..."));
    auto *ring = apply->findChild<QWidget *>(QStringLiteral("applyBusyRing"));
    VERIFY_SEEN(ring);
    QCOMPARE(ring->size(), QSize(16, 16));
    QVERIFY(apply->icon().isNull());
    // The ring before the words, clear of them, once the row has settled.
    app.settle();
    QCOMPARE(apply->width(), applyWidth);
    const int words = apply->fontMetrics().horizontalAdvance(apply->text());
    QVERIFY2(ring->geometry().right() < (apply->width() - words) / 2,
             qPrintable(QStringLiteral("ring to %1, words from %2").arg(ring->geometry().right()).arg((apply->width() - words) / 2)));
    QVERIFY(ring->x() >= 0);
    QVERIFY(app.server().release(path));
    QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
    QVERIFY(!apply->findChild<QWidget *>(QStringLiteral("applyBusyRing")));
    QVERIFY(!apply->icon().isNull());
    QCOMPARE(apply->text(), page->setup().applyText);
}

// The hotel's figures: income and profit in its green #28A745, expenses
// and loss in its red #DC3545, on the cards, the chart's columns and the
// rows; a loss named "Net Loss" and "Loss" with its amount unsigned; the
// count of a list of one "1 item"; the purple bar's lower corners rounded;
// no heading of the month over the cards.
void ProfitLossTest::hotelFiguresInItsGreenAndRed_data()
{
    QTest::addColumn<int>("net");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QColor>("colour");
    const QColor green(0x28, 0xA7, 0x45), red(0xDC, 0x35, 0x45);
    QTest::newRow("loss") << -2500 << QStringLiteral("Net Loss") << QStringLiteral("Loss") << QStringLiteral("₹2,500.00") << red;
    QTest::newRow("profit") << 800 << QStringLiteral("Net Profit") << QStringLiteral("Profit") << QStringLiteral("₹800.00") << green;
    QTest::newRow("even") << 0 << QStringLiteral("Net Profit") << QStringLiteral("Profit") << QStringLiteral("₹0.00") << green;
}

void ProfitLossTest::hotelFiguresInItsGreenAndRed()
{
    QFETCH(int, net);
    QFETCH(QString, card);
    QFETCH(QString, column);
    QFETCH(QString, amount);
    QFETCH(QColor, colour);
    const QColor green(0x28, 0xA7, 0x45), red(0xDC, 0x35, 0x45);
    AppHarness app({1280, 900});
    const QString path = ProfitLossSetup::of(BusinessKind::Hotel).call.path;
    const int expenses = 500 - net;
    app.server().on("POST", path, ScriptedServer::json(200, QJsonDocument(QJsonObject{
        {"success", true},
        {"totals", QJsonObject{{"income", 500}, {"receipts", 500}, {"sales", 0}, {"expenses", expenses}, {"profit_loss", net}}},
        {"receipts", QJsonArray{QJsonObject{{"guest_name", "Asha"}, {"room_number", "12"}, {"receipt_date", "2026-03-02"}, {"amount_paid", 500}}}},
        {"expenses", QJsonArray{QJsonObject{{"expense_type", "Laundry"}, {"payee_name", "Ravi"}, {"payment_date", "2026-03-04"},
                                            {"total_amount", expenses}}}}}).toJson(QJsonDocument::Compact)));
    app.signIn(BusinessKind::Hotel);
    auto *page = app.open<ProfitLossPage>("HotelProfitLossScreen", BusinessKind::Hotel);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }));
    QVERIFY(app.waitFor([&] { return app.snack().isEmpty(); }));
    app.settle();
    const auto ink = [](const QLabel *l) { return l->palette().color(QPalette::WindowText).rgb(); };
    const auto cardAmount = [&](const QString &title) {
        auto *c = page->findChild<QWidget *>(QStringLiteral("card:") + title);
        return c ? c->findChild<QLabel *>(QStringLiteral("cardAmount")) : nullptr;
    };
    QLabel *netAmount = cardAmount(card);
    QVERIFY(netAmount);
    VERIFY_SEEN(netAmount);
    QCOMPARE(netAmount->text(), amount);
    QCOMPARE(ink(netAmount), colour.rgb());
    QVERIFY(cardAmount(QStringLiteral("Total Income")) && cardAmount(QStringLiteral("Total Expenses")));
    QCOMPARE(ink(cardAmount(QStringLiteral("Total Income"))), green.rgb());
    QCOMPARE(ink(cardAmount(QStringLiteral("Total Expenses"))), red.rgb());
    // The chart: income, expenses and the net result, each in its colour.
    auto *chart = page->findChild<IncomeExpenseChart *>(QStringLiteral("profitLossChart"));
    QVERIFY(chart);
    const QList<FinBar> bars = chart->model().bars;
    QCOMPARE(bars.size(), 3);
    QCOMPARE(bars.at(0).bottom.rgb(), green.rgb());
    QCOMPARE(bars.at(1).bottom.rgb(), red.rgb());
    QCOMPARE(bars.at(2).label, column);
    QCOMPARE(bars.at(2).value, double(std::abs(net)));
    QCOMPARE(bars.at(2).bottom.rgb(), colour.rgb());
    // The rows' amounts, and a list of one counted as "1 item".
    auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("profitLossContent"));
    for (const auto &[title, rowInk, count] : {std::tuple{"Guest Receipts", green, "1 item"}, std::tuple{"Expenses", red, "1 item"},
                                             std::tuple{"Other Sales", QColor(), "0 items"}}) {
        auto *section = page->findChild<QWidget *>(QStringLiteral("section:") + QLatin1String(title));
        QVERIFY(section);
        auto *counted = section->findChild<QLabel *>(QStringLiteral("sectionCount"));
        QVERIFY(counted);
        scroll->ensureWidgetVisible(section, 0, 0);
        app.settle();
        VERIFY_SEEN(counted);
        QCOMPARE(counted->text(), QLatin1String(count));
        if (!rowInk.isValid())
            continue;
        const QList<QLabel *> amounts = section->findChildren<QLabel *>(QStringLiteral("rowAmount"));
        QCOMPARE(amounts.size(), 1);
        QCOMPARE(ink(amounts.first()), rowInk.rgb());
    }
    // No heading of the month over the cards (the filter says it).
    const QString month = page->shownPeriod()->label(QStringLiteral("MMMM yyyy"));
    for (const QLabel *l : page->findChildren<QLabel *>())
        QVERIFY2(l->text() != month, qPrintable(month));
    // The purple bar: its lower corners cut round, the page showing there.
    scroll->verticalScrollBar()->setValue(0);
    app.settle();
    QWidget *bar = page->findChild<QWidget *>(QStringLiteral("pageHeader"));
    QVERIFY(bar);
    const QImage drawn = page->grab().toImage();
    const qreal dpr = drawn.devicePixelRatio();
    const QPoint foot = bar->mapTo(page, QPoint(0, bar->height() - 1));
    const QColor corner = drawn.pixelColor(foot * dpr);
    const QColor middle = drawn.pixelColor((foot + QPoint(bar->width() / 2, 0)) * dpr);
    const QColor purple = Tokens::HotelGuests::primary;
    QVERIFY2(std::abs(middle.red() - purple.red()) < 30 && std::abs(middle.blue() - purple.blue()) < 30, qPrintable(middle.name()));
    QVERIFY2(std::abs(corner.red() - purple.red()) > 60 || std::abs(corner.green() - purple.green()) > 60, qPrintable(corner.name()));
}

// "Apply Filter" waits 300 ms for the last press: three presses within it
// load once, 300 ms after the last; a page closed within the 300 ms loads
// nothing.
void ProfitLossTest::hotelApplyTakesTheLastPress()
{
    AppHarness app({1280, 900});
    const QString path = ProfitLossSetup::of(BusinessKind::Hotel).call.path;
    app.server().on("POST", path, ScriptedServer::json(200, R"({"success":true,"totals":{"income":1}})"));
    app.signIn(BusinessKind::Hotel);
    // The page over another, so that its back arrow closes it.
    auto *below = new QWidget;
    below->setObjectName(QStringLiteral("below"));
    app.push(below);
    QPointer<ProfitLossPage> page = app.open<ProfitLossPage>("HotelProfitLossScreen", BusinessKind::Hotel);
    QVERIFY(page);
    QCOMPARE(app.depth(), 2);
    QVERIFY(app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }));
    const auto asked = [&] { return app.server().requestsTo(path).size(); };
    QCOMPARE(asked(), 1);
    app.advance(ProfitLossLimiter::kSpacingMs);
    QPushButton *apply = page->filter()->applyButton();
    QVERIFY(apply);
    page->findChild<QScrollArea *>(QStringLiteral("profitLossContent"))->ensureWidgetVisible(apply, 0, 0);
    app.settle();
    for (int press = 0; press < 3; ++press) {
        if (press > 0)
            app.advance(100);
        QVERIFY(app.click(apply));
    }
    app.advance(299);
    QCOMPARE(asked(), 1);
    app.advance(1);
    QVERIFY(app.waitFor([&] { return asked() == 2 && !page->isLoading(); }));
    app.advance(2000);
    QCOMPARE(asked(), 2);

    QVERIFY(app.click(apply));
    app.advance(100);
    auto *header = page->findChild<PageHeader *>(QStringLiteral("pageHeader"));
    QVERIFY(header);
    QVERIFY(app.click(header->backButton()));
    QVERIFY(app.waitFor([&] { return app.top() == below; }));
    app.advance(2000);
    QVERIFY(!page);
    QCOMPARE(asked(), 2);
}

// A card's line under its title takes two lines at most, the rest cut
// with an ellipsis and whole in its tooltip.
void ProfitLossTest::hotelHubLinesStopAtTwo()
{
    AppHarness app({700, 800});
    app.signIn(BusinessKind::Hotel);
    RecordHubSetup setup = FinancialHubs::hotel();
    const QString longLine = QStringLiteral("View bills and receipts of every guest, every room, every stay and every "
                                            "counter sale of the month, with their taxes and their discounts");
    setup.cards[1].subtitle = longLine;
    auto *hub = app.push(static_cast<RecordHubScreen *>(FinancialHubs::make(setup)));
    QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
    app.settle();
    auto *line = hub->cards().at(1)->findChild<ClampedLabel *>(QStringLiteral("hubCardLine"));
    QVERIFY(line);
    VERIFY_SEEN(line);
    QCOMPARE(line->fullText(), longLine);
    QCOMPARE(line->text().count(QLatin1Char('\n')), 1);
    QVERIFY(line->text().endsWith(QChar(0x2026)));
    QCOMPARE(line->toolTip(), longLine);
    // Whole in the card: both lines drawn, none cut at their foot.
    QVERIFY(line->height() >= 2 * line->fontMetrics().lineSpacing());
    // A short line stays whole, on one line.
    auto *shortLine = hub->cards().at(0)->findChild<ClampedLabel *>(QStringLiteral("hubCardLine"));
    QVERIFY(shortLine);
    QCOMPARE(shortLine->text(), QStringLiteral("View financial reports and analysis"));
}

// Started on Bluetooth alone, the library's hub counts as offline: its
// orange word and the banner, and no count is asked; Ethernet then says
// the connection is back and fetches the count, more than nine reading "9+".
void ProfitLossTest::libraryHubStartsOfflineThenCounts()
{
    AppHarness app({1280, 800});
    const QString unread = QStringLiteral("/institute/get_unread_count1");
    app.server().on("POST", unread, ScriptedServer::json(200, R"({"success":true,"unread_count":12})"));
    const SignedInUser user = app.signIn(BusinessKind::Library);
    app.env.connectivity.set({NetworkKind::Bluetooth});
    auto *hub = app.open<RecordHubScreen>("FinancialDataScreen", BusinessKind::Library);
    QVERIFY(hub);
    QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
    app.settle();
    QVERIFY(!hub->isConnected());
    VERIFY_SNACK_SEEN(app, QStringLiteral("No internet connection. Some features may not work."));
    VERIFY_SEEN(hub->findChild<QWidget *>(QStringLiteral("offlineIcon")));
    VERIFY_SEEN(hub->findChild<QWidget *>(QStringLiteral("noInternetBanner")));
    QVERIFY(app.server().requestsTo(unread).isEmpty());
    QCOMPARE(hub->badgeCount(), 0);
    QVERIFY(!hub->findChild<QLabel *>(QStringLiteral("unreadBadge"))->isVisible());

    app.env.connectivity.set({NetworkKind::Ethernet});
    QVERIFY(app.waitFor([&] { return hub->badgeCount() == 12; }));
    VERIFY_SNACK_SEEN(app, QStringLiteral("Internet connection restored!"));
    QCOMPARE(app.server().requestsTo(unread).size(), 1);
    QCOMPARE(app.server().requestsTo(unread).first().form().queryItemValue("user_id"), user.userId);
    auto *badge = hub->findChild<QLabel *>(QStringLiteral("unreadBadge"));
    VERIFY_SEEN(badge);
    QCOMPARE(badge->text(), QStringLiteral("9+"));
    QVERIFY(!hub->findChild<QWidget *>(QStringLiteral("offlineIcon"))->isVisible());
}

// The hubs' unread count: a 403 changes nothing (the user stays, the badge
// keeps its count), a time-out and a refused token each say so on the
// console; a refused token still ends the session.
void ProfitLossTest::hubBadgeAnswers_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("slow");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("signedIn");
    for (const BusinessKind kind : {BusinessKind::Library, BusinessKind::Hotel}) {
        const QByteArray k = kind == BusinessKind::Library ? "library" : "hotel";
        QTest::newRow(k + ", 403") << kind << 403 << false << QString() << true;
        QTest::newRow(k + ", time-out") << kind << 200 << true << QStringLiteral("Unread count request timed out") << true;
        QTest::newRow(k + ", 401") << kind << 401 << false << QStringLiteral("Token expired while loading unread count") << false;
    }
}

void ProfitLossTest::hubBadgeAnswers()
{
    QFETCH(BusinessKind, kind);
    QFETCH(int, status);
    QFETCH(bool, slow);
    QFETCH(QString, line);
    QFETCH(bool, signedIn);
    AppHarness app({1280, 800});
    const QString unread = QStringLiteral("/institute/get_unread_count1");
    ScriptedServer::Reply reply = ScriptedServer::json(status, R"({"success":false,"message":"Forbidden"})");
    reply.held = slow;
    app.server().on("POST", unread, reply);
    app.signIn(kind);
    if (!line.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(line));
    auto *hub = app.open<RecordHubScreen>("FinancialDataScreen", kind);
    QVERIFY(hub);
    QVERIFY(app.waitFor([&] { return app.server().requestsTo(unread).size() == 1; }));
    if (slow)
        app.advance(6000);
    app.settle();
    QCOMPARE(bool(AuthService::getCurrentUser()), signedIn);
    if (signedIn) {
        QCOMPARE(app.top(), static_cast<QWidget *>(hub));
        QCOMPARE(hub->badgeCount(), 0);
    }
}

// No one signed in: the library hub says the session is over and ends
// it without asking, the cached account record gone, the login screen
// the only page.
void ProfitLossTest::libraryHubWithoutUserEndsAtLogin()
{
    AppHarness app({1280, 800});
    QVERIFY(UserDataStore::instance().saveUserData(QJsonObject{{"id", 42}, {"name", "Ananya"}, {"email", "a@lib.test"}}));
    ScreenContext nobody{BusinessKind::Library, {}, {}};
    QWidget *hub = ScreenCatalogue::buildPassed(QStringLiteral("FinancialDataScreen"), nobody);
    QVERIFY(hub);
    app.push(hub);
    QVERIFY(app.waitFor([&] { return app.top() && QByteArray(app.top()->metaObject()->className()) == "LoginScreen"; }));
    QCOMPARE(app.depth(), 1);
    // Reached with no answer given: no logout question stood on the way.
    QVERIFY(app.loginNotice().startsWith(QStringLiteral("User session expired")));
    QVERIFY(!UserDataStore::instance().getUserData());
    QVERIFY(!AuthService::getCurrentUser());
}

void ProfitLossTest::aHundredThousandRowsShowAScreenfulAtATime_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("payload"); // where the lists stand: under it, or at the top when empty
    QTest::addColumn<QString>("nameKey");
    QTest::addColumn<QString>("firstTitle");
    QTest::newRow("institute") << BusinessKind::Institute << kInstitutePath << QByteArray() << QStringLiteral("student_name")
                               << QStringLiteral("Student 1");
    QTest::newRow("gym") << BusinessKind::Gym << QStringLiteral("/institute/gym_profitloss_api1") << QByteArray("data")
                         << QStringLiteral("member_name") << QStringLiteral("Student 1");
    QTest::newRow("library") << BusinessKind::Library << QStringLiteral("/institute/library_profit_loss_api1") << QByteArray()
                             << QStringLiteral("member_name") << QStringLiteral("Student 1 (N/A)");
}

// A month of a hundred thousand receipts passes any limit of a whole answer:
// its lists are read as they come, the totals are the answer's, and the
// rows are made a screenful ahead of the scrolling, in order.
void ProfitLossTest::aHundredThousandRowsShowAScreenfulAtATime()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, path);
    QFETCH(QByteArray, payload);
    QFETCH(QString, nameKey);
    QFETCH(QString, firstTitle);
    constexpr int kRows = 100000;
    QByteArray rows;
    rows.reserve(kRows * 120);
    for (int i = 1; i <= kRows; ++i) {
        if (i > 1)
            rows += ',';
        rows += "{\"" + nameKey.toUtf8() + "\":\"Student " + QByteArray::number(i)
              + "\",\"receipt_date\":\"2026-03-05\",\"amount_paid\":1000,\"notes\":\"paid at the desk in cash\"}";
    }
    const QByteArray figures = R"("total_income":100000000,"total_receipts":100000000,"total_expenses":0,"profit_loss":100000000,)";
    const QByteArray lists = figures + "\"receipts\":[" + rows + "]";
    const QByteArray body = payload.isEmpty() ? "{\"success\":true," + lists + "}"
                                              : "{\"success\":true,\"" + payload + "\":{" + lists + "}}";
    QVERIFY(body.size() > 8 * 1024 * 1024); // past the limit of a whole answer
    AppHarness app({1280, 900});
    app.server().on("POST", path, ScriptedServer::json(200, body));
    app.signIn(kind);
    auto *page = app.open<ProfitLossPage>(ProfitLossSetup::of(kind).screenName, kind);
    QVERIFY(page);
    QVERIFY(app.waitFor([&] { return page->report().has_value() && !page->isLoading(); }));
    app.settle();
    QCOMPARE(page->view(), QStringLiteral("content"));
    QWidget *receipts = page->findChild<QWidget *>(QStringLiteral("section:Income (Receipts)"))
                            ? page->findChild<QWidget *>(QStringLiteral("section:Income (Receipts)"))
                            : page->findChild<QWidget *>(QStringLiteral("section:Income (Gym Receipts)"));
    QVERIFY(receipts);
    QCOMPARE(receipts->findChild<QLabel *>(QStringLiteral("sectionTotal"))->text(), QStringLiteral("₹100,000,000.00"));
    const auto titles = [&] {
        QStringList out;
        for (QWidget *row : receipts->findChildren<QWidget *>(QStringLiteral("sectionRow")))
            out << row->findChild<QLabel *>(QStringLiteral("rowTitle"))->text();
        return out;
    };
    const QStringList first = titles();
    QVERIFY2(!first.isEmpty() && first.size() < 200, qPrintable(QString::number(first.size())));
    QCOMPARE(first.first(), firstTitle);
    // Scrolled to the end of what is made, more come, in the answer's order.
    auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("profitLossContent"));
    QVERIFY(scroll);
    for (int turn = 0; turn < 3; ++turn) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        app.settle();
    }
    const QStringList later = titles();
    QVERIFY2(later.size() > first.size() && later.size() < 1000, qPrintable(QString::number(later.size())));
    for (int i = 0; i < later.size(); ++i)
        QVERIFY2(later[i].startsWith(QStringLiteral("Student %1").arg(i + 1)), qPrintable(later[i]));
}

// Every screen name the program's menus, dashboard cards, hub cards, search
// palettes and named routes use resolves through the screen catalogue: to its
// screen where it is built, else to a page that says it is not built yet.

#include "fresh_run.h"
#include "test_main.h"
#include "screens/dashboards/common/dashboard_config.h"
#include "screens/dashboards/gym/members/gym_member_info_screen.h"
#include "test_env.h"
#include "ui/dashboard/finance_panel.h"
#include "ui/navigator.h"
#include "ui/placeholder_page.h"
#include "ui/screen_catalogue.h"
#include "ui/client_parts.h"
#include "ui/shell/entry_checks.h"
#include "ui/shell/search_catalogue.h"
#include "ui/shell/shell_menu.h"

#include <QLabel>
#include <QProcess>
#include <QTest>

namespace {

// One use of a name: where it came from, the name or route, and a title.
struct Use
{
    BusinessKind kind;
    QString where;
    QString name;  // a screen name, or empty for a route
    QString route; // a route, or empty
    QString title; // what the place calls it
};

constexpr const auto &kKinds = BusinessKinds::all();

QString kindName(BusinessKind kind) { return BusinessKinds::category(kind); }

void addMenu(QList<Use> &uses, BusinessKind kind, const QList<MenuEntry> &menu)
{
    for (const MenuEntry &e : menu) {
        if (!e.screen.isEmpty() || !e.route.isEmpty())
            uses.append({kind, QStringLiteral("menu"), e.screen, e.route, e.title});
        addMenu(uses, kind, e.children);
    }
}

QList<Use> allUses()
{
    QList<Use> uses;
    SearchPaletteParams params;
    params.userId = QStringLiteral("1");
    for (BusinessKind kind : kKinds) {
        addMenu(uses, kind, ShellMenu::dashboardMenu(kind));
        const QList<GlobalSearchEntry> entries = SearchCatalogue::entries(kind, params);
        for (const GlobalSearchEntry &e : entries)
            if (!e.page.isEmpty())
                uses.append({kind, QStringLiteral("palette"), e.page, {}, e.title});
        for (const SearchFormAction &a : SearchCatalogue::formActions(kind)) {
            QString title = a.action;
            for (const GlobalSearchEntry &e : entries)
                if (e.isForm && e.action == a.action)
                    title = e.title;
            uses.append({kind, QStringLiteral("palette form"), a.screen, {}, title});
        }
        const DashboardConfig &config = DashboardConfig::of(kind);
        uses.append({kind, QStringLiteral("dashboard"), config.screenName, {}, config.title});
        uses.append({kind, QStringLiteral("account card"), config.editorScreen, {}, QStringLiteral("Edit")});
        for (const CardDef &card : config.cards)
            if (card.actions)
                for (const QJsonObject &data : {QJsonObject{}, QJsonObject{{"has_qr", true}, {"hasQr", true}}})
                    for (const CardActionDef &action : card.actions(data))
                        if (!action.screen.isEmpty())
                            uses.append({kind, QStringLiteral("card ") + card.title, action.screen, {}, action.label});
        const auto [profitLoss, expenses] = FinancePanel::targetsOf(kind);
        uses.append({kind, QStringLiteral("finance panel"), profitLoss, {}, {}});
        uses.append({kind, QStringLiteral("finance panel"), expenses, {}, {}});
    }
    for (const QString &route : GymMemberInfoScreen::cardRoutes())
        uses.append({BusinessKind::Gym, QStringLiteral("members hub"), {}, route, {}});
    for (const char *name : {"TermsAndConditionsPage", "PrivacyPolicyPage", "NotificationScreen", "AppUpdateScreen",
                             "SpecialOfferScreen", "LoginScreen", "RegisterPage", "BlockedScreen"})
        uses.append({BusinessKind::Gym, QStringLiteral("program"), QString::fromLatin1(name), {}, {}});
    return uses;
}

} // namespace

class TestScreenCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void everyNameResolves()
    {
        QStringList missing;
        for (const Use &use : allUses()) {
            const ScreenEntry *entry = use.route.isEmpty() ? ScreenCatalogue::find(use.name, use.kind)
                                                           : ScreenCatalogue::findRoute(use.route, use.kind);
            if (!entry)
                missing << QStringLiteral("%1 %2: %3 \"%4\"").arg(kindName(use.kind), use.where,
                                                                  use.route.isEmpty() ? use.name : use.route, use.title);
            else if (entry->kind && *entry->kind != use.kind)
                missing << QStringLiteral("%1 %2: %3 is a screen of another kind").arg(kindName(use.kind), use.where, entry->name);
        }
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    // The features' drawer and palette entries each have a place of their
    // own (two in one place would list in the order the libraries load), and
    // every sub-entry a group to go in.
    void featureEntriesHaveTheirPlaces()
    {
        const QStringList faults = ShellMenu::registrationFaults() + SearchCatalogue::registrationFaults();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The check the program makes as its screens load finds nothing wrong in
    // any kind's drawer and palette.
    void startCheckHoldsForEveryKind_data()
    {
        QTest::addColumn<int>("kind");
        for (const BusinessKind kind : kKinds)
            QTest::newRow(qPrintable(kindName(kind))) << int(kind);
    }
    void startCheckHoldsForEveryKind()
    {
        QFETCH(int, kind);
        const QStringList faults = EntryChecks::faults(BusinessKind(kind));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY2(EntryChecks::allFaults().isEmpty(), qPrintable(EntryChecks::allFaults().join(QLatin1Char('\n'))));
    }

    // What it refuses: an entry of one kind that reaches no page of that kind
    // (the library's sales screen, whose desks serve no institute).
    void startCheckFindsWhatCannotOpen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("formScreen");
        QTest::addColumn<QString>("fault");
        QTest::newRow("drawer: another kind's screen")
            << "LibraryCreateSalesScreen" << "" << "" << ""
            << "institute drawer \"Probe\": LibraryCreateSalesScreen is a screen of the library only";
        QTest::newRow("drawer: no such screen")
            << "NoSuchScreen" << "" << "" << "" << "institute drawer \"Probe\": NoSuchScreen is no screen";
        QTest::newRow("drawer: another kind's route")
            << "" << "/gym_expensee" << "" << "" << "institute drawer \"Probe\": /gym_expensee is a screen of the gym only";
        QTest::newRow("search page of another kind")
            << "" << "" << "HotelExpenseViewScreen" << ""
            << "institute search \"Probe\": HotelExpenseViewScreen is a screen of the hotel only";
        QTest::newRow("search form without its form") << "" << "" << "" << "" << "institute search \"Form\": no form probe_form";
        QTest::newRow("search form opening another kind's screen")
            << "" << "" << "" << "LibraryCreateSalesScreen"
            << "institute search form probe_form: LibraryCreateSalesScreen is a screen of the library only";
    }
    void startCheckFindsWhatCannotOpen()
    {
        QFETCH(QString, screen);
        QFETCH(QString, route);
        QFETCH(QString, page);
        QFETCH(QString, formScreen);
        QFETCH(QString, fault);
        const BusinessKind kind = BusinessKind::Institute;
        QList<MenuEntry> menu = ShellMenu::dashboardMenu(kind);
        if (!screen.isEmpty() || !route.isEmpty()) {
            MenuEntry probe = ShellMenu::entry(0, "Probe", "");
            probe.screen = screen;
            probe.route = route;
            menu[2].children.append(probe); // in a group, too
        }
        QList<GlobalSearchEntry> palette = SearchCatalogue::entries(kind, {});
        if (!page.isEmpty())
            palette.append({.title = QStringLiteral("Probe"), .page = page});
        QList<SearchFormAction> forms = SearchCatalogue::formActions(kind);
        if (screen.isEmpty() && route.isEmpty() && page.isEmpty())
            palette.append({.title = QStringLiteral("Form"), .isForm = true, .action = QStringLiteral("probe_form")});
        if (!formScreen.isEmpty())
            forms.append({QStringLiteral("probe_form"), formScreen, {}});
        QCOMPARE(EntryChecks::reachFaults(kind, menu, palette, forms), QStringList{fault});
    }

    // The module's loader also starts what the program runs once the client
    // is in (its sheet, its checks): it runs where the client is linked into
    // the program too, once.
    void loaderRunsOnceWhereTheClientIsLinkedIn()
    {
        QVERIFY(ClientParts::loaded()); // this program links the client
        int runs = 0;
        ClientParts::setLoader([&runs] {
            ++runs;
            return true;
        });
        QVERIFY(ClientParts::load());
        QVERIFY(ClientParts::load());
        QCOMPARE(runs, 1);
    }

    // The program stops on one as its screens load, naming it, rather than
    // when the entry is chosen. Asked in a copy of this test program, which
    // is to end so.
    void theProgramStopsOnAFaultAsItsScreensLoad()
    {
        if (qEnvironmentVariableIsSet("TESSA_START_CHECK_CHILD")) {
            ShellMenu::add(BusinessKind::Institute, 100000, ShellMenu::entry(0, "Probe Sales", "LibraryCreateSalesScreen"));
            QWidget window;
            ClientParts::load()->startInProgram(&window);
            QFAIL("the program started with an entry that cannot open");
        }
        const FreshRun run = runAgainAlone(QStringLiteral("TestScreenCatalogue"), QStringLiteral("theProgramStopsOnAFaultAsItsScreensLoad"),
                                           QStringLiteral("TESSA_START_CHECK_CHILD"));
        QVERIFY(run.finished);
        const QByteArray &said = run.said;
        QCOMPARE(run.exitStatus, QProcess::CrashExit);
        QVERIFY2(said.contains("institute drawer \"Probe Sales\": LibraryCreateSalesScreen is a screen of the library only"),
                 said.constData());
    }

    // Every registered screen is built and opens itself, under its route.
    void builtScreensOpenThemselves()
    {
        TestEnv env;
        Navigator nav;
        nav.push(new QWidget);
        QVERIFY(!ScreenCatalogue::entries().isEmpty());
        for (const ScreenEntry &entry : ScreenCatalogue::entries()) {
            QVERIFY2(entry.make, qPrintable(entry.name));
            ScreenContext context;
            context.kind = entry.kind.value_or(BusinessKind::Gym);
            QWidget *page = ScreenCatalogue::open(nav.top(), entry.name, context);
            QVERIFY(page);
            QVERIFY2(!qobject_cast<PlaceholderPage *>(page), qPrintable(entry.name));
            QCOMPARE(Navigator::routeNameOf(page), entry.route);
            nav.resetTo(new QWidget);
            QCoreApplication::processEvents();
            // Outside an event loop the pages left behind are only marked for
            // deletion: gone, as in the program, so the stack stays one page deep.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Kinds keep their own screens under one name; a name of every kind
    // serves all of them.
    void lookupByKind()
    {
        ScreenCatalogue::add({"CatalogueProbe", BusinessKind::Hotel, "/catalogue-probe-hotel", {}, {}});
        ScreenCatalogue::add({"CatalogueProbe", {}, {}, QStringLiteral("Probe"), {}});
        QCOMPARE(ScreenCatalogue::find("CatalogueProbe", BusinessKind::Hotel)->route, QStringLiteral("/catalogue-probe-hotel"));
        QCOMPARE(ScreenCatalogue::find("CatalogueProbe", BusinessKind::Gym)->title, QStringLiteral("Probe"));
        QVERIFY(!ScreenCatalogue::find("NoSuchScreen", BusinessKind::Gym));

        // A test's stand-in takes the screen's place while it lives.
        TestEnv env;
        Navigator nav;
        nav.push(new QWidget);
        {
            ScreenCatalogue::Override probe("CatalogueProbe", BusinessKind::Hotel, [](const ScreenContext &c) {
                auto *w = new QWidget;
                w->setObjectName(c.user.email);
                return w;
            });
            QVERIFY(ScreenCatalogue::isBuilt("CatalogueProbe", BusinessKind::Hotel));
            SignedInUser user;
            user.email = QStringLiteral("front@desk.in");
            QWidget *page = ScreenCatalogue::open(nav.top(), "CatalogueProbe", {BusinessKind::Hotel, user, {}});
            QCOMPARE(page->objectName(), QStringLiteral("front@desk.in"));
            QCOMPARE(Navigator::routeNameOf(page), QStringLiteral("/catalogue-probe-hotel"));
        }
        QVERIFY(!ScreenCatalogue::isBuilt("CatalogueProbe", BusinessKind::Hotel));
        QVERIFY(qobject_cast<PlaceholderPage *>(ScreenCatalogue::build("CatalogueProbe", {BusinessKind::Hotel, {}, {}})));
    }
};

TESSA_TEST_MAIN(TestScreenCatalogue)
#include "test_screen_catalogue.moc"

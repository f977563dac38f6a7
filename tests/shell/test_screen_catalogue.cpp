// Every screen name the program's menus, dashboard cards, hub cards, search
// palettes and named routes use resolves through the screen catalogue: to its
// screen where it is built, else to a page that says it is not built yet.

#include "test_main.h"
#include "screens/dashboards/common/dashboard_config.h"
#include "screens/dashboards/gym/members/gym_member_info_screen.h"
#include "test_env.h"
#include "ui/dashboard/finance_panel.h"
#include "ui/navigator.h"
#include "ui/placeholder_page.h"
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue.h"
#include "ui/shell/shell_menu.h"

#include <QLabel>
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

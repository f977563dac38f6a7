/*
 * Checks that the list of kinds, the category spelling of each, the dashboard routes and the
 * screen catalogue agree with one another. The category text ties them together: it is read back
 * into a kind, and the sign-in turns it into a route that the catalogue must know. Rows are built
 * from BusinessKinds::all(), so a kind added there is tested without a new row. The tables made on
 * first ask are tested apart, with makers that record their calls.
 */
#include "business_kind_metatype.h"
#include "models/business_kind.h"
#include "screens/account/login_screen.h"
#include "test_main.h"
#include "ui/screen_catalogue.h"

#include <QSet>
#include <QTest>

// The kinds' one list and what each kind is spelt and opens as.
class TestBusinessKinds : public QObject
{
    Q_OBJECT
private slots:
    void categoriesReadBack_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read"); // the kind read, as its category; empty: none
        for (const BusinessKind kind : BusinessKinds::all()) {
            const QString c = BusinessKinds::category(kind);
            QTest::addRow("%s", qPrintable(c)) << c << c;
            QTest::addRow("%s upper", qPrintable(c)) << c.toUpper() << c;
            QTest::addRow("%s padded", qPrintable(c)) << QStringLiteral(" %1 ").arg(c) << c;
        }
        // Near misses must read as no kind, not as the closest one. The quotes in the row name
        // keep the empty text visible in the test's output.
        for (const char *other : {"", "gyms", "school", "hotel library"})
            QTest::addRow("'%s'", other) << QString::fromLatin1(other) << QString();
    }
    void categoriesReadBack()
    {
        QFETCH(QString, typed);
        QFETCH(QString, read);
        const std::optional<BusinessKind> kind = BusinessKinds::fromCategory(typed);
        // No kind is turned into the empty text the rows use, so one comparison covers both
        // outcomes.
        QCOMPARE(kind ? BusinessKinds::category(*kind) : QString(), read);
    }

    void everyKindOnceWithItsOwnSpelling()
    {
        // Sets drop duplicates, so a kind listed twice, or two kinds sharing a spelling, leaves a
        // set smaller than the list.
        QSet<int> kinds;
        QSet<QString> spellings;
        for (const BusinessKind kind : BusinessKinds::all()) {
            kinds.insert(int(kind));
            spellings.insert(BusinessKinds::category(kind));
        }
        QCOMPARE(kinds.size(), int(BusinessKinds::all().size()));
        QCOMPARE(spellings.size(), int(BusinessKinds::all().size()));
    }

    // The route the sign-in opens for an account's category is that kind's
    // dashboard, and the catalogue knows it under the dashboard's name.
    void dashboardRoutesOpenTheKindsDashboard_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        for (const BusinessKind kind : BusinessKinds::all())
            QTest::addRow("%s", qPrintable(BusinessKinds::category(kind))) << kind;
    }
    void dashboardRoutesOpenTheKindsDashboard()
    {
        QFETCH(BusinessKind, kind);
        // The category goes in as upper case, so the route lookup has to ignore case just as the
        // category reading does.
        const QString route = LoginScreen::dashboardRoute(BusinessKinds::category(kind).toUpper());
        QCOMPARE(route, BusinessKinds::dashboardRoute(kind));
        const ScreenEntry *entry = ScreenCatalogue::findRoute(route);
        // QVERIFY leaves the test on a null entry, so the lines below may read through the
        // pointer.
        QVERIFY(entry);
        QCOMPARE(entry->name, BusinessKinds::dashboardScreen(kind));
        QVERIFY(entry->kind == kind);
        QVERIFY(entry->make);
    }
    // A table of each kind is made the first time its kind asks, once: the
    // kinds nobody asked for are never built.
    void aKindsTableIsMadeOnlyWhenItsKindAsks()
    {
        // Static, because a lambda that captures nothing can still reach it; only such a lambda
        // converts to the plain function pointer passed below.
        static QList<BusinessKind> made;
        made.clear();
        const auto make = [](BusinessKind kind) {
            made.append(kind);
            return BusinessKinds::category(kind);
        };
        const BusinessKinds::MadeOnFirstAsk<QString> tables(+make);
        QVERIFY(made.isEmpty());
        QCOMPARE(tables(BusinessKind::Hotel), QStringLiteral("hotel"));
        QCOMPARE(tables(BusinessKind::Hotel), QStringLiteral("hotel"));
        QCOMPARE(made, QList<BusinessKind>{BusinessKind::Hotel});
        // Equal addresses show that a later ask hands out the stored table itself.
        QCOMPARE(&tables(BusinessKind::Hotel), &tables(BusinessKind::Hotel));
        QCOMPARE(tables(BusinessKind::Library), QStringLiteral("library"));
        QCOMPARE(made, (QList<BusinessKind>{BusinessKind::Hotel, BusinessKind::Library}));
        // Four makers, one per kind.
        static int gyms = 0, others = 0;
        gyms = others = 0;
        const BusinessKinds::MadeOnFirstAsk<int> each(
            [] { return ++gyms; }, [] { return ++others; }, [] { return ++others; }, [] { return ++others; });
        // The first ask raises gyms to 1 and that 1 is kept; a maker run again would give 2.
        QCOMPARE(each(BusinessKind::Gym), 1);
        QCOMPARE(each(BusinessKind::Gym), 1);
        QCOMPARE(others, 0);
    }

    void noDashboardForAnotherCategory() { QCOMPARE(LoginScreen::dashboardRoute(QStringLiteral("school")), QString()); }
};

TESSA_TEST_GUILESS_MAIN(TestBusinessKinds)
#include "test_business_kinds.moc"

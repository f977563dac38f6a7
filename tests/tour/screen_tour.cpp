#include "app_harness.h"
#include "ui/screen_catalogue.h"
#include "screens/splash_screen.h"
#include "tour.h"
#include "ui/navigator.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

namespace {
// The account a route's screen is shown to: its own kind's.
BusinessKind kindOf(const QString &route)
{
    const ScreenEntry *entry = ScreenCatalogue::findRoute(route);
    return entry && entry->kind ? *entry->kind : BusinessKind::Institute;
}

} // namespace

class ScreenTour : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void splash()
    {
        AppHarness app;
        QVERIFY(app.waitFor([&] { return !app.top<SplashScreen>()->isCheckingPermissions(); }));
        tourSnapshot(*app.window(), QStringLiteral("splash"));
    }

    void routes_data()
    {
        QTest::addColumn<QString>("route");
        QStringList names = ScreenCatalogue::routes();
        names.sort();
        for (const QString &r : names)
            QTest::newRow(qPrintable(r)) << r;
    }
    void routes()
    {
        QFETCH(QString, route);
        AppHarness app({1280, 720}, AppHarness::Backend::StandIn);
        app.signIn(kindOf(route));
        app.nav().resetToNamed(route);
        QVERIFY(app.waitFor([&] { return Navigator::routeNameOf(app.top()) == route; }));
        QString name = route.mid(1);
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        tourSnapshot(*app.window(), QStringLiteral("route-") + name);
    }
};

TESSA_TEST_MAIN(ScreenTour)
#include "screen_tour.moc"

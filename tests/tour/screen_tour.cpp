#include "my_app.h"
#include "ui/screen_catalogue.h"
#include "screens/splash_screen.h"
#include "standin.h"
#include "test_env.h"
#include "tour.h"
#include "ui/navigator.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

namespace {
// The business kind whose session a route's screen needs.
// The account a route's screen is shown to: its own kind's.
QString categoryOf(const QString &route)
{
    const ScreenEntry *entry = ScreenCatalogue::findRoute(route);
    return BusinessKinds::category(entry && entry->kind ? *entry->kind : BusinessKind::Institute);
}

} // namespace

class ScreenTour : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void splash()
    {
        TestEnv env;
        MyApp app;
        app.resize(1280, 720);
        app.show();
        QVERIFY(waitUntil([&] { return !qobject_cast<SplashScreen *>(app.navigator()->top())->isCheckingPermissions(); }));
        tourSnapshot(app, QStringLiteral("splash"));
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
        TestEnv env;
        StandIn standIn;
        env.setServiceHost(standIn.backend->baseUrl());
        const QString kind = categoryOf(route);
        standIn.addAccount(kind + QStringLiteral("@demo.test"), kind);
        QVERIFY(standIn.signIn(kind + QStringLiteral("@demo.test")));
        MyApp app;
        app.resize(1280, 720);
        app.show();
        app.navigator()->resetToNamed(route);
        QVERIFY(waitUntil([&] { return Navigator::routeNameOf(app.navigator()->top()) == route; }));
        QString name = route.mid(1);
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        tourSnapshot(app, QStringLiteral("route-") + name);
    }
};

TESSA_TEST_MAIN(ScreenTour)
#include "screen_tour.moc"

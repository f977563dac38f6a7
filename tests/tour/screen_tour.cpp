#include "my_app.h"
#include "routes.h"
#include "screens/splash_screen.h"
#include "standin.h"
#include "test_env.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QtTest>

namespace {
QString tourDir()
{
    const QString build = qEnvironmentVariable("TESSA_BUILD_DIR", QDir::currentPath());
    QDir().mkpath(build + QStringLiteral("/screen-tour"));
    return build + QStringLiteral("/screen-tour");
}

// The business kind whose session a route's screen needs.
QString categoryOf(const QString &route)
{
    for (const char *kind : {"gym", "hotel", "library"})
        if (route.contains(QLatin1String(kind)))
            return QString::fromLatin1(kind);
    return QStringLiteral("institute");
}

// Renders what a person would see and checks it is not a blank page.
void snapshot(QWidget &root, const QString &name)
{
    QCoreApplication::processEvents();
    const QImage image = root.grab().toImage();
    QVERIFY2(!image.isNull(), qPrintable(name));
    int differing = 0;
    const QRgb corner = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            differing += image.pixel(x, y) != corner;
    QVERIFY2(differing > 50, qPrintable(name + QStringLiteral(" looks blank")));
    const QString file = tourDir() + QLatin1Char('/') + name + QStringLiteral(".png");
    QVERIFY2(image.save(file), qPrintable(file));
}
} // namespace

class ScreenTour : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void splash()
    {
        TestEnv env(1.0); // keep the splash on screen
        MyApp app;
        app.resize(1280, 720);
        app.show();
        QVERIFY(waitUntil([&] { return !qobject_cast<SplashScreen *>(app.navigator()->top())->isCheckingPermissions(); }));
        snapshot(app, QStringLiteral("splash"));
    }

    void routes_data()
    {
        QTest::addColumn<QString>("route");
        QStringList names = Routes::table().keys();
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
        snapshot(app, QStringLiteral("route-") + name);
    }
};

QTEST_MAIN(ScreenTour)
#include "screen_tour.moc"

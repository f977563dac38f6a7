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
#include <QScrollArea>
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

    // Every route at a phone's, a tablet's, a laptop's and a wide screen's
    // width; pages that scroll are also pictured whole.
    void routes_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QSize>("size");
        QStringList names = ScreenCatalogue::routes();
        names.sort();
        const QList<QSize> sizes{{420, 860}, {760, 900}, {1280, 720}, {1920, 1080}};
        for (const QString &r : names)
            for (const QSize &size : sizes)
                QTest::addRow("%s@%d", qPrintable(r), size.width()) << r << size;
    }
    void routes()
    {
        QFETCH(QString, route);
        QFETCH(QSize, size);
        AppHarness app(size, AppHarness::Backend::StandIn);
        app.signIn(kindOf(route));
        app.nav().resetToNamed(route);
        QVERIFY(app.waitFor([&] { return Navigator::routeNameOf(app.top()) == route; }));
        // Entrances and cross-fades run their course.
        app.advance(1500);
        QString name = route.mid(1);
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        name = QStringLiteral("route-%1@%2").arg(name).arg(size.width());
        tourSnapshot(*app.window(), name);
        // The page's main scrolling content, whole.
        QScrollArea *longest = nullptr;
        for (QScrollArea *scroll : app.top()->findChildren<QScrollArea *>())
            if (scroll->isVisible() && scroll->widget() && scroll->widget()->height() > scroll->viewport()->height() + 40
                && (!longest || scroll->viewport()->width() > longest->viewport()->width()))
                longest = scroll;
        if (longest)
            tourSnapshot(*longest->widget(), name + QStringLiteral("-whole"));
    }
};

TESSA_TEST_MAIN(ScreenTour)
#include "screen_tour.moc"

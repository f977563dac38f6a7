// The dashboard on screen is painted piece by piece as it loads: each change
// repaints only what it touched (a card's shadow where it was and where it
// is, a section that grew). Once it has settled, the window shows exactly
// what a whole new render of it gives: nothing left behind, nothing missed.
#include "core/clock.h"
#include "demo/demo_dashboard_records.h"
#include "demo/demo_finance.h"
#include "app_harness.h"
#include "screens/dashboards/common/card_engine.h"
#include "screens/dashboards/common/dashboard_screen.h"
#include "standin.h"
#include "test_env.h"
#include "ui/dashboard/metric_card.h"
#include "ui/navigator.h"
#include "test_main.h"
#include "test_pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

namespace {

bool settled(const DashboardScreen &screen)
{
    const DashboardConfig &config = DashboardConfig::of(screen.config().kind);
    for (const CardDef &card : config.cards) {
        MetricCard *view = screen.cardView(card.key);
        if (!screen.engine()->fetchedAt(card.key) || !view || view->isCounting())
            return false;
    }
    return screen.stage() == DashboardScreen::Stage::Ready && !screen.isWelcomeLoading() && !screen.isOverviewLoading()
        && !screen.findChild<QWidget *>(QStringLiteral("crossFade"));
}

} // namespace

class TestDashboardPainting : public QObject
{
    Q_OBJECT

private slots:
    void screenMatchesANewRenderOnceLoaded()
    {
        AppHarness app;
        StandIn standIn;
        app.env.setServiceHost(standIn.backend->baseUrl());
        const QString email = QStringLiteral("gym@demo.tessarivolund.test");
        const qint64 id = standIn.addAccount(email, QStringLiteral("gym"));
        QVERIFY(tessa::backend::addDemoDashboardRecords(standIn.backend->records(), id, QStringLiteral("gym"), Clock::now().date()));
        QVERIFY(tessa::backend::seedDemoFinance(standIn.backend->accounts(), standIn.backend->records(), Clock::nowMs()));
        QVERIFY(standIn.signIn(email));
        QWidget &window = *app.window();

        // The first start fetches every card; the next shows them from the cache.
        for (const char *start : {"fetched", "cached"}) {
            QPointer<DashboardScreen> screen = new DashboardScreen(DashboardConfig::of(BusinessKind::Gym));
            app.nav().resetTo(screen);
            QVERIFY2(waitUntil([&] { return screen && settled(*screen); }, 20000), start);
            QCOMPARE(TestPictures::pixelsUnlikeANewRender(window), 0);
        }
    }
};

TESSA_TEST_MAIN(TestDashboardPainting)
#include "test_dashboard_painting.moc"

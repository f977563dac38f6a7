// Launch to a dashboard whose cards are all cached: the time from making the
// page to every card shown. Figures are printed, not asserted; a run whose
// cards did not all come fails the benchmark. The memory at the dashboard is
// bench_dashboard_memory's (this process holds the stand-in too).
// Usage: bench_dashboard [runs] [kind]
#include "demo/demo_dashboard_records.h"
#include "screens/dashboards/common/card_engine.h"
#include "screens/dashboards/common/dashboard_screen.h"
#include "standin.h"
#include "test_env.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

namespace {
BusinessKind kindOf(const QString &name)
{
    if (name == QLatin1String("hotel"))
        return BusinessKind::Hotel;
    if (name == QLatin1String("institute"))
        return BusinessKind::Institute;
    if (name == QLatin1String("library"))
        return BusinessKind::Library;
    return BusinessKind::Gym;
}

// Shows a dashboard and waits until every card has a value; gives the ms.
double showOnce(BusinessKind kind, bool *allShown)
{
    QWidget window;
    window.resize(1280, 720);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *nav = new Navigator(&window);
    layout->addWidget(nav);
    QElapsedTimer timer;
    timer.start();
    auto *screen = new DashboardScreen(DashboardConfig::of(kind));
    nav->push(screen);
    window.show();
    const auto keys = DashboardConfig::of(kind).keys();
    auto done = [&] {
        if (!screen->engine()->cardsReady())
            return false;
        return std::all_of(keys.begin(), keys.end(), [&](const QString &k) { return screen->engine()->fetchedAt(k).has_value(); });
    };
    *allShown = waitUntil(done, 20000);
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's look, as its module applies it: without the application
    // sheet every widget would carry its own rules and cost several times more.
    Theme::apply(app);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString kindName = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("gym");
    const BusinessKind kind = kindOf(kindName);

    TestEnv env(1.0, TestEnv::Time::Real);
    StandIn standIn;
    env.setServiceHost(standIn.backend->baseUrl());
    const QString email = kindName + QStringLiteral("@bench.test");
    const qint64 id = standIn.addAccount(email, kindName);
    tessa::backend::addDemoDashboardRecords(standIn.backend->records(), id, kindName, QDate::currentDate());
    if (!standIn.signIn(email)) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    bool ok = false;
    const double first = showOnce(kind, &ok); // fills the card cache
    if (!ok) {
        std::fprintf(stderr, "first launch: some cards did not load\n");
        return 1;
    }
    std::printf("first launch (empty cache, cards fetched): %.1f ms\n", first);
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        times.append(showOnce(kind, &ok));
        if (!ok) {
            std::fprintf(stderr, "run %d: some cards missing\n", i + 1);
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("%s dashboard, every card cached: median %.1f ms, best %.1f ms, worst %.1f ms over %d runs\n",
                qPrintable(kindName), times.at(times.size() / 2), times.first(), times.last(), int(times.size()));
    return 0;
}

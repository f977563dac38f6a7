// Launch to a dashboard whose cards are all cached: the time from making the
// page to every card shown, and the processor time this thread spent on it
// (which a busy machine moves less: the stand-in answers in this thread too).
// Figures are printed, not asserted; a run whose cards did not all come fails
// the benchmark. The memory at the dashboard is bench_dashboard_memory's
// (this process holds the stand-in too).
// Usage: bench_dashboard [runs] [kind]
#include "background_work.h"
#include "bench_goal.h"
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
#include <ctime>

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

double threadProcessorMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Shown
{
    double ms = 0;
    double processorMs = 0;
};

// Shows a dashboard and waits until every card has a value.
Shown showOnce(BusinessKind kind, bool *allShown)
{
    QWidget window;
    window.resize(1280, 720);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *nav = new Navigator(&window);
    layout->addWidget(nav);
    QElapsedTimer timer;
    timer.start();
    const double processorStart = threadProcessorMs();
    // Made as the navigator's child, as the program's named routes make it.
    auto *screen = static_cast<DashboardScreen *>(nav->host([kind] { return new DashboardScreen(DashboardConfig::of(kind)); }));
    nav->push(screen);
    window.show();
    auto done = [&] { return screen->everyCardFetched(); };
    *allShown = waitUntil(done, 20000);
    QApplication::processEvents();
    return {timer.nsecsElapsed() / 1e6, threadProcessorMs() - processorStart};
}

double medianOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BackgroundWork::keepQtPoolToOneThread(); // as the program's start does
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
    const double first = showOnce(kind, &ok).ms; // fills the card cache
    if (!ok) {
        std::fprintf(stderr, "first launch: some cards did not load\n");
        return 1;
    }
    std::printf("first launch (empty cache, cards fetched): %.1f ms\n", first);
    QList<double> times, processor;
    for (int i = 0; i < runs; ++i) {
        const Shown shown = showOnce(kind, &ok);
        if (!ok) {
            std::fprintf(stderr, "run %d: some cards missing\n", i + 1);
            return 1;
        }
        times.append(shown.ms);
        processor.append(shown.processorMs);
    }
    const double median = medianOf(times);
    std::sort(times.begin(), times.end());
    std::printf("%s dashboard, every card cached: median %.1f ms, best %.1f ms, worst %.1f ms over %d runs; processor median %.1f ms\n",
                qPrintable(kindName), median, times.first(), times.last(), int(times.size()), medianOf(processor));
    if (kind == BusinessKind::Gym) {
        BenchGoal::report("cached-dashboard-time", "gym dashboard, every card cached, median time", median, " ms", 60, 1);
        BenchGoal::report("cached-dashboard-processor", "gym dashboard, every card cached, median processor time",
                          medianOf(processor), " ms", 60, 1);
    }
    return 0;
}

// Resident memory over a working day: the real program (its module in its
// window, a process of its own) signs in to the gym dashboard of the demo
// stand-in, then opens screens from the app bar's search one after the
// other, as a person does (the search, a title typed, the first result
// chosen with the arrow and Enter), leaves each after it has loaded (back to
// the dashboard) and prints its resident memory every 20 screens, against
// the first dashboard's; and after every return, one second after it, as a
// person finds the program then: the worst of those, and the screens behind them.
// Memory is read from /proc, mapping by mapping; once the system has taken
// back pages of files (the machine short of memory), a file's pages count at
// least as at the first dashboard (the run says how many).
//
//   bench_memory_day [screens] [--heaptrack FILE]   (default 200)
// Fails when it measured nothing (no dashboard, no screen opened).
// With --heaptrack the walking process runs under heaptrack (written to
// FILE) and ends as it stands after the last screen, nothing torn down, so
// what each visit left alive is what heaptrack reports as not freed; 0
// screens gives the first dashboard's, to compare with `heaptrack_print -d`.
#include "background_work.h"
#include "bench_goal.h"
#include "bench_process.h"
#include "bench_screens.h"
#include "bench_walk.h"
#include "engine_window.h"
#include "native_layer.h"
#include "screens/dashboards/common/card_engine.h"
#include "screens/dashboards/common/dashboard_screen.h"
#include "ui/navigator.h"
#include "ui/shell/search_palette.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

namespace {

using BenchWalk::runUntil;
using BenchWalk::visible;

const QString kCaptcha = QStringLiteral("ABC234");

using BenchScreens::drawnAndStill;
using BenchScreens::press;

qint64 sumOf(const QMap<QString, qint64> &by)
{
    qint64 sum = 0;
    for (qint64 kib : by)
        sum += kib;
    return sum;
}

// Resident memory now against the first dashboard's mappings: what the
// system took back of files' pages meanwhile counted as still there.
struct Resident {
    qint64 kept = 0; // KiB, the files' pages counted at least as at the first dashboard
    qint64 taken = 0; // KiB the system took back of them
};

// While the system takes back no file's page anywhere, the memory is as
// read; once it has, the files' pages count at least as at the first
// dashboard (an upper bound: the program lets some go itself).
Resident residentAgainst(const QMap<QString, qint64> &first, qint64 stolenAtFirst)
{
    const QMap<QString, qint64> now = BenchProcess::residentByMapping(getpid());
    if (BenchProcess::filePagesTakenBack() == stolenAtFirst)
        return {sumOf(now), 0};
    const qint64 kept = BenchProcess::residentFilesKept(now, first);
    return {kept, kept - sumOf(now)};
}

// What the C library's heap holds in live blocks, against what it spans:
// resident pages beyond the live blocks are pages a few survivors keep.
QString heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return QStringLiteral("heap %1 MiB live of %2 MiB, large blocks %3 MiB")
        .arg(double(info.uordblks) / 1048576.0, 0, 'f', 1)
        .arg(double(info.arena) / 1048576.0, 0, 'f', 1)
        .arg(double(info.hblkhd) / 1048576.0, 0, 'f', 1);
}

// Objects alive under the window and the application, and windows of their
// own: a page, model, timer or reply that outlives its screen shows here.
int objectsAlive(QWidget &window)
{
    int count = int(window.findChildren<QObject *>().size() + qApp->findChildren<QObject *>().size());
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != &window)
            count += 1 + int(top->findChildren<QObject *>().size());
    return count;
}

int walk(const QUrl &backEnd, const QString &password, int screens)
{
    BenchWalk::asTheProgram(backEnd);
    const QString data = QDir(QCoreApplication::applicationDirPath()).relativeFilePath(QStringLiteral(TESSA_DATA_DIR));
    EngineWindow window{EngineProject(data)};
    if (!window.Open(QStringLiteral("tessarivolund"), QPoint(10, 10), QSize(1280, 720)))
        return 1;
    if (const char *failed = BenchWalk::logIn(window, QStringLiteral("gym@demo.tessarivolund.test"), password, kCaptcha)) {
        std::fprintf(stderr, "no dashboard: %s\n", failed);
        return 1;
    }
    DashboardScreen *dashboard = nullptr;
    const auto loaded = [&] {
        dashboard = window.findChild<DashboardScreen *>();
        return dashboard && dashboard->isVisible() && dashboard->engine()->cardsReady();
    };
    if (!runUntil(loaded, BenchWalk::kGiveUpMs))
        return 1;
    QAbstractButton *close = nullptr;
    if (runUntil([&] {
            QWidget *popup = visible(&window, QStringLiteral("specialOfferPopup"));
            return popup && (close = visible<QAbstractButton>(popup, QStringLiteral("closeButton")));
        },
                 5000))
        close->click();
    runUntil([] { return false; }, 2000);
    drawnAndStill(window);
    const QMap<QString, qint64> firstBy = BenchProcess::residentByMapping(getpid());
    const qint64 first = sumOf(firstBy);
    const qint64 stolenAtFirst = BenchProcess::filePagesTakenBack();
    qint64 mostTaken = 0, leastAvailable = BenchProcess::availableKiB();
    const auto measure = [&] {
        const Resident r = residentAgainst(firstBy, stolenAtFirst);
        mostTaken = std::max(mostTaken, r.taken);
        const qint64 available = BenchProcess::availableKiB();
        if (available >= 0 && (leastAvailable < 0 || available < leastAvailable))
            leastAvailable = available;
        return r.kept;
    };
    const int firstObjects = objectsAlive(window);
    std::printf("dashboard %.1f MiB, %d objects, %s\n", first / 1024.0, firstObjects, qPrintable(heapInUse()));
    std::fflush(stdout);
    Navigator *nav = Navigator::of(dashboard);
    int opened = 0, tried = 0;
    QList<GlobalSearchEntry> entries;
    qint64 last = first;
    // Memory a second after each return, and the screen left.
    QList<QPair<qint64, QString>> afterReturns;
    if (screens == 0)
        runUntil([] { return false; }, 1200); // as long as the last round's wait
    while (opened < screens && tried < screens * 3) {
        ++tried;
        QAbstractButton *search = visible<QAbstractButton>(&window, QStringLiteral("searchButton"));
        if (!search) {
            std::fprintf(stderr, "no search button on the dashboard\n");
            return 1;
        }
        search->click();
        SearchPaletteScreen *palette = nullptr;
        const auto shownPalette = [&window] {
            for (SearchPaletteScreen *p : window.findChildren<SearchPaletteScreen *>())
                if (p->isVisible())
                    return p;
            return static_cast<SearchPaletteScreen *>(nullptr);
        };
        if (!runUntil([&] { return (palette = shownPalette()) != nullptr; }, 10000)) {
            std::fprintf(stderr, "the search did not open\n");
            return 1;
        }
        if (entries.isEmpty())
            entries = palette->allResults();
        const GlobalSearchEntry entry = entries.at(tried % entries.size());
        palette->searchField()->setText(entry.title);
        press(palette->searchField(), Qt::Key_Down);
        press(palette->searchField(), Qt::Key_Return);
        // The chosen screen comes above the dashboard (a form may open a dialog instead).
        QPointer<SearchPaletteScreen> chosenFrom(palette);
        const bool shown = runUntil(
            [&] {
                return QApplication::activeModalWidget()
                    || (!shownPalette() && nav->depth() >= 2 && nav->top() != chosenFrom.data());
            },
            5000);
        runUntil([] { return false; }, 600); // its first load
        // A dialog a form opened is left as a person leaves it: Escape.
        BenchScreens::leaveToFirstPage(nav);
        if (shown) {
            runUntil([] { return false; }, 1000);
            afterReturns.append({measure(), entry.title});
        }
        if (!shown) {
            std::fprintf(stderr, "%s: nothing shown (depth %d)\n", qPrintable(entry.title), nav->depth());
            continue;
        }
        ++opened;
        if (opened % 20 == 0) {
            runUntil([] { return false; }, 1200); // the heap handed back a second after the pages went
            drawnAndStill(window);
            last = measure();
            std::printf("screens %d %.1f MiB, %d objects, %s\n", opened, last / 1024.0, objectsAlive(window),
                        qPrintable(heapInUse()));
            std::fflush(stdout);
        }
    }
    std::printf("opened %d\n", opened);
    // Once the system took back files' pages, they are counted as they were
    // at the first dashboard; say how many, and how short the machine ran.
    std::printf("files' pages fewer than at the first dashboard, counted as there (the system took back %lld pages "
                "of files meanwhile), the most at one reading: %.1f MiB (memory available at the least %.0f MiB)\n",
                qlonglong(BenchProcess::filePagesTakenBack() - stolenAtFirst), mostTaken / 1024.0, leastAvailable / 1024.0);
    if (!afterReturns.isEmpty()) {
        QList<QPair<qint64, QString>> worst = afterReturns;
        std::sort(worst.begin(), worst.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        qsizetype over = 0;
        for (const auto &r : afterReturns)
            over += r.first > first + first / 10 ? 1 : 0;
        std::printf("a second after each return: %lld of %lld over 10%%; the worst:", qlonglong(over), qlonglong(afterReturns.size()));
        for (qsizetype i = 0; i < std::min<qsizetype>(5, worst.size()); ++i)
            std::printf(" %s %.1f MiB;", qPrintable(worst.at(i).second), worst.at(i).first / 1024.0);
        std::printf("\nreturn %.4f\n", first > 0 ? double(worst.first().first - first) / double(first) : -1.0);
    }
    {
        QTextStream out(stdout);
        BenchProcess::printWhere(out, QStringLiteral("where the memory went (MiB: last, first dashboard, more):"),
                                 BenchProcess::residentByMapping(getpid()), firstBy);
    }
    std::printf("growth %.4f\n", first > 0 ? double(last - first) / double(first) : -1.0);
    std::fflush(stdout);
    if (qEnvironmentVariableIsSet("TESSA_WALK_END_AS_IS"))
        std::_Exit(opened > 0 || screens == 0 ? 0 : 1); // under heaptrack: no destructor frees what is alive
    return opened > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 5 && QByteArray(argv[1]) == "--walk") {
        return BenchWalk::asTheProgramDoes(argc, argv, [argv] { return walk(QUrl(QString::fromLocal8Bit(argv[2])), QString::fromLocal8Bit(argv[3]), atoi(argv[4])); });
    }
    BenchWalk::offscreenUnlessTold();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const qsizetype heaptrackAt = args.indexOf(QStringLiteral("--heaptrack"));
    const QString heaptrackFile = heaptrackAt > 0 && heaptrackAt + 1 < args.size() ? args.at(heaptrackAt + 1) : QString();
    const int screens = argc > 1 && heaptrackAt != 1 ? std::max(heaptrackFile.isEmpty() ? 1 : 0, atoi(argv[1])) : 200;
    QTextStream out(stdout);
    QTemporaryDir dir;
    BenchWalk::StandIn standIn;
    if (!BenchWalk::startStandIn(standIn, dir, kCaptcha))
        return 1;
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment env = BenchProcess::firstStart(home, home.filePath(QStringLiteral("first-frame")), "TESSA_UNUSED_STAMP");
    QStringList walkArgs{QStringLiteral("--walk"), standIn.url.toString(), standIn.password, QString::number(screens)};
    QString walker = QCoreApplication::applicationFilePath();
    if (!heaptrackFile.isEmpty()) {
        env.insert(QStringLiteral("TESSA_WALK_END_AS_IS"), QStringLiteral("1"));
        walkArgs = QStringList{QStringLiteral("-o"), heaptrackFile, walker} + walkArgs;
        walker = QStringLiteral("heaptrack");
    }
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(walker, walkArgs);
    QByteArray said;
    runUntil(
        [&] {
            const QByteArray more = program.readAllStandardOutput();
            said += more;
            out << more;
            out.flush();
            return program.state() == QProcess::NotRunning;
        },
        60 * 60 * 1000);
    said += program.readAllStandardOutput();
    standIn.process.kill();
    standIn.process.waitForFinished();
    const qsizetype at = said.indexOf("growth ");
    const double growth = at < 0 ? -1 : said.mid(at + 7).split('\n').first().toDouble();
    const qsizetype returnAt = said.indexOf("\nreturn ");
    const double afterReturn = returnAt < 0 ? -1 : said.mid(returnAt + 8).split('\n').first().toDouble();
    if (!heaptrackFile.isEmpty())
        return program.exitCode();
    if (program.exitCode() != 0 || growth < -0.5 || afterReturn < -0.5 || !said.contains("screens ")) {
        out << "measured nothing\n";
        return 1;
    }
    BenchGoal::report("memory-day", "resident memory growth over the screens opened, against the first dashboard", growth * 100,
                      "%", 5, 1);
    BenchGoal::report("memory-return", "resident memory a second after a return to the dashboard, the worst, against the first dashboard",
                      afterReturn * 100, "%", 10, 1);
    return 0;
}

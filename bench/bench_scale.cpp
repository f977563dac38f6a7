// The program at real sizes: for each size, the demo stand-in's database is
// filled with that many records of each of an account's kinds (members,
// receipts, sales, notes, items, reminders ...: scale_fill.h), and the real
// program (its module in its own window, a process of its own) signs in to
// that account's dashboard, opens its directory and then every screen of the
// search palette, as a person does. It prints, for each size: the dashboard
// from the press of Login to its overview and every card, the directory from
// its opening to its first cards, the resident memory with the directory
// shown (read from /proc, settled and drawn), and each screen that failed:
// an error view, a message of failure, or no answer. The gym is walked at
// every size; the other kinds named at the largest only.
//
//   bench_scale [size...] [--screens N] [--kinds gym,hotel,institute,library]
//   (default 1000 10000 100000, every screen, the gym)
// The goals: directory first cards at most 150 ms at 10,000 and 1 s at
// 100,000; the dashboard at most 1.5 s at 100,000; the directory's memory at
// 100,000 at most 3x the same at 1,000; no screen failing at 100,000. Fails
// when a size measured nothing (no dashboard, no directory, no screen).
// Times are wall-clock on a shared machine: the figures beside them say how
// loaded it was.
#include "bench_goal.h"
#include "bench_process.h"
#include "bench_screens.h"
#include "bench_walk.h"
#include "engine_window.h"
#include "net/api_client.h"
#include "scale_fill.h"
#include "screens/dashboards/common/card_engine.h"
#include "screens/dashboards/common/dashboard_screen.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <limits>
#include <cstdio>
#include <unistd.h>

namespace {

using BenchScreens::idle;
using BenchScreens::recordsOn;
using BenchWalk::runUntil;
using BenchWalk::visible;

const QString kCaptcha = QStringLiteral("ABC234");

// Each kind's directory, by its title in the search.
QString directoryOf(const QString &kind)
{
    static const QHash<QString, QString> titles{{QStringLiteral("gym"), QStringLiteral("Show Members")},
                                                {QStringLiteral("hotel"), QStringLiteral("Guest Data")},
                                                {QStringLiteral("institute"), QStringLiteral("Students")},
                                                {QStringLiteral("library"), QStringLiteral("Library Member Data")}};
    return titles.value(kind);
}
// A screen that keeps the program from answering longer than this has failed.
constexpr qint64 kLongestStallMs = 3000;

// ---- the program's side ----

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Calls on their way.
int callsOnTheirWay()
{
    int n = 0;
    for (const QNetworkReply *reply : Api::network().findChildren<QNetworkReply *>())
        n += reply->isFinished() ? 0 : 1;
    return n;
}

// Words that say a screen failed, in what the program shows.
bool saysFailure(const QString &text)
{
    static const char *const words[] = {"too large", "could not", "couldn't", "timeout", "timed out", "failed",
                                        "not be read", "try again", "error"};
    const QString lower = text.toLower();
    return std::any_of(std::begin(words), std::end(words), [&](const char *w) { return lower.contains(QLatin1String(w)); });
}

// Why the page looks failed (empty: it does not): a list's error view, or a
// label on show in words of failure.
QString failureOn(QWidget *page)
{
    for (auto *states : page->findChildren<ListStates *>())
        if (states->isVisible() && !states->errorText().isEmpty())
            return states->errorText();
    for (auto *label : page->findChildren<QLabel *>())
        if (label->isVisible() && saysFailure(label->text()))
            return label->text();
    return {};
}

void leaveTo(Navigator *nav)
{
    BenchScreens::leaveToFirstPage(nav);
    idle(300);
}

// Opens the screen of `title` from the search and waits for its first
// records, its empty or error view, or (a screen with no list) its calls
// done; gives what it showed and how long that took from its opening.
struct Visit
{
    QString outcome; // rows, empty, failed, shown, nothing (it never opened), waiting (its calls never ended)
    qint64 ms = -1;
    QString why;
    QPointer<QWidget> page;
    qint64 longestStallMs = 0; // the longest the screen kept the program from answering
};

Visit visit(QWidget *window, Navigator *nav, const QString &title, int giveUpMs)
{
    Visit v;
    QWidget *home = nav->top();
    QElapsedTimer clock;
    const QMetaObject::Connection opened = QObject::connect(nav, &Navigator::topChanged, nav, [&](QWidget *top) {
        if (!v.page && top && !qobject_cast<SearchPaletteScreen *>(top) && top != home) {
            v.page = top;
            clock.start();
        }
    });
    const QStringList before = SnackBar::shown(window);
    if (!BenchScreens::pickFromSearch(window, title)) {
        QObject::disconnect(opened);
        v.outcome = QStringLiteral("nothing");
        v.why = QStringLiteral("not in the search");
        return v;
    }
    QElapsedTimer limit, quiet, turn;
    qint64 lastSecond = -1;
    limit.start();
    turn.start();
    while (limit.elapsed() < giveUpMs) {
        if (v.page) {
            v.outcome = recordsOn(v.page, nullptr);
            if (!v.outcome.isEmpty())
                break;
            // A screen without a list is shown once its calls have ended.
            if (callsOnTheirWay() > 0)
                quiet.invalidate();
            else if (!quiet.isValid())
                quiet.start();
            if (qEnvironmentVariableIsSet("SCALE_TRACE") && clock.elapsed() > 5000 && clock.elapsed() < 5010)
                for (const QNetworkReply *reply : Api::network().findChildren<QNetworkReply *>())
                    if (!reply->isFinished())
                        std::fprintf(stderr, "TRACE on its way: %s\n", qPrintable(reply->url().path()));
            if (qEnvironmentVariableIsSet("SCALE_TRACE") && clock.elapsed() / 1000 != lastSecond) {
                lastSecond = clock.elapsed() / 1000;
                std::fprintf(stderr, "TRACE %lld ms: calls %d, modal %d, quiet %lld\n", clock.elapsed(), callsOnTheirWay(),
                             QApplication::activeModalWidget() != nullptr, quiet.isValid() ? quiet.elapsed() : -1);
            }
            if (clock.elapsed() > 1500 && quiet.isValid() && quiet.elapsed() > 500) {
                v.outcome = QStringLiteral("shown");
                break;
            }
        } else if (QApplication::activeModalWidget() && limit.elapsed() > 1500) {
            v.outcome = QStringLiteral("shown"); // a dialog in a screen's place
            break;
        }
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
        v.longestStallMs = std::max(v.longestStallMs, turn.restart());
    }
    QObject::disconnect(opened);
    v.ms = v.page ? clock.elapsed() : -1;
    if (v.outcome.isEmpty())
        v.outcome = v.page ? QStringLiteral("waiting") : QStringLiteral("nothing");
    // What it said meanwhile, and what it shows once its first load is over.
    idle(800);
    QStringList said = SnackBar::shown(window).mid(before.size());
    said.erase(std::remove_if(said.begin(), said.end(), [](const QString &m) { return !saysFailure(m); }), said.end());
    const QString shownFailure = v.page ? failureOn(v.page) : QString();
    // A program that does not answer for seconds has failed its user too.
    const bool stalled = v.longestStallMs > kLongestStallMs;
    if (v.outcome == QLatin1String("failed") || !shownFailure.isEmpty() || !said.isEmpty() || v.outcome == QLatin1String("waiting")
        || stalled) {
        v.why = !shownFailure.isEmpty() ? shownFailure
                : !said.isEmpty()      ? said.join(QStringLiteral(" / "))
                : stalled              ? QStringLiteral("the program did not answer for %1 ms").arg(v.longestStallMs)
                                       : v.outcome;
        v.outcome = QStringLiteral("failed");
    }
    return v;
}

int walk(const QUrl &backEnd, const QString &password, int screens, const QString &kind)
{
    BenchWalk::asTheProgram(backEnd);
    const QString data = QDir(QCoreApplication::applicationDirPath()).relativeFilePath(QStringLiteral(TESSA_DATA_DIR));
    EngineWindow window{EngineProject(data)};
    if (!window.Open(QStringLiteral("tessarivolund"), QPoint(10, 10), QSize(1280, 720)))
        return 1;
    QElapsedTimer clock;
    if (const char *failed = BenchWalk::logIn(window, kind + QStringLiteral("@demo.tessarivolund.test"), password, kCaptcha,
                                              [&clock] { clock.start(); })) {
        std::fprintf(stderr, "no dashboard: %s\n", failed);
        return 1;
    }
    BenchScreens::DashboardSeen drawn;
    QElapsedTimer limit;
    limit.start();
    QSet<QString> fetched; // SCALE_TRACE: when each card's figures came
    while (!drawn.look(window, clock) && limit.elapsed() < 60000) {
        if (qEnvironmentVariableIsSet("SCALE_TRACE"))
            if (auto *shown = window.findChild<DashboardScreen *>())
                for (const QString &key : shown->config().keys())
                    if (shown->engine()->fetchedAt(key) && !fetched.contains(key)) {
                        fetched.insert(key);
                        std::fprintf(stderr, "TRACE card %s at %lld ms\n", qPrintable(key), clock.elapsed());
                    }
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    auto *dashboard = window.findChild<DashboardScreen *>();
    const qint64 overview = drawn.overview, cards = drawn.cards;
    // What a dashboard never drawn waited for (the program says why each card has no figure).
    if (dashboard && cards < 0)
        for (const QString &key : dashboard->config().keys())
            if (!dashboard->engine()->fetchedAt(key))
                std::fprintf(stderr, "the dashboard's card %s has no figures\n", qPrintable(key));
    if (dashboard && overview < 0)
        std::fprintf(stderr, "the dashboard's overview has not loaded\n");
    say(QStringLiteral("dashboard %1 %2 %3").arg(overview < 0 || cards < 0 ? -1 : std::max(overview, cards)).arg(overview).arg(cards));
    if (!dashboard)
        return 1;
    QAbstractButton *close = nullptr;
    if (runUntil(
            [&] {
                QWidget *popup = visible(&window, QStringLiteral("specialOfferPopup"));
                return popup && (close = visible<QAbstractButton>(popup, QStringLiteral("closeButton")));
            },
            5000))
        close->click();
    idle(1500);
    Navigator *nav = Navigator::of(dashboard);

    const Visit directory = visit(&window, nav, directoryOf(kind), 30000);
    say(QStringLiteral("directory %1 %2").arg(directory.outcome == QLatin1String("rows") ? directory.ms : -1).arg(directory.outcome));
    idle(1500);
    BenchScreens::drawnAndStill(window);
    say(QStringLiteral("memory %1").arg(BenchProcess::residentKiB(getpid()).value_or(0)));
    leaveTo(nav);

    QList<GlobalSearchEntry> entries;
    if (auto *search = visible<QAbstractButton>(&window, QStringLiteral("searchButton"))) {
        search->click();
        if (runUntil([&] { return BenchScreens::shownPalette(&window) != nullptr; }, 10000))
            entries = BenchScreens::shownPalette(&window)->allResults();
        leaveTo(nav);
    }
    int visited = 0;
    for (const GlobalSearchEntry &entry : std::as_const(entries)) {
        if (screens >= 0 && visited >= screens)
            break;
        const Visit v = visit(&window, nav, entry.title, 20000);
        ++visited;
        say(QStringLiteral("screen %1|%2|%3|%4").arg(entry.title, v.outcome).arg(v.ms).arg(QString(v.why).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        leaveTo(nav);
    }
    say(QStringLiteral("screens %1").arg(visited));
    return 0;
}

// ---- the benchmark's side ----

struct Size
{
    QString kind;
    qint64 records = 0;
    qint64 dashboardMs = -1;
    qint64 directoryMs = -1;
    qint64 memoryKiB = 0;
    int screens = 0;
    QStringList failed;
};

std::optional<Size> measure(const QString &kind, qint64 records, int screens, QTextStream &out)
{
    Size size;
    size.kind = kind;
    size.records = records;
    QTemporaryDir dir;
    BenchWalk::StandIn standIn;
    if (!BenchWalk::startStandIn(standIn, dir, kCaptcha))
        return std::nullopt;
    const QString password = standIn.password;
    standIn.process.kill();
    standIn.process.waitForFinished();
    QElapsedTimer filling;
    filling.start();
    if (!ScaleFill::fill(dir.filePath(QStringLiteral("demo.sqlite")), records, {}, {kind}, [](const QString &) {}))
        return std::nullopt;
    out << QStringLiteral("%1 records of each of the %2's kinds (filled in %3 s)\n").arg(records).arg(kind).arg(filling.elapsed() / 1000.0, 0, 'f', 1);
    out.flush();
    standIn.url.clear();
    if (!BenchWalk::startStandIn(standIn, dir, kCaptcha, false))
        return std::nullopt;
    QTemporaryDir home;
    QProcess program;
    program.setProcessEnvironment(BenchProcess::firstStart(home, home.filePath(QStringLiteral("first-frame")), "TESSA_UNUSED_STAMP"));
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--walk"), standIn.url.toString(), password, QString::number(screens), kind});
    QByteArray pending;
    const auto take = [&](const QByteArray &line) {
        const QString text = QString::fromUtf8(line);
        const QStringList words = text.split(QLatin1Char(' '));
        if (text.startsWith(QLatin1String("dashboard ")))
            size.dashboardMs = words.value(1).toLongLong();
        else if (text.startsWith(QLatin1String("directory ")))
            size.directoryMs = words.value(1).toLongLong();
        else if (text.startsWith(QLatin1String("memory ")))
            size.memoryKiB = words.value(1).toLongLong();
        else if (text.startsWith(QLatin1String("screens ")))
            size.screens = words.value(1).toInt();
        else if (text.startsWith(QLatin1String("screen "))) {
            const QStringList parts = text.mid(7).split(QLatin1Char('|'));
            if (parts.value(1) == QLatin1String("failed") || parts.value(1) == QLatin1String("nothing"))
                size.failed << parts.value(0) + QStringLiteral(" (") + parts.value(3) + QLatin1Char(')');
        }
        out << "  " << text << "\n";
        out.flush();
    };
    runUntil(
        [&] {
            pending += program.readAllStandardOutput();
            for (qsizetype at; (at = pending.indexOf('\n')) >= 0; pending.remove(0, at + 1))
                take(pending.left(at));
            return program.state() == QProcess::NotRunning;
        },
        3 * 60 * 60 * 1000);
    standIn.process.kill();
    standIn.process.waitForFinished();
    if (program.exitCode() != 0)
        return std::nullopt;
    return size;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 6 && QByteArray(argv[1]) == "--walk") {
        return BenchWalk::asTheProgramDoes(argc, argv, [argv] {
            return walk(QUrl(QString::fromLocal8Bit(argv[2])), QString::fromLocal8Bit(argv[3]), atoi(argv[4]),
                        QString::fromLocal8Bit(argv[5]));
        });
    }
    BenchWalk::offscreenUnlessTold();
    QCoreApplication app(argc, argv);
    QList<qint64> records;
    int screens = -1;
    QStringList kinds{QStringLiteral("gym")};
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--screens" && i + 1 < argc)
            screens = atoi(argv[++i]);
        else if (QByteArray(argv[i]) == "--kinds" && i + 1 < argc)
            kinds = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(','), Qt::SkipEmptyParts);
        else
            records << QByteArray(argv[i]).toLongLong();
    }
    if (records.isEmpty())
        records = {1000, 10000, 100000};
    const qint64 largest = *std::max_element(records.begin(), records.end());
    QTextStream out(stdout);
    out << "bench_scale: " << kinds.join(QStringLiteral(", ")) << " at " << records.size() << " sizes, platform "
        << qgetenv("QT_QPA_PLATFORM") << ", load " << BenchProcess::loadAverage() << "\n";
    out.flush();
    QMap<qint64, Size> gym;
    QStringList failedAtLargest;
    for (const QString &kind : std::as_const(kinds)) {
        if (directoryOf(kind).isEmpty()) {
            out << "no such kind: " << kind << "\n";
            return 1;
        }
        for (const qint64 n : std::as_const(records)) {
            if (kind != QLatin1String("gym") && n != largest)
                continue;
            const std::optional<Size> size = measure(kind, n, screens, out);
            // A screen that failed is a measurement; a walk that never reached the dashboard, or no screen, is none.
            if (!size || size->memoryKiB <= 0 || (screens != 0 && size->screens == 0)) {
                out << "the " << kind << " at " << n << " records measured nothing\n";
                return 1;
            }
            if (kind == QLatin1String("gym"))
                gym.insert(n, *size);
            if (n == largest)
                for (const QString &f : size->failed)
                    failedAtLargest << kind + QStringLiteral(": ") + f;
            out << QStringLiteral("the %1 at %2: dashboard %3 ms, directory's first cards %4 ms, memory in the directory %5 MiB, "
                                  "%6 screens, %7 failed\n")
                       .arg(kind)
                       .arg(n)
                       .arg(size->dashboardMs)
                       .arg(size->directoryMs)
                       .arg(size->memoryKiB / 1024.0, 0, 'f', 1)
                       .arg(size->screens)
                       .arg(size->failed.size());
            for (const QString &f : size->failed)
                out << "  failed: " << f << "\n";
            out.flush();
        }
    }
    // Never drawn: no figure, and the goal not met.
    const auto ms = [](qint64 v) { return v < 0 ? std::numeric_limits<double>::infinity() : double(v); };
    if (gym.contains(10000))
        BenchGoal::report("scale-directory-10k", "member directory, first cards at 10,000 members, in ms",
                          ms(gym[10000].directoryMs), " ms", 150, 0);
    if (gym.contains(100000)) {
        const Size &big = gym[100000];
        BenchGoal::report("scale-directory-100k", "member directory, first cards at 100,000 members, in ms", ms(big.directoryMs),
                          " ms", 1000, 0);
        BenchGoal::report("scale-dashboard-100k", "gym dashboard from Login at 100,000 records a kind, in ms", ms(big.dashboardMs),
                          " ms", 1500, 0);
        if (gym.contains(1000))
            BenchGoal::report("scale-directory-memory", "resident memory in the directory, 100,000 members against 1,000",
                              double(big.memoryKiB) / double(gym[1000].memoryKiB), "x", 3);
    }
    if (screens != 0 && largest >= 100000)
        BenchGoal::report("scale-screens-100k",
                          qPrintable(QStringLiteral("screens of the search failing at 100,000 records a kind (%1)").arg(kinds.join(QStringLiteral(", ")))),
                          double(failedAtLargest.size()), "", 0, 0);
    return 0;
}

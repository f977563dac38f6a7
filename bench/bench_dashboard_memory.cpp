// Resident memory of the program at the gym dashboard, against a bare Qt
// window (bench_bare_window), one after the other, on the offscreen platform
// (or the one QT_QPA_PLATFORM names: xcb under a display).
//
// The program is the real one built in this process: the program's window
// loads the real application module (data/app.so) with the real platform
// services, as `tessarivolund` does, and a person's road is walked through its
// widgets: the first page's Login, the login form filled in and sent, every
// dashboard card loaded, the special offer closed. The back end is the demo
// stand-in in a process of its own, so none of its memory is counted. Each
// run is a fresh process with empty per-user folders, like a first start.
// The figures are read from outside, from /proc, for both programs alike.
//
//   bench_dashboard_memory [runs]
// Fails when a run measured nothing (no dashboard, no first frame).
#include "background_work.h"
#include "bench_goal.h"
#include "engine_window.h"
#include "bench_process.h"
#include "bench_walk.h"
#include "first_frame_report.h"
#include "native_layer.h"
#include "core/app_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using BenchProcess::median;
using BenchProcess::residentKiB;
using BenchWalk::runUntil;
using BenchWalk::visible;

constexpr int kGiveUpMs = 90000;
constexpr int kSettleMs = 1000;
const QString kEmail = QStringLiteral("gym@demo.tessarivolund.test");
const QString kCaptcha = QStringLiteral("ABC234");

// ---- the program's side: what a person does, through the widgets ----

int walkToDashboard(const QUrl &backEnd, const QString &password)
{
    BenchWalk::asTheProgram(backEnd);
    // The program's window, as the program makes it; its module beside the program.
    const QString data = QDir(QCoreApplication::applicationDirPath()).relativeFilePath(QStringLiteral(TESSA_DATA_DIR));
    EngineWindow window{EngineProject(data)};
    if (!window.Open(QStringLiteral("tessarivolund"), QPoint(10, 10), QSize(1280, 720))) {
        std::fprintf(stderr, "the program's window did not open (module in %s)\n", TESSA_DATA_DIR);
        return 1;
    }
    const auto fail = [](const char *what) {
        std::fprintf(stderr, "no dashboard: %s\n", what);
        return 1;
    };
    if (const char *failed = BenchWalk::logIn(window, kEmail, password, kCaptcha))
        return fail(failed);
    // By class name and property: this process, as the program, does not link the client.
    const auto loaded = [&] {
        const QList<QWidget *> widgets = window.findChildren<QWidget *>();
        return std::any_of(widgets.begin(), widgets.end(), [](const QWidget *w) {
            return w->inherits("DashboardScreen") && w->isVisible() && w->property("everyCardFetched").toBool();
        });
    };
    if (!runUntil(loaded, kGiveUpMs))
        return fail("the gym dashboard's cards did not all load");
    // The demo account has offers: their popup comes once; closed as a person would.
    QAbstractButton *close = nullptr;
    const auto popupClose = [&] {
        QWidget *popup = visible(&window, QStringLiteral("specialOfferPopup"));
        close = popup ? visible<QAbstractButton>(popup, QStringLiteral("closeButton")) : nullptr;
        return close != nullptr;
    };
    if (runUntil(popupClose, 5000))
        close->click();
    // Entrances, the chart's growth and the popup's exit run their course.
    runUntil([] { return false; }, 2000);
    // Still: what follows is what the settled page runs as it is drawn again
    // (scripts/code_order.py profiles it apart, told by this line and given
    // the time to start its profile from here).
    std::printf("dashboard still\n");
    std::fflush(stdout);
    if (const int holdMs = qEnvironmentVariableIntValue("TESSA_WALK_HOLD_STILL_MS"); holdMs > 0)
        runUntil([] { return false; }, holdMs);
    // Measured as drawn, then still again, the pictures a paint keeps for a moment gone.
    BenchWalk::drawnAgain(window);
    runUntil([] { return false; }, 1200);
    std::printf("dashboard shown\n");
    std::fflush(stdout);
    return QApplication::exec();
}

// ---- the benchmark's side ----

struct Run
{
    qint64 shownKiB = 0;
    qint64 settledKiB = 0;
    QMap<QString, qint64> settledBy; // where it is, as it settled
    QString error;
};

// Starts a program with empty per-user folders, waits for `ready` (given
// what it printed so far and its folder), reads its memory then and a second
// later, and ends it.
Run measure(const QString &program, const QStringList &arguments, const std::function<bool(const QByteArray &, const QString &)> &ready)
{
    Run run;
    QTemporaryDir home;
    QProcess process;
    process.setProcessEnvironment(
        BenchProcess::firstStart(home, home.filePath(QStringLiteral("first-frame")), kFirstFrameFileVariable));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QByteArray said;
    process.start(program, arguments);
    const bool shown = runUntil(
        [&] {
            said += process.readAllStandardOutput();
            return process.state() == QProcess::NotRunning || ready(said, home.path());
        },
        kGiveUpMs * 2);
    if (!shown || process.state() == QProcess::NotRunning) {
        run.error = shown ? QStringLiteral("ended early (exit code %1)").arg(process.exitCode()) : QStringLiteral("gave up waiting");
    } else {
        run.shownKiB = residentKiB(process.processId()).value_or(0);
        runUntil([] { return false; }, kSettleMs);
        run.settledKiB = residentKiB(process.processId()).value_or(0);
        run.settledBy = BenchProcess::residentByMapping(process.processId());
    }
    process.kill();
    process.waitForFinished();
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && QByteArray(argv[1]) == "--walk") {
        return BenchWalk::asTheProgramDoes(argc, argv, [argv] {
            return walkToDashboard(QUrl(QString::fromLocal8Bit(argv[2])), QString::fromLocal8Bit(argv[3]));
        });
    }
    BenchWalk::offscreenUnlessTold();
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTextStream out(stdout);
    QTemporaryDir dir;
    BenchWalk::StandIn standIn;
    if (!BenchWalk::startStandIn(standIn, dir, kCaptcha))
        return 1;
    out << "bench_dashboard_memory: the program at the gym dashboard and a bare window, " << runs
        << " runs each, one after the other, platform " << qgetenv("QT_QPA_PLATFORM") << "\n";
    out.flush();
    std::vector<double> program, bare, ratios;
    for (int i = 1; i <= runs; ++i) {
        const Run p = measure(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--walk"), standIn.url.toString(), standIn.password},
                              [](const QByteArray &said, const QString &) { return said.contains("dashboard shown\n"); });
        const Run b = measure(QStringLiteral(TESSA_BARE_WINDOW), {}, [](const QByteArray &, const QString &home) {
            return QFile::exists(QDir(home).filePath(QStringLiteral("first-frame")));
        });
        for (const Run *r : {&p, &b}) {
            if (!r->error.isEmpty() || r->shownKiB <= 0 || r->settledKiB <= 0) {
                out << "run " << i << ": " << (r == &p ? "the program" : "the bare window") << " measured nothing: "
                    << (r->error.isEmpty() ? QStringLiteral("no memory read") : r->error) << "\n";
                standIn.process.kill();
                standIn.process.waitForFinished();
                return 1;
            }
        }
        out << QStringLiteral("run %1: program %2 MiB at the dashboard (%3 MiB a second later); bare window %4 MiB (%5 MiB)\n")
                   .arg(i)
                   .arg(p.shownKiB / 1024.0, 0, 'f', 1)
                   .arg(p.settledKiB / 1024.0, 0, 'f', 1)
                   .arg(b.shownKiB / 1024.0, 0, 'f', 1)
                   .arg(b.settledKiB / 1024.0, 0, 'f', 1);
        out.flush();
        if (i == runs)
            BenchProcess::printWhere(out, "where the program's memory is beyond the bare window's (last run, MiB: program, bare window, more):",
                                        p.settledBy, b.settledBy);
        program.push_back(p.settledKiB / 1024.0);
        bare.push_back(b.settledKiB / 1024.0);
        ratios.push_back(program.back() / bare.back());
    }
    out << QStringLiteral("resident, settled: program median %1 MiB, bare window median %2 MiB, ratio %3x (median of pairs)\n")
               .arg(median(program), 0, 'f', 1)
               .arg(median(bare), 0, 'f', 1)
               .arg(median(ratios), 0, 'f', 2);
    out.flush();
    BenchGoal::report("dashboard-memory", "resident memory at the gym dashboard, against the bare window", median(ratios), "x", 1.3);
    standIn.process.kill();
    standIn.process.waitForFinished();
    return 0;
}

// Start-up of the real program with its real application module, offscreen,
// against a bare Qt window (bench_bare_window) started the same way, one after
// the other: the time from launch to the first frame on screen, and the
// resident memory once the first screen is up and again a second later. Both
// stamp their first frame through the same code. Each run starts with empty
// per-user folders, like a first start. Fails when a run measured nothing.
//
//   bench_startup [runs] [program]
#include "bench_process.h"
#include "first_frame_report.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using BenchProcess::median;
using BenchProcess::residentKiB;

constexpr int kSettleMs = 1000;
constexpr int kGiveUpMs = 60000;

qint64 steadyNowNs()
{
    return qint64(std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count());
}

// Processor time of all a live process's threads so far, in ms (the
// scheduler's own count, in nanoseconds): unlike the wall time, it hardly
// moves with the load of a busy machine.
std::optional<double> processorMs(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (threads.isEmpty())
        return std::nullopt;
    qint64 ns = 0;
    for (const QString &thread : threads) {
        QFile stat(tasks.filePath(thread + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            ns += stat.readAll().split(' ').value(0).toLongLong();
    }
    return ns / 1e6;
}

struct Run
{
    double firstFrameMs = 0;
    double processorMs = 0;
    qint64 rssAtFirstFrameKiB = 0;
    qint64 rssSettledKiB = 0;
    QString error;
};

Run runOnce(const QString &program)
{
    Run run;
    QTemporaryDir home;
    const QString stampFile = QDir(home.path()).filePath(QStringLiteral("first-frame"));

    QProcessEnvironment env = BenchProcess::firstStart(home, stampFile, kFirstFrameFileVariable);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());

    QEventLoop loop;
    QFileSystemWatcher watcher{QStringList{home.path()}};
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &loop, [&] {
        run.error = QStringLiteral("no first frame within %1 s").arg(kGiveUpMs / 1000);
        loop.quit();
    });
    QObject::connect(&process, &QProcess::finished, &loop, [&](int code) {
        run.error = QStringLiteral("the program ended before its first frame (exit code %1)").arg(code);
        loop.quit();
    });
    qint64 startNs = 0;
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
        QFile stamp(stampFile);
        if (!stamp.open(QIODevice::ReadOnly))
            return; // something else changed; the stamp arrives whole by rename
        const qint64 frameNs = stamp.readAll().trimmed().toLongLong();
        run.firstFrameMs = double(frameNs - startNs) / 1e6;
        run.rssAtFirstFrameKiB = residentKiB(process.processId()).value_or(-1);
        run.processorMs = processorMs(process.processId()).value_or(-1);
        QObject::disconnect(&process, &QProcess::finished, &loop, nullptr);
        QObject::disconnect(&watcher, nullptr, &loop, nullptr);
        giveUp.stop();
        QTimer::singleShot(kSettleMs, &loop, [&] {
            run.rssSettledKiB = residentKiB(process.processId()).value_or(-1);
            loop.quit();
        });
    });

    giveUp.start(kGiveUpMs);
    startNs = steadyNowNs();
    process.start(program, {});
    loop.exec();

    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
        }
    }
    return run;
}

// One figure of both programs: their medians and the median of the ratios of
// runs made one after the other, which a machine whose speed drifts moves less.
template<typename F>
QString row(const char *what, const std::vector<Run> &program, const std::vector<Run> &floor, F value, int precision)
{
    std::vector<double> a, b, ratios;
    for (size_t i = 0; i < program.size(); ++i) {
        a.push_back(value(program[i]));
        b.push_back(value(floor[i]));
        ratios.push_back(value(program[i]) / value(floor[i]));
    }
    return QStringLiteral("%1 %2 %3 %4x\n")
        .arg(QString::fromLatin1(what), -25)
        .arg(median(a), 12, 'f', precision)
        .arg(median(b), 12, 'f', precision)
        .arg(median(ratios), 8, 'f', 2);
}

QString describe(const Run &run)
{
    return QStringLiteral("first frame %1 ms (processor %5 ms), resident %2 MiB (%3 MiB after %4 s)")
        .arg(run.firstFrameMs, 0, 'f', 1)
        .arg(run.rssAtFirstFrameKiB / 1024.0, 0, 'f', 1)
        .arg(run.rssSettledKiB / 1024.0, 0, 'f', 1)
        .arg(kSettleMs / 1000.0)
        .arg(run.processorMs, 0, 'f', 1);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = std::max(1, args.value(1, QStringLiteral("5")).toInt());
    const QString program = args.value(2, QStringLiteral(TESSA_PROGRAM));
    const QString bare = QStringLiteral(TESSA_BARE_WINDOW);
    QTextStream out(stdout);

    out << "bench_startup: " << program << " and the bare window " << bare << ", " << runs
        << " runs each, one after the other, offscreen\n";
    std::vector<Run> done, floor;
    for (int i = 1; i <= runs; ++i) {
        for (const auto &[path, into] : {std::pair{program, &done}, std::pair{bare, &floor}}) {
            const Run run = runOnce(path);
            // A run that measured nothing fails the benchmark: no figure is
            // better than a made-up one.
            if (!run.error.isEmpty() || run.firstFrameMs <= 0 || run.processorMs <= 0 || run.rssAtFirstFrameKiB <= 0 || run.rssSettledKiB <= 0) {
                out << "run " << i << " of " << path << ": "
                    << (run.error.isEmpty() ? QStringLiteral("no figure read") : run.error) << "\n";
                return 1;
            }
            into->push_back(run);
        }
        out << "run " << i << ": program " << describe(done.back()) << "; bare window " << describe(floor.back()) << "\n";
        out.flush();
    }
    out << QStringLiteral("%1 %2 %3 %4\n").arg(QString(), -25).arg(QStringLiteral("program"), 12)
               .arg(QStringLiteral("bare window"), 12).arg(QStringLiteral("ratio"), 9);
    out << row("first frame, ms", done, floor, [](const Run &r) { return r.firstFrameMs; }, 1);
    out << row("processor time to it, ms", done, floor, [](const Run &r) { return r.processorMs; }, 1);
    out << row("resident at it, MiB", done, floor, [](const Run &r) { return r.rssAtFirstFrameKiB / 1024.0; }, 1);
    out << row("resident settled, MiB", done, floor, [](const Run &r) { return r.rssSettledKiB / 1024.0; }, 1);
    return 0;
}

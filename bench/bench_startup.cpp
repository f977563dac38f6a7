// Start-up of the real program with its real application module, offscreen,
// against a bare Qt window (bench_bare_window) started the same way, one after
// the other: the time from launch to the first frame on screen, the processor
// time and resident memory the process held at that moment (read by itself,
// in its first-frame report, so nothing it does after counts), the libraries
// it had mapped, and its memory again a second later. Both stamp their first
// frame through the same code. Each run starts with empty per-user folders,
// like a first start. With --instructions, each is also run once under
// callgrind (valgrind) and its instructions to the first frame counted: the
// figure a busy machine moves least. Fails when a run measured nothing.
//
//   bench_startup [runs] [--instructions] [program]
#include "bench_goal.h"
#include "bench_process.h"
#include "first_frame_report.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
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

struct Run
{
    double firstFrameMs = 0;
    double processorMs = 0;
    qint64 rssAtFirstFrameKiB = 0;
    qint64 rssSettledKiB = 0;
    int libraries = 0;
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
        const std::optional<FirstFrameReport> report = ReadFirstFrameReport(stamp.readAll());
        if (report) {
            run.firstFrameMs = double(report->steadyNs - startNs) / 1e6;
            run.rssAtFirstFrameKiB = report->residentKiB.value_or(-1);
            run.processorMs = report->processorNs.value_or(-1) / 1e6;
            run.libraries = int(report->libraries.size());
        }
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
    return QStringLiteral("first frame %1 ms (processor %5 ms, %6 libraries), resident %2 MiB (%3 MiB after %4 s)")
        .arg(run.firstFrameMs, 0, 'f', 1)
        .arg(run.rssAtFirstFrameKiB / 1024.0, 0, 'f', 1)
        .arg(run.rssSettledKiB / 1024.0, 0, 'f', 1)
        .arg(kSettleMs / 1000.0)
        .arg(run.processorMs, 0, 'f', 1)
        .arg(run.libraries);
}

// Instructions the program runs from its start to its first frame: run once
// under callgrind, which writes its counts when the stamp is about to be
// committed. None when valgrind is missing or counted nothing.
std::optional<qint64> instructionsToFirstFrame(const QString &program, QString *problem)
{
    QTemporaryDir home;
    const QString stampFile = QDir(home.path()).filePath(QStringLiteral("first-frame"));
    QProcessEnvironment env = BenchProcess::firstStart(home, stampFile, kFirstFrameFileVariable);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString counts = QDir(home.path()).filePath(QStringLiteral("counts"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("valgrind"), {QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=") + counts,
                                               QStringLiteral("--dump-before=QSaveFile::commit*"), program});
    if (!process.waitForStarted()) {
        *problem = QStringLiteral("valgrind could not be started");
        return std::nullopt;
    }
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(stampFile) && process.state() == QProcess::Running && waited.elapsed() < 10 * kGiveUpMs)
        process.waitForFinished(100);
    process.terminate();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    QFile dump(counts + QStringLiteral(".1"));
    if (!QFileInfo::exists(stampFile) || !dump.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("no first frame counted: %1").arg(QString::fromLocal8Bit(process.readAll().right(400)));
        return std::nullopt;
    }
    for (const QByteArray &line : dump.readAll().split('\n'))
        if (line.startsWith("totals:"))
            if (const qint64 total = line.mid(7).trimmed().toLongLong(); total > 0)
                return total;
    *problem = QStringLiteral("no totals in the counts");
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool countInstructions = args.removeAll(QStringLiteral("--instructions")) > 0;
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
    out << row("libraries at it", done, floor, [](const Run &r) { return double(r.libraries); }, 0);
    std::optional<double> instructionRatio;
    if (countInstructions) {
        QString problem;
        const std::optional<qint64> a = instructionsToFirstFrame(program, &problem);
        const std::optional<qint64> b = a ? instructionsToFirstFrame(bare, &problem) : std::nullopt;
        if (!a || !b) {
            out << "instructions to the first frame: " << problem << "\n";
            return 1;
        }
        instructionRatio = double(*a) / double(*b);
        out << QStringLiteral("%1 %2 %3 %4x\n")
                   .arg(QStringLiteral("instructions to it, M"), -25)
                   .arg(*a / 1e6, 12, 'f', 1)
                   .arg(*b / 1e6, 12, 'f', 1)
                   .arg(*instructionRatio, 8, 'f', 3);
    }
    const auto ratioOf = [&](auto value) {
        std::vector<double> ratios;
        for (size_t i = 0; i < done.size(); ++i)
            ratios.push_back(value(done[i]) / value(floor[i]));
        return median(ratios);
    };
    out.flush();
    BenchGoal::report("first-frame-time", "first frame, time, against the bare window", ratioOf([](const Run &r) { return r.firstFrameMs; }), "x", 1.2);
    BenchGoal::report("first-frame-processor", "first frame, processor time, against the bare window", ratioOf([](const Run &r) { return r.processorMs; }),
                      "x", 1.2);
    if (instructionRatio)
        BenchGoal::report("first-frame-instructions", "first frame, instructions, against the bare window", *instructionRatio, "x", 1.2);
    BenchGoal::report("first-frame-memory", "first frame, resident memory, against the bare window",
                      ratioOf([](const Run &r) { return double(r.rssAtFirstFrameKiB); }), "x", 1.1);
    return 0;
}

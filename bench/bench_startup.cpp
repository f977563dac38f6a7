// Start-up of the real program with its real application module, offscreen:
// the time from launch to the first frame on screen, and the resident memory
// once the first screen is up and again a second later. Each run starts with
// empty per-user folders, like a first start.
//
//   bench_startup [runs] [program]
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

constexpr int kSettleMs = 1000;
constexpr int kGiveUpMs = 60000;

qint64 steadyNowNs()
{
    return qint64(std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count());
}

// VmRSS of a live process, in KiB.
std::optional<qint64> residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return std::nullopt;
}

struct Run
{
    double firstFrameMs = 0;
    qint64 rssAtFirstFrameKiB = 0;
    qint64 rssSettledKiB = 0;
    QString error;
};

Run runOnce(const QString &program)
{
    Run run;
    QTemporaryDir home;
    const QString stampFile = QDir(home.path()).filePath(QStringLiteral("first-frame"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QString::fromLatin1(kFirstFrameFileVariable), stampFile);
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));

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

template<typename T, typename F>
QString summary(const std::vector<Run> &runs, F value, const char *unit, int precision)
{
    std::vector<T> values;
    for (const Run &run : runs)
        values.push_back(value(run));
    std::sort(values.begin(), values.end());
    const auto fmt = [&](T v) { return QString::number(double(v), 'f', precision); };
    return QStringLiteral("min %1 %4, median %2 %4, max %3 %4")
        .arg(fmt(values.front()), fmt(values[values.size() / 2]), fmt(values.back()), QString::fromLatin1(unit));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = std::max(1, args.value(1, QStringLiteral("5")).toInt());
    const QString program = args.value(2, QStringLiteral(TESSA_PROGRAM));
    QTextStream out(stdout);

    out << "bench_startup: " << program << ", " << runs << " runs, offscreen\n";
    std::vector<Run> done;
    for (int i = 1; i <= runs; ++i) {
        const Run run = runOnce(program);
        if (!run.error.isEmpty()) {
            out << "run " << i << ": " << run.error << "\n";
            return 1;
        }
        out << QStringLiteral("run %1: first frame %2 ms, resident %3 MiB at first frame, %4 MiB after %5 s\n")
                   .arg(i)
                   .arg(run.firstFrameMs, 0, 'f', 1)
                   .arg(run.rssAtFirstFrameKiB / 1024.0, 0, 'f', 1)
                   .arg(run.rssSettledKiB / 1024.0, 0, 'f', 1)
                   .arg(kSettleMs / 1000.0);
        out.flush();
        done.push_back(run);
    }
    out << "first frame:            " << summary<double>(done, [](const Run &r) { return r.firstFrameMs; }, "ms", 1) << "\n";
    out << "resident, first frame:  "
        << summary<double>(done, [](const Run &r) { return r.rssAtFirstFrameKiB / 1024.0; }, "MiB", 1) << "\n";
    out << "resident, settled:      "
        << summary<double>(done, [](const Run &r) { return r.rssSettledKiB / 1024.0; }, "MiB", 1) << "\n";
    return 0;
}

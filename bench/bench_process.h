#pragma once
// What the benchmarks that start programs read of them, and how they sum up runs.
#include <QByteArray>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

namespace BenchProcess {

// VmRSS of a live process, in KiB.
inline std::optional<qint64> residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return std::nullopt;
}

// This environment with the per-user folders in `home` (empty: a first
// start) and the first frame stamped into `stampFile`.
inline QProcessEnvironment firstStart(const QTemporaryDir &home, const QString &stampFile, const char *stampVariable)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(stampVariable), stampFile);
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    return env;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace BenchProcess

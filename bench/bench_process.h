#pragma once
// What the benchmarks that start programs read of them, and how they sum up runs.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QMap>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace BenchProcess {

// VmRSS of a live process, in KiB.
// The machine's load averages, as /proc/loadavg gives them ("5.1 4.8 3.2").
inline QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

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

// Resident memory of a live process by what holds it (/proc/PID/smaps), in
// KiB: a file's mappings under its name and their kind ("code", "read-only":
// symbols, relocations, constants and relocated tables, "data"), the heap,
// and the anonymous rest ("anonymous": pictures, stacks, the other arenas).
inline QMap<QString, qint64> residentByMapping(qint64 pid)
{
    // Read in place, line by line: a walk reads its own process this way, and
    // a line and its fields as blocks of their own each would leave the map it
    // keeps alone on heap pages once they went, counted as the program's.
    QMap<QString, qint64> by;
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return by;
    const QByteArray all = smaps.readAll();
    const char *at = all.constData();
    const char *const end = at + all.size();
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    QString current;
    while (at < end) {
        const char *lineEnd = std::find(at, end, '\n');
        // The line's first six fields: a mapping's address range, permissions,
        // offset, device, inode and path; a figure's name and value.
        QByteArrayView fields[6];
        int count = 0;
        for (const char *p = at; p < lineEnd && count < 6;) {
            while (p < lineEnd && isSpace(*p))
                ++p;
            const char *q = p;
            while (q < lineEnd && !isSpace(*q))
                ++q;
            if (q > p)
                fields[count++] = QByteArrayView(p, q - p);
            p = q;
        }
        at = lineEnd + 1;
        if (count >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
            const QByteArrayView perms = fields[1];
            const QByteArrayView path = count > 5 ? fields[5] : QByteArrayView();
            const QString kind = perms.contains('x') ? QStringLiteral("code")
                               : perms.contains('w') ? QStringLiteral("data")
                                                     : QStringLiteral("read-only");
            if (path.isEmpty())
                current = QStringLiteral("anonymous");
            else if (path.startsWith('['))
                current = QString::fromLatin1(path);
            else
                current = QString::fromLocal8Bit(path.sliced(path.lastIndexOf('/') + 1)) + QLatin1Char(' ') + kind;
        } else if (count >= 2 && fields[0] == "Rss:" && !current.isEmpty()) {
            by[current] += fields[1].toLongLong();
        }
    }
    return by;
}

// Resident memory as `now` holds it (KiB), each file's pages counted at
// least as `base` held them: with no swap, a file's clean pages are all the
// system can take back from a process when the machine runs short, and
// those taken would make a growth look smaller than the program's own.
inline qint64 residentFilesKept(const QMap<QString, qint64> &now, const QMap<QString, qint64> &base)
{
    QStringList names = now.keys() + base.keys();
    names.removeDuplicates();
    qint64 sum = 0;
    for (const QString &name : names) {
        const bool file = name != QLatin1String("anonymous") && !name.startsWith(QLatin1Char('['));
        sum += file ? std::max(now.value(name), base.value(name)) : now.value(name);
    }
    return sum;
}

// Pages of files the system has taken back from processes since it started
// (pgsteal_file): unchanged, no process lost a file's page to a shortage.
inline qint64 filePagesTakenBack()
{
    QFile stat(QStringLiteral("/proc/vmstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : stat.readAll().split('\n'))
        if (line.startsWith("pgsteal_file "))
            return line.mid(13).trimmed().toLongLong();
    return -1;
}

// The system's memory available (MemAvailable, KiB).
inline qint64 availableKiB()
{
    QFile info(QStringLiteral("/proc/meminfo"));
    if (!info.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : info.readAll().split('\n'))
        if (line.startsWith("MemAvailable:"))
            return line.mid(13).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Where `program` holds more than `base`, largest first: the mappings that
// differ by at least 0.1 MiB (MiB: program, base, more), then the rest together.
inline void printWhere(QTextStream &out, const QString &heading, const QMap<QString, qint64> &program,
                       const QMap<QString, qint64> &base)
{
    QList<std::pair<qint64, QString>> more;
    QStringList names = program.keys() + base.keys();
    names.removeDuplicates();
    for (const QString &name : names)
        more.append({program.value(name) - base.value(name), name});
    std::sort(more.begin(), more.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    out << heading << '\n';
    qint64 rest = 0;
    for (const auto &[kib, name] : more) {
        if (std::abs(kib) < 100) {
            rest += kib;
            continue;
        }
        out << QStringLiteral("  %1 %2 %3  %4\n")
                   .arg(program.value(name) / 1024.0, 6, 'f', 2)
                   .arg(base.value(name) / 1024.0, 6, 'f', 2)
                   .arg(kib / 1024.0, 6, 'f', 2)
                   .arg(name);
    }
    out << QStringLiteral("  the rest together %1\n").arg(rest / 1024.0, 0, 'f', 2);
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

#include "import_journal.h"

#include "core/clock.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QString g_folder;

struct Counts
{
    int stored = 0;
    int sent = 0; // without an outcome
};

// The journal's notes by key, those older than `since` left out; `lines`:
// every line read, `live`: the lines still counting.
QHash<QByteArray, Counts> readNotes(const QString &path, qint64 since, QList<QByteArray> *live = nullptr, int *lines = nullptr)
{
    QHash<QByteArray, Counts> counts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return counts;
    QHash<QByteArray, QList<QByteArray>> openLines; // the lines of sends not yet answered
    int read = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        ++read;
        // "<ms> <step> <key>\n"; a line cut short by a crash is passed over.
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (!line.endsWith('\n') || parts.size() != 3 || parts.at(1).size() != 1)
            continue;
        bool ok = false;
        const qint64 at = parts.at(0).toLongLong(&ok);
        if (!ok || at < since)
            continue;
        const QByteArray &key = parts.at(2);
        Counts &c = counts[key];
        switch (parts.at(1).at(0)) {
        case 'P':
            ++c.sent;
            openLines[key].append(line);
            break;
        case 'S':
            ++c.stored;
            if (live)
                live->append(line);
            [[fallthrough]];
        case 'F':
            if (c.sent > 0) {
                --c.sent;
                openLines[key].removeFirst();
            }
            break;
        default: break;
        }
    }
    if (live)
        for (const QList<QByteArray> &open : std::as_const(openLines))
            live->append(open);
    if (lines)
        *lines = read;
    return counts;
}

} // namespace

ImportJournal::ImportJournal(const QString &scope)
{
    const QByteArray name = QCryptographicHash::hash(scope.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    m_path = folder() + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".log");
}

QString ImportJournal::folder()
{
    if (!g_folder.isEmpty())
        return g_folder;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/import-journal");
}

void ImportJournal::setFolder(const QString &folder)
{
    g_folder = folder;
}

QByteArray ImportJournal::keyOf(const QStringList &values)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &v : values) {
        hash.addData(v.toUtf8());
        hash.addData(QByteArrayView("\x1f", 1)); // no two rows of other values meet
    }
    return hash.result().toHex().left(32);
}

QList<ImportJournal::Known> ImportJournal::lookup(const QList<QByteArray> &keys) const
{
    compact();
    QHash<QByteArray, Counts> left = readNotes(m_path, Clock::nowMs() - kKeptMs);
    QList<Known> out;
    out.reserve(keys.size());
    for (const QByteArray &key : keys) {
        auto it = left.find(key);
        if (it != left.end() && it->stored > 0) {
            --it->stored;
            out.append(Known::Stored);
        } else if (it != left.end() && it->sent > 0) {
            --it->sent;
            out.append(Known::Sent);
        } else {
            out.append(Known::No);
        }
    }
    return out;
}

void ImportJournal::sending(const QList<QByteArray> &keys)
{
    for (const QByteArray &key : keys)
        ++m_open[key];
    append('P', keys);
}

void ImportJournal::stored(const QByteArray &key)
{
    if (m_open.value(key) > 0)
        --m_open[key];
    append('S', {key});
}

void ImportJournal::notStored(const QByteArray &key)
{
    // Only a send of this journal's is answered: a row refused before it
    // went out leaves the notes as they were.
    if (m_open.value(key) <= 0)
        return;
    --m_open[key];
    append('F', {key});
}

void ImportJournal::append(char step, const QList<QByteArray> &keys)
{
    if (keys.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite)) {
        qWarning().noquote() << "The import's journal cannot be written:" << file.errorString();
        return;
    }
    const QByteArray at = QByteArray::number(Clock::nowMs());
    QByteArray lines;
    // A line a crash cut short ends here, so that this one stands alone.
    if (file.size() > 0 && file.seek(file.size() - 1) && file.read(1) != "\n")
        lines += '\n';
    file.seek(file.size());
    for (const QByteArray &key : keys)
        lines += at + ' ' + step + ' ' + key + '\n';
    file.write(lines); // one write: a crash cuts at most the last line
}

void ImportJournal::compact() const
{
    QList<QByteArray> live;
    int lines = 0;
    readNotes(m_path, Clock::nowMs() - kKeptMs, &live, &lines);
    if (lines < 1024 || live.size() * 2 > lines)
        return;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (const QByteArray &line : std::as_const(live))
        file.write(line);
    file.commit();
}

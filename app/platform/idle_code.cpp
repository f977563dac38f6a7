#include "idle_code.h"

#if defined(Q_OS_LINUX)
#include "elf_segments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using ElfSegments::Span;

// /proc/self/pagemap: one 64-bit entry a page.
constexpr quint64 kPresent = quint64(1) << 63;
constexpr quint64 kFromFile = quint64(1) << 61; // not a private copy

QMutex &codeLock()
{
    static QMutex mutex;
    return mutex;
}

// Runs of kept pages, in address order: a few hundred, not a set of thousands.
std::vector<Span> &kept()
{
    static std::vector<Span> runs;
    return runs;
}

// The client's own libraries' folder, as the first noting names it.
QString &clientFolder()
{
    static QString folder;
    return folder;
}

// The client's libraries whose constants are page by page already, by where they loaded.
std::vector<quintptr> &constantsApart()
{
    static std::vector<quintptr> bases;
    return bases;
}

bool isKept(quintptr page)
{
    const std::vector<Span> &runs = kept();
    const auto after = std::upper_bound(runs.begin(), runs.end(), page,
                                        [](quintptr at, const Span &run) { return at < run.from; });
    return after != runs.begin() && page < std::prev(after)->to;
}

// Calls `each` with every run of pages `wanted` picks among the present
// pages of every loaded library's never-written segments.
struct CodeWalk {
    QString skipFolder; // libraries loaded from there are not walked
    int pagemap = -1;
    quintptr page = 0;
    std::function<bool(quintptr page, quint64 entry)> wanted;
    std::function<void(Span)> each;
    std::vector<quint64> entries;
};

void walkSpan(CodeWalk &walk, Span span)
{
    const quintptr from = span.from / walk.page * walk.page;
    const quintptr to = (span.to + walk.page - 1) / walk.page * walk.page;
    const size_t pages = (to - from) / walk.page;
    if (pages == 0)
        return;
    walk.entries.resize(pages);
    const off_t at = off_t(from / walk.page * sizeof(quint64));
    const ssize_t size = ssize_t(pages * sizeof(quint64));
    if (pread(walk.pagemap, walk.entries.data(), size_t(size), at) != size)
        return;
    size_t runStart = 0;
    const auto endRun = [&](size_t end) {
        if (end > runStart)
            walk.each({from + runStart * walk.page, from + end * walk.page});
        runStart = end + 1;
    };
    for (size_t i = 0; i < pages; ++i)
        if (!(walk.entries[i] & kPresent) || !walk.wanted(from + i * walk.page, walk.entries[i]))
            endRun(i);
    endRun(pages);
}

int visitCode(dl_phdr_info *info, size_t, void *data)
{
    CodeWalk &walk = *static_cast<CodeWalk *>(data);
    // The program itself and the kernel's own page of calls have no file name here.
    if (!info->dlpi_name || !*info->dlpi_name || std::strncmp(info->dlpi_name, "linux-", 6) == 0)
        return 0;
    if (!walk.skipFolder.isEmpty() && QFileInfo(QString::fromLocal8Bit(info->dlpi_name)).absolutePath() == walk.skipFolder)
        return 0;
    if (ElfSegments::writesIntoReadOnly(ElfSegments::dynamicSection(*info)))
        return 0;
    for (const Span &span : ElfSegments::readOnly(*info))
        walkSpan(walk, span);
    return 0;
}

// Files mapped read-only apart from the libraries: the fonts, whose pages
// text is shaped and drawn from (its glyphs kept in Qt's cache once drawn).
void walkMappedFiles(CodeWalk &walk)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return;
    // "from-to perms offset device inode path": the path is all after the fifth field.
    const QByteArray text = maps.readAll();
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 6 || fields[1] != "r--p")
            continue;
        const qsizetype path = line.indexOf('/');
        const qsizetype dash = fields[0].indexOf('-');
        if (path < 0 || line.indexOf(".so", path) >= 0 || dash <= 0)
            continue;
        bool fromOk = false, toOk = false;
        const quintptr from = quintptr(fields[0].left(dash).toULongLong(&fromOk, 16));
        const quintptr to = quintptr(fields[0].mid(dash + 1).toULongLong(&toOk, 16));
        if (fromOk && toOk && to > from)
            walkSpan(walk, {from, to});
    }
}

// The system maps the pages around a page read from a file with it (64 KiB
// in all), as a guess that they are read next: of a still page's constants
// that brought some 16 pages for each one read, constants of screens long
// closed among them. It does not map beyond the mapping the page is in, so
// each page of the client's constants is made a mapping of its own: every
// other page marked as never to be joined into a huge page, a mark that
// changes nothing else for a library's constants. Once per library; where
// the marks cannot be made nothing changes.
int constantsPageByPage(dl_phdr_info *info, size_t, void *)
{
    if (!info->dlpi_name || !*info->dlpi_name
        || QFileInfo(QString::fromLocal8Bit(info->dlpi_name)).absolutePath() != clientFolder())
        return 0;
    std::vector<quintptr> &done = constantsApart();
    if (std::find(done.begin(), done.end(), info->dlpi_addr) != done.end())
        return 0;
    done.push_back(info->dlpi_addr);
    const Span constants = ElfSegments::constants(*info);
    if (constants.to <= constants.from)
        return 0;
    quintptr segmentEnd = constants.to;
    for (const Span &segment : ElfSegments::readOnly(*info))
        if (constants.from >= segment.from && constants.to <= segment.to)
            segmentEnd = segment.to;
    const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr from = constants.from / page * page;
    const quintptr to = (constants.to + page - 1) / page * page;
    // The last page unmarked would join the rest of the segment: the page after it is marked then.
    for (quintptr at = from; at < to || (at == to && at + page <= segmentEnd); at += 2 * page)
        madvise(reinterpret_cast<void *>(at), page, MADV_NOHUGEPAGE);
    return 0;
}

bool walkCode(CodeWalk &walk)
{
    walk.pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (walk.pagemap < 0)
        return false;
    walk.page = quintptr(sysconf(_SC_PAGESIZE));
    dl_iterate_phdr(visitCode, &walk);
    walkMappedFiles(walk);
    close(walk.pagemap);
    return true;
}

} // namespace

void IdleCode::keepPresent(const QString &dropFolder)
{
    const QMutexLocker locked(&codeLock());
    std::vector<Span> runs = kept();
    CodeWalk walk;
    if (!dropFolder.isEmpty()) {
        walk.skipFolder = QDir::cleanPath(QFileInfo(dropFolder).absoluteFilePath());
        clientFolder() = walk.skipFolder;
    }
    walk.wanted = [](quintptr, quint64) { return true; };
    walk.each = [&runs](Span run) { runs.push_back(run); };
    if (!walkCode(walk))
        return;
    // Sorted and overlapping runs joined, as `isKept` looks in the last run starting at or before a page.
    std::sort(runs.begin(), runs.end(), [](const Span &a, const Span &b) { return a.from < b.from; });
    std::vector<Span> joined;
    for (const Span &run : runs) {
        if (!joined.empty() && run.from <= joined.back().to)
            joined.back().to = std::max(joined.back().to, run.to);
        else
            joined.push_back(run);
    }
    joined.shrink_to_fit();
    kept() = std::move(joined);
}

qsizetype IdleCode::letGo()
{
    const QMutexLocker locked(&codeLock());
    qsizetype dropped = 0;
    CodeWalk walk;
    walk.wanted = [](quintptr page, quint64 entry) {
        return (entry & kFromFile) && !isKept(page);
    };
    walk.each = [&dropped](Span run) {
        if (madvise(reinterpret_cast<void *>(run.from), run.to - run.from, MADV_DONTNEED) == 0)
            dropped += qsizetype(run.to - run.from);
    };
    walkCode(walk);
    if (!clientFolder().isEmpty())
        dl_iterate_phdr(constantsPageByPage, nullptr);
    return dropped;
}

#else

void IdleCode::keepPresent(const QString &) {}

qsizetype IdleCode::letGo()
{
    return 0;
}

#endif

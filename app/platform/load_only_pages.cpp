/*
 * Hands back the memory of relocation tables, which the loader reads while it loads a library and
 * which then lie idle. On Linux, release() walks the loaded objects, visit() picks those in the
 * given folder not handled before, and dropTables() finds their tables and gives up the whole
 * pages they fill. A library must have been relocated by then, so the call belongs after its load.
 * The dropped pages are backed by the file and are read from it again if touched. On other systems
 * nothing is done and the result is 0.
 */
#include "load_only_pages.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QSet>

#if defined(Q_OS_LINUX)
#include "elf_segments.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

#ifndef DT_RELR
// For system headers that do not define these tags yet.
#define DT_RELRSZ 35
#define DT_RELR 36
#endif

namespace {

using ElfSegments::Span;

struct Walk {
    QString folder;
    QSet<quintptr> *done = nullptr;
    qsizetype dropped = 0;
};

// The dynamic section's addresses are the file's, or already moved by the
// loader to where the library lies (glibc does so on most machines).
quintptr placed(quintptr base, quintptr address)
{
    // With the base at 0x7f0000000000, 0x1200 becomes 0x7f0000001200, while an address already
    // moved there stays.
    return address < base ? base + address : address;
}

qsizetype dropTables(const dl_phdr_info &info)
{
    const ElfW(Dyn) *dynamic = ElfSegments::dynamicSection(info);
    // Dropping a private page loses what was written to it, so a library that this check reports
    // is left whole.
    if (!dynamic || ElfSegments::writesIntoReadOnly(dynamic))
        return 0;
    const QList<Span> readOnly = ElfSegments::readOnly(info);
    quintptr rela = 0, relaSize = 0, rel = 0, relSize = 0, relr = 0, relrSize = 0;
    // A table's address and size are separate entries in no fixed order, so all are gathered
    // before use.
    for (const ElfW(Dyn) *entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
        switch (entry->d_tag) {
        case DT_RELA: rela = entry->d_un.d_ptr; break;
        case DT_RELASZ: relaSize = entry->d_un.d_val; break;
        case DT_REL: rel = entry->d_un.d_ptr; break;
        case DT_RELSZ: relSize = entry->d_un.d_val; break;
        case DT_RELR: relr = entry->d_un.d_ptr; break;
        case DT_RELRSZ: relrSize = entry->d_un.d_val; break;
        default: break;
        }
    }
    // The table of calls bound lazily (DT_JMPREL) is read at each first call: kept.
    QList<Span> tables;
    if (rela && relaSize)
        tables.append({placed(info.dlpi_addr, rela), placed(info.dlpi_addr, rela) + relaSize});
    if (rel && relSize)
        tables.append({placed(info.dlpi_addr, rel), placed(info.dlpi_addr, rel) + relSize});
    if (relr && relrSize)
        tables.append({placed(info.dlpi_addr, relr), placed(info.dlpi_addr, relr) + relrSize});
    std::sort(tables.begin(), tables.end(), [](const Span &a, const Span &b) { return a.from < b.from; });
    // Tables laid one after the other (a few bytes of alignment apart) go as one.
    QList<Span> joined;
    for (const Span &table : tables) {
        if (!joined.isEmpty() && table.from <= joined.last().to + 16)
            joined.last().to = std::max(joined.last().to, table.to);
        else
            joined.append(table);
    }
    const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    qsizetype dropped = 0;
    for (const Span &table : joined) {
        for (const Span &segment : readOnly) {
            // Only whole pages the tables fill alone, within a segment never written.
            const quintptr from = (std::max(table.from, segment.from) + page - 1) / page * page;
            // The start is rounded up and the end down: with pages of 4096 bytes, 0x1200 to 0x5800
            // gives 0x2000 to 0x5000. A table within one page leaves nothing.
            const quintptr to = std::min(table.to, segment.to) / page * page;
            if (to > from && madvise(reinterpret_cast<void *>(from), to - from, MADV_DONTNEED) == 0)
                dropped += qsizetype(to - from);
        }
    }
    return dropped;
}

int visit(dl_phdr_info *info, size_t, void *data)
{
    Walk &walk = *static_cast<Walk *>(data);
    // The main program comes with an empty name. Returning 0 carries the walk on; another value
    // would end it.
    if (!info->dlpi_name || !*info->dlpi_name || info->dlpi_addr == 0 || walk.done->contains(info->dlpi_addr))
        return 0;
    if (QFileInfo(QString::fromLocal8Bit(info->dlpi_name)).absolutePath() != walk.folder)
        return 0;
    walk.done->insert(info->dlpi_addr);
    walk.dropped += dropTables(*info);
    return 0;
}

} // namespace

// The lock is held for the whole walk, because visit() changes the shared set. The result counts
// the bytes of this call alone.
qsizetype LoadOnlyPages::release(const QString &folder)
{
    static QMutex mutex;
    static QSet<quintptr> done;
    const QMutexLocker locked(&mutex);
    Walk walk{QDir::cleanPath(QFileInfo(folder).absoluteFilePath()), &done};
    dl_iterate_phdr(visit, &walk);
    return walk.dropped;
}

#else

qsizetype LoadOnlyPages::release(const QString &)
{
    return 0;
}

#endif

#pragma once
// The libraries loaded into this test's process, their sections where they
// lie, and which of their pages are in memory (the process's page map).
// Linux only.
#include "library_sections.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <link.h>
#include <unistd.h>

#include <optional>

struct LoadedLibrary {
    QString path;
    quintptr base = 0;
};

// A section of a loaded library, where it lies in this process.
struct LoadedSection {
    quintptr from = 0;
    quintptr size = 0;
};

inline QList<LoadedLibrary> loadedLibraries()
{
    QList<LoadedLibrary> found;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<QList<LoadedLibrary> *>(data)->append({QString::fromLocal8Bit(info->dlpi_name), info->dlpi_addr});
            return 0;
        },
        &found);
    return found;
}

// The loaded library whose file name begins with `prefix`.
inline std::optional<LoadedLibrary> loadedLibrary(const QString &prefix)
{
    for (const LoadedLibrary &library : loadedLibraries())
        if (QFileInfo(library.path).fileName().startsWith(prefix))
            return library;
    return std::nullopt;
}

// The section `name` as the file's section headers place it.
inline std::optional<LoadedSection> sectionOf(const LoadedLibrary &library, const char *name)
{
    for (const LibrarySection &section : librarySections(library.path))
        if (section.name == name)
            return LoadedSection{library.base + quintptr(section.start), quintptr(section.end - section.start)};
    return std::nullopt;
}

// Reads the byte at `address`, as running the code there would.
inline unsigned char readByte(quintptr address)
{
    return *reinterpret_cast<const volatile unsigned char *>(address);
}

inline quintptr pageSize()
{
    return quintptr(sysconf(_SC_PAGESIZE));
}

// The page map's entry of the page holding `address`; nullopt where it cannot be read.
inline std::optional<quint64> pageMapEntry(quintptr address)
{
    QFile map(QStringLiteral("/proc/self/pagemap"));
    quint64 entry = 0;
    if (!map.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !map.seek(qint64(address / pageSize() * sizeof entry))
        || map.read(reinterpret_cast<char *>(&entry), sizeof entry) != sizeof entry)
        return std::nullopt;
    return entry;
}

inline bool pagePresent(quintptr address)
{
    return pageMapEntry(address).value_or(0) >> 63;
}

// Of the whole pages within `section`, how many are in this process's memory; -1 where the map cannot be read.
inline int presentPages(const LoadedSection &section, int *whole)
{
    const quintptr page = pageSize();
    int present = 0;
    *whole = 0;
    for (quintptr at = (section.from + page - 1) / page * page; at + page <= section.from + section.size; at += page) {
        const std::optional<quint64> entry = pageMapEntry(at);
        if (!entry)
            return -1;
        ++*whole;
        present += int(*entry >> 63);
    }
    return present;
}

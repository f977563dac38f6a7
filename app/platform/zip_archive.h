#pragma once
#include "platform_export.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

// Zip archives (the parts of an .xlsx) are read and written by QuaZip in a
// library of its own (late/zip_archive.cpp), loaded the first time a
// workbook is read or written: QuaZip brings Qt 5's compatibility library
// and bzip2 with it, which nothing else the program shows needs.
namespace ZipArchive {

inline constexpr char kLibrary[] = "zip";

// One entry as it is inflated. The unzipper never gives more than the
// entry's recorded size.
class Entry
{
public:
    virtual ~Entry() = default;
    virtual qint64 recordedSize() const = 0;
    // What it inflated into `data` (at most `max` bytes); -1 when it cannot.
    virtual qint64 read(char *data, qint64 max) = 0;
    virtual bool atEnd() const = 0;
    // Once the reads are done: whether the entry was inflated to its end
    // without a fault and its bytes match the CRC-32 the archive records
    // for them (a damaged byte that still inflates shows only here).
    virtual bool checksumMatches() = 0;
};

// An archive open for reading. One entry is read at a time.
class Reader
{
public:
    virtual ~Reader() = default;
    virtual QStringList names() const = 0;
    // The entry of that exact name, open; null when it cannot be opened.
    virtual std::unique_ptr<Entry> open(const QString &name) = 0;
};

enum class Written { Done, NotCreated, NotWritten };

inline constexpr char kOpen[] = "tessarivolund_zip_open";
using Open = Reader *(*)(const QString &path);
inline constexpr char kWrite[] = "tessarivolund_zip_write";
using Write = Written (*)(const QString &path, const QList<QPair<QString, QByteArray>> &entries);

// The archive at `path`; null when it is no readable zip (or the library
// cannot be had: `problem` then says why). Any thread.
TESSA_PLATFORM_EXPORT std::unique_ptr<Reader> open(const QString &path, QString *problem = nullptr);
// A new archive at `path` holding `entries` in their order. Any thread.
TESSA_PLATFORM_EXPORT Written write(const QString &path, const QList<QPair<QString, QByteArray>> &entries);

} // namespace ZipArchive

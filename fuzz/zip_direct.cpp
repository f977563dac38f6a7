// The zip layer linked in directly: the drivers run without the program's
// folder of late libraries.
#include "zip_archive.h"

extern "C" ZipArchive::Reader *tessarivolund_zip_open(const QString &path);
extern "C" ZipArchive::Written tessarivolund_zip_write(const QString &path, const QList<QPair<QString, QByteArray>> &entries);

namespace ZipArchive {

std::unique_ptr<Reader> open(const QString &path, QString *)
{
    return std::unique_ptr<Reader>(tessarivolund_zip_open(path));
}

Written write(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    return tessarivolund_zip_write(path, entries);
}

} // namespace ZipArchive

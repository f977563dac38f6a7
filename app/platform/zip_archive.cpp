/*
 * Forwards opening and writing of zip archives to functions looked up by name at run time; a
 * failed lookup is logged and becomes a null reader or NotCreated.
 */
#include "zip_archive.h"
#include "late_library.h"

#include <QDebug>

namespace ZipArchive {

std::unique_ptr<Reader> open(const QString &path, QString *problem)
{
    QString why;
    const auto entry = reinterpret_cast<Open>(LateLibrary::resolve(kLibrary, kOpen, &why));
    if (!entry) {
        qWarning().noquote() << "The zip reader cannot be loaded:" << why;
        if (problem)
            *problem = why;
        return nullptr;
    }
    // Takes ownership of the raw pointer. A null one gives a null reader with `problem` untouched.
    return std::unique_ptr<Reader>(entry(path));
}

Written write(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    QString why;
    const auto entry = reinterpret_cast<Write>(LateLibrary::resolve(kLibrary, kWrite, &why));
    if (!entry) {
        qWarning().noquote() << "The zip writer cannot be loaded:" << why;
        return Written::NotCreated;
    }
    return entry(path, entries);
}

} // namespace ZipArchive

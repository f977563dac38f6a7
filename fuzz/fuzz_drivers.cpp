/*
 * Composes the path of a scratch workbook without creating the file.
 */
#include "fuzz_drivers.h"

#include <QDir>

#include <unistd.h>

namespace FuzzDrivers {

QString scratchPath(const char *name)
{
    const QString folder = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    // Parallel processes get distinct paths, but repeating a name within one process reuses its
    // file.
    return QStringLiteral("%1/tessa-fuzz-%2-%3.xlsx").arg(folder, QString::fromLatin1(name)).arg(getpid());
}

} // namespace FuzzDrivers

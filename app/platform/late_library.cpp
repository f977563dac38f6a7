#include "late_library.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

#ifndef Q_OS_WIN
#include <dlfcn.h>
#endif

namespace {

// Where the program's libraries lie: beside this one (on Windows the
// libraries lie beside the program, where the system looks first).
QString libraryFolder()
{
#ifndef Q_OS_WIN
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&LateLibrary::resolve), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
    return QCoreApplication::applicationDirPath();
}

} // namespace

QFunctionPointer LateLibrary::resolve(const char *name, const char *symbol, QString *problem)
{
    // Never unloaded: widgets and types it made may live until the end.
    static QHash<QByteArray, QLibrary *> loaded;
    QLibrary *&library = loaded[QByteArray(name)];
    if (!library)
        library = new QLibrary(libraryFolder() + QStringLiteral("/tessarivolund-") + QString::fromLatin1(name));
    if (!library->isLoaded() && !library->load()) {
        if (problem)
            *problem = library->errorString();
        return nullptr;
    }
    const QFunctionPointer entry = library->resolve(symbol);
    if (!entry && problem)
        *problem = library->errorString();
    return entry;
}

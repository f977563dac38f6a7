#include "late_library.h"
#include "load_only_pages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

#ifndef Q_OS_WIN
#include <dlfcn.h>
#endif

namespace {

// The workbooks' zip reader is asked for from the thread that reads them.
QRecursiveMutex &lock()
{
    static QRecursiveMutex mutex;
    return mutex;
}

QLibrary *libraryNamed(const char *name)
{
    // Never unloaded: widgets and types it made may live until the end.
    static QHash<QByteArray, QLibrary *> loaded;
    QLibrary *&library = loaded[QByteArray(name)];
    if (!library)
        library = new QLibrary(LateLibrary::folder() + QStringLiteral("/tessarivolund-") + QString::fromLatin1(name));
    return library;
}

} // namespace

// Beside this one (on Windows the libraries lie beside the program, where
// the system looks first).
QString LateLibrary::folder()
{
#ifndef Q_OS_WIN
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&LateLibrary::resolve), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
    return QCoreApplication::applicationDirPath();
}

bool LateLibrary::load(const char *name, QLibrary::LoadHints hints, QString *problem)
{
    const QMutexLocker locked(&lock());
    QLibrary *library = libraryNamed(name);
    if (library->isLoaded())
        return true;
    library->setLoadHints(hints);
    if (library->load()) {
        LoadOnlyPages::release(LateLibrary::folder());
        return true;
    }
    if (problem)
        *problem = library->errorString();
    return false;
}

QFunctionPointer LateLibrary::resolve(const char *name, const char *symbol, QString *problem)
{
    const QMutexLocker locked(&lock());
    if (!load(name, {}, problem))
        return nullptr;
    const QFunctionPointer entry = libraryNamed(name)->resolve(symbol);
    if (!entry && problem)
        *problem = libraryNamed(name)->errorString();
    return entry;
}

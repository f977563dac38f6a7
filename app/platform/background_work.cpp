#include "background_work.h"

#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <dlfcn.h>

Q_GLOBAL_STATIC(QThreadPool, ownPool)

namespace {
// The thread that paints its large fills itself; none until the call at start.
std::atomic<const QThread *> screenThread{nullptr};

using ContainsFn = bool (*)(const QThreadPool *, const QThread *);
constexpr const char *kContainsSymbol = "_ZNK11QThreadPool8containsEPK7QThread";

ContainsFn qtContains()
{
    // Qt's own definition, the next one past this library (by its version
    // where Qt's build names one).
    static const ContainsFn next = [] {
        void *found = dlvsym(RTLD_NEXT, kContainsSymbol, "Qt_6");
        return reinterpret_cast<ContainsFn>(found ? found : dlsym(RTLD_NEXT, kContainsSymbol));
    }();
    return next;
}
} // namespace

// The raster engine asks this before handing a fill's pieces to the global
// pool: a thread "in" the pool runs them itself. This library comes before
// Qt's in every program's lookup order, so the engine reaches this answer;
// for every other pool and thread it is Qt's.
bool QThreadPool::contains(const QThread *thread) const
{
    if (thread && thread == screenThread.load(std::memory_order_relaxed) && this == QThreadPool::globalInstance())
        return true;
    const ContainsFn next = qtContains();
    return next && next(this, thread);
}

QThreadPool *BackgroundWork::pool()
{
    return ownPool();
}

bool BackgroundWork::keepPaintOnScreenThread()
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    screenThread.store(QThread::currentThread(), std::memory_order_relaxed);
    // Asked through the lookup Qt's own libraries use.
    const auto first = reinterpret_cast<ContainsFn>(dlsym(RTLD_DEFAULT, kContainsSymbol));
    return first && first(QThreadPool::globalInstance(), QThread::currentThread());
}

#include "heap_use.h"
#include "clock.h"

#include <QCoreApplication>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
int g_givenBack = 0;
Timing::Timer *g_timer = nullptr;

void giveBack()
{
#if defined(__GLIBC__)
    // Free pages inside the heap too, not only its top: ordinary frees keep them.
    malloc_trim(0);
#endif
    ++g_givenBack;
}
} // namespace

void HeapUse::giveBackSoon()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (!g_timer) {
        // Lives with the application, which also ends it.
        g_timer = new Timing::Timer(app);
        g_timer->setSingleShot(true);
        g_timer->setInterval(kStillMs);
        QObject::connect(g_timer, &Timing::Timer::timeout, giveBack);
        QObject::connect(g_timer, &QObject::destroyed, [] { g_timer = nullptr; });
    }
    g_timer->start();
}

int HeapUse::givenBack()
{
    return g_givenBack;
}

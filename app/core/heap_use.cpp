#include "heap_use.h"
#include "clock.h"

#include <QCoreApplication>
#include <QList>

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
int g_givenBack = 0;
Timing::Timer *g_timer = nullptr;
QList<std::function<void()>> g_first;

void giveBack()
{
    const auto first = std::exchange(g_first, {});
    for (const auto &letGo : first)
        letGo();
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
    const bool made = !g_timer;
    // The timer lives with the application, which also ends it.
    Timing::letGoWhenStill(g_timer, app, kStillMs, giveBack);
    if (made)
        QObject::connect(g_timer, &QObject::destroyed, [] { g_timer = nullptr; });
}

void HeapUse::giveBackSoon(std::function<void()> first)
{
    if (!QCoreApplication::instance())
        return;
    if (first)
        g_first.append(std::move(first));
    giveBackSoon();
}

void HeapUse::notStillYet()
{
    if (g_timer && g_timer->isActive())
        g_timer->start(kStillMs);
}

int HeapUse::givenBack()
{
    return g_givenBack;
}

#include "heap_use.h"
#include "clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
int g_givenBack = 0;
Timing::Timer *g_timer = nullptr;
QList<std::function<void()>> g_first;
QList<std::function<void()>> g_everyTime;

void letGoEveryTime()
{
    for (const auto &letGo : std::as_const(g_everyTime))
        letGo();
}

void trimHeap()
{
#if defined(__GLIBC__)
    // Free pages inside the heap too, not only its top: ordinary frees keep them.
    malloc_trim(0);
#endif
    ++g_givenBack;
}

void trim()
{
    letGoEveryTime();
    trimHeap();
}

// The every-time let-gos first (idle connections closed: their ending runs
// Qt Network's code), so that a first one that lets code go sees the last of it.
void giveBack()
{
    letGoEveryTime();
    const auto first = std::exchange(g_first, {});
    for (const auto &letGo : first)
        letGo();
    trimHeap();
}

// Every paint only notes its time (a screen paints dozens of widgets a
// frame); the timer, started by the first, waits until the last is
// `kStillMs` old.
class DrawnWatch : public QObject
{
public:
    explicit DrawnWatch(QCoreApplication &app)
        : QObject(&app)
        , m_timer(new Timing::Timer(this))
    {
        m_timer->setSingleShot(true);
        connect(m_timer, &Timing::Timer::timeout, this, [this] {
            const qint64 since = Clock::nowMs() - m_lastPaintMs;
            if (since < HeapUse::kStillMs)
                m_timer->start(HeapUse::kStillMs - since);
            else
                trim();
        });
        app.installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            m_lastPaintMs = Clock::nowMs();
            if (!m_timer->isActive())
                m_timer->start(HeapUse::kStillMs);
        }
        return false;
    }

private:
    Timing::Timer *m_timer;
    qint64 m_lastPaintMs = 0;
};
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

void HeapUse::giveBackOnceDrawn(QCoreApplication &app)
{
    static QPointer<DrawnWatch> watch;
    if (!watch)
        watch = new DrawnWatch(app);
}

void HeapUse::beforeEachGiveBack(std::function<void()> letGo)
{
    if (letGo)
        g_everyTime.append(std::move(letGo));
}

int HeapUse::givenBack()
{
    return g_givenBack;
}

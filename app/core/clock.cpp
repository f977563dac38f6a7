/*
 * Serves the current time and runs the program's timers from state that tests can bend: a fixed or
 * shifted clock, two scale factors and a virtual time line. A Timer started in real mode runs a
 * scaled QTimer; in virtual mode it joins a shared waiting list and fires only as advance() passes
 * its due time, which moves the Clock too. singleShot, letGoWhenStill and sleep are built on Timer
 * and follow the mode in force when they start. The state is global and unlocked, so it must stay
 * on one thread.
 */
#include "clock.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QTimer>
#include <cmath>
#include <limits>
#include <utility>

namespace {
std::optional<qint64> g_fixed;
qint64 g_offset = 0;
double g_scale = 1.0;
double g_timeoutScale = 1.0;

int scaleBy(qint64 ms, double factor)
{
    // Rounds up so that a short pause does not vanish: 5 ms at 0.1 is 0.5 and becomes 1. The cap
    // is there because QTimer is given an int.
    const double v = std::ceil(double(ms) * factor);
    if (v <= 0)
        return 0;
    return v > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(v);
}
} // namespace

qint64 Clock::nowMs()
{
    return g_fixed ? *g_fixed : QDateTime::currentMSecsSinceEpoch() + g_offset;
}

QDateTime Clock::now() { return QDateTime::fromMSecsSinceEpoch(nowMs()); }

void Clock::setFixed(std::optional<qint64> ms)
{
    g_fixed = ms;
    // Earlier advances are dropped too, so unpinning returns to the machine's own clock.
    g_offset = 0;
}

void Clock::advance(qint64 ms)
{
    if (g_fixed)
        *g_fixed += ms;
    else
        g_offset += ms;
}

int Timing::scaled(qint64 ms) { return scaleBy(ms, g_scale); }
int Timing::scaledTimeout(qint64 ms) { return scaleBy(ms, g_timeoutScale); }
void Timing::setTimeoutScale(double factor) { g_timeoutScale = factor; }

void Timing::setScale(double factor) { g_scale = factor; }
double Timing::scale() { return g_scale; }

// ---------------------------------------------------------------------------
// Timers and virtual time

namespace Timing {

// The list holds plain pointers, each timer at most once; a Timer takes itself out when stopped or
// destroyed.
struct VirtualTime
{
    bool on = false;
    qint64 nowMs = 0;
    quint64 order = 0;
    QList<Timer *> waiting;

    static VirtualTime &get()
    {
        static VirtualTime v;
        return v;
    }
    void schedule(Timer *t)
    {
        waiting.removeAll(t);
        t->m_dueMs = nowMs + std::max<qint64>(0, t->m_intervalMs);
        t->m_order = ++order;
        waiting.append(t);
    }
    void advanceBy(qint64 ms)
    {
        const qint64 target = nowMs + std::max<qint64>(0, ms);
        // The earliest timer is looked up afresh each round, as a handler may start, stop or
        // delete timers. Advancing 100 ms past a new 30 ms repeating timer fires it at 30, 60 and
        // 90, then time moves on to 100.
        while (Timer *t = earliest()) {
            if (t->m_dueMs > target)
                break;
            Clock::advance(t->m_dueMs - nowMs);
            nowMs = t->m_dueMs;
            waiting.removeAll(t);
            // Rescheduled before the signal, so a stop() or start() in the handler has the last
            // word.
            if (!t->m_singleShot)
                schedule(t);
            else
                t->m_active = false;
            // Must stay the last use of t in the round: the handler may delete it.
            emit t->timeout();
        }
        Clock::advance(target - nowMs);
        nowMs = target;
    }
    // Timers waiting on the old time are stopped, not left looking active.
    void stopAll()
    {
        for (Timer *t : std::exchange(waiting, {}))
            t->m_active = false;
    }
    std::optional<qint64> next() const
    {
        if (const Timer *t = earliest())
            return std::max<qint64>(0, t->m_dueMs - nowMs);
        return std::nullopt;
    }
    Timer *earliest() const
    {
        Timer *best = nullptr;
        for (Timer *t : waiting)
            if (!best || t->m_dueMs < best->m_dueMs || (t->m_dueMs == best->m_dueMs && t->m_order < best->m_order))
                best = t;
        return best;
    }
};

Timer::Timer(QObject *parent, Kind kind)
    : QObject(parent)
    , m_kind(kind)
{
}

Timer::~Timer()
{
    VirtualTime::get().waiting.removeAll(this);
}

void Timer::start(qint64 ms)
{
    m_intervalMs = ms;
    start();
}

void Timer::start()
{
    // Clears both kinds of waiting first, so a restart counts the whole interval again and a
    // change of mode leaves no old QTimer running.
    stop();
    m_active = true;
    VirtualTime &v = VirtualTime::get();
    if (v.on) {
        // Virtual time takes the interval unscaled.
        v.schedule(this);
        return;
    }
    if (!m_real) {
        m_real = new QTimer(this);
        connect(m_real, &QTimer::timeout, this, &Timer::fire);
    }
    m_real->setSingleShot(m_singleShot);
    m_real->start(m_kind == Kind::RequestLimit ? scaledTimeout(m_intervalMs) : scaled(m_intervalMs));
}

void Timer::stop()
{
    m_active = false;
    VirtualTime::get().waiting.removeAll(this);
    if (m_real)
        m_real->stop();
}

void Timer::fire()
{
    // Cleared before the signal, so a handler sees the timer as idle and can start it again.
    if (m_singleShot)
        m_active = false;
    emit timeout();
}

void letGoWhenStill(Timer *&timer, QObject *owner, qint64 ms, std::function<void()> letGo)
{
    if (!timer) {
        timer = new Timer(owner);
        timer->setSingleShot(true);
        QObject::connect(timer, &Timer::timeout, owner, std::move(letGo));
    }
    // Each call pushes the end back: with 100 ms, calls at 0 and 80 run the action at 180. Only
    // the first call's action is kept.
    timer->start(ms);
}

void singleShot(qint64 ms, const QObject *context, std::function<void()> action)
{
    if (!context)
        return;
    auto *timer = new Timer;
    timer->setSingleShot(true);
    // The timer has no parent, so it is deleted either with the context or after it has fired.
    QObject::connect(context, &QObject::destroyed, timer, &QObject::deleteLater);
    // deleteLater waits for the event loop, so the timer could still fire after the context has
    // gone; the guard then holds the action back.
    QPointer<const QObject> guard(context);
    QObject::connect(timer, &Timer::timeout, timer, [timer, guard, action = std::move(action)] {
        timer->deleteLater();
        if (guard)
            action();
    });
    timer->start(ms);
}

void setVirtual(bool on)
{
    VirtualTime &v = VirtualTime::get();
    v.on = on;
    // Stops only timers waiting on virtual time; QTimers already running carry on.
    v.stopAll();
}

bool isVirtual() { return VirtualTime::get().on; }

void advance(qint64 ms) { VirtualTime::get().advanceBy(ms); }

std::optional<qint64> nextDue() { return VirtualTime::get().next(); }

qint64 virtualNow() { return VirtualTime::get().nowMs; }

QCoro::Task<> sleep(qint64 ms)
{
    // Lives in the coroutine's frame, so it goes with the frame if the coroutine is destroyed
    // while waiting.
    Timer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await qCoro(&timer, &Timer::timeout);
}

} // namespace Timing

#include "moc_clock.cpp"

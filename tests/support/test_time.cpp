#include "test_time.h"

#include "core/clock.h"
#include "net/api_client.h"
#include "scripted_server.h"

#include <QAbstractAnimation>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <optional>

namespace {

constexpr int kTimerTurns = 50;
// How long a request may show no sign of life before time moves on anyway
// (a request the server holds but was not counted as held, on a loaded
// machine, would otherwise stop the clock until the safety limit).
constexpr int kIoPatienceMs = 10000;

// Qt's animations read their time from here, so a 250 ms slide takes 250 ms
// of virtual time and ends when the test moves time past it.
class VirtualAnimationDriver : public QAnimationDriver
{
public:
    VirtualAnimationDriver()
    {
        connect(this, &QAnimationDriver::started, this, [this] { m_startedAt = Timing::virtualNow(); });
    }
    // Since this run of the driver, as Qt's own driver counts: Qt adds it
    // to where its animation time stood when the driver started, so an
    // absolute time would make animations started after a pause jump.
    qint64 elapsed() const override { return isRunning() ? Timing::virtualNow() - m_startedAt : 0; }
    void frame() { advance(); }

private:
    qint64 m_startedAt = 0;
};

int g_users = 0;
VirtualAnimationDriver *g_driver = nullptr;

// A request on its way whose answer is not held back on purpose.
bool ioBusy()
{
    int open = 0;
    for (const QNetworkReply *reply : Api::network().findChildren<QNetworkReply *>())
        if (!reply->isFinished())
            ++open;
    return open > ScriptedServer::heldEverywhere();
}

bool workBusy() { return QThreadPool::globalInstance()->activeThreadCount() > 0; }

// Blocks until some event arrives, waking after a short while to look again
// (a request may finish on another thread without an event here).
void waitForEvents()
{
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(10);
    QThread::currentThread()->eventDispatcher()->processEvents(QEventLoop::WaitForMoreEvents);
}

void moveBy(qint64 ms)
{
    Timing::advance(ms);
    if (g_driver && g_driver->isRunning())
        g_driver->frame();
}

} // namespace

namespace TestTime {

void begin()
{
    if (g_users++ > 0)
        return;
    Timing::setVirtual(true);
    g_driver = new VirtualAnimationDriver;
    g_driver->install();
}

void end()
{
    if (g_users == 0 || --g_users > 0)
        return;
    Timing::setVirtual(false);
    g_driver->uninstall();
    delete g_driver;
    g_driver = nullptr;
}

bool animating() { return g_driver && g_driver->isRunning(); }

bool settle(const std::function<bool()> &stop)
{
    QAbstractEventDispatcher *dispatcher = QThread::currentThread()->eventDispatcher();
    const QDeadlineTimer deadline(kSafetyMs);
    int timerTurns = 0;
    std::optional<QDeadlineTimer> quiet; // since requests alone kept the clock still
    // One turn of events; gives whether anything was handled.
    const auto turn = [&](QEventLoop::ProcessEventsFlags flags) {
        const bool handled = dispatcher->processEvents(flags);
        // Looked at before deferred deletions, as a nested event loop would.
        if (stop && stop())
            return handled;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return handled;
    };
    for (;;) {
        if (stop && stop())
            return true;
        if (deadline.hasExpired()) {
            qWarning("TestTime: events kept coming for %d ms", kSafetyMs);
            return false;
        }
        if (turn(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers)) {
            quiet.reset();
            continue;
        }
        // Real-time timers: Qt's own (text laid out in steps) and the frames
        // of spinners and shimmers. The frames never end, and on a loaded
        // machine they are due at every turn, so only so many turns of
        // timers count as work.
        if (timerTurns < kTimerTurns) {
            ++timerTurns;
            if (turn(QEventLoop::AllEvents))
                continue;
        }
        if (stop && stop())
            return true;
        if (ioBusy() || workBusy()) {
            if (!quiet)
                quiet = QDeadlineTimer(kIoPatienceMs);
            if (quiet->hasExpired()) {
                qWarning("TestTime: requests made no progress for %d ms; time moves on", kIoPatienceMs);
                return true;
            }
            waitForEvents();
            continue;
        }
        return true;
    }
}

void advance(qint64 ms)
{
    const qint64 target = Timing::virtualNow() + std::max<qint64>(0, ms);
    for (;;) {
        settle();
        const std::optional<qint64> next = Timing::nextDue();
        qint64 step = target - Timing::virtualNow();
        if (next)
            step = std::min(step, *next);
        if (animating())
            step = std::min(step, kFrameMs);
        if (step <= 0 && !(next && *next <= 0))
            return;
        moveBy(std::max<qint64>(0, step));
    }
}

bool waitFor(const std::function<bool()> &condition, qint64 maxVirtualMs, Check check)
{
    const qint64 limit = Timing::virtualNow() + maxVirtualMs;
    const QDeadlineTimer deadline(kSafetyMs);
    std::optional<QDeadlineTimer> idle;
    for (;;) {
        if (condition())
            return true;
        if (!settle(check == Check::EveryEvent ? condition : std::function<bool()>()))
            return condition();
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        const std::optional<qint64> next = Timing::nextDue();
        if (!next && !animating()) {
            // Only something outside the program's time (a real timer, a
            // process) could still change the answer; not for long.
            if (!idle)
                idle = QDeadlineTimer(kIdleMs);
            if (idle->hasExpired())
                return false;
            waitForEvents();
            continue;
        }
        idle.reset();
        qint64 step = next ? *next : kFrameMs;
        if (animating())
            step = std::min(step, kFrameMs);
        if (Timing::virtualNow() + step > limit) {
            moveBy(limit - Timing::virtualNow());
            settle();
            return condition();
        }
        moveBy(step);
    }
}

} // namespace TestTime

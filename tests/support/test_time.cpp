#include "test_time.h"

#include "core/clock.h"
#include "net/api_client.h"
#include "platform/background_work.h"
#include "scripted_server.h"

#include <QAbstractAnimation>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <optional>

namespace {

constexpr int kTimerTurns = 50;
// The patience exists for a request the server holds but that was not
// counted as held, which would otherwise stop the clock until the safety
// bound.
TestTime::Bounds g_bounds;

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

// Requests on their way whose answers are not held back on purpose
// (ScriptedServer::heldReplies says which are).
int busyRequests()
{
    const QSet<const QNetworkReply *> held = ScriptedServer::heldReplies();
    int busy = 0;
    for (const QNetworkReply *reply : Api::network().findChildren<QNetworkReply *>())
        if (!reply->isFinished() && !held.contains(reply))
            ++busy;
    return busy;
}

// The open requests, for a message.
QString openRequests()
{
    QStringList out;
    for (const QNetworkReply *reply : Api::network().findChildren<QNetworkReply *>())
        if (!reply->isFinished())
            out << reply->url().toString();
    const int held = ScriptedServer::heldEverywhere();
    return out.isEmpty() ? QStringLiteral("none") : out.join(QStringLiteral(", ")) + QStringLiteral(" (%1 held by a scripted server)").arg(held);
}

// The program's own background work, and anything else on Qt's global pool.
bool workBusy()
{
    return BackgroundWork::pool()->activeThreadCount() > 0 || QThreadPool::globalInstance()->activeThreadCount() > 0;
}

// How long one wait still waits for requests and work. Once they made no
// progress for the patience, the rest of the wait no longer waits for them,
// only for what comes on top: a stuck request costs a wait its patience
// once, not once per step of time.
struct Patience
{
    std::optional<int> stalledRequests;
    bool stalledWork = false;

    bool busy()
    {
        const int requests = busyRequests();
        if (stalledRequests)
            stalledRequests = std::min(*stalledRequests, requests);
        return requests > stalledRequests.value_or(0) || (workBusy() && !stalledWork);
    }
    void giveUp()
    {
        stalledRequests = busyRequests();
        stalledWork = workBusy();
    }
};

// What a wait that ran out of real time was still waiting for.
QString pendingState()
{
    QString out = QStringLiteral("open requests: ") + openRequests();
    if (workBusy())
        out += QStringLiteral("; work on the thread pool");
    if (const std::optional<qint64> next = Timing::nextDue())
        out += QStringLiteral("; next timer due in %1 ms of virtual time").arg(*next);
    if (TestTime::animating())
        out += QStringLiteral("; an animation runs");
    return out;
}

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

Bounds bounds() { return g_bounds; }
void setBounds(const Bounds &bounds) { g_bounds = bounds; }

void abortRequests(const QUrl &server)
{
    const auto addressed = [&](const QUrl &url) {
        return server.isEmpty() || (url.host() == server.host() && url.port(-1) == server.port(-1));
    };
    // Aborting finishes a reply at once, and what awaited it may delete others.
    QList<QPointer<QNetworkReply>> open;
    for (QNetworkReply *reply : Api::network().findChildren<QNetworkReply *>())
        if (!reply->isFinished() && addressed(reply->url()))
            open.append(reply);
    for (const QPointer<QNetworkReply> &reply : open)
        if (reply && !reply->isFinished())
            reply->abort();
}

} // namespace TestTime

namespace {

// Settles within the bound of the wait it is part of.
bool settleWithin(FunctionRef<bool()> stop, const QDeadlineTimer &deadline, Patience &patience)
{
    QAbstractEventDispatcher *dispatcher = QThread::currentThread()->eventDispatcher();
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
            qWarning("TestTime: events kept coming until the wait's bound of %d ms of real time passed", g_bounds.safetyMs);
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
        if (patience.busy()) {
            if (!quiet)
                quiet = QDeadlineTimer(g_bounds.patienceMs);
            if (quiet->hasExpired()) {
                qWarning("TestTime: requests or work made no progress for %d ms; the wait goes on without them (%s)",
                         g_bounds.patienceMs, qPrintable(openRequests()));
                patience.giveUp();
                return true;
            }
            waitForEvents();
            continue;
        }
        // Work that ended between the last turn and the look at it posted
        // its answer before it ended: one more turn finds it.
        if (turn(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers)) {
            quiet.reset();
            continue;
        }
        return true;
    }
}

} // namespace

namespace TestTime {

bool settle(FunctionRef<bool()> stop)
{
    Patience patience;
    return settleWithin(stop, QDeadlineTimer(g_bounds.safetyMs), patience);
}

void advance(qint64 ms)
{
    const qint64 target = Timing::virtualNow() + std::max<qint64>(0, ms);
    const QDeadlineTimer deadline(g_bounds.safetyMs);
    Patience patience;
    for (;;) {
        if (!settleWithin({}, deadline, patience) || deadline.hasExpired()) {
            const QString message = QStringLiteral("TestTime: advance(%1) did not reach its time within %2 ms of real time, %3 ms short (%4)")
                                        .arg(ms)
                                        .arg(g_bounds.safetyMs)
                                        .arg(target - Timing::virtualNow())
                                        .arg(pendingState());
            QTest::qFail(qPrintable(message), __FILE__, __LINE__);
            return;
        }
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

bool waitFor(FunctionRef<bool()> condition, qint64 maxVirtualMs, Check check)
{
    const qint64 limit = Timing::virtualNow() + maxVirtualMs;
    const QDeadlineTimer deadline(g_bounds.safetyMs);
    Patience patience;
    std::optional<QDeadlineTimer> idle;
    const auto outOfTime = [&] {
        qWarning("TestTime: a wait gave up after its bound of %d ms of real time (%s)", g_bounds.safetyMs, qPrintable(pendingState()));
        return condition();
    };
    for (;;) {
        if (condition())
            return true;
        if (!settleWithin(check == Check::EveryEvent ? condition : FunctionRef<bool()>(), deadline, patience))
            return outOfTime();
        if (condition())
            return true;
        if (deadline.hasExpired())
            return outOfTime();
        const std::optional<qint64> next = Timing::nextDue();
        if (!next && !animating()) {
            // Only something outside the program's time (a real timer, a
            // process) could still change the answer; not for long.
            if (!idle)
                idle = QDeadlineTimer(g_bounds.idleMs);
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
            settleWithin({}, deadline, patience);
            return condition();
        }
        moveBy(step);
    }
}

} // namespace TestTime

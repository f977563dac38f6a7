// Virtual time: pauses, timers and request time limits wait for the test to
// move time, fire in order, and move the clock with them.

#include "test_main.h"
#include "core/clock.h"
#include "net/api_client.h"
#include "scripted_server.h"
#include "test_env.h"

#include <QTest>

// Checks the virtual clock from three sides: plain timers, an awaited sleep and an API call's time
// limit. Each test switches virtual time on, schedules work, then steps to one millisecond before
// a due time and over it, so firing early shows up as well as firing late. Progress is seen
// through locals that the callbacks or coroutines write to.
class TestTiming : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test, also when a failed check has returned early, so virtual time can't
    // carry over into the next one.
    void cleanup() { Timing::setVirtual(false); }

    void timersFireInOrderAsTimeMoves()
    {
        TestEnv env;
        Timing::setVirtual(true);
        const qint64 start = Clock::nowMs();
        QStringList fired;
        Timing::Timer every(nullptr);
        QObject::connect(&every, &Timing::Timer::timeout, [&] { fired << QStringLiteral("tick@%1").arg(Clock::nowMs() - start); });
        every.start(1000);
        QObject context;
        Timing::singleShot(2500, &context, [&] { fired << QStringLiteral("once@%1").arg(Clock::nowMs() - start); });
        auto *gone = new QObject;
        Timing::singleShot(500, gone, [&] { fired << QStringLiteral("never"); });
        // With its context gone the callback must not run, yet the entry still counts as the next
        // one due, at 500.
        delete gone;
        QCOMPARE(Timing::nextDue(), 500);

        Timing::advance(999);
        QVERIFY(fired.isEmpty());
        // 999 + 2001 = 3000: one call passes four due times, and each callback must read its own
        // time from the clock, not the final 3000.
        Timing::advance(2001);
        QCOMPARE(fired, (QStringList{"tick@1000", "tick@2000", "once@2500", "tick@3000"}));
        QCOMPARE(Clock::nowMs() - start, 3000);
        every.stop();
        QCOMPARE(Timing::nextDue(), std::nullopt);
    }

    void pausesWaitForTime()
    {
        TestEnv env;
        Timing::setVirtual(true);
        bool done = false;
        // The flag is a parameter, not a capture: parameters live in the coroutine's frame, while
        // the temporary lambda is gone after this statement.
        auto task = [](bool *flag) -> QCoro::Task<> {
            co_await Timing::sleep(1500);
            *flag = true;
        }(&done);
        QCoreApplication::processEvents();
        QVERIFY(!done);
        Timing::advance(1499);
        QCoreApplication::processEvents();
        QVERIFY(!done);
        Timing::advance(1);
        QVERIFY(waitUntil([&] { return done; }));
    }

    // A silent server is cut off at the call's limit, when time reaches it.
    void requestLimitsFollowVirtualTime()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        ScriptedServer::Reply silent;
        silent.silent = true;
        server.on("GET", "/slow", silent);
        Timing::setVirtual(true);
        std::optional<ApiResult> result;
        auto task = [](std::optional<ApiResult> *out) -> QCoro::Task<> {
            *out = co_await Api::send(ApiRequest::get(QStringLiteral("/slow")).withAuth(ApiRequest::Auth::None).withTimeout(30000));
        }(&result);
        QVERIFY(waitUntil([&] { return server.requests().size() == 1; }));
        // Still the full 30000, so waiting for the request to arrive has used up none of its
        // limit.
        QCOMPARE(Timing::nextDue(), 30000);
        Timing::advance(29999);
        QCoreApplication::processEvents();
        QVERIFY(!result);
        Timing::advance(1);
        QVERIFY(waitUntil([&] { return result.has_value(); }));
        QCOMPARE(result->error, ApiResult::Error::Timeout);
    }
};

TESSA_TEST_MAIN(TestTiming)
#include "test_timing.moc"

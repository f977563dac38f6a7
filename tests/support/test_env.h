#pragma once
#include "connectivity.h"
#include "preferences.h"
#include "secure_store.h"
#include "core/clock.h"
#include "test_time.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <optional>

// An isolated world for one test: in-memory preferences and secure store,
// a pinned clock, virtual time (tests/support/test_time.h), and the back
// end's address. Restores the defaults when it goes away.
class TestEnv
{
public:
    // Program timers run on virtual time; the time scale only shortens the
    // animations' durations (they run on virtual time too). Benchmarks ask
    // for real time.
    enum class Time { Virtual, Real };
    explicit TestEnv(double animationScale = 0.001, Time time = Time::Virtual);
    ~TestEnv();

    MemoryPreferences prefs;
    MemorySecureStore secure;
    ManualConnectivity connectivity;
    QTemporaryDir dir;

    const Time time;

    void setServiceHost(const QUrl &url);
    // Stores a signed-in session as a successful login would.
    void signIn(qint64 userId, const QString &email, const QString &category, const QString &token,
                qint64 lifetimeSeconds = 3600);
};

namespace TestTime::detail {
// A task's end, whatever it gives: whether it has ended, and how to have a
// coroutine resumed when it does (its awaiter's own calls).
struct TaskEnd
{
    FunctionRef<bool()> ended;
    FunctionRef<void(std::coroutine_handle<>)> resumeAtEnd;
};
// Waits for the end, out of line and once for every kind of task: on
// virtual time time moves while the task waits for it; otherwise an event
// loop runs until it ends, as QCoro::waitFor does.
void awaitEnd(const TaskEnd &end);
} // namespace TestTime::detail

// Runs a task to its end: for tests only. On virtual time, time moves while
// the task waits for it.
template<typename T>
T await(QCoro::Task<T> &&task)
{
    const QCoro::Task<T> held = std::move(task);
    auto awaiter = held.operator co_await();
    TestTime::detail::awaitEnd({[&] { return awaiter.await_ready(); },
                                [&](std::coroutine_handle<> waiting) { awaiter.await_suspend(waiting); }});
    return awaiter.await_resume();
}

// Processes events, moving virtual time when nothing else happens, until the
// condition holds; gives the condition. maxMs bounds waits on real time only.
bool waitUntil(FunctionRef<bool()> condition, int maxMs = 5000);

// QTRY_VERIFY and QTRY_COMPARE on the test's clock: wait for the condition,
// then check it with QtTest's own message.
#define WAIT_VERIFY(expr)                                                                                              \
    do {                                                                                                               \
        waitUntil([&] { return bool(expr); });                                                                         \
        QVERIFY(expr);                                                                                                 \
    } while (false)
#define WAIT_COMPARE(actual, expected)                                                                                 \
    do {                                                                                                               \
        waitUntil([&] { return (actual) == (expected); });                                                             \
        QCOMPARE(actual, expected);                                                                                    \
    } while (false)

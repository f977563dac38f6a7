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
inline constexpr qint64 kForever = 24LL * 3600 * 1000;
template<typename T>
QCoro::Task<> store(QCoro::Task<T> task, std::optional<T> *out)
{
    *out = co_await std::move(task);
}
inline QCoro::Task<> store(QCoro::Task<> task, bool *done)
{
    co_await std::move(task);
    *done = true;
}
} // namespace TestTime::detail

// Runs a task to its end: for tests only. On virtual time, time moves while
// the task waits for it.
template<typename T>
T await(QCoro::Task<T> &&task)
{
    if (!Timing::isVirtual())
        return QCoro::waitFor(std::move(task));
    std::optional<T> out;
    auto runner = TestTime::detail::store<T>(std::move(task), &out);
    if (!TestTime::waitFor([&] { return out.has_value(); }, TestTime::detail::kForever, TestTime::Check::EveryEvent))
        qFatal("await: the task did not end");
    return std::move(*out);
}
inline void await(QCoro::Task<> &&task)
{
    if (!Timing::isVirtual())
        return QCoro::waitFor(std::move(task));
    bool done = false;
    auto runner = TestTime::detail::store(std::move(task), &done);
    if (!TestTime::waitFor([&] { return done; }, TestTime::detail::kForever, TestTime::Check::EveryEvent))
        qFatal("await: the task did not end");
}

// Processes events, moving virtual time when nothing else happens, until the
// condition holds; gives the condition. maxMs bounds waits on real time only.
bool waitUntil(const std::function<bool()> &condition, int maxMs = 5000);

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

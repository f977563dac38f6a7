/*
 * Sets up and takes down the process-wide state a test runs against, and waits for tasks and
 * conditions. The constructor points AppServices at this object's own members, and the destructor
 * withdraws them before those members are destroyed. Both awaitEnd(), which await() relies on, and
 * waitUntil() ask Timing::isVirtual() whether to hand the wait to TestTime or to process events in
 * real time.
 */
#include "test_env.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "models/user_model.h"
#include "services/auth_service.h"
#include "services/import_journal.h"
#include "services/user_data_store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QThread>

namespace {
// With two environments alive, the first to go leaves 1 here and skips the shared clean-up; the
// second reaches 0 and does it.
int g_liveEnvs = 0;
}

TestEnv::TestEnv(double animationScale, Time time)
    : time(time)
{
    ++g_liveEnvs;
    QStandardPaths::setTestModeEnabled(true);
    AppServices::setPreferences(&prefs);
    AppServices::setSecureStore(&secure);
    AppServices::setConnectivity(&connectivity);
    Clock::setFixed(1'800'000'000'000); // a fixed instant, moved by hand
    Timing::setScale(animationScale);
    Timing::setTimeoutScale(1.0);
    if (time == Time::Virtual)
        TestTime::begin();
    UserDataStore::instance().clearUserData();
    // What imports sent stays with this test.
    ImportJournal::setFolder(dir.path() + QStringLiteral("/import-journal"));
}

TestEnv::~TestEnv()
{
    // A test's requests end with it, while its stores are still in place.
    if (--g_liveEnvs == 0) {
        TestTime::abortRequests();
        ImportJournal::setFolder({});
    }
    UserDataStore::instance().clearUserData();
    if (time == Time::Virtual)
        TestTime::end();
    AppServices::setPreferences(nullptr);
    AppServices::setSecureStore(nullptr);
    AppServices::setConnectivity(nullptr);
    AppServices::setServiceHost(QUrl(QStringLiteral(TESSA_SERVICE_HOST)));
    Clock::setFixed(std::nullopt);
    Timing::setScale(1.0);
    Timing::setTimeoutScale(1.0);
}

void TestEnv::setServiceHost(const QUrl &url) { AppServices::setServiceHost(url); }

void TestEnv::signIn(qint64 userId, const QString &email, const QString &category, const QString &token, qint64 lifetimeSeconds)
{
    User user;
    user.id = userId;
    user.email = email;
    user.category = category;
    user.name = QStringLiteral("Test User");
    await(AuthService::saveUser(user));
    await(AuthService::saveToken(token, lifetimeSeconds));
}

namespace {
// Resumed by the awaited task as it ends, and then ends the loop.
QCoro::Task<> quitAtEnd(const TestTime::detail::TaskEnd &end, QEventLoop &loop)
{
    struct AtEnd
    {
        const TestTime::detail::TaskEnd &end;
        bool await_ready() const { return end.ended(); }
        void await_suspend(std::coroutine_handle<> waiting) const { end.resumeAtEnd(waiting); }
        void await_resume() const {}
    };
    co_await AtEnd{end};
    loop.quit();
}
} // namespace

void TestTime::detail::awaitEnd(const TaskEnd &end)
{
    if (end.ended())
        return;
    if (Timing::isVirtual()) {
        // The bound is a day of virtual time, 86,400,000 ms. Running out ends the process, since
        // await() would have no result to give.
        if (!TestTime::waitFor(end.ended, 24LL * 3600 * 1000, TestTime::Check::EveryEvent))
            qFatal("await: the task did not end");
        return;
    }
    QEventLoop loop;
    const QCoro::Task<> quitter = quitAtEnd(end, loop);
    // Asked again because the task may have ended by now: quitAtEnd() would then have called
    // quit() before exec(), where it has no effect, and the loop would wait for a quit that had
    // already gone by.
    if (!end.ended())
        loop.exec();
}

bool waitUntil(FunctionRef<bool()> condition, int maxMs)
{
    if (Timing::isVirtual())
        return TestTime::waitFor(condition);
    QDeadlineTimer deadline(maxMs);
    // The condition is tested before the deadline, so one that already holds gives true even with
    // maxMs at 0.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents() leaves deleteLater() objects alone, so they are deleted here; a
        // condition waiting for one to vanish could otherwise run into the deadline.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

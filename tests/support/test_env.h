#pragma once
#include "connectivity.h"
#include "preferences.h"
#include "secure_store.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

// An isolated world for one test: in-memory preferences and secure store,
// a pinned clock, fast timers, and the back end's address. Restores the
// defaults when it goes away.
class TestEnv
{
public:
    // Pauses and periods run at timeScale; request time limits at timeoutScale.
    explicit TestEnv(double timeScale = 0.001, double timeoutScale = 1.0);
    ~TestEnv();

    MemoryPreferences prefs;
    MemorySecureStore secure;
    ManualConnectivity connectivity;
    QTemporaryDir dir;

    void setServiceHost(const QUrl &url);
    // Stores a signed-in session as a successful login would.
    void signIn(qint64 userId, const QString &email, const QString &category, const QString &token,
                qint64 lifetimeSeconds = 3600);
};

// Runs a task to its end in a nested event loop: for tests only.
template<typename T>
T await(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}
inline void await(QCoro::Task<> &&task) { QCoro::waitFor(std::move(task)); }

// Processes events until the condition holds or the bound passes; gives the condition.
bool waitUntil(const std::function<bool()> &condition, int maxMs = 5000);

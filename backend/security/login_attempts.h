#pragma once

#include "backend_config.h"

#include <QHash>
#include <QString>

namespace tessa::backend {

// Failed sign-ins per key (an e-mail address from one client). After
// `maxFailures` failures within the failure window the key is locked for
// `lockSeconds`, even for the right password; the lock's end forgets the
// failures. Each further lock of the same key lasts twice the one before
// (up to eight times), until a day passes without a failure or it signs in.
class LoginAttempts {
public:
    struct Status {
        bool locked = false;
        int failures = 0;
        int remaining = 0;
        int retryAfterSeconds = 0;  // while locked
    };

    LoginAttempts(int maxFailures, qint64 lockSeconds, qint64 failureWindowSeconds, Clock clock);

    Status status(const QString &key);
    Status recordFailure(const QString &key);
    void recordSuccess(const QString &key);

private:
    struct Entry {
        int failures = 0;
        qint64 lastFailureMs = 0;
        qint64 lockedUntilMs = 0;
        int locks = 0; // locks so far, for the next one's length
    };
    Status statusOf(const Entry &entry, qint64 now) const;
    // Drops a lapsed lock or stale failures; false when nothing remains.
    bool refresh(Entry &entry, qint64 now) const;

    int m_maxFailures;
    qint64 m_lockMs;
    qint64 m_windowMs;
    Clock m_clock;
    QHash<QString, Entry> m_entries;
    int m_failuresSincePrune = 0;
};

}  // namespace tessa::backend

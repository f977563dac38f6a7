/*
 * Counts failures per key in memory and turns too many of them into a timed lock. Looking a key up
 * and recording a failure both bring its entry up to date through refresh before statusOf turns it
 * into an answer, so expiry needs no timer: it takes effect when the entry is next visited. A
 * success drops the entry together with its lock history.
 */
#include "security/login_attempts.h"

namespace tessa::backend {

LoginAttempts::LoginAttempts(int maxFailures, qint64 lockSeconds, qint64 failureWindowSeconds, Clock clock)
    : m_maxFailures(qMax(1, maxFailures))
    , m_lockMs(lockSeconds * 1000)
    , m_windowMs(failureWindowSeconds * 1000)
    , m_clock(std::move(clock))
{
}

namespace {
constexpr qint64 kForgetLocksMs = 24LL * 3600 * 1000;
constexpr int kLongestLockDoublings = 3;
}  // namespace

bool LoginAttempts::refresh(Entry &entry, qint64 now) const
{
    if (entry.lockedUntilMs != 0) {
        if (now < entry.lockedUntilMs)
            return true;
        entry.failures = 0; // the lock's end forgets the failures, not the locks
        entry.lockedUntilMs = 0;
    }
    if (entry.failures > 0 && now - entry.lastFailureMs >= m_windowMs)
        entry.failures = 0;
    // A key whose lock has ended keeps its lock count, and so the longer next lock, until a day
    // after its last failure.
    if (now - entry.lastFailureMs >= kForgetLocksMs)
        entry = {};
    return entry.failures > 0 || entry.locks > 0;
}

LoginAttempts::Status LoginAttempts::statusOf(const Entry &entry, qint64 now) const
{
    Status status;
    status.failures = entry.failures;
    status.remaining = qMax(0, m_maxFailures - entry.failures);
    if (entry.lockedUntilMs != 0 && now < entry.lockedUntilMs) {
        status.locked = true;
        status.remaining = 0;
        // Rounded up so that a caller who waits the stated time finds the lock over: 1 ms left
        // gives 1 s, 1001 ms gives 2 s.
        status.retryAfterSeconds = int(qMax<qint64>(1, (entry.lockedUntilMs - now + 999) / 1000));
    }
    return status;
}

LoginAttempts::Status LoginAttempts::status(const QString &key)
{
    const qint64 now = m_clock();
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return statusOf({}, now);
    if (!refresh(*it, now)) {
        m_entries.erase(it);
        return statusOf({}, now);
    }
    return statusOf(*it, now);
}

LoginAttempts::Status LoginAttempts::recordFailure(const QString &key)
{
    const qint64 now = m_clock();
    if (++m_failuresSincePrune >= 1000) {
        // Forget addresses whose failures have lapsed, so tries with ever
        // new addresses do not grow the table for good.
        m_failuresSincePrune = 0;
        for (auto it = m_entries.begin(); it != m_entries.end();)
            it = refresh(*it, now) ? std::next(it) : m_entries.erase(it);
    }
    Entry &entry = m_entries[key];
    refresh(entry, now);
    if (entry.lockedUntilMs != 0)
        return statusOf(entry, now);  // failures while locked do not extend the lock
    entry.failures += 1;
    entry.lastFailureMs = now;
    if (entry.failures >= m_maxFailures) {
        // locks is read before it is raised, so the first lock has the plain length. With a 60 s
        // lock the series is 60, 120, 240, 480 and then stays at 480, as the shift is capped at 3.
        entry.lockedUntilMs = now + (m_lockMs << qMin(entry.locks, kLongestLockDoublings));
        entry.locks += 1;
    }
    return statusOf(entry, now);
}

void LoginAttempts::recordSuccess(const QString &key)
{
    m_entries.remove(key);
}

}  // namespace tessa::backend

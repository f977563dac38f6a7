/*
 * Keeps the times of the allowed hits per key, oldest first, and limits how many may lie inside
 * the window. hit drops old times and adds the new one, left only reads, and prune removes idle
 * keys now and then.
 */
#include "security/rate_limiter.h"

namespace tessa::backend {

namespace {
constexpr int kPruneEvery = 1000;

int secondsRoundedUp(qint64 ms)
{
    return int(qMax<qint64>(1, (ms + 999) / 1000));
}
}  // namespace

RateLimiter::RateLimiter(RateLimit limit, Clock clock)
    : m_limit(limit)
    , m_clock(std::move(clock))
{
}

int RateLimiter::hit(const QString &key)
{
    if (m_limit.maxRequests <= 0)
        return 0;
    const qint64 now = m_clock();
    const qint64 window = qint64(m_limit.windowSeconds) * 1000;
    // Must come before the reference below is taken: erasing from a QHash can move its entries and
    // leave the reference dangling.
    if (++m_hitsSincePrune >= kPruneEvery)
        prune(now);

    std::deque<qint64> &hits = m_hits[key];
    while (!hits.empty() && hits.front() + window <= now)
        hits.pop_front();
    // With 3 hits per 60 s at 0, 10 and 50 s, a try at 55 s is told to wait 5 s, until the oldest
    // leaves.
    if (int(hits.size()) >= m_limit.maxRequests)
        return secondsRoundedUp(hits.front() + window - now);
    hits.push_back(now);
    return 0;
}

int RateLimiter::left(const QString &key) const
{
    const auto it = m_hits.constFind(key);
    if (it == m_hits.constEnd())
        return m_limit.maxRequests;
    const qint64 now = m_clock();
    const qint64 window = qint64(m_limit.windowSeconds) * 1000;
    int counted = 0;
    for (const qint64 at : *it)
        counted += at + window > now ? 1 : 0;
    return qMax(0, m_limit.maxRequests - counted);
}

void RateLimiter::reset(const QString &key)
{
    m_hits.remove(key);
}

void RateLimiter::prune(qint64 now)
{
    // Forget clients whose hits have all left the window, so the table
    // does not grow with every address ever seen.
    m_hitsSincePrune = 0;
    const qint64 window = qint64(m_limit.windowSeconds) * 1000;
    for (auto it = m_hits.begin(); it != m_hits.end();) {
        // The last time is the newest, so once it has left the window the others have too.
        if (it->empty() || it->back() + window <= now)
            it = m_hits.erase(it);
        else
            ++it;
    }
}

}  // namespace tessa::backend

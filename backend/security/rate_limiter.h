#pragma once

#include "backend_config.h"

#include <QHash>
#include <QString>

#include <deque>

namespace tessa::backend {

// Sliding-window limit: at most N hits per key within any window of W
// seconds. Refused hits are not counted, so a client that keeps knocking
// is let in again once its oldest counted hit leaves the window.
class RateLimiter {
public:
    RateLimiter(RateLimit limit, Clock clock);

    // Counts a hit for `key`. 0 when it is allowed; otherwise the whole
    // seconds (at least 1) until the next hit would be allowed.
    int hit(const QString &key);

    // The hits `key` may still make in the window as it stands now.
    int left(const QString &key) const;

    void reset(const QString &key);

private:
    void prune(qint64 now);

    RateLimit m_limit;
    Clock m_clock;
    QHash<QString, std::deque<qint64>> m_hits;
    int m_hitsSincePrune = 0;
};

}  // namespace tessa::backend

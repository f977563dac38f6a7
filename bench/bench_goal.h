#pragma once
// The line a benchmark prints for each figure the performance goals name, so
// that bench_goals can put them side by side: "goal <key>: <what> <value><unit>
// (at most <limit><unit>): met" or "not met".
#include <cstdio>

namespace BenchGoal {

inline void report(const char *key, const char *what, double value, const char *unit, double limit, int decimals = 2)
{
    std::printf("goal %s: %s %.*f%s (at most %.*f%s): %s\n", key, what, decimals, value, unit, decimals, limit, unit,
                value <= limit ? "met" : "not met");
    std::fflush(stdout);
}

} // namespace BenchGoal

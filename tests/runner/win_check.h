#pragma once
// The tally the Windows check programs keep: each failed check is printed,
// and the summary decides the exit status.
#include <cstdio>

namespace WinCheck {
inline int passed = 0;
inline int failed = 0;

inline void check(bool ok, const char *what)
{
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL: %s\n", what);
    }
}

// Prints the tally; the program's exit status.
inline int summary()
{
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
} // namespace WinCheck

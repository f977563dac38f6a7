#pragma once
#include <QtGlobal>
#include <functional>

// Driving the program's virtual time from tests. Real events (loopback I/O,
// posted events, work on the thread pool) are always processed first; time
// moves only when nothing else is going on, straight to the next timer that
// falls due (or the next animation frame while an animation runs). Requests
// that a ScriptedServer keeps unanswered on purpose count as waiting for time.
// Wall-clock bounds are only a safety net for a test that fails.
namespace TestTime {

inline constexpr qint64 kFrameMs = 16;      // one animation frame of virtual time
inline constexpr int kSafetyMs = 60'000;    // wall-clock bound of one wait
inline constexpr int kIdleMs = 3'000;       // how long a wait with nothing left to move it looks on

// Turns virtual time on (nested calls count) with Qt's animations on it;
// end() turns both off again when the last user ends.
void begin();
void end();

// Processes events until nothing is left to do now, or until `stop` holds.
// Gives false only when the safety bound passed first.
bool settle(const std::function<bool()> &stop = {});

// Moves virtual time forward by `ms`, stopping at every timer due on the way
// (and every animation frame) and settling after each.
void advance(qint64 ms);

// Settles and moves time on until the condition holds. Gives false when it
// does not hold after `maxVirtualMs` of virtual time, when nothing is left
// that could change it, or when the safety bound passed. The condition is
// looked at when all is quiet (so a loopback answer never races it), or,
// with EveryEvent, after every event (the moment a task ends).
enum class Check { WhenQuiet, EveryEvent };
bool waitFor(const std::function<bool()> &condition, qint64 maxVirtualMs = 24LL * 3600 * 1000, Check check = Check::WhenQuiet);

// Whether an animation is running on the virtual animation clock.
bool animating();

} // namespace TestTime

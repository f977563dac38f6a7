#pragma once
#include <QUrl>
#include "function_ref.h"

#include <QtGlobal>

// Driving the program's virtual time from tests. Real events (loopback I/O,
// posted events, work on the thread pool) are always processed first; time
// moves only when nothing else is going on, straight to the next timer that
// falls due (or the next animation frame while an animation runs). Requests
// that a ScriptedServer keeps unanswered on purpose count as waiting for time.
// Wall-clock bounds are only a safety net for a test that fails.
namespace TestTime {

inline constexpr qint64 kFrameMs = 16; // one animation frame of virtual time

// The wall-clock bounds of one wait: it gives up after `safetyMs`; requests
// and work that made no progress for `patienceMs` no longer hold it (once
// per wait, not per step of time); with nothing left that could move it, it
// looks on for `idleMs`. Tests of these helpers shorten them.
struct Bounds
{
    int safetyMs = 60'000;
    int patienceMs = 10'000;
    int idleMs = 3'000;
};
Bounds bounds();
void setBounds(const Bounds &bounds);

// Turns virtual time on (nested calls count) with Qt's animations on it;
// end() turns both off again when the last user ends.
void begin();
void end();

// Processes events until nothing is left to do now, or until `stop` holds.
// Gives false only when the safety bound passed first (and says why).
bool settle(FunctionRef<bool()> stop = {});

// Moves virtual time forward by `ms`, stopping at every timer due on the way
// (and every animation frame) and settling after each. Fails the running
// test, saying what it still waited for, when the safety bound passes first.
void advance(qint64 ms);

// Settles and moves time on until the condition holds. Gives false when it
// does not hold after `maxVirtualMs` of virtual time, when nothing is left
// that could change it, or when the safety bound passed. The condition is
// looked at when all is quiet (so a loopback answer never races it), or,
// with EveryEvent, after every event (the moment a task ends). Giving up at
// the safety bound, it says what it still waited for.
enum class Check { WhenQuiet, EveryEvent };
bool waitFor(FunctionRef<bool()> condition, qint64 maxVirtualMs = 24LL * 3600 * 1000, Check check = Check::WhenQuiet);

// Whether an animation is running on the virtual animation clock.
bool animating();

// Aborts the program's requests still on their way to `server` (its host
// and port), or all of them when no address is given. A back end that goes
// away takes its requests with it: one left open would count as I/O on its
// way in every later wait of the process.
void abortRequests(const QUrl &server = {});

} // namespace TestTime

#pragma once
#include <QtGlobal>

#include <functional>

class QCoreApplication;

// Memory freed by pages that are gone stays with the C library as holes in
// the heap; this hands it back to the system once the program is still.
namespace HeapUse {
// Asks for the heap to be given back `kStillMs` after the last such ask
// (asks in between wait with it), on the program's time.
void giveBackSoon();
// The same, with what to let go of first (a cache of pages that are gone);
// every ask's own runs once, before the heap is given back.
void giveBackSoon(std::function<void()> first);
// A call sent or answered: a pending give-back waits `kStillMs` more, so it
// does not land between a screen's calls and their answers being drawn.
void notStillYet();
// Painting leaves what it worked with (text layouts, style rules, paths) as
// holes too: once nothing has been painted for `kStillMs`, the heap is given
// back (the pending asks above are left to their own time). Installed once
// on the application.
void giveBackOnceDrawn(QCoreApplication &app);
constexpr qint64 kStillMs = 1000;
// Runs before every give-back, whoever asked it (a layer's idle buffers and
// threads, let go of so that their pages go back too).
void beforeEachGiveBack(std::function<void()> letGo);
// How often the heap has been given back so far.
int givenBack();
} // namespace HeapUse

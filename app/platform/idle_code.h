#pragma once
#include "platform_export.h"

#include <QString>

// Every screen opened leaves its code, and the code of Qt's parts it used,
// mapped into the process after it closes (a few MiB over a working day).
// Once the program is back at its first page and still, those pages are
// handed back: they are pages of the libraries' files, unchanged, read back
// from the system's cache when next run. A page that was ever written
// (a debugger's breakpoint, a library that relocates its own code) stays.
namespace IdleCode {

// Adds the pages of every loaded library's never-written segments (and of
// the other files mapped read-only: fonts) that are present now to those
// `letGo` leaves: at the first frame, what any Qt window keeps; once the
// first page has settled and been drawn again, what it runs as it is drawn.
// Of the libraries loaded from `dropFolder` (the client's own) none is
// noted: what the first page runs of them comes back as it runs, the
// start's and the sign-in's leave.
TESSA_PLATFORM_EXPORT void keepPresent(const QString &dropFolder = {});

// Drops the present, unchanged pages of those segments and files that
// `keepPresent` did not note. The number of bytes dropped; none where the
// system cannot tell which pages are unchanged.
TESSA_PLATFORM_EXPORT qsizetype letGo();

} // namespace IdleCode

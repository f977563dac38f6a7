#pragma once
#include "platform_export.h"

class QThreadPool;

// Where the program's own work off the screen's thread runs (file reads,
// picture decoding): a pool of its own, apart from Qt's global pool, so a
// long read never holds up painting.
namespace BackgroundWork {
TESSA_PLATFORM_EXPORT QThreadPool *pool();

// Once at start, before the first paint. Qt's raster engine splits every
// large fill (and image scaling and conversion) into pieces run on its
// global pool and waits for them; with one thread there the start creates
// one helper, not one per processor, and the pieces run one after another.
TESSA_PLATFORM_EXPORT void keepQtPoolToOneThread();
} // namespace BackgroundWork

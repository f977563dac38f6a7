#pragma once
#include "platform_export.h"

class QThreadPool;

// Where the program's own work off the screen's thread runs (file reads,
// picture decoding): a pool of its own, apart from Qt's global pool.
namespace BackgroundWork {
TESSA_PLATFORM_EXPORT QThreadPool *pool();

// Once at start, on the screen's thread, before the first paint. Qt's raster
// engine splits every large fill (and image scaling and conversion) into
// pieces run on the global pool, and sleeps until they are done. For the
// screen's thread that cost more than it saved: starting the pool's threads
// at start, and then two thread switches for every large fill, a few hundred
// for a dashboard, each a wake-up of another processor. From this call the
// screen's thread does those pieces itself, one after another, and any other
// thread keeps one helper. Gives whether the screen's thread now paints alone
// (false only where Qt's pool is reached past this library).
TESSA_PLATFORM_EXPORT bool keepPaintOnScreenThread();
} // namespace BackgroundWork

#pragma once
#include "platform_export.h"

class QThreadPool;

// Where the program's own work off the screen's thread runs (file reads,
// picture decoding): a pool of its own, apart from Qt's global pool.
namespace BackgroundWork {
TESSA_PLATFORM_EXPORT QThreadPool *pool();

// Once at start, before the first paint. Qt's raster engine splits every
// large fill into pieces run on the global pool, a thread per processor, and
// waits for them: starting those threads and waking them for each fill cost
// more processor time at start than the pieces saved. With one thread the
// pieces run one after another, as a single-threaded painter would.
TESSA_PLATFORM_EXPORT void keepPaintHelpersToOneThread();
} // namespace BackgroundWork

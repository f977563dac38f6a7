#pragma once
#include "platform_export.h"

#include <QString>

// A library's relocation tables are read once, as it loads, and never again;
// their pages stay mapped (a sixth of what the client's libraries keep
// resident at the first dashboard). Dropping them from the process's
// mappings is always safe: they are read-only pages of the file, read back
// from it should anything look at them again.
namespace LoadOnlyPages {

// Drops the relocation tables of every library loaded from `folder` that is
// not dropped yet. The number of bytes dropped; none where the system cannot.
TESSA_PLATFORM_EXPORT qsizetype release(const QString &folder);

} // namespace LoadOnlyPages

#pragma once
// What each driver makes of one input: libFuzzer calls the drivers' entry
// points, the suite replays the checked-in corpus through them and these.
#include "documents/spreadsheet.h"

#include <cstddef>
#include <cstdint>

namespace FuzzDrivers {

// Any bytes as a workbook file (.xlsx or .xls by content).
Result<SpreadsheetSheet> readWorkbook(const uint8_t *data, size_t size);
// The sheet, shared strings, styles and workbook XML, parted by NUL bytes,
// zipped with the rest of a one-sheet workbook.
Result<SpreadsheetSheet> readSheetParts(const uint8_t *data, size_t size);

// A file of this process's own for an input (in memory where the system has
// such a folder: each run writes one).
QString scratchPath(const char *name);

} // namespace FuzzDrivers

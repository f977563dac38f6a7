// Any bytes as a workbook file: the reader tells .xlsx from .xls by content
// and must refuse what it cannot read without crashing or running away.
#include "fuzz_drivers.h"

#include <QFile>
#include <QString>

namespace FuzzDrivers {

Result<SpreadsheetSheet> readWorkbook(const uint8_t *data, size_t size)
{
    static const QString path = scratchPath("workbook");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        return Result<SpreadsheetSheet>::failure(QStringLiteral("the input could not be written to ") + path);
    file.close();
    SpreadsheetReadOptions options;
    options.limits.partBytes = 4 * 1024 * 1024; // keeps each run short
    return Spreadsheet::readFirstSheet(path, options);
}

} // namespace FuzzDrivers

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    (void)FuzzDrivers::readWorkbook(data, size);
    return 0;
}

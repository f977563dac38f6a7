// Any bytes as a workbook file: the reader tells .xlsx from .xls by content
// and must refuse what it cannot read without crashing or running away.
#include "documents/spreadsheet.h"

#include <QFile>
#include <QString>

#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QStringLiteral("/dev/shm/tessa-fuzz-%1.xlsx").arg(getpid());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    SpreadsheetReadOptions options;
    options.limits.partBytes = 4 * 1024 * 1024; // keeps each run short
    (void)Spreadsheet::readFirstSheet(path, options);
    return 0;
}

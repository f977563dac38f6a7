// The XML parts of a sound package, fuzzed: the input is the sheet, the
// shared strings, the styles and the workbook, parted by NUL bytes, zipped
// with the rest of a one-sheet workbook. Reaches the markup scanner far more
// often than bytes fuzzed as a zip would.
#include "fuzz_drivers.h"
#include "xlsx_fixture.h"

#include <QString>

namespace FuzzDrivers {

Result<SpreadsheetSheet> readSheetParts(const uint8_t *data, size_t size)
{
    static const QString path = scratchPath("parts");
    const QList<QByteArray> pieces = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
    static const char *const names[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml", "xl/workbook.xml"};
    auto entries = XlsxFixture::parts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>", {QStringLiteral("a")});
    for (int i = 0; i < pieces.size() && i < 4; ++i)
        for (auto &[name, bytes] : entries)
            if (name == QLatin1String(names[i]))
                bytes = QByteArray(pieces[i].constData(), pieces[i].size());
    if (!XlsxFixture::zip(path, entries))
        return Result<SpreadsheetSheet>::failure(QStringLiteral("the parts could not be zipped to ") + path);
    SpreadsheetReadOptions options;
    options.limits.partBytes = 4 * 1024 * 1024;
    return Spreadsheet::readFirstSheet(path, options);
}

} // namespace FuzzDrivers

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    (void)FuzzDrivers::readSheetParts(data, size);
    return 0;
}

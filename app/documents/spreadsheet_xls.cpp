// Old binary .xls workbooks (BIFF, in a compound file), read with FreeXL.
// FreeXL already tells dates, times and date-times apart by the cell's number
// format and hands them over as text; this file turns its cells into ours.
#include "spreadsheet.h"

#include <QFile>

#include <freexl.h>

namespace {

const QString damaged = QStringLiteral("The workbook is damaged or not a valid .xls file");

QString openFailure(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("The file cannot be opened");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("The workbook is too large to be read");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("The file holds no workbook. Please save it from Excel as an .xlsx or .xls workbook");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
        return QStringLiteral("The workbook's text cannot be read. Please save it as an .xlsx workbook and load it "
                              "again");
    default:
        return damaged;
    }
}

// Closes the workbook on every way out.
struct Workbook
{
    const void *handle = nullptr;
    ~Workbook()
    {
        if (handle)
            freexl_close(handle);
    }
};

SpreadsheetCell cellOf(const FreeXL_CellValue &value, bool *ok)
{
    SpreadsheetCell cell;
    const auto text = [&value] { return QString::fromUtf8(value.value.text_value); };
    switch (value.type) {
    case FREEXL_CELL_INT:
        cell.kind = SpreadsheetCell::Kind::Number;
        cell.number = value.value.int_value;
        break;
    case FREEXL_CELL_DOUBLE:
        cell.kind = SpreadsheetCell::Kind::Number;
        cell.number = value.value.double_value;
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        cell.kind = SpreadsheetCell::Kind::Text;
        cell.text = text();
        break;
    case FREEXL_CELL_DATE:
        cell.kind = SpreadsheetCell::Kind::Date;
        cell.date = QDate::fromString(text(), QStringLiteral("yyyy-MM-dd"));
        *ok = cell.date.isValid();
        break;
    case FREEXL_CELL_DATETIME: {
        const QDateTime when = QDateTime::fromString(text(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        cell.kind = SpreadsheetCell::Kind::Date;
        cell.date = when.date();
        cell.time = when.time();
        *ok = when.isValid();
        break;
    }
    case FREEXL_CELL_TIME:
        cell.kind = SpreadsheetCell::Kind::Time;
        cell.time = QTime::fromString(text(), QStringLiteral("HH:mm:ss"));
        *ok = cell.time.isValid();
        break;
    default:
        break; // empty
    }
    return cell;
}

} // namespace

namespace Spreadsheet {

Result<SpreadsheetSheet> readXlsFirstSheet(const QString &path, int maxColumns)
{
    using R = Result<SpreadsheetSheet>;
    Workbook book;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &book.handle);
    if (opened != FREEXL_OK)
        return R::failure(openFailure(opened));
    unsigned int info = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return R::failure(QStringLiteral("The workbook is protected with a password. Please remove the password "
                                         "and load it again"));
    unsigned int sheets = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        return R::failure(damaged);
    if (sheets == 0)
        return R::failure(QStringLiteral("The workbook has no sheets"));
    if (freexl_select_active_worksheet(book.handle, 0) != FREEXL_OK)
        return R::failure(damaged);

    SpreadsheetSheet sheet;
    const char *name = nullptr;
    if (freexl_get_worksheet_name(book.handle, 0, &name) == FREEXL_OK && name)
        sheet.name = QString::fromUtf8(name);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(book.handle, &rows, &columns) != FREEXL_OK)
        return R::failure(damaged);
    const int width = maxColumns > 0 ? std::min<int>(columns, maxColumns) : columns;
    for (unsigned int r = 0; r < rows; ++r) {
        SpreadsheetRow row;
        row.number = int(r) + 1;
        int used = 0; // cells up to the last one that holds something
        for (int c = 0; c < width; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(book.handle, r, (unsigned short)c, &value) != FREEXL_OK)
                return R::failure(damaged);
            bool ok = true;
            row.cells.append(cellOf(value, &ok));
            if (!ok)
                return R::failure(damaged);
            if (row.cells.last().kind != SpreadsheetCell::Kind::Empty)
                used = c + 1;
        }
        row.cells.resize(used);
        // Rows with no cell at all are not in the file as rows; drop them.
        if (used > 0)
            sheet.rows.append(std::move(row));
    }
    return sheet;
}

} // namespace Spreadsheet

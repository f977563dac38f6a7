// Old binary .xls workbooks (BIFF, in a compound file), read with FreeXL.
// FreeXL already tells dates, times and date-times apart by the cell's number
// format and hands them over as text; this file turns its cells into ours.
#include "spreadsheet.h"

#include <QFile>
#include <QFileInfo>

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

int maxColumnsOf(const SpreadsheetReadOptions &options, int columns)
{
    return options.maxColumns > 0 ? std::min(columns, options.maxColumns) : columns;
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

// A cell FreeXL could not give whole (a date out of range, say) is that
// cell's problem, not the workbook's.
SpreadsheetCell cellOf(const FreeXL_CellValue &value, int cellLength)
{
    SpreadsheetCell cell;
    const auto text = [&value] { return QString::fromUtf8(value.value.text_value); };
    const auto unreadable = [&cell](const QString &why) {
        cell = SpreadsheetCell();
        cell.kind = SpreadsheetCell::Kind::Unreadable;
        cell.text = why;
    };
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
        if (!value.value.text_value) {
            unreadable(QStringLiteral("the text cannot be read"));
        } else if (qstrnlen(value.value.text_value, size_t(cellLength) * 4 + 1) > size_t(cellLength) * 4
                   || text().size() > cellLength) {
            unreadable(QStringLiteral("it holds more than %1 characters").arg(cellLength));
        } else {
            cell.kind = SpreadsheetCell::Kind::Text;
            cell.text = Spreadsheet::decodeEscapes(text());
        }
        break;
    case FREEXL_CELL_DATE:
        cell.kind = SpreadsheetCell::Kind::Date;
        cell.date = value.value.text_value ? QDate::fromString(text(), QStringLiteral("yyyy-MM-dd")) : QDate();
        if (!cell.date.isValid())
            unreadable(QStringLiteral("the date cannot be read"));
        break;
    case FREEXL_CELL_DATETIME: {
        const QDateTime when = value.value.text_value
            ? QDateTime::fromString(text(), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            : QDateTime();
        cell.kind = SpreadsheetCell::Kind::Date;
        cell.date = when.date();
        cell.time = when.time();
        if (!when.isValid())
            unreadable(QStringLiteral("the date cannot be read"));
        break;
    }
    case FREEXL_CELL_TIME:
        cell.kind = SpreadsheetCell::Kind::Time;
        cell.time = value.value.text_value ? QTime::fromString(text(), QStringLiteral("HH:mm:ss")) : QTime();
        if (!cell.time.isValid())
            unreadable(QStringLiteral("the time cannot be read"));
        break;
    default:
        break; // empty
    }
    return cell;
}

// A workbook saved with a password to open is a compound file holding an
// encrypted package (.xlsx) or a FILEPASS record FreeXL reports (.xls).
bool isEncryptedPackage(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return false;
    const uchar *bytes = file.map(0, file.size());
    if (!bytes)
        return false;
    static const QByteArray name = QByteArray::fromRawData(
        reinterpret_cast<const char *>(u"EncryptedPackage"), sizeof(u"EncryptedPackage") - 2);
    const bool found = QByteArrayView(bytes, file.size()).indexOf(name) >= 0;
    file.unmap(const_cast<uchar *>(bytes));
    return found;
}

} // namespace

namespace Spreadsheet {

Result<SpreadsheetSheet> readXlsFirstSheet(const QString &path, const SpreadsheetReadOptions &options)
{
    using R = Result<SpreadsheetSheet>;
    const SpreadsheetLimits &limits = options.limits;
    if (QFileInfo(path).size() > limits.fileBytes)
        return R::failure(QStringLiteral("The workbook is too large to read: the file is larger than %1 MB")
                              .arg(limits.fileBytes >> 20));
    if (isEncryptedPackage(path, limits.fileBytes))
        return R::failure(passwordText);
    Workbook book;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &book.handle);
    if (opened != FREEXL_OK)
        return R::failure(openFailure(opened));
    unsigned int info = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return R::failure(passwordText);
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
    const int width = maxColumnsOf(options, columns);
    qint64 text = 0;
    for (unsigned int r = 0; r < rows; ++r) {
        if (options.progress && r % 1024 == 0 && !options.progress(int(qint64(r) * 1000 / rows)))
            return R::failure(stoppedText);
        SpreadsheetRow row;
        row.number = int(r) + 1;
        int used = 0; // cells up to the last one that holds something
        for (int c = 0; c < width; ++c) {
            FreeXL_CellValue value;
            SpreadsheetCell cell;
            if (freexl_get_cell_value(book.handle, r, (unsigned short)c, &value) != FREEXL_OK) {
                cell.kind = SpreadsheetCell::Kind::Unreadable;
                cell.text = QStringLiteral("the cell cannot be read");
            } else {
                cell = cellOf(value, limits.cellLength);
            }
            if (cell.kind == SpreadsheetCell::Kind::Empty)
                continue;
            text += cell.text.size();
            if (text > limits.textChars)
                return R::failure(tooMuchTextText(limits));
            if (row.cells.size() <= c)
                row.cells.resize(c + 1);
            row.cells[c] = std::move(cell);
            used = c + 1;
        }
        // Rows with no cell at all are not in the file as rows; drop them.
        if (used == 0)
            continue;
        if (sheet.rows.size() >= limits.rows)
            return R::failure(tooManyRowsText(limits));
        sheet.rows.append(std::move(row));
    }
    return sheet;
}

} // namespace Spreadsheet

// Old binary .xls workbooks (BIFF, in a compound file), read with FreeXL.
// FreeXL already tells dates, times and date-times apart by the cell's number
// format and hands them over as text; this file turns its cells into ours.
// FreeXL gives nothing for a formula cell, so the saved results of the first
// sheet's formulas are read here from the workbook's records.
#include "spreadsheet.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QtEndian>

#include <freexl.h>

#include <cstring>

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

// ---- formula results, read from the workbook stream

quint16 le16(QByteArrayView b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.data() + at);
}

quint32 le32(QByteArrayView b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.data() + at);
}

// The "Workbook" (or older "Book") stream of a compound file; empty when the
// file does not hold one the way the format says. Every chain is bounded by
// the file's own size, so a crafted file cannot loop or reach outside it.
QByteArray workbookStream(QByteArrayView file)
{
    static const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (file.size() < 512 || !file.startsWith(signature))
        return {};
    const int shift = le16(file, 30);
    if ((shift != 9 && shift != 12) || le16(file, 32) != 6)
        return {};
    const qsizetype sector = qsizetype(1) << shift;
    const qsizetype sectors = (file.size() - 512 + sector - 1) / sector;
    const auto sectorAt = [&](quint32 id) -> QByteArrayView {
        const qsizetype at = 512 + qsizetype(id) * sector; // version 4 files have a 4096-byte header sector
        const qsizetype start = shift == 12 ? at + sector - 512 : at;
        if (id >= quint32(sectors) || start + sector > file.size())
            return {};
        return file.sliced(start, sector);
    };
    // The FAT's own sectors: 109 in the header, then the DIFAT chain.
    QList<quint32> fatSectors;
    const quint32 fatCount = le32(file, 44);
    for (int i = 0; i < 109 && quint32(i) < fatCount; ++i)
        fatSectors.append(le32(file, 76 + 4 * i));
    quint32 difat = le32(file, 68);
    for (qsizetype guard = 0; difat < 0xFFFFFFFAu && quint32(fatSectors.size()) < fatCount && guard < sectors; ++guard) {
        const QByteArrayView block = sectorAt(difat);
        if (block.isEmpty())
            return {};
        for (qsizetype k = 0; k + 4 < sector && quint32(fatSectors.size()) < fatCount; k += 4)
            fatSectors.append(le32(block, k));
        difat = le32(block, sector - 4);
    }
    QList<quint32> fat;
    for (quint32 id : std::as_const(fatSectors)) {
        const QByteArrayView block = sectorAt(id);
        if (block.isEmpty())
            return {};
        for (qsizetype k = 0; k < sector; k += 4)
            fat.append(le32(block, k));
    }
    const auto chain = [&](quint32 id, qsizetype limit) {
        QByteArray out;
        for (qsizetype guard = 0; id < quint32(fat.size()) && guard < sectors && out.size() < limit; ++guard) {
            const QByteArrayView block = sectorAt(id);
            if (block.isEmpty())
                return QByteArray();
            out += block;
            id = fat.at(id);
        }
        return out;
    };
    const QByteArray directory = chain(le32(file, 48), file.size());
    if (directory.size() < 128)
        return {};
    const quint32 miniCutoff = le32(file, 56);
    for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
        const QByteArrayView entry = QByteArrayView(directory).sliced(at, 128);
        const int nameBytes = le16(entry, 64);
        if (entry.at(66) != 2 || nameBytes < 2 || nameBytes > 64)
            continue;
        const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(entry.data()), nameBytes / 2 - 1);
        if (name != QLatin1String("Workbook") && name != QLatin1String("Book"))
            continue;
        const quint32 start = le32(entry, 116);
        const qsizetype size = le32(entry, 120);
        if (size > file.size())
            return {};
        if (quint32(size) >= miniCutoff)
            return chain(start, size).left(size);
        // Small streams live in the mini stream, in 64-byte pieces.
        const QByteArrayView root = QByteArrayView(directory).first(128);
        const QByteArray mini = chain(le32(root, 116), file.size());
        const QByteArray miniFatBytes = chain(le32(file, 60), file.size());
        QByteArray out;
        quint32 id = start;
        for (qsizetype guard = 0; id < quint32(miniFatBytes.size() / 4) && guard < mini.size() / 64 && out.size() < size;
             ++guard) {
            if ((qsizetype(id) + 1) * 64 > mini.size())
                return {};
            out += QByteArrayView(mini).sliced(qsizetype(id) * 64, 64);
            id = le32(miniFatBytes, qsizetype(id) * 4);
        }
        return out.size() >= size ? out.left(size) : QByteArray();
    }
    return {};
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#N/A");
    }
}

const QString noResult = QStringLiteral("its formula's result cannot be read from this .xls file; save the workbook "
                                        "as .xlsx in Excel and load it again");

// What FreeXL does not give of the first sheet, by row and column
// (row << 16 | column): the saved results of its formula cells (dates are
// not told from numbers here: the result of a formula under a date format
// reads as its day number), and the cells whose number is no day a sheet
// can show (FreeXL turns those into 1 January 1900 under a date format).
struct SheetExtras
{
    QHash<quint32, SpreadsheetCell> formulas;
    QSet<quint32> outOfDateRange;
};

bool dayInRange(double serial)
{
    return serial >= 0 && serial < 2958466;
}

// A number in the packed form of RK records.
double rkNumber(quint32 rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

SheetExtras sheetExtras(const QString &path, const SpreadsheetLimits &limits)
{
    SheetExtras extras;
    QHash<quint32, SpreadsheetCell> &results = extras.formulas;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > limits.fileBytes)
        return extras;
    const uchar *bytes = file.map(0, file.size());
    if (!bytes)
        return extras;
    const QByteArray stream = workbookStream(QByteArrayView(bytes, file.size()));
    file.unmap(const_cast<uchar *>(bytes));

    // The first sheet starts where the first BOUNDSHEET record says.
    qsizetype at = 0;
    qsizetype sheetStart = -1;
    while (at + 4 <= stream.size() && sheetStart < 0) {
        const quint16 type = le16(stream, at);
        const quint16 length = le16(stream, at + 2);
        if (type == 0x0085 && length >= 4 && at + 4 + length <= stream.size())
            sheetStart = le32(stream, at + 4);
        if (type == 0x000A) // the globals end without a sheet
            break;
        at += 4 + length;
    }
    if (sheetStart <= 0 || sheetStart + 4 > stream.size())
        return extras;
    quint32 pending = 0; // a text result waits for its STRING record
    bool waiting = false;
    for (at = sheetStart; at + 4 <= stream.size();) {
        const quint16 type = le16(stream, at);
        const quint16 length = le16(stream, at + 2);
        if (at + 4 + length > stream.size())
            break;
        const QByteArrayView body = QByteArrayView(stream).sliced(at + 4, length);
        at += 4 + length;
        if (type == 0x000A)
            break;
        const auto number = [&](qsizetype column, double value) {
            if (!dayInRange(value))
                extras.outOfDateRange.insert(quint32(le16(body, 0)) << 16 | quint32(column));
        };
        if (type == 0x0203 && length >= 14) {
            number(le16(body, 2), qFromLittleEndian<double>(body.data() + 6));
        } else if (type == 0x027E && length >= 10) {
            number(le16(body, 2), rkNumber(le32(body, 6)));
        } else if (type == 0x00BD && length >= 12) {
            for (qsizetype i = 0; 4 + i * 6 + 6 <= length - 2; ++i)
                number(le16(body, 2) + i, rkNumber(le32(body, 4 + i * 6 + 2)));
        } else if (type == 0x0006 && length >= 20) {
            if (waiting)
                results[pending].text = noResult; // its STRING record never came
            waiting = false;
            const quint32 key = quint32(le16(body, 0)) << 16 | le16(body, 2);
            SpreadsheetCell cell;
            cell.formula = true;
            if (le16(body, 12) != 0xFFFF) {
                cell.kind = SpreadsheetCell::Kind::Number;
                cell.number = qFromLittleEndian<double>(body.data() + 6);
            } else {
                switch (quint8(body.at(6))) {
                case 0: // text, in the STRING record that follows
                    cell.kind = SpreadsheetCell::Kind::Unreadable;
                    cell.text = noResult;
                    pending = key;
                    waiting = true;
                    break;
                case 1:
                    cell.kind = SpreadsheetCell::Kind::Boolean;
                    cell.number = body.at(8) ? 1 : 0;
                    break;
                case 2:
                    cell.kind = SpreadsheetCell::Kind::Error;
                    cell.text = errorText(quint8(body.at(8)));
                    break;
                case 3:
                    break; // empty text
                default:
                    cell.kind = SpreadsheetCell::Kind::Unreadable;
                    cell.text = noResult;
                }
            }
            results.insert(key, cell);
        } else if (type == 0x0207 && waiting && length >= 3) {
            waiting = false;
            const int chars = le16(body, 0);
            const quint8 flags = quint8(body.at(2));
            qsizetype from = 3 + ((flags & 0x08) ? 2 : 0) + ((flags & 0x04) ? 4 : 0);
            const qsizetype need = (flags & 0x01) ? qsizetype(chars) * 2 : chars;
            SpreadsheetCell &cell = results[pending];
            if (chars > limits.cellLength) {
                cell.text = QStringLiteral("it holds more than %1 characters").arg(limits.cellLength);
            } else if (from + need <= body.size()) {
                const QByteArrayView text = body.sliced(from, need);
                cell.kind = SpreadsheetCell::Kind::Text;
                cell.text = Spreadsheet::decodeEscapes(
                    (flags & 0x01) ? QString::fromUtf16(reinterpret_cast<const char16_t *>(text.data()), chars)
                                   : QString::fromLatin1(text.data(), chars));
            } // else: continued in further records; the cell keeps its reason
        }
    }
    return extras;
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
    const SheetExtras extras = sheetExtras(path, limits);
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
            const quint32 key = r << 16 | unsigned(c);
            if (cell.kind == SpreadsheetCell::Kind::Empty && value.type == FREEXL_CELL_NULL)
                cell = extras.formulas.value(key);
            if ((cell.kind == SpreadsheetCell::Kind::Date || cell.kind == SpreadsheetCell::Kind::Time)
                && extras.outOfDateRange.contains(key)) {
                cell = SpreadsheetCell();
                cell.kind = SpreadsheetCell::Kind::Unreadable;
                cell.text = QStringLiteral("the date cannot be read");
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

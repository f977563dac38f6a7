#pragma once
#include "core/result.h"

#include <QDate>
#include <QList>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

// One cell as a workbook holds it, already typed: dates and times are told
// apart from plain numbers by the cell's number format, and a formula cell
// carries the value the spreadsheet program computed and saved with it.
// An Error cell holds an error value as the spreadsheet shows it (#DIV/0!,
// #N/A ...); an Unreadable cell has no value this reader can give (a formula
// saved without its result, a date out of range), with the reason.
struct SpreadsheetCell
{
    enum class Kind : quint8 { Empty, Text, Number, Boolean, Date, Time, Error, Unreadable };
    // Largest first: a sheet holds hundreds of thousands of cells, and every
    // byte of padding is a page more for its first read to fault in.
    QString text;       // Text cells; the error value; why an Unreadable cell has none
    double number = 0;  // Number cells; Boolean as 0/1
    QDate date;         // Date cells
    QTime time;         // Time cells, and the time part of a date (dropped from text())
    Kind kind = Kind::Empty;
    bool formula = false;

    bool isEmpty() const { return kind == Kind::Empty || (kind == Kind::Text && text.isEmpty()); }
    // Dates as yyyy-MM-dd, times as HH:mm:ss, numbers in plain decimal as
    // the spreadsheet shows them (15 significant digits, whole numbers
    // without a point), truth values as "true"/"false", text trimmed, error
    // values as shown; an Unreadable cell gives "".
    QString toText() const;
    // Why this cell gives no value to use ("" when it does), naming it by its
    // reference in the sheet ("C5").
    QString problem(int column, int row) const;
};

struct SpreadsheetRow
{
    int number = 0;                // as the spreadsheet program shows it, from 1
    QList<SpreadsheetCell> cells;  // by column, A first; may end early
    const SpreadsheetCell &cell(int column) const;
    bool hasCells() const { return !cells.isEmpty(); }
};

struct SpreadsheetSheet
{
    QString name;
    QList<SpreadsheetRow> rows; // rows that exist in the file, in order (none when taken as read)
    // A row holding values lies past the read's `lastRow` (it was not read).
    bool rowsPast = false;
};

// How much one workbook may expand to. A file from outside may be crafted to
// expand without end (a zip bomb, a sheet of millions of empty rows, one huge
// cell, one long text repeated in every cell); each limit refused gives a
// sentence that names it.
struct SpreadsheetLimits
{
    qint64 partBytes = 256LL << 20;  // one part of an .xlsx, inflated
    qint64 totalBytes = 512LL << 20; // all parts read, inflated
    qint64 fileBytes = 256LL << 20;  // an .xls file
    int rows = 100000;               // rows holding values
    int cellLength = 32767;          // characters of one cell (Excel's own limit)
    qint64 textChars = 64LL << 20;   // characters of text kept from the sheet
    int sharedStrings = 4 << 20;     // entries of the shared text table
    int columns = 256;               // columns from A read when the caller names no count
    // A workbook's styles: each cell names one, each style a number format.
    // Spreadsheet programs keep far fewer (Excel: 64000 styles, formats of
    // up to 255 characters); a crafted table asks for work per cell style.
    int cellStyles = 65536;
    int numberFormats = 4096;
    int formatLength = 1024;
};

struct SpreadsheetReadOptions
{
    int maxColumns = 0; // > 0: only that many columns from A; else limits.columns
    // > 0: sheet rows past this one are not read; an .xlsx read ends at the
    // first of them that holds a value (SpreadsheetSheet::rowsPast).
    int lastRow = 0;
    SpreadsheetLimits limits;
    // Called now and then with the share read so far (0..1000), in every
    // part of the workbook; a false answer stops the read.
    std::function<bool(int permille)> progress;
    // An .xlsx workbook's sheet of this name is read in place of its first
    // (empty, or no such sheet: the first).
    QString sheet;
    // Set: each row holding values is handed here as it is read, in order,
    // and the sheet keeps none (a large sheet's cells are let go row by row
    // as the caller makes its own of them). When the read then fails, what
    // was handed over is to be dropped.
    std::function<void(SpreadsheetRow &&row)> takeRow;

    int columns() const { return maxColumns > 0 ? maxColumns : limits.columns; }
};

namespace Spreadsheet {

// Said when a read was stopped by its progress callback.
inline const QString stoppedText = QStringLiteral("The workbook was not read to its end");
inline const QString passwordText = QStringLiteral("The workbook is protected by a password; save it without one");
// What a reader says when a workbook passes one of its limits.
QString tooManyRowsText(const SpreadsheetLimits &limits);
QString tooMuchTextText(const SpreadsheetLimits &limits);
QString tooManySharedStringsText(const SpreadsheetLimits &limits);
QString tooManyStylesText(const SpreadsheetLimits &limits);

// The first sheet of an .xlsx workbook, in the workbook's own sheet order.
// A file that is no workbook, or a damaged one, gives a failure with a
// sentence the user can act on.
// `maxColumns` > 0 reads only that many columns from A (else the limits' default).
Result<SpreadsheetSheet> readXlsxFirstSheet(const QString &path, int maxColumns = 0);
Result<SpreadsheetSheet> readXlsxFirstSheet(const QString &path, const SpreadsheetReadOptions &options);
// The first sheet of an old binary .xls workbook (Excel 97 to 2003), typed
// the same way: dates and times by the cells' number formats.
Result<SpreadsheetSheet> readXlsFirstSheet(const QString &path, int maxColumns = 0);
Result<SpreadsheetSheet> readXlsFirstSheet(const QString &path, const SpreadsheetReadOptions &options);
// Chooses the reader by the file's content, not its name.
Result<SpreadsheetSheet> readFirstSheet(const QString &path, int maxColumns = 0);
Result<SpreadsheetSheet> readFirstSheet(const QString &path, const SpreadsheetReadOptions &options);

// "C5" for column 2 (from 0) of row 5.
QString cellName(int column, int row);
// Text with Excel's escapes (_x000D_, _x005F_ ...) turned back into characters.
QString decodeEscapes(const QString &text);

// Whether a number format (its id, and its code for custom ones) shows a
// date, a time of day, or neither.
enum class FormatKind { Plain, Date, Time };
FormatKind formatKind(int numFmtId, const QString &code);

// A serial day number of the 1900 date system (or 1904 when `date1904`)
// turned into its date and time of day.
QDateTime serialToDateTime(double serial, bool date1904 = false);

// A number saved in a cell, typed by its cell's number format: a date or
// time of day where the format shows one (Unreadable when no day a sheet can
// hold), else a plain number (Unreadable when not finite).
SpreadsheetCell numberCell(double value, FormatKind kind, bool date1904);

// Plain decimal text of a number as a spreadsheet shows it: 15 significant
// digits, no exponent, no trailing zeros.
QString numberText(double value);

// A column of a template: what its cells hold. Date columns are dates;
// a column with choices offers them as a drop-down list.
struct TemplateColumn
{
    enum class Type { Text, Date };
    Type type = Type::Text;
    QStringList choices;
    double width = 18;
};

// A template workbook: one sheet with a bold header row, the given column
// widths, and optional sample rows (all text). Gives "" or the failure text.
QString writeTemplate(const QString &path, const QString &sheetName, const QStringList &headers,
                      const QList<QStringList> &sampleRows = {}, const QList<double> &columnWidths = {});
// The header row's colours: its cells filled with `fill`, their bold text
// in `text` (none: plain bold headers).
struct TemplateHeaderLook
{
    QColor fill;
    QColor text;
};

// The same with each column described (missing ones are text); sample
// cells of a date column are written as dates when they read as one
// (yyyy-MM-dd).
// `emptySheetFirst` names an empty sheet the workbook holds before the
// template's (a new workbook's default sheet); empty: none.
QString writeTemplate(const QString &path, const QString &sheetName, const QStringList &headers,
                      const QList<QStringList> &sampleRows, const QList<TemplateColumn> &columns,
                      const TemplateHeaderLook &look = {}, const QString &emptySheetFirst = {});
// A sheet name as spreadsheets allow it: 1 to 31 characters, none of
// : \ / ? * [ ], not starting or ending with an apostrophe.
QString cleanSheetName(const QString &name);

} // namespace Spreadsheet

#pragma once
#include "core/result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

// One cell as a workbook holds it, already typed: dates and times are told
// apart from plain numbers by the cell's number format, and a formula cell
// carries the value the spreadsheet program computed and saved with it.
struct SpreadsheetCell
{
    enum class Kind { Empty, Text, Number, Boolean, Date, Time, Error };
    Kind kind = Kind::Empty;
    QString text;       // Text and Error cells
    double number = 0;  // Number cells; Boolean as 0/1
    QDate date;         // Date cells
    QTime time;         // Time cells, and the time part of a date (dropped from text())
    bool formula = false;

    bool isEmpty() const { return kind == Kind::Empty || (kind == Kind::Text && text.isEmpty()); }
    // Dates as yyyy-MM-dd, times as HH:mm:ss, numbers in plain decimal (whole
    // numbers without a point), truth values as "true"/"false", text trimmed.
    QString toText() const;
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
    QList<SpreadsheetRow> rows; // rows that exist in the file, in order
};

namespace Spreadsheet {

// The first sheet of an .xlsx workbook, in the workbook's own sheet order.
// A file that is no workbook, or a damaged one, gives a failure with a
// sentence the user can act on.
// `maxColumns` > 0 reads only that many columns from A.
Result<SpreadsheetSheet> readXlsxFirstSheet(const QString &path, int maxColumns = 0);
// The first sheet of an old binary .xls workbook (Excel 97 to 2003), typed
// the same way: dates and times by the cells' number formats.
Result<SpreadsheetSheet> readXlsFirstSheet(const QString &path, int maxColumns = 0);
// Chooses the reader by the file's content, not its name.
Result<SpreadsheetSheet> readFirstSheet(const QString &path, int maxColumns = 0);

// Whether a number format (its id, and its code for custom ones) shows a
// date, a time of day, or neither.
enum class FormatKind { Plain, Date, Time };
FormatKind formatKind(int numFmtId, const QString &code);

// A serial day number of the 1900 date system (or 1904 when `date1904`)
// turned into its date and time of day.
QDateTime serialToDateTime(double serial, bool date1904 = false);

// Plain decimal text of a number: no exponent, no trailing zeros.
QString numberText(double value);

// A template workbook: one sheet with a bold header row, the given column
// widths, and optional sample rows (all text). Gives "" or the failure text.
QString writeTemplate(const QString &path, const QString &sheetName, const QStringList &headers,
                      const QList<QStringList> &sampleRows = {}, const QList<double> &columnWidths = {});

} // namespace Spreadsheet

#pragma once
#include "documents/spreadsheet.h"
#include "models/record_kind.h"
#include "net/api_client.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One record read from an import workbook, as its preview edits it.
struct RecordImportRow
{
    int id = 0;       // stable key of the row for the whole screen's life
    int excelRow = 0; // sheet row as the spreadsheet program shows it
    QHash<QString, QString> values; // record keys to text
    QString photoPath;              // chosen photo, or empty

    QString value(const QString &key) const { return values.value(key); }
};

// A sheet row that was not taken, and why.
struct RecordLeftOutRow
{
    int excelRow = 0;
    QString reason;
};

struct RecordSheetRead
{
    QList<RecordImportRow> rows;
    QList<RecordLeftOutRow> leftOut;
};

// One column of the sheet (A, B, C ... in order): the record key it fills,
// its label in the help text, and what a blank cell becomes ("{date}": the
// import's date).
struct RecordImportColumn
{
    QString key;
    QString label;
    QString blank;
};

// How a kind's records come from a workbook and go out: columns, the rows
// left out as they are read, the checks before a row is sent, and the call
// (the kind's create with the import's file name and time limit). Sent
// values take the column's blank, else the create form's `whenEmpty`, for a
// value that is empty after trimming.
struct RecordImportSpec
{
    const RecordKind *kind = nullptr;
    QString form = QStringLiteral("create"); // whose `whenEmpty` values apply
    QList<RecordImportColumn> columns;
    // A row without one of these is left out; the words name what it lacks
    // ("no member name and no city").
    QList<QPair<QString, QString>> needed;
    // Checked (trimmed) before each send, in order: the first that fails is
    // the row's problem.
    QList<QPair<QString, QString>> checks;
    QString unreadablePhoto = QStringLiteral("The photo file cannot be read");
    // Sent trimmed.
    QStringList trimmed;
    RecordCall call;
};

namespace RecordImport {

// The rows of the first sheet, from row 2 (row 1 is the header); blank
// cells take their column's blank. Ids count from `firstId`.
RecordSheetRead readSheet(const RecordImportSpec &spec, const SpreadsheetSheet &sheet, const QString &date, int firstId = 1);

// The sentence that tells which rows were left out, or "" when none were.
QString leftOutText(const QList<RecordLeftOutRow> &leftOut);

// "" when the row may be sent, else the reason it cannot.
QString problemOf(const RecordImportSpec &spec, const RecordImportRow &row);

// The values a row sends (blanks and defaults applied, keys trimmed).
QHash<QString, QString> valuesToSend(const RecordImportSpec &spec, const RecordImportRow &row, const QString &date);

// The request that adds one row; `position` counts from 0 in the run.
ApiRequest requestFor(const RecordImportSpec &spec, const RecordImportRow &row, int position, const QString &userEmail,
                      const QString &userId, const QString &date, qint64 nowMs);

} // namespace RecordImport

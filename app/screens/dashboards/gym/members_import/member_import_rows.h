#pragma once
#include "documents/spreadsheet.h"
#include "net/api_client.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One member read from the import workbook, as the preview edits it.
struct MemberImportRow
{
    int id = 0;       // stable key of the row for the whole screen's life
    int excelRow = 0; // sheet row as the spreadsheet program shows it
    QHash<QString, QString> values; // member keys to text
    QString photoPath;              // chosen photo, or empty

    QString value(const QString &key) const { return values.value(key); }
};

// A sheet row that was not taken, and why.
struct MemberLeftOutRow
{
    int excelRow = 0;
    QString reason;
};

struct MemberSheetRead
{
    QList<MemberImportRow> rows;
    QList<MemberLeftOutRow> leftOut;
};

namespace MemberImport {

// Sheet columns A..S and the member key each fills.
const QStringList &columnKeys();
const QStringList &columnLabels(); // the help text's labels
inline constexpr int columnCount = 19;

// The rows of the first sheet, from row 2 (row 1 is the header). Blank
// trainer, type, reminder days and fee become "self", "1_month", "30" and
// "0"; a blank joining date becomes `joiningDate`. A row without a name or a
// city is left out and listed. Ids count from `firstId`.
MemberSheetRead readSheet(const SpreadsheetSheet &sheet, const QString &joiningDate, int firstId = 1);

// The sentence that tells which rows were left out, or "" when none were.
QString leftOutText(const QList<MemberLeftOutRow> &leftOut);

// "" when the row may be sent, else the reason it cannot.
QString problemOf(const MemberImportRow &row);

struct Account
{
    QString email;
    QString id;
};

// The multipart request that adds one member; `position` counts from 0 in the run.
ApiRequest requestFor(const MemberImportRow &row, int position, const Account &account, const QString &joiningDate,
                      qint64 nowMs);

// Membership types of the member record, in form order.
const QStringList &membershipTypes();
// 1 MONTH, 6 MONTHS, CUSTOM ...
QString membershipLabel(const QString &type);

} // namespace MemberImport

#pragma once
#include "ui/records/record_import.h"

#include <QString>
#include <QStringList>

// A member read from the import workbook, as the preview edits it.
using MemberImportRow = RecordImportRow;
using MemberLeftOutRow = RecordLeftOutRow;
using MemberSheetRead = RecordSheetRead;

namespace MemberImport {

// How members come from a workbook: columns A..S and the member key each
// fills, the rows left out, the checks before a send, and the call (the
// member create call with the import's file name and 60 s limit).
const RecordImportPlan &shape();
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

// 1 MONTH, 6 MONTHS, CUSTOM ...
QString membershipLabel(const QString &type);

} // namespace MemberImport

#pragma once
#include "ui/records/record_import.h"

// Library members from a workbook: columns A..R of the first sheet, each row
// checked before it is sent (dates, e-mail, phones, fee, subscription and
// custom reminder days) and sent on its own.
namespace LibraryMemberImport {

const RecordImportPlan &shape();
// The column headings, A..R.
QStringList columnLabels();
// "" when the row may be sent, else why not.
QString problemOf(const RecordImportRow &row);

} // namespace LibraryMemberImport

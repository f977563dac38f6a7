#pragma once
#include "ui/records/record_import.h"

// The book spreadsheet: columns A to H, rows sent twenty at a time as JSON
// with their covers as data URLs, each row's own outcome read from the
// batch's answer.
namespace BookImport {

const RecordImportPlan &shape();

// The request for one batch of rows.
ApiRequest batchRequest(const QList<RecordImportRow> &rows, const QString &userId);
// What the batch's answer says of each of its rows (by row id, in order).
QHash<int, BulkRowOutcome> batchOutcomes(const QList<int> &rows, const ApiResult &result);

} // namespace BookImport

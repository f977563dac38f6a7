#pragma once
#include "net/call.h"

// The salary calls: form POSTs under /institute/ with `user_id` first,
// 20 s each, a success only for `success` true.
namespace SalaryCalls {

// The employees with their salary settings: answers `employees`.
extern const CallShape employees;
// The pay of one employee for a period (employee_id, start_date, end_date):
// answers `employee`, `earnings`, `summary`, `attendance`, `warnings`.
extern const CallShape calculate;
// Saves it with bonus, deductions ("0.00" form) and notes.
extern const CallShape save;
// Saved records a page at a time (page, limit, year, month, search):
// `records`, `pagination.has_more`, `totals`.
extern const CallShape records;
// One saved record (record_id): `record`.
extern const CallShape details;
// The soft delete of one record (record_id).
extern const CallShape remove;

// The words of every salary call: the answer's own `error` (its `message`
// when `error` is missing or empty), else the status.
FailureTexts texts();

} // namespace SalaryCalls

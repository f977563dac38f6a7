#pragma once
#include "net/call.h"

// The profit and loss calls: each posts `user_id`, `month` ("01".."12") and
// a four-digit `year`, and answers one month's totals with their rows.
namespace ProfitLossCalls {

// Answers `data` {totals and `receipts`, `sales_data`, `invoices`, `expenses`}; 15 s.
extern const CallShape gym;
// Answers the totals and `receipts`, `invoices`, `expenses` at the top; 15 s.
extern const CallShape institute;
// Answers ten totals and six lists at the top; 20 s.
extern const CallShape library;
// Answers `totals` and `receipts`, `sales`, `expenses`; 30 s. Each request
// carries its own `X-Request-ID` (epoch ms, "_", the request's number).
extern const CallShape hotel;

// Each kind's words for a load that failed.
FailureTexts gymTexts();
FailureTexts instituteTexts();
FailureTexts libraryTexts();
FailureTexts hotelTexts();

} // namespace ProfitLossCalls

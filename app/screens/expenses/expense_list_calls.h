#pragma once
#include "net/call.h"

// The calls of the expense lists: one path, the first field naming the
// action; 30 s each.
namespace ExpenseListCalls {

// A month's expenses (query: action "get_expenses", user_id, then month
// "1".."12" and a four-digit year, each left out for every month or year;
// no e-mail address in the address): answers `expenses`.
extern const CallShape list;
// One expense (form: action "get_expense_details", expense_id, table, user_id, user_email):
// answers `expense_details`.
extern const CallShape details;
// The soft delete (form: action "delete_expense", delete_id, table, user_id, user_email):
// answers an optional `permanent_delete_date`.
extern const CallShape remove;

// Each call's words.
FailureTexts listTexts();
FailureTexts detailsTexts();
FailureTexts removeTexts();

} // namespace ExpenseListCalls

#pragma once
#include "net/call.h"

// The lending calls and the purchase expense, each described once with the
// words of the screen that makes it.
namespace BookCalls {

// The issue screen: the catalogue search and the issue itself.
extern const CallShape search;
extern const CallShape issue;
FailureTexts issueTexts();

// The return screen: the open issues and the return of one.
extern const CallShape openIssues;
extern const CallShape giveBack;
FailureTexts returnTexts();

// The returns of one month.
extern const CallShape returned;
FailureTexts historyTexts();

FailureTexts expenseTexts();

} // namespace BookCalls

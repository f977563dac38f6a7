#include "expense_list_calls.h"

namespace ExpenseListCalls {

namespace {
const QString kPath = QStringLiteral("/institute/get_expense_information1");

// The back end's words after the prefix, or "Unknown error"; the
// transport's and an unreadable answer's after the other.
FailureTexts worded(const QString &refused, const QString &error)
{
    FailureTexts t;
    t.messageKeys = {QStringLiteral("error"), QStringLiteral("message")};
    t.refusedPrefix = refused;
    t.sayErrorsAs(error);
    // A 403 is said as its status and keeps the session (a 401 still ends it).
    t.forbiddenMeansSessionLoss = false;
    return t;
}
} // namespace

const CallShape list = CallShape::get(kPath);
const CallShape details = CallShape::post(kPath);
const CallShape remove = CallShape::post(kPath);

FailureTexts listTexts()
{
    return worded(QStringLiteral("Failed to load expenses: "), QStringLiteral("Error loading expenses: "));
}

FailureTexts detailsTexts()
{
    return worded(QStringLiteral("Failed to load expense details: "), QStringLiteral("Error loading expense details: "));
}

FailureTexts removeTexts()
{
    return worded(QStringLiteral("Error deleting record: "), QStringLiteral("Error deleting expense: "));
}

} // namespace ExpenseListCalls

/*
 * Defines the request shapes of the salary calls through one helper, which gives them the same
 * path prefix and time limit; the employee list alone adds a list to be read as it comes. The
 * shapes are constants built at program start, so another file's static initialisers must not rely
 * on them. The failure wording is built anew by each texts() call and returned by value.
 */
#include "salary_calls.h"

namespace SalaryCalls {

namespace {
constexpr qint64 kLimitMs = 20000;
CallShape salaryPost(const char *name)
{
    // For example, "save_salary1" becomes a POST to /institute/save_salary1.
    return CallShape::post(QStringLiteral("/institute/") + QLatin1String(name), kLimitMs);
}
} // namespace

// Read as it comes: a business of thousands of staff passes any limit of a whole answer.
const CallShape employees = salaryPost("get_salary_employees1").readingLists({QStringLiteral("employees")});
const CallShape calculate = salaryPost("calculate_salary1");
const CallShape save = salaryPost("save_salary1");
const CallShape records = salaryPost("get_salary_records1");
const CallShape details = salaryPost("get_salary_record_details1");
const CallShape remove = salaryPost("delete_salary_record1");

FailureTexts texts()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.forbiddenMeansSessionLoss = false;
    t.rateLimited = QStringLiteral("Too many requests. Please wait a moment and try again.");
    t.timeout = QStringLiteral("Connection timeout. Please try again.");
    t.networkPrefix = QStringLiteral("Network error. Please check your internet connection.");
    t.networkDetail = false;
    t.statusFormat = QStringLiteral("Server error (%1). Please try again.");
    t.statusFromAnswer = true;
    t.messageKeys = {QStringLiteral("error"), QStringLiteral("message")};
    t.refusedFallback = QStringLiteral("Server error (200). Please try again.");
    t.notJson = QStringLiteral("Server error (200). Please try again.");
    return t;
}

} // namespace SalaryCalls

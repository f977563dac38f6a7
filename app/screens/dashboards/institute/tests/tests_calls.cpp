/*
 * Holds the addresses and request forms of the test record calls, and the words for their
 * failures. Each text function starts from its own copy of common() and adds its wording, so a
 * change in common() reaches all four while a change in one stays there.
 */
#include "tests_calls.h"

namespace TestCalls {

const CallShape list = CallShape::get(QStringLiteral("/institute/test_result_api1"));
// The same address and method as the list; what tells them apart is the input, a test's id here
// and filter_type there.
const CallShape details = CallShape::get(QStringLiteral("/institute/test_result_api1"));
const CallShape remove = CallShape::post(QStringLiteral("/institute/test_result_api1"), 30000, CallShape::Body::Json);
const CallShape submit = CallShape::post(QStringLiteral("/institute/submit_testrecord_api1"), 60000, CallShape::Body::Multipart);

namespace {
FailureTexts common()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    // Names "error" as the answer's field for a refusal's message; the refusedFallback set by each
    // function is the wording for that call.
    t.messageKeys = {QStringLiteral("error")};
    return t;
}
} // namespace

FailureTexts listTexts()
{
    FailureTexts t = common();
    t.refusedFallback = QStringLiteral("Failed to load test data");
    t.sayErrorsAs(QStringLiteral("Error loading test data: "));
    t.timeout = QStringLiteral("Connection timeout. Please check your internet.");
    // Only the list has words of its own for 503, the status on which TestResultScreen asks again.
    t.statusTexts.insert(503, QStringLiteral("Service temporarily unavailable. Please try again later."));
    return t;
}

FailureTexts detailsTexts()
{
    FailureTexts t = common();
    t.refusedFallback = QStringLiteral("Failed to load test details");
    t.sayErrorsAs(QStringLiteral("Error loading test details: "));
    // After the prefix, which words a time-out too.
    t.timeout = QStringLiteral("Connection timeout while loading test details.");
    return t;
}

FailureTexts removeTexts()
{
    FailureTexts t = common();
    t.refusedFallback = QStringLiteral("Failed to delete test record");
    t.sayErrorsAs(QStringLiteral("Error deleting test: "));
    t.timeout = QStringLiteral("Connection timeout while deleting test.");
    return t;
}

FailureTexts submitTexts()
{
    FailureTexts t = common();
    t.refusedFallback = QStringLiteral("Failed to save test record");
    t.sayErrorsAs(QStringLiteral("Error submitting form: "));
    t.timeout = QStringLiteral("Connection timeout. Please try again.");
    // A refusal with another status still says the answer's own words.
    t.statusFromAnswer = true;
    return t;
}

// The path carries its own query, and a whole number needs no escaping in it: test 42 ends in
// "?test_id=42".
QString questionPaperPath(qint64 testId)
{
    return QStringLiteral("/institute/test_result_api1/question_paper?test_id=") + QString::number(testId);
}

} // namespace TestCalls

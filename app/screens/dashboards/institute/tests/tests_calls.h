#pragma once
#include "net/call.h"

// The test record calls: the list of a period, one test's details, the
// soft delete and the new record with its question paper.
namespace TestCalls {

extern const CallShape list;    // GET filter_type, user_id[, from_date, to_date] -> "tests", "filter_type"
extern const CallShape details; // GET id, user_id -> "test", "students"
extern const CallShape remove;  // JSON {"action": "delete", "test_id", "user_id"}
extern const CallShape submit;  // multipart, 60 s

FailureTexts listTexts();
FailureTexts detailsTexts();
FailureTexts removeTexts();
FailureTexts submitTexts();

// Where a test's question paper is fetched from (with the session's token).
QString questionPaperPath(qint64 testId);

} // namespace TestCalls

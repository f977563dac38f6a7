#pragma once
#include "net/call.h"

// The visitor calls: an enquiry sent, the records of a period, a
// follow-up saved and a record deleted; JSON bodies, each with its words.
namespace VisitorCalls {

extern const CallShape submit;   // user_id then the 26 enquiry keys
extern const CallShape list;     // user_id, filter, startDate, endDate -> "visitors"
extern const CallShape followUp; // user_id, visitor_id, inquiry_status, follow_up_date, remarks
extern const CallShape remove;   // delete_id

FailureTexts submitTexts();
FailureTexts listTexts();
FailureTexts followUpTexts();
FailureTexts removeTexts();

} // namespace VisitorCalls

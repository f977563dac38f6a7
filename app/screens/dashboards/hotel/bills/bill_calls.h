#pragma once
#include "net/call.h"

// The hotel bill calls, each described once, with the words of the screens
// that make them.
namespace BillCalls {

extern const CallShape save;        // form: the bill's fields
extern const CallShape saveImage;   // JSON: receipt_id, user_id, image (PNG data address)
extern const CallShape email;       // form: action share_email, user_id, receipt_id
extern const CallShape archive;     // form: action (get_receipts, get_receipt_details, share_email, delete_receipt), ...
extern const CallShape image;       // GET: action get_receipt_image, user_id, receipt_id, t; the picture as the body
extern const CallShape picture;     // GET of a bill picture's own address; the picture as the body

FailureTexts saveTexts();
FailureTexts imageTexts();
FailureTexts emailTexts();
FailureTexts archiveTexts();
FailureTexts archiveEmailTexts();

} // namespace BillCalls

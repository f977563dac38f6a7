#pragma once
#include "net/call.h"

// The library's fee calls, each described once, with the words of the
// screens that make them.
namespace LibraryFeeCalls {

// The receipt form.
extern const CallShape saveReceipt;   // form: the receipt's fields
extern const CallShape savePicture;   // form: user_id, receipt_id, image (a PNG data address)
extern const CallShape emailReceipt;  // form: user_id, receipt_id
// The receipt list.
extern const CallShape listReceipts;   // form: user_id, month, year, search
extern const CallShape receiptDetails; // JSON: user_id, id (texts)
extern const CallShape receiptImage;   // form: user_id, id; the PNG as the body
extern const CallShape emailFromList;  // form: user_id, receipt_id
extern const CallShape deleteReceipt;  // JSON: user_id, id (numbers)
// Reminders.
extern const CallShape pendingFees;     // form: user_id (action "images": member_ids)
extern const CallShape sendReminders;   // form: user_id, reminders (JSON text)
extern const CallShape reminderRecords; // form: user_id (update "1": the edit; action "images")

FailureTexts receiptFormTexts();
FailureTexts receiptEmailTexts();
FailureTexts pictureTexts();
FailureTexts receiptListTexts();
FailureTexts reminderListTexts();
FailureTexts reminderRecordTexts();

} // namespace LibraryFeeCalls

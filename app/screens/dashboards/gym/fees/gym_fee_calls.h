#pragma once
#include "net/call.h"

// The gym's fee calls, each described once, with the words of the screens
// that make them. Every call ends a lost session (401) on every screen.
namespace GymFeeCalls {

// Receipts.
extern const CallShape saveReceipt;    // form: the receipt's fields and its picture
extern const CallShape receiptAction;  // form: action, user_id, … (one path, several actions)
extern const CallShape receiptImage;   // form: action get_receipt_image; the picture as the body
extern const CallShape sharedPicture;  // GET of a picture address the back end gave (path suffix)

// Reminders.
extern const CallShape pendingFees;    // form: user_id
extern const CallShape sendReminders;  // JSON: user_id, company, members
extern const CallShape reminderRecords; // form: action get/update, …

FailureTexts receiptFormTexts();
FailureTexts receiptEmailTexts();    // the form's e-mail, told in its result popup
FailureTexts receiptWhatsAppTexts();
FailureTexts receiptListTexts();
FailureTexts reminderListTexts();
FailureTexts reminderRecordTexts();

} // namespace GymFeeCalls

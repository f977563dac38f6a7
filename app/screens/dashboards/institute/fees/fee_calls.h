#pragma once
#include "models/record_kind.h"
#include "net/call.h"

// The institute's fee calls, each described once, with the words of the
// screens that make them.
namespace FeeCalls {

// Receipts.
extern const CallSpec saveReceipt;   // JSON, the form's fields and the picture
extern const CallSpec emailReceipt;  // JSON: user_id, receipt_id (the saved receipt)
extern const CallSpec listReceipts;  // form: user_id, month, year, search
extern const CallSpec receiptDetails; // form: user_id, id
extern const CallSpec receiptImage;  // form: user_id, id; the PNG as the body
extern const CallSpec emailFromList; // form: user_id, receipt_id
extern const CallSpec deleteReceipt; // JSON: user_id, id (numbers)
extern const CallSpec updateTemplate; // form: template_id, user_id

// Reminders.
extern const CallSpec pendingFees;   // form: user_id
extern const CallSpec sendReminders; // form: user_id, company, students (JSON texts)
extern const CallSpec reminderRecords; // form: action get_reminders, user_id
extern const CallSpec updateReminder;  // form: action update_reminder, …

// The students a fee receipt can be made for (the picker's list).
const RecordKind &feeStudents();

FailureTexts receiptFormTexts();
FailureTexts receiptListTexts();
FailureTexts templateTexts();
FailureTexts reminderListTexts();
FailureTexts reminderRecordTexts();

} // namespace FeeCalls

#pragma once
#include "models/record_kind.h"
#include "net/call.h"

// The institute's fee calls, each described once, with the words of the
// screens that make them.
namespace FeeCalls {

// Receipts.
extern const CallShape saveReceipt;   // JSON, the form's fields and the picture
extern const CallShape emailReceipt;  // JSON: user_id, receipt_id (the saved receipt)
extern const CallShape listReceipts;  // form: user_id, month, year, search
extern const CallShape receiptDetails; // form: user_id, id
extern const CallShape receiptImage;  // form: user_id, id; the PNG as the body
extern const CallShape emailFromList; // form: user_id, receipt_id
extern const CallShape deleteReceipt; // JSON: user_id, id (numbers)

// Reminders.
extern const CallShape pendingFees;   // form: user_id
extern const CallShape sendReminders; // form: user_id, company, students (JSON texts)
extern const CallShape reminderRecords; // form: action get_reminders, user_id
extern const CallShape updateReminder;  // form: action update_reminder, …

// The students a fee receipt can be made for (the picker's list).
const RecordKind &feeStudents();
// A line of a student's card in the fee picker: "—" for a missing value,
// the fee as whole rupees ("₹15,000").
QString pickerLine(const QString &key, const QJsonObject &student);

FailureTexts receiptFormTexts();
FailureTexts receiptEmailTexts();
FailureTexts receiptListTexts();
// A receipt's details: each failure in its own words, a failing status with the answer's body.
FailureTexts receiptDetailsTexts();
FailureTexts reminderListTexts();
FailureTexts reminderRecordTexts();

} // namespace FeeCalls

#pragma once
#include "ui/fees/receipt_archive.h"
#include "ui/fees/reminder_list.h"
#include "ui/fees/reminder_records.h"

#include <QJsonObject>
#include <QString>

// The institute's fee lists on the shared pages: "Student Fee Receipts"
// (the receipts of one month, narrowed by a search sent to the back end;
// a receipt's picture shared with a WhatsApp message), with the words and
// fields that are the institute's own; "Fee Reminders List" (the students
// whose fee is due within five days or overdue, or whose reminder date is
// near, with WhatsApp links and the e-mail batch); "Fee Reminders" (the
// records with their totals and a status filter, edited with checked,
// trimmed values).
namespace InstituteFeeLists {

ReceiptArchiveSetup receiptArchive();
ReminderListSetup reminderList();
ReminderRecordsSetup reminderRecords();

// Exactly "completed", in any case, is done; anything else is open.
bool isCompleted(const QJsonObject &record);
bool isOverdue(const QJsonObject &record, QDate today);
// "₹12,34,567.50", "₹1,000" (".00" left out), "₹-50".
QString formatMoney(const QJsonValue &value);
QString formatDate(const QString &text);
// Where a student's photo is: an http(s) address as it is; a path with or
// without its leading "/" and "institute/" as "/institute/…" on the service
// host; "" for none.
QString studentPicture(const QJsonObject &record);
// "Required", "Enter a whole number", "Enter a valid number", "Cannot be negative", or "".
QString numberProblem(const QString &text, bool integer);
// The WhatsApp reminder for a pending fee, signed with the company details.
QString reminderMessage(const QJsonObject &entry, const QJsonObject &company, QDate today);

// The WhatsApp message for a receipt entry.
QString whatsAppMessage(const QJsonObject &entry);
// "5 March 2024" for an ISO date or date-time; other text unchanged.
QString displayDate(const QString &text);
QString downloadName(const QJsonObject &entry, qint64 nowMs);

} // namespace InstituteFeeLists

#pragma once
#include "ui/fees/receipt_archive.h"
#include "ui/fees/reminder_list.h"

#include <QJsonObject>
#include <QString>

// The institute's fee lists on the shared pages: "Student Fee Receipts"
// (the receipts of one month, narrowed by a search sent to the back end;
// a receipt's picture shared with a WhatsApp message), with the words and
// fields that are the institute's own; "Fee Reminders List" (the students
// whose fee is due within five days or overdue, or whose reminder date is
// near, with WhatsApp links and the e-mail batch).
namespace InstituteFeeLists {

ReceiptArchiveSetup receiptArchive();
ReminderListSetup reminderList();
// The WhatsApp reminder for a pending fee, signed with the company details.
QString reminderMessage(const QJsonObject &entry, const QJsonObject &company, QDate today);

// The WhatsApp message for a receipt entry.
QString whatsAppMessage(const QJsonObject &entry);
// "5 March 2024" for an ISO date or date-time; other text unchanged.
QString displayDate(const QString &text);
QString downloadName(const QJsonObject &entry, qint64 nowMs);

} // namespace InstituteFeeLists

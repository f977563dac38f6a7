#pragma once
#include "ui/fees/receipt_archive.h"
#include "ui/fees/receipt_form_picker.h"
#include "ui/fees/reminder_list.h"
#include "ui/fees/reminder_records.h"

#include <QDate>

#include <QJsonObject>
#include <QString>

// The gym's fee lists on the shared pages: "Gym Receipts" (the receipts of
// one month and year, each card with its own View, Download, Share and
// Delete; the picture checked to be a PNG or JPEG, kept per receipt,
// zoomable; shared with a summary text), with the words and fields that
// are the gym's own; "Gym Fee Reminders" (the back end's counts, cards with
// the member's picture or initial or a table, the business logo, a printed
// report; members without an address left out of an e-mail batch and counted);
// "View Gym Reminders" (the records with an urgency chip by balance and
// calendar days, each card with its own "Edit"; fee, balance and due date
// checked before they are sent).
namespace GymFeeLists {

// "Create Member Fees": the members as cards with their fee details and
// "Create Fees", which opens the receipt form filled in for that member.
ReceiptFormPicker memberPicker();
// A picker card's line for `key` ("" hides it).
QString memberPickerLine(const QString &key, const QJsonObject &member);
ReceiptArchiveSetup receiptArchive();
ReminderListSetup reminderList();
ReminderRecordsSetup reminderRecords();

// "5 Jan 2025"; "N/A" for empty, zero or "null" dates and what does not read.
QString safeDate(const QString &text);
// The chip: "Overdue", "Due today", "Due in 3 d", "Upcoming", or "" (no
// balance, or no readable due date).
QString statusChip(const QJsonObject &record, QDate today);

// "05-03-2024" for a date or date-time; "N/A" for none; other text unchanged.
QString formatDate(const QString &text);
// true, 1, "1" or "true".
bool hasImage(const QJsonObject &receipt);
// The summary shared with a receipt's picture.
QString shareMessage(const QJsonObject &receipt);
QString downloadName(const QJsonObject &receipt, qint64 nowMs);

} // namespace GymFeeLists

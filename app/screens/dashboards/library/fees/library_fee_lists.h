#pragma once
#include "ui/fees/receipt_archive.h"
#include "ui/fees/receipt_form_picker.h"
#include "ui/fees/reminder_list.h"
#include "ui/fees/reminder_records.h"

#include <QDate>
#include <QJsonObject>
#include <QString>

// The library's fee lists on the shared pages: "Library Receipts" (the
// receipts of one month and year with a search, each card with View, Share
// and Delete; details with the stored picture; e-mail, WhatsApp and
// download); "Fees List" (the pending fees with the back end's clock, the
// e-mail cooldown counted down each second, member pictures, a batch with
// its summary, WhatsApp links); "View Fees Reminder Details" (the records
// with status chips, a balance filter, four orders and the edit dialog).
namespace LibraryFeeLists {

ReceiptArchiveSetup receiptArchive();
// "Create Member Fees": members with their e-mail, phone, table, type badge
// and fee; a card's "Create Fees" opens the receipt form with seven texts.
ReceiptFormPicker memberPicker();
// A member's type badge: its words and colours by the stored value (any case).
RecordCardLayout::Badge membershipBadge(const QJsonObject &member);
// A member's photo: a picture the answer carries as base64, else the
// stored file's protected address.
QStringList memberPhotoPaths(const QJsonObject &member);
ReminderListSetup reminderList();
ReminderRecordsSetup reminderRecords();

// "5 Mar 2026" (a date-time in local time); "N/A" for none; other text unchanged.
QString formatDate(const QString &text);
// The chat text shared with a receipt's picture.
QString shareMessage(const QJsonObject &receipt);
// "library_receipt_Ravi_Kumar_<ms>.png".
QString downloadName(const QJsonObject &receipt, qint64 nowMs);

} // namespace LibraryFeeLists

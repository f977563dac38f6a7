#pragma once
#include "ui/fees/receipt_archive.h"
#include "ui/fees/reminder_list.h"

#include <QJsonObject>
#include <QString>

// The gym's fee lists on the shared pages: "Gym Receipts" (the receipts of
// one month and year, each card with its own View, Download, Share and
// Delete; the picture checked to be a PNG or JPEG, kept per receipt,
// zoomable; shared with a summary text), with the words and fields that
// are the gym's own; "Gym Fee Reminders" (the back end's counts, cards with
// the member's picture or initial or a table, the business logo, a printed
// report; members without an address left out of an e-mail batch and counted).
namespace GymFeeLists {

ReceiptArchiveSetup receiptArchive();
ReminderListSetup reminderList();

// "05-03-2024" for a date or date-time; "N/A" for none; other text unchanged.
QString formatDate(const QString &text);
// true, 1, "1" or "true".
bool hasImage(const QJsonObject &receipt);
// The summary shared with a receipt's picture.
QString shareMessage(const QJsonObject &receipt);
QString downloadName(const QJsonObject &receipt, qint64 nowMs);

} // namespace GymFeeLists

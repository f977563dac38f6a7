#pragma once
#include "ui/fees/receipt_archive.h"

#include <QJsonObject>
#include <QString>

// The institute's fee lists on the shared pages: "Student Fee Receipts"
// (the receipts of one month, narrowed by a search sent to the back end;
// a receipt's picture shared with a WhatsApp message), with the words and
// fields that are the institute's own.
namespace InstituteFeeLists {

ReceiptArchiveSetup receiptArchive();

// The WhatsApp message for a receipt entry.
QString whatsAppMessage(const QJsonObject &entry);
// "5 March 2024" for an ISO date or date-time; other text unchanged.
QString displayDate(const QString &text);
QString downloadName(const QJsonObject &entry, qint64 nowMs);

} // namespace InstituteFeeLists

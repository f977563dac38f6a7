#pragma once
#include "ui/fees/receipt_archive.h"

#include <QByteArray>
#include <QJsonObject>
#include <optional>

// "Hotel Bill Receipts" on the shared receipt archive: the bills of one
// month; a bill's picture preloaded with the session's token, its download
// and share from the details too, WhatsApp with the picture or as text, and
// a soft delete that says when the bill goes for good. Messages in a banner,
// each hidden by its own timer after 3 s.
namespace BillArchive {

ReceiptArchiveSetup setup();

// 2025-03-07 (or a date-time; with a zone, its UTC day) -> 07-03-2025;
// "N/A" for none; other text unchanged.
QString formatDate(const QString &text);
// A date-time in Indian Standard Time, dd-MM-yyyy HH:mm (a value without
// a zone counts as the machine's local time); other text unchanged.
QString formatDateTimeIst(const QString &text);
// PNG, JPEG, RIFF or GIF, at least 8 bytes.
bool isValidImage(const QByteArray &bytes);
// The message of a WhatsApp share: the full one, or the short one that
// goes with the picture. None when an amount is no number.
std::optional<QString> whatsAppText(const QJsonObject &bill, bool full);

} // namespace BillArchive

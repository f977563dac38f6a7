#pragma once
#include "documents/receipt_document.h"

#include <QColor>
#include <QDate>
#include <QJsonObject>
#include <QStringList>
#include <optional>

// A visitor enquiry: its 26 keys in the order they are sent, the inquiry
// statuses and their colours, the form's checks, the texts of the list and
// details, and the enquiry's PDF on the document engine.
namespace VisitorRecord {

// The 26 enquiry keys, in the order the form sends them.
const QStringList &keys();
const QStringList &statuses(); // "New" first
QColor statusColor(const QString &status);
// A record's value as text, trimmed ("" when missing).
QString value(const QJsonObject &record, const QString &key);
// "05 Mar 2025" for a date (with or without a time); other text unchanged.
QString dateText(const QString &text);
// "₹12,500.00" for a number, other text unchanged; "85%" for a percentage.
QString feeText(const QString &text);
QString percentText(const QString &text);
// "Overdue", "Today" or "" for a follow-up on `date` with `status`, seen on `today`.
QString followUpTag(const QString &date, const QString &status, const QDate &today);
// The first problem of an enquiry's values (by key), or none.
std::optional<QString> problem(const QJsonObject &values, const QDate &visitDate, const std::optional<QDate> &followUp);
// A record's id as a whole number above 0, from a number or its digits.
std::optional<qint64> idOf(const QJsonObject &record);

// The letterhead the form and the PDF show.
struct Letterhead
{
    QString name, address, pincode, email, phone, logoPath;
    int design = 1;
};

// "Visitor_<name>_<yyyyMMdd_HHmm>.pdf", the name made safe.
QString fileName(const QString &studentName, const QDateTime &at);
ReceiptDocument document(const QJsonObject &values, const Letterhead &head, const QImage &logo, const QDateTime &madeAt);

} // namespace VisitorRecord

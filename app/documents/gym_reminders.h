#pragma once
#include "documents/fee_reminders.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the gym's pending-fee reminders add to the shared reminder engine:
// urgency by the due date's calendar day and the back end's `days_diff`,
// the total pay (fee plus balance), the member objects of the e-mail batch,
// the WhatsApp reminder text and the member picture's address.
namespace GymReminders {

// The back end's day count: a whole number, or its decimal text.
std::optional<qint64> daysDiff(const QJsonObject &entry);
// Overdue once the due date's day has passed (a date without a time is due
// all that day); then `days_diff` 0 is urgent, above 3 normal, else warning.
FeeReminders::Urgency urgency(const QJsonObject &entry, QDate today);
// "2 days overdue!", "1 day left", "Due today!".
QString daysText(const QJsonObject &entry, QDate today);

qint64 totalPayPaise(const QJsonObject &entry); // fee + balance, what does not read counts 0
QString totalPayText(const QJsonObject &entry);  // "520.50"
QString amountText(const QJsonObject &entry, const char *key); // as received, "0" when missing
QString dueText(const QJsonObject &entry);       // "05 Jan 2025"; "" when unreadable
QString reminderText(const QJsonObject &entry);  // the same, "Not set" when missing

// A member picture: "http..." unchanged, a path with "/" below the host's
// root, a bare name below /institute/gymmember_image/; "" without one.
QString pictureAddress(const QJsonObject &entry);

// An address the back end can write to (not empty, "N/A" or "NA").
bool hasEmail(const QJsonObject &entry);

// The batch's `company` and one `members` element.
QJsonObject company(const QJsonObject &details);
QJsonObject member(const QJsonObject &entry);

// The WhatsApp reminder, signed with the business details.
QString whatsAppText(const QJsonObject &entry, const QJsonObject &details);

} // namespace GymReminders

#pragma once
#include "documents/fee_reminders.h"

#include <QDateTime>
#include <QJsonObject>
#include <optional>

// What the library's pending fees differ in from the shared reminder engine:
// the back end's clock, the per-member e-mail cooldown the answer states in
// several keys, days left and urgency by calendar day, the total due, the
// batch's summary and the WhatsApp text.
namespace LibraryReminders {

// An ISO date or date-time ("2025-03-05", "2025-03-05 14:30:00",
// "2025-03-05T14:30:00Z", with a fraction or an offset); without a zone it is
// local time. None for empty text, "0000-00-00…" and what does not read.
std::optional<QDateTime> readTime(const QJsonValue &value);

// May the member be e-mailed at `now`: the first of these that applies
// decides: `next_email_at` passed; `can_email` (a JSON boolean only);
// `new_reminder_datetime` passed; a day since `last_email_sent_at`; else yes.
bool canEmail(const QJsonObject &record, const QDateTime &now);
// An e-mail may go to the member now: an address to send it to, and no
// cooldown running.
bool emailReady(const QJsonObject &record, const QDateTime &now);
// The moment from which canEmail holds, in ms since the epoch (the lowest
// qint64: at any time); none where the clock alone never frees it.
std::optional<qint64> emailFreeFrom(const QJsonObject &record);
// Why it may not: "No email address" or "Next email in " and the wait.
QString emailWait(const QJsonObject &record, const QDateTime &now);
// The same for the e-mail panel's pill: "No email address" or the wait alone.
QString emailLeft(const QJsonObject &record, const QDateTime &now);
// How long the cooldown still runs (never negative), in ms.
qint64 cooldownMs(const QJsonObject &record, const QDateTime &now);
// "Ready", "23h 5m", "12m 0s", "45s".
QString cooldownText(qint64 ms);

// The selection key: the record's id; a record without one its own place
// (never a key it shares with another record).
qint64 selectionKey(const QJsonObject &record, qsizetype index);

qint64 totalPaise(const QJsonObject &record); // fee + balance; what does not read counts 0
QString totalText(const QJsonObject &record); // "1750.50"
QDate dueDay(const QJsonObject &record, QDate today); // the due date; today without one
std::optional<qint64> daysLeft(const QJsonObject &record, QDate today); // none without a due date
FeeReminders::Urgency urgency(const QJsonObject &record, QDate today);
QString daysText(const QJsonObject &record, QDate today); // "2 days overdue!", "Due today!", "1 day left"

// The batch's answer: sent, failed and skipped (missing: 0), the members
// skipped for their cooldown (the first five, then "…and n more").
FeeReminders::BatchOutcome batchOutcome(const QJsonObject &answer, qsizetype sentCount);

// The WhatsApp reminder, signed with the business's name and phone.
QString whatsAppText(const QJsonObject &record, const QJsonObject &business, QDate today);

} // namespace LibraryReminders

#pragma once
#include "core/record_list.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The fee reminder engine: which pending fees are shown, how urgent each is
// and what its days-left text says (by calendar date), the e-mail lock the
// back end keeps per student, the selection for an e-mail batch (keyed by
// id), the batch's fields and what its answer counts. Shared by the fee
// reminder lists of every business kind; each passes its own words where
// they differ.
namespace FeeReminders {

enum class Urgency { Overdue, Urgent, Warning, Normal };
QString urgencyName(Urgency urgency); // "overdue", "urgent", "warning", "normal"

// An ISO date, optionally with a time (after "T" or a blank); only the
// calendar date counts.
std::optional<QDate> readDate(const QString &text);
// Whole calendar days from today to the date (negative: past); none when the
// text is empty or unreadable.
std::optional<qint64> daysFrom(const QString &text, QDate today);

// "📢 Reminder today", "⚠️ 2 days overdue", "🔴 Due today", "🟡 1 day left"…
QString daysLeftText(const QString &dueDate, const QString &reminderDate, QDate today);
Urgency urgency(const QString &dueDate, const QString &reminderDate, QDate today);

// Kept when the reminder date is 0 to 5 days ahead, else when the due date
// is at most 5 days ahead (every past due date included).
bool shouldShow(const QJsonObject &entry, QDate today);

// The entry's total in paise: `total_amount` when it reads as a number, else
// `remaining_balance` plus `fee_amount` (what does not read counts as 0).
qint64 totalPaise(const QJsonObject &entry);

// One answer element made an entry: every key kept, the missing ones given
// their defaults ("N/A" names, "0" amounts, the total by the total rule,
// `can_send_email` true).
QJsonObject normalise(const QJsonObject &element);
// The answer's `pending_fees`, normalised, only those shown, in order.
QList<QJsonObject> pending(const QJsonValue &pendingFees, QDate today);
QList<QJsonObject> pending(const RecordList &pendingFees, QDate today);

std::optional<qint64> idOf(const QJsonObject &entry);

// The e-mail lock: `can_send_email` false locks; else a `retry_after` still
// ahead of `now` locks; an unreadable one does not.
bool canSendEmail(const QJsonObject &entry, const QDateTime &now);
// The moment from which canSendEmail holds, in ms since the epoch (the lowest
// qint64: at any time); none where the clock alone never frees it.
std::optional<qint64> emailFreeFrom(const QJsonObject &entry);
std::optional<QDateTime> retryAfter(const QJsonObject &entry);
// "05 Mar 2024 03:30 PM" in local time; "" without a readable retry time.
QString retryText(const QJsonObject &entry);

// The selection for e-mail, keyed by id: after a load exactly the entries
// whose `can_send_email` is true.
using Selection = QHash<qint64, bool>;
Selection initialSelection(const QList<QJsonObject> &entries);
// The entries the lock lets through now, in order.
QList<QJsonObject> freeEntries(const QList<QJsonObject> &entries, const QDateTime &now);
// The selected entries the lock lets through now, in order.
QList<QJsonObject> chosen(const QList<QJsonObject> &entries, const Selection &selection, const QDateTime &now);
// Sets every free entry with an id to `on`; locked ones keep theirs.
void selectAll(const QList<QJsonObject> &entries, Selection &selection, bool on, const QDateTime &now);

// The batch's `company` and `students` fields as JSON texts, keys in the
// order the back end reads them.
QString companyJson(const QJsonObject &details, const QString &fallbackName);
QString studentsJson(const QList<QJsonObject> &chosen, QDate today);

// What the back end said about a batch, for the outcome view.
struct BatchOutcome
{
    bool success = false;
    int sent = 0;
    int failed = 0;
    QString text; // the outcome line
    // Where the kind draws its outcome as figures: the popup's title, a
    // line over the figures, each figure in its own ink (a warning or an
    // error only when it counts something, else quiet), and notes under
    // them in the warning ink. No figures: the outcome line alone.
    struct Figure
    {
        enum class Ink { Primary, Success, Warning, Error };
        QString label;
        int value = 0;
        Ink ink = Ink::Primary;
        char16_t icon = 0;
    };
    QString title;
    bool issues = false; // anything skipped or failed: drawn as a warning
    QString intro;
    QList<Figure> figures;
    // Boxes under the figures, each its mark over its lines, in the warning ink.
    struct Note
    {
        char16_t icon = 0;
        QStringList lines;
    };
    QList<Note> notes;
};
// An accepted answer: the counts of its `stats` (else its `sent_count`;
// what is missing counts as 0: nothing is claimed that the back end did not
// count); the recipients, when given, are named after the count.
BatchOutcome acceptedOutcome(const QJsonObject &answer, const QStringList &recipients = {});

} // namespace FeeReminders

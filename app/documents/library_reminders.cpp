/*
 * Turns the JSON records of a library's pending fees into times, due days, amounts and message
 * texts, and the answer to a batch of emails into a report. Nothing is kept between calls: each
 * function works from the record it is given, and the caller passes in the current time or day.
 * Dates go through readTime, so cooldowns and due days share one reading in local time. The texts
 * build on the number functions, as emailLeft does on cooldownMs and daysText on dueDay, while
 * amounts are read and written by MoneyText.
 */
#include "library_reminders.h"

#include "core/json_read.h"
#include "documents/money_text.h"

#include <QJsonArray>
#include <QLocale>
#include <QTimeZone>

#include <limits>

namespace LibraryReminders {

namespace {
constexpr qint64 kLibraryCooldownMs = 24LL * 3600 * 1000;
QString libraryTextOf(const QJsonObject &o, const char *key) { return JsonRead::text(o, QString::fromLatin1(key)); }
std::optional<QDateTime> libraryTimeOf(const QJsonObject &o, const char *key) { return readTime(o.value(QString::fromLatin1(key))); }
} // namespace

std::optional<QDateTime> readTime(const QJsonValue &value)
{
    const std::optional<QString> form = JsonRead::textForm(value);
    if (!form)
        return std::nullopt;
    QString t = form->trimmed();
    // A zero date is text that names no day. It counts as no time at all, so callers move on to
    // their next key or default.
    if (t.isEmpty() || t.startsWith(QLatin1String("0000-00-00")))
        return std::nullopt;
    // Ten characters leave room for a bare date only. It becomes the first moment of that local
    // day, which startOfDay finds even where a clock change skips midnight.
    if (t.size() == 10) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        return d.isValid() ? std::optional<QDateTime>(d.startOfDay()) : std::nullopt;
    }
    if (t.size() > 10 && t[10] == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    const QDateTime at = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    // A time with a zone is moved to local time because dueDay and daysLeft take its calendar
    // date: 2025-03-05T20:00:00Z falls on 6 March at UTC+05:30.
    return at.timeSpec() == Qt::LocalTime ? at : at.toLocalTime();
}

// A key that is missing or does not read passes the decision on, but one that reads settles it
// even when the answer is no: a next_email_at one hour ahead gives false although can_email is
// true. A change to this order has to be made in emailFreeFrom as well.
bool canEmail(const QJsonObject &r, const QDateTime &now)
{
    if (const std::optional<QDateTime> next = libraryTimeOf(r, "next_email_at"))
        return now >= *next;
    if (const QJsonValue flag = r.value(QStringLiteral("can_email")); flag.isBool())
        return flag.toBool();
    if (const std::optional<QDateTime> next = libraryTimeOf(r, "new_reminder_datetime"))
        return now >= *next;
    // Exactly 24 hours after the last email already counts as free.
    if (const std::optional<QDateTime> last = libraryTimeOf(r, "last_email_sent_at"))
        return last->msecsTo(now) >= kLibraryCooldownMs;
    return true;
}

// Expresses canEmail as a threshold: an email is allowed once the current time in ms has reached
// the result.
std::optional<qint64> emailFreeFrom(const QJsonObject &r)
{
    // As canEmail decides, in its order.
    if (const std::optional<QDateTime> next = libraryTimeOf(r, "next_email_at"))
        return next->toMSecsSinceEpoch();
    // True gives the lowest value, which any current time reaches. False gives none, since no
    // later moment can be derived from a plain flag.
    if (const QJsonValue flag = r.value(QStringLiteral("can_email")); flag.isBool())
        return flag.toBool() ? std::optional<qint64>(std::numeric_limits<qint64>::min()) : std::nullopt;
    if (const std::optional<QDateTime> next = libraryTimeOf(r, "new_reminder_datetime"))
        return next->toMSecsSinceEpoch();
    if (const std::optional<QDateTime> last = libraryTimeOf(r, "last_email_sent_at"))
        return last->toMSecsSinceEpoch() + kLibraryCooldownMs;
    return std::numeric_limits<qint64>::min();
}

bool emailReady(const QJsonObject &r, const QDateTime &now)
{
    return !libraryTextOf(r, "email").trimmed().isEmpty() && canEmail(r, now);
}

QString emailWait(const QJsonObject &r, const QDateTime &now)
{
    const QString left = emailLeft(r, now);
    // Without an address emailLeft has already given the reason, so the prefix goes only before a
    // real wait.
    return libraryTextOf(r, "email").trimmed().isEmpty() ? left : QStringLiteral("Next email in ") + left;
}

QString emailLeft(const QJsonObject &r, const QDateTime &now)
{
    if (libraryTextOf(r, "email").trimmed().isEmpty())
        return QStringLiteral("No email address");
    return cooldownText(cooldownMs(r, now));
}

// Measures the wait from the time keys alone; can_email carries no duration and is not consulted.
qint64 cooldownMs(const QJsonObject &r, const QDateTime &now)
{
    std::optional<QDateTime> next = libraryTimeOf(r, "next_email_at");
    if (!next)
        next = libraryTimeOf(r, "new_reminder_datetime");
    if (next)
        return qMax<qint64>(0, now.msecsTo(*next));
    // Sent one hour ago: 86,400,000 - 3,600,000 leaves 82,800,000 ms, which cooldownText shows as
    // "23h 0m". Once the day is over the difference turns negative and is held at 0.
    if (const std::optional<QDateTime> last = libraryTimeOf(r, "last_email_sent_at"))
        return qMax<qint64>(0, kLibraryCooldownMs - last->msecsTo(now));
    return 0;
}

QString cooldownText(qint64 ms)
{
    if (ms <= 0)
        return QStringLiteral("Ready");
    // Part seconds are dropped, so 1 to 999 ms reads "0s" and only 0 or less reads "Ready". From
    // an hour up the seconds are left out too: 83,100 s gives "23h 5m".
    const qint64 seconds = ms / 1000;
    if (seconds >= 3600)
        return QStringLiteral("%1h %2m").arg(seconds / 3600).arg(seconds % 3600 / 60);
    if (seconds >= 60)
        return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60);
    return QStringLiteral("%1s").arg(seconds);
}

qint64 selectionKey(const QJsonObject &r, qsizetype index)
{
    if (const std::optional<qint64> id = JsonRead::numberOrDigits(r.value(QStringLiteral("id"))); id && *id >= 0)
        return *id;
    // Places map to -1, -2, -3 and so on, while ids are accepted from 0 up, so the two ranges
    // cannot meet. Such a key holds only as long as the record keeps its place in the list.
    return -1 - qint64(index);
}

qint64 totalPaise(const QJsonObject &r)
{
    return MoneyText::paiseOr0(r.value(QStringLiteral("membership_fee"))) + MoneyText::paiseOr0(r.value(QStringLiteral("remaining_balance")));
}

QString totalText(const QJsonObject &r) { return MoneyText::twoDecimals(totalPaise(r)); }

// The fallback to today makes a record without a due date Urgent and "Due today!" in the functions
// below. Use daysLeft where a missing date must stay distinguishable.
QDate dueDay(const QJsonObject &r, QDate today)
{
    const std::optional<QDateTime> due = libraryTimeOf(r, "due_date");
    return due ? due->date() : today;
}

std::optional<qint64> daysLeft(const QJsonObject &r, QDate today)
{
    const std::optional<QDateTime> due = libraryTimeOf(r, "due_date");
    return due ? std::optional<qint64>(today.daysTo(due->date())) : std::nullopt;
}

FeeReminders::Urgency urgency(const QJsonObject &r, QDate today)
{
    using U = FeeReminders::Urgency;
    const qint64 d = today.daysTo(dueDay(r, today));
    if (d < 0)
        return U::Overdue;
    if (d == 0)
        return U::Urgent;
    // One to three days ahead is Warning, four or more Normal.
    return d <= 3 ? U::Warning : U::Normal;
}

QString daysText(const QJsonObject &r, QDate today)
{
    const qint64 d = today.daysTo(dueDay(r, today));
    const auto days = [](qint64 n) { return QString::number(n) + (n == 1 ? QStringLiteral(" day") : QStringLiteral(" days")); };
    if (d < 0)
        return days(-d) + QStringLiteral(" overdue!");
    if (d == 0)
        return QStringLiteral("Due today!");
    return days(d) + QStringLiteral(" left");
}

// Reads the counts from "summary" but the names from "skipped_members", two separate parts of the
// answer. With 7 sent, 2 skipped and 1 failed, out.failed is 3, while the lines and figures still
// show 2 and 1 apart.
FeeReminders::BatchOutcome batchOutcome(const QJsonObject &answer, qsizetype sentCount)
{
    const QJsonObject summary = answer.value(QStringLiteral("summary")).toObject();
    const auto count = [&](const char *key) { return JsonRead::numberOrDigits(summary.value(QString::fromLatin1(key))).value_or(0); };
    FeeReminders::BatchOutcome out;
    out.success = answer.value(QStringLiteral("success")).toBool();
    out.sent = int(count("sent"));
    const int skipped = int(count("skipped"));
    const int failed = int(count("failed"));
    // Skipped and failed reminders both keep the batch from being complete.
    out.failed = failed + skipped;
    // The first line doubles as out.intro further down, so it has to stay first.
    QStringList lines{QStringLiteral("Email reminders have been processed."),
                      QStringLiteral("Total Selected: %1").arg(sentCount),
                      QStringLiteral("Sent Successfully: %1").arg(out.sent),
                      QStringLiteral("Skipped (24h cooldown): %1").arg(skipped),
                      QStringLiteral("Failed: %1").arg(failed)};
    const QJsonArray members = answer.value(QStringLiteral("skipped_members")).toArray();
    if (!members.isEmpty()) {
        FeeReminders::BatchOutcome::Note waiting{0xe192, {QStringLiteral("Members skipped due to 24h cooldown:")}}; // access_time
        for (qsizetype i = 0; i < qMin<qsizetype>(5, members.size()); ++i) {
            const QJsonObject m = members[i].toObject();
            waiting.lines << QStringLiteral("• ") + JsonRead::text(m, QStringLiteral("name")) + QStringLiteral(" — next in ")
                                 + JsonRead::text(m, QStringLiteral("remaining_human"), QStringLiteral("24h"));
        }
        // Eight skipped members give five names and "…and 3 more".
        if (members.size() > 5)
            waiting.lines << QStringLiteral("…and %1 more").arg(members.size() - 5);
        out.notes << waiting;
    }
    if (failed > 0)
        out.notes << FeeReminders::BatchOutcome::Note{
            0xe88e, // info
            {QStringLiteral("%1 reminder%2 failed. Please check email addresses and try again.").arg(failed).arg(failed == 1 ? QString() : QStringLiteral("s"))}};
    // The plain text repeats the notes' lines, so this runs after both notes have been added.
    for (const FeeReminders::BatchOutcome::Note &note : std::as_const(out.notes))
        lines << note.lines;
    out.text = lines.join(QLatin1Char('\n'));
    using Ink = FeeReminders::BatchOutcome::Figure::Ink;
    out.issues = failed > 0 || skipped > 0;
    out.title = out.issues ? QStringLiteral("Completed with Warnings") : QStringLiteral("Done!");
    out.intro = lines.first();
    out.figures = {{QStringLiteral("Total Selected"), int(sentCount), Ink::Primary, 0xe0be},  // email
                   {QStringLiteral("Sent Successfully"), out.sent, Ink::Success, 0xe86c},     // check_circle
                   {QStringLiteral("Skipped (24h cooldown)"), skipped, Ink::Warning, 0xe192}, // access_time
                   {QStringLiteral("Failed"), failed, Ink::Error, 0xe000}};                   // error
    return out;
}

QString whatsAppText(const QJsonObject &r, const QJsonObject &business, QDate today)
{
    QString company = libraryTextOf(business, "company_name");
    if (company.trimmed().isEmpty())
        company = QStringLiteral("Your Library");
    // The English locale keeps the month name in the language of the message, whatever the system
    // is set to.
    const QString message = QStringLiteral("Hello ") + libraryTextOf(r, "member_name") + QStringLiteral(",\n\nThis is a reminder from ") + company
                            + QStringLiteral(" regarding your pending membership fee.\n\nTotal Amount Due: ₹") + totalText(r)
                            + QStringLiteral("\nDue Date: ") + QLocale(QLocale::English).toString(dueDay(r, today), QStringLiteral("dd MMM yyyy"))
                            + QStringLiteral("\n\nPlease clear the payment at the earliest to avoid any inconvenience.\n\nThank you,\n") + company
                            + QStringLiteral("\n") + libraryTextOf(business, "phone_number");
    // Trimming removes the line break left at the end when the business has no phone number.
    return message.trimmed();
}

} // namespace LibraryReminders

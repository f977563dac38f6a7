/*
 * Turns the pending fee entries of a JSON answer into a filtered list, and a selection from that
 * list into the fields of an e-mail batch. An entry passes through `normalise` first, so the later
 * readers find the defaults in place, and then through `shouldShow`. `initialSelection` seeds the
 * map that `selectAll` changes and `chosen` reads, with the e-mail lock applied again at each of
 * those two steps. `studentsJson` writes the chosen entries, and `acceptedOutcome` words the
 * answer. Nothing is kept between calls, and the caller passes in `today` and `now`, so calls that
 * belong together should share one value.
 */
#include "fee_reminders.h"

#include "core/json_read.h"
#include "documents/money_text.h"
#include "net/api_client.h"

#include <QLocale>
#include <QTimeZone>

#include <limits>

namespace FeeReminders {

namespace {
QString textOf(const QJsonObject &o, const char *key) { return JsonRead::text(o, QString::fromLatin1(key)); }

// Only exactly 1 is singular, so 0 and 2 both give "days".
QString plural(qint64 n, const QString &word) { return word + (n == 1 ? QString() : QStringLiteral("s")); }

// Takes a list of pairs because a QJsonObject sorts its keys by name and would lose the given
// order. When the request holds no JSON the text is "{}", so the result can still be placed inside
// an array.
QString orderedJson(const QList<QPair<QString, QJsonValue>> &members)
{
    ApiRequest request;
    request.withOrderedJson(members);
    return QString::fromUtf8(request.json.value_or(QByteArray("{}")));
}
} // namespace

// There is no default label, so a compiler can warn when a new enumerator is not handled. Normal
// leaves the switch and shares the last return with any value outside the enum.
QString urgencyName(Urgency urgency)
{
    switch (urgency) {
    case Urgency::Overdue: return QStringLiteral("overdue");
    case Urgency::Urgent: return QStringLiteral("urgent");
    case Urgency::Warning: return QStringLiteral("warning");
    case Urgency::Normal: break;
    }
    return QStringLiteral("normal");
}

std::optional<QDate> readDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Only the first ten characters are parsed, so a time or zone behind them never moves the day:
    // "2024-03-05T23:30Z" stays 5 March in every time zone.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    // The size test must come first, as it keeps `t[10]` in range. A null date makes text such as
    // "2024-03-05x" fail the validity test below.
    if (t.size() > 10 && t[10] != QLatin1Char('T') && t[10] != QLatin1Char(' '))
        d = {};
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<qint64> daysFrom(const QString &text, QDate today)
{
    const std::optional<QDate> d = readDate(text);
    if (!d)
        return std::nullopt;
    return today.daysTo(*d);
}

// The order of the tests decides the text: a blank due date ends it at once, then a reminder that
// is today or ahead wins over the due date, and only then is the due date read. A reminder 2 days
// ahead with the due date 7 days ahead gives "📢 2 days until reminder".
QString daysLeftText(const QString &dueDate, const QString &reminderDate, QDate today)
{
    if (dueDate.trimmed().isEmpty())
        return QStringLiteral("No due date");
    // A reminder date that is past, blank or unreadable falls through to the due date.
    if (const std::optional<qint64> b = daysFrom(reminderDate, today); b && *b >= 0) {
        if (*b == 0)
            return QStringLiteral("📢 Reminder today");
        const QString text = QString::number(*b) + QLatin1Char(' ') + plural(*b, QStringLiteral("day")) + QStringLiteral(" until reminder");
        return *b <= 3 ? QStringLiteral("📢 ") + text : text;
    }
    const std::optional<qint64> d = daysFrom(dueDate, today);
    // The text is not blank here, so no result means that it could not be read as a date.
    if (!d)
        return QStringLiteral("Invalid date");
    // The count is negative for a past date and is negated for display: -2 reads "2 days overdue".
    if (*d < 0)
        return QStringLiteral("⚠️ ") + QString::number(-*d) + QLatin1Char(' ') + plural(-*d, QStringLiteral("day")) + QStringLiteral(" overdue");
    if (*d == 0)
        return QStringLiteral("🔴 Due today");
    return (*d <= 3 ? QStringLiteral("🟡 ") : QStringLiteral("🟢 ")) + QString::number(*d) + QLatin1Char(' ')
           + plural(*d, QStringLiteral("day")) + QStringLiteral(" left");
}

// Tests in the order of `daysLeftText`, but a reminder counts here only from 0 to 3 days ahead;
// one further off leaves the decision to the due date. A near reminder gives Warning before the
// due date is looked at. An unreadable due date gives Normal.
Urgency urgency(const QString &dueDate, const QString &reminderDate, QDate today)
{
    if (dueDate.trimmed().isEmpty())
        return Urgency::Normal;
    if (const std::optional<qint64> b = daysFrom(reminderDate, today); b && *b >= 0 && *b <= 3)
        return Urgency::Warning;
    const std::optional<qint64> d = daysFrom(dueDate, today);
    if (!d)
        return Urgency::Normal;
    if (*d < 0)
        return Urgency::Overdue;
    if (*d == 0)
        return Urgency::Urgent;
    return *d <= 3 ? Urgency::Warning : Urgency::Normal;
}

bool shouldShow(const QJsonObject &entry, QDate today)
{
    const QString due = textOf(entry, "due_date");
    // Without a due date the entry is hidden, however near its reminder is.
    if (due.trimmed().isEmpty())
        return false;
    if (const std::optional<qint64> b = daysFrom(textOf(entry, "before_reminder_date"), today); b && *b >= 0 && *b <= 5)
        return true;
    const std::optional<qint64> d = daysFrom(due, today);
    // There is no lower bound, so a date 30 days past (-30) is kept, while one 6 days ahead is
    // dropped.
    return d && *d <= 5;
}

qint64 totalPaise(const QJsonObject &entry)
{
    if (const std::optional<qint64> total = MoneyText::readPaise(entry.value(QStringLiteral("total_amount"))))
        return *total;
    // Reached only when the total does not read as a number; a total that reads as 0 is returned
    // above and is not replaced by this sum.
    return MoneyText::paiseOr0(entry.value(QStringLiteral("remaining_balance")))
           + MoneyText::paiseOr0(entry.value(QStringLiteral("fee_amount")));
}

QJsonObject normalise(const QJsonObject &element)
{
    QJsonObject e = element;
    // Looks at the copy `e`, not at `element`, so it sees the defaults inserted so far.
    const auto missing = [&](const char *key) { return JsonRead::isMissing(e.value(QString::fromLatin1(key))); };
    const auto orDefault = [&](const char *key, const QString &fallback) {
        if (missing(key))
            e.insert(QString::fromLatin1(key), fallback);
    };
    QString name = textOf(element, "name");
    // `student_name` is consulted only when `name` is missing. Both keys are then written with the
    // same text, so readers of either one agree.
    if (JsonRead::isMissing(element.value(QStringLiteral("name"))))
        name = JsonRead::text(element, QStringLiteral("student_name"), QStringLiteral("N/A"));
    e.insert(QStringLiteral("name"), name);
    e.insert(QStringLiteral("student_name"), name);
    for (const char *key : {"father_name", "roll_number", "course_name"})
        orDefault(key, QStringLiteral("N/A"));
    for (const char *key : {"student_email", "student_phone", "due_date", "before_reminder_date", "student_image"})
        orDefault(key, QString());
    for (const char *key : {"fee_amount", "remaining_balance"})
        orDefault(key, QStringLiteral("0"));
    // With no total in the entry, `totalPaise` gives the sum of balance and fee, and that sum is
    // stored as the total.
    if (missing("total_amount"))
        e.insert(QStringLiteral("total_amount"), MoneyText::twoDecimals(totalPaise(e)));
    orDefault("course_fee_completed", QStringLiteral("not completed"));
    // Stored as a JSON boolean, because `canSendEmail` tests the type as well as the value.
    if (missing("can_send_email"))
        e.insert(QStringLiteral("can_send_email"), true);
    return e;
}

QList<QJsonObject> pending(const QJsonValue &pendingFees, QDate today)
{
    // A value that does not give objects becomes an empty list. Naming RecordList picks the other
    // overload, which does the filtering.
    return pending(RecordList(JsonRead::objects(pendingFees).value_or(QList<QJsonObject>())), today);
}

QList<QJsonObject> pending(const RecordList &pendingFees, QDate today)
{
    QList<QJsonObject> out;
    for (const QJsonObject &entry : pendingFees) {
        // Normalised before the test, and this filled copy is what the caller receives.
        const QJsonObject e = normalise(entry);
        if (shouldShow(e, today))
            out.append(e);
    }
    return out;
}

std::optional<qint64> idOf(const QJsonObject &entry) { return JsonRead::numberOrDigits(entry.value(QStringLiteral("id"))); }

std::optional<QDateTime> retryAfter(const QJsonObject &entry)
{
    const std::optional<QString> text = JsonRead::textForm(entry.value(QStringLiteral("retry_after")));
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    QString t = text->trimmed();
    // A blank between date and time is turned into "T", so "2024-03-05 15:30:00" takes the same
    // ISO path as "2024-03-05T15:30:00".
    if (t.size() > 10 && t[10] == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    // A value without a zone is local time; one with a zone is converted.
    QDateTime at = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(t, Qt::ISODate);
    if (!at.isValid())
        return std::nullopt;
    return at.toLocalTime();
}

bool canSendEmail(const QJsonObject &entry, const QDateTime &now)
{
    const QJsonValue flag = entry.value(QStringLiteral("can_send_email"));
    // Only a JSON boolean false locks; a flag of another type leaves the decision to
    // `retry_after`.
    if (flag.isBool() && !flag.toBool())
        return false;
    const std::optional<QDateTime> until = retryAfter(entry);
    // The lock ends at the retry moment itself, not one step after it.
    return !until || now >= *until;
}

// Must follow the same rules as `canSendEmail`, so that a caller can compare a clock value with
// the result instead of reading the entry again. The lowest qint64 is below every clock value and
// therefore means no wait.
std::optional<qint64> emailFreeFrom(const QJsonObject &entry)
{
    const QJsonValue flag = entry.value(QStringLiteral("can_send_email"));
    if (flag.isBool() && !flag.toBool())
        return std::nullopt;
    const std::optional<QDateTime> until = retryAfter(entry);
    return until ? until->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

QString retryText(const QJsonObject &entry)
{
    const std::optional<QDateTime> until = retryAfter(entry);
    if (!until)
        return {};
    // A fixed locale keeps the month names English whatever language the system uses.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(*until, QStringLiteral("dd MMM yyyy hh:mm AP"));
}

// Reads only the flag and not `retry_after`, so a selected entry may still be locked; `chosen`
// leaves it out until the lock ends. Entries without an id cannot be selected, and for a repeated
// id the last entry decides.
Selection initialSelection(const QList<QJsonObject> &entries)
{
    Selection s;
    for (const QJsonObject &e : entries)
        if (const std::optional<qint64> id = idOf(e))
            s.insert(*id, JsonRead::isTrue(e.value(QStringLiteral("can_send_email"))));
    return s;
}

QList<QJsonObject> freeEntries(const QList<QJsonObject> &entries, const QDateTime &now)
{
    QList<QJsonObject> out;
    for (const QJsonObject &e : entries)
        if (canSendEmail(e, now))
            out.append(e);
    return out;
}

QList<QJsonObject> chosen(const QList<QJsonObject> &entries, const Selection &selection, const QDateTime &now)
{
    QList<QJsonObject> out;
    // An id that is not in the selection counts as not selected. Filtering by the lock first keeps
    // an old tick on a locked entry out of the batch.
    for (const QJsonObject &e : freeEntries(entries, now))
        if (const std::optional<qint64> id = idOf(e); id && selection.value(*id, false))
            out.append(e);
    return out;
}

void selectAll(const QList<QJsonObject> &entries, Selection &selection, bool on, const QDateTime &now)
{
    for (const QJsonObject &e : freeEntries(entries, now))
        if (const std::optional<qint64> id = idOf(e))
            selection.insert(*id, on);
}

QString companyJson(const QJsonObject &details, const QString &fallbackName)
{
    // Only the name is given a fallback of the caller's choice.
    return orderedJson({{QStringLiteral("name"), JsonRead::text(details, QStringLiteral("company_name"), fallbackName)},
                        {QStringLiteral("address"), textOf(details, "address")},
                        {QStringLiteral("pincode"), textOf(details, "pincode")},
                        {QStringLiteral("phone"), textOf(details, "phone_number")},
                        {QStringLiteral("email"), textOf(details, "email")}});
}

QString studentsJson(const QList<QJsonObject> &chosen, QDate today)
{
    QStringList items;
    for (const QJsonObject &e : chosen) {
        const qint64 balance = MoneyText::paiseOr0(e.value(QStringLiteral("remaining_balance")));
        const qint64 fee = MoneyText::paiseOr0(e.value(QStringLiteral("fee_amount")));
        // Each object is written as text on its own and the texts are joined by hand below, as a
        // QJsonArray of QJsonObjects would sort the keys. The id is passed on as the JSON value it
        // came as, and an empty list gives "[]".
        items << orderedJson({{QStringLiteral("reminder_id"), e.value(QStringLiteral("id"))},
                              {QStringLiteral("name"), textOf(e, "name")},
                              {QStringLiteral("fatherName"), textOf(e, "father_name")},
                              {QStringLiteral("rollNumber"), textOf(e, "roll_number")},
                              {QStringLiteral("email"), textOf(e, "student_email")},
                              {QStringLiteral("remainingBalance"), MoneyText::twoDecimals(balance)},
                              {QStringLiteral("totalCourseFee"), MoneyText::twoDecimals(fee)},
                              {QStringLiteral("totalAmount"), MoneyText::twoDecimals(totalPaise(e))},
                              {QStringLiteral("status"), daysLeftText(textOf(e, "due_date"), textOf(e, "before_reminder_date"), today)},
                              {QStringLiteral("course"), textOf(e, "course_name")}});
    }
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

BatchOutcome acceptedOutcome(const QJsonObject &answer, const QStringList &recipients)
{
    BatchOutcome out;
    const QJsonObject stats = answer.value(QStringLiteral("stats")).toObject();
    // `stats.sent` wins, `sent_count` is read only when that gives no number, and 0 is the last
    // resort. The failed count has no second source.
    out.sent = int(JsonRead::numberOrDigits(stats.value(QStringLiteral("sent")))
                       .value_or(JsonRead::numberOrDigits(answer.value(QStringLiteral("sent_count"))).value_or(0)));
    out.failed = int(JsonRead::numberOrDigits(stats.value(QStringLiteral("failed"))).value_or(0));
    out.success = out.sent > 0;
    out.text = QStringLiteral("Successfully sent %1 email %2").arg(out.sent).arg(plural(out.sent, QStringLiteral("reminder")));
    // Names are appended rather than passed through `arg`, so a "%" in one of them is not taken
    // for a placeholder.
    if (out.sent > 0 && !recipients.isEmpty())
        out.text += QStringLiteral(" to: ") + recipients.join(QStringLiteral(", "));
    // Replaces the sentence built above. With 0 sent and 3 failed the text is "No email reminders
    // were sent", then "3 failed." on a new line.
    if (out.sent == 0)
        out.text = QStringLiteral("No email reminders were sent");
    if (out.failed > 0)
        out.text += QStringLiteral("\n%1 failed.").arg(out.failed);
    return out;
}

} // namespace FeeReminders

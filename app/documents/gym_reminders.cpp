#include "gym_reminders.h"

#include "core/json_read.h"
#include "documents/money_text.h"

#include <QLocale>

namespace GymReminders {

namespace {
QString textOf(const QJsonObject &o, const char *key) { return JsonRead::text(o, QString::fromLatin1(key)); }
QString plural(qint64 n, const char *word) { return QString::fromLatin1(word) + (n == 1 ? QString() : QStringLiteral("s")); }
std::optional<QDate> dueDate(const QJsonObject &e) { return FeeReminders::readDate(textOf(e, "due_date")); }
QString dayText(const std::optional<QDate> &d)
{
    return d ? QLocale(QLocale::English).toString(*d, QStringLiteral("dd MMM yyyy")) : QString();
}
} // namespace

std::optional<qint64> daysDiff(const QJsonObject &entry)
{
    const QJsonValue v = entry.value(QStringLiteral("days_diff"));
    if (v.isDouble())
        return qint64(v.toDouble());
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

namespace {
// The back end's count, else the calendar's.
std::optional<qint64> daysLeft(const QJsonObject &entry, QDate today)
{
    if (const std::optional<qint64> d = daysDiff(entry))
        return d;
    if (const std::optional<QDate> due = dueDate(entry))
        return today.daysTo(*due);
    return std::nullopt;
}
bool isPast(const QJsonObject &entry, QDate today)
{
    const std::optional<QDate> due = dueDate(entry);
    return due && *due < today;
}
} // namespace

FeeReminders::Urgency urgency(const QJsonObject &entry, QDate today)
{
    using U = FeeReminders::Urgency;
    if (isPast(entry, today))
        return U::Overdue;
    const qint64 d = daysLeft(entry, today).value_or(0);
    if (d == 0)
        return U::Urgent;
    return d > 3 ? U::Normal : U::Warning;
}

QString daysText(const QJsonObject &entry, QDate today)
{
    if (isPast(entry, today)) {
        const qint64 n = dueDate(entry)->daysTo(today);
        return QStringLiteral("%1 %2 overdue!").arg(n).arg(plural(n, "day"));
    }
    const qint64 d = daysLeft(entry, today).value_or(0);
    if (d == 0)
        return QStringLiteral("Due today!");
    return QStringLiteral("%1 %2 left").arg(d).arg(plural(d, "day"));
}

qint64 totalPayPaise(const QJsonObject &entry)
{
    return MoneyText::paiseOr0(entry.value(QStringLiteral("membership_fee")))
           + MoneyText::paiseOr0(entry.value(QStringLiteral("remaining_balance")));
}

QString totalPayText(const QJsonObject &entry) { return MoneyText::twoDecimals(totalPayPaise(entry)); }

QString amountText(const QJsonObject &entry, const char *key)
{
    return JsonRead::text(entry, QString::fromLatin1(key), QStringLiteral("0"));
}

QString dueText(const QJsonObject &entry) { return dayText(dueDate(entry)); }

QString reminderText(const QJsonObject &entry)
{
    const QString text = dayText(FeeReminders::readDate(textOf(entry, "reminder_date")));
    return text.isEmpty() ? QStringLiteral("Not set") : text;
}

QString pictureAddress(const QJsonObject &entry)
{
    const QString v = textOf(entry, "member_image").trimmed();
    if (v.isEmpty())
        return {};
    if (v.startsWith(QLatin1String("http")))
        return v;
    if (v.contains(QLatin1Char('/')))
        return QLatin1Char('/') + (v.startsWith(QLatin1Char('/')) ? v.mid(1) : v);
    return QStringLiteral("/institute/gymmember_image/") + v;
}

bool hasEmail(const QJsonObject &entry)
{
    const QString e = textOf(entry, "email").trimmed();
    return !e.isEmpty() && e != QLatin1String("N/A") && e != QLatin1String("NA");
}

QJsonObject company(const QJsonObject &details)
{
    const QString name = textOf(details, "company_name");
    return {{QStringLiteral("name"), name.isEmpty() ? QStringLiteral("Your Gym") : name},
            {QStringLiteral("address"), textOf(details, "address")},
            {QStringLiteral("phone"), textOf(details, "phone_number")},
            {QStringLiteral("email"), textOf(details, "email")}};
}

QJsonObject member(const QJsonObject &e)
{
    const auto orZero = [&](const char *key) {
        const QJsonValue v = e.value(QString::fromLatin1(key));
        return v.isUndefined() || v.isNull() ? QJsonValue(QStringLiteral("0")) : v;
    };
    return {{QStringLiteral("name"), textOf(e, "member_name")},
            {QStringLiteral("email"), textOf(e, "email")},
            {QStringLiteral("membership_fee"), orZero("membership_fee")},
            {QStringLiteral("remaining_balance"), orZero("remaining_balance")},
            {QStringLiteral("total_pay"), totalPayText(e)},
            {QStringLiteral("due_date"), dueText(e)},
            {QStringLiteral("reminder_id"), e.value(QStringLiteral("id"))},
            {QStringLiteral("member_image"), textOf(e, "member_image")},
            {QStringLiteral("member_image_url"), pictureAddress(e)},
            {QStringLiteral("member_id"), e.value(QStringLiteral("member_id"))}};
}

QString whatsAppText(const QJsonObject &e, const QJsonObject &details)
{
    const QString business = company(details).value(QStringLiteral("name")).toString();
    return QStringList{QStringLiteral("Hello ") + textOf(e, "member_name") + QStringLiteral(", this is a reminder from ")
                           + business + QLatin1Char('.'),
                       QString(),
                       QStringLiteral("Your gym membership fee is due."),
                       QString(),
                       QStringLiteral("Membership Fee: ₹") + amountText(e, "membership_fee"),
                       QStringLiteral("Remaining Balance: ₹") + amountText(e, "remaining_balance"),
                       QStringLiteral("Total Amount Due: ₹") + totalPayText(e),
                       QStringLiteral("Due Date: ") + dueText(e),
                       QString(),
                       QStringLiteral("Please make the payment at your earliest convenience."),
                       QString(),
                       QStringLiteral("Best regards,"),
                       business,
                       textOf(details, "address"),
                       QStringLiteral("Phone: ") + textOf(details, "phone_number")}
        .join(QLatin1Char('\n'));
}

} // namespace GymReminders

/*
 * Turns values from JSON answers into the text, dates, colours and addresses the salary screens
 * show. Numbers, amounts and dates go through a few readers, number(), paise() and parseDate(),
 * which give 0 or an invalid date for what does not read, so the functions that format them need
 * no error path. Nothing is kept between calls but constant tables and patterns built on first
 * use.
 */
#include "salary_words.h"

#include "core/formats.h"
#include "core/json_read.h"
#include "documents/money_text.h"
#include "ui/image_store.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace SalaryWords {

double number(const QJsonValue &value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble()) ? value.toDouble() : 0.0;
    if (!value.isString())
        return 0.0;
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

qint64 paise(const QJsonValue &value)
{
    return MoneyText::paiseOr0(value);
}

QString money(qint64 p)
{
    // The sign before the rupee sign: "-₹0.01".
    if (p < 0)
        return QLatin1Char('-') + MoneyText::format(-p, MoneyText::indian());
    return MoneyText::format(p, MoneyText::indian());
}

QString money(const QJsonValue &value)
{
    return money(paise(value));
}

QString moneyWhole(const QJsonValue &value)
{
    const qint64 p = paise(value);
    // Halves round away from zero. Integer division cuts towards zero, so a negative amount is
    // rounded as a positive one and then negated: 149 paise give 1 rupee, 150 give 2, -150 give
    // -2, and -49 give 0, which shows without a minus sign.
    const qint64 rupees = p >= 0 ? (p + 50) / 100 : -((-p + 50) / 100);
    MoneyText::Style style = MoneyText::indian();
    style.dropZeroPaise = true;
    if (rupees < 0)
        return QLatin1Char('-') + MoneyText::format(-rupees * 100, style);
    return MoneyText::format(rupees * 100, style);
}

QString shortNumber(const QJsonValue &value)
{
    return Formats::shortNumber(number(value));
}

QString whole(const QJsonValue &value)
{
    return QString::number(qint64(std::trunc(number(value))));
}

QString unitOf(const QString &type)
{
    // Compared exactly, so the type has to come trimmed and in lower case, as typeOf() gives it;
    // any other word counts as monthly.
    if (type == QLatin1String("daily"))
        return QStringLiteral("day");
    if (type == QLatin1String("hourly"))
        return QStringLiteral("hour");
    return QStringLiteral("month");
}

QString typeOf(const QJsonObject &record)
{
    const QString t = JsonRead::text(record, QLatin1String("salary_type")).trimmed().toLower();
    return t.isEmpty() ? QStringLiteral("monthly") : t;
}

int daysIn(QDate from, QDate to)
{
    // 1 March to 31 March lie 30 days apart and give 31; the same day twice gives 1.
    return int(from.daysTo(to)) + 1;
}

QString shortDate(QDate d)
{
    return QLocale::c().toString(d, QStringLiteral("dd MMM"));
}

QString fullDate(QDate d)
{
    return QLocale::c().toString(d, QStringLiteral("dd MMM yyyy"));
}

QString apiDate(QDate d)
{
    return d.toString(Qt::ISODate);
}

StatusStyle statusStyle(const QString &status)
{
    static const QHash<QString, StatusStyle> styles{
        {"present", {"Present", QColor(0x047857), 0xe86c}},          // check_circle
        {"half_day", {"Half Day", QColor(0xB45309), 0xe422}},        // timelapse
        {"absent", {"Absent", QColor(0xB91C1C), 0xe5c9}},            // cancel
        {"paid_leave", {"Paid Leave", QColor(0x1D4ED8), 0xeb3e}},    // beach_access
        {"unpaid_leave", {"Unpaid Leave", QColor(0xC2410C), 0xe615}}, // event_busy
        {"holiday", {"Holiday", QColor(0x7C3AED), 0xea65}},          // celebration
        {"weekly_off", {"Weekly Off", QColor(0x64748B), 0xe16b}}};   // weekend
    return styles.value(status, StatusStyle{QStringLiteral("Not Marked"), QColor(0x94A3B8), 0xe887}); // help
}

QString keptMoneyInput(const QString &text)
{
    // Eight digits, a point and two; without a point the last group takes
    // a ninth and a tenth digit.
    static const QRegularExpression lead(QStringLiteral("^\\d{0,8}\\.?\\d{0,2}"));
    // Each part of the pattern may be empty, so it matches any text, at worst with nothing:
    // "1234.567" keeps "1234.56", "12a4" keeps "12" and "abc" keeps no character.
    return lead.match(text).captured(0);
}

qint64 inputPaise(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    return MoneyText::readPaise(t.trimmed()).value_or(0);
}

QDateTime parseDate(const QJsonValue &value)
{
    QString text = value.isString() ? value.toString().trimmed() : QString();
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid() && text.size() == 10)
        when = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
    // A time with an offset moves to the machine's zone, which can change its day: 20:00 UTC on 31
    // March is already 1 April at UTC+05:30. periodText() takes the day after this step.
    return when.isValid() ? when.toLocalTime() : QDateTime();
}

QString periodText(const QJsonObject &record)
{
    const QDateTime from = parseDate(record.value(QStringLiteral("period_start")));
    const QDateTime to = parseDate(record.value(QStringLiteral("period_end")));
    if (!from.isValid() || !to.isValid())
        return {};
    return shortDate(from.date()) + QStringLiteral(" – ") + fullDate(to.date());
}

QString initials(const QString &name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    QString out = words.first().left(1);
    if (words.size() > 1)
        out += words.at(1).left(1);
    return out.toUpper();
}

QUrl avatarUrl(const QString &path)
{
    const QString p = path.trimmed();
    if (p.isEmpty())
        return {};
    if (p.startsWith(QLatin1String("http")))
        return QUrl(p);
    QString rest = p;
    // Dropped so that the join has a single slash: "//a/b.jpg" becomes "/institute/a/b.jpg".
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    return ImageStore::Source::servicePicture(QStringLiteral("/institute/") + rest).url;
}

QString dayCount(qint64 days)
{
    return QString::number(days) + (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

} // namespace SalaryWords

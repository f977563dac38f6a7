/*
 * Reads loosely typed JSON values as numbers and writes numbers as display text, with unusable
 * input falling back to 0 instead of raising an error. Money and counts share one digit grouper,
 * which expects digits without a sign, so the callers add the sign themselves. No state is kept.
 */
#include "formats.h"

#include <QLocale>
#include <cmath>

namespace Formats {

qint64 toInt(const QJsonValue &value)
{
    if (value.isDouble()) {
        // Cuts toward zero, so -2.9 gives -2.
        const double d = std::trunc(value.toDouble());
        if (!std::isfinite(d))
            return 0;
        return qint64(d);
    }
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isBool())
        text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

double toDouble(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (!value.isString())
        return 0.0;
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    // Text such as "inf" or "nan" can parse successfully, so the finite test is needed as well as
    // `ok`.
    return ok && std::isfinite(d) ? d : 0.0;
}

namespace {
// Rounds to two decimals half away from zero on the decimal text, so 0.125
// becomes 0.13 and not what the binary value would give.
QString twoDecimals(double a)
{
    // 15 significant digits hold what the double means; round from that text.
    const qint64 cents = qint64(std::llround(std::stod(QString::number(a * 100.0, 'f', 6).toStdString())));
    // Expects an amount that is not negative, since `%` would carry a minus into the decimals. The
    // padding keeps two digits: 1205 gives "12.05".
    return QString::number(cents / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString group3(const QString &digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        // A comma goes in front of a digit when the digits left, itself included, are a multiple
        // of three: "1234567" gives "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}
} // namespace

QString formatCurrency(double amount)
{
    if (!std::isfinite(amount))
        amount = 0;
    // The sign depends on the rounded text, so -0.004 reads "₹0.00" and not "₹-0.00".
    const bool negative = amount < 0 && twoDecimals(-amount) != QStringLiteral("0.00");
    const QString text = twoDecimals(std::fabs(amount));
    const int dot = text.indexOf(QLatin1Char('.'));
    return QStringLiteral("₹") + (negative ? QStringLiteral("-") : QString()) + group3(text.left(dot)) + text.mid(dot);
}

QString formatCompactInr(double amount)
{
    double a = std::isfinite(amount) ? std::fabs(amount) : 0.0;
    QString suffix;
    if (a >= 10'000'000) {
        a /= 10'000'000;
        suffix = QStringLiteral("Cr");
    } else if (a >= 100'000) {
        a /= 100'000;
        suffix = QStringLiteral("L");
    } else if (a >= 1'000) {
        a /= 1'000;
        suffix = QStringLiteral("K");
    }
    QString digits;
    // Whole values skip the rounding and show no decimal, so 850 stays "850".
    if (a == std::floor(a)) {
        digits = QString::number(qint64(a));
    } else {
        // One decimal, an exact half rounding up (0.25 -> 0.3).
        const double tenths = std::floor(std::stod(QString::number(a * 10.0, 'f', 6).toStdString()) + 0.5);
        digits = QString::number(tenths / 10.0, 'f', 1);
        // Rounding can reach a whole number: 1,999 becomes 1.999, then 2.0, and is shown as "2K".
        if (digits.endsWith(QStringLiteral(".0")))
            digits.chop(2);
    }
    return QStringLiteral("₹") + digits + suffix;
}

double niceCeil(double x)
{
    // Written as a negation so that NaN gives 1 too.
    if (!(x > 0))
        return 1;
    const int e = int(std::floor(std::log10(x)));
    const double p = std::pow(10.0, e);
    // Scales x to its leading digit: 230 has p = 100 and f = 2.3, takes step 2.5 and gives 250.
    const double f = x / p;
    double step = 10;
    if (f <= 1)
        step = 1;
    else if (f <= 2)
        step = 2;
    else if (f <= 2.5)
        step = 2.5;
    else if (f <= 5)
        step = 5;
    return step * p;
}

QString formatCount(qint64 count)
{
    const QString digits = QString::number(count < 0 ? -count : count);
    return (count < 0 ? QStringLiteral("-") : QString()) + group3(digits);
}

} // namespace Formats

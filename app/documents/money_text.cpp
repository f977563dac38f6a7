/*
 * Converts between amounts in paise and their texts, in both directions. Writing ends in format,
 * which a Style steers; reading ends in the two readPaise overloads, where an empty result means
 * "no amount" and each caller picks its own fallback.
 */
#include "money_text.h"

#include "core/formats.h"

#include <cmath>

namespace MoneyText {

namespace {
// Expects bare digits without a sign. The last three stay together, then groups of two or three go
// in front: 1234567 in Indian style grows from "567" to "34,567" to "12,34,567".
QString grouped(const QString &digits, Grouping grouping)
{
    if (grouping == Grouping::None || digits.size() <= 3)
        return digits;
    QString out = digits.right(3);
    QString rest = digits.left(digits.size() - 3);
    const int step = grouping == Grouping::Indian ? 2 : 3;
    while (!rest.isEmpty()) {
        const int take = std::min<int>(step, rest.size());
        out.prepend(rest.right(take) + QLatin1Char(','));
        rest.chop(take);
    }
    return out;
}
} // namespace

QString format(qint64 paise, const Style &style)
{
    const bool negative = paise < 0;
    // Adding 1 before negating keeps the lowest qint64 from overflowing, as its positive
    // counterpart does not fit the type.
    const quint64 magnitude = negative ? quint64(-(paise + 1)) + 1 : quint64(paise);
    QString text = style.prefix;
    const quint64 rest = magnitude % 100;
    // Cutting the paise off may leave nothing to be negative about.
    if (negative && !(style.wholeOnly && magnitude < 100))
        text += QLatin1Char('-');
    text += grouped(QString::number(magnitude / 100), style.grouping);
    if (style.wholeOnly || (style.dropZeroPaise && rest == 0))
        return text;
    // Padded to two digits, so 5 paise reads ".05".
    return text + QLatin1Char('.') + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> readPaise(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return Formats::toPaise(value);
}

std::optional<qint64> readPaise(const QJsonValue &value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble()) ? std::optional(Formats::toPaise(value.toDouble())) : std::nullopt;
    if (value.isString())
        return readPaise(value.toString());
    // Booleans, null, arrays and objects are no amounts.
    return std::nullopt;
}

qint64 paiseOr0(const QJsonValue &value) { return readPaise(value).value_or(0); }
qint64 paiseOr0(const QString &text) { return readPaise(text).value_or(0); }

QString twoDecimals(qint64 paise) { return format(paise, plain(QString())); }

QString fieldText(const QString &stored, bool zeroAsEmpty)
{
    const std::optional<qint64> paise = readPaise(stored);
    if (!paise)
        return stored;
    return *paise == 0 && zeroAsEmpty ? QString() : twoDecimals(*paise);
}

QString listed(qint64 paise) { return format(paise, threes()); }
QString listed(const QJsonValue &value) { return listed(paiseOr0(value)); }

QString listedOrAsSent(const QJsonValue &value) { return orAsSent(value, threes()); }

QString orAsSent(const QJsonValue &value, const Style &style)
{
    if (const std::optional<qint64> paise = readPaise(value))
        return format(*paise, style);
    const QString text = value.isString() ? value.toString().trimmed() : QString();
    // The word "null" sent as text counts as blank, and so does a value that is neither number nor
    // text.
    return text.isEmpty() || text == QLatin1String("null") ? format(0, style) : style.prefix + text;
}

QString shortestNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0.0");
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Exponent forms such as "1e+20" stay as they are, since ".0" after the exponent would no
    // longer read as a number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace MoneyText

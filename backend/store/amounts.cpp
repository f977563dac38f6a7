#include "store/amounts.h"

#include <QLocale>
#include <QRegularExpression>
#include <QString>

namespace tessa::backend::Amounts {

std::optional<qint64> fixed(const QJsonValue &value, int places)
{
    QString text;
    if (value.isDouble())
        text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    else if (value.isString())
        text = value.toString().trimmed();
    else
        return std::nullopt;
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d{1,3}))?$"));
    const auto m = number.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    QString digits = m.captured(2) + m.captured(3);
    int scale = int(m.captured(3).size()) - m.captured(4).toInt();
    while (scale < 0) {
        digits += QLatin1Char('0');
        ++scale;
    }
    static const QRegularExpression leadingZeros(QStringLiteral("^0+(?=\\d)"));
    digits.remove(leadingZeros);
    if (digits.size() > 30)
        return std::nullopt;
    __int128 units = 0;
    for (const QChar c : digits)
        units = units * 10 + (c.unicode() - '0');
    // From `scale` places to `places`, rounding half away from zero.
    while (scale > places + 1) {
        units /= 10; // only the first digit past `places` decides the rounding
        --scale;
    }
    if (scale == places + 1) {
        const int last = int(units % 10);
        units = units / 10 + (last >= 5 ? 1 : 0);
        scale = places;
    }
    while (scale < places) {
        units *= 10;
        ++scale;
    }
    if (units > (__int128(1) << 62))
        return std::nullopt;
    const qint64 out = qint64(units);
    return m.captured(1) == QLatin1String("-") ? -out : out;
}

}  // namespace tessa::backend::Amounts

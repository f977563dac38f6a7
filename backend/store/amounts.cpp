/*
 * Turns a JSON number or decimal text into a whole count of 10^-places units using integer
 * arithmetic. The text is first split into sign, digits and exponent, and the digits are then
 * scaled and rounded as one 128-bit integer, so no binary fraction enters the result.
 */
#include "store/amounts.h"

#include <QLocale>
#include <QString>

namespace tessa::backend::Amounts {

namespace {

// A decimal's parts as the number's pattern reads them: its sign, the
// digits before and after the point, the exponent.
struct Parts {
    bool negative = false;
    QString whole, fraction;
    int exponent = 0;
};

// Read by hand, as the pattern ^([+-]?)(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d{1,3}))?$
// reads it (ASCII digits only).
std::optional<Parts> partsOf(const QString &text)
{
    Parts p;
    const QChar *c = text.constData();
    const QChar *end = c + text.size();
    const auto digit = [&c, end] { return c < end && c->unicode() >= '0' && c->unicode() <= '9'; };
    if (c < end && (*c == u'+' || *c == u'-'))
        p.negative = *c++ == u'-';
    const auto digits = [&](QString &to) {
        const QChar *from = c;
        while (digit())
            ++c;
        to = QString(from, c - from);
    };
    digits(p.whole);
    if (c < end && *c == u'.') {
        ++c;
        digits(p.fraction);
    }
    if (c < end && (*c == u'e' || *c == u'E')) {
        ++c;
        bool minus = false;
        if (c < end && (*c == u'+' || *c == u'-'))
            minus = *c++ == u'-';
        int n = 0, count = 0;
        // Reading stops after a fourth digit, which is enough to refuse the exponent: n stays
        // small, and "1e0005" is refused as well as a bare "1e".
        for (; digit() && count < 4; ++c, ++count)
            n = n * 10 + (c->unicode() - '0');
        if (count == 0 || count > 3)
            return std::nullopt;
        p.exponent = minus ? -n : n;
    }
    if (c != end)
        return std::nullopt;
    return p;
}

}  // namespace

std::optional<qint64> fixed(const QJsonValue &value, int places)
{
    QString text;
    // The shortest text that reads back as the same double: 0.1 becomes "0.1", without its binary
    // tail. NaN and infinity become words, which partsOf refuses.
    if (value.isDouble())
        text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    else if (value.isString())
        text = value.toString().trimmed();
    else
        return std::nullopt;
    const std::optional<Parts> parts = partsOf(text);
    if (!parts || (parts->whole.isEmpty() && parts->fraction.isEmpty()))
        return std::nullopt;
    QString digits = parts->whole + parts->fraction;
    // How many of the digits stand after the point. "12.5" gives 125 at scale 1; "1e3" gives scale
    // -3, which the loop turns into 1000 at scale 0.
    int scale = int(parts->fraction.size()) - parts->exponent;
    while (scale < 0) {
        digits += QLatin1Char('0');
        ++scale;
    }
    // Leading zeros must not count towards the 30-digit limit, which keeps the sum within
    // __int128. One digit stays, so "0.00" still reads as 0.
    qsizetype zeros = 0;
    while (zeros + 1 < digits.size() && digits[zeros] == u'0')
        ++zeros;
    digits.remove(0, zeros);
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
    // With places = 2, "1234.565" arrives as 1234565 at scale 3: the last digit 5 rounds it up to
    // 123457. The sign is applied only at the end, so negative halves round away from zero too.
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
    return parts->negative ? -out : out;
}

}  // namespace tessa::backend::Amounts

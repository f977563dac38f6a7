/*
 * Does decimal arithmetic on a 128-bit whole count of units and a scale, the value being units /
 * 10^scale. Parsing, rounding and the operators build their results through make, which rounds
 * away digits past kMaxScale and drops trailing zeros after the point. Sums and comparisons first
 * bring both sides to the larger scale. Multiplications that would overflow stop at the largest
 * magnitude instead of wrapping.
 */
#include "exact_decimal.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

using Int = __int128;
constexpr Int kIntMax = std::numeric_limits<Int>::max();
// Whole digits an amount may have before it stops being one.
constexpr int kMaxWholeDigits = 15;

// n may be at most 38, the largest power of ten a signed 128-bit number holds; zero or less gives
// 1.
Int pow10(int n)
{
    Int p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Int saturatingMul(Int a, Int b)
{
    Int out = 0;
    // An overflowing product has no zero factor, so the two signs alone decide which end it stops
    // at. The lower end is -kIntMax, which can be negated without overflow.
    if (__builtin_mul_overflow(a, b, &out))
        return ((a < 0) != (b < 0)) ? -kIntMax : kIntMax;
    return out;
}

// a / 10^n, halves away from zero.
Int divRound(Int a, int n)
{
    if (n <= 0)
        return saturatingMul(a, pow10(-n));
    const Int d = pow10(n);
    // Division cuts toward zero and the remainder keeps the sign of a, so -1005 over 10 gives -100
    // and -5; twice 5 reaches 10, and the result steps away from zero to -101.
    const Int q = a / d;
    const Int r = a % d;
    const Int twice = (r < 0 ? -r : r) * 2;
    if (twice >= d)
        return a < 0 ? q - 1 : q + 1;
    return q;
}

} // namespace

ExactDecimal ExactDecimal::make(Int units, int scale)
{
    ExactDecimal d;
    if (scale > kMaxScale) {
        units = divRound(units, scale - kMaxScale);
        scale = kMaxScale;
    }
    d.m_units = units;
    d.m_scale = scale;
    return d.normalized();
}

ExactDecimal ExactDecimal::normalized() const
{
    ExactDecimal d = *this;
    // 2500 at scale 3 becomes 25 at scale 1, which is 2.5.
    while (d.m_scale > 0 && d.m_units % 10 == 0) {
        d.m_units /= 10;
        --d.m_scale;
    }
    if (d.m_units == 0)
        d.m_scale = 0;
    return d;
}

ExactDecimal ExactDecimal::fromUnits(qint64 units, int scale)
{
    // A negative scale counts units of a larger power of ten: 5 at -2 is 500.
    if (scale < 0)
        return make(saturatingMul(units, pow10(-scale)), 0);
    return make(units, scale);
}

// Reads sign, digits and exponent in one pass and gives none if anything is left over. "-12.50e1"
// collects 1250 at scale 2 with exponent 1, and ends as -1250 at scale 1, that is -125.
std::optional<ExactDecimal> ExactDecimal::parse(const QString &input)
{
    const QString text = input.trimmed();
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    Int units = 0;
    int scale = 0;
    int wholeDigits = 0;
    int digits = 0;
    bool seenPoint = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        // A second point falls through to the break below and fails the check for leftover text.
        if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        ++digits;
        if (!seenPoint) {
            // Leading zeros do not count toward the limit: "007" has one whole digit.
            if (units != 0 || c != QLatin1Char('0'))
                ++wholeDigits;
        } else if (scale >= kMaxScale + 1) {
            continue; // far past a paisa; the one digit kept decides the rounding
        } else {
            ++scale;
        }
        units = units * 10 + (c.unicode() - '0');
    }
    // "5." and ".5" are numbers, while a lone sign or point is not.
    if (digits == 0)
        return std::nullopt;
    int exponent = 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            expNegative = text[i++] == QLatin1Char('-');
        int expDigits = 0;
        for (; i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
            // Capped so that a long run of exponent digits cannot overflow the int.
            exponent = qMin(exponent * 10 + (text[i].unicode() - '0'), 1000);
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;
    // The exponent counts as whole digits: "1e14" makes 15 and passes, "1e15" makes 16 and is
    // refused.
    if (wholeDigits + exponent > kMaxWholeDigits)
        return std::nullopt;
    if (negative)
        units = -units;
    if (exponent < -(kMaxScale + 2))
        return ExactDecimal();
    return make(units, scale - exponent);
}

ExactDecimal ExactDecimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return {};
    // A finite value that parse refuses as too large also becomes 0, so the caller cannot tell it
    // from a true zero.
    return parse(QString::number(value, 'g', QLocale::FloatingPointShortest)).value_or(ExactDecimal());
}

std::optional<ExactDecimal> ExactDecimal::fromJson(const QJsonValue &value)
{
    if (value.isDouble()) {
        if (!std::isfinite(value.toDouble()))
            return std::nullopt;
        return parse(QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
    }
    if (value.isString())
        return parse(value.toString());
    return std::nullopt;
}

ExactDecimal ExactDecimal::rounded(int places) const
{
    if (m_scale <= places)
        return *this;
    // 1.005 is 1005 at scale 3; to two places one digit goes, 100 remainder 5 rounds up to 101,
    // which is 1.01.
    return make(divRound(m_units, m_scale - places), places);
}

qint64 ExactDecimal::unitsAt(int places) const
{
    // Asking for more places than are held multiplies instead: 2.5 in paise is 25 times 10, or
    // 250.
    const Int u = divRound(m_units, m_scale - places);
    constexpr Int hi = std::numeric_limits<qint64>::max();
    constexpr Int lo = std::numeric_limits<qint64>::min();
    // Clamped before the cast, which would otherwise drop the high bits.
    return qint64(u > hi ? hi : u < lo ? lo : u);
}

// Only the scale moves: 12.5 shifted by 2 goes from scale 1 to 3 and is 0.125. Past kMaxScale,
// make rounds.
ExactDecimal ExactDecimal::shifted(int digits) const { return make(m_units, m_scale + digits); }

namespace {
// Both values' units at the larger of their scales.
std::pair<Int, Int> aligned(Int a, int sa, Int b, int sb, int *scale)
{
    *scale = qMax(sa, sb);
    // 2.5 and 0.125 become 2500 and 125 at scale 3.
    return {saturatingMul(a, pow10(*scale - sa)), saturatingMul(b, pow10(*scale - sb))};
}
} // namespace

ExactDecimal ExactDecimal::operator+(const ExactDecimal &o) const
{
    int s = 0;
    const auto [a, b] = aligned(m_units, m_scale, o.m_units, o.m_scale, &s);
    return make(a + b, s);
}

ExactDecimal ExactDecimal::operator-(const ExactDecimal &o) const { return *this + (-o); }

ExactDecimal ExactDecimal::operator-() const
{
    ExactDecimal d = *this;
    d.m_units = -d.m_units;
    return d;
}

ExactDecimal ExactDecimal::operator*(const ExactDecimal &o) const
{
    // Scales add up: 1.25 by 0.5 is 125 by 5, 625 at scale 3, or 0.625.
    return make(saturatingMul(m_units, o.m_units), m_scale + o.m_scale);
}

int ExactDecimal::compare(const ExactDecimal &o) const
{
    int s = 0;
    const auto [a, b] = aligned(m_units, m_scale, o.m_units, o.m_scale, &s);
    return a < b ? -1 : a > b ? 1 : 0;
}

ExactDecimal ExactDecimal::clamped(const ExactDecimal &low, const ExactDecimal &high) const
{
    if (*this < low)
        return low;
    if (*this > high)
        return high;
    return *this;
}

QString ExactDecimal::toString() const
{
    const bool negative = m_units < 0;
    // Adding 1 before the negation and again after it keeps even the smallest 128-bit value from
    // overflowing.
    unsigned __int128 magnitude = negative ? (unsigned __int128)(-(m_units + 1)) + 1 : (unsigned __int128)m_units;
    QString digits;
    do {
        digits.prepend(QLatin1Char(char('0' + int(magnitude % 10))));
        magnitude /= 10;
    } while (magnitude != 0);
    if (m_scale > 0) {
        // Pads until a digit stands before the point: "125" at scale 3 becomes "0125", then
        // "0.125".
        while (digits.size() <= m_scale)
            digits.prepend(QLatin1Char('0'));
        digits.insert(digits.size() - m_scale, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

double ExactDecimal::toDouble() const { return toString().toDouble(); }

#pragma once
#include <QJsonValue>
#include <QString>
#include <optional>

// An exact decimal number: a whole count of units of 10^-scale. Money is
// added, multiplied and rounded on it without passing through binary
// floating point, so 1.005 rounded to two places is 1.01 and a sum of fifty
// lines is the sum of what each line shows.
class ExactDecimal
{
public:
    ExactDecimal() = default;
    static ExactDecimal fromUnits(qint64 units, int scale);
    static ExactDecimal fromPaise(qint64 paise) { return fromUnits(paise, 2); }

    // Optional sign, digits, an optional fraction and exponent, blanks
    // around; no grouping commas. None for anything else (empty, letters,
    // "1,200", more digits than an amount ever has).
    static std::optional<ExactDecimal> parse(const QString &text);
    // A JSON number is taken as the shortest decimal that reads back as it
    // (the number 1.005 is 1.005, not the binary value just below it); a
    // text is parsed; anything else gives none.
    static std::optional<ExactDecimal> fromJson(const QJsonValue &value);
    static ExactDecimal fromDouble(double value);
    // The same, 0 for what does not read.
    static ExactDecimal parseOr0(const QString &text) { return parse(text).value_or(ExactDecimal()); }
    static ExactDecimal jsonOr0(const QJsonValue &value) { return fromJson(value).value_or(ExactDecimal()); }

    int scale() const { return m_scale; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }
    int sign() const { return m_units < 0 ? -1 : m_units > 0 ? 1 : 0; }

    // Rounded to `places` decimals, halves away from zero.
    ExactDecimal rounded(int places) const;
    // Rounded to `places` decimals and given as units of 10^-places
    // (paise for 2), saturating at the ends of qint64.
    qint64 unitsAt(int places) const;
    qint64 paise() const { return unitsAt(2); }

    // The value divided by 10^digits, exactly.
    ExactDecimal shifted(int digits) const;
    ExactDecimal operator+(const ExactDecimal &o) const;
    ExactDecimal operator-(const ExactDecimal &o) const;
    ExactDecimal operator*(const ExactDecimal &o) const;
    ExactDecimal operator-() const;
    int compare(const ExactDecimal &o) const;
    bool operator==(const ExactDecimal &o) const { return compare(o) == 0; }
    bool operator<(const ExactDecimal &o) const { return compare(o) < 0; }
    bool operator>(const ExactDecimal &o) const { return compare(o) > 0; }
    bool operator<=(const ExactDecimal &o) const { return compare(o) <= 0; }
    bool operator>=(const ExactDecimal &o) const { return compare(o) >= 0; }
    ExactDecimal clamped(const ExactDecimal &low, const ExactDecimal &high) const;

    // The shortest decimal text: 2, 2.5, -0.125.
    QString toString() const;
    double toDouble() const;

    // Digits kept after the point, at most; more are rounded away.
    static constexpr int kMaxScale = 12;

private:
    static ExactDecimal make(__int128 units, int scale);
    ExactDecimal normalized() const;
    __int128 m_units = 0;
    int m_scale = 0;
};

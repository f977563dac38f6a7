#pragma once

#include <QJsonValue>

#include <optional>

// Money and other exact decimals as whole counts of their smallest unit, so
// sums never drift.
namespace tessa::backend::Amounts {

// A JSON number or decimal text ("1234.5", " 80 ", "1e3") as a whole count
// of 10^-places units, halves away from zero; nothing when the value is no
// finite decimal number or lies beyond 2^62 units.
std::optional<qint64> fixed(const QJsonValue &value, int places);

// Rupees (a number or decimal text) in paise.
inline std::optional<qint64> paise(const QJsonValue &value)
{
    return fixed(value, 2);
}

// Paise as rupees, for a JSON number.
inline double rupees(qint64 paise)
{
    return double(paise) / 100.0;
}

}  // namespace tessa::backend::Amounts

#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <algorithm>

#include <optional>

// The money of a counter sale, in paise, computed the one way the client's
// form, bill and details also compute it: each line is its quantity times
// its unit price; the discount lies between 0 and the subtotal; the tax is
// the subtotal (before the discount) times the percent, rounded once to the
// paisa, halves away from zero; the grand total is the subtotal less the
// discount plus the tax, so it is never negative.
namespace tessa::backend::SaleTotals {

struct Totals {
    qint64 subtotal = 0;
    qint64 discount = 0;
    qint64 tax = 0;
    qint64 grandTotal = 0;
};

inline qint64 lineTotal(qint64 quantity, qint64 unitPaise)
{
    return quantity * unitPaise;
}

// `taxHundredths`: the percent in hundredths (1850 is 18.5 %), 0 to 10000.
inline Totals of(const QList<QPair<qint64, qint64>> &lines, qint64 discountPaise, qint64 taxHundredths)
{
    Totals t;
    for (const auto &[quantity, unit] : lines)
        t.subtotal += lineTotal(quantity, unit);
    t.discount = std::clamp<qint64>(discountPaise, 0, t.subtotal);
    const qint64 percent = std::clamp<qint64>(taxHundredths, 0, 10000);
    const qint64 scaled = t.subtotal * percent; // paise x hundredths of a percent
    t.tax = (scaled + 5000) / 10000;            // never negative: halves go up
    t.grandTotal = t.subtotal - t.discount + t.tax;
    return t;
}

// The same with the tax given as an amount (none below 0).
inline Totals withTaxAmount(const QList<QPair<qint64, qint64>> &lines, qint64 discountPaise, qint64 taxPaise)
{
    Totals t = of(lines, discountPaise, 0);
    t.tax = std::max<qint64>(0, taxPaise);
    t.grandTotal = t.subtotal - t.discount + t.tax;
    return t;
}

// A percent as typed ("18", "18.5", "18.25"), in hundredths; none for what is
// no such number, has more than two decimals or lies outside 0 to 100.
inline std::optional<qint64> percentHundredths(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return qint64(0);
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    const QString part = dot < 0 ? QString() : t.mid(dot + 1);
    if (part.size() > 2 || (whole.isEmpty() && part.isEmpty()) || whole.size() > 3)
        return std::nullopt;
    for (const QChar c : whole + part)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const qint64 value = whole.toLongLong() * 100 + QString(part).leftJustified(2, QLatin1Char('0')).toLongLong();
    if (value > 10000)
        return std::nullopt;
    return value;
}

}  // namespace tessa::backend::SaleTotals

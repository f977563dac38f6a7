/*
 * Works out a sale's money in whole paise and turns tax percents between typed text and integer
 * hundredths, so no floating-point rounding enters a total.
 */
#include "sale_totals.h"

#include <QtGlobal>

#include <algorithm>

namespace SaleTotals {

qint64 lineTotal(qint64 quantity, qint64 unitPaise)
{
    return quantity * unitPaise;
}

Totals of(const QList<QPair<qint64, qint64>> &lines, qint64 discountPaise, qint64 taxHundredths)
{
    Totals t;
    for (const auto &line : lines)
        t.subtotal += lineTotal(line.first, line.second);
    // The subtotal must not be negative here, since clamp needs its upper bound to be at least the
    // lower one.
    t.discount = std::clamp<qint64>(discountPaise, 0, t.subtotal);
    // 10000 stands for 100 %. A subtotal of 999 at 1850 gives (1848150 + 5000) / 10000, which is
    // 185 paise.
    const qint64 percent = std::clamp<qint64>(taxHundredths, 0, 10000);
    // paise x hundredths of a percent; never negative, so halves go up
    t.tax = (t.subtotal * percent + 5000) / 10000;
    t.grandTotal = t.subtotal - t.discount + t.tax;
    return t;
}

Totals withTaxAmount(const QList<QPair<qint64, qint64>> &lines, qint64 discountPaise, qint64 taxPaise)
{
    // A percent of 0 still gives the subtotal and the clamped discount; the grand total is then
    // worked out again, as it was summed without tax.
    Totals t = of(lines, discountPaise, 0);
    t.tax = qMax<qint64>(0, taxPaise);
    t.grandTotal = t.subtotal - t.discount + t.tax;
    return t;
}

std::optional<qint64> percentHundredths(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return qint64(0);
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    const QString part = dot < 0 ? QString() : t.mid(dot + 1);
    // Three digits at most before the point keep the conversion far from overflow; "18." and ".5"
    // pass, a lone "." does not.
    if (part.size() > 2 || (whole.isEmpty() && part.isEmpty()) || whole.size() > 3)
        return std::nullopt;
    for (const QChar c : whole + part)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    // Padding makes the "5" of "18.5" count as 50, giving 1850; unpadded it would read as 18.05.
    const qint64 value = whole.toLongLong() * 100 + QString(part).leftJustified(2, QLatin1Char('0')).toLongLong();
    if (value > 10000)
        return std::nullopt;
    return value;
}

QString percentText(qint64 hundredths)
{
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

} // namespace SaleTotals

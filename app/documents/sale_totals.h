#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// The money of a counter sale, in paise, as the sale form, the bill and the
// sale's details all compute it (the stand-in back end keeps the same rule):
// each line is its quantity times its unit price; the discount lies between
// 0 and the subtotal; the tax is the subtotal (before the discount) times the
// percent, rounded once to the paisa, halves away from zero; the grand total
// is the subtotal less the discount plus the tax, never negative.
namespace SaleTotals {

struct Totals
{
    qint64 subtotal = 0;
    qint64 discount = 0;
    qint64 tax = 0;
    qint64 grandTotal = 0;
};

qint64 lineTotal(qint64 quantity, qint64 unitPaise);
// Lines are (quantity, unit price in paise); the tax percent in hundredths
// (1850 is 18.5 %), taken between 0 and 10000.
Totals of(const QList<QPair<qint64, qint64>> &lines, qint64 discountPaise, qint64 taxHundredths);
// The same with the tax typed as an amount (none below 0).
Totals withTaxAmount(const QList<QPair<qint64, qint64>> &lines, qint64 discountPaise, qint64 taxPaise);
// A percent as typed ("18", "18.5", "18.25"; blank is 0) in hundredths; none
// for what is no such number, has more than two decimals or exceeds 100.
std::optional<qint64> percentHundredths(const QString &text);
// Hundredths of a percent as text: 1850 gives "18.50".
QString percentText(qint64 hundredths);

} // namespace SaleTotals

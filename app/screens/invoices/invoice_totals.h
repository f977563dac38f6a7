#pragma once
#include "core/exact_decimal.h"

#include <QList>
#include <QString>

// The entry form's arithmetic, from the texts of its fields, in exact
// decimals: each line's amount, subtotal, discount (held to 0..subtotal),
// taxable, tax rate (held to 0..100), tax, total, paid and balance, each
// rounded to the paisa (halves away from zero) at its step.
namespace InvoiceTotals {

inline constexpr int kMaxLines = 50;

struct Line
{
    QString quantity = QStringLiteral("1");
    QString rate;
};

struct Input
{
    QList<Line> lines;
    QString discount;
    QString tax;
    QString paid;
};

struct Totals
{
    QList<ExactDecimal> lineAmounts;
    ExactDecimal subtotal;
    ExactDecimal discount;
    ExactDecimal taxable;
    ExactDecimal taxPercent;
    ExactDecimal tax;
    ExactDecimal total;
    ExactDecimal paid;
    ExactDecimal balance; // negative when more is paid than the total
};

// A field's number: what does not read (empty, a lone point) is 0.
ExactDecimal valueOf(const QString &text);
ExactDecimal lineAmount(const Line &line);
Totals compute(const Input &input);

// Input filters: the longest leading part that is digits with at most one
// point and `decimals` digits after it; the phone keeps digits, "+", "-"
// and blanks wherever they stand.
QString decimalFilter(const QString &text, int decimals);
QString phoneFilter(const QString &text);

// The checks run when the form is saved; each gives its message or "".
QString nameProblem(const QString &name);
QString emailProblem(const QString &email);
QString descriptionProblem(const QString &description);
QString quantityProblem(const QString &quantity);
QString rateProblem(const QString &rate);
QString discountProblem(const QString &discount, const Totals &totals);
QString taxProblem(const QString &tax);
QString paidProblem(const QString &paid, const Totals &totals);

} // namespace InvoiceTotals

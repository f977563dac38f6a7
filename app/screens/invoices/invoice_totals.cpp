/*
 * Works out an invoice's totals from the texts typed in the form, and filters and checks those
 * texts. `compute` runs first, because the discount and paid checks compare the typed value with
 * its result. The check functions return an empty string when there is nothing to report. The
 * arithmetic uses exact decimals throughout.
 */
#include "invoice_totals.h"

#include <QRegularExpression>
#include <algorithm>

namespace InvoiceTotals {

namespace {
const ExactDecimal kHundred = ExactDecimal::fromUnits(100, 0);
// A thousandth of a rupee of slack in the "cannot exceed" checks.
const ExactDecimal kSlack = ExactDecimal::fromUnits(1, 3);

// Digits typed that no amount can hold (a 20-digit quantity): not read as 0.
bool tooLarge(const QString &text)
{
    // Needs at least one digit, so an empty field or a lone point is not called too large; other
    // checks deal with those.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }) && !ExactDecimal::parse(text);
}
const QString kTooLarge = QStringLiteral("Too large");
} // namespace

ExactDecimal valueOf(const QString &text) { return ExactDecimal::parseOr0(text); }

ExactDecimal lineAmount(const Line &line) { return (valueOf(line.quantity) * valueOf(line.rate)).rounded(2); }

Totals compute(const Input &input)
{
    Totals t;
    for (const Line &line : input.lines) {
        // Each line is rounded before it is added, so the subtotal equals the sum of the line
        // amounts shown: three lines of 0.333 at rate 1 give 0.99, not 1.00.
        t.lineAmounts.append(lineAmount(line));
        t.subtotal = t.subtotal + t.lineAmounts.last();
    }
    t.subtotal = t.subtotal.rounded(2);
    // Held between zero and the subtotal, so the taxable amount cannot fall below zero while the
    // user is still typing.
    t.discount = valueOf(input.discount).clamped({}, t.subtotal).rounded(2);
    t.taxable = (t.subtotal - t.discount).rounded(2);
    t.taxPercent = valueOf(input.tax).clamped({}, kHundred);
    // Tax is taken after the discount. A subtotal of 1000 less 100 leaves 900; at 18 percent the
    // tax is 162 and the total 1062.
    t.tax = (t.taxable * t.taxPercent).shifted(2).rounded(2);
    t.total = (t.taxable + t.tax).rounded(2);
    // Not clamped, so paying more than the total gives a negative balance.
    t.paid = valueOf(input.paid);
    t.balance = (t.total - t.paid).rounded(2);
    return t;
}

// Keeps the longest valid beginning and drops the rest: with two decimals "12.345" becomes
// "12.34", "1.2.3" becomes "1.2" and "12a5" becomes "12". A trailing point stays, so that decimals
// can still be typed.
QString decimalFilter(const QString &text, int decimals)
{
    qsizetype end = 0;
    bool point = false;
    int after = 0;
    for (; end < text.size(); ++end) {
        const QChar c = text[end];
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        if (point && ++after > decimals)
            break;
    }
    return text.left(end);
}

// Skips unwanted characters and carries on, where `decimalFilter` stops at the first one.
QString phoneFilter(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-') || c.isSpace())
            out += c;
    return out;
}

QString nameProblem(const QString &name)
{
    return name.trimmed().isEmpty() ? QStringLiteral("Name is required") : QString();
}

QString emailProblem(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    const QString e = email.trimmed();
    return e.isEmpty() || pattern.match(e).hasMatch() ? QString() : QStringLiteral("Enter a valid email");
}

QString descriptionProblem(const QString &description)
{
    return description.trimmed().isEmpty() ? QStringLiteral("Required") : QString();
}

QString quantityProblem(const QString &quantity)
{
    if (tooLarge(quantity))
        return kTooLarge;
    return valueOf(quantity) > ExactDecimal() ? QString() : QStringLiteral("Must be > 0");
}

QString rateProblem(const QString &rate)
{
    if (tooLarge(rate))
        return kTooLarge;
    // Only a blank rate is refused; a typed 0 is allowed, unlike a quantity of 0.
    return rate.trimmed().isEmpty() ? QStringLiteral("Required") : QString();
}

QString discountProblem(const QString &discount, const Totals &totals)
{
    // Compares the typed value, because the discount in `totals` is already clamped and could
    // never exceed the subtotal.
    return valueOf(discount) > totals.subtotal + kSlack ? QStringLiteral("Cannot exceed subtotal") : QString();
}

QString taxProblem(const QString &tax) { return valueOf(tax) > kHundred ? QStringLiteral("Max 100%") : QString(); }

QString paidProblem(const QString &paid, const Totals &totals)
{
    return valueOf(paid) > totals.total + kSlack ? QStringLiteral("Cannot exceed total") : QString();
}

} // namespace InvoiceTotals

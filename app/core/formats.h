#pragma once
#include <QJsonValue>
#include <QString>
#include <QVariant>

// Number and money texts shared by every dashboard, and the lenient readers of
// numbers in back-end answers. Money is rounded in decimal, half away from
// zero, on the amount as written (1.005 gives 1.01), never on its binary form.
namespace Formats {

// The amount in paise, rounded half away from zero on its shortest decimal form.
qint64 toPaise(double rupees);

// A whole number in groups of three ("#,##0"): 1,234,567.
QString groupedCount(qint64 n);

// `pattern` with %1 set to `n`; for one, the word right after %1 in the
// singular ("Loaded %1 students" gives "Loaded 1 student", "%1 entries" gives
// "1 entry"), or the noun after a word that describes it ("%1 staff members"
// gives "1 staff member"). Further arguments are set after it by the caller.
// A wording without %1 names its number itself and is kept as it is.
QString counted(const QString &pattern, qint64 n);

// "₹" + the amount in groups of three with two decimals ("#,##0.00"):
// ₹1,234,567.89; a negative amount carries "-" right after the "₹"
// (₹-2,500.00).
QString formatInr(double rupees);

// A short amount without sign and without grouping: ₹850, ₹12.3K, ₹1.5L,
// ₹2.5Cr. A whole quotient gets no decimals, any other exactly one, an exact
// half rounding up (999.96 gives ₹1000.0, 99,999 gives ₹100.0K). In
// thousands and millions: ₹150K, ₹2.5M, ₹1.2B.
enum class CompactUnits { LakhsCrores, ThousandsMillions };
QString formatCompactInr(double rupees, CompactUnits units = CompactUnits::LakhsCrores);

// The scale maximum: the smallest 1, 2, 2.5, 5 or 10 times a power of ten
// that is at least x; 1 when x is 0 or less.
double niceCeil(double x);

// A number gives its whole part (truncated); text is parsed as a decimal
// integer (12.5 and empty text give 0); anything else gives 0.
qint64 toInt(const QJsonValue &value);
qint64 toInt(const QVariant &value);
// A number gives its value; text is parsed as a real number; anything else,
// and text that is no finite number, gives 0.
double toDouble(const QJsonValue &value);
double toDouble(const QVariant &value);

// A count or a number of hours in at most two decimals, without trailing
// zeros: 2.5, 3, 0.05, 7.499 gives 7.5; -0.001 gives 0.
QString shortNumber(double x);

// A stored H:mm[:ss] time of day as "2:05 PM" (0 and 12 read as 12);
// "N/A" for no time; any other text unchanged.
QString timeWithAmPm(const QString &text);

} // namespace Formats

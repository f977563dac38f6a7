#pragma once
#include <QJsonValue>
#include <QString>

// Number readers and money texts shared by every screen that shows figures
// from the back end.
namespace Formats {
// A number gives its whole part (truncated toward zero); anything else is read
// as decimal integer text, and text that is no integer ("12.5", "") gives 0.
qint64 toInt(const QJsonValue &value);
// A number as it is; text parsed as a real number; anything else 0.0.
double toDouble(const QJsonValue &value);
// "₹" + the amount with "," between groups of three and exactly two decimals;
// a negative amount reads "₹-2,500.00".
QString formatCurrency(double amount);
// Short form with the Indian units: ₹850, ₹12.3K, ₹1.5L, ₹2.5Cr; the sign is dropped.
QString formatCompactInr(double amount);
// The smallest 1, 2, 2.5, 5 or 10 times a power of ten that is at least x; 1 for x <= 0.
double niceCeil(double x);
// Whole number with "," between groups of three (counts on cards).
QString formatCount(qint64 count);
} // namespace Formats

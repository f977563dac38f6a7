#pragma once
#include <QJsonValue>
#include <QString>
#include <optional>

// The money texts of receipts, bills and lists, from amounts in paise: how
// digits are grouped, whether ".00" is shown, and the prefix are parameters
// of one routine.
namespace MoneyText {

enum class Grouping {
    None,    // 1234567.50
    Threes,  // 1,234,567.50 (the "#,##0.00" pattern)
    Indian,  // 12,34,567.50 (lakh and crore)
};

struct Style
{
    Grouping grouping = Grouping::Indian;
    QString prefix = QStringLiteral("₹");
    bool dropZeroPaise = false; // ₹1,000 instead of ₹1,000.00
    bool wholeOnly = false;     // the paise cut off (not rounded): ₹15,000
};

// The prefix, "-" for a negative amount, the grouped rupees and the paise:
// format(-25000, {Threes, "Rs. "}) gives "Rs. -250.00".
QString format(qint64 paise, const Style &style = {});

// Styles the documents use.
inline Style plain(QString prefix = QStringLiteral("₹")) { return {Grouping::None, std::move(prefix), false, false}; }
inline Style threes(QString prefix = QStringLiteral("₹")) { return {Grouping::Threes, std::move(prefix), false, false}; }
inline Style indian(QString prefix = QStringLiteral("₹")) { return {Grouping::Indian, std::move(prefix), false, false}; }

// An amount read from an answer or a field: a number, or text that reads as a
// finite decimal number (blanks around it allowed); none otherwise.
std::optional<qint64> readPaise(const QJsonValue &value);
std::optional<qint64> readPaise(const QString &text);
// The same, with 0 for what does not read.
qint64 paiseOr0(const QJsonValue &value);
qint64 paiseOr0(const QString &text);

// Two decimals, no grouping, no prefix: 1500 gives "1500.00", -50 "-50.00".
QString twoDecimals(qint64 paise);

// An amount in an edit field, as stored with two decimals: a stored
// 0.28999999999999998 gives "0.29", 12.5 "12.50"; 0 gives "" with
// `zeroAsEmpty`; text that is no amount stays as it is.
QString fieldText(const QString &stored, bool zeroAsEmpty = false);

// An amount on a list, card or summary, grouped as the dashboards group it:
// ₹1,234,567.50 (an answer's value that is no amount counts as 0).
QString listed(qint64 paise);
QString listed(const QJsonValue &value);
// The same, but a value that is there and is no amount is shown as it came,
// after the rupee sign; a missing or blank one reads ₹0.00.
QString listedOrAsSent(const QJsonValue &value);
// The same in any style: `orAsSent(v, plain())` gives ₹1500.00, or ₹ and the text that is no amount.
QString orAsSent(const QJsonValue &value, const Style &style);

// The shortest decimal text that reads back as the same number, with at least
// one digit after the point: 18 gives "18.0", 179.82 gives "179.82".
QString shortestNumber(double value);

} // namespace MoneyText

#pragma once
#include <QUrl>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The salary screens' numbers, dates and day statuses, written once for the
// picker, the calculation and the records.
namespace SalaryWords {

// A number from an answer: a number or decimal text; 0 for anything else.
double number(const QJsonValue &value);
// Amounts in paise, read the same way.
qint64 paise(const QJsonValue &value);
// ₹12,34,567.50 (Indian grouping, two decimals).
QString money(qint64 paise);
QString money(const QJsonValue &value);
// ₹25,000: rounded to whole rupees.
QString moneyWhole(const QJsonValue &value);
// A number of an answer as Formats::shortNumber writes it: 7.5, 8, 0.25.
QString shortNumber(const QJsonValue &value);
// The integer part, cut: 20.9 gives 20.
QString whole(const QJsonValue &value);
// "day", "hour" or "month" for a salary type.
QString unitOf(const QString &type);
// A record's `salary_type`, lower case; "monthly" where it has none.
QString typeOf(const QJsonObject &record);
// The days from one date to another, both counted.
int daysIn(QDate from, QDate to);
// "05 Mar", "05 Mar 2026", "2026-03-05".
QString shortDate(QDate d);
QString fullDate(QDate d);
QString apiDate(QDate d);

struct StatusStyle
{
    QString label;
    QColor color;
    char16_t icon = 0; // its mark in the icon font
};
// present, half_day, absent, paid_leave, unpaid_leave, holiday, weekly_off;
// anything else is "Not Marked".
StatusStyle statusStyle(const QString &status);

// What a money input keeps of a typed text: up to eight digits, and with a
// point at most two after it; the rest of the text goes.
QString keptMoneyInput(const QString &text);
// A money input's amount in paise: commas and blanks ignored; 0 for what does
// not read (empty, a lone point).
qint64 inputPaise(const QString &text);

// An ISO 8601 date or date and time ("T" or a blank between); invalid when it
// does not read.
QDateTime parseDate(const QJsonValue &value);
// "01 Mar – 31 Mar 2026" from `period_start` and `period_end`; empty when
// either does not read.
QString periodText(const QJsonObject &record);
// "31 days", "1 day".
QString dayCount(qint64 days);
// A person's initials: the first letters of the first two words, upper-cased;
// "?" for a name without any word.
QString initials(const QString &name);
// Where a person's picture is: an address beginning with "http" as it is,
// else "/institute/" and the path (its leading slashes dropped) below the
// service host; empty for a blank path.
QUrl avatarUrl(const QString &path);

} // namespace SalaryWords

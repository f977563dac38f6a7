#pragma once
#include "models/record_kind.h"

#include <QJsonValue>

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Employees as record kinds. Gyms, institutes and libraries keep the same
// employee record (`employee_name` ... and eleven salary settings) through
// the same calls; the hotel's staff are the same people on the back end,
// but its calls read and send them under names of their own (`name`,
// `position`, `salary` ...), so the staff are a kind of their own.
namespace Employees {

// The employee: fields, forms ("create" and "edit", the edit form being
// the employee's view with its update and delete), cards, photo and the
// calls list, get, create, update and remove.
const RecordKind &kind();
// The hotel's staff: forms "create" and "edit", the calls list, create,
// update and remove.
const RecordKind &staffKind();

// The employee's own keys in the order the create sends them.
const QStringList &keys();
// The eleven salary settings, in the order they are sent.
const QStringList &salaryKeys();
// The hotel staff's keys as its answers carry them.
const QStringList &staffKeys();

// The week's days as `weekly_off_days` names them, Monday first.
const QStringList &weekDays();

// What is wrong with the salary settings, the first fault in the order the
// checks run ("" when nothing is): both times or none and not the same,
// whole numbers of days in range and together at most 31, amounts that
// are numbers in range with at most two decimals (commas ignored), grace
// minutes and half-day hours in range.
QString salaryProblem(const std::function<QString(const QString &key)> &valueOf);

// The shift's length in minutes from two times of day ("09:00", seconds
// ignored); a shift that ends before it starts runs past midnight. None
// when either time does not read.
std::optional<int> shiftMinutes(const QString &start, const QString &end);

// The salary preview at full attendance, as shown: "8.3 hrs", "₹1000.00",
// or "—" where a line cannot be worked out. Halves round away from zero.
struct SalaryPreview
{
    QString shift, daily, hourly, monthly;
};
SalaryPreview salaryPreview(const std::function<QString(const QString &key)> &valueOf);

// The stock picture of an employee without a photo, by gender in any case.
QString stockPicture(const QString &gender);

// A stored salary number as the employee's view shows it: a whole number
// without its fraction ("26.00" shows 26), any other its shortest decimals
// ("1250.50" shows 1250.5); a text that is no number as it is; none (or
// null) as "".
QString formatDbNumber(const QJsonValue &stored);
// A stored time of day as the view shows it: the hour padded to two digits,
// ":" and the minute part as stored, seconds dropped ("09:00:00" shows
// 09:00, "9:5" 09:5); a value of fewer than two parts, or none, as "".
QString formatDbTime(const QJsonValue &stored);
// The record as the view shows it: its two times and seven salary numbers
// so, the two amounts at most to the paise (halves away from zero).
QJsonObject shownInView(const QJsonObject &record);

} // namespace Employees

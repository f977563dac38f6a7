// The salary records' tabs in the deleted-records bins of the library and
// the institute.
#include "core/formats.h"
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

#include <QDate>
#include <QLocale>

namespace {

namespace P = BinParts;
namespace V = BinValues;

// Builds the library's tab as a plain value: the P:: helpers make the parts, and the lambdas among
// them are run later, once for a given record. Whatever they need must therefore be captured by
// copy, because the locals here are gone by then.
BinTab librarySalaryBinTab()
{
    BinTab salaries =
        P::tab("salaries", "Deleted Salary", P::kPayments, "list_salaries", "restore_salary", "salary_id",
               {"salary record of", "Salary record restored successfully!", "Error restoring salary record: "}, "Restore Salary", 600);
    salaries.keyWord = QStringLiteral("salary");
    P::empty(salaries, "No Deleted Salary Records", "Deleted salary records will appear here.");
    salaries.name = P::rule({"employee_name"}, "Unknown Employee", QStringLiteral("Unknown Employee"), true);
    // One period text serves the confirmation, the date line and the Period row, so the three
    // can't drift apart. Here both dates go through P::day and are joined by " to ", unlike the
    // institute's tab, which uses salaryBinPeriod.
    const auto period = [](const QJsonObject &r) { return P::day(r, "period_start") + QStringLiteral(" to ") + P::day(r, "period_end"); };
    // The name is followed by the period in brackets, since one employee can have several deleted
    // salaries and the name alone would not tell them apart.
    salaries.confirmName = [period](const QJsonObject &r) {
        return V::shownText(P::rule({"employee_name"}, "Unknown Employee", QStringLiteral("Unknown Employee"), true), r) +
            QStringLiteral(" (") + period(r) + QLatin1Char(')');
    };
    salaries.lines = {P::sub(P::kBadge, P::said(P::rule({"employee_position"}, "Employee", QStringLiteral("Employee"), true))),
                      P::sub(P::kDateRange, P::prefixed("Period: ", period))};
    // The Employee row takes its text from salaries.name, so the name rule has to be set before
    // this list is built.
    salaries.body = {P::row("Employee:", V::text(salaries.name)),
                     P::row("Employee Code:", P::trimmedOr({"employee_code"})),
                     P::row("Position:", P::trimmedOr({"employee_position"})),
                     P::row("Period:", P::shown(period)),
                     P::row("Salary Type:", P::trimmedOr({"salary_type"})),
                     P::row("Basic Pay:", P::moneyOf({"basic_pay"})),
                     P::row("Overtime Pay:", P::moneyOf({"overtime_pay"})),
                     P::row("Bonus:", P::moneyOf({"bonus"})),
                     P::row("Deductions:", P::moneyOf({"deductions"})),
                     P::row("Net Salary:", P::moneyOf({"net_salary"}, true, P::kGreen))};
    // The library's salaries send the action before the identity.
    salaries.actionFirst = true;
    return salaries;
}

// "01 Mar – 31 Mar 2025"; the texts as they are when either is no date; "" when either is missing.
QString salaryBinPeriod(const QJsonObject &r)
{
    const QString start = P::raw(r, "period_start"), end = P::raw(r, "period_end");
    // Half a period is not shown: with one date missing the result is empty, and callers add their
    // own words around it.
    if (start.isEmpty() || end.isEmpty())
        return {};
    // Only the first ten characters are parsed, so a stored "2025-03-01T00:00:00" is read as
    // 2025-03-01 and its time is ignored.
    const QDate from = QDate::fromString(start.left(10), Qt::ISODate), to = QDate::fromString(end.left(10), Qt::ISODate);
    if (!from.isValid() || !to.isValid())
        return start + QStringLiteral(" – ") + end;
    // The month names are English whatever the system's language. The year is written once, from
    // the end date: 2024-12-15 to 2025-01-14 gives "15 Dec – 14 Jan 2025".
    const QLocale english(QLocale::English);
    return english.toString(from, QStringLiteral("dd MMM")) + QStringLiteral(" – ") + english.toString(to, QStringLiteral("dd MMM yyyy"));
}

// Builds the institute's tab, which shows far more than the library's. The salary type decides the
// label and the value of two rows, the rate and the payable time; the other rows have fixed
// labels. Small local helpers make the repeated rows for days, hours and coloured amounts.
BinTab instituteSalaryBinTab()
{
    BinTab salary =
        P::tab("salary", "Salaries", P::kPayments, "list_salary_records", "restore_salary_record", "salary_record_id",
               {"salary record", "Salary record restored successfully!", "Error restoring salary record: "}, "Restore Salary Record", 760);
    salary.answerKey = QStringLiteral("salary_records");
    salary.keyWord = QStringLiteral("salary");
    P::empty(salary, "No Deleted Salary Records", "Deleted employee salary records from the last 30 days will appear here.",
             "They can be restored anytime before permanent deletion.");
    salary.name = P::rule({"employee_name"}, "Unknown Employee");
    salary.confirmName = [](const QJsonObject &r) {
        return V::shownText(P::rule({"employee_name"}, "Unknown Employee"), r) + QStringLiteral(" (") + salaryBinPeriod(r) +
            QLatin1Char(')');
    };
    salary.picture = P::bandPicture({"employee_image_path"}, P::kPerson, 50);
    salary.lines = {
        P::under([](const QJsonObject &r) {
            // The line under the name is the position; without one it is the code, as "Code: E12"
            // for E12, and with neither it is "Employee".
            const QString position = P::raw(r, "employee_position"), code = P::raw(r, "employee_code");
            return !position.isEmpty() ? position : !code.isEmpty() ? QStringLiteral("Code: ") + code : QStringLiteral("Employee");
        }),
        P::sub(P::kDateRange,
               [](const QJsonObject &r) {
                   // The count is cut to a whole number first, so the singular is used for exactly
                   // 1: "1 day", but "0 days" and "2 days".
                   const qint64 days = P::truncated(r, "total_days");
                   return salaryBinPeriod(r) + QStringLiteral("  ·  ") + QString::number(days) +
                       (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
               }),
        P::amountLine("Net salary: ", [](const QJsonObject &r) { return P::money(P::num(r, "net_salary")); })};
    // A record without a salary type counts as monthly. The text is compared as stored, in lower
    // case, and a type other than "daily" or "hourly" takes the monthly wording in the rows below.
    const auto type = [](const QJsonObject &r) { return P::has(r, "salary_type") ? P::raw(r, "salary_type") : QStringLiteral("monthly"); };
    // Makes the value part of a row whose ink depends on the amount: above zero it gets the given
    // colour, while zero or less gets QColor(), which sets none. The key is kept as a bare
    // pointer, so pass a string literal or other text that outlives the tab.
    const auto positive = [](const char *key, QColor ink) {
        return [key, ink](const QJsonObject &r) -> std::optional<BinShown> {
            return BinShown{P::money(P::num(r, key)), P::num(r, key) > 0 ? ink : QColor()};
        };
    };
    // Like the helper above, this keeps the key as a pointer for later calls. The count is cut to
    // a whole number, whereas the hours helper below keeps fractions through shortNumber.
    const auto days = [](const char *label, const char *key) {
        return P::row(label,
                      P::shown([key](const QJsonObject &r) { return QString::number(P::truncated(r, key)) + QStringLiteral(" days"); }));
    };
    const auto hours = [](const char *label, const char *key) {
        return P::row(label, P::shown([key](const QJsonObject &r) { return Formats::shortNumber(P::num(r, key)); }));
    };
    // The fixed label is left empty because labelOf supplies it for each record. A daily record
    // with a salary_amount of 500 shows the money text of 500 followed by " / day".
    BinEntry rateRow = BinEntry::row({}, P::shown([type](const QJsonObject &r) {
                                         const QString t = type(r);
                                         return P::money(P::num(r, "salary_amount")) + QStringLiteral(" / ") +
                                             (t == QLatin1String("daily")        ? QStringLiteral("day")
                                                  : t == QLatin1String("hourly") ? QStringLiteral("hour")
                                                                                 : QStringLiteral("month"));
                                     }));
    // These tests must match those of the value above, or the label and the unit would disagree,
    // as in "Daily wage" beside "/ month".
    rateRow.labelOf = [type](const QJsonObject &r) {
        const QString t = type(r);
        return t == QLatin1String("daily") ? QStringLiteral("Daily wage")
            : t == QLatin1String("hourly") ? QStringLiteral("Hourly rate")
                                           : QStringLiteral("Monthly salary");
    };
    // An hourly record shows hours, such as "160 hrs"; the others show days out of the period,
    // such as "26 of 31". The total is cut to a whole number, while the payable figure goes
    // through shortNumber.
    BinEntry payable = BinEntry::row({}, P::shown([type](const QJsonObject &r) {
                                         if (type(r) == QLatin1String("hourly"))
                                             return Formats::shortNumber(P::num(r, "payable_hours")) + QStringLiteral(" hrs");
                                         return Formats::shortNumber(P::num(r, "payable_days")) + QStringLiteral(" of ") +
                                             QString::number(P::truncated(r, "total_days"));
                                     }));
    payable.labelOf = [type](const QJsonObject &r) {
        return type(r) == QLatin1String("hourly") ? QStringLiteral("Payable hours") : QStringLiteral("Payable days");
    };
    // The list takes copies of rateRow and payable, so their labelOf must already be set; a change
    // to either variable after this point would not reach the tab.
    salary.body = {P::section("Salary Breakdown"),
                   rateRow,
                   payable,
                   P::row("Basic pay", P::numberMoney("basic_pay", true)),
                   P::row("Overtime pay", positive("overtime_pay", P::kMoneyIn)),
                   P::row("Overtime hours", P::shown([](const QJsonObject &r) {
                              // With 5 hours the row reads "5 hrs × " and the rate; with none it
                              // is just "0 hrs", so a stored rate is not shown without hours to go
                              // with it.
                              const double overtime = P::num(r, "overtime_hours");
                              return overtime > 0
                                  ? Formats::shortNumber(overtime) + QStringLiteral(" hrs × ") + P::money(P::num(r, "overtime_rate"))
                                  : QStringLiteral("0 hrs");
                          })),
                   P::row("Bonus (+)", positive("bonus", P::kMoneyIn)),
                   P::row("Deductions (−)", positive("deductions", P::kMoneyOut)),
                   P::row("Net salary", P::numberMoney("net_salary", true, P::kMoneyIn)),
                   BinEntry::divider(),
                   P::section("Attendance Summary"),
                   days("Present", "present_days"),
                   days("Half Day", "half_days"),
                   days("Absent", "absent_days"),
                   days("Paid Leave", "paid_leave_days"),
                   days("Unpaid Leave", "unpaid_leave_days"),
                   days("Holiday", "holiday_days"),
                   days("Weekly Off", "weekly_off_days"),
                   days("Not Marked", "not_marked_days"),
                   P::row("Late Marks", P::shown([](const QJsonObject &r) { return QString::number(P::truncated(r, "late_count")); })),
                   hours("Worked Hours", "worked_hours"),
                   hours("Overtime Hours", "overtime_hours")};
    // The notes are appended after the list, which keeps them the last entry of the body.
    salary.body << P::notesOf("notes");
    return salary;
}

} // namespace

// Each builder runs once here and hands over a finished tab. The two kinds differ in calls, id
// keys and wording, so a change to one tab has to be weighed separately for the other.
TESSA_CLIENT_BIN_TABS(registerSalaryBinTabs)
{
    DeletedBins::addTab(BusinessKind::Library, 70, librarySalaryBinTab());
    DeletedBins::addTab(BusinessKind::Institute, 60, instituteSalaryBinTab());
}

// The employees' tabs in the deleted-records bins of every business (the
// hotel's staff).
#include "core/formats.h"
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

#include <cmath>

namespace {

namespace P = BinParts;
namespace V = BinValues;

// Builds one BinTab for each of the four business kinds and hands them to DeletedBins::addTab in
// the registration function at the end. The gym and the library start from one shared seven-row
// card and then change the tab they got back, while the hotel and the institute build theirs
// whole. A tab is a description: it names the calls, the id key and the rows, and the lambdas
// among its rows run later, when given a deleted record's JSON. The two text helpers turn stored
// counts and times into words for the institute's rows.
const P::Words kEmployeeBinWords{"employee", "Employee restored successfully!", "Error restoring employee: "};

// The gym's and the library's short employee card: seven rows.
BinTab shortEmployeeBinTab(const QStringList &phone, const QStringList &email)
{
    // The phone and e-mail keys come in as parameters because the two businesses store them under
    // different names. The picture is left unset here, so each caller has to give its own.
    BinTab t = P::tab("employees", "Employees", P::kBadge, "list_employees", "restore_employee", "employee_id", kEmployeeBinWords,
                      "Restore Employee", 600);
    P::empty(t, "No Deleted Employees", "Deleted employee records will appear here.");
    t.name = P::rule({"employee_name"}, "Unknown");
    // The position rule with its "Staff" fallback stands again in the "Position:" row below;
    // change both, or the line under the name and the row can disagree.
    t.lines = {P::under(P::said(P::rule({"position"}, "Staff")))};
    // The first row reuses t.name, which must be set before this, so the heading and the row read
    // the same keys and both fall back to "Unknown".
    t.body = {P::row("Employee Name:", V::text(t.name)),
              P::row("Employee ID:", P::text({"employee_id"})),
              P::row("Position:", V::text(P::rule({"position"}, "Staff"))),
              P::row("Phone:", V::text(P::rule(phone, "N/A", QStringLiteral("N/A")))),
              P::row("Email:", V::text(P::rule(email, "N/A", QStringLiteral("N/A")))),
              P::row("Father Name:", P::text({"father_name"})),
              P::row("Work Type:", P::text({"work_type"}))};
    return t;
}

BinTab gymEmployeeBinTab()
{
    // Two keys for each contact, with the employee_ one listed first; the institute's tab lists
    // the same pairs.
    BinTab employees = shortEmployeeBinTab({"employee_phone", "phone"}, {"employee_email", "email"});
    employees.picture = P::bandPicture({"employee_image_path", "employee_image_url"}, P::kPerson);
    return employees;
}

BinTab libraryEmployeeBinTab()
{
    // One key for each contact: an "employee_phone" in a library record would not be read for the
    // phone row.
    BinTab employees = shortEmployeeBinTab({"phone"}, {"email"});
    // Replaces the height the shared tab came with, so it has to follow the call above.
    employees.cardHeight = 560;
    employees.picture = P::topPicture({"employee_image_path"}, 150, BinPicture::Stand::NoPhoto);
    // The library's own lists and restores name the account by id alone.
    P::identifiedBy(employees, {QStringLiteral("user_id")});
    return employees;
}

BinTab hotelStaffBinTab()
{
    // The hotel has its own calls, id key and messages for the same kind of record, so
    // kEmployeeBinWords is not used here.
    BinTab staff = P::tab("staff", "Staff", P::kBadge, "list_staff", "restore_staff", "staff_id",
                          {"staff member", "Staff member restored successfully!", "Error restoring staff: "}, "Restore Staff", 560);
    staff.keyWord = QStringLiteral("staff");
    P::empty(staff, "No Deleted Staff", "Deleted staff records will appear here.");
    staff.name = P::rule({"name"}, "Unknown");
    staff.picture = P::topPicture({"image_path"}, 150, BinPicture::Stand::NoPhoto);
    staff.lines = {P::under(P::said(P::rule({"position"}, "Staff")))};
    staff.body = {P::row("Phone:", P::textIfAny({"phone"})),
                  P::row("Email:", P::textIfAny({"email"})),
                  P::row("Salary:", P::moneyOf({"salary"})),
                  P::row("Join Date:",
                         [](const QJsonObject &r) -> std::optional<BinShown> {
                             // Trimmed before the test, so a date of blanks counts as none. The
                             // nullopt gives the row no value at all, where the institute's rows
                             // would say "N/A".
                             if (P::raw(r, "join_date").trimmed().isEmpty())
                                 return std::nullopt;
                             return BinShown{P::day(r, "join_date")};
                         }),
                  P::row("Address:", P::textIfAny({"address"})),
                  P::row("Emergency Contact:", P::textIfAny({"emergency_contact"})),
                  P::row("Father's Name:", P::textIfAny({"fathers_name"}))};
    // Repeats the keys and fallback of staff.name for the document's title; a change to the name's
    // rule belongs in both places.
    BinFile proof =
        P::fileLine({"id_proof_path"}, "ID Proof:", "View ID Proof", P::kHotelBlue, P::said(P::rule({"name"}, "Unknown"), "ID Proof - "));
    // Appended to the body assigned above; a later assignment to staff.body would drop the ID
    // proof.
    staff.body << BinEntry::attachment(proof);
    // The hotel's staff are listed and restored by the account's e-mail.
    P::identifiedBy(staff, {QStringLiteral("user_email")});
    return staff;
}

// A count or hours: "N/A" for none, the text when it is no number, else its shortest form.
QString binCountText(const QJsonObject &r, const char *key)
{
    const QString t = P::raw(r, key).trimmed();
    if (t.isEmpty())
        return QStringLiteral("N/A");
    bool ok = false;
    const double d = t.toDouble(&ok);
    // The text "inf" or "nan" converts with ok set, so the finite test is needed to keep such
    // values from the arithmetic below.
    if (!ok || !std::isfinite(d))
        return t;
    // "26.0" becomes 26 and "4.50" becomes 4.5. The limit of 9e15 lies below 2^53, where a double
    // still holds every whole number exactly, and keeps the cast within qint64; a larger whole
    // number takes the 15-digit form instead.
    return d == std::floor(d) && std::abs(d) < 9e15 ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
}

// A time of day as 09:30; "N/A" for none; text without a colon as it is.
QString clockText(const QJsonObject &r, const char *key)
{
    const QString t = P::raw(r, key);
    if (t.trimmed().isEmpty())
        return QStringLiteral("N/A");
    // Without a colon there is no hour to split off, so "930" stays "930".
    if (!t.contains(QLatin1Char(':')))
        return t;
    // Pads the hour to two digits and keeps the second part untouched, dropping whatever follows
    // another colon: "9:30:00" becomes "09:30", and "9:5" becomes "09:5".
    return t.section(QLatin1Char(':'), 0, 0).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') + t.section(QLatin1Char(':'), 1, 1);
}

BinTab instituteEmployeeBinTab()
{
    // Unlike the short card, this one groups its rows under section captions with spaces between
    // them.
    BinTab employees = P::tab("employees", "Employees", P::kBadge, "list_employees", "restore_employee", "employee_id", kEmployeeBinWords,
                              "Restore Employee", 900);
    P::empty(employees, "No Deleted Employees", "Deleted employee records will appear here.");
    employees.name = P::rule({"employee_name"}, "Unknown");
    employees.picture = P::bandPicture({"employee_image_path", "employee_image_url"}, P::kPerson);
    employees.lines = {P::under(P::said(P::rule({"position"}, "Staff")))};
    // Shared by the type and the amount rows so that both judge a record alike. Lower-casing lets
    // "Daily" match "daily", and a record without the field counts as monthly. The rows capture it
    // by value because they outlive this function.
    const auto salaryType = [](const QJsonObject &r) {
        return P::has(r, "salary_type") ? P::raw(r, "salary_type").toLower() : QStringLiteral("monthly");
    };
    employees.body = {
        P::section("Personal Information"),
        P::row("Employee Name:", V::text(employees.name)),
        P::row("Employee ID:", P::textOrNA({"employee_id"})),
        P::row("Father's Name:", P::textOrNA({"father_name"})),
        P::row("Date of Birth:", P::dayOf({"date_of_birth"})),
        P::row("Gender:", P::shown([](const QJsonObject &r) {
                   const QString gender = P::raw(r, "gender");
                   return gender.isEmpty() ? QStringLiteral("N/A") : V::capitalised(gender);
               })),
        BinEntry::space(),
        P::section("Contact & Address"),
        P::row("Phone:", V::text(P::rule({"employee_phone", "phone"}, "N/A", QStringLiteral("N/A")))),
        P::row("Email:", V::text(P::rule({"employee_email", "email"}, "N/A", QStringLiteral("N/A")))),
        P::row("Emergency Contact:", P::textOrNA({"emergency_contact"})),
        P::row("Address:", P::textOrNA({"employee_address"})),
        P::row("Area:", P::textOrNA({"employee_area"})),
        P::row("Landmark:", P::textOrNA({"employee_landmark"})),
        P::row("City:", P::textOrNA({"employee_city"})),
        P::row("Pincode:", P::textOrNA({"employee_pincode"})),
        BinEntry::space(),
        P::section("Work Information"),
        P::row("Position:", V::text(P::rule({"position"}, "Staff"))),
        P::row("Work Type:", P::textOrNA({"work_type"})),
        P::row("Joining Date:", P::dayOf({"joining_date"})),
        BinEntry::space(),
        P::section("Salary & Attendance"),
        P::row("Salary Type:", P::shown([salaryType](const QJsonObject &r) {
                   const QString type = salaryType(r);
                   // Anything other than daily or hourly reads as Monthly, so a stored "weekly"
                   // does too.
                   return type == QLatin1String("daily") ? QStringLiteral("Daily")
                       : type == QLatin1String("hourly") ? QStringLiteral("Hourly")
                                                         : QStringLiteral("Monthly");
               })),
        P::row("Salary Amount:", P::shown([salaryType](const QJsonObject &r) {
                   const QString type = salaryType(r);
                   // The unit follows the same cases as the row above: "Hourly" ends in " / hour",
                   // and an unknown type in " / month". A new salary type needs a branch in both.
                   return V::amount(r.value(QStringLiteral("salary_amount"))) +
                       (type == QLatin1String("daily")        ? QStringLiteral(" / day")
                            : type == QLatin1String("hourly") ? QStringLiteral(" / hour")
                                                              : QStringLiteral(" / month"));
               })),
        P::row("Work Start Time:", P::shown([](const QJsonObject &r) { return clockText(r, "work_start_time"); })),
        P::row("Work End Time:", P::shown([](const QJsonObject &r) { return clockText(r, "work_end_time"); })),
        P::row("Working Days / Month:", P::shown([](const QJsonObject &r) { return binCountText(r, "working_days_per_month"); })),
        P::row("Days Off / Month:", P::shown([](const QJsonObject &r) { return binCountText(r, "days_off_per_month"); })),
        P::row("Weekly Off Days:", P::textOrNA({"weekly_off_days"})),
        P::row("Overtime Rate / Hour:", P::moneyOf({"overtime_rate_per_hour"})),
        P::row("Late Grace:",
               P::shown([](const QJsonObject &r) { return binCountText(r, "late_grace_minutes") + QStringLiteral(" min"); })),
        P::row("Half-day Min Hours:", P::shown([](const QJsonObject &r) { return binCountText(r, "half_day_min_hours"); })),
        P::row("Paid Leaves / Month:", P::shown([](const QJsonObject &r) { return binCountText(r, "paid_leaves_per_month"); })),
        BinEntry::attachment(P::fileButton({"id_proof_path"}, "View ID Proof", P::kBadge, P::kInstituteAccent,
                                           P::said(P::rule({"employee_name"}, "Unknown"), "ID Proof - ")))};
    return employees;
}

} // namespace

TESSA_CLIENT_BIN_TABS(registerEmployeeBinTabs)
{
    // DeletedBins::of keeps the first setup it makes for a kind, tabs included, so these must be
    // added before that kind's bin is first asked for; a tab added later would not reach it.
    DeletedBins::addTab(BusinessKind::Gym, 60, gymEmployeeBinTab());
    DeletedBins::addTab(BusinessKind::Library, 50, libraryEmployeeBinTab());
    DeletedBins::addTab(BusinessKind::Hotel, 50, hotelStaffBinTab());
    DeletedBins::addTab(BusinessKind::Institute, 50, instituteEmployeeBinTab());
}

// Salaries of employees worked out from their stored attendance and their
// salary settings, in paise with one rounding per amount (halves away from
// zero), saved, listed in pages, opened and deleted (softly: restorable for
// 30 days). Every employee and salary record named is checked against the
// caller's own records first.

#include "handlers/attendance_marks.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "http/router.h"
#include "store/amounts.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "store/business_categories.h"
#include "handlers/deleted_data.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <variant>

namespace tessa::backend {

namespace {

namespace AM = AttendanceMarks;

// Counts the first and the last day; the message in periodOf() repeats the number as text.
constexpr int kMaxPeriodDays = 93;
// The message in saveSalary() repeats this number too.
constexpr int kMaxNotes = 500;

Reply salOk(QJsonObject body)
{
    body.insert(QStringLiteral("success"), true);
    return Reply::json(body);
}

// A missing parameter and a blank one both read as empty text, so callers cannot tell them apart.
QString salParam(const ApiRequest &r, const QString &name)
{
    return r.param(name).value_or(QString()).trimmed();
}

// Taken from the services' clock in the server's local time zone, which thus decides when a new
// day may end a period.
QDate salToday(const Services &s)
{
    return QDateTime::fromMSecsSinceEpoch(s.clock()).date();
}

// The caller's live record of `kind` named by `text`.
std::optional<Record> salOwn(const Services &s, const Account &caller, const QString &kind, const QString &text)
{
    // Text that is not a whole number, zero and negative ids end here without asking the store.
    bool okay = false;
    const qint64 id = text.toLongLong(&okay);
    if (!okay || id <= 0)
        return std::nullopt;
    auto record = s.records.get(caller.id, id);
    // get() is not told the kind, so without this test an employee's id could be opened or deleted
    // as a salary record.
    if (!record || record->kind != kind)
        return std::nullopt;
    return record;
}

// num / den rounded, halves away from zero (num >= 0, den > 0).
qint64 roundedDiv(__int128 num, __int128 den)
{
    // Adds half the divisor before the division cuts off: 5 / 2 becomes 12 / 4 = 3, and 7 / 3
    // becomes 17 / 6 = 2. The 128-bit type leaves room for products such as paise times minutes.
    return qint64((2 * num + den) / (2 * den));
}

// Used only for values going into replies and stored records; sums are made in whole paise
// beforehand.
double rupeesOf(qint64 paise)
{
    return Amounts::rupees(paise);
}

// Minutes as hours with two decimals.
double hoursOf(qint64 minutes)
{
    // 95 minutes: 9500 / 60 is 158.33, rounded to 158, which gives 1.58 hours.
    return double(roundedDiv(__int128(minutes) * 100, 60)) / 100.0;
}

// Counts on timeOf() giving two digits each for hours and minutes with one sign between: 09:30
// becomes 9 * 60 + 30 = 570. A missing or unreadable time gives -1, because 0 is midnight.
int minutesOfDay(const QString &text)
{
    const QString t = AM::timeOf(text);
    if (t.isEmpty())
        return -1;
    return t.left(2).toInt() * 60 + t.mid(3, 2).toInt();
}

// What an employee's record says about their pay.
struct PaySettings {
    QString type;             // monthly, daily or hourly
    qint64 salary = 0;        // paise a month, day or hour
    qint64 overtimeRate = 0;  // paise an hour; 0: overtime is not paid
    int startMinute = -1;     // the shift; -1 when not set
    int shiftMinutes = 0;     // 0 when not known
    int graceMinutes = 0;
    int halfDayMinutes = 0;   // a day worked shorter is a half day; 0: none
    int paidLeavesPerMonth = 0;
    QSet<int> weeklyOff;      // days of the week (1 Monday ... 7 Sunday)
};

// Turns the employee's stored fields into values that calculate() can use without further tests:
// an entry that cannot be used falls back to a default instead of stopping the calculation.
PaySettings settingsOf(const QJsonObject &e)
{
    PaySettings p;
    const QString type = e.value("salary_type").toString().trimmed().toLower();
    // Anything but daily or hourly counts as monthly, a missing type included.
    p.type = type == QLatin1String("daily") || type == QLatin1String("hourly") ? type : QStringLiteral("monthly");
    p.salary = std::max<qint64>(0, Amounts::paise(e.value("salary_amount")).value_or(0));
    p.overtimeRate = std::max<qint64>(0, Amounts::paise(e.value("overtime_rate_per_hour")).value_or(0));
    // Hourly employees without a rate of their own get their ordinary hour's pay for overtime; for
    // the other types a rate of 0 stays 0.
    if (p.overtimeRate == 0 && p.type == QLatin1String("hourly"))
        p.overtimeRate = p.salary;
    p.startMinute = minutesOfDay(e.value("work_start_time").toString());
    const int end = minutesOfDay(e.value("work_end_time").toString());
    // An end before the start is a night shift: 22:00 to 06:00 gives 360 + 1440 - 1320 = 480
    // minutes. Equal times leave the length at 0, not known.
    if (p.startMinute >= 0 && end >= 0 && end != p.startMinute)
        p.shiftMinutes = end > p.startMinute ? end - p.startMinute : end + 24 * 60 - p.startMinute;
    // Accepts 1 to 99999 and reads everything else as 0. The upper bound keeps the cast to int in
    // range.
    auto whole = [&e](const char *key) {
        const auto v = Amounts::fixed(e.value(QLatin1String(key)), 0);
        return v && *v > 0 && *v < 100000 ? int(*v) : 0;
    };
    p.graceMinutes = whole("late_grace_minutes");
    p.paidLeavesPerMonth = whole("paid_leaves_per_month");
    // Held in hundredths of an hour: 4.5 hours are 450, and 450 * 60 / 100 gives 270 minutes. The
    // bound of 2400 is a whole day; a larger value is ignored.
    const auto half = Amounts::fixed(e.value("half_day_min_hours"), 2);
    if (half && *half > 0 && *half <= 2400)
        p.halfDayMinutes = int(*half * 60 / 100);
    // Accepts full and short English day names in any case, so "Sunday, sat" gives 7 and 6. The C
    // locale keeps the server's language out of it. Unknown names are skipped, and a repeated one
    // changes nothing in the set.
    for (const QString &name : e.value("weekly_off_days").toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
        for (int d = 1; d <= 7; ++d)
            if (name.trimmed().compare(QLocale::c().dayName(d), Qt::CaseInsensitive) == 0
                || name.trimmed().compare(QLocale::c().dayName(d, QLocale::ShortFormat), Qt::CaseInsensitive) == 0)
                p.weeklyOff.insert(d);
    return p;
}

// One day of the period as the salary counts it.
struct PayDay {
    QDate date;
    QString status; // present, half_day, absent, paid_leave, unpaid_leave, holiday, weekly_off, not_marked
    // Filled only for days marked present or half day; empty otherwise.
    QString checkIn, checkOut;
    qint64 workedMinutes = -1; // -1: not known
    // A part of workedMinutes, not an addition to it.
    qint64 overtimeMinutes = 0;
    bool late = false;
};

// Each status's share of a day's pay in halves, by salary type.
int payableHalves(const QString &type, const QString &status)
{
    // Counting in halves keeps half days in whole numbers until the final division.
    if (status == QLatin1String("present") || status == QLatin1String("paid_leave"))
        return 2;
    if (status == QLatin1String("half_day"))
        return 1;
    // Only a monthly salary covers holidays and weekly days off. For hourly pay the halves merely
    // show up as payable_days, since its amount comes from the minutes.
    if (type == QLatin1String("monthly") && (status == QLatin1String("holiday") || status == QLatin1String("weekly_off")))
        return 2;
    return 0;
}

// Brings stored spellings to the names used here: "half day" and "halfday" both become half_day.
// Late becomes present, as lateness is kept in PayDay::late. An unknown text gives an empty one,
// which calculate() treats like a day without a mark.
QString markStatus(const QString &stored)
{
    QString s = stored;
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (s == QLatin1String("late"))
        return QStringLiteral("present");
    if (s == QLatin1String("halfday"))
        return QStringLiteral("half_day");
    static const QStringList known{"present", "half_day", "absent", "leave", "paid_leave", "unpaid_leave", "holiday", "weekly_off"};
    return known.contains(s) ? s : QString();
}

struct Calculation {
    PaySettings pay;
    QList<PayDay> days;
    // The eight counters from present to notMarked add up to the days of the period; late and
    // missingOut count some of those days a second time.
    int present = 0, half = 0, absent = 0, paidLeave = 0, unpaidLeave = 0, holiday = 0, weeklyOff = 0, notMarked = 0,
        late = 0, missingOut = 0;
    // workedMinutes is the sum of the other two.
    qint64 workedMinutes = 0, overtimeMinutes = 0, regularMinutes = 0;
    int payableHalfDays = 0;
    qint64 basic = 0, overtime = 0;
    // Set for daily pay, and for monthly pay when the months touched are equally long; otherwise
    // there is no single rate to show.
    std::optional<qint64> perDayRate;
};

// First gives each day its status, hours and share of pay, then works out basic and overtime pay
// from the totals. Expects a period that periodOf() has checked. It writes nothing, so the preview
// and the saving get the same figures from the same records.
Calculation calculate(const Services &s, const Account &caller, const Record &employee, QDate from, QDate to)
{
    Calculation c;
    c.pay = settingsOf(employee.data);
    // Keyed by date; if a day had several marks, the last one read would replace the others.
    QHash<QDate, QJsonObject> marked;
    for (const AM::Mark &m : AM::marks(s.records, caller.id, RecordKinds::employeeAttendance, "employee_id",
                                       {employee.id}, from, to))
        marked.insert(m.date, m.data);
    // Keyed by year and month, so each calendar month in the period has its own allowance of paid
    // leaves.
    QHash<QPair<int, int>, int> leavesTaken;   // paid leaves used per month
    QMap<QPair<int, int>, int> halvesByMonth;  // payable halves per month
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        PayDay day;
        day.date = d;
        const auto mark = marked.constFind(d);
        const QString stored = mark == marked.constEnd() ? QString() : markStatus(AM::statusOf(*mark));
        // Asked of the mark itself, because markStatus() has already turned late into present.
        if (mark != marked.constEnd() && AM::statusOf(*mark) == QLatin1String("late"))
            day.late = true;
        // A mark wins over the weekly day off, so someone who worked on it is counted by the mark.
        // Only days without a usable mark fall back to the settings.
        if (stored.isEmpty())
            day.status = c.pay.weeklyOff.contains(d.dayOfWeek()) ? QStringLiteral("weekly_off") : QStringLiteral("not_marked");
        else
            day.status = stored;
        const QPair<int, int> month{d.year(), d.month()};
        if (day.status == QLatin1String("leave") || day.status == QLatin1String("paid_leave")) {
            // Marks of leave and of paid_leave draw on one allowance in date order. With two paid
            // leaves a month, the first two days stay paid and the third becomes unpaid_leave,
            // even if it was marked paid. A day marked unpaid_leave uses up none.
            int &taken = leavesTaken[month];
            day.status = taken < c.pay.paidLeavesPerMonth ? QStringLiteral("paid_leave") : QStringLiteral("unpaid_leave");
            taken += day.status == QLatin1String("paid_leave") ? 1 : 0;
        }
        // These two statuses come only from a mark, so mark can be dereferenced inside; a day
        // without one is weekly_off or not_marked.
        if (day.status == QLatin1String("present") || day.status == QLatin1String("half_day")) {
            day.checkIn = AM::timeOf(mark->value("check_in_time").toString());
            day.checkOut = AM::timeOf(mark->value("check_out_time").toString());
            const int in = minutesOfDay(day.checkIn), out = minutesOfDay(day.checkOut);
            // With a start at 09:00 and 10 minutes of grace, 09:10 is on time and 09:11 is late. A
            // day marked late stays late whatever its times say.
            if (in >= 0 && c.pay.startMinute >= 0 && in > c.pay.startMinute + c.pay.graceMinutes)
                day.late = true;
            if (in >= 0 && out >= 0) {
                // A check-out before the check-in is the next morning's.
                day.workedMinutes = out >= in ? out - in : out + 24 * 60 - in;
                // Hours can lower a present day to a half day but never raise a half day. This has
                // to come before the overtime test, which then passes over the shortened day.
                if (c.pay.halfDayMinutes > 0 && day.workedMinutes < c.pay.halfDayMinutes)
                    day.status = QStringLiteral("half_day");
                // Needs a full day and a known shift: 600 minutes worked in a shift of 540 give 60
                // of overtime.
                if (c.pay.shiftMinutes > 0 && day.status == QLatin1String("present"))
                    day.overtimeMinutes = std::max<qint64>(0, day.workedMinutes - c.pay.shiftMinutes);
            } else if (in >= 0) {
                // The day keeps its status and with it its share of monthly or daily pay. Only its
                // minutes are missing, so hourly pay gets nothing for it.
                ++c.missingOut;
            }
        }
        // Read only now, since the leave allowance and the hours may have changed the status
        // above.
        const QString &st = day.status;
        // A comparison adds 0 or 1, so exactly one of these eight counters moves for each day.
        c.present += st == QLatin1String("present");
        c.half += st == QLatin1String("half_day");
        c.absent += st == QLatin1String("absent");
        c.paidLeave += st == QLatin1String("paid_leave");
        c.unpaidLeave += st == QLatin1String("unpaid_leave");
        c.holiday += st == QLatin1String("holiday");
        c.weeklyOff += st == QLatin1String("weekly_off");
        c.notMarked += st == QLatin1String("not_marked");
        c.late += day.late;
        // Keeps the -1 of a day with unknown hours out of the totals.
        if (day.workedMinutes > 0) {
            c.workedMinutes += day.workedMinutes;
            c.overtimeMinutes += day.overtimeMinutes;
            c.regularMinutes += day.workedMinutes - day.overtimeMinutes;
        }
        const int halves = payableHalves(c.pay.type, st);
        c.payableHalfDays += halves;
        // Kept apart by month because monthly pay divides each month's share by that month's own
        // length.
        halvesByMonth[month] += halves;
        c.days.append(day);
    }
    if (c.pay.type == QLatin1String("monthly")) {
        // Each month's days at that month's rate: the month's salary over its
        // days; summed over one common denominator and rounded once.
        qint64 common = 1;
        QSet<int> lengths;
        // Starts at the first of the month on purpose of the stepping: from 31 January,
        // addMonths() would go to the end of February and then to late March, missing a period
        // that ends on 1 March.
        for (QDate d = QDate(from.year(), from.month(), 1); d <= to; d = d.addMonths(1)) {
            common = std::lcm(common, qint64(d.daysInMonth()));
            lengths.insert(d.daysInMonth());
        }
        __int128 sum = 0;
        for (auto it = halvesByMonth.begin(); it != halvesByMonth.end(); ++it) {
            const int length = QDate(it.key().first, it.key().second, 1).daysInMonth();
            // Take 3100000 paise with 10 paid days in January and 5 in a February of 28 days. The
            // common denominator is 868; January adds 20 halves * 28 = 560 and February 10 * 31 =
            // 310. The salary times 870, over 2 * 868, gives 1553571 paise.
            sum += __int128(c.pay.salary) * it.value() * (common / length);
        }
        // The 2 turns halves back into days. A 30-day month paid in full has 60 halves, which
        // cancel against 2 * 30 and leave exactly the salary.
        c.basic = roundedDiv(sum, __int128(2) * common);
        // July and August share a length and show a rate; September and October do not. The
        // rounded rate is only shown and plays no part in the basic pay.
        if (lengths.size() == 1)
            c.perDayRate = roundedDiv(c.pay.salary, *lengths.begin());
    } else if (c.pay.type == QLatin1String("daily")) {
        // 22 full days and one half day are 45 halves; at 50000 paise a day that gives 1125000.
        c.basic = roundedDiv(__int128(c.pay.salary) * c.payableHalfDays, 2);
        c.perDayRate = c.pay.salary;
    } else {
        // Overtime minutes are left out here and paid below at their own rate, so no minute is
        // paid twice.
        c.basic = roundedDiv(__int128(c.pay.salary) * c.regularMinutes, 60);
    }
    // 90 minutes at 10000 paise an hour give 15000. This applies to all three salary types.
    c.overtime = roundedDiv(__int128(c.pay.overtimeRate) * c.overtimeMinutes, 60);
    return c;
}

// Carries the verb along, so that the sentences built on it read right for one day and for
// several.
QString daysText(int n)
{
    return n == 1 ? QStringLiteral("1 day has") : QStringLiteral("%1 days have").arg(n);
}

// Only informs: no amount depends on these texts.
QJsonArray warningsOf(const Calculation &c)
{
    QJsonArray w;
    if (c.notMarked > 0)
        w.append(daysText(c.notMarked) + QStringLiteral(" no attendance marked; they are not paid."));
    if (c.missingOut > 0)
        w.append(daysText(c.missingOut) + QStringLiteral(" a check-in without a check-out; their hours are not counted."));
    // Cannot come up for hourly pay, whose rate falls back to the salary in settingsOf().
    if (c.overtimeMinutes > 0 && c.pay.overtimeRate == 0)
        w.append(QStringLiteral("Overtime is not paid: no overtime rate is set for this employee."));
    return w;
}

QJsonArray daysOf(const Calculation &c)
{
    QJsonArray rows;
    // Five characters keep the hours and minutes and drop anything after them, such as seconds. A
    // missing time goes out as null.
    auto orNull = [](const QString &t) { return t.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(t.left(5)); };
    // The status sent is the final one, after the leave and half-day rules, and can differ from
    // the stored mark. Unknown hours go out as null, so that they do not look like a day of no
    // work.
    for (const PayDay &d : c.days)
        rows.append(QJsonObject{{"date", d.date.toString(Qt::ISODate)},
                                {"weekday", QLocale::c().dayName(d.date.dayOfWeek(), QLocale::ShortFormat)},
                                {"status", d.status},
                                {"check_in", orNull(d.checkIn)},
                                {"check_out", orNull(d.checkOut)},
                                {"worked_hours", d.workedMinutes < 0 ? QJsonValue(QJsonValue::Null)
                                                                     : QJsonValue(hoursOf(d.workedMinutes))},
                                {"overtime_hours", hoursOf(d.overtimeMinutes)},
                                {"late", d.late}});
    return rows;
}

// saveSalary() builds the stored record on this object and listKeys() names several of its keys,
// so renaming one here also affects records that are already saved.
QJsonObject summaryOf(const Calculation &c, QDate from, QDate to)
{
    // 45 halves show as 22.5 payable days. daysTo() leaves out one end, hence the 1: from 1 to 31
    // January it gives 30, and the total is 31.
    return {{"present_days", c.present},         {"half_days", c.half},
            {"absent_days", c.absent},           {"paid_leave_days", c.paidLeave},
            {"unpaid_leave_days", c.unpaidLeave}, {"holiday_days", c.holiday},
            {"weekly_off_days", c.weeklyOff},    {"not_marked_days", c.notMarked},
            {"late_count", c.late},              {"worked_hours", hoursOf(c.workedMinutes)},
            {"overtime_hours", hoursOf(c.overtimeMinutes)}, {"payable_days", c.payableHalfDays / 2.0},
            {"payable_hours", hoursOf(c.regularMinutes)},   {"total_days", int(from.daysTo(to)) + 1}};
}

QJsonObject earningsOf(const Calculation &c)
{
    // Gross pay is added up in paise and converted afterwards, so no error of floating-point
    // addition gets in.
    QJsonObject e{{"salary_type", c.pay.type},
                  {"salary_amount", rupeesOf(c.pay.salary)},
                  {"basic_pay", rupeesOf(c.basic)},
                  {"overtime_pay", rupeesOf(c.overtime)},
                  {"overtime_rate", rupeesOf(c.pay.overtimeRate)},
                  {"gross_pay", rupeesOf(c.basic + c.overtime)}};
    // Without a single rate the key is left out altogether, not sent as null.
    if (c.perDayRate)
        e.insert("per_day_rate", rupeesOf(*c.perDayRate));
    return e;
}

struct Period {
    // Filled in only by periodOf(), so holding a Period means that its checks were passed.
    Record employee;
    QDate from, to;
};

// The employee and the period a call names, or the refusal.
std::variant<Period, Reply> periodOf(const Services &s, const ApiRequest &r, const Account &caller)
{
    // Comes before the dates, so an id that is not an employee of the caller gets its 404 whatever
    // the period says.
    const auto employee = salOwn(s, caller, RecordShapes::employee().kind, salParam(r, "employee_id"));
    if (!employee)
        return Reply::failure(404, QStringLiteral("Employee not found"));
    const QDate from = AM::dateOf(salParam(r, "start_date")), to = AM::dateOf(salParam(r, "end_date"));
    if (!from.isValid() || !to.isValid() || to < from)
        return Reply::failure(400, QStringLiteral("Invalid salary period"));
    // Both ends count: 1 January to 3 April of a common year is 92 + 1 = 93 days and still
    // allowed.
    if (from.daysTo(to) + 1 > kMaxPeriodDays)
        return Reply::failure(400, QStringLiteral("The period cannot be longer than 93 days."));
    // Both limits are allowed themselves: a period may start on 1 January 2020 and end today.
    if (from < QDate(2020, 1, 1) || to > salToday(s))
        return Reply::failure(400, QStringLiteral("The period must lie between 1 January 2020 and today."));
    // Without this, settingsOf() would turn a missing or negative salary into 0 and the
    // calculation would go on with it.
    if (Amounts::paise(employee->data.value("salary_amount")).value_or(0) <= 0)
        return Reply::failure(400, QStringLiteral("Salary is not set for this employee."));
    return Period{*employee, from, to};
}

// toString() of a missing value is empty text, so all three keys are present in the reply even
// when the record lacks them.
QJsonObject employeeOf(const Record &e)
{
    return {{"employee_name", e.data.value("employee_name").toString()},
            {"employee_image_path", e.data.value("employee_image_path").toString()},
            {"position", e.data.value("position").toString()}};
}

// Employees without a salary are listed too, with an amount of 0; periodOf() refuses them when a
// calculation is asked for.
Reply salaryEmployees(Services &s, const ApiRequest &, const Account &caller)
{
    QJsonArray rows;
    for (const Record &r : s.records.list(caller.id, RecordShapes::employee().kind)) {
        const QJsonObject &d = r.data;
        const QString type = d.value("salary_type").toString().trimmed().toLower();
        // The id is what the other calls expect as their employee_id parameter; the employee_id in
        // this row is the code the business gave the employee.
        rows.append(QJsonObject{{"id", r.id},
                                {"employee_name", d.value("employee_name").toString()},
                                {"position", d.value("position").toString()},
                                {"employee_id", d.value("employee_id").toString()},
                                {"employee_image_path", d.value("employee_image_path").toString()},
                                {"salary_amount", rupeesOf(Amounts::paise(d.value("salary_amount")).value_or(0))},
                                {"salary_type", type.isEmpty() ? QStringLiteral("monthly") : type}});
    }
    return salOk({{"employees", rows}});
}

// The caller's live salary record of the period's employee whose period
// overlaps it: one month is paid once, never twice.
std::optional<Record> overlappingSalary(const Services &s, const Account &caller, const Period &p)
{
    // The employee and the period read from each stored text; only the one found is kept.
    static const QList<QByteArray> read{"employee_id", "period_start", "period_end"};
    std::optional<Record> found;
    // Returning true asks for the next record, so another employee's salary and one that does not
    // overlap both pass by; the first hit ends the search.
    s.records.forEach(caller.id, RecordShapes::salary().kind, [&](Record &&rec) {
        const QList<QJsonValue> v = rec.data.values(read);
        // Goes through a variant so that an id stored as a number and one stored as text compare
        // alike.
        if (v[0].toVariant().toLongLong() != p.employee.id)
            return true;
        const QDate start = QDate::fromString(v[1].toString(), Qt::ISODate);
        const QDate end = QDate::fromString(v[2].toString(), Qt::ISODate);
        // Two periods overlap when each starts no later than the other ends: 1 to 15 January meets
        // 15 to 31 January, because both hold the 15th, but not 16 to 31 January. Records with
        // unreadable dates are passed over.
        if (start.isValid() && end.isValid() && start <= p.to && p.from <= end)
            found = std::move(rec);
        return !found;
    });
    return found;
}

QString overlapText(const Record &rec)
{
    // Turns the stored ISO date into a form like 5 Jan 2024, in English whatever the server's
    // locale.
    const auto day = [&rec](const char *key) {
        return QLocale(QLocale::English)
            .toString(QDate::fromString(rec.data.value(QLatin1String(key)).toString(), Qt::ISODate), QStringLiteral("d MMM yyyy"));
    };
    return QStringLiteral("A salary for this employee is already saved for %1 to %2. Delete it first to save this period again.")
        .arg(day("period_start"), day("period_end"));
}

// A preview that saves nothing. An overlap with a saved salary is only a warning here, whereas
// saveSalary() refuses it.
Reply calculateSalary(Services &s, const ApiRequest &r, const Account &caller)
{
    auto period = periodOf(s, r, caller);
    // get_if() gives null when the variant holds a Period, so the get() that follows cannot throw.
    if (auto *refusal = std::get_if<Reply>(&period))
        return *refusal;
    const Period &p = std::get<Period>(period);
    const Calculation c = calculate(s, caller, p.employee, p.from, p.to);
    QJsonArray warnings = warningsOf(c);
    // Placed ahead of the other warnings, since this is the one that would keep the period from
    // being saved.
    if (const auto saved = overlappingSalary(s, caller, p))
        warnings.prepend(overlapText(*saved));
    return salOk({{"employee", employeeOf(p.employee)},
                  {"earnings", earningsOf(c)},
                  {"summary", summaryOf(c, p.from, p.to)},
                  {"attendance", daysOf(c)},
                  {"warnings", warnings}});
}

// "1500", "1500.5", "0.00": up to eight digits before the point and two after.
std::optional<qint64> moneyOf(const QString &text)
{
    // The pattern alone would also accept empty text and a lone point, hence the two tests beside
    // it: empty means nothing was entered and gives 0, a lone point is refused. A minus sign never
    // fits.
    static const QRegularExpression shape(QStringLiteral("^\\d{0,8}(\\.\\d{0,2})?$"));
    if (text.isEmpty())
        return 0;
    if (!shape.match(text).hasMatch() || text == QLatin1String("."))
        return std::nullopt;
    return Amounts::paise(QJsonValue(text));
}

// Works the pay out again from the stored attendance instead of taking amounts from the preview.
// Besides the employee and the period, the client supplies just the bonus, the deductions and the
// notes.
Reply saveSalary(Services &s, const ApiRequest &r, const Account &caller)
{
    auto period = periodOf(s, r, caller);
    if (auto *refusal = std::get_if<Reply>(&period))
        return *refusal;
    const Period &p = std::get<Period>(period);
    if (const auto saved = overlappingSalary(s, caller, p))
        return Reply::failure(409, overlapText(*saved));
    const auto bonus = moneyOf(salParam(r, "bonus"));
    const auto deductions = moneyOf(salParam(r, "deductions"));
    if (!bonus || !deductions)
        return Reply::failure(400, QStringLiteral("Bonus and deductions must be amounts of up to 8 digits and 2 decimals."));
    const QString notes = salParam(r, "notes");
    if (notes.size() > kMaxNotes)
        return Reply::failure(400, QStringLiteral("Notes cannot be longer than 500 characters."));
    const Calculation c = calculate(s, caller, p.employee, p.from, p.to);
    const qint64 gross = c.basic + c.overtime;
    // Keeps the net salary from falling below zero; exactly zero is allowed.
    if (*deductions > gross + *bonus)
        return Reply::failure(400, QStringLiteral("Deductions cannot be more than gross pay plus bonus."));
    // From here on the record is a snapshot: figures, name and position are copied in, so later
    // changes to the attendance or the employee leave a saved salary as it was.
    QJsonObject data = summaryOf(c, p.from, p.to);
    const QJsonObject e = employeeOf(p.employee);
    data.insert("employee_id", p.employee.id);
    // In a salary record employee_id holds the id of the employee's record, so the business's own
    // code needs a key of its own.
    data.insert("employee_code", p.employee.data.value("employee_id").toString());
    data.insert("employee_name", e.value("employee_name"));
    data.insert("employee_position", e.value("position"));
    data.insert("employee_image_path", e.value("employee_image_path"));
    data.insert("salary_type", c.pay.type);
    data.insert("salary_amount", rupeesOf(c.pay.salary));
    data.insert("period_start", p.from.toString(Qt::ISODate));
    data.insert("period_end", p.to.toString(Qt::ISODate));
    data.insert("basic_pay", rupeesOf(c.basic));
    data.insert("overtime_pay", rupeesOf(c.overtime));
    data.insert("overtime_rate", rupeesOf(c.pay.overtimeRate));
    data.insert("bonus", rupeesOf(*bonus));
    data.insert("deductions", rupeesOf(*deductions));
    // For example 1500000 gross + 50000 bonus - 20000 deductions = 1530000 paise, stored as 15300
    // rupees.
    data.insert("net_salary", rupeesOf(gross + *bonus - *deductions));
    data.insert("notes", notes);
    data.insert("attendance", daysOf(c));
    // UTC in ISO form makes the order of the texts the order of the times, which the sorting in
    // salaryRecords() depends on.
    data.insert("created_at", QDateTime::fromMSecsSinceEpoch(s.clock(), Qt::UTC).toString(Qt::ISODate));
    const auto id = s.records.insert(caller.id, RecordShapes::salary().kind, data);
    if (!id)
        return Reply::failure(500, QStringLiteral("Could not save the salary"));
    return salOk({{"message", "Salary saved successfully"}, {"record_id", *id}});
}

// What a row of the list carries. The days under attendance are left out and come with
// salaryRecordDetails().
const QStringList &listKeys()
{
    static const QStringList keys{"employee_name",   "employee_position", "employee_image_path", "salary_type",
                                  "net_salary",      "period_start",      "period_end",          "total_days",
                                  "present_days",    "absent_days",       "paid_leave_days",     "unpaid_leave_days",
                                  "overtime_hours",  "created_at"};
    return keys;
}

// Goes over the salary records once to filter, count and total them, then sorts no further than
// needed and reads only the asked page in full. The count and total_net therefore cover all
// matches, not just the page.
Reply salaryRecords(Services &s, const ApiRequest &r, const Account &caller)
{
    bool okay = false;
    const int page = salParam(r, "page").isEmpty() ? 1 : salParam(r, "page").toInt(&okay);
    // okay is still false when no page was sent, so it only counts when there was one to read.
    if (!salParam(r, "page").isEmpty() && (!okay || page < 1))
        return Reply::failure(400, QStringLiteral("Invalid page"));
    // Text that is not a number reads as 0 and is raised to 1; anything above 100 is cut to 100.
    const int limit = salParam(r, "limit").isEmpty() ? 20 : std::clamp(salParam(r, "limit").toInt(), 1, 100);
    // A missing or unreadable year or month reads as 0, which means no filter on it.
    const int year = salParam(r, "year").toInt();
    const int month = salParam(r, "month").toInt();
    if (month < 0 || month > 12 || year < 0 || year > 9999)
        return Reply::failure(400, QStringLiteral("Invalid month or year"));
    const QString search = salParam(r, "search").toLower();

    // Each record's values read in one pass over its stored text as it
    // comes from the store, only its id kept; the page's records read again.
    struct Row {
        QString createdAt;
        qint64 id;
    };
    // The period only where a month is asked for.
    static const QList<QByteArray> sorted{"created_at", "net_salary"};
    // The values are used by position: 0 and 1 mean the same in both lists, while 2 and 3 exist
    // only in this one and are read only when byMonth is set.
    static const QList<QByteArray> dated{"created_at", "net_salary", "period_start", "period_end"};
    const bool byMonth = year > 0 || month > 0;
    std::vector<Row> rows;
    qint64 total = 0;
    s.records.forEach(caller.id, RecordShapes::salary().kind, [&](const Record &rec) {
        const RecordData &d = rec.data; // read from the stored text: a record's days are not parsed
        const QList<QJsonValue> v = d.values(byMonth ? dated : sorted);
        if (byMonth) {
            const QDate start = QDate::fromString(v[2].toString(), Qt::ISODate);
            const QDate end = QDate::fromString(v[3].toString(), Qt::ISODate);
            // A record counts in every month its period touches.
            bool touches = false;
            // 20 January to 5 March is tried as January, February and March; starting at the first
            // of the month keeps addMonths() from stepping past the last one. A 0 matches any year
            // or month, so month 3 alone finds March of every year. A record with an unreadable
            // date touches no month and is left out.
            for (QDate m = QDate(start.year(), start.month(), 1); start.isValid() && end.isValid() && m <= end && !touches;
                 m = m.addMonths(1))
                touches = (year == 0 || m.year() == year) && (month == 0 || m.month() == month);
            if (!touches)
                return true;
        }
        if (!search.isEmpty()) {
            // The line breaks keep a search text from matching across the end of one value and the
            // start of the next.
            const QString hay = d.value("employee_name").toString() + QLatin1Char('\n') + d.value("employee_code").toString()
                                + QLatin1Char('\n') + QString::number(d.value("employee_id").toInteger());
            if (!hay.toLower().contains(search))
                return true;
        }
        total += Amounts::paise(v[1]).value_or(0);
        rows.push_back({v[0].toString(), rec.id});
        return true;
    });
    // Newest first (the ids make the order whole); only as far as the page's last.
    const qsizetype first = qsizetype(page - 1) * limit;
    // Page 2 with a limit of 20 needs the newest 40 in order. The size caps this, so a page beyond
    // the end gives an empty list instead of an error.
    const auto upTo = rows.begin() + std::min<qsizetype>(qsizetype(rows.size()), first + limit);
    std::partial_sort(rows.begin(), upTo, rows.end(), [](const Row &a, const Row &b) {
        return a.createdAt != b.createdAt ? a.createdAt > b.createdAt : a.id > b.id;
    });
    QJsonArray out;
    for (qsizetype i = first; i < qsizetype(rows.size()) && i < first + limit; ++i) {
        const std::optional<Record> rec = s.records.get(caller.id, rows[size_t(i)].id);
        // A record that is gone by the time it is read again is skipped, so a page can hold fewer
        // rows than its limit.
        if (!rec)
            continue;
        QJsonObject item{{"id", rec->id}};
        for (const QString &key : listKeys())
            item.insert(key, rec->data.value(key));
        out.append(item);
    }
    // Rounds up: 41 matches at 20 a page give 60 / 20 = 3 pages, and no matches give 0.
    const int pages = int((qsizetype(rows.size()) + limit - 1) / limit);
    return salOk({{"records", out},
                  {"pagination", QJsonObject{{"page", page}, {"limit", limit}, {"total_pages", pages},
                                             {"has_more", first + limit < qsizetype(rows.size())}}},
                  {"totals", QJsonObject{{"count", int(rows.size())}, {"total_net", rupeesOf(total)}}}});
}

// Shared by the details and the delete call, so both answer alike to an id that is malformed,
// unknown or of another kind.
Reply refusedRecord()
{
    return Reply::failure(404, QStringLiteral("Salary record not found."));
}

Reply salaryRecordDetails(Services &s, const ApiRequest &r, const Account &caller)
{
    const auto rec = salOwn(s, caller, RecordShapes::salary().kind, salParam(r, "record_id"));
    if (!rec)
        return refusedRecord();
    QJsonObject record = rec->data;
    record.insert("id", rec->id);
    // A record without stored days gets an empty array, so the client can go through it without a
    // test.
    if (!record.value("attendance").isArray())
        record.insert("attendance", QJsonArray());
    return salOk({{"record", record}});
}

Reply deleteSalaryRecord(Services &s, const ApiRequest &r, const Account &caller)
{
    const auto rec = salOwn(s, caller, RecordShapes::salary().kind, salParam(r, "record_id"));
    if (!rec)
        return refusedRecord();
    // Works on the id of the record that salOwn() has found, not on the client's text.
    if (!s.records.softDelete(caller.id, rec->id))
        return Reply::failure(500, QStringLiteral("Could not delete the salary record"));
    // The window is the store's own constant, so the date told to the client follows any change to
    // it.
    const QDateTime until = QDateTime::fromMSecsSinceEpoch(s.clock() + RecordStore::kRestoreWindowMs, Qt::UTC);
    return salOk({{"message", "Salary record deleted"}, {"restore_before", until.toString(Qt::ISODate)}});
}

} // namespace

// addBusiness() hands the calling account to each handler, and the handlers' lookups all depend on
// it.
TESSA_ROUTES(registerSalaryRoutes)(Router &router, Services &services)
{
    // The stored lambdas copy this pointer, so the services have to outlive the router's handlers.
    Services *sp = &services;
    auto post = [&router, sp](const QString &path, Reply (*handler)(Services &, const ApiRequest &, const Account &)) {
        router.addBusiness(HttpMethod::Post, path,
                           [sp, handler](const ApiRequest &r, const Account &c) { return handler(*sp, r, c); });
    };
    post(QStringLiteral("/institute/get_salary_employees1"), salaryEmployees);
    post(QStringLiteral("/institute/calculate_salary1"), calculateSalary);
    post(QStringLiteral("/institute/save_salary1"), saveSalary);
    post(QStringLiteral("/institute/get_salary_records1"), salaryRecords);
    post(QStringLiteral("/institute/get_salary_record_details1"), salaryRecordDetails);
    // POST calls that only read are marked by path, so a path renamed above has to be renamed here
    // as well.
    for (const char *reading : {"get_salary_employees1", "get_salary_records1", "get_salary_record_details1"})
        router.setReadsOnly(HttpMethod::Post, QStringLiteral("/institute/") + QLatin1String(reading));
    post(QStringLiteral("/institute/delete_salary_record1"), deleteSalaryRecord);
}

namespace {

// A salary record names its employee's record: the code the business gave
// the employee and the photo come from there.
void fillDeletedSalary(const RecordStore &records, qint64 owner, QJsonObject &o)
{
    // A missing or unreadable id becomes 0, which skips the lookup below and leaves the object as
    // it is.
    const qint64 employeeId = o.value("employee_id").toVariant().toLongLong();
    const std::optional<Record> employee =
        employeeId > 0 ? records.get(owner, employeeId, RecordStore::Which::All) : std::nullopt;
    // Guards against an id that belongs to a record of another kind, whose fields would mean
    // something else.
    if (!employee || employee->kind != RecordKinds::employee)
        return;
    DeletedData::putIfMissing(o, "employee_code", employee->data.value("employee_id"));
    // The photo is taken over only when the salary has none and the employee has one, so a stored
    // path is never replaced.
    if (o.value("employee_image_path").toString().isEmpty() && !employee->data.value("employee_image_path").toString().isEmpty())
        o.insert("employee_image_path", employee->data.value("employee_image_path"));
}

// Both tabs below share the salary kind and the filling; only the names passed in differ.
DeletedData::Tab salaryBinTab(QString list, QString answerKey, QString restore, QString idField)
{
    DeletedData::Tab t = DeletedData::tab(RecordKinds::salary, std::move(list), std::move(answerKey), std::move(restore),
                                          std::move(idField));
    t.fill = fillDeletedSalary;
    return t;
}

} // namespace

TESSA_BIN_TABS(addSalaryBinTabs)
{
    // Library and institute each get a tab over the same kind of record, under their own call
    // names, answer keys and id fields.
    DeletedData::addTab(BusinessCategories::library, 70,
                        salaryBinTab("list_salaries", "salaries", "restore_salary", "salary_id"));
    DeletedData::addTab(BusinessCategories::institute, 60,
                        salaryBinTab("list_salary_records", "salary_records", "restore_salary_record", "salary_record_id"));
}

// The path has to stay the one registered above, and "records" the key under which salaryRecords()
// sends its rows.
TESSA_SERVED_KIND(RecordKinds::salary,
                   {ServedKinds::everyBusiness(), "/institute/get_salary_records1",
                   Form, {{"page", "1"}}, "records"});

} // namespace tessa::backend

// Salary calls over real HTTP: the pay worked out from stored attendance to
// the paisa for each salary type, the save checked again on the server
// (amount rules, deductions never above gross pay plus bonus), the records
// in pages without repeats and with their filters, the soft delete, and
// every call refusing another account's employees and records.

#include "backend_test_kit.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

using Fields = QList<QPair<QString, QString>>;

// The id in the fields and the token are passed separately by the callers, which lets a test send
// one account's id with another's token. The list is taken by value, so prepending leaves the
// caller's copy alone.
Fields salFields(const Owner &o, Fields fields)
{
    fields.prepend({"user_id", QString::number(o.id)});
    return fields;
}

// Fixes today at 10 April 2026. March is then wholly past and can be calculated and saved, while a
// period ending on 11 April lies in the future. Call it before any request whose period is checked
// against today.
void pinClock(Fixture &f)
{
    *f.now = QDateTime(QDate(2026, 4, 10), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
}

// Shared terms for the staff in these tests: Sunday off, ten minutes' grace, one paid leave a
// month. The overtime rate and half-day hours are JSON values so that a test can pass a number or
// "" for not set. The employee_id here is a staff code such as E-ASH, not the record id the calls
// use.
QJsonObject staffMember(const QString &name, const QString &type, const QString &amount, const QString &start,
                        const QString &end, const QJsonValue &overtimeRate, const QJsonValue &halfDay)
{
    return {{"employee_name", name},        {"employee_id", "E-" + name.left(3).toUpper()},
            {"position", "Teacher"},        {"employee_image_path", ""},
            {"salary_type", type},          {"salary_amount", amount},
            {"work_start_time", start},     {"work_end_time", end},
            {"weekly_off_days", "Sunday"},  {"late_grace_minutes", 10},
            {"half_day_min_hours", halfDay}, {"paid_leaves_per_month", 1},
            {"overtime_rate_per_hour", overtimeRate}};
}

// Writes attendance straight into the store, without an HTTP call. The employee argument is the
// employee's record id, and a time left out is stored as an empty string. Marks stay for the rest
// of the test, so later calculations over the same dates see them.
void mark(Fixture &f, const Owner &o, qint64 employee, const QString &date, const QString &status,
          const QString &in = {}, const QString &out = {})
{
    f.backend->records().insert(o.id, RecordKinds::employeeAttendance,
                                {{"employee_id", employee}, {"date", date}, {"status", status},
                                 {"check_in_time", in}, {"check_out_time", out}, {"notes", ""}});
}

Answer calculateFor(Fixture &f, const Owner &o, qint64 employee, const QString &from, const QString &to)
{
    return f.client->postForm("/institute/calculate_salary1",
                              salFields(o, {{"employee_id", QString::number(employee)}, {"start_date", from}, {"end_date", to}}),
                              o.token);
}

// The period is fixed to March 2026, so two calls for one employee collide unless the first record
// is deleted in between. Amounts are sent as text, which lets malformed ones such as "1,000" reach
// the server unchanged.
Answer saveFor(Fixture &f, const Owner &o, qint64 employee, const QString &bonus, const QString &deductions,
               const QString &notes = {})
{
    return f.client->postForm("/institute/save_salary1",
                              salFields(o, {{"employee_id", QString::number(employee)}, {"start_date", "2026-03-01"},
                                            {"end_date", "2026-03-31"}, {"bonus", bonus}, {"deductions", deductions},
                                            {"notes", notes}}),
                              o.token);
}

// Amounts are compared as whole paise because a double cannot hold most two-decimal values
// exactly: 11129.03 becomes 1112903. A missing value, or one sent as a string, reads as 0.
qint64 amountPaise(const QJsonValue &v)
{
    return qRound64(v.toDouble() * 100);
}

} // namespace

// Each slot starts its own Fixture and creates the accounts it needs, except the demo test, which
// reads accounts the backend has already filled. Attendance and employees are placed directly in
// the store, while calculating, saving, listing and deleting go through the client.
class SalaryCallsTest : public QObject
{
    Q_OBJECT

private slots:
    // March 2026 (31 days, five Sundays) for a monthly, a daily and an
    // hourly employee: every count, hour and amount of the answer.
    void calculationFromAttendance()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        pinClock(f);
        const Owner me = addOwner(f, "me@salary.test");
        const QString kind = RecordShapes::employee().kind;
        // A failed insert yields id 0 here, which shows up later as a failed calculation rather
        // than at this line.
        auto add = [&](const QJsonObject &data) { return f.backend->records().insert(me.id, kind, data).value_or(0); };
        const qint64 monthly = add(staffMember("Asha", "monthly", "30000", "09:00", "18:00", 150, 4));
        const qint64 daily = add(staffMember("Ravi", "Daily", "801.25", "09:00", "18:00", "", 4));
        // Neither an overtime rate nor half-day hours are set, so the hourly case below exercises
        // the fallback for overtime.
        const qint64 hourly = add(staffMember("Meena", "hourly", "123.45", "09:00", "17:00", "", ""));

        // Five minutes after the start is within the ten minutes' grace, so this day does not add
        // to late_count.
        mark(f, me, monthly, "2026-03-02", "present", "09:05:00", "18:00:00");
        // Overtime is the time worked beyond the shift's length, not the time after its end: 10 h
        // 10 min less 9 h gives 70 minutes, although check-out is 90 minutes after 18:00.
        mark(f, me, monthly, "2026-03-03", "present", "09:20:00", "19:30:00"); // late, 70 minutes over
        mark(f, me, monthly, "2026-03-04", "present", "09:00:00", "12:00:00"); // 3 hours: a half day
        mark(f, me, monthly, "2026-03-05", "absent");
        mark(f, me, monthly, "2026-03-06", "leave"); // the month's one paid leave
        mark(f, me, monthly, "2026-03-07", "leave"); // beyond it: unpaid
        mark(f, me, monthly, "2026-03-09", "holiday");
        mark(f, me, monthly, "2026-03-10", "present", "09:00:00"); // no check-out
        mark(f, me, monthly, "2026-03-11", "present", "22:00:00", "06:30:00"); // over midnight, late
        // Leaves absent_days at 1 for March, but falls inside the February to March span
        // calculated further down.
        mark(f, me, monthly, "2026-02-27", "absent"); // outside the period

        const Answer a = calculateFor(f, me, monthly, "2026-03-01", "2026-03-31");
        QCOMPARE(a.status, 200);
        QCOMPARE(a.json.value("success"), QJsonValue(true));
        const QJsonObject sum = a.json.value("summary").toObject();
        // Payable days are 4 present + 0.5 half day + 1 paid leave + 1 holiday + 5 Sundays = 11.5.
        // Worked time is 535 + 610 + 180 + 510 = 1,835 minutes, or 30.58 hours; taking off the 70
        // overtime minutes leaves 29.42 payable hours. The day without a check-out counts as
        // present but adds no hours.
        const QList<QPair<const char *, double>> counts{
            {"present_days", 4},   {"half_days", 1},        {"absent_days", 1},    {"paid_leave_days", 1},
            {"unpaid_leave_days", 1}, {"holiday_days", 1},  {"weekly_off_days", 5}, {"not_marked_days", 17},
            {"late_count", 2},     {"worked_hours", 30.58}, {"overtime_hours", 1.17}, {"payable_days", 11.5},
            {"payable_hours", 29.42}, {"total_days", 31}};
        // qFuzzyCompare is relative and unreliable around zero, so both sides are raised by 1. A
        // key missing from the answer reads as 0 and fails, since every expected value is above
        // zero.
        for (const auto &[key, value] : counts)
            QVERIFY2(qFuzzyCompare(sum.value(key).toDouble() + 1, value + 1),
                     qPrintable(QString("%1: %2").arg(key).arg(sum.value(key).toDouble())));
        const QJsonObject pay = a.json.value("earnings").toObject();
        QCOMPARE(pay.value("salary_type").toString(), QString("monthly"));
        // 30,000 x 11.5 / 31 = 11,129.0322...
        QCOMPARE(amountPaise(pay.value("basic_pay")), 1112903);
        QCOMPARE(amountPaise(pay.value("overtime_pay")), 17500); // 70 minutes at 150 an hour
        QCOMPARE(amountPaise(pay.value("gross_pay")), 1130403);
        // The rate is rounded for display but basic pay is not built from it: 967.74 x 11.5 would
        // give 11,129.01, two paise short of the amount checked above.
        QCOMPARE(amountPaise(pay.value("per_day_rate")), 96774);
        QCOMPARE(amountPaise(pay.value("overtime_rate")), 15000);
        // There is one entry for each day of the period, marked or not, in date order, so index n
        // is March n + 1.
        const QJsonArray days = a.json.value("attendance").toArray();
        QCOMPARE(days.size(), 31);
        const QJsonObject night = days.at(10).toObject();
        QCOMPARE(night.value("date").toString(), QString("2026-03-11"));
        // The check-out is earlier on the clock than the check-in, so it is taken as the next
        // morning: 22:00 to 06:30 is 8.5 hours, counted on the day of the check-in.
        QCOMPARE(night.value("worked_hours").toDouble(), 8.5);
        QCOMPARE(night.value("late"), QJsonValue(true));
        // The status in the answer is worked out, not copied: 4 March was stored as present and 7
        // March as leave.
        QCOMPARE(days.at(3).toObject().value("status").toString(), QString("half_day"));
        QCOMPARE(days.at(6).toObject().value("status").toString(), QString("unpaid_leave"));
        // The empty check-out time in the store comes back as null, not as an empty string.
        QVERIFY(days.at(9).toObject().value("check_out").isNull());
        QCOMPARE(days.at(0).toObject().value("status").toString(), QString("weekly_off"));
        QCOMPARE(days.at(12).toObject().value("status").toString(), QString("not_marked"));
        const QJsonArray warnings = a.json.value("warnings").toArray();
        QCOMPARE(warnings.size(), 2); // days not marked, a check-in without a check-out
        QCOMPARE(a.json.value("employee").toObject().value("employee_name").toString(), QString("Asha"));

        // Daily: two and a half days' wage (a half of a paisa goes up).
        mark(f, me, daily, "2026-03-02", "present", "09:00:00", "18:00:00");
        // Two hours is under the four needed for a full day, so this counts as half.
        mark(f, me, daily, "2026-03-03", "present", "09:00:00", "11:00:00");
        mark(f, me, daily, "2026-03-05", "leave");
        mark(f, me, daily, "2026-03-09", "holiday"); // a daily wage pays no holiday
        const QJsonObject d = calculateFor(f, me, daily, "2026-03-01", "2026-03-31").json.value("earnings").toObject();
        // The employee was stored with the type "Daily"; the answer gives it in lower case.
        QCOMPARE(d.value("salary_type").toString(), QString("daily"));
        // One full day, one half day and one paid leave make 2.5 days: 801.25 x 2.5 = 2,003.125,
        // rounded up to 2,003.13. The Sundays add nothing, unlike for the monthly employee.
        QCOMPARE(amountPaise(d.value("basic_pay")), 200313);
        QCOMPARE(amountPaise(d.value("gross_pay")), 200313);

        // Hourly: hours inside the shift at the rate, the rest as overtime at
        // the same rate when no overtime rate is set.
        mark(f, me, hourly, "2026-03-02", "present", "09:00:00", "18:10:00");
        // Twenty minutes of work are still paid by the hour, bringing the hours within the shift
        // to 8 h 20 min.
        mark(f, me, hourly, "2026-03-03", "present", "10:00:00", "10:20:00");
        const Answer h = calculateFor(f, me, hourly, "2026-03-01", "2026-03-31");
        const QJsonObject he = h.json.value("earnings").toObject();
        // 123.45 x 8 h 20 min = 1,028.75.
        QCOMPARE(amountPaise(he.value("basic_pay")), 102875);
        // The 70 minutes past the eight-hour shift cost 123.45 x 70 / 60 = 144.025, rounded up to
        // 144.03. Gross pay adds the two rounded amounts: 1,028.75 + 144.03 = 1,172.78.
        QCOMPARE(amountPaise(he.value("overtime_pay")), 14403);
        QCOMPARE(amountPaise(he.value("gross_pay")), 117278);
        QVERIFY(!he.contains("per_day_rate"));
        QCOMPARE(h.json.value("summary").toObject().value("payable_hours").toDouble(), 8.33);

        // A period spanning months of different lengths pays each month at
        // its own rate: 30,000 x (1/28 + 1/31) for one present day in each.
        mark(f, me, monthly, "2026-02-26", "present", "09:00:00", "18:00:00");
        // March brings two payable days, the Sunday off and the day present, and February one:
        // 30,000 x (1/28 + 2/31) = 3,006.91.
        const QJsonObject span =
            calculateFor(f, me, monthly, "2026-02-26", "2026-03-02").json.value("earnings").toObject();
        // Feb 26 present, Feb 27 absent, Feb 28 not marked, Mar 1 Sunday, Mar 2 present.
        QCOMPARE(amountPaise(span.value("basic_pay")), qint64(qRound64(3000000.0 * (1.0 / 28 + 2.0 / 31))));
        // With two months in the period there is no single daily rate to report, so the key is
        // left out.
        QVERIFY(!span.contains("per_day_rate"));

        // Periods refused: too long, reversed, in the future, not a date.
        const QList<QPair<QString, QString>> refused{{"2026-01-01", "2026-04-04"}, {"2026-03-10", "2026-03-09"},
                                                     {"2026-04-01", "2026-04-11"}, {"2026-3-1", "2026-03-31"}};
        // Both ends of a period count: 1 January to 4 April is 31 + 28 + 31 + 4 = 94 days, one
        // over the limit. The last pair fails on its form alone, as the month and day lack their
        // leading zeros.
        for (const auto &[from, to] : refused)
            QCOMPARE(calculateFor(f, me, monthly, from, to).status, 400);
        QCOMPARE(calculateFor(f, me, monthly, "2026-01-01", "2026-04-04").json.value("error").toString(),
                 QString("The period cannot be longer than 93 days."));
        QCOMPARE(calculateFor(f, me, monthly, "2026-01-01", "2026-04-02").status, 200); // 92 days
        // An employee without a salary amount is refused, not calculated as zero pay.
        const qint64 unpaid = add(staffMember("Nil", "monthly", "", "09:00", "18:00", "", ""));
        QCOMPARE(calculateFor(f, me, unpaid, "2026-03-01", "2026-03-31").status, 400);
    }

    // The save works the pay out again; the amounts follow the money rules
    // and deductions never take the net below zero.
    void saveChecksItsAmounts()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        pinClock(f);
        const Owner me = addOwner(f, "me@salary.test");
        const qint64 asha = f.backend->records()
                                .insert(me.id, RecordShapes::employee().kind,
                                        staffMember("Asha", "monthly", "31000", "09:00", "18:00", 150, 4))
                                .value_or(0);
        // Marking all 31 days present, Sundays included, with exactly the shift's nine hours makes
        // gross pay the full 31,000 with no overtime, so the nets below follow from bonus and
        // deductions alone.
        for (int day = 1; day <= 31; ++day)
            mark(f, me, asha, QDate(2026, 3, day).toString(Qt::ISODate), "present", "09:00:00", "18:00:00");

        struct Case {
            const char *bonus, *deductions;
            int status;
            qint64 net; // paise, when saved
        };
        // Empty amounts count as zero. Deductions may equal gross pay plus bonus, leaving a net of
        // 0 (31,010 against 31,000 + 10), but one paisa more is refused. Eight digits before the
        // point pass and nine do not; a minus sign, a thousands comma, a third decimal and a lone
        // point are refused too.
        const QList<Case> cases{{"1500.5", "0.00", 200, 3250050},  {"", "", 200, 3100000},
                                {"0.00", "31000.00", 200, 0},       {"0.00", "31000.01", 400, 0},
                                {"10", "31010", 200, 0},            {"123456789", "0", 400, 0},
                                {"12345678.99", "0", 200, 1237667899}, {"-5", "0", 400, 0},
                                {"1,000", "0", 400, 0},             {"1.234", "0", 400, 0},
                                {".", "0", 400, 0}};
        for (const Case &c : cases) {
            // The spaces around the note check that it is trimmed before it is stored.
            const Answer a = saveFor(f, me, asha, c.bonus, c.deductions, "  March  ");
            QVERIFY2(a.status == c.status, qPrintable(QString("%1 / %2: %3").arg(c.bonus, c.deductions).arg(a.status)));
            if (c.status != 200)
                continue;
            // The net is read from the stored record, so the test covers what was kept and not
            // just what the call answered.
            const auto stored = f.backend->records().get(me.id, a.json.value("record_id").toInteger());
            QVERIFY(stored.has_value());
            QCOMPARE(amountPaise(stored->data.value("net_salary")), c.net);
            QCOMPARE(stored->data.value("notes").toString(), QString("March"));
            // An empty string from mismatch means that the record fits the salary shape.
            QCOMPARE(RecordShapes::salary().mismatch(stored->data), QString());
            // The month is paid once: the next case saves it again only once this one is gone.
            QVERIFY(f.backend->records().softDelete(me.id, stored->id));
        }
        QCOMPARE(saveFor(f, me, asha, "0", "31000.01").json.value("error").toString(),
                 QString("Deductions cannot be more than gross pay plus bonus."));
        // A note of 501 characters is refused with 400. The salaries saved above are deleted by
        // now, so no overlap gets in the way.
        QCOMPARE(saveFor(f, me, asha, "0", "0", QString(501, QLatin1Char('n'))).status, 400);
    }

    // One employee's period is paid once: a second save of it, or of a period
    // that overlaps it, is refused with the saved period named, and the
    // calculation warns of it first; another employee, or the period once
    // its record is deleted, saves.
    void secondSalaryOfAPeriodIsRefused()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        pinClock(f);
        const Owner me = addOwner(f, "me@salary.test");
        const auto add = [&](const char *name) {
            return f.backend->records()
                .insert(me.id, RecordShapes::employee().kind,
                        staffMember(QString::fromUtf8(name), "monthly", "31000", "09:00", "18:00", "", ""))
                .value_or(0);
        };
        const qint64 asha = add("Asha"), ravi = add("Ravi");
        // No attendance is marked in this test. A salary can still be saved, since Sundays off
        // count as payable days for monthly staff.
        const Answer first = saveFor(f, me, asha, "0", "0");
        QCOMPARE(first.status, 200);
        const QString said = QStringLiteral(
            "A salary for this employee is already saved for 1 Mar 2026 to 31 Mar 2026. Delete it first to save this period again.");
        // A different bonus does not make it a different salary: the employee and the period
        // decide.
        const Answer again = saveFor(f, me, asha, "100", "0");
        QCOMPARE(again.status, 409);
        QCOMPARE(again.json.value("error").toString(), said);
        struct Span { const char *from, *to; int status; };
        // Periods include both end days, so sharing just 1 March is already an overlap, while
        // ending on 28 February or starting on 1 April is not. The refused February span comes
        // before the accepted one, so it can collide only with March.
        for (const Span &span : {Span{"2026-03-15", "2026-04-05", 409}, Span{"2026-02-01", "2026-03-01", 409},
                                 Span{"2026-02-01", "2026-02-28", 200}, Span{"2026-04-01", "2026-04-09", 200}}) {
            const Answer a = f.client->postForm("/institute/save_salary1",
                                                salFields(me, {{"employee_id", QString::number(asha)}, {"start_date", span.from},
                                                               {"end_date", span.to}, {"bonus", "0"}, {"deductions", "0"}}),
                                                me.token);
            QVERIFY2(a.status == span.status, span.from);
        }
        // Calculating a paid period still works; the notice comes as the first warning, in the
        // same words as the refusal to save.
        const Answer calc = calculateFor(f, me, asha, "2026-03-01", "2026-03-31");
        QCOMPARE(calc.status, 200);
        QCOMPARE(calc.json.value("warnings").toArray().first().toString(), said);
        QVERIFY(!calculateFor(f, me, ravi, "2026-03-01", "2026-03-31").json.value("warnings").toArray().contains(said));
        QCOMPARE(saveFor(f, me, ravi, "0", "0").status, 200);
        // Four saved (Asha: February, March, April; Ravi: March), none twice.
        QCOMPARE(f.backend->records().list(me.id, RecordShapes::salary().kind).size(), 4);
        // A salary in the bin no longer blocks its period, so the same save that gave 409 above
        // now succeeds.
        QVERIFY(f.backend->records().softDelete(me.id, first.json.value("record_id").toInteger()));
        QCOMPARE(saveFor(f, me, asha, "0", "0").status, 200);
    }

    // Pages of 20 with no record twice, totals over every match, the year,
    // month and search filters, details, and the soft delete.
    void recordsPagesAndDeletion()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        pinClock(f);
        const Owner me = addOwner(f, "me@salary.test");
        const QString kind = RecordShapes::employee().kind;
        QList<qint64> staff;
        for (const char *name : {"Asha Rao", "Ravi Kumar", "Meena Iyer"})
            staff.append(f.backend->records()
                             .insert(me.id, kind, staffMember(QString::fromUtf8(name), "monthly", "30000", "09:00", "18:00", "", ""))
                             .value_or(0));
        qint64 expectedNet = 0;
        // The 45 rows go straight into the store because the save call would refuse some of them:
        // i = 0 and i = 12 are the same employee and the same month. Employees turn over every
        // three rows and months every twelve, which gives 15 rows per employee.
        for (int i = 0; i < 45; ++i) {
            const QDate from(2025, 1 + i % 12, 1);
            const QJsonObject e = f.backend->records().get(me.id, staff.at(i % 3))->data;
            QJsonObject row{{"employee_id", staff.at(i % 3)}, {"employee_name", e.value("employee_name")},
                            {"employee_code", e.value("employee_id")},
                            {"period_start", from.toString(Qt::ISODate)},
                            {"period_end", from.addDays(from.daysInMonth() - 1).toString(Qt::ISODate)},
                            {"net_salary", 1000 + i}, {"created_at", QString("2026-01-01T10:%1:00Z").arg(i % 60, 2, 10, QChar('0'))}};
            // The nets run from 1,000 to 1,044 and add up to 45,990, kept here in paise as
            // 4,599,000.
            expectedNet += (1000 + i) * 100;
            f.backend->records().insert(me.id, RecordShapes::salary().kind, row);
        }
        auto page = [&](Fields fields) {
            return f.client->postForm("/institute/get_salary_records1", salFields(me, fields), me.token);
        };
        QSet<qint64> seen;
        int pages = 0;
        // The loop ends when has_more is no longer true. It cannot run on for ever: a fourth page
        // would also have to hold five rows not seen before, and one of the checks would stop the
        // test.
        for (int p = 1;; ++p) {
            const Answer a = page({{"page", QString::number(p)}, {"limit", "20"}});
            QCOMPARE(a.status, 200);
            const QJsonArray rows = a.json.value("records").toArray();
            QCOMPARE(rows.size(), p < 3 ? 20 : 5);
            for (const QJsonValue &r : rows) {
                QVERIFY(!seen.contains(r.toObject().value("id").toInteger()));
                seen.insert(r.toObject().value("id").toInteger());
            }
            // The totals cover all 45 matches on every page, the last one with five rows included.
            QCOMPARE(a.json.value("totals").toObject().value("count").toInt(), 45);
            QCOMPARE(amountPaise(a.json.value("totals").toObject().value("total_net")), expectedNet);
            ++pages;
            if (a.json.value("pagination").toObject().value("has_more") != QJsonValue(true))
                break;
        }
        QCOMPARE(pages, 3);
        QCOMPARE(seen.size(), 45);

        // March records of 2025: i = 2, 14, 26, 38 ... only those of 2025.
        const Answer march = page({{"page", "1"}, {"limit", "20"}, {"year", "2025"}, {"month", "3"}});
        // The month filter goes by the period, not by the creation time, which is in January 2026
        // for all rows.
        QCOMPARE(march.json.value("totals").toObject().value("count").toInt(), 4);
        const Answer ravi = page({{"page", "1"}, {"limit", "20"}, {"search", "ravi"}});
        QCOMPARE(ravi.json.value("totals").toObject().value("count").toInt(), 15);
        // The search also looks at the staff code and ignores case: "e-mee" finds E-MEE, the code
        // staffMember makes from Meena.
        const Answer byCode = page({{"page", "1"}, {"limit", "20"}, {"search", "e-mee"}});
        QCOMPARE(byCode.json.value("totals").toObject().value("count").toInt(), 15);

        const qint64 first = page({{"page", "1"}, {"limit", "20"}}).json.value("records").toArray().at(0).toObject().value("id").toInteger();
        const Fields one{{"record_id", QString::number(first)}};
        const Answer details = f.client->postForm("/institute/get_salary_record_details1", salFields(me, one), me.token);
        QCOMPARE(details.status, 200);
        // The stored row has no attendance at all, yet the details must still hold an array.
        QVERIFY(details.json.value("record").toObject().value("attendance").isArray());
        const Answer gone = f.client->postForm("/institute/delete_salary_record1", salFields(me, one), me.token);
        QCOMPARE(gone.json.value("success"), QJsonValue(true));
        QVERIFY(gone.json.contains("restore_before"));
        // The list and the details leave a deleted record out at once, while the store keeps it in
        // the bin, from where restore brings it back.
        QCOMPARE(page({{"page", "1"}, {"limit", "20"}}).json.value("totals").toObject().value("count").toInt(), 44);
        QCOMPARE(f.client->postForm("/institute/get_salary_record_details1", salFields(me, one), me.token).status, 404);
        QVERIFY(f.backend->records().get(me.id, first, RecordStore::Which::Deleted).has_value());
        QVERIFY(f.backend->records().restore(me.id, first));
    }

    // Another account's employee or record: refused, nothing read or changed.
    void anotherAccountIsRefused()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        pinClock(f);
        const Owner me = addOwner(f, "me@salary.test");
        const Owner other = addOwner(f, "other@salary.test");
        const qint64 asha = f.backend->records()
                                .insert(me.id, RecordShapes::employee().kind,
                                        staffMember("Asha", "monthly", "30000", "09:00", "18:00", "", ""))
                                .value_or(0);
        // A failed save has no record_id and reads as 0. Without the check below, the 404 answers
        // that follow could come from a record that does not exist.
        const qint64 saved = saveFor(f, me, asha, "0", "0").json.value("record_id").toInteger();
        QVERIFY(saved > 0);
        // The other account sends its own id and its own token, so the sign-in is in order and the
        // 404 comes from the ownership of the employee.
        QCOMPARE(calculateFor(f, other, asha, "2026-03-01", "2026-03-31").status, 404);
        QCOMPARE(saveFor(f, other, asha, "0", "0").status, 404);
        const Fields one{{"record_id", QString::number(saved)}};
        QCOMPARE(f.client->postForm("/institute/get_salary_record_details1", salFields(other, one), other.token).status, 404);
        QCOMPARE(f.client->postForm("/institute/delete_salary_record1", salFields(other, one), other.token).status, 404);
        QVERIFY(f.backend->records().get(me.id, saved).has_value());
        // An employee's id given as a salary record, and the reverse.
        QCOMPARE(f.client->postForm("/institute/get_salary_record_details1",
                                    salFields(me, {{"record_id", QString::number(asha)}}), me.token).status, 404);
        // Ids are looked up together with their kind, so a valid id of mine is still not found
        // when it names the wrong sort of record.
        QCOMPARE(calculateFor(f, me, saved, "2026-03-01", "2026-03-31").status, 404);
        const Answer theirs = f.client->postForm("/institute/get_salary_records1", salFields(other, {{"page", "1"}}), other.token);
        QCOMPARE(theirs.json.value("records").toArray().size(), 0);
        QCOMPARE(f.client->postForm("/institute/get_salary_employees1", salFields(other, {}), other.token)
                     .json.value("employees").toArray().size(), 0);
        // Someone else's user id with my token, and no token at all.
        QCOMPARE(f.client->postForm("/institute/get_salary_records1", salFields(other, {{"page", "1"}}), me.token).status, 403);
        // The two refusals differ: a token that does not belong to the user id sent gives 403, a
        // request without a token gives 401.
        QCOMPARE(f.client->postForm("/institute/get_salary_records1", salFields(me, {{"page", "1"}})).status, 401);
    }

    // The institute's and the library's demo accounts have more than a page
    // of saved salaries, each of the salary shape.
    void demoAccountsHaveSalaries()
    {
        // The clock is not pinned here, so the checks below avoid fixed dates and look at counts,
        // shapes and overlaps.
        Fixture f([](BackendConfig &c) { c.demo = true; });
        QVERIFY2(f.started(), qPrintable(f.startError()));
        for (const QString category : {"institute", "library"}) {
            const auto account = f.backend->accountByEmail(category + "@demo.tessarivolund.test");
            QVERIFY(account.has_value());
            const QList<Record> saved = f.backend->records().list(account->id, RecordShapes::salary().kind);
            // More than 20 records means that a list read 20 at a time has a second page.
            QVERIFY2(saved.size() > 20, qPrintable(category));
            for (const Record &r : saved)
                QCOMPARE(RecordShapes::salary().mismatch(r.data), QString());
        }
        // No demo employee is paid twice for a day.
        for (const QString category : {"gym", "hotel", "institute", "library"}) {
            const auto account = f.backend->accountByEmail(category + "@demo.tessarivolund.test");
            QVERIFY(account.has_value());
            // Kept per account and keyed by the employee's record id, so the periods of different
            // employees are not compared.
            QHash<qint64, QList<QPair<QDate, QDate>>> paid;
            for (const Record &r : f.backend->records().list(account->id, RecordShapes::salary().kind)) {
                const QDate from = QDate::fromString(r.data.value("period_start").toString(), Qt::ISODate);
                const QDate to = QDate::fromString(r.data.value("period_end").toString(), Qt::ISODate);
                auto &spans = paid[r.data.value("employee_id").toVariant().toLongLong()];
                // Two periods are apart only if one ends before the other begins. The comparison
                // is strict because both end days are paid: 1 to 15 March and 15 to 31 March would
                // count as an overlap.
                for (const auto &[a, b] : std::as_const(spans))
                    QVERIFY2(to < a || b < from, qPrintable(category + " " + r.data.value("employee_name").toString()));
                spans.append({from, to});
            }
        }
    }
};

TESSA_TEST_CLASS(SalaryCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_salary_calls.moc"

// The institute dashboard's cards.
#include "dashboard_config.h"

#include "core/formats.h"
#include "ui/tokens.h"
#include "screens/dashboards/common/dashboards_look.h"

#include <QJsonArray>

using namespace CardReaders;
using Formats::toInt;
using Body = CardCall::Body;

namespace {
// The card values the back end works out from the token's account alone.
CardCall cardValue(const QString &card, std::function<std::optional<QJsonObject>(const QJsonObject &)> reduce)
{
    return {"/institute/dashboard_card_value", Body::Form, {{"card", card}}, 15000, true, false, std::move(reduce)};
}

std::optional<QJsonObject> monthTotal(const QJsonObject &a)
{
    Figures f(a);
    QJsonObject out{{"amount", f.number("total_amount")}, {"count", f.count("count")}};
    // The back end names the month it counted; the engine stamps the current one otherwise.
    if (a.value("month").isString() && !a.value("month").toString().isEmpty())
        out.insert("month", a.value("month").toString());
    return f.give(out);
}
} // namespace

const DashboardConfig &DashboardConfig::institute()
{
    static const DashboardConfig config = [] {
        DashboardConfig c;
        c.kind = BusinessKind::Institute;
        c.screenName = QStringLiteral("DashboardOverviewScreen");
        c.title = QStringLiteral("Institute Dashboard");
        c.primary = Tokens::Glass::ink;
        c.sessionExpiredText = QStringLiteral("Session expired. Please login again.");
        // Only these cards change through the screens their actions open.
        c.refreshedOnReturn = QStringList{"receipts", "invoices", "inventory", "schedule"};
        const QPair<QString, QJsonValue> uid{"user_id", "$user_id"};
        const QPair<QString, QJsonValue> mail{"user_email", "$user_email"};

        c.cards = {
            {"students", "Total Students", CardIcons::school, Tokens::MetricCards::indigoDark, Tokens::MetricCards::violetDark, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_students_count", Body::Form, {uid}, 10000, true, false, countOf("total_students")},
              {"/institute/get_students2", Body::Form, {uid, {"search", ""}}, 30000, true, false, lengthOf("students")}},
             {},
             fixed({{"Create", "StudentManagementScreen"}, {"Edit", "EditStudentScreen"}})},
            {"pendingFees", "Due Fees", CardIcons::wallet, Tokens::MetricCards::amber, Tokens::MetricCards::orange, CardPeriod::Any,
             CardDef::Show::Money, "amount",
             {{"/institute/get_fee_reminders_summary", Body::Form, {uid}, 30000, true, false,
               {[](const CardAnswer &a) {
                    Figures f(a);
                    double amount = 0;
                    int count = 0;
                    const RecordList due = f.records("due_reminders");
                    for (qsizetype i = 0; i < due.size(); ++i) {
                        const QJsonValue status = due.field(i, u"status");
                        if (!status.isUndefined() && !status.isNull())
                            continue; // already handled
                        const std::optional<double> fee = Figures::read(due.field(i, u"fee_amount"));
                        if (!fee)
                            return std::optional<QJsonObject>();
                        amount += *fee;
                        ++count;
                    }
                    return f.give({{"amount", amount}, {"count", count}});
                },
                {"due_reminders"}}}},
             [](const QJsonObject &d, const QDate &) {
                 const qint64 n = toInt(d.value("count"));
                 return QString::number(n) + plural(n, " student", " students") + " with due fees";
             },
             fixed({{"View Details", "FeesReminderListScreen"}})},
            {"employees", "Total Employees", CardIcons::badge, Tokens::MetricCards::sky, Tokens::MetricCards::blue, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_employees_count", Body::Form, {uid}, 15000, true, false, countOf("employee_count")}},
             {},
             fixed({{"Create", "EmployeeManagementScreen"}, {"View", "EmployeeDetailsScreen"}})},
            {"visitors", "Visitors This Month", CardIcons::personAdd, Tokens::MetricCards::pink, Tokens::MetricCards::rose, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_visitors_count", Body::Form, {uid}, 15000, true, false, countOf("visitor_count")}},
             {},
             fixed({{"Create", "StudentVisitorForm"}, {"View", "ViewVisitorsScreen"}})},
            {"todayAttendance", "Students Present Today", CardIcons::howToReg, Tokens::MetricCards::emerald, Tokens::MetricCards::emeraldDark, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/attendance_view1", Body::Form, {{"action", "get_today_attendance_count"}, uid}, 15000, true, false, countOf("present_count")}},
             {},
             fixed({{"Mark", "AttendanceScreen"}, {"View", "AttendanceViewScreen"}})},
            {"todayEmployeeAttendance", "Employees Present Today", CardIcons::factCheck, Tokens::MetricCards::tealBright, Tokens::MetricCards::cyan, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_today_employee_attendance_count", Body::Form, {uid, mail}, 15000, true, true, countOf("present_count")}},
             {},
             fixed({{"Mark", "EmployeeAttendance"}, {"View", "EmployeeAttendanceReportScreen"}})},
            {"monthlyTests", "Test Results This Month", CardIcons::quiz, Tokens::MetricCards::violet, Tokens::MetricCards::purple, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_monthly_test_count", Body::Get, {uid}, 15000, true, false, countOf("test_count")}},
             {},
             fixed({{"Save Record", "CreateTestRecordScreen"}, {"View", "TestResultScreen"}})},
            {"instituteNotes", "Total Institute Notes", CardIcons::note, Tokens::MetricCards::lime, Tokens::MetricCards::greenDark, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_notes_count", Body::Form, {mail, uid}, 15000, true, true, countOf("total_notes")}},
             {},
             fixed({{"Save Notes", "SaveNotesScreen"}, {"View Notes", "ViewNotesScreen"}})},
            {"completedStudents", "Completed Students", CardIcons::verified, Tokens::MetricCards::fuchsia, Tokens::MetricCards::purpleDark, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/completestudentdata1", Body::Form, {uid}, 15000, true, false, countOf("count", {"students"})}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("Successfully completed courses"); },
             fixed({{"Create", "CompleteStudentScreen"}, {"View", "CompleteStudentDataScreen"}})},
            {"supportTickets", "Support Tickets This Month", CardIcons::support, Tokens::MetricCards::red, Tokens::MetricCards::redDark, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_tickets_count", Body::Form, {uid, {"time", "month"}}, 15000, true, false, countOf("ticket_count")}},
             {},
             fixed({{"Raise", "CustomerSupportScreen"}, {"View", "ActiveTicketsScreen"}})},
            {"receipts", "Total Receipts (This Month)", CardIcons::receipt, Tokens::MetricCards::emeraldLight, Tokens::MetricCards::emeraldDeep, CardPeriod::Month,
             CardDef::Show::Money, "amount",
             {cardValue("receipts", monthTotal)},
             [](const QJsonObject &d, const QDate &t) {
                 const qint64 n = toInt(d.value("count"));
                 return QString::number(n) + plural(n, " receipt", " receipts") + " in " + QLocale(QLocale::English).monthName(t.month());
             },
             fixed({{"View Details", "ReceiptListScreen"}})},
            {"invoices", "Invoices (This Month)", CardIcons::description, Tokens::MetricCards::skyLight, Tokens::MetricCards::skyDark, CardPeriod::Month,
             CardDef::Show::Money, "amount",
             {cardValue("invoices", monthTotal)},
             [](const QJsonObject &d, const QDate &t) {
                 const qint64 n = toInt(d.value("count"));
                 return QString::number(n) + plural(n, " invoice", " invoices") + " in " + QLocale(QLocale::English).monthName(t.month());
             },
             fixed({{"View Invoices", "ViewInvoiceScreen"}})},
            {"inventory", "Institute Inventory (Total Value)", CardIcons::inventory, Tokens::MetricCards::slateLight, Tokens::MetricCards::slate, CardPeriod::Any,
             CardDef::Show::Money, "value",
             {cardValue("inventory", [](const QJsonObject &a) {
                  Figures f(a);
                  return f.give({{"count", f.count("count")}, {"value", f.number("total_value")}});
              })},
             [](const QJsonObject &d, const QDate &) {
                 const qint64 n = toInt(d.value("count"));
                 return QString::number(n) + " inventory entr" + plural(n, "y", "ies");
             },
             fixed({{"View Inventory", "ViewInstituteInventoryScreen"}})},
            {"schedule", "Today's Schedule", CardIcons::event, Tokens::MetricCards::yellow, Tokens::MetricCards::yellowDark, CardPeriod::Day,
             CardDef::Show::Schedule, "count",
             {cardValue("schedule", [](const QJsonObject &a) {
                  Figures f(a);
                  QJsonObject out{{"created", a.value("created") == QJsonValue(true)}, {"count", f.count("count")}};
                  if (a.value("date").isString() && !a.value("date").toString().isEmpty())
                      out.insert("date", a.value("date").toString());
                  return f.give(out);
              })},
             [](const QJsonObject &d, const QDate &) {
                 const qint64 n = toInt(d.value("count"));
                 return d.value("created").toBool() ? QString::number(n) + " entr" + plural(n, "y", "ies") + " scheduled today"
                                                    : QStringLiteral("Nothing scheduled for today yet");
             },
             fixed({{"Create", "CreateScheduleScreen"}, {"View", "ViewScheduleScreen"}})},
        };
        // The grid shows the money of the month first.
        c.gridOrder = {"receipts", "pendingFees", "invoices", "students", "todayAttendance", "schedule", "employees",
                       "todayEmployeeAttendance", "visitors", "monthlyTests", "supportTickets", "inventory",
                       "instituteNotes", "completedStudents"};
        return c;
    }();
    return config;
}

// The institute dashboard's cards.
#include "dashboard_config.h"

#include "core/formats.h"

#include <QJsonArray>

using namespace CardReaders;
using Formats::toDouble;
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
    QJsonObject out{{"amount", toDouble(a.value("total_amount"))}, {"count", toInt(a.value("count"))}};
    // The back end names the month it counted; the engine stamps the current one otherwise.
    if (a.value("month").isString() && !a.value("month").toString().isEmpty())
        out.insert("month", a.value("month").toString());
    return out;
}
} // namespace

const DashboardConfig &DashboardConfig::institute()
{
    static const DashboardConfig config = [] {
        DashboardConfig c;
        c.kind = BusinessKind::Institute;
        c.screenName = QStringLiteral("DashboardOverviewScreen");
        c.title = QStringLiteral("Institute Dashboard");
        c.primary = QColor(0x022F40);
        c.sessionExpiredText = QStringLiteral("Session expired. Please login again.");
        // Only these cards change through the screens their actions open.
        c.refreshedOnReturn = QStringList{"receipts", "invoices", "inventory", "schedule"};
        const QPair<QString, QJsonValue> uid{"user_id", "$user_id"};
        const QPair<QString, QJsonValue> mail{"user_email", "$user_email"};

        c.cards = {
            {"students", "Total Students", CardIcons::school, QColor(0x4F46E5), QColor(0x7C3AED), CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_students_count", Body::Form, {uid}, 10000, true, false, countOf("total_students")},
              {"/institute/get_students2", Body::Form, {uid, {"search", ""}}, 30000, true, false, lengthOf("students")}},
             {},
             fixed({{"Create", "StudentManagementScreen"}, {"Edit", "EditStudentScreen"}})},
            {"pendingFees", "Due Fees", CardIcons::wallet, QColor(0xF59E0B), QColor(0xF97316), CardPeriod::Any,
             CardDef::Show::Money, "amount",
             {{"/institute/get_fee_reminders_summary", Body::Form, {uid}, 30000, true, false,
               [](const QJsonObject &a) -> std::optional<QJsonObject> {
                   double amount = 0;
                   int count = 0;
                   for (const QJsonValue &v : list(a, "due_reminders")) {
                       const QJsonObject r = v.toObject();
                       if (r.contains("status") && !r.value("status").isNull())
                           continue; // already handled
                       amount += toDouble(r.value("fee_amount"));
                       ++count;
                   }
                   return QJsonObject{{"amount", amount}, {"count", count}};
               }}},
             [](const QJsonObject &d, const QDate &) {
                 const qint64 n = toInt(d.value("count"));
                 return QString::number(n) + plural(n, " student", " students") + " with due fees";
             },
             fixed({{"View Details", "FeesReminderListScreen"}})},
            {"employees", "Total Employees", CardIcons::badge, QColor(0x0EA5E9), QColor(0x2563EB), CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_employees_count", Body::Form, {uid}, 15000, true, false, countOf("employee_count")}},
             {},
             fixed({{"Create", "EmployeeManagementScreen"}, {"View", "EmployeeDetailsScreen"}})},
            {"visitors", "Visitors This Month", CardIcons::personAdd, QColor(0xEC4899), QColor(0xF43F5E), CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_visitors_count", Body::Form, {uid}, 15000, true, false, countOf("visitor_count")}},
             {},
             fixed({{"Create", "StudentVisitorForm"}, {"View", "ViewVisitorsScreen"}})},
            {"todayAttendance", "Students Present Today", CardIcons::howToReg, QColor(0x10B981), QColor(0x059669), CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/attendance_view1", Body::Form, {{"action", "get_today_attendance_count"}, uid}, 15000, true, false, countOf("present_count")}},
             {},
             fixed({{"Mark", "AttendanceScreen"}, {"View", "AttendanceViewScreen"}})},
            {"todayEmployeeAttendance", "Employees Present Today", CardIcons::factCheck, QColor(0x14B8A6), QColor(0x0891B2), CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_today_employee_attendance_count", Body::Form, {uid, mail}, 15000, true, true, countOf("present_count")}},
             {},
             fixed({{"Mark", "EmployeeAttendance"}, {"View", "EmployeeAttendanceReportScreen"}})},
            {"monthlyTests", "Test Results This Month", CardIcons::quiz, QColor(0x8B5CF6), QColor(0xA855F7), CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_monthly_test_count", Body::Get, {uid}, 15000, true, false, countOf("test_count")}},
             {},
             fixed({{"Save Record", "CreateTestRecordScreen"}, {"View", "TestResultScreen"}})},
            {"instituteNotes", "Total Institute Notes", CardIcons::note, QColor(0x84CC16), QColor(0x16A34A), CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_notes_count", Body::Form, {mail, uid}, 15000, true, true, countOf("total_notes")}},
             {},
             fixed({{"Save Notes", "SaveNotesScreen"}, {"View Notes", "ViewNotesScreen"}})},
            {"completedStudents", "Completed Students", CardIcons::verified, QColor(0xD946EF), QColor(0x9333EA), CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/completestudentdata1", Body::Form, {uid}, 15000, true, false, countOf("count")}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("Successfully completed courses"); },
             fixed({{"Create", "CompleteStudentScreen"}, {"View", "CompleteStudentDataScreen"}})},
            {"supportTickets", "Support Tickets This Month", CardIcons::support, QColor(0xEF4444), QColor(0xDC2626), CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_tickets_count", Body::Form, {uid, {"time", "month"}}, 15000, true, false, countOf("ticket_count")}},
             {},
             fixed({{"Raise", "CustomerSupportScreen"}, {"View", "ActiveTicketsScreen"}})},
            {"receipts", "Total Receipts (This Month)", CardIcons::receipt, QColor(0x34D399), QColor(0x047857), CardPeriod::Month,
             CardDef::Show::Money, "amount",
             {cardValue("receipts", monthTotal)},
             [](const QJsonObject &d, const QDate &t) {
                 const qint64 n = toInt(d.value("count"));
                 return QString::number(n) + plural(n, " receipt", " receipts") + " in " + QLocale(QLocale::English).monthName(t.month());
             },
             fixed({{"View Details", "ReceiptListScreen"}})},
            {"invoices", "Invoices (This Month)", CardIcons::description, QColor(0x38BDF8), QColor(0x0369A1), CardPeriod::Month,
             CardDef::Show::Money, "amount",
             {cardValue("invoices", monthTotal)},
             [](const QJsonObject &d, const QDate &t) {
                 const qint64 n = toInt(d.value("count"));
                 return QString::number(n) + plural(n, " invoice", " invoices") + " in " + QLocale(QLocale::English).monthName(t.month());
             },
             fixed({{"View Invoices", "ViewInvoiceScreen"}})},
            {"inventory", "Institute Inventory (Total Value)", CardIcons::inventory, QColor(0x94A3B8), QColor(0x475569), CardPeriod::Any,
             CardDef::Show::Money, "value",
             {cardValue("inventory", [](const QJsonObject &a) -> std::optional<QJsonObject> {
                  return QJsonObject{{"count", toInt(a.value("count"))}, {"value", toDouble(a.value("total_value"))}};
              })},
             [](const QJsonObject &d, const QDate &) {
                 const qint64 n = toInt(d.value("count"));
                 return QString::number(n) + " inventory entr" + plural(n, "y", "ies");
             },
             fixed({{"View Inventory", "ViewInstituteInventoryScreen"}})},
            {"schedule", "Today's Schedule", CardIcons::event, QColor(0xFACC15), QColor(0xCA8A04), CardPeriod::Day,
             CardDef::Show::Schedule, "count",
             {cardValue("schedule", [](const QJsonObject &a) -> std::optional<QJsonObject> {
                  QJsonObject out{{"created", a.value("created") == QJsonValue(true)}, {"count", toInt(a.value("count"))}};
                  if (a.value("date").isString() && !a.value("date").toString().isEmpty())
                      out.insert("date", a.value("date").toString());
                  return out;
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

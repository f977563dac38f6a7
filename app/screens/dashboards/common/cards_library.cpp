// The library dashboard's cards.
#include "dashboard_config.h"

#include "core/formats.h"
#include "ui/tokens.h"
#include "screens/dashboards/common/dashboards_look.h"

#include <QJsonArray>

using namespace CardReaders;
using Formats::toInt;
using Body = CardCall::Body;

namespace {
std::optional<QJsonObject> amountCount(const QJsonObject &a, const char *amountKey)
{
    Figures f(a);
    return f.give({{"amount", f.number(QLatin1String(amountKey))}, {"count", f.count("count")}});
}

QString countLine(const QJsonObject &d, const QDate &t, const QString &one, const QString &many)
{
    const qint64 n = toInt(d.value("count"));
    return QString::number(n) + plural(n, one, many) + QStringLiteral(" · ") + monthYear(t);
}
} // namespace

const DashboardConfig &DashboardConfig::library()
{
    static const DashboardConfig config = [] {
        DashboardConfig c;
        c.kind = BusinessKind::Library;
        c.screenName = QStringLiteral("LibraryDashboardOverviewScreen");
        c.title = QStringLiteral("Library Dashboard");
        c.primary = Tokens::Glass::ink;
        c.onlineCheck = true;
        c.successMs = 2000;
        c.overviewInRefreshAll = true;
        c.sessionLossStatuses = {401, 403};
        c.rateLimitMessage = true;
        c.sessionExpiredText = QStringLiteral("Session expired. Please log in again.");
        c.qrCaptionWith = QStringLiteral("Scan to register new library members");
        c.qrCaptionWithout = c.qrCaptionWith;
        c.qrDialogTitle = QStringLiteral("Library Member Registration QR Code");
        c.qrBandTo = Tokens::Dashboard::teal;
        const QPair<QString, QJsonValue> uid{"user_id", "$user_id"};
        const QPair<QString, QJsonValue> mail{"user_email", "$user_email"};

        c.cards = {
            {"monthSales", "Total Sales This Month", CardIcons::rupee, Tokens::MetricCards::green, Tokens::MetricCards::greenDeep, CardPeriod::Month,
             CardDef::Show::Money, "amount",
             {{"/institute/library_dashboard_sales_card1", Body::Form, {uid}, 10000, true, false,
               [](const QJsonObject &a) { return amountCount(a, "total_amount"); }}},
             [](const QJsonObject &d, const QDate &t) { return countLine(d, t, " sale", " sales"); },
             fixed({{"Create", "LibraryCreateSalesScreen"}, {"View", "LibraryViewSalesScreen"}})},
            {"monthInvoices", "Total Invoices This Month", CardIcons::description, Tokens::MetricCards::indigo, Tokens::MetricCards::indigoDeep, CardPeriod::Month,
             CardDef::Show::Money, "amount",
             {{"/institute/library_dashboard_invoice_card1", Body::Form, {uid}, 10000, true, false,
               [](const QJsonObject &a) { return amountCount(a, "total_amount"); }}},
             [](const QJsonObject &d, const QDate &t) { return countLine(d, t, " invoice", " invoices"); },
             fixed({{"Create", "CreateInvoiceScreen"}, {"View", "ViewInvoiceScreen"}})},
            {"pendingFees", "Total Fees Pending", CardIcons::wallet, Tokens::MetricCards::amber, Tokens::MetricCards::orange, CardPeriod::Any,
             CardDef::Show::Money, "amount",
             {{"/institute/library_fees_reminder_mobile1", Body::Form, {uid}, 10000, true, false, reminders()}},
             [](const QJsonObject &d, const QDate &) {
                 const qint64 n = toInt(d.value("count"));
                 return "From " + QString::number(n) + plural(n, " member", " members");
             },
             fixed({{"Take Action", "LibraryFeesReminderListScreen"}})},
            {"libraryMembers", "Total Library Members", CardIcons::groups, Tokens::MetricCards::indigoDark, Tokens::MetricCards::violetDark, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/library/get_library_members_count_api1", Body::Form, {mail}, 10000, true, true, countOf("total_members")}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("Active library members in your system"); },
             fixed({{"View", "ShowLibraryMembersScreen"}, {"Edit", "LibraryMembersScreen"}})},
            {"issuedBooks", "Total Current Issued Books", CardIcons::menuBook, Tokens::MetricCards::emerald, Tokens::MetricCards::emeraldDark, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_return_book_mobile1", Body::Form, {uid}, 15000, true, false, lengthOf("issues")}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("Books that are currently issued to members"); },
             fixed({{"Issue", "IssueBookScreen"}, {"View", "ReturnBookScreen"}})},
            {"todayEmployees", "Today Present Employee", CardIcons::factCheck, Tokens::MetricCards::lime, Tokens::MetricCards::greenDark, CardPeriod::Day,
             CardDef::Show::Count, "count",
             {{"/institute/get_today_employee_attendance_count", Body::Form, {uid, mail}, 15000, true, true, countOf("present_count")}},
             [](const QJsonObject &, const QDate &t) { return dayMonthYear(t); },
             fixed({{"Mark", "EmployeeAttendance"}, {"View", "EmployeeAttendanceReportScreen"}})},
            {"preRegistered", "Total Library Pre-Registrations", CardIcons::personAdd, Tokens::MetricCards::pink, Tokens::MetricCards::rose, CardPeriod::Any,
             CardDef::Show::Count, "count",
             // Its count comes with every pre-registration: those are read as they come.
             {{"/institute/get_preregistered_members1", Body::Form, {uid, mail}, 10000, true, true, countOf("count", {"members"})}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("Self-registered members pending completion"); },
             fixed({{"Take Action", "LibrarySelfResultScreen"}})},
            {"monthSalary", "Total Salary This Month", CardIcons::payments, Tokens::MetricCards::pinkLight, Tokens::MetricCards::pinkDeep, CardPeriod::Month,
             CardDef::Show::Money, "amount",
             {{"/institute/library_dashboard_salary_card1", Body::Form, {uid}, 10000, true, false,
               [](const QJsonObject &a) { return amountCount(a, "total_salary"); }}},
             [](const QJsonObject &d, const QDate &t) { return countLine(d, t, " salary record", " salary records"); },
             fixed({{"Create", "CreateSalaryScreen"}, {"View", "ViewSalaryScreen"}})},
            {"returnedBooks", "This Month Return Book Record", CardIcons::assignmentReturn, Tokens::MetricCards::tealBright, Tokens::MetricCards::cyan, CardPeriod::Month,
             CardDef::Show::Count, "count",
             {{"/library/get_returned_books_count_mobile1", Body::Form, {uid, {"month", "$month"}, {"year", "$year"}}, 10000, true, false,
               countOf("count")}},
             [](const QJsonObject &, const QDate &t) { return monthYear(t); },
             fixed({{"View Record", "LibraryReturnBookListScreen"}})},
            {"bookInventory", "Book Inventory (Titles)", CardIcons::libraryBooks, Tokens::MetricCards::sky, Tokens::MetricCards::blue, CardPeriod::Any,
             CardDef::Show::Count, "titles",
             {{"/institute/get_books_inventory_mobile1", Body::Form, {uid}, 10000, true, false,
               {[](const CardAnswer &a) {
                    Figures f(a);
                    const RecordList books = f.records("books");
                    qint64 quantity = 0;
                    for (qsizetype i = 0; i < books.size(); ++i) {
                        const std::optional<double> n = Figures::read(books.field(i, u"quantity"));
                        if (!n)
                            return std::optional<QJsonObject>();
                        quantity += toInt(QJsonValue(*n));
                    }
                    return f.give({{"quantity", quantity}, {"titles", books.size()}});
                },
                {"books"}}}},
             [](const QJsonObject &d, const QDate &) {
                 return countText(toInt(d.value("quantity"))) + " total quantity in stock";
             },
             fixed({{"Create", "BookInventoryScreen"}, {"View", "BookInventoryListScreen"}})},
            {"employees", "Total Employees", CardIcons::badge, Tokens::MetricCards::violet, Tokens::MetricCards::purple, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_employees_count", Body::Form, {uid}, 15000, true, false, countOf("employee_count")}},
             {},
             fixed({{"Create", "LibraryEmployeeScreen"}, {"View", "EmployeeDetailsScreen"}})},
            {"totalInventory", "Total Library Inventory (Value)", CardIcons::inventory, Tokens::MetricCards::slateLight, Tokens::MetricCards::slate, CardPeriod::Any,
             CardDef::Show::Money, "value",
             {{"/institute/get_library_inventory/summary", Body::Get, {uid}, 10000, true, false,
               [](const QJsonObject &a) {
                   Figures f(a);
                   const QJsonObject s = f.object("summary");
                   return f.give({{"count", f.count(s, "total_items")}, {"value", f.number(s, "total_value")}});
               }}},
             [](const QJsonObject &d, const QDate &) {
                 const qint64 n = toInt(d.value("count"));
                 return QString::number(n) + plural(n, " inventory item", " inventory items");
             },
             fixed({{"Create", "LibraryInventoryScreen"}, {"View", "LibraryInventoryShowScreen"}})},
            {"supportTickets", "This Month Support Tickets", CardIcons::support, Tokens::MetricCards::red, Tokens::MetricCards::redDark, CardPeriod::Month,
             CardDef::Show::Count, "count",
             {{"/institute/get_tickets_count", Body::Form, {uid, {"time", "month"}}, 15000, true, false, countOf("ticket_count")}},
             [](const QJsonObject &, const QDate &t) { return monthYear(t); },
             fixed({{"Raise", "CustomerSupportScreen"}, {"View", "ActiveTicketsScreen"}})},
            {"libraryNotes", "Total Library Notes", CardIcons::note, Tokens::MetricCards::fuchsia, Tokens::MetricCards::purpleDark, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_library_notes_mobile1", Body::Form, {uid}, 10000, true, false, lengthOf("notes")}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("All saved notes and files"); },
             fixed({{"Save Notes", "SaveNotesScreen"}, {"View Notes", "LibraryViewNoteScreen"}})},
            {"qrCode", "Member Self Register QR", CardIcons::qrCode, Tokens::MetricCards::skyLight, Tokens::MetricCards::skyDark, CardPeriod::Any,
             CardDef::Show::Qr, "hasQr",
             {{"/library/check_existing_qr1", Body::Form, {uid}, 10000, true, false,
               [](const QJsonObject &a) -> std::optional<QJsonObject> {
                   const bool has = a.value("has_qr") == QJsonValue(true) && !a.value("qr_data").toString().isEmpty();
                   return QJsonObject{{"hasQr", has}, {"qrData", has ? a.value("qr_data") : QJsonValue(QJsonValue::Null)}};
               }}},
             {},
             fixed({{"Create", "QRCodeScreen"}, {"View", {}, true}})},
        };
        return c;
    }();
    return config;
}

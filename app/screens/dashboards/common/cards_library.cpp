// The library dashboard's cards.
#include "dashboard_config.h"

#include "core/formats.h"

#include <QJsonArray>

using namespace CardReaders;
using Formats::toDouble;
using Formats::toInt;
using Body = CardCall::Body;

namespace {
std::optional<QJsonObject> amountCount(const QJsonObject &a, const char *amountKey)
{
    return QJsonObject{{"amount", toDouble(a.value(QLatin1String(amountKey)))}, {"count", toInt(a.value("count"))}};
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
        c.primary = QColor(0x022F40);
        c.onlineCheck = true;
        c.overviewInRefreshAll = true;
        c.sessionLossStatuses = {401, 403};
        c.rateLimitMessage = true;
        c.sessionExpiredText = QStringLiteral("Session expired. Please log in again.");
        c.qrCaptionWith = QStringLiteral("Scan to register new library members");
        c.qrCaptionWithout = c.qrCaptionWith;
        c.qrDialogTitle = QStringLiteral("Library Member Registration QR Code");
        c.qrBandTo = QColor(0x38AECC);
        const QPair<QString, QJsonValue> uid{"user_id", "$user_id"};
        const QPair<QString, QJsonValue> mail{"user_email", "$user_email"};

        c.cards = {
            {"monthSales", "Total Sales This Month", CardIcons::rupee, QColor(0x22C55E), QColor(0x15803D), CardPeriod::Month,
             CardDef::Show::Money, "amount",
             {{"/institute/library_dashboard_sales_card1", Body::Form, {uid}, 10000, true, false,
               [](const QJsonObject &a) { return amountCount(a, "total_amount"); }}},
             [](const QJsonObject &d, const QDate &t) { return countLine(d, t, " sale", " sales"); },
             fixed({{"Create", "LibraryCreateSalesScreen"}, {"View", "LibraryViewSalesScreen"}})},
            {"monthInvoices", "Total Invoices This Month", CardIcons::description, QColor(0x6366F1), QColor(0x4338CA), CardPeriod::Month,
             CardDef::Show::Money, "amount",
             {{"/institute/library_dashboard_invoice_card1", Body::Form, {uid}, 10000, true, false,
               [](const QJsonObject &a) { return amountCount(a, "total_amount"); }}},
             [](const QJsonObject &d, const QDate &t) { return countLine(d, t, " invoice", " invoices"); },
             fixed({{"Create", "CreateInvoiceScreen"}, {"View", "ViewInvoiceScreen"}})},
            {"pendingFees", "Total Fees Pending", CardIcons::wallet, QColor(0xF59E0B), QColor(0xF97316), CardPeriod::Any,
             CardDef::Show::Money, "amount",
             {{"/institute/library_fees_reminder_mobile1", Body::Form, {uid}, 10000, true, false, reminders}},
             [](const QJsonObject &d, const QDate &) {
                 const qint64 n = toInt(d.value("count"));
                 return "From " + QString::number(n) + plural(n, " member", " members");
             },
             fixed({{"Take Action", "LibraryFeesReminderListScreen"}})},
            {"libraryMembers", "Total Library Members", CardIcons::groups, QColor(0x4F46E5), QColor(0x7C3AED), CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/library/get_library_members_count_api1", Body::Form, {mail}, 10000, true, true, countOf("total_members")}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("Active library members in your system"); },
             fixed({{"View", "ShowLibraryMembersScreen"}, {"Edit", "LibraryMembersScreen"}})},
            {"issuedBooks", "Total Current Issued Books", CardIcons::menuBook, QColor(0x10B981), QColor(0x059669), CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_return_book_mobile1", Body::Form, {uid}, 15000, true, false, lengthOf("issues")}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("Books that are currently issued to members"); },
             fixed({{"Issue", "IssueBookScreen"}, {"View", "ReturnBookScreen"}})},
            {"todayEmployees", "Today Present Employee", CardIcons::factCheck, QColor(0x84CC16), QColor(0x16A34A), CardPeriod::Day,
             CardDef::Show::Count, "count",
             {{"/institute/get_today_employee_attendance_count", Body::Form, {uid, mail}, 15000, true, true, countOf("present_count")}},
             [](const QJsonObject &, const QDate &t) { return dayMonthYear(t); },
             fixed({{"Mark", "EmployeeAttendance"}, {"View", "EmployeeAttendanceReportScreen"}})},
            {"preRegistered", "Total Library Pre-Registrations", CardIcons::personAdd, QColor(0xEC4899), QColor(0xF43F5E), CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_preregistered_members1", Body::Form, {uid, mail}, 10000, true, true, countOf("count")}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("Self-registered members pending completion"); },
             fixed({{"Take Action", "LibrarySelfResultScreen"}})},
            {"monthSalary", "Total Salary This Month", CardIcons::payments, QColor(0xF472B6), QColor(0xBE185D), CardPeriod::Month,
             CardDef::Show::Money, "amount",
             {{"/institute/library_dashboard_salary_card1", Body::Form, {uid}, 10000, true, false,
               [](const QJsonObject &a) { return amountCount(a, "total_salary"); }}},
             [](const QJsonObject &d, const QDate &t) { return countLine(d, t, " salary record", " salary records"); },
             fixed({{"Create", "CreateSalaryScreen"}, {"View", "ViewSalaryScreen"}})},
            {"returnedBooks", "This Month Return Book Record", CardIcons::assignmentReturn, QColor(0x14B8A6), QColor(0x0891B2), CardPeriod::Month,
             CardDef::Show::Count, "count",
             {{"/library/get_returned_books_count_mobile1", Body::Form, {uid, {"month", "$month"}, {"year", "$year"}}, 10000, true, false,
               countOf("count")}},
             [](const QJsonObject &, const QDate &t) { return monthYear(t); },
             fixed({{"View Record", "LibraryReturnBookListScreen"}})},
            {"bookInventory", "Book Inventory (Titles)", CardIcons::libraryBooks, QColor(0x0EA5E9), QColor(0x2563EB), CardPeriod::Any,
             CardDef::Show::Count, "titles",
             {{"/institute/get_books_inventory_mobile1", Body::Form, {uid}, 10000, true, false,
               [](const QJsonObject &a) -> std::optional<QJsonObject> {
                   const QJsonArray books = list(a, "books");
                   qint64 quantity = 0;
                   for (const QJsonValue &b : books)
                       quantity += toInt(b.toObject().value("quantity"));
                   return QJsonObject{{"quantity", quantity}, {"titles", books.size()}};
               }}},
             [](const QJsonObject &d, const QDate &) {
                 return countText(toInt(d.value("quantity"))) + " total quantity in stock";
             },
             fixed({{"Create", "BookInventoryScreen"}, {"View", "BookInventoryListScreen"}})},
            {"employees", "Total Employees", CardIcons::badge, QColor(0x8B5CF6), QColor(0xA855F7), CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_employees_count", Body::Form, {uid}, 15000, true, false, countOf("employee_count")}},
             {},
             fixed({{"Create", "LibraryEmployeeScreen"}, {"View", "EmployeeDetailsScreen"}})},
            {"totalInventory", "Total Library Inventory (Value)", CardIcons::inventory, QColor(0x94A3B8), QColor(0x475569), CardPeriod::Any,
             CardDef::Show::Money, "value",
             {{"/institute/get_library_inventory/summary", Body::Get, {uid}, 10000, true, false,
               [](const QJsonObject &a) -> std::optional<QJsonObject> {
                   const QJsonObject s = a.value("summary").toObject();
                   return QJsonObject{{"count", toInt(s.value("total_items"))}, {"value", toDouble(s.value("total_value"))}};
               }}},
             [](const QJsonObject &d, const QDate &) {
                 const qint64 n = toInt(d.value("count"));
                 return QString::number(n) + plural(n, " inventory item", " inventory items");
             },
             fixed({{"Create", "LibraryInventoryScreen"}, {"View", "LibraryInventoryShowScreen"}})},
            {"supportTickets", "This Month Support Tickets", CardIcons::support, QColor(0xEF4444), QColor(0xDC2626), CardPeriod::Month,
             CardDef::Show::Count, "count",
             {{"/institute/get_tickets_count", Body::Form, {uid, {"time", "month"}}, 15000, true, false, countOf("ticket_count")}},
             [](const QJsonObject &, const QDate &t) { return monthYear(t); },
             fixed({{"Raise", "CustomerSupportScreen"}, {"View", "ActiveTicketsScreen"}})},
            {"libraryNotes", "Total Library Notes", CardIcons::note, QColor(0xD946EF), QColor(0x9333EA), CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_library_notes_mobile1", Body::Form, {uid}, 10000, true, false, lengthOf("notes")}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("All saved notes and files"); },
             fixed({{"Save Notes", "SaveNotesScreen"}, {"View Notes", "LibraryViewNoteScreen"}})},
            {"qrCode", "Member Self Register QR", CardIcons::qrCode, QColor(0x38BDF8), QColor(0x0369A1), CardPeriod::Any,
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

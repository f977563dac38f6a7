// The gym dashboard's cards.
#include "dashboard_config.h"

#include "core/formats.h"
#include "ui/tokens.h"
#include "screens/dashboards/common/dashboards_look.h"

#include <QJsonArray>

using namespace CardReaders;
using Formats::toInt;
using Body = CardCall::Body;

// Builds the gym's card registry on first use and returns the same object from then on. CardEngine
// keeps a reference to its config, which the static makes valid until the program exits.
const DashboardConfig &DashboardConfig::gym()
{
    static const DashboardConfig config = [] {
        // Fields not set below keep the defaults of DashboardConfig.
        DashboardConfig c;
        c.kind = BusinessKind::Gym;
        c.screenName = QStringLiteral("GymDashboardOverviewScreen");
        c.editorScreen = QStringLiteral("EditGymDetailsScreen");
        c.title = QStringLiteral("Gym Dashboard");
        c.primary = Tokens::Dashboard::gymInk;
        c.sessionExpiredText = QStringLiteral("Session expired. Please login again.");
        // CardPresenter picks between these two captions by the hasQr value, which is why the
        // qrCode card below has an empty caption function.
        c.qrCaptionWith = QStringLiteral("Ready for member self-registration");
        c.qrCaptionWithout = QStringLiteral("Create a QR to enable self-registration");
        c.qrValueWithout = QStringLiteral("Not Available");
        // This quotes the label of the qrCode card's first button, so the two must change
        // together.
        c.qrMissingText = QStringLiteral("No QR code yet. Tap \"Create QR\" first.");
        c.qrDialogTitle = QStringLiteral("Member Registration QR Code");
        c.qrBandTo = Tokens::Dashboard::gymInk;
        c.qrCloseFill = Tokens::Dashboard::gymOrange;
        // Markers stand here instead of real values, as one config is built once and serves
        // whoever is signed in. The engine passes the current id and e-mail to DashboardRequests
        // with each call.
        const QPair<QString, QJsonValue> uid{"user_id", "$user_id"};
        const QPair<QString, QJsonValue> mail{"user_email", "$user_email"};

        // The key names a card in the engine's maps and, after the prefix, in the cache, so it
        // must be unique here, and renaming it leaves the old cached value unread. The text after
        // the Show kind is the value key: for Money and Count cards the reader must give a number
        // under that name or the engine rejects the answer. Every card here has a single call, so
        // when that fails there is no other to fall back on. Button labels also choose the icons
        // in CardPresenter::actionIcon.
        c.cards = {
            {"pendingFees", "Total Fees Pending", CardIcons::wallet, Tokens::MetricCards::amber, Tokens::MetricCards::orange, CardPeriod::Any,
             CardDef::Show::Money, "amount",
             {{"/institute/get_gym_fee_reminders1", Body::Form, {uid}, 30000, true, false, reminders()}},
             [](const QJsonObject &d, const QDate &) {
                 // The card draws the amount, so the count travels beside it in the same data just
                 // for this caption; a count of 3 gives "3 members with pending fees".
                 const qint64 n = toInt(d.value("count"));
                 return QString::number(n) + plural(n, " member", " members") + " with pending fees";
             },
             fixed({{"Take Action", "GymFeeReminderListScreen"}})},
            {"monthlySales", "Total Sales (This Month)", CardIcons::pointOfSale, Tokens::MetricCards::emeraldLight, Tokens::MetricCards::emeraldDeep, CardPeriod::Month,
             CardDef::Show::Money, "amount",
             {{"/institute/sales_mobile_api1", Body::Form, {uid, mail, {"action", "get_monthly_sales_total"}}, 10000, true, true,
               [](const QJsonObject &a) {
                   Figures f(a);
                   // The name must equal the card's value key, "amount". No month is given here,
                   // so fetchCardData adds the current one, and from the next month on the cached
                   // total is no longer accepted.
                   return f.give({{"amount", f.number("total_monthly_sales")}});
               }}},
             [](const QJsonObject &, const QDate &t) { return "Sales for " + monthYear(t); },
             fixed({{"Create Sale", "CreateProductSaleScreen"}, {"View Sales", "SalesDetailsScreen"}})},
            {"inventory", "Total Inventory (Value)", CardIcons::inventory, Tokens::MetricCards::slateLight, Tokens::MetricCards::slate, CardPeriod::Any,
             CardDef::Show::Money, "value",
             {{"/institute/get_inventory_summary_api1", Body::Form, {uid, mail}, 15000, true, true,
               [](const QJsonObject &a) {
                   Figures f(a);
                   // If "data" is missing or is not an object this is empty, and both lookups
                   // below fall back to the top level of the answer.
                   const QJsonObject data = a.value("data").toObject();
                   // The two figures are located separately, so an answer may hold them at
                   // different levels: with {"data": {"total_items": 12}, "total_value": 500} the
                   // count is read from data and the value from the answer itself. Both branches
                   // are const objects, so the reference binds to one of them without a copy.
                   const QJsonObject &items = data.contains("total_items") ? data : a;
                   const QJsonObject &value = data.contains("total_value") ? data : a;
                   // "value" is what the card draws, and "count" feeds the caption below. Renaming
                   // either means changing its reader too.
                   return f.give({{"count", f.count(items, "total_items")}, {"value", f.number(value, "total_value")}});
               }}},
             [](const QJsonObject &d, const QDate &) {
                 const qint64 n = toInt(d.value("count"));
                 return QString::number(n) + plural(n, " item", " items") + " in stock";
             },
             fixed({{"Create", "ProductInventoryScreen"}, {"View", "ViewInventoryScreen"}})},
            {"members", "Total Gym Members", CardIcons::groups, Tokens::MetricCards::indigoDark, Tokens::MetricCards::violetDark, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/showgymmembers_api1", Body::Form, {uid, {"search", ""}}, 30000, true, false, lengthOf("members")}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("Active gym members registered"); },
             fixed({{"Create", "NewMemberScreen"}, {"View", "ShowGymMembersScreen"}})},
            {"selfRegistered", "Self Registered Members", CardIcons::howToReg, Tokens::MetricCards::yellow, Tokens::MetricCards::yellowDark, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/gymself_mobile1", Body::Form, {uid, mail}, 15000, true, true, lengthOf("members")}},
             [](const QJsonObject &d, const QDate &) {
                 // Just the words are returned, with no number, because this card already draws
                 // the count as its main figure; pendingFees and inventory draw money and so put
                 // the count in the caption.
                 return plural(toInt(d.value("count")), "pending approval", "pending approvals");
             },
             fixed({{"Take Action", "GymSelfResultScreen"}})},
            {"qrCode", "Member Self Register QR", CardIcons::qrCode, Tokens::MetricCards::fuchsia, Tokens::MetricCards::purpleDark, CardPeriod::Any,
             CardDef::Show::Qr, "hasQr",
             {{"/institute/check_existing_qr", Body::Form, {uid}, 15000, false, false, qr}},
             {},
             fixed({{"Create QR", "QRCodeScreen"}, {"View QR", {}, true}})},
            {"employees", "Total Employees", CardIcons::badge, Tokens::MetricCards::sky, Tokens::MetricCards::blue, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_employees_count", Body::Form, {uid}, 15000, true, false, countOf("employee_count")}},
             {},
             fixed({{"Create", "NewEmployeeScreen"}, {"View", "EmployeeDetailsScreen"}})},
            {"todayEmployees", "Employees Present Today", CardIcons::factCheck, Tokens::MetricCards::tealBright, Tokens::MetricCards::cyan, CardPeriod::Day,
             CardDef::Show::Count, "count",
             {{"/institute/get_today_employee_attendance_count", Body::Form, {uid, mail}, 15000, true, true, countOf("present_count")}},
             [](const QJsonObject &, const QDate &t) { return dayMonthYear(t); },
             fixed({{"Mark", "EmployeeAttendance"}, {"View", "EmployeeAttendanceReportScreen"}})},
            {"gymNotes", "Total Gym Notes", CardIcons::note, Tokens::MetricCards::lime, Tokens::MetricCards::greenDark, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_gym_notes_count1", Body::Form, {uid}, 15000, true, false, countOf("count")}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("Saved notes and documents"); },
             fixed({{"Save Notes", "SaveNotesScreen"}, {"View Notes", "ViewGymNotesScreen"}})},
            {"supportTickets", "Support Tickets This Month", CardIcons::support, Tokens::MetricCards::red, Tokens::MetricCards::redDark, CardPeriod::Month,
             CardDef::Show::Count, "count",
             {{"/institute/get_tickets_count", Body::Form, {uid, {"time", "month"}}, 15000, true, false, countOf("ticket_count")}},
             [](const QJsonObject &, const QDate &t) { return monthYear(t); },
             fixed({{"Raise", "CustomerSupportScreen"}, {"View", "ActiveTicketsScreen"}})},
        };
        return c;
    }();
    // Callers get a const reference to the shared object, so one screen cannot change the cards of
    // another.
    return config;
}

// The hotel dashboard's cards.
#include "dashboard_config.h"

#include "core/formats.h"
#include "ui/tokens.h"
#include "screens/dashboards/common/dashboards_look.h"

#include <QJsonArray>

using namespace CardReaders;
using Formats::toInt;
using Body = CardCall::Body;

const DashboardConfig &DashboardConfig::hotel()
{
    static const DashboardConfig config = [] {
        DashboardConfig c;
        c.kind = BusinessKind::Hotel;
        c.screenName = QStringLiteral("HotelDashboardOverviewScreen");
        c.title = QStringLiteral("Hotel Dashboard");
        c.primary = Tokens::Dashboard::hotelPurple;
        c.cachePrefix = QStringLiteral("hotel_");
        c.staleThresholdMs = 10 * 60 * 1000;
        c.fetchStaleAtStart = true;
        c.onlineCheck = true;
        c.successMs = 2000;
        c.overviewInRefreshAll = true;
        c.sessionLossStatuses = {401, 403};
        c.rateLimitMessage = true;
        c.sessionExpiredText = QStringLiteral("Session expired. Please log in again.");
        c.qrCaptionWith = QStringLiteral("Scan to create an advance booking");
        c.qrCaptionWithout = c.qrCaptionWith;
        c.qrDialogTitle = QStringLiteral("Hotel Advance Booking QR Code");
        c.qrDialogText = QStringLiteral("Scan this QR code for advance booking");
        c.qrBandTo = Tokens::Dashboard::hotelBlue;
        c.qrDownload = true;
        // Every hotel call names the account twice.
        const QPair<QString, QJsonValue> uid{"user_id", "$user_id"};
        const QPair<QString, QJsonValue> mail{"user_email", "$user_email"};

        c.cards = {
            {"monthSales", "This Month Total Sales", CardIcons::rupee, Tokens::MetricCards::green, Tokens::MetricCards::greenDeep, CardPeriod::Month,
             CardDef::Show::Money, "amount",
             {{"/institute/get_sales_records_mobile1", Body::Form, {uid, mail, {"filter", "this_month"}}, 15000, true, true,
               [](const QJsonObject &a) {
                   Figures f(a);
                   const QJsonObject t = f.object("totals");
                   return f.give({{"amount", f.number(t, "total_amount")}, {"count", f.count(t, "total_sales")}});
               }}},
             [](const QJsonObject &d, const QDate &t) {
                 const qint64 n = toInt(d.value("count"));
                 return QString::number(n) + plural(n, " sale", " sales") + QStringLiteral(" · ") + monthYear(t);
             },
             fixed({{"Create", "SalesPage"}, {"View", "SalesRecordsScreen"}})},
            {"checkIn", "Current Check-in Guests", CardIcons::login, Tokens::MetricCards::emeraldLight, Tokens::MetricCards::emeraldDeep, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_active_guests_count_mobile1", Body::Form, {uid, mail, {"get_count_only", "true"}}, 10000, true, true,
               countOf("total_active_guests")}},
             [](const QJsonObject &d, const QDate &) {
                 return plural(toInt(d.value("count")), "Guest currently staying in hotel", "Guests currently staying in hotel");
             },
             fixed({{"Create", "NewGuestFormScreen"}, {"View", "ExitEntryScreen"}})},
            {"pendingAdvance", "Pending Advance Bookings", CardIcons::pendingActions, Tokens::MetricCards::amberLight, Tokens::MetricCards::orangeDark, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/get_pending_advance_bookings_count1", Body::Json, {uid, mail}, 10000, true, true, countOf("pending_count")}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("Awaiting confirmation"); },
             fixed({{"Create", "AdvanceBookingScreen"}, {"View", "AdvanceResultScreen"}})},
            {"monthlyGuests", "This Month Guest Entry", CardIcons::groups, Tokens::MetricCards::materialIndigoLight, Tokens::MetricCards::materialIndigo, CardPeriod::Month,
             CardDef::Show::Count, "total",
             {{"/institute/get_monthly_guest_count1", Body::Json, {uid, mail}, 10000, true, true,
               [](const QJsonObject &a) {
                   Figures f(a);
                   const char *out = a.contains("total_checkout_in_month") ? "total_checkout_in_month" : "checked_out_guests";
                   return f.give({{"total", f.count("total_guests")},
                                  {"checkedIn", f.count("checked_in_guests")},
                                  {"checkedOut", f.count(QLatin1String(out))}});
               }}},
             [](const QJsonObject &d, const QDate &t) {
                 return QStringLiteral("In: %1 · Out: %2 · %3")
                     .arg(toInt(d.value("checkedIn"))).arg(toInt(d.value("checkedOut"))).arg(shortMonthYear(t));
             },
             fixed({{"View Records", "GuestDataScreen"}})},
            {"rooms", "Total Room Number", CardIcons::bed, Tokens::MetricCards::materialPurpleLight, Tokens::MetricCards::materialPurple, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/hotel_room_data_mobile1", Body::Get, {uid, mail}, 15000, true, true,
               {[](const CardAnswer &a) {
                    Figures f(a);
                    const QJsonValue data = a.value("data");
                    qsizetype rooms = 0;
                    if (a.lists.contains("data"))
                        rooms = f.length("data");
                    else if (data.isObject() && (a.lists.contains("data.rooms") || data.toObject().contains("rooms")))
                        rooms = f.length("data.rooms");
                    else
                        rooms = f.length("rooms");
                    return f.give({{"count", rooms}});
                },
                {"data", "data.rooms", "rooms"}}}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("Registered in your hotel"); },
             fixed({{"Create", "HotelAddRoomScreen"}, {"View", "HotelRoomDataScreen"}})},
            {"employees", "Total Working Employee", CardIcons::badge, Tokens::MetricCards::materialCyanLight, Tokens::MetricCards::materialCyan, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/hotel_staff_change_mobile1", Body::Form, {uid, mail, {"action", "get_staff"}}, 15000, true, true, lengthOf("staff")}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("Currently employed in your hotel"); },
             fixed({{"Create", "StaffManagementScreen"}, {"View", "HotelStaffViewScreen"}})},
            {"inventory", "Total Inventory", CardIcons::inventory, Tokens::MetricCards::materialPinkLight, Tokens::MetricCards::materialPink, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/inventory_mobile1", Body::Json, {uid, mail, {"get_inventory", true}}, 15000, true, true, lengthOf("data")}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("Registered in your hotel"); },
             fixed({{"Create", "InventoryManagementScreen"}, {"View", "InventoryViewScreen"}})},
            {"notes", "Total Hotel Notes", CardIcons::note, Tokens::MetricCards::lavender, Tokens::MetricCards::royalBlue, CardPeriod::Any,
             CardDef::Show::Count, "count",
             {{"/institute/hotel_notes_mobile1", Body::Json, {uid, mail, {"action", "get_notes"}}, 10000, true, true, lengthOf("notes")}},
             [](const QJsonObject &, const QDate &) { return QStringLiteral("Saved in your hotel"); },
             fixed({{"Create", "HotelSaveNotesScreen"}, {"View", "HotelNoteViewScreen"}})},
            {"tickets", "This Month Support Tickets", CardIcons::support, Tokens::MetricCards::redLight, Tokens::MetricCards::redDark, CardPeriod::Month,
             CardDef::Show::Count, "count",
             {{"/institute/get_tickets_count", Body::Form, {uid, mail, {"time", "month"}}, 15000, true, true, countOf("ticket_count")}},
             [](const QJsonObject &, const QDate &t) { return monthYear(t); },
             fixed({{"Raise", "CustomerSupportScreen"}, {"View", "ActiveTicketsScreen"}})},
            {"qrCode", "Hotel Advance Booking QR", CardIcons::qrCode, Tokens::MetricCards::deepPurpleLight, Tokens::MetricCards::deepPurple, CardPeriod::Any,
             CardDef::Show::Qr, "hasQr",
             {{"/institute/check_existing_hotel_qr", Body::Json, {uid, mail}, 10000, false, true, qr}},
             {},
             [](const QJsonObject &d) {
                 const QString create = d.value("hasQr").toBool() ? QStringLiteral("Regenerate") : QStringLiteral("Create");
                 return QList<CardActionDef>{{create, "QRCodeScreen"}, {"View", {}, true}};
             }},
        };
        return c;
    }();
    return config;
}

// The rooms' tab in the hotel's deleted-records bin.
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

namespace {

namespace P = BinParts;
namespace V = BinValues;

} // namespace

TESSA_CLIENT_BIN_TABS(registerHotelRoomBinTabs)
{
    // The tab is a local value filled step by step, so whatever it should show has to be set
    // before the addTab() call that ends the function.
    BinTab rooms = P::tab("rooms", "Rooms", P::kRoom, "list_rooms", "restore_room", "room_id",
                          {"room", "Room restored successfully!", "Error restoring room: "}, "Restore Room", 460);
    P::empty(rooms, "No Deleted Rooms", "Deleted room records will appear here.");
    rooms.name = P::rule({"room_number"});
    // The heading uses the same room_number rule as the name above, with "Room " put before it, so
    // room 101 is headed "Room 101".
    rooms.titleOf = [](const QJsonObject &r) { return QStringLiteral("Room ") + V::shownText(P::rule({"room_number"}), r); };
    rooms.confirmLead = QStringLiteral("Are you sure you want to restore Room ");
    // Without quotes the pieces read as one sentence: "Are you sure you want to restore Room 101?
    // This will make the room active again." The lead's closing space and the tail's opening
    // question mark are both part of it.
    rooms.confirmQuoted = false;
    rooms.confirmTail = QStringLiteral("? This will make the room active again.");
    rooms.lines = {
        P::sub(P::kLayers, [](const QJsonObject &r) { return QStringLiteral("Floor: ") + V::shownText(P::rule({"floor"}), r); })};
    rooms.body = {P::row("Room Number:", P::text({"room_number"})),
                  P::row("Floor:", P::text({"floor"})),
                  P::row("Room Type:", P::text({"room_type"})),
                  P::row("Beds:", P::text({"beds"})),
                  P::row("Price Per Night:", P::moneyOf({"price_per_night"})),
                  P::row("Status:", P::text({"status"})),
                  P::row("Description:", P::textIfAny({"description"}))};
    // The hotel's rooms are listed and restored by the account's e-mail.
    P::identifiedBy(rooms, {QStringLiteral("user_email")});
    DeletedBins::addTab(BusinessKind::Hotel, 30, rooms);
}

// The guests' tab in the hotel's deleted-records bin.
#include "core/formats.h"
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"

namespace {

namespace P = BinParts;

} // namespace

TESSA_CLIENT_BIN_TABS(registerHotelGuestBinTabs)
{
    BinTab guests = P::tab("guests", "Guests", P::kPeopleOutline, "list", "restore", "guest_id",
                           {"guest", "Guest restored successfully!", "Error restoring guest: "}, "Restore Record", 480);
    guests.keyWord = QStringLiteral("guest");
    guests.emptyIcon = P::kSweep;
    P::empty(guests, "No Deleted Guests", "Deleted guest records will appear here.");
    guests.name = P::rule({"name"}, "Guest");
    guests.titleOf = P::said(P::rule({"name"}, "Unknown Guest"));
    guests.confirmLead = QStringLiteral("Are you sure you want to restore the guest record for ");
    guests.confirmQuoted = false;
    guests.lines = {P::sub(P::kCalendar, [](const QJsonObject &r) {
        const QString time = P::has(r, "checkin_time") ? P::raw(r, "checkin_time") : QString();
        return QStringLiteral("Check-in: ") + P::day(r, "checkin_date") + QStringLiteral(" at ") + Formats::timeWithAmPm(time);
    })};
    BinBoxes members;
    members.key = QStringLiteral("members");
    members.heading = QStringLiteral("Accompanying Members");
    members.icon = P::kPeople;
    members.rows = {{QStringLiteral("Name:"), P::rule({"name"})},
                    {QStringLiteral("Age:"), P::rule({"age"})},
                    {QStringLiteral("Gender:"), P::rule({"gender"})}};
    BinBoxes documents;
    documents.key = QStringLiteral("documents");
    documents.heading = QStringLiteral("ID Proof Documents");
    documents.icon = P::kInvoice;
    documents.look = BinBoxes::Look::Named;
    documents.name = P::rule({"document_name"}, "Document");
    guests.body = {
        P::row("Contact:", P::text({"contact_number"})),
        P::row("Email:", P::text({"email"})),
        P::row("Address:", P::text({"address"})),
        BinEntry::chips(QStringLiteral("Rooms:"), {"room_number", "room_number_1", "room_number_2", "room_number_3", "room_number_4"}),
        P::row("ID Proof:", P::text({"id_proof_type"})),
        BinEntry::deletion(),
        BinEntry::list(members),
        BinEntry::list(documents)};
    // The hotel's guests are listed and restored by the account's e-mail.
    P::identifiedBy(guests, {QStringLiteral("user_email")});
    DeletedBins::addTab(BusinessKind::Hotel, 0, guests);
}

// The library members' tab in the library's deleted-records bin.
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

namespace {

namespace P = BinParts;
namespace V = BinValues;

} // namespace

TESSA_CLIENT_BIN_TABS(registerLibraryMemberBinTabs)
{
    BinTab members = P::tab("members", "Members", P::kPeopleOutline, "list_members", "restore_member", "member_id",
                            {"member", "Member restored successfully!", "Error restoring member: "}, "Restore Member", 480);
    P::empty(members, "No Deleted Members", "Deleted library member records will appear here.");
    members.name = P::rule({"member_name"}, "Unknown Member");
    // The photo comes in the record; a stored name is the stand-in's own photo.
    members.picture = P::bandPicture({"member_image"}, P::kPerson);
    members.picture->base64 = true;
    members.picture->folder = QStringLiteral("library_member_image/");
    members.lines = {P::sub(P::kCalendar, P::prefixed("Joining: ", [](const QJsonObject &r) { return P::day(r, "joining_date"); }))};
    members.body = {P::row("Member Name:", V::text(members.name)),
                    P::row("Phone:", P::text({"phone"})),
                    P::row("Email:", P::text({"email"})),
                    P::row("Father Name:", P::text({"father_name"})),
                    P::row("Table Number:", P::text({"table_number"})),
                    P::row("Membership Type:", P::text({"membership_type"})),
                    P::row("Membership Fee:", P::moneyOf({"membership_fee"}))};
    // The list names the account by id and e-mail, the restore by id alone.
    members.restoreIdentity = {QStringLiteral("user_id")};
    DeletedBins::addTab(BusinessKind::Library, 0, members);
}

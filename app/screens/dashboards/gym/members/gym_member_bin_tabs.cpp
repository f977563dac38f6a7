// The gym members' tab in the gym's deleted-records bin.
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

namespace {

namespace P = BinParts;
namespace V = BinValues;

} // namespace

TESSA_CLIENT_BIN_TABS(registerGymMemberBinTabs)
{
    BinTab members = P::tab("members", "Members", P::kPeople, "list_members", "restore_member", "member_id",
                            {"member", "Member restored successfully!", "Error restoring member: "}, "Restore Member", 620);
    P::empty(members, "No Deleted Members", "Deleted gym member records will appear here.");
    members.name = P::rule({"member_name"}, "Unknown Member");
    members.picture = P::bandPicture({"member_image"}, P::kPerson);
    members.picture->folder = QStringLiteral("gymmember_image/");
    members.lines = {P::under([](const QJsonObject &r) {
        const QString father = P::raw(r, "father_name");
        return father.isEmpty() ? QString() : QStringLiteral("Father: ") + father;
    })};
    members.body = {P::row("Member Name:", V::text(members.name)),
                    P::row("Father Name:", P::textOrNA({"father_name"})),
                    P::row("Email:", P::text({"email"})),
                    P::row("Phone:", P::text({"phone"})),
                    P::row("Emergency Contact:", P::text({"emergency_contact"})),
                    P::row("Gender:", P::text({"gender"})),
                    P::row("Date of Birth:", P::text({"date_of_birth"})),
                    P::row("Trainer:", P::textOrNA({"trainer_name"})),
                    P::row("Workout Time:", P::textOrNA({"workout_time"})),
                    P::row("Joining Date:", P::text({"joining_date"})),
                    P::row("Membership Type:", P::text({"membership_type"})),
                    P::row("Membership Fee:", P::moneyOf({"membership_fee"})),
                    P::row("Address:", P::textIfAny({"address_line1"})),
                    P::row("City:", P::textIfAny({"city"})),
                    P::row("Pincode:", P::textIfAny({"pincode"})),
                    P::row("Health Notes:", P::textIfAny({"health_notes"}))};
    DeletedBins::addTab(BusinessKind::Gym, 0, members);
}

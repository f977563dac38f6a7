/*
 * Fills in the shared directory page for the gym's members and turns a picked member into the
 * receipt form's arguments. The constructor passes the whole setup to the base class, and the
 * setup's argsOf calls memberDataFor for the card's record.
 */
#include "gym_fee_member_picker.h"

#include "core/json_read.h"
#include "models/gym_member.h"

namespace {
RecordDirectorySetup pickerSetup()
{
    // The setup keeps this object's address after pickerSetup returns, so the reference must name
    // one that outlives the page.
    const RecordKind &kind = GymMembers::kind();
    RecordDirectorySetup s;
    s.kind = &kind;
    s.business = BusinessKind::Gym;
    s.screenName = QStringLiteral("CreateFeesMemberScreen");
    s.list = kind.list;
    s.title = QStringLiteral("Create Member Fees");
    s.icon = 0xeb43; // fitness_center
    s.searchHint = QStringLiteral("Search member by name...");
    s.emptyText = QStringLiteral("No member data found");
    s.noMatchText = QStringLiteral("No members found for \"%1\"");
    s.opens = QStringLiteral("GymFeesCreateScreen");
    s.argsOf = [](const QJsonObject &member) {
        return QVariantMap{{QStringLiteral("memberData"), CreateFeesMemberScreen::memberDataFor(member)}};
    };
    return s;
}
} // namespace

CreateFeesMemberScreen::CreateFeesMemberScreen(QWidget *parent) : RecordDirectoryPage(pickerSetup(), parent) {}

QVariantMap CreateFeesMemberScreen::memberDataFor(const QJsonObject &m)
{
    const auto text = [&](const char *key, const char *fallback = "") {
        return JsonRead::text(m, QString::fromLatin1(key), QString::fromLatin1(fallback));
    };
    // The record's "phone" goes on as "contact"; the other keys keep their names. A member without
    // workout_time and membership_fee gives "09:00" and "0".
    return {{QStringLiteral("member_name"), text("member_name")},
            {QStringLiteral("contact"), text("phone")},
            {QStringLiteral("email"), text("email")},
            {QStringLiteral("trainer_name"), text("trainer_name")},
            {QStringLiteral("membership_type"), text("membership_type", "onemonth")},
            {QStringLiteral("workout_time"), text("workout_time", "09:00")},
            {QStringLiteral("membership_fee"), text("membership_fee", "0")}};
}

#include "moc_gym_fee_member_picker.cpp"

// The calls of a gym's members, as record resources: adding, listing and
// searching, details, updating, soft deletion and the bin's restore; the
// self-registered members waiting for completion; and the members' photos
// (protected: served only to the owning account).

#include "handlers/record_resource.h"
#include "handlers/services.h"
#include "http/router.h"
#include "store/record_kinds.h"

namespace tessa::backend {

namespace {

const QString kSelfRegistrations = QStringLiteral("/institute/gymself_mobile1");

// The member's own keys, in the order the client sends them.
const QStringList &memberKeys()
{
    static const QStringList keys{
        "member_name", "father_name", "date_of_birth", "gender", "email", "phone", "emergency_contact",
        "address_line1", "address_line2", "landmark", "city", "pincode", "trainer_name", "workout_time",
        "joining_date", "membership_type", "reminder_days", "membership_fee", "health_notes"};
    return keys;
}

RecordFilePart photo()
{
    RecordFilePart file;
    file.key = QStringLiteral("member_image");
    file.part = QStringLiteral("member_image");
    file.folder = QStringLiteral("gym_members");
    file.route = QStringLiteral("/institute/gymmember_image/");
    return file;
}

RecordResource members()
{
    RecordResource r;
    r.kind = RecordKinds::gymMember;
    r.keys = memberKeys();
    r.file = photo();
    r.idParam = QStringLiteral("member_id");
    r.createdIdKey = QStringLiteral("member_id");
    r.listKey = QStringLiteral("members");
    r.recordKey = QStringLiteral("member");
    // The list carries no health data.
    // What the member cards show, and what the fee picker hands to the receipt form.
    r.summaryKeys = {"member_name", "father_name", "trainer_name", "workout_time", "member_image", "gender",
                     "phone", "email", "membership_type", "membership_fee", "joining_date"};
    r.searchParam = QStringLiteral("search");
    r.searchKeys = {QStringLiteral("member_name")};
    r.requiredKeys = {"member_name", "phone", "city"};
    r.requiredMessage = QStringLiteral("Member Name, City, and Phone are required fields.");
    r.updateRequiredMessage = QStringLiteral("Member Name, City and Phone are required");
    r.create = RecordRoute::post(QStringLiteral("/institute/submit_member1"));
    r.list = RecordRoute::post(QStringLiteral("/institute/get_members1"));
    r.get = RecordRoute::post(QStringLiteral("/institute/get_member_details1"));
    r.update = RecordRoute::post(QStringLiteral("/institute/update_member1"));
    r.remove = RecordRoute::post(QStringLiteral("/institute/delete_member_api1"));
    const QString bin = QStringLiteral("/institute/gym_user_deleted_data");
    r.deletedList = RecordRoute::post(bin, QStringLiteral("action"), QStringLiteral("list_members"));
    r.restore = RecordRoute::post(bin, QStringLiteral("action"), QStringLiteral("restore_member"));
    r.created = QStringLiteral("Member added successfully");
    r.updated = QStringLiteral("Member updated");
    r.deleted = QStringLiteral("Member moved to Deleted Data");
    r.restored = QStringLiteral("Member restored");
    r.notFound = QStringLiteral("Member not found");
    r.notRestored = QStringLiteral("Member cannot be restored");
    r.failedCreate = QStringLiteral("Failed to add member");
    r.failedUpdate = QStringLiteral("Failed to update member");
    r.failedDelete = QStringLiteral("Failed to delete member");
    return r;
}

// Members who registered themselves, waiting to be completed: listed on the
// self-registration path unless `submit_member` is "true".
RecordResource selfRegistrations()
{
    RecordResource r;
    r.kind = RecordKinds::gymSelfRegistration;
    r.keys = memberKeys();
    r.file = photo();
    r.listKey = QStringLiteral("members");
    r.list = RecordRoute::post(kSelfRegistrations);
    return r;
}

// The completion of a self-registration: it becomes a member with the
// membership the gym gives it, and leaves the waiting list.
Reply completeSelfRegistration(Services &s, const ApiRequest &request, const Account &caller)
{
    const RecordResources::Found found =
        RecordResources::ownRecord(s, request, caller, QStringLiteral("pre_member_id"), RecordKinds::gymSelfRegistration,
                                   QStringLiteral("Pre-registered member not found"));
    if (!found.record)
        return found.refusal;
    const Record &pre = *found.record;
    const RecordFilePart file = photo();

    QJsonObject data;
    for (const QString &key : memberKeys())
        data.insert(key, pre.data.value(key).toString());
    for (const char *key : {"trainer_name", "workout_time", "joining_date", "membership_type", "reminder_days",
                            "membership_fee"})
        data.insert(key, request.param(key).value_or(QString()));
    if (data.value("joining_date").toString().isEmpty())
        return Reply::json({{"success", false}, {"error", "Joining date is required"}});
    data.insert(file.key, pre.data.value(file.key).toString());
    auto stored = RecordResources::storeFile(s, file, request);
    if (auto *refusal = std::get_if<Reply>(&stored))
        return *refusal;
    const QString newPhoto = std::get<QString>(stored);
    if (!newPhoto.isEmpty())
        data.insert(file.key, newPhoto);
    const std::optional<qint64> memberId = s.records.insert(caller.id, RecordKinds::gymMember, data);
    if (!memberId || !s.records.softDelete(caller.id, pre.id)) {
        RecordResources::removeFile(s, file, newPhoto);
        return Reply::failure(500, QStringLiteral("Failed to add member"));
    }
    return Reply::json({{"success", true}, {"member_id", *memberId}, {"message", "Member added"}});
}

}  // namespace

void registerMemberRoutes(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    routes.add(members());
    routes.add(selfRegistrations());
    routes.add(RecordRoute::post(kSelfRegistrations, QStringLiteral("submit_member"), QStringLiteral("true")),
               [&s](const ApiRequest &request, const Account &caller) {
                   return completeSelfRegistration(s, request, caller);
               });
    routes.install();
}

}  // namespace tessa::backend

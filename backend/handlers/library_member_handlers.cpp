// The calls of a library's members, as record resources: adding, listing and
// searching, details, updating, soft deletion (its own path, naming only the
// record's `id`: ownership comes from the token) and the bin's restore; the
// members who registered themselves and their completion; and the members'
// photos (protected: served only to the owning account).

#include "handlers/library_members.h"
#include "handlers/record_resource.h"
#include "handlers/services.h"
#include "http/router.h"
#include "store/record_kinds.h"

#include <QJsonArray>

namespace tessa::backend {

namespace {

const QString kPreregistered = QStringLiteral("/institute/get_preregistered_members1");

RecordFilePart photo()
{
    RecordFilePart file;
    file.key = QStringLiteral("member_image");
    file.part = QStringLiteral("member_image");
    file.folder = QStringLiteral("library_members");
    file.route = QStringLiteral("/institute/library_member_image/");
    file.types = {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("gif")};
    file.wrongType = QStringLiteral("Only JPG, PNG or GIF photos are accepted");
    return file;
}

RecordResource members()
{
    RecordResource r;
    r.kind = RecordKinds::libraryMember;
    r.keys = LibraryMemberData::keys();
    r.file = photo();
    r.idParam = QStringLiteral("member_id");
    r.removeIdParam = QStringLiteral("id");
    r.createdIdKey = QStringLiteral("member_id");
    r.listKey = QStringLiteral("members");
    r.recordKey = QStringLiteral("member");
    // The directory's and the edit list's lines; no address or birth date.
    r.summaryKeys = {"member_name", "father_name", "table_number", "joining_date", "membership_type", "phone",
                     "email",       "gender",      "member_image"};
    r.searchParam = QStringLiteral("search");
    r.searchKeys = {QStringLiteral("member_name")};
    r.requiredKeys = {"member_name", "city"};
    r.requiredMessage = QStringLiteral("Member Name and City are required fields.");
    r.create = RecordRoute::post(QStringLiteral("/institute/submit_library_member_api1"));
    r.list = RecordRoute::post(QStringLiteral("/institute/get_library_members_api1"));
    r.get = RecordRoute::post(QStringLiteral("/institute/get_member_details_api1"));
    r.update = RecordRoute::post(QStringLiteral("/institute/update_library_member_api1"));
    r.remove = RecordRoute::post(QStringLiteral("/library/delete_library_member_mobile1"));
    const QString bin = QStringLiteral("/institute/library_user_deleted_data");
    r.deletedList = RecordRoute::post(bin, QStringLiteral("action"), QStringLiteral("list_members"));
    r.restore = RecordRoute::post(bin, QStringLiteral("action"), QStringLiteral("restore_member"));
    r.created = QStringLiteral("Library member added successfully");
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

// Members who registered themselves: those still waiting, and their count
// (the dashboard's card reads it from the same call).
Reply preregistered(Services &s, const Account &caller)
{
    const RecordResource r = members();
    QJsonArray out;
    for (const Record &record : s.records.list(caller.id, RecordKinds::libraryPreregistration)) {
        if (record.data.value("status").toString(QStringLiteral("pending")) != QLatin1String("pending"))
            continue;
        out.append(RecordResources::full(r, record));
    }
    return Reply::json({{"success", true}, {"members", out}, {"count", int(out.size())}});
}

// A self-registration completed: it becomes a member with the membership
// the library gives it, and leaves the waiting list.
Reply complete(Services &s, const ApiRequest &request, const Account &caller)
{
    const RecordResources::Found found =
        RecordResources::ownRecord(s, request, caller, QStringLiteral("pre_member_id"),
                                   RecordKinds::libraryPreregistration, QStringLiteral("Pre-registered member not found"));
    if (!found.record)
        return found.refusal;
    const auto sent = [&request](const char *key) { return request.param(key).value_or(QString()).trimmed(); };
    if (sent("table_number").isEmpty())
        return Reply::json({{"success", false}, {"error", "Table number is required"}});
    if (sent("joining_date").isEmpty())
        return Reply::json({{"success", false}, {"error", "Joining date is required"}});
    QJsonObject data;
    for (const QString &key : LibraryMemberData::keys())
        data.insert(key, found.record->data.value(key).toString());
    for (const char *key : {"table_number", "membership_fee", "reminder_days", "joining_date", "membership_type",
                            "subscription_type"})
        data.insert(key, sent(key));
    data.insert(QStringLiteral("member_image"), found.record->data.value("member_image").toString());
    const std::optional<qint64> memberId = s.records.insert(caller.id, RecordKinds::libraryMember, data);
    if (!memberId || !s.records.softDelete(caller.id, found.record->id))
        return Reply::failure(500, QStringLiteral("Failed to add member"));
    return Reply::json({{"success", true}, {"member_id", *memberId}, {"message", "Member added"}});
}

}  // namespace

namespace LibraryMemberData {

const QStringList &keys()
{
    static const QStringList all{"member_name", "father_name", "date_of_birth", "gender", "address_line1",
                                 "address_line2", "landmark", "city", "pincode", "email", "phone",
                                 "emergency_contact", "membership_type", "table_number", "joining_date",
                                 "subscription_type", "reminder_days", "membership_fee"};
    return all;
}

}  // namespace LibraryMemberData

void registerLibraryMemberRoutes(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    routes.add(members());
    routes.add(RecordRoute::post(kPreregistered),
               [&s](const ApiRequest &, const Account &caller) { return preregistered(s, caller); });
    routes.add(RecordRoute::post(kPreregistered, QStringLiteral("pre_member_id")),
               [&s](const ApiRequest &request, const Account &caller) { return complete(s, request, caller); });
    routes.install();
}

}  // namespace tessa::backend

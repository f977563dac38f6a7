// The calls of a library's members, as record resources: adding, listing and
// searching, details, updating, soft deletion (its own path, naming only the
// record's `id`: ownership comes from the token) and the bin's restore; the
// members who registered themselves and their completion; and the members'
// photos (protected: served only to the owning account).

#include "handlers/library_members.h"
#include "handlers/member_resource.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "http/reply.h"
#include "http/router.h"
#include "store/record_kinds.h"
#include "store/business_categories.h"
#include "handlers/deleted_data.h"

#include <QJsonArray>

namespace tessa::backend {

namespace {

const QString kPreregistered = QStringLiteral("/institute/get_preregistered_members1");

RecordFilePart libraryMemberPhoto()
{
    RecordFilePart file =
        MemberResources::photo(QStringLiteral("library_members"), QStringLiteral("/institute/library_member_image/"));
    file.types = {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("gif")};
    file.wrongType = QStringLiteral("Only JPG, PNG or GIF photos are accepted");
    return file;
}

RecordResource libraryMembers()
{
    RecordResource r = MemberResources::members(RecordKinds::libraryMember, LibraryMemberData::keys(), libraryMemberPhoto());
    r.removeIdParam = QStringLiteral("id");
    // The directory's and the edit list's lines; no address or birth date.
    // The fee receipt's member picker reads the fee from the same list.
    r.summaryKeys = {"member_name", "father_name", "table_number", "joining_date", "membership_type", "phone",
                     "email",       "gender",      "member_image", "membership_fee"};
    r.requiredKeys = {"member_name", "city"};
    r.requiredMessage = QStringLiteral("Member Name and City are required fields.");
    r.create = RecordRoute::post(QStringLiteral("/institute/submit_library_member_api1"));
    r.list = RecordRoute::post(QStringLiteral("/institute/get_library_members_api1"));
    r.get = RecordRoute::post(QStringLiteral("/institute/get_member_details_api1"));
    r.update = RecordRoute::post(QStringLiteral("/institute/update_library_member_api1"));
    r.remove = RecordRoute::post(QStringLiteral("/library/delete_library_member_mobile1"));
    r.created = QStringLiteral("Library member added successfully");
    return r;
}

// Members who registered themselves: those still waiting, and their count
// (the dashboard's card reads it from the same call).
Reply preregistered(Services &s, const Account &caller)
{
    const RecordResource r = libraryMembers();
    const RecordResources::FullText text(r);
    ListAnswer out(u"members");
    for (const Record &record : s.records.list(caller.id, RecordKinds::libraryPreregistration)) {
        if (record.data.value("status").toString(QStringLiteral("pending")) != QLatin1String("pending"))
            continue;
        text.writeTo(record, out.next());
    }
    return out.finish({{"count", int(out.rows())}});
}

// A self-registration completed: it becomes a member with the membership
// the library gives it, and leaves the waiting list.
const MemberResources::Completion &libraryMemberCompletion()
{
    static const MemberResources::Completion c{
        RecordKinds::libraryPreregistration,
        RecordKinds::libraryMember,
        LibraryMemberData::keys(),
        {"table_number", "membership_fee", "reminder_days", "joining_date", "membership_type", "subscription_type"},
        true,
        {{QStringLiteral("table_number"), QStringLiteral("Table number is required")},
         {QStringLiteral("joining_date"), QStringLiteral("Joining date is required")}},
        libraryMemberPhoto(),
        false};
    return c;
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

TESSA_ROUTES(registerLibraryMemberRoutes)(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    routes.add(libraryMembers());
    routes.add(RecordRoute::post(kPreregistered),
               [&s](const ApiRequest &, const Account &caller) { return preregistered(s, caller); }, -1, true);
    routes.add(RecordRoute::post(kPreregistered, QStringLiteral("pre_member_id")),
               [&s](const ApiRequest &request, const Account &caller) {
                   return MemberResources::complete(s, request, caller, libraryMemberCompletion());
               });
    routes.install();
}

TESSA_BIN_TABS(addLibraryMemberBinTabs)
{
    DeletedData::addTab(BusinessCategories::library, 0,
                        DeletedData::tab(RecordKinds::libraryMember, "list_members", "members", "restore_member", "member_id"));
}

TESSA_SERVED_KIND(RecordKinds::libraryMember,
                  {{Business::Library}, "/institute/get_library_members_api1", Form, {}, "members"});

TESSA_SERVED_KIND(RecordKinds::libraryPreregistration,
                  {{Business::Library}, "/institute/get_preregistered_members1", Form, {}, "members"});

}  // namespace tessa::backend

// The calls of a gym's members, as record resources: adding, listing and
// searching, details, updating, soft deletion and the bin's restore; the
// self-registered members waiting for completion; and the members' photos
// (protected: served only to the owning account).

#include "handlers/member_resource.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "http/router.h"
#include "store/record_kinds.h"
#include "store/business_categories.h"
#include "handlers/deleted_data.h"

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

RecordFilePart memberPhoto()
{
    return MemberResources::photo(QStringLiteral("gym_members"), QStringLiteral("/institute/gymmember_image/"));
}

RecordResource members()
{
    RecordResource r = MemberResources::members(RecordKinds::gymMember, memberKeys(), memberPhoto());
    // The list carries no health data.
    // What the member cards show, and what the fee picker hands to the receipt form.
    r.summaryKeys = {"member_name", "father_name", "trainer_name", "workout_time", "member_image", "gender",
                     "phone", "email", "membership_type", "membership_fee", "joining_date"};
    r.requiredKeys = {"member_name", "phone", "city"};
    r.requiredMessage = QStringLiteral("Member Name, City, and Phone are required fields.");
    r.updateRequiredMessage = QStringLiteral("Member Name, City and Phone are required");
    r.create = RecordRoute::post(QStringLiteral("/institute/submit_member1"));
    r.list = RecordRoute::post(QStringLiteral("/institute/get_members1"));
    r.get = RecordRoute::post(QStringLiteral("/institute/get_member_details1"));
    r.update = RecordRoute::post(QStringLiteral("/institute/update_member1"));
    r.remove = RecordRoute::post(QStringLiteral("/institute/delete_member_api1"));
    return r;
}

// Members who registered themselves, waiting to be completed: listed on the
// self-registration path unless `submit_member` is "true".
RecordResource selfRegistrations()
{
    RecordResource r;
    r.kind = RecordKinds::gymSelfRegistration;
    r.keys = memberKeys();
    r.file = memberPhoto();
    r.listKey = QStringLiteral("members");
    r.list = RecordRoute::post(kSelfRegistrations);
    return r;
}

// The completion of a self-registration: it becomes a member with the
// membership the gym gives it (and the photo taken then, if any).
const MemberResources::Completion &completion()
{
    static const MemberResources::Completion c{
        RecordKinds::gymSelfRegistration,
        RecordKinds::gymMember,
        memberKeys(),
        {"trainer_name", "workout_time", "joining_date", "membership_type", "reminder_days", "membership_fee"},
        false,
        {{QStringLiteral("joining_date"), QStringLiteral("Joining date is required")}},
        memberPhoto(),
        true};
    return c;
}

}  // namespace

TESSA_ROUTES(registerMemberRoutes)(Router &router, Services &s)
{
    RecordRoutes routes(router, s);
    routes.add(members());
    routes.add(selfRegistrations());
    routes.add(RecordRoute::post(kSelfRegistrations, QStringLiteral("submit_member"), QStringLiteral("true")),
               [&s](const ApiRequest &request, const Account &caller) {
                   return MemberResources::complete(s, request, caller, completion());
               });
    routes.install();
}

TESSA_BIN_TABS(addMemberBinTabs)
{
    DeletedData::addTab(BusinessCategories::gym, 0,
                        DeletedData::tab(RecordKinds::gymMember, "list_members", "members", "restore_member", "member_id"));
}

TESSA_SERVED_KIND(RecordKinds::gymMember,
                  {{Business::Gym}, "/institute/get_members1", Form, {}, "members"});

TESSA_SERVED_KIND(RecordKinds::gymSelfRegistration,
                  {{Business::Gym}, "/institute/gymself_mobile1", Form, {}, "members"});

}  // namespace tessa::backend

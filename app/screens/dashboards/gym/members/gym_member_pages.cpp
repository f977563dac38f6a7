#include "gym_member_pages.h"

#include "core/json_read.h"
#include "models/gym_member.h"

namespace GymMemberPages {

namespace {
const QString kHub = QStringLiteral("GymMemberInfoScreen");

// A member stored without a gender or a membership type opens on the
// first of each list; that is then what goes back, with the type's own
// reminder days. A stored value is kept as it is.
QJsonObject editShown(QJsonObject record)
{
    const auto missing = [&record](const char *key) { return JsonRead::text(record, key).isEmpty(); };
    if (missing("gender"))
        record.insert(QStringLiteral("gender"), QStringLiteral("male"));
    if (missing("membership_type")) {
        const QString first = GymMembers::membershipTypes().constFirst().value;
        record.insert(QStringLiteral("membership_type"), first);
        record.insert(QStringLiteral("reminder_days"), GymMembers::reminderDaysFor(first).value_or(QString()));
    }
    return record;
}
}

RecordHubSetup hub()
{
    RecordHubSetup s;
    s.kind = BusinessKind::Gym;
    s.screenName = kHub;
    s.title = QStringLiteral("Member Information");
    s.ownMenuKey = QStringLiteral("/gymmemberinfo");
    s.welcome = QStringLiteral("Manage your gym members efficiently with all tools in one place");
    s.heading = QStringLiteral("Member Management");
    s.cards = {
        {"New Member Data", "Add new gym member information to the system", "/institute/folder_images/new-icon-vector-5.jpg",
         "/new_member", {}},
        {"Create Full Member", "Create Full Member By using Pre Register", "/institute/folder_images/gympreresult.jpg",
         "/gymself_result", {}},
        {"Edit Member Data", "Update existing Member records", "/institute/folder_images/editpage.jpg", "/edit_member", {}},
        {"Member Data", "View all member details and data", "/institute/folder_images/stdimage.jpg", "/member_data", {}},
    };
    s.columnsAbove = {{1200, 4}, {900, 3}, {600, 2}};
    // Taller than wide at every width, 12 apart.
    s.ratio = 0.8;
    s.keepsRatio = true;
    s.shellChanges = [](ShellProfile &p) { p.useOrangeOfflineMarks(); };
    return s;
}

RecordDirectorySetup directory(bool forEditing)
{
    const RecordKind &kind = GymMembers::kind();
    RecordDirectorySetup s;
    s.kind = &kind;
    s.business = BusinessKind::Gym;
    s.calls.list = kind.list;
    s.search.hint = QStringLiteral("Search member by name...");
    s.states.empty = QStringLiteral("No member data found");
    s.states.noMatch = QStringLiteral("No members found for \"%1\"");
    s.back = RecordLeave::resetTo(kHub);
    if (forEditing) {
        s.screenName = QStringLiteral("EditMemberScreen");
        s.title = QStringLiteral("Member Directory");
        s.icon = 0xeb43; // fitness centre
        s.states.emptyIcon = s.icon;
        // Search as a mark beside the clear cross.
        s.search.markButton = true;
        // A member without a photo shows the picture the program ships.
        // The cards keep their shape at every width; the photo and the type
        // grow in steps with the window.
        s.cards.keepRatio = true;
        // While it loads, a blank bar stands in for the search row: no second load.
        s.search.barWhileLoading = true;
        s.search.barBlank = true;
        // A failed search keeps the members shown before it (said in a message bar).
        s.search.failureKeepsCards = true;
        s.cards.layout = [](RecordCardLayout &layout) {
            layout.stockPicture = [](const QJsonObject &) { return GymMembers::defaultPicture(); };
            layout.photoSizeAt = [](int w) { return w < 350 ? 60 : w < 600 ? 80 : w < 900 ? 100 : 120; };
            layout.textSizesAt = [](int w) -> RecordCardLayout::TextSizes {
                return w < 350   ? RecordCardLayout::TextSizes{.title = 16, .line = 12}
                       : w < 600 ? RecordCardLayout::TextSizes{.title = 20, .line = 13}
                       : w < 900 ? RecordCardLayout::TextSizes{.title = 24, .line = 14}
                                 : RecordCardLayout::TextSizes{.title = 28, .line = 16};
            };
        };
        s.calls.list.texts.rateLimitedFromAnswer = true; // the picker shows the answer's own words
        s.actions.opens = QStringLiteral("EditMemberFormScreen");
        s.actions.reloadOnReturn = true;
    } else {
        s.screenName = QStringLiteral("ShowGymMembersScreen");
        s.title = QStringLiteral("Gym Member Directory");
        s.icon = 0xe7fb; // people
        s.actions.opens = QStringLiteral("SeeMemberScreen");
    }
    return s;
}

RecordDetailsSetup details(qint64 memberId)
{
    const RecordKind &kind = GymMembers::kind();
    RecordDetailsSetup s;
    s.kind = &kind;
    s.business = BusinessKind::Gym;
    s.screenName = QStringLiteral("SeeMemberScreen");
    s.id = memberId;
    s.load = kind.get;
    s.remove = kind.remove;
    s.afterDelete = RecordLeave::resetTo(QStringLiteral("ShowGymMembersScreen"));
    return s;
}

RecordFormSetup newMember()
{
    const RecordKind &kind = GymMembers::kind();
    RecordFormSetup s;
    s.kind = &kind;
    s.form = QStringLiteral("create");
    s.business = BusinessKind::Gym;
    s.screenName = QStringLiteral("NewMemberScreen");
    s.submit = kind.create;
    s.resetAfterSave = true;
    s.afterSave = RecordLeave::resetTo(kHub);
    s.back = RecordLeave::resetTo(kHub);
    s.submitName = QStringLiteral("addMember");
    s.formTab = QStringLiteral("Manual Entry");
    s.formTabIcon = 0xe3c9; // edit
    // While it sends: a small white ring where the button's words were.
    s.busyLook = RecordFormSetup::BusyLook::Ring;
    return s;
}

RecordFormSetup editMember(qint64 memberId)
{
    const RecordKind &kind = GymMembers::kind();
    RecordFormSetup s;
    s.kind = &kind;
    s.form = QStringLiteral("edit");
    s.business = BusinessKind::Gym;
    s.screenName = QStringLiteral("EditMemberFormScreen");
    s.id = memberId;
    s.load = kind.action(QStringLiteral("getForEdit"));
    s.shownAs = editShown;
    s.submit = kind.update;
    s.afterSave = RecordLeave::pop(500);
    s.back = RecordLeave::pop();
    s.submitName = QStringLiteral("updateMember");
    s.loadFailedNote = QStringLiteral("Nothing can be saved until the member has loaded.");
    // While the member loads: the form's own cards and columns, swept every 1.4 s.
    s.formSkeletonMs = 1400;
    // While it saves: a ring on the button, the whole screen darkened under the words.
    s.busyCover = true;
    // Over the header too: the back waits for the load and for the save's answer.
    s.wholePageBusy = true;
    s.busyLook = RecordFormSetup::BusyLook::RingUnderWords;
    return s;
}

} // namespace GymMemberPages

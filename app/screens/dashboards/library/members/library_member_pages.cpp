#include "library_member_pages.h"

#include "models/library_member.h"

namespace LibraryMemberPages {

namespace {

const auto kLibrary = BusinessKind::Library;

// The edit list's cards read contact lines in place of the directory's.
const RecordKind &pickerKind()
{
    static const RecordKind picker = [] {
        RecordKind k = LibraryMembers::kind();
        k.summary = {{QStringLiteral("Phone:"), QStringLiteral("phone")},
                     {QStringLiteral("Email:"), QStringLiteral("email")},
                     {QStringLiteral("Table:"), QStringLiteral("table_number")},
                     {QStringLiteral("Type:"), QStringLiteral("membership_type")}};
        return k;
    }();
    return picker;
}

// Self-registrations as cards: how to reach them.
const RecordKind &waitingKind()
{
    static const RecordKind waiting = [] {
        RecordKind k = LibraryMembers::kind();
        k.search = RecordKind::Search::None;
        k.summary = {{QStringLiteral("Phone:"), QStringLiteral("phone")},
                     {QStringLiteral("Email:"), QStringLiteral("email")},
                     {QStringLiteral("City:"), QStringLiteral("city")}};
        return k;
    }();
    return waiting;
}

} // namespace

RecordHubSetup hub()
{
    RecordHubSetup s;
    s.kind = kLibrary;
    s.screenName = QStringLiteral("MemberInfoScreen");
    s.title = QStringLiteral("Member Information");
    s.welcome = QStringLiteral("Manage your library members efficiently");
    s.heading = QStringLiteral("Member Management");
    s.cards = {
        {"New Library Member", "Add new member to the library system", "/institute/folder_images/new-icon-vector-5.jpg",
         {}, "LibraryNewMemberScreen"},
        {"Create Full Register", "Create Full Register Using Pre Register",
         "/institute/folder_images/librarypreregister.jpg", {}, "LibrarySelfResultScreen"},
        {"Edit Member Details", "Update existing member records", "/institute/folder_images/editpage.jpg", {},
         "LibraryMembersScreen"},
        {"Library Member Data", "Manage Library Member Information And Delete", "/institute/folder_images/stdimage.jpg",
         {}, "ShowLibraryMembersScreen"},
    };
    s.columnsAbove = {{1200, 4}, {800, 3}, {600, 2}};
    return s;
}

RecordDirectorySetup directory(bool forEditing)
{
    const RecordKind &kind = forEditing ? pickerKind() : LibraryMembers::kind();
    RecordDirectorySetup s;
    s.kind = &kind;
    s.business = kLibrary;
    s.list = kind.list;
    s.title = QStringLiteral("Library Member Directory");
    s.searchHint = QStringLiteral("Search member by name...");
    s.emptyText = QStringLiteral("No member data found");
    s.noMatchText = QStringLiteral("No members found for \"%1\"");
    if (forEditing) {
        s.screenName = QStringLiteral("LibraryMembersScreen");
        s.icon = 0xe3c9; // edit
        s.opens = QStringLiteral("EditLibraryMemberForm");
        s.reloadOnReturn = true;
    } else {
        s.screenName = QStringLiteral("ShowLibraryMembersScreen");
        s.icon = 0xe7fb; // people
        s.opens = QStringLiteral("SeeLibraryMemberScreen");
    }
    return s;
}

RecordDetailsSetup details(qint64 memberId)
{
    const RecordKind &kind = LibraryMembers::kind();
    RecordDetailsSetup s;
    s.kind = &kind;
    s.business = kLibrary;
    s.screenName = QStringLiteral("SeeLibraryMemberScreen");
    s.id = memberId;
    s.load = kind.get;
    s.remove = kind.remove;
    s.edits = QStringLiteral("EditLibraryMemberForm");
    return s;
}

RecordFormSetup newMember()
{
    const RecordKind &kind = LibraryMembers::kind();
    RecordFormSetup s;
    s.kind = &kind;
    s.form = QStringLiteral("create");
    s.business = kLibrary;
    s.screenName = QStringLiteral("LibraryNewMemberScreen");
    s.submit = kind.create;
    s.afterSave = RecordLeave::pop();
    s.submitName = QStringLiteral("addMember");
    s.formTab = QStringLiteral("Manual Entry");
    s.formTabIcon = 0xe3c9; // edit
    return s;
}

RecordFormSetup editMember(qint64 memberId)
{
    const RecordKind &kind = LibraryMembers::kind();
    RecordFormSetup s;
    s.kind = &kind;
    s.form = QStringLiteral("edit");
    s.business = kLibrary;
    s.screenName = QStringLiteral("EditLibraryMemberForm");
    s.id = memberId;
    s.load = kind.action(QStringLiteral("getForEdit"));
    s.submit = kind.update;
    s.afterSave = RecordLeave::pop();
    s.submitName = QStringLiteral("updateMember");
    s.loadFailedNote = QStringLiteral("Nothing can be saved until the member has loaded.");
    s.skeletonRows = {4, 3, 5, 6};
    return s;
}

RecordDirectorySetup selfRegistered()
{
    const RecordKind &kind = waitingKind();
    RecordDirectorySetup s;
    s.kind = &kind;
    s.business = kLibrary;
    s.screenName = QStringLiteral("LibrarySelfResultScreen");
    s.list = kind.action(QStringLiteral("selfList"));
    s.title = QStringLiteral("Pre-Registered Members");
    s.icon = 0xe7f0; // group add
    s.emptyText = QStringLiteral("No Pre-Registered Members");
    s.opens = QStringLiteral("LibrarySelfCompleteScreen");
    s.reloadOnReturn = true;
    return s;
}

RecordFormSetup completeMember(qint64 preMemberId)
{
    const RecordKind &kind = LibraryMembers::kind();
    RecordFormSetup s;
    s.kind = &kind;
    s.form = QStringLiteral("complete");
    s.business = kLibrary;
    s.screenName = QStringLiteral("LibrarySelfCompleteScreen");
    s.id = preMemberId;
    s.submit = kind.action(QStringLiteral("selfComplete"));
    s.afterSave = RecordLeave::pop();
    s.submitName = QStringLiteral("completeMember");
    return s;
}

} // namespace LibraryMemberPages

#include "library_member_pages.h"

#include "core/json_read.h"
#include "models/library_member.h"
#include "ui/fees/receipt_form_page.h"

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

// The membership on a directory card, in capitals, tinted by its type. A
// record without the key (or null) reads "unknown"; one whose type was left empty
// (as the stand-in and the forms store it) has no badge.
RecordCardLayout::Badge membershipBadge(const QJsonObject &member)
{
    const QJsonValue stored = member.value(QLatin1String("membership_type"));
    const QString type = stored.isUndefined() || stored.isNull() ? QStringLiteral("unknown")
                                                                 : JsonRead::text(member, "membership_type").trimmed();
    if (type.isEmpty())
        return {};
    const auto [fill, ink] = LibraryMembers::membershipColors(type);
    return {type.toUpper(), fill, ink};
}

} // namespace

RecordHubSetup hub()
{
    RecordHubSetup s;
    s.kind = kLibrary;
    s.screenName = QStringLiteral("MemberInfoScreen");
    s.title = QStringLiteral("Member Information");
    s.ownMenuKey = QStringLiteral("MemberInfoScreen");
    s.ownEntryStays = true;
    s.welcome = QStringLiteral("Manage your library members efficiently");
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
    // Frosted cards 0.8 wide to high at every width, an arrow badge in each
    // corner, under a frosted welcome with its waving hand, on the glass page.
    s.ratio = 0.8;
    s.keepsRatio = true;
    s.frosted = true;
    s.glassWelcome = true;
    s.glassGlows = {Tokens::alpha(Tokens::Glass::accent, 64), Tokens::alpha(Tokens::Dashboard::mint, 43),
                    Tokens::alpha(Tokens::Dashboard::glowBlue, 38)};
    s.shellChanges = [](ShellProfile &p) {
        p.glassAppBar = true;
        p.titleSize = 18;
        p.compactTitleSize = 16;
    };
    s.picturesFit = true;
    for (RecordHubCard &card : s.cards)
        card.fallbackIcon = 0xe574; // category
    return s;
}

RecordDirectorySetup directory(bool forEditing)
{
    const RecordKind &kind = forEditing ? pickerKind() : LibraryMembers::kind();
    RecordDirectorySetup s;
    s.kind = &kind;
    s.business = kLibrary;
    s.calls.list = kind.list;
    s.title = QStringLiteral("Library Member Directory");
    s.search.hint = QStringLiteral("Search member by name...");
    s.states.empty = QStringLiteral("No member data found");
    s.states.noMatch = QStringLiteral("No members found for \"%1\"");
    // One column below 550 wide, two below 1050, three below 1400, then four.
    s.cards.columns = [](int w) { return w < 550 ? 1 : w < 1050 ? 2 : w < 1400 ? 3 : 4; };
    // The kit's widening ratios (0.7 up to 0.9), held at every height: the
    // photo, name, three rows and badge need the tall card.
    s.cards.ratio = &RecordCardGrid::ratioFor;
    s.cards.keepRatio = true;
    // A member without a photo: a grey person on a light grey disc.
    s.cards.layout = [](RecordCardLayout &l) { l.photoMark = 0xe7fd; };
    // While they load: six grey cards of a disc, a name bar and four label and value bars.
    using Bar = RecordDirectorySetup::Cards::Skeleton::Bar;
    RecordDirectorySetup::Cards::Skeleton placeholder;
    placeholder.rows = {{Bar{100, 100, 50}}, {Bar{0.6, 18, 8}}};
    for (int i = 0; i < 4; ++i)
        placeholder.rows.append({Bar{0.25, 12, 6}, Bar{0.35, 12, 6}});
    s.cards.skeleton = placeholder;
    if (forEditing) {
        s.screenName = QStringLiteral("LibraryMembersScreen");
        s.icon = 0xe3c9; // edit
        s.actions.opens = QStringLiteral("EditLibraryMemberForm");
        s.actions.reloadOnReturn = true;
    } else {
        s.screenName = QStringLiteral("ShowLibraryMembersScreen");
        s.icon = 0xe7fb; // people
        // The library's green band, as on its fee lists; "Clear Search" in it, with a clear mark.
        s.accent = ReceiptForms::accentOf(Tokens::Dashboard::mint);
        s.states.emptyButtons = s.accent.strong;
        s.states.clearIcon = 0xe14c; // clear
        s.actions.opens = QStringLiteral("SeeLibraryMemberScreen");
        s.cards.badge = membershipBadge;
        s.search.resultsFor = QStringLiteral("Results for \"%1\"");
        s.search.resultsFound = QStringLiteral("%1 found");
        s.search.barWhileLoading = true;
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
    s.notFound = QStringLiteral("Member not found");
    s.notFoundTitle = QStringLiteral("Member Details");
    s.loadingText = QStringLiteral("Loading Member Details");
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

SelfRegistrationSetup selfRegistered()
{
    SelfRegistrationSetup s;
    s.kind = &LibraryMembers::kind();
    s.business = kLibrary;
    s.screenName = QStringLiteral("LibrarySelfResultScreen");
    s.hub = QStringLiteral("MemberInfoScreen");
    s.title = QStringLiteral("Library Pre-Registered Members");
    s.backAbove = true;
    s.compactBack = QStringLiteral("Back");
    s.skeleton = true;
    s.steppedHeader = true;
    s.emptyText = QStringLiteral("There are no members waiting for approval in the library pre-registration system.");
    s.unknownDate = QStringLiteral("Unknown date");
    s.unreadableDateUnknown = true;
    // A key the record lacks is "Not provided"; an empty one shows empty.
    const auto text = [](const char *key, const char *absent = "Not provided") {
        return [k = QString::fromLatin1(key), absent = QString::fromUtf8(absent)](const QJsonObject &r) {
            return std::optional<QString>(r.contains(k) ? JsonRead::text(r, k) : absent);
        };
    };
    s.rows = {
        {"Father's Name:", text("father_name")},
        {"Date of Birth:",
         [](const QJsonObject &r) -> std::optional<QString> {
             if (!r.contains(QLatin1String("date_of_birth")))
                 return std::nullopt;
             return SelfRegistrationPage::formatDate(JsonRead::text(r, "date_of_birth"));
         }},
        {"Gender:",
         [](const QJsonObject &r) -> std::optional<QString> {
             // Capitalised whatever case it was stored in: "FEMALE" is "Female".
             const QString g = r.contains(QLatin1String("gender")) ? JsonRead::text(r, "gender") : QStringLiteral("unknown");
             return g.isEmpty() ? g : g.left(1).toUpper() + g.mid(1).toLower();
         }},
        {"Email:", text("email")},
        {"Phone:", text("phone")},
        {"Emergency Contact:", text("emergency_contact")},
        {"Table Number:", text("table_number", "Not assigned")},
        {"Address:", [](const QJsonObject &r) -> std::optional<QString> { return SelfRegistrationPage::buildAddress(r); }},
    };
    s.labelColumn = 120;
    s.compactLabelColumn = 100;
    s.badge = [](const QJsonObject &r) {
        return JsonRead::text(r, "table_number").isEmpty() ? QString() : QStringLiteral("✔ Table Assigned");
    };
    s.badgeInk = Tokens::success; // a table given is good news, not the library's blue
    s.badgeFill = Tokens::GymMembers::completeFill;
    s.inlinePhoto = true;
    s.photoSide = 80;
    s.compactPhotoSide = 60;
    // A table already given at registration starts in the box.
    s.fromRecord = {QStringLiteral("table_number")};
    s.boxTitle = QStringLiteral("Complete Library Member Information");
    s.submit = QStringLiteral("Complete Registration");
    s.compactSubmit = QStringLiteral("Add Member");
    s.submitHeight = 50;
    return s;
}

} // namespace LibraryMemberPages

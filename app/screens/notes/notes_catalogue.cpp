// The notes screens of every business kind: the form, the list and, for
// the gym and the library, the notes hub (the hotel's is among its hubs).
#include "note_entry_page.h"
#include "notes_page.h"
#include "ui/snack_bar.h"
#include "ui/records/navy_hub_look.h"
#include "ui/records/record_hub.h"
#include "ui/screen_catalogue.h"
#include "ui/search_field.h"
#include "ui/shell/shell_profile.h"
#include "ui/tokens.h"

namespace {

constexpr char16_t kNotesIcon = 0xe06f;
const QColor kLibraryPrimary{0x02, 0x2F, 0x40};
const QColor kGymNotesSuccess{0x28, 0xA7, 0x45}, kGymNotesError{0xDC, 0x35, 0x45};

RecordHubSetup notesHub(BusinessKind kind)
{
    RecordHubSetup s;
    s.kind = kind;
    s.screenName = Notes::desk(kind).hubScreen;
    s.title = QStringLiteral("Notes Information");
    s.ownMenuKey = kind == BusinessKind::Gym ? QStringLiteral("/gymnotesinfo") : s.screenName;
    s.ownEntryStays = true;
    s.loadingIcon = kNotesIcon;
    s.columnsAbove = {{1200, 3}, {900, 2}};
    s.ratio = 0.85;
    const QString save = QStringLiteral("/institute/folder_images/seesavenote.jpg");
    const QString view = QStringLiteral("/institute/folder_images/savenotes2.jpg");
    if (kind == BusinessKind::Gym) {
        // The gym hubs' navy look; its cards 0.85 wide to high.
        NavyHubLook::cards(s);
        s.ratio = 0.85;
        s.welcome = QStringLiteral("Manage your notes efficiently");
        s.heading = QStringLiteral("Notes Management");
        s.cards = {{"Save Notes", "Store important documents, notes, and videos in one place", save, {}, "SaveNotesScreen", kNotesIcon},
                   {"View Notes", "Track important notes, edit and delete as needed", view, {}, "ViewGymNotesScreen", kNotesIcon}};
        s.cardPill = QStringLiteral("Go to %first");
        // Every card keeps its width to its height; 16 between them both ways.
        s.keepsRatio = true;
        s.cardGap = 16;
        s.gradientPill = true;
        // A 120 picture, its words 20 and 14; compact below 500: 80, 18 and 12.
        s.pictureSide = 120;
        s.cardWords.titleStyle = {20, QFont::Bold};
        s.cardWords.lineStyle = {14, QFont::Normal};
        s.cardWords.line = Tokens::alpha(Tokens::Forms::ink, 178);
        s.cardWords.pillStyle = Tokens::TextStyle{14, QFont::DemiBold};
        // A picture that cannot be had: a light grey square, a 50 note mark
        // in the title's colour.
        s.cardWords.mark = s.accent.deep;
        s.brokenFill = QColor(0xEE, 0xEE, 0xEE);
        s.brokenMarkSide = 50;
        s.compactBelow = 500;
        s.compactPictureSide = 80;
        s.compactWords = s.cardWords;
        s.compactWords.titleStyle = {18, QFont::Bold};
        s.compactWords.lineStyle = {12, QFont::Normal};
        s.compactWords.pillStyle = Tokens::TextStyle{12, QFont::DemiBold};
        // A refused logo upload told by its status alone.
        s.logoChanges = [](LogoVariant &logo) { logo.uploadErrorByStatusOnly = true; };
        // Its messages in its own green and red (the no-internet one as the hubs').
        s.shellChanges = [](ShellProfile &p) {
            NavyHubLook::bar(p, true);
            p.useOrangeOfflineMarks();
            p.lightSelection = true; // its own entry on a light highlight, bold
            p.successColor = kGymNotesSuccess;
            p.errorColor = kGymNotesError;
        };
    } else {
        s.welcome = QStringLiteral("Create and manage your important notes efficiently");
        RecordHubCard saveCard{"Save Notes", "Create and save new notes, documents, and important information", save, {},
                               "SaveNotesScreen", kNotesIcon, true};
        RecordHubCard viewCard{"View Notes", "View, edit, and manage all your saved notes and documents", view, {},
                               "LibraryViewNoteScreen", kNotesIcon, true};
        saveCard.accent = QColor(0x4C, 0xAF, 0x50);
        viewCard.accent = QColor(0x21, 0x96, 0xF3);
        s.cards = {saveCard, viewCard};
        s.cardsNeedOnline = true;
        s.offlineTapSays = true;
        // The glass page: three glows (secondary, accent, info blue), a
        // frosted welcome, frosted cards on a 72 tile of their accent.
        s.frosted = true;
        s.glassWelcome = true;
        s.glassGlows = {QColor(0x38, 0xAE, 0xCC, 64), QColor(0x05, 0xC7, 0x93, 43), QColor(0x3B, 0x82, 0xF6, 38)};
        s.pictureSide = 72;
        s.frostedWords = {16, 12.5, QMargins(24, 24, 24, 24)};
        // Side by side once 600 is left to them, inside the page's 16 on
        // each side and its scroll bar.
        s.headingLook.inset = 16;
        s.columnsAbove = {{600, 2}};
        s.columnsByGrid = true;
        s.columnsFrom = true;
        s.cardGap = 16;
        s.minHeight = 230;
        s.maxHeight = 230;
        s.tips.title = QStringLiteral("Quick Tips");
        s.tips.lines = {QStringLiteral("You can save text notes, images, and videos"),
                        QStringLiteral("Edit or delete notes anytime from View Notes section"),
                        QStringLiteral("Use the search bar above to find specific notes"),
                        QStringLiteral("Your notes are securely stored in the cloud")};
        s.tips.icons = {0xe89c, 0xe3c9, 0xe8b6, 0xe2c3}; // note_add, edit, search, cloud_upload
        s.tips.tiledMarks = true;
        s.tips.glass = true;
        s.tips.extraGap = 14; // 30 under the cards
        s.tips.titleInk = kLibraryPrimary;
        s.tips.iconInk = kLibraryPrimary;
        s.loading.ring = QColor(0x38, 0xAE, 0xCC);
        s.shellChanges = [](ShellProfile &p) {
            p.useLibraryTeal();
            p.offlineBanner = p.offlineText; // the banner's words as the message's
            p.titleSize = 18;
            p.compactTitleSize = 16;
            // The return online told for the messages' standard time.
            p.restoredMs = SnackBar::Style().durationMs;
            // Logout leaves the dashboard's cards; the palette hands back the
            // receipt design; "App Update" asks a user id.
            p.logoutClearsCardCache = false;
            p.paletteReportsTemplate = true;
            p.appUpdateNeedsUserId = true;
        };
        s.logoChanges = [](LogoVariant &logo) { logo.useLibraryHubRules(); };
    }
    return s;
}

// The library hub's notes search under the welcome card, where its tips
// point: it takes what is typed, and the hub narrows nothing by it.
RecordHubScreen *libraryNotesHub()
{
    auto *hub = new RecordHubScreen(notesHub(BusinessKind::Library));
    SearchField::Look look;
    look.role = QStringLiteral("glassField");
    look.iconColor = Tokens::Forms::hint;
    look.clearColor = Tokens::Forms::hint;
    auto *field = new SearchField(look, {.placeholder = QStringLiteral("Search notes...")}, hub);
    field->setObjectName(QStringLiteral("notesSearch"));
    field->setMinimumHeight(48);
    hub->addAboveCards(field);
    return hub;
}

} // namespace

TESSA_SCREENS(registerNoteScreens)
{
    for (const BusinessKind kind : BusinessKinds::all()) {
        const Notes::DeskNames names = Notes::namesOf(kind);
        ScreenCatalogue::add({names.entryScreen, kind, {}, QStringLiteral("Save Notes"),
                              [kind](const ScreenContext &) { return new NoteEntryPage(Notes::desk(kind)); }});
        ScreenCatalogue::add({names.listScreen, kind, {}, names.listTitle,
                              [kind](const ScreenContext &) { return new NotesPage(Notes::desk(kind)); }});
    }
    ScreenCatalogue::add({"GymNotesInfoScreen", BusinessKind::Gym, "/gymnotesinfo", QStringLiteral("Notes Information"),
                          [](const ScreenContext &) { return new RecordHubScreen(notesHub(BusinessKind::Gym)); }});
    ScreenCatalogue::add({"NotesInfoScreen", BusinessKind::Library, {}, QStringLiteral("Notes Information"),
                          [](const ScreenContext &) { return libraryNotesHub(); }});
}

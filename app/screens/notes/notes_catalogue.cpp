// The notes screens of every business kind: the form, the list and, for
// the gym and the library, the notes hub (the hotel's is among its hubs).
#include "note_entry_page.h"
#include "notes_page.h"
#include "ui/records/record_hub.h"
#include "ui/screen_catalogue.h"
#include "ui/search_field.h"
#include "ui/tokens.h"

namespace {

constexpr char16_t kNotesIcon = 0xe06f;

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
        s.welcome = QStringLiteral("Manage your notes efficiently");
        s.heading = QStringLiteral("Notes Management");
        s.cards = {{"Save Notes", "Store important documents, notes, and videos in one place", save, {}, "SaveNotesScreen", 0xe89c},
                   {"View Notes", "Track important notes, edit and delete as needed", view, {}, "ViewGymNotesScreen", kNotesIcon}};
        s.cardPill = QStringLiteral("Go to %first");
    } else {
        s.welcome = QStringLiteral("Create and manage your important notes efficiently");
        s.cards = {{"Save Notes", "Create and save new notes, documents, and important information", save, {}, "SaveNotesScreen",
                    0xe89c, true},
                   {"View Notes", "View, edit, and manage all your saved notes and documents", view, {}, "LibraryViewNoteScreen",
                    kNotesIcon, true}};
        s.columnsAbove = {{600, 2}};
        s.cardsNeedOnline = true;
        s.offlineTapSays = true;
        s.footNote = QStringLiteral("Quick Tips\n• You can save text notes, images, and videos\n"
                                    "• Edit or delete notes anytime from View Notes section\n"
                                    "• Use the search bar above to find specific notes\n"
                                    "• Your notes are securely stored in the cloud");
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
        const Notes::Desk &desk = Notes::desk(kind);
        ScreenCatalogue::add({desk.entryScreen, kind, {}, QStringLiteral("Save Notes"),
                              [kind](const ScreenContext &) { return new NoteEntryPage(Notes::desk(kind)); }});
        ScreenCatalogue::add({desk.listScreen, kind, {}, desk.listTitle,
                              [kind](const ScreenContext &) { return new NotesPage(Notes::desk(kind)); }});
    }
    ScreenCatalogue::add({"GymNotesInfoScreen", BusinessKind::Gym, "/gymnotesinfo", QStringLiteral("Notes Information"),
                          [](const ScreenContext &) { return new RecordHubScreen(notesHub(BusinessKind::Gym)); }});
    ScreenCatalogue::add({"NotesInfoScreen", BusinessKind::Library, {}, QStringLiteral("Notes Information"),
                          [](const ScreenContext &) { return libraryNotesHub(); }});
}

// The notes' tabs in the deleted-records bins of every business, one card
// with what differs by business as a style.
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

namespace {

namespace P = BinParts;
namespace V = BinValues;

// Either sign is enough: a file_type of exactly "image", or a picture extension on the stored
// path. A record with no file_type but a path ending in ".png" thus still counts as a picture.
bool noteBinIsPicture(const QJsonObject &r, const QStringList &fileKeys, bool nextWhenEmpty)
{
    const std::optional<QJsonValue> stored = V::firstOf(r, fileKeys, nextWhenEmpty);
    const QString path = stored ? V::textOf(*stored).trimmed() : QString();
    static const QStringList pictures{"jpg", "jpeg", "png", "gif", "webp", "bmp"};
    return P::raw(r, "file_type") == QLatin1String("image") || pictures.contains(V::extension(path));
}

// A note: its file previewed across the top, a button for it beside
// "Attachment:" (red for a PDF).
struct NoteBinStyle
{
    QStringList nameKeys{"title"};
    QStringList fileKeys{"file_path"};
    bool nextWhenEmpty = false; // file_url, else file_path
    bool content = true;
    bool created = false;
    QColor imageColor = P::kFileBlue;
};

// Turns a style into a finished tab, returned by value so that the caller can still change what
// only its business needs. The closures set here outlive both the style and the local tab, so they
// hold copies.
BinTab noteBinTab(const NoteBinStyle &style)
{
    BinTab t = P::tab("notes", "Notes", P::kNote, "list_notes", "restore_note", "note_id",
                      {"note", "Note restored successfully!", "Error restoring note: "}, "Restore Note", 480);
    t.name = P::rule(style.nameKeys, "Untitled Note");
    t.titleIcon = P::kNote;
    BinFile file = P::fileLine(style.fileKeys, "Attachment:", "View Image", style.imageColor, {});
    // The same flag goes to the attachment line, the preview and the picture test. If one
    // differed, the preview could be chosen from another key than the button's file.
    file.nextWhenEmpty = style.nextWhenEmpty;
    file.typeKey = QStringLiteral("file_type");
    file.pdfButton = QStringLiteral("View PDF");
    // Copies the name rule, since a reference to the local tab would dangle once this function
    // returns.
    file.title = [name = t.name](const QJsonObject &r) { return V::shownText(name, r); };
    BinPicture preview = P::topPicture(style.fileKeys, 120, BinPicture::Stand::NoteFile);
    preview.nextWhenEmpty = style.nextWhenEmpty;
    preview.topWithoutFile = false;
    // The keys are copied because the style may be a temporary, as in the gym's noteBinTab({}),
    // gone after the call.
    preview.when = [keys = style.fileKeys, next = style.nextWhenEmpty](const QJsonObject &r) { return noteBinIsPicture(r, keys, next); };
    // Captures the file as it stands, so typeKey and nextWhenEmpty must be set above; a later
    // change would not reach this test.
    preview.pdf = [file](const QJsonObject &r) { return V::isPdf(file, r); };
    t.picture = preview;
    if (style.content)
        t.body << P::row("Content:", P::textIfAny({"content"}));
    if (style.created)
        t.body << P::row("Created:", V::text(P::rule({"created_at"}, ""), true));
    // Added last, so the attachment follows whichever of the content and created rows the style
    // asks for.
    t.body << BinEntry::attachment(file);
    return t;
}

} // namespace

TESSA_CLIENT_BIN_TABS(registerNoteBinTabs)
{
    BinTab gym = noteBinTab({});
    P::empty(gym, "No Deleted Notes", "Deleted gym notes will appear here.");
    DeletedBins::addTab(BusinessKind::Gym, 50, gym);

    NoteBinStyle libraryStyle;
    // The order counts: file_url is tried before file_path.
    libraryStyle.fileKeys = {"file_url", "file_path"};
    libraryStyle.nextWhenEmpty = true;
    BinTab library = noteBinTab(libraryStyle);
    P::empty(library, "No Deleted Notes", "Deleted library notes will appear here.");
    // The library's own lists and restores name the account by id alone.
    P::identifiedBy(library, {QStringLiteral("user_id")});
    DeletedBins::addTab(BusinessKind::Library, 40, library);

    NoteBinStyle hotelStyle;
    hotelStyle.fileKeys = {"file_url", "file_path"};
    hotelStyle.nextWhenEmpty = true;
    hotelStyle.created = true;
    hotelStyle.imageColor = P::kHotelBlue;
    BinTab hotel = noteBinTab(hotelStyle);
    hotel.confirmTail = QStringLiteral("? This will make the note active again.");
    P::empty(hotel, "No Deleted Notes", "Deleted hotel notes will appear here.");
    // The hotel's notes are listed and restored by the account's id.
    P::identifiedBy(hotel, {QStringLiteral("user_id")});
    DeletedBins::addTab(BusinessKind::Hotel, 70, hotel);

    NoteBinStyle instituteStyle;
    // The name is read from "topic" alone, and with content and created both off the attachment is
    // the body's single entry.
    instituteStyle.nameKeys = {"topic"};
    instituteStyle.content = false;
    instituteStyle.imageColor = P::kInstituteAccent;
    BinTab institute = noteBinTab(instituteStyle);
    P::empty(institute, "No Deleted Notes", "Deleted institute notes will appear here.");
    DeletedBins::addTab(BusinessKind::Institute, 40, institute);
}

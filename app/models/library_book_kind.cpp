// Library books as a record kind.
#include "library_book.h"

#include "core/json_read.h"

namespace LibraryBooks {

namespace {

using K = RecordFieldKind;

// This limit covers a new book without a cover; with one, the same call runs under
// kUploadTimeoutMs, twice as long.
constexpr qint64 kAddTimeoutMs = 60000;
// The delete call uses this limit too, so a change here moves both the listing and the delete.
constexpr qint64 kListTimeoutMs = 15000;
constexpr qint64 kUpdateTimeoutMs = 30000;
// A cover makes a call an upload: it gets the upload limit.
constexpr qint64 kUploadTimeoutMs = 120000;

// Listing, update and delete all post to this one path. What tells them apart is the fields each
// call sends in build().
const QString kBooks = QStringLiteral("/institute/get_books_inventory_mobile1");

// A book call's words. Every book screen ends the session on 401 and 403.
FailureTexts wording(const QString &errorPrefix, const QString &refusedPrefix)
{
    // Time-out and 429 as the defaults word them.
    FailureTexts texts = FailureTexts::family(refusedPrefix, errorPrefix);
    // Adding a book keeps this text; build() replaces it for the listing, update and delete. Note
    // that family() above takes the refused prefix first, the reverse of this function's own
    // order.
    texts.sessionExpired = QStringLiteral("Session expired. Please log in again.");
    return texts;
}

// Both kind.keys and the fields of catalogue() come from this list. A new key also needs a
// kind.use() line in entryForm() and editForm() to show up on them.
const QStringList &bookKeys()
{
    // As the entry sends them; the catalogue reads the title as `title`.
    static const QStringList keys{"book_title", "author",         "isbn",        "category",
                                  "quantity",   "shelf_location", "description", "keywords"};
    return keys;
}

// Gives each key a plain field, then changes category, quantity and description. The forms take
// their fields from this result, so a rule set here holds in each form that does not override it.
QList<RecordField> catalogue()
{
    QList<RecordField> fields = RecordKinds::plainFields(bookKeys());
    // The setter works on the list itself, which is why returning `fields` at the end carries the
    // changes.
    const RecordKinds::FieldSetter set{fields};
    QList<RecordChoice> choices;
    for (const QString &c : LibraryBooks::categories())
        choices.append({c, c, {}});
    set("category", K::Choice).offering(choices);
    // The reference points into `fields`, so nothing may be added to the list while it is in use.
    RecordField &quantity = set("quantity", K::Number);
    // Zero is accepted: a title can be in the inventory with no copies, which stockOf() reports as
    // None.
    quantity.wholeFrom = 0;
    quantity.invalid = QStringLiteral("Quantity must be a whole number of at least 0");
    set("description", K::MultiLine);
    return fields;
}

// Needs a kind whose fields are already filled, because kind.use() takes the kind, choices and
// checks of a field from there and adds the label and hint.
RecordForm entryForm(const RecordKind &kind)
{
    RecordForm form;
    form.title = QStringLiteral("Book Inventory");
    form.icon = 0xe02f; // library books
    form.requiredMessage = QStringLiteral("Book Title and Author are required fields.");
    form.trimRequired = true;
    // editForm() sets trimRequired but not this, while importForm() inherits it through its copy
    // of this form.
    form.trimSent = true;
    form.photo = RecordForm::Photo::Row;
    form.photoSize = 120;
    form.photoCaption = QStringLiteral("Add Cover");
    form.photoTitle = QStringLiteral("Add Book to Inventory");
    form.photoHint = QStringLiteral("Fill in the details below to add a new book to the library inventory.");
    // The box says "Add Cover" itself: no second button beside it.
    form.photoPicked = QStringLiteral("Book cover selected successfully");
    form.checkPhotoAtSend = true;
    form.submit = QStringLiteral("Add Book");
    form.busy = QStringLiteral("Adding…");
    form.clear = QStringLiteral("Clear Form");
    form.cleared = QStringLiteral("Form cleared");
    form.maxWidth = 900;
    // The two fields marked true are the ones requiredMessage names. Change a flag and the message
    // together.
    form.sections = {
        {"Book Details", {}, 0xe865, // book
         {kind.use("book_title", "Book Title", 1, true, "Enter book title"),
          kind.use("author", "Author", 1, true, "Enter author name"),
          kind.use("isbn", "ISBN", 1, false, "Enter ISBN number"),
          kind.use("category", "Category", 1, false, "Select Category"),
          kind.use("quantity", "Quantity", 1, false, "Enter quantity"),
          kind.use("shelf_location", "Shelf Location", 1, false, "Enter shelf location"),
          kind.use("description", "Description", 99, false, "Enter book description"),
          kind.use("keywords", "Keywords", 99, false, "Enter keywords (comma separated)")}},
    };
    return form;
}

// The catalogue's edit: title, author and quantity required; the category
// offers the entry's labels and keeps a stored one as it is.
RecordForm editForm(const RecordKind &kind)
{
    RecordForm form;
    form.title = QStringLiteral("Edit Book");
    form.icon = 0xe3c9; // edit
    form.requiredMessage = QStringLiteral("Title, Author and Quantity are required fields.");
    form.trimRequired = true;
    form.photo = RecordForm::Photo::Row;
    form.photoSize = 84;
    form.photoCaption = QStringLiteral("Cover");
    form.photoTitle = QStringLiteral("Cover Image");
    form.photoHint = QStringLiteral("Leave empty to keep current image");
    form.photoButton = QStringLiteral("Choose Image");
    form.checkPhotoAtSend = true;
    form.submit = QStringLiteral("Save Changes");
    form.busy = QStringLiteral("Saving…");
    form.maxWidth = 600; // the panel over the catalogue
    // The title keeps its entry key here, though a listed book holds it as `title`. listedAs()
    // gives that pair, and the update's `renamed` turns the key back when sending: book_title
    // "Emma" goes out as title "Emma".
    form.sections = {
        {"Book Details", {}, 0xe865,
         {kind.use("book_title", "Title", 1, true), kind.use("author", "Author", 1, true), kind.use("isbn", "ISBN"),
          kind.use("category", "Category"), kind.use("quantity", "Quantity", 1, true),
          kind.use("shelf_location", "Shelf Location"), kind.use("description", "Description", 99),
          kind.use("keywords", "Keywords (comma separated)", 99)}},
    };
    return form;
}

// What a spreadsheet row is checked against: any category text is taken.
RecordForm importForm(const RecordKind &kind)
{
    // Starting from the entry form means that a change to its required fields or quantity rule
    // applies to spreadsheet rows as well.
    RecordForm form = entryForm(kind);
    for (RecordSection &section : form.sections)
        for (RecordField &field : section.fields)
            if (field.key == QLatin1String("category")) {
                // A row with "Poetry", which categories() lacks, passes as written. Only this
                // form's copy of the field changes, so the entry form still offers the list.
                field.kind = K::Text;
                field.choices.clear();
            }
    return form;
}

// Fills the kind from top to bottom, and the order counts: the fields must be there before the
// forms are made, and the call texts before the loop that rewords some of them.
RecordKind build()
{
    RecordKind kind;
    kind.noun = QStringLiteral("book");
    kind.keys = bookKeys();
    kind.fields = catalogue();
    // The listing's name for the title, not the entry's `book_title`; the search keys below follow
    // the listing too.
    kind.titleKey = QStringLiteral("title");
    kind.missingTitle = QStringLiteral("No Title");
    kind.summary = {{QStringLiteral("By:"), QStringLiteral("author")},
                    {QStringLiteral("Shelf:"), QStringLiteral("shelf_location")},
                    {QStringLiteral("Category:"), QStringLiteral("category")},
                    {QStringLiteral("Copies:"), QStringLiteral("quantity")}};
    kind.summaryText = [](const QString &key, const QJsonObject &book) -> QString {
        const QString value = JsonRead::text(book, key).trimmed();
        if (key == QLatin1String("author"))
            return value.isEmpty() ? QStringLiteral("Unknown Author") : value;
        if (key == QLatin1String("shelf_location"))
            return value.isEmpty() ? QStringLiteral("Not specified") : value;
        if (key == QLatin1String("category"))
            return (value.isEmpty() ? QStringLiteral("fiction") : value).toUpper();
        // Goes through quantityOf() instead of `value`, so text that is not a whole number shows
        // as "0 available".
        if (key == QLatin1String("quantity"))
            return QStringLiteral("%1 available").arg(LibraryBooks::quantityOf(book));
        return value;
    };
    kind.search = RecordKind::Search::OnDevice;
    kind.searchKeys = {QStringLiteral("title"), QStringLiteral("author"), QStringLiteral("shelf_location")};
    kind.noSession = QStringLiteral("Session expired. Please log in again.");

    RecordFile cover;
    cover.key = QStringLiteral("cover_image_path");
    cover.part = QStringLiteral("book_cover");
    // The pictures the back end takes (a bitmap it refuses once sent).
    cover.types = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"),
                   QStringLiteral("webp")};
    cover.fileName = QStringLiteral("book_cover_{ms}.{ext}");
    cover.importFileName = cover.fileName;
    // Stored as "book_covers/<name>" below the service's folder; fetched
    // with the session's token.
    cover.address = QStringLiteral("/institute/");
    // One stored path can give two addresses, the likelier first; coverPaths() works them out.
    cover.addresses = LibraryBooks::coverPaths;
    // 2,097,152 bytes. The message below names the same limit in words, so change both together.
    cover.maxBytes = 2 * 1024 * 1024;
    cover.tooLarge = QStringLiteral("The cover is too large (at most 2 MB)");
    cover.wrongType = QStringLiteral("Please select only JPG, JPEG, PNG, GIF, or WebP images");
    cover.wrongTypeAtSend = cover.wrongType;
    cover.unreadable = QStringLiteral("the cover file could not be read");
    // This is a copy: anything set on `cover` after this line would not reach the kind.
    kind.photo = cover;

    // The calls built with this stay multipart with or without a cover, so for one path only the
    // time limit differs.
    const auto multipart = [](const QString &path, qint64 timeoutMs) {
        return CallShape::post(path, timeoutMs, CallShape::Body::Multipart);
    };

    kind.create.shape = multipart(QStringLiteral("/institute/submit_librarybook_inventory_api1"), kAddTimeoutMs);
    kind.create.withFile = multipart(QStringLiteral("/institute/submit_librarybook_inventory_api1"), kUploadTimeoutMs);
    kind.create.sends = {RecordSend::userId(), RecordSend::values()};
    kind.create.texts = wording(QStringLiteral("Error: "), QStringLiteral("Error adding book: "));
    // %1 is the place for the number of seconds and has to stay in the text.
    kind.create.texts.rateLimitedWaitFormat = QStringLiteral("Rate limit exceeded. Please wait %1 seconds.");
    kind.create.texts.statusPrefix = QStringLiteral("Could not add book: HTTP ");
    kind.create.texts.statusFromAnswer = true;
    kind.create.success = QStringLiteral("Book added to inventory successfully!");

    kind.list.shape = CallShape::post(kBooks, kListTimeoutMs);
    kind.list.sends = {RecordSend::userId()};
    kind.list.answerKey = QStringLiteral("books");
    kind.list.texts = wording(QStringLiteral("Error loading books: "), QStringLiteral("Failed to load books: "));

    // The update names the book and sends its title as `title`.
    kind.update.shape = multipart(kBooks, kUpdateTimeoutMs);
    kind.update.withFile = multipart(kBooks, kUploadTimeoutMs);
    // The fixed edit_book=1 marks the request as an update on the path it shares with the listing
    // and the delete.
    kind.update.sends = {RecordSend::fixed(QStringLiteral("edit_book"), QStringLiteral("1")),
                         RecordSend::id(QStringLiteral("book_id")), RecordSend::userId(), RecordSend::values()};
    // This applies to the update alone; a new book is sent with `book_title` as it is.
    kind.update.renamed = {{QStringLiteral("book_title"), QStringLiteral("title")}};
    // A new cover goes out as `cover_image` here, not as the entry's part.
    kind.update.filePart = QStringLiteral("cover_image");
    kind.update.texts = wording(QStringLiteral("Error updating book: "), QStringLiteral("Failed to update book: "));
    kind.update.success = QStringLiteral("Book updated successfully!");

    kind.remove.shape = CallShape::post(kBooks, kListTimeoutMs);
    // Only book_id sets this request apart from the listing, which posts the user id to the same
    // path.
    kind.remove.sends = {RecordSend::id(QStringLiteral("book_id")), RecordSend::userId()};
    // Has to stay above the loop: wording() sets the session text anew and would undo the loop's
    // change.
    kind.remove.texts = wording(QStringLiteral("Error deleting book: "), QStringLiteral("Failed to delete book: "));
    // The catalogue's own words for a lost session.
    for (RecordCall *call : {&kind.list, &kind.update, &kind.remove})
        call->texts.sessionExpired = QStringLiteral("Session expired. Please login again.");

    // The catalogue's soft delete: its confirmation and the dialog after it.
    RecordDetails &words = kind.details;
    words.confirmTitle = QStringLiteral("Confirm Delete");
    words.confirmText = QStringLiteral("Are you sure you want to delete this book?\n\nYou can restore this data within "
                                       "30 days. After that, it will be permanently deleted.");
    words.deletedTitle = QStringLiteral("Book Moved to Trash");
    words.deletedText = QStringLiteral("The book has been moved to the deleted items.");
    words.deletedNote = QStringLiteral("You can restore this data within 30 days.\nAfter 30 days, it will be permanently "
                                       "deleted automatically.\nTo restore, go to the \"Deleted Data\" section under "
                                       "Customer Support.");

    // The forms come last because each one reads the fields of `kind`. They are stored as built,
    // so a later change to kind.fields would not reach them.
    kind.forms.insert(QStringLiteral("create"), entryForm(kind));
    kind.forms.insert(QStringLiteral("edit"), editForm(kind));
    kind.forms.insert(QStringLiteral("import"), importForm(kind));
    return kind;
}

} // namespace

// Builds the kind on the first call and returns the same object from then on, so callers may keep
// the reference. Do not call it while another source file's globals are being set up, as kBooks
// may not be constructed yet.
const RecordKind &kind()
{
    static const RecordKind k = build();
    return k;
}

// Holds only keys the listing names differently; a key that is not in it, such as `author`, has
// the same name in both places.
const QHash<QString, QString> &listedAs()
{
    static const QHash<QString, QString> keys{{QStringLiteral("book_title"), QStringLiteral("title")}};
    return keys;
}

// Each text is both the value sent and the label shown, so rewording one changes what new books
// store.
const QStringList &categories()
{
    static const QStringList all{"Fiction", "Non-Fiction", "Science",   "History",   "Biography", "Technology",
                                 "Art",     "Children",    "Literature", "Education", "Other"};
    return all;
}

int quantityOf(const QJsonObject &book)
{
    bool ok = false;
    // toInt() takes the whole text or nothing: " 4 " gives 4 after trimming, while "", "2.5", "12
    // copies" and "3000000000" (too large for an int) give 0. A negative number passes through,
    // and stockOf() counts it as None.
    const int n = JsonRead::text(book, "quantity").trimmed().toInt(&ok);
    return ok ? n : 0;
}

Stock stockOf(int copies)
{
    // 0 and below is None, 1 to 3 is Few, and 4 or more is Plenty.
    if (copies <= 0)
        return Stock::None;
    return copies <= 3 ? Stock::Few : Stock::Plenty;
}

// Turns a stored cover path into the addresses to fetch it from, in order: none for blank text,
// one for a full web address, otherwise one or two below /institute/.
QStringList coverPaths(const QString &stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return {};
    if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return {text};
    qsizetype from = 0;
    while (from < text.size() && text.at(from) == QLatin1Char('/'))
        ++from;
    QString rest = text.mid(from);
    // Drops the folder, 10 characters long, because it is put back in front below; otherwise it
    // would appear twice.
    if (rest.startsWith(QLatin1String("institute/")))
        rest.remove(0, 10);
    const QString folder = QStringLiteral("/institute/");
    const QString covers = QStringLiteral("book_covers/");
    QString primary;
    // The 20 characters cut are "uploads/book_covers/". So "uploads/book_covers/a.png" gives
    // "/institute/book_covers/a.png" first, and a bare "a.png" gives that same address.
    if (rest.startsWith(QLatin1String("uploads/book_covers/")))
        primary = folder + covers + rest.mid(20);
    else if (rest.startsWith(covers))
        primary = folder + rest;
    else
        primary = folder + covers + rest;
    // The stored path as it stands, below the folder: "/institute/a.png" for "a.png". For
    // "book_covers/a.png" it equals the first address, and only one is returned.
    const QString fallback = folder + rest;
    return primary == fallback ? QStringList{primary} : QStringList{primary, fallback};
}

} // namespace LibraryBooks

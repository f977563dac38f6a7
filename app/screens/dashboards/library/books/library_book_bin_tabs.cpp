// The books' tab in the library's deleted-records bin.
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

namespace {

namespace P = BinParts;
namespace V = BinValues;

} // namespace

// Sets up the tab one part at a time and hands it over only at the end. The order matters in one
// place: the body reads books.name, so the name rule has to be set before it.
TESSA_CLIENT_BIN_TABS(registerLibraryBookBinTabs)
{
    BinTab books = P::tab("books", "Books", P::kBook, "list_books", "restore_book", "book_id",
                          {"book", "Book restored successfully!", "Error restoring book: "}, "Restore Book", 520);
    P::empty(books, "No Deleted Books", "Deleted book inventory records will appear here.");
    // One rule names the record, and the Title row below reuses it, so both fall back to "Unknown
    // Book" together.
    books.name = P::rule({"title"}, "Unknown Book");
    books.picture = P::topPicture({"cover_image_path"}, 130, BinPicture::Stand::NoImage);
    books.picture->folder = QStringLiteral("book_covers/");
    books.body = {P::row("Title:", V::text(books.name)),
                  P::row("Author:", P::text({"author"})),
                  P::row("ISBN:", P::text({"isbn"})),
                  P::row("Category:", P::text({"category"})),
                  P::row("Quantity:", V::text(P::rule({"quantity"}, "0"))),
                  P::row("Shelf Location:", P::text({"shelf_location"})),
                  P::row("Description:", P::textIfAny({"description"}))};
    // The library's own lists and restores name the account by id alone.
    P::identifiedBy(books, {QStringLiteral("user_id")});
    // Comes last, when the tab is fully described. The receipts' tab of the same kind is added
    // with 10.
    DeletedBins::addTab(BusinessKind::Library, 20, books);
}

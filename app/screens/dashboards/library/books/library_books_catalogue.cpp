// The book and lending screens in the screen catalogue. The catalogue's edit
// and delete are panels over it, not screens of their own.
#include "book_screens.h"
#include "lending_screens.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerLibraryBookScreens)
{
    const auto library = BusinessKind::Library;
    ScreenCatalogue::add({"BookInfoScreen", library, {}, {}, [](const ScreenContext &) { return new BookInfoScreen; }});
    ScreenCatalogue::add(
        {"IssueBookInfoScreen", library, {}, {}, [](const ScreenContext &) { return new IssueBookInfoScreen; }});
    ScreenCatalogue::add(
        {"BookInventoryScreen", library, {}, {}, [](const ScreenContext &) { return new BookInventoryScreen; }});
    ScreenCatalogue::add(
        {"BookInventoryListScreen", library, {}, {}, [](const ScreenContext &) { return new BookInventoryListScreen; }});
    ScreenCatalogue::add({"IssueBookScreen", library, {}, {}, [](const ScreenContext &) { return new IssueBookScreen; }});
    ScreenCatalogue::add({"ReturnBookScreen", library, {}, {}, [](const ScreenContext &) { return new ReturnBookScreen; }});
    ScreenCatalogue::add({"LibraryReturnBookListScreen", library, {}, {},
                          [](const ScreenContext &) { return new ListPage(LendingLists::returnedBooks()); }});
}

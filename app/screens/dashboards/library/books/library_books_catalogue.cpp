// The book and lending screens in the screen catalogue. The catalogue's edit
// takes the book as the list gave it, as the argument "book" (JSON text).
#include "book_screens.h"
#include "lending_screens.h"
#include "ui/screen_catalogue.h"

#include <QJsonDocument>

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
    ScreenCatalogue::add({"EditBookScreen", library, {}, {}, [](const ScreenContext &c) {
                              const QByteArray book = c.args.value(QStringLiteral("book")).toString().toUtf8();
                              return new EditBookScreen(QJsonDocument::fromJson(book).object());
                          }});
    ScreenCatalogue::add({"IssueBookScreen", library, {}, {}, [](const ScreenContext &) { return new IssueBookScreen; }});
    ScreenCatalogue::add({"ReturnBookScreen", library, {}, {}, [](const ScreenContext &) { return new ReturnBookScreen; }});
    ScreenCatalogue::add({"LibraryReturnBookListScreen", library, {}, {},
                          [](const ScreenContext &) { return new LibraryReturnBookListScreen; }});
}

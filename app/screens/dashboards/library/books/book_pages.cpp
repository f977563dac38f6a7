/*
 * Fills the setup structures that turn the generic hub, form and directory pages into the book
 * pages. Most of it is plain data; behaviour is attached as lambdas that run later and get the
 * page or record they work on as an argument. In the catalogue, opening a card and pressing its
 * Edit button both lead to openEdit(), which takes the setup from edit(), adds the offline check
 * and the list reload, and lays the form over the list. Screen names also serve as keys: hub cards
 * name the screens they open, and openEdit() finds an open panel by its name.
 */
#include "book_pages.h"

#include "models/library_book.h"
#include "ui/shell/shell_profile.h"

#include <QPointer>

namespace BookPages {

namespace {

const auto kLibrary = BusinessKind::Library;

// The book hubs' shell: the library's palette, the title 18 from 600 up and
// 16 below, offline the amber mark and banner in the no-internet message's
// words.
void libraryBookShell(ShellProfile &p)
{
    p.useLibraryTeal();
    p.glassAppBar = true;
    p.titleSize = 18;
    p.compactTitleSize = 16;
    p.useLibraryOfflineLook();
}

} // namespace

RecordHubSetup booksHub()
{
    RecordHubSetup s;
    s.kind = kLibrary;
    s.screenName = QStringLiteral("BookInfoScreen");
    s.title = QStringLiteral("Book Information");
    s.ownMenuKey = QStringLiteral("BookInfoScreen");
    s.loadingIcon = 0xe865; // book
    s.welcome = QStringLiteral("Manage your book inventory efficiently");
    s.heading = QStringLiteral("Book Management");
    s.headingLine = QStringLiteral("Manage your book inventory and track book data");
    s.glassWelcome = true;
    // The last text of a card is the screen it opens. The two here are the screenName values set
    // in entry() and catalogue(), so a rename has to be made in both places.
    s.cards = {
        {"Book Inventory Form", "Add, edit and manage book inventory in the library system",
         "/institute/folder_images/inventory_book_image.jpg", {}, "BookInventoryScreen"},
        {"Book Inventory Data", "View, edit and delete book inventory records",
         "/institute/folder_images/inventory-view-list.jpg", {}, "BookInventoryListScreen"},
    };
    s.onLibraryGlass({QColor(0x3F, 0x51, 0xB5), QColor(0x4C, 0xAF, 0x50)}, 1.2, 1.4);
    s.shellChanges = libraryBookShell;
    // Offline a card opens nothing and says why.
    s.cardsNeedOnline = true;
    s.offlineTapSays = true;
    return s;
}

RecordHubSetup lendingHub()
{
    RecordHubSetup s;
    s.kind = kLibrary;
    s.screenName = QStringLiteral("IssueBookInfoScreen");
    s.title = QStringLiteral("Issue / Return Information");
    s.loadingName = QStringLiteral("Issue/Return Info");
    s.ownMenuKey = QStringLiteral("IssueBookInfoScreen");
    s.loadingIcon = 0xe02f; // library books
    s.welcome = QStringLiteral("Manage book issues and returns efficiently");
    s.heading = QStringLiteral("Book Transactions");
    // Copies the welcome words, so welcome must already be set.
    s.headingLine = s.welcome;
    s.welcomePanel = false;
    // The last texts are the names that the issue, return and returns history screens give
    // themselves, and have to follow them when they change.
    s.cards = {
        {"Issue Book", "Record book loans to members", "/institute/folder_images/issue_book_image.jpg", {},
         "IssueBookScreen"},
        {"Return Book", "Record book returns from members", "/institute/folder_images/return_book_image.jpg", {},
         "ReturnBookScreen"},
        {"Return Data", "View all return book records", "/institute/folder_images/return-book-list.jpg", {},
         "LibraryReturnBookListScreen"},
    };
    s.onLibraryGlass({QColor(0x60, 0x7D, 0x8B), QColor(0x79, 0x55, 0x48), QColor(0x3F, 0x51, 0xB5)}, 1.1, 1.2);
    // Its search opens online or not, unlike the books hub's.
    s.shellChanges = [](ShellProfile &p) {
        // The shared look goes first and the one difference after it. The other way round, a
        // searchNeedsOnline set in libraryBookShell() would win over the line below.
        libraryBookShell(p);
        p.searchNeedsOnline = false;
    };
    s.cardsNeedOnline = true;
    s.offlineTapSays = true;
    // An alpha of 179 out of 255 leaves the slate of the second text at about 70 percent.
    s.headingLook = {Tokens::TextStyle{24, QFont::Bold}, Tokens::Glass::ink, Tokens::TextStyle{16},
                     Tokens::alpha(Tokens::Glass::slate, 179), 16, 20, 8, 30};
    return s;
}

RecordFormSetup entry()
{
    const RecordKind &kind = LibraryBooks::kind();
    RecordFormSetup s;
    // The setup keeps a pointer, so it must point at the long-lived kind that LibraryBooks hands
    // out by reference. A local copy would be gone when this function returns.
    s.kind = &kind;
    s.form = QStringLiteral("create");
    s.business = kLibrary;
    s.screenName = QStringLiteral("BookInventoryScreen");
    s.submit = kind.create;
    // Staying and resetting belong together: after a save the page remains open and is cleared for
    // the next book. BookInventoryScreen builds its expense offer from the values carried by the
    // save signal, so it does not depend on the cleared fields.
    s.afterSave = RecordLeave::stay();
    s.resetAfterSave = true;
    s.submitName = QStringLiteral("addBook");
    s.listedAs = LibraryBooks::listedAs();
    s.formTab = QStringLiteral("Manual Entry");
    s.formTabIcon = 0xe3c9; // edit
    return s;
}

RecordDirectorySetup catalogue()
{
    const RecordKind &kind = LibraryBooks::kind();
    RecordDirectorySetup s;
    s.kind = &kind;
    s.business = kLibrary;
    s.screenName = QStringLiteral("BookInventoryListScreen");
    s.title = QStringLiteral("Book Inventory");
    s.icon = 0xe02f; // library books
    s.states.emptyIcon = 0xe865;
    s.states.empty = QStringLiteral("No Books in Inventory\nAdd books to your inventory to get started.");
    s.states.noMatch = QStringLiteral("No books found for \"%1\". Try adjusting your search terms.");
    s.calls.list = kind.list;
    s.calls.remove = kind.remove;
    // A failed delete closes the confirmation; the card stays.
    s.calls.retryDeleteInPlace = false;
    s.search.hint = QStringLiteral("Search books...");
    s.cards.picture = RecordCardLayout::Picture::Cover;
    // The copies on the shelf in the colour of how many are left.
    s.cards.lineColor = [](const QString &key, const QJsonObject &book) -> QColor {
        // Lines other than the quantity get an invalid colour, meaning none of their own.
        if (key != QLatin1String("quantity"))
            return {};
        // There is no default label, so a compiler that checks enum switches can point here when a
        // stock level is added. The return after the switch covers a value outside the enum.
        switch (LibraryBooks::stockOf(LibraryBooks::quantityOf(book))) {
        case LibraryBooks::Stock::None: return Tokens::LibraryBooks::noneLeft;
        case LibraryBooks::Stock::Few: return Tokens::LibraryBooks::few;
        case LibraryBooks::Stock::Plenty: return Tokens::LibraryBooks::plenty;
        }
        return {};
    };
    // The list gives whole records: the edit takes the book as it is, in a
    // panel over the list.
    s.actions.onOpen = [](RecordDirectoryPage *page, const QJsonObject &book) { openEdit(page, book); };
    // The first text of each button is the key that onButton below compares with. A button added
    // here does nothing until it has a branch there.
    s.actions.buttons = {{QStringLiteral("edit"), QStringLiteral("Edit"), Tokens::LibraryBooks::edit},
                         {QStringLiteral("delete"), QStringLiteral("Delete"), Tokens::LibraryBooks::remove}};
    s.actions.onButton = [](RecordDirectoryPage *page, const QString &action, const QJsonObject &book) {
        if (action == QLatin1String("edit"))
            openEdit(page, book);
        else if (action == QLatin1String("delete"))
            page->confirmDelete(book);
    };
    s.connection.offline = QStringLiteral("No internet connection. Some features may not work.");
    s.connection.restored = QStringLiteral("Internet connection restored!");
    return s;
}

RecordFormSetup edit(const QJsonObject &book)
{
    const RecordKind &kind = LibraryBooks::kind();
    RecordFormSetup s;
    s.kind = &kind;
    s.form = QStringLiteral("edit");
    s.business = kLibrary;
    s.screenName = QStringLiteral("EditBookScreen");
    s.id = RecordKinds::idOf(kind, book);
    // The list names the title `title`; the form holds it as the entry sends it.
    QJsonObject given = book;
    // Works on a copy, which keeps title and gains book_title beside it: a book with title "Atlas"
    // reaches the form with both keys set to "Atlas". Without this the form's title field would
    // have no value to show.
    given.insert(QStringLiteral("book_title"), book.value(QStringLiteral("title")));
    s.given = given;
    s.submit = kind.update;
    // A save closes the panel, unlike the entry form. Refreshing the list is not part of this
    // setup; openEdit() connects that.
    s.afterSave = RecordLeave::pop();
    s.submitName = QStringLiteral("saveBook");
    s.modal = true;
    return s;
}

RecordFormPage *openEdit(RecordDirectoryPage *catalogue, const QJsonObject &book)
{
    // One panel at a time.
    if (auto *open = catalogue->findChild<RecordFormPage *>(QStringLiteral("EditBookScreen"), Qt::FindDirectChildrenOnly))
        return open;
    // The two callbacks below hold this guarded pointer instead of the raw page, because the form
    // may call them when the catalogue is already gone.
    QPointer<RecordDirectoryPage> list(catalogue);
    RecordFormSetup setup = edit(book);
    // True lets the save begin. With the catalogue gone there is nobody to ask and the answer is
    // true; otherwise it is true only when sayIfOffline() returns false.
    setup.mayStart = [list] { return !list || !list->sayIfOffline(); };
    auto *form = new RecordFormPage(setup);
    // The catalogue is also the context object, so Qt drops this connection when the page is
    // destroyed.
    QObject::connect(form, &RecordFormPage::recordSaved, catalogue, [list] {
        if (list)
            list->reloadInPlace();
    });
    // The lookup at the top finds this form only as a direct child of the catalogue named
    // EditBookScreen. If the parent or the name changed, a second press would stack another panel
    // on the first.
    form->showOver(catalogue);
    return form;
}

} // namespace BookPages

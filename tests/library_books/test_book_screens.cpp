// The book screens against the real stand-in: a book added by form with its
// cover and its purchase recorded as an expense (the import tab's rows left
// alone), the catalogue's search, its edit over the list keeping the stored
// category and the list's place, the edit's checks, the soft delete from a
// card, the copies left in colour, the connection followed (the hubs:
// tests/record_kit/test_hubs.cpp).
#include "books_kit.h"
#include "app_harness.h"

#include "core/clock.h"
#include "documents/spreadsheet.h"
#include "models/library_book.h"
#include "screens/dashboards/library/books/book_import.h"
#include "screens/dashboards/library/books/book_pages.h"
#include "screens/dashboards/library/books/book_screens.h"
#include "ui/records/product_expense.h"
#include "services/auth_service.h"
#include "store/record_store.h"
#include "ui/glass/glass_dialog.h"
#include "ui/records/record_cards.h"
#include "ui/records/product_expense.h"
#include "ui/records/record_details.h"
#include "ui/records/record_import_tab.h"
#include "ui/forms/form_page.h"
#include "ui/forms/photo_box.h"
#include "ui/screen_catalogue.h"
#include "ui/image_store.h"
#include "ui/theme.h"
#include "test_main.h"
#include "test_pictures.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScrollBar>
#include <QSignalSpy>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Library = BooksLibrary;

// Searches the whole tree under the widget and returns null when no button has that object name.
QPushButton *button(QWidget *in, const QString &name)
{
    return in->findChild<QPushButton *>(name);
}

// Presses a card's foot button, as the pointer does.
void clickAction(RecordDirectoryPage *list, const QString &title, const QString &action)
{
    // Cards are found by title through the model, and the first match is taken, so a test needs
    // distinct titles.
    QAbstractItemModel *model = list->grid()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(RecordListModel::TitleRole).toString() != title)
            continue;
        // The button's position is in viewport coordinates, so the card is scrolled into view
        // before it is asked for.
        list->grid()->scrollTo(index);
        const QPoint at = list->grid()->actionCentre(index, action);
        // A failed check in a helper returns from the helper only: the test is marked as failed
        // but its slot runs on.
        QVERIFY(!at.isNull());
        // The grid's own hit test has to agree that this point belongs to the action before it is
        // clicked.
        QCOMPARE(list->grid()->actionAt(index, at), action);
        // An item view receives its mouse events on the viewport, not on the view itself.
        QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, at);
        return;
    }
    QFAIL("no such card");
}

// The catalogue on the stand-in with one book, loaded.
struct CatalogueRig
{
    // The library is declared before the window because the window is built on its app and must be
    // destroyed before it.
    Library lib;
    qint64 id = 0;
    MembersWindow w{lib.app};
    BookInventoryListScreen *list = nullptr;
    // Set to true only when the sign-in worked and the list finished loading. After a failed
    // sign-in list is still null, so tests check ready before they touch it.
    bool ready = false;
    CatalogueRig()
    {
        if (!lib.standIn.signIn("owner@library.test"))
            return;
        // The book is stored before the list is opened, so the first load already contains it.
        id = lib.addBook({{"title", "Godan"}, {"author", "Premchand"}, {"quantity", 1}});
        w.nav->push(new QWidget);
        list = new BookInventoryListScreen;
        w.nav->push(list);
        ready = waitUntil([&] { return !list->isLoading(); });
    }
};

// The catalogue's edit of one book over a page.
RecordFormPage *editOver(QWidget *host)
{
    // The record is made up here, not loaded. Its id 5 is what the save later sends as book_id,
    // and the quantity is given as text.
    auto *edit = new RecordFormPage(BookPages::edit({{"id", 5}, {"title", "Godan"}, {"author", "Premchand"}, {"quantity", "1"}}));
    edit->showOver(host);
    return edit;
}

// Looks among the list's direct children only, where the edit is placed when it opens over the
// catalogue. Null means that no edit is open.
RecordFormPage *editPanel(RecordDirectoryPage *list)
{
    return list->findChild<RecordFormPage *>("EditBookScreen", Qt::FindDirectChildrenOnly);
}

} // namespace

// Tests with BooksLibrary or CatalogueRig check what really ends up in the store. Those with
// ScriptedLibrary fix the server's answers, to check failures and the exact fields sent.
class TestBookScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // Each row gives the keys typed, the text the field keeps, the words shown and the amount
    // sent, which has two decimals in every row.
    void amountInWords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("sent");
        QTest::addRow("one") << "1" << "1" << "Rupees One Only" << "1.00";
        QTest::addRow("hundred and one") << "101" << "101" << "Rupees One Hundred One Only" << "101.00";
        // A single decimal counts as tens of paise: .5 is fifty paise and goes out as .50.
        QTest::addRow("paise") << "1234.5" << "1234.5"
                               << "Rupees One Thousand Two Hundred Thirty Four and Fifty Paise Only" << "1234.50";
        // The zero in .05 matters: five paise, not fifty.
        QTest::addRow("lakh and paise") << "100000.05" << "100000.05" << "Rupees One Lakh and Five Paise Only"
                                        << "100000.05";
        // A crore is ten million, so 250,000,000 is 25 crore. The empty lakh, thousand and hundred
        // groups are not spoken.
        QTest::addRow("crore") << "250000000" << "250000000" << "Rupees Twenty Five Crore Only" << "250000000.00";
        // With no whole rupees but some paise, the word "Zero" is spoken; an amount of nothing at
        // all, further down, gives no words.
        QTest::addRow("only paise") << "0.5" << "0.5" << "Rupees Zero and Fifty Paise Only" << "0.50";
        QTest::addRow("one paisa") << "0.01" << "0.01" << "Rupees Zero and One Paise Only" << "0.01";
        QTest::addRow("largest")
            << "999999999.99" << "999999999.99"
            << "Rupees Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine Hundred Ninety Nine and Ninety "
               "Nine Paise Only"
            << "999999999.99";
        // The third decimal is refused as it is typed, so the amount is cut to 12.34 and not
        // rounded.
        QTest::addRow("third decimal dropped") << "12.345" << "12.34" << "Rupees Twelve and Thirty Four Paise Only"
                                               << "12.34";
        QTest::addRow("letter dropped") << "12a" << "12" << "Rupees Twelve Only" << "12.00";
        QTest::addRow("zero") << "0.00" << "0.00" << "" << "0.00";
        // A lone point may stand while typing; it has no words yet and is sent as 0.00.
        QTest::addRow("lone point") << "." << "." << "" << "0.00";
    }

    void amountInWords()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, words);
        QFETCH(QString, sent);
        // Typed into the expense form's total: what it keeps, the words it
        // shows and what it sends.
        RecordFormView form(ProductExpenses::form());
        // The cast is unchecked, so this holds only as long as the form makes the total a
        // TextField.
        auto *total = static_cast<TextField *>(form.field("total_amount_product"));
        // The text is typed key by key, so the field's own filter meets every character, as it
        // does with a user.
        QTest::keyClicks(total->lineEdit(), typed);
        QCOMPARE(total->value(), kept);
        QCOMPARE(form.value("amount_in_words_product"), words);
        QCOMPARE(form.valuesToSend().value("total_amount_product"), sent);
    }

    void bookAddedWithCoverAndItsPurchase()
    {
        Library lib;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        MembersWindow w(lib.app);
        w.nav->push(new QWidget);
        // The screen is opened by its catalogue name, as the menus name it. The cast gives null if
        // that name opens another type.
        auto *screen = qobject_cast<BookInventoryScreen *>(
            ScreenCatalogue::open(w.nav->top(), "BookInventoryScreen", ScreenContext::current(BusinessKind::Library)));
        QVERIFY(screen);
        // "Add Cover" is said once, by the cover box itself.
        int saidByButtons = 0;
        for (QPushButton *b : screen->findChildren<QPushButton *>())
            saidByButtons += b->text() == QLatin1String("Add Cover");
        QCOMPARE(saidByButtons, 0);

        // Rows loaded on the other tab stay through a single add.
        const QString sheet = lib.env.dir.filePath("books.xlsx");
        QStringList labels;
        for (const RecordImportColumn &c : BookImport::shape().columns)
            labels.append(c.label);
        // An empty string from writeTemplate() means success. The sheet holds one valid row, which
        // has to be in the import tab still after the single add.
        QCOMPARE(Spreadsheet::writeTemplate(sheet, "Books", labels, {{"Godan", "Premchand", "", "", "2", "", "", ""}}),
                 QString());
        await(screen->importTab()->parseExcelFile(sheet));
        QCOMPARE(screen->importTab()->rows().size(), 1);

        // Title and author first: nothing goes without them.
        screen->setValue("book_title", "   ");
        screen->setValue("author", "R. K. Narayan");
        await(screen->submit());
        // Three spaces count as no title, so the store is still empty.
        QVERIFY(lib.books().isEmpty());
        VERIFY_SNACK_SEEN(w, QString("Book Title and Author are required fields."));

        // The outer spaces are there to be trimmed; the stored title is compared without them.
        screen->setValue("book_title", "  Malgudi Days ");
        screen->setValue("category", "Non-Fiction");
        screen->setValue("quantity", "3");
        // The file is named JPG but holds the bytes of pngBytes(), and the cover is stored all the
        // same.
        screen->choosePhoto(writeFile(lib.env.dir.filePath("cover.JPG"), pngBytes()));
        // The call is not awaited, because the test has to answer the offer that opens once the
        // book is stored.
        screen->submit();
        QVERIFY(waitUntil([&] { return screen->isOfferOpen(); }));
        const auto stored = lib.books();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].data.value("title").toString(), QString("Malgudi Days"));
        QCOMPARE(stored[0].data.value("category").toString(), QString("Non-Fiction")); // as shown, not re-cased
        QCOMPARE(stored[0].data.value("quantity").toInt(), 3);
        QVERIFY(stored[0].data.value("cover_image_path").toString().startsWith("book_covers/"));
        // The form is cleared while the offer is still open, so the expense has to carry its own
        // copy of the title and quantity; both are checked below.
        QCOMPARE(screen->value("book_title"), QString()); // the form is empty again
        QCOMPARE(screen->importTab()->rows().size(), 1);

        // Looked up from the window, not from the book screen.
        auto *form = w.window.findChild<ProductExpenseForm *>("productExpenseForm");
        QVERIFY(form);
        form->answerYes();
        // The checks, in order, before anything is sent.
        await(form->saveExpense());
        QCOMPARE(form->errorText(), QString("Please enter payee name"));
        VERIFY_TEXT_SEEN(form, form->errorText());
        // Each correction uncovers the next check: first the payee, then the total, then the
        // payment method.
        form->payeeField()->setText("City Books");
        await(form->saveExpense());
        QCOMPARE(form->errorText(), QString("Please enter a total amount greater than 0"));
        VERIFY_TEXT_SEEN(form, form->errorText());
        QTest::keyClicks(form->totalField(), "1234.567");
        QCOMPARE(form->totalField()->text(), QString("1234.56"));
        QCOMPARE(form->wordsText(), QString("Rupees One Thousand Two Hundred Thirty Four and Fifty Six Paise Only"));
        await(form->saveExpense());
        QCOMPARE(form->errorText(), QString("Please select payment method"));
        VERIFY_TEXT_SEEN(form, form->errorText());
        // Three refused attempts have not stored anything.
        QVERIFY(lib.records().list(lib.owner, "expense").isEmpty());
        // Index 1 is "Online Payment", as the stored expense shows; index 0 is used for "Cash" in
        // the next test.
        form->methodField()->choose(1);
        form->saveExpense();
        QVERIFY(waitUntil([&] { return !screen->isOfferOpen(); }));
        const auto expenses = lib.records().list(lib.owner, "expense");
        QCOMPARE(expenses.size(), 1);
        const QJsonObject e = expenses[0].data;
        QCOMPARE(e.value("expense_type").toString(), QString("new_product"));
        QCOMPARE(e.value("product_name").toString(), QString("Malgudi Days"));
        // The 3 copies come from the book just added, not from the row with 2 copies waiting in
        // the import tab.
        QCOMPARE(e.value("product_quantity").toString(), QString("3"));
        // The stand-in keeps the form's suffixed fields under the expense's own keys.
        QCOMPARE(e.value("total_amount").toDouble(), 1234.56);
        QCOMPARE(e.value("payee_name").toString(), QString("City Books"));
        QCOMPARE(e.value("payment_method").toString(), QString("Online Payment"));
        QCOMPARE(e.value("payment_date").toString(), Clock::now().date().toString(Qt::ISODate));
        QCOMPARE(e.value("amount_in_words").toString(),
                 QString("Rupees One Thousand Two Hundred Thirty Four and Fifty Six Paise Only"));
    }

    void expenseRefusalStaysInTheDialog()
    {
        ScriptedLibrary rig;
        ScriptedServer &server = rig.server;
        server.on("POST", "/institute/submit_librarybook_inventory_api1",
                  ScriptedServer::json(200, R"({"success":true})"));
        // The refusal arrives with status 200, so the success flag in the body decides, not the
        // status. Its text stands under "message", not "error".
        server.on("POST", "/institute/process_expense1",
                  ScriptedServer::json(200, R"({"success":false,"message":"Books budget closed"})"));
        MembersWindow w(rig.app);
        w.nav->push(new QWidget);
        auto *screen = new BookInventoryScreen;
        w.nav->push(screen);
        screen->setValue("book_title", "Godan");
        screen->setValue("author", "Premchand");
        screen->setValue("quantity", "0");
        screen->submit();
        QVERIFY(waitUntil([&] { return screen->isOfferOpen(); }));
        auto *form = w.window.findChild<ProductExpenseForm *>("productExpenseForm");
        form->answerYes();
        form->payeeField()->setText("  City Books ");
        // The total is set as plain "250" and has to go out as "250.00" with its words worked out.
        form->totalField()->setText("250");
        form->methodField()->choose(0);
        await(form->saveExpense());
        QCOMPARE(form->errorText(), QString("Books budget closed"));
        VERIFY_TEXT_SEEN(form, form->errorText());
        QVERIFY(screen->isOfferOpen());
        // The fields can be edited again after the refusal, so the user can correct the expense
        // and send it once more.
        QVERIFY(form->payeeField()->isEnabled());
        const SentForm sent = sentForm(server.requestsTo("/institute/process_expense1").first());
        // The comparison covers names and order, so a field added, dropped or moved in the request
        // fails here.
        QCOMPARE(sent.names(), (QStringList{"save_product", "user_id", "user_email", "expense_type",
                                            "property_address_product", "payment_date_product", "pincode_product",
                                            "payee_name_product", "product_name", "product_quantity",
                                            "total_amount_product", "amount_in_words_product",
                                            "payment_method_product"}));
        QCOMPARE(sent.value("product_quantity"), QString("1")); // 0 copies bought reads as one
        QCOMPARE(sent.value("payee_name_product"), QString("City Books"));
        QCOMPARE(sent.value("total_amount_product"), QString("250.00"));
        QCOMPARE(sent.value("amount_in_words_product"), QString("Rupees Two Hundred Fifty Only"));
        QCOMPARE(sent.value("payment_method_product"), QString("Cash"));
        // The single add sent its own fields and a named cover part only.
        const SentForm book = sentForm(server.requestsTo("/institute/submit_librarybook_inventory_api1").first());
        QCOMPARE(book.names(), (QStringList{"user_id", "book_title", "author", "isbn", "category", "quantity",
                                            "shelf_location", "description", "keywords"}));
    }

    // The stored category has to survive an edit that doesn't touch it, whether it matches a
    // choice, differs from one in case, is not among them or is empty.
    void catalogueEditKeepsTheStoredCategory_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addRow("one of the entry's labels") << "Literature";
        QTest::addRow("another case") << "non-fiction";
        QTest::addRow("outside the list") << "Poetry";
        QTest::addRow("none") << "";
    }

    void catalogueEditKeepsTheStoredCategory()
    {
        QFETCH(QString, category);
        Library lib;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        lib.addBook({{"title", "Gitanjali"}, {"author", "Tagore"}, {"category", category}, {"quantity", 2}});
        // This is the only book with a shelf, so a search for the shelf can find no more than one
        // card.
        lib.addBook({{"title", "Godan"}, {"author", "Premchand"}, {"category", "Fiction"}, {"quantity", 1}, {"shelf_location", "B-4"}});
        MembersWindow w(lib.app);
        w.nav->push(new QWidget);
        auto *list = qobject_cast<BookInventoryListScreen *>(
            ScreenCatalogue::open(w.nav->top(), "BookInventoryListScreen", ScreenContext::current(BusinessKind::Library)));
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        QCOMPARE(list->shownCount(), 2);
        // Searched on the device by title, author or shelf.
        QTest::keyClicks(list->searchField(), "b-4");
        // The lower-case "b-4" finds the shelf "B-4", so the search ignores case.
        QVERIFY(waitUntil([&] { return list->shownCount() == 1; }));
        list->searchField()->clear();
        QVERIFY(waitUntil([&] { return list->shownCount() == 2; }));

        // The card's Edit opens the edit over the catalogue, which stays the page.
        clickAction(list, "Gitanjali", "edit");
        RecordFormPage *edit = editPanel(list);
        QVERIFY(edit);
        QCOMPARE(w.nav->top(), list);
        // The values are read only once the edit has loaded.
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        QCOMPARE(edit->value("book_title"), QString("Gitanjali"));
        QCOMPARE(edit->value("category"), category);
        QCOMPARE(edit->value("quantity"), QString("2"));

        // Only the shelf is changed. The category, compared afterwards, has to come back as it was
        // stored.
        edit->setValue("shelf_location", "C-9");
        // The pointer turns null when the panel is destroyed, which is how the test learns that
        // the save went through.
        QPointer<RecordFormPage> open(edit);
        edit->submit();
        // Both halves are needed: the panel may be gone while the list is still fetching the saved
        // record.
        QVERIFY(waitUntil([&] { return !open && !list->isRequesting(); }));
        QCOMPARE(w.nav->top(), list);
        QJsonObject stored;
        // The book is found by its author, so the test doesn't depend on the order in which the
        // store lists books.
        for (const auto &r : lib.books())
            if (r.data.value("author").toString() == "Tagore")
                stored = r.data;
        QCOMPARE(stored.value("category").toString(), category);
        QCOMPARE(stored.value("shelf_location").toString(), QString("C-9"));
        QCOMPARE(stored.value("title").toString(), QString("Gitanjali"));
    }

    // A cover chosen in the edit panel goes out as the update's own part and
    // is stored; the card then shows it.
    void editPanelStoresANewCover()
    {
        CatalogueRig rig;
        QVERIFY(rig.ready);
        Library &lib = rig.lib;
        const qint64 id = rig.id;
        BookInventoryListScreen *list = rig.list;
        // Opens the edit directly, without a card click. The rig has one book, so the first record
        // is the one with this id.
        RecordFormPage *edit = BookPages::openEdit(list, list->model()->records().first());
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        edit->choosePhoto(writeFile(lib.env.dir.filePath("new.png"), pngBytes()));
        QPointer<RecordFormPage> open(edit);
        edit->submit();
        QVERIFY(waitUntil([&] { return !open && !list->isRequesting(); }));
        const QString stored = lib.records().get(lib.owner, id)->data.value("cover_image_path").toString();
        QVERIFY2(stored.startsWith("book_covers/"), qPrintable(stored));
        // The list has to hold the same path as the store, which it can know only by loading again
        // after the save.
        QCOMPARE(list->model()->records().first().value("cover_image_path").toString(), stored);
    }

    // After a save the list loads again where it was: the search and the
    // scroll position kept, no placeholder in between.
    void savedEditKeepsTheListsPlace()
    {
        Library lib;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        // Forty novels and one atlas: the search shows 40 while 41 stay loaded, so the two counts
        // cannot be mistaken for each other.
        for (int i = 1; i <= 40; ++i)
            lib.addBook({{"title", QString("Novel %1").arg(i)}, {"author", "Author"}, {"quantity", i % 5}});
        lib.addBook({{"title", "Atlas"}, {"author", "Maps"}, {"quantity", 1}});
        lib.app.resize({900, 700});
        MembersWindow w(lib.app);
        w.nav->push(new QWidget);
        auto *list = new BookInventoryListScreen;
        w.nav->push(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        QTest::keyClicks(list->searchField(), "novel");
        QVERIFY(waitUntil([&] { return list->shownCount() == 40; }));
        QScrollBar *bar = list->grid()->verticalScrollBar();
        // Without enough to scroll, setValue(600) would be cut to the maximum, and the position
        // check at the end would fail for the wrong reason.
        QVERIFY(bar->maximum() > 600);
        bar->setValue(600);
        // Row 10 is counted in the filtered list, and the whole record is taken from it for the
        // edit.
        const QJsonObject book = list->grid()->model()->index(10, 0).data(RecordListModel::RecordRole).toJsonObject();
        RecordFormPage *edit = BookPages::openEdit(list, book);
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        // The quantities stored above are i % 5, so 0 to 4; a stored 9 can come only from this
        // save.
        edit->setValue("quantity", "9");
        QPointer<RecordFormPage> open(edit);
        bool placeholder = false;
        // The loading state is noted at each change of what is shown, because a placeholder that
        // came and went would not be seen at the end.
        connect(list, &RecordDirectoryPage::shownChanged, list, [&] { placeholder = placeholder || list->isLoading(); });
        edit->submit();
        // Waits for the panel to go and for the reload to finish, so the place is compared after
        // the new records are in.
        QVERIFY(waitUntil([&] { return !open && !list->isRequesting(); }));
        QVERIFY(!placeholder);
        QCOMPARE(list->searchField()->text(), QString("novel"));
        QCOMPARE(list->shownCount(), 40);
        QCOMPARE(list->loadedCount(), 41);
        QCOMPARE(bar->value(), 600);
        QCOMPARE(lib.shelf(RecordKinds::idOf(LibraryBooks::kind(), book).value()), 9);
    }

    // The copies left on a card are coloured by how many there are.
    void copiesLeftInTheirColour_data()
    {
        // The column holds a raw JSON value, so that a number, a text and a missing key remain
        // three different cases.
        QTest::addColumn<QJsonValue>("quantity");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QColor>("colour");
        QTest::addRow("none") << QJsonValue(0) << 0 << Tokens::LibraryBooks::noneLeft;
        // A negative count is shown as it is, not raised to 0, but takes the colour for none left.
        QTest::addRow("below none") << QJsonValue(-2) << -2 << Tokens::LibraryBooks::noneLeft;
        QTest::addRow("missing") << QJsonValue(QJsonValue::Undefined) << 0 << Tokens::LibraryBooks::noneLeft;
        QTest::addRow("not a number") << QJsonValue("many") << 0 << Tokens::LibraryBooks::noneLeft;
        QTest::addRow("one") << QJsonValue(1) << 1 << Tokens::LibraryBooks::few;
        // A number stored as text is read as a number. Three is the last count with the "few"
        // colour; four begins "plenty".
        QTest::addRow("three as text") << QJsonValue("3") << 3 << Tokens::LibraryBooks::few;
        QTest::addRow("four") << QJsonValue(4) << 4 << Tokens::LibraryBooks::plenty;
    }

    void copiesLeftInTheirColour()
    {
        QFETCH(QJsonValue, quantity);
        QFETCH(int, copies);
        QFETCH(QColor, colour);
        QJsonObject book{{"id", 3}, {"title", "Godan"}, {"author", "Premchand"}};
        // An undefined value stands for a book without the key, so nothing is inserted.
        if (!quantity.isUndefined())
            book.insert("quantity", quantity);
        // The reading of the quantity is checked by itself first, then through the card's text and
        // colour.
        QCOMPARE(LibraryBooks::quantityOf(book), copies);
        ScriptedLibrary rig;
        rig.server.on("POST", "/institute/get_books_inventory_mobile1",
                      ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"books", QJsonArray{book}}})
                                                    .toJson()));
        MembersWindow w(rig.app);
        w.nav->push(new QWidget);
        auto *list = new BookInventoryListScreen;
        w.nav->push(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        const QModelIndex card = list->grid()->model()->index(0, 0);
        const QVariantList parts = card.data(RecordListModel::LinePartsRole).toList();
        const QVariantList colours = card.data(RecordListModel::LineColorsRole).toList();
        // The two lists run in parallel, one colour for each line of text, so an index found in
        // one is valid in the other.
        QCOMPARE(colours.size(), parts.size());
        int line = -1;
        // The line is found by its label, so the order of the lines on the card may change.
        for (int i = 0; i < parts.size(); ++i)
            if (parts[i].toStringList().value(0) == "Copies:")
                line = i;
        QVERIFY(line >= 0);
        QCOMPARE(parts[line].toStringList().value(1), QString("%1 available").arg(copies));
        QCOMPARE(colours[line].value<QColor>(), colour);
        // A book without shelf or category: "Not specified" and the default category.
        QStringList texts;
        for (const QVariant &part : parts)
            texts.append(part.toStringList().join(' '));
        // The missing category is shown as "FICTION", in capitals.
        QVERIFY2(texts.contains("Shelf: Not specified") && texts.contains("Category: FICTION"), qPrintable(texts.join(" | ")));
        // The other lines keep the usual ink.
        QVERIFY(!colours[0].value<QColor>().isValid());
    }

    void editChecksTitleAuthorAndQuantity_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addRow("title") << "book_title" << "  " << "Title, Author and Quantity are required fields.";
        QTest::addRow("author") << "author" << "" << "Title, Author and Quantity are required fields.";
        // An empty quantity counts as a missing field; a quantity that is filled in but wrong gets
        // the message about whole numbers.
        QTest::addRow("quantity empty") << "quantity" << "" << "Title, Author and Quantity are required fields.";
        QTest::addRow("quantity negative") << "quantity" << "-1" << "Quantity must be a whole number of at least 0";
        QTest::addRow("quantity a fraction") << "quantity" << "1.5" << "Quantity must be a whole number of at least 0";
    }

    void editChecksTitleAuthorAndQuantity()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, message);
        ScriptedLibrary rig;
        ScriptedServer &server = rig.server;
        MembersWindow w(rig.app);
        auto *host = new QWidget;
        w.nav->push(host);
        RecordFormPage *edit = editOver(host);
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        // One field is spoilt per table row. The rest keep the valid values from editOver(), so
        // the message can come only from this one.
        edit->setValue(key, value);
        await(edit->submit());
        VERIFY_SNACK_SEEN(w, message);
        // The catalogue is loaded from this same path, so the check works only because the edit
        // lies over a plain widget and no list has asked for books.
        QVERIFY(server.requestsTo("/institute/get_books_inventory_mobile1").isEmpty());

        // What an accepted edit sends.
        edit->setValue(key, key == "quantity" ? "4" : "New");
        // The answer is set up only now, after the refused edit was shown to have sent nothing.
        server.on("POST", "/institute/get_books_inventory_mobile1", ScriptedServer::json(200, R"({"success":true})"));
        await(edit->submit());
        const SentForm sent = sentForm(server.requestsTo("/institute/get_books_inventory_mobile1").first());
        // The edit sends the title as "title", although the form's own key is "book_title" and the
        // single add sends that name.
        QCOMPARE(sent.names(), (QStringList{"edit_book", "book_id", "user_id", "title", "author", "isbn", "category",
                                            "quantity", "shelf_location", "description", "keywords"}));
        QCOMPARE(sent.value("edit_book"), QString("1"));
        QCOMPARE(sent.value("book_id"), QString("5"));
    }

    // The panel over the catalogue: a failed save leaves it open with what
    // was typed; the cross, Cancel and Escape close it without a call.
    void editPanelStaysOnFailureAndCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addRow("cancel") << "cancel";
        QTest::addRow("cross") << "cross";
        QTest::addRow("escape") << "escape";
    }

    void editPanelStaysOnFailureAndCloses()
    {
        QFETCH(QString, how);
        ScriptedLibrary rig;
        rig.server.on("POST", "/institute/get_books_inventory_mobile1",
                      ScriptedServer::json(200, R"({"success":false,"error":"Shelf locked"})"));
        MembersWindow w(rig.app);
        auto *host = new QWidget;
        w.nav->push(host);
        RecordFormPage *edit = editOver(host);
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        // The edit covers the whole page beneath it, while the panel inside is at most 600 wide.
        QCOMPARE(edit->geometry(), host->rect());
        QVERIFY(edit->panel()->width() <= 600);
        edit->setValue("shelf_location", "Z-1");
        await(edit->submit());
        // The message is the app's own opening followed by the error text the server gave.
        VERIFY_SNACK_SEEN(w, "Failed to update book: Shelf locked");
        QPointer<RecordFormPage> open(edit);
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->value("shelf_location"), QString("Z-1"));
        // The button works again after the failure, so the same values can be sent once more.
        QVERIFY(edit->submitButton()->isEnabled());

        // Counted after the failed save and before closing, so any call made by the closing itself
        // would show up in the comparison below.
        const int sent = int(rig.server.requests().size());
        QSignalSpy closed(edit, &RecordFormPage::closed);
        if (how == "cancel")
            edit->cancelButton()->click();
        else if (how == "cross")
            edit->frame()->header()->backButton()->click();
        else
            QTest::keyClick(edit, Qt::Key_Escape);
        // Each way of closing must report exactly once.
        QCOMPARE(closed.size(), 1);
        // The panel may be destroyed later than it reports being closed, so this is waited for.
        QVERIFY(waitUntil([&] { return !open; }));
        QCOMPARE(int(rig.server.requests().size()), sent);
        QCOMPARE(w.nav->top(), host);
    }

    void deleteMovesTheBookToTheBin()
    {
        CatalogueRig rig;
        QVERIFY(rig.ready);
        Library &lib = rig.lib;
        MembersWindow &w = rig.w;
        const qint64 id = rig.id;
        BookInventoryListScreen *list = rig.list;
        clickAction(list, "Godan", "delete");
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(&w.window).isEmpty(); }));
        QVERIFY(!editPanel(list)); // the card's Delete is no press on the card
        GlassDialog *confirm = GlassDialog::openOn(&w.window).first();
        QCOMPARE(confirm->title(), QString("Confirm Delete"));
        VERIFY_TEXT_SEEN(confirm, confirm->title());
        // The button is found by its text, as a user would find it; the dialog's other buttons are
        // left alone.
        for (QPushButton *b : confirm->findChildren<QPushButton *>())
            if (b->text() == "Delete")
                b->click();
        // A dialog is already open at this point, so the wait goes by the title of the last one
        // and not merely by a dialog being there.
        QVERIFY(waitUntil([&] {
            const auto open = GlassDialog::openOn(&w.window);
            return !open.isEmpty() && open.last()->title() == QString("Book Moved to Trash");
        }));
        // The record can still be found among the deleted ones, so the delete moved it and did not
        // erase it.
        QVERIFY(lib.records().get(lib.owner, id, tessa::backend::RecordStore::Which::Deleted));
        // The list loads again only once the dialog is closed.
        QCOMPARE(list->loadedCount(), 1);
        button(GlassDialog::openOn(&w.window).last(), "successOk")->click();
        // Closing the dialog sets off the reload; only then does the count fall to 0, with the
        // catalogue still the page on top.
        QVERIFY(waitUntil([&] { return w.nav->top() == list && !list->isLoading() && list->loadedCount() == 0; }));
    }

    // Offline the catalogue says so (each time it is told), shows its banner
    // and mark and sends nothing; back online it says so and loads again.
    void connectionLostAndRegained()
    {
        Library lib;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        lib.addBook({{"title", "Godan"}, {"author", "Premchand"}, {"quantity", 1}});
        MembersWindow w(lib.app);
        w.nav->push(new QWidget);
        auto *list = new BookInventoryListScreen;
        w.nav->push(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        QVERIFY(list->offlineBanner()->isHidden());
        QCOMPARE(list->loadedCount(), 1);

        // The connection is changed through the test environment; the list has to notice by
        // itself.
        lib.env.connectivity.set({NetworkKind::None});
        QVERIFY(waitUntil([&] { return !list->isOnline(); }));
        QVERIFY(list->offlineBanner()->isVisible());
        QVERIFY(list->findChild<QWidget *>("offlineMark")->isVisible());
        VERIFY_SNACK_SEEN(w, "No internet connection. Some features may not work.");
        // Nothing goes out while offline.
        lib.addBook({{"title", "Gitanjali"}, {"author", "Tagore"}, {"quantity", 2}});
        // The store holds two books by now, so a count still at 1 shows that the reload fetched
        // nothing.
        await(list->reloadInPlace());
        QCOMPARE(list->loadedCount(), 1);
        // Neither a save nor a delete is tried: each says it is offline.
        const QJsonObject godan = list->model()->records().first();
        // The same text was already shown when the connection went, so the new messages are
        // counted from here: one for the save and one for the delete.
        const qsizetype said = w.snacks().size();
        RecordFormPage *edit = BookPages::openEdit(list, godan);
        edit->setValue("quantity", "7");
        await(edit->submit());
        // Offline this opens no confirmation at all, which the check for open dialogs below bears
        // out.
        list->confirmDelete(godan);
        QCOMPARE(w.snacks().size(), said + 2);
        VERIFY_SNACK_SEEN(w, QString("No internet connection. Some features may not work."));
        QCOMPARE(w.snacks().last(), QString("No internet connection. Some features may not work."));
        QVERIFY(GlassDialog::openOn(&w.window).isEmpty());
        const auto stored = lib.records().get(lib.owner, RecordKinds::idOf(LibraryBooks::kind(), godan).value_or(0));
        QVERIFY(stored.has_value());
        // Going through a variant reads the quantity whether it is stored as a number or as text.
        // It is still 1, not the 7 typed.
        QCOMPARE(stored->data.value("quantity").toVariant().toInt(), 1);
        edit->close();

        lib.env.connectivity.set({NetworkKind::Bluetooth}); // no internet over it
        QVERIFY(!list->isOnline());
        lib.env.connectivity.set({NetworkKind::Wifi});
        // The list loads again by itself when Wi-Fi returns. The second book, stored while it was
        // offline, brings the count to 2.
        QVERIFY(waitUntil([&] { return list->loadedCount() == 2; }));
        QVERIFY(list->isOnline());
        QVERIFY(list->offlineBanner()->isHidden());
        VERIFY_SNACK_SEEN(w, "Internet connection restored!");
    }

    // Covers are checked for type and size when chosen, on the form and on
    // the import's rows alike.
    void coversCheckedWhenChosen_data()
    {
        // The bytes column also picks the kind of file: -1 stands for a JPEG cut short and 0 for a
        // picture with no size asked for.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("refusal");
        const QString wrong = "Please select only JPG, JPEG, PNG, GIF, or WebP images";
        QTest::addRow("not a picture") << "notes.txt" << 100 << wrong;
        // Three megabytes of picture are over the limit of 2 MB, so the size is the ground for
        // refusal, not the type.
        QTest::addRow("too large") << "huge.png" << 3 * 1024 * 1024 << "The cover is too large (at most 2 MB)";
        // An upper-case suffix and a small WebP picture: an empty refusal means the cover is
        // accepted.
        QTest::addRow("a picture") << "cover.WEBP" << 0 << "";
        // Judged by its bytes: the back end takes no bitmap, and a JPEG cut
        // short is no cover.
        QTest::addRow("a bitmap") << "cover.bmp" << 0 << wrong;
        QTest::addRow("a JPEG cut short") << "cover.jpg" << -1 << "This file could not be read. Please choose another.";
    }

    void coversCheckedWhenChosen()
    {
        QFETCH(QString, name);
        QFETCH(int, bytes);
        QFETCH(QString, refusal);
        ScriptedLibrary rig;
        const QString type = QFileInfo(name).suffix().toLower();
        // The negative size is tested first, because a cut JPEG has the ordinary suffix "jpg" and
        // would otherwise be made as a whole picture.
        const QByteArray data = bytes < 0         ? TestPictures::cutJpeg()
                                : type == "bmp"   ? TestPictures::encoded(QImage(8, 8, QImage::Format_RGB32), "bmp")
                                : type == "txt"   ? QByteArray(bytes, 'x')
                                                  : TestPictures::picture(type, bytes);
        const QString path = writeFile(rig.env.dir.filePath(name), data);
        // The rule is asked directly first and then through the form, which has to give the same
        // words.
        QCOMPARE(LibraryBooks::kind().photo->refusalOf(path), refusal);
        MembersWindow w(rig.app);
        w.nav->push(new QWidget);
        auto *screen = new BookInventoryScreen;
        w.nav->push(screen);
        screen->choosePhoto(path);
        if (!refusal.isEmpty())
            VERIFY_SNACK_SEEN(w, refusal);
        // The cover box keeps the file exactly when there was no refusal, so a refused file does
        // not linger as the choice.
        QCOMPARE(screen->photoBox()->picked().isEmpty(), !refusal.isEmpty());
    }

    // Without a session nothing goes out, and the login screen takes over.
    void noSessionSendsNothing()
    {
        // False leaves out the sign-in, so there is no user and no token.
        ScriptedLibrary rig(false);
        ScriptedServer &server = rig.server;
        MembersWindow w(rig.app);
        w.nav->push(new QWidget);
        auto *screen = new BookInventoryScreen;
        w.nav->push(screen);
        screen->setValue("book_title", "Godan");
        screen->setValue("author", "Premchand");
        await(screen->submit());
        // Title and author are filled in, so the missing session is what holds the request back.
        QVERIFY(server.requests().isEmpty());
    }

    // A cover stored as a full web address: our own back end's files go with
    // the token through the request layer, another host's without it, and
    // nothing but http(s) is fetched at all.
    void coverAddresses_data()
    {
        // {own} and {port} are filled in by the test, since the scripted server's address is known
        // only when it runs. {own} already ends in a slash.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("fetched"); // "" when nothing is
        QTest::addColumn<bool>("withToken");
        // Addresses on our own back end come out as a path for the request layer, those on other
        // hosts as the full address.
        QTest::addRow("stored name") << "book_covers/a.png" << "/institute/book_covers/a.png" << true;
        QTest::addRow("own host, full") << "{own}institute/book_covers/a.png?v=2" << "/institute/book_covers/a.png?v=2" << true;
        // The scheme is compared without regard to case, and the result is the same path as for a
        // lower-case address.
        QTest::addRow("own host, upper-case scheme") << "HTTP://127.0.0.1:{port}/institute/x.png" << "/institute/x.png" << true;
        QTest::addRow("other host") << "https://covers.example.org/a.jpg" << "https://covers.example.org/a.jpg" << false;
        // Both names reach the same machine, but the host is compared as written, so the token
        // stays behind.
        QTest::addRow("own host by another name") << "http://localhost:{port}/institute/x.png"
                                                  << "http://localhost:{port}/institute/x.png" << false;
        // The port is part of the comparison: the same host on another port counts as another
        // host.
        QTest::addRow("own host, another port") << "http://127.0.0.1:1/institute/x.png" << "http://127.0.0.1:1/institute/x.png"
                                                << false;
        QTest::addRow("credentials in the address") << "http://me@127.0.0.1:{port}/institute/x.png"
                                                    << "http://me@127.0.0.1:{port}/institute/x.png" << false;
        // For this row and the three after it no source is made at all, so the test returns early
        // and withToken is not looked at.
        QTest::addRow("file") << "file:///etc/passwd" << "" << false;
        QTest::addRow("ftp") << "ftp://covers.example.org/a.jpg" << "" << false;
        QTest::addRow("data") << "data:image/png;base64,AAAA" << "" << false;
        QTest::addRow("script") << "javascript:alert(1)" << "" << false;
    }

    void coverAddresses()
    {
        QFETCH(QString, stored);
        QFETCH(QString, fetched);
        QFETCH(bool, withToken);
        ScriptedLibrary rig;
        const QString own = rig.server.baseUrl().toString();
        const QString port = QString::number(rig.server.baseUrl().port());
        // The text is taken by value, so both replacements work on a copy and the table's own
        // string is unchanged.
        const auto fill = [&](QString text) { return text.replace("{own}", own).replace("{port}", port); };
        const QString path = LibraryBooks::kind().photo->pathOf(QJsonObject{{"cover_image_path", fill(stored)}});
        const std::optional<ImageStore::Source> source = RecordPhotos::sourceOf(path);
        QCOMPARE(source.has_value(), !fetched.isEmpty());
        if (!source)
            return;
        // Session access is the kind that carries the token, so it has to match the column
        // exactly, in both directions.
        QCOMPARE(source->access == ImageStore::Access::Session, withToken);
        QCOMPARE(source->url.toString(), fill(fetched));
    }

    // Fetched for real: our back end hears the token, another host never does.
    void coverTokenGoesOnlyToOwnBackEnd()
    {
        ScriptedLibrary rig;
        // A second server plays the other host. It differs from our own back end in its port.
        ScriptedServer other;
        // The image store is shared by the whole process. It is emptied first, so that neither
        // picture comes from an earlier test, and again at the end.
        ImageStore::instance().clear();
        const auto picture = ScriptedServer::Reply{200, pngBytes(), "image/png", {}, false};
        rig.server.on("GET", "/institute/book_covers/own.png", picture);
        other.on("GET", "/covers/far.png", picture);
        const QString own = rig.server.baseUrl().toString() + "institute/book_covers/own.png";
        const QString far = other.baseUrl().toString() + "covers/far.png";
        // The first call returns no picture but sets off the fetch; the wait below asks again
        // until both have arrived.
        for (const QString &address : {own, far})
            QVERIFY(RecordPhotos::photoOf(LibraryBooks::kind().photo->pathOf(QJsonObject{{"cover_image_path", address}})).isNull());
        QVERIFY(waitUntil([&] {
            return !RecordPhotos::photoOf(own).isNull() && !RecordPhotos::photoOf(far).isNull();
        }));
        // The wait asks many times over, yet one request is made: a fetch under way or finished is
        // not started again.
        QCOMPARE(rig.server.requestsTo("/institute/book_covers/own.png").size(), 1);
        QCOMPARE(rig.server.requestsTo("/institute/book_covers/own.png").first().header("Authorization"),
                 QByteArray("Bearer token-42"));
        QCOMPARE(other.requestsTo("/covers/far.png").size(), 1);
        // The request did arrive, as the count shows, but without any Authorization header.
        QVERIFY(other.requestsTo("/covers/far.png").first().header("Authorization").isEmpty());
        ImageStore::instance().clear();
    }

    // A stored cover path is looked for in the covers folder first and then
    // where it says; a full address and a name already in the covers folder
    // have one place only.
    void coverLookedForInTwoPlaces_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("paths");
        QTest::addRow("old uploads folder") << "uploads/book_covers/a.jpg"
                                            << QStringList{"/institute/book_covers/a.jpg", "/institute/uploads/book_covers/a.jpg"};
        // Both places would be the same address here, so it is listed once and a missing cover
        // isn't asked for twice.
        QTest::addRow("covers folder") << "book_covers/a.jpg" << QStringList{"/institute/book_covers/a.jpg"};
        QTest::addRow("bare name") << "a.jpg" << QStringList{"/institute/book_covers/a.jpg", "/institute/a.jpg"};
        // The leading slashes and the "institute" folder are taken off first, which gives the same
        // two places as the first row.
        QTest::addRow("leading slashes and folder") << "//institute/uploads/book_covers/a.jpg"
                                                    << QStringList{"/institute/book_covers/a.jpg", "/institute/uploads/book_covers/a.jpg"};
        QTest::addRow("full address") << "https://covers.example.org/a.jpg" << QStringList{"https://covers.example.org/a.jpg"};
        // Spaces alone count as no cover, so there is nowhere to look.
        QTest::addRow("blank") << "   " << QStringList{};
    }

    void coverLookedForInTwoPlaces()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, paths);
        // The order is compared too, since the places are tried from first to last.
        QCOMPARE(LibraryBooks::kind().photo->pathsOf(QJsonObject{{"cover_image_path", stored}}), paths);
    }

    // On the catalogue's cards: a cover missing from the covers folder comes
    // from its second place; one missing from both shows "No Cover" and is
    // asked for once in each place, never again while the cards are drawn.
    void cardCoverFallsBackThenGivesUp()
    {
        ScriptedLibrary rig;
        ImageStore::instance().clear();
        rig.server.on("POST", "/institute/get_books_inventory_mobile1", ScriptedServer::json(200, R"({"success":true,"books":[
            {"id":1,"title":"Godan","author":"Premchand","quantity":2,"cover_image_path":"uploads/book_covers/old.png"},
            {"id":2,"title":"Gitanjali","author":"Tagore","quantity":2,"cover_image_path":"lost.png"}]})"));
        // Only the second place of the first book has an answer; nothing is set up for its first
        // place or for either place of "lost.png".
        rig.server.on("GET", "/institute/uploads/book_covers/old.png", ScriptedServer::Reply{200, pngBytes(), "image/png", {}, false});
        MembersWindow w(rig.app);
        w.nav->push(new QWidget);
        auto *list = new BookInventoryListScreen;
        w.nav->push(list);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->loadedCount() == 2; }));
        const QModelIndex godan = list->grid()->model()->index(0, 0);
        const QModelIndex lost = list->grid()->model()->index(1, 0);
        const auto paths = [](const QModelIndex &i) { return i.data(RecordListModel::PhotoPathRole).toStringList(); };
        // Drawing a card is what asks for its cover, so each pass repaints. The lost cover counts
        // as given up only when it has failed, has no image and is no longer waiting.
        QVERIFY(waitUntil([&] {
            list->grid()->viewport()->repaint();
            const RecordPhotos::Photo gone = RecordPhotos::photoOf(paths(lost));
            return !RecordPhotos::photoOf(paths(godan)).image.isNull() && gone.failed && gone.image.isNull() && !gone.waiting;
        }));
        QCOMPARE(rig.server.requestsTo("/institute/book_covers/old.png").size(), 1);
        QCOMPARE(rig.server.requestsTo("/institute/uploads/book_covers/old.png").size(), 1);
        // One more drawing after the failure: if a failed cover were asked for again, the two
        // counts below would rise above one.
        list->grid()->viewport()->repaint();
        QCOMPARE(rig.server.requestsTo("/institute/book_covers/lost.png").size(), 1);
        QCOMPARE(rig.server.requestsTo("/institute/lost.png").size(), 1);
        // The cover runs across the card's top.
        QCOMPARE(list->grid()->cardSize().height(), 200 + 190 + 46);
        // The edit form finds it in the same place.
        RecordFormPage *edit = BookPages::openEdit(list, list->model()->records().first());
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        // The caption goes once the box has a picture, so this waits for the cover to show in the
        // edit form.
        QVERIFY(waitUntil([&] { return !edit->photoBox()->showsCaption(); }));
        ImageStore::instance().clear();
    }

    // A failed delete closes the confirmation with the back end's reason and
    // leaves the card where it was.
    void failedDeleteClosesTheConfirmation()
    {
        ScriptedLibrary rig;
        // Listing and deleting use the same path. A request that names a book_id is the delete and
        // is refused; any other gets the list.
        rig.server.on("POST", "/institute/get_books_inventory_mobile1", [](const ScriptedServer::Request &r) {
            if (r.form().hasQueryItem("book_id"))
                return ScriptedServer::json(200, R"({"success":false,"error":"Book is issued"})");
            return ScriptedServer::json(200, R"({"success":true,"books":[{"id":7,"title":"Godan","author":"Premchand","quantity":1}]})");
        });
        MembersWindow w(rig.app);
        w.nav->push(new QWidget);
        auto *list = new BookInventoryListScreen;
        w.nav->push(list);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        clickAction(list, "Godan", "delete");
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(&w.window).isEmpty(); }));
        for (QPushButton *b : GlassDialog::openOn(&w.window).first()->findChildren<QPushButton *>())
            if (b->text() == "Delete")
                b->click();
        // Waits until no dialog is open, so neither the confirmation nor a success message may
        // remain.
        QVERIFY(waitUntil([&] { return GlassDialog::openOn(&w.window).isEmpty(); }));
        VERIFY_SNACK_SEEN(w, "Failed to delete book: Book is issued");
        QCOMPARE(list->loadedCount(), 1);
        // Checked in the model as well as in the loaded count, so a card hidden too early would be
        // noticed.
        QCOMPARE(list->grid()->model()->rowCount(), 1);
    }
};

TESSA_TEST_MAIN(TestBookScreens)
#include "test_book_screens.moc"

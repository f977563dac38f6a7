// The book screens against the real stand-in: a book added by form with its
// cover and its purchase recorded as an expense (the import tab's rows left
// alone), the catalogue's search and edit keeping the stored category, the
// edit's checks, the soft delete, and the hubs reaching their screens.
#include "books_kit.h"
#include "app_harness.h"

#include "core/clock.h"
#include "documents/spreadsheet.h"
#include "models/library_book.h"
#include "screens/dashboards/library/books/book_import.h"
#include "screens/dashboards/library/books/book_screens.h"
#include "screens/dashboards/library/books/product_expense.h"
#include "services/auth_service.h"
#include "store/record_store.h"
#include "ui/glass/glass_dialog.h"
#include "ui/records/record_cards.h"
#include "ui/records/record_details.h"
#include "ui/records/record_import_tab.h"
#include "ui/forms/photo_box.h"
#include "ui/screen_catalogue.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Library = BooksLibrary;

QPushButton *button(QWidget *in, const QString &name)
{
    return in->findChild<QPushButton *>(name);
}

} // namespace

class TestBookScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void amountInWords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("sent");
        QTest::addRow("one") << "1" << "1" << "Rupees One Only" << "1.00";
        QTest::addRow("hundred and one") << "101" << "101" << "Rupees One Hundred One Only" << "101.00";
        QTest::addRow("paise") << "1234.5" << "1234.5"
                               << "Rupees One Thousand Two Hundred Thirty Four and Fifty Paise Only" << "1234.50";
        QTest::addRow("lakh and paise") << "100000.05" << "100000.05" << "Rupees One Lakh and Five Paise Only"
                                        << "100000.05";
        QTest::addRow("crore") << "250000000" << "250000000" << "Rupees Twenty Five Crore Only" << "250000000.00";
        QTest::addRow("only paise") << "0.5" << "0.5" << "Rupees Zero and Fifty Paise Only" << "0.50";
        QTest::addRow("one paisa") << "0.01" << "0.01" << "Rupees Zero and One Paise Only" << "0.01";
        QTest::addRow("largest")
            << "999999999.99" << "999999999.99"
            << "Rupees Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine Hundred Ninety Nine and Ninety "
               "Nine Paise Only"
            << "999999999.99";
        QTest::addRow("third decimal dropped") << "12.345" << "12.34" << "Rupees Twelve and Thirty Four Paise Only"
                                               << "12.34";
        QTest::addRow("letter dropped") << "12a" << "12" << "Rupees Twelve Only" << "12.00";
        QTest::addRow("zero") << "0.00" << "0.00" << "" << "0.00";
        QTest::addRow("lone point") << "." << "." << "" << "0.00";
    }

    void amountInWords()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, words);
        QFETCH(QString, sent);
        QCOMPARE(ProductExpenses::keptTotal(typed), kept);
        QCOMPARE(ProductExpenses::inWords(kept), words);
        QCOMPARE(ProductExpenses::twoDecimals(kept), sent);
    }

    void bookAddedWithCoverAndItsPurchase()
    {
        Library lib;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        MembersWindow w(lib.app);
        w.nav->push(new QWidget);
        auto *screen = qobject_cast<BookInventoryScreen *>(
            ScreenCatalogue::open(w.nav->top(), "BookInventoryScreen", ScreenContext::current(BusinessKind::Library)));
        QVERIFY(screen);

        // Rows loaded on the other tab stay through a single add.
        const QString sheet = lib.env.dir.filePath("books.xlsx");
        QStringList labels;
        for (const RecordImportColumn &c : BookImport::shape().columns)
            labels.append(c.label);
        QCOMPARE(Spreadsheet::writeTemplate(sheet, "Books", labels, {{"Godan", "Premchand", "", "", "2", "", "", ""}}),
                 QString());
        await(screen->importTab()->parseExcelFile(sheet));
        QCOMPARE(screen->importTab()->rows().size(), 1);

        // Title and author first: nothing goes without them.
        screen->setValue("book_title", "   ");
        screen->setValue("author", "R. K. Narayan");
        await(screen->submit());
        QVERIFY(lib.books().isEmpty());
        QVERIFY2(w.snacks().contains(QString("Book Title and Author are required fields.")), qPrintable(w.snacks().join(" | ")));

        screen->setValue("book_title", "  Malgudi Days ");
        screen->setValue("category", "Non-Fiction");
        screen->setValue("quantity", "3");
        screen->choosePhoto(writeFile(lib.env.dir.filePath("cover.JPG"), pngBytes()));
        screen->submit();
        QVERIFY(waitUntil([&] { return screen->isOfferOpen(); }));
        const auto stored = lib.books();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].data.value("title").toString(), QString("Malgudi Days"));
        QCOMPARE(stored[0].data.value("category").toString(), QString("Non-Fiction")); // as shown, not re-cased
        QCOMPARE(stored[0].data.value("quantity").toInt(), 3);
        QVERIFY(stored[0].data.value("cover_image_path").toString().startsWith("book_covers/"));
        QCOMPARE(screen->value("book_title"), QString()); // the form is empty again
        QCOMPARE(screen->importTab()->rows().size(), 1);

        auto *form = w.window.findChild<ProductExpenseForm *>("productExpenseForm");
        QVERIFY(form);
        form->answerYes();
        // The checks, in order, before anything is sent.
        await(form->saveExpense());
        QCOMPARE(form->errorText(), QString("Please enter payee name"));
        form->payeeField()->setText("City Books");
        await(form->saveExpense());
        QCOMPARE(form->errorText(), QString("Please enter a total amount greater than 0"));
        QTest::keyClicks(form->totalField(), "1234.567");
        QCOMPARE(form->totalField()->text(), QString("1234.56"));
        QCOMPARE(form->wordsText(), QString("Rupees One Thousand Two Hundred Thirty Four and Fifty Six Paise Only"));
        await(form->saveExpense());
        QCOMPARE(form->errorText(), QString("Please select payment method"));
        QVERIFY(lib.records().list(lib.owner, "expense").isEmpty());
        form->methodField()->setCurrentIndex(1);
        form->saveExpense();
        QVERIFY(waitUntil([&] { return !screen->isOfferOpen(); }));
        const auto expenses = lib.records().list(lib.owner, "expense");
        QCOMPARE(expenses.size(), 1);
        const QJsonObject e = expenses[0].data;
        QCOMPARE(e.value("expense_type").toString(), QString("new_product"));
        QCOMPARE(e.value("product_name").toString(), QString("Malgudi Days"));
        QCOMPARE(e.value("product_quantity").toString(), QString("3"));
        QCOMPARE(e.value("total_amount_product").toString(), QString("1234.56"));
        QCOMPARE(e.value("payment_method_product").toString(), QString("Online Payment"));
        QCOMPARE(e.value("payment_date_product").toString(), Clock::now().date().toString(Qt::ISODate));
        QCOMPARE(e.value("amount_in_words_product").toString(),
                 QString("Rupees One Thousand Two Hundred Thirty Four and Fifty Six Paise Only"));
    }

    void expenseRefusalStaysInTheDialog()
    {
        ScriptedLibrary rig;
        ScriptedServer &server = rig.server;
        server.on("POST", "/institute/submit_librarybook_inventory_api1",
                  ScriptedServer::json(200, R"({"success":true})"));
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
        form->totalField()->setText("250");
        form->methodField()->setCurrentIndex(0);
        await(form->saveExpense());
        QCOMPARE(form->errorText(), QString("Books budget closed"));
        QVERIFY(screen->isOfferOpen());
        QVERIFY(form->payeeField()->isEnabled());
        const SentForm sent = sentForm(server.requestsTo("/institute/process_expense1").first());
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
        QVERIFY(waitUntil([&] { return list->shownCount() == 1; }));
        list->searchField()->clear();
        QVERIFY(waitUntil([&] { return list->shownCount() == 2; }));

        QJsonObject record;
        for (const QJsonObject &r : list->model()->records())
            if (r.value("title").toString() == "Gitanjali")
                record = r;
        list->openRecord(record);
        auto *edit = qobject_cast<EditBookScreen *>(w.nav->top());
        QVERIFY(edit);
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        QCOMPARE(edit->value("book_title"), QString("Gitanjali"));
        QCOMPARE(edit->value("category"), category);
        QCOMPARE(edit->value("quantity"), QString("2"));

        edit->setValue("shelf_location", "C-9");
        edit->submit();
        QVERIFY(waitUntil([&] { return w.nav->top() == list; }));
        QJsonObject stored;
        for (const auto &r : lib.books())
            if (r.data.value("author").toString() == "Tagore")
                stored = r.data;
        QCOMPARE(stored.value("category").toString(), category);
        QCOMPARE(stored.value("shelf_location").toString(), QString("C-9"));
        QCOMPARE(stored.value("title").toString(), QString("Gitanjali"));
    }

    void editChecksTitleAuthorAndQuantity_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addRow("title") << "book_title" << "  " << "Title, Author and Quantity are required fields.";
        QTest::addRow("author") << "author" << "" << "Title, Author and Quantity are required fields.";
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
        w.nav->push(new QWidget);
        auto *edit = new EditBookScreen({{"id", 5}, {"title", "Godan"}, {"author", "Premchand"}, {"quantity", "1"}});
        w.nav->push(edit);
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        edit->setValue(key, value);
        await(edit->submit());
        QVERIFY2(w.snacks().contains(message), qPrintable(w.snacks().join(" | ")));
        QVERIFY(server.requestsTo("/institute/get_books_inventory_mobile1").isEmpty());

        // What an accepted edit sends.
        edit->setValue(key, key == "quantity" ? "4" : "New");
        server.on("POST", "/institute/get_books_inventory_mobile1", ScriptedServer::json(200, R"({"success":true})"));
        await(edit->submit());
        const SentForm sent = sentForm(server.requestsTo("/institute/get_books_inventory_mobile1").first());
        QCOMPARE(sent.names(), (QStringList{"edit_book", "book_id", "user_id", "title", "author", "isbn", "category",
                                            "quantity", "shelf_location", "description", "keywords"}));
        QCOMPARE(sent.value("edit_book"), QString("1"));
        QCOMPARE(sent.value("book_id"), QString("5"));
    }

    void deleteMovesTheBookToTheBin()
    {
        Library lib;
        QVERIFY(lib.standIn.signIn("owner@library.test"));
        const qint64 id = lib.addBook({{"title", "Godan"}, {"author", "Premchand"}, {"quantity", 1}});
        MembersWindow w(lib.app);
        w.nav->push(new QWidget);
        auto *list = new BookInventoryListScreen;
        w.nav->push(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        list->openRecord(list->model()->records().first());
        auto *edit = qobject_cast<EditBookScreen *>(w.nav->top());
        QVERIFY(edit);
        edit->deleteButton()->click();
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(&w.window).isEmpty(); }));
        GlassDialog *confirm = GlassDialog::openOn(&w.window).first();
        QCOMPARE(confirm->title(), QString("Confirm Delete"));
        for (QPushButton *b : confirm->findChildren<QPushButton *>())
            if (b->text() == "Delete")
                b->click();
        QVERIFY(waitUntil([&] {
            const auto open = GlassDialog::openOn(&w.window);
            return !open.isEmpty() && open.last()->title() == QString("Book Moved to Trash");
        }));
        QVERIFY(lib.records().get(lib.owner, id, tessa::backend::RecordStore::Which::Deleted));
        button(GlassDialog::openOn(&w.window).last(), "movedOk")->click();
        QVERIFY(waitUntil([&] { return w.nav->top() == list && !list->isLoading() && list->loadedCount() == 0; }));
    }

    // Covers are checked for type and size when chosen, on the form and on
    // the import's rows alike.
    void coversCheckedWhenChosen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("refusal");
        QTest::addRow("not a picture") << "notes.txt" << 100
                                       << "Please select only JPG, JPEG, PNG, GIF, WebP, or BMP images";
        QTest::addRow("too large") << "huge.png" << 3 * 1024 * 1024 << "The cover is too large (at most 2 MB)";
        QTest::addRow("a picture") << "cover.WEBP" << 100 << "";
    }

    void coversCheckedWhenChosen()
    {
        QFETCH(QString, name);
        QFETCH(int, bytes);
        QFETCH(QString, refusal);
        ScriptedLibrary rig;
        const QString path = writeFile(rig.env.dir.filePath(name), QByteArray(bytes, 'x'));
        QCOMPARE(LibraryBooks::kind().photo->refusalOf(path), refusal);
        MembersWindow w(rig.app);
        w.nav->push(new QWidget);
        auto *screen = new BookInventoryScreen;
        w.nav->push(screen);
        screen->choosePhoto(path);
        if (!refusal.isEmpty())
            QVERIFY(w.snacks().contains(refusal));
        QCOMPARE(screen->photoBox()->picked().isEmpty(), !refusal.isEmpty());
    }

    // Without a session nothing goes out, and the login screen takes over.
    void noSessionSendsNothing()
    {
        ScriptedLibrary rig(false);
        ScriptedServer &server = rig.server;
        MembersWindow w(rig.app);
        w.nav->push(new QWidget);
        auto *screen = new BookInventoryScreen;
        w.nav->push(screen);
        screen->setValue("book_title", "Godan");
        screen->setValue("author", "Premchand");
        await(screen->submit());
        QVERIFY(server.requests().isEmpty());
    }

    void hubsOpenTheirScreens_data()
    {
        QTest::addColumn<QString>("hub");
        QTest::addColumn<QStringList>("targets");
        QTest::addRow("books") << "BookInfoScreen" << QStringList{"BookInventoryScreen", "BookInventoryListScreen"};
        QTest::addRow("lending") << "IssueBookInfoScreen"
                                 << QStringList{"IssueBookScreen", "ReturnBookScreen", "LibraryReturnBookListScreen"};
    }

    void hubsOpenTheirScreens()
    {
        QFETCH(QString, hub);
        QFETCH(QStringList, targets);
        AppHarness app({1100, 760}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Library);
        auto *page = qobject_cast<RecordHubScreen *>(app.open(hub, BusinessKind::Library));
        QVERIFY(page);
        QCOMPARE(page->setup().cards.size(), targets.size());
        for (int i = 0; i < targets.size(); ++i) {
            QCOMPARE(page->setup().cards[i].screen, targets[i]);
            QVERIFY(ScreenCatalogue::isBuilt(targets[i], BusinessKind::Library));
        }
        page->open(page->setup().cards.first());
        QVERIFY(app.waitFor([&] { return app.top() != page; }));
        QCOMPARE(app.top()->objectName(), targets.first());
    }
};

TESSA_TEST_MAIN(TestBookScreens)
#include "test_book_screens.moc"

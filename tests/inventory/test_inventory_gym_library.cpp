// The gym's and the library's inventory pages against the real stand-in (or
// a scripted back end where the answer matters): the gym hub's own entry,
// the gym list's header, cards and delete notice with the window the back
// end gives, the gym import's category drop-downs, the library's cards, empty
// view and its edit as a page of its own that keeps what it was not asked
// to change.
#include "app_harness.h"
#include "documents/spreadsheet.h"
#include "screens/inventory/inventory_pages.h"
#include "screens/inventory/inventory_screens.h"
#include "standin.h"
#include "store/record_store.h"
#include "test_main.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/photo_box.h"
#include "ui/glass/glass_dialog.h"
#include "ui/records/record_cards.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_form.h"
#include "ui/records/record_hub.h"
#include "ui/records/record_import_tab.h"
#include "ui/shell/shell_menu.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>

namespace {

// An owner of the kind on the stand-in, signed in.
struct InventoryOwner
{
    AppHarness app{{1280, 800}, AppHarness::Backend::StandIn};
    qint64 owner = 0;
    bool signedIn = false;
    explicit InventoryOwner(const QString &category)
    {
        owner = app.standIn().addAccount("owner@" + category + ".test", category);
        signedIn = app.standIn().signIn("owner@" + category + ".test");
    }
    tessa::backend::RecordStore &records() { return app.standIn().backend->records(); }
    qint64 add(const QJsonObject &data) { return *records().insert(owner, "inventory_item", data); }
};

// Every text a dialog's labels show, a line each.
QString dialogText(QWidget *dialog)
{
    QString out;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        out += label->text() + QLatin1Char('\n');
    return out;
}

QPushButton *buttonSaying(QWidget *in, const QString &text)
{
    for (QPushButton *b : in->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// The card's line texts, top to bottom.
QStringList cardLines(RecordDirectoryPage *list, int row)
{
    QStringList out;
    for (const QVariant &part : list->model()->index(row, 0).data(RecordListModel::LinePartsRole).toList())
        out.append(part.toStringList().value(1));
    return out;
}

} // namespace

class GymLibraryInventoryTest : public QObject
{
    Q_OBJECT
private slots:
    // The hub's own drawer entry says where the user is and leaves the hub.
    void gymHubOwnEntrySaysSo()
    {
        AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Gym);
        auto *hub = app.open<RecordHubScreen>("InventoryInfoScreen", BusinessKind::Gym);
        QVERIFY(hub);
        QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
        const MenuEntry *own = nullptr;
        for (const MenuEntry &e : hub->profile().menu)
            if (e.selected)
                own = &e;
        QVERIFY(own);
        QCOMPARE(own->title, QString("Inventory Details"));
        const int depth = app.depth();
        hub->activate(*own);
        VERIFY_SNACK_SEEN(app, "Already on Inventory Details");
        QCOMPARE(app.depth(), depth);
        QCOMPARE(app.top(), hub);
    }

    // The list under "Logged in as:" and the account's address; each card
    // its quantity ("0" when none is stored), price to two decimals without
    // grouping (₹0.00 for what is no number) and a supplier line only when
    // there is one.
    void gymListHeaderAndCards()
    {
        InventoryOwner shop("gym");
        QVERIFY(shop.signedIn);
        // Stored under the stand-in's own names.
        shop.add({{"item_name", "Rack"}, {"category", "equipment"}, {"quantity", 3}, {"unit_price", 1899.5},
                  {"supplier", "Muscle Mart"}});
        shop.add({{"item_name", "Chalk"}, {"category", "accessory"}, {"unit_price", "a lot"}, {"supplier", ""}});
        auto *list = shop.app.open<RecordDirectoryPage>("ViewInventoryScreen", BusinessKind::Gym);
        QVERIFY(list);
        QVERIFY(shop.app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 2; }));
        auto *email = list->findChild<QLabel *>("signedInEmail");
        QVERIFY(email);
        QCOMPARE(email->text(), QString("owner@gym.test"));
        VERIFY_SEEN(email);
        QHash<QString, QStringList> lines;
        for (int i = 0; i < 2; ++i)
            lines.insert(list->model()->index(i, 0).data(RecordListModel::TitleRole).toString(), cardLines(list, i));
        QCOMPARE(lines.value("Rack"), (QStringList{"Quantity: 3", "Price: ₹1899.50", "Supplier: Muscle Mart"}));
        QCOMPARE(lines.value("Chalk"), (QStringList{"Quantity: 0", "Price: ₹0.00"}));
    }

    // Both dialogs name the item; the note says the window the back end
    // gives, 30 days when it gives none.
    void gymDeleteNamesTheItemAndItsWindow_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("window");
        QTest::addRow("the back end's window") << QByteArray(R"({"success":true,"data":{"item_name":"Rope","restore_window_days":45}})")
                                              << QString("45");
        QTest::addRow("no window said") << QByteArray(R"({"success":true})") << QString("30");
    }
    void gymDeleteNamesTheItemAndItsWindow()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, window);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/view_inventory_api2",
                        ScriptedServer::json(200, R"({"success":true,"inventory_items":[{"id":7,"product_name":"Rope",)"
                                                  R"("product_category":"equipment","quantity":2,"price":249}]})"));
        app.server().on("POST", "/institute/delete_inventory_api2", ScriptedServer::json(200, answer));
        auto *list = app.open<RecordDirectoryPage>("ViewInventoryScreen", BusinessKind::Gym);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        list->confirmDelete(list->model()->recordAt(0));
        QVERIFY(app.waitFor([&] { return !GlassDialog::openOn(app.window()).isEmpty(); }));
        GlassDialog *confirm = GlassDialog::openOn(app.window()).last();
        const QString asked = dialogText(confirm);
        QVERIFY2(asked.contains("Are you sure you want to delete \"Rope\"?"), qPrintable(asked));
        QVERIFY2(asked.contains("This item will be moved to trash and can be restored within 30 days."), qPrintable(asked));
        // The note in a light blue box, its words in blue.
        QLabel *asking = nullptr;
        for (QLabel *label : confirm->findChildren<QLabel *>())
            if (label->text().startsWith("This item will be moved to trash"))
                asking = label;
        QVERIFY(asking);
        VERIFY_SEEN(asking);
        asking->ensurePolished();
        const QColor askInk = asking->palette().color(QPalette::WindowText);
        QVERIFY2(askInk.blue() > askInk.red() + 60, qPrintable(askInk.name()));
        QPushButton *yes = buttonSaying(confirm, "Delete");
        QVERIFY(yes);
        yes->click();
        QVERIFY(app.waitFor([&] {
            const auto open = GlassDialog::openOn(app.window());
            return !open.isEmpty() && open.last() != confirm;
        }));
        GlassDialog *note = GlassDialog::openOn(app.window()).last();
        const QString told = dialogText(note);
        QVERIFY2(told.contains("Item Moved to Trash"), qPrintable(told));
        QVERIFY2(told.contains("\"Rope\" has been moved to trash."), qPrintable(told));
        QVERIFY2(told.contains(QString("Restore within %1 days").arg(window)), qPrintable(told));
        // That line alone, bold and orange, over the rest of the box.
        auto *lead = note->findChild<QLabel *>("noteLead");
        QVERIFY(lead);
        VERIFY_SEEN(lead);
        QCOMPARE(lead->text(), QString("Restore within %1 days").arg(window));
        lead->ensurePolished();
        QVERIFY(lead->font().bold());
        const QColor leadInk = lead->palette().color(QPalette::WindowText);
        QVERIFY2(leadInk.red() > 200 && leadInk.blue() < 80, qPrintable(leadInk.name()));
        QVERIFY2(told.contains(QString("After %1 days, this item will be permanently deleted").arg(window)), qPrintable(told));
        QCOMPARE(app.server().requestsTo("/institute/delete_inventory_api2").size(), 1);
        // Only its OK closes it.
        QTest::keyClick(note, Qt::Key_Escape);
        QVERIFY(GlassDialog::openOn(app.window()).contains(note));
        QPushButton *ok = buttonSaying(note, "OK");
        QVERIFY(ok);
        ok->click();
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(app.window()).isEmpty(); }));
    }

    // The category cells are drop-downs at all times, the five keys shown
    // upper-cased; a category outside them shows as the sheet had it (the
    // run refuses it) until one is chosen, and a choice is written into the
    // row. The clear button is a mark.
    void gymImportCategoryDropDowns()
    {
        InventoryOwner shop("gym");
        QVERIFY(shop.signedIn);
        auto *screen = shop.app.open<InventoryEntryScreen>("ProductInventoryScreen", BusinessKind::Gym);
        QVERIFY(screen);
        const QString path = shop.app.env.dir.filePath("products.xlsx");
        QCOMPARE(Spreadsheet::writeTemplate(path, "Products",
                                            {"Product Name", "Category", "Quantity", "Price", "Supplier", "Purchase Date",
                                             "Description"},
                                            {{"Whey", "Supplement", "3", "1200", "", "", ""},
                                             {"Crisps", "food", "2", "50", "", "", ""}}),
                 QString());
        RecordImportTab *tab = screen->importTab();
        QVERIFY(tab);
        await(tab->parseExcelFile(path));
        QCOMPARE(tab->rows().size(), 2);
        auto *table = tab->findChild<QTableView *>();
        QVERIFY(table);
        int column = -1;
        for (int c = 0; c < table->model()->columnCount(); ++c)
            if (table->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("Category*"))
                column = c;
        QVERIFY(column >= 0);
        auto *first = qobject_cast<QComboBox *>(table->indexWidget(table->model()->index(0, column)));
        auto *second = qobject_cast<QComboBox *>(table->indexWidget(table->model()->index(1, column)));
        QVERIFY(first && second);
        QStringList shown;
        for (int i = 0; i < 5; ++i)
            shown.append(first->itemText(i));
        QCOMPARE(shown, (QStringList{"EQUIPMENT", "SUPPLEMENT", "APPAREL", "ACCESSORY", "OTHER"}));
        QCOMPARE(first->currentText(), QString("SUPPLEMENT"));
        QCOMPARE(second->currentText(), QString("FOOD"));
        second->setCurrentIndex(second->findText("OTHER"));
        emit second->activated(second->currentIndex());
        QVERIFY(shop.app.waitFor([&] { return tab->rows().value(1).value("product_category") == QLatin1String("other"); }));
        auto *clear = tab->findChild<QPushButton *>("clearAll");
        QVERIFY(clear);
        QVERIFY(clear->text().isEmpty());
        QVERIFY(!clear->icon().isNull());
        QCOMPARE(clear->toolTip(), QString("Clear all data"));
    }

    // The library's cards: the category upper-cased (N/A when none), the
    // condition's chip in its colour whether stored as the key or as the
    // entry form's words, the day as d/M/yyyy and the cost with two
    // decimals; a cost of exactly 0 and what reads as no day or amount say N/A.
    void libraryCardTexts_data()
    {
        QTest::addColumn<QJsonObject>("item");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QColor>("chipColor");
        const QColor deepOrange(0xF4, 0x51, 0x1E), grey(0x75, 0x75, 0x75);
        QTest::addRow("as the edit stores it")
            << QJsonObject{{"item_name", "Fan"}, {"category", "Electronics"}, {"item_condition", "needs_repair"},
                           {"quantity", 2}, {"location", "Hall A"}, {"purchase_date", "2024-12-01"}, {"purchase_cost", "1500"}}
            << QStringList{"Qty: 2", "Hall A", "Date: 1/12/2024", "Cost: ₹1500.00"} << "ELECTRONICS" << "NEEDS REPAIR"
            << deepOrange;
        QTest::addRow("as the entry form stores it")
            << QJsonObject{{"item_name", "Fan"}, {"item_condition", "Needs Repair"}, {"quantity", 2},
                           {"purchase_date", "01/12/2024"}, {"purchase_cost", "0"}}
            << QStringList{"Qty: 2", "N/A", "Date: N/A", "Cost: N/A"} << "N/A" << "NEEDS REPAIR" << deepOrange;
        QTest::addRow("zero written with decimals, a condition of its own")
            << QJsonObject{{"item_name", "Fan"}, {"category", "books"}, {"item_condition", "dusty"},
                           {"purchase_date", "2024-03-05T10:00:00"}, {"purchase_cost", "0.00"}}
            << QStringList{"Qty: 0", "N/A", "Date: 5/3/2024", "Cost: ₹0.00"} << "BOOKS" << "DUSTY" << grey;
        QTest::addRow("a cost that is no number")
            << QJsonObject{{"item_name", "Fan"}, {"quantity", "4"}, {"purchase_cost", "cheap"}}
            << QStringList{"Qty: 4", "N/A", "Date: N/A", "Cost: N/A"} << "N/A" << "" << grey;
    }
    void libraryCardTexts()
    {
        QFETCH(QJsonObject, item);
        QFETCH(QStringList, lines);
        QFETCH(QString, category);
        QFETCH(QString, chip);
        QFETCH(QColor, chipColor);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        QJsonObject stored = item;
        stored.insert("id", 3);
        app.server().on("GET", "/institute/get_library_inventory",
                        ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true},
                                                                            {"inventory_items", QJsonArray{stored}},
                                                                            {"categories", QJsonArray{}}})
                                                      .toJson(QJsonDocument::Compact)));
        auto *list = app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        const QModelIndex card = list->model()->index(0, 0);
        QCOMPARE(cardLines(list, 0), lines);
        QCOMPARE(card.data(RecordListModel::BadgeRole).toString(), category);
        QCOMPARE(card.data(RecordListModel::TitleChipRole).toString(), chip);
        QCOMPARE(card.data(RecordListModel::TitleChipColorRole).value<QColor>(), chipColor);
    }

    // The photo stands at the card's top left beside the name, not above
    // it; the library's buttons at the foot's right, as wide as their words,
    // the gym's across the card, Edit over Delete.
    void cardsShowThePhotoBesideTheName_data()
    {
        QTest::addColumn<int>("business");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("listCall");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("buttonsAtRight");
        QTest::addRow("gym") << int(BusinessKind::Gym) << "ViewInventoryScreen" << "/institute/view_inventory_api2"
                             << QByteArray(R"({"success":true,"inventory_items":[{"id":7,"product_name":"Rope",)"
                                           R"("product_category":"equipment","quantity":2,"price":249}]})")
                             << false;
        QTest::addRow("library") << int(BusinessKind::Library) << "LibraryInventoryShowScreen"
                                 << "/institute/get_library_inventory"
                                 << QByteArray(R"({"success":true,"inventory_items":[{"id":3,"item_name":"Fan",)"
                                               R"("category":"furniture","item_condition":"good","quantity":2}],"categories":[]})")
                                 << true;
    }
    void cardsShowThePhotoBesideTheName()
    {
        QFETCH(int, business);
        QFETCH(QString, screen);
        QFETCH(QString, listCall);
        QFETCH(QByteArray, answer);
        QFETCH(bool, buttonsAtRight);
        AppHarness app({1366, 768});
        app.signIn(BusinessKind(business));
        app.server().on(listCall.contains("view_inventory") ? "POST" : "GET", listCall, ScriptedServer::json(200, answer));
        auto *list = app.open<RecordDirectoryPage>(screen, BusinessKind(business));
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        auto *grid = list->findChild<RecordCardGrid *>();
        QVERIFY(grid);
        VERIFY_SEEN(grid);
        const QModelIndex first = grid->model()->index(0, 0);
        const QRect cell = grid->visualRect(first);
        QVERIFY(!cell.isEmpty());
        const QImage shot = grid->viewport()->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        const auto at = [&](int x, int y) { return shot.pixelColor(int(x * dpr), int(y * dpr)); };
        // The photo's place (no photo: its grey placeholder) near the left edge ...
        const QColor photo = at(cell.left() + 30, cell.top() + 50);
        QVERIFY2(photo.lightness() < 245, qPrintable(photo.name()));
        // ... and nothing of it above the title in the card's middle.
        const QColor above = at(cell.center().x(), cell.top() + 18);
        QVERIFY2(above.lightness() > 245, qPrintable(above.name()));
        const QPoint edit = grid->actionCentre(first, "edit");
        const QPoint remove = grid->actionCentre(first, "delete");
        if (buttonsAtRight) {
            QCOMPARE(edit.y(), remove.y());
            QVERIFY(edit.x() > cell.left() + cell.width() / 3);
            QVERIFY(remove.x() > edit.x());
            QVERIFY(remove.x() > cell.center().x());
        } else {
            QCOMPARE(edit.x(), remove.x());
            QVERIFY(remove.y() > edit.y());
        }
    }

    // An empty list offers "Add New Item", which opens the inventory hub.
    void libraryEmptyListAddsNew()
    {
        InventoryOwner shop("library");
        QVERIFY(shop.signedIn);
        auto *list = shop.app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
        QVERIFY(list);
        QVERIFY(shop.app.waitFor([&] { return !list->isLoading(); }));
        // The page's heading under the bar, over the empty view.
        auto *heading = list->findChild<QLabel *>("pageHeading");
        QVERIFY(heading);
        QCOMPARE(heading->text(), QString("Library Inventory"));
        VERIFY_SEEN(heading);
        QPushButton *add = buttonSaying(list, "Add New Item");
        QVERIFY(heading->mapTo(list, QPoint(0, 0)).y() < add->mapTo(list, QPoint(0, 0)).y());
        QVERIFY(add);
        VERIFY_SEEN(add);
        add->click();
        QVERIFY(shop.app.waitFor([&] { return shop.app.top() && shop.app.top()->objectName() == "InventoryInfoScreen"; }));
    }

    // The edit is a page over the list: category and condition offered in
    // capitals, the stored ones shown as the entries they match, Cancel
    // beside the submit; saving the quantity alone keeps them as stored, and
    // leaves the one list, reloaded.
    void libraryEditKeepsWhatItWasNotAsked()
    {
        InventoryOwner shop("library");
        QVERIFY(shop.signedIn);
        const qint64 fan = shop.add({{"item_name", "Ceiling fan"}, {"category", "Furniture"}, {"quantity", 3},
                                     {"location", "Hall A"}, {"condition", "Needs Repair"}, {"purchase_date", "2025-03-05"},
                                     {"unit_price", 450.0}, {"supplier", ""}, {"description", ""}, {"notes", ""},
                                     {"unit", ""}, {"image_path", ""}});
        auto *list = shop.app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
        QVERIFY(list);
        QVERIFY(shop.app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        const int depth = shop.app.depth();
        RecordFormPage *edit = InventoryPages::openEdit(list, BusinessKind::Library, list->model()->recordAt(0));
        QVERIFY(edit);
        QCOMPARE(shop.app.top(), edit);
        QCOMPARE(shop.app.depth(), depth + 1);
        // Until the item is there, the screen's own loading page with the product's name.
        auto *loading = edit->findChild<QWidget *>("itemLoading");
        QVERIFY(loading);
        QStringList waiting;
        for (QLabel *label : loading->findChildren<QLabel *>())
            waiting.append(label->text());
        QVERIFY2(waiting.contains("tessarivolund") && waiting.contains("Edit Inventory Item") && waiting.contains("Loading..."),
                 qPrintable(waiting.join('|')));
        QVERIFY(shop.app.waitFor([&] { return edit->isLoaded(); }));
        QVERIFY(!loading->isVisible());
        // The picture on a card of its own, above the card of the fields.
        const auto cardOf = [](QWidget *w) -> QWidget * {
            for (QWidget *p = w; p; p = p->parentWidget())
                if (p->inherits("SectionCard"))
                    return p;
            return nullptr;
        };
        QWidget *pictureCard = cardOf(edit->photoBox());
        QWidget *fieldsCard = cardOf(edit->form()->field("item_name"));
        QVERIFY(pictureCard && fieldsCard && pictureCard != fieldsCard);
        VERIFY_SEEN(edit->photoBox());
        QVERIFY(pictureCard->mapTo(edit, QPoint(0, pictureCard->height())).y() <= fieldsCard->mapTo(edit, QPoint(0, 0)).y());
        QPushButton *choose = edit->form()->photoChooseButton();
        QVERIFY(choose && !choose->icon().isNull());
        QCOMPARE(choose->text(), QString("Choose Image"));
        QCOMPARE(edit->value("category"), QString("Furniture"));
        QCOMPARE(edit->value("item_condition"), QString("Needs Repair"));
        QStringList shown;
        for (QComboBox *box : edit->findChildren<QComboBox *>())
            if (box->isVisible())
                shown.append(box->currentText());
        QVERIFY2(shown.contains("FURNITURE") && shown.contains("NEEDS REPAIR"), qPrintable(shown.join('|')));
        // Cancel beside Update Item, off while the update goes.
        QPushButton *cancel = edit->cancelButton();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QString("Cancel"));
        for (QScrollArea *area : edit->findChildren<QScrollArea *>())
            if (area->widget() && area->widget()->isAncestorOf(cancel))
                area->ensureWidgetVisible(cancel);
        VERIFY_SEEN(cancel);
        QVERIFY(cancel->isEnabled());
        edit->setValue("quantity", "7");
        edit->submit();
        QVERIFY(!cancel->isEnabled());
        QVERIFY(shop.app.waitFor([&] { return shop.records().get(shop.owner, fan)->data.value("quantity").toInt() == 7; }));
        const QJsonObject saved = shop.records().get(shop.owner, fan)->data;
        QCOMPARE(saved.value("category").toString(), QString("Furniture"));
        QCOMPARE(saved.value("condition").toString(), QString("Needs Repair"));
        QVERIFY(shop.app.waitFor([&] { return shop.app.top() == list && !list->isRequesting(); }));
        QCOMPARE(shop.app.depth(), depth);
        QCOMPARE(cardLines(list, 0).value(0), QString("Qty: 7"));
    }
};

TESSA_TEST_MAIN(GymLibraryInventoryTest)
#include "test_inventory_gym_library.moc"

// The inventory pages of every kind against the real stand-in: each kind's
// keys and labels mapped both ways, the quantity and price rules alike on
// entry, import and edit, an item added by hand with its picture and its
// purchase recorded as an expense, a workbook's rows each accounted for,
// and an edit that leaves one list, reloaded.
#include "../gym_members/members_kit.h"
#include "app_harness.h"
#include "documents/spreadsheet.h"
#include "models/inventory_item.h"
#include "screens/inventory/inventory_pages.h"
#include "screens/inventory/inventory_screens.h"
#include "standin.h"
#include "store/record_store.h"
#include "test_main.h"
#include "ui/glass/glass_dialog.h"
#include "ui/records/product_expense.h"
#include "ui/records/record_cards.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_import_tab.h"
#include "ui/screen_catalogue.h"
#include "ui/theme.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

Q_DECLARE_METATYPE(BusinessKind)

namespace {

struct Shop
{
    AppHarness app{{1280, 800}, AppHarness::Backend::StandIn};
    TestEnv &env = app.env;
    StandIn &standIn = app.standIn();
    qint64 owner = 0;
    explicit Shop(const QString &category)
    {
        owner = standIn.addAccount("owner@" + category + ".test", category);
    }
    bool signIn(const QString &category) { return standIn.signIn("owner@" + category + ".test"); }
    tessa::backend::RecordStore &records() { return standIn.backend->records(); }
    QList<tessa::backend::Record> items() { return records().list(owner, "inventory_item"); }
};

// The import's end dialog: its failed entries, then closed.
QStringList closeEndDialog(QWidget *context)
{
    QStringList entries;
    if (!waitUntil([&] { return !GlassDialog::openOn(context).isEmpty(); }))
        return {QStringLiteral("<no dialog>")};
    GlassDialog *dialog = GlassDialog::openOn(context).first();
    if (auto *list = dialog->findChild<QListWidget *>(QStringLiteral("failedEntries")))
        for (int i = 0; i < list->count(); ++i)
            entries.append(list->item(i)->text());
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("OK"))
            b->click();
    return entries;
}

} // namespace

class InventoryScreensTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // What the edit shows of a stored value is what it sends: a value in
    // another case becomes the list's own, one outside the list is kept.
    void editMapsStoredValuesBothWays_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sent");
        QTest::newRow("gym, upper case") << BusinessKind::Gym << "product_category" << "SUPPLEMENT" << "supplement";
        QTest::newRow("gym, outside the list") << BusinessKind::Gym << "product_category" << "food" << "food";
        QTest::newRow("hotel, lower case") << BusinessKind::Hotel << "category" << "linens" << "Linens";
        QTest::newRow("institute, two words") << BusinessKind::Institute << "category" << "lab equipment" << "Lab Equipment";
        QTest::newRow("library, entry's word") << BusinessKind::Library << "category" << "Furniture" << "furniture";
        QTest::newRow("library, condition") << BusinessKind::Library << "item_condition" << "Needs Repair" << "needs_repair";
        QTest::newRow("library, stored key") << BusinessKind::Library << "item_condition" << "needs_repair" << "needs_repair";
        QTest::newRow("library, outside the list") << BusinessKind::Library << "category" << "Antique" << "Antique";
    }
    void editMapsStoredValuesBothWays()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, sent);
        const RecordFormSetup setup = InventoryPages::edit(business, {{"id", 1}, {key, stored}});
        QVERIFY(setup.given);
        QCOMPARE(setup.given->value(key).toString(), sent);
        // The edit shows what it will send, and takes it.
        RecordFormView view(*setup.kind, setup.kind->form(setup.form));
        view.setValue(key, sent);
        QCOMPARE(view.valuesToSend().value(key), sent);
        QCOMPARE(view.valueProblem(*setup.given), QString());
    }

    // Each kind's calls name the item its own way on the wire.
    void callsUseEachKindsNames_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QStringList>("created");
        QTest::addColumn<QStringList>("updated");
        QTest::newRow("gym") << BusinessKind::Gym
                             << QStringList{"user_id", "product_name", "product_category", "quantity", "price", "supplier",
                                            "purchase_date", "description"}
                             << QStringList{"user_id", "item_id", "product_name", "product_category", "quantity", "price",
                                            "supplier", "purchase_date", "description"};
        QTest::newRow("hotel") << BusinessKind::Hotel
                               << QStringList{"user_email", "itemName", "itemCategory", "itemQuantity", "itemUnit",
                                              "itemLocation", "itemDescription"}
                               << QStringList{"user_email", "update_item", "id", "itemName", "itemCategory", "itemQuantity",
                                              "itemUnit", "itemLocation", "itemDescription", "current_image", "remove_image"};
        QTest::newRow("institute") << BusinessKind::Institute
                                   << QStringList{"user_id", "item_name", "category", "quantity", "unit_price", "supplier",
                                                  "location", "description", "purchase_date"}
                                   << QStringList{"action", "id", "user_id", "item_name", "category", "quantity",
                                                  "unit_price", "supplier", "location", "description", "purchase_date"};
        QTest::newRow("library") << BusinessKind::Library
                                 << QStringList{"user_id", "item_name", "category", "quantity", "location", "condition",
                                                "purchase_date", "purchase_cost", "supplier", "description", "notes"}
                                 << QStringList{"user_id", "item_name", "category", "quantity", "location",
                                                "item_condition", "purchase_date", "purchase_cost", "supplier",
                                                "description", "notes"};
    }
    void callsUseEachKindsNames()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QStringList, created);
        QFETCH(QStringList, updated);
        const RecordKind &kind = InventoryItems::kind(business);
        RecordInput in;
        in.userId = "7";
        in.userEmail = "owner@x.test";
        in.id = 42;
        const auto names = [&](const RecordCall &call) {
            QStringList out;
            for (const auto &[name, value] : RecordKinds::input(kind, call, in).fields)
                out.append(name);
            return out;
        };
        QCOMPARE(names(kind.create), created);
        QCOMPARE(names(kind.update), updated);
        // The library names the item in the path.
        if (business == BusinessKind::Library)
            QCOMPARE(RecordKinds::input(kind, kind.update, in).pathSuffix, QString("/42"));
    }

    void quantityAndPriceRules_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("least");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("ok");
        QTest::newRow("one at entry") << "1" << 1 << "10" << true;
        QTest::newRow("grouped whole") << "1,200" << 1 << "1,250.50" << true;
        QTest::newRow("written as 12.0") << "12.0" << 1 << "0.5" << true;
        QTest::newRow("none at entry") << "0" << 1 << "10" << false;
        QTest::newRow("none at edit") << "0" << 0 << "10" << true;
        QTest::newRow("below none at edit") << "-1" << 0 << "10" << false;
        QTest::newRow("a part of one") << "2.5" << 1 << "10" << false;
        QTest::newRow("words") << "ten" << 1 << "10" << false;
        QTest::newRow("free") << "1" << 1 << "0" << false;
        QTest::newRow("negative price") << "1" << 1 << "-3" << false;
        QTest::newRow("price of words") << "1" << 1 << "abc" << false;
        QTest::newRow("no price given") << "3" << 1 << "" << true;
    }
    void quantityAndPriceRules()
    {
        QFETCH(QString, quantity);
        QFETCH(int, least);
        QFETCH(QString, price);
        QFETCH(bool, ok);
        const QHash<QString, QString> values{{"quantity", quantity}, {"unit_price", price}};
        const QString problem = InventoryItems::valuesProblem(
            BusinessKind::Institute, [&](const QString &key) { return values.value(key); }, least);
        QCOMPARE(problem.isEmpty(), ok);
        // The entry form says the same before anything is sent.
        const RecordForm &form = InventoryItems::kind(BusinessKind::Institute).form(least ? "create" : "edit");
        QVERIFY(form.check);
        QCOMPARE(form.check([&](const QString &key) { return values.value(key); }), problem);
    }

    // A product by hand with its picture, then its purchase as an expense:
    // the payee asked, the total and its words worked out, paid in cash.
    void gymProductAddedAndItsPurchaseRecorded()
    {
        Shop shop("gym");
        QVERIFY(shop.signIn("gym"));
        MembersWindow w(shop.app);
        w.nav->push(new QWidget);
        auto *screen = qobject_cast<InventoryEntryScreen *>(
            ScreenCatalogue::open(w.nav->top(), "ProductInventoryScreen", ScreenContext::current(BusinessKind::Gym)));
        QVERIFY(screen);
        QVERIFY(screen->importTab());
        screen->setValue("product_name", "  Whey 2 kg ");
        screen->setValue("product_category", "supplement");
        screen->setValue("quantity", "5");
        screen->setValue("price", "0");
        screen->setValue("supplier", "");
        await(screen->submit());
        QVERIFY(shop.items().isEmpty()); // a price of nothing is refused here
        screen->setValue("price", "250");
        screen->choosePhoto(writeFile(shop.env.dir.filePath("whey.png"), pngBytes()));
        screen->submit();
        QVERIFY(waitUntil([&] { return screen->isOfferOpen(); }));
        const auto stored = shop.items();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].data.value("item_name").toString(), QString("Whey 2 kg"));
        QCOMPARE(stored[0].data.value("quantity").toInt(), 5);
        QVERIFY(stored[0].data.value("image_path").toString().startsWith("inventory_images/"));

        auto *form = w.window.findChild<ProductExpenseForm *>("productExpenseForm");
        QVERIFY(form);
        await(form->saveExpense());
        QCOMPARE(form->errorText(), QString("Payee name is required"));
        form->payeeField()->setText("Muscle Mart");
        form->saveExpense();
        QVERIFY(waitUntil([&] { return !screen->isOfferOpen(); }));
        const auto expenses = shop.records().list(shop.owner, "expense");
        QCOMPARE(expenses.size(), 1);
        const QJsonObject e = expenses[0].data;
        QCOMPARE(e.value("expense_type").toString(), QString("new_product"));
        QCOMPARE(e.value("product_name").toString(), QString("Whey 2 kg"));
        QCOMPARE(e.value("total_amount").toDouble(), 1250.0);
        QCOMPARE(e.value("amount_in_words").toString(), QString("one thousand two hundred and fifty only"));
        QCOMPARE(e.value("payment_method").toString(), QString("Cash"));
        QCOMPARE(e.value("payee_name").toString(), QString("Muscle Mart"));
    }

    // What an entry hands to its purchase's expense, per kind: the total
    // worked out exactly, its words, the payee proposed (and asked for).
    void purchaseOffers_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("note");
        QTest::newRow("gym") << BusinessKind::Gym << "5" << "250" << "1250.00" << "one thousand two hundred and fifty only" << false;
        QTest::newRow("gym, half a rupee") << BusinessKind::Gym << "1" << "0.5" << "0.50" << "zero only" << false;
        QTest::newRow("institute, cents rounded") << BusinessKind::Institute << "7" << "0.29" << "2.03" << "two only" << false;
        QTest::newRow("institute, no price") << BusinessKind::Institute << "3" << "" << "0.00" << "" << true;
        QTest::newRow("institute, crore") << BusinessKind::Institute << "1" << "12345678" << "12345678.00"
                                          << "one crore twenty three lakh forty five thousand six hundred and seventy eight only"
                                          << false;
    }
    void purchaseOffers()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, total);
        QFETCH(QString, words);
        QFETCH(bool, note);
        const InventoryItems::Keys keys = InventoryItems::keysOf(business);
        const QHash<QString, QString> values{{keys.name, "Chair"}, {keys.quantity, quantity}, {keys.price, price}};
        const auto offer = InventoryPages::expenseOffer(business, values, "12 Hill Road", "400050", "2025-03-05");
        QVERIFY(offer);
        QCOMPARE(offer->expense.total, total);
        QCOMPARE(offer->expense.words, words);
        QCOMPARE(offer->expense.paymentDate, QString("2025-03-05"));
        QCOMPARE(!offer->words.note.isEmpty(), note);
        // No supplier: the payee is asked for, never sent empty.
        const RecordField *payee = offer->words.form.field("payee_name_product");
        QVERIFY(payee);
        QVERIFY(payee->required);
        QVERIFY(!InventoryPages::expenseOffer(BusinessKind::Hotel, values, {}, {}, {}));
    }

    // Every row of a workbook is added, refused with its reason or left out
    // as read; a second run sends only what is still in the table.
    void importAccountsForEveryRow()
    {
        Shop shop("gym");
        QVERIFY(shop.signIn("gym"));
        MembersWindow w(shop.app);
        w.nav->push(new QWidget);
        auto *screen = qobject_cast<InventoryEntryScreen *>(
            ScreenCatalogue::open(w.nav->top(), "ProductInventoryScreen", ScreenContext::current(BusinessKind::Gym)));
        QVERIFY(screen);
        const QString path = shop.env.dir.filePath("products.xlsx");
        QCOMPARE(Spreadsheet::writeTemplate(path, "Products",
                                            {"Product Name", "Category", "Quantity", "Price", "Supplier", "Purchase Date",
                                             "Description"},
                                            {{"Yoga mat", "Accessory", "10", "650", "FitGear", "2025-03-05", ""},
                                             {"Protein", "food", "3", "1200", "", "", ""},
                                             {"Rope", "equipment", "2.5", "249", "", "", ""},
                                             {"", "equipment", "4", "100", "", "", ""},
                                             {"Band", "EQUIPMENT", "1,200.0", "899", "", "", ""}}),
                 QString());
        RecordImportTab *tab = screen->importTab();
        await(tab->parseExcelFile(path));
        QCOMPARE(tab->rows().size(), 4);
        QCOMPARE(tab->leftOut().size(), 1); // no name
        tab->submitRows();
        const QStringList failed = closeEndDialog(w.nav->top());
        QVERIFY(waitUntil([&] { return !tab->isImportRunning(); }));
        QCOMPARE(failed.size(), 2);
        QVERIFY2(failed.join('|').contains("Category must be one of"), qPrintable(failed.join('|')));
        QVERIFY2(failed.join('|').contains("Quantity must be a whole number greater than 0"), qPrintable(failed.join('|')));
        QCOMPARE(shop.items().size(), 2);
        QCOMPARE(tab->rows().size(), 2); // only the refused rows stay
        // The blank date took the form's; the stock is whole.
        for (const auto &r : shop.items()) {
            QVERIFY(!r.data.value("purchase_date").toString().isEmpty());
            QVERIFY(r.data.value("quantity").isDouble());
        }
        QVERIFY(shop.records().list(shop.owner, "inventory_item").last().data.value("quantity").toInt() == 1200
                || shop.records().list(shop.owner, "inventory_item").first().data.value("quantity").toInt() == 1200);
        // Mended rows go once; stored ones are never sent again.
        tab->updateRowData(0, "product_category", "supplement");
        tab->updateRowData(1, "quantity", "2");
        tab->submitRows();
        QVERIFY(waitUntil([&] { return !tab->isImportRunning() && tab->rows().isEmpty(); }));
        QCOMPARE(shop.items().size(), 4);
    }

    // An edit saved over the list: the one list stays, loaded again.
    void hotelEditLeavesOneListReloaded()
    {
        Shop shop("hotel");
        QVERIFY(shop.signIn("hotel"));
        const qint64 id = *shop.records().insert(shop.owner, "inventory_item",
                                                 {{"item_name", "Kettle"}, {"category", "electronics"}, {"quantity", 3},
                                                  {"unit", "pcs"}, {"location", "Store"}, {"image_path", ""}});
        MembersWindow w(shop.app);
        w.nav->push(new QWidget);
        auto *list = qobject_cast<RecordDirectoryPage *>(
            ScreenCatalogue::open(w.nav->top(), "InventoryViewScreen", ScreenContext::current(BusinessKind::Hotel)));
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        const int depth = w.nav->depth();
        RecordFormPage *edit =
            InventoryPages::openEdit(list, BusinessKind::Hotel, list->model()->recordAt(0));
        QVERIFY(edit);
        QCOMPARE(edit->value("category"), QString("Electronics")); // stored "electronics", shown as it is sent
        edit->setValue("quantity", "-1");
        await(edit->submit());
        QCOMPARE(shop.records().get(shop.owner, id)->data.value("quantity").toInt(), 3);
        edit->setValue("quantity", "0");
        edit->submit();
        QVERIFY(waitUntil([&] { return shop.records().get(shop.owner, id)->data.value("quantity").toInt() == 0; }));
        QCOMPARE(shop.records().get(shop.owner, id)->data.value("category").toString(), QString("Electronics"));
        QVERIFY(waitUntil([&] { return !list->findChild<RecordFormPage *>("EditInventoryItem"); }));
        QVERIFY(waitUntil([&] { return !list->isRequesting(); }));
        QCOMPARE(w.nav->depth(), depth);
        QCOMPARE(w.nav->top(), list);
    }

    // Every name the menus, hubs and cards use opens its page.
    void everyNameOpens_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("name");
        for (const BusinessKind b : {BusinessKind::Gym, BusinessKind::Hotel, BusinessKind::Institute, BusinessKind::Library}) {
            const InventoryPages::Names n = InventoryPages::namesOf(b);
            for (const QString &name : {n.entry, n.list, n.hub})
                if (!name.isEmpty())
                    QTest::addRow("%s %s", qPrintable(BusinessKinds::category(b)), qPrintable(name)) << b << name;
        }
    }
    void everyNameOpens()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, name);
        QVERIFY(ScreenCatalogue::isBuilt(name, business));
    }
};

TESSA_TEST_MAIN(InventoryScreensTest)
#include "test_inventory_screens.moc"

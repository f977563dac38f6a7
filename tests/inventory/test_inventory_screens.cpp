// The inventory pages of every kind against the real stand-in: each kind's
// keys and labels mapped both ways, the quantity and price rules alike on
// entry, import and edit, an item added by hand with its picture and its
// purchase recorded as an expense, a workbook's rows each accounted for,
// and an edit that leaves one list, reloaded.
#include "business_kind_metatype.h"
#include "../gym_members/members_kit.h"
#include "app_harness.h"
#include "submit_ring.h"
#include "core/clock.h"
#include "ui/forms/form_page.h"
#include "ui/eliding_label.h"
#include "core/app_services.h"
#include "documents/spreadsheet.h"
#include "models/inventory_item.h"
#include "net/api_errors.h"
#include "screens/inventory/inventory_pages.h"
#include "screens/inventory/inventory_screens.h"
#include "services/auth_service.h"
#include "scripted_file_selector.h"
#include "standin.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "test_main.h"
#include "ui/spinner.h"
#include "text_fits.h"
#include "record_card_paint.h"
#include "ui/glass/glass_builders.h"
#include "ui/glass/glass_dialog.h"
#include "ui/round_badge.h"
#include "ui/image_viewer.h"
#include "ui/pull_to_refresh.h"
#include "ui/record_photos.h"
#include "ui/popup/popup.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/photo_box.h"
#include "ui/records/product_expense.h"
#include "ui/records/record_cards.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_import.h"
#include "ui/records/record_import_cards.h"
#include "ui/records/record_import_tab.h"
#include "ui/screen_catalogue.h"
#include "ui/theme.h"
#include "ui/page_banner.h"
#include "ui/tokens.h"

#include <QGraphicsOpacityEffect>
#include <QTableView>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QLabel>
#include <QAction>
#include <QGraphicsEffect>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <QtMath>
#include <tuple>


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
    GlassDialog *dialog = nullptr;
    const auto finished = [&] {
        for (GlassDialog *d : GlassDialog::openOn(context))
            if (d->title() == QStringLiteral("Import finished"))
                dialog = d;
        return dialog != nullptr;
    };
    if (!waitUntil(finished))
        return {QStringLiteral("<no dialog>")};
    if (auto *list = dialog->findChild<QWidget *>(QStringLiteral("finishedErrors")))
        for (QLabel *line : list->findChildren<QLabel *>())
            entries.append(line->text());
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("OK"))
            b->click();
    return entries;
}

const QString kLibraryBulk = QStringLiteral("/institute/submit_library_inventory_bulk_api1");

// A library workbook of `count` items ("Item 1" ...), columns A to J; the
// purchase date left blank.
QString libraryWorkbook(TestEnv &env, int count)
{
    QList<QStringList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("Item %1").arg(i), "Furniture", "2", "Hall A", "Good", "", "450", "Woodcraft", "", ""});
    const QString path = env.dir.filePath("library_items.xlsx");
    if (!Spreadsheet::writeTemplate(path, "Items",
                                    {"Item Name", "Category", "Quantity", "Location", "Condition", "Purchase Date",
                                     "Purchase Cost", "Supplier", "Description", "Notes"},
                                    rows)
             .isEmpty())
        return {};
    return path;
}

// The item names one bulk request carried, in order.
QStringList namesSent(const QByteArray &body)
{
    static const QRegularExpression name(QStringLiteral("\"item_name\":\"([^\"]*)\""));
    QStringList out;
    for (auto it = name.globalMatch(QString::fromUtf8(body)); it.hasNext();)
        out.append(it.next().captured(1));
    return out;
}

ScriptedServer::Reply bulkAnswer(int added, const QJsonArray &failed = {}, bool withSummary = true)
{
    QJsonObject answer{{"success", true}, {"failed_items", failed}};
    if (withSummary)
        answer.insert("summary", QJsonObject{{"success", added}});
    return ScriptedServer::json(200, QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

// The outcome of the tab's row holding this item.
BulkRowOutcome outcomeOf(RecordImportTab *tab, const QString &name)
{
    for (const RecordImportRow &row : tab->rows())
        if (row.value("item_name") == name)
            return tab->runner().outcome(row.id);
    return {};
}

// The page a name opens for a kind, over a page of its own.
template<class Page>
Page *openOn(MembersWindow &w, const QString &name, BusinessKind business)
{
    w.nav->push(new QWidget);
    return qobject_cast<Page *>(ScreenCatalogue::open(w.nav->top(), name, ScreenContext::current(business)));
}

// An owner of the kind signed in, with a window and the kind's entry page.
struct EntryDesk
{
    Shop shop;
    bool signedIn;
    MembersWindow w;
    InventoryEntryScreen *screen;
    EntryDesk(const QString &category, BusinessKind business)
        : shop(category), signedIn(shop.signIn(category)), w(shop.app),
          screen(openOn<InventoryEntryScreen>(w, InventoryPages::namesOf(business).entry, business))
    {
    }
    // The item saved with these values, and the expense then offered (none
    // when no offer opened).
    ProductExpenseForm *offerFor(const QList<QPair<QString, QString>> &values)
    {
        for (const auto &[key, value] : values)
            screen->setValue(key, value);
        screen->submit();
        if (!waitUntil([&] { return screen->isOfferOpen(); }))
            return nullptr;
        return w.window.findChild<ProductExpenseForm *>("productExpenseForm");
    }
    // The workbook's tab, shown.
    RecordImportTab *importShown()
    {
        if (RecordImportTab *tab = screen->importTab()) {
            screen->tabs()->setCurrentWidget(tab);
            return tab;
        }
        return nullptr;
    }
};

// Every text a dialog's labels show, a line each.
QString labelsOf(QWidget *dialog)
{
    QString out;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        out += label->text() + QLatin1Char('\n');
    return out;
}

// Deletes the list's first card through its confirmation: the words it
// asked with, its share of the window's width, and the note after it
// (none: no note came).
struct Deleted
{
    QString asked;
    qreal askedShare = 0;
    GlassDialog *note = nullptr;
};
Deleted deleteFirstCard(QWidget *window, RecordDirectoryPage *list)
{
    list->confirmDelete(list->model()->recordAt(0));
    if (!waitUntil([&] { return !GlassDialog::openOn(window).isEmpty(); }))
        return {};
    GlassDialog *confirm = GlassDialog::openOn(window).last();
    const QString asked = labelsOf(confirm);
    const qreal askedShare = qreal(confirm->card()->width()) / confirm->width();
    for (QPushButton *b : confirm->findChildren<QPushButton *>())
        if (b->text() == "Delete") {
            b->click();
            break;
        }
    if (!waitUntil([&] {
            const auto open = GlassDialog::openOn(window);
            return !open.isEmpty() && open.last() != confirm;
        }))
        return {asked, askedShare, nullptr};
    return {asked, askedShare, GlassDialog::openOn(window).last()};
}

// The one expense stored holds these values (numbers as written).
// The institute's list opened on a back end that answers its list call so.
RecordDirectoryPage *instituteListAnswering(AppHarness &app, int status, const QByteArray &body)
{
    app.signIn(BusinessKind::Institute);
    app.server().on("POST", "/institute/view_institute_inventory", ScriptedServer::json(status, body));
    return app.open<RecordDirectoryPage>("ViewInstituteInventoryScreen", BusinessKind::Institute);
}

// The hotel's grid of one kettle, signed in, once it shows it (none when
// it does not); the grid's path answers deletes with `deletes` and updates
// with `updates` when given.
RecordDirectoryPage *hotelGridOfOne(AppHarness &app, ScriptedServer::Handler deletes = {}, ScriptedServer::Handler updates = {})
{
    app.signIn(BusinessKind::Hotel);
    const QByteArray listed = R"({"success":true,"data":[{"id":7,"item_name":"Kettle","category":"Kitchen","quantity":2}]})";
    app.server().on("POST", "/institute/inventory_mobile1", [deletes, updates, listed](const ScriptedServer::Request &r) {
        if (deletes && r.json().contains("delete_item"))
            return deletes(r);
        if (updates && r.body.contains("name=\"update_item\""))
            return updates(r);
        return ScriptedServer::json(200, listed);
    });
    auto *list = app.open<RecordDirectoryPage>("InventoryViewScreen", BusinessKind::Hotel);
    if (!list || !app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }))
        return nullptr;
    return list;
}

// The hotel's grid in a window this wide, signed in, once it shows a
// kettle and `second` (none when it does not).
// The hotel grid opened while the server holds its list (one kettle) back:
// the page once its list is asked for, the answer still to come.
RecordDirectoryPage *hotelGridWhileItsListIsHeld(AppHarness &app)
{
    ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"data":[{"id":7,"item_name":"Kettle","quantity":2}]})");
    held.held = true;
    app.server().on("POST", "/institute/inventory_mobile1", held);
    auto *list = app.open<RecordDirectoryPage>("InventoryViewScreen", BusinessKind::Hotel);
    if (!list || !app.waitFor([&] { return !app.server().requestsTo("/institute/inventory_mobile1").isEmpty(); }))
        return nullptr;
    return list;
}

RecordDirectoryPage *hotelGridWithKettle(Shop &shop, MembersWindow &w, int width, const QJsonObject &second)
{
    if (!shop.signIn("hotel"))
        return nullptr;
    shop.records().insert(shop.owner, "inventory_item",
                          {{"item_name", "Kettle"}, {"category", "Electronics"}, {"quantity", 3}, {"unit", "pcs"},
                           {"location", "Store"}, {"image_path", ""}});
    shop.records().insert(shop.owner, "inventory_item", second);
    shop.app.resize({width, 800});
    auto *list = openOn<RecordDirectoryPage>(w, "InventoryViewScreen", BusinessKind::Hotel);
    if (!list || !waitUntil([&] { return !list->isLoading() && list->loadedCount() == 2; }))
        return nullptr;
    return list;
}

// The hotel grid's add form, opened from its floating button and filled
// with an ironing board (none when it did not open).
RecordFormPage *hotelAddFilled(RecordDirectoryPage *list)
{
    QToolButton *add = list->addButton();
    if (!add || !add->isVisibleTo(list))
        return nullptr;
    add->click();
    auto *form = list->findChild<RecordFormPage *>("AddInventoryItem");
    if (!form)
        return nullptr;
    form->setValue("item_name", "Ironing board");
    form->setValue("category", "Other");
    form->setValue("quantity", "4");
    return form;
}

// The hotel grid's item panel: the add filled with an ironing board, or the
// edit of its first card once loaded (none when it did not open).
RecordFormPage *hotelItemPanel(AppHarness &app, RecordDirectoryPage *list, bool adding)
{
    if (adding)
        return hotelAddFilled(list);
    list->setup().actions.onButton(list, "edit", list->model()->recordAt(0));
    auto *form = list->findChild<RecordFormPage *>("EditInventoryItem");
    if (!form || !app.waitFor([&] { return form->isLoaded(); }))
        return nullptr;
    return form;
}

void fieldsStored(Shop &shop, const QList<QPair<QString, QString>> &expected)
{
    const auto expenses = shop.records().list(shop.owner, "expense");
    QCOMPARE(expenses.size(), 1);
    for (const auto &[key, value] : expected)
        QCOMPARE(expenses[0].data.value(key).toVariant().toString(), value);
}

} // namespace

// The gym's product form, opened over a page of its own.
static InventoryEntryScreen *openGymEntry(MembersWindow &w)
{
    w.nav->push(new QWidget);
    return qobject_cast<InventoryEntryScreen *>(
        ScreenCatalogue::open(w.nav->top(), "ProductInventoryScreen", ScreenContext::current(BusinessKind::Gym)));
}

class InventoryScreensTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // What the edit shows of a stored value is what it sends: a value in
    // another case becomes the list's own (the hotel's, the institute's),
    // one outside the list is kept.
    void editMapsStoredValuesBothWays_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sent");
        // The gym's category is typed text: kept as stored, whatever its case.
        QTest::newRow("gym, upper case") << BusinessKind::Gym << "product_category" << "SUPPLEMENT" << "SUPPLEMENT";
        QTest::newRow("gym, outside the list") << BusinessKind::Gym << "product_category" << "food" << "food";
        QTest::newRow("hotel, lower case") << BusinessKind::Hotel << "category" << "linens" << "Linens";
        QTest::newRow("hotel, none") << BusinessKind::Hotel << "category" << "" << "Furniture";
        QTest::newRow("institute, two words") << BusinessKind::Institute << "category" << "lab equipment" << "Lab Equipment";
        // The library's category and condition stay as stored, in another
        // case or under the entry form's words.
        QTest::newRow("library, another case") << BusinessKind::Library << "category" << "Furniture" << "Furniture";
        QTest::newRow("library, condition") << BusinessKind::Library << "item_condition" << "Needs Repair" << "Needs Repair";
        QTest::newRow("library, stored key") << BusinessKind::Library << "item_condition" << "needs_repair" << "needs_repair";
        QTest::newRow("library, outside the list") << BusinessKind::Library << "category" << "Antique" << "Antique";
    }
    void editMapsStoredValuesBothWays()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, sent);
        const QJsonObject item{{"id", 1}, {key, stored}};
        const RecordFormSetup setup = InventoryPages::edit(business, item);
        QVERIFY(setup.shownAs);
        const QJsonObject shown = setup.shownAs(item);
        QCOMPARE(shown.value(key).toString(), sent);
        // The library loads the item afresh by its id; the others take the list's.
        QCOMPARE(setup.load.isSet(), business == BusinessKind::Library);
        QCOMPARE(setup.given.has_value(), business != BusinessKind::Library);
        // The edit shows what it will send, and takes it.
        RecordFormView view(*setup.kind, setup.kind->form(setup.form));
        view.setValue(key, sent);
        QCOMPARE(view.valuesToSend().value(key), sent);
        QCOMPARE(view.valueProblem(shown), QString());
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
                                                  "unit_price", "supplier", "location", "description", "purchase_date",
                                                  // remove_image only once the file is removed
                                              };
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
        // The edit says the same before anything is sent; the entry checks
        // each field in its own words (instituteEntryChecksOnSave).
        if (least) {
            QVERIFY(!InventoryItems::kind(BusinessKind::Institute).form("create").check);
            return;
        }
        const RecordForm &form = InventoryItems::kind(BusinessKind::Institute).form("edit");
        QVERIFY(form.check);
        QCOMPARE(form.check([&](const QString &key) { return values.value(key); }), problem);
    }

    // The library's edit: a quantity that is no whole number, in its words;
    // an item the back end will not give, said so.
    void libraryEditWords()
    {
        const RecordForm &form = InventoryItems::kind(BusinessKind::Library).form("edit");
        QVERIFY(form.check);
        for (const char *typed : {"2.5", "ten", "-2"})
            QCOMPARE(form.check([&](const QString &key) { return key == "quantity" ? QString(typed) : QString(); }),
                     QString("Please enter a valid number"));
        QCOMPARE(form.check([](const QString &key) { return key == "quantity" ? QString("7") : QString(); }), QString());

        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        app.server().on("GET", "/institute/get_library_inventory/5",
                        ScriptedServer::json(200, R"({"success":false,"error":"no such row"})"));
        MembersWindow w(app);
        w.nav->push(new QWidget);
        auto *edit = new RecordFormPage(InventoryPages::edit(BusinessKind::Library, {{"id", 5}, {"item_name", "Lamp"}}));
        w.nav->push(edit);
        QVERIFY(waitUntil([&] { return !app.server().requestsTo("/institute/get_library_inventory/5").isEmpty(); }));
        VERIFY_SNACK_SEEN(w, "Item not found or you don't have permission to edit it.");
    }


    // The question's message never moves what is under the pointer: the
    // card and its buttons stand where they stood as "Payee name is
    // required" comes and goes, at the form's widths. It stands under its
    // field, as every form's field messages do.
    void gymExpenseQuestionHoldsStill_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("wide") << 1280 << 800;
        QTest::newRow("three columns") << 600 << 800;
        QTest::newRow("one column") << 400 << 800;
        QTest::newRow("desk window") << 1400 << 900;
        QTest::newRow("phone window") << 420 << 800;
    }
    void gymExpenseQuestionHoldsStill()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        Shop shop("gym");
        QVERIFY(shop.signIn("gym"));
        shop.app.resize({width, height});
        MembersWindow w(shop.app);
        auto *screen = openGymEntry(w);
        QVERIFY(screen);
        screen->setValue("product_name", "Whey");
        screen->setValue("product_category", "supplement");
        screen->setValue("quantity", "5");
        screen->setValue("price", "250");
        screen->setValue("supplier", "");
        screen->submit();
        QVERIFY(waitUntil([&] { return screen->isOfferOpen(); }));
        auto *form = w.window.findChild<ProductExpenseForm *>("productExpenseForm");
        QVERIFY(form);
        shop.app.settle();
        const auto places = [&] {
            QList<QRect> out;
            for (const char *name : {"glassDialogCard", "saveExpense", "expenseCancel"}) {
                auto *part = w.window.findChild<QWidget *>(name);
                out.append(part ? QRect(part->mapTo(&w.window, QPoint()), part->size()) : QRect());
            }
            return out;
        };
        const QList<QRect> fresh = places();
        QVERIFY(!fresh.contains(QRect()));
        // Both buttons whole in the card's view.
        VERIFY_SEEN(w.window.findChild<QWidget *>("saveExpense"));
        VERIFY_SEEN(w.window.findChild<QWidget *>("expenseCancel"));
        await(form->saveExpense());
        shop.app.settle();
        QCOMPARE(form->errorText(), QString("Payee name is required"));
        VERIFY_TEXT_SEEN(form, form->errorText());
        QCOMPARE(places(), fresh);
        QLabel *said = nullptr;
        for (QLabel *l : form->findChildren<QLabel *>())
            if (l->isVisible() && l->text() == form->errorText())
                said = l;
        QVERIFY(said);
        QWidget *box = form->payeeField();
        const QRect boxAt(box->mapTo(form, QPoint()), box->size());
        const QRect saidAt(said->mapTo(form, QPoint()), said->size());
        QVERIFY2(saidAt.top() >= boxAt.bottom() && saidAt.top() - boxAt.bottom() <= 8,
                 qPrintable(QString("box ends at %1, the message starts at %2").arg(boxAt.bottom()).arg(saidAt.top())));
        QVERIFY2(qAbs(saidAt.left() - boxAt.left()) <= 16, qPrintable(QString("%1 / %2").arg(saidAt.left()).arg(boxAt.left())));
        QTest::keyClicks(form->payeeField(), "M");
        shop.app.settle();
        QCOMPARE(form->errorText(), QString());
        QCOMPARE(places(), fresh);
    }

    // A product by hand with its picture, then its purchase as an expense:
    // the payee asked, the total and its words worked out, paid in cash.
    void gymProductAddedAndItsPurchaseRecorded()
    {
        Shop shop("gym");
        QVERIFY(shop.signIn("gym"));
        MembersWindow w(shop.app);
        auto *screen = openGymEntry(w);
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
        // Behind the question the form is empty again: the product is stored.
        QCOMPARE(screen->value("quantity"), QString());
        QCOMPARE(screen->value("price"), QString());
        const auto stored = shop.items();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].data.value("item_name").toString(), QString("Whey 2 kg"));
        QCOMPARE(stored[0].data.value("quantity").toInt(), 5);
        QVERIFY(stored[0].data.value("image_path").toString().startsWith("inventory_images/"));

        auto *form = w.window.findChild<ProductExpenseForm *>("productExpenseForm");
        QVERIFY(form);
        // Under a receipt mark: the quantity and the total as lines of
        // their own, the total as it is sent.
        GlassDialog *asked = GlassDialog::openOn(&w.window).value(0);
        QVERIFY(asked);
        QCOMPARE(asked->titleIcon().code(), MaterialIcon(0xe8b0).code());
        QStringList lines;
        for (QLabel *line : form->findChildren<QLabel *>("expenseSummaryLine")) {
            VERIFY_SEEN(line);
            lines.append(line->text());
        }
        QCOMPARE(lines, QStringList({"Quantity: 5", "Total amount: ₹1250.00"}));
        await(form->saveExpense());
        QCOMPARE(form->errorText(), QString("Payee name is required"));
        VERIFY_TEXT_SEEN(form, form->errorText());
        // Mended, the check's words go at once.
        QTest::keyClicks(form->payeeField(), "Muscle Mart");
        QCOMPARE(form->errorText(), QString());
        form->saveExpense();
        // While it goes: the question closed, and a wait of its own over the
        // page, a ring in the accent beside "Adding to expenses...", that
        // neither Escape nor a tap beside it closes.
        QVERIFY(GlassDialog::openOn(&w.window).isEmpty());
        Popup *wait = w.window.findChild<Popup *>("expenseWait");
        QVERIFY(wait);
        QCOMPARE(wait->texts(), QStringList({QString(), "Adding to expenses..."}));
        for (QLabel *said : wait->findChildren<QLabel *>())
            if (said->text() == QLatin1String("Adding to expenses..."))
                VERIFY_SEEN(said);
        auto *ring = wait->findChild<QWidget *>("waitRing");
        QVERIFY(ring);
        VERIFY_SEEN(ring);
        QTest::keyClick(wait, Qt::Key_Escape);
        QTest::mouseClick(wait, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!wait->isHidden());
        QVERIFY(screen->isOfferOpen());
        QVERIFY(waitUntil([&] { return !screen->isOfferOpen(); }));
        QVERIFY(!w.window.findChild<Popup *>("expenseWait") || w.window.findChild<Popup *>("expenseWait")->isHidden());
        VERIFY_SNACK_SEEN(w, "Added to expenses successfully!");
        const auto expenses = shop.records().list(shop.owner, "expense");
        QCOMPARE(expenses.size(), 1);
        const QJsonObject e = expenses[0].data;
        QCOMPARE(e.value("expense_type").toString(), QString("new_product"));
        QCOMPARE(e.value("product_name").toString(), QString("Whey 2 kg"));
        QCOMPARE(e.value("total_amount").toDouble(), 1250.0);
        QCOMPARE(e.value("amount_in_words").toString(), QString("one thousand two hundred and fifty only"));
        QCOMPARE(e.value("payment_method").toString(), QString("Cash"));
        QCOMPARE(e.value("payee_name").toString(), QString("Muscle Mart"));
        // Then the page starts afresh: every field empty, the purchase date today's.
        for (const char *key : {"product_name", "quantity", "price", "supplier"})
            QCOMPARE(screen->value(key), QString());
        QCOMPARE(screen->value(InventoryItems::keysOf(BusinessKind::Gym).date), Clock::now().date().toString(Qt::ISODate));
    }

    // The gym's form is emptied (today's date back) and Add Product free as
    // the product is stored, before its expense question; "No" to the
    // question sends nothing and leaves the form empty.
    void gymPurchaseDeclinedRestartsThePage()
    {
        Shop shop("gym");
        QVERIFY(shop.signIn("gym"));
        MembersWindow w(shop.app);
        auto *screen = openGymEntry(w);
        QVERIFY(screen);
        screen->setValue("product_name", "Rope");
        screen->setValue("product_category", "equipment");
        screen->setValue("quantity", "2");
        screen->setValue("price", "249");
        screen->setValue("supplier", "FitGear");
        const QString dateKey = InventoryItems::keysOf(BusinessKind::Gym).date;
        screen->setValue(dateKey, "2025-03-05");
        screen->submit();
        QVERIFY(waitUntil([&] { return screen->isOfferOpen(); }));
        auto *form = w.window.findChild<ProductExpenseForm *>("productExpenseForm");
        QVERIFY(form);
        QCOMPARE(form->payeeField()->text(), QString("FitGear"));
        VERIFY_SNACK_SEEN(w, "Product added to inventory successfully!");
        for (const char *key : {"product_name", "product_category", "quantity", "price", "supplier", "description"})
            QVERIFY2(screen->value(key).isEmpty(), key);
        QCOMPARE(screen->value(dateKey), Clock::now().date().toString(Qt::ISODate));
        QVERIFY(screen->submitButton()->isEnabled());
        QCOMPARE(screen->submitButton()->text(), QString("Add Product"));
        QPushButton *no = nullptr;
        for (QPushButton *b : form->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("No") && b->isVisible())
                no = b;
        QVERIFY(no);
        QTest::mouseClick(no, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !screen->isOfferOpen(); }));
        QVERIFY(shop.records().list(shop.owner, "expense").isEmpty());
        for (const char *key : {"product_name", "quantity", "price", "supplier"})
            QCOMPARE(screen->value(key), QString());
        QCOMPARE(screen->value(dateKey), Clock::now().date().toString(Qt::ISODate));
    }

    // The product form takes a quantity the workbook import takes ("12.0",
    // "1,000") and stores its whole number; a fraction is refused in its words.
    void gymQuantityTypedAsAnyWholeNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored"); // 0: refused
        QTest::addColumn<QString>("refusal");
        const QString notWhole = "Quantity must be a whole number greater than 0.";
        QTest::newRow("digits") << "12" << 12 << "";
        QTest::newRow("written as 12.0") << "12.0" << 12 << "";
        QTest::newRow("grouped") << "1,000" << 1000 << "";
        QTest::newRow("exponent") << "1.2e1" << 12 << "";
        QTest::newRow("blanks around") << " 7 " << 7 << "";
        QTest::newRow("the most") << "1,000,000" << 1000000 << "";
        QTest::newRow("a part of one") << "12.5" << 0 << notWhole;
        QTest::newRow("none") << "0.0" << 0 << notWhole;
        QTest::newRow("words") << "twelve" << 0 << notWhole;
        QTest::newRow("one past the most") << "1000001" << 0 << "Quantity must be at most 1,000,000.";
        QTest::newRow("past every count") << "1e30" << 0 << notWhole;
    }
    void gymQuantityTypedAsAnyWholeNumber()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, refusal);
        Shop shop("gym");
        QVERIFY(shop.signIn("gym"));
        MembersWindow w(shop.app);
        auto *screen = openGymEntry(w);
        QVERIFY(screen);
        screen->setValue("product_name", "Rope");
        screen->setValue("product_category", "equipment");
        screen->setValue("quantity", typed);
        screen->setValue("price", "249");
        if (!stored) {
            await(screen->submit());
            VERIFY_SNACK_SEEN(w, refusal);
            QVERIFY(shop.items().isEmpty());
            return;
        }
        screen->submit();
        QVERIFY(waitUntil([&] { return screen->isOfferOpen(); }));
        const auto items = shop.items();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].data.value("quantity").toInt(), stored);
        QVERIFY(items[0].data.value("quantity").isDouble());
    }

    // From a window of 600 on the product form stands in rows: photo, name
    // and category; quantity, price and supplier; the date; the
    // description across. Narrower, every item alone, the photo centred.
    void gymProductFormRows_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("599") << 599;
        QTest::newRow("600") << 600;
        QTest::newRow("1280") << 1280;
    }
    void gymProductFormRows()
    {
        QFETCH(int, width);
        AppHarness app({width, 900});
        app.signIn(BusinessKind::Gym);
        auto *screen = app.open<InventoryEntryScreen>("ProductInventoryScreen", BusinessKind::Gym);
        QVERIFY(screen);
        app.settle();
        RecordFormView *form = screen->form();
        QVERIFY(form && form->photoBox());
        const auto box = [&](QWidget *w) { return QRect(w->mapTo(form, QPoint(0, 0)), w->size()); };
        const QRect photo = box(form->photoBox());
        QList<QRect> at;
        for (const char *key : {"product_name", "product_category", "quantity", "price", "supplier", "purchase_date",
                                "description"}) {
            FormField *f = form->field(key);
            QVERIFY2(f, key);
            VERIFY_SEEN(f);
            at.append(box(f));
        }
        VERIFY_SEEN(form->photoBox());
        if (width < 600) {
            // One under another, in order, the photo in the middle.
            QVERIFY(photo.bottom() < at[0].top());
            for (int i = 1; i < at.size(); ++i)
                QVERIFY2(at[i].top() > at[i - 1].bottom(), qPrintable(QString::number(i)));
            QVERIFY(qAbs(photo.center().x() - at[0].center().x()) <= 2);
            return;
        }
        // Three abreast, in two rows, the photo first.
        QCOMPARE(at[0].top(), at[1].top());
        QVERIFY(photo.right() < at[0].left() && at[0].right() < at[1].left());
        QVERIFY(qAbs(photo.top() - at[0].top()) <= 2);
        QCOMPARE(at[2].top(), at[3].top());
        QCOMPARE(at[3].top(), at[4].top());
        QVERIFY(at[2].top() > qMax(photo.bottom(), at[0].bottom()));
        QVERIFY(at[2].right() < at[3].left() && at[3].right() < at[4].left());
        QCOMPARE(at[2].left(), photo.left());
        // The date alone on its row, the description across under it.
        QVERIFY(at[5].top() > at[4].bottom());
        QCOMPARE(at[5].left(), photo.left());
        QVERIFY(at[6].top() > at[5].bottom());
        QCOMPARE(at[6].left(), photo.left());
        QCOMPARE(at[6].right(), at[4].right());
    }

    // The category list starts with "SELECT CATEGORY", which carries no
    // value: choosing it after a category keeps that category, and an
    // untouched form sends none.
    void gymCategoryListStartsWithItsInertLine()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Gym);
        auto *screen = app.open<InventoryEntryScreen>("ProductInventoryScreen", BusinessKind::Gym);
        QVERIFY(screen);
        auto *category = qobject_cast<ChoiceField *>(screen->form()->field("product_category"));
        QVERIFY(category);
        QStringList shown;
        for (int i = 0; i < category->comboBox()->count(); ++i)
            shown << category->comboBox()->itemText(i);
        QCOMPARE(shown, QStringList({"SELECT CATEGORY", "EQUIPMENT", "SUPPLEMENT", "APPAREL", "ACCESSORY", "OTHER"}));
        category->choose(0);
        QCOMPARE(category->value(), QString());
        category->choose(2);
        QCOMPARE(category->value(), QString("supplement"));
        category->choose(0);
        QCOMPARE(category->value(), QString("supplement"));
        QCOMPARE(category->shownText(), QString("SUPPLEMENT"));
    }

    // The price takes what is typed, grouping commas too, and goes out with
    // two decimals; a price of nothing, below it or a word is refused.
    void gymPriceTypedAsWritten_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // empty: refused
        QTest::newRow("grouped") << "1,250.5" << "1250.50";
        QTest::newRow("whole") << "249" << "249.00";
        QTest::newRow("nothing") << "0" << "";
        QTest::newRow("below nothing") << "-5" << "";
        QTest::newRow("a word") << "ten" << "";
    }
    void gymPriceTypedAsWritten()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/gym/submit_inventory1",
                        ScriptedServer::json(200, R"({"success":true})"));
        auto *screen = app.open<InventoryEntryScreen>("ProductInventoryScreen", BusinessKind::Gym);
        QVERIFY(screen);
        screen->setValue("product_name", "Rope");
        screen->setValue("product_category", "equipment");
        screen->setValue("quantity", "2");
        auto *price = qobject_cast<TextField *>(screen->form()->field("price"));
        QVERIFY(price && price->lineEdit());
        price->lineEdit()->setFocus();
        QTest::keyClicks(price->lineEdit(), typed);
        QCOMPARE(price->value(), typed);
        screen->submit();
        if (sent.isEmpty()) {
            VERIFY_SNACK_SEEN(app, "Price must be a number greater than 0.");
            app.settle();
            QVERIFY(app.server().requestsTo("/institute/gym/submit_inventory1").isEmpty());
            return;
        }
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo("/institute/gym/submit_inventory1").isEmpty(); }));
        const QByteArray body = app.server().requestsTo("/institute/gym/submit_inventory1").first().body;
        const qsizetype part = body.indexOf("name=\"price\"");
        QVERIFY(part > 0);
        const qsizetype from = body.indexOf("\r\n\r\n", part) + 4;
        QCOMPARE(QString::fromUtf8(body.mid(from, body.indexOf("\r\n", from) - from)), sent);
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
        // The summary's money with two decimals and no grouping, as it is sent.
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("gym") << BusinessKind::Gym << "5" << "250" << "1250.00" << "one thousand two hundred and fifty only" << false
                             << QStringList{"₹1250.00"};
        // The gym's words tell the whole rupees only.
        QTest::newRow("gym, half a rupee") << BusinessKind::Gym << "1" << "0.5" << "0.50" << "zero only" << false
                                           << QStringList{"₹0.50"};
        QTest::newRow("gym, paise left out") << BusinessKind::Gym << "3" << "33.75" << "101.25" << "one hundred and one only"
                                             << false << QStringList{"₹101.25"};
        QTest::newRow("gym, lakh and five") << BusinessKind::Gym << "1" << "100005" << "100005.00" << "one lakh and five only"
                                            << false << QStringList{"₹100005.00"};
        QTest::newRow("gym, hundred crore") << BusinessKind::Gym << "1" << "1000000000" << "1000000000.00"
                                            << "one hundred crore only" << false << QStringList{"₹1000000000.00"};
        QTest::newRow("institute, cents rounded") << BusinessKind::Institute << "7" << "0.29" << "2.03" << "two rupees and three paise only" << false
                                                  << QStringList{"₹0.29", "₹2.03"};
        QTest::newRow("institute, no price") << BusinessKind::Institute << "3" << "" << "0.00" << "" << true
                                             << QStringList{"₹0.00", "₹0.00"};
        QTest::newRow("institute, crore") << BusinessKind::Institute << "1" << "12345678" << "12345678.00"
                                          << "one crore twenty three lakh forty five thousand six hundred and seventy eight only"
                                          << false << QStringList{"₹12345678.00", "₹12345678.00"};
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
        QFETCH(QStringList, shown);
        QStringList money;
        for (const auto &row : offer->words.summary.value_or(QList<QPair<QString, QString>>{}))
            if (row.second.startsWith(QStringLiteral("₹")))
                money.append(row.second);
        QCOMPARE(money, shown);
        // No supplier: the gym asks for the payee; the institute asks only
        // the payment method and sends the supplier as it is.
        const RecordField *payee = offer->words.form.field("payee_name_product");
        if (business == BusinessKind::Institute) {
            QVERIFY(!payee);
            QVERIFY(offer->words.form.field("payment_method_product"));
        } else {
            QVERIFY(payee);
            QVERIFY(payee->required);
        }
        QVERIFY(!offer->expense.bill); // no file: no bill, no "Receipt" row
        QVERIFY(!InventoryPages::expenseOffer(BusinessKind::Hotel, values, {}, {}, {}));
    }

    // Every row of a workbook is added, refused with its reason or left out
    // as read; a second run sends only what is still in the table.
    void importAccountsForEveryRow()
    {
        Shop shop("gym");
        QVERIFY(shop.signIn("gym"));
        MembersWindow w(shop.app);
        auto *screen = openGymEntry(w);
        QVERIFY(screen);
        const QString path = shop.env.dir.filePath("products.xlsx");
        QCOMPARE(Spreadsheet::writeTemplate(path, "Products",
                                            {"Product Name", "Category", "Quantity", "Price", "Supplier", "Purchase Date",
                                             "Description"},
                                            {{"Yoga mat", "Accessory", "10", "650", "FitGear", "2025-03-05", ""},
                                             {"Protein", "food", "3", "1200", "", "", ""},
                                             {"Rope", "equipment", "2.5", "249", "", "", ""},
                                             {"", "equipment", "4", "100", "", "", ""},
                                             {"Band", "EQUIPMENT", "1,200.0", "899", "", "", ""},
                                             {"Kettlebell", "equipment", "2", "900", "", "05/03/2024", ""}}),
                 QString());
        RecordImportTab *tab = screen->importTab();
        await(tab->parseExcelFile(path));
        QCOMPARE(tab->rows().size(), 5);
        QCOMPARE(tab->leftOut().size(), 1); // no name
        QCOMPARE(RecordImport::leftOutText(tab->leftOut()), QString("1 row left out: row 5 (no product name)."));
        tab->submitRows();
        const QStringList failed = closeEndDialog(w.nav->top());
        QVERIFY(waitUntil([&] { return !tab->isImportRunning(); }));
        QCOMPARE(failed.size(), 3);
        QVERIFY2(failed.join('|').contains("Category must be one of"), qPrintable(failed.join('|')));
        // A day written as text is never guessed at.
        QVERIFY2(failed.join('|').contains("Purchase date must be in YYYY-MM-DD format"), qPrintable(failed.join('|')));
        QVERIFY2(failed.join('|').contains("Quantity must be a whole number greater than 0"), qPrintable(failed.join('|')));
        QCOMPARE(shop.items().size(), 2);
        QCOMPARE(tab->rows().size(), 3); // only the refused rows stay
        // The blank date took the form's; the stock is whole; every key of
        // the item's shape is stored.
        for (const auto &r : shop.items()) {
            QVERIFY(!r.data.value("purchase_date").toString().isEmpty());
            QVERIFY(r.data.value("quantity").isDouble());
            QCOMPARE(tessa::backend::RecordShapes::inventoryItem().mismatch(r.data), QString());
        }
        QVERIFY(shop.records().list(shop.owner, "inventory_item").last().data.value("quantity").toInt() == 1200
                || shop.records().list(shop.owner, "inventory_item").first().data.value("quantity").toInt() == 1200);
        // Mended rows go once; stored ones are never sent again. All added,
        // the screen says so and leaves.
        tab->updateRowData(0, "product_category", "supplement");
        tab->updateRowData(1, "quantity", "2");
        tab->updateRowData(2, "purchase_date", "2024-03-05");
        const QPointer<InventoryEntryScreen> open(screen);
        tab->submitRows();
        QVERIFY(waitUntil([&] { return !open; }));
        QCOMPARE(shop.items().size(), 5);
        VERIFY_SNACK_SEEN(shop.app, "Successfully added 3 products");
    }

    // The hotel's workbook: columns found by their headings, a quantity
    // read as a whole number (7.5, a word or a blank is 0, the row kept), a
    // row without a name or category skipped; each row a card that opens on
    // its values, its picture once chosen, and its own Edit, Delete and Add.
    void hotelImportOfOneRowSaysSo()
    {
        EntryDesk desk("hotel", BusinessKind::Hotel);
        QVERIFY(desk.signedIn && desk.screen);
        RecordImportTab *tab = desk.importShown();
        QVERIFY(tab);
        const QString path = desk.shop.env.dir.filePath("one_item.xlsx");
        QCOMPARE(Spreadsheet::writeTemplate(path, "Sheet1", {"Item Name", "Category", "Quantity", "Unit", "Location", "Description"},
                                            {{"Kettle", "Electronics", "2", "Pieces", "Store", ""}}),
                 QString());
        await(tab->parseExcelFile(path));
        QCOMPARE(tab->rows().size(), 1);
        VERIFY_SNACK_SEEN(desk.w, "Successfully imported 1 inventory item");
    }

    // The hotel's manual entry under its purple-to-blue banner "Add
    // Inventory Item"; name, category and location a row each, quantity and
    // unit side by side; no Clear Form; the submit in the hotel's purple.
    void hotelEntryAsDrawn()
    {
        EntryDesk desk("hotel", BusinessKind::Hotel);
        QVERIFY(desk.signedIn && desk.screen);
        InventoryEntryScreen *screen = desk.screen;
        auto *banner = screen->findChild<BannerCard *>();
        QVERIFY(banner);
        QCOMPARE(banner->titleLabel()->text(), QString("Add Inventory Item"));
        VERIFY_SEEN(banner);
        VERIFY_TEXT_SEEN(banner, "Fill in the details to add new inventory item");
        const QImage drawn = banner->grab().toImage();
        const QColor left = drawn.pixelColor(4, drawn.height() / 2), right = drawn.pixelColor(drawn.width() - 5, drawn.height() / 2);
        QVERIFY2(left.red() > left.green() && right.blue() > right.red(), qPrintable(left.name() + " " + right.name()));
        QVERIFY(!screen->findChild<QPushButton *>("clearForm"));
        // The bar starts in the hotel's purple; the chosen tab is marked in it.
        const QImage bar = screen->frame()->header()->grab().toImage();
        QCOMPARE(bar.pixelColor(2, bar.height() / 2), QColor(0x6A, 0x11, 0xCB));
        const QImage tabs = screen->tabs()->grab().toImage();
        const QRect chosen = screen->tabs()->tabBar()->tabRect(screen->tabs()->currentIndex());
        bool purpleTab = false;
        for (int y = chosen.top(); y <= chosen.bottom() && !purpleTab; ++y)
            purpleTab = tabs.pixelColor(chosen.center().x(), y) == QColor(0x6A, 0x11, 0xCB);
        QVERIFY(purpleTab);
        const auto at = [screen](const char *key) { return screen->form()->field(key)->mapTo(screen, QPoint(0, 0)); };
        QCOMPARE(at("quantity").y(), at("unit").y());
        QVERIFY(at("unit").x() > at("quantity").x());
        QVERIFY(at("category").y() > at("item_name").y());
        QVERIFY(at("quantity").y() > at("category").y());
        QVERIFY(at("location").y() > at("quantity").y());
        QCOMPARE(screen->form()->field("item_name")->width(), screen->form()->field("location")->width());
        // Each field a white rounded box without an edge over a shadow, a
        // purple mark at its start (the text's beside its first line).
        for (const char *key : {"item_name", "quantity", "unit", "location", "description"}) {
            auto *field = qobject_cast<TextField *>(screen->form()->field(key));
            QVERIFY2(field, key);
            QVERIFY2(field->property("softBox").toBool() && field->control()->graphicsEffect(), key);
            QWidget *box = field->lineEdit() ? static_cast<QWidget *>(field->lineEdit()) : field->textEdit();
            VERIFY_SEEN(box);
            const QImage drawnBox = box->grab().toImage();
            const QColor edge = drawnBox.pixelColor(drawnBox.width() / 2, 0);
            QVERIFY2(edge != Tokens::Forms::fieldBorder && edge.lightness() > 240, qPrintable(QString(key) + " " + edge.name()));
            if (QLineEdit *line = field->lineEdit()) {
                const QList<QAction *> actions = line->actions();
                QVERIFY2(std::any_of(actions.cbegin(), actions.cend(),
                                     [](QAction *a) { return a->objectName() == QLatin1String("leadingMark"); }),
                         key);
            } else {
                VERIFY_SEEN(field->leadingMark());
                const QImage mark = field->leadingMark()->grab().toImage();
                bool purple = false;
                for (int y = 0; y < mark.height() && !purple; ++y)
                    for (int x = 0; x < mark.width() && !purple; ++x) {
                        const QColor c = mark.pixelColor(x, y);
                        purple = c.alpha() > 200 && c.blue() > 150 && c.green() < 80 && c.red() > 70;
                    }
                QVERIFY(purple);
            }
        }
        QVERIFY(screen->form()->field("category")->property("softBox").toBool());
        // The picture as a file's tile after the fields: its name once
        // chosen, a red cross that drops it.
        auto *tile = screen->findChild<QWidget *>("photoFileTile");
        QVERIFY(tile);
        VERIFY_TEXT_SEEN(tile, "Upload Item Image (Optional)");
        QVERIFY(tile->mapTo(screen, QPoint(0, 0)).y() > at("description").y());
        auto *fileName = tile->findChild<ElidingLabel *>("photoFileName");
        auto *drop = tile->findChild<QToolButton *>("photoFileDrop");
        QVERIFY(fileName && drop);
        QCOMPARE(fileName->fullText(), QString("No file selected"));
        QCOMPARE(fileName->palette().color(QPalette::WindowText), Tokens::Forms::hint);
        // As drawn: the words grey on the tile, the chosen name dark.
        const auto darkest = [](QWidget *label) {
            const QImage drawn = label->grab().toImage();
            int least = 255;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    least = std::min(least, drawn.pixelColor(x, y).lightness());
            return least;
        };
        VERIFY_SEEN(fileName);
        QVERIFY2(darkest(fileName) >= Tokens::Forms::hint.lightness() - 12, qPrintable(QString::number(darkest(fileName))));
        auto *attachMark = tile->findChild<QLabel *>("photoFileMark");
        QVERIFY(attachMark);
        const QImage attach = attachMark->pixmap().toImage();
        bool purpleMark = false;
        for (int y = 0; y < attach.height() && !purpleMark; ++y)
            for (int x = 0; x < attach.width() && !purpleMark; ++x) {
                const QColor c = attach.pixelColor(x, y);
                purpleMark = c.alpha() > 200 && c.blue() > 150 && c.green() < 80 && c.red() > 70;
            }
        QVERIFY(purpleMark);
        QVERIFY(!drop->isVisibleTo(screen));
        screen->choosePhoto(writeFile(desk.shop.env.dir.filePath("kettle.png"), pngBytes()));
        QCOMPARE(fileName->fullText(), QString("kettle.png"));
        QVERIFY2(darkest(fileName) <= Tokens::Forms::ink.lightness() + 30, qPrintable(QString::number(darkest(fileName))));
        QVERIFY(drop->isVisibleTo(screen));
        drop->click();
        QCOMPARE(fileName->fullText(), QString("No file selected"));
        QVERIFY(screen->photoBox()->picked().isEmpty());
        QPushButton *submit = screen->submitButton();
        QCOMPARE(submit->text(), QString("Add Inventory Item"));
        const QImage button = submit->grab().toImage();
        QCOMPARE(button.pixelColor(8, button.height() / 2), QColor(0x6A, 0x11, 0xCB));
    }

    void hotelImportCardsReviewEachRow()
    {
        EntryDesk desk("hotel", BusinessKind::Hotel);
        QVERIFY(desk.signedIn && desk.screen);
        auto &[shop, signedIn, w, screen] = desk;
        RecordImportTab *tab = desk.importShown();
        QVERIFY(tab);
        QCOMPARE(screen->frame()->header()->titleLabel()->text(), QString("Inventory Management"));
        VERIFY_SEEN(screen->frame()->header()->titleLabel());
        QCOMPARE(screen->tabs()->tabText(0), QString("Manual Entry"));
        QCOMPARE(screen->tabs()->tabText(1), QString("Excel Import"));
        // No workbook yet: the empty view with its hint.
        auto *hint = tab->findChild<QLabel *>("emptyLine");
        QVERIFY(hint);
        VERIFY_SEEN(hint);
        QCOMPARE(hint->text(), QString("Click \"Import Excel\" to import inventory data"));
        const QString path = shop.env.dir.filePath("hotel_items.xlsx");
        QCOMPARE(Spreadsheet::writeTemplate(path, "Sheet1", {"Name", " QTY ", "Type", "UOM", "Shelf", "Notes"},
                                            {{"Hand soap", "7.5", "Bathroom", "Bottles", "Linen Closet", ""},
                                             {"Kettle", "seven", "Electronics", "", "", "Electric kettles"},
                                             {"", "3", "Bathroom", "", "", ""},
                                             {"Towel", "", "Linens", "Pieces", "", ""},
                                             {"Pillow", " 20 ", "Linens", "Pieces", "Store", "Soft"}}),
                 QString());
        await(tab->parseExcelFile(path));
        QCOMPARE(tab->rows().size(), 4);
        QStringList quantities;
        for (const RecordImportRow &row : tab->rows())
            quantities.append(row.value("quantity"));
        QCOMPARE(quantities, (QStringList{"0", "0", "0", "20"}));
        RecordImportCardList *cards = tab->cards();
        QVERIFY(cards);
        QCOMPARE(cards->cards().size(), 4);
        RecordImportRowCard *soap = cards->card(0);
        QVERIFY(waitUntil([&] { return AppHarness::unseen(soap).isEmpty(); }));
        VERIFY_SEEN(soap);
        QVERIFY(!soap->isOpen());
        QCOMPARE(soap->findChild<QLabel *>("importRowTitle")->toolTip().isEmpty()
                     ? soap->findChild<QLabel *>("importRowTitle")->text()
                     : soap->findChild<QLabel *>("importRowTitle")->toolTip(),
                 QString("Hand soap"));
        QCOMPARE(soap->findChild<QLabel *>("importRowSubtitle")->text(), QString("Bathroom - Qty: 0 Bottles"));
        QCOMPARE(cards->card(1)->findChild<QLabel *>("importRowSubtitle")->text(), QString("Electronics - Qty: 0 "));

        // Open: the values that are not empty, then the picture's button alone.
        soap->setOpen(true);
        QStringList lines;
        for (QLabel *l : soap->findChildren<QLabel *>("importRowLine"))
            lines.append(l->text());
        QCOMPARE(lines, (QStringList{"Category: Bathroom", "Quantity: 0", "Unit: Bottles", "Location: Linen Closet"}));
        QPushButton *image = soap->photoButton();
        VERIFY_SEEN(image);
        QCOMPARE(image->text(), QString("Add Image"));
        QVERIFY(!soap->photo()->isVisible());
        QPushButton *edit = soap->editButton();
        QPushButton *remove = soap->removeButton();
        QPushButton *add = soap->sendButton();
        QVERIFY(edit && remove && add);
        VERIFY_SEEN(edit);
        VERIFY_SEEN(remove);
        VERIFY_SEEN(add);
        QCOMPARE(QStringList({edit->text(), remove->text(), add->text()}), (QStringList{"Edit", "Delete", "Add"}));
        QCOMPARE(edit->mapTo(soap, QPoint(0, 0)).y(), add->mapTo(soap, QPoint(0, 0)).y());
        // While rows go out the three wait; a picture may still be chosen.
        cards->setBusy(true);
        QVERIFY(!edit->isEnabled() && !remove->isEnabled() && !add->isEnabled());
        QVERIFY(image->isEnabled());
        cards->setBusy(false);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString photo = shop.env.dir.filePath("soap.png");
        QVERIFY(picture.save(photo));
        QVERIFY(tab->setRowPhoto(0, photo));
        VERIFY_SNACK_SEEN(w, "Image added for Hand soap");
        soap = cards->card(0);
        QVERIFY(soap->isOpen());
        QCOMPARE(soap->photoButton()->text(), QString("Change Image"));
        QVERIFY(soap->photo()->isVisible());
        QCOMPARE(soap->photo()->size(), QSize(100, 100));
        // The thumbnail opens the picture large, to zoom and pan.
        QTest::mouseClick(soap->photo(), Qt::LeftButton, {}, soap->photo()->rect().center());
        ImageViewer *viewer = nullptr;
        QVERIFY(waitUntil([&] { return (viewer = w.window.findChild<ImageViewer *>()) != nullptr; }));
        QCOMPARE(viewer->titleLabel()->text(), QString("Item Image"));
        QCOMPARE(viewer->view()->maxZoom(), 4.0);
        QCOMPARE(viewer->view()->minZoom(), 0.5);
        QVERIFY(!viewer->view()->image().isNull());
        viewer->close();
        viewer->deleteLater();
        QVERIFY(waitUntil([&] { return w.window.findChild<ImageViewer *>() == nullptr; }));

        // Edit: every value as typed, the quantity read as a whole number.
        tab->editRow(1);
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(w.nav->top()).isEmpty(); }));
        GlassDialog *dialog = GlassDialog::openOn(w.nav->top()).last();
        QCOMPARE(dialog->title(), QString("Edit Inventory Item"));
        QVERIFY(labelsOf(dialog).contains("Location *"));
        // Outlined fields, each its label on its outline, the first's as well.
        QLabel *nameLabel = glassInputLabel(dialog->findChild<QLineEdit *>("edit_item_name"));
        QVERIFY(nameLabel);
        QCOMPARE(nameLabel->text(), QString("Item Name *"));
        VERIFY_SEEN(nameLabel);
        QVERIFY(glassInputLabel(dialog->findChild<QWidget *>("edit_description")));
        auto *quantity = dialog->findChild<QLineEdit *>("edit_quantity");
        QVERIFY(quantity);
        QCOMPARE(quantity->text(), QString("0"));
        quantity->setText("abc");
        dialog->findChild<QLineEdit *>("edit_unit")->setText("Units ");
        dialog->findChild<QPushButton *>("dialogSave")->click();
        VERIFY_SNACK_SEEN(w, "Item updated");
        QCOMPARE(tab->rows().at(1).value("quantity"), QString("0"));
        QCOMPARE(tab->rows().at(1).value("unit"), QString("Units "));
        tab->editRow(1);
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(w.nav->top()).isEmpty(); }));
        dialog = GlassDialog::openOn(w.nav->top()).last();
        dialog->findChild<QLineEdit *>("edit_quantity")->setText(" 12 ");
        dialog->findChild<QPushButton *>("dialogSave")->click();
        QVERIFY(waitUntil([&] { return tab->rows().at(1).value("quantity") == "12"; }));

        // Delete asks first; Cancel keeps the row, Delete takes it off the list.
        for (const char *answer : {"dialogCancel", "dialogDelete"}) {
            tab->deleteRow(2);
            QVERIFY(waitUntil([&] { return !GlassDialog::openOn(w.nav->top()).isEmpty(); }));
            dialog = GlassDialog::openOn(w.nav->top()).last();
            QCOMPARE(dialog->title(), QString("Delete Item"));
            QVERIFY(labelsOf(dialog).contains("Are you sure you want to delete \"Towel\"?"));
            dialog->findChild<QPushButton *>(answer)->click();
            QVERIFY(waitUntil([&] { return GlassDialog::openOn(w.nav->top()).isEmpty(); }));
        }
        VERIFY_SNACK_SEEN(w, "Item deleted");
        QCOMPARE(tab->rows().size(), 3);
        QVERIFY(shop.items().isEmpty());

        // One row sent alone, with its picture: read as 0, it waits for its
        // quantity, then goes.
        tab->submitRow(0);
        VERIFY_SNACK_SEEN(w, "Quantity must be a whole number greater than 0.");
        QCOMPARE(tab->rows().size(), 3);
        QVERIFY(shop.items().isEmpty());
        tab->updateRowData(0, "quantity", "5");
        tab->submitRow(0);
        VERIFY_SNACK_SEEN(w, "Hand soap added successfully!");
        QCOMPARE(tab->rows().size(), 2);
        QCOMPARE(shop.items().size(), 1);
        QCOMPARE(shop.items().first().data.value("quantity").toInt(), 5);
        QVERIFY(!shop.items().first().data.value("image_path").toString().isEmpty());

        // The rest at once: the result's lines, then the empty view again.
        tab->submitRows();
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(w.nav->top()).isEmpty(); }));
        dialog = GlassDialog::openOn(w.nav->top()).last();
        QCOMPARE(dialog->title(), QString("Bulk Import Result"));
        QVERIFY2(labelsOf(dialog).contains("✅ Successfully added: 2 inventory items"), qPrintable(labelsOf(dialog)));
        VERIFY_TEXT_SEEN(dialog, "✅ Successfully added: 2 inventory items");
        QVERIFY(!labelsOf(dialog).contains("❌"));
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->text() == "OK")
                b->click();
        QVERIFY(waitUntil([&] { return !tab->isImportRunning() && tab->rows().isEmpty(); }));
        QCOMPARE(shop.items().size(), 3);
        VERIFY_SEEN(hint);
    }

    // "Add All to Inventory" sends the cards one after another while they
    // stay on the page: the button off with a white ring in place of its
    // words, each stored card gone at once, no card of progress in their
    // place; the result's lines name the one refused, which stays.
    // While the form's item is sent its button shows a white ring in place
    // of its words, still in the hotel's purple, and takes no second press.
    void hotelEntryShowsARingWhileSending()
    {
        AppHarness app({1366, 768});
        app.signIn(BusinessKind::Hotel);
        auto *screen = app.open<InventoryEntryScreen>("InventoryManagementScreen", BusinessKind::Hotel);
        QVERIFY(screen);
        screen->setValue("item_name", "Ironing board");
        screen->setValue("category", "Other");
        screen->setValue("quantity", "4");
        QPushButton *submit = screen->submitButton();
        QCOMPARE(submit->text(), QStringLiteral("Add Inventory Item"));
        checkSubmitRingWhileSending(app, screen, submit, QStringLiteral("/institute/process_inventory_mobile1"));
    }

    void hotelImportRunsOnItsCards()
    {
        AppHarness app({1366, 768});
        app.signIn(BusinessKind::Hotel);
        int asked = 0;
        app.server().on("POST", "/institute/process_inventory_mobile1", [&asked](const ScriptedServer::Request &) {
            ++asked;
            ScriptedServer::Reply reply = ScriptedServer::json(
                200, asked == 3 ? R"({"success":false,"error":"Duplicate item"})" : R"({"success":true})");
            reply.held = asked == 2; // the second answers once released
            return reply;
        });
        auto *screen = app.open<InventoryEntryScreen>("InventoryManagementScreen", BusinessKind::Hotel);
        QVERIFY(screen);
        RecordImportTab *tab = screen->importTab();
        QVERIFY(tab);
        screen->tabs()->setCurrentWidget(tab);
        const QString path = app.env.dir.filePath("three.xlsx");
        QCOMPARE(Spreadsheet::writeTemplate(path, "Inventory Template", {"Item Name", "Category", "Quantity"},
                                            {{"Towel", "Linens", "10"}, {"Kettle", "Electronics", "2"}, {"Soap", "Bathroom", "5"}}),
                 QString());
        await(tab->parseExcelFile(path));
        // The count alone, in the plural.
        VERIFY_SNACK_SEEN(app, "Successfully imported 3 inventory items");
        auto *send = tab->findChild<QPushButton *>("sendButton");
        auto *ring = tab->findChild<QWidget *>("sendRing");
        QVERIFY(send && ring);
        QCOMPARE(send->text(), QString("Add All to Inventory"));
        QVERIFY(!ring->isVisible());
        app.click(send);
        QVERIFY(app.waitFor([&] { return asked == 2 && tab->cards()->cards().size() == 2; }));
        // Towel stored and gone; Kettle on its way, the cards still shown.
        QCOMPARE(tab->rows().first().value("item_name"), QString("Kettle"));
        QVERIFY(send->text().isEmpty());
        QVERIFY(!send->isEnabled());
        VERIFY_SEEN(ring);
        VERIFY_SEEN(tab->cards()->card(0));
        for (QLabel *label : tab->findChildren<QLabel *>())
            if (label->text() == "Adding items...")
                QVERIFY(!label->isVisible());
        for (QPushButton *b : tab->cards()->card(0)->findChildren<QPushButton *>())
            if (b->text() == "Edit" || b->text() == "Delete" || b->text() == "Add")
                QVERIFY(!b->isEnabled());
        QVERIFY(app.server().release("/institute/process_inventory_mobile1"));
        QVERIFY(app.waitFor([&] { return !GlassDialog::openOn(screen).isEmpty(); }));
        GlassDialog *dialog = GlassDialog::openOn(screen).last();
        QCOMPARE(dialog->title(), QString("Bulk Import Result"));
        VERIFY_TEXT_SEEN(dialog, dialog->title());
        const QString said = labelsOf(dialog);
        QVERIFY2(said.contains("✅ Successfully added: 2 inventory items") && said.contains("❌ Failed: 1 item") && !said.contains("❌ Failed: 1 items")
                     && said.contains("• Soap: Duplicate item"),
                 qPrintable(said));
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->text() == "OK")
                b->click();
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(screen).isEmpty(); }));
        QCOMPARE(tab->rows().size(), 1);
        QCOMPARE(tab->rows().first().value("item_name"), QString("Soap"));
        QCOMPARE(asked, 3);
        QCOMPARE(send->text(), QString("Add All to Inventory"));
        QVERIFY(send->isEnabled());
        QVERIFY(!ring->isVisible());
    }

    // A workbook that gives nothing says why in the box over the page, the
    // rows of the last one kept when it could not be read at all.
    void hotelImportSaysWhyAWorkbookGaveNothing()
    {
        EntryDesk desk("hotel", BusinessKind::Hotel);
        RecordImportTab *tab = desk.signedIn && desk.screen ? desk.importShown() : nullptr;
        QVERIFY(tab);
        const QString good = desk.shop.env.dir.filePath("good.xlsx");
        QCOMPARE(Spreadsheet::writeTemplate(good, "Sheet1", {"Item Name", "Category", "Quantity"}, {{"Lamp", "Furniture", "2"}}),
                 QString());
        await(tab->parseExcelFile(good));
        QCOMPARE(tab->rows().size(), 1);
        const QString old = desk.shop.env.dir.filePath("old.xls");
        QFile f(old);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(512, '\xd0'));
        f.close();
        await(tab->parseExcelFile(old));
        QVERIFY(tab->bannerText().startsWith("Error reading Excel file: "));
        VERIFY_SEEN(tab->banner());
        QCOMPARE(tab->rows().size(), 1);
        const QString headed = desk.shop.env.dir.filePath("headed.xlsx");
        QCOMPARE(Spreadsheet::writeTemplate(headed, "Sheet1", {"Item Name", "Category", "Qty."}, {{"Lamp", "Furniture", "2"}}),
                 QString());
        await(tab->parseExcelFile(headed));
        QCOMPARE(tab->bannerText(), QString("No valid inventory data found in Excel file. Please ensure \"Item Name\", "
                                            "\"Category\", and \"Quantity\" columns exist."));
        VERIFY_SEEN(tab->banner());
        QVERIFY(tab->rows().isEmpty());
    }

    // The library's rows go ten to a request; each row's outcome is the
    // answer's word for it: added, refused with the reason (the back end's
    // name for the row), or unknown when the counts do not say. The
    // summary lists the rows not added in the order told, copies them as
    // text, and the screen leaves once it is closed, as some were added.
    // The workbook brought again leaves out what was added and marks what
    // is unknown: only the refused row goes out again.
    void libraryImportGoesTenToARequest()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        QList<ScriptedServer::Request> sent;
        app.server().on("POST", kLibraryBulk, [&](const ScriptedServer::Request &r) {
            sent.append(r);
            switch (sent.size()) {
            case 1: return bulkAnswer(10);
            case 2: return bulkAnswer(9, QJsonArray{QJsonObject{{"index", 3}, {"reason", "Duplicate item"}, {"item_name", "Item 14 (A)"}}});
            case 3: return bulkAnswer(0, {}, false); // no count: which were added is unknown
            default: return bulkAnswer(1);
            }
        });
        app.push(new QWidget);
        QPointer<InventoryEntryScreen> screen = app.open<InventoryEntryScreen>("LibraryInventoryScreen", BusinessKind::Library);
        QVERIFY(screen);
        RecordImportTab *tab = screen->importTab();
        QVERIFY(tab);
        const QString path = libraryWorkbook(app.env, 25);
        QVERIFY(!path.isEmpty());
        await(tab->parseExcelFile(path));
        QCOMPARE(tab->rows().size(), 25);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString photo = app.env.dir.filePath("chair.png");
        QVERIFY(picture.save(photo));
        QVERIFY(tab->setRowPhoto(1, photo));
        VERIFY_SNACK_SEEN(app, "Image selected for item 2");

        QStringList lines;
        connect(&tab->runner(), &BulkImportRunner::statusLineChanged, this, [&](const QString &line) { lines.append(line); });
        tab->submitRows();
        GlassDialog *report = app.dialogTitled("Import finished");
        QVERIFY(report);
        // Under the summary the table keeps every row as the run left it.
        QCOMPARE(tab->rows().size(), 25);
        QCOMPARE(tab->table()->model()->rowCount(), 25);
        QCOMPARE(tab->findChild<QLabel *>("importHeader")->text(), QString("Excel Data (25 items)"));
        QCOMPARE(sent.size(), 3);
        QCOMPARE(lines.first(), QString("Preparing import…"));
        QVERIFY(lines.contains(QString("Uploading entries 21–25 of 25")));
        QCOMPARE(namesSent(sent[0].body).size(), 10);
        QCOMPARE(namesSent(sent[1].body).first(), QString("Item 11"));
        QCOMPARE(namesSent(sent[2].body), (QStringList{"Item 21", "Item 22", "Item 23", "Item 24", "Item 25"}));
        // The second row's picture as its own part, named by its place in the run.
        const QByteArray first = sent[0].body;
        QVERIFY(first.contains("name=\"image_indices\"\r\n\r\n[1]\r\n"));
        QVERIFY(first.contains("name=\"item_images\"; filename=\"item_1_"));
        QVERIFY(!sent[1].body.contains("name=\"item_images\""));
        // The entry's names: the condition as `condition`, a blank date as the form's.
        QVERIFY(first.contains("\"condition\":\"Good\""));
        QVERIFY(!first.contains("\"purchase_date\":\"\""));

        // The five of the batch that got no answer may be stored: counted apart.
        QCOMPARE(report->findChild<QLabel *>("skippedCounts")->text(), QString("19 added  •  1 skipped  •  May be saved: 5"));
        VERIFY_TEXT_SEEN(report, "These entries could not be inserted and were skipped:");
        VERIFY_TEXTS_WHOLE(app);
        QStringList tiles;
        for (QWidget *tile : report->findChildren<QWidget *>("skippedTile"))
            tiles.append(tile->findChild<QLabel *>("skippedRow")->text() + " " + tile->findChild<QLabel *>("skippedName")->text());
        QCOMPARE(tiles, (QStringList{"Row 15 Item 14 (A)", "Row 22 Item 21", "Row 23 Item 22", "Row 24 Item 23",
                                     "Row 25 Item 24", "Row 26 Item 25"}));
        QPushButton *copy = report->findChild<QPushButton *>("copySkipped");
        QCOMPARE(copy->text(), QString("Copy list"));
        copy->click();
        VERIFY_SNACK_SEEN(app, "Skipped list copied to clipboard");
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY2(copied.startsWith("Skipped inventory entries (6):\nRow 15 - Item 14 (A): Duplicate item\nRow 22 - Item 21: "),
                 qPrintable(copied));
        QVERIFY(copied.endsWith('\n'));
        QVERIFY(GlassDialog::openOn(app.window()).contains(report)); // still open
        QPushButton *close = report->findChild<QPushButton *>("summaryClose");
        QCOMPARE(close->text(), QString("Close"));
        // Once it is closed the added rows leave, before the screen does.
        QStringList leftAtLeave;
        connect(tab, &RecordImportTab::runLeaves, this, [&] {
            for (const RecordImportRow &r : tab->rows())
                leftAtLeave.append(r.value("item_name"));
            leftAtLeave.append(QString::number(tab->table()->model()->rowCount()));
        });
        close->click();
        QVERIFY(app.waitFor([&] { return !screen; }));
        QCOMPARE(leftAtLeave, (QStringList{"Item 14", "Item 21", "Item 22", "Item 23", "Item 24", "Item 25", "6"}));

        // The same workbook again: the 19 added left out, the 5 unknown marked.
        screen = app.open<InventoryEntryScreen>("LibraryInventoryScreen", BusinessKind::Library);
        QVERIFY(screen);
        tab = screen->importTab();
        QCoro::Task<> reading = tab->parseExcelFile(path);
        GlassDialog *asked = app.dialogTitled("Imported before");
        QVERIFY(asked);
        QCOMPARE(asked->findChild<QLabel *>("journalQuestion")->text(),
                 QString("19 rows of this workbook were saved by an earlier import. 5 rows were sent by an earlier import "
                         "and got no answer, so they may be saved. They are left out unless you import them again."));
        asked->findChild<QPushButton *>("journalLeave")->click();
        await(std::move(reading));
        QCOMPARE(tab->rows().size(), 6);
        VERIFY_SNACK_SEEN(app, "19 rows saved by an earlier import are left out.");
        tab->submitRows();
        GlassDialog *again = app.dialogTitled("Send again?");
        QVERIFY(again);
        again->findChild<QPushButton *>("dialogSkip")->click();
        QVERIFY(app.waitFor([&] { return sent.size() == 4; }));
        QCOMPARE(namesSent(sent[3].body), QStringList{"Item 14"});
        // The five unknown are listed again; once closed, the screen leaves.
        GlassDialog *last = app.dialogTitled("Import finished");
        QVERIFY(last);
        QCOMPARE(last->findChild<QLabel *>("skippedCounts")->text(), QString("1 added  •  0 skipped  •  May be saved: 5"));
        last->findChild<QPushButton *>("summaryClose")->click();
        QVERIFY(app.waitFor([&] { return !screen; }));
        QCOMPARE(sent.size(), 4);
    }

    // A request limit ends the run: that batch's rows are not processed, every
    // row after it takes the wait in words, said in red before the summary;
    // the rows before it stay added, so the screen leaves once it is closed.
    void libraryImportStopsAtTheRequestLimit_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("later");
        QTest::newRow("two minutes") << QByteArray(R"({"retryAfter":120})") << "Too many requests. Please try again in about 2 minute(s).";
        QTest::newRow("some seconds") << QByteArray(R"({"retryAfter":30})") << "Too many requests. Please try again in about 1 minute(s).";
        QTest::newRow("no wait") << QByteArray(R"({"error":"slow down"})") << "Too many requests. Please try again later.";
    }
    void libraryImportStopsAtTheRequestLimit()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, later);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        int requests = 0;
        app.server().on("POST", kLibraryBulk, [&](const ScriptedServer::Request &) {
            ++requests;
            return requests == 1 ? bulkAnswer(10) : ScriptedServer::json(429, answer);
        });
        app.push(new QWidget);
        QPointer<InventoryEntryScreen> screen = app.open<InventoryEntryScreen>("LibraryInventoryScreen", BusinessKind::Library);
        QVERIFY(screen);
        RecordImportTab *tab = screen->importTab();
        await(tab->parseExcelFile(libraryWorkbook(app.env, 30)));
        QCOMPARE(tab->rows().size(), 30);
        tab->submitRows();
        GlassDialog *report = app.dialogTitled("Import finished");
        QVERIFY(report);
        QCOMPARE(requests, 2);
        VERIFY_SNACK_SEEN(app, later);
        QCOMPARE(tab->skipped().size(), 20);
        QCOMPARE(tab->skipped().first().excelRow, 12);
        QCOMPARE(tab->skipped().first().reason, QString("Not processed - request limit reached"));
        QCOMPARE(tab->skipped().at(10).excelRow, 22);
        QCOMPARE(tab->skipped().last().reason, later);
        QCOMPARE(report->findChild<QLabel *>("skippedCounts")->text(), QString("10 added  •  20 skipped"));
        report->findChild<QPushButton *>("summaryClose")->click();
        QVERIFY(app.waitFor([&] { return !screen; }));
    }

    // The library's manual entry: its ten inputs one under another, in
    // their order, at a wide window and a narrow one; a click anywhere on
    // Purchase Date opens its picker (no button of its own beside it).
    void libraryEntryInputsInOneColumn_data()
    {
        QTest::addColumn<int>("width");
        QTest::addRow("1280") << 1280;
        QTest::addRow("700") << 700;
    }
    void libraryEntryInputsInOneColumn()
    {
        QFETCH(int, width);
        AppHarness app({width, 800});
        app.signIn(BusinessKind::Library);
        QPointer<InventoryEntryScreen> screen = app.open<InventoryEntryScreen>("LibraryInventoryScreen", BusinessKind::Library);
        QVERIFY(screen);
        app.settle();
        QList<FormField *> fields;
        for (const char *key : {"item_name", "category", "quantity", "location", "item_condition", "purchase_date", "purchase_cost",
                                "supplier", "description", "notes"}) {
            FormField *found = nullptr;
            for (FormField *f : screen->findChildren<FormField *>())
                if (f->key() == QLatin1String(key) && f->isVisibleTo(screen))
                    found = f;
            QVERIFY2(found, key);
            fields << found;
        }
        for (qsizetype i = 1; i < fields.size(); ++i) {
            const QPoint above = fields[i - 1]->mapTo(screen, QPoint(0, 0)), here = fields[i]->mapTo(screen, QPoint(0, 0));
            QCOMPARE(here.x(), above.x());
            QVERIFY2(here.y() >= above.y() + fields[i - 1]->height(), qPrintable(fields[i]->key()));
        }
        auto *date = qobject_cast<PickerField *>(fields[5]);
        QVERIFY(date);
        QCOMPARE(date->value(), Clock::now().date().toString(Qt::ISODate));
        for (QPushButton *b : date->findChildren<QPushButton *>())
            QVERIFY(!b->isVisibleTo(date));
        QLineEdit *line = date->findChild<QLineEdit *>();
        QVERIFY(line);
        const auto openDialogs = [&] {
            QList<QDialog *> out;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *d = qobject_cast<QDialog *>(top); d && d->isVisible())
                    out << d;
                for (QDialog *d : top->findChildren<QDialog *>())
                    if (d->isVisible())
                        out << d;
            }
            return out;
        };
        QVERIFY(openDialogs().isEmpty());
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 3, line->height() / 2));
        QVERIFY(app.waitFor([&] { return !openDialogs().isEmpty(); }));
        for (QDialog *d : openDialogs())
            d->reject();
    }

    // With the server out of reach every row of the batch is skipped with
    // what the transport said after "Network error - "; nothing was stored,
    // so the rows stay to be sent again.
    void libraryImportUnreachable()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        app.push(new QWidget);
        QPointer<InventoryEntryScreen> screen = app.open<InventoryEntryScreen>("LibraryInventoryScreen", BusinessKind::Library);
        QVERIFY(screen);
        RecordImportTab *tab = screen->importTab();
        screen->tabs()->setCurrentWidget(tab);
        await(tab->parseExcelFile(libraryWorkbook(app.env, 3)));
        QCOMPARE(tab->rows().size(), 3);
        const QUrl host = AppServices::serviceHost();
        AppServices::setServiceHost(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(ScriptedServer::refusingPort())));
        tab->submitRows();
        GlassDialog *report = app.dialogTitled("Import finished");
        AppServices::setServiceHost(host);
        QVERIFY(report);
        QCOMPARE(tab->skipped().size(), 3);
        for (const auto &row : tab->skipped())
            QCOMPARE(row.reason, QStringLiteral("Network error - Connection refused"));
        QCOMPARE(report->findChild<QLabel *>("skippedCounts")->text(), QString("0 added  •  3 skipped"));
        VERIFY_TEXT_SEEN(report, QStringLiteral("Network error - Connection refused"));
        report->findChild<QPushButton *>("summaryClose")->click();
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(app.window()).isEmpty(); }));
        QVERIFY(screen);
        QCOMPARE(tab->rows().size(), 3);
    }

    // "Cancel import" on the overlay: its title turns to "Cancelling…", the
    // request in flight ends, every row not sent is listed as cancelled;
    // nothing added, the screen stays with its rows. While it runs the page
    // is blurred under the overlay, which takes the clicks, and the tabs and
    // the back arrow hold.
    void libraryImportCancelled()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        QList<ScriptedServer::Request> sent;
        app.server().on("POST", kLibraryBulk, [&](const ScriptedServer::Request &r) {
            sent.append(r);
            return ScriptedServer::json(200, R"({"success":true,"summary":{"success":0},"failed_items":[)"
                                             R"({"index":0,"reason":"Category not allowed"},{"index":1,"reason":"Category not allowed"},)"
                                             R"({"index":2,"reason":"Category not allowed"},{"index":3,"reason":"Category not allowed"},)"
                                             R"({"index":4,"reason":"Category not allowed"},{"index":5,"reason":"Category not allowed"},)"
                                             R"({"index":6,"reason":"Category not allowed"},{"index":7,"reason":"Category not allowed"},)"
                                             R"({"index":8,"reason":"Category not allowed"},{"index":9,"reason":"Category not allowed"}]})");
        });
        app.push(new QWidget);
        QPointer<InventoryEntryScreen> screen = app.open<InventoryEntryScreen>("LibraryInventoryScreen", BusinessKind::Library);
        QVERIFY(screen);
        RecordImportTab *tab = screen->importTab();
        screen->tabs()->setCurrentWidget(tab);
        await(tab->parseExcelFile(libraryWorkbook(app.env, 30)));
        auto *overlay = tab->findChild<QWidget *>("importOverlay");
        QVERIFY(overlay);
        QString title, chips, held, looks;
        connect(&tab->runner(), &BulkImportRunner::sending, this, [&] {
            if (!title.isEmpty())
                return;
            const QWidget *hit = tab->childAt(tab->rect().center());
            held = hit && (hit == overlay || overlay->isAncestorOf(hit)) ? "covered" : "open";
            // A white card in the middle, its ring empty at 0 % (never spinning).
            QWidget *card = overlay->findChild<QWidget *>("importOverlayCard");
            const QImage drawn = overlay->grab().toImage();
            const QPoint inside = card->mapTo(overlay, QPoint(8, card->height() / 2)) * drawn.devicePixelRatio();
            looks = drawn.pixelColor(inside) == QColor(Qt::white) ? "white card" : drawn.pixelColor(inside).name();
            const std::optional<qreal> ring = tab->findChild<ProgressRing *>("importRing")->progress();
            looks += ring && *ring == 0 ? "|empty ring " : "|spinning ";
            looks += tab->findChild<QLabel *>("importPercent")->text();
            QPushButton *cancel = tab->findChild<QPushButton *>("cancelImport");
            cancel->click();
            // Pressed, it is off and looks off: grey words, no accent left in them.
            const QImage off = cancel->grab().toImage();
            bool tinted = false;
            for (int y = 0; y < off.height(); ++y)
                for (int x = 0; x < off.width(); ++x)
                    if (const QColor c = off.pixelColor(x, y); c.blue() - c.red() > 60)
                        tinted = true;
            looks += cancel->isEnabled() ? "|on" : tinted ? "|off in colour" : "|off in grey";
            title = tab->findChild<QLabel *>("importTitle")->text();
            chips = tab->findChild<QLabel *>("importSaved")->text() + "|" + tab->findChild<QLabel *>("importFailed")->text();
            screen->goBack();
            held += screen ? "|stays" : "|left";
            screen->tabs()->setCurrentIndex(0);
            held += screen->tabs()->currentWidget() == tab ? "|held" : "|switched";
            // The card shows no row name: that part is not the library's.
            held += tab->findChild<QLabel *>("importCurrent")->isVisibleTo(tab) ? "|named" : "|unnamed";
        });
        tab->submitRows();
        GlassDialog *report = app.dialogTitled("Import finished");
        QVERIFY(report);
        QCOMPARE(title, QString("Cancelling…"));
        QCOMPARE(looks, QString("white card|empty ring 0%|off in grey"));
        QCOMPARE(chips, QString("Added: 0|Skipped: 0"));
        QCOMPARE(held, QString("covered|stays|held|unnamed"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(tab->skipped().size(), 30);
        QCOMPARE(tab->skipped().at(9).reason, QString("Category not allowed"));
        QCOMPARE(tab->skipped().at(10).excelRow, 12);
        QCOMPARE(tab->skipped().at(10).reason, QString("Import was cancelled before this entry was sent"));
        QCOMPARE(report->findChild<QLabel *>("skippedCounts")->text(), QString("0 added  •  30 skipped"));
        report->findChild<QPushButton *>("summaryClose")->click();
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(app.window()).isEmpty(); }));
        QVERIFY(screen);
        QCOMPARE(tab->rows().size(), 30);
    }


    // While a run holds the page its back arrow is off and drawn faint (the
    // band's ink at a fraction), not the live arrow that does nothing; once
    // the run ends it is live again, in full ink.
    void libraryBackArrowOffWhileImporting()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        app.server().on("POST", kLibraryBulk, [](const ScriptedServer::Request &) {
            return ScriptedServer::json(200, R"({"success":true,"summary":{"success":0},"failed_items":[)"
                                             R"({"index":0,"reason":"Category not allowed"},{"index":1,"reason":"Category not allowed"}]})");
        });
        app.push(new QWidget);
        QPointer<InventoryEntryScreen> screen = app.open<InventoryEntryScreen>("LibraryInventoryScreen", BusinessKind::Library);
        QVERIFY(screen);
        RecordImportTab *tab = screen->importTab();
        screen->tabs()->setCurrentWidget(tab);
        await(tab->parseExcelFile(libraryWorkbook(app.env, 2)));
        QToolButton *back = screen->frame()->header()->backButton();
        VERIFY_SEEN(back);
        // The darkest and the lightest of the arrow's box as the window
        // shows it (its ink is dark on the light band).
        const auto lightness = [&](bool least) {
            const QImage shown = app.window()->grab().toImage();
            const QRect at(back->mapTo(app.window(), QPoint()), back->size());
            int out = least ? 255 : 0;
            for (int y = at.top(); y <= at.bottom(); ++y)
                for (int x = at.left(); x <= at.right(); ++x) {
                    const int l = shown.pixelColor(QPoint(x, y) * shown.devicePixelRatio()).lightness();
                    out = least ? qMin(out, l) : qMax(out, l);
                }
            return out;
        };
        const auto darkest = [&] { return lightness(true); };
        const int before = darkest(), band = lightness(false);
        QVERIFY2(before < 100 && band > 200, qPrintable(QStringLiteral("%1 on %2").arg(before).arg(band)));
        bool offWhileSending = false;
        int whileSending = 0;
        connect(&tab->runner(), &BulkImportRunner::sending, this, [&] {
            offWhileSending = !back->isEnabled();
            whileSending = darkest();
        });
        tab->submitRows();
        GlassDialog *report = app.dialogTitled("Import finished");
        QVERIFY(report);
        QVERIFY(offWhileSending);
        // Faint: less than half of the ink's contrast with the band is left.
        QVERIFY2(whileSending - before > (band - before) / 2,
                 qPrintable(QStringLiteral("%1 while sending, %2 before, on %3").arg(whileSending).arg(before).arg(band)));
        report->findChild<QPushButton *>("summaryClose")->click();
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(app.window()).isEmpty(); }));
        QVERIFY(screen);
        QVERIFY(back->isEnabled());
        QCOMPARE(darkest(), before);
    }

    // The same rows imported again after a run that failed them, then
    // cancelled: those the cancel left unsent say so, not the earlier
    // run's reason.
    void libraryCancelledReimportNamesTheCancel()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        int asked = 0;
        app.server().on("POST", kLibraryBulk, [&](const ScriptedServer::Request &) {
            if (++asked <= 2) {
                QJsonArray failed;
                for (int i = 0; i < (asked == 1 ? 10 : 3); ++i)
                    failed.append(QJsonObject{{"index", i}, {"reason", "Category not allowed"}});
                return bulkAnswer(0, failed);
            }
            return bulkAnswer(10);
        });
        app.push(new QWidget);
        QPointer<InventoryEntryScreen> screen = app.open<InventoryEntryScreen>("LibraryInventoryScreen", BusinessKind::Library);
        QVERIFY(screen);
        RecordImportTab *tab = screen->importTab();
        screen->tabs()->setCurrentWidget(tab);
        await(tab->parseExcelFile(libraryWorkbook(app.env, 13)));
        tab->submitRows();
        GlassDialog *report = app.dialogTitled("Import finished");
        QVERIFY(report);
        QCOMPARE(tab->skipped().size(), 13);
        QCOMPARE(tab->skipped().last().reason, QString("Category not allowed"));
        report->findChild<QPushButton *>("summaryClose")->click();
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(app.window()).isEmpty(); }));
        QCOMPARE(tab->rows().size(), 13);

        const auto once = connect(&tab->runner(), &BulkImportRunner::sending, this,
                                  [&] { tab->findChild<QPushButton *>("cancelImport")->click(); });
        tab->submitRows();
        report = app.dialogTitled("Import finished");
        QVERIFY(report);
        disconnect(once);
        QCOMPARE(asked, 3);
        QCOMPARE(report->findChild<QLabel *>("skippedCounts")->text(), QString("10 added  •  3 skipped"));
        QCOMPARE(tab->skipped().size(), 3);
        for (const auto &s : tab->skipped())
            QCOMPARE(s.reason, QString("Import was cancelled before this entry was sent"));
        QCOMPARE(tab->skipped().first().excelRow, 12);
    }

    // The library's entry: the bar names the screen, the header card the
    // form; the photo tile alone under it, 120 square; the date's hint.
    // A photo that can no longer be read when the item goes stops it with
    // its own words, nothing sent.
    void libraryEntryAsDrawn()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        int sent = 0;
        app.server().on("POST", "/institute/submit_library_inventory_api1", [&](const ScriptedServer::Request &) {
            ++sent;
            return ScriptedServer::json(200, R"({"success":true})");
        });
        app.push(new QWidget);
        QPointer<InventoryEntryScreen> screen = app.open<InventoryEntryScreen>("LibraryInventoryScreen", BusinessKind::Library);
        QVERIFY(screen);
        QCOMPARE(screen->frame()->header()->titleLabel()->text(), QString("Library Inventory"));
        VERIFY_SEEN(screen->frame()->header()->titleLabel());
        auto *card = screen->findChild<SectionCard *>();
        QVERIFY(card);
        QCOMPARE(card->titleLabel()->text(), QString("Add Inventory Item"));
        VERIFY_TEXT_SEEN(card, "Fill in the details below to add a new inventory item.");
        PhotoBox *photo = screen->photoBox();
        QVERIFY(photo);
        VERIFY_SEEN(photo);
        QCOMPARE(photo->size(), QSize(120, 120));
        QVERIFY(!screen->findChild<QLabel *>("photoHint")->isVisibleTo(screen));
        auto *date = screen->form()->field("purchase_date")->findChild<QLineEdit *>();
        QVERIFY(date);
        QCOMPARE(date->placeholderText(), QString("Select purchase date"));
        QCOMPARE(date->text(), Clock::now().date().toString(Qt::ISODate));

        const QString path = writeFile(app.env.dir.filePath("desk.png"), pngBytes());
        screen->choosePhoto(path);
        QVERIFY(!screen->photoBox()->picked().isEmpty());
        QVERIFY(QFile::remove(path));
        screen->setValue("item_name", "Reading lamp");
        screen->setValue("category", "Electronics");
        await(screen->submit());
        VERIFY_SNACK_SEEN(app, "Error preparing image for upload");
        QCOMPARE(sent, 0);
        QCOMPARE(screen->form()->value("item_name"), QString("Reading lamp"));
    }

    // Every row added: no summary, the count said in green, and the screen leaves.
    void libraryImportAllAdded()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        app.server().on("POST", kLibraryBulk, [&](const ScriptedServer::Request &) { return bulkAnswer(3); });
        app.push(new QWidget);
        QPointer<InventoryEntryScreen> screen = app.open<InventoryEntryScreen>("LibraryInventoryScreen", BusinessKind::Library);
        QVERIFY(screen);
        RecordImportTab *tab = screen->importTab();
        await(tab->parseExcelFile(libraryWorkbook(app.env, 3)));
        tab->submitRows();
        QVERIFY(app.waitFor([&] { return !screen; }));
        VERIFY_SNACK_SEEN(app, "Successfully added 3 inventory items");
        QVERIFY(GlassDialog::openOn(app.window()).isEmpty());
    }

    // The library's list: narrowed to a category by the back end, every
    // stored category offered; its edit loads the item afresh.
    void libraryListFilteredAndEditLoaded()
    {
        Shop shop("library");
        QVERIFY(shop.signIn("library"));
        const auto add = [&](const char *name, const char *category, const char *condition) {
            const QJsonObject d{{"item_name", name}, {"category", category}, {"quantity", 3}, {"unit_price", 450.0},
                 {"supplier", ""},    {"location", "Hall A"}, {"description", ""}, {"purchase_date", "2025-03-05"},
                 {"unit", ""},        {"condition", condition}, {"notes", ""},   {"image_path", ""}};
            return *shop.records().insert(shop.owner, "inventory_item", d);
        };
        add("Reading table", "Furniture", "Good");
        const qint64 fan = add("Ceiling fan", "Electronics", "Needs Repair");
        add("Locker", "Furniture", "Excellent");
        MembersWindow w(shop.app);
        w.nav->push(new QWidget);
        auto *list = qobject_cast<RecordDirectoryPage *>(
            ScreenCatalogue::open(w.nav->top(), "LibraryInventoryShowScreen", ScreenContext::current(BusinessKind::Library)));
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->loadedCount() == 3; }));
        QComboBox *box = list->choiceBox();
        QVERIFY(box);
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(0), QString("All Categories"));
        QCOMPARE(box->itemText(1), QString("ELECTRONICS"));
        list->choose("Electronics");
        QVERIFY(waitUntil([&] { return !list->isRequesting() && list->loadedCount() == 1; }));
        QCOMPARE(list->model()->recordAt(0).value("item_name").toString(), QString("Ceiling fan"));
        QCOMPARE(box->currentText(), QString("ELECTRONICS"));

        // Changed since the list loaded: the edit shows the item as stored now.
        QJsonObject changed = shop.records().get(shop.owner, fan)->data;
        changed.insert("quantity", 9);
        QVERIFY(shop.records().update(shop.owner, fan, changed));
        RecordFormPage *edit = InventoryPages::openEdit(list, BusinessKind::Library, list->model()->recordAt(0));
        QVERIFY(edit);
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        QCOMPARE(edit->value("quantity"), QString("9"));
        // Kept as stored until another is chosen.
        QCOMPARE(edit->value("item_condition"), QString("Needs Repair"));
        edit->setValue("quantity", "7");
        edit->submit();
        QVERIFY(waitUntil([&] { return shop.records().get(shop.owner, fan)->data.value("quantity").toInt() == 7; }));
        QCOMPARE(shop.records().get(shop.owner, fan)->data.value("condition").toString(), QString("Needs Repair"));

        // Reset: every category again.
        QVERIFY(waitUntil([&] { return !list->isRequesting(); }));
        list->choose(QString());
        QVERIFY(waitUntil([&] { return !list->isRequesting() && list->loadedCount() == 3; }));
    }

    // The hotel's edit, like its add, needs only a name, a category and a
    // quantity: an emptied unit and location are saved as empty.
    void hotelEditLeavesUnitAndLocationOptional()
    {
        Shop shop("hotel");
        QVERIFY(shop.signIn("hotel"));
        const qint64 id = *shop.records().insert(shop.owner, "inventory_item",
                                                 {{"item_name", "Kettle"}, {"category", "Electronics"}, {"quantity", 3},
                                                  {"unit", "pcs"}, {"location", "Store"}, {"image_path", ""}});
        MembersWindow w(shop.app);
        auto *list = openOn<RecordDirectoryPage>(w, "InventoryViewScreen", BusinessKind::Hotel);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        RecordFormPage *edit = InventoryPages::openEdit(list, BusinessKind::Hotel, list->model()->recordAt(0));
        QVERIFY(edit);
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        QCOMPARE(edit->form()->field("unit")->labelText(), QString("Unit *")); // marked, not checked
        QCOMPARE(edit->form()->field("location")->labelText(), QString("Location/Storage"));
        edit->setValue("unit", "");
        edit->setValue("location", "");
        edit->submit();
        QVERIFY(waitUntil([&] { return shop.records().get(shop.owner, id)->data.value("unit").toString().isEmpty(); }));
        QCOMPARE(shop.records().get(shop.owner, id)->data.value("location").toString(), QString());
        QVERIFY(!w.snacks().contains("Please fill all required fields"));
    }

    // A stored picture can be removed on the edit: the removal is sent and
    // the item keeps no picture, even when a new one was picked first.
    void hotelEditRemovesTheStoredPicture()
    {
        Shop shop("hotel");
        QVERIFY(shop.signIn("hotel"));
        const qint64 id = *shop.records().insert(shop.owner, "inventory_item",
                                                 {{"item_name", "Kettle"}, {"category", "Electronics"}, {"quantity", 3},
                                                  {"unit", "pcs"}, {"location", "Store"},
                                                  {"image_path", "inventory_images/0123456789abcdef0123456789abcdef.png"}});
        MembersWindow w(shop.app);
        auto *list = openOn<RecordDirectoryPage>(w, "InventoryViewScreen", BusinessKind::Hotel);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        RecordFormPage *edit = InventoryPages::openEdit(list, BusinessKind::Hotel, list->model()->recordAt(0));
        QVERIFY(edit);
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        QPushButton *remove = edit->form()->photoRemoveButton();
        QVERIFY(remove);
        QVERIFY(remove->isVisibleTo(edit));
        // Over a newly picked picture the mark drops both it and the
        // stored one: nothing is shown, and the stored one is not brought back.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString photo = shop.env.dir.filePath("new.png");
        QVERIFY(picture.save(photo));
        edit->choosePhoto(photo);
        QVERIFY(!edit->photoBox()->picked().isEmpty());
        remove->click();
        QVERIFY(edit->photoBox()->picked().isEmpty());
        QVERIFY(edit->photoRemoved());
        QVERIFY(!remove->isVisibleTo(edit));
        edit->submit();
        QVERIFY(waitUntil([&] { return shop.records().get(shop.owner, id)->data.value("image_path").toString().isEmpty(); }));
    }

    // The hotel's grid edits and adds through one item form in a panel of
    // 90 % by 80 % of the page: the picture across it, 150 high ("No Image"
    // while there is none), then the fields with quantity and unit side by
    // side; the edit can remove the picture, the add cannot.
    // Cancel and the submit stay at the panel's foot under a rule while the
    // form scrolls above them: at 1366x768 the picture and the first fields
    // show at once, in a small window each field is reached by scrolling.
    void hotelItemPanelsAsDrawn_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("submit");
        QTest::addColumn<QSize>("window");
        QTest::newRow("edit") << true << QString("Edit Inventory Item") << QString("Update Item") << QSize(1366, 768);
        QTest::newRow("add") << false << QString("Add Inventory Item") << QString("Add Item") << QSize(1366, 768);
        QTest::newRow("edit, small window") << true << QString("Edit Inventory Item") << QString("Update Item")
                                            << QSize(640, 420);
        QTest::newRow("add, small window") << false << QString("Add Inventory Item") << QString("Add Item") << QSize(640, 420);
    }
    void hotelItemPanelsAsDrawn()
    {
        QFETCH(bool, editing);
        QFETCH(QString, title);
        QFETCH(QString, submit);
        QFETCH(QSize, window);
        Shop shop("hotel");
        shop.app.resize(window);
        QVERIFY(shop.signIn("hotel"));
        shop.records().insert(shop.owner, "inventory_item",
                              {{"item_name", "Kettle"}, {"category", "Electronics"}, {"quantity", 3}, {"unit", "pcs"}});
        MembersWindow w(shop.app);
        auto *list = openOn<RecordDirectoryPage>(w, "InventoryViewScreen", BusinessKind::Hotel);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        RecordFormPage *panel = editing ? InventoryPages::openEdit(list, BusinessKind::Hotel, list->model()->recordAt(0))
                                        : InventoryPages::openAdd(list, BusinessKind::Hotel);
        QVERIFY(panel);
        QVERIFY(waitUntil([&] { return !editing || panel->isLoaded(); }));
        QCOMPARE(panel->form()->description().title, title);
        QCOMPARE(panel->submitButton()->text(), submit);
        QWidget *frame = panel->panel();
        QVERIFY(waitUntil([&] { return qAbs(frame->width() - qRound(list->width() * 0.9)) <= 1; }));
        QVERIFY(qAbs(frame->height() - qRound(list->height() * 0.8)) <= 1);
        PhotoBox *picture = panel->photoBox();
        QVERIFY(picture);
        QCOMPARE(picture->height(), 150);
        QVERIFY(picture->width() > frame->width() * 0.8);
        FormField *quantity = panel->form()->field("quantity");
        FormField *unit = panel->form()->field("unit");
        FormField *name = panel->form()->field("item_name");
        QVERIFY(quantity && unit && name);
        auto *footer = frame->findChild<QWidget *>("panelFooter");
        QVERIFY(footer);
        QCOMPARE(panel->submitButton()->parentWidget(), footer);
        QCOMPARE(panel->cancelButton()->parentWidget(), footer);
        QCOMPARE(panel->cancelButton()->text(), QString("Cancel"));
        const int footTop = footer->mapTo(frame, QPoint(0, 0)).y();
        QCOMPARE(footTop + footer->height(), frame->height());
        if (window.height() >= 768) {
            VERIFY_SEEN(picture);
            VERIFY_SEEN(name);
        }
        // Each field reached by scrolling above the footer, which stays.
        QScrollArea *scroll = nullptr;
        for (QWidget *up = name->parentWidget(); up && !scroll; up = up->parentWidget())
            scroll = qobject_cast<QScrollArea *>(up);
        QVERIFY(scroll);
        QVERIFY(scroll->mapTo(frame, QPoint(0, scroll->height())).y() <= footTop);
        for (QWidget *field : QList<QWidget *>{picture, name, panel->form()->field("category"), quantity,
                                               panel->form()->field("location"), panel->form()->field("description")}) {
            QVERIFY(field);
            scroll->ensureWidgetVisible(field, 0, 0);
            QCoreApplication::processEvents();
            if (field->height() <= scroll->viewport()->height())
                VERIFY_SEEN(field);
            QCOMPARE(footer->mapTo(frame, QPoint(0, 0)).y(), footTop);
            VERIFY_SEEN(panel->submitButton());
            VERIFY_SEEN(panel->cancelButton());
        }
        scroll->ensureWidgetVisible(quantity, 0, 0);
        QCoreApplication::processEvents();
        VERIFY_SEEN(quantity);
        VERIFY_SEEN(unit);
        QCOMPARE(quantity->mapTo(frame, QPoint(0, 0)).y(), unit->mapTo(frame, QPoint(0, 0)).y());
        QCOMPARE(unit->mapTo(frame, QPoint(0, 0)).x() - quantity->mapTo(frame, QPoint(quantity->width(), 0)).x(), 12);
        // The picture above the fields.
        QVERIFY(picture->mapTo(frame, QPoint(0, picture->height())).y() <= name->mapTo(frame, QPoint(0, 0)).y());
        QCOMPARE(panel->form()->photoRemoveButton() != nullptr, editing);
        QPushButton *choose = panel->form()->photoChooseButton();
        QVERIFY(choose);
        QCOMPARE(choose->text(), QString("Choose Image"));
        QVERIFY(!choose->icon().isNull());
        {
            // No picture: a plain light grey box, its mark and words grey;
            // the choose a button filled in the primary colour.
            scroll->ensureWidgetVisible(picture, 0, 0);
            QCoreApplication::processEvents();
            const QImage box = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const qreal k = qreal(box.width()) / picture->width();
            const QColor grey(0xEE, 0xEE, 0xEE);
            QCOMPARE(QColor(box.pixel(int(20 * k), box.height() / 2)), grey);
            int tinted = 0;
            for (int y = 0; y < box.height(); ++y)
                for (int x = 0; x < box.width(); ++x) {
                    const QColor c(box.pixel(x, y));
                    tinted += qMax(qMax(c.red(), c.green()), c.blue()) - qMin(qMin(c.red(), c.green()), c.blue()) > 24;
                }
            QCOMPARE(tinted, 0); // no lavender, no purple dashes, no blue mark
            scroll->ensureWidgetVisible(choose, 0, 0);
            QCoreApplication::processEvents();
            VERIFY_SEEN(choose);
            const QImage button = choose->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(QColor(button.pixel(button.width() - int(6 * k), button.height() / 2)), Tokens::HotelGuests::primary);
        }
        // A new item has no category until one is chosen.
        if (!editing)
            QVERIFY(panel->value("category").isEmpty());
        // A picture chosen in the edit carries a red delete mark at its top right.
        if (editing) {
            QImage chosen(8, 8, QImage::Format_RGB32);
            chosen.fill(Qt::green);
            const QString path = shop.env.dir.filePath("kettle.png");
            QVERIFY(chosen.save(path));
            panel->choosePhoto(path);
            scroll->ensureWidgetVisible(picture, 0, 0);
            QPushButton *remove = panel->form()->photoRemoveButton();
            QVERIFY(waitUntil([&] { return AppHarness::unseen(remove).isEmpty(); }));
            QCOMPARE(remove->parentWidget(), static_cast<QWidget *>(picture));
            QVERIFY(remove->x() > picture->width() - remove->width() - 16 && remove->y() <= 16);
            QCOMPARE(remove->toolTip(), QString("Remove Image"));
            remove->click();
            QVERIFY(panel->photoBox()->picked().isEmpty());
            QVERIFY(!remove->isVisible());
        }
    }

    // The institute takes a PDF as well as a picture; a file that only
    // says it is a PDF is refused.
    void instituteTakesAPdf()
    {
        Shop shop("institute");
        QVERIFY(shop.signIn("institute"));
        MembersWindow w(shop.app);
        w.nav->push(new QWidget);
        auto *screen = qobject_cast<InventoryEntryScreen *>(
            ScreenCatalogue::open(w.nav->top(), "InstituteInventoryScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(screen);
        const QString fake = shop.env.dir.filePath("fake.pdf");
        QFile f(fake);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a document");
        f.close();
        screen->choosePhoto(fake);
        QVERIFY(screen->photoBox()->picked().isEmpty());
        VERIFY_SNACK_SEEN(w, "This file could not be read. Please choose another."); // no PDF, whatever its name
        const QString bill = shop.env.dir.filePath("bill.pdf");
        QFile pdf(bill);
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n");
        pdf.close();
        screen->choosePhoto(bill);
        QCOMPARE(screen->photoBox()->picked(), bill);
        screen->setValue("item_name", "Projector");
        screen->setValue("quantity", "2");
        screen->setValue("unit_price", "28500");
        screen->submit();
        QVERIFY(waitUntil([&] { return shop.items().size() == 1; }));
        const QString stored = shop.items().first().data.value("image_path").toString();
        QVERIFY2(stored.endsWith(".pdf"), qPrintable(stored));
        QFile kept(shop.standIn.backend->uploadsDir() + "/" + stored);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll().startsWith("%PDF-"));
        QVERIFY(waitUntil([&] { return screen->isOfferOpen(); }));
        // The PDF goes with the expense as its bill, as a picture would.
        auto *form = w.window.findChild<ProductExpenseForm *>("productExpenseForm");
        QVERIFY(form);
        form->saveExpense();
        QVERIFY(waitUntil([&] { return !screen->isOfferOpen(); }));
        const auto expenses = shop.records().list(shop.owner, "expense");
        QCOMPARE(expenses.size(), 1);
        const QString expenseBill = expenses[0].data.value("bill_image").toString();
        QVERIFY2(expenseBill.endsWith(".pdf"), qPrintable(expenseBill));
        QFile sent(shop.standIn.backend->uploadsDir() + "/expense_bills/" + expenseBill.section(QLatin1Char('/'), -1));
        QVERIFY2(sent.open(QIODevice::ReadOnly) && sent.readAll().startsWith("%PDF-"), qPrintable(sent.fileName()));
    }

    // The institute's entry is checked on Save alone: each problem under its
    // field and one message saying so; nothing goes. A quantity of 0, no
    // price, no category, no date and no file are taken, and go as empty
    // texts (no file keys at all).
    void instituteEntryChecksOnSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("problems"); // key=words; empty: saved
        QTest::newRow("nothing typed") << "" << "" << "" << QStringList{"item_name=Item name is required", "quantity=Required"};
        QTest::newRow("blank name") << "   " << "3" << "" << QStringList{"item_name=Item name is required"};
        QTest::newRow("quantity no number") << "Desk" << "3a" << "" << QStringList{"quantity=Invalid"};
        QTest::newRow("price no number") << "Desk" << "3" << "1.2.3" << QStringList{"unit_price=Invalid"};
        QTest::newRow("none in stock, no price") << "Desk" << "0" << "" << QStringList{};
    }
    void instituteEntryChecksOnSave()
    {
        QFETCH(QString, name);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QStringList, problems);
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/institute_inventory", ScriptedServer::json(200, R"({"success":true})"));
        auto *screen = app.open<InventoryEntryScreen>("InstituteInventoryScreen", BusinessKind::Institute);
        QVERIFY(screen);
        // Nothing is checked while typing.
        screen->setValue("item_name", name);
        screen->setValue("quantity", quantity);
        screen->setValue("unit_price", price);
        for (const char *key : {"item_name", "quantity", "unit_price"})
            QVERIFY(screen->form()->field(key)->error().isEmpty());
        screen->submit();
        const auto sent = [&] { return app.server().requestsTo("/institute/institute_inventory"); };
        if (!problems.isEmpty()) {
            VERIFY_SNACK_SEEN(app, "Please fix the highlighted fields.");
            for (const char *key : {"item_name", "quantity", "unit_price"}) {
                QString said;
                for (const QString &p : problems)
                    if (p.startsWith(QLatin1String(key) + '='))
                        said = p.section('=', 1);
                FormField *field = screen->form()->field(key);
                QCOMPARE(field->error(), said);
                // Highlighted: the field in error keeps a red edge.
                QCOMPARE(field->property("fieldError").toBool(), !said.isEmpty());
                if (!said.isEmpty())
                    VERIFY_TEXT_SEEN(field, said);
            }
            app.settle();
            QVERIFY(sent().isEmpty());
            return;
        }
        QVERIFY(app.waitFor([&] { return !sent().isEmpty(); }));
        const QJsonObject body = sent().first().json();
        QCOMPARE(body.value("item_name").toString(), name);
        QCOMPARE(body.value("quantity").toString(), QString("0"));
        QCOMPARE(body.value("unit_price").toString(), QString());
        QCOMPARE(body.value("category").toString(), QString());
        QCOMPARE(body.value("purchase_date").toString(), QString());
        QVERIFY(body.contains("supplier") && body.contains("location") && body.contains("description"));
        QVERIFY(!body.contains("image_base64") && !body.contains("image_name"));
        QVERIFY(app.waitFor([&] { return screen->isOfferOpen(); }));
    }

    // The entry's four cards in order, the date among the additional
    // details and empty until picked, the file's card last: its box asks
    // for one and names inside itself what it takes. The quantity keeps at
    // most seven digits and nothing else.
    void instituteEntryCards()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Institute);
        auto *screen = app.open<InventoryEntryScreen>("InstituteInventoryScreen", BusinessKind::Institute);
        QVERIFY(screen);
        app.settle();
        RecordFormView *form = screen->form();
        QList<SectionCard *> cards = form->findChildren<SectionCard *>();
        std::sort(cards.begin(), cards.end(), [form](SectionCard *a, SectionCard *b) {
            return a->mapTo(form, QPoint()).y() < b->mapTo(form, QPoint()).y();
        });
        QStringList titles;
        for (SectionCard *card : cards)
            if (card->titleLabel())
                titles.append(card->titleLabel()->text());
        QCOMPARE(titles, (QStringList{"Item Details", "Stock & Pricing", "Additional Information", "Image / Document"}));
        const auto cardOf = [&](const char *key) -> QString {
            for (QWidget *w = form->field(key); w; w = w->parentWidget())
                if (auto *card = qobject_cast<SectionCard *>(w))
                    return card->titleLabel() ? card->titleLabel()->text() : QString();
            return {};
        };
        QCOMPARE(cardOf("purchase_date"), QString("Additional Information"));
        QCOMPARE(cardOf("unit_price"), QString("Stock & Pricing"));
        QCOMPARE(screen->value("purchase_date"), QString());
        QVERIFY(form->photoBox());
        QWidget *box = form->photoBox();
        QString holder;
        for (QWidget *w = box; w; w = w->parentWidget())
            if (auto *card = qobject_cast<SectionCard *>(w)) {
                holder = card->titleLabel() ? card->titleLabel()->text() : QString();
                break;
            }
        QCOMPARE(holder, QString("Image / Document"));
        for (QWidget *w = box; w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                area->ensureWidgetVisible(box, 0, 60);
                break;
            }
        app.settle();
        VERIFY_SEEN(box);
        QCOMPARE(form->photoBox()->hint(), QString("JPG, PNG or PDF  •  Max 2 MB"));
        QLabel *note = form->photoNote();
        QVERIFY(note);
        QVERIFY(!note->isVisible()); // nothing under the box until a file is picked
        QVERIFY(!form->photoChooseButton() || !form->photoChooseButton()->isVisible());
        const QImage drawn = box->grab().toImage();
        QVERIFY(!drawn.isNull());
        auto *count = qobject_cast<TextField *>(form->field("quantity"));
        QVERIFY(count && count->lineEdit());
        count->lineEdit()->setFocus();
        QTest::keyClicks(count->lineEdit(), "12a3-4567.89");
        QCOMPARE(count->value(), QString("1234567"));
    }

    // A save that gets no answer gives up after a minute, with a file as
    // without one, and says so in the entry's own words; the form keeps
    // what was typed.
    void instituteSaveGivesUpAfterAMinute_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("no file") << false;
        QTest::newRow("with a picture") << true;
    }
    void instituteSaveGivesUpAfterAMinute()
    {
        QFETCH(bool, withFile);
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Institute);
        ScriptedServer::Reply never;
        never.silent = true;
        app.server().on("POST", "/institute/institute_inventory", never);
        auto *screen = app.open<InventoryEntryScreen>("InstituteInventoryScreen", BusinessKind::Institute);
        QVERIFY(screen);
        if (withFile)
            screen->choosePhoto(writeFile(app.env.dir.filePath("desk.png"), pngBytes()));
        screen->setValue("item_name", "Desk");
        screen->setValue("quantity", "3");
        screen->submit();
        const auto sent = [&] { return app.server().requestsTo("/institute/institute_inventory"); };
        QVERIFY(app.waitFor([&] { return sent().size() == 1; }));
        QCOMPARE(sent().first().json().contains("image_base64"), withFile);
        app.advance(59'000);
        QVERIFY(screen->isSubmitting());
        QCOMPARE(screen->submitButton()->text(), QString("Saving..."));
        app.advance(1'500);
        QVERIFY(app.waitFor([&] { return !screen->isSubmitting(); }));
        VERIFY_SNACK_SEEN(app, "Error saving inventory: the request timed out");
        QCOMPARE(screen->value("item_name"), QString("Desk"));
        QCOMPARE(screen->submitButton()->text(), QString("Save Inventory"));
        QCOMPARE(sent().size(), 1);
    }

    // A picked file's Replace and Remove are marks alone beside its name,
    // their words in their tooltips: Replace asks for another file, Remove
    // drops it.
    void instituteFileMarks()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Institute);
        auto *screen = app.open<InventoryEntryScreen>("InstituteInventoryScreen", BusinessKind::Institute);
        QVERIFY(screen);
        RecordFormView *form = screen->form();
        screen->choosePhoto(writeFile(app.env.dir.filePath("desk.png"), pngBytes()));
        QVERIFY(!form->photoBox()->picked().isEmpty());
        for (QWidget *w = form->photoBox(); w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                area->ensureWidgetVisible(form->photoNote(), 0, 60);
                break;
            }
        app.settle();
        QLabel *note = form->photoNote();
        VERIFY_SEEN(note);
        QVERIFY2(note->text().startsWith("desk.png"), qPrintable(note->text()));
        const QList<std::pair<QPushButton *, QString>> marks{{form->photoChooseButton(), "Replace"},
                                                             {form->photoRemoveButton(), "Remove"}};
        for (const auto &[button, words] : marks) {
            QVERIFY(button);
            VERIFY_SEEN(button);
            QCOMPARE(button->text(), QString());
            QCOMPARE(button->toolTip(), words);
            QVERIFY(!button->icon().isNull());
            QVERIFY2(button->width() <= 48, qPrintable(words));
            // On the name's line, after it.
            const QRect at(button->mapTo(form, QPoint()), button->size());
            const QRect name(note->mapTo(form, QPoint()), note->size());
            QVERIFY2(at.top() < name.bottom() && at.bottom() > name.top() && at.left() >= name.right(), qPrintable(words));
        }
        // A long name keeps one line, cut short, its whole text in the tooltip.
        const QString longName = QString("inventory-photo-of-the-new-physics-lab-bench-%1.png").arg(QString(200, 'x'));
        screen->choosePhoto(writeFile(app.env.dir.filePath(longName), pngBytes()));
        app.settle();
        QVERIFY2(note->text().endsWith(QChar(0x2026)) && note->text().size() < longName.size(), qPrintable(note->text()));
        QVERIFY(note->toolTip().startsWith(longName + " • "));
        QVERIFY(!note->wordWrap() && note->sizeHint().height() < 2 * note->fontMetrics().height());
        QVERIFY(form->photoRemoveButton()->mapTo(form, QPoint()).x() + form->photoRemoveButton()->width() <= form->width());
        ScriptedFileSelector files;
        files.answers = {std::nullopt};
        app.click(form->photoChooseButton());
        app.settle();
        QCOMPARE(files.asked.size(), 1);
        QVERIFY(!form->photoBox()->picked().isEmpty());
        app.click(form->photoRemoveButton());
        app.settle();
        QVERIFY(form->photoBox()->picked().isEmpty());
        QVERIFY(!form->photoRemoveButton()->isVisible());
        QVERIFY(!form->photoChooseButton()->isVisible());
    }

    // The institute's purchase goes with its picture as the bill: the
    // summary names it under "Receipt", and the stored expense keeps it.
    void instituteBillGoesWithTheExpense()
    {
        EntryDesk desk("institute", BusinessKind::Institute);
        QVERIFY(desk.signedIn && desk.screen);
        auto &[shop, signedIn, w, screen] = desk;
        screen->choosePhoto(writeFile(shop.env.dir.filePath("invoice.png"), pngBytes()));
        screen->setValue("item_name", "Whiteboard");
        screen->setValue("quantity", "2");
        screen->setValue("unit_price", "1250");
        screen->submit();
        QVERIFY(waitUntil([&] { return screen->isOfferOpen(); }));
        auto *form = w.window.findChild<ProductExpenseForm *>("productExpenseForm");
        QVERIFY(form);
        QVERIFY(!form->payeeField()); // no payee asked: the supplier (none here) goes as it is
        QStringList shown;
        for (QLabel *label : form->findChildren<QLabel *>())
            if (label->isVisibleTo(form))
                shown.append(label->text());
        QVERIFY2(shown.contains("Receipt") && shown.contains("invoice.png"), qPrintable(shown.join(" | ")));
        // The unit price and the total with two decimals, as typed: no grouping.
        QVERIFY2(shown.contains("₹1250.00") && shown.contains("₹2500.00"), qPrintable(shown.join(" | ")));
        form->saveExpense();
        QVERIFY(waitUntil([&] { return !screen->isOfferOpen(); }));
        const auto expenses = shop.records().list(shop.owner, "expense");
        QCOMPARE(expenses.size(), 1);
        const QJsonObject e = expenses[0].data;
        QCOMPARE(e.value("total_amount").toDouble(), 2500.0);
        QCOMPARE(e.value("payee_name").toString(), QString());
        QCOMPARE(e.value("payment_method").toString(), QString("Cash"));
        const QString bill = e.value("bill_image").toString();
        QVERIFY2(bill.startsWith("expensereceipt/") && bill.endsWith(".png"), qPrintable(bill));
    }

    // The institute's form keeps the saved item while its purchase is
    // offered (nothing else is added meanwhile), says so while the expense
    // goes, and is empty again once the offer is answered, either way.
    void instituteFormEmptiedOnceTheOfferIsAnswered_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void instituteFormEmptiedOnceTheOfferIsAnswered()
    {
        QFETCH(bool, accept);
        EntryDesk desk("institute", BusinessKind::Institute);
        QVERIFY(desk.signedIn && desk.screen);
        InventoryEntryScreen *screen = desk.screen;
        QPushButton *submit = screen->submitButton();
        // "Save Inventory" after its mark; while it saves, a ring in the
        // mark's place before "Saving...".
        QVERIFY(!submit->icon().isNull());
        auto *ring = submit->findChild<ButtonRing *>();
        QVERIFY(ring && !ring->isVisible());
        for (const auto &[key, value] : QList<QPair<QString, QString>>{{"item_name", "Whiteboard"}, {"quantity", "2"}, {"unit_price", "1250"}})
            screen->setValue(key, value);
        screen->submit();
        QCOMPARE(submit->text(), QString("Saving..."));
        QVERIFY(ring->isVisible());
        QVERIFY(waitUntil([&] { return screen->isOfferOpen(); }));
        auto *form = desk.w.window.findChild<ProductExpenseForm *>("productExpenseForm");
        QVERIFY(form);
        QCOMPARE(desk.shop.items().size(), 1);
        QCOMPARE(screen->value("item_name"), QString("Whiteboard"));
        QCOMPARE(screen->value("quantity"), QString("2"));
        QVERIFY(!submit->isEnabled());
        // Neither Escape nor a press beside the card answers the offer.
        const QList<GlassDialog *> open = GlassDialog::openOn(screen);
        QCOMPARE(open.size(), 1);
        QTest::keyClick(open.first(), Qt::Key_Escape);
        QTest::mouseClick(open.first(), Qt::LeftButton, {}, QPoint(2, 2));
        QCoreApplication::processEvents();
        QVERIFY(screen->isOfferOpen());
        QCOMPARE(GlassDialog::openOn(screen).size(), 1);
        if (accept) {
            form->saveExpense();
            QCOMPARE(submit->text(), QString("Adding to expenses..."));
            QVERIFY(!submit->isEnabled());
            QCOMPARE(screen->value("item_name"), QString("Whiteboard"));
        } else {
            auto *no = form->findChild<QPushButton *>("expenseCancel");
            QVERIFY(no);
            QCOMPARE(no->text(), QString("No"));
            no->click();
        }
        QVERIFY(waitUntil([&] { return !screen->isOfferOpen(); }));
        QCOMPARE(desk.shop.records().list(desk.shop.owner, "expense").size(), accept ? 1 : 0);
        QVERIFY(screen->value("item_name").isEmpty());
        QVERIFY(screen->value("quantity").isEmpty());
        QVERIFY(screen->value("unit_price").isEmpty());
        QVERIFY(submit->isEnabled());
        QCOMPARE(submit->text(), QString("Save Inventory"));
        QVERIFY(!ring->isVisible());
        QVERIFY(!submit->icon().isNull());
    }

    // A session that ended while the offer stood sends nothing: the item is
    // kept, the expense said as not added.
    void instituteExpenseAfterTheSessionEndedIsNotSent()
    {
        EntryDesk desk("institute", BusinessKind::Institute);
        QVERIFY(desk.signedIn && desk.screen);
        auto *form = desk.offerFor({{"item_name", "Whiteboard"}, {"quantity", "2"}, {"unit_price", "1250"}});
        QVERIFY(form);
        auto &shop = desk.shop;
        QVERIFY(QCoro::waitFor(AuthService::logout()).isEmpty());
        QVERIFY(!AuthService::getCurrentUser());
        form->saveExpense();
        // The offer ends (the login screen says why the session ended).
        const QPointer<InventoryEntryScreen> screen(desk.screen);
        QVERIFY(waitUntil([&] { return !screen || !screen->isOfferOpen(); }));
        QVERIFY(shop.records().list(shop.owner, "expense").isEmpty());
        QCOMPARE(shop.items().size(), 1);
    }

    // A purchase without a price is still booked, at ₹0.00 with no words,
    // and said as saved (never "adding the expense failed").
    void instituteZeroPurchaseIsRecorded()
    {
        EntryDesk desk("institute", BusinessKind::Institute);
        QVERIFY(desk.signedIn && desk.screen);
        auto &[shop, signedIn, w, screen] = desk;
        screen->setValue("item_name", "Benches");
        screen->setValue("quantity", "3");
        screen->submit();
        QVERIFY(waitUntil([&] { return screen->isOfferOpen(); }));
        auto *form = w.window.findChild<ProductExpenseForm *>("productExpenseForm");
        QVERIFY(form);
        QVERIFY(labelsOf(form).contains("No unit price was entered, so the expense amount will be ₹0.00."));
        // The title says the item is saved with a green check.
        auto *dialog = w.window.findChild<GlassDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->titleIcon().code(), char32_t(0xe86c));
        QCOMPARE(dialog->titleIconColor(), Tokens::success);
        form->saveExpense();
        QVERIFY(waitUntil([&] { return !screen->isOfferOpen(); }));
        fieldsStored(shop, {{"total_amount", "0"}, {"amount_in_words", ""}, {"product_name", "Benches"}});
        VERIFY_SNACK_SEEN(shop.app, "Product added to expenses successfully.");
        const QString said = shop.app.snacks().join(" | ");
        QVERIFY2(!said.contains("adding the expense failed"), qPrintable(said));
    }

    // The saved item is told by the offer's "Inventory Saved" alone (no
    // message bar beside it), and its expense waits a minute for an answer,
    // with a bill as without one, then says it failed.
    void instituteExpenseWaitsAMinute_data()
    {
        QTest::addColumn<bool>("withBill");
        QTest::newRow("no bill") << false;
        QTest::newRow("with a bill") << true;
    }
    void instituteExpenseWaitsAMinute()
    {
        QFETCH(bool, withBill);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/institute_inventory", ScriptedServer::json(200, R"({"success":true})"));
        ScriptedServer::Reply never;
        never.silent = true;
        app.server().on("POST", "/institute/process_expense1", never);
        auto *screen = app.open<InventoryEntryScreen>("InstituteInventoryScreen", BusinessKind::Institute);
        QVERIFY(screen);
        if (withBill)
            screen->choosePhoto(writeFile(app.env.dir.filePath("bill.png"), pngBytes()));
        screen->setValue("item_name", "Whiteboard");
        screen->setValue("quantity", "2");
        screen->setValue("unit_price", "1250");
        screen->submit();
        QVERIFY(app.waitFor([&] { return screen->isOfferOpen(); }));
        QVERIFY2(!app.snacks().join(" | ").contains("Inventory saved"), qPrintable(app.snacks().join(" | ")));
        auto *form = app.find<ProductExpenseForm>("productExpenseForm");
        QVERIFY(form);
        form->saveExpense();
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/process_expense1").size() == 1; }));
        app.advance(59'000);
        QVERIFY(form->isSaving());
        app.advance(1'500);
        // Said once in a message bar; the offer over, the form emptied, nothing sent again.
        QVERIFY(app.waitFor([&] { return !screen->isOfferOpen(); }));
        const QString said = app.snack();
        QVERIFY2(said.startsWith("Inventory saved, but adding the expense failed: ") && !said.contains("[unseen"),
                 qPrintable(said));
        QVERIFY(screen->value("item_name").isEmpty());
        QVERIFY(screen->submitButton()->isEnabled());
        app.advance(120'000);
        QCOMPARE(app.server().requestsTo("/institute/process_expense1").size(), 1);
    }

    // A product the back end does not take is said in the form's words, by
    // status: a 400 with its `error` or "Invalid data", a 200 that says no
    // with its `error` or "Unknown error", a 429 in fixed words, anything
    // else by its code. While the product goes, Add Product is held with a
    // ring in place of its words; after a refusal the form keeps what was
    // typed, Add Product is free again and no expense is offered.
    void gymProductRefusals_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        const QString prefix = QStringLiteral("Error adding product: ");
        QTest::newRow("400 with its error") << 400 << QByteArray(R"({"success":false,"error":"Duplicate product"})")
                                            << prefix + "Duplicate product";
        QTest::newRow("400, a page") << 400 << QByteArray("<html>Bad Request</html>") << prefix + "Invalid data";
        QTest::newRow("400, no error") << 400 << QByteArray(R"({"success":false})") << prefix + "Invalid data";
        QTest::newRow("400, nothing") << 400 << QByteArray() << prefix + "Invalid data";
        QTest::newRow("200 refused") << 200 << QByteArray(R"({"success":false,"error":"Stock closed"})") << prefix + "Stock closed";
        QTest::newRow("200 refused, no error") << 200 << QByteArray(R"({"success":false})") << prefix + "Unknown error";
        QTest::newRow("429 with words") << 429 << QByteArray(R"({"error":"Too fast"})")
                                        << "Rate limit exceeded. Please wait a moment before trying again.";
        QTest::newRow("500") << 500 << QByteArray(R"({"error":"Database down"})") << "HTTP Error: 500";
    }
    void gymProductRefusals()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/gym/submit_inventory1",
                        ScriptedServer::Reply{status, body, body.startsWith('{') ? "application/json" : "text/html", {}, false, true});
        auto *screen = app.open<InventoryEntryScreen>("ProductInventoryScreen", BusinessKind::Gym);
        QVERIFY(screen);
        const QHash<QString, QString> typed{{"product_name", "Rope"}, {"product_category", "equipment"}, {"quantity", "2"},
                                            {"price", "249"}, {"supplier", "Muscle Mart"}};
        for (auto it = typed.cbegin(); it != typed.cend(); ++it)
            screen->setValue(it.key(), it.value());
        app.click(screen->submitButton());
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/gym/submit_inventory1").size() == 1; }));
        auto *ring = screen->submitButton()->findChild<QWidget *>("submitRing");
        QVERIFY(ring);
        QVERIFY(app.waitFor([&] { return ring->isVisible(); }, 200)); // well inside the call's time limit
        VERIFY_SEEN(ring);
        QVERIFY(!screen->submitButton()->isEnabled());
        QCOMPARE(screen->submitButton()->text(), QString());
        QVERIFY(app.server().release("/institute/gym/submit_inventory1"));
        VERIFY_SNACK_SEEN(app, said);
        QVERIFY(ring->isHidden());
        QVERIFY(app.waitFor([&] { return screen->submitButton()->isEnabled(); }));
        app.settle();
        QCOMPARE(screen->submitButton()->text(), QString("Add Product"));
        for (auto it = typed.cbegin(); it != typed.cend(); ++it)
            QCOMPARE(screen->value(it.key()), it.value());
        QVERIFY(!screen->isOfferOpen());
        QVERIFY(!app.find<ProductExpenseForm>("productExpenseForm"));
    }

    // The gym's expense goes under the page's own wait, the question closed:
    // it stands until the answer (a minute at most), then the failure is said
    // once in a message bar, with the product kept and nothing sent again.
    void gymExpenseFailsUnderItsWait_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("said");
        const QString prefix = QStringLiteral("Product was saved to inventory, but adding the expense failed: ");
        QTest::newRow("no answer in a minute") << "silent" << prefix + "request timed out";
        QTest::newRow("500, no JSON") << "500" << prefix + "HTTP Error 500";
        QTest::newRow("refused with its words") << "refused" << prefix + "Daily limit reached";
        QTest::newRow("refused without") << "bare" << prefix + "Unknown error";
        QTest::newRow("connection closed") << "hang up" << prefix + FailureTexts().answerLost;
    }
    void gymExpenseFailsUnderItsWait()
    {
        QFETCH(QString, answer);
        QFETCH(QString, said);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/gym/submit_inventory1", ScriptedServer::json(200, R"({"success":true})"));
        ScriptedServer::Reply reply;
        if (answer == QLatin1String("silent")) {
            reply.silent = true;
        } else if (answer == QLatin1String("hang up")) {
            reply.hangUp = true;
        } else if (answer == QLatin1String("500")) {
            reply.status = 500;
            reply.body = "<html>Internal Server Error</html>";
            reply.contentType = "text/html";
        } else {
            reply = ScriptedServer::json(200, answer == QLatin1String("refused") ? R"({"success":false,"message":"Daily limit reached"})"
                                                                                 : R"({"success":false})");
        }
        app.server().on("POST", "/institute/process_expense1", reply);
        auto *screen = app.open<InventoryEntryScreen>("ProductInventoryScreen", BusinessKind::Gym);
        QVERIFY(screen);
        screen->setValue("product_name", "Rope");
        screen->setValue("product_category", "equipment");
        screen->setValue("quantity", "2");
        screen->setValue("price", "249");
        screen->setValue("supplier", "Muscle Mart");
        screen->submit();
        QVERIFY(app.waitFor([&] { return screen->isOfferOpen(); }));
        auto *form = app.find<ProductExpenseForm>("productExpenseForm");
        QVERIFY(form);
        QCOMPARE(form->payeeField()->text(), QString("Muscle Mart"));
        form->saveExpense();
        QVERIFY(GlassDialog::openOn(screen).isEmpty());
        QPointer<Popup> wait = app.find<Popup>("expenseWait");
        QVERIFY(wait);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/process_expense1").size() == 1; }));
        if (answer == QLatin1String("silent")) {
            app.advance(59'000);
            QVERIFY(wait && wait->isVisible());
            QVERIFY(screen->isOfferOpen());
            app.advance(1'500);
        }
        QVERIFY(app.waitFor([&] { return !screen->isOfferOpen(); }));
        QVERIFY(!wait || wait->isHidden());
        VERIFY_SNACK_SEEN(app, said);
        app.advance(120'000);
        QCOMPARE(app.server().requestsTo("/institute/process_expense1").size(), 1);
        QCOMPARE(app.server().requestsTo("/institute/gym/submit_inventory1").size(), 1);
    }

    // The library's expense form asks every value again, pre-filled from the
    // item: each is checked in its order, and what goes names the account by
    // its token alone.
    void libraryExpenseAsksAndChecksEveryValue()
    {
        EntryDesk desk("library", BusinessKind::Library);
        QVERIFY(desk.signedIn && desk.screen);
        auto &[shop, signedIn, w, screen] = desk;
        // Its fields keep the kit's edged boxes.
        QVERIFY(!screen->form()->field("item_name")->property("softBox").toBool());
        QVERIFY(!screen->form()->field("item_name")->control()->graphicsEffect());
        screen->setValue("item_name", " Reading lamp ");
        screen->setValue("category", InventoryItems::categories(BusinessKind::Library).first().value);
        screen->setValue("quantity", "4");
        screen->setValue("location", "Hall B");
        screen->setValue("purchase_date", "2025-03-01");
        screen->setValue("purchase_cost", "1250.5");
        screen->setValue("supplier", "Lights & Co");
        screen->submit();
        QVERIFY(waitUntil([&] { return screen->isOfferOpen(); }));
        auto *form = w.window.findChild<ProductExpenseForm *>("productExpenseForm");
        QVERIFY(form);
        form->answerYes();
        RecordFormView *fields = form->form();
        const QList<QPair<QString, QString>> drafted{{"product_name", "Reading lamp"},
                                                     {"product_quantity", "4"},
                                                     {"total_amount_product", "1250.50"},
                                                     {"payment_date_product", "2025-03-01"},
                                                     {"property_address_product", "Hall B"},
                                                     {"payee_name_product", ""}, // the supplier is not carried over
                                                     {"payment_method_product", ""}};
        for (const auto &[key, value] : drafted)
            QCOMPARE(fields->value(key), value);
        // Quantity and total side by side, each under the name's width.
        QWidget *quantity = fields->field("product_quantity");
        QWidget *total = fields->field("total_amount_product");
        QWidget *name = fields->field("product_name");
        QVERIFY(quantity && total && name);
        QVERIFY(waitUntil([&] { return AppHarness::unseen(quantity).isEmpty() && AppHarness::unseen(total).isEmpty(); }));
        VERIFY_SEEN(quantity);
        VERIFY_SEEN(total);
        const auto at = [fields](QWidget *f) { return QRect(f->mapTo(fields, QPoint(0, 0)), f->size()); };
        QCOMPARE(at(quantity).top(), at(total).top());
        QVERIFY(at(quantity).right() < at(total).left());
        QVERIFY(at(quantity).width() < at(name).width() && at(total).width() < at(name).width());

        // Each check in its order, the first failing one said, nothing sent.
        const QList<std::tuple<QString, QString, QString>> checks{
            {"product_name", "  ", "Product name is required"},
            {"product_quantity", "0", "Enter a valid quantity"},
            {"product_quantity", "2.5", "Enter a valid quantity"},
            {"total_amount_product", "abc", "Enter a valid total amount"},
            {"total_amount_product", "-5", "Enter a valid total amount"},
            {"payment_date_product", "", "Payment date is required"},
            {"payment_method_product", "", "Select a payment method"},
            {"payee_name_product", " ", "Payee name is required"}};
        const QHash<QString, QString> good{{"product_name", "Reading lamp"}, {"product_quantity", "007"},
                                           {"total_amount_product", "1,250.5"}, {"payment_date_product", "2025-03-02"},
                                           {"payee_name_product", "Lights & Co"}, {"payment_method_product", "Bank Transfer"}};
        for (const auto &[key, bad, message] : checks) {
            for (auto it = good.cbegin(); it != good.cend(); ++it)
                fields->setValue(it.key(), it.key() == key ? bad : it.value());
            await(form->saveExpense());
            QCOMPARE(form->errorText(), message);
            VERIFY_TEXT_SEEN(form, form->errorText());
            QVERIFY(labelsOf(form).contains(message));
        }
        QVERIFY(shop.records().list(shop.owner, "expense").isEmpty());
        // Mended as a person types, the check's words go at once.
        form->payeeField()->clear();
        QTest::keyClicks(form->payeeField(), "Lights & Co");
        QCOMPARE(form->errorText(), QString());
        form->saveExpense();
        QVERIFY(waitUntil([&] { return !screen->isOfferOpen(); }));
        fieldsStored(shop, {{"product_name", "Reading lamp"},
                            {"product_quantity", "7"},
                            {"total_amount", "1250.5"},
                            {"amount_in_words", "Rupees One Thousand Two Hundred Fifty and Fifty Paise Only"},
                            {"payment_date", "2025-03-02"},
                            {"property_address", "Hall B"},
                            {"payee_name", "Lights & Co"},
                            {"payment_method", "Bank Transfer"}});
    }

    // The library's call: the token names the account (no id or e-mail),
    // no pincode, the quantity as parsed, the total to two decimals and in
    // the library's words.
    void libraryExpenseFieldsAsSent_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("words");
        QTest::newRow("nothing") << "0" << "0.00" << "Rupees Zero Only";
        QTest::newRow("paise only") << "0.05" << "0.05" << "Rupees Zero and Five Paise Only";
        QTest::newRow("grouped") << "1,250.5" << "1250.50" << "Rupees One Thousand Two Hundred Fifty and Fifty Paise Only";
        QTest::newRow("lakh") << "2,500,000.75" << "2500000.75" << "Rupees Twenty Five Lakh and Seventy Five Paise Only";
        QTest::newRow("hundred crore") << "1000000000" << "1000000000.00" << "Rupees One Hundred Crore Only";
    }
    void libraryExpenseFieldsAsSent()
    {
        QFETCH(QString, total);
        QFETCH(QString, sent);
        QFETCH(QString, words);
        const auto offer = InventoryPages::expenseOffer(BusinessKind::Library, {{"item_name", "Lamp"}}, "12 Hill Road",
                                                        "400050", "2025-03-05");
        QVERIFY(offer && offer->fields);
        QCOMPARE(offer->expense.quantity, QString("1")); // no quantity typed
        QCOMPARE(offer->expense.total, QString("0"));    // no cost typed
        QCOMPARE(offer->expense.address, QString());     // the item's location, not the account's
        const QHash<QString, QString> asked{{"product_name", " Lamp "}, {"product_quantity", " 012 "},
                                            {"total_amount_product", total}, {"payment_date_product", "2025-03-05"},
                                            {"property_address_product", " Hall B "}, {"payee_name_product", " Ravi "},
                                            {"payment_method_product", "Cheque"}};
        const QList<QPair<QString, QString>> expected{
            {"save_product", "1"}, {"expense_type", "new_product"}, {"property_address_product", "Hall B"},
            {"payment_date_product", "2025-03-05"}, {"pincode_product", ""}, {"payee_name_product", "Ravi"},
            {"product_name", "Lamp"}, {"product_quantity", "12"}, {"total_amount_product", sent},
            {"amount_in_words_product", words}, {"payment_method_product", "Cheque"}};
        QCOMPARE(offer->fields(asked), expected);
    }

    // The library's expense after a 429: the wait in whole minutes, rounded
    // up; none named, "later".
    void libraryExpenseRateLimitWords_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        const QString later = "Too many requests. Please try again later.";
        QTest::newRow("no wait named") << QByteArray(R"({"success":false})") << later;
        QTest::newRow("no JSON") << QByteArray("busy") << later;
        QTest::newRow("30 s") << QByteArray(R"({"retryAfter":30})") << "Too many requests. Please try again in about 1 minute(s).";
        QTest::newRow("61 s as text") << QByteArray(R"({"retryAfter":"61"})")
                                      << "Too many requests. Please try again in about 2 minute(s).";
    }
    void libraryExpenseRateLimitWords()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        const auto offer = InventoryPages::expenseOffer(BusinessKind::Library, {{"item_name", "Lamp"}}, {}, {}, "2025-03-05");
        QVERIFY(offer);
        ApiResult answer;
        answer.status = 429;
        answer.body = body;
        QCOMPARE(ApiErrors::classify(answer, offer->texts).message, said);
    }

    // The hotel's item needs its name, category and quantity only; a
    // quantity below 1 is told as such.
    void hotelItemLeavesUnitAndLocationOptional()
    {
        EntryDesk desk("hotel", BusinessKind::Hotel);
        QVERIFY(desk.signedIn && desk.screen);
        auto &[shop, signedIn, w, screen] = desk;
        screen->setValue("item_name", "Bath Towel");
        screen->setValue("category", "Bathroom");
        screen->setValue("quantity", "0");
        await(screen->submit());
        QVERIFY(shop.items().isEmpty());
        VERIFY_SNACK_SEEN(w, "Quantity must be a positive number.");
        QVERIFY(!w.snacks().contains("Item Name, Category, and Quantity are required fields."));
        screen->setValue("quantity", "40");
        screen->submit();
        QVERIFY(waitUntil([&] { return shop.items().size() == 1; }));
        const QJsonObject item = shop.items().first().data;
        QCOMPARE(item.value("item_name").toString(), QString("Bath Towel"));
        QCOMPARE(item.value("unit").toString(), QString());
        QCOMPARE(item.value("location").toString(), QString());
    }

    // An edit shows a stored amount as stored, to two decimals: never the
    // binary number's 17 digits cut to 0.28; the institute shows 0 as none
    // and an item with no category with none chosen.
    void editShowsStoredAmounts_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QString>("priceKey");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("institute 0.29") << BusinessKind::Institute << "unit_price" << 0.29 << "0.29";
        QTest::newRow("institute 12.5") << BusinessKind::Institute << "unit_price" << 12.5 << "12.50";
        QTest::newRow("institute 0") << BusinessKind::Institute << "unit_price" << 0.0 << "";
        QTest::newRow("gym 1.1") << BusinessKind::Gym << "price" << 1.1 << "1.10";
        QTest::newRow("gym 0.285") << BusinessKind::Gym << "price" << 0.285 << "0.29";
    }
    void editShowsStoredAmounts()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QString, priceKey);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        const InventoryItems::Keys keys = InventoryItems::keysOf(business);
        const QJsonObject item{{"id", 7}, {keys.name, "Chair"}, {keys.quantity, 4}, {priceKey, stored}};
        auto *page = new RecordFormPage(InventoryPages::edit(business, item));
        std::unique_ptr<RecordFormPage> owned(page);
        await(page->load());
        QCOMPARE(page->value(priceKey), shown);
        if (business == BusinessKind::Institute) {
            auto *category = qobject_cast<ChoiceField *>(page->form()->field("category"));
            QVERIFY(category);
            QCOMPARE(category->value(), QString());
            QCOMPARE(category->comboBox()->currentIndex(), -1); // not "Furniture"
        }
    }

    // The hotel's grid: a card's View shows the item's details; the
    // floating add button opens the form over the grid, and a stored item
    // closes it and shows in the grid.
    void hotelGridViewsAndAdds()
    {
        Shop shop("hotel");
        QVERIFY(shop.signIn("hotel"));
        shop.records().insert(shop.owner, "inventory_item",
                              {{"item_name", "Kettle"}, {"category", "Electronics"}, {"quantity", 3}, {"unit", "pcs"},
                               {"location", ""}, {"image_path", ""}});
        MembersWindow w(shop.app);
        auto *list = openOn<RecordDirectoryPage>(w, "InventoryViewScreen", BusinessKind::Hotel);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        QVERIFY(list->setup().actions.buttons.first().name == "view");
        list->setup().actions.onButton(list, "view", list->model()->recordAt(0));
        QVERIFY(waitUntil([&] { return !Popup::openOn(&w.window).isEmpty(); }));
        Popup *details = Popup::openOn(&w.window).last();
        const QString shown = labelsOf(details);
        for (const char *line : {"Inventory Item Details", "Item Name:", "Kettle", "Electronics", "3 pcs", "Location:", "N/A"})
            QVERIFY2(shown.contains(line), qPrintable(shown));
        QVERIFY(!shown.contains("Description:"));
        // At 90 % by 80 % of the window, the title white on the purple bar.
        QVERIFY(waitUntil([&] { return details->panel()->isVisible(); }));
        const QSize area = details->size();
        QVERIFY2(qAbs(details->panel()->width() - int(area.width() * 0.9)) <= 2, qPrintable(QString::number(details->panel()->width())));
        QVERIFY(qAbs(details->panel()->height() - int(area.height() * 0.8)) <= 2);
        QWidget *band = details->titleBand();
        QVERIFY(band && band->isVisible() && band->y() == 0 && band->width() == details->panel()->width());
        const QImage bar = band->grab().toImage();
        QCOMPARE(QColor(bar.pixel(bar.width() / 2, 2)), Tokens::HotelGuests::primary);
        QPushButton *close = details->findChild<QPushButton *>("closeDetails");
        QVERIFY(close && close->isVisible());
        QVERIFY(close->width() > details->panel()->width() * 0.8);
        // The backdrop dims the whole page, its bar too; the add button
        // floats above it, undimmed, and a press on it opens the add form
        // over the details.
        QToolButton *add = list->addButton();
        const QPoint addCentre = add->mapTo(&w.window, add->rect().center());
        QCOMPARE(w.window.childAt(addCentre), static_cast<QWidget *>(add));
        QCOMPARE(w.window.childAt(list->findChild<PageHeader *>()->mapTo(&w.window, QPoint(4, 4))), static_cast<QWidget *>(details));
        QTest::mouseClick(w.window.childAt(addCentre), Qt::LeftButton);
        QPointer<RecordFormPage> added = list->findChild<RecordFormPage *>("AddInventoryItem");
        QVERIFY(added && added->isVisible());
        QVERIFY(Popup::openOn(&w.window).contains(details));
        const QRect over = added->frame()->geometry();
        QCOMPARE(w.window.childAt(added->mapTo(&w.window, QPoint(over.left() / 2, over.center().y()))), static_cast<QWidget *>(added.data()));
        QTest::mouseClick(added, Qt::LeftButton, {}, QPoint(over.left() / 2, over.center().y()));
        QVERIFY(waitUntil([&] { return !added || !added->isVisible(); }));
        shop.app.settle();
        QVERIFY(!added);
        close->click();
        QVERIFY(waitUntil([&] { return Popup::openOn(&w.window).isEmpty(); }));

        // A described item shows its description on its card, up to three
        // lines, and as the details' last row.
        const QString described = QStringLiteral("Cordless, 1.7 litres, kept in the pantry");
        QJsonObject item = list->model()->recordAt(0);
        item.insert("description", described);
        list->setup().actions.onButton(list, "view", item);
        QVERIFY(waitUntil([&] { return !Popup::openOn(&w.window).isEmpty(); }));
        const QString withNote = labelsOf(Popup::openOn(&w.window).last());
        QVERIFY(withNote.contains("Description:") && withNote.contains(described));
        Popup::openOn(&w.window).last()->findChild<QPushButton *>("popupClose")->click();
        QVERIFY(waitUntil([&] { return Popup::openOn(&w.window).isEmpty(); }));
        QCOMPARE(list->model()->def().noteKey, QString("description"));
        QCOMPARE(list->model()->def().noteLines, 3);
        QVERIFY(list->model()->def().noteUnderLines);

        RecordFormPage *form = hotelAddFilled(list);
        QVERIFY(form);
        form->submit();
        QVERIFY(waitUntil([&] { return shop.items().size() == 2; }));
        QVERIFY(waitUntil([&] { return !list->findChild<RecordFormPage *>("AddInventoryItem") && list->loadedCount() == 2; }));
        // The answer's own words, in the grid's banner it closed onto.
        QCOMPARE(list->messageBanner()->shownText(), QString("Item added to inventory"));
        QVERIFY(!list->messageBanner()->isError());
        VERIFY_SEEN(list->messageBanner());
    }

    // The institute's search card: the count of what the back end holds
    // (not only the page loaded), Reset back to everything, Refresh, and a
    // Logout that asks first; the field over Reset and the badge below 600.
    void instituteSearchCardCountsResetsAndLogsOut()
    {
        Shop shop("institute");
        QVERIFY(shop.signIn("institute"));
        for (int i = 1; i <= 12; ++i)
            shop.records().insert(shop.owner, "inventory_item", {{"item_name", QString("Chair %1").arg(i)}, {"quantity", 1}});
        shop.records().insert(shop.owner, "inventory_item", {{"item_name", "Projector"}, {"quantity", 2}});
        auto *list = shop.app.open<RecordDirectoryPage>("ViewInstituteInventoryScreen", BusinessKind::Institute);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->loadedCount() == 10; }));
        QLabel *badge = list->countBadge();
        QVERIFY(badge);
        VERIFY_SEEN(badge);
        QCOMPARE(badge->text(), QString("13 items"));
        QVERIFY(list->findChild<QLabel *>("searchCardTitle")->text() == "Search Inventory");

        list->searchField()->setText("Projector");
        QVERIFY(waitUntil([&] { return list->appliedSearch() == "Projector" && !list->isLoading() && list->loadedCount() == 1; }));
        QCOMPARE(badge->text(), QString("1 item"));
        QPushButton *reset = list->resetButton();
        VERIFY_SEEN(reset);
        reset->click();
        QVERIFY(waitUntil([&] { return list->appliedSearch().isEmpty() && !list->isLoading() && list->loadedCount() == 10; }));
        QVERIFY(list->searchField()->text().isEmpty());
        QCOMPARE(badge->text(), QString("13 items"));

        shop.records().insert(shop.owner, "inventory_item", {{"item_name", "Bench"}, {"quantity", 4}});
        auto *refresh = list->findChild<QToolButton *>("refreshButton");
        VERIFY_SEEN(refresh);
        QCOMPARE(refresh->toolTip(), QString("Refresh"));
        refresh->click();
        QVERIFY(waitUntil([&] { return !list->isLoading() && badge->text() == "14 items"; }));

        // Below 600 the field stands over the button and the badge.
        shop.app.resize({520, 800});
        QVERIFY(waitUntil([&] {
            return list->searchField()->mapTo(list, QPoint(0, list->searchField()->height())).y()
                   <= reset->mapTo(list, QPoint(0, 0)).y();
        }));
        VERIFY_SEEN(badge);
        QCOMPARE(list->grid()->columns(), 1);
        shop.app.resize({1280, 800});
        QVERIFY(waitUntil([&] { return qAbs(list->searchField()->mapTo(list, QPoint(0, 0)).y() - reset->mapTo(list, QPoint(0, 0)).y()) < 20; }));
        QCOMPARE(list->grid()->columns(), 3);

        auto *logout = list->findChild<QToolButton *>("logoutButton");
        VERIFY_SEEN(logout);
        QCOMPARE(logout->toolTip(), QString("Logout"));
        for (const char *answer : {"logoutCancel", "logoutConfirm"}) {
            logout->click();
            QVERIFY(waitUntil([&] { return !GlassDialog::openOn(list->window()).isEmpty(); }));
            GlassDialog *asked = GlassDialog::openOn(list->window()).last();
            QVERIFY(labelsOf(asked).contains("Are you sure you want to logout?"));
            // Its title in the glass ink: only the library's receipts give theirs the page's colour.
            auto *title = asked->findChild<QLabel *>("glassDialogTitle");
            QVERIFY(title);
            QCOMPARE(title->palette().color(QPalette::WindowText).rgb(), Tokens::Glass::ink.rgb());
            asked->findChild<QPushButton *>(answer)->click();
            if (QByteArray(answer) == "logoutCancel") {
                QVERIFY(waitUntil([&] { return GlassDialog::openOn(list->window()).isEmpty(); }));
                QVERIFY(AuthService::getCurrentUser());
            }
        }
        QVERIFY(waitUntil([&] {
            return shop.app.depth() == 1 && QByteArray(shop.app.top()->metaObject()->className()) == "LoginScreen"
                   && !AuthService::getCurrentUser();
        }));
    }

    // The institute's page scrolls as one: heading, search card and cards,
    // "Load more" under them while more exist; the next page comes from the
    // button or from scrolling near the end; the content at most 1400 wide.
    void instituteLoadsMoreUnderOnePageScroll()
    {
        Shop shop("institute");
        QVERIFY(shop.signIn("institute"));
        for (int i = 1; i <= 23; ++i)
            shop.records().insert(shop.owner, "inventory_item",
                                  {{"item_name", QString("Chair %1").arg(i)}, {"quantity", 1}, {"unit_price", 10}});
        // A tall window the first page fills without scrolling.
        shop.app.resize({1920, 1500});
        auto *list = shop.app.open<RecordDirectoryPage>("ViewInstituteInventoryScreen", BusinessKind::Institute);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->loadedCount() == 10; }));
        QScrollArea *scroll = list->pageScroll();
        QVERIFY(scroll);
        auto *card = list->findChild<QWidget *>("searchCard");
        QVERIFY(card && scroll->widget()->isAncestorOf(card) && scroll->widget()->isAncestorOf(list->grid()));
        // At 1920 the content is a centred column of 1400, four cards a row.
        QVERIFY(waitUntil([&] {
            const int left = card->mapTo(list, QPoint(0, 0)).x();
            return card->width() == 1400 && qAbs(left - (list->width() - 1400) / 2) <= 10;
        }));
        QCOMPARE(list->grid()->columns(), 4);
        QVERIFY(list->grid()->width() <= 1432);

        QPushButton *more = list->loadMoreButton();
        QVERIFY(more);
        QCOMPARE(more->text(), QString("Load more"));
        QVERIFY(waitUntil([&] { return AppHarness::unseen(more).isEmpty(); }));
        VERIFY_SEEN(more);
        // Under the last card.
        const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
        QVERIFY(more->mapTo(list, QPoint(0, 0)).y()
                >= list->grid()->viewport()->mapTo(list, list->grid()->visualRect(last).bottomLeft()).y() - 8);
        more->click();
        QVERIFY(waitUntil([&] { return list->loadedCount() == 20 && !list->isRequesting(); }));
        QCOMPARE(list->countBadge()->text(), QString("23 items"));
        // The page after the first ten, none twice.
        QSet<QString> names;
        for (int i = 0; i < list->model()->rowCount(); ++i)
            names.insert(list->model()->recordAt(i).value("item_name").toString());
        QCOMPARE(names.size(), 20);

        // In a smaller window the grid scrolls with the page, not inside it,
        // the search card with it.
        shop.app.resize({1280, 800});
        QVERIFY(waitUntil([&] { return list->grid()->verticalScrollBar()->maximum() == 0 && scroll->verticalScrollBar()->maximum() > 600; }));
        const int cardTop = card->mapTo(list, QPoint(0, 0)).y();
        scroll->verticalScrollBar()->setValue(120);
        QCOMPARE(card->mapTo(list, QPoint(0, 0)).y(), cardTop - 120);
        QCOMPARE(list->loadedCount(), 20);
        // Scrolled near the end, the last page comes; then no button.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() - 200);
        QVERIFY(waitUntil([&] { return list->loadedCount() == 23 && !list->isRequesting(); }));
        QVERIFY(!more->isVisible());
        QVERIFY(!list->loadMoreSpinner()->isVisible());
    }

    // The institute's first load that fails is its error card, titled as
    // such, with why and Retry; never the empty list.
    void instituteFailedFirstLoadSaysSo_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("said");
        QTest::newRow("server error") << true << QString("Request failed (500)");
        QTest::newRow("no answer in a minute") << false << QString("Network error: the request timed out");
    }
    void instituteFailedFirstLoadSaysSo()
    {
        QFETCH(bool, answered);
        QFETCH(QString, said);
        AppHarness app({1280, 800});
        auto *list = instituteListAnswering(app, 500, R"({"success":false})");
        QVERIFY(list);
        if (!answered) {
            ScriptedServer::Reply never;
            never.silent = true;
            app.server().on("POST", "/institute/view_institute_inventory", never);
            list->findChild<QToolButton *>("refreshButton")->click();
            app.advance(59'000);
            QVERIFY(list->isLoading());
            app.advance(1'500);
        }
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        auto *title = list->findChild<QLabel *>("errorTitle");
        QVERIFY(title);
        VERIFY_SEEN(title);
        QCOMPARE(title->text(), QString("Could not load inventory."));
        // Under it the card's own words; why it failed in a message bar.
        QCOMPARE(list->errorText(), QString("Check your connection and try again."));
        VERIFY_SNACK_SEEN(app, said);
        VERIFY_SEEN(list->retryButton());
        QVERIFY(list->emptyText().isEmpty());
    }

    // A card's avatar: the picture the answer carries (a press opens it
    // over the window, a press beside closes it), a PDF's mark, or a box
    // where there is no picture to show; a press on a mark does nothing.
    void instituteCardAvatars_data()
    {
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QByteArray>("base64");
        QTest::addColumn<bool>("document");
        QTest::addColumn<bool>("opens");
        QTest::newRow("picture") << "image/png" << pngBytes().toBase64() << false << true;
        QTest::newRow("pdf") << "application/pdf" << QByteArray("JVBERi0xLjQK") << true << false;
        QTest::newRow("pdf not carried") << "application/pdf" << QByteArray() << true << false;
        QTest::newRow("none") << "" << QByteArray() << false << false;
        QTest::newRow("unreadable picture") << "image/png" << QByteArray("bm90IGEgcGljdHVyZQ==") << false << false;
    }
    void instituteCardAvatars()
    {
        QFETCH(QString, mime);
        QFETCH(QByteArray, base64);
        QFETCH(bool, document);
        QFETCH(bool, opens);
        AppHarness app({1280, 800});
        QJsonObject item{{"id", 1}, {"item_name", "Projector"}, {"quantity", 2}, {"has_image", !mime.isEmpty()}};
        if (!mime.isEmpty())
            item.insert("image_mime", mime);
        if (!base64.isEmpty())
            item.insert("image_base64", QString::fromLatin1(base64));
        const QJsonObject answer{{"success", true}, {"total", 1}, {"items", QJsonArray{item}}};
        auto *list = instituteListAnswering(app, 200, QJsonDocument(answer).toJson(QJsonDocument::Compact));
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        const QModelIndex card = list->model()->index(0, 0);
        QCOMPARE(card.data(RecordListModel::DocumentRole).toBool(), document);
        QCOMPARE(list->model()->def().photoMark, char16_t(0xe1a1)); // the box where nothing shows
        RecordCardGrid *grid = list->grid();
        auto *delegate = static_cast<RecordCardDelegate *>(grid->itemDelegate());
        const QPoint avatar = delegate->photoRect(delegate->cardRect(QRectF(grid->visualRect(card)))).center().toPoint();
        if (opens) // the picture decoded before it can be pressed
            QVERIFY(app.waitFor([&] {
                return !RecordPhotos::photoOf(card.data(RecordListModel::PhotoPathRole).toStringList()).image.isNull();
            }));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, avatar);
        app.settle();
        QPointer<ImageViewer> viewer = app.window()->findChild<ImageViewer *>();
        // Never the edit: the avatar is the picture's, or nothing.
        QVERIFY(!list->findChild<RecordFormPage *>("EditInventoryItem"));
        QCOMPARE(bool(viewer), opens);
        if (!opens)
            return;
        QVERIFY(viewer->view()->isVisible());
        QVERIFY(!viewer->view()->image().isNull());
        VERIFY_SEEN(viewer->findChild<QPushButton *>("imageViewerClose"));
        QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(app.waitFor([&] { return !viewer; }));
    }

    // A name too long for the line beside its chip takes a second line
    // whole; only one too long for two is cut (and shown whole in its tooltip).
    void instituteNamesTakeTwoLines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << "Lamp" << false;
        QTest::newRow("two lines") << "Physics laboratory reference books" << false;
        QTest::newRow("longer than two") << "Physics laboratory reference books with the complete set of solved examples" << true;
    }
    void instituteNamesTakeTwoLines()
    {
        QFETCH(QString, name);
        QFETCH(bool, cut);
        AppHarness app({1280, 800});
        const QJsonObject item{{"id", 1}, {"item_name", name}, {"category", "Books"}, {"quantity", 2}};
        const QJsonObject answer{{"success", true}, {"total", 1}, {"items", QJsonArray{item}}};
        auto *list = instituteListAnswering(app, 200, QJsonDocument(answer).toJson(QJsonDocument::Compact));
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        RecordCardGrid *grid = list->grid();
        grid->viewport()->repaint();
        const QRect card = grid->visualRect(list->model()->index(0, 0));
        QString shown;
        for (int y = card.top(); y < card.bottom() && !shown.contains(name); y += 3) {
            const QPoint at(card.left() + 40, y);
            QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(grid->viewport(), &help);
            shown = QToolTip::text();
        }
        QToolTip::hideText();
        QCOMPARE(shown.contains(name), cut);
    }

    // Pulled down from the top, the list loads again from its first page.
    void instituteListPulledDownLoadsAgain()
    {
        AppHarness app({1280, 800});
        auto *list = instituteListAnswering(
            app, 200, R"({"success":true,"total":1,"has_more":false,"items":[{"id":1,"item_name":"Projector","quantity":2}]})");
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        const auto asked = [&] { return app.server().requestsTo("/institute/view_institute_inventory"); };
        QCOMPARE(asked().size(), 1);
        QVERIFY(list->pull());
        QWidget *surface = list->grid()->viewport();
        const QPoint from(40, 20);
        QTest::mousePress(surface, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(surface, from + QPoint(0, 15 * i));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, from + QPoint(0, 150));
        QVERIFY(app.waitFor([&] { return asked().size() == 2 && !list->isLoading() && !list->pull()->isRefreshing(); }));
        const QJsonObject sent = asked().last().json();
        QCOMPARE(sent.value("action").toString(), QString("list"));
        QCOMPARE(sent.value("offset").toInt(-1), 0);
        QCOMPARE(list->loadedCount(), 1);
    }

    // A refresh that fails after the list has loaded keeps the cards shown
    // and says why over them; only an empty list becomes the error card.
    void instituteFailedRefreshKeepsTheCards_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        QTest::newRow("refused with its reason") << 200 << QByteArray(R"({"success":false,"error":"Database busy"})")
                                                 << QString("Database busy");
        QTest::newRow("refused without one") << 200 << QByteArray(R"({"success":false})") << QString("Request failed (200)");
        QTest::newRow("server error") << 500 << QByteArray(R"({"success":false})") << QString("Request failed (500)");
        QTest::newRow("rate limited") << 429 << QByteArray("{}")
                                      << QString("Too many requests. Please wait a minute and try again.");
    }
    void instituteFailedRefreshKeepsTheCards()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        AppHarness app({1280, 800});
        auto *list = instituteListAnswering(
            app, 200,
            R"({"success":true,"total":2,"has_more":false,"items":[{"id":1,"item_name":"Projector","quantity":2},)"
            R"({"id":2,"item_name":"Whiteboard","quantity":1}]})");
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->loadedCount() == 2; }));
        app.server().on("POST", "/institute/view_institute_inventory", ScriptedServer::json(status, body));
        auto *refresh = list->findChild<QToolButton *>("refreshButton");
        QVERIFY(refresh);
        refresh->click();
        VERIFY_SNACK_SEEN(app, said);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        QCOMPARE(list->loadedCount(), 2);
        QCOMPARE(list->model()->recordAt(0).value("item_name").toString(), QString("Projector"));
        QVERIFY(list->grid()->isVisible());
        QVERIFY(!list->findChild<QLabel *>("errorTitle") || !list->findChild<QLabel *>("errorTitle")->isVisible());
        QCOMPARE(list->countBadge()->text(), QString("2 items"));
    }

    // An institute card: the category chip, the stock badge and three rows
    // of two cells, money grouped, empty values as the card words them.
    void instituteCardsShowTheirCells_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("bare") << R"({"id":1,"item_name":"Lamp","quantity":3,"unit_price":2.5,"purchase_date":"2024-03-05"})"
                              << "N/A" << "IN STOCK"
                              << QStringList{"Qty: 3", "N/A", "Date: 5/3/2024", "Unit: ₹2.50", "Supplier: N/A", "Total: ₹7.50"};
        QTest::newRow("full") << R"({"id":2,"item_name":"Desk","category":"furniture","quantity":"4","unit_price":"1250",)"
                                 R"("purchase_date":"05-03-2024","supplier":"Oak & Co","location":"Room 4"})"
                              << "FURNITURE" << "IN STOCK"
                              << QStringList{"Qty: 4", "Room 4", "Date: N/A", "Unit: ₹1,250.00", "Oak & Co", "Total: ₹5,000.00"};
        QTest::newRow("none left") << R"({"id":3,"item_name":"Chalk","quantity":0,"unit_price":5})" << "N/A" << "OUT OF STOCK"
                                   << QStringList{"Qty: 0", "N/A", "Date: N/A", "Unit: ₹5.00", "Supplier: N/A", "Total: ₹0.00"};
        QTest::newRow("described") << R"({"id":4,"item_name":"Globe","quantity":1,"unit_price":900,"description":" Political, 30 cm "})"
                                   << "N/A" << "IN STOCK"
                                   << QStringList{"Qty: 1", "N/A", "Date: N/A", "Unit: ₹900.00", "Supplier: N/A", "Total: ₹900.00"};
    }
    void instituteCardsShowTheirCells()
    {
        QFETCH(QString, answer);
        QFETCH(QString, chip);
        QFETCH(QString, badge);
        QFETCH(QStringList, cells);
        AppHarness app({1280, 800});
        auto *list = instituteListAnswering(app, 200, QStringLiteral(R"({"success":true,"total":1,"items":[%1]})").arg(answer).toUtf8());
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        const QModelIndex card = list->model()->index(0, 0);
        QCOMPARE(card.data(RecordListModel::TitleChipRole).toString(), chip);
        QCOMPARE(card.data(RecordListModel::BadgeRole).toString(), badge);
        QStringList shown;
        for (const QVariant &line : card.data(RecordListModel::LinePartsRole).toList())
            shown.append(line.toStringList().value(1));
        QCOMPARE(shown, cells);
        // The description, when there is one, on up to two lines under the badge.
        const QString description = QJsonDocument::fromJson(answer.toUtf8()).object().value("description").toString().trimmed();
        QCOMPARE(card.data(RecordListModel::NoteRole).toString(), description);
        QCOMPARE(list->model()->def().noteLines, 2);
        QVERIFY(!list->model()->def().noteUnderLines);
        // Its buttons stay inside the card.
        RecordCardGrid *grid = list->grid();
        auto *delegate = static_cast<RecordCardDelegate *>(grid->itemDelegate());
        const QRectF rect = delegate->cardRect(QRectF(grid->visualRect(card)));
        for (const QRectF &button : delegate->actionRects(rect))
            QVERIFY(rect.contains(button));
    }

    // A card's cells stay whole at every width of the grid: a date beside
    // a unit price, a supplier beside a total of tens of thousands, a long
    // category beside a short name or one on two lines; only a text no card could hold is cut,
    // whole in the card's tooltip.
    void instituteCellsStayWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        for (const auto &[width, columns] : QList<QPair<int, int>>{{1366, 4}, {1300, 4}, {1299, 3}, {950, 3}, {949, 2}, {800, 2}, {700, 2}, {650, 2}, {620, 2}, {600, 2}, {599, 1}, {360, 1}})
            QTest::addRow("%d", width) << width << columns;
    }
    void instituteCellsStayWhole()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        AppHarness app({width, 900});
        const QString tooLong = QStringLiteral("Shree Ganesh Educational Furniture and Laboratory Suppliers of Eastern India");
        auto *list = instituteListAnswering(
            app, 200,
            QStringLiteral(R"({"success":true,"total":2,"items":[)"
                           R"({"id":1,"item_name":"Smart Board","quantity":2,"unit_price":21000,"purchase_date":"2026-12-29",)"
                           R"("supplier":"Acme Boards","location":"Room 12"},)"
                           R"({"id":2,"item_name":"Desk","quantity":1,"unit_price":1500,"supplier":"%1"},)"
                           R"({"id":3,"item_name":"Mop","category":"Cleaning Supplies","quantity":6,"unit_price":120},)"
                           R"({"id":4,"item_name":"Bunsen burner","category":"Lab Equipment","quantity":6,"unit_price":900}]})")
                .arg(tooLong)
                .toUtf8());
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->loadedCount() == 4; }));
        app.settle();
        RecordCardGrid *grid = list->grid();
        QCOMPARE(grid->columns(), columns);
        const auto tipOver = [&](const QString &name) {
            QModelIndex card;
            for (int row = 0; row < list->model()->rowCount(); ++row)
                if (list->model()->index(row, 0).data(RecordListModel::TitleRole).toString() == name)
                    card = list->model()->index(row, 0);
            if (!card.isValid())
                return QStringLiteral("no card ") + name;
            QToolTip::hideText();
            const QRect cell = grid->visualRect(card);
            const QPoint at = cell.center();
            QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(grid->viewport(), &help);
            const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
            QToolTip::hideText();
            return tip;
        };
        const QStringList cells = [&] {
            QStringList shown;
            for (int row = 0; row < list->model()->rowCount(); ++row)
                for (const QVariant &line : list->model()->index(row, 0).data(RecordListModel::LinePartsRole).toList())
                    shown.append(line.toStringList().value(1));
            return shown;
        }();
        QVERIFY2(cells.contains("Date: 29/12/2026") && cells.contains("Total: ₹42,000.00"), qPrintable(cells.join(" | ")));
        // (A tooltip shown stays up a while: the cards with none first.)
        const QString firstCut = tipOver("Smart Board");
        QVERIFY2(firstCut.isEmpty(), qPrintable(firstCut));
        const QString chipCut = tipOver("Mop");
        QVERIFY2(chipCut.isEmpty(), qPrintable(chipCut));
        // A name on two lines leaves the chip its room on cards of 300 and more.
        const QString besideTwoLines = tipOver("Bunsen burner");
        QVERIFY2(grid->visualRect(list->model()->index(0, 0)).width() < 300 || besideTwoLines.isEmpty(), qPrintable(besideTwoLines));
        const QString supplierCut = tipOver("Desk");
        QVERIFY2(supplierCut.contains(tooLong), qPrintable(supplierCut));
    }

    // The gym's and the library's import cards name each column by its
    // letter, in order, between the opening line and the tip (an empty line
    // after the first and before the tip); the tip says how photos go.
    void importCardsSayTheColumns_data()
    {
        QTest::addColumn<BusinessKind>("business");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("sendAll");
        const QString opening = QStringLiteral("Upload an Excel file (.xlsx or .xls) with the following column order:");
        QTest::newRow("gym") << BusinessKind::Gym
                             << QStringList{opening, "", "Column A: Product Name *",
                                            "Column B: Category * (equipment, supplement, apparel, accessory, other)",
                                            "Column C: Quantity *", "Column D: Price *", "Column E: Supplier Name",
                                            "Column F: Purchase Date", "Column G: Description", "",
                                            "Tip: Click on any photo cell to add product photo. Edit any text cell to modify data."}
                             << "Add All Products";
        QTest::newRow("library") << BusinessKind::Library
                                 << QStringList{opening, "", "Column A: Item Name *", "Column B: Category *", "Column C: Quantity",
                                                "Column D: Location", "Column E: Condition", "Column F: Purchase Date",
                                                "Column G: Purchase Cost", "Column H: Supplier", "Column I: Description",
                                                "Column J: Notes", "", "Tip: Click on any photo cell to add item photo.",
                                                "Entries that cannot be inserted are skipped and listed when the import finishes."}
                                 << "Add All Items";
    }
    void importCardsSayTheColumns()
    {
        QFETCH(BusinessKind, business);
        QFETCH(QStringList, expected);
        QFETCH(QString, sendAll);
        RecordImportTab tab(*InventoryPages::importPlan(business));
        auto *instructions = tab.findChild<QLabel *>("instructions");
        QVERIFY(instructions);
        QCOMPARE(instructions->text().split('\n'), expected);
        QCOMPARE(InventoryPages::importPlan(business)->texts.sendAll, sendAll);
    }

    // The hotel's grid by the window's width: three columns above 800, two
    // above 500, else one; up to 500 "View Details" across the card above
    // Edit and Delete halves, wider View, Edit and Delete abreast.
    void hotelCardsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("viewAlone");
        QTest::addColumn<int>("picture"); // the picture area's height
        QTest::addColumn<double>("ratio"); // a cell's width to its height
        QTest::newRow("1280") << 1280 << 3 << false << 150 << 0.8;
        QTest::newRow("801") << 801 << 3 << false << 150 << 0.8;
        QTest::newRow("800") << 800 << 2 << false << 150 << 0.8;
        QTest::newRow("600") << 600 << 2 << false << 150 << 0.8;
        QTest::newRow("501") << 501 << 2 << false << 150 << 0.8;
        QTest::newRow("500") << 500 << 1 << true << 110 << 1.2;
        QTest::newRow("451") << 451 << 1 << true << 110 << 1.2;
        QTest::newRow("450") << 450 << 1 << true << 120 << 400.0 / 418;
        QTest::newRow("432") << 432 << 1 << true << 120 << 1.0;
        QTest::newRow("420") << 420 << 1 << true << 120 << 400.0 / 388;
    }
    void hotelCardsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(bool, viewAlone);
        Shop shop("hotel");
        MembersWindow w(shop.app);
        const QString longName = QStringLiteral("Do-not-disturb card for the front desk");
        auto *list = hotelGridWithKettle(shop, w, width, {{"item_name", longName}, {"category", "Other"}, {"quantity", 88},
                                                          {"unit", "pcs"}, {"location", "Reception"}, {"image_path", ""}});
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return list->grid()->columns() == columns; }));
        // The page's own heading on the strip under the bar.
        auto *strip = list->findChild<QLabel *>("productStripName");
        QVERIFY(strip && strip->isVisibleTo(list));
        QCOMPARE(strip->text(), QString("Hotel Inventory Management"));
        auto *line = list->findChild<QLabel *>("productStripLine");
        QVERIFY(line && line->isVisibleTo(list));
        QCOMPARE(line->text(), QString("Manage your hotel inventory efficiently"));
        QVERIFY(!list->searchField()->isVisibleTo(list)); // the grid alone under the strip

        RecordCardGrid *grid = list->grid();
        auto *delegate = static_cast<RecordCardDelegate *>(grid->itemDelegate());
        QCOMPARE(delegate->leadActionAlone(), viewAlone);
        QFETCH(int, picture);
        QCOMPARE(delegate->coverHeight(), picture);
        // The cards' shape by the width: 0.8 in columns; one column 1.2
        // above 450, else 400 over the width less the grid's sides. A card
        // grows taller than that only to hold its words whole.
        QFETCH(double, ratio);
        const QSize cell = grid->cardSize();
        const QMarginsF around = delegate->look().margins;
        const qreal across = cell.width() - around.left() - around.right();
        const qreal byRule = grid->cardHeightFor(cell.width(), width) - around.top() - around.bottom();
        QVERIFY2(qAbs(across / byRule - ratio) < 0.01, qPrintable(QStringLiteral("%1 over %2").arg(across).arg(byRule)));
        QVERIFY2(cell.height() >= int(byRule + around.top() + around.bottom()), qPrintable(QStringLiteral("%1x%2").arg(cell.width()).arg(cell.height())));
        const QRectF card = delegate->cardRect(QRectF(grid->visualRect(list->model()->index(0, 0))));
        const QList<QRectF> b = delegate->actionRects(card);
        QCOMPARE(b.size(), 3);
        if (viewAlone) {
            QVERIFY(b[0].bottom() < b[1].top());                       // its own row, above
            QCOMPARE(b[1].top(), b[2].top());                           // Edit and Delete abreast
            QVERIFY(qAbs(b[0].width() - (b[2].right() - b[1].left())) < 1); // as wide as both
        } else {
            QCOMPARE(b[0].top(), b[1].top());
            QCOMPARE(b[1].top(), b[2].top());
        }
        // Every button and line inside the card.
        for (const QRectF &r : b)
            QVERIFY(card.contains(r));
        // Each button's words whole; a name too long for its line cut there
        // with an ellipsis (not wrapped), a short one whole.
        for (int row = 0; row < 2; ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const QStyleOptionViewItem option = cardOption(grid, row);
            const QStringList cut = delegate->cutTexts(option, index);
            for (const QString &button : {"View", "View Details", "Edit", "Delete"})
                QVERIFY2(!cut.contains(button), qPrintable(cut.join('|')));
            // Each keeping its mark before its words, all three alike.
            QCOMPARE(delegate->unmarkedActions(option, index), QStringList());
            const QString name = index.data(RecordListModel::TitleRole).toString();
            QCOMPARE(cut.contains(name), name == longName);
        }
        // A press on the lone View opens the details.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->actionCentre(list->model()->index(0, 0), "view"));
        QVERIFY(waitUntil([&] { return !Popup::openOn(&w.window).isEmpty(); }));
        QVERIFY(labelsOf(Popup::openOn(&w.window).last()).contains("Inventory Item Details"));
    }

    // The hotel grid as drawn at each width: its bar in the hotel's purple
    // alone, the foot's corners rounded onto the page; each detail value
    // starts right after its label's 70 px column, on one line however long.
    void hotelGridAsDrawn_data()
    {
        QTest::addColumn<int>("width");
        for (const int width : {1400, 801, 800, 501, 500, 450, 360})
            QTest::newRow(qPrintable(QString::number(width))) << width;
    }
    void hotelGridAsDrawn()
    {
        QFETCH(int, width);
        Shop shop("hotel");
        MembersWindow w(shop.app);
        auto *list = hotelGridWithKettle(shop, w, width,
                                         {{"item_name", "Sheets"}, {"category", "Linens"}, {"quantity", 40}, {"unit", "pcs"},
                                          {"location", "Linen room behind the laundry on the second floor, east wing"},
                                          {"image_path", ""}});
        QVERIFY(list);
        shop.app.settle();

        auto *header = list->findChild<PageHeader *>();
        QVERIFY(header);
        const QImage band = list->grab(QRect(header->mapTo(list, QPoint(0, 0)), header->size())).toImage();
        const QColor purple = Tokens::HotelGuests::primary;
        for (const QPoint at : {QPoint(3, 3), QPoint(band.width() - 4, 3), QPoint(band.width() / 2, band.height() - 2),
                                QPoint(band.width() - 4, band.height() / 2)})
            QVERIFY2(QColor(band.pixel(at)) == purple, qPrintable(QColor(band.pixel(at)).name()));
        for (const QPoint at : {QPoint(1, band.height() - 2), QPoint(band.width() - 2, band.height() - 2)}) {
            const QColor ground(band.pixel(at));
            QVERIFY2(ground.red() > 200 && ground.green() > 200, qPrintable(ground.name()));
        }

        RecordCardGrid *grid = list->grid();
        auto *delegate = static_cast<RecordCardDelegate *>(grid->itemDelegate());
        for (int row = 0; row < 2; ++row) {
            DrawnPlacesDevice device(4000);
            paintCard(device, delegate, cardOption(grid, row), list->model()->index(row, 0));
            const auto placeOf = [&](const QString &start) {
                QList<QPair<QString, QRectF>> found;
                for (const auto &[shown, box] : device.engine.texts)
                    if (shown.startsWith(start))
                        found.append({shown, box});
                return found;
            };
            const QString name = list->model()->index(row, 0).data(RecordListModel::TitleRole).toString();
            const auto label = placeOf(QStringLiteral("Category:"));
            const auto category = placeOf(name == QLatin1String("Kettle") ? QStringLiteral("Electronics") : QStringLiteral("Linens"));
            QCOMPARE(label.size(), 1);
            QCOMPARE(category.size(), 1);
            QVERIFY2(qAbs(category.first().second.left() - label.first().second.left() - 70) < 0.5,
                     qPrintable(QStringLiteral("label at %1, value at %2").arg(label.first().second.left()).arg(category.first().second.left())));
            if (name == QLatin1String("Sheets")) {
                // The long place on its one line, cut there.
                const auto place = placeOf(QStringLiteral("Linen room"));
                QCOMPARE(place.size(), 1);
                QVERIFY2(place.first().first.endsWith(QChar(0x2026)), qPrintable(place.first().first));
                QCOMPARE(place.first().second.left(), category.first().second.left());
            }
            // Every label whole in its column.
            for (const QString &whole : {"Category:", "Quantity:", "Location:"})
                QCOMPARE(placeOf(whole).size(), 1);
        }
    }

    // The details panel shows the item's picture, or says it is not to be
    // had; an item without one shows none.
    void hotelDetailsShowThePicture()
    {
        Shop shop("hotel");
        QVERIFY(shop.signIn("hotel"));
        MembersWindow w(shop.app);
        auto *list = openOn<RecordDirectoryPage>(w, "InventoryViewScreen", BusinessKind::Hotel);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading(); }));
        for (const QString &address : {QStringLiteral("/institute/uploads/none/missing.png"), QString()}) {
            QJsonObject item{{"id", 7}, {"item_name", "Kettle"}, {"quantity", 1}, {"item_image", address}};
            list->setup().actions.onButton(list, "view", item);
            QVERIFY(waitUntil([&] { return !Popup::openOn(&w.window).isEmpty(); }));
            Popup *details = Popup::openOn(&w.window).last();
            auto *picture = details->findChild<QWidget *>("inventoryItemPicture");
            if (address.isEmpty()) {
                QVERIFY(!picture);
            } else {
                QVERIFY(picture && picture->isVisibleTo(details));
                auto *missing = details->findChild<QLabel *>("pictureNotAvailable");
                QVERIFY(missing);
                QVERIFY(waitUntil([&] { return missing->isVisibleTo(details); }));
                QCOMPARE(missing->text(), QString("Image not available"));
            }
            details->findChild<QPushButton *>("closeDetails")->click();
            QVERIFY(waitUntil([&] { return Popup::openOn(&w.window).isEmpty(); }));
        }
    }

    // Every delete of an item names it, and the note after it tells the
    // back end's restore window.
    void hotelDeleteNamesTheItemAndItsWindow()
    {
        Shop shop("hotel");
        QVERIFY(shop.signIn("hotel"));
        shop.records().insert(shop.owner, "inventory_item",
                              {{"item_name", "Kettle"}, {"category", "Electronics"}, {"quantity", 3}, {"image_path", ""}});
        MembersWindow w(shop.app);
        auto *list = openOn<RecordDirectoryPage>(w, "InventoryViewScreen", BusinessKind::Hotel);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        const auto [asked, askedShare, note] = deleteFirstCard(&w.window, list);
        QVERIFY2(asked.contains("Are you sure you want to delete \"Kettle\"?"), qPrintable(asked));
        QVERIFY(note);
        const QString told = labelsOf(note);
        QVERIFY2(told.contains("\"Kettle\" has been moved to trash."), qPrintable(told));
        QVERIFY2(told.contains("within 30 days. After 30 days"), qPrintable(told));
        QVERIFY2(told.contains("Restore before (IST):\n20"), qPrintable(told));
    }

    // The note after a hotel delete says what the back end's answer says:
    // its name for the item, its window in both places and its date in a
    // box of its own; without them the confirmed name, 30 days and no date.
    // It stays until its OK.
    void hotelDeleteNoteReadsTheAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QString>("notSaid");
        QTest::newRow("all") << QByteArray(R"x({"success":true,"data":{"item_name":"Kettle (1.7 l)","restore_window_days":"45",)x"
                                           R"x("permanent_delete_date":"2027-02-12 10:00:00"}})x")
                             << QStringList{"\"Kettle (1.7 l)\" has been moved to trash.", "within 45 days. After 45 days",
                                            "Restore before (IST):\n2027-02-12 10:00:00\n"}
                             << "30 days";
        QTest::newRow("bare") << QByteArray(R"({"success":true})")
                              << QStringList{"\"Kettle\" has been moved to trash.", "within 30 days. After 30 days"}
                              << "Restore before";
        QTest::newRow("no number") << QByteArray(R"({"success":true,"data":{"restore_window_days":"forty"}})")
                                   << QStringList{"within 30 days. After 30 days"} << "forty";
    }
    void hotelDeleteNoteReadsTheAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, said);
        QFETCH(QString, notSaid);
        AppHarness app({1280, 800});
        const QString path = QStringLiteral("/institute/inventory_mobile1");
        auto *list = hotelGridOfOne(app, [answer](const ScriptedServer::Request &) {
            ScriptedServer::Reply reply = ScriptedServer::json(200, answer);
            reply.held = true;
            return reply;
        });
        QVERIFY(list);
        // Behind both dialogs the window at 54 % black: a spot beside their
        // cards keeps 46 % of the light it had before them.
        const QPoint beside(12, app.window()->height() - 12);
        const auto spot = [&] { return app.window()->grab(QRect(beside, QSize(1, 1))).toImage().pixelColor(0, 0); };
        const QColor bare = spot();
        const auto dimmedBehind = [&](const QColor &now) {
            for (const auto &[was, is] : {std::pair{bare.red(), now.red()}, {bare.green(), now.green()}, {bare.blue(), now.blue()}})
                if (qAbs(is - qRound(was * 0.46)) > 3)
                    return false;
            return true;
        };
        // Both dialogs on plain white panels, the question's rounded 12 and
        // the note's 16: white just inside a corner, the dimmed window at it.
        const auto whitePanel = [](GlassDialog *dialog, int radius) {
            QWidget *card = dialog->card();
            const auto at = [&](int x, int y) {
                return dialog->grab(QRect(card->mapTo(dialog, QPoint(x, y)), QSize(1, 1))).toImage().pixelColor(0, 0);
            };
            const int inset = qCeil(radius * 0.3) + 1; // inside the corner's curve, outside a wider one's
            QString why;
            for (const QPoint &spot : {QPoint(card->width() / 2, 4), QPoint(4, card->height() / 2), QPoint(inset, inset),
                                       QPoint(card->width() - 1 - inset, card->height() - 1 - inset)})
                if (const QColor c = at(spot.x(), spot.y()); c.red() < 253 || c.green() < 253 || c.blue() < 253)
                    why += QStringLiteral("%1 at %2,%3; ").arg(c.name()).arg(spot.x()).arg(spot.y());
            if (const QColor c = at(0, 0); c.lightness() > 200)
                why += QStringLiteral("corner %1; ").arg(c.name());
            return why;
        };
        // While it runs, Delete keeps its red with a small white ring in place of its words.
        QTimer::singleShot(0, [&] {
            const QColor asking = spot();
            QVERIFY(waitUntil([&] { return !app.server().requestsTo(path).isEmpty()
                                           && app.server().requestsTo(path).last().json().contains("delete_item"); }));
            QPushButton *busy = nullptr;
            for (GlassDialog *d : GlassDialog::openOn(app.window()))
                if (auto *ring = d->findChild<QWidget *>("deletingRing"))
                    busy = qobject_cast<QPushButton *>(ring->parentWidget());
            QVERIFY(busy);
            QVERIFY(busy->text().isEmpty() && busy->isEnabled());
            VERIFY_SEEN(busy->findChild<QWidget *>("deletingRing"));
            const QString grey = whitePanel(GlassDialog::of(busy), 12);
            QVERIFY2(grey.isEmpty(), qPrintable(grey));
            // The warning's words on the panel itself, in no box of their own.
            auto *warned = GlassDialog::of(busy)->findChild<QLabel *>("confirmNote");
            QVERIFY(warned);
            VERIFY_SEEN(warned);
            const QPoint edge = warned->mapTo(GlassDialog::of(busy), QPoint(warned->width() - 3, warned->height() / 2));
            const QColor under = GlassDialog::of(busy)->grab(QRect(edge, QSize(1, 1))).toImage().pixelColor(0, 0);
            QVERIFY2(under.red() >= 253 && under.green() >= 253 && under.blue() >= 253, qPrintable(under.name()));
            QVERIFY(app.server().release(path));
            QVERIFY2(dimmedBehind(asking), qPrintable(QStringLiteral("%1 over %2").arg(asking.name(), bare.name())));
        });
        const auto [asked, askedShare, note] = deleteFirstCard(app.window(), list);
        // The question at 80 % of the window's width, the note at 85 %.
        QVERIFY2(qAbs(askedShare - 0.8) < 0.01, qPrintable(QString::number(askedShare)));
        QVERIFY2(asked.contains("Are you sure you want to delete \"Kettle\"?\n")
                     && asked.contains("This item will be moved to trash and can be restored within 30 days from Customer Support."),
                 qPrintable(asked));
        QVERIFY(note);
        QVERIFY2(qAbs(qreal(note->card()->width()) / note->width() - 0.85) < 0.01, qPrintable(QString::number(note->card()->width())));
        const QString told = labelsOf(note);
        QVERIFY2(told.contains("Item Moved to Trash"), qPrintable(told));
        for (const QString &line : said)
            QVERIFY2(told.contains(line), qPrintable(told));
        QVERIFY2(!told.contains(notSaid), qPrintable(told));
        QVERIFY2(told.contains("Restoration can be performed via the \"Deleted Data\" section in Customer Support."), qPrintable(told));
        // The green mark on its faint green disc above the title; the date bold.
        auto *badge = note->findChild<RoundBadge *>("doneBadge");
        QVERIFY(badge);
        VERIFY_SEEN(badge);
        QCOMPARE(badge->look().ink, QColor(0x28, 0xA7, 0x45));
        if (auto *date = note->findChild<QLabel *>("noteRest"))
            QVERIFY(date->font().bold());
        else
            QVERIFY(!told.contains("Restore before"));
        // The disc first, the title under it, both in the card's middle; the
        // name and the warning lines centred under them.
        auto *title = note->findChild<QLabel *>("glassDialogTitle");
        QVERIFY(title);
        const auto inCard = [&](QWidget *w) { return QRect(w->mapTo(note->card(), QPoint(0, 0)), w->size()); };
        QVERIFY2(inCard(badge).bottom() < inCard(title).top(),
                 qPrintable(QStringLiteral("badge %1, title %2").arg(inCard(badge).bottom()).arg(inCard(title).top())));
        QVERIFY(qAbs(inCard(badge).center().x() - note->card()->width() / 2) <= 2);
        QVERIFY(title->alignment() & Qt::AlignHCenter);
        const auto lineWith = [&](const QString &words) -> QLabel * {
            for (QLabel *l : note->findChildren<QLabel *>())
                if (l->text().contains(words))
                    return l;
            return nullptr;
        };
        for (const QString &words : {QStringLiteral("has been moved to trash."), QStringLiteral("You can restore this data within")}) {
            QLabel *line = lineWith(words);
            QVERIFY2(line && (line->alignment() & Qt::AlignHCenter), qPrintable(words));
        }
        // The name's line as large as the warning's, set apart by the colour alone.
        const int nameSize = QFontInfo(lineWith("has been moved to trash.")->font()).pixelSize();
        const int warningSize = QFontInfo(lineWith("You can restore this data within")->font()).pixelSize();
        QVERIFY2(nameSize == warningSize, qPrintable(QStringLiteral("%1 against %2").arg(nameSize).arg(warningSize)));
        // Where to restore from in a box of the info tint, bluish where the
        // date's warning box (when shown) is warm.
        app.settle();
        const auto fillOf = [&](QWidget *box) {
            const QPoint at = box->mapTo(note, QPoint(box->width() - 5, box->height() / 2));
            return note->grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0);
        };
        QLabel *where = lineWith("Restoration can be performed via the");
        QVERIFY(where);
        VERIFY_SEEN(where);
        const QColor info = fillOf(where);
        QVERIFY2(info.blue() > info.red() + 8 && info.green() > info.red() + 6, qPrintable(info.name()));
        if (auto *lead = note->findChild<QLabel *>("noteLead")) {
            const QColor warm = fillOf(lead->parentWidget());
            QVERIFY2(warm.red() > warm.blue() + 8, qPrintable(warm.name()));
        }
        QVERIFY(waitUntil([&] { return GlassDialog::openOn(app.window()) == QList<GlassDialog *>{note}; }));
        app.settle();
        const QString grey = whitePanel(note, 16);
        QVERIFY2(grey.isEmpty(), qPrintable(grey));
        const QColor noting = spot();
        QVERIFY2(dimmedBehind(noting), qPrintable(QStringLiteral("%1 over %2").arg(noting.name(), bare.name())));
        // Only its OK, across it, closes it.
        QTest::keyClick(note, Qt::Key_Escape);
        app.settle();
        QVERIFY(GlassDialog::openOn(app.window()).contains(note));
        QPushButton *ok = note->findChild<QPushButton *>("successOk");
        QVERIFY(ok && ok->isVisible());
        QVERIFY(ok->height() >= 48 && ok->width() > note->card()->width() * 0.8);
        VERIFY_SEEN(ok);
        ok->click();
        QVERIFY(waitUntil([&] { return GlassDialog::openOn(app.window()).isEmpty(); }));
    }

    // The grid's load that fails says why in the red banner under the
    // strip, not in a message bar, and for five seconds only, in the
    // grid's own words for each failure.
    void hotelGridFailureInItsBanner_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("said"); // the banner's words, or their start where they end with the failure's own
        QTest::addColumn<bool>("whole");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"error":"Inventory unavailable"})") << false
                                 << "Failed to load inventory: Inventory unavailable" << true;
        QTest::newRow("refused, no words") << 200 << QByteArray(R"({"success":false})") << false
                                           << "Failed to load inventory: Unknown error" << true;
        QTest::newRow("rate limited") << 429 << QByteArray("{}") << false << "Too many requests. Please wait before trying again." << true;
        QTest::newRow("server error") << 500 << QByteArray("{}") << false << "HTTP Error: 500" << true;
        QTest::newRow("no answer") << 200 << QByteArray() << true << "Connection timeout. Please check your internet connection." << true;
        QTest::newRow("no JSON") << 200 << QByteArray("not json") << false << "Error loading inventory: " << false;
    }
    void hotelGridFailureInItsBanner()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(QString, said);
        QFETCH(bool, whole);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Hotel);
        ScriptedServer::Reply reply = ScriptedServer::json(status, body);
        reply.silent = silent;
        app.server().on("POST", "/institute/inventory_mobile1", reply);
        auto *list = app.open<RecordDirectoryPage>("InventoryViewScreen", BusinessKind::Hotel);
        QVERIFY(list);
        if (silent) {
            QVERIFY(app.waitFor([&] { return !app.server().requestsTo("/institute/inventory_mobile1").isEmpty(); }));
            app.advance(30000);
        }
        QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
        PageBanner *banner = list->messageBanner();
        QVERIFY(banner);
        QVERIFY(banner->isError());
        if (whole)
            QCOMPARE(banner->shownText(), said);
        else
            QVERIFY2(banner->shownText().startsWith(said) && banner->shownText().size() > said.size(), qPrintable(banner->shownText()));
        VERIFY_SEEN(banner);
        QVERIFY(app.snacks().isEmpty());
        app.advance(5000);
        QCOMPARE(banner->shownText(), QString());
    }

    // While the grid's list has not come, its floating add button stands at
    // half strength and does nothing; once it has, it opens the add form.
    // A banner takes room kept for it above the cards, moving nothing and
    // hiding none of them. A narrow window's strip title ends with an
    // ellipsis.
    void hotelGridWaitsForItsList()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Hotel);
        auto *list = hotelGridWhileItsListIsHeld(app);
        QVERIFY(list);
        QToolButton *add = list->addButton();
        QVERIFY(add);
        VERIFY_SEEN(add);
        const auto strength = [&] {
            auto *effect = qobject_cast<QGraphicsOpacityEffect *>(add->graphicsEffect());
            return effect ? effect->opacity() : 1.0;
        };
        QVERIFY(!add->isEnabled());
        QCOMPARE(strength(), 0.5);
        QTest::mouseClick(add, Qt::LeftButton);
        app.settle();
        QVERIFY(!list->findChild<RecordFormPage *>("AddInventoryItem"));
        QVERIFY(app.server().release("/institute/inventory_mobile1"));
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        QVERIFY(add->isEnabled());
        QCOMPARE(strength(), 1.0);

        // The banner's room kept between the strip and the cards: a message
        // there hides no card and moves nothing.
        auto *strip = list->findChild<QWidget *>("productStrip");
        QVERIFY(strip);
        const auto gridTop = [&] { return list->grid()->mapTo(list, QPoint(0, 0)).y(); };
        const int stripBottom = strip->mapTo(list, QPoint(0, strip->height())).y();
        const int top = gridTop();
        list->messageBanner()->showSuccess(QStringLiteral("Item added to inventory"));
        app.settle();
        VERIFY_SEEN(list->messageBanner());
        QCOMPARE(gridTop(), top);
        const QRect said(list->messageBanner()->mapTo(list, list->messageBanner()->barRect().topLeft()),
                         list->messageBanner()->barRect().size());
        QVERIFY2(said.top() >= stripBottom && said.bottom() < top,
                 qPrintable(QStringLiteral("banner %1 to %2, strip ends at %3, cards start at %4")
                                .arg(said.top()).arg(said.bottom()).arg(stripBottom).arg(top)));
        // Green words after a tick on a faint green tint.
        PageBanner *banner = list->messageBanner();
        VERIFY_SEEN(banner->findChild<QLabel *>("alertMark"));
        const QColor words = banner->findChild<QLabel *>("alertText")->palette().color(QPalette::WindowText);
        QCOMPARE(words, QColor(0x28, 0xA7, 0x45));
        const QRect bar = banner->barRect();
        const QPoint inBar = banner->mapTo(list, QPoint(bar.right() - 6, bar.center().y()));
        const QColor fill = list->grab(QRect(inBar, QSize(1, 1))).toImage().pixelColor(0, 0);
        QVERIFY2(fill.red() > 215 && fill.green() > fill.red() && fill.green() > fill.blue(), qPrintable(fill.name()));

        add->click();
        QVERIFY(app.waitFor([&] { return list->findChild<RecordFormPage *>("AddInventoryItem"); }));

        app.resize({360, 800});
        app.settle();
        auto *title = list->findChild<ElidingLabel *>("productStripName");
        QVERIFY(title);
        QCOMPARE(title->fullText(), QStringLiteral("Hotel Inventory Management"));
        QVERIFY2(title->text().endsWith(QChar(0x2026)) && title->fontMetrics().horizontalAdvance(title->text()) <= title->width(),
                 qPrintable(title->text()));
    }

    // While the hotel grid's list is on its way, its placeholder is shaped as
    // the cards that follow: a block for the picture (150 high, 110 up to
    // 500 wide), the name's bar, each label's bar with its value's 70 px on,
    // the description's bars and the buttons' blocks at the foot, abreast
    // or View over Edit and Delete; no round photo. The strip's logo and
    // words stand as blocks too, and come back with the list.
    void hotelPlaceholderAsDrawn_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("picture");
        QTest::addColumn<bool>("viewAlone");
        QTest::newRow("1400") << 1400 << 150 << false;
        QTest::newRow("801") << 801 << 150 << false;
        QTest::newRow("501") << 501 << 150 << false;
        QTest::newRow("500") << 500 << 110 << true;
        QTest::newRow("360") << 360 << 110 << true;
    }
    void hotelPlaceholderAsDrawn()
    {
        QFETCH(int, width);
        QFETCH(int, picture);
        QFETCH(bool, viewAlone);
        AppHarness app({width, 900});
        app.signIn(BusinessKind::Hotel);
        auto *list = hotelGridWhileItsListIsHeld(app);
        QVERIFY(list);
        app.settle();
        QWidget *bars = list->findChild<QWidget *>("stripPlaceholders");
        VERIFY_SEEN(bars);
        auto *name = list->findChild<QLabel *>("productStripName");
        const auto hidden = [](QWidget *w) {
            auto *effect = qobject_cast<QGraphicsOpacityEffect *>(w->graphicsEffect());
            return effect && effect->opacity() == 0;
        };
        QVERIFY(hidden(name) && hidden(list->findChild<QWidget *>("productStripLine")));

        // Under the floating add button, at half strength.
        QWidget *placeholder = list->findChild<QWidget *>("gridPlaceholder");
        QVERIFY(placeholder && placeholder->isVisible());
        DrawnPlacesDevice device(placeholder->width(), placeholder->height());
        {
            QPainter painter(&device);
            placeholder->render(&painter);
        }
        const QList<QRectF> &shapes = device.engine.shapes;
        const auto near = [](qreal a, qreal b) { return qAbs(a - b) < 0.6; };
        QRectF cover;
        for (const QRectF &r : shapes)
            if (near(r.height(), picture) && r.width() > 150) {
                cover = r;
                break;
            }
        QVERIFY2(!cover.isNull(), "no picture block");
        QRectF card;
        for (const QRectF &r : shapes)
            if (near(r.top(), cover.top()) && near(r.width(), cover.width()) && r.height() > picture + 100)
                card = r;
        QVERIFY(!card.isNull());
        QList<QRectF> inCard;
        for (const QRectF &r : shapes)
            if (card.adjusted(-0.5, -0.5, 0.5, 0.5).contains(r) && r != card && r != cover)
                inCard.append(r);
        const auto high = [&](qreal h) {
            QList<QRectF> found;
            for (const QRectF &r : inCard)
                if (near(r.height(), h))
                    found.append(r);
            std::sort(found.begin(), found.end(), [](const QRectF &a, const QRectF &b) {
                return a.top() < b.top() || (a.top() == b.top() && a.left() < b.left());
            });
            return found;
        };
        for (const QRectF &r : inCard)
            QVERIFY2(!(near(r.width(), r.height()) && r.width() >= 40), "a round photo's place");
        QCOMPARE(high(18).size(), 1); // the name
        const QList<QRectF> details = high(12);
        QCOMPARE(details.size(), 6);
        for (int i = 0; i < 6; i += 2) {
            QVERIFY(near(details[i].top(), details[i + 1].top()));
            QVERIFY(near(details[i + 1].left() - details[i].left(), 70));
        }
        QCOMPARE(high(10).size(), 2); // the description
        const QList<QRectF> buttons = high(30);
        QCOMPARE(buttons.size(), 3);
        const qreal foot = card.bottom() - 16;
        QVERIFY2(near(buttons.last().bottom(), foot), qPrintable(QStringLiteral("%1 over %2").arg(buttons.last().bottom()).arg(foot)));
        if (viewAlone) {
            QVERIFY(buttons[0].bottom() < buttons[1].top());
            QVERIFY(near(buttons[1].top(), buttons[2].top()));
            QVERIFY(near(buttons[0].width(), card.width() - 32));
        } else {
            QVERIFY(near(buttons[0].top(), buttons[1].top()) && near(buttons[1].top(), buttons[2].top()));
            QVERIFY(near(buttons[0].width(), buttons[2].width()));
        }

        QVERIFY(app.server().release("/institute/inventory_mobile1"));
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        QVERIFY(!list->findChild<QWidget *>("stripPlaceholders"));
        QVERIFY(!hidden(name));
        VERIFY_SEEN(name);
    }

    // An add sent over an empty hotel grid: the grid's placeholder stands in
    // the whole page's place while it runs, the add panel hidden under it
    // and the add button at half strength; a refusal brings the panel back
    // with what was typed, and a second send that is stored closes it onto
    // the new card.
    void hotelAddOnAnEmptyGridUnderThePlaceholder()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Hotel);
        int lists = 0;
        app.server().on("POST", "/institute/inventory_mobile1", [&lists](const ScriptedServer::Request &) {
            return ScriptedServer::json(200, ++lists == 1 ? QByteArray(R"({"success":true,"data":[]})")
                                                           : QByteArray(R"({"success":true,"data":[{"id":9,"item_name":"Ironing board","quantity":4}]})"));
        });
        ScriptedServer::Reply refused = ScriptedServer::json(200, R"({"success":false,"error":"Name already used"})");
        refused.held = true;
        app.server().on("POST", "/institute/process_inventory_mobile1", refused);
        auto *list = app.open<RecordDirectoryPage>("InventoryViewScreen", BusinessKind::Hotel);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && lists == 1; }));
        QPointer<RecordFormPage> form = hotelAddFilled(list);
        QVERIFY(form);
        VERIFY_SEEN(form->panel());
        form->submit();
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo("/institute/process_inventory_mobile1").isEmpty(); }));
        app.settle();
        QVERIFY(!form->isVisible());
        QVERIFY(list->findChild<QWidget *>("gridPlaceholder")->isVisible());
        VERIFY_SEEN(list->findChild<QWidget *>("stripPlaceholders"));
        QVERIFY(!list->addButton()->isEnabled());

        QVERIFY(app.server().release("/institute/process_inventory_mobile1"));
        QVERIFY(app.waitFor([&] { return form && form->isVisible(); }));
        app.settle();
        VERIFY_SEEN(form->panel());
        QCOMPARE(form->value("item_name"), QString("Ironing board"));
        QVERIFY(!list->findChild<QWidget *>("stripPlaceholders"));
        QVERIFY(list->addButton()->isEnabled());

        app.server().on("POST", "/institute/process_inventory_mobile1",
                        ScriptedServer::json(200, R"({"success":true,"message":"Item added to inventory"})"));
        form->submit();
        QVERIFY(app.waitFor([&] { return (!form || !form->isVisible()) && list->loadedCount() == 1; }));
        QCOMPARE(list->messageBanner()->shownText(), QString("Item added to inventory"));
        VERIFY_SEEN(list->messageBanner());
    }

    // A hotel delete that fails says why and leaves its confirmation open,
    // Delete and Cancel usable again: a second try goes out from it, and
    // Cancel closes it with the item still listed.
    void hotelFailedDeleteKeepsTheConfirmation_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("said");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"error":"Item is in use"})") << false
                                 << "Error deleting item: Item is in use";
        QTest::newRow("refused, no words") << 200 << QByteArray(R"({"success":false})") << false
                                           << "Error deleting item: Unknown error";
        QTest::newRow("rate limited") << 429 << QByteArray("{}") << false
                                      << "Too many requests. Please wait before trying again.";
        QTest::newRow("server error") << 500 << QByteArray("{}") << false << "HTTP Error: 500";
        QTest::newRow("no answer") << 200 << QByteArray() << true
                                   << "Connection timeout. Please check your internet connection.";
    }
    void hotelFailedDeleteKeepsTheConfirmation()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(QString, said);
        AppHarness app({1280, 800});
        int deletes = 0;
        auto *list = hotelGridOfOne(app, [&](const ScriptedServer::Request &) {
            ++deletes;
            ScriptedServer::Reply reply = ScriptedServer::json(status, body);
            reply.silent = silent;
            return reply;
        });
        QVERIFY(list);
        list->confirmDelete(list->model()->recordAt(0));
        QVERIFY(app.waitFor([&] { return !GlassDialog::openOn(app.window()).isEmpty(); }));
        GlassDialog *confirm = GlassDialog::openOn(app.window()).last();
        const auto button = [&](const QString &text) -> QPushButton * {
            for (QPushButton *b : confirm->findChildren<QPushButton *>())
                if (b->text() == text)
                    return b;
            return nullptr;
        };
        QPushButton *remove = button("Delete");
        QVERIFY(remove);
        remove->click();
        QVERIFY(app.waitFor([&] { return deletes == 1; }));
        VERIFY_SNACK_SEEN(app, said);
        app.settle();
        // Still asking, its buttons back, the item still there.
        QVERIFY(GlassDialog::openOn(app.window()).contains(confirm));
        QVERIFY(labelsOf(confirm).contains("Are you sure you want to delete \"Kettle\"?"));
        QCOMPARE(button("Delete"), remove);
        QVERIFY(remove->isEnabled());
        VERIFY_SEEN(remove);
        QCOMPARE(list->loadedCount(), 1);
        remove->click();
        QPushButton *cancel = button("Cancel");
        QVERIFY(cancel);
        QVERIFY(app.waitFor([&] { return deletes == 2 && remove->isEnabled() && cancel->isEnabled(); }));
        QVERIFY(GlassDialog::openOn(app.window()).contains(confirm));
        cancel->click();
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(app.window()).isEmpty(); }));
        QCOMPARE(list->loadedCount(), 1);
        QCOMPARE(deletes, 2);
    }

    // A hotel delete that got no answer may have gone through: the grid
    // behind the open confirmation shows what is left, and tried again, a
    // 404 (gone already) counts as the delete done: the confirmation closes.
    void hotelDeleteGoneUnseenClosesOnTheRetry()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Hotel);
        bool gone = false;
        int deletes = 0;
        app.server().on("POST", "/institute/inventory_mobile1", [&](const ScriptedServer::Request &r) {
            if (r.json().contains("delete_item")) {
                ScriptedServer::Reply reply = ScriptedServer::json(deletes++ ? 404 : 200, R"({"success":false})");
                reply.silent = !gone; // done, but its answer never comes
                gone = true;
                return reply;
            }
            return ScriptedServer::json(200, gone ? QByteArray(R"({"success":true,"data":[]})")
                                                  : QByteArray(R"({"success":true,"data":[{"id":7,"item_name":"Kettle","quantity":2}]})"));
        });
        auto *list = app.open<RecordDirectoryPage>("InventoryViewScreen", BusinessKind::Hotel);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        list->confirmDelete(list->model()->recordAt(0));
        QVERIFY(app.waitFor([&] { return !GlassDialog::openOn(app.window()).isEmpty(); }));
        GlassDialog *confirm = GlassDialog::openOn(app.window()).last();
        QPushButton *remove = nullptr;
        for (QPushButton *b : confirm->findChildren<QPushButton *>())
            if (b->text() == "Delete")
                remove = b;
        QVERIFY(remove);
        remove->click();
        VERIFY_SNACK_SEEN(app, "Connection timeout. Please check your internet connection.");
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 0; }));
        QVERIFY(GlassDialog::openOn(app.window()).contains(confirm));
        QVERIFY(app.waitFor([&] { return remove->isEnabled(); }));
        QPointer<GlassDialog> asked(confirm);
        remove->click();
        // The retry's 404 says the first was done: the confirmation closes
        // and nothing is said to have failed.
        QVERIFY(app.waitFor([&] { return !asked || !GlassDialog::openOn(app.window()).contains(asked.data()); }));
        for (const QString &said : app.snacks())
            QVERIFY2(!said.contains("404") && !said.contains("not found", Qt::CaseInsensitive), qPrintable(said));
        QCOMPARE(deletes, 2);
        QCOMPARE(list->loadedCount(), 0);
    }

    // The add button floats over an open edit: pressed where it is drawn,
    // it opens an empty add panel above the edit; closing the add leaves
    // the edit as it was.
    void hotelAddOpensOverTheEdit()
    {
        AppHarness app({1366, 800});
        auto *list = hotelGridOfOne(app);
        QVERIFY(list);
        list->setup().actions.onButton(list, "edit", list->model()->recordAt(0));
        auto *edit = list->findChild<RecordFormPage *>("EditInventoryItem");
        QVERIFY(edit);
        QVERIFY(app.waitFor([&] { return edit->isLoaded(); }));
        edit->setValue("item_name", "Electric kettle");
        QToolButton *add = list->addButton();
        QVERIFY(add && add->isVisible());
        const QPoint spot = add->mapTo(list, add->rect().center());
        QWidget *hit = list->childAt(spot);
        QVERIFY2(hit == add || add->isAncestorOf(hit), hit ? hit->metaObject()->className() : "nothing");
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(list, spot));
        auto *form = list->findChild<RecordFormPage *>("AddInventoryItem");
        QVERIFY(form);
        QVERIFY(app.waitFor([&] { return form->panel()->isVisible(); }));
        QCOMPARE(form->value("item_name"), QString());
        QCOMPARE(form->value("quantity"), QString());
        QCOMPARE(form->value("category"), QString());
        QVERIFY(!form->photoBox() || form->photoBox()->picked().isEmpty());
        // The add's panel is the one on top.
        QWidget *top = list->childAt(form->panel()->mapTo(list, form->panel()->rect().center()));
        QVERIFY(top && form->isAncestorOf(top));
        QVERIFY(form->cancelButton());
        form->cancelButton()->click();
        QVERIFY(app.waitFor([&] { return !list->findChild<RecordFormPage *>("AddInventoryItem"); }));
        QCOMPARE(list->findChild<RecordFormPage *>("EditInventoryItem"), edit);
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->value("item_name"), QString("Electric kettle"));
    }

    // Add and edit hold the quantity to one rule with one message: a
    // whole number, none in stock allowed; refused before anything is sent.
    // A file named as a picture that is none is refused when chosen, in the
    // grid's words, the box left empty. A picture picked for an item goes
    // up at most 800 by 800 (its shape kept) at quality 80, however large
    // the file chosen.
    void hotelPictureGoesUpAt800()
    {
        AppHarness app({1280, 800});
        app.server().on("POST", "/institute/process_inventory_mobile1", ScriptedServer::json(200, R"({"success":true})"));
        auto *list = hotelGridOfOne(app);
        QVERIFY(list);
        RecordFormPage *form = hotelAddFilled(list);
        QVERIFY(form);
        const QString words = app.env.dir.filePath("notimage.png");
        {
            QFile f(words);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("just some words\n");
        }
        QImage big(2000, 1500, QImage::Format_RGB32);
        big.fill(QColor(0x40, 0x90, 0xC0));
        const QString path = app.env.dir.filePath("board.jpg");
        QVERIFY(big.save(path, "JPEG", 95));
        ScriptedFileSelector selector;
        selector.answers = {words, path};
        QPushButton *choose = form->form()->photoChooseButton();
        QVERIFY(choose);
        QVERIFY(app.click(choose));
        VERIFY_SNACK_SEEN(app, "This file could not be read. Please choose another.");
        app.settle();
        QVERIFY(form->photoBox()->picked().isEmpty());
        QVERIFY(form->photoBox()->showsCaption());
        QVERIFY(app.click(choose));
        QVERIFY(app.waitFor([&] { return form->photoBox() && !form->photoBox()->picked().isEmpty(); }));
        app.server().clearRequests();
        form->submit();
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo("/institute/process_inventory_mobile1").isEmpty(); }));
        const QByteArray body = app.server().requestsTo("/institute/process_inventory_mobile1").first().body;
        const qsizetype named = body.indexOf("name=\"itemImage\"");
        QVERIFY(named >= 0);
        const qsizetype from = body.indexOf("\r\n\r\n", named) + 4;
        const qsizetype to = body.indexOf("\r\n--", from);
        QVERIFY(from > 4 && to > from);
        const QImage sent = QImage::fromData(body.mid(from, to - from));
        QVERIFY(!sent.isNull());
        QCOMPARE(sent.size(), QSize(800, 600));
        // Encoded at quality 80: the first luminance table is the standard
        // one scaled by 40 % (16 -> 6, 99 -> 40; 95 would give 2 and 10).
        const QByteArray jpeg = body.mid(from, to - from);
        const qsizetype table = jpeg.indexOf(QByteArray("\xFF\xDB", 2));
        QVERIFY(table >= 0 && table + 5 + 64 <= jpeg.size());
        QCOMPARE(int(quint8(jpeg[table + 4])) & 0xF0, 0); // 8-bit entries
        QCOMPARE(int(quint8(jpeg[table + 5])), 6);
        QCOMPARE(int(quint8(jpeg[table + 5 + 63])), 40);
    }

    // The edit sends the picture the item keeps below the host's
    // "/institute/" base (the "www." form or the bare one; another address
    // as it is), and nothing once it is replaced or removed.
    void hotelEditSendsTheKeptPicture_data()
    {
        QTest::addColumn<QString>("stored"); // %1: the service host
        QTest::addColumn<QString>("steps");  // r: remove, n: choose a new one
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<bool>("file");
        const QString www = "https://www.%1/institute/inventory_images/k.jpg";
        QTest::newRow("kept, www host") << www << "" << "inventory_images/k.jpg" << "false" << false;
        QTest::newRow("kept, bare host") << "https://%1/institute/inventory_images/k.jpg" << ""
                                         << "inventory_images/k.jpg" << "false" << false;
        QTest::newRow("kept, another host") << "https://cdn.elsewhere.test/institute/k.jpg" << ""
                                            << "https://cdn.elsewhere.test/institute/k.jpg" << "false" << false;
        QTest::newRow("replaced") << www << "n" << "" << "false" << true;
        QTest::newRow("removed") << www << "r" << "" << "true" << false;
        QTest::newRow("removed, then a new one") << www << "rn" << "" << "false" << true;
    }
    void hotelEditSendsTheKeptPicture()
    {
        QFETCH(QString, stored);
        QFETCH(QString, steps);
        QFETCH(QString, current);
        QFETCH(QString, removed);
        QFETCH(bool, file);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Hotel);
        const QUrl host = AppServices::serviceHost();
        const QString address = stored.arg(host.host() + (host.port() > 0 ? ":" + QString::number(host.port()) : QString()));
        const QJsonObject item{{"id", 7}, {"item_name", "Kettle"}, {"category", "Kitchen"}, {"quantity", 2}, {"item_image", address}};
        const QByteArray listed = QJsonDocument(QJsonObject{{"success", true}, {"data", QJsonArray{item}}}).toJson();
        app.server().on("POST", "/institute/inventory_mobile1", [listed](const ScriptedServer::Request &r) {
            return r.body.contains("name=\"update_item\"") ? ScriptedServer::json(200, R"({"success":true,"message":"ok"})")
                                                           : ScriptedServer::json(200, listed);
        });
        auto *list = app.open<RecordDirectoryPage>("InventoryViewScreen", BusinessKind::Hotel);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        RecordFormPage *edit = hotelItemPanel(app, list, false);
        QVERIFY(edit);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString photo = app.env.dir.filePath("new.png");
        QVERIFY(picture.save(photo));
        for (const QChar step : steps) {
            if (step == 'n') {
                edit->choosePhoto(photo);
                QVERIFY(!edit->photoBox()->picked().isEmpty());
            } else {
                QPushButton *remove = edit->form()->photoRemoveButton();
                QVERIFY(remove && remove->isVisibleTo(edit));
                remove->click();
            }
        }
        app.server().clearRequests();
        edit->submit();
        const auto updates = [&] {
            QList<ScriptedServer::Request> out;
            for (const auto &r : app.server().requestsTo("/institute/inventory_mobile1"))
                if (r.body.contains("name=\"update_item\""))
                    out.append(r);
            return out;
        };
        QVERIFY(app.waitFor([&] { return !updates().isEmpty(); }));
        const QByteArray body = updates().first().body;
        QVERIFY2(body.contains("name=\"current_image\"\r\n\r\n" + current.toUtf8() + "\r\n"), body.left(2000).constData());
        QVERIFY(body.contains("name=\"remove_image\"\r\n\r\n" + removed.toUtf8() + "\r\n"));
        QCOMPARE(body.contains("name=\"itemImage\""), file);
    }

    // The panel closes at a tap on the dark backdrop beside it, as at its
    // cross, whatever was typed; a tap on the panel itself keeps it.
    void hotelPanelClosesAtTheBackdrop_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("add") << true;
        QTest::newRow("edit") << false;
    }
    void hotelPanelClosesAtTheBackdrop()
    {
        QFETCH(bool, adding);
        AppHarness app({1280, 800});
        auto *list = hotelGridOfOne(app);
        QVERIFY(list);
        QPointer<RecordFormPage> form = hotelItemPanel(app, list, adding);
        QVERIFY(form);
        form->setValue("item_name", "Ironing board, tall");
        QVERIFY(form->isVisible());
        const QRect panel = form->frame()->geometry();
        QTest::mouseClick(form, Qt::LeftButton, {}, panel.center());
        app.settle();
        QVERIFY(form && form->isVisible());
        QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(panel.left() / 2, panel.center().y()));
        QVERIFY(app.waitFor([&] { return !form || !form->isVisible(); }));
        app.settle();
        QVERIFY(app.server().requestsTo("/institute/process_inventory_mobile1").isEmpty());
        // Nothing of the closed panel comes back in the next one.
        QPointer<RecordFormPage> next = hotelItemPanel(app, list, adding);
        QVERIFY(next);
        QCOMPARE(next->value("item_name"), QString(adding ? "Ironing board" : "Kettle"));
    }

    // The card's own buttons, pressed: Edit opens the item's panel, Delete
    // asks first; a 401 to the delete ends the session, the login screen
    // then the only page.
    void hotelCardButtonsAndALostSession()
    {
        AppHarness app({1280, 800});
        auto *list = hotelGridOfOne(app, [](const ScriptedServer::Request &) {
            return ScriptedServer::json(401, R"({"success":false,"tokenExpired":true,"error":"Token expired"})");
        });
        QVERIFY(list);
        RecordCardGrid *grid = list->grid();
        const QModelIndex first = list->model()->index(0, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->actionCentre(first, "edit"));
        RecordFormPage *edit = nullptr;
        QVERIFY(app.waitFor([&] {
            edit = list->findChild<RecordFormPage *>("EditInventoryItem");
            return edit && edit->isVisible() && edit->isLoaded();
        }));
        QCOMPARE(edit->value("item_name"), QString("Kettle"));
        edit->goBack();
        QVERIFY(app.waitFor([&] { return !edit->isVisible(); }));
        app.settle();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->actionCentre(first, "delete"));
        QVERIFY(app.waitFor([&] { return !GlassDialog::openOn(app.window()).isEmpty(); }));
        GlassDialog *confirm = GlassDialog::openOn(app.window()).last();
        QVERIFY2(labelsOf(confirm).contains("Are you sure you want to delete \"Kettle\"?"), qPrintable(labelsOf(confirm)));
        QPushButton *remove = nullptr;
        for (QPushButton *b : confirm->findChildren<QPushButton *>())
            if (b->text() == "Delete")
                remove = b;
        QVERIFY(remove);
        QVERIFY(app.click(remove));
        QVERIFY(app.waitFor([&] {
            return app.depth() == 1 && app.top() && app.top()->objectName() == QLatin1String("loginScreen");
        }));
        QVERIFY(!AuthService::getCurrentUser());
    }

    void hotelQuantityIsOneRule_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        for (const bool adding : {true, false}) {
            const char *form = adding ? "add" : "edit";
            QTest::addRow("%s words", form) << adding << "abc" << false;
            QTest::addRow("%s a part", form) << adding << "2.5" << false;
            QTest::addRow("%s below none", form) << adding << "-1" << false;
            QTest::addRow("%s none", form) << adding << "0" << true;
            QTest::addRow("%s some", form) << adding << "5" << true;
        }
    }
    void hotelQuantityIsOneRule()
    {
        QFETCH(bool, adding);
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        AppHarness app({1280, 800});
        app.server().on("POST", "/institute/process_inventory_mobile1", ScriptedServer::json(200, R"({"success":true})"));
        auto *list = hotelGridOfOne(app);
        QVERIFY(list);
        RecordFormPage *form = hotelItemPanel(app, list, adding);
        QVERIFY(form);
        form->setValue("quantity", typed);
        app.server().clearRequests();
        form->submit();
        const QString path = adding ? "/institute/process_inventory_mobile1" : "/institute/inventory_mobile1";
        const auto sends = [&] {
            QList<ScriptedServer::Request> out;
            for (const ScriptedServer::Request &r : app.server().requestsTo(path))
                if (r.body.contains("itemQuantity"))
                    out.append(r);
            return out;
        };
        if (!sent) {
            VERIFY_SNACK_SEEN(app, "Quantity must be a whole number of at least 0.");
            app.settle();
            QVERIFY(sends().isEmpty());
            QVERIFY(form->isVisible());
            return;
        }
        QVERIFY(app.waitFor([&] { return !sends().isEmpty(); }));
        QVERIFY(sends().first().body.contains("name=\"itemQuantity\"\r\n\r\n" + typed.toUtf8() + "\r\n"));
    }

    // An add or an update that got no answer may have been stored all the
    // same: the panel says so and keeps its entries, and the grid behind it
    // loads again, so the item shows there before it is sent a second time.
    void hotelUnansweredSendReloadsTheGrid_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("said");
        QTest::newRow("add") << true
                             << "Connection timeout. The item may have been added: the inventory is loaded again behind "
                                "this form, check it before sending again.";
        QTest::newRow("update") << false
                                << "Connection timeout. The change may have been saved: the inventory is loaded again "
                                   "behind this form, check it before sending again.";
    }
    void hotelUnansweredSendReloadsTheGrid()
    {
        QFETCH(bool, adding);
        QFETCH(QString, said);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Hotel);
        // The back end stores the send, but its answer never comes.
        bool stored = false;
        const auto send = [&](const ScriptedServer::Request &) {
            stored = true;
            ScriptedServer::Reply reply = ScriptedServer::json(200, R"({"success":true})");
            reply.silent = true;
            return reply;
        };
        app.server().on("POST", "/institute/process_inventory_mobile1", send);
        app.server().on("POST", "/institute/inventory_mobile1", [&](const ScriptedServer::Request &r) {
            if (r.body.contains("update_item"))
                return send(r);
            QJsonArray items{QJsonObject{{"id", 7}, {"item_name", stored && !adding ? "Electric kettle" : "Kettle"},
                                         {"category", "Kitchen"}, {"quantity", 2}}};
            if (stored && adding)
                items.append(QJsonObject{{"id", 8}, {"item_name", "Ironing board"}, {"category", "Other"}, {"quantity", 4}});
            return ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"data", items}}).toJson());
        });
        auto *list = app.open<RecordDirectoryPage>("InventoryViewScreen", BusinessKind::Hotel);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        RecordFormPage *form = hotelItemPanel(app, list, adding);
        QVERIFY(form);
        if (!adding)
            form->setValue("item_name", "Electric kettle");
        form->submit();
        VERIFY_SNACK_SEEN(app, said);
        QVERIFY(stored);
        const QString shown = adding ? QString("Ironing board") : QString("Electric kettle");
        QVERIFY(app.waitFor([&] {
            return !list->isLoading() && list->loadedCount() == (adding ? 2 : 1)
                && list->model()->recordAt(adding ? 1 : 0).value("item_name").toString() == shown;
        }));
        // The panel stays, as typed, its submit back for a deliberate retry.
        QVERIFY(form->isVisible());
        QCOMPARE(form->value("item_name"), adding ? QString("Ironing board") : QString("Electric kettle"));
        QVERIFY(app.waitFor([&] { return form->submitButton()->isEnabled(); }));
    }

    // The hotel grid's add and update say the back end's words when they
    // have them, else their own: "Item added successfully!", or "Error
    // adding item: " and the error ("Unknown error" without one), the form
    // kept as typed. The answer is read whatever its status: a photo the
    // back end refuses with a 400 says why.
    void hotelAddAndUpdateSayTheAnswersWords_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("saved");
        const QByteArray photo = R"({"success":false,"error":"Only JPG or PNG photos are accepted"})";
        QTest::newRow("added, no words") << true << 200 << QByteArray(R"({"success":true})") << "Item added successfully!" << true;
        QTest::newRow("added, own words") << true << 200 << QByteArray(R"({"success":true,"message":"Kettle stocked"})")
                                          << "Kettle stocked" << true;
        QTest::newRow("add refused") << true << 200 << QByteArray(R"({"success":false,"error":"Duplicate item"})")
                                     << "Error adding item: Duplicate item" << false;
        QTest::newRow("add refused, no words") << true << 200 << QByteArray(R"({"success":false})")
                                               << "Error adding item: Unknown error" << false;
        QTest::newRow("add refused with 400") << true << 400 << photo << "Error adding item: Only JPG or PNG photos are accepted"
                                              << false;
        QTest::newRow("add failed, no JSON") << true << 502 << QByteArray("<html>Bad gateway</html>") << "HTTP Error: 502" << false;
        QTest::newRow("updated") << false << 200 << QByteArray(R"({"success":true})") << "Item updated successfully!" << true;
        QTest::newRow("update refused") << false << 200 << QByteArray(R"({"success":false,"error":"Item is locked"})")
                                        << "Error updating item: Item is locked" << false;
        QTest::newRow("update refused with 400") << false << 400 << photo
                                                 << "Error updating item: Only JPG or PNG photos are accepted" << false;
        QTest::newRow("update refused with 500, no words") << false << 500 << QByteArray(R"({"success":false})")
                                                           << "Error updating item: Unknown error" << false;
    }
    void hotelAddAndUpdateSayTheAnswersWords()
    {
        QFETCH(bool, adding);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, said);
        QFETCH(bool, saved);
        AppHarness app({1280, 800});
        const QString path = adding ? "/institute/process_inventory_mobile1" : "/institute/inventory_mobile1";
        int sent = 0;
        const auto reply = [&](const ScriptedServer::Request &) {
            ++sent;
            ScriptedServer::Reply r = ScriptedServer::json(status, answer);
            if (!answer.startsWith('{'))
                r.contentType = "text/html";
            return r;
        };
        if (adding)
            app.server().on("POST", path, reply);
        auto *list = hotelGridOfOne(app, {}, adding ? ScriptedServer::Handler() : ScriptedServer::Handler(reply));
        QVERIFY(list);
        RecordFormPage *form = hotelItemPanel(app, list, adding);
        QVERIFY(form);
        const QString typed = adding ? QStringLiteral("Ironing board") : QStringLiteral("Electric kettle");
        form->setValue("item_name", typed);
        app.server().clearRequests();
        form->submit();
        QVERIFY(app.waitFor([&] { return sent == 1; }));
        // A failure over the panel, which stays; a success in the grid's
        // banner, seen once the panel has closed.
        if (!saved)
            VERIFY_SNACK_SEEN(app, said);
        app.settle();
        const char *panel = adding ? "AddInventoryItem" : "EditInventoryItem";
        if (saved) {
            QVERIFY(!list->findChild<RecordFormPage *>(panel));
            QCOMPARE(list->messageBanner()->shownText(), said);
            VERIFY_SEEN(list->messageBanner());
            QVERIFY(app.snacks().isEmpty());
            QVERIFY(!app.server().requestsTo("/institute/inventory_mobile1").isEmpty()); // the grid loaded again
        } else {
            QCOMPARE(list->findChild<RecordFormPage *>(panel), form);
            QVERIFY(form->isVisible());
            QCOMPARE(form->value("item_name"), typed);
            QVERIFY(app.waitFor([&] { return form->submitButton()->isEnabled(); }));
        }
    }

    // A deleted item leaves the loaded ones and the count; with fewer than
    // a page left the next page follows on from those left, not from the top.
    void instituteDeleteFollowsOnFromThoseLeft()
    {
        Shop shop("institute");
        QVERIFY(shop.signIn("institute"));
        for (int i = 1; i <= 12; ++i)
            shop.records().insert(shop.owner, "inventory_item",
                                  {{"item_name", QString("Chair %1").arg(i)}, {"quantity", 1}, {"unit_price", 10}});
        auto *list = shop.app.open<RecordDirectoryPage>("ViewInstituteInventoryScreen", BusinessKind::Institute);
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->loadedCount() == 10; }));
        QCOMPARE(list->countBadge()->text(), QString("12 items"));
        const QJsonObject gone = list->model()->recordAt(3);
        const auto press = [&](const QString &text) {
            QPushButton *button = nullptr;
            [&] { QVERIFY(waitUntil([&] {
                for (GlassDialog *d : GlassDialog::openOn(list->window()))
                    for (QPushButton *b : d->findChildren<QPushButton *>())
                        if (b->text() == text && b->isVisible())
                            button = b;
                return button != nullptr;
            })); }();
            if (button)
                button->click();
        };
        list->confirmDelete(gone);
        // The question names the item; neither dialog goes at Escape.
        const auto openTexts = [&] {
            QStringList texts;
            for (GlassDialog *d : GlassDialog::openOn(list->window()))
                for (QLabel *l : d->findChildren<QLabel *>())
                    texts << l->text();
            return texts;
        };
        QVERIFY(waitUntil([&] { return !GlassDialog::openOn(list->window()).isEmpty(); }));
        const QString name = gone.value("item_name").toString();
        const QString asked = QStringLiteral("Are you sure you want to delete \"%1\"?\n\nThe item will be moved to \"Deleted Data\" and "
                                             "can be restored within 30 days. After 30 days, it will be permanently deleted.").arg(name);
        QVERIFY2(openTexts().contains(asked), qPrintable(openTexts().join('|')));
        QTest::keyClick(GlassDialog::openOn(list->window()).last(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(GlassDialog::openOn(list->window()).size(), 1);
        press("Delete");
        QVERIFY(waitUntil([&] { return openTexts().contains(QStringLiteral("The item has been moved to \"Deleted Data\".")); }));
        press("OK");
        QVERIFY(waitUntil([&] { return list->loadedCount() == 11 && !list->isRequesting(); }));
        QCOMPARE(list->countBadge()->text(), QString("11 items"));
        QSet<QString> names;
        for (int i = 0; i < list->model()->rowCount(); ++i)
            names.insert(list->model()->recordAt(i).value("item_name").toString());
        QCOMPARE(names.size(), 11);
        QVERIFY(!names.contains(gone.value("item_name").toString()));
    }

    // The institute edit's file panel: what it shows under the file in each
    // state, the files it refuses, and what Save sends (kept: nothing about
    // the file; removed: remove_image; replaced: the file and its own name).
    void instituteEditFilePanel()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Institute);
        const QString path = "/institute/view_institute_inventory";
        app.server().on("POST", path, ScriptedServer::json(200, R"({"success":true})"));
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        QImage(8, 8, QImage::Format_RGB32).save(&png, "PNG");
        const QString base64 = QString::fromLatin1(png.data().toBase64());
        MembersWindow w(app);
        w.nav->push(new QWidget);
        int sent = 0;
        const auto open = [&](const QJsonObject &file) {
            QJsonObject item{{"id", 7}, {"item_name", "Desk"}, {"category", "Furniture"}, {"quantity", 2},
                             {"unit_price", 10}};
            for (auto it = file.begin(); it != file.end(); ++it)
                item.insert(it.key(), it.value());
            auto *edit = new RecordFormPage(InventoryPages::edit(BusinessKind::Institute, item));
            w.nav->push(edit);
            return edit;
        };
        const auto save = [&](RecordFormPage *edit) {
            edit->submit();
            [&] { QVERIFY(waitUntil([&] { return app.server().requestsTo(path).size() > sent; })); }();
            return app.server().requestsTo(path).value(sent++).json();
        };
        const auto note = [](RecordFormPage *edit) { return edit->form()->photoNote()->text(); };

        // A stored picture: its name and size under it, Replace and Remove.
        RecordFormPage *edit = open({{"has_image", true}, {"image_mime", "image/png"}, {"image_name", "desk.png"},
                                     {"image_size", 1536}, {"image_base64", base64}});
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        // Under the fields: seen once the sheet is scrolled to it.
        QLabel *shown = edit->form()->photoNote();
        for (QWidget *up = shown->parentWidget(); up; up = up->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
                scroll->ensureWidgetVisible(shown);
                break;
            }
        QVERIFY(waitUntil([&] { return AppHarness::unseen(shown).isEmpty(); }));
        QCOMPARE(note(edit), QString("desk.png • 1.5 KB"));
        QVERIFY(!edit->photoBox()->showsDocument());
        QCOMPARE(edit->photoBox()->height(), 150);
        QCOMPARE(edit->form()->photoChooseButton()->text(), QString("Replace"));
        QJsonObject body = save(edit);
        QVERIFY(!body.contains("remove_image") && !body.contains("image_base64"));

        // Removed: the empty box, its note, Upload; Save says to remove it.
        edit = open({{"has_image", true}, {"image_mime", "image/png"}, {"image_size", 1536}, {"image_base64", base64}});
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        QCOMPARE(note(edit), QString("Current file • 1.5 KB"));
        edit->form()->photoRemoveButton()->click();
        QCOMPARE(note(edit), QString("File will be removed on save"));
        QVERIFY(!edit->form()->photoRemoveButton()->isVisibleTo(edit));
        QCOMPARE(edit->form()->photoChooseButton()->text(), QString("Upload"));
        QVERIFY(edit->photoBox()->showsCaption());
        QCOMPARE(edit->photoBox()->height(), 110);
        body = save(edit);
        QCOMPARE(body.value("remove_image"), QJsonValue(true));
        QVERIFY(!body.contains("image_base64"));

        // A picture the list did not carry is drawn as the PDF tile.
        edit = open({{"has_image", true}, {"image_mime", "image/png"}});
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        QVERIFY(edit->photoBox()->showsDocument());
        QCOMPARE(edit->photoBox()->height(), 110);
        QCOMPARE(note(edit), QString("Current file • 0 B"));

        // None: the hint; an empty file and one byte over 2 MB refused in
        // their words, a picture with its extension in capitals taken.
        edit = open({{"has_image", false}});
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        QCOMPARE(note(edit), QString("JPG, PNG or PDF • Max 2 MB"));
        QCOMPARE(edit->form()->photoChooseButton()->text(), QString("Upload"));
        QVERIFY(!edit->form()->photoRemoveButton()->isVisibleTo(edit));
        QTemporaryDir dir;
        const auto fileOf = [&](const QString &name, const QByteArray &bytes) {
            QFile f(dir.filePath(name));
            [&] { QVERIFY(f.open(QIODevice::WriteOnly)); }();
            f.write(bytes);
            return f.fileName();
        };
        edit->choosePhoto(fileOf("empty.png", {}));
        VERIFY_SNACK_SEEN(w, "Could not read the selected file.");
        edit->choosePhoto(fileOf("big.pdf", QByteArray("%PDF-1.4\n") + QByteArray(2 * 1024 * 1024 + 1 - 9, '%')));
        VERIFY_SNACK_SEEN(w, "File is 2.00 MB. Maximum allowed size is 2 MB.");
        QVERIFY(edit->photoBox()->picked().isEmpty());
        edit->choosePhoto(fileOf("Photo.PNG", png.data()));
        QCOMPARE(note(edit), QString("Photo.PNG • %1 B (new)").arg(png.data().size()));
        QCOMPARE(edit->form()->photoChooseButton()->text(), QString("Replace"));
        body = save(edit);
        QCOMPARE(body.value("image_name").toString(), QString("Photo.PNG"));
        QCOMPARE(body.value("image_base64").toString(), base64);
        QVERIFY(!body.contains("remove_image"));
    }

    // A stored PDF has no picture: its card and its edit show the PDF mark,
    // a stored picture shows itself; the edit's Remove is red.
    void instituteStoredPdfShowsItsMark()
    {
        Shop shop("institute");
        QVERIFY(shop.signIn("institute"));
        const QString folder = shop.standIn.backend->uploadsDir() + "/inventory_images";
        QVERIFY(QDir().mkpath(folder));
        const QString pdfName = "inventory_images/0123456789abcdef0123456789abcdef.pdf";
        QFile pdf(shop.standIn.backend->uploadsDir() + "/" + pdfName);
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n");
        pdf.close();
        const QString pngName = "inventory_images/fedcba9876543210fedcba9876543210.png";
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(shop.standIn.backend->uploadsDir() + "/" + pngName));
        const auto add = [&](const char *name, const QString &path) {
            return *shop.records().insert(shop.owner, "inventory_item",
                                          {{"item_name", name}, {"category", "Electronics"}, {"quantity", 2},
                                           {"unit_price", 900.0}, {"purchase_date", "2025-03-05"}, {"image_path", path}});
        };
        add("Projector", pdfName);
        add("Speaker", pngName);

        MembersWindow w(shop.app);
        w.nav->push(new QWidget);
        auto *list = qobject_cast<RecordDirectoryPage *>(ScreenCatalogue::open(
            w.nav->top(), "ViewInstituteInventoryScreen", ScreenContext::current(BusinessKind::Institute)));
        QVERIFY(list);
        QVERIFY(waitUntil([&] { return !list->isLoading() && list->loadedCount() == 2; }));
        int pdfRow = -1, pictureRow = -1;
        for (int row = 0; row < 2; ++row)
            (list->model()->recordAt(row).value("item_name").toString() == "Projector" ? pdfRow : pictureRow) = row;
        QVERIFY(pdfRow >= 0 && pictureRow >= 0);
        const QModelIndex pdfCard = list->model()->index(pdfRow);
        const QModelIndex pictureCard = list->model()->index(pictureRow);
        QVERIFY(pdfCard.data(RecordListModel::DocumentRole).toBool());
        QVERIFY(pdfCard.data(RecordListModel::PhotoPathRole).toStringList().isEmpty());
        QVERIFY(!pictureCard.data(RecordListModel::DocumentRole).toBool());
        QVERIFY(!pictureCard.data(RecordListModel::PhotoPathRole).toStringList().isEmpty());

        RecordFormPage *edit = InventoryPages::openEdit(list, BusinessKind::Institute, list->model()->recordAt(pdfRow));
        QVERIFY(edit);
        QVERIFY(waitUntil([&] { return edit->isLoaded(); }));
        PhotoBox *box = edit->photoBox();
        QVERIFY(box->showsDocument());
        QVERIFY(!box->showsCaption());
        // The mark's pale red fills the box.
        const QImage shown = box->grab().toImage();
        QCOMPARE(shown.pixelColor(box->width() / 2, 8), QColor(0xFD, 0xEC, 0xEA));

        QPushButton *remove = edit->form()->photoRemoveButton();
        QVERIFY(remove && remove->isVisibleTo(edit));
        QVERIFY(!remove->icon().isNull());
        const QImage drawn = remove->grab().toImage();
        int red = 0, blue = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
                blue += c.blue() > 150 && c.red() < 90;
            }
        QVERIFY2(red > 20 && blue == 0, qPrintable(QString("red %1, blue %2").arg(red).arg(blue)));

        // Removed: the mark goes with the stored file.
        remove->click();
        QVERIFY(edit->photoRemoved());
        QVERIFY(!box->showsDocument());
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
        auto *list = openOn<RecordDirectoryPage>(w, "InventoryViewScreen", BusinessKind::Hotel);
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
        for (const BusinessKind b : BusinessKinds::all()) {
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

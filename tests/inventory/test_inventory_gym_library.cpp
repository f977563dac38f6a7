// The gym's and the library's inventory pages against the real stand-in (or
// a scripted back end where the answer matters): the gym hub's own entry, its
// columns and its cards' height, the gym list's header (swept bars while it
// loads), cards, edit in the list and delete notice with the window and last
// day the back end gives, the gym import's table, dates, category drop-downs
// and rows left, the library's cards (date and cost whole at four columns),
// its delete dialogs, empty view and its edit as a page of its own, barless
// while it loads, that keeps what it was not asked to change.
#include "app_harness.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "record_card_paint.h"
#include "documents/spreadsheet.h"
#include "models/inventory_item.h"
#include "screens/inventory/inventory_pages.h"
#include "screens/inventory/inventory_screens.h"
#include "services/auth_service.h"
#include "standin.h"
#include "store/record_store.h"
#include "test_main.h"
#include "text_fits.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/photo_box.h"
#include "ui/glass/glass_dialog.h"
#include "ui/records/record_cards.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_form.h"
#include "ui/records/record_hub.h"
#include "ui/records/record_import_tab.h"
#include "ui/shell/shell_menu.h"
#include "ui/shimmer.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QToolButton>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTabWidget>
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

QLabel *labelSaying(QWidget *in, const QString &text)
{
    for (QLabel *label : in->findChildren<QLabel *>())
        if (label->text() == text)
            return label;
    return nullptr;
}

// A delete's answers: one with the back end's window and last day for
// `name`, and one that says nothing (30 days, no day).
void addDeleteAnswers(const QString &name)
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("until");
    QTest::addRow("the back end's window")
        << QString(R"({"success":true,"data":{"item_name":"%1","restore_window_days":45,)"
                   R"("permanent_delete_date":"2027-02-12 23:27:28"}})")
               .arg(name)
               .toUtf8()
        << QString("45") << QString("Restore before: 12 Feb 2027");
    QTest::addRow("nothing said") << QByteArray(R"({"success":true})") << QString("30") << QString();
}

// The glass dialog opened over `after`, once there is one.
GlassDialog *dialogAfter(AppHarness &app, QWidget *after)
{
    const bool opened = app.waitFor([&] {
        const auto open = GlassDialog::openOn(app.window());
        return !open.isEmpty() && open.last() != after;
    });
    return opened ? GlassDialog::openOn(app.window()).last() : nullptr;
}

// The card's line texts, top to bottom.
QStringList cardLines(RecordDirectoryPage *list, int row)
{
    QStringList out;
    for (const QVariant &part : list->model()->index(row, 0).data(RecordListModel::LinePartsRole).toList())
        out.append(part.toStringList().value(1));
    return out;
}

// The library's list answering with this one item, once it shows it
// (none when it does not).
RecordDirectoryPage *libraryListOf(AppHarness &app, const QJsonObject &item)
{
    app.server().on("GET", "/institute/get_library_inventory",
                    ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true},
                                                                        {"inventory_items", QJsonArray{item}},
                                                                        {"categories", QJsonArray{}}})
                                                  .toJson(QJsonDocument::Compact)));
    auto *list = app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
    if (!list || !app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }))
        return nullptr;
    return list;
}

// Presses the button `action` on card `row` of the list's grid, where it is drawn.
void pressCardButton(RecordDirectoryPage *list, int row, const QString &action)
{
    auto *grid = list->findChild<RecordCardGrid *>();
    QVERIFY(grid);
    const QModelIndex index = list->model()->index(row, 0);
    const QPoint at = grid->actionCentre(index, action);
    QCOMPARE(grid->actionAt(index, at), action);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// The card's Delete pressed on row 0: the confirmation that opens.
GlassDialog *askToDelete(AppHarness &app, RecordDirectoryPage *list)
{
    pressCardButton(list, 0, "delete");
    return dialogAfter(app, nullptr);
}

const QStringList kGymHeadings{"Product Name", "Category", "Quantity", "Price", "Supplier", "Purchase Date", "Description"};

// The gym's entry screen with a workbook of these product rows read into its
// import tab (columns A to G under a heading row); none when it could not be.
RecordImportTab *gymSheetRead(InventoryOwner &shop, const QList<QStringList> &rows)
{
    auto *screen = shop.app.open<InventoryEntryScreen>("ProductInventoryScreen", BusinessKind::Gym);
    if (!screen || !screen->importTab())
        return nullptr;
    const QString path = shop.app.env.dir.filePath("products.xlsx");
    if (!Spreadsheet::writeTemplate(path, "Products", kGymHeadings, rows).isEmpty())
        return nullptr;
    RecordImportTab *tab = screen->importTab();
    await(tab->parseExcelFile(path));
    return tab;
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

    // The hub's columns by the window's width: four above 1200, three above
    // 900, two above 600, else one; each card as wide as its column and as
    // tall as its 0.8 gives, with no cap on its height.
    void gymHubColumnsByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        for (const auto &[width, columns] : QList<QPair<int, int>>{{1366, 4}, {1201, 4}, {1200, 3}, {901, 3}, {900, 2},
                                                                   {601, 2}, {600, 1}, {560, 1}, {420, 1}})
            QTest::addRow("%d wide", width) << width << columns;
    }
    void gymHubColumnsByWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        AppHarness app({width, 768}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Gym);
        auto *hub = app.open<RecordHubScreen>("InventoryInfoScreen", BusinessKind::Gym);
        QVERIFY(hub);
        QVERIFY(app.waitFor([&] { return !hub->isLoading() && hub->cards().size() == 2; }));
        QCOMPARE(hub->columns(), columns);
        QWidget *first = hub->cards().at(0);
        QVERIFY(app.waitFor([&] { return first->width() > 0; }));
        QVERIFY2(first->width() < width / columns && first->width() > width / (columns + 1),
                 qPrintable(QString::number(first->width())));
        // Side by side where there are two columns or more.
        QWidget *second = hub->cards().at(1);
        if (columns > 1)
            QCOMPARE(second->y(), first->y());
        else
            QVERIFY(second->y() > first->y());
        for (QWidget *card : hub->cards())
            QVERIFY2(app.waitFor([&] { return qAbs(card->height() - qRound(card->width() / 0.8)) <= 1; }),
                     qPrintable(QString("%1 x %2").arg(card->width()).arg(card->height())));
        QCOMPARE(second->height(), first->height());
    }

    // While the list loads, two swept bars stand in the header box's words;
    // the words once it has loaded.
    void gymHeaderBoxShimmersWhileLoading()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Gym);
        ScriptedServer::Reply late = ScriptedServer::json(200, R"({"success":true,"inventory_items":[]})");
        late.held = true;
        app.server().on("POST", "/institute/view_inventory_api2", late);
        auto *list = app.open<RecordDirectoryPage>("ViewInventoryScreen", BusinessKind::Gym);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo("/institute/view_inventory_api2").isEmpty(); }));
        auto *bars = list->findChild<ShimmerView *>("signedInShimmer");
        auto *email = list->findChild<QLabel *>("signedInEmail");
        QVERIFY(bars && email);
        QVERIFY(list->isLoading());
        VERIFY_SEEN(bars);
        QVERIFY(bars->isSweeping());
        QVERIFY(!email->isVisible());
        const QList<ShimmerShape::Block> blocks = bars->shape().blocks;
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks.at(0).rect.size(), QSizeF(120, 14));
        QCOMPARE(blocks.at(1).rect.size(), QSizeF(180, 12));
        QVERIFY(app.server().release("/institute/view_inventory_api2"));
        QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
        QVERIFY(!bars->isVisible());
        VERIFY_SEEN(email);
        QCOMPARE(list->emptyText(), QString("No inventory items found."));
    }

    // A load that fails says why in the list's own words, an empty body
    // whatever its status; the error view offers Retry, and no empty view
    // claims there is nothing.
    void gymListFailuresInItsWords_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        QTest::newRow("500, nothing in it") << 500 << QByteArray("") << "No data received from server. Please try again.";
        QTest::newRow("200, nothing in it") << 200 << QByteArray("  ") << "No data received from server. Please try again.";
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"error":"Database busy"})")
                                 << "Failed to load inventory: Database busy";
        QTest::newRow("refused, no words") << 200 << QByteArray(R"({"success":false})") << "Failed to load inventory: Unknown error";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>oops</html>") << "Error parsing server response";
        QTest::newRow("items not a list") << 200 << QByteArray(R"({"success":true,"inventory_items":"none"})")
                                          << "Error parsing server response";
        QTest::newRow("429 with words") << 429 << QByteArray(R"({"error":"Slow down"})") << "Slow down";
        QTest::newRow("429 bare") << 429 << QByteArray("{}") << "Rate limit exceeded. Please wait a moment.";
        QTest::newRow("other status") << 502 << QByteArray("{}") << "Server error: 502";
        QTest::newRow("no answer in 30 s") << 0 << QByteArray() << "Network error: the request timed out";
    }
    void gymListFailuresInItsWords()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Gym);
        ScriptedServer::Reply reply = ScriptedServer::json(status ? status : 200, body);
        reply.silent = status == 0;
        app.server().on("POST", "/institute/view_inventory_api2", reply);
        auto *list = app.open<RecordDirectoryPage>("ViewInventoryScreen", BusinessKind::Gym);
        QVERIFY(list);
        if (status == 0) {
            app.advance(29'000);
            QVERIFY(list->isLoading());
            app.advance(1'500);
        }
        QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
        QVERIFY(app.waitFor([&] { return app.snacks().contains(said) || list->errorText() == said; }));
        if (app.snacks().contains(said))
            VERIFY_SNACK_SEEN(app, said);
        else
            VERIFY_TEXT_SEEN(list, said);
        VERIFY_SEEN(list->retryButton());
        QVERIFY(list->emptyText().isEmpty());
        QCOMPARE(list->loadedCount(), 0);
    }

    // A success without the list is an empty one; without `user_email` the
    // header keeps the signed-in address.
    void gymListAnswerWithoutItems()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/view_inventory_api2", ScriptedServer::json(200, R"({"success":true})"));
        auto *list = app.open<RecordDirectoryPage>("ViewInventoryScreen", BusinessKind::Gym);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
        QCOMPARE(list->emptyText(), QString("No inventory items found."));
        auto *email = list->findChild<QLabel *>("signedInEmail");
        QVERIFY(email);
        VERIFY_SEEN(email);
        QCOMPARE(email->text(), AuthService::getCurrentUser()->email);
    }

    // The edit stands in the list, between the header box and the cards:
    // every field plain text as the list gave it, three to a row, "Save
    // Changes" then "Cancel" in its box. Edit on another card puts that item
    // in its place; Cancel closes it; a save closes it and the cards load again.
    void gymEditInTheList()
    {
        InventoryOwner shop("gym");
        QVERIFY(shop.signedIn);
        const qint64 rack = shop.add({{"item_name", "Rack"}, {"category", "Equipment"}, {"quantity", 3}, {"unit_price", 1899.5},
                                      {"supplier", "Muscle Mart"}, {"purchase_date", "2025-03-05"}});
        shop.add({{"item_name", "Chalk"}, {"category", "accessory"}, {"quantity", 9}, {"unit_price", 120}});
        auto *list = shop.app.open<RecordDirectoryPage>("ViewInventoryScreen", BusinessKind::Gym);
        QVERIFY(list);
        QVERIFY(shop.app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 2; }));
        const auto recordOf = [&](const QString &title) {
            for (int i = 0; i < list->model()->rowCount(); ++i)
                if (list->model()->index(i, 0).data(RecordListModel::TitleRole).toString() == title)
                    return list->model()->recordAt(i);
            return QJsonObject();
        };
        QPointer<RecordFormPage> form = InventoryPages::openEdit(list, BusinessKind::Gym, recordOf("Rack"));
        QVERIFY(form);
        QCOMPARE(shop.app.top(), list);
        QVERIFY(list->isAncestorOf(form));
        QVERIFY(form->frame()->header()->isHidden());
        QCOMPARE(form->value("product_name"), QString("Rack"));
        QCOMPARE(form->value("product_category"), QString("Equipment"));
        QCOMPARE(form->value("quantity"), QString("3"));
        QCOMPARE(form->value("purchase_date"), QString("2025-03-05"));
        for (QComboBox *box : form->findChildren<QComboBox *>())
            QVERIFY2(!box->isVisible(), "a drop-down in the edit");
        // Under the header box, over the cards.
        auto *box = list->findChild<QWidget *>("signedInBox");
        auto *grid = list->findChild<RecordCardGrid *>();
        QVERIFY(box && grid);
        const auto top = [&](QWidget *w) { return w->mapTo(list, QPoint(0, 0)).y(); };
        QVERIFY(shop.app.waitFor([&] { return form->height() > 0 && top(grid) >= top(form) + form->height(); }));
        QVERIFY(top(form) >= top(box) + box->height());
        // Name, category, quantity on one row; price, supplier, date on the next.
        const auto rowOf = [&](const char *key) { return top(form->form()->field(key)); };
        QCOMPARE(rowOf("product_category"), rowOf("product_name"));
        QCOMPARE(rowOf("quantity"), rowOf("product_name"));
        QVERIFY(rowOf("price") > rowOf("product_name"));
        QCOMPARE(rowOf("supplier"), rowOf("price"));
        QCOMPARE(rowOf("purchase_date"), rowOf("price"));
        QPushButton *save = form->submitButton();
        QPushButton *cancel = form->cancelButton();
        QVERIFY(save && cancel);
        QCOMPARE(save->text(), QString("Save Changes"));
        QCOMPARE(cancel->text(), QString("Cancel"));
        VERIFY_SEEN(save);
        VERIFY_SEEN(cancel);
        QVERIFY(save->mapTo(list, QPoint(0, 0)).x() < cancel->mapTo(list, QPoint(0, 0)).x());

        QPointer<RecordFormPage> other = InventoryPages::openEdit(list, BusinessKind::Gym, recordOf("Chalk"));
        QVERIFY(other && other != form);
        QVERIFY(shop.app.waitFor([&] { return form.isNull(); }));
        QCOMPARE(other->value("product_name"), QString("Chalk"));
        other->cancelButton()->click();
        QVERIFY(shop.app.waitFor([&] { return other.isNull(); }));

        form = InventoryPages::openEdit(list, BusinessKind::Gym, recordOf("Rack"));
        QVERIFY(form);
        form->setValue("quantity", "5");
        form->submit();
        VERIFY_SNACK_SEEN(shop.app, "Item updated successfully");
        QVERIFY(shop.app.waitFor([&] { return shop.records().get(shop.owner, rack)->data.value("quantity").toInt() == 5; }));
        QCOMPARE(shop.records().get(shop.owner, rack)->data.value("category").toString(), QString("Equipment"));
        QVERIFY(shop.app.waitFor([&] { return form.isNull() && !list->isRequesting(); }));
        QVERIFY(shop.app.waitFor([&] {
            const QJsonObject stored = recordOf("Rack");
            return !stored.isEmpty() && JsonRead::text(stored, "quantity") == QLatin1String("5");
        }));
    }

    // Both dialogs name the item; the note says the window the back end
    // gives, 30 days when it gives none, and the last day when it gives one.
    void gymDeleteNamesTheItemAndItsWindow_data() { addDeleteAnswers("Rope"); }
    void gymDeleteNamesTheItemAndItsWindow()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, window);
        QFETCH(QString, until);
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
        GlassDialog *confirm = dialogAfter(app, nullptr);
        QVERIFY(confirm);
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
        GlassDialog *note = dialogAfter(app, confirm);
        QVERIFY(note);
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
        if (until.isEmpty())
            QVERIFY2(!told.contains("Restore before"), qPrintable(told));
        else
            VERIFY_SEEN(labelSaying(note, until));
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
        RecordImportTab *tab = gymSheetRead(shop, {{"Whey", "Supplement", "3", "1200", "", "", ""},
                                                   {"Crisps", "food", "2", "50", "", "", ""}});
        QVERIFY(tab);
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

    // The table's columns are the photo and the seven values, with no
    // sheet or table row numbers; a price is shown as the sheet wrote it and sent
    // without its grouping. A row not added stays under the same "Add All
    // Products", the run's dialog saying so, with no panel of failures.
    void gymImportTableAndRowsLeft()
    {
        InventoryOwner shop("gym");
        QVERIFY(shop.signedIn);
        RecordImportTab *tab = gymSheetRead(shop, {{"Bench", "equipment", "2", "1,250.50", "", "2025-03-05", ""},
                                                   {"Crisps", "food", "2", "50", "", "", ""}});
        QVERIFY(tab);
        QCOMPARE(tab->rows().size(), 2);
        auto *table = tab->findChild<QTableView *>();
        QVERIFY(table);
        QStringList headings;
        int price = -1;
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            headings.append(table->model()->headerData(c, Qt::Horizontal).toString());
            if (headings.last() == QLatin1String("Price*"))
                price = c;
        }
        QCOMPARE(headings, (QStringList{"Photo", "Product Name*", "Category*", "Quantity*", "Price*", "Supplier", "Purchase Date",
                                        "Description"}));
        QVERIFY(table->verticalHeader()->isHidden());
        QCOMPARE(table->model()->index(0, price).data().toString(), QString("1,250.50"));
        tab->submitRows();
        GlassDialog *told = shop.app.dialogTitled("Import finished");
        QVERIFY(told);
        const QString words = dialogText(told);
        QVERIFY2(words.contains("1 product(s) added successfully.\n1 product(s) were skipped:\n"
                                "Row 2 (Crisps): Category must be one of: equipment, supplement, apparel, accessory, other\n"
                                "Skipped and unprocessed rows are still in the table so you can fix them and try again."),
                 qPrintable(words));
        QVERIFY2(!words.contains("Retry Failed"), qPrintable(words));
        QPushButton *ok = buttonSaying(told, "OK");
        QVERIFY(ok);
        ok->click();
        QVERIFY(shop.app.waitFor([&] { return !tab->isImportRunning(); }));
        const auto stored = shop.records().list(shop.owner, "inventory_item");
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().data.value("unit_price").toDouble(), 1250.5);
        QCOMPARE(tab->rows().size(), 1);
        auto *send = tab->findChild<QPushButton *>("sendButton");
        QVERIFY(send);
        QCOMPARE(send->text(), QString("Add All Products"));
        auto *panel = tab->findChild<QWidget *>("importFailurePanel");
        QVERIFY(!panel || panel->isHidden());
    }

    // The run in its dialog over the window (no tap beside it nor Escape
    // closes it): title and mark, the count and percentage, the row in hand,
    // added and skipped; Stop pressed while row 4 goes out finishes that row,
    // turns the button to "Stopping..." and says so; the rows never reached
    // stay and the summary counts them.
    void gymImportRunsInItsDialogAndStops()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Gym);
        int posted = 0;
        app.server().on("POST", "/institute/gym/submit_inventory1", [&](const ScriptedServer::Request &) {
            ++posted;
            return ScriptedServer::json(200, R"({"success":true})");
        });
        QList<QStringList> rows;
        for (int i = 1; i <= 10; ++i)
            rows.append({QStringLiteral("Product %1").arg(i), "equipment", "2", "100", "", "2025-03-05", ""});
        auto *screen = app.open<InventoryEntryScreen>("ProductInventoryScreen", BusinessKind::Gym);
        QVERIFY(screen);
        const QString path = app.env.dir.filePath("ten.xlsx");
        QCOMPARE(Spreadsheet::writeTemplate(path, "Products", kGymHeadings, rows), QString());
        RecordImportTab *tab = screen->importTab();
        await(tab->parseExcelFile(path));
        QStringList seen;
        connect(&tab->runner(), &BulkImportRunner::sending, this, [&] {
            GlassDialog *d = GlassDialog::openOn(app.window()).value(0);
            if (!d)
                return;
            if (posted == 1) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(d, &escape);
            }
            seen.append(QStringList{d->title(), d->findChild<QLabel *>("importProcessed")->text(),
                                    d->findChild<QLabel *>("importPercent")->text(),
                                    d->findChild<QLabel *>("importCurrent")->toolTip(),
                                    d->findChild<QLabel *>("importSaved")->text(),
                                    d->findChild<QLabel *>("importFailed")->text()}
                            .join('|'));
            if (posted == 3) { // row 4 goes out now
                auto *stop = d->findChild<QPushButton *>("cancelImport");
                QCOMPARE(stop->text(), QString("Stop"));
                stop->click();
                QCOMPARE(stop->text(), QString("Stopping..."));
                QVERIFY(!stop->isEnabled());
                QCOMPARE(d->findChild<QLabel *>("importStatus")->text(), QString("Stopping after the current product..."));
            }
        });
        tab->submitRows();
        GlassDialog *finished = app.dialogTitled("Import finished");
        QVERIFY(finished);
        QCOMPARE(seen.value(0), QString("Importing products|0 of 10|0%|Current: Product 1|0 added|0 skipped"));
        QCOMPARE(seen.value(1), QString("Importing products|1 of 10|10%|Current: Product 2|1 added|0 skipped"));
        QCOMPARE(seen.size(), 4);
        QCOMPARE(GlassDialog::openOn(app.window()).size(), 1); // the progress gone with the run
        QCOMPARE(posted, 4);
        VERIFY_TEXTS_WHOLE(app);
        const QString words = dialogText(finished);
        QVERIFY2(words.contains("4 product(s) added successfully.\n6 product(s) were not processed.\n"
                                "Skipped and unprocessed rows are still in the table so you can fix them and try again."),
                 qPrintable(words));
        buttonSaying(finished, "OK")->click();
        QVERIFY(app.waitFor([&] { return !tab->isImportRunning() && GlassDialog::openOn(app.window()).isEmpty(); }));
        QCOMPARE(tab->rows().size(), 6);
        QCOMPARE(tab->rows().first().value("product_name"), QString("Product 5"));
        QCOMPARE(app.top(), screen);
    }

    // What each answer makes of a row, in its error line: "Row n (name): "
    // and why; a row the check refuses is never sent; a 429 is waited out
    // 20 s at most twice, the wait said on the status line.
    void gymImportRowOutcomes_data()
    {
        QTest::addColumn<QList<int>>("statuses"); // the answers in turn (0: none, the time limit runs out)
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("line");      // "" : added
        QTest::addColumn<QStringList>("waits"); // status lines shown
        const QStringList none;
        const QString first = QStringLiteral("Rate limit reached - waiting 20 seconds before retrying (1/2)...");
        const QString second = QStringLiteral("Rate limit reached - waiting 20 seconds before retrying (2/2)...");
        QTest::newRow("refused") << QList<int>{200} << QByteArray(R"({"success":false,"error":"Duplicate product"})")
                                 << "Row 1 (Rope): Duplicate product" << none;
        QTest::newRow("refused without words") << QList<int>{200} << QByteArray(R"({"success":false})")
                                               << "Row 1 (Rope): Unknown error" << none;
        QTest::newRow("400 with words") << QList<int>{400} << QByteArray(R"({"error":"Bad price"})")
                                        << "Row 1 (Rope): Bad price" << none;
        QTest::newRow("400 without") << QList<int>{400} << QByteArray("<html>") << "Row 1 (Rope): Invalid data" << none;
        QTest::newRow("500") << QList<int>{500} << QByteArray("{}") << "Row 1 (Rope): HTTP Error 500" << none;
        QTest::newRow("no answer") << QList<int>{0} << QByteArray() << "Row 1 (Rope): Request timed out" << none;
        QTest::newRow("429 then added") << QList<int>{429, 200} << QByteArray(R"({"success":true})") << "" << QStringList{first};
        QTest::newRow("429 every time") << QList<int>{429, 429, 429} << QByteArray(R"({"success":true})")
                                        << "Row 1 (Rope): Rate limit exceeded" << QStringList{first, second};
    }
    void gymImportRowOutcomes()
    {
        QFETCH(QList<int>, statuses);
        QFETCH(QByteArray, body);
        QFETCH(QString, line);
        QFETCH(QStringList, waits);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Gym);
        QList<qint64> at;
        app.server().on("POST", "/institute/gym/submit_inventory1", [&](const ScriptedServer::Request &r) {
            at.append(Clock::nowMs());
            const bool rope = r.body.contains("Rope");
            const int status = rope ? statuses.value(int(at.size()) - 1, 200) : 200;
            ScriptedServer::Reply reply;
            reply.silent = status == 0;
            reply.status = status;
            reply.body = rope && status != 429 ? body : QByteArray(R"({"success":true})");
            return reply;
        });
        auto *screen = app.open<InventoryEntryScreen>("ProductInventoryScreen", BusinessKind::Gym);
        QVERIFY(screen);
        const QString path = app.env.dir.filePath("rope.xlsx");
        QCOMPARE(Spreadsheet::writeTemplate(path, "Products", kGymHeadings,
                                            {{"Rope", "equipment", "2", "100", "", "", ""}, {"Mat", "accessory", "0", "300", "", "", ""}}),
                 QString());
        RecordImportTab *tab = screen->importTab();
        await(tab->parseExcelFile(path));
        QStringList lines;
        connect(&tab->runner(), &BulkImportRunner::statusLineChanged, this, [&](const QString &l) {
            if (!l.isEmpty() && !lines.contains(l))
                lines.append(l);
        });
        tab->submitRows();
        GlassDialog *finished = app.dialogTitled("Import finished");
        QVERIFY(finished);
        QCOMPARE(lines, waits);
        QCOMPARE(int(at.size()), int(statuses.size())); // the invalid row never went
        if (statuses.size() == 3)
            QVERIFY2(at.at(2) - at.at(0) >= 40000, qPrintable(QString::number(at.at(2) - at.at(0))));
        const QString words = dialogText(finished);
        QVERIFY2(words.contains("Row 2 (Mat): Quantity must be a whole number greater than 0"), qPrintable(words));
        if (line.isEmpty()) {
            QVERIFY2(words.contains("1 product(s) added successfully.\n1 product(s) were skipped:"), qPrintable(words));
        } else {
            // A row that got no answer may be stored: counted apart from the skipped.
            const bool unsure = line.contains(QStringLiteral("timed out"));
            QVERIFY2(words.contains(unsure ? QStringLiteral("0 product(s) added successfully.\n1 product(s) were skipped:\n"
                                                            "1 entry got no answer and may already be saved.")
                                           : QStringLiteral("0 product(s) added successfully.\n2 product(s) were skipped:")),
                     qPrintable(words));
            QVERIFY2(words.contains("\n" + line), qPrintable(words));
        }
    }

    // A 401 or 403 ends the run at that row: no summary, the session ends,
    // the login screen says why; the rows before it were added.
    void gymImportSessionLost_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("401") << 401;
        QTest::newRow("403") << 403;
    }
    void gymImportSessionLost()
    {
        QFETCH(int, status);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Gym);
        int posted = 0;
        app.server().on("POST", "/institute/gym/submit_inventory1", [&](const ScriptedServer::Request &) {
            ++posted;
            return posted == 3 ? ScriptedServer::json(status, "{}") : ScriptedServer::json(200, R"({"success":true})");
        });
        QList<QStringList> rows;
        for (int i = 1; i <= 5; ++i)
            rows.append({QStringLiteral("Product %1").arg(i), "equipment", "2", "100", "", "", ""});
        auto *screen = app.open<InventoryEntryScreen>("ProductInventoryScreen", BusinessKind::Gym);
        QVERIFY(screen);
        const QString path = app.env.dir.filePath("five.xlsx");
        QCOMPARE(Spreadsheet::writeTemplate(path, "Products", kGymHeadings, rows), QString());
        await(screen->importTab()->parseExcelFile(path));
        screen->importTab()->submitRows();
        QVERIFY(app.waitFor([&] { return !app.loginNotice().isEmpty(); }));
        QCOMPARE(app.loginNotice(), QString("Session expired. Please log in again."));
        QCOMPARE(posted, 3);
        QVERIFY(GlassDialog::openOn(app.window()).isEmpty());
    }

    // A purchase date is a date cell or yyyy-MM-dd text: a date cell reads as
    // its day; a day written "05/03/2024" (March or May?) stays as written
    // and the run refuses that row in its words, the row left in the table;
    // an empty cell takes the form's date. A row without a name or quantity
    // is left out, said as a sentence with its sheet row.
    void gymImportDates()
    {
        InventoryOwner shop("gym");
        QVERIFY(shop.signedIn);
        auto *screen = shop.app.open<InventoryEntryScreen>("ProductInventoryScreen", BusinessKind::Gym);
        QVERIFY(screen && screen->importTab());
        const QString path = shop.app.env.dir.filePath("dated.xlsx");
        using Column = Spreadsheet::TemplateColumn;
        QList<Column> columns(7);
        columns[5].type = Column::Type::Date;
        QCOMPARE(Spreadsheet::writeTemplate(path, "Products", kGymHeadings,
                                            {{"Bench", "equipment", "2", "1500", "", "2024-03-05", ""},
                                             {"Rope", "equipment", "1", "250", "", "05/03/2024", ""},
                                             {"Mat", "accessory", "", "300", "", "", ""},
                                             {"Chalk", "accessory", "4", "90", "", "", ""}},
                                            columns),
                 QString());
        RecordImportTab *tab = screen->importTab();
        QVERIFY(screen->tabs());
        screen->tabs()->setCurrentWidget(tab);
        await(tab->parseExcelFile(path));
        VERIFY_SNACK_SEEN(shop.app, "Successfully loaded 3 products from Excel");
        QCOMPARE(tab->rows().size(), 3);
        QCOMPARE(tab->rows().at(0).value("purchase_date"), QString("2024-03-05"));
        QCOMPARE(tab->rows().at(1).value("purchase_date"), QString("05/03/2024"));
        const QString today = tab->rows().at(2).value("purchase_date");
        QVERIFY2(QDate::fromString(today, Qt::ISODate).isValid(), qPrintable(today));
        auto *leftOut = tab->findChild<QLabel *>("leftOut");
        QVERIFY(leftOut);
        QCOMPARE(leftOut->text(), QString("1 row left out: row 4 (no quantity)."));
        VERIFY_SEEN(leftOut);
        tab->submitRows();
        GlassDialog *finished = shop.app.dialogTitled("Import finished");
        QVERIFY(finished);
        buttonSaying(finished, "OK")->click();
        QVERIFY(shop.app.waitFor([&] { return !tab->isImportRunning(); }));
        QStringList stored;
        for (const auto &r : shop.records().list(shop.owner, "inventory_item"))
            stored.append(r.data.value("item_name").toString() + " " + r.data.value("purchase_date").toString());
        stored.sort();
        QCOMPARE(stored, (QStringList{"Bench 2024-03-05", "Chalk " + today}));
        QCOMPARE(tab->rows().size(), 1);
        QCOMPARE(tab->rows().at(0).value("product_name"), QString("Rope"));
        QCOMPARE(tab->failures().size(), 1);
        QCOMPARE(tab->failures().at(0).excelRow, 3);
        QCOMPARE(tab->failures().at(0).reason, QString("Purchase date must be in YYYY-MM-DD format"));
    }

    // At four columns (1366 and 1300 wide) each card's date and cost stand
    // whole side by side, and its name on two lines; so at three from 1299.
    void libraryDateAndCostWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addRow("1366") << 1366 << 4;
        QTest::addRow("1300") << 1300 << 4;
        QTest::addRow("1299") << 1299 << 3;
    }
    void libraryDateAndCostWhole()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        AppHarness app({width, 768});
        app.signIn(BusinessKind::Library);
        const QJsonObject item{{"id", 3},
                               {"item_name", "Inverter battery"},
                               {"category", "equipment"},
                               {"item_condition", "good"},
                               {"quantity", 28},
                               {"location", "Reading Hall"},
                               {"purchase_date", "2024-10-28"},
                               {"purchase_cost", "125000"}};
        auto *list = libraryListOf(app, item);
        QVERIFY(list);
        auto *grid = list->findChild<RecordCardGrid *>();
        QVERIFY(grid);
        QVERIFY(app.waitFor([&] { return grid->columns() == columns; }));
        auto *cards = qobject_cast<RecordCardDelegate *>(grid->itemDelegate());
        QVERIFY(cards);
        const QModelIndex first = grid->model()->index(0, 0);
        const QStyleOptionViewItem option = cardOption(grid);
        QCOMPARE(cardLines(list, 0), (QStringList{"Qty: 28", "Reading Hall", "Date: 28/10/2024", "Cost: ₹125000.00"}));
        const QStringList cut = cards->cutTexts(option, first);
        for (const QString &text : cut)
            QVERIFY2(!text.startsWith("Date:") && !text.startsWith("Cost:") && !text.startsWith("Qty:"), qPrintable(text));
        // The name takes a second line beside its chip rather than being cut.
        QVERIFY2(!cut.contains("Inverter battery"), qPrintable(cut.join('|')));
    }

    // A name that wraps beside the condition's chip pushes the category's
    // chip down with it: the name's lines, the category's chip, the
    // description and the details each in a place of their own.
    void libraryCardPiecesApart_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("condition");
        // Whether the name needs more than two lines (its second then cut).
        QTest::addColumn<bool>("cut");
        QTest::addRow("1366") << 1366 << "Inverter battery" << "" << "needs_repair" << false;
        QTest::addRow("1366, with a description") << 1366 << "Air freshener" << "Refills every month" << "needs_repair" << false;
        QTest::addRow("420") << 420 << "Inverter battery for the reading hall" << "" << "needs_repair" << true;
        QTest::addRow("420, with a description") << 420 << "Notice board near the front desk" << "Cork, framed" << "needs_repair"
                                                 << true;
        QTest::addRow("420, two lines") << 420 << "Inverter battery" << "" << "needs_repair" << false;
        QTest::addRow("600, reading chairs") << 600 << "Reading chairs" << "" << "needs_repair" << true; // the whole chip leaves one word's room
        // Beside a short chip the demo's names still take their two lines.
        QTest::addRow("1366, good") << 1366 << "Air freshener" << "" << "good" << false;
        QTest::addRow("1366, good, battery") << 1366 << "Inverter battery" << "" << "good" << false;
        QTest::addRow("1366, good, router") << 1366 << "Wi-Fi router" << "Halls" << "good" << false;
        QTest::addRow("1366, unnamed") << 1366 << "Unnamed Item" << "" << "needs_repair" << false;
        QTest::addRow("1366, three lines") << 1366 << "Inverter battery for the reading hall upstairs" << "" << "good" << true;
        QTest::addRow("1000, good") << 1000 << "Reading chairs" << "" << "good" << false;
    }
    void libraryCardPiecesApart()
    {
        QFETCH(int, width);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, condition);
        QFETCH(bool, cut);
        AppHarness app({width, 900});
        app.signIn(BusinessKind::Library);
        const QJsonObject item{{"id", 3},
                               {"item_name", name},
                               {"category", "electronics"},
                               {"item_condition", condition},
                               {"description", description},
                               {"quantity", 2},
                               {"location", "Reading Hall"},
                               {"purchase_date", "2024-10-28"},
                               {"purchase_cost", "1500"}};
        auto *list = libraryListOf(app, item);
        QVERIFY(list);
        auto *grid = list->findChild<RecordCardGrid *>();
        QVERIFY(grid);
        VERIFY_SEEN(grid);
        auto *cards = qobject_cast<RecordCardDelegate *>(grid->itemDelegate());
        QVERIFY(cards);
        const QModelIndex first = grid->model()->index(0, 0);
        const QStyleOptionViewItem option = cardOption(grid);
        DrawnPlacesDevice device(4000);
        paintCard(device, cards, option, first);
        const auto &texts = device.engine.texts;
        const auto placeOf = [&](const QString &text) {
            for (const auto &[shown, box] : texts)
                if (shown == text)
                    return box;
            return QRectF();
        };
        QStringList details{"Qty: 2", "Reading Hall", "Date: 28/10/2024", "Cost: ₹1500.00"};
        if (!description.isEmpty())
            details.prepend(description);
        // The name's lines: what is drawn of it, cut or whole.
        QList<QRectF> nameLines;
        for (const auto &[shown, box] : texts) {
            QString bare = shown.trimmed();
            bare.remove(QChar(0x2026));
            if (!bare.isEmpty() && name.contains(bare) && !details.contains(shown))
                nameLines.append(box);
        }
        // (A name that fits one line beside a short chip may stay on it.)
        if (condition != "good")
            QVERIFY2(nameLines.size() >= 2 || (cut && nameLines.size() == 1), "the name should wrap onto a second line");
        // Broken between words: whole where two lines hold it, else its
        // second line cut and the whole name in the tooltip.
        QString drawn;
        for (const auto &[shown, box] : texts) {
            const QString bare = QString(shown).remove(QChar(0x2026)).trimmed();
            if (!bare.isEmpty() && name.contains(bare) && !details.contains(shown))
                drawn += (drawn.isEmpty() ? "" : " ") + shown.trimmed();
        }
        if (cut) {
            QVERIFY2(drawn.endsWith(QChar(0x2026)), qPrintable(drawn));
            QVERIFY(cards->cutTexts(option, first).contains(name));
        } else {
            QCOMPARE(drawn, name);
            QVERIFY(!cards->cutTexts(option, first).contains(name));
        }
        const QRectF category = placeOf("ELECTRONICS");
        // The condition may be cut on a narrow card (its whole words in the tooltip).
        QRectF conditionWords;
        for (const auto &[shown, box] : texts)
            if (shown.startsWith(condition.left(4).toUpper()))
                conditionWords = box;
        QVERIFY(!category.isEmpty() && !conditionWords.isEmpty());
        // Each chip's shape: the smallest filled one round its words.
        const auto chipOf = [&](const QRectF &words) {
            QRectF chip;
            for (const QRectF &shape : device.engine.shapes)
                if (shape.contains(words.center()) && (chip.isEmpty() || shape.width() < chip.width()))
                    chip = shape;
            return chip;
        };
        const QRectF categoryChip = chipOf(category), conditionChip = chipOf(conditionWords);
        QVERIFY(categoryChip.isValid() && categoryChip.width() < option.rect.width() / 2);
        const auto apart = [](const QRectF &a, const QRectF &b) { return !a.adjusted(0.5, 0.5, -0.5, -0.5).intersects(b); };
        for (const QString &text : details) {
            const QRectF place = placeOf(text);
            QVERIFY2(!place.isEmpty(), qPrintable(text));
            QVERIFY2(apart(place, categoryChip), qPrintable(text));
            QVERIFY2(place.top() >= categoryChip.bottom(), qPrintable(text));
            for (const QRectF &line : nameLines)
                QVERIFY2(apart(place, line), qPrintable(text));
        }
        for (const QRectF &line : nameLines) {
            QVERIFY(apart(line, categoryChip));
            QVERIFY(apart(line, conditionChip));
            QVERIFY(categoryChip.top() >= line.bottom() - 0.5);
        }
        QVERIFY(categoryChip.bottom() <= option.rect.bottom());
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
        auto *list = libraryListOf(app, stored);
        QVERIFY(list);
        const QModelIndex card = list->model()->index(0, 0);
        QCOMPARE(cardLines(list, 0), lines);
        QCOMPARE(card.data(RecordListModel::BadgeRole).toString(), category);
        QCOMPARE(card.data(RecordListModel::TitleChipRole).toString(), chip);
        QCOMPARE(card.data(RecordListModel::TitleChipColorRole).value<QColor>(), chipColor);
        // Every line in the card's usual ink, a stock of none too.
        for (const QVariant &ink : card.data(RecordListModel::LineColorsRole).toList())
            QVERIFY(!ink.value<QColor>().isValid());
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

    // The filter is a card under the page's heading, over the cards: its
    // heading, the choice 200 wide beside Reset and Add New from 601 wide,
    // across the card with the buttons under it at 600 and below; the three
    // one height, their words whole.
    void libraryFilterCardUnderTheHeading_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("across");
        QTest::addRow("1366") << 1366 << false;
        QTest::addRow("601") << 601 << false;
        QTest::addRow("600") << 600 << true;
    }
    void libraryFilterCardUnderTheHeading()
    {
        QFETCH(int, width);
        QFETCH(bool, across);
        AppHarness app({width, 768});
        app.signIn(BusinessKind::Library);
        app.server().on("GET", "/institute/get_library_inventory",
                        ScriptedServer::json(200, R"({"success":true,"inventory_items":[{"id":3,"item_name":"Fan",)"
                                                  R"("category":"furniture","quantity":2}],"categories":[{"category":"furniture"}]})"));
        auto *list = app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        auto *heading = list->findChild<QLabel *>("pageHeading");
        auto *card = list->findChild<QWidget *>("choiceFilterCard");
        auto *said = list->findChild<QLabel *>("choiceFilterHeading");
        auto *grid = list->findChild<RecordCardGrid *>();
        QVERIFY(heading && card && said && grid);
        QCOMPARE(said->text(), QString("Filter by Category"));
        VERIFY_SEEN(said);
        QVERIFY(!list->frame()->header()->isAncestorOf(card));
        const auto top = [&](QWidget *w) { return w->mapTo(list, QPoint(0, 0)).y(); };
        QVERIFY(top(card) >= top(heading) + heading->height());
        QVERIFY(top(grid) >= top(card) + card->height());
        QComboBox *choice = list->choiceBox();
        QPushButton *reset = list->findChild<QPushButton *>("choiceFilterReset");
        QPushButton *add = list->findChild<QPushButton *>("choiceFilterAddNew");
        QVERIFY(choice && reset && add);
        VERIFY_SEEN(choice->parentWidget()); // the choice with its arrow over its right end
        VERIFY_SEEN(reset);
        VERIFY_SEEN(add);
        QCOMPARE(choice->itemText(1), QString("FURNITURE"));
        VERIFY_SEEN(list->findChild<QWidget *>("logoutButton"));
        // The choice and its buttons one height, every word of them whole.
        QCOMPARE(reset->height(), choice->height());
        QCOMPARE(add->height(), choice->height());
        const QStringList cut = TextFits::cut(card);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        if (across) {
            QVERIFY2(choice->width() > card->width() - 60, qPrintable(QString::number(choice->width())));
            QVERIFY(top(reset) >= top(choice) + choice->height());
        } else {
            QCOMPARE(choice->width(), 200);
            QCOMPARE(top(reset) + reset->height() / 2, top(choice) + choice->height() / 2);
        }
    }

    // The grid's columns and its cards' width to height by the window's
    // width: 1.2 below 400, else 0.9, however little a card shows.
    void libraryCardsKeepTheirRatio_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("ratio");
        QTest::addRow("390") << 390 << 1 << 1.2;
        QTest::addRow("420") << 420 << 1 << 0.9;
        QTest::addRow("560") << 560 << 1 << 0.9;
        QTest::addRow("899") << 899 << 2 << 0.9;
        QTest::addRow("1299") << 1299 << 3 << 0.9;
        QTest::addRow("1300") << 1300 << 4 << 0.9;
        QTest::addRow("1366") << 1366 << 4 << 0.9;
    }
    void libraryCardsKeepTheirRatio()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(double, ratio);
        AppHarness app({width, 900});
        app.signIn(BusinessKind::Library);
        auto *list = libraryListOf(app, QJsonObject{{"id", 3}, {"item_name", "Fan"}, {"category", "furniture"},
                                                    {"item_condition", "good"}, {"quantity", 2}});
        QVERIFY(list);
        auto *grid = list->findChild<RecordCardGrid *>();
        QVERIFY(grid);
        QVERIFY(app.waitFor([&] { return grid->columns() == columns; }));
        auto *cards = qobject_cast<RecordCardDelegate *>(grid->itemDelegate());
        QVERIFY(cards);
        const QRectF card = QRectF(grid->visualRect(grid->model()->index(0, 0))) - cards->look().margins;
        QVERIFY2(qAbs(card.width() / card.height() - ratio) < 0.01,
                 qPrintable(QStringLiteral("%1 x %2").arg(card.width()).arg(card.height())));
        // The cards share the row, 16 apart.
        const qreal across = columns * card.width() + (columns - 1) * 16;
        QVERIFY2(qAbs(across - grid->viewport()->width()) <= 40, qPrintable(QString::number(across)));
    }

    // The grid has no scroll of its own: heading, filter card and cards go
    // up together, so the last card is reached by scrolling the page; with
    // fewer cards than the placeholder had, the page is no taller than it needs.
    void libraryPageScrollsAsOne_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addRow("1366") << 1366 << 13;
        QTest::addRow("420") << 420 << 13;
        QTest::addRow("1366, one card") << 1366 << 1;
        QTest::addRow("420, one card") << 420 << 1;
    }
    void libraryPageScrollsAsOne()
    {
        QFETCH(int, width);
        QFETCH(int, count);
        AppHarness app({width, 900});
        app.signIn(BusinessKind::Library);
        QJsonArray items;
        for (int i = 1; i <= count; ++i)
            items.append(QJsonObject{{"id", i}, {"item_name", QStringLiteral("Item %1").arg(i)}, {"category", "furniture"}});
        app.server().on("GET", "/institute/get_library_inventory",
                        ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true},
                                                                            {"inventory_items", items},
                                                                            {"categories", QJsonArray{}}})
                                                      .toJson(QJsonDocument::Compact)));
        auto *list = app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == count; }));
        app.settle();
        auto *scroll = list->findChild<QScrollArea *>("pageScroll");
        auto *heading = list->findChild<QLabel *>("pageHeading");
        auto *card = list->findChild<QWidget *>("choiceFilterCard");
        auto *grid = list->findChild<RecordCardGrid *>();
        QVERIFY(scroll && heading && card && grid);
        QVERIFY(scroll->widget()->isAncestorOf(heading));
        QVERIFY(scroll->widget()->isAncestorOf(card));
        QVERIFY(scroll->widget()->isAncestorOf(grid));
        QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
        const QRect last = grid->visualRect(grid->model()->index(count - 1, 0));
        QVERIFY2(last.bottom() < grid->viewport()->height(), qPrintable(QString::number(last.bottom())));
        VERIFY_SEEN(card);
        QScrollBar *bar = scroll->verticalScrollBar();
        if (count == 1) {
            // One card: all of it in view, nothing to scroll.
            QCOMPARE(bar->maximum(), 0);
            VERIFY_SEEN(grid);
            return;
        }
        QVERIFY(bar->maximum() > 0);
        const int cardTop = card->mapTo(list, QPoint(0, 0)).y(), gridTop = grid->mapTo(list, QPoint(0, 0)).y();
        bar->setValue(bar->maximum());
        app.settle();
        QVERIFY2(!AppHarness::unseen(card).isEmpty(), "the filter card stayed in view");
        // Both went up by the same.
        const int moved = cardTop - card->mapTo(list, QPoint(0, 0)).y();
        QVERIFY(moved > 0);
        QCOMPARE(gridTop - grid->mapTo(list, QPoint(0, 0)).y(), moved);
    }

    // A name too long for its line breaks between words, never inside one;
    // a word longer than the line is cut with an ellipsis there, the whole
    // name then in the card's tooltip.
    void libraryNameBreaksBetweenWords_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("condition");
        QTest::addRow("1366") << 1366 << "Membership cards (pack)" << "needs_repair";
        QTest::addRow("420") << 420 << "Membership cards for the reading hall (pack)" << "needs_repair";
        QTest::addRow("1366, one long word") << 1366 << "Supercalifragilisticexpialidocious" << "needs_repair";
        QTest::addRow("420, one long word") << 420 << "Supercalifragilisticexpialidociousnesses" << "needs_repair";
        QTest::addRow("420, a long word in the middle") << 420 << "Big Supercalifragilisticexpialidociousnesses box"
                                                        << "needs_repair";
        QTest::addRow("1366, long first word") << 1366 << "Extraordinarily comfortable reading chairs" << "needs_repair";
        QTest::addRow("899, one short word") << 899 << "Stapler" << "needs_repair";
        QTest::addRow("1366, no condition") << 1366 << "Membership cards (pack)" << "";
    }
    void libraryNameBreaksBetweenWords()
    {
        QFETCH(int, width);
        QFETCH(QString, name);
        QFETCH(QString, condition);
        AppHarness app({width, 900});
        app.signIn(BusinessKind::Library);
        auto *list = libraryListOf(app, QJsonObject{{"id", 3}, {"item_name", name}, {"category", "stationery"},
                                                    {"item_condition", condition}, {"quantity", 2}});
        QVERIFY(list);
        auto *grid = list->findChild<RecordCardGrid *>();
        QVERIFY(grid);
        QVERIFY(app.waitFor([&] { return grid->columns() == (width < 580 ? 1 : width < 900 ? 2 : 4); }));
        const QStyleOptionViewItem option = cardOption(grid);
        const QModelIndex first = grid->model()->index(0, 0);
        auto *cards = qobject_cast<RecordCardDelegate *>(grid->itemDelegate());
        QVERIFY(cards);
        DrawnPlacesDevice device(4000);
        paintCard(device, cards, option, first);
        const QStringList words = name.split(' ');
        QStringList lines;
        bool elided = false;
        for (const auto &[shown, box] : device.engine.texts) {
            QString bare = shown.trimmed();
            const bool cut = bare.endsWith(QChar(0x2026));
            bare.remove(QChar(0x2026));
            if (bare.isEmpty() || !name.contains(bare) || bare == "STATIONERY")
                continue;
            lines.append(shown);
            elided = elided || cut;
            QVERIFY2(box.right() <= option.rect.right(), qPrintable(shown));
            // Every word drawn whole, but for one cut with an ellipsis.
            const QStringList drawn = bare.split(' ', Qt::SkipEmptyParts);
            for (qsizetype i = 0; i < drawn.size(); ++i)
                QVERIFY2(words.contains(drawn.at(i)) || (cut && i == drawn.size() - 1), qPrintable(lines.join(" / ")));
        }
        QVERIFY2(!lines.isEmpty() && lines.size() <= 2, qPrintable(lines.join(" / ")));
        // Only the name's last line is cut.
        QVERIFY2(lines.join(' ').count(QChar(0x2026)) <= 1, qPrintable(lines.join(" / ")));
        // The condition's chip reads whole, beside the name; without a
        // condition it is there all the same, empty.
        QRectF firstLine;
        for (const auto &[shown, box] : device.engine.texts)
            if (shown == lines.first())
                firstLine = box;
        const auto drawn = [&](const QString &text) {
            return std::any_of(device.engine.texts.cbegin(), device.engine.texts.cend(),
                               [&](const auto &t) { return t.first.contains(text); });
        };
        if (!condition.isEmpty()) {
            QVERIFY2(drawn("NEEDS REPAIR"), qPrintable(lines.join(" / ")));
            QVERIFY(!cards->cutTexts(option, first).contains("NEEDS REPAIR"));
        }
        QVERIFY(std::any_of(device.engine.shapes.cbegin(), device.engine.shapes.cend(), [&](const QRectF &shape) {
            return shape.left() >= firstLine.right() && shape.right() <= option.rect.right() && shape.width() >= 20
                && shape.top() <= firstLine.center().y() && shape.bottom() >= firstLine.center().y();
        }));
        const bool fitsWhole = !elided && lines.join(' ').split(' ', Qt::SkipEmptyParts) == words;
        QCOMPARE(cards->cutTexts(option, first).contains(name), !fitsWhole);
        if (!name.contains(' ') && name.size() > 20) {
            QVERIFY2(elided, qPrintable(lines.join(" / ")));
            // One line cut takes one line's room: the details follow the
            // category's chip as under a short name.
            QRectF nameBox, chip;
            for (const auto &[shown, box] : device.engine.texts) {
                if (shown == lines.first())
                    nameBox = box;
                if (shown == "STATIONERY")
                    chip = box;
            }
            QVERIFY(!nameBox.isEmpty() && !chip.isEmpty());
            QVERIFY2(chip.top() - nameBox.bottom() < nameBox.height(),
                     qPrintable(QStringLiteral("%1 below a line %2 high").arg(chip.top() - nameBox.bottom()).arg(nameBox.height())));
        }
    }

    // While the first list loads, a grey bar stands for the heading, and the
    // filter's card is a placeholder (a bar for its label, a block for each
    // control) that takes no clicks; the loaded page gives all of it back.
    void libraryPlaceholderHeadingAndFilter_data()
    {
        QTest::addColumn<int>("width");
        QTest::addRow("1366") << 1366;
        QTest::addRow("420") << 420;
    }
    void libraryPlaceholderHeadingAndFilter()
    {
        QFETCH(int, width);
        AppHarness app({width, 900});
        app.signIn(BusinessKind::Library);
        ScriptedServer::Reply late = ScriptedServer::json(
            200, R"({"success":true,"inventory_items":[{"id":3,"item_name":"Fan"}],"categories":[{"category":"furniture"}]})");
        late.held = true;
        const QString call = QStringLiteral("/institute/get_library_inventory");
        app.server().on("GET", call, late);
        auto *list = app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo(call).isEmpty(); }));
        app.settle();
        QVERIFY(list->isLoading());
        auto *heading = list->findChild<QLabel *>("pageHeading");
        auto *card = list->findChild<QWidget *>("choiceFilterCard");
        QVERIFY(heading && card);
        QWidget *field = card->findChild<QWidget *>("choiceFilterField");
        QWidget *said = card->findChild<QWidget *>("choiceFilterHeading");
        QList<QWidget *> controls{field, card->findChild<QWidget *>("choiceFilterReset"),
                                  card->findChild<QWidget *>("choiceFilterAddNew")};
        QVERIFY(field && said && !controls.contains(nullptr));
        QWidget *bars = list->findChild<QWidget *>("headingPlaceholders");
        QVERIFY(bars && bars->isVisible() && card->isVisible());
        const QColor grey(0xE0, 0xE0, 0xE0); // the placeholder cards' grey
        const auto greyAt = [&](QWidget *w, QPoint at) {
            const QImage drawn = app.window()->grab().toImage();
            const QColor c = drawn.pixelColor(w->mapTo(app.window(), at) * drawn.devicePixelRatio());
            return qAbs(c.red() - grey.red()) < 12 && qAbs(c.green() - grey.green()) < 12 && qAbs(c.blue() - grey.blue()) < 12;
        };
        const auto wordsLeft = [](QLabel *label) { return label->contentsRect().topLeft() + QPoint(10, label->contentsRect().height() / 2); };
        QVERIFY2(greyAt(heading, wordsLeft(heading)), "no bar in place of the heading");
        QVERIFY2(greyAt(said, wordsLeft(static_cast<QLabel *>(said))), "no bar in place of the filter's label");
        for (QWidget *control : controls) {
            QVERIFY2(greyAt(control, control->rect().center()), qPrintable(control->objectName()));
            // A press there meets the placeholder, not the control.
            QCOMPARE(app.window()->childAt(control->mapTo(app.window(), control->rect().center())), bars);
        }
        QCOMPARE(app.server().requestsTo(call).size(), 1);

        QVERIFY(app.server().release(call));
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        app.settle();
        QVERIFY(!list->findChild<QWidget *>("headingPlaceholders"));
        QVERIFY(!greyAt(field, field->rect().center()));
        QVERIFY(!heading->graphicsEffect() && !said->graphicsEffect());
        for (QWidget *control : controls) {
            QVERIFY(!control->graphicsEffect());
            QWidget *hit = app.window()->childAt(control->mapTo(app.window(), control->rect().center()));
            QVERIFY2(hit == control || control->isAncestorOf(hit), qPrintable(control->objectName()));
        }
        VERIFY_SEEN(heading);
    }

    // The placeholder page has no Logout; the loaded page has it, and an
    // empty list says so on a card.
    void libraryLogoutOnceLoaded()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        ScriptedServer::Reply late = ScriptedServer::json(200, R"({"success":true,"inventory_items":[],"categories":[]})");
        late.held = true;
        app.server().on("GET", "/institute/get_library_inventory", late);
        auto *list = app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo("/institute/get_library_inventory").isEmpty(); }));
        auto *logout = list->findChild<QWidget *>("logoutButton");
        QVERIFY(logout);
        QVERIFY(list->isLoading());
        QVERIFY(logout->isHidden());
        QVERIFY(app.server().release("/institute/get_library_inventory"));
        QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
        VERIFY_SEEN(logout);
        QCOMPARE(list->emptyText(), QString("No inventory items found"));
        // Said on a white card under the filter's, its button on it.
        QWidget *card = list->findChild<QWidget *>("emptyCard");
        QVERIFY(card);
        VERIFY_SEEN(card);
        QPushButton *add = buttonSaying(list, "Add New Item");
        QVERIFY(add && card->isAncestorOf(add));
        // In line with the filter's card, 16 under it.
        const QRect filter(list->findChild<QWidget *>("choiceFilterCard")->mapTo(list, QPoint()),
                           list->findChild<QWidget *>("choiceFilterCard")->size());
        const QRect under(card->mapTo(list, QPoint()), card->size());
        QCOMPARE(under.left(), filter.left());
        QCOMPARE(under.right(), filter.right());
        QCOMPARE(under.top() - filter.bottom() - 1, 16);
        const QImage shot = card->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(QColor(shot.pixel(shot.width() / 2, 8 * shot.devicePixelRatio())), QColor(Qt::white));
    }

    // The library's delete, from the card's Delete: the confirmation and
    // the note after it say the fixed words, with no name and nothing of the
    // answer (whatever window, day or name it gives). The list loads again
    // once the note is closed with its OK.
    void libraryDeleteSaysFixedWords_data() { addDeleteAnswers("Ceiling fan"); }
    void libraryDeleteSaysFixedWords()
    {
        QFETCH(QByteArray, answer);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        const QString items = "/institute/get_library_inventory";
        app.server().on("GET", items,
                        ScriptedServer::json(200, R"({"success":true,"inventory_items":[{"id":9,"item_name":"Ceiling fan",)"
                                                  R"("category":"furniture","quantity":2}],"categories":[]})"));
        app.server().on("DELETE", items + "/9", ScriptedServer::json(200, answer));
        auto *list = app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        GlassDialog *confirm = askToDelete(app, list);
        QVERIFY(confirm);
        const QString words("Are you sure you want to delete this item?\n\nThe item will be moved to \"Deleted Data\" and "
                            "can be restored within 30 days. After 30 days, it will be permanently deleted.");
        VERIFY_SEEN(labelSaying(confirm, words));
        QVERIFY2(!dialogText(confirm).contains("Ceiling fan"), qPrintable(dialogText(confirm)));
        buttonSaying(confirm, "Delete")->click();
        GlassDialog *note = dialogAfter(app, confirm);
        QVERIFY(note);
        const QString told = dialogText(note);
        QVERIFY2(told.contains("Item Deleted"), qPrintable(told));
        VERIFY_SEEN(labelSaying(note, "The item has been moved to \"Deleted Data\"."));
        for (const char *line : {"You can restore this item within 30 days.", "Restoration can be performed via:",
                                 "Customer Support → Deleted Data",
                                 "After 30 days, the item will be permanently deleted and cannot be recovered."})
            QVERIFY2(told.contains(QString::fromUtf8(line)), qPrintable(told));
        for (const char *unsaid : {"Ceiling fan", "45", "Restore before", "2027"})
            QVERIFY2(!told.contains(QLatin1String(unsaid)), qPrintable(told));
        const auto loads = app.server().requestsTo(items).size();
        QTest::keyClick(note, Qt::Key_Escape);
        QVERIFY(GlassDialog::openOn(app.window()).contains(note));
        app.settle();
        QCOMPARE(app.server().requestsTo(items).size(), loads);
        buttonSaying(note, "OK")->click();
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(items).size() > loads; }));
        QCOMPARE(app.server().requestsTo(items + "/9").size(), 1);
    }

    // The confirmation answered Cancel, or closed by a tap beside it or by
    // Escape, deletes nothing.
    void libraryDeclinedDeleteSendsNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("a tap beside it") << "beside";
        QTest::newRow("Escape") << "escape";
    }
    void libraryDeclinedDeleteSendsNothing()
    {
        QFETCH(QString, how);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        auto *list = libraryListOf(app, QJsonObject{{"id", 9}, {"item_name", "Fan"}, {"quantity", 2}});
        QVERIFY(list);
        app.server().on("DELETE", "/institute/get_library_inventory/9", ScriptedServer::json(200, R"({"success":true})"));
        GlassDialog *confirm = askToDelete(app, list);
        QVERIFY(confirm);
        VERIFY_SEEN(confirm->card());
        if (how == "cancel")
            buttonSaying(confirm, "Cancel")->click();
        else if (how == "escape")
            QTest::keyClick(confirm, Qt::Key_Escape);
        else
            QTest::mouseClick(confirm, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(app.waitFor([&] { return GlassDialog::openOn(app.window()).isEmpty(); }));
        app.settle();
        QVERIFY(app.server().requestsTo("/institute/get_library_inventory/9").isEmpty());
        QCOMPARE(list->loadedCount(), 1);
    }

    // The confirmation closes as Delete is answered. A delete that fails
    // says so in the screen's words and leaves the item listed; a 401 ends the session (the login screen the only page); one
    // that got no answer in 15 s may have gone through, so the list loads
    // again and shows what is left.
    void libraryDeleteFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("said");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"error":"Item is on loan"})") << false
                                 << "Failed to delete item: Item is on loan";
        QTest::newRow("other status") << 500 << QByteArray("{}") << false << "HTTP Error: 500";
        QTest::newRow("lost session") << 401 << QByteArray(R"({"success":false})") << false
                                      << "Session expired. Please login again.";
        QTest::newRow("no answer") << 200 << QByteArray(R"({"success":true})") << true << "Connection timeout. Please try again.";
    }
    void libraryDeleteFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(QString, said);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        const QString items = "/institute/get_library_inventory";
        bool gone = false; // an unanswered delete the back end carried out
        app.server().on("GET", items, [&](const ScriptedServer::Request &) {
            return ScriptedServer::json(200, gone ? QByteArray(R"({"success":true,"inventory_items":[],"categories":[]})")
                                                  : QByteArray(R"({"success":true,"inventory_items":[{"id":9,)"
                                                               R"("item_name":"Fan","quantity":2}],"categories":[]})"));
        });
        app.server().on("DELETE", items + "/9", [&](const ScriptedServer::Request &) {
            ScriptedServer::Reply reply = ScriptedServer::json(status, body);
            reply.silent = silent;
            gone = silent;
            return reply;
        });
        auto *list = app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        GlassDialog *confirm = askToDelete(app, list);
        QVERIFY(confirm);
        buttonSaying(confirm, "Delete")->click();
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo(items + "/9").isEmpty(); }));
        const auto loads = app.server().requestsTo(items).size();
        if (silent) {
            // The confirmation went as Delete was answered; the cards stay usable meanwhile.
            app.advance(14'000);
            QVERIFY(GlassDialog::openOn(app.window()).isEmpty());
            QVERIFY(!app.snacks().contains(said));
        }
        if (status == 401) {
            QVERIFY(app.waitFor([&] {
                return app.depth() == 1 && app.top() && QByteArray(app.top()->metaObject()->className()) == "LoginScreen";
            }));
            QVERIFY(!AuthService::getCurrentUser());
            QCOMPARE(app.loginNotice(), said);
            return;
        }
        QVERIFY(app.waitFor([&] { return app.snacks().contains(said); }, 2'000));
        VERIFY_SNACK_SEEN(app, said);
        if (silent) {
            // Loaded again, it shows the item gone.
            QVERIFY(app.waitFor([&] { return app.server().requestsTo(items).size() > loads && !list->isLoading()
                                             && list->loadedCount() == 0; }));
        } else {
            app.settle();
            QCOMPARE(list->loadedCount(), 1);
            QCOMPARE(app.server().requestsTo(items).size(), loads);
        }
        QCOMPARE(app.server().requestsTo(items + "/9").size(), 1);
    }

    // The confirmation goes before the call, so another card's delete may be
    // answered while one runs: both go out, each said in its own note.
    void libraryDeletesSideBySide()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        const QString items = "/institute/get_library_inventory";
        app.server().on("GET", items,
                        ScriptedServer::json(200, R"({"success":true,"inventory_items":[{"id":9,"item_name":"Fan",)"
                                                  R"("quantity":2},{"id":10,"item_name":"Clock","quantity":1}],"categories":[]})"));
        for (const char *id : {"/9", "/10"}) {
            ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true})");
            held.held = true;
            app.server().on("DELETE", items + id, held);
        }
        auto *list = app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 2; }));
        for (int row : {0, 1}) {
            pressCardButton(list, row, "delete");
            GlassDialog *confirm = dialogAfter(app, nullptr);
            QVERIFY(confirm);
            buttonSaying(confirm, "Delete")->click();
            // Closed as it is answered, before the call has its answer.
            QVERIFY(app.waitFor([&] { return GlassDialog::openOn(app.window()).isEmpty(); }));
        }
        QVERIFY(app.waitFor([&] {
            return app.server().requestsTo(items + "/9").size() == 1 && app.server().requestsTo(items + "/10").size() == 1;
        }));
        for (const char *id : {"/9", "/10"}) {
            QVERIFY(app.server().release(items + id));
            GlassDialog *note = nullptr;
            QVERIFY(app.waitFor([&] { return !GlassDialog::openOn(app.window()).isEmpty() && (note = GlassDialog::openOn(app.window()).first()); }));
            QVERIFY2(dialogText(note).contains("Item Deleted"), qPrintable(dialogText(note)));
            buttonSaying(note, "OK")->click();
            QVERIFY(app.waitFor([&] { return GlassDialog::openOn(app.window()).isEmpty(); }));
        }
    }

    // Edit on a card opens the item's edit page; back from it, the list
    // loads again with the category still chosen.
    void libraryListReloadsAfterEdit()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        const QString items = "/institute/get_library_inventory";
        app.server().on("GET", items,
                        ScriptedServer::json(200, R"({"success":true,"inventory_items":[{"id":9,"item_name":"Fan",)"
                                                  R"("category":"furniture","quantity":2}],)"
                                                  R"("categories":[{"category":"furniture"}]})"));
        app.server().on("GET", items + "/9",
                        ScriptedServer::json(200, R"({"success":true,"item":{"id":9,"item_name":"Fan","category":"furniture",)"
                                                  R"("quantity":2}})"));
        auto *list = app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        QComboBox *choice = list->choiceBox();
        QVERIFY(choice);
        choice->setCurrentIndex(1);
        emit choice->activated(1);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && app.server().requestsTo(items).last().target.contains("category="); }));
        pressCardButton(list, 0, "edit");
        QVERIFY(app.waitFor([&] { return app.top() && app.top()->objectName() == "EditLibraryInventoryScreen"; }));
        QWidget *edit = app.top();
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo(items + "/9").isEmpty(); }));
        const auto loads = app.server().requestsTo(items).size();
        auto *back = edit->findChild<QToolButton *>("backButton");
        QVERIFY(back);
        QVERIFY(app.click(back));
        QVERIFY(app.waitFor([&] { return app.top() == list && app.server().requestsTo(items).size() > loads && !list->isLoading(); }));
        QVERIFY2(app.server().requestsTo(items).last().target.endsWith("&category=furniture"),
                 app.server().requestsTo(items).last().target.constData());
        QCOMPARE(list->loadedCount(), 1);
    }

    // A chosen category goes to the back end encoded as a URI component, so
    // that a blank, an "&", a "+" or an accent arrive as the words they are;
    // "All Categories" and Reset send none.
    void libraryCategoryIsSentEncoded_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QByteArray>("sent");
        QTest::addRow("a blank") << "Study Room" << QByteArray("category=Study%20Room");
        QTest::addRow("an ampersand") << "Books & Media" << QByteArray("category=Books%20%26%20Media");
        QTest::addRow("a plus") << "A+V" << QByteArray("category=A%2BV");
        QTest::addRow("an accent") << QString::fromUtf8("Café") << QByteArray("category=Caf%C3%A9");
    }
    void libraryCategoryIsSentEncoded()
    {
        QFETCH(QString, category);
        QFETCH(QByteArray, sent);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        const QString items = "/institute/get_library_inventory";
        const QJsonObject answer{{"success", true},
                                 {"inventory_items", QJsonArray{QJsonObject{{"id", 3}, {"item_name", "Fan"}, {"category", category}}}},
                                 {"categories", QJsonArray{QJsonObject{{"category", "furniture"}}, QJsonObject{{"category", category}}}}};
        app.server().on("GET", items, ScriptedServer::json(200, QJsonDocument(answer).toJson(QJsonDocument::Compact)));
        auto *list = app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        QComboBox *choice = list->choiceBox();
        QVERIFY(choice);
        QCOMPARE(choice->itemText(2), category.toUpper());
        // Nothing chosen: no choice marked, open or closed; the closed box
        // shows "All Categories" as its hint.
        const auto nothingChosen = [&] {
            QCOMPARE(choice->currentIndex(), -1);
            QCOMPARE(choice->placeholderText(), QString("All Categories"));
            const QImage hinted = choice->grab().toImage();
            choice->setPlaceholderText(" "); // still nothing chosen, nothing to see
            const QImage bare = choice->grab().toImage();
            choice->setPlaceholderText("All Categories");
            QCOMPARE(choice->currentIndex(), -1);
            QVERIFY2(hinted != bare, "the closed box shows no hint");
            choice->showPopup();
            QVERIFY(choice->view()->isVisible());
            app.settle(); // the open list takes the focus
            QVERIFY(!choice->view()->currentIndex().isValid());
            QVERIFY(choice->view()->selectionModel()->selectedIndexes().isEmpty());
            choice->hidePopup();
        };
        QCOMPARE(choice->itemText(0), QString("All Categories"));
        nothingChosen();
        if (QTest::currentTestFailed())
            return;
        const auto lastSent = [&] { return app.server().requestsTo(items).last(); };
        QVERIFY(!lastSent().target.contains("category="));
        app.server().clearRequests();
        choice->setCurrentIndex(2);
        emit choice->activated(2);
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo(items).isEmpty() && !list->isLoading(); }));
        QVERIFY2(lastSent().target.endsWith("&" + sent), lastSent().target.constData());
        QCOMPARE(lastSent().query.queryItemValue("category", QUrl::FullyDecoded), category);
        QCOMPARE(lastSent().query.queryItemValue("user_id"), QString("42"));
        // Back to everything, without the category.
        for (QWidget *back : {static_cast<QWidget *>(nullptr), static_cast<QWidget *>(list->findChild<QPushButton *>("choiceFilterReset"))}) {
            app.server().clearRequests();
            if (back) {
                choice->setCurrentIndex(2);
                emit choice->activated(2);
                // The chosen category's call answered, so that it cannot reach the server after the reset's.
                QVERIFY(app.waitFor([&] { return !app.server().requestsTo(items).isEmpty() && !list->isLoading(); }));
                app.server().clearRequests();
                QVERIFY(app.click(back));
            } else {
                choice->setCurrentIndex(0);
                emit choice->activated(0);
            }
            QVERIFY(app.waitFor([&] { return !app.server().requestsTo(items).isEmpty() && !list->isLoading(); }));
            QVERIFY2(!lastSent().target.contains("category="), lastSent().target.constData());
            nothingChosen();
        if (QTest::currentTestFailed())
            return;
        }
    }

    // A 401 to the list ends the session: signed out, the login screen the
    // only page and saying why.
    void libraryListLostSessionEndsIt()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        app.server().on("GET", "/institute/get_library_inventory", ScriptedServer::json(401, R"({"success":false,"error":"Token expired"})"));
        auto *list = app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] {
            return app.depth() == 1 && app.top() && QByteArray(app.top()->metaObject()->className()) == "LoginScreen";
        }));
        QVERIFY(!AuthService::getCurrentUser());
        QCOMPARE(app.loginNotice(), QStringLiteral("Session expired. Please login again."));
    }

    // The list waits 15 s for its answer, then says so where the user
    // looks; a later load that gets its answer shows the items.
    void libraryListTimesOutAfterFifteenSeconds()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        const QString items = "/institute/get_library_inventory";
        ScriptedServer::Reply never = ScriptedServer::json(200, "{}");
        never.silent = true;
        app.server().on("GET", items, never);
        auto *list = app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo(items).isEmpty(); }));
        const QString said = QStringLiteral("Connection timeout. Please try again.");
        app.advance(14'000);
        QVERIFY(list->isLoading());
        QVERIFY(!app.snacks().contains(said));
        QVERIFY(app.waitFor([&] { return !list->isLoading(); }, 1'500));
        VERIFY_SNACK_SEEN(app, said);
        // Tried again with an answer, the items show.
        app.server().on("GET", items,
                        ScriptedServer::json(200, R"({"success":true,"inventory_items":[{"id":3,"item_name":"Fan","quantity":2}],"categories":[]})"));
        QPushButton *again = buttonSaying(list, "Retry");
        QVERIFY(again);
        VERIFY_SEEN(again);
        QVERIFY(app.click(again));
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
    }

    // An empty list offers "Add New Item", the filter card "Add New": each
    // opens the inventory hub, whose back arrow (beside its menu) leads
    // back to the list, loaded again with what was added meanwhile.
    void libraryAddNewOpensTheHubAndComesBack_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("before");
        QTest::newRow("empty list") << "Add New Item" << 0;
        QTest::newRow("filter card") << "Add New" << 1;
    }
    void libraryAddNewOpensTheHubAndComesBack()
    {
        QFETCH(QString, button);
        QFETCH(int, before);
        InventoryOwner shop("library");
        QVERIFY(shop.signedIn);
        const QJsonObject fan{{"item_name", "Ceiling fan"}, {"category", "Electronics"}, {"item_condition", "good"}, {"quantity", 4}};
        if (before > 0)
            shop.add(fan);
        auto *list = shop.app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
        QVERIFY(list);
        QVERIFY(shop.app.waitFor([&] { return !list->isLoading() && list->loadedCount() == before; }));
        // The page's heading under the bar, over the empty view.
        auto *heading = list->findChild<QLabel *>("pageHeading");
        QVERIFY(heading);
        QCOMPARE(heading->text(), QString("Library Inventory"));
        VERIFY_SEEN(heading);
        QPushButton *add = buttonSaying(list, button);
        QVERIFY(add);
        QVERIFY(heading->mapTo(list, QPoint(0, 0)).y() < add->mapTo(list, QPoint(0, 0)).y());
        VERIFY_SEEN(add);
        QVERIFY(shop.app.click(add));
        QVERIFY(shop.app.waitFor([&] { return shop.app.top() && shop.app.top()->objectName() == "InventoryInfoScreen"; }));
        QWidget *hub = shop.app.top();
        auto *back = hub->findChild<QToolButton *>("shellBack");
        QVERIFY(back);
        QVERIFY(shop.app.waitFor([&] { return AppHarness::unseen(back).isEmpty(); }));
        auto *menu = hub->findChild<QToolButton *>("menuButton");
        QVERIFY(menu && AppHarness::unseen(menu).isEmpty());
        QVERIFY(back->mapTo(hub, QPoint(0, 0)).x() < menu->mapTo(hub, QPoint(0, 0)).x());
        QJsonObject lamp = fan;
        lamp["item_name"] = "Reading lamp";
        shop.add(lamp);
        QVERIFY(shop.app.click(back));
        QVERIFY(shop.app.waitFor([&] { return shop.app.top() == list; }));
        QVERIFY(shop.app.waitFor([&] { return !list->isLoading() && list->loadedCount() == before + 1; }));
    }

    // The edit's purchase date is typed (hint "YYYY-MM-DD"), and may be
    // left empty; anything else than a yyyy-MM-dd day (with or without a
    // time) is refused in the edit's words. An empty name or quantity says
    // which; a category left empty is no problem (it stays as stored).
    void libraryEditTakesATypedDate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("said");
        const QString format("Please enter date in YYYY-MM-DD format");
        QTest::addRow("empty") << "Fan" << "2" << "furniture" << "" << "1500.00" << "";
        QTest::addRow("a day") << "Fan" << "2" << "furniture" << "2024-03-05" << "1500.00" << "";
        QTest::addRow("a day and time") << "Fan" << "2" << "furniture" << "2024-03-05T10:00:00" << "1500.00" << "";
        QTest::addRow("day first") << "Fan" << "2" << "furniture" << "05-03-2024" << "1500.00" << format;
        QTest::addRow("no such day") << "Fan" << "2" << "furniture" << "2024-02-30" << "1500.00" << format;
        QTest::addRow("words after it") << "Fan" << "2" << "furniture" << "2024-03-05 soon" << "1500.00" << format;
        QTest::addRow("no name") << "" << "2" << "furniture" << "" << "1500.00" << "Please enter item name";
        QTest::addRow("no quantity") << "Fan" << "" << "furniture" << "" << "1500.00" << "Please enter quantity";
        QTest::addRow("half a fan") << "Fan" << "2.5" << "furniture" << "" << "1500.00" << "Please enter a valid number";
        QTest::addRow("no category") << "Fan" << "2" << "" << "" << "1500.00" << "";
        // A cost is not checked: one of 0, or none, goes as it is.
        QTest::addRow("free") << "Fan" << "2" << "furniture" << "" << "0.00" << "";
        QTest::addRow("no cost") << "Fan" << "2" << "furniture" << "" << "" << "";
    }
    void libraryEditTakesATypedDate()
    {
        QFETCH(QString, name);
        QFETCH(QString, quantity);
        QFETCH(QString, category);
        QFETCH(QString, typed);
        QFETCH(QString, cost);
        QFETCH(QString, said);
        const RecordForm &form = InventoryItems::kind(BusinessKind::Library).form("edit");
        const QList<RecordField> fields = form.fields();
        const RecordField *date = nullptr;
        for (const RecordField &field : fields)
            if (field.key == QLatin1String("purchase_date"))
                date = &field;
        QVERIFY(date);
        QCOMPARE(date->kind, RecordFieldKind::Text);
        QCOMPARE(date->hint, QString("YYYY-MM-DD"));
        QVERIFY(form.errorsUnderFields);
        const QHash<QString, QString> values{{"item_name", name}, {"quantity", quantity}, {"category", category},
                                             {"item_condition", "good"}, {"purchase_date", typed}, {"purchase_cost", cost}};
        const auto problems = RecordKinds::fieldProblems(form, [&](const QString &key) { return values.value(key); });
        QCOMPARE(problems.isEmpty() ? QString() : problems.first().second, said);
    }

    // An item the back end will not give is said and the edit closes, back
    // to the page under it; any other failed load stays, with Retry and
    // Update Item off.
    void libraryEditOfAnItemNotThere_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("closes");
        QTest::addRow("not found") << 404 << QByteArray(R"({"success":false})") << "Item not found." << true;
        QTest::addRow("refused") << 200 << QByteArray(R"({"success":false,"error":"no such row"})")
                                 << "Item not found or you don't have permission to edit it." << true;
        QTest::addRow("no item") << 200 << QByteArray(R"({"success":true})")
                                 << "Item not found or you don't have permission to edit it." << true;
        QTest::addRow("server error") << 500 << QByteArray(R"({"success":false})") << "HTTP Error: 500" << false;
    }
    void libraryEditOfAnItemNotThere()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, said);
        QFETCH(bool, closes);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        app.server().on("GET", "/institute/get_library_inventory/5", ScriptedServer::json(status, answer));
        QWidget *under = app.push(new QWidget);
        QPointer<RecordFormPage> edit = qobject_cast<RecordFormPage *>(app.push(new RecordFormPage(InventoryPages::libraryEdit(5))));
        QVERIFY(edit);
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo("/institute/get_library_inventory/5").isEmpty(); }));
        VERIFY_SNACK_SEEN(app, said);
        if (closes) {
            QVERIFY(app.waitFor([&] { return app.top() == under; }));
            return;
        }
        QVERIFY(app.waitFor([&] { return edit && edit->retryButton() && edit->retryButton()->isVisible(); }));
        QCOMPARE(app.top(), edit.data());
        QVERIFY(!edit->submitButton()->isEnabled());
    }

    // An item stored without a category shows none in the edit (never a
    // default it did not have) and keeps none when only its quantity is
    // saved; its cost shows as stored, to two decimals, and goes back so,
    // a cost of 0 too.
    void libraryEditOfAnItemWithoutCategory_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addRow("0.29") << 0.29 << "0.29";
        QTest::addRow("nothing paid") << 0.0 << "0.00";
    }
    void libraryEditOfAnItemWithoutCategory()
    {
        QFETCH(double, stored);
        QFETCH(QString, shown);
        InventoryOwner shop("library");
        QVERIFY(shop.signedIn);
        const qint64 mat = shop.add({{"item_name", "Door mat"}, {"category", ""}, {"quantity", 3}, {"location", ""},
                                     {"condition", "good"}, {"purchase_date", ""}, {"unit_price", stored}, {"supplier", ""},
                                     {"description", ""}, {"notes", ""}, {"unit", ""}, {"image_path", ""}});
        auto *list = shop.app.open<RecordDirectoryPage>("LibraryInventoryShowScreen", BusinessKind::Library);
        QVERIFY(list);
        QVERIFY(shop.app.waitFor([&] { return !list->isLoading() && list->loadedCount() == 1; }));
        RecordFormPage *edit = InventoryPages::openEdit(list, BusinessKind::Library, list->model()->recordAt(0));
        QVERIFY(edit);
        QVERIFY(shop.app.waitFor([&] { return edit->isLoaded(); }));
        QCOMPARE(edit->value("category"), QString());
        auto *category = edit->form()->field("category")->findChild<QComboBox *>();
        QVERIFY(category);
        QCOMPARE(category->currentText(), QString());
        auto *cost = edit->form()->field("purchase_cost")->findChild<QLineEdit *>();
        QVERIFY(cost);
        QCOMPARE(cost->text(), shown);
        edit->setValue("quantity", "4");
        edit->submit();
        QVERIFY(shop.app.waitFor([&] { return shop.records().get(shop.owner, mat)->data.value("quantity").toInt() == 4; }));
        const QJsonObject saved = shop.records().get(shop.owner, mat)->data;
        QCOMPARE(saved.value("category").toString(), QString());
        QCOMPARE(saved.value("unit_price").toDouble(), stored);
    }

    // Update Item says every field's problem under it at once, the first
    // where the user looks, and sends nothing; mended, it sends, the
    // messages gone.
    void libraryEditSaysProblemsUnderFields()
    {
        InventoryOwner shop("library");
        QVERIFY(shop.signedIn);
        const qint64 fan = shop.add({{"item_name", "Fan"}, {"category", "electronics"}, {"quantity", 3}, {"location", ""},
                                     {"condition", "good"}, {"purchase_date", ""}, {"unit_price", 450.0}, {"supplier", ""},
                                     {"description", ""}, {"notes", ""}, {"unit", ""}, {"image_path", ""}});
        AppHarness &app = shop.app;
        app.push(new QWidget);
        auto *edit = qobject_cast<RecordFormPage *>(app.push(new RecordFormPage(InventoryPages::libraryEdit(fan))));
        QVERIFY(edit);
        QVERIFY(app.waitFor([&] { return edit->isLoaded(); }));
        edit->setValue("quantity", "");
        edit->setValue("purchase_date", "05-03-2024");
        edit->submit();
        app.settle();
        FormField *quantity = edit->form()->field("quantity");
        FormField *date = edit->form()->field("purchase_date");
        QCOMPARE(quantity->error(), QString("Please enter quantity"));
        QCOMPARE(date->error(), QString("Please enter date in YYYY-MM-DD format"));
        VERIFY_SEEN(quantity->findChild<QLabel *>("quantityError"));
        QVERIFY(!edit->isSubmitting());
        QCOMPARE(shop.records().get(shop.owner, fan)->data.value("quantity").toInt(), 3);
        edit->setValue("quantity", "4");
        edit->setValue("purchase_date", "2024-03-05");
        edit->submit();
        QVERIFY(quantity->error().isEmpty() && date->error().isEmpty());
        QVERIFY(app.waitFor([&] { return shop.records().get(shop.owner, fan)->data.value("quantity").toInt() == 4; }));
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
        // ... alone, with no bar over it.
        QVERIFY(edit->frame()->header()->isHidden());
        VERIFY_SEEN(loading);
        QVERIFY(shop.app.waitFor([&] { return edit->isLoaded(); }));
        QVERIFY(!loading->isVisible());
        // Then the bar, and the page's heading over its cards.
        VERIFY_SEEN(edit->frame()->header());
        auto *heading = edit->findChild<QLabel *>("pageHeading");
        QVERIFY(heading);
        QCOMPARE(heading->text(), QString("Edit Inventory Item"));
        VERIFY_SEEN(heading);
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
        QVERIFY(heading->mapTo(edit, QPoint(0, heading->height())).y() <= pictureCard->mapTo(edit, QPoint(0, 0)).y());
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

// The hotel's room and bill screens in the real program against the
// stand-in: room entry trimmed and checked like the edit panel; a workbook
// of rooms imported, then a second run that sends only the rows not added;
// the room list in housekeeping order, its edit panel (closed only by its
// own buttons) and a confirmed delete; a bill from a check-out's prefill
// with GST whose preview, words and saved bill agree, saved once with its
// picture, e-mailed, downloaded as PDF and PNG, sent to the guest's chat,
// then found in the archive, shown and deleted with its last day; a lost
// session ends at the login screen on every one of these screens.
#include "app_harness.h"
#include "card_clicks.h"
#include "receipt_form_kit.h"
#include "scripted_file_selector.h"
#include "standin.h"
#include "test_env.h"
#include "test_main.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "documents/spreadsheet.h"
#include "platform/share_service.h"
#include "platform/url_launcher.h"
#include "ui/fees/receipt_archive.h"
#include "ui/fees/receipt_form_page.h"
#include "screens/dashboards/hotel/rooms/room_calls.h"
#include "screens/dashboards/hotel/rooms/room_screens.h"
#include "ui/popup/popup.h"
#include "store/record_store.h"
#include "ui/document_files.h"
#include "ui/glass/glass_dialog.h"
#include "ui/navigator.h"
#include "ui/page_banner.h"
#include "ui/lists/list_period.h"
#include "ui/lists/list_states.h"
#include "ui/fees/receipt_preview.h"
#include "ui/records/record_form.h"
#include "ui/records/record_import_tab.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonArray>
#include <QScopeGuard>
#include <QListWidget>
#include <QScrollBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

using namespace ReceiptFormKit;

QList<tessa::backend::Record> rooms(AppHarness &app, qint64 owner)
{
    return app.standIn().backend->records().list(owner, QStringLiteral("hotel_room"));
}

// Goes through QVariant, so a room number comes out as the same text whether the JSON holds it as
// a string or as a number. The order of the list is kept, because callers compare it with the
// order of the cards.
QStringList roomNumbers(const QList<QJsonObject> &list)
{
    QStringList out;
    for (const QJsonObject &r : list)
        out << r.value("room_number").toVariant().toString();
    return out;
}

// Searches the whole tree below the widget for an exact text. A null widget gives an empty list
// and so a null result, which lets a caller pass the outcome of a lookup that may have failed
// straight in.
QPushButton *buttonSaying(QWidget *in, const QString &text)
{
    for (QPushButton *b : in ? in->findChildren<QPushButton *>() : QList<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Matches on the start of the text only, so a test can find a long message by its first sentence
// and then check the rest of it. A null widget gives null, as in buttonSaying.
QLabel *labelStarting(QWidget *in, const QString &text)
{
    for (QLabel *l : in ? in->findChildren<QLabel *>() : QList<QLabel *>())
        if (l->text().startsWith(text))
            return l;
    return nullptr;
}

// A list of reasons narrowed to 200 wide still shows each whole: nothing
// to scroll sideways to, and a reason too long for a line takes more lines
// than it has breaks.
bool readsWithoutScrolling(AppHarness &app, QListWidget *list)
{
    // A missing or empty list counts as a failure, because a list with nothing in it would show no
    // scroll bar and prove nothing.
    if (!list || list->count() == 0)
        return false;
    // The fixed width stays on the list after this returns. The layout has to settle before the
    // heights are read, or they would still be those of the wider list.
    list->setFixedWidth(200);
    app.settle();
    const int line = list->fontMetrics().lineSpacing();
    bool wrapped = false;
    for (int i = 0; i < list->count(); ++i) {
        // Only the part after the last line break is measured. An entry with one break takes two
        // lines unwrapped, so if its last part is wider than 200 it must be at least 1 + 2 = 3
        // lines high. One such entry is enough to set the flag.
        const QString text = list->item(i)->text();
        if (list->fontMetrics().horizontalAdvance(text.section('\n', -1)) > 200)
            wrapped = wrapped || list->visualItemRect(list->item(i)).height() >= (text.count('\n') + 2) * line;
    }
    // The flag stays false when no entry was too wide, so the caller's list must hold at least one
    // long reason for this to pass.
    return wrapped && list->horizontalScrollBar()->maximum() == 0;
}

// A bill of this month, and the archive's list answer with it.
QJsonObject listedBill()
{
    // The id 1 is what the text-only share test passes to the archive, so the two have to change
    // together. The bill carries no e-mail address and no picture.
    return {{"id", 1}, {"guest_name", "Lata Menon"}, {"contact", "9845012345"}, {"room_number", "301"}, {"amount_paid", "2000"},
            {"receipt_date", "2027-01-01"}};
}
QByteArray billsAnswer() { return QJsonDocument(QJsonObject{{"success", true}, {"receipts", QJsonArray{listedBill()}}}).toJson(); }

} // namespace

// Two kinds of back end are used here: Backend::StandIn keeps real records that a test can read
// back, while the scripted server gives fixed answers for failures a working back end would not
// produce. The launcher and share recorders come from the base class and outlive a single test, so
// a test that changes them has to put them back.
class HotelScreensTest : public ReceiptFormTest
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, after the last test of the class has run.
    void cleanupTestCase()
    {
        m_platform.remove();
    }

    // The form is refused three times and then accepted. Values stay in the fields after a
    // refusal, so each step corrects just what the last message named, and the order of the
    // messages shows the order of the checks.
    void roomEntryTrimsChecksAndCloses()
    {
        AppHarness app({1200, 800}, AppHarness::Backend::StandIn);
        const qint64 owner = app.signIn(BusinessKind::Hotel).userId.toLongLong();
        // A blank page under the entry screen gives it somewhere to return to; finding this page
        // on top again is how the test knows that the entry screen closed itself.
        QWidget *home = app.push(new QWidget);
        auto *entry = qobject_cast<HotelAddRoomScreen *>(app.open("HotelAddRoomScreen", BusinessKind::Hotel));
        QVERIFY(entry);
        app.settle();
        // Each refusal is seen (a message waits for the one before it to
        // go), and leaves the button that sends the form in sight.
        const auto attempt = [&](const QString &expected) {
            // The result is empty when all is well and otherwise says what could not be seen, so
            // comparing it with an empty QString prints the reason on failure.
            await(entry->submit());
            const QString why = app.unseenSnack(expected);
            return why.isEmpty() ? AppHarness::unseen(app.find("addRoom")) : why;
        };
        // Three spaces must count as no room number, which holds only if the value is trimmed
        // before the check for required fields.
        entry->setValue("room_number", "   ");
        entry->setValue("room_type", "Deluxe");
        QCOMPARE(attempt("Room Number and Room Type are required fields."), QString());
        entry->setValue("room_number", " 101 ");
        QCOMPARE(attempt("Room Status is required"), QString());
        entry->setValue("status", "Available");
        entry->setValue("beds", "two");
        QCOMPARE(attempt("Number of beds must be a valid positive number"), QString());
        // The store is read after all three refusals, so a form that showed its message but sent
        // the room anyway would be caught here.
        QVERIFY(rooms(app, owner).isEmpty());

        entry->setValue("beds", " 2 ");
        entry->setValue("price_per_night", "2500");
        entry->setValue("description", " Lake view ");
        await(entry->submit());
        QVERIFY(app.waitFor([&] { return app.top() == home; }));
        const auto stored = rooms(app, owner);
        QCOMPARE(stored.size(), 1);
        // The spaces typed around 101, 2 and Lake view must be gone in the stored record, not
        // merely ignored by the checks.
        QCOMPARE(stored[0].data.value("room_number").toString(), QStringLiteral("101"));
        QCOMPARE(stored[0].data.value("beds").toString(), QStringLiteral("2"));
        QCOMPARE(stored[0].data.value("description").toString(), QStringLiteral("Lake view"));
        QCOMPARE(stored[0].data.value("status").toString(), QStringLiteral("Available"));
        VERIFY_SNACK_SEEN(app, "Room added successfully!");
    }

    // A sheet of 32 rows is split three ways: one is left out while parsing, two are refused while
    // sending and 29 are stored. The second run must send just the two refused rows, since a
    // stored room sent again would be refused as a duplicate.
    void importSendsOnlyTheRestOnASecondRun()
    {
        AppHarness app({1200, 800}, AppHarness::Backend::StandIn);
        const qint64 owner = app.signIn(BusinessKind::Hotel).userId.toLongLong();
        auto &records = app.standIn().backend->records();
        // Room 105 is there already: its row is refused the first time.
        const qint64 existing = *records.insert(owner, "hotel_room", {{"room_number", "105"}, {"room_type", "Suite"}, {"status", "Booked"}});
        // The different letter cases show that a status is matched without regard to case. Rows
        // pick theirs by n % 4, so 104 is Available, 101 and 105 are booked, 102 is UNCLEANED and
        // 103 is Maintenance.
        const QStringList statuses{"Available", "booked", "UNCLEANED", "Maintenance"};
        QList<QStringList> sheet;
        // The 30 rows are 101 to 130, and n / 100 is whole-number division, so the floor is 1
        // throughout. Odd rooms are Deluxe and even ones Garden Cottage.
        for (int n = 101; n <= 130; ++n)
            sheet.append({QString::number(n), QString::number(n / 100), n % 2 ? "Deluxe" : "Garden Cottage", "2", "2500",
                          "", statuses[n % 4]});
        sheet.append({"131", "1", "Deluxe", "2", "2500", "", "Reserved"}); // outside the vocabulary
        sheet.append({"132", "1", "Deluxe", "2", "2500", "", ""});         // no status: left out
        const QString path = app.env.dir.filePath("rooms.xlsx");
        // writeTemplate reports a problem as text, so an empty string means that the workbook was
        // written.
        QCOMPARE(Spreadsheet::writeTemplate(path, "Rooms", {"Room Number", "Floor", "Room Type", "Beds", "Price", "Description", "Status"}, sheet),
                 QString());

        QWidget *home = app.push(new QWidget);
        auto *entry = qobject_cast<HotelAddRoomScreen *>(app.open("HotelAddRoomScreen", BusinessKind::Hotel));
        QVERIFY(entry);
        app.settle();
        RecordImportTab *tab = entry->importTab();
        await(tab->parseExcelFile(path));
        // Rows 101 to 131 are accepted. A status outside the vocabulary does not stop a row here,
        // so 131 goes on to be refused on sending, while 132, which has no status, is set aside at
        // once.
        QCOMPARE(tab->rows().size(), 31);
        QCOMPARE(tab->leftOut().size(), 1);
        // Rooms have no photo: the preview starts with the sheet's row, not a photo column.
        auto *preview = tab->findChild<QTableView *>();
        QVERIFY(preview);
        QCOMPARE(preview->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Row #"));
        QCOMPARE(preview->model()->columnCount(), 7);

        {
            // The run ends with the dialog of the rows that need attention.
            auto run = tab->submitRows();
            // The run is still pending while its dialog is open, so the test keeps the task, looks
            // at the dialog, closes it and only then awaits the task. Awaiting it first would
            // leave nobody to close the dialog.
            QVERIFY(app.waitFor([&] { return !GlassDialog::openOn(tab).isEmpty(); }));
            QCOMPARE(GlassDialog::openOn(tab).first()->title(), QStringLiteral("Import finished"));
            VERIFY_TEXT_SEEN(GlassDialog::openOn(tab).first(), QStringLiteral("Import finished"));
            QVERIFY(readsWithoutScrolling(app, GlassDialog::openOn(tab).first()->findChild<QListWidget *>("failedEntries")));
            GlassDialog::openOn(tab).first()->done(true);
            await(std::move(run));
        }
        // 101 to 130 without 105 makes 29 new rooms, and the 105 inserted beforehand makes 30.
        QCOMPARE(rooms(app, owner).size(), 30); // 29 new and the one there before
        QCOMPARE(tab->rows().size(), 2);
        QCOMPARE(tab->failures().size(), 2);
        QStringList reasons;
        for (const RecordImportFailure &f : tab->failures())
            reasons << f.name + ": " + f.reason;
        // The whole list of reasons is printed on failure, since the wording comes from the back
        // end and a bare false would not show what it said.
        QVERIFY2(reasons.join('\n').contains("105: Room 105 already exists"), qPrintable(reasons.join('\n')));
        QVERIFY(reasons.join('\n').contains("131: "));
        QVERIFY(readsWithoutScrolling(app, tab->findChild<QListWidget *>("failureList")));
        // Each row keeps its own outcome: the stored ones left the table.
        QCOMPARE(tab->rows().at(0).value("room_number"), QStringLiteral("105"));
        // The screen stays open as long as rows are left to correct; it closes by itself only
        // after the second run, checked at the end.
        QVERIFY(app.top() == entry);

        // Fixed: the old room 105 is gone, row 131 gets a status. Only these
        // two go out again; a stored row sent again would be refused.
        QVERIFY(records.softDelete(owner, existing));
        // The index counts the rows that are left, not the rows of the sheet: 105 is now row 0 and
        // 131 is row 1.
        tab->updateRowData(1, "status", "Booked");
        await(tab->submitRows());
        QVERIFY(tab->failures().isEmpty());
        QVERIFY(tab->rows().isEmpty());
        QStringList numbers;
        for (const auto &r : rooms(app, owner))
            numbers << r.data.value("room_number").toString();
        // Sorting is for the reader of a failure only. The next two checks are what matter: 30
        // rooms less the deleted 105 plus the new 105 and 131 makes 31, and removeDuplicates
        // returns how many it took out, so 0 means that no room was added twice.
        numbers.sort();
        QCOMPARE(numbers.size(), 31);
        QCOMPARE(numbers.removeDuplicates(), 0);
        QVERIFY(app.waitFor([&] { return app.top() == home; }));
    }

    // One list goes through its order, the edit panel with a refused and an accepted update, and a
    // cancelled and a confirmed delete. The parts depend on each other: the cell measured for the
    // first click is used again for Delete, and the final order assumes the earlier edit moved no
    // room.
    void roomListSortedEditedAndDeleted()
    {
        AppHarness app({1200, 900}, AppHarness::Backend::StandIn);
        const qint64 owner = app.signIn(BusinessKind::Hotel).userId.toLongLong();
        auto &records = app.standIn().backend->records();
        // The rooms go in out of order and with a lower-case status, so the order shown below
        // cannot be the order of insertion.
        for (const auto &[number, status] : QList<QPair<const char *, const char *>>{
                 {"101", "Available"}, {"5", "Available"}, {"12", "Uncleaned"}, {"7", "occupied"}, {"3", "Maintenance"}, {"2", "Cleaning"}})
            records.insert(owner, "hotel_room", {{"room_number", number}, {"floor", "1"}, {"room_type", "Deluxe"},
                                                 {"beds", "2"}, {"price_per_night", "2500"}, {"status", status}});
        auto *list = qobject_cast<HotelRoomDataScreen *>(app.open("HotelRoomDataScreen", BusinessKind::Hotel));
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
        // Uncleaned comes first, then occupied, available and maintenance, and a status the list
        // does not know, such as Cleaning, goes last. Within a status the numbers are compared as
        // numbers: 5 stands before 101, where a comparison of text would put 101 first.
        QCOMPARE(roomNumbers(list->grid()->shownRooms()), (QStringList{"12", "7", "5", "101", "3", "2"}));
        QCOMPARE(list->grid()->columns(), 3);
        VERIFY_SEEN(app.find("productStripLogo"));

        // The card's painted "Edit" opens the panel with that room.
        const QRect cell = list->grid()->cellOf(0);
        // The card's buttons are painted and are not widgets, so they cannot be found by name. The
        // click goes to a point in the viewport 40 in from the left edge and 30 up from the bottom
        // of the first card, which is room 12.
        QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 40, cell.bottom() - 30));
        QVERIFY(app.waitFor([&] { return list->editPanel() != nullptr; }));
        QCOMPARE(list->editForm()->value("room_number"), QStringLiteral("12"));
        // Its head carries the product's logo and the close button.
        VERIFY_SEEN(list->editPanel()->findChild<QWidget *>("productStripLogo"));
        VERIFY_SEEN(app.find("closeEditPanel"));
        QVERIFY(app.click("closeEditPanel"));
        QVERIFY(app.waitFor([&] { return list->editPanel() == nullptr; }));

        // The last card is room 2 with the status Cleaning. The object is kept, because its id is
        // needed later to read the stored record.
        const QJsonObject cleaning = list->grid()->shownRooms().last();
        list->openEditPanel(cleaning);
        app.settle();
        // The form must hold on to a status that is not among its choices; otherwise saving
        // another field would silently change the room's status.
        QCOMPARE(list->editForm()->value("status"), QStringLiteral("Cleaning")); // kept, though outside the list
        // A stray click on the panel loses nothing.
        QTest::mouseClick(list->editPanel(), Qt::LeftButton, {}, QPoint(4, 4));
        app.settle();
        QVERIFY(list->editPanel());
        list->editForm()->setValue("room_number", "2a");
        // Pressed where it is, scrolled to.
        app.find<QScrollArea>("editRoomScroll")->ensureWidgetVisible(app.find("updateRoom"));
        app.settle();
        VERIFY_SEEN(app.find("updateRoom"));
        // The position is taken relative to the window, so it shifts if the panel scrolls or if
        // the banner pushes the content down. It is compared again while the error is shown and
        // after it has gone.
        const QPoint pressedAt = app.find("updateRoom")->mapTo(app.window(), QPoint());
        await(list->updateRoom());
        app.settle();
        QCOMPARE(list->bannerError(), QStringLiteral("Room number must be a valid number"));
        QVERIFY(list->editPanel());
        // Read above the panel, which still shows its buttons where they were.
        VERIFY_SEEN(app.find("pageBanner"));
        VERIFY_SEEN(app.find("updateRoom"));
        QCOMPARE(app.find("updateRoom")->mapTo(app.window(), QPoint()), pressedAt);
        // The message gone, Update stays where the user aims at it.
        const QPoint updateAt = app.find("updateRoom")->mapTo(app.window(), QPoint());
        // 5100 ms is just past the 5 seconds a banner stays. The harness moves the clock, so the
        // test does not have to wait that long.
        app.advance(5100);
        app.settle();
        QVERIFY(list->bannerError().isEmpty());
        QCOMPARE(app.find("updateRoom")->mapTo(app.window(), QPoint()), updateAt);
        // The same panel is corrected and sent again. The spaces around 2 must not trip the number
        // check that refused 2a.
        list->editForm()->setValue("room_number", " 2 ");
        list->editForm()->setValue("beds", "3");
        list->editForm()->setValue("price_per_night", "1999.5");
        await(list->updateRoom());
        QVERIFY(app.waitFor([&] { return list->editPanel() == nullptr; }));
        QCOMPARE(list->bannerSuccess(), QStringLiteral("Room updated successfully!"));
        VERIFY_SEEN(app.find("pageBanner"));
        const qint64 cleaningId = cleaning.value("id").toInteger();
        // Read from the store and not from the list, so this proves that the update reached the
        // back end. The status was not touched, so it must still be Cleaning.
        const auto updated = records.get(owner, cleaningId);
        QCOMPARE(updated->data.value("beds").toString(), QStringLiteral("3"));
        QCOMPARE(updated->data.value("price_per_night").toString(), QStringLiteral("1999.5"));
        QCOMPARE(updated->data.value("status").toString(), QStringLiteral("Cleaning"));
        // The banner goes 5 s later.
        app.advance(5100);
        QCOMPARE(list->bannerSuccess(), QString());

        // Delete: cancelled first, then confirmed.
        const QJsonObject first = list->grid()->shownRooms().first();
        // The card's painted "Delete" asks first.
        QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 40, cell.bottom() - 30));
        app.settle();
        QVERIFY(app.find("deleteRoomDialog"));
        // Cancel is found by its text inside the dialog. Should the dialog be missing,
        // buttonSaying gets null and returns null.
        QVERIFY(app.click(buttonSaying(app.find("deleteRoomDialog"), "Cancel")));
        app.settle();
        QVERIFY(!app.find("deleteRoomDialog"));
        // Cancelling must leave all six rooms on the list.
        QCOMPARE(list->rooms().size(), 6);
        // The second time the dialog is opened by a direct call, as the click on the painted
        // button has been covered above. The question must name room 12, the one handed in.
        list->confirmDelete(first);
        app.settle();
        QLabel *question = labelStarting(app.find("deleteRoomDialog"), "Are you sure you want to delete Room 12?");
        QVERIFY(question);
        QVERIFY(question->text().contains("\"Deleted Data\" section in Customer Support"));
        VERIFY_SEEN(question);
        QVERIFY(app.click("confirmDelete"));
        // Both conditions are waited for together, since the room leaving the list and the notice
        // appearing need not happen in the same pass of the event loop.
        QVERIFY(app.waitFor([&] { return list->rooms().size() == 5 && app.find("roomDeleted"); }));
        QVERIFY(labelStarting(app.find("roomDeleted"), "Room deleted successfully."));
        QLabel *note = labelStarting(app.find("roomDeleted"), "You can restore this data within 30 days");
        QVERIFY(note);
        VERIFY_SEEN(note);
        QVERIFY(app.click("deletedOk"));
        QVERIFY(app.waitFor([&] { return !app.find("roomDeleted") && !list->isLoading(); }));
        QCOMPARE(roomNumbers(list->grid()->shownRooms()), (QStringList{"7", "5", "101", "3", "2"}));
        // A plain get no longer finds the room, but asking for Which::All does. The record has to
        // survive the delete, or the promise to restore it within 30 days could not be kept.
        QVERIFY(!records.get(owner, first.value("id").toInteger()).has_value());
        QVERIFY(records.get(owner, first.value("id").toInteger(), tessa::backend::RecordStore::Which::All).has_value());
    }

    // Three columns from 1100 wide, two from 750; while the list loads the
    // placeholder grid holds two rows of grey cards in the columns it has.
    void gridColumnsAndPlaceholders_data()
    {
        // Each row sits on or just beside a limit, so an off-by-one in either comparison makes a
        // row fail.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("749") << 749 << 1;
        QTest::newRow("750") << 750 << 2;
        QTest::newRow("1099") << 1099 << 2;
        QTest::newRow("1100") << 1100 << 3;
    }
    void gridColumnsAndPlaceholders()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        // The rule is checked by itself first and then through a real grid below, so a failure
        // shows whether the rule or the measuring of the width is at fault.
        QCOMPARE(RoomGrid::columnsFor(width), columns);
        // The placeholder grid comes back without a parent here, so the test owns it and the
        // unique_ptr deletes it. WA_DontShowOnScreen lets it be shown and laid out with no window
        // appearing.
        std::unique_ptr<RoomGrid> grid(RoomGrid::placeholders());
        grid->setAttribute(Qt::WA_DontShowOnScreen);
        grid->show();
        // The grid's own width less its scroll bar is the cards' room.
        grid->resize(width + grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth(), 700);
        QCOMPARE(grid->columns(), columns);
        // Two rows of cards follow the column count: 2 cards at 749, 4 at 750 and 6 at 1100. They
        // must not be reported as rooms, so shownRooms stays empty.
        QCOMPARE(grid->model()->rowCount(), 2 * columns);
        QVERIFY(grid->showsPlaceholders());
        QVERIFY(grid->shownRooms().isEmpty());
    }

    // A failed update from a broken back end still says so in words, above
    // the panel that keeps the input.
    void failedUpdateIsWordedAndSeen_data()
    {
        // The rows cover an answer that refuses with no reason, one whose reason is empty, an HTTP
        // failure and a body that is not JSON. The first two must give the same words, so an empty
        // error counts as a missing one.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused without words") << 200 << QByteArray(R"({"success":false})") << "Error updating room: Unknown error";
        QTest::newRow("refused with empty words") << 200 << QByteArray(R"({"success":false,"error":""})")
                                                  << "Error updating room: Unknown error";
        QTest::newRow("server error, empty answer") << 500 << QByteArray("{}") << "HTTP Error: 500";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "Error: The server's answer could not be read. (HTTP 200)";
    }
    void failedUpdateIsWordedAndSeen()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        AppHarness app({1200, 800});
        app.signIn(BusinessKind::Hotel);
        app.server().on("GET", "/institute/hotel_room_data_mobile1",
                        ScriptedServer::json(200, R"({"success":true,"data":{"rooms":[{"id":4,"room_number":"4","floor":"1","room_type":"Deluxe",
                                                  "beds":"2","price_per_night":"2500","status":"Available"}]}})"));
        // The list and the update share one path and differ in the method, so the GET above keeps
        // working while the POST gives the answer of this data row.
        app.server().on("POST", "/institute/hotel_room_data_mobile1", ScriptedServer::json(status, body));
        auto *list = qobject_cast<HotelRoomDataScreen *>(app.open("HotelRoomDataScreen", BusinessKind::Hotel));
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->rooms().size() == 1; }));
        list->openEditPanel(list->rooms().first());
        app.settle();
        list->editForm()->setValue("beds", "3");
        // Scrolled down to the button, as the user would.
        app.find<QScrollArea>("editRoomScroll")->ensureWidgetVisible(app.find("updateRoom"));
        app.settle();
        VERIFY_SEEN(app.find("updateRoom"));
        QVERIFY(app.click("updateRoom"));
        QVERIFY(app.waitFor([&] { return !list->bannerError().isEmpty(); }));
        QCOMPARE(list->bannerError(), shown);
        QVERIFY(list->editPanel());
        // The 3 typed by the user, not the 2 that was loaded, must still be in the form, so that
        // the update can be tried again without typing it anew.
        QCOMPARE(list->editForm()->value("beds"), QStringLiteral("3"));
        VERIFY_SEEN(app.find("pageBanner"));
        VERIFY_SEEN(app.find("updateRoom"));
    }

    // "WhatsApp (Text Only)" with nothing here to open WhatsApp: a red
    // message that says why, and the bill's text kept on the clipboard.
    void textOnlyShareWithoutWhatsAppSaysWhy()
    {
        AppHarness app({1200, 800});
        app.signIn(BusinessKind::Hotel);
        app.server().on("POST", "/institute/get_bill_details_mobile1", ScriptedServer::json(200, billsAnswer()));
        ShareService plain; // this desktop's own: no share sheet
        AppServices::setShareService(&plain);
        m_launcher.answer = RecordingLauncher::Answer::Refused;
        // The guard is declared after the local share service and therefore runs before that
        // service is destroyed, so AppServices is not left pointing at a dead object. It also runs
        // when a check fails and returns early.
        const auto back = qScopeGuard([this] {
            AppServices::setShareService(&m_share);
            m_launcher.answer = RecordingLauncher::Answer::AtOnce;
        });
        // Cleared first, so text left by an earlier test or by the desktop cannot pass for the
        // copied bill.
        QGuiApplication::clipboard()->clear();
        auto *archive = qobject_cast<ReceiptArchivePage *>(app.open("HotelBillReceiptListScreen", BusinessKind::Hotel));
        QVERIFY(app.waitFor([&] { return !archive->isLoading() && archive->receipts().size() == 1; }));
        archive->shareViaChatText(1);
        auto *bar = archive->findChild<PageBanner *>();
        QVERIFY(bar);
        QVERIFY(app.waitFor([&] { return !bar->shownText().isEmpty(); }));
        QCOMPARE(bar->shownText(), QStringLiteral("Error sharing via WhatsApp: WhatsApp could not be opened on this device; the message "
                                                  "was copied to the clipboard"));
        QVERIFY(bar->isError());
        VERIFY_SEEN(bar);
        const QString copied = QGuiApplication::clipboard()->text();
        // The guest's name and the closing line are both checked, which shows that the text was
        // copied through to its end.
        QVERIFY2(copied.contains("Lata Menon") && copied.endsWith("Generated via tessarivolund"), qPrintable(copied));
    }

    // Start-up and every Apply put the whole page, its bar too, behind the
    // archive's loading screen; another month that cannot be had brings the
    // bills on show back with the reason in the banner, the drop-downs on
    // the month chosen.
    void archiveLoadsBehindItsScreenAndKeepsBillsOnFailure_data()
    {
        // For a lost connection the status and body have no bearing, as the reply is hung up. Its
        // expected text is only the beginning of the message, because the network's own words
        // follow it.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("hangUp");
        QTest::addColumn<QString>("said");
        QTest::newRow("server error") << 500 << QByteArray("{}") << false << "HTTP Error: 500";
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"error":"Month closed"})") << false
                                 << "Failed to load receipts: Month closed";
        QTest::newRow("connection lost") << 0 << QByteArray() << true << "Error loading receipts: ";
    }
    void archiveLoadsBehindItsScreenAndKeepsBillsOnFailure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, hangUp);
        QFETCH(QString, said);
        AppHarness app({1200, 800});
        app.signIn(BusinessKind::Hotel);
        // The handler reads this flag by reference at each request, so the first load succeeds and
        // the test turns on failure afterwards without registering a new handler.
        bool fail = false;
        app.server().on("POST", "/institute/get_bill_details_mobile1", [&](const ScriptedServer::Request &) {
            ScriptedServer::Reply r = fail ? ScriptedServer::json(status, body) : ScriptedServer::json(200, billsAnswer());
            r.hangUp = fail && hangUp;
            // A held reply waits until the test calls release, which keeps the page in its loading
            // state long enough to look at it. A hung-up connection has no reply to hold.
            r.held = !r.hangUp;
            return r;
        });
        auto *archive = qobject_cast<ReceiptArchivePage *>(app.open("HotelBillReceiptListScreen", BusinessKind::Hotel));
        QVERIFY(archive);
        // Covering the page is tested in two ways: the loading screen must fill the whole archive,
        // and childAt must find it, or something inside it, at two points. A screen of the right
        // size that lay below the bar would pass the first test and fail the second.
        const auto behindScreen = [&] {
            QWidget *screen = archive->startScreen();
            if (!screen || screen->geometry() != archive->rect())
                return false;
            // The back arrow and the list are under it.
            const QWidget *bar = archive->frame()->header();
            for (const QPoint at : {bar->mapTo(archive, QPoint(20, bar->height() / 2)), QPoint(archive->width() / 2, archive->height() / 2)}) {
                QWidget *hit = archive->childAt(at);
                if (hit != screen && !screen->isAncestorOf(hit))
                    return false;
            }
            return true;
        };
        // A failed QVERIFY in a lambda returns from the lambda only, so each call is followed by a
        // look at currentTestFailed to end the test as well.
        const auto seenScreen = [&] {
            QVERIFY(behindScreen());
            VERIFY_SEEN(archive->startScreen());
            for (const auto &[name, text] : {std::pair{"startScreenProduct", "tessarivolund"}, {"startScreenTitle", "Hotel Bill Receipts"},
                                             {"startScreenWords", "Loading..."}}) {
                auto *label = archive->startScreen()->findChild<QLabel *>(name);
                QVERIFY2(label && label->text() == QLatin1String(text), name);
                VERIFY_SEEN(label);
            }
            VERIFY_SEEN(archive->startScreen()->findChild<QWidget *>("startScreenRing"));
            VERIFY_SEEN(archive->startScreen()->findChild<QWidget *>("startScreenBox"));
        };
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/get_bill_details_mobile1").size() == 1; }));
        seenScreen();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(app.server().release("/institute/get_bill_details_mobile1"));
        QVERIFY(app.waitFor([&] { return !archive->isLoading() && archive->receipts().size() == 1; }));
        QVERIFY(archive->startScreen()->isHidden());

        // Another month, applied: behind the screen again, then the bill stays.
        fail = true;
        PeriodFilter *filter = archive->periodFilter();
        // The remainder wraps the choice round: December, index 11, gives (11 + 1) % 12 = 0, which
        // is January. The new month therefore differs from the present one in every case.
        const int month = (filter->monthBox()->currentIndex() + 1) % 12;
        filter->monthBox()->setCurrentIndex(month);
        // Chosen only: nothing asked until Apply.
        app.settle();
        // The count is still 1, the request made at start-up.
        QCOMPARE(app.server().requestsTo("/institute/get_bill_details_mobile1").size(), 1);
        QVERIFY(app.click(filter->applyButton()));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/get_bill_details_mobile1").size() == 2; }));
        // (A hung-up connection is not held.)
        if (!hangUp) {
            QVERIFY(archive->isLoading());
            seenScreen();
            if (QTest::currentTestFailed())
                return;
            QVERIFY(app.server().release("/institute/get_bill_details_mobile1"));
        }
        QVERIFY(app.waitFor([&] { return !archive->isLoading(); }));
        QVERIFY(archive->startScreen()->isHidden());
        // The failed month must not empty the list or switch to an error page: the old bill stays,
        // errorText is empty, and the banner alone carries the reason.
        QCOMPARE(archive->receipts().size(), 1);
        QVERIFY(archive->errorText().isEmpty());
        QVERIFY(archive->states()->showsContent());
        QCOMPARE(filter->monthBox()->currentIndex(), month);
        auto *bar = archive->findChild<PageBanner *>();
        QVERIFY(bar);
        QVERIFY(app.waitFor([&] { return !bar->shownText().isEmpty(); }));
        // A hung-up connection must give the fixed beginning and something after it; a bare prefix
        // with no reason fails. The other rows must match word for word.
        QVERIFY2(hangUp ? bar->shownText().startsWith(said) && bar->shownText().size() > said.size() : bar->shownText() == said,
                 qPrintable(bar->shownText()));
        QVERIFY(bar->isError());
        VERIFY_SEEN(bar);
        VERIFY_SEEN(archive->list());
        QCOMPARE(archive->list()->model()->rowCount(), 1);
    }

    // A bill's four buttons stand in one row from 400 across them, every
    // word whole (a size smaller where it needs that), and in two rows,
    // View and Download over Share and Delete, when there is less room.
    void billButtonsOneRowFrom400_data() { buttonRowsFrom400Cases(); }
    void billButtonsOneRowFrom400()
    {
        QFETCH(int, room);
        QFETCH(bool, oneRow);
        AppHarness app({1000, 800});
        app.signIn(BusinessKind::Hotel);
        app.server().on("POST", "/institute/get_bill_details_mobile1", ScriptedServer::json(200, billsAnswer()));
        auto *archive = qobject_cast<ReceiptArchivePage *>(app.open("HotelBillReceiptListScreen", BusinessKind::Hotel));
        QVERIFY(app.waitFor([&] { return !archive->isLoading() && archive->receipts().size() == 1; }));
        // The helper returns a description of what is wrong with the rows, or nothing, so the
        // comparison prints that description on failure.
        QCOMPARE(buttonRowsWrong(archive->list(), app.window(), room, oneRow, [&] { app.settle(); }), QString());
        VERIFY_TEXTS_WHOLE(app);
    }

    // One bill is followed from the prefilled form to its deletion in the archive. Each stage uses
    // what the one before left behind: sharing needs the saved bill, and the archive lists the
    // record and picture that the save stored.
    void billMadeSavedSharedListedAndDeleted()
    {
        AppHarness app({1200, 900}, AppHarness::Backend::StandIn);
        const qint64 owner = app.signIn(BusinessKind::Hotel).userId.toLongLong();
        auto &records = app.standIn().backend->records();
        // The space in the phone number and the two rooms in one field are deliberate test values:
        // the first must go from the chat link further down, the second must come through
        // unchanged.
        const QVariantMap prefill{{"guest_name", "Farhan Ali"}, {"email", "guest@example.test"}, {"contact", "98200 11223"},
                                  {"checkin_date", "2025-03-03"}, {"room_number", "202,203"}};
        auto *form = qobject_cast<ReceiptFormPage *>(app.open("HotelFeesCreateScreen", BusinessKind::Hotel, prefill));
        QVERIFY(form);
        QVERIFY(app.waitFor([&] { return !form->isLoading(); }));
        QCOMPARE(form->value("guest_name"), QStringLiteral("Farhan Ali"));
        QCOMPARE(form->value("checkin_date"), QStringLiteral("2025-03-03"));
        QCOMPARE(form->value("room_number"), QStringLiteral("202,203"));

        form->setValue("gst_included", "Yes");
        form->setValue("gst_percentage", "18");
        form->setValue("total_amount", "1000");
        form->setValue("amount_paid", "500");
        form->setValue("received_by", "Desk");
        // 18 % of 1000 is 180, the total becomes 1000 + 180 = 1180, and with 500 paid 1180 - 500 =
        // 680 remains. The balance is counted from the total with GST and not from the amount
        // typed.
        QCOMPARE(form->value("gst_amount"), QStringLiteral("180.00"));
        QCOMPARE(form->value("total_with_gst"), QStringLiteral("1180.00"));
        QCOMPARE(form->value("remaining_balance"), QStringLiteral("680.00"));
        QCOMPARE(form->preview()->document().amountInWords, QStringLiteral("One Thousand One Hundred Eighty Rupees"));
        // Sharing is locked until the bill has been saved; the same button is checked again
        // afterwards.
        QVERIFY(!form->shareButton()->isEnabled());

        await(form->saveReceipt());
        QVERIFY(form->isSaved());
        QVERIFY(form->imageStored());
        const auto bills = records.list(owner, "hotel_bill");
        QCOMPARE(bills.size(), 1);
        // The stored total_amount is the sum with GST, 1180.00, although the form's field of that
        // name was given 1000.
        QCOMPARE(bills[0].data.value("total_amount").toString(), QStringLiteral("1180.00"));
        QCOMPARE(bills[0].data.value("remaining_balance").toString(), QStringLiteral("680.00"));
        QCOMPARE(bills[0].data.value("gst_amount").toString(), QStringLiteral("180.00"));
        QCOMPARE(bills[0].data.value("checkin_date").toString(), QStringLiteral("2025-03-03"));
        QVERIFY(!bills[0].data.value("image_name").toString().isEmpty());
        QCOMPARE(form->saveButton()->text(), QStringLiteral("Saved ✓"));
        QVERIFY(!form->saveButton()->isEnabled());
        QVERIFY(form->shareButton()->isEnabled());
        closePopups(form);
        // Frozen: a second save adds nothing.
        await(form->saveReceipt());
        // The Save button is disabled by now, so the call goes to the method directly, to show
        // that the method itself refuses to store a bill twice.
        QCOMPARE(records.list(owner, "hotel_bill").size(), 1);

        // E-mailed by the back end with the picture; the address it used is named.
        const qsizetype mailsBefore = app.standIn().backend->mails("guest@example.test").size();
        await(form->shareViaEmail());
        QVERIFY(app.waitFor([&] { return app.standIn().backend->mails("guest@example.test").size() == mailsBefore + 1; }));
        QVERIFY(app.waitFor([&] {
            const QList<Popup *> open = Popup::openOn(form);
            return !open.isEmpty() && open.last()->texts().contains("Bill sent to guest@example.test successfully!");
        }));
        closePopups(form);

        // The PDF and the picture where the user says; nothing else written.
        const int revealedBefore = int(m_share.revealed.size());
        ScriptedFileSelector files;
        files.saveInto(app.env.dir.path());
        await(form->downloadPdf());
        await(form->downloadImage());
        QCOMPARE(int(m_share.revealed.size()), revealedBefore + 2);
        QFile pdf(m_share.revealed.at(revealedBefore));
        // The first bytes of each file are checked as well as its name, since a file with the
        // right ending could still hold something else.
        QVERIFY(pdf.fileName().endsWith(".pdf") && pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));
        QFile png(m_share.revealed.at(revealedBefore + 1));
        // The guest's name is part of the file name, with the space in Farhan Ali replaced by an
        // underscore.
        QVERIFY(png.fileName().startsWith(app.env.dir.filePath("hotel_bill_Farhan_Ali_")) && png.open(QIODevice::ReadOnly));
        QVERIFY(png.readAll().startsWith("\x89PNG"));

        // The guest's own chat opens with the bill's text.
        m_launcher.opened.clear();
        await(form->shareViaWhatsApp());
        QCOMPARE(m_launcher.opened.size(), 1);
        // The contact 98200 11223 loses its space and gets the country code 91 in front, which
        // gives 919820011223.
        QVERIFY(m_launcher.opened.first().toString().contains("919820011223"));
        // The text is decoded from the link before it is compared, because the line breaks and the
        // rupee sign are percent-encoded there.
        const QString message = QUrlQuery(m_launcher.opened.first()).queryItemValue("text", QUrl::FullyDecoded);
        QVERIFY2(message.contains(QStringLiteral("\nTotal Amount: ₹1,180.00\nAmount Paid: ₹500.00\nRemaining Balance: ₹680.00\n")),
                 qPrintable(message));

        // The archive: the bill of this month, its picture preloaded, shown, deleted.
        auto *archive = qobject_cast<ReceiptArchivePage *>(app.open("HotelBillReceiptListScreen", BusinessKind::Hotel));
        QVERIFY(archive);
        QVERIFY(app.waitFor([&] { return !archive->isLoading() && archive->receipts().size() == 1; }));
        // The archive's own id is taken, as the form does not hand one over; the wait before it
        // makes sure that there is exactly one bill.
        const qint64 id = archive->receipts().first().value("id").toInteger();
        QVERIFY(app.waitFor([&] { return archive->hasCachedImage(id); }));
        // Every card carries its own buttons; a tap elsewhere on it opens its details.
        QVERIFY(buttonPoint(archive->list(), 0, "download"));
        const QRect card = archive->list()->visualRect(archive->list()->model()->index(0, 0));
        // The click lands at mid-width, 12 below the card's top edge, clear of the buttons, so it
        // must open the details.
        QTest::mouseClick(archive->list()->viewport(), Qt::LeftButton, {}, card.topLeft() + QPoint(card.width() / 2, 12));
        QVERIFY(app.waitFor([&] { return popupNamed(archive, "billDetails") && archive->hasCachedImage(id); }));
        // A QPointer becomes null if the popup is destroyed, so the later check that the details
        // are still open is valid even if they were closed and deleted meanwhile.
        QPointer<Popup> details = popupNamed(archive, "billDetails");
        // The stored amounts as they came, after the rupee sign.
        QVERIFY2(details->texts().contains("₹1180.00"), qPrintable(details->texts().join('|')));
        // A download from the details leaves them open, its button busy while it runs.
        files.saveInto(app.env.dir.filePath("fromDetails"));
        QVERIFY(QDir().mkpath(app.env.dir.filePath("fromDetails")));
        QPushButton *download = app.find<QPushButton>("detailsDownload");
        QVERIFY(app.click(download));
        // Both conditions are needed: the file may be there before the button is enabled again,
        // and the button is enabled before the download has begun.
        QVERIFY(app.waitFor([&] { return !QDir(app.env.dir.filePath("fromDetails")).isEmpty() && download->isEnabled(); }));
        QVERIFY(details && details->isVisible());
        QCOMPARE(download->text(), QStringLiteral("Download Receipt"));
        closePopups(archive);
        await(archive->deleteReceipt(id));
        QVERIFY(archive->receipts().isEmpty());
        QCOMPARE(archive->emptyText(), QStringLiteral("No receipts found\nTry changing your filters"));
        Popup *deleted = popupNamed(archive, "billDeleted");
        QVERIFY(deleted);
        VERIFY_TEXT_SEEN(deleted, deleted->titleText());
        // The last day is the date in India 30 days on, worked out as UTC plus 5 h 30 min. At
        // 20:00 UTC on 1 March, adding 30 days gives 31 March 20:00 and the offset moves it to 1
        // April 01:30, so the date shown is 01-04.
        const QString lastDay = QDateTime::fromMSecsSinceEpoch(Clock::nowMs(), Qt::UTC)
                                    .addDays(30)
                                    .addSecs(5 * 3600 + 30 * 60)
                                    .toString("dd-MM-yyyy");
        QVERIFY2(deleted->texts().join('\n').contains("Will be permanently deleted on: " + lastDay), qPrintable(deleted->texts().join('|')));
    }

    // "WhatsApp to Contact" says the chat opened only once a handler took
    // the link: a link nothing could open says so in red, never in green;
    // an opener still at work after 3 s has handed it on.
    void whatsAppToContactSaysWhatHappened_data()
    {
        // The enum travels as an int, which a data column can carry without the type being
        // registered, and is turned back before use. The last column is how long in ms the page
        // may wait before it says anything.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("said");
        QTest::addColumn<qint64>("after");
        QTest::newRow("taken") << int(RecordingLauncher::Answer::AtOnce) << "Opening WhatsApp chat with 9876543210" << qint64(0);
        QTest::newRow("no handler") << int(RecordingLauncher::Answer::Refused) << "WhatsApp could not be opened on this device" << qint64(100);
        QTest::newRow("opener still at work") << int(RecordingLauncher::Answer::Never) << "Opening WhatsApp chat with 9876543210"
                                              << qint64(3000);
    }
    void whatsAppToContactSaysWhatHappened()
    {
        QFETCH(int, answer);
        QFETCH(QString, said);
        QFETCH(qint64, after);
        AppHarness app({1200, 900}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Hotel);
        auto *form = qobject_cast<ReceiptFormPage *>(app.open("HotelFeesCreateScreen", BusinessKind::Hotel,
                                                             {{"guest_name", "Farhan Ali"}, {"contact", "9876543210"},
                                                              {"checkin_date", "2025-03-03"}, {"room_number", "202"}}));
        QVERIFY(app.waitFor([&] { return !form->isLoading(); }));
        form->setValue("total_amount", "1000");
        form->setValue("amount_paid", "1000");
        form->setValue("received_by", "Desk");
        // The bill is saved first because sharing works only on a saved one. Its popups are closed
        // before the launcher's answer is set, so they cannot cover the message looked for.
        await(form->saveReceipt());
        QVERIFY(form->isSaved());
        closePopups(form);
        app.settle();
        m_launcher.opened.clear();
        m_launcher.answer = RecordingLauncher::Answer(answer);
        const auto back = qScopeGuard([this] { m_launcher.answer = RecordingLauncher::Answer::AtOnce; });
        // Messages from saving may already be in the list, so only those added after this point
        // are examined.
        const qsizetype before = app.snacks().size();
        await(form->shareViaWhatsApp());
        QCOMPARE(m_launcher.opened.size(), 1);
        QVERIFY(m_launcher.opened.first().toString().contains("919876543210"));
        // Nothing is claimed before the system has answered.
        if (after > 0)
            QCOMPARE(app.snacks().size(), before);
        // The extra 10 ms carries the clock just past the moment in the data row. For the opener
        // that gives no answer this is 3010 ms, past the 3 seconds after which the chat counts as
        // opened.
        app.advance(after + 10);
        QVERIFY(app.waitFor([&] { return app.snacks().size() > before; }, 1000));
        const QStringList told = app.snacks().mid(before);
        // The new messages must be exactly this one, so a success message followed by an error, or
        // the other way round, fails.
        QCOMPARE(told, QStringList{said});
        VERIFY_SNACK_SEEN(app, said);
    }

    // A bill whose picture never reached the back end is e-mailed all the
    // same: the archive makes the picture and stores it first, and the next
    // mail finds it stored.
    void billWithoutPictureIsMailedWithOne()
    {
        AppHarness app({1200, 900}, AppHarness::Backend::StandIn);
        const qint64 owner = app.signIn(BusinessKind::Hotel).userId.toLongLong();
        // The date comes from the app's clock and not from the system's, so the bill falls in the
        // month the archive shows when it opens.
        const QString today = Clock::now().date().toString(Qt::ISODate);
        // The record goes straight into the store without an image_name, which is what a bill
        // without a picture looks like. Its sums agree: 18 % of 2000 is 360, the total is 2360,
        // and with 2000 paid 360 remains.
        const qint64 id = *app.standIn().backend->records().insert(
            owner, "hotel_bill",
            {{"guest_name", "Lata Menon"}, {"email", "lata@example.test"}, {"contact", "9845012345"}, {"room_number", "301"},
             {"total_amount", "2360.00"}, {"amount_paid", "2000.00"}, {"remaining_balance", "360.00"}, {"gst_included", "Yes"},
             {"gst_percentage", "18"}, {"gst_amount", "360.00"}, {"receipt_date", today}, {"checkin_date", today},
             {"received_by", "Desk"}, {"date", today}});
        auto *archive = qobject_cast<ReceiptArchivePage *>(app.open("HotelBillReceiptListScreen", BusinessKind::Hotel));
        QVERIFY(app.waitFor([&] { return !archive->isLoading() && archive->receipts().size() == 1; }));
        QVERIFY(!archive->hasCachedImage(id));
        // The first pass has to make and store the picture, and the second finds it there. The
        // mail count must equal the pass number, so one request may send neither none nor two.
        for (int mail = 1; mail <= 2; ++mail) {
            await(archive->shareViaEmail(id));
            Popup *result = popupNamed(archive, "emailResult");
            QVERIFY(result);
            QVERIFY2(result->texts().contains("Receipt sent to lata@example.test."), qPrintable(result->texts().join('|')));
            VERIFY_TEXT_SEEN(result, "Receipt sent to lata@example.test.");
            closePopups(archive);
            QCOMPARE(app.standIn().backend->mails("lata@example.test").size(), mail);
        }
        // The picture made is the one kept for the bill.
        QVERIFY(archive->hasCachedImage(id));
        // Loading again makes has_image come from the back end and not from the page's memory.
        // Comparing with a JSON true also refuses a string or a number.
        await(archive->loadReceipts());
        QCOMPARE(archive->receipts().first().value("has_image"), QJsonValue(true));

        // Downloaded before it was ever mailed: made and stored the same way.
        const qint64 other = *app.standIn().backend->records().insert(
            owner, "hotel_bill",
            {{"guest_name", "Ravi Iyer"}, {"contact", "9845099999"}, {"room_number", "302"}, {"total_amount", "1500.00"},
             {"amount_paid", "1500.00"}, {"remaining_balance", "0.00"}, {"receipt_date", today}, {"checkin_date", today},
             {"received_by", "Desk"}, {"date", today}});
        // The second bill was put into the store behind the page's back, so the archive has to
        // load again before it knows the bill to download.
        await(archive->loadReceipts());
        QCOMPARE(archive->receipts().size(), 2);
        ScriptedFileSelector files;
        files.saveInto(app.env.dir.path());
        await(archive->downloadReceipt(other));
        // A download from the archive is named after the bill's id, unlike one from the form,
        // which carries the guest's name.
        QFile saved(app.env.dir.filePath(QStringLiteral("hotel_bill_receipt_%1.png").arg(other)));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith("\x89PNG"));
        await(archive->loadReceipts());
        for (const QJsonObject &r : archive->receipts())
            QCOMPARE(r.value("has_image"), QJsonValue(true));
    }

    // 2024 is a leap year, but February still ends on the 29th, so 31 February cannot be a date.
    // The form must open with the field empty and name the refused value, not move it into March.
    void impossibleCheckinRefused()
    {
        AppHarness app({1200, 900}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Hotel);
        auto *form = qobject_cast<ReceiptFormPage *>(
            app.open("HotelFeesCreateScreen", BusinessKind::Hotel, {{"guest_name", "Lata"}, {"checkin_date", "2024-02-31"}}));
        QVERIFY(app.waitFor([&] { return !form->isLoading(); }));
        QCOMPARE(form->value("checkin_date"), QString());
        {
            // The messages are filtered by the date as it was given, so one that did not name it
            // would not be found.
            const QStringList said = app.snacks().filter("2024-02-31");
            QVERIFY(!said.isEmpty());
            VERIFY_SNACK_SEEN(app, said.last());
        }
    }

    void lostSessionEndsAtLogin_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        // Each row names the request its screen sends on opening, with the method, since that is
        // the one answered with 401.
        QTest::newRow("room list") << "HotelRoomDataScreen" << QByteArray("GET") << "/institute/hotel_room_data_mobile1";
        QTest::newRow("bill archive") << "HotelBillReceiptListScreen" << QByteArray("POST") << "/institute/get_bill_details_mobile1";
    }
    void lostSessionEndsAtLogin()
    {
        QFETCH(QString, screen);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        AppHarness app;
        app.signIn(BusinessKind::Hotel);
        app.server().on(method, path, ScriptedServer::json(401, R"({"success":false,"error":"Unauthorized"})"));
        // The extra page below makes the stack deeper than one. Ending at depth 1 with the login
        // screen on top therefore means that the whole stack was cleared, and that Back cannot
        // lead to a page of the lost session.
        app.push(new QWidget);
        app.open(screen, BusinessKind::Hotel);
        QVERIFY(app.waitFor([&] { return app.depth() == 1 && app.top() && app.top()->objectName() == "loginScreen"; }));
    }
};

// The class is declared in a .cpp file and uses Q_OBJECT, so the generated .moc file has to be
// included here, after the class, or its meta-object code would be missing when linking.
TESSA_TEST_MAIN(HotelScreensTest)
#include "test_hotel_screens.moc"

// The hotel's seven section hubs on the shell (tests/record_kit/test_hubs.cpp
// checks every name they use): each card opens its screen through the
// catalogue and the advance-booking hub's reload the bell; a hub's
// own menu entry never stacks a second copy of the hub; the advance-booking
// and bill hubs' entries open their pages over the open drawer; what an
// opened page reports (a saved note, a new receipt design, changed business
// details) shows on the hub; offline the cards do nothing while search still
// works, and the return online only reloads the bell; the advance-booking
// hub's cards keep their words whole on a phone.
#include "hub_session.h"
#include "still_places.h"
#include "test_main.h"
#include "text_fits.h"

#include "screens/dashboards/hotel/hubs/hotel_hubs.h"
#include "services/user_data_store.h"
#include "ui/image_viewer.h"
#include "ui/shell/company_logo.h"
#include "ui/snack_bar.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

// Drives the hub screens in a real window by clicking cards, menu rows and buttons, then checks
// the page stack, the unread requests, the messages and the layout. Each test builds its own
// HubSession, which signs in, scripts an unread count of 12 and puts an opener page under the
// hubs, so nothing on the stack or in the request log carries over between rows. Most tests then
// open a hub by name, let the window settle, act, and settle or wait again before comparing. Steps
// that wait on the server poll with waitFor, since their results arrive later than the click.
class HotelHubsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds the tests among these private slots and pairs them by name: a slot with the
    // suffix _data runs first and the test of the same name then runs once for each row it made.
    // Renaming one of a pair without the other leaves the test without its rows.
    void cardsOpenTheirScreens_data();
    void cardsOpenTheirScreens();
    void menuEntries_data();
    void menuEntries();
    void menus();
    void menuOrders_data();
    void menuOrders();
    void savedNoteIsToldOnTheHub_data();
    void savedNoteIsToldOnTheHub();
    void newDesignStaysWithTheBillHub();
    void editedDetailsShowOnTheHub();
    void offlineCardsDoNothing();
    void lostConnectionMovesNothing_data();
    void lostConnectionMovesNothing();
    void dashboardButton_data();
    void dashboardButton();
    void advanceHubTexts();
    void badgeRefusals_data();
    void badgeRefusals();
    void cardColumnsFollowTheWidth_data();
    void cardColumnsFollowTheWidth();
    void cardPicturesAreSquare_data();
    void cardPicturesAreSquare();
    void titleInTheBarsMiddle_data();
    void titleInTheBarsMiddle();
    void advanceCardsKeepTheirLines_data();
    void advanceCardsKeepTheirLines();
};

void HotelHubsTest::cardsOpenTheirScreens_data()
{
    // The column names and types must match the QFETCH lines of the test, and each row streams its
    // values in the order the columns were added. A changed type or a swapped pair stops the test
    // while it runs, not when it is built.
    QTest::addColumn<QString>("hub");
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("reloadsBadge");
    QTest::newRow("new guest") << "GuestInfoScreen" << 0 << "NewGuestFormScreen" << false;
    QTest::newRow("exit entry") << "GuestInfoScreen" << 1 << "ExitEntryScreen" << false;
    QTest::newRow("guest data") << "GuestInfoScreen" << 2 << "GuestDataScreen" << false;
    QTest::newRow("room entry") << "RoomInfoScreen" << 0 << "HotelAddRoomScreen" << false;
    QTest::newRow("room data") << "RoomInfoScreen" << 1 << "HotelRoomDataScreen" << false;
    // The advance-booking hub asks for the unread count again when an opened page is left, which
    // the other hubs here do not, so just these two rows expect a further request.
    QTest::newRow("booking") << "AdvanceInfoScreen" << 0 << "AdvanceBookingScreen" << true;
    QTest::newRow("bookings") << "AdvanceInfoScreen" << 1 << "AdvanceResultScreen" << true;
    QTest::newRow("sale") << "SalesInfoScreen" << 0 << "SalesPage" << false;
    QTest::newRow("sales records") << "SalesInfoScreen" << 1 << "SalesRecordsScreen" << false;
    QTest::newRow("inventory entry") << "InventoryInfoScreen" << 0 << "InventoryManagementScreen" << false;
    QTest::newRow("inventory list") << "InventoryInfoScreen" << 1 << "InventoryViewScreen" << false;
    QTest::newRow("note entry") << "NotesInfoScreen" << 0 << "HotelSaveNotesScreen" << false;
    QTest::newRow("notes") << "NotesInfoScreen" << 1 << "HotelNoteViewScreen" << false;
    QTest::newRow("bill") << "CreateBillScreen" << 0 << "HotelFeesCreateScreen" << false;
    QTest::newRow("bill design") << "CreateBillScreen" << 1 << "HotelTemplateSelector" << false;
    QTest::newRow("bill records") << "CreateBillScreen" << 2 << "HotelBillReceiptListScreen" << false;
}

void HotelHubsTest::cardsOpenTheirScreens()
{
    QFETCH(QString, hub);
    QFETCH(int, card);
    QFETCH(QString, screen);
    QFETCH(bool, reloadsBadge);
    HubSession s;
    // A QPointer turns null by itself when the hub is destroyed, so later checks can tell a hub
    // that was covered by another page from one that is gone.
    QPointer<RecordHubScreen> page = s.hub(hub);
    QVERIFY(page);
    QCOMPARE(page->objectName(), hub);
    // The hub's first count has to be in before the requests are counted below. Were that load
    // still under way, it could fall between the two readings and pass for a reload caused by
    // coming back.
    QVERIFY(s.h.waitFor([&] { return page->badgeCount() == 12; }));
    QCOMPARE(DashboardShell::badgeText(page->badgeCount()), QStringLiteral("9+"));
    const int before = s.unreadCalls();
    QVERIFY(s.h.click(page->cards().at(card)));
    s.h.settle();
    // stack() leaves out the opener, so the list is the hub and the opened screen alone. The first
    // row gives GuestInfoScreen, then NewGuestFormScreen.
    QCOMPARE(s.stack(), (QStringList{hub, screen}));
    s.h.nav().pop();
    s.h.settle();
    QCOMPARE(s.h.top(), page.data());
    // The comparison is with the count before the click, not a fixed total: if one request had
    // gone out by then, the "booking" row needs two here and the "sale" row still one.
    QCOMPARE(s.unreadCalls(), before + (reloadsBadge ? 1 : 0));
}

void HotelHubsTest::menuEntries_data()
{
    QTest::addColumn<QString>("hub");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("stack"); // above the opener, after the tap
    QTest::addColumn<bool>("drawerOpen"); // on the hub, once it shows again
    // The server's log is one for the whole session, so this also counts the load made by a second
    // hub opened on top, not just reloads by the hub under test.
    QTest::addColumn<int>("badgeLoads");  // by the time it does
    const QStringList guest{"GuestInfoScreen"}, rooms{"RoomInfoScreen"}, advance{"AdvanceInfoScreen"},
        sales{"SalesInfoScreen"}, inventory{"InventoryInfoScreen"}, notes{"NotesInfoScreen"}, bill{"CreateBillScreen"};
    QTest::newRow("guest's own entry") << "GuestInfoScreen" << "Guest" << guest << false << 0;
    QTest::newRow("rooms' own entry") << "RoomInfoScreen" << "Rooms" << rooms << false << 0;
    // The hub leaves the stack here, so the test ends at its null check; the last two values of
    // this row are there to fill the columns and are not compared.
    QTest::newRow("dashboard takes the hub's place")
        << "GuestInfoScreen" << "Dashboard" << QStringList{"HotelDashboardOverviewScreen"} << false << 0;
    QTest::newRow("another hub on top") << "GuestInfoScreen" << "Rooms" << (guest + rooms) << false << 1; // the new hub's own
    QTest::newRow("inventory from the rooms hub") // the inventory hub loads its own count
        << "RoomInfoScreen" << "Inventory Details" << (rooms + inventory) << false << 1;
    // The drawer is left open under the booking form and shows again on return, when the hub also
    // loads its count once more: hence true and 1. "Refer" in the same menu closes the drawer and
    // loads nothing.
    QTest::newRow("advance's own entry: the booking form")
        << "AdvanceInfoScreen" << "Advance Booking" << (advance + QStringList{"AdvanceBookingScreen"}) << true << 1;
    QTest::newRow("advance result")
        << "AdvanceInfoScreen" << "Advance Result" << (advance + QStringList{"AdvanceResultScreen"}) << true << 1;
    QTest::newRow("refer closes the drawer first")
        << "AdvanceInfoScreen" << "Refer" << (advance + QStringList{"ReferScreen"}) << false << 0;
    QTest::newRow("sales' own entry") << "SalesInfoScreen" << "Sales" << sales << false << 0;
    QTest::newRow("rooms from the sales hub: the room form")
        << "SalesInfoScreen" << "Rooms" << (sales + QStringList{"HotelAddRoomScreen"}) << false << 0;
    QTest::newRow("sales records from the menu")
        << "SalesInfoScreen" << "Sales Records" << (sales + QStringList{"SalesRecordsScreen"}) << false << 0;
    QTest::newRow("inventory's own entry") << "InventoryInfoScreen" << "Inventory Details" << inventory << false << 0;
    QTest::newRow("notes' own entry: the notes")
        << "NotesInfoScreen" << "Hotel Notes" << (notes + QStringList{"HotelNoteViewScreen"}) << false << 0;
    QTest::newRow("save notes from the menu")
        << "NotesInfoScreen" << "Save Notes" << (notes + QStringList{"HotelSaveNotesScreen"}) << false << 0;
    QTest::newRow("bill's own entry only closes the drawer") << "CreateBillScreen" << "Create Bill" << bill << false << 0;
    QTest::newRow("staff over the bill hub's open drawer")
        << "CreateBillScreen" << "Staff Details" << (bill + QStringList{"StaffListInfoScreen"}) << true << 0;
    QTest::newRow("refer from the bill hub closes the drawer")
        << "CreateBillScreen" << "Refer" << (bill + QStringList{"ReferScreen"}) << false << 0;
}

void HotelHubsTest::menuEntries()
{
    QFETCH(QString, hub);
    QFETCH(QString, entry);
    QFETCH(QStringList, stack);
    QFETCH(bool, drawerOpen);
    QFETCH(int, badgeLoads);
    HubSession s;
    QPointer<RecordHubScreen> page = s.hub(hub);
    QVERIFY(s.h.waitFor([&] { return page->badgeCount() == 12; }));
    page->openDrawer();
    s.h.settle();
    // Rows are looked up by their title property inside this hub, not in the whole window, so a
    // row of the same title on another page cannot be taken by mistake. The result is null when
    // the menu has no such title.
    QAbstractButton *row = hubMenuRow(page, entry);
    QVERIFY(row);
    const int before = s.unreadCalls();
    QVERIFY(s.h.click(row));
    s.h.settle();
    QCOMPARE(s.stack(), stack);
    // The stack was compared first, so a replaced hub has been checked before this early return.
    // Past this point the pointer may be used freely.
    if (!page)
        return; // replaced
    // Some entries leave the hub itself on top, such as "Guest" on the guest hub. A pop then would
    // take away the hub that the next lines examine, so it is done just when another page covers
    // it.
    if (s.h.top() != page.data()) {
        s.h.nav().pop();
        s.h.settle();
    }
    QCOMPARE(s.h.top(), page.data());
    QCOMPARE(page->isDrawerOpen(), drawerOpen);
    QCOMPARE(s.unreadCalls(), before + badgeLoads);
}

void HotelHubsTest::menus()
{
    HubSession s;
    // The three hubs open one over another in the same session. Their titles are copied into a
    // list at once, so the lists stay good whatever becomes of the pages.
    const QStringList guest = hubMenuTitles(s.hub("GuestInfoScreen"));
    // Eighteen is the six opening entries, five in the middle and the seven closing ones that
    // menuOrders_data spells out. Place 7 counts from zero: "Rooms" at 6, then the inventory
    // entry, whose wording differs from hub to hub.
    QCOMPARE(guest.size(), 18);
    QCOMPARE(guest.at(7), QStringLiteral("Inventory"));
    const QStringList rooms = hubMenuTitles(s.hub("RoomInfoScreen"));
    QCOMPARE(rooms.size(), 18);
    QCOMPARE(rooms.at(7), QStringLiteral("Inventory Details"));
    const QStringList advance = hubMenuTitles(s.hub("AdvanceInfoScreen"));
    QCOMPARE(advance.size(), 19);
    // "Advance Result" is the one entry more that brings this menu to 19. It stands at place 4,
    // straight after "Advance Booking" at 3.
    QCOMPARE(advance.mid(3, 2), (QStringList{"Advance Booking", "Advance Result"}));
    QCOMPARE(advance.last(), QStringLiteral("Log Out"));
    // The dashboard's own menu is left as it was.
    QCOMPARE(ShellProfile::of(BusinessKind::Hotel).menu.first().action, MenuAction::CloseDrawer);
    // Opening the hubs above must not change the shared hotel profile, which is why this is read
    // last, after the hubs have made their own menus.
    QCOMPARE(ShellProfile::of(BusinessKind::Hotel).menu.size(), 18);
}

void HotelHubsTest::menuOrders_data()
{
    QTest::addColumn<QString>("hub");
    QTest::addColumn<QStringList>("titles");
    // The menus compared here share these first six and last seven titles, so a row writes out
    // just its middle. The + binds tighter than <<, which means the three lists are joined before
    // the result goes into the column as one value.
    const QStringList head{"Dashboard", "Guest", "Create Bill", "Advance Booking", "Financial Data", "Expenses"};
    const QStringList tail{"Hotel QR Code", "Edit Hotel Details", "Customer Support", "Video Tutorial", "Refer",
                           "App Update", "Log Out"};
    QTest::newRow("sales") << "SalesInfoScreen"
                           << head + QStringList{"Rooms", "Inventory Details", "Staff Details", "Sales", "Sales Records",
                                                 "Hotel Notes"} + tail;
    QTest::newRow("inventory") << "InventoryInfoScreen"
                               << head + QStringList{"Rooms", "Inventory Details", "Staff Details", "Sales", "Hotel Notes"}
                                      + tail;
    QTest::newRow("notes") << "NotesInfoScreen"
                           << head + QStringList{"Inventory", "Rooms", "Staff Details", "Sales", "Hotel Notes", "Save Notes"}
                                  + tail;
    // The expense page's own entry, then its list.
    QTest::newRow("expenses") << "HotelExpenseeScreen"
                              << head + QStringList{"View Expenses", "Rooms", "Inventory", "Staff Details", "Sales", "Hotel Notes"}
                                     + tail;
    QTest::newRow("bill") << "CreateBillScreen"
                          << head + QStringList{"Rooms", "Inventory", "Staff Details", "Sales", "Hotel Notes"} + tail;
}

void HotelHubsTest::menuOrders()
{
    QFETCH(QString, hub);
    QFETCH(QStringList, titles);
    HubSession s;
    QPointer<RecordHubScreen> page = s.hub(hub);
    // The whole list is compared, so an entry that is added, dropped, renamed or moved fails the
    // row. "sales", for one, is 6 + 6 + 7 = 19 titles in this order.
    QCOMPARE(hubMenuTitles(page), titles);
    // One entry stands for the hub, and only "Log Out" has a colour of its own.
    int selected = 0;
    for (const MenuEntry &e : page->profile().menu) {
        // A bool adds 0 or 1, so the sum is the number of selected entries. The check after the
        // loop refuses both a menu with none marked and one with two.
        selected += e.selected;
        QCOMPARE(e.color.has_value(), e.title == QLatin1String("Log Out"));
    }
    QCOMPARE(selected, 1);
    // The list closes with a gap and a line; nothing stands before "Log Out".
    const auto rows = ShellMenu::arrange(page->profile().menu, {}, {}, page->profile().logoutSeparator);
    // Places are counted back from the end so that they hold for menus of different lengths: the
    // last row is the line, the one before it the gap, the third from the end "Log Out", and the
    // fourth must be a plain entry.
    QCOMPARE(rows.at(rows.size() - 3).entry->title, QStringLiteral("Log Out"));
    QCOMPARE(rows.at(rows.size() - 2).kind, MenuRow::Kind::Spacer);
    QCOMPARE(rows.last().kind, MenuRow::Kind::Divider);
    QCOMPARE(rows.at(rows.size() - 4).kind, MenuRow::Kind::Entry);
}

void HotelHubsTest::savedNoteIsToldOnTheHub_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("card") << false;
    QTest::newRow("menu") << true;
}

void HotelHubsTest::savedNoteIsToldOnTheHub()
{
    QFETCH(bool, fromMenu);
    HubSession s;
    QPointer<RecordHubScreen> page = s.hub("NotesInfoScreen");
    if (fromMenu) {
        page->openDrawer();
        // The card and the menu row both lead to the note screen, and the hub has to listen to the
        // page whichever way it was opened. The two rows run the same checks after this choice.
        QVERIFY(s.h.click(hubMenuRow(page, "Save Notes")));
    } else {
        QVERIFY(s.h.click(page->cards().at(0)));
    }
    s.h.settle();
    auto *entry = s.h.top<ReportingPage>();
    QVERIFY(entry && entry->objectName() == "HotelSaveNotesScreen");
    // The note screen tells of the note, then closes itself.
    emit entry->noteSaved();
    // The signal has to go out before this pop: entry is a plain pointer to the page being taken
    // off the stack and must not be used afterwards.
    s.h.nav().pop();
    s.h.settle();
    QCOMPARE(s.h.top(), page.data());
    QCOMPARE(s.h.snacks().count("Note saved successfully!"), 1);
    VERIFY_SNACK_SEEN(s.h, "Note saved successfully!");
    // Another hub hears nothing of the kind.
    QPointer<RecordHubScreen> sales = s.hub("SalesInfoScreen");
    QVERIFY(s.h.click(sales->cards().at(0)));
    s.h.settle();
    emit s.h.top<ReportingPage>()->noteSaved();
    QCOMPARE(s.h.snacks().count("Note saved successfully!"), 1);
    VERIFY_SNACK_SEEN(s.h, "Note saved successfully!");
}

void HotelHubsTest::newDesignStaysWithTheBillHub()
{
    // The real design picker over the bill hub: a saved design closes it, is
    // said once, and is the hub's from then on.
    HubSession s({"HotelTemplateSelector"});
    s.h.server().on("POST", "/institute/update_template1", ScriptedServer::json(200, R"({"success":true})"));
    QPointer<RecordHubScreen> page = s.hub("CreateBillScreen");
    // The starting design is pinned so that the 4 found further down is known to come from the
    // choice made here.
    QCOMPARE(page->user().selectedTemplate, 1);
    QVERIFY(s.h.click(page->cards().at(1)));
    s.h.settle();
    QCOMPARE(s.stack(), (QStringList{"CreateBillScreen", "HotelTemplateSelector"}));
    QVERIFY(s.h.click(s.h.find<QWidget>("template4")));
    // The picker closes itself once its save is answered, so the test waits for the hub to be on
    // top again. Settling alone is not tied to that event.
    QVERIFY(s.h.waitFor([&] { return s.h.top() == page.data(); }));
    const auto sent = s.h.server().requestsTo("/institute/update_template1");
    QCOMPARE(sent.size(), 1);
    // The form carries the number as text, hence "4" here against the plain 4 in the hub's user
    // record. The reply holds no template number, so the hub's 4 comes from the choice and not
    // from the server.
    QCOMPARE(sent[0].form().queryItemValue("template_id"), QStringLiteral("4"));
    QCOMPARE(page->user().selectedTemplate, 4);
    QCOMPARE(s.h.snacks().count("Template updated successfully!"), 1);
    VERIFY_SNACK_SEEN(s.h, "Template updated successfully!");
    // Going back from the picker without a choice puts the bill hub there.
    QVERIFY(s.h.click(page->cards().at(1)));
    s.h.settle();
    QVERIFY(s.h.click(s.h.top()->findChild<QWidget *>("backButton")));
    s.h.settle();
    QCOMPARE(s.stack(), (QStringList{"CreateBillScreen", "CreateBillScreen"}));
}

void HotelHubsTest::editedDetailsShowOnTheHub()
{
    HubSession s;
    const QString logo = QStringLiteral("/institute/company_images/0123456789abcdef0123456789abcdef.png");
    // The answer is scripted before anything can ask for it. Both places in the text are filled by
    // one arg call with two values, so a percent sign in the first value would not be taken for a
    // place of the second. The email is that of the signed-in account.
    s.h.server().on("POST", "/institute/get_user_data1",
                    ScriptedServer::json(200, QStringLiteral(R"({"success":true,"id":42,"name":"Lakeview Grand",)"
                                                             R"("email":"%1","company_image_path":"%2"})")
                                                  .arg(s.h.email(BusinessKind::Hotel), logo)
                                                  .toUtf8()));
    QPointer<RecordHubScreen> page = s.hub("GuestInfoScreen");
    auto *name = page->findChild<QLabel *>("hubWelcomeName");
    const QString before = name->text();
    page->openDrawer();
    QVERIFY(s.h.click(hubMenuRow(page, "Edit Hotel Details")));
    s.h.settle();
    QCOMPARE(s.stack(), (QStringList{"GuestInfoScreen", "EditCompanyDetailsScreen"}));
    // Nothing is asked while the edit page is still open: the hub fetches the details on return. A
    // request made on opening would bring back the details from before the edit.
    QVERIFY(s.h.server().requestsTo("/institute/get_user_data1").isEmpty());
    s.h.nav().pop();
    QVERIFY(s.h.waitFor([&] { return name->text() == "Lakeview Grand"; }));
    // Without this, a hub that already bore the new name would meet the wait above at once, with
    // nothing reloaded.
    QVERIFY(before != name->text());
    // The one reload has to reach the user record, the welcome panel, the drawer's name and the
    // drawer's logo, so each is looked at separately.
    QCOMPARE(page->user().logoPath, logo);
    QCOMPARE(page->findChild<QLabel *>("sidebarUserName")->text(), QStringLiteral("Lakeview Grand"));
    QCOMPARE(page->findChild<CompanyLogo *>()->logoPath(), logo);
}

void HotelHubsTest::offlineCardsDoNothing()
{
    HubSession s;
    // The connection is dropped before the hub opens, so the hub starts offline and its first
    // unread request is never sent; the zero below depends on this order.
    s.h.env.connectivity.set({NetworkKind::None});
    QPointer<RecordHubScreen> page = s.hub("GuestInfoScreen");
    QVERIFY(!page->isConnected());
    VERIFY_SNACK_SEEN(s.h, "No internet connection");
    VERIFY_SEEN(page->findChild<QWidget *>("noInternetBanner"));
    QCOMPARE(s.unreadCalls(), 0);
    // The click itself must land, which is what the QVERIFY asks; that it opens nothing is shown
    // by the hub still being on top.
    QVERIFY(s.h.click(page->cards().at(0)));
    s.h.settle();
    QCOMPARE(s.h.top(), page.data());
    // Search needs no connection.
    QVERIFY(s.h.click(page->findChild<QToolButton *>("searchButton")));
    QVERIFY(s.h.waitFor([&] { return s.h.top() != page.data(); }));
    s.h.nav().pop();
    s.h.settle();

    // Bluetooth as the first kind counts as a connection: the bell reloads,
    // nothing is announced, and the cards work again.
    s.h.env.connectivity.set({NetworkKind::Bluetooth});
    // No request went out while offline, so a count of 12 can come just from a load made after the
    // connection returned.
    QVERIFY(s.h.waitFor([&] { return page->badgeCount() == 12; }));
    QVERIFY(page->isConnected());
    QVERIFY(!s.h.snacks().contains("Internet connection restored!"));
    QVERIFY(!page->findChild<QWidget *>("noInternetBanner")->isVisible());
    QVERIFY(s.h.click(page->cards().at(2)));
    s.h.settle();
    QCOMPARE(s.stack(), (QStringList{"GuestInfoScreen", "GuestDataScreen"}));
}

void HotelHubsTest::lostConnectionMovesNothing_data()
{
    QTest::addColumn<QString>("hub");
    QTest::addColumn<QSize>("window");
    QTest::newRow("guests, welcome panel") << "GuestInfoScreen" << QSize(1280, 800);
    QTest::newRow("guests, narrow") << "GuestInfoScreen" << QSize(420, 800);
    QTest::newRow("bills") << "CreateBillScreen" << QSize(1000, 800);
}

// The banner that comes with a lost connection floats over the page's head:
// every card and button stays where the pointer may be aiming, and it
// covers none of them.
void HotelHubsTest::lostConnectionMovesNothing()
{
    QFETCH(QString, hub);
    QFETCH(QSize, window);
    HubSession s;
    // The window gets its size before the hub is opened, so the places recorded below belong to
    // the layout under test and no later resize can shift them.
    s.h.window()->resize(window);
    QPointer<RecordHubScreen> page = s.hub(hub);
    QVERIFY(page);
    s.h.settle();
    auto *banner = page->findChild<QWidget *>("noInternetBanner");
    QVERIFY(banner && !banner->isVisible());
    // The page under the bar (the bar's title makes way for its no-wifi mark).
    QWidget *content = page->findChild<QWidget *>("shellContent");
    QVERIFY(content);
    StillPlaces before;
    before.take(content, banner);
    // What holds the room kept at the page's top scrolls by it.
    QWidget *room = content->findChild<QWidget *>("keptTopRoom");
    QVERIFY(room);
    // The kept room grows when the banner appears and the scroll position makes up for it, so the
    // widgets that contain the room do change. They are dropped from the record; what is left must
    // not move at all.
    before.places.removeIf([&](const auto &place) { return place.first->isAncestorOf(room); });
    // With nothing recorded, the check for moved widgets would pass without looking at anything.
    // More than ten must remain after the removal.
    QVERIFY(before.places.size() > 10);
    s.h.env.connectivity.set({NetworkKind::None});
    QVERIFY(s.h.waitFor([&] { return banner->isVisible(); }));
    s.h.settle();
    QVERIFY2(before.moved().isEmpty(), qPrintable(before.moved().join('\n')));
    QVERIFY2(StillPlaces::covered(page, banner).isEmpty(), qPrintable(StillPlaces::covered(page, banner).join(", ")));
    // Seen: inside the page and above what it floats over.
    const QRect shown = StillPlaces::inWindow(banner);
    QVERIFY(shown.top() >= StillPlaces::inWindow(page).top() && shown.height() > 20);
    // childAt gives the topmost child at that point of the window, which may be a label inside the
    // banner; hence the second way to pass. Another widget lying over the banner would be returned
    // instead and fail the check.
    QWidget *atMiddle = s.h.window()->childAt(shown.center());
    QVERIFY(atMiddle == banner || banner->isAncestorOf(atMiddle));
    s.h.env.connectivity.set({NetworkKind::Wifi});
    QVERIFY(s.h.waitFor([&] { return !banner->isVisible(); }));
    s.h.settle();
    QVERIFY2(before.moved().isEmpty(), qPrintable(before.moved().join('\n')));

    // Scrolled down, the banner still comes in sight at the top of what shows.
    QScrollArea *scroll = nullptr;
    QWidget *body = page->findChild<QWidget *>("hubBody");
    // The area wanted is the one that scrolls the hub's body, whether the body is its widget
    // directly or lies deeper inside it. Other scroll areas on the page, such as one in a menu, do
    // not hold the body and are passed over.
    for (QScrollArea *a : page->findChildren<QScrollArea *>())
        if (body && a->widget() && (a->widget() == body || a->widget()->isAncestorOf(body)))
            scroll = a;
    QVERIFY(scroll);
    // Where the whole page fits, the maximum is 0 and this is the same position as the top; the
    // comparison further down then holds as well.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    s.h.settle();
    s.h.env.connectivity.set({NetworkKind::None});
    QVERIFY(s.h.waitFor([&] { return banner->isVisible(); }));
    s.h.settle();
    VERIFY_SEEN(banner);
    // It stands at one place in what shows, scrolled or not, on the page's
    // ground from the top of what shows: no cut sliver of the page above it.
    const int top = scroll->viewport()->geometry().top();
    QWidget *stack = banner->parentWidget();
    QCOMPARE(stack->mapTo(scroll, QPoint()).y(), top);
    // The offset is taken from the top of the viewport, not of the scroll area, so a frame around
    // the viewport does not count. It is measured again at scroll position 0 while still offline:
    // equal values mean the banner does not travel with the page.
    const int offsetScrolled = banner->mapTo(scroll, QPoint()).y() - top;
    scroll->verticalScrollBar()->setValue(0);
    s.h.settle();
    QCOMPARE(stack->mapTo(scroll, QPoint()).y(), top);
    const int offsetAtTop = banner->mapTo(scroll, QPoint()).y() - top;
    QVERIFY(offsetAtTop > 0);
    QCOMPARE(offsetScrolled, offsetAtTop);
}

void HotelHubsTest::dashboardButton_data()
{
    QTest::addColumn<QString>("hub");
    QTest::addColumn<bool>("has");
    QTest::newRow("guest") << "GuestInfoScreen" << true;
    QTest::newRow("rooms") << "RoomInfoScreen" << true;
    QTest::newRow("advance") << "AdvanceInfoScreen" << false;
    QTest::newRow("sales") << "SalesInfoScreen" << true;
    QTest::newRow("inventory") << "InventoryInfoScreen" << true;
    QTest::newRow("notes") << "NotesInfoScreen" << true;
    QTest::newRow("bill") << "CreateBillScreen" << false;
}

void HotelHubsTest::dashboardButton()
{
    QFETCH(QString, hub);
    QFETCH(bool, has);
    HubSession s;
    QPointer<RecordHubScreen> page = s.hub(hub);
    auto *button = page->findChild<QToolButton *>("dashboardButton");
    // For the hubs marked false, the absence of the button is the whole test, and the return below
    // ends it.
    QCOMPARE(button != nullptr, has);
    if (!button)
        return;
    QVERIFY(s.h.click(button));
    s.h.settle();
    // A new dashboard above the hub: back returns to it.
    QCOMPARE(s.stack(), (QStringList{hub, "HotelDashboardOverviewScreen"}));
}

void HotelHubsTest::advanceHubTexts()
{
    HubSession s;
    QPointer<RecordHubScreen> page = s.hub("AdvanceInfoScreen");
    QCOMPARE(page->findChild<QLabel *>("hubHeadingLine")->text(), QStringLiteral("Create and manage advance bookings for your hotel"));
    QCOMPARE(page->findChild<QLabel *>("hubFootNote")->text(),
             QStringLiteral("Create advance bookings for future dates. After guest arrival, convert them to full check-ins "
                            "using \"Advance Booking Result\" section."));
    // The advance-booking hub has two cards with one pill each. The search runs inside the page,
    // as is needed for the guest hub below, which opens over this one while both are alive.
    QCOMPARE(page->findChildren<QLabel *>("hubCardPill").size(), 2);
    // The other hubs have neither.
    QPointer<RecordHubScreen> guest = s.hub("GuestInfoScreen");
    QVERIFY(!guest->findChild<QLabel *>("hubFootNote"));
    QVERIFY(guest->findChildren<QLabel *>("hubCardPill").isEmpty());
    QCOMPARE(guest->cards().size(), 3);
}

void HotelHubsTest::badgeRefusals_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("sessionEnds");
    QTest::newRow("401 ends the session") << 401 << true;
    QTest::newRow("403 leaves it") << 403 << false;
    QTest::newRow("500 leaves it") << 500 << false;
}

void HotelHubsTest::badgeRefusals()
{
    QFETCH(int, status);
    QFETCH(bool, sessionEnds);
    HubSession s;
    // An account record is stored first so that the last check means something: after a 401 it
    // must be gone, and after a 403 or 500 it must still be there.
    QVERIFY(UserDataStore::instance().saveUserData(
        QJsonObject{{"id", 42}, {"name", "Ananya Rao"}, {"email", s.h.email(BusinessKind::Hotel)}}));
    // This takes the place of the successful answer set up by the session, and it must come before
    // the hub opens, since opening is what sends the request.
    s.h.server().on("POST", kHubUnread, ScriptedServer::json(status, R"({"success":false})"));
    // The pointer may already be null here, as the hub can be torn down while hub() settles. For
    // that reason it is not checked until the expected outcome is known.
    QPointer<RecordHubScreen> page = s.hub("GuestInfoScreen");
    QVERIFY(s.h.waitFor([&] { return s.unreadCalls() == 1; }));
    s.h.settle();
    QCOMPARE(page.isNull(), sessionEnds);
    // A depth of 1 means that the opener and the hub have both been cleared away, not just covered
    // by the login page.
    const bool atLogin = s.h.depth() == 1 && s.h.top() && QByteArray(s.h.top()->metaObject()->className()) == "LoginScreen";
    QCOMPARE(atLogin, sessionEnds);
    // The ended session leaves no account record behind.
    QCOMPARE(!UserDataStore::instance().getUserData(), sessionEnds);
    if (!sessionEnds) {
        QCOMPARE(s.h.top(), page.data());
        QCOMPARE(page->badgeCount(), 0);
    }
}

void HotelHubsTest::cardColumnsFollowTheWidth_data()
{
    // The width of the cards' area: the page's less its two 16-unit margins.
    QTest::addColumn<QString>("hub");
    QTest::addColumn<int>("cardArea");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("ratio"); // a cell's width to its height
    // The rows stand on both sides of the widths where a hub changes: at 1200 the guest hub has
    // three columns, at 1199 two; at 800 two, at 799 one. The ratio can change while the columns
    // do not, as between 799 and 549.
    QTest::newRow("guest 1200") << "GuestInfoScreen" << 1200 << 3 << 0.9;
    QTest::newRow("guest 1199") << "GuestInfoScreen" << 1199 << 2 << 1.0;
    QTest::newRow("guest 800") << "GuestInfoScreen" << 800 << 2 << 1.0;
    QTest::newRow("guest 799") << "GuestInfoScreen" << 799 << 1 << 1.2;
    QTest::newRow("guest 549") << "GuestInfoScreen" << 549 << 1 << 1.4;
    QTest::newRow("inventory 520") << "InventoryInfoScreen" << 520 << 2 << 1.4;
    QTest::newRow("inventory 499") << "InventoryInfoScreen" << 499 << 1 << 1.4;
    QTest::newRow("inventory 800") << "InventoryInfoScreen" << 800 << 2 << 1.0;
    QTest::newRow("sales 500") << "SalesInfoScreen" << 500 << 2 << 0.9;
    QTest::newRow("rooms 499") << "RoomInfoScreen" << 499 << 1 << 1.3;
    QTest::newRow("rooms 800") << "RoomInfoScreen" << 800 << 2 << 0.9;
    QTest::newRow("notes 1200") << "NotesInfoScreen" << 1200 << 2 << 1.0;
    QTest::newRow("notes 799") << "NotesInfoScreen" << 799 << 1 << 1.3;
    QTest::newRow("notes 549") << "NotesInfoScreen" << 549 << 1 << 1.5;
    QTest::newRow("advance 800") << "AdvanceInfoScreen" << 800 << 2 << 1.0;
    QTest::newRow("advance 1200") << "AdvanceInfoScreen" << 1200 << 2 << 0.9;
    QTest::newRow("bill 800") << "CreateBillScreen" << 800 << 3 << 1.0;
    QTest::newRow("bill 600") << "CreateBillScreen" << 600 << 2 << 1.1;
    QTest::newRow("bill 499") << "CreateBillScreen" << 499 << 1 << 1.3;
}

void HotelHubsTest::cardColumnsFollowTheWidth()
{
    QFETCH(QString, hub);
    QFETCH(int, cardArea);
    QFETCH(int, columns);
    QFETCH(double, ratio);
    HubSession s;
    QPointer<RecordHubScreen> page = s.hub(hub);
    s.h.resize({cardArea + 2 * 16, 720});
    s.h.settle();
    // This makes sure the window really took the size asked for, so that 499 means a page 531
    // wide. A minimum width that held the window wider would otherwise have the row test another
    // layout.
    QCOMPARE(page->width(), cardArea + 2 * 16);
    // The height check that follows divides a card's width by the ratio: a card 300 wide at 1.2
    // should be 250 high. Two pixels either way allow for rounding.
    QCOMPARE(page->columns(), columns);
    // Each card as high as its width over the width's ratio (no cap).
    for (const QWidget *card : page->cards())
        QVERIFY2(qAbs(card->height() - card->width() / ratio) <= 2,
                 qPrintable(QStringLiteral("%1 high, not %2").arg(card->height()).arg(card->width() / ratio)));
    // The cards fill the rows left to right; the last row may be short and
    // starts at the left.
    const QList<QWidget *> cards = page->cards();
    for (int i = 1; i < cards.size(); ++i) {
        const QWidget *before = cards.at(i - 1), *card = cards.at(i);
        // Numbers that divide evenly by the column count start a new row. With the guest hub's
        // three cards in two columns, card 1 stands beside card 0, and card 2 goes below, back at
        // the first card's left edge.
        if (i % columns == 0) {
            QCOMPARE(card->x(), cards.first()->x());
            QVERIFY(card->y() > before->y());
        } else {
            QCOMPARE(card->y(), before->y());
            QVERIFY(card->x() > before->x());
        }
    }
}

void HotelHubsTest::cardPicturesAreSquare_data()
{
    QTest::addColumn<QString>("hub");
    QTest::addColumn<int>("side"); // the picture tile's
    // Rows are made from the program's own list of hubs, so a hub added there is tested without a
    // change here. It is expected to have the 80 tile unless it is the advance-booking hub.
    for (const RecordHubSetup &hub : HotelHubs::all())
        QTest::newRow(qPrintable(hub.screenName)) << hub.screenName << (hub.screenName == "AdvanceInfoScreen" ? 100 : 80);
}

// Every card holds its square tile and stands more than twice its side high
// (tests/record_kit/test_hubs.cpp checks the tile and words stand in the
// card's middle).
void HotelHubsTest::cardPicturesAreSquare()
{
    QFETCH(QString, hub);
    QFETCH(int, side);
    HubSession s;
    QPointer<RecordHubScreen> page = s.hub(hub);
    s.h.resize({1280, 720});
    s.h.settle();
    const QList<QWidget *> cards = page->cards();
    QVERIFY(!cards.isEmpty());
    for (const QWidget *card : cards) {
        const auto *picture = card->findChild<QWidget *>("hubCardPicture");
        QVERIFY(picture);
        QCOMPARE(picture->size(), QSize(side, side));
        // A card must be higher than 160 for the 80 tile and higher than 200 for the 100 one,
        // which leaves room for the words under the picture.
        QVERIFY2(card->height() > 2 * side, qPrintable(QString::number(card->height())));
    }
}

void HotelHubsTest::titleInTheBarsMiddle_data()
{
    QTest::addColumn<QString>("hub");
    QTest::addColumn<int>("width");
    for (const RecordHubSetup &hub : HotelHubs::all()) {
        QTest::newRow(qPrintable(hub.screenName + " 1280")) << hub.screenName << 1280;
        QTest::newRow(qPrintable(hub.screenName + " 700")) << hub.screenName << 700;
    }
}

// The hubs' bars hold one button at the left and two or three at the right:
// the title stands in the bar's middle all the same.
void HotelHubsTest::titleInTheBarsMiddle()
{
    QFETCH(QString, hub);
    QFETCH(int, width);
    HubSession s;
    QPointer<RecordHubScreen> page = s.hub(hub);
    s.h.resize({width, 720});
    s.h.settle();
    auto *title = page->findChild<QLabel *>(QStringLiteral("shellTitle"));
    QVERIFY(title);
    QVERIFY(title->isVisible());
    // The title's own position is relative to its parent, so it is mapped to the page before its
    // middle is compared with the page's. On a page 1280 wide the middle may lie from 636 to 644.
    const QRect box(title->mapTo(page, QPoint(0, 0)), title->size());
    QVERIFY2(qAbs(box.center().x() - page->width() / 2) <= 4,
             qPrintable(QStringLiteral("the title's middle at %1 of %2").arg(box.center().x()).arg(page->width())));
    // A title that is centred but cut short would pass the check above, so its text must also fit
    // the label, give or take one pixel.
    QVERIFY2(title->fontMetrics().horizontalAdvance(title->text()) <= title->contentsRect().width() + 1, qPrintable(title->text()));
}

void HotelHubsTest::advanceCardsKeepTheirLines_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("420x800") << QSize(420, 800);
    QTest::newRow("1400x600") << QSize(1400, 600);
    QTest::newRow("1280x720") << QSize(1280, 720);
}

// The advance-booking hub's cards, the one with a two-line title too: each
// description in the two lines it takes, none cut, over the pill, inside
// the card.
void HotelHubsTest::advanceCardsKeepTheirLines()
{
    QFETCH(QSize, window);
    HubSession s;
    QPointer<RecordHubScreen> page = s.hub("AdvanceInfoScreen");
    s.h.resize(window);
    s.h.settle();
    const QList<QWidget *> cards = page->cards();
    QCOMPARE(cards.size(), 2);
    for (const QWidget *card : cards) {
        // The card's key goes into each failure message, because the same checks run for both
        // cards.
        const QString at = card->property("cardKey").toString();
        auto *title = card->findChild<QLabel *>("hubCardTitle");
        auto *line = card->findChild<QLabel *>("hubCardLine");
        auto *pill = card->findChild<QLabel *>("hubCardPill");
        QVERIFY(title && line && pill);
        const QStringList lines = TextFits::linesOf(line);
        const QString said = lines.join(QLatin1Char(' '));
        // U+2026 is the single-character ellipsis that marks shortened text. The lines are looked
        // at as laid out, since the label's text property would still hold the full words.
        QVERIFY2(!said.contains(QChar(0x2026)), qPrintable(at + ": " + said));
        QVERIFY2(TextFits::linesOf(title).join(QLatin1Char(' ')).count(QChar(0x2026)) == 0, qPrintable(at));
        // geometry() is given in the parent's coordinates, so this comparison and the next one
        // rely on the description and the pill being placed directly in the card. If either is
        // wrapped in another widget, its place must be mapped to the card first.
        QVERIFY2(line->geometry().bottom() < pill->geometry().top(), qPrintable(at));
        QVERIFY2(card->rect().contains(pill->geometry()), qPrintable(at));
        const QStringList cut = TextFits::cut(card);
        QVERIFY2(cut.isEmpty(), qPrintable(at + ": " + cut.join(QStringLiteral("; "))));
    }
    // On the phone the two-line title's card too holds both lines of its words.
    if (window.width() < 600)
        for (const QWidget *card : cards)
            QCOMPARE(TextFits::linesOf(card->findChild<QLabel *>("hubCardLine")).size(), 2);
}

// The test class is declared in a .cpp file, so the code moc generates for it is included below,
// after the class. The second include brings in the same for the signals of ReportingPage.
TESSA_TEST_MAIN(HotelHubsTest)
#include "test_hotel_hubs.moc"
#include "moc_hub_session.cpp"

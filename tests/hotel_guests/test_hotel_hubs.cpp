// The hotel's guest, room and advance-booking hubs on the shell: each card
// opens its screen through the catalogue; a hub's own menu entry never
// stacks a second copy of the hub; the advance-booking hub's entries open
// the booking screens over the open drawer and reload the bell after them;
// offline the cards do nothing while search still works, and the return
// online only reloads the bell.
#include "app_harness.h"
#include "test_main.h"

#include "screens/dashboards/hotel/hubs/hotel_hubs.h"
#include "ui/navigator.h"
#include "ui/records/record_hub.h"
#include "ui/snack_bar.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {

// Both the scripted answer and unreadCalls() go by this one path, so a changed route needs
// changing only here.
const QString kUnread = QStringLiteral("/institute/get_unread_count1");

// Captures the name by value, since the factory runs long after the caller's temporary string is
// gone. The object name it sets is what stack() reports, so it has to equal the catalogue name the
// tables expect.
ScreenFactory stand(const QString &name)
{
    return [name](const ScreenContext &) {
        auto *w = new QWidget;
        w->setObjectName(name);
        return w;
    };
}

// The screens the hubs lead to, as plain pages named after them.
struct StandIns
{
    std::vector<std::unique_ptr<ScreenCatalogue::Override>> overrides;
    StandIns()
    {
        // The three hubs are not in this list: replaced by a plain QWidget, a hub would fail the
        // cast in Session::hub() and come back null. A table row that leads to a further screen
        // needs that screen's name added here.
        for (const char *name : {"NewGuestFormScreen", "ExitEntryScreen", "GuestDataScreen", "HotelAddRoomScreen",
                                 "HotelRoomDataScreen", "AdvanceBookingScreen", "AdvanceResultScreen",
                                 "HotelDashboardOverviewScreen", "InventoryInfoScreen", "ReferScreen", "NotificationScreen"})
            overrides.push_back(std::make_unique<ScreenCatalogue::Override>(QString::fromLatin1(name), BusinessKind::Hotel,
                                                                            stand(QString::fromLatin1(name))));
    }
};

// Built afresh in each test function and for each data row, so no page or request count carries
// over. The harness is declared first and so outlives the overrides.
struct Session
{
    AppHarness h;
    StandIns screens;
    Session()
    {
        h.signIn(BusinessKind::Hotel);
        // Scripted before any hub opens, because a hub asks for the count on opening. 12 is above
        // 9, so the short "9+" form can be checked as well.
        h.server().on("POST", kUnread, ScriptedServer::json(200, R"({"success":true,"unread_count":12})"));
        auto *opener = new QWidget;
        opener->setObjectName(QStringLiteral("opener"));
        h.push(opener);
    }
    // Gives null when the named screen is not a RecordHubScreen, or when settling has deleted it.
    // The QPointer notices that deletion, where a raw pointer would be left dangling.
    RecordHubScreen *hub(const QString &name)
    {
        QPointer<RecordHubScreen> page = qobject_cast<RecordHubScreen *>(h.open(name, BusinessKind::Hotel));
        h.settle();
        return page.data(); // none once the hub is gone (a lost session)
    }
    // Names run from the bottom page to the top one. With the opener, GuestInfoScreen and
    // ExitEntryScreen stacked, the result is {GuestInfoScreen, ExitEntryScreen}.
    QStringList stack() const
    {
        QStringList names;
        for (QWidget *p : h.nav().pages())
            names << p->objectName();
        return names.mid(1); // below: the opener
    }
    // A running total for the whole session. Tests note it before an action and compare the
    // difference, so the hub's first load does not count.
    int unreadCalls() { return h.server().requestsTo(kUnread).size(); }
};

// Looks only beneath the given hub, so rows of another hub on the stack cannot match. The title
// must match exactly; an unknown one gives null.
QAbstractButton *menuRow(QWidget *shell, const QString &title)
{
    for (auto *b : shell->findChildren<QAbstractButton *>(QStringLiteral("navItem")))
        if (b->property("title").toString() == title)
            return b;
    return nullptr;
}

// Reads the hub's profile rather than its widgets, so the drawer need not be open. The hub must
// not be null.
QStringList menuTitles(const RecordHubScreen *hub)
{
    QStringList out;
    for (const MenuEntry &e : hub->profile().menu)
        out << e.title;
    return out;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds.
class HotelHubsTest : public QObject
{
    Q_OBJECT
private slots:
    void cardsOpenTheirScreens_data();
    void cardsOpenTheirScreens();
    void menuEntries_data();
    void menuEntries();
    void menus();
    void offlineCardsDoNothing();
    void dashboardButton_data();
    void dashboardButton();
    void advanceHubTexts();
    void badgeRefusals_data();
    void badgeRefusals();
};

void HotelHubsTest::cardsOpenTheirScreens_data()
{
    QTest::addColumn<QString>("hub");
    // Zero-based position in the hub's cards(), so reordering the cards of a hub breaks these
    // rows.
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("reloadsBadge");
    QTest::newRow("new guest") << "GuestInfoScreen" << 0 << "NewGuestFormScreen" << false;
    QTest::newRow("exit entry") << "GuestInfoScreen" << 1 << "ExitEntryScreen" << false;
    QTest::newRow("guest data") << "GuestInfoScreen" << 2 << "GuestDataScreen" << false;
    QTest::newRow("room entry") << "RoomInfoScreen" << 0 << "HotelAddRoomScreen" << false;
    QTest::newRow("room data") << "RoomInfoScreen" << 1 << "HotelRoomDataScreen" << false;
    QTest::newRow("booking") << "AdvanceInfoScreen" << 0 << "AdvanceBookingScreen" << true;
    QTest::newRow("bookings") << "AdvanceInfoScreen" << 1 << "AdvanceResultScreen" << true;
}

void HotelHubsTest::cardsOpenTheirScreens()
{
    QFETCH(QString, hub);
    QFETCH(int, card);
    QFETCH(QString, screen);
    QFETCH(bool, reloadsBadge);
    Session s;
    QPointer<RecordHubScreen> page = s.hub(hub);
    QVERIFY(page);
    QCOMPARE(page->objectName(), hub);
    // The first load has to be in before the count is noted below; arriving later, it would pass
    // for a reload.
    QVERIFY(s.h.waitFor([&] { return page->badgeCount() == 12; }));
    QCOMPARE(DashboardShell::badgeText(page->badgeCount()), QStringLiteral("9+"));
    const int before = s.unreadCalls();
    QVERIFY(s.h.click(page->cards().at(card)));
    s.h.settle();
    QCOMPARE(s.stack(), (QStringList{hub, screen}));
    s.h.nav().pop();
    s.h.settle();
    QCOMPARE(s.h.top(), page.data());
    // Counted after the return, as the reload belongs to coming back. With 1 call before, a
    // booking row expects 2 and a guest row still 1.
    QCOMPARE(s.unreadCalls(), before + (reloadsBadge ? 1 : 0));
}

void HotelHubsTest::menuEntries_data()
{
    QTest::addColumn<QString>("hub");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("stack"); // above the opener, after the tap
    QTest::addColumn<bool>("drawerOpen"); // on the hub, once it shows again
    QTest::addColumn<int>("badgeLoads");  // by the time it does
    const QStringList guest{"GuestInfoScreen"}, rooms{"RoomInfoScreen"}, advance{"AdvanceInfoScreen"};
    // The hub's own entry only closes the drawer: the stack stays one page high and nothing is
    // loaded.
    QTest::newRow("guest's own entry") << "GuestInfoScreen" << "Guest" << guest << false << 0;
    QTest::newRow("rooms' own entry") << "RoomInfoScreen" << "Rooms" << rooms << false << 0;
    // The last two values go unchecked here, because the hub is gone and the test ends before
    // comparing them.
    QTest::newRow("dashboard takes the hub's place")
        << "GuestInfoScreen" << "Dashboard" << QStringList{"HotelDashboardOverviewScreen"} << false << 0;
    QTest::newRow("another hub on top") << "GuestInfoScreen" << "Rooms" << (guest + rooms) << false << 1; // the new hub's own
    QTest::newRow("inventory from the rooms hub")
        << "RoomInfoScreen" << "Inventory Details" << (rooms + QStringList{"InventoryInfoScreen"}) << false << 0;
    // Here the drawer stays open beneath the form, and coming back costs one reload.
    QTest::newRow("advance's own entry: the booking form")
        << "AdvanceInfoScreen" << "Advance Booking" << (advance + QStringList{"AdvanceBookingScreen"}) << true << 1;
    QTest::newRow("advance result")
        << "AdvanceInfoScreen" << "Advance Result" << (advance + QStringList{"AdvanceResultScreen"}) << true << 1;
    QTest::newRow("refer closes the drawer first")
        << "AdvanceInfoScreen" << "Refer" << (advance + QStringList{"ReferScreen"}) << false << 0;
}

void HotelHubsTest::menuEntries()
{
    QFETCH(QString, hub);
    QFETCH(QString, entry);
    QFETCH(QStringList, stack);
    QFETCH(bool, drawerOpen);
    QFETCH(int, badgeLoads);
    Session s;
    QPointer<RecordHubScreen> page = s.hub(hub);
    QVERIFY(s.h.waitFor([&] { return page->badgeCount() == 12; }));
    page->openDrawer();
    s.h.settle();
    QAbstractButton *row = menuRow(page, entry);
    QVERIFY(row);
    const int before = s.unreadCalls();
    QVERIFY(s.h.click(row));
    s.h.settle();
    QCOMPARE(s.stack(), stack);
    // Reached only after the stack has matched, so a hub that vanished unexpectedly has already
    // failed the test.
    if (!page)
        return; // replaced
    // A hub's own entry leaves the hub on top, and popping then would remove the hub itself.
    if (s.h.top() != page.data()) {
        s.h.nav().pop();
        s.h.settle();
    }
    QCOMPARE(s.h.top(), page.data());
    QCOMPARE(page->isDrawerOpen(), drawerOpen);
    QCOMPARE(s.unreadCalls(), before + badgeLoads);
}

// The three hubs open one above another in a single session. The fixed positions catch an entry
// that is added, dropped or moved.
void HotelHubsTest::menus()
{
    Session s;
    const QStringList guest = menuTitles(s.hub("GuestInfoScreen"));
    QCOMPARE(guest.size(), 18);
    QCOMPARE(guest.at(7), QStringLiteral("Inventory"));
    const QStringList rooms = menuTitles(s.hub("RoomInfoScreen"));
    QCOMPARE(rooms.size(), 18);
    QCOMPARE(rooms.at(7), QStringLiteral("Inventory Details"));
    const QStringList advance = menuTitles(s.hub("AdvanceInfoScreen"));
    QCOMPARE(advance.size(), 19);
    // Takes the entries at positions 3 and 4. Advance Result is on top of the usual 18, which
    // makes 19.
    QCOMPARE(advance.mid(3, 2), (QStringList{"Advance Booking", "Advance Result"}));
    QCOMPARE(advance.last(), QStringLiteral("Log Out"));
    // The dashboard's own menu is left as it was.
    QCOMPARE(ShellProfile::of(BusinessKind::Hotel).menu.first().action, MenuAction::CloseDrawer);
    // Checked after all three hubs have built their menus, so a hub that altered the shared hotel
    // profile would show here, for instance as 19.
    QCOMPARE(ShellProfile::of(BusinessKind::Hotel).menu.size(), 18);
}

void HotelHubsTest::offlineCardsDoNothing()
{
    Session s;
    // Set before the hub opens, so that it starts offline and its first bell load is held back.
    s.h.env.connectivity.set({NetworkKind::None});
    QPointer<RecordHubScreen> page = s.hub("GuestInfoScreen");
    QVERIFY(!page->isConnected());
    VERIFY_SNACK_SEEN(s.h, "No internet connection");
    VERIFY_SEEN(page->findChild<QWidget *>("noInternetBanner"));
    QCOMPARE(s.unreadCalls(), 0);
    QVERIFY(s.h.click(page->cards().at(0)));
    s.h.settle();
    // The click itself goes through, yet the hub stays on top.
    QCOMPARE(s.h.top(), page.data());
    // Search needs no connection.
    QVERIFY(s.h.click(page->findChild<QToolButton *>("searchButton")));
    // Waits for any other page on top, without tying the test to the search screen's name.
    QVERIFY(s.h.waitFor([&] { return s.h.top() != page.data(); }));
    s.h.nav().pop();
    s.h.settle();

    // Bluetooth as the first kind counts as a connection: the bell reloads,
    // nothing is announced, and the cards work again.
    s.h.env.connectivity.set({NetworkKind::Bluetooth});
    // Nothing was loaded on opening, so a badge of 12 shows that the return online sent the
    // request.
    QVERIFY(s.h.waitFor([&] { return page->badgeCount() == 12; }));
    QVERIFY(page->isConnected());
    QVERIFY(!s.h.snacks().contains("Internet connection restored!"));
    // The banner stays among the hub's children and is merely hidden, so visibility is tested and
    // not existence.
    QVERIFY(!page->findChild<QWidget *>("noInternetBanner")->isVisible());
    QVERIFY(s.h.click(page->cards().at(2)));
    s.h.settle();
    QCOMPARE(s.stack(), (QStringList{"GuestInfoScreen", "GuestDataScreen"}));
}

void HotelHubsTest::dashboardButton_data()
{
    QTest::addColumn<QString>("hub");
    QTest::addColumn<bool>("has");
    QTest::newRow("guest") << "GuestInfoScreen" << true;
    QTest::newRow("rooms") << "RoomInfoScreen" << true;
    QTest::newRow("advance") << "AdvanceInfoScreen" << false;
}

void HotelHubsTest::dashboardButton()
{
    QFETCH(QString, hub);
    QFETCH(bool, has);
    Session s;
    QPointer<RecordHubScreen> page = s.hub(hub);
    auto *button = page->findChild<QToolButton *>("dashboardButton");
    QCOMPARE(button != nullptr, has);
    // The advance row ends here, its missing button already confirmed by the comparison.
    if (!button)
        return;
    QVERIFY(s.h.click(button));
    s.h.settle();
    // A new dashboard above the hub: back returns to it.
    QCOMPARE(s.stack(), (QStringList{hub, "HotelDashboardOverviewScreen"}));
}

void HotelHubsTest::advanceHubTexts()
{
    Session s;
    QPointer<RecordHubScreen> page = s.hub("AdvanceInfoScreen");
    QCOMPARE(page->findChild<QLabel *>("hubHeadingLine")->text(), QStringLiteral("Create and manage advance bookings for your hotel"));
    QCOMPARE(page->findChild<QLabel *>("hubFootNote")->text(),
             QStringLiteral("Create advance bookings for future dates. After guest arrival, convert them to full check-ins "
                            "using \"Advance Booking Result\" section."));
    QCOMPARE(page->findChildren<QLabel *>("hubCardPill").size(), 2);
    // The other hubs have neither.
    QPointer<RecordHubScreen> guest = s.hub("GuestInfoScreen");
    // The advance hub is still on the stack below, so the search starts from the guest hub and not
    // from the window.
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
    Session s;
    // Takes the place of the 200 answer set by Session. It must come before hub(), which already
    // triggers the load.
    s.h.server().on("POST", kUnread, ScriptedServer::json(status, R"({"success":false})"));
    QPointer<RecordHubScreen> page = s.hub("GuestInfoScreen");
    QVERIFY(s.h.waitFor([&] { return s.unreadCalls() == 1; }));
    s.h.settle();
    // A null pointer means the hub was deleted along with the session.
    QCOMPARE(page.isNull(), sessionEnds);
    // An ended session leaves the login screen as the only page; otherwise opener and hub make the
    // depth 2. The null check on the top page guards the class name lookup.
    const bool atLogin = s.h.depth() == 1 && s.h.top() && QByteArray(s.h.top()->metaObject()->className()) == "LoginScreen";
    QCOMPARE(atLogin, sessionEnds);
    if (!sessionEnds) {
        QCOMPARE(s.h.top(), page.data());
        // A refused load leaves the badge at 0.
        QCOMPARE(page->badgeCount(), 0);
    }
}

TESSA_TEST_MAIN(HotelHubsTest)
#include "test_hotel_hubs.moc"

/*
 * Tests the drawer menu in two ways: as data, by asking ShellMenu for rows, hubs and keys, and
 * through a real shell, by tapping and typing. Both are turned into the same kind of string list,
 * arranged() for the data and shownRows() for the drawer, so the search table settles what the
 * rows should be and the drawer tests have only to agree with it. Other tests follow a tap
 * further, to the page on the navigator, its route, the user handed to it and the signal sent when
 * it closes. The last one counts server connections while the drawer or the search palette shows.
 */
#include "entry_pins.h"
#include "shell_test_util.h"
#include "test_env.h"
#include "core/heap_use.h"
#include "net/api_client.h"
#include "scripted_server.h"
#include "test_time.h"
#include "ui/placeholder_page.h"
#include "ui/shell/search_palette.h"
#include "ui/shell/shell_context.h"
#include "ui/shell/shell_menu.h"
#include "ui/snack_bar.h"
#include "fresh_run.h"
#include "test_main.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "business_kind_metatype.h"

namespace {

// The rows the arrangement gives, in the notation of shownRows().
QStringList render(const QList<MenuRow> &rows, GroupStyle style)
{
    // One string per row, in order, so that two menus can be compared as plain lists and a failure
    // points at the first row that differs.
    QStringList out;
    for (const auto &r : rows) {
        switch (r.kind) {
        case MenuRow::Kind::Entry: out << r.entry->title + (r.entry->selected ? QStringLiteral("*") : QString()); break;
        case MenuRow::Kind::GroupHeader:
            out << r.entry->title + (r.open ? QStringLiteral(" [open]") : QStringLiteral(" [closed]"));
            break;
        case MenuRow::Kind::SubEntry: out << QStringLiteral("  ") + r.entry->title; break;
        case MenuRow::Kind::Spacer: out << QStringLiteral("<spacer>"); break;
        case MenuRow::Kind::Divider: out << QStringLiteral("<divider>"); break;
        case MenuRow::Kind::NoResults: out << QStringLiteral("<none> ") + r.text; break;
        }
    }
    Q_UNUSED(style);
    return out;
}

// Passes the query on as it stands: callers give it lower-cased, as the shell does with typed
// text. The set open holds the ids of the opened groups, not their titles.
QStringList arranged(BusinessKind kind, const QString &query, const QSet<QString> &open = {})
{
    const auto &profile = ShellProfile::of(kind);
    return render(ShellMenu::arrange(profile.menu, query, open, profile.logoutSeparator), profile.groupStyle);
}

const QStringList tail{"<spacer>", "<divider>"};

// The kind's top-level entries, or a group's sub-entries.
QList<MenuEntry> levelOf(BusinessKind kind, const QString &group)
{
    const QList<MenuEntry> &menu = ShellProfile::of(kind).menu;
    if (group.isEmpty())
        return menu;
    // Groups are found by id, which need not resemble the title: the gym's "Customer Support" has
    // the id "support".
    for (const MenuEntry &e : menu)
        if (e.groupId == group)
            return e.children;
    // An unknown group gives an empty level. keyIndex() then finds nothing in it, and the pin is
    // reported as a fault like any other missing entry.
    return {};
}

// Gives the position of the first entry with this key, or -1 when there is none, so the result has
// to be tested before it is used with at().
int keyIndex(const QList<MenuEntry> &entries, const QString &key)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).key == key)
            return i;
    return -1;
}

} // namespace

// Tests of the rows alone need no window. Those that open a ShellWindow make a new one for each
// run, so a row does not start with the drawer, query or open groups of the one before.
class TestShellMenu : public QObject
{
    Q_OBJECT
private slots:
    // Each feature pins its own entries beside its tests
    // (tests/<area>/*_entry_pins.cpp): title, key and an entry that comes
    // before it; with every entry pinned once (below) they give each kind's
    // whole menu in order.
    void featuresPinTheirEntries_data() { EntryPins::addFeatureRows(EntryPins::Of::Menu); }
    // The row carries the feature's index in EntryPins::all(). Faults are collected and reported
    // together, so that one run lists everything wrong with a feature.
    void featuresPinTheirEntries()
    {
        QFETCH(int, feature);
        QStringList faults;
        for (const MenuPin &pin : EntryPins::all().at(feature).menu) {
            const QList<MenuEntry> entries = levelOf(pin.kind, QString::fromLatin1(pin.group));
            const QString where = BusinessKinds::category(pin.kind) + u' ' + QString::fromUtf8(pin.title);
            const int at = keyIndex(entries, QString::fromLatin1(pin.key));
            // Without a position there is no title or order to check, and at(-1) below would be
            // out of range.
            if (at < 0) {
                faults << where + QStringLiteral(": no entry with the key ") + QString::fromLatin1(pin.key);
                continue;
            }
            if (entries.at(at).title != QString::fromUtf8(pin.title))
                faults << where + QStringLiteral(": shown as \"") + entries.at(at).title + u'"';
            // An empty after asks for no order. Otherwise that entry must exist as well as come
            // earlier: a missing one has the index -1, which is less than at, and would pass
            // without the test for >= 0.
            if (*pin.after && !(keyIndex(entries, QString::fromLatin1(pin.after)) >= 0
                                && keyIndex(entries, QString::fromLatin1(pin.after)) < at))
                faults << where + QStringLiteral(": not after ") + QString::fromLatin1(pin.after);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The menu is the shell's "Dashboard", the features' entries, each pinned
    // by one feature, and "Log Out".
    void everyEntryIsPinnedOnce()
    {
        QStringList faults;
        for (const BusinessKind kind : BusinessKinds::all()) {
            const QList<MenuEntry> &menu = ShellProfile::of(kind).menu;
            QCOMPARE(menu.first().key, QStringLiteral("dashboard"));
            QCOMPARE(menu.first().title, QStringLiteral("Dashboard"));
            QCOMPARE(menu.last().key, QStringLiteral("logout"));
            QCOMPARE(menu.last().title, QStringLiteral("Log Out"));
            // A pin matches by kind, group and key together, and a match adds 1 to the count. A
            // count of 0 means an entry that no feature has claimed, 2 means one claimed twice;
            // both are faults.
            const auto check = [&](const QString &group, const MenuEntry &e) {
                int pins = 0;
                for (const FeaturePins &f : EntryPins::all())
                    for (const MenuPin &pin : f.menu)
                        pins += pin.kind == kind && QString::fromLatin1(pin.group) == group
                            && QString::fromLatin1(pin.key) == e.key;
                if (pins != 1)
                    faults << QStringLiteral("%1 \"%2\" is pinned %3 times").arg(BusinessKinds::category(kind), e.title).arg(pins);
            };
            // Leaves out the first and the last entry, which are checked above: of 10 entries it
            // takes the 8 at index 1 to 8.
            for (const MenuEntry &e : menu.mid(1, menu.size() - 2)) {
                check({}, e);
                for (const MenuEntry &c : e.children)
                    check(e.groupId, c);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // With nothing typed: only "Dashboard" is selected, every group closed,
    // the spacer and divider before "Log Out" and at the end.
    void menusShowClosedWithNothingTyped()
    {
        for (const BusinessKind kind : BusinessKinds::all()) {
            // The expected rows are built from the menu itself, so a new entry needs no change
            // here. A menu of Dashboard, a group Invoice and Log Out would give: Dashboard*,
            // Invoice [closed], spacer, divider, Log Out, and then the spacer and divider of the
            // tail.
            QStringList closed;
            for (const MenuEntry &e : ShellProfile::of(kind).menu) {
                if (e.key == QLatin1String("logout"))
                    closed << "<spacer>" << "<divider>";
                closed << (e.key == QLatin1String("dashboard") ? QStringLiteral("Dashboard*")
                           : e.isGroup()                       ? e.title + QStringLiteral(" [closed]")
                                                               : e.title);
            }
            QCOMPARE(arranged(kind, QString()), closed + tail);
        }
    }

    // Code that edits a menu finds an entry by its key, which stays whatever
    // a hub makes of its title or screen: every kind's entries have one of
    // their own, and the hotel's hubs that call "Inventory" "Inventory
    // Details", or open another screen from "Rooms", keep its key.
    void entriesKeepKeysOfTheirOwn()
    {
        for (const BusinessKind kind : BusinessKinds::all()) {
            // Made anew for each kind: a key has to be unique within one menu, while two kinds may
            // use the same one.
            QSet<QString> keys;
            for (const MenuEntry &e : ShellMenu::dashboardMenu(kind)) {
                QVERIFY2(!e.key.isEmpty(), qPrintable(e.title));
                QVERIFY2(!keys.contains(e.key), qPrintable(e.key));
                keys.insert(e.key);
            }
        }
        // Kept in a local list, because inventory and room below are references into it.
        const QList<MenuEntry> rooms = ShellMenu::hubMenu(BusinessKind::Hotel, QStringLiteral("SalesInfoScreen"));
        const MenuEntry &inventory = rooms.at(ShellMenu::indexOf(rooms, "InventoryInfoScreen"));
        QCOMPARE(inventory.title, QStringLiteral("Inventory Details"));
        const MenuEntry &room = rooms.at(ShellMenu::indexOf(rooms, "RoomInfoScreen"));
        QCOMPARE(room.screen, QStringLiteral("HotelAddRoomScreen"));
        QCOMPARE(rooms.at(ShellMenu::indexOf(rooms, "dashboard")).title, QStringLiteral("Dashboard"));
        QCOMPARE(rooms.at(ShellMenu::indexOf(rooms, "logout")).title, QStringLiteral("Log Out"));
    }

    // A hub whose own entry no feature adds (a key spelt wrong, an entry
    // taken out) stops the program, naming the key, rather than showing a
    // drawer with nothing marked. The hub is asked for in a copy of this
    // test program, which is to end so.
    void hubWithoutItsOwnEntryStops()
    {
        const QByteArray missing = "NoSuchHubScreen";
        // Taken only in the copy. There hubMenu() has to end the process; if it returns, QFAIL
        // lets the copy finish in the normal way, and the check for CrashExit in the parent fails.
        if (qEnvironmentVariableIsSet("TESSA_MENU_CHILD")) {
            ShellMenu::hubMenu(BusinessKind::Library, QString::fromLatin1(missing));
            QFAIL("the hub's menu was built without its own entry");
        }
        // The second name picks the test the copy runs, so it has to stay equal to this method's
        // name. The third is the variable looked for above, which keeps the copy from starting
        // another copy.
        const FreshRun run = runAgainAlone(QStringLiteral("TestShellMenu"), QStringLiteral("hubWithoutItsOwnEntryStops"),
                                           QStringLiteral("TESSA_MENU_CHILD"));
        QVERIFY(run.finished);
        const QByteArray &said = run.said;
        QCOMPARE(run.exitStatus, QProcess::CrashExit);
        // A crash alone could have some other cause, so the output has to name the missing key
        // too.
        QVERIFY2(said.contains("\"" + missing + "\", which the menu does not hold"), said.constData());
        // A hub of the same kind whose key is there marks that entry only.
        QStringList marked;
        // The mark has moved: "Dashboard", selected in the dashboard's own menu, must not be among
        // the marked entries of a hub.
        for (const MenuEntry &e : ShellMenu::hubMenu(BusinessKind::Library, QStringLiteral("BookInfoScreen")))
            if (e.selected)
                marked << e.title;
        QCOMPARE(marked, QStringList{QStringLiteral("Book Inventory")});
    }

    void menuSearch_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        // The group's title holds "inv", so the group comes with its sub-entries and is drawn open
        // though nobody tapped it. What matches keeps the order of the menu.
        QTest::newRow("gym inv: group by its title, all subs; Log Out filtered")
            << BusinessKind::Gym << "inv"
            << QStringList{"Invoice [open]", "  Create Invoice", "  View Invoice", "Inventory Details"} + tail;
        // "Customer Support" does not hold "ticket"; the group stays as the heading of the two
        // sub-entries that do.
        QTest::newRow("gym ticket: group kept for its subs")
            << BusinessKind::Gym << "ticket"
            << QStringList{"Customer Support [open]", "  Raise a Ticket", "  Active Tickets"} + tail;
        // "Invoice" does not hold "view", so "Create Invoice" is dropped and only "View Invoice"
        // stays below the group. "Sales Create/View" shows that a match need not begin the title.
        QTest::newRow("gym view: only matching subs")
            << BusinessKind::Gym << "view"
            << QStringList{"Invoice [open]", "  View Invoice", "Sales Create/View"} + tail;
        QTest::newRow("gym member")
            << BusinessKind::Gym << "member"
            << QStringList{"Member Data", "Member Attendance", "Create Member Fees", "Member Fees Reminder",
                           "Member Self Register QRCODE"} + tail;
        // The title is lower-cased for the comparison, so "GYM" is found by "gym".
        QTest::newRow("gym gym: lower-cased") << BusinessKind::Gym << "gym" << QStringList{"Edit GYM Details"} + tail;
        QTest::newRow("gym log: no separator before Log Out")
            << BusinessKind::Gym << "log" << QStringList{"Log Out"} + tail;
        QTest::newRow("gym zzz: notice")
            << BusinessKind::Gym << "zzz" << QStringList{"<none> No results found for \"zzz\""} + tail;
        QTest::newRow("hotel hotel") << BusinessKind::Hotel << "hotel"
                                     << QStringList{"Hotel Notes", "Hotel QR Code", "Edit Hotel Details"} + tail;
        // Hotel keeps the spacer and divider in front of "Log Out" during a search, unlike gym
        // above. arrange() is not told the kind, so the difference comes from the profile's
        // logoutSeparator.
        QTest::newRow("hotel log: separator kept")
            << BusinessKind::Hotel << "log" << QStringList{"<spacer>", "<divider>", "Log Out"} + tail;
        QTest::newRow("hotel out") << BusinessKind::Hotel << "out"
                                   << QStringList{"<spacer>", "<divider>", "Log Out"} + tail;
        // Three groups have "student" in the title and show whole, so "Receipt Data" comes along
        // without holding the word. "Save Test Records" does not have it and is kept for the one
        // sub-entry that does.
        QTest::newRow("institute student")
            << BusinessKind::Institute << "student"
            << QStringList{"Student Management [open]", "  Create New Student", "  Edit Student",
                           "  View & Delete Student", "  Mark Student Attendance", "  View Student Attendance",
                           "Create Student Fees [open]", "  Create Fees by Prefill Student Details", "  Create Fees",
                           "  Change Fees Template", "  Receipt Data", "Save Test Records [open]",
                           "  Student Test Records", "Completed Students management  [open]",
                           "  Create Completed Students", "  Complete Student Data"} + tail;
        // The blank at the end is part of the query. "Student Management" ends without one and is
        // not found; "Completed Students management " has one, hence the two blanks before [open].
        QTest::newRow("institute 'management '")
            << BusinessKind::Institute << "management "
            << QStringList{"Completed Students management  [open]", "  Create Completed Students",
                           "  Complete Student Data"} + tail;
        QTest::newRow("institute receipt")
            << BusinessKind::Institute << "receipt"
            << QStringList{"Create Student Fees [open]", "  Receipt Data", "Financial Management [open]",
                           "  View Receipts"} + tail;
        // The group's title matches, so "View & Share Schedule" shows as well, although it lacks
        // "create".
        QTest::newRow("institute create schedule")
            << BusinessKind::Institute << "create schedule"
            << QStringList{"Create Schedule [open]", "  Create Schedule", "  View & Share Schedule"} + tail;
        QTest::newRow("institute data")
            << BusinessKind::Institute << "data"
            << QStringList{"Create Student Fees [open]", "  Receipt Data", "Completed Students management  [open]",
                           "  Complete Student Data", "Deleted Data"} + tail;
        QTest::newRow("institute log") << BusinessKind::Institute << "log" << QStringList{"Log Out"} + tail;
        QTest::newRow("library member")
            << BusinessKind::Library << "member"
            << QStringList{"Member Attendance", "Member Fees Create", "Member Fees Reminder", "Member Details"} + tail;
        // No group title holds "view" here, so three groups are each cut down to one sub-entry.
        QTest::newRow("library view")
            << BusinessKind::Library << "view"
            << QStringList{"Sales [open]", "  View Sales", "Invoice [open]", "  View Invoice", "HR & Payroll [open]",
                           "  View Salary"} + tail;
        QTest::newRow("library sales")
            << BusinessKind::Library << "sales"
            << QStringList{"Sales [open]", "  Create Sales", "  View Sales"} + tail;
        QTest::newRow("library inventory")
            << BusinessKind::Library << "inventory" << QStringList{"Book Inventory", "Library Inventory"} + tail;
        QTest::newRow("library qrcode") << BusinessKind::Library << "qrcode" << QStringList{"Self Register QRCODE"} + tail;
        QTest::newRow("library out") << BusinessKind::Library << "out"
                                     << QStringList{"<spacer>", "<divider>", "Log Out"} + tail;
    }
    void menuSearch()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QCOMPARE(arranged(kind, query), expected);
    }

    // The same through the real drawer: typing filters, the text is kept
    // lower-cased, untrimmed, and survives closing the drawer.
    void typingInTheDrawerFilters_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::newRow("gym INV") << BusinessKind::Gym << "INV";
        QTest::newRow("institute Management blank") << BusinessKind::Institute << "Management ";
        QTest::newRow("library VIEW") << BusinessKind::Library << "VIEW";
        QTest::newRow("hotel Out") << BusinessKind::Hotel << "Out";
        QTest::newRow("gym nothing found") << BusinessKind::Gym << "Zzz";
    }
    // The expected rows come from arranged(), so this proves that the drawer and the arrangement
    // agree; whether the arrangement itself is right is settled by menuSearch().
    void typingInTheDrawerFilters()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, typed);
        ShellWindow w;
        w.open(kind);
        QTest::mouseClick(w.shell->findChild<QAbstractButton *>("menuButton"), Qt::LeftButton);
        QVERIFY(w.shell->isDrawerOpen());
        auto *search = w.shell->findChild<QLineEdit *>("sidebarSearch");
        QTest::keyClicks(search, typed);
        // The query is checked at once, but the rows may follow a little later and are waited for.
        QCOMPARE(w.shell->sidebarQuery(), typed.toLower());
        WAIT_COMPARE(shownRows(*w.shell), arranged(kind, typed.toLower()));

        // Closing and opening again keeps the text and the filtered menu.
        QTest::mouseClick(w.shell->findChild<QWidget *>("drawer"), Qt::LeftButton, {}, QPoint(1000, 300));
        QVERIFY(!w.shell->isDrawerOpen());
        QTest::mouseClick(w.shell->findChild<QAbstractButton *>("menuButton"), Qt::LeftButton);
        // The field keeps the capitals as typed, and only the query behind it is lower-cased:
        // "INV" here, "inv" in sidebarQuery().
        QCOMPARE(search->text(), typed);
        QCOMPARE(shownRows(*w.shell), arranged(kind, typed.toLower()));

        // The clear button brings the whole menu back.
        QAction *clear = search->findChild<QAction *>("sidebarSearchClear");
        // The null test comes first, and && stops there before isVisible() would be called on
        // nothing. The button shows only while the field holds text.
        QVERIFY(clear && clear->isVisible());
        clear->trigger();
        QCOMPARE(search->text(), QString());
        QVERIFY(!clear->isVisible());
        WAIT_COMPARE(shownRows(*w.shell), arranged(kind, QString()));
    }

    void groupsOpenAndCloseIndependently_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("secondId");
        QTest::newRow("institute") << BusinessKind::Institute << "Student Management" << "Invoice" << "invoice";
        QTest::newRow("gym") << BusinessKind::Gym << "Invoice" << "Customer Support" << "support";
        QTest::newRow("library") << BusinessKind::Library << "Sales" << "HR & Payroll" << "payroll";
    }
    void groupsOpenAndCloseIndependently()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, secondId);
        ShellWindow w;
        w.open(kind);
        QVERIFY(tapMenu(*w.shell, first));
        QVERIFY(tapMenu(*w.shell, second));
        QVERIFY(w.shell->isDrawerOpen()); // a group header leaves the drawer open
        WAIT_VERIFY(shownRows(*w.shell).contains(first + " [open]"));
        QVERIFY(shownRows(*w.shell).contains(second + " [open]"));
        QVERIFY(tapMenu(*w.shell, second));
        QVERIFY(!w.shell->isGroupExpanded(secondId));
        // The table gives an id for the second group only, so the first one's is looked up by its
        // title. For gym the set then holds just "invoice", and the expected menu has "Invoice"
        // open and "Customer Support" closed.
        WAIT_COMPARE(shownRows(*w.shell), [&] {
            QSet<QString> open;
            for (const auto &e : ShellProfile::of(kind).menu)
                if (e.title == first)
                    open.insert(e.groupId);
            return arranged(kind, QString(), open);
        }());
    }

    // Two things are kept apart: whether a group is expanded, which a tap changes, and how it is
    // drawn, which is open for as long as a search shows it. Once the search is cleared, the
    // expanded state decides again.
    void tappingAGroupWhileSearchingKeepsItShownOpen()
    {
        ShellWindow w;
        w.open(BusinessKind::Gym);
        QTest::mouseClick(w.shell->findChild<QAbstractButton *>("menuButton"), Qt::LeftButton);
        auto *search = w.shell->findChild<QLineEdit *>("sidebarSearch");
        QTest::keyClicks(search, "inv");
        QVERIFY(tapMenu(*w.shell, "Invoice"));
        QVERIFY(w.shell->isGroupExpanded("invoice"));
        // The extra brackets around the list keep its comma from splitting the macro's argument in
        // two.
        WAIT_VERIFY(shownRows(*w.shell).mid(0, 2) == (QStringList{"Invoice [open]", "  Create Invoice"}));
        QVERIFY(tapMenu(*w.shell, "Invoice"));
        QVERIFY(!w.shell->isGroupExpanded("invoice"));
        QVERIFY(shownRows(*w.shell).mid(0, 2) == (QStringList{"Invoice [open]", "  Create Invoice"}));
        search->clear();
        // Closed, because the second tap took back the first while the search still drew the group
        // open.
        WAIT_VERIFY(shownRows(*w.shell).contains("Invoice [closed]"));
    }

    // What each entry opens: the screen named in its place, its route's page,
    // or nothing but closing the drawer.
    void entriesOpenTheirScreens_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("group"); // "" for a top-level entry
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("screen"); // "" when nothing opens
        QTest::addColumn<QString>("route");  // the screen's route, if it has one
        QTest::newRow("gym dashboard") << BusinessKind::Gym << "" << "Dashboard" << "" << "";
        QTest::newRow("gym member data") << BusinessKind::Gym << "" << "Member Data" << "GymMemberInfoScreen" << "/gymmemberinfo";
        QTest::newRow("gym attendance") << BusinessKind::Gym << "" << "Member Attendance" << "MemAttendInfoScreen" << "";
        QTest::newRow("gym expenses") << BusinessKind::Gym << "" << "Expenses" << "GymExpenseeScreen" << "/gym_expensee";
        QTest::newRow("gym view invoice") << BusinessKind::Gym << "Invoice" << "View Invoice" << "ViewInvoiceScreen" << "";
        QTest::newRow("gym tickets") << BusinessKind::Gym << "Customer Support" << "Active Tickets" << "ActiveTicketsScreen" << "";
        QTest::newRow("gym video") << BusinessKind::Gym << "" << "Video Tutorial" << "VideoTutorialPage" << "/video_tutorial";
        QTest::newRow("gym refer") << BusinessKind::Gym << "" << "Refer" << "ReferScreen" << "";
        QTest::newRow("gym app update") << BusinessKind::Gym << "" << "App Update" << "AppUpdateScreen" << "";
        QTest::newRow("hotel dashboard") << BusinessKind::Hotel << "" << "Dashboard" << "" << "";
        QTest::newRow("hotel rooms") << BusinessKind::Hotel << "" << "Rooms" << "RoomInfoScreen" << "";
        QTest::newRow("hotel edit") << BusinessKind::Hotel << "" << "Edit Hotel Details" << "EditCompanyDetailsScreen" << "";
        QTest::newRow("institute expenses") << BusinessKind::Institute << "" << "Expenses Management" << "ExpenseeScreen" << "/expensee";
        QTest::newRow("institute view students") << BusinessKind::Institute << "Student Management" << "View & Delete Student"
                                                 << "ShowStudentScreen" << "/showstudent";
        QTest::newRow("institute receipts") << BusinessKind::Institute << "Financial Management" << "View Receipts"
                                            << "ReceiptListScreen" << "";
        QTest::newRow("institute deleted") << BusinessKind::Institute << "" << "Deleted Data" << "InstituteUserDeletedDataScreen" << "";
        QTest::newRow("library issue") << BusinessKind::Library << "" << "Issue & Return Book" << "IssueBookInfoScreen" << "";
        QTest::newRow("library create sales") << BusinessKind::Library << "Sales" << "Create Sales" << "LibraryCreateSalesScreen" << "";
        QTest::newRow("library support") << BusinessKind::Library << "" << "Customer Support" << "CustomerSupportScreen" << "";
    }
    void entriesOpenTheirScreens()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, group);
        QFETCH(QString, title);
        QFETCH(QString, screen);
        QFETCH(QString, route);
        ShellWindow w;
        TestEnv &env = w.app.env;
        // Screens that have landed load with the session's token.
        env.signIn(42, QStringLiteral("owner@example.in"), QStringLiteral("gym"), QStringLiteral("token"));
        w.open(kind);
        // A sub-entry has no row to tap until its group is open, so the group's header is tapped
        // first. The last argument of the next tap is true for a sub-entry.
        if (!group.isEmpty())
            QVERIFY(tapMenu(*w.shell, group));
        QVERIFY(tapMenu(*w.shell, title, !group.isEmpty()));
        QVERIFY(!w.shell->isDrawerOpen());
        if (screen.isEmpty()) {
            // Depth 1 is the shell alone; 2, expected below, is the shell with one page over it.
            QCOMPARE(w.nav().depth(), 1);
            return;
        }
        QCOMPARE(w.nav().depth(), 2);
        QWidget *page = w.nav().top();
        // A screen not built yet is stood in for by a PlaceholderPage that knows its name; a built
        // one is recognised by its object name. So the test goes on passing when a placeholder is
        // replaced, provided the new screen's object name is the one listed. The video tutorial is
        // the exception, listed under a name that differs from its object name.
        if (auto *placeholder = qobject_cast<PlaceholderPage *>(page))
            QCOMPARE(placeholder->screenName(), screen);
        else // a screen that has landed opens itself
            QCOMPARE(page->objectName(), screen == QLatin1String("VideoTutorialPage") ? QStringLiteral("TutorialScreen") : screen);
        QCOMPARE(Navigator::routeNameOf(page), route);
        // Back returns to the shell, drawer closed.
        QVERIFY(w.nav().pop());
        QCOMPARE(w.nav().top(), w.shell.data());
        QVERIFY(!w.shell->isDrawerOpen());
    }

    void appUpdateWithoutUserId_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("refused");
        QTest::newRow("gym") << BusinessKind::Gym << true;
        QTest::newRow("hotel") << BusinessKind::Hotel << true;
        QTest::newRow("institute") << BusinessKind::Institute << false;
        QTest::newRow("library") << BusinessKind::Library << false;
    }
    void appUpdateWithoutUserId()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, refused);
        ShellWindow w;
        TestEnv &env = w.app.env;
        env.signIn(42, QStringLiteral("owner@example.in"), QStringLiteral("gym"), QStringLiteral("token"));
        // The session has a user id, but the shell gets an empty SignedInUser. What is tested is
        // therefore the user the shell was given, not whether someone is signed in.
        w.open(kind, SignedInUser{});
        QVERIFY(tapMenu(*w.shell, "App Update"));
        QVERIFY(!w.shell->isDrawerOpen());
        QCOMPARE(w.nav().depth(), refused ? 1 : 2);
        // Both sides are bool, so this fails as well if the message shows for institute or
        // library, which open the screen without an id.
        QCOMPARE(SnackBar::current(w.shell) == QLatin1String("User ID not available"), refused);
        if (refused)
            VERIFY_SNACK_SEEN(w.app, QStringLiteral("User ID not available"));
    }

    void gymRouteNames_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");
        QTest::newRow("gym screen") << "/gymself_result" << "GymSelfResultScreen";
        QTest::newRow("gym screen not built yet") << "/gym_expensee" << "GymExpenseeScreen";
        QTest::newRow("another kind's route") << "/showstudent" << "ShowStudentScreen";
    }
    // Routes are opened by name from a gym shell, with no menu entry involved. The last row shows
    // that the shell's kind does not limit them: it opens a screen from the institute's menu.
    void gymRouteNames()
    {
        QFETCH(QString, route);
        QFETCH(QString, screen);
        ShellWindow w;
        w.app.signIn(BusinessKind::Gym); // the screens that have landed load at once
        w.open(BusinessKind::Gym);
        QWidget *page = ScreenCatalogue::openRoute(w.shell, route, {BusinessKind::Gym, w.shell->user(), {}});
        QCOMPARE(w.nav().top(), page);
        // Needed besides the comparison above, which two null pointers would pass, and before page
        // is used below.
        QVERIFY(page);
        if (auto *placeholder = qobject_cast<PlaceholderPage *>(page))
            QCOMPARE(placeholder->screenName(), screen);
        else // a screen that has landed opens itself
            QCOMPARE(page->objectName(), screen);
        QCOMPARE(Navigator::routeNameOf(page), route);
    }

    // The shell opens a screen through the catalogue, with the signed-in user.
    void landedScreensAreBuiltWithTheUser()
    {
        ShellWindow w;
        // Declared outside the block, because the lambda writes to it by reference and it is read
        // after the block has ended.
        SignedInUser seen;
        w.open(BusinessKind::Library);
        {
            // The override lives as long as this block, so the tap has to happen inside it. The
            // widget's object name begins with a small r, which tells it from the real
            // "ReferScreen" when the top page is checked below. The w inside the lambda is the new
            // widget and hides the window of the same name.
            ScreenCatalogue::Override refer("ReferScreen", {}, [&seen](const ScreenContext &args) {
                seen = args.user;
                auto *w = new QWidget;
                w->setObjectName("referScreen");
                return w;
            });
            QVERIFY(tapMenu(*w.shell, "Refer"));
        }
        QCOMPARE(w.nav().top()->objectName(), QStringLiteral("referScreen"));
        // open() was given no user above, so these are the values of the test window's default
        // one.
        QCOMPARE(seen.userId, QStringLiteral("42"));
        QCOMPARE(seen.email, QStringLiteral("owner@example.in"));
        QCOMPARE(seen.name, QStringLiteral("Asha Verma"));
    }

    void hotelEditDetailsAsksForAReloadWhenClosed()
    {
        ShellWindow w;
        // The editor is a real screen now: it needs a session to stay open.
        w.app.env.signIn(42, "owner@example.in", "hotel", "tok");
        w.open(BusinessKind::Hotel);
        QSignalSpy reload(w.shell.data(), &DashboardShell::accountReloadRequested);
        QVERIFY(tapMenu(*w.shell, "Edit Hotel Details"));
        // Opening the editor must not ask for a reload yet; the request belongs to its closing,
        // when the details may have changed.
        QCOMPARE(reload.count(), 0);
        QVERIFY(w.nav().pop());
        QCOMPARE(reload.count(), 1);

        // The library's editor reloads nothing.
        w.open(BusinessKind::Library);
        // open() has put another shell in w.shell, so the first spy, tied to the hotel's, would
        // not hear this one.
        QSignalSpy none(w.shell.data(), &DashboardShell::accountReloadRequested);
        QVERIFY(tapMenu(*w.shell, "Edit Library Details"));
        QVERIFY(w.nav().pop());
        QCOMPARE(none.count(), 0);
    }

    void headerShowsTheUser_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("shownEmail");
        QTest::newRow("known") << "Asha Verma" << "owner@example.in" << "Asha Verma" << "owner@example.in";
        QTest::newRow("unknown") << "" << "" << "User" << "user@example.com";
    }
    void headerShowsTheUser()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, shownName);
        QFETCH(QString, shownEmail);
        ShellWindow w;
        SignedInUser user;
        user.name = name;
        user.email = email;
        w.open(BusinessKind::Institute, user);
        QVERIFY(!w.shell->findChild<QLabel *>("sidebarUserName")); // made with the drawer
        w.shell->openDrawer();
        QCOMPARE(w.shell->findChild<QLabel *>("sidebarUserName")->text(), shownName);
        QCOMPARE(w.shell->findChild<QLabel *>("sidebarUserEmail")->text(), shownEmail);
        QCOMPARE(w.shell->findChild<QLabel *>("sidebarGreeting")->text(), QStringLiteral("Hi there!"));
    }

    // While the drawer or the search palette shows, a person is choosing the
    // next screen: the connections the program closed once still open again
    // (the screen's calls then wait for no handshake), and none closes until
    // it hides, however still the program is meanwhile.
    void choosingTheNextScreenOpensTheClosedConnections()
    {
        ShellWindow w;
        ScriptedServer &server = w.app.server();
        w.app.env.signIn(42, QStringLiteral("owner@example.in"), QStringLiteral("gym"), QStringLiteral("token"));
        w.open(BusinessKind::Gym);
        // The palette's pictures are kept once fetched: opened again it asks for nothing.
        ShellParts::openSearchPalette(w.shell, BusinessKind::Gym, ShellWindow::defaultUser());
        // Goes round until a wait of 150 ms brings no new request. Starting at -1 makes it run at
        // least once: with 0 requests at first and 5 after the first wait it goes round again, and
        // it ends when the next wait still leaves 5.
        for (qsizetype asked = -1; asked != server.requests().size();) {
            asked = server.requests().size();
            QTest::qWait(150);
        }
        // The loop would also end if the palette had asked for nothing during the first wait, and
        // its pictures could then be fetched later and disturb the counts.
        QVERIFY(!server.requests().isEmpty());
        QVERIFY(w.nav().pop());
        server.clearRequests();
        // Every pool on this server.
        std::vector<QCoro::Task<ApiResult>> burst;
        // Sends one request per pool, with the replies held back until release() names their
        // paths. None can finish while the others are being sent, so they are under way together
        // and have to spread over the pools.
        for (int i = 0; i < Api::kConnectionPools; ++i) {
            const QString path = QStringLiteral("/burst%1").arg(i);
            server.on("POST", path, ScriptedServer::Reply{200, "{}", "application/json", {}, false, true});
            burst.push_back(Api::send(ApiRequest::post(path).withAuth(ApiRequest::Auth::None)));
        }
        QTRY_COMPARE(server.requests().size(), qsizetype(Api::kConnectionPools));
        for (int i = 0; i < Api::kConnectionPools; ++i) {
            QVERIFY(server.release(QStringLiteral("/burst%1").arg(i)));
            QCOMPARE(await(std::move(burst[size_t(i)])).status, 200);
        }
        // Makes the program count as still. Test time is moved on by twice the limit, so the test
        // need not really wait and does not depend on the exact edge.
        const auto still = [] {
            HeapUse::giveBackSoon();
            TestTime::advance(2 * HeapUse::kStillMs);
        };
        // Of the pools that close when still, those a burst takes first.
        constexpr int closing = Api::kPoolsOpenedAhead;
        // More pools must close than are opened ahead, or fewer new connections than expected
        // would be needed and the exact counts below would not hold. With 8 pools and 2 kept, say,
        // the right side is 5, so closing could be at most 4.
        static_assert(closing < Api::kConnectionPools - Api::kIdlePoolsKept - 1);
        still();
        // The steps below are measured from here. If 8 connections had been accepted and 2 were
        // opened ahead, say, the drawer would make it 10, keeping them would leave it at 10, and
        // the palette would make it 12.
        const int before = server.connectionsAccepted();
        w.shell->openDrawer();
        QTRY_COMPARE(server.connectionsAccepted(), before + closing);

        still();
        w.shell->closeDrawer();
        // Had the connections closed behind the open drawer, opening it again would make new ones
        // and the count would rise. No still time passes between closing and opening, so none is
        // lost in that gap.
        w.shell->openDrawer();
        // A fixed wait, since nothing is expected to happen: a connection made by mistake needs
        // time to reach the server.
        QTest::qWait(200);
        QCOMPARE(server.connectionsAccepted(), before + closing); // kept while the drawer showed

        // With the drawer hidden the connections may close again, which leaves the palette
        // something to open.
        w.shell->closeDrawer();
        still();
        ShellParts::openSearchPalette(w.shell, BusinessKind::Gym, ShellWindow::defaultUser());
        QVERIFY(qobject_cast<SearchPaletteScreen *>(w.nav().top()));
        QTRY_COMPARE(server.connectionsAccepted(), before + 2 * closing);
    }
};

TESSA_TEST_MAIN(TestShellMenu)
#include "test_shell_menu.moc"

// Every section hub of the catalogue, one row each, with the same checks:
// built by its name as a hub, its own drawer entry the one selected, every
// drawer entry opening a screen of its kind, every card naming a screen its
// kind has, the cards' words where they are given and in the middle of their
// cards, the column capped and centred on a wide screen, and each card
// opening the screen it names. Some hubs also pin down their cards and their
// columns. An entry the kind's menu gains reaches the drawer of every hub
// that copies that menu. The library's fees hub tells of a newer build.
#include "app_harness.h"
#include "floating_cover.h"
#include "business_kind_metatype.h"
#include "test_main.h"

#include "scripted_server.h"
#include "text_fits.h"
#include "test_pictures.h"
#include "platform/connectivity.h"
#include "services/user_data_store.h"
#include "ui/eliding_label.h"
#include "ui/glass/glass_style.h"
#include "ui/image_store.h"
#include "ui/records/record_hub.h"
#include "ui/snack_bar.h"
#include "ui/screen_catalogue.h"
#include "ui/shell/shell_menu.h"
#include "ui/shell/shell_profile.h"
#include "ui/theme.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// What some hubs must hold besides the checks every hub passes.
struct HubPins
{
    QString hub;
    BusinessKind kind;
    QStringList opens;                 // the screens of its cards, in order
    QList<QPair<int, int>> columnsAt;  // window width, columns
    bool ownEntryCloses = false;       // its own drawer entry only closes the drawer
    // The drawer's selected entries where they are not the hub's own entry
    // (the support centre has a menu of its own).
    std::optional<QStringList> selected;
    QString pill; // each card's pill as shown
};

const QList<HubPins> &pins()
{
    static const QList<HubPins> all{
        {"GymCreateFeesInfoScreen", BusinessKind::Gym, {"CreateFeesMemberScreen", "GymFeesCreateScreen", "TemplateSelectionScreen"},
         {{800, 1}, {801, 2}, {1201, 3}}, true},
        {"GymFeesReminderInfoScreen", BusinessKind::Gym, {"GymFeeReminderListScreen", "GymViewReminderScreen"},
         {{800, 1}, {801, 2}, {1201, 3}}, true, {}, QStringLiteral("View Details  →")},
        {"CreateFeesInfoScreen", BusinessKind::Library,
         {"LibraryMemberFeesCreateScreen", "LibraryFeesCreateScreen", "LibraryTemplateSelector"}},
        {"FeesReminderInfoScreen", BusinessKind::Library, {"LibraryFeesReminderListScreen", "LibraryViewReminderScreen"}},
        {"BookInfoScreen", BusinessKind::Library, {"BookInventoryScreen", "BookInventoryListScreen"}},
        {"IssueBookInfoScreen", BusinessKind::Library, {"IssueBookScreen", "ReturnBookScreen", "LibraryReturnBookListScreen"}},
        {"GymMemberInfoScreen", BusinessKind::Gym,
         {"NewMemberScreen", "GymSelfResultScreen", "EditMemberScreen", "ShowGymMembersScreen"},
         {{600, 1}, {601, 2}, {1200, 3}, {1201, 4}}},
        {"GymEmployeeInfoScreen", BusinessKind::Gym, {"NewEmployeeScreen", "EmployeeDetailsScreen"}},
        {"EmployeeInfoScreen", BusinessKind::Library, {"LibraryEmployeeScreen", "EmployeeDetailsScreen"}},
        {"GuestInfoScreen", BusinessKind::Hotel, {"NewGuestFormScreen", "ExitEntryScreen", "GuestDataScreen"}},
        {"RoomInfoScreen", BusinessKind::Hotel, {"HotelAddRoomScreen", "HotelRoomDataScreen"}},
        {"AdvanceInfoScreen", BusinessKind::Hotel, {"AdvanceBookingScreen", "AdvanceResultScreen"}},
        {"SalesInfoScreen", BusinessKind::Hotel, {"SalesPage", "SalesRecordsScreen"}},
        {"InventoryInfoScreen", BusinessKind::Hotel, {"InventoryManagementScreen", "InventoryViewScreen"}},
        {"NotesInfoScreen", BusinessKind::Hotel, {"HotelSaveNotesScreen", "HotelNoteViewScreen"}},
        {"CreateBillScreen", BusinessKind::Hotel, {"HotelFeesCreateScreen", "HotelTemplateSelector", "HotelBillReceiptListScreen"}},
        {"StaffListInfoScreen", BusinessKind::Hotel,
         {"StaffManagementScreen", "HotelStaffViewScreen", "HotelStaffAttendanceScreen", "StaffAttendanceViewScreen"}},
        // The gym's support entry is one of its own; the institute's support is a group, none selected.
        {"CustomerSupportScreen", BusinessKind::Gym, {}, {}, true, QStringList{"Customer Support"}},
        {"CustomerSupportScreen", BusinessKind::Institute, {}, {}, false, QStringList{}},
    };
    return all;
}

const HubPins *pinsOf(const QString &hub, BusinessKind kind)
{
    for (const HubPins &p : pins())
        if (p.hub == hub && p.kind == kind)
            return &p;
    return nullptr;
}

// The screen a card opens, by its name or through its route.
QString targetOf(const RecordHubCard &card, BusinessKind kind)
{
    if (!card.screen.isEmpty())
        return card.screen;
    const ScreenEntry *entry = ScreenCatalogue::findRoute(card.route, kind);
    return entry ? entry->name : QString();
}

} // namespace

// A hub of a kind signed in, opened and loaded (null when it did not get there).
RecordHubScreen *loadedHub(AppHarness &app, const QString &name, BusinessKind kind)
{
    app.signIn(kind);
    auto *hub = app.open<RecordHubScreen>(name, kind);
    if (!hub || !app.waitFor([&] { return !hub->isLoading(); }))
        return nullptr;
    return hub;
}

// The hub of the row (its "hub" and "kind"), signed in, opened and loaded.
RecordHubScreen *rowsHub(AppHarness &app)
{
    QFETCH(QString, hub);
    QFETCH(BusinessKind, kind);
    return loadedHub(app, hub, kind);
}

// The scroll area of the hub shown (null without one).
QScrollArea *hubScroll(AppHarness &app)
{
    QWidget *body = app.find<QWidget>(QStringLiteral("hubBody"));
    for (QWidget *up = body ? body->parentWidget() : nullptr; up; up = up->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(up))
            return scroll;
    return nullptr;
}

// A hub (by default the library's fees and reminders hub), shown and then
// offline: its scroll area (null when it did not get there).
QScrollArea *offlineFeesHub(AppHarness &app, const QString &name = QStringLiteral("FeesReminderInfoScreen"),
                            BusinessKind kind = BusinessKind::Library)
{
    if (!loadedHub(app, name, kind))
        return nullptr;
    app.env.connectivity.set({NetworkKind::None});
    app.settle();
    return hubScroll(app);
}

// Rows of offline hubs scrolled a wheel step at a time: each of `hubs` and
// every hub of the hotel's (its box in its own colours), at each of `sizes`,
// from the page's top to `lastStep` steps down.
void offlineHubRows(QList<QPair<QString, BusinessKind>> hubs, const QList<QSize> &sizes, int lastStep,
                    const QList<QPair<QList<QPair<QString, BusinessKind>>, QList<QSize>>> &more = {})
{
    QTest::addColumn<QString>("hub");
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("wheelSteps");
    for (const HubPins &p : pins())
        if (p.kind == BusinessKind::Hotel)
            hubs.append({p.hub, BusinessKind::Hotel});
    QList<QPair<QList<QPair<QString, BusinessKind>>, QList<QSize>>> all{{hubs, sizes}};
    all << more;
    for (const auto &[these, at] : std::as_const(all))
        for (const auto &[hub, kind] : these)
            for (const QSize size : at)
                for (int steps = 0; steps <= lastStep; ++steps)
                    QTest::addRow("%s %dx%d step %d", qPrintable(hub), size.width(), size.height(), steps)
                        << hub << kind << size << steps;
}

// The row's hub opened offline (as above) and scrolled its wheel steps down.
QScrollArea *scrolledOfflineHub(AppHarness &app)
{
    QFETCH(QString, hub);
    QFETCH(BusinessKind, kind);
    QFETCH(int, wheelSteps);
    QScrollArea *scroll = offlineFeesHub(app, hub, kind);
    if (!scroll)
        return nullptr;
    QScrollBar *bar = scroll->verticalScrollBar();
    bar->setValue(wheelSteps * QApplication::wheelScrollLines() * bar->singleStep());
    app.settle();
    return scroll;
}

// What the stack floating over a page covers, in `window`'s coordinates.
QRegion coveredBy(const QWidget *stack, QWidget *window)
{
    return (stack->mask().isEmpty() ? QRegion(stack->rect()) : stack->mask()).translated(stack->mapTo(window, QPoint()));
}

// What of `w` shows in `scroll`'s view, in `window`'s coordinates.
QRect shownIn(const QWidget *w, const QAbstractScrollArea *scroll, QWidget *window)
{
    return QRect(w->mapTo(window, QPoint()), w->size())
           & QRect(scroll->viewport()->mapTo(window, QPoint()), scroll->viewport()->size());
}

// A library hub signed in, opened and loaded: its app bar title (null when any step failed).
static QLabel *libraryHubTitle(AppHarness &app, const QString &hub, RecordHubScreen *&page)
{
    app.signIn(BusinessKind::Library);
    page = app.open<RecordHubScreen>(hub, BusinessKind::Library);
    if (!page || !app.waitFor([&] { return !page->isLoading(); }))
        return nullptr;
    app.settle();
    return page->findChild<QLabel *>(QStringLiteral("shellTitle"));
}

class TestHubs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void everyHub_data()
    {
        QTest::addColumn<QString>("hub");
        QTest::addColumn<BusinessKind>("kind");
        TestEnv env;
        QList<QPair<QString, BusinessKind>> found;
        for (const ScreenEntry &entry : ScreenCatalogue::entries()) {
            for (BusinessKind kind : entry.kind ? QList<BusinessKind>{*entry.kind} : QList<BusinessKind>(BusinessKinds::all().begin(), BusinessKinds::all().end())) {
                QWidget *page = ScreenCatalogue::build(entry.name, ScreenContext::current(kind));
                if (qobject_cast<RecordHubScreen *>(page))
                    found.append({entry.name, kind});
                delete page;
            }
        }
        for (const auto &[hub, kind] : found)
            QTest::addRow("%s %s", qPrintable(hub), qPrintable(BusinessKinds::category(kind))) << hub << kind;
        // A hub pinned down that the catalogue no longer builds fails here.
        for (const HubPins &p : pins())
            if (!found.contains(qMakePair(p.hub, p.kind)))
                QTest::addRow("%s %s (pinned)", qPrintable(p.hub), qPrintable(BusinessKinds::category(p.kind))) << p.hub << p.kind;
    }

    // Every hub on a phone's width: nothing holds the page wider than its
    // window, so it never scrolls sideways (a heading wraps instead).
    void everyHubFitsAPhone_data() { everyHub_data(); }
    void everyHubFitsAPhone()
    {
        AppHarness app({360, 640}, AppHarness::Backend::StandIn);
        RecordHubScreen *page = rowsHub(app);
        QVERIFY(page);
        app.settle();
        VERIFY_WIDTH_KEPT(app);
        for (QScrollArea *area : page->findChildren<QScrollArea *>())
            if (area->isVisible()) {
                QVERIFY2(area->horizontalScrollBar()->maximum() == 0,
                         qPrintable(QStringLiteral("%1 scrolls sideways by %2").arg(area->objectName()).arg(area->horizontalScrollBar()->maximum())));
            }
    }

    // Every card of every hub, on two phones' widths and a desktop's: its
    // picture and its words stand apart, each whole inside the card, and no
    // word is cut but with an ellipsis.
    void everyHubCardKeepsItsWordsOffItsPicture_data() { everyHub_data(); }
    void everyHubCardKeepsItsWordsOffItsPicture()
    {
        AppHarness app({360, 640}, AppHarness::Backend::StandIn);
        RecordHubScreen *page = rowsHub(app);
        QVERIFY(page);
        static const QStringList partNames{"hubCardPicture", "hubCardTitle", "hubCardLine", "hubCardDescription", "hubCardPill"};
        for (const QSize size : {QSize(360, 640), QSize(420, 800), QSize(1400, 900)}) {
            app.resize(size);
            app.settle();
            for (QWidget *card : page->cards()) {
                const QString at = QStringLiteral("%1 at %2x%3").arg(card->property("cardKey").toString()).arg(size.width()).arg(size.height());
                QList<QPair<QString, QRect>> parts;
                for (QWidget *part : card->findChildren<QWidget *>())
                    if (part->isVisible() && partNames.contains(part->objectName()))
                        parts.append({part->objectName(), QRect(part->mapTo(card, QPoint()), part->size())});
                QVERIFY2(parts.size() >= 2, qPrintable(at));
                for (int i = 0; i < parts.size(); ++i) {
                    QVERIFY2(card->rect().contains(parts[i].second),
                             qPrintable(QStringLiteral("%1: %2 out of the card").arg(at, parts[i].first)));
                    for (int j = i + 1; j < parts.size(); ++j)
                        QVERIFY2(!parts[i].second.intersects(parts[j].second),
                                 qPrintable(QStringLiteral("%1: %2 over %3").arg(at, parts[i].first, parts[j].first)));
                }
                const QStringList cut = TextFits::cut(card);
                QVERIFY2(cut.isEmpty(), qPrintable(at + ": " + cut.join(QStringLiteral("; "))));
            }
        }
    }

    void everyHub()
    {
        QFETCH(QString, hub);
        QFETCH(BusinessKind, kind);
        AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
        app.signIn(kind);
        auto *page = app.open<RecordHubScreen>(hub, kind);
        QVERIFY2(page, qPrintable(hub + " is no hub"));
        QCOMPARE(page->objectName(), hub);
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
        const RecordHubSetup &setup = page->setup();
        const HubPins *pinned = pinsOf(hub, kind);

        // Its own drawer entry, and only it, is shown selected.
        QStringList selected, selectedKeys;
        for (const MenuEntry &e : page->profile().menu)
            if (e.selected) {
                selected << e.title;
                selectedKeys << e.key;
                if (pinned && pinned->ownEntryCloses)
                    QCOMPARE(e.action, MenuAction::CloseDrawer);
            }
        if (pinned && pinned->selected)
            QCOMPARE(selected, *pinned->selected);
        else if (!setup.ownMenuKey.isEmpty())
            QCOMPARE(selectedKeys, QStringList{setup.ownMenuKey});

        // Every entry of its drawer opens a screen of its kind (by name or
        // route), or is the shell's own: closing the drawer, a group, Log Out.
        for (const MenuEntry &top : page->profile().menu) {
            QList<MenuEntry> entries{top};
            entries += top.children;
            for (const MenuEntry &e : std::as_const(entries)) {
                if (!e.screen.isEmpty())
                    QVERIFY2(ScreenCatalogue::find(e.screen, kind), qPrintable(e.title + ": " + e.screen));
                else if (!e.route.isEmpty())
                    QVERIFY2(ScreenCatalogue::findRoute(e.route, kind), qPrintable(e.title + ": " + e.route));
                else
                    QVERIFY2(e.action == MenuAction::CloseDrawer || e.action == MenuAction::ToggleGroup
                                 || e.action == MenuAction::Logout,
                             qPrintable(e.title + " opens nothing"));
            }
        }

        // Every card names a screen of its kind.
        QStringList targets;
        for (const RecordHubCard &card : setup.cards) {
            const QString target = targetOf(card, kind);
            QVERIFY2(!target.isEmpty() || !card.key.isEmpty(), qPrintable(card.title + ": opens nothing"));
            if (!target.isEmpty())
                QVERIFY2(ScreenCatalogue::isBuilt(target, kind), qPrintable(card.title + ": " + target + " is not built"));
            targets << target;
        }
        if (pinned && !pinned->opens.isEmpty())
            QCOMPARE(targets, pinned->opens);

        // Columns: a bound's own width takes the narrower count unless the
        // hub counts from it; one past it takes the bound's.
        for (const auto &[width, columns] : setup.columnsAbove) {
            QCOMPARE(RecordHubScreen::columnsFor(setup, width + 1), columns);
            if (!setup.columnsFrom)
                QVERIFY(RecordHubScreen::columnsFor(setup, width) < columns);
            else
                QCOMPARE(RecordHubScreen::columnsFor(setup, width), columns);
        }
        if (pinned)
            for (const auto &[width, columns] : pinned->columnsAt)
                QCOMPARE(RecordHubScreen::columnsFor(setup, width), columns);

        // The words it is given, where a person sees them (frosted cards
        // paint their own).
        if (setup.welcomePanel && !setup.welcome.isEmpty()) {
            const QList<QLabel *> labels = page->findChildren<QLabel *>();
            const auto welcome = std::find_if(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == setup.welcome; });
            QVERIFY2(welcome != labels.end(), qPrintable(setup.welcome));
            VERIFY_SEEN(*welcome);
        }
        if (!setup.frosted) {
            QCOMPARE(page->cards().size(), setup.cards.size());
            for (int i = 0; i < setup.cards.size(); ++i) {
                QWidget *card = page->cards().at(i);
                auto *description = card->findChild<QLabel *>(QStringLiteral("hubCardDescription"));
                QCOMPARE(description != nullptr, !setup.cards[i].description.isEmpty());
                // A description held to some lines keeps its whole words (cut where it shows).
                if (description) {
                    const auto *clamped = dynamic_cast<const ClampedLabel *>(description);
                    QCOMPARE(clamped ? clamped->fullText() : description->text(), setup.cards[i].description);
                }
                auto *pill = card->findChild<QLabel *>(QStringLiteral("hubCardPill"));
                QCOMPARE(pill != nullptr, !setup.cardPill.isEmpty());
                if (pill) {
                    QString words = setup.cardPill;
                    words.replace(QStringLiteral("%first"), setup.cards[i].title.section(QLatin1Char(' '), 0, 0));
                    QVERIFY2(pill->text().startsWith(words), qPrintable(pill->text()));
                    if (pinned && !pinned->pill.isEmpty())
                        QCOMPARE(pill->text(), pinned->pill);
                }
            }
        }

        // A white card's picture and words stand in its middle from top to
        // bottom, at every width: what its height leaves is shared above and
        // below them, not left empty under the last line. A picture across
        // the card heads it instead, at the card's top inset.
        if (!setup.frosted) {
            for (const int width : {1280, 1366, 1920, 420}) {
                app.resize(QSize(width, 900));
                app.settle();
                for (QWidget *card : page->cards()) {
                    if (card->property("rowCard").toBool())
                        continue;
                    QRect content;
                    for (QWidget *part : card->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                        if (part->isVisible() && part->objectName().startsWith(QLatin1String("hubCard")))
                            content |= part->geometry();
                    QVERIFY(!content.isEmpty());
                    const int above = content.top();
                    const int below = card->height() - content.bottom() - 1;
                    if (setup.widePictureHeight > 0) {
                        QCOMPARE(card->findChild<QWidget *>(QStringLiteral("hubCardPicture"))->y(), above);
                        QVERIFY2(above <= 20, qPrintable(QStringLiteral("%1 above the picture").arg(above)));
                        continue;
                    }
                    QVERIFY2(qAbs(above - below) <= 8, qPrintable(QStringLiteral("%1 at %2: %3 above, %4 below")
                                                                      .arg(card->property("cardKey").toString())
                                                                      .arg(width)
                                                                      .arg(above)
                                                                      .arg(below)));
                }
            }
        }

        // On a wide screen the column is capped as the dashboard's page and
        // centred, or spans the window where the hub takes all of it.
        app.resize(QSize(1920, 1000));
        app.settle();
        QWidget *body = page->findChild<QWidget *>(QStringLiteral("hubBody"));
        QVERIFY(body);
        const QWidget *holder = body->parentWidget();
        QCOMPARE(body->width(), setup.maxWidth > 0 ? setup.maxWidth : holder->width());
        QVERIFY(qAbs(body->x() - (holder->width() - body->x() - body->width())) <= 1);
        app.resize(QSize(1280, 800));
        app.settle();

        // Each card opens the screen it names.
        for (int i = 0; i < setup.cards.size(); ++i) {
            if (targets[i].isEmpty())
                continue;
            QWidget *hubPage = app.top();
            QCOMPARE(hubPage, static_cast<QWidget *>(page));
            page->open(setup.cards[i]);
            QVERIFY2(app.waitFor([&] { return app.top() != page; }), qPrintable(targets[i]));
            QCOMPARE(app.top()->objectName(), targets[i]);
            if (setup.cardsTakeHubsPlace)
                break; // the hub is gone
            app.nav().pop();
            QVERIFY(app.waitFor([&] { return app.top() == page; }));
        }
    }

    void addedMenuEntryReachesHub_data() { everyHub_data(); }

    // A hub that reorders or trims its kind's menu still shows an entry a
    // feature adds later; only a menu of the hub's own (the support centre's)
    // leaves it out.
    void addedMenuEntryReachesHub()
    {
        QFETCH(QString, hub);
        QFETCH(BusinessKind, kind);
        TestEnv env;
        std::unique_ptr<QWidget> built(ScreenCatalogue::build(hub, ScreenContext::current(kind)));
        auto *page = qobject_cast<RecordHubScreen *>(built.get());
        QVERIFY2(page, qPrintable(hub + " is no hub"));
        const RecordHubSetup &setup = page->setup();
        ShellProfile p = ShellProfile::sectionHub(kind, setup.title, setup.ownMenuKey);
        const int logout = ShellMenu::indexOf(p.menu, "logout");
        p.menu.insert(logout, ShellMenu::entry(0xe145, "Added Entry", "AddedEntryScreen"));
        if (setup.shellChanges)
            setup.shellChanges(p);
        const bool shown = std::any_of(p.menu.begin(), p.menu.end(),
                                       [](const MenuEntry &e) { return e.key == QLatin1String("AddedEntryScreen"); });
        QCOMPARE(shown, hub != QLatin1String("CustomerSupportScreen"));
    }

    // Hubs whose cards keep their ratio at every width: the columns, each
    // card's width to height and the gaps both ways as laid out; the welcome
    // card or none, and the line under the heading where a person sees it.
    void cardShapes_data()
    {
        QTest::addColumn<QString>("hub");
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("height");
        const auto gym = BusinessKind::Gym;
        const auto library = BusinessKind::Library;
        for (const auto &[width, columns] : QList<QPair<int, int>>{{1920, 4}, {1366, 4}, {1201, 4}, {1200, 3}, {901, 3},
                                                                   {900, 2}, {601, 2}, {600, 1}, {420, 1}})
            QTest::addRow("members %d", width) << "GymMemberInfoScreen" << gym << width << columns << 0.8 << 12 << 900;
        for (const auto &[width, columns] : QList<QPair<int, int>>{{1920, 2}, {1280, 2}, {640, 2}, {639, 1}, {420, 1}})
            QTest::addRow("books %d", width) << "BookInfoScreen" << library << width << columns << (columns == 2 ? 1.2 : 1.4) << 16 << 900;
        for (const auto &[width, columns] : QList<QPair<int, int>>{{1366, 4}, {1201, 4}, {1200, 3}, {801, 3}, {800, 2},
                                                                   {601, 2}, {600, 1}, {420, 1}})
            QTest::addRow("library members %d", width) << "MemberInfoScreen" << library << width << columns << 0.8 << 12 << 900;
        for (const auto &[width, columns] : QList<QPair<int, int>>{{1280, 2}, {640, 2}, {639, 1}, {420, 1}})
            QTest::addRow("fee reminders %d", width) << "FeesReminderInfoScreen" << library << width << columns
                                                     << (columns == 2 ? 1.2 : 1.4) << 16 << 900;
        // A short window's scroll bar takes nothing from the count: still two.
        QTest::addRow("fee reminders 640 short") << "FeesReminderInfoScreen" << library << 640 << 2 << 1.2 << 16 << 500;
        QTest::addRow("books 640 short") << "BookInfoScreen" << library << 640 << 2 << 1.2 << 16 << 500;
        QTest::addRow("lending 632 short") << "IssueBookInfoScreen" << library << 632 << 2 << 1.1 << 16 << 500;
        // The lending hub's inset is 16: two columns once its grid has 600.
        for (const auto &[width, columns] : QList<QPair<int, int>>{{1920, 2}, {1280, 2}, {632, 2}, {631, 1}, {420, 1}})
            QTest::addRow("lending %d", width) << "IssueBookInfoScreen" << library << width << columns
                                               << (columns == 2 ? 1.1 : 1.2) << 16 << 900;
    }

    void cardShapes()
    {
        QFETCH(QString, hub);
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(double, ratio);
        QFETCH(int, gap);
        QFETCH(int, height);
        AppHarness app({width, height}, AppHarness::Backend::StandIn);
        app.signIn(kind);
        auto *page = app.open<RecordHubScreen>(hub, kind);
        QVERIFY(page);
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
        app.settle();
        QCOMPARE(page->columns(), columns);
        const QList<QWidget *> cards = page->cards();
        QVERIFY(cards.size() >= 2);
        for (QWidget *card : cards) {
            const double shown = double(card->width()) / card->height();
            QVERIFY2(qAbs(shown - ratio) < 0.02, qPrintable(QStringLiteral("%1 x %2").arg(card->width()).arg(card->height())));
        }
        // Beside each other, and one row under the other.
        if (columns > 1)
            QCOMPARE(cards[1]->geometry().left() - cards[0]->geometry().right() - 1, gap);
        if (cards.size() > columns)
            QCOMPARE(cards[columns]->geometry().top() - cards[0]->geometry().bottom() - 1, gap);

        const RecordHubSetup &setup = page->setup();
        auto *welcome = page->findChild<QWidget *>(QStringLiteral("welcomePanel"));
        QVERIFY(welcome);
        if (hub == "IssueBookInfoScreen") {
            QVERIFY(!welcome->isVisible());
        } else {
            VERIFY_SEEN(welcome);
            if (hub == "BookInfoScreen" || hub == "MemberInfoScreen" || hub == "FeesReminderInfoScreen")
                VERIFY_SEEN(page->findChild<QWidget *>(QStringLiteral("hubWelcomeTile"))); // the waving hand
        }
        if (hub == "MemberInfoScreen" || hub == "FeesReminderInfoScreen") {
            // The grid follows the welcome card with no words between them.
            const int welcomeBottom = welcome->mapTo(page, QPoint(0, welcome->height())).y();
            const int gridTop = cards[0]->mapTo(page, QPoint(0, 0)).y();
            for (QLabel *label : page->findChildren<QLabel *>()) {
                if (!label->isVisibleTo(page) || label->text().isEmpty())
                    continue;
                const int top = label->mapTo(page, QPoint(0, 0)).y();
                QVERIFY2(top + label->height() <= welcomeBottom || top >= gridTop, qPrintable(label->text()));
            }
            // An arrow badge in each card's upper right corner, on a disc of its accent.
            for (QWidget *card : cards) {
                const QImage shot = card->grab().toImage().convertToFormat(QImage::Format_RGB32);
                const qreal dpr = shot.devicePixelRatio();
                const QColor badge(shot.pixel(int((card->width() - 29) * dpr), int(20 * dpr)));
                const QColor plain(shot.pixel(int(29 * dpr), int(20 * dpr)));
                const int apart = qAbs(badge.red() - plain.red()) + qAbs(badge.green() - plain.green()) + qAbs(badge.blue() - plain.blue());
                QVERIFY2(apart > 20, qPrintable(badge.name() + " on " + plain.name()));
            }
        }
        const QHash<QString, QString> lines{{"BookInfoScreen", "Manage your book inventory and track book data"},
                                            {"IssueBookInfoScreen", "Manage book issues and returns efficiently"}};
        if (lines.contains(hub)) {
            auto *line = page->findChild<QLabel *>(QStringLiteral("hubHeadingLine"));
            QVERIFY(line);
            QCOMPARE(line->text(), lines[hub]);
            VERIFY_SEEN(line);
            QCOMPARE(setup.frosted, true);
        }
    }

    // The gym's fees and reminders hub: each card's picture across its inner
    // width, 140 high, over a line of title, a line of subtitle and at most
    // two of description; columns by the window's width, 16 apart, each
    // card 0.85 as wide as high; nothing cut but with an ellipsis.
    void gymRemindersCards_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("columns");
        QTest::newRow("1400x900") << QSize(1400, 900) << 3;
        QTest::newRow("900x700") << QSize(900, 700) << 2;
        QTest::newRow("420x800") << QSize(420, 800) << 1;
        QTest::newRow("360x640") << QSize(360, 640) << 1;
    }
    void gymRemindersCards()
    {
        QFETCH(QSize, window);
        QFETCH(int, columns);
        AppHarness app(window, AppHarness::Backend::StandIn);
        RecordHubScreen *page = loadedHub(app, QStringLiteral("GymFeesReminderInfoScreen"), BusinessKind::Gym);
        QVERIFY(page);
        app.settle();
        QCOMPARE(page->columns(), columns);
        const QList<QWidget *> cards = page->cards();
        QCOMPARE(cards.size(), 2);
        if (columns > 1)
            QCOMPARE(cards[1]->geometry().left() - cards[0]->geometry().right() - 1, 16);
        else
            QCOMPARE(cards[1]->geometry().top() - cards[0]->geometry().bottom() - 1, 16);
        const QHash<QString, QPair<int, int>> lines{
            {"hubCardTitle", {1, 1}}, {"hubCardLine", {1, 1}}, {"hubCardDescription", {1, 2}}};
        for (QWidget *card : cards) {
            const QString at = card->property("cardKey").toString();
            const double shown = double(card->width()) / card->height();
            QVERIFY2(qAbs(shown - 0.85) < 0.01, qPrintable(QStringLiteral("%1: %2 x %3").arg(at).arg(card->width()).arg(card->height())));
            auto *picture = card->findChild<QWidget *>(QStringLiteral("hubCardPicture"));
            QVERIFY(picture);
            QVERIFY(picture->isVisible());
            // Across the card's whole width at its top.
            const QRect pictureRect(picture->mapTo(card, QPoint()), picture->size());
            QCOMPARE(pictureRect, QRect(0, 0, card->width(), 140));
            for (auto it = lines.begin(); it != lines.end(); ++it) {
                auto *label = card->findChild<QLabel *>(it.key());
                QVERIFY2(label && label->isVisible(), qPrintable(at + ": " + it.key()));
                QVERIFY2(label->y() >= pictureRect.bottom(), qPrintable(at + ": " + it.key() + " over the picture"));
                const qsizetype drawn = TextFits::linesOf(label).size();
                QVERIFY2(drawn >= it->first && drawn <= it->second,
                         qPrintable(QStringLiteral("%1: %2 in %3 lines").arg(at, it.key()).arg(drawn)));
            }
            const QStringList cut = TextFits::cut(card);
            QVERIFY2(cut.isEmpty(), qPrintable(at + ": " + cut.join(QStringLiteral("; "))));
        }
    }

    // A picture that could not be had shows its mark; a hub opened again
    // asks for it again, and shows it once it comes.
    void hubOpenedAgainAsksForAFailedPicture()
    {
        AppHarness app({1400, 900});
        const QString path = QStringLiteral("/institute/folder_images/see-fees-list.jpg");
        app.server().on("GET", path, ScriptedServer::json(404, R"({"error":"not here"})"));
        RecordHubScreen *first = loadedHub(app, QStringLiteral("GymFeesReminderInfoScreen"), BusinessKind::Gym);
        QVERIFY(first);
        const ImageStore::Source source = ImageStore::Source::servicePicture(path);
        QVERIFY(app.waitFor([&] { return ImageStore::instance().state(source) == ImageStore::State::Failed; }));
        app.server().on("GET", path, ScriptedServer::Reply{200, TestPictures::named("x.jpg"), "image/jpeg"});
        auto *again = app.open<RecordHubScreen>(QStringLiteral("GymFeesReminderInfoScreen"), BusinessKind::Gym);
        QVERIFY(again && app.waitFor([&] { return !again->isLoading(); }));
        QVERIFY(app.waitFor([&] { return ImageStore::instance().state(source) == ImageStore::State::Ready; }));
        QCOMPARE(app.server().requestsTo(path).size(), 2);
    }

    // The gym's fees and reminders hub in its own colours: the bar filled
    // navy with its lower corners rounded and the white title in its
    // middle, the floating search navy, the page's light grey ground, the
    // welcome shaded from navy to steel blue; offline the mark after the title.
    void gymRemindersFrame_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1400x900") << QSize(1400, 900);
        QTest::newRow("900x700") << QSize(900, 700);
    }
    void gymRemindersFrame()
    {
        QFETCH(QSize, window);
        const QColor navy(0x1A, 0x2A, 0x3A), steel(0x4A, 0x6F, 0xA5), ground(0xF5, 0xF7, 0xFA);
        const auto distance = [](const QColor &a, const QColor &b) {
            return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
        };
        AppHarness app(window, AppHarness::Backend::StandIn);
        RecordHubScreen *hub = loadedHub(app, QStringLiteral("GymFeesReminderInfoScreen"), BusinessKind::Gym);
        QVERIFY(hub);
        app.settle();
        // Where a part stands, as the window paints it.
        const auto painted = [&](QWidget *part) {
            return app.window()->grab(QRect(part->mapTo(app.window(), QPoint()), part->size())).toImage();
        };
        const auto at = [](const QImage &image, int x, int y) {
            return image.pixelColor(QPoint(x, y) * image.devicePixelRatio());
        };

        auto *bar = hub->findChild<QWidget *>(QStringLiteral("shellAppBar"));
        QVERIFY(bar);
        VERIFY_SEEN(bar);
        const QImage barImage = painted(bar);
        const QColor middle = at(barImage, bar->width() * 2 / 3, bar->height() - 2);
        QVERIFY2(distance(middle, navy) < 8, qPrintable(middle.name()));
        for (const int x : {0, bar->width() - 1}) {
            const QColor corner = at(barImage, x, bar->height() - 1);
            QVERIFY2(distance(corner, navy) > 40, qPrintable(corner.name()));
        }
        auto *title = hub->findChild<QLabel *>(QStringLiteral("shellTitle"));
        QVERIFY(title);
        VERIFY_SEEN(title);
        QCOMPARE(title->text(), QStringLiteral("Fees & Reminder Information"));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::white));
        const int centre = title->mapTo(bar, title->rect().center()).x();
        QVERIFY2(std::abs(centre - bar->width() / 2) <= 4, qPrintable(QString::number(centre)));

        auto *fab = hub->findChild<QWidget *>(QStringLiteral("floatingSearchButton"));
        QVERIFY(fab);
        VERIFY_SEEN(fab);
        const QColor fill = at(fab->grab().toImage(), fab->width() / 2, 8);
        QVERIFY2(distance(fill, navy) < 30, qPrintable(fill.name()));

        auto *welcome = hub->findChild<QWidget *>(QStringLiteral("welcomePanel"));
        QVERIFY(welcome);
        VERIFY_SEEN(welcome);
        const QImage shaded = painted(welcome);
        // Its upper left and lower right, inside the rounded corners.
        const QColor first = at(shaded, 14, 14);
        const QColor last = at(shaded, welcome->width() - 15, welcome->height() - 15);
        QVERIFY2(distance(first, navy) < 12 && distance(last, steel) < 12, qPrintable(first.name() + " " + last.name()));
        // The page between the welcome and the heading, and beside the cards.
        const QColor under = at(painted(hub->findChild<QWidget *>(QStringLiteral("hubBody"))), welcome->x() + welcome->width() / 2,
                                welcome->geometry().bottom() + 6);
        QVERIFY2(distance(under, ground) < 2, qPrintable(under.name()));

        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        auto *mark = hub->findChild<QLabel *>(QStringLiteral("offlineIcon"));
        QVERIFY(mark);
        VERIFY_SEEN(mark);
        QVERIFY2(mark->mapTo(bar, QPoint()).x() >= title->mapTo(bar, QPoint(title->width(), 0)).x(),
                 "the no-wifi mark is not after the title");
    }

    // The gym fee hubs' welcome panels, top to bottom: each its own first
    // line, the user's name, then its line.
    void gymFeeHubsWelcome_data()
    {
        QTest::addColumn<QString>("hub");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("fees") << "GymCreateFeesInfoScreen" << "Fees Management"
                              << "Manage member fees, create receipts, and customize templates";
        QTest::newRow("fees and reminders") << "GymFeesReminderInfoScreen" << "Welcome back,"
                                            << "Manage fees and reminders for your gym members";
    }
    void gymFeeHubsWelcome()
    {
        QFETCH(QString, hub);
        QFETCH(QString, first);
        QFETCH(QString, last);
        AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
        RecordHubScreen *page = loadedHub(app, hub, BusinessKind::Gym);
        QVERIFY(page);
        app.settle();
        auto *welcome = page->findChild<QWidget *>(QStringLiteral("welcomePanel"));
        QVERIFY(welcome);
        QList<QLabel *> shown = welcome->findChildren<QLabel *>();
        std::sort(shown.begin(), shown.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
        QCOMPARE(shown.size(), 3);
        for (QLabel *label : shown)
            VERIFY_SEEN(label);
        QCOMPARE(shown[0]->text(), first);
        QCOMPARE(shown[1]->objectName(), QStringLiteral("hubWelcomeName"));
        QVERIFY(!shown[1]->text().isEmpty());
        QCOMPARE(shown[2]->text(), last);
    }

    // The same hub's loading view, as it stands while no one is signed in:
    // on the light grey ground a navy tile with a white mark, the product's
    // name in navy, an orange ring.
    void gymRemindersLoading()
    {
        const QColor navy(0x1A, 0x2A, 0x3A), orange(0xFF, 0x6B, 0x35), ground(0xF5, 0xF7, 0xFA);
        AppHarness app({1400, 900}, AppHarness::Backend::StandIn);
        QPointer<RecordHubScreen> hub = app.open<RecordHubScreen>(QStringLiteral("GymFeesReminderInfoScreen"), BusinessKind::Gym);
        QVERIFY(hub);
        QVERIFY(hub->isLoading());
        // How much of a part is drawn within a few steps of a colour.
        const auto inked = [](QWidget *part, const QColor &colour) {
            const QImage drawn = part->grab().toImage();
            int count = 0;
            for (int x = 0; x < drawn.width(); ++x)
                for (int y = 0; y < drawn.height(); ++y) {
                    const QColor c = drawn.pixelColor(x, y);
                    count += qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 24;
                }
            return count;
        };
        auto *view = hub->findChild<QWidget *>(QStringLiteral("hubLoadingView"));
        auto *tile = hub->findChild<QWidget *>(QStringLiteral("hubLoadingTile"));
        auto *product = hub->findChild<QLabel *>(QStringLiteral("hubLoadingProduct"));
        auto *ring = hub->findChild<QWidget *>(QStringLiteral("hubLoadingRing"));
        QVERIFY(view && tile && product && ring);
        QCOMPARE(view->palette().color(QPalette::Window), ground);
        QVERIFY2(inked(tile, navy) > tile->width() * tile->height() / 2, "the tile is not navy");
        QVERIFY2(inked(tile, Qt::white) > 20, "no white mark on the tile");
        QCOMPARE(product->text(), QStringLiteral("tessarivolund"));
        QCOMPARE(product->palette().color(QPalette::WindowText), navy);
        QVERIFY2(inked(ring, orange) > 20, "the ring is not orange");
    }

    // The library's fee hubs scroll with the glass kit's slim bar: a faint
    // ink thumb darker than the page it runs over, not a light thumb on a
    // darker track that reads the wrong way round.
    void libraryFeeHubsScrollBar_data()
    {
        QTest::addColumn<QString>("hub");
        QTest::addColumn<QSize>("window");
        for (const QString hub : {"FeesReminderInfoScreen", "CreateFeesInfoScreen"})
            for (const QSize window : {QSize(1400, 600), QSize(420, 800)})
                QTest::addRow("%s %dx%d", qPrintable(hub), window.width(), window.height()) << hub << window;
    }
    void libraryFeeHubsScrollBar()
    {
        QFETCH(QString, hub);
        QFETCH(QSize, window);
        AppHarness app(window, AppHarness::Backend::StandIn);
        QVERIFY(loadedHub(app, hub, BusinessKind::Library));
        app.settle();
        QScrollArea *scroll = hubScroll(app);
        QVERIFY(scroll);
        QScrollBar *bar = scroll->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        VERIFY_SEEN(bar);
        QVERIFY2(bar->width() <= 10, qPrintable(QString::number(bar->width())));
        const QImage drawn = app.window()->grab(QRect(bar->mapTo(app.window(), QPoint()), bar->size())).toImage();
        const qreal dpr = drawn.devicePixelRatio();
        // At the top the thumb (the page is at its start), at the foot the track.
        const QColor thumb = drawn.pixelColor(QPoint(bar->width() / 2, 12) * dpr);
        const QColor track = drawn.pixelColor(QPoint(bar->width() / 2, bar->height() - 12) * dpr);
        QVERIFY2(thumb.lightness() + 20 < track.lightness(), qPrintable(thumb.name() + " on " + track.name()));
    }

    // The library's glass hubs: the title's size on each side of 600, and
    // offline the banner over the page in the words of the no-internet
    // message.
    void libraryGlassHubWords_data()
    {
        QTest::addColumn<QString>("hub");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("titleSize");
        for (const QString hub : {"NotesInfoScreen", "FeesReminderInfoScreen", "BookInfoScreen", "IssueBookInfoScreen"})
            for (const auto &[width, size] : QList<QPair<int, int>>{{1400, 18}, {600, 18}, {599, 16}, {420, 16}})
                QTest::addRow("%s %d", qPrintable(hub), width) << hub << width << size;
        // Its title keeps the shell's size; only its banner is pinned here.
        QTest::addRow("employee attendance") << "AttendanceInfoScreen" << 1400 << 0;
    }

    void libraryGlassHubWords()
    {
        QFETCH(QString, hub);
        QFETCH(int, width);
        QFETCH(int, titleSize);
        AppHarness app({width, 800}, AppHarness::Backend::StandIn);
        RecordHubScreen *page = nullptr;
        QLabel *title = libraryHubTitle(app, hub, page);
        QVERIFY(title);
        VERIFY_SEEN(title);
        if (titleSize)
            QCOMPARE(title->property("typeSize").toInt(), titleSize);
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        auto *words = page->findChild<QLabel *>(QStringLiteral("noInternetText"));
        QVERIFY(words);
        VERIFY_SEEN(words);
        QCOMPARE(words->text(), QStringLiteral("No internet connection. Some features may not work."));
    }

    // The library's book hubs in the library's ink; offline a card opens
    // nothing and says why, and only the lending hub's search still opens.
    void libraryBookHubsOffline_data()
    {
        QTest::addColumn<QString>("hub");
        QTest::addColumn<bool>("searchOpens");
        QTest::newRow("books") << "BookInfoScreen" << false;
        QTest::newRow("lending") << "IssueBookInfoScreen" << true;
    }
    void libraryBookHubsOffline()
    {
        QFETCH(QString, hub);
        QFETCH(bool, searchOpens);
        AppHarness app({1280, 820}, AppHarness::Backend::StandIn);
        RecordHubScreen *page = nullptr;
        QLabel *title = libraryHubTitle(app, hub, page);
        QVERIFY(title);
        const QColor ink(0x02, 0x2F, 0x40);
        QCOMPARE(title->palette().color(QPalette::WindowText), ink);
        // "Book Transactions" too (the books hub's heading has no colour of its own).
        if (hub == QLatin1String("IssueBookInfoScreen")) {
            auto *heading = page->findChild<QLabel *>(QStringLiteral("hubHeading"));
            QVERIFY(heading);
            QCOMPARE(heading->palette().color(QPalette::WindowText), ink);
        }
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        const QString offline("No internet connection. Some features may not work.");
        const auto before = app.snacks().count(offline);
        QVERIFY(app.click(page->cards().at(0)));
        app.settle();
        QCOMPARE(app.top(), page);
        QCOMPARE(app.snacks().count(offline), before + 1);
        auto *search = page->findChild<QWidget *>(QStringLiteral("searchButton"));
        QVERIFY(search);
        QVERIFY(app.click(search));
        app.settle();
        QCOMPARE(app.top() != page, searchOpens);
    }

    // A hub's title stays whole beside the lost connection's mark on a
    // phone's width: the centring gives way first, then the title shrinks,
    // then it takes two lines.
    void titleWholeBesideTheOfflineMark_data()
    {
        QTest::addColumn<QString>("hub");
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        const QList<QPair<QString, BusinessKind>> hubs{{"GymNotesInfoScreen", BusinessKind::Gym},
                                                       {"AttendanceInfoScreen", BusinessKind::Gym},
                                                       {"GymFeesReminderInfoScreen", BusinessKind::Gym},
                                                       {"BookInfoScreen", BusinessKind::Library},
                                                       {"IssueBookInfoScreen", BusinessKind::Library},
                                                       {"NotesInfoScreen", BusinessKind::Library},
                                                       {"GuestInfoScreen", BusinessKind::Hotel}};
        for (const auto &[hub, kind] : hubs)
            for (const int width : {420, 360})
                QTest::addRow("%s %d", qPrintable(hub), width) << hub << kind << width;
    }

    void titleWholeBesideTheOfflineMark()
    {
        QFETCH(QString, hub);
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        AppHarness app({width, 800}, AppHarness::Backend::StandIn);
        app.signIn(kind);
        QWidget *page = app.open(hub, kind);
        QVERIFY(page);
        QLabel *title = nullptr;
        QVERIFY(app.waitFor([&] {
            title = page->findChild<QLabel *>(QStringLiteral("shellTitle"));
            return title && title->isVisible() && !title->text().isEmpty();
        }));
        app.settle();
        for (const bool online : {true, false}) {
            app.env.connectivity.set({online ? NetworkKind::Wifi : NetworkKind::None});
            app.settle();
            app.advance(500);
            QVERIFY2(!title->property("elided").toBool(), qPrintable(title->text() + (online ? " online" : " offline")));
            QVERIFY(title->height() >= title->fontMetrics().height());
        }
    }

    // The library's member hub: its title 18 from 600 up and 16 below, and
    // each card's picture (3:2 from the stand-in) whole inside its square,
    // the square's tint above and below it, not cropped to fill.
    void libraryMembersLook_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("titleSize");
        QTest::newRow("1366") << 1366 << 18;
        QTest::newRow("600") << 600 << 18;
        QTest::newRow("599") << 599 << 16;
        QTest::newRow("420") << 420 << 16;
    }

    void libraryMembersLook()
    {
        QFETCH(int, width);
        QFETCH(int, titleSize);
        AppHarness app({width, 900}, AppHarness::Backend::StandIn);
        RecordHubScreen *page = nullptr;
        QLabel *title = libraryHubTitle(app, QStringLiteral("MemberInfoScreen"), page);
        QVERIFY(title);
        VERIFY_SEEN(title);
        QCOMPARE(title->property("typeSize").toInt(), titleSize);
        QCOMPARE(title->text(), QStringLiteral("Member Information")); // whole, not cut

        const QList<QWidget *> pictures = page->findChildren<QWidget *>(QStringLiteral("hubCardPicture"));
        QCOMPARE(pictures.size(), 4);
        for (const RecordHubCard &card : page->setup().cards) {
            const auto source = ImageStore::Source::servicePicture(card.picture);
            ImageStore::instance().request(source);
            QVERIFY(app.waitFor([&] { return ImageStore::instance().state(source) == ImageStore::State::Ready; }));
        }
        for (QWidget *picture : pictures) {
            const QImage shot = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const qreal dpr = shot.devicePixelRatio();
            const auto mostSaturated = [&](int y) {
                int most = 0;
                for (int x = 10; x < 90; x += 5)
                    most = qMax(most, QColor(shot.pixel(int(x * dpr), int(y * dpr))).hsvSaturation());
                return most;
            };
            QVERIFY2(mostSaturated(5) < 80, "the picture is cropped to fill its square");
            QVERIFY2(mostSaturated(30) > 100, "no picture in the middle of its square");
        }
    }

    // The lending hub's heading: its own type, colours and gaps; the books
    // hub keeps the kit's.
    void lendingHeading()
    {
        AppHarness app({1280, 900}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Library);
        auto *page = app.open<RecordHubScreen>(QStringLiteral("IssueBookInfoScreen"), BusinessKind::Library);
        QVERIFY(page);
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
        app.settle();
        auto *body = page->findChild<QWidget *>(QStringLiteral("hubBody"));
        auto *heading = page->findChild<QLabel *>(QStringLiteral("hubHeading"));
        auto *line = page->findChild<QLabel *>(QStringLiteral("hubHeadingLine"));
        QVERIFY(body && heading && line);
        VERIFY_SEEN(heading);
        QCOMPARE(heading->text(), QStringLiteral("Book Transactions"));
        QCOMPARE(heading->font().pixelSize(), 24);
        QCOMPARE(heading->font().weight(), QFont::Bold);
        QCOMPARE(heading->palette().color(QPalette::WindowText), Tokens::Glass::ink); // the hub's primary
        QCOMPARE(line->font().pixelSize(), 16);
        QCOMPARE(line->palette().color(QPalette::WindowText), Tokens::alpha(Tokens::Glass::slate, 179));
        const QList<QWidget *> cards = page->cards();
        QVERIFY(!cards.isEmpty());
        const auto inBody = [body](QWidget *w) { return QRect(w->mapTo(body, QPoint(0, 0)), w->size()); };
        QCOMPARE(inBody(heading).left(), 16);
        QCOMPARE(inBody(heading).top(), 16 + 20);
        QCOMPARE(inBody(line).top() - inBody(heading).bottom() - 1, 8);
        QCOMPARE(inBody(cards[0]).top() - inBody(line).bottom() - 1, 30);
        QCOMPARE(inBody(cards[0]).left(), 16);

        auto *books = app.open<RecordHubScreen>(QStringLiteral("BookInfoScreen"), BusinessKind::Library);
        QVERIFY(books);
        QVERIFY(app.waitFor([&] { return !books->isLoading(); }));
        auto *booksHeading = books->findChild<QLabel *>(QStringLiteral("hubHeading"));
        QVERIFY(booksHeading);
        QCOMPARE(booksHeading->font().pixelSize(), int(Tokens::Records::heading.px));
    }

    // The library's fees hub, while the cached account record announces a
    // newer build ("app_update" 1, true or yes in any case, nothing around
    // it): the notice at the top of the page in the record's words, else "A
    // new version of the app is available."; closed, it comes back when the
    // record is read again (a design saved, the business details closed);
    // its button opens App Update.
    // The library's fees hub: its cards one, two and three abreast at
    // grids of 599, 600, 899 and 900, 1.1 wide to high and 16 apart; its
    // heading with the line under it and no welcome panel; Quick Tips a
    // titled panel. Offline its own amber banner and title mark show in
    // room kept for them: the cards stay where they were.
    void libraryFeesHub_data()
    {
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("columns");
        QTest::newRow("599") << 599 << 1;
        QTest::newRow("600") << 600 << 2;
        QTest::newRow("899") << 899 << 2;
        QTest::newRow("900") << 900 << 3;
    }
    void libraryFeesHub()
    {
        QFETCH(int, grid);
        QFETCH(int, columns);
        AppHarness app({1280, 900}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Library);
        auto *hub = app.open<RecordHubScreen>(QStringLiteral("CreateFeesInfoScreen"), BusinessKind::Library);
        QVERIFY(hub);
        QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
        app.settle();
        const QList<QWidget *> cards = hub->cards();
        QCOMPARE(cards.size(), 3);
        QWidget *gridHolder = cards[0]->parentWidget();
        QScrollArea *scroll = nullptr;
        for (QWidget *w = gridHolder; w && !scroll; w = w->parentWidget())
            scroll = qobject_cast<QScrollArea *>(w);
        QVERIFY(scroll);
        // The grid's width with no scroll bar taking from it.
        const auto counted = [&] {
            return gridHolder->width() + scroll->maximumViewportSize().width() - scroll->viewport()->width();
        };
        // The window that gives the grid this width (insets aside).
        int window = grid + 60;
        for (int i = 0; i < 5 && counted() != grid; ++i) {
            app.resize({window, 900});
            app.settle();
            window += grid - counted();
        }
        QCOMPARE(counted(), grid);
        QCOMPARE(hub->columns(), columns);
        for (QWidget *card : cards) {
            const double shown = double(card->width()) / card->height();
            QVERIFY2(qAbs(shown - 1.1) < 0.02, qPrintable(QStringLiteral("%1 x %2").arg(card->width()).arg(card->height())));
        }
        if (columns > 1)
            QCOMPARE(cards[1]->geometry().left() - cards[0]->geometry().right() - 1, 16);
        else
            QCOMPARE(cards[1]->geometry().top() - cards[0]->geometry().bottom() - 1, 16);

        QVERIFY(!hub->findChild<QWidget *>(QStringLiteral("welcomePanel"))->isVisible());
        auto *heading = hub->findChild<QLabel *>(QStringLiteral("hubHeading"));
        auto *line = hub->findChild<QLabel *>(QStringLiteral("hubHeadingLine"));
        QVERIFY(heading && line);
        QCOMPARE(heading->text(), QStringLiteral("Fees Management"));
        QCOMPARE(line->text(), QStringLiteral("Create and manage fees for library members"));
        VERIFY_SEEN(heading);
        VERIFY_SEEN(line);
        QVERIFY(line->mapTo(hub, QPoint()).y() > heading->mapTo(hub, QPoint()).y());
        auto *tipsTitle = hub->findChild<QLabel *>(QStringLiteral("hubTipsTitle"));
        QVERIFY(tipsTitle);
        QCOMPARE(tipsTitle->text(), QStringLiteral("Quick Tips"));
        QVERIFY(hub->findChild<QLabel *>(QStringLiteral("hubTipsTitleMark")));
        QCOMPARE(hub->findChildren<QLabel *>(QStringLiteral("hubTip")).size(), 4);

        const QPoint cardAt = cards[0]->mapTo(hub, QPoint());
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        QVERIFY(!hub->isConnected());
        const QString words = QStringLiteral("No internet connection. Some features may not work.");
        auto *banner = hub->findChild<QLabel *>(QStringLiteral("noInternetText"));
        QVERIFY(banner);
        QCOMPARE(banner->text(), words);
        VERIFY_SEEN(banner);
        const QColor amber(0xB4, 0x53, 0x09);
        QCOMPARE(banner->palette().color(QPalette::WindowText), amber);
        // Above the heading, in the page's column.
        QVERIFY(banner->mapTo(hub, QPoint()).y() < heading->mapTo(hub, QPoint()).y());
        auto *mark = hub->findChild<QLabel *>(QStringLiteral("offlineIcon"));
        VERIFY_SEEN(mark);
        const QImage drawn = mark->pixmap().toImage();
        bool amberMark = false;
        for (int x = 0; x < drawn.width() && !amberMark; ++x)
            for (int y = 0; y < drawn.height() && !amberMark; ++y) {
                const QColor c = drawn.pixelColor(x, y);
                amberMark = c.alpha() > 200 && qAbs(c.red() - amber.red()) < 12 && qAbs(c.green() - amber.green()) < 12
                            && qAbs(c.blue() - amber.blue()) < 12;
            }
        QVERIFY2(amberMark, "the title's no-wifi mark is not dark amber");
        QCOMPARE(cards[0]->mapTo(hub, QPoint()), cardAt);
        VERIFY_SNACK_SEEN(app, words);

        app.env.connectivity.set({NetworkKind::Wifi});
        app.settle();
        QVERIFY(!banner->isVisible());
        QCOMPARE(cards[0]->mapTo(hub, QPoint()), cardAt);
    }

    // Offline and scrolled, the fees and reminders hub's floating banner leaves each
    // card's round corner badge whole or covers it whole, never half of
    // it, and what it covers lies on the page's own ground.
    void libraryFeesHubBannerOverTheBadges()
    {
        AppHarness app({1400, 600});
        QScrollArea *scroll = offlineFeesHub(app);
        auto *banner = app.find<QWidget>(QStringLiteral("noInternetBanner"));
        QVERIFY(scroll && banner);
        QWidget *stack = banner->parentWidget();
        QScrollBar *bar = scroll->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        const QList<QWidget *> cards = scroll->findChildren<QWidget *>(QStringLiteral("hubCard"));
        QVERIFY(!cards.isEmpty());
        for (int v = 0; v <= bar->maximum(); v += 3) {
            bar->setValue(v);
            app.settle();
            const int edge = stack->mapTo(app.window(), QPoint(0, stack->height())).y();
            for (QWidget *card : cards) {
                const QRect badge(card->mapTo(app.window(), QPoint(card->width() - 44, 14)), QSize(30, 30));
                QVERIFY2(edge <= badge.top() || edge > badge.bottom(),
                         qPrintable(QStringLiteral("scrolled %1: the banner's ground ends at %2 over a badge in rows %3..%4")
                                        .arg(v).arg(edge).arg(badge.top()).arg(badge.bottom())));
            }
        }
        ScrolledCover cover = scrolledCoverOf(app.window(), scroll, banner, [&] { app.settle(); },
                                              [](const QColor &c) { return c.lightness() < 100; });
        cover.inset = 2;
        cover.groundEdge = true;
        const QString fault = scrolledCoverFaults(cover);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Offline, at the page's top and a wheel step at a time down to the
    // end, a hub's banner hides only what it reaches, each line or mark
    // whole (the hand tile, the greeting, the name, the cards' words a line
    // at a time), the cards' pictures cut at its edge: what lies below its
    // edge stays painted, and no line or small mark is cut at it.
    void libraryFeesHubBannerHidesOnlyWhatItReaches_data()
    {
        offlineHubRows({{"FeesReminderInfoScreen", BusinessKind::Library},
                        {"NotesInfoScreen", BusinessKind::Library},
                        {"GymNotesInfoScreen", BusinessKind::Gym},
                        {"MemAttendInfoScreen", BusinessKind::Gym},
                        {"FinancialDataScreen", BusinessKind::Hotel}},
                       {QSize(1400, 600), QSize(420, 700)}, 10,
                       // The library's hubs on narrow, short and middling windows too; its book hubs at the first sizes.
                       {{{{"FeesReminderInfoScreen", BusinessKind::Library},
                          {"NotesInfoScreen", BusinessKind::Library},
                          {"BookInfoScreen", BusinessKind::Library},
                          {"IssueBookInfoScreen", BusinessKind::Library}},
                         {QSize(420, 800), QSize(360, 640), QSize(640, 500), QSize(900, 700)}},
                        {{{"BookInfoScreen", BusinessKind::Library}, {"IssueBookInfoScreen", BusinessKind::Library}},
                         {QSize(1400, 600), QSize(420, 700)}}});
    }
    void libraryFeesHubBannerHidesOnlyWhatItReaches()
    {
        QFETCH(QSize, size);
        AppHarness app(size);
        QScrollArea *scroll = scrolledOfflineHub(app);
        auto *banner = app.find<QWidget>(QStringLiteral("noInternetBanner"));
        QWidget *body = app.find<QWidget>(QStringLiteral("hubBody"));
        QVERIFY(scroll && banner && body && banner->isVisible());
        // Lines, small marks and the cards' tiles (a ring inside while they
        // load); not the white words on the gym's gradient greeting, which
        // no dark ink tells from their ground.
        QList<QWidget *> marks;
        QWidget *gradient = body->findChild<QWidget *>(QStringLiteral("welcomePanel"));
        for (QWidget *c : body->findChildren<QWidget *>()) {
            if (gradient && gradient->isAncestorOf(c))
                continue;
            const auto *label = qobject_cast<QLabel *>(c);
            if ((label && !label->text().isEmpty()) || (c->findChildren<QWidget *>().isEmpty() && c->height() <= 64)
                || c->objectName() == QLatin1String("hubCardPicture"))
                marks << c;
        }
        QVERIFY(!body->findChildren<QWidget *>(QStringLiteral("hubCardPicture")).isEmpty());
        QVERIFY(marks.size() >= 6);
        // A card it hides whole takes its lines and marks along: none of
        // them lay wholly below its edge.
        const int edge = banner->mapTo(app.window(), QPoint()).y() + banner->height();
        const QRegion covered = coveredBy(banner->parentWidget(), app.window());
        for (QWidget *card : body->findChildren<QWidget *>(QStringLiteral("hubCard"))) {
            const QRect shown = shownIn(card, scroll, app.window());
            if (!card->isVisible() || shown.isEmpty() || !(QRegion(shown) - covered).isEmpty())
                continue;
            for (QWidget *mark : std::as_const(marks)) {
                const QRect at(mark->mapTo(app.window(), QPoint()), mark->size());
                if (card->isAncestorOf(mark) && mark->isVisible() && shown.intersects(at))
                    QVERIFY2(at.top() < edge, qPrintable(QStringLiteral("%1 at rows %2..%3 below the edge (%4) went with its card")
                                                             .arg(mark->objectName()).arg(at.top()).arg(at.bottom()).arg(edge)));
            }
            marks.removeIf([&](QWidget *mark) { return card->isAncestorOf(mark); });
        }
        const QString fault = overlapFault(app.window(), banner->parentWidget(), banner, marks, [&] { app.settle(); },
                                           [](const QColor &c) { return c.lightness() < 120; },
                                           body->findChildren<QWidget *>(QStringLiteral("hubCardPicture")));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // A mark it hides whole (the hand tile) takes its fill and shadow
        // along: the card shows under the edge as it would without it.
        for (QWidget *mark : std::as_const(marks)) {
            auto *caster = dynamic_cast<Glass::ShadowCaster *>(mark);
            const QPoint at = mark->mapTo(app.window(), QPoint());
            if (!caster || !caster->shadow() || at.y() >= edge || at.y() + mark->height() <= edge)
                continue;
            const QRect around = QRect(at, mark->size()).marginsAdded(caster->paintedBeyond());
            QRegion others; // the lines it hides beside the tile
            for (QWidget *other : std::as_const(marks))
                if (other != mark && other->isVisible() && other->mapTo(app.window(), QPoint()).y() < edge)
                    others += QRect(other->mapTo(app.window(), QPoint()), other->size());
            const QString ghost = ghostFault(app.window(), banner->parentWidget(), banner, mark, around, others, [&] { app.settle(); });
            QVERIFY2(ghost.isEmpty(), qPrintable(ghost));
        }
    }

    // Offline, a wheel step at a time down to the end, on wide, narrow and
    // short windows: under the box a card is whole or gone. One it reaches
    // down to its foot leaves no strip of its side rims beside what it hid;
    // one all of whose lines and marks it hides leaves no empty foot.
    void hubCardsUnderTheBoxWholeOrGone_data()
    {
        offlineHubRows({{"FeesReminderInfoScreen", BusinessKind::Library},
                        {"NotesInfoScreen", BusinessKind::Library},
                        {"BookInfoScreen", BusinessKind::Library},
                        {"IssueBookInfoScreen", BusinessKind::Library}},
                       {QSize(1400, 600), QSize(420, 800), QSize(640, 500), QSize(900, 700), QSize(360, 640)}, 10);
    }
    void hubCardsUnderTheBoxWholeOrGone()
    {
        QFETCH(QSize, size);
        AppHarness app(size);
        QVERIFY(scrolledOfflineHub(app));
        auto *banner = app.find<QWidget>(QStringLiteral("noInternetBanner"));
        QWidget *stack = banner ? banner->parentWidget() : nullptr;
        QVERIFY(stack && banner->isVisible());
        auto *body = app.find<QWidget>(QStringLiteral("hubBody"));
        QVERIFY(body);
        const QList<QWidget *> cards = body->findChildren<QWidget *>(QStringLiteral("hubCard"));
        QVERIFY(!cards.isEmpty());
        const QRegion covered = (stack->mask().isEmpty() ? QRegion(stack->rect()) : stack->mask())
                                    .translated(stack->mapTo(app.window(), QPoint()));
        const QRect stackAt(stack->mapTo(app.window(), QPoint()), stack->size());
        for (QWidget *card : cards) {
            if (!card->isVisible())
                continue;
            const QRect at(card->mapTo(app.window(), QPoint()), card->size());
            if (!covered.intersects(QRect(at.left(), at.bottom(), at.width(), 1)))
                continue;
            const QRegion left = QRegion(at & stackAt) - covered;
            QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("a card reached to its foot at row %1 keeps %2x%3 px at %4,%5")
                                                    .arg(at.bottom()).arg(left.boundingRect().width()).arg(left.boundingRect().height())
                                                    .arg(left.boundingRect().left()).arg(left.boundingRect().top())));
        }
        // A card (the greeting's too) all of whose lines and marks in sight
        // it hides goes whole: no empty foot of it left under the box.
        auto *scroll = qobject_cast<QScrollArea *>(stack->parentWidget());
        QVERIFY(scroll);
        QList<QWidget *> all = cards;
        all << body->findChildren<QWidget *>(QStringLiteral("welcomePanel"));
        for (QWidget *card : std::as_const(all)) {
            const QRect shown = shownIn(card, scroll, app.window());
            if (!card->isVisible() || shown.isEmpty() || !covered.intersects(shown))
                continue;
            bool allHidden = true;
            for (QWidget *mark : card->findChildren<QWidget *>()) {
                const auto *label = qobject_cast<QLabel *>(mark);
                const bool own = (label && (!label->text().isEmpty() || !label->pixmap().isNull()))
                                 || mark->findChildren<QWidget *>().isEmpty() || mark->objectName() == QLatin1String("hubCardPicture");
                if (own && mark->isVisible() && !(QRegion(shownIn(mark, scroll, app.window())) - covered).isEmpty())
                    allHidden = false;
            }
            const QRect left = (QRegion(shown) - covered).boundingRect();
            QVERIFY2(!allHidden || left.isEmpty(),
                     qPrintable(QStringLiteral("%1 at rows %2..%3, all its lines and marks hidden, keeps %4x%5 px at %6,%7")
                                    .arg(card->objectName()).arg(shown.top()).arg(shown.bottom()).arg(left.width()).arg(left.height())
                                    .arg(left.left()).arg(left.top())));
            // Gone: under the box the page shows as it would without the card.
            if (allHidden) {
                const QString ghost = ghostFault(app.window(), stack, banner, card, shown, {}, [&] { app.settle(); }, 4);
                QVERIFY2(ghost.isEmpty(), qPrintable(ghost));
            }
        }
    }

    // A card tapped offline says so again; the connection back within that
    // bar's time, its words give way at once to the return's.
    void libraryFeesHubOfflineTapThenReturn()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Library);
        auto *hub = app.open<RecordHubScreen>(QStringLiteral("CreateFeesInfoScreen"), BusinessKind::Library);
        QVERIFY(hub);
        QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
        app.settle();
        const QString offline = QStringLiteral("No internet connection. Some features may not work.");
        const QString back = QStringLiteral("Internet connection restored!");
        app.env.connectivity.set({NetworkKind::None});
        VERIFY_SNACK_SEEN(app, offline);
        QVERIFY(app.waitFor([&] { return SnackBar::current(app.window()).isEmpty(); }, 10'000));
        QWidget *before = app.top();
        QVERIFY(app.click(hub->cards().first()));
        VERIFY_SNACK_SEEN(app, offline);
        QCOMPARE(app.unmarkedSnack(offline), QString());
        QCOMPARE(app.top(), before);
        app.advance(1500);
        app.env.connectivity.set({NetworkKind::Wifi});
        QCOMPARE(SnackBar::current(app.window()), back);
        QCOMPARE(SnackBar::queued(app.window()), QStringList());
        VERIFY_SNACK_SEEN(app, back);
    }

    // The return said while a plain message is up or waits: it comes once
    // that one has had its time, not lost behind it.
    void libraryFeesHubReturnAfterAnError_data()
    {
        QTest::addColumn<bool>("offlineBarGone"); // pressed once the offline bar has had its time
        QTest::newRow("pressed after the offline bar") << true;
        QTest::newRow("pressed under the offline bar") << false;
    }
    void libraryFeesHubReturnAfterAnError()
    {
        QFETCH(bool, offlineBarGone);
        AppHarness app({1280, 900});
        const SignedInUser user = app.signIn(BusinessKind::Library);
        QJsonObject record{{"success", true}, {"id", user.userId.toLongLong()}, {"name", "Asha Rao"}, {"email", user.email},
                           {"selected_template", 1}, {"app_update", "1"}, {"new_update", "Version 2.4"}};
        QVERIFY(UserDataStore::instance().saveUserData(record));
        app.server().on("POST", "/institute/get_user_data1", ScriptedServer::json(200, QJsonDocument(record).toJson()));
        auto *hub = app.open<RecordHubScreen>(QStringLiteral("CreateFeesInfoScreen"), BusinessKind::Library);
        QVERIFY(hub);
        QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
        app.settle();
        auto *go = hub->findChild<QPushButton *>(QStringLiteral("updateNoticeButton"));
        QVERIFY(go);
        const QString offline = QStringLiteral("No internet connection. Some features may not work.");
        const QString none = QStringLiteral("No update available for your platform at this time.");
        const QString back = QStringLiteral("Internet connection restored!");
        app.env.connectivity.set({NetworkKind::None});
        VERIFY_SNACK_SEEN(app, offline);
        if (offlineBarGone)
            QVERIFY(app.waitFor([&] { return SnackBar::current(app.window()).isEmpty(); }, 10'000));
        QVERIFY(app.click(go));
        app.advance(1500);
        app.env.connectivity.set({NetworkKind::Wifi});
        app.settle();
        QVERIFY(app.waitFor([&] { return SnackBar::current(app.window()) == back; }, 10'000));
        VERIFY_SNACK_SEEN(app, back);
        // Nor the plain message lost for the return.
        QVERIFY(app.waitFor([&] { return SnackBar::shown(app.window()).contains(none); }, 10'000));
    }

    // Offline, at every place the page is scrolled to, a card's picture
    // goes only as far as the banner reaches it: one wholly below the
    // banner's edge stays in sight, even while the corner badge beside it is
    // covered; one the edge runs through is cut there, its part below the
    // edge painted as without the banner, nothing of it above.
    void hubPicturesGoOnlyWhenReached_data()
    {
        QTest::addColumn<QString>("hub");
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("through"); // some place puts the edge through a picture
        // Sizes whose page scrolls a picture up to the banner.
        const QList<std::tuple<QString, BusinessKind, QSize, bool>> rows{
            {"NotesInfoScreen", BusinessKind::Library, {420, 800}, true},
            {"NotesInfoScreen", BusinessKind::Library, {420, 700}, true},
            {"NotesInfoScreen", BusinessKind::Library, {1400, 600}, true},
            {"FeesReminderInfoScreen", BusinessKind::Library, {420, 700}, true},
            {"FeesReminderInfoScreen", BusinessKind::Library, {1400, 600}, false},
            {"IssueBookInfoScreen", BusinessKind::Library, {1400, 600}, true},
            {"SalesInfoScreen", BusinessKind::Hotel, {1400, 600}, true},
            {"SalesInfoScreen", BusinessKind::Hotel, {420, 800}, true}};
        for (const auto &[hub, kind, size, through] : rows)
            QTest::addRow("%s %s %dx%d", qPrintable(hub), qPrintable(BusinessKinds::category(kind)), size.width(), size.height())
                << hub << kind << size << through;
    }
    void hubPicturesGoOnlyWhenReached()
    {
        QFETCH(QString, hub);
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, size);
        AppHarness app(size);
        QScrollArea *scroll = offlineFeesHub(app, hub, kind);
        auto *banner = app.find<QWidget>(QStringLiteral("noInternetBanner"));
        QVERIFY(scroll && banner && banner->isVisible());
        QWidget *stack = banner->parentWidget();
        QWidget *window = app.window();
        const QList<QWidget *> pictures = scroll->findChildren<QWidget *>(QStringLiteral("hubCardPicture"));
        QVERIFY(pictures.size() >= 2);
        QScrollBar *bar = scroll->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        int belowAndNear = 0, cut = 0;
        // Rows `r` of the window painted as without the banner.
        const auto asWithout = [&](const QRect &r) {
            const qreal dpr = window->devicePixelRatioF();
            const QRect px(r.topLeft() * dpr, r.size() * dpr);
            const auto [with, bare] = withAndBare(window, stack, [&] { app.settle(); });
            return with.copy(px) == bare.copy(px);
        };
        for (int v = 0; v <= bar->maximum(); v += 2) {
            bar->setValue(v);
            app.settle();
            // What the stack paints over: its mask where it covers lines, else all of it.
            const QRegion own = stack->mask().isEmpty() ? QRegion(stack->rect()) : stack->mask();
            const QRegion covered = own.translated(stack->mapTo(window, QPoint()));
            const int edge = banner->mapTo(window, QPoint()).y() + banner->height();
            for (QWidget *picture : pictures) {
                const QRect r(picture->mapTo(window, QPoint()), picture->size());
                if (r.top() >= edge) {
                    QVERIFY2(!covered.intersects(r), qPrintable(QStringLiteral("scrolled %1: a picture at rows %2..%3 below the edge (%4) is covered")
                                                                    .arg(v).arg(r.top()).arg(r.bottom()).arg(edge)));
                    if (r.top() - edge >= 40)
                        continue;
                    // As painted: as without the banner.
                    ++belowAndNear;
                    QVERIFY2(asWithout(r),
                             qPrintable(QStringLiteral("scrolled %1: the picture below the edge is not painted as it is").arg(v)));
                } else if (r.bottom() >= edge) {
                    // Cut at the edge: above it the banner's, below it as without the banner.
                    const QRect above = QRect(r.topLeft(), QPoint(r.right(), edge - 1)) & shownIn(picture, scroll, window);
                    const QRect below(QPoint(r.left(), edge), r.bottomRight());
                    QVERIFY2((QRegion(above) - covered).isEmpty(),
                             qPrintable(QStringLiteral("scrolled %1: a picture at rows %2..%3 shows above the edge (%4)")
                                            .arg(v).arg(r.top()).arg(r.bottom()).arg(edge)));
                    QVERIFY2(!covered.intersects(below),
                             qPrintable(QStringLiteral("scrolled %1: a picture at rows %2..%3 is covered below the edge (%4) to row %5")
                                            .arg(v).arg(r.top()).arg(r.bottom()).arg(edge).arg((covered & below).boundingRect().bottom())));
                    ++cut;
                    QVERIFY2(asWithout(below),
                             qPrintable(QStringLiteral("scrolled %1: the picture's part below the edge is not painted as it is").arg(v)));
                }
            }
        }
        // Some places put a picture just under the edge, and some the edge through one.
        QVERIFY(belowAndNear > 0);
        QFETCH(bool, through);
        QVERIFY(!through || cut > 0);
    }

    // The library's fee reminder hub: offline, its banner in the library's
    // words and amber ink, the cards where they were; back online, the
    // return told for the messages' standard time, not the dashboard's 2 s.
    void libraryRemindersHubOfflineAndBack()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Library);
        auto *hub = app.open<RecordHubScreen>(QStringLiteral("FeesReminderInfoScreen"), BusinessKind::Library);
        QVERIFY(hub);
        QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
        app.settle();
        const QPoint cardAt = hub->cards().first()->mapTo(hub, QPoint());
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        const QString words = QStringLiteral("No internet connection. Some features may not work.");
        auto *banner = hub->findChild<QLabel *>(QStringLiteral("noInternetText"));
        QVERIFY(banner);
        QCOMPARE(banner->text(), words);
        VERIFY_SEEN(banner);
        QCOMPARE(banner->palette().color(QPalette::WindowText), QColor(0xB4, 0x53, 0x09));
        QCOMPARE(hub->cards().first()->mapTo(hub, QPoint()), cardAt);
        app.advance(5000);

        const QString back = QStringLiteral("Internet connection restored!");
        app.env.connectivity.set({NetworkKind::Wifi});
        app.settle();
        VERIFY_SNACK_SEEN(app, back);
        QVERIFY(!banner->isVisible());
        app.advance(3500);
        QCOMPARE(app.snack(), back);
        app.advance(1500);
        QVERIFY(app.snack() != back);
    }

    void updateNotice_data()
    {
        QTest::addColumn<QString>("appUpdate");
        QTest::addColumn<QString>("newUpdate");
        QTest::addColumn<QString>("shown"); // empty: no notice
        const QString plain = QStringLiteral("A new version of the app is available.");
        QTest::newRow("YES") << "YES" << "" << plain;
        QTest::newRow("True, with words") << "True" << "Version 6.1 makes receipts faster." << "Version 6.1 makes receipts faster.";
        QTest::newRow("1") << "1" << "" << plain;
        QTest::newRow("a blank before yes") << " yes" << "" << "";
        QTest::newRow("no") << "no" << "Version 6.1" << "";
        QTest::newRow("nothing") << "" << "" << "";
    }
    void updateNotice()
    {
        QFETCH(QString, appUpdate);
        QFETCH(QString, newUpdate);
        QFETCH(QString, shown);
        AppHarness app({1280, 800});
        const SignedInUser user = app.signIn(BusinessKind::Library);
        QJsonObject record{{"success", true},        {"id", user.userId.toLongLong()}, {"name", "Asha Rao"},
                           {"email", user.email},    {"selected_template", 1},        {"app_update", appUpdate},
                           {"new_update", newUpdate}};
        QVERIFY(UserDataStore::instance().saveUserData(record));
        app.server().on("POST", "/institute/get_user_data1", ScriptedServer::json(200, QJsonDocument(record).toJson()));
        auto *hub = app.open<RecordHubScreen>(QStringLiteral("CreateFeesInfoScreen"), BusinessKind::Library);
        QVERIFY(hub);
        app.settle();
        auto *notice = hub->findChild<QWidget *>(QStringLiteral("updateNotice"));
        QVERIFY(notice);
        if (shown.isEmpty()) {
            QVERIFY(!notice->isVisibleTo(hub));
            return;
        }
        VERIFY_SEEN(notice);
        VERIFY_TEXT_SEEN(notice, QStringLiteral("Application Update Available!"));
        QCOMPARE(QTextDocumentFragment::fromHtml(hub->findChild<QLabel *>(QStringLiteral("updateStatus"))->text()).toPlainText(),
                 QStringLiteral("Update Status: Update Required"));
        VERIFY_TEXT_SEEN(notice, shown);
        auto *go = hub->findChild<QPushButton *>(QStringLiteral("updateNoticeButton"));
        QVERIFY(go);
        VERIFY_SEEN(go);
        // The ampersand drawn, not taken for a shortcut's mark.
        QCOMPARE(QString(go->text()).replace(QStringLiteral("&&"), QStringLiteral("&")), QStringLiteral("Go to Store & Update"));
        QVERIFY(!QString(go->text()).remove(QStringLiteral("&&")).contains(QLatin1Char('&')));
        // Above everything else of the page.
        auto *heading = hub->findChild<QLabel *>(QStringLiteral("hubHeading"));
        QVERIFY(heading && notice->mapTo(hub, QPoint()).y() < heading->mapTo(hub, QPoint()).y());
        VERIFY_TEXTS_WHOLE(app);

        QVERIFY(app.click(hub->findChild<QWidget *>(QStringLiteral("updateNoticeClose"))));
        QVERIFY(!notice->isVisibleTo(hub));
        emit hub->accountReloadRequested();
        QVERIFY(app.waitFor([&] { return notice->isVisibleTo(hub); }));

        // There is no store on this desktop: the button says so in red and
        // opens nothing, online or not.
        QWidget *before = app.top();
        const QString none = QStringLiteral("No update available for your platform at this time.");
        for (const QList<NetworkKind> &link : {QList<NetworkKind>{NetworkKind::Wifi}, QList<NetworkKind>{NetworkKind::None}}) {
            app.env.connectivity.set(link);
            app.settle();
            app.advance(30'000);
            QVERIFY(app.click(go));
            VERIFY_SNACK_SEEN(app, none);
            app.settle();
            QCOMPARE(app.top(), before);
        }
    }

    // Offline, the hotel hubs and the gym member hub: an orange no-wifi mark
    // after the title, and the offline bar led by a white one.
    void offlineMarksInTheHubsColours_data()
    {
        QTest::addColumn<QString>("hub");
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("hotel guests") << QStringLiteral("GuestInfoScreen") << BusinessKind::Hotel;
        QTest::newRow("hotel rooms") << QStringLiteral("RoomInfoScreen") << BusinessKind::Hotel;
        QTest::newRow("gym members") << QStringLiteral("GymMemberInfoScreen") << BusinessKind::Gym;
        QTest::newRow("gym notes") << QStringLiteral("GymNotesInfoScreen") << BusinessKind::Gym;
        QTest::newRow("gym member attendance") << QStringLiteral("MemAttendInfoScreen") << BusinessKind::Gym;
        QTest::newRow("gym employee attendance") << QStringLiteral("AttendanceInfoScreen") << BusinessKind::Gym;
        QTest::newRow("gym fees") << QStringLiteral("GymCreateFeesInfoScreen") << BusinessKind::Gym;
        QTest::newRow("gym fees and reminders") << QStringLiteral("GymFeesReminderInfoScreen") << BusinessKind::Gym;
    }
    void offlineMarksInTheHubsColours()
    {
        AppHarness app({1280, 900}, AppHarness::Backend::StandIn);
        RecordHubScreen *page = rowsHub(app);
        QVERIFY(page);
        app.settle();
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        const QString words = QStringLiteral("No internet connection");
        VERIFY_SNACK_SEEN(app, words);
        QCOMPARE(app.unmarkedSnack(words), QString());
        auto *mark = page->findChild<QLabel *>(QStringLiteral("offlineIcon"));
        QVERIFY(mark);
        VERIFY_SEEN(mark);
        const QImage drawn = mark->grab().toImage();
        const QColor orange(0xFF, 0x98, 0x00);
        int inked = 0;
        for (int x = 0; x < drawn.width(); ++x)
            for (int y = 0; y < drawn.height(); ++y) {
                const QColor c = drawn.pixelColor(x, y);
                inked += qAbs(c.red() - orange.red()) + qAbs(c.green() - orange.green()) + qAbs(c.blue() - orange.blue()) < 30;
            }
        QVERIFY2(inked > 10, "the title's no-wifi mark is not orange");
    }

    // Offline, a wheel step at a time from the top to the end: over every
    // hub that floats the box over its head with room above it, nothing of
    // a card shows in that room (between the app bar and the box), nor the
    // bare foot of a card the box has reached down to: only the page's own
    // ground, as the page paints it with no card on it (on a page with no
    // ground of its own, the hotel's, its tint as it shows beside the box).
    void offlineBoxLeavesNoStripOfACard_data()
    {
        QTest::addColumn<QString>("hub");
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("size");
        TestEnv env;
        QList<QPair<QString, BusinessKind>> found;
        for (const ScreenEntry &entry : ScreenCatalogue::entries())
            for (BusinessKind kind : entry.kind ? QList<BusinessKind>{*entry.kind}
                                                : QList<BusinessKind>(BusinessKinds::all().begin(), BusinessKinds::all().end())) {
                std::unique_ptr<QWidget> page(ScreenCatalogue::build(entry.name, ScreenContext::current(kind)));
                if (!qobject_cast<RecordHubScreen *>(page.get()))
                    continue;
                // Those floating the box on a glass page's own ground.
                auto *banner = page->findChild<QWidget *>(QStringLiteral("noInternetBanner"));
                if (!banner || !dynamic_cast<OverTopStack *>(banner->parentWidget()))
                    continue;
                bool glass = false;
                for (QWidget *w = banner->parentWidget(); w && !glass; w = w->parentWidget())
                    if (auto *source = dynamic_cast<Glass::BackdropSource *>(w)) {
                        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
                        QPainter p(&probe);
                        glass = source->paintGround(p);
                    }
                // And cards of the glass kit's look on it; the hotel's hubs on their plain ground.
                const QList<QWidget *> parts = page->findChildren<QWidget *>();
                if ((glass && std::any_of(parts.begin(), parts.end(), [](QWidget *w) { return dynamic_cast<BareLook *>(w); }))
                    || (!glass && kind == BusinessKind::Hotel))
                    found.append({entry.name, kind});
            }
        for (const auto &[hub, kind] : std::as_const(found)) {
            QList<QSize> sizes{QSize(1400, 600), QSize(360, 640)};
            // The fee reminders hub ends with its welcome card wholly under the box.
            if (hub == QLatin1String("FeesReminderInfoScreen"))
                sizes << QSize(420, 800) << QSize(360, 800);
            for (const QSize size : std::as_const(sizes))
                QTest::addRow("%s %s %dx%d", qPrintable(hub), qPrintable(BusinessKinds::category(kind)), size.width(),
                              size.height())
                    << hub << kind << size;
        }
    }
    void offlineBoxLeavesNoStripOfACard()
    {
        QFETCH(QString, hub);
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, size);
        AppHarness app(size);
        QScrollArea *scroll = offlineFeesHub(app, hub, kind);
        auto *banner = app.find<QWidget>(QStringLiteral("noInternetBanner"));
        QVERIFY(scroll && banner && banner->isVisible());
        auto *stack = dynamic_cast<OverTopStack *>(banner->parentWidget());
        QVERIFY(stack);
        // The page's ground, painted as it is with none of its cards on it.
        QWidget *surface = stack->parentWidget();
        while (surface && !dynamic_cast<Glass::BackdropSource *>(surface))
            surface = surface->parentWidget();
        QWidget *window = app.window();
        QImage ground;
        if (surface) {
            ground = QImage(surface->size(), QImage::Format_ARGB32_Premultiplied);
            ground.fill(Qt::transparent);
            QPainter p(&ground);
            QVERIFY(dynamic_cast<Glass::BackdropSource *>(surface)->paintGround(p));
        } else {
            QVERIFY(kind == BusinessKind::Hotel);
        }
        const QList<QWidget *> cards = [&] {
            QList<QWidget *> all;
            for (QWidget *w : scroll->widget()->findChildren<QWidget *>())
                if (dynamic_cast<BareLook *>(w))
                    all << w;
            return all;
        }();
        QVERIFY(!cards.isEmpty() || kind == BusinessKind::Hotel);
        // Where a pixel the window shows is not the ground alone (in
        // window coordinates), and why it was looked at.
        const auto strayIn = [&](const QImage &shown, const QRegion &where, const QString &what) -> QString {
            const QPoint surfaceAt = surface ? surface->mapTo(window, QPoint()) : QPoint();
            const qreal r = shown.devicePixelRatio();
            for (const QRect &rect : where)
                for (int y = rect.top(); y <= rect.bottom(); ++y)
                    for (int x = rect.left(); x <= rect.right(); ++x) {
                        const QColor a = shown.pixelColor(QPoint(x, y) * r);
                        // A plain ground: the tint the page shows in the margin beside the box.
                        const QColor b = surface ? ground.pixelColor(QPoint(x, y) - surfaceAt)
                                                 : shown.pixelColor(QPoint(stack->mapTo(window, QPoint()).x() - 2, y) * r);
                        if (qAbs(a.red() - b.red()) > 2 || qAbs(a.green() - b.green()) > 2 || qAbs(a.blue() - b.blue()) > 2)
                            return QStringLiteral("%1: %2 at (%3, %4) where the ground is %5")
                                .arg(what, a.name()).arg(x).arg(y).arg(b.name());
                    }
            return {};
        };
        QScrollBar *bar = scroll->verticalScrollBar();
        const int step = QApplication::wheelScrollLines() * bar->singleStep();
        int feet = 0, gone = 0;
        for (int value = 0;; value += step) {
            bar->setValue(qMin(value, bar->maximum()));
            app.settle();
            const QImage shown = window->grab().toImage();
            const QPoint stackAt = stack->mapTo(window, QPoint());
            // The room across the page, the margins beside the box too (not
            // the scroll bar): a shadow reaching out of a card is drawn there.
            QRect across(scroll->viewport()->mapTo(window, QPoint()), scroll->viewport()->size());
            if (bar->isVisible()) {
                const QRect barAt(bar->mapTo(window, QPoint()), bar->size());
                if (barAt.intersects(across))
                    across.setRight(qMin(across.right(), barAt.left() - 1));
            }
            const QRect room(QPoint(across.left(), stackAt.y()), QPoint(across.right(), stackAt.y() + banner->y() - 1));
            const QString roomFault = strayIn(shown, room, QStringLiteral("the room above the box"));
            QVERIFY2(roomFault.isEmpty(), qPrintable(QStringLiteral("scrolled %1: %2").arg(bar->value()).arg(roomFault)));
            // Just outside the rounding of the box's upper corners: the ground beside, no square of a card's face.
            auto *box = banner->findChild<QWidget *>(QStringLiteral("noInternetBox"));
            QVERIFY(box && box->isVisible());
            const QRect boxAt(box->mapTo(window, QPoint()), box->size());
            const QString cornerFault = strayIn(shown, QRegion(QRect(boxAt.topLeft(), QSize(2, 2))) + QRect(boxAt.topRight() - QPoint(1, 0), QSize(2, 2)),
                                                QStringLiteral("a corner of the box"));
            QVERIFY2(cornerFault.isEmpty(), qPrintable(QStringLiteral("scrolled %1: %2").arg(bar->value()).arg(cornerFault)));
            // A card the box covers down to its foot: under the box, its
            // rows there are the ground's.
            const QRegion covered = (stack->mask().isEmpty() ? QRegion(stack->rect()) : stack->mask()).translated(stackAt);
            // One under it whole, as far as it shows, takes its shadow along:
            // no outline of it is left beside the box.
            for (QWidget *card : cards) {
                const QRect shownPart = QRect(card->mapTo(window, QPoint()), card->size()) & across;
                if (!card->isVisible() || shownPart.isEmpty() || !(QRegion(shownPart) - covered).isEmpty())
                    continue;
                ++gone;
                QVERIFY2(hiddenWhole(card), qPrintable(QStringLiteral("scrolled %1: %2 under the box whole keeps its shadow")
                                                           .arg(bar->value())
                                                           .arg(card->metaObject()->className())));
            }
            const int boxEnd = stackAt.y() + banner->y() + banner->height();
            for (QWidget *card : cards) {
                if (!card->isVisible())
                    continue;
                const QRect at(card->mapTo(window, QPoint()), card->size());
                const QRect foot(at.left(), at.bottom(), at.width(), 1);
                if (at.bottom() < boxEnd || (covered & foot).isEmpty())
                    continue;
                ++feet;
                const QString fault = strayIn(shown, covered & QRect(at.left(), boxEnd, at.width(), at.bottom() - boxEnd + 1),
                                QStringLiteral("the foot of ") + card->metaObject()->className());
                QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("scrolled %1: %2").arg(bar->value()).arg(fault)));
            }
            if (bar->value() >= bar->maximum())
                break;
        }
        // The fee reminders hub ends with its welcome card under the box.
        if (hub == QLatin1String("FeesReminderInfoScreen") && size == QSize(420, 800))
            QVERIFY2(gone > 0, "no card went whole under the box");
        // The library's notes hub keeps a room, and a card's foot comes under its box.
        if (hub == QLatin1String("NotesInfoScreen") && kind == BusinessKind::Library) {
            QVERIFY(banner->y() > 0);
            QVERIFY2(feet > 0, "no card's foot came under the box");
        }
    }

    // Offline, a wheel step at a time: the library notes hub's search field
    // (its frame and its one line of words) passes under the box whole or
    // not at all, never its words cut at the box's edge.
    void notesSearchGoesWholeUnderTheBox_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(1400, 600), QSize(360, 640)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    void notesSearchGoesWholeUnderTheBox()
    {
        QFETCH(QSize, size);
        AppHarness app(size);
        QScrollArea *scroll = offlineFeesHub(app, QStringLiteral("NotesInfoScreen"), BusinessKind::Library);
        auto *banner = app.find<QWidget>(QStringLiteral("noInternetBanner"));
        auto *field = app.find<QWidget>(QStringLiteral("notesSearch"));
        QVERIFY(scroll && banner && field && banner->isVisible());
        QWidget *stack = banner->parentWidget();
        QScrollBar *bar = scroll->verticalScrollBar();
        int reached = 0;
        for (int value = 0; value <= bar->maximum(); value += 4) {
            bar->setValue(value);
            app.settle();
            const QPoint stackAt = stack->mapTo(app.window(), QPoint());
            const QRegion covered = (stack->mask().isEmpty() ? QRegion(stack->rect()) : stack->mask()).translated(stackAt);
            const QRegion shown = QRegion(QRect(field->mapTo(app.window(), QPoint()), field->size()))
                                  & QRect(scroll->viewport()->mapTo(app.window(), QPoint()), scroll->viewport()->size());
            const QRegion under = shown & covered;
            if (under.isEmpty())
                continue;
            ++reached;
            QVERIFY2((shown - covered).isEmpty(),
                     qPrintable(QStringLiteral("scrolled %1: the field is cut at row %2").arg(value).arg(under.boundingRect().bottom() + 1)));
        }
        QVERIFY(reached > 0);
    }
};

TESSA_TEST_MAIN(TestHubs)
#include "test_hubs.moc"

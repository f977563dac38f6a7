// The gym members hub as its own profile of the shell: its menu, its
// connectivity, no signed-in user, the palette's template report and the
// logo rules of the hub.
#include "members_kit.h"

#include "screens/dashboards/gym/members/gym_member_info_screen.h"
#include "services/auth_service.h"
#include "ui/fees/template_picker.h"
#include "ui/image_viewer.h"
#include "ui/records/record_hub.h"
#include "ui/screen_catalogue.h"
#include "ui/shell/company_logo.h"
#include "ui/shell/search_palette.h"
#include "ui/shell/search_palette_widgets.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

namespace {

// The checks for zero requests prove something only while these paths match what the hub sends.
// For the unread count and the upload, other checks that expect exactly one request on the same
// path hold that in place.
const QString kUnread = QStringLiteral("/institute/get_unread_count1");
const QString kUpload = QStringLiteral("/institute/upload_company_image_mobile1");
const QString kRemove = QStringLiteral("/institute/remove_company_image1");
const QList<NetworkKind> kOnline{NetworkKind::Wifi};
const QList<NetworkKind> kOffline{NetworkKind::None};

struct HubSession : MembersSession
{
    // The unread reply is scripted here, before a test can build its hub, because the hub asks for
    // the count by itself. With signedIn false the base class skips env.signIn and the session has
    // no user.
    explicit HubSession(bool signedIn = true)
        : MembersSession(signedIn)
    {
        server.on("POST", kUnread, ScriptedServer::json(200, R"({"success":true,"unread_count":3})"));
    }
};

// Reports failure as a bool so that the caller's QVERIFY ends the test; a QVERIFY in here would
// only leave the helper.
bool tap(GymMemberInfoScreen *hub, const QString &title)
{
    if (!hub->isDrawerOpen())
        QTest::mouseClick(hub->findChild<QAbstractButton *>(QStringLiteral("menuButton")), Qt::LeftButton);
    QAbstractButton *row = nullptr;
    // The row is looked up again on every poll, since it may not be there or visible until the
    // drawer has opened. The assignment inside the condition keeps the found row for the click
    // below.
    if (!waitUntil([&] { return (row = AppHarness::menuRow(hub, title)) && row->isVisible(); }))
        return false;
    QTest::mouseClick(row, Qt::LeftButton);
    return true;
}

// Writes a PNG padded with zero bytes to exactly size bytes, so the file still starts as an image.
// A size below that of the PNG gives the whole PNG, and a file that can't be opened gives an empty
// path.
QString writeSizedFile(const QString &dir, const QString &name, qint64 size)
{
    const QString path = dir + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    const QByteArray png = pngBytes();
    f.write(png);
    if (size > png.size())
        f.write(QByteArray(size - png.size(), '\0'));
    return path;
}

} // namespace

// The page tests build the session first, then the window, then the hub, with replies and
// connectivity set before the hub is pushed because it acts on them at once. Results arrive
// through the event loop, hence waitUntil around most outcomes; a check made without it expects
// the state to hold already.
class TestMemberHub : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // The hub's own menu: its entry selected, "Dashboard" not, and
    // "Customer Support" a plain entry.
    void menuIsTheHubs()
    {
        const ShellProfile p = ShellProfile::sectionHub(BusinessKind::Gym, "Member Information", "/gymmemberinfo");
        QStringList titles, selected, groups;
        for (const MenuEntry &e : p.menu) {
            titles << e.title;
            if (e.selected)
                selected << e.title;
            if (e.isGroup())
                groups << e.title;
        }
        // Comparing the whole list catches a second selected entry as well as a missing one.
        QCOMPARE(selected, QStringList{"Member Data"});
        QCOMPARE(groups, QStringList{"Invoice"});
        QCOMPARE(titles.first(), QStringLiteral("Dashboard"));
        QCOMPARE(p.menu.first().action, MenuAction::ResetTo);
        QCOMPARE(p.menu.first().screen, QStringLiteral("GymDashboardOverviewScreen"));
        const auto support = std::find_if(p.menu.begin(), p.menu.end(), [](const MenuEntry &e) { return e.title == "Customer Support"; });
        // Has to come before the route is read: without a match, support is the end iterator and
        // must not be dereferenced.
        QVERIFY(support != p.menu.end());
        QCOMPARE(support->route, QStringLiteral("/customer_support"));
        // The dashboard keeps its own menu.
        QVERIFY(ShellProfile::of(BusinessKind::Gym).menu.first().selected);
        // The same first entry acts differently by profile: in the dashboard's own menu it just
        // closes the drawer, in the hub's it resets the page stack.
        QCOMPARE(ShellProfile::of(BusinessKind::Gym).menu.first().action, MenuAction::CloseDrawer);
    }

    // Qt Test runs menuActions once for each row here; the column names and types must match its
    // QFETCH lines.
    void menuActions_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("stack"); // object names, bottom to top, after the tap
        QTest::newRow("dashboard is the only page") << "Dashboard" << QStringList{"GymDashboardOverviewScreen"};
        // Being the selected entry doesn't make it inert: the tap pushes another hub on top of the
        // first.
        QTest::newRow("member data opens a second hub")
            << "Member Data" << QStringList{"opener", "GymMemberInfoScreen", "GymMemberInfoScreen"};
        QTest::newRow("customer support plain") << "Customer Support" << QStringList{"opener", "GymMemberInfoScreen", "CustomerSupportScreen"};
    }
    void menuActions()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, stack);
        HubSession s;
        // Plain pages stand in for the two screens and carry the object names the stack is
        // compared by. The hub has no override, so "Member Data" opens the real one.
        ScreenCatalogue::Override dashboard("GymDashboardOverviewScreen", BusinessKind::Gym, AppHarness::standingPage("GymDashboardOverviewScreen"));
        ScreenCatalogue::Override support("CustomerSupportScreen", BusinessKind::Gym, AppHarness::standingPage("CustomerSupportScreen"));
        MembersWindow w(s.app);
        // As the first page pushed it takes the splash's place, which is why the expected stacks
        // start with "opener" unless the tap resets them.
        auto *opener = new QWidget;
        opener->setObjectName("opener");
        w.nav->push(opener);
        auto *hub = new GymMemberInfoScreen;
        w.nav->push(hub);
        QCoreApplication::processEvents();
        QVERIFY(tap(hub, entry));
        QStringList names;
        QVERIFY(waitUntil([&] {
            // Cleared on every poll, or the names of earlier polls would pile up and the list
            // could never match.
            names.clear();
            for (QWidget *p : w.nav->pages())
                names << p->objectName();
            return names == stack;
        }));
    }

    // Started offline: the banner, no unread request, no palette; back
    // online: the announcement and the count.
    void offlineThenOnline()
    {
        HubSession s;
        // Set before the hub exists, so that it starts offline instead of losing a connection it
        // had.
        s.env.connectivity.set(kOffline);
        MembersWindow w(s.app);
        auto *hub = new GymMemberInfoScreen;
        w.nav->push(hub);
        VERIFY_SNACK_SEEN(w, "No internet connection");
        QVERIFY(!hub->isConnected());
        QVERIFY(hub->findChild<QWidget *>("noInternetBanner")->isVisible());
        QTest::mouseClick(hub->findChild<QToolButton *>("searchButton"), Qt::LeftButton);
        QCOMPARE(w.nav->top(), hub);
        // Lets work already queued run first, so a request waiting in the event loop would show up
        // in the zero check.
        QCoreApplication::processEvents();
        QCOMPARE(s.server.requestsTo(kUnread).size(), 0);

        // The same hub is still on show, so what follows comes from the change of connectivity and
        // not from a fresh start.
        s.env.connectivity.set(kOnline);
        VERIFY_SNACK_SEEN(w, "Internet connection restored!");
        QVERIFY(waitUntil([&] { return s.server.requestsTo(kUnread).size() == 1; }));
        QVERIFY(waitUntil([&] { return hub->badgeCount() == 3; }));
        QVERIFY(!hub->findChild<QWidget *>("noInternetBanner")->isVisible());
        QTest::mouseClick(hub->findChild<QToolButton *>("searchButton"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return qobject_cast<SearchPaletteScreen *>(w.nav->top()); }));
    }

    // Online from the start: the count loads once, without announcement.
    void onlineLoadsTheCount()
    {
        HubSession s;
        MembersWindow w(s.app);
        auto *hub = new GymMemberInfoScreen;
        w.nav->push(hub);
        QVERIFY(waitUntil([&] { return hub->badgeCount() == 3; }));
        QCOMPARE(s.server.requestsTo(kUnread).size(), 1);
        // snacks() also returns the queued messages, so an announcement still waiting behind
        // another would be found too.
        QVERIFY(!w.snacks().contains("Internet connection restored!"));
        QVERIFY(!hub->isLoading());
    }

    // No signed-in user: the loading view, then the login screen alone.
    void noUserEndsAtLogin()
    {
        HubSession s(false);
        ScreenCatalogue::Override login("LoginScreen", std::nullopt, AppHarness::standingPage("LoginScreen"));
        MembersWindow w(s.app);
        w.nav->push(new QWidget);
        // A QPointer because the reset to the login screen takes the hub off the stack; it turns
        // null if the hub is deleted, where a raw pointer would dangle.
        QPointer<GymMemberInfoScreen> hub = new GymMemberInfoScreen;
        w.nav->push(hub);
        // Checked before any wait, while the hub is still in its loading view.
        QVERIFY(hub->isLoading());
        QVERIFY(hub->findChild<QLabel *>("hubLoadingText"));
        QVERIFY(waitUntil([&] { return w.nav->pages().size() == 1 && w.nav->top()->objectName() == "LoginScreen"; }));
        // The login screen that follows (a stand-in page here) is told why.
        QCOMPARE(SessionEvents::instance().lossReason(), QStringLiteral("User session expired. Please login again."));
        QCOMPARE(s.server.requestsTo(kUnread).size(), 0);
    }

    // The palette's template picker reports a new design to the hub.
    void paletteReportsTheTemplate()
    {
        HubSession s;
        MembersWindow w(s.app);
        auto *hub = new GymMemberInfoScreen;
        w.nav->push(hub);
        // The starting value matters: the 4 reported below can only be seen as a change because
        // the account begins with 1.
        QCOMPARE(hub->user().selectedTemplate, 1);
        hub->openGlobalSearch();
        auto *palette = qobject_cast<SearchPaletteScreen *>(w.nav->top());
        QVERIFY(palette);
        QTest::keyClicks(palette->searchField(), "Change Fees Template");
        SearchResultCard *card = nullptr;
        // Of the cards with this title only one that isn't hidden counts, so the click lands on a
        // result the query left on show.
        for (auto *c : palette->findChildren<SearchResultCard *>())
            if (c->title() == "Change Fees Template" && !c->isHidden())
                card = c;
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return w.nav->top()->objectName() == "TemplateSelectionScreen"; }));
        auto *picker = qobject_cast<ChangeFeesTemplateScreen *>(w.nav->top());
        QVERIFY(picker);
        // The signal is emitted by hand, so this covers the way from picker to hub and not the
        // choosing or saving of a design.
        emit picker->templateSaved(4);
        // Heard once the account record has been asked for again.
        QVERIFY(waitUntil([&] { return hub->user().selectedTemplate == 4; }));
        QCOMPARE(hub->user().selectedTemplate, 4);
    }

    // The hub's logo: its sheet title, a refused file before any dialog,
    // nothing sent offline, the removal's own time-limit text.
    void logoRules()
    {
        HubSession s(true);
        s.server.on("POST", kRemove, ScriptedServer::Reply{200, {}, "application/json", {}, true});
        s.server.on("POST", kUpload, ScriptedServer::json(200, R"({"success":true,"image_path":"/logos/7.png"})"));
        MembersWindow w(s.app);
        auto *hub = new GymMemberInfoScreen;
        w.nav->push(hub);
        auto *logo = hub->findChild<CompanyLogo *>();
        QVERIFY(logo);
        QCOMPARE(logo->variant().uploadTitle, QStringLiteral("Upload Gym Logo"));
        logo->showImageOptions();
        QVERIFY(logo->openOverlay());
        QVERIFY(logo->openOverlay()->findChild<QLabel *>() != nullptr);
        bool titled = false;
        // The sheet holds several labels, so the title is searched for among all of them instead
        // of relying on their order.
        for (auto *l : logo->openOverlay()->findChildren<QLabel *>())
            titled = titled || l->text() == "Upload Gym Logo";
        QVERIFY(titled);
        logo->openOverlay()->finish();
        QVERIFY(waitUntil([&] { return !logo->openOverlay() || !logo->openOverlay()->isVisible(); }));

        // Too large: refused at once, no progress dialog, nothing sent.
        const QString big = writeSizedFile(s.env.dir.path(), "big.png", 5'242'881);
        // The task is kept instead of awaited at once, so that isBusy() can be read right after
        // the call. The file is one byte over the limit of 5 × 1024 × 1024 = 5,242,880.
        auto upload = logo->uploadCompanyImage(big);
        QVERIFY(!logo->isBusy());
        await(std::move(upload));
        VERIFY_SNACK_SEEN(w, "File size too large. Maximum 5MB allowed");
        QCOMPARE(s.server.requestsTo(kUpload).size(), 0);

        // Offline: the notice, nothing sent.
        const QString fits = writeSizedFile(s.env.dir.path(), "LOGO.PNG", 5'242'880);
        s.env.connectivity.set(kOffline);
        await(logo->uploadCompanyImage(fits));
        QCOMPARE(s.server.requestsTo(kUpload).size(), 0);
        QVERIFY(!logo->isBusy());

        // Online: sent without a type of its own; the path stays local.
        s.env.connectivity.set(kOnline);
        await(logo->uploadCompanyImage(fits));
        // Counts from the start of the session, so a late send from either refused attempt would
        // make this more than one.
        QCOMPARE(s.server.requestsTo(kUpload).size(), 1);
        const SentForm sent = sentForm(s.server.requestsTo(kUpload).first());
        QCOMPARE(sent.files.size(), 1);
        QVERIFY(sent.files.first().contentType.isEmpty() || sent.files.first().contentType == "application/octet-stream");
        QCOMPARE(logo->logoPath(), QStringLiteral("/logos/7.png"));
        // The new path was taken from the upload's own reply; the account record isn't fetched
        // again for it.
        QCOMPARE(s.server.requestsTo(QStringLiteral("/institute/get_user_data1")).size(), 0);

        await(logo->removeCompanyImage());
        VERIFY_SNACK_SEEN(w, "Connection timeout. Please try again.");
        // A removal that fails must clear the busy state as well.
        QVERIFY(!logo->isBusy());
    }
};

// The .moc include after this is needed because the Q_OBJECT class is declared in a .cpp file.
TESSA_TEST_MAIN(TestMemberHub)
#include "test_member_hub.moc"

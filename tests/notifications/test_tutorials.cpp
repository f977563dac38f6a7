// The tutorial screen over the four catalogues: contents, the title search,
// the grid and header at their widths, the contact panel's timing, and
// videos opening through the URL launcher.

#include "app_harness.h"
#include "scripted_server.h"
#include "test_env.h"
#include "tour.h"

#include "core/app_services.h"
#include "platform/url_launcher.h"
#include "screens/tutorials/tutorial_screen.h"
#include "ui/image_store.h"
#include "ui/navigator.h"
#include "ui/screen_catalogue.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QBuffer>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>
#include <QLabel>
#include <QTest>

namespace {
// Stands in for the real launcher: no browser starts, and each URL is kept in the order it was
// asked for. It reports success every time, so callers take the path of a link that opened.
class RecordingLauncher : public UrlLauncher
{
public:
    QList<QUrl> opened;
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
};

// The whole program with the shell's tutorial screen `name` opened over a
// blank page.
struct TutorialWindow
{
    // A reference into the harness, so the AppHarness must outlive this struct.
    QWidget &window;
    Navigator *nav = nullptr;
    // Turns null by itself once the screen is destroyed, which is how
    // closingEarlyLeavesNothingPending() sees that the screen is really gone.
    QPointer<QWidget> opened;

    // Each kind's tutorial screen has a name of its own.
    static ScreenContext contextFor(const QString &name)
    {
        // Starts from the default context. The kind is filled in only from a catalogue entry that
        // has this name and a kind, so an unknown name leaves the default.
        ScreenContext context;
        for (const ScreenEntry &e : ScreenCatalogue::entries())
            if (e.name == name && e.kind)
                context.kind = *e.kind;
        return context;
    }

    // The blank page goes on first, so that nav->top() is a page to open from and a later pop()
    // has somewhere to return to.
    TutorialWindow(AppHarness &app, const QString &name)
        : window(*app.window())
        , nav(&app.nav())
    {
        app.push(new QWidget);
        opened = ScreenCatalogue::open(nav->top(), name, contextFor(name));
    }
    // Null when nothing was opened, when the screen has been destroyed or when it is of another
    // type, so tests check it before use.
    TutorialScreen *screen() const { return qobject_cast<TutorialScreen *>(opened.data()); }
};
} // namespace

class TestTutorials : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, so screens built without the harness, as in search(), are
    // made under the theme too.
    void initTestCase() { Theme::apply(*qApp); }

    void catalogues_data()
    {
        // The kind travels through the table as an int and is cast back to BusinessKind in the
        // test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("second");
        QTest::newRow("gym") << int(BusinessKind::Gym) << 18 << "How to create new proper member profile";
        QTest::newRow("hotel") << int(BusinessKind::Hotel) << 16 << "How to create new guest entry";
        QTest::newRow("institute") << int(BusinessKind::Institute) << 19 << "Student Profile Management";
        QTest::newRow("library") << int(BusinessKind::Library) << 20 << "Tessarivolund Library Dashboard Features";
    }
    void catalogues()
    {
        QFETCH(int, kind);
        QFETCH(int, size);
        QFETCH(QString, second);
        const auto &videos = TutorialCatalogue::videos(BusinessKind(kind));
        // Compared before anything is indexed: a mismatch ends the test here, so a list that is
        // too short is not read at [0] or [1].
        QCOMPARE(videos.size(), size);
        QCOMPARE(videos[0].titleText(), QStringLiteral("Dashboard Setup Tutorial"));
        QCOMPARE(videos[1].titleText(), second);
        QSet<QString> titles, ids;
        for (const TutorialVideo &v : videos) {
            titles.insert(v.titleText());
            ids.insert(QString::fromLatin1(v.videoId));
        }
        // A set drops repeats, so equal sizes prove there are none: 18 gym videos with one id used
        // twice would leave 17 ids.
        QCOMPARE(titles.size(), size);
        QCOMPARE(ids.size(), size);
    }

    void sharedVideosShareIds()
    {
        // One map for all kinds, so a title met in a later catalogue is held against the id it had
        // in an earlier one.
        QHash<QString, QString> idOfTitle;
        for (BusinessKind kind : BusinessKinds::all())
            for (const TutorialVideo &v : TutorialCatalogue::videos(kind)) {
                const QString title = v.titleText();
                // The first sighting of a title has nothing to compare with: value() would give an
                // empty string and fail it.
                if (idOfTitle.contains(title))
                    QCOMPARE(QString::fromLatin1(v.videoId), idOfTitle.value(title));
                idOfTitle.insert(title, QString::fromLatin1(v.videoId));
            }
        // These three titles are worded differently, so the loop above cannot tie them together.
        // They are looked up by name and must lead to one id.
        const QString a = idOfTitle.value("How to Send fees reminder email to members");
        QCOMPARE(idOfTitle.value("How to Send fees reminder email to student"), a);
        QCOMPARE(idOfTitle.value("How to send fees reminder email on member email"), a);
    }

    void search_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::newRow("empty: all") << int(BusinessKind::Gym) << "" << 18 << "Dashboard Setup Tutorial";
        // Capitals in the search text still find the lower-case "rent", so case does not count.
        QTest::newRow("RENT") << int(BusinessKind::Hotel) << "RENT" << 1 << "How to create rent expense";
        QTest::newRow("expense in the gym") << int(BusinessKind::Gym) << "expense" << 9 << "How to create rent expense";
        QTest::newRow("one blank") << int(BusinessKind::Gym) << " " << 18 << "Dashboard Setup Tutorial";
        // The text is matched untrimmed: cut to "Tutorial" it would find "Dashboard Setup
        // Tutorial", but no title has a blank after that word. The single blank above matches all
        // 18 for the same reason, as a blank stands between the words of each title.
        QTest::newRow("trailing blank") << int(BusinessKind::Gym) << "Tutorial " << 0 << "";
        QTest::newRow("nothing") << int(BusinessKind::Library) << "zzz" << 0 << "";
    }
    void search()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, first);
        TestEnv env;
        TutorialScreen screen{BusinessKind(kind)};
        // The row count is read right after this with no event loop in between, so the filter has
        // to follow the field synchronously, without a typing delay.
        screen.searchField()->setText(text);
        QCOMPARE(screen.filter()->rowCount(), count);
        // Rows that expect no match have no first title, and constFirst() must not be called on an
        // empty list.
        if (count)
            QCOMPARE(screen.filter()->titles().constFirst(), first);
        if (text == "expense")
            QVERIFY(screen.filter()->titles().last().endsWith("advertisement expense"));
        screen.searchField()->clear();
        QCOMPARE(screen.filter()->rowCount(), TutorialCatalogue::videos(BusinessKind(kind)).size());
    }

    void widthsAndPanel_data()
    {
        QTest::addColumn<int>("kind");
        // Whether the contact panel is already up at the moment loading ends (library) or follows
        // a little later (gym).
        QTest::addColumn<bool>("panelWithPage");
        QTest::newRow("gym") << int(BusinessKind::Gym) << false;
        QTest::newRow("library") << int(BusinessKind::Library) << true;
    }
    void widthsAndPanel()
    {
        QFETCH(int, kind);
        QFETCH(bool, panelWithPage);
        RecordingLauncher launcher;
        AppServices::setUrlLauncher(&launcher);
        AppHarness app({1000, 760});
        TutorialWindow w(app, kind == int(BusinessKind::Gym) ? "VideoTutorialPage" : "LibraryVideoTutorialScreen");
        QWidget &window = w.window;
        TutorialScreen *screen = w.screen();
        QVERIFY(screen);
        // Has to be read before any waiting, while the screen is still in its loading state.
        QVERIFY(screen->isLoading());
        TestTime::settle();
        tourSnapshot(window, QStringLiteral("tutorial-loading-%1").arg(kind));
        QVERIFY(waitUntil([&] { return !screen->isLoading(); }, 3000));
        // Checked as soon as loading ends, before the next wait gives the gym's panel up to 1000
        // ms to appear. Swapping the two would hide the difference between the kinds.
        QCOMPARE(screen->isPanelShown(), panelWithPage);
        QVERIFY(waitUntil([&] { return screen->isPanelShown(); }, 1000));
        tourSnapshot(window, QStringLiteral("tutorial-panel-%1").arg(kind));
        // On a phone-wide window every line of the box is whole.
        for (int width : {420, 1000}) {
            window.resize(width, 760);
            TestTime::settle();
            for (QLabel *label : screen->panel()->findChild<QWidget *>("contactBox")->findChildren<QLabel *>()) {
                // Measures the text at the label's own width with 10000 px of height to spare, so
                // the result is the height it really needs. Without word wrap the flag is 0 and a
                // long line shows up as too wide instead.
                const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000),
                                                                       label->wordWrap() ? int(Qt::TextWordWrap) : 0, label->text());
                QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                         qPrintable(QStringLiteral("%1 at %2: needs %3x%4, has %5x%6").arg(label->text()).arg(width)
                                        .arg(needed.width()).arg(needed.height()).arg(label->width()).arg(label->height())));
            }
        }
        tourSnapshot(window, QStringLiteral("tutorial-panel-wide-%1").arg(kind));

        // A tap on the box keeps it; the placeholder link opens nothing and closes it.
        QTest::mouseClick(screen->panel()->findChild<QWidget *>("contactBox"), Qt::LeftButton, {}, QPoint(40, 120));
        QVERIFY(screen->isPanelShown());
        QTest::mouseClick(screen->panel()->findChild<QToolButton *>("panelLink4"), Qt::LeftButton);
        QVERIFY(!screen->isPanelShown());
        QVERIFY(launcher.opened.isEmpty());

        // Widths: two columns over 768, header icons over 480.
        QCOMPARE(screen->columns(), 2);
        QVERIFY(screen->headerIcons()->isVisibleTo(screen));
        tourSnapshot(window, QStringLiteral("tutorial-grid-%1").arg(kind));
        // The limit itself: two columns need more than 768, so exactly 768 must give one. The new
        // layout may take a few events, hence the waiting compare.
        window.resize(768, 760);
        WAIT_COMPARE(screen->columns(), 1);
        // The window may stop short of 480 at its minimum width; the rule
        // follows the width it really has.
        window.resize(480, 760);
        // Lets the resize take effect before window.width() is read as the expected side below. If
        // the window stopped at 500, say, the icons would be expected to stay.
        QCoreApplication::processEvents();
        WAIT_COMPARE(screen->headerIcons()->isVisibleTo(screen), window.width() > 480);
        tourSnapshot(window, QStringLiteral("tutorial-narrow-%1").arg(kind));
        window.resize(1000, 760);
        WAIT_VERIFY(screen->headerIcons()->isVisibleTo(screen));

        // A card opens the watch page of its video.
        QListView *grid = screen->grid();
        const QModelIndex first = grid->model()->index(0, 0);
        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the list view itself.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
        // Exactly one, counted from the start of the test, so the resizing and the earlier clicks
        // opened nothing either.
        QCOMPARE(launcher.opened.size(), 1);
        QCOMPARE(launcher.opened[0].toString(),
                 QStringLiteral("https://www.youtube.com/watch?v=") + first.data(TutorialModel::VideoIdRole).toString());
        // The launcher is a local of this test, so it must not stay set after the test returns.
        AppServices::setUrlLauncher(nullptr);
    }

    // The cards show the videos' thumbnails from the thumbnail host: fetched
    // in the background (a hanging one blocks nothing), a missing one drawn
    // as the grey fallback, and all of them kept for the rest of the run.
    void thumbnails()
    {
        AppHarness app({1000, 1500});
        ScriptedServer &server = app.server();
        // The store is shared by the whole process: a picture kept from an earlier test would be
        // shown without a request and upset the counts below.
        ImageStore::instance().clear();
        QImage red(320, 180, QImage::Format_RGB32);
        // One flat colour, saved as lossless PNG, stays the same when scaled, so a single pixel of
        // a card can be compared exactly.
        red.fill(QColor(200, 30, 30));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(red.save(&buffer, "PNG"));
        const auto &videos = TutorialCatalogue::videos(BusinessKind::Gym);
        const auto pathOf = [&](int row) {
            return QStringLiteral("/institute/video_thumbnails/vi/%1/maxresdefault.jpg").arg(QString::fromLatin1(videos[row].videoId));
        };
        for (int row = 0; row < videos.size(); ++row)
            if (row != 1 && row != 2)
                server.on("GET", pathOf(row), ScriptedServer::Reply{200, png, "image/png", {}, false});
        server.on("GET", pathOf(1), ScriptedServer::json(404, "{}"));                              // missing
        server.on("GET", pathOf(2), ScriptedServer::Reply{200, {}, "image/jpeg", {}, true}); // never answers
        // Ties the paths scripted above to the ones the catalogue builds. If they drifted apart,
        // the test would stop here and not in a long wait further down.
        QCOMPARE(TutorialCatalogue::thumbnailUrl(videos[0].videoId).path(), pathOf(0));

        TutorialWindow w(app, "VideoTutorialPage");
        QWidget &window = w.window;
        Navigator *nav = w.nav;
        TutorialScreen *screen = w.screen();
        QVERIFY(screen);
        // Waiting for the panel before hiding it keeps it from appearing in the middle of the
        // steps that follow.
        QVERIFY(waitUntil([&] { return screen->isPanelShown(); }));
        screen->hidePanel();
        ImageStore &store = ImageStore::instance();
        const auto urlOf = [&](int row) { return TutorialCatalogue::thumbnailUrl(videos[row].videoId); };
        // Waits for two pictures and the 404 to settle. Row 2 is left out because its request
        // never ends.
        QVERIFY(waitUntil([&] {
            return store.state(urlOf(0)) == ImageStore::State::Ready && store.state(urlOf(3)) == ImageStore::State::Ready
                && store.state(urlOf(1)) == ImageStore::State::Failed;
        }));
        // Still loading after its neighbours, row 3 among them, have finished: a hanging request
        // does not hold up the ones behind it.
        QCOMPARE(store.state(urlOf(2)), ImageStore::State::Loading);
        // Meanwhile the screen answers: the search narrows the list at once.
        screen->searchField()->setText("fees");
        QCOMPARE(screen->filter()->rowCount(), 2);
        screen->searchField()->clear();
        // Lets the grid lay out the full list again before its cells are located and grabbed.
        QCoreApplication::processEvents();

        QListView *grid = screen->grid();
        const QImage shot = grid->viewport()->grab().toImage();
        const auto pixelIn = [&](int row) {
            const QRect cell = grid->visualRect(grid->model()->index(row, 0));
            return shot.pixelColor(cell.topLeft() + QPoint(40, 40) * shot.devicePixelRatio());
        };
        QCOMPARE(pixelIn(0), QColor(200, 30, 30)); // the picture
        QCOMPARE(pixelIn(1), QColor(0xE0, 0xE0, 0xE0)); // the fallback
        QCOMPARE(pixelIn(2), QColor(0xEE, 0xEE, 0xEE)); // still on its way
        tourSnapshot(window, "tutorial-thumbnails");

        // A second visit asks for none of them again.
        const int asked = server.requestsTo(pathOf(0)).size() + server.requestsTo(pathOf(1)).size();
        // One request for the picture and one for the missing file. Counting both means the
        // failure has to be remembered as well, not tried again on the next visit.
        QCOMPARE(asked, 2);
        // Closes the first screen, so the second is built anew and can have its pictures only from
        // the store.
        nav->pop();
        auto *again = qobject_cast<TutorialScreen *>(ScreenCatalogue::open(nav->top(), "VideoTutorialPage", TutorialWindow::contextFor("VideoTutorialPage")));
        QVERIFY(waitUntil([&] { return !again->isLoading(); }));
        // Painting the cards and then running the events gives any repeated request the chance to
        // go out before the count is compared.
        again->grid()->viewport()->grab();
        QCoreApplication::processEvents();
        QCOMPARE(server.requestsTo(pathOf(0)).size() + server.requestsTo(pathOf(1)).size(), asked);
        // Leaves the shared store empty for the tests that come after.
        ImageStore::instance().clear();
    }

    void closingEarlyLeavesNothingPending()
    {
        AppHarness app;
        TutorialWindow w(app, "HotelVideoTutorialScreen");
        QPointer<QWidget> screen = w.opened;
        QVERIFY(screen);
        // Closed straight after opening, while its waits are still running. The screen may be
        // deleted a little later, so its end is waited for.
        w.nav->pop();
        WAIT_VERIFY(screen.isNull());
        TestTime::advance(1200); // past both waits (800 and 300 ms): nothing touches the closed screen
    }
};

TESSA_TEST_MAIN(TestTutorials)
#include "test_tutorials.moc"

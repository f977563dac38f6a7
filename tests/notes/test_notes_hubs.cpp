// The notes hubs over the scripted server: the library hub's logo (the
// library hubs' rules), its frosted cards' words, the gym hub's card
// whose picture cannot be had and the gym hub's message colours.
#include "test_main.h"
#include "test_pictures.h"
#include "app_harness.h"
#include "business_kind_metatype.h"
#include "floating_cover.h"
#include "notes_looks.h"
#include "scripted_server.h"
#include "ui/glass/glass_card.h"
#include "ui/image_viewer.h"
#include "ui/records/record_hub.h"
#include "ui/shell/company_logo.h"
#include "ui/shell/shell_profile.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"

#include <QFile>
#include <QLabel>
#include <QMargins>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the library and gym notes hubs through their real widgets while a scripted server
// supplies the answers. Each test builds its own AppHarness, so the theme applied once at the
// start is the main thing they share. A test scripts the answers it needs, signs in and opens a
// hub, acts on it, then waits for a condition before it checks messages, recorded requests or
// grabbed pixels. The order matters: an answer has to be scripted before the step that asks for
// it, and painted colours are read only once the hub has finished loading.
const QString kUpload = QStringLiteral("/institute/upload_company_image_mobile1");
const QString kRemoval = QStringLiteral("/institute/remove_company_image1");

// A file of that size (none where `size` is negative).
QString writeFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    // A negative size still yields a path, just with nothing behind it, which is how the "gone"
    // row names a file that cannot be found.
    const QString path = dir.filePath(name);
    if (size < 0)
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The QFile closes and flushes when it leaves scope, so the caller gets a path whose bytes are
    // already on disk.
    file.write(TestPictures::fileBytes(name, size));
    return path;
}

// Hidden widgets of the same name are passed over, and nullptr means that none is showing. Tests
// use it both ways: to wait for a dialog to appear and to prove that it is gone.
QWidget *shownNamed(AppHarness &app, const QString &name)
{
    for (QWidget *w : app.window()->findChildren<QWidget *>(name))
        if (w->isVisible())
            return w;
    return nullptr;
}

// Depth 1 matters as much as the class, since it shows that no hub is left underneath. The class
// name goes through QByteArray so that == compares the characters; two plain char pointers would
// compare addresses.
bool isLoginScreen(AppHarness &app)
{
    return app.depth() == 1 && app.top() && QByteArray(app.top()->metaObject()->className()) == "LoginScreen";
}

} // namespace

class NotesHubs : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the fonts and colours measured later are
    // those of the applied theme.
    void initTestCase() { Theme::apply(*qApp); }

    // The library hub's logo calls and what each answer leads to: a refused
    // upload by its status alone, a removal's own words, a lost session
    // ending at the login screen; the progress dialog gone every time.
    void libraryLogoAnswers_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Copied onto the scripted reply; the one row that sets it expects the timeout message, so
        // its status of 200 and empty body play no part in the wording.
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("said"); // empty: the login screen, in the hub's words
        // Each row starts from /uploads/old.png, so that value here means the path was left alone
        // and an empty one means it was cleared.
        QTest::addColumn<QString>("pathAfter");
        const QString old("/uploads/old.png");
        QTest::newRow("upload 500 with a text") << false << 500 << QByteArray(R"({"error":"Disk full"})") << false
                                                << "Server error: 500" << old;
        QTest::newRow("upload refused") << false << 200 << QByteArray(R"({"success":false,"error":"Quota reached"})") << false
                                        << "Quota reached" << old;
        QTest::newRow("upload refused, no text") << false << 200 << QByteArray(R"({"success":false})") << false
                                                 << "Failed to upload image" << old;
        // Success without an image_path is still reported as success, but the logo keeps the path
        // it had.
        QTest::newRow("upload without a path") << false << 200 << QByteArray(R"({"success":true})") << false
                                               << "Company logo uploaded successfully" << old;
        QTest::newRow("upload with a path") << false << 200 << QByteArray(R"({"success":true,"image_path":"/uploads/new.png"})")
                                            << false << "Company logo uploaded successfully" << "/uploads/new.png";
        QTest::newRow("upload 401") << false << 401 << QByteArray(R"({"error":"Invalid token"})") << false << QString() << old;
        QTest::newRow("removal done") << true << 200 << QByteArray(R"({"success":true})") << false
                                      << "Company logo removed successfully" << QString();
        // The same status is worded differently by the two calls: "HTTP Error: 500" for a removal,
        // "Server error: 500" for an upload. The answer's "Disk full" is shown by neither.
        QTest::newRow("removal 500") << true << 500 << QByteArray(R"({"error":"Disk full"})") << false << "HTTP Error: 500"
                                     << old;
        QTest::newRow("removal refused") << true << 200 << QByteArray(R"({"success":false})") << false
                                         << "Failed to remove image" << old;
        QTest::newRow("removal 401") << true << 401 << QByteArray("{}") << false << QString() << old;
        QTest::newRow("removal times out") << true << 200 << QByteArray() << true << "Connection timeout. Please try again."
                                           << old;
    }
    void libraryLogoAnswers()
    {
        QFETCH(bool, removal);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(QString, said);
        QFETCH(QString, pathAfter);
        AppHarness app({1280, 820});
        // The logo belongs to the hub's widget tree and can be destroyed along with it, as when
        // the session ends. QPointer then turns null instead of dangling.
        QPointer<CompanyLogo> logo = openLibraryHubLogo(app);
        QVERIFY(logo);
        // A known starting path lets the last check tell a kept logo from a cleared or replaced
        // one.
        logo->setLogoPath(QStringLiteral("/uploads/old.png"));
        ScriptedServer::Reply reply = ScriptedServer::json(status, body);
        reply.silent = silent;
        app.server().on("POST", removal ? kRemoval : kUpload, reply);
        // The directory deletes its files when it goes out of scope, so it has to live in the test
        // body, past the waits, while the upload may still read from it.
        QTemporaryDir dir;
        if (removal)
            logo->removeCompanyImage();
        else
            logo->uploadCompanyImage(writeFile(dir, "logo.png", 2048));
        // The upload's dialog stands while either call runs.
        QVERIFY(app.waitFor([&] { return shownNamed(app, "logoProgressDialog") != nullptr; }));
        // The visible labels are collected first so that a failure prints what the dialog really
        // said. The heading "Uploading Image" is expected for removals too.
        QStringList words;
        for (QLabel *l : shownNamed(app, "logoProgressDialog")->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty())
                words << l->text();
        QVERIFY2(words.contains("Uploading Image"), qPrintable(words.join(" | ")));
        // Only the two 401 rows leave the message empty. They end here, before the logo is touched
        // again, because its hub is no longer on the stack.
        if (said.isEmpty()) {
            QVERIFY(app.waitFor([&] { return isLoginScreen(app); }));
            QCOMPARE(app.loginNotice(), QStringLiteral("Session expired. Please login again."));
            return;
        }
        QVERIFY(app.waitFor([&] { return !logo->isBusy(); }));
        QVERIFY(!shownNamed(app, "logoProgressDialog"));
        VERIFY_SNACK_SEEN(app, said);
        QCOMPARE(logo->logoPath(), pathAfter);
        // Exactly one request also rules out a silent second try, including after a timeout or a
        // 500.
        QCOMPARE(app.server().requestsTo(removal ? kRemoval : kUpload).size(), 1);
        if (!removal) {
            // The file goes without a type of its own.
            const QByteArray sent = app.server().requestsTo(kUpload).first().body;
            // Only the stretch from the field's name to the blank line that closes the part's
            // headers is searched. A content type such as image/png would show up there, while the
            // file's own bytes after the blank line cannot cause a false match.
            const int part = int(sent.indexOf("name=\"company_image\""));
            QVERIFY(part >= 0);
            QVERIFY(!sent.mid(part, sent.indexOf("\r\n\r\n", part) - part).contains("image/"));
        }
    }

    // A file is checked before anything shows, and nothing is sent while
    // offline; a file that passes goes out.
    void libraryChecksBeforeSending_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size"); // negative: no such file
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("refusal"); // empty: sent
        // The limit is inclusive: 5 x 1024 x 1024 = 5,242,880 bytes is sent, and 5,242,881 is
        // refused.
        QTest::newRow("exactly 5 MB") << "logo.png" << qint64(5'242'880) << true << QString();
        QTest::newRow("a byte more") << "logo.png" << qint64(5'242'881) << true << "File size too large. Maximum 5MB allowed";
        QTest::newRow("upper-case PNG") << "logo.PNG" << qint64(2048) << true << QString();
        QTest::newRow("no dot") << "logo" << qint64(2048) << true
                                << "Invalid file type. Only JPG, JPEG, PNG, GIF, WEBP are allowed";
        QTest::newRow("a pdf") << "logo.pdf" << qint64(2048) << true
                               << "Invalid file type. Only JPG, JPEG, PNG, GIF, WEBP are allowed";
        QTest::newRow("gone") << "gone.png" << qint64(-1) << true << "Error validating file: The file cannot be found";
        // The file itself would pass here, so the refusal can only come from the missing
        // connection.
        QTest::newRow("offline") << "logo.png" << qint64(2048) << false
                                 << "No internet connection. Some features may not work.";
    }
    void libraryChecksBeforeSending()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(bool, online);
        QFETCH(QString, refusal);
        AppHarness app({1280, 820});
        QPointer<CompanyLogo> logo = openLibraryHubLogo(app);
        QVERIFY(logo);
        app.server().on("POST", kUpload, ScriptedServer::json(200, R"({"success":true,"image_path":"/uploads/logo.png"})"));
        if (!online) {
            app.env.connectivity.set({NetworkKind::None});
            app.advance(5000); // the hub's own notice gone
        }
        QTemporaryDir dir;
        logo->uploadCompanyImage(writeFile(dir, name, size));
        if (refusal.isEmpty()) {
            // Both halves are needed: the recorded request shows that the file went out, and the
            // logo no longer being busy shows that the answer has been dealt with.
            QVERIFY(app.waitFor([&] { return app.server().requestsTo(kUpload).size() == 1 && !logo->isBusy(); }));
            VERIFY_SNACK_SEEN(app, "Company logo uploaded successfully");
            return;
        }
        // Refused at once: no dialog came, nothing went out.
        QVERIFY(!shownNamed(app, "logoProgressDialog"));
        QVERIFY(!logo->isBusy());
        VERIFY_SNACK_SEEN(app, refusal);
        // The no-internet message in its orange, the others in red.
        QWidget *bar = nullptr;
        // Matching on the text picks the refusal's own bar if another message is on screen as
        // well. The cast relies on each visible widget named snackBar being a QLabel.
        for (QWidget *w : app.window()->findChildren<QWidget *>("snackBar"))
            if (w->isVisible() && qobject_cast<QLabel *>(w)->text() == refusal)
                bar = w;
        QVERIFY(bar);
        const QImage painted = bar->grab().toImage();
        const QColor fill = painted.pixelColor(6, painted.height() / 2);
        const QColor expected = online ? SnackBar::errorColor : SnackBar::warningColor;
        // The three channel differences are added up, so the allowance is shared between them: 7
        // off on each gives 21 and passes, 8 on each gives 24 and fails.
        QVERIFY2(qAbs(fill.red() - expected.red()) + qAbs(fill.green() - expected.green()) + qAbs(fill.blue() - expected.blue()) < 24,
                 qPrintable(fill.name()));
        // Settling first gives a request that was merely queued the chance to show up; an empty
        // list read straight after the call would prove less.
        app.settle();
        QVERIFY(app.server().requestsTo(kUpload).isEmpty());
    }

    // The logo's sheet names the library without a logo, the image with one.
    void librarySheetTitles()
    {
        AppHarness app({1280, 820});
        QPointer<CompanyLogo> logo = openLibraryHubLogo(app);
        QVERIFY(logo);
        // Asks for the overlay afresh on each call and answers false while there is none, so
        // waitFor can keep polling until the sheet is up. A label counts only if its text matches
        // exactly and the harness finds nothing that keeps it from being seen.
        const auto titleShown = [&](const QString &title) {
            ModalOverlay *sheet = logo->openOverlay();
            if (!sheet)
                return false;
            for (QLabel *l : sheet->findChildren<QLabel *>())
                if (l->text() == title && AppHarness::unseen(l).isEmpty())
                    return true;
            return false;
        };
        logo->showImageOptions();
        QVERIFY(app.waitFor([&] { return titleShown("Upload Library Logo"); }));
        // The first sheet has to be gone before the second is asked for, otherwise the next
        // titleShown could look at the old one.
        logo->openOverlay()->finish();
        QVERIFY(app.waitFor([&] { return !logo->openOverlay(); }));
        logo->setLogoPath(QStringLiteral("/uploads/logo.png"));
        logo->showImageOptions();
        QVERIFY(app.waitFor([&] { return titleShown("Company Image"); }));
    }

    // The frosted cards' words and inner spacing: the notes hub's own, the
    // library's employee attendance hub keeping the kit's.
    void frostedCardWords_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<qreal>("titlePx");
        QTest::addColumn<qreal>("linePx");
        QTest::addColumn<QMargins>("padding");
        QTest::newRow("notes") << "NotesInfoScreen" << 16.0 << 12.5 << QMargins(24, 24, 24, 24);
        // QMargins runs left, top, right, bottom, so this hub's cards have 20 above their content
        // and 18 below, not the same on both.
        QTest::newRow("employee attendance") << "AttendanceInfoScreen" << 17.0 << 13.0 << QMargins(16, 20, 16, 18);
    }
    void frostedCardWords()
    {
        QFETCH(QString, screen);
        QFETCH(qreal, titlePx);
        QFETCH(qreal, linePx);
        QFETCH(QMargins, padding);
        AppHarness app({1366, 900});
        app.signIn(BusinessKind::Library);
        auto *hub = app.open<RecordHubScreen>(screen, BusinessKind::Library);
        QVERIFY(hub);
        QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
        app.settle();
        QCOMPARE(hub->cards().size(), 2);
        // Turns the font's point size into pixels at 96 dpi, for example 12 pt x 96 / 72 = 16 px.
        // It needs a font sized in points: Qt reports -1 for one sized in pixels, and the check
        // would fail.
        const auto px = [](const QWidget *w) { return w->font().pointSizeF() * 96.0 / 72.0; };
        for (QWidget *card : hub->cards()) {
            auto *glass = qobject_cast<GlassCard *>(card);
            QVERIFY(glass && glass->child());
            VERIFY_SEEN(card);
            const QRect inner = glass->child()->geometry();
            // QRect::right() and bottom() name the last pixel inside, hence the extra 1. In a card
            // 300 wide, content starting at 24 and 252 wide has right() = 275, and 300 - 275 - 1
            // gives the 24 expected.
            QCOMPARE(QMargins(inner.left(), inner.top(), card->width() - inner.right() - 1, card->height() - inner.bottom() - 1),
                     padding);
            QWidget *title = card->findChild<QWidget *>("hubCardTitle");
            QWidget *line = card->findChild<QWidget *>("hubCardLine");
            QVERIFY(title && line);
            VERIFY_SEEN(title);
            VERIFY_SEEN(line);
            QVERIFY2(qAbs(px(title) - titlePx) < 0.01, qPrintable(QString::number(px(title))));
            QVERIFY2(qAbs(px(line) - linePx) < 0.01, qPrintable(QString::number(px(line))));
        }
    }

    // A gym card whose picture cannot be had: a light grey square with a
    // 50 note mark in the title's colour; the card still opens its screen.
    void gymCardWithoutPicture_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("side");
        QTest::newRow("regular") << 1280 << 120;
        // A window 480 wide gets the compact layout, whose picture square is 80 instead of 120.
        QTest::newRow("compact") << 480 << 80;
    }
    void gymCardWithoutPicture()
    {
        QFETCH(int, width);
        QFETCH(int, side);
        AppHarness app({width, 900});
        app.signIn(BusinessKind::Gym);
        app.server().on("GET", "/institute/folder_images/seesavenote.jpg", ScriptedServer::Reply{404, "missing", "text/plain"});
        app.server().on("GET", "/institute/folder_images/savenotes2.jpg", ScriptedServer::Reply{404, "missing", "text/plain"});
        auto *hub = app.open<RecordHubScreen>("GymNotesInfoScreen", BusinessKind::Gym);
        QVERIFY(hub);
        QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
        app.settle();
        QCOMPARE(hub->cards().size(), 2);
        QWidget *card = hub->cards().first();
        QWidget *picture = card->findChild<QWidget *>("hubCardPicture");
        QVERIFY(picture);
        QCOMPARE(picture->size(), QSize(side, side));
        VERIFY_SEEN(picture);
        const QColor grey(0xEE, 0xEE, 0xEE);
        QImage painted;
        // The failed download is only known some time after loading ends, so the square is grabbed
        // again until a point near its top edge, above the mark, has turned grey. The last grab
        // stays in painted and is the one measured below.
        QVERIFY(app.waitFor([&] {
            painted = picture->grab().toImage();
            return painted.pixelColor(side / 2, 3) == grey;
        }));
        // The mark: the pixels that differ from the grey, as wide as a 50
        // glyph draws (wider than the kit's 40 one), in the title's colour.
        QRect mark;
        QColor darkest = grey;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) {
                const QColor c = painted.pixelColor(x, y);
                // The grey has a lightness of 238, so only opaque pixels darker than 198 count as
                // the mark. Faint smoothed edges are left out and cannot widen it.
                if (c.alpha() == 255 && c != grey && qAbs(c.lightness() - grey.lightness()) > 40) {
                    // Joining onto a null QRect gives just the other rectangle, so the first pixel
                    // found starts the bounds and later ones stretch them.
                    mark |= QRect(x, y, 1, 1);
                    // Smoothed edge pixels are blends with the grey, so the darkest one found is
                    // the closest to the glyph's undiluted colour.
                    if (c.lightness() < darkest.lightness())
                        darkest = c;
                }
            }
        const qreal dpr = painted.devicePixelRatio();
        // The grab is in device pixels and the limits are not: on a screen with ratio 2, a mark 96
        // pixels wide counts as 48.
        QVERIFY2(mark.width() / dpr > 40 && mark.width() / dpr <= 50, qPrintable(QString::number(mark.width() / dpr)));
        QVERIFY(qAbs(mark.center().x() / dpr - side / 2.0) <= 2);
        QCOMPARE(darkest.rgb(), hub->setup().accent.deep.rgb());
        // Taken before the click, so that the check below demands exactly one more screen on the
        // stack as well as the right one.
        const int depth = app.depth();
        QVERIFY(app.click(card));
        QVERIFY(app.waitFor([&] { return app.depth() == depth + 1 && app.top()->objectName() == "SaveNotesScreen"; }));
    }

    // The gym hub tells a refused logo upload by its status alone, whatever
    // the answer says, and sends the file without a type of its own.
    void gymUploadToldByStatus()
    {
        AppHarness app({1280, 820});
        app.server().on("POST", kUpload, ScriptedServer::json(500, R"({"success":false,"error":"Disk full"})"));
        QPointer<CompanyLogo> logo = openGymHubLogo(app);
        QVERIFY(logo);
        QTemporaryDir dir;
        logo->uploadCompanyImage(writeFile(dir, "logo.png", 2048));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(kUpload).size() == 1 && !logo->isBusy(); }));
        VERIFY_SNACK_SEEN(app, "Server error: 500");
        // The status message alone is not enough; the answer's own text must not have been shown
        // beside it.
        QVERIFY(!app.snacks().contains("Disk full"));
        const QByteArray sent = app.server().requestsTo(kUpload).first().body;
        const int part = int(sent.indexOf("name=\"company_image\""));
        QVERIFY(part >= 0);
        QVERIFY(!sent.mid(part, sent.indexOf("\r\n\r\n", part) - part).contains("image/"));
    }

    // The gym notes hub's messages in its own green (#28A745) and red
    // (#DC3545), the logo's too; the no-internet one keeps the hubs' look.
    void gymHubMessageColours_data()
    {
        QTest::addColumn<QString>("act");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QColor>("ground");
        const QColor green(0x28, 0xA7, 0x45), red(0xDC, 0x35, 0x45);
        QTest::newRow("logo refused") << "upload 500" << "Server error: 500" << red;
        QTest::newRow("logo saved") << "upload 200" << "Company logo uploaded successfully" << green;
        QTest::newRow("no logo to view") << "view" << "No image available" << red;
        QTest::newRow("back online") << "online" << "Internet connection restored!" << green;
        // The expected ground is read from the section hubs' profile, not written as a number, so
        // it follows a change made there.
        QTest::newRow("offline") << "offline" << "No internet connection"
                                 << ShellProfile::sectionHub(BusinessKind::Gym, {}, {}).offlineColor;
    }
    void gymHubMessageColours()
    {
        QFETCH(QString, act);
        QFETCH(QString, said);
        QFETCH(QColor, ground);
        AppHarness app({1280, 820});
        // The success answer is the fallback for the rows that upload nothing; of those that get
        // it, only "upload 200" makes the call.
        app.server().on("POST", kUpload,
                        act == "upload 500" ? ScriptedServer::json(500, R"({"success":false})")
                                            : ScriptedServer::json(200, R"({"success":true})"));
        QPointer<CompanyLogo> logo = openGymHubLogo(app);
        QVERIFY(logo);
        QTemporaryDir dir;
        if (act.startsWith("upload")) {
            logo->uploadCompanyImage(writeFile(dir, "logo.png", 2048));
            QVERIFY(app.waitFor([&] { return app.server().requestsTo(kUpload).size() == 1 && !logo->isBusy(); }));
        } else if (act == "view") {
            logo->setLogoPath({});
            logo->viewFullImage();
        } else {
            // A return online can only be told after a loss, so both connection rows go offline
            // first. The "online" row then lets 5000 ms pass and reconnects.
            app.env.connectivity.set({NetworkKind::None});
            app.settle();
            if (act == "online") {
                app.advance(5000);
                app.env.connectivity.set({NetworkKind::Wifi});
            }
        }
        app.settle();
        VERIFY_SNACK_SEEN(app, said);
        // The bar is found by its words, and a null picture fails the test before any colour is
        // read from it.
        const QImage bar = NotesLooks::snackPicture(app, said);
        QVERIFY(!bar.isNull());
        const QColor drawn = NotesLooks::snackGround(bar);
        QVERIFY2(NotesLooks::near(drawn, ground, 4), qPrintable(drawn.name() + " for " + ground.name()));
    }

    // The library notes hub tells the return online for the messages'
    // standard time, longer than the dashboard's two seconds.
    void libraryHubTellsTheReturnOnline()
    {
        AppHarness app({1280, 820});
        QVERIFY(openLibraryHubLogo(app));
        app.env.connectivity.set({NetworkKind::None});
        app.advance(5000);
        app.env.connectivity.set({NetworkKind::Ethernet});
        app.settle();
        VERIFY_SNACK_SEEN(app, "Internet connection restored!");
        // Together the two steps bracket the message's life: still up after 3000 ms, which a
        // two-second notice would not be, and gone by 5000 ms.
        app.advance(3000);
        QCOMPARE(app.snack(), QStringLiteral("Internet connection restored!"));
        app.advance(2000);
        QVERIFY(app.snack() != QStringLiteral("Internet connection restored!"));
    }

    // The gym notes and sales hubs stand in the gym hubs' frame: the navy
    // bar with its lower corners rounded, its white title in the middle; the
    // drawer from navy to steel blue; the navy floating button; the cards'
    // titles in navy over a pill from navy to steel blue.
    void gymHubInTheNavyFrame_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("heading");
        QTest::newRow("notes") << "GymNotesInfoScreen" << "Notes Information";
        QTest::newRow("sales") << "CreateSalesInfoScreen" << "Sales Details";
    }
    void gymHubInTheNavyFrame()
    {
        QFETCH(QString, screen);
        QFETCH(QString, heading);
        const QColor navy(0x1A, 0x2A, 0x3A), steel(0x4A, 0x6F, 0xA5);
        // The largest difference on any one channel. Navy (26, 42, 58) and steel (74, 111, 165)
        // differ by 48, 69 and 107, so their distance is 107.
        const auto distance = [](const QColor &a, const QColor &b) {
            return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
        };
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Gym);
        auto *hub = app.open<RecordHubScreen>(screen, BusinessKind::Gym);
        QVERIFY(hub);
        QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
        app.settle();
        QCOMPARE(hub->profile().gradientTop, navy);
        QCOMPARE(hub->profile().gradientBottom, steel);
        QVERIFY(hub->profile().lightSelection);
        auto *bar = hub->findChild<QWidget *>("shellAppBar");
        QVERIFY(bar);
        VERIFY_SEEN(bar);
        // Grabbed from the window at the bar's place instead of from the bar alone, so that the
        // corners show what really lies behind the rounding.
        const QImage painted = app.window()->grab(QRect(bar->mapTo(app.window(), QPoint()), bar->size())).toImage();
        const qreal dpr = painted.devicePixelRatio();
        // Two thirds of the way across keeps clear of the centred title, and two pixels up keeps
        // off the very edge. Multiplying by the ratio turns the point into device pixels.
        const QColor middle = painted.pixelColor(QPoint(bar->width() * 2 / 3, bar->height() - 2) * dpr);
        QVERIFY2(distance(middle, navy) < 8, qPrintable(middle.name()));
        // The outermost pixel on each side of the bottom row must be far from navy; with square
        // corners it would be navy itself.
        for (const int x : {0, bar->width() - 1}) {
            const QColor corner = painted.pixelColor(QPoint(x, bar->height() - 1) * dpr);
            QVERIFY2(distance(corner, navy) > 40, qPrintable(corner.name()));
        }
        auto *title = hub->findChild<QLabel *>("shellTitle");
        QVERIFY(title);
        VERIFY_SEEN(title);
        QCOMPARE(title->text(), heading);
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::white));
        // The label's middle is mapped into the bar's coordinates before comparing: in a bar 1280
        // wide it has to fall between 636 and 644.
        const int centre = title->mapTo(bar, title->rect().center()).x();
        QVERIFY2(std::abs(centre - bar->width() / 2) <= 4, qPrintable(QString::number(centre)));
        auto *fab = hub->findChild<QWidget *>("floatingSearchButton");
        QVERIFY(fab);
        VERIFY_SEEN(fab);
        const QColor fill = fab->grab().toImage().pixelColor(QPoint(fab->width() / 2, 8) * fab->devicePixelRatioF());
        QVERIFY2(distance(fill, navy) < 30, qPrintable(fill.name()));
        const QList<QWidget *> cards = hub->cards();
        QCOMPARE(cards.size(), 2);
        for (QWidget *card : cards) {
            auto *cardTitle = card->findChild<QLabel *>("hubCardTitle");
            QVERIFY(cardTitle);
            QCOMPARE(cardTitle->palette().color(QPalette::WindowText), navy);
            QWidget *pill = card->findChild<QWidget *>("hubCardPill");
            QVERIFY(pill);
            const QImage drawn = pill->grab().toImage();
            const qreal r = drawn.devicePixelRatio();
            // Both samples sit half the pill's height in from an end, past the rounding yet near
            // the gradient's ends. A pill 200 by 40 is read at (20, 20) and (180, 20).
            const QColor start = drawn.pixelColor(QPoint(pill->height() / 2, pill->height() / 2) * r);
            const QColor end = drawn.pixelColor(QPoint(pill->width() - pill->height() / 2, pill->height() / 2) * r);
            // The allowance of 40 covers how far the gradient has already run at those points. As
            // navy and steel are 107 apart, a plain or reversed pill cannot pass both halves.
            QVERIFY2(distance(start, navy) < 40 && distance(end, steel) < 40, qPrintable(start.name() + " " + end.name()));
        }
    }

    // The offline banner floating over the library notes hub's head, grabbed
    // step by step as the hub scrolls: no sliver of the page between the bar
    // and it, no line or small mark cut at its lower edge, its ground
    // reaching a line or a mark past it at most.
    void offlineBannerOverTheScrolledHub_data()
    {
        QTest::addColumn<int>("wide");
        QTest::newRow("wide") << 1400;
        QTest::newRow("narrow") << 420;
    }
    void offlineBannerOverTheScrolledHub()
    {
        QFETCH(int, wide);
        AppHarness app({wide, 600});
        QVERIFY(openLibraryHubLogo(app));
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        auto *banner = app.find<QWidget>(QStringLiteral("noInternetBanner"));
        QVERIFY(banner);
        VERIFY_SEEN(banner);
        QWidget *body = app.find<QWidget>(QStringLiteral("hubBody"));
        QScrollArea *scroll = nullptr;
        // Climbs from the hub's body to the nearest scroll area around it. If the body is missing
        // the loop does not run, and the check below fails cleanly instead of following a null
        // pointer.
        for (QWidget *up = body ? body->parentWidget() : nullptr; up && !scroll; up = up->parentWidget())
            scroll = qobject_cast<QScrollArea *>(up);
        QVERIFY(scroll);
        // The words' dark ink. A card's tile holding its icon is a mark,
        // hidden whole: the ground reaches as far past the banner as a tile.
        ScrolledCover cover = scrolledCoverOf(app.window(), scroll, banner, [&] { app.settle(); },
                                              [](const QColor &c) { return c.lightness() < 100; });
        cover.inset = 2;
        auto *tile = scroll->findChild<QWidget *>(QStringLiteral("hubCardPicture"));
        QVERIFY(tile);
        // Raises the allowed reach when a tile needs more and never lowers it: a tile 80 high
        // gives at least 88.
        cover.reach = qMax(cover.reach, tile->height() + 8);
        // An empty text means no fault at any step; otherwise the text describes it and becomes
        // the failure message.
        const QString fault = scrolledCoverFaults(cover);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

private:
    // Signs in, opens the hub and waits until it has loaded. The result is nullptr if the hub did
    // not open, did not finish loading or holds no logo, so callers check it first. Answers needed
    // during opening must be scripted before this call.
    static CompanyLogo *openGymHubLogo(AppHarness &app)
    {
        app.signIn(BusinessKind::Gym);
        auto *hub = app.open<RecordHubScreen>("GymNotesInfoScreen", BusinessKind::Gym);
        if (!hub || !app.waitFor([&] { return !hub->isLoading(); }))
            return nullptr;
        return hub->findChild<CompanyLogo *>();
    }
    static CompanyLogo *openLibraryHubLogo(AppHarness &app)
    {
        app.signIn(BusinessKind::Library);
        // Scripted ahead of opening the hub, so that a request for the unread count is answered
        // with zero.
        app.server().on("POST", "/institute/get_unread_count1", ScriptedServer::json(200, R"({"success":true,"unread_count":0})"));
        auto *hub = app.open<RecordHubScreen>("NotesInfoScreen", BusinessKind::Library);
        if (!hub || !app.waitFor([&] { return !hub->isLoading(); }))
            return nullptr;
        return hub->findChild<CompanyLogo *>();
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included here
// below it; without that, the meta-object code would be undefined at link time.
TESSA_TEST_MAIN(NotesHubs)
#include "test_notes_hubs.moc"

/*
 * Builds a test's surroundings around one AppHarness. World owns the harness, exposes its
 * environment and server by reference, and registers a recording launcher with AppServices for as
 * long as it lives; SitePages forwards page and window calls to the same harness. Pictures pass
 * from a file name through pngBytes, which draws and caches them, into the replies servePictures
 * scripts on the server. The permission doubles stand apart from World, so a test makes its own.
 * finishEntrance comes after a page has begun loading, since it waits for that load before moving
 * test time on.
 */
#pragma once
// What the public pages' test programs share: a loopback world with a
// navigator, a launcher that records, permissions that count, and names.

#include "core/app_services.h"
#include "core/clock.h"
#include "documents/png_writer.h"
#include "permissions.h"
#include "screens/account/login_screen.h"
#include "screens/public/home_page.h"
#include "screens/public/public_content.h"
#include "screens/public/public_pages.h"
#include "screens/public/public_site.h"
#include "screens/splash_screen.h"
#include "app_harness.h"
#include "scripted_server.h"
#include "test_env.h"
#include "tour.h"
#include "ui/glass/glass_builders.h"
#include "ui/image_viewer.h"
#include "ui/navigator.h"
#include "ui/site/site_kit.h"
#include "ui/snack_bar.h"
#include "url_launcher.h"

#include <stdexcept>

#include <QLabel>
#include <QPainter>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QTest>

using namespace PublicSite;
using SiteKit::CellGrid;
using SiteKit::GradientButton;
using SiteKit::GradientLabel;
using SiteKit::GlassLinkButton;
using SiteKit::IconRing;
using SiteKit::LogoTile;
using SiteKit::Reveal;

inline namespace PublicPagesKit {

class RecordingLauncher : public UrlLauncher
{
public:
    // What open returns. The URL is recorded either way, so a test can set this to false and still
    // see what was tried.
    bool answer = true;
    QList<QUrl> opened;
    bool open(const QUrl &url) override
    {
        opened << url;
        return answer;
    }
};

class CountingPermissions : public Permissions
{
public:
    // Status checks and requests go into the same list in call order, so one check followed by one
    // request leaves two entries.
    QList<Permission> asked;
    QCoro::Task<PermissionStatus> status(Permission p) override
    {
        asked << p;
        co_return PermissionStatus::Denied;
    }
    QCoro::Task<PermissionStatus> request(Permission p) override
    {
        asked << p;
        co_return PermissionStatus::Granted;
    }
};

// Requests that answer after a while, or fail, as a platform may.
class ScriptedPermissions : public Permissions
{
public:
    // Holds requests only; status answers without leaving a trace here.
    QList<Permission> asked;
    qint64 holdMs = 0;
    bool fail = false;
    PermissionStatus answer = PermissionStatus::Granted;
    QCoro::Task<PermissionStatus> status(Permission) override { co_return answer; }
    QCoro::Task<PermissionStatus> request(Permission p) override
    {
        // Recorded before the wait and the throw, so a request that is still held or that fails
        // can already be seen.
        asked << p;
        if (holdMs > 0)
            co_await Timing::sleep(holdMs);
        // Tested after the hold, as is answer below, so a test may change either while the request
        // is pending. With both holdMs and fail set, the exception comes only once the wait is
        // over.
        if (fail)
            throw std::runtime_error("no permission service");
        co_return answer;
    }
};

// The drawn picture for a seed; each is drawn and encoded once a process,
// as every test's world serves the same pictures.
inline QByteArray drawPngBytes(const QString &seed)
{
    QImage image(seed.isEmpty() ? 8 : 240, seed.isEmpty() ? 8 : 160, QImage::Format_RGB32);
    if (seed.isEmpty()) {
        image.fill(Qt::red);
    } else {
        // The painter ends with this block, so it has let go of the image before the encoder reads
        // it.
        QPainter p(&image);
        // The remainder is taken before the cast, which keeps the hue within 0 to 359. The second
        // stop wraps the same way: hue 330 gives 380 % 360 = 20.
        const int hue = int(qHash(seed) % 360);
        QLinearGradient g(0, 0, 240, 160);
        g.setColorAt(0, QColor::fromHsv(hue, 150, 220));
        g.setColorAt(1, QColor::fromHsv((hue + 50) % 360, 200, 140));
        // Covers the whole image, whose pixels are uninitialised until painted.
        p.fillRect(image.rect(), g);
        p.setPen(Qt::white);
        p.drawText(image.rect().adjusted(12, 12, -12, -12), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, seed);
    }
    return PngWriter::encode(image);
}

inline QByteArray pngBytes(const QString &seed = {})
{
    // Lives until the process ends and is shared by all callers. The empty seed is a key like any
    // other, so the plain red square is cached too.
    static QHash<QString, QByteArray> drawn;
    auto it = drawn.find(seed);
    if (it == drawn.end())
        it = drawn.insert(seed, drawPngBytes(seed));
    return *it;
}

inline Page pageNamed(const QString &name)
{
    static const QHash<QString, Page> pages = {{"home", Page::Home},         {"about", Page::About},   {"gym", Page::Gym},
                                               {"hotel", Page::Hotel},       {"institute", Page::Institute},
                                               {"library", Page::Library},   {"terms", Page::Terms},  {"privacy", Page::Privacy},
                                               {"payment", Page::Payment}};
    // A name not in the table yields a default-constructed Page rather than an error; targetNamed
    // does likewise with Target.
    return pages.value(name);
}

inline Target targetNamed(const QString &name)
{
    static const QHash<QString, Target> targets = {
        {"home", Target::Home},       {"about", Target::About}, {"terms", Target::Terms},       {"privacy", Target::Privacy},
        {"payment", Target::Payment}, {"gym", Target::Gym},     {"hotel", Target::Hotel},       {"institute", Target::Institute},
        {"library", Target::Library}, {"login", Target::Login}, {"register", Target::Register}};
    return targets.value(name);
}

// The page stack of the program's window as the tests reach it: the first
// page a test pushes takes the place of the splash; pictures and sizes are
// the window's.
struct SitePages
{
    // Borrowed, so the harness must outlive this view.
    AppHarness &app;
    void push(QWidget *page) { app.push(page); }
    QWidget *top() const { return app.top(); }
    int depth() const { return app.depth(); }
    QList<QWidget *> pages() const { return app.nav().pages(); }
    void resize(int width, int height) { app.resize({width, height}); }
    void show() { app.window()->show(); }
    void hide() { app.window()->hide(); }
    void activateWindow() { app.window()->activateWindow(); }
    QRect rect() const { return app.window()->rect(); }
    // The default area has a size of -1 by -1, which QWidget::grab takes to mean the whole widget.
    QPixmap grab(const QRect &area = QRect(QPoint(0, 0), QSize(-1, -1))) const { return app.window()->grab(area); }
    template<typename T>
    T findChild(const QString &name = {}) const
    {
        return app.window()->findChild<T>(name);
    }
    QWidget *widget() const { return app.window(); }
    // Lets the view be passed where a QWidget reference is expected, standing for the window.
    operator QWidget &() const { return *app.window(); }
};

struct World
{
    // Declared first because env, server and nav are bound from it; members are built in this
    // order and destroyed in reverse.
    AppHarness app{{1280, 800}};
    TestEnv &env = app.env;
    ScriptedServer &server = app.server();
    RecordingLauncher launcher;
    SitePages nav{app};

    World()
    {
        AppServices::setUrlLauncher(&launcher);
    }
    // Runs before the launcher member is destroyed, so AppServices is not left holding a dangling
    // pointer.
    ~World() { AppServices::setUrlLauncher(nullptr); }
    // Answers every picture the pages name with a small drawn picture.
    void servePictures()
    {
        QStringList files = {QStringLiteral("about-image1.png"), QStringLiteral("about-image2.png")};
        for (const Page p : {Page::Gym, Page::Hotel, Page::Institute, Page::Library}) {
            files << PublicContent::product(p).challengesPicture;
            for (const auto &c : PublicContent::product(p).cards)
                files << c.image;
        }
        for (const auto &c : PublicContent::aboutFeatures() + PublicContent::aboutIndustries())
            files << c.image;
        // The file name doubles as the seed, so a picture shows its own name and keeps its bytes
        // from one World to the next.
        for (const QString &f : files)
            server.on("GET", PublicContent::pictureUrl(f).path(),
                      ScriptedServer::Reply{200, pngBytes(f), "image/png", {}, false});
    }
    // Null when the top page is not a T.
    template<typename T>
    T *top() const { return qobject_cast<T *>(nav.top()); }
};

inline void finishEntrance(PublicPage *page)
{
    // On a timeout QVERIFY returns from this helper alone: time is not advanced, and the calling
    // test runs on with the failure recorded.
    QVERIFY(waitUntil([page] { return !page->isLoading(); }));
    // Every part's entrance starts within 900 ms of the load; its animation
    // runs at the test's scale.
    TestTime::advance(1000);
}

} // namespace PublicPagesKit

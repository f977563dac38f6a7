// The blocked-account screen against a scripted back end and the stand-in.
#include "app_harness.h"
#include "core/app_services.h"
#include "core/clock.h"
#include "screens/account/blocked_screen.h"
#include "scripted_server.h"
#include "services/auth_service.h"
#include "standin.h"
#include "test_env.h"
#include "tour.h"
#include "ui/glass/glass_kit.h"
#include "ui/navigator.h"
#include "ui/placeholder_page.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <ctime>

using Reply = ScriptedServer::Reply;

namespace {

// Shared by the scripted handlers and the request counts below, so a handler and the check on what
// it received cannot drift apart.
const QString path = QStringLiteral("/institute/blocked_screen");

// A small photo-like picture: a colour wash with a light disc on it.
QByteArray pictureBytes(const QColor &color, const char *format = "PNG")
{
    // The format has no alpha channel, so the same image can be saved as PNG or as JPG. QImage
    // leaves new pixels uninitialised; the wash fills the whole rectangle before anything else is
    // drawn on it.
    QImage image(480, 360, QImage::Format_RGB32);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient wash(0, 0, 480, 360);
        wash.setColorAt(0, color.lighter(130));
        wash.setColorAt(1, color.darker(140));
        p.fillRect(image.rect(), wash);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(QPointF(300, 150), 90, 90);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawRoundedRect(QRectF(40, 250, 260, 60), 14, 14);
    }
    QByteArray bytes;
    // The buffer writes straight into bytes and must be open for writing before save is called.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Base64 text is plain ASCII, so the Latin-1 conversion loses nothing. toBase64 uses the standard
// alphabet with + and /, not the url-safe one.
QString base64(const QByteArray &bytes) { return QString::fromLatin1(bytes.toBase64()); }

// The HTTP status is 200 here whatever the object says. Tests that need another status, or a body
// that is not an object, call ScriptedServer::json themselves.
Reply answer(const QJsonObject &object) { return ScriptedServer::json(200, QJsonDocument(object).toJson()); }

// The good answer that most checks are written against. Its user values differ from the name and
// email that Window passes in, so a label shows which source it was filled from. The second
// picture slot is empty on purpose: three slots must give two attachments.
QJsonObject fullAnswer()
{
    return QJsonObject{
        {"success", true},
        {"blocked", true},
        {"support_email", "help@tessa.test"},
        {"user", QJsonObject{{"name", "Asha Rao"}, {"email", "asha@inst.test"}, {"company_name", "Rao Academy"}, {"phone_number", "9876543210"}}},
        {"reason", QJsonObject{{"title", "Unpaid subscription"},
                               {"description", "The subscription for March was not paid."},
                               {"blocked_at", "2024-03-05T10:20:00Z"},
                               {"image1", base64(pictureBytes(QColor(0xFF, 0x4D, 0x6D)))},
                               {"image2", ""},
                               {"image3", base64(pictureBytes(QColor(0x38, 0xAE, 0xCC), "JPG"))}}},
    };
}

// Pages shown as the login screen, whichever build of it this is.
bool isLoginScreen(const QWidget *page)
{
    // A null page passes through both tests: the cast gives null, and the last line then returns
    // false.
    if (auto *placeholder = qobject_cast<const PlaceholderPage *>(page))
        return placeholder->screenName() == QLatin1String("LoginScreen");
    // The class is compared by its name as text, so this test needs no header of the real login
    // screen.
    return page && QByteArray(page->metaObject()->className()) == "LoginScreen";
}

// Searches all descendants, not just direct children, and gives null when there is no match. The
// tests use it both ways: to reach a widget and to prove that one was not built.
template<typename T = QWidget>
T *find(const QWidget *root, const QString &name)
{
    return root->findChild<T *>(name);
}

// A missing label gives an empty text, so a comparison with the expected words fails with a
// readable message instead of crashing. The root itself must not be null, which matters where it
// is the result of find.
QString labelText(const QWidget *root, const QString &name)
{
    const auto *label = root->findChild<QLabel *>(name);
    return label ? label->text() : QString();
}

// Lets the layouts of a rebuilt view run, as the event loop does before painting.
void settle() { TestTime::settle(); }

void snap(QWidget &window, const QString &name)
{
    settle();
    tourSnapshot(window, name);
}

// The blocked screen opened through the catalogue in the whole program,
// over a page below it, as a dashboard would leave it if it pushed instead
// of resetting.
struct Window
{
    // Only references and a plain pointer are kept, and nothing is deleted here, so the harness
    // has to outlive this object. Once the screen may have been replaced by the login page, go on
    // through nav and not through screen.
    AppHarness &app;
    Navigator &nav;
    BlockedScreen *screen = nullptr;

    // The default name and email appear in no scripted answer, so a test that sees them knows the
    // screen is still showing what it was opened with.
    explicit Window(AppHarness &harness, const QString &name = QStringLiteral("Passed Name"),
                    const QString &email = QStringLiteral("passed@inst.test"), QSize size = QSize(1280, 720))
        : app(harness)
        , nav(harness.nav())
    {
        app.resize(size);
        auto *below = new QWidget;
        below->setObjectName(QStringLiteral("dashboardBelow"));
        app.push(below);
        // If the catalogue opened some other page, the cast leaves screen null and loaded()
        // reports failure instead of reading through the pointer.
        screen = qobject_cast<BlockedScreen *>(
            app.open(QStringLiteral("BlockedScreen"), BusinessKind::Institute, {{"name", name}, {"email", email}}));
    }
    // True means that the load has ended, not that it succeeded: a failed load gets here too, so
    // callers check loadError or the labels. The layouts are settled in either case, so sizes and
    // positions can be read straight afterwards.
    bool loaded()
    {
        const bool done = waitUntil([this] { return screen && !screen->isLoading(); });
        settle();
        return done;
    }
    // Both conditions count. A login page pushed on top of the old pages would be the top one, but
    // with a depth above 1, and the old session's pages would still lie under it.
    bool onlyLoginLeft()
    {
        return waitUntil([this] { return nav.depth() == 1 && isLoginScreen(nav.top()); });
    }
};

// The user and the token are looked up separately, and both must be gone. A missing token and an
// empty one count the same.
bool sessionCleared()
{
    return !AuthService::getCurrentUser() && await(AuthService::getValidAccessToken()).value.value_or(QString()).isEmpty();
}

// A failed check in here is recorded but returns only from this helper; the calling test carries
// on with its next line.
void clickOn(QWidget *w)
{
    QVERIFY(w);
    // A widget made a moment ago is clicked once laid out, as a user sees it.
    QVERIFY(waitUntil([&] { return !w->rect().isEmpty(); }));
    // The position is in the widget's own coordinates, so it hits the middle wherever the widget
    // sits in the window.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
}

} // namespace

// Each slot that opens the screen builds its own harness, so sessions and scripted answers do not
// carry over. The order inside a slot matters: the session and the answer are set up before Window
// is made, because opening the screen already starts the load. A slot ending in _data supplies
// rows to the slot of the same name, which runs once for each row.
class TestBlockedScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Theme::apply(*qApp);
        // Dates are shown in local time; pin the zone so the texts are known.
        qputenv("TZ", "Asia/Kolkata");
        // Makes the C library read TZ again; a zone it had picked up earlier could otherwise stay
        // in use. Kolkata is 5 hours 30 minutes ahead of UTC all year, so the expected texts do
        // not depend on the season.
        tzset();
    }

    // Covers both directions of one load: what is sent (token, form encoding, user id) and how
    // each part of a full answer is shown.
    void sendsTheSessionAndShowsTheAnswer()
    {
        AppHarness app;
        ScriptedServer &server = app.server();
        TestEnv &env = app.env;
        env.signIn(42, "asha@inst.test", "institute", "token-42");
        server.on("POST", path, answer(fullAnswer()));

        Window w(app);
        QVERIFY(w.loaded());
        const auto sent = server.requestsTo(path);
        // Exactly one: opening the screen must not load twice.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].header("authorization"), QByteArray("Bearer token-42"));
        // Only the start is compared, since a charset may follow the media type.
        QVERIFY(sent[0].header("content-type").startsWith("application/x-www-form-urlencoded"));
        QCOMPARE(sent[0].form().queryItemValue("user_id"), QStringLiteral("42"));

        BlockedScreen *s = w.screen;
        QCOMPARE(labelText(s, "headerTitle"), QStringLiteral("Account Blocked"));
        QCOMPARE(find<GlassPill>(s, "statusPill")->params().label, QStringLiteral("BLOCKED"));
        QCOMPARE(find<GlassPill>(s, "statusPill")->params().color, QColor(0xE0, 0x33, 0x4F));
        const QStringList rows = {"Name", "Email", "Company", "Phone"};
        const QStringList values = {"Asha Rao", "asha@inst.test", "Rao Academy", "9876543210"};
        // Every row names its value label detailValue, so the label has to be looked up inside its
        // own row and not from the screen.
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(labelText(find(s, "detailRow_" + rows[i]), "detailValue"), values[i]);
        QCOMPARE(labelText(s, "reasonTitle"), QStringLiteral("Unpaid subscription"));
        QCOMPARE(labelText(s, "reasonDescription"), QStringLiteral("The subscription for March was not paid."));
        // The answer says 10:20 UTC; adding 5:30 gives 15:50 local time, shown as 03:50 PM.
        QCOMPARE(labelText(s, "blockedOnLabel"), QStringLiteral("Blocked on 05 Mar 2024, 03:50 PM"));
        QCOMPARE(s->supportEmail(), QStringLiteral("help@tessa.test"));
        QVERIFY(!find(s, "retryButton"));
        QVERIFY(!find(s, "glassAppBarBack")); // no way back from here

        // Two pictures in the first two cells; the third cell stays empty.
        QCOMPARE(s->attachments().size(), 2);
        // Thumbnails are numbered by the pictures that were kept, not by their slot in the answer:
        // image1 is thumbnail0, and image3 becomes thumbnail1 because image2 is empty.
        QVERIFY(find(s, "thumbnail0")->property("showsPicture").toBool());
        QVERIFY(find(s, "thumbnail1")->property("showsPicture").toBool());
        QVERIFY(!find(s, "thumbnail2"));
        QVERIFY(waitUntil([&] { return find(s, "thumbnail1")->x() > find(s, "thumbnail0")->x(); }));
        // The cells are square although the pictures are 480 by 360.
        QCOMPARE(find(s, "thumbnail0")->width(), find(s, "thumbnail0")->height());

        snap(w.nav, QStringLiteral("blocked-screen-blocked"));
        // The scroll bar limits the value to its maximum, so any large number means the bottom.
        w.screen->findChild<QScrollArea *>("blockedScroll")->verticalScrollBar()->setValue(10000);
        snap(w.nav, QStringLiteral("blocked-screen-blocked-scrolled"));
    }

    // Three loads of one screen, started by opening it, by F5 and by the refresh button. The
    // handler counts them and changes its answer after the first, which shows what a later answer
    // overwrites and what falls back to a default.
    void laterAnswersReplaceOrKeepValues()
    {
        AppHarness app;
        ScriptedServer &server = app.server();
        TestEnv &env = app.env;
        env.signIn(42, "asha@inst.test", "institute", "token-42");
        int calls = 0;
        server.on("POST", path, [&](const ScriptedServer::Request &) {
            ++calls;
            // Blank counts as missing throughout: the empty name and email keep the passed ones,
            // and an empty title with a description of two spaces means that no reason was given.
            if (calls == 1) // an empty name keeps the one the dashboard passed
                return answer({{"success", true},
                               {"blocked", true},
                               {"support_email", "first@tessa.test"},
                               {"user", QJsonObject{{"name", ""}, {"email", ""}}},
                               {"reason", QJsonObject{{"title", ""}, {"description", "  "}, {"blocked_at", "2024-03-05T10:20:00Z"},
                                                      {"image1", base64(pictureBytes(Qt::red))}}}});
            // No support address: the setting's, not the earlier answer's.
            return answer({{"success", true}, {"blocked", false}, {"user", QJsonObject{{"name", "New Name"}, {"company_name", 1234}}}});
        });

        Window w(app);
        QVERIFY(w.loaded());
        BlockedScreen *s = w.screen;
        QCOMPARE(labelText(find(s, "detailRow_Name"), "detailValue"), QStringLiteral("Passed Name"));
        QCOMPARE(labelText(find(s, "detailRow_Email"), "detailValue"), QStringLiteral("passed@inst.test"));
        // Neither the caller nor this answer gave a company, so the row is not built at all
        // instead of standing there empty.
        QVERIFY(!find(s, "detailRow_Company"));
        QCOMPARE(s->supportEmail(), QStringLiteral("first@tessa.test"));
        // Neither title nor description: the no-reason text, even with a date and a picture.
        QCOMPARE(labelText(s, "noReasonLabel"),
                 QStringLiteral("No specific reason has been recorded yet. Please contact support for more information."));
        QVERIFY(!find(s, "thumbnail0"));
        QVERIFY(!find(s, "blockedOnLabel"));

        QTest::keyClick(s, Qt::Key_F5); // the desktop's pull-down
        // The count is checked as well because isLoading alone is also false before the new load
        // has begun. The count rises when the request reaches the server, and isLoading then tells
        // when its answer has been dealt with.
        QVERIFY(waitUntil([&] { return calls == 2 && !s->isLoading(); }));
        QCOMPARE(labelText(s, "headerTitle"), QStringLiteral("Account Active"));
        QCOMPARE(labelText(s, "headerText"), QStringLiteral("Good news - your account is no longer blocked. Tap \"Login\" to continue."));
        QCOMPARE(find<GlassPill>(s, "statusPill")->params().label, QStringLiteral("ACTIVE"));
        QCOMPARE(labelText(find(s, "detailRow_Name"), "detailValue"), QStringLiteral("New Name"));
        // The company came as the JSON number 1234 and is shown as text, not dropped.
        QCOMPARE(labelText(find(s, "detailRow_Company"), "detailValue"), QStringLiteral("1234"));
        QCOMPARE(s->supportEmail(), AppServices::supportEmail());
        QCOMPARE(s->findChild<QAbstractButton *>("supportEmailBox")->text(), AppServices::supportEmail());
        snap(w.nav, QStringLiteral("blocked-screen-active"));

        clickOn(find(s, "refreshButton"));
        // Refresh still works once the account is active; the third request gets the same answer
        // as the second.
        QVERIFY(waitUntil([&] { return calls == 3 && !s->isLoading(); }));
    }

    // Each possible source is blank in its own way: an empty passed name, an email of one space,
    // and a phone number of three spaces in the answer. None of them may produce a row, so the
    // placeholder text takes their place.
    void noDetailsLeft()
    {
        AppHarness app;
        ScriptedServer &server = app.server();
        TestEnv &env = app.env;
        env.signIn(42, "asha@inst.test", "institute", "token-42");
        server.on("POST", path, answer({{"success", true}, {"blocked", true}, {"user", QJsonObject{{"phone_number", "   "}}}}));
        Window w(app, QString(), QStringLiteral(" "));
        QVERIFY(w.loaded());
        QCOMPARE(labelText(w.screen, "noDetailsLabel"), QStringLiteral("No account details available."));
    }

    // Each row is one way for a load to fail, with the exact text the user sees. Anything that
    // gets past these cases would count as a real answer.
    void failuresAreShownWithRetry_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("message");
        // The text stays the same whatever retry_after says; the wait itself only affects the
        // refresh button.
        QTest::newRow("429") << 429 << QByteArray(R"({"error":"slow down","retry_after":30})") << false
                             << "Too many requests. Please try again in a minute.";
        QTest::newRow("500") << 500 << QByteArray("{}") << false << "Could not load the details (code 500).";
        // The body is not JSON, yet the message names the code: a bad status is reported before
        // the body's format matters.
        QTest::newRow("404") << 404 << QByteArray("not here") << false << "Could not load the details (code 404).";
        QTest::newRow("success false") << 200 << QByteArray(R"({"success":false})") << false << "Could not load the details.";
        // Only the JSON value true counts as success. The text "true" is refused, so this answer's
        // blocked: false must not turn the screen active.
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true","blocked":false})") << false
                                         << "Could not load the details.";
        // Valid JSON, but not an object. It gets the general message, while the next row, which
        // cannot be parsed at all, gets the one about an unreadable answer.
        QTest::newRow("array") << 200 << QByteArray("[1,2]") << false << "Could not load the details.";
        QTest::newRow("not json") << 200 << QByteArray("<html>oops</html>") << false
                                  << "The server's answer could not be read. (HTTP 200)";
        // With silent set, the status and body do not decide the outcome; the message is that of a
        // timeout, not of an empty answer.
        QTest::newRow("timeout") << 200 << QByteArray() << true << "The request timed out. Pull down to try again.";
    }
    void failuresAreShownWithRetry()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(QString, message);
        AppHarness app;
        ScriptedServer &server = app.server();
        TestEnv &env = app.env;
        env.signIn(42, "asha@inst.test", "institute", "token-42");
        // Failing until Retry; a request given up before it arrived is not counted.
        int calls = 0;
        // The test sets this flag itself instead of the handler counting calls, so any number of
        // requests before the click on Retry all fail alike.
        bool retried = false;
        server.on("POST", path, [&](const ScriptedServer::Request &) {
            ++calls;
            if (!retried) {
                Reply r = ScriptedServer::json(status, body);
                r.silent = silent;
                return r;
            }
            return answer(fullAnswer());
        });

        Window w(app);
        QVERIFY(w.loaded());
        BlockedScreen *s = w.screen;
        QCOMPARE(labelText(s, "reasonError"), message);
        // The label and loadError must carry the same text; after a good load loadError is empty
        // again, as checked below.
        QCOMPARE(s->loadError(), std::optional<QString>(message));
        // The header and details keep what they showed; the session stays.
        QCOMPARE(labelText(s, "headerTitle"), QStringLiteral("Account Blocked"));
        QCOMPARE(labelText(find(s, "detailRow_Name"), "detailValue"), QStringLiteral("Passed Name"));
        // Unlike a 401 or 403, none of these failures may sign the user out or leave the screen.
        QVERIFY(AuthService::getCurrentUser());
        QCOMPARE(w.nav.top(), s);
        if (QByteArray(QTest::currentDataTag()) == "429")
            snap(w.nav, QStringLiteral("blocked-screen-failed"));

        // Read here and not taken to be 1, because a request that timed out may never have been
        // counted. Retry must then add exactly one.
        const int before = calls;
        // Must be set before the click, or the retried request would get the failing reply once
        // more.
        retried = true;
        clickOn(find(s, "retryButton"));
        QVERIFY(waitUntil([&] { return calls == before + 1 && !s->isLoading(); }));
        QVERIFY(!s->loadError());
        QCOMPARE(labelText(s, "reasonTitle"), QStringLiteral("Unpaid subscription"));
        QVERIFY(!find(s, "retryButton"));
    }

    // A 429 that names its wait keeps the refresh off for it; Retry stays.
    void rateLimitWaitKeepsRefreshOff()
    {
        AppHarness app;
        ScriptedServer &server = app.server();
        TestEnv &env = app.env;
        env.signIn(42, "asha@inst.test", "institute", "token-42");
        server.on("POST", path, ScriptedServer::json(429, R"({"error":"slow down","retry_after":1500})"));
        Window w(app);
        QVERIFY(w.loaded());
        auto *refresh = find(w.screen, "refreshButton");
        QCOMPARE(w.screen->loadError(), std::optional<QString>(QStringLiteral("Too many requests. Please try again in a minute.")));
        QVERIFY(refresh->isVisible());
        QVERIFY(!refresh->isEnabled()); // 1500 s, 1.5 s here
        QVERIFY(find(w.screen, "retryButton"));
        // Nothing is clicked or reloaded here: the button has to come back by itself when the wait
        // is over. The limit is far above the 1.5 s so that a slow machine does not fail the test.
        QVERIFY(waitUntil([&] { return refresh->isEnabled(); }, 10000));
    }

    void unreachableHostIsANetworkError()
    {
        AppHarness app;
        TestEnv &env = app.env;
        const quint16 port = ScriptedServer::refusingPort();
        // Zero would mean that no port was found, and the test would then prove nothing.
        QVERIFY(port);
        // The host has to be changed before the screen opens, since opening it sends the request.
        // A refused connection gets its own text, different from the one for a timeout.
        env.setServiceHost(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
        env.signIn(42, "asha@inst.test", "institute", "token-42");
        Window w(app);
        QVERIFY(w.loaded());
        QCOMPARE(labelText(w.screen, "reasonError"), QStringLiteral("Network error. Pull down to try again."));
    }

    // Both codes are treated as the end of the session, though 403 often means only that one
    // action is forbidden.
    void refusedSessionEndsIt_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("401") << 401;
        QTest::newRow("403") << 403;
    }
    void refusedSessionEndsIt()
    {
        QFETCH(int, status);
        AppHarness app;
        ScriptedServer &server = app.server();
        TestEnv &env = app.env;
        env.signIn(42, "asha@inst.test", "institute", "token-42");
        server.on("POST", path, ScriptedServer::json(status, R"({"error":"Unauthorized"})"));
        Window w(app);
        // loaded() is not used here: the screen gives way to the login page, so its pointer must
        // not be relied on any more.
        QVERIFY(w.onlyLoginLeft());
        QVERIFY(sessionCleared());
        QCOMPARE(AppHarness::loginNotice(w.nav), QStringLiteral("Your session has expired. Please log in again."));
    }

    void withoutTokenNothingIsSent()
    {
        AppHarness app;
        ScriptedServer &server = app.server();
        TestEnv &env = app.env;
        // The token is valid for 60 seconds and the clock then jumps 61,000 ms, one second past
        // its end, so the test need not really wait.
        env.signIn(42, "asha@inst.test", "institute", "token-42", 60);
        Clock::advance(61'000); // the token has run out
        server.on("POST", path, answer(fullAnswer()));
        Window w(app);
        QVERIFY(w.onlyLoginLeft());
        // The list covers every path, not just this screen's. The scripted answer would have
        // succeeded, so reaching the login page without a request shows that the expired token was
        // noticed locally.
        QVERIFY(server.requests().isEmpty());
        QVERIFY(sessionCleared());
    }

    void withoutStoredUserNoUserIdIsSent()
    {
        AppHarness app;
        ScriptedServer &server = app.server();
        // Stores a token without any user. An empty text from saveToken means that no error
        // occurred.
        QCOMPARE(await(AuthService::saveToken("token-only", 3600)), QString());
        server.on("POST", path, answer(fullAnswer()));
        Window w(app);
        QVERIFY(w.loaded());
        const auto sent = server.requestsTo(path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].header("authorization"), QByteArray("Bearer token-only"));
        // The field must be absent altogether; an empty user_id would also fail this check.
        QVERIFY(!sent[0].form().hasQueryItem("user_id"));
        QCOMPARE(labelText(w.screen, "reasonTitle"), QStringLiteral("Unpaid subscription"));
    }

    void loginEndsTheSessionAndLeavesOnlyTheLoginPage_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::newRow("blocked") << true;
        QTest::newRow("no longer blocked") << false;
    }
    void loginEndsTheSessionAndLeavesOnlyTheLoginPage()
    {
        QFETCH(bool, blocked);
        AppHarness app;
        ScriptedServer &server = app.server();
        TestEnv &env = app.env;
        env.signIn(42, "asha@inst.test", "institute", "token-42");
        QJsonObject a = fullAnswer();
        a["blocked"] = blocked;
        server.on("POST", path, answer(a));
        Window w(app);
        QVERIFY(w.loaded());
        // A QPointer turns null when its widget is destroyed, which lets the last check tell a
        // deleted page from one that is merely hidden. It has to be taken before the click, while
        // the old pages are still there.
        QPointer<QWidget> below = w.nav.pages().first();
        clickOn(find(w.screen, "loginButton"));
        QVERIFY(w.onlyLoginLeft());
        QVERIFY(sessionCleared());
        QVERIFY(!await(AuthService::isLoggedIn()));
        // Waited for, because pages may be destroyed only on a later turn of the event loop.
        QVERIFY(waitUntil([&] { return below.isNull(); })); // nothing of the old session stays below
    }

    void picturesDecodeOrAreLeftOut_data()
    {
        QTest::addColumn<QString>("second");
        QTest::newRow("empty") << QString();
        QTest::newRow("not base64") << QStringLiteral("%%%not*base64");
        // The characters - and _ exist only in the url-safe alphabet. The text is refused, not
        // decoded leniently into a few wrong bytes.
        QTest::newRow("url-safe alphabet") << QStringLiteral("ab-_");
        QTest::newRow("number") << QString(); // a JSON number in the slot, below
    }
    void picturesDecodeOrAreLeftOut()
    {
        QFETCH(QString, second);
        AppHarness app;
        ScriptedServer &server = app.server();
        TestEnv &env = app.env;
        env.signIn(42, "asha@inst.test", "institute", "token-42");
        const QByteArray png = pictureBytes(QColor(0x7C, 0x4D, 0xFF));
        const QByteArray notAPicture("plain words, not a picture");
        // Three kinds of slot: a real picture, the row's unusable value, and valid base64 whose
        // bytes are no picture. The last one is kept as an attachment, because decoding the text
        // and reading the image are separate steps.
        QJsonObject reason{{"title", "Reason"}, {"image1", base64(png)}, {"image2", second}, {"image3", base64(notAPicture)}};
        // The column holds text, so the number is put in here, chosen by the row's name.
        if (QByteArray(QTest::currentDataTag()) == "number")
            reason["image2"] = 12345;
        server.on("POST", path, answer({{"success", true}, {"blocked", true}, {"reason", reason}}));
        Window w(app);
        QVERIFY(w.loaded());
        BlockedScreen *s = w.screen;
        // The decoded bytes are compared in slot order. The unusable second slot leaves no gap, so
        // the third becomes attachment 1.
        QCOMPARE(s->attachments(), (QList<QByteArray>{png, notAPicture}));
        QVERIFY(find(s, "thumbnail0")->property("showsPicture").toBool());
        QVERIFY(!find(s, "thumbnail1")->property("showsPicture").toBool()); // the broken-picture panel
        QVERIFY(!find(s, "thumbnail2"));
    }

    void pictureOpensInAZoomableViewer()
    {
        AppHarness app;
        ScriptedServer &server = app.server();
        TestEnv &env = app.env;
        env.signIn(42, "asha@inst.test", "institute", "token-42");
        server.on("POST", path, answer(fullAnswer()));
        Window w(app);
        QVERIFY(w.loaded());
        QVERIFY(!app.find("imageViewer"));
        clickOn(find(w.screen, "thumbnail0"));
        // Searched from the window and not from the screen, since the viewer covers everything and
        // need not be a child of the page.
        QWidget *viewer = app.find("imageViewer"); // over the whole window
        QVERIFY(viewer);
        QCOMPARE(viewer->geometry(), app.window()->rect());
        QWidget *close = viewer->findChild<QWidget *>("imageViewerClose");
        QCOMPARE(close->y(), 8);
        // Together with y being 8 this pins the button to the top right corner: its right edge
        // lies within 40 pixels of the viewer's.
        QVERIFY(close->geometry().right() > viewer->width() - 40);
        snap(w.nav, QStringLiteral("blocked-screen-picture"));

        const QPoint centre = viewer->rect().center();
        // Qt counts 120 units of angle delta for one notch of an ordinary wheel. The events go
        // straight to the viewer, so the result does not depend on where the real pointer is.
        auto wheel = [&](int notches) {
            for (int i = 0; i < qAbs(notches); ++i) {
                QWheelEvent e(centre, viewer->mapToGlobal(centre), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(viewer, &e);
            }
        };
        auto zoom = [&] { return viewer->property("zoom").toReal(); };
        // More notches than needed, so that the zoom runs into its upper limit of 5.0. The 60
        // notches back then cross the whole range and stop at the lower limit of 0.8.
        wheel(30);
        QCOMPARE(zoom(), 5.0);
        wheel(-60);
        QCOMPARE(zoom(), 0.8);
        QPointer<QWidget> guard = viewer;
        clickOn(close);
        QVERIFY(waitUntil([&] { return guard.isNull(); }));
        // Closing the picture must leave the blocked screen on top, not take the page away with
        // it.
        QCOMPARE(w.nav.top(), w.screen);
    }

    void supportAddressIsCopied()
    {
        AppHarness app;
        ScriptedServer &server = app.server();
        TestEnv &env = app.env;
        env.signIn(42, "asha@inst.test", "institute", "token-42");
        server.on("POST", path, answer(fullAnswer()));
        Window w(app);
        QVERIFY(w.loaded());
        // Puts a different text on the clipboard first, so an address left there by an earlier run
        // cannot make the check pass.
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        clickOn(find(w.screen, "supportEmailBox"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("help@tessa.test"));
        VERIFY_SNACK_SEEN(app, QStringLiteral("Copied help@tessa.test"));
        // The message bar sits over the page; the page keeps its layout.
        settle();
        QWidget *badge = find(w.screen, "headerBadge");
        QWidget *title = find(w.screen, "headerTitle");
        // Both positions are converted to the screen's coordinates, as the two widgets may have
        // different parents. The title's top must not lie above the badge's bottom edge.
        QVERIFY(title->mapTo(w.screen, QPoint()).y() >= badge->mapTo(w.screen, QPoint(0, badge->height())).y());
        snap(w.nav, QStringLiteral("blocked-screen-copied"));
    }

    void loadingState()
    {
        AppHarness app;
        ScriptedServer &server = app.server();
        TestEnv &env = app.env;
        env.signIn(42, "asha@inst.test", "institute", "token-42");
        server.on("POST", path, Reply{200, {}, "application/json", {}, true});
        Window w(app);
        // This request is left unanswered, so loaded() would not do; the test waits for the
        // request to arrive and then looks at the screen while it is still loading.
        QVERIFY(waitUntil([&] { return server.requestsTo(path).size() == 1; }));
        QVERIFY(w.screen->isLoading());
        QVERIFY(find(w.screen, "reasonSpinner")->isVisible());
        QVERIFY(!find(w.screen, "refreshButton")->isVisible());
        QCOMPARE(labelText(w.screen, "headerTitle"), QStringLiteral("Account Blocked")); // blocked until told otherwise
        // A load already runs: another one ends at once, without a request.
        auto second = w.screen->loadBlockedData();
        // Ready at once, before any event loop turn, and the count below stays at 1.
        QVERIFY(second.isReady());
        QCOMPARE(server.requestsTo(path).size(), 1);
        snap(w.nav, QStringLiteral("blocked-screen-loading"));
    }

    void narrowWindow()
    {
        AppHarness app;
        ScriptedServer &server = app.server();
        TestEnv &env = app.env;
        env.signIn(42, "asha@inst.test", "institute", "token-42");
        server.on("POST", path, answer(fullAnswer()));
        Window w(app, QStringLiteral("Passed Name"), QStringLiteral("passed@inst.test"), QSize(400, 760));
        QVERIFY(w.loaded());
        // The card has to shrink with the window; one wider than 400 would be cut off or scroll
        // sideways.
        QVERIFY(find(w.screen, "headerCard")->width() <= 400);
        snap(w.nav, QStringLiteral("blocked-screen-narrow"));
    }

    // The given column tells a missing date from an empty text, which a text column alone could
    // not; both are shown as nothing.
    void formatDate_data()
    {
        QTest::addColumn<bool>("given");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << false << QString() << QString();
        QTest::newRow("empty") << true << QString() << QString();
        QTest::newRow("utc") << true << "2024-03-05T10:20:00Z" << "05 Mar 2024, 03:50 PM";
        // The offset is the pinned zone's own, so the time is shown unchanged.
        QTest::newRow("offset") << true << "2024-03-05T10:20:00+05:30" << "05 Mar 2024, 10:20 AM";
        // 22:40 at four hours behind UTC is 02:40 UTC on the next day, and 5:30 more makes 08:10
        // on 6 March. The fraction of a second is dropped.
        QTest::newRow("negative offset, fraction") << true << "2024-03-05T22:40:10.123456-04:00" << "06 Mar 2024, 08:10 AM";
        // Without a zone the time is taken as local already, so 22:05 becomes 10:05 PM with no
        // shift.
        QTest::newRow("space, no zone") << true << "2024-03-05 22:05:09" << "05 Mar 2024, 10:05 PM";
        QTest::newRow("date only") << true << "2024-03-05" << "05 Mar 2024, 12:00 AM";
        // Text that cannot be read as a date is shown as it came. The same goes for the day-first
        // form, which is not guessed at, and for month 13, which has the right shape but no such
        // date.
        QTest::newRow("words") << true << "last Tuesday" << "last Tuesday";
        QTest::newRow("day first") << true << "05/03/2024" << "05/03/2024";
        QTest::newRow("month 13") << true << "2024-13-05T10:00:00Z" << "2024-13-05T10:00:00Z";
    }
    void formatDate()
    {
        QFETCH(bool, given);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(BlockedScreen::formatDate(given ? std::optional<QString>(text) : std::nullopt), shown);
    }

    void againstTheStandIn()
    {
        AppHarness app({1280, 720}, AppHarness::Backend::StandIn);
        StandIn &standIn = app.standIn();
        const qint64 id = standIn.addAccount("blocked@inst.test", "institute");
        // The account signs in before it is marked as blocked, so the screen opens with a session
        // in place.
        QVERIFY(standIn.signIn("blocked@inst.test"));
        QVERIFY(standIn.backend->setAccountStatus(id, "blocked"));
        const QByteArray png = pictureBytes(QColor(0x05, 0xC7, 0x93));
        // The middle picture is empty, so the screen must end up with two attachments, just as
        // with the scripted answer.
        QVERIFY(standIn.backend->setBlockReason(id, "Payment overdue", "Please clear the dues.", {png, QByteArray(), png}));

        Window w(app, QStringLiteral("Demo Owner"), QStringLiteral("blocked@inst.test"));
        QVERIFY(w.loaded());
        BlockedScreen *s = w.screen;
        QVERIFY(!s->loadError());
        QVERIFY(s->isBlocked());
        QCOMPARE(labelText(s, "reasonTitle"), QStringLiteral("Payment overdue"));
        QCOMPARE(s->attachments(), (QList<QByteArray>{png, png}));
        // The block is dated while the test runs, so there is no fixed text to compare with; the
        // expected one goes through the same formatter, which shows minutes but no seconds.
        QCOMPARE(labelText(s, "blockedOnLabel"),
                 "Blocked on " + BlockedScreen::formatDate(Clock::now().toUTC().toString(Qt::ISODate)));
        QCOMPARE(labelText(find(s, "detailRow_Company"), "detailValue"), QStringLiteral("Demo institute"));
        QCOMPARE(s->supportEmail(), standIn.backend->config().supportEmail);

        QVERIFY(standIn.backend->setAccountStatus(id, "active"));
        clickOn(find(s, "refreshButton"));
        QVERIFY(waitUntil([&] { return !s->isLoading(); }));
        QVERIFY(!s->isBlocked());
        // Once the account is active the earlier reason must be gone, not linger from the first
        // load.
        QVERIFY(find(s, "noReasonLabel"));

        clickOn(find(s, "loginButton"));
        QVERIFY(w.onlyLoginLeft());
        QVERIFY(sessionCleared());
    }
};

TESSA_TEST_MAIN(TestBlockedScreen)
#include "test_blocked_screen.moc"

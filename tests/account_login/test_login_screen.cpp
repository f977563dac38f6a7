// The login screen against a scripted back end: validation, captcha, the
// answers of the login call, attempt limits, session and navigation.
#include "core/app_services.h"
#include "core/clock.h"
#include "login_test_kit.h"
#include "net/api_client.h"
#include "permissions.h"
#include "scripted_server.h"
#include "screens/account/account_screens.h"
#include "screens/account/login_widgets.h"
#include "services/auth_service.h"
#include "test_env.h"
#include "tour.h"
#include "ui/countdown.h"
#include "ui/theme.h"
#include "test_main.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QTest>

namespace {

const QString kLogin = QStringLiteral("/mobile/login.php");
const QString kCaptcha = QStringLiteral("/mobile/captcha.php");
// %1 takes what is left of 5 attempts: a count of 3 gives 5 - 3 = 2, a count of 4 gives 1.
const QString kWarning = QStringLiteral("You have %1 attempts remaining. After 5 attempts, your account will be temporarily "
                                        "locked for 10 minutes.");
// Carries no attempt count, so tests that use it make the client count the failures itself.
const QByteArray kRefused = R"({"success":false,"message":"Invalid email or password."})";
// In milliseconds, the unit Clock::advance takes.
constexpr qint64 kHour = 3600 * 1000;

// The test's environment and back end: every captcha answer is good and new.
struct World
{
    // Must stay the first member: env and server are references into it and are initialized in the
    // order of declaration.
    AppHarness app;
    TestEnv &env = app.env;
    ScriptedServer &server = app.server();
    // Goes into the captcha id as well, so the first picture is "cap-1" and a test can tell which
    // one an answer belongs to.
    int captchas = 0;

    World()
    {
        // The handler keeps a pointer to this World, so a World must not be copied or moved while
        // its server can still be asked.
        server.on("GET", kCaptcha, [this](const ScriptedServer::Request &) {
            ++captchas;
            return ScriptedServer::json(200, captchaBody(QStringLiteral("cap-%1").arg(captchas)));
        });
    }
    // Can be called again during a test: the next login then gets the new answer.
    void answerLogin(int status, const QByteArray &body) { server.on("POST", kLogin, ScriptedServer::json(status, body)); }
    int logins() const { return int(server.requestsTo(kLogin).size()); }
    // Needs at least one login request on record, as last() must not be called on an empty list.
    QJsonObject lastLogin() const { return server.requestsTo(kLogin).last().json(); }
};

// Fills the form with valid values and presses the button; waits for the answer.
bool attempt(World &w, LoginHarness &h, const QString &email = QStringLiteral("owner@x.test"))
{
    // Without a picture the screen refuses to send, so pressing earlier would prove nothing about
    // the login call.
    if (!waitUntil([&] { return h.captchaReady(); }))
        return false;
    // The count is taken before the press so that the wait can ask for exactly one more request.
    // It must also see the spinner gone, because the request reaches the server before its answer
    // has been handled. An attempt made during a cooldown or within 2 s of the last one sends
    // nothing and makes this return false, which is why callers advance the clock between
    // attempts.
    const int before = w.logins();
    h.fill(email, QStringLiteral("secret-1"), QStringLiteral("ABC234"));
    h.clickLogin();
    return waitUntil([&] { return w.logins() == before + 1 && !h.loading(); });
}

// Grants what it is asked for and keeps the requests in order. Status says Denied, so nothing
// looks granted before it was asked for.
class CountingPermissions : public Permissions
{
public:
    QList<Permission> requested;
    QCoro::Task<PermissionStatus> status(Permission) override { co_return PermissionStatus::Denied; }
    QCoro::Task<PermissionStatus> request(Permission p) override
    {
        requested << p;
        co_return PermissionStatus::Granted;
    }
};

QString storedKey(const QString &email) { return QStringLiteral("failed_attempts_") + email; }

} // namespace

// Each slot builds a World and then a LoginHarness on it, so the harness goes first at the end.
// Two kinds of time are in play: Clock::advance moves the clock that the 2 s window and the age of
// stored counts are measured with, while countdowns and hide timers run down in waitUntil at a
// thousandth of their length, 60 s in 60 ms.
class TestLoginScreen : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the tests, so sizes and positions are measured with the theme in place.
    void initTestCase() { Theme::apply(*qApp); }

    // Starts from a remembered address of an earlier use and checks that opening the screen
    // forgets it, and that the permissions are asked for once for both screens.
    void opensBlankAndAsksPermissionsOnce()
    {
        World w;
        CountingPermissions permissions;
        AppServices::setPermissions(&permissions);
        // The service holds a bare pointer to a local object. The guard is declared after that
        // object, so the pointer is reset before it dies, also when a QVERIFY leaves early.
        const auto restore = qScopeGuard([] { AppServices::setPermissions(nullptr); });
        w.env.prefs.setBool("remember_me", true);
        w.env.prefs.setString("remembered_email", "old@x.test");
        {
            // The block ends the first screen. The second one below runs on the same World and so
            // finds the flag that the first one stored.
            LoginHarness h(w.app);
            QVERIFY(waitUntil([&] { return h.captchaReady() && permissions.requested.size() == 3; }));
            QCOMPARE(w.env.prefs.getBool("remember_me"), std::optional<bool>(false));
            QVERIFY(!w.env.prefs.contains("remembered_email"));
            QVERIFY(h.email()->text().isEmpty());
            QVERIFY(!h.remember()->isChecked());
            QCOMPARE(permissions.requested, (QList<Permission>{Permission::Notification, Permission::Camera, Permission::Phone}));
            // Waited for on its own, since the flag may be written only after the last request has
            // been recorded. An absent entry compares unequal to true, so it keeps the wait going.
            QVERIFY(waitUntil([&] { return w.env.prefs.getBool("permissions_requested") == true; }));
            // The age box starts unticked, and the button's text says why it is off.
            QCOMPARE(h.loginButton()->text(), QStringLiteral("Confirm you are 18+ to login"));
            QVERIFY(!h.loginButton()->isEnabled());
        }
        LoginHarness again(w.app);
        QVERIFY(waitUntil([&] { return again.captchaReady(); }));
        QCOMPARE(permissions.requested.size(), 3); // not asked a second time
    }

    // Each row gives the form's input, the error expected under each field, the text of the error
    // box, and whether a login request goes out.
    void validation_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("captcha");
        QTest::addColumn<bool>("age");
        QTest::addColumn<QStringList>("fieldErrors"); // e-mail, password, captcha
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("sent");
        // The error box stays empty here: empty fields are reported under the fields alone.
        QTest::newRow("all empty") << "" << "" << "" << true
                                   << QStringList{"Please enter your email", "Please enter your password", "Please enter the CAPTCHA"} << "" << false;
        QTest::newRow("no domain end") << "owner@gym" << "pw" << "ABC234" << true << QStringList{"Please enter a valid email", "", ""} << ""
                                       << false;
        QTest::newRow("two at signs") << "a@b@c.com" << "pw" << "ABC234" << true << QStringList{"Please enter a valid email", "", ""} << ""
                                      << false;
        QTest::newRow("one-letter top domain") << "a@b.c" << "pw" << "ABC234" << true << QStringList{"Please enter a valid email", "", ""}
                                               << "" << false;
        // Refused because nothing stands between the at sign and the last dot.
        QTest::newRow("dot right after the at sign") << QString::fromUtf8("a@.com") << "pw" << "ABC234" << true << QStringList{"Please enter a valid email", "", ""} << ""
                                  << false;
        // Accepted and sent, unlike the row above: here "b." stands before the last dot, and the
        // check does not mind a dot next to it.
        QTest::newRow("two dots in the domain") << QString::fromUtf8("a@b..com") << "pw" << "ABC234" << true << QStringList{"", "", ""} << "" << true;
        QTest::newRow("digit in the top domain") << QString::fromUtf8("a@b.c0m") << "pw" << "ABC234" << true << QStringList{"Please enter a valid email", "", ""} << ""
                                  << false;
        QTest::newRow("mark outside the local part's set") << QString::fromUtf8("a!b@c.com") << "pw" << "ABC234" << true << QStringList{"Please enter a valid email", "", ""} << ""
                                  << false;
        QTest::newRow("nothing before the at sign") << QString::fromUtf8("@b.com") << "pw" << "ABC234" << true << QStringList{"Please enter a valid email", "", ""} << ""
                                  << false;
        QTest::newRow("underscore in the domain") << QString::fromUtf8("a@b_c.com") << "pw" << "ABC234" << true << QStringList{"Please enter a valid email", "", ""} << ""
                                  << false;
        QTest::newRow("hyphens and dots") << QString::fromUtf8("a.b-c%d@b-c.co.in") << "pw" << "ABC234" << true << QStringList{"", "", ""} << "" << true;
        QTest::newRow("short captcha") << "a@b.co" << "pw" << "AB12" << true << QStringList{"", "", "CAPTCHA has 6 characters"} << ""
                                       << false;
        // The age error has no label of its own and shows in the error box.
        QTest::newRow("age not confirmed") << "a@b.co" << "pw" << "ABC234" << false << QStringList{"", "", ""}
                                           << "Please confirm that you are 18 years or older." << false;
        // The fields are checked first, so the missing age confirmation is not mentioned until
        // they are all valid.
        QTest::newRow("invalid fields before age") << "" << "pw" << "ABC234" << false << QStringList{"Please enter your email", "", ""} << ""
                                                   << false;
        // Neither the capitals nor the small letters of the answer are an error. What becomes of
        // them in the request is checked in sentFields.
        QTest::newRow("capitals are cleaned") << "Owner@Gym.TEST" << "pw" << "abc234" << true << QStringList{"", "", ""} << "" << true;
        // Spaces count as a password: it is not trimmed before the check for emptiness.
        QTest::newRow("password of spaces") << "a_b+c@sub.gym.in" << "   " << "ABC234" << true << QStringList{"", "", ""} << "" << true;
    }
    void validation()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, captcha);
        QFETCH(bool, age);
        QFETCH(QStringList, fieldErrors);
        QFETCH(QString, error);
        QFETCH(bool, sent);
        World w;
        // A refusal keeps the screen open in the rows that send, so the same checks work for all
        // rows.
        w.answerLogin(200, kRefused);
        LoginHarness h(w.app);
        // With no picture loaded, a valid form would end in the "not loaded yet" error instead of
        // being sent.
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        h.fill(email, password, captcha, age);
        // Enter in the captcha field tries too, even while the button is off.
        QTest::keyClick(h.captcha(), Qt::Key_Return);
        // Read right after the key press with no wait: validation must finish within the press
        // itself.
        QCOMPARE(h.fieldError("emailError"), fieldErrors.at(0));
        QCOMPARE(h.fieldError("passwordError"), fieldErrors.at(1));
        QCOMPARE(h.fieldError("captchaError"), fieldErrors.at(2));
        QCOMPARE(h.errorText(), error);
        // In the order of fieldErrors, as the loop uses one index for both.
        const char *const labels[] = {"emailError", "passwordError", "captchaError"};
        for (int i = 0; i < 3; ++i) {
            if (!fieldErrors.at(i).isEmpty())
                VERIFY_SEEN(h.find<QWidget>(QLatin1String(labels[i])));
        }
        if (!error.isEmpty())
            VERIFY_SEEN(h.find<QWidget>(QStringLiteral("errorBox")));
        QCOMPARE(h.loading(), sent);
        // Waiting for the answer also confirms that one press gave one request.
        if (sent)
            QVERIFY(waitUntil([&] { return w.logins() == 1 && !h.loading(); }));
        else
            QCOMPARE(w.logins(), 0);
    }

    // Rows with paste set put the whole text in at once, the others type it key by key, since a
    // filter on single keys would miss pasted text.
    void inputFilters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("shown");
        QTest::newRow("e-mail: typed spaces dropped") << "email" << "ow ner @x.test" << false << "owner@x.test";
        QTest::newRow("e-mail: pasted whitespace dropped") << "email" << " \tOwner@X.test\n " << true << "Owner@X.test";
        // 300 letters go in and 254 stay.
        QTest::newRow("e-mail: at most 254") << "email" << QString(300, QLatin1Char('a')) << true << QString(254, QLatin1Char('a'));
        // The field keeps small letters as typed; only the hyphen and the space go.
        QTest::newRow("captcha: letters and digits only") << "captchaAnswer" << "ab-1 2c" << false << "ab12c";
        // The filter has to run before the cut: "Q9W8E7x5" cut to 6 gives "Q9W8E7", while cutting
        // "Q9 W8-E7x5" first would leave only "Q9W8".
        QTest::newRow("captcha: pasted, cut to 6") << "captchaAnswer" << "Q9 W8-E7x5" << true << "Q9W8E7";
        QTest::newRow("password: at most 128") << "password" << QString(200, QLatin1Char('p')) << true << QString(128, QLatin1Char('p'));
    }
    void inputFilters()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, paste);
        QFETCH(QString, shown);
        World w;
        LoginHarness h(w.app);
        auto *edit = h.find<QLineEdit>(field);
        QVERIFY(edit);
        // insert() replaces no earlier text but goes through the field's length limit as a paste
        // does.
        if (paste)
            edit->insert(text);
        else
            QTest::keyClicks(edit, text);
        QCOMPARE(edit->text(), shown);
    }

    void passwordShowHide()
    {
        World w;
        LoginHarness h(w.app);
        // The eye is an action inside the field, so it is triggered directly rather than clicked.
        auto *toggle = h.find<QAction>("togglePassword");
        QCOMPARE(h.password()->echoMode(), QLineEdit::Password);
        toggle->trigger();
        QCOMPARE(h.password()->echoMode(), QLineEdit::Normal);
        toggle->trigger();
        QCOMPARE(h.password()->echoMode(), QLineEdit::Password);
    }

    // Follows odd input through to the request body: address and captcha answer are cleaned on the
    // way, the password is not.
    void sentFields()
    {
        World w;
        w.answerLogin(200, kRefused);
        LoginHarness h(w.app);
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        // Put in with insert() because the address holds a control character, which must be gone
        // from the request along with the capitals.
        h.email()->insert(QStringLiteral("Owner\u0007@Gym.TEST"));
        // Spaces and capitals in a password are significant and have to arrive unchanged.
        QTest::keyClicks(h.password(), QStringLiteral("Pass word 1"));
        QTest::keyClicks(h.captcha(), QStringLiteral("ab3x9z"));
        QTest::mouseClick(h.age(), Qt::LeftButton, {}, QPoint(8, h.age()->height() / 2));
        h.clickLogin();
        QVERIFY(waitUntil([&] { return w.logins() == 1; }));
        const QJsonObject body = w.lastLogin();
        QCOMPARE(body.value("email").toString(), QStringLiteral("owner@gym.test"));
        QCOMPARE(body.value("password").toString(), QStringLiteral("Pass word 1"));
        QCOMPARE(body.value("login_type").toString(), QStringLiteral("desktop"));
        // The id of the picture on display, the first one World handed out, so the back end can
        // match the answer to it.
        QCOMPARE(body.value("captcha_id").toString(), QStringLiteral("cap-1"));
        QCOMPARE(body.value("captcha_answer").toString(), QStringLiteral("AB3X9Z"));
        QCOMPARE(body.value("age_confirmed"), QJsonValue(true));
        QVERIFY(w.server.requestsTo(kLogin).last().header("authorization").isEmpty());
    }

    // Only a 429 has words of its own, the back end's if it sent some. The other failures share
    // one generic text.
    void captchaFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        const QString generic = QStringLiteral("Could not load CAPTCHA. Tap refresh to try again.");
        QTest::newRow("429 with message") << 429 << QByteArray(R"({"message":"Too many CAPTCHA requests, slow down."})")
                                          << "Too many CAPTCHA requests, slow down.";
        QTest::newRow("429 without body") << 429 << QByteArray() << "Too many CAPTCHA requests. Please try again later.";
        QTest::newRow("server error") << 500 << QByteArray("<html>down</html>") << generic;
        // The back end's "busy" is not shown: a message counts only with a 429.
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"busy"})") << generic;
        // This row fails at reading the Base64, the next one a step later, where the bytes make no
        // picture.
        QTest::newRow("picture not base64") << 200 << QByteArray(R"({"success":true,"captchaId":"c1","image":"@@not base64@@"})") << generic;
        QTest::newRow("picture not an image") << 200 << QByteArray(R"({"success":true,"captchaId":"c1","image":"aGVsbG8="})") << generic;
    }
    void captchaFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        World w;
        // Replaces World's own handler, so w.captchas stays at 0 here and the requests are counted
        // at the server.
        w.server.on("GET", kCaptcha, ScriptedServer::json(status, body));
        w.answerLogin(200, kRefused);
        LoginHarness h(w.app);
        auto *box = h.find<CaptchaBox>("captchaBox");
        auto *refresh = h.find<QToolButton>("refreshCaptcha");
        // Waits for the message, as the failure arrives some time after the screen has opened.
        QVERIFY(waitUntil([&] { return box->message() == shown; }));
        if (!shown.isEmpty())
            VERIFY_TEXT_SEEN(box, shown);
        QVERIFY(!box->hasPicture());
        QVERIFY(refresh->isEnabled());

        // A login without a captcha asks for a new one instead of sending.
        h.fill("owner@x.test", "pw", "ABC234");
        h.clickLogin();
        QCOMPARE(h.errorText(), QStringLiteral("CAPTCHA is not loaded yet. Please refresh it and try again."));
        VERIFY_SEEN(h.find<QWidget>(QStringLiteral("errorBox")));
        // Waits for the second load to end as well, not only to be asked for: the refresh button
        // is off during a load and would ignore the click further down.
        QVERIFY(waitUntil([&] { return w.server.requestsTo(kCaptcha).size() == 2 && refresh->isEnabled(); }));
        QCOMPARE(w.logins(), 0);

        // Refresh recovers once the back end answers again.
        w.server.on("GET", kCaptcha, ScriptedServer::json(200, captchaBody("fresh")));
        // The back end's new answer is set before this click, so the load it starts is the first
        // one to succeed.
        QTest::mouseClick(refresh, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        QVERIFY(h.captcha()->text().isEmpty()); // a new picture clears the old answer
        h.fill("owner@x.test", "pw", "ABC234");
        h.clickLogin();
        QVERIFY(waitUntil([&] { return w.logins() == 1; }));
        // Shows that the login uses the id of the picture loaded last.
        QCOMPARE(w.lastLogin().value("captcha_id").toString(), QStringLiteral("fresh"));
    }

    // Holds the first captcha load open and checks that a login press does not start a second one
    // beside it.
    void oneCaptchaLoadAtATime()
    {
        World w;
        // The last flag leaves the request unanswered: the server records it, and the load stays
        // under way for the whole test.
        w.server.on("GET", kCaptcha, ScriptedServer::Reply{200, {}, {}, {}, true});
        LoginHarness h(w.app);
        auto *refresh = h.find<QToolButton>("refreshCaptcha");
        // The request has to be on its way before the button and the spinner are looked at.
        QVERIFY(waitUntil([&] { return w.server.requestsTo(kCaptcha).size() == 1; }));
        QVERIFY(!refresh->isEnabled());
        QVERIFY(h.find<QWidget>("captchaSpinner")->isVisible());
        h.fill("owner@x.test", "pw", "ABC234");
        // A started load creates its request at once; the guard must stop it.
        const auto replies = [] { return Api::network().findChildren<QNetworkReply *>().size(); };
        const auto before = replies();
        h.clickLogin(); // wants a captcha load, but one is under way
        QCOMPARE(h.errorText(), QStringLiteral("CAPTCHA is not loaded yet. Please refresh it and try again."));
        VERIFY_SEEN(h.find<QWidget>(QStringLiteral("errorBox")));
        QVERIFY(!refresh->isEnabled());
        // Compares the client's reply objects instead of the server's count, because a request
        // just started would reach the server only later and be missed here.
        QCOMPARE(replies(), before);
    }

    // One row for each kind of answer, with what it must leave behind: the error text, the stored
    // count, the warning, the seconds the cooldown starts with and whether an earlier session is
    // ended.
    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("errorExact");
        // The count kept in the preferences under the address.
        QTest::addColumn<int>("stored"); // -1: nothing stored
        QTest::addColumn<QString>("warning");
        // The values the countdown was started with while the answer was handled, in order; empty
        // means no cooldown.
        QTest::addColumn<QList<int>>("cooldowns");
        QTest::addColumn<bool>("loggedOut");
        QTest::newRow("refused, 3 attempts") << 200
                                             << QByteArray(R"({"success":false,"message":"Invalid email or password.","attempts":3})")
                                             << "Invalid email or password." << true << 3 << kWarning.arg(2) << QList<int>{} << false;
        // The answer names its remaining attempts itself, and 5 - 4 gives the same 1.
        QTest::newRow("refused, own remaining")
            << 200 << QByteArray(R"({"success":false,"message":"Wrong password.","attempts":4,"remaining_attempts":1})")
            << "Wrong password." << true << 4 << kWarning.arg(1) << QList<int>{} << false;
        // Stored but without a warning, which begins at a count of 3.
        QTest::newRow("refused, 2 attempts") << 200 << QByteArray(R"({"success":false,"message":"Nope.","attempts":2})") << "Nope."
                                             << true << 2 << "" << QList<int>{} << false;
        // With no count in the answer the client takes its own, and this is the first failure,
        // hence 1.
        QTest::newRow("refused, no counts") << 200 << QByteArray(R"({"success":false,"message":"No account found."})")
                                            << "No account found." << true << 1 << "" << QList<int>{} << false;
        // A locked account stores nothing, although the answer carries a count of 5.
        QTest::newRow("locked") << 200 << QByteArray(R"({"success":false,"locked":true,"attempts":5,"message":"Account locked."})")
                                << "Account locked." << true << -1 << "" << QList<int>{} << false;
        // A failure of the server is not held against the address: no count is stored.
        QTest::newRow("server error") << 500 << QByteArray("<html>oops</html>") << "Login failed: Failed to connect to server: 500"
                                      << true << -1 << "" << QList<int>{} << false;
        // Answers that cannot be read say so in plain words, never the parser's.
        const QString unreadable = QStringLiteral("Login failed: The server's answer could not be read. (HTTP 200)");
        QTest::newRow("unusable answer") << 200 << QByteArray(R"({"success":false,"locked":"yes"})") << unreadable << true << -1
                                         << "" << QList<int>{} << false;
        QTest::newRow("HTML") << 200 << QByteArray("<!DOCTYPE html><html><body>Maintenance</body></html>") << unreadable << true
                              << -1 << "" << QList<int>{} << false;
        // The comma before the brace makes the JSON invalid, so even the readable "Wrong
        // password." in it is not shown.
        QTest::newRow("bad JSON") << 200 << QByteArray(R"({"success":false,"message":"Wrong password.",})") << unreadable << true
                                  << -1 << "" << QList<int>{} << false;
        QTest::newRow("truncated") << 200 << QByteArray("{\"success\":false,\"message\":\"Wrong pass") << unreadable << true << -1
                                   << "" << QList<int>{} << false;
        // Says success, yet counts as unreadable because the user is a string and not an object;
        // nobody is logged in by it.
        QTest::newRow("user of the wrong type") << 200 << QByteArray(R"({"success":true,"user":"Asha","token":"t"})") << unreadable
                                                << true << -1 << "" << QList<int>{} << false;
        QTest::newRow("HTML with an error status") << 502 << QByteArray("<html>Bad gateway</html>")
                                                   << "Login failed: Failed to connect to server: 502" << true << -1 << ""
                                                   << QList<int>{} << false;
        // A refusal without words still says something where the error shows.
        QTest::newRow("refused without message") << 200 << QByteArray(R"({"success":false})")
                                                 << "Login failed. Please check your details and try again." << true << 1 << ""
                                                 << QList<int>{} << false;
        // A message of spaces alone is treated like a missing one.
        QTest::newRow("refused with blank message") << 200 << QByteArray(R"({"success":false,"message":"  ","attempts":1})")
                                                    << "Login failed. Please check your details and try again." << true << 1
                                                    << "" << QList<int>{} << false;
        QTest::newRow("locked without message") << 200 << QByteArray(R"({"success":false,"locked":true})")
                                                << "Login failed. Please check your details and try again." << true << -1
                                                << "" << QList<int>{} << false;
        // A 429 starts the 60 s cooldown at once and leaves the stored count alone.
        QTest::newRow("too many") << 429 << QByteArray() << "Too many login attempts. Please try again later." << true << -1 << ""
                                  << QList<int>{60} << false;
        QTest::newRow("too many, own text") << 429 << QByteArray(R"({"message":"Too many requests. Wait a minute."})")
                                            << "Too many requests. Wait a minute." << true << -1 << "" << QList<int>{60} << false;
        // The session of before is ended, and the text is the screen's own rather than the back
        // end's.
        QTest::newRow("session expired") << 401 << QByteArray(R"({"message":"Session expired. Please log in again."})")
                                         << "Your session has expired. Please log in again." << true << -1 << "" << QList<int>{}
                                         << true;
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        QFETCH(bool, errorExact);
        QFETCH(int, stored);
        QFETCH(QString, warning);
        QFETCH(QList<int>, cooldowns);
        QFETCH(bool, loggedOut);
        World w;
        // An earlier session has to exist so that the 401 row can show it ended and the other rows
        // can show it kept.
        w.env.signIn(9, "earlier@x.test", "gym", "old-token");
        w.answerLogin(status, body);
        LoginHarness h(w.app);
        QList<int> starts;
        // The countdown also reports each second it ticks. Those ticks come after the spinner has
        // gone, so listening only while the login runs leaves the starting values.
        QObject::connect(h.cooldown(), &Countdown::changed, [&](int s) {
            if (h.loading())
                starts << s;
        });
        // Typed with capitals on purpose: the count below is looked up under the address in small
        // letters.
        QVERIFY(attempt(w, h, "Owner@X.test"));
        if (errorExact)
            QCOMPARE(h.errorText(), error);
        else
            QVERIFY2(h.errorText().startsWith(error), qPrintable(h.errorText()));
        VERIFY_SEEN(h.find<QWidget>(QStringLiteral("errorBox")));
        // A negative number in the row stands for no entry at all, which differs from a stored 0.
        QCOMPARE(w.env.prefs.getInt(storedKey("owner@x.test")), stored < 0 ? std::nullopt : std::optional<qint64>(stored));
        // Uses the recorded text, as the warning hides itself after 10 ms at the tests' scale and
        // may be gone by now.
        QCOMPARE(h.shownWarning(), warning);
        QCOMPARE(starts, cooldowns);
        QCOMPARE(!AuthService::getCurrentUser().has_value(), loggedOut);
        // A counted failure clears password and answer, keeps the address and fetches a new captcha.
        QCOMPARE(h.email()->text(), QStringLiteral("Owner@X.test"));
        QVERIFY(h.password()->text().isEmpty());
        QVERIFY(h.captcha()->text().isEmpty());
        // The second captcha is the one fetched after the failure; the first came when the screen
        // opened.
        QVERIFY(waitUntil([&] { return w.captchas == 2 && h.captchaReady(); }));
        QCOMPARE(h.screen.data(), h.nav.top());
        if (cooldowns.isEmpty()) {
            QVERIFY(h.loginButton()->isEnabled());
            QCOMPARE(h.loginButton()->text(), QStringLiteral("LOGIN"));
        } else {
            QVERIFY(!h.loginButton()->isEnabled());
            // Compared with the seconds left at this moment and not with 60, since the countdown
            // has been running in the meantime.
            QCOMPARE(h.loginButton()->text(), QStringLiteral("Try again in %1s").arg(h.cooldown()->remaining()));
        }
    }

    // A message on the form never moves what is under the pointer: a lost
    // session's notice stays as the age box is ticked, and an error that
    // goes when it is ticked again leaves its room behind.
    void messagesKeepTheirRoom()
    {
        // Takes the button's position while the first notice is up, then compares it after each
        // change of message.
        World w;
        w.answerLogin(200, kRefused);
        // Set before the screen is built, which picks the reason up as it opens.
        SessionEvents::instance().setLossReason(QStringLiteral("Session expired. Please log in again."));
        LoginHarness h(w.app);
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        QCOMPARE(h.errorText(), QStringLiteral("Session expired. Please log in again."));
        QWidget *window = h.screen->window();
        // Measured against the window, so a shift of any parent of the button shows as well.
        const auto buttonAt = [&] { return h.loginButton()->mapTo(window, QPoint(0, 0)); };
        const QPoint at = buttonAt();
        h.fill(QStringLiteral("owner@x.test"), QStringLiteral("secret-1"), QStringLiteral("ABC234"));
        QVERIFY(h.age()->isChecked());
        // Lets the pending layout work finish; without it the positions compared might still be
        // the old ones.
        w.app.settle();
        QCOMPARE(h.errorText(), QStringLiteral("Session expired. Please log in again."));
        QCOMPARE(buttonAt(), at);
        h.clickLogin();
        QVERIFY(waitUntil([&] { return w.logins() == 1 && !h.loading(); }));
        QCOMPARE(h.errorText(), QStringLiteral("Invalid email or password."));
        QCOMPARE(buttonAt(), at);
        // Off and on again: the box ends up ticked as before, so the button's state is the same
        // and only the message has gone.
        h.age()->click();
        h.age()->click();
        w.app.settle();
        QCOMPARE(h.errorText(), QString());
        QCOMPARE(buttonAt(), at);
    }

    // Nothing under the pointer moves as messages come and go, the first
    // ones included: the fields' own, the error box, the back end's longer
    // lock, the warning for an address that failed before under it (the two
    // together the first time), each going again, then the warning alone, in
    // both layouts, the smallest card of a 720-high window included.
    void messagesNeverMoveTheForm_data()
    {
        // 760 is the width where the layout changes, so the rows at 760 and 759 test the last wide
        // and the first narrow one.
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(1280, 720);
        QTest::newRow("wide, 1400") << QSize(1400, 900);
        QTest::newRow("wide at the breakpoint") << QSize(760, 720);
        QTest::newRow("wide at the breakpoint, taller") << QSize(760, 900);
        QTest::newRow("narrow under it") << QSize(759, 900);
        QTest::newRow("narrow") << QSize(420, 900);
        QTest::newRow("narrow, 400") << QSize(400, 720);
    }
    void messagesNeverMoveTheForm()
    {
        QFETCH(QSize, size);
        World w;
        w.answerLogin(200, kRefused);
        // Stored before the screen opens and for another address than attempt() uses, so the
        // warning comes up only when this one is typed.
        AuthService::saveFailedAttempts("before@x.test", 3);
        LoginHarness h(w.app, size);
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        // Turns the button on. Left off, it would ignore the press on the empty form below.
        h.age()->click();
        w.app.settle();
        QWidget *window = h.screen->window();
        // Position and size of nine parts of the form in window coordinates. A part that is not
        // found gives an empty rectangle instead of a crash.
        const auto places = [&] {
            QList<QRect> out;
            for (QWidget *part : {static_cast<QWidget *>(h.email()), static_cast<QWidget *>(h.password()),
                                  static_cast<QWidget *>(h.captcha()), static_cast<QWidget *>(h.find<QWidget>("refreshCaptcha")),
                                  static_cast<QWidget *>(h.remember()), static_cast<QWidget *>(h.age()),
                                  static_cast<QWidget *>(h.loginButton()), static_cast<QWidget *>(h.find<QWidget>("forgotPassword")),
                                  h.find<QWidget>("homeLink")})
                out.append(part ? QRect(part->mapTo(window, QPoint()), part->size()) : QRect());
            return out;
        };
        const QList<QRect> fresh = places();
        // Guards the comparisons that follow: a part missing from the start would be an empty
        // rectangle in both lists and compare as unmoved.
        QVERIFY(!fresh.contains(QRect()));
        // The fresh page shows it all, "Home" too, where the window is tall enough.
        if (size.width() >= 760)
            VERIFY_SEEN(h.find<QWidget>("homeLink"));

        // Nothing has been typed yet, so this brings up the messages under the fields without
        // sending a request.
        h.clickLogin();
        w.app.settle();
        QCOMPARE(h.fieldError("emailError"), QStringLiteral("Please enter your email"));
        QCOMPARE(h.fieldError("captchaError"), QStringLiteral("Please enter the CAPTCHA"));
        VERIFY_SEEN(h.find<QWidget>("passwordError"));
        QCOMPARE(places(), fresh);

        // Needs no clock step before it, because the refused validation above did not count as a
        // sent attempt.
        QVERIFY(attempt(w, h));
        w.app.settle();
        QCOMPARE(h.errorText(), QStringLiteral("Invalid email or password."));
        QCOMPARE(h.fieldError("emailError"), QString());
        VERIFY_SEEN(h.find<QWidget>("errorBox"));
        QCOMPARE(places(), fresh);
        // The back end's lock says more, three lines in the narrow form.
        const QString error = QStringLiteral("Too many failed attempts. Your account is temporarily locked. Please try again in 10 minutes.");
        w.answerLogin(200, QJsonDocument(QJsonObject{{"success", false}, {"locked", true}, {"message", error}}).toJson());
        // Passes the 2 s in which a further press after a sent attempt is ignored.
        Clock::advance(2000);
        QVERIFY(attempt(w, h));
        w.app.settle();
        QCOMPARE(h.errorText(), error);
        VERIFY_SEEN(h.find<QWidget>("errorBox"));
        QCOMPARE(places(), fresh);

        // An address that failed three times brings the warning as it is
        // typed, under the error still shown: both at once for the first time.
        const auto typeFailedAddress = [&] {
            // The address is typed anew each time because the warning is brought up by an edit of
            // the field.
            h.email()->clear();
            QTest::keyClicks(h.email(), "before@x.test");
            if (!waitUntil([&] { return !h.warningText().isEmpty(); }))
                return false;
            // Laid out, with no timer let run: the warning is still up.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            return h.warningText() == kWarning.arg(2);
        };
        QVERIFY(typeFailedAddress());
        // Typing another address must not remove the error, otherwise the two boxes would not be
        // up together.
        QCOMPARE(h.errorText(), error);
        VERIFY_SEEN(h.find<QWidget>("errorBox"));
        VERIFY_SEEN(h.find<QWidget>("warningBox"));
        QCOMPARE(places(), fresh);
        // The error box stands above the warning, neither over the other.
        QVERIFY(h.find<QWidget>("errorBox")->geometry().bottom() < h.find<QWidget>("warningBox")->geometry().top());
        // Waits until the warning's own timer has hidden it; the error above stays.
        QVERIFY(waitUntil([&] { return h.warningText().isEmpty(); }));
        w.app.settle();
        QCOMPARE(places(), fresh);

        // The error goes as the box is ticked again.
        h.age()->click();
        h.age()->click();
        w.app.settle();
        QCOMPARE(h.errorText(), QString());
        QCOMPARE(places(), fresh);

        // The warning alone, then going.
        QVERIFY(typeFailedAddress());
        // The error went just before, so here the warning takes its place in the room without a
        // box above it.
        VERIFY_SEEN(h.find<QWidget>("warningBox"));
        QCOMPARE(places(), fresh);
        QVERIFY(waitUntil([&] { return h.warningText().isEmpty(); }));
        w.app.settle();
        QCOMPARE(places(), fresh);
    }

    // A message shown while the window changes size stays whole in its room
    // at every size the card and the column take: the age error with the
    // warning under it, then the back end's three-line lock.
    void messagesWholeAsTheWindowChanges()
    {
        // Resizes the window under standing messages, where the text wraps differently at each
        // width, and looks for a box that is cut off.
        World w;
        const QString lock = QStringLiteral("Too many failed attempts. Your account is temporarily locked. Please try again in 10 minutes.");
        w.answerLogin(200, QJsonDocument(QJsonObject{{"success", false}, {"locked", true}, {"message", lock}}).toJson());
        AuthService::saveFailedAttempts("before@x.test", 3);
        LoginHarness h(w.app, {1400, 900});
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        QWidget *room = h.find<QWidget>("noticeRoom");
        QWidget *errorBox = h.find<QWidget>("errorBox");
        QWidget *warningBox = h.find<QWidget>("warningBox");
        // Crosses the 760 breakpoint in both directions and ends at the size the window opened
        // with, so the second run through the list starts from the same place as the first.
        const QList<QSize> sizes{{760, 720}, {400, 720}, {1400, 900}, {760, 720}, {759, 720}, {760, 900}, {400, 900}, {1400, 900}};
        // What is wrong at the first size where something is, or nothing.
        const auto cutAt = [&](bool warned) -> QString {
            for (const QSize size : sizes) {
                w.app.resize(size);
                // Laid out, with no timer let run: the warning is still up.
                for (int i = 0; i < 3; ++i)
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                const QString at = QString("at %1x%2: ").arg(size.width()).arg(size.height());
                // geometry() is relative to the parent, so this holds as long as the boxes are
                // direct children of the room.
                if (!room->rect().contains(errorBox->geometry()))
                    return at + "the error box goes past its room";
                // A text returned here is the reason why the box cannot be seen whole; an empty
                // one means that it can.
                if (const QString why = AppHarness::unseen(errorBox); !why.isEmpty())
                    return at + why;
                // Also catches a warning that vanishes or appears through the resizing alone.
                if (warned != warningBox->isVisible())
                    return at + (warned ? "the warning went" : "a warning came");
                // bottom() is the last row inside a box: with 40 rows from 0 it is 39, and a
                // warning that starts at 40 touches the error without overlapping it.
                if (warned && (!room->rect().contains(warningBox->geometry()) || errorBox->geometry().bottom() >= warningBox->geometry().top()))
                    return at + "the warning is not whole under the error";
            }
            // An empty string for success lets QCOMPARE print the size and the reason when a check
            // fails.
            return {};
        };
        // The age error, said by Enter in the answer field, with the
        // warning of an address that failed before.
        h.fill(QStringLiteral("before@x.test"), QStringLiteral("secret-1"), QStringLiteral("ABC234"), false);
        QVERIFY(waitUntil([&] { return !h.warningText().isEmpty(); }));
        // Enter is the way in here because the button is off while the age is not confirmed.
        QTest::keyClick(h.captcha(), Qt::Key_Return);
        QCOMPARE(h.errorText(), QStringLiteral("Please confirm that you are 18 years or older."));
        QCOMPARE(cutAt(true), QString());
        // This also ticks the age box, since attempt() fills the form with its default for the
        // age.
        QVERIFY(attempt(w, h, QStringLiteral("before@x.test")));
        QCOMPARE(h.errorText(), lock);
        // The warning may or may not have run out during the attempt, so its present state is
        // taken as the one to be kept.
        QCOMPARE(cutAt(warningBox->isVisible()), QString());
    }

    // Fails eleven times in a row on one screen and compares the cooldown each failure starts.
    void cooldownGrowsWithFailures()
    {
        World w;
        w.answerLogin(200, kRefused);
        LoginHarness h(w.app);
        QList<int> starts;
        QObject::connect(h.cooldown(), &Countdown::changed, [&](int s) {
            if (h.loading())
                starts << s;
        });
        // From the third failure on the wait is 15 s * (n - 2), at most 120 s: the third gives 15,
        // the fourth 30, the tenth 15 * 8 = 120, and the eleventh stays there.
        const QList<QList<int>> expected = {{}, {}, {15}, {30}, {45}, {60}, {75}, {90}, {105}, {120}, {120}};
        for (int i = 0; i < expected.size(); ++i) {
            // The ticks and starts of the round before must not count for this one.
            starts.clear();
            QVERIFY(attempt(w, h));
            QCOMPARE(starts, expected.at(i));
            if (!starts.isEmpty()) {
                // During the cooldown the button is off and shows the seconds left.
                QVERIFY(!h.loginButton()->isEnabled());
                QCOMPARE(h.loginButton()->text(), QStringLiteral("Try again in %1s").arg(h.cooldown()->remaining()));
                // Pressing during the cooldown sends nothing.
                QTest::keyClick(h.captcha(), Qt::Key_Return);
                QVERIFY(!h.loading());
            }
            // The button comes back when the countdown ends.
            QVERIFY(waitUntil([&] { return h.loginButton()->isEnabled(); }, 10000));
            QCOMPARE(h.loginButton()->text(), QStringLiteral("LOGIN"));
            // The end of the cooldown does not end the 2 s window, as that is measured with the
            // clock, which moves here by hand.
            Clock::advance(2000);
        }
        // Equal to the number of rounds, so none of the Enter presses during a cooldown was sent
        // after all.
        QCOMPARE(w.logins(), int(expected.size()));
    }

    // A 429 starts 60 s, then counts as a failure, which may start its own wait over it. A wait
    // named by the back end comes last and takes over only when it is longer than what is left.
    void tooManyCooldown_data()
    {
        QTest::addColumn<int>("earlierRefusals");
        QTest::addColumn<int>("retryAfter"); // the back end's wait, 0 for none
        QTest::addColumn<QList<int>>("starts");
        QTest::newRow("as first failure") << 0 << 0 << QList<int>{60};
        // The second failure has no cooldown of its own, so the 60 s stay.
        QTest::newRow("as second failure") << 1 << 0 << QList<int>{60};
        QTest::newRow("as third failure") << 2 << 0 << QList<int>{60, 15}; // counting replaces the 60 s
        // The back end's longer wait holds the button: the countdown says so.
        QTest::newRow("as third failure, a longer wait said") << 2 << 90 << QList<int>{60, 15, 90};
        // 75 s is longer than the 60 s just started, so the countdown starts a second time.
        QTest::newRow("as first failure, a longer wait said") << 0 << 75 << QList<int>{60, 75};
        // 10 s is shorter than the 15 s of the third failure and changes nothing.
        QTest::newRow("as third failure, a shorter wait said") << 2 << 10 << QList<int>{60, 15};
    }
    void tooManyCooldown()
    {
        QFETCH(int, earlierRefusals);
        QFETCH(int, retryAfter);
        QFETCH(QList<int>, starts);
        World w;
        w.answerLogin(200, kRefused);
        LoginHarness h(w.app);
        // Brings the screen's own count up to the row's number before the 429 arrives.
        for (int i = 0; i < earlierRefusals; ++i) {
            QVERIFY(attempt(w, h));
            Clock::advance(2000);
        }
        // Connected only now, so the cooldowns of the earlier refusals are not among the values
        // seen.
        QList<int> seen;
        QObject::connect(h.cooldown(), &Countdown::changed, [&](int s) {
            if (h.loading())
                seen << s;
        });
        QJsonObject tooMany{{"message", "Too many login attempts. Please try again later."}};
        // Left out altogether for 0, as an answer without a wait does not have the field.
        if (retryAfter > 0)
            tooMany.insert("retry_after", retryAfter);
        w.answerLogin(429, QJsonDocument(tooMany).toJson());
        QVERIFY(attempt(w, h));
        QCOMPARE(seen, starts);
        QCOMPARE(h.errorText(), QStringLiteral("Too many login attempts. Please try again later."));
        VERIFY_SEEN(h.find<QWidget>(QStringLiteral("errorBox")));
        // Only an upper bound, because the countdown may already have ticked since its last start.
        QVERIFY(h.cooldown()->remaining() <= starts.last());
        QCOMPARE(h.loginButton()->text(), QStringLiteral("Try again in %1s").arg(h.cooldown()->remaining()));
        if (retryAfter > 0) {
            // Until the button comes back it says when: never LOGIN while it is off.
            QStringList offAndSaying;
            // Each poll notes the text of the button while it is off, so a wrong text in between
            // is found as well, not only one at the end.
            QVERIFY(waitUntil([&] {
                if (!h.loginButton()->isEnabled())
                    offAndSaying << h.loginButton()->text();
                return h.loginButton()->isEnabled();
            }));
            QVERIFY2(!offAndSaying.contains(QStringLiteral("LOGIN")), qPrintable(offAndSaying.join(u", ")));
            QCOMPARE(h.loginButton()->text(), QStringLiteral("LOGIN"));
            // These rows have let their countdown run out, so the check below, which needs a
            // running one, is for the others.
            return;
        }

        // Closing the screen during the cooldown ends its countdown.
        QPointer<Countdown> countdown = h.cooldown();
        QVERIFY(countdown->isRunning());
        // The QPointer turns null when the countdown is destroyed with its screen; one that
        // outlived the screen would let the wait run out.
        h.nav.resetToNamed("/home");
        QVERIFY(waitUntil([&] { return countdown.isNull(); }));
    }

    // Checks the 2 s window to the millisecond, which relies on the clock standing still between
    // the calls that advance it.
    void debounce()
    {
        World w;
        w.answerLogin(200, kRefused);
        LoginHarness h(w.app);
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        // A refused validation does not open the 2 s window.
        h.fill("owner@x.test", "pw", "");
        h.clickLogin();
        QCOMPARE(h.fieldError("captchaError"), QStringLiteral("Please enter the CAPTCHA"));
        VERIFY_SEEN(h.find<QWidget>(QStringLiteral("captchaError")));
        // Sent without a clock step in between, which proves that the refused press before it
        // opened no window.
        QVERIFY(attempt(w, h));
        QCOMPARE(w.logins(), 1);

        // Within 2 s of the last sent attempt a press is ignored, even after its answer.
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        // One millisecond short of the 2 s.
        Clock::advance(1999);
        h.fill("owner@x.test", "pw", "ABC234");
        h.clickLogin();
        QVERIFY(!h.loading()); // a sent attempt would be loading at once
        // The old error is still up, so the ignored press did not even begin a new attempt.
        QCOMPARE(h.errorText(), QStringLiteral("Invalid email or password."));
        VERIFY_SEEN(h.find<QWidget>(QStringLiteral("errorBox")));
        // A sent and failed attempt would have cleared the password.
        QCOMPARE(h.password()->text(), QStringLiteral("pw"));
        // 1999 + 1 = 2000: at exactly 2 s a press counts again.
        Clock::advance(1);
        h.clickLogin();
        QVERIFY(h.loading());
        QVERIFY(waitUntil([&] { return w.logins() == 2 && !h.loading(); }));
    }

    void controlsOffWhileLoginRuns()
    {
        World w;
        // The request gets no answer, so the login stays under way while the controls are checked.
        w.server.on("POST", kLogin, ScriptedServer::Reply{200, {}, {}, {}, true});
        LoginHarness h(w.app);
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        h.fill("owner@x.test", "pw", "ABC234");
        h.clickLogin();
        QVERIFY(waitUntil([&] { return w.logins() == 1; }));
        QVERIFY(h.loading());
        QVERIFY(!h.loginButton()->isEnabled());
        // The text gives way to the spinner while the login runs.
        QVERIFY(h.loginButton()->text().isEmpty());
        for (const char *name : {"email", "password", "captchaAnswer", "ageConfirm", "rememberMe", "refreshCaptcha"})
            QVERIFY2(!h.find<QWidget>(QString::fromLatin1(name))->isEnabled(), name);
        // Both ways of sending are tried: the button, and Enter in the answer field.
        h.clickLogin();
        QTest::keyClick(h.captcha(), Qt::Key_Return);
        QCOMPARE(w.logins(), 1);
    }

    // A 429 that names its wait keeps the login off for all of it, past the
    // screen's own 60 s cooldown (button and Enter alike), its countdown
    // saying so the whole time, then frees it.
    void rateLimitWaitKeepsLoginOff()
    {
        World w;
        // At the tests' scale 1500 s are 1.5 s, long enough to look at the screen after the 60 s
        // cooldown would have ended.
        w.answerLogin(429, R"({"message":"Too many login attempts. Please try again later.","retry_after":1500})");
        LoginHarness h(w.app);
        QVERIFY(attempt(w, h));
        QCOMPARE(h.errorText(), QStringLiteral("Too many login attempts. Please try again later."));
        VERIFY_SEEN(h.find<QWidget>(QStringLiteral("errorBox")));
        QVERIFY(!h.loginButton()->isEnabled());
        // Below 1400 means that more than 100 of the 1500 seconds have gone.
        QVERIFY(waitUntil([&] { return h.cooldown()->remaining() < 1400; })); // past the 60 s (60 ms here)
        QVERIFY(!h.loginButton()->isEnabled()); // 1500 s, 1.5 s here
        QCOMPARE(h.loginButton()->text(), QStringLiteral("Try again in %1s").arg(h.cooldown()->remaining()));
        // Picture, clock and form are made ready so that nothing but the wait itself can hold back
        // the Enter press below.
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        Clock::advance(2000);
        h.fill("owner@x.test", "secret-1", "ABC234");
        QTest::keyClick(h.captcha(), Qt::Key_Return);
        QVERIFY(!h.loading());
        QCOMPARE(w.logins(), 1);
        // A longer limit than the default, as the rest of the 1.5 s has to pass first.
        QVERIFY(waitUntil([&] { return h.loginButton()->isEnabled(); }, 10000));
        QCOMPARE(h.loginButton()->text(), QStringLiteral("LOGIN"));
    }

    // Neither call answers in time: each failure in the screen's own words.
    void timeoutsInTheScreensWords()
    {
        World w;
        w.server.on("POST", kLogin, ScriptedServer::Reply{200, {}, {}, {}, true});
        LoginHarness h(w.app);
        // The first captcha has to load normally, or there would be no login to time out; only
        // after it is the captcha call left unanswered too.
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        // The failed login asks for a new captcha, which does not come either.
        w.server.on("GET", kCaptcha, ScriptedServer::Reply{200, {}, {}, {}, true});
        h.fill("owner@x.test", "secret-1", "ABC234");
        h.clickLogin();
        // No answer comes, so the spinner goes off only when the client gives up waiting.
        QVERIFY(waitUntil([&] { return w.logins() == 1 && !h.loading(); }));
        QCOMPARE(h.errorText(), QStringLiteral("Login failed: Network error: request timed out. Please try again."));
        VERIFY_SEEN(h.find<QWidget>(QStringLiteral("errorBox")));
        auto *box = h.find<CaptchaBox>("captchaBox");
        // Waited for separately: the captcha load starts after the login has failed and has a time
        // limit of its own.
        QVERIFY(waitUntil([&] { return box->message() == QStringLiteral("Could not load CAPTCHA. Tap refresh to try again."); }));
        VERIFY_TEXT_SEEN(box, QStringLiteral("Could not load CAPTCHA. Tap refresh to try again."));
    }

    // Stored counts as they are found when an address is typed: how old they may be, when they
    // warn, and whether the entry stays.
    void warningFromStoredAttempts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("age");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("kept");
        QTest::newRow("3, an hour ago") << 3 << kHour << "owner@x.test" << kWarning.arg(2) << true;
        // The address is looked up without regard to capitals.
        QTest::newRow("3, typed in capitals") << 3 << kHour << "OWNER@X.Test" << kWarning.arg(2) << true;
        // Exactly 24 h is still within the limit, and 5 - 4 leaves 1.
        QTest::newRow("4, exactly 24 h ago") << 4 << 24 * kHour << "owner@x.test" << kWarning.arg(1) << true;
        // Past 24 h the count no longer warns, and looking it up also removes the entry.
        QTest::newRow("3, 25 h ago") << 3 << 25 * kHour << "owner@x.test" << "" << false;
        // Too low for a warning but still valid, so the entry stays.
        QTest::newRow("2, an hour ago") << 2 << kHour << "owner@x.test" << "" << true;
    }
    void warningFromStoredAttempts()
    {
        QFETCH(int, count);
        QFETCH(qint64, age);
        QFETCH(QString, typed);
        QFETCH(QString, warning);
        QFETCH(bool, kept);
        World w;
        // Saved before the clock moves, so the entry is as old as the row says when the screen
        // reads it.
        AuthService::saveFailedAttempts("owner@x.test", count);
        Clock::advance(age);
        LoginHarness h(w.app);
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        QTest::keyClicks(h.email(), typed);
        // Checked without a wait, as the warning comes up with the last key typed and would soon
        // hide itself.
        QCOMPARE(h.warningText(), warning);
        if (!warning.isEmpty())
            VERIFY_SEEN(h.find<QWidget>(QStringLiteral("warningBox")));
        QCOMPARE(w.env.prefs.contains(storedKey("owner@x.test")), kept);
        // A stored count warns but starts no cooldown, so once the age is confirmed the button is
        // on.
        QVERIFY(!h.cooldown()->isRunning());
        QTest::mouseClick(h.age(), Qt::LeftButton, {}, QPoint(8, h.age()->height() / 2));
        QVERIFY(h.loginButton()->isEnabled());
    }

    void warningHidesAfterTenSeconds()
    {
        World w;
        AuthService::saveFailedAttempts("owner@x.test", 3);
        LoginHarness h(w.app);
        QTest::keyClicks(h.email(), "owner@x.test");
        QCOMPARE(h.warningText(), kWarning.arg(2));
        VERIFY_SEEN(h.find<QWidget>(QStringLiteral("warningBox")));
        // The 10 s pass in 10 ms here, and the wait ends as soon as the box has gone.
        QVERIFY(waitUntil([&] { return h.warningText().isEmpty(); }));
    }

    // Two showings overlap: the first would hide at 10 s, the second, made at 6 s, at 16 s. At 10
    // s the warning must still be up.
    void laterWarningKeepsItsOwnTime()
    {
        World w;
        AuthService::saveFailedAttempts("owner@x.test", 3);
        LoginHarness h(w.app);
        // Counts the hide timers by name below the screen, one for each showing that has not run
        // out.
        auto hideTimers = [&] { return h.screen->findChildren<Timing::Timer *>("warningHideTimer").size(); };
        QTest::keyClicks(h.email(), "owner@x.test"); // first showing: hides 10 s later
        QCOMPARE(hideTimers(), 1);
        // Moves the timers on by an exact time instead of letting them run, so the order of the
        // two ends is certain.
        TestTime::advance(6000);
        // The added letter makes it an address with no failures; taking it away again brings the
        // warning up a second time.
        QTest::keyClicks(h.email(), "x");
        QTest::keyClick(h.email(), Qt::Key_Backspace); // second showing: its own full 10 s
        QCOMPARE(hideTimers(), 2);
        // 6000 + 4000 = 10000 ms: the end of the first timer, with 6 s left on the second.
        TestTime::advance(4000); // the first timer has run out
        QCOMPARE(hideTimers(), 1);
        QCOMPARE(h.warningText(), kWarning.arg(2));
        VERIFY_SEEN(h.find<QWidget>(QStringLiteral("warningBox")));
    }

    // A good login by category: the page it lands on, what is kept of the session and what of the
    // address.
    void success_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<int>("expiresIn"); // -1: not in the answer
        QTest::addColumn<bool>("remember");
        QTest::addColumn<bool>("pageBelow");
        QTest::addColumn<QString>("landed");
        QTest::newRow("gym") << "gym" << true << 3600 << false << false << "/gym-dashboard";
        // Capitals in the category make no difference to the page chosen.
        QTest::newRow("Hotel, over another page") << "Hotel" << true << 3600 << false << true << "/hotel-dashboard-overview";
        QTest::newRow("INSTITUTE") << "INSTITUTE" << true << 3600 << false << false << "/institute-dashboard";
        QTest::newRow("library, remembered") << "library" << true << 3600 << true << false << "/library-dashboard";
        // An answer without a token still logs in, and no token is stored.
        QTest::newRow("no token") << "gym" << false << -1 << false << false << "/gym-dashboard";
        QTest::newRow("no lifetime") << "gym" << true << -1 << false << false << "/gym-dashboard";
        // A category with no dashboard, empty or unknown, leads to the page for completing the
        // registration.
        QTest::newRow("empty category") << "" << true << 3600 << false << false << "RegisterIncompleteScreen";
        QTest::newRow("unknown category, over another page") << "school" << true << 3600 << false << true << "RegisterIncompleteScreen";
    }
    void success()
    {
        QFETCH(QString, category);
        QFETCH(bool, withToken);
        QFETCH(int, expiresIn);
        QFETCH(bool, remember);
        QFETCH(bool, pageBelow);
        QFETCH(QString, landed);
        World w;
        QJsonObject answer{{"success", true},
                           {"message", "Login successful"},
                           {"user", QJsonObject{{"id", 42}, {"email", "owner@biz.test"}, {"category", category}, {"name", "Asha"}}}};
        if (withToken)
            answer.insert("token", "tok-42");
        // For -1 the field is left out, which is not the same as sending a lifetime of 0.
        if (expiresIn >= 0)
            answer.insert("expiresIn", expiresIn);
        w.answerLogin(200, QJsonDocument(answer).toJson());
        LoginHarness h(w.app, {1280, 720}, pageBelow);
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        // Ticked by hand because fill() does not touch this box.
        if (remember)
            QTest::mouseClick(h.remember(), Qt::LeftButton, {}, QPoint(8, h.remember()->height() / 2));
        h.fill("Owner@Biz.test", "secret", "ABC234");
        h.clickLogin();
        // The pointer turns null when the login screen is destroyed, which happens once the new
        // page has replaced it.
        QVERIFY(waitUntil([&] { return h.screen.isNull(); }));
        QCOMPARE(h.nav.depth(), 1); // nothing from before the login stays below
        QCOMPARE(screenNameOf(h.nav.top()), landed);

        const auto user = AuthService::getCurrentUser();
        QVERIFY(user);
        QCOMPARE(user->id, qint64(42));
        // Kept as the back end wrote it: "Hotel" stays "Hotel", although the page was chosen
        // without regard to capitals.
        QCOMPARE(user->category, category);
        const auto secure = w.env.secure.entries();
        QCOMPARE(secure.value("access_token"), withToken ? QStringLiteral("tok-42") : QString());
        if (withToken) {
            // Without a lifetime in the answer 30 days are taken: 30 * 86400 = 2592000 s.
            const qint64 lifetime = expiresIn >= 0 ? expiresIn : 2592000;
            // Stored in milliseconds: 3600 s put the end 3600000 ms after now. The comparison is
            // exact because the clock does not move by itself.
            QCOMPARE(secure.value("token_expires_at").toLongLong(), Clock::nowMs() + lifetime * 1000);
        }
        QCOMPARE(w.env.prefs.getBool("remember_me"), std::optional<bool>(remember));
        QCOMPARE(w.env.prefs.getString("remembered_email"), remember ? std::optional<QString>("owner@biz.test") : std::nullopt);
    }

    // An unfinished registration is not treated as a failed login, although the answer says
    // success is false.
    void inactiveGoesToCompletion()
    {
        World w;
        w.answerLogin(200, R"({"success":false,"inactive":true,"message":"Please finish your registration.","attempts":4})");
        // With a page below, the depth of 1 further down shows that this way out clears the stack
        // too.
        LoginHarness h(w.app, {1280, 720}, true);
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        h.fill("Late@Biz.test", "secret", "ABC234");
        h.clickLogin();
        QVERIFY(waitUntil([&] { return h.screen.isNull(); }));
        QCOMPARE(h.nav.depth(), 1);
        QCOMPARE(screenNameOf(h.nav.top()), QStringLiteral("RegisterIncompleteScreen"));
        QVERIFY(!AuthService::getCurrentUser());
        // The count of 4 in the answer is not stored against the address.
        QVERIFY(!w.env.prefs.contains(storedKey("late@biz.test")));
    }

    // The back end accepts the login, but the session cannot be saved, so the user has to see a
    // failure and stay on the screen.
    void sessionStoreFailureIsAFailedLogin()
    {
        World w;
        w.answerLogin(200, R"({"success":true,"user":{"id":1,"email":"a@b.co","category":"gym"},"token":"t"})");
        // Set before the login, so that storing the session is what fails.
        w.env.secure.setFailure("key store locked");
        LoginHarness h(w.app);
        QVERIFY(attempt(w, h));
        // Only the beginning is compared, as the rest comes from the store.
        QVERIFY2(h.errorText().startsWith("Login failed: "), qPrintable(h.errorText()));
        VERIFY_SEEN(h.find<QWidget>(QStringLiteral("errorBox")));
        QCOMPARE(h.nav.top(), h.screen.data());
        QVERIFY(h.password()->text().isEmpty());
    }

    // A successful login does not clear the failures counted before it: within 24 h the address
    // still warns.
    void storedCountOutlivesSuccess()
    {
        World w;
        w.answerLogin(200, R"({"success":false,"message":"Invalid email or password.","attempts":3})");
        LoginHarness h(w.app);
        QVERIFY(attempt(w, h));
        QCOMPARE(h.shownWarning(), kWarning.arg(2));
        Clock::advance(2000);
        w.answerLogin(200, R"({"success":true,"user":{"id":1,"email":"owner@x.test","category":"gym"},"token":"t"})");
        QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        h.fill("owner@x.test", "right", "ABC234");
        h.clickLogin();
        QVERIFY(waitUntil([&] { return h.screen.isNull(); }));
        QCOMPARE(screenNameOf(h.nav.top()), QStringLiteral("/gym-dashboard"));

        // 23 h and the 2 s from before stay under the 24 h a count is valid for.
        Clock::advance(23 * kHour);
        // Points the harness at a new screen so that its lookups work again. The warning filter
        // was attached to the first screen only, so warningText() is used below and not
        // shownWarning().
        h.screen = AccountScreens::createLoginScreen();
        h.nav.resetTo(h.screen);
        QTest::keyClicks(h.email(), "owner@x.test");
        QCOMPARE(h.warningText(), kWarning.arg(2));
        VERIFY_SEEN(h.find<QWidget>(QStringLiteral("warningBox")));
    }

    // Each row names the widget to use and the page that must open, given as screenNameOf()
    // reports it.
    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opened");
        QTest::newRow("forgot password") << "forgotPassword" << "ForgotPasswordPage";
        QTest::newRow("register") << "registerLink" << "RegisterPage";
        QTest::newRow("home") << "homeLink" << "/home";
        QTest::newRow("terms") << "terms" << "TermsAndConditionsPage";
    }
    void links()
    {
        QFETCH(QString, link);
        QFETCH(QString, opened);
        World w;
        LoginHarness h(w.app);
        // The terms are a link inside a text label. A click would have to hit those very words, so
        // the label's signal is sent instead.
        if (link == QLatin1String("terms"))
            emit h.find<QLabel>("ageText")->linkActivated("terms");
        else
            QTest::mouseClick(h.find<QPushButton>(link), Qt::LeftButton);
        QCOMPARE(h.nav.depth(), 2); // on top: the login screen stays below
        QCOMPARE(screenNameOf(h.nav.top()), opened);
        // The very screen the harness opened, not a new one built in its place.
        QCOMPARE(h.nav.pages().first(), h.screen.data());
    }

    // Brings the screen into each state and takes a picture of it: seven states at two sizes make
    // 14 rows, and two more show the plain form at other sizes.
    void tour_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("state");
        for (const QSize size : {QSize(1280, 720), QSize(420, 860)}) {
            // The row's name is also the name of the picture, so it has to differ for each size
            // and state.
            const QString prefix = size.width() >= 760 ? QStringLiteral("login-wide") : QStringLiteral("login-narrow");
            for (const char *state : {"plain", "warning", "error", "cooldown", "captcha-failed", "loading", "invalid"})
                QTest::newRow(qPrintable(prefix + "-" + state)) << size << QString::fromLatin1(state);
        }
        QTest::newRow("login-mid-width") << QSize(900, 640) << "plain";
        QTest::newRow("login-narrow-short") << QSize(700, 520) << "plain";
    }
    void tour()
    {
        QFETCH(QSize, size);
        QFETCH(QString, state);
        World w;
        // The handlers are set before the screen is built, because it asks for its captcha as it
        // opens.
        if (state == "captcha-failed")
            w.server.on("GET", kCaptcha, ScriptedServer::json(500, "<html/>"));
        if (state == "loading")
            w.server.on("POST", kLogin, ScriptedServer::Reply{200, {}, {}, {}, true});
        else if (state == "cooldown")
            w.answerLogin(429, R"({"message":"Too many login attempts. Please try again later."})");
        else
            w.answerLogin(200, R"({"success":false,"message":"Invalid email or password. 2 attempt(s) remaining.","attempts":3})");
        if (state == "warning")
            AuthService::saveFailedAttempts("owner@x.test", 3);
        LoginHarness h(w.app, size);
        if (state == "captcha-failed") {
            // Both are needed: the message is up and the refresh button is on again, so the load
            // has ended.
            QVERIFY(waitUntil([&] { return !h.find<CaptchaBox>("captchaBox")->message().isEmpty()
                                           && h.find<QToolButton>("refreshCaptcha")->isEnabled(); }));
        } else {
            QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        }
        if (state == "warning") {
            QTest::keyClicks(h.email(), "owner@x.test");
        } else if (state == "error" || state == "cooldown") {
            QVERIFY(attempt(w, h));
            // The failed attempt fetches a new captcha, and without this wait the picture could
            // show it half loaded.
            QVERIFY(waitUntil([&] { return h.captchaReady(); }));
        } else if (state == "loading") {
            h.fill("owner@x.test", "secret", "ABC234");
            h.clickLogin();
            // No answer will come, so the wait is only for the request to have gone out.
            QVERIFY(waitUntil([&] { return w.logins() == 1; }));
        } else if (state == "invalid") {
            // Gives each field a different error: an address without a top domain, an empty
            // password and an answer of 3 characters instead of 6.
            h.fill("owner@gym", "", "AB1");
            QTest::keyClick(h.captcha(), Qt::Key_Return);
        } else if (state == "plain") {
            h.fill("owner@x.test", "secret", "K7PX2Q");
        }
        // With the focus taken off the fields, no blinking text cursor gets into the picture.
        h.nav.setFocus();
        tourSnapshot(*w.app.window(), QString::fromLatin1(QTest::currentDataTag()));
    }
};

// The .moc file included below holds the meta-object code of the test class. A class with Q_OBJECT
// defined in a .cpp file needs it after its definition, or the program does not link.
TESSA_TEST_MAIN(TestLoginScreen)
#include "test_login_screen.moc"

/*
 * Drives the screen that finishes an incomplete registration against a scripted server, and checks
 * both what the user sees and which requests go out. A test opens the screen through the harness,
 * scripts replies, and moves on by clicking: email, code dialog, account details, business type,
 * login screen. A reply has to be scripted before the click that asks for it. The token links the
 * steps: sending the code yields a first one, checking the code swaps it for a second, and the
 * calls after that must carry the second. Messages are read from the spy's record, because the
 * bars themselves are soon gone.
 */
#include "core/app_services.h"
#include "register_test_kit.h"
#include "screens/account/account_screens.h"
#include "screens/account/business_type_stage.h"
#include "screens/account/otp_code_dialog.h"
#include "screens/account/register_incomplete_screen.h"
#include "tour.h"
#include "test_main.h"

#include <QBuffer>
#include <QJsonArray>
#include <QPushButton>

namespace {

// A full run calls these in the order send, verify, details, types, category, referral; resend
// branches off while the code dialog is open. Details is the one GET, the others are POSTs, and a
// reply scripted under the wrong method would not be the one the screen receives.
const QString kSend = QStringLiteral("/mobile/register_incomplete_mobile/send_otp");
const QString kVerify = QStringLiteral("/mobile/register_incomplete_mobile/verify_otp");
const QString kResend = QStringLiteral("/mobile/register_incomplete_mobile/resend_otp");
const QString kDetails = QStringLiteral("/mobile/get_user_details");
const QString kTypes = QStringLiteral("/mobile/register_mobile/business_types");
const QString kCategory = QStringLiteral("/mobile/register_mobile/update_category");
const QString kReferral = QStringLiteral("/mobile/update_referral_silent");

// The screen as the login screen leaves it: in place of itself, the only page.
// On the program's window (AppHarness); set the environment up through
// `app` before `open`.
struct IncompleteHarness
{
    // Has to stay the first member: members are initialised in the order they are declared, and
    // `server` and `nav` below are references obtained from it.
    AppHarness app;
    ScriptedServer &server = app.server();
    Navigator &nav = app.nav();
    // Null until open() has run. The helpers below that look up widgets start from this pointer,
    // so none of them may be called earlier.
    RegisterIncompleteScreen *screen = nullptr;
    // Declared last and therefore destroyed first, while the window it listens to still exists.
    std::unique_ptr<SnackSpy> spy;

    explicit IncompleteHarness(int width = 1280, int height = 720)
        : app({width, height})
    {
    }
    // Sets `screen` and `spy`, so it comes before any other helper. Replies may be scripted before
    // or after it, since opening the screen sends nothing by itself.
    void open(const QString &email = "owner@acme.in")
    {
        // The cast gives null if the factory hands back another kind of widget, for example a
        // placeholder page.
        screen = qobject_cast<RegisterIncompleteScreen *>(AccountScreens::createRegisterIncompleteScreen(email));
        app.push(screen);
        // The spy sees only bars added from now on. It watches the window and not the screen, so
        // it goes on recording after the login screen has replaced this one.
        spy = std::make_unique<SnackSpy>(app.window());
        // Lets queued show and layout events run, so that the first click already meets widgets in
        // their places.
        QCoreApplication::processEvents();
    }

    QPushButton *button(const QString &name) { return child<QPushButton>(screen, name); }
    // A missing button fails the test by name instead of crashing it. QVERIFY2 returns from this
    // helper only, so the calling test runs on until its own next check. A disabled button is
    // still "clicked" here, but it does not react.
    void click(const QString &name)
    {
        auto *b = button(name);
        QVERIFY2(b, qPrintable(name));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QLineEdit *emailField() { return child<QLineEdit>(screen, "emailField"); }
    QLineEdit *codeField() { return child<QLineEdit>(screen, "otpField"); }
    // isVisible() is true only when the whole chain up to the window is on screen. showing() below
    // asks a weaker question, whether the widget would be seen if the screen were, so it doesn't
    // depend on the state of the window.
    bool dialogOpen() { return child(screen, "otpDialog")->isVisible(); }
    bool loading() { return child(screen, "loadingLayer")->isVisible(); }
    bool idle() { return waitUntil([&] { return !loading(); }); }
    bool showing(const QString &name) { return child(screen, name)->isVisibleTo(screen); }
    // The stages exclude one another, so being on one means the others are hidden too. The open
    // code dialog counts as a stage of its own: while it is up, the email card is hidden beneath
    // it.
    bool onEmailStage() { return showing("emailCard") && !showing("detailsCard") && !showing("businessStage") && !dialogOpen(); }
    int count(const QString &path) { return int(server.requestsTo(path).size()); }
    // Needs at least one recorded request to that path, because last() on an empty list is
    // invalid. Tests therefore first wait for a message, a stage or a count that can only follow
    // the request.
    ScriptedServer::Request last(const QString &path) { return server.requestsTo(path).last(); }
    QString resendLabel() { return button("resendButton")->text(); }
    // Goes through real key presses and not setText(), so the field's filtering and length limit
    // apply as they do for a user. Clearing first keeps digits from an earlier call out of the new
    // code.
    void typeCode(const QString &code)
    {
        codeField()->clear();
        QTest::keyClicks(codeField(), code);
    }
    // A depth of 1 proves that the login screen took this screen's place. Had it been pushed on
    // top, the depth would be 2 and the wait would fail.
    bool endedOnLogin() { return waitUntil([&] { return nav.depth() == 1 && isLoginScreen(nav.top()); }); }

    // Takes the flow from the email stage to the open code dialog, holding `token`. Returns false
    // if the dialog has not opened, or the loading layer has not gone, within the waiting time;
    // callers wrap it in QVERIFY for that reason.
    bool sendWith(const QString &token, const QJsonObject &extra = {})
    {
        QJsonObject answer{{"success", true}, {"registrationToken", token}};
        // insert() overwrites, so `extra` can replace the two standard keys as well as add others,
        // such as a cooldown length.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            answer.insert(it.key(), it.value());
        server.on("POST", kSend, jsonReply(200, answer));
        click("sendOtpButton");
        return waitUntil([&] { return dialogOpen() && !loading(); });
    }
    // Sends a complete code and waits until the dialog has closed and loading is over. It suits
    // only runs where the code is accepted or the session expires: after a plain refusal the
    // dialog stays open and this returns false. A reply for kVerify must be scripted beforehand.
    bool verify()
    {
        typeCode("123456");
        click("verifyButton");
        return waitUntil([&] { return count(kVerify) > 0 && !loading() && !dialogOpen(); });
    }
};

// Builds one entry as the types call returns it. `title` and `imageUrl` are always present, as
// empty strings if not given, while `name` can be left out altogether.
QJsonObject businessType(const QString &key, const QString &name, const QJsonArray &features = {}, const QString &title = {},
                 const QString &imageUrl = {})
{
    QJsonObject o{{"type", key}, {"title", title}, {"imageUrl", imageUrl}, {"features", features}};
    // Null and empty differ here: QString() leaves the key out of the object, whereas "" would
    // send an empty name.
    if (!name.isNull())
        o.insert("name", name);
    return o;
}

// The pincode is a number on purpose, while the phone number is text. The details card has to show
// 700016 as plain digits.
const QJsonObject kUser{{"name", "Ravi Kumar"}, {"company_name", "Acme Gym"}, {"address", "4 Park Street"}, {"pincode", 700016},
                        {"phone_number", "9876543210"}};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Each test builds its own harness, so it scripts its own replies and counts its own
// requests from zero.
class TestRegisterIncomplete : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, so the theme is in place before any window is
    // built.
    void initTestCase() { applyTheme(); }

    void startsWithTheAddressAndSendsNothing()
    {
        IncompleteHarness h;
        h.open();
        QCOMPARE(h.emailField()->text(), QString("owner@acme.in"));
        QCOMPARE(h.screen->email(), QString("owner@acme.in"));
        QVERIFY(h.onEmailStage());
        // Gives a request that was merely queued the chance to go out before the list is checked.
        QCoreApplication::processEvents();
        QVERIFY(h.server.requests().isEmpty());
    }

    void emailRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("inField");
        QTest::addColumn<QString>("message"); // empty: sent
        QTest::newRow("empty") << "" << "" << "Please enter your email";
        QTest::newRow("no domain dot") << "owner@acme" << "owner@acme" << "Invalid email format";
        QTest::newRow("one letter top level") << "owner@acme.c" << "owner@acme.c" << "Invalid email format";
        QTest::newRow("digit top level") << "owner@acme.c0m" << "owner@acme.c0m" << "Invalid email format";
        QTest::newRow("comma") << "ow,ner@acme.in" << "ow,ner@acme.in" << "Invalid email format";
        QTest::newRow("blanks dropped") << " own er@acme.in " << "owner@acme.in" << "";
        QTest::newRow("capitals") << "Owner@Acme.IN" << "Owner@Acme.IN" << "";
        QTest::newRow("subdomain and plus") << "a.b+c@mail.acme.co.in" << "a.b+c@mail.acme.co.in" << "";
    }
    void emailRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, inField);
        QFETCH(QString, message);
        IncompleteHarness h(1280, 720);
        // Starts with an empty field, so that the typed keys are its whole content.
        h.open("");
        // A refusal with a text of its own keeps the accepted rows on the email stage and gives
        // them something definite to wait for.
        h.server.on("POST", kSend, jsonReply(200, {{"success", false}, {"message", "stop here"}}));
        QTest::keyClicks(h.emailField(), typed);
        QCOMPARE(h.emailField()->text(), inField);
        h.click("sendOtpButton");
        auto *error = child<QLabel>(h.screen, "emailError");
        QCOMPARE(error->text(), message);
        QCOMPARE(error->isVisibleTo(h.screen), !message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(h.spy->waitFor("stop here"));
            QCOMPARE(h.last(kSend).json(), QJsonObject({{"email", inField.toLower()}}));
            QVERIFY(h.last(kSend).header("authorization").isEmpty());
            QCOMPARE(h.last(kSend).header("accept"), QByteArray("application/json"));
        } else {
            // A rejected address must cause no request at all, so pending events are run before
            // counting.
            QCoreApplication::processEvents();
            QCOMPARE(h.count(kSend), 0);
        }
        QCOMPARE(h.emailField()->maxLength(), 254);
    }

    // Only a JSON true for `success` together with a text token opens the dialog; "true" as text
    // or the number 7 as token counts as a failure. Without a cooldown in the answer the countdown
    // starts at 90 seconds, shown as 1m 30s, and 45.7 is cut to 45, not rounded to 46. A body that
    // is not JSON gets a general message, with a separate one for status 429.
    void sendAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("green");
        QTest::addColumn<QString>("resend"); // empty: the dialog stays closed
        QTest::newRow("sent with message") << 200 << QByteArray(R"({"success":true,"registrationToken":"t","message":"Code on its way"})")
                                           << "Code on its way" << true << "Resend OTP (1m 30s)";
        QTest::newRow("sent") << 200 << QByteArray(R"({"success":true,"registrationToken":"t"})") << "Verification code sent" << true
                              << "Resend OTP (1m 30s)";
        QTest::newRow("fraction cut off") << 200 << QByteArray(R"({"success":true,"registrationToken":"t","resendCooldownSeconds":45.7})")
                                          << "Verification code sent" << true << "Resend OTP (45s)";
        QTest::newRow("no token") << 200 << QByteArray(R"({"success":true})") << "Failed to send OTP" << false << "";
        QTest::newRow("token of wrong kind") << 200 << QByteArray(R"({"success":true,"registrationToken":7})") << "Failed to send OTP" << false << "";
        QTest::newRow("refused") << 404 << QByteArray(R"({"success":false,"message":"No registration for this address"})")
                                 << "No registration for this address" << false << "";
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true","registrationToken":"t"})")
                                         << "Something went wrong. Please try again." << false << "";
        QTest::newRow("not json 500") << 500 << QByteArray("<html/>") << "Something went wrong. Please try again." << false << "";
        QTest::newRow("not json 429") << 429 << QByteArray("slow down") << "Too many requests. Please wait a moment and try again." << false << "";
    }
    void sendAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(bool, green);
        QFETCH(QString, resend);
        IncompleteHarness h;
        h.open();
        // The raw reply is built by hand because jsonReply() could not produce the bodies that are
        // not JSON.
        h.server.on("POST", kSend, ScriptedServer::Reply{status, body, "application/json", {}, false});
        h.click("sendOtpButton");
        QVERIFY(h.spy->waitFor(message));
        QVERIFY(h.spy->shown(message, green ? kGreen : kRed));
        QVERIFY(h.idle());
        // An empty `resend` column stands for a failed send, so the same value decides whether the
        // dialog must be open.
        QCOMPARE(h.dialogOpen(), !resend.isEmpty());
        if (!resend.isEmpty()) {
            QCOMPARE(h.resendLabel(), resend);
            QCOMPARE(child<QLabel>(h.screen, "otpSentTo")->text(), QString("We've sent a 6-digit OTP to owner@acme.in"));
            QVERIFY(!h.showing("emailCard")); // the dialog lies over an empty body
        } else {
            QVERIFY(h.onEmailStage());
            QVERIFY(h.button("sendOtpButton")->isEnabled());
        }
    }

    // A server that does not answer and a server that cannot be reached must be told apart in the
    // message. After either, the button has to work again so that the user can retry.
    void transportFailures_data()
    {
        QTest::addColumn<bool>("timeout");
        QTest::addColumn<QString>("message");
        QTest::newRow("timeout") << true << "The request timed out. Please try again.";
        QTest::newRow("no connection") << false << "Network error. Please check your internet connection and try again.";
    }
    void transportFailures()
    {
        QFETCH(bool, timeout);
        QFETCH(QString, message);
        IncompleteHarness h;
        TestEnv &env = h.app.env;
        h.open();
        // The last field set to true leaves the call without an answer, so it ends in the time
        // limit. In the other case the host becomes a local port where no server is expected to
        // listen. That happens after the screen is open, so it works only because the host is read
        // when the request is made.
        if (timeout)
            h.server.on("POST", kSend, ScriptedServer::Reply{200, {}, "application/json", {}, true});
        else
            env.setServiceHost(QUrl("http://127.0.0.1:1/"));
        h.click("sendOtpButton");
        QVERIFY(h.spy->waitFor(message));
        QVERIFY(h.idle());
        QVERIFY(h.button("sendOtpButton")->isEnabled());
    }

    void sendIsOffWhileTheCallRuns()
    {
        IncompleteHarness h;
        h.open();
        // The reply is held back, which keeps the screen in its loading state for all the checks
        // that follow.
        h.server.on("POST", kSend, ScriptedServer::Reply{200, {}, "application/json", {}, true});
        h.click("sendOtpButton");
        QVERIFY(waitUntil([&] { return h.count(kSend) == 1; }));
        QVERIFY(!h.button("sendOtpButton")->isEnabled());
        QVERIFY(h.loading());
        // Return in the email field is a second way to send. It has to be blocked as well as the
        // button, or a second code request would go out while the first is running.
        QTest::keyClick(h.emailField(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(h.count(kSend), 1);
    }

    // The field drops everything but digits and stops at six, so "12a3b4" leaves 1234 and
    // "1234567" leaves 123456. Only six digits reach the server; anything shorter is answered on
    // the spot.
    void codeField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("inField");
        QTest::addColumn<bool>("sent");
        QTest::newRow("letters dropped") << "12a3b4" << "1234" << false;
        QTest::newRow("five digits") << "12345" << "12345" << false;
        QTest::newRow("seven digits") << "1234567" << "123456" << true;
    }
    void codeField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, inField);
        QFETCH(bool, sent);
        IncompleteHarness h;
        h.open();
        // A refusal without `message` or `code` brings the general text, and it is no reason to
        // leave the dialog.
        h.server.on("POST", kVerify, jsonReply(400, {{"success", false}}));
        QVERIFY(h.sendWith("tok-1"));
        h.typeCode(typed);
        QCOMPARE(h.codeField()->text(), inField);
        h.click("verifyButton");
        if (sent) {
            QVERIFY(h.spy->waitFor("Something went wrong. Please try again."));
            QCOMPARE(h.last(kVerify).json(), QJsonObject({{"otp", inField}}));
            QCOMPARE(bearerOf(h.last(kVerify)), QString("Bearer tok-1"));
            // After a refusal the code is cleared but the dialog stays open, so the user can type
            // again at once.
            QVERIFY(h.codeField()->text().isEmpty());
            QVERIFY(h.dialogOpen());
        } else {
            QVERIFY(h.spy->waitFor("Please enter complete 6-digit OTP"));
            QCOMPARE(h.count(kVerify), 0);
        }
    }

    // Follows the whole path once with every call answered, including a step back and a second
    // load of the types. It also pins the handover from tok-1 to tok-2 after the code check.
    void completesTheRegistration()
    {
        IncompleteHarness h;
        h.open();
        h.server.on("POST", kVerify, jsonReply(200, {{"success", true}, {"registrationToken", "tok-2"}}));
        h.server.on("GET", kDetails, jsonReply(200, {{"success", true}, {"user", kUser}}));
        const QJsonArray features{"Member records", "Attendance"};
        h.server.on("POST", kTypes,
                    jsonReply(200, {{"success", true},
                                    {"matched", businessType("gym", "Gym", features, "Gym Dashboard")},
                                    {"others", QJsonArray{businessType("library", QString(), {}), businessType("hotel", "Hotel", features)}}}));
        h.server.on("POST", kCategory, jsonReply(200, {{"success", true}}));
        h.server.on("POST", kReferral, jsonReply(500, {{"success", false}})); // ignored
        QVERIFY(h.sendWith("tok-1"));
        QVERIFY(h.verify());
        QVERIFY(h.spy->shown("OTP verified successfully!", kGreen));
        QVERIFY(h.spy->shown("User details loaded successfully!", kGreen));
        QVERIFY(waitUntil([&] { return h.showing("businessStage"); }));
        // The code check returned a new token, and from here on tok-2 must be used. Sending tok-1
        // would mean the swap was missed.
        QCOMPARE(bearerOf(h.last(kDetails)), QString("Bearer tok-2"));
        QCOMPARE(h.last(kDetails).header("accept"), QByteArray("application/json"));
        QCOMPARE(bearerOf(h.last(kTypes)), QString("Bearer tok-2"));
        QCOMPARE(h.last(kTypes).json(), QJsonObject());

        QWidget *stage = child(h.screen, "businessStage");
        QCOMPARE(child<QLabel>(stage, "recommendLine")->text(), QString("Based on \"Acme Gym\", we recommend:"));
        QCOMPARE(child<QLabel>(stage, "othersHeading")->text(), QString("Other Options:"));
        auto *toggle = child<QPushButton>(stage, "othersToggle");
        QCOMPARE(toggle->text(), QString("Show All"));
        // With a recommended type the others start folded away. shownIn() is false for a missing
        // card too, so it is the check after the click that proves the card exists.
        QVERIFY(!shownIn(child(stage, "typeCard_library"), stage));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(toggle->text(), QString("Hide"));
        QVERIFY(shownIn(child(stage, "typeCard_library"), stage));
        QCOMPARE(child<QLabel>(child(stage, "typeCard_library"), "typeName")->text(), QString("Library"));

        // Back to the details, then on again.
        h.click("stageBackButton");
        QVERIFY(h.showing("detailsCard"));
        QCOMPARE(child<QLabel>(h.screen, "detail_name")->text(), QString("Ravi Kumar"));
        QCOMPARE(child<QLabel>(h.screen, "detail_pincode")->text(), QString("700016"));
        h.click("proceedButton");
        // Going on from the details loads the types again, hence the count of 2. Waiting for the
        // count rules out success on the first load's leftovers.
        QVERIFY(waitUntil([&] { return h.count(kTypes) == 2 && h.showing("businessStage") && !h.loading(); }));

        // Choosing a type completes the registration on the back end. The
        // rebuilt card is clicked once laid out, as a user would see it.
        auto *select = child<QPushButton>(child(stage, "recommendedCard"), "selectButton");
        QVERIFY(waitUntil([&] { return !select->rect().isEmpty(); }));
        QTest::mouseClick(select, Qt::LeftButton);
        // From here on only the server and the spy are asked, because the screen has given way to
        // the login screen.
        QVERIFY(h.endedOnLogin());
        QCOMPARE(h.last(kCategory).json(), QJsonObject({{"category", "gym"}}));
        QCOMPARE(bearerOf(h.last(kCategory)), QString("Bearer tok-2"));
        QCOMPARE(h.last(kReferral).json(), QJsonObject({{"action", "update_referral"}}));
        QCOMPARE(bearerOf(h.last(kReferral)), QString("Bearer tok-2"));
        // Starting at -1 makes a missing request fail the check below. The referral may go out
        // only after the category has been sent; its own answer, a 500 here, must not keep the
        // registration from completing.
        int categoryAt = -1, referralAt = -1;
        for (int i = 0; i < h.server.requests().size(); ++i) {
            if (h.server.requests().at(i).path == kCategory)
                categoryAt = i;
            if (h.server.requests().at(i).path == kReferral)
                referralAt = i;
        }
        QVERIFY(categoryAt >= 0 && categoryAt < referralAt);
        QVERIFY(h.spy->waitFor("Registration complete. Please log in to continue."));
        QVERIFY(h.spy->shown("Registration complete. Please log in to continue.", kGreen));
    }

    void refusedCategoryStays()
    {
        IncompleteHarness h;
        h.open();
        h.server.on("POST", kVerify, jsonReply(200, {{"success", true}, {"registrationToken", "tok-2"}}));
        h.server.on("GET", kDetails, jsonReply(200, {{"success", true}, {"user", kUser}}));
        // Without `matched` there is no recommendation, and the single type is offered openly, so
        // its card can be clicked without unfolding a list.
        h.server.on("POST", kTypes, jsonReply(200, {{"success", true}, {"others", QJsonArray{businessType("gym", "Gym")}}}));
        h.server.on("POST", kCategory, jsonReply(400, {{"success", false}, {"message", "Category not allowed"}}));
        QVERIFY(h.sendWith("tok-1"));
        QVERIFY(h.verify());
        QVERIFY(waitUntil([&] { return h.showing("businessStage"); }));
        QWidget *stage = child(h.screen, "businessStage");
        QTest::mouseClick(child<QPushButton>(child(stage, "typeCard_gym"), "selectButton"), Qt::LeftButton);
        QVERIFY(h.spy->waitFor("Category not allowed"));
        QVERIFY(h.idle());
        QVERIFY(h.showing("businessStage"));
        // The referral depends on an accepted category. After a refusal it must not go out, and
        // the user stays on the stage to choose again.
        QCOMPARE(h.count(kReferral), 0);
        QCOMPARE(h.nav.top(), static_cast<QWidget *>(h.screen));
    }

    void accountAlreadyActive()
    {
        IncompleteHarness h;
        h.open();
        h.server.on("POST", kVerify, jsonReply(400, {{"success", false}, {"code", "ACCOUNT_ACTIVE"}, {"message", "Account is already active"}}));
        QVERIFY(h.sendWith("tok-1"));
        // The steps of verify() are done by hand here: its wait keeps asking the screen about its
        // dialog, but in this case the screen is replaced. The wait below asks the navigator
        // instead.
        h.typeCode("123456");
        h.click("verifyButton");
        QVERIFY(h.endedOnLogin());
        QVERIFY(h.spy->shown("Account is already active", kRed));
    }

    // The flow is reset only when status 401 and the code SESSION_EXPIRED come together. Either
    // one alone is an ordinary refusal: the message is shown and the dialog stays open.
    void sessionExpiry_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("reset");
        QTest::newRow("401 session expired") << 401 << "SESSION_EXPIRED" << true;
        QTest::newRow("401 other code") << 401 << "BAD_TOKEN" << false;
        QTest::newRow("400 session expired") << 400 << "SESSION_EXPIRED" << false;
    }
    void sessionExpiry()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(bool, reset);
        IncompleteHarness h;
        h.open();
        int sends = 0;
        // A function is scripted in place of a fixed reply so that each send hands out a new
        // token, tok-1 and then tok-2. This is what lets the end of the test tell a fresh token
        // from a kept one. sendWith() would replace this script, so the button is clicked
        // directly.
        h.server.on("POST", kSend, [&](const ScriptedServer::Request &) {
            ++sends;
            return jsonReply(200, {{"success", true}, {"registrationToken", QString("tok-%1").arg(sends)}});
        });
        h.server.on("POST", kVerify, jsonReply(status, {{"success", false}, {"code", code}, {"message", "Session over"}}));
        h.click("sendOtpButton");
        QVERIFY(waitUntil([&] { return h.dialogOpen() && !h.loading(); }));
        h.typeCode("123456");
        h.click("verifyButton");
        QVERIFY(h.spy->waitFor("Session over"));
        QVERIFY(h.idle());
        QCOMPARE(h.onEmailStage(), reset);
        QCOMPARE(h.dialogOpen(), !reset);
        // The address survives the reset, so the user can ask for a new code without typing it
        // again.
        QCOMPARE(h.emailField()->text(), QString("owner@acme.in"));
        if (!reset)
            return;
        // A new code request goes out without the old token; the next step carries the new one.
        h.click("sendOtpButton");
        QVERIFY(waitUntil([&] { return sends == 2 && h.dialogOpen() && !h.loading(); }));
        QVERIFY(h.last(kSend).header("authorization").isEmpty());
        h.typeCode("654321");
        h.click("verifyButton");
        QVERIFY(waitUntil([&] { return h.count(kVerify) == 2; }));
        QCOMPARE(bearerOf(h.last(kVerify)), QString("Bearer tok-2"));
    }

    void expiryWhileLoadingDetails()
    {
        IncompleteHarness h;
        h.open();
        h.server.on("POST", kVerify, jsonReply(200, {{"success", true}, {"registrationToken", "tok-2"}}));
        h.server.on("GET", kDetails, jsonReply(401, {{"success", false}, {"code", "SESSION_EXPIRED"}, {"message", "Expired"}}));
        QVERIFY(h.sendWith("tok-1"));
        // Holds here too, although the flow does not go on: the code itself was accepted, so the
        // dialog closes, and the expiry in the next call ends the loading.
        QVERIFY(h.verify());
        QVERIFY(h.idle());
        QVERIFY(h.onEmailStage());
        QVERIFY(!h.spy->has("Expired")); // not reported: the flow has already been reset
        QCOMPARE(h.count(kTypes), 0);    // nothing goes out without a token
    }

    // A 429 may set the waiting time, but only as a number in range: 3600 is taken and shown as
    // 60m 0s, while 0 and 4000 start no countdown. Fractions are cut, so 30.9 gives 30s. The same
    // field is ignored when it is text or comes with another status.
    void resendCountdown_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonValue>("retryAfter");
        QTest::addColumn<QString>("label");
        QTest::newRow("3600") << 429 << QJsonValue(3600) << "Resend OTP (60m 0s)";
        QTest::newRow("120") << 429 << QJsonValue(120) << "Resend OTP (2m 0s)";
        QTest::newRow("fraction cut") << 429 << QJsonValue(30.9) << "Resend OTP (30s)";
        QTest::newRow("0") << 429 << QJsonValue(0) << "Resend OTP";
        QTest::newRow("4000") << 429 << QJsonValue(4000) << "Resend OTP";
        QTest::newRow("as text") << 429 << QJsonValue("30") << "Resend OTP";
        QTest::newRow("not 429") << 503 << QJsonValue(30) << "Resend OTP";
    }
    void resendCountdown()
    {
        QFETCH(int, status);
        QFETCH(QJsonValue, retryAfter);
        QFETCH(QString, label);
        IncompleteHarness h;
        h.open();
        h.server.on("POST", kResend, jsonReply(status, {{"success", false}, {"retryAfter", retryAfter}}));
        const QString message = status == 429 ? "Too many requests. Please wait a moment and try again." : "Something went wrong. Please try again.";
        // A cooldown of 2 seconds keeps the first wait short, and its odd length makes it easy to
        // recognise again at the end of the test.
        QVERIFY(h.sendWith("tok-1", {{"resendCooldownSeconds", 2}}));
        QVERIFY(waitUntil([&] { return h.resendLabel() == "Resend OTP"; }));
        // Attached only once the first countdown has run out, so the labels it collects come from
        // the resend alone.
        ResendLabels seen(h.screen->findChild<OtpCooldown *>("otpCooldown"), h.button("resendButton"));
        h.click("resendButton");
        QVERIFY(h.spy->waitFor(message));
        QVERIFY(h.spy->shown(message, kRed));
        QVERIFY(h.idle());
        if (label == "Resend OTP") {
            QVERIFY(seen.labels.isEmpty()); // no countdown
            QCOMPARE(h.resendLabel(), label);
        } else {
            // The first label is compared and not the current one, since the countdown may already
            // have moved on. value(0) yields an empty string if nothing was collected, which fails
            // the comparison without a crash.
            QCOMPARE(seen.labels.value(0), label);
        }
        QCOMPARE(bearerOf(h.last(kResend)), QString("Bearer tok-1"));
        QCOMPARE(h.last(kResend).json(), QJsonObject());
        if (QTest::currentDataTag() == QByteArray("fraction cut")) {
            // The countdown of a 429 leaves the length in force as it was.
            QVERIFY(waitUntil([&] { return h.resendLabel() == "Resend OTP"; }));
            ResendLabels after(h.screen->findChild<OtpCooldown *>("otpCooldown"), h.button("resendButton"));
            h.server.on("POST", kResend, jsonReply(200, {{"success", true}}));
            h.click("resendButton");
            QVERIFY(h.spy->waitFor("New OTP sent"));
            // The successful answer names no cooldown, so the 2 seconds from the original send
            // apply again and not the 30 from the 429.
            QCOMPARE(after.labels.value(0), QString("Resend OTP (2s)"));
        }
    }

    void countdownLabels()
    {
        IncompleteHarness h;
        h.open();
        auto *cooldown = h.screen->findChild<OtpCooldown *>("otpCooldown");
        QStringList labels;
        // Connected before the code is sent, or the first labels would be missed. Repeats are
        // skipped, so the count below does not depend on how often the signal fires for the same
        // text.
        QObject::connect(cooldown, &OtpCooldown::changed, [&] {
            if (labels.isEmpty() || labels.last() != h.resendLabel())
                labels << h.resendLabel();
        });
        QVERIFY(h.sendWith("tok-1"));
        QVERIFY(waitUntil([&] { return h.resendLabel() == "Resend OTP"; }));
        // 90 down to 0 makes 91 different labels, and the plain "Resend OTP" at the end is the
        // 92nd. That puts "0s" at index 90.
        QCOMPARE(labels.size(), 92);
        QCOMPARE(labels.first(), QString("Resend OTP (1m 30s)"));
        QCOMPARE(labels.at(90), QString("Resend OTP (0s)"));
        QCOMPARE(labels.last(), QString("Resend OTP"));
        QVERIFY(h.button("resendButton")->isEnabled());

        h.server.on("POST", kResend, jsonReply(200, {{"success", true}, {"message", "Fresh code sent"}, {"resendCooldownSeconds", 45}}));
        // Leaves a partly typed code in the field, to show that a successful resend clears it: the
        // old digits belong to a code that has been replaced.
        h.typeCode("99");
        h.click("resendButton");
        QVERIFY(h.spy->waitFor("Fresh code sent"));
        QVERIFY(h.spy->shown("Fresh code sent", kGreen));
        QVERIFY(h.idle());
        QVERIFY(h.codeField()->text().isEmpty());
        QVERIFY(labels.contains("Resend OTP (45s)"));

        // "Cancel" closes the dialog and keeps the token.
        h.click("cancelButton");
        QVERIFY(h.onEmailStage());
    }

    // The account details are a convenience and not a condition: when they can't be loaded, the
    // error is shown but the types still follow. "your company" then stands in for the missing
    // name, and each details field reads N/A.
    void detailsFailureStillOpensTypes()
    {
        IncompleteHarness h;
        h.open();
        h.server.on("POST", kVerify, jsonReply(200, {{"success", true}, {"registrationToken", "tok-2"}}));
        h.server.on("GET", kDetails, jsonReply(500, {{"success", false}}));
        h.server.on("POST", kTypes, jsonReply(200, {{"success", true}, {"matched", businessType("gym", "Gym")}, {"others", QJsonArray{}}}));
        QVERIFY(h.sendWith("tok-1"));
        QVERIFY(h.verify());
        QVERIFY(h.spy->shown("Something went wrong. Please try again.", kRed));
        QVERIFY(h.showing("businessStage"));
        QWidget *stage = child(h.screen, "businessStage");
        QCOMPARE(child<QLabel>(stage, "recommendLine")->text(), QString("Based on \"your company\", we recommend:"));
        // An empty list of others means the heading is not created at all, so the lookup gives
        // null and not a hidden label.
        QVERIFY(!child(stage, "othersHeading")); // no other options
        h.click("stageBackButton");
        for (const char *key : {"name", "company_name", "address", "pincode", "phone_number"})
            QCOMPARE(child<QLabel>(h.screen, QString("detail_") + key)->text(), QString("N/A"));
    }

    // An empty `others` list is a valid answer and shows no cards, but a missing one counts as a
    // failed load. After a failed load the four built-in types are offered along with a red
    // message. Entries that are not objects are skipped, so "gym" as bare text disappears and the
    // hotel remains. Without a match there is nothing to fold away, so no row expects the toggle.
    void typeLists_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("heading"); // empty: none
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<QString>("message"); // red, empty: none
        const QJsonArray three{businessType("institute", "Institute"), businessType("gym", "Gym"), businessType("hotel", "Hotel")};
        QTest::newRow("no match, three others") << QJsonObject{{"success", true}, {"matched", QJsonValue()}, {"others", three}}
                                                << "Select your business type:" << "Available Business Types:"
                                                << QStringList{"institute", "gym", "hotel"} << false << "";
        QTest::newRow("no others at all") << QJsonObject{{"success", true}, {"others", QJsonArray{}}} << "Select your business type:" << ""
                                          << QStringList{} << false << "";
        QTest::newRow("non-objects skipped") << QJsonObject{{"success", true}, {"others", QJsonArray{"gym", businessType("hotel", "Hotel")}}}
                                             << "Select your business type:" << "Available Business Types:" << QStringList{"hotel"} << false << "";
        QTest::newRow("load refused") << QJsonObject{{"success", false}, {"message", "Types unavailable"}} << "Select your business type:"
                                      << "Available Business Types:" << QStringList{"institute", "gym", "library", "hotel"} << false
                                      << "Types unavailable";
        QTest::newRow("others missing") << QJsonObject{{"success", true}} << "Select your business type:" << "Available Business Types:"
                                        << QStringList{"institute", "gym", "library", "hotel"} << false << "Could not load business types";
    }
    void typeLists()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, line);
        QFETCH(QString, heading);
        QFETCH(QStringList, cards);
        QFETCH(bool, toggle);
        QFETCH(QString, message);
        IncompleteHarness h;
        h.open();
        h.server.on("POST", kVerify, jsonReply(200, {{"success", true}, {"registrationToken", "tok-2"}}));
        h.server.on("GET", kDetails, jsonReply(200, {{"success", true}, {"user", kUser}}));
        h.server.on("POST", kTypes, jsonReply(200, answer));
        QVERIFY(h.sendWith("tok-1"));
        QVERIFY(h.verify());
        QVERIFY(h.showing("businessStage"));
        QWidget *stage = child(h.screen, "businessStage");
        QCOMPARE(child<QLabel>(stage, "stageTitle")->text(), QString("Choose Your Business Type"));
        QCOMPARE(child<QLabel>(stage, "recommendLine")->text(), line);
        auto *headingLabel = child<QLabel>(stage, "othersHeading");
        // An absent heading is read as an empty string, which matches the rows with no heading.
        QCOMPARE(headingLabel ? headingLabel->text() : QString(), heading);
        QCOMPARE(child(stage, "othersToggle") != nullptr, toggle);
        QStringList shown;
        // QLabel is a QFrame too, so the search also returns labels; the name prefix picks out the
        // cards. Their keys are compared as a list, which checks the order as well as the
        // selection.
        for (auto *card : stage->findChildren<QFrame *>()) {
            if (card->objectName().startsWith("typeCard_") && card->isVisibleTo(stage))
                shown << card->property("typeKey").toString();
        }
        QCOMPARE(shown, cards);
        // Queued behind the code check's message: it shows once that one goes.
        if (!message.isEmpty())
            QVERIFY(waitUntil([&] { return h.spy->shown(message, kRed); }));
        QVERIFY(!child(stage, "emptyMessage"));
    }

    // Only an https address from the server is used. Anything else, whether http, another scheme
    // or nothing, falls back to a picture on the service host chosen by the type's key, and a key
    // without a picture of its own, such as "spa", gets the gym's.
    void pictureAddresses_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("imageUrl");
        QTest::addColumn<QString>("expected"); // with HOST for the service host
        QTest::newRow("https used") << "gym" << "https://img.example/gym.png" << "https://img.example/gym.png";
        QTest::newRow("http not used") << "library" << "http://img.example/l.png" << "HOST/institute/folder_images/librarydashboard.png";
        QTest::newRow("empty") << "institute" << "" << "HOST/institute/folder_images/institutedashboard.png";
        QTest::newRow("hotel") << "hotel" << "ftp://x" << "HOST/institute/folder_images/hoteldashboard.png";
        QTest::newRow("other type") << "spa" << "" << "HOST/institute/folder_images/gymdashboard.png";
    }
    void pictureAddresses()
    {
        QFETCH(QString, key);
        QFETCH(QString, imageUrl);
        QFETCH(QString, expected);
        IncompleteHarness h;
        h.open();
        h.server.on("POST", kVerify, jsonReply(200, {{"success", true}, {"registrationToken", "tok-2"}}));
        // The details call has no reply here and fails, which does not matter: the types are
        // loaded all the same.
        h.server.on("POST", kTypes, jsonReply(200, {{"success", true}, {"others", QJsonArray{businessType(key, "X", {}, {}, imageUrl)}}}));
        QVERIFY(h.sendWith("tok-1"));
        QVERIFY(h.verify());
        auto *picture = child<BusinessTypePicture>(child(h.screen, "typeCard_" + key), "typePicture");
        QString host = AppServices::serviceHost().toString();
        // The expected addresses continue with a slash after HOST, so one at the end of the host
        // would be doubled.
        if (host.endsWith('/'))
            host.chop(1);
        QCOMPARE(picture->url(), QString(expected).replace("HOST", host));
    }

    void picturesFetchedPlainly()
    {
        IncompleteHarness h;
        h.open();
        QImage png(8, 4, QImage::Format_RGB32);
        png.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // The picture must be written before the reply below is built, because that takes the
        // bytes as they are at that moment.
        png.save(&buffer, "PNG");
        h.server.on("GET", "/institute/folder_images/hoteldashboard.png", ScriptedServer::Reply{200, bytes, "image/png", {}, false});
        h.server.on("POST", kVerify, jsonReply(200, {{"success", true}, {"registrationToken", "tok-2"}}));
        // A failed load brings the built-in types, so both pictures come from the service host.
        // Only the hotel's is scripted.
        h.server.on("POST", kTypes, jsonReply(500, {}));
        QVERIFY(h.sendWith("tok-1"));
        QVERIFY(h.verify());
        auto *hotel = child<BusinessTypePicture>(child(h.screen, "typeCard_hotel"), "typePicture");
        auto *gym = child<BusinessTypePicture>(child(h.screen, "typeCard_gym"), "typePicture");
        QVERIFY(waitUntil([&] { return hotel->hasImage(); }));
        QVERIFY(waitUntil([&] { return h.count("/institute/folder_images/gymdashboard.png") == 1; }));
        QVERIFY(!gym->hasImage()); // 404: the placeholder stays
        // The screen holds a token at this point, but picture requests must go out without it.
        QVERIFY(h.last("/institute/folder_images/hoteldashboard.png").header("authorization").isEmpty());
    }

    void featureDialogs()
    {
        IncompleteHarness h;
        h.open();
        h.server.on("POST", kVerify, jsonReply(200, {{"success", true}, {"registrationToken", "tok-2"}}));
        // Counts the loads so that the first brings a list with features and the second fails. The
        // test depends on the difference between the two.
        int loads = 0;
        h.server.on("POST", kTypes, [&](const ScriptedServer::Request &) {
            ++loads;
            if (loads == 1)
                return jsonReply(200, {{"success", true},
                                       {"others", QJsonArray{businessType("library", "Library", {"Book issue", "Fines"}), businessType("gym", "Gym", {}, "Gym")}}});
            return jsonReply(500, {});
        });
        QVERIFY(h.sendWith("tok-1"));
        QVERIFY(h.verify());
        QWidget *stage = child(h.screen, "businessStage");
        QTest::mouseClick(child<QPushButton>(child(stage, "typeCard_library"), "aboutButton"), Qt::LeftButton);
        auto *dialog = child(h.screen, "featureDialog");
        QVERIFY(dialog);
        QCOMPARE(child<QLabel>(dialog, "featureTitle")->text(), QString("Library Features"));
        QCOMPARE(child(dialog, "featureIcon")->property("glyph").toString(), QString("local_library"));
        QCOMPARE(dialog->findChildren<QLabel *>("featureItem").size(), 2);
        QTest::mouseClick(child<QPushButton>(dialog, "closeButton"), Qt::LeftButton);
        // The dialog may be deleted a little after the click, so its disappearance is waited for
        // and not checked at once.
        QVERIFY(waitUntil([&] { return !child(h.screen, "featureDialog"); }));
        QTest::mouseClick(child<QPushButton>(child(stage, "typeCard_gym"), "aboutButton"), Qt::LeftButton);
        QVERIFY(h.spy->waitFor("Feature details not available for this type"));

        // After a failed reload the built-in types are offered; what was learned stays.
        h.click("stageBackButton");
        h.click("proceedButton");
        QVERIFY(waitUntil([&] { return loads == 2 && !h.loading() && h.showing("businessStage"); }));
        QVERIFY(child(stage, "typeCard_institute"));
        // The same message was recorded for the gym above. Without clearing the list, the last
        // wait would succeed at once on that old entry and prove nothing.
        h.spy->bars.clear();
        QTest::mouseClick(child<QPushButton>(child(stage, "typeCard_library"), "aboutButton"), Qt::LeftButton);
        // The second load brought no features, so this dialog can only be filled from what the
        // first one delivered. The institute was not in that first answer and still has none to
        // show.
        QVERIFY(child(h.screen, "featureDialog"));
        QTest::mouseClick(child<QPushButton>(child(h.screen, "featureDialog"), "closeButton"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(child(stage, "typeCard_institute"), "aboutButton"), Qt::LeftButton);
        QVERIFY(h.spy->waitFor("Feature details not available for this type"));
    }

    // The limit is 450 and belongs to the full header: at 450 the title and the exit button are
    // there, at 449 only the back button remains.
    void headerFollowsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("full");
        QTest::newRow("450") << 450 << true;
        QTest::newRow("449") << 449 << false;
    }
    void headerFollowsWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, full);
        IncompleteHarness h(width, 700);
        h.open();
        QCOMPARE(h.showing("headerTitle"), full);
        QCOMPARE(h.showing("exitButton"), full);
        QVERIFY(h.showing("backButton"));
        QVERIFY(h.sendWith("tok-1"));
        // While the code dialog is open the header does not react.
        h.click(full ? "exitButton" : "backButton");
        QCoreApplication::processEvents();
        QCOMPARE(h.nav.top(), static_cast<QWidget *>(h.screen));
        h.click("cancelButton");
        h.click(full ? "exitButton" : "backButton");
        QVERIFY(h.endedOnLogin());
    }

    // Walks through the stages at a wide and a narrow size and takes a picture of each; the suffix
    // keeps the two sets of names apart.
    void tour_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("wide") << 1280 << 720 << "wide";
        QTest::newRow("narrow") << 420 << 820 << "narrow";
    }
    void tour()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, suffix);
        IncompleteHarness h(width, height);
        h.open();
        tourSnapshot(*h.app.window(), "incomplete-email-" + suffix);
        QVERIFY(h.sendWith("tok-1"));
        // Four digits show the field half filled in the picture. The full code is typed later
        // through typeCode(), which clears first; otherwise 482193 would be added to 4821 and cut
        // to 482148.
        h.typeCode("4821");
        tourSnapshot(*h.app.window(), "incomplete-otp-" + suffix);
        h.server.on("POST", kVerify, jsonReply(200, {{"success", true}, {"registrationToken", "tok-2"}}));
        h.server.on("GET", kDetails, jsonReply(200, {{"success", true}, {"user", kUser}}));
        const QJsonArray features{"Member records", "Attendance"};
        h.server.on("POST", kTypes,
                    jsonReply(200, {{"success", true},
                                    {"matched", businessType("gym", "Gym", features)},
                                    {"others", QJsonArray{businessType("institute", "Institute"), businessType("library", "Library"), businessType("hotel", "Hotel")}}}));
        h.typeCode("482193");
        h.click("verifyButton");
        QVERIFY(waitUntil([&] { return h.showing("businessStage") && !h.loading(); }, 8000));
        // Unfolds the other types, which start hidden next to a recommendation, so that the
        // picture includes them.
        QTest::mouseClick(child<QPushButton>(h.screen, "othersToggle"), Qt::LeftButton);
        tourSnapshot(*h.app.window(), "incomplete-business-" + suffix);
        h.click("stageBackButton");
        tourSnapshot(*h.app.window(), "incomplete-details-" + suffix);
    }
};

TESSA_TEST_MAIN(TestRegisterIncomplete)
#include "test_register_incomplete.moc"

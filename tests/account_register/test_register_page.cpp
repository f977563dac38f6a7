/*
 * Drives a real register page through details form, code dialog and business type choice, with a
 * scripted server answering its requests. Each test builds its own Harness, scripts the answers by
 * path, calls open, acts through clicks and key presses, and then reads both what the user sees
 * and what the server received. The page works asynchronously, so tests wait for a request, a
 * snack message or the end of loading before they compare. Tests of the later steps first pass
 * through registration and, where needed, code verification, since the stages are reached in that
 * order. Several tests also leave snapshots of the window for a look by eye.
 */
#include "core/clock.h"
#include "register_test_kit.h"
#include "screens/account/account_screens.h"
#include "screens/account/business_type_stage.h"
#include "screens/account/otp_code_dialog.h"
#include "screens/account/register_page.h"
#include "services/auth_service.h"
#include "tour.h"
#include "test_main.h"

#include <QAction>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Common prefix of the registration calls. Harness::count and Harness::last add it themselves, so
// they take "/register", while server.on needs the full path.
const QString kReg = QStringLiteral("/mobile/register_mobile");

// A register page on top of the page that opened it, against a scripted server.
// On the program's window (AppHarness); set the environment up through
// `app` before `open`.
struct Harness
{
    // Must stay the first member: server and nav below are references obtained from it, and
    // members are initialised in the order of declaration.
    AppHarness app;
    ScriptedServer &server = app.server();
    Navigator &nav = app.nav();
    // Set by open and not owned here. Once the page has left the navigator this pointer may
    // dangle, so tests that close the page take a QPointer first.
    RegisterPage *page = nullptr;
    // Created in open, after the page is pushed. It watches the window and not the page, so
    // messages shown after the page has gone are still caught.
    std::unique_ptr<SnackSpy> spy;

    explicit Harness(int width = 1280, int height = 720)
        : app({width, height})
    {
    }
    // Puts a plain widget below the register page, so the page is never the bottom of the stack.
    // That gives endedOnLogin its meaning: a depth of 1 with the login screen on top shows that
    // both were replaced, not just that the page was popped.
    void open()
    {
        app.push(new QWidget);
        page = qobject_cast<RegisterPage *>(nav.host([] { return AccountScreens::createRegisterPage(); }));
        nav.push(page);
        spy = std::make_unique<SnackSpy>(app.window());
        QCoreApplication::processEvents();
    }

    // Field and message widgets share a stem: "email" leads to "emailField" here and to
    // "emailError" in the next method. The tests keep to these stems, so one name serves both
    // lookups.
    QLineEdit *field(const QString &name) { return child<QLineEdit>(page, name + QStringLiteral("Field")); }
    QLabel *error(const QString &name) { return child<QLabel>(page, name + QStringLiteral("Error")); }
    QPushButton *button(const QString &name) { return child<QPushButton>(page, name); }
    // QVERIFY2 returns from this helper alone when the button is missing; the test is marked
    // failed but its own body runs on. A click on a disabled button does nothing, which the tests
    // for running calls rely on.
    void click(const QString &name)
    {
        auto *b = button(name);
        QVERIFY2(b, qPrintable(name));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QWidget *dialog() { return child(page, QStringLiteral("otpDialog")); }
    // Reads visibility without a null check, so the dialog widget has to exist while it is closed
    // too; closed means hidden here, not deleted.
    bool dialogOpen() { return dialog()->isVisible(); }
    QString resendLabel() { return button(QStringLiteral("resendButton"))->text(); }

    // Valid details; `overrides` replaces some of them.
    void fill(const QHash<QString, QString> &overrides = {})
    {
        // The keys are the stems used by field(). An override with an empty text still replaces
        // the default, since only a missing key falls back to it; a key that is not in this list
        // is ignored. Password and confirmPassword match by default, so a test that changes one
        // must change the other to get past the form.
        const QList<QPair<QString, QString>> values = {
            {"name", "Asha Rao"}, {"companyName", "Acme Fitness"}, {"address", "12 MG Road, Bengaluru"},
            {"pincode", "560001"}, {"email", "asha@acme.in"}, {"phone", "9876543210"},
            {"password", "secret123"}, {"confirmPassword", "secret123"}, {"referral", ""},
        };
        for (const auto &[name, value] : values)
            field(name)->setText(overrides.value(name, value));
    }
    // Counts what has reached the server, so a 0 read straight after a click proves little unless
    // events were processed in between.
    int count(const QString &path) { return int(server.requestsTo(kReg + path).size()); }
    // Needs at least one recorded request, because last() on an empty list is not allowed. Wait
    // for the request, or for a message that follows from its answer, before calling it.
    ScriptedServer::Request last(const QString &path) { return server.requestsTo(kReg + path).last(); }

    // Details in, register accepted with `token`, dialog open.
    bool registerWith(const QString &token, const QJsonObject &extra = {})
    {
        // `extra` is inserted after the two defaults and insert replaces an existing key, so a
        // caller can add fields such as resendCooldownSeconds or override the defaults.
        QJsonObject answer{{"success", true}, {"registrationToken", token}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            answer.insert(it.key(), it.value());
        // Scripts /register anew at each call, so a test's own answer for that path has to be set
        // after this helper or used without it, as lostRegistration does.
        server.on("POST", kReg + "/register", jsonReply(200, answer));
        fill();
        click("registerButton");
        // Waits for both conditions, since the dialog's buttons are of no use to a test while the
        // loading layer is still up. The result is false when the wait runs out, so callers wrap
        // the call in QVERIFY.
        return waitUntil([&] { return dialogOpen() && !page->findChild<QWidget *>("loadingLayer")->isVisible(); });
    }
    // Clears first, so calling it twice does not join two codes. The text goes in key by key and
    // so meets the field's length limit as a user's typing would.
    void typeCode(const QString &code)
    {
        auto *f = child<QLineEdit>(page, "otpField");
        f->clear();
        QTest::keyClicks(f, code);
    }
    bool loading() { return child(page, "loadingLayer")->isVisible(); }
    // Is also true before a call has begun. Wait first for the request or its message, otherwise
    // this can return at once and the checks after it run too early.
    bool idle() { return waitUntil([&] { return !loading(); }); }
    // isVisibleTo asks whether the stage would show if the page did, so the answer depends on the
    // page's own switching of stages and not on the state of the window.
    bool onBusinessStage() { return child(page, "businessStage")->isVisibleTo(page); }
    bool onDetailsStage() { return child(page, "detailsForm")->isVisibleTo(page); }
    // Waits, because the change of pages need not be finished when the click returns. After it
    // succeeds the harness's page must not be used any more.
    bool endedOnLogin() { return waitUntil([&] { return nav.depth() == 1 && isLoginScreen(nav.top()); }); }
};

// One entry of the business types answer. Called with two arguments it has neither features nor a
// title, which is the case where "About" has nothing to list.
QJsonObject type(const QString &key, const QString &name, const QJsonArray &features = {}, const QString &title = {})
{
    return QJsonObject{{"type", key}, {"name", name}, {"title", title}, {"imageUrl", ""}, {"features", features}};
}

// Passing `{}` for `matched` makes a JSON null, not an undefined value, so the key is sent as
// null. Leaving the key out takes an explicit QJsonValue::Undefined. hasMatch is set apart from it
// so that tests can make the two disagree.
QJsonObject typesAnswer(const QJsonValue &matched, const QJsonArray &others, bool hasMatch)
{
    QJsonObject o{{"success", true}, {"others", others}, {"hasMatch", hasMatch}};
    if (!matched.isUndefined())
        o.insert("matched", matched);
    return o;
}

} // namespace

// Qt Test runs each private slot as a test. A slot with a partner ending in _data runs once per
// row of that table, and each row starts from a fresh Harness, so rows share no page, token or
// server script.
class TestRegisterPage : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, so the theme is in place before any page is
    // built and measured.
    void initTestCase() { applyTheme(); }

    // ---- the details form ----------------------------------------------------

    void fieldRules_data()
    {
        // One row changes one field of an otherwise valid form. The rows sit close to the limits,
        // and each wrong text breaks as few rules as possible, so the expected message points to a
        // single rule.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: accepted
        // The é row gets this message as well, so letters here means the plain ones without
        // accents. Blanks count as allowed characters: a name of three blanks passes, because the
        // check for empty does not trim.
        const QString letters = "Only letters and spaces are allowed";
        QTest::newRow("name empty") << "name" << "" << "Please enter your name";
        QTest::newRow("name with hyphen") << "name" << "Mary-Jane" << letters;
        QTest::newRow("name with digit") << "name" << "Asha 2" << letters;
        QTest::newRow("name accented") << "name" << "José" << letters;
        QTest::newRow("name two words") << "name" << "Asha Rao" << "";
        QTest::newRow("name of blanks") << "name" << "   " << "";
        QTest::newRow("company empty") << "companyName" << "" << "Please enter company name";
        QTest::newRow("company of blanks") << "companyName" << "   " << "";
        QTest::newRow("address empty") << "address" << "" << "Please enter address";
        QTest::newRow("address of blanks") << "address" << "  " << "";
        QTest::newRow("pin empty") << "pincode" << "" << "Please enter pin code";
        QTest::newRow("pin five digits") << "pincode" << "56001" << "6-digit pin code required";
        // "560 01" is six characters long, so a check of length alone would let it through; the
        // rule asks for six digits.
        QTest::newRow("pin with blank") << "pincode" << "560 01" << "6-digit pin code required";
        QTest::newRow("pin seven digits") << "pincode" << "5600011" << "6-digit pin code required";
        QTest::newRow("pin six digits") << "pincode" << "560001" << "";
        QTest::newRow("email empty") << "email" << "" << "Please enter email";
        QTest::newRow("email without dot") << "email" << "asha@acme" << "Invalid email format";
        QTest::newRow("email with blank") << "email" << "as ha@acme.in" << "Invalid email format";
        QTest::newRow("email two ats") << "email" << "a@b@c.in" << "Invalid email format";
        // The form is loose about addresses: one letter after the dot and a comma both pass here.
        // The live check is stricter and sends nothing for the same two texts, see
        // liveEmailCheck_data.
        QTest::newRow("email one letter after dot") << "email" << "asha@acme.c" << "";
        QTest::newRow("email with comma") << "email" << "as,ha@acme.in" << "";
        QTest::newRow("phone empty") << "phone" << "" << "Please enter phone number";
        // The first digit has to be from 6 to 9: 5 fails, while the rows below accept 6 and 9 as
        // the two ends.
        QTest::newRow("phone starting 5") << "phone" << "5876543210" << "Enter a valid 10-digit mobile number";
        QTest::newRow("phone with country code") << "phone" << "+919876543210" << "Enter a valid 10-digit mobile number";
        QTest::newRow("phone nine digits") << "phone" << "987654321" << "Enter a valid 10-digit mobile number";
        QTest::newRow("phone starting 6") << "phone" << "6123456789" << "";
        QTest::newRow("phone starting 9") << "phone" << "9876543210" << "";
        QTest::newRow("password empty") << "password" << "" << "Please enter password";
        // Seven characters with both letters and digits, so only the length is wrong. With
        // "secret12" below, the lower limit is pinned at 8.
        QTest::newRow("password seven") << "password" << "abc1234" << "Password must be at least 8 characters";
        // 72 letters and one digit make 73 characters, one over the limit, with the mix rule
        // satisfied. "a1" repeated 36 times gives exactly 72 and is accepted.
        QTest::newRow("password 73") << "password" << QString(72, 'a') + "1" << "Password must be at most 72 characters";
        QTest::newRow("password letters only") << "password" << "abcdefgh" << "Use at least one letter and one number";
        QTest::newRow("password digits only") << "password" << "12345678" << "Use at least one letter and one number";
        QTest::newRow("password 72 mixed") << "password" << QString("a1").repeated(36) << "";
        QTest::newRow("password eight mixed") << "password" << "secret12" << "";
        // The password keeps its default "secret123" in this row, so an empty confirmation is a
        // mismatch; there is no message of its own for an empty one.
        QTest::newRow("confirm empty") << "confirmPassword" << "" << "Passwords do not match";
        QTest::newRow("confirm different") << "confirmPassword" << "secret124" << "Passwords do not match";
        QTest::newRow("referral empty") << "referral" << "" << "";
    }
    // Fills the form with one changed field, presses the button and looks in two places: the
    // message under the field and the number of requests. An accepted text must lead to exactly
    // one request, a refused one to none.
    void fieldRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Harness h;
        h.open();
        // A refusal keeps the code dialog from opening, and its text serves as the sign that the
        // form let the request through.
        h.server.on("POST", kReg + "/register", jsonReply(200, {{"success", false}, {"message", "stop here"}}));
        QHash<QString, QString> values{{field, text}};
        // Without this the confirmation would differ from the changed password, and the accepted
        // password rows would be held back by the other field.
        if (field == "password")
            values.insert("confirmPassword", text);
        h.fill(values);
        h.click("registerButton");
        QCOMPARE(h.error(field)->text(), message);
        QCOMPARE(h.error(field)->isVisible(), !message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(h.spy->waitFor("stop here"));
            QCOMPARE(h.count("/register"), 1);
        } else {
            // Gives a request started by the press the chance to go out, so that the count of 0 is
            // not read too early.
            QCoreApplication::processEvents();
            QCOMPARE(h.count("/register"), 0);
            // Typing in the field leaves its message until the next press.
            QTest::keyClick(h.field(field), Qt::Key_End);
            QTest::keyClicks(h.field(field), "x");
            QVERIFY(h.error(field)->isVisible());
            QCOMPARE(h.error(field)->text(), message);
        }
    }

    // The messages of a press stay while the fields are typed in, right or
    // still wrong, and nothing on the form moves under the pointer (each
    // message going took its row's height with it); the next press checks
    // again. Two columns and one.
    void messagesStayUntilTheNextPress_data()
    {
        // The widths fall on either side of the change of columns, which layoutFollowsWidth_data
        // places between 560 and 600. A message row takes its height in a different way in each
        // layout.
        QTest::addColumn<int>("width");
        QTest::newRow("two columns") << 1280;
        QTest::newRow("one column") << 420;
    }
    // Records the messages and positions after one press on an empty form, then compares them
    // after each typed character and again after the whole form is made valid. Only a second press
    // may remove the messages.
    void messagesStayUntilTheNextPress()
    {
        QFETCH(int, width);
        Harness h(width, 720);
        h.open();
        h.server.on("POST", kReg + "/register", jsonReply(200, {{"success", false}, {"message", "stop here"}}));
        h.click("registerButton");
        QCoreApplication::processEvents(); // the form laid out with its messages
        QWidget *form = child(h.page, "detailsForm");
        const QStringList names{"name", "companyName", "address", "pincode", "email", "phone", "password", "confirmPassword", "referral"};
        // Heights of the nine fields and the button, measured inside the form. Scrolling the form
        // as a whole would not change them, but a message row that appears or collapses would move
        // whatever lies below it.
        const auto places = [&] {
            QList<int> ys;
            for (const QString &n : names)
                ys << h.field(n)->mapTo(form, QPoint()).y();
            ys << h.button("registerButton")->mapTo(form, QPoint()).y();
            return ys;
        };
        QHash<QString, QString> shown;
        for (const QString &n : names)
            if (h.error(n)->isVisible())
                shown.insert(n, h.error(n)->text());
        // The two are referral, which may be empty, and confirmPassword, which equals the equally
        // empty password. The password field itself does have a message, so 9 - 2 = 7.
        QCOMPARE(shown.size(), 7); // all but the two the empty form passes
        const QList<int> before = places();
        // A wrong value first, then a right one, key by key.
        const QList<QPair<QString, QString>> typed{{"name", "Asha 2"}, {"pincode", "5600"}, {"email", "asha@"},
                                                    {"phone", "98765"}, {"password", "secret"}};
        for (const auto &[n, text] : typed)
            for (const QChar c : text) {
                // Typed one character at a time with events processed after each, so a layout
                // change that lasts for a single key is caught as well.
                QTest::keyClicks(h.field(n), QString(c));
                QCoreApplication::processEvents();
                // Checks all recorded messages and not just that of the field being typed in,
                // since a change in one field could also refresh another's, as with password and
                // confirmPassword.
                for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
                    QVERIFY2(h.error(it.key())->isVisible(), qPrintable(it.key() + " lost its message on " + n));
                    QCOMPARE(h.error(it.key())->text(), it.value());
                }
                QCOMPARE(places(), before);
            }
        // Makes the form fully valid without a press. The messages are now out of date but have to
        // stay, at the same positions.
        h.fill();
        QCoreApplication::processEvents();
        QCOMPARE(places(), before);
        QVERIFY(h.error("name")->isVisible());
        // The next press: every field now passes, no message is left.
        h.click("registerButton");
        // The answer's message comes after the press has checked the fields, so from here on the
        // loop sees the result of the second check.
        QVERIFY(h.spy->waitFor("stop here"));
        for (const QString &n : names)
            QVERIFY2(!h.error(n)->isVisible(), qPrintable(n));
    }

    // Blanks around company, address and referral code must reach the server untouched. The
    // confirmation is checked on the page and is not part of the body; the names on the wire
    // differ from the field stems, for example companyName is sent as company_name.
    void registerSendsTheFieldsAsTyped()
    {
        Harness h;
        h.open();
        // Carries no message, so the page falls back to its own text, "Registration failed", which
        // the wait below looks for.
        h.server.on("POST", kReg + "/register", jsonReply(200, {{"success", false}}));
        h.fill({{"companyName", "  Acme Fitness "}, {"address", " 12 MG Road "}, {"referral", " ABC "}});
        h.click("registerButton");
        QVERIFY(h.spy->waitFor("Registration failed"));
        const auto r = h.last("/register");
        QCOMPARE(r.json(), (QJsonObject{{"name", "Asha Rao"}, {"company_name", "  Acme Fitness "}, {"address", " 12 MG Road "},
                                        {"pincode", "560001"}, {"email", "asha@acme.in"}, {"phone_number", "9876543210"},
                                        {"password", "secret123"}, {"referral_code", " ABC "}}));
        // There is no registration token yet at this point, so the call must go out without one.
        QVERIFY(r.header("authorization").isEmpty());
        QCOMPARE(r.header("accept"), QByteArray("application/json"));
        QVERIFY(r.header("content-type").startsWith("application/json"));
        // The country prefix is a label beside the field and not part of the number: the body
        // above holds the ten digits alone. In the literal the blank after \xB3 also ends the hex
        // escape, which would otherwise go on reading digits.
        QCOMPARE(child<QLabel>(h.page, "phonePrefix")->text(), QString::fromUtf8("\xF0\x9F\x87\xAE\xF0\x9F\x87\xB3  +91"));

        // An empty referral code is still sent.
        h.field("referral")->clear();
        h.click("registerButton");
        // Counts instead of waiting for the message, because "Registration failed" has been shown
        // once already and a wait for it could be met by the first answer.
        QVERIFY(waitUntil([&] { return h.count("/register") == 2; }));
        QCOMPARE(h.last("/register").json().value("referral_code"), QJsonValue(""));
    }

    // The eye is an action and not a button, so it is looked up by name and triggered directly.
    // Two triggers lead back to the hidden state, and the confirmation ends hidden too.
    void passwordEyeShowsAndHides()
    {
        Harness h;
        h.open();
        auto *f = h.field("password");
        QCOMPARE(f->echoMode(), QLineEdit::Password);
        auto *eye = h.page->findChild<QAction *>("passwordVisibility");
        eye->trigger();
        QCOMPARE(f->echoMode(), QLineEdit::Normal);
        eye->trigger();
        QCOMPARE(f->echoMode(), QLineEdit::Password);
        QCOMPARE(h.field("confirmPassword")->echoMode(), QLineEdit::Password);
    }

    // Neighbouring rows enclose one change each: two columns end between 600 and 560, the form's
    // title and exit between 560 and 540, the full header between 540 and 440. Moving a breakpoint
    // within its gap keeps the table valid; moving it out of the gap needs a new row.
    void layoutFollowsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("twoColumns");
        QTest::addColumn<bool>("titleAndExit");
        QTest::addColumn<bool>("headerFull");
        QTest::newRow("1280") << 1280 << true << true << true;
        QTest::newRow("600") << 600 << true << true << true;
        QTest::newRow("560") << 560 << false << true << true;
        QTest::newRow("540") << 540 << false << false << true;
        QTest::newRow("440") << 440 << false << false << false;
        QTest::newRow("340") << 340 << false << false << false;
    }
    // Two fields at the same height stand side by side, which is how the number of columns is
    // read. The positions are taken relative to the page, since the fields may have different
    // parents.
    void layoutFollowsWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, twoColumns);
        QFETCH(bool, titleAndExit);
        QFETCH(bool, headerFull);
        Harness h(width, 720);
        h.open();
        QCoreApplication::processEvents();
        const QPoint name = h.field("name")->mapTo(h.page, QPoint());
        const QPoint company = h.field("companyName")->mapTo(h.page, QPoint());
        QCOMPARE(name.y() == company.y(), twoColumns);
        QCOMPARE(child(h.page, "formTitle")->isVisibleTo(h.page), titleAndExit);
        QCOMPARE(h.button("formExitButton")->isVisibleTo(h.page), titleAndExit);
        QCOMPARE(child(h.page, "headerTitle")->isVisibleTo(h.page), headerFull);
        QCOMPARE(h.button("exitButton")->isVisibleTo(h.page), headerFull);
        // Must be there at each width. At 440 and 340 both the header's and the form's exit
        // buttons are hidden, and this is the way out that remains.
        QVERIFY(h.button("backButton")->isVisibleTo(h.page));
        // Every way out ends on the login screen as the only page.
        h.click("backButton");
        QVERIFY(h.endedOnLogin());
    }

    void exitButtonsLeadToLogin_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("header exit") << "exitButton";
        QTest::newRow("form exit") << "formExitButton";
        QTest::newRow("stage exit") << "stageExitButton";
    }
    // Presses one exit button and expects the login screen alone on the stack, with the register
    // page destroyed.
    void exitButtonsLeadToLogin()
    {
        QFETCH(QString, button);
        Harness h;
        h.open();
        // This button belongs to the business type stage, so the test has to go through
        // registration and verification before it can be pressed.
        if (button == "stageExitButton") {
            h.server.on("POST", kReg + "/verify_otp", jsonReply(200, {{"success", true}}));
            h.server.on("POST", kReg + "/business_types", jsonReply(200, typesAnswer({}, {type("gym", "Gym")}, false)));
            QVERIFY(h.registerWith("tok-1"));
            h.typeCode("123456");
            h.click("verifyButton");
            QVERIFY(waitUntil([&] { return h.onBusinessStage() && !h.loading(); }));
        }
        // Taken before the click, because it turns null when the page is deleted, whereas h.page
        // would keep the old address.
        QPointer<RegisterPage> page = h.page;
        h.click(button);
        QVERIFY(h.endedOnLogin());
        // Waits separately, as the page may be deleted only after the navigator has already
        // switched to the login screen.
        QVERIFY(waitUntil([&] { return !page; })); // the page and its token are gone
    }

    // ---- live checks ---------------------------------------------------------

    void liveEmailCheck_data()
    {
        // `typed` goes into the field key by key and `checked` is what the server should be asked
        // about. They differ where blanks are trimmed for the question and left in the field.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("checked"); // empty: no check
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<bool>("warned");
        const QJsonObject taken{{"success", true}, {"available", false}};
        QTest::newRow("taken") << "asha@acme.in" << "asha@acme.in" << taken << true;
        QTest::newRow("free") << "asha@acme.in" << "asha@acme.in" << QJsonObject{{"success", true}, {"available", true}} << false;
        // Success as the text "true" does not count, so the answer is disregarded although it says
        // the address is not available.
        QTest::newRow("not a success") << "asha@acme.in" << "asha@acme.in" << QJsonObject{{"success", "true"}, {"available", false}} << false;
        QTest::newRow("blanks around") << "  asha@acme.in " << "asha@acme.in" << taken << true;
        QTest::newRow("plus sign encoded") << "a+b@acme.in" << "a+b@acme.in" << taken << true;
        // The last three rows are texts for which no question is sent. The answer stands at
        // `taken`, so a question sent by mistake could also show up as a warning.
        QTest::newRow("one letter after dot") << "asha@acme.c" << "" << taken << false;
        QTest::newRow("comma") << "as,ha@acme.in" << "" << taken << false;
        QTest::newRow("semicolon") << "asha@ac;me.in" << "" << taken << false;
    }
    // Follows one check from the typing over the timer and the request to the warning. Rows
    // without a check stop early, once it is clear that neither the timer nor a request was
    // started.
    void liveEmailCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, checked);
        QFETCH(QJsonObject, answer);
        QFETCH(bool, warned);
        Harness h;
        h.open();
        h.server.on("GET", kReg + "/check_email", jsonReply(200, answer));
        auto *timer = h.page->findChild<Timing::Timer *>("emailCheckTimer");
        QTest::keyClicks(h.field("email"), typed);
        // Nothing goes out while typing; one check waits 700 ms after the last key.
        QCOMPARE(timer->isActive(), !checked.isEmpty());
        if (checked.isEmpty()) {
            QCoreApplication::processEvents();
            QCOMPARE(h.count("/check_email"), 0);
            return;
        }
        // The interval is read from the timer instead of measured, so the test does not depend on
        // how fast the machine is.
        QCOMPARE(timer->interval(), 700);
        QCOMPARE(h.count("/check_email"), 0);
        QVERIFY(waitUntil([&] { return h.count("/check_email") == 1; }));
        const auto r = h.last("/check_email");
        QCOMPARE(r.query.queryItemValue("email", QUrl::FullyDecoded), checked);
        QVERIFY(r.header("authorization").isEmpty());
        if (warned) {
            QVERIFY(h.spy->waitFor("Email is already registered"));
            // Checks the colour along with the text: the warning has to appear as an error.
            QVERIFY(h.spy->shown("Email is already registered", kRed));
        } else {
            QVERIFY(waitUntil([&] { return !timer->isActive(); }));
            QVERIFY(!h.spy->has("Email is already registered"));
        }
        QCOMPARE(h.field("email")->text(), typed); // the field is never changed
    }

    void emailCheckWaitsForTheLastChange()
    {
        Harness h;
        h.open();
        h.server.on("GET", kReg + "/check_email", jsonReply(200, {{"success", true}, {"available", false}}));
        QTest::keyClicks(h.field("email"), "asha@acme.in");
        QTest::keyClick(h.field("email"), Qt::Key_Backspace);
        QTest::keyClick(h.field("email"), Qt::Key_Backspace);
        QTest::keyClicks(h.field("email"), "com");
        QVERIFY(waitUntil([&] { return h.count("/check_email") == 1; }));
        QVERIFY(h.spy->waitFor("Email is already registered"));
        QCOMPARE(h.count("/check_email"), 1);
        QCOMPARE(h.last("/check_email").query.queryItemValue("email"), QString("asha@acme.com"));

        // The warning does not stop the registration.
        h.server.on("POST", kReg + "/register", jsonReply(200, {{"success", false}, {"message", "sent anyway"}}));
        // Sets the address the server has just called taken, so the press below shows that the
        // live answer is advice and does not block the form.
        h.fill({{"email", "asha@acme.com"}});
        h.click("registerButton");
        QVERIFY(h.spy->waitFor("sent anyway"));
    }

    // A code needs four characters once the blanks around it are removed: " ABC  " has six
    // characters, but three after trimming, and is not checked.
    void liveReferralCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("valid");
        QTest::newRow("invalid") << "ABCD" << "ABCD" << false;
        QTest::newRow("valid") << "ABCD" << "ABCD" << true;
        QTest::newRow("blanks around") << "  AB12 " << "AB12" << false;
        QTest::newRow("three characters") << "ABC" << "" << false;
        QTest::newRow("three with blanks") << " ABC  " << "" << false;
    }
    // Works like the live email check with one difference: a code the server rejects is removed
    // from the field, while an address that is taken stays.
    void liveReferralCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, checked);
        QFETCH(bool, valid);
        Harness h;
        h.open();
        h.server.on("GET", kReg + "/check_referral", jsonReply(200, {{"success", true}, {"valid", valid}}));
        QTest::keyClicks(h.field("referral"), typed);
        auto *timer = h.page->findChild<Timing::Timer *>("referralCheckTimer");
        QCOMPARE(timer->isActive(), !checked.isEmpty());
        if (checked.isEmpty()) {
            QCoreApplication::processEvents();
            QCOMPARE(h.count("/check_referral"), 0);
            return;
        }
        QVERIFY(waitUntil([&] { return h.count("/check_referral") == 1; }));
        QCOMPARE(h.last("/check_referral").query.queryItemValue("code"), checked);
        QVERIFY(h.last("/check_referral").header("authorization").isEmpty());
        if (!valid) {
            QVERIFY(h.spy->waitFor("Invalid referral code"));
            QVERIFY(h.spy->shown("Invalid referral code", kRed));
            // The form accepts an empty referral code, so clearing the field leaves the user with
            // a form that can be sent.
            QVERIFY(h.field("referral")->text().isEmpty());
            QVERIFY(!timer->isActive()); // emptying the field starts nothing
        } else {
            QVERIFY(waitUntil([&] { return !timer->isActive(); }));
            // Compared with the text as typed, so a valid code also keeps its blanks even though
            // the question was sent without them.
            QCOMPARE(h.field("referral")->text(), typed);
        }
    }

    // ---- register, code and countdown ---------------------------------------

    void registerAnswers_data()
    {
        // Rows with an empty message expect the code dialog and its first resend label; the others
        // expect a red message and no dialog. The bodies are raw bytes, so answers that are not
        // valid JSON can be written too.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");   // red; empty: none
        QTest::addColumn<QString>("resendText"); // when the dialog opens
        // With no cooldown in the answer the countdown starts at 90 seconds, shown as 1m 30s.
        QTest::newRow("accepted") << 200 << QByteArray("application/json") << QByteArray(R"({"success":true,"registrationToken":"t"})")
                                  << "" << "Resend OTP (1m 30s)";
        // Two things at once: the cooldown named by the server replaces the default, and a content
        // type with a charset after it still counts as JSON.
        QTest::newRow("accepted with 45 s") << 200 << QByteArray("application/json; charset=utf-8")
                                            << QByteArray(R"({"success":true,"registrationToken":"t","resendCooldownSeconds":45})") << "" << "Resend OTP (45s)";
        // A number is required: "45" as text falls back to the default of 90 seconds, and so does
        // 0 in the next row.
        QTest::newRow("cooldown as text") << 200 << QByteArray("application/json")
                                          << QByteArray(R"({"success":true,"registrationToken":"t","resendCooldownSeconds":"45"})") << "" << "Resend OTP (1m 30s)";
        QTest::newRow("cooldown zero") << 200 << QByteArray("application/json")
                                       << QByteArray(R"({"success":true,"registrationToken":"t","resendCooldownSeconds":0})") << "" << "Resend OTP (1m 30s)";
        QTest::newRow("refused with message") << 400 << QByteArray("application/json") << QByteArray(R"({"success":false,"message":"Email already exists"})")
                                              << "Email already exists" << "";
        // A message of blanks alone is treated as absent, so the user gets the general text and
        // not an empty bar.
        QTest::newRow("refused with blank message") << 200 << QByteArray("application/json") << QByteArray(R"({"success":false,"message":"  "})")
                                                    << "Registration failed" << "";
        QTest::newRow("success as text") << 200 << QByteArray("application/json") << QByteArray(R"({"success":"true","registrationToken":"t"})")
                                         << "Registration failed" << "";
        // Registering is the call that brings the token, so there is no registration to lose yet
        // and the code changes nothing here. In the later steps the same code restarts the flow,
        // see lostRegistration.
        QTest::newRow("session code ignored") << 401 << QByteArray("application/json") << QByteArray(R"({"success":false,"code":"SESSION_EXPIRED"})")
                                              << "Registration failed" << "";
        // This row and the next two have a body that is not a JSON object: a web page, a cut-off
        // text and an array. They share one message, whatever the status.
        QTest::newRow("html page") << 500 << QByteArray("text/html") << QByteArray("<html>oops</html>")
                                   << "Unexpected server response. Please try again later." << "";
        QTest::newRow("broken json") << 200 << QByteArray("application/json") << QByteArray("{\"success\":")
                                     << "Unexpected server response. Please try again later." << "";
        QTest::newRow("json array") << 200 << QByteArray("application/json") << QByteArray("[1,2]")
                                    << "Unexpected server response. Please try again later." << "";
        // The answer is a JSON object and says success, but a token that is not text makes it
        // unusable. It ends in the general network message and not in the one for unexpected
        // responses.
        QTest::newRow("token of wrong kind") << 200 << QByteArray("application/json") << QByteArray(R"({"success":true,"registrationToken":42})")
                                             << "Network error. Please check your connection and try again." << "";
    }
    // Sends the valid form once and compares the outcome with the row. The same path covers the
    // accepted and the refused answers, so a new kind of answer needs just another row.
    void registerAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(QString, resendText);
        Harness h;
        h.open();
        h.server.on("POST", kReg + "/register", ScriptedServer::Reply{status, body, contentType, {}, false});
        h.fill();
        h.click("registerButton");
        // Has to come before idle(), which would be true already if the call had not yet started.
        QVERIFY(waitUntil([&] { return h.count("/register") == 1; }));
        QVERIFY(h.idle());
        if (message.isEmpty()) {
            QVERIFY(h.dialogOpen());
            QCOMPARE(h.resendLabel(), resendText);
            // Resending is held back from the moment the dialog opens, as the first code has only
            // just been sent.
            QVERIFY(!h.button("resendButton")->isEnabled());
            QCOMPARE(child<QLabel>(h.page, "otpSentTo")->text(), QString("We've sent a 6-digit OTP to asha@acme.in"));
            QVERIFY(h.onDetailsStage()); // the details stay behind the dialog
        } else {
            QVERIFY(h.spy->waitFor(message));
            QVERIFY(h.spy->shown(message, kRed));
            QVERIFY(!h.dialogOpen());
            // After a failure the form has to be ready for another press, without reopening the
            // page.
            QVERIFY(h.button("registerButton")->isEnabled());
        }
    }

    void transportFailures_data()
    {
        QTest::addColumn<bool>("timeout");
        QTest::addColumn<QString>("message");
        QTest::newRow("timeout") << true << "The request timed out. Please check your connection and try again.";
        QTest::newRow("no connection") << false << "Network error. Please check your connection and try again.";
    }
    // Both rows fail without an HTTP answer, but the user is told which of the two happened.
    void transportFailures()
    {
        QFETCH(bool, timeout);
        QFETCH(QString, message);
        Harness h;
        TestEnv &env = h.app.env;
        h.open();
        // A reply whose last member is true is never delivered, so the client's own time limit has
        // to end the call. In the other row the host is changed after the page has opened, which
        // works because the address is taken up when the call is made.
        if (timeout)
            h.server.on("POST", kReg + "/register", ScriptedServer::Reply{200, {}, "application/json", {}, true});
        else
            env.setServiceHost(QUrl("http://127.0.0.1:1/"));
        h.fill();
        h.click("registerButton");
        QVERIFY(h.spy->waitFor(message));
        QVERIFY(h.spy->shown(message, kRed));
        QVERIFY(h.idle());
        QVERIFY(h.button("registerButton")->isEnabled());
    }

    // The reply never arrives, so the page stays in its waiting state for the whole test. A second
    // request could come from the button or from Enter in a field, and both have to be blocked.
    void submitIsOffWhileTheCallRuns()
    {
        Harness h;
        h.open();
        h.server.on("POST", kReg + "/register", ScriptedServer::Reply{200, {}, "application/json", {}, true});
        h.fill();
        h.click("registerButton");
        QVERIFY(waitUntil([&] { return h.count("/register") == 1; }));
        // Read after the request has arrived, at which point the layer must already cover the
        // page.
        QVERIFY(h.loading());
        QVERIFY(!h.button("registerButton")->isEnabled());
        h.click("registerButton");
        // Enter is a way to submit that does not pass through the button, so disabling the button
        // alone would not stop it.
        QTest::keyClick(h.field("name"), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(h.count("/register"), 1);
    }

    // " 12345" fills all six places but holds only five digits, so counting characters is not
    // enough.
    void codeMustBeSixDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("five digits") << "12345";
        QTest::newRow("letter among digits") << "12a456";
        QTest::newRow("empty") << "";
        QTest::newRow("blank and five digits") << " 12345";
    }
    // Looks at the hint in the empty field first and then at the refusal of an incomplete code.
    // The refusal is the page's own: no request goes out and the dialog stays open for a
    // correction.
    void codeMustBeSixDigits()
    {
        QFETCH(QString, typed);
        Harness h;
        h.open();
        QVERIFY(h.registerWith("tok-1"));
        // The field has the focus as the dialog opens, and its hint still shows; typing takes it away.
        auto *hint = child<QLabel>(h.page, "otpHint");
        QCOMPARE(hint->text(), QStringLiteral("Enter 6-digit OTP"));
        QVERIFY(hint->isVisible());
        // A label that its parents clip away entirely still reports itself as visible; its visible
        // region is empty in that case.
        QVERIFY(!hint->visibleRegion().isEmpty());
        {
            // Its words whole, the blinking caret clear of them.
            auto *field = qobject_cast<QLineEdit *>(hint->parentWidget());
            // The hint is a child of the code field. That is why its position and the caret's
            // rectangle below are in the same coordinates and can be compared directly.
            QVERIFY(field && field->hasFocus());
            const QFontMetrics metrics(hint->font());
            const int wide = metrics.horizontalAdvance(hint->text());
            QVERIFY(wide <= hint->width());
            // The words are taken as centred in the label. In a label 200 wide, words 120 wide
            // start (200 - 120) / 2 = 40 from its left edge. The full width of the label would be
            // too strict for the caret.
            const QRect words(hint->x() + (hint->width() - wide) / 2, hint->y(), wide, hint->height());
            const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            // The caret may stand on either side of the words but must not touch them.
            QVERIFY2(caret.right() < words.left() || caret.left() > words.right(),
                     qPrintable(QStringLiteral("caret at %1, words %2 to %3").arg(caret.x()).arg(words.left()).arg(words.right())));
        }
        // The row without text types nothing, so its hint rightly stays and the check is skipped.
        if (!typed.isEmpty()) {
            h.typeCode(typed);
            QVERIFY(!hint->isVisible());
        }
        h.typeCode(typed);
        h.click("verifyButton");
        QVERIFY(h.spy->waitFor("Please enter complete 6-digit OTP"));
        QCoreApplication::processEvents();
        QCOMPARE(h.count("/verify_otp"), 0);
        QVERIFY(h.dialogOpen());
    }

    void verifyRefused_data()
    {
        // The server's text is shown as it is, whatever the code or status; "Invalid OTP" stands
        // in when there is none. The last row has status 401 but no code, and so counts as a plain
        // refusal and not as a lost registration.
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong code") << 400 << QJsonObject{{"success", false}, {"message", "Incorrect OTP"}} << "Incorrect OTP";
        QTest::newRow("no message") << 200 << QJsonObject{{"success", false}} << "Invalid OTP";
        QTest::newRow("expired") << 400 << QJsonObject{{"success", false}, {"code", "OTP_EXPIRED"}, {"message", "OTP expired"}} << "OTP expired";
        QTest::newRow("locked") << 429 << QJsonObject{{"success", false}, {"code", "OTP_LOCKED"}, {"message", "Too many tries"}} << "Too many tries";
        QTest::newRow("401 without code") << 401 << QJsonObject{{"success", false}, {"message", "Unauthorized"}} << "Unauthorized";
    }
    // After a refusal the dialog stays open with an empty field, so the user can type the next
    // code at once.
    void verifyRefused()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, message);
        Harness h;
        h.open();
        h.server.on("POST", kReg + "/verify_otp", jsonReply(status, answer));
        QVERIFY(h.registerWith("tok-1"));
        // Seven keys for six places: the blank takes the first one and the 6 is dropped.
        h.typeCode(" 123456");
        QCOMPARE(child<QLineEdit>(h.page, "otpField")->text(), QString(" 12345")); // at most six characters
        h.typeCode("123456");
        h.click("verifyButton");
        QVERIFY(h.spy->waitFor(message));
        QVERIFY(h.spy->shown(message, kRed));
        QVERIFY(h.idle());
        QVERIFY(h.dialogOpen());
        QVERIFY(child<QLineEdit>(h.page, "otpField")->text().isEmpty());
        const auto r = h.last("/verify_otp");
        // The body carries the code alone. Which registration it belongs to is told by the token
        // in the header, checked on the next line.
        QCOMPARE(r.json(), QJsonObject({{"otp", "123456"}}));
        QCOMPARE(bearerOf(r), QString("Bearer tok-1"));
    }

    // Verification may hand out a new token. If it does, later calls must use that one; if not,
    // the token from registering stays in force.
    void verifiedCodeLeadsToBusinessTypes_data()
    {
        QTest::addColumn<QJsonObject>("verifyAnswer");
        QTest::addColumn<QString>("bearerAfter");
        QTest::newRow("new token") << QJsonObject{{"success", true}, {"registrationToken", "tok-2"}} << "Bearer tok-2";
        QTest::newRow("token kept") << QJsonObject{{"success", true}} << "Bearer tok-1";
    }
    // A correct code closes the dialog, switches the stage and loads the types without a further
    // press.
    void verifiedCodeLeadsToBusinessTypes()
    {
        QFETCH(QJsonObject, verifyAnswer);
        QFETCH(QString, bearerAfter);
        Harness h;
        h.open();
        h.server.on("POST", kReg + "/verify_otp", jsonReply(200, verifyAnswer));
        h.server.on("POST", kReg + "/business_types", jsonReply(200, typesAnswer({}, {type("gym", "Gym")}, false)));
        QVERIFY(h.registerWith("tok-1"));
        h.typeCode("123456");
        h.click("verifyButton");
        QVERIFY(h.spy->waitFor("OTP verified successfully!"));
        QVERIFY(h.spy->shown("OTP verified successfully!", kGreen));
        // Waits for the request as well as for the end of loading, since verifying and loading the
        // types are two calls and the page could be seen idle before the second.
        QVERIFY(waitUntil([&] { return h.count("/business_types") == 1 && !h.loading(); }));
        QVERIFY(h.onBusinessStage());
        QVERIFY(!h.onDetailsStage());
        QVERIFY(!h.dialogOpen());
        QCOMPARE(bearerOf(h.last("/business_types")), bearerAfter);
        QCOMPARE(h.last("/business_types").json(), QJsonObject());
    }

    // Records each label the resend button shows during a whole countdown and compares the list
    // with one built from the numbers. It then checks how a cooldown named by the server carries
    // over to later resends.
    void countdownLabels()
    {
        Harness h;
        h.open();
        auto *cooldown = h.page->findChild<OtpCooldown *>("otpCooldown");
        QStringList labels;
        QList<bool> enabled;
        // The lambda reads the button, so the label must be up to date when the signal gets here.
        // Qt calls slots in the order they were connected, and the page was built before this
        // connection was made.
        QObject::connect(cooldown, &OtpCooldown::changed, [&] {
            if (!labels.isEmpty() && labels.last() == h.resendLabel())
                return; // what the user sees did not change
            labels << h.resendLabel();
            enabled << h.button("resendButton")->isEnabled();
        });
        QVERIFY(h.registerWith("tok-1"));
        QVERIFY(waitUntil([&] { return h.resendLabel() == "Resend OTP"; }));
        QStringList expected;
        // 90 down to 0 gives 91 labels, and the plain one at the end makes 92. The label at index
        // i shows 90 - i seconds, so index 25 is 65 seconds, written as 1m 5s. The fixed texts
        // further down keep formatTime from being compared with itself alone.
        for (int s = 90; s >= 0; --s)
            expected << "Resend OTP (" + OtpCooldown::formatTime(s) + ")";
        expected << "Resend OTP";
        QCOMPARE(labels, expected);
        QCOMPARE(labels.at(1), QString("Resend OTP (1m 29s)"));
        QCOMPARE(labels.at(25), QString("Resend OTP (1m 5s)"));
        QCOMPARE(labels.at(45), QString("Resend OTP (45s)"));
        QCOMPARE(labels.at(90), QString("Resend OTP (0s)"));
        // The button becomes usable once, and together with the next line that has to be at the
        // last label, not at "(0s)".
        QCOMPARE(enabled.count(true), 1);
        QVERIFY(enabled.last());

        // A resend that names 45 s makes every later countdown 45 s long.
        h.server.on("POST", kReg + "/resend_otp", jsonReply(200, {{"success", true}, {"resendCooldownSeconds", 45}}));
        // Leaves a part of a code in the field, so the check below can show that a resend empties
        // it; the old digits belong to a code that has been replaced.
        h.typeCode("12");
        h.click("resendButton");
        QVERIFY(h.spy->waitFor("New OTP sent to your email"));
        QVERIFY(h.spy->shown("New OTP sent to your email", kGreen));
        QVERIFY(h.idle());
        QVERIFY(child<QLineEdit>(h.page, "otpField")->text().isEmpty());
        QVERIFY(labels.contains("Resend OTP (45s)"));
        QVERIFY(waitUntil([&] { return h.resendLabel() == "Resend OTP"; }));
        // Drops the first resend's labels, so first() below is the start of the second countdown.
        labels.clear();
        // Names no cooldown this time. The countdown still starts at 45 and not at 90, because the
        // value from the earlier answer is kept.
        h.server.on("POST", kReg + "/resend_otp", jsonReply(200, {{"success", true}}));
        h.click("resendButton");
        QVERIFY(waitUntil([&] { return h.count("/resend_otp") == 2 && !h.loading(); }));
        QCOMPARE(labels.first(), QString("Resend OTP (45s)"));
        QCOMPARE(bearerOf(h.last("/resend_otp")), QString("Bearer tok-1"));
        QCOMPARE(h.last("/resend_otp").json(), QJsonObject());
    }

    void resendRateLimited_data()
    {
        // A wait time counts if the status is 429 and the value is a whole number from 1 to 120.
        // The rows for 0, 121, text, 30.5 and status 400 each break one of these conditions and
        // start no countdown.
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonValue>("retryAfter");
        QTest::addColumn<QString>("label");
        QTest::newRow("120") << 429 << QJsonValue(120) << "Resend OTP (2m 0s)";
        QTest::newRow("1") << 429 << QJsonValue(1) << "Resend OTP (1s)";
        QTest::newRow("121") << 429 << QJsonValue(121) << "Resend OTP";
        QTest::newRow("0") << 429 << QJsonValue(0) << "Resend OTP";
        QTest::newRow("as text") << 429 << QJsonValue("30") << "Resend OTP";
        QTest::newRow("fraction") << 429 << QJsonValue(30.5) << "Resend OTP";
        QTest::newRow("not 429") << 400 << QJsonValue(30) << "Resend OTP";
    }
    // The message is the same in all rows; what differs is whether the button is locked again.
    void resendRateLimited()
    {
        QFETCH(int, status);
        QFETCH(QJsonValue, retryAfter);
        QFETCH(QString, label);
        Harness h;
        h.open();
        h.server.on("POST", kReg + "/resend_otp", jsonReply(status, {{"success", false}, {"retryAfter", retryAfter}}));
        // A cooldown of one second gets the first countdown out of the way quickly, as the button
        // cannot be pressed before it ends.
        QVERIFY(h.registerWith("tok-1", {{"resendCooldownSeconds", 1}}));
        QVERIFY(waitUntil([&] { return h.resendLabel() == "Resend OTP"; }));
        // Set up after the first countdown has ended, so what it collects comes from the refused
        // resend alone.
        ResendLabels seen(h.page->findChild<OtpCooldown *>("otpCooldown"), h.button("resendButton"));
        h.click("resendButton");
        QVERIFY(h.spy->waitFor("Failed to resend OTP"));
        QVERIFY(h.spy->shown("Failed to resend OTP", kRed));
        QVERIFY(h.idle());
        if (label == "Resend OTP") {
            QVERIFY(seen.labels.isEmpty()); // no countdown: the button stays as it was
            QCOMPARE(h.resendLabel(), label);
            QVERIFY(h.button("resendButton")->isEnabled());
        } else {
            // value(0) gives an empty text if nothing was recorded, so a missing countdown shows
            // up as a failed comparison and not as an access past the end.
            QCOMPARE(seen.labels.value(0), label);
        }
        QVERIFY(h.dialogOpen());
    }

    void lostRegistration_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("code");
        // Two codes times four steps make eight rows. Each call that carries the registration
        // token has to react to both codes in the same way.
        for (const char *code : {"SESSION_EXPIRED", "INVALID_STAGE"})
            for (const char *step : {"/verify_otp", "/resend_otp", "/business_types", "/update_category"})
                QTest::newRow(qPrintable(QString("%1 %2").arg(step, code))) << QString(step) << QString(code);
    }
    // Lets one chosen step answer that the registration is gone and expects the page back on the
    // filled details form. A second registration then shows that the new token has taken the place
    // of the old one.
    void lostRegistration()
    {
        QFETCH(QString, step);
        QFETCH(QString, code);
        Harness h;
        h.open();
        // Numbers the tokens, so the header seen at the end tells which registration it came from.
        // The handler captures it by reference, so it has to outlive the calls.
        int registers = 0;
        h.server.on("POST", kReg + "/register", [&](const ScriptedServer::Request &) {
            ++registers;
            return jsonReply(200, {{"success", true}, {"registrationToken", QString("tok-%1").arg(registers)}, {"resendCooldownSeconds", 1}});
        });
        const auto expired = jsonReply(401, {{"success", false}, {"code", code}});
        const auto types = jsonReply(200, typesAnswer(type("gym", "Gym"), {type("hotel", "Hotel")}, true));
        // Verification and the types list succeed unless they are the step under test. The other
        // two paths can answer with the loss in every row, because they are reached only in their
        // own.
        h.server.on("POST", kReg + "/verify_otp", step == "/verify_otp" ? expired : jsonReply(200, {{"success", true}}));
        h.server.on("POST", kReg + "/resend_otp", expired);
        h.server.on("POST", kReg + "/business_types", step == "/business_types" ? expired : types);
        h.server.on("POST", kReg + "/update_category", expired);
        h.fill();
        h.click("registerButton");
        QVERIFY(waitUntil([&] { return h.dialogOpen() && !h.loading(); }));
        // Resending is tried straight from the dialog once the short cooldown is over; the other
        // three steps begin with a code.
        if (step == "/resend_otp") {
            QVERIFY(waitUntil([&] { return h.resendLabel() == "Resend OTP"; }));
            h.click("resendButton");
        } else {
            h.typeCode("123456");
            h.click("verifyButton");
            if (step == "/update_category") {
                QVERIFY(waitUntil([&] { return h.onBusinessStage() && !h.loading(); }));
                QTest::mouseClick(child<QPushButton>(child(h.page, "recommendedCard"), "selectButton"), Qt::LeftButton);
            }
        }
        QVERIFY(h.spy->waitFor("Session expired. Please restart registration."));
        QVERIFY(h.spy->shown("Session expired. Please restart registration.", kRed));
        QVERIFY(h.idle());
        QVERIFY(h.onDetailsStage());
        QVERIFY(!h.onBusinessStage());
        QVERIFY(!h.dialogOpen());
        QCOMPARE(h.field("companyName")->text(), QString("Acme Fitness")); // the fields keep their text
        QCOMPARE(h.field("password")->text(), QString("secret123"));

        // "Register now" starts again; the old token is never sent again.
        h.server.on("POST", kReg + "/verify_otp", jsonReply(400, {{"success", false}, {"message", "Wrong"}}));
        h.click("registerButton");
        // The counter has to be part of the condition: after the first registration the dialog had
        // been open before, and only a count of 2 shows that this is the new one.
        QVERIFY(waitUntil([&] { return registers == 2 && h.dialogOpen() && !h.loading(); }));
        QVERIFY(h.last("/register").header("authorization").isEmpty());
        h.typeCode("654321");
        h.click("verifyButton");
        QVERIFY(h.spy->waitFor("Wrong"));
        QCOMPARE(bearerOf(h.last("/verify_otp")), QString("Bearer tok-2"));
    }

    // A refused registration token is the flow's own: someone signed in on
    // this machine stays signed in.
    void lostRegistrationLeavesTheSession()
    {
        // Two tokens are in play: the one of the signed-in user and the one of the registration.
        // Losing the second must neither raise sessionLost nor sign the user out.
        Harness h;
        TestEnv &env = h.app.env;
        h.open();
        env.signIn(9, "owner@earlier.in", "gym", "app-token");
        // Created after signing in, so it counts only what the registration steps set off.
        QSignalSpy lost(&SessionEvents::instance(), &SessionEvents::sessionLost);
        h.server.on("POST", kReg + "/verify_otp", jsonReply(401, {{"success", false}, {"code", "SESSION_EXPIRED"}}));
        QVERIFY(h.registerWith("tok-1"));
        h.typeCode("123456");
        h.click("verifyButton");
        QVERIFY(h.spy->waitFor("Session expired. Please restart registration."));
        QVERIFY(h.idle());
        QVERIFY(h.onDetailsStage());
        QCOMPARE(lost.count(), 0);
        QCOMPARE(AuthService::getCurrentUser()->email, QStringLiteral("owner@earlier.in"));
        // The signed-in user's "app-token" must not be sent here, even though it is at hand.
        QCOMPARE(bearerOf(h.last("/verify_otp")), QString("Bearer tok-1"));
    }

    // The page is closed while its call runs: the answer that comes after
    // touches nothing and shows nothing.
    void answerAfterThePageClosed()
    {
        // Pops the page directly after the press, with the request still under way. A handler that
        // still touched the page would then be working on a deleted object.
        Harness h;
        h.open();
        h.server.on("POST", kReg + "/register", jsonReply(200, {{"success", false}, {"message", "Too late"}}));
        h.fill();
        h.click("registerButton");
        QPointer<QWidget> page = h.page;
        h.nav.pop();
        // Replies are children of the network manager, so an empty list means that the late answer
        // has been dealt with. Without this wait the check for a missing message would pass just
        // because the answer had not come yet.
        QVERIFY(waitUntil([&] { return page.isNull() && Api::network().findChildren<QNetworkReply *>().isEmpty(); }));
        QCOMPARE(h.count("/register"), 1);
        QVERIFY(!h.spy->has("Too late"));
    }

    // Cancelling closes the dialog and goes back to the filled form with a usable button. The
    // "123" typed before is dropped, so the dialog starts empty when it opens next.
    void cancelKeepsTheToken()
    {
        Harness h;
        h.open();
        h.server.on("POST", kReg + "/verify_otp", jsonReply(400, {{"success", false}, {"message", "Wrong"}}));
        QVERIFY(h.registerWith("tok-1"));
        h.typeCode("123");
        h.click("cancelButton");
        QVERIFY(!h.dialogOpen());
        QVERIFY(h.onDetailsStage());
        QVERIFY(child<QLineEdit>(h.page, "otpField")->text().isEmpty());
        QVERIFY(h.button("registerButton")->isEnabled());
    }

    // Holds the verification open without an answer. Cancel is locked as well, so the dialog
    // cannot be closed under a running call, and Enter in the code field must not send the code
    // twice.
    void dialogButtonsOffWhileVerifying()
    {
        Harness h;
        h.open();
        h.server.on("POST", kReg + "/verify_otp", ScriptedServer::Reply{200, {}, "application/json", {}, true});
        QVERIFY(h.registerWith("tok-1"));
        h.typeCode("123456");
        h.click("verifyButton");
        QVERIFY(waitUntil([&] { return h.count("/verify_otp") == 1; }));
        QVERIFY(!h.button("verifyButton")->isEnabled());
        QVERIFY(!h.button("cancelButton")->isEnabled());
        QVERIFY(h.button("verifyButton")->text().isEmpty()); // a spinner instead of the label
        QTest::keyClick(child<QLineEdit>(h.page, "otpField"), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(h.count("/verify_otp"), 1);
        tourSnapshot(*h.app.window(), "register-verifying");
    }

    // ---- business type -------------------------------------------------------

    void businessTypeStage_data()
    {
        // A recommendation needs both the flag and a matching type. The button that unfolds the
        // others exists only if there is a recommendation and something to unfold; without a
        // recommendation the others are in view from the start.
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("recommended");
        QTest::addColumn<QString>("othersHeading"); // empty: none
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<bool>("toggle");
        const QJsonArray two{type("institute", "Institute"), type("library", "Library")};
        // "Acme Fitness" is not in this answer. It is the company name from Harness::fill, which
        // the page carries over from the details form.
        QTest::newRow("recommendation") << typesAnswer(type("gym", "Gym"), two, true) << "Based on \"Acme Fitness\", we recommend:" << true
                                        << "Other Options:" << QStringList{"institute", "library"} << true;
        // Here `matched` goes out as null while the flag says there is a match; the flag alone
        // must not produce a recommendation.
        QTest::newRow("match flag without match") << typesAnswer({}, two, true) << "Select your business type:" << false
                                                  << "Available Business Types:" << QStringList{"institute", "library"} << false;
        QTest::newRow("match without flag") << typesAnswer(type("gym", "Gym"), two, false) << "Select your business type:" << false
                                            << "Available Business Types:" << QStringList{"institute", "library"} << false;
        QTest::newRow("only recommendation") << typesAnswer(type("gym", "Gym"), {}, true) << "Based on \"Acme Fitness\", we recommend:" << true
                                             << "" << QStringList{} << false;
        // The type comes as "HOTEL" and its card is looked up as "typeCard_hotel", so keys are
        // turned to lower case on the way in.
        QTest::newRow("type in capitals") << typesAnswer({}, {type("HOTEL", "Hotel")}, false) << "Select your business type:" << false
                                          << "Available Business Types:" << QStringList{"hotel"} << false;
    }
    // Goes through the flow to the stage and compares its line, cards, heading and button with the
    // row. Where there is a button it is pressed twice, to unfold the cards and to fold them
    // again.
    void businessTypeStage()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, line);
        QFETCH(bool, recommended);
        QFETCH(QString, othersHeading);
        QFETCH(QStringList, cards);
        QFETCH(bool, toggle);
        Harness h;
        h.open();
        h.server.on("POST", kReg + "/verify_otp", jsonReply(200, {{"success", true}}));
        h.server.on("POST", kReg + "/business_types", jsonReply(200, answer));
        QVERIFY(h.registerWith("tok-1"));
        h.typeCode("123456");
        h.click("verifyButton");
        QVERIFY(waitUntil([&] { return h.onBusinessStage() && h.count("/business_types") == 1 && !h.loading(); }));
        QWidget *stage = child(h.page, "businessStage");
        QCOMPARE(child<QLabel>(stage, "recommendLine")->text(), line);
        QCOMPARE(shownIn(child(stage, "recommendedCard"), stage), recommended);
        auto *heading = child<QLabel>(stage, "othersHeading");
        // A heading that is not needed must be missing from the stage altogether, not just hidden;
        // the same goes for the button below.
        QCOMPARE(heading != nullptr, !othersHeading.isEmpty());
        if (heading)
            QCOMPARE(heading->text(), othersHeading);
        auto *toggleButton = child<QPushButton>(stage, "othersToggle");
        QCOMPARE(toggleButton != nullptr, toggle);
        QStringList shownCards;
        // Goes through the expected keys in their order and keeps those in view. It says nothing
        // about cards the row does not name.
        const auto visibleCards = [&] {
            QStringList out;
            for (const QString &key : cards)
                if (shownIn(child(stage, "typeCard_" + key), stage))
                    out << key;
            return out;
        };
        if (toggle) {
            QCOMPARE(toggleButton->text(), QString("Show Other Dashboards"));
            QVERIFY(visibleCards().isEmpty());
            QTest::mouseClick(toggleButton, Qt::LeftButton);
            QCOMPARE(toggleButton->text(), QString("Hide Other Dashboards"));
        }
        QCOMPARE(visibleCards(), cards);
        QVERIFY(!child(stage, "emptyMessage"));
        if (toggle) {
            QTest::mouseClick(toggleButton, Qt::LeftButton);
            QVERIFY(visibleCards().isEmpty());
        }
    }

    // An answer that says success but has no lists is not an error: the stage opens with a message
    // and a retry button. The second load then brings a type.
    void noTypesOffersRetry()
    {
        Harness h;
        h.open();
        int loads = 0;
        h.server.on("POST", kReg + "/verify_otp", jsonReply(200, {{"success", true}}));
        h.server.on("POST", kReg + "/business_types", [&](const ScriptedServer::Request &) {
            ++loads;
            return loads == 1 ? jsonReply(200, {{"success", true}}) : jsonReply(200, typesAnswer({}, {type("gym", "Gym")}, false));
        });
        QVERIFY(h.registerWith("tok-1"));
        h.typeCode("123456");
        h.click("verifyButton");
        QVERIFY(waitUntil([&] { return h.onBusinessStage() && loads == 1 && !h.loading(); }));
        QWidget *stage = child(h.page, "businessStage");
        QCOMPARE(child<QLabel>(stage, "emptyMessage")->text(), QString("No categories found. Please try again."));
        tourSnapshot(*h.app.window(), "register-business-empty-wide");
        QTest::mouseClick(child<QPushButton>(stage, "retryButton"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return loads == 2 && !h.loading() && child(stage, "typeCard_gym"); }));
        // A wait of its own, as the old message may be removed a little later than the new card
        // appears.
        QVERIFY(waitUntil([&] { return !child(stage, "emptyMessage"); }));
    }

    void failedTypeLoads_data()
    {
        // The first two rows are refusals and show the server's text or a general one. In the
        // other three a part has the wrong kind, and one bad entry is enough to fail the whole
        // answer.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Not now"})") << "Not now";
        QTest::newRow("refused silently") << QByteArray(R"({"success":false})") << "Could not load business types";
        QTest::newRow("others not a list") << QByteArray(R"({"success":true,"others":{"type":"gym"}})")
                                           << "Network error. Please check your connection and try again.";
        QTest::newRow("other not an object") << QByteArray(R"({"success":true,"others":["gym"]})")
                                             << "Network error. Please check your connection and try again.";
        QTest::newRow("features not a list") << QByteArray(R"({"success":true,"others":[{"type":"gym","features":"all"}]})")
                                             << "Network error. Please check your connection and try again.";
    }
    // The code was accepted, so the page moves on to the business type stage even though loading
    // its list fails.
    void failedTypeLoads()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        Harness h;
        h.open();
        h.server.on("POST", kReg + "/verify_otp", jsonReply(200, {{"success", true}}));
        // Raw bytes and not a built object, so the body reaches the page exactly as the row spells
        // it.
        h.server.on("POST", kReg + "/business_types", ScriptedServer::json(200, body));
        QVERIFY(h.registerWith("tok-1"));
        h.typeCode("123456");
        h.click("verifyButton");
        QVERIFY(h.spy->waitFor(message));
        QVERIFY(h.spy->shown(message, kRed));
        QVERIFY(h.idle());
        QVERIFY(h.onBusinessStage());
        QVERIFY(child(h.page, "emptyMessage")); // the lists stay as they were: empty
    }

    // Covers types with nothing to list. The flag for a match is false, so the other types are in
    // view at once and their buttons can be pressed without unfolding.
    void featureDialog()
    {
        Harness h;
        h.open();
        h.server.on("POST", kReg + "/verify_otp", jsonReply(200, {{"success", true}}));
        h.server.on("POST", kReg + "/business_types",
                    jsonReply(200, typesAnswer(type("GYM", "Gym", {"Member records", "Fee reminders", 42}, "Gym Dashboard Features"),
                                               {type("hotel", "Hotel"), type("library", "Library", {}, "Library")}, false)));
        QVERIFY(h.registerWith("tok-1"));
        h.typeCode("123456");
        h.click("verifyButton");
        QVERIFY(waitUntil([&] { return h.onBusinessStage() && !h.loading(); }));
        QWidget *stage = child(h.page, "businessStage");
        // Types without features answer "About" with a message instead.
        QTest::mouseClick(child<QPushButton>(child(stage, "typeCard_hotel"), "aboutButton"), Qt::LeftButton);
        QVERIFY(h.spy->waitFor("Feature details not available for this type"));
        QVERIFY(!child(h.page, "featureDialog"));
        // Forgets the first message. Otherwise the next wait would be met by it and the library's
        // button would go untested. That type has a title, which alone is not enough for a dialog.
        h.spy->bars.clear();
        QTest::mouseClick(child<QPushButton>(child(stage, "typeCard_library"), "aboutButton"), Qt::LeftButton);
        QVERIFY(h.spy->waitFor("Feature details not available for this type"));
    }

    // Opens the list for a type that has features. The entry 42 is a number among texts and is
    // shown as a line like the others.
    void featureDialogLists()
    {
        Harness h;
        h.open();
        h.server.on("POST", kReg + "/verify_otp", jsonReply(200, {{"success", true}}));
        h.server.on("POST", kReg + "/business_types",
                    jsonReply(200, typesAnswer(type("GYM", "Gym Pro", {"Member records", "Fee reminders", 42}, "Gym Dashboard Features"),
                                               {type("hotel", "Hotel")}, true)));
        QVERIFY(h.registerWith("tok-1"));
        h.typeCode("123456");
        h.click("verifyButton");
        QVERIFY(waitUntil([&] { return h.onBusinessStage() && !h.loading(); }));
        QTest::mouseClick(child<QPushButton>(child(h.page, "recommendedCard"), "aboutButton"), Qt::LeftButton);
        auto *dialog = child(h.page, "featureDialog");
        QVERIFY(dialog && dialog->isVisible());
        // Comes from the type's title and not from its name, "Gym Pro".
        QCOMPARE(child<QLabel>(dialog, "featureTitle")->text(), QString("Gym Dashboard Features"));
        // The icon is found although the key was sent as "GYM", so the lookup must not depend on
        // capitals.
        QCOMPARE(child(dialog, "featureIcon")->property("glyph").toString(), QString("fitness_center"));
        QStringList items;
        for (auto *l : dialog->findChildren<QLabel *>("featureItem"))
            items << l->text();
        QCOMPARE(items, (QStringList{"• Member records", "• Fee reminders", "• 42"}));
        tourSnapshot(*h.app.window(), "register-feature-dialog");
        QTest::mouseClick(child<QPushButton>(dialog, "closeButton"), Qt::LeftButton);
        // Closing removes the dialog from the page and does not just hide it, and that may take a
        // turn of the event loop.
        QVERIFY(waitUntil([&] { return !child(h.page, "featureDialog"); }));
    }

    // Follows the last step twice, once refused and once accepted. The refusal has to leave the
    // stage and its buttons usable for the second try.
    void choosingATypeEndsOnLogin()
    {
        Harness h;
        h.open();
        h.server.on("POST", kReg + "/verify_otp", jsonReply(200, {{"success", true}, {"registrationToken", "tok-2"}}));
        h.server.on("POST", kReg + "/business_types",
                    jsonReply(200, typesAnswer(type("gym", "Gym"), {type("HOTEL", "Hotel"), type("library", "Library")}, true)));
        int refusals = 1;
        h.server.on("POST", kReg + "/update_category", [&](const ScriptedServer::Request &) {
            // The value is compared before it is lowered: the first call sees 1 and is refused,
            // the second sees 0 and succeeds.
            if (refusals-- > 0)
                return jsonReply(400, {{"success", false}});
            return jsonReply(200, {{"success", true}});
        });
        QVERIFY(h.registerWith("tok-1"));
        h.typeCode("123456");
        h.click("verifyButton");
        QVERIFY(waitUntil([&] { return h.onBusinessStage() && !h.loading(); }));
        QWidget *stage = child(h.page, "businessStage");
        // With a recommendation present the other cards start folded, and a hidden button cannot
        // be clicked.
        QTest::mouseClick(child<QPushButton>(stage, "othersToggle"), Qt::LeftButton);

        // A refusal keeps the stage.
        QTest::mouseClick(child<QPushButton>(child(stage, "typeCard_hotel"), "selectButton"), Qt::LeftButton);
        QVERIFY(h.spy->waitFor("Failed to update category"));
        QVERIFY(h.idle());
        QVERIFY(h.onBusinessStage());
        // The key goes back in lower case although the server sent "HOTEL". The message for the
        // user, further down, uses the name "Hotel" instead.
        QCOMPARE(h.last("/update_category").json(), QJsonObject({{"category", "hotel"}}));

        QTest::mouseClick(child<QPushButton>(child(stage, "typeCard_hotel"), "selectButton"), Qt::LeftButton);
        QVERIFY(h.endedOnLogin());
        QVERIFY(h.spy->shown("Business type selected: Hotel", kGreen));
        // The choice is confirmed first and the request to log in comes after it; both are caught
        // although the register page is on its way out by then.
        QVERIFY(h.spy->waitFor("Registration complete. Please log in to continue."));
        QVERIFY(h.spy->shown("Registration complete. Please log in to continue.", kGreen));
        QCOMPARE(bearerOf(h.last("/update_category")), QString("Bearer tok-2"));
        QCOMPARE(h.count("/update_category"), 2);
    }

    // One choice locks the buttons of all types and not just the one pressed, so a second category
    // cannot be sent while the first is still open.
    void selectIsOffWhileTheCallRuns()
    {
        Harness h;
        h.open();
        h.server.on("POST", kReg + "/verify_otp", jsonReply(200, {{"success", true}}));
        h.server.on("POST", kReg + "/business_types", jsonReply(200, typesAnswer({}, {type("gym", "Gym"), type("hotel", "Hotel")}, false)));
        h.server.on("POST", kReg + "/update_category", ScriptedServer::Reply{200, {}, "application/json", {}, true});
        QVERIFY(h.registerWith("tok-1"));
        h.typeCode("123456");
        h.click("verifyButton");
        QVERIFY(waitUntil([&] { return h.onBusinessStage() && !h.loading(); }));
        QWidget *stage = child(h.page, "businessStage");
        auto *gym = child<QPushButton>(child(stage, "typeCard_gym"), "selectButton");
        auto *hotel = child<QPushButton>(child(stage, "typeCard_hotel"), "selectButton");
        QTest::mouseClick(gym, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return h.count("/update_category") == 1; }));
        QVERIFY(!gym->isEnabled());
        QVERIFY(!hotel->isEnabled());
        QTest::mouseClick(hotel, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(h.count("/update_category"), 1);
    }

    // ---- the look ------------------------------------------------------------

    void tour_data()
    {
        // At 1280 the form has two columns and the full header. The two smaller widths are both
        // below 440, so they show the single column with the reduced header.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("wide") << 1280 << 720 << "wide";
        QTest::newRow("narrow") << 420 << 820 << "narrow";
        QTest::newRow("compact") << 340 << 720 << "compact";
    }
    // Takes one page through all its stages and stores a picture of each. The checks in between
    // merely make sure that the page is in the state the picture is meant to show.
    void tour()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, suffix);
        Harness h(width, height);
        h.open();
        tourSnapshot(*h.app.window(), "register-details-" + suffix);
        // Leaves a wrong name, a short pin code and a confirmation that does not match; the
        // address for mail is cleared next. The picture thus has fields with and without messages
        // side by side.
        h.fill({{"name", "Asha-2"}, {"pincode", "5600"}, {"confirmPassword", "other"}});
        h.field("email")->clear();
        h.click("registerButton");
        tourSnapshot(*h.app.window(), "register-details-errors-" + suffix);

        h.server.on("POST", kReg + "/register", jsonReply(200, {{"success", true}, {"registrationToken", "t"}}));
        // Puts valid values back, as the wrong ones from the picture before would keep the request
        // from going out.
        h.fill();
        h.click("registerButton");
        QVERIFY(waitUntil([&] { return h.dialogOpen() && !h.loading(); }));
        // Four of six digits, to show a half-filled field. typeCode clears it again before the
        // full code is entered below.
        h.typeCode("4821");
        tourSnapshot(*h.app.window(), "register-otp-" + suffix);

        h.server.on("POST", kReg + "/verify_otp", jsonReply(200, {{"success", true}}));
        const QJsonArray features{"Member records and attendance", "Fee reminders", "Trainer schedules"};
        h.server.on("POST", kReg + "/business_types",
                    jsonReply(200, typesAnswer(type("gym", "Gym", features, "Gym Dashboard Features"),
                                               {type("institute", "Institute", features), type("library", "Library", features),
                                                type("hotel", "Hotel", features)},
                                               true)));
        h.typeCode("482193");
        h.click("verifyButton");
        QVERIFY(waitUntil([&] { return h.onBusinessStage() && !h.loading(); }, 8000));
        QTest::mouseClick(child<QPushButton>(h.page, "othersToggle"), Qt::LeftButton);
        tourSnapshot(*h.app.window(), "register-business-" + suffix);
        // This answer never comes, so the loading layer stays up for the picture. Nothing can
        // follow on this page, which is why it is the last step.
        if (suffix == "wide") {
            // The loading layer over the stage.
            h.server.on("POST", kReg + "/update_category", ScriptedServer::Reply{200, {}, "application/json", {}, true});
            QTest::mouseClick(child<QPushButton>(child(h.page, "recommendedCard"), "selectButton"), Qt::LeftButton);
            // Read without a wait: the layer has to be up by the time the click returns.
            QVERIFY(h.loading());
            tourSnapshot(*h.app.window(), "register-loading-wide");
        }
    }
};

// The test class is declared in a source file and uses Q_OBJECT, so the output of moc has to be
// included here, after the class, for its slots to be found.
TESSA_TEST_MAIN(TestRegisterPage)
#include "test_register_page.moc"

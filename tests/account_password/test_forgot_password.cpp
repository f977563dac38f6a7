// The e-mail page and the new-password page of the forgotten-password flow,
// driven through their widgets against a scripted back end.
#include "password_harness.h"
#include "screens/account/account_screens.h"
#include "screens/account/forgot_password.h"
#include "screens/account/reset_password_page.h"
#include "screens/account/verify_otp_page.h"
#include "test_main.h"
#include "test_pictures.h"

#include <QClipboard>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace {
// Drives the e-mail page and the new-password page with clicks and key presses, then compares the
// widgets, the page stack and the form fields that reached the scripted back end. Each test builds
// its own PasswordHarness, so the stack starts at depth 1 with the login placeholder, and replies
// are scripted before the click that uses them. Calls run asynchronously, so their results are
// read once waitUntil has seen a banner, a button state, a request count or a stack depth. Rows
// write "<hidden>" for a message that must not show. This helper strips markup from a label, so
// that rows hold just the readable text.
QString plain(const QLabel *label)
{
    return label->textFormat() == Qt::PlainText ? label->text() : QTextDocumentFragment::fromHtml(label->text()).toPlainText();
}

QLineEdit *emailField(QWidget *page) { return child<QLineEdit>(page, "emailField"); }
} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. QFETCH looks a
// column up by its name and type, so a renamed or retyped column has to be changed in both slots.
class TestForgotPassword : public QObject
{
    Q_OBJECT
private slots:
    void pageTexts_data()
    {
        // The name column holds a widget's object name, except for "fieldLabels", which stands for
        // all the field captions of the page together.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // 0: e-mail page, 1: code page, 2: new-password page.
        QTest::newRow("email title") << 0 << "pageTitle" << "Forgot Your Password?";
        QTest::newRow("email subtitle") << 0 << "pageSubtitle" << "Enter your registered email and we'll send you a one-time code to reset it.";
        QTest::newRow("email hint") << 0 << "emailField" << "Enter your registered email";
        QTest::newRow("email button") << 0 << "sendOtpButton" << "Send OTP";
        QTest::newRow("email labels") << 0 << "fieldLabels" << "Email Address";
        QTest::newRow("email footer") << 0 << "footerText" << "Remember your password? Login";
        QTest::newRow("code title") << 1 << "pageTitle" << "Verify OTP";
        QTest::newRow("code subtitle") << 1 << "pageSubtitle" << "We've sent a 6-digit code to your email address";
        QTest::newRow("code address") << 1 << "emailText" << "owner@gym.test";
        QTest::newRow("code button") << 1 << "verifyButton" << "Verify OTP";
        QTest::newRow("code prompt") << 1 << "resendPrompt" << "Didn't receive code?";
        QTest::newRow("code link") << 1 << "resendLink" << "Resend OTP";
        QTest::newRow("reset title") << 2 << "pageTitle" << "Reset Your Password";
        QTest::newRow("reset subtitle") << 2 << "pageSubtitle" << "Create a new password for your account";
        QTest::newRow("reset new hint") << 2 << "newPasswordField" << "Enter new password";
        QTest::newRow("reset confirm hint") << 2 << "confirmPasswordField" << "Confirm new password";
        QTest::newRow("reset labels") << 2 << "fieldLabels" << "New Password|Confirm Password";
        QTest::newRow("reset button") << 2 << "resetButton" << "Reset Password";
        QTest::newRow("reset footer") << 2 << "footerText" << "Remember your password? Login";
    }
    void pageTexts()
    {
        QFETCH(int, page);
        QFETCH(QString, name);
        QFETCH(QString, text);
        PasswordHarness h;
        // The cast gives the inner choice a common type, as pointers to two unrelated page classes
        // do not convert to each other.
        QWidget *p = page == 0 ? AccountScreens::createForgotPasswordPage()
                   : page == 1 ? static_cast<QWidget *>(new VerifyOtpPage("owner@gym.test"))
                               : new ResetPasswordPage("owner@gym.test", "tok");
        h.push(p);
        if (name == QLatin1String("fieldLabels")) {
            QStringList labels;
            // Captions are found by their authRole property and joined with a bar, as in "New
            // Password|Confirm Password". The comparison therefore also fixes their number and the
            // order in which findChildren returns them.
            for (QLabel *l : p->findChildren<QLabel *>())
                if (l->property("authRole").toString() == QLatin1String("fieldLabel"))
                    labels << l->text();
            QCOMPARE(labels.join(u'|'), text);
        } else if (auto *edit = qobject_cast<QLineEdit *>(child(p, name))) {
            // For an input field the row's text is its hint, not its content, which is still empty
            // here.
            QCOMPARE(edit->placeholderText(), text);
        } else if (auto *button = qobject_cast<QPushButton *>(child(p, name))) {
            QCOMPARE(button->text(), text);
        } else if (auto *label = qobject_cast<QLabel *>(child(p, name))) {
            QCOMPARE(plain(label), text);
        } else {
            // Reached when the name matches nothing, and also when it matches a widget that is
            // neither a line edit, a push button nor a label.
            QFAIL("no such widget");
        }
    }

    void firstPageHasNoBackButtonOthersDo()
    {
        PasswordHarness h;
        auto *forgot = h.push(AccountScreens::createForgotPasswordPage());
        // For two C strings QCOMPARE compares the characters, not the pointers. The class name is
        // checked as text because the page comes from a factory function.
        QCOMPARE(forgot->metaObject()->className(), "ForgotPasswordPage");
        // Uses findChild directly because the missing button is the expected result here, and
        // child() would log a warning about it.
        QVERIFY(!forgot->findChild<QPushButton *>("backButton"));
        auto *code = h.push(new VerifyOtpPage("owner@gym.test"));
        click(child(code, "backButton"));
        QCOMPARE(h.nav.top(), forgot);
    }

    // --- the e-mail field -------------------------------------------------

    void emailFieldEdits_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");
        // The blank makes 14 characters with the caret at 14. Dropping it leaves 13, so the caret
        // is cut back to 13.
        QTest::newRow("blank at the end dropped") << "user@mail.com" << 13 << " " << false << "user@mail.com" << 13;
        // The caret stays where the edit left it, clamped to the cleaned text.
        QTest::newRow("blank inside dropped") << "user@mail.com" << 4 << " " << false << "user@mail.com" << 5;
        // The paste is 8 characters long and leaves the caret at 8, which is cut to the 6
        // characters that remain.
        QTest::newRow("blanks of a paste dropped") << "" << 0 << " a@b.co " << true << "a@b.co" << 6;
        // Separators and a surplus at-sign are handled unlike blanks: the edit is undone as a
        // whole, and both text and caret are as they were before it.
        QTest::newRow("two addresses refused whole") << "x@y.in" << 6 << "a@b.com,c@d.com" << true << "x@y.in" << 6;
        QTest::newRow("semicolon refused") << "a@b.in" << 6 << ";" << false << "a@b.in" << 6;
        QTest::newRow("second at-sign refused") << "user@mail" << 9 << "@" << false << "user@mail" << 9;
        QTest::newRow("ordinary typing") << "user@mail" << 9 << ".in" << false << "user@mail.in" << 12;
    }
    void emailFieldEdits()
    {
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, after);
        QFETCH(int, caretAfter);
        PasswordHarness h;
        auto *page = h.push(AccountScreens::createForgotPasswordPage());
        QLineEdit *field = emailField(page);
        field->setText(before);
        field->setFocus();
        // Must come after setText, which moves the caret to the end of the text.
        field->setCursorPosition(caret);
        if (pasted) {
            QGuiApplication::clipboard()->setText(typed);
            // A paste reaches the field as one edit holding the whole text, whereas keyClicks
            // makes one edit per character. The row with two addresses depends on this, since it
            // expects no part of the paste to be kept.
            QTest::keySequence(field, QKeySequence::Paste);
        } else {
            QTest::keyClicks(field, typed);
        }
        QCOMPARE(field->text(), after);
        QCOMPARE(field->cursorPosition(), caretAfter);
    }

    void emailOf254CharactersIsTheLongest()
    {
        PasswordHarness h;
        // A refusal keeps the e-mail page on top, so its widgets can still be examined after the
        // call.
        h.backend.script("send_otp", {answer(R"({"status":"error","message":"No account"})")});
        auto *page = h.push(AccountScreens::createForgotPasswordPage());
        QLineEdit *field = emailField(page);
        const QString domain = QStringLiteral("@mail.com");
        // The domain part has 9 characters, so 245 letters go in front of it to make 254.
        const QString address = QString(254 - domain.size(), u'a') + domain;
        field->setFocus();
        QTest::keyClicks(field, address);
        QCOMPARE(field->text().size(), 254);
        QTest::keyClick(field, Qt::Key_X); // the 255th
        QCOMPARE(field->text(), address);
        click(child(page, "sendOtpButton"));
        QVERIFY(waitUntil([&] { return h.backend.calls("send_otp").size() == 1; }));
        QCOMPARE(shownText(page, "emailError"), QStringLiteral("<hidden>"));
        // The address of full length passes validation and is sent uncut.
        QCOMPARE(h.backend.calls("send_otp").first().form().queryItemValue("email", QUrl::FullyDecoded), address);
    }

    void emailValidation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("sent"); // empty: nothing sent
        QTest::newRow("empty") << "" << "Please enter your email address" << "";
        QTest::newRow("no domain") << "user@mail" << "Please enter a valid email address" << "";
        QTest::newRow("no local part") << "@mail.com" << "Please enter a valid email address" << "";
        // The last part of the domain takes 2 to 24 letters. One letter and 25 letters are
        // refused, while 24 letters and the two of "co.in" pass.
        QTest::newRow("one-letter ending") << "user@mail.c" << "Please enter a valid email address" << "";
        QTest::newRow("25-letter ending") << "user@mail." + QString(25, u'a') << "Please enter a valid email address" << "";
        QTest::newRow("24-letter ending") << "user@mail." + QString(24, u'a') << "<hidden>" << "user@mail." + QString(24, u'a');
        QTest::newRow("digit in ending") << "user@mail.c0m" << "Please enter a valid email address" << "";
        QTest::newRow("plus and subdomains") << "first.last+tag@sub.mail.co.in" << "<hidden>" << "first.last+tag@sub.mail.co.in";
        // The address is put into lower case for sending and is not refused for its capitals.
        QTest::newRow("capitals sent lower-case") << "Owner@Gym.TEST" << "<hidden>" << "owner@gym.test";
    }
    void emailValidation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        QFETCH(QString, sent);
        PasswordHarness h;
        h.backend.script("send_otp", {answer(R"({"status":"error","message":"No account"})")});
        auto *page = h.push(AccountScreens::createForgotPasswordPage());
        QTest::keyClicks(emailField(page), typed);
        click(child(page, "sendOtpButton"));
        // An empty sent column selects the refused case, in which the message stands under the
        // field and the page's error banner stays hidden.
        if (sent.isEmpty()) {
            QCOMPARE(shownText(page, "emailError"), error);
            QVERIFY(emailField(page)->property("invalid").toBool());
            // Lets pending events run first, so that a request started by the click gets a chance
            // to show up before the check. All requests are looked at, not just those with the
            // send_otp action.
            QCoreApplication::processEvents();
            QVERIFY(h.backend.server.requests().isEmpty());
            QCOMPARE(errorBanner(page), QStringLiteral("<hidden>"));
        } else {
            // The refusal's banner shows that the call has ended, so the request is certain to be
            // recorded by the time it is read below.
            QVERIFY(waitUntil([&] { return errorBanner(page) == QLatin1String("No account"); }));
            QCOMPARE(shownText(page, "emailError"), error);
            QCOMPARE(h.backend.calls("send_otp").first().form().queryItemValue("email", QUrl::FullyDecoded), sent);
        }
    }

    void validationMessageGoesOnceTheAddressIsFixed()
    {
        PasswordHarness h;
        h.backend.script("send_otp", {answer(R"({"status":"error","message":"No account"})")});
        auto *page = h.push(AccountScreens::createForgotPasswordPage());
        click(child(page, "sendOtpButton"));
        QCOMPARE(shownText(page, "emailError"), QStringLiteral("Please enter your email address"));
        QTest::keyClicks(emailField(page), "owner@gym.test");
        click(child(page, "sendOtpButton"));
        // Checked straight after the click, without waiting for a reply: the old message is gone
        // before the server's answer plays any part.
        QCOMPARE(shownText(page, "emailError"), QStringLiteral("<hidden>"));
        // An unset property also reads as false, so this holds whether the mark is cleared or set
        // to false.
        QVERIFY(!emailField(page)->property("invalid").toBool());
    }

    // --- "Send OTP" ---------------------------------------------------------

    void sendOtpRequest()
    {
        PasswordHarness h;
        h.backend.script("send_otp", {answer(R"({"status":"error","message":"No account"})")});
        auto *page = h.push(AccountScreens::createForgotPasswordPage());
        QTest::keyClicks(emailField(page), "Owner@Gym.test");
        click(child(page, "sendOtpButton"));
        QVERIFY(waitUntil([&] { return h.backend.calls("send_otp").size() == 1; }));
        const auto request = h.backend.calls("send_otp").first();
        QCOMPARE(request.method, QByteArray("POST"));
        // Compares the complete list in the order sent, so an added, missing or moved field fails
        // the test.
        QCOMPARE(ForgotBackend::fields(request), (QStringList{"email=owner@gym.test", "action=send_otp"}));
        QVERIFY(request.header("content-type").startsWith("application/x-www-form-urlencoded"));
        // A missing header reads as empty: the call carries no credentials, as the user is not
        // signed in at this point.
        QVERIFY(request.header("authorization").isEmpty());
    }

    void sendOtpOutcomes_data()
    {
        // The reply itself can be a column because the harness header declares it as a metatype.
        QTest::addColumn<ScriptedServer::Reply>("reply");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("success");
        QTest::addColumn<bool>("opensCodePage");
        const QString generic = AuthFrame::genericError;
        const QString none = QStringLiteral("<hidden>");
        QTest::newRow("sent") << answer(R"({"status":"success","message":"OTP sent to your email"})") << none << "OTP sent to your email" << true;
        // The body decides, not the HTTP status: a 500 whose status field is "success" still opens
        // the code page, and a 404 with "error" shows its own message.
        QTest::newRow("sent, HTTP status ignored") << answer(R"({"status":"success","message":"Sent"})", 500) << none << "Sent" << true;
        // A missing message is allowed. The page simply shows no banner, and the status field
        // still decides whether the code page opens.
        QTest::newRow("sent without message") << answer(R"({"status":"success"})") << none << none << true;
        QTest::newRow("refused") << answer(R"({"status":"error","message":"No account found with this email"})", 404)
                                 << "No account found with this email" << none << false;
        QTest::newRow("refused without message") << answer(R"({"status":"error"})") << none << none << false;
        // The match is exact in case and type. "SUCCESS" and true both count as a refusal, and the
        // message that came with them is shown as the error.
        QTest::newRow("status in capitals is no success") << answer(R"({"status":"SUCCESS","message":"Sent"})") << "Sent" << none << false;
        QTest::newRow("status true is no success") << answer(R"({"status":true,"message":"Sent"})") << "Sent" << none << false;
        // A message of the wrong type spoils the whole answer. Even with the status "success" the
        // generic error is shown and no page opens.
        QTest::newRow("message not text") << answer(R"({"status":"success","message":42})") << generic << none << false;
        QTest::newRow("JSON but not an object") << answer(R"(["success"])") << generic << none << false;
        QTest::newRow("not JSON") << rawReply(502, "<html>Bad gateway</html>") << generic << none << false;
        QTest::newRow("empty body") << rawReply(200, "") << generic << none << false;
        // The server never answers, so it is the program's own time limit that ends the call.
        QTest::newRow("no answer in time") << silentReply() << generic << none << false;
    }
    void sendOtpOutcomes()
    {
        QFETCH(ScriptedServer::Reply, reply);
        QFETCH(QString, error);
        QFETCH(QString, success);
        QFETCH(bool, opensCodePage);
        PasswordHarness h;
        h.backend.script("send_otp", {reply});
        auto *page = h.push(AccountScreens::createForgotPasswordPage());
        auto *button = child<AuthFrame::AuthPrimaryButton>(page, "sendOtpButton");
        QTest::keyClicks(emailField(page), "owner@gym.test");
        click(button);
        // Relies on the button being off right after the click and on again only when the whole
        // run is over. In the success rows that is after the code page has been pushed, as the
        // checks below do not wait for it.
        QVERIFY(waitUntil([&] { return button->isEnabled(); }));
        QCOMPARE(errorBanner(page), error);
        QCOMPARE(successBanner(page), success);
        QVERIFY(!button->isLoading());
        if (opensCodePage) {
            auto *code = h.top<VerifyOtpPage>();
            QVERIFY(code);
            QCOMPARE(child<AuthFrame::ElidedLabel>(code, "emailText")->fullText(), QStringLiteral("owner@gym.test"));
            // Back on the e-mail page: the banner is still there, the button ready.
            click(child(code, "backButton"));
            QCOMPARE(h.nav.top(), page);
            QCOMPARE(successBanner(page), success);
            QVERIFY(button->isEnabled());
        } else {
            QCOMPARE(h.nav.top(), page);
        }
    }

    void noConnectionGivesTheGenericText()
    {
        PasswordHarness h;
        const quint16 port = ScriptedServer::refusingPort();
        // Port 0 would mean that no refusing port was found, and the test could then prove
        // nothing.
        QVERIFY(port);
        // Has to be set before the click, so that the call goes to the refusing port and not to
        // the scripted server.
        h.env.setServiceHost(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
        auto *page = h.push(AccountScreens::createForgotPasswordPage());
        QTest::keyClicks(emailField(page), "owner@gym.test");
        click(child(page, "sendOtpButton"));
        QVERIFY(waitUntil([&] { return errorBanner(page) == AuthFrame::genericError; }));
        QVERIFY(child(page, "sendOtpButton")->isEnabled());
    }

    void buttonIsOffWhileTheCallRunsAndBannersClear()
    {
        PasswordHarness h;
        // The first reply puts up an error banner for the second click to clear. The silent one
        // keeps the second call open while the button is examined, and as the last reply it would
        // also answer a third call.
        h.backend.script("send_otp", {answer(R"({"status":"error","message":"No account"})"), silentReply()});
        auto *page = h.push(AccountScreens::createForgotPasswordPage());
        auto *button = child<AuthFrame::AuthPrimaryButton>(page, "sendOtpButton");
        QTest::keyClicks(emailField(page), "owner@gym.test");
        click(button);
        QVERIFY(waitUntil([&] { return errorBanner(page) == QLatin1String("No account"); }));
        click(button);
        // Waits for the second request to arrive, so the checks below look at a call that is
        // really under way.
        QVERIFY(waitUntil([&] { return h.backend.calls("send_otp").size() == 2; }));
        QVERIFY(!button->isEnabled());
        QVERIFY(button->isLoading());
        QCOMPARE(errorBanner(page), QStringLiteral("<hidden>"));
        click(button);
        // Return in the field is the other way to submit, and it must be blocked just like the
        // button. The count below stays at 2 if both are ignored.
        QTest::keyClick(emailField(page), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(h.backend.calls("send_otp").size(), 2);
    }

    void pageClosedDuringThePauseOpensNothing()
    {
        PasswordHarness h;
        h.backend.script("send_otp", {answer(R"({"status":"success","message":"Sent"})")});
        // A QPointer turns null when the page is deleted, which the wait further down uses to tell
        // that the page is really gone and not merely off the stack.
        QPointer<QWidget> page = h.push(AccountScreens::createForgotPasswordPage());
        QTest::keyClicks(emailField(page), "owner@gym.test");
        click(child(page, "sendOtpButton"));
        // The success banner appears before the code page opens, and the page is closed within
        // that pause.
        QVERIFY(waitUntil([&] { return successBanner(page) == QLatin1String("Sent"); }));
        click(child(page, "footerLink")); // closes the page
        QCOMPARE(h.nav.top(), h.login.data());
        QVERIFY(waitUntil([&] { return page.isNull(); }));
        await(Timing::sleep(1500)); // started after the page's own pause, so it ends after it
        // A code page opened by the leftover pause would make the depth 2.
        QCOMPARE(h.nav.depth(), 1);
        QCOMPARE(h.nav.top(), h.login.data());
    }

    void footerLinkClosesTheEmailPage()
    {
        PasswordHarness h;
        auto *page = h.push(AccountScreens::createForgotPasswordPage());
        click(child(page, "footerLink"));
        QCOMPARE(h.nav.depth(), 1);
        QCOMPARE(h.nav.top(), h.login.data());
    }

    // --- the new-password page ---------------------------------------------

    void passwordValidation_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("passwordError");
        QTest::addColumn<QString>("confirmError");
        const QString ok = QStringLiteral("<hidden>");
        // One click judges both fields, so two messages can stand at the same time.
        QTest::newRow("both empty") << "" << "" << "Please enter new password" << "Please confirm your password";
        // The length rule belongs to the first field. A confirmation that matches a password of 7
        // characters gets no message of its own.
        QTest::newRow("seven characters") << "abcdefg" << "abcdefg" << "Password must be at least 8 characters long" << ok;
        QTest::newRow("confirmation empty") << "abcdefgh" << "" << ok << "Please confirm your password";
        QTest::newRow("differs by a trailing blank") << "abcdefgh" << "abcdefgh " << ok << "Passwords do not match";
        QTest::newRow("differs in case") << "Abcdefgh" << "abcdefgh" << ok << "Passwords do not match";
        QTest::newRow("eight characters") << "abcdefgh" << "abcdefgh" << ok << ok;
        // The plus sign matters as well: in form encoding a bare plus means a blank, so it has to
        // be escaped to arrive as typed.
        QTest::newRow("blanks kept, not trimmed") << " pass word+1 " << " pass word+1 " << ok << ok;
    }
    void passwordValidation()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, passwordError);
        QFETCH(QString, confirmError);
        PasswordHarness h;
        h.backend.script("reset_password", {answer(R"({"status":"error","message":"Link expired"})")});
        auto *page = h.push(new ResetPasswordPage("owner@gym.test", "reset-token-1"));
        QTest::keyClicks(child(page, "newPasswordField"), password);
        QTest::keyClicks(child(page, "confirmPasswordField"), confirmation);
        click(child(page, "resetButton"));
        QCOMPARE(shownText(page, "newPasswordError"), passwordError);
        QCOMPARE(shownText(page, "confirmPasswordError"), confirmError);
        // A row is valid when it expects no message under either field, so no separate column is
        // needed for it.
        const bool valid = passwordError == QLatin1String("<hidden>") && confirmError == QLatin1String("<hidden>");
        if (!valid) {
            QCoreApplication::processEvents();
            QVERIFY(h.backend.server.requests().isEmpty());
            return;
        }
        QVERIFY(waitUntil([&] { return errorBanner(page) == QLatin1String("Link expired"); }));
        const auto request = h.backend.calls("reset_password").first();
        // The token is the one given to the page's constructor. The confirmation is compared
        // within the page and not sent.
        QCOMPARE(ForgotBackend::fields(request),
                 (QStringList{"email=owner@gym.test", "token=reset-token-1", "new_password=" + password, "action=reset_password"}));
        QVERIFY(request.header("authorization").isEmpty());
    }

    void eyeButtonsShowAndHideEachField()
    {
        PasswordHarness h;
        auto *page = h.push(new ResetPasswordPage("owner@gym.test", "tok"));
        auto *pw = child<QLineEdit>(page, "newPasswordField");
        auto *confirm = child<QLineEdit>(page, "confirmPasswordField");
        auto *eye = child<QToolButton>(page, "newPasswordEye");
        QCOMPARE(pw->echoMode(), QLineEdit::Password);
        QCOMPARE(confirm->echoMode(), QLineEdit::Password);
        QCOMPARE(eye->property("shown").toBool(), false);
        click(eye);
        QCOMPARE(pw->echoMode(), QLineEdit::Normal);
        QCOMPARE(eye->property("shown").toBool(), true);
        // Each eye works on its own field, so the confirmation stays masked until its own button
        // is clicked.
        QCOMPARE(confirm->echoMode(), QLineEdit::Password);
        click(child(page, "confirmPasswordEye"));
        QCOMPARE(confirm->echoMode(), QLineEdit::Normal);
        click(eye);
        QCOMPARE(pw->echoMode(), QLineEdit::Password);
        // Hiding the first password again leaves the confirmation readable.
        QCOMPARE(confirm->echoMode(), QLineEdit::Normal);
    }

    void resetOutcomes_data()
    {
        QTest::addColumn<ScriptedServer::Reply>("reply");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("done");
        QTest::newRow("changed") << answer(R"({"status":"success","message":"Password reset successfully"})") << "<hidden>" << true;
        QTest::newRow("refused") << answer(R"({"status":"error","message":"Invalid or expired token"})", 400) << "Invalid or expired token" << false;
        QTest::newRow("not JSON") << rawReply(500, "Internal error") << AuthFrame::genericError << false;
        QTest::newRow("message not text") << answer(R"({"status":"error","message":{"text":"x"}})") << AuthFrame::genericError << false;
        QTest::newRow("no answer in time") << silentReply() << AuthFrame::genericError << false;
    }
    void resetOutcomes()
    {
        QFETCH(ScriptedServer::Reply, reply);
        QFETCH(QString, error);
        QFETCH(bool, done);
        PasswordHarness h;
        h.backend.script("reset_password", {reply});
        // Builds the stack as the real flow would: login, e-mail, code and new-password page, a
        // depth of 4. This lets success be told from a simple step back, which would leave 3.
        h.push(AccountScreens::createForgotPasswordPage());
        h.push(new VerifyOtpPage("owner@gym.test"));
        auto *page = h.push(new ResetPasswordPage("owner@gym.test", "tok"));
        QTest::keyClicks(child(page, "newPasswordField"), "new secret 1");
        QTest::keyClicks(child(page, "confirmPasswordField"), "new secret 1");
        click(child(page, "resetButton"));
        if (done) {
            // Back to the first page of the stack; the flow's pages are gone.
            QVERIFY(waitUntil([&] { return h.nav.depth() == 1; }));
            QCOMPARE(h.nav.top(), h.login.data());
            return;
        }
        // The button is enabled again when a failed call has ended, be it refused, unreadable or
        // timed out.
        QVERIFY(waitUntil([&] { return child(page, "resetButton")->isEnabled(); }));
        QCOMPARE(errorBanner(page), error);
        QCOMPARE(successBanner(page), QStringLiteral("<hidden>"));
        QCOMPARE(h.nav.top(), page);
        // A failure removes no page, so the user can try again from the same form.
        QCOMPARE(h.nav.depth(), 4);
    }

    void resetSuccessShowsItsBannerDuringThePause()
    {
        PasswordHarness h;
        h.backend.script("reset_password", {answer(R"({"status":"success","message":"Password reset successfully"})")});
        auto *page = h.push(new ResetPasswordPage("owner@gym.test", "tok"));
        QTest::keyClicks(child(page, "newPasswordField"), "new secret 1");
        QTest::keyClicks(child(page, "confirmPasswordField"), "new secret 1");
        click(child(page, "resetButton"));
        QVERIFY(waitUntil([&] { return successBanner(page) == QLatin1String("Password reset successfully"); }));
        // The button stays off after the success answer too, so the same reset cannot be sent
        // twice during the pause.
        QVERIFY(!child(page, "resetButton")->isEnabled());
        QCOMPARE(h.nav.top(), page);
        // The page leaves by itself once the pause is over, without another click.
        QVERIFY(waitUntil([&] { return h.nav.depth() == 1; }));
        QCOMPARE(h.nav.top(), h.login.data());
    }

    void resetFooterGoesBackOnePage()
    {
        PasswordHarness h;
        auto *forgot = h.push(AccountScreens::createForgotPasswordPage());
        auto *code = h.push(new VerifyOtpPage("owner@gym.test"));
        auto *page = h.push(new ResetPasswordPage("owner@gym.test", "tok"));
        click(child(page, "footerLink"));
        // The link closes one page and does not jump to the login page: of 4 pages 3 remain, with
        // the code page on top. On the e-mail page the same step happens to lead to the login
        // page.
        QCOMPARE(h.nav.top(), code);
        QCOMPARE(h.nav.depth(), 3);
        Q_UNUSED(forgot);
    }
    // A banner that comes, grows, shrinks or goes changes the card's height:
    // its shadow is drawn again where it was and where it is, so the window
    // shows what a new render of it gives (no dark slab or cut edge left).
    void cardShadowFollowsTheBanner_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1280") << 1280;
        QTest::newRow("420") << 420;
    }
    void cardShadowFollowsTheBanner()
    {
        QFETCH(int, width);
        PasswordHarness h;
        h.app.resize(QSize(width, 720));
        // Long enough to need more lines than "No account", so that the card's height differs
        // between the replies.
        const QByteArray longMessage = "{\"status\":\"error\",\"message\":\"This e-mail address has no account with us. "
                                       "Check it for typing mistakes, or register a new account first.\"}";
        // Replies are used up in turn, so the banner first appears long, then shrinks, then grows
        // again.
        h.backend.script("send_otp", {answer(longMessage), answer(R"({"status":"error","message":"No account"})"),
                                      answer(longMessage)});
        auto *page = h.push(AccountScreens::createForgotPasswordPage());
        auto *button = child<AuthFrame::AuthPrimaryButton>(page, "sendOtpButton");
        QTest::keyClicks(emailField(page), "owner@gym.test");
        emailField(page)->clearFocus(); // no caret blinking between the two pictures
        QWidget &window = *h.app.window();
        // Starts from a settled window with no differing pixel, so that a later difference comes
        // from the banner changes.
        QVERIFY(waitUntil([&] { return TestPictures::pixelsUnlikeANewRender(window) == 0; }));
        auto *card = child(page, "authCard");
        int heightBefore = card->height();
        for (const char *banner : {"long", "short", "long again"}) {
            click(button);
            // The click takes the old banner away and sets the button loading. A visible banner on
            // a button that no longer loads therefore belongs to the new reply. The round's name
            // is passed along to be printed on failure.
            QVERIFY2(waitUntil([&] { return errorBanner(page) != QLatin1String("<hidden>") && !button->isLoading(); }), banner);
            // Without a change in height the shadow would not have to move, and the picture check
            // would prove nothing. Each round is measured against the one before it.
            QVERIFY2(card->height() != heightBefore, banner);
            heightBefore = card->height();
            // Compared once and not polled, unlike the check before the loop, so remains of the
            // old shadow fail the test at once.
            QCOMPARE(TestPictures::pixelsUnlikeANewRender(window), 0);
        }
    }
};

TESSA_TEST_MAIN(TestForgotPassword)
#include "test_forgot_password.moc"

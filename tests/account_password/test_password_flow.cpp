// The whole forgotten-password flow against a scripted back end, and the
// screen tour of its pages and states.
#include "password_harness.h"
#include "screens/account/account_screens.h"
#include "screens/account/forgot_password.h"
#include "screens/account/reset_password_page.h"
#include "screens/account/verify_otp_page.h"
#include "services/auth_service.h"
#include "tour.h"
#include "test_main.h"

namespace {
// Finds a code box by its object name. The index counts from zero, so otpBox0 holds the first
// digit of the code.
OtpBox *flowBox(QWidget *page, int i) { return child<OtpBox>(page, QStringLiteral("otpBox%1").arg(i)); }

// Sends each digit to the box of its own index instead of the focused one, so the helper does not
// depend on the focus moving on. A box that already holds a digit takes no other, so the boxes
// have to be empty for the whole code to go in.
void typeFlowCode(QWidget *page, const QString &code)
{
    for (int i = 0; i < code.size(); ++i)
        QTest::keyClick(flowBox(page, i), code.at(i).toLatin1());
}
} // namespace

// Drives the real pages with key presses and mouse clicks while a scripted back end gives prepared
// replies. A case scripts its replies before the click that sends the request, then waits for a
// page, a banner or a call count before it goes on. The first two cases follow the flow from
// e-mail to new password and check where it ends, one by the requests sent and one by the notice
// on the login screen. The tour pushes the pages itself and pictures the states in between.
class TestPasswordFlow : public QObject
{
    Q_OBJECT
private slots:
    void wholeFlowEndsOnTheFirstPage()
    {
        PasswordHarness h;
        h.backend.script("send_otp", {answer(R"({"status":"success","message":"OTP sent to your email"})")});
        // Replies are used in order: the first check gets the refusal, the second the token. That
        // token has to turn up again in the reset request.
        h.backend.script("verify_otp", {answer(R"({"status":"error","message":"Invalid OTP"})"),
                                        answer(R"({"status":"success","message":"OTP verified","token":"tok-9"})")});
        h.backend.script("reset_password", {answer(R"({"status":"success","message":"Password reset successfully"})")});

        QWidget *forgot = AccountScreens::createForgotPasswordPage();
        h.push(forgot);
        // Typed with capitals on purpose; the requests below are expected to carry the address in
        // lower case.
        QTest::keyClicks(child(forgot, "emailField"), "Owner@Gym.test");
        click(child(forgot, "sendOtpButton"));
        QVERIFY(waitUntil([&] { return h.top<VerifyOtpPage>() != nullptr; }));
        auto *code = h.top<VerifyOtpPage>();

        // The wrong code comes first to show that a refusal keeps the user on the page and that a
        // second try still works.
        typeFlowCode(code, "111111");
        click(child(code, "verifyButton"));
        QVERIFY(waitUntil([&] { return errorBanner(code) == QLatin1String("Invalid OTP"); }));
        // Can be typed straight away because the refusal has emptied the boxes. Were 111111 still
        // there, the new digits would be refused and the old code sent again.
        typeFlowCode(code, "482913");
        click(child(code, "verifyButton"));
        QVERIFY(waitUntil([&] { return h.top<ResetPasswordPage>() != nullptr; }));
        auto *reset = h.top<ResetPasswordPage>();
        // Login, e-mail, code and new-password page: each step is stacked on the one before, none
        // replaces it.
        QCOMPARE(h.nav.depth(), 4);

        QTest::keyClicks(child(reset, "newPasswordField"), "Fresh pass 2024");
        QTest::keyClicks(child(reset, "confirmPasswordField"), "Fresh pass 2024");
        click(child(reset, "resetButton"));
        // Success takes all three pages of the flow off at once, from depth 4 to depth 1.
        QVERIFY(waitUntil([&] { return h.nav.depth() == 1; }));
        // Compares pointers, so the login page has to be the very one the flow started from, not a
        // new one.
        QCOMPARE(h.nav.top(), h.login.data());

        QStringList sent;
        // Collects the requests in order of arrival, one line of fields for each. Comparing the
        // whole list also catches a request sent twice or one nobody asked for, which a check of
        // single requests would miss.
        for (const auto &r : h.backend.server.requestsTo(kForgotPath))
            sent << ForgotBackend::fields(r).join(u'&');
        QCOMPARE(sent, (QStringList{"email=owner@gym.test&action=send_otp",
                                    "email=owner@gym.test&otp=111111&action=verify_otp",
                                    "email=owner@gym.test&otp=482913&action=verify_otp",
                                    "email=owner@gym.test&token=tok-9&new_password=Fresh pass 2024&action=reset_password"}));
    }

    // A reset that returns to the login screen leaves no word there on a
    // session that ended before it.
    void resetLeavesNoStaleNoticeOnTheLoginScreen()
    {
        PasswordHarness h;
        h.backend.script("send_otp", {answer(R"({"status":"success","message":"OTP sent to your email"})")});
        h.backend.script("verify_otp", {answer(R"({"status":"success","message":"OTP verified","token":"tok-9"})")});
        h.backend.script("reset_password", {answer(R"({"status":"success","message":"Password reset successfully"})")});
        // Has to be set before the login screen is created and shown. The wait below then proves
        // that the notice was really there, without which the empty notice at the end would say
        // nothing.
        SessionEvents::instance().setLossReason(QStringLiteral("Session expired. Please login again."));
        QWidget *login = AccountScreens::createLoginScreen();
        // Puts the real login screen at the bottom of the stack in place of the harness's own
        // page, as the notice and the link are needed here.
        h.nav.resetTo(login);
        QVERIFY(waitUntil([&] { return h.app.loginNotice() == QLatin1String("Session expired. Please login again."); }));

        click(child(login, "forgotPassword"));
        QVERIFY(waitUntil([&] { return h.top<ForgotPasswordPage>() != nullptr; }));
        auto *forgot = h.top<ForgotPasswordPage>();
        QTest::keyClicks(child(forgot, "emailField"), "owner@gym.test");
        click(child(forgot, "sendOtpButton"));
        QVERIFY(waitUntil([&] { return h.top<VerifyOtpPage>() != nullptr; }));
        auto *code = h.top<VerifyOtpPage>();
        typeFlowCode(code, "482913");
        click(child(code, "verifyButton"));
        QVERIFY(waitUntil([&] { return h.top<ResetPasswordPage>() != nullptr; }));
        auto *reset = h.top<ResetPasswordPage>();
        QTest::keyClicks(child(reset, "newPasswordField"), "Fresh pass 2024");
        QTest::keyClicks(child(reset, "confirmPasswordField"), "Fresh pass 2024");
        click(child(reset, "resetButton"));
        QVERIFY(waitUntil([&] { return h.nav.depth() == 1; }));
        QCOMPARE(h.nav.top(), login);
        // The notice is expected to be absent, and a check made at once could pass before a late
        // one appears. Settling first gives it the chance to show up.
        h.app.settle();
        QCOMPARE(h.app.loginNotice(), QString());
    }

    // Runs the tour once for each window size. The suffix keeps the pictures apart: the first one
    // is forgot-password-email when wide and forgot-password-email-narrow when narrow.
    void screenTour_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("wide") << QSize(1280, 720) << "";
        QTest::newRow("narrow") << QSize(400, 860) << "-narrow";
    }
    // Goes through the states in one run, with new pages stacked on the old ones. The picture is
    // of the whole window, so it shows the page on top, and each state has to be reached before
    // its picture is taken.
    void screenTour()
    {
        QFETCH(QSize, size);
        QFETCH(QString, suffix);
        PasswordHarness h;
        h.app.resize(size);
        auto snap = [&](const QString &name) { tourSnapshot(*h.app.window(), QStringLiteral("forgot-password-") + name + suffix); };

        // The e-mail page: empty, refused address, back-end refusal, busy.
        h.backend.script("send_otp", {answer(R"({"status":"error","message":"No account found with this email address."})"), silentReply()});
        QWidget *forgot = h.push(AccountScreens::createForgotPasswordPage());
        snap("email");
        // The address has no dot after the @, so the page refuses it without a request. That is
        // why two calls, not three, are awaited further down.
        QTest::keyClicks(child(forgot, "emailField"), "owner@gym");
        click(child(forgot, "sendOtpButton"));
        snap("email-invalid");
        QTest::keyClicks(child(forgot, "emailField"), ".test");
        click(child(forgot, "sendOtpButton"));
        QVERIFY(waitUntil([&] { return errorBanner(forgot) != QLatin1String("<hidden>"); }));
        snap("email-refused");
        click(child(forgot, "sendOtpButton"));
        // The second reply is a silent one, so the request stays open and the page stays busy for
        // the picture.
        QVERIFY(waitUntil([&] { return h.backend.calls("send_otp").size() == 2; }));
        snap("email-sending");

        // The code page: fresh, wrong codes, locked, long cooldown.
        h.backend.script("verify_otp", {answer(R"({"status":"error","message":"Invalid OTP. Please check the code and try again."})")});
        // Pushed directly, as the open request above will not lead here. The long address shows
        // how the page copes with it in the narrow window.
        auto *code = h.push(new VerifyOtpPage("owner.of.a.rather.long.business.name@gymnasium-example.test"));
        snap("code");
        // One scripted reply serves all four checks, since the last reply keeps being given. Four
        // failures out of six tries leave two, the point at which the attempts line turns red and
        // bold.
        for (int i = 0; i < 4; ++i) {
            typeFlowCode(code, "111111");
            click(child(code, "verifyButton"));
            // The call count alone is reached before the answer is handled. The button coming back
            // on shows that the boxes are empty again and the next code can be typed.
            QVERIFY(waitUntil([&] { return h.backend.calls("verify_otp").size() == i + 1 && child(code, "verifyButton")->isEnabled(); }));
        }
        typeFlowCode(code, "4829");
        snap("code-wrong");
        h.backend.script("verify_otp", {answer(R"({"status":"error","message":"Too many failed attempts. Please try again later.","locked":true,"remaining_time":5400})")});
        // The first four boxes still hold 4829 and take no more, so just the 1 and the 3 go in and
        // the code reads 482913.
        typeFlowCode(code, "482913");
        click(child(code, "verifyButton"));
        QVERIFY(waitUntil([&] { return shownText(code, "lockLabel") != QLatin1String("<hidden>"); }));
        snap("code-locked");

        h.backend.script("resend_otp", {answer(R"({"status":"error","message":"Maximum resend attempts reached. Try again later.","remaining_time":600,"cooldown_type":"long"})")});
        // Needs a new page, because a locked one keeps its resend link switched off.
        auto *cooling = h.push(new VerifyOtpPage("owner@gym.test"));
        QVERIFY(waitUntil([&] { return !child(cooling, "resendLink")->isHidden(); }));
        snap("code-resend-ready");
        click(child(cooling, "resendLink"));
        QVERIFY(waitUntil([&] { return errorBanner(cooling) != QLatin1String("<hidden>"); }));
        snap("code-long-cooldown");

        // The new-password page: empty, refused fields with one shown, success.
        h.backend.script("reset_password", {answer(R"({"status":"success","message":"Your password has been reset successfully."})")});
        auto *reset = h.push(new ResetPasswordPage("owner@gym.test", "tok"));
        snap("reset");
        QTest::keyClicks(child(reset, "newPasswordField"), "short");
        QTest::keyClicks(child(reset, "confirmPasswordField"), "shorter");
        // Reveals the first field alone, so the picture has one readable and one masked password.
        click(child(reset, "newPasswordEye"));
        click(child(reset, "resetButton"));
        snap("reset-invalid");
        // Replaces the refused text; key presses would be added to it.
        child<QLineEdit>(reset, "newPasswordField")->setText("long enough 1");
        child<QLineEdit>(reset, "confirmPasswordField")->setText("long enough 1");
        click(child(reset, "resetButton"));
        // The picture must be taken while the banner is up, as the page leaves soon after a
        // success.
        QVERIFY(waitUntil([&] { return successBanner(reset) != QLatin1String("<hidden>"); }));
        snap("reset-done");
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// after it, or the program does not link.
TESSA_TEST_MAIN(TestPasswordFlow)
#include "test_password_flow.moc"

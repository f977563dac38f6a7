// The code page of the forgotten-password flow: code boxes, the page's own
// lockout, the back end's lockouts and the resend countdowns.
#include "password_harness.h"
#include "screens/account/forgot_password.h"
#include "screens/account/reset_password_page.h"
#include "screens/account/verify_otp_page.h"
#include "ui/spinner.h"
#include "test_main.h"

#include <QClipboard>

using AuthFrame::Colors::errorRed;
using AuthFrame::Colors::grey;

namespace {
const QString kEmail = QStringLiteral("owner@gym.test");
// What the harness gives for a label or banner that is not shown. One comparison can thus check
// the text and whether it is visible.
const QString kHidden = QStringLiteral("<hidden>");
// An ordinary refusal with neither a lock nor a waiting time in it. The page counts it as one
// failed try, so a lock that follows from this reply alone is the page's own.
const QByteArray kWrong = R"({"status":"error","message":"Invalid OTP"})";

OtpBox *box(QWidget *page, int i) { return child<OtpBox>(page, QStringLiteral("otpBox%1").arg(i)); }

// The six boxes as one text, "_" for an empty box.
QString boxes(QWidget *page)
{
    QString out;
    // Keeps the positions, which joining the texts alone would lose: a lone 7 in the fourth box
    // gives ___7__, not 7.
    for (int i = 0; i < 6; ++i)
        out += box(page, i)->text().isEmpty() ? QStringLiteral("_") : box(page, i)->text();
    return out;
}

// Gives -1 when the focus is on none of the boxes, for example on a button.
int focusedBox(QWidget *page)
{
    for (int i = 0; i < 6; ++i)
        if (QApplication::focusWidget() == box(page, i))
            return i;
    return -1;
}

// Aims each key at its own box, whatever has the focus. A short code leaves the remaining boxes as
// they are, and a box that is already full ignores its key.
void typeCode(QWidget *page, const QString &code)
{
    for (int i = 0; i < code.size(); ++i)
        QTest::keyClick(box(page, i), code.at(i).toLatin1());
}

QString lockLine(QWidget *page) { return shownText(page, "lockLabel"); }

// Opens the code page with the e-mail page beneath it, as in the real flow, but without asking for
// a code. The server has therefore seen no request yet, which lets tests check that nothing was
// sent.
VerifyOtpPage *openCodePage(PasswordHarness &h)
{
    h.push(new ForgotPasswordPage);
    return h.push(new VerifyOtpPage(kEmail));
}

// Submits a code and waits for the check to end.
void submit(PasswordHarness &h, QWidget *page, const QString &code)
{
    // Taken before the click, so the helper can be used several times in one test and always waits
    // for exactly one more call.
    const int before = int(h.backend.calls("verify_otp").size());
    typeCode(page, code);
    auto *button = child<AuthFrame::AuthPrimaryButton>(page, "verifyButton");
    click(button);
    // Both conditions are needed: the button stops loading after the call has arrived, and before
    // the click it is not loading either. Waiting for the button to be enabled would not do,
    // because a lockout leaves it off after the check has ended.
    QVERIFY(waitUntil([&] { return h.backend.calls("verify_otp").size() == before + 1 && !button->isLoading(); }));
}

// Waits out the countdown that starts when the page opens. Tests that need the link call this
// before clicking it.
void waitForResendLink(QWidget *page)
{
    QVERIFY(waitUntil([&] { return !child(page, "resendLink")->isHidden(); }));
}
} // namespace

// Opens the code page on a scripted back end and checks what it shows after each kind of answer.
// Three things run side by side on that page and are tested alone and together: the check of a
// code with its count of failures, the lockout, and the resend countdown. Most cases go through
// submit, which returns once the answer has been handled, so the labels can be read directly
// afterwards. Lockouts and countdowns are waited for by the text they show.
class TestVerifyOtp : public QObject
{
    Q_OBJECT
private slots:
    void resendIsNotOfferedAtFirst()
    {
        PasswordHarness h;
        auto *page = openCodePage(h);
        // The countdown starts at 90 seconds as soon as the page opens, since a code has just been
        // sent. It is written as 1m 30s in both lines.
        QCOMPARE(shownText(page, "resendWait"), QStringLiteral("Wait 1m 30s"));
        QCOMPARE(shownText(page, "resendNote"), QStringLiteral("You can resend OTP in 1m 30s"));
        QCOMPARE(textColour(child(page, "resendWait")), grey);
        QVERIFY(child(page, "resendLink")->isHidden());
        QCOMPARE(shownText(page, "attemptsLabel"), kHidden);
        QCOMPARE(lockLine(page), kHidden);
        QCOMPARE(errorBanner(page), kHidden);
    }

    void resendIsOfferedOnceTheCountdownEnds()
    {
        PasswordHarness h;
        auto *page = openCodePage(h);
        // Nothing is clicked here: the end of the countdown alone has to swap the waiting text for
        // the link.
        waitForResendLink(page);
        QVERIFY(child(page, "resendLink")->isEnabled());
        QCOMPARE(shownText(page, "resendWait"), kHidden);
        QCOMPARE(shownText(page, "resendNote"), kHidden);
    }

    // --- the code boxes -----------------------------------------------------

    void codeBoxes_data()
    {
        QTest::addColumn<QString>("start"); // "_" for an empty box
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("action"); // key:<c>, backspace, paste:<text>
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("focusAfter");
        // Boxes count from 0, so the key lands in the fourth box and the focus goes to the fifth.
        QTest::newRow("digit moves on") << "______" << 3 << "key:7" << "___7__" << 4;
        // A single key press both empties the box and steps back, so a run of backspaces can clear
        // the code from its end.
        QTest::newRow("deleting a digit moves back") << "___7__" << 3 << "backspace" << "______" << 2;
        QTest::newRow("deleting in the first box stays") << "1_____" << 0 << "backspace" << "______" << 0;
        // The digit before it is kept: backspace does not reach into the box on the left.
        QTest::newRow("backspace in an empty box does nothing") << "12____" << 2 << "backspace" << "12____" << 2;
        QTest::newRow("letters refused") << "______" << 0 << "key:a" << "______" << 0;
        QTest::newRow("a full box takes no more") << "1_____" << 0 << "key:2" << "1_____" << 0;
        QTest::newRow("last box keeps the focus") << "12345_" << 5 << "key:6" << "123456" << 5;
        // A full code is laid out from the first box even though the paste happens in the third.
        // Starting at the focused box would leave room for four digits only.
        QTest::newRow("pasted code fills all boxes") << "______" << 2 << "paste:482913" << "482913" << 5;
        // Blanks and dashes are dropped, which leaves six digits. They replace the whole content,
        // the 9 in the first box included.
        QTest::newRow("pasted code with blanks and dashes") << "9_____" << 0 << "paste: 482-913 " << "482913" << 5;
        // Fewer than six digits start at the focused box instead: 2 and 3 go into boxes 1 and 2,
        // and the focus lands on box 3, the next empty one.
        QTest::newRow("pasted part fills from the box") << "1_____" << 1 << "paste:2 3" << "123___" << 3;
        QTest::newRow("paste without digits does nothing") << "1_____" << 1 << "paste:abc" << "1_____" << 1;
    }
    void codeBoxes()
    {
        QFETCH(QString, start);
        QFETCH(int, focus);
        QFETCH(QString, action);
        QFETCH(QString, end);
        QFETCH(int, focusAfter);
        PasswordHarness h;
        auto *page = openCodePage(h);
        // The texts are set first and the focus last, so the starting focus is the one in the row
        // whatever setting the texts may do to it.
        for (int i = 0; i < 6; ++i)
            box(page, i)->setText(start.at(i) == u'_' ? QString() : QString(start.at(i)));
        box(page, focus)->setFocus();
        QCOMPARE(focusedBox(page), focus);
        QCOMPARE(box(page, focus)->cursorPosition(), box(page, focus)->text().size()); // caret after the digit
        // The action's prefix picks the kind of input, and what follows is its data: the character
        // at index 4 comes after "key:", the text from index 6 after "paste:".
        if (action.startsWith(QLatin1String("key:"))) {
            QTest::keyClick(box(page, focus), action.at(4).toLatin1());
        } else if (action == QLatin1String("backspace")) {
            QTest::keyClick(box(page, focus), Qt::Key_Backspace);
        } else {
            // Goes through the real clipboard and the platform's paste shortcut, so the page's own
            // handling of a paste is tested and not a direct call to it.
            QGuiApplication::clipboard()->setText(action.mid(6));
            QTest::keySequence(box(page, focus), QKeySequence::Paste);
        }
        QCOMPARE(boxes(page), end);
        QCOMPARE(focusedBox(page), focusAfter);
        QVERIFY(h.backend.server.requests().isEmpty()); // a full code is not sent by itself
    }

    void fiveDigitsAreNotACode()
    {
        PasswordHarness h;
        auto *page = openCodePage(h);
        typeCode(page, "12345");
        click(child(page, "verifyButton"));
        // Readable right after the click, with no waiting, because the page checks the length
        // itself before it sends anything.
        QCOMPARE(errorBanner(page), QStringLiteral("Please enter a valid 6-digit OTP"));
        // Gives a request sent by mistake a chance to reach the server; without it the empty list
        // would prove little.
        QCoreApplication::processEvents();
        QVERIFY(h.backend.server.requests().isEmpty());
    }

    void checkRequest()
    {
        PasswordHarness h;
        h.backend.script("verify_otp", {answer(kWrong)});
        auto *page = openCodePage(h);
        // The leading zero matters: a code handled as a number would go out as 48213.
        submit(h, page, "048213");
        const auto request = h.backend.calls("verify_otp").first();
        QCOMPARE(ForgotBackend::fields(request), (QStringList{"email=" + kEmail, "otp=048213", "action=verify_otp"}));
        // The user is not signed in during this flow, so no authorization header may go along.
        QVERIFY(request.header("authorization").isEmpty());
    }

    // --- wrong codes and the page's own lockout -------------------------------

    void wrongCodesCountDown()
    {
        PasswordHarness h;
        h.backend.script("verify_otp", {answer(kWrong)});
        auto *page = openCodePage(h);
        auto *attempts = child<QLabel>(page, "attemptsLabel");
        // Stops at five because the sixth failure locks the page, which has its own test.
        for (int failures = 1; failures <= 5; ++failures) {
            submit(h, page, "111111");
            // The page allows six tries: the first failure leaves 5 and the fifth leaves 1. The
            // line is grey at 5, 4 and 3, and red and bold at 2 and 1.
            const int left = 6 - failures;
            QCOMPARE(shownText(page, "attemptsLabel"), QStringLiteral("Attempts remaining: %1").arg(left));
            // Red and bold once two or fewer remain.
            QCOMPARE(textColour(attempts), left <= 2 ? errorRed : grey);
            QCOMPARE(attempts->font().bold(), left <= 2);
            QCOMPARE(errorBanner(page), QStringLiteral("Invalid OTP"));
            // The emptied boxes and the focus on the first one let the next code be typed at once.
            // The next round of this loop depends on it too.
            QCOMPARE(boxes(page), QStringLiteral("______"));
            QCOMPARE(focusedBox(page), 0);
            QCOMPARE(lockLine(page), kHidden);
        }
    }

    void sixthWrongCodeLocksForAnHour()
    {
        PasswordHarness h;
        h.backend.script("verify_otp", {answer(kWrong)});
        auto *page = openCodePage(h);
        for (int i = 0; i < 5; ++i)
            submit(h, page, "111111");
        // The back end answers as before, with no word of a lock. It is the page's own count
        // reaching six that locks it, and its message takes the place of "Invalid OTP".
        submit(h, page, "111111");
        QCOMPARE(errorBanner(page), QStringLiteral("Too many failed attempts. Account locked for 1 hour."));
        // A full hour is written as 1h, with no minutes or seconds after it.
        QCOMPARE(lockLine(page), QStringLiteral("\U0001F512 Account locked for 1h"));
        QCOMPARE(textColour(child(page, "lockLabel")), errorRed);
        QCOMPARE(shownText(page, "attemptsLabel"), kHidden);
        auto *button = child<QPushButton>(page, "verifyButton");
        QCOMPARE(button->text(), QStringLiteral("Locked"));
        QVERIFY(!button->isEnabled());
        for (int i = 0; i < 6; ++i)
            QVERIFY(!box(page, i)->isEnabled());
        // One second later 3599 seconds are left, which is 59 minutes and 59 seconds. This shows
        // that the lock is counting down and is not a fixed text.
        QVERIFY(waitUntil([&] { return lockLine(page) == QStringLiteral("\U0001F512 Account locked for 59m 59s"); }));
        // The sixth code was still sent and checked; the lock follows from its answer and does not
        // stop it beforehand.
        QCOMPARE(h.backend.calls("verify_otp").size(), 6);
    }

    void ownLockoutEnds()
    {
        PasswordHarness h;
        h.backend.script("verify_otp", {answer(kWrong)});
        auto *page = openCodePage(h);
        for (int i = 0; i < 5; ++i)
            submit(h, page, "111111");
        submit(h, page, "111111");
        // Makes sure the page is locked, as the wait for a hidden lock line below would otherwise
        // succeed at once.
        QVERIFY(!lockLine(page).startsWith(kHidden));
        // The lock runs down from a full hour here, so this wait is given a limit of its own.
        QVERIFY(waitUntil([&] { return lockLine(page) == kHidden; }, 60000));
        QCOMPARE(errorBanner(page), QStringLiteral("Lockout expired. Please try again."));
        auto *button = child<QPushButton>(page, "verifyButton");
        QCOMPARE(button->text(), QStringLiteral("Verify OTP"));
        QVERIFY(button->isEnabled());
        QVERIFY(box(page, 0)->isEnabled());
        // The boxes can be used again and the first has the focus, so the user can type without
        // clicking.
        QCOMPARE(focusedBox(page), 0);
        // Six fresh tries: the first wrong code leaves five.
        submit(h, page, "111111");
        QCOMPARE(shownText(page, "attemptsLabel"), QStringLiteral("Attempts remaining: 5"));
    }

    // --- the back end's lockout -------------------------------------------------

    void lockedAnswer_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");
        // A lock without a time still has to end at some point, so the page takes an hour.
        QTest::newRow("no time given: an hour") << QByteArray(R"({"status":"error","message":"Too many attempts","locked":true})") << "1h";
        QTest::newRow("45 s") << QByteArray(R"({"status":"error","message":"Too many attempts","locked":true,"remaining_time":45})") << "45s";
        // Zero is a time that was given, not a missing one: it shows 0s and does not become an
        // hour.
        QTest::newRow("0 s") << QByteArray(R"({"status":"error","message":"Too many attempts","locked":true,"remaining_time":0})") << "0s";
        // Below an hour the seconds are shown even when they are zero, so 60 gives 1m 0s.
        QTest::newRow("60 s") << QByteArray(R"({"status":"error","message":"Too many attempts","locked":true,"remaining_time":60})") << "1m 0s";
        QTest::newRow("125 s") << QByteArray(R"({"status":"error","message":"Too many attempts","locked":true,"remaining_time":125})") << "2m 5s";
        QTest::newRow("3599 s") << QByteArray(R"({"status":"error","message":"Too many attempts","locked":true,"remaining_time":3599})") << "59m 59s";
        // From an hour on, the form changes to hours and minutes, and minutes that are zero are
        // left out.
        QTest::newRow("3600 s") << QByteArray(R"({"status":"error","message":"Too many attempts","locked":true,"remaining_time":3600})") << "1h";
        QTest::newRow("3660 s") << QByteArray(R"({"status":"error","message":"Too many attempts","locked":true,"remaining_time":3660})") << "1h 1m";
        QTest::newRow("5400 s") << QByteArray(R"({"status":"error","message":"Too many attempts","locked":true,"remaining_time":5400})") << "1h 30m";
        // 7265 is two hours, one minute and five seconds; from an hour on, the five seconds are
        // not shown.
        QTest::newRow("7265 s: seconds dropped") << QByteArray(R"({"status":"error","message":"Too many attempts","locked":true,"remaining_time":7265})") << "2h 1m";
        // A number written with a decimal point counts as whole when its fraction is zero. Compare
        // 1.5 among the unusable answers below, which is refused.
        QTest::newRow("as 125.0") << QByteArray(R"({"status":"error","message":"Too many attempts","locked":true,"remaining_time":125.0})") << "2m 5s";
    }
    void lockedAnswer()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        PasswordHarness h;
        // The wrong code comes first so that there is a failure count on show, which the lock then
        // has to hide.
        h.backend.script("verify_otp", {answer(kWrong), answer(reply)});
        auto *page = openCodePage(h);
        submit(h, page, "111111");
        // Differs from the first code, so the boxes checked below can only hold the code of the
        // locked answer.
        submit(h, page, "222222");
        // The back end's words are shown as they are; the page's own lockout message belongs to
        // its own count.
        QCOMPARE(errorBanner(page), QStringLiteral("Too many attempts"));
        QCOMPARE(lockLine(page), QStringLiteral("\U0001F512 Account locked for ") + shown);
        QCOMPARE(child<QPushButton>(page, "verifyButton")->text(), QStringLiteral("Locked"));
        // The code and the failure count stay as they were.
        QCOMPARE(boxes(page), QStringLiteral("222222"));
        QVERIFY(!box(page, 0)->isEnabled());
        QCOMPARE(shownText(page, "attemptsLabel"), kHidden);
    }

    void lockCountsDownEachSecond()
    {
        PasswordHarness h;
        h.backend.script("verify_otp", {answer(R"({"status":"error","message":"Locked","locked":true,"remaining_time":125})")});
        auto *page = h.push(new VerifyOtpPage(kEmail));
        submit(h, page, "111111");
        // Read as soon as the answer has been handled, before the first second has passed: 125
        // seconds are 2m 5s, and the next tick makes it 2m 4s.
        QCOMPARE(lockLine(page), QStringLiteral("\U0001F512 Account locked for 2m 5s"));
        QVERIFY(waitUntil([&] { return lockLine(page) == QStringLiteral("\U0001F512 Account locked for 2m 4s"); }));
    }

    void lockoutFromTheBackEndEnds()
    {
        PasswordHarness h;
        // Three replies in order: a failure to be forgotten, a lock of two seconds that ends
        // within the test, and a failure to show where the count starts again.
        h.backend.script("verify_otp", {answer(kWrong), answer(R"({"status":"error","message":"Locked","locked":true,"remaining_time":2})"), answer(kWrong)});
        auto *page = openCodePage(h);
        submit(h, page, "111111");
        submit(h, page, "222222");
        QVERIFY(waitUntil([&] { return errorBanner(page) == QLatin1String("Lockout expired. Please try again."); }));
        QCOMPARE(lockLine(page), kHidden);
        // The locked page kept the code it was given. The boxes are emptied when the lock ends,
        // together with the focus returning to the first one.
        QCOMPARE(boxes(page), QStringLiteral("______"));
        QCOMPARE(focusedBox(page), 0);
        QVERIFY(child(page, "verifyButton")->isEnabled());
        // The count starts again after a lockout.
        submit(h, page, "333333");
        // With the failure before the lock still counted, two of six tries would be gone and this
        // would read 4.
        QCOMPARE(shownText(page, "attemptsLabel"), QStringLiteral("Attempts remaining: 5"));
    }

    void unusableCheckAnswers_data()
    {
        QTest::addColumn<ScriptedServer::Reply>("reply");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("attempts");
        QTest::addColumn<QString>("code");
        // An answer the page cannot use gets this one general text, whatever was wrong with it.
        const QString generic = AuthFrame::genericError;
        QTest::newRow("not JSON") << rawReply(500, "oops") << generic << kHidden << "111111";
        // The server takes the request and says nothing, so the check ends when the client gives
        // up waiting.
        QTest::newRow("no answer in time") << silentReply() << generic << kHidden << "111111";
        QTest::newRow("message not text") << answer(R"({"status":"error","message":7})") << generic << kHidden << "111111";
        // A time of the wrong type spoils the whole answer. The page neither locks for the default
        // hour nor shows the message that came with it.
        QTest::newRow("remaining_time as text") << answer(R"({"status":"error","message":"Locked","locked":true,"remaining_time":"125"})")
                                                << generic << kHidden << "111111";
        // Seconds have to be whole. 1.5 is not rounded; the answer as a whole is refused.
        QTest::newRow("remaining_time with a fraction") << answer(R"({"status":"error","message":"Locked","locked":true,"remaining_time":1.5})")
                                                        << generic << kHidden << "111111";
        // Only the boolean true locks; anything else is a wrong code.
        QTest::newRow("locked as text") << answer(R"({"status":"error","message":"Invalid OTP","locked":"true"})")
                                        << "Invalid OTP" << "Attempts remaining: 5" << "______";
    }
    // An unusable answer says nothing about the code itself. So no try is used up, the code stays
    // in the boxes and the button comes back on, which lets the user send the same code again. The
    // row with "locked" as text differs: it is a usable refusal and costs one try.
    void unusableCheckAnswers()
    {
        QFETCH(ScriptedServer::Reply, reply);
        QFETCH(QString, error);
        QFETCH(QString, attempts);
        QFETCH(QString, code);
        PasswordHarness h;
        h.backend.script("verify_otp", {reply});
        auto *page = openCodePage(h);
        submit(h, page, "111111");
        QCOMPARE(errorBanner(page), error);
        QCOMPARE(shownText(page, "attemptsLabel"), attempts);
        QCOMPARE(boxes(page), code);
        QCOMPARE(lockLine(page), kHidden);
        QVERIFY(child(page, "verifyButton")->isEnabled());
    }

    // --- a good code -------------------------------------------------------------

    void goodCodeOpensTheResetPageWithItsToken()
    {
        PasswordHarness h;
        // The wrong code before the good one leaves a count of five on the page, so that there is
        // something for the good code to reset.
        h.backend.script("verify_otp", {answer(kWrong), answer(R"({"status":"success","message":"OTP verified","token":"reset-77"})")});
        // Refused on purpose: a success would close the flow, while a refusal keeps the reset page
        // open so the test can go back from it.
        h.backend.script("reset_password", {answer(R"({"status":"error","message":"Try later"})")});
        auto *page = openCodePage(h);
        submit(h, page, "111111");
        QCOMPARE(shownText(page, "attemptsLabel"), QStringLiteral("Attempts remaining: 5"));
        // Not done through submit, which waits for the button on this page; what matters here is
        // that the next page opens.
        typeCode(page, "482913");
        click(child(page, "verifyButton"));
        QVERIFY(waitUntil([&] { return h.top<ResetPasswordPage>() != nullptr; }));
        // Read from the code page, which still exists beneath the reset page with its banner
        // unchanged.
        QCOMPARE(successBanner(page), QStringLiteral("OTP verified"));
        auto *reset = h.top<ResetPasswordPage>();
        QTest::keyClicks(child(reset, "newPasswordField"), "brand new 42");
        QTest::keyClicks(child(reset, "confirmPasswordField"), "brand new 42");
        click(child(reset, "resetButton"));
        QVERIFY(waitUntil([&] { return errorBanner(reset) == QLatin1String("Try later"); }));
        // The token reaches the request exactly as the check returned it, so it was handed from
        // one page to the next.
        QCOMPARE(ForgotBackend::fields(h.backend.calls("reset_password").first()),
                 (QStringList{"email=" + kEmail, "token=reset-77", "new_password=brand new 42", "action=reset_password"}));
        // The code page below kept its state, with the count reset by the good code.
        click(child(reset, "footerLink"));
        // The same page object is on top again; going back uncovers it and does not build a new
        // one.
        QCOMPARE(h.nav.top(), page);
        QCOMPARE(shownText(page, "attemptsLabel"), kHidden);
        QVERIFY(child(page, "verifyButton")->isEnabled());
    }

    void goodCodeWithoutTokenIsAnError_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // The message claims success in every row. What decides is whether the token is a
        // non-empty text, as the reset request cannot be made without one.
        QTest::newRow("no token") << QByteArray(R"({"status":"success","message":"OTP verified"})");
        QTest::newRow("null token") << QByteArray(R"({"status":"success","message":"OTP verified","token":null})");
        // A number is not turned into text, even though 12345 could be written as one.
        QTest::newRow("number token") << QByteArray(R"({"status":"success","message":"OTP verified","token":12345})");
        QTest::newRow("empty token") << QByteArray(R"({"status":"success","message":"OTP verified","token":""})");
    }
    void goodCodeWithoutTokenIsAnError()
    {
        QFETCH(QByteArray, reply);
        PasswordHarness h;
        h.backend.script("verify_otp", {answer(reply)});
        auto *page = openCodePage(h);
        submit(h, page, "482913");
        QCOMPARE(errorBanner(page), AuthFrame::genericError);
        // The page must not show "OTP verified" for an answer it then treats as an error.
        QCOMPARE(successBanner(page), kHidden);
        await(Timing::sleep(3000)); // longer than the pause before the next page
        QCOMPARE(h.nav.top(), page);
        QVERIFY(child(page, "verifyButton")->isEnabled());
    }

    void checkButtonIsOffWhileTheCheckRuns()
    {
        PasswordHarness h;
        h.backend.script("verify_otp", {silentReply()});
        auto *page = openCodePage(h);
        typeCode(page, "482913");
        auto *button = child<AuthFrame::AuthPrimaryButton>(page, "verifyButton");
        click(button);
        // Waits for the call to arrive. As its reply never comes, the page stays in the middle of
        // the check for the lines below.
        QVERIFY(waitUntil([&] { return h.backend.calls("verify_otp").size() == 1; }));
        QVERIFY(button->isLoading());
        QVERIFY(!button->isEnabled());
        // A second click, as an impatient user would make it. The disabled button has to swallow
        // it, or the code would be sent and counted twice.
        click(button);
        QCoreApplication::processEvents();
        QCOMPARE(h.backend.calls("verify_otp").size(), 1);
    }

    // --- new codes -----------------------------------------------------------------

    void newCodeResetsThePage()
    {
        PasswordHarness h;
        h.backend.script("verify_otp", {answer(kWrong)});
        h.backend.script("resend_otp", {answer(R"({"status":"success","message":"A new OTP has been sent"})")});
        auto *page = openCodePage(h);
        submit(h, page, "111111");
        // Two failures out of six leave four, so the page has a count and an error on show that
        // the new code has to clear.
        submit(h, page, "111111");
        QCOMPARE(shownText(page, "attemptsLabel"), QStringLiteral("Attempts remaining: 4"));
        waitForResendLink(page);
        // Typed after the wait and before the click, so the boxes are known to be partly filled
        // when the new code arrives. Digits of the old code are of no use with it.
        typeCode(page, "12");
        click(child(page, "resendLink"));
        QVERIFY(waitUntil([&] { return successBanner(page) == QLatin1String("A new OTP has been sent"); }));
        QCOMPARE(ForgotBackend::fields(h.backend.calls("resend_otp").first()), (QStringList{"email=" + kEmail, "action=resend_otp"}));
        QVERIFY(h.backend.calls("resend_otp").first().header("authorization").isEmpty());
        QCOMPARE(errorBanner(page), kHidden);
        QCOMPARE(boxes(page), QStringLiteral("______"));
        QCOMPARE(focusedBox(page), 0);
        QCOMPARE(shownText(page, "attemptsLabel"), kHidden);
        // The countdown starts from its full 90 seconds again, so the next new code has to wait as
        // long as the first.
        QCOMPARE(shownText(page, "resendWait"), QStringLiteral("Wait 1m 30s"));
        QCOMPARE(shownText(page, "resendNote"), QStringLiteral("You can resend OTP in 1m 30s"));
        QVERIFY(child(page, "resendLink")->isHidden());
    }

    void refusedNewCode_data()
    {
        QTest::addColumn<ScriptedServer::Reply>("reply");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("wait");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("red");
        // The kind "long" changes two things: the text of the note and the colour, which turns
        // red. 600 seconds are written as 10m 0s.
        QTest::newRow("long cooldown") << answer(R"({"status":"error","message":"Maximum resend attempts reached","remaining_time":600,"cooldown_type":"long"})")
                                       << "Maximum resend attempts reached" << "Wait 10m 0s"
                                       << "Maximum resend attempts reached. Please wait 10m 0s" << true;
        QTest::newRow("long cooldown in hours") << answer(R"({"status":"error","message":"Slow down","remaining_time":7200,"cooldown_type":"long"})")
                                                << "Slow down" << "Wait 2h" << "Maximum resend attempts reached. Please wait 2h" << true;
        QTest::newRow("short wait") << answer(R"({"status":"error","message":"Please wait","remaining_time":45,"cooldown_type":"short"})")
                                    << "Please wait" << "Wait 45s" << "You can resend OTP in 45s" << false;
        // Without a kind the wait is treated as an ordinary one, in grey. 61 seconds give 1m 1s.
        QTest::newRow("wait without kind") << answer(R"({"status":"error","message":"Please wait","remaining_time":61})")
                                           << "Please wait" << "Wait 1m 1s" << "You can resend OTP in 1m 1s" << false;
        // With no time in the answer there is nothing to count down, so the link stays and can be
        // clicked again at once.
        QTest::newRow("no wait given") << answer(R"({"status":"error","message":"Could not send"})") << "Could not send" << kHidden << kHidden << false;
        // A time given as text makes the whole answer unusable: its message is dropped for the
        // general one and no countdown starts.
        QTest::newRow("wait as text") << answer(R"({"status":"error","message":"Please wait","remaining_time":"600"})")
                                      << AuthFrame::genericError << kHidden << kHidden << false;
        QTest::newRow("not JSON") << rawReply(503, "busy") << AuthFrame::genericError << kHidden << kHidden << false;
    }
    void refusedNewCode()
    {
        QFETCH(ScriptedServer::Reply, reply);
        QFETCH(QString, error);
        QFETCH(QString, wait);
        QFETCH(QString, note);
        QFETCH(bool, red);
        PasswordHarness h;
        h.backend.script("resend_otp", {reply});
        auto *page = openCodePage(h);
        waitForResendLink(page);
        typeCode(page, "12");
        auto *link = child<QPushButton>(page, "resendLink");
        click(link);
        // The call count shows that the request went out, and the hidden spinner that its answer
        // has been handled. The first alone would let the checks run too early.
        QVERIFY(waitUntil([&] { return h.backend.calls("resend_otp").size() == 1 && !child(page, "resendSpinner")->isVisible(); }));
        QCOMPARE(errorBanner(page), error);
        QCOMPARE(shownText(page, "resendWait"), wait);
        QCOMPARE(shownText(page, "resendNote"), note);
        // Link and countdown exclude each other: while a wait is running the link is hidden, and
        // without one it has to be both visible and enabled.
        if (wait != kHidden) {
            QCOMPARE(textColour(child(page, "resendWait")), red ? errorRed : grey);
            QCOMPARE(textColour(child(page, "resendNote")), red ? errorRed : grey);
            QVERIFY(link->isHidden());
        } else {
            QVERIFY(!link->isHidden());
            QVERIFY(link->isEnabled());
        }
        QCOMPARE(boxes(page), QStringLiteral("12____")); // a refusal leaves the code alone
    }

    void longCooldownEndsWithTheLinkBack()
    {
        PasswordHarness h;
        h.backend.script("resend_otp", {answer(R"({"status":"error","message":"Maximum resend attempts reached","remaining_time":3,"cooldown_type":"long"})")});
        auto *page = openCodePage(h);
        waitForResendLink(page);
        auto *link = child<QPushButton>(page, "resendLink");
        click(link);
        // Has to come before the next wait. The link is visible before the click as well, so the
        // test must first know that the refusal has arrived and the cooldown of three seconds has
        // begun.
        QVERIFY(waitUntil([&] { return errorBanner(page) == QLatin1String("Maximum resend attempts reached"); }));
        QVERIFY(waitUntil([&] { return !link->isHidden() && link->isEnabled(); }));
        QCOMPARE(shownText(page, "resendNote"), kHidden);
        QCOMPARE(shownText(page, "resendWait"), kHidden);
    }

    void linkIsOffWhileResendingButTheCheckStillWorks()
    {
        PasswordHarness h;
        // The resend never gets an answer, which keeps it running while a code is checked beside
        // it.
        h.backend.script("resend_otp", {silentReply()});
        h.backend.script("verify_otp", {answer(kWrong)});
        auto *page = openCodePage(h);
        waitForResendLink(page);
        auto *link = child<QPushButton>(page, "resendLink");
        click(link);
        QVERIFY(waitUntil([&] { return h.backend.calls("resend_otp").size() == 1; }));
        QVERIFY(!link->isEnabled());
        QVERIFY(child(page, "resendSpinner")->isVisible());
        // Falls on a disabled link, so the count of calls further down must still be one.
        click(link);
        submit(h, page, "111111");
        QCOMPARE(errorBanner(page), QStringLiteral("Invalid OTP"));
        QCOMPARE(h.backend.calls("resend_otp").size(), 1);
        // The check that has just ended must not switch the link back on, because the resend it
        // belongs to is still running.
        QVERIFY(!link->isEnabled());
    }

    // A new code asked for while a check is still on its way: each call
    // ends in its own words; neither drops the other.
    void newCodeWhileTheCheckRuns()
    {
        PasswordHarness h;
        // The check is left without an answer and ends by running out of time, well after the
        // resend has been answered. That fixes the order in which the two calls end.
        h.backend.script("verify_otp", {silentReply()});
        h.backend.script("resend_otp", {answer(R"({"status":"success","message":"New code sent"})")});
        auto *page = openCodePage(h);
        waitForResendLink(page);
        typeCode(page, "482913");
        auto *button = child<AuthFrame::AuthPrimaryButton>(page, "verifyButton");
        click(button);
        QVERIFY(waitUntil([&] { return h.backend.calls("verify_otp").size() == 1; }));
        click(child(page, "resendLink"));
        QVERIFY(waitUntil([&] { return successBanner(page) == QLatin1String("New code sent"); }));
        // The new code's success leaves the running check alone: the button goes on loading until
        // its own call ends.
        QVERIFY(button->isLoading());
        QVERIFY(waitUntil([&] { return !button->isLoading(); }));
        // When the check gives up, its error is still shown. The earlier success of the resend
        // does not swallow it.
        QCOMPARE(errorBanner(page), AuthFrame::genericError);
        QVERIFY(button->isEnabled());
    }

    void lockedPageOffersNoNewCode()
    {
        PasswordHarness h;
        // Carries no time, so the lock lasts an hour and cannot end while the test is looking at
        // the link.
        h.backend.script("verify_otp", {answer(R"({"status":"error","message":"Locked","locked":true})")});
        auto *page = openCodePage(h);
        // The link has to be on offer before the lock. Otherwise it would be hidden by the
        // countdown and the test would show nothing about locking.
        waitForResendLink(page);
        submit(h, page, "111111");
        auto *link = child<QPushButton>(page, "resendLink");
        // The lock switches the link off but does not hide it. The click that follows must
        // therefore send nothing.
        QVERIFY(!link->isHidden());
        QVERIFY(!link->isEnabled());
        click(link);
        QCoreApplication::processEvents();
        QVERIFY(h.backend.calls("resend_otp").isEmpty());
    }

    void pageClosedDuringThePauseOpensNothing()
    {
        PasswordHarness h;
        h.backend.script("verify_otp", {answer(R"({"status":"success","message":"OTP verified","token":"t"})")});
        // Login, e-mail and code page make a depth of three, so two are left once the code page is
        // closed.
        h.push(new ForgotPasswordPage);
        // Turns null when the page is destroyed, which lets the test wait for the real end of the
        // page and not just for its leaving the stack.
        QPointer<QWidget> page = h.push(new VerifyOtpPage(kEmail));
        typeCode(page, "482913");
        click(child(page, "verifyButton"));
        // The banner marks the start of the pause between a good code and the next page. Going
        // back has to happen inside that pause for the test to mean anything.
        QVERIFY(waitUntil([&] { return successBanner(page) == QLatin1String("OTP verified"); }));
        click(child(page, "backButton"));
        QVERIFY(waitUntil([&] { return page.isNull(); }));
        await(Timing::sleep(1500)); // started after the page's own pause, so it ends after it
        QCOMPARE(h.nav.depth(), 2);
        // The e-mail page has to be on top: the pause of a page that is gone must not open the
        // reset page over it.
        QVERIFY(qobject_cast<ForgotPasswordPage *>(h.nav.top()));
    }
};

TESSA_TEST_MAIN(TestVerifyOtp)
#include "test_verify_otp.moc"

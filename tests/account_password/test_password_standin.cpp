// The forgotten-password pages against the real stand-in back end: the code
// comes from the mail it writes, and the new password then signs in.
#include "core/json_read.h"
#include "mail/outbox.h"
#include "screens/account/account_screens.h"
#include "screens/account/reset_password_page.h"
#include "screens/account/verify_otp_page.h"
#include "services/api_service.h"
#include "standin.h"
#include "test_env.h"
#include "ui/navigator.h"
#include "ui/placeholder_page.h"
#include "test_main.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {
const QString kOwnerEmail = QStringLiteral("owner@gym.test");

// The six-digit code of the newest mail to the address, read from the .eml
// files of the outbox.
QString codeMailedTo(const QString &outbox, const QString &address)
{
    QDir dir(outbox);
    QString code;
    // Files come sorted by name and a later match overwrites an earlier one. The result is the
    // newest code as long as the names sort in the order of writing, and it is empty when no mail
    // fits.
    for (const QString &name : dir.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const auto mail = tessa::backend::Outbox::parse(file.readAll());
        if (!mail || mail->to.compare(address, Qt::CaseInsensitive) != 0)
            continue;
        // The word boundaries ask for exactly six digits standing alone: a year such as 2024 or a
        // longer number does not match. The first such group in the body is taken.
        const auto match = QRegularExpression(QStringLiteral("\\b(\\d{6})\\b")).match(mail->body);
        if (match.hasMatch())
            code = match.captured(1);
    }
    return code;
}

// A failed check in here returns from this helper alone. The failure is recorded, but the calling
// test runs on.
void clickOn(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Gives an empty text both for a missing banner and for a hidden one, so callers can wait for it
// to become non-empty.
QString errorBannerText(QWidget *page)
{
    auto *banner = page->findChild<QWidget *>("errorBanner");
    return banner && !banner->isHidden() ? page->findChild<QLabel *>("errorBannerText")->text() : QString();
}

void typeIntoBoxes(QWidget *page, const QString &code)
{
    for (int i = 0; i < code.size(); ++i)
        QTest::keyClick(page->findChild<QLineEdit *>(QStringLiteral("otpBox%1").arg(i)), code.at(i).toLatin1());
}
} // namespace

// Runs the pages against a back end that keeps accounts and writes mail, so nothing about the
// replies is fixed in advance. The test registers an account, asks for a code, reads it from the
// outbox, fails once, then sets a new password. Signing in through the API afterwards shows that
// the password was really changed and not merely reported as changed.
class TestPasswordStandIn : public QObject
{
    Q_OBJECT
private slots:
    void newPasswordSignsIn()
    {
        TestEnv env;
        StandIn standIn;
        env.setServiceHost(standIn.backend->baseUrl());
        QVERIFY(standIn.addAccount(kOwnerEmail, "gym") > 0);

        Navigator nav;
        nav.resize(1280, 720);
        // Stands for the login screen at the bottom of the stack. The guarded pointer turns null
        // if the page is destroyed, so the comparison at the end fails cleanly instead of using a
        // dead widget.
        QPointer<QWidget> login = new PlaceholderPage(QStringLiteral("LoginScreen"));
        nav.push(login);
        nav.show();
        nav.activateWindow();
        // Focus and key handling depend on an active window, so typing has to wait for it.
        QVERIFY(waitUntil([&] { return QApplication::activeWindow() == &nav; }));

        QWidget *forgot = AccountScreens::createForgotPasswordPage();
        nav.push(forgot);
        QTest::keyClicks(forgot->findChild<QLineEdit *>("emailField"), "Owner@Gym.test");
        clickOn(forgot->findChild<QWidget *>("sendOtpButton"));
        QVERIFY(waitUntil([&] { return qobject_cast<VerifyOtpPage *>(nav.top()); }));
        auto *code = qobject_cast<VerifyOtpPage *>(nav.top());

        // Read once, without waiting: the mail has to be on disk by the time the code page opens.
        const QString mailed = codeMailedTo(standIn.backend->outboxDir(), kOwnerEmail);
        // Also catches the case of no mail at all, where the text is empty and its size 0.
        QCOMPARE(mailed.size(), 6);
        // The mailed code is not known in advance and could be 000000 itself. The wrong code then
        // becomes 111111, so the two can never be equal.
        const QString wrong = mailed == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
        typeIntoBoxes(code, wrong);
        clickOn(code->findChild<QWidget *>("verifyButton"));
        QVERIFY(waitUntil([&] { return !errorBannerText(code).isEmpty(); }));
        // One failure out of the page's six tries leaves five.
        QCOMPARE(code->findChild<QLabel *>("attemptsLabel")->text(), QStringLiteral("Attempts remaining: 5"));

        typeIntoBoxes(code, mailed);
        clickOn(code->findChild<QWidget *>("verifyButton"));
        QVERIFY(waitUntil([&] { return qobject_cast<ResetPasswordPage *>(nav.top()); }));
        QWidget *reset = nav.top();
        // Has capitals, spaces and a plus. In form encoding a bare plus reads as a space, so a
        // password encoded wrongly on the way would not match at the sign-in below.
        const QString fresh = QStringLiteral("Brand new pass+7");
        QTest::keyClicks(reset->findChild<QLineEdit *>("newPasswordField"), fresh);
        QTest::keyClicks(reset->findChild<QLineEdit *>("confirmPasswordField"), fresh);
        clickOn(reset->findChild<QWidget *>("resetButton"));
        QVERIFY(waitUntil([&] { return nav.depth() == 1; }, 10000));
        QCOMPARE(nav.top(), login.data());

        ApiService api;
        auto signIn = [&](const QString &password) {
            const auto captcha = await(api.fetchCaptcha());
            if (!captcha)
                return false;
            const auto answer = await(api.login(kOwnerEmail, password, true, QString::fromLatin1(StandIn::captchaAnswer),
                                                JsonRead::textForm(captcha->value("captchaId")).value_or(QString())));
            return answer.ok() && answer->success;
        };
        // The order matters: the new password working first shows that captcha and login are in
        // order, so a refusal of the old one next can be put down to the password.
        QVERIFY(signIn(fresh));
        QVERIFY(!signIn(QString::fromLatin1(StandIn::password)));
    }
};

TESSA_TEST_MAIN(TestPasswordStandIn)
#include "test_password_standin.moc"

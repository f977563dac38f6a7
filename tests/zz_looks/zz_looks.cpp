// Scratch: pictures of field states the tour does not take.
#include "screens/account/account_screens.h"
#include "screens/account/reset_password_page.h"
#include "test_env.h"
#include "tour.h"
#include "ui/navigator.h"
#include "ui/theme.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// Drives four account pages into particular field states and hands each to tourSnapshot under its
// own name. Every block builds a fresh Navigator on the stack, pushes one page, shows it, sets its
// fields and settles before the snapshot. One TestEnv outlives all four blocks, while each window
// is gone before the next is built. Widgets are found by object name, so renaming one in a page
// means changing it here too.
class ZzLooks : public QObject
{
    Q_OBJECT
    void settle()
    {
        // A handler can post further events, so a single pass may leave layout or repaint work
        // queued. The count is fixed, so this doesn't wait for timers still running.
        for (int i = 0; i < 6; ++i)
            QCoreApplication::processEvents();
    }
private slots:
    // Qt Test runs this slot once before looks(), so the theme is applied before any page is
    // built.
    void initTestCase() { Theme::apply(*qApp); }
    void looks()
    {
        TestEnv env(1.0);
        // A loopback address keeps requests made to this host on the local machine.
        env.setServiceHost(QUrl("http://127.0.0.1:1/"));
        {
            Navigator nav;
            nav.resize(1280, 720);
            auto *page = new ResetPasswordPage("a@b.c", "t");
            nav.push(page);
            nav.show();
            settle();
            page->findChild<QLineEdit *>("newPasswordField")->setText("secret pass");
            page->findChild<QLineEdit *>("confirmPasswordField")->setText("secret pass");
            QTest::mouseClick(page->findChild<QToolButton *>("newPasswordEye"), Qt::LeftButton);
            settle();
            tourSnapshot(nav, "zz-reset-eye");
            QTest::mouseClick(page->findChild<QPushButton *>("resetButton"), Qt::LeftButton);
            // Focus is set after the click because clicking a button can take it away from the
            // field.
            page->findChild<QLineEdit *>("confirmPasswordField")->setFocus();
            settle();
            tourSnapshot(nav, "zz-reset-focus");
        }
        {
            Navigator nav;
            nav.resize(1280, 720);
            QWidget *page = AccountScreens::createRegisterIncompleteScreen(QString());
            nav.push(page);
            nav.show();
            settle();
            // No field has been filled in here, so the click acts on the page as it was created.
            QTest::mouseClick(page->findChild<QPushButton *>("sendOtpButton"), Qt::LeftButton);
            settle();
            tourSnapshot(nav, "zz-incomplete-email-error");
        }
        {
            Navigator nav;
            nav.resize(1280, 720);
            QWidget *page = AccountScreens::createRegisterPage();
            nav.push(page);
            nav.show();
            settle();
            page->findChild<QLineEdit *>("passwordField")->setText("abc12345");
            // A QAction is not a widget and can't receive mouseClick, so it is triggered directly,
            // unlike the QToolButton on the reset page.
            page->findChild<QAction *>("passwordVisibility")->trigger();
            page->findChild<QLineEdit *>("phoneField")->setText("98765");
            page->findChild<QLineEdit *>("emailField")->setFocus();
            settle();
            tourSnapshot(nav, "zz-register-password-shown");
        }
        {
            Navigator nav;
            nav.resize(1280, 720);
            QWidget *page = AccountScreens::createLoginScreen();
            nav.push(page);
            nav.show();
            settle();
            page->findChild<QLineEdit *>("password")->setText("secret");
            page->findChild<QAction *>("togglePassword")->trigger();
            page->findChild<QLineEdit *>("email")->setText("a@b.c");
            // Focus goes last to a field left unfilled, so neither filled field is the focused one
            // in the picture.
            page->findChild<QLineEdit *>("captchaAnswer")->setFocus();
            settle();
            tourSnapshot(nav, "zz-login-password-shown");
        }
    }
};

QTEST_MAIN(ZzLooks)
#include "zz_looks.moc"

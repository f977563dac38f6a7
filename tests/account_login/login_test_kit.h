#pragma once
#include "app_harness.h"
#include "ui/navigator.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class Countdown;

// A captcha picture drawn like the back end's, as PNG bytes.
QByteArray captchaPng(const QString &text);
// The JSON body of a good captcha answer.
QByteArray captchaBody(const QString &id, const QString &text = QStringLiteral("K7PX2Q"));

// The name of the screen a page stands for: the placeholder's name, the route
// name, or the class name of a real screen.
QString screenNameOf(QWidget *page);

// Keeps the text a notice box had when it last came up.
class ShownText : public QObject
{
public:
    QString last;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The login screen on the program's window (a test's AppHarness), whose
// routes to the dashboards and home are stand-ins.
struct LoginHarness
{
    Navigator &nav;
    QPointer<QWidget> screen;
    ShownText warnings;

    // With pageBelow, a "/home" page lies under the login screen.
    explicit LoginHarness(AppHarness &app, QSize size = {1280, 720}, bool pageBelow = false);

    template<typename T>
    T *find(const QString &name) const;
    QLineEdit *email() const;
    QLineEdit *password() const;
    QLineEdit *captcha() const;
    QCheckBox *age() const;
    QCheckBox *remember() const;
    QPushButton *loginButton() const;
    Countdown *cooldown() const;

    bool captchaReady() const; // a picture is shown
    bool loading() const;      // the login spinner runs
    QString errorText() const; // "" while the error box is hidden
    QString warningText() const;
    // The warning as it last came up on the first screen, also once its own
    // timer (10 s, 10 ms at the tests' scale) has hidden it again.
    QString shownWarning() const { return warnings.last; }
    QString fieldError(const QString &name) const;

    // Types into the fields (after clearing them) and sets the age box.
    void fill(const QString &email, const QString &password, const QString &captcha, bool age = true);
    void clickLogin();
};

template<typename T>
T *LoginHarness::find(const QString &name) const
{
    return screen ? screen->findChild<T *>(name) : nullptr;
}

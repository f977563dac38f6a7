#pragma once
#include "models/user_model.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QPixmap>
#include <QWidget>
#include <optional>

class BrandPanel;
class CaptchaBox;
class InputField;
class Countdown;
class NoticeBox;
class NoticeRoom;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class Spinner;

// Signs a user in with e-mail address, password and captcha after the 18+
// confirmation, then makes the dashboard of the account's business kind (or
// the completion of an unfinished registration) the only page. Repeated
// failures meet a debounce, a growing cooldown and a warning; the real lock is
// the back end's.
class LoginScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LoginScreen(QWidget *parent = nullptr);
    ~LoginScreen() override;

    // Control characters and whitespace removed, then lower-cased.
    static QString cleanEmail(const QString &text);
    // Seconds of cooldown after the given number of failures on one screen.
    static int cooldownAfter(int failures);
    // The dashboard route of a business kind, any case; empty for others.
    static QString dashboardRoute(const QString &category);

    static constexpr int wideBreakpoint = 760;

    // The box no longer says why the last session ended (the user has since
    // set a new password); any other message stays.
    void forgetSessionNotice();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildForm();
    void applyLayout();
    void updateControls();
    void updateCaptchaBox();
    bool stillShown() const;

    void loadRememberedCredentials();
    QCoro::Task<> checkAndRequestPermissions();
    QCoro::Task<> loadCaptcha();
    QCoro::Task<> login();
    QCoro::Task<> handleAnswer(LoginResponse answer);
    QCoro::Task<> handleFailure(QString message);
    void saveRememberedCredentials();
    void navigateToDashboard(const QString &category);
    void openIncompleteRegistration();
    bool validateForm();

    // Attempt limits.
    void onLoginFailed();
    void startCooldown(int seconds);
    void showWarningPopup();
    void checkExistingLockout();

    void setErrorText(const QString &text);
    void openOnTop(QWidget *page);

    CallRunner m_calls{this};
    bool m_started = false;
    bool m_loading = false;
    bool m_ageConfirmed = false;
    QString m_errorText;
    QString m_sessionNotice; // why the last session ended, while shown
    std::optional<QString> m_captchaId;
    QPixmap m_captchaPicture;
    QString m_captchaError;
    bool m_captchaLoading = false;

    int m_failureCount = 0;
    qint64 m_remainingAttempts = 5;
    bool m_warningShown = false;
    quint64 m_warningShowing = 0; // which showing the box belongs to
    int m_cooldownSeconds = 0;
    Countdown *m_cooldown = nullptr;
    std::optional<qint64> m_lastAttemptMs;

    // Layout: the card (wide) or the scrolling column (narrow).
    std::optional<bool> m_wide;
    BrandPanel *m_brand = nullptr;
    QWidget *m_formHost = nullptr;
    QLayout *m_formPlacement = nullptr;
    QWidget *m_card = nullptr;
    // The page's gradient and the card's shadow, drawn once per size and
    // place of the card: every keystroke and blink on the form repaints it.
    QPixmap m_backdrop;
    QRect m_backdropFor;
    QBoxLayout *m_cardLayout = nullptr;
    QScrollArea *m_cardFormScroll = nullptr;
    QScrollArea *m_narrowScroll = nullptr;
    QBoxLayout *m_narrowLayout = nullptr;

    NoticeBox *m_errorBox = nullptr;
    NoticeBox *m_warningBox = nullptr;
    NoticeRoom *m_noticeRoom = nullptr;
    InputField *m_emailField = nullptr;
    QLineEdit *m_email = nullptr;
    InputField *m_passwordField = nullptr;
    QLineEdit *m_password = nullptr;
    CaptchaBox *m_captchaBox = nullptr;
    QToolButton *m_refreshCaptcha = nullptr;
    InputField *m_captchaField = nullptr;
    QLineEdit *m_captchaAnswer = nullptr;
    QCheckBox *m_remember = nullptr;
    QCheckBox *m_age = nullptr;
    QPushButton *m_loginButton = nullptr;
    Spinner *m_loginSpinner = nullptr;
};

#pragma once
#include "ui/call_runner.h"
#include "ui/countdown.h"

#include <QCoro/QCoroTask>
#include <QLineEdit>
#include <QList>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class Spinner;

namespace AuthFrame {
class AuthBanner;
class AuthPrimaryButton;
class LockLineLabel;
} // namespace AuthFrame

// One box of the six-digit code: a single digit; a pasted code is handed to
// the page, which spreads it over the boxes.
class OtpBox : public QLineEdit
{
    Q_OBJECT
public:
    OtpBox(int index, QWidget *parent = nullptr);
    int index() const { return m_index; }

signals:
    void pastedText(int index, const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void pasteFromClipboard();
    int m_index;
};

// Middle page of the forgotten-password flow: takes the e-mailed code,
// checks it, and opens the new-password page with the reset token.
class VerifyOtpPage : public QWidget
{
    Q_OBJECT
public:
    explicit VerifyOtpPage(QString email, QWidget *parent = nullptr);

private:
    QCoro::Task<> verifyOTP();
    QCoro::Task<> resendOTP();
    void startResendCooldown(int seconds, bool isLong);
    void startLockoutTimer(int seconds);
    void onLockoutTick();
    static QString formatTime(int seconds);
    void onOtpChanged(int index, const QString &value);
    void onOtpBackspace(int index);
    void onOtpPasted(int index, const QString &text);
    QString otpValue() const;
    void clearBoxesAndFocusFirst();
    void updateView();
    int resendCountdown() const { return m_resendTimer.remaining(); }
    int lockoutCountdown() const { return m_lockoutTimer.remaining(); }

    QString m_email;
    CallRunner m_calls{this};
    QList<OtpBox *> m_boxes;
    bool m_isVerifying = false;
    bool m_isResending = false;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_successMessage;
    // Both count down by one a second and show zero for one tick before
    // they end, as the page's tick rules have it.
    Countdown m_resendTimer{Countdown::Mode::HoldsZero};
    bool m_isLongCooldown = false;
    int m_failedAttempts = 0;
    bool m_isLocked = false;
    Countdown m_lockoutTimer{Countdown::Mode::HoldsZero};

    AuthFrame::AuthBanner *m_errorBanner = nullptr;
    AuthFrame::AuthBanner *m_successBanner = nullptr;
    QLabel *m_attempts = nullptr;
    AuthFrame::LockLineLabel *m_lockLine = nullptr;
    AuthFrame::AuthPrimaryButton *m_verifyButton = nullptr;
    QPushButton *m_resendLink = nullptr;
    QLabel *m_resendWait = nullptr;
    Spinner *m_resendSpinner = nullptr;
    QLabel *m_resendNote = nullptr;
};

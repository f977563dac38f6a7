#pragma once
#include "register_widgets.h"
#include "ui/countdown.h"

#include <QJsonValue>
#include <QObject>
#include <optional>

class QLineEdit;
class QPushButton;

// The resend countdown of the e-mail code flows. Its length starts at 90 s
// and follows what the back end names; zero is shown for one tick before
// resending turns on.
class OtpCooldown : public QObject
{
    Q_OBJECT
public:
    static constexpr int defaultLength = 90;
    explicit OtpCooldown(QObject *parent = nullptr);

    // Seconds above 0 become the length in force; then a countdown of that length.
    void start(std::optional<int> seconds);
    // A countdown of exactly `seconds`; the length in force stays.
    void run(int seconds);
    // Cancels the running countdown; what it showed stays.
    void cancel();

    int length() const { return m_length; }
    int remaining() const { return m_remaining; }
    bool isRunning() const { return m_countdown.isRunning(); }
    bool canResend() const { return m_canResend; }
    // "Resend OTP" once allowed, else "Resend OTP (1m 30s)".
    QString resendLabel() const;

    // Whole minutes and seconds: 90 gives "1m 30s", 45 "45s", 3600 "60m 0s".
    static QString formatTime(int seconds);

signals:
    void changed();

private:
    Countdown m_countdown{Countdown::Mode::HoldsZero};
    int m_length = defaultLength;
    int m_remaining = 0;
    bool m_canResend = false;
};

// The code dialog over a registration page: title, the address the code
// went to, the code field, the resend button driven by an OtpCooldown, and
// "Cancel" / "Verify". The page decides what each button does.
class OtpCodeDialog : public PageVeil
{
    Q_OBJECT
public:
    struct Options
    {
        bool digitsOnly = false; // the field takes nothing but digits
        int cardWidth = 500;     // on pages at least `narrowBelow` wide
        int narrowBelow = 600;   // narrower pages: 90 % of their width
    };

    OtpCodeDialog(OtpCooldown *cooldown, const Options &options, QWidget *page);

    void open(const QString &email);
    void close();
    QString code() const;
    void clearCode();
    // While a call runs "Cancel" and "Verify" are off and "Verify" spins.
    void setBusy(bool busy);
    QPushButton *verifyButton() const { return m_verify; }
    QPushButton *resendButton() const { return m_resend; }

signals:
    void verifyRequested();
    void resendRequested();
    void cancelRequested();

protected:
    void pageResized() override;

private:
    void refreshResend();
    OtpCooldown *m_cooldown;
    Options m_options;
    QFrame *m_card = nullptr;
    QLabel *m_sentTo = nullptr;
    QLineEdit *m_field = nullptr;
    QPushButton *m_resend = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_verify = nullptr;
};

#include "forgot_password.h"

#include "account_calls.h"
#include "account_screens.h"
#include "core/clock.h"
#include "forgot_password_frame.h"
#include "ui/navigator.h"
#include "verify_otp_page.h"

#include <QVBoxLayout>

using namespace AuthFrame;

QWidget *AccountScreens::createForgotPasswordPage() { return new ForgotPasswordPage(); }

ForgotPasswordPage::ForgotPasswordPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ForgotPasswordPage"));
    auto *card = new AuthCard;
    QVBoxLayout *c = card->content();
    addCardHead(c, this, card, false, QStringLiteral("Forgot Your Password?"),
                QStringLiteral("Enter your registered email and we'll send you a one-time code to reset it."));
    c->addSpacing(28);
    m_errorBanner = buildBanner(true, card);
    m_successBanner = buildBanner(false, card);
    c->addWidget(m_errorBanner);
    c->addWidget(m_successBanner);
    m_email = buildField(QStringLiteral("email"), QStringLiteral("Email Address"), QStringLiteral("Enter your registered email"), IconMail,
                         card);
    QLineEdit *edit = m_email->edit();
    edit->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    edit->setValidator(new SingleEmailInputFormatter(edit));
    c->addWidget(m_email);
    c->addSpacing(24);
    m_sendButton = buildPrimaryButton(QStringLiteral("Send OTP"), card);
    m_sendButton->setObjectName(QStringLiteral("sendOtpButton"));
    c->addWidget(m_sendButton);
    c->addSpacing(8);
    FooterLink *footer = buildFooterLink(card);
    c->addWidget(footer);
    mountOnBackdrop(this, card);

    connect(m_sendButton, &QPushButton::clicked, this, [this] { sendOTP(); });
    connect(footer, &FooterLink::clicked, this, [this] { popPage(this); });
    updateView();
}

void ForgotPasswordPage::updateView()
{
    m_errorBanner->setMessage(m_errorMessage);
    m_successBanner->setMessage(m_successMessage);
    m_sendButton->setState(m_isLoading, !m_isLoading);
}

bool ForgotPasswordPage::validateForm()
{
    const QString email = m_email->edit()->text().trimmed();
    QString error;
    bool several = email.count(u'@') > 1;
    for (const QChar ch : email)
        several = several || ch == u',' || ch == u';' || ch.isSpace();
    if (email.isEmpty())
        error = QStringLiteral("Please enter your email address");
    else if (several)
        error = QStringLiteral("Please enter only one email address");
    else if (!isValidSingleEmail(email))
        error = QStringLiteral("Please enter a valid email address");
    m_email->setError(error);
    return error.isEmpty();
}

QCoro::Task<> ForgotPasswordPage::sendOTP()
{
    if (m_isLoading || !validateForm())
        co_return;
    m_isLoading = true;
    m_errorMessage.reset();
    m_successMessage.reset();
    updateView();

    const QString email = m_email->edit()->text().trimmed().toLower();
    CallInput input;
    input.add(QStringLiteral("email"), email).add(QStringLiteral("action"), QStringLiteral("send_otp"));
    const CallOptions options = AccountCalls::shownByScreen(QStringLiteral("send"), {m_sendButton});
    const CallOutcome<AccountCalls::PasswordResetAnswer> answer = co_await m_calls.run(AccountCalls::passwordReset, input, options);
    if (answer.dropped)
        co_return;
    if (!answer) {
        m_errorMessage = genericError;
    } else if (answer.value->success) {
        m_successMessage = answer.value->message;
        updateView();
        const auto shown = m_calls.watch();
        co_await Timing::sleep(1500);
        if (!shown)
            co_return;
        if (Navigator *nav = Navigator::of(this))
            nav->push(new VerifyOtpPage(email));
    } else {
        m_errorMessage = answer.value->message;
    }
    m_isLoading = false;
    updateView();
}

#include "moc_forgot_password.cpp"

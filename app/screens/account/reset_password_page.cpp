/*
 * Lets the user set a new password and sends it with the email and token the page was made with.
 * The constructor builds the card; a click on the button runs resetPassword, which checks both
 * fields, makes the call and stores the result in members that updateView copies to the banners
 * and the button. A success waits two seconds and then returns to the bottom page of the
 * navigator; a refusal leaves the form ready for another try.
 */
#include "reset_password_page.h"

#include "account_calls.h"
#include "core/clock.h"
#include "forgot_password_frame.h"
#include "login_screen.h"
#include "ui/navigator.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace AuthFrame;

namespace {
// The message in validateForm spells this number out, so both change together.
constexpr int kMinLength = 8;
} // namespace

ResetPasswordPage::ResetPasswordPage(QString email, QString token, QWidget *parent)
    : QWidget(parent)
    , m_email(std::move(email))
    , m_token(std::move(token))
{
    setObjectName(QStringLiteral("ResetPasswordPage"));
    auto *card = new AuthCard;
    QVBoxLayout *c = card->content();
    c->setContentsMargins(32, 28, 32, 32);
    addCardHead(c, this, card, true, QStringLiteral("Reset Your Password"), QStringLiteral("Create a new password for your account"));
    c->addSpacing(28);
    m_errorBanner = buildBanner(true, card);
    m_successBanner = buildBanner(false, card);
    c->addWidget(m_errorBanner);
    c->addWidget(m_successBanner);

    m_newPassword = buildField(QStringLiteral("newPassword"), QStringLiteral("New Password"), QStringLiteral("Enter new password"),
                               IconLock, card);
    addEye(m_newPassword, QStringLiteral("newPasswordEye"));
    c->addWidget(m_newPassword);
    c->addSpacing(18);
    m_confirmPassword = buildField(QStringLiteral("confirmPassword"), QStringLiteral("Confirm Password"),
                                   QStringLiteral("Confirm new password"), IconLock, card);
    addEye(m_confirmPassword, QStringLiteral("confirmPasswordEye"));
    c->addWidget(m_confirmPassword);
    c->addSpacing(26);

    m_resetButton = buildPrimaryButton(QStringLiteral("Reset Password"), card);
    m_resetButton->setObjectName(QStringLiteral("resetButton"));
    c->addWidget(m_resetButton);
    c->addSpacing(8);
    FooterLink *footer = buildFooterLink(card);
    c->addWidget(footer);
    mountOnBackdrop(this, card);

    connect(m_resetButton, &QPushButton::clicked, this, [this] { resetPassword(); });
    // Here the link goes back one page only, to the code page.
    connect(footer, &FooterLink::clicked, this, [this] { popPage(this); });
    // Comes last because it writes to the banners and the button, which must exist by then.
    updateView();
}

void ResetPasswordPage::updateView()
{
    m_errorBanner->setMessage(m_errorMessage);
    m_successBanner->setMessage(m_successMessage);
    m_resetButton->setState(m_isLoading, !m_isLoading);
}

// Both fields are judged on each run, so two errors can show at once. A 7 character password
// entered twice gives an error on the first field only; nothing in the first and text in the
// second gives one on both.
bool ResetPasswordPage::validateForm()
{
    const QString password = m_newPassword->edit()->text();
    const QString confirmation = m_confirmPassword->edit()->text();
    QString passwordError;
    if (password.isEmpty())
        passwordError = QStringLiteral("Please enter new password");
    else if (password.size() < kMinLength)
        passwordError = QStringLiteral("Password must be at least 8 characters long");
    QString confirmError;
    if (confirmation.isEmpty())
        confirmError = QStringLiteral("Please confirm your password");
    else if (confirmation != password)
        confirmError = QStringLiteral("Passwords do not match");
    m_newPassword->setError(passwordError);
    m_confirmPassword->setError(confirmError);
    return passwordError.isEmpty() && confirmError.isEmpty();
}

QCoro::Task<> ResetPasswordPage::resetPassword()
{
    if (m_isLoading || !validateForm())
        co_return;
    // Set before the first co_await, so a click handled while the call runs ends at the test
    // above.
    m_isLoading = true;
    m_errorMessage.reset();
    m_successMessage.reset();
    updateView();

    CallInput input;
    input.add(QStringLiteral("email"), m_email)
        .add(QStringLiteral("token"), m_token)
        .add(QStringLiteral("new_password"), m_newPassword->edit()->text())
        .add(QStringLiteral("action"), QStringLiteral("reset_password"));
    const CallOptions options = AccountCalls::shownByScreen(QStringLiteral("reset"), {m_resetButton});
    const CallOutcome<AccountCalls::PasswordResetAnswer> answer = co_await m_calls.run(AccountCalls::passwordReset, input, options);
    // Ends before any member is touched again.
    if (answer.dropped)
        co_return;
    if (!answer) {
        m_errorMessage = genericError;
    } else if (answer.value->success) {
        m_successMessage = answer.value->message;
        updateView();
        // The page can be closed during the pause, so the watch is taken before it and tested
        // before this object is used again. m_isLoading is still set, which keeps the button from
        // sending twice.
        const auto shown = m_calls.watch();
        co_await Timing::sleep(2000);
        if (!shown)
            co_return;
        // Back to the page the flow started from (the login screen when it
        // started there); this page goes with the others.
        if (Navigator *nav = Navigator::of(this)) {
            // A stack of 4 pages is popped 3 times. This page is among them, so from here on only
            // nav is used.
            while (nav->depth() > 1)
                nav->pop();
            // The login screen's word on the session that ended is stale now.
            if (auto *login = qobject_cast<LoginScreen *>(nav->top()))
                login->forgetSessionNotice();
        }
        co_return;
    } else {
        // Answered but refused: the text comes from the answer, while a call without an answer
        // shows genericError.
        m_errorMessage = answer.value->message;
    }
    m_isLoading = false;
    updateView();
}

#include "moc_reset_password_page.cpp"

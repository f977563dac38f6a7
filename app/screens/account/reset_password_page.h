#pragma once
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class InputField;
namespace AuthFrame {
class AuthBanner;
class AuthPrimaryButton;
} // namespace AuthFrame

// Last page of the forgotten-password flow: the new password, twice, sent
// with the reset token of the code check.
class ResetPasswordPage : public QWidget
{
    Q_OBJECT
public:
    ResetPasswordPage(QString email, QString token, QWidget *parent = nullptr);

private:
    QCoro::Task<> resetPassword();
    bool validateForm();
    void updateView();

    QString m_email;
    QString m_token;
    InputField *m_newPassword = nullptr;
    InputField *m_confirmPassword = nullptr;
    AuthFrame::AuthBanner *m_errorBanner = nullptr;
    AuthFrame::AuthBanner *m_successBanner = nullptr;
    AuthFrame::AuthPrimaryButton *m_resetButton = nullptr;
    CallRunner m_calls{this};
    bool m_isLoading = false;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_successMessage;
};

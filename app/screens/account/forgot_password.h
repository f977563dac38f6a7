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

// First page of the forgotten-password flow: asks for the registered e-mail
// address and has the back end send a one-time code to it.
class ForgotPasswordPage : public QWidget
{
    Q_OBJECT
public:
    explicit ForgotPasswordPage(QWidget *parent = nullptr);

private:
    QCoro::Task<> sendOTP();
    bool validateForm();
    void updateView();

    InputField *m_email = nullptr;
    AuthFrame::AuthBanner *m_errorBanner = nullptr;
    AuthFrame::AuthBanner *m_successBanner = nullptr;
    AuthFrame::AuthPrimaryButton *m_sendButton = nullptr;
    CallRunner m_calls{this};
    bool m_isLoading = false;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_successMessage;
};

#pragma once
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class GlassButton;

// The rules of the referral form; an empty result means valid.
namespace ReferForm {
QString validateName(const QString &text);
QString validatePhone(const QString &text);
// Every well-formed address passes (a "+" in the local part, a long last
// label); the back end checks the address itself.
QString validateEmail(const QString &text);
} // namespace ReferForm

// Refer another business by name, phone and e-mail address: a pre-check, the
// referral, then the invitation mail. Opens the referral picture first.
class ReferScreen : public QWidget
{
    Q_OBJECT
public:
    ReferScreen(QString referrerId, QString referrerEmail, QString referrerName, QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *phoneField() const { return m_phone; }
    QLineEdit *emailField() const { return m_email; }
    GlassButton *submitButton() const { return m_submit; }
    // The message under each field ("" when valid).
    QStringList fieldErrors() const;
    bool isSubmitting() const { return m_isSubmitting; }

    QCoro::Task<> submitReferral();
    void navigateToReferralHistory();
    // The picture popup (opened once after the first show).
    void showReferralImagePopup();
    QWidget *imagePopup() const { return m_popup; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Below 360 px the smaller of each pair of sizes.
    void applyWidthClass(bool narrow);
    QWidget *buildField(QLineEdit *&field, QLabel *&error, const QString &label, const QString &hint, int icon);
    bool validate();
    enum class Step { Done, Dropped };
    // The submission's calls: the submit button off while each runs.
    CallOptions submitting(std::optional<FailureTexts> texts) const;
    QCoro::Task<Step> sendReferral();
    // The pre-check's answer; a failure it has already shown.
    QCoro::Task<CallOutcome<QJsonObject>> checkReferralExists(QString email, QString phone);
    // Whether the mail went; none when the screen is gone or the session ended.
    QCoro::Task<std::optional<bool>> sendReferralEmail(QString name, QString email);
    void showMessage(const QString &text, bool isError);

    CallRunner m_calls{this};
    QString m_referrerId;
    QString m_referrerEmail;
    QString m_referrerName;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_phone = nullptr;
    QLineEdit *m_email = nullptr;
    QLabel *m_nameError = nullptr;
    QLabel *m_phoneError = nullptr;
    QLabel *m_emailError = nullptr;
    GlassButton *m_submit = nullptr;
    QWidget *m_bar = nullptr;
    QWidget *m_column = nullptr;
    QWidget *m_formCard = nullptr;
    int m_narrow = -1; // the width class applied, -1 before the first
    bool m_isSubmitting = false;
    bool m_popupShown = false;
    QWidget *m_popup = nullptr;
};

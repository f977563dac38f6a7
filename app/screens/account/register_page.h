#pragma once
#include "business_type_stage.h"
#include "register_widgets.h"

#include "account_calls.h"
#include "core/clock.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QUrlQuery>
#include <optional>

class BusyVeil;
class OtpCodeDialog;
class OtpCooldown;
class QPushButton;
class QScrollArea;
class RegisterDetailsForm;

// A new account in three stages on one page: the details form, the e-mail
// code in a dialog over it, then the business type. The registration token
// the back end hands out lives only in this page.
class RegisterPage : public RegisterBackdrop
{
    Q_OBJECT
public:
    explicit RegisterPage(QWidget *parent = nullptr);
    ~RegisterPage() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Runs one registration call, the steps after the first with the
    // registration token (never sent without it: the answer is then a lost
    // registration).
    // The steps share one slot; each live check has its own.
    QCoro::Task<CallOutcome<QJsonObject>> call(CallShape shape, CallInput input, QList<QWidget *> busy = {},
                                               QString slot = QStringLiteral("step"));
    void showMessage(const QString &text, bool success);
    static QString msg(const QJsonObject &answer, const QString &fallback);
    void showWrongShape(); // an answer member of the wrong kind
    void setLoading(bool loading);

    QCoro::Task<> submitRegistration();
    void showOtpModal();
    void hideOtpModal();
    QCoro::Task<> verifyOtp();
    QCoro::Task<> resendOtp();
    bool handleSessionExpired(const QJsonObject &answer);
    void goBackToRegistration();
    void resetSession() { m_registrationToken.reset(); }
    void navigateToLogin(const QString &successMessage = {});
    void cancelOtp();

    void emailChanged(const QString &text);
    void referralChanged(const QString &text);
    QCoro::Task<> checkEmailAvailability(QString email);
    QCoro::Task<> checkReferralCode(QString code);

    QCoro::Task<> fetchBusinessTypes();
    QCoro::Task<> selectCategory(QString type, QString name);
    void showFeatureDialogForType(const QString &type);
    static QString iconForBusinessType(const QString &type);
    void refreshStages();
    void applyWidth(int width);

    // Page state.
    CallRunner m_calls{this, AccountCalls::registrationTexts()};
    bool m_isLoading = false;
    bool m_showRegistrationForm = true;
    bool m_showBusinessSelection = false;
    bool m_showOtpModal = false;
    std::optional<QString> m_registrationToken;
    QHash<QString, BusinessTypeInfo> m_businessTypeDetails;
    std::optional<BusinessTypeChoice> m_recommendedType;
    QList<BusinessTypeChoice> m_otherTypes;
    bool m_showOtherTypes = false;
    Timing::Timer m_emailCheckTimer;
    Timing::Timer m_referralCheckTimer;
    QString m_pendingEmail;
    QString m_pendingReferral;

    // Views.
    RegisterDetailsForm *m_form = nullptr;
    BusinessTypeStage *m_stage = nullptr;
    QWidget *m_formHolder = nullptr;
    QWidget *m_stageHolder = nullptr;
    BusyVeil *m_loadingLayer = nullptr;
    OtpCooldown *m_cooldown = nullptr;
    OtpCodeDialog *m_otpDialog = nullptr;
};

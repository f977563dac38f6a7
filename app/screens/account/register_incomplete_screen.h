#pragma once
#include "business_type_stage.h"
#include "register_widgets.h"

#include "account_calls.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <optional>

class BusyVeil;
class OtpCodeDialog;
class OtpCooldown;
class QLineEdit;
class QPushButton;
class QScrollArea;

// Finishes a registration the back end holds but cannot use yet: the e-mail
// code, a look at the stored details, then the business type. Its
// registration token lives only in this screen.
class RegisterIncompleteScreen : public RegisterBackdrop
{
    Q_OBJECT
public:
    explicit RegisterIncompleteScreen(const QString &email, QWidget *parent = nullptr);
    ~RegisterIncompleteScreen() override;

    QString email() const { return m_email; }

    static QString emailProblem(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // What a step got: the answer object with `success` (JSON true only) and
    // a `message` for every failure, and whether the back end said too many
    // requests. None: the screen is gone.
    struct StepReply
    {
        QJsonObject answer;
        bool rateLimited = false;
    };
    // Runs one step; those after the first carry the registration token and
    // are never sent without it (a lost registration then).
    QCoro::Task<std::optional<StepReply>> step(CallShape shape, CallInput input, QList<QWidget *> busy = {});
    void showMessage(const QString &text, bool success);
    void setLoading(bool loading);

    QCoro::Task<> processEmail();
    QCoro::Task<> verifyOtp();
    QCoro::Task<> resendOtp();
    QCoro::Task<> fetchUserDetails();
    QCoro::Task<> openBusinessSelection();
    QCoro::Task<> loadBusinessTypes();
    void applyDefaultCategories();
    BusinessTypeChoice cardToCategory(const QJsonObject &type);
    QString getCategoryImageUrl(const QString &type) const;
    void showFeatureDialogForType(const QString &type);
    QCoro::Task<> selectCategory(QString type);
    QCoro::Task<> updateReferralSilently();
    void handleSessionExpired();
    void clearSession();
    void navigateToLogin(const QString &successMessage = {});
    void cancelOtp();

    void refreshStages();
    void refreshDetails();
    void refreshCategories();
    void applyWidth(int width);

    QString m_email;
    CallRunner m_calls{this, AccountCalls::completionTexts()};
    bool m_isLoading = false;
    bool m_showOtpModal = false;
    bool m_showUserDetails = false;
    bool m_showBusinessSelection = false;
    bool m_showAllCategories = false;
    std::optional<QString> m_selectedCategory;
    std::optional<QString> m_registrationToken;
    std::optional<QJsonObject> m_userDetails;
    std::optional<BusinessTypeChoice> m_recommendedCategory;
    QList<BusinessTypeChoice> m_otherCategories;
    QHash<QString, BusinessTypeInfo> m_categoryInfo;

    RegisterCard *m_emailCard = nullptr;
    InputField *m_emailInput = nullptr;
    QLineEdit *m_emailField = nullptr;
    QPushButton *m_sendButton = nullptr;
    RegisterCard *m_detailsCard = nullptr;
    QList<QLabel *> m_detailValues;
    QPushButton *m_proceedButton = nullptr;
    BusinessTypeStage *m_stage = nullptr;
    QWidget *m_stageHolder = nullptr;
    BusyVeil *m_loadingLayer = nullptr;
    OtpCooldown *m_cooldown = nullptr;
    OtpCodeDialog *m_otpDialog = nullptr;
};

#include "register_page.h"

#include "account_screens.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "otp_code_dialog.h"
#include "register_details_form.h"
#include "ui/navigator.h"
#include "ui/product_logo.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// An answer member that is there but of the wrong kind fails the call.
struct ShapeError
{
};

std::optional<QString> optionalText(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (JsonRead::isMissing(v))
        return std::nullopt;
    if (!v.isString())
        throw ShapeError{};
    if (v.toString().isEmpty())
        return std::nullopt;
    return v.toString();
}

std::optional<int> integerOf(const QJsonValue &v)
{
    const auto n = JsonRead::wholeNumber(v);
    if (!n || *n < INT_MIN || *n > INT_MAX)
        return std::nullopt;
    return int(*n);
}

// One type object of the business-types answer; throws on a wrong shape.
BusinessTypeInfo infoOf(const QJsonObject &o)
{
    BusinessTypeInfo info;
    info.name = JsonRead::text(o, QStringLiteral("name"));
    info.title = JsonRead::text(o, QStringLiteral("title"));
    info.imageUrl = JsonRead::text(o, QStringLiteral("imageUrl"));
    const QJsonValue features = o.value(QStringLiteral("features"));
    if (features.isArray()) {
        for (const QJsonValue &f : features.toArray())
            info.features << JsonRead::textForm(f).value_or(QString());
    } else if (!JsonRead::isMissing(features)) {
        throw ShapeError{};
    }
    return info;
}

QString typeKeyOf(const QJsonObject &o) { return JsonRead::text(o, QStringLiteral("type")).toLower(); }

} // namespace

RegisterPage::RegisterPage(QWidget *parent)
    : RegisterBackdrop(parent)
{
    setObjectName(QStringLiteral("RegisterPage"));
    auto *col = buildFrame(QStringLiteral("Create your account"), 18, QStringLiteral("register"), [this] { navigateToLogin(); });
    QWidget *content = col->parentWidget();

    m_form = new RegisterDetailsForm(content);
    m_form->setMaximumWidth(920);
    m_formHolder = new QWidget(content);
    auto *formRow = new QHBoxLayout(m_formHolder);
    formRow->setContentsMargins(0, 0, 0, 0);
    formRow->addWidget(m_form);
    col->addWidget(m_formHolder);

    BusinessTypeStage::Options options;
    options.showOthersText = QStringLiteral("Show Other Dashboards");
    options.hideOthersText = QStringLiteral("Hide Other Dashboards");
    options.exitButton = true;
    options.emptyStateRetry = true;
    options.imageUrlFor = [this](const QString &type) { return m_businessTypeDetails.value(type.toLower()).imageUrl; };
    m_stage = new BusinessTypeStage(options, content);
    m_stage->setMaximumWidth(1040);
    m_stageHolder = new QWidget(content);
    auto *stageRow = new QHBoxLayout(m_stageHolder);
    stageRow->setContentsMargins(0, 0, 0, 0);
    stageRow->addWidget(m_stage);
    col->addWidget(m_stageHolder);
    finishFrame();

    connect(m_form, &RegisterDetailsForm::submitRequested, this, [this] { submitRegistration(); });
    connect(m_form, &RegisterDetailsForm::exitRequested, this, [this] { navigateToLogin(); });
    connect(m_form->field(RegisterDetailsForm::Email), &QLineEdit::textChanged, this, &RegisterPage::emailChanged);
    connect(m_form->field(RegisterDetailsForm::Referral), &QLineEdit::textChanged, this, &RegisterPage::referralChanged);

    connect(m_stage, &BusinessTypeStage::backRequested, this, [this] { goBackToRegistration(); });
    connect(m_stage, &BusinessTypeStage::exitRequested, this, [this] { navigateToLogin(); });
    connect(m_stage, &BusinessTypeStage::retryRequested, this, [this] { fetchBusinessTypes(); });
    connect(m_stage, &BusinessTypeStage::aboutRequested, this, &RegisterPage::showFeatureDialogForType);
    connect(m_stage, &BusinessTypeStage::selectRequested, this, [this](const QString &type, const QString &name) { selectCategory(type, name); });

    m_emailCheckTimer.setParent(this);
    m_emailCheckTimer.setObjectName(QStringLiteral("emailCheckTimer"));
    m_emailCheckTimer.setSingleShot(true);
    connect(&m_emailCheckTimer, &Timing::Timer::timeout, this, [this] { checkEmailAvailability(m_pendingEmail); });
    m_referralCheckTimer.setParent(this);
    m_referralCheckTimer.setObjectName(QStringLiteral("referralCheckTimer"));
    m_referralCheckTimer.setSingleShot(true);
    connect(&m_referralCheckTimer, &Timing::Timer::timeout, this, [this] { checkReferralCode(m_pendingReferral); });

    m_loadingLayer = new BusyVeil(this);
    m_cooldown = new OtpCooldown(this);
    m_otpDialog = new OtpCodeDialog(m_cooldown, OtpCodeDialog::Options{}, this);
    connect(m_otpDialog, &OtpCodeDialog::verifyRequested, this, [this] { verifyOtp(); });
    connect(m_otpDialog, &OtpCodeDialog::resendRequested, this, [this] { resendOtp(); });
    connect(m_otpDialog, &OtpCodeDialog::cancelRequested, this, &RegisterPage::cancelOtp);

    m_stage->setChoices(std::nullopt, {}, false, QString());
    refreshStages();
    applyWidth(1280);
}

RegisterPage::~RegisterPage() = default;

void RegisterPage::resizeEvent(QResizeEvent *event)
{
    RegisterBackdrop::resizeEvent(event);
    applyWidth(event->size().width());
}

void RegisterPage::applyWidth(int width)
{
    applyFrameWidth(width);
    m_form->setPageWidth(width);
    m_stage->setPageWidth(width);
}

// ---- requests ---------------------------------------------------------------

QCoro::Task<CallOutcome<QJsonObject>> RegisterPage::call(CallShape shape, CallInput input, QList<QWidget *> busy, QString slot)
{
    // The interface's own rule: an answer not said to be JSON is no answer.
    shape.onlyJsonContent();
    if (shape.auth == ApiRequest::Auth::Token) {
        if (!m_registrationToken) {
            // A step that needs the registration token is never sent without it.
            CallOutcome<QJsonObject> lost;
            lost.value = QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("code"), QStringLiteral("SESSION_EXPIRED")}};
            co_return lost;
        }
        input.token = *m_registrationToken;
    }
    const CallOptions options = AccountCalls::shownByScreen(slot, std::move(busy));
    co_return co_await m_calls.run(std::move(shape), std::move(input), options);
}

void RegisterPage::showMessage(const QString &text, bool success) { RegisterUi::showMessage(this, text, success); }

QString RegisterPage::msg(const QJsonObject &answer, const QString &fallback)
{
    const QJsonValue m = answer.value(QStringLiteral("message"));
    if (m.isString() && !m.toString().trimmed().isEmpty())
        return m.toString();
    return fallback;
}

void RegisterPage::showWrongShape() { showMessage(m_calls.texts().networkPrefix, false); }

void RegisterPage::setLoading(bool loading)
{
    m_isLoading = loading;
    m_form->setBusy(loading);
    m_otpDialog->setBusy(loading);
    m_stage->setBusy(loading);
    if (loading) {
        m_loadingLayer->showOver();
        if (m_otpDialog->isVisible())
            m_otpDialog->raise(); // the dialog stays above the loading layer
    } else {
        m_loadingLayer->hide();
    }
}

// ---- details and code -------------------------------------------------------

QCoro::Task<> RegisterPage::submitRegistration()
{
    if (m_isLoading)
        co_return;
    if (!m_form->validate())
        co_return;
    using F = RegisterDetailsForm;
    if (m_form->text(F::Password) != m_form->text(F::ConfirmPassword)) {
        showMessage(QStringLiteral("Passwords do not match"), false);
        co_return;
    }
    setLoading(true);
    CallInput input;
    input.add(QStringLiteral("name"), m_form->text(F::Name))
        .add(QStringLiteral("company_name"), m_form->text(F::CompanyName))
        .add(QStringLiteral("address"), m_form->text(F::Address))
        .add(QStringLiteral("pincode"), m_form->text(F::Pincode))
        .add(QStringLiteral("email"), m_form->text(F::Email))
        .add(QStringLiteral("phone_number"), m_form->text(F::Phone))
        .add(QStringLiteral("password"), m_form->text(F::Password))
        .add(QStringLiteral("referral_code"), m_form->text(F::Referral));
    const QList<QWidget *> busy{m_form->submitButton()};
    const CallOutcome<QJsonObject> outcome = co_await call(AccountCalls::registerAccount, input, busy);
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        showMessage(outcome.failure.message, false);
    } else if (AccountCalls::succeeded(*outcome.value)) {
        try {
            m_registrationToken = optionalText(*outcome.value, QStringLiteral("registrationToken"));
            m_cooldown->start(integerOf(outcome.value->value(QStringLiteral("resendCooldownSeconds"))));
            showOtpModal();
        } catch (const ShapeError &) {
            showWrongShape();
        }
    } else {
        showMessage(msg(*outcome.value, QStringLiteral("Registration failed")), false);
    }
    setLoading(false);
}

void RegisterPage::showOtpModal()
{
    m_showOtpModal = true;
    m_otpDialog->open(m_form->text(RegisterDetailsForm::Email));
    scrollArea()->setEnabled(false); // nothing beneath takes input, keyboard included
}

void RegisterPage::hideOtpModal()
{
    m_showOtpModal = false;
    m_otpDialog->close();
    scrollArea()->setEnabled(true);
    m_cooldown->cancel();
}

void RegisterPage::cancelOtp()
{
    // The token stays: "Register now" or a later step may still use it.
    hideOtpModal();
    m_otpDialog->clearCode();
    m_showRegistrationForm = true;
    refreshStages();
}

QCoro::Task<> RegisterPage::verifyOtp()
{
    if (m_isLoading)
        co_return;
    const QString code = m_otpDialog->code().trimmed();
    if (!QRegularExpression(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{6}"))).match(code).hasMatch()) {
        showMessage(QStringLiteral("Please enter complete 6-digit OTP"), false);
        co_return;
    }
    setLoading(true);
    CallInput input;
    input.add(QStringLiteral("otp"), code);
    const QList<QWidget *> busy{m_otpDialog->verifyButton()};
    const CallOutcome<QJsonObject> outcome = co_await call(AccountCalls::verifyCode, input, busy);
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        showMessage(outcome.failure.message, false);
    } else if (AccountCalls::succeeded(*outcome.value)) {
        std::optional<QString> token;
        try {
            token = optionalText(*outcome.value, QStringLiteral("registrationToken"));
        } catch (const ShapeError &) {
            showWrongShape();
            setLoading(false);
            co_return;
        }
        if (token)
            m_registrationToken = token;
        m_otpDialog->clearCode();
        hideOtpModal();
        showMessage(QStringLiteral("OTP verified successfully!"), true);
        const auto shown = m_calls.watch();
        co_await Timing::sleep(1000);
        if (!shown)
            co_return;
        m_showRegistrationForm = false;
        m_showBusinessSelection = true;
        refreshStages();
        co_await fetchBusinessTypes();
        if (!shown)
            co_return;
    } else if (!handleSessionExpired(*outcome.value)) {
        showMessage(msg(*outcome.value, QStringLiteral("Invalid OTP")), false);
        m_otpDialog->clearCode();
    }
    setLoading(false);
}

QCoro::Task<> RegisterPage::resendOtp()
{
    if (m_isLoading)
        co_return;
    if (m_cooldown->remaining() >= 1) {
        showMessage(QStringLiteral("Please wait ") + OtpCooldown::formatTime(m_cooldown->remaining()) + QStringLiteral(" before resending"), false);
        co_return;
    }
    setLoading(true);
    const CallInput none;
    const QList<QWidget *> busy{m_otpDialog->resendButton()};
    const CallOutcome<QJsonObject> outcome = co_await call(AccountCalls::resendCode, none, busy);
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        showMessage(outcome.failure.message, false);
    } else if (AccountCalls::succeeded(*outcome.value)) {
        showMessage(QStringLiteral("New OTP sent to your email"), true);
        m_otpDialog->clearCode();
        m_cooldown->start(integerOf(outcome.value->value(QStringLiteral("resendCooldownSeconds"))));
    } else if (!handleSessionExpired(*outcome.value)) {
        // A refusal for too many requests names its own wait.
        const auto retryAfter = integerOf(outcome.value->value(QStringLiteral("retryAfter")));
        if (outcome.rateLimited && retryAfter && *retryAfter >= 1 && *retryAfter <= 120)
            m_cooldown->start(*retryAfter);
        showMessage(msg(*outcome.value, QStringLiteral("Failed to resend OTP")), false);
    }
    setLoading(false);
}

bool RegisterPage::handleSessionExpired(const QJsonObject &answer)
{
    const QString code = JsonRead::text(answer, QStringLiteral("code"));
    if (code != QLatin1String("SESSION_EXPIRED") && code != QLatin1String("INVALID_STAGE"))
        return false;
    showMessage(QStringLiteral("Session expired. Please restart registration."), false);
    m_otpDialog->clearCode();
    hideOtpModal();
    goBackToRegistration();
    return true;
}

void RegisterPage::goBackToRegistration()
{
    m_showRegistrationForm = true;
    m_showBusinessSelection = false;
    resetSession();
    m_recommendedType.reset();
    m_otherTypes.clear();
    m_showOtherTypes = false;
    m_stage->setChoices(std::nullopt, {}, false, QString());
    refreshStages();
}

void RegisterPage::navigateToLogin(const QString &successMessage)
{
    m_form->clearAll();
    m_otpDialog->clearCode();
    m_cooldown->cancel();
    m_emailCheckTimer.stop();
    m_referralCheckTimer.stop();
    m_showRegistrationForm = true;
    m_showBusinessSelection = false;
    m_showOtpModal = false;
    resetSession();
    m_businessTypeDetails.clear();
    m_recommendedType.reset();
    m_otherTypes.clear();
    m_showOtherTypes = false;
    Navigator *nav = Navigator::of(this);
    if (!nav)
        return;
    QWidget *login = AccountScreens::createLoginScreen();
    nav->resetTo(login); // this page is gone from here on
    if (!successMessage.isEmpty())
        RegisterUi::showMessage(login, successMessage, true);
}

void RegisterPage::refreshStages()
{
    m_formHolder->setVisible(m_showRegistrationForm);
    m_stageHolder->setVisible(m_showBusinessSelection);
}

// ---- live checks ------------------------------------------------------------

void RegisterPage::emailChanged(const QString &text)
{
    if (text.isEmpty())
        return; // a check already waiting still runs
    m_emailCheckTimer.stop();
    const QString email = text.trimmed();
    static const QRegularExpression rule(QRegularExpression::anchoredPattern(QStringLiteral("[^\\s@,;]+@[^\\s@,;]+\\.[^\\s@,;]{2,}")));
    if (!rule.match(email).hasMatch())
        return;
    m_pendingEmail = email;
    m_emailCheckTimer.start(700);
}

void RegisterPage::referralChanged(const QString &text)
{
    if (text.isEmpty())
        return;
    m_referralCheckTimer.stop();
    const QString code = text.trimmed();
    if (code.size() < 4)
        return;
    m_pendingReferral = code;
    m_referralCheckTimer.start(700);
}

QCoro::Task<> RegisterPage::checkEmailAvailability(QString email)
{
    CallInput input;
    input.add(QStringLiteral("email"), email);
    const QString slot = QStringLiteral("emailCheck");
    const CallOutcome<QJsonObject> outcome = co_await call(AccountCalls::checkEmail, input, {}, slot);
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        qInfo().noquote() << "Email check error:" << outcome.failure.message;
        co_return;
    }
    const QJsonValue available = outcome.value->value(QStringLiteral("available"));
    if (AccountCalls::succeeded(*outcome.value) && available.isBool() && !available.toBool())
        showMessage(QStringLiteral("Email is already registered"), false);
}

QCoro::Task<> RegisterPage::checkReferralCode(QString code)
{
    CallInput input;
    input.add(QStringLiteral("code"), code);
    const QString slot = QStringLiteral("referralCheck");
    const CallOutcome<QJsonObject> outcome = co_await call(AccountCalls::checkReferral, input, {}, slot);
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        qInfo().noquote() << "Referral code check error:" << outcome.failure.message;
        co_return;
    }
    const QJsonValue valid = outcome.value->value(QStringLiteral("valid"));
    if (AccountCalls::succeeded(*outcome.value) && valid.isBool() && !valid.toBool()) {
        showMessage(QStringLiteral("Invalid referral code"), false);
        m_form->field(RegisterDetailsForm::Referral)->clear();
    }
}

// ---- business type ----------------------------------------------------------

QCoro::Task<> RegisterPage::fetchBusinessTypes()
{
    setLoading(true);
    const CallInput none;
    const CallOutcome<QJsonObject> outcome = co_await call(AccountCalls::businessTypes, none);
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        showMessage(outcome.failure.message, false);
    } else if (AccountCalls::succeeded(*outcome.value)) {
        const QJsonObject &answer = *outcome.value;
        try {
            const QJsonValue matchedValue = answer.value(QStringLiteral("matched"));
            const std::optional<QJsonObject> matched = matchedValue.isObject() ? std::optional(matchedValue.toObject()) : std::nullopt;
            QList<QJsonObject> others;
            const QJsonValue othersValue = answer.value(QStringLiteral("others"));
            if (othersValue.isArray()) {
                for (const QJsonValue &v : othersValue.toArray()) {
                    if (!v.isObject())
                        throw ShapeError{};
                    others << v.toObject();
                }
            } else if (!JsonRead::isMissing(othersValue)) {
                throw ShapeError{};
            }
            const bool recommended = JsonRead::isTrue(answer.value(QStringLiteral("hasMatch"))) && matched;
            QHash<QString, BusinessTypeInfo> details;
            if (matched)
                details.insert(typeKeyOf(*matched), infoOf(*matched));
            for (const QJsonObject &o : others)
                details.insert(typeKeyOf(o), infoOf(o));

            m_businessTypeDetails = details;
            m_recommendedType.reset();
            if (recommended)
                m_recommendedType = BusinessTypeChoice{JsonRead::text(*matched, QStringLiteral("name")), typeKeyOf(*matched)};
            m_otherTypes.clear();
            for (const QJsonObject &o : others)
                m_otherTypes << BusinessTypeChoice{JsonRead::text(o, QStringLiteral("name")), typeKeyOf(o)};
            m_showOtherTypes = !recommended;
            m_stage->setChoices(m_recommendedType, m_otherTypes, m_showOtherTypes, m_form->text(RegisterDetailsForm::CompanyName));
        } catch (const ShapeError &) {
            showWrongShape();
        }
    } else if (!handleSessionExpired(*outcome.value)) {
        showMessage(msg(*outcome.value, QStringLiteral("Could not load business types")), false);
    }
    setLoading(false);
}

QCoro::Task<> RegisterPage::selectCategory(QString type, QString name)
{
    if (m_isLoading)
        co_return;
    setLoading(true);
    CallInput input;
    input.add(QStringLiteral("category"), type.toLower());
    const CallOutcome<QJsonObject> outcome = co_await call(AccountCalls::setBusinessType, input);
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        showMessage(outcome.failure.message, false);
    } else if (AccountCalls::succeeded(*outcome.value)) {
        showMessage(QStringLiteral("Business type selected: ") + name, true);
        const auto shown = m_calls.watch();
        co_await Timing::sleep(500);
        if (!shown)
            co_return;
        // The account is complete: the login screen becomes the only page.
        navigateToLogin(RegisterUi::completedMessage());
        co_return;
    } else if (!handleSessionExpired(*outcome.value)) {
        showMessage(msg(*outcome.value, QStringLiteral("Failed to update category")), false);
    }
    setLoading(false);
}

QString RegisterPage::iconForBusinessType(const QString &type)
{
    return BusinessTypes::glyphOf(type, QStringLiteral("business"));
}

void RegisterPage::showFeatureDialogForType(const QString &type)
{
    const auto it = m_businessTypeDetails.constFind(type.toLower());
    if (it == m_businessTypeDetails.constEnd() || it->features.isEmpty()) {
        showMessage(QStringLiteral("Feature details not available for this type"), false);
        return;
    }
    auto *dialog = new FeatureDialog(iconForBusinessType(type), it->title, it->features, this);
    dialog->showOver();
}

QWidget *AccountScreens::createRegisterPage() { return new RegisterPage; }

#include "moc_register_page.cpp"

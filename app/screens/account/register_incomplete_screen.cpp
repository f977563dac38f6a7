#include "register_incomplete_screen.h"

#include "account_screens.h"
#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "net/api_client.h"
#include "otp_code_dialog.h"
#include "ui/navigator.h"
#include "ui/product_logo.h"

#include <QAction>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QValidator>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Blanks cannot be typed or pasted into an e-mail address.
class NoBlanksValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        QString kept;
        kept.reserve(input.size());
        int before = 0;
        for (int i = 0; i < input.size(); ++i) {
            if (input.at(i).isSpace()) {
                if (i < pos)
                    ++before;
                continue;
            }
            kept.append(input.at(i));
        }
        input = kept;
        pos -= before;
        return Acceptable;
    }
};

// A number, its fraction cut off; anything else gives none.
std::optional<int> truncatedNumber(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = std::trunc(v.toDouble());
    if (!std::isfinite(d) || d < INT_MIN || d > INT_MAX)
        return std::nullopt;
    return int(d);
}

std::optional<QString> tokenOf(const QJsonObject &answer)
{
    const QJsonValue v = answer.value(QStringLiteral("registrationToken"));
    if (!v.isString() || v.toString().isEmpty())
        return std::nullopt;
    return v.toString();
}

QString messageOr(const QJsonObject &answer, const QString &fallback)
{
    const auto m = JsonRead::textForm(answer.value(QStringLiteral("message")));
    return m && !m->trimmed().isEmpty() ? *m : fallback;
}

bool succeeded(const QJsonObject &answer) { return JsonRead::isTrue(answer.value(QStringLiteral("success"))); }

// The card at its full width up to its maximum, centred.
QHBoxLayout *centred(QWidget *card)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(card, 100);
    row->addStretch(1);
    return row;
}

bool isGone(const QPointer<RegisterIncompleteScreen> &self) { return !self || !Navigator::isMounted(self.data()); }

const char *const kDetailKeys[] = {"name", "company_name", "address", "pincode", "phone_number"};
const char *const kDetailLabels[] = {"Name", "Company Name", "Company Address", "Pin Code", "Phone Number"};
const char *const kDetailIcons[] = {"person", "business", "location_on", "pin_drop", "phone"};

} // namespace

RegisterIncompleteScreen::RegisterIncompleteScreen(const QString &email, QWidget *parent)
    : RegisterBackdrop(parent)
    , m_email(email)
{
    setObjectName(QStringLiteral("RegisterIncompleteScreen"));
    auto *col = buildFrame(QStringLiteral("Complete Registration"), 22, QStringLiteral(""), [this] { navigateToLogin(); });
    QWidget *content = col->parentWidget();

    // E-mail entry.
    m_emailCard = new RegisterCard(content);
    m_emailCard->setObjectName(QStringLiteral("emailCard"));
    m_emailCard->setMaximumWidth(520);
    {
        auto *c = new QVBoxLayout(m_emailCard);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(12);
        auto *badge = new QLabel(m_emailCard);
        badge->setFixedSize(64, 64);
        badge->setAlignment(Qt::AlignCenter);
        badge->setStyleSheet(QStringLiteral("background: #E3F2FD; border-radius: 32px;"));
        badge->setPixmap(RegisterUi::glyphIcon(QStringLiteral("how_to_reg"), 34, QColor(0x19, 0x76, 0xD2)).pixmap(34, 34));
        c->addWidget(badge, 0, Qt::AlignHCenter);
        auto *t = new QLabel(QStringLiteral("Complete Your Registration"), m_emailCard);
        t->setObjectName(QStringLiteral("emailTitle"));
        t->setProperty("reg", "cardTitle");
        t->setAlignment(Qt::AlignCenter);
        t->setWordWrap(true);
        c->addWidget(t);
        auto *line = new QLabel(QStringLiteral("Enter your registered email address to receive OTP"), m_emailCard);
        line->setProperty("reg", "subtitle");
        line->setAlignment(Qt::AlignCenter);
        line->setWordWrap(true);
        c->addWidget(line);
        c->addSpacing(6);
        m_emailField = new QLineEdit(m_emailCard);
        m_emailField->setObjectName(QStringLiteral("emailField"));
        m_emailField->setProperty("reg", "field");
        m_emailField->setPlaceholderText(QStringLiteral("Enter your email address"));
        m_emailField->setMaxLength(254);
        m_emailField->setValidator(new NoBlanksValidator(m_emailField));
        m_emailField->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
        m_emailField->setMinimumHeight(44);
        m_emailField->addAction(RegisterUi::glyphIcon(QStringLiteral("mail"), 20, QColor(0x78, 0x90, 0x9C)), QLineEdit::LeadingPosition);
        m_emailField->setText(email);
        connect(m_emailField, &QLineEdit::returnPressed, this, [this] { processEmail(); });
        c->addWidget(m_emailField);
        m_emailError = new QLabel(m_emailCard);
        m_emailError->setObjectName(QStringLiteral("emailError"));
        m_emailError->setProperty("reg", "fieldError");
        m_emailError->hide();
        c->addWidget(m_emailError);
        c->addSpacing(4);
        m_sendButton = new QPushButton(QStringLiteral("Send OTP"), m_emailCard);
        m_sendButton->setObjectName(QStringLiteral("sendOtpButton"));
        m_sendButton->setProperty("kind", "primary");
        m_sendButton->setMinimumHeight(46);
        m_sendButton->setCursor(Qt::PointingHandCursor);
        connect(m_sendButton, &QPushButton::clicked, this, [this] { processEmail(); });
        c->addWidget(m_sendButton);
    }
    col->addLayout(centred(m_emailCard));

    // Stored details.
    m_detailsCard = new RegisterCard(content);
    m_detailsCard->setObjectName(QStringLiteral("detailsCard"));
    m_detailsCard->setMaximumWidth(620);
    {
        auto *c = new QVBoxLayout(m_detailsCard);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(10);
        auto *t = new QLabel(QStringLiteral("Registration Details"), m_detailsCard);
        t->setObjectName(QStringLiteral("detailsTitle"));
        t->setProperty("reg", "cardTitle");
        c->addWidget(t);
        auto *line = new QLabel(QStringLiteral("Please verify your registration information"), m_detailsCard);
        line->setProperty("reg", "subtitle");
        line->setWordWrap(true);
        c->addWidget(line);
        c->addSpacing(6);
        for (int i = 0; i < 5; ++i) {
            auto *box = new QFrame(m_detailsCard);
            box->setProperty("reg", "detailCard");
            box->setAttribute(Qt::WA_StyledBackground);
            auto *row = new QHBoxLayout(box);
            row->setContentsMargins(14, 10, 14, 10);
            row->setSpacing(12);
            row->addWidget(RegisterUi::iconLabel(QString::fromLatin1(kDetailIcons[i]), 22, QColor(0x19, 0x76, 0xD2), box));
            auto *texts = new QVBoxLayout;
            texts->setSpacing(2);
            auto *label = new QLabel(QString::fromLatin1(kDetailLabels[i]), box);
            label->setProperty("reg", "detailLabel");
            auto *value = new QLabel(box);
            value->setObjectName(QStringLiteral("detail_") + QString::fromLatin1(kDetailKeys[i]));
            value->setProperty("reg", "detailValue");
            value->setTextFormat(Qt::PlainText);
            value->setWordWrap(true);
            texts->addWidget(label);
            texts->addWidget(value);
            row->addLayout(texts, 1);
            c->addWidget(box);
            m_detailValues << value;
        }
        c->addSpacing(8);
        m_proceedButton = new QPushButton(QStringLiteral("Proceed to Business Selection"), m_detailsCard);
        m_proceedButton->setObjectName(QStringLiteral("proceedButton"));
        m_proceedButton->setProperty("kind", "primary");
        m_proceedButton->setMinimumHeight(46);
        m_proceedButton->setIcon(RegisterUi::glyphIcon(QStringLiteral("arrow_forward"), 18, Qt::white));
        m_proceedButton->setLayoutDirection(Qt::RightToLeft);
        m_proceedButton->setCursor(Qt::PointingHandCursor);
        connect(m_proceedButton, &QPushButton::clicked, this, [this] { openBusinessSelection(); });
        c->addWidget(m_proceedButton);
    }
    col->addLayout(centred(m_detailsCard));

    BusinessTypeStage::Options options;
    options.showOthersText = QStringLiteral("Show All");
    options.hideOthersText = QStringLiteral("Hide");
    options.titleAlways = true;
    options.imageUrlFor = [this](const QString &type) { return getCategoryImageUrl(type); };
    m_stage = new BusinessTypeStage(options, content);
    m_stage->setMaximumWidth(1040);
    m_stageHolder = new QWidget(content);
    auto *stageRow = new QHBoxLayout(m_stageHolder);
    stageRow->setContentsMargins(0, 0, 0, 0);
    stageRow->addWidget(m_stage);
    col->addWidget(m_stageHolder);
    finishFrame();

    connect(m_stage, &BusinessTypeStage::backRequested, this, [this] {
        m_showBusinessSelection = false;
        m_showUserDetails = true;
        refreshStages();
    });
    connect(m_stage, &BusinessTypeStage::aboutRequested, this, &RegisterIncompleteScreen::showFeatureDialogForType);
    connect(m_stage, &BusinessTypeStage::selectRequested, this, [this](const QString &type, const QString &) { selectCategory(type); });

    m_loadingLayer = new BusyVeil(this);
    m_cooldown = new OtpCooldown(this);
    OtpCodeDialog::Options dialogOptions;
    dialogOptions.digitsOnly = true;
    m_otpDialog = new OtpCodeDialog(m_cooldown, dialogOptions, this);
    connect(m_otpDialog, &OtpCodeDialog::verifyRequested, this, [this] { verifyOtp(); });
    connect(m_otpDialog, &OtpCodeDialog::resendRequested, this, [this] { resendOtp(); });
    connect(m_otpDialog, &OtpCodeDialog::cancelRequested, this, &RegisterIncompleteScreen::cancelOtp);

    refreshDetails();
    refreshCategories();
    refreshStages();
    applyWidth(1280);
}

RegisterIncompleteScreen::~RegisterIncompleteScreen() = default;

QString RegisterIncompleteScreen::emailProblem(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter your email");
    static const QRegularExpression rule(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9._%+-]+@(?:[A-Za-z0-9-]+\\.)+[A-Za-z]{2,24}")));
    return rule.match(text).hasMatch() ? QString() : QStringLiteral("Invalid email format");
}

void RegisterIncompleteScreen::resizeEvent(QResizeEvent *event)
{
    RegisterBackdrop::resizeEvent(event);
    applyWidth(event->size().width());
}

void RegisterIncompleteScreen::applyWidth(int width)
{
    applyFrameWidth(width);
    m_stage->setPageWidth(width);
    m_emailCard->setPageWidth(width);
    m_detailsCard->setPageWidth(width);
}

// ---- requests ---------------------------------------------------------------

QCoro::Task<QJsonObject> RegisterIncompleteScreen::api(ApiRequest::Method method, const QString &path, bool auth,
                                                       const std::optional<QJsonObject> &body)
{
    QPointer<RegisterIncompleteScreen> self(this);
    const bool get = method == ApiRequest::Method::Get;
    ApiRequest request = get ? ApiRequest::get(path) : ApiRequest::post(path);
    request.withTimeout(30000).withHeader("Accept", "application/json");
    if (!get)
        request.withJson(body.value_or(QJsonObject{}));
    if (auth) {
        if (!m_registrationToken) {
            // A step of this flow is never sent without its token.
            handleSessionExpired();
            co_return QJsonObject{{QStringLiteral("success"), false},
                                  {QStringLiteral("code"), QStringLiteral("SESSION_EXPIRED")},
                                  {QStringLiteral("message"), QStringLiteral("Session expired. Please request a new OTP.")},
                                  {QStringLiteral("_status"), 0}};
        }
        request.withAuth(ApiRequest::Auth::Token, *m_registrationToken);
    } else {
        request.withAuth(ApiRequest::Auth::None);
    }

    const ApiResult result = co_await Api::send(std::move(request));
    if (result.error == ApiResult::Error::Timeout)
        co_return QJsonObject{{QStringLiteral("success"), false},
                              {QStringLiteral("message"), QStringLiteral("The request timed out. Please try again.")},
                              {QStringLiteral("_status"), 0}};
    if (!result.sent())
        co_return QJsonObject{{QStringLiteral("success"), false},
                              {QStringLiteral("message"), QStringLiteral("Network error. Please check your internet connection and try again.")},
                              {QStringLiteral("_status"), 0}};

    QJsonObject answer = result.object().value_or(QJsonObject{});
    answer.insert(QStringLiteral("_status"), result.status);
    const bool success = JsonRead::isTrue(answer.value(QStringLiteral("success")));
    answer.insert(QStringLiteral("success"), success);
    if (!success && JsonRead::isMissing(answer.value(QStringLiteral("message"))))
        answer.insert(QStringLiteral("message"), result.status == 429 ? QStringLiteral("Too many requests. Please wait a moment and try again.")
                                                                      : QStringLiteral("Something went wrong. Please try again."));
    if (result.status == 401 && answer.value(QStringLiteral("code")).toString() == QLatin1String("SESSION_EXPIRED") && !isGone(self))
        handleSessionExpired();
    co_return answer;
}

void RegisterIncompleteScreen::showMessage(const QString &text, bool success) { RegisterUi::showMessage(this, text, success); }

void RegisterIncompleteScreen::setLoading(bool loading)
{
    m_isLoading = loading;
    RegisterUi::setButtonBusy(m_sendButton, loading);
    m_proceedButton->setEnabled(!loading);
    m_otpDialog->setBusy(loading);
    m_stage->setBusy(loading);
    if (loading) {
        m_loadingLayer->showOver();
        if (m_otpDialog->isVisible())
            m_otpDialog->raise();
    } else {
        m_loadingLayer->hide();
    }
}

// ---- e-mail and code --------------------------------------------------------

QCoro::Task<> RegisterIncompleteScreen::processEmail()
{
    if (m_isLoading)
        co_return;
    const QString problem = emailProblem(m_emailField->text());
    m_emailError->setText(problem);
    m_emailError->setVisible(!problem.isEmpty());
    if (!problem.isEmpty())
        co_return;
    QPointer<RegisterIncompleteScreen> self(this);
    setLoading(true);
    const QJsonObject body{{QStringLiteral("email"), m_emailField->text().trimmed().toLower()}};
    const QJsonObject answer = co_await api(ApiRequest::Method::Post, QStringLiteral("/mobile/register_incomplete_mobile/send_otp"), false, body);
    if (isGone(self))
        co_return;
    const auto token = tokenOf(answer);
    if (succeeded(answer) && token) {
        m_registrationToken = token;
        showMessage(messageOr(answer, QStringLiteral("Verification code sent")), true);
        m_showOtpModal = true;
        m_showUserDetails = false;
        refreshStages();
        m_cooldown->start(truncatedNumber(answer.value(QStringLiteral("resendCooldownSeconds"))));
    } else {
        showMessage(messageOr(answer, QStringLiteral("Failed to send OTP")), false);
    }
    setLoading(false);
}

void RegisterIncompleteScreen::cancelOtp()
{
    // The token stays; the e-mail stage comes back.
    m_showOtpModal = false;
    m_otpDialog->clearCode();
    m_cooldown->cancel();
    refreshStages();
}

QCoro::Task<> RegisterIncompleteScreen::verifyOtp()
{
    if (m_isLoading)
        co_return;
    const QString code = m_otpDialog->code().trimmed();
    if (!QRegularExpression(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{6}"))).match(code).hasMatch()) {
        showMessage(QStringLiteral("Please enter complete 6-digit OTP"), false);
        co_return;
    }
    QPointer<RegisterIncompleteScreen> self(this);
    setLoading(true);
    const QJsonObject body{{QStringLiteral("otp"), code}};
    const QJsonObject answer = co_await api(ApiRequest::Method::Post, QStringLiteral("/mobile/register_incomplete_mobile/verify_otp"), true, body);
    if (isGone(self))
        co_return;
    const auto token = tokenOf(answer);
    if (succeeded(answer) && token) {
        m_registrationToken = token;
        m_cooldown->cancel();
        m_showOtpModal = false;
        m_otpDialog->clearCode();
        refreshStages();
        showMessage(QStringLiteral("OTP verified successfully!"), true);
        co_await fetchUserDetails();
        if (isGone(self))
            co_return;
        co_await loadBusinessTypes();
        if (isGone(self))
            co_return;
        if (m_registrationToken) {
            m_showBusinessSelection = true;
            m_showUserDetails = false;
            refreshStages();
        }
    } else {
        showMessage(messageOr(answer, QStringLiteral("Invalid OTP")), false);
        m_otpDialog->clearCode();
        if (answer.value(QStringLiteral("code")).toString() == QLatin1String("ACCOUNT_ACTIVE")) {
            navigateToLogin();
            co_return;
        }
    }
    setLoading(false);
}

QCoro::Task<> RegisterIncompleteScreen::resendOtp()
{
    if (m_isLoading)
        co_return;
    if (m_cooldown->remaining() >= 1) {
        showMessage(QStringLiteral("Please wait ") + OtpCooldown::formatTime(m_cooldown->remaining()) + QStringLiteral(" before resending"), false);
        co_return;
    }
    QPointer<RegisterIncompleteScreen> self(this);
    setLoading(true);
    const QJsonObject answer = co_await api(ApiRequest::Method::Post, QStringLiteral("/mobile/register_incomplete_mobile/resend_otp"));
    if (isGone(self))
        co_return;
    if (succeeded(answer)) {
        showMessage(messageOr(answer, QStringLiteral("New OTP sent")), true);
        m_otpDialog->clearCode();
        m_cooldown->start(truncatedNumber(answer.value(QStringLiteral("resendCooldownSeconds"))));
    } else {
        showMessage(messageOr(answer, QStringLiteral("Failed to resend OTP")), false);
        const auto retryAfter = truncatedNumber(answer.value(QStringLiteral("retryAfter")));
        if (answer.value(QStringLiteral("_status")).toInt() == 429 && retryAfter && *retryAfter >= 1 && *retryAfter <= 3600)
            m_cooldown->run(*retryAfter);
    }
    setLoading(false);
}

// ---- details and business type ----------------------------------------------

QCoro::Task<> RegisterIncompleteScreen::fetchUserDetails()
{
    QPointer<RegisterIncompleteScreen> self(this);
    const QJsonObject answer = co_await api(ApiRequest::Method::Get, QStringLiteral("/mobile/get_user_details"));
    if (isGone(self))
        co_return;
    const QJsonValue user = answer.value(QStringLiteral("user"));
    if (succeeded(answer) && user.isObject()) {
        m_userDetails = user.toObject();
        m_showUserDetails = true;
        refreshDetails();
        refreshStages();
        showMessage(QStringLiteral("User details loaded successfully!"), true);
    } else if (m_registrationToken) {
        showMessage(messageOr(answer, QStringLiteral("Failed to fetch user details")), false);
    }
}

QCoro::Task<> RegisterIncompleteScreen::openBusinessSelection()
{
    if (m_isLoading)
        co_return;
    QPointer<RegisterIncompleteScreen> self(this);
    setLoading(true);
    co_await loadBusinessTypes();
    if (isGone(self))
        co_return;
    if (m_registrationToken) {
        m_showBusinessSelection = true;
        m_showUserDetails = false;
        refreshStages();
    }
    setLoading(false);
}

QCoro::Task<> RegisterIncompleteScreen::loadBusinessTypes()
{
    QPointer<RegisterIncompleteScreen> self(this);
    const QJsonObject answer = co_await api(ApiRequest::Method::Post, QStringLiteral("/mobile/register_mobile/business_types"));
    if (isGone(self))
        co_return;
    const QJsonValue others = answer.value(QStringLiteral("others"));
    if (succeeded(answer) && others.isArray()) {
        const QJsonValue matched = answer.value(QStringLiteral("matched"));
        m_recommendedCategory.reset();
        if (matched.isObject())
            m_recommendedCategory = cardToCategory(matched.toObject());
        m_otherCategories.clear();
        for (const QJsonValue &v : others.toArray())
            if (v.isObject())
                m_otherCategories << cardToCategory(v.toObject());
        m_showAllCategories = !m_recommendedCategory;
        refreshCategories();
        co_return;
    }
    if (m_registrationToken)
        showMessage(messageOr(answer, QStringLiteral("Could not load business types")), false);
    applyDefaultCategories();
}

void RegisterIncompleteScreen::applyDefaultCategories()
{
    static const QList<QPair<QString, QString>> defaults = {
        {QStringLiteral("Institute"), QStringLiteral("institute")},
        {QStringLiteral("Gym"), QStringLiteral("gym")},
        {QStringLiteral("Library"), QStringLiteral("library")},
        {QStringLiteral("Hotel"), QStringLiteral("hotel")},
    };
    m_recommendedCategory.reset();
    m_otherCategories.clear();
    for (const auto &d : defaults)
        m_otherCategories << BusinessTypeChoice{d.first, d.second};
    m_showAllCategories = true;
    refreshCategories();
}

BusinessTypeChoice RegisterIncompleteScreen::cardToCategory(const QJsonObject &type)
{
    const QString key = JsonRead::text(type, QStringLiteral("type")).toLower();
    BusinessTypeInfo info;
    info.title = JsonRead::text(type, QStringLiteral("title"));
    info.imageUrl = JsonRead::text(type, QStringLiteral("imageUrl"));
    const QJsonValue features = type.value(QStringLiteral("features"));
    if (features.isArray())
        for (const QJsonValue &f : features.toArray())
            info.features << JsonRead::textForm(f).value_or(QString());
    const auto name = JsonRead::textForm(type.value(QStringLiteral("name")));
    info.name = name.value_or(BusinessTypes::capitalized(key));
    m_categoryInfo.insert(key, info);
    return BusinessTypeChoice{info.name, key};
}

QString RegisterIncompleteScreen::getCategoryImageUrl(const QString &type) const
{
    const QString key = type.toLower();
    const QString url = m_categoryInfo.value(key).imageUrl;
    if (url.startsWith(QLatin1String("https://")))
        return url;
    QString file = QStringLiteral("gymdashboard.png");
    if (key == QLatin1String("institute"))
        file = QStringLiteral("institutedashboard.png");
    else if (key == QLatin1String("library"))
        file = QStringLiteral("librarydashboard.png");
    else if (key == QLatin1String("hotel"))
        file = QStringLiteral("hoteldashboard.png");
    QString base = AppServices::serviceHost().toString();
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/institute/folder_images/") + file;
}

void RegisterIncompleteScreen::showFeatureDialogForType(const QString &type)
{
    const QString key = type.toLower();
    const auto it = m_categoryInfo.constFind(key);
    if (it == m_categoryInfo.constEnd() || it->features.isEmpty()) {
        showMessage(QStringLiteral("Feature details not available for this type"), false);
        return;
    }
    const QString title = it->title.isEmpty() ? BusinessTypes::capitalized(key) + QStringLiteral(" Features") : it->title;
    QString glyph = QStringLiteral("school");
    if (key == QLatin1String("gym"))
        glyph = QStringLiteral("fitness_center");
    else if (key == QLatin1String("library"))
        glyph = QStringLiteral("local_library");
    else if (key == QLatin1String("hotel"))
        glyph = QStringLiteral("hotel");
    auto *dialog = new FeatureDialog(glyph, title, it->features, this);
    dialog->showOver();
}

QCoro::Task<> RegisterIncompleteScreen::selectCategory(QString type)
{
    if (m_isLoading)
        co_return;
    m_selectedCategory = type.toLower();
    QPointer<RegisterIncompleteScreen> self(this);
    setLoading(true);
    // The chosen type goes to the back end with this flow's token; only then
    // is the registration complete.
    const QJsonObject body{{QStringLiteral("category"), *m_selectedCategory}};
    const QJsonObject answer = co_await api(ApiRequest::Method::Post, QStringLiteral("/mobile/register_mobile/update_category"), true, body);
    if (isGone(self))
        co_return;
    if (succeeded(answer)) {
        co_await updateReferralSilently();
        if (isGone(self))
            co_return;
        navigateToLogin(RegisterUi::completedMessage());
        co_return;
    }
    showMessage(messageOr(answer, QStringLiteral("Failed to update category")), false);
    setLoading(false);
}

QCoro::Task<> RegisterIncompleteScreen::updateReferralSilently()
{
    // Its answer and any failure are of no consequence.
    const QJsonObject body{{QStringLiteral("action"), QStringLiteral("update_referral")}};
    co_await api(ApiRequest::Method::Post, QStringLiteral("/mobile/update_referral_silent"), true, body);
}

// ---- leaving and resetting --------------------------------------------------

void RegisterIncompleteScreen::handleSessionExpired()
{
    m_cooldown->cancel();
    m_registrationToken.reset();
    m_showOtpModal = false;
    m_showUserDetails = false;
    m_showBusinessSelection = false;
    m_selectedCategory.reset();
    m_otpDialog->clearCode();
    refreshStages();
}

void RegisterIncompleteScreen::clearSession()
{
    m_registrationToken.reset();
    m_cooldown->cancel();
}

void RegisterIncompleteScreen::navigateToLogin(const QString &successMessage)
{
    clearSession();
    Navigator *nav = Navigator::of(this);
    if (!nav)
        return;
    QWidget *login = AccountScreens::createLoginScreen();
    nav->resetTo(login); // this screen is gone from here on
    if (!successMessage.isEmpty())
        RegisterUi::showMessage(login, successMessage, true);
}

// ---- views ------------------------------------------------------------------

void RegisterIncompleteScreen::refreshStages()
{
    const bool business = m_showBusinessSelection;
    const bool dialog = !business && m_showOtpModal;
    const bool details = !business && !dialog && m_showUserDetails;
    const bool email = !business && !dialog && !details;
    m_stageHolder->setVisible(business);
    m_detailsCard->setVisible(details);
    m_emailCard->setVisible(email);
    if (m_showOtpModal && !m_otpDialog->isVisible())
        m_otpDialog->open(m_emailField->text());
    else if (!m_showOtpModal && m_otpDialog->isVisible())
        m_otpDialog->close();
    scrollArea()->setEnabled(!m_showOtpModal);
    if (m_isLoading && m_loadingLayer->isVisible()) {
        m_loadingLayer->raise();
        if (m_otpDialog->isVisible())
            m_otpDialog->raise();
    }
}

void RegisterIncompleteScreen::refreshDetails()
{
    for (int i = 0; i < 5; ++i) {
        const auto value = m_userDetails ? JsonRead::textForm(m_userDetails->value(QString::fromLatin1(kDetailKeys[i]))) : std::nullopt;
        m_detailValues[i]->setText(value.value_or(QStringLiteral("N/A")));
    }
}

void RegisterIncompleteScreen::refreshCategories()
{
    const QString company = m_userDetails ? JsonRead::textForm(m_userDetails->value(QStringLiteral("company_name"))).value_or(QString()) : QString();
    m_stage->setChoices(m_recommendedCategory, m_otherCategories, m_showAllCategories,
                        company.isEmpty() ? QStringLiteral("your company") : company);
}

QWidget *AccountScreens::createRegisterIncompleteScreen(const QString &email) { return new RegisterIncompleteScreen(email); }

#include "moc_register_incomplete_screen.cpp"

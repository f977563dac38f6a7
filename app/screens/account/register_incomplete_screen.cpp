/*
 * Lets someone with an unfinished registration prove their e-mail address with a one-time code,
 * look at the stored details and choose a business type, then sends them to the login screen. Each
 * request goes through step, which adds the registration token where the call needs it and turns
 * each outcome into one kind of answer. The handlers are coroutines that hold m_isLoading while
 * they wait, so a second action is turned away in the meantime. What is on view follows from three
 * flags: code changes the flags and then calls refreshStages. The token, set by sending and again
 * by verifying the code, is the sign of a live session; after a wait its absence means that the
 * session has ended.
 */
#include "register_incomplete_screen.h"

#include "account_screens.h"
#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "models/business_kind.h"
#include "otp_code_dialog.h"
#include "ui/navigator.h"
#include "ui/theme.h"
#include "ui/product_logo.h"
#include "screens/account/account_look.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Blanks cannot be typed or pasted into an e-mail address.
class NoBlanksValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Edits the text in place and moves the cursor back by the number of blanks removed before it:
    // "a b c" with the cursor at 4 becomes "abc" with the cursor at 2. The result is always
    // Acceptable, because QLineEdit emits returnPressed only for acceptable input; Enter on an
    // incomplete address must still reach processEmail, which shows the message.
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
    // The range is checked before the cast, since converting a double that does not fit in an int
    // is undefined behaviour. 59.9 gives 59, while 1e12 gives none.
    if (!std::isfinite(d) || d < INT_MIN || d > INT_MAX)
        return std::nullopt;
    return int(d);
}

std::optional<QString> tokenOf(const QJsonObject &answer)
{
    const QJsonValue v = answer.value(QStringLiteral("registrationToken"));
    // An empty token counts as no token. processEmail and verifyOtp ask for a token besides
    // success, so a successful answer without one is handled as a failure.
    if (!v.isString() || v.toString().isEmpty())
        return std::nullopt;
    return v.toString();
}

QString messageOr(const QJsonObject &answer, const QString &fallback)
{
    const auto m = JsonRead::textForm(answer.value(QStringLiteral("message")));
    // A message of blanks alone also yields the fallback, so no empty notice is shown. A usable
    // message is returned as it came, untrimmed.
    return m && !m->trimmed().isEmpty() ? *m : fallback;
}

// The card at its full width up to its maximum, centred.
QHBoxLayout *incompleteCentred(QWidget *card)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    // With a stretch of 100 against 1 on each side the card takes nearly the whole row until it
    // reaches its maximum. The rest is then split evenly: a 520 wide card in a 1000 wide row
    // leaves 240 on either side.
    row->addWidget(card, 100);
    row->addStretch(1);
    return row;
}

// The three tables run in parallel and the loops over them count to 5, in the constructor and in
// refreshDetails. A new detail needs an entry at the same place in each table and a change to both
// loops. The keys are also the member names looked up in the user object.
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
    // The widget that carries the frame's column. The cards and the business type stage are made
    // as its children, in the order in which they are added to that column.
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
        badge->setProperty("side", 64);
        Theme::setStyleRole(badge, QStringLiteral("accountBadge"));
        badge->setPixmap(RegisterUi::glyphIcon(QStringLiteral("how_to_reg"), 34, Tokens::primary).pixmap(34, 34));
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
        InputField::Look look = RegisterUi::fieldLook();
        look.invalidProperty.clear(); // the message alone
        look.errorGap = 12;
        look.minEditHeight = 44;
        look.wrapError = false;
        InputField::Options options;
        options.editName = QStringLiteral("emailField");
        options.errorName = QStringLiteral("emailError");
        options.hint = QStringLiteral("Enter your email address");
        options.icon = RegisterUi::glyphIcon(QStringLiteral("mail"), 20, Tokens::Account::hint);
        m_emailInput = new InputField(look, options, m_emailCard);
        m_emailField = m_emailInput->edit();
        m_emailField->setMaxLength(254);
        // A QLineEdit does not own its validator, so the parent passed here is what deletes it. It
        // is installed before setText so that blanks in the address handed to the constructor are
        // removed too.
        m_emailField->setValidator(new NoBlanksValidator(m_emailField));
        m_emailField->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
        m_emailField->setText(email);
        // processEmail returns a QCoro task that is dropped here. The coroutine starts at once and
        // runs on without it, so nothing has to wait for the result. The other button and dialog
        // handlers work the same way.
        connect(m_emailField, &QLineEdit::returnPressed, this, [this] { processEmail(); });
        c->addWidget(m_emailInput);
        c->addSpacing(4);
        m_sendButton = new QPushButton(QStringLiteral("Send OTP"), m_emailCard);
        m_sendButton->setObjectName(QStringLiteral("sendOtpButton"));
        m_sendButton->setProperty("kind", "primary");
        m_sendButton->setMinimumHeight(46);
        m_sendButton->setCursor(Qt::PointingHandCursor);
        connect(m_sendButton, &QPushButton::clicked, this, [this] { processEmail(); });
        c->addWidget(m_sendButton);
    }
    col->addLayout(incompleteCentred(m_emailCard));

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
            row->addWidget(RegisterUi::iconLabel(QString::fromLatin1(kDetailIcons[i]), 22, Tokens::primary, box));
            auto *texts = new QVBoxLayout;
            texts->setSpacing(2);
            auto *label = new QLabel(QString::fromLatin1(kDetailLabels[i]), box);
            label->setProperty("reg", "detailLabel");
            auto *value = new QLabel(box);
            value->setObjectName(QStringLiteral("detail_") + QString::fromLatin1(kDetailKeys[i]));
            value->setProperty("reg", "detailValue");
            // The values come from the back end. Plain text shows a company name such as
            // "<b>A</b>" literally, where a label would otherwise detect and render the markup.
            value->setTextFormat(Qt::PlainText);
            value->setWordWrap(true);
            texts->addWidget(label);
            texts->addWidget(value);
            row->addLayout(texts, 1);
            c->addWidget(box);
            // Appended in table order, so refreshDetails can find the label for kDetailKeys[i] at
            // index i.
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
    col->addLayout(incompleteCentred(m_detailsCard));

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

    // The business stage outranks the details in refreshStages, so its flag has to be cleared as
    // well; setting m_showUserDetails alone would change nothing on view.
    connect(m_stage, &BusinessTypeStage::backRequested, this, [this] {
        m_showBusinessSelection = false;
        m_showUserDetails = true;
        refreshStages();
    });
    connect(m_stage, &BusinessTypeStage::aboutRequested, this, &RegisterIncompleteScreen::showFeatureDialogForType);
    connect(m_stage, &BusinessTypeStage::selectRequested, this, [this](const QString &type, const QString &) { selectCategory(type); });

    m_loadingLayer = new BusyVeil(this);
    // Created before the dialog, which receives it. The screen starts and cancels the same
    // countdown that the dialog was given.
    m_cooldown = new OtpCooldown(this);
    OtpCodeDialog::Options dialogOptions;
    dialogOptions.digitsOnly = true;
    m_otpDialog = new OtpCodeDialog(m_cooldown, dialogOptions, this);
    connect(m_otpDialog, &OtpCodeDialog::verifyRequested, this, [this] { verifyOtp(); });
    connect(m_otpDialog, &OtpCodeDialog::resendRequested, this, [this] { resendOtp(); });
    connect(m_otpDialog, &OtpCodeDialog::cancelRequested, this, &RegisterIncompleteScreen::cancelOtp);

    // These calls need every card, the stage and the dialog to exist, so they come last. With no
    // details loaded yet the labels read "N/A" and the stage speaks of "your company".
    refreshDetails();
    refreshCategories();
    refreshStages();
    // A starting width, used until the first resize event brings the real one.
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
    // Each part is given the width of the whole screen, not its own, so they all switch layout by
    // the same measure.
    applyFrameWidth(width);
    m_stage->setPageWidth(width);
    m_emailCard->setPageWidth(width);
    m_detailsCard->setPageWidth(width);
}

// ---- requests ---------------------------------------------------------------

QCoro::Task<std::optional<RegisterIncompleteScreen::StepReply>> RegisterIncompleteScreen::step(CallShape shape, CallInput input,
                                                                                               QList<QWidget *> busy)
{
    // Sends one request and reduces its outcome to a StepReply with a boolean "success". An empty
    // optional stands for a dropped call, on which the callers that read the reply return at once.
    // The arguments are taken by value because the coroutine goes on after its caller's expression
    // has ended.
    if (shape.auth == ApiRequest::Auth::Token) {
        if (!m_registrationToken) {
            // A step of this flow is never sent without its token.
            handleSessionExpired();
            StepReply lost;
            // Shaped like an answer from the back end, so callers need no separate branch for a
            // missing token: they find success false and a message to show.
            lost.answer = QJsonObject{{QStringLiteral("success"), false},
                                      {QStringLiteral("code"), QStringLiteral("SESSION_EXPIRED")},
                                      {QStringLiteral("message"), QStringLiteral("Session expired. Please request a new OTP.")}};
            co_return lost;
        }
        input.token = *m_registrationToken;
    }
    const CallOptions options = AccountCalls::shownByScreen(QStringLiteral("step"), std::move(busy));
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(std::move(shape), std::move(input), options);
    if (outcome.dropped)
        co_return std::nullopt;
    StepReply reply;
    reply.rateLimited = outcome.rateLimited;
    if (!outcome) {
        reply.answer = QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("message"), outcome.failure.message}};
        co_return reply;
    }
    reply.answer = *outcome.value;
    const bool success = AccountCalls::succeeded(reply.answer);
    // The verdict is written back as a plain boolean, and a failed answer without a message gets a
    // standard text. Callers can then rely on both members. A message that the back end did send
    // is left as it is.
    reply.answer.insert(QStringLiteral("success"), success);
    if (!success && JsonRead::isMissing(reply.answer.value(QStringLiteral("message"))))
        reply.answer.insert(QStringLiteral("message"), outcome.rateLimited ? m_calls.texts().rateLimited : m_calls.texts().notJson);
    // Both signs are required: the refusal of the token and the code in the answer. The reply is
    // still returned afterwards, so a caller that must know whether the session survived has to
    // look at m_registrationToken.
    if (outcome.tokenRefused && reply.answer.value(QStringLiteral("code")).toString() == QLatin1String("SESSION_EXPIRED"))
        handleSessionExpired();
    co_return reply;
}

void RegisterIncompleteScreen::showMessage(const QString &text, bool success) { RegisterUi::showMessage(this, text, success); }

void RegisterIncompleteScreen::setLoading(bool loading)
{
    // This flag is the lock that the user-started coroutines test first. They set it before their
    // first wait and clear it at the end, unless they leave early because the screen is being left
    // or the call was dropped.
    m_isLoading = loading;
    RegisterUi::setButtonBusy(m_sendButton, loading);
    m_proceedButton->setEnabled(!loading);
    m_otpDialog->setBusy(loading);
    m_stage->setBusy(loading);
    if (loading) {
        m_loadingLayer->showOver();
        // An open code dialog has to stay above the veil, so it is raised after the veil is shown.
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
    // The check runs on the text as typed and always updates the field, so a valid address clears
    // an earlier message.
    const QString problem = emailProblem(m_emailField->text());
    m_emailInput->setError(problem);
    if (!problem.isEmpty())
        co_return;
    setLoading(true);
    CallInput input;
    input.add(QStringLiteral("email"), m_emailField->text().trimmed().toLower());
    const QList<QWidget *> busy{m_sendButton};
    const std::optional<StepReply> reply = co_await step(AccountCalls::completionSendCode, input, busy);
    if (!reply)
        co_return;
    const QJsonObject &answer = reply->answer;
    const auto token = tokenOf(answer);
    if (AccountCalls::succeeded(answer) && token) {
        // Stored before anything else happens, because verifying and resending the code rely on it
        // through step.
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
    // Clearing the code makes the dialog start empty when it is opened again. refreshStages then
    // closes it, since m_showOtpModal is already false.
    m_otpDialog->clearCode();
    m_cooldown->cancel();
    refreshStages();
}

QCoro::Task<> RegisterIncompleteScreen::verifyOtp()
{
    if (m_isLoading)
        co_return;
    const QString code = m_otpDialog->code().trimmed();
    // Exactly six ASCII digits after trimming. "12345" or "12a456" is turned down here without a
    // request.
    if (!QRegularExpression(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{6}"))).match(code).hasMatch()) {
        showMessage(QStringLiteral("Please enter complete 6-digit OTP"), false);
        co_return;
    }
    setLoading(true);
    CallInput input;
    input.add(QStringLiteral("otp"), code);
    const QList<QWidget *> busy{m_otpDialog->verifyButton()};
    const std::optional<StepReply> reply = co_await step(AccountCalls::completionVerifyCode, input, busy);
    if (!reply)
        co_return;
    const QJsonObject &answer = reply->answer;
    const auto token = tokenOf(answer);
    if (AccountCalls::succeeded(answer) && token) {
        // The answer to the code brings a token of its own, which replaces the one from
        // processEmail. The details, the types and the final choice are requested with this one.
        m_registrationToken = token;
        m_cooldown->cancel();
        m_showOtpModal = false;
        m_otpDialog->clearCode();
        refreshStages();
        showMessage(QStringLiteral("OTP verified successfully!"), true);
        // A dropped call inside fetchUserDetails or loadBusinessTypes ends only that inner
        // coroutine, and this one would carry on. The guard is therefore tested after each wait,
        // before any member is used again.
        const auto shown = m_calls.watch();
        co_await fetchUserDetails();
        if (!shown)
            co_return;
        co_await loadBusinessTypes();
        if (!shown)
            co_return;
        // Either of the two requests may have ended the session, in which case the e-mail stage is
        // already back and must stay. Otherwise the selection opens even if loading the types
        // failed, because default choices have then been filled in.
        if (m_registrationToken) {
            m_showBusinessSelection = true;
            m_showUserDetails = false;
            refreshStages();
        }
    } else {
        showMessage(messageOr(answer, QStringLiteral("Invalid OTP")), false);
        m_otpDialog->clearCode();
        // An account that is already active has nothing left to complete. navigateToLogin replaces
        // this screen, so the coroutine returns before setLoading could touch its widgets.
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
    // A resend during the countdown is refused here without a request, and the message names the
    // time left.
    if (m_cooldown->remaining() >= 1) {
        showMessage(QStringLiteral("Please wait ") + OtpCooldown::formatTime(m_cooldown->remaining()) + QStringLiteral(" before resending"), false);
        co_return;
    }
    setLoading(true);
    const CallInput none;
    const QList<QWidget *> busy{m_otpDialog->resendButton()};
    const std::optional<StepReply> reply = co_await step(AccountCalls::completionResendCode, none, busy);
    if (!reply)
        co_return;
    const QJsonObject &answer = reply->answer;
    if (AccountCalls::succeeded(answer)) {
        showMessage(messageOr(answer, QStringLiteral("New OTP sent")), true);
        m_otpDialog->clearCode();
        m_cooldown->start(truncatedNumber(answer.value(QStringLiteral("resendCooldownSeconds"))));
    } else {
        showMessage(messageOr(answer, QStringLiteral("Failed to resend OTP")), false);
        const auto retryAfter = truncatedNumber(answer.value(QStringLiteral("retryAfter")));
        // Only a refusal for too many requests restarts the countdown, and only with a wait
        // between one second and an hour. 90.5 runs as 90; 0 or 7200 is ignored and the countdown
        // stays as it was.
        if (reply->rateLimited && retryAfter && *retryAfter >= 1 && *retryAfter <= 3600)
            m_cooldown->run(*retryAfter);
    }
    setLoading(false);
}

// ---- details and business type ----------------------------------------------

QCoro::Task<> RegisterIncompleteScreen::fetchUserDetails()
{
    const CallInput none;
    const std::optional<StepReply> reply = co_await step(AccountCalls::registrationDetails, none);
    if (!reply)
        co_return;
    const QJsonObject &answer = reply->answer;
    const QJsonValue user = answer.value(QStringLiteral("user"));
    // Runs within verifyOtp's loading state and does not change it. The company name reaches the
    // type stage only with the next refreshCategories, which loadBusinessTypes triggers whether
    // its answer is usable or not.
    if (AccountCalls::succeeded(answer) && user.isObject()) {
        m_userDetails = user.toObject();
        m_showUserDetails = true;
        refreshDetails();
        refreshStages();
        showMessage(QStringLiteral("User details loaded successfully!"), true);
    } else if (m_registrationToken) {
        // Without a token the session has just ended and the e-mail stage is showing, so no
        // message about the details is added.
        showMessage(messageOr(answer, QStringLiteral("Failed to fetch user details")), false);
    }
}

QCoro::Task<> RegisterIncompleteScreen::openBusinessSelection()
{
    if (m_isLoading)
        co_return;
    setLoading(true);
    const auto shown = m_calls.watch();
    // The types are requested again each time the button is pressed, so the choices and the
    // company name are fresh when the stage opens.
    co_await loadBusinessTypes();
    if (!shown)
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
    const CallInput none;
    const std::optional<StepReply> reply = co_await step(AccountCalls::businessTypes, none);
    if (!reply)
        co_return;
    const QJsonObject &answer = reply->answer;
    const QJsonValue others = answer.value(QStringLiteral("others"));
    // The list of others is required, the recommended type is not. An answer whose list is empty
    // still counts as usable and does not bring in the defaults.
    if (AccountCalls::succeeded(answer) && others.isArray()) {
        const QJsonValue matched = answer.value(QStringLiteral("matched"));
        m_recommendedCategory.reset();
        if (matched.isObject())
            m_recommendedCategory = cardToCategory(matched.toObject());
        m_otherCategories.clear();
        for (const QJsonValue &v : others.toArray())
            if (v.isObject())
                m_otherCategories << cardToCategory(v.toObject());
        // With a recommendation the other types start folded away; without one they are shown at
        // once, as there would be nothing else to pick.
        m_showAllCategories = !m_recommendedCategory;
        refreshCategories();
        co_return;
    }
    if (m_registrationToken)
        showMessage(messageOr(answer, QStringLiteral("Could not load business types")), false);
    applyDefaultCategories();
}

namespace {
// Where a kind stands among the choices offered when the back end gives none.
int registerDefaultPlace(BusinessKind kind)
{
    // There is no default label, so a compiler that warns about switches can point out a newly
    // added kind that has no place yet.
    switch (kind) {
    case BusinessKind::Institute: return 0;
    case BusinessKind::Gym: return 1;
    case BusinessKind::Library: return 2;
    case BusinessKind::Hotel: return 3;
    }
    BusinessKinds::outOfRange(kind);
}
} // namespace

void RegisterIncompleteScreen::applyDefaultCategories()
{
    // A copy, since the shared list must not be reordered. Sorting by place gives Institute, Gym,
    // Library, Hotel, whatever order the list itself has.
    QList<BusinessKind> kinds(BusinessKinds::all().begin(), BusinessKinds::all().end());
    std::ranges::sort(kinds, {}, registerDefaultPlace);
    m_recommendedCategory.reset();
    m_otherCategories.clear();
    for (const BusinessKind kind : std::as_const(kinds)) {
        const QString type = BusinessKinds::category(kind);
        // No entry is added to m_categoryInfo. For these choices the feature dialog and the image
        // rely on what an earlier answer stored, or on their own fallbacks.
        m_otherCategories << BusinessTypeChoice{BusinessTypes::capitalized(type), type};
    }
    m_showAllCategories = true;
    refreshCategories();
}

BusinessTypeChoice RegisterIncompleteScreen::cardToCategory(const QJsonObject &type)
{
    // Besides returning the choice this stores its title, image and features under the lower-case
    // key, where the feature dialog and the image lookup find them. Those lookups lower the case
    // too, so "Gym" and "gym" meet in one entry. If a key comes twice, the later card replaces the
    // earlier one.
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
    // "gymdashboard.png", ...; a type that is none of the kinds shows the gym's.
    const std::optional<BusinessKind> kind = BusinessKinds::fromCategory(key);
    const QString file = BusinessKinds::category(kind.value_or(BusinessKind::Gym)) + QStringLiteral("dashboard.png");
    QString base = AppServices::serviceHost().toString();
    // The path added below begins with a slash, so one at the end of the host is removed to avoid
    // a double slash.
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/institute/folder_images/") + file;
}

void RegisterIncompleteScreen::showFeatureDialogForType(const QString &type)
{
    const QString key = type.toLower();
    // constFind looks the key up without adding it. A type with no features is treated like an
    // unknown one, so the dialog never opens with an empty list.
    const auto it = m_categoryInfo.constFind(key);
    if (it == m_categoryInfo.constEnd() || it->features.isEmpty()) {
        showMessage(QStringLiteral("Feature details not available for this type"), false);
        return;
    }
    const QString title = it->title.isEmpty() ? BusinessTypes::capitalized(key) + QStringLiteral(" Features") : it->title;
    auto *dialog = new FeatureDialog(BusinessTypes::glyphOf(key, QStringLiteral("school")), title, it->features, this);
    dialog->showOver();
}

QCoro::Task<> RegisterIncompleteScreen::selectCategory(QString type)
{
    if (m_isLoading)
        co_return;
    // Taken from a by-value parameter, since the string behind the signal's reference need not
    // outlive the first wait.
    m_selectedCategory = type.toLower();
    setLoading(true);
    // The chosen type goes to the back end with this flow's token; only then
    // is the registration complete.
    CallInput input;
    input.add(QStringLiteral("category"), *m_selectedCategory);
    const std::optional<StepReply> reply = co_await step(AccountCalls::setBusinessType, input);
    if (!reply)
        co_return;
    const QJsonObject &answer = reply->answer;
    if (AccountCalls::succeeded(answer)) {
        const auto shown = m_calls.watch();
        // The referral step has to come before navigateToLogin, which clears the token it may
        // need. Its outcome is not looked at: the user goes on to the login screen either way.
        co_await updateReferralSilently();
        if (!shown)
            co_return;
        navigateToLogin(RegisterUi::completedMessage());
        co_return;
    }
    // The choice failed, so the stage becomes usable again and another type can be picked. If the
    // session ended instead, step has already brought back the e-mail stage and this message
    // appears over it.
    showMessage(messageOr(answer, QStringLiteral("Failed to update category")), false);
    setLoading(false);
}

QCoro::Task<> RegisterIncompleteScreen::updateReferralSilently()
{
    // Its answer and any failure are of no consequence.
    CallInput input;
    input.add(QStringLiteral("action"), QStringLiteral("update_referral"));
    // Awaited although the reply is ignored, so that selectCategory does not leave the screen
    // while the request is still running.
    co_await step(AccountCalls::updateReferralSilently, input);
}

// ---- leaving and resetting --------------------------------------------------

void RegisterIncompleteScreen::handleSessionExpired()
{
    // With all three flags cleared refreshStages falls back to the e-mail card. m_isLoading is
    // left alone, because the coroutine waiting on step releases it when it finishes.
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
    // Drops the token and the countdown without touching the view, as it runs only when the screen
    // is being left.
    m_registrationToken.reset();
    m_cooldown->cancel();
}

void RegisterIncompleteScreen::navigateToLogin(const QString &successMessage)
{
    // The session is cleared before the navigator is looked up, so the token is gone even when
    // there is no navigator and the screen stays.
    clearSession();
    Navigator *nav = Navigator::of(this);
    if (!nav)
        return;
    QWidget *login = AccountScreens::createLoginScreen();
    nav->resetTo(login); // this screen is gone from here on
    // Shown on the new login screen, because a message attached to this one would go with it.
    if (!successMessage.isEmpty())
        RegisterUi::showMessage(login, successMessage, true);
}

// ---- views ------------------------------------------------------------------

void RegisterIncompleteScreen::refreshStages()
{
    // At most one of the four can be true, and the order decides: business selection, code dialog,
    // details, e-mail. If the code dialog and the details are both flagged, only the dialog shows
    // and both cards are hidden.
    const bool business = m_showBusinessSelection;
    const bool dialog = !business && m_showOtpModal;
    const bool details = !business && !dialog && m_showUserDetails;
    const bool email = !business && !dialog && !details;
    m_stageHolder->setVisible(business);
    m_detailsCard->setVisible(details);
    m_emailCard->setVisible(email);
    // The dialog is opened or closed only when its state differs from the flag, so calling this
    // again while a code is being typed does not reopen it.
    if (m_showOtpModal && !m_otpDialog->isVisible())
        m_otpDialog->open(m_emailField->text());
    else if (!m_showOtpModal && m_otpDialog->isVisible())
        m_otpDialog->close();
    // The page behind the dialog is disabled, so its fields and buttons cannot be reached while a
    // code is awaited.
    scrollArea()->setEnabled(!m_showOtpModal);
    // The stages often change while a request is running, and a dialog may just have been opened.
    // The order is restored here: the veil over the page, the dialog over the veil.
    if (m_isLoading && m_loadingLayer->isVisible()) {
        m_loadingLayer->raise();
        if (m_otpDialog->isVisible())
            m_otpDialog->raise();
    }
}

void RegisterIncompleteScreen::refreshDetails()
{
    for (int i = 0; i < 5; ++i) {
        // A value that is absent or has no text form reads "N/A", as do all five before any
        // details are loaded.
        const auto value = m_userDetails ? JsonRead::textForm(m_userDetails->value(QString::fromLatin1(kDetailKeys[i]))) : std::nullopt;
        m_detailValues[i]->setText(value.value_or(QStringLiteral("N/A")));
    }
}

void RegisterIncompleteScreen::refreshCategories()
{
    const QString company = m_userDetails ? JsonRead::textForm(m_userDetails->value(QStringLiteral("company_name"))).value_or(QString()) : QString();
    // Hands the stage its complete state each time, so changes to the recommendation, the other
    // types or the company name show only after this call.
    m_stage->setChoices(m_recommendedCategory, m_otherCategories, m_showAllCategories,
                        company.isEmpty() ? QStringLiteral("your company") : company);
}

// Created without a parent, so the caller has to give the screen one or delete it.
QWidget *AccountScreens::createRegisterIncompleteScreen(const QString &email) { return new RegisterIncompleteScreen(email); }

#include "moc_register_incomplete_screen.cpp"

#include "login_screen.h"
#include "ui/picture_reading.h"

#include "account_calls.h"
#include "account_screens.h"
#include "ui/screen_catalogue.h"
#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "login_widgets.h"
#include "models/business_kind.h"
#include "net/api_errors.h"
#include "permissions.h"
#include "preferences.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "ui/countdown.h"
#include "ui/floating_scroll_bar.h"
#include "ui/glass/glass_style.h"
#include "ui/glass/input_field.h"
#include "ui/navigator.h"
#include "ui/placeholder_page.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "screens/account/account_look.h"

#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

QWidget *AccountScreens::createLoginScreen()
{
    return new LoginScreen;
}

namespace {

bool asciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool asciiLetterOrDigit(char16_t c) { return asciiLetter(c) || (c >= u'0' && c <= u'9'); }

// Letters, digits and ._%+- before the "@"; letters, digits, dots and
// hyphens after it, ending in a dot and two letters or more. (Checked by
// hand: an expression here brought the expression engine's code in on the
// way to the dashboard for this check alone.)
bool looksLikeEmail(QStringView email)
{
    const qsizetype at = email.indexOf(u'@');
    if (at < 1)
        return false;
    for (const QChar c : email.first(at))
        if (!asciiLetterOrDigit(c.unicode()) && !QStringView(u"._%+-").contains(c))
            return false;
    const QStringView domain = email.sliced(at + 1);
    for (const QChar c : domain)
        if (!asciiLetterOrDigit(c.unicode()) && c != u'.' && c != u'-')
            return false;
    const qsizetype dot = domain.lastIndexOf(u'.');
    if (dot < 1 || domain.size() - dot - 1 < 2)
        return false;
    for (const QChar c : domain.sliced(dot + 1))
        if (!asciiLetter(c.unicode()))
            return false;
    return true;
}

const QString kRememberMe = QStringLiteral("remember_me");
const QString kRememberedEmail = QStringLiteral("remembered_email");
const QString kPermissionsRequested = QStringLiteral("permissions_requested");

constexpr int kCardRadius = 22;
constexpr int kDebounceMs = 2000;
constexpr int kWarningHideMs = 10000;
constexpr qint64 kDefaultTokenLifetime = 2592000;

// A white card with rounded corners; the screen paints its shadow.
class LoginCard : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
    }
};

// The form's fields: caption 6 above, message right under, icons as the edits' own actions.
InputField *loginField(const QString &name, const QString &errorName, const QString &caption, char16_t glyph, QWidget *parent)
{
    InputField::Look look;
    look.caption = {"loginRole", "caption"};
    look.error = {"loginRole", "fieldError"};
    InputField::Options options;
    options.editName = name;
    options.errorName = errorName;
    options.caption = caption;
    options.icon = LoginIcons::icon(glyph, Tokens::Account::fieldIcon);
    auto *field = new InputField(look, options, parent);
    // The line under the edit is the message's from the start: a message
    // moves nothing below it.
    field->reserveErrorRoom();
    return field;
}

QScrollArea *transparentScroll(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::setStyleRole(scroll, QStringLiteral("loginScroll"));
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// Places the form, at most 420 wide and centred across. Narrow, it stands
// at the top; in the card its fields are centred down too, the room of the
// messages above them, the margins giving way to a short card before the
// form scrolls.
class FormPlacement : public QLayout
{
public:
    using QLayout::QLayout;
    ~FormPlacement() override { delete m_form; }

    // The form's first part, the messages' room, which the fields stand under.
    void setRoom(NoticeRoom *room) { m_room = room; }
    void setCentred(bool centred)
    {
        m_centred = centred;
        invalidate();
    }

    void addItem(QLayoutItem *item) override
    {
        Q_ASSERT(!m_form);
        m_form = item;
    }
    int count() const override { return m_form ? 1 : 0; }
    QLayoutItem *itemAt(int index) const override { return index == 0 ? m_form : nullptr; }
    QLayoutItem *takeAt(int index) override { return index == 0 ? std::exchange(m_form, nullptr) : nullptr; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return formHeight(width) + 2 * leastMargin(); }
    QSize sizeHint() const override
    {
        const int width = kMaxWidth + 2 * kMargin;
        return {width, formHeight(width) + 2 * kMargin};
    }
    // The height goes by the width (heightForWidth); the least of it by the form's own least.
    QSize minimumSize() const override
    {
        const QSize form = m_form ? m_form->minimumSize() : QSize();
        return {form.width() + 2 * kMargin, form.height() + 2 * leastMargin()};
    }
    void invalidate() override
    {
        if (m_form)
            m_form->invalidate();
        QLayout::invalidate();
    }
    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        if (!m_form)
            return;
        const int width = formWidth(rect.width());
        const int height = formHeight(rect.width());
        // The fields stand where the room first kept for the messages puts
        // them (in the card centred down where it is tall enough), and stay
        // there as a longer error takes some of the margin above; the
        // margins give way to a short card before the form scrolls.
        const int room = m_room ? m_room->heightForWidth(width) : 0;
        const int firstRoom = m_room ? m_room->firstHeightForWidth(width) : 0;
        const int fields = height - room;
        const int least = kLeastMargin + room;
        int wanted = kMargin + firstRoom;
        int most = wanted;
        if (m_centred) {
            wanted = qMax(wanted, (rect.height() - fields) / 2);
            most = rect.height() - fields - kLeastMargin;
        }
        const int top = (least <= most ? qBound(least, wanted, most) : least) - room;
        m_form->setGeometry(QRect(rect.left() + (rect.width() - width) / 2, rect.top() + top, width, height));
    }

private:
    static constexpr int kMaxWidth = 420;
    static constexpr int kMargin = 28;
    static constexpr int kLeastMargin = 8;
    int leastMargin() const { return m_centred ? kLeastMargin : kMargin; }
    int formWidth(int width) const { return qBound(0, width - 2 * kMargin, kMaxWidth); }
    int formHeight(int width) const
    {
        if (!m_form)
            return 0;
        const int w = formWidth(width);
        return m_form->hasHeightForWidth() ? m_form->heightForWidth(w) : m_form->sizeHint().height();
    }

    QLayoutItem *m_form = nullptr;
    NoticeRoom *m_room = nullptr;
    bool m_centred = true;
};

QString withoutExceptionPrefix(QString message)
{
    return ApiErrors::forDisplay(std::move(message));
}

} // namespace

// --- rules -----------------------------------------------------------------

QString LoginScreen::cleanEmail(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u <= 0x1F || u == 0x7F || c.isSpace())
            continue;
        out.append(c);
    }
    return out.toLower();
}

int LoginScreen::cooldownAfter(int failures)
{
    if (failures < 3)
        return 0;
    return qMin(15 * (failures - 2), 120);
}

QString LoginScreen::dashboardRoute(const QString &category)
{
    const std::optional<BusinessKind> kind = BusinessKinds::fromCategory(category);
    return kind ? BusinessKinds::dashboardRoute(*kind) : QString();
}

// --- view ------------------------------------------------------------------

LoginScreen::LoginScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("loginScreen"));

    m_cooldown = new Countdown(Countdown::Mode::EndsAtZero, this);
    m_cooldown->setObjectName(QStringLiteral("cooldownCountdown"));
    connect(m_cooldown, &Countdown::changed, this, [this](int remaining) {
        if (!stillShown()) {
            m_cooldown->stop();
            return;
        }
        m_cooldownSeconds = remaining;
        updateControls();
    });

    m_brand = new BrandPanel;
    QWidget *form = buildForm();

    // The form on a host that moves between layouts.
    m_formHost = new QWidget;
    m_formHost->setObjectName(QStringLiteral("formHost"));
    m_formPlacement = new FormPlacement(m_formHost);
    m_formPlacement->setContentsMargins(0, 0, 0, 0);
    m_formPlacement->addWidget(form);
    static_cast<FormPlacement *>(m_formPlacement)->setRoom(m_noticeRoom);

    // Wide: the card with the brand panel and the scrolling form side by side.
    m_card = new LoginCard(this);
    m_card->setObjectName(QStringLiteral("loginCard"));
    m_cardLayout = new QHBoxLayout(m_card);
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(0);
    m_cardFormScroll = transparentScroll(m_card);
    m_cardFormScroll->setObjectName(QStringLiteral("cardFormScroll"));
    m_cardLayout->addWidget(m_cardFormScroll, 58);

    // Narrow: one scrolling column, brand panel on top.
    m_narrowScroll = transparentScroll(this);
    m_narrowScroll->setObjectName(QStringLiteral("narrowScroll"));
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("narrowColumn"));
    m_narrowLayout = new QVBoxLayout(column);
    m_narrowLayout->setContentsMargins(0, 0, 0, 0);
    m_narrowLayout->setSpacing(0);
    m_narrowScroll->setWidget(column); // white, as the form stands on
    // The bars float over the right edge: a bar that comes as a message
    // makes the page scroll takes no width from the form, so nothing moves
    // sideways, and the white column runs to the window's edge.
    floatScrollBarOver(m_cardFormScroll, QStringLiteral("cardFormScrollBar"));
    floatScrollBarOver(m_narrowScroll, QStringLiteral("narrowScrollBar"));

    // Submits the runner keeps off (a call, a 429's wait) stay off whatever the screen's own state says.
    m_calls.setTexts(SignInCalls::loginTexts());
    m_calls.setBusyHandler([this] { updateControls(); });

    // A session that was lost says so here, in the words of the screen that
    // found it so, until the user's next attempt.
    m_errorText = m_sessionNotice = SessionEvents::instance().takeLossReason();
    connect(&SessionEvents::instance(), &SessionEvents::lossReasonChanged, this, [this] {
        if (m_loading || m_errorText != m_sessionNotice || SessionEvents::instance().lossReason().isEmpty())
            return;
        m_sessionNotice = SessionEvents::instance().takeLossReason();
        setErrorText(m_sessionNotice);
    });

    m_card->hide();
    m_narrowScroll->hide();
    resize(1280, 720);
    applyLayout();
    updateControls();
}

LoginScreen::~LoginScreen() = default;

QWidget *LoginScreen::buildForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("loginForm"));
    form->setMaximumWidth(420);
    Theme::setStyleRole(form, QStringLiteral("loginForm"));
    auto *v = new QVBoxLayout(form);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto gap = [v](int px) { v->addSpacing(px); };

    m_errorBox = new NoticeBox(LoginIcons::errorOutline, Theme::error, Tokens::errorSoft, Tokens::errorEdge, {}, form);
    m_errorBox->setObjectName(QStringLiteral("errorBox"));
    m_warningBox = new NoticeBox(LoginIcons::warning, Theme::warning, Tokens::Account::warningSoft, Tokens::Account::warningEdge,
                                 QStringLiteral("Warning"), form);
    m_warningBox->setObjectName(QStringLiteral("warningBox"));
    // Their room kept from the start: the first error moves nothing either.
    m_noticeRoom = new NoticeRoom(m_errorBox, m_warningBox, form);
    m_noticeRoom->setObjectName(QStringLiteral("noticeRoom"));
    v->addWidget(m_noticeRoom);

    // E-mail address. The filters drop refused characters before cutting to length.
    m_emailField = loginField(QStringLiteral("email"), QStringLiteral("emailError"), QStringLiteral("Email Address"), LoginIcons::email, form);
    m_email = m_emailField->edit();
    m_email->setValidator(new CharacterFilter([](QChar c) { return !c.isSpace(); }, 254, m_email));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    v->addWidget(m_emailField);
    gap(4);

    // Password with show / hide.
    m_passwordField = loginField(QStringLiteral("password"), QStringLiteral("passwordError"), QStringLiteral("Password"), LoginIcons::lock, form);
    m_password = m_passwordField->edit();
    m_password->setMaxLength(128);
    m_password->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    const QColor iconColor(0x60, 0x7D, 0x8B);
    m_passwordField->addPasswordToggle({QStringLiteral("togglePassword"), LoginIcons::icon(LoginIcons::visibilityOff, iconColor),
                                        LoginIcons::icon(LoginIcons::visibility, iconColor), {}, {}});
    v->addWidget(m_passwordField);
    gap(6);

    // Captcha picture with its refresh button, then the answer.
    auto *captchaRow = new QHBoxLayout;
    captchaRow->setSpacing(10);
    m_captchaBox = new CaptchaBox(form);
    captchaRow->addWidget(m_captchaBox, 1);
    m_refreshCaptcha = new QToolButton(form);
    m_refreshCaptcha->setObjectName(QStringLiteral("refreshCaptcha"));
    m_refreshCaptcha->setToolTip(QStringLiteral("New CAPTCHA"));
    m_refreshCaptcha->setIcon(LoginIcons::icon(LoginIcons::refresh, Theme::primary, 24));
    m_refreshCaptcha->setIconSize(QSize(24, 24));
    m_refreshCaptcha->setFixedSize(48, 48);
    m_refreshCaptcha->setCursor(Qt::PointingHandCursor);
    connect(m_refreshCaptcha, &QToolButton::clicked, this, [this] { loadCaptcha(); });
    captchaRow->addWidget(m_refreshCaptcha, 0, Qt::AlignVCenter);
    v->addLayout(captchaRow);
    gap(10);
    m_captchaField = loginField(QStringLiteral("captchaAnswer"), QStringLiteral("captchaError"), QStringLiteral("Type the characters shown above"),
                                LoginIcons::shield, form);
    m_captchaAnswer = m_captchaField->edit();
    m_captchaAnswer->setValidator(new CharacterFilter(
        [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'); }, 6, m_captchaAnswer));
    m_captchaAnswer->setInputMethodHints(Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText);
    v->addWidget(m_captchaField);
    gap(2);

    connect(m_email, &QLineEdit::textChanged, this, [this] { checkExistingLockout(); });
    connect(m_email, &QLineEdit::returnPressed, m_password, qOverload<>(&QWidget::setFocus));
    connect(m_password, &QLineEdit::returnPressed, m_captchaAnswer, qOverload<>(&QWidget::setFocus));
    connect(m_captchaAnswer, &QLineEdit::returnPressed, this, [this] { login(); });

    // Remember flag and the forgotten-password link.
    auto *rememberRow = new QHBoxLayout;
    m_remember = new QCheckBox(QStringLiteral("Term && Condication Policy"), form); // "&&": a plain ampersand, no shortcut
    m_remember->setObjectName(QStringLiteral("rememberMe"));
    rememberRow->addWidget(m_remember);
    rememberRow->addStretch(1);
    auto *forgot = new QPushButton(QStringLiteral("Forgot Password?"), form);
    forgot->setObjectName(QStringLiteral("forgotPassword"));
    forgot->setProperty("kind", "text");
    forgot->setCursor(Qt::PointingHandCursor);
    connect(forgot, &QPushButton::clicked, this, [this] { openOnTop(AccountScreens::createForgotPasswordPage()); });
    rememberRow->addWidget(forgot);
    v->addLayout(rememberRow);
    gap(6);

    // Age confirmation with the terms link.
    auto *ageRow = new QHBoxLayout;
    ageRow->setSpacing(8);
    m_age = new QCheckBox(form);
    m_age->setObjectName(QStringLiteral("ageConfirm"));
    ageRow->addWidget(m_age, 0, Qt::AlignTop);
    auto *ageText = new Glass::WrapLabel({}, form);
    ageText->setObjectName(QStringLiteral("ageText"));
    ageText->setTextFormat(Qt::RichText);
    ageText->setText(QStringLiteral("I confirm that I am 18 years or older and agree to the "
                                    "<a href=\"terms\" style=\"color:%1; text-decoration: underline; font-weight: 600;\">"
                                    "Terms and Conditions</a>")
                         .arg(Tokens::primary.name()));
    connect(ageText, &QLabel::linkActivated, this, [this] { openOnTop(ScreenCatalogue::build(QStringLiteral("TermsAndConditionsPage"), ScreenContext{})); });
    ageRow->addWidget(ageText, 1);
    connect(m_age, &QCheckBox::toggled, this, [this](bool on) {
        m_ageConfirmed = on;
        // A lost session's notice stays until the next attempt; another
        // error goes, its room kept so that nothing moves under the pointer.
        if (on && m_errorText != m_sessionNotice) {
            m_errorText.clear();
        }
        updateControls();
    });
    v->addLayout(ageRow);
    // The gaps under the age row and the button leave the card of a
    // 720-high window the height for the messages' room.
    gap(14);

    // The login button; a spinner replaces its label while a login runs.
    m_loginButton = new QPushButton(form);
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    m_loginButton->setProperty("kind", "primary");
    m_loginButton->setFixedHeight(52);
    m_loginButton->setCursor(Qt::PointingHandCursor);
    auto *buttonLayout = new QHBoxLayout(m_loginButton);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_loginSpinner = new Spinner(24, m_loginButton);
    m_loginSpinner->setObjectName(QStringLiteral("loginSpinner"));
    m_loginSpinner->hide();
    buttonLayout->addWidget(m_loginSpinner, 0, Qt::AlignCenter);
    connect(m_loginButton, &QPushButton::clicked, this, [this] { login(); });
    v->addWidget(m_loginButton);
    gap(12);

    auto *registerRow = new QHBoxLayout;
    registerRow->setSpacing(0);
    registerRow->addStretch(1);
    auto *prompt = new QLabel(QStringLiteral("Don't have an account?"), form);
    prompt->setObjectName(QStringLiteral("registerPrompt"));
    registerRow->addWidget(prompt);
    auto *registerLink = new QPushButton(QStringLiteral("Register here"), form);
    registerLink->setObjectName(QStringLiteral("registerLink"));
    registerLink->setProperty("kind", "text");
    registerLink->setCursor(Qt::PointingHandCursor);
    connect(registerLink, &QPushButton::clicked, this, [this] { openOnTop(AccountScreens::createRegisterPage()); });
    registerRow->addWidget(registerLink);
    registerRow->addStretch(1);
    v->addLayout(registerRow);
    gap(2);

    auto *home = new QPushButton(QStringLiteral("Home"), form);
    home->setObjectName(QStringLiteral("homeLink"));
    home->setProperty("kind", "text");
    home->setCursor(Qt::PointingHandCursor);
    connect(home, &QPushButton::clicked, this, [this] {
        if (auto *nav = Navigator::of(this))
            nav->pushNamed(QStringLiteral("/home"));
    });
    v->addWidget(home, 0, Qt::AlignHCenter);
    return form;
}

void LoginScreen::applyLayout()
{
    const bool wide = width() >= wideBreakpoint;
    if (!m_wide || *m_wide != wide) {
        m_wide = wide;
        if (wide) {
            m_narrowLayout->removeWidget(m_brand);
            m_narrowLayout->removeWidget(m_formHost);
            m_brand->setMinimumHeight(0);
            m_brand->setMaximumHeight(QWIDGETSIZE_MAX);
            m_cardLayout->insertWidget(0, m_brand, 42);
            m_cardFormScroll->setWidget(m_formHost);
            m_formHost->setAutoFillBackground(false); // the card's own white, rounded corners kept
            m_brand->setCompact(false);
            m_brand->setCornerRadius(kCardRadius);
            m_narrowScroll->hide();
            m_card->show();
        } else {
            m_cardFormScroll->takeWidget();
            m_cardLayout->removeWidget(m_brand);
            m_narrowLayout->insertWidget(0, m_brand);
            m_narrowLayout->insertWidget(1, m_formHost, 1);
            m_brand->setCompact(true);
            m_brand->setCornerRadius(0);
            m_card->hide();
            m_narrowScroll->show();
        }
        m_brand->show();
        m_formHost->show();
        // The form sits at the top of the narrow column, centred in the card.
        static_cast<FormPlacement *>(m_formPlacement)->setCentred(wide);
    }
    if (wide) {
        const QSize size(qMin(width() - 48, 1150), qMin(height() - 48, 760));
        m_card->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    } else {
        m_brand->setFixedHeight(qBound(180, int(height() * 0.28), 280));
        m_narrowScroll->setGeometry(rect());
    }
    update();
}

void LoginScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLayout();
}

void LoginScreen::paintEvent(QPaintEvent *)
{
    const qreal dpr = devicePixelRatioF();
    const QRect cardAt = m_wide.value_or(false) ? m_card->geometry() : QRect();
    if (m_backdrop.size() != size() * dpr || m_backdrop.devicePixelRatio() != dpr || m_backdropFor != cardAt) {
        m_backdropFor = cardAt;
        m_backdrop = QPixmap(size() * dpr);
        m_backdrop.setDevicePixelRatio(dpr);
        QPainter p(&m_backdrop);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(QPointF(0, 0), QPointF(width(), height()));
        fill.setColorAt(0.0, Tokens::Account::pageStart);
        fill.setColorAt(0.5, Theme::primary);
        fill.setColorAt(1.0, Theme::primaryDark);
        p.fillRect(rect(), fill);
        if (m_wide.value_or(false)) {
            // A soft shadow under the card.
            const QRectF card = QRectF(cardAt).translated(0, 8);
            p.setPen(Qt::NoPen);
            for (int i = 16; i > 0; --i) {
                p.setBrush(Tokens::alpha(Tokens::black, 5));
                p.drawRoundedRect(card.adjusted(-i, -i, i, i), kCardRadius + i, kCardRadius + i);
            }
        }
    }
    QPainter(this).drawPixmap(0, 0, m_backdrop);
}

void LoginScreen::updateControls()
{
    m_errorBox->setText(m_errorText);
    m_warningBox->setText(QStringLiteral("You have %1 attempts remaining. After 5 attempts, your account will be "
                                         "temporarily locked for 10 minutes.")
                              .arg(m_remainingAttempts));
    m_noticeRoom->setShown(!m_errorText.isEmpty(), m_warningShown);

    for (QWidget *w : {static_cast<QWidget *>(m_email), static_cast<QWidget *>(m_password),
                       static_cast<QWidget *>(m_captchaAnswer), static_cast<QWidget *>(m_remember), static_cast<QWidget *>(m_age)})
        w->setEnabled(!m_loading);
    m_refreshCaptcha->setEnabled(!m_captchaLoading && !m_loading && !m_calls.holds(m_refreshCaptcha));

    m_loginButton->setEnabled(!m_loading && m_ageConfirmed && m_cooldownSeconds == 0 && !m_calls.holds(m_loginButton));
    m_loginSpinner->setVisible(m_loading);
    if (m_loading)
        m_loginButton->setText(QString());
    else if (m_cooldownSeconds > 0 || m_calls.holds(m_loginButton)) // the back end's wait may end a moment after the countdown
        m_loginButton->setText(QStringLiteral("Try again in %1s").arg(qMax(1, m_cooldownSeconds)));
    else
        m_loginButton->setText(m_ageConfirmed ? QStringLiteral("LOGIN") : QStringLiteral("Confirm you are 18+ to login"));
}

void LoginScreen::updateCaptchaBox()
{
    if (m_captchaLoading)
        m_captchaBox->showLoading();
    else if (!m_captchaPicture.isNull())
        m_captchaBox->showPicture(m_captchaPicture);
    else if (!m_captchaError.isEmpty())
        m_captchaBox->showMessage(m_captchaError, true);
    else
        m_captchaBox->showMessage(QStringLiteral("CAPTCHA"), false);
}

bool LoginScreen::stillShown() const { return Navigator::isMounted(this); }

void LoginScreen::setErrorText(const QString &text)
{
    m_errorText = text;
    updateControls();
}

void LoginScreen::forgetSessionNotice()
{
    if (m_sessionNotice.isEmpty())
        return;
    if (m_errorText == m_sessionNotice)
        setErrorText({});
    m_sessionNotice.clear();
}

void LoginScreen::openOnTop(QWidget *page)
{
    if (auto *nav = Navigator::of(this))
        nav->push(page);
    else
        delete page;
}

// --- start -----------------------------------------------------------------

void LoginScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    loadRememberedCredentials();
    // After the first frame.
    QMetaObject::invokeMethod(this, [this] { checkAndRequestPermissions(); }, Qt::QueuedConnection);
    loadCaptcha();
}

void LoginScreen::loadRememberedCredentials()
{
    if (!stillShown())
        return;
    // Nothing is filled in from these: a new screen always starts blank.
    auto &prefs = AppServices::preferences();
    prefs.setBool(kRememberMe, false);
    prefs.remove(kRememberedEmail);
    m_remember->setChecked(false);
    checkExistingLockout();
}

QCoro::Task<> LoginScreen::checkAndRequestPermissions()
{
    auto &prefs = AppServices::preferences();
    if (prefs.getBool(kPermissionsRequested) == true)
        co_return;
    const auto shown = m_calls.watch();
    auto &permissions = AppServices::permissions();
    static const Permission asked[] = {Permission::Notification, Permission::Camera, Permission::Phone};
    for (const Permission permission : asked)
        co_await permissions.request(permission);
    if (!prefs.setBool(kPermissionsRequested, true)) {
        qWarning().noquote() << "Error requesting permissions: the preferences could not be written";
        co_return;
    }
    if (shown)
        update();
}

// --- captcha ---------------------------------------------------------------

QCoro::Task<> LoginScreen::loadCaptcha()
{
    if (m_captchaLoading)
        co_return;
    m_captchaLoading = true;
    m_captchaError.clear();
    updateCaptchaBox();
    updateControls();

    CallOptions options = AccountCalls::shownByScreen(QStringLiteral("captcha"), {m_refreshCaptcha});
    options.texts = SignInCalls::captchaTexts();
    const CallInput none;
    const CallOutcome<QJsonObject> answer = co_await m_calls.run(SignInCalls::captcha, none, options);
    if (answer.dropped)
        co_return;

    QString failure;
    if (answer) {
        const QString image = JsonRead::textForm(answer.value->value(QStringLiteral("image"))).value_or(QString());
        const auto bytes = QByteArray::fromBase64Encoding(image.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        const QPixmap picture = image.isEmpty() || !bytes ? QPixmap() : QPixmap::fromImage(PictureReading::fromBytes(*bytes));
        if (picture.isNull()) {
            failure = QStringLiteral("the picture is not readable");
        } else {
            m_captchaId = JsonRead::textForm(answer.value->value(QStringLiteral("captchaId"))).value_or(QString());
            m_captchaPicture = picture;
            m_captchaAnswer->clear();
        }
    } else {
        failure = withoutExceptionPrefix(answer.failure.message);
    }
    if (!failure.isNull()) {
        m_captchaId.reset();
        m_captchaPicture = {};
        m_captchaError = failure.contains(QLatin1String("Too many")) ? failure
                                                                      : QStringLiteral("Could not load CAPTCHA. Tap refresh to try again.");
    }
    m_captchaLoading = false;
    updateCaptchaBox();
    updateControls();
}

// --- login -----------------------------------------------------------------

bool LoginScreen::validateForm()
{
    const QString email = cleanEmail(m_email->text());
    QString emailError;
    if (email.isEmpty())
        emailError = QStringLiteral("Please enter your email");
    else if (!looksLikeEmail(email))
        emailError = QStringLiteral("Please enter a valid email");
    const QString passwordError = m_password->text().isEmpty() ? QStringLiteral("Please enter your password") : QString();
    const QString captcha = m_captchaAnswer->text().trimmed();
    QString captchaError;
    if (captcha.isEmpty())
        captchaError = QStringLiteral("Please enter the CAPTCHA");
    else if (captcha.size() != 6)
        captchaError = QStringLiteral("CAPTCHA has 6 characters");
    m_emailField->setError(emailError);
    m_passwordField->setError(passwordError);
    m_captchaField->setError(captchaError);
    return emailError.isEmpty() && passwordError.isEmpty() && captchaError.isEmpty();
}

QCoro::Task<> LoginScreen::login()
{
    if (m_loading || m_cooldownSeconds > 0 || m_calls.holds(m_loginButton))
        co_return;
    if (m_lastAttemptMs && Clock::nowMs() - *m_lastAttemptMs < kDebounceMs)
        co_return;
    if (!validateForm())
        co_return;
    if (!m_ageConfirmed) {
        setErrorText(QStringLiteral("Please confirm that you are 18 years or older."));
        co_return;
    }
    if (!m_captchaId) {
        setErrorText(QStringLiteral("CAPTCHA is not loaded yet. Please refresh it and try again."));
        loadCaptcha();
        co_return;
    }

    m_lastAttemptMs = Clock::nowMs();
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    m_loading = true;
    m_errorText.clear();
    updateControls();

    const CallInput input = SignInCalls::loginInput(cleanEmail(m_email->text()), m_password->text(), m_ageConfirmed,
                                                    m_captchaAnswer->text().trimmed().toUpper(), *m_captchaId);
    const CallOptions options = AccountCalls::shownByScreen(QStringLiteral("login"), {m_loginButton});
    const CallOutcome<LoginResponse> answer = co_await m_calls.run(SignInCalls::login, input, options);
    if (answer.dropped)
        co_return;
    const auto shown = m_calls.watch();
    if (answer)
        co_await handleAnswer(*answer.value);
    else
        co_await handleFailure(answer.failure.message);
    if (!shown)
        co_return;
    // The back end's own wait keeps the button off (the runner holds it): the
    // countdown runs as long, so the button never reads LOGIN while it is off.
    const std::optional<int> wait = answer ? std::nullopt : answer.failure.retryAfterSeconds;
    if (answer.failure.kind == Failure::Kind::RateLimited && wait && *wait > m_cooldown->remaining())
        startCooldown(*wait);
    m_loading = false;
    updateControls();
}

QCoro::Task<> LoginScreen::handleAnswer(LoginResponse answer)
{
    const auto shown = m_calls.watch();
    const QString email = cleanEmail(m_email->text());
    if (answer.success && answer.user) {
        QString storeError = co_await AuthService::saveUser(*answer.user);
        if (storeError.isEmpty() && answer.token)
            storeError = co_await AuthService::saveToken(*answer.token, answer.expiresIn.value_or(kDefaultTokenLifetime));
        if (!shown)
            co_return;
        if (!storeError.isEmpty()) {
            // The session could not be kept: a failed login, not a half one.
            co_await handleFailure(storeError);
            co_return;
        }
        saveRememberedCredentials();
        m_failureCount = 0;
        m_password->clear();
        navigateToDashboard(answer.user->category);
        co_return;
    }
    if (answer.inactive == true) {
        openIncompleteRegistration();
        co_return;
    }
    // A refusal without words says so all the same: the box never stays
    // empty while the password is cleared.
    const QString said = answer.message.trimmed().isEmpty() ? m_calls.texts().refusedFallback : answer.message;
    if (answer.locked == true) {
        setErrorText(said);
        onLoginFailed();
        co_return;
    }
    const qint64 attempts = answer.attempts.value_or(1);
    AuthService::saveFailedAttempts(email, attempts);
    m_remainingAttempts = answer.remainingAttempts.value_or(5 - attempts);
    setErrorText(said);
    if (attempts > 2)
        showWarningPopup();
    onLoginFailed();
}

QCoro::Task<> LoginScreen::handleFailure(QString message)
{
    message = withoutExceptionPrefix(message);
    if (message.contains(QLatin1String("Session expired")) || message.contains(QLatin1String("log in again"))) {
        const auto shown = m_calls.watch();
        co_await AuthService::logout();
        if (!shown)
            co_return;
        setErrorText(QStringLiteral("Your session has expired. Please log in again."));
    } else if (message.contains(QLatin1String("Too many"))) {
        setErrorText(message);
        startCooldown(60);
    } else {
        setErrorText(QStringLiteral("Login failed: ") + message);
    }
    onLoginFailed();
}

void LoginScreen::saveRememberedCredentials()
{
    auto &prefs = AppServices::preferences();
    if (m_remember->isChecked()) {
        prefs.setBool(kRememberMe, true);
        prefs.setString(kRememberedEmail, cleanEmail(m_email->text()));
    } else {
        prefs.setBool(kRememberMe, false);
        prefs.remove(kRememberedEmail);
    }
}

void LoginScreen::navigateToDashboard(const QString &category)
{
    const QString route = dashboardRoute(category);
    if (route.isEmpty()) {
        openIncompleteRegistration();
        return;
    }
    // The dashboard becomes the only page: nothing from before the login stays below.
    if (auto *nav = Navigator::of(this))
        nav->resetToNamed(route);
}

void LoginScreen::openIncompleteRegistration()
{
    if (auto *nav = Navigator::of(this))
        nav->resetTo(AccountScreens::createRegisterIncompleteScreen(cleanEmail(m_email->text())));
}

// --- attempt limits --------------------------------------------------------

void LoginScreen::onLoginFailed()
{
    ++m_failureCount;
    m_password->clear();
    m_captchaAnswer->clear();
    loadCaptcha();
    if (m_failureCount >= 3)
        startCooldown(cooldownAfter(m_failureCount));
}

void LoginScreen::startCooldown(int seconds)
{
    m_cooldown->start(seconds); // replaces a running one
}

void LoginScreen::showWarningPopup()
{
    m_warningShown = true;
    const quint64 showing = ++m_warningShowing;
    updateControls();
    // Each showing owns its hide: an earlier timer never hides a later warning.
    auto *hide = new Timing::Timer(this);
    hide->setObjectName(QStringLiteral("warningHideTimer"));
    hide->setSingleShot(true);
    connect(hide, &Timing::Timer::timeout, this, [this, hide, showing] {
        hide->deleteLater();
        if (showing != m_warningShowing || !stillShown())
            return;
        m_warningShown = false;
        updateControls();
    });
    hide->start(kWarningHideMs);
}

void LoginScreen::checkExistingLockout()
{
    const QString email = cleanEmail(m_email->text());
    if (email.isEmpty())
        return;
    const qint64 count = AuthService::getFailedAttempts(email);
    if (!stillShown())
        return;
    m_remainingAttempts = 5 - count;
    if (count > 2)
        showWarningPopup();
    else
        updateControls();
}

#include "moc_login_screen.cpp"

#include "refer_screen.h"
#include "ui/image_store.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "net/api_client.h"
#include "refer_history_screen.h"
#include "referral_calls.h"
#include "services/auth_service.h"
#include "ui/glass/glass_background.h"
#include "ui/glass/glass_builders.h"
#include "ui/glass/glass_button.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_labels.h"
#include "ui/glass/glass_style.h"
#include "ui/icons.h"
#include "ui/motion.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/navigator.h"
#include "screens/referrals/referrals_look.h"

#include <QDebug>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QList<QColor> kReferSpots{Tokens::Referrals::teal, Tokens::Referrals::mint, Tokens::Referrals::violet};
const QList<QColor> kReferAccent{Tokens::Referrals::teal, Tokens::Referrals::mint};
constexpr MaterialIcon kPersonAdd{0xe7fe};
constexpr MaterialIcon kSend{0xe163};
const QString kBase = QStringLiteral("/institute");

QLabel *referText(const QString &s, Tokens::TextStyle style, const QColor &c, QWidget *parent)
{
    auto *l = new QLabel(s, parent);
    Theme::setText(l, style, c);
    return l;
}

// The picture popup: a dimmed window, a glass card with the picture, and a
// close chip that appears after two seconds. It holds the keyboard while it
// is open, so no key reaches the form under it; Escape works the chip once
// the chip is there.
// Its card is frosted over the form: what lay behind the popup as it
// opened, dimmed and blurred (the form does not change under a modal popup).
class ReferralImagePopup : public QWidget, public Glass::BackdropSource
{
public:
    explicit ReferralImagePopup(QWidget *window)
        : QWidget(window)
    {
        setObjectName(QStringLiteral("referralImagePopup"));
        m_behind.capture(window, kBarrier);
        setFocusPolicy(Qt::StrongFocus);
        setGeometry(window->rect());
        window->installEventFilter(this);
        auto *outer = new QVBoxLayout(this);
        auto *column = new QWidget(this);
        auto *col = new QVBoxLayout(column);
        col->setContentsMargins(0, 0, 0, 0);
        m_close = new QToolButton(column);
        m_close->setObjectName(QStringLiteral("closeChip"));
        m_close->setIcon(Icons::close.toIcon(Tokens::white, 20));
        m_close->setIconSize({20, 20});
        m_close->setFixedSize(36, 36);
        Theme::setStyleRole(m_close, QStringLiteral("referralClose"));
        m_close->setEnabled(false);
        // Hidden, it keeps its room: the card does not grow when it comes.
        QSizePolicy keep = m_close->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        m_close->setSizePolicy(keep);
        m_close->setVisible(false);
        connect(m_close, &QToolButton::clicked, this, &QWidget::deleteLater);
        col->addWidget(m_close, 0, Qt::AlignRight);
        m_picture = new QLabel(column);
        m_picture->setObjectName(QStringLiteral("referralPicture"));
        m_picture->setAlignment(Qt::AlignCenter);
        m_picture->setMinimumSize(280, 200);
        m_picture->setFixedHeight(200);
        Theme::setStyleRole(m_picture, QStringLiteral("referralPicture"));
        // While the picture loads: a ring in the middle of its box; if it cannot
        // be had: an error mark over the words.
        auto *waiting = new QVBoxLayout(m_picture);
        waiting->setAlignment(Qt::AlignCenter);
        m_ring = new Spinner(36, m_picture);
        m_ring->setObjectName(QStringLiteral("referralPictureRing"));
        m_ring->setColors(Tokens::Referrals::teal, Qt::transparent);
        waiting->addWidget(m_ring, 0, Qt::AlignCenter);
        col->addWidget(m_picture, 1);
        GlassCard::Params params;
        params.child = column;
        params.padding = {14, 14, 14, 14};
        m_card = new GlassCard(params, this);
        outer->addStretch(1);
        outer->addWidget(m_card, 0, Qt::AlignHCenter);
        outer->addStretch(1);
        place();
        show();
        raise();
    }

    QImage blurredBackdrop(qreal sigma) override
    {
        return m_behind.blurred(sigma);
    }
    qint64 backdropVersion() const override { return m_behind.version(); }

    void setCloseReady()
    {
        m_close->setEnabled(true);
        m_close->setVisible(true);
        // It fades in over 300 ms.
        auto *fade = new QGraphicsOpacityEffect(m_close);
        fade->setOpacity(0);
        m_close->setGraphicsEffect(fade);
        Motion::play(m_close, 300, QEasingCurve(QEasingCurve::InOutQuad), [fade](qreal t) { fade->setOpacity(t); },
                     [close = QPointer<QToolButton>(m_close)] {
                         if (close)
                             close->setGraphicsEffect(nullptr);
                     });
    }
    void setPicture(const QImage &image)
    {
        delete m_ring;
        if (image.isNull()) {
            auto *mark = new QLabel(m_picture);
            mark->setObjectName(QStringLiteral("referralPictureError"));
            mark->setPixmap(Icons::errorOutline.toIcon(Tokens::Glass::error, 48).pixmap(48, 48));
            mark->setAlignment(Qt::AlignCenter);
            auto *words = new QLabel(QStringLiteral("Image not found"), m_picture);
            words->setObjectName(QStringLiteral("referralPictureWords"));
            words->setAlignment(Qt::AlignCenter);
            Theme::setText(words, Tokens::Type::plain, Tokens::Glass::grey);
            m_picture->layout()->addWidget(mark);
            m_picture->layout()->addWidget(words);
            return;
        }
        m_image = image;
        place();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            place();
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), kBarrier);
    }
    void mousePressEvent(QMouseEvent *) override {} // a tap beside it does nothing
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape && m_close->isEnabled())
            m_close->click();
    }
    // Tab goes between the popup and its chip, never to the form under it.
    bool focusNextPrevChild(bool) override
    {
        if (m_close->isEnabled() && !m_close->hasFocus())
            m_close->setFocus(Qt::TabFocusReason);
        else
            setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    void place()
    {
        auto *window = parentWidget();
        setGeometry(window->rect());
        m_behind.setSize(size()); // a window resized since: what lay behind, stretched to it
        const int width = qMin(520, window->width() - 40);
        const int height = window->height() * 6 / 10;
        m_card->setFixedWidth(width);
        if (!m_image.isNull()) {
            m_picture->setFixedHeight(qMax(200, height));
            m_picture->setPixmap(QPixmap::fromImage(m_image.scaled(width - 28, qMax(200, height), Qt::KeepAspectRatio,
                                                                   Qt::SmoothTransformation)));
        }
    }
    static inline const QColor kBarrier = Tokens::alpha(Tokens::Glass::ink, 77);
    QToolButton *m_close;
    QLabel *m_picture;
    QPointer<Spinner> m_ring;
    GlassCard *m_card;
    QImage m_image;
    Glass::WindowBackdrop m_behind;
};

} // namespace

QString ReferForm::validateName(const QString &value)
{
    const QString t = value.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Please enter the person's name");
    if (t.size() < 2)
        return QStringLiteral("Name must be at least 2 characters");
    return {};
}

QString ReferForm::validatePhone(const QString &value)
{
    const QString t = value.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Please enter the phone number");
    if (t.size() < 10)
        return QStringLiteral("Please enter a valid phone number");
    return {};
}

QString ReferForm::validateEmail(const QString &value)
{
    const QString t = value.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Please enter the email address");
    // One "@", no blanks, a dot inside the domain with something on each side.
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s.]+(\\.[^@\\s.]+)+$"));
    if (!pattern.match(t).hasMatch())
        return QStringLiteral("Please enter a valid email address");
    return {};
}

ReferScreen::ReferScreen(QString referrerId, QString referrerEmail, QString referrerName, QWidget *parent)
    : QWidget(parent)
    , m_referrerId(std::move(referrerId))
    , m_referrerEmail(std::move(referrerEmail))
    , m_referrerName(std::move(referrerName))
{
    setObjectName(QStringLiteral("ReferScreen"));
    m_calls.setSessionLostHandler([this](const Failure &, const QJsonObject &) { showMessage(m_calls.texts().sessionExpired, true); });
    auto *historyAction = new QToolButton;
    historyAction->setObjectName(QStringLiteral("historyAction"));
    historyAction->setIcon(Icons::history.toIcon(Tokens::Glass::ink, 22));
    historyAction->setIconSize({22, 22});
    historyAction->setAutoRaise(true);
    historyAction->setToolTip(QStringLiteral("Referral History"));
    connect(historyAction, &QToolButton::clicked, this, &ReferScreen::navigateToReferralHistory);
    GlassAppBar *bar = glassAppBar(this, QStringLiteral("Refer a Friend"), {historyAction});
    m_bar = bar;

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Theme::setStyleRole(scroll, QStringLiteral("clearScroll"));
    auto *holder = new QWidget;
    auto *center = new QHBoxLayout(holder);
    center->setContentsMargins(16, 8, 16, 24);
    auto *column = new QWidget(holder);
    column->setObjectName(QStringLiteral("referColumn"));
    column->setMaximumWidth(560);
    m_column = column;
    center->addWidget(column);
    auto *col = new QVBoxLayout(column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(16);

    GlassButton::Params history;
    history.label = QStringLiteral("Referral History");
    history.icon = Icons::history;
    history.onPressed = [this] { navigateToReferralHistory(); };
    history.expand = true;
    history.height = 48;
    auto *historyButton = new GlassButton(history, column);
    historyButton->setObjectName(QStringLiteral("historyButton"));
    col->addWidget(historyButton);

    // The form card.
    auto *form = new QWidget;
    auto *formCol = new QVBoxLayout(form);
    formCol->setContentsMargins(0, 0, 0, 0);
    formCol->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->addWidget(new GlassIconBadge({kPersonAdd, kReferAccent, 48, 24, false}, form));
    auto *titles = new QVBoxLayout;
    titles->addWidget(referText(QStringLiteral("Referral Details"), Tokens::Type::titleSmall, Tokens::Glass::ink, form));
    auto *sub = referText(QStringLiteral("Fill in the details of the person you want to refer"), Tokens::Type::caption, Tokens::Referrals::bodyText, form);
    sub->setWordWrap(true);
    titles->addWidget(sub);
    header->addSpacing(10);
    header->addLayout(titles, 1);
    formCol->addLayout(header);
    formCol->addSpacing(4);
    formCol->addWidget(buildField(m_name, m_nameError, QStringLiteral("Full Name *"), QStringLiteral("Enter the person's full name"), 0));
    formCol->addWidget(buildField(m_phone, m_phoneError, QStringLiteral("Phone Number *"), QStringLiteral("Enter phone number"), 1));
    formCol->addWidget(buildField(m_email, m_emailError, QStringLiteral("Email Address *"), QStringLiteral("Enter email address"), 2));
    GlassButton::Params submit;
    submit.label = QStringLiteral("Submit Referral");
    submit.icon = kSend;
    submit.expand = true;
    submit.onPressed = [this] { submitReferral(); };
    m_submit = new GlassButton(submit, form);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    formCol->addSpacing(4);
    formCol->addWidget(m_submit);
    GlassCard::Params formCard;
    formCard.child = form;
    formCard.padding = {22, 22, 22, 22};
    formCard.fullWidth = true; // as wide as the history button above it
    m_formCard = new GlassCard(formCard, column);
    m_formCard->setObjectName(QStringLiteral("referFormCard"));
    col->addWidget(m_formCard);

    // The referrer card.
    auto *referrer = new QWidget;
    auto *row = new QHBoxLayout(referrer);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new GlassIconBadge({Icons::verifiedUser, {Tokens::Referrals::violet, Tokens::Referrals::teal}, 44, 22, true}, referrer));
    auto *who = new QVBoxLayout;
    who->setSpacing(2);
    who->addWidget(referText(QStringLiteral("Referrer"), Tokens::Referrals::label, Tokens::Glass::grey, referrer));
    QLabel *name = referText(m_referrerName, Tokens::Referrals::name, Tokens::Glass::ink, referrer);
    name->setObjectName(QStringLiteral("referrerName"));
    who->addWidget(name);
    QLabel *email = referText(m_referrerEmail, Tokens::Type::caption, Tokens::Referrals::bodyText, referrer);
    email->setObjectName(QStringLiteral("referrerEmail"));
    who->addWidget(email);
    row->addSpacing(10);
    row->addLayout(who, 1);
    GlassCard::Params referrerCard;
    referrerCard.child = referrer;
    referrerCard.fullWidth = true;
    col->addWidget(new GlassCard(referrerCard, column));
    col->addStretch(1);

    scroll->setWidget(holder);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlassScaffold(bar, scroll, kReferSpots));
}

void ReferScreen::applyWidthClass(bool narrow)
{
    if (int(narrow) == m_narrow)
        return;
    m_narrow = int(narrow);
    const int margin = narrow ? 12 : 16;
    m_column->parentWidget()->layout()->setContentsMargins(margin, 8, margin, 24);
    const int inner = narrow ? 16 : 22;
    m_formCard->layout()->setContentsMargins(inner, inner, inner, inner);
    m_submit->setFixedHeight(narrow ? 48 : 52);
    if (auto *title = m_bar->findChild<QWidget *>(QStringLiteral("glassAppBarTitle")))
        title->setFont(Glass::font(narrow ? 16 : 18, QFont::Bold, 0.2));
}

void ReferScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidthClass(width() < 360);
}

QWidget *ReferScreen::buildField(QLineEdit *&field, QLabel *&error, const QString &label, const QString &hint, int which)
{
    auto *box = new QWidget;
    auto *col = new QVBoxLayout(box);
    // The label floats over the field's top edge, half above it: the box
    // keeps room for that half, or the card would cut it.
    col->setContentsMargins(0, 10, 0, 0);
    col->setSpacing(4);
    field = new QLineEdit(box);
    static const MaterialIcon icons[] = {Icons::person, Icons::phone, Icons::email};
    static const char *const names[] = {"nameField", "phoneField", "emailField"};
    field->setObjectName(QString::fromLatin1(names[which]));
    if (which == 1)
        field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    if (which == 2)
        field->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    GlassInputDecoration decoration;
    decoration.label = label;
    decoration.hint = hint;
    decoration.icon = icons[which];
    glassInputDecoration(field, QMargins(14, 14, 14, 14), decoration);
    col->addWidget(field);
    error = referText(QString(), Tokens::Type::small, Tokens::Glass::error, box);
    error->setVisible(false);
    col->addWidget(error);
    return box;
}

QStringList ReferScreen::fieldErrors() const
{
    return {m_nameError->text(), m_phoneError->text(), m_emailError->text()};
}

bool ReferScreen::validate()
{
    const QString messages[] = {ReferForm::validateName(m_name->text()), ReferForm::validatePhone(m_phone->text()),
                                ReferForm::validateEmail(m_email->text())};
    QLabel *labels[] = {m_nameError, m_phoneError, m_emailError};
    QLineEdit *fields[] = {m_name, m_phone, m_email};
    bool valid = true;
    for (int i = 0; i < 3; ++i) {
        labels[i]->setText(messages[i]);
        labels[i]->setVisible(!messages[i].isEmpty());
        setGlassInputError(fields[i], !messages[i].isEmpty());
        valid = valid && messages[i].isEmpty();
    }
    return valid;
}

void ReferScreen::showMessage(const QString &message, bool isError)
{
    if (!Navigator::isShown(this))
        return;
    glassSnackBar(this, message, isError ? Tokens::Glass::error : Tokens::Glass::success);
}

CallOptions ReferScreen::submitting(std::optional<FailureTexts> texts) const
{
    CallOptions options;
    options.busy = {m_submit};
    options.showErrors = false; // each step words its own failures
    options.texts = std::move(texts);
    return options;
}

QCoro::Task<CallOutcome<QJsonObject>> ReferScreen::checkReferralExists(QString email, QString phone)
{
    const CallInput input{{QStringLiteral("email"), email},
                          {QStringLiteral("phone"), phone},
                          {QStringLiteral("referrer_email"), m_referrerEmail},
                          {QStringLiteral("referrer_id"), m_referrerId}};
    const CallOptions options = submitting(ReferralCalls::checkTexts());
    const auto outcome = co_await m_calls.run(ReferralCalls::checkExists, input, options);
    if (outcome.dropped || outcome)
        co_return outcome;
    QString failure = outcome.failure.message;
    switch (outcome.failure.kind) {
    case Failure::Kind::Status:
    case Failure::Kind::RateLimited: failure = QStringLiteral("Failed to check referral status"); break;
    default: qWarning().noquote() << "Error checking referral existence:" << failure; break;
    }
    showMessage(failure, true);
    co_return outcome;
}

QCoro::Task<std::optional<bool>> ReferScreen::sendReferralEmail(QString name, QString email)
{
    const CallInput input{{QStringLiteral("referee_email"), email},
                          {QStringLiteral("referee_name"), name},
                          {QStringLiteral("referrer_name"), m_referrerName},
                          {QStringLiteral("referrer_email"), m_referrerEmail},
                          {QStringLiteral("referrer_id"), m_referrerId}};
    const CallOptions options = submitting({});
    const auto outcome = co_await m_calls.run(ReferralCalls::sendEmail, input, options);
    if (outcome.dropped)
        co_return std::nullopt;
    const Failure::Kind kind = outcome.failure.kind;
    if (outcome.failure.unanswered() || kind == Failure::Kind::Unreadable)
        qWarning().noquote() << "Error sending referral email:" << outcome.failure.message;
    co_return bool(outcome);
}

QCoro::Task<> ReferScreen::submitReferral()
{
    if (m_isSubmitting)
        co_return;
    if (!validate())
        co_return;
    m_isSubmitting = true;
    m_submit->setLoading(true);
    const auto outcome = co_await sendReferral();
    if (outcome == Step::Dropped)
        co_return; // the screen is gone, or the session ended
    m_isSubmitting = false;
    m_submit->setLoading(false);
}

QCoro::Task<ReferScreen::Step> ReferScreen::sendReferral()
{
    const QString name = m_name->text().trimmed();
    const QString phone = m_phone->text().trimmed();
    const QString email = m_email->text().trimmed();

    // Without a session nothing is sent: the pre-check ends it.
    const CallOutcome<QJsonObject> checked = co_await checkReferralExists(email, phone);
    if (checked.dropped)
        co_return Step::Dropped;
    if (!checked)
        co_return Step::Done;
    const QJsonObject *check = &*checked.value;
    const QJsonValue success = check->value(QStringLiteral("success"));
    if (!success.isBool()) {
        showMessage(QStringLiteral("Error submitting referral: the answer has no success flag"), true);
        co_return Step::Done;
    }
    if (!success.toBool()) {
        showMessage(JsonRead::textForm(check->value(QStringLiteral("error")))
                        .value_or(QStringLiteral("Unable to verify referral status. Please try again.")), true);
        co_return Step::Done;
    }
    if (JsonRead::isTrue(check->value(QStringLiteral("self_referral")))) {
        showMessage(QStringLiteral("You cannot refer yourself!"), true);
        co_return Step::Done;
    }
    if (JsonRead::isTrue(check->value(QStringLiteral("exists")))) {
        showMessage(QStringLiteral("Referral already exists"), true);
        co_return Step::Done;
    }

    const CallInput referral{{QStringLiteral("referrer_id"), m_referrerId},
                             {QStringLiteral("referrer_email"), m_referrerEmail},
                             {QStringLiteral("referrer_name"), m_referrerName},
                             {QStringLiteral("referee_name"), name},
                             {QStringLiteral("referee_phone"), phone},
                             {QStringLiteral("referee_email"), email}};
    const CallOptions options = submitting(ReferralCalls::submitTexts());
    const auto outcome = co_await m_calls.run(ReferralCalls::submit, referral, options);
    if (outcome.dropped)
        co_return Step::Dropped;
    if (!outcome) {
        // Another status with an answer is worded like a refusal.
        const QString message = outcome.failure.kind == Failure::Kind::Status
                                    ? JsonRead::textForm(outcome.answer.value(QStringLiteral("error"))).value_or(options.texts->refusedFallback)
                                    : outcome.failure.message;
        showMessage(message, true);
        co_return Step::Done;
    }

    const std::optional<bool> mailed = co_await sendReferralEmail(name, email);
    if (!mailed)
        co_return Step::Dropped;
    showMessage(*mailed ? QStringLiteral("Referral submitted successfully! An email has been sent to %1.").arg(name)
                        : QStringLiteral("Referral submitted successfully! We could not send the email at this time."),
                false);
    m_name->clear();
    m_phone->clear();
    m_email->clear();
    co_return Step::Done;
}

void ReferScreen::navigateToReferralHistory()
{
    if (Navigator *nav = Navigator::of(this))
        nav->push(new ReferHistoryScreen(m_referrerId, m_referrerEmail));
}

void ReferScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_popupShown)
        return;
    m_popupShown = true;
    showReferralImagePopup();
}

void ReferScreen::showReferralImagePopup()
{
    QWidget *host = window();
    if (!host || !isVisible())
        return;
    auto *popup = new ReferralImagePopup(host);
    m_popup = popup;
    QPointer<ReferralImagePopup> guard(popup);
    QPointer<ReferScreen> self(this);
    // The keyboard goes to the popup once the page that opened it has taken
    // its own focus.
    Timing::singleShot(0, popup, [guard] {
        if (guard)
            guard->setFocus(Qt::PopupFocusReason);
    });
    // The close chip appears after two seconds.
    [](QPointer<ReferralImagePopup> guard, QPointer<ReferScreen> self) -> QCoro::Task<> {
        co_await Timing::sleep(2000);
        if (guard && self)
            guard->setCloseReady();
    }(guard, self);
    auto *fetch = new RemoteImage(ImageStore::Source::servicePicture(QStringLiteral("/institute/image/refer_image.png")), popup);
    connect(fetch, &RemoteImage::loaded, popup, [popup](const QImage &image) { popup->setPicture(image); });
    connect(fetch, &RemoteImage::failed, popup, [popup](const QString &) { popup->setPicture({}); });
    fetch->start();
    // The popup goes with the screen.
    connect(this, &QObject::destroyed, popup, [guard] {
        if (guard)
            guard->deleteLater();
    });
}

#include "moc_refer_screen.cpp"

/*
 * Takes a six digit code in single-digit boxes, has it checked and opens the page for the new
 * password with the token from the answer. The boxes report typing and pasting to the page, which
 * decides where digits and focus go. verifyOTP and resendOTP are coroutines that store their
 * outcome in members, and updateView turns those members into what is shown, so a change of state
 * needs a call to it. Two countdowns run beside them, one until a new code may be asked for and
 * one for the lockout.
 */
#include "verify_otp_page.h"

#include "account_calls.h"
#include "core/clock.h"
#include "forgot_password_frame.h"
#include "reset_password_page.h"
#include "ui/navigator.h"
#include "ui/spinner.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace AuthFrame;

namespace {
constexpr int kCodeLength = 6;
constexpr int kMaxFailures = 6;
constexpr int kResendSeconds = 90;
// Used for the lockout after too many failures here, and when a locked answer gives no remaining
// time.
constexpr int kLockoutSeconds = 3600;
constexpr qint64 kLongestWait = 366LL * 24 * 3600; // keeps a wild value within int

// Keeps ASCII digits only, which is what the boxes accept, so a pasted "12-34 56" becomes 123456.
QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    return digits;
}

// Changes a copy of the label's own font, so the pixel size set before stays; the bold flag given
// here replaces the earlier one.
void setColour(QLabel *label, const QColor &colour, bool bold)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
}

QFont pixelFont(int px, bool bold = false)
{
    QFont f;
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}
} // namespace

// ---------------------------------------------------------------------------

OtpBox::OtpBox(int index, QWidget *parent)
    : QLineEdit(parent)
    , m_index(index)
{
    setObjectName(QStringLiteral("otpBox%1").arg(index));
    setProperty("otpBox", true);
    setAlignment(Qt::AlignCenter);
    setMaxLength(1);
    // The question mark lets the box be empty. With one character at most, a normal paste of a
    // code would lose all but its first digit, which is why the shortcut and the menu entry are
    // redirected below.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), this));
    setInputMethodHints(Qt::ImhDigitsOnly);
    setFixedHeight(56);
    setMinimumWidth(36);
    setMaximumWidth(46);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OtpBox::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Paste) {
        pasteFromClipboard();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void OtpBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Focus gained with Tab selects the text; this drops the selection and puts the caret after
    // the digit, so Backspace removes it.
    setCursorPosition(int(text().size()));
}

void OtpBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    setCursorPosition(int(text().size())); // the caret always after the digit
}

void OtpBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt names its paste action edit-paste. Its own connections are cut first, or the line edit
    // would insert the text as well.
    if (QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        paste->disconnect();
        connect(paste, &QAction::triggered, this, &OtpBox::pasteFromClipboard);
    }
    menu->popup(event->globalPos());
}

// Inserts nothing itself: the page spreads the text over the boxes in onOtpPasted. An empty
// clipboard sends no signal.
void OtpBox::pasteFromClipboard()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty())
        emit pastedText(m_index, text);
}

// ---------------------------------------------------------------------------

VerifyOtpPage::VerifyOtpPage(QString email, QWidget *parent)
    : QWidget(parent)
    , m_email(std::move(email))
{
    setObjectName(QStringLiteral("VerifyOtpPage"));
    auto *card = new AuthCard;
    QVBoxLayout *c = card->content();
    c->setContentsMargins(32, 28, 32, 32);
    addCardHead(c, this, card, true, QStringLiteral("Verify OTP"), QStringLiteral("We've sent a 6-digit code to your email address"));
    c->addSpacing(18);

    auto *emailBox = new QFrame(card);
    emailBox->setObjectName(QStringLiteral("emailBox"));
    auto *emailRow = new QHBoxLayout(emailBox);
    emailRow->setContentsMargins(14, 10, 14, 10);
    emailRow->setSpacing(10);
    auto *at = new QLabel(emailBox);
    at->setPixmap(iconPixmap(IconAt, Colors::indigo, 18, devicePixelRatioF()));
    at->setFixedSize(18, 18);
    auto *address = new ElidedLabel(m_email, emailBox);
    address->setObjectName(QStringLiteral("emailText"));
    address->setFont(pixelFont(14, true));
    setColour(address, Colors::title, true);
    emailRow->addWidget(at);
    emailRow->addWidget(address, 1);
    c->addWidget(emailBox);
    c->addSpacing(20);

    m_errorBanner = buildBanner(true, card);
    m_successBanner = buildBanner(false, card);
    c->addWidget(m_errorBanner);
    c->addWidget(m_successBanner);

    m_attempts = new QLabel(card);
    m_attempts->setObjectName(QStringLiteral("attemptsLabel"));
    m_attempts->setAlignment(Qt::AlignCenter);
    m_attempts->setFont(pixelFont(13));
    c->addWidget(m_attempts);
    m_lockLine = new LockLineLabel(card);
    m_lockLine->setObjectName(QStringLiteral("lockLabel"));
    m_lockLine->setFont(pixelFont(14, true));
    setColour(m_lockLine, Colors::errorRed, true);
    c->addWidget(m_lockLine, 0, Qt::AlignHCenter);
    c->addSpacing(12);

    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(6);
    for (int i = 0; i < kCodeLength; ++i) {
        auto *box = new OtpBox(i, card);
        m_boxes.append(box);
        if (i > 0)
            boxes->addStretch(1);
        boxes->addWidget(box);
        // textEdited fires for user input only. The setText and clear calls in onOtpPasted and
        // clearBoxesAndFocusFirst do not send it, so they cannot set off the focus moves of
        // onOtpChanged. The index is captured by value, since i changes with the loop.
        connect(box, &QLineEdit::textEdited, this, [this, i](const QString &value) { onOtpChanged(i, value); });
        connect(box, &OtpBox::pastedText, this, &VerifyOtpPage::onOtpPasted);
    }
    c->addLayout(boxes);
    c->addSpacing(26);

    m_verifyButton = buildPrimaryButton(QStringLiteral("Verify OTP"), card);
    m_verifyButton->setObjectName(QStringLiteral("verifyButton"));
    c->addWidget(m_verifyButton);
    c->addSpacing(8);

    auto *resendRow = new QHBoxLayout;
    resendRow->setSpacing(5);
    auto *prompt = new QLabel(QStringLiteral("Didn't receive code?"), card);
    prompt->setObjectName(QStringLiteral("resendPrompt"));
    prompt->setFont(pixelFont(14));
    setColour(prompt, Colors::grey, false);
    m_resendLink = new QPushButton(QStringLiteral("Resend OTP"), card);
    m_resendLink->setObjectName(QStringLiteral("resendLink"));
    m_resendLink->setProperty("authRole", "link");
    m_resendLink->setCursor(Qt::PointingHandCursor);
    m_resendWait = new QLabel(card);
    m_resendWait->setObjectName(QStringLiteral("resendWait"));
    m_resendWait->setFont(pixelFont(14, true));
    m_resendSpinner = new Spinner(16, card);
    m_resendSpinner->setObjectName(QStringLiteral("resendSpinner"));
    resendRow->addStretch(1);
    resendRow->addWidget(prompt);
    resendRow->addWidget(m_resendLink);
    resendRow->addWidget(m_resendWait);
    resendRow->addWidget(m_resendSpinner);
    resendRow->addStretch(1);
    c->addLayout(resendRow);
    c->addSpacing(8);
    m_resendNote = new QLabel(card);
    m_resendNote->setObjectName(QStringLiteral("resendNote"));
    m_resendNote->setAlignment(Qt::AlignCenter);
    m_resendNote->setWordWrap(true);
    m_resendNote->setFont(pixelFont(13));
    c->addWidget(m_resendNote);
    mountOnBackdrop(this, card);

    connect(m_verifyButton, &QPushButton::clicked, this, [this] { verifyOTP(); });
    connect(m_resendLink, &QPushButton::clicked, this, [this] { resendOTP(); });
    connect(&m_resendTimer, &Countdown::changed, this, &VerifyOtpPage::updateView);
    connect(&m_resendTimer, &Countdown::finished, this, [this] {
        m_isLongCooldown = false;
        updateView();
    });
    connect(&m_lockoutTimer, &Countdown::changed, this, &VerifyOtpPage::updateView);
    connect(&m_lockoutTimer, &Countdown::finished, this, &VerifyOtpPage::onLockoutTick);

    // A new code can be asked for only after the first 90 s.
    startResendCooldown(kResendSeconds, false);
}

// 45 gives 45s, 90 gives 1m 30s, 3600 gives 1h and 5400 gives 1h 30m. From an hour up the seconds
// are dropped, so 3659 is still 1h, and hours are not turned into days.
QString VerifyOtpPage::formatTime(int seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1s").arg(seconds);
    if (seconds < 3600)
        return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60);
    const int minutes = (seconds % 3600) / 60;
    const QString hours = QStringLiteral("%1h").arg(seconds / 3600);
    return minutes > 0 ? hours + QStringLiteral(" %1m").arg(minutes) : hours;
}

// An empty box adds nothing, so five filled boxes give a string of length 5, which verifyOTP turns
// away.
QString VerifyOtpPage::otpValue() const
{
    QString code;
    for (const OtpBox *box : m_boxes)
        code += box->text();
    return code;
}

void VerifyOtpPage::updateView()
{
    m_errorBanner->setMessage(m_errorMessage);
    m_successBanner->setMessage(m_successMessage);

    // After 4 failures 2 attempts are left and the line turns red and bold. It is hidden before
    // the first failure and during a lockout.
    const int left = kMaxFailures - m_failedAttempts;
    m_attempts->setVisible(!m_isLocked && m_failedAttempts > 0);
    m_attempts->setText(QStringLiteral("Attempts remaining: %1").arg(left));
    setColour(m_attempts, left <= 2 ? Colors::errorRed : Colors::grey, left <= 2);

    m_lockLine->setVisible(m_isLocked);
    m_lockLine->setText(QStringLiteral("\U0001F512 Account locked for ") + formatTime(lockoutCountdown()));
    m_lockLine->updateGeometry();

    for (OtpBox *box : m_boxes)
        box->setEnabled(!m_isLocked);

    m_verifyButton->setLabel(m_isLocked ? QStringLiteral("Locked") : QStringLiteral("Verify OTP"));
    m_verifyButton->setState(m_isVerifying, !m_isVerifying && !m_isLocked);

    const int wait = resendCountdown();
    // The link and the wait text take turns in the same place. While a resend runs the link stays
    // visible but disabled, beside the spinner.
    m_resendLink->setVisible(wait <= 0);
    m_resendLink->setEnabled(!m_isResending && !m_isLocked);
    m_resendWait->setVisible(wait > 0);
    m_resendWait->setText(QStringLiteral("Wait ") + formatTime(wait));
    setColour(m_resendWait, m_isLongCooldown ? Colors::errorRed : Colors::grey, true);
    m_resendSpinner->setVisible(m_isResending);

    m_resendNote->setVisible(wait > 0);
    if (m_isLongCooldown) {
        m_resendNote->setText(QStringLiteral("Maximum resend attempts reached. Please wait ") + formatTime(wait));
        setColour(m_resendNote, Colors::errorRed, false);
    } else {
        m_resendNote->setText(QStringLiteral("You can resend OTP in ") + formatTime(wait));
        setColour(m_resendNote, Colors::grey, false);
    }
}

// Counted from 0, a digit in box 2 moves the focus to box 3, and deleting it moves to box 1. The
// last box keeps the focus when filled, and the first when emptied.
void VerifyOtpPage::onOtpChanged(int index, const QString &value)
{
    if (!value.isEmpty()) {
        if (index < kCodeLength - 1)
            m_boxes[index + 1]->setFocus(Qt::OtherFocusReason);
    } else {
        onOtpBackspace(index);
    }
}

void VerifyOtpPage::onOtpBackspace(int index)
{
    if (index > 0)
        m_boxes[index - 1]->setFocus(Qt::OtherFocusReason);
}

void VerifyOtpPage::onOtpPasted(int index, const QString &text)
{
    const QString digits = digitsOf(text);
    if (digits.isEmpty() || m_isLocked)
        return;
    // A whole code goes into all six boxes, wherever it was pasted.
    const int from = digits.size() >= kCodeLength ? 0 : index;
    // Pasting 123 into box 4 fills boxes 4 and 5, drops the 3 and leaves the focus on box 5.
    // Pasting 12345678 starts at box 0 and drops the last two digits.
    int next = from;
    for (int i = 0; i < digits.size() && next < kCodeLength; ++i, ++next)
        m_boxes[next]->setText(digits.at(i));
    m_boxes[qMin(next, kCodeLength - 1)]->setFocus(Qt::OtherFocusReason);
}

void VerifyOtpPage::clearBoxesAndFocusFirst()
{
    for (OtpBox *box : m_boxes)
        box->clear();
    // A countdown or a late answer can lead here while another page is in front, and the focus
    // must not be taken from it.
    if (Navigator::isCurrent(this))
        m_boxes.first()->setFocus(Qt::OtherFocusReason);
}

// isLong changes only the wording and colour in updateView; the wait itself runs alike. The
// constructor calls this last because updateView needs the widgets.
void VerifyOtpPage::startResendCooldown(int seconds, bool isLong)
{
    m_isLongCooldown = isLong;
    m_resendTimer.start(seconds);
    updateView();
}

// m_isLocked is what the guards and updateView look at. The countdown supplies the time left, and
// its end brings onLockoutTick, which lifts the lock.
void VerifyOtpPage::startLockoutTimer(int seconds)
{
    m_isLocked = true;
    m_lockoutTimer.start(seconds);
    updateView();
}

void VerifyOtpPage::onLockoutTick()
{
    // The tick after the countdown showed zero: the lockout is over.
    m_isLocked = false;
    // The user gets six new attempts.
    m_failedAttempts = 0;
    updateView(); // the boxes take focus again only once enabled
    clearBoxesAndFocusFirst();
    m_errorMessage = QStringLiteral("Lockout expired. Please try again.");
    updateView();
}

QCoro::Task<> VerifyOtpPage::verifyOTP()
{
    if (m_isVerifying)
        co_return;
    if (m_isLocked) {
        m_errorMessage = QStringLiteral("Account is temporarily locked. Please wait ") + formatTime(lockoutCountdown());
        updateView();
        co_return;
    }
    // Read before the call starts, since the boxes stay editable while it runs.
    const QString otp = otpValue();
    if (otp.size() != kCodeLength) {
        m_errorMessage = QStringLiteral("Please enter a valid 6-digit OTP");
        updateView();
        co_return;
    }
    // Stays set through the call and the pause after a success, so a second click returns at the
    // first test.
    m_isVerifying = true;
    m_errorMessage.reset();
    m_successMessage.reset();
    updateView();

    CallInput input;
    input.add(QStringLiteral("email"), m_email).add(QStringLiteral("otp"), otp).add(QStringLiteral("action"), QStringLiteral("verify_otp"));
    const CallOptions options = AccountCalls::shownByScreen(QStringLiteral("verify"), {m_verifyButton});
    const CallOutcome<AccountCalls::PasswordResetAnswer> outcome = co_await m_calls.run(AccountCalls::passwordReset, input, options);
    if (outcome.dropped)
        co_return;
    const std::optional<AccountCalls::PasswordResetAnswer> &answer = outcome.value;
    // A call without an answer does not count as a failed attempt.
    if (!answer) {
        m_errorMessage = genericError;
    } else if (answer->success) {
        // Without a reset token the next page could only fail.
        if (!answer->token || answer->token->isEmpty()) {
            m_errorMessage = genericError;
        } else {
            m_failedAttempts = 0;
            m_isLocked = false;
            m_successMessage = answer->message;
            updateView();
            const QString token = *answer->token;
            // Taken before the pause and tested after it, because the page can be closed within
            // those 1.5 seconds.
            const auto shown = m_calls.watch();
            co_await Timing::sleep(1500);
            if (!shown)
                co_return;
            if (Navigator *nav = Navigator::of(this))
                nav->push(new ResetPasswordPage(m_email, token));
        }
    } else if (answer->locked) {
        m_errorMessage = answer->message;
        // A missing time counts as 3600 s and a negative one as 0. The bounds are applied in 64
        // bits, before the cast to int.
        startLockoutTimer(int(qBound<qint64>(0, answer->remainingTime.value_or(kLockoutSeconds), kLongestWait)));
    } else {
        ++m_failedAttempts;
        m_errorMessage = answer->message;
        // Cleared while the boxes are still enabled. The sixth failure then locks the page and
        // replaces the answer's message with the lockout text.
        clearBoxesAndFocusFirst();
        if (m_failedAttempts >= kMaxFailures) {
            m_errorMessage = QStringLiteral("Too many failed attempts. Account locked for 1 hour.");
            startLockoutTimer(kLockoutSeconds);
        }
    }
    // Also reached after the next page was pushed, so the button works again when the user comes
    // back to this page.
    m_isVerifying = false;
    updateView();
}

QCoro::Task<> VerifyOtpPage::resendOTP()
{
    if (resendCountdown() > 0 || m_isResending)
        co_return;
    if (m_isLocked) {
        m_errorMessage = QStringLiteral("Account is locked. Please wait ") + formatTime(lockoutCountdown());
        updateView();
        co_return;
    }
    m_isResending = true;
    m_errorMessage.reset();
    m_successMessage.reset();
    updateView();

    CallInput input;
    input.add(QStringLiteral("email"), m_email).add(QStringLiteral("action"), QStringLiteral("resend_otp"));
    const CallOptions options = AccountCalls::shownByScreen(QStringLiteral("resend"), {m_resendLink});
    const CallOutcome<AccountCalls::PasswordResetAnswer> outcome = co_await m_calls.run(AccountCalls::passwordReset, input, options);
    if (outcome.dropped)
        co_return;
    const std::optional<AccountCalls::PasswordResetAnswer> &answer = outcome.value;
    if (!answer) {
        m_errorMessage = genericError;
    } else if (answer->success) {
        m_successMessage = answer->message;
        // A new code starts afresh: the failures are forgotten, a lock and its countdown end, and
        // the 90 s wait begins again. The view is updated before the boxes are cleared, so they
        // are enabled when the first one takes the focus.
        m_failedAttempts = 0;
        m_isLocked = false;
        m_lockoutTimer.stop();
        startResendCooldown(kResendSeconds, false);
        updateView();
        clearBoxesAndFocusFirst();
    } else if (answer->remainingTime) {
        m_errorMessage = answer->message;
        // A refusal that names a time starts the wait from it: 600 s with longCooldown set makes
        // the note ask, in red, to wait 10m 0s. A refusal without a time starts no countdown, so
        // the link can be used again at once.
        startResendCooldown(int(qBound<qint64>(0, *answer->remainingTime, kLongestWait)), answer->longCooldown);
    } else {
        m_errorMessage = answer->message;
    }
    m_isResending = false;
    updateView();
}

#include "moc_verify_otp_page.cpp"

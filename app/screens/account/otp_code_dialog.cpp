#include "otp_code_dialog.h"
#include "ui/theme.h"

#include "ui/tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

OtpCooldown::OtpCooldown(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("otpCooldown"));
    connect(&m_countdown, &Countdown::changed, this, [this](int remaining) {
        m_remaining = remaining;
        emit changed();
    });
    connect(&m_countdown, &Countdown::finished, this, [this] {
        m_canResend = true;
        emit changed();
    });
}

void OtpCooldown::start(std::optional<int> seconds)
{
    if (seconds && *seconds > 0)
        m_length = *seconds;
    run(m_length);
}

void OtpCooldown::run(int seconds)
{
    m_canResend = false;
    m_countdown.start(seconds); // emits changed
}

void OtpCooldown::cancel() { m_countdown.stop(); }

QString OtpCooldown::resendLabel() const
{
    if (m_canResend)
        return QStringLiteral("Resend OTP");
    return QStringLiteral("Resend OTP (") + formatTime(m_remaining) + QLatin1Char(')');
}

QString OtpCooldown::formatTime(int seconds)
{
    // An hour is still written in minutes here ("60m 0s").
    if (seconds >= 3600)
        return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60);
    return formatRemaining(seconds);
}

OtpCodeDialog::OtpCodeDialog(OtpCooldown *cooldown, const Options &options, QWidget *page)
    : PageVeil(Tokens::alpha(Tokens::black, 178), page)
    , m_cooldown(cooldown)
    , m_options(options)
{
    setObjectName(QStringLiteral("otpDialog"));

    m_card = new ShadowFrame({.color = Tokens::alpha(Tokens::black, 90), .offset = QPointF(0, 10), .blurRadius = 40, .cornerRadius = 18},
                             this);
    m_card->setObjectName(QStringLiteral("otpCard"));
    m_card->setProperty("reg", "card");

    auto *col = new QVBoxLayout(m_card);
    col->setContentsMargins(28, 28, 28, 24);
    col->setSpacing(12);

    auto *badge = new QLabel(m_card);
    badge->setFixedSize(56, 56);
    badge->setAlignment(Qt::AlignCenter);
    badge->setProperty("side", 56);
    Theme::setStyleRole(badge, QStringLiteral("accountBadge"));
    badge->setPixmap(RegisterUi::glyphIcon(QStringLiteral("mark_email_read"), 30, Tokens::primary).pixmap(30, 30));
    col->addWidget(badge, 0, Qt::AlignHCenter);

    auto *title = new QLabel(QStringLiteral("Verify Your Email"), m_card);
    title->setObjectName(QStringLiteral("otpTitle"));
    title->setProperty("reg", "cardTitleSmall");
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);

    m_sentTo = new QLabel(m_card);
    m_sentTo->setObjectName(QStringLiteral("otpSentTo"));
    m_sentTo->setProperty("reg", "subtitle");
    m_sentTo->setAlignment(Qt::AlignCenter);
    m_sentTo->setWordWrap(true);
    m_sentTo->setTextFormat(Qt::PlainText);
    col->addWidget(m_sentTo);
    col->addSpacing(4);

    InputField::Look look;
    look.edit = {"reg", "code"};
    look.minEditHeight = 54;
    InputField::Options fieldOptions;
    fieldOptions.editName = QStringLiteral("otpField");
    auto *input = new InputField(look, fieldOptions, m_card);
    m_field = input->edit();
    m_field->setMaxLength(6);
    // A centred line edit hides its placeholder while it has the focus, and the field has it from the start: the
    // hint is a label of its own over the empty field.
    auto *hint = new QLabel(QStringLiteral("Enter 6-digit OTP"), m_field);
    hint->setObjectName(QStringLiteral("otpHint"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::setText(hint, {16.0, QFont::Normal}, Tokens::hint);
    auto *hintLayout = new QHBoxLayout(m_field);
    hintLayout->setContentsMargins(0, 0, 0, 0);
    hintLayout->addWidget(hint);
    m_field->setAccessibleDescription(hint->text());
    connect(m_field, &QLineEdit::textChanged, hint, [hint](const QString &text) { hint->setVisible(text.isEmpty()); });
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    if (m_options.digitsOnly)
        m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), m_field));
    // Wide spacing for the digits; the hint keeps its normal look. While it
    // is empty the caret waits at the field's start, clear of the centred hint.
    const auto spacing = [this] {
        m_field->setAlignment(m_field->text().isEmpty() ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        QFont f = m_field->font();
        f.setLetterSpacing(QFont::AbsoluteSpacing, m_field->text().isEmpty() ? 0 : 10);
        f.setPixelSize(m_field->text().isEmpty() ? 16 : 24);
        m_field->setFont(f);
    };
    connect(m_field, &QLineEdit::textChanged, this, spacing);
    spacing();
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_verify->isEnabled())
            emit verifyRequested();
    });
    col->addWidget(input);

    m_resend = new QPushButton(m_card);
    m_resend->setObjectName(QStringLiteral("resendButton"));
    m_resend->setProperty("reg", "link");
    m_resend->setCursor(Qt::PointingHandCursor);
    connect(m_resend, &QPushButton::clicked, this, &OtpCodeDialog::resendRequested);
    col->addWidget(m_resend, 0, Qt::AlignHCenter);
    col->addSpacing(4);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), m_card);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setProperty("reg", "secondary");
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_cancel->setMinimumHeight(44);
    m_verify = new QPushButton(QStringLiteral("Verify"), m_card);
    m_verify->setObjectName(QStringLiteral("verifyButton"));
    m_verify->setProperty("kind", "primary");
    m_verify->setCursor(Qt::PointingHandCursor);
    m_verify->setMinimumHeight(44);
    connect(m_cancel, &QPushButton::clicked, this, &OtpCodeDialog::cancelRequested);
    connect(m_verify, &QPushButton::clicked, this, &OtpCodeDialog::verifyRequested);
    row->addWidget(m_cancel, 1);
    row->addWidget(m_verify, 1);
    col->addLayout(row);

    connect(m_cooldown, &OtpCooldown::changed, this, &OtpCodeDialog::refreshResend);
    refreshResend();
}

void OtpCodeDialog::open(const QString &email)
{
    m_sentTo->setText(QStringLiteral("We've sent a 6-digit OTP to ") + email);
    showOver();
    m_field->setFocus();
}

void OtpCodeDialog::close() { hide(); }

QString OtpCodeDialog::code() const { return m_field->text(); }

void OtpCodeDialog::clearCode() { m_field->clear(); }

void OtpCodeDialog::setBusy(bool busy)
{
    m_cancel->setEnabled(!busy);
    RegisterUi::setButtonBusy(m_verify, busy);
}

void OtpCodeDialog::refreshResend()
{
    m_resend->setText(m_cooldown->resendLabel());
    m_resend->setEnabled(m_cooldown->canResend());
}

void OtpCodeDialog::pageResized()
{
    const int w = width();
    const int cardWidth = w < m_options.narrowBelow ? int(w * 0.9) : m_options.cardWidth;
    m_card->setFixedWidth(cardWidth);
    const int h = m_card->heightForWidth(cardWidth) > 0 ? m_card->heightForWidth(cardWidth) : m_card->sizeHint().height();
    m_card->setFixedHeight(h);
    m_card->move((w - cardWidth) / 2, qMax(12, (height() - h) / 2));
}

#include "moc_otp_code_dialog.cpp"

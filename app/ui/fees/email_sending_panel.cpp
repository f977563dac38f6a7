/*
 * Shows one e-mail send from waiting to its outcome. The constructor builds the widgets and ends
 * in `showStep`; after that, `showStep` and `showOutcome` each set `m_state` and the words, then
 * call `paintFigure`, which derives the colours, the figure, the status line and the controls from
 * that state. The panel sends no mail and does not close itself: it emits `closeRequested` and
 * `firstDrawn`, and leaves the rest to whoever is connected.
 */
#include "email_sending_panel.h"

#include "ui/icons.h"
#include "ui/popup/popup.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Side of the figure in pixels, shared by the stack, the ring, the mail mark and the outcome disc,
// so that swapping one for the other moves nothing around them.
constexpr int kFigure = 72;

QLabel *panelLine(QWidget *parent, const char *name, Tokens::TextStyle style, const QColor &color)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    // Left to itself a QLabel guesses the format, and a message holding something like "<b>" would
    // be drawn as markup instead of as its characters.
    label->setTextFormat(Qt::PlainText);
    Theme::setText(label, style, color);
    return label;
}
} // namespace

EmailSendingPanel::EmailSendingPanel(const QString &member, const QString &address, const Colors &colors, QWidget *parent)
    : QWidget(parent), m_colors(colors)
{
    setObjectName(QStringLiteral("emailSendingPanel"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);

    // The close mark at the top right, away while the mail is on its way.
    auto *top = new QHBoxLayout;
    top->addStretch(1);
    m_close = Popup::roundClose(this);
    m_close->setObjectName(QStringLiteral("emailPopupClose"));
    // Its room kept while hidden: nothing under it moves when it comes.
    QSizePolicy kept = m_close->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    m_close->setSizePolicy(kept);
    m_close->hide();
    // Needs no check of the state, unlike the button below: `paintFigure` hides this mark for as
    // long as the state is Sending.
    connect(m_close, &QPushButton::clicked, this, &EmailSendingPanel::closeRequested);
    top->addWidget(m_close);
    v->addLayout(top);

    m_figure = new QStackedWidget(this);
    m_figure->setObjectName(QStringLiteral("emailFigure"));
    m_figure->setFixedSize(kFigure, kFigure);
    // This page has no layout: the ring and the mail mark are given the same rectangle by hand,
    // the mark made later and so lying above the ring. Its 32 px picture is centred in the 72 px
    // square, 20 px from each side.
    auto *working = new QWidget(m_figure);
    m_ring = new Spinner(kFigure, working);
    m_ring->setColors(colors.working, Tokens::alpha(colors.working, 40), 4);
    m_ring->setGeometry(0, 0, kFigure, kFigure);
    auto *mail = new QLabel(working);
    mail->setObjectName(QStringLiteral("emailMark"));
    mail->setPixmap(Icons::pixmap(Icons::email, colors.working, 32, devicePixelRatioF()));
    mail->setAlignment(Qt::AlignCenter);
    mail->setGeometry(0, 0, kFigure, kFigure);
    // Added first, so it is page 0, and the outcome mark is page 1. `paintFigure` picks them by
    // these numbers, so the order must stay.
    m_figure->addWidget(working);
    m_outcomeMark = new QLabel(m_figure);
    m_outcomeMark->setObjectName(QStringLiteral("emailOutcomeMark"));
    m_outcomeMark->setAlignment(Qt::AlignCenter);
    m_figure->addWidget(m_outcomeMark);
    v->addWidget(m_figure, 0, Qt::AlignHCenter);

    m_title = panelLine(this, "emailPopupTitle", Tokens::Type::display, colors.title);
    v->addWidget(m_title);
    m_message = panelLine(this, "emailPopupMessage", Tokens::Type::body, Tokens::textStrong);
    v->addWidget(m_message);

    // Who it goes to, and how it stands.
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("emailRecipientBox"));
    Theme::setStyleRole(box, QStringLiteral("noticeBox"));
    Theme::setRoleColors(box, Tokens::pageTint, {}, Tokens::border);
    auto *b = new QVBoxLayout(box);
    b->setContentsMargins(16, 12, 16, 12);
    b->setSpacing(4);
    auto *to = new QLabel(QStringLiteral("Sending to:"), box);
    to->setObjectName(QStringLiteral("emailSendingTo"));
    Theme::setText(to, Tokens::Type::small, Tokens::mutedText);
    b->addWidget(to);
    const auto line = [box, b](const QString &text, const char *name, Tokens::TextStyle style, const QColor &color) {
        auto *label = new QLabel(text, box);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        Theme::setText(label, style, color);
        b->addWidget(label);
        return label;
    };
    m_member = line(member.isEmpty() ? QStringLiteral("Member") : member, "emailMember", Tokens::Type::bodyLarge, Tokens::text);
    m_address = line(address.isEmpty() ? QStringLiteral("N/A") : address, "emailAddress", Tokens::Type::bodySmall,
                     Tokens::textStrong);
    auto *rule = new QFrame(box);
    rule->setObjectName(QStringLiteral("emailRule"));
    rule->setFixedHeight(1);
    Theme::setStyleRole(rule, QStringLiteral("noticeBox"));
    Theme::setRoleColors(rule, Tokens::border, {}, Tokens::border);
    b->addSpacing(4);
    b->addWidget(rule);
    b->addSpacing(4);
    // Gets its words and colour from `paintFigure`, as they change with the state.
    m_status = new QLabel(box);
    m_status->setObjectName(QStringLiteral("emailStatus"));
    b->addWidget(m_status);
    v->addWidget(box);

    m_hint = panelLine(this, "emailFailedHint", Tokens::Type::small, Tokens::mutedText);
    // The words are fixed; `paintFigure` shows them in the Failed state and hides them otherwise.
    m_hint->setText(QStringLiteral("Please try again or use the Share option."));
    // Its room kept while hidden, so the button stays where it was.
    QSizePolicy hintKept = m_hint->sizePolicy();
    hintKept.setRetainSizeWhenHidden(true);
    m_hint->setSizePolicy(hintKept);
    m_hint->hide();
    v->addWidget(m_hint);

    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("emailPopupButton"));
    m_button->setMinimumHeight(44);
    m_button->setCursor(Qt::PointingHandCursor);
    // Filled in the step's colour: the working one, green when sent, red when failed.
    Theme::setStyleRole(m_button, QStringLiteral("promptFilled"));
    // The state is read at the click, so one connection serves the whole life of the panel:
    // nothing is emitted while Sending, `closeRequested` after either outcome.
    connect(m_button, &QPushButton::clicked, this, [this] {
        if (m_state != State::Sending)
            emit closeRequested();
    });
    v->addWidget(m_button);
    // Must come last: it runs `paintFigure`, which uses the title, figure, status, hint and both
    // buttons without checking them for null.
    showStep(QStringLiteral("Sending..."), QStringLiteral("Please wait while we send the receipt."));
}

void EmailSendingPanel::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_drawn) {
        // Set before the signal goes out, so a slot run directly already finds `drawn()` true and
        // a further paint does not emit again.
        m_drawn = true;
        emit firstDrawn();
    }
}

// May also follow an outcome: the state goes back to Sending, which brings the ring back, hides
// the close mark and disables the button. The address shown is left alone.
void EmailSendingPanel::showStep(const QString &title, const QString &message)
{
    m_state = State::Sending;
    m_title->setText(title);
    m_message->setText(message);
    paintFigure();
}

void EmailSendingPanel::showOutcome(bool sent, const QString &message, const QString &address)
{
    m_state = sent ? State::Sent : State::Failed;
    m_title->setText(sent ? QStringLiteral("Done!") : QStringLiteral("Failed"));
    m_message->setText(message);
    // An empty address means no change, so a caller with nothing newer can leave the argument out.
    if (!address.isEmpty())
        m_address->setText(address);
    paintFigure();
}

// Brings the widgets in line with `m_state`, which the caller must set first. It keeps nothing
// from the run before, so it can be called again after any change of state.
void EmailSendingPanel::paintFigure()
{
    const bool sending = m_state == State::Sending;
    // One tone for the title, the button and the outcome disc. While sending it is the title's
    // colour; the ring and mail mark keep `m_colors.working`, given once in the constructor.
    const QColor tone = sending ? m_colors.title : m_state == State::Sent ? m_colors.success : m_colors.error;
    Theme::setText(m_title, Tokens::Type::display, tone);
    m_figure->setCurrentIndex(sending ? 0 : 1);
    // The outcome picture is made just when its page is shown. A picture left from an earlier
    // outcome stays unseen behind page 0 while sending.
    if (!sending) {
        const MaterialIcon mark = m_state == State::Sent ? MaterialIcon(0xe86c) : MaterialIcon(0xe000); // check circle, error
        m_outcomeMark->setPixmap(Icons::onDisc(mark, tone, 40, Tokens::alpha(tone, 30), kFigure, devicePixelRatioF()));
    }
    m_status->setText(sending ? QStringLiteral("Sending...") : m_state == State::Sent ? QStringLiteral("Delivered ✓")
                                                                                     : QStringLiteral("Failed"));
    // While sending the status line has a colour of its own; after that it follows the tone, as
    // the title does.
    Theme::setText(m_status, Tokens::Type::label, sending ? m_colors.status : tone);
    m_close->setVisible(!sending);
    m_hint->setVisible(m_state == State::Failed);
    m_button->setEnabled(!sending);
    m_button->setText(sending ? QStringLiteral("Sending...") : m_state == State::Sent ? QStringLiteral("Close")
                                                                                     : QStringLiteral("Got it"));
    m_button->setProperty("working", sending);
    // `darker(110)` divides the brightness by 1.1, so a value of 220 becomes 200. Set again on
    // each run because the tone changes with the state.
    Theme::setRoleColors(m_button, tone, tone.darker(110), tone, Tokens::white);
}

QString EmailSendingPanel::title() const { return m_title->text(); }
QString EmailSendingPanel::message() const { return m_message->text(); }
QString EmailSendingPanel::statusLine() const { return m_status->text(); }
QString EmailSendingPanel::address() const { return m_address->text(); }

#include "moc_email_sending_panel.cpp"

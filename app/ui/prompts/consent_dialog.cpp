/*
 * Shows the consent prompt and closes it with true once the save action reports success, or with
 * false once a refusal is confirmed. Row clicks and the public setters write the m_terms and
 * m_privacy flags, then refresh() copies the state into the widgets, so the flags hold the truth
 * and the checkboxes mirror them. submit() and confirmDecline() are coroutines that can outlive
 * the dialog, so both hold a QPointer and test it after their await. While a save runs,
 * m_submitting locks the ticks and both buttons.
 */
#include "consent_dialog.h"

#include "prompt_widgets.h"
#include "ui/theme.h"
#include "ui/navigator.h"
#include "ui/screen_catalogue.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The text part of a row: a click anywhere on it flips the tick.
class RowText : public QWidget
{
public:
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must land inside the widget, so a press dragged off it leaves the tick
        // alone. onClick is tested because calling an empty std::function throws.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
    }
};

// A row's checkbox, drawn here so a ticked one shows its tick: a white
// mark on the accent, an empty white box in a grey edge otherwise.
class TickBox : public QCheckBox
{
public:
    explicit TickBox(const QColor &accent) : m_accent(accent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The side is capped at 20 and at the smaller dimension, so the box stays square. The
        // inset of 1 leaves room for the outer half of the 2 wide pen: a side of 20 gives a box
        // from 1 to 19.
        const qreal side = qMin(20, qMin(width(), height()));
        const QRectF box = QRectF(0, 0, side, side).adjusted(1, 1, -1, -1);
        const bool on = isChecked();
        p.setPen(QPen(on ? m_accent : Tokens::Prompts::quietText, 2));
        p.setBrush(on ? m_accent : QColor(Qt::white));
        p.drawRoundedRect(box, 4, 4);
        if (!on)
            return;
        // The corners are fractions of the box, so the mark scales with it. For the 18 wide box
        // starting at 1, it runs from about (5, 10.4) down to (8.6, 14) and up to (15, 6.4).
        QPainterPath tick;
        tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
        tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }

private:
    QColor m_accent;
};

// The confirmation of a refusal: true for "Decline & Log out".
class DeclineConfirmation : public PromptOverlay
{
public:
    DeclineConfirmation(QWidget *context, const ConsentDialog::Colors &colors)
        : PromptOverlay(context)
    {
        setObjectName(QStringLiteral("declineConfirmation"));
        // Dismissing closes without a value, which confirmDecline() reads as false, the same as
        // "Go back".
        setDismissible(true);
        QWidget *card = PromptWidgets::panel(20);
        auto *col = new QVBoxLayout(card);
        col->setContentsMargins(24, 22, 24, 14);
        col->setSpacing(10);
        col->addWidget(Glass::label(ConsentDialog::declineTitle(), 18, QFont::Bold, colors.text));
        col->addWidget(Glass::label(ConsentDialog::declineText(), 14, QFont::Normal, colors.muted, Qt::AlignLeft | Qt::AlignTop, true));
        auto *row = new QHBoxLayout;
        row->addStretch();
        auto *back = PromptWidgets::textButton(QStringLiteral("Go back"), colors.text);
        back->setObjectName(QStringLiteral("goBackButton"));
        auto *decline = PromptWidgets::textButton(QStringLiteral("Decline && Log out"), colors.danger); // "&&": a plain ampersand
        decline->setObjectName(QStringLiteral("confirmDeclineButton"));
        connect(back, &QPushButton::clicked, this, [this] { done(false); });
        connect(decline, &QPushButton::clicked, this, [this] { done(true); });
        row->addWidget(back);
        row->addWidget(decline);
        col->addLayout(row);
        setContent(card);
    }

protected:
    QRect panelGeometry(const QRect &area) const override
    {
        const int width = qMin(400, area.width() - 32);
        // The wrapped text makes the height depend on the width. heightForWidth() gives -1 when
        // the layout has no such dependence, and then the size hint is used.
        const int height = panel()->heightForWidth(width) > 0 ? panel()->heightForWidth(width) : panel()->sizeHint().height();
        QRect r(0, 0, width, qMin(height, area.height() - 32));
        r.moveCenter(area.center());
        return r;
    }
};

} // namespace

ConsentDialog::ConsentDialog(QWidget *context, const Colors &colors, SubmitAction submitAction)
    : PromptOverlay(context)
    , m_colors(colors)
    , m_submitAction(std::move(submitAction))
{
    setObjectName(QStringLiteral("consentDialog"));
    // A click beside the dialog or Escape must not count as an answer, so the user leaves through
    // one of the two buttons.
    setDismissible(false);
    // Remembers the page on top at opening time; the topChanged handler below compares against it.
    // It is null without a navigator, and then the "Read" links open nothing.
    m_basePage = Navigator::of(context) ? Navigator::of(context)->top() : nullptr;

    auto *outer = PromptWidgets::panel(20);
    auto *outerCol = new QVBoxLayout(outer);
    outerCol->setContentsMargins(4, 4, 4, 4);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(22, 20, 22, 18);
    col->setSpacing(14);

    auto *titleRow = new QHBoxLayout;
    auto *tile = new QWidget;
    tile->setFixedSize(42, 42);
    tile->setObjectName(QStringLiteral("consentIconTile"));
    Theme::setStyleRole(tile, QStringLiteral("consentIconTile"));
    Theme::setRoleColors(tile, Glass::withAlpha(colors.accent, 0.12));
    auto *tileLayout = new QHBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(new GlassIconLabel(Icons::verifiedUser, colors.accent, 24), 0, Qt::AlignCenter);
    titleRow->addWidget(tile);
    titleRow->addSpacing(10);
    titleRow->addWidget(Glass::label(QStringLiteral("Your Consent"), 20, QFont::Bold, colors.text), 1);
    col->addLayout(titleRow);

    col->addWidget(Glass::label(QStringLiteral("To continue, please review and accept each of the following, as required under the Digital Personal Data Protection Act, 2023."),
                                14, QFont::Normal, colors.muted, Qt::AlignLeft | Qt::AlignTop, true));

    // The member pointer tells makeRow() which flag this row flips, so one builder serves both
    // rows.
    m_termsRow = makeRow(QStringLiteral("Terms and Conditions"), QStringLiteral("I have read and agree to the Terms and Conditions."),
                         &ConsentDialog::m_terms, QStringLiteral("TermsAndConditionsPage"));
    m_termsRow.box->setObjectName(QStringLiteral("termsRow"));
    m_termsRow.check->setObjectName(QStringLiteral("termsCheck"));
    col->addWidget(m_termsRow.box);
    m_privacyRow = makeRow(QStringLiteral("Privacy Policy"),
                           QStringLiteral("I have read the Privacy Policy and consent to my personal data being collected and used as described."),
                           &ConsentDialog::m_privacy, QStringLiteral("PrivacyPolicyPage"));
    m_privacyRow.box->setObjectName(QStringLiteral("privacyRow"));
    m_privacyRow.check->setObjectName(QStringLiteral("privacyCheck"));
    col->addWidget(m_privacyRow.box);

    m_errorLabel = Glass::label(QString(), 13.5, QFont::DemiBold, colors.danger, Qt::AlignLeft | Qt::AlignTop, true);
    m_errorLabel->setObjectName(QStringLiteral("consentError"));
    m_errorLabel->hide();
    col->addWidget(m_errorLabel);

    auto *actions = new QHBoxLayout;
    m_decline = PromptWidgets::textButton(QStringLiteral("Decline"), colors.danger);
    m_decline->setObjectName(QStringLiteral("declineButton"));
    connect(m_decline, &QPushButton::clicked, this, [this] { confirmDecline(); });
    m_agree = PromptWidgets::filledButton(QStringLiteral("I Agree && Continue"), colors.accent);
    m_agree->setObjectName(QStringLiteral("agreeButton"));
    // The button loses its text while saving; the minimum width keeps it from shrinking around the
    // spinner.
    m_agree->setMinimumWidth(190);
    auto *spinLayout = new QHBoxLayout(m_agree);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    m_spinner = new GlassSpinner(20, 2.4, Tokens::white);
    m_spinner->hide();
    spinLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    connect(m_agree, &QPushButton::clicked, this, [this] { submit(); });
    actions->addWidget(m_decline);
    actions->addStretch();
    actions->addWidget(m_agree);
    col->addLayout(actions);

    scroll->setWidget(content);
    Glass::makeClear(scroll);
    outerCol->addWidget(scroll);
    setContent(outer);

    // A policy page opened from "Read" lies above the dialog: the dialog steps
    // aside while it is shown and comes back as it was.
    if (Navigator *nav = Navigator::of(context))
        connect(nav, &Navigator::topChanged, this, [this](QWidget *top) {
            // A closed dialog may still receive this signal before it is deleted and must not be
            // presented again.
            if (isDone())
                return;
            if (top == m_basePage) {
                present();
            } else {
                // Hiding is not closing: no result is sent, so the coroutine waiting in ask() goes
                // on waiting and the ticks are kept.
                hide();
            }
        });
    // Comes last because refresh() uses the rows, the error label, the buttons and the spinner.
    // With both flags false it starts with "I Agree & Continue" disabled.
    refresh();
}

// Builds one row whose checkbox and text both change the flag that `flag` points to. The row is
// returned as plain pointers; the widgets belong to the layout they are added to.
ConsentDialog::Row ConsentDialog::makeRow(const QString &title, const QString &statement, bool ConsentDialog::*flag, const QString &page)
{
    Row row;
    row.box = new QWidget;
    Theme::setStyleRole(row.box, QStringLiteral("consentRow"));
    auto *h = new QHBoxLayout(row.box);
    h->setContentsMargins(12, 12, 14, 12);
    h->setSpacing(10);
    row.check = new TickBox(m_colors.accent);
    row.check->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(row.check, QStringLiteral("consentCheck"));
    Theme::setRoleColors(row.check, m_colors.accent, {}, m_colors.accent);
    // clicked is emitted for user clicks but not for setChecked(), so refresh() can set the box
    // without coming back here.
    connect(row.check, &QCheckBox::clicked, this, [this, flag](bool on) {
        // Qt has already flipped the box when clicked arrives, so refresh() puts it back to the
        // unchanged flag.
        if (m_submitting) {
            refresh();
            return;
        }
        this->*flag = on;
        refresh();
    });
    h->addWidget(row.check, 0, Qt::AlignTop);
    auto *text = new RowText;
    text->setCursor(Qt::PointingHandCursor);
    text->onClick = [this, flag] {
        if (m_submitting)
            return;
        this->*flag = !(this->*flag);
        refresh();
    };
    auto *col = new QVBoxLayout(text);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    col->addWidget(Glass::label(title, 15, QFont::Bold, m_colors.text));
    col->addWidget(Glass::label(statement, 13, QFont::Normal, m_colors.muted, Qt::AlignLeft | Qt::AlignTop, true));
    // The href is just a placeholder to make the text a link; the page to open is captured in the
    // handler below.
    auto *read = new QLabel(QStringLiteral("<a href=\"read\" style=\"color:%1;\">Read</a>").arg(m_colors.text.name()));
    read->setObjectName(QStringLiteral("readLink"));
    read->setFont(Glass::font(13, QFont::DemiBold));
    read->setCursor(Qt::PointingHandCursor);
    connect(read, &QLabel::linkActivated, this, [this, page] { openPage(page); });
    col->addWidget(read, 0, Qt::AlignLeft);
    h->addWidget(text, 1);
    return row;
}

void ConsentDialog::openPage(const QString &screenName)
{
    // The QPointer turns null when the base page is deleted, and then the link does nothing.
    if (m_basePage)
        ScreenCatalogue::open(m_basePage, screenName, ScreenContext{});
}

void ConsentDialog::setTermsAccepted(bool on)
{
    // The flags stay as they were when the save began, so the ticks on screen match what was
    // submitted.
    if (m_submitting)
        return;
    m_terms = on;
    refresh();
}

void ConsentDialog::setPrivacyAccepted(bool on)
{
    if (m_submitting)
        return;
    m_privacy = on;
    refresh();
}

// Brings every state-dependent widget in line with the members. It can be called repeatedly, and
// any code that changes a flag, m_submitting or m_error must call it afterwards.
void ConsentDialog::refresh()
{
    for (const auto &[row, on] : {std::pair{m_termsRow, m_terms}, std::pair{m_privacyRow, m_privacy}}) {
        row.check->setChecked(on);
        row.check->setEnabled(!m_submitting);
        row.box->setProperty("on", on);
        Theme::setRoleColors(row.box, Glass::withAlpha(m_colors.accent, 0.08), {}, m_colors.accent);
    }
    m_errorLabel->setVisible(m_error.has_value());
    m_errorLabel->setText(m_error.value_or(QString()));
    m_decline->setEnabled(!m_submitting);
    m_agree->setEnabled(allChecked() && !m_submitting);
    m_agree->setText(m_submitting ? QString() : QStringLiteral("I Agree && Continue")); // "&&": a plain "&" marks a shortcut
    m_spinner->setVisible(m_submitting);
    // Showing or clearing the error changes the content's height, so the panel is sized and
    // centred again.
    if (panel())
        panel()->setGeometry(panelGeometry(rect()));
}

// Runs the save action once at a time. A failure leaves both ticks in place, so the user can press
// the button again.
QCoro::Task<> ConsentDialog::submit()
{
    if (!allChecked() || m_submitting)
        co_return;
    // Set before the await, so a second call during the save returns at the check above. The
    // previous error is cleared at the same time.
    m_submitting = true;
    m_error.reset();
    refresh();
    QPointer<ConsentDialog> self(this);
    const std::optional<QString> failure = co_await m_submitAction();
    // The pointer must be tested first, since isDone() reads a member of a dialog that may have
    // been deleted during the await.
    if (!self || isDone())
        co_return; // the dialog went with its dashboard: the answer is dropped
    if (!failure) {
        done(true);
        co_return;
    }
    m_submitting = false;
    m_error = *failure;
    refresh();
}

QCoro::Task<> ConsentDialog::confirmDecline()
{
    // A refusal cannot start while a save is running, as the two could close the dialog with
    // opposite answers.
    if (m_submitting)
        co_return;
    QPointer<ConsentDialog> self(this);
    const QVariant answer = co_await PromptOverlay::run(new DeclineConfirmation(this, m_colors));
    // An invalid answer, from a dismissed confirmation, converts to false and leaves the consent
    // dialog open.
    if (self && !isDone() && answer.toBool())
        done(false);
}

// Centres a panel at most 480 wide, with at least 16 free on each side: an area 400 wide gives a
// panel of 368.
QRect ConsentDialog::panelGeometry(const QRect &area) const
{
    const int width = qMin(480, area.width() - 32);
    QWidget *p = panel();
    int height = p ? p->sizeHint().height() : 0;
    // A scroll area's own size hint does not follow its content's full height, so the content is
    // measured directly. The 8 is the outer layout's margin of 4 on both sides: a panel 480 wide
    // measures the content at 472.
    if (p)
        if (auto *scroll = p->findChild<QScrollArea *>(); scroll && scroll->widget())
            height = scroll->widget()->heightForWidth(width - 8) + 8;
    // On a low window the height is cut and the content scrolls: an area 600 high allows at most
    // 568.
    QRect r(0, 0, width, qMin(height, area.height() - 32));
    r.moveCenter(area.center());
    return r;
}

// A prompt that vanished without an answer gives an invalid value, which becomes false here.
QCoro::Task<bool> ConsentDialog::ask(QWidget *context, Colors colors, SubmitAction submit)
{
    const QVariant value = co_await PromptOverlay::run(new ConsentDialog(context, colors, std::move(submit)));
    co_return value.isValid() && value.toBool();
}

#include "moc_consent_dialog.cpp"

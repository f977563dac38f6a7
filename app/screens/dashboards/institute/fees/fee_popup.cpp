/*
 * Builds a small modal card with a heading, a body that callers fill from the top down, and a
 * right-aligned row of buttons. The constructor lays out the empty card and hands it to the
 * overlay as its panel; panelGeometry() works out where that panel sits in a given area. A clicked
 * button may close the popup and then runs its action. Open popups can be looked up again through
 * their window, and their wording read back. A free function reports how saving a receipt's file
 * went.
 */
#include "fee_popup.h"
#include "ui/records/record_session.h"

#include "ui/theme.h"

#include <QGridLayout>
#include <QLabel>

FeePopup::FeePopup(QWidget *context, const QString &title, bool dismissible) : ModalOverlay(context), m_title(title)
{
    setObjectName(QStringLiteral("feePopup"));
    setDismissible(dismissible);
    auto *card = new QWidget;
    Theme::setStyleRole(card, QStringLiteral("dialogCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    auto *heading = new QLabel(title);
    heading->setWordWrap(true);
    Theme::setText(heading, Tokens::Type::title, Tokens::text);
    layout->addWidget(heading);
    m_body = new QVBoxLayout;
    m_body->setSpacing(8);
    layout->addLayout(m_body);
    m_buttons = new QHBoxLayout;
    // The stretch goes in first, so buttons added later gather at the right end in the order they
    // were added.
    m_buttons->addStretch();
    layout->addLayout(m_buttons);
    setPanel(card);
}

QLabel *FeePopup::addText(const QString &text, bool strong)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    // Qt would otherwise guess the format, and a name or message containing "<b>" would be shown
    // as formatting.
    label->setTextFormat(Qt::PlainText);
    Theme::setText(label, strong ? Tokens::Type::bodyLarge : Tokens::Type::body, strong ? Tokens::text : Tokens::mutedText);
    m_body->addWidget(label);
    return label;
}

void FeePopup::addRows(const QList<QPair<QString, QString>> &rows)
{
    auto *grid = new QGridLayout;
    for (int i = 0; i < rows.size(); ++i) {
        auto *label = new QLabel(rows[i].first + QLatin1Char(':'));
        Theme::setText(label, Tokens::Type::label, Tokens::text);
        auto *value = new QLabel(rows[i].second);
        value->setWordWrap(true);
        value->setTextFormat(Qt::PlainText);
        grid->addWidget(label, i, 0);
        grid->addWidget(value, i, 1);
    }
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    m_body->addLayout(grid);
}

// An empty action is allowed and gives a button that at most closes the popup. With closes false
// the popup stays open while the action runs.
QPushButton *FeePopup::addButton(const QString &text, std::function<void()> action, bool primary, bool closes)
{
    auto *button = new QPushButton(text);
    button->setCursor(Qt::PointingHandCursor);
    if (primary)
        button->setProperty("kind", "primary");
    else
        Theme::setStyleRole(button, QStringLiteral("dialogButton"));
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action), closes] {
        // The popup goes first, so an action that opens another finds the window free.
        if (closes)
            finish();
        if (action)
            action();
    });
    m_buttons->addWidget(button);
    return button;
}

QStringList FeePopup::texts() const
{
    QStringList out{m_title};
    for (const QLabel *l : findChildren<QLabel *>())
        if (!l->text().isEmpty())
            out << l->text();
    for (const QPushButton *b : findChildren<QPushButton *>())
        out << b->text();
    return out;
}

QList<FeePopup *> FeePopup::openOn(const QWidget *context)
{
    QList<FeePopup *> out;
    if (!context || !context->window())
        return out;
    // isVisibleTo() ignores whether the window itself is on screen, so a popup still counts while
    // only its window is hidden.
    for (FeePopup *p : context->window()->findChildren<FeePopup *>())
        if (p->isVisibleTo(context->window()))
            out << p;
    return out;
}

QRect FeePopup::panelGeometry(const QRect &area) const
{
    // At least 16 px stay free on each side: an area 400 wide gives 368, one 1000 wide gives 460.
    // The height is asked for at this width because the labels wrap.
    const int w = qMin(460, area.width() - 32);
    const int wanted = panel()->hasHeightForWidth() ? panel()->heightForWidth(w) : panel()->sizeHint().height();
    // The cap is applied last and wins over the minimum: content that needs 700 in an area 600
    // high gets 568.
    const int h = qMin(qMax(wanted, panel()->minimumSizeHint().height()), area.height() - 32);
    return QRect(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
}

void tellSavedReceipt(QWidget *page, const DocumentFiles::Saved &saved)
{
    // Each result other than Failed is reported as a success, with the message it carries.
    if (saved.how == DocumentFiles::Saved::How::Failed)
        RecordSession::showError(page, QStringLiteral("Error downloading receipt: ") + saved.message);
    else
        RecordSession::showSuccess(page, saved.message);
}

#include "moc_fee_popup.cpp"

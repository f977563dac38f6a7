#include "unanswered_send.h"

#include "ui/glass/glass_dialog.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

UnansweredSend::UnansweredSend(Words words, QObject *parent) : QObject(parent), m_words(std::move(words))
{
    m_note = new QLabel(m_words.text);
    m_note->setObjectName(m_words.name + QStringLiteral("UnansweredNote"));
    m_note->setWordWrap(true);
    Theme::setText(m_note, Tokens::Type::bodySmall, Tokens::warning);
    m_note->hide();
}

void UnansweredSend::setUnanswered(bool unanswered)
{
    m_unanswered = unanswered;
    m_note->setVisible(unanswered);
    if (!unanswered)
        return;
    // Brought into view wherever the form has been scrolled to.
    for (QWidget *w = m_note->parentWidget(); w; w = w->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
            scroll->ensureWidgetVisible(m_note, 50, 120); // clear of the floating buttons
            break;
        }
}

QCoro::Task<bool> UnansweredSend::mayGo(QWidget *over)
{
    if (!m_unanswered)
        co_return true;
    QPointer<UnansweredSend> self(this);
    auto *words = new QLabel(m_words.text);
    words->setWordWrap(true);
    words->setObjectName(m_words.name + QStringLiteral("AgainText"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(m_words.name + QStringLiteral("AgainCancel"));
    Theme::setStyleRole(cancel, QStringLiteral("dialogButton"));
    auto *again = new QPushButton(QStringLiteral("Send Again"));
    again->setObjectName(m_words.name + QStringLiteral("AgainConfirm"));
    Theme::setStyleRole(again, QStringLiteral("dangerFilled"));
    GlassDialog *dialog = openGlassDialog(over, m_words.title, words, {cancel, again}, {MaterialIcon(0xe002), Tokens::warning}); // warning
    dialog->setObjectName(m_words.name + QStringLiteral("AgainDialog"));
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(false); });
    connect(again, &QPushButton::clicked, dialog, [dialog] { dialog->done(true); });
    const std::optional<bool> yes = co_await awaitGlassDialog<bool>(dialog);
    co_return self && yes.value_or(false);
}

#include "moc_unanswered_send.cpp"

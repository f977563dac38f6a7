/*
 * Remembers that a form's sending went unanswered, shows a note about it and holds back the next
 * sending until the user agrees. The form reports each outcome to sent() and awaits mayGo() before
 * sending again. A form that can search its list runs lookIn() first and hands the result to
 * afterLooking(), which falls back on mayGo() when the result does not settle the matter. While
 * the note is fresh, an application-wide event filter waits for the user's next press in the
 * form's window.
 */
#include "unanswered_send.h"

#include "core/json_read.h"
#include "ui/glass/glass_dialog.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

UnansweredSend::UnansweredSend(Words words, QObject *parent) : QObject(parent), m_words(std::move(words))
{
    setObjectName(m_words.name);
    // The note is not a child of this object; it joins the widget tree of the form that places it.
    m_note = new MessageLine(0);
    m_note->setObjectName(m_words.name + QStringLiteral("UnansweredNote"));
    Theme::setText(m_note, Tokens::Type::bodySmall, Tokens::warning);
    // Room is kept for the longer of the two texts, so that sent() can swap one for the other
    // without moving the form.
    if (m_words.keepsRoom)
        m_note->keepRoomFor(m_words.answeredSince.size() > m_words.text.size() ? m_words.answeredSince : m_words.text);
    m_note->setText(m_words.text);
    m_note->hide();
}

void UnansweredSend::setUnanswered(bool unanswered)
{
    m_unanswered = unanswered;
    // The text is set anew each time, since sent() may have left the `answeredSince` wording from
    // an earlier round.
    m_note->setText(m_words.text);
    m_note->setVisible(unanswered);
    // Shown where it is, the form never scrolled to it: the time-out comes
    // long after the press, with the pointer on the form by then. The
    // failure's own message says what happened.
    keepClear(unanswered);
}

UnansweredSend::Words UnansweredSend::wordsFor(const QString &noun, const QString &listName)
{
    QString title = noun;
    if (!title.isEmpty())
        title[0] = title[0].toUpper();
    // Object names carry no spaces: "advance booking" gives the title "Advance booking may have
    // been saved" and the stem "advancebooking", hence "advancebookingUnansweredNote".
    QString stem = noun;
    stem.remove(QLatin1Char(' '));
    // The values follow the order of the fields in Words, so a field added or moved there must be
    // matched here. `asks` is spelled out just to reach `answeredSince`; `keepsRoom` keeps its
    // default.
    return {title + QStringLiteral(" may have been saved"),
            QStringLiteral("The last attempt got no answer, so this %1 may have been saved already. "
                           "Check %2 before sending it again.").arg(noun, listName),
            stem, noun, true,
            QStringLiteral("An earlier attempt got no answer, so this %1 may have been saved already. "
                           "Check %2 before sending it again.").arg(noun, listName)};
}

UnansweredSend::Words UnansweredSend::changeWords(const QString &noun)
{
    const QString of = noun.isEmpty() ? QStringLiteral("record") : noun;
    // `answeredSince` stays empty, so a later refusal leaves the note's text as it is, and with
    // `asks` off mayGo() returns true at once.
    Words w;
    w.title = QStringLiteral("Change may have been saved");
    w.text = QStringLiteral("The last attempt got no answer, so the changes to this %1 may already be saved. "
                            "Saving again sends them once more.").arg(of);
    w.name = QStringLiteral("change");
    w.noun = of;
    w.asks = false;
    return w;
}

// A time-out followed by a refusal keeps m_unanswered true, because the first attempt may still be
// stored: the note changes its wording and the next sending still asks. A failure that got no
// answer but cannot have been carried out falls through all the branches and changes nothing.
void UnansweredSend::sent(const Failure &failure)
{
    if (!failure)
        setUnanswered(false);
    else if (failure.mayHaveBeenDone())
        setUnanswered(true);
    else if (m_unanswered && !failure.unanswered() && !m_words.answeredSince.isEmpty()) {
        m_note->setText(m_words.answeredSince); // "the last attempt got no answer" no longer holds
        keepClear(true);
    }
}

// The failure's message comes with the note and must not lie over it. Once
// the user acts again in its window the note has been read: a later message
// may lie over it rather than be lifted over the form's fields.
void UnansweredSend::keepClear(bool clear)
{
    // Installing a filter twice on the same object keeps one entry in Qt, so repeated calls with
    // true need a single removal.
    m_note->setProperty("snackKeepClear", clear);
    if (clear)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool UnansweredSend::eventFilter(QObject *watched, QEvent *event)
{
    // The application filter sees events for every object, windows that are not widgets included;
    // the cast drops those, and the window check ignores presses in other top-level windows.
    // Returning false lets the press go on to its target.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
        if (auto *w = qobject_cast<QWidget *>(watched); w && w->window() == m_note->window())
            keepClear(false);
    return false;
}

QCoro::Task<bool> UnansweredSend::mayGo(QWidget *over, QString asked)
{
    if (!m_unanswered || !m_words.asks)
        co_return true;
    // The form may be closed while the dialog is awaited. The guard then reads null and the answer
    // becomes false, so nothing is sent for a form that is gone.
    QPointer<UnansweredSend> self(this);
    // The question takes the note's present text rather than m_words.text, so it follows the
    // `answeredSince` wording after a refusal.
    auto *words = new QLabel(asked.isEmpty() ? m_note->text() : asked);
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
    // An answer without a value counts as Cancel.
    co_return self && yes.value_or(false);
}

// Absent sends without a question and an unchanged record found There is not sent again; the other
// cases go through mayGo(). No member is touched after the wait, since this object may be gone by
// then.
QCoro::Task<UnansweredSend::Next> UnansweredSend::afterLooking(QWidget *over, Found found, bool unchanged, QString name)
{
    if (found == Found::Absent)
        co_return Next::Send;
    if (found == Found::There && unchanged)
        co_return Next::Stored;
    const QString &noun = m_words.noun;
    // Noun and name are filled in by one arg() call, so a name that itself holds "%1" is shown as
    // typed.
    const QString asked
        = found == Found::There
              ? QStringLiteral("The last attempt, which got no answer, saved this %1 as it was then: it is in the list. "
                               "Send it again as it is now?").arg(noun)
          : found == Found::SameName
              ? QStringLiteral("The list holds a %1 named %2, perhaps saved by the last attempt, which got no answer. "
                               "Send this one as well?").arg(noun, name)
              : QStringLiteral("The last attempt got no answer, so this %1 may have been saved already, and the list "
                               "could not be looked at. Send it again?").arg(noun);
    const bool go = co_await mayGo(over, asked);
    co_return go ? Next::Send : Next::Stop;
}

QString UnansweredSend::foundStored() const
{
    return QStringLiteral("This %1 was saved by the last attempt: it is in the list.").arg(m_words.noun);
}

namespace {
bool sameValue(const QString &a, const QString &b)
{
    const QString x = a.trimmed(), y = b.trimmed();
    if (x.compare(y, Qt::CaseInsensitive) == 0)
        return true;
    bool isNumberX = false, isNumberY = false;
    const double nx = x.toDouble(&isNumberX), ny = y.toDouble(&isNumberY);
    return isNumberX && isNumberY && nx == ny;
}
} // namespace

UnansweredSend::Likeness UnansweredSend::likeness(const QJsonObject &listed, const QString &nameKey,
                                                  const QHash<QString, QString> &sent, const QStringList &ignored)
{
    // A missing key and a null value both count as not held, so they speak neither for nor against
    // a match.
    const auto held = [&listed](const QString &key) -> std::optional<QString> {
        const QJsonValue v = listed.value(key);
        return v.isUndefined() || v.isNull() ? std::nullopt : JsonRead::textForm(v);
    };
    const std::optional<QString> name = held(nameKey);
    if (nameKey.isEmpty() || !name || !sameValue(*name, sent.value(nameKey)))
        return Likeness::Other;
    // Take a sent name "Ann" with amount "4000" and a blank note. A listed "ann" with "4000.00"
    // gives one match and Same; with "3500" it gives SameName at once; with no amount nothing is
    // compared beyond the name, so it is SameName too.
    int alike = 0;
    for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
        if (it.key() == nameKey || ignored.contains(it.key()) || it.value().trimmed().isEmpty())
            continue;
        const std::optional<QString> own = held(it.key());
        if (!own)
            continue;
        if (!sameValue(*own, it.value()))
            return Likeness::SameName;
        ++alike;
    }
    return alike > 0 ? Likeness::Same : Likeness::SameName;
}

// A SameName record is remembered but the search goes on, since a later one may match fully.
// `match` is written only for There. Unsure is never returned and an empty list gives Absent,
// which afterLooking() sends without asking, so the caller must itself pass Unsure when the list
// could not be read.
UnansweredSend::Found UnansweredSend::lookIn(const RecordList &listed, const QString &nameKey,
                                             const QHash<QString, QString> &sent, const QStringList &ignored, QJsonObject *match)
{
    Found found = Found::Absent;
    for (const QJsonObject &record : listed) {
        const Likeness l = likeness(record, nameKey, sent, ignored);
        if (l == Likeness::Same) {
            if (match)
                *match = record;
            return Found::There;
        }
        if (l == Likeness::SameName)
            found = Found::SameName;
    }
    return found;
}

#include "moc_unanswered_send.cpp"

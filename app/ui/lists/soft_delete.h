#pragma once

#include "ui/call_runner.h"
#include "ui/popup/popup.h"
#include "ui/glass/glass_dialog.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class ButtonRing;
class QPushButton;
class QWidget;

// The note after a soft delete, made from the answer: each line's words
// with "%answer" (the back end's own text under `answerKey`, else
// `answerFallback`), "%date" (the first of `dateKeys` the answer has (empty: any
// restore-date key a delete answer uses), as
// `dateText` shows it) and "{key}" or "{key|fallback}" (the deleted
// record's value under key).
struct RestoreNote
{
    struct Line
    {
        QString text;     // without the date; empty: the line shows only with one
        QString withDate; // with the date, in place of `text`; empty: `text`
        bool strong = false;
        bool boxed = false; // in the note's shaded box
        // Its own colour (invalid: the usual ink), a semi-bold
        // weight, and a rule above the line. A boxed line's colour is that
        // of its first line, in bold, above the rest.
        QColor color = {};
        bool semiBold = false;
        bool ruleAbove = false;
        // A boxed line's mark at its start, in the box's ink (0: none).
        char16_t mark = 0;
        // A boxed line of two: the second (a date) bold too.
        bool restStrong = false;
        // A boxed line of one: the box in a light tint of its colour, its
        // words and mark in that colour (else the shaded box).
        bool tinted = false;
        // The mark's own colour (invalid: the box's ink).
        QColor markInk = {};
        // The card look: an unboxed line in a smaller type.
        bool smaller = false;
        // The glass look: a coloured or semi-bold line in the others' type
        // (else a size smaller than theirs).
        bool othersType = false;
    };
    QList<Line> lines;
    QString answerKey;
    QString answerFallback;
    QStringList dateKeys;
    std::function<QString(const QString &)> dateText;
    QString dateLine = QStringLiteral("Restore before: %1"); // a date no line shows
    // Off: the lines as written, nothing of the answer in them (no date,
    // window or name of its own).
    bool fromAnswer = true;

    struct Shown
    {
        QString text;
        bool strong = false;
        bool boxed = false;
        QColor color = {};
        bool semiBold = false;
        bool ruleAbove = false;
        char16_t mark = 0;
        bool restStrong = false;
        bool tinted = false;
        QColor markInk = {};
        bool smaller = false;
        bool othersType = false;
    };
    // Besides: "%days" (the answer's `restore_window_days`, else 30) and
    // "%name" (the answer's `item_name`, else the record's name), read from
    // the answer or its `data`. An answer's window other than 30 days is
    // said in place of "30 days", and a restore date no line shows gets a
    // line of its own.
    QList<Shown> linesFor(const QJsonObject &answer, const QJsonObject &record,
                          const QString &recordName = {}) const;
};

// A confirmed soft delete's words, names and look: a glass dialog (the
// record pages) or the white card dialogs (the fee lists).
struct SoftDeleteWords
{
    enum class Look { Glass, Card };
    Look look = Look::Glass;
    QString confirmTitle;
    QStringList confirmLines; // the card look shows the first strong when there are more
    bool confirmLeadStrong = true; // off: the card look shows every line alike
    bool confirmCentred = false;   // the card look's lines centred
    QString cancel = QStringLiteral("Cancel");
    QString confirm = QStringLiteral("Delete");
    QString deleting = QStringLiteral("Deleting…"); // the button while the call runs
    // A wait dialog while the call runs, the confirmation closed at once;
    // empty: the confirmation waits with its button busy.
    QString waitTitle;
    // The wait stands over the confirmation, which stays open behind it:
    // after a failure Delete can be pressed again.
    bool waitOverConfirmation = false;
    // A small ring of this colour beside the wait's words (invalid: the words alone).
    QColor waitRing;
    // The wait's dimming of the window behind it (invalid: the kit's).
    QColor waitVeil;
    // The card look's dialogs keep this far from the window's sides (0: the popups' own).
    int sideRoom = 0;
    // A refusal leaves the confirmation open to try again (else it closes).
    bool retryInPlace = true;
    // The confirmation closes as Delete is pressed, without a wait dialog
    // (the page shows its own wait).
    bool closeFirst = false;
    QString doneTitle;
    RestoreNote note;
    QString doneButton = QStringLiteral("OK");
    QString confirmName = QStringLiteral("confirmDelete");
    QString confirmButtonName;
    QString waitName;
    QString doneName;
    QString doneButtonName = QStringLiteral("successOk");
    // The card look's badges above the confirmation's and the note's titles.
    PopupBadge confirmBadge;
    PopupBadge doneBadge;
    QString confirmNote; // under the confirmation's lines, in the shaded box
    char16_t confirmNoteMark = 0; // that box's mark at its start (0: none)
    // The glass look: the box in a light tint of it, its words and mark in
    // it; the card look: the words bold in it, unboxed (invalid: the shaded box).
    // The glass look, bare: only the words in it, unboxed.
    QColor confirmNoteColor;
    bool confirmNoteBare = false;
    // The card look: the note in a box of a light tint of confirmNoteColor,
    // its words in it darkened (rather than bold and unboxed).
    bool confirmNoteBoxed = false;
    // The card look: Cancel and Delete sharing the width, Delete on a
    // gradient of these colours (left to right) with this icon before its
    // words in white (empty: the kit's red button).
    QList<QColor> confirmGradient;
    MaterialIcon confirmIcon;
    // The card look: the note's OK on a gradient of these (empty: as doneButtonColor says).
    QList<QColor> doneGradient;
    // The glass look: a mark before the confirmation's title (none: none).
    GlassTitleIcon confirmTitleIcon;
    // A mark before the note's title (none: none); either
    // look: its OK across the dialog; the glass look: the confirmation and
    // the note closed only by their buttons (never by a tap beside them or Escape).
    GlassTitleIcon doneTitleIcon;
    bool doneButtonWide = false;
    bool dialogsStay = false;
    // The glass look: the note's badge over its title, both centred, and
    // (either look) its unboxed lines centred under them; the window behind the
    // confirmation and the note dimmed with `veil` (invalid: the kit's dimming).
    bool doneCentred = false;
    QColor veil;
    // The glass look: the note alone closed only by its OK (the confirmation
    // as `dialogsStay` says). Either look: its OK's own fill (invalid: the
    // kit's primary).
    bool noteStays = false;
    QColor doneButtonColor;
    // The glass look: the confirmation's and the note's share of the
    // window's width (0: their usual width).
    qreal confirmWidthShare = 0, doneWidthShare = 0;
    // Cancel outlined (else a text button; the card look: Cancel and Delete
    // then share the width), and the glass look's note's OK this high (0:
    // the kit's height).
    bool cancelOutlined = false;
    // The glass look: Cancel and Delete sharing the confirmation's width,
    // and its lines after the first in grey under it.
    bool actionsAcross = false;
    bool restGrey = false;
    // The card look: both dialogs' titles in this ink (invalid: the usual).
    QColor titleInk;
    // The card look: a close cross at the confirmation's title.
    bool confirmCloseButton = false;
    // The card look: the confirmation this wide (0: as its lines want).
    int confirmWidth = 0;
    // The card look: the confirmation a layer of the page, nothing dimmed,
    // the page beside it usable (else a dialog over the window).
    bool confirmInPage = false;
    // The glass look: the confirmation over this part of the window alone
    // (the page's body, its bar and back arrow still usable), set by the
    // page that opens it (none: the whole window).
    QPointer<QWidget> confirmOver;
    int doneButtonHeight = 0;
    // The glass look: the confirmation and the note on cards of this fill
    // alone (invalid: frosted), rounded as said (0: the kit's).
    QColor panel;
    qreal confirmRadius = 0, doneRadius = 0;
    // The glass look: Delete shows a small white ring in place of its words
    // while it runs, its look kept (a press meanwhile does nothing).
    bool deletingRing = false;
    // The glass look: Cancel stays pressable while Delete runs and closes
    // the confirmation, the delete going on (else it is off meanwhile).
    bool cancelWhileRunning = false;

    // The record's name: the first of these keys it has (empty: the usual
    // name keys). A confirmation none of whose lines names the record says
    // it on a line of its own, under the first, unless `nameLine` is off.
    QStringList nameKeys;
    bool nameLine = true;
    QString recordName; // set by forRecord
    // The names most records have, in the order they are tried.
    static const QStringList &usualNameKeys();

    // The words with the record's values in the confirmation's "{key}"s
    // (as the note has them), and the record named.
    SoftDeleteWords forRecord(const QJsonObject &record) const;
};

// The confirmation of a soft delete: Cancel closes it; Delete runs the
// action, either in the dialog (the button off and saying it deletes; a
// refusal leaves it open to try again unless `retryInPlace` is off) or
// after closing it (the action shows its own wait). It never outlives its
// page or the session: its dialog closes with either.
class DeleteConfirmation : public QObject
{
    Q_OBJECT
public:
    ~DeleteConfirmation() override;
    using Action = std::function<QCoro::Task<bool>()>;
    static DeleteConfirmation *open(QWidget *context, const SoftDeleteWords &words, Action action);
    // A glass confirmation of a title and one text.
    static DeleteConfirmation *open(QWidget *context, const QString &title, const QString &message, Action action);
    GlassDialog *dialog() const { return m_dialog; } // the glass look's
    Popup *popup() const { return m_popup; }      // the card look's
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *cancelButton() const { return m_cancel; }
    // Closes the dialog (after a success).
    void close();
    void setRetryInPlace(bool retry) { m_words.retryInPlace = retry; }

signals:
    void finished(bool deleted);

private:
    DeleteConfirmation(QObject *parent) : QObject(parent) {}
    QCoro::Task<> run();
    void end(bool deleted);
    SoftDeleteWords m_words;
    QPointer<GlassDialog> m_dialog;
    QPointer<Popup> m_popup;
    QPointer<QPushButton> m_delete;
    QPointer<ButtonRing> m_ring; // with `deletingRing`, once it has run (it goes with a dismissed dialog)
    QPointer<QPushButton> m_cancel;
    Action m_action;
    bool m_running = false;
    bool m_done = false;
    bool m_closed = false; // closed while its action ran
};

// One confirmed soft delete for every list and record page: the
// confirmation, the call (run by the page through its CallRunner, with its
// busy controls), then the note made from the answer's restore date and
// words.
namespace SoftDelete {
using Run = std::function<QCoro::Task<CallOutcome<QJsonObject>>()>;
struct Hooks
{
    // The record went (before the note shows): the page drops it.
    std::function<void(const QJsonObject &answer)> deleted;
    // Awaited after `deleted`, before the note shows (the list read again).
    std::function<QCoro::Task<>()> beforeNote;
    // The note was closed.
    std::function<void()> noted;
    // The call failed (and the page has said why).
    std::function<void(const Failure &failure)> failed;
    // A delete that went out and got no answer: the record read again,
    // whether it is still there (none: it could not be read). Gone, the
    // delete counts as done; still there, `stillThereText` is said; not
    // read, the failure is said. Its Run keeps such a failure to itself
    // (sendOnce's `holdUnsure`), so that it is said once, as the wait ends.
    std::function<QCoro::Task<std::optional<bool>>()> stillThere;
    QString stillThereText = QStringLiteral("It is still there: the delete may not have gone through. Try again.");
};
// The delete without asking: the wait (when the words have one), the call,
// then the note (not awaited; `noted` says when it closed). Whether the
// record went; false also when the page went away meanwhile.
QCoro::Task<bool> perform(QWidget *page, SoftDeleteWords words, QJsonObject record, Run run, Hooks hooks = {});
// The note dialog; ends when it is closed.
QCoro::Task<> tell(QWidget *page, SoftDeleteWords words, QJsonObject answer, QJsonObject record);
// The outcome of a call not made: the page went away (a Run's answer then).
QCoro::Task<CallOutcome<QJsonObject>> dropped();
// A record's delete sent by `page`: `send` makes the call, saying its
// failures unless told to keep quiet. Sent again after one that got no
// answer, a "not found" (404) says the first was done: it counts as
// deleted, and only any other failure is said (by `show`). With
// `notFoundIsGone` a 404 always counts so (the record went by another way:
// a lost answer seen by another page, another device). `record` names the
// record among the page's deletes. With `holdUnsure` a failure that may
// have been done is not said: the caller reads the record again first.
using Send = std::function<QCoro::Task<CallOutcome<QJsonObject>>(bool showErrors)>;
QCoro::Task<CallOutcome<QJsonObject>> sendOnce(QObject *page, QString record, Send send,
                                               std::function<void(const Failure &)> show, bool notFoundIsGone = false,
                                               bool holdUnsure = false);
} // namespace SoftDelete

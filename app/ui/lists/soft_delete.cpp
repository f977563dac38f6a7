/*
 * Carries a delete from its question to the note that follows it. A DeleteConfirmation shows the
 * question as a Card popup or a Glass dialog, runs the caller's action when Delete is pressed, and
 * reports once through `finished`. SoftDelete::perform can serve as the body of such an action: it
 * shows an optional wait, runs the request, settles an unsure outcome and starts the note.
 * SoftDelete::tell builds that note from RestoreNote::linesFor, which merges the server's answer
 * with the record. The work is done in coroutines, so widgets held across a co_await sit in
 * QPointers and are checked again after it.
 */
#include "ui/lists/soft_delete.h"
#include "ui/round_badge.h"

#include "core/json_read.h"
#include "services/auth_service.h"
#include "ui/popup/popup.h"
#include "ui/glass/glass_dialog.h"
#include "ui/icons.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// The shaded box's words, with a mark at their start where one is given.
void markNote(QLabel *note, char16_t mark, const QColor &tone = {}, const QColor &markInk = {})
{
    // The role gives the plain shaded box; a valid tone then lays a tinted one over it, with a
    // faint fill, a stronger edge and darker words, all derived from that one colour.
    Theme::setStyleRole(note, QStringLiteral("recordNote"));
    if (tone.isValid()) {
        QColor fill = tone, edge = tone;
        fill.setAlphaF(0.1);
        edge.setAlphaF(0.35);
        const auto rgba = [](const QColor &c) {
            return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
        };
        // A style sheet also reaches a widget's children. The selector on the role keeps the
        // border and padding off labels lying inside the box, such as the mark and the parts made
        // by leadBox.
        note->setStyleSheet(QStringLiteral("QLabel[uiRole=\"recordNote\"] { background: %1; border: 1px solid %2; border-radius: 10px;"
                                           " padding: 10px; color: %3; }")
                                .arg(rgba(fill), rgba(edge), tone.darker(130).name()));
    }
    // A mark of 0 means none: the label then keeps its default indent.
    if (!mark)
        return;
    // The mark sits in the box's padding, the words moved past it.
    constexpr int side = 18;
    auto *icon = new QLabel(note);
    icon->setObjectName(QStringLiteral("noteMark"));
    // The mark takes its own ink first, then the tone, then the usual note colour.
    const QColor ink = markInk.isValid() ? markInk : tone.isValid() ? tone : QColor(Tokens::Records::noteText);
    icon->setPixmap(Icons::pixmap(MaterialIcon(mark), ink, side,
                                  note->devicePixelRatioF()));
    icon->setFixedSize(side, side);
    icon->move(10, 10);
    // 18 + 6 = 24 pixels, so the words start past the mark with a small gap. leadBox reads this
    // indent back for its own margin.
    note->setIndent(side + 6);
}

// "{key}" replaced by the record's value under key, "{key|fallback}" by
// the fallback where the record has none.
QString withValues(QString text, const QJsonObject &record)
{
    // Group 1 is the key, group 2 the fallback after the bar. In "{name|this item}" they are
    // "name" and "this item"; without a bar group 2 is empty, so a missing value leaves nothing in
    // the placeholder's place.
    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z0-9_]+)(?:\\|([^}]*))?\\}"));
    QRegularExpressionMatch m;
    qsizetype from = 0;
    while ((m = placeholder.match(text, from)).hasMatch()) {
        QString value = JsonRead::text(record, m.captured(1));
        if (value.isEmpty())
            value = m.captured(2);
        text.replace(m.capturedStart(), m.capturedLength(), value);
        // The search goes on after the inserted value, so braces inside a record's own value are
        // not expanded in turn. In "Delete {name}?" with the value "Pen" the match starts at 7,
        // and the next search starts at 10, on the question mark.
        from = m.capturedStart() + value.size();
    }
    return text;
}

// The note's OK in the words' own fill, where they give one.
// White words (and icon) on a gradient, left to right; faint while it takes no taps.
void fillGradient(QPushButton *button, const QList<QColor> &colors, MaterialIcon icon = {})
{
    // A gradient needs both of its ends; with fewer colours the button keeps the look it had.
    if (colors.size() < 2)
        return;
    // The disabled colours are written as HexArgb because the plain colour name drops the alpha,
    // which is what makes the button faint.
    button->setStyleSheet(QStringLiteral("QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2);"
                                         " color: white; border: none; border-radius: 12px; padding: 8px 16px; font-weight: 700; }"
                                         "QPushButton:disabled { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %3, stop:1 %4); }")
                              .arg(colors[0].name(), colors[1].name(), Tokens::alpha(colors[0], 140).name(QColor::HexArgb),
                                   Tokens::alpha(colors[1], 140).name(QColor::HexArgb)));
    if (!icon.isNull())
        button->setIcon(icon.toIcon(Qt::white, 18));
}

// A note's box holding lines of its own: as tall as they are at its width
// (a label measures only its own text), so a dialog sized by its lines
// makes room for them all.
class LinesBox : public QLabel
{
public:
    using QLabel::QLabel;
    // This answer alone is not enough: the size policy must carry the height-for-width flag too,
    // which leadBox sets on the box.
    bool hasHeightForWidth() const override { return layout() != nullptr; }
    int heightForWidth(int width) const override { return layout() ? layout()->totalHeightForWidth(width) : QLabel::heightForWidth(width); }
    // As narrow as its longest word allows: the dialog's width is its own to choose.
    QSize sizeHint() const override
    {
        if (!layout())
            return QLabel::sizeHint();
        // The width hint is the layout's minimum, and the height is the one the wrapped lines need
        // at exactly that width, so the two fit each other.
        const int w = layout()->totalMinimumSize().width();
        return {w, heightForWidth(w)};
    }
    QSize minimumSizeHint() const override { return layout() ? layout()->totalMinimumSize() : QLabel::minimumSizeHint(); }

protected:
    // Its lines took their fonts or words: what holds it measures again.
    bool event(QEvent *event) override
    {
        // A LayoutRequest arrives when a child's size needs change. Passing it on with
        // updateGeometry makes the outer layout drop the height it had worked out from the old
        // fonts or words.
        if (event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QLabel::event(event);
    }
};

// A boxed line of several: its first bold in the line's colour, the rest
// under it (in the tint's darker ink when tinted); its mark at its start.
QLabel *leadBox(const RestoreNote::Shown &line, QWidget *parent)
{
    // Callers send a line here only when its newline lies past the first character, so the lead is
    // not empty. "Kept for now\nThen it goes" gives the lead "Kept for now" and the rest "Then it
    // goes".
    const qsizetype split = line.text.indexOf(QLatin1Char('\n'));
    const QColor tone = line.tinted ? line.color : QColor();
    auto *box = new LinesBox(QString(), parent);
    QSizePolicy policy = box->sizePolicy();
    policy.setHeightForWidth(true);
    box->setSizePolicy(policy);
    box->setObjectName(QStringLiteral("noteBox"));
    // Must come before the margins below are set, as they are worked out from the indent it leaves
    // on the box.
    markNote(box, line.mark, tone, line.markInk);
    auto *inside = new QVBoxLayout(box);
    // The box has no text of its own, so the indent serves just as a stored number: with a mark
    // the left margin is 24 + 10 = 34.
    inside->setContentsMargins(box->indent() + 10, 10, 10, 10);
    inside->setSpacing(4);
    const QColor ink = tone.isValid() ? tone.darker(130) : QColor(Tokens::Records::noteText);
    // The lead is added first, then all that follows the first newline as one label. Further
    // newlines stay inside that second label.
    for (const bool lead : {true, false}) {
        auto *part = new QLabel(lead ? line.text.left(split) : line.text.mid(split + 1), box);
        part->setObjectName(lead ? QStringLiteral("noteLead") : QStringLiteral("noteRest"));
        part->setWordWrap(true);
        Theme::setText(part, Tokens::TextStyle{Tokens::Type::bodySmall.px, lead || line.restStrong ? QFont::Bold : QFont::Normal},
                       lead ? (tone.isValid() ? ink : line.color) : ink);
        inside->addWidget(part);
    }
    return box;
}

// A gradient of two or more colours wins over the single button colour; with neither set the
// button keeps the style its caller gave it.
void fillDoneButton(QPushButton *ok, const SoftDeleteWords &words)
{
    if (words.doneGradient.size() >= 2) {
        fillGradient(ok, words.doneGradient);
        return;
    }
    if (!words.doneButtonColor.isValid())
        return;
    Theme::setStyleRole(ok, QStringLiteral("pillFilled"));
    Theme::setRoleColors(ok, words.doneButtonColor, words.doneButtonColor.darker(115), {}, Qt::white);
}
} // namespace

// The order is the priority: forRecord takes the first key that has a value, so a record with both
// "item_name" and "title" is called by its "item_name". A new key placed early can change the name
// shown for records that already had one.
const QStringList &SoftDeleteWords::usualNameKeys()
{
    static const QStringList keys{"item_name",     "product_name", "name",       "member_name", "student_name", "staff_name",
                                  "employee_name", "guest_name",   "customer_name", "book_title", "title",      "topic"};
    return keys;
}

// Returns a copy filled in for one record and leaves the shared words as they were, so the same
// words can serve the next record. The copy also keeps recordName, which `tell` later hands to the
// note.
SoftDeleteWords SoftDeleteWords::forRecord(const QJsonObject &record) const
{
    SoftDeleteWords out = *this;
    out.recordName.clear();
    for (const QString &key : nameKeys.isEmpty() ? usualNameKeys() : nameKeys) {
        // The name is trimmed before the test, so a value of spaces alone counts as missing and
        // the next key is tried.
        out.recordName = JsonRead::text(record, key).trimmed();
        if (!out.recordName.isEmpty())
            break;
    }
    // Looked up in this object's own lines, not in the copy, since the braces are gone from the
    // copy once values are filled in. Words with a placeholder are taken to name the record
    // themselves; turning nameLine off has the same effect of adding no name.
    const bool named = std::any_of(confirmLines.cbegin(), confirmLines.cend(),
                                   [](const QString &line) { return line.contains(QLatin1Char('{')); })
                       || confirmNote.contains(QLatin1Char('{')) || !nameLine;
    for (QString &line : out.confirmLines)
        line = withValues(line, record);
    out.confirmNote = withValues(out.confirmNote, record);
    // The glass look shows its lines as paragraphs: the name goes under the
    // question, before what follows it.
    if (look == Look::Glass && !named && !out.recordName.isEmpty()) {
        // A single line "Delete this?\n\nIt can be restored." becomes two entries here, so the
        // name inserted below at position 1 lands between them. Without the split it would come
        // after the whole text.
        QStringList paragraphs;
        for (const QString &line : std::as_const(out.confirmLines))
            paragraphs += line.split(QStringLiteral("\n\n"));
        out.confirmLines = paragraphs;
    }
    // Whoever confirms sees what goes.
    if (!named && !out.recordName.isEmpty())
        out.confirmLines.insert(qMin<qsizetype>(1, out.confirmLines.size()), QStringLiteral("\"%1\"").arg(out.recordName));
    return out;
}

// Settles the date, the days, the answer's message and the name first, then fills them into each
// line. Lines whose text is empty are left out, so the result may be shorter than `lines`, or
// empty.
QList<RestoreNote::Shown> RestoreNote::linesFor(const QJsonObject &given, const QJsonObject &record,
                                                const QString &recordName) const
{
    // With fromAnswer off everything is read from an empty object, so the lookups below find
    // nothing: no date, 30 days, the fallback message and the record's own name.
    const QJsonObject answer = fromAnswer ? given : QJsonObject();
    // The answer's own keys, or those of its `data`.
    const QJsonObject data = answer.value(QStringLiteral("data")).toObject();
    // The top level of the answer wins over its `data` object; a blank value at the top counts as
    // missing.
    const auto answered = [&](const QString &key) {
        const QString own = JsonRead::text(answer, key).trimmed();
        return own.isEmpty() ? JsonRead::text(data, key).trimmed() : own;
    };
    QString said = answerKey.isEmpty() ? QString() : JsonRead::text(answer, answerKey);
    if (said.isEmpty())
        said = answerFallback;
    QString date;
    // Every key a delete answer gives its restore date under, unless the
    // screen names its own.
    static const QStringList answerDateKeys{QStringLiteral("permanent_delete_date"),
                                            QStringLiteral("display_permanent_delete_date"),
                                            QStringLiteral("restore_before")};
    const QStringList &keys = dateKeys.isEmpty() ? answerDateKeys : dateKeys;
    // The first key with a value gives the date and ends the search. dateText, where set, turns
    // the raw value into the words shown.
    for (const QString &key : keys) {
        const QString raw = answered(key);
        if (!raw.isEmpty()) {
            date = dateText ? dateText(raw) : raw;
            break;
        }
    }
    bool whole = false;
    // A window that is missing, not a whole number, zero or negative falls back to 30. "45" gives
    // 45; "0" and "soon" both give 30.
    const int window = answered(QStringLiteral("restore_window_days")).toInt(&whole);
    const QString days = QString::number(whole && window > 0 ? window : 30);
    QString name = answered(QStringLiteral("item_name"));
    if (name.isEmpty())
        name = recordName;
    QList<Shown> out;
    bool dateShown = false;
    for (const Line &line : lines) {
        // A line may have two wordings: withDate is used when a date is known and that wording
        // exists, else the plain text.
        QString text = !date.isEmpty() && !line.withDate.isEmpty() ? line.withDate : line.text;
        if (text.isEmpty())
            continue;
        text = withValues(text, record);
        // Has to be noted before the replacement below removes the marker; it decides whether the
        // date still needs a line of its own after the loop.
        dateShown = dateShown || text.contains(QLatin1String("%date"));
        // The back end's window, wherever the words name the usual one.
        if (days != QLatin1String("30"))
            text.replace(QLatin1String("30 days"), days + QStringLiteral(" days"));
        // Done after the change of "30 days", so a date, message or name that happens to contain
        // those words is left as it is. The replacements run in turn over the whole text, so a
        // marker brought in by an earlier value is filled by a later one.
        text.replace(QLatin1String("%date"), date)
            .replace(QLatin1String("%answer"), said)
            .replace(QLatin1String("%days"), days)
            .replace(QLatin1String("%name"), name);
        out.append({text, line.strong, line.boxed, line.color, line.semiBold, line.ruleAbove, line.mark, line.restStrong,
                    line.tinted, line.markInk, line.smaller, line.othersType});
    }
    // A known date is not lost when no line mentions it: it gets a strong, unboxed line at the
    // end, built from dateLine.
    if (!date.isEmpty() && !dateShown)
        out.append({dateLine.arg(date), true, false, {}, false, false, 0});
    return out;
}

// The short form: one title and one message, with the defaults of SoftDeleteWords for the rest.
DeleteConfirmation *DeleteConfirmation::open(QWidget *context, const QString &title, const QString &message, Action action)
{
    SoftDeleteWords words;
    words.confirmTitle = title;
    words.confirmLines = {message};
    return open(context, words, std::move(action));
}

// Builds the question in one of two looks and returns at once; the answer comes later through
// `finished`. Both looks set m_cancel and m_delete, which run() uses whichever look is open, and
// just one of m_popup and m_dialog.
DeleteConfirmation *DeleteConfirmation::open(QWidget *context, const SoftDeleteWords &words, Action action)
{
    auto *self = new DeleteConfirmation(context);
    // Kept as a copy because run() and the button handlers read the words long after this call has
    // returned.
    self->m_words = words;
    self->m_action = std::move(action);
    if (words.look == SoftDeleteWords::Look::Card) {
        auto *popup = new Popup(context, words.confirmTitle);
        if (words.titleInk.isValid())
            popup->setTitleInk(words.titleInk);
        popup->setObjectName(words.confirmName);
        popup->setSideRoom(words.sideRoom);
        popup->setWidth(words.confirmWidth);
        popup->setBadge(words.confirmBadge);
        if (words.confirmInPage)
            popup->setLayer(true);
        if (words.confirmCloseButton)
            popup->addCloseButton();
        for (int i = 0; i < words.confirmLines.size(); ++i) {
            // The first line is made strong only when others follow it; a single line has nothing
            // to stand out from.
            QLabel *line = popup->addText(words.confirmLines[i], words.confirmLeadStrong && i == 0 && words.confirmLines.size() > 1);
            if (words.confirmCentred)
                line->setAlignment(Qt::AlignHCenter);
        }
        if (!words.confirmNote.isEmpty()) {
            QLabel *note = popup->addText(words.confirmNote);
            // In a tint of its colour; in its colour, bold, without the shaded box; else in the box.
            if (words.confirmNoteBoxed && words.confirmNoteColor.isValid())
                markNote(note, words.confirmNoteMark, words.confirmNoteColor);
            else if (words.confirmNoteColor.isValid())
                Theme::setText(note, Tokens::TextStyle{Tokens::Type::body.px, QFont::Bold}, words.confirmNoteColor);
            else
                Theme::setStyleRole(note, QStringLiteral("recordNote"));
        }
        self->m_cancel = popup->addButton(words.cancel, {});
        if (words.cancelOutlined) {
            Theme::setStyleRole(self->m_cancel, QStringLiteral("outlineButton"));
            self->m_cancel->setMinimumHeight(36);
        }
        // Delete closes the popup itself, once it runs (see run()).
        self->m_delete = popup->addButton(words.confirm, [self] { self->run(); }, false, false);
        self->m_delete->setMinimumHeight(36);
        if (words.confirmGradient.size() >= 2) {
            fillGradient(self->m_delete, words.confirmGradient, words.confirmIcon);
            popup->setButtonsAcross();
        } else {
            Theme::setStyleRole(self->m_delete, QStringLiteral("dangerButton"));
            // Outlined, Cancel and Delete share the width.
            if (words.cancelOutlined)
                popup->setButtonsAcross();
        }
        self->m_popup = popup;
        // Closing the popup before Delete was pressed is a "no". While the delete runs the answer
        // is not known yet, so run() reports it instead.
        connect(popup, &ModalOverlay::finished, self, [self] {
            if (!self->m_running)
                self->end(false);
        });
        popup->present();
    } else {
        QStringList lines = words.confirmLines;
        // With restGrey and three lines, the first stays in the label colour and the other two go
        // into one grey label below. Without restGrey all three share one label, parted by blank
        // lines.
        const QStringList rest = words.restGrey && lines.size() > 1 ? lines.mid(1) : QStringList();
        if (!rest.isEmpty())
            lines = lines.mid(0, 1);
        QWidget *text = new QLabel(lines.join(QStringLiteral("\n\n")));
        static_cast<QLabel *>(text)->setWordWrap(true);
        Theme::setText(text, Tokens::Type::bodySmall, Tokens::Forms::label);
        if (!rest.isEmpty()) {
            auto *both = new QWidget;
            auto *v = new QVBoxLayout(both);
            v->setContentsMargins(0, 0, 0, 0);
            auto *grey = new QLabel(rest.join(QStringLiteral("\n\n")));
            grey->setObjectName(QStringLiteral("confirmRest"));
            grey->setWordWrap(true);
            Theme::setText(grey, Tokens::Type::bodySmall, Tokens::Forms::hint);
            v->addWidget(text);
            v->addWidget(grey);
            text = both;
        }
        // The text built so far, be it one label or the pair above, is wrapped once more with the
        // note under it, since the dialog takes a single content widget.
        if (!words.confirmNote.isEmpty()) {
            auto *both = new QWidget;
            auto *v = new QVBoxLayout(both);
            v->setContentsMargins(0, 0, 0, 0);
            auto *note = new QLabel(words.confirmNote);
            note->setObjectName(QStringLiteral("confirmNote"));
            note->setWordWrap(true);
            if (words.confirmNoteBare && words.confirmNoteColor.isValid())
                Theme::setText(note, Tokens::Type::bodySmall, words.confirmNoteColor);
            else
                markNote(note, words.confirmNoteMark, words.confirmNoteColor);
            v->addWidget(text);
            v->addWidget(note);
            text = both;
        }
        self->m_cancel = new QPushButton(words.cancel);
        if (words.cancelOutlined) {
            Theme::setStyleRole(self->m_cancel, QStringLiteral("outlineButton"));
            self->m_cancel->setProperty("compact", true);
        } else
            self->m_cancel->setProperty("kind", "text");
        self->m_delete = new QPushButton(words.confirm);
        Theme::setStyleRole(self->m_delete, QStringLiteral("dangerFilled"));
        GlassDialogLayout layout;
        layout.veil = words.veil;
        layout.fill = words.panel;
        layout.radius = words.confirmRadius;
        layout.fullWidthActions = words.actionsAcross;
        layout.over = words.confirmOver;
        self->m_dialog =
            openGlassDialog(context, words.confirmTitle, text, {self->m_cancel, self->m_delete}, words.confirmTitleIcon, layout);
        if (words.confirmWidthShare > 0)
            self->m_dialog->setWidthShare(words.confirmWidthShare);
        self->m_dialog->setObjectName(words.confirmName);
        self->m_dialog->setDismissible(!words.dialogsStay);
        // Once the delete runs, Cancel works only where cancelWhileRunning allows it. It then
        // closes the dialog but does not stop the action; run() sees m_closed when the action
        // returns and reports the real result.
        connect(self->m_cancel, &QPushButton::clicked, self, [self] {
            if (!self->m_running || self->m_words.cancelWhileRunning)
                self->close();
        });
        connect(self->m_delete, &QPushButton::clicked, self, [self] {
            if (!self->m_running)
                self->run();
        });
        // The same rule as for the popup: a dialog closed before Delete was pressed counts as not
        // deleted.
        connect(self->m_dialog, &GlassDialog::closed, self, [self] {
            if (!self->m_running)
                self->end(false);
        });
    }
    if (!words.confirmButtonName.isEmpty())
        self->m_delete->setObjectName(words.confirmButtonName);
    // A dialog of the old session does not stay over the login screen.
    connect(&SessionEvents::instance(), &SessionEvents::loggedOut, self, [self] {
        self->close();
        self->end(false);
    });
    return self;
}

// m_done is set before close() so that a closing signal reaching the handlers now finds end()
// already spent, and `finished` is not emitted from an object being destroyed.
DeleteConfirmation::~DeleteConfirmation()
{
    // Its page went (the session ended while the delete ran): its dialog,
    // which lies on the window, goes too, rather than stay with dead buttons.
    m_done = true;
    close();
}

// Takes the question off the screen without reporting anything; that is end()'s part. m_closed
// stays set, which tells a delete still running that there is no dialog left to retry in.
void DeleteConfirmation::close()
{
    m_closed = true;
    if (m_dialog)
        m_dialog->done();
    if (m_popup)
        m_popup->finish();
}

// Several paths may lead here for one question, such as a logout followed by the return of the
// action. The first one wins, and later calls change nothing.
void DeleteConfirmation::end(bool deleted)
{
    if (m_done)
        return;
    m_done = true;
    emit finished(deleted);
    deleteLater();
}

// Runs the action either after closing the question or with the question still open. Only the
// second way allows another try after a failure.
QCoro::Task<> DeleteConfirmation::run()
{
    if (m_running)
        co_return;
    m_running = true;
    // The page, and this object with it, may go while the action is awaited; members may be
    // touched afterwards only if this pointer still holds.
    QPointer<DeleteConfirmation> self(this);
    // m_running is already set, so closing here is not taken for a dismissal, and it stays set to
    // the end since this path offers no retry. end() then reports what the action returned.
    if ((!m_words.waitTitle.isEmpty() && !m_words.waitOverConfirmation) || m_words.closeFirst) {
        close();
        const bool deleted = co_await m_action();
        if (self)
            end(deleted);
        co_return;
    }
    if (!m_words.waitTitle.isEmpty()) {
        // The wait covers the confirmation; its buttons keep their words.
        m_delete->setEnabled(false);
    } else if (m_words.deletingRing) {
        // The ring in its words' place; the button keeps its red.
        if (!m_ring) {
            // Made at the first press and kept, so a retry starts the same ring again.
            m_ring = new ButtonRing(m_delete, 18, Qt::white, ButtonRing::Place::Middle);
            m_ring->setObjectName(QStringLiteral("deletingRing"));
        }
        m_delete->setText(QString());
        m_ring->setRunning(true);
    } else {
        m_delete->setEnabled(false);
        m_delete->setText(m_words.deleting);
    }
    // Cancel stays live only in the glass dialog and only with cancelWhileRunning; the popup has
    // no such handler for a press during the delete.
    if (!(m_words.cancelWhileRunning && m_dialog))
        m_cancel->setEnabled(false);
    const bool deleted = co_await m_action();
    if (!self)
        co_return;
    // Reset before the retry below, so that Delete can be pressed again and closing the question
    // counts as a "no" once more.
    m_running = false;
    if (m_ring)
        m_ring->setRunning(false);
    const bool open = !m_closed && (m_dialog || m_popup);
    if (deleted || !open || !m_words.retryInPlace) { // done, dismissed while it ran, or no retry here
        close();
        end(deleted);
        co_return;
    }
    // The delete failed and the question is still open: both buttons go back to how they were
    // before the press, including the word that the ring or the waiting text had replaced.
    m_delete->setEnabled(true);
    m_cancel->setEnabled(true);
    m_delete->setText(m_words.confirm);
}

namespace SoftDelete {

// Returns true once the record is deleted and its note has been started, false on a failure, on a
// dropped request or when the page has gone. The words, record and hooks are taken by value
// because they must outlive the caller's statement across each co_await.
QCoro::Task<bool> perform(QWidget *page, SoftDeleteWords words, QJsonObject record, Run run, Hooks hooks)
{
    QPointer<QWidget> guard(page);
    QPointer<Popup> wait;
    if (!words.waitTitle.isEmpty()) {
        wait = words.waitRing.isValid() ? Popup::waiting(page, words.waitTitle, words.waitRing)
                                        : new Popup(page, words.waitTitle, false);
        wait->setObjectName(words.waitName);
        wait->setSideRoom(words.sideRoom);
        if (words.waitVeil.isValid())
            wait->setBackdrop(words.waitVeil);
        wait->present();
    }
    CallOutcome<QJsonObject> outcome = co_await run();
    // Asked only when the request failed in a way that leaves its effect unknown and the screen
    // can look the record up. The lookup may say present, gone or, with an empty optional,
    // nothing.
    if (!outcome.dropped && !outcome && guard && outcome.failure.mayHaveBeenDone() && hooks.stillThere) {
        // Under the wait still: what the record became decides what is said.
        // Nothing was said yet: one message, as Delete can be pressed again.
        const std::optional<bool> there = co_await hooks.stillThere();
        if (guard && there) {
            if (*there) {
                SnackBar::show(page, hooks.stillThereText, {SnackBar::errorColor, 4000});
            } else {
                // The record is gone, so the failure is turned into a success with an empty
                // answer, and the code below goes on as after a normal delete. The note then has
                // no date from the server and falls back to 30 days and the record's name.
                outcome.value = QJsonObject();
                outcome.failure = {};
            }
        } else if (guard) {
            // Not told either way: the failure, which says it may have been done.
            SnackBar::show(page, ApiErrors::forDisplay(outcome.failure.message), {SnackBar::errorColor, 4000});
        }
    }
    // The wait is closed before the hooks run, so that what they show is not covered by it. The
    // pointer is empty when no wait was asked for or when it went with the page.
    if (wait)
        wait->finish();
    if (!outcome.dropped && !outcome && guard && hooks.failed)
        hooks.failed(outcome.failure);
    // A dropped outcome is neither success nor failure: no hook hears of it. With the page gone
    // false is returned even after a delete that went through, as nothing is left here to update.
    if (outcome.dropped || !outcome || !guard)
        co_return false;
    if (hooks.deleted)
        hooks.deleted(*outcome.value);
    if (hooks.beforeNote) {
        co_await hooks.beforeNote();
        // The page went during the hook: the delete still counts, but there is nowhere to show the
        // note, and `noted` is not called.
        if (!guard)
            co_return true;
    }
    // The note is not awaited: the delete is done once it shows.
    [](QPointer<QWidget> page, SoftDeleteWords words, QJsonObject answer, QJsonObject record,
       std::function<void()> noted) -> QCoro::Task<> {
        // The lambda captures nothing and takes all it needs as parameters, which are copied into
        // the coroutine. Captures would go with the temporary lambda at the end of the statement,
        // while this await lasts until the note is closed.
        co_await tell(page, words, answer, record);
        if (noted)
            noted();
    }(guard, words, *outcome.value, record, hooks.noted);
    co_return true;
}

// Shows the note and finishes when it is closed. Both looks draw the same lines; they differ in
// the widgets used and in how the closing is awaited.
QCoro::Task<> tell(QWidget *page, SoftDeleteWords words, QJsonObject answer, QJsonObject record)
{
    if (!page)
        co_return;
    const QList<RestoreNote::Shown> lines = words.note.linesFor(answer, record, words.recordName);
    if (words.look == SoftDeleteWords::Look::Card) {
        auto *popup = new Popup(page, words.doneTitle, false);
        popup->setObjectName(words.doneName);
        if (words.titleInk.isValid())
            popup->setTitleInk(words.titleInk);
        popup->setSideRoom(words.sideRoom);
        popup->setBadge(words.doneBadge);
        if (!words.doneTitleIcon.icon.isNull())
            popup->setTitleIcon(words.doneTitleIcon.icon, words.doneTitleIcon.color);
        for (const RestoreNote::Shown &line : lines) {
            // Only a boxed, coloured line with words before its first newline is split into a lead
            // and a rest. A line failing any of these is one ordinary label.
            if (line.boxed && line.color.isValid() && line.text.indexOf(QLatin1Char('\n')) > 0) {
                popup->body()->addWidget(leadBox(line, popup->body()->parentWidget()));
                continue;
            }
            QLabel *label = popup->addText(line.text, line.strong);
            if (words.doneCentred && !line.boxed)
                label->setAlignment(Qt::AlignHCenter);
            // A boxed line keeps the body size even when it is marked smaller.
            const qreal px = line.smaller && !line.boxed ? Tokens::Type::caption.px : Tokens::Type::body.px;
            if (line.color.isValid() || px != Tokens::Type::body.px)
                Theme::setText(label, Tokens::TextStyle{px, line.strong ? QFont::Bold : QFont::Normal}, line.color);
            if (line.boxed)
                markNote(label, line.mark, line.tinted ? line.color : QColor(), line.markInk);
        }
        QPushButton *ok = popup->addButton(words.doneButton, {}, true);
        ok->setObjectName(words.doneButtonName);
        fillDoneButton(ok, words);
        if (words.doneButtonWide)
            popup->setButtonsAcross();
        // Told when it closes, or goes with its window.
        QPointer<GlassDialogResult> closed = new GlassDialogResult;
        const auto tellClosed = [closed] {
            if (closed)
                emit closed->finished({});
        };
        // Both signals are needed: a popup destroyed with its window may not have finished first,
        // and the await below would then stay suspended for good. The second signal to arrive does
        // no harm, as the await has already been resumed by the first.
        QObject::connect(popup, &ModalOverlay::finished, closed, tellClosed);
        QObject::connect(popup, &QObject::destroyed, closed, tellClosed);
        popup->present();
        co_await qCoro(closed.data(), &GlassDialogResult::finished);
        if (closed)
            closed->deleteLater();
        co_return;
    }
    auto *content = new QWidget;
    auto *v = new QVBoxLayout(content);
    GlassDialogLayout layout;
    layout.veil = words.veil;
    layout.fill = words.panel;
    layout.radius = words.doneRadius;
    if (!words.doneBadge.isNull()) {
        // The mark on a disc of its colour, faint, above the lines.
        RoundBadge::Look look;
        look.diameter = 64;
        look.from = words.doneBadge.color;
        look.from.setAlphaF(0.12);
        look.mark = words.doneBadge.icon;
        look.ink = words.doneBadge.color;
        look.inner = 34;
        auto *badge = new RoundBadge(look);
        badge->setObjectName(QStringLiteral("doneBadge"));
        // Centred: the dialog sets it over its title; else it opens the lines.
        if (words.doneCentred)
            layout.badge = badge;
        else
            v->addWidget(badge, 0, Qt::AlignHCenter);
    }
    v->setContentsMargins(0, 0, 0, 0);
    for (const RestoreNote::Shown &line : lines) {
        // The rule goes in before the line itself, whether that line is then boxed or plain.
        if (line.ruleAbove) {
            auto *rule = new QFrame(content);
            rule->setObjectName(QStringLiteral("noteRule"));
            rule->setFrameShape(QFrame::HLine);
            Theme::setStyleRole(rule, QStringLiteral("sectionRule"));
            v->addWidget(rule);
        }
        if (line.boxed && line.color.isValid() && line.text.indexOf(QLatin1Char('\n')) > 0) {
            v->addWidget(leadBox(line, content));
            continue;
        }
        auto *label = new QLabel(line.text, content);
        label->setWordWrap(true);
        if (!line.boxed && words.doneCentred)
            label->setAlignment(Qt::AlignHCenter);
        // The cases are tried in order: a box first, then strong, then a colour or half-bold
        // weight. A strong line here takes the usual ink, even when it has a colour of its own.
        if (line.boxed)
            markNote(label, line.mark, line.tinted ? line.color : QColor(), line.markInk);
        else if (line.strong)
            Theme::setText(label, Tokens::Type::bodyLarge, Tokens::Forms::ink);
        else if (line.color.isValid() || line.semiBold)
            Theme::setText(label,
                           Tokens::TextStyle{line.othersType ? 0 : Tokens::Type::bodySmall.px,
                                             line.semiBold ? QFont::DemiBold : QFont::Normal},
                           line.color.isValid() ? line.color : Tokens::Forms::ink);
        v->addWidget(label);
    }
    auto *ok = new QPushButton(words.doneButton);
    ok->setObjectName(words.doneButtonName);
    ok->setProperty("kind", "primary");
    ok->setMinimumWidth(240);
    if (words.doneButtonHeight > 0)
        ok->setMinimumHeight(words.doneButtonHeight);
    fillDoneButton(ok, words);
    // Closing with a result is what lets the awaitGlassDialog at the end resume.
    QObject::connect(ok, &QPushButton::clicked, ok, [ok] { closeGlassDialog(ok, true); });
    QList<QWidget *> actions{ok};
    if (words.doneButtonWide) {
        // Across the dialog, under the lines.
        v->addSpacing(8);
        // The button now belongs to the content, so the list of actions is emptied; otherwise the
        // dialog would be given the same button a second time.
        v->addWidget(ok);
        actions.clear();
    }
    GlassDialog *dialog = openGlassDialog(page, words.doneTitle, content, actions, words.doneTitleIcon, layout);
    if (words.doneWidthShare > 0)
        dialog->setWidthShare(words.doneWidthShare);
    // Either flag is enough to make the note stay until its button is pressed.
    dialog->setDismissible(!words.dialogsStay && !words.noteStays);
    if (!words.doneName.isEmpty())
        dialog->setObjectName(words.doneName);
    co_await awaitGlassDialog<bool>(dialog);
}

// A ready outcome for a request that was not carried out: `perform` returns false on it without
// calling the failed hook or showing a message.
QCoro::Task<CallOutcome<QJsonObject>> dropped()
{
    CallOutcome<QJsonObject> out;
    out.dropped = true;
    co_return out;
}

// Sends one delete and remembers on the page whether its effect is in doubt. If the request for
// record "42" gets no answer, "42" is put on the page's list; when it is tried again and the
// server says 404, the first try is taken to have worked and the result is a success.
QCoro::Task<CallOutcome<QJsonObject>> sendOnce(QObject *page, QString record, Send send, std::function<void(const Failure &)> show,
                                               bool notFoundIsGone, bool holdUnsure)
{
    // The page's deletes that went out and got no answer: they may have been done.
    static const char *const kUnsure = "unsureDeletes";
    QPointer<QObject> guard(page);
    const bool inDoubt = notFoundIsGone || page->property(kUnsure).toStringList().contains(record);
    // `send` is given true only when there is no doubt and nothing is held back. In exactly the
    // other cases a failure may be passed to `show` below, so the two must change together.
    CallOutcome<QJsonObject> out = co_await send(!inDoubt && !holdUnsure);
    // A dropped request leaves the list untouched, so a doubt from an earlier try remains.
    if (out.dropped || !guard)
        co_return out;
    // Read afresh after the await, since other deletes on the same page may have changed the list
    // meanwhile. The record is removed first and added back only if this try is unsure too, so it
    // stands there at most once.
    QStringList unsure = page->property(kUnsure).toStringList();
    unsure.removeAll(record);
    if (!out && out.failure.mayHaveBeenDone())
        unsure.append(record);
    page->setProperty(kUnsure, unsure);
    if (out)
        co_return out;
    // A 404 counts as done only in doubt; for a first, plain delete it stays a failure.
    if (inDoubt && out.failure.kind == Failure::Kind::Status && out.failure.status == 404) {
        out.value = QJsonObject();
        out.failure = {};
    } else if ((inDoubt || holdUnsure) && show && !(holdUnsure && out.failure.mayHaveBeenDone())) {
        show(out.failure);
    }
    co_return out;
}

} // namespace SoftDelete

#include "moc_soft_delete.cpp"

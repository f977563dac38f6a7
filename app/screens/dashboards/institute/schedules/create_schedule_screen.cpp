/*
 * Edits a day's schedule as a column of slot cards, either several new slots or, when m_editing is
 * set, the one existing slot. Each Slot in m_slots pairs its widgets with optional times, and the
 * picked times live there, not in the buttons. collect checks all slots and turns them into
 * entries for both save and shareDraft. A saved edit leaves through finishSaved at once; a saved
 * new day first shows a dialog offering the PDF, and closing that dialog leads to finishSaved.
 */
#include "create_schedule_screen.h"

#include "schedule_calls.h"
#include "schedule_document.h"
#include "ui/document_files.h"
#include "ui/popup/popup.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/forms/unanswered_send.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLocale>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace CreateScheduleParts {

constexpr char16_t kPlanShareIcon = 0xe80d;  // share
constexpr char16_t kPlanRemoveIcon = 0xe872; // delete
const QColor kPlanNavy(0x02, 0x2F, 0x40);
const QColor kPlanDanger(0xDC, 0x26, 0x26);

// Minutes since midnight, with seconds dropped: 9:30 gives 570. Slot times are compared in this
// form.
int planMinutes(const QTime &t) { return t.hour() * 60 + t.minute(); }

// The 24-hour form that goes into the entries; the buttons show a 12-hour form made by showTimes.
QString planHhmm(const QTime &t) { return t.toString(QStringLiteral("HH:mm")); }

QLineEdit *planLineField(int max, const QString &name)
{
    auto *edit = new QLineEdit;
    edit->setMaxLength(max);
    edit->setObjectName(name);
    return edit;
}

// A slot's text field in a box that holds its label inside, over what is
// typed, as the time buttons hold "Starts" over their time.
QFrame *planFieldBox(const QString &label, QWidget *edit)
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("slotFieldBox"));
    // The border is bound to the object name because QLabel and QPlainTextEdit are QFrames too; a
    // plain QFrame rule would draw a box round the caption as well.
    box->setStyleSheet(QStringLiteral("QFrame#slotFieldBox { background: white; border: 1px solid #CFD8DC; border-radius: 10px; }"
                                      "QFrame#slotFieldBox QLineEdit, QFrame#slotFieldBox QPlainTextEdit"
                                      " { border: none; background: transparent; padding: 0; }"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(0);
    auto *caption = new QLabel(label);
    caption->setObjectName(QStringLiteral("fieldLabel"));
    Theme::setText(caption, Tokens::Type::small, Tokens::mutedText);
    column->addWidget(caption);
    column->addWidget(edit);
    caption->setBuddy(edit);
    return box;
}

// A button of a small caption over a value: the date tile's title and
// subtitle, a slot's "Starts" over its time.
QPushButton *planTwoLineButton(const QString &name, QLabel **upper, QLabel **lower, int minHeight, const QColor &upperInk,
                               const QColor &lowerInk)
{
    // Both labels are handed back through the pointers without text, so the caller sets their
    // words and fonts. The name also goes into the style sheet as an id selector and must
    // therefore be a plain identifier.
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(minHeight);
    button->setStyleSheet(QStringLiteral("QPushButton#%1 { background: white; border: 1px solid #CFD8DC; border-radius: 10px;"
                                         " text-align: left; }"
                                         "QPushButton#%1:hover { background: #F3F7F9; }"
                                         "QLabel#upper { color: %2; } QLabel#lower { color: %3; }")
                              .arg(name, upperInk.name(), lowerInk.name()));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // Under the button's sheet the words keep their colours only by name.
    *upper = new QLabel;
    (*upper)->setObjectName(QStringLiteral("upper"));
    *lower = new QLabel;
    (*lower)->setObjectName(QStringLiteral("lower"));
    column->addWidget(*upper);
    column->addWidget(*lower);
    // The labels' column sits inside a horizontal row, so a caller can add marks before and after
    // the words. The date tile casts the button's layout to QHBoxLayout and relies on this.
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(12, 8, 12, 8);
    row->addLayout(column, 1);
    return button;
}

} // namespace CreateScheduleParts

using namespace CreateScheduleParts;

bool CreateScheduleScreen::Slot::hasStart() const { return start.has_value(); }
bool CreateScheduleScreen::Slot::hasEnd() const { return end.has_value(); }

// Proposes an end one hour after the start without crossing midnight: 9:30 gives 10:30, while
// 23:15 stops at 23:59.
QTime CreateScheduleScreen::endAfter(const QTime &start)
{
    const int m = qMin(planMinutes(start) + 60, 23 * 60 + 59);
    return QTime(m / 60, m % 60);
}

CreateScheduleScreen::CreateScheduleScreen(QString userName, std::optional<QDate> day, std::optional<ScheduleEntry> editing,
                                           QWidget *parent)
    : QWidget(parent), m_userName(std::move(userName)), m_editing(std::move(editing)), m_calls(this)
{
    m_calls.setTexts(ScheduleCalls::texts());
    m_calls.setErrorPresenter([this](const QString &message) { toast(message); });
    // An edited slot keeps its own day, whatever day was passed in; a new schedule takes the
    // passed day, or today without one.
    m_date = m_editing ? ScheduleFormat::parseDate(m_editing->scheduleDate) : day.value_or(QDate::currentDate());

    m_frame = FormPageFrame::fill(this, isEditing() ? QStringLiteral("Edit slot") : QStringLiteral("Create schedule"),
                                  MaterialIcon(0xe878));
    connect(m_frame, &FormPageFrame::backRequested, this, [this] {
        if (Navigator *nav = Navigator::of(this))
            nav->pop();
    });
    m_share = new QToolButton;
    m_share->setObjectName(QStringLiteral("shareDraft"));
    m_share->setToolTip(QStringLiteral("Share draft"));
    // Off while the schedule is saved: its mark faded, not the platform's grey of white.
    QIcon shareIcon = Icons::icon(MaterialIcon(kPlanShareIcon), Qt::white, 22);
    // The disabled pixmap is given explicitly, since QIcon would otherwise derive a greyed one
    // from the white mark.
    shareIcon.addPixmap(Icons::pixmap(MaterialIcon(kPlanShareIcon), Tokens::alpha(Qt::white, 97), 22, devicePixelRatioF()), QIcon::Disabled);
    m_share->setIcon(shareIcon);
    m_share->setAutoRaise(true);
    connect(m_share, &QToolButton::clicked, this, &CreateScheduleScreen::shareDraft);
    m_frame->header()->addTrailing(m_share);

    ScrollingColumn page = ScrollingColumn::make(760);
    // The day as a tile: a calendar, the long date over "Tap to change the
    // date", the edit-calendar mark at its end.
    QLabel *subtitle = nullptr;
    m_dateTile = planTwoLineButton(QStringLiteral("scheduleDate"), &m_dateTitle, &subtitle, 64, kPlanNavy, Tokens::mutedText);
    Theme::setText(m_dateTitle, Tokens::Type::bodyLarge, kPlanNavy);
    subtitle->setText(QStringLiteral("Tap to change the date"));
    Theme::setText(subtitle, Tokens::Type::small, Tokens::mutedText);
    auto *tileRow = static_cast<QHBoxLayout *>(m_dateTile->layout());
    auto *calendarMark = new QLabel;
    calendarMark->setPixmap(Icons::pixmap(MaterialIcon(0xe935), kPlanNavy, 24)); // calendar
    // Index 0 puts the calendar before the words and index 1 the gap after it; the edit mark is
    // then appended at the far end.
    tileRow->insertWidget(0, calendarMark);
    tileRow->insertSpacing(1, 8);
    auto *editMark = new QLabel;
    editMark->setObjectName(QStringLiteral("editCalendarMark"));
    editMark->setPixmap(Icons::pixmap(MaterialIcon(0xe742), Tokens::mutedText, 22)); // edit calendar
    tileRow->addWidget(editMark);
    connect(m_dateTile, &QPushButton::clicked, this, &CreateScheduleScreen::pickDate);
    page.layout->addWidget(m_dateTile);
    // Has to come after the tile is built, because setDate writes into m_dateTitle.
    setDate(m_date);

    auto *slotsHolder = new QWidget;
    m_slotColumn = new QVBoxLayout(slotsHolder);
    m_slotColumn->setContentsMargins(0, 0, 0, 0);
    m_slotColumn->setSpacing(12);
    page.layout->addWidget(slotsHolder);

    m_add = new QPushButton(QStringLiteral("Add another slot"));
    m_add->setObjectName(QStringLiteral("addSlot"));
    Theme::setStyleRole(m_add, QStringLiteral("outlineButton"));
    m_add->setIcon(Icons::icon(MaterialIcon(0xe145), kPlanNavy, 20)); // add
    m_add->setMinimumHeight(44);
    connect(m_add, &QPushButton::clicked, this, &CreateScheduleScreen::addSlot);
    // Editing concerns a single stored slot, so no further one can be added; addSlot refuses as
    // well.
    m_add->setVisible(!isEditing());
    page.layout->addWidget(m_add);

    m_save = new QPushButton(isEditing() ? QStringLiteral("Save changes") : QStringLiteral("Save schedule"));
    m_save->setObjectName(QStringLiteral("saveSchedule"));
    m_save->setProperty("kind", "primary");
    m_save->setMinimumHeight(44);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    // While saving, a white ring stands in the button's words.
    m_saveRing = new ButtonRing(m_save, 20, Qt::white, ButtonRing::Place::Middle);
    page.layout->addStretch();
    m_frame->setBody(page.scroll);
    // The save button stays at the page's foot, whatever the slots' length;
    // the note of a send that got no answer stands just above it.
    auto *foot = new QWidget;
    foot->setObjectName(QStringLiteral("saveFoot"));
    auto *footColumn = new QVBoxLayout(foot);
    footColumn->setContentsMargins(16, 8, 16, 12);
    footColumn->setSpacing(8);
    // A new day's slots whose sending got no answer may be stored already.
    if (!isEditing()) {
        // Made for new schedules only. save tests the pointer, so an edit goes out without the
        // question about an earlier unanswered send.
        UnansweredSend::Words words = UnansweredSend::wordsFor(QStringLiteral("schedule"), QStringLiteral("the day's schedule"));
        words.keepsRoom = false; // the foot grows upwards, the page above keeps its place
        m_unanswered = new UnansweredSend(words, this);
        // In the column's width, over the button.
        QWidget *note = m_unanswered->note();
        note->setMaximumWidth(760);
        auto *noteRow = new QHBoxLayout;
        noteRow->addStretch(0);
        noteRow->addWidget(note, 1);
        noteRow->addStretch(0);
        footColumn->addLayout(noteRow);
    }
    // As wide as the page's column, in its middle.
    m_save->setMaximumWidth(760);
    m_save->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *saveRow = new QHBoxLayout;
    // The button takes the width up to its maximum of 760, and the two zero stretches share what
    // is left, which centres it. On a narrow page they shrink to nothing.
    saveRow->addStretch(0);
    saveRow->addWidget(m_save, 1);
    saveRow->addStretch(0);
    footColumn->addLayout(saveRow);
    m_frame->setFooter(foot);

    // The reference points into m_slots, so no slot may be appended or removed while first is in
    // use.
    Slot &first = appendSlot();
    if (m_editing) {
        // The hour is taken modulo 24 because QTime has no 24:00; 1440 minutes would become 0:00
        // instead of an invalid time.
        const int s = ScheduleFormat::minutes(m_editing->startTime), e = ScheduleFormat::minutes(m_editing->endTime);
        // The start goes first: pickStart fills in an end of its own, which pickEnd then replaces
        // by the stored one. The other way round, a stored end not after the start would be
        // overwritten.
        pickStart(0, QTime((s / 60) % 24, s % 60));
        pickEnd(0, QTime((e / 60) % 24, e % 60));
        first.title->setText(m_editing->title);
        first.teacher->setText(m_editing->teacherName);
        first.room->setText(m_editing->room);
        first.notes->setPlainText(m_editing->notes);
    }
    renumber();
}

// Closes the saved dialog along with the screen if it is still open.
CreateScheduleScreen::~CreateScheduleScreen()
{
    if (m_savedDialog)
        m_savedDialog->finish();
}

void CreateScheduleScreen::setDate(const QDate &date)
{
    m_date = date;
    m_dateTitle->setText(ScheduleFormat::longDate(date));
}

void CreateScheduleScreen::pickDate()
{
    // Only days from a year back to two years ahead; a day outside (an old
    // slot edited) opens the picker at the nearest one offered.
    const QDate today = QDate::currentDate();
    const QDate first = today.addDays(-365), last = today.addDays(730);
    // The picker answers later, perhaps after this screen is gone, so the callback holds a weak
    // pointer. The time pickers do the same.
    QPointer<CreateScheduleScreen> self(this);
    PickerField::askDate(m_dateTile, QStringLiteral("Date"), first, last, qBound(first, m_date, last), [self](QDate day) {
        if (self)
            self->setDate(day);
    });
}

// Builds a card and appends its Slot. The list holds a copy, but the copied pointers name the same
// widgets. The returned reference is good until m_slots next changes, and the caller must call
// renumber afterwards for headings and buttons to be right.
CreateScheduleScreen::Slot &CreateScheduleScreen::appendSlot()
{
    Slot s;
    s.card = new SectionCard;
    auto *body = static_cast<SectionCard *>(s.card)->body();
    auto *head = new QHBoxLayout;
    s.heading = new QLabel;
    Theme::setText(s.heading, Tokens::Type::bodyLarge, kPlanNavy);
    head->addWidget(s.heading, 1);
    s.remove = new QToolButton;
    s.remove->setObjectName(QStringLiteral("removeSlot"));
    s.remove->setToolTip(QStringLiteral("Remove slot"));
    s.remove->setIcon(Icons::icon(MaterialIcon(kPlanRemoveIcon), kPlanDanger, 20));
    s.remove->setAutoRaise(true);
    head->addWidget(s.remove);
    body->addLayout(head);
    auto *times = new QHBoxLayout;
    QLabel *startCaption = nullptr, *endCaption = nullptr;
    s.startButton = planTwoLineButton(QStringLiteral("startTime"), &startCaption, &s.startShown, 56, Tokens::mutedText, Tokens::text);
    s.endButton = planTwoLineButton(QStringLiteral("endTime"), &endCaption, &s.endShown, 56, Tokens::mutedText, Tokens::text);
    for (auto [caption, text] : {std::pair{startCaption, "Starts"}, std::pair{endCaption, "Ends"}}) {
        caption->setText(QLatin1String(text));
        Theme::setText(caption, Tokens::Type::small, Tokens::mutedText);
    }
    for (QLabel *shown : {s.startShown, s.endShown})
        Theme::setText(shown, Tokens::Type::bodyLarge, Tokens::text);
    times->addWidget(s.startButton, 1);
    times->addWidget(s.endButton, 1);
    body->addLayout(times);
    s.title = planLineField(150, QStringLiteral("slotTitle"));
    s.teacher = planLineField(100, QStringLiteral("slotTeacher"));
    s.room = planLineField(50, QStringLiteral("slotRoom"));
    s.notes = new QPlainTextEdit;
    s.notes->setObjectName(QStringLiteral("slotNotes"));
    // Two lines of text show.
    s.notes->setFixedHeight(2 * s.notes->fontMetrics().lineSpacing() + 12);
    QPlainTextEdit *notes = s.notes;
    // QPlainTextEdit has no maximum length, so longer text is cut here: pasting 520 characters
    // keeps the first 500. Signals are blocked because setPlainText would call this handler again,
    // and the cursor is moved since setPlainText sends it to the start.
    connect(notes, &QPlainTextEdit::textChanged, notes, [notes] {
        if (notes->toPlainText().size() > 500) {
            const QSignalBlocker block(notes);
            notes->setPlainText(notes->toPlainText().left(500));
            notes->moveCursor(QTextCursor::End);
        }
    });
    for (const auto &[label, edit] : {std::pair<const char *, QWidget *>{"What happens in this slot", s.title},
                                      {"Teacher (optional)", s.teacher},
                                      {"Room or batch (optional)", s.room},
                                      {"Notes (optional)", s.notes}})
        body->addWidget(planFieldBox(QLatin1String(label), edit));
    // The handlers know their slot by its card, not its index, as indexes shift when an earlier
    // slot is removed. The pointer is compared and not followed.
    QWidget *card = s.card;
    connect(s.remove, &QToolButton::clicked, this, [this, card] {
        for (int i = 0; i < m_slots.size(); ++i)
            if (m_slots[i].card == card)
                removeSlot(i);
    });
    // Gives the slot's present index, or -1 once it has been removed.
    const auto indexOf = [this, card] {
        for (int i = 0; i < m_slots.size(); ++i)
            if (m_slots[i].card == card)
                return i;
        return -1;
    };
    // The picker opens at the slot's time, else (the end) at its start, else at 9:00.
    connect(s.startButton, &QPushButton::clicked, this, [this, indexOf] {
        const int i = indexOf();
        if (i < 0)
            return;
        QPointer<CreateScheduleScreen> self(this);
        // The index is looked up again when the time arrives, since slots may have changed while
        // the picker was open; pickStart ignores -1. self is tested first because indexOf reads
        // this screen's members.
        PickerField::askTime(m_slots[i].startButton, QStringLiteral("Starts"), m_slots[i].start.value_or(QTime(9, 0)), true,
                             [self, indexOf](QTime t) {
                                 if (self)
                                     self->pickStart(indexOf(), t);
                             });
    });
    connect(s.endButton, &QPushButton::clicked, this, [this, indexOf] {
        const int i = indexOf();
        if (i < 0)
            return;
        const Slot &slot = m_slots[i];
        QPointer<CreateScheduleScreen> self(this);
        // Opening at the start time spares scrolling from 9:00 when no end is set, though
        // pickStart normally fills one in.
        PickerField::askTime(slot.endButton, QStringLiteral("Ends"), slot.end.value_or(slot.start.value_or(QTime(9, 0))), true,
                             [self, indexOf](QTime t) {
                                 if (self)
                                     self->pickEnd(indexOf(), t);
                             });
    });
    m_slotColumn->addWidget(s.card);
    m_slots.append(s);
    // Comes after the append because showTimes finds the slot by index; both buttons then read
    // "Set time".
    showTimes(int(m_slots.size()) - 1);
    return m_slots.last();
}

// Sets the start and moves the end when it is missing or no longer later. With 9:00 to 10:00, a
// start of 9:30 keeps the end at 10:00, while a start of 10:00 moves it to 11:00. An index outside
// the list is ignored.
void CreateScheduleScreen::pickStart(int i, const QTime &time)
{
    if (i < 0 || i >= m_slots.size())
        return;
    Slot &s = m_slots[i];
    s.start = time;
    if (!s.hasEnd() || planMinutes(*s.end) <= planMinutes(time))
        s.end = endAfter(time);
    showTimes(i);
}

// Takes the end as picked, even one before the start; collect turns that down when the slots are
// saved or shared.
void CreateScheduleScreen::pickEnd(int i, const QTime &time)
{
    if (i < 0 || i >= m_slots.size())
        return;
    m_slots[i].end = time;
    showTimes(i);
}

// Writes the slot's times on its buttons; the index must be valid. The fixed locale gives "2:05
// PM" for 14:05 on any device.
void CreateScheduleScreen::showTimes(int i)
{
    const Slot &s = m_slots[i];
    const auto shown = [](const std::optional<QTime> &t) {
        return t ? QLocale(QLocale::English, QLocale::UnitedStates).toString(*t, QStringLiteral("h:mm AP")) : QStringLiteral("Set time");
    };
    s.startShown->setText(shown(s.start));
    s.endShown->setText(shown(s.end));
}

// Appends a slot that begins where the last one ends: after 10:00 to 11:00 comes 11:00 to 12:00.
// If the last slot has no end, the new one starts without times. last() is valid because the
// constructor adds a slot and removeSlot keeps at least one.
void CreateScheduleScreen::addSlot()
{
    if (isEditing() || m_slots.size() >= kMaxSlots)
        return;
    // Both values are read before appendSlot, after which last() would be the new, empty slot.
    const bool follow = m_slots.last().hasEnd();
    const QTime from = m_slots.last().end.value_or(QTime());
    appendSlot();
    if (follow)
        pickStart(int(m_slots.size()) - 1, from);
    renumber();
}

// Takes a slot and its card away, but keeps the last remaining one.
void CreateScheduleScreen::removeSlot(int i)
{
    if (m_slots.size() <= 1 || i < 0 || i >= m_slots.size())
        return;
    const Slot s = m_slots.takeAt(i);
    // This runs inside a click of the card's own remove button, so the card may not be destroyed
    // at once. Hiding it makes it vanish without waiting for the event loop.
    s.card->deleteLater();
    s.card->hide();
    renumber();
}

// Brings headings and buttons in line with the number of slots, so it must follow each append and
// removal. A lone slot has no remove button, and an edited one has no heading either.
void CreateScheduleScreen::renumber()
{
    for (int i = 0; i < m_slots.size(); ++i) {
        m_slots[i].heading->setText(QStringLiteral("Slot %1").arg(i + 1));
        m_slots[i].heading->setVisible(!isEditing());
        m_slots[i].remove->setVisible(!isEditing() && m_slots.size() > 1);
    }
    m_add->setEnabled(!isEditing() && m_slots.size() < kMaxSlots);
}

void CreateScheduleScreen::toast(const QString &text)
{
    SnackBar::Style style;
    style.color = QColor(0x32, 0x32, 0x32);
    style.replacesShown = true;
    SnackBar::show(this, text, style);
}

// Gives all slots as entries, or nothing if one fails; the user has then already been told by a
// toast. It stops at the first problem, going from the top, and names the slot when there are
// several. Times of different slots are not compared with each other.
std::optional<QList<ScheduleEntry>> CreateScheduleScreen::collect()
{
    QList<ScheduleEntry> out;
    const bool several = m_slots.size() > 1;
    for (int i = 0; i < m_slots.size(); ++i) {
        const Slot &s = m_slots[i];
        const QString prefix = several ? QStringLiteral("Slot %1: ").arg(i + 1) : QString();
        if (s.title->text().trimmed().isEmpty()) {
            toast(prefix + QStringLiteral("Enter what happens in this slot."));
            return std::nullopt;
        }
        if (!s.hasStart() || !s.hasEnd()) {
            toast(prefix + QStringLiteral("Choose a start and end time."));
            return std::nullopt;
        }
        // Equal times are refused too, and so is a slot running past midnight: 22:00 to 1:00
        // compares 1320 with 60.
        if (planMinutes(*s.start) >= planMinutes(*s.end)) {
            toast(prefix + QStringLiteral("End time must be after the start time."));
            return std::nullopt;
        }
        ScheduleEntry e;
        // The id marks the entry as the stored slot to change; entries of a new schedule carry
        // none.
        if (m_editing)
            e.id = m_editing->id;
        e.scheduleDate = ScheduleFormat::dateKey(m_date);
        e.startTime = planHhmm(*s.start);
        e.endTime = planHhmm(*s.end);
        e.title = s.title->text().trimmed();
        e.teacherName = s.teacher->text().trimmed();
        e.room = s.room->text().trimmed();
        e.notes = s.notes->toPlainText().trimmed();
        out.append(e);
    }
    return out;
}

// Checks the slots, asks about an earlier unanswered send if there was one, then sends. m_saving
// lets one save through at a time and must be cleared again when the answer is in.
QCoro::Task<> CreateScheduleScreen::save()
{
    if (m_saving)
        co_return;
    const std::optional<QList<ScheduleEntry>> entries = collect();
    if (!entries)
        co_return;
    if (m_editing && !m_editing->id) {
        toast(QStringLiteral("This slot has no id and cannot be changed."));
        co_return;
    }
    if (m_unanswered) {
        QPointer<CreateScheduleScreen> self(this);
        const bool go = co_await m_unanswered->mayGo(this);
        // Much can happen while the question stands: the screen may be gone, or another save may
        // have started, so both are tested again. self comes first, as m_saving belongs to the
        // screen.
        if (!self || !go || m_saving)
            co_return;
    }
    m_saving = true;
    m_share->setEnabled(false);
    // The label is kept so that it can be put back, since the text is blanked to make room for the
    // ring.
    const QString words = m_save->text();
    m_save->setText(QString());
    m_saveRing->setRunning(true);
    // An edit has exactly one slot, so the first entry is the whole change.
    const CallInput input = m_editing ? ScheduleCalls::updateInput(entries->first())
                                      : ScheduleCalls::createInput(m_date, *entries);
    CallOptions options;
    options.busy = {m_save};
    const auto outcome = co_await m_calls.run(ScheduleCalls::change, input, options);
    if (outcome.dropped)
        co_return;
    m_saving = false;
    m_share->setEnabled(true);
    m_saveRing->setRunning(false);
    m_save->setText(words);
    // Stands before the return on failure, so that the note learns how a send ended in either
    // case.
    if (m_unanswered)
        m_unanswered->sent(outcome.failure);
    // After a failure the slots stay as typed and the button works again, so the user can retry.
    if (!outcome)
        co_return;
    if (m_editing) {
        finishSaved();
        co_return;
    }
    showSavedDialog(*entries);
}

// Tells listeners first and then leaves the page. The pop happens only if this screen is the
// current one; otherwise it would take away another page lying above it.
void CreateScheduleScreen::finishSaved()
{
    emit saved();
    if (Navigator *nav = Navigator::of(this); nav && Navigator::isCurrent(this))
        nav->pop();
}

void CreateScheduleScreen::showSavedDialog(const QList<ScheduleEntry> &entries)
{
    auto *popup = new Popup(this, QStringLiteral("Schedule saved"), false);
    popup->setObjectName(QStringLiteral("scheduleSaved"));
    popup->setBadge({MaterialIcon(0xe86c), kPlanNavy});
    const qsizetype n = entries.size();
    popup->addText(QStringLiteral("%1 %2 added for %3.")
                       .arg(n)
                       .arg(n == 1 ? QStringLiteral("slot") : QStringLiteral("slots"), ScheduleFormat::longDate(m_date)));
    QLabel *status = popup->addText(QString());
    status->setObjectName(QStringLiteral("savedStatus"));
    status->hide();
    // Download and Share get no action here and leave the dialog open, since their handlers below
    // report into its status line. Cancel has no handler at all and just closes it.
    QPushButton *download = popup->addButton(QStringLiteral("Download"), {}, true, false);
    QPushButton *share = popup->addButton(QStringLiteral("Share"), {}, false, false);
    QPushButton *cancel = popup->addButton(QStringLiteral("Cancel"), {}, false, true);
    download->setObjectName(QStringLiteral("downloadSchedule"));
    share->setObjectName(QStringLiteral("shareSchedule"));
    cancel->setObjectName(QStringLiteral("closeSaved"));
    // Navy filled, navy outlined, plain; each across the dialog, a ring in
    // its icon's place while it runs.
    Theme::setStyleRole(download, QStringLiteral("promptFilled"));
    Theme::setRoleColors(download, kPlanNavy, kPlanNavy.lighter(140));
    download->setIcon(Icons::icon(MaterialIcon(0xf090), Qt::white, 18));
    Theme::setStyleRole(share, QStringLiteral("promptOutlined"));
    Theme::setRoleColors(share, {}, QColor(0xEE, 0xF3, 0xF5), {}, kPlanNavy);
    share->setIcon(Icons::share.toIcon(kPlanNavy, 18));
    for (QPushButton *b : {download, share, cancel}) {
        b->setIconSize({18, 18});
        b->setMinimumHeight(44);
    }
    // The rings become children of their buttons, and runFileAction finds them there with
    // findChild.
    new ButtonRing(download, 18, Qt::white, ButtonRing::Place::Icon);
    new ButtonRing(share, 18, kPlanNavy, ButtonRing::Place::Icon);
    popup->setButtonsStacked();
    // The order counts: runFileAction takes index 0 as Download and index 1 as Share to pick the
    // ring.
    const QList<QPushButton *> buttons{download, share, cancel};
    connect(download, &QPushButton::clicked, this, [=, this] { runFileAction(true, entries, status, buttons); });
    connect(share, &QPushButton::clicked, this, [=, this] { runFileAction(false, entries, status, buttons); });
    // Leaving the page hangs on the dialog's end, not on Cancel, so other ways of closing it lead
    // on as well.
    connect(popup, &ModalOverlay::finished, this, [this] { finishSaved(); });
    m_savedDialog = popup;
    popup->present();
}

// Makes the PDF and saves or shares it, reporting in the dialog's status line. The list arguments
// are taken by value because the coroutine outlives the click that started it, and references
// would dangle after the first co_await.
QCoro::Task<> CreateScheduleScreen::runFileAction(bool download, QList<ScheduleEntry> entries, QLabel *status,
                                                  QList<QPushButton *> buttons)
{
    if (m_fileBusy)
        co_return;
    m_fileBusy = true;
    QPointer<QLabel> line(status);
    for (QPushButton *b : buttons)
        b->setEnabled(false);
    QPointer<ButtonRing> ring = buttons.value(download ? 0 : 1)->findChild<ButtonRing *>();
    if (ring)
        ring->setRunning(true);
    // Two things can go during a wait: the screen, which watch tells, and the dialog, which line
    // tells. The buttons are plain pointers, but they live in the same dialog as the label, so
    // testing line covers them too.
    const auto watch = m_calls.watch();
    const ScheduleDocument::Company company = co_await ScheduleDocument::company();
    if (!watch || !line)
        co_return;
    const QByteArray bytes = ScheduleDocument::pdf(m_date, entries, m_userName, company);
    DocumentFiles::SaveRequest request;
    request.bytes = bytes;
    request.fileName = ScheduleDocument::fileName(m_date);
    request.title = QStringLiteral("Save schedule");
    request.extension = QStringLiteral("pdf");
    request.mimeType = QStringLiteral("application/pdf");
    request.subject = request.text = QStringLiteral("Schedule for ") + ScheduleFormat::longDate(m_date);
    DocumentFiles::Notice notice;
    // Empty bytes mean that no PDF was made; nothing is then saved or shared, and the message is
    // set below.
    if (bytes.isEmpty()) {
        notice.failed = true;
    } else if (download) {
        notice = co_await DocumentFiles::keep(this, request, QStringLiteral("Could not download the PDF. Please try again. "));
        // Saving may wait on the user, so both guards are tested again. Sharing is not awaited and
        // needs no second test.
        if (!watch || !line)
            co_return;
    } else {
        notice = DocumentFiles::pass(request, QStringLiteral("Sharing is not available here. "),
                                     QStringLiteral("Could not share the PDF. Please try again. "));
    }
    if (notice.failed && bytes.isEmpty())
        notice.message = download ? QStringLiteral("Could not download the PDF. Please try again.")
                                  : QStringLiteral("Could not share the PDF. Please try again.");
    m_fileBusy = false;
    if (ring)
        ring->setRunning(false);
    for (QPushButton *b : buttons)
        b->setEnabled(true);
    // With no message the line is hidden, which also removes the text of an earlier attempt.
    line->setText(notice.message);
    line->setVisible(!notice.message.isEmpty());
    Theme::setText(line, Tokens::Type::caption, notice.failed ? kPlanDanger : Tokens::mutedText);
}

// Shares the slots as text without saving them. They pass the same checks as for save, so an
// incomplete draft brings a toast instead of being shared.
void CreateScheduleScreen::shareDraft()
{
    const std::optional<QList<ScheduleEntry>> entries = collect();
    if (!entries)
        return;
    const DocumentFiles::Notice notice = ScheduleDocument::shareText(m_date, *entries, m_userName);
    if (!notice.message.isEmpty())
        toast(notice.message);
}

#include "moc_create_schedule_screen.cpp"

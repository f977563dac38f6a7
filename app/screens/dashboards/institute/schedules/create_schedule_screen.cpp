#include "create_schedule_screen.h"

#include "schedule_calls.h"
#include "schedule_document.h"
#include "ui/document_files.h"
#include "ui/popup/popup.h"
#include "ui/forms/form_page.h"
#include "ui/forms/unanswered_send.h"
#include "ui/icons.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace CreateScheduleParts {

constexpr char16_t kPlanShareIcon = 0xe80d;  // share
constexpr char16_t kPlanRemoveIcon = 0xe872; // delete
const QColor kPlanNavy(0x02, 0x2F, 0x40);
const QColor kPlanDanger(0xDC, 0x26, 0x26);

int planMinutes(const QTime &t) { return t.hour() * 60 + t.minute(); }

QString planHhmm(const QTime &t) { return t.toString(QStringLiteral("HH:mm")); }

QLineEdit *planLineField(const QString &placeholder, int max, const QString &name)
{
    auto *edit = new QLineEdit;
    edit->setPlaceholderText(placeholder);
    edit->setMaxLength(max);
    edit->setObjectName(name);
    return edit;
}

// A time picked inline: "Set time" until a time is chosen, then the time itself.
QWidget *planTimeBox(const QString &caption, QPushButton **set, QTimeEdit **edit, const QString &name)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *label = new QLabel(caption);
    Theme::setText(label, Tokens::Type::small, Tokens::mutedText);
    column->addWidget(label);
    *set = new QPushButton(QStringLiteral("Set time"));
    (*set)->setObjectName(name + QStringLiteral("Set"));
    *edit = new QTimeEdit;
    (*edit)->setObjectName(name);
    (*edit)->setDisplayFormat(QStringLiteral("h:mm AP"));
    (*edit)->hide();
    column->addWidget(*set);
    column->addWidget(*edit);
    return box;
}

} // namespace CreateScheduleParts

using namespace CreateScheduleParts;

bool CreateScheduleScreen::Slot::hasStart() const { return !start->isHidden(); }
bool CreateScheduleScreen::Slot::hasEnd() const { return !end->isHidden(); }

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
    m_share->setIcon(Icons::icon(MaterialIcon(kPlanShareIcon), Qt::white, 22));
    m_share->setAutoRaise(true);
    connect(m_share, &QToolButton::clicked, this, &CreateScheduleScreen::shareDraft);
    m_frame->header()->addTrailing(m_share);

    ScrollingColumn page = ScrollingColumn::make(760);
    auto *dateCard = new SectionCard({QStringLiteral("Date"), QStringLiteral("Tap to change the date"), MaterialIcon(0xe916)});
    m_dateEdit = new QDateEdit(m_date);
    m_dateEdit->setObjectName(QStringLiteral("scheduleDate"));
    m_dateEdit->setCalendarPopup(true);
    m_dateEdit->setDisplayFormat(QStringLiteral("dddd, d MMMM yyyy"));
    const QDate today = QDate::currentDate();
    m_dateEdit->setDateRange(qMin(today.addDays(-365), m_date), today.addDays(730));
    connect(m_dateEdit, &QDateEdit::dateChanged, this, [this](const QDate &d) { m_date = d; });
    dateCard->body()->addWidget(m_dateEdit);
    page.layout->addWidget(dateCard);

    auto *slotsHolder = new QWidget;
    m_slotColumn = new QVBoxLayout(slotsHolder);
    m_slotColumn->setContentsMargins(0, 0, 0, 0);
    m_slotColumn->setSpacing(12);
    page.layout->addWidget(slotsHolder);

    m_add = new QPushButton(QStringLiteral("Add another slot"));
    m_add->setObjectName(QStringLiteral("addSlot"));
    connect(m_add, &QPushButton::clicked, this, &CreateScheduleScreen::addSlot);
    m_add->setVisible(!isEditing());
    page.layout->addWidget(m_add);

    m_save = new QPushButton(isEditing() ? QStringLiteral("Save changes") : QStringLiteral("Save schedule"));
    m_save->setObjectName(QStringLiteral("saveSchedule"));
    m_save->setProperty("kind", "primary");
    m_save->setMinimumHeight(44);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    // A new day's slots whose sending got no answer may be stored already.
    if (!isEditing()) {
        m_unanswered = new UnansweredSend(UnansweredSend::wordsFor(QStringLiteral("schedule"), QStringLiteral("the day's schedule")), this);
        page.layout->addWidget(m_unanswered->note());
    }
    page.layout->addWidget(m_save);
    page.layout->addStretch();
    m_frame->setBody(page.scroll);

    Slot &first = appendSlot();
    if (m_editing) {
        const int s = ScheduleFormat::minutes(m_editing->startTime), e = ScheduleFormat::minutes(m_editing->endTime);
        pickStart(0, QTime((s / 60) % 24, s % 60));
        pickEnd(0, QTime((e / 60) % 24, e % 60));
        first.title->setText(m_editing->title);
        first.teacher->setText(m_editing->teacherName);
        first.room->setText(m_editing->room);
        first.notes->setPlainText(m_editing->notes);
    }
    renumber();
}

CreateScheduleScreen::~CreateScheduleScreen()
{
    if (m_savedDialog)
        m_savedDialog->finish();
}

void CreateScheduleScreen::setDate(const QDate &date) { m_dateEdit->setDate(date); }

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
    times->addWidget(planTimeBox(QStringLiteral("Starts"), &s.setStart, &s.start, QStringLiteral("startTime")));
    times->addWidget(planTimeBox(QStringLiteral("Ends"), &s.setEnd, &s.end, QStringLiteral("endTime")));
    body->addLayout(times);
    s.title = planLineField(QStringLiteral("What happens in this slot"), 150, QStringLiteral("slotTitle"));
    s.teacher = planLineField(QStringLiteral("Teacher (optional)"), 100, QStringLiteral("slotTeacher"));
    s.room = planLineField(QStringLiteral("Room or batch (optional)"), 50, QStringLiteral("slotRoom"));
    s.notes = new QPlainTextEdit;
    s.notes->setObjectName(QStringLiteral("slotNotes"));
    s.notes->setPlaceholderText(QStringLiteral("Notes (optional)"));
    s.notes->setFixedHeight(64);
    QPlainTextEdit *notes = s.notes;
    connect(notes, &QPlainTextEdit::textChanged, notes, [notes] {
        if (notes->toPlainText().size() > 500) {
            const QSignalBlocker block(notes);
            notes->setPlainText(notes->toPlainText().left(500));
            notes->moveCursor(QTextCursor::End);
        }
    });
    for (QWidget *w : {static_cast<QWidget *>(s.title), static_cast<QWidget *>(s.teacher), static_cast<QWidget *>(s.room),
                       static_cast<QWidget *>(s.notes)})
        body->addWidget(w);
    QWidget *card = s.card;
    connect(s.remove, &QToolButton::clicked, this, [this, card] {
        for (int i = 0; i < m_slots.size(); ++i)
            if (m_slots[i].card == card)
                removeSlot(i);
    });
    const auto indexOf = [this, card] {
        for (int i = 0; i < m_slots.size(); ++i)
            if (m_slots[i].card == card)
                return i;
        return -1;
    };
    connect(s.setStart, &QPushButton::clicked, this, [this, indexOf] {
        const int i = indexOf();
        pickStart(i, QTime(9, 0));
    });
    connect(s.setEnd, &QPushButton::clicked, this, [this, indexOf] {
        const int i = indexOf();
        const Slot &slot = m_slots[i];
        pickEnd(i, slot.hasStart() ? slot.start->time() : QTime(9, 0));
    });
    QTimeEdit *start = s.start;
    connect(start, &QTimeEdit::editingFinished, this, [this, indexOf, start] { pickStart(indexOf(), start->time()); });
    m_slotColumn->addWidget(s.card);
    m_slots.append(s);
    return m_slots.last();
}

void CreateScheduleScreen::pickStart(int i, const QTime &time)
{
    if (i < 0 || i >= m_slots.size())
        return;
    Slot &s = m_slots[i];
    {
        const QSignalBlocker block(s.start);
        s.start->setTime(time);
    }
    s.setStart->hide();
    s.start->show();
    if (!s.hasEnd() || planMinutes(s.end->time()) <= planMinutes(time))
        pickEnd(i, endAfter(time));
}

void CreateScheduleScreen::pickEnd(int i, const QTime &time)
{
    if (i < 0 || i >= m_slots.size())
        return;
    Slot &s = m_slots[i];
    s.end->setTime(time);
    s.setEnd->hide();
    s.end->show();
}

void CreateScheduleScreen::addSlot()
{
    if (isEditing() || m_slots.size() >= kMaxSlots)
        return;
    const bool follow = m_slots.last().hasEnd();
    const QTime from = m_slots.last().end->time();
    appendSlot();
    if (follow)
        pickStart(int(m_slots.size()) - 1, from);
    renumber();
}

void CreateScheduleScreen::removeSlot(int i)
{
    if (m_slots.size() <= 1 || i < 0 || i >= m_slots.size())
        return;
    const Slot s = m_slots.takeAt(i);
    s.card->deleteLater();
    s.card->hide();
    renumber();
}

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
        if (planMinutes(s.start->time()) >= planMinutes(s.end->time())) {
            toast(prefix + QStringLiteral("End time must be after the start time."));
            return std::nullopt;
        }
        ScheduleEntry e;
        if (m_editing)
            e.id = m_editing->id;
        e.scheduleDate = ScheduleFormat::dateKey(m_date);
        e.startTime = planHhmm(s.start->time());
        e.endTime = planHhmm(s.end->time());
        e.title = s.title->text().trimmed();
        e.teacherName = s.teacher->text().trimmed();
        e.room = s.room->text().trimmed();
        e.notes = s.notes->toPlainText().trimmed();
        out.append(e);
    }
    // Two slots of one day at the same time cannot both happen.
    if (const auto clashes = ScheduleFormat::overlaps(out); !clashes.isEmpty()) {
        toast(QStringLiteral("Slot %1 overlaps slot %2. Choose another time.").arg(clashes.first().second + 1).arg(clashes.first().first + 1));
        return std::nullopt;
    }
    return out;
}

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
        if (!self || !go || m_saving)
            co_return;
    }
    m_saving = true;
    m_share->setEnabled(false);
    const CallInput input = m_editing ? ScheduleCalls::updateInput(entries->first())
                                      : ScheduleCalls::createInput(m_date, *entries);
    CallOptions options;
    options.busy = {m_save};
    const auto outcome = co_await m_calls.run(ScheduleCalls::change, input, options);
    if (outcome.dropped)
        co_return;
    m_saving = false;
    m_share->setEnabled(true);
    if (m_unanswered)
        m_unanswered->sent(outcome.failure);
    if (!outcome)
        co_return;
    if (m_editing) {
        finishSaved();
        co_return;
    }
    showSavedDialog(*entries);
}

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
    new ButtonRing(download, 18, Qt::white, ButtonRing::Place::Icon);
    new ButtonRing(share, 18, kPlanNavy, ButtonRing::Place::Icon);
    popup->setButtonsStacked();
    const QList<QPushButton *> buttons{download, share, cancel};
    connect(download, &QPushButton::clicked, this, [=, this] { runFileAction(true, entries, status, buttons); });
    connect(share, &QPushButton::clicked, this, [=, this] { runFileAction(false, entries, status, buttons); });
    connect(popup, &ModalOverlay::finished, this, [this] { finishSaved(); });
    m_savedDialog = popup;
    popup->present();
}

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
    if (bytes.isEmpty()) {
        notice.failed = true;
    } else if (download) {
        notice = co_await DocumentFiles::keep(this, request, QStringLiteral("Could not download the PDF. Please try again. "));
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
    line->setText(notice.message);
    line->setVisible(!notice.message.isEmpty());
    Theme::setText(line, Tokens::Type::caption, notice.failed ? kPlanDanger : Tokens::mutedText);
}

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

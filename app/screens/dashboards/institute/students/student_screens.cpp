/*
 * Two pages built on the record directory: one records how a student's course ended, the other
 * lists the completed students behind status and date filters. On the first, a card's button opens
 * a dialog over the page, and saving checks the input, sends it, closes the dialog and loads the
 * list again. On the second, every filter change is written to one filter value and goes through
 * applyFilter, which limits the date choosers, hands the page a new record filter and has
 * refreshPanel redraw the panel. The panel's chips, count and date buttons are drawn from that
 * value and the loaded records, so they hold no filter state of their own.
 */
#include "student_screens.h"

#include <QHideEvent>
#include <QPointer>

#include "core/clock.h"
#include "core/json_read.h"
#include "services/auth_service.h"
#include "student_pages.h"
#include "ui/forms/busy_cover.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/kept_room.h"
#include "ui/popup/popup.h"
#include "ui/side_scroll_row.h"
#include "ui/records/record_cards.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The first text of each pair is the radio's label, the second the value sent with the save and
// compared in setStatus. A label can be reworded freely; a changed value changes what the back end
// receives.
const QList<QPair<QString, QString>> kStatuses{
    {QStringLiteral("Completed"), QStringLiteral("completed")},
    {QStringLiteral("Left"), QStringLiteral("left")},
    {QStringLiteral("Not Coming"), QStringLiteral("notcoming")}};

// An invalid day gives an empty string, which completeStudent then turns down as a missing date.
QString isoDay(QDate day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// ---- course completion ----

CompleteStudentScreen::CompleteStudentScreen(QWidget *parent)
    : RecordDirectoryPage(
          [] {
              // This runs before the base class is built, so the handlers cannot capture the page;
              // they use the page they are called with, cast to this class.
              RecordDirectorySetup s = StudentPages::completion();
              // Only a card's "Update Status" opens the modal; a tap elsewhere on it opens nothing.
              s.actions.onOpen = [](RecordDirectoryPage *, const QJsonObject &) {};
              // The button's name is ignored because the setup has a single button,
              // "updateStatus"; a second one would have to be told apart here.
              s.actions.onButton = [](RecordDirectoryPage *page, const QString &, const QJsonObject &record) {
                  if (auto *screen = qobject_cast<CompleteStudentScreen *>(page))
                      screen->showStudentDetails(record);
              };
              return s;
          }(),
          parent),
      m_saves(this, Students::kind().action(QStringLiteral("complete")).texts)
{
    // Fills in the account lines that the setup left blank, the same text for the empty list and
    // for a search without a match. With nobody signed in the blank lines stay.
    if (const std::optional<User> user = AuthService::getCurrentUser()) {
        const QString lines = QStringLiteral("User ID: %1\nUser Email: %2").arg(user->id).arg(user->email);
        states()->setHints(lines, lines);
    }
}

void CompleteStudentScreen::showStudentDetails(const QJsonObject &record)
{
    // Has to come before m_selected is set: closeModal clears it, so the other order would lose
    // the student just chosen.
    closeModal();
    m_selected = record;
    auto *popup = new Popup(this, QStringLiteral("Update Completion Status"));
    popup->setObjectName(QStringLiteral("completionModal"));
    popup->addCloseButton();
    popup->setLimits(400, 0.8);
    // Over the page without a barrier: the cards beside it stay usable, and
    // another card's "Update Status" switches it to that student.
    popup->setLayer(true);
    popup->setDismissible(false);
    QVBoxLayout *lay = popup->body();
    lay->setSpacing(10);
    // The student it is for, in a light box with a person mark.
    auto *box = new QFrame(popup);
    box->setObjectName(QStringLiteral("modalStudentBox"));
    Theme::setStyleRole(box, QStringLiteral("noticeBox"));
    Theme::setRoleColors(box, setup().accent.wash, {}, setup().accent.light);
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 10, 12, 10);
    auto *mark = new QLabel(box);
    mark->setPixmap(Icons::pixmap(MaterialIcon(0xe7fd), setup().accent.strong, 20, devicePixelRatioF())); // person
    boxRow->addWidget(mark);
    auto *who = new QLabel(QStringLiteral("Student: ") + JsonRead::text(record, "name"), box);
    who->setObjectName(QStringLiteral("modalStudent"));
    who->setWordWrap(true);
    boxRow->addWidget(who, 1);
    lay->addWidget(box);
    lay->addWidget(new QLabel(QStringLiteral("Completion Status:"), popup));
    auto *group = new QButtonGroup(popup);
    auto *radios = new QHBoxLayout;
    for (int i = 0; i < kStatuses.size(); ++i) {
        auto *radio = new QRadioButton(kStatuses.at(i).first, popup);
        // The value travels on the radio itself, where status() and setStatus() read it, so
        // neither depends on the order of the radios.
        radio->setProperty("status", kStatuses.at(i).second);
        group->addButton(radio, i);
        radios->addWidget(radio);
    }
    lay->addLayout(radios);
    // m_statuses, m_date, m_remarks and m_save point at widgets that belong to this dialog, so
    // completeStudent looks at m_modal before it reads them. The group is stored before setStatus
    // is called below, which does nothing without it.
    m_statuses = group;
    // The mark is part of the label's words; the save checks the day itself.
    auto *date = new PickerField(FormField::Kind::Date, QStringLiteral("completionDate"), QStringLiteral("Completion Date *"), popup);
    date->setRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    lay->addWidget(date);
    m_date = date;
    auto *remarks = new TextField(FormField::Kind::MultiLine, QStringLiteral("remarks"), QStringLiteral("Remarks"), popup);
    remarks->setVisibleLines(3);
    lay->addWidget(remarks);
    m_remarks = remarks;
    // Across the card, in green; the dialog stays open until the save is answered.
    QPointer<CompleteStudentScreen> self(this);
    // The dialog keeps this callback, so it holds the page through a QPointer and does nothing
    // once the page is gone.
    QPushButton *save = popup->addButton(QStringLiteral("Save Status"), [self] {
        if (self)
            self->completeStudent();
    }, false, false);
    save->setObjectName(QStringLiteral("saveStatus"));
    Theme::setStyleRole(save, QStringLiteral("promptFilled"));
    Theme::setRoleColors(save, Tokens::success, Tokens::success.darker(110));
    save->setMinimumHeight(44);
    popup->setButtonsAcross();
    m_save = save;
    // The status "completed" and today's date to start with.
    setStatus(QStringLiteral("completed"));
    date->setValue(isoDay(Clock::now().date()));
    // The comparison matters when one card's dialog replaces another's: should the old dialog's
    // signal arrive after the new one is in place, it must not wipe the new dialog and its
    // student. The captured pointer is only compared, not followed.
    connect(popup, &ModalOverlay::finished, this, [this, popup] {
        if (m_modal == popup) {
            m_modal = nullptr;
            m_selected = {};
        }
    });
    m_modal = popup;
    popup->present();
}

// Members still exist while this body runs, so the handler connected to the dialog's finished
// signal can still write to them.
CompleteStudentScreen::~CompleteStudentScreen()
{
    if (m_modal)
        m_modal->finish();
}

// The dialog is the page's: it goes when another page covers this one or it is left.
void CompleteStudentScreen::hideEvent(QHideEvent *event)
{
    // A spontaneous hide comes from the window system, as when the window is minimised; the dialog
    // and what was typed in it survive that.
    if (!event->spontaneous())
        closeModal();
    RecordDirectoryPage::hideEvent(event);
}

// Ends the dialog and forgets its student. The finished handler may already have cleared both
// fields; they are cleared here as well, so the result does not depend on when that signal
// arrives. With no dialog open, only the fields are reset.
void CompleteStudentScreen::closeModal()
{
    if (m_modal)
        m_modal->finish();
    m_modal = nullptr;
    m_selected = {};
}

// Empty when no dialog has been built or no radio is checked; completeStudent takes an empty
// status as a choice not made.
QString CompleteStudentScreen::status() const
{
    if (!m_statuses || !m_statuses->checkedButton())
        return {};
    return m_statuses->checkedButton()->property("status").toString();
}

// Checking one radio unchecks the others, as a button group is exclusive by default. A value that
// no radio carries, say "paused", leaves the present choice alone.
void CompleteStudentScreen::setStatus(const QString &status)
{
    if (!m_statuses)
        return;
    for (QAbstractButton *b : m_statuses->buttons())
        if (b->property("status").toString() == status)
            b->setChecked(true);
}

// Checks the dialog's input, sends it and waits for the answer. Without an open dialog or a record
// with an id it returns silently; a missing date or status is told to the user, and the dialog
// stays as it was. The date is checked first, so with both missing only the date is mentioned.
QCoro::Task<> CompleteStudentScreen::completeStudent()
{
    const auto id = RecordKinds::idOf(Students::kind(), m_selected);
    if (!m_modal || !id)
        co_return;
    if (m_date->value().trimmed().isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Completion date is required"));
        co_return;
    }
    if (status().isEmpty()) {
        RecordSession::showError(this, QStringLiteral("Please select a status"));
        co_return;
    }
    // Everything is read from the widgets before the wait below, so what is sent does not depend
    // on the dialog still being there.
    RecordInput in;
    in.id = *id;
    in.values = {{QStringLiteral("status"), status()},
                 {QStringLiteral("completionDate"), m_date->value().trimmed()},
                 {QStringLiteral("remarks"), m_remarks->value()}};
    const RecordCall &call = Students::kind().action(QStringLiteral("complete"));
    const QList<QWidget *> busy{m_save};
    // A progress card over the whole window until the answer: nothing else
    // is pressed meanwhile, a second save least of all.
    QPointer<BusyCover> cover = new BusyCover(window(), QString(), BusyCover::Look::Card);
    // The cover is a child of the window, not of the page, so it would outlive a page destroyed
    // during the save and keep the window covered; the connection to destroyed below removes it in
    // that case.
    cover->setObjectName(QStringLiteral("savingCover"));
    cover->textLabel()->hide();
    cover->show();
    cover->raise();
    connect(this, &QObject::destroyed, cover, &QObject::deleteLater);
    const auto outcome = co_await RecordSession::run(m_saves, this, Students::kind(), call, in, QStringLiteral("complete"), busy);
    // The cover goes before the outcome is looked at, so a failed or dropped save uncovers the
    // window too. If the window or the page has already taken it along, the QPointer is null and
    // the delete does nothing.
    delete cover;
    if (outcome.dropped || !outcome)
        co_return; // a failure keeps the dialog open with its values
    // From here on the page is used again, which is why a dropped outcome has returned above. The
    // dialog closes before the reload, so it does not stay open over a list that is being
    // replaced.
    RecordSession::showSuccess(this, call.success);
    closeModal();
    co_await loadRecords();
}

// ---- completed students ----

namespace {
// The Filters mark: a tuning mark while the sections are closed, a
// filter-off mark while they are open, a red dot on it while a filter is set.
QIcon filtersMark(bool open, bool marked, qreal dpr)
{
    // The mark is 22 wide and the dot covers 15 to 22 across and 1 to 8 down, which puts it in the
    // top right corner; another mark size needs other numbers. The dot is painted into the
    // picture, so each change of state needs a new icon.
    QPixmap mark = Icons::pixmap(open ? Icons::filterAltOff : MaterialIcon(0xe429), Tokens::Forms::icon, 22, dpr); // tune
    if (marked) {
        QPainter p(&mark);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Tokens::error);
        p.drawEllipse(QRectF(15, 1, 7, 7));
    }
    return QIcon(mark);
}
} // namespace

// Builds the panel first, connects the signals next and sets the empty filter last, because the
// setters end in applyFilter and refreshPanel, which use every widget made here.
CompleteStudentDataScreen::CompleteStudentDataScreen(QWidget *parent)
    : RecordDirectoryPage(StudentPages::completed(), parent)
{
    const Tokens::Accent &accent = setup().accent;
    // "Filters" inside the search field's end opens and closes the sections.
    m_toggle = searchField()->addAction(filtersMark(false, false, devicePixelRatioF()), QLineEdit::TrailingPosition);
    m_toggle->setObjectName(QStringLiteral("toggleFilters"));
    m_toggle->setToolTip(QStringLiteral("Filters"));
    m_toggle->setCheckable(true);

    auto *holder = new QWidget;
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(16, 12, 16, 4);
    m_panel = new QWidget(holder);
    m_panel->setObjectName(QStringLiteral("filterPanel"));
    m_panel->setMaximumWidth(600);
    centre->addWidget(m_panel);
    auto *v = new QVBoxLayout(m_panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    m_sections = new QWidget(m_panel);
    m_sections->setObjectName(QStringLiteral("filterSections"));
    auto *sv = new QVBoxLayout(m_sections);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->setSpacing(8);
    const auto heading = [this](const QString &text) {
        auto *label = new QLabel(text, m_sections);
        Theme::setText(label, Tokens::Type::label, Tokens::Forms::ink);
        return label;
    };
    sv->addWidget(heading(QStringLiteral("Status")));
    m_chips = new SideScrollRow(m_sections);
    m_chips->setObjectName(QStringLiteral("statusChips"));
    sv->addWidget(m_chips);
    sv->addWidget(heading(QStringLiteral("Completion Date")));
    auto *dates = new QHBoxLayout;
    dates->setSpacing(8);
    // Each date a button: its label in grey while empty, the day tinted with
    // a small cross that clears it alone once set; the chooser behind it.
    const auto dateButton = [this, dates, &accent](const QString &name, const QString &label, const QString &help,
                                                   PickerField *&field, QToolButton *&button, QToolButton *&clear) {
        // field, button and clear are references to the page's own pointers, so this one lambda
        // fills both the "from" and the "to" set. The field stays hidden: it holds the day and
        // opens the chooser, while the button shows the day.
        field = new PickerField(FormField::Kind::Date, name, help, m_sections);
        field->setLabelInPicker(true);
        field->hide();
        button = new QToolButton(m_sections);
        button->setText(label);
        button->setObjectName(name + QStringLiteral("Date"));
        // Kept beside the text because a chosen day replaces the text; refreshPanel takes the
        // label from here once the day is cleared.
        button->setProperty("label", label);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(36);
        button->setIcon(Icons::icon(MaterialIcon(0xe916), accent.strong, 16)); // date range
        Theme::setStyleRole(button, QStringLiteral("filterChip"));
        // The cross inside the button's end.
        clear = new QToolButton(button);
        // The cross is a child of the button and takes its own clicks, so clearing a day does not
        // open the chooser as well.
        clear->setObjectName(name + QStringLiteral("Clear"));
        clear->setToolTip(QStringLiteral("Clear"));
        clear->setIcon(Icons::close.toIcon(Tokens::Forms::icon, 14));
        clear->setAutoRaise(true);
        clear->setCursor(Qt::PointingHandCursor);
        auto *inside = new QHBoxLayout(button);
        inside->setContentsMargins(0, 0, 6, 0);
        inside->addStretch(1);
        inside->addWidget(clear, 0, Qt::AlignVCenter);
        dates->addWidget(button, 1);
        field->setPlacedBy(button);
        connect(button, &QToolButton::clicked, field, &PickerField::openPicker);
    };
    dateButton(QStringLiteral("from"), QStringLiteral("From date"), QStringLiteral("Select From Date"), m_fromField, m_fromButton,
               m_fromClear);
    // At this point the row holds only the "from" button, so place 1 is right after it; the "to"
    // button is then appended as the third.
    dates->insertWidget(1, new QLabel(QStringLiteral("to"), m_sections));
    dateButton(QStringLiteral("to"), QStringLiteral("To date"), QStringLiteral("Select To Date"), m_toField, m_toButton, m_toClear);
    sv->addLayout(dates);
    v->addWidget(m_sections);
    // Set by hand because toggled fires only on a change, and the action starts unchecked.
    m_sections->setVisible(false);

    auto *countRow = new QHBoxLayout;
    m_count = new QLabel(m_panel);
    m_count->setObjectName(QStringLiteral("countLine"));
    Theme::setText(m_count, Tokens::Type::label, Tokens::Forms::label);
    m_clear = new QPushButton(QStringLiteral("Clear filters"), m_panel);
    m_clear->setObjectName(QStringLiteral("clearFilters"));
    m_clear->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(m_clear, QStringLiteral("dialogDanger"));
    // Its room kept while no filter is on: the cards under it stay put as it comes and goes.
    keepRoomWhenHidden(m_clear);
    countRow->addWidget(m_count, 1);
    countRow->addWidget(m_clear);
    v->addLayout(countRow);
    placeAboveCards(holder);
    coverWhileLoading(m_count);

    // Both a click and openFilters arrive here through the action's checked state, so the sections
    // and the mark cannot disagree with it.
    connect(m_toggle, &QAction::toggled, this, [this](bool open) {
        m_sections->setVisible(open);
        refreshPanel();
    });
    connect(m_clear, &QPushButton::clicked, this, &CompleteStudentDataScreen::clearFilters);
    // The field hands over its day as text; text that does not parse becomes an invalid date,
    // which setFrom takes as no bound.
    connect(m_fromField, &FormField::edited, this, [this](const QString &text) {
        setFrom(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")));
    });
    connect(m_toField, &FormField::edited, this, [this](const QString &text) {
        setTo(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")));
    });
    connect(m_fromClear, &QToolButton::clicked, this, [this] { setFrom(std::nullopt); });
    connect(m_toClear, &QToolButton::clicked, this, [this] { setTo(std::nullopt); });
    // Loading and searching change the counts, and loading can change the chips, without any
    // filter being touched, so the panel follows this signal too.
    connect(this, &RecordDirectoryPage::shownChanged, this, &CompleteStudentDataScreen::refreshPanel);
    // Setting no bound is not idle: it runs applyFilter, which gives the choosers their ranges and
    // the page its filter.
    setFrom(std::nullopt);
    setTo(std::nullopt);
    refreshPanel();
}

// Trimmed and lowered, so " Left " becomes "left"; refreshPanel finds the chosen chip by exact
// comparison with this value. An empty status stands for "All".
void CompleteStudentDataScreen::setStatusFilter(const QString &status)
{
    m_filter.status = status.trimmed().toLower();
    applyFilter();
}

// An invalid day counts as none, so m_filter holds either a valid day or nothing, and the code
// that reads it need not check again.
void CompleteStudentDataScreen::setFrom(std::optional<QDate> day)
{
    m_filter.from = day && day->isValid() ? day : std::nullopt;
    applyFilter();
}

void CompleteStudentDataScreen::setTo(std::optional<QDate> day)
{
    m_filter.to = day && day->isValid() ? day : std::nullopt;
    applyFilter();
}

// All three parts are reset before the one applyFilter call, so no half-cleared filter reaches the
// list. The search text is left as it is.
void CompleteStudentDataScreen::clearFilters()
{
    m_filter.status.clear();
    m_filter.from.reset();
    m_filter.to.reset();
    applyFilter();
}

void CompleteStudentDataScreen::openFilters(bool open)
{
    m_toggle->setChecked(open);
}

bool CompleteStudentDataScreen::filtersOpen() const
{
    return m_toggle->isChecked();
}

void CompleteStudentDataScreen::applyFilter()
{
    // Each bound limits the other's choices; the latest is the end of next
    // year; each chooser opens on its day, else on today brought into range.
    const QDate earliest(2000, 1, 1), latest(Clock::now().date().year() + 1, 12, 31), today = Clock::now().date();
    const QDate fromLast = m_filter.to.value_or(latest), toFirst = m_filter.from.value_or(earliest);
    m_fromField->setRange(earliest, fromLast);
    m_toField->setRange(toFirst, latest);
    // With "to" set to a day last month, "from" may go no later than that day; today lies past it
    // and is brought back to it, so the chooser opens there. qBound needs its upper end not to be
    // below its lower one, and qMax sees to that even for a bound outside the usual range.
    m_fromField->setOpenOn(qBound(earliest, today, qMax(earliest, fromLast)));
    m_toField->setOpenOn(qBound(toFirst, today, qMax(toFirst, latest)));
    // The hidden fields are written back from m_filter, so a day cleared by its cross or by "Clear
    // filters" does not linger in the chooser.
    m_fromField->setValue(m_filter.from ? m_filter.from->toString(QStringLiteral("yyyy-MM-dd")) : QString());
    m_toField->setValue(m_filter.to ? m_filter.to->toString(QStringLiteral("yyyy-MM-dd")) : QString());
    // The predicate owns a copy, so it depends neither on the page's member nor on later changes
    // to it; each change installs a new predicate through this method.
    const Students::CompletedFilter filter = m_filter;
    setRecordFilter([filter](const QJsonObject &record) { return filter.accepts(record); }, filter.active());
    refreshPanel();
}

QString CompleteStudentDataScreen::countText() const
{
    return m_count->text();
}

// "All" comes first, then the statuses in the order of Students::statusOptions.
QStringList CompleteStudentDataScreen::chipLabels() const
{
    QStringList out;
    for (QToolButton *b : m_chipButtons)
        out.append(b->text());
    return out;
}

QString CompleteStudentDataScreen::dateButtonText(bool from) const
{
    return (from ? m_fromButton : m_toButton)->text();
}

// Redraws the panel from m_filter, the toggle and the loaded records and changes no filter, so it
// can be called after any change. It does nothing until the count line exists.
void CompleteStudentDataScreen::refreshPanel()
{
    if (!m_count)
        return;
    const Tokens::Accent &accent = setup().accent;
    m_count->setText(QStringLiteral("Showing %1 of %2").arg(shownCount()).arg(loadedCount()));
    m_clear->setVisible(m_filter.active());
    m_toggle->setIcon(filtersMark(m_toggle->isChecked(), m_filter.active(), devicePixelRatioF()));
    // The chips come from every record loaded, whatever the filters and the search leave.
    const QStringList options = Students::statusOptions(model()->records());
    // Chips are rebuilt only when the statuses differ, or on the first pass, when "All" is needed
    // even without records. This also runs inside a chip's own click; since filtering does not
    // alter the loaded records, the options stay equal and the clicked chip is not deleted while
    // its signal is being handled.
    if (options != m_options || m_chipButtons.isEmpty()) {
        m_options = options;
        qDeleteAll(m_chipButtons);
        m_chipButtons.clear();
        QStringList values{QString()};
        values += options;
        for (const QString &value : values) {
            auto *chip = new QToolButton;
            chip->setText(value.isEmpty() ? QStringLiteral("All") : Students::statusLabel(value));
            chip->setObjectName(QStringLiteral("statusChip"));
            chip->setCheckable(true);
            chip->setCursor(Qt::PointingHandCursor);
            chip->setProperty("status", value);
            Theme::setStyleRole(chip, QStringLiteral("filterChip"));
            connect(chip, &QToolButton::clicked, this, [this, value] { setStatusFilter(value); });
            m_chips->addWidget(chip);
            m_chipButtons.append(chip);
        }
    }
    for (QToolButton *chip : std::as_const(m_chipButtons)) {
        const bool chosen = chip->property("status").toString() == m_filter.status;
        // Set on every pass because the chips are checkable one by one, outside a group: a click
        // on the chosen chip unchecks it, and this checks it again.
        chip->setChecked(chosen);
        if (chosen)
            Theme::setRoleColors(chip, accent.strong, accent.deep, accent.strong, Tokens::white);
        else
            Theme::setRoleColors(chip, Tokens::alpha(Tokens::white, 200), accent.wash, Tokens::Forms::fieldBorder, Tokens::Forms::ink);
    }
    // The date buttons: the label in grey, or the day as dd-MM-yyyy tinted.
    const auto showDate = [&accent](QToolButton *button, QToolButton *clear, const std::optional<QDate> &day) {
        // The day order here is for reading only; the fields and their parsing keep yyyy-MM-dd, so
        // this text must not be read back as a date.
        button->setText(day ? day->toString(QStringLiteral("dd-MM-yyyy")) : button->property("label").toString());
        Theme::setRoleColors(button, day ? accent.wash : Tokens::white, accent.wash, day ? accent.light : Tokens::Forms::fieldBorder,
                             day ? accent.strong : Tokens::Forms::hint);
        clear->setVisible(bool(day));
    };
    showDate(m_fromButton, m_fromClear, m_filter.from);
    showDate(m_toButton, m_toClear, m_filter.to);
}

#include "moc_student_screens.cpp"

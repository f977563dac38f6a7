/*
 * Runs the attendance screens: marking a day, reading a day or a month, and one person's monthly
 * report. They share one base, which loads the list of people the first time the frame is shown
 * and then hands over to the derived page's peopleLoaded, where the mark and view pages ask for
 * their marks. Each request goes through runMarks, and the answer fills table models that sit
 * behind name filters. The work is done in coroutines, so after each await a page checks that it
 * still exists, and the day and month loads also check that the date they asked for is still
 * chosen. Loading, failure and empty results appear in an AttendanceState strip, whose Retry
 * starts the load again.
 */
#include "attendance_pages.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "ui/connection_watch.h"
#include "ui/forms/form_page.h"
#include "ui/navigator.h"
#include "ui/records/record_session.h"
#include "ui/screen_catalogue.h"
#include "ui/snack_bar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The conversion to local time comes before the date is taken, because the two can differ: at
// UTC+05:30, 20:00 UTC on the 4th is already 01:30 on the 5th.
QDate attendanceToday()
{
    return Clock::now().toLocalTime().date();
}

// The view does not take ownership of the model, so callers parent it to the page. setModel also
// creates the selection model, so a connection to selectionModel() has to be made after this
// returns and is lost if another model is set.
QTableView *attendanceTable(QAbstractItemModel *model, QWidget *parent)
{
    auto *t = new QTableView(parent);
    t->setModel(model);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->setAlternatingRowColors(true);
    t->setShowGrid(false);
    t->horizontalHeader()->setStretchLastSection(true);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    t->verticalHeader()->setDefaultSectionSize(36);
    return t;
}

// The range is set before the date, and today is the latest day that can be picked, so no page
// using this editor asks for or marks a future day.
QDateEdit *attendanceDateEdit(const QDate &earliest, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    d->setMinimumDate(earliest);
    d->setMaximumDate(attendanceToday());
    d->setDate(attendanceToday());
    d->setMinimumWidth(150);
    return d;
}

// Works on a copy of the button's palette, so the roles not set here keep their colours. The text
// is white whatever the colour, so a status colour has to be dark enough to read against.
void attendanceTint(QPushButton *b, const QColor &color)
{
    QPalette p = b->palette();
    p.setColor(QPalette::Button, color);
    p.setColor(QPalette::ButtonText, QColor(Qt::white));
    b->setPalette(p);
}

} // namespace

// ---- filter and state ----

void AttendanceFilter::setText(const QString &text)
{
    m_text = text.trimmed();
    invalidateFilter();
}

void AttendanceFilter::setCheckedInOnly(bool on)
{
    m_checkedInOnly = on;
    invalidateFilter();
}

// A row must pass both tests. The name is read from column 0, so a source model has to keep it
// there, and an empty search text lets every name through.
bool AttendanceFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex name = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!m_text.isEmpty() && !name.data().toString().contains(m_text, Qt::CaseInsensitive))
        return false;
    if (m_checkedInOnly) {
        // The checked-in test needs the marks, which the day model holds. Over another model, such
        // as the month's, the cast gives null and the option has no effect.
        auto *day = qobject_cast<AttendanceDayModel *>(sourceModel());
        if (day) {
            const AttendanceMark mark = day->markOf(name.data(AttendanceDayModel::PersonIdRole).toString());
            if (!mark.checkedIn)
                return false;
        }
    }
    return true;
}

AttendanceState::AttendanceState(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    m_retry = new QPushButton(QStringLiteral("Retry"), this);
    m_retry->setProperty("kind", "primary");
    row->addWidget(m_label, 1);
    row->addWidget(m_retry);
    connect(m_retry, &QPushButton::clicked, this, &AttendanceState::retryRequested);
    clear();
}

void AttendanceState::loading(const QString &text)
{
    m_label->setText(text);
    m_retry->hide();
    show();
}

void AttendanceState::failed(const QString &text)
{
    m_label->setText(text);
    m_retry->show();
    show();
}

void AttendanceState::empty(const QString &text)
{
    m_label->setText(text);
    m_retry->hide();
    show();
}

void AttendanceState::clear()
{
    m_label->clear();
    m_retry->hide();
    hide();
}

// isHidden is true only when the widget itself was hidden, unlike !isVisible, which also holds
// while the window is not on screen yet. The text can therefore be read before the page is shown.
QString AttendanceState::text() const
{
    return isHidden() ? QString() : m_label->text();
}

// ---- one person's month ----

AttendanceRecordsView::AttendanceRecordsView(const QList<AttendanceStatus> &statuses, bool times, QWidget *parent)
    : QWidget(parent)
    , m_statuses(statuses)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    m_model = new AttendanceRecordsModel(statuses, this);
    m_model->setShowTimes(times);
    m_table = attendanceTable(m_model, this);
    column->addWidget(m_summary);
    column->addWidget(m_table, 1);
}

// Builds one line such as "Days marked 20  ·  Present 18 · Absent 2  ·  Attendance 90.0%". The
// share is left out when no percentage is given, and the whole line gives way to a plain sentence
// when there are no records.
void AttendanceRecordsView::setRecords(const QList<AttendanceMark> &records, std::optional<double> percentage)
{
    m_model->setRecords(records);
    QString text = AttendanceText::counts(m_statuses, AttendanceRules::countByStatus(records), false);
    text = QStringLiteral("Days marked %1  ·  ").arg(records.size()) + text;
    // Only %1 is a placeholder; the percent sign after it stays as text. The C locale keeps a
    // point as the decimal mark, so 91.666 reads 91.7% on every system.
    if (percentage)
        text += QStringLiteral("  ·  Attendance %1%").arg(QLocale::c().toString(*percentage, 'f', 1));
    m_summary->setText(records.isEmpty() ? QStringLiteral("No attendance records for this month") : text);
}

QString AttendanceRecordsView::summary() const
{
    return m_summary->text();
}

// ---- what the pages share ----

AttendancePageBase::AttendancePageBase(AttendanceSetup setup, QWidget *parent)
    : QWidget(parent)
    , m_setup(std::move(setup))
    , m_calls(this, m_setup.people.texts)
{
    // The setup argument has been moved from by now, so this constructor and those of the derived
    // pages read m_setup instead.
    setObjectName(m_setup.screenName);
    m_frame = FormPageFrame::fill(this, m_setup.title);
    connect(m_frame, &FormPageFrame::backRequested, this, [this] {
        RecordSession::leave(this, m_setup.backTo.isEmpty() ? RecordLeave::pop() : RecordLeave::resetTo(m_setup.backTo),
                             m_setup.kind);
    });
    // Loading waits for the first showing because start() ends in peopleLoaded, which belongs to
    // the derived page; during this constructor that part does not exist yet. m_started keeps a
    // later firstShown from loading again and tells the date handlers that loading has begun.
    connect(m_frame, &FormPageFrame::firstShown, this, [this] {
        if (!m_started) {
            m_started = true;
            start();
        }
    });
    // Made without a parent: each derived page adds it to its own layout, which adopts it once the
    // body is set.
    m_state = new AttendanceState;
    // Retry runs the whole chain, people first, even when only the marks failed to load. A QCoro
    // task starts running when called, so it needs no co_await here.
    connect(m_state, &AttendanceState::retryRequested, this, [this] { start(); });
    if (m_setup.connection) {
        m_connection = new ConnectionWatch(this, *m_setup.connection);
        if (m_connection->mark())
            m_frame->header()->addTrailing(m_connection->mark());
        // What could not load while offline loads now.
        connect(m_connection, &ConnectionWatch::restored, this, [this] {
            // A page never shown has nothing to catch up on, since its first showing will load it.
            // After that, a page without people starts from the beginning, and one that has them
            // reloads only what its connectionRestored asks for.
            if (!m_started)
                return;
            if (!m_peopleLoaded)
                start();
            else
                connectionRestored();
        });
    }
}

// Gives false when the setup names no connection, so such a page goes on to make its calls and
// lets them fail by themselves.
bool AttendancePageBase::refuseIfOffline()
{
    return m_connection && m_connection->refuseIfOffline();
}

// Inserting at index 0 puts the banner above everything already in the column, so this can be
// called after the rest of the body is laid out. It does nothing without a connection or a banner.
void AttendancePageBase::addConnectionBanner(QVBoxLayout *column)
{
    if (m_connection && m_connection->banner())
        column->insertWidget(0, m_connection->banner());
}

// peopleLoaded runs only after a successful load, and an empty list counts as one. The page can be
// destroyed during the await, so the guarded pointer is tested before any member is used again.
QCoro::Task<> AttendancePageBase::start()
{
    QPointer<AttendancePageBase> self(this);
    const bool loaded = co_await loadPeople();
    if (!self || !loaded)
        co_return;
    co_await peopleLoaded();
}

AttendanceQuery AttendancePageBase::baseQuery() const
{
    return queryFor(m_people);
}

// Without a current session the user fields stay empty while the ids are still filled in. It reads
// no page state, so it serves any list of people; the dates, person and status are added by the
// caller.
AttendanceQuery AttendancePageBase::queryFor(const QList<AttendancePerson> &people)
{
    AttendanceQuery q;
    if (const auto me = RecordSession::current()) {
        q.userId = me->userId;
        q.email = me->email;
    }
    for (const AttendancePerson &p : people)
        q.ids.append(p.id);
    return q;
}

// Turns the answer's rows into people, keeping their order. A row whose id is missing, unreadable
// or below 1 is skipped, because marks are matched to people by that id.
QList<AttendancePerson> AttendancePageBase::peopleOf(const AttendancePeopleCall &call, const QList<QJsonObject> &rows)
{
    QList<AttendancePerson> out;
    for (const QJsonObject &row : rows) {
        const auto id = JsonRead::numberOrDigits(row.value(call.idKey));
        if (!id || *id < 1)
            continue;
        AttendancePerson p;
        // The id is rebuilt from the number, so 7 and the digits "7" give the same key for
        // matching marks.
        p.id = QString::number(*id);
        p.name = JsonRead::text(row, call.nameKey).trimmed();
        QStringList detail;
        for (const QString &key : call.detailKeys) {
            const QString t = JsonRead::text(row, key).trimmed();
            // Some values arrive as the word "null"; those are dropped like empty ones, so the
            // joined line has no stray separators.
            if (!t.isEmpty() && t.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0)
                detail.append(t);
        }
        p.detail = detail.join(QStringLiteral(" · "));
        // Only the first ten characters are parsed, so a date with a time works too:
        // "2024-03-05T00:00:00" is cut to "2024-03-05". Without a key, or with text that is no
        // date, joined stays an invalid date.
        if (!call.joinedKey.isEmpty())
            p.joined = QDate::fromString(JsonRead::text(row, call.joinedKey).trimmed().left(10), Qt::ISODate);
        p.record = row;
        out.append(p);
    }
    return out;
}

// Gives true only when m_people holds a fresh answer. Every failure leaves the former list
// untouched and, unless the session or page is gone or the call was dropped, puts its reason in
// the state strip with Retry.
QCoro::Task<bool> AttendancePageBase::loadPeople()
{
    QPointer<AttendancePageBase> self(this);
    const auto me = co_await RecordSession::orLoseSession(this, m_setup.people.texts.sessionExpired);
    if (!self || !me)
        co_return false;
    if (m_connection && !m_connection->isOnline()) {
        // Nothing is asked offline; the list loads when the connection returns.
        m_state->failed(QStringLiteral("The %1 load when the connection returns.").arg(m_setup.peopleWord));
        co_return false;
    }
    m_state->loading();
    AttendanceQuery q = baseQuery();
    CallInput input = m_setup.people.input(q);
    CallOptions options;
    options.slot = QStringLiteral("people");
    // The failure message is shown in the state strip below, so the call is told not to show it as
    // well.
    options.showErrors = false;
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(m_setup.people.shape, input, options);
    if (outcome.dropped || !self)
        co_return false;
    if (!outcome) {
        m_state->failed(outcome.failure.message);
        co_return false;
    }
    const auto rows = JsonRead::objects(outcome.value->value(m_setup.people.answerKey));
    if (!rows) {
        m_state->failed(QStringLiteral("The %1 could not be read.").arg(m_setup.peopleWord));
        co_return false;
    }
    m_people = peopleOf(m_setup.people, *rows);
    // Set for an empty list too: the question was answered, so a returning connection need not ask
    // for the people again.
    m_peopleLoaded = true;
    if (m_people.isEmpty())
        m_state->empty(QStringLiteral("No %1 found").arg(m_setup.peopleWord));
    else
        m_state->clear();
    co_return true;
}

// Runs one marks call and reads its answer. Both a dropped call and a failure give nullopt, so
// callers must look at dropped first: a dropped call ends quietly, a failure is reported. The
// arguments are taken by value because the coroutine outlives the statement that calls it, and
// dropped must point into the awaiting caller's frame, which stays alive meanwhile.
QCoro::Task<std::optional<QList<AttendanceEntry>>> AttendancePageBase::runMarks(AttendanceMarksCall call, AttendanceQuery query,
                                                                               QString slot, bool *dropped)
{
    QPointer<AttendancePageBase> self(this);
    *dropped = false;
    CallInput input = call.input(query);
    CallOptions options;
    options.slot = slot;
    options.texts = call.texts;
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(call.shape, input, options);
    if (outcome.dropped || !self) {
        *dropped = true;
        co_return std::nullopt;
    }
    if (!outcome)
        co_return std::nullopt;
    // The reader gets the query as well as the answer. When it cannot make sense of the answer the
    // user is told here, and the caller then treats the empty result like any other failure.
    auto entries = call.read(*outcome.value, query);
    if (!entries)
        RecordSession::showError(this, QStringLiteral("The attendance answer could not be read."));
    co_return entries;
}

// ---- marking ----

AttendanceMarkPage::AttendanceMarkPage(AttendanceSetup setup, QWidget *parent)
    : AttendancePageBase(std::move(setup), parent)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Date")));
    m_date = attendanceDateEdit(m_setup.earliest, body);
    top->addWidget(m_date);
    m_search = new QLineEdit(body);
    m_search->setPlaceholderText(QStringLiteral("Search by name"));
    m_search->setClearButtonEnabled(true);
    top->addWidget(m_search, 1);
    if (m_setup.checkInOut) {
        m_checkedInOnly = new QCheckBox(QStringLiteral("View Checked-In Employees"), body);
        top->addWidget(m_checkedInOnly);
    }
    column->addLayout(top);
    column->addWidget(m_state);

    m_model = new AttendanceDayModel(m_setup.statuses, this);
    m_model->setShowCheckState(m_setup.checkInOut);
    m_filter = new AttendanceFilter(this);
    m_filter->setSourceModel(m_model);
    m_table = attendanceTable(m_filter, body);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    column->addWidget(m_table, 1);
    m_summary = new QLabel(body);
    m_summary->setWordWrap(true);
    column->addWidget(m_summary);

    auto *actions = new QHBoxLayout;
    m_statusGroup = new QButtonGroup(this);
    m_statusGroup->setExclusive(true);
    for (const AttendanceStatus &s : m_setup.statuses) {
        auto *b = new QPushButton(s.label, body);
        b->setCheckable(true);
        // The key is kept in the object name, which is how statusButton finds the button and
        // chosenStatus reads the key back. Changing the prefix means changing both.
        b->setObjectName(QStringLiteral("status_") + s.key);
        attendanceTint(b, s.color);
        m_statusGroup->addButton(b);
        actions->addWidget(b);
        // The chosen status carries a tick, whatever the style draws for a checked button.
        connect(b, &QPushButton::toggled, b, [b, label = s.label](bool on) {
            b->setText(on ? QStringLiteral("\u2713 ") + label : label);
        });
        // Present is chosen at the start when the setup has it, otherwise the first status below.
        // This comes after the toggled connection, so the starting button gets its tick too.
        if (s.key == QLatin1String("present"))
            b->setChecked(true);
    }
    if (!m_statusGroup->checkedButton() && !m_statusGroup->buttons().isEmpty())
        m_statusGroup->buttons().first()->setChecked(true);
    actions->addSpacing(12);
    m_timeLabel = new QLabel(QStringLiteral("Time"), body);
    actions->addWidget(m_timeLabel);
    m_time = new QTimeEdit(body);
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    actions->addWidget(m_time);
    actions->addStretch(1);
    m_hint = new QLabel(QStringLiteral("Select %1 in the list to mark them").arg(m_setup.peopleWord), body);
    actions->addWidget(m_hint);
    m_mark = new QPushButton(m_setup.markButton, body);
    m_mark->setProperty("kind", "primary");
    actions->addWidget(m_mark);
    if (m_setup.checkInOut) {
        m_checkOut = new QPushButton(QStringLiteral("Check Out"), body);
        m_checkOut->setProperty("kind", "primary");
        actions->addWidget(m_checkOut);
    }
    column->addLayout(actions);
    m_frame->setBody(body);

    // The starting time is set before timeChanged is connected, so it does not count as the user's
    // own.
    setDefaultTime();
    connect(m_time, &QTimeEdit::timeChanged, this, [this] {
        if (!m_settingTime)
            m_timeTouched = true;
    });
    connect(m_date, &QDateEdit::dateChanged, this, [this] { dateChanged(); });
    connect(m_search, &QLineEdit::textChanged, m_filter, &AttendanceFilter::setText);
    if (m_checkedInOnly)
        connect(m_checkedInOnly, &QCheckBox::toggled, m_filter, &AttendanceFilter::setCheckedInOnly);
    // buttonClicked comes only from the user's clicks, not from setChecked, so the starting choice
    // is taken up by the refreshControls call at the end of this constructor.
    connect(m_statusGroup, &QButtonGroup::buttonClicked, this, [this] { refreshControls(); });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { refreshControls(); });
    connect(m_mark, &QPushButton::clicked, this, [this] { markSelected(); });
    if (m_checkOut)
        connect(m_checkOut, &QPushButton::clicked, this, [this] { checkOutSelected(); });
    // The handler reaches the buttons, labels and model, so it is set only once they all exist.
    m_calls.setBusyHandler([this] { refreshControls(); });
    refreshControls();
}

QPushButton *AttendanceMarkPage::statusButton(const QString &key) const
{
    return findChild<QPushButton *>(QStringLiteral("status_") + key);
}

// People go into the model before their marks, so the counts made at the end of loadDay cover the
// full list.
QCoro::Task<> AttendanceMarkPage::peopleLoaded()
{
    m_model->setPeople(m_people);
    co_await loadDay();
}

// Sets the time offered for the chosen date: the clock for today, 09:00 for another day. With
// keepTime only the label changes, for example to "Time on 05 Mar".
void AttendanceMarkPage::setDefaultTime(bool keepTime)
{
    // setTime raises timeChanged, and the flag tells that handler the change did not come from the
    // user. Without it the first default would set m_timeTouched, and the time would stop
    // following the date.
    m_settingTime = true;
    // Today the clock; another day a time the user sets (shown, and sent as shown).
    if (!keepTime)
        m_time->setTime(m_date->date() == attendanceToday() ? Clock::now().toLocalTime().time() : QTime(9, 0));
    m_settingTime = false;
    m_timeLabel->setText(m_date->date() == attendanceToday() ? QStringLiteral("Time")
                                                             : QStringLiteral("Time on %1").arg(m_date->date().toString(QStringLiteral("dd MMM"))));
}

void AttendanceMarkPage::dateChanged()
{
    // Another day's marks never stand under this date.
    m_shown = {};
    m_dayLoaded = false;
    m_model->clearMarks();
    // A time the user set stays what is sent; only its label follows the date.
    setDefaultTime(m_timeTouched);
    refreshSummary();
    refreshControls();
    // Before the people are there nothing is asked; peopleLoaded will load whichever date is
    // chosen by then.
    if (m_started && !m_people.isEmpty())
        loadDay();
}

// Builds the day from one or more calls run in turn and merged per person. The model changes only
// after all of them succeed, so a failure shows no half-filled day. m_dayLoaded stays false until
// then, which keeps the mark and check-out buttons disabled. A setup with no day calls ends with a
// loaded day and no marks.
QCoro::Task<> AttendanceMarkPage::loadDay()
{
    QPointer<AttendanceMarkPage> self(this);
    const QDate date = m_date->date();
    AttendanceQuery q = baseQuery();
    q.date = date;
    m_dayLoaded = false;
    m_state->loading(QStringLiteral("Loading attendance..."));
    refreshControls();
    QHash<QString, AttendanceMark> marks;
    for (int n = 0; n < m_setup.day.size(); ++n) {
        bool dropped = false;
        const AttendanceMarksCall call = m_setup.day.at(n);
        // Each call has its own slot name, "day0", "day1" and so on, so the calls of one load are
        // told apart while a later load uses the same names again.
        const QString slot = QStringLiteral("day") + QString::number(n);
        const auto entries = co_await runMarks(call, q, slot, &dropped);
        if (!self || dropped)
            co_return;
        if (m_date->date() != date)
            co_return; // a newer date is loading
        if (!entries) {
            m_state->failed(QStringLiteral("Attendance for %1 could not be loaded.").arg(date.toString(QStringLiteral("dd MMM yyyy"))));
            refreshControls();
            co_return;
        }
        // A later answer overwrites a field only when it brings a value. If the first call gives
        // the status "present" and the second only a check-in of "09:05", the mark ends up with
        // both.
        for (const AttendanceEntry &e : *entries) {
            AttendanceMark &m = marks[e.personId];
            if (!e.mark.status.isEmpty())
                m.status = e.mark.status;
            if (!e.mark.checkIn.isEmpty())
                m.checkIn = e.mark.checkIn;
            if (!e.mark.checkOut.isEmpty())
                m.checkOut = e.mark.checkOut;
            // Once true it stays true: either an entry says so or a check-in time proves it, and a
            // later entry without them cannot undo it.
            m.checkedIn = m.checkedIn || e.mark.checkedIn || !e.mark.checkIn.isEmpty();
            m.date = date;
        }
    }
    m_model->setMarks(marks);
    m_shown = date;
    m_dayLoaded = true;
    if (m_people.isEmpty())
        m_state->empty(QStringLiteral("No %1 found").arg(m_setup.peopleWord));
    else
        m_state->clear();
    refreshSummary();
    refreshControls();
}

// Works on the rows the filter lets through, so a person hidden by the search is not selected even
// when named in ids.
void AttendanceMarkPage::selectPeople(const QStringList &ids)
{
    m_table->clearSelection();
    auto *sel = m_table->selectionModel();
    for (int row = 0; row < m_filter->rowCount(); ++row) {
        const QModelIndex i = m_filter->index(row, 0);
        if (ids.contains(i.data(AttendanceDayModel::PersonIdRole).toString()))
            sel->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

QStringList AttendanceMarkPage::selectedIds() const
{
    QStringList ids;
    for (const QModelIndex &i : m_table->selectionModel()->selectedRows())
        ids.append(i.data(AttendanceDayModel::PersonIdRole).toString());
    return ids;
}

// The prefix "status_" has 7 characters, so "status_present" gives "present". With no button
// checked the result is empty, and markSelected then sends nothing.
QString AttendanceMarkPage::chosenStatus() const
{
    const auto *b = m_statusGroup->checkedButton();
    return b ? b->objectName().mid(7) : QString();
}

void AttendanceMarkPage::refreshSummary()
{
    if (!m_dayLoaded) {
        m_summary->setText(QString());
        return;
    }
    m_summary->setText(m_date->date().toString(QStringLiteral("dddd, dd MMM yyyy")) + QStringLiteral(":  ")
                       + AttendanceText::counts(m_setup.statuses, m_model->counts()));
}

// Derives every control from the current selection, chosen status, loaded day and running calls.
// It keeps nothing itself, so it can be called after any change, and whatever alters one of those
// has to call it.
void AttendanceMarkPage::refreshControls()
{
    const QStringList ids = selectedIds();
    const bool ready = m_dayLoaded && !m_marking && !ids.isEmpty();
    const bool present = chosenStatus() == QLatin1String("present");
    m_mark->setEnabled(ready && !m_calls.holds(m_mark));
    m_hint->setVisible(m_dayLoaded && ids.isEmpty());
    if (m_setup.checkInOut)
        m_mark->setText(present ? QStringLiteral("Check In") : QStringLiteral("Mark Attendance"));
    m_time->setEnabled(!m_marking);
    if (m_checkOut) {
        // Check Out needs every selected person to be checked in and not yet out. With three
        // selected and one already checked out, the button stays disabled.
        bool allIn = !ids.isEmpty();
        for (const QString &id : ids) {
            const AttendanceMark m = m_model->markOf(id);
            allIn = allIn && m.checkedIn && m.checkOut.isEmpty();
        }
        m_checkOut->setEnabled(ready && allIn && !m_calls.holds(m_checkOut));
    }
}

QCoro::Task<> AttendanceMarkPage::markSelected()
{
    const QString status = chosenStatus();
    if (status.isEmpty())
        co_return;
    // Present goes with the time shown; the other statuses with none.
    const QString time = status == QLatin1String("present") ? AttendanceRules::wireTime(m_time->time()) : QString();
    co_await sendSelected(Sending::Mark, status, time);
}

QCoro::Task<> AttendanceMarkPage::checkOutSelected()
{
    if (!m_setup.checkOut.isSet())
        co_return;
    const QString time = AttendanceRules::wireTime(m_time->time());
    co_await sendSelected(Sending::CheckOut, QString(), time);
}

// Sends one call per selected person, each awaited before the next. The ids, status and time are
// fixed at the start, so a change of selection or status meanwhile does not affect the people
// still waiting. m_marking refuses a second run during this one.
QCoro::Task<> AttendanceMarkPage::sendSelected(Sending what, QString status, QString time)
{
    QPointer<AttendanceMarkPage> self(this);
    const QStringList ids = selectedIds();
    if (ids.isEmpty() || m_marking || !m_dayLoaded)
        co_return;
    const bool checkOut = what == Sending::CheckOut;
    const AttendanceMarkCall call = checkOut ? m_setup.checkOut : m_setup.mark;
    QPushButton *button = checkOut ? m_checkOut : m_mark;
    // The marks go to the date shown.
    const QDate date = m_shown;
    m_marking = true;
    refreshControls();
    int done = 0;
    QString said;
    for (const QString &id : ids) {
        AttendanceQuery q = baseQuery();
        q.date = date;
        q.personId = id;
        for (const AttendancePerson &p : m_people)
            if (p.id == id)
                q.personName = p.name;
        q.status = status;
        q.time = time;
        CallInput input = call.input(q);
        CallOptions options;
        options.slot = QStringLiteral("mark");
        options.texts = call.texts;
        options.busy = {button};
        const CallOutcome<QJsonObject> outcome = co_await m_calls.run(call.shape, input, options);
        if (!self || outcome.dropped)
            co_return;
        // The first failure ends the run, and marks already made stay. With five selected and the
        // third failing, done is 2 and the message speaks of 2; the last three are left unmarked.
        if (!outcome)
            break;
        ++done;
        said = call.done.isEmpty() ? JsonRead::text(*outcome.value, QStringLiteral("message")) : call.done;
        // If the user picked another date meanwhile, the calls go on for the original one, but the
        // model no longer shows it and must not receive its marks.
        if (m_shown != date)
            continue;
        AttendanceMark m = m_model->markOf(id);
        if (checkOut) {
            m.checkOut = time;
        } else {
            m.status = status;
            m.checkIn = time;
            // A new mark begins the day afresh, so an earlier check-out goes. A status other than
            // present comes with an empty time, which also clears the check-in and checkedIn.
            m.checkOut.clear();
            m.checkedIn = !time.isEmpty();
        }
        m.date = date;
        m_model->setMark(id, m);
    }
    m_marking = false;
    if (done > 0) {
        SnackBar::Style style;
        style.color = SnackBar::successColor;
        style.durationMs = 3000;
        QString text = said;
        // For several people marked, a count replaces the answer's text, which speaks for the last
        // call only. Otherwise that text is used, with a fixed sentence when it is empty.
        if (!checkOut && done > 1)
            text = QStringLiteral("Attendance marked for %1 %2").arg(done).arg(m_setup.peopleWord);
        else if (text.isEmpty())
            text = checkOut ? QStringLiteral("Successfully checked out") : QStringLiteral("Attendance marked successfully");
        SnackBar::show(this, text, style);
    }
    refreshSummary();
    refreshControls();
}

// ---- reading ----

AttendanceViewPage::AttendanceViewPage(AttendanceSetup setup, QWidget *parent)
    : AttendancePageBase(std::move(setup), parent)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    auto *top = new QHBoxLayout;
    m_dayButton = new QPushButton(QStringLiteral("Daily"), body);
    m_monthButton = new QPushButton(QStringLiteral("Monthly"), body);
    for (QPushButton *b : {m_dayButton, m_monthButton})
        b->setCheckable(true);
    m_dayButton->setChecked(true);
    top->addWidget(m_dayButton);
    top->addWidget(m_monthButton);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("Date")));
    m_date = attendanceDateEdit(m_setup.earliest, body);
    top->addWidget(m_date);
    m_search = new QLineEdit(body);
    m_search->setPlaceholderText(QStringLiteral("Search by name"));
    m_search->setClearButtonEnabled(true);
    top->addWidget(m_search, 1);
    column->addLayout(top);
    column->addWidget(m_state);
    m_summary = new QLabel(body);
    m_summary->setWordWrap(true);
    column->addWidget(m_summary);

    m_views = new QStackedWidget(body);
    m_dayModel = new AttendanceDayModel(m_setup.statuses, this);
    m_dayModel->setShowCheckState(m_setup.checkInOut);
    m_dayFilter = new AttendanceFilter(this);
    m_dayFilter->setSourceModel(m_dayModel);
    // Added first, so the day table is page 0 of the stack and the month splitter page 1; setMode
    // relies on this order.
    m_views->addWidget(attendanceTable(m_dayFilter, m_views));

    auto *month = new QSplitter(Qt::Vertical, m_views);
    m_calendar = new AttendanceCalendarModel(this);
    m_calendarView = new QTableView(month);
    m_calendarView->setModel(m_calendar);
    m_calendarView->setItemDelegate(new AttendanceTileDelegate(m_setup.statuses, m_calendarView));
    m_calendarView->setShowGrid(false);
    m_calendarView->verticalHeader()->hide();
    m_calendarView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_calendarView->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_calendarView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_calendarView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_calendarView->setMinimumHeight(260);
    m_monthModel = new AttendanceMonthModel(m_setup.statuses, this);
    m_monthFilter = new AttendanceFilter(this);
    m_monthFilter->setSourceModel(m_monthModel);
    month->addWidget(m_calendarView);
    month->addWidget(attendanceTable(m_monthFilter, month));
    month->setStretchFactor(0, 3);
    month->setStretchFactor(1, 2);
    m_views->addWidget(month);
    column->addWidget(m_views, 1);
    m_frame->setBody(body);

    connect(m_dayButton, &QPushButton::clicked, this, [this] { setMode(Mode::Day); });
    connect(m_monthButton, &QPushButton::clicked, this, [this] { setMode(Mode::Month); });
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        if (m_started && !m_people.isEmpty())
            reload();
    });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_dayFilter->setText(t);
        m_monthFilter->setText(t);
    });
    // A day's tile opens that day.
    connect(m_calendarView, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        const QDate d = i.data(AttendanceCalendarModel::DateRole).toDate();
        if (!d.isValid())
            return;
        // In month mode a new date starts a month load at once, and setMode then starts the day
        // load. The first finds the mode changed when its answer comes and gives up, so only the
        // day is shown.
        m_date->setDate(d);
        setMode(Mode::Day);
    });
}

// The checks are set before the early return because clicking a checkable button flips it:
// pressing Daily while already in day mode would otherwise leave it unchecked.
void AttendanceViewPage::setMode(Mode mode)
{
    m_dayButton->setChecked(mode == Mode::Day);
    m_monthButton->setChecked(mode == Mode::Month);
    if (m_mode == mode)
        return;
    m_mode = mode;
    m_views->setCurrentIndex(mode == Mode::Day ? 0 : 1);
    if (m_started && !m_people.isEmpty())
        reload();
}

QCoro::Task<> AttendanceViewPage::peopleLoaded()
{
    m_dayModel->setPeople(m_people);
    co_await reload();
}

// Loads the range for the mode: a day asks from and to the same date, while 15 March in month mode
// asks for 1 to 31 March. The mode and date are copied first, so the answer can be compared with
// what is chosen when it arrives.
QCoro::Task<> AttendanceViewPage::reload()
{
    QPointer<AttendanceViewPage> self(this);
    const Mode mode = m_mode;
    const QDate date = m_date->date();
    AttendanceQuery q = baseQuery();
    q.date = date;
    q.from = mode == Mode::Day ? date : AttendanceRules::monthStart(date);
    q.to = mode == Mode::Day ? date : AttendanceRules::monthEnd(date);
    // Nothing of another date or mode stays under this one.
    m_dayModel->clearMarks();
    // No counts until the month's answer: an empty month would read as all not marked.
    m_monthModel->setMonth({}, {}, date, attendanceToday());
    m_calendar->setMonth(date, {});
    m_summary->clear();
    m_state->loading(QStringLiteral("Loading attendance..."));
    bool dropped = false;
    const auto entries = co_await runMarks(m_setup.range, q, QStringLiteral("view"), &dropped);
    if (!self || dropped)
        co_return;
    // An answer for an earlier choice is left unused. The state strip is not touched either, since
    // it now belongs to the newer load.
    if (m_mode != mode || m_date->date() != date)
        co_return;
    if (!entries) {
        m_state->failed(QStringLiteral("Attendance could not be loaded."));
        co_return;
    }
    m_state->clear();
    if (mode == Mode::Day) {
        // Entries of other dates in the answer are skipped. If a person has several for this day,
        // the last one stands.
        QHash<QString, AttendanceMark> marks;
        for (const AttendanceEntry &e : *entries)
            if (e.mark.date == date)
                marks.insert(e.personId, e.mark);
        m_dayModel->setMarks(marks);
        m_summary->setText(date.toString(QStringLiteral("dddd, dd MMM yyyy")) + QStringLiteral(":  ")
                           + AttendanceText::counts(m_setup.statuses, m_dayModel->counts()));
    } else {
        m_monthEntries = *entries;
        m_monthModel->setMonth(m_people, m_monthEntries, date, attendanceToday());
        m_calendar->setMonth(date, m_monthEntries);
        // Counts every entry of the answer, one per person and day, so 10 people present on 20
        // days give 200. Days not marked are left out of this line.
        QHash<QString, int> all;
        for (const AttendanceEntry &e : m_monthEntries)
            all[e.mark.status] += 1;
        m_summary->setText(date.toString(QStringLiteral("MMMM yyyy")) + QStringLiteral(":  ")
                           + AttendanceText::counts(m_setup.statuses, all, false));
    }
}

// ---- a person's month ----

AttendanceReportPage::AttendanceReportPage(AttendanceSetup setup, QWidget *parent)
    : AttendancePageBase(std::move(setup), parent)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Month")));
    m_month = new QComboBox(body);
    // The item shows two digits, "03", and carries the number 3 as its data. Months are added in
    // order, so the current one is at index month - 1.
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), m);
    const QDate today = attendanceToday();
    m_month->setCurrentIndex(today.month() - 1);
    filters->addWidget(m_month);
    filters->addWidget(new QLabel(QStringLiteral("Year")));
    m_year = new QComboBox(body);
    // Offers six years, this one first: in 2025 the list runs from 2025 down to 2020, and the
    // current year is selected without further code.
    for (int y = today.year(); y >= today.year() - 5; --y)
        m_year->addItem(QString::number(y), y);
    filters->addWidget(m_year);
    m_apply = new QPushButton(QStringLiteral("Apply Filters"), body);
    m_apply->setProperty("kind", "primary");
    filters->addWidget(m_apply);
    filters->addStretch(1);
    column->addLayout(filters);
    column->addWidget(m_state);

    auto *split = new QSplitter(Qt::Horizontal, body);
    m_listModel = new QStandardItemModel(this);
    m_list = new QListView(split);
    m_list->setModel(m_listModel);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setMinimumWidth(220);
    m_list->setSpacing(4);
    auto *right = new QWidget(split);
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(8, 0, 0, 0);
    m_heading = new QLabel(QStringLiteral("Select a person to see the attendance"), right);
    QFont f = m_heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 2);
    m_heading->setFont(f);
    m_reportState = new AttendanceState(right);
    m_records = new AttendanceRecordsView(m_setup.statuses, true, right);
    rightColumn->addWidget(m_heading);
    rightColumn->addWidget(m_reportState);
    rightColumn->addWidget(m_records, 1);
    split->addWidget(m_list);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    column->addWidget(split, 1);
    addConnectionBanner(column);
    m_frame->setBody(body);

    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &i) { choosePerson(i.row()); });
    // Changing the month or year alone loads nothing; the choice takes effect here, or when a
    // person is clicked. Until someone is chosen there is no report to refresh.
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (m_person >= 0)
            loadReport();
    });
    connect(m_reportState, &AttendanceState::retryRequested, this, [this] { loadReport(); });
}

// Rows are added in the order of m_people, and m_person is used as an index into both, so the two
// must stay in step: sorting or filtering the list alone would show another person's report.
QCoro::Task<> AttendanceReportPage::peopleLoaded()
{
    m_listModel->clear();
    for (const AttendancePerson &p : m_people) {
        auto *item = new QStandardItem(p.detail.isEmpty() ? p.name : p.name + QStringLiteral("\n") + p.detail);
        item->setData(p.id, Qt::UserRole);
        m_listModel->appendRow(item);
    }
    // Nothing is awaited here; the co_return is what makes this function a coroutine, so it can
    // give the task the base awaits.
    co_return;
}

// Setting the current index does not raise clicked, so this does not call itself, and a caller
// other than the click handler still gets the row highlighted.
void AttendanceReportPage::choosePerson(int row)
{
    if (row < 0 || row >= m_people.size())
        return;
    m_person = row;
    m_list->setCurrentIndex(m_listModel->index(row, 0));
    loadReport();
}

// Loads again for the chosen person, since a report refused or failed while offline is not asked
// for by anything else when the connection returns.
void AttendanceReportPage::connectionRestored()
{
    if (m_person >= 0)
        loadReport();
}

// Asks for one person's whole month, from the first to monthEnd, with the month and year read from
// the boxes at this moment. The person is copied because m_people may be replaced during the
// await.
QCoro::Task<> AttendanceReportPage::loadReport()
{
    QPointer<AttendanceReportPage> self(this);
    // The range is tested first, so the offline refusal is asked for only when there is a report
    // to load. A refusal returns before anything changes, leaving the former heading and records
    // in place.
    if (m_person < 0 || m_person >= m_people.size() || refuseIfOffline())
        co_return;
    const AttendancePerson person = m_people.at(m_person);
    const QDate month(m_year->currentData().toInt(), m_month->currentData().toInt(), 1);
    AttendanceQuery q = baseQuery();
    q.personId = person.id;
    q.personName = person.name;
    q.date = month;
    q.from = month;
    q.to = AttendanceRules::monthEnd(month);
    m_heading->setText(QStringLiteral("%1  ·  %2").arg(person.name, QLocale::c().toString(month, QStringLiteral("MMMM yyyy"))));
    // Emptied before the call, so the records of the former person or month do not stand under the
    // new heading while it runs or if it fails.
    m_records->setRecords({});
    m_reportState->loading(QStringLiteral("Loading attendance records..."));
    bool dropped = false;
    const auto entries = co_await runMarks(m_setup.report, q, QStringLiteral("report"), &dropped);
    if (!self || dropped)
        co_return;
    if (!entries) {
        m_reportState->failed(QStringLiteral("Failed to load attendance records"));
        co_return;
    }
    m_reportState->clear();
    QList<AttendanceMark> records;
    for (const AttendanceEntry &e : *entries)
        records.append(e.mark);
    // No percentage is passed, so the summary gives the days marked and the counts without an
    // attendance share.
    m_records->setRecords(records);
}

#include "moc_attendance_pages.cpp"

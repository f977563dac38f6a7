/*
 * Runs two student attendance pages: one marks a batch for a date and saves it, the other goes
 * from teacher to batch to student to a month's records. Both fetch teachers and then students
 * through shared coroutines, which write progress and failures into the page's AttendanceState and
 * return the rows. Batches are not fetched; they are derived from the batch text of the students
 * held in m_students. The marking page keeps unsaved marks in m_pending, by batch and then by
 * student id, and asks before leaving a batch that has some. After waiting for a call, the pages
 * check that they still exist before touching a member.
 */
#include "student_attendance_pages.h"

#include "attendance_uses.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "ui/attendance/attendance_pages.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_dialog.h"
#include "ui/records/record_session.h"
#include "ui/snack_bar.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace StudentAttendance {

// Keeps the answer's order and leaves out a row whose id is missing, unreadable or below 1, as
// marks and month queries are keyed by that id. A `students` value that cannot be read gives an
// empty list, which callers treat like an answer without students.
QList<AttendanceStudent> studentsOf(const QJsonObject &answer)
{
    QList<AttendanceStudent> out;
    const auto rows = JsonRead::objects(answer.value(QStringLiteral("students")));
    if (!rows)
        return out;
    for (const QJsonObject &row : *rows) {
        const auto id = JsonRead::numberOrDigits(row.value(QStringLiteral("id")));
        if (!id || *id < 1)
            continue;
        AttendanceStudent s;
        s.id = QString::number(*id);
        s.name = JsonRead::text(row, QStringLiteral("student_name")).trimmed();
        s.roll = JsonRead::text(row, QStringLiteral("roll_number")).trimmed();
        s.course = JsonRead::text(row, QStringLiteral("course_name")).trimmed();
        s.father = JsonRead::text(row, QStringLiteral("father_name")).trimmed();
        s.batch = JsonRead::text(row, QStringLiteral("batch_time")).trimmed();
        // A student without a batch time joins a batch of their own name, as both pages reach
        // students only through a batch. An empty text would not do: applyStatus() takes it to
        // mean that no batch is shown.
        if (s.batch.isEmpty())
            s.batch = QStringLiteral("Unknown");
        out.append(s);
    }
    return out;
}

// Batch texts are compared exactly, so "09:00" and "09:00:00" count as two here. The first
// occurrence is kept and sortedBatches() settles the order.
QStringList batchesOf(const QList<AttendanceStudent> &students)
{
    QStringList batches;
    for (const AttendanceStudent &s : students)
        if (!batches.contains(s.batch))
            batches.append(s.batch);
    return AttendanceRules::sortedBatches(batches);
}

// Returns nothing when there is no session, the page is gone, or the call was dropped or failed;
// an answer without usable teachers returns an empty list. `dropped` is written after the wait, so
// it must live that long, as a local of the awaiting coroutine does. It starts true and turns
// false only once the call has ended with an answer or a failure.
QCoro::Task<std::optional<QList<Teacher>>> fetchTeachers(CallRunner &calls, QWidget *page, AttendanceState *state, bool *dropped)
{
    QPointer<QWidget> guard(page);
    *dropped = true;
    const auto me = co_await RecordSession::orLoseSession(page, AttendanceUses::studentCalls().teachersTexts.sessionExpired);
    // The page may have been destroyed during the wait. `state` sits inside it, so the guard has
    // to be tested before state->loading().
    if (!guard || !me)
        co_return std::nullopt;
    state->loading(QStringLiteral("Loading teachers..."));
    CallInput input{{QStringLiteral("user_id"), me->userId}};
    CallOptions options;
    options.slot = QStringLiteral("load");
    options.showErrors = false;
    options.texts = AttendanceUses::studentCalls().teachersTexts;
    const CallOutcome<QJsonObject> outcome = co_await calls.run(AttendanceUses::studentCalls().teachers, input, options);
    if (!guard || outcome.dropped)
        co_return std::nullopt;
    *dropped = false;
    // showErrors is off for this call, so the failure's text goes into the page's state widget,
    // which also offers the retry.
    if (!outcome) {
        state->failed(outcome.failure.message);
        co_return std::nullopt;
    }
    QList<Teacher> teachers;
    // value_or() turns an unreadable list into an empty one and returns it by value, so the loop
    // has its own list to walk. A teacher without an id is skipped, as the id is what the
    // students' call sends as teacher_id.
    for (const QJsonObject &t : JsonRead::objects(outcome.value->value(QStringLiteral("teachers"))).value_or(QList<QJsonObject>{})) {
        const QString id = JsonRead::text(t, QStringLiteral("id"));
        if (!id.isEmpty())
            teachers.append({id, JsonRead::text(t, QStringLiteral("teacher_name"), QStringLiteral("Unknown"))});
    }
    if (teachers.isEmpty())
        state->empty(QStringLiteral("No teachers found."));
    else
        state->clear();
    co_return teachers;
}

// Works like fetchTeachers(), but takes the session straight from RecordSession::current() and
// leaves `state` untouched when there is none. teacherId is passed by value so that the coroutine
// keeps its own copy across the wait. An empty list means an answer without usable students; no
// list means no session, a dropped call or a failure.
QCoro::Task<std::optional<QList<AttendanceStudent>>> fetchStudents(CallRunner &calls, AttendanceState *state, QString teacherId,
                                                                  bool *dropped)
{
    *dropped = true;
    const auto me = RecordSession::current();
    if (!me)
        co_return std::nullopt;
    state->loading(QStringLiteral("Loading students..."));
    CallInput input{{QStringLiteral("teacher_id"), teacherId}, {QStringLiteral("user_id"), me->userId}};
    CallOptions options;
    options.slot = QStringLiteral("load");
    options.showErrors = false;
    options.texts = AttendanceUses::studentCalls().studentsTexts;
    const CallOutcome<QJsonObject> outcome = co_await calls.run(AttendanceUses::studentCalls().students, input, options);
    if (outcome.dropped)
        co_return std::nullopt;
    *dropped = false;
    if (!outcome) {
        state->failed(outcome.failure.message);
        co_return std::nullopt;
    }
    const QList<AttendanceStudent> students = studentsOf(*outcome.value);
    if (students.isEmpty())
        state->empty(QStringLiteral("No students found for this teacher."));
    else
        state->clear();
    co_return students;
}

} // namespace StudentAttendance

namespace {

// A batch for which batchMinutes() gives a negative number keeps its own text. The others go
// through batchWire() first, the same form that save() sends.
QString studentBatchLabel(const QString &batch)
{
    const int minutes = AttendanceRules::batchMinutes(batch);
    if (minutes < 0)
        return batch;
    return AttendanceRules::displayTime(AttendanceRules::batchWire(batch));
}

// Takes the batch's students in list order. The detail joins only the parts that are there: roll
// 12 and course Maths give "Roll 12 · Maths", no roll gives "Maths", and neither gives an empty
// text.
QList<AttendancePerson> studentPeople(const QList<AttendanceStudent> &students, const QString &batch)
{
    QList<AttendancePerson> people;
    for (const AttendanceStudent &s : students) {
        if (s.batch != batch)
            continue;
        AttendancePerson p;
        p.id = s.id;
        p.name = s.name;
        QStringList detail;
        if (!s.roll.isEmpty())
            detail.append(QStringLiteral("Roll %1").arg(s.roll));
        if (!s.course.isEmpty())
            detail.append(s.course);
        p.detail = detail.join(QStringLiteral(" · "));
        people.append(p);
    }
    return people;
}

// The date is taken after the change to local time: five hours ahead of UTC, 20:00 UTC on 4 March
// is already 5 March.
QDate studentToday()
{
    return Clock::now().toLocalTime().date();
}

} // namespace

// ---- marking ----

StudentMarkingPage::StudentMarkingPage(QWidget *parent)
    : QWidget(parent)
    , m_calls(this, AttendanceUses::studentCalls().teachersTexts)
{
    setObjectName(QStringLiteral("AttendanceScreen"));
    m_frame = FormPageFrame::fill(this, QStringLiteral("Mark Student Attendance"));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Date")));
    m_date = new QDateEdit(body);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("ddd, dd MMM yyyy"));
    m_date->setMinimumDate(QDate(2000, 1, 1));
    m_date->setMaximumDate(QDate(2100, 1, 1));
    // Set before dateChanged is connected below, so that filling in today's date does not run the
    // handler for leaving a batch.
    m_date->setDate(studentToday());
    top->addWidget(m_date);
    top->addWidget(new QLabel(QStringLiteral("Teacher")));
    m_teacher = new QComboBox(body);
    m_teacher->setMinimumWidth(180);
    top->addWidget(m_teacher, 1);
    top->addWidget(new QLabel(QStringLiteral("Batch")));
    m_batch = new QComboBox(body);
    m_batch->setMinimumWidth(120);
    top->addWidget(m_batch);
    column->addLayout(top);
    m_state = new AttendanceState(body);
    column->addWidget(m_state);
    m_model = new AttendanceDayModel(AttendanceUses::studentStatuses(), this);
    m_model->setShowTimes(false);
    m_table = new QTableView(body);
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setAlternatingRowColors(true);
    column->addWidget(m_table, 1);
    m_summary = new QLabel(body);
    column->addWidget(m_summary);
    auto *actions = new QHBoxLayout;
    m_statusGroup = new QButtonGroup(this);
    // The object name is "status_" plus the status key. statusButton() finds a button by it and
    // applyStatus() cuts the key out of it again, so the prefix must agree in all three places. A
    // button group is exclusive by default, so one status is chosen at a time, "present" at first.
    for (const AttendanceStatus &s : AttendanceUses::studentStatuses()) {
        auto *b = new QPushButton(s.label, body);
        b->setCheckable(true);
        b->setObjectName(QStringLiteral("status_") + s.key);
        QPalette p = b->palette();
        p.setColor(QPalette::Button, s.color);
        p.setColor(QPalette::ButtonText, Qt::white);
        b->setPalette(p);
        m_statusGroup->addButton(b);
        actions->addWidget(b);
        if (s.key == QLatin1String("present"))
            b->setChecked(true);
    }
    m_apply = new QPushButton(QStringLiteral("Mark Selected"), body);
    actions->addWidget(m_apply);
    actions->addStretch(1);
    m_save = new QPushButton(QStringLiteral("Save Attendance"), body);
    m_save->setProperty("kind", "primary");
    actions->addWidget(m_save);
    column->addLayout(actions);
    m_frame->setBody(body);

    // Nothing on the page has moved when back is pressed, so staying needs no undo.
    connect(m_frame, &FormPageFrame::backRequested, this, [this] {
        leaveBatch([this] { RecordSession::leave(this, RecordLeave::pop(), BusinessKind::Institute); }, [] {});
    });
    connect(m_frame, &FormPageFrame::firstShown, this, [this] {
        if (!m_started) {
            m_started = true;
            loadTeachers();
        }
    });
    // An empty teacher box means that no teachers have been loaded, so the retry begins there;
    // otherwise it repeats the students' call for the chosen teacher.
    connect(m_state, &AttendanceState::retryRequested, this, [this] {
        if (m_teacher->count() == 0)
            loadTeachers();
        else
            loadStudents();
    });
    // The box has already moved when this runs, while m_shownTeacher, m_shownBatch and m_pending
    // still describe the teacher shown before. Keeping the marks therefore means moving the box
    // back, with m_reverting set so that this second change does not ask again.
    connect(m_teacher, &QComboBox::currentIndexChanged, this, [this](int) {
        if (m_reverting)
            return;
        leaveBatch([this] { loadStudents(); },
                   [this] {
                       m_reverting = true;
                       m_teacher->setCurrentIndex(m_shownTeacher);
                       m_reverting = false;
                   });
    });
    connect(m_batch, &QComboBox::currentIndexChanged, this, [this](int) {
        if (m_reverting)
            return;
        // The old batch is remembered by its data, not its index, and looked up with findData() if
        // the user keeps editing.
        const QString before = m_shownBatch;
        leaveBatch([this] { showBatch(); },
                   [this, before] {
                       m_reverting = true;
                       m_batch->setCurrentIndex(m_batch->findData(before));
                       m_reverting = false;
                   });
    });
    // Pending marks belong to the date they were made for, so a new date empties m_pending before
    // showBatch() rebuilds the table from it. m_shownDate moves only once leaving is settled;
    // until then the undo can still return to the old date.
    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate &) {
        if (m_reverting)
            return;
        leaveBatch(
            [this] {
                m_pending.clear();
                m_shownDate = m_date->date();
                showBatch();
            },
            [this] {
                m_reverting = true;
                m_date->setDate(m_shownDate);
                m_reverting = false;
            });
    });
    connect(m_apply, &QPushButton::clicked, this, [this] { applyStatus(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { refresh(); });
    m_shownDate = m_date->date();
    // With no marks and no selection yet, this first call disables both Save and Mark Selected.
    refresh();
}

// Gives null when no button carries the key.
QPushButton *StudentMarkingPage::statusButton(const QString &key) const
{
    return findChild<QPushButton *>(QStringLiteral("status_") + key);
}

// Runs `go` at once when the shown batch has no unsaved marks, otherwise asks and runs `go` or
// `undo` by the answer. It returns before the user has answered, so whatever depends on the answer
// must be inside the two functions; they are copied into the handler to last that long.
void StudentMarkingPage::leaveBatch(std::function<void()> go, std::function<void()> undo)
{
    if (m_pending.value(m_shownBatch).isEmpty()) {
        go();
        return;
    }
    auto *text = new QLabel(QStringLiteral("The marks of this batch are not saved. Leave them unsaved?"));
    text->setWordWrap(true);
    auto *stay = new QPushButton(QStringLiteral("Keep Editing"));
    auto *leave = new QPushButton(QStringLiteral("Discard"));
    leave->setProperty("kind", "primary");
    connect(stay, &QPushButton::clicked, stay, [stay] { closeGlassDialog(stay, false); });
    connect(leave, &QPushButton::clicked, leave, [leave] { closeGlassDialog(leave, true); });
    GlassDialog *dialog = openGlassDialog(this, QStringLiteral("Unsaved Attendance"), text, {stay, leave});
    QPointer<StudentMarkingPage> self(this);
    // A dialog closed without a value gives an invalid QVariant, whose toBool() is false, so it
    // counts as Keep Editing.
    connect(dialog, &GlassDialog::closed, this, [self, go, undo](const QVariant &value) {
        if (!self)
            return;
        if (value.toBool()) {
            // m_shownBatch still names the batch being left, because `go` is what changes it.
            // Removing its marks first lets `go` start without them.
            self->m_pending.remove(self->m_shownBatch);
            go();
        } else {
            undo();
        }
    });
    emit discardAsked();
}

// Fills the teacher box and goes on to the students of the first teacher. After a failure or an
// empty list the box stays as it was, and fetchTeachers() has already put the message in m_state.
QCoro::Task<> StudentMarkingPage::loadTeachers()
{
    QPointer<StudentMarkingPage> self(this);
    bool dropped = false;
    const auto teachers = co_await StudentAttendance::fetchTeachers(m_calls, this, m_state, &dropped);
    if (!self || dropped || !teachers || teachers->isEmpty())
        co_return;
    // Adding the first item to an empty box moves its index from -1 to 0 and signals a change.
    // m_reverting mutes that, so the students are loaded once, by the call below, and not a second
    // time by the handler.
    m_reverting = true;
    m_teacher->clear();
    for (const StudentAttendance::Teacher &t : *teachers)
        m_teacher->addItem(t.name, t.id);
    m_reverting = false;
    co_await loadStudents();
}

// Drops what belongs to the previous teacher before the wait, so that the old students do not
// stand under the new name meanwhile, then builds the batch box from the answer. If the load
// fails, the table stays empty and m_state carries the message.
QCoro::Task<> StudentMarkingPage::loadStudents()
{
    QPointer<StudentMarkingPage> self(this);
    if (m_teacher->currentIndex() < 0)
        co_return;
    // The index the teacher box returns to when a later change of teacher is taken back.
    m_shownTeacher = m_teacher->currentIndex();
    m_pending.clear();
    m_students.clear();
    m_shownBatch.clear();
    m_model->setPeople({});
    bool dropped = false;
    const QString teacher = m_teacher->currentData().toString();
    const auto students = co_await StudentAttendance::fetchStudents(m_calls, m_state, teacher, &dropped);
    if (!self || dropped || !students)
        co_return;
    m_students = *students;
    m_reverting = true;
    m_batch->clear();
    // The label is only for display. The batch text itself is the item's data, as students are
    // matched and m_pending is keyed by it.
    for (const QString &b : StudentAttendance::batchesOf(m_students))
        m_batch->addItem(studentBatchLabel(b), b);
    m_reverting = false;
    // The box was filled with its signal muted, so the first batch is shown from here. Without
    // students the box is empty, the batch name becomes empty too and the table is cleared.
    showBatch();
}

// Makes the box's current batch the shown one and rebuilds the table from m_students and
// m_pending. m_shownBatch has to be set first, as the rest reads it.
void StudentMarkingPage::showBatch()
{
    m_shownBatch = m_batch->currentData().toString();
    m_model->setPeople(studentPeople(m_students, m_shownBatch));
    QHash<QString, AttendanceMark> marks;
    const QHash<QString, QString> pending = m_pending.value(m_shownBatch);
    for (auto it = pending.begin(); it != pending.end(); ++it)
        marks.insert(it.key(), AttendanceMark{it.value(), {}, {}, false, m_shownDate});
    m_model->setMarks(marks);
    refresh();
}

// Replaces the selection with the rows whose person id is in `ids`; ids that are not in the shown
// batch are passed over. The buttons follow through the selectionChanged connection.
void StudentMarkingPage::selectStudents(const QStringList &ids)
{
    m_table->clearSelection();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex i = m_model->index(row, 0);
        if (ids.contains(i.data(AttendanceDayModel::PersonIdRole).toString()))
            m_table->selectionModel()->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Writes the checked status both to m_pending, which save() sends, and to the model, which the
// table shows; the two must change together. A second mark for the same student overwrites the
// first.
void StudentMarkingPage::applyStatus()
{
    const auto *b = m_statusGroup->checkedButton();
    if (!b || m_shownBatch.isEmpty())
        return;
    // "status_" is seven characters long, so "status_leave" gives "leave".
    const QString status = b->objectName().mid(7);
    for (const QModelIndex &i : m_table->selectionModel()->selectedRows()) {
        const QString id = i.data(AttendanceDayModel::PersonIdRole).toString();
        m_pending[m_shownBatch].insert(id, status);
        m_model->setMark(id, AttendanceMark{status, {}, {}, false, m_shownDate});
    }
    refresh();
}

// Works out the buttons and the summary from the current members, so it has to be called after a
// change to m_pending, m_saving, the selection or the model.
void StudentMarkingPage::refresh()
{
    const int unsaved = int(m_pending.value(m_shownBatch).size());
    // Marking another student during a save also comes through here. m_saving and the runner's
    // hold on the button keep that from enabling Save again while the call is under way.
    m_save->setEnabled(unsaved > 0 && !m_saving && !m_calls.holds(m_save));
    m_apply->setEnabled(!m_table->selectionModel()->selectedRows().isEmpty());
    QString text = AttendanceText::counts(AttendanceUses::studentStatuses(), m_model->counts());
    if (unsaved > 0)
        text += QStringLiteral("  ·  %1 not saved").arg(unsaved);
    // Two unsaved marks end the text with "2 not saved"; a table without rows shows no summary at
    // all.
    m_summary->setText(m_model->rowCount() == 0 ? QString() : text);
}

// Sends the marks of the shown batch and takes them off m_pending when the call succeeds. Batch
// and marks are copied first, because the user can go on marking or change the batch during the
// wait. After a failure the marks are still pending, so Save can be pressed again.
QCoro::Task<> StudentMarkingPage::save()
{
    QPointer<StudentMarkingPage> self(this);
    const auto me = RecordSession::current();
    const QString batch = m_shownBatch;
    const QHash<QString, QString> sent = m_pending.value(batch);
    if (!me || sent.isEmpty() || m_saving)
        co_return;
    QJsonObject marks;
    for (auto it = sent.begin(); it != sent.end(); ++it)
        marks.insert(it.key(), it.value());
    // The marks travel as one object under the batch's wire form, with student ids as keys: "12":
    // "present", "15": "leave".
    QJsonObject data;
    data.insert(AttendanceRules::batchWire(batch), marks);
    CallInput input{{QStringLiteral("attendance_data"), data},
                    {QStringLiteral("date"), m_shownDate.toString(QStringLiteral("yyyy-MM-dd"))},
                    {QStringLiteral("user_id"), me->userId}};
    // showErrors is left at its default here, unlike in the loads, as a failed save writes nothing
    // to m_state.
    CallOptions options;
    options.slot = QStringLiteral("save");
    options.texts = AttendanceUses::studentCalls().saveTexts;
    options.busy = {m_save};
    m_saving = true;
    refresh();
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(AttendanceUses::studentCalls().save, input, options);
    if (!self || outcome.dropped)
        co_return;
    m_saving = false;
    if (outcome) {
        // Only what was sent is saved: marks changed meanwhile stay to be saved.
        QHash<QString, QString> &left = m_pending[batch];
        // Comparing the status, and not just the id, is what keeps a change: student 12, sent as
        // present and set to absent during the call, stays pending as absent.
        for (auto it = sent.begin(); it != sent.end(); ++it)
            if (left.value(it.key()) == it.value())
                left.remove(it.key());
        // operator[] above creates an empty entry if the batch's marks were discarded during the
        // save; this takes it out again.
        if (left.isEmpty())
            m_pending.remove(batch);
        SnackBar::Style style;
        style.color = QColor(0x16, 0xA3, 0x4A);
        style.durationMs = 3000;
        style.replacesShown = true;
        SnackBar::show(this, JsonRead::text(*outcome.value, QStringLiteral("message"), QStringLiteral("Attendance saved successfully")),
                       style);
    }
    refresh();
}

// ---- the four-stage view ----

StudentAttendanceViewPage::StudentAttendanceViewPage(QWidget *parent)
    : QWidget(parent)
    , m_calls(this, AttendanceUses::studentCalls().teachersTexts)
{
    setObjectName(QStringLiteral("AttendanceViewScreen"));
    m_frame = FormPageFrame::fill(this, QStringLiteral("View Student Attendance"));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 12);
    m_state = new AttendanceState(body);
    column->addWidget(m_state);
    m_stages = new QStackedWidget(body);
    const char *const headings[] = {"Choose a teacher", "Choose a batch", "Choose a student"};
    // A page's index in the stack doubles as its Stage value: stage() casts it back and
    // setCurrentIndex() is given a Stage. The lists must therefore be added as teachers, batches,
    // students, with the month page after them, or the wrong page would open.
    for (int i = 0; i < 3; ++i) {
        auto *page = new QWidget(m_stages);
        auto *c = new QVBoxLayout(page);
        c->setContentsMargins(0, 0, 0, 0);
        c->addWidget(new QLabel(QString::fromLatin1(headings[i]), page));
        m_models[i] = new QStandardItemModel(this);
        m_lists[i] = new QListView(page);
        m_lists[i]->setModel(m_models[i]);
        m_lists[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_lists[i]->setSpacing(4);
        c->addWidget(m_lists[i], 1);
        m_stages->addWidget(page);
        const Stage stage = Stage(i);
        connect(m_lists[i], &QListView::clicked, this, [this, stage](const QModelIndex &index) { open(stage, index.row()); });
    }
    auto *monthPage = new QWidget(m_stages);
    auto *mc = new QVBoxLayout(monthPage);
    mc->setContentsMargins(0, 0, 0, 0);
    m_student = new QLabel(monthPage);
    m_student->setWordWrap(true);
    mc->addWidget(m_student);
    auto *nav = new QHBoxLayout;
    auto *previous = new QPushButton(QStringLiteral("< Previous"), monthPage);
    auto *current = new QPushButton(QStringLiteral("This Month"), monthPage);
    auto *next = new QPushButton(QStringLiteral("Next >"), monthPage);
    m_monthLabel = new QLabel(monthPage);
    nav->addWidget(previous);
    nav->addWidget(m_monthLabel, 1, Qt::AlignCenter);
    nav->addWidget(current);
    nav->addWidget(next);
    mc->addLayout(nav);
    m_records = new AttendanceRecordsView(AttendanceUses::studentStatuses(), false, monthPage);
    mc->addWidget(m_records, 1);
    m_stages->addWidget(monthPage);
    column->addWidget(m_stages, 1);
    m_frame->setBody(body);

    connect(previous, &QPushButton::clicked, this, [this] { stepMonth(-1); });
    connect(next, &QPushButton::clicked, this, [this] { stepMonth(1); });
    connect(current, &QPushButton::clicked, this, [this] {
        m_month = AttendanceRules::monthStart(studentToday());
        loadMonth();
    });
    connect(m_frame, &FormPageFrame::backRequested, this, [this] { back(); });
    connect(m_frame, &FormPageFrame::firstShown, this, [this] {
        if (!m_started) {
            m_started = true;
            loadTeachers();
        }
    });
    // On the month page only the month is asked for again. On the others the retry starts from the
    // teachers, and its answer brings the teacher list back to the front.
    connect(m_state, &AttendanceState::retryRequested, this, [this] {
        if (stage() == Month)
            loadMonth();
        else
            loadTeachers();
    });
    m_month = AttendanceRules::monthStart(studentToday());
}

StudentAttendanceViewPage::Stage StudentAttendanceViewPage::stage() const
{
    return Stage(m_stages->currentIndex());
}

// The month page has no list, so it gives null; m_lists is filled only for the stages before
// Month.
QListView *StudentAttendanceViewPage::list(Stage stage) const
{
    return stage < Month ? m_lists[stage] : nullptr;
}

// Goes back one stage without a call, as the lists keep their rows; from the teachers it leaves
// the page. The state is cleared first, so that a message of the stage being left does not stay
// above the one before it.
void StudentAttendanceViewPage::back()
{
    m_state->clear();
    if (stage() == Teachers) {
        RecordSession::leave(this, RecordLeave::pop(), BusinessKind::Institute);
        return;
    }
    m_stages->setCurrentIndex(m_stages->currentIndex() - 1);
}

// An empty list is accepted here, unlike on the marking page: the old rows go, and the message
// from fetchTeachers() stands above the empty list.
QCoro::Task<> StudentAttendanceViewPage::loadTeachers()
{
    QPointer<StudentAttendanceViewPage> self(this);
    bool dropped = false;
    const auto teachers = co_await StudentAttendance::fetchTeachers(m_calls, this, m_state, &dropped);
    if (!self || dropped || !teachers)
        co_return;
    m_models[Teachers]->clear();
    for (const StudentAttendance::Teacher &t : *teachers) {
        auto *item = new QStandardItem(t.name);
        item->setData(t.id, Qt::UserRole);
        m_models[Teachers]->appendRow(item);
    }
    m_stages->setCurrentIndex(Teachers);
}

// Goes one stage forward with the key from the row's UserRole: a teacher id, a batch text or a
// student id. Choosing a batch needs no call, as it only filters m_students. A row outside the
// model, such as the -1 of an invalid index, is ignored.
void StudentAttendanceViewPage::open(Stage from, int row)
{
    if (from == Month || row < 0 || row >= m_models[from]->rowCount())
        return;
    const QString key = m_models[from]->item(row)->data(Qt::UserRole).toString();
    if (from == Teachers) {
        // The stage changes in loadStudents() once the answer is in, so a failure leaves the
        // teacher list open.
        loadStudents(key);
    } else if (from == Batches) {
        m_batch = key;
        m_models[Students]->clear();
        for (const AttendanceStudent &s : m_students) {
            if (s.batch != m_batch)
                continue;
            auto *item = new QStandardItem(s.roll.isEmpty() ? s.name : QStringLiteral("%1  (Roll %2)").arg(s.name, s.roll));
            item->setData(s.id, Qt::UserRole);
            m_models[Students]->appendRow(item);
        }
        m_stages->setCurrentIndex(Students);
    } else {
        // loadMonth() reads both members at once, so they are set before it. Each chosen student
        // starts at the current month, whatever month the last one was left at.
        m_studentId = key;
        m_month = AttendanceRules::monthStart(studentToday());
        m_stages->setCurrentIndex(Month);
        loadMonth();
    }
}

// Keeps the answer in m_students, from which open() later fills the student list, and moves to the
// batches. After a dropped or failed call, the earlier students and batches stay as they were.
QCoro::Task<> StudentAttendanceViewPage::loadStudents(QString teacherId)
{
    QPointer<StudentAttendanceViewPage> self(this);
    bool dropped = false;
    const auto students = co_await StudentAttendance::fetchStudents(m_calls, m_state, teacherId, &dropped);
    if (!self || dropped || !students)
        co_return;
    m_students = *students;
    m_models[Batches]->clear();
    for (const QString &b : StudentAttendance::batchesOf(m_students)) {
        // Goes through the full list once per batch. The batches come from these same students, so
        // the count is at least 1.
        int count = 0;
        for (const AttendanceStudent &s : m_students)
            count += s.batch == b ? 1 : 0;
        auto *item = new QStandardItem(QStringLiteral("%1  ·  %2 students").arg(studentBatchLabel(b)).arg(count));
        item->setData(b, Qt::UserRole);
        m_models[Batches]->appendRow(item);
    }
    m_stages->setCurrentIndex(Batches);
}

// m_month is set from monthStart(), as addMonths() is exact on a first day. From 31 March, one
// month back would be cut to the end of February, and one month on from there would not return to
// the 31st.
void StudentAttendanceViewPage::stepMonth(int months)
{
    m_month = m_month.addMonths(months);
    loadMonth();
}

// Loads the chosen student's month. The new label goes up and the records are emptied before the
// call, so that the old month's records do not stand under the new name while waiting.
QCoro::Task<> StudentAttendanceViewPage::loadMonth()
{
    QPointer<StudentAttendanceViewPage> self(this);
    const auto me = RecordSession::current();
    if (!me || m_studentId.isEmpty())
        co_return;
    // Copies of what is being asked for, as the user can step to another month or pick another
    // student during the wait.
    const QDate month = m_month;
    const QString student = m_studentId;
    // The C locale gives English month names whatever the system's language, as in "March 2025".
    m_monthLabel->setText(QLocale::c().toString(month, QStringLiteral("MMMM yyyy")));
    m_records->setRecords({});
    m_state->loading(QStringLiteral("Loading attendance..."));
    CallInput input{{QStringLiteral("action"), QStringLiteral("get_attendance")},
                    {QStringLiteral("user_id"), me->userId},
                    {QStringLiteral("student_id"), student},
                    {QStringLiteral("month"), month.toString(QStringLiteral("yyyy-MM"))}};
    CallOptions options;
    options.slot = QStringLiteral("month");
    options.showErrors = false;
    options.texts = AttendanceUses::studentCalls().monthTexts;
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(AttendanceUses::studentCalls().month, input, options);
    if (!self || outcome.dropped)
        co_return;
    // An answer for a month or student no longer chosen is ignored. This comes before the failure
    // check, so that a late error does not replace the state of a newer request.
    if (m_month != month || m_studentId != student)
        co_return;
    if (!outcome) {
        m_state->failed(outcome.failure.message);
        co_return;
    }
    m_state->clear();
    const QJsonObject s = outcome.value->value(QStringLiteral("student")).toObject();
    QStringList line{JsonRead::text(s, QStringLiteral("name"))};
    for (const auto &[key, label] : QList<QPair<QString, QString>>{{"father_name", "Father"},
                                                                   {"roll_number", "Roll"},
                                                                   {"course_name", "Course"},
                                                                   {"batch_time", "Batch"}}) {
        // Blank fields are left out of the line, and the batch time gets the same label as in the
        // batch list.
        const QString v = JsonRead::text(s, key).trimmed();
        if (!v.isEmpty())
            line.append(QStringLiteral("%1: %2").arg(label, key == QLatin1String("batch_time") ? studentBatchLabel(v) : v));
    }
    m_student->setText(line.join(QStringLiteral("   ·   ")));
    QList<AttendanceMark> marks;
    for (const QJsonObject &row : JsonRead::objects(outcome.value->value(QStringLiteral("attendance"))).value_or(QList<QJsonObject>{})) {
        AttendanceMark m;
        m.status = AttendanceRules::normalise(row.value(QStringLiteral("status")));
        // Only the first ten characters are read, so "2025-03-05 00:00:00" and "2025-03-05" give
        // the same day. A row whose date cannot be read is left out.
        m.date = QDate::fromString(JsonRead::text(row, QStringLiteral("attendance_date")).left(10), Qt::ISODate);
        if (m.date.isValid())
            marks.append(m);
    }
    // isDouble() holds for JSON numbers only, so a missing or textual percentage is shown as 0.
    const QJsonValue share = outcome.value->value(QStringLiteral("percentage"));
    m_records->setRecords(marks, share.isDouble() ? share.toDouble() : 0.0);
}

#include "moc_student_attendance_pages.cpp"

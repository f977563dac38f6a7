#pragma once
#include "ui/attendance/attendance_models.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QWidget>

class AttendanceRecordsView;
class AttendanceState;
class FormPageFrame;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

// A student as the teacher's list gives one.
struct AttendanceStudent
{
    QString id;
    QString name;
    QString roll;
    QString course;
    QString batch; // as the list gives it ("Unknown" when missing)
    QString father;
};

namespace StudentAttendance {
// The students of an answer, ids below 1 left out.
QList<AttendanceStudent> studentsOf(const QJsonObject &answer);
// The batches of the students, by time of day.
QStringList batchesOf(const QList<AttendanceStudent> &students);
struct Teacher
{
    QString id;
    QString name;
};
// The teachers, and a teacher's students, each shown loading, failed or
// empty in `state`; none on a failure; `dropped` when the page went.
QCoro::Task<std::optional<QList<Teacher>>> fetchTeachers(CallRunner &calls, QWidget *page, AttendanceState *state, bool *dropped);
QCoro::Task<std::optional<QList<AttendanceStudent>>> fetchStudents(CallRunner &calls, AttendanceState *state, QString teacherId,
                                                                  bool *dropped);
} // namespace StudentAttendance

// Marking a batch: a date, a teacher, one of the teacher's batches, a
// status for each student selected, and saving the batch's marks at once.
// Marks made while a save runs stay to be saved; leaving a batch with
// marks not saved asks first.
class StudentMarkingPage : public QWidget
{
    Q_OBJECT
public:
    explicit StudentMarkingPage(QWidget *parent = nullptr);

    QDateEdit *dateEdit() const { return m_date; }
    QComboBox *teacherBox() const { return m_teacher; }
    QComboBox *batchBox() const { return m_batch; }
    QTableView *table() const { return m_table; }
    AttendanceDayModel *model() const { return m_model; }
    QPushButton *statusButton(const QString &key) const;
    QPushButton *saveButton() const { return m_save; }
    QPushButton *applyButton() const { return m_apply; }
    AttendanceState *state() const { return m_state; }
    // Marks of the batch shown not saved yet.
    QHash<QString, QString> pending() const { return m_pending.value(m_shownBatch); }
    void selectStudents(const QStringList &ids);
    // Gives the chosen status to the students selected (not sent yet).
    void applyStatus();
    QCoro::Task<> save();
    QCoro::Task<> loadTeachers();

signals:
    // The user is asked whether unsaved marks may go (for checks).
    void discardAsked();

private:
    QCoro::Task<> loadStudents();
    void showBatch();
    // Runs `go` now, or after the user agreed to drop the batch's unsaved marks;
    // `undo` puts the choice back otherwise.
    void leaveBatch(std::function<void()> go, std::function<void()> undo);
    void refresh();

    FormPageFrame *m_frame = nullptr;
    CallRunner m_calls;
    AttendanceState *m_state = nullptr;
    QDateEdit *m_date = nullptr;
    QComboBox *m_teacher = nullptr;
    QComboBox *m_batch = nullptr;
    QTableView *m_table = nullptr;
    AttendanceDayModel *m_model = nullptr;
    QButtonGroup *m_statusGroup = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_summary = nullptr;
    QList<AttendanceStudent> m_students;
    QString m_shownBatch;
    QDate m_shownDate;
    int m_shownTeacher = -1;
    QHash<QString, QHash<QString, QString>> m_pending; // batch -> student -> status
    bool m_saving = false;
    bool m_started = false;
    bool m_reverting = false;
};

// The attendance view in four stages on one page: teachers, a teacher's
// batches, a batch's students, one student's month (a month at a time,
// its counts, its share present and its days).
class StudentAttendanceViewPage : public QWidget
{
    Q_OBJECT
public:
    enum Stage { Teachers, Batches, Students, Month };
    explicit StudentAttendanceViewPage(QWidget *parent = nullptr);

    Stage stage() const;
    QListView *list(Stage stage) const;
    void open(Stage stage, int row); // a tap on a row of a stage's list
    void back();                     // one stage up, or off the page
    void stepMonth(int months);
    AttendanceRecordsView *records() const { return m_records; }
    QLabel *studentLine() const { return m_student; }
    QLabel *monthLabel() const { return m_monthLabel; }
    AttendanceState *state() const { return m_state; }
    QCoro::Task<> loadTeachers();

private:
    QCoro::Task<> loadStudents(QString teacherId);
    QCoro::Task<> loadMonth();

    FormPageFrame *m_frame = nullptr;
    CallRunner m_calls;
    AttendanceState *m_state = nullptr;
    QStackedWidget *m_stages = nullptr;
    QListView *m_lists[3] = {};
    QStandardItemModel *m_models[3] = {};
    AttendanceRecordsView *m_records = nullptr;
    QLabel *m_student = nullptr;
    QLabel *m_monthLabel = nullptr;
    QList<AttendanceStudent> m_students;
    QString m_batch;
    QString m_studentId;
    QDate m_month;
    bool m_started = false;
};

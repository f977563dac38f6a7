#pragma once
#include "student_attendance_parts.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>

class QScrollArea;
class ShimmerView;
class StudentMonthView;

// A batch time as a tile coloured by the time of day, with its count of
// students and "View students".
class BatchGrid : public StudentParts::CardGrid
{
    Q_OBJECT
public:
    explicit BatchGrid(QWidget *parent = nullptr);
    void setBatches(const StudentAttendance::Batches &batches);
    const QStringList &times() const { return m_times; }

protected:
    void paintCell(QPainter &p, int index, const QRect &cell, bool hovered) const override;

private:
    QStringList m_times;
    QList<int> m_counts;
};

// A batch's students as white cards: the avatar, the name, roll and
// course, and an arrow.
class StudentPickGrid : public StudentParts::CardGrid
{
    Q_OBJECT
public:
    explicit StudentPickGrid(QWidget *parent = nullptr);
    void setStudents(const QList<StudentAttendance::Student> &students);
    const QList<StudentAttendance::Student> &students() const { return m_students; }

protected:
    void paintCell(QPainter &p, int index, const QRect &cell, bool hovered) const override;
    QString toolTipAt(int index, const QPoint &inCell) const override;

private:
    QList<StudentAttendance::Student> m_students;
};

// The green head of the batch, student and month stages: an icon, a title
// over a subtitle, and "Back".
class StageHeader : public QWidget
{
    Q_OBJECT
public:
    StageHeader(MaterialIcon icon, const QString &title, QWidget *parent = nullptr);
    void setSubtitle(const QString &subtitle);
    QString title() const;
    QString subtitle() const;
    StudentParts::PillButton *backButton() const { return m_back; }

signals:
    void backRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    MaterialIcon m_icon;
    StudentParts::FitLabel *m_title = nullptr;
    StudentParts::FitLabel *m_subtitle = nullptr;
    StudentParts::PillButton *m_back = nullptr;
};

// The institute's read-only look at its students' attendance, in four
// stages on one page: a teacher, one of the teacher's batch times, a
// student of that batch, and the student's month (a month at a time, with
// its share, its counts and its days). An answer for a teacher, student
// or month no longer chosen is dropped; a failed load says so with Retry.
class StudentAttendanceViewPage : public StudentParts::StudentPage
{
    Q_OBJECT
public:
    enum Stage { Teachers, Batches, Students, Month };
    explicit StudentAttendanceViewPage(QWidget *parent = nullptr);

    Stage stage() const { return m_stage; }
    QString selectedMonth() const { return m_month; }
    bool isLoadingMonth() const { return m_loading; }
    bool isFetchingStudents() const { return m_fetching; }

    // What the page shows, for checks.
    QToolButton *changeMonthButton() const { return m_changeMonth; }
    BatchGrid *batchGrid() const { return m_batchGrid; }
    StudentPickGrid *studentGrid() const { return m_studentGrid; }
    StageHeader *header(Stage stage) const { return m_headers[stage]; }
    StudentParts::StateCard *stateCard(Stage stage) const { return m_states[stage]; }
    // The placeholders a stage shows now, if any.
    ShimmerView *shownPlaceholder() const;
    StudentParts::BlockingCover *cover() const { return m_cover; }
    StudentMonthView *monthView() const { return m_monthView; }

    // What a person's taps do.
    void chooseTeacher(int index) override;
    void chooseBatch(int index);
    void chooseStudent(int index);
    void back();
    void shiftMonth(int delta);
    void setMonth(const QString &month);
    void pickMonth();

protected:
    void fitToWidth(int windowWidth) override;

private:
    QCoro::Task<> fetchStudents(StudentAttendance::Teacher teacher);
    QCoro::Task<> loadMonth(qint64 studentId);
    void goTo(Stage stage);
    void goBackToTeachers();
    void goBackToBatches();
    void goBackToStudents();
    void showBatches();
    void showStudents();
    QString title() const;

    QToolButton *m_changeMonth = nullptr;
    QWidget *m_stagePages[4] = {};
    StageHeader *m_headers[4] = {};
    QWidget *m_columns[4] = {};
    ShimmerView *m_placeholders[4] = {};
    QWidget *m_placeholderShells[4] = {};
    QScrollArea *m_scrolls[4] = {};
    StudentParts::StateCard *m_states[4] = {};
    BatchGrid *m_batchGrid = nullptr;
    StudentPickGrid *m_studentGrid = nullptr;
    StudentMonthView *m_monthView = nullptr;
    StudentParts::BlockingCover *m_cover = nullptr;

    Stage m_stage = Teachers;
    QString m_month;
    std::optional<StudentAttendance::Teacher> m_teacher;
    StudentAttendance::Batches m_batches;
    QString m_batch;
    qint64 m_studentId = 0; // the student whose month shows (0: none)
    qint64 m_wantedId = 0;  // the student whose month is asked for
    QString m_studentName;
    quint64 m_selection = 0; // moves on with every change of teacher, batch or student
    bool m_loading = false;
    bool m_fetching = false;
};

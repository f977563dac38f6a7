#pragma once
#include "student_attendance_parts.h"
#include "ui/call_runner.h"
#include "ui/image_viewer.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QSet>

class QLabel;
class QStackedWidget;
class StudentMarkingPage;

// A row of chips that wraps over as many lines as it needs: the panel
// header's (translucent, not pressed), the batch times (the chosen one
// filled with the screen's gradient) and the status counts.
class ChipFlow : public QWidget
{
    Q_OBJECT
public:
    enum class Look { Header, Choice, Count };
    struct Chip
    {
        MaterialIcon icon;
        QString text;
        QString badge;
        QColor color; // Count: the status colour
    };
    explicit ChipFlow(Look look, QWidget *parent = nullptr);
    void setChips(const QList<Chip> &chips, int selected = -1);
    const QList<Chip> &chips() const { return m_chips; }
    int selected() const { return m_selected; }
    QRect chipRect(int index) const;
    // Whether every chip has the room its words need.
    bool isWhole() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void chipClicked(int index);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<QRect> place(int width) const;
    QSize chipSize(const Chip &chip) const;
    Look m_look;
    QList<Chip> m_chips;
    int m_selected = -1;
    int m_fadingFrom = -1;
    qreal m_fade = 1; // how far the chosen chip has come (200 ms)
};

// The counts of the chosen batch: "Marked n of m", the share, a bar and
// one pill per status.
class ProgressStrip : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressStrip(QWidget *parent = nullptr);
    void setCounts(const QHash<QString, int> &counts, int students);
    // A line under the counts on what is already saved (empty: none).
    void setNote(const QString &note);
    QString markedText() const;
    QString shareText() const;
    QString noteText() const;
    ChipFlow *pills() const { return m_pills; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    StudentParts::FitLabel *m_marked = nullptr;
    StudentParts::FitLabel *m_share = nullptr;
    StudentParts::FitLabel *m_note = nullptr;
    QWidget *m_bar = nullptr;
    ChipFlow *m_pills = nullptr;
    qreal m_fraction = 0;
};

// The students of the chosen batch as cards: the photo or initial, name,
// roll, father and course, and the four status buttons; a marked card takes
// its status colour. A grid from 640 wide, else one column.
class StudentMarkGrid : public StudentParts::CardGrid
{
    Q_OBJECT
public:
    explicit StudentMarkGrid(QWidget *parent = nullptr);
    void setStudents(const QList<StudentAttendance::Student> &students);
    void setMarks(const QHash<qint64, QString> &marks);
    const QList<StudentAttendance::Student> &students() const { return m_students; }
    // Where a card's button of a status lies, in the grid.
    QRect buttonRect(int index, const QString &status) const;
    // Whether the buttons' words fit them at this width.
    bool labelsWhole() const;

signals:
    void marked(qint64 studentId, const QString &status);

protected:
    void paintCell(QPainter &p, int index, const QRect &cell, bool hovered) const override;
    bool reactsAt(int index, const QPoint &inCell) const override;
    QString toolTipAt(int index, const QPoint &inCell) const override;

private:
    QRect buttonBox(const QRect &cell, int status) const;
    int statusAt(const QRect &cell, const QPoint &pos) const;
    QList<StudentAttendance::Student> m_students;
    QHash<qint64, QString> m_marks;
    QHash<qint64, QString> m_before; // the mark a changing card comes from
    QHash<qint64, qreal> m_change;   // how far it has come (0 to 1)
};

// The batch panel over the page: a centred dialog from an 800-wide window,
// else a sheet from the bottom. It reads everything from the page and asks
// the page before it closes with marks not saved.
class BatchPanel : public ModalOverlay
{
    Q_OBJECT
public:
    explicit BatchPanel(StudentMarkingPage *page);
    bool isSheet() const { return m_sheet; }
    // Everything drawn again from the page's state.
    void refresh();
    ChipFlow *batchChips() const { return m_batches; }
    ChipFlow *headerChips() const { return m_headerChips; }
    ProgressStrip *strip() const { return m_strip; }
    StudentMarkGrid *grid() const { return m_grid; }
    StudentParts::PillButton *saveButton() const { return m_save; }
    QWidget *saveBar() const { return m_saveBar; }
    StudentParts::StateCard *emptyState() const { return m_empty; }
    QLabel *areaMessage() const { return m_areaMessage; }
    QToolButton *closeButton() const { return m_close; }
    StudentParts::FitLabel *teacherLabel() const { return m_teacher; }

protected:
    QRect panelGeometry(const QRect &area) const override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setSheet(bool sheet);
    StudentMarkingPage *m_page;
    bool m_sheet = false;
    QWidget *m_card = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_handle = nullptr;
    QToolButton *m_close = nullptr;
    StudentParts::Badge *m_initial = nullptr;
    StudentParts::FitLabel *m_teacher = nullptr;
    ChipFlow *m_headerChips = nullptr;
    QStackedWidget *m_body = nullptr;
    StudentParts::StateCard *m_empty = nullptr;
    ChipFlow *m_batches = nullptr;
    ProgressStrip *m_strip = nullptr;
    QStackedWidget *m_area = nullptr;
    QLabel *m_areaMessage = nullptr;
    StudentMarkGrid *m_grid = nullptr;
    QWidget *m_saveBar = nullptr;
    StudentParts::PillButton *m_save = nullptr;
    int m_dragFrom = -1;
};

// The date pill of the hero card: "ATTENDANCE DATE" over the date, whole.
class DatePill : public QAbstractButton
{
    Q_OBJECT
public:
    explicit DatePill(QWidget *parent = nullptr);
    void setDate(const QDate &date);
    QString dateText() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_text;
};

// Marking a day's attendance of the institute's students: a date (today
// first), a teacher from the institute's teachers, then, in the batch
// panel, one batch time's students marked present, absent, on leave or on
// holiday and saved at once. The marks stay until they are saved; a save
// removes only the marks it sent that are unchanged; leaving the batch, the
// panel or the page with marks not saved asks first. What is already saved
// for the batch on the date is read when the batch shows and counted with
// the marks made here; a save that would change a saved mark asks first,
// naming it.
class StudentMarkingPage : public StudentParts::StudentPage
{
    Q_OBJECT
public:
    explicit StudentMarkingPage(QWidget *parent = nullptr);
    ~StudentMarkingPage() override;

    // What the page shows, for checks.
    DatePill *datePill() const { return m_pill; }
    StudentParts::BlockingCover *fetchingCover() const { return m_cover; }
    BatchPanel *panel() const { return m_panel; }

    QDate date() const { return m_date; }
    const StudentAttendance::Batches &batches() const { return m_batches; }
    QString selectedBatch() const { return m_batch; }
    QString teacherName() const;
    // The marks of the chosen batch, in the order first made.
    QList<QPair<qint64, QString>> marks() const;
    bool isSaving() const { return m_saving; }
    // What is saved for the chosen batch on the date: still being read,
    // read, or not readable; the saved marks read so far; those with the
    // marks made here over them.
    enum class Saved { Reading, Known, Failed };
    Saved savedState() const;
    QHash<qint64, QString> savedMarks() const;
    QHash<qint64, QString> shownMarks() const;

    // What a person's taps do.
    void chooseTeacher(int index) override;
    void chooseBatch(const QString &batch);
    void mark(qint64 studentId, const QString &status);
    QCoro::Task<> save();
    void pickDate();
    void setDate(const QDate &date);
    // The panel's close button, a click beside it, Escape or a drag down.
    void requestClosePanel();

signals:
    // The user is asked whether unsaved marks may go (for checks).
    void discardAsked();

private:
    friend class BatchPanel;
    QCoro::Task<> fetchStudents(int index);
    // Reads the months of the chosen batch's students not read yet.
    QCoro::Task<> readSaved();
    QString savedNote() const;
    // Whether the marks about to be sent may replace those saved, asking
    // when they would change one or when what is saved is not known.
    QCoro::Task<std::optional<bool>> mayReplaceSaved(QList<QPair<qint64, QString>> sent);
    static QString monthOfStudent(qint64 id, const QDate &date);
    void openPanel();
    void closePanel();
    // Marks not in the save that runs, or changed since it was sent.
    bool hasUnsavedMarks() const;
    // Runs `go` now, or once the user agreed to drop the marks not saved.
    void leaveMarks(std::function<void()> go, std::function<void()> stay = {});
    void clearMarks();

    DatePill *m_pill = nullptr;
    StudentParts::BlockingCover *m_cover = nullptr;
    QPointer<BatchPanel> m_panel;

    QDate m_date;
    int m_teacher = -1;
    StudentAttendance::Batches m_batches;
    QString m_batch;
    QList<qint64> m_order; // the marks of m_batch, in the order first made
    QHash<qint64, QString> m_marks;
    QHash<qint64, QString> m_sending; // what the running save sent
    // Saved marks by student and month ("12:2027-01"): date to status; the
    // months read whole, and those that could not be.
    QHash<QString, QHash<QString, QString>> m_savedDays;
    QSet<QString> m_readMonths;
    QSet<QString> m_unreadMonths;
    bool m_fetching = false;
    bool m_saving = false;
};

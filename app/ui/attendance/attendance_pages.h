#pragma once
#include "attendance_models.h"
#include "attendance_setup.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QSortFilterProxyModel>
#include <QWidget>

class ConnectionWatch;
class FormPageFrame;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class QTimeEdit;
class QVBoxLayout;

// Filters people by name (and, when asked, to those checked in).
class AttendanceFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setText(const QString &text);
    void setCheckedInOnly(bool on);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_text;
    bool m_checkedInOnly = false;
};

// A state line over a list: loading, a failure with Retry, or nothing.
class AttendanceState : public QWidget
{
    Q_OBJECT
public:
    explicit AttendanceState(QWidget *parent = nullptr);
    void loading(const QString &text = QStringLiteral("Loading..."));
    void failed(const QString &text);
    void empty(const QString &text);
    void clear();
    QString text() const;
    QPushButton *retryButton() const { return m_retry; }

signals:
    void retryRequested();

private:
    QLabel *m_label = nullptr;
    QPushButton *m_retry = nullptr;
};

// One person's month as a table, with its counts (and a share, where given).
class AttendanceRecordsView : public QWidget
{
    Q_OBJECT
public:
    AttendanceRecordsView(const QList<AttendanceStatus> &statuses, bool times, QWidget *parent = nullptr);
    void setRecords(const QList<AttendanceMark> &records, std::optional<double> percentage = std::nullopt);
    AttendanceRecordsModel *model() const { return m_model; }
    QString summary() const;
    QTableView *table() const { return m_table; }

private:
    QList<AttendanceStatus> m_statuses;
    AttendanceRecordsModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_summary = nullptr;
};

// What the attendance pages share: the frame, the setup, the signed-in
// account, the people list and running the use's calls.
class AttendancePageBase : public QWidget
{
    Q_OBJECT
public:
    explicit AttendancePageBase(AttendanceSetup setup, QWidget *parent = nullptr);
    const AttendanceSetup &setup() const { return m_setup; }
    const QList<AttendancePerson> &people() const { return m_people; }
    AttendanceState *state() const { return m_state; }
    // The connection the page follows (none where the use does not).
    ConnectionWatch *connection() const { return m_connection; }

    // The people of an answer (records without a usable id left out).
    static QList<AttendancePerson> peopleOf(const AttendancePeopleCall &call, const QList<QJsonObject> &rows);
    // A query for the signed-in account and these people.
    static AttendanceQuery queryFor(const QList<AttendancePerson> &people);

protected:
    AttendanceQuery baseQuery() const;
    // Loads the people; false when it failed (said) or was dropped.
    QCoro::Task<bool> loadPeople();
    // Runs a call of marks in a slot; none when it failed or was dropped
    // (`dropped` says which).
    QCoro::Task<std::optional<QList<AttendanceEntry>>> runMarks(AttendanceMarksCall call, AttendanceQuery query,
                                                                QString slot, bool *dropped);
    // Loads the people, then the page's own start.
    QCoro::Task<> start();
    virtual QCoro::Task<> peopleLoaded() = 0;
    // Back online with the people loaded: what the page shows loads again.
    virtual void connectionRestored() {}
    // Offline (said, as at each offline report): true, and nothing is sent.
    bool refuseIfOffline();
    // The offline banner at the top of the page's column, where it has one.
    void addConnectionBanner(QVBoxLayout *column);

    AttendanceSetup m_setup;
    FormPageFrame *m_frame = nullptr;
    CallRunner m_calls;
    AttendanceState *m_state = nullptr;
    QList<AttendancePerson> m_people;
    ConnectionWatch *m_connection = nullptr;
    bool m_started = false;
    bool m_peopleLoaded = false;
};

// Marking a day: a date (earliest..today), the people with their marks,
// statuses, the time the user chose, mark (or check in) the people
// selected, check out those checked in. A change of date clears the marks
// shown at once; an answer for another date is dropped.
class AttendanceMarkPage : public AttendancePageBase
{
    Q_OBJECT
public:
    explicit AttendanceMarkPage(AttendanceSetup setup, QWidget *parent = nullptr);

    QDateEdit *dateEdit() const { return m_date; }
    QTimeEdit *timeEdit() const { return m_time; }
    QTableView *table() const { return m_table; }
    AttendanceDayModel *model() const { return m_model; }
    QPushButton *markButton() const { return m_mark; }
    QPushButton *checkOutButton() const { return m_checkOut; }
    QPushButton *statusButton(const QString &key) const;
    QLineEdit *searchField() const { return m_search; }
    QCheckBox *checkedInOnly() const { return m_checkedInOnly; }
    QLabel *summary() const { return m_summary; }
    // Selects the people listed with these ids (for keyboard-free use and checks).
    void selectPeople(const QStringList &ids);
    QStringList selectedIds() const;
    QString chosenStatus() const;
    bool isMarking() const { return m_marking; }

    QCoro::Task<> markSelected();
    QCoro::Task<> checkOutSelected();
    QCoro::Task<> loadDay();

protected:
    QCoro::Task<> peopleLoaded() override;

private:
    enum class Sending { Mark, CheckOut };
    QCoro::Task<> sendSelected(Sending what, QString status, QString time);
    void dateChanged();
    void refreshControls();
    void refreshSummary();
    void setDefaultTime(bool keepTime = false);

    AttendanceDayModel *m_model = nullptr;
    AttendanceFilter *m_filter = nullptr;
    QDateEdit *m_date = nullptr;
    QTimeEdit *m_time = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLabel *m_hint = nullptr;
    QLineEdit *m_search = nullptr;
    QCheckBox *m_checkedInOnly = nullptr;
    QTableView *m_table = nullptr;
    QButtonGroup *m_statusGroup = nullptr;
    QPushButton *m_mark = nullptr;
    QPushButton *m_checkOut = nullptr;
    QLabel *m_summary = nullptr;
    QDate m_shown;       // the date whose marks are on screen (invalid: none)
    bool m_timeTouched = false;
    bool m_settingTime = false;
    bool m_marking = false;
    bool m_dayLoaded = false;
};

// Reading a day or a month: the people and their marks of the day, or the
// month as calendar tiles with counts per status and a row per person. An
// answer for another date or mode is dropped.
class AttendanceViewPage : public AttendancePageBase
{
    Q_OBJECT
public:
    enum class Mode { Day, Month };
    explicit AttendanceViewPage(AttendanceSetup setup, QWidget *parent = nullptr);

    QDateEdit *dateEdit() const { return m_date; }
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    AttendanceDayModel *dayModel() const { return m_dayModel; }
    AttendanceMonthModel *monthModel() const { return m_monthModel; }
    AttendanceCalendarModel *calendarModel() const { return m_calendar; }
    QTableView *calendarView() const { return m_calendarView; }
    QLabel *summary() const { return m_summary; }
    QLineEdit *searchField() const { return m_search; }
    QCoro::Task<> reload();

protected:
    QCoro::Task<> peopleLoaded() override;

private:
    Mode m_mode = Mode::Day;
    QDateEdit *m_date = nullptr;
    QPushButton *m_dayButton = nullptr;
    QPushButton *m_monthButton = nullptr;
    QLineEdit *m_search = nullptr;
    QStackedWidget *m_views = nullptr;
    AttendanceDayModel *m_dayModel = nullptr;
    AttendanceFilter *m_dayFilter = nullptr;
    AttendanceMonthModel *m_monthModel = nullptr;
    AttendanceFilter *m_monthFilter = nullptr;
    AttendanceCalendarModel *m_calendar = nullptr;
    QTableView *m_calendarView = nullptr;
    QLabel *m_summary = nullptr;
    QList<AttendanceEntry> m_monthEntries;
};

// A person's month: the people, a month and a year ("Apply Filters"), and
// the chosen person's marks with check-in, check-out and hours.
class AttendanceReportPage : public AttendancePageBase
{
    Q_OBJECT
public:
    explicit AttendanceReportPage(AttendanceSetup setup, QWidget *parent = nullptr);

    QListView *peopleView() const { return m_list; }
    QComboBox *monthBox() const { return m_month; }
    QComboBox *yearBox() const { return m_year; }
    QPushButton *applyButton() const { return m_apply; }
    AttendanceRecordsView *records() const { return m_records; }
    QLabel *heading() const { return m_heading; }
    void choosePerson(int row);
    QCoro::Task<> loadReport();

protected:
    QCoro::Task<> peopleLoaded() override;
    void connectionRestored() override;

private:
    QListView *m_list = nullptr;
    QStandardItemModel *m_listModel = nullptr;
    QComboBox *m_month = nullptr;
    QComboBox *m_year = nullptr;
    QPushButton *m_apply = nullptr;
    QLabel *m_heading = nullptr;
    AttendanceState *m_reportState = nullptr;
    AttendanceRecordsView *m_records = nullptr;
    int m_person = -1;
};

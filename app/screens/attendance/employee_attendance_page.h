#pragma once
#include "core/record_list.h"
#include "employee_attendance_rules.h"
#include "ui/call_runner.h"
#include "ui/image_store.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class AttendanceState;
class FormPageFrame;
class PickerField;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QVariantAnimation;
class QVBoxLayout;
class TextField;

// An employee's photo at its path below the service host, from the image
// store with the session's token: where it stands, and the picture once ready.
namespace EmployeePhotos {
ImageStore::State stateOf(const QString &path, QImage *image);
} // namespace EmployeePhotos

// The employees as a grid of painted cards (no widget per card): columns and
// card shape by the page's width, the day's badge on each, the photo from the
// image store; or, while the first load runs, the pulsing placeholders.
class EmployeeCardGrid : public QWidget
{
    Q_OBJECT
public:
    explicit EmployeeCardGrid(QWidget *parent = nullptr);

    void setEmployees(RecordList employees);
    // The day's entries by employee id; none: not known yet (no badges).
    void setEntries(std::optional<QHash<QString, EmployeeAttendanceRules::DayEntry>> entries);
    void setSelectedId(const QString &id);
    // The page's body width decides the columns and the cards' shape.
    void setPageWidth(qreal width);
    // Placeholders in place of the cards (the pulse runs only then).
    void setPlaceholders(bool on);
    bool placeholders() const { return m_placeholders; }

    int columns() const;
    int count() const; // cards, or placeholder cards
    QRectF cardRect(int row) const;
    qreal cardRatio() const;
    qreal pulse() const { return m_pulse; }
    // What a card shows (for checks and tooltips).
    QString badgeText(int row) const;
    bool isSelected(int row) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void employeeTapped(const QJsonObject &record);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int rowAt(const QPoint &pos) const;
    qreal gridTop() const; // below the placeholder bar, when shown
    QSizeF cardSize(qreal width) const;
    void paintCard(QPainter &p, const QRectF &card, int row) const;
    void paintPlaceholder(QPainter &p, const QRectF &card) const;
    void runPulse();

    RecordList m_employees;
    std::optional<QHash<QString, EmployeeAttendanceRules::DayEntry>> m_entries;
    QString m_selected;
    qreal m_pageWidth = 1000;
    bool m_placeholders = false;
    int m_hover = -1;
    int m_pressed = -1;
    qreal m_pulse = 0.4;
    QVariantAnimation *m_pulseAnimation = nullptr;
};

// A circle with an employee's photo from the image store (a row of the
// checked-in list): empty while it loads or when it cannot.
class EmployeePhoto : public QWidget
{
    Q_OBJECT
public:
    EmployeePhoto(const QString &path, int diameter, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
};

// The daily attendance of a gym's, an institute's or a library's employees:
// the employees as cards with the day's badge, a marking form over the page
// for one employee (the day, the status, check in or out), and the list of
// those checked in with a check-out on each. Times are read from the clock
// when the person presses (or, for another day than today, the time they
// set); an answer for a day no longer chosen is dropped.
class EmployeeAttendancePage : public QWidget
{
    Q_OBJECT
public:
    explicit EmployeeAttendancePage(QWidget *parent = nullptr);

    FormPageFrame *frame() const { return m_frame; }
    EmployeeCardGrid *grid() const { return m_grid; }
    QPushButton *viewCheckedInButton() const { return m_viewCheckedIn; }
    QWidget *noEmployees() const { return m_noEmployees; }
    QWidget *failedView() const { return m_failed; }
    QLabel *failedMessage() const { return m_failedMessage; }
    QPushButton *retryButton() const { return m_retry; }
    AttendanceState *dayState() const { return m_dayState; }
    // The day's state inside the open form (a failed re-read with Retry).
    AttendanceState *formDayState() const { return m_formDayState; }
    QWidget *formLayer() const { return m_formLayer; }
    QWidget *form() const { return m_form; }
    QLabel *formEmployee() const { return m_formEmployee; }
    QToolButton *formClose() const { return m_formClose; }
    PickerField *dateField() const { return m_dateField; }
    PickerField *timeField() const { return m_timeField; }
    QRadioButton *statusOption(const QString &status) const;
    QPushButton *checkInButton() const { return m_checkIn; }
    QPushButton *checkOutButton() const { return m_checkOut; }
    QWidget *panelLayer() const { return m_panelLayer; }
    QWidget *panel() const { return m_panel; }
    QToolButton *panelClose() const { return m_panelClose; }
    QPushButton *searchButton() const { return m_search; }
    TextField *panelDate() const { return m_panelDate; }
    QLabel *panelEmpty() const { return m_panelEmpty; }
    // The check-out button of the checked-in row of an employee (none when the row has none).
    QToolButton *rowCheckOut(const QString &id) const;
    // For another day than today: the check-out time of that row, set there.
    PickerField *rowCheckOutTime(const QString &id) const;
    QList<QWidget *> panelRows() const;
    QWidget *progressLayer() const { return m_progressLayer; }
    QLabel *progressText() const { return m_progressText; }
    QScrollArea *content() const { return m_scroll; }

    QDate selectedDate() const { return m_date; }
    QString selectedStatus() const { return m_status; }
    bool isLoading() const { return m_loading; }
    bool isActionLoading() const { return m_actionLoading; }
    // The employee whose form is open (none: closed).
    std::optional<QJsonObject> selectedEmployee() const { return m_selected; }
    int sideMargin() const;

    void openForm(const QJsonObject &record);
    void closeForm();
    void chooseDate(const QDate &date);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildForm();
    QWidget *buildPanel();
    QWidget *buildProgress();
    void layOut();
    void placeProgressCard();
    void refresh();
    void refreshForm();
    void refreshPanel();
    void setActionLoading(bool on, const QString &message = {});
    bool isToday(const QDate &date) const;
    // The time sent with a check-in: the clock now for today (and for a
    // status without one), else the time set in the form (none when not set).
    std::optional<QString> checkInTime(bool chosenTimeApplies);
    // The check-out time set in `field` for another day than today, after
    // the check-in `checkIn`: none when it is not set or is that very minute
    // (the field says why), or when a time before it (a night shift) is not
    // confirmed.
    QCoro::Task<std::optional<QString>> chosenCheckOut(QPointer<PickerField> field, QString checkIn);
    // The day's check-in time of an employee, where the page knows it.
    QString checkInOf(const QString &employeeId) const;
    void showDayLoading(const QString &text);
    void showDayFailure(const QString &text);
    void clearDayState();
    void dayFailed(const QString &words);

    QCoro::Task<> start();
    QCoro::Task<> loadEmployees();
    QCoro::Task<> checkStatuses();
    QCoro::Task<> checkIn();
    // Whether a check-in with `status` may replace the times `entry` holds.
    QCoro::Task<bool> askToReplace(QJsonObject employee, EmployeeAttendanceRules::DayEntry entry, QString status);
    QCoro::Task<> checkOut(QString employeeId, bool fromList);
    QCoro::Task<bool> loadCheckedIn();

    CallRunner m_calls;
    FormPageFrame *m_frame = nullptr;
    QWidget *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    EmployeeCardGrid *m_grid = nullptr;
    QPushButton *m_viewCheckedIn = nullptr;
    QWidget *m_buttonGap = nullptr;
    QWidget *m_gridSpace = nullptr;
    QWidget *m_noEmployees = nullptr;
    QWidget *m_failed = nullptr;
    QLabel *m_failedMessage = nullptr;
    QPushButton *m_retry = nullptr;
    AttendanceState *m_dayState = nullptr;
    AttendanceState *m_formDayState = nullptr;

    QWidget *m_progressLayer = nullptr;
    QWidget *m_progressCard = nullptr; // over its layer, under an open form or panel
    QLabel *m_progressText = nullptr;

    QWidget *m_formLayer = nullptr;
    QScrollArea *m_formScroll = nullptr;
    QWidget *m_form = nullptr;
    QLabel *m_formEmployee = nullptr;
    QToolButton *m_formClose = nullptr;
    PickerField *m_dateField = nullptr;
    PickerField *m_timeField = nullptr;
    // The button the time field was last offered with: a time set for a
    // check-in is never taken for the check-out that follows.
    std::optional<EmployeeAttendanceRules::Action> m_timeFor;
    QList<QRadioButton *> m_options;
    QPushButton *m_checkIn = nullptr;
    QPushButton *m_checkOut = nullptr;

    QWidget *m_panelLayer = nullptr;
    QScrollArea *m_panelScroll = nullptr;
    QWidget *m_panel = nullptr;
    QToolButton *m_panelClose = nullptr;
    TextField *m_panelDate = nullptr;
    QPushButton *m_search = nullptr;
    QLabel *m_panelEmpty = nullptr;
    QWidget *m_panelEmptyBox = nullptr;
    QScrollArea *m_rowsScroll = nullptr;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;

    RecordList m_employees;
    // The day's entries, for `m_entriesDate`; none while not known.
    std::optional<QHash<QString, EmployeeAttendanceRules::DayEntry>> m_entries;
    QList<QJsonObject> m_checkedIn;
    std::optional<QJsonObject> m_selected;
    QDate m_date;
    QString m_status = QStringLiteral("present");
    bool m_started = false;
    bool m_loading = true;
    bool m_loaded = false; // the employees' list came
    bool m_actionLoading = false;
    bool m_showCheckedIn = false;
    QString m_actionMessage = QStringLiteral("Please wait...");
};

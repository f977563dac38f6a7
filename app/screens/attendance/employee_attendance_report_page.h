#pragma once
#include "core/record_list.h"
#include "ui/call_runner.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QStyledItemDelegate>
#include <QWidget>
#include <optional>

class ConnectionWatch;
class FormPageFrame;
class QComboBox;
class QLabel;
class QListView;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SectionCard;

// Records as they came, one row each (the report's employees, a month's days).
class JsonRowsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { RecordRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;
    void setRows(RecordList rows);
    const RecordList &rows() const { return m_rows; }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    RecordList m_rows;
};

// An employee to choose: a card with a bar at its left (green when chosen),
// the photo or a person icon, the name and the staff code.
class ReportEmployeeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setChosenId(const QString &id) { m_chosen = id; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    // Where a row's card, avatar and two lines stand.
    struct Parts
    {
        QRectF card, avatar, name, code;
    };
    static Parts partsOf(const QRect &row);

private:
    QString m_chosen;
};

// A day of the month: the status colour's bar, date and weekday, status,
// check-in, check-out and the time worked; one row from 600 wide, else two.
class ReportDayDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setWidth(int width) { m_width = width; }
    static bool oneRow(qreal width) { return width >= 600; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Where a row's card and its lines stand (the chip `chipWidth` wide on two rows).
    struct Parts
    {
        QRectF card, date, day, chip;
        QRectF labels[3], values[3];
    };
    static Parts partsOf(const QRect &row, qreal chipWidth);

private:
    int m_width = 600;
};

// One employee's month: the employees to choose from, a month and a year
// ("Apply Filters"), and the chosen employee's days as cards; wide (from 768)
// side by side 4 : 8, narrow one under another. Follows the connection; an
// answer for an employee or period no longer chosen is dropped, and a failed
// load says so with Retry instead of an empty month.
class EmployeeAttendanceReportPage : public QWidget
{
    Q_OBJECT
public:
    explicit EmployeeAttendanceReportPage(QWidget *parent = nullptr);

    QWidget *loadingView() const { return m_loadingView; }
    FormPageFrame *frame() const { return m_frame; }
    ConnectionWatch *connection() const { return m_connection; }
    QComboBox *monthBox() const { return m_month; }
    QComboBox *yearBox() const { return m_year; }
    QPushButton *applyButton() const { return m_apply; }
    QListView *employeesView() const { return m_employeesView; }
    JsonRowsModel *employees() const { return m_employees; }
    QWidget *employeesEmpty() const { return m_employeesEmpty; }
    QLabel *employeesFailure() const { return m_employeesFailure; }
    QPushButton *employeesRetry() const { return m_employeesRetry; }
    QListView *daysView() const { return m_daysView; }
    JsonRowsModel *days() const { return m_days; }
    QLabel *reportHeading() const { return m_heading; }
    QWidget *reportTop() const;       // the block the report card shows on top
    QLabel *reportPromptTitle() const { return m_promptTitle; }
    QLabel *reportPromptText() const { return m_promptText; }
    QPushButton *reportRetry() const { return m_reportRetry; }
    SectionCard *filterCard() const { return m_filterCard; }
    SectionCard *employeesCard() const { return m_employeesCard; }
    SectionCard *reportCard() const { return m_reportCard; }
    bool isWide() const { return m_wide; }
    QString chosenId() const { return m_chosenId; }

    void chooseEmployee(int row);
    QCoro::Task<> loadReport();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void arrange(bool wide);
    void showTop();
    void showBlock(QWidget *block);
    QCoro::Task<> start();
    QCoro::Task<> loadEmployees();

    CallRunner m_calls;
    QStackedWidget *m_views = nullptr;
    QWidget *m_loadingView = nullptr;
    FormPageFrame *m_frame = nullptr;
    ConnectionWatch *m_connection = nullptr;
    QWidget *m_body = nullptr;
    QStackedWidget *m_arrangements = nullptr;
    QScrollArea *m_wideView = nullptr;
    QVBoxLayout *m_wideLeft = nullptr;
    QWidget *m_wideEmployees = nullptr; // holds the employees card where wide
    QVBoxLayout *m_wideRight = nullptr;
    QScrollArea *m_narrowView = nullptr;
    QVBoxLayout *m_narrowColumn = nullptr;

    SectionCard *m_filterCard = nullptr;
    QComboBox *m_month = nullptr;
    QComboBox *m_year = nullptr;
    QPushButton *m_apply = nullptr;

    SectionCard *m_employeesCard = nullptr;
    QStackedWidget *m_employeesArea = nullptr;
    QListView *m_employeesView = nullptr;
    JsonRowsModel *m_employees = nullptr;
    ReportEmployeeDelegate *m_employeeDelegate = nullptr;
    QWidget *m_employeesEmpty = nullptr;
    QWidget *m_employeesFailed = nullptr;
    QLabel *m_employeesFailure = nullptr;
    QPushButton *m_employeesRetry = nullptr;

    SectionCard *m_reportCard = nullptr;
    QWidget *m_top = nullptr;
    QWidget *m_shownTop = nullptr;
    QWidget *m_headerBand = nullptr;
    QLabel *m_heading = nullptr;
    QWidget *m_prompt = nullptr;
    QLabel *m_promptIcon = nullptr;
    QLabel *m_promptTitle = nullptr;
    QLabel *m_promptText = nullptr;
    QWidget *m_reportFailed = nullptr;
    QLabel *m_reportFailure = nullptr;
    QPushButton *m_reportRetry = nullptr;
    QListView *m_daysView = nullptr;
    JsonRowsModel *m_days = nullptr;
    ReportDayDelegate *m_dayDelegate = nullptr;

    bool m_started = false;
    bool m_loading = true;
    bool m_employeesLoaded = false;
    bool m_wide = true;
    QString m_chosenId;                       // the employee last tapped
    std::optional<QJsonObject> m_shownEmployee; // the `selected_employee` of the answer shown
    QDate m_shownMonth;                        // the month of the days shown
    QString m_failure;                         // the last report load's failure, while it stands
};

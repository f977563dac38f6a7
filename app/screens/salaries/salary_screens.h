#pragma once
#include "core/record_list.h"
#include "ui/call_runner.h"
#include "ui/screen_catalogue.h"

#include <QDate>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>

class FormPageFrame;
namespace SalaryViews {
class DailyAttendance;
class Hero;
class StateMessage;
class Tiles;
} // namespace SalaryViews
class GlassDialog;
class QGridLayout;
class PullToRefresh;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class ButtonRing;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class UnansweredSend;

// A salary period: two days, both counted.
struct SalaryPeriod
{
    QDate from, to;
};

namespace SalaryPeriodSheet {
// The longest period a salary covers.
constexpr int kMaxDays = 93;
// Asks the period for an employee: presets or two days from 1 January 2020
// to today; none when dismissed.
QCoro::Task<std::optional<SalaryPeriod>> ask(QWidget *context, QJsonObject employee, std::optional<SalaryPeriod> initial);
} // namespace SalaryPeriodSheet

// "Create Salary": the employees with their salary settings, a local
// search, and for one whose salary is set the period, then the calculation.
class CreateSalaryScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CreateSalaryScreen(const ScreenContext &context, QWidget *parent = nullptr);

    // Loads the employees; a silent load (a pull) keeps the list on show
    // until its answer comes.
    QCoro::Task<> load(bool silent = false);
    QCoro::Task<> select(QJsonObject employee);
    RecordList filtered() const;
    // The state on show: "loading", "state" (empty, no match or error) or "list".
    QString view() const;
    QString stateTitle() const;
    QString stateMessage() const;
    PullToRefresh *pull() const { return m_pull; }

private:
    void showList();
    void showState(const QString &title, const QString &message, bool retry, char16_t icon, const QColor &colour);

    ScreenContext m_context;
    CallRunner m_calls;
    FormPageFrame *m_frame = nullptr;
    QToolButton *m_refresh = nullptr;
    QLineEdit *m_search = nullptr;
    QStackedWidget *m_stack = nullptr;
    QListWidget *m_list = nullptr;
    SalaryViews::StateMessage *m_state = nullptr;
    PullToRefresh *m_pull = nullptr;
    RecordList m_employees;
    RecordList m_shown;
    // The rows of m_shown made so far: a screenful ahead of the scrolling.
    void moreRows();
    qsizetype m_made = 0;
    bool m_started = false;
};

// "Salary Calculation": the back end's pay for an employee and a period,
// with bonus, deductions and a note, and its saving.
class SalaryCalculationScreen : public QWidget
{
    Q_OBJECT
public:
    SalaryCalculationScreen(const ScreenContext &context, QJsonObject employee, SalaryPeriod period,
                            QWidget *parent = nullptr);

    QCoro::Task<> calculate();
    QCoro::Task<> save();
    QCoro::Task<> changePeriod();

    qint64 grossPaise() const;
    qint64 netPaise() const;
    bool deductionsTooHigh() const;
    bool isSaved() const { return m_saved; }

private:
    QWidget *buildContent();
    void fill();
    // The answer's name of the employee, else the picked record's.
    QString employeeName() const;
    void updateNet();
    void setEditable();
    GlassDialog *openConfirmation();

    ScreenContext m_context;
    QJsonObject m_employee;
    SalaryPeriod m_period;
    CallRunner m_calls;
    QJsonObject m_data;
    bool m_hasData = false;
    bool m_saving = false;
    bool m_saved = false;

    FormPageFrame *m_frame = nullptr;
    QToolButton *m_change = nullptr;
    QStackedWidget *m_stack = nullptr;
    SalaryViews::StateMessage *m_state = nullptr;
    QWidget *m_saveBar = nullptr;
    QLabel *m_barNet = nullptr;
    QPushButton *m_saveButton = nullptr;
    UnansweredSend *m_unanswered = nullptr;
    ButtonRing *m_saveRing = nullptr;
    SalaryViews::Hero *m_hero = nullptr;
    QVBoxLayout *m_warnings = nullptr;
    SalaryViews::Tiles *m_tiles = nullptr;
    QGridLayout *m_breakdown = nullptr;
    QLineEdit *m_bonus = nullptr;
    QLineEdit *m_deductions = nullptr;
    QLabel *m_tooHigh = nullptr;
    QLabel *m_net = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    SalaryViews::DailyAttendance *m_days = nullptr;
};

#pragma once
#include "attendance_cards.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>

class FormPageFrame;
class ListStates;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

// What the attendance card pages share: the frame in the use's
// colour (back arrow, icon, title, its buttons), the strip ("Date: " or
// "Month: " and "Total: n members"), the search, the placeholder cards while
// a load runs, the card grid, the empty view (only for an answer that held
// nobody) and the error view of a failed load, with Retry.
class AttendanceCardsPage : public QWidget
{
    Q_OBJECT
public:
    AttendanceCardsPage(AttendanceCardsSetup setup, AttendanceCardModel::Mode mode, QWidget *parent = nullptr);

    const AttendanceCardsSetup &setup() const { return m_setup; }
    AttendanceCardGrid *grid() const { return m_grid; }
    AttendanceCardModel *cards() const { return m_model; }
    ListStates *states() const { return m_states; }
    ShimmerView *skeleton() const { return m_skeleton; }
    QLineEdit *searchField() const { return m_search; }
    QToolButton *searchButton() const { return m_go; }
    QToolButton *clearButton() const { return m_clear; }
    QToolButton *refreshButton() const { return m_refresh; }
    QLabel *stripLeft() const { return m_stripLeft; }
    QLabel *stripRight() const { return m_stripRight; }
    // The grey shapes that stand in for the strip's words, the search and
    // the bar's buttons while the placeholder cards show (where the use
    // draws them so).
    ShimmerView *stripPlaceholder() const { return m_stripBars; }
    ShimmerView *searchPlaceholder() const { return m_searchBar; }
    ShimmerView *barPlaceholder() const { return m_barMarks; }
    // The placeholder cards show (a load that replaces the cards runs).
    bool isLoading() const;
    // The search as it was last applied (trimmed).
    QString appliedSearch() const { return m_applied; }
    // The date picker open now, if any (its calendar is "attendanceCalendar").
    QDialog *datePicker() const;

protected:
    // The first showing, Refresh and Retry after a failed people load: the
    // placeholders, the people, then their marks.
    QCoro::Task<> loadAll();
    virtual QCoro::Task<> loadMarks() = 0;
    virtual QString stripText() const = 0;
    // The search was submitted or cleared.
    virtual void searchApplied() = 0;

    // Loads the people (narrowed by the applied search where the back end
    // does it); false when it failed (the error view shows it) or was dropped.
    QCoro::Task<bool> loadPeople(bool *dropped);
    // A call of marks for the page; none when it failed (`failure` says why)
    // or was dropped (`dropped`).
    QCoro::Task<std::optional<QList<AttendanceEntry>>> fetchMarks(AttendanceMarksCall call, AttendanceQuery query, QString slot,
                                                                  Failure *failure, bool *dropped);
    AttendanceQuery baseQuery() const;
    // The placeholders in place of the cards, or the cards (or the empty
    // view when nobody is shown).
    void showSkeleton();
    void showCards();
    void showFailure(const QString &message, std::function<void()> retry);
    // The page's controls back in place of what stood in for them.
    void leaveSkeleton();
    void refreshStrip();
    // Picks a day from the earliest day to today, starting at `initial`.
    void pickDate(const QDate &initial, std::function<void(QDate)> picked);
    void setControlsEnabled(bool on);
    // What stands in for `real` while the placeholder cards show, as the
    // use's skeleton says (`placeholder` none: nothing stands in).
    void addStandIn(QList<QWidget *> real, ShimmerView *placeholder, AttendanceSkeletonSetup::Shown shown);
    // Grey placeholder shapes of the bar's `buttons` after its buttons.
    void addBarPlaceholder(const QList<QWidget *> &buttons);
    // The page's own parts follow the placeholder cards coming or going.
    virtual void skeletonShown(bool shown) { Q_UNUSED(shown); }
    // A row of grey shapes on the page's band, `blocks` laid out at a width.
    static ShimmerView *bandPlaceholder(const QString &name, qreal height, std::function<QList<ShimmerShape::Block>(qreal)> blocks,
                                        QWidget *parent);
    static QDate today();

    AttendanceCardsSetup m_setup;
    CallRunner m_calls;
    FormPageFrame *m_frame = nullptr;
    AttendanceCardModel *m_model = nullptr;
    AttendanceCardGrid *m_grid = nullptr;
    ListStates *m_states = nullptr;
    QStackedWidget *m_body = nullptr;
    ShimmerView *m_skeleton = nullptr;
    QLineEdit *m_search = nullptr;
    QToolButton *m_clear = nullptr;
    QToolButton *m_go = nullptr;
    QToolButton *m_refresh = nullptr;
    QLabel *m_stripLeft = nullptr;
    QLabel *m_stripRight = nullptr;
    QList<QWidget *> m_controls; // off while a load replaces the cards
    struct StandIn
    {
        QList<QWidget *> real;
        ShimmerView *placeholder = nullptr;
        AttendanceSkeletonSetup::Shown shown = AttendanceSkeletonSetup::Shown::Inactive;
    };
    QList<StandIn> m_standIns;
    ShimmerView *m_stripBars = nullptr;
    ShimmerView *m_searchBar = nullptr;
    ShimmerView *m_barMarks = nullptr;
    QList<AttendancePerson> m_people;
    bool m_peopleLoaded = false;
    QString m_applied;
    std::function<void()> m_retry;
    QPointer<QDialog> m_picker;
};

// The day's roll call: a card per person with their status for the day
// shown (today unless another day is picked, from the use's earliest day),
// and a button per status that marks the person at once, one mark at a
// time. A present mark for today carries the time of the click; a mark for
// another day carries none. An answer for a day no longer shown is dropped.
class RollCallPage : public AttendanceCardsPage
{
    Q_OBJECT
public:
    explicit RollCallPage(AttendanceCardsSetup setup, QWidget *parent = nullptr);

    QDate date() const { return m_date; }
    QToolButton *calendarButton() const { return m_calendar; }
    bool isMarking() const { return m_marking; }
    // Asks for the day's marks again (a changed date, a Retry).
    QCoro::Task<> loadDay(bool blank);
    QCoro::Task<> mark(QString personId, QString status);
    void changeDate(const QDate &date);

protected:
    QCoro::Task<> loadMarks() override;
    QString stripText() const override;
    void searchApplied() override;

private:
    // Whether a mark with `status` may replace the times `held` has.
    QCoro::Task<bool> askToReplace(AttendancePerson person, AttendanceMark held, QString status);
    QToolButton *m_calendar = nullptr;
    QDate m_date;
    bool m_marking = false;
};

// Reading attendance: the day's status with check-in and check-out per
// person, or a month's counts per person with a box per day of the month.
// The search narrows the cards shown; a change of mode, day or month shows
// the placeholders until its answer, and an answer for a mode, day or month
// no longer chosen is dropped.
class AttendanceReviewPage : public AttendanceCardsPage
{
    Q_OBJECT
public:
    explicit AttendanceReviewPage(AttendanceCardsSetup setup, QWidget *parent = nullptr);

    bool isMonthly() const { return m_model->mode() == AttendanceCardModel::Mode::Monthly; }
    QDate date() const { return m_date; }
    QDate month() const { return m_month; }
    QPushButton *dailyButton() const { return m_daily; }
    QPushButton *monthlyButton() const { return m_monthly; }
    QPushButton *pickButton() const { return m_pick; }
    ShimmerView *modePlaceholder() const { return m_modeBars; }
    void setMonthly(bool monthly);
    void pickDay(const QDate &day);
    // Loads the chosen range again; with `placeholders` the cards make way
    // for them meanwhile.
    QCoro::Task<> loadRange(bool placeholders);

protected:
    QCoro::Task<> loadMarks() override;
    QString stripText() const override;
    void searchApplied() override;

protected:
    void skeletonShown(bool shown) override;

private:
    void refreshButtons();
    ShimmerView *m_modeBars = nullptr;
    QPushButton *m_daily = nullptr;
    QPushButton *m_monthly = nullptr;
    QPushButton *m_pick = nullptr;
    QDate m_date;
    QDate m_month;
};

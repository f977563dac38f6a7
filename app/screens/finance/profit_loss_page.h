#pragma once
#include "profit_loss_report.h"
#include "core/clock.h"
#include "ui/call_runner.h"
#include "ui/lists/list_period.h"
#include "ui/screen_catalogue.h"

#include <QCoro/QCoroTask>
#include <QIcon>
#include <QWidget>
#include <optional>

class ConnectionWatch;
class ElidingLabel;
class GlassCard;
class QHBoxLayout;
class FormPageFrame;
class PullToRefresh;
class IncomeExpenseChart;
class QGridLayout;
class SectionCard;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

// The hotel's own courtesy limit on its profit and loss requests: answers
// counted in a 120 s window (at most 500), and none sooner than 200 ms
// after the last answer. The back end keeps the real limit.
struct ProfitLossLimiter
{
    static constexpr qint64 kWindowMs = 120000;
    static constexpr int kMaxAnswers = 500;
    static constexpr qint64 kSpacingMs = 200;
    std::optional<qint64> windowStart, lastAnswer;
    int count = 0;

    // Whether a request may go now; `waitSeconds` says how long the window
    // still runs when it is full (0: refused for spacing only).
    bool allows(qint64 now, int *waitSeconds = nullptr);
    void counted(qint64 now);
    // The next request's number, for its `X-Request-ID`.
    int nextNumber() const { return count + 1; }
};

// One month of a business's money: the month and year with Apply (or each
// choice loading at once, with Refresh), the summary cards, the chart, the
// sections and, where the kind has them, the net banner, the e-mail card
// and the financial summary. The kind's setup says everything it differs in.
// Figures are only ever shown under the period they belong to: a load that
// fails leaves the shown figures and their period (or, before any, the
// error view with Retry), and an answer for a period no longer chosen is
// dropped. A guarded page whose pass lapsed asks for the password again.
class ProfitLossPage : public QWidget
{
    Q_OBJECT
public:
    ProfitLossPage(const ProfitLossSetup &setup, const ScreenContext &context, QWidget *parent = nullptr);

    const ProfitLossSetup &setup() const { return m_setup; }
    PeriodFilter *filter() const { return m_filter; }
    QPushButton *refreshButton() const { return m_refresh; }
    // The frosted header (none on a page with a band) and the header's
    // "Dashboard" button (none where the header has the back arrow).
    GlassCard *frostedHeader() const { return m_header; }
    QPushButton *dashboardButton() const { return m_dashboard; }
    // The figures on show and the month they belong to (none before the first).
    const std::optional<ProfitLossReport> &report() const { return m_report; }
    std::optional<Period> shownPeriod() const { return m_shown; }
    bool isLoading() const;
    // Which view shows: "loading", "error" or "content".
    QString view() const;
    QString errorText() const;
    QList<QLabel *> cardAmounts() const { return m_cardAmounts; }
    // Summary cards per row at the page's present width.
    int cardColumns() const;
    ConnectionWatch *connection() const { return m_connection; }
    PullToRefresh *pull() const { return m_pull; }
    // The placeholder of the kind's page at a width (none: the spinner); its
    // filter boxes as wide as the real row's controls where they are given,
    // wrapping in a row narrowed by the loaded page's scroll bar.
    static ShimmerShape skeletonShape(const ProfitLossSetup &setup, qreal width, const QList<int> &fieldWidths = {},
                                      int scrollBar = 0);

    // Loads a month (what Apply, Refresh, a choice and Retry do).
    QCoro::Task<> load(Period period);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The cards and the lists laid out again for the width there is now.
    void fitToWidth();
    void placeCards();
    // The column's width; with `scrollBar` false, what it would be without
    // the vertical scroll bar beside it.
    int contentWidth(bool scrollBar = true) const;
    const ProfitLossSetup::CardColumns &cardRule() const;
    // The setup's rule for a content width.
    static const ProfitLossSetup::CardColumns &cardRuleAt(const ProfitLossSetup &setup, int width);
    bool sectionsSideBySide() const;
    QCoro::Task<> loadHotel(Period period);
    QCoro::Task<> pullRefresh();
    static CallInput inputFor(const QString &userId, const Period &period);
    // Shows what a load brought: the figures (true), the failure, or the
    // gate again for a lapsed pass.
    bool take(const CallOutcome<QJsonObject> &outcome, const Period &period);
    void showFigures();
    void showFailure(const Failure &failure, const Period &asked);
    void askPasswordAgain();
    void setBusy(bool busy);
    QWidget *buildContent();
    // A figure's ink: its colour, or that deepened where the kind reads it so on white.
    QColor figureInk(const QColor &colour) const;
    QWidget *sectionView(const ProfitLossSection &section) const;
    // A block of the page, rising into place where the kind's look says so.
    QWidget *block(QWidget *content, int index) const;
    // Offline: said, and the month on show stays with its figures.
    bool refusedOffline();
    // Back to where the page came from: the kind's dashboard, or the page before.
    void leave();
    void buildFrostedHeader();

    ProfitLossSetup m_setup;
    ScreenContext m_context;
    CallRunner m_calls;
    ProfitLossLimiter m_limiter;
    bool m_started = false;
    bool m_coverOwed = false; // the offline box came: its first step up goes on by what it covers
    bool m_inFlight = false; // the hotel's one load at a time, with its retries
    FormPageFrame *m_frame = nullptr;
    GlassCard *m_header = nullptr; // the frosted header, where the kind has one
    ElidingLabel *m_headerTitle = nullptr;
    QHBoxLayout *m_headerMarks = nullptr;
    QPushButton *m_dashboard = nullptr;
    QStackedWidget *m_views = nullptr;
    QWidget *m_loadingView = nullptr;
    QWidget *m_errorView = nullptr;
    QLabel *m_errorText = nullptr;
    QWidget *m_content = nullptr;
    PeriodFilter *m_filter = nullptr;
    QPushButton *m_refresh = nullptr;
    QIcon m_applyIcon; // the hotel's Apply mark, away while it loads
    Timing::Timer *m_debounce = nullptr;
    QVBoxLayout *m_column = nullptr;  // the scrolling column: banner, filter, figures
    QVBoxLayout *m_figures = nullptr; // what the figures fill, under the filter
    QWidget *m_figuresHolder = nullptr;
    QWidget *m_figuresInner = nullptr;
    QList<QLabel *> m_cardAmounts;
    QList<SectionCard *> m_cards;
    QGridLayout *m_cardGrid = nullptr;
    int m_cardColumns = 0;
    bool m_sideBySide = false;
    ConnectionWatch *m_connection = nullptr;
    PullToRefresh *m_pull = nullptr;
    std::optional<ProfitLossReport> m_report;
    std::optional<Period> m_shown;
    std::optional<Period> m_loading;
};

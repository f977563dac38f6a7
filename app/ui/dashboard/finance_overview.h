#pragma once
#include "figures_notice.h"
#include "net/api_errors.h"
#include "ui/shell/shell_context.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The month's figures in rupees; all 0 until an answer was accepted.
struct MonthFigures
{
    double totalIncome = 0;
    double totalExpenses = 0; // as the "Total Expenses" card shows them
    double profitLoss = 0;    // 0 or more is a profit
    double totalReceipts = 0;
    double totalSales = 0;
    double totalInvoices = 0;
    double otherExpenses = 0; // library: expenses other than salaries
    double totalSalaries = 0;

    bool isProfit() const { return profitLoss >= 0; }
    bool operator==(const MonthFigures &) const = default;
};

// What sets one kind's month overview call apart: one loader reads all four.
struct FinanceSource
{
    enum class Figures { InData, InTotals, TopLevel };
    BusinessKind kind = BusinessKind::Gym;
    QString path;
    bool sendsEmail = false;             // hotel: `user_email` after `user_id`
    qint64 timeoutMs = 10000;
    bool needsOnline = false;            // hotel, library: nothing is sent offline
    bool forbiddenIsSessionLoss = false; // hotel, library: 403 as 401
    bool rateLimitMessage = false;       // hotel: 429 shows its message
    Figures figures = Figures::InData;
    bool refreshedByRefreshAll = false;  // hotel, library
    // The month's rows the answer carries beside its figures: read apart as
    // it comes, never as one tree (a busy month holds tens of thousands).
    QStringList rows;
    static FinanceSource of(BusinessKind kind);
};

// The outcome of one load.
struct FinanceLoad
{
    bool accepted = false;
    MonthFigures figures;
    Failure failure;     // SessionLost, RateLimited, Status, Timeout, Network; its message in plain words
    QString logError;    // for "Error loading financial data: " lines
};

namespace FinanceOverview {
inline const QString sessionExpired = QStringLiteral("Session expired. Please log in again.");
inline const QString rateLimited = QStringLiteral("Rate limit exceeded. Please wait a moment.");
inline const QString refreshed = QStringLiteral("Financial overview refreshed");
inline const QString refreshFailed = QStringLiteral("Could not refresh financial data");
inline const QString noUser = QStringLiteral("User session expired");
// The panel's words for a load that brought no figures.
inline const QString failedTitle = QStringLiteral("Could not load financial data");
inline const QString notSent = QStringLiteral("The server did not send the month's figures.");
inline const QString offline = QStringLiteral("No internet connection.");

// Reads the figures of an answer whose `success` is the boolean true; an
// answer of the wrong shape (a holder that is no object, a figure that is
// no number) gives nothing and says why.
std::optional<MonthFigures> parse(const FinanceSource &source, const QJsonObject &answer, QString *error = nullptr);

// Sends the month's call (month "01".."12", four-digit year) and judges the
// answer. Sends nothing without a connection or, for the hotel, without an
// e-mail address. Never throws.
QCoro::Task<FinanceLoad> load(FinanceSource source, qint64 userId, QDate month, QString email, bool online);
} // namespace FinanceOverview

// The month overview of one dashboard screen: its figures, its two flags and
// its two operations; the screen owns it and shows its messages.
class FinanceOverviewModel : public QObject
{
    Q_OBJECT
public:
    struct Context
    {
        std::function<bool()> isOnline;   // empty: online
        std::function<QString()> email;   // the signed-in user's e-mail address
        std::function<QDate()> today;     // empty: the local date of Clock::now()
        // Whether its screen is shown: its messages are said only then (empty: always).
        std::function<bool()> isShown;
    };
    FinanceOverviewModel(BusinessKind kind, Context context, QObject *parent = nullptr);

    const FinanceSource &source() const { return m_source; }
    const MonthFigures &figures() const { return m_figures; }
    bool isLoading() const { return m_loading; }       // the first load has not ended
    bool isRefreshing() const { return m_refreshing; } // the refresh button's run
    // The figures' state beside them: whether any answer was taken, and the
    // last load's failure (then the figures, if any, are an earlier answer's).
    const FiguresState &state() const { return m_state; }

    // One load; true when it took an answer's figures. A lost session (401,
    // and 403 where the kind says so) signs out.
    QCoro::Task<bool> load(qint64 userId);
    // The refresh button: one run at a time, reports the outcome.
    QCoro::Task<> refresh(QString userIdText);

signals:
    void changed();
    void errorMessage(const QString &text);
    void successMessage(const QString &text);

private:
    void say(bool error, const QString &text);
    FinanceSource m_source;
    Context m_context;
    MonthFigures m_figures;
    FiguresState m_state{true};
    bool m_loading = true;
    bool m_refreshing = false;
};

#pragma once
#include "net/api_client.h"
#include "net/api_errors.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// What became of one row of a bulk import. Outcomes are kept per row across
// runs, so a row once stored is never sent again, and a row whose request
// ended without an answer (it may be stored) is not resent blindly.
struct BulkRowOutcome
{
    enum class State { Pending, Stored, Failed, Uncertain };
    State state = State::Pending;
    QString reason; // for Failed and Uncertain
    QString name;   // the row's name as the answer gives it (empty: none)
    int order = -1; // its place among the rows the answer names (-1: none)
    bool needsAttention() const { return state == State::Failed || state == State::Uncertain; }
};

// How a feature's import behaves; every difference between features is here.
struct BulkImportPolicy
{
    int batchSize = 1;             // rows per request
    int maxAttempts = 3;           // per row (or batch), counting rate-limit retries
    qint64 timeoutMs = 60000;      // per request
    qint64 pauseBetweenMs = 0;     // between requests
    // After every `groupSize` requests, `groupPauseMs` in place of the pause
    // between requests (0: no groups).
    int groupSize = 0;
    qint64 groupPauseMs = 0;
    int defaultRetryAfterSeconds = 60;
    int minRetryAfterSeconds = 1;
    int maxRetryAfterSeconds = 660;
    // A 429 ends the run: its rows and every row not sent yet fail.
    bool stopOnRateLimit = false;
    // A 429's wait is the answer's own (`retry_after`), else always the default.
    bool retryAfterFromAnswer = true;
    // A 403 ends the session as a 401 does (else it is the row's refusal).
    bool forbiddenEndsSession = false;

    QString sessionExpired = QStringLiteral("Session expired. Please login again.");
    QString rateLimitedPrefix = QStringLiteral("Rate limit exceeded - ");
    QString rateLimitedFallback = QStringLiteral("please try again later");
    // Set: the reason of the rows a last 429 refused, whatever it says.
    QString rateLimited;
    QString statusPrefix = QStringLiteral("HTTP Error ");
    QString statusSuffix;               // after the status code
    QHash<int, QString> statusTexts;    // a failing status with words of its own
    // The keys of an answer's own words for a refused row, the first given.
    QStringList reasonKeys{QStringLiteral("error")};
    // A 200 that refuses the row without words (empty: the status's words).
    QString refusedWithoutWords;
    // A 200 that is no JSON object: the row may be stored; said so (empty:
    // read as a refusal, as before).
    QString unreadableAnswer;
    QString noConnection = QStringLiteral("No internet connection");
    // Set: a request that never reached the server says this followed by
    // the transport's own words, in place of `noConnection`.
    QString noConnectionPrefix;
    QString timedOut = QStringLiteral("Request timed out");
    // The reason of a row whose connection broke before an answer (empty:
    // `otherFailure` and the transport's own words).
    QString connectionLost;
    QString otherFailure;
    // Added to the reason of a row whose request got no answer.
    QString uncertainNote = QStringLiteral(" - it may already be saved. Check before sending it again; "
                                           "edit the row to send it once more.");
    // %1: the seconds left (the line then counts down), %2 the retry, %3 the
    // retries at most.
    QString waitLine = QStringLiteral("Server rate limit reached. Resuming in %1s...");
    QString noAnswerForRow = QStringLiteral("The server gave no answer for this row");
    // The reason of rows left unsent when a 429 ended the run (empty: the
    // 429's own), or made from its answer.
    QString notSentAfterStop;
    std::function<QString(const ApiResult &result)> notSentAfterStopOf;
    // The status line while a batch is sent (empty: none): %1 and %2 its
    // first and last place in the run from 1, %3 the rows of the run; and
    // as the run begins.
    QString batchLine;
    QString startLine;
};

// The answer of a bulk call that takes rows in batches: `success` true, a
// count of the rows added, the rows that failed by their index in the
// batch, each with its reason. Calls differ in their keys and words only.
// A failed row stays failed; the others are stored when the count accounts
// for them, else their outcome is unknown: they are never sent again blindly.
struct BulkBatchAnswer
{
    QStringList added;   // the path to the count of rows added ({"summary", "success"})
    QString failedCount; // a count of failed rows that must be readable when given ("": none)
    QString failedRows;  // the failed rows: objects with `index` and `reason`
    QString nameKey;     // a failed row's name in its object ("": none)
    QString errors;      // a list of reasons that names no row ("": none)
    QHash<int, QString> statusTexts; // a failing status with words of its own (413)
    QString refused;    // a batch refused without words of its own
    QString unreadable; // an answer that cannot be read
    QString rowFailed;  // a failed row without a reason
    // Rows the count does not account for: the answer's reasons, else this,
    // then `unsaidSuffix`.
    QString unsaid;
    QString unsaidSuffix;
    QString uncertainNote; // after the reason of every row whose outcome is unknown

    QHash<int, BulkRowOutcome> read(const QList<int> &rows, const ApiResult &result) const;
};

struct BulkImportSummary
{
    QList<int> stored;    // rows stored in this run
    QList<int> failed;    // rows refused or not sendable in this run
    QList<int> uncertain; // rows whose request got no answer in this run
    QList<int> skipped;   // rows given but not sent: stored or uncertain before
    bool stopped = false;     // Stop was pressed
    bool abandoned = false;   // the screen went away
    bool sessionLost = false; // 401: the session is gone, the run ended
    bool rateLimited = false; // a 429 ended the run (stopOnRateLimit)
};

// Sends the rows of a bulk import, one at a time or in batches, with bounded
// retries, waits for rate limits with a visible countdown, progress, Stop,
// and one outcome per row. Rows are known by keys the caller chooses (stable
// across edits and removals); the caller builds the request for them.
class BulkImportRunner : public QObject
{
    Q_OBJECT
public:
    explicit BulkImportRunner(BulkImportPolicy policy = {}, QObject *parent = nullptr);

    // "" when the row may be sent, else why not (checked before each request).
    std::function<QString(int row)> validate;
    // The request for these rows; `positions` count from 0 within this run.
    std::function<ApiRequest(const QList<int> &rows, const QList<int> &positions)> buildRequest;
    // The outcome of each row of an answered request. Defaults to the common
    // single-row answer: `success` true stores the row, else `error` or the
    // status is its failure.
    std::function<QHash<int, BulkRowOutcome>(const QList<int> &rows, const ApiResult &)> readAnswer;
    // False once the screen that runs the import is no longer shown.
    std::function<bool()> stillShown;
    // Why the session ended, once a 401 ended a run (asked then, the rows'
    // outcomes known so far; unset: the policy's `sessionExpired`).
    std::function<QString()> sessionLostReason;

    const BulkImportPolicy &policy() const { return m_policy; }
    bool isRunning() const { return m_running; }
    QCoro::Task<BulkImportSummary> run(QList<int> rows);
    // Ends the run after the request in flight; the rows not sent stay pending.
    void stop() { m_stopRequested = true; }

    BulkRowOutcome outcome(int row) const { return m_outcomes.value(row); }
    // The user changed the row: it may be sent again (unless it was stored).
    void rowEdited(int row);
    void forget(int row) { m_outcomes.remove(row); }
    // What is known of a row from elsewhere (an earlier run's journal).
    void setOutcome(int row, const BulkRowOutcome &outcome) { m_outcomes.insert(row, outcome); }
    void forgetAll() { m_outcomes.clear(); }

    // The rate-limit wait in whole seconds for an answer (bounded).
    int waitSecondsFor(const ApiResult &result) const;

    int processed() const { return m_processed; }
    int total() const { return m_total; }
    int savedCount() const { return m_saved; }
    // Refused or not sendable; apart from those whose request got no answer
    // (they may be stored).
    int failedCount() const { return m_failed; }
    int uncertainCount() const { return m_uncertain; }
    QString statusLine() const { return m_statusLine; }
    // Stop was asked for in the run under way (or the last one).
    bool stopAsked() const { return m_stopRequested; }
    // Why the last rate limit ended the run (stopOnRateLimit).
    QString stopReason() const { return m_stopReason; }
    // Shows a line under the progress (Stop's, until the run ends).
    void sayStatus(const QString &line) { setStatusLine(line); }

signals:
    void progressChanged();
    void currentRowChanged(int row);
    void statusLineChanged(const QString &line);
    void rowFinished(int row);
    // These rows go out now (once each, however often a rate limit retries them).
    void sending(const QList<int> &rows);
    // The session was refused (401): said before it ends, while the screen
    // that runs the import is still there to say it.
    void sessionLost(const QString &reason);

private:
    FailureTexts transportTexts() const;
    enum class BatchEnd { Done, Abandoned, SessionLost, RateLimited };
    QCoro::Task<BatchEnd> sendBatch(QList<int> rows, QList<int> positions, BulkImportSummary *summary);
    QCoro::Task<bool> waitOut(int seconds, int retry); // false when the screen went away
    void finish(int row, BulkRowOutcome outcome, BulkImportSummary *summary);
    bool shown() const { return !stillShown || stillShown(); }
    void setStatusLine(const QString &line);

    BulkImportPolicy m_policy;
    QHash<int, BulkRowOutcome> m_outcomes;
    bool m_running = false;
    bool m_stopRequested = false;
    int m_processed = 0, m_total = 0, m_saved = 0, m_failed = 0, m_uncertain = 0;
    QString m_statusLine;
    QString m_stopReason;
};

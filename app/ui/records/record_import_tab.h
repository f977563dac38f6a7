#pragma once
#include "record_import.h"
#include "services/bulk_import_runner.h"
#include "services/import_journal.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QFutureWatcher>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class ButtonRing;
class GlassDialog;
class QBoxLayout;
class ProgressRing;
class QLabel;
class QListWidget;
class QScrollArea;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTemporaryDir;
class RecordImportCardList;
class RecordImportModel;
class QVBoxLayout;

// A row that could not be saved, for the failure panel and dialog.
struct RecordImportFailure
{
    int excelRow = 0;
    QString name;
    QString reason;
    QString by; // the report's second line (the plan's `reportByKey`)
    int position = 0; // its place in the run's table, from 1 (0: not in it)
    bool unsure = false; // its request got no answer: it may be stored
};

// A spreadsheet import of a kind's records, from its import description:
// reads a workbook into an editable preview, then sends its rows one by one
// through the BulkImportRunner as new records.
class RecordImportTab : public QWidget
{
    Q_OBJECT
public:
    // `date` gives the date blank date cells take (today by default).
    explicit RecordImportTab(const RecordImportPlan &shape, std::function<QString()> date = {}, QWidget *parent = nullptr);
    ~RecordImportTab() override;

    bool isBusy() const { return m_busy; }
    bool isImportRunning() const { return m_importRunning; }

    // Asks for a workbook (through the platform's file selector) and reads it.
    QCoro::Task<> pickExcelFile();
    // Reads the workbook into the preview (what the file dialog's choice
    // runs), off the UI thread with its progress shown; Stop, or the tab
    // going away, abandons the read.
    QCoro::Task<> parseExcelFile(QString path);
    bool isReading() const { return m_readStop != nullptr; }
    void stopReading();
    // Limits of the workbooks read here (tests make them small).
    void setReadLimits(const SpreadsheetLimits &limits) { m_limits = limits; }
    // Sends every row of the preview.
    QCoro::Task<> submitRows();
    // Sends one row alone (a card's own button): it leaves the list once
    // stored; why not is said otherwise.
    QCoro::Task<> submitRow(int index);
    // Saves the plan's template workbook where the user says.
    QCoro::Task<> saveTemplate();
    void clearAll();
    void updateRowData(int index, const QString &key, const QString &text);
    // Sets the photo of a row after the type check; gives false when refused.
    bool setRowPhoto(int index, const QString &path);
    // A row file (RecordImportPlan::rowFiles) for the row, checked as its
    // field checks a file; false (and why said) when refused.
    bool setRowFile(int index, const QString &key, const QString &path);
    QCoro::Task<> pickFileForRow(int index, QString key);
    QCoro::Task<> pickImageForRow(int index);
    // A card's own actions (RecordImportCards): its values edited in a
    // dialog, the row taken off the list once confirmed, its photo large.
    QCoro::Task<> editRow(int index);
    QCoro::Task<> deleteRow(int index);
    void viewRowPhoto(int index);
    // The failed rows as text on the clipboard.
    void copyFailedReport();
    // The rows the last report named (tiles report), in its order.
    const QList<RecordSkippedEntry> &skipped() const { return m_skipped; }
    // The skipped entries as text on the clipboard, a line each.
    void copySkipped();

    const RecordImportPlan &shape() const { return m_shape; }
    const QList<RecordImportRow> &rows() const { return m_rows; }
    const QList<RecordImportFailure> &failures() const { return m_failures; }
    const QList<RecordLeftOutRow> &leftOut() const { return m_leftOut; }
    BulkImportRunner &runner() { return m_runner; }
    QTableView *table() const { return m_table; }
    RecordImportModel *model() const { return m_model; }
    // The rows as cards (RecordImportPlan::cards), else null.
    RecordImportCardList *cards() const { return m_cards; }
    // What the banner says of the last workbook read (banner plans).
    QWidget *banner() const { return m_banner; }
    QString bannerText() const { return m_readError; }

signals:
    void busyChanged(bool busy);
    void importRunningChanged(bool running);
    // Every row was saved; the host goes where the kind goes then and says so.
    void allSaved(int count);
    // A run that stored some rows is done with (its report closed): the host leaves.
    void runLeaves();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    QWidget *buildProgressOverlay();
    // Stop asked for: the run ends after the row (or rows) in hand.
    void cancelRun();
    void openProgressDialog();
    void closeProgressDialog();
    QWidget *buildFailureLines(QWidget *parent);
    void fillFailureLines();
    void fitButtonRow();
    void fitTable(); // chip columns wide enough, the table as tall as its rows up to 500
    // The page back at its top (where the failures are), eased.
    void scrollToTop();
    QWidget *buildInstructions();
    QWidget *buildButtonRow();
    QWidget *buildBanner();
    QWidget *buildCardPreview(QWidget *box, QVBoxLayout *lay);
    QPushButton *templateButton(QWidget *parent);
    void showReadFailure(const QString &text);
    void reloadRows();
    void rowUpdated(int index);
    int indexOfRow(int id) const; // -1: no longer listed
    QCoro::Task<> showResultLines(int added);
    // Whether rows that may be stored already go out again (`resendAsk`):
    // true to send them, false to pass them over, none to send nothing.
    QCoro::Task<std::optional<bool>> resendAsked(int count);
    // A valid token to send with; without one the session is lost (false).
    QCoro::Task<bool> stillSignedIn();
    QWidget *buildEmptyState();
    QWidget *buildPreview();
    QWidget *buildProgressCard();
    QWidget *buildReadingCard();
    void refresh();
    void refreshProgress();
    void setBusy(bool busy);
    void setImportRunning(bool running);
    void fillFailureList(QListWidget *list) const;
    QCoro::Task<> showFailedImportsDialog(int saved);
    QCoro::Task<> showImportReport(int added);
    // The reports of Report::Summary, Finished and SkippedList.
    QCoro::Task<> showRunSummary(int total, int added, int notProcessed, QString stopReason);
    QCoro::Task<> showRunFinished(int added, int notProcessed);
    QCoro::Task<> showSkippedList(int added);
    // The skipped entries as text, for the clipboard.
    QString skippedText() const;
    // Every row stored: said, and the host told.
    void allDone(int saved);
    // The journal of what this import sent (made on first use), and a row's
    // key in it (its values as read).
    ImportJournal &journal();
    QByteArray journalKey(int id) const;
    // Rows of a workbook just read that an earlier import sent: asked, and
    // left out (stored) or marked (sent without an answer) unless sent
    // again. False when the tab went away meanwhile.
    QCoro::Task<bool> leaveOutSentBefore();
    // Rows whose sending got no answer (`ids`), looked for in the kind's
    // list as the forms do: one found as it was sent is stored (given
    // back), one not there is not stored and goes again as any other row;
    // one listed by its name only, or a list that cannot be read, leaves it
    // as it was, unsure. None given back once the tab has gone.
    QCoro::Task<std::optional<QSet<int>>> lookForUnanswered(QList<int> ids);
    void success(const QString &text);
    void error(const QString &text);
    bool stillShown() const;
    QString date() const;
    // The row's title (its name), for the progress and the failures.
    QString titleOf(const RecordImportRow &row) const;
    // The failures refused (or not sendable), and those that got no answer.
    int refusedCount() const;
    int unsureCount() const;
    // The send button's words once rows failed (what sends them again).
    QString sendAgainWords() const;
    // What the reports say under their lists of the rows that need a look:
    // the failed ones' words (`failed`, empty where they have none), then
    // what to do about those that may be saved.
    QString attentionNote(const QString &failed) const;

    const RecordImportPlan &m_shape;
    std::function<QString()> m_date;
    QString m_userEmail;
    QString m_userId;
    QList<RecordImportRow> m_rows;
    QList<RecordImportFailure> m_failures;
    QList<RecordLeftOutRow> m_leftOut;
    QList<RecordSkippedEntry> m_skipped;
    QHash<int, std::shared_ptr<QTemporaryDir>> m_photoCopies; // by row id
    // Set while a workbook is read; setting it true stops that read.
    std::shared_ptr<std::atomic<bool>> m_readStop;
    SpreadsheetLimits m_limits;
    QFutureWatcher<RecordWorkbookRead> m_readWatcher;
    QString m_workbook;
    int m_nextId = 1;
    bool m_busy = false;
    bool m_importRunning = false;
    QString m_currentName;
    BulkImportRunner m_runner;

    QStackedWidget *m_body = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_blank = nullptr; // an empty list under a failure, where the empty state waits for none
    QWidget *m_preview = nullptr;
    QWidget *m_progress = nullptr;
    QWidget *m_reading = nullptr;
    QProgressBar *m_readBar = nullptr;
    RecordImportModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_header = nullptr;
    QLabel *m_leftOutLabel = nullptr;
    QWidget *m_failurePanel = nullptr;
    QLabel *m_failureCount = nullptr;
    QLabel *m_failureNote = nullptr;
    int m_savedOfWorkbook = 0; // rows of the workbook read last stored so far
    QSet<int> m_foundBeforeRun; // unanswered rows found saved before a run: counted by it
    int m_alreadySaved = 0;    // its rows left out as saved by an earlier import
    QListWidget *m_failureList = nullptr;
    QPushButton *m_sendButton = nullptr;
    QWidget *m_sendRing = nullptr; // the send-all button's ring (RecordImportCards::runOnCards)
    int m_storedInRun = 0;         // rows of this run gone from the cards as they were stored
    QHash<int, int> m_finishOrder; // by row id: when its outcome came in the run
    std::unique_ptr<ImportJournal> m_journal;
    std::unique_ptr<CallRunner> m_lookCalls; // the list read for rows without an answer
    QHash<int, QByteArray> m_journalKeys; // by row id, as read
    bool runsOnCards() const;
    QPushButton *m_loadAnother = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_loadButton = nullptr;
    // progress card
    QLabel *m_percent = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_processedLabel = nullptr;
    QLabel *m_savingLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_savedLabel = nullptr;
    QLabel *m_failedLabel = nullptr;
    QPushButton *m_cancelRun = nullptr;
    QLabel *m_progressTitle = nullptr; // over the tab
    // the progress as a dialog (RecordImportPlan::progressDialog), while open
    QPointer<GlassDialog> m_progressDialog;
    QPushButton *m_dialogStop = nullptr;
    // the progress over the tab (RecordImportPlan::progressOverlay)
    QWidget *m_overlay = nullptr;
    ProgressRing *m_ring = nullptr;
    // the failures' lines and their retry (Report::FailedCard)
    QScrollArea *m_scroll = nullptr;
    QScrollArea *m_failureLines = nullptr;
    QPushButton *m_retryFailed = nullptr;
    ButtonRing *m_sendMark = nullptr;
    QBoxLayout *m_buttonRow = nullptr; // "Load Another File" and the send button
    // a card preview, the head's button, the banner
    RecordImportCardList *m_cards = nullptr;
    QPushButton *m_importButton = nullptr;
    QWidget *m_banner = nullptr;
    QLabel *m_bannerText = nullptr;
    QString m_readError;
};

#pragma once
#include "member_import_rows.h"
#include "services/bulk_import_runner.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class MemberImportModel;

// A member row that could not be saved, for the failure panel and dialog.
struct MemberImportFailure
{
    int excelRow = 0;
    QString name;
    QString reason;
};

// The "Excel Import" tab of the new member screen: reads a workbook into an
// editable preview, then sends its rows one by one as new members.
class MemberImportTab : public QWidget
{
    Q_OBJECT
public:
    // `joiningDate` gives the manual tab's Joining Date text (today by default).
    explicit MemberImportTab(std::function<QString()> joiningDate = {}, QWidget *parent = nullptr);

    bool isBusy() const { return m_busy; }
    bool isImportRunning() const { return m_importRunning; }

    // Asks for a workbook and reads it.
    QCoro::Task<> pickExcelFile();
    // Reads the workbook into the preview (what the file dialog's choice runs).
    void parseExcelFile(const QString &path);
    // Sends every row of the preview.
    QCoro::Task<> submitExcelMembers();
    void clearAll();
    void updateMemberData(int index, const QString &key, const QString &text);
    // Sets the photo of a row after the type check; gives false when refused.
    bool setRowPhoto(int index, const QString &path);
    QCoro::Task<> pickImageForMember(int index);

    const QList<MemberImportRow> &rows() const { return m_rows; }
    const QList<MemberImportFailure> &failures() const { return m_failures; }
    const QList<MemberLeftOutRow> &leftOut() const { return m_leftOut; }
    BulkImportRunner &runner() { return m_runner; }
    QTableView *table() const { return m_table; }

signals:
    void busyChanged(bool busy);
    void importRunningChanged(bool running);
    // Every row was saved; the host goes back to the member hub and shows
    // "Successfully added <count> members" there.
    void allSaved(int count);

private:
    void build();
    QWidget *buildInstructions();
    QWidget *buildEmptyState();
    QWidget *buildPreview();
    QWidget *buildProgressCard();
    void refresh();
    void refreshProgress();
    void setBusy(bool busy);
    void setImportRunning(bool running);
    void fillFailureList(QListWidget *list) const;
    QCoro::Task<> showFailedImportsDialog(int saved);
    void success(const QString &text);
    void error(const QString &text);
    bool stillShown() const;
    QString joiningDate() const;

    std::function<QString()> m_joiningDate;
    MemberImport::Account m_account;
    QList<MemberImportRow> m_rows;
    QList<MemberImportFailure> m_failures;
    QList<MemberLeftOutRow> m_leftOut;
    QString m_workbook;
    int m_nextId = 1;
    bool m_busy = false;
    bool m_importRunning = false;
    QString m_currentName;
    BulkImportRunner m_runner;

    QStackedWidget *m_body = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_preview = nullptr;
    QWidget *m_progress = nullptr;
    MemberImportModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_header = nullptr;
    QLabel *m_leftOutLabel = nullptr;
    QWidget *m_failurePanel = nullptr;
    QLabel *m_failureCount = nullptr;
    QListWidget *m_failureList = nullptr;
    QPushButton *m_sendButton = nullptr;
    QPushButton *m_loadAnother = nullptr;
    QPushButton *m_loadButton = nullptr;
    // progress card
    QLabel *m_percent = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_processedLabel = nullptr;
    QLabel *m_savingLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_savedLabel = nullptr;
    QLabel *m_failedLabel = nullptr;
};

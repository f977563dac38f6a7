#pragma once
#include "services/update_check.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The "App Update" page: asks whether a newer build exists, shows the answer,
// and downloads, checks and starts the installer. One page for every kind of
// business. A required update offers no way back.
class AppUpdateScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AppUpdateScreen(QWidget *parent = nullptr);

    QCoro::Task<> checkForUpdates();
    QCoro::Task<> startUpdate();

    bool isChecking() const { return m_checking; }
    bool isDownloading() const { return m_downloading; }
    double downloadProgress() const { return m_progress; }
    const UpdateInfo &info() const { return m_info; }
    QString currentVersionShown() const { return m_currentVersion; }
    QString platformShown() const { return m_platform; }
    // Whether the page can be left (no while a required update is shown).
    bool canGoBack() const { return !(m_info.shouldUpdate && m_info.forceUpdate); }

    // "Downloading... 42%" (halves round up), or "Downloading..." without a share.
    static QString progressText(double fraction);
    // What a successful "Update Now" says: the installer running (a system
    // that runs it), or where it was saved and handed to the desktop.
    static QString startedText(bool installerRuns, const QString &path);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void setProgress(qint64 received, qint64 total);
    void showError(const QString &message);
    void tell(const QString &message, const QColor &colour);
    QWidget *buildContent();

    bool m_started = false;
    bool m_checking = true;
    bool m_downloading = false;
    bool m_checkFailed = false; // the last check gave no answer to show
    double m_progress = 0;
    UpdateInfo m_info;
    QString m_currentVersion;
    QString m_platform;

    QPushButton *m_back = nullptr;
    QStackedWidget *m_views = nullptr;
    QWidget *m_content = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_barLabel = nullptr;
    CallRunner m_calls{this, UpdateCheck::screenTexts()};
};

#pragma once
#include "account_calls.h"
#include "ui/call_runner.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class GlassButton;
class GlassCard;
class GlassScaffold;
class QScrollArea;
class QToolButton;

// Shown as the only page when a dashboard finds the account blocked: why it
// is blocked, the account's details, the reason with its pictures and where to
// write for help. Its one way out is "Login", which ends the session.
class BlockedScreen : public QWidget
{
    Q_OBJECT
public:
    BlockedScreen(const QString &userName, const QString &userEmail, QWidget *parent = nullptr);

    QString userName() const { return m_userName; }
    QString userEmail() const { return m_userEmail; }

    // What the screen shows now.
    bool isLoading() const { return m_isLoading; }
    bool isBlocked() const { return m_blocked; }
    std::optional<QString> loadError() const { return m_loadError; }
    QString supportEmail() const { return m_supportEmail; }
    QList<QByteArray> attachments() const { return m_attachments; }

    // Asks the back end why the account is blocked; also the refresh and "Retry".
    // A request already running is not doubled.
    QCoro::Task<> loadBlockedData();

    // "dd MMM yyyy, hh:mm a" in local time for an ISO-8601 date or date and
    // time; other text as it is; none or empty gives empty text.
    static QString formatDate(const std::optional<QString> &text);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> goToLogin();
    void endLostSession();
    void copySupportEmail();
    void showImageViewer(const QByteArray &picture);
    void fail(const QString &message);

    void rebuild();
    QWidget *buildHeaderCard();
    QWidget *buildDetailsCard();
    QWidget *buildReasonCard();
    QWidget *buildThumbnail(int index);
    QWidget *buildSupportCard();
    GlassButton *buildLoginButton();
    void placeRefreshButton();
    void updateRefresh();

    QString m_userName;
    QString m_userEmail;

    CallRunner m_calls{this, AccountCalls::blockedTexts()};
    bool m_isLoading = true;
    bool m_started = false;
    bool m_blocked = true;
    std::optional<QString> m_loadError;
    QString m_name;
    QString m_email;
    QString m_companyName;
    QString m_phoneNumber;
    QString m_supportEmail;
    QString m_reasonTitle;
    QString m_reasonDescription;
    std::optional<QString> m_blockedAt;
    QList<QByteArray> m_attachments;

    GlassScaffold *m_scaffold = nullptr;
    QScrollArea *m_scroll = nullptr;
    GlassCard *m_headerCard = nullptr;
    GlassCard *m_detailsCard = nullptr;
    GlassCard *m_reasonCard = nullptr;
    GlassCard *m_supportCard = nullptr;
    QToolButton *m_refresh = nullptr;
    QWidget *m_refreshSpinner = nullptr;
};

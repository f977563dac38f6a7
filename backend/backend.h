#pragma once

#include "backend_config.h"
#include "mail/outbox.h"
#include "store/account_store.h"

#include <QObject>
#include <QUrl>

#include <memory>
#include <optional>

namespace tessa::backend {

class Database;
class RecordStore;
class SessionStore;

// The stand-in back end: an HTTP server on loopback over one SQLite store.
// Runs on the thread that starts it, in that thread's event loop, so tests
// can run it beside the client in one process.
class Backend : public QObject {
    Q_OBJECT
public:
    explicit Backend(BackendConfig config = {}, QObject *parent = nullptr);
    ~Backend() override;

    // Opens the store, seeds the demo accounts when asked, and listens.
    // Returns at once; requests are answered by the event loop.
    bool start(QString *error = nullptr);
    // Stops listening; the store stays open. Not from inside a handler.
    void stop();
    bool isRunning() const;

    // The port listened on (the chosen one when the setting was 0); 0 when
    // not running.
    quint16 port() const;
    // "http://<address>:<port>/".
    QUrl baseUrl() const;

    const BackendConfig &config() const { return m_config; }
    qint64 nowMs() const;
    // The folders of the settings, or their defaults in the data folder.
    QString databasePath() const;
    QString outboxDir() const;
    QString uploadsDir() const;

    // For tests and tools. These open the store when start() has not.
    // The new account's id, or nullopt (address taken or invalid).
    std::optional<qint64> createAccount(const NewAccount &account, QString *error = nullptr);
    // A token for the account, valid for `lifetimeSeconds` (negative: the
    // configured lifetime); empty on failure.
    QString issueToken(qint64 accountId, qint64 lifetimeSeconds = -1);
    bool setAccountStatus(qint64 accountId, const QString &status);
    std::optional<Account> account(qint64 accountId);
    std::optional<Account> accountByEmail(const QString &email);
    // Records why the account is blocked (now), for the blocked-account
    // screen; up to three pictures (image bytes; an empty one leaves its slot
    // free). Blocking itself is setAccountStatus(id, "blocked").
    bool setBlockReason(qint64 accountId, const QString &title, const QString &description,
                        const QList<QByteArray> &pictures = {});
    // The account's referral code (made when it has none); empty on failure.
    QString referralCodeOf(qint64 accountId);
    // Mail written to the outbox, oldest first; only to `to` when given.
    QList<Outbox::Mail> mails(const QString &to = {}) const;
    // The six-digit code of the newest mail to the address; empty when none.
    QString lastCodeSentTo(const QString &email) const;

    Database &database();
    AccountStore &accounts();
    SessionStore &sessions();
    RecordStore &records();

private:
    bool openStore(QString *error);
    void print(const QString &line) const;

    struct Parts;
    BackendConfig m_config;
    std::unique_ptr<Parts> m_parts;
};

}  // namespace tessa::backend

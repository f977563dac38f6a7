#pragma once
#include "models/user_model.h"
#include "preferences.h"
#include "secure_store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

// Tells the root when a session ends, so it can make the login screen the
// only page and drop what the old session left in memory.
class SessionEvents : public QObject
{
    Q_OBJECT
public:
    static SessionEvents &instance();

    // Why the last session was lost, in the words of the screen that found
    // it so, for the login screen that follows; none after a logout, and
    // none once that screen has taken it.
    QString lossReason() const { return m_lossReason; }
    void setLossReason(const QString &reason);
    QString takeLossReason();

signals:
    void loggedOut();
    // A call needed a session and there was none, or it was refused as expired.
    void sessionLost();
    // A screen that found the session lost said why, after it was ended.
    void lossReasonChanged();

private:
    QString m_lossReason;
};

// The session on this machine: the token with its expiry and the user's
// identity in the secure store, the current user and flags in the preferences.
class AuthService
{
public:
    // Writes the expiry before the token, so a reader between the two writes
    // never pairs the new token with an old expiry. Gives the failure text, or "".
    static QCoro::Task<QString> saveToken(QString token, qint64 lifetimeSeconds);
    // The stored token, expired or not.
    static QCoro::Task<SecureRead> getAccessToken();
    // The stored token while it has not expired; an expired one (or one with
    // no readable expiry) is removed on the way and none is given.
    static QCoro::Task<SecureRead> getValidAccessToken();
    static QCoro::Task<QString> clearTokenData();

    static QCoro::Task<QString> saveUser(User user);
    static std::optional<User> getCurrentUser();
    static QCoro::Task<bool> isLoggedIn();

    // Ends the session: user, flag, identity and token; then the cached account
    // record, so the next account on this machine never sees this one's business.
    static QCoro::Task<QString> logout();

    static bool saveFailedAttempts(const QString &email, qint64 count);
    static qint64 getFailedAttempts(const QString &email);

    // A session is gone (no valid token for a call that needs one): clear the
    // user's card cache, logout, keep why for the login screen (the screen's
    // own words, else `sessionExpired`), and tell the root.
    static QCoro::Task<> loseSession(QString reason = {});
    static inline const QString sessionExpired = QStringLiteral("Session expired. Please log in again.");

    static bool isExpired(const std::optional<QString> &expiresAtText);

private:
    // Logout, with more preference keys removed in the same write.
    static QCoro::Task<QString> endSession(Preferences::Change alsoForget);
};

#pragma once
#include "models/user_model.h"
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
signals:
    void loggedOut();
    // A call needed a session and there was none, or it was refused as expired.
    void sessionLost();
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
    // user's card cache, logout, and tell the root.
    static QCoro::Task<> loseSession();

    static bool isExpired(const std::optional<QString> &expiresAtText);
};

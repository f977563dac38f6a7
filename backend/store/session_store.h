#pragma once

#include "backend_config.h"

#include <QString>

namespace tessa::backend {

class Database;

// Bearer tokens. Only their SHA-256 is stored: a copy of the database
// gives no usable token.
class SessionStore {
public:
    enum class State { Missing, Unknown, Expired, Valid };
    struct Lookup {
        State state = State::Missing;
        qint64 accountId = 0;
    };

    SessionStore(Database &db, Clock clock);

    // A new random token for the account, valid for `lifetimeSeconds`
    // (through its last millisecond); empty when it could not be stored.
    QString issue(qint64 accountId, qint64 lifetimeSeconds);
    Lookup find(const QString &token) const;
    bool revoke(const QString &token);
    int revokeAll(qint64 accountId);
    // Every session of the account but the one of `keptToken`.
    int revokeOthers(qint64 accountId, const QString &keptToken);
    int removeExpired();

private:
    Database &m_db;
    Clock m_clock;
};

}  // namespace tessa::backend

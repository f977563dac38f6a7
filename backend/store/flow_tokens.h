#pragma once

#include "backend_config.h"

#include <QString>

namespace tessa::backend {

class Database;

// Short-lived bearer tokens of the steps before sign-in: a registration at
// one of its stages, or a password reset between its code check and the new
// password. Only their SHA-256 is stored. Each token belongs to one flow
// and one stage; a step checks both.
class FlowTokens {
public:
    enum class State { Missing, Unknown, Expired, Valid };
    struct Lookup {
        State state = State::Missing;
        qint64 accountId = 0;
        QString flow;
        QString stage;
    };

    FlowTokens(Database &db, Clock clock);

    // A new random token; empty when it could not be stored.
    QString issue(qint64 accountId, const QString &flow, const QString &stage, qint64 lifetimeSeconds);
    Lookup find(const QString &token) const;
    bool setStage(const QString &token, const QString &stage);
    bool revoke(const QString &token);
    // Every token of the account in the flow.
    int revokeAll(qint64 accountId, const QString &flow);

private:
    void removeStale();

    Database &m_db;
    Clock m_clock;
};

}  // namespace tessa::backend

/*
 * Keeps each token as one row of flow_tokens, found by the SHA-256 of its text. issue() writes the
 * row and hands the plain token out once; find(), setStage() and revoke() hash what they are given
 * and match on that hash, while revokeAll() goes by account and flow. Times are in milliseconds
 * from m_clock.
 */
#include "store/flow_tokens.h"

#include "security/secrets.h"
#include "store/database.h"

#include <QSqlQuery>
#include <QVariant>

namespace tessa::backend {

namespace {

QString digest(const QString &token)
{
    return secrets::sha256Hex(token.toLatin1());
}

}  // namespace

FlowTokens::FlowTokens(Database &db, Clock clock)
    : m_db(db)
    , m_clock(std::move(clock))
{
}

QString FlowTokens::issue(qint64 accountId, const QString &flow, const QString &stage, qint64 lifetimeSeconds)
{
    // The clearing out happens here, so rows long past their expiry go whenever a new token is
    // made.
    removeStale();
    const QString token = secrets::randomToken();
    const qint64 now = m_clock();
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("INSERT INTO flow_tokens(token_hash, account_id, flow, stage, created_at, expires_at) "
                             "VALUES(?, ?, ?, ?, ?, ?)"));
    q.addBindValue(digest(token));
    q.addBindValue(accountId);
    q.addBindValue(flow);
    q.addBindValue(stage);
    q.addBindValue(now);
    // A lifetime of 600 seconds adds 600,000 to `now`.
    q.addBindValue(now + lifetimeSeconds * 1000);
    return q.exec() ? token : QString();
}

FlowTokens::Lookup FlowTokens::find(const QString &token) const
{
    // An empty token answers the default Lookup, Missing, without a query.
    if (token.isEmpty())
        return {};
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("SELECT account_id, flow, stage, expires_at FROM flow_tokens WHERE token_hash = ?"));
    q.addBindValue(digest(token));
    // A query that fails answers Unknown, the same as a hash with no row.
    if (!q.exec() || !q.next())
        return {State::Unknown, 0, {}, {}};
    Lookup found{State::Valid, q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
    // A token is still Valid at the very millisecond of expires_at. An expired one keeps its
    // account, flow and stage in the answer.
    if (m_clock() > q.value(3).toLongLong())
        found.state = State::Expired;
    return found;
}

bool FlowTokens::setStage(const QString &token, const QString &stage)
{
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("UPDATE flow_tokens SET stage = ? WHERE token_hash = ?"));
    q.addBindValue(stage);
    q.addBindValue(digest(token));
    // False when no row has the hash. The expiry stays as issue() set it.
    return q.exec() && q.numRowsAffected() == 1;
}

bool FlowTokens::revoke(const QString &token)
{
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("DELETE FROM flow_tokens WHERE token_hash = ?"));
    q.addBindValue(digest(token));
    return q.exec() && q.numRowsAffected() > 0;
}

int FlowTokens::revokeAll(qint64 accountId, const QString &flow)
{
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("DELETE FROM flow_tokens WHERE account_id = ? AND flow = ?"));
    q.addBindValue(accountId);
    q.addBindValue(flow);
    // A failed delete counts as 0, like an account with no tokens in the flow.
    return q.exec() ? q.numRowsAffected() : 0;
}

void FlowTokens::removeStale()
{
    // Kept a day past expiry, so that a late step hears "expired".
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("DELETE FROM flow_tokens WHERE expires_at < ?"));
    q.addBindValue(m_clock() - 24LL * 3600 * 1000);
    q.exec();
}

}  // namespace tessa::backend

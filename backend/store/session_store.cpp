/*
 * Issues random bearer tokens and answers whose they are and whether they still hold. A token
 * leaves here once, from issue; the table has its hash, so each look-up or removal by token hashes
 * the given text first. Old rows are cleared whenever a new token is issued.
 */
#include "store/session_store.h"

#include "security/secrets.h"
#include "store/database.h"

#include <QSqlQuery>
#include <QVariant>

namespace tessa::backend {

SessionStore::SessionStore(Database &db, Clock clock)
    : m_db(db)
    , m_clock(std::move(clock))
{
}

QString SessionStore::issue(qint64 accountId, qint64 lifetimeSeconds)
{
    removeExpired();
    const QString token = secrets::randomToken();
    // Read once, so both times share one base: 60 seconds issued at 1,000 expire at 61,000, and
    // find still answers Valid at 61,000 but Expired at 61,001.
    const qint64 now = m_clock();
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral(
        "INSERT INTO sessions(token_hash, account_id, created_at, expires_at) VALUES(?, ?, ?, ?)"));
    q.addBindValue(secrets::sha256Hex(token.toLatin1()));
    q.addBindValue(accountId);
    q.addBindValue(now);
    q.addBindValue(now + lifetimeSeconds * 1000);
    return q.exec() ? token : QString();
}

SessionStore::Lookup SessionStore::find(const QString &token) const
{
    if (token.isEmpty())
        return {State::Missing, 0};
    QSqlQuery &q = m_db.statement(QStringLiteral("SELECT account_id, expires_at FROM sessions WHERE token_hash = ?"));
    q.bindValue(0, secrets::sha256Hex(token.toLatin1()));
    if (!q.exec() || !q.next())
        return {State::Unknown, 0};
    // The statement belongs to the database object and outlasts this call. Its values are copied
    // out before finish(), which ends the read and makes them unavailable.
    const qint64 accountId = q.value(0).toLongLong();
    const qint64 expiresAt = q.value(1).toLongLong();
    q.finish();
    // Valid up to and including the expiry instant, as the client counts it.
    if (m_clock() > expiresAt)
        return {State::Expired, accountId};
    return {State::Valid, accountId};
}

bool SessionStore::revoke(const QString &token)
{
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("DELETE FROM sessions WHERE token_hash = ?"));
    q.addBindValue(secrets::sha256Hex(token.toLatin1()));
    return q.exec() && q.numRowsAffected() > 0;
}

int SessionStore::revokeAll(qint64 accountId)
{
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("DELETE FROM sessions WHERE account_id = ?"));
    q.addBindValue(accountId);
    return q.exec() ? q.numRowsAffected() : 0;
}

int SessionStore::revokeOthers(qint64 accountId, const QString &keptToken)
{
    QSqlQuery q(m_db.handle());
    // When the kept token is not one of this account's sessions, no row is spared and all of them
    // go.
    q.prepare(QStringLiteral("DELETE FROM sessions WHERE account_id = ? AND token_hash <> ?"));
    q.addBindValue(accountId);
    q.addBindValue(secrets::sha256Hex(keptToken.toLatin1()));
    return q.exec() ? q.numRowsAffected() : 0;
}

int SessionStore::removeExpired()
{
    // Kept for a day after expiry so that a late request still hears
    // "expired" rather than "unknown".
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("DELETE FROM sessions WHERE expires_at < ?"));
    q.addBindValue(m_clock() - 24LL * 3600 * 1000);
    return q.exec() ? q.numRowsAffected() : 0;
}

}  // namespace tessa::backend

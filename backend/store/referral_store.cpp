#include "store/referral_store.h"

#include "security/secrets.h"
#include "store/database.h"

#include <QSqlQuery>
#include <QVariant>

namespace tessa::backend {

namespace {

// No 0/O or 1/I: codes are read aloud and typed by hand.
const QString kAlphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");

}  // namespace

ReferralStore::ReferralStore(Database &db, Clock clock)
    : m_db(db)
    , m_clock(std::move(clock))
{
}

QString ReferralStore::ensureCode(qint64 accountId)
{
    if (const QString existing = codeOf(accountId); !existing.isEmpty())
        return existing;
    // 32^8 codes: a clash is rare; try again when one happens.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString code = secrets::randomText(8, kAlphabet);
        QSqlQuery q(m_db.handle());
        q.prepare(QStringLiteral("INSERT INTO referral_codes(account_id, code) VALUES(?, ?)"));
        q.addBindValue(accountId);
        q.addBindValue(code);
        if (q.exec())
            return code;
    }
    return {};
}

QString ReferralStore::codeOf(qint64 accountId) const
{
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("SELECT code FROM referral_codes WHERE account_id = ?"));
    q.addBindValue(accountId);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

std::optional<qint64> ReferralStore::ownerOf(const QString &code) const
{
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("SELECT account_id FROM referral_codes WHERE code = ?"));
    q.addBindValue(wanted);
    if (q.exec() && q.next())
        return q.value(0).toLongLong();
    return std::nullopt;
}

bool ReferralStore::record(qint64 accountId, qint64 referrerId, const QString &code)
{
    QSqlQuery q(m_db.handle());
    if (code.trimmed().isEmpty()) {
        q.prepare(QStringLiteral("DELETE FROM referrals WHERE account_id = ? AND applied_at IS NULL"));
        q.addBindValue(accountId);
        return q.exec();
    }
    q.prepare(QStringLiteral("INSERT INTO referrals(account_id, referrer_id, code, created_at) VALUES(?, ?, ?, ?) "
                             "ON CONFLICT(account_id) DO UPDATE SET referrer_id = excluded.referrer_id, "
                             "code = excluded.code, created_at = excluded.created_at "
                             "WHERE referrals.applied_at IS NULL"));
    q.addBindValue(accountId);
    q.addBindValue(referrerId);
    q.addBindValue(code.trimmed().toUpper());
    q.addBindValue(m_clock());
    return q.exec();
}

bool ReferralStore::applyPending(qint64 accountId)
{
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("UPDATE referrals SET applied_at = ? WHERE account_id = ? AND applied_at IS NULL"));
    q.addBindValue(m_clock());
    q.addBindValue(accountId);
    return q.exec() && q.numRowsAffected() == 1;
}

std::optional<qint64> ReferralStore::appliedReferrerOf(qint64 accountId) const
{
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("SELECT referrer_id FROM referrals WHERE account_id = ? AND applied_at IS NOT NULL"));
    q.addBindValue(accountId);
    if (q.exec() && q.next())
        return q.value(0).toLongLong();
    return std::nullopt;
}

}  // namespace tessa::backend

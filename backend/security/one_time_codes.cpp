/*
 * Issues six-digit codes, stores their hashes in one_time_codes and checks what the user sends
 * back. issue passes the lock, the cooldown and the send window, in that order, before it makes a
 * code; check reads the row and then deletes it or counts a wrong try. Two counters work side by
 * side: the row's failures counts wrong tries from anyone, while m_lockouts counts one client's
 * wrong reset codes in memory. lockMs decides whether the second applies.
 */
#include "security/one_time_codes.h"

#include "store/database.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

#include <sodium.h>

namespace tessa::backend {

namespace {

QString purposeName(OneTimeCodes::Purpose purpose)
{
    return purpose == OneTimeCodes::Purpose::ResetPassword ? QStringLiteral("reset_password")
                                                           : QStringLiteral("verify_email");
}

QString normalised(const QString &email)
{
    return email.trimmed().toLower();
}

}  // namespace

OneTimeCodes::OneTimeCodes(Database &db, const BackendConfig &config, Clock clock, secrets::HashCost cost,
                           std::function<QString()> client)
    : m_db(db)
    , m_config(config)
    , m_clock(clock)
    , m_cost(cost)
    , m_cooldown({1, config.codeResendCooldownSeconds}, clock)
    , m_window({config.codeMaxSends, config.codeSendWindowSeconds}, clock)
    , m_client(std::move(client))
    // A client's wrong codes count across the codes it tries within the
    // send window, so a new code gives it no fresh tries.
    , m_lockouts(config.codeMaxFailures, config.resetLockSeconds, config.codeSendWindowSeconds, clock)
{
}

// The client is asked for at each call, so the key belongs to the request being answered. The
// address must already be normalised, or one mailbox would get several counts.
QString OneTimeCodes::lockKey(const QString &address, Purpose purpose) const
{
    return purposeName(purpose) + QLatin1Char('|') + address + QLatin1Char('|') + (m_client ? m_client() : QString());
}

bool OneTimeCodes::looksLikeCode(const QString &code)
{
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    return sixDigits.match(code).hasMatch();
}

// 0 means no timed lock: check then relies on the row's failures alone. That holds for
// verification codes, and for reset codes too when the configured lock time is 0.
qint64 OneTimeCodes::lockMs(Purpose purpose) const
{
    return purpose == Purpose::ResetPassword ? m_config.resetLockSeconds * 1000 : 0;
}

OneTimeCodes::Sent OneTimeCodes::issue(const QString &email, Purpose purpose)
{
    const QString address = normalised(email);
    const qint64 now = m_clock();
    if (const int locked = lockedSeconds(address, purpose))
        return {{}, locked, true};
    const QString key = purposeName(purpose) + QLatin1Char('|') + address;
    // A cooldown of 0 switches this gate off; the send window below still applies.
    if (m_config.codeResendCooldownSeconds > 0) {
        if (const int wait = m_cooldown.hit(key))
            return {{}, wait, false};
    }
    if (const int wait = m_window.hit(key))
        return {{}, wait, true};

    // Padded with zeros to six digits, so 42 becomes 000042 and still fits looksLikeCode.
    const QString code = QStringLiteral("%1").arg(randombytes_uniform(1'000'000), 6, 10, QLatin1Char('0'));
    const auto hash = secrets::hashPassword(code, m_cost);
    // A failure to hash or store returns an empty code with a wait of 0; a refusal above has a
    // wait of at least 1, which tells the two apart.
    if (!hash)
        return {};

    // Clears lapsed codes of all addresses. The INSERT below writes locked_until as 0, so for its
    // rows the expiry time decides.
    QSqlQuery prune(m_db.handle());
    prune.prepare(QStringLiteral("DELETE FROM one_time_codes WHERE expires_at < ? AND locked_until < ?"));
    prune.addBindValue(now);
    prune.addBindValue(now);
    prune.exec();

    QSqlQuery q(m_db.handle());
    // The upsert needs a unique key over email and purpose. Overwriting the row makes the earlier
    // code useless and starts its failures at 0 again.
    q.prepare(QStringLiteral(
        "INSERT INTO one_time_codes(email, purpose, code_hash, created_at, expires_at, failures, locked_until) "
        "VALUES(?, ?, ?, ?, ?, 0, 0) ON CONFLICT(email, purpose) DO UPDATE SET code_hash = excluded.code_hash, "
        "created_at = excluded.created_at, expires_at = excluded.expires_at, failures = 0, locked_until = 0"));
    q.addBindValue(address);
    q.addBindValue(purposeName(purpose));
    q.addBindValue(*hash);
    q.addBindValue(now);
    q.addBindValue(now + m_config.codeLifetimeSeconds * 1000);
    if (!q.exec())
        return {};
    return {code, 0, false};
}

OneTimeCodes::Check OneTimeCodes::check(const QString &email, Purpose purpose, const QString &code)
{
    const QString address = normalised(email);
    const bool timedLock = lockMs(purpose) > 0;
    // A locked client is answered before the row is read, so it learns nothing about the code and
    // cannot use up its tries.
    if (timedLock) {
        if (const int locked = lockedSeconds(address, purpose))
            return {Result::Locked, 0, locked};
    }
    const qint64 now = m_clock();
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("SELECT code_hash, expires_at, failures FROM one_time_codes "
                             "WHERE email = ? AND purpose = ?"));
    q.addBindValue(address);
    q.addBindValue(purposeName(purpose));
    if (!q.exec() || !q.next())
        return {Result::Missing, 0, 0};
    const QString hash = q.value(0).toString();
    const qint64 expiresAt = q.value(1).toLongLong();
    const int failures = q.value(2).toInt();
    // Ends the read before the statements below change or delete the same row.
    q.finish();

    // Tries on this code are used up. A reset code is deleted; a verification row stays and keeps
    // answering Locked until issue overwrites it.
    if (failures >= m_config.codeMaxFailures) {
        if (timedLock) {
            // Tried wrongly too often, from wherever: the code is gone.
            discard(address, purpose);
            return {Result::Missing, 0, 0};
        }
        return {Result::Locked, 0, 0};
    }
    if (now > expiresAt)
        return {Result::Expired, 0, 0};

    // The shape test comes first, so text that cannot be a code costs no Argon2 run. It still
    // counts as a wrong try below.
    if (looksLikeCode(code) && secrets::verifyPassword(hash, code)) {
        // Deleting the row makes the code good for one use.
        discard(address, purpose);
        if (timedLock)
            m_lockouts.recordSuccess(lockKey(address, purpose));
        return {Result::Passed, 0, 0};
    }

    const int counted = failures + 1;
    QSqlQuery update(m_db.handle());
    update.prepare(QStringLiteral("UPDATE one_time_codes SET failures = ? WHERE email = ? AND purpose = ?"));
    update.addBindValue(counted);
    update.addBindValue(address);
    update.addBindValue(purposeName(purpose));
    update.exec();
    const int codeTriesLeft = qMax(0, m_config.codeMaxFailures - counted);
    // With a limit of 5, the fifth wrong verification code leaves 0 tries and answers Locked at
    // once, not on the sixth.
    if (!timedLock)
        return codeTriesLeft == 0 ? Check{Result::Locked, 0, 0} : Check{Result::Wrong, codeTriesLeft, 0};
    const LoginAttempts::Status client = m_lockouts.recordFailure(lockKey(address, purpose));
    if (client.locked)
        return {Result::Locked, 0, client.retryAfterSeconds};
    // The smaller allowance counts: if others left the code 1 try and this client has 4, the
    // answer is 1. It can be 0 when others used up the code; the next check then deletes it and
    // answers Missing.
    return {Result::Wrong, qMin(codeTriesLeft, client.remaining), 0};
}

int OneTimeCodes::lockedSeconds(const QString &email, Purpose purpose)
{
    if (lockMs(purpose) <= 0)
        return 0;
    // Callers may pass a raw or a normalised address, since normalising twice changes nothing.
    const LoginAttempts::Status status = m_lockouts.status(lockKey(normalised(email), purpose));
    return status.locked ? status.retryAfterSeconds : 0;
}

void OneTimeCodes::discard(const QString &email, Purpose purpose)
{
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("DELETE FROM one_time_codes WHERE email = ? AND purpose = ?"));
    q.addBindValue(normalised(email));
    q.addBindValue(purposeName(purpose));
    q.exec();
}

}  // namespace tessa::backend

/*
 * Keeps two kinds of referral: a registration made with another account's code, and a business an
 * account puts forward by its contact details. A code is made on request and stored once; ownerOf
 * leads from it back to its account, record stores the registration as waiting, and applyPending
 * stamps applied_at. From then on appliedReferrerOf reports the referrer and record leaves the row
 * alone. Business referrals sit in a table of their own and get their e-mailed and onboarded times
 * through separate calls.
 */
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
        // The INSERT itself is the test for a clash, with no look-up before it. Any other failure
        // also leads to a new draw, so a lasting one ends after eight tries with an empty answer.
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
        // A referral already counted is spared by the test on applied_at. The answer is still true
        // then: it tells that the statement ran, not that a row went.
        q.prepare(QStringLiteral("DELETE FROM referrals WHERE account_id = ? AND applied_at IS NULL"));
        q.addBindValue(accountId);
        return q.exec();
    }
    // One row per account: registering with one code and then another leaves the second code and
    // its referrer. Once applied_at is set, the conflict changes nothing, and exec() still
    // succeeds.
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
    // The NULL test makes this a one-time step: the first call changes one row and gives true, a
    // repeat changes none, keeps the first time and gives false.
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

namespace {

// Drops all but the digits, so "555-0100" and "(555) 01 00" both become "5550100". A country
// prefix stays part of the number: "+1 555 0100" gives "15550100", which is a different one.
QString digitsOf(const QString &phone)
{
    QString digits;
    for (const QChar c : phone)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

// Reads the columns by position, so the query must select kReferralColumns in its exact order and
// already stand on a row.
BusinessReferral businessReferralFrom(const QSqlQuery &q)
{
    BusinessReferral r;
    r.id = q.value(0).toLongLong();
    r.referrerId = q.value(1).toLongLong();
    r.refereeName = q.value(2).toString();
    r.refereeEmail = q.value(3).toString();
    r.refereePhone = q.value(4).toString();
    r.status = q.value(5).toString();
    r.createdAtMs = q.value(6).toLongLong();
    // A NULL would read as 0 and look like a real time in 1970; the test leaves the optional empty
    // instead.
    if (!q.value(7).isNull())
        r.onboardedAtMs = q.value(7).toLongLong();
    if (!q.value(8).isNull())
        r.emailedAtMs = q.value(8).toLongLong();
    return r;
}

// Shared by the queries that build a BusinessReferral. A column added or moved here needs the same
// change to the indexes in businessReferralFrom.
const QString kReferralColumns = QStringLiteral(
    "id, referrer_id, referee_name, referee_email, referee_phone, status, created_at, onboarded_at, emailed_at");

}  // namespace

std::optional<qint64> ReferralStore::addBusinessReferral(qint64 referrerId, const QString &name, const QString &email,
                                                         const QString &phone, qint64 ageMs)
{
    QSqlQuery q(m_db.handle());
    // The status is not given here, so a new row takes whatever the table sets by default.
    q.prepare(QStringLiteral("INSERT INTO business_referrals(referrer_id, referee_name, referee_email, referee_phone, "
                             "created_at) VALUES(?, ?, ?, ?, ?)"));
    q.addBindValue(referrerId);
    q.addBindValue(name);
    q.addBindValue(email);
    q.addBindValue(phone);
    // An age of 86,400,000 dates the referral one day back; 0 dates it now.
    q.addBindValue(m_clock() - ageMs);
    if (!q.exec())
        return std::nullopt;
    return q.lastInsertId().toLongLong();
}

bool ReferralStore::businessReferralExists(const QString &email, const QString &phone) const
{
    QSqlQuery q(m_db.handle());
    // Reads the referrals of all referrers, since phone numbers are stored as given and can be
    // compared by digits only after reading.
    q.prepare(QStringLiteral("SELECT referee_email, referee_phone FROM business_referrals"));
    if (!q.exec())
        return false;
    const QString wantedEmail = email.trimmed();
    const QString wantedPhone = digitsOf(phone);
    while (q.next()) {
        // Either match is enough. An empty e-mail or phone is left out of the comparison, or it
        // would match each row that has none.
        if (!wantedEmail.isEmpty() && q.value(0).toString().compare(wantedEmail, Qt::CaseInsensitive) == 0)
            return true;
        if (!wantedPhone.isEmpty() && digitsOf(q.value(1).toString()) == wantedPhone)
            return true;
    }
    return false;
}

std::optional<BusinessReferral> ReferralStore::businessReferralOf(qint64 referrerId, const QString &email) const
{
    QSqlQuery q(m_db.handle());
    // Where the referrer named the same address more than once, the row with the highest id wins,
    // whatever its created_at says.
    q.prepare(QStringLiteral("SELECT %1 FROM business_referrals WHERE referrer_id = ? AND referee_email = ? "
                             "ORDER BY id DESC LIMIT 1").arg(kReferralColumns));
    q.addBindValue(referrerId);
    q.addBindValue(email.trimmed());
    if (q.exec() && q.next())
        return businessReferralFrom(q);
    return std::nullopt;
}

QList<BusinessReferral> ReferralStore::businessReferralsOf(qint64 referrerId) const
{
    QList<BusinessReferral> list;
    QSqlQuery q(m_db.handle());
    // Rows can be dated back, so the time leads and not the id; the id settles equal times and
    // keeps the order steady.
    q.prepare(QStringLiteral("SELECT %1 FROM business_referrals WHERE referrer_id = ? ORDER BY created_at DESC, id DESC")
                  .arg(kReferralColumns));
    q.addBindValue(referrerId);
    if (q.exec())
        while (q.next())
            list.append(businessReferralFrom(q));
    return list;
}

bool ReferralStore::markEmailed(qint64 referralId)
{
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("UPDATE business_referrals SET emailed_at = ? WHERE id = ?"));
    q.addBindValue(m_clock());
    q.addBindValue(referralId);
    return q.exec() && q.numRowsAffected() == 1;
}

bool ReferralStore::markOnboarded(qint64 referralId, qint64 ageMs)
{
    QSqlQuery q(m_db.handle());
    // Status and time change in one statement, so neither is stored without the other. A repeated
    // call moves the time; an unknown id gives false.
    q.prepare(QStringLiteral("UPDATE business_referrals SET status = 'onboarded', onboarded_at = ? WHERE id = ?"));
    q.addBindValue(m_clock() - ageMs);
    q.addBindValue(referralId);
    return q.exec() && q.numRowsAffected() == 1;
}

}  // namespace tessa::backend

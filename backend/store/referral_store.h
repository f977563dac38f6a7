#pragma once

#include "backend_config.h"

#include <QString>

#include <QList>

#include <optional>

namespace tessa::backend {

class Database;

// A business someone referred by name, phone and e-mail address.
struct BusinessReferral {
    qint64 id = 0;
    qint64 referrerId = 0;
    QString refereeName;
    QString refereeEmail;
    QString refereePhone;
    QString status;  // "pending", "onboarded"
    qint64 createdAtMs = 0;
    std::optional<qint64> onboardedAtMs;
    std::optional<qint64> emailedAtMs;
};

// Each finished account has a referral code to hand out. A registration
// made with someone's code is recorded, and counts (is applied) once the
// registration is finished.
class ReferralStore {
public:
    ReferralStore(Database &db, Clock clock);

    // The account's code, made when it has none; empty on failure.
    QString ensureCode(qint64 accountId);
    QString codeOf(qint64 accountId) const;
    // The account whose code this is (case-insensitive, blanks around ignored).
    std::optional<qint64> ownerOf(const QString &code) const;

    // Records that `accountId` registered with `code` of `referrerId`,
    // replacing an earlier record; forgets it when `code` is empty.
    bool record(qint64 accountId, qint64 referrerId, const QString &code);
    // Marks the account's recorded referral as counted; true when one was
    // waiting (false when none was recorded or it was counted before).
    bool applyPending(qint64 accountId);
    // The referrer of the account once its referral counts.
    std::optional<qint64> appliedReferrerOf(qint64 accountId) const;

    // Referred businesses, made `ageMs` ago (demo data is older than now).
    // A phone number matches with its digits only.
    std::optional<qint64> addBusinessReferral(qint64 referrerId, const QString &name, const QString &email,
                                              const QString &phone, qint64 ageMs = 0);
    bool businessReferralExists(const QString &email, const QString &phone) const;
    std::optional<BusinessReferral> businessReferralOf(qint64 referrerId, const QString &email) const;
    // Newest first.
    QList<BusinessReferral> businessReferralsOf(qint64 referrerId) const;
    bool markEmailed(qint64 referralId);
    bool markOnboarded(qint64 referralId, qint64 ageMs = 0);

private:
    Database &m_db;
    Clock m_clock;
};

}  // namespace tessa::backend

#pragma once

#include "backend_config.h"

#include <QString>

#include <optional>

namespace tessa::backend {

class Database;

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

private:
    Database &m_db;
    Clock m_clock;
};

}  // namespace tessa::backend

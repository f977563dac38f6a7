#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tessa::backend {

class AccountStore;
struct Account;
class Database;
class RecordStore;
class ReferralStore;

// One demo account per business kind. The password is made on the first
// start, shown once through `print` and kept only as a hash; later starts
// only say that the accounts exist.
class DemoSeed {
public:
    static QStringList emails();
    // The demo account of a business kind ("gym", "hotel", ...), if it exists.
    static std::optional<Account> account(const AccountStore &accounts, const QString &category);
    // Whether a seed ran for the owner before: one of its records of `kind`
    // (the bin's too) carries the seed's `marker` as true.
    static bool seeded(const RecordStore &records, qint64 owner, const QString &kind, const QString &marker);

    // False when the accounts could not be created.
    // Each demo account has a referral code, so a new registration can try one,
    // and a few unread notifications, so the bell shows a count.
    static bool run(Database &db, AccountStore &accounts, ReferralStore &referrals, RecordStore &records,
                    const std::function<void(const QString &)> &print);
};

}  // namespace tessa::backend

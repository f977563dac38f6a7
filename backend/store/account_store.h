#pragma once

#include "backend_config.h"
#include "security/secrets.h"

#include <QHash>
#include <QMutex>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tessa::backend {

class Database;

struct Account {
    qint64 id = 0;
    QString email;
    QString name;
    QString category;  // "gym", "hotel", "institute", "library"; "" while registration is unfinished
    QString status;    // "active", "blocked", "pending", ...
    QString companyName;
    QString companyImagePath;
    QString phoneNumber;
    QString address;
    QString pincode;
    QString gstNumber;
    int selectedTemplate = 1;
    QString appUpdate;
    QString newUpdate;
    QString canViewProfitloss;
    QString canViewExpense;
    QString canViewSales;
    bool hasSecurityPassword = false;
    qint64 createdAtMs = 0;
    bool emailVerified = false;

    bool isBlocked() const;
    // A finished registration: a business kind and a status that may sign in.
    bool canSignIn() const;

    // {"id", "email", "category", "name"} as the login answer carries it.
    QJsonObject userJson() const;
    // The flat account record of the account-data call, without `success`.
    QJsonObject userDataJson() const;
};

// What the business details editor saves: the profile's own texts (the
// e-mail address is the account's name and is not changed here).
struct ProfileChange {
    QString name;
    QString companyName;
    QString address;
    QString pincode;
    QString phoneNumber;
    QString gstNumber;
};

struct NewAccount {
    QString email;
    QString password;
    QString category;
    QString name;
    QString status = QStringLiteral("active");
    QString companyName;
    QString companyImagePath;
    QString phoneNumber;
    QString address;
    QString pincode;
    QString gstNumber;
    int selectedTemplate = 1;
    QString appUpdate;
    QString newUpdate;
    QString canViewProfitloss;
    QString canViewExpense;
    QString canViewSales;
    QString securityPassword;  // stored hashed; empty: none
    bool emailVerified = true;  // false for a registration that has not proved its address
};

// An address as accounts keep it and are found by: trimmed and lower-cased.
QString canonicalEmail(const QString &email);

class AccountStore {
public:
    AccountStore(Database &db, Clock clock, secrets::HashCost cost);

    // The new account's id; nullopt when the address is taken or invalid.
    std::optional<qint64> create(const NewAccount &account, QString *error = nullptr);
    std::optional<Account> byId(qint64 id) const;
    // Case-insensitive.
    std::optional<Account> byEmail(const QString &email) const;
    bool checkPassword(qint64 id, const QString &password) const;
    // The account of the address when the password is its own. An unknown
    // address costs one hash check like a known one, so the time of the
    // answer tells nobody which addresses have accounts.
    std::optional<Account> signIn(const QString &email, const QString &password) const;

    bool setStatus(qint64 id, const QString &status);
    // Where the account's logo is served; empty: no logo.
    bool setCompanyImagePath(qint64 id, const QString &path);
    bool setSelectedTemplate(qint64 id, int templateId);
    bool setPassword(qint64 id, const QString &password);
    bool updateProfile(qint64 id, const ProfileChange &change);
    // The page-security password, kept hashed like the login password; an
    // account without one has none to check.
    bool setSecurityPassword(qint64 id, const QString &password);
    bool checkSecurityPassword(qint64 id, const QString &password) const;
    // The pages it protects, each "yes" or "no".
    bool setPageSecurity(qint64 id, const QString &profitLoss, const QString &expense, const QString &sales);
    bool markEmailVerified(qint64 id);
    // A finished registration: its business kind and the active status.
    bool completeRegistration(qint64 id, const QString &category);
    // A registration made again for an address that was never verified:
    // the new details and password replace the old ones.
    bool replaceRegistration(qint64 id, const NewAccount &details);
    int count() const;

private:
    Database &m_db;
    Clock m_clock;
    secrets::HashCost m_cost;
    mutable QString m_decoyHash; // checked for unknown addresses; made on first use
    // Accounts read by id, for the guard of every call; every write here
    // forgets them. The store is the only writer of its table. Kept only
    // from the writing connection: a reader's snapshot may be older than a
    // write made meanwhile.
    // Read by calls answered side by side.
    mutable QMutex m_byIdLock;
    mutable QHash<qint64, Account> m_byId;
    void forget() const
    {
        const QMutexLocker lock(&m_byIdLock);
        m_byId.clear();
    }
};

}  // namespace tessa::backend

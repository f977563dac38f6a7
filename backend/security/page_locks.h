#pragma once

#include "backend_config.h"
#include "http/reply.h"
#include "security/login_attempts.h"
#include "store/account_store.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <optional>

namespace tessa::backend {

class ApiRequest;

// The pages an account may guard with its page-security password (profit
// and loss, the expense lists, the sales lists) and the calls that read
// them. A guarded page's calls answer a session only for a while after it
// gave the password for that page; each call it makes there renews the
// while. Tries at either password through the profile's calls are counted
// per account, with locks that grow as for sign-ins.
class PageLocks {
public:
    enum class Page { ProfitLoss, Expenses, Sales };
    static constexpr qint64 kPassMs = 15 * 60 * 1000;

    PageLocks(const BackendConfig &config, Clock clock);

    // "profit_loss", "expenses", "sales".
    static std::optional<Page> pageOf(const QString &screenType);
    static QString screenTypeOf(Page page);
    // The guarded page a call reads, if any.
    static std::optional<Page> pageOfCall(const ApiRequest &request);
    // "yes" in any case (blanks around it ignored).
    static bool flagOn(const QString &flag);
    // The account guards the page: its flag is on and it has a password to ask.
    static bool guards(const Account &account, Page page);

    enum class Proof { UserPassword, SecurityPassword };
    struct Check {
        bool right = false;
        int retryAfterSeconds = 0; // locked: nothing was checked
    };
    // Checks a password of the account, counting a wrong one.
    Check check(const AccountStore &accounts, qint64 accountId, Proof proof, const QString &password);

    // The session of `token` gave the password for the page.
    void pass(const QString &token, Page page);
    // Whether the session may read the page a call belongs to: the page is
    // not guarded, or it gave the password lately (the while is renewed).
    bool opens(const ApiRequest &request, const Account &caller);
    // The refusal of a call that reads a page the caller guards, from a
    // session that has not given its password lately; none when it may go on
    // (also for calls whose handlers answer the dashboards' figures only).
    std::optional<Reply> refusal(const ApiRequest &request, const Account &caller);

private:
    QString passKey(const QString &token, Page page) const;
    Clock m_clock;
    LoginAttempts m_tries;
    // Read and renewed by calls answered side by side.
    QMutex m_passesLock;
    QHash<QString, qint64> m_passes; // passKey -> until (ms)
};

}  // namespace tessa::backend

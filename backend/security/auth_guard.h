#pragma once

#include "http/reply.h"
#include "store/account_store.h"

#include <optional>

namespace tessa::backend {

class ApiRequest;
class PageLocks;
class SessionStore;

// The checks every business call passes before its handler runs:
// - a bearer token that is known and not expired (else 401);
// - a `user_id` / `user_email`, when the request names one in its query,
//   form or JSON body, that is the token's own account (else 403): the
//   account always comes from the token, never from the request;
// - an account that is not blocked (else 403), except on the few calls a
//   blocked account still needs, and those only to read: nothing a blocked
//   account sends changes anything.
class AuthGuard {
public:
    struct Outcome {
        std::optional<Account> caller;  // set when the request may go on
        Reply refusal;                  // otherwise
    };

    AuthGuard(const AccountStore &accounts, const SessionStore &sessions, PageLocks *locks = nullptr);

    Outcome check(const ApiRequest &request) const;
    // The 401 for a missing, unknown or expired token, known before the
    // request's body is read; none when the token names a live session.
    std::optional<Reply> refuseToken(const QString &token) const;

    // Calls a blocked account may still make: reading its own record (not
    // its actions, such as saving consent), and the screen that tells it
    // why it is blocked.
    static bool openToBlockedAccounts(const ApiRequest &request);

private:
    struct Identity {
        std::optional<Account> account;
        Reply refusal;
    };
    Identity identify(const QString &token) const;

    const AccountStore &m_accounts;
    const SessionStore &m_sessions;
    PageLocks *m_locks = nullptr;
};

}  // namespace tessa::backend

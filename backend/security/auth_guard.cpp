/*
 * Decides whether a request may act for an account, and for which one. identify() turns a bearer
 * token into an account or a 401; refuseToken() gives that answer alone, while check() goes on to
 * compare the account with any the request names, then looks at the block and the page locks. The
 * first check that fails supplies the reply. Nothing is kept between calls, so sessions and
 * accounts are looked up anew each time.
 */
#include "security/auth_guard.h"

#include "http/api_request.h"
#include "security/page_locks.h"
#include "store/session_store.h"

#include <QSet>

namespace tessa::backend {

namespace {

Reply unauthorised(const QString &message, const QString &code, bool expired)
{
    return Reply::failure(401, message, {{"code", code}, {"tokenExpired", expired}});
}

// tokenExpired false: the session is fine, only this request is refused.
Reply forbidden(const QString &message, const QString &code, const QJsonObject &extra = {})
{
    // The extra fields go in first, so `code` and `tokenExpired` win if `extra` holds the same
    // names.
    QJsonObject fields = extra;
    fields.insert("code", code);
    fields.insert("tokenExpired", false);
    return Reply::failure(403, message, fields);
}

}  // namespace

AuthGuard::AuthGuard(const AccountStore &accounts, const SessionStore &sessions, PageLocks *locks)
    : m_accounts(accounts)
    , m_sessions(sessions)
    , m_locks(locks)
{
}

bool AuthGuard::openToBlockedAccounts(const ApiRequest &request)
{
    // Compared as a whole, so a longer path that merely starts with one of these stays closed to a
    // blocked account.
    const QString &path = request.path();
    if (path == QLatin1String("/institute/blocked_screen"))
        return true;
    // The record is read; an `action` on the same path writes.
    return path == QLatin1String("/institute/get_user_data1") && !request.param(QStringLiteral("action"));
}

AuthGuard::Identity AuthGuard::identify(const QString &token) const
{
    // The same few refusals every time: written once.
    static const Reply noToken =
        unauthorised(QStringLiteral("Not authenticated. Please log in."), QStringLiteral("NO_TOKEN"), false);
    static const Reply expired =
        unauthorised(QStringLiteral("Session expired. Please log in again."), QStringLiteral("TOKEN_EXPIRED"), true);
    static const Reply invalid =
        unauthorised(QStringLiteral("Invalid session. Please log in again."), QStringLiteral("INVALID_TOKEN"), false);
    if (token.isEmpty())
        return {std::nullopt, noToken};

    const SessionStore::Lookup session = m_sessions.find(token);
    if (session.state == SessionStore::State::Expired)
        return {std::nullopt, expired};
    // Stays empty both for a session that is neither valid nor expired and for a valid one whose
    // account is not found; the caller gets the same INVALID_TOKEN reply in either case.
    std::optional<Account> account;
    if (session.state == SessionStore::State::Valid)
        account = m_accounts.byId(session.accountId);
    if (!account)
        return {std::nullopt, invalid};
    return {account, {}};
}

std::optional<Reply> AuthGuard::refuseToken(const QString &token) const
{
    // Looks at the token alone: a blocked account passes here and is refused only in check().
    Identity identity = identify(token);
    if (identity.account)
        return std::nullopt;
    return identity.refusal;
}

AuthGuard::Outcome AuthGuard::check(const ApiRequest &request) const
{
    const Identity identity = identify(request.bearerToken());
    if (!identity.account)
        return {std::nullopt, identity.refusal};
    const std::optional<Account> &account = identity.account;

    const auto forbiddenOther = [] {
        return forbidden(QStringLiteral("This request names another account."), QStringLiteral("FORBIDDEN"));
    };
    // A blank value counts as naming nobody. For account 7, " 7 " passes, while "8" and "7a" are
    // refused; without the test of ok, "abc" would be taken as account 0.
    if (const auto userId = request.param(QStringLiteral("user_id")); userId && !userId->trimmed().isEmpty()) {
        bool ok = false;
        const qint64 named = userId->trimmed().toLongLong(&ok);
        if (!ok || named != account->id)
            return {std::nullopt, forbiddenOther()};
    }
    if (const auto email = request.param(QStringLiteral("user_email")); email && !email->trimmed().isEmpty()) {
        // Case is ignored, so an address typed in capitals still matches its own account.
        if (email->trimmed().compare(account->email, Qt::CaseInsensitive) != 0)
            return {std::nullopt, forbiddenOther()};
    }

    // Comes after the identity checks, so even on the open paths a blocked account can't name
    // another one.
    if (account->isBlocked() && !openToBlockedAccounts(request))
        return {std::nullopt, forbidden(QStringLiteral("This account is blocked."),
                                        QStringLiteral("ACCOUNT_BLOCKED"), {{"blocked", true}})};

    // Locks are optional: without a PageLocks object this step is skipped. It runs last because it
    // needs the account established above.
    if (m_locks)
        if (std::optional<Reply> locked = m_locks->refusal(request, *account))
            return {std::nullopt, *locked};
    return {account, {}};
}

}  // namespace tessa::backend

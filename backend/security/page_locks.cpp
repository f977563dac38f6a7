/*
 * Decides whether a session may use the calls behind a guarded page. The request path leads to a
 * page through a fixed table, the account's flags say whether that page is guarded, and m_passes
 * says whether the token's session gave the password lately. refusal joins these steps into a 423
 * reply. check only judges a password and counts wrong tries; it opens nothing, so a caller must
 * follow a right answer with pass. Tries and passes live in memory.
 */
#include "security/page_locks.h"

#include "http/api_request.h"
#include "security/secrets.h"

namespace tessa::backend {

namespace {

// The table below fills these fields by position, so a row that sets figuresStayOpen must also
// give summaryAction, if only as nullptr.
struct GuardedCall {
    const char *path;
    PageLocks::Page page;
    // The `action` of a read the dashboard makes for its own summary: the
    // figure belongs to the dashboard, not to the guarded page.
    const char *summaryAction = nullptr;
    // The call also gives a dashboard its month's figures: without the pass
    // its handler answers those figures only (PageLocks::opens), never 423.
    bool figuresStayOpen = false;
};

// The data calls of each guarded page, in every business kind. The
// dashboards' month overviews and cards stay open: guarding a page never
// empties the dashboard.
const GuardedCall kGuardedCalls[] = {
    {"/institute/get_profitloss_data1", PageLocks::Page::ProfitLoss},
    {"/institute/gym_profitloss_api1", PageLocks::Page::ProfitLoss, nullptr, true},
    {"/institute/library_profit_loss_api1", PageLocks::Page::ProfitLoss, nullptr, true},
    {"/institute/hotel_profit_loss_mobile1", PageLocks::Page::ProfitLoss, nullptr, true},
    {"/institute/get_expense_information1", PageLocks::Page::Expenses},
    {"/institute/sales_mobile_api1", PageLocks::Page::Sales, "get_monthly_sales_total"},
    {"/institute/libraryviewsales", PageLocks::Page::Sales},
    {"/institute/libraryviewsales_delete", PageLocks::Page::Sales},
    {"/institute/get_sale_items_mobile1", PageLocks::Page::Sales},
    {"/institute/delete_sale_record_mobile1", PageLocks::Page::Sales},
};

}  // namespace

// The sign-in limits are reused, but m_tries is a separate counter, so tries here do not add to
// those counted for sign-ins.
PageLocks::PageLocks(const BackendConfig &config, Clock clock)
    : m_clock(clock)
    , m_tries(config.loginMaxFailures, config.loginLockSeconds, config.loginFailureWindowSeconds, clock)
{
}

// Compares the exact text, case included. A new page must be added to this list as well as to
// screenTypeOf, or its name will not be found.
std::optional<PageLocks::Page> PageLocks::pageOf(const QString &screenType)
{
    for (const Page page : {Page::ProfitLoss, Page::Expenses, Page::Sales})
        if (screenTypeOf(page) == screenType)
            return page;
    return std::nullopt;
}

// These names serve three ends: pageOf matches them, passKey builds keys from them and the 423
// reply sends them to the client.
QString PageLocks::screenTypeOf(Page page)
{
    switch (page) {
    case Page::ProfitLoss: return QStringLiteral("profit_loss");
    case Page::Expenses: return QStringLiteral("expenses");
    case Page::Sales: return QStringLiteral("sales");
    }
    return {};
}

namespace {
const GuardedCall *guardedCallOf(const ApiRequest &request)
{
    for (const GuardedCall &call : kGuardedCalls) {
        if (request.path() != QLatin1String(call.path))
            continue;
        // For the sales_mobile_api1 path, the action get_monthly_sales_total returns nullptr and
        // so counts as unguarded; another action returns the row.
        if (call.summaryAction && request.param(QStringLiteral("action")) == QLatin1String(call.summaryAction))
            return nullptr;
        return &call;
    }
    return nullptr;
}
}  // namespace

std::optional<PageLocks::Page> PageLocks::pageOfCall(const ApiRequest &request)
{
    if (const GuardedCall *call = guardedCallOf(request))
        return call->page;
    return std::nullopt;
}

bool PageLocks::flagOn(const QString &flag)
{
    return flag.trimmed().compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

// Without a security password nothing is guarded, whatever the flags say, since there would be
// nothing to unlock the page with. A flag other than "yes", the empty one included, leaves its
// page open.
bool PageLocks::guards(const Account &account, Page page)
{
    if (!account.hasSecurityPassword)
        return false;
    switch (page) {
    case Page::ProfitLoss: return flagOn(account.canViewProfitloss);
    case Page::Expenses: return flagOn(account.canViewExpense);
    case Page::Sales: return flagOn(account.canViewSales);
    }
    return false;
}

PageLocks::Check PageLocks::check(const AccountStore &accounts, qint64 accountId, Proof proof, const QString &password)
{
    // The account alone is the key, so both kinds of proof and all sessions of the account share
    // one count and one lock.
    const QString key = QString::number(accountId);
    if (const LoginAttempts::Status status = m_tries.status(key); status.locked)
        return {false, status.retryAfterSeconds};
    const bool right = proof == Proof::UserPassword ? accounts.checkPassword(accountId, password)
                                                    : accounts.checkSecurityPassword(accountId, password);
    if (right) {
        m_tries.recordSuccess(key);
        return {true, 0};
    }
    // The try that starts a lock still answers as a plain wrong one; the wait is reported from the
    // next try on.
    m_tries.recordFailure(key);
    return {false, 0};
}

// Keeps a digest in the table in place of the bearer token. The page is part of the key, so a pass
// for sales does not open expenses.
QString PageLocks::passKey(const QString &token, Page page) const
{
    return secrets::sha256Hex(token.toUtf8()) + QLatin1Char('/') + screenTypeOf(page);
}

void PageLocks::pass(const QString &token, Page page)
{
    const qint64 now = m_clock();
    const QMutexLocker lock(&m_passesLock);
    // Lapsed passes go, so the table stays as small as the live ones.
    for (auto it = m_passes.begin(); it != m_passes.end();)
        it = it.value() <= now ? m_passes.erase(it) : std::next(it);
    m_passes.insert(passKey(token, page), now + kPassMs);
}

bool PageLocks::opens(const ApiRequest &request, const Account &caller)
{
    const std::optional<Page> page = pageOfCall(request);
    if (!page || !guards(caller, *page))
        return true;
    // The key is hashed before the mutex is taken, so other calls wait only for the table lookup.
    const qint64 now = m_clock();
    const QString key = passKey(request.bearerToken(), *page);
    const QMutexLocker lock(&m_passesLock);
    const auto it = m_passes.find(key);
    if (it == m_passes.end() || it.value() <= now)
        return false;
    // A pass given at 10:00 ends at 10:15; a call at 10:10 moves the end to 10:25. Lapsed entries
    // are only refused here, and pass removes them.
    it.value() = now + kPassMs;
    return true;
}

std::optional<Reply> PageLocks::refusal(const ApiRequest &request, const Account &caller)
{
    const GuardedCall *call = guardedCallOf(request);
    // The order matters: opens renews a pass, so it runs last and is not reached for calls that
    // stay open for their figures.
    if (!call || call->figuresStayOpen || opens(request, caller))
        return std::nullopt;
    const Page *page = &call->page;
    // 423: the session stays; only this page waits for its password.
    return Reply::failure(423, QStringLiteral("This page is protected. Enter the security password to open it."),
                          {{"page_locked", true}, {"screen_type", screenTypeOf(*page)}});
}

}  // namespace tessa::backend

#pragma once

#include "backend_config.h"

#include <QList>
#include <QPair>
#include <QString>

namespace tessa::backend {

class AccountStore;
class BlockReasonStore;
class CaptchaStore;
class Database;
class FlowTokens;
class LoginAttempts;
class OneTimeCodes;
class Outbox;
class PageLocks;
class RateLimiter;
class RecordStore;
class ReferralStore;
class Router;
class SessionStore;

// What the handlers work with; owned by the Backend.
struct Services {
    const BackendConfig &config;
    Clock clock;
    Database &db;
    AccountStore &accounts;
    SessionStore &sessions;
    RecordStore &records;
    CaptchaStore &captchas;
    RateLimiter &captchaLimiter;
    RateLimiter &loginLimiter;
    RateLimiter &lookupLimiter; // address lookups (check_email), per client
    // A registration or a completion code asked for: per client, per address.
    RateLimiter &accountCodeLimiter;
    RateLimiter &accountCodeAddressLimiter;
    LoginAttempts &loginAttempts;
    Outbox &outbox;
    OneTimeCodes &codes;
    FlowTokens &flowTokens;
    ReferralStore &referrals;
    BlockReasonStore &blockReasons;
    // The page-security password's passes and the tries at the profile's passwords.
    PageLocks &pageLocks;
    // Uploaded files live below this folder.
    QString uploadsDir;
};

// Each group of calls adds its routes from its own handlers file, with a
// function made with TESSA_ROUTES; the Backend runs every group added.
using RouteGroup = void (*)(Router &router, Services &services);
namespace RouteGroups {

bool add(const char *name, RouteGroup group);
// Every group added, by the name of its function.
QList<QPair<QString, RouteGroup>> all();

}  // namespace RouteGroups

// Runs every group (no two add the same route, so their order is no matter).
void registerAllRoutes(Router &router, Services &services);

}  // namespace tessa::backend

// Defines a handlers file's group of calls, added to the Backend's routes:
//   TESSA_ROUTES(registerNoteRoutes)(Router &router, Services &s) { router.addBusiness(...); }
#define TESSA_ROUTES(function)                                                                                         \
    static void function(::tessa::backend::Router &, ::tessa::backend::Services &);                                   \
    [[maybe_unused]] static const bool function##Added = ::tessa::backend::RouteGroups::add(#function, &function);     \
    static void function

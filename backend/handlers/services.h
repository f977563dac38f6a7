#pragma once

#include "backend_config.h"

namespace tessa::backend {

class AccountStore;
class CaptchaStore;
class Database;
class LoginAttempts;
class RateLimiter;
class RecordStore;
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
    LoginAttempts &loginAttempts;
};

// One function per group of calls; each adds its routes. A new group of
// calls gets its own file and one line in registerAllRoutes.
void registerAllRoutes(Router &router, Services &services);
void registerSystemRoutes(Router &router, Services &services);
void registerSignInRoutes(Router &router, Services &services);
void registerAccountRoutes(Router &router, Services &services);

}  // namespace tessa::backend

#pragma once

#include "backend_config.h"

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

// One function per group of calls; each adds its routes. A new group of
// calls gets its own file and one line in registerAllRoutes.
void registerAllRoutes(Router &router, Services &services);
void registerSystemRoutes(Router &router, Services &services);
void registerSignInRoutes(Router &router, Services &services);
void registerAccountRoutes(Router &router, Services &services);
void registerRegistrationRoutes(Router &router, Services &services);
void registerCompletionRoutes(Router &router, Services &services);
void registerPasswordResetRoutes(Router &router, Services &services);
void registerShellRoutes(Router &router, Services &services);
void registerProfileRoutes(Router &router, Services &services);
void registerPictureRoutes(Router &router, Services &services);
void registerProfitLossRoutes(Router &router, Services &services);
void registerUpdateRoutes(Router &router, Services &services);
void registerOfferRoutes(Router &router, Services &services);
void registerNotificationRoutes(Router &router, Services &services);
void registerReferralRoutes(Router &router, Services &services);
void registerMemberRoutes(Router &router, Services &services);
void registerLibraryMemberRoutes(Router &router, Services &services);
void registerFeeRoutes(Router &router, Services &services);
void registerStudentRoutes(Router &router, Services &services);
void registerHotelGuestRoutes(Router &router, Services &services);
void registerHotelRoomRoutes(Router &router, Services &services);
void registerHotelBillRoutes(Router &router, Services &services);
void registerGymFeeRoutes(Router &router, Services &services);
void registerLibraryFeeRoutes(Router &router, Services &services);
void registerLibraryBookRoutes(Router &router, Services &services);
void registerExpenseRoutes(Router &router, Services &services);
void registerNoteRoutes(Router &router, Services &services);
void registerInstituteRecordRoutes(Router &router, Services &services);
void registerDeletedDataRoutes(Router &router, Services &services);
void registerInventoryRoutes(Router &router, Services &services);
void registerSupportRoutes(Router &router, Services &services);
void registerInvoiceRoutes(Router &router, Services &services);
void registerEmployeeRoutes(Router &router, Services &services);
void registerQrCodeRoutes(Router &router, Services &services);
void registerInstituteInfoRoutes(Router &router, Services &services);
void registerAttendanceRoutes(Router &router, Services &services);
void registerSalaryRoutes(Router &router, Services &services);
void registerSaleRoutes(Router &router, Services &services);

}  // namespace tessa::backend

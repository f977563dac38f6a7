#include "handlers/dashboard_handlers.h"
#include "handlers/services.h"

namespace tessa::backend {

void registerAllRoutes(Router &router, Services &services)
{
    registerSystemRoutes(router, services);
    registerSignInRoutes(router, services);
    registerAccountRoutes(router, services);
    registerRegistrationRoutes(router, services);
    registerCompletionRoutes(router, services);
    registerPasswordResetRoutes(router, services);
    registerShellRoutes(router, services);
    registerProfileRoutes(router, services);
    registerPictureRoutes(router, services);
    registerProfitLossRoutes(router, services);
    registerUpdateRoutes(router, services);
    registerOfferRoutes(router, services);
    registerDashboardRoutes(router, services);
    registerNotificationRoutes(router, services);
    registerReferralRoutes(router, services);
    registerMemberRoutes(router, services);
    registerLibraryMemberRoutes(router, services);
    registerFeeRoutes(router, services);
    registerStudentRoutes(router, services);
    registerHotelGuestRoutes(router, services);
    registerHotelRoomRoutes(router, services);
    registerHotelBillRoutes(router, services);
    registerGymFeeRoutes(router, services);
    registerLibraryFeeRoutes(router, services);
    registerLibraryBookRoutes(router, services);
    registerExpenseRoutes(router, services);
    registerInvoiceRoutes(router, services);
    registerEmployeeRoutes(router, services);
    registerQrCodeRoutes(router, services);
    registerInstituteInfoRoutes(router, services);
    registerNoteRoutes(router, services);
    registerInstituteRecordRoutes(router, services);
    registerSupportRoutes(router, services);
    registerAttendanceRoutes(router, services);
    registerInventoryRoutes(router, services);
    registerSalaryRoutes(router, services);
    registerSaleRoutes(router, services);
    registerDeletedDataRoutes(router, services);
}

}  // namespace tessa::backend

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
    registerPictureRoutes(router, services);
    registerMemberRoutes(router, services);
}

}  // namespace tessa::backend

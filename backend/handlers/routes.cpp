#include "handlers/services.h"

namespace tessa::backend {

void registerAllRoutes(Router &router, Services &services)
{
    registerSystemRoutes(router, services);
    registerSignInRoutes(router, services);
    registerAccountRoutes(router, services);
}

}  // namespace tessa::backend

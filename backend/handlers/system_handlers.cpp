#include "handlers/services.h"
#include "http/router.h"

namespace tessa::backend {

void registerSystemRoutes(Router &router, Services &)
{
    // For scripts that wait until the server is up.
    router.addPublic(HttpMethod::Get, QStringLiteral("/health"), [](const ApiRequest &) {
        return Reply::json({{"success", true}, {"status", "ok"}});
    });
}

}  // namespace tessa::backend

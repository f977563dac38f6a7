#include "handlers/services.h"
#include "http/router.h"

namespace tessa::backend {

TESSA_ROUTES(registerSystemRoutes)(Router &router, Services &)
{
    // For scripts that wait until the server is up, and check that what answers is this stand-in.
    router.addPublic(HttpMethod::Get, QStringLiteral("/health"), [](const ApiRequest &) {
        return Reply::json({{"success", true}, {"status", "ok"}, {"service", "tessarivolund-backend"}});
    });
}

}  // namespace tessa::backend

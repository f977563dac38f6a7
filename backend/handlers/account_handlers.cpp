// The signed-in account's own record and the update check.

#include "handlers/services.h"
#include "http/router.h"
#include "store/account_store.h"

#include <QVersionNumber>

namespace tessa::backend {

namespace {

Reply userData(const Account &caller)
{
    QJsonObject answer = caller.userDataJson();
    answer.insert("success", true);
    return Reply::json(answer);
}

Reply checkAppUpdate(const BackendConfig &config, const ApiRequest &request)
{
    if (!request.json())
        return Reply::failure(400, QStringLiteral("Invalid request."));
    const QString current = request.json()->value("current_version").toString().trimmed();
    const QString latest = config.latestVersion.trimmed();

    const QVersionNumber latestNumber = QVersionNumber::fromString(latest);
    const bool newer = !latest.isEmpty()
        && (current.isEmpty() || QVersionNumber::compare(latestNumber, QVersionNumber::fromString(current)) > 0);
    return Reply::json({
        {"success", true},
        {"should_update", newer},
        {"force_update", newer && config.forceUpdate},
        {"latest_version", newer ? latest : current},
        {"current_version", current},
        {"update_url", newer ? config.updateUrl : QString()},
        {"release_notes", newer ? config.releaseNotes : QString()},
    });
}

}  // namespace

void registerAccountRoutes(Router &router, Services &s)
{
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/get_user_data1"),
                       [](const ApiRequest &, const Account &caller) { return userData(caller); });
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/check_app_update"),
                       [&s](const ApiRequest &request, const Account &) {
                           return checkAppUpdate(s.config, request);
                       });
}

}  // namespace tessa::backend

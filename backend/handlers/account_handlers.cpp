// The signed-in account's own record, why it is blocked, and the update check.

#include "handlers/dashboard_handlers.h"
#include "handlers/services.h"
#include "handlers/update_installer.h"
#include "http/router.h"
#include "store/account_store.h"
#include "store/block_reasons.h"

#include <QDateTime>
#include <QVersionNumber>

namespace tessa::backend {

namespace {

// The account's fields, the success flag and whatever addConsent adds share one flat object, so a
// key used twice would overwrite the earlier value.
Reply userData(Services &s, const Account &caller)
{
    QJsonObject answer = caller.userDataJson();
    answer.insert("success", true);
    addConsent(s, caller, answer);
    return Reply::json(answer);
}

// The reason goes out only while the account is blocked; a lifted block
// leaves no old reason on the screen.
Reply blockedScreen(Services &s, const Account &caller)
{
    // Stays null for an account that is not blocked and also for a blocked one without a stored
    // reason, so "reason" is present in either case.
    QJsonValue reason = QJsonValue::Null;
    if (caller.isBlocked()) {
        if (const std::optional<BlockReason> r = s.blockReasons.get(caller.id)) {
            QJsonObject object{
                {"title", r->title},
                {"description", r->description},
                {"blocked_at", QDateTime::fromMSecsSinceEpoch(r->blockedAtMs, Qt::UTC).toString(Qt::ISODate)},
            };
            // Each slot up to kMaxPictures is sent. With one picture, image1 holds its Base64 text
            // and any later slot an empty text, so the client finds the same keys whatever was
            // stored.
            for (int i = 0; i < BlockReasonStore::kMaxPictures; ++i)
                object.insert(QStringLiteral("image%1").arg(i + 1),
                              i < r->pictures.size() ? QString::fromLatin1(r->pictures.at(i).toBase64()) : QString(""));
            reason = object;
        }
    }
    return Reply::json({
        {"success", true},
        {"blocked", caller.isBlocked()},
        {"support_email", s.config.supportEmail},
        {"user", QJsonObject{
                     {"name", caller.name},
                     {"email", caller.email},
                     {"company_name", caller.companyName},
                     {"phone_number", caller.phoneNumber},
                 }},
        {"reason", reason},
    });
}

Reply checkAppUpdate(const BackendConfig &config, const ApiRequest &request)
{
    if (!request.json())
        return Reply::failure(400, QStringLiteral("Invalid request."));
    const QString current = request.json()->value("current_version").toString().trimmed();
    const QString latest = config.latestVersion.trimmed();

    const QVersionNumber latestNumber = QVersionNumber::fromString(latest);
    // Compared by number, not as text: 1.10.0 is newer than 1.9.0 because 10 > 9. A trailing zero
    // counts too, so 1.2.0 ranks above 1.2. With no configured version nothing is newer; a client
    // that sends no version is older than any configured one.
    const bool newer = !latest.isEmpty()
        && (current.isEmpty() || QVersionNumber::compare(latestNumber, QVersionNumber::fromString(current)) > 0);
    // Without an address of its own the check offers the stand-in's test installer.
    QString installerUrl = config.updateUrl;
    QString installerSha256 = config.updateSha256;
    if (installerUrl.isEmpty()) {
        // Only the port is taken from the header: "localhost:8099" gives 8099, and a host without
        // a colon gives 80. The address itself is fixed to this machine.
        const QByteArray host = request.header("Host");
        const qsizetype colon = host.lastIndexOf(':');
        installerUrl = QStringLiteral("http://127.0.0.1:%1%2").arg(colon >= 0 ? QString::fromLatin1(host.mid(colon + 1)) : QStringLiteral("80"),
                                                                   QString::fromLatin1(kTestInstallerPath));
        // Replaced together with the address, because the digest has to belong to the file the
        // client will download.
        installerSha256 = testInstallerSha256();
    }
    // Without a newer version the client gets its own version back as the latest, empty installer
    // fields and no forced update, even if the configuration asks for one.
    return Reply::json({
        {"success", true},
        {"should_update", newer},
        {"force_update", newer && config.forceUpdate},
        {"latest_version", newer ? latest : current},
        {"current_version", current},
        {"update_url", newer ? installerUrl : QString()},
        {"update_sha256", newer ? installerSha256 : QString()},
        {"release_notes", newer ? config.releaseNotes : QString()},
    });
}

}  // namespace

TESSA_ROUTES(registerAccountRoutes)(Router &router, Services &s)
{
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/get_user_data1"),
                       [&s](const ApiRequest &request, const Account &caller) {
                           // One path serves both reading and saving: only the exact action
                           // "save_consent" stores something, and a missing or different action
                           // returns the account's data.
                           if (request.param("action") == QStringLiteral("save_consent"))
                               return saveConsent(s, request, caller);
                           return userData(s, caller);
                       });
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/blocked_screen"),
                       [&s](const ApiRequest &, const Account &caller) { return blockedScreen(s, caller); });
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/check_app_update"),
                       [&s](const ApiRequest &request, const Account &) {
                           return checkAppUpdate(s.config, request);
                       });
}

}  // namespace tessa::backend

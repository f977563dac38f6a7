#include "update_check.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "net/api_client.h"
#include "preferences.h"
#include "services/api_service.h"
#include "services/auth_service.h"

#include <QDebug>
#include <QJsonDocument>

namespace UpdateCheck {

QString platformName() { return QStringLiteral("windows"); }

QString versionBefore(const QString &productVersion)
{
    const qsizetype plus = productVersion.indexOf(QLatin1Char('+'));
    return plus < 0 ? productVersion : productVersion.left(plus);
}

QString currentVersion() { return versionBefore(AppServices::appVersion()); }

QJsonObject requestBody()
{
    return QJsonObject{{QStringLiteral("platform"), platformName()}, {QStringLiteral("current_version"), currentVersion()}};
}

namespace {

// Missing or null: the fallback; a value of another type: an error.
bool readBool(const QJsonObject &o, const char *key, bool *out, QString *error)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (JsonRead::isMissing(v))
        return true;
    if (!v.isBool()) {
        *error = QStringLiteral("type '%1' is not a subtype of type 'bool?' (%2)").arg(QString::fromLatin1(v.isDouble() ? "int" : "String"), QLatin1String(key));
        return false;
    }
    *out = v.toBool();
    return true;
}

bool readText(const QJsonObject &o, const char *key, QString *out, QString *error)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (JsonRead::isMissing(v))
        return true;
    if (!v.isString()) {
        *error = QStringLiteral("type '%1' is not a subtype of type 'String?' (%2)").arg(QString::fromLatin1(v.isDouble() ? "int" : v.isBool() ? "bool" : "Object"), QLatin1String(key));
        return false;
    }
    *out = v.toString();
    return true;
}

} // namespace

std::optional<UpdateInfo> parse(const QJsonObject &answer, QString *error)
{
    QString typeError;
    bool success = false;
    if (!readBool(answer, "success", &success, &typeError)) {
        *error = QStringLiteral("Error checking for updates: ") + typeError;
        return std::nullopt;
    }
    if (!success) {
        QString message;
        if (!readText(answer, "error", &message, &typeError)) {
            *error = QStringLiteral("Error checking for updates: ") + typeError;
            return std::nullopt;
        }
        *error = message.isEmpty() && JsonRead::isMissing(answer.value(QStringLiteral("error"))) ? QStringLiteral("Failed to check for updates") : message;
        return std::nullopt;
    }
    UpdateInfo info;
    if (!readBool(answer, "should_update", &info.shouldUpdate, &typeError) || !readBool(answer, "force_update", &info.forceUpdate, &typeError)
        || !readText(answer, "update_url", &info.updateUrl, &typeError) || !readText(answer, "release_notes", &info.releaseNotes, &typeError)
        || !readText(answer, "latest_version", &info.latestVersion, &typeError) || !readText(answer, "update_sha256", &info.sha256, &typeError)) {
        *error = QStringLiteral("Error checking for updates: ") + typeError;
        return std::nullopt;
    }
    return info;
}

namespace {
bool isAuthFailure(const QString &text)
{
    for (const char *marker : {"Not authenticated", "Session expired", "Invalid session", "Authentication failed"})
        if (text.contains(QLatin1String(marker)))
            return true;
    return false;
}
} // namespace

QCoro::Task<UpdateCheckResult> check()
{
    UpdateCheckResult out;
    ApiService api;
    const Result<ApiResult> sent = co_await api.authenticatedRequest(QString::fromLatin1(kPath), QStringLiteral("POST"), requestBody());
    if (!sent) {
        const QString text = QStringLiteral("Exception: ") + sent.error();
        if (isAuthFailure(text)) {
            out.outcome = UpdateCheckResult::Outcome::SignedOut;
            co_return out;
        }
        out.message = QStringLiteral("Error checking for updates: ") + text;
        co_return out;
    }
    const ApiResult &answer = *sent;
    if (answer.status != 200) {
        out.message = QStringLiteral("HTTP Error: %1").arg(answer.status);
        co_return out;
    }
    const auto doc = answer.json();
    if (!doc || !doc->isObject()) {
        out.message = QStringLiteral("Error checking for updates: ")
            + (doc ? QStringLiteral("the answer is not a JSON object") : QStringLiteral("FormatException: ") + answer.jsonError());
        co_return out;
    }
    QString error;
    if (auto info = parse(doc->object(), &error)) {
        out.outcome = UpdateCheckResult::Outcome::Success;
        out.info = *info;
    } else {
        out.message = error;
    }
    co_return out;
}

QString preferenceKey(const QString &userId) { return QStringLiteral("app_update_last_check_") + userId; }

bool isDue(const QString &userId)
{
    const auto raw = AppServices::preferences().raw(preferenceKey(userId));
    if (!raw)
        return true;
    const auto last = JsonRead::wholeNumber(*raw);
    if (!last)
        return true; // a value of another type
    const qint64 elapsed = Clock::nowMs() - *last;
    // A clock set back counts as due, as does a full period.
    return elapsed < 0 || elapsed >= kPeriodMs;
}

void markDone(const QString &userId)
{
    AppServices::preferences().setInt(preferenceKey(userId), Clock::nowMs()); // a failed write is ignored
}

QCoro::Task<std::optional<UpdateInfo>> dashboardCheck(QString userId)
{
    if (userId.isEmpty() || !isDue(userId))
        co_return std::nullopt;
    ApiRequest request = ApiRequest::post(QString::fromLatin1(kPath));
    request.withJson(requestBody());
    request.timeoutMs = 10000;
    const ApiResult result = co_await Api::send(std::move(request));
    if (!result.sent()) {
        qInfo().noquote() << "Error checking for app update:" << (result.error == ApiResult::Error::Timeout ? QStringLiteral("timed out") : result.errorText);
        co_return std::nullopt;
    }
    if (result.status == 401 || result.status == 403) {
        co_await AuthService::loseSession();
        co_return std::nullopt;
    }
    if (result.status != 200)
        co_return std::nullopt;
    const auto body = result.object();
    if (!body || !JsonRead::isTrue(body->value(QStringLiteral("success"))))
        co_return std::nullopt;
    markDone(userId);
    // The dashboards read the answer leniently: only a boolean true counts.
    UpdateInfo info;
    info.shouldUpdate = JsonRead::isTrue(body->value(QStringLiteral("should_update")));
    info.forceUpdate = JsonRead::isTrue(body->value(QStringLiteral("force_update")));
    info.latestVersion = JsonRead::text(*body, QStringLiteral("latest_version"));
    info.releaseNotes = JsonRead::text(*body, QStringLiteral("release_notes")).trimmed();
    info.updateUrl = JsonRead::text(*body, QStringLiteral("update_url"));
    info.sha256 = JsonRead::text(*body, QStringLiteral("update_sha256"));
    co_return info;
}

} // namespace UpdateCheck

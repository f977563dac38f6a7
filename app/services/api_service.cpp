#include "api_service.h"

#include "core/json_read.h"
#include "services/auth_service.h"

namespace {

// The answer's `message`, when the body is a JSON object that has one.
std::optional<QString> extractMessage(const ApiResult &result)
{
    const auto obj = result.object();
    if (!obj)
        return std::nullopt;
    return JsonRead::textForm(obj->value(QStringLiteral("message")));
}

QString sendFailure(const ApiResult &result)
{
    if (result.error == ApiResult::Error::Timeout)
        return QStringLiteral("Network error: request timed out. Please try again.");
    return QStringLiteral("Network error: ") + result.errorText;
}

} // namespace

QCoro::Task<Result<QJsonObject>> ApiService::fetchCaptcha()
{
    auto request = ApiRequest::get(QStringLiteral("/mobile/captcha.php"))
                       .withAuth(ApiRequest::Auth::None)
                       .withHeader("Accept", "application/json")
                       .withTimeout(15000);
    const ApiResult result = co_await Api::send(request);
    if (!result.sent())
        co_return Result<QJsonObject>::failure(sendFailure(result));
    if (result.status != 200) {
        const auto message = extractMessage(result);
        if (result.status == 429)
            co_return Result<QJsonObject>::failure(message.value_or(QStringLiteral("Too many CAPTCHA requests. Please try again later.")));
        co_return Result<QJsonObject>::failure(message.value_or(QStringLiteral("Could not load CAPTCHA: ") + QString::number(result.status)));
    }
    const auto doc = result.json();
    if (!doc)
        co_return Result<QJsonObject>::failure(result.jsonError());
    if (doc->isObject()) {
        const QJsonObject obj = doc->object();
        if (JsonRead::isTrue(obj.value(QStringLiteral("success"))) && !JsonRead::isMissing(obj.value(QStringLiteral("captchaId")))
            && !JsonRead::isMissing(obj.value(QStringLiteral("image"))))
            co_return obj;
    }
    co_return Result<QJsonObject>::failure(extractMessage(result).value_or(QStringLiteral("Could not load CAPTCHA")));
}

QCoro::Task<Result<LoginResponse>> ApiService::login(QString email, QString password, bool ageConfirmed,
                                                     QString captchaAnswer, QString captchaId)
{
    auto request = ApiRequest::post(QStringLiteral("/mobile/login.php"))
                       .withAuth(ApiRequest::Auth::None)
                       .withOrderedJson({{QStringLiteral("email"), email},
                                         {QStringLiteral("password"), password},
                                         {QStringLiteral("login_type"), QStringLiteral("desktop")},
                                         {QStringLiteral("captcha_id"), captchaId},
                                         {QStringLiteral("captcha_answer"), captchaAnswer},
                                         {QStringLiteral("age_confirmed"), ageConfirmed}})
                       .withTimeout(30000);
    const ApiResult result = co_await Api::send(request);
    if (!result.sent())
        co_return Result<LoginResponse>::failure(sendFailure(result));
    if (result.status == 200) {
        const auto doc = result.json();
        if (!doc)
            co_return Result<LoginResponse>::failure(result.jsonError());
        if (!doc->isObject())
            co_return Result<LoginResponse>::failure(QStringLiteral("TypeError: the answer is not an object"));
        co_return LoginResponse::fromJson(doc->object());
    }
    const auto message = extractMessage(result);
    if (result.status == 429)
        co_return Result<LoginResponse>::failure(message.value_or(QStringLiteral("Too many login attempts. Please try again later.")));
    co_return Result<LoginResponse>::failure(message.value_or(QStringLiteral("Failed to connect to server: ") + QString::number(result.status)));
}

QCoro::Task<Result<ApiResult>> ApiService::authenticatedRequest(QString path, QString method, QJsonObject body)
{
    ApiRequest request;
    request.path = path;
    request.auth = ApiRequest::Auth::Session;
    request.timeoutMs = 30000;
    if (method.toUpper() == QLatin1String("POST")) {
        request.method = ApiRequest::Method::Post;
        request.withJson(body);
    } else {
        request.method = ApiRequest::Method::Get;
        request.withHeader("Content-Type", "application/json");
    }
    const ApiResult result = co_await Api::send(request);
    if (result.error == ApiResult::Error::NoSession)
        co_return Result<ApiResult>::failure(QStringLiteral("Not authenticated. Please log in again."));
    if (!result.sent())
        co_return Result<ApiResult>::failure(QStringLiteral("Network error: ")
                                             + (result.error == ApiResult::Error::Timeout ? QStringLiteral("request timed out") : result.errorText));
    if (result.status == 401) {
        co_await AuthService::loseSession();
        co_return Result<ApiResult>::failure(QStringLiteral("Session expired. Please log in again."));
    }
    if (result.status == 403) {
        const auto obj = result.object();
        const QJsonValue expired = obj ? obj->value(QStringLiteral("tokenExpired")) : QJsonValue();
        if (!(expired.isBool() && !expired.toBool())) {
            co_await AuthService::loseSession();
            co_return Result<ApiResult>::failure(QStringLiteral("Invalid session. Please log in again."));
        }
    }
    co_return result;
}

#pragma once
#include "core/result.h"
#include "models/user_model.h"
#include "net/call.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

// The calls of the login screen, described once: the screen runs them
// through its CallRunner, ApiService through Calls::perform.
namespace SignInCalls {

// GET, no token, 15 s: the challenge object (`success` true with `captchaId`
// and `image` present and not null).
extern const Call<QJsonObject> captcha;
// Failures worded as the login screen reads them: the answer's `message`,
// else "Too many CAPTCHA requests. Please try again later." for a 429 and
// "Could not load CAPTCHA: " and the code for other statuses.
FailureTexts captchaTexts();

// POST JSON, no token, 30 s: any JSON object of status 200 is the login's
// answer, read as a LoginResponse.
extern const Call<LoginResponse> login;
// The login's body, keys in the order the back end expects.
CallInput loginInput(const QString &email, const QString &password, bool ageConfirmed, const QString &captchaAnswer,
                     const QString &captchaId);
FailureTexts loginTexts();

// POST, the session's own token, 5 s: ends that session on the back end.
// Sent at logout, best effort: its answer changes nothing on this machine.
extern const CallShape logout;

} // namespace SignInCalls

// The calls that belong to no business screen: the captcha and the login of
// the login screen, and one authenticated JSON request. Every failure comes
// back as a user-readable message.
class ApiService
{
public:
    QCoro::Task<Result<QJsonObject>> fetchCaptcha();
    QCoro::Task<Result<LoginResponse>> login(QString email, QString password, bool ageConfirmed,
                                             QString captchaAnswer, QString captchaId);
    // The answer for every status but a lost session (401, or a 403 whose
    // answer does not say `tokenExpired` false), which is ended first.
    QCoro::Task<Result<ApiResult>> authenticatedRequest(QString path, QString method = QStringLiteral("POST"),
                                                        QJsonObject body = {});
};

#pragma once
#include "core/result.h"
#include "models/user_model.h"
#include "net/api_client.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

// The calls that belong to no business screen: the captcha and the login of
// the login screen, and one authenticated JSON request (the update check).
// Every failure comes back as a user-readable message.
class ApiService
{
public:
    QCoro::Task<Result<QJsonObject>> fetchCaptcha();
    QCoro::Task<Result<LoginResponse>> login(QString email, QString password, bool ageConfirmed,
                                             QString captchaAnswer, QString captchaId);
    QCoro::Task<Result<ApiResult>> authenticatedRequest(QString path, QString method = QStringLiteral("POST"),
                                                        QJsonObject body = {});
};

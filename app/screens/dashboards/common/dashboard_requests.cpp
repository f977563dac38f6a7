#include "dashboard_requests.h"

#include "core/clock.h"
#include "services/auth_service.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

DashboardRequests::DashboardRequests(const DashboardConfig &config, QObject *parent)
    : QObject(parent)
    , m_config(config)
{
}

ApiRequest DashboardRequests::build(const CardCall &call, const QString &userId, const QString &email, const QDate &today)
{
    auto fill = [&](const QJsonValue &v) -> QJsonValue {
        if (!v.isString())
            return v;
        const QString s = v.toString();
        if (s == QLatin1String("$user_id"))
            return userId;
        if (s == QLatin1String("$user_email"))
            return email;
        if (s == QLatin1String("$month2"))
            return QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0'));
        if (s == QLatin1String("$month"))
            return QString::number(today.month());
        if (s == QLatin1String("$year"))
            return QString::number(today.year());
        return s;
    };
    ApiRequest request;
    request.path = call.path;
    request.timeoutMs = call.timeoutMs;
    switch (call.body) {
    case CardCall::Body::Get:
        request.method = ApiRequest::Method::Get;
        for (const auto &[name, value] : call.fields)
            request.query.addQueryItem(name, fill(value).toVariant().toString());
        break;
    case CardCall::Body::Json: {
        QList<QPair<QString, QJsonValue>> members;
        for (const auto &[name, value] : call.fields)
            members.append({name, fill(value)});
        request.withOrderedJson(members);
        break;
    }
    case CardCall::Body::Form: {
        QList<QPair<QString, QString>> fields;
        for (const auto &[name, value] : call.fields)
            fields.append({name, fill(value).toVariant().toString()});
        request.withForm(fields);
        break;
    }
    }
    return request;
}

bool DashboardRequests::isSessionLoss(int status) const
{
    return m_config.sessionLossStatuses.contains(status);
}

void DashboardRequests::loseSession()
{
    if (m_sessionLost)
        return;
    m_sessionLost = true;
    emit errorMessage(m_config.sessionExpiredText);
    endSession();
}

QCoro::Task<> DashboardRequests::endSession()
{
    QPointer<DashboardRequests> self(this);
    // The card cache goes with the session; the root then shows only the login.
    co_await AuthService::loseSession();
    if (self)
        emit sessionEnded();
}

QString DashboardRequests::rateLimitText(const ApiResult &result)
{
    if (const auto object = result.object(); object && object->value("error").isString())
        return object->value("error").toString();
    return QStringLiteral("Rate limit exceeded. Please wait a moment.");
}

QCoro::Task<std::optional<QJsonObject>> DashboardRequests::requestJson(ApiRequest request, bool requireSuccess)
{
    QPointer<DashboardRequests> self(this);
    const ApiResult result = co_await Api::send(std::move(request));
    if (!self)
        co_return std::nullopt;
    if (result.error == ApiResult::Error::NoSession) {
        // No token: nothing was sent, and the request layer ended the session.
        m_sessionLost = true;
        co_return std::nullopt;
    }
    if (!result.sent())
        co_return std::nullopt;
    if (isSessionLoss(result.status)) {
        loseSession();
        co_return std::nullopt;
    }
    if (result.status == 429) {
        if (m_config.rateLimitMessage)
            emit errorMessage(rateLimitText(result));
        co_return std::nullopt;
    }
    if (result.status != 200)
        co_return std::nullopt;
    if (!result.body.trimmed().startsWith('{'))
        co_return std::nullopt;
    const auto object = result.object();
    if (!object)
        co_return std::nullopt;
    if (requireSuccess && object->value("success") != QJsonValue(true))
        co_return std::nullopt;
    co_return *object;
}

QCoro::Task<std::optional<QJsonObject>> DashboardRequests::call(const CardCall &card, const QString &userId, const QString &email)
{
    ApiRequest request = build(card, userId, email, Clock::now().date());
    co_return co_await requestJson(std::move(request), card.requireSuccess);
}

#include "moc_dashboard_requests.cpp"

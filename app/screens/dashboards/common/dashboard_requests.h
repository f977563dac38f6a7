#pragma once
#include "dashboard_config.h"
#include "net/api_client.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

// The one request routine of the dashboards: the acceptance rule (status 200,
// a JSON object body, `success` the boolean true unless the call says
// otherwise), session loss and rate limits by the kind's rules. Time-outs and
// transport failures give none like any refused answer.
class DashboardRequests : public QObject
{
    Q_OBJECT
public:
    explicit DashboardRequests(const DashboardConfig &config, QObject *parent = nullptr);

    // Builds the request of a card call for the user, with today's month and year.
    static ApiRequest build(const CardCall &call, const QString &userId, const QString &email, const QDate &today);

    QCoro::Task<std::optional<QJsonObject>> requestJson(ApiRequest request, bool requireSuccess = true);
    QCoro::Task<std::optional<QJsonObject>> call(const CardCall &call, const QString &userId, const QString &email);

    // Whether a status counts as a lost session for this kind.
    bool isSessionLoss(int status) const;
    // Once per screen: the message, then logout and the login screen.
    void loseSession();
    bool sessionLost() const { return m_sessionLost; }

    // A 429 answer's message: its `error` text, else the fixed one.
    static QString rateLimitText(const ApiResult &result);

signals:
    void errorMessage(const QString &text);
    void sessionEnded();

private:
    QCoro::Task<> endSession();
    const DashboardConfig &m_config;
    bool m_sessionLost = false;
};

#pragma once
#include "dashboard_config.h"
#include "net/call.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <optional>

// The dashboards' way of running calls: the shared call runner with the
// kind's rules (which statuses end the session, whether 429 is announced),
// the acceptance rule (a JSON object whose `success` is true unless the call
// says otherwise), and messages told through a signal, since the card engine
// has no screen of its own. Time-outs and transport failures give none like
// any refused answer.
class DashboardRequests : public QObject
{
    Q_OBJECT
public:
    // `parent` is the dashboard page when there is one: answers for a page
    // that is gone are dropped.
    explicit DashboardRequests(const DashboardConfig &config, QObject *parent = nullptr);

    // A card call as a call description, and what it sends for the user today.
    static CallShape shapeOf(const CardCall &call);
    static CallInput inputOf(const CardCall &call, const QString &userId, const QString &email, const QDate &today);
    // The request a card call makes (for tests of its shape).
    static ApiRequest build(const CardCall &call, const QString &userId, const QString &email, const QDate &today);

    QCoro::Task<std::optional<QJsonObject>> requestJson(CallShape shape, CallInput input = {});
    // A card call: its value, or why it failed (a card says so over its figure).
    QCoro::Task<CallOutcome<QJsonObject>> call(const CardCall &call, const QString &userId, const QString &email);
    // A call whose failures the dashboard words itself (the consent save).
    QCoro::Task<CallOutcome<QJsonObject>> run(CallShape shape, CallInput input, FailureTexts texts);

    bool sessionLost() const { return m_runner.sessionLost(); }

    // A 429 answer's message: its `error` text, else the fixed one.
    static QString rateLimitText(const QJsonObject &answer);

signals:
    void errorMessage(const QString &text);
    void sessionEnded();

private:
    FailureTexts kindTexts() const;
    // The runner's outcome, with the session loss and a 429 told.
    QCoro::Task<CallOutcome<QJsonObject>> runTold(CallShape shape, CallInput input);
    void afterSessionLoss(const Failure &failure);
    const DashboardConfig &m_config;
    CallRunner m_runner;
    bool m_endedTold = false;
};

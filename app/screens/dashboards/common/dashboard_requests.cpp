/*
 * Turns a card's call description into a request and runs it through one shared runner under the
 * dashboard kind's session rules. The static half, shape and input, depends only on its arguments,
 * so a request can be built without an object. The running half has two ways in: card and account
 * calls go through `runTold`, which announces a 429 where the kind wants it, while `run` leaves
 * the wording to its caller. Both end in `afterSessionLoss`, which reports the end of the session
 * once.
 */
#include "dashboard_requests.h"

#include "core/clock.h"

#include <QPointer>
#include <QWidget>

// The configuration is kept by reference and must outlive this object. A parent that is no widget
// gives the runner a null one.
DashboardRequests::DashboardRequests(const DashboardConfig &config, QObject *parent)
    : QObject(parent)
    , m_config(config)
    , m_runner(qobject_cast<QWidget *>(parent))
{
    m_runner.setTexts(kindTexts());
    // The kind's words, once, before the session ends.
    m_runner.setSessionLostHandler([this](const Failure &, const QJsonObject &) { emit errorMessage(m_config.sessionExpiredText); });
    // The dashboards show no other failures themselves.
    m_runner.setErrorPresenter([](const QString &) {});
}

FailureTexts DashboardRequests::kindTexts() const
{
    FailureTexts texts;
    texts.sessionExpired = m_config.sessionExpiredText;
    // With the default list, which holds 401 alone, a 403 stays an ordinary failure.
    texts.forbiddenMeansSessionLoss = m_config.sessionLossStatuses.contains(403);
    // A card that failed says why: the server's own words where it sent some.
    texts.statusFromAnswer = true;
    return texts;
}

CallShape DashboardRequests::shapeOf(const CardCall &call)
{
    CallShape shape;
    shape.path = call.path;
    shape.timeoutMs = call.timeoutMs;
    shape.accept = call.requireSuccess ? CallShape::Accept::SuccessFlag : CallShape::Accept::JsonObject;
    // The method is set for Get alone; Form and Json keep the shape's default and differ only in
    // how the body is written.
    switch (call.body) {
    case CardCall::Body::Get:
        shape.method = ApiRequest::Method::Get;
        shape.body = CallShape::Body::Query;
        break;
    case CardCall::Body::Json: shape.body = CallShape::Body::Json; break;
    case CardCall::Body::Form: shape.body = CallShape::Body::Form; break;
    }
    if (!call.reduce.lists.isEmpty())
        shape.readingLists(call.reduce.lists);
    for (auto it = call.reduce.totals.cbegin(); it != call.reduce.totals.cend(); ++it)
        shape.totalling(it.key(), it.value());
    return shape;
}

CallInput DashboardRequests::inputOf(const CardCall &call, const QString &userId, const QString &email, const QDate &today)
{
    // Placeholders match as whole texts, so "id-$user_id" would be sent unchanged. On 5 March 2026
    // "$month2" gives "03", "$month" gives "3" and "$year" gives "2026", all as texts.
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
    CallInput input;
    for (const auto &[name, value] : call.fields)
        input.add(name, fill(value));
    return input;
}

ApiRequest DashboardRequests::build(const CardCall &call, const QString &userId, const QString &email, const QDate &today)
{
    return Calls::request(shapeOf(call), inputOf(call, userId, email, today));
}

QString DashboardRequests::rateLimitText(const QJsonObject &answer)
{
    if (answer.value("error").isString())
        return answer.value("error").toString();
    return QStringLiteral("Rate limit exceeded. Please wait a moment.");
}

void DashboardRequests::afterSessionLoss(const Failure &failure)
{
    if (failure.kind != Failure::Kind::SessionLost || m_endedTold || !m_runner.sessionLost())
        return;
    // Set before the signal, so a slot that leads back here finds it already told.
    m_endedTold = true;
    emit sessionEnded();
}

QCoro::Task<CallOutcome<QJsonObject>> DashboardRequests::runTold(CallShape shape, CallInput input)
{
    QPointer<DashboardRequests> self(this);
    // The dashboard's own calls read (the consent it saves moves no figure).
    shape.changing(false);
    CallOutcome<QJsonObject> outcome = co_await m_runner.run(std::move(shape), std::move(input));
    // The page may have gone during the wait: no member is touched before this check, and the
    // outcome is marked dropped for the caller.
    if (!self) {
        outcome.dropped = true;
        co_return outcome;
    }
    afterSessionLoss(outcome.failure);
    if (!outcome.dropped && outcome.failure.kind == Failure::Kind::RateLimited && m_config.rateLimitMessage)
        emit errorMessage(rateLimitText(outcome.answer));
    co_return outcome;
}

QCoro::Task<std::optional<QJsonObject>> DashboardRequests::requestJson(CallShape shape, CallInput input)
{
    // Dropped and failed calls both come back as none; a caller that needs the reason uses `call`.
    const CallOutcome<QJsonObject> outcome = co_await runTold(std::move(shape), std::move(input));
    if (outcome.dropped)
        co_return std::nullopt;
    co_return outcome.value;
}

QCoro::Task<CallOutcome<QJsonObject>> DashboardRequests::call(const CardCall &card, const QString &userId, const QString &email)
{
    // The reference arguments are read here, before the first suspension; after it they may no
    // longer exist.
    CallShape shape = shapeOf(card);
    CallInput input = inputOf(card, userId, email, Clock::now().date());
    co_return co_await runTold(std::move(shape), std::move(input));
}

QCoro::Task<CallOutcome<QJsonObject>> DashboardRequests::run(CallShape shape, CallInput input, FailureTexts texts)
{
    QPointer<DashboardRequests> self(this);
    shape.changing(false);
    // These two replace whatever the caller set; its other texts stand.
    texts.sessionExpired = m_config.sessionExpiredText;
    texts.forbiddenMeansSessionLoss = m_config.sessionLossStatuses.contains(403);
    CallOptions options;
    options.showErrors = false;
    options.texts = texts;
    const CallOutcome<QJsonObject> outcome = co_await m_runner.run(std::move(shape), std::move(input), options);
    // The outcome is returned unmarked even when this object is gone, so the caller guards its own
    // lifetime.
    if (self)
        afterSessionLoss(outcome.failure);
    co_return outcome;
}

#include "moc_dashboard_requests.cpp"

#include "http/reply.h"

#include <QJsonDocument>

namespace tessa::backend {

Reply Reply::json(const QJsonObject &object, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

Reply Reply::failure(int status, const QString &message, const QJsonObject &extra)
{
    QJsonObject object{{"success", false}, {"error", message}, {"message", message}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        object.insert(it.key(), it.value());
    return json(object, status);
}

Reply Reply::tooManyRequests(const QString &message, int retryAfterSeconds, const QJsonObject &extra)
{
    QJsonObject object = extra;
    object.insert("retry_after", retryAfterSeconds);
    Reply reply = failure(429, message, object);
    reply.headers.append({"Retry-After", QByteArray::number(retryAfterSeconds)});
    return reply;
}

QJsonObject Reply::jsonBody() const
{
    return QJsonDocument::fromJson(body).object();
}

}  // namespace tessa::backend

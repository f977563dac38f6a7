/*
 * Builds the feed's requests as constants, reads the load answer into records and supplies the
 * words for failures. The requests all come from one helper, so the address, time limit and query
 * key cannot drift apart; only the action name and the kind of body differ.
 */
#include "notification_calls.h"

#include <QJsonArray>

namespace NotificationCalls {

namespace {

CallShape action(const char *name, CallShape::Body body)
{
    return CallShape::post(QStringLiteral("/institute/notification_get"), timeoutMs, body)
        .withQuery(QStringLiteral("action"), QString::fromLatin1(name));
}

std::optional<QList<QJsonObject>> readList(const QJsonObject &answer, QString *problem)
{
    const QJsonValue list = answer.value(QStringLiteral("notifications"));
    // A missing or null list passes on to toArray(), which gives an empty array: no records, not a
    // failure.
    if (!list.isUndefined() && !list.isNull() && !list.isArray()) {
        *problem = QStringLiteral("unexpected answer shape");
        return std::nullopt;
    }
    QList<QJsonObject> records;
    for (const QJsonValue &item : list.toArray()) {
        // One item that is no object refuses the whole list, dropping the records read before it.
        if (!item.isObject()) {
            *problem = QStringLiteral("unexpected answer shape");
            return std::nullopt;
        }
        records.append(item.toObject());
    }
    return records;
}

} // namespace

// Set up during static initialisation, so another file's static initialiser must not rely on
// these.
const Call<QList<QJsonObject>> load{action("get_notifications", CallShape::Body::Form), readList};
const CallShape markRead = action("mark_read", CallShape::Body::Json);
const CallShape markAllRead = action("mark_all_read", CallShape::Body::Form);
const CallShape deleteOne = action("delete_notification", CallShape::Body::Json);
const CallShape deleteAll = action("delete_all", CallShape::Body::Json);
const CallShape deleteRead = action("delete_read", CallShape::Body::Json);

FailureTexts texts()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.forbiddenMeansSessionLoss = false;
    t.statusPrefix = QStringLiteral("Server error: ");
    t.messageKeys = {QStringLiteral("error")};
    t.rateLimitedNeedsObject = true;
    t.sayErrorsAs(QStringLiteral("Error: "));
    return t;
}

} // namespace NotificationCalls

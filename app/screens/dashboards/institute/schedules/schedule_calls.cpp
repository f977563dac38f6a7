/*
 * Builds the inputs and reads the answers of the schedule calls. Creating, updating and deleting
 * share one endpoint and are told apart by their "action" field, while loading a day has its own.
 * Slots cross in both directions through ScheduleEntry's JSON methods, and the day through
 * ScheduleFormat::dateKey. The functions keep no state; the call shapes are the only shared data.
 */
#include "schedule_calls.h"

#include <QJsonArray>

namespace ScheduleCalls {

const CallShape fetchDay = CallShape::post(QStringLiteral("/institute/view_schedule1"), 30000, CallShape::Body::Json);
const CallShape change = CallShape::post(QStringLiteral("/institute/create_schedule1"), 30000, CallShape::Body::Json);

FailureTexts texts()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Your session has expired. Please log in again.");
    const QString unreachable = QStringLiteral("Could not reach the server. Check your connection and try again.");
    t.timeout = unreachable;
    t.networkPrefix = unreachable;
    t.networkDetail = false;
    // A 403 ends the session only when the back end says the token expired.
    t.sessionLostKey = QStringLiteral("tokenExpired");
    t.rateLimitedWaitFormat = QStringLiteral("Too many requests. Please wait %1 seconds and try again.");
    t.messageKeys = {QStringLiteral("message")};
    t.statusFromAnswer = true;
    t.statusFormat = QStringLiteral("Something went wrong (%1). Please try again.");
    // A 403 that keeps the session, with no words of its own.
    t.statusTexts.insert(403, QStringLiteral("You are not allowed to do that."));
    t.refusedFallback = QStringLiteral("Something went wrong (200). Please try again.");
    t.notJson = QStringLiteral("Something went wrong. Please try again.");
    t.notAnObject = t.notJson;
    return t;
}

std::optional<QList<ScheduleEntry>> readDay(const QJsonObject &answer, QString *problem)
{
    // A missing or null list is an empty day, not a failure, so callers must keep an empty result
    // apart from nullopt.
    const QJsonValue list = answer.value(QStringLiteral("schedules"));
    QList<ScheduleEntry> out;
    if (list.isUndefined() || list.isNull())
        return out;
    if (!list.isArray()) {
        if (problem)
            *problem = QStringLiteral("the schedule list could not be read");
        return std::nullopt;
    }
    // One element that is no object rejects the whole day: with three slots and a string in second
    // place the result is nullopt, not two slots.
    for (const QJsonValue &v : list.toArray()) {
        if (!v.isObject()) {
            if (problem)
                *problem = QStringLiteral("a slot could not be read");
            return std::nullopt;
        }
        out.append(ScheduleEntry::fromJson(v.toObject()));
    }
    return out;
}

CallInput dayInput(const QDate &day) { return CallInput{{QStringLiteral("date"), ScheduleFormat::dateKey(day)}}; }

CallInput createInput(const QDate &day, const QList<ScheduleEntry> &entries)
{
    // Each entry also carries its own schedule_date, which is sent as it stands and not compared
    // with `day`.
    QJsonArray list;
    for (const ScheduleEntry &e : entries)
        list.append(e.toJson());
    return CallInput{{QStringLiteral("action"), QStringLiteral("create")},
                     {QStringLiteral("schedule_date"), ScheduleFormat::dateKey(day)},
                     {QStringLiteral("entries"), list}};
}

CallInput updateInput(const ScheduleEntry &entry)
{
    CallInput in{{QStringLiteral("action"), QStringLiteral("update")}};
    const QJsonObject o = entry.toJson();
    // The entry must already have its id, because toJson omits that key for an unsaved slot and it
    // is then skipped here. The text fields are there even when empty, so a cleared note is sent
    // as "" and not left out.
    for (const QString &key : {QStringLiteral("id"), QStringLiteral("schedule_date"), QStringLiteral("start_time"),
                               QStringLiteral("end_time"), QStringLiteral("title"), QStringLiteral("teacher_name"),
                               QStringLiteral("room"), QStringLiteral("notes")})
        if (o.contains(key))
            in.add(key, o.value(key));
    return in;
}

CallInput deleteInput(qint64 id)
{
    // JSON numbers are doubles here, exact for whole numbers up to 2^53.
    return CallInput{{QStringLiteral("action"), QStringLiteral("delete")}, {QStringLiteral("id"), double(id)}};
}

} // namespace ScheduleCalls

/*
 * Describes the referral calls as data: each shape joins a path under /institute/ with a time
 * limit and a body encoding, and the text builders hold the words for when a call fails. Nothing
 * is sent from here. The history call also carries a reader that turns the answer object into
 * records or refuses it.
 */
#include "referral_calls.h"

#include <QJsonArray>

namespace ReferralCalls {

namespace {

CallShape post(const char *path, CallShape::Body body = CallShape::Body::Form)
{
    return CallShape::post(QStringLiteral("/institute/") + QLatin1String(path), 30000, body);
}

std::optional<QList<QJsonObject>> readHistory(const QJsonObject &answer, QString *problem)
{
    const QJsonValue list = answer.value(QStringLiteral("referrals"));
    QList<QJsonObject> records;
    // A missing or null list means no referrals and gives an empty result, while a string, number
    // or object in its place is refused. One entry that isn't an object refuses the whole answer:
    // [{}, 3] gives no records, not one.
    bool ok = list.isUndefined() || list.isNull() || list.isArray();
    for (const QJsonValue &item : list.toArray()) {
        ok = ok && item.isObject();
        records.append(item.toObject());
    }
    if (!ok) {
        *problem = QStringLiteral("unexpected answer");
        return std::nullopt;
    }
    return records;
}

} // namespace

const CallShape checkExists = post("check_referral_exists").accepting(CallShape::Accept::JsonObject);
const CallShape submit = post("submit_referral");
const CallShape sendEmail = post("send_referral_email", CallShape::Body::Json);
const Call<QList<QJsonObject>> history{post("get_referral_history"), readHistory};

FailureTexts checkTexts()
{
    FailureTexts t;
    t.timeout = QStringLiteral("The request timed out");
    t.networkPrefix.clear();
    return t;
}

FailureTexts submitTexts()
{
    FailureTexts t;
    t.messageKeys = {QStringLiteral("error")};
    t.refusedFallback = QStringLiteral("Failed to submit referral");
    // Copies the text set just above, so the order matters.
    t.rateLimited = t.refusedFallback;
    t.rateLimitedNeedsObject = true;
    t.statusNeedsObject = true;
    t.timeout = QStringLiteral("Error submitting referral: the request timed out");
    t.networkPrefix = QStringLiteral("Error submitting referral: ");
    // Also a copy, so networkPrefix has to be filled in first.
    t.unreadablePrefix = t.networkPrefix;
    return t;
}

FailureTexts historyTexts()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.forbiddenMeansSessionLoss = false;
    t.messageKeys = {QStringLiteral("error")};
    t.refusedFallback = QStringLiteral("Failed to load referral history");
    t.rateLimitedNeedsObject = true;
    t.statusPrefix = QStringLiteral("Failed to load referral history: ");
    t.timeout = QStringLiteral("Error loading referral history: the request timed out");
    t.networkPrefix = QStringLiteral("Error loading referral history: ");
    t.unreadablePrefix = t.networkPrefix;
    return t;
}

} // namespace ReferralCalls

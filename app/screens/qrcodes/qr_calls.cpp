/*
 * Describes the back end calls of the QR screens and the institute page: path, time limit in
 * milliseconds, accepted answer and the words for failures. It only builds these values; the
 * screens hand them to their call runner and pass a failure back to errorMessage for its text.
 */
#include "qr_calls.h"

namespace QrCalls {

KindCalls of(BusinessKind kind)
{
    auto call = [](const char *path, qint64 ms, CallShape::Accept accept) {
        return CallShape::post(QString::fromLatin1(path), ms).accepting(accept);
    };
    using A = CallShape::Accept;
    // Gym and Institute leave the switch for the shared pair at the end, which also serves a kind
    // without a case of its own.
    switch (kind) {
    case BusinessKind::Library:
        return {call("/library/check_existing_qr1", 10000, A::JsonObject),
                call("/institute/generate_qrcode_mobile1", 30000, A::SuccessFlag)};
    case BusinessKind::Hotel:
        return {call("/institute/check_existing_hotel_qr", 10000, A::JsonObject),
                call("/institute/generate_hotel_qr_code1", 15000, A::SuccessFlag)};
    case BusinessKind::Gym:
    case BusinessKind::Institute:
        break;
    }
    return {call("/institute/check_existing_qr", 10000, A::JsonObject),
            call("/institute/gymgenerate_qrcode_mobile1", 30000, A::SuccessFlag)};
}

Checked readCheck(const QJsonObject &answer)
{
    // Both flags must be JSON true. If either is missing or false, the payload stays empty even
    // when the answer carries qr_data.
    const bool has = answer.value("success") == QJsonValue(true) && answer.value("has_qr") == QJsonValue(true);
    return {has, has ? answer.value("qr_data").toString() : QString()};
}

FailureTexts checkTexts()
{
    // Starts from the generation's texts, so the session wording, the 403 rule and the "error" key
    // stay the same for both; only what differs is set here.
    FailureTexts t = generateTexts();
    t.statusFormat = QStringLiteral("The server answered with an error (HTTP %1).");
    t.timeout = QStringLiteral("The server did not answer in time.");
    t.networkPrefix = QStringLiteral("No connection to the server: ");
    t.unreadablePrefix = QStringLiteral("The server's answer could not be read: ");
    t.rateLimited = QStringLiteral("Too many requests. Please try again later.");
    t.rateLimitedFromAnswer = false;
    return t;
}

FailureTexts generateTexts()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.forbiddenMeansSessionLoss = false;
    t.messageKeys = {QStringLiteral("error")};
    return t;
}

} // namespace QrCalls

namespace InstituteCalls {

namespace {
CallShape json(const char *action, qint64 ms)
{
    return CallShape::post(QStringLiteral("/institute/") + QLatin1String(action), ms, CallShape::Body::Json);
}
} // namespace

// A const at namespace scope is local to its file unless declared extern before, so these rely on
// the header's declarations being included above.
const CallShape qrView = json("institute_qr_view", 20000);
const CallShape qrGenerate = json("institute_qr_generate", 30000);
const CallShape qrRegenerate = json("institute_qr_regenerate", 30000);
const CallShape infoGet = json("institute_info_get", 20000);
const CallShape infoSave = json("institute_info_save", 30000);
const CallShape infoUpload = json("institute_info_upload_image", 45000);

FailureTexts texts(const QString &connectionText)
{
    FailureTexts t;
    t.forbiddenMeansSessionLoss = false;
    t.messageKeys = {QStringLiteral("error")};
    t.statusFormat = QStringLiteral("Something went wrong (HTTP %1)");
    t.statusFromAnswer = true;
    t.refusedFallback = QStringLiteral("Something went wrong (HTTP 200)");
    t.rateLimitedFromAnswer = false;
    // Timeout and network failure read the same to the user; with networkDetail off the text
    // stands alone, without technical detail.
    t.timeout = connectionText;
    t.networkPrefix = connectionText;
    t.networkDetail = false;
    t.notJson = QStringLiteral("Something went wrong (HTTP 200)");
    return t;
}

QString errorMessage(const Failure &failure, bool rateLimited)
{
    if (rateLimited || failure.kind == Failure::Kind::RateLimited) {
        // Tests whether a number is present, not its value: 30 gives "wait 30 seconds", 0 gives
        // "wait 0 seconds", none gives "wait a few seconds".
        const QString wait = failure.retryAfterSeconds ? QString::number(*failure.retryAfterSeconds) : QStringLiteral("a few");
        return QStringLiteral("Too many requests. Please wait %1 seconds and try again.").arg(wait);
    }
    return failure.message;
}

} // namespace InstituteCalls

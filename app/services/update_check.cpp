#include "update_check.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "preferences.h"

#include <QDebug>
#include <QJsonDocument>
#include <QSysInfo>

namespace UpdateCheck {

namespace {
QString &platformOverride()
{
    static QString name;
    return name;
}
} // namespace

QString platformName()
{
    if (!platformOverride().isEmpty())
        return platformOverride();
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#else
    // A build for another system says which, so that the back end does not
    // offer it a Windows installer and the page shows where it runs.
    return QSysInfo::kernelType();
#endif
}

void setPlatformName(const QString &name) { platformOverride() = name; }

QString versionBefore(const QString &productVersion)
{
    const qsizetype plus = productVersion.indexOf(QLatin1Char('+'));
    return plus < 0 ? productVersion : productVersion.left(plus);
}

QString currentVersion() { return versionBefore(AppServices::appVersion()); }

CallInput checkInput()
{
    return CallInput{{QStringLiteral("platform"), platformName()}, {QStringLiteral("current_version"), currentVersion()}};
}

namespace {

// Missing or null: the fallback; a value of another type: an error.
bool readBool(const QJsonObject &o, const char *key, bool *out, QString *error)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (JsonRead::isMissing(v))
        return true;
    if (!v.isBool()) {
        *error = QStringLiteral("type '%1' is not a subtype of type 'bool?' (%2)").arg(QString::fromLatin1(v.isDouble() ? "int" : "String"), QLatin1String(key));
        return false;
    }
    *out = v.toBool();
    return true;
}

bool readText(const QJsonObject &o, const char *key, QString *out, QString *error)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (JsonRead::isMissing(v))
        return true;
    if (!v.isString()) {
        *error = QStringLiteral("type '%1' is not a subtype of type 'String?' (%2)").arg(QString::fromLatin1(v.isDouble() ? "int" : v.isBool() ? "bool" : "Object"), QLatin1String(key));
        return false;
    }
    *out = v.toString();
    return true;
}

// An answer of the wrong types, in plain words; why, for the console.
QString plainTypeError(const QString &why)
{
    FailureTexts texts;
    texts.unreadablePrefix = QStringLiteral("Error checking for updates: ");
    return ApiErrors::unreadable(texts, why, 200); // only a 200 answer is read
}

} // namespace

std::optional<UpdateInfo> parse(const QJsonObject &answer, QString *error)
{
    QString typeError;
    bool success = false;
    if (!readBool(answer, "success", &success, &typeError)) {
        *error = plainTypeError(typeError);
        return std::nullopt;
    }
    if (!success) {
        QString message;
        if (!readText(answer, "error", &message, &typeError)) {
            *error = plainTypeError(typeError);
            return std::nullopt;
        }
        *error = message.isEmpty() && JsonRead::isMissing(answer.value(QStringLiteral("error"))) ? QStringLiteral("Failed to check for updates") : message;
        return std::nullopt;
    }
    UpdateInfo info;
    if (!readBool(answer, "should_update", &info.shouldUpdate, &typeError) || !readBool(answer, "force_update", &info.forceUpdate, &typeError)
        || !readText(answer, "update_url", &info.updateUrl, &typeError) || !readText(answer, "release_notes", &info.releaseNotes, &typeError)
        || !readText(answer, "latest_version", &info.latestVersion, &typeError) || !readText(answer, "update_sha256", &info.sha256, &typeError)) {
        *error = plainTypeError(typeError);
        return std::nullopt;
    }
    return info;
}

const Call<UpdateAnswer> &checkCall()
{
    static const Call<UpdateAnswer> call{
        CallShape::post(QString::fromLatin1(kPath), 30000, CallShape::Body::Json).accepting(CallShape::Accept::JsonObject),
        [](const QJsonObject &answer, QString *) -> std::optional<UpdateAnswer> {
            UpdateAnswer out;
            out.info = parse(answer, &out.message);
            return out;
        }};
    return call;
}

FailureTexts screenTexts()
{
    FailureTexts t;
    t.sessionKeptKey = QStringLiteral("tokenExpired");
    t.statusPrefix = QStringLiteral("HTTP Error: ");
    t.rateLimited = QStringLiteral("HTTP Error: 429");
    t.rateLimitedFromAnswer = false;
    // The other platform's "Exception: " is no word for the user.
    t.timeout = QStringLiteral("Error checking for updates: Network error: request timed out");
    t.networkPrefix = QStringLiteral("Error checking for updates: Network error: ");
    t.unreadablePrefix = QStringLiteral("Error checking for updates: ");
    return t;
}

QString preferenceKey(const QString &userId) { return QStringLiteral("app_update_last_check_") + userId; }

bool isDue(const QString &userId)
{
    const auto raw = AppServices::preferences().raw(preferenceKey(userId));
    if (!raw)
        return true;
    const auto last = JsonRead::wholeNumber(*raw);
    if (!last)
        return true; // a value of another type
    const qint64 elapsed = Clock::nowMs() - *last;
    // A clock set back counts as due, as does a full period.
    return elapsed < 0 || elapsed >= kPeriodMs;
}

void markDone(const QString &userId)
{
    AppServices::preferences().setInt(preferenceKey(userId), Clock::nowMs()); // a failed write is ignored
}

QCoro::Task<std::optional<UpdateInfo>> dashboardCheck(QString userId)
{
    if (userId.isEmpty() || !isDue(userId))
        co_return std::nullopt;
    CallShape shape = checkCall().shape;
    shape.timeoutMs = 10000;
    const CallInput input = checkInput();
    const FailureTexts texts;
    const CallReply<QJsonObject> reply = co_await Calls::perform(shape, input, texts);
    if (!reply.value) {
        if (reply.failure.unanswered())
            qInfo().noquote() << "Error checking for app update:" << reply.failure.message;
        co_await Calls::endLostSession(reply.result, reply.failure);
        co_return std::nullopt;
    }
    const QJsonObject &body = *reply.value;
    if (!JsonRead::isTrue(body.value(QStringLiteral("success"))))
        co_return std::nullopt;
    // The dashboards read the answer leniently: only a boolean true counts.
    UpdateInfo info;
    info.shouldUpdate = JsonRead::isTrue(body.value(QStringLiteral("should_update")));
    info.forceUpdate = JsonRead::isTrue(body.value(QStringLiteral("force_update")));
    // A required update is asked about at every start until it is installed:
    // recorded, the next start within 12 hours would pass over it.
    if (!(info.shouldUpdate && info.forceUpdate))
        markDone(userId);
    info.latestVersion = JsonRead::text(body, QStringLiteral("latest_version"));
    info.releaseNotes = JsonRead::text(body, QStringLiteral("release_notes")).trimmed();
    info.updateUrl = JsonRead::text(body, QStringLiteral("update_url"));
    info.sha256 = JsonRead::text(body, QStringLiteral("update_sha256"));
    co_return info;
}

} // namespace UpdateCheck

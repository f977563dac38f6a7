/*
 * Describes the requests of the business profile editor and the wording of their failures; nothing
 * is sent from here. The load pairs a GET with read(), which turns the JSON answer into a
 * BusinessProfile or rejects it whole. The four sending calls are bare shapes on the same path,
 * and the screen adds the form fields when it runs one. Each call has a matching texts function
 * that starts from the shared wording and adds its own.
 */
#include "profile_calls.h"

#include "core/json_read.h"
#include "models/user_model.h"
#include "ui/image_viewer.h" // what the company logo code holds
#include "ui/shell/company_logo.h"

namespace ProfileCalls {

namespace {

// The load and all four posts use this path, so a post's fields have to say what is wanted, as
// verify_password set to 1 does.
const QString kEditorPath = QStringLiteral("/institute/mobile_edit_api1");

// The words every call of the editor shares; each adds its own prefixes.
FailureTexts editorTexts(const QString &errorsPrefix)
{
    // Returned by value, so each texts function can change its copy without affecting the others.
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.rateLimited = QStringLiteral("Rate limit exceeded. Please try again later.");
    t.rateLimitedFromAnswer = false;
    t.statusPrefix = QStringLiteral("HTTP Error: ");
    t.messageKeys = {QStringLiteral("error")};
    t.sayErrorsAs(errorsPrefix);
    return t;
}

} // namespace

const QStringList &detailKeys()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const QStringList keys{QStringLiteral("name"),  QStringLiteral("company_name"), QStringLiteral("address"),
                                  QStringLiteral("pincode"), QStringLiteral("email"),      QStringLiteral("phone_number"),
                                  QStringLiteral("gst_number")};
    return keys;
}

std::optional<BusinessProfile> read(const QJsonObject &answer, QString *problem)
{
    BusinessProfile p;
    for (const QString &key : detailKeys()) {
        const QJsonValue v = answer.value(key);
        // A missing value, a string or a number passes. For example, a pincode sent as a number is
        // accepted, while true, an array or an object rejects the answer.
        if (!JsonRead::isMissing(v) && !v.isString() && !v.isDouble()) {
            if (problem)
                *problem = QStringLiteral("%1 is not text").arg(key);
            return std::nullopt;
        }
        // Stores an entry even when there is no text to take, so a returned profile holds all the
        // detail keys, some perhaps empty.
        p.details.insert(key, JsonRead::textForm(v).value_or(QString()));
    }
    const auto on = [&answer](const char *key) {
        // Only the word yes counts, whatever its case or outer spaces: " Yes " turns a switch on,
        // while "1", "true" or an absent field leaves it off.
        return JsonRead::text(answer, QLatin1String(key)).trimmed().compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
    };
    p.profitLoss = on("can_view_profitloss");
    p.expense = on("can_view_expense");
    p.sales = on("can_view_sales");
    // A full address wins, and the stored path is looked at only without one. With neither,
    // logoAddress stays empty.
    if (const QString url = JsonRead::text(answer, QStringLiteral("company_image_url")); !url.isEmpty())
        p.logoAddress = QUrl(url);
    else if (const QString path = JsonRead::text(answer, QStringLiteral("company_image")); !path.isEmpty()) {
        p.logoAddress = LogoRules::logoAddress(path);
        p.logoFromPath = true;
    }
    // Only whether one is set is read, whichever way the answer says it.
    p.hasSecurityPassword = JsonRead::isTrue(answer.value(QStringLiteral("has_security_password")))
                            || securityPasswordIsSet(answer.value(QStringLiteral("security_password")));
    return p;
}

const Call<BusinessProfile> &load()
{
    static const Call<BusinessProfile> call{CallShape::get(kEditorPath), &read};
    return call;
}

// The header's extern declaration gives these constants external linkage; a namespace-level const
// would otherwise be private to its file. They are initialised in order of definition, so
// kEditorPath has to stay above them.
const CallShape save = CallShape::post(kEditorPath, 120000, CallShape::Body::Multipart).answerStartingWithin(30000);
const CallShape pageSecurity = CallShape::post(kEditorPath);
const CallShape verify = CallShape::post(kEditorPath);
const CallShape reset = CallShape::post(kEditorPath);

FailureTexts loadTexts()
{
    FailureTexts t = editorTexts(QStringLiteral("Error loading user data: "));
    // Of these functions only the load sets a refusal prefix, and its fallback is the literal word
    // null, not an empty value.
    t.refusedPrefix = QStringLiteral("Failed to load user data: ");
    t.refusedFallback = QStringLiteral("null");
    return t;
}

FailureTexts saveTexts()
{
    FailureTexts t = editorTexts(QStringLiteral("Error updating profile: "));
    t.refusedFallback = QStringLiteral("Failed to update profile");
    return t;
}

FailureTexts pageSecurityTexts()
{
    FailureTexts t = editorTexts(QStringLiteral("Error updating page security: "));
    t.refusedFallback = QStringLiteral("Failed to update page security");
    return t;
}

FailureTexts verifyTexts()
{
    FailureTexts t = editorTexts(QStringLiteral("Error verifying password: "));
    t.refusedFallback = QStringLiteral("Verification failed");
    return t;
}

// Meant to go with `reset`. The caller brings shape and texts together, and nothing here ties the
// two.
FailureTexts resetTexts()
{
    FailureTexts t = editorTexts(QStringLiteral("Error updating security password: "));
    t.refusedFallback = QStringLiteral("Failed to update security password");
    return t;
}

} // namespace ProfileCalls

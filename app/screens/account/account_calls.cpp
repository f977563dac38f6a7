/*
 * Describes the account requests as constants: path, timeout, authorisation and, for two of them,
 * the function that reads the answer. The jsonPost() and jsonGet() helpers give most of them the
 * same headers and status handling. The readers turn a JSON object into a plain struct, and the
 * text functions supply the failure wording for the registration, completion and blocked-account
 * calls.
 */
#include "account_calls.h"

#include "core/json_read.h"

namespace AccountCalls {

namespace {

// Every call made here gets 30 seconds and accepts any HTTP status; only the path and the
// authorisation differ.
CallShape jsonPost(const QString &path, ApiRequest::Auth auth)
{
    return CallShape::post(path, 30000, CallShape::Body::Json)
        .withAuth(auth)
        .withHeader("Accept", "application/json")
        .accepting(CallShape::Accept::AnyStatus);
}

// Takes the timeout from the caller, since the two checks below use 15 seconds and the details
// request 30.
CallShape jsonGet(const QString &path, qint64 timeoutMs, ApiRequest::Auth auth)
{
    return CallShape::get(path, timeoutMs)
        .withAuth(auth)
        .withHeader("Accept", "application/json")
        .withHeader("Content-Type", "application/json")
        .accepting(CallShape::Accept::AnyStatus);
}

// These two prefixes must stay above the call constants: objects at namespace scope in one file
// are initialised from top to bottom, and the calls build their paths from them.
const QString kRegistration = QStringLiteral("/mobile/register_mobile");
const QString kCompletion = QStringLiteral("/mobile/register_incomplete_mobile");

std::optional<PasswordResetAnswer> readPasswordReset(const QJsonObject &object, QString *problem)
{
    PasswordResetAnswer a;
    const QJsonValue status = object.value(QStringLiteral("status"));
    // Only the exact text "success" counts; a boolean true or "Success" leaves this false.
    a.success = status.isString() && status.toString() == QLatin1String("success");
    const QJsonValue message = object.value(QStringLiteral("message"));
    if (!JsonRead::isMissing(message)) {
        // A message that is present but not text rejects the whole answer, whereas a missing one
        // just leaves the field at its default.
        if (!message.isString()) {
            *problem = QStringLiteral("message is not text");
            return std::nullopt;
        }
        a.message = message.toString();
    }
    const QJsonValue token = object.value(QStringLiteral("token"));
    // Unlike the message, a token of another type is passed over without failing the answer.
    if (token.isString())
        a.token = token.toString();
    a.locked = JsonRead::isTrue(object.value(QStringLiteral("locked")));
    const QJsonValue remaining = object.value(QStringLiteral("remaining_time"));
    if (!JsonRead::isMissing(remaining)) {
        // Absent is fine, but a value that wholeNumber() cannot read rejects the answer, so a set
        // remainingTime always comes from a real number.
        a.remainingTime = JsonRead::wholeNumber(remaining);
        if (!a.remainingTime) {
            *problem = QStringLiteral("remaining_time is not a whole number");
            return std::nullopt;
        }
    }
    const QJsonValue cooldown = object.value(QStringLiteral("cooldown_type"));
    a.longCooldown = cooldown.isString() && cooldown.toString() == QLatin1String("long");
    return a;
}

// Never fails, so the problem argument is left unnamed: parts that are absent or of the wrong type
// become empty values.
std::optional<BlockedDetails> readBlocked(const QJsonObject &answer, QString *)
{
    auto text = [](const QJsonObject &o, const char *key) { return JsonRead::textForm(o.value(QLatin1String(key))); };
    const QJsonValue userValue = answer.value(QStringLiteral("user"));
    // An empty object stands in for a missing user, so the lookups below need no test of their
    // own.
    const QJsonObject user = userValue.isObject() ? userValue.toObject() : QJsonObject();
    const QJsonValue reasonValue = answer.value(QStringLiteral("reason"));
    const std::optional<QJsonObject> reason = reasonValue.isObject() ? std::optional(reasonValue.toObject()) : std::nullopt;

    BlockedDetails d;
    d.blocked = JsonRead::isTrue(answer.value(QStringLiteral("blocked")));
    // Kept as the optional it is, like blockedAt below, so no value stays distinct from an empty
    // text; the other texts fold both into an empty string.
    d.supportEmail = text(answer, "support_email");
    d.name = text(user, "name").value_or(QString());
    d.email = text(user, "email").value_or(QString());
    d.companyName = text(user, "company_name").value_or(QString());
    d.phoneNumber = text(user, "phone_number").value_or(QString());
    // Without a reason object the title, description, time and attachments keep their defaults.
    if (reason) {
        d.reasonTitle = text(*reason, "title").value_or(QString());
        d.reasonDescription = text(*reason, "description").value_or(QString());
        d.blockedAt = text(*reason, "blocked_at");
        // Skipped images leave no gap: with only image1 and image3 usable, attachments holds two
        // items and the second is image3. An index therefore does not tell which key it came from.
        for (const char *key : {"image1", "image2", "image3"}) {
            const QJsonValue v = reason->value(QLatin1String(key));
            if (!v.isString() || v.toString().isEmpty())
                continue;
            // The strict option makes one illegal character fail the whole image. Without it Qt
            // skips such characters and returns bytes that may be damaged.
            const auto decoded = QByteArray::fromBase64Encoding(v.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (decoded)
                d.attachments.append(*decoded); // one that does not decode is left out
        }
    }
    return d;
}

} // namespace

bool succeeded(const QJsonObject &answer) { return JsonRead::isTrue(answer.value(QStringLiteral("success"))); }

CallOptions shownByScreen(const QString &slot, QList<QWidget *> busy)
{
    CallOptions options;
    options.slot = slot;
    options.busy = std::move(busy);
    // With this off, the screen that makes the call has to present the failure itself.
    options.showErrors = false;
    return options;
}

// Of the registration calls, this one and the two checks go without authorisation; the rest need
// the token. As these constants are built at start-up, static initialisers in other source files
// must not rely on them.
const CallShape registerAccount = jsonPost(kRegistration + QStringLiteral("/register"), ApiRequest::Auth::None);
const CallShape verifyCode = jsonPost(kRegistration + QStringLiteral("/verify_otp"), ApiRequest::Auth::Token);
const CallShape resendCode = jsonPost(kRegistration + QStringLiteral("/resend_otp"), ApiRequest::Auth::Token);
const CallShape businessTypes = jsonPost(kRegistration + QStringLiteral("/business_types"), ApiRequest::Auth::Token);
const CallShape setBusinessType = jsonPost(kRegistration + QStringLiteral("/update_category"), ApiRequest::Auth::Token);
const CallShape checkEmail = jsonGet(kRegistration + QStringLiteral("/check_email"), 15000, ApiRequest::Auth::None);
const CallShape checkReferral = jsonGet(kRegistration + QStringLiteral("/check_referral"), 15000, ApiRequest::Auth::None);

FailureTexts registrationTexts()
{
    FailureTexts t;
    t.timeout = QStringLiteral("The request timed out. Please check your connection and try again.");
    t.networkPrefix = QStringLiteral("Network error. Please check your connection and try again.");
    t.networkDetail = false;
    t.notJson = QStringLiteral("Unexpected server response. Please try again later.");
    // Copies the text just set, so it must come after that assignment.
    t.notAnObject = t.notJson;
    t.statusNeedsObject = true;
    t.rateLimitedNeedsObject = true;
    return t;
}

// The only call of the completion flow without a token; verifying and resending the code both send
// one.
const CallShape completionSendCode = jsonPost(kCompletion + QStringLiteral("/send_otp"), ApiRequest::Auth::None);
const CallShape completionVerifyCode = jsonPost(kCompletion + QStringLiteral("/verify_otp"), ApiRequest::Auth::Token);
const CallShape completionResendCode = jsonPost(kCompletion + QStringLiteral("/resend_otp"), ApiRequest::Auth::Token);
const CallShape registrationDetails = jsonGet(QStringLiteral("/mobile/get_user_details"), 30000, ApiRequest::Auth::Token);
const CallShape updateReferralSilently = jsonPost(QStringLiteral("/mobile/update_referral_silent"), ApiRequest::Auth::Token);

FailureTexts completionTexts()
{
    FailureTexts t;
    t.timeout = QStringLiteral("The request timed out. Please try again.");
    t.networkPrefix = QStringLiteral("Network error. Please check your internet connection and try again.");
    t.networkDetail = false;
    t.forbiddenMeansSessionLoss = false; // only a 401 refuses the flow's token
    t.rateLimited = QStringLiteral("Too many requests. Please wait a moment and try again.");
    t.notJson = QStringLiteral("Something went wrong. Please try again.");
    // Another copy that depends on the order: notJson has to be set first.
    t.notAnObject = t.notJson;
    t.statusNeedsObject = true;
    return t;
}

// Built without jsonPost(), so it has neither that helper's JSON body setting nor its Accept
// header, and it waits 20 seconds instead of 30.
const Call<PasswordResetAnswer> passwordReset{CallShape::post(QStringLiteral("/mobile/forgot-password_mobile1"), 20000)
                                                  .withAuth(ApiRequest::Auth::None)
                                                  .accepting(CallShape::Accept::AnyStatus),
                                              readPasswordReset};

// Sets no authorisation and no status rule, so the defaults of CallShape apply, unlike in the
// calls above.
const Call<BlockedDetails> blockedDetails{CallShape::post(QStringLiteral("/institute/blocked_screen"), 15000), readBlocked};

FailureTexts blockedTexts()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Your session has expired. Please log in again.");
    t.rateLimited = QStringLiteral("Too many requests. Please try again in a minute.");
    t.rateLimitedFromAnswer = false;
    // The %1 is the place for the status code, so it must survive any rewording: a 500 would read
    // "(code 500)".
    t.statusFormat = QStringLiteral("Could not load the details (code %1).");
    t.timeout = QStringLiteral("The request timed out. Pull down to try again.");
    t.networkPrefix = QStringLiteral("Network error. Pull down to try again.");
    t.networkDetail = false;
    // A body that is no JSON came over a sound connection: said as an
    // unreadable answer with its status, never as a network error.
    t.notAnObject = QStringLiteral("Could not load the details.");
    t.messageKeys = {};
    // Takes over the text assigned to notAnObject above, so a refusal without words of its own
    // reads the same as an unreadable answer.
    t.refusedFallback = t.notAnObject;
    return t;
}

} // namespace AccountCalls

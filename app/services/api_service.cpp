/*
 * Carries out the captcha and login calls and a general request for signed-in use. Each of the two
 * sign-in calls is described as data, with a call shape, a reader for the answer and a set of
 * failure texts, which Calls::perform brings together; the ApiService methods turn its reply into
 * a Result holding a value or a message. authenticatedRequest builds its shape from its arguments
 * and needs an access token first, while captcha and login go out without one.
 */
#include "api_service.h"

#include "core/json_read.h"
#include "services/auth_service.h"

namespace SignInCalls {

namespace {

// The words both sign-in calls share: the answer's `message` only, no
// session to lose before sign-in.
FailureTexts signInTexts()
{
    FailureTexts t;
    t.messageKeys = {QStringLiteral("message")};
    t.statusFromAnswer = true;
    t.timeout = QStringLiteral("Network error: request timed out. Please try again.");
    t.networkPrefix = QStringLiteral("Network error: ");
    return t;
}

std::optional<QJsonObject> readChallenge(const QJsonObject &answer, QString *problem)
{
    // Both parts are needed: the image to show, and the id because loginInput sends it back with
    // the typed answer. Without either, the answer's own message becomes the problem, or the fixed
    // text if it has none. problem is written only on failure and must not be null.
    if (!JsonRead::isMissing(answer.value(QStringLiteral("captchaId"))) && !JsonRead::isMissing(answer.value(QStringLiteral("image"))))
        return answer;
    *problem = JsonRead::textForm(answer.value(QStringLiteral("message"))).value_or(QStringLiteral("Could not load CAPTCHA"));
    return std::nullopt;
}

std::optional<LoginResponse> readLogin(const QJsonObject &answer, QString *problem)
{
    // Keeps to readChallenge's rule: either a value comes back, or nullopt with the reason in
    // problem.
    Result<LoginResponse> read = LoginResponse::fromJson(answer);
    if (!read) {
        *problem = read.error();
        return std::nullopt;
    }
    return read.value();
}

} // namespace

const Call<QJsonObject> captcha{CallShape::get(QStringLiteral("/mobile/captcha.php"), 15000)
                                    .withAuth(ApiRequest::Auth::None)
                                    .withHeader("Accept", "application/json"),
                                readChallenge};

FailureTexts captchaTexts()
{
    FailureTexts t = signInTexts();
    t.rateLimited = QStringLiteral("Too many CAPTCHA requests. Please try again later.");
    t.statusPrefix = QStringLiteral("Could not load CAPTCHA: ");
    t.refusedFallback = QStringLiteral("Could not load CAPTCHA");
    t.notAnObject = QStringLiteral("Could not load CAPTCHA");
    return t;
}

const Call<LoginResponse> login{CallShape::post(QStringLiteral("/mobile/login.php"), 30000, CallShape::Body::Json)
                                    .withAuth(ApiRequest::Auth::None)
                                    .accepting(CallShape::Accept::JsonObject)
                                    .followedByBurst(),
                                readLogin};

CallInput loginInput(const QString &email, const QString &password, bool ageConfirmed, const QString &captchaAnswer,
                     const QString &captchaId)
{
    CallInput input;
    input.add(QStringLiteral("email"), email)
        .add(QStringLiteral("password"), password)
        .add(QStringLiteral("login_type"), QStringLiteral("desktop"))
        .add(QStringLiteral("captcha_id"), captchaId)
        .add(QStringLiteral("captcha_answer"), captchaAnswer)
        .add(QStringLiteral("age_confirmed"), ageConfirmed);
    return input;
}

// Unlike the two calls above, this one sends the token, has no reader for an answer and accepts
// any status.
const CallShape logout = CallShape::post(QStringLiteral("/mobile/logout.php"), 5000, CallShape::Body::None)
                             .withAuth(ApiRequest::Auth::Token)
                             .accepting(CallShape::Accept::AnyStatus);

FailureTexts loginTexts()
{
    FailureTexts t = signInTexts();
    t.rateLimited = QStringLiteral("Too many login attempts. Please try again later.");
    t.statusPrefix = QStringLiteral("Failed to connect to server: ");
    // A refusal that gives no words still says something where the error shows.
    t.refusedFallback = QStringLiteral("Login failed. Please check your details and try again.");
    return t;
}

} // namespace SignInCalls

QCoro::Task<Result<QJsonObject>> ApiService::fetchCaptcha()
{
    const CallInput none;
    const CallReply<QJsonObject> reply = co_await Calls::perform(SignInCalls::captcha, none, SignInCalls::captchaTexts());
    // The value may be dereferenced only past this check; a failed reply has its words in
    // failure.message. login below does the same.
    if (!reply)
        co_return Result<QJsonObject>::failure(reply.failure.message);
    co_return *reply.value;
}

// The texts are taken by value because the coroutine can resume after the caller's own strings are
// gone.
QCoro::Task<Result<LoginResponse>> ApiService::login(QString email, QString password, bool ageConfirmed,
                                                     QString captchaAnswer, QString captchaId)
{
    const CallInput input = SignInCalls::loginInput(email, password, ageConfirmed, captchaAnswer, captchaId);
    const CallReply<LoginResponse> reply = co_await Calls::perform(SignInCalls::login, input, SignInCalls::loginTexts());
    if (!reply)
        co_return Result<LoginResponse>::failure(reply.failure.message);
    co_return *reply.value;
}

QCoro::Task<Result<ApiResult>> ApiService::authenticatedRequest(QString path, QString method, QJsonObject body)
{
    // Nothing is sent without a session.
    const SecureRead token = co_await AuthService::getValidAccessToken();
    if (!token.value || token.value->isEmpty()) {
        // A missing token and an empty one are treated alike, and loseSession has finished before
        // the caller hears of the failure.
        co_await AuthService::loseSession();
        co_return Result<ApiResult>::failure(QStringLiteral("Not authenticated. Please log in again."));
    }
    // The method's case does not matter: "post" and "POST" are the same. Every other method goes
    // out as a GET, and then the body is not sent.
    const bool post = method.toUpper() == QLatin1String("POST");
    CallShape shape = post ? CallShape::post(path, 30000, CallShape::Body::Json) : CallShape::get(path, 30000);
    shape.accepting(CallShape::Accept::AnySuccessStatus);
    if (!post)
        shape.withHeader("Content-Type", "application/json");
    CallInput input;
    // The keys are added one by one to the input; for a GET it stays empty.
    if (post)
        for (auto it = body.begin(); it != body.end(); ++it)
            input.add(it.key(), it.value());
    FailureTexts texts;
    texts.sessionExpired = QStringLiteral("Session expired. Please log in again.");
    texts.forbidden = QStringLiteral("Invalid session. Please log in again.");
    texts.sessionKeptKey = QStringLiteral("tokenExpired");
    texts.timeout = QStringLiteral("Network error: request timed out");
    texts.networkPrefix = QStringLiteral("Network error: ");
    const CallReply<QJsonObject> reply = co_await Calls::perform(shape, input, texts);
    switch (reply.failure.kind) {
    case Failure::Kind::SessionLost:
        // Awaited before returning, so that the session's end is dealt with by the time the caller
        // gets the message.
        co_await Calls::endLostSession(reply.result, reply.failure);
        co_return Result<ApiResult>::failure(reply.failure.message);
    // These three leave the session as it is and pass on only the message, with no status to read.
    case Failure::Kind::Timeout:
    case Failure::Kind::Network:
    case Failure::Kind::AnswerLost:
        co_return Result<ApiResult>::failure(reply.failure.message);
    default:
        // Any other answer, its status for the caller to read.
        co_return reply.result;
    }
}

// Captcha, login and logout.

#include "captcha/captcha_store.h"
#include "handlers/services.h"
#include "http/router.h"
#include "security/login_attempts.h"
#include "security/rate_limiter.h"
#include "store/account_store.h"
#include "store/session_store.h"

namespace tessa::backend {

namespace {

Reply captcha(Services &s, const ApiRequest &request)
{
    if (const int wait = s.captchaLimiter.hit(request.clientKey()))
        return Reply::tooManyRequests(QStringLiteral("Too many CAPTCHA requests. Please try again later."), wait);
    const CaptchaStore::Challenge challenge = s.captchas.create();
    return Reply::json({
        {"success", true},
        {"captchaId", challenge.id},
        {"image", QString::fromLatin1(challenge.png.toBase64())},
    });
}

QString minutesText(int seconds)
{
    const int minutes = qMax(1, (seconds + 59) / 60);
    return minutes == 1 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(minutes);
}

// Every refusal is a 200 with success false, so that the client counts it;
// the counters always come along.
Reply refusal(const QString &message, const LoginAttempts::Status &attempts, QJsonObject flags = {})
{
    flags.insert("success", false);
    flags.insert("message", message);
    flags.insert("attempts", attempts.failures);
    flags.insert("remainingAttempts", attempts.remaining);
    return Reply::json(flags);
}

Reply lockedRefusal(const LoginAttempts::Status &attempts)
{
    return refusal(QStringLiteral("Too many failed attempts. Your account is temporarily locked. "
                                  "Please try again in %1.").arg(minutesText(attempts.retryAfterSeconds)),
                   attempts, {{"locked", true}, {"retry_after", attempts.retryAfterSeconds}});
}

Reply login(Services &s, const ApiRequest &request)
{
    if (const int wait = s.loginLimiter.hit(request.clientKey()))
        return Reply::tooManyRequests(QStringLiteral("Too many login attempts. Please try again later."), wait,
                                      {{"rateLimited", true}});
    if (!request.json())
        return Reply::failure(400, QStringLiteral("Invalid request."));
    const QJsonObject body = *request.json();

    const QString email = body.value("email").toString().trimmed().toLower();
    const QString password = body.value("password").toString();
    const QString captchaId = request.param(QStringLiteral("captcha_id")).value_or(QString());
    const QString captchaAnswer = body.value("captcha_answer").toString();
    const bool ageConfirmed = body.value("age_confirmed").isBool() && body.value("age_confirmed").toBool();

    // Consumed whatever happens next: one try per challenge.
    const CaptchaStore::Check captcha = s.captchas.consume(captchaId, captchaAnswer);
    // Failures count per address and client: a stranger elsewhere cannot lock the owner out.
    const QString attemptKey = email + QLatin1Char('\n') + request.clientKey();
    LoginAttempts::Status attempts = s.loginAttempts.status(attemptKey);

    if (captcha == CaptchaStore::Check::Unknown)
        return refusal(QStringLiteral("The CAPTCHA has expired. Please refresh it and try again."), attempts,
                       {{"captchaFailed", true}});
    if (captcha == CaptchaStore::Check::Wrong)
        return refusal(QStringLiteral("Incorrect CAPTCHA. Please try again."), attempts, {{"captchaFailed", true}});
    if (attempts.locked)
        return lockedRefusal(attempts);
    if (!ageConfirmed)
        return refusal(QStringLiteral("Please confirm that you are 18 years or older."), attempts,
                       {{"ageRequired", true}});
    if (email.isEmpty() || password.isEmpty())
        return refusal(QStringLiteral("Please enter your email and password."), attempts);

    // An unknown address is answered like a wrong password (the password
    // reset hides it the same way): the answer tells nobody who has an account.
    const std::optional<Account> account = s.accounts.signIn(email, password);
    if (!account) {
        attempts = s.loginAttempts.recordFailure(attemptKey);
        if (attempts.locked)
            return lockedRefusal(attempts);
        return refusal(QStringLiteral("Invalid email or password. %1 attempt(s) remaining.").arg(attempts.remaining),
                       attempts);
    }
    s.loginAttempts.recordSuccess(attemptKey);

    if (!account->canSignIn())
        return Reply::json({
            {"success", false},
            {"inactive", true},
            {"message", QStringLiteral("Your registration is not complete. Please finish it to sign in.")},
        });

    const QString token = s.sessions.issue(account->id, s.config.tokenLifetimeSeconds);
    if (token.isEmpty())
        return Reply::failure(500, QStringLiteral("Could not start a session. Please try again."));
    return Reply::json({
        {"success", true},
        {"message", "Login successful"},
        {"user", account->userJson()},
        {"token", token},
        {"expiresIn", s.config.tokenLifetimeSeconds},
    });
}

// Ends the session of the token the call comes with. Any holder of a token
// may end it (a blocked account too), and an unknown or ended token is
// answered alike, so a repeated logout does no harm.
Reply logout(Services &s, const ApiRequest &request)
{
    const QString token = request.bearerToken();
    if (token.isEmpty())
        return Reply::failure(401, QStringLiteral("Not authenticated. Please log in."), {{"code", "NO_TOKEN"}});
    s.sessions.revoke(token);
    return Reply::json({{"success", true}, {"message", QStringLiteral("Logged out")}});
}

}  // namespace

TESSA_ROUTES(registerSignInRoutes)(Router &router, Services &s)
{
    router.addPublic(HttpMethod::Get, QStringLiteral("/mobile/captcha.php"),
                     [&s](const ApiRequest &request) { return captcha(s, request); });
    router.addPublic(HttpMethod::Post, QStringLiteral("/mobile/login.php"),
                     [&s](const ApiRequest &request) { return login(s, request); });
    router.addPublic(HttpMethod::Post, QStringLiteral("/mobile/logout.php"),
                     [&s](const ApiRequest &request) { return logout(s, request); });
}

}  // namespace tessa::backend

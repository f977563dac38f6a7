#include "handlers/registration_common.h"

#include "mail/outbox.h"
#include "security/rate_limiter.h"
#include "store/business_categories.h"

namespace tessa::backend::flow {

const QStringList &businessKinds()
{
    static const QStringList kinds{BusinessCategories::institute, BusinessCategories::gym, BusinessCategories::library,
                                   BusinessCategories::hotel};
    return kinds;
}

Reply sessionExpired()
{
    return Reply::failure(401, QStringLiteral("Your registration session has expired. Please start again."),
                          {{"code", "SESSION_EXPIRED"}});
}

Reply accountActive()
{
    return Reply::failure(409, QStringLiteral("This account is already active. Please sign in."),
                          {{"code", "ACCOUNT_ACTIVE"}});
}

Step requireToken(Services &s, const ApiRequest &request, const QStringList &flows, const QStringList &stages)
{
    const QString token = request.bearerToken();
    const FlowTokens::Lookup found = s.flowTokens.find(token);
    if (found.state != FlowTokens::State::Valid || found.flow == kReset)
        return {std::nullopt, {}, sessionExpired()};
    std::optional<Account> account = s.accounts.byId(found.accountId);
    if (!account)
        return {std::nullopt, {}, sessionExpired()};
    if (!flows.contains(found.flow) || !stages.contains(found.stage))
        return {std::nullopt, {},
                Reply::failure(409, QStringLiteral("This step does not belong to this stage of the registration."),
                               {{"code", "INVALID_STAGE"}})};
    if (!stages.contains(kTypeChosen) && account->canSignIn())
        return {std::nullopt, {}, accountActive()};
    return {account, token, {}};
}

bool mailCode(Services &s, const QString &email, OneTimeCodes::Purpose purpose, const QString &code)
{
    const int minutes = int(qMax<qint64>(1, s.config.codeLifetimeSeconds / 60));
    const bool reset = purpose == OneTimeCodes::Purpose::ResetPassword;
    const QString subject = reset ? QStringLiteral("Your Tessarivolund password reset code")
                                  : QStringLiteral("Your Tessarivolund verification code");
    const QString body = QStringLiteral(
        "Hello,\n\n"
        "%1 %2\n\n"
        "It is valid for %3 minutes. Never share it with anyone.\n"
        "If you did not ask for it, you can ignore this e-mail.\n\n"
        "Tessarivolund\n")
        .arg(reset ? QStringLiteral("Your code to reset your password is:")
                   : QStringLiteral("Your code to verify your e-mail address is:"),
             code)
        .arg(minutes);
    if (s.outbox.send(canonicalEmail(email), subject, body))
        return true;
    s.codes.discard(email, purpose);
    return false;
}

Mailed sendCode(Services &s, const QString &email, OneTimeCodes::Purpose purpose, bool mail)
{
    Mailed result{s.codes.issue(email, purpose), false};
    if (result.sent.code.isEmpty() || !mail)
        return result;
    if (!mailCode(s, email, purpose, result.sent.code)) {
        result.sent.code.clear();
        result.mailFailed = true;
    }
    return result;
}

Reply resendRefused(const OneTimeCodes::Sent &sent, int maxRetryAfter)
{
    const int wait = qBound(1, sent.retryAfterSeconds, maxRetryAfter);
    const QString message = sent.longWait
        ? QStringLiteral("Too many codes requested. Please try again in %1.").arg(waitText(sent.retryAfterSeconds))
        : QStringLiteral("Please wait %1 before requesting a new code.").arg(waitText(sent.retryAfterSeconds));
    return Reply::tooManyRequests(message, wait,
                                  {{"retryAfter", wait},
                                   {"code", sent.longWait ? "RESEND_LIMIT" : "RESEND_COOLDOWN"}});
}

std::optional<Reply> tooManyCodeRequests(Services &s, const ApiRequest &request, const QString &email, int maxRetryAfter)
{
    int wait = s.accountCodeLimiter.hit(request.clientKey());
    // An address longer than any is refused by the checks after this; it is
    // not kept as a key.
    if (wait == 0 && !email.isEmpty() && email.size() <= 254)
        wait = s.accountCodeAddressLimiter.hit(email);
    if (wait == 0)
        return std::nullopt;
    wait = qBound(1, wait, maxRetryAfter);
    return Reply::tooManyRequests(QStringLiteral("Too many requests. Please try again in %1.").arg(waitText(wait)), wait,
                                  {{"retryAfter", wait}, {"code", "RATE_LIMITED"}});
}

Reply codeRefused(const OneTimeCodes::Check &check)
{
    switch (check.result) {
    case OneTimeCodes::Result::Wrong:
        return Reply::failure(400, QStringLiteral("Invalid OTP. %1 attempt(s) remaining.").arg(check.remainingTries),
                              {{"code", "OTP_INVALID"}, {"attemptsRemaining", check.remainingTries}});
    case OneTimeCodes::Result::Locked:
        return Reply::failure(429, QStringLiteral("Too many incorrect attempts. Please request a new OTP."),
                              {{"code", "OTP_LOCKED"}});
    case OneTimeCodes::Result::Expired:
    case OneTimeCodes::Result::Missing:
    case OneTimeCodes::Result::Passed:
        break;
    }
    return Reply::failure(400, QStringLiteral("This OTP has expired. Please request a new one."),
                          {{"code", "OTP_EXPIRED"}});
}

OneTimeCodes::Purpose codePurpose(const QString &flow)
{
    return flow == kComplete ? OneTimeCodes::Purpose::CompleteRegistration : OneTimeCodes::Purpose::VerifyEmail;
}

QString waitText(int seconds)
{
    seconds = qMax(0, seconds);
    if (seconds < 60)
        return QStringLiteral("%1s").arg(seconds);
    if (seconds < 3600)
        return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60);
    const int minutes = (seconds % 3600) / 60;
    return minutes > 0 ? QStringLiteral("%1h %2m").arg(seconds / 3600).arg(minutes)
                       : QStringLiteral("%1h").arg(seconds / 3600);
}

Reply resendEmailCode(Services &s, const ApiRequest &request, const QString &flow, int maxRetryAfter,
                      const std::function<QString(const QString &email)> &message)
{
    const Step step = requireToken(s, request, {flow}, {kCodeSent});
    if (!step.account)
        return step.refusal;
    const Mailed mailed = sendCode(s, step.account->email, codePurpose(flow));
    if (mailed.sent.code.isEmpty()) {
        if (mailed.mailFailed || mailed.sent.retryAfterSeconds <= 0)
            return Reply::failure(500, QStringLiteral("We could not send the verification e-mail. Please try again."));
        return resendRefused(mailed.sent, maxRetryAfter);
    }
    return Reply::json({
        {"success", true},
        {"message", message(step.account->email)},
        {"resendCooldownSeconds", s.config.codeResendCooldownSeconds},
    });
}

Reply verifyEmailCode(Services &s, const ApiRequest &request, const QString &flow)
{
    const Step step = requireToken(s, request, {flow}, {kCodeSent});
    if (!step.account) {
        // Finished meanwhile: this flow's token has nothing left to do.
        if (step.refusal.jsonBody().value("code").toString() == QLatin1String("ACCOUNT_ACTIVE"))
            s.flowTokens.revoke(request.bearerToken());
        return step.refusal;
    }
    const QString code = request.param(QStringLiteral("otp")).value_or(QString()).trimmed();
    if (!OneTimeCodes::looksLikeCode(code))
        return Reply::failure(400, QStringLiteral("Please enter the 6-digit OTP."), {{"code", "OTP_INVALID"}});
    const OneTimeCodes::Check check = s.codes.check(step.account->email, codePurpose(flow), code);
    if (check.result != OneTimeCodes::Result::Passed)
        return codeRefused(check);

    s.accounts.markEmailVerified(step.account->id);
    s.flowTokens.revoke(step.token);
    const QString token = s.flowTokens.issue(step.account->id, flow, kCodeVerified,
                                             s.config.registrationTokenLifetimeSeconds);
    if (token.isEmpty())
        return Reply::failure(500, QStringLiteral("Could not continue the registration. Please try again."));
    return Reply::json({
        {"success", true},
        {"message", QStringLiteral("OTP verified successfully.")},
        {"registrationToken", token},
    });
}

}  // namespace tessa::backend::flow

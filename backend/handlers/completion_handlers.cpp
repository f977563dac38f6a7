// Completion of an unfinished registration (an account that exists but
// cannot sign in yet): e-mail code, the stored details, then the business
// kind through the registration calls with this flow's token, and the
// silent referral update.

#include "handlers/registration_common.h"
#include "http/router.h"
#include "store/referral_store.h"

#include <QRegularExpression>

namespace tessa::backend {

using namespace flow;

namespace {

// Shared start of the three code routes below; the details and referral routes have paths of their
// own and do not use it.
const QString kCompletionBase = QStringLiteral("/mobile/register_incomplete_mobile");
// The completion screen accepts waits of up to an hour.
constexpr int kMaxRetryAfter = 3600;

// Starts the flow by mailing a code and answering with the token that the later steps present.
// Only an account that exists, is not blocked and cannot sign in yet gets that far; each other
// case has its own refusal.
Reply sendCodeFor(Services &s, const ApiRequest &request)
{
    if (!request.json())
        return Reply::failure(400, QStringLiteral("Invalid request."));
    const QString email = canonicalEmail(request.json()->value("email").toString());
    // Asked before the shape check and the lookup, so requests for malformed or unknown addresses
    // pass through the same limit.
    if (const auto refused = tooManyCodeRequests(s, request, email, kMaxRetryAfter))
        return *refused;
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9._%+-]+@(?:[A-Za-z0-9-]+\\.)+[A-Za-z]{2,24}$"));
    if (email.size() > 254 || !shape.match(email).hasMatch())
        return Reply::failure(400, QStringLiteral("Please enter a valid email address."), {{"code", "INVALID_EMAIL"}});

    const std::optional<Account> account = s.accounts.byEmail(email);
    if (!account)
        return Reply::failure(404, QStringLiteral("No registration found for this email address."),
                              {{"code", "ACCOUNT_NOT_FOUND"}});
    if (account->isBlocked())
        return Reply::failure(403, QStringLiteral("This account is blocked. Please contact support."),
                              {{"code", "ACCOUNT_BLOCKED"}});
    if (account->canSignIn())
        return accountActive();

    const Mailed mailed = sendCode(s, email, codePurpose(kComplete));
    // An empty code means nothing was sent. A positive wait without a mail failure is a resend
    // asked for too early and is answered with that wait; the rest is a 500.
    if (mailed.sent.code.isEmpty()) {
        if (mailed.mailFailed || mailed.sent.retryAfterSeconds <= 0)
            return Reply::failure(500, QStringLiteral("We could not send the verification e-mail. Please try again."));
        return resendRefused(mailed.sent, kMaxRetryAfter);
    }
    // Revoked only once the new code is out, so a refused or failed sending leaves an earlier
    // token usable. It must also come before the issue below, or the new token would be revoked
    // with the old ones.
    s.flowTokens.revokeAll(account->id, kComplete);
    const QString token = s.flowTokens.issue(account->id, kComplete, kCodeSent, s.config.registrationTokenLifetimeSeconds);
    // By now the code has been mailed and the earlier tokens are revoked, so the client has to
    // start again from this call.
    if (token.isEmpty())
        return Reply::failure(500, QStringLiteral("Failed to send OTP. Please try again."));
    return Reply::json({
        {"success", true},
        {"message", QStringLiteral("Verification code sent to %1").arg(email)},
        {"registrationToken", token},
        {"resendCooldownSeconds", s.config.codeResendCooldownSeconds},
        {"expiresIn", s.config.registrationTokenLifetimeSeconds},
    });
}

Reply verifyCodeFor(Services &s, const ApiRequest &request)
{
    return verifyEmailCode(s, request, kComplete);
}

Reply resendCodeFor(Services &s, const ApiRequest &request)
{
    // The message callback ignores its argument, so the answer's text is the same for every
    // address.
    return resendEmailCode(s, request, kComplete, kMaxRetryAfter,
                           [](const QString &) { return QStringLiteral("New OTP sent"); });
}

Reply userDetails(Services &s, const ApiRequest &request)
{
    // Tokens of both flows are taken, but only from the verified stage on: one still at kCodeSent
    // is refused, so the stored details are not shown before the e-mail code was confirmed.
    const Step step = requireToken(s, request, {kRegister, kComplete}, {kCodeVerified, kTypeChosen});
    if (!step.account)
        return step.refusal;
    const Account &a = *step.account;
    return Reply::json({
        {"success", true},
        {"user", QJsonObject{
                     {"name", a.name},
                     {"company_name", a.companyName},
                     {"address", a.address},
                     {"pincode", a.pincode},
                     {"phone_number", a.phoneNumber},
                     {"email", a.email},
                 }},
    });
}

Reply updateReferral(Services &s, const ApiRequest &request)
{
    // Narrower than the details call: the business kind must already be chosen, a merely verified
    // code is not enough.
    const Step step = requireToken(s, request, {kRegister, kComplete}, {kTypeChosen});
    if (!step.account)
        return step.refusal;
    if (request.param(QStringLiteral("action")).value_or(QString()) != QLatin1String("update_referral"))
        return Reply::failure(400, QStringLiteral("Unknown action."), {{"code", "INVALID_ACTION"}});
    // Usually counted already when the business kind was chosen; then there
    // is nothing left to do.
    const bool applied = s.referrals.applyPending(step.account->id);
    // Nothing left to apply is still a success; "applied" tells the two outcomes apart.
    return Reply::json({{"success", true}, {"applied", applied}, {"message", QStringLiteral("Referral updated")}});
}

}  // namespace

TESSA_ROUTES(registerCompletionRoutes)(Router &router, Services &s)
{
    // These routes are public because the account cannot sign in yet; the handlers behind them do
    // their own checks. Each lambda keeps a reference to the services, which must therefore
    // outlive the router.
    router.addPublic(HttpMethod::Post, kCompletionBase + QStringLiteral("/send_otp"),
                     [&s](const ApiRequest &request) { return sendCodeFor(s, request); });
    router.addPublic(HttpMethod::Post, kCompletionBase + QStringLiteral("/verify_otp"),
                     [&s](const ApiRequest &request) { return verifyCodeFor(s, request); });
    router.addPublic(HttpMethod::Post, kCompletionBase + QStringLiteral("/resend_otp"),
                     [&s](const ApiRequest &request) { return resendCodeFor(s, request); });
    router.addPublic(HttpMethod::Get, QStringLiteral("/mobile/get_user_details"),
                     [&s](const ApiRequest &request) { return userDetails(s, request); });
    router.addPublic(HttpMethod::Post, QStringLiteral("/mobile/update_referral_silent"),
                     [&s](const ApiRequest &request) { return updateReferral(s, request); });
}

}  // namespace tessa::backend

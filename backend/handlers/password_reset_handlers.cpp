// Forgotten password: a code by e-mail, a one-use reset token for the right
// code, then the new password. Answers carry `status` "success" or "error".
// An unknown address is answered exactly like a known one (a code is made
// for it but mailed nowhere), so the call tells nobody which addresses have
// accounts.

#include "handlers/registration_common.h"
#include "http/router.h"
#include "store/session_store.h"

#include <QRegularExpression>

namespace tessa::backend {

using namespace flow;

namespace {

// Runs the forgotten-password dialogue behind a single public call, where the `action` field
// selects the step. Every step first passes the address check in forgotPassword. Sending stores a
// code under this purpose, verifying trades the right code for a token of the reset flow, and the
// last step trades that token for a new password. Nothing but the code store and the token store
// links the steps, so the client has to send the address again each time, and the token with the
// last one.
constexpr auto kPurpose = OneTimeCodes::Purpose::ResetPassword;

// A negative status means the usual one, 200 for success and 400 for an error; callers pass a
// number only for 429 or 500. The two common keys are inserted last, so they replace any of the
// same name in `extra`.
Reply answer(bool success, const QString &message, QJsonObject extra = {}, int status = -1)
{
    extra.insert("status", success ? "success" : "error");
    extra.insert("message", message);
    return Reply::json(extra, status >= 0 ? status : (success ? 200 : 400));
}

Reply sendRefused(const OneTimeCodes::Sent &sent)
{
    const QString message = sent.longWait
        ? QStringLiteral("Maximum attempts reached. Please try again in %1.").arg(waitText(sent.retryAfterSeconds))
        : QStringLiteral("Please wait %1 before requesting a new OTP.").arg(waitText(sent.retryAfterSeconds));
    // The wait goes out twice, as a number in the body for the screen and as the standard
    // Retry-After header, both from the same field so they can't disagree.
    Reply reply = answer(false, message,
                         {{"remaining_time", sent.retryAfterSeconds},
                          {"cooldown_type", sent.longWait ? "long" : "short"}},
                         429);
    reply.headers.append({"Retry-After", QByteArray::number(sent.retryAfterSeconds)});
    return reply;
}

Reply sendCodeTo(Services &s, const QString &email, bool resend)
{
    // Whether the account exists only travels on to sendCode as a flag. It must not change the
    // wording or status chosen here, or the answer would give the account away.
    const bool known = s.accounts.byEmail(email).has_value();
    const Mailed mailed = sendCode(s, email, kPurpose, known);
    // An empty code means none went out. That is either a mail failure or a wait still running;
    // without a positive number of seconds there is no wait to announce, so it is answered as a
    // failure too.
    if (mailed.sent.code.isEmpty()) {
        if (mailed.mailFailed || mailed.sent.retryAfterSeconds <= 0)
            return answer(false, QStringLiteral("We could not send the e-mail. Please try again."), {}, 500);
        return sendRefused(mailed.sent);
    }
    return answer(true, resend ? QStringLiteral("A new OTP has been sent if this email is registered.")
                               : QStringLiteral("If this email is registered, we have sent a 6-digit OTP to it."));
}

Reply verifyResetCode(Services &s, const QString &email, const QString &code)
{
    // Malformed input is turned away before the code store is asked, so a typing slip such as five
    // digits never reaches the check.
    if (!OneTimeCodes::looksLikeCode(code))
        return answer(false, QStringLiteral("Please enter a valid 6-digit OTP."), {{"locked", false}});
    const OneTimeCodes::Check check = s.codes.check(email, kPurpose, code);
    switch (check.result) {
    // The only case that leaves the switch; every other result returns its own answer, so the code
    // below runs for a passed code alone.
    case OneTimeCodes::Result::Passed:
        break;
    case OneTimeCodes::Result::Wrong:
        return answer(false, QStringLiteral("Invalid OTP. %1 attempt(s) remaining.").arg(check.remainingTries),
                      {{"locked", false}, {"attempts_remaining", check.remainingTries}});
    case OneTimeCodes::Result::Locked:
        return answer(false,
                      QStringLiteral("Too many incorrect attempts. Please try again in %1.")
                          .arg(waitText(check.lockedSeconds)),
                      {{"locked", true}, {"remaining_time", check.lockedSeconds}}, 429);
    case OneTimeCodes::Result::Expired:
        return answer(false, QStringLiteral("This OTP has expired. Please request a new one."), {{"locked", false}});
    case OneTimeCodes::Result::Missing:
        return answer(false, QStringLiteral("Invalid or expired OTP. Please request a new one."), {{"locked", false}});
    }

    // Codes are made for unknown addresses as well, so a passed code doesn't prove there is an
    // account. The wording matches the Missing case above.
    const std::optional<Account> account = s.accounts.byEmail(email);
    if (!account)
        return answer(false, QStringLiteral("Invalid or expired OTP. Please request a new one."), {{"locked", false}});
    // Older reset tokens go first, which leaves the account with one at most. Issued before this
    // call, the new token would be revoked along with them.
    s.flowTokens.revokeAll(account->id, kReset);
    const QString token = s.flowTokens.issue(account->id, kReset, kCodeVerified, s.config.resetTokenLifetimeSeconds);
    if (token.isEmpty())
        return answer(false, QStringLiteral("Could not verify the OTP. Please try again."), {}, 500);
    return answer(true, QStringLiteral("OTP verified successfully."), {{"token", token}});
}

Reply resetPassword(Services &s, const QString &email, const QString &token, const QString &password)
{
    // A token counts only while valid and only if it was issued for the reset flow; one from
    // another flow finds no account here and ends in the same refusal as an expired one.
    const FlowTokens::Lookup found = s.flowTokens.find(token);
    const std::optional<Account> account =
        found.state == FlowTokens::State::Valid && found.flow == kReset ? s.accounts.byId(found.accountId)
                                                                         : std::nullopt;
    // The token has to belong to the address sent with it. The comparison is exact and relies on
    // forgotPassword having put the address in canonical form.
    if (!account || account->email != email)
        return answer(false, QStringLiteral("Your reset session has expired. Please request a new OTP."));
    // The length checks come before any revocation, so after a refusal the user can try another
    // password with the same token. 8 and 128 characters are both accepted.
    if (password.size() < 8)
        return answer(false, QStringLiteral("Password must be at least 8 characters long"));
    // The sign-in field takes at most 128 characters.
    if (password.size() > 128)
        return answer(false, QStringLiteral("Password must be at most 128 characters long"));
    // On failure the call ends here, with the token and the sessions untouched.
    if (!s.accounts.setPassword(account->id, password))
        return answer(false, QStringLiteral("Could not change the password. Please try again."), {}, 500);
    // One use only; and whoever held the old password holds no session now.
    s.flowTokens.revokeAll(account->id, kReset);
    s.sessions.revokeAll(account->id);
    return answer(true, QStringLiteral("Your password has been reset. You can now sign in with your new password."));
}

Reply forgotPassword(Services &s, const ApiRequest &request)
{
    const QString action = request.param(QStringLiteral("action")).value_or(QString()).trimmed();
    // Codes are stored and looked up by this string, so all steps must use the same canonical
    // form; otherwise a code sent to one spelling would not be found under another.
    const QString email = canonicalEmail(request.param(QStringLiteral("email")).value_or(QString()));
    static const QRegularExpression shape(
        QStringLiteral("^[A-Za-z0-9._%+\\-]+@[A-Za-z0-9\\-]+(\\.[A-Za-z0-9\\-]+)*\\.[A-Za-z]{2,24}$"));
    // The length is tested first, so the pattern never runs on overlong input. The pattern wants a
    // dot in the host and a last part of 2 to 24 letters, so a bare host name fails.
    if (email.size() > 254 || !shape.match(email).hasMatch())
        return answer(false, QStringLiteral("Please enter a valid email address."));

    if (action == QLatin1String("send_otp"))
        return sendCodeTo(s, email, false);
    if (action == QLatin1String("resend_otp"))
        return sendCodeTo(s, email, true);
    if (action == QLatin1String("verify_otp"))
        return verifyResetCode(s, email, request.param(QStringLiteral("otp")).value_or(QString()).trimmed());
    // The token is trimmed, since blanks around it can come from copying. The password is passed
    // on exactly as typed, because a blank may be part of it.
    if (action == QLatin1String("reset_password"))
        return resetPassword(s, email, request.param(QStringLiteral("token")).value_or(QString()).trimmed(),
                             request.param(QStringLiteral("new_password")).value_or(QString()));
    return answer(false, QStringLiteral("Unknown action."));
}

}  // namespace

TESSA_ROUTES(registerPasswordResetRoutes)(Router &router, Services &s)
{
    // The route is public because someone who forgot the password has no session to show. The
    // handler keeps a reference to the services, which must outlive the router.
    router.addPublic(HttpMethod::Post, QStringLiteral("/mobile/forgot-password_mobile1"),
                     [&s](const ApiRequest &request) { return forgotPassword(s, request); });
}

}  // namespace tessa::backend

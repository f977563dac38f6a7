#pragma once
#include "net/call.h"
#include "ui/call_runner.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <optional>

// The back-end calls of the account screens, each described once with the
// words its screen uses for failures. The login and captcha calls are
// ApiService's (SignInCalls).
namespace AccountCalls {

// How the account screens run a call: its slot (calls of other slots run
// beside it), these controls off while it runs, its failures shown by the
// screen in its own place (banner, box, snack).
CallOptions shownByScreen(const QString &slot, QList<QWidget *> busy = {});

// Whether an answer that says itself how it went says yes: only the JSON
// value true counts.
bool succeeded(const QJsonObject &answer);

// --- Registration (RegisterPage), below /mobile/register_mobile ------------
// JSON both ways, header Accept; any JSON object is the answer, whatever its
// status (`success`, `code`, `retryAfter` say how it went). The steps after
// the first carry the registration token (CallInput::token).
extern const CallShape registerAccount; // {name, company_name, address, pincode, email, phone_number, password, referral_code}
extern const CallShape verifyCode;      // {otp}
extern const CallShape resendCode;      // {}
extern const CallShape businessTypes;   // {}; also the completion's
extern const CallShape setBusinessType; // {category}; also the completion's
extern const CallShape checkEmail;      // GET ?email=, 15 s
extern const CallShape checkReferral;   // GET ?code=, 15 s
// "The request timed out. Please check your connection and try again.", a
// body that is no JSON object "Unexpected server response. Please try again
// later.", anything else "Network error. Please check your connection and
// try again.".
FailureTexts registrationTexts();

// --- Completion of an unfinished registration (RegisterIncompleteScreen) ---
extern const CallShape completionSendCode;   // {email}, no token
extern const CallShape completionVerifyCode; // {otp}
extern const CallShape completionResendCode; // {}
extern const CallShape registrationDetails;  // GET
extern const CallShape updateReferralSilently; // {action: "update_referral"}
// "The request timed out. Please try again.", "Network error. Please check
// your internet connection and try again.", a 429 that is no JSON object "Too
// many requests. Please wait a moment and try again.", any other body that
// is no JSON object "Something went wrong. Please try again.".
FailureTexts completionTexts();

// --- Forgotten password: one operation, the step named by `action` ---------
// Form fields, no token, 20 s; any JSON object is the answer, whatever its
// status. Every failure is shown as the pages' one generic message.
struct PasswordResetAnswer
{
    bool success = false; // `status` is exactly the text "success"
    std::optional<QString> message;
    std::optional<QString> token;        // only when it is text
    bool locked = false;                 // only the boolean true
    std::optional<qint64> remainingTime; // whole seconds
    bool longCooldown = false;           // `cooldown_type` "long"
};
// A `message` that is not text or a `remaining_time` that is not a whole
// number makes the answer unreadable.
extern const Call<PasswordResetAnswer> passwordReset;

// --- Blocked account (BlockedScreen) ---------------------------------------
struct BlockedDetails
{
    bool blocked = false;                // `blocked` is the boolean true
    std::optional<QString> supportEmail; // `support_email` as text
    QString name, email, companyName, phoneNumber; // of `user`
    QString reasonTitle, reasonDescription;
    std::optional<QString> blockedAt;
    QList<QByteArray> attachments; // the reason's pictures that decode, in order
};
// POST form {user_id} with the session, 15 s.
extern const Call<BlockedDetails> blockedDetails;
// The screen's words, each failure its own sentence ("Could not load the
// details (code 500).", "Too many requests. Please try again in a minute.").
FailureTexts blockedTexts();

} // namespace AccountCalls

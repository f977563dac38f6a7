#pragma once

#include "handlers/services.h"
#include "http/api_request.h"
#include "http/reply.h"
#include "security/one_time_codes.h"
#include "store/account_store.h"
#include "store/flow_tokens.h"

#include <QStringList>

#include <functional>
#include <optional>

// What the registration, registration-completion and password-reset calls
// share: their tokens, their codes and their mail.
namespace tessa::backend::flow {

inline const QString kRegister = QStringLiteral("register");  // a new account
inline const QString kComplete = QStringLiteral("complete");  // an unfinished account
inline const QString kReset = QStringLiteral("reset");        // a forgotten password

// Stages of a registration token, in order.
inline const QString kCodeSent = QStringLiteral("code_sent");
inline const QString kCodeVerified = QStringLiteral("code_verified");
inline const QString kTypeChosen = QStringLiteral("type_chosen");

// The four business kinds an account can have.
const QStringList &businessKinds();

// The token's account when the request's bearer token is a live token of
// one of `flows` at one of `stages`; otherwise the refusal:
// - no, unknown or expired token, or its account gone: 401 SESSION_EXPIRED;
// - another flow or stage: 409 INVALID_STAGE;
// - an account finished meanwhile, for a stage before the business kind: 409 ACCOUNT_ACTIVE.
struct Step {
    std::optional<Account> account;
    QString token;
    Reply refusal;
};
Step requireToken(Services &s, const ApiRequest &request, const QStringList &flows, const QStringList &stages);

Reply sessionExpired();
Reply accountActive();

// Mails an issued code to the address; when the mail cannot be written
// the code is dropped (nobody could have it) and the answer is false.
bool mailCode(Services &s, const QString &email, OneTimeCodes::Purpose purpose, const QString &code);

// Issues a code and mails it. `sent.code` empty: refused for the wait in
// `sent` (mailFailed false) or the mail could not be written (mailFailed).
struct Mailed {
    OneTimeCodes::Sent sent;
    bool mailFailed = false;
};
// `mail` false issues the code without mailing it (an unknown address).
Mailed sendCode(Services &s, const QString &email, OneTimeCodes::Purpose purpose, bool mail = true);

// 429 with `retryAfter` (and `retry_after`, the Retry-After header) capped
// to what the calling screen accepts.
Reply resendRefused(const OneTimeCodes::Sent &sent, int maxRetryAfter);
// A registration or a completion code asked for too often by this client or
// for this address: 429 with `retry_after` and `retryAfter` (capped to what
// the calling screen accepts), before any costly work. None when allowed.
std::optional<Reply> tooManyCodeRequests(Services &s, const ApiRequest &request, const QString &email, int maxRetryAfter);
// The answer to a code that did not pass (registration flows).
Reply codeRefused(const OneTimeCodes::Check &check);

// The check of the code mailed to a flow's address; passed, the address is
// verified and a fresh token for the next stage replaces the spent one.
Reply verifyEmailCode(Services &s, const ApiRequest &request, const QString &flow);

// A new code for the flow's token at its code-sent stage, mailed to the
// account; refused waits are capped to `maxRetryAfter`. `message` is the
// success text, given the account's address.
Reply resendEmailCode(Services &s, const ApiRequest &request, const QString &flow, int maxRetryAfter,
                      const std::function<QString(const QString &email)> &message);

// The codes of a registration flow: a new registration's and a completion's
// are kept apart, each with its own cooldown and tries.
OneTimeCodes::Purpose codePurpose(const QString &flow);

// "45s", "1m 30s", "1h 5m".
QString waitText(int seconds);

}  // namespace tessa::backend::flow

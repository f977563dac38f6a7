#pragma once
#include "net/call.h"

// What the receipt and bill calls of every kind share, described once.
namespace ReceiptFormCalls {

// A stored picture: any success status, the body is the picture, 8 MiB at most.
CallShape picture(CallShape shape);

// The receipt screens' wording: a lost session, and a refusal worded from
// the answer's "error" after `refusedPrefix`.
FailureTexts texts(const QString &refusedPrefix, const QString &sessionExpired = QStringLiteral("Session expired. Please login again."));

// A 429 that says how long to wait (the answer's own words not used).
void waitSaying(FailureTexts &texts, const QString &format);

// The e-mail calls' wording: "Failed to send email: " before a refusal,
// "Email request timeout. Please try again.", "Error sending email: "
// before a network failure or an unreadable answer; a failing status as
// `statusFormat` says.
void emailWording(FailureTexts &texts, const QString &statusFormat);

} // namespace ReceiptFormCalls

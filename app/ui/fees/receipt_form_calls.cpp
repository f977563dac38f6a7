/*
 * Adjusts call shapes and failure wording handed in by the caller: a shape comes back as a changed
 * copy, while wording is edited in place.
 */
#include "receipt_form_calls.h"

namespace ReceiptFormCalls {

CallShape picture(CallShape shape)
{
    return shape.accepting(CallShape::Accept::AnySuccessStatus).withAnswerCap(8 * 1024 * 1024);
}

FailureTexts texts(const QString &refusedPrefix, const QString &sessionExpired)
{
    FailureTexts t;
    t.sessionExpired = sessionExpired;
    t.refusedPrefix = refusedPrefix;
    t.messageKeys = {QStringLiteral("error")};
    return t;
}

void waitSaying(FailureTexts &texts, const QString &format)
{
    texts.rateLimitedFromAnswer = false;
    texts.rateLimitedWaitFormat = format;
}

void emailWording(FailureTexts &texts, const QString &statusFormat)
{
    // Replaces the refusal prefix that texts() set, so this has to run after texts();
    // sessionExpired and messageKeys stay as they were.
    texts.refusedPrefix = QStringLiteral("Failed to send email: ");
    texts.statusFormat = statusFormat;
    texts.timeout = QStringLiteral("Email request timeout. Please try again.");
    texts.networkPrefix = texts.unreadablePrefix = QStringLiteral("Error sending email: ");
}

} // namespace ReceiptFormCalls

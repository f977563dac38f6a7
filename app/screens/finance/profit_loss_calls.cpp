/*
 * Defines the four profit and loss requests and the words shown when one fails. Each kind's
 * function starts from base(), which fills the texts they share in form, and then sets only what
 * differs for that kind. Fields left alone keep the defaults of FailureTexts, so a change in
 * base() reaches all four kinds.
 */
#include "profit_loss_calls.h"

namespace ProfitLossCalls {

const CallShape gym = CallShape::post(QStringLiteral("/institute/gym_profitloss_api1"), 15000);
const CallShape institute = CallShape::post(QStringLiteral("/institute/get_profitloss_data1"), 15000);
const CallShape library = CallShape::post(QStringLiteral("/institute/library_profit_loss_api1"), 20000);
const CallShape hotel = CallShape::post(QStringLiteral("/institute/hotel_profit_loss_mobile1"), 30000);

namespace {
// What every kind shares: a refusal is worded from its `error`.
FailureTexts base(const char *sessionExpired, const char *statusPrefix, const char *errorPrefix)
{
    FailureTexts t;
    t.sessionExpired = QString::fromUtf8(sessionExpired);
    t.statusPrefix = QString::fromUtf8(statusPrefix);
    t.timeout = QStringLiteral("Connection timeout. Please try again.");
    // One prefix serves both a network failure and an answer that cannot be read.
    t.networkPrefix = QString::fromUtf8(errorPrefix);
    t.unreadablePrefix = QString::fromUtf8(errorPrefix);
    t.messageKeys = {QStringLiteral("error")};
    return t;
}
} // namespace

FailureTexts gymTexts()
{
    FailureTexts t = base("Session expired. Please login again.", "HTTP Error: ", "Error loading data: ");
    // Sets its own words for a 403 and leaves forbiddenMeansSessionLoss at its default, unlike the
    // institute and the hotel.
    t.forbidden = QStringLiteral("Invalid session. Please login again.");
    t.refusedFallback = QStringLiteral("Failed to load data");
    t.notJson = QStringLiteral("Invalid response from server");
    t.emptyAnswer = QStringLiteral("Invalid response from server");
    return t;
}

FailureTexts instituteTexts()
{
    FailureTexts t = base("Session expired. Please login again.", "Server error: ", "Error loading financial data: ");
    // A 403 keeps the session here.
    t.forbiddenMeansSessionLoss = false;
    // Prefix and fallback are worded to join: "Failed to load financial data: Unknown error".
    t.refusedPrefix = QStringLiteral("Failed to load financial data: ");
    t.refusedFallback = QStringLiteral("Unknown error");
    return t;
}

FailureTexts libraryTexts()
{
    // Same wording as the institute's, but with its own text for a 403 and no change to the
    // session rule.
    FailureTexts t = base("Session expired. Please login again.", "Server error: ", "Error loading financial data: ");
    t.forbidden = QStringLiteral("Access denied. Please login again.");
    t.refusedPrefix = QStringLiteral("Failed to load financial data: ");
    t.refusedFallback = QStringLiteral("Unknown error");
    return t;
}

FailureTexts hotelTexts()
{
    FailureTexts t = base("Session expired. Please login again.", "HTTP Error: ", "Error loading data: ");
    // As with the institute, a 403 does not end the session.
    t.forbiddenMeansSessionLoss = false;
    t.refusedFallback = QStringLiteral("Failed to load data");
    // The hotel is the only kind here with its own words for too many requests.
    t.rateLimited = QStringLiteral("Too many requests. Please wait a moment and try again.");
    t.rateLimitedFromAnswer = false;
    return t;
}

} // namespace ProfitLossCalls

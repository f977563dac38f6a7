#pragma once
#include "net/call.h"

#include <QJsonObject>
#include <QList>

// The calls of the refer screen and the referral history, 30 s each.
namespace ReferralCalls {

// The pre-check (form: email, phone, referrer_email, referrer_id): the
// answer object as a whole, whatever its `success`.
extern const CallShape checkExists;
// The referral (form: referrer_id, referrer_email, referrer_name,
// referee_name, referee_phone, referee_email).
extern const CallShape submit;
// The invitation mail (JSON, in this order: referee_email, referee_name,
// referrer_name, referrer_email, referrer_id).
extern const CallShape sendEmail;
// The history (form: user_id, user_email): the records of "referrals"
// (none when missing or null).
extern const Call<QList<QJsonObject>> history;

// Each call's words.
FailureTexts checkTexts();
FailureTexts submitTexts();
FailureTexts historyTexts();

} // namespace ReferralCalls

#pragma once

#include <QtGlobal>

namespace tessa::backend {

class RecordStore;
class ReferralStore;

// A demo account's read notifications and the businesses it referred, so the
// notification and referral history screens have something to show. Gives
// false when something could not be stored.
bool addDemoFeed(RecordStore &records, ReferralStore &referrals, qint64 accountId);

}  // namespace tessa::backend

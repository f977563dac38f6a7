/*
 * Adds two read notifications and three referrals to one account, in that order, and stops at the
 * first that cannot be stored. It does not look for rows of an earlier call, so the caller decides
 * that an account gets them once.
 */
#include "demo/demo_notifications.h"

#include "store/record_store.h"
#include "store/referral_store.h"

#include <QJsonObject>
#include <QString>

namespace tessa::backend {

bool addDemoFeed(RecordStore &records, ReferralStore &referrals, qint64 accountId)
{
    static const char *const notes[][2] = {
        {"Backup complete", "Your data was backed up safely last night."},
        {"Tip", "Watch the video tutorials from the sidebar to learn each screen."},
    };
    for (const auto &row : notes) {
        const QJsonObject data{{"title", QString::fromUtf8(row[0])},
                               {"message", QString::fromUtf8(row[1])},
                               {"is_read", true}};
        if (!records.insert(accountId, QStringLiteral("notification"), data))
            return false;
    }

    // A 64-bit value, so the products below are 64-bit too: 40 days are 3456000000 milliseconds,
    // more than an int holds.
    constexpr qint64 day = 24LL * 3600 * 1000;
    // name, e-mail, phone, days ago, onboarded days ago (-1: still pending)
    struct Row { const char *name; const char *email; const char *phone; int daysAgo; int onboardedDaysAgo; };
    static const Row rows[] = {
        {"Anita Desai", "anita.desai%1@example.in", "98200%1", 40, 31},
        {"Dhanraj Pillai", "dhanraj.p%1@example.in", "98210%1", 12, -1},
        {"Kavya Shetty", "kavya+gym%1@example.in", "98220%1", 2, -1},
    };
    for (const Row &r : rows) {
        // Account 7 becomes 00007, which makes the phone 9820000007 with its usual ten digits,
        // while the e-mail takes the plain 7. The number keeps the contacts of different accounts
        // apart.
        const QString suffix = QString::number(accountId).rightJustified(5, QLatin1Char('0'));
        const auto id = referrals.addBusinessReferral(accountId, QString::fromUtf8(r.name),
                                                      QString::fromUtf8(r.email).arg(accountId),
                                                      QString::fromUtf8(r.phone).arg(suffix),
                                                      r.daysAgo * day);
        if (!id)
            return false;
        // Pending rows carry -1 and skip this call. The first row was referred 40 days ago and
        // onboarded 31 days ago, so nine days later.
        if (r.onboardedDaysAgo >= 0 && !referrals.markOnboarded(*id, r.onboardedDaysAgo * day))
            return false;
    }
    return true;
}

}  // namespace tessa::backend

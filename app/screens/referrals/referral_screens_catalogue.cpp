// The referral screens in the screen catalogue.
#include "refer_history_screen.h"
#include "refer_screen.h"
#include "ui/screen_catalogue.h"

namespace {
// The palettes pass the referrer as arguments; the menus give the signed-in user.
QString argOr(const ScreenContext &c, const char *key, const QString &fallback)
{
    return c.args.contains(QLatin1String(key)) ? c.args.value(QLatin1String(key)).toString() : fallback;
}
} // namespace

TESSA_SCREENS(registerReferralScreens)
{
    ScreenCatalogue::add({"ReferScreen", {}, {}, {}, [](const ScreenContext &c) {
                              return new ReferScreen(argOr(c, "referrerId", c.user.userId),
                                                     argOr(c, "referrerEmail", c.user.email),
                                                     argOr(c, "referrerName", c.user.name));
                          }});
    ScreenCatalogue::add({"ReferHistoryScreen", {}, {}, {}, [](const ScreenContext &c) {
                              return new ReferHistoryScreen(c.user.userId, c.user.email);
                          }});
}

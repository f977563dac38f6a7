/*
 * Adds one group of style rules, named "referrals", for the tool buttons and labels whose uiRole
 * is referralClose or referralPicture, with colours filled in from the shared tokens.
 */
#include "referrals_look.h"

#include "ui/theme_looks.h"

namespace {

void referralRules(QString &s)
{
    using namespace Tokens;
    using ThemeLooks::css;
    s += QStringLiteral("QToolButton[uiRole=\"referralClose\"] { background: %1; border-radius: 18px; }"
                        "QLabel[uiRole=\"referralPicture\"] { background: %2; border-radius: 18px; color: %3; }")
             .arg(css(alpha(Tokens::Glass::ink, 200)), css(alpha(white, 128)), css(Tokens::Glass::ink));
}

} // namespace

TESSA_LOOKS(registerReferralLooks)
{
    ThemeLooks::add({QStringLiteral("referrals"), referralRules});
}

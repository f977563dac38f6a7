/*
 * Supplies the style sheet rules for the update screen and the special offers' top bar and
 * registers them with the theme's looks under one name. The rules match widgets by their uiRole
 * property, so a widget takes its look from the role it is given.
 */
#include "ui/tokens.h"

#include "ui/theme_looks.h"

namespace {

// Appends to the text already in `s` and must not replace it.
void promptScreenRules(QString &s)
{
    using namespace Tokens;
    using ThemeLooks::css;
    using ThemeLooks::alphaF;
    // The update screen.
    s += QStringLiteral("QFrame[uiRole=\"promptDivider\"] { background: %1; border: none; }").arg(css(Prompts::divider));
    // %2 appears twice on purpose: the bar and the progress chunk share one purple.
    s += QStringLiteral("QWidget[uiRole=\"appUpdatePage\"] { background: %1; }"
                        "QWidget[uiRole=\"appUpdateBar\"] { background: %2; }"
                        "QWidget[uiRole=\"checkingBadge\"] { background: %3; border-radius: 42px; }"
                        "QProgressBar[uiRole=\"updateProgress\"] { background: %4; border: none; border-radius: 4px; }"
                        "QProgressBar[uiRole=\"updateProgress\"]::chunk { background: %2; border-radius: 4px; }"
                        "QWidget[uiRole=\"upToDateBox\"] { background: %5; border: 1px solid %6; border-radius: 14px; }")
             .arg(css(Prompts::updatePage), css(Prompts::updatePurple), css(alphaF(Prompts::updatePurple, 0.12)), css(Prompts::updateTrack),
                  css(Prompts::upToDateFill), css(Prompts::upToDateBorder));
    // The special offers' page.
    s += QStringLiteral("QWidget[uiRole=\"offersBar\"] { background: qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 %1,stop:1 %2); border-bottom: 1px solid %3; }")
             .arg(css(white), css(Prompts::offerBarEnd), css(alpha(Tokens::Glass::ink, 18)));
    // The 19px radius is half the 38 pixel height SpecialOfferScreen gives its Back button, so the
    // ends are fully round.
    s += QStringLiteral("QPushButton[uiRole=\"offersBack\"] { background: %1; color: %2; border: 1px solid %3; border-radius: 19px;"
                        " font-weight: 700; font-size: 14px; }"
                        "QPushButton[uiRole=\"offersBack\"]:hover { background: white; }")
             .arg(css(alpha(white, 245)), css(Tokens::Glass::ink), css(alpha(Tokens::Glass::ink, 30)));
}

} // namespace

TESSA_LOOKS(registerPromptScreenLooks)
{
    // Hands over the function itself; the colours are read when it is called.
    ThemeLooks::add({QStringLiteral("prompts"), promptScreenRules});
}

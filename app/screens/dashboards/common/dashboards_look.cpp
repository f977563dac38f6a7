/*
 * Adds the dashboards' style rules to the theme looks: a registration hands over a named function,
 * and that function appends its rules to the sheet text it is given.
 */
#include "dashboards_look.h"

#include "ui/theme_looks.h"

namespace {

// Appends to `s`, so rules already in it stay. The five css() arguments fill %1 to %5 in order,
// and the selectors match a widget's uiRole property.
void dashboardRules(QString &s)
{
    using namespace Tokens;
    using ThemeLooks::css;
    using ThemeLooks::alphaF;
    // The dashboards' text pills, the refresh prompt, states, the QR dialog's picture.
    s += QStringLiteral("QPushButton[uiRole=\"pillText\"] { background: transparent; color: palette(button-text); border: none; padding: 6px 12px; font-weight: 600; }"
                        "QWidget[uiRole=\"stalePrompt\"] { background: %1; border: 1px solid %2; border-radius: 16px; }"
                        "QWidget[uiRole=\"dashboardState\"] { background: white; border: 1px solid %3; border-radius: 22px; }"
                        "QLabel[uiRole=\"qrImage\"] { background: %4; border-radius: 12px; color: %5; }")
             .arg(css(Dashboard::staleWash), css(alphaF(Dashboard::sun, 0.35)), css(Dashboard::stateBorder), css(Dashboard::qrWell),
                  css(Tokens::Glass::grey));
}

} // namespace

TESSA_LOOKS(registerDashboardLooks)
{
    ThemeLooks::add({QStringLiteral("dashboards"), dashboardRules});
}

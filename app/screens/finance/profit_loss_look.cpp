#include "ui/theme_looks.h"

namespace {

// A page's Apply in the page's own colour (set by the page), grey while a
// load runs.
void profitLossRules(QString &s)
{
    s += QStringLiteral("QPushButton[uiRole=\"profitLossApply\"] { background: palette(button); color: white; border: none;"
                        " border-radius: 8px; padding: 0 20px; font-weight: 600; }"
                        "QPushButton[uiRole=\"profitLossApply\"]:hover { background: palette(midlight); }"
                        "QPushButton[uiRole=\"profitLossApply\"]:disabled { background: %1; color: white; }")
             .arg(ThemeLooks::css(QColor(0x9E, 0x9E, 0x9E)));
    // A bar with its lower corners rounded (its fill is the page's accent).
    s += QStringLiteral("QWidget[uiRole=\"pageHeader\"][roundedFoot=\"true\"] { border-bottom-left-radius: 16px;"
                        " border-bottom-right-radius: 16px; }");
    // The frosted header's "Dashboard": a rounded pill in the page's ink.
    s += QStringLiteral("QPushButton[uiRole=\"profitLossDashboard\"] { background: palette(button); color: white; border: none;"
                        " border-radius: 20px; padding: 8px 16px; font-weight: 600; }"
                        "QPushButton[uiRole=\"profitLossDashboard\"]:hover { background: palette(midlight); }");
}

} // namespace

TESSA_LOOKS(registerProfitLossLooks)
{
    ThemeLooks::add({QStringLiteral("profitLoss"), profitLossRules});
}

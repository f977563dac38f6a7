#include "ui/tokens.h"

#include "ui/theme_looks.h"

namespace {

void lendingRules(QString &s)
{
    using namespace Tokens;
    using ThemeLooks::css;
    // The note of a fine run up (amber with a bar at its left), and the confirmation's green button.
    s += QStringLiteral("QLabel[uiRole=\"fineNote\"] { background: #FFF8E1; border-left: 4px solid #FFC107; border-radius: 8px; padding: 12px; }"
                        "QPushButton[uiRole=\"successFilled\"] { background: %1; color: white; border: none; border-radius: 5px; padding: 12px; font-weight: 600; }"
                        "QPushButton[uiRole=\"successFilled\"]:hover { background: %2; }"
                        "QPushButton[uiRole=\"successFilled\"]:disabled { background: %3; }")
             .arg(css(Tokens::success), css(Tokens::success.darker(115)), css(Tokens::alpha(Tokens::success, 120)));
}

} // namespace

TESSA_LOOKS(registerLendingLooks)
{
    ThemeLooks::add({QStringLiteral("libraryBooks"), lendingRules});
}

/*
 * Adds the style rules for the import page's bar and its back button under the name "gymMembers";
 * gymMemberRules appends to the string it is handed, so rules already in it are kept.
 */
#include "ui/tokens.h"

#include "ui/theme_looks.h"

namespace {

void gymMemberRules(QString &s)
{
    using namespace Tokens;
    using ThemeLooks::css;
    // The import page's bar and its back button.
    s += QStringLiteral("QWidget[uiRole=\"gymImportBar\"] { background: %1; }"
                        "QPushButton[uiRole=\"gymImportBack\"] { color: white; font-size: %2px; border: none; padding: 4px 10px; }")
             .arg(css(Tokens::GymMembers::importBar))
             .arg(Type::title.px);
}

} // namespace

TESSA_LOOKS(registerGymMemberLooks)
{
    ThemeLooks::add({QStringLiteral("gymMembers"), gymMemberRules});
}

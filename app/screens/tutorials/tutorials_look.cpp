/*
 * Adds the style-sheet rules for the tutorial page, its spinner frame and its search box under the
 * name "tutorials". Each rule matches a uiRole given to a widget in tutorial_screen.cpp, so both
 * spellings have to agree.
 */
#include "tutorials_look.h"

#include "ui/theme_looks.h"

namespace {

void tutorialRules(QString &s)
{
    using namespace Tokens;
    using ThemeLooks::css;
    // Appended, so that rules already in s are kept.
    s += QStringLiteral("QWidget[uiRole=\"tutorialPage\"] { background: %1; }"
                        "QWidget[uiRole=\"tutorialSpinnerFrame\"] { background: %2; border-radius: 12px; }")
             .arg(css(Tutorials::page), css(alpha(white, 50)));
    // The search box (SearchField's look).
    s += QStringLiteral("QLineEdit[uiRole=\"tutorialSearch\"] { background: white; border: 2px solid %1; border-radius: 25px;"
                        " padding: 12px 20px; font-size: 15px; }"
                        "QLineEdit[uiRole=\"tutorialSearch\"]:focus { border-color: %2; }")
             .arg(css(QColor(0xBD, 0xBD, 0xBD)), css(primary));
}

} // namespace

TESSA_LOOKS(registerTutorialLooks)
{
    ThemeLooks::add({QStringLiteral("tutorials"), tutorialRules});
}

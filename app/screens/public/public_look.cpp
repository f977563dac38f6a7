/*
 * Supplies the style sheet rules of the public site's roles and registers them with the theme
 * under the name "public". publicRules() appends its text to the string it is given, block by
 * block. Fixed tints are written into the text as colours, while whatever differs by page or card
 * is left as palette() references, so a widget brings its own colours in its palette and shares
 * the rule. Variants are picked by dynamic properties such as place, side, outlined and underline,
 * whose values have to match the widgets' exactly.
 */
#include "public_look.h"

#include "ui/theme_looks.h"

namespace {

// Only ever appends, so text already in the string stays. Each arg() call with several strings
// fills its block's markers in one pass.
void publicRules(QString &s)
{
    using namespace Tokens;
    using ThemeLooks::css;
    // The home page's header, its skip button, and its cards' pill in the card's colours.
    s += QStringLiteral("QWidget[uiRole=\"siteHeader\"] { background: %1; border-bottom: 1px solid %2; }"
                        "QPushButton[uiRole=\"skipButton\"] { color: %3; background: transparent; border: none; font-size: 15px; padding: 8px 12px; }"
                        "QPushButton[uiRole=\"skipButton\"]:hover { color: white; }"
                        "QLabel[uiRole=\"cardPill\"] { color: palette(button-text); background: transparent;"
                        " background: qlineargradient(x1:0,y1:0,x2:1,y2:0, stop:0 palette(button), stop:1 palette(midlight));"
                        " border: 1px solid palette(mid); border-radius: 14px; padding: 5px 14px; }")
             .arg(css(alpha(white, 13)), css(alpha(white, 30)), css(alpha(white, 200)));
    // The product and policy pages: links, menus, dialogs, fields, badges
    // and rules; the page's colours are filled in by the page.
    s += QStringLiteral("QPushButton[uiRole=\"siteLink\"] { color: palette(button-text); background: transparent; border: none; padding: 6px 8px;"
                        " border-radius: 8px; font-size: 14px; text-align: left; }"
                        "QPushButton[uiRole=\"siteLink\"][underline=\"true\"] { text-decoration: underline; }"
                        "QPushButton[uiRole=\"siteLink\"]:hover { background: %1; }"
                        "QPushButton[uiRole=\"siteLink\"][place=\"header\"] { padding: 6px 5px; font-size: 13px; }"
                        "QPushButton[uiRole=\"siteLink\"][place=\"menu\"] { padding: 10px 10px 10px 10px; font-size: 15px; }"
                        "QPushButton[uiRole=\"siteLink\"][place=\"menuIndent\"] { padding: 10px 10px 10px 36px; font-size: 15px; }"
                        "QPushButton[uiRole=\"siteLink\"][place=\"group\"] { padding: 10px; font-size: 15px; }"
                        "QPushButton[uiRole=\"siteLink\"][place=\"footer\"] { padding: 0; }")
             .arg(css(alpha(white, 20)));
    // The dark menu takes its ground from the menu's palette, so one rule serves differently
    // coloured pages; the light menu's colours are all fixed here and need no palette.
    s += QStringLiteral("QMenu[uiRole=\"siteMenuDark\"] { background: palette(button); border: 1px solid %1; border-radius: 14px; padding: 6px; }"
                        "QMenu[uiRole=\"siteMenuDark\"]::item { color: white; padding: 0 18px 0 10px; min-height: 48px; border-radius: 8px; }"
                        "QMenu[uiRole=\"siteMenuDark\"]::item:selected { background: %2; }"
                        "QMenu[uiRole=\"siteMenuLight\"] { background: white; border: 1px solid %3; border-radius: 4px; padding: 8px 0; }"
                        "QMenu[uiRole=\"siteMenuLight\"]::item { color: %4; padding: 0 24px 0 12px; min-height: 48px; }"
                        "QMenu[uiRole=\"siteMenuLight\"]::item:selected { background: %5; }")
             .arg(css(alpha(white, 38)), css(alpha(white, 26)), css(alpha(black, 30)), css(Public::lightText), css(alpha(black, 20)));
    // The first colour is used twice, as the outline's ground and as the pill's border, so
    // changing it moves both. The two field classes share their rules, which keeps one-line and
    // multi-line inputs alike.
    s += QStringLiteral("QWidget[uiRole=\"siteOutline\"] { background: %1; }"
                        "QWidget[uiRole=\"siteRule\"] { background: %2; }"
                        "QLabel[uiRole=\"updatedPill\"] { background: %3; border: 1px solid %1; border-radius: 11px; padding: 4px 12px; }"
                        "QPushButton[uiRole=\"siteDialogOk\"] { color: palette(button-text); background: transparent; border: none; padding: 8px 12px;"
                        " font-size: 14px; font-weight: 600; border-radius: 8px; }"
                        "QPushButton[uiRole=\"siteDialogOk\"]:hover { background: palette(midlight); }"
                        "QLineEdit[uiRole=\"siteField\"], QPlainTextEdit[uiRole=\"siteField\"] { color: white; background: %4; border: 1px solid %5;"
                        " border-radius: 12px; padding: 8px; font-size: 14px; }"
                        "QLineEdit[uiRole=\"siteField\"]:focus, QPlainTextEdit[uiRole=\"siteField\"]:focus { border: 1px solid %6; }")
             .arg(css(alpha(white, 38)), css(alpha(white, 26)), css(alpha(white, 20)), css(alpha(white, 12)), css(alpha(white, 51)),
                  css(Public::pink));
    // No colour is filled in here: the gradients run between palette entries, and the outlined
    // variant adds a border in palette(mid).
    s += QStringLiteral("QWidget[uiRole=\"gradientDot\"] { background: qlineargradient(x1:0,y1:0,x2:1,y2:1, stop:0 palette(button), stop:1 palette(mid)); }"
                        "QLabel[uiRole=\"stepBadge\"] { color: white; font-weight: 700; font-size: 13px; border-radius: 9px;"
                        " background: qlineargradient(x1:0,y1:0,x2:1,y2:0, stop:0 palette(button), stop:1 palette(mid)); }"
                        "QPushButton[uiRole=\"socialIcon\"] { background: qlineargradient(x1:0,y1:0,x2:1,y2:1, stop:0 palette(button), stop:1 palette(midlight));"
                        " border: none; }"
                        "QPushButton[uiRole=\"socialIcon\"][outlined=\"true\"] { border: 1px solid palette(mid); }");
    // Half the side makes the dot round; the division drops the half pixel, so 5 gives a radius of
    // 2 and 6 gives 3.
    for (int side : {5, 6})
        s += QStringLiteral("QWidget[uiRole=\"gradientDot\"][side=\"%1\"] { border-radius: %2px; }").arg(side).arg(side / 2);
    // These are the two sizes the footer gives its social buttons: 38 gets a radius of 19 and 40
    // gets 20. A button of another side matches neither rule and keeps square corners.
    for (int side : {38, 40})
        s += QStringLiteral("QPushButton[uiRole=\"socialIcon\"][side=\"%1\"] { border-radius: %2px; }").arg(side).arg(side / 2);
}

} // namespace

TESSA_LOOKS(registerPublicLooks)
{
    // Hands over the function itself; nothing is composed at this point.
    ThemeLooks::add({QStringLiteral("public"), publicRules});
}

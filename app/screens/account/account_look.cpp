/*
 * Writes the style sheet rules of the account screens as text and hands them to ThemeLooks.
 * accountRules appends rules that match a widget by its own role and properties;
 * accountSubtreeRules appends rules that begin at a role and reach the widgets below it. Both only
 * append to the string they are given, filling numbered markers with colours from Tokens. The
 * registration at the end passes the two functions on together with the roles that start a
 * subtree. Selectors match roles, properties and object names set by the screens, so a name
 * changed on one side alone loses its look without any error.
 */
#include "account_look.h"

#include "ui/theme_looks.h"

namespace {

// Each selector here names a single widget and has no descendant part, which is what separates
// these rules from those of accountSubtreeRules. Only Tokens is opened for the whole function, so
// a plain hint or error is the one from Tokens, while the account colours need their Account::
// prefix.
void accountRules(QString &s)
{
    using namespace Tokens;
    using ThemeLooks::css;
    using ThemeLooks::alphaF;
    // The badge's background applies whatever its size; the rounding depends on the side property
    // and follows in the loop.
    s += QStringLiteral("QLabel[uiRole=\"accountBadge\"] { background: %1; }").arg(css(primarySoft));
    // Half the side as radius turns the square badge into a circle: 44 gives 22, 56 gives 28 and
    // 64 gives 32. A badge with another side value matches none of these rules and gets only the
    // background, so a new size must be added to this list.
    for (int side : {44, 56, 64})
        s += QStringLiteral("QLabel[uiRole=\"accountBadge\"][side=\"%1\"] { border-radius: %2px; }").arg(side).arg(side / 2);
    // The markers are numbered afresh for each block of text, and the values after it are matched
    // by position. A colour inserted in the middle therefore shifts the ones behind it.
    s += QStringLiteral("QFrame[uiRole=\"captchaBox\"] { background: %1; border: 1px solid %2; border-radius: 10px; }"
                        "QLabel[uiRole=\"captchaMessage\"] { color: %3; font-size: 16px; font-weight: 600; letter-spacing: 3px; }"
                        "QLabel[uiRole=\"captchaError\"] { color: %4; font-size: 12px; }")
             .arg(css(pageTint), css(Account::fieldBorder), css(hint), css(error));
    // The radii are half the fixed sizes that blocked_screen.cpp gives these widgets: 20 for the
    // detail badge and the refresh button of 40, 22 for the close button of 44. Change size and
    // radius together or the shapes stop being round. The alphaF colours take a fraction, the
    // alpha ones a whole number.
    s += QStringLiteral("QWidget[uiRole=\"blockedDetailBadge\"] { background: %1; border-radius: 20px; }"
                        "QWidget[uiRole=\"blockedDivider\"] { background: %2; }"
                        "QToolButton[uiRole=\"blockedViewerClose\"] { background: %3; border: none; border-radius: 22px; }"
                        "QToolButton[uiRole=\"blockedViewerClose\"]:hover { background: %4; }"
                        "QToolButton[uiRole=\"blockedRefresh\"] { background: %5; border: 1px solid %6; border-radius: 20px; }"
                        "QToolButton[uiRole=\"blockedRefresh\"]:hover { background: white; }")
             .arg(css(alphaF(Tokens::Glass::accent, 0.14)), css(alphaF(Tokens::Glass::ink, 0.07)), css(alpha(white, 46)), css(alpha(white, 80)),
                  css(alpha(white, 150)), css(alpha(white, 230)));

    // Choosing the business type.
    s += QStringLiteral("QLabel[uiRole=\"businessEmpty\"] { color: %1; font-size: 14px; padding-top: 12px; }"
                        "QFrame[uiRole=\"recommendedCard\"] { background: white; border: 2px solid %2; border-radius: 16px; }"
                        "QFrame[uiRole=\"recommendedStrip\"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %3, stop:1 %4);"
                        " border-bottom-left-radius: 14px; border-bottom-right-radius: 14px; }"
                        "QFrame[uiRole=\"typeCard\"] { background: white; border: 1px solid %5; border-radius: 14px; }"
                        "QLabel[uiRole=\"typeCardName\"] { color: %6; font-size: 15px; font-weight: 700; padding: 4px 6px 0 6px; }"
                        "QWidget[uiRole=\"featureList\"] { background: white; }")
             .arg(css(error), css(primary), css(Account::stripStart), css(Account::stripEnd), css(Account::typeCardBorder), css(Account::typeName));

    // The registration flow's progress steps.
    {
        using namespace Account::Register;
        // Register's colours can be named without a prefix in this block. The directive ranks
        // equally with the one for Tokens, so the inner one does not win: a name used here that
        // exists directly in both namespaces is ambiguous and does not compile.
        s += QStringLiteral("QLabel[uiRole=\"registerStepDone\"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2);"
                            " border-radius: 14px; }"
                            "QLabel[uiRole=\"registerStepOpen\"] { background: %3; color: %4; border-radius: 14px; font-weight: 700; }"
                            "QLabel[uiRole=\"registerStepLabelDone\"] { color: %5; font-weight: 600; }"
                            "QLabel[uiRole=\"registerStepLabelOpen\"] { color: %6; font-weight: 600; }"
                            "QFrame[uiRole=\"registerLineDone\"] { background: %7; }"
                            "QFrame[uiRole=\"registerLineOpen\"] { background: %8; }")
                 .arg(css(stepStart), css(stepEnd), css(stepOpen), css(quietLabel), css(section), css(disabledText), css(accent),
                      css(lineOpen));
    }
}

// Rules that reach into a whole subtree: the widget carrying the role
// carries them (see Theme).
void accountSubtreeRules(QString &s)
{
    using namespace Tokens;
    using ThemeLooks::css;
    // The sign-in form and its scroll area.
    s += QStringLiteral("QScrollArea[uiRole=\"loginScroll\"] { background: transparent; }"
                        "QScrollArea[uiRole=\"loginScroll\"] QScrollBar:vertical { width: 10px; background: transparent; margin: 16px 4px 16px 0; }"
                        "QScrollArea[uiRole=\"loginScroll\"] QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 48px; }"
                        "QScrollArea[uiRole=\"loginScroll\"] QScrollBar::handle:vertical:hover { background: %2; }"
                        "QScrollArea[uiRole=\"loginScroll\"] QScrollBar::add-line:vertical, QScrollArea[uiRole=\"loginScroll\"] QScrollBar::sub-line:vertical { height: 0; }"
                        "QScrollArea[uiRole=\"loginScroll\"] QScrollBar::add-page:vertical, QScrollArea[uiRole=\"loginScroll\"] QScrollBar::sub-page:vertical { background: transparent; }")
             .arg(css(Account::scrollHandle), css(Account::scrollHandleHover));
    {
        // The trailing space makes this a descendant selector; without it the text after it would
        // join the form's own selector. The prefix is repeated before each rule because a style
        // sheet rule inherits nothing from the selector of the rule before it.
        const QString f = QStringLiteral("QWidget[uiRole=\"loginForm\"] ");
        // The outer brackets matter: arg() must fill the markers of the whole joined text, not
        // those of the last piece. A focused field has a border one pixel thicker and a padding
        // one pixel smaller, 1 + 9 against 2 + 8 above and 1 + 8 against 2 + 7 beside, so its text
        // does not move. The invalid rule weighs as much as the focus rule and comes later, so it
        // would bring back the thin border; the combined invalid and focus rule outweighs both.
        s += (f + QStringLiteral("QLabel[loginRole=\"caption\"] { color: %1; font-size: 13px; font-weight: 600; }")
              + f + QStringLiteral("QLabel[loginRole=\"fieldError\"] { color: %2; font-size: 12px; }")
              + f + QStringLiteral("QLineEdit { border: 1px solid %3; border-radius: 10px; padding: 9px 8px; background: white;"
                                   " font-size: 14px; color: %4; selection-background-color: %5; }")
              + f + QStringLiteral("QLineEdit:focus { border: 2px solid %5; padding: 8px 7px; }")
              + f + QStringLiteral("QLineEdit:disabled { background: %6; color: %7; }")
              + f + QStringLiteral("QLineEdit[invalid=\"true\"] { border: 1px solid %8; }")
              + f + QStringLiteral("QLineEdit[invalid=\"true\"]:focus { border: 2px solid %2; }")
              + f + QStringLiteral("QCheckBox { color: %9; font-size: 13px; spacing: 8px; }")
              + f + QStringLiteral("QLabel#ageText { color: %9; font-size: 13px; }"))
                 .arg(css(Account::caption), css(error), css(Account::fieldBorder), css(text), css(primary), css(Account::disabledFill),
                      css(hint), css(Account::invalidBorder), css(textStrong));
        // A second batch with its own marker numbers. The blocked page also names a button
        // loginButton; the form prefix limits these rules to widgets inside the sign-in form.
        s += (f + QStringLiteral("QLabel#registerPrompt { color: %1; font-size: 13px; }")
              + f + QStringLiteral("QPushButton[kind=\"text\"] { font-size: 13px; font-weight: 600; padding: 4px 6px; }")
              + f + QStringLiteral("QPushButton[kind=\"text\"]:hover { text-decoration: underline; }")
              + f + QStringLiteral("QPushButton#loginButton { font-size: 15px; letter-spacing: 1px; border-radius: 12px; }")
              + f + QStringLiteral("QPushButton#loginButton:disabled { background: %2; color: %3; }")
              + f + QStringLiteral("QToolButton#refreshCaptcha { border: 1px solid %4; border-radius: 10px; background: white; }")
              + f + QStringLiteral("QToolButton#refreshCaptcha:hover { background: %5; }")
              + f + QStringLiteral("QToolButton#refreshCaptcha:disabled { background: %6; }"))
                 .arg(css(Account::promptText), css(Account::buttonDisabled), css(Account::buttonDisabledText), css(Account::fieldBorder),
                      css(primarySoft), css(Account::disabledFill));
    }

    // The password reset flow's own widgets, inside its backdrop.
    {
        // As in the sign-in form, the trailing space makes the rules reach widgets below the
        // backdrop.
        const QString b = QStringLiteral("QWidget[uiRole=\"authBackdrop\"] ");
        using namespace Account::Auth;
        // Border and padding add up to the same sum with and without focus: 1 + 45 and 2 + 44 on
        // the left, 1 + 47 and 2 + 46 on the right of a field with a suffix. The suffix rule for
        // focus is needed because the plain focus rule sets all four paddings, weighs as much as
        // the plain suffix rule and comes after it; the right padding would otherwise drop to 14
        // and text could run under the suffix.
        s += (b + QStringLiteral("QLineEdit[authField=\"true\"] { background: %1; color: %2; font-size: 15px; border: 1px solid %3; border-radius: 14px;"
                                 " padding: 0px 15px 0px 45px; min-height: 50px; selection-background-color: %4; }")
              + b + QStringLiteral("QLineEdit[authField=\"true\"][suffix=\"true\"] { padding-right: 47px; }")
              + b + QStringLiteral("QLineEdit[authField=\"true\"]:focus { border: 2px solid %5; background: #FFFFFF; padding: 0px 14px 0px 44px; }")
              + b + QStringLiteral("QLineEdit[authField=\"true\"][suffix=\"true\"]:focus { padding-right: 46px; }")
              + b + QStringLiteral("QLineEdit[authField=\"true\"][invalid=\"true\"] { border: 1px solid %6; }")
              + b + QStringLiteral("QLineEdit[authField=\"true\"][invalid=\"true\"]:focus { border: 2px solid %6; }")
              + b + QStringLiteral("QLabel[authRole=\"fieldLabel\"] { color: %7; font-size: 13px; font-weight: 700; }")
              + b + QStringLiteral("QLabel[authRole=\"fieldError\"] { color: %6; font-size: 12.5px; padding-left: 4px; }")
              + b + QStringLiteral("QToolButton[authRole=\"eye\"] { border: none; background: transparent; border-radius: 8px; }")
              + b + QStringLiteral("QToolButton[authRole=\"eye\"]:hover { background: %8; }")
              + b + QStringLiteral("QPushButton[authRole=\"back\"] { background: %1; border: 1px solid %3; border-radius: 12px; }")
              + b + QStringLiteral("QPushButton[authRole=\"back\"]:hover { background: %8; }"))
                 .arg(css(fieldFill), css(title), css(fieldBorder), css(indigoLight), css(indigo), css(errorRed), css(labelText), css(fieldHover));
        // In the last rule the prefix stands before both selectors, since a comma starts a
        // selector of its own; without the second one, authScrollContent would match outside the
        // backdrop too. The disabled code box sets only border-color, so width and line style stay
        // those of the normal box.
        s += (b + QStringLiteral("QPushButton[authRole=\"link\"] { background: transparent; border: none; color: %1; font-weight: 700; font-size: 14px; padding: 0px; }")
              + b + QStringLiteral("QPushButton[authRole=\"link\"]:disabled { color: %2; }")
              + b + QStringLiteral("QLineEdit[otpBox=\"true\"] { background: %3; color: %4; font-size: 20px; font-weight: 700;"
                                   " border: 1px solid %5; border-radius: 12px; padding: 0px; selection-background-color: %6; }")
              + b + QStringLiteral("QLineEdit[otpBox=\"true\"]:focus { border: 2px solid %7; background: #FFFFFF; }")
              + b + QStringLiteral("QLineEdit[otpBox=\"true\"]:disabled { background: %8; color: %2; border-color: %9; }")
              + b + QStringLiteral("QFrame#emailBox { background: %3; border: 1px solid %5; border-radius: 12px; }")
              + b + QStringLiteral("QScrollArea#authScroll, ") + b + QStringLiteral("QWidget#authScrollContent { background: transparent; border: none; }"))
                 .arg(css(amber), css(quiet), css(fieldFill), css(title), css(fieldBorder), css(indigoLight), css(indigo), css(boxDisabled),
                      css(boxDisabledBorder));
    }

    // The registration flow: its backdrop's widgets (marked `reg`) and the
    // busy veil's disc.
    {
        using namespace Account::Register;
        // Translucent whites as fractions, as the flow always wrote them.
        const auto cssF = [](const QColor &c) {
            // Two significant digits cut the tail left by the way QColor stores alpha in 16 bits:
            // 0.16 comes back as roughly 0.160006 and is written as rgba(255,255,255,0.16).
            return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'g', 2);
        };
        // Starts the rules that hold only below the registration backdrop; the reg property then
        // picks the kind of widget.
        const QString b = QStringLiteral("QWidget[uiRole=\"registerBackdrop\"] ");
        // Focus keeps the text in place here as well: 1 + 9 and 2 + 8 for a field, 1 + 10 and 2 +
        // 9 for a code box. The error rule has the same weight as the focus rule and stands after
        // it, so a focused field with an error keeps its red border and error fill. Moving it up
        // would let the focus colours win.
        s += (b + QStringLiteral("QLineEdit[reg=\"field\"] { background: %1; border: 1px solid %2; border-radius: 10px;"
                                 "  padding: 9px 12px; font-size: 14px; color: %3; selection-background-color: %4; }")
              + b + QStringLiteral("QLineEdit[reg=\"field\"]:focus { border: 2px solid %4; padding: 8px 11px; background: white; }")
              + b + QStringLiteral("QLineEdit[reg=\"field\"][error=\"true\"] { border: 1px solid %5; background: %6; }")
              + b + QStringLiteral("QLineEdit[reg=\"code\"] { background: %1; border: 1px solid %2; border-radius: 12px;"
                                   "  padding: 10px; font-size: 24px; font-weight: 600; color: %7; }")
              + b + QStringLiteral("QLineEdit[reg=\"code\"]:focus { border: 2px solid %4; padding: 9px; background: white; }")
              + b + QStringLiteral("QLabel[reg=\"fieldLabel\"] { font-size: 13px; font-weight: 600; color: %8; }")
              + b + QStringLiteral("QLabel[reg=\"fieldError\"] { font-size: 12px; color: %5; }")
              + b + QStringLiteral("QLabel[reg=\"cardTitle\"] { font-size: 22px; font-weight: 700; color: %7; }")
              + b + QStringLiteral("QLabel[reg=\"cardTitleSmall\"] { font-size: 18px; font-weight: 700; color: %7; }")
              + b + QStringLiteral("QLabel[reg=\"subtitle\"] { font-size: 14px; color: %9; }"))
                 .arg(css(fieldFill), css(fieldBorder), css(fieldText), css(accent), css(error), css(errorFill), css(deepBlue),
                      css(label), css(subtitle));
        // The translucent header colours go through cssF and the opaque ones through css. The
        // hover rule replaces the background alone, so the border and radius of the header icon
        // stay.
        s += (b + QStringLiteral("QLabel[reg=\"headerTitle\"] { font-size: 20px; font-weight: 700; color: white; }")
              + b + QStringLiteral("QLabel[reg=\"section\"] { font-size: 15px; font-weight: 700; color: %1; }")
              + b + QStringLiteral("QFrame[reg=\"card\"] { background: white; border-radius: 18px; }")
              + b + QStringLiteral("QFrame[reg=\"detailCard\"] { background: %2; border: 1px solid %3; border-radius: 12px; }")
              + b + QStringLiteral("QLabel[reg=\"detailLabel\"] { font-size: 12px; font-weight: 600; color: %4; }")
              + b + QStringLiteral("QLabel[reg=\"detailValue\"] { font-size: 15px; color: %5; }")
              + b + QStringLiteral("QPushButton[reg=\"headerIcon\"] { background: %6; border: 1px solid %7; border-radius: 12px; }")
              + b + QStringLiteral("QPushButton[reg=\"headerIcon\"]:hover { background: %8; }"))
                 .arg(css(section), css(fieldFill), css(cardBorder), css(quietLabel), css(fieldText), cssF(onHeader),
                      cssF(onHeaderBorder), cssF(onHeaderHover));
        // The compact link rule has one attribute more than the plain link rule and so wins
        // wherever it stands. The last rule sets only padding and font size for primary buttons
        // below this backdrop; their other properties come from elsewhere.
        s += (b + QStringLiteral("QPushButton[reg=\"plainIcon\"] { background: %1; border: none; border-radius: 10px; }")
              + b + QStringLiteral("QPushButton[reg=\"plainIcon\"]:hover { background: %2; }")
              + b + QStringLiteral("QPushButton[reg=\"secondary\"] { background: %1; color: %3; border: none; border-radius: 8px;"
                                   "  padding: 10px 20px; font-weight: 600; }")
              + b + QStringLiteral("QPushButton[reg=\"secondary\"]:hover { background: %2; }")
              + b + QStringLiteral("QPushButton[reg=\"secondary\"]:disabled { color: %4; }")
              + b + QStringLiteral("QPushButton[reg=\"link\"] { background: transparent; color: %3; border: none; padding: 6px 8px; font-weight: 600; }")
              + b + QStringLiteral("QPushButton[reg=\"link\"]:disabled { color: %5; }")
              + b + QStringLiteral("QPushButton[reg=\"link\"][compact=\"true\"] { font-size: 11px; padding: 4px 2px; }")
              + b + QStringLiteral("QPushButton[reg=\"onBlue\"] { background: white; color: %6; border: none; border-radius: 8px;"
                                   "  padding: 8px 18px; font-weight: 700; }")
              + b + QStringLiteral("QPushButton[reg=\"onBlue\"]:disabled { color: %4; }")
              + b + QStringLiteral("QPushButton[reg=\"onBlueOutline\"] { background: transparent; color: white; border: 1px solid %7;"
                                   "  border-radius: 8px; padding: 7px 16px; font-weight: 600; }")
              + b + QStringLiteral("QPushButton[kind=\"primary\"] { padding: 11px 20px; font-size: 14px; }"))
                 .arg(css(softButton), css(softButtonHover), css(accent), css(disabledText), css(linkDisabled), css(onBlueText),
                      cssF(onBlueOutline));
        // The disc's look reaches its spinner too, as a sheet of its own did.
        s += QStringLiteral("QFrame[uiRole=\"registerDisc\"], QFrame[uiRole=\"registerDisc\"] * { background: white; border-radius: 20px; }");
    }
}

} // namespace

TESSA_LOOKS(registerAccountLooks)
{
    // The functions are passed, not called, so the text is built when ThemeLooks asks for it. The
    // listed roles are exactly those that open the selectors in accountSubtreeRules. A new subtree
    // role there must be added to this list as well, since the widget with the role is what
    // carries those rules.
    ThemeLooks::add({QStringLiteral("account"), accountRules,
                     {QStringLiteral("loginScroll"), QStringLiteral("loginForm"), QStringLiteral("authBackdrop"),
                      QStringLiteral("registerBackdrop"), QStringLiteral("registerDisc")},
                     accountSubtreeRules});
}

/*
 * Builds the style sheet text for the expense list from the colours in Tokens::ExpenseLists and
 * hands it to ThemeLooks under one entry. Widgets are matched by their dynamic properties: uiRole
 * picks the rule, and frosted set to true picks its glass variant. One function appends rules that
 * match a role wherever it occurs, the other rules that hold only inside a widget whose uiRole is
 * expenseList. Both append to the string they are given, so text already in it stays.
 */
#include "screens/expenses/expenses_look.h"

#include "ui/theme_looks.h"

namespace {

using ThemeLooks::css;
namespace E = Tokens::ExpenseLists;

// The list's bar: solid in the primary colour with its lower corners
// rounded, or frosted (translucent white) over the glows. The buttons take
// their colour per use (palette(button), its hover palette(midlight)).
void expenseListRules(QString &s)
{
    // The markers are filled by number, not by where they stand: %6, the sixth argument, is used
    // before %5, and %1 colours the bar, its frosted labels and the filter title alike. Adding or
    // moving an argument means renumbering the text. A frosted rule wins over its plain one
    // because it has one more attribute selector, and it overrides only what it names, so the bar
    // has to reset its radius to 0 to lose the rounded corners.
    s += QStringLiteral("QWidget[uiRole=\"expenseBar\"] { background: %1; border: none;"
                        " border-bottom-left-radius: 12px; border-bottom-right-radius: 12px; }"
                        "QWidget[uiRole=\"expenseBar\"][frosted=\"true\"] { background: rgba(255,255,255,150);"
                        " border-bottom: 1px solid rgba(255,255,255,230); border-radius: 0; }"
                        "QWidget[uiRole=\"expenseBar\"] QLabel { color: white; }"
                        "QWidget[uiRole=\"expenseBar\"][frosted=\"true\"] QLabel { color: %1; }"
                        "QLabel#expenseFilterTitle { color: %1; }"
                        "QToolButton[uiRole=\"expenseBarBack\"] { border: none; padding: 6px; border-radius: 8px; }"
                        "QToolButton[uiRole=\"expenseBarBack\"]:hover { background: rgba(128,128,128,0.22); }"
                        "QPushButton[uiRole=\"expenseFilled\"] { background: palette(button); color: white; border: none;"
                        " border-radius: 8px; padding: 10px 20px; font-weight: 600; }"
                        "QPushButton[uiRole=\"expenseFilled\"]:hover { background: palette(midlight); }"
                        "QPushButton[uiRole=\"expenseFilled\"]:disabled { background: palette(mid); }"
                        "QPushButton[uiRole=\"expenseOutlined\"] { background: white; color: %2; border: 1.5px solid %3;"
                        " border-radius: 8px; padding: 10px 20px; font-weight: 600; }"
                        "QPushButton[uiRole=\"expenseOutlined\"]:hover { background: %4; }"
                        "QScrollArea[uiRole=\"expensePlaceholder\"] { background: %6; border: none; }"
                        "QScrollArea[uiRole=\"expensePlaceholder\"][frosted=\"true\"] { background: white; }"
                        "QWidget[uiRole=\"expensePanel\"] { background: white; border: 1px solid %5; border-radius: 14px; }"
                        "QWidget[uiRole=\"expensePanel\"][frosted=\"true\"] { background: rgba(255,255,255,150);"
                        " border: 1.2px solid rgba(255,255,255,230); }")
             .arg(css(E::primary), css(E::quiet), css(QColor(0xBD, 0xBD, 0xBD)), css(QColor(0xF5, 0xF5, 0xF5)),
                  css(QColor(0xE9, 0xEC, 0xEF)), css(E::solidPage));
}

// The page's colour (white under the glows, else a light grey), and the
// table's header line: bold primary words on the pale tint.
void expenseListSubtree(QString &s)
{
    // Frosted pages are transparent so that what is painted behind them shows through.
    s += QStringLiteral("QWidget[uiRole=\"expenseList\"] QWidget[uiRole=\"formPage\"] { background: %1; }"
                        "QWidget[uiRole=\"expenseList\"][frosted=\"true\"] QWidget[uiRole=\"formPage\"] { background: transparent; }")
             .arg(css(E::solidPage));
    // Numbering starts afresh here: %1 is now the tint. The bottom border must follow "border:
    // none", which would otherwise erase it.
    s += QStringLiteral("QWidget[uiRole=\"expenseList\"] QTableView[uiRole=\"listTable\"] QHeaderView::section {"
                        " background: %1; color: %2; font-weight: 700; border: none; border-bottom: 1px solid %3;"
                        " padding: 10px 4px; }")
             .arg(css(E::tint), css(E::primary), css(QColor(0xD5, 0xDD, 0xE0)));
}

} // namespace

TESSA_LOOKS(registerExpenseListLooks)
{
    // The role listed here is the one every subtree selector starts with, so rename both together.
    ThemeLooks::add({QStringLiteral("expenseLists"), expenseListRules, {QStringLiteral("expenseList")}, expenseListSubtree});
}

#include "theme.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QMargins>
#include <QPalette>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QWidget>

namespace {

QString css(const QColor &c)
{
    return c.alpha() == 255 ? c.name() : QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

using Tokens::alpha;

QColor alphaF(QColor c, qreal a)
{
    c.setAlphaF(a);
    return c;
}

// The glass kit's field: the focused border is one pixel wider; the padding
// gives that pixel back so the text does not move.
QString glassFieldRules(const QString &selector, QMargins padding)
{
    const auto pad = [](QMargins m, int less) {
        return QStringLiteral("padding: %1px %2px %3px %4px;")
            .arg(qMax(0, m.top() - less))
            .arg(qMax(0, m.right() - less))
            .arg(qMax(0, m.bottom() - less))
            .arg(qMax(0, m.left() - less));
    };
    const auto fade = [](QColor c, qreal opacity) {
        c.setAlphaF(qBound(0.0, c.alphaF() * opacity, 1.0));
        return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
    };
    using namespace Tokens;
    return QStringLiteral("%1 { background: %2; border: 1px solid %3; border-radius: 14px; %4 color: %5;"
                          " selection-background-color: %6; selection-color: white; }"
                          "%1:focus { border: 2px solid %6; %7 }"
                          "%1[glassError=\"true\"] { border: 1px solid %8; %4 }"
                          "%1[glassError=\"true\"]:focus { border: 2px solid %9; %7 }"
                          "%1:disabled { color: %10; }")
        .arg(selector, fade(Qt::white, 0.65), fade(Glass::ink, 0.10), pad(padding, 0), fade(Glass::ink, 1),
             fade(Glass::accent, 1), pad(padding, 1), fade(Glass::error, 0.8), fade(Glass::error, 1))
        .arg(fade(Glass::slate, 0.5));
}

// The form and record kits' roles, less what follows a kind's accent.
QString recordKitRules()
{
    using namespace Tokens;
    QString s;
    // The form kit: page, header band, section cards, fields.
    s += QStringLiteral("QWidget[uiRole=\"formPage\"] { background: %1; }"
                        "QToolButton[uiRole=\"headerBack\"], QToolButton[uiRole=\"headerBackText\"] { border: none; padding: 6px; }"
                        "QToolButton[uiRole=\"headerBackText\"] { color: white; font-size: %2px; font-weight: 600; }"
                        "QToolButton[uiRole=\"headerBack\"]:hover, QToolButton[uiRole=\"headerBackText\"]:hover"
                        " { background: %3; border-radius: 8px; }"
                        "QWidget[uiRole=\"sectionCard\"] { background: white; border: 1px solid %4; border-radius: 18px; }"
                        "QWidget[uiRole=\"frostedSection\"] { background: rgba(255,255,255,140); border: 1px solid rgba(255,255,255,220);"
                        " border-radius: 18px; }"
                        "QWidget[uiRole=\"sectionIcon\"] { border-radius: 10px; }"
                        "QFrame[uiRole=\"sectionRule\"] { color: %4; }"
                        "QScrollArea[uiRole=\"formScroll\"] { background: transparent; }"
                        "QWidget[uiRole=\"formScrollPage\"] { background: transparent; }")
             .arg(css(Forms::page))
             .arg(Type::label.px)
             .arg(css(Forms::onHeaderHover), css(Forms::cardBorder));
    // A field's control (and those of its picker): the border follows the accent.
    s += QStringLiteral("QWidget[uiRole=\"formField\"] QLineEdit, QWidget[uiRole=\"formField\"] QPlainTextEdit,"
                        " QWidget[uiRole=\"formField\"] QDateEdit, QWidget[uiRole=\"formField\"] QSpinBox,"
                        " QWidget[uiRole=\"formField\"] QComboBox { background: white; border-radius: 8px; padding: 7px 10px;"
                        " font-size: %1px; color: %2; }"
                        "QWidget[uiRole=\"formField\"] QLineEdit[readOnly=\"true\"],"
                        " QWidget[uiRole=\"formField\"] QPlainTextEdit[readOnly=\"true\"],"
                        " QWidget[uiRole=\"formField\"] QComboBox:disabled { background: %3; }"
                        "QWidget[uiRole=\"formField\"] QComboBox::drop-down { subcontrol-origin: padding;"
                        " subcontrol-position: center right; width: 26px; border: none; }"
                        "QToolButton[uiRole=\"pickerButton\"] { border: 1px solid %4; border-radius: 8px; padding: 6px 9px; }")
             .arg(Type::bodySmall.px)
             .arg(css(Forms::ink), css(Forms::readOnlyFill), css(Forms::fieldBorder));
    // Form pages' buttons and tabs.
    s += QStringLiteral("QPushButton[uiRole=\"clearForm\"], QPushButton[uiRole=\"addPhoto\"] { border-radius: 10px; font-weight: 600; }"
                        "QPushButton[uiRole=\"clearForm\"] { padding: 11px; }"
                        "QPushButton[uiRole=\"addPhoto\"] { padding: 8px 14px; }"
                        "QPushButton[uiRole=\"submitWide\"] { padding: 11px; border-radius: 10px; font-weight: 700; }"
                        "QPushButton[uiRole=\"submitLarge\"] { padding: 13px; border-radius: 12px; font-size: %1px; font-weight: 700; }"
                        "QTabWidget[uiRole=\"formTabs\"] QTabBar::tab { padding: 10px 22px; font-size: %2px; font-weight: 600; }")
             .arg(Type::body.px)
             .arg(Type::bodySmall.px);
    // Directories: the search row on the header band, the grid of cards.
    s += QStringLiteral("QWidget[uiRole=\"searchRow\"] { background: white; border-radius: 12px; }"
                        "QLineEdit[uiRole=\"searchRowField\"] { border: none; font-size: %1px; padding: 8px 0; background: transparent; }"
                        "QToolButton[uiRole=\"searchRowButton\"] { border: none; padding: 6px 10px; font-size: %1px; color: %2; }"
                        "QToolButton[uiRole=\"searchRowButton\"]:hover { border-radius: 8px; }"
                        "QListView[uiRole=\"recordGrid\"] { background: transparent; }"
                        "QWidget[uiRole=\"productStrip\"] { background: white; border-radius: 12px; }"
                        "QWidget[uiRole=\"productBand\"] { background: palette(button); border-radius: 10px; }")
             .arg(Type::body.px)
             .arg(css(Forms::icon));
    // Details: text boxes, the delete buttons, the note after a delete.
    s += QStringLiteral("QLabel[uiRole=\"recordTextBox\"] { background: %1; border-radius: 10px; padding: 12px; }"
                        "QPushButton[uiRole=\"dangerFilled\"] { background: %2; color: white; border: none; border-radius: 8px;"
                        " padding: 8px 18px; font-weight: 600; }"
                        "QPushButton[uiRole=\"dangerFilled\"]:disabled { background: %3; }"
                        "QPushButton[uiRole=\"dangerOutline\"] { color: %2; border: 1.5px solid %2; border-radius: 10px;"
                        " padding: 8px 20px; background: white; font-weight: 600; }"
                        "QPushButton[uiRole=\"dangerOutline\"]:hover { background: %4; }"
                        "QLabel[uiRole=\"recordNote\"] { background: %5; border: 1px solid %6; border-radius: 10px; padding: 10px;"
                        " color: %7; }")
             .arg(css(Records::shade), css(error), css(errorEdge), css(errorSoft), css(Records::noteFill),
                  css(Records::noteBorder), css(Records::noteText));
    // Hubs.
    s += QStringLiteral("QWidget[uiRole=\"hubCard\"] { border-radius: 18px; }"
                        "QWidget[uiRole=\"welcomePanel\"] { border-radius: 18px; }");
    // The spreadsheet import.
    s += QStringLiteral("QWidget[uiRole=\"importPage\"] { background: %1; }"
                        "QFrame[uiRole=\"importCard\"] { background: white; border: 1px solid %2; border-radius: 12px; }"
                        "QFrame[uiRole=\"importFailurePanel\"] { background: %3; border: 1px solid %4; border-radius: 12px; }"
                        "QListWidget[uiRole=\"importFailures\"] { background: transparent; border: none; }"
                        "QListWidget[uiRole=\"importFailures\"]::item { background: %5; color: %6; border-radius: 6px;"
                        " margin: 2px 0; padding: 6px; }"
                        "QPushButton[uiRole=\"importClear\"] { color: white; background: %7; border: none; border-radius: 6px;"
                        " padding: 4px 10px; }"
                        "QTableView[uiRole=\"importTable\"] QHeaderView::section { font-weight: 600; padding: 6px; }"
                        "QTableView[uiRole=\"importTable\"] { gridline-color: %8; border: 1px solid %2; }"
                        "QPushButton[uiRole=\"loadAnother\"] { padding: 0 16px; border-radius: 6px; background: white; }"
                        "QProgressBar[uiRole=\"importProgress\"] { border: none; border-radius: 5px; }"
                        "QProgressBar[uiRole=\"importProgress\"]::chunk { border-radius: 5px; }")
             .arg(css(Records::shade), css(border), css(errorSoft), css(errorEdge), css(Records::failureItem),
                  css(Records::failureText), css(error), css(Records::pictureFill));
    // Gym members' own pages.
    s += QStringLiteral("QWidget[uiRole=\"completionBox\"] { background: %1; border: 1px solid %2; border-radius: 14px; }"
                        "QWidget[uiRole=\"completionBox\"][complete=\"true\"] { background: %3; border: 1px solid %4; }"
                        "QLabel[uiRole=\"doneChip\"] { background: %3; border-radius: 10px; padding: 8px 12px; }"
                        "QToolButton[uiRole=\"dropPhoto\"] { color: %5; border: none; font-size: %6px; padding: 4px 8px; }"
                        "QLabel[uiRole=\"accentChip\"] { border-radius: 8px; padding: 2px 8px; }"
                        "QWidget[uiRole=\"gymImportBar\"] { background: %7; }"
                        "QPushButton[uiRole=\"gymImportBack\"] { color: white; font-size: %8px; border: none; padding: 4px 10px; }")
             .arg(css(Records::shade), css(GymMembers::openBorder), css(GymMembers::completeFill),
                  css(GymMembers::completeBorder), css(error))
             .arg(Type::body.px)
             .arg(css(GymMembers::importBar))
             .arg(Type::title.px);
    return s;
}

// What of the kits' roles follows a kind's accent. Every state of a
// property that changes with the accent is here, so a page that carries
// another accent's rules (which win over the application sheet, and lose
// to a widget's own) sets the whole property.
QString accentRules(const Tokens::Accent &a)
{
    using namespace Tokens;
    QString s;
    s += QStringLiteral("QWidget[uiRole=\"pageHeader\"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2); }"
                        "QWidget[uiRole=\"sectionIcon\"] { background: %3; }"
                        "QWidget[uiRole=\"formField\"] QLineEdit, QWidget[uiRole=\"formField\"] QPlainTextEdit,"
                        " QWidget[uiRole=\"formField\"] QDateEdit, QWidget[uiRole=\"formField\"] QSpinBox,"
                        " QWidget[uiRole=\"formField\"] QComboBox { border: 1px solid %4; }"
                        "QWidget[uiRole=\"formField\"] QLineEdit:focus, QWidget[uiRole=\"formField\"] QPlainTextEdit:focus,"
                        " QWidget[uiRole=\"formField\"] QDateEdit:focus, QWidget[uiRole=\"formField\"] QSpinBox:focus,"
                        " QWidget[uiRole=\"formField\"] QComboBox:focus { border: 1px solid %5; }"
                        "QToolButton[uiRole=\"pickerButton\"] { background: %6; }"
                        "QToolButton[uiRole=\"pickerButton\"]:hover { background: %3; }"
                        "QToolButton[uiRole=\"searchRowButton\"]:hover { background: %3; }")
             .arg(css(a.strong), css(a.bright), css(a.soft), css(Forms::fieldBorder), css(a.main), css(Forms::readOnlyFill));
    s += QStringLiteral("QPushButton[uiRole=\"clearForm\"], QPushButton[uiRole=\"addPhoto\"] { border: 1.5px solid %1; color: %1;"
                        " background: white; }"
                        "QPushButton[uiRole=\"clearForm\"]:hover { background: %2; }"
                        "QTabWidget[uiRole=\"formTabs\"] QTabBar::tab { color: %3; }"
                        "QTabWidget[uiRole=\"formTabs\"] QTabBar::tab:selected { color: %1; border-bottom: 3px solid %1; }"
                        "QPushButton[uiRole=\"dayChip\"] { border: 1.5px solid %1; color: %1; background: white;"
                        " border-radius: 14px; padding: 5px 12px; font-weight: 600; }"
                        "QPushButton[uiRole=\"dayChip\"]:checked { background: %1; color: white; }"
                        "QPushButton[uiRole=\"dayChip\"]:disabled { border-color: %3; color: %3; }"
                        "QPushButton[uiRole=\"dayChip\"]:checked:disabled { background: %3; color: white; }")
             .arg(css(a.strong), css(a.soft), css(Forms::icon));
    s += QStringLiteral("QWidget[uiRole=\"hubCard\"] { background: white; border: 1px solid %1; }"
                        "QWidget[uiRole=\"hubCard\"]:hover { border: 1px solid %2; background: %3; }"
                        "QWidget[uiRole=\"welcomePanel\"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %4, stop:1 %5); }")
             .arg(css(Records::hubCardBorder), css(a.edge), css(a.hoverFill), css(a.strong), css(a.second));
    s += QStringLiteral("QTableView[uiRole=\"importTable\"] QHeaderView::section { background: %1; color: %2; border: none;"
                        " border-right: 1px solid %3; }"
                        "QPushButton[uiRole=\"loadAnother\"] { border: 1px solid %4; color: %4; }"
                        "QPushButton[uiRole=\"loadAnother\"]:disabled { color: %5; border-color: %5; }"
                        "QProgressBar[uiRole=\"importProgress\"] { background: %1; }"
                        "QProgressBar[uiRole=\"importProgress\"]::chunk { background: %4; }"
                        "QLabel[uiRole=\"accentChip\"] { background: %1; }")
             .arg(css(a.soft), css(a.deep), css(a.light), css(a.main), css(a.pale));
    return s;
}

// Where the role rules begin, so they are installed once.
const QString kRolesMark = QStringLiteral("/* roles */");

QString baseRules()
{
    return QStringLiteral(
               "QPushButton[kind=\"primary\"] { background: %1; color: white; border: none;"
               "  border-radius: 8px; padding: 10px 20px; font-weight: 600; }"
               "QPushButton[kind=\"primary\"]:hover { background: %2; }"
               "QPushButton[kind=\"primary\"]:disabled { background: %3; }"
               "QPushButton[kind=\"text\"] { background: transparent; color: %1; border: none; padding: 6px 10px; }"
               "QPushButton[kind=\"text\"][tone=\"danger\"] { color: %6; }"
               "QLabel[role=\"title\"] { font-size: 22px; font-weight: 700; color: %4; }"
               "QLabel[role=\"muted\"] { color: %5; }")
        .arg(css(Tokens::primary), css(Tokens::primaryHover), css(Tokens::primaryDisabled), css(Tokens::primaryDark),
             css(Tokens::mutedText), css(Tokens::error));
}

QString screenRoleRules();

QString roleRules()
{
    using namespace Tokens;
    QString s = kRolesMark;
    // Round icon buttons: clear, a soft circle on hover; the side sets the radius.
    s += QStringLiteral("QAbstractButton[uiRole=\"round\"] { border: none; background: transparent; }"
                        "QAbstractButton[uiRole=\"round\"]:hover { background: rgba(0,0,0,0.06); }"
                        "QAbstractButton[uiRole=\"round\"][tone=\"ink\"]:hover { background: %1; }"
                        "QAbstractButton[uiRole=\"round\"][tone=\"inkSoft\"]:hover { background: %2; }"
                        "QAbstractButton[uiRole=\"round\"][tone=\"light\"]:hover,"
                        " QAbstractButton[uiRole=\"round\"][tone=\"light\"]:focus { background: rgba(255,255,255,0.18); }")
             .arg(css(alpha(Glass::ink, 18)), css(alpha(Glass::ink, 16)));
    s += QStringLiteral("QAbstractButton[uiRole=\"round\"][tone=\"shade\"]:hover { background: rgba(0,0,0,20); }");
    for (int side : {32, 36, 38, 40, 44, 48, 56})
        s += QStringLiteral("QAbstractButton[uiRole=\"round\"][side=\"%1\"] { border-radius: %2px; }").arg(side).arg(side / 2);

    // Plain text buttons of dialogs.
    s += QStringLiteral("QPushButton[uiRole=\"dialogButton\"] { background: transparent; color: %1; border: none;"
                        " padding: 8px 14px; font-size: 14px; font-weight: 600; border-radius: 8px; }"
                        "QPushButton[uiRole=\"dialogButton\"]:hover { background: %2; }"
                        "QPushButton[uiRole=\"dialogDanger\"] { background: transparent; color: %3; border: none;"
                        " padding: 8px 14px; font-size: 14px; font-weight: 700; border-radius: 8px; }"
                        "QPushButton[uiRole=\"dialogDanger\"]:hover { background: %4; }"
                        "QPushButton[uiRole=\"glassTextButton\"] { color: %5; background: transparent; border: none;"
                        " padding: 8px 14px; border-radius: 10px; }"
                        "QPushButton[uiRole=\"glassTextButton\"]:hover { background: %6; }")
             .arg(css(mutedText), css(hover), css(error), css(errorHover), css(Glass::slate), css(alpha(Glass::ink, 16)));
    // Outlined and filled buttons of sheets.
    s += QStringLiteral("QPushButton[uiRole=\"outlineButton\"] { background: white; color: %1; border: 1px solid %2;"
                        " border-radius: 10px; font-size: 14px; font-weight: 600; }"
                        "QPushButton[uiRole=\"outlineButton\"]:hover, QPushButton[uiRole=\"outlineButton\"]:focus { background: %3; }"
                        "QPushButton[uiRole=\"dangerButton\"] { background: %4; color: white; border: none;"
                        " padding: 8px 16px; border-radius: 10px; font-size: 14px; font-weight: 600; }"
                        "QPushButton[uiRole=\"dangerButton\"]:hover, QPushButton[uiRole=\"dangerButton\"]:focus { background: %5; }")
             .arg(css(textStrong), css(QColor(0xBD, 0xBD, 0xBD)), css(QColor(0xF5, 0xF5, 0xF5)), css(error),
                  css(QColor(0xB7, 0x1C, 0x1C)));
    // Buttons coloured at run time (a dashboard's colours): the palette's
    // ButtonText is the text, Midlight the hover.
    s += QStringLiteral("QPushButton[uiRole=\"linkButton\"] { color: palette(button-text); font-weight: 600; font-size: 14px;"
                        " border: none; padding: 6px 10px; border-radius: 10px; background: transparent; }"
                        "QPushButton[uiRole=\"linkButton\"]:hover { background: rgba(0,0,0,12); }"
                        "QPushButton[uiRole=\"cardAction\"] { background: white; color: palette(button-text); border: none;"
                        " border-radius: 14px; padding: 6px 14px; font-weight: 700; }"
                        "QPushButton[uiRole=\"cardAction\"]:hover { background: %1; }"
                        "QToolButton[uiRole=\"tintButton\"] { background: palette(button); border: none; border-radius: 12px; }"
                        "QToolButton[uiRole=\"tintButton\"]:hover { background: palette(midlight); }"
                        "QToolButton[uiRole=\"filterChip\"] { background: palette(button); color: palette(button-text);"
                        " border: 1px solid palette(mid); border-radius: 14px; padding: 5px 14px; font-weight: 600; }"
                        "QToolButton[uiRole=\"filterChip\"]:hover { background: palette(midlight); }"
                        "QLabel[uiRole=\"tintPill\"] { background: rgba(255,255,255,190);"
                        " border: 1px solid palette(mid); border-radius: 13px; padding: 4px 12px; }"
                        "QLabel[uiRole=\"softPill\"] { background: palette(button); color: palette(button-text);"
                        " border-radius: 11px; padding: 3px 10px; }")
             .arg(css(QColor(0xEE, 0xF4, 0xF8)));

    // Surfaces.
    s += QStringLiteral("QWidget[uiRole=\"dialogCard\"] { background: white; border-radius: 16px; }"
                        "QWidget[uiRole=\"sheetCard\"] { background: white; border-radius: 20px; }"
                        "QWidget[uiRole=\"bottomSheet\"] { background: white; border-top-left-radius: 20px; border-top-right-radius: 20px; }"
                        "QWidget[uiRole=\"appBar\"] { background: white; border-bottom: 1px solid %1; }"
                        "QWidget[uiRole=\"filledAppBar\"] { background: palette(button); border: none;"
                        " border-bottom-left-radius: 12px; border-bottom-right-radius: 12px; }"
                        "QWidget[uiRole=\"glassAppBar\"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, "
                        "stop:1 #F4F9FC); border: none; border-bottom: 1px solid palette(mid); }"
                        "QWidget[uiRole=\"offlineBox\"] { background: %2; border: 1px solid %3; border-radius: 8px; }"
                        "QWidget[uiRole=\"drawerDivider\"] { background: rgba(255,255,255,0.28); margin: 0 16px; }"
                        "QWidget[uiRole=\"line\"] { background: %4; border: none; }"
                        "QWidget[uiRole=\"softLine\"] { background: %5; border: none; }"
                        "QWidget[uiRole=\"handle\"] { background: %6; border-radius: 2px; }"
                        "QLabel[uiRole=\"dangerBadge\"] { background: %7; border-radius: 32px; }"
                        "QLabel[uiRole=\"countBadge\"] { background: %8; color: white; font-size: 10px; font-weight: 700;"
                        " border-radius: 9px; padding: 0 4px; }")
             .arg(css(divider), css(errorSoft), css(errorEdge), css(QColor(0xE6, 0xE9, 0xEF)), css(QColor(0xED, 0xF2, 0xF7)),
                  css(QColor(0xCF, 0xD4, 0xDC)), css(errorHover), css(alert));
    // The glass kit's text: its colour is the caller's.
    s += QStringLiteral("QLabel[uiRole=\"glassText\"] { color: palette(button-text); background: transparent; }");
    // A value shown in a grey box, a green or red status badge, and the
    // note of a fine run up (amber with a bar at its left).
    s += QStringLiteral("QLabel[uiRole=\"valueBox\"] { background: %1; border-radius: 5px; padding: 10px; }"
                        "QLabel[uiRole=\"statusBadge\"] { border-radius: 9px; padding: 2px 12px; font-size: 12px; font-weight: 500; }"
                        "QLabel[uiRole=\"statusBadge\"][tone=\"good\"] { background: #E8F5E9; color: %2; }"
                        "QLabel[uiRole=\"statusBadge\"][tone=\"bad\"] { background: #FFEBEE; color: %3; }"
                        "QLabel[uiRole=\"fineNote\"] { background: #FFF8E1; border-left: 4px solid #FFC107; border-radius: 8px; padding: 12px; }"
                        "QPushButton[uiRole=\"successFilled\"] { background: %2; color: white; border: none; border-radius: 5px; padding: 12px; font-weight: 600; }"
                        "QPushButton[uiRole=\"successFilled\"]:hover { background: %5; }"
                        "QPushButton[uiRole=\"successFilled\"]:disabled { background: %4; }")
             .arg(css(Tokens::Forms::readOnlyFill.darker(103)), css(Tokens::success), css(Tokens::error),
                  css(Tokens::alpha(Tokens::success, 120)), css(Tokens::success.darker(115)));
    // A read-only summary in a glass dialog (what an expense will record).
    s += QStringLiteral("QFrame[uiRole=\"expenseSummary\"] { background: rgba(255, 255, 255, 150);"
                        " border: 1px solid %1; border-radius: 14px; }")
             .arg(css(alphaF(Glass::ink, 0.08)));
    // The glass kit's fields.
    s += glassFieldRules(QStringLiteral("QLineEdit[uiRole=\"glassField\"]"), QMargins(1, 1, 1, 1));
    // The glass kit's drop-downs: the field's look and a white list. The
    // month list has no arrow; a dialog's drop-down keeps it and lists below
    // itself without inner padding (which would cut its last entry).
    const auto glassCombo = [](const QString &role, QMargins padding, QString own) {
        const QString selector = QStringLiteral("QComboBox[uiRole=\"%1\"]").arg(role);
        return glassFieldRules(selector, padding)
            + QStringLiteral("%1::drop-down { border: none; width: 28px; }"
                             "%1 QAbstractItemView { background: white; color: %2; border: 1px solid %3;"
                             " selection-background-color: %4; selection-color: %2; outline: none; }")
                  .arg(selector, QStringLiteral("rgba(2, 47, 64, 255)"), css(alphaF(Glass::ink, 0.1)),
                       css(alphaF(Glass::accent, 0.18)))
            + own.replace(QLatin1String("@"), selector);
    };
    s += glassCombo(QStringLiteral("glassMonth"), QMargins(12, 14, 32, 14),
                    QStringLiteral("@::down-arrow { image: none; width: 0; height: 0; }"
                                   "@ QAbstractItemView { border-radius: 10px; padding: 4px; }"));
    s += glassCombo(QStringLiteral("glassChoice"), QMargins(14, 11, 32, 11),
                    QStringLiteral("@ { combobox-popup: 0; } @ QAbstractItemView::item { padding: 6px 10px; min-height: 22px; }"));
    s += QStringLiteral("QLabel[uiRole=\"floatLabel\"] { color: palette(button-text); background: palette(button); border-radius: 6px; padding: 0 4px; }");
    // The image viewer.
    s += QStringLiteral("QWidget[uiRole=\"viewerCard\"] { background: %1; border-radius: 14px; }"
                        "QWidget[uiRole=\"viewerBar\"] { background: %2; border-top-left-radius: 14px; border-top-right-radius: 14px; }"
                        "QWidget[uiRole=\"viewerGradientBar\"] { background: qlineargradient(x1:0,y1:0,x2:1,y2:1, stop:0 palette(button), stop:1 palette(mid));"
                        " border-top-left-radius: 14px; border-top-right-radius: 14px; }")
             .arg(css(Viewer::panel), css(primary));
    s += recordKitRules();

    // Search fields (SearchField's looks).
    s += QStringLiteral("QLineEdit[uiRole=\"drawerSearch\"] { background: rgba(255,255,255,0.16); border: 1px solid rgba(255,255,255,0.30);"
                        " border-radius: 12px; color: white; font-size: 14px; padding: 0 6px; selection-background-color: rgba(255,255,255,0.35); }"
                        "QLineEdit[uiRole=\"drawerSearch\"]:focus { border: 1px solid rgba(255,255,255,0.75); }");

    s += QStringLiteral("QToolButton[uiRole=\"paletteBack\"] { border: none; border-radius: 21px; background: rgba(255,255,255,0.16); }"
                        "QToolButton[uiRole=\"paletteBack\"]:hover { background: rgba(255,255,255,0.28); }"
                        "QToolButton[uiRole=\"paletteBack\"]:pressed { background: rgba(255,255,255,0.36); }"
                        "QLabel[uiRole=\"softCircle\"] { background: palette(button); border-radius: 52px; }"
                        "QScrollArea[uiRole=\"paletteResults\"], QScrollArea[uiRole=\"paletteResults\"] > QWidget > QWidget { background: transparent; }"
                        "QScrollArea[uiRole=\"paletteResults\"] QScrollBar:vertical { background: transparent; width: 12px; margin: 6px 3px; }"
                        "QScrollArea[uiRole=\"paletteResults\"] QScrollBar::handle:vertical { background: rgba(15,23,42,0.18); border-radius: 3px; min-height: 48px; }"
                        "QScrollArea[uiRole=\"paletteResults\"] QScrollBar::handle:vertical:hover { background: rgba(15,23,42,0.32); }"
                        "QScrollArea[uiRole=\"paletteResults\"] QScrollBar::add-line:vertical, QScrollArea[uiRole=\"paletteResults\"] QScrollBar::sub-line:vertical { height: 0; }"
                        "QScrollArea[uiRole=\"paletteResults\"] QScrollBar::add-page:vertical, QScrollArea[uiRole=\"paletteResults\"] QScrollBar::sub-page:vertical { background: none; }");
    for (BusinessKind kind : {BusinessKind::Gym, BusinessKind::Hotel, BusinessKind::Institute, BusinessKind::Library})
        s += QStringLiteral("QLineEdit[uiRole=\"paletteSearch\"][brand=\"%1\"] { background: white; border: none; border-radius: 14px;"
                            " padding: 0 10px; font-size: 15px; color: %2; selection-background-color: %3; }")
                 .arg(BusinessKinds::category(kind), css(text), css(paletteBrand(kind).accent));
    s += QStringLiteral("QLineEdit[uiRole=\"tutorialSearch\"] { background: white; border: 2px solid %1; border-radius: 25px;"
                        " padding: 12px 20px; font-size: 15px; }"
                        "QLineEdit[uiRole=\"tutorialSearch\"]:focus { border-color: %2; }")
             .arg(css(QColor(0xBD, 0xBD, 0xBD)), css(primary));

    // Scroll areas that show what lies under them, with a slim bar.
    s += QStringLiteral("QScrollArea[uiRole=\"drawerMenu\"], QScrollArea[uiRole=\"drawerMenu\"] > QWidget > QWidget { background: transparent; }"
                        "QScrollArea[uiRole=\"drawerMenu\"] QScrollBar:vertical { background: transparent; width: 6px; margin: 4px 2px; }"
                        "QScrollArea[uiRole=\"drawerMenu\"] QScrollBar::handle:vertical { background: rgba(255,255,255,0.35); border-radius: 3px; min-height: 24px; }"
                        "QScrollArea[uiRole=\"drawerMenu\"] QScrollBar::add-line:vertical, QScrollArea[uiRole=\"drawerMenu\"] QScrollBar::sub-line:vertical { height: 0; }"
                        "QScrollArea[uiRole=\"drawerMenu\"] QScrollBar::add-page:vertical, QScrollArea[uiRole=\"drawerMenu\"] QScrollBar::sub-page:vertical { background: transparent; }"
                        "QScrollBar[uiRole=\"glassBar\"]:vertical { background: transparent; width: 10px; margin: 4px 2px 4px 2px; }"
                        "QScrollBar[uiRole=\"glassBar\"]::handle:vertical { background: %1; border-radius: 3px; min-height: 32px; }"
                        "QScrollBar[uiRole=\"glassBar\"]::handle:vertical:hover { background: %2; }"
                        "QScrollBar[uiRole=\"glassBar\"]::add-line:vertical, QScrollBar[uiRole=\"glassBar\"]::sub-line:vertical { height: 0; }"
                        "QScrollBar[uiRole=\"glassBar\"]::add-page:vertical, QScrollBar[uiRole=\"glassBar\"]::sub-page:vertical { background: transparent; }")
             .arg(css(alpha(Glass::ink, 56)), css(alpha(Glass::ink, 96)));
    for (int bar : {6, 8})
        s += QStringLiteral("QScrollArea[uiRole=\"siteScroll\"][bar=\"%1\"] { background: transparent; }"
                            "QScrollArea[uiRole=\"siteScroll\"][bar=\"%1\"] > QWidget > QWidget { background: transparent; }"
                            "QScrollArea[uiRole=\"siteScroll\"][bar=\"%1\"] QScrollBar:vertical { background: transparent; width: %1px; }"
                            "QScrollArea[uiRole=\"siteScroll\"][bar=\"%1\"] QScrollBar::handle:vertical { background: rgba(255, 255, 255, 60); border-radius: %2px; min-height: 30px; }"
                            "QScrollArea[uiRole=\"siteScroll\"][bar=\"%1\"] QScrollBar::add-line, QScrollArea[uiRole=\"siteScroll\"][bar=\"%1\"] QScrollBar::sub-line { height: 0; }")
                 .arg(bar)
                 .arg(bar / 2);

    // A kind's floating search button.
    for (BusinessKind kind : {BusinessKind::Gym, BusinessKind::Hotel, BusinessKind::Institute, BusinessKind::Library}) {
        const Brand b = shellBrand(kind);
        s += QStringLiteral("QToolButton[uiRole=\"fab\"][brand=\"%1\"] { background: %2; border: none; border-radius: 28px; }"
                            "QToolButton[uiRole=\"fab\"][brand=\"%1\"]:hover { background: %3; }")
                 .arg(BusinessKinds::category(kind), css(b.dark), css(b.accent));
    }
    return s + screenRoleRules();
}

// The screens' own looks.
QString screenRoleRules()
{
    using namespace Tokens;
    QString s;
    // Lists whose cards lie on the page's own background.
    s += QStringLiteral("QListView[uiRole=\"clearList\"] { background: transparent; }"
                        "QToolButton[uiRole=\"plainMenuButton\"] { background: transparent; border: none; border-radius: 18px; padding: 6px; }"
                        "QToolButton[uiRole=\"plainMenuButton\"]:hover { background: rgba(255,255,255,0.18); }"
                        "QToolButton[uiRole=\"plainMenuButton\"]:pressed, QToolButton[uiRole=\"plainMenuButton\"]:open { background: rgba(255,255,255,0.3); }"
                        "QToolButton[uiRole=\"plainMenuButton\"]::menu-indicator { image: none; }"
                        "QScrollArea[uiRole=\"clearScroll\"], QScrollArea[uiRole=\"clearScroll\"] > QWidget > QWidget { background: transparent; }");

    // The notification feed's menu: a white rounded sheet, roomy entries.
    s += QStringLiteral("QMenu[uiRole=\"feedMenu\"] { background: white; border: 1px solid %1; border-radius: 12px; padding: 6px; }"
                        "QMenu[uiRole=\"feedMenu\"]::item { color: %2; padding: 0 20px 0 8px; min-height: 44px; border-radius: 8px; }"
                        "QMenu[uiRole=\"feedMenu\"]::item:selected { background: %3; }"
                        "QMenu[uiRole=\"feedMenu\"]::icon { padding-left: 10px; }")
             .arg(css(border), css(text), css(alpha(Notifications::primary, 20)));
    // The notification feed.
    s += QStringLiteral("QLabel[uiRole=\"unreadPill\"] { color: white; background: %1; border-radius: 9px; padding: 1px 8px; }"
                        "QLabel[uiRole=\"unreadDot\"] { background: %1; border-radius: 4px; }"
                        "QWidget[uiRole=\"unreadBanner\"] { background: %2; }"
                        "QPushButton[uiRole=\"markAllButton\"] { color: %3; font-weight: 600; border: none; padding: 6px 10px; }"
                        "QPushButton[uiRole=\"markAllButton\"]:hover { background: %4; border-radius: 8px; }"
                        "QWidget[uiRole=\"dangerIconCircle\"] { background: %5; border-radius: 22px; }"
                        "QPushButton[uiRole=\"glassCancel\"] { color: %6; border: none; padding: 10px 16px; font-weight: 600; }")
             .arg(css(Notifications::accent), css(alpha(Notifications::primary, 20)), css(Notifications::primary),
                  css(alpha(Notifications::primary, 25)), css(alpha(alert, 26)), css(Notifications::cancelText));

    // The invoice screens: period chips, the totals panel, notices, text boxes.
    s += QStringLiteral("QPushButton[uiRole=\"invoiceChip\"] { color: %1; background: %2; border: 1px solid %3;"
                        " border-radius: 16px; padding: 6px 16px; font-weight: 600; }"
                        "QPushButton[uiRole=\"invoiceChip\"]:checked { color: white; border: none;"
                        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %4, stop:1 %5); font-weight: 700; }"
                        "QWidget[uiRole=\"invoiceTotals\"] { background: %6; border: 1px solid %3; border-radius: 14px; }"
                        "QLabel[uiRole=\"invoiceNotice\"] { color: %7; background: %8; border: 1px solid %9;"
                        " border-radius: 12px; padding: 10px; }"
                        "QPlainTextEdit[uiRole=\"invoiceText\"] { background: %2; border: 1px solid %3; border-radius: 14px;"
                        " padding: 6px; color: %1; }"
                        "QPlainTextEdit[uiRole=\"invoiceText\"]:focus { border: 1px solid %4; }"
                        "QDateEdit[uiRole=\"invoiceText\"] { background: %2; border: 1px solid %3; border-radius: 12px;"
                        " padding: 4px 10px; color: %1; }"
                        "QPushButton[uiRole=\"invoiceText\"] { color: %4; background: %10; border: none; border-radius: 12px;"
                        " padding: 8px 14px; font-weight: 600; }"
                        "QPushButton[uiRole=\"invoiceText\"]:disabled { color: %11; }")
             .arg(css(Invoices::ink), css(alpha(white, 170)), css(alpha(Invoices::indigo, 60)), css(Invoices::indigoDeep),
                  css(Invoices::violet), css(Invoices::panel), css(Invoices::noticeText), css(alpha(Invoices::notice, 190)),
                  css(alpha(Invoices::partial, 90)))
             .arg(css(alpha(Invoices::indigo, 22)), css(outline));

    // The video tutorials.
    s += QStringLiteral("QWidget[uiRole=\"tutorialPage\"] { background: %1; }"
                        "QWidget[uiRole=\"tutorialSpinnerFrame\"] { background: %2; border-radius: 12px; }"
                        "QToolButton[uiRole=\"filledRound\"] { background: palette(button); border: none; }")
             .arg(css(Tutorials::page), css(alpha(white, 50)));
    for (int side : {40, 50})
        s += QStringLiteral("QToolButton[uiRole=\"filledRound\"][side=\"%1\"] { border-radius: %2px; }").arg(side).arg(side / 2);

    // Referrals.
    s += QStringLiteral("QToolButton[uiRole=\"referralClose\"] { background: %1; border-radius: 18px; }"
                        "QLabel[uiRole=\"referralPicture\"] { background: %2; border-radius: 18px; color: %3; }"
                        "QPushButton[uiRole=\"clearFiltersText\"] { color: %4; font-weight: 600; border: none; padding: 8px; }")
             .arg(css(alpha(Glass::ink, 200)), css(alpha(white, 128)), css(Glass::ink), css(Referrals::teal));

    // Prompts: their buttons (coloured by the caller), panels and badges.
    s += QStringLiteral("QPushButton[uiRole=\"promptFilled\"] { background: palette(button); color: white; border: none; border-radius: 12px;"
                        " font-weight: 700; font-size: 14px; padding: 0 18px; }"
                        "QPushButton[uiRole=\"promptFilled\"]:hover { background: palette(midlight); }"
                        "QPushButton[uiRole=\"promptFilled\"]:disabled { background: %1; color: %2; }"
                        "QPushButton[uiRole=\"promptText\"] { background: transparent; color: palette(button-text); border: none; border-radius: 10px;"
                        " font-weight: 600; font-size: 14px; padding: 0 14px; }"
                        "QPushButton[uiRole=\"promptText\"]:hover { background: palette(midlight); }"
                        "QPushButton[uiRole=\"promptText\"]:disabled { color: %3; }"
                        "QFrame[uiRole=\"promptDivider\"] { background: %4; border: none; }")
             .arg(css(Prompts::disabledFill), css(Prompts::disabledText), css(Prompts::quietText), css(Prompts::divider));
    s += QStringLiteral("QLabel[uiRole=\"versionChip\"] { color: %1; border-radius: 12px; padding: 6px 14px; background: %2; }"
                        "QLabel[uiRole=\"latestVersionChip\"] { color: white; border-radius: 12px; padding: 6px 14px;"
                        " background: qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 %3,stop:1 %4); }"
                        "QWidget[uiRole=\"notesBox\"] { background: %5; border-radius: 14px; }")
             .arg(css(Glass::ink), css(alphaF(Prompts::teal, 0.12)), css(Prompts::teal), css(Prompts::mint), css(alphaF(Prompts::teal, 0.08)));
    s += QStringLiteral("QWidget[uiRole=\"appUpdatePage\"] { background: %1; }"
                        "QWidget[uiRole=\"appUpdateBar\"] { background: %2; }"
                        "QWidget[uiRole=\"checkingBadge\"] { background: %3; border-radius: 42px; }"
                        "QProgressBar[uiRole=\"updateProgress\"] { background: %4; border: none; border-radius: 4px; }"
                        "QProgressBar[uiRole=\"updateProgress\"]::chunk { background: %2; border-radius: 4px; }"
                        "QWidget[uiRole=\"upToDateBox\"] { background: %5; border: 1px solid %6; border-radius: 14px; }")
             .arg(css(Prompts::updatePage), css(Prompts::updatePurple), css(alphaF(Prompts::updatePurple, 0.12)), css(Prompts::updateTrack),
                  css(Prompts::upToDateFill), css(Prompts::upToDateBorder));
    // The consent rows: coloured by the caller's accent.
    s += QStringLiteral("QWidget[uiRole=\"consentIconTile\"] { background: palette(button); border-radius: 12px; }"
                        "QCheckBox[uiRole=\"consentCheck\"]::indicator { width: 20px; height: 20px; border-radius: 5px; border: 2px solid %1; background: white; }"
                        "QCheckBox[uiRole=\"consentCheck\"]::indicator:checked { border-color: palette(mid); background: palette(button); image: none; }"
                        "QWidget[uiRole=\"consentRow\"] { background: %2; border: 1.5px solid %3; border-radius: 14px; }"
                        "QWidget[uiRole=\"consentRow\"][on=\"true\"] { background: palette(button); border: 1.5px solid palette(mid); }")
             .arg(css(Prompts::quietText), css(Prompts::rowFill), css(Prompts::disabledFill));
    // Special offers.
    s += QStringLiteral("QWidget[uiRole=\"offerBadge\"] { background: %1; border-radius: 23px; }"
                        "QPushButton[uiRole=\"offerCloseButton\"] { background: transparent; color: %2; border: 1.5px solid %3; border-radius: 14px;"
                        " font-weight: 700; font-size: 14px; }"
                        "QPushButton[uiRole=\"offerCloseButton\"]:hover { background: %4; }"
                        "QLabel[uiRole=\"discountBadge\"] { color: white; border-radius: 16px; padding: 6px 18px;"
                        " background: qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 %2,stop:1 %5); }"
                        "QPushButton[uiRole=\"offerCodeChip\"] { background: %6; border: 1.3px solid %5; border-radius: 14px; }"
                        "QWidget[uiRole=\"offersBar\"] { background: qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 %7,stop:1 %8); border-bottom: 1px solid %9; }")
             .arg(css(alpha(white, 40)), css(Glass::ink), css(alphaF(Glass::ink, 0.35)), css(alpha(Glass::ink, 12)), css(Prompts::mint),
                  css(alpha(white, 190)), css(white), css(Prompts::offerBarEnd), css(alpha(Glass::ink, 18)));
    s += QStringLiteral("QPushButton[uiRole=\"offersBack\"] { background: %1; color: %2; border: 1px solid %3; border-radius: 19px;"
                        " font-weight: 700; font-size: 14px; }"
                        "QPushButton[uiRole=\"offersBack\"]:hover { background: white; }")
             .arg(css(alpha(white, 245)), css(Glass::ink), css(alpha(Glass::ink, 30)));

    // The dashboards: pills coloured by the dashboard, the refresh prompt, states, the QR dialog.
    s += QStringLiteral("QPushButton[uiRole=\"pillFilled\"] { background: palette(button); color: white; border: none; border-radius: 10px;"
                        " padding: 6px 16px; font-weight: 700; }"
                        "QPushButton[uiRole=\"pillFilled\"]:disabled { background: %1; }"
                        "QPushButton[uiRole=\"pillText\"] { background: transparent; color: palette(button-text); border: none; padding: 6px 12px; font-weight: 600; }"
                        "QWidget[uiRole=\"stalePrompt\"] { background: %2; border: 1px solid %3; border-radius: 16px; }"
                        "QWidget[uiRole=\"dashboardState\"] { background: white; border: 1px solid %4; border-radius: 22px; }"
                        "QLabel[uiRole=\"qrBand\"] { color: white; font-weight: 800; font-size: 15px; padding: 12px 14px; border-radius: 14px;"
                        " background: qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 palette(button),stop:1 palette(mid)); }"
                        "QLabel[uiRole=\"qrImage\"] { background: %5; border-radius: 12px; color: %6; }")
             .arg(css(Dashboard::pillDisabled), css(Dashboard::staleWash), css(alphaF(Dashboard::sun, 0.35)), css(Dashboard::stateBorder),
                  css(Dashboard::qrWell), css(Glass::grey));

    // The public site: the home page's header, its skip button, and its cards' pill and rule in the card's colours.
    s += QStringLiteral("QWidget[uiRole=\"siteHeader\"] { background: %1; border-bottom: 1px solid %2; }"
                        "QPushButton[uiRole=\"skipButton\"] { color: %3; background: transparent; border: none; font-size: 15px; padding: 8px 12px; }"
                        "QPushButton[uiRole=\"skipButton\"]:hover { color: white; }"
                        "QLabel[uiRole=\"cardPill\"] { color: palette(button-text); background: transparent;"
                        " background: qlineargradient(x1:0,y1:0,x2:1,y2:0, stop:0 palette(button), stop:1 palette(midlight));"
                        " border: 1px solid palette(mid); border-radius: 14px; padding: 5px 14px; }"
                        "QWidget[uiRole=\"gradientRule\"] { background: qlineargradient(x1:0,y1:0,x2:1,y2:0, stop:0 palette(button), stop:1 palette(mid)); }")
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
    s += QStringLiteral("QMenu[uiRole=\"siteMenuDark\"] { background: palette(button); border: 1px solid %1; border-radius: 14px; padding: 6px; }"
                        "QMenu[uiRole=\"siteMenuDark\"]::item { color: white; padding: 0 18px 0 10px; min-height: 48px; border-radius: 8px; }"
                        "QMenu[uiRole=\"siteMenuDark\"]::item:selected { background: %2; }"
                        "QMenu[uiRole=\"siteMenuLight\"] { background: white; border: 1px solid %3; border-radius: 4px; padding: 8px 0; }"
                        "QMenu[uiRole=\"siteMenuLight\"]::item { color: %4; padding: 0 24px 0 12px; min-height: 48px; }"
                        "QMenu[uiRole=\"siteMenuLight\"]::item:selected { background: %5; }")
             .arg(css(alpha(white, 38)), css(alpha(white, 26)), css(alpha(black, 30)), css(Public::lightText), css(alpha(black, 20)));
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
    s += QStringLiteral("QWidget[uiRole=\"gradientDot\"] { background: qlineargradient(x1:0,y1:0,x2:1,y2:1, stop:0 palette(button), stop:1 palette(mid)); }"
                        "QLabel[uiRole=\"stepBadge\"] { color: white; font-weight: 700; font-size: 13px; border-radius: 9px;"
                        " background: qlineargradient(x1:0,y1:0,x2:1,y2:0, stop:0 palette(button), stop:1 palette(mid)); }"
                        "QPushButton[uiRole=\"socialIcon\"] { background: qlineargradient(x1:0,y1:0,x2:1,y2:1, stop:0 palette(button), stop:1 palette(midlight));"
                        " border: none; }"
                        "QPushButton[uiRole=\"socialIcon\"][outlined=\"true\"] { border: 1px solid palette(mid); }");
    for (int side : {5, 6})
        s += QStringLiteral("QWidget[uiRole=\"gradientDot\"][side=\"%1\"] { border-radius: %2px; }").arg(side).arg(side / 2);
    for (int side : {38, 40})
        s += QStringLiteral("QPushButton[uiRole=\"socialIcon\"][side=\"%1\"] { border-radius: %2px; }").arg(side).arg(side / 2);

    // The account screens.
    s += QStringLiteral("QLabel[uiRole=\"accountBadge\"] { background: %1; }").arg(css(primarySoft));
    for (int side : {44, 56, 64})
        s += QStringLiteral("QLabel[uiRole=\"accountBadge\"][side=\"%1\"] { border-radius: %2px; }").arg(side).arg(side / 2);
    s += QStringLiteral("QFrame[uiRole=\"captchaBox\"] { background: %1; border: 1px solid %2; border-radius: 10px; }"
                        "QLabel[uiRole=\"captchaMessage\"] { color: %3; font-size: 16px; font-weight: 600; letter-spacing: 3px; }"
                        "QLabel[uiRole=\"captchaError\"] { color: %4; font-size: 12px; }"
                        "QFrame[uiRole=\"noticeBox\"] { background: palette(button); border: 1px solid palette(mid); border-radius: 10px; }"
                        "QPushButton[uiRole=\"choiceChip\"] { background: white; color: palette(button-text); border: 1px solid palette(mid);"
                        " border-radius: 16px; padding: 6px 14px; font-weight: 600; }"
                        "QPushButton[uiRole=\"choiceChip\"]:checked { background: palette(button); color: white; border-color: palette(button); }")
             .arg(css(pageTint), css(Account::fieldBorder), css(hint), css(error));
    s += QStringLiteral("QWidget[uiRole=\"blockedDetailBadge\"] { background: %1; border-radius: 20px; }"
                        "QWidget[uiRole=\"blockedDivider\"] { background: %2; }"
                        "QToolButton[uiRole=\"blockedViewerClose\"] { background: %3; border: none; border-radius: 22px; }"
                        "QToolButton[uiRole=\"blockedViewerClose\"]:hover { background: %4; }"
                        "QToolButton[uiRole=\"blockedRefresh\"] { background: %5; border: 1px solid %6; border-radius: 20px; }"
                        "QToolButton[uiRole=\"blockedRefresh\"]:hover { background: white; }")
             .arg(css(alphaF(Glass::accent, 0.14)), css(alphaF(Glass::ink, 0.07)), css(alpha(white, 46)), css(alpha(white, 80)),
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
    return s;
}

// Rules that reach into a whole subtree (a flow's backdrop and everything in
// it) or under any widget (`*`, `QWidget` as the last part). In the
// application sheet the style engine would try them on every widget of the
// program (it files rules by the class of their last part, and every widget
// is a QWidget); on the one widget carrying the role (subtreeRoles) they are
// tried only on what lies inside it.
QString subtreeRules()
{
    using namespace Tokens;
    QString s;
    // The glass date picker.
    s += QStringLiteral("QCalendarWidget[uiRole=\"glassCalendar\"] QWidget { alternate-background-color: white; }"
                        "QCalendarWidget[uiRole=\"glassCalendar\"] QAbstractItemView { background: white; color: %1; border-radius: 12px;"
                        " selection-background-color: %2; selection-color: white; outline: none; }"
                        "QCalendarWidget[uiRole=\"glassCalendar\"] QAbstractItemView:disabled { color: %3; }"
                        "QCalendarWidget[uiRole=\"glassCalendar\"] QWidget#qt_calendar_navigationbar { background: transparent; }"
                        "QCalendarWidget[uiRole=\"glassCalendar\"] QToolButton { color: %1; background: transparent; border: none;"
                        " font-weight: 600; padding: 4px 8px; border-radius: 8px; }"
                        "QCalendarWidget[uiRole=\"glassCalendar\"] QToolButton:hover { background: rgba(2, 47, 64, 16); }")
             .arg(css(Glass::ink), css(Glass::accent), css(alphaF(Glass::slate, 0.3)));

    // The sign-in form and its scroll area.
    s += QStringLiteral("QScrollArea[uiRole=\"loginScroll\"] { background: transparent; }"
                        "QScrollArea[uiRole=\"loginScroll\"] QScrollBar:vertical { width: 10px; background: transparent; margin: 16px 4px 16px 0; }"
                        "QScrollArea[uiRole=\"loginScroll\"] QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 48px; }"
                        "QScrollArea[uiRole=\"loginScroll\"] QScrollBar::handle:vertical:hover { background: %2; }"
                        "QScrollArea[uiRole=\"loginScroll\"] QScrollBar::add-line:vertical, QScrollArea[uiRole=\"loginScroll\"] QScrollBar::sub-line:vertical { height: 0; }"
                        "QScrollArea[uiRole=\"loginScroll\"] QScrollBar::add-page:vertical, QScrollArea[uiRole=\"loginScroll\"] QScrollBar::sub-page:vertical { background: transparent; }")
             .arg(css(Account::scrollHandle), css(Account::scrollHandleHover));
    {
        const QString f = QStringLiteral("QWidget[uiRole=\"loginForm\"] ");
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
        const QString b = QStringLiteral("QWidget[uiRole=\"authBackdrop\"] ");
        using namespace Account::Auth;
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
            return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'g', 2);
        };
        const QString b = QStringLiteral("QWidget[uiRole=\"registerBackdrop\"] ");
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
    return s;
}

// Set while the application sheet waits for the first frame: widgets made
// before it take their roles' rules from it once it is set.
bool sheetPending = false;

bool appHasRoleRules()
{
    if (sheetPending)
        return true;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    return app && app->styleSheet().contains(kRolesMark);
}

// The roles whose rules are subtreeRules(): the widget carrying one always
// carries its rules itself.
bool isSubtreeRole(const QString &role)
{
    static const QSet<QString> roles{QStringLiteral("glassCalendar"), QStringLiteral("loginScroll"), QStringLiteral("loginForm"),
                                     QStringLiteral("authBackdrop"), QStringLiteral("registerBackdrop"), QStringLiteral("registerDisc")};
    return roles.contains(role);
}

// The rules of one role, for a process that never installed the application
// sheet (tests and tools that skip apply()) and for the subtree roles: there
// the widget carries them.
QString rulesOf(const QString &role)
{
    static QHash<QString, QString> cache;
    if (const auto it = cache.constFind(role); it != cache.constEnd())
        return *it;
    const QString mark = QStringLiteral("[uiRole=\"%1\"]").arg(role);
    QString out;
    const QString all = isSubtreeRole(role) ? subtreeRules() : roleRules().mid(kRolesMark.size());
    for (const QString &block : all.split(QLatin1Char('}'), Qt::SkipEmptyParts))
        if (block.section(QLatin1Char('{'), 0, 0).contains(mark))
            out += block.trimmed() + QLatin1Char('}');
    cache.insert(role, out);
    return out;
}

void repolish(QWidget *widget)
{
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}

} // namespace

Tokens::Brand Tokens::shellBrand(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Gym: return {QColor(0x1E, 0x3A, 0x8A), QColor(0x25, 0x63, 0xEB)};
    case BusinessKind::Institute: return {primaryDark, primary};
    case BusinessKind::Hotel: return {QColor(0x00, 0x4D, 0x40), QColor(0x00, 0x89, 0x7B)};
    case BusinessKind::Library: return {QColor(0x31, 0x1B, 0x92), QColor(0x5E, 0x35, 0xB1)};
    }
    return {primaryDark, primary};
}

Tokens::Brand Tokens::paletteBrand(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Gym: return {QColor(0xBF, 0x36, 0x0C), QColor(0xEF, 0x6C, 0x00)};
    case BusinessKind::Hotel: return {QColor(0x00, 0x4D, 0x40), QColor(0x00, 0x89, 0x7B)};
    case BusinessKind::Institute: return {primaryDark, primary};
    case BusinessKind::Library: return {QColor(0x31, 0x1B, 0x92), QColor(0x5E, 0x35, 0xB1)};
    }
    return {primaryDark, primary};
}

QString Theme::styleSheet() { return baseRules() + roleRules() + accentRules(Tokens::Records::blue); }

namespace {

void applyPalette(QApplication &app)
{
    app.setStyle(QStringLiteral("Fusion"));
    QPalette p = app.palette();
    p.setColor(QPalette::Window, Tokens::page);
    p.setColor(QPalette::Base, Tokens::page);
    p.setColor(QPalette::AlternateBase, Tokens::pageTint);
    p.setColor(QPalette::WindowText, Tokens::text);
    p.setColor(QPalette::Text, Tokens::text);
    p.setColor(QPalette::ButtonText, Tokens::text);
    p.setColor(QPalette::Button, Tokens::pageTint);
    p.setColor(QPalette::Highlight, Tokens::primary);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, Tokens::primary);
    p.setColor(QPalette::PlaceholderText, Tokens::mutedText);
    app.setPalette(p);
}

// Sets the sheet after the window's first paint, from the event loop, so
// that the paint and its flush to the screen come first.
class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(QApplication &app, QWidget *window)
        : QObject(window)
        , m_app(&app)
        , m_window(window)
    {
        // The window itself may get no paint of its own under opaque pages.
        app.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a paint on screen counts: pages also paint into pictures
        // (grab()) before the window shows.
        if (event->type() != QEvent::Paint || m_posted || !watched->isWidgetType()
            || static_cast<QWidget *>(watched)->window() != m_window || !m_window->windowHandle()
            || !m_window->windowHandle()->isExposed())
            return false;
        m_posted = true;
        m_app->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { applySheet(); });
        return false;
    }

    void applySheet()
    {
        sheetPending = false;
        if (m_app)
            m_app->setStyleSheet(Theme::styleSheet());
        deleteLater();
    }

private:
    QPointer<QApplication> m_app;
    QWidget *m_window;
    bool m_posted = false;
};

} // namespace

void Theme::apply(QApplication &app)
{
    applyPalette(app);
    app.setStyleSheet(styleSheet());
}

void Theme::applyAfterFirstFrame(QApplication &app, QWidget *window)
{
    applyPalette(app);
    if (!window) {
        app.setStyleSheet(styleSheet());
        return;
    }
    sheetPending = true;
    new FirstPaintWatch(app, window);
}

void Theme::setText(QWidget *widget, Tokens::TextStyle style, const QColor &color)
{
    QFont f = widget->font();
    if (style.pt > 0)
        f.setPointSizeF(style.pt);
    else if (style.px > 0)
        f.setPixelSize(qRound(style.px));
    f.setWeight(style.weight);
    widget->setFont(f);
    if (!color.isValid())
        return;
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    widget->setPalette(p);
}

void Theme::setStyleRole(QWidget *widget, const QString &role)
{
    // A plain widget paints a rule's background only when asked to; the
    // others (frames, labels, fields, buttons) paint it themselves, and a
    // translucent background would be painted twice.
    if (widget->metaObject() == &QWidget::staticMetaObject)
        widget->setAttribute(Qt::WA_StyledBackground);
    widget->setProperty("uiRole", role);
    if (isSubtreeRole(role) || !appHasRoleRules())
        widget->setStyleSheet(rulesOf(role));
    repolish(widget);
}

void Theme::setBrand(QWidget *widget, BusinessKind kind)
{
    widget->setProperty("brand", BusinessKinds::category(kind));
    repolish(widget);
}

void Theme::setRoleColors(QWidget *widget, const QColor &background, const QColor &hover, const QColor &border, const QColor &text)
{
    // Computed colours: the role's rules with the colours filled in, on the widget.
    QString rules = rulesOf(widget->property("uiRole").toString());
    const std::pair<const char *, QColor> fills[] = {{"palette(button-text)", text},
                                                     {"palette(midlight)", hover},
                                                     {"palette(button)", background},
                                                     {"palette(mid)", border}};
    for (const auto &[name, color] : fills)
        if (color.isValid())
            rules.replace(QLatin1String(name), css(color));
    widget->setStyleSheet(rules);
}

void Theme::setAccent(QWidget *page, const Tokens::Accent &accent)
{
    // The default accent's rules are in the application sheet; another
    // accent, or a process without that sheet, carries its rules on the page
    // (beside the page's own role's rules there).
    const bool inApp = appHasRoleRules();
    const QString role = page->property("uiRole").toString();
    QString rules = inApp || role.isEmpty() ? QString() : rulesOf(role);
    if (!inApp || !(accent == Tokens::Records::blue))
        rules += accentRules(accent);
    if (page->styleSheet() != rules)
        page->setStyleSheet(rules);
}

#include "theme.h"
#include "calendar_parts.h"
#include "placeholder_tips.h"
#include "sheet_caches.h"

#include "start_look.h"
#include "ui/theme_looks.h"

#include <QApplication>
#include <QCalendarWidget>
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

using ThemeLooks::alphaF;
using ThemeLooks::css;
using Tokens::alpha;

// A colour at an opacity over white, as one solid colour: a see-through
// border is drawn side by side with its corners, darker where they overlap.
QColor solidOnWhite(const QColor &c, qreal a)
{
    const auto mix = [a](int part) { return qRound(255 + (part - 255) * a); };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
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
        .arg(selector, fade(Qt::white, 0.65), fade(Tokens::Glass::ink, 0.10), pad(padding, 0), fade(Tokens::Glass::ink, 1),
             fade(Tokens::Glass::accent, 1), pad(padding, 1), fade(Tokens::Glass::error, 0.8), fade(Tokens::Glass::error, 1))
        .arg(fade(Tokens::Glass::slate, 0.5));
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
                        // A frosted card on a page of soft spots: white from 80 % to 45 %, its rim at 90 %.
                        "QWidget[uiRole=\"glassSection\"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                        " stop:0 rgba(255,255,255,204), stop:1 rgba(255,255,255,115)); border: 1px solid rgba(255,255,255,230);"
                        " border-radius: 20px; }"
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
                        // Room at the start for the mark a choice holds (ChoiceField::setLeadingMark).
                        "QWidget[uiRole=\"formField\"] QComboBox[leadingMark=\"true\"] { padding-left: 38px; }"
                        "QWidget[uiRole=\"formField\"] QComboBox::drop-down { subcontrol-origin: padding;"
                        " subcontrol-position: center right; width: 26px; border: none; }"
                        // The open list as the box: white, rimmed, its rows padded, no dotted focus frame;
                        // a list under the box (a menu-like popup would not take these rules).
                        "QWidget[uiRole=\"formField\"] QComboBox { combobox-popup: 0; }"
                        "QWidget[uiRole=\"formField\"] QComboBox QAbstractItemView { background: white; border: 1px solid %4;"
                        " outline: none; padding: 4px; }"
                        "QWidget[uiRole=\"formField\"] QComboBox QAbstractItemView::item { padding: 6px 10px; min-height: 22px; }"
                        "QToolButton[uiRole=\"pickerButton\"], QPushButton[uiRole=\"pickerButton\"] { border: 1px solid %4;"
                        " border-radius: 8px; padding: 6px 9px; }"
                        // A file's tile among a form's fields: framed as they are, its words at the left,
                        // grey while it holds no file.
                        "QPushButton[uiRole=\"fileTile\"] { background: white; border: 1px solid %4; border-radius: 8px;"
                        " padding: 8px 10px; font-size: %1px; color: %2; text-align: left; }"
                        "QPushButton[uiRole=\"fileTile\"]:hover { background: %3; }"
                        "QPushButton[uiRole=\"fileTile\"][empty=\"true\"] { color: %5; }")
             .arg(Type::bodySmall.px)
             .arg(css(Forms::ink), css(Forms::readOnlyFill), css(Forms::fieldBorder), css(Forms::hint));
    // Form pages' buttons and tabs.
    s += QStringLiteral("QPushButton[uiRole=\"clearForm\"], QPushButton[uiRole=\"addPhoto\"] { border-radius: 10px; font-weight: 600; }"
                        "QPushButton[uiRole=\"clearForm\"] { padding: 11px; }"
                        "QPushButton[uiRole=\"addPhoto\"] { padding: 8px 14px; }"
                        "QPushButton[uiRole=\"submitWide\"] { padding: 11px; border-radius: 10px; font-weight: 700; }"
                        "QPushButton[uiRole=\"submitLarge\"] { padding: 13px; border-radius: 12px; font-size: %1px; font-weight: 700; }"
                        "QTabWidget[uiRole=\"formTabs\"] QTabBar::tab { padding: 10px 22px; font-size: %2px; font-weight: 600;"
                        // Every tab styled whole: a tab left to the platform draws its box and edge.
                        " background: transparent; border: none; border-bottom: 3px solid transparent; }")
             .arg(Type::body.px)
             .arg(Type::bodySmall.px);
    // Directories: the search row on the header band, the grid of cards.
    s += QStringLiteral("QWidget[uiRole=\"searchRow\"] { background: white; border-radius: 12px; }"
                        "QLineEdit[uiRole=\"searchRowField\"] { border: none; font-size: %1px; padding: 8px 0; background: transparent; }"
                        "QToolButton[uiRole=\"searchRowButton\"] { border: none; padding: 6px 10px; font-size: %1px; color: %2; }"
                        "QToolButton[uiRole=\"searchRowButton\"]:hover { border-radius: 8px; }"
                        "QWidget[uiRole=\"searchBand\"] { background: white; border-bottom: 1px solid %3; }"
                        "QLineEdit[uiRole=\"searchBandField\"] { background: %4; border: 1px solid %3; border-radius: 12px;"
                        " padding: 10px 12px; font-size: %1px; }"
                        "QToolButton[uiRole=\"searchBandButton\"] { background: palette(button); border: none; border-radius: 12px;"
                        " padding: 10px; }"
                        "QToolButton[uiRole=\"searchBandButton\"]:hover { background: palette(midlight); }"
                        "QListView[uiRole=\"recordGrid\"] { background: transparent; }"
                        "QWidget[uiRole=\"productStrip\"] { background: white; border-radius: 12px; }"
                        "QWidget[uiRole=\"productBand\"] { background: palette(button); border-radius: 10px; }")
             .arg(Type::body.px)
             .arg(css(Forms::icon), css(Forms::cardBorder), css(Forms::page));
    // Details: text boxes, the delete buttons, the note after a delete.
    s += QStringLiteral("QLabel[uiRole=\"recordTextBox\"] { background: %1; border-radius: 10px; padding: 12px; }"
                        "QLabel[uiRole=\"recordValueBox\"] { background: %8; border: 1px solid %9; border-radius: 10px;"
                        " padding: 10px 12px; }"
                        "QPushButton[uiRole=\"dangerFilled\"] { background: %2; color: white; border: none; border-radius: 8px;"
                        " padding: 8px 18px; font-weight: 600; }"
                        "QPushButton[uiRole=\"dangerFilled\"]:disabled { background: %3; }"
                        "QPushButton[uiRole=\"dangerOutline\"] { color: %2; border: 1.5px solid %2; border-radius: 10px;"
                        " padding: 8px 20px; background: white; font-weight: 600; }"
                        "QPushButton[uiRole=\"dangerOutline\"]:hover { background: %4; }"
                        // On frosted glass: translucent, so the card shows through.
                        "QPushButton[uiRole=\"dangerGlassOutline\"] { color: %2; border: 1.5px solid %2; border-radius: 12px;"
                        " padding: 8px 20px; background: rgba(255,255,255,90); font-weight: 600; }"
                        "QPushButton[uiRole=\"dangerGlassOutline\"]:hover { background: rgba(255,255,255,160); }"
                        "QLabel[uiRole=\"recordNote\"] { background: %5; border: 1px solid %6; border-radius: 10px; padding: 10px;"
                        " color: %7; }")
             .arg(css(Records::shade), css(error), css(errorEdge), css(errorSoft), css(Records::noteFill),
                  css(Records::noteBorder), css(Records::noteText), css(Forms::page), css(Forms::cardBorder));
    // Hubs.
    s += QStringLiteral("QWidget[uiRole=\"hubCard\"] { border-radius: 18px; }"
                        "QWidget[uiRole=\"welcomePanel\"] { border-radius: 18px; }");
    // The spreadsheet import.
    s += QStringLiteral("QWidget[uiRole=\"importPage\"] { background: %1; }"
                        "QFrame[uiRole=\"importCard\"] { background: white; border: 1px solid %2; border-radius: 12px; }"
                        "QFrame[uiRole=\"importOverlayCard\"] { background: white; border: 1px solid %2; border-radius: 16px; }"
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
    // The list kit's tables: a white card with a shaded header, light rules between rows, no bevelled sections.
    s += QStringLiteral("QTableView[uiRole=\"listTable\"] { background: white; alternate-background-color: %1;"
                        " border: 1px solid %2; border-radius: 10px; gridline-color: %2; selection-background-color: %3;"
                        " selection-color: %4; }"
                        "QTableView[uiRole=\"listTable\"][rowPanels=\"true\"] { background: transparent; border: none; }"
                        "QTableView[uiRole=\"listTable\"] QHeaderView { background: transparent; border: none; }"
                        "QTableView[uiRole=\"listTable\"] QHeaderView::section { background: %1; color: %4; border: none;"
                        " border-bottom: 1px solid %2; border-right: 1px solid %2; padding: 8px 6px; font-weight: 600; }"
                        "QTableView[uiRole=\"listTable\"] QHeaderView::section:last { border-right: none; }"
                        "QTableView[uiRole=\"listTable\"] QTableCornerButton::section { background: %1; border: none; }")
             .arg(css(Records::shade), css(border), css(Tokens::alpha(primary, 40)), css(Forms::ink));
    // A framed box of values on a glass card (a chosen range's days).
    s += QStringLiteral("QWidget[uiRole=\"rangeBox\"] { background: rgba(255,255,255,150); border: 1px solid %1; border-radius: 12px; }")
             .arg(css(Tokens::alpha(Tokens::Glass::ink, 45)));
    // Completing a member's record, chips, dropping a photo.
    s += QStringLiteral("QWidget[uiRole=\"completionBox\"] { background: %1; border: 1px solid %2; border-radius: 14px; }"
                        "QWidget[uiRole=\"completionBox\"][complete=\"true\"] { background: %3; border: 1px solid %4; }"
                        "QLabel[uiRole=\"doneChip\"] { background: %3; border-radius: 10px; padding: 8px 12px; }"
                        "QToolButton[uiRole=\"dropPhoto\"] { color: %5; border: none; font-size: %6px; padding: 4px 8px; }"
                        "QLabel[uiRole=\"accentChip\"] { border-radius: 8px; padding: 2px 8px; }")
             .arg(css(Records::shade), css(GymMembers::openBorder), css(GymMembers::completeFill),
                  css(GymMembers::completeBorder), css(error))
             .arg(Type::body.px);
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
                        // A soft box: no edge but while focused or wrong (one as wide, so nothing moves).
                        "QWidget[uiRole=\"formField\"][softBox=\"true\"] QLineEdit,"
                        " QWidget[uiRole=\"formField\"][softBox=\"true\"] QPlainTextEdit,"
                        " QWidget[uiRole=\"formField\"][softBox=\"true\"] QDateEdit,"
                        " QWidget[uiRole=\"formField\"][softBox=\"true\"] QComboBox { border: 1px solid transparent;"
                        " border-radius: 12px; }"
                        // Narrower at the sides than the framed box: two soft fields abreast keep their hints whole.
                        "QWidget[uiRole=\"formField\"][softBox=\"true\"] QLineEdit { padding-left: 6px; padding-right: 6px; }"
                        "QWidget[uiRole=\"formField\"] QLineEdit:focus, QWidget[uiRole=\"formField\"] QPlainTextEdit:focus,"
                        " QWidget[uiRole=\"formField\"] QDateEdit:focus, QWidget[uiRole=\"formField\"] QSpinBox:focus,"
                        " QWidget[uiRole=\"formField\"] QComboBox:focus { border: 1px solid %5; }"
                        // A field said to be wrong keeps a red edge, focused or not (as wide as
                        // the usual one: nothing moves).
                        "QWidget[uiRole=\"formField\"][fieldError=\"true\"] QLineEdit,"
                        " QWidget[uiRole=\"formField\"][fieldError=\"true\"] QPlainTextEdit,"
                        " QWidget[uiRole=\"formField\"][fieldError=\"true\"] QDateEdit,"
                        " QWidget[uiRole=\"formField\"][fieldError=\"true\"] QSpinBox,"
                        " QWidget[uiRole=\"formField\"][fieldError=\"true\"] QComboBox { border: 1px solid %7; }"
                        // Off while its form is sent: grey words within a light edge, the text kept.
                        "QWidget[uiRole=\"formField\"] QLineEdit:disabled, QWidget[uiRole=\"formField\"] QPlainTextEdit:disabled"
                        " { color: %8; background: %6; border: 1px solid %9; }"
                        "QWidget[uiRole=\"formField\"][softBox=\"true\"] QLineEdit:disabled,"
                        " QWidget[uiRole=\"formField\"][softBox=\"true\"] QPlainTextEdit:disabled { border-color: transparent; }"
                        "QToolButton[uiRole=\"pickerButton\"], QPushButton[uiRole=\"pickerButton\"] { background: %6; }"
                        "QToolButton[uiRole=\"pickerButton\"]:hover, QPushButton[uiRole=\"pickerButton\"]:hover { background: %3; }"
                        "QToolButton[uiRole=\"searchRowButton\"]:hover { background: %3; }")
             .arg(css(a.strong), css(a.bright), css(a.soft), css(Forms::fieldBorder), css(a.main), css(Forms::readOnlyFill),
                  css(error), css(Forms::offInk), css(Forms::offEdge));
    s += QStringLiteral("QPushButton[uiRole=\"clearForm\"], QPushButton[uiRole=\"addPhoto\"] { border: 1.5px solid %1; color: %1;"
                        " background: white; }"
                        "QPushButton[uiRole=\"clearForm\"]:hover { background: %2; }"
                        "QTabWidget[uiRole=\"formTabs\"] QTabBar::tab { color: %3; }"
                        "QTabWidget[uiRole=\"formTabs\"] QTabBar::tab:selected { color: %1; border-bottom: 3px solid %1; }"
                        "QPushButton[uiRole=\"dayChip\"] { border: 1.5px solid %1; color: %1; background: white;"
                        " border-radius: 14px; padding: 5px 12px; font-weight: 600; }"
                        "QPushButton[uiRole=\"dayChip\"]:checked { background: %1; color: white; }"
                        "QPushButton[uiRole=\"dayChip\"]:disabled { border-color: %3; color: %3; }"
                        "QPushButton[uiRole=\"dayChip\"]:checked:disabled { background: %3; color: white; }"
                        // A back button of words on the band, white with the accent's words.
                        "QToolButton[uiRole=\"headerBackWhite\"] { background: white; color: %1; border: none;"
                        " border-radius: 8px; padding: 6px 12px; font-weight: 600; }"
                        "QToolButton[uiRole=\"headerBackWhite\"]:hover { background: %2; }")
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
    return StartLook::textButtonRule()
        + QStringLiteral(
               "QPushButton[kind=\"primary\"] { background: %1; color: white; border: none;"
               "  border-radius: 8px; padding: 10px 20px; font-weight: 600; }"
               // A small tile (a day of a strip) keeps its width for its words.
               "QPushButton[kind=\"primary\"][compact=\"true\"] { padding: 4px 2px; }"
               "QPushButton[kind=\"primary\"]:hover { background: %2; }"
               "QPushButton[kind=\"primary\"]:disabled { background: %3; }"
               // Busy under its white ring: still in its own colour.
               "QPushButton[kind=\"primary\"][working=\"true\"]:disabled { background: %1; }"
               "QPushButton[kind=\"text\"][tone=\"danger\"] { color: %6; }"
               // Off, a text button looks off.
               "QPushButton[kind=\"text\"]:disabled { color: %5; }"
               // A raised-on-hover tool button of no role: a grey tint under the mouse,
               // never the style's own light panel, which hides a white icon on a
               // coloured bar. Roles after this give their own.
               "QToolButton[autoRaise=\"true\"]:hover { background: rgba(128,128,128,0.28); border: none; border-radius: 8px; }"
               "QLabel[role=\"title\"] { font-size: 22px; font-weight: 700; color: %4; }"
               "QLabel[role=\"muted\"] { color: %5; }")
        .arg(css(Tokens::primary), css(Tokens::primaryHover), css(Tokens::primaryDisabled), css(Tokens::primaryDark),
             css(Tokens::mutedText), css(Tokens::error));
}

QString sharedRoleRules();

QString roleRules()
{
    using namespace Tokens;
    // About the rules' size: built in one allocation, not grown by copies.
    QString s;
    s.reserve(40000);
    s += kRolesMark;
    // Round icon buttons: clear, a soft circle on hover; the side sets the radius.
    s += QStringLiteral("QAbstractButton[uiRole=\"round\"] { border: none; background: transparent; }"
                        "QAbstractButton[uiRole=\"round\"]:hover { background: rgba(0,0,0,0.06); }"
                        "QAbstractButton[uiRole=\"round\"][tone=\"ink\"]:hover { background: %1; }"
                        "QAbstractButton[uiRole=\"round\"][tone=\"inkSoft\"]:hover { background: %2; }"
                        "QAbstractButton[uiRole=\"round\"][tone=\"light\"]:hover,"
                        " QAbstractButton[uiRole=\"round\"][tone=\"light\"]:focus { background: rgba(255,255,255,0.18); }")
             .arg(css(alpha(Tokens::Glass::ink, 18)), css(alpha(Tokens::Glass::ink, 16)));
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
             .arg(css(mutedText), css(hover), css(error), css(errorHover), css(Tokens::Glass::slate), css(alpha(Tokens::Glass::ink, 16)));
    // Outlined and filled buttons of sheets.
    s += QStringLiteral("QPushButton[uiRole=\"outlineButton\"] { background: white; color: %1; border: 1px solid %2;"
                        " border-radius: 10px; font-size: 14px; font-weight: 600; }"
                        "QPushButton[uiRole=\"outlineButton\"][compact=\"true\"] { padding: 6px 14px; }"
                        "QPushButton[uiRole=\"outlineButton\"]:hover, QPushButton[uiRole=\"outlineButton\"]:focus { background: %3; }"
                        "QPushButton[uiRole=\"outlineButton\"]:disabled { background: white; color: %6; border-color: %7; }"
                        "QPushButton[uiRole=\"dangerButton\"] { background: %4; color: white; border: none;"
                        " padding: 8px 16px; border-radius: 10px; font-size: 14px; font-weight: 600; }"
                        "QPushButton[uiRole=\"dangerButton\"]:hover, QPushButton[uiRole=\"dangerButton\"]:focus { background: %5; }")
             .arg(css(textStrong), css(QColor(0xBD, 0xBD, 0xBD)), css(QColor(0xF5, 0xF5, 0xF5)), css(error),
                  css(QColor(0xB7, 0x1C, 0x1C)), css(Forms::offInk), css(Forms::offEdge));
    // Buttons coloured at run time (a dashboard's colours): the palette's
    // ButtonText is the text, Midlight the hover.
    s += QStringLiteral("QPushButton[uiRole=\"linkButton\"] { color: palette(button-text); font-weight: 600; font-size: 14px;"
                        " border: none; padding: 6px 10px; border-radius: 10px; background: transparent; }"
                        "QPushButton[uiRole=\"linkButton\"]:hover { background: rgba(0,0,0,12); }"
                        "QPushButton[uiRole=\"linkButton\"]:disabled { color: %2; }"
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
             .arg(css(QColor(0xEE, 0xF4, 0xF8)), css(Forms::offInk));

    // Surfaces.
    s += QStringLiteral("QWidget[uiRole=\"dialogCard\"] { background: white; border-radius: 16px; }"
                        "QWidget[uiRole=\"sheetCard\"] { background: white; border-radius: 20px; }"
                        "QWidget[uiRole=\"bottomSheet\"] { background: white; border-top-left-radius: 20px; border-top-right-radius: 20px; }"
                        "QWidget[uiRole=\"appBar\"] { background: white; border-bottom: 1px solid %1; }"
                        "QWidget[uiRole=\"panelFooter\"] { background: white; border-top: 1px solid %1; }"
                        "QWidget[uiRole=\"filledAppBar\"] { background: palette(button); border: none;"
                        " border-bottom-left-radius: 12px; border-bottom-right-radius: 12px; }"
                        "QWidget[uiRole=\"glassAppBar\"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, "
                        "stop:1 #F4F9FC); border: none; border-bottom: 1px solid palette(mid); }"
                        "QWidget[uiRole=\"offlineBox\"] { background: %2; border: 1px solid %3; border-radius: 8px; }"
                        "QWidget[uiRole=\"drawerDivider\"] { background: rgba(255,255,255,0.28); margin: 0 16px; }"
                        "QWidget[uiRole=\"line\"] { background: %4; border: none; }"
                        "QWidget[uiRole=\"handle\"] { background: %5; border-radius: 2px; }"
                        "QLabel[uiRole=\"countBadge\"] { background: %6; color: white; font-size: 10px; font-weight: 700;"
                        " border-radius: 9px; padding: 0 4px; }")
             .arg(css(divider), css(errorSoft), css(errorEdge), css(QColor(0xE6, 0xE9, 0xEF)), css(QColor(0xCF, 0xD4, 0xDC)),
                  css(alert));
    // Sheets: rounded top corners on the window's foot, white fading to pale blue, a white top edge.
    s += QStringLiteral("QWidget[uiRole=\"popupSheet\"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);"
                        " border-top: 1px solid white; border-top-left-radius: 28px; border-top-right-radius: 28px; }")
             .arg(css(Tokens::Sheet::top), css(Tokens::Sheet::foot));
    // The glass kit's text: its colour is the caller's, in the label's palette.
    s += QStringLiteral("QLabel[uiRole=\"glassText\"] { background: transparent; }");
    // A green or red status badge.
    s += QStringLiteral("QLabel[uiRole=\"statusBadge\"] { border-radius: 9px; padding: 2px 12px; font-size: 12px; font-weight: 500; }"
                        "QLabel[uiRole=\"statusBadge\"][tone=\"good\"] { background: #E8F5E9; color: %1; }"
                        "QLabel[uiRole=\"statusBadge\"][tone=\"bad\"] { background: #FFEBEE; color: %2; }")
             .arg(css(Tokens::success), css(Tokens::error));
    // A read-only summary in a glass dialog (what an expense will record).
    s += QStringLiteral("QFrame[uiRole=\"expenseSummary\"] { background: rgba(255, 255, 255, 150);"
                        " border: 1px solid %1; border-radius: 14px; }")
             .arg(css(alphaF(Tokens::Glass::ink, 0.08)));
    // The glass kit's fields.
    s += glassFieldRules(QStringLiteral("QLineEdit[uiRole=\"glassField\"]"), QMargins(1, 1, 1, 1));
    s += glassFieldRules(QStringLiteral("QPlainTextEdit[uiRole=\"glassField\"]"), QMargins(8, 8, 8, 8));
    // The glass kit's drop-downs: the field's look and a white list. The
    // month list has no arrow; a dialog's drop-down keeps it and lists below
    // itself without inner padding (which would cut its last entry).
    const auto glassCombo = [](const QString &role, QMargins padding, QString own) {
        const QString selector = QStringLiteral("QComboBox[uiRole=\"%1\"]").arg(role);
        return glassFieldRules(selector, padding)
            + QStringLiteral("%1::drop-down { border: none; width: 28px; }"
                             "%1 QAbstractItemView { background: white; color: %2; border: 1px solid %3;"
                             " selection-background-color: %4; selection-color: %2; outline: none; }")
                  .arg(selector, QStringLiteral("rgba(2, 47, 64, 255)"), css(alphaF(Tokens::Glass::ink, 0.1)),
                       css(alphaF(Tokens::Glass::accent, 0.18)))
            + own.replace(QLatin1String("@"), selector);
    };
    s += glassCombo(QStringLiteral("glassMonth"), QMargins(12, 14, 32, 14),
                    QStringLiteral("@::down-arrow { image: none; width: 0; height: 0; }"
                                   // Its arrow drawn in the padding (a filter bar's): no second room for it.
                                   "@[arrowInPadding=\"true\"]::drop-down { width: 0; }"
                                   "@ QAbstractItemView { border-radius: 10px; padding: 4px; }"));
    s += glassCombo(QStringLiteral("glassChoice"), QMargins(14, 11, 32, 11),
                    QStringLiteral("@ { combobox-popup: 0; } @ QAbstractItemView::item { padding: 6px 10px; min-height: 22px; }"));
    s += QStringLiteral("QLabel[uiRole=\"floatLabel\"] { color: palette(button-text); background: palette(button); border-radius: 6px; padding: 0 4px; }");
    // The image viewer.
    s += QStringLiteral("QWidget[uiRole=\"viewerCard\"] { background: %1; border-radius: 14px; }"
                        "QWidget[uiRole=\"viewerBar\"] { background: %2; border-top-left-radius: 14px; border-top-right-radius: 14px; }"
                        "QWidget[uiRole=\"viewerPlainBar\"] { background: transparent; border-bottom: 1px solid rgba(0,0,0,0.12); }"
                        "QWidget[uiRole=\"viewerGradientBar\"] { background: qlineargradient(x1:0,y1:0,x2:1,y2:1, stop:0 palette(button), stop:1 palette(mid));"
                        " border-top-left-radius: 14px; border-top-right-radius: 14px; }"
                        "QWidget[uiRole=\"viewerTintCard\"] { background: palette(button); border-radius: 14px; }"
                        "QPushButton[uiRole=\"viewerOutline\"] { background: transparent; color: white; border: 1px solid rgba(255,255,255,0.8);"
                        " border-radius: 10px; padding: 8px 20px; font-weight: 600; }"
                        "QPushButton[uiRole=\"viewerOutline\"]:hover, QPushButton[uiRole=\"viewerOutline\"]:focus { background: rgba(255,255,255,0.12); }"
                        "QPushButton[uiRole=\"viewerCornerClose\"] { background: rgba(0,0,0,0.45); border: none; border-radius: 20px; }"
                        "QPushButton[uiRole=\"viewerCornerClose\"]:hover, QPushButton[uiRole=\"viewerCornerClose\"]:focus { background: rgba(0,0,0,0.7); }"
                        "QWidget[uiRole=\"viewerLayer\"] { background: transparent; }"
                        "QPushButton[uiRole=\"viewerLayerClose\"] { background: transparent; border: none; border-radius: 8px; }"
                        "QPushButton[uiRole=\"viewerLayerClose\"]:hover, QPushButton[uiRole=\"viewerLayerClose\"]:focus { background: rgba(255,255,255,0.14); }")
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
    for (BusinessKind kind : BusinessKinds::all())
        s += QStringLiteral("QLineEdit[uiRole=\"paletteSearch\"][brand=\"%1\"] { background: white; border: none; border-radius: 14px;"
                            " padding: 0 10px; font-size: 15px; color: %2; selection-background-color: %3; }")
                 .arg(BusinessKinds::category(kind), css(Tokens::text), css(paletteBrand(kind).accent));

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
             .arg(css(alpha(Tokens::Glass::ink, 56)), css(alpha(Tokens::Glass::ink, 96)));
    for (int bar : {6, 8})
        s += QStringLiteral("QScrollArea[uiRole=\"siteScroll\"][bar=\"%1\"] { background: transparent; }"
                            "QScrollArea[uiRole=\"siteScroll\"][bar=\"%1\"] > QWidget > QWidget { background: transparent; }"
                            "QScrollArea[uiRole=\"siteScroll\"][bar=\"%1\"] QScrollBar:vertical { background: transparent; width: %1px; }"
                            "QScrollArea[uiRole=\"siteScroll\"][bar=\"%1\"] QScrollBar::handle:vertical { background: rgba(255, 255, 255, 60); border-radius: %2px; min-height: 30px; }"
                            "QScrollArea[uiRole=\"siteScroll\"][bar=\"%1\"] QScrollBar::add-line, QScrollArea[uiRole=\"siteScroll\"][bar=\"%1\"] QScrollBar::sub-line { height: 0; }")
                 .arg(bar)
                 .arg(bar / 2);

    // A kind's floating search button.
    for (BusinessKind kind : BusinessKinds::all()) {
        const Brand b = shellBrand(kind);
        s += QStringLiteral("QToolButton[uiRole=\"fab\"][brand=\"%1\"] { background: %2; border: none; border-radius: 28px; }"
                            "QToolButton[uiRole=\"fab\"][brand=\"%1\"]:hover { background: %3; }")
                 .arg(BusinessKinds::category(kind), css(b.dark), css(b.accent));
    }
    // One in a hub's own colour.
    s += QStringLiteral("QToolButton[uiRole=\"fabOwn\"] { background: palette(button); border: none; border-radius: 28px; }"
                        "QToolButton[uiRole=\"fabOwn\"]:hover { background: palette(midlight); }"
                        "QToolButton[uiRole=\"fabSmall\"] { background: palette(button); border: none; border-radius: 20px; }"
                        "QToolButton[uiRole=\"fabSmall\"]:hover { background: palette(midlight); }"
                        "QToolButton[uiRole=\"fabGradient\"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                        " stop:0 palette(button), stop:1 palette(mid)); border: none; border-radius: 28px; }"
                        "QToolButton[uiRole=\"fabGradient\"]:hover { background: palette(midlight); }");
    s += sharedRoleRules();
    for (const ThemeLooks::Look &look : ThemeLooks::all())
        if (look.rules)
            look.rules(s);
    return s;
}

// Roles that several features use (each feature's own come with its look,
// ThemeLooks).
QString sharedRoleRules()
{
    using namespace Tokens;
    QString s;
    // Lists whose cards lie on the page's own background.
    s += QStringLiteral("QListView[uiRole=\"clearList\"] { background: transparent; }"
                        "QScrollArea[uiRole=\"clearScroll\"], QScrollArea[uiRole=\"clearScroll\"] > QWidget > QWidget { background: transparent; }");
    // The list kit's period chips.
    s += QStringLiteral("QPushButton[uiRole=\"periodChip\"] { color: %1; background: %2; border: 1px solid %3;"
                        " border-radius: 16px; padding: 6px 16px; font-weight: 600; }"
                        "QPushButton[uiRole=\"periodChip\"]:checked { color: white; border: none;"
                        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %4, stop:1 %5); font-weight: 700; }")
             .arg(css(Periods::ink), css(alpha(white, 170)), css(alpha(Periods::indigo, 60)), css(Periods::indigoDeep),
                  css(Periods::violet));
    s += QStringLiteral("QPushButton[uiRole=\"navyPeriodChip\"] { color: %1; background: %2; border: 1px solid %1;"
                        " border-radius: 14px; padding: 6px 14px; font-weight: 600; }"
                        "QPushButton[uiRole=\"navyPeriodChip\"]:checked { color: white; background: %1; }")
             .arg(css(Periods::navy), css(alpha(white, 150)));
    s += QStringLiteral("QPushButton[uiRole=\"segmentPeriodChip\"] { color: %1; background: %2; border: 1px solid %3;"
                        " border-radius: 10px; padding: 8px 4px; font-weight: 600; }"
                        "QPushButton[uiRole=\"segmentPeriodChip\"]:checked { color: white; background: %4; border: 1px solid %4; }")
             .arg(css(QColor(0x37, 0x47, 0x4F)), css(QColor(0xF5, 0xF7, 0xF9)), css(QColor(0xC9, 0xD1, 0xD8)), css(QColor(0x02, 0x2F, 0x40)));
    s += QStringLiteral("QPushButton[uiRole=\"navyButton\"] { color: white; background: %1; border: none; border-radius: 14px;"
                        " padding: 9px 16px; font-weight: 600; }"
                        "QPushButton[uiRole=\"navyButton\"]:disabled { background: %2; }")
             .arg(css(Periods::navy), css(alpha(Periods::navy, 140)));
    // Round buttons in the caller's colour.
    s += QStringLiteral("QToolButton[uiRole=\"filledRound\"] { background: palette(button); border: none; }");
    for (int side : {40, 50})
        s += QStringLiteral("QToolButton[uiRole=\"filledRound\"][side=\"%1\"] { border-radius: %2px; }").arg(side).arg(side / 2);
    // "Clear filters" as a text button.
    s += QStringLiteral("QPushButton[uiRole=\"clearFiltersText\"] { color: %1; font-weight: 600; border: none; padding: 8px; }")
             .arg(css(Tokens::Glass::accent));

    // Prompts: their buttons (coloured by the caller), panels and badges.
    s += QStringLiteral("QPushButton[uiRole=\"promptFilled\"] { background: palette(button); color: white; border: none; border-radius: 12px;"
                        " font-weight: 700; font-size: 14px; padding: 0 18px; }"
                        "QPushButton[uiRole=\"promptFilled\"]:hover { background: palette(midlight); }"
                        "QPushButton[uiRole=\"promptFilled\"]:disabled { background: %1; color: %2; }"
                        // Busy under its white ring: still in its own colour.
                        "QPushButton[uiRole=\"promptFilled\"][working=\"true\"]:disabled { background: palette(button); color: white; }"
                        "QPushButton[uiRole=\"promptText\"] { background: transparent; color: palette(button-text); border: none; border-radius: 10px;"
                        " font-weight: 600; font-size: 14px; padding: 0 14px; }"
                        "QPushButton[uiRole=\"promptText\"]:hover { background: palette(midlight); }"
                        "QPushButton[uiRole=\"promptText\"]:disabled { color: %3; }"
                        // Outlined in its words' colour (the caller's).
                        "QPushButton[uiRole=\"promptOutlined\"] { background: white; color: palette(button-text);"
                        " border: 1.5px solid palette(button-text); border-radius: 12px; font-weight: 700; font-size: 14px; padding: 0 18px; }"
                        "QPushButton[uiRole=\"promptOutlined\"]:hover { background: palette(midlight); }"
                        "QPushButton[uiRole=\"promptOutlined\"]:disabled { color: %3; border-color: %3; }")
             .arg(css(Prompts::disabledFill), css(Prompts::disabledText), css(Prompts::quietText));
    s += QStringLiteral("QLabel[uiRole=\"versionChip\"] { color: %1; border-radius: 12px; padding: 6px 14px; background: %2; }"
                        "QLabel[uiRole=\"latestVersionChip\"] { color: white; border-radius: 12px; padding: 6px 14px;"
                        " background: qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 %3,stop:1 %4); }"
                        "QWidget[uiRole=\"notesBox\"] { background: %5; border-radius: 14px; }")
             .arg(css(Tokens::Glass::ink), css(alphaF(Prompts::teal, 0.12)), css(Prompts::teal), css(Prompts::mint), css(alphaF(Prompts::teal, 0.08)));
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
                        "QPushButton[uiRole=\"offerCodeChip\"] { background: %6; border: 1.3px solid %5; border-radius: 14px; }")
             .arg(css(alpha(white, 40)), css(Tokens::Glass::ink), css(solidOnWhite(Tokens::Glass::ink, 0.35)), css(alpha(Tokens::Glass::ink, 12)), css(Prompts::mint),
                  css(alpha(white, 190)));

    // Pills in a dashboard's colours, and a QR code's band.
    s += QStringLiteral("QPushButton[uiRole=\"pillFilled\"] { background: palette(button); color: white; border: none; border-radius: 10px;"
                        " padding: 6px 16px; font-weight: 700; }"
                        "QPushButton[uiRole=\"pillFilled\"]:disabled { background: %1; }"
                        // Busy under its white ring: still in its own colour.
                        "QPushButton[uiRole=\"pillFilled\"][working=\"true\"]:disabled { background: palette(button); }"
                        "QLabel[uiRole=\"qrBand\"] { color: white; font-weight: 800; font-size: 15px; padding: 12px 14px; border-radius: 14px;"
                        " background: qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 palette(button),stop:1 palette(mid)); }")
             .arg(css(Dashboard::pillDisabled));
    // A button filled with its palette's button-to-mid gradient.
    s += QStringLiteral("QPushButton[uiRole=\"gradientFilled\"] { color: white; border: none; border-radius: 12px; padding: 10px 18px;"
                        " font-weight: 700; background: qlineargradient(x1:0,y1:0,x2:1,y2:0, stop:0 palette(button), stop:1 palette(mid)); }"
                        "QPushButton[uiRole=\"gradientFilled\"]:disabled { color: rgba(255,255,255,0.7); }");
    // A rule in a card's colours.
    s += QStringLiteral("QWidget[uiRole=\"gradientRule\"] { background: qlineargradient(x1:0,y1:0,x2:1,y2:0, stop:0 palette(button), stop:1 palette(mid)); }");
    // The same rule fading in and out at its ends.
    s += QStringLiteral("QWidget[uiRole=\"fadingRule\"] { background: qlineargradient(x1:0,y1:0,x2:1,y2:0, stop:0 transparent,"
                        " stop:0.3 palette(button), stop:0.7 palette(mid), stop:1 transparent); }");
    // A notice box and choice chips in the caller's colours.
    s += QStringLiteral("QFrame[uiRole=\"noticeBox\"] { background: palette(button); border: 1px solid palette(mid); border-radius: 10px; }"
                        "QPushButton[uiRole=\"choiceChip\"] { background: white; color: palette(button-text); border: 1px solid palette(mid);"
                        " border-radius: 16px; padding: 6px 14px; font-weight: 600; }"
                        "QPushButton[uiRole=\"choiceChip\"]:checked { background: palette(button); color: white; border-color: palette(button); }");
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
                        "QCalendarWidget[uiRole=\"glassCalendar\"] QWidget[calendarPart=\"bar\"] { background: transparent; }"
                        "QCalendarWidget[uiRole=\"glassCalendar\"] QToolButton { color: %1; background: transparent; border: none;"
                        " font-weight: 600; padding: 4px 8px; border-radius: 8px; }"
                        "QCalendarWidget[uiRole=\"glassCalendar\"] QToolButton:hover { background: rgba(2, 47, 64, 16); }")
             .arg(css(Tokens::Glass::ink), css(Tokens::Glass::accent), css(alphaF(Tokens::Glass::slate, 0.3)));

    for (const ThemeLooks::Look &look : ThemeLooks::all())
        if (look.subtreeRules)
            look.subtreeRules(s);
    return s;
}

// Set while the application sheet waits for the first frame: widgets made
// before it take their roles' rules from it once it is set.
bool sheetPending = false;

bool reachesParts(const QString &role)
{
    static QHash<QString, bool> known;
    if (const auto it = known.constFind(role); it != known.constEnd())
        return *it;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    const QString sheet = app ? app->styleSheet() : QString();
    if (sheet.isEmpty())
        return false; // no rules yet: everything is styled again when they come
    return *known.insert(role, Theme::rulesReachInside(sheet, role));
}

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
    static const QSet<QString> roles = [] {
        QSet<QString> out{QStringLiteral("glassCalendar")};
        for (const ThemeLooks::Look &look : ThemeLooks::all())
            for (const QString &r : look.subtreeRoles)
                out.insert(r);
        return out;
    }();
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

// A role or brand set on a widget already styled is styled again; where the
// role's rules reach inside it, so are its parts already styled (a scroll
// area's bars are styled as soon as they are measured).
void repolish(QWidget *widget, bool parts = false)
{
    const auto restyle = [](QWidget *w) {
        if (w->testAttribute(Qt::WA_WState_Polished)) {
            w->style()->unpolish(w);
            w->style()->polish(w);
        }
    };
    restyle(widget);
    if (parts)
        for (QWidget *part : widget->findChildren<QWidget *>())
            restyle(part);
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
    BusinessKinds::outOfRange(kind);
}

Tokens::Brand Tokens::paletteBrand(BusinessKind kind)
{
    switch (kind) {
    case BusinessKind::Gym: return {QColor(0xBF, 0x36, 0x0C), QColor(0xEF, 0x6C, 0x00)};
    case BusinessKind::Hotel: return {QColor(0x00, 0x4D, 0x40), QColor(0x00, 0x89, 0x7B)};
    case BusinessKind::Institute: return {primaryDark, primary};
    case BusinessKind::Library: return {QColor(0x31, 0x1B, 0x92), QColor(0x5E, 0x35, 0xB1)};
    }
    BusinessKinds::outOfRange(kind);
}

QString Theme::styleSheet() { return compactSheet(baseRules() + roleRules() + accentRules(Tokens::Records::blue)); }

// Qt's reader keeps the tokens of the longest sheet it has read for the
// program's life, 32 bytes each: a space between two tokens is one.
QString Theme::compactSheet(const QString &sheet)
{
    QString out;
    out.reserve(sheet.size());
    QChar quote;
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        const QChar c = sheet.at(i);
        if (!quote.isNull()) {
            out += c;
            if (c == u'\\' && i + 1 < sheet.size())
                out += sheet.at(++i);
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            out += c;
            continue;
        }
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < sheet.size() && sheet.at(j).isSpace())
                ++j;
            const QChar before = out.isEmpty() ? QChar(u'{') : out.back();
            const QChar after = j < sheet.size() ? sheet.at(j) : QChar(u'}');
            const auto tight = [](QChar x) { return x == u'{' || x == u'}' || x == u';' || x == u','; };
            if (!tight(before) && !tight(after) && before != u':')
                out += u' ';
            i = j - 1;
            continue;
        }
        out += c;
    }
    // The application keeps the sheet as set: without the spare room.
    out.squeeze();
    return out;
}

namespace {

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
    StartLook::applyPalette(app);
    app.setStyleSheet(styleSheet());
    PlaceholderTips::install(app);
    SheetCaches::install(app);
}

void Theme::applyAfterFirstFrame(QApplication &app, QWidget *window)
{
    StartLook::applyPalette(app);
    PlaceholderTips::install(app);
    SheetCaches::install(app);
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

// Read by hand: an expression engine compiled for this alone would bring
// its library's code to every first screen.
bool Theme::rulesReachInside(const QString &sheet, const QString &role)
{
    const QString selector = QStringLiteral("[uiRole=\"%1\"]").arg(role);
    const auto word = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    const qsizetype n = sheet.size();
    for (qsizetype at = sheet.indexOf(selector); at >= 0; at = sheet.indexOf(selector, at + 1)) {
        qsizetype i = at + selector.size();
        // The role's own qualifiers: [attributes], :states and ::parts.
        for (;;) {
            if (i < n && sheet[i] == u'[') {
                const qsizetype close = sheet.indexOf(u']', i + 1);
                if (close < 0)
                    break;
                i = close + 1;
            } else if (i < n && sheet[i] == u':') {
                qsizetype j = i + 1 + (i + 1 < n && sheet[i + 1] == u':');
                const qsizetype name = j;
                while (j < n && (word(sheet[j]) || sheet[j] == u'-'))
                    ++j;
                if (j == name)
                    break;
                i = j;
            } else {
                break;
            }
        }
        // Then a combinator (spaces, or a '>') and the start of a selector inside.
        qsizetype j = i;
        while (j < n && sheet[j].isSpace())
            ++j;
        bool combined = j > i;
        if (j < n && sheet[j] == u'>') {
            combined = true;
            ++j;
            while (j < n && sheet[j].isSpace())
                ++j;
        }
        if (combined && j < n
            && (word(sheet[j]) || QStringView(u"-*#.[").contains(sheet[j])))
            return true;
    }
    return false;
}

void Theme::setStyleRole(QWidget *widget, const QString &role)
{
    // A plain widget paints a rule's background only when asked to; the
    // others (frames, labels, fields, buttons) paint it themselves, and a
    // translucent background would be painted twice.
    if (widget->metaObject() == &QWidget::staticMetaObject)
        widget->setAttribute(Qt::WA_StyledBackground);
    widget->setProperty("uiRole", role);
    if (auto *calendar = qobject_cast<QCalendarWidget *>(widget))
        CalendarParts::mark(calendar); // its sheet reaches the parts by their marks
    if (isSubtreeRole(role) || !appHasRoleRules())
        widget->setStyleSheet(rulesOf(role)); // the widget's own rules: Qt styles its parts again itself
    repolish(widget, appHasRoleRules() && !isSubtreeRole(role) && reachesParts(role));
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

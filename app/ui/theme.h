#pragma once
#include "ui/tokens.h"

class QApplication;
class QWidget;

// The one look of the program: blue primary colours on white pages. The
// colours, type scale and sizes are the tokens (ui/tokens.h, with a guide at
// its top, and each feature's `<feature>_look.h`); this builds the palette
// and the application style sheet from them, with the roles each feature
// registers (ui/theme_looks.h), and styles widgets by role.
namespace Theme {
using Tokens::error;
using Tokens::mutedText;
using Tokens::page;
using Tokens::primary;
using Tokens::primaryDark;
using Tokens::primaryLight;
using Tokens::success;
using Tokens::text;
using Tokens::warning;

// Fusion, the palette and the application style sheet.
void apply(QApplication &app);
// The same, with the style sheet set once `window` has painted its first
// frame: parsing it costs more than that frame, which shows no role.
void applyAfterFirstFrame(QApplication &app, QWidget *window);
// The application style sheet: the base rules and one rule set per role.
QString styleSheet();
// The sheet with the spaces Qt's reader does not need left out: none next
// to braces, semicolons and commas or after a colon, one for every other
// run; quoted text as it is.
QString compactSheet(const QString &sheet);

// Text in a role of the type scale, in a colour: the widget's font and
// palette, no style sheet. A style of size 0 keeps the widget's size, an
// invalid colour its palette's.
void setText(QWidget *widget, Tokens::TextStyle style, const QColor &color);
// A look with states from the application style sheet (`uiRole`). In a
// process that never ran apply() (tests, tools) the widget carries its
// role's rules itself.
void setStyleRole(QWidget *widget, const QString &role);
// Whether the sheet's rules for a role reach inside the widget that carries
// it ("QScrollArea[uiRole=\"drawerMenu\"] QScrollBar"), past the role's own
// qualifiers ([attributes], :states, ::parts).
bool rulesReachInside(const QString &sheet, const QString &role);
// The kind whose brand colours the role's rule takes (`brand`).
void setBrand(QWidget *widget, BusinessKind kind);
// A role whose colours are computed at run time (a dashboard's colours, a
// field's state): the role's rules with `palette(button)` as the background,
// `palette(midlight)` the hover, `palette(mid)` the border and
// `palette(button-text)` the text filled in, set on the widget.
void setRoleColors(QWidget *widget, const QColor &background, const QColor &hover = {}, const QColor &border = {},
                   const QColor &text = {});
// The record kind's accent on a page of the form and record kits: the
// accent rules of the kits' roles inside the page follow it. After the
// page's own role, if it has one.
void setAccent(QWidget *page, const Tokens::Accent &accent);
} // namespace Theme

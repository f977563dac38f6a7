#pragma once
#include "ui/tokens.h"

class QApplication;
class QWidget;

// The one look of the program: blue primary colours on white pages. The
// colours, type scale and sizes are the tokens (ui/tokens.h, with a guide at
// its top); this builds the palette and the application style sheet from
// them and styles widgets by role.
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
// The application style sheet: the base rules and one rule set per role.
QString styleSheet();

// Text in a role of the type scale, in a colour: the widget's font and
// palette, no style sheet.
void setText(QWidget *widget, Tokens::TextStyle style, const QColor &color);
// A look with states from the application style sheet (`uiRole`). Rules may
// use the widget's palette (`palette(button)`…), so a colour computed at run
// time is set with setRoleColors.
void setStyleRole(QWidget *widget, const QString &role);
// The kind whose brand colours the role's rule takes (`brand`).
void setBrand(QWidget *widget, BusinessKind kind);
// Colours that role rules read from the widget's palette: Button for the
// background, Midlight for the hover background, Mid for the border,
// ButtonText for the text.
void setRoleColors(QWidget *widget, const QColor &background, const QColor &hover = {}, const QColor &border = {},
                   const QColor &text = {});
} // namespace Theme

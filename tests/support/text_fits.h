#pragma once
// Whether every text a person is shown is whole: measured with each widget's
// own font, its contents rectangle, its word wrap and elide mode and, for
// buttons, the style's margins around the label.
#include <QStringList>

class QLabel;
class QWidget;

namespace TextFits {

// One line for each visible text under `root` (itself included) that is
// wider than its box, or taller for a wrapped one: labels, buttons (push,
// tool, check, radio and the kit's own, which size themselves by their
// text), tabs, header sections, menu entries, combo boxes and line edits
// (their placeholder, and the line's height). A text cut on purpose, with
// an ellipsis and the whole text in its tooltip, is not listed.
// "QLabel nameLabel "Employee Photo": 104x17 needed in 98x17 (under formCard)".
QStringList cut(const QWidget *root);

// A text shown with an ellipsis is cut on purpose when its tooltip holds
// the whole of it: every piece around the ellipsis, in order.
bool elidedWithTooltip(const QString &shown, const QString &toolTip);

// A plain label's lines as it draws them in its text box (word wrapped or
// not), each trimmed, its break marks (zero-width spaces) left out and its
// kept spaces read as spaces.
QStringList linesOf(const QLabel *label);

} // namespace TextFits

#pragma once

class QApplication;
class QLineEdit;

// A line edit cuts a placeholder longer than its line with an ellipsis;
// then the whole placeholder is the field's tooltip (a tooltip of the
// screen's own is left alone).
namespace PlaceholderTips {
// Once per application; later calls change nothing.
void install(QApplication &app);
// The width `edit` draws its placeholder in at its present width: the
// style's contents less the text margins, the actions beside the text and
// two pixels each side.
int lineRoom(const QLineEdit *edit);
} // namespace PlaceholderTips

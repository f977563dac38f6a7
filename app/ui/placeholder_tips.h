#pragma once

class QApplication;

// A line edit cuts a placeholder longer than its line with an ellipsis;
// then the whole placeholder is the field's tooltip (a tooltip of the
// screen's own is left alone).
namespace PlaceholderTips {
// Once per application; later calls change nothing.
void install(QApplication &app);
} // namespace PlaceholderTips

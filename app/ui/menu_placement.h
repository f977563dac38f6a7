#pragma once

class QMenu;
class QToolButton;
class QWidget;

// Where a button's menu opens: Qt keeps a button's own popup inside the
// screen only, so a button at a window's right edge opens it past the window.
namespace MenuPlacement {

// Opens `menu` under `anchor`, their right ends together, kept inside the
// anchor's window by `margin` pixels where it is large enough.
void popupUnder(QMenu *menu, QWidget *anchor, int margin = 8);

// A click on `button` (or Space on it) opens `menu` so, with no loop of its
// own.
void openUnder(QToolButton *button, QMenu *menu);

} // namespace MenuPlacement

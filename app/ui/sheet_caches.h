#pragma once

class QApplication;
class QWidget;

// Qt's sheet style keeps what it worked out for each widget it draws and lets
// it go when the widget goes, but hears of the going only for the widgets it
// styles. The parts it never styles (a scroll area's viewport, the line edit
// of a combo or spin box, a combo's drop-down frame, a tab bar's moving tab)
// still get an entry when first drawn, which stayed for the session: every
// list, combo and spin box made left its part's entries behind. Installed,
// the style hears of those parts' going too.
namespace SheetCaches {
// Once per application; later calls change nothing.
void install(QApplication &app);
// Whether Qt's sheet style leaves `widget` unstyled (and so never hears of it going).
bool leftUnstyled(const QWidget *widget);
} // namespace SheetCaches

#pragma once

class QApplication;

// A wheel over a number, date or time field or a closed drop-down scrolls
// the page instead of changing the value, focused or not: a page scrolled
// past a field would change it unseen. The field's arrows and keys, and a
// drop-down's open list, still change it.
namespace WheelGuard {
// Once per application; later calls change nothing.
void install(QApplication &app);
} // namespace WheelGuard

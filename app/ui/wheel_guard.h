#pragma once

class QApplication;

// A wheel over a number, date or time field scrolls the page instead of
// changing the value: a page scrolled past a field would change it unseen.
// The field's arrows and keys still change it.
namespace WheelGuard {
// Once per application; later calls change nothing.
void install(QApplication &app);
} // namespace WheelGuard

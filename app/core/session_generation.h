#pragma once
#include <QtGlobal>

class QObject;

// Which session the program is in. The number grows each time a session ends
// (a logout, a lost session), so work begun in one session can tell, once it
// is done, that its session is over: a late answer, a page or a dialog of
// that session then says nothing.
namespace SessionGeneration {
quint64 current();
// The session ends: what began before it belongs to an ended one.
void advance();

// Marks what is shown (a page, a dialog) as belonging to the current
// session, unless it is marked already.
void stamp(QObject *object);
// Whether the object, or the nearest of its parents that is marked,
// belongs to a session that has ended; false for what is marked nowhere.
bool ended(const QObject *object);
} // namespace SessionGeneration

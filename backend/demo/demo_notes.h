#pragma once

#include <QByteArray>
#include <QString>

namespace tessa::backend {

class AccountStore;
class RecordStore;

// Gives each demo account a few notes with a file: a drawn picture or a
// PDF, stored as protected files (the dashboards' seed adds notes of text).
// Added once.
bool seedDemoNotes(AccountStore &accounts, RecordStore &records, const QString &uploadsDir);

// A short silent clip (Motion-JPEG in an AVI file) of a title card with a
// bar that runs across it: the demo's video notes.
QByteArray demoNoteVideo(const QString &title, int frames = 24, int framesPerSecond = 8);

}  // namespace tessa::backend

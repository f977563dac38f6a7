#pragma once

class QApplication;

// What the first frame needs of the look: the Fusion style and the palette
// of the tokens' colours. The application style sheet comes with the UI kit
// (Theme), after the first frame.
namespace StartLook {
// Sets both; a second call changes nothing.
void applyPalette(QApplication &app);
} // namespace StartLook

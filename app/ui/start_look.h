#pragma once
#include <QString>

class QApplication;

// What the first frame needs of the look: the Fusion style and the palette
// of the tokens' colours. The application style sheet comes with the UI kit
// (Theme), after the first frame.
namespace StartLook {
// Sets both; a second call changes nothing.
void applyPalette(QApplication &app);
// The rule of a plain text button (property `kind` "text"). The application
// sheet has it; a first-frame widget carries it itself, so that it already
// looks as it will once the sheet comes and nothing moves then.
QString textButtonRule();
} // namespace StartLook

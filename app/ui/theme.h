#pragma once
#include <QColor>

class QApplication;

// The one look of the program: blue primary colours on white pages.
namespace Theme {
inline const QColor primary{0x19, 0x76, 0xD2};     // blue 700
inline const QColor primaryDark{0x0D, 0x47, 0xA1}; // blue 900
inline const QColor primaryLight{0xBB, 0xDE, 0xFB};
inline const QColor page{0xFF, 0xFF, 0xFF};
inline const QColor text{0x21, 0x21, 0x21};
inline const QColor mutedText{0x75, 0x75, 0x75};
inline const QColor error{0xD3, 0x2F, 0x2F};
inline const QColor success{0x38, 0x8E, 0x3C};
inline const QColor warning{0xF5, 0x7C, 0x00};

void apply(QApplication &app);
} // namespace Theme

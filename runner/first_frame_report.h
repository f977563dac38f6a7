#pragma once
class QWidget;

// Diagnostic hook for the start-up benchmark. When the environment variable
// TESSARIVOLUND_FIRST_FRAME_FILE names a file, the moment the window's first
// frame has reached the screen (steady clock, nanoseconds since its epoch) is
// written to it: the window has been shown, its first exposure painted and
// handed to the window system. Without the variable nothing happens.
//
// The benchmark's bare window reports through this same code, so both
// programs are stamped at the same moment of their first frame.
inline constexpr char kFirstFrameFileVariable[] = "TESSARIVOLUND_FIRST_FRAME_FILE";

void ReportFirstFrameWhenAsked(QWidget &window);

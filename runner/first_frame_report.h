#pragma once
#include <functional>

class QWidget;

// Runs `then` from the event loop once the window's first exposure has been
// painted and handed to the window system (the handler paints and flushes
// before it returns, so a call queued from there runs after it). Once only.
void WhenFirstFramePainted(QWidget &window, std::function<void()> then);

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

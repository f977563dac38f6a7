#pragma once
class EngineWindow;

// Diagnostic hook for the start-up benchmark. When the environment variable
// TESSARIVOLUND_FIRST_FRAME_FILE names a file, the moment the window first
// shows (steady clock, nanoseconds since its epoch) is written to it. Without
// the variable nothing happens.
inline constexpr char kFirstFrameFileVariable[] = "TESSARIVOLUND_FIRST_FRAME_FILE";

void ReportFirstFrameWhenAsked(EngineWindow &window);

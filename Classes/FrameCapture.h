#pragma once

#include <string>

// The input script's "capture NAME": once the frame of the command has been drawn, the frame last
// presented is written as NAME.png into the sandbox's Documents folder. A name that is not plain is
// refused with a line in the log and nothing is written.
void RegisterFrameCaptureCommand();
// "capture-level LEVEL NAME...": the frames LEVEL draws first once it is the loaded level, one capture per
// name in order (a road's pictures of a moment the loads' real time decides). Every frame is drawn meanwhile.
// A plain capture name: letters, digits, '-', '_' and '.', not empty and not starting with '.'.
bool IsPlainCaptureName(const std::string& name);
// Writes the captures asked for since the last call (after each drawn frame, and at exit).
void WritePendingFrameCaptures();
bool HasPendingFrameCaptures();

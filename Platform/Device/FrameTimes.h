#pragma once

#include <cstdint>
#include <string>

// The frame-times file a device file may ask for (DeviceFacts::frameTimesFile, a plain name in Documents):
// one line per displayed frame,
//   <frame> <frame ms> <script ms> <script bytes> <collections> <peak resident KB>
// The frame lasts from its start to the next frame's start, less the time the main run loop slept waiting;
// the script figures are what the player's source tells of that span (0 without one) and the peak is the
// process's largest resident size so far. A frame's line is written (and flushed, so that the frames so far can
// be read while the player runs) when the next frame starts or frames end.

// What the scripts did so far, counted from the source's first call: seconds in calls into scripts on the
// main thread, bytes the managed heap gave the main thread (for scripts or for the engine's calls into
// them), collections of the runtime.
struct DeviceFrameFigures
{
    double scriptSeconds = 0;
    int64_t scriptBytes = 0;
    int64_t collections = 0;
};
typedef bool (*DeviceFrameFiguresSource)(DeviceFrameFigures& figures);
// Called on the thread that notes frames (the display link's: the main thread).
void SetDeviceFrameFiguresSource(DeviceFrameFiguresSource source);

// At the start of each displayed frame (the frame counter calls it): writes the line of the frame before.
void NoteDeviceFrameStart(int frame);
// Frames end: the last frame's line is written and the file closed (a later frame opens it anew).
void FinishDeviceFrameTimes();

#pragma once

#include <string>

// Writes the main drawable's last presented pixels as a PNG into the sandbox's Documents folder, under the
// plain file name the device file gives ("lastFrameFile"); nothing when no name is set. A name that is
// not a plain file name is refused (logged). True when a file was written.
bool WriteLastPresentedFrame();
// The same for a given name (empty: nothing).
bool WriteLastPresentedFrameAs(const std::string& fileName);
// The same, with what is written named in the log lines ("The last frame").
bool WritePresentedFrame(const std::string& fileName, const std::string& what);

#pragma once

#include <string>

// The player's own start for test areas that draw: the shell's engine members (the player's class
// registrations and hooks), the managed runtime, the engine, the headless OpenGL ES surface and its
// device from the shell's creator, the graphics start and the first level. The simulated device is a
// phone of 320 x 480 pixels, or the one a device file describes, with a sandbox of its own. Exits the
// process when the start fails (a device file that cannot be read included), as the player does.
void StartHostGraphics(const std::string& dataFolder, const std::string& deviceFile = {});
// The player's clean-up and the sandbox's removal.
void StopHostGraphics();

// Internal calls under "VantleHost.GraphicsProbe::" for the graphics tests.
void RegisterGraphicsProbes();

#pragma once

#include "Platform/Device/DeviceFacts.h"

#include <string>

// The host's simulated device: the facts given, read over by a device file when one is named, on a sandbox of
// its own made under /tmp. Answers false (with a line on standard error) when the device file cannot be read.
bool StartHostDevice(DeviceFacts facts, const std::string& deviceFile);
// Removes the sandbox. A script coverage file the run wrote (the device's scriptCoverage, written when the
// runtime shut down) is kept: it is moved out of the sandbox's Documents into the working directory, under
// the same relative name.
void StopHostDevice();

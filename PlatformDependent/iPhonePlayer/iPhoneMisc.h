#pragma once

#include "Runtime/Math/Color.h"

#include <string>

// Small platform services: the monotonic clock, the bundle path, colour conversion and the copy buffer.

// Seconds since the first call (that call answers 0). Installed as the engine's GetTimeSinceStartup.
double iPhoneGetTimeSinceStartup();
// The bundle's path, fetched once.
const std::string& GetApplicationBundlePath();
ColorRGBAf ConvertColor32ToColor(const ColorRGBA32& color);
// The immediate-mode GUI's copy buffer; it stays inside the program.
std::string GetSystemCopyBuffer();
void SetSystemCopyBuffer(const std::string& text);

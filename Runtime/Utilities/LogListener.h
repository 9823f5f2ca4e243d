#pragma once

#include "Runtime/Utilities/LogAssert.h"

#include <cstdarg>

// Listeners hear every logged message, from any thread, after the log callback; a listener is added once and
// kept until CleanupLogListeners. A listener must not log.
typedef void LogListener(LogType type, const char* format, va_list args);
void AddLogListener(LogListener* listener);

#pragma once

#include <string>
#include <vector>

#include <mono/metadata/object-forward.h>

// The script host runs once per test process, over the build's bundle.
struct CapturedLog
{
    std::string message;
    std::string file;
    int line;
    unsigned mode;
    int instanceID;
    std::string stackTrace;
};

// Log entries made through LogMessage since the last call.
std::vector<CapturedLog> TakeCapturedLog();
bool HasLogContaining(const std::vector<CapturedLog>& log, const std::string& text);

// A class of the VantleEngine namespace in the engine assembly.
MonoClass* EngineClass(const char* name);

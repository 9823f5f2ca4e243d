#pragma once

#include <cstdint>

// What the scripts have cost so far, for a frame-by-frame record of the player. The first reading starts the
// count: it installs a runtime profiler that times the reading thread's outermost calls into scripts (a call
// still running counts up to the reading). Bytes are those the managed heap gave the reading thread since
// that first reading, collections those of the runtime's collector (minor and major) since then.
struct ScriptFrameFigures
{
    double seconds = 0;
    int64_t allocatedBytes = 0;
    int64_t collections = 0;
};

// False when the runtime does not run or the caller is not the thread of the first reading.
bool ReadScriptFrameFigures(ScriptFrameFigures& figures);

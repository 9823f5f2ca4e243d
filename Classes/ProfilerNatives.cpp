/*
 * Gives scripts the process's resident memory, read from the proc file system, and a fixed -1 for
 * both processor and graphics time; one more function hands a set of frame statistics to a script
 * method.
 */
#include "Classes/ProfilerNatives.h"
#include "Classes/PluginNatives.h"
#include "Classes/XCCaller.h"

#include <climits>
#include <fstream>
#include <string>

void IOSProfilerData::UpdateProfilerData(const IOSProfilerData& data)
{
    int verts = data.verts, tris = data.tris, memory = data.memory_used;
    float player = data.cpu_player, wait = data.cpu_waits_gpu, frame = data.frametime;
    void* arguments[] = {&verts, &tris, &memory, &player, &wait, &frame};
    XCCallerCall("StatsDisplay:StatsFromAppController", arguments);
}

long long GetResidentMemoryBytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key)
    {
        if (key == "VmRSS:")
        {
            long long kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        // Drops the rest of a line that was not wanted, so the next word read is again a line's
        // key. A line "VmRSS: 2048 kB" ends the loop and gives 2048 * 1024 = 2097152 bytes.
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

PLUGIN_NATIVE float Profiler_CPUTime()
{
    return -1.0f;
}

PLUGIN_NATIVE float Profiler_GPUTime()
{
    return -1.0f;
}

// Saturates at the largest int for a process above 2 GB.
PLUGIN_NATIVE int get_memory_usage()
{
    const long long bytes = GetResidentMemoryBytes();
    return bytes > INT_MAX ? INT_MAX : int(bytes);
}

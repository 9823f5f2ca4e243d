#pragma once

// A set of frame statistics as the profiler record holds it; UpdateProfilerData hands it to the script
// method "StatsDisplay:StatsFromAppController" (vertices, triangles, memory used, player, wait and frame
// time). Nothing in the player fills or sends one.
struct IOSProfilerData
{
    float cpu_player = 0, cpu_waits_gpu = 0, frametime = 0;
    int verts = 0, tris = 0, memory_used = 0, memory_allocated = 0;
    static void UpdateProfilerData(const IOSProfilerData& data);
};

// The process's resident memory in bytes (the status file's VmRSS); 0 when it cannot be read.
long long GetResidentMemoryBytes();

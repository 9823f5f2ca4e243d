/*
 * Routes the navigation library's memory through two replaceable function pointers that start out
 * at the engine's allocator.
 */
#include "External/Waymesh/Waypath/Include/WaypathAlloc.h"
#include "Runtime/Allocator/MemoryManager.h"

namespace
{
void* WaypathDefaultAlloc(size_t size)
{
    return AllocateLabelledAligned(size, 4, kMemNavigation, kAllocateOptionReturnNullIfOutOfMemory,
                                   "External/Waymesh/Waypath/Source/WaypathAlloc", 61);
}

void WaypathDefaultFree(void* ptr)
{
    if (ptr)
        FreeLabelled(ptr, kMemNavigation);
}

dtAllocFunc g_WaypathAlloc = WaypathDefaultAlloc;
dtFreeFunc g_WaypathFree = WaypathDefaultFree;
} // namespace

// Change the hooks only while no block is outstanding: a block is released by whichever free hook
// is installed at that moment. Each null falls back separately.
void dtAllocSetCustom(dtAllocFunc allocFunc, dtFreeFunc freeFunc)
{
    g_WaypathAlloc = allocFunc ? allocFunc : WaypathDefaultAlloc;
    g_WaypathFree = freeFunc ? freeFunc : WaypathDefaultFree;
}

void* dtAlloc(size_t size)
{
    return g_WaypathAlloc(size);
}

void dtFree(void* ptr)
{
    g_WaypathFree(ptr);
}

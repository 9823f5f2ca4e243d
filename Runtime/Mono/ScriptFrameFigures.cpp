/*
 * Measures script time, managed allocation and collections since the first reading.
 * ReadScriptFrameFigures installs the timer on its first call with a running runtime; from then on
 * the profiler's invoke callbacks add up time in thread-local counters. Bytes and collections are
 * instead differences from the starting values kept in gScriptTimer.
 */
#include "Runtime/Mono/ScriptFrameFigures.h"
#include "Runtime/Mono/MonoIncludes.h"

#include <chrono>
#include <mono/metadata/profiler.h>

namespace
{
// The runtime's own function behind GC.GetAllocatedBytesForCurrentThread: called directly, it allocates
// nothing and needs no wrapper (an ahead-of-time-only runtime has none for a native caller).
typedef int64_t (*AllocatedBytesThunk)();

struct ScriptTimer
{
    bool installed = false;
    AllocatedBytesThunk allocatedBytes = nullptr;
    int64_t bytesAtStart = 0;
    int64_t collectionsAtStart = 0;
};
ScriptTimer gScriptTimer;

// Only the thread of the first reading is timed; calls made inside a call count with it.
thread_local bool tTimedThread = false;
// Only the step from 0 to 1 starts the clock and only the step back to 0 stops it, so nested calls
// are not counted twice.
thread_local int tCallDepth = 0;
thread_local double tCallStarted = 0;
thread_local double tScriptSeconds = 0;

double TimerSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void ScriptCallBegins(MonoProfiler*, MonoMethod*)
{
    if (tTimedThread && tCallDepth++ == 0)
        tCallStarted = TimerSeconds();
}

void ScriptCallEnds(MonoProfiler*, MonoMethod*)
{
    // The depth test ignores the end of a call that was already running when the callbacks were
    // installed and so had no counted begin.
    if (tTimedThread && tCallDepth > 0 && --tCallDepth == 0)
        tScriptSeconds += TimerSeconds() - tCallStarted;
}

int64_t CollectionCount()
{
    return int64_t(mono_gc_collection_count(0)) + mono_gc_collection_count(mono_gc_max_generation());
}

int64_t AllocatedBytes()
{
    // Without the runtime's function both the start value and later readings are 0, so the figure
    // stays 0.
    return gScriptTimer.allocatedBytes ? gScriptTimer.allocatedBytes() : 0;
}

void InstallScriptTimer()
{
    gScriptTimer.installed = true;
    tTimedThread = true;
    MonoClass* gc = mono_class_from_name(mono_get_corlib(), "System", "GC");
    MonoMethod* method =
        gc ? mono_class_get_method_from_name(gc, "GetAllocatedBytesForCurrentThread", 0) : nullptr;
    gScriptTimer.allocatedBytes =
        method ? reinterpret_cast<AllocatedBytesThunk>(mono_lookup_internal_call(method)) : nullptr;
    gScriptTimer.bytesAtStart = AllocatedBytes();
    gScriptTimer.collectionsAtStart = CollectionCount();
    MonoProfilerHandle profiler = mono_profiler_create(nullptr);
    mono_profiler_set_method_begin_invoke_callback(profiler, &ScriptCallBegins);
    mono_profiler_set_method_end_invoke_callback(profiler, &ScriptCallEnds);
}
} // namespace

bool ReadScriptFrameFigures(ScriptFrameFigures& figures)
{
    // Returns before installing anything, so a reading made too early does not fix the timed
    // thread.
    if (mono_get_root_domain() == nullptr)
        return false;
    if (!gScriptTimer.installed)
        InstallScriptTimer();
    if (!tTimedThread)
        return false;
    // A call still running has not reached tScriptSeconds yet, so its time so far is added here
    // without changing the counters.
    figures.seconds = tScriptSeconds + (tCallDepth > 0 ? TimerSeconds() - tCallStarted : 0);
    figures.allocatedBytes = AllocatedBytes() - gScriptTimer.bytesAtStart;
    figures.collections = CollectionCount() - gScriptTimer.collectionsAtStart;
    return true;
}

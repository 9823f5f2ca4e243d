// Start and end of the embedded runtime, and the engine's view of managed handles.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptCoverage.h"
#include "Runtime/Mono/ScriptHostEngineServices.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/WallClock.h"
#include <cmath>
#include <cstdlib>
#include <set>

// Exported by the runtime without a public declaration.
extern "C" void mono_set_defaults(int verboseLevel, uint32_t optimizations);
extern "C" uint32_t mono_parse_default_optimizations(const char* options);
extern "C" void* mono_threads_enter_gc_unsafe_region(void** stackData);
extern "C" void mono_threads_exit_gc_unsafe_region(void* cookie, void** stackData);

namespace
{
// The runtime that Debian's Mono ships; asking for an older one only prints a remap warning.
const char* const kRuntimeVersion = "v4.0.30319";

class MonoScriptingObjectHooks : public ScriptingObjectHooks
{
public:
    ScriptingGCHandle NewPinnedHandle(ScriptingObjectPtr object) override
    {
        return object ? mono_gchandle_new(ToMono(object), true) : 0;
    }
    ScriptingGCHandle NewWeakHandle(ScriptingObjectPtr object) override
    {
        return object ? mono_gchandle_new_weakref(ToMono(object), true) : 0;
    }
    void FreeHandle(ScriptingGCHandle handle) override
    {
        if (handle != 0)
            mono_gchandle_free(handle);
    }
    ScriptingObjectPtr GetHandleTarget(ScriptingGCHandle handle) override
    {
        return handle ? ToScripting(mono_gchandle_get_target(handle)) : nullptr;
    }
    void ClearCachedNativePointer(ScriptingObjectPtr object) override
    {
        if (object != nullptr)
            reinterpret_cast<ManagedObjectWrapper*>(object)->cachedPtr = nullptr;
    }
};

// Setting the main thread takes the collector's lock, which the embedding thread may only wait for
// while it runs in the runtime's unsafe mode (it comes back from the init call in safe mode). Entering
// that mode copies the stack between here and the runtime, so this frame carries no sanitizer redzones.
__attribute__((noinline, no_sanitize_address)) void SetRuntimeMainThread()
{
    void* stackData = nullptr;
    void* cookie = mono_threads_enter_gc_unsafe_region(&stackData);
    mono_thread_set_main(mono_thread_current());
    mono_threads_exit_gc_unsafe_region(cookie, &stackData);
}

// System.DateTime's reading of the system time, as file time (100 ns ticks since 1601 UTC), from the
// engine's wall clock.
int64_t DeviceSystemTimeAsFileTime()
{
    const int64_t kSecondsFrom1601To1970 = 11644473600;
    const double seconds = GetWallClockSeconds();
    const double whole = std::floor(seconds);
    return (int64_t(whole) + kSecondsFrom1601To1970) * 10000000 + std::llround((seconds - whole) * 1e7);
}

MonoScriptingObjectHooks gHooks;
MonoDomain* gDomain = nullptr;
bool gAheadOfTimeOnly = false;

std::set<std::string>& RegisteredModuleNames()
{
    static std::set<std::string> names;
    return names;
}
} // namespace

void SetScriptingAheadOfTimeOnly()
{
    mono_jit_set_aot_mode(MONO_AOT_MODE_FULL);
    gAheadOfTimeOnly = true;
}

bool IsScriptingAheadOfTimeOnly()
{
    return gAheadOfTimeOnly;
}

void RegisterAheadOfTimeModule(const char* assemblyName, void* moduleInfo)
{
    RegisteredModuleNames().insert(assemblyName);
    mono_aot_register_module(static_cast<void**>(moduleInfo));
}

bool HasAheadOfTimeModule(const std::string& assemblyName, const std::string& assemblyPath)
{
    return RegisteredModuleNames().count(assemblyName) > 0 || IsFileCreated(assemblyPath + ".so");
}

// Defined beside the folder list in MonoManager.cpp.
void SetScriptingAssemblyFolders(const std::vector<std::string>& folders);
void SetScriptingRootDomain(MonoDomain* domain);

bool InitializeScriptingRuntime(const std::vector<std::string>& assemblyFolders,
                                const std::string& configFolder)
{
    if (gDomain != nullptr)
        return true;
    // Engine threads attach and then wait in native code for long stretches (the loading thread between
    // operations): the collector must stop them with signals, never wait for them to reach a safe point,
    // or the first collection after such an attach never ends.
    setenv("MONO_THREADS_SUSPEND", "preemptive", 1);
    for (size_t i = 0; i < assemblyFolders.size(); ++i)
        PrintConsole("Mono path[%d] = '%s'\n", static_cast<int>(i), assemblyFolders[i].c_str());

    // The class libraries stay where the system keeps them; our folders go first on the search path.
    (void)configFolder;
    mono_config_parse(nullptr);
    std::string searchPath;
    for (const std::string& folder : assemblyFolders)
    {
        if (!searchPath.empty())
            searchPath += ":";
        searchPath += folder;
    }
    mono_set_assemblies_path(searchPath.empty() ? nullptr : searchPath.c_str());
    SetScriptingAssemblyFolders(assemblyFolders);

    // Default optimisations; file and line in managed stack traces from the assemblies' symbol files.
    mono_set_defaults(0, mono_parse_default_optimizations(nullptr));
    // A profiler loaded before the runtime (the fuzz targets' coverage profiler) may have started it.
    if (!mono_debug_enabled())
        mono_debug_init(MONO_DEBUG_FORMAT_MONO);

    // Test tooling: the coverage profiler, when the device asks for it, must be there before the runtime.
    LoadScriptCoverageProfiler();
    gDomain = mono_jit_init_version("Vantle Root Domain", kRuntimeVersion);
    if (gDomain == nullptr)
        return false;
    // A device whose clock starts at a set date: scripts' DateTime reads it too. Registered calls are found
    // before the runtime's own table; registering is possible only once the runtime is up, and no script has
    // run yet.
    if (HasWallClockSource())
        mono_add_internal_call("System.DateTime::GetSystemTimeAsFileTime",
                               reinterpret_cast<const void*>(&DeviceSystemTimeAsFileTime));
    SetScriptingRootDomain(gDomain);
    SetRuntimeMainThread();

    SetScriptingObjectHooks(&gHooks);
    RegisterInternalCalls();
    RegisterCoroutineInternalCalls();
    InstallScriptHostEngineServices();
    return true;
}

void CleanupScriptingRuntime()
{
    if (gDomain == nullptr)
        return;
    RemoveScriptHostEngineServices();
    mono_runtime_set_shutting_down();
    SetScriptingObjectHooks(nullptr);
    mono_jit_cleanup(gDomain);
    FinishScriptCoverage();
    gDomain = nullptr;
    SetScriptingRootDomain(nullptr);
    SetLogPreprocessCallback(nullptr);
}

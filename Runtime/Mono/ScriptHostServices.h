#pragma once

#include <cstdint>

class MonoScript;

// What the script host asks of the player runtime around an assembly reload. The player runtime
// installs these when it starts; a null entry is skipped.
struct ScriptHostServices
{
    // Finishes every queued asynchronous load (the preload manager).
    void (*waitForAllAsyncOperations)() = nullptr;
    // Every script behaviour drops its managed instance.
    void (*releaseAllBehaviourInstances)() = nullptr;
    // The native ID list record of the global GUI state, and where the handle of its managed list goes.
    void* (*getGlobalGUIIDList)() = nullptr;
    void (*setGlobalGUIIDListHandle)(uint32_t handle) = nullptr;
    // The behaviours of a script asset that goes away cancel their delayed calls and drop their instances.
    void (*releaseBehavioursOfScript)(MonoScript* script) = nullptr;
    // The networking layer's hook for methods marked as remote procedure calls.
    void (*registerRPCName)(const char* name) = nullptr;
};

ScriptHostServices& GetScriptHostServices();

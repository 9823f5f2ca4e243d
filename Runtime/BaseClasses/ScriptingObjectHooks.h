#pragma once

#include <cstdint>

// The script side of engine objects: the managed wrapper of an object and its GC handle. The script
// host installs its implementation at start-up; until then the defaults do nothing (no handles, no
// targets), so the engine runs without a managed runtime.

struct ScriptingObject; // a managed object, opaque to the engine
typedef ScriptingObject* ScriptingObjectPtr;

typedef uint32_t ScriptingGCHandle; // 0: no handle

class ScriptingObjectHooks
{
public:
    virtual ~ScriptingObjectHooks() {}

    // A handle that keeps the wrapper alive and in place.
    virtual ScriptingGCHandle NewPinnedHandle(ScriptingObjectPtr) { return 0; }
    // A weak handle that tracks resurrection.
    virtual ScriptingGCHandle NewWeakHandle(ScriptingObjectPtr) { return 0; }
    virtual void FreeHandle(ScriptingGCHandle) {}
    // The handle's target, or null once the managed runtime collected it.
    virtual ScriptingObjectPtr GetHandleTarget(ScriptingGCHandle) { return nullptr; }
    // Writes 0 into the wrapper's cached native pointer; its instance ID stays.
    virtual void ClearCachedNativePointer(ScriptingObjectPtr) {}
};

// Null restores the do-nothing defaults.
void SetScriptingObjectHooks(ScriptingObjectHooks* hooks);
ScriptingObjectHooks& GetScriptingObjectHooks();

#pragma once

#include <cstdint>

class MonoScript;
class Object;
class Component;
class Behaviour;
class AudioCustomFilter;
template <class T> class ListNode;

// What the camera, the render manager and the audio layer lend the script behaviours; each group is
// filled by its subsystem, and a null member does nothing.
struct ScriptBehaviourRenderServices
{
    typedef void ImageFilterCallback(Object* behaviour, Object* source, Object* destination);
    // The camera on the game object gets or loses an image filter of the behaviour.
    void (*addImageFilter)(Component& camera, Object& behaviour, ImageFilterCallback* callback,
                           bool transformsToLDR, bool opaque) = nullptr;
    void (*removeImageFilter)(Component& camera, Object& behaviour) = nullptr;
    // The render manager's OnRenderObject list.
    void (*addRenderObjectNode)(ListNode<Behaviour>& node) = nullptr;
};
struct ScriptBehaviourAudioServices
{
    // A new script audio filter of the behaviour, its DSP (created on first use), the existing DSP,
    // the DSP's bypass switch and the filter's destruction.
    AudioCustomFilter* (*createFilter)(Object& behaviour) = nullptr;
    void* (*getOrCreateDSP)(AudioCustomFilter* filter) = nullptr;
    void* (*getDSP)(AudioCustomFilter* filter) = nullptr;
    void (*setBypass)(void* dsp, bool bypass) = nullptr;
    void (*destroyFilter)(AudioCustomFilter* filter) = nullptr;
};

// What the script host asks of the subsystems around it: the player runtime around an assembly reload,
// and the render and audio groups of the script behaviours. Each subsystem installs its members when it
// starts; a null entry is skipped.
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
    ScriptBehaviourRenderServices render;
    ScriptBehaviourAudioServices audio;
};

ScriptHostServices& GetScriptHostServices();

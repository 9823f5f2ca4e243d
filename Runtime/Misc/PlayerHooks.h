#pragma once

class Object;

// The operations the player runtime calls on the subsystems above it (graphics, cameras, renderers,
// meshes, animation, audio, navigation, the GUI, loading, the shell and the script host). Each
// subsystem fills in its own members at start-up; a member left null does nothing (queries answer
// the defaults noted), so the player runs headless until those subsystems exist. Main thread only.

struct GraphicsHooks
{
    bool (*isValidState)() = nullptr; // null: valid
    void (*beginFrame)() = nullptr;
    void (*endFrame)() = nullptr;
    void (*presentFrame)() = nullptr;
    void (*resetFrameStats)() = nullptr;
    void (*handleInvalidState)() = nullptr;
    void (*finishRendering)() = nullptr;
    bool (*hasSRGBReadWrite)() = nullptr; // null: no sRGB support
    // Start-up and shutdown of the shader system.
    void (*initializeShaderLibrary)() = nullptr;
    void (*createDefaultShader)() = nullptr;
    void (*clearShaderGlobalState)() = nullptr;
    void (*releaseMaterialSharedData)() = nullptr;
    void (*cleanupShaders)() = nullptr;
};

struct RenderHooks
{
    void (*updateVisibilityChanges)() = nullptr;
    // The render manager's window rectangle, which the cameras' viewports follow.
    void (*setWindowRect)(int x, int y, int width, int height) = nullptr;
    void (*renderOffscreenCameras)() = nullptr;
    void (*renderCameras)() = nullptr;
    void (*clearIntermediateRenderers)() = nullptr;
    // The level-of-detail group manager, when it exists.
    void (*setLODBias)(float bias) = nullptr;
    void (*setMaximumLODLevel)(int level) = nullptr;
};

struct RendererHooks
{
    void (*garbageCollectRenderBuffers)() = nullptr;
    void (*updateAllRenderers)() = nullptr;
    void (*updateParticleSystems)(float deltaTime) = nullptr;
    void (*updateParticleEmitters)(float deltaTime) = nullptr;
    void (*updateVideoTextures)() = nullptr;
    void (*stopVideoTextures)() = nullptr;
    void (*setAnisotropicMode)(int mode) = nullptr;
    void (*setMasterTextureLimit)(int limit) = nullptr;
    // The temporary render-texture manager and the renderers' shared hidden root.
    void (*createRenderBufferManager)() = nullptr;
    void (*releaseTemporaryRenderTextures)() = nullptr;
    void (*deleteRenderBufferManager)() = nullptr;
    void (*createSharedRendererRoot)() = nullptr;
    void (*releaseSharedRendererRoot)() = nullptr;
};

struct ScreenHooks
{
    int (*getWidth)() = nullptr;       // null: 0
    int (*getHeight)() = nullptr;      // null: 0
    int (*getRefreshRate)() = nullptr; // of the current resolution; null: 60
    bool (*isFullScreen)() = nullptr;
    void (*requestResolution)(int width, int height, bool fullScreen, int refreshRate) = nullptr;
    void (*setCursorInsideWindow)(bool inside) = nullptr;
    void (*releaseCursor)() = nullptr;
    void (*applyPendingChanges)() = nullptr;
    void (*createScreenManager)() = nullptr;
    void (*deleteScreenManager)() = nullptr;
};

struct MeshHooks
{
    void (*updateAllSkinnedMeshes)(bool visibleOnly) = nullptr;
};

struct AnimationHooks
{
    void (*update)() = nullptr;
};

struct AudioHooks
{
    void (*fixedUpdate)() = nullptr;
    void (*update)() = nullptr;
    // The player's pause: true for both pause states, false on resume.
    void (*setPause)(bool paused) = nullptr;
};

struct NavigationHooks
{
    void (*update)() = nullptr;
};

struct GUIHooks
{
    void (*processQueuedEvents)() = nullptr;
    void (*repaint)() = nullptr;
    void (*garbageCollectTextLayouts)() = nullptr;
    void (*deleteTextLayouts)() = nullptr;
    void (*createGUISingletons)() = nullptr; // the GUI event manager and the clip state
    void (*deleteGUISingletons)() = nullptr;
};

struct LoadingHooks
{
    void (*updatePreloading)() = nullptr;
    // The first level: loads "mainData" with "sharedassets0.assets" and waits until it is in.
    void (*loadFirstLevel)() = nullptr;
    void (*stopPreloadManager)() = nullptr;
    void (*deletePreloadManager)() = nullptr;
    void (*initializeBuiltinResources)() = nullptr;
    void (*waitForCachingManager)() = nullptr;
};

struct ShellHooks
{
    void (*updateWebStreams)() = nullptr;
    void (*deliverScriptMessages)() = nullptr;
    void (*processGameServicesCallbacks)() = nullptr;
    void (*cleanupPlatformInput)() = nullptr;
    // Paces the display link for a target frame rate (rate > 0; others change nothing).
    void (*setDisplayLinkFrameRate)(int rate) = nullptr;
};

struct ScriptingHooks
{
    void (*cleanupScriptingRuntime)() = nullptr;
    // Native records whose managed objects were finalised on the collector's thread are released here,
    // once per frame on the main thread.
    void (*releaseFinalizedRecords)() = nullptr;
    // Script log-callback messages of other threads, handed to scripts on the main thread in order.
    void (*deliverThreadedLogMessages)() = nullptr;
};

struct PlayerHooks
{
    GraphicsHooks graphics;
    RenderHooks render;
    RendererHooks renderers;
    ScreenHooks screen;
    MeshHooks meshes;
    AnimationHooks animation;
    AudioHooks audio;
    NavigationHooks navigation;
    GUIHooks gui;
    LoadingHooks loading;
    ShellHooks shell;
    ScriptingHooks scripting;
};

PlayerHooks& GetPlayerHooks();
// Back to all do-nothing members.
void ResetPlayerHooks();

// Calls the member when it is set.
template <class Function, class... Args> inline void CallHook(Function* function, Args... args)
{
    if (function)
        function(args...);
}

// Registration functions of classes that live above the player runtime; engine start calls them with
// the player runtime's own (each records its class callbacks with the class registry).
typedef void ClassRegistrationFunction();
void AddClassRegistration(ClassRegistrationFunction* function);
void CallClassRegistrations();

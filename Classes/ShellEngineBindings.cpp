#include "Classes/ShellEngineBindings.h"
#include "Classes/AppController.h"
#include "Classes/CameraScriptServices.h"
#include "Classes/GlesSurface.h"
#include "Classes/GraphicsScriptServices.h"
#include "Classes/NetworkSettings.h"
#include "Classes/RenderScriptServices.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellEngine.h"
#include "Classes/XCCaller.h"
#include "PlatformDependent/iPhonePlayer/ScriptMessageQueue.h"
#include "PlatformDependent/iPhonePlayer/iPhoneDeviceInfo.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputServices.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMediaServices.h"
#include "Runtime/Audio/AudioPlayerHooks.h"
#include "Runtime/Camera/CameraPlayerHooks.h"
#include "Runtime/Camera/RenderLayers/RenderLayersPlayerHooks.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Dynamics/DynamicsPlayerHooks.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingServices.h"
#include "Runtime/Filters/Deformation/SkinnedMeshPlayerHooks.h"
#include "Runtime/Filters/Mesh/MeshPlayerHooks.h"
#include "Runtime/Filters/Misc/FontPlayerHooks.h"
#include "Runtime/Filters/Particles/LegacyParticlePlayerHooks.h"
#include "Runtime/Filters/RendererPlayerHooks.h"
#include "Runtime/GUI/GUIManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/GlesShellServices.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemPlayerHooks.h"
#include "Runtime/Graphics/TexturePlayerHooks.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PlayerStartup.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Mono/MonoAnimationHost.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptHostServices.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/NavMesh/NavMeshPlayerHooks.h"
#include "Runtime/Network/NetworkPlayerHooks.h"
#include "Runtime/Shaders/ShaderPlayerHooks.h"

namespace
{
void ReadPlayerSettings(ShellPlayerSettings& out)
{
    const PlayerSettings* s = GetPlayerSettingsPtr();
    if (!s)
        return;
    out.defaultScreenOrientation = s->defaultScreenOrientation;
    out.targetResolution = s->targetResolution;
    out.accelerometerFrequency = s->accelerometerFrequency;
    out.iosShowActivityIndicatorOnLoading = s->iosShowActivityIndicatorOnLoading;
    out.allowedAutorotateToPortrait = s->allowedAutorotateToPortrait;
    out.allowedAutorotateToPortraitUpsideDown = s->allowedAutorotateToPortraitUpsideDown;
    out.allowedAutorotateToLandscapeRight = s->allowedAutorotateToLandscapeRight;
    out.allowedAutorotateToLandscapeLeft = s->allowedAutorotateToLandscapeLeft;
    out.useOSAutorotation = s->useOSAutorotation;
    out.use32BitDisplayBuffer = s->use32BitDisplayBuffer;
}
} // namespace

void InstallParticleSystemScriptServices()
{
    BindingServices::ParticleSystem& particles = GetBindingServices().particleSystem;
    particles.play = [](Object& system) { static_cast<ParticleSystem&>(system).Play(true); };
    particles.stop = [](Object& system) { static_cast<ParticleSystem&>(system).Stop(); };
}

void InstallEngineIntoShell()
{
    // The script host's classes join the player runtime's when the engine registers its classes.
    AddClassRegistration(&RegisterScriptHostClasses);
    InstallMonoAnimationHost();
    // Shaders and materials: their classes, start-up and shutdown hooks and the GUI's material services.
    InstallShaderPlayerHooks();
    // Cameras, the scene registry and the render manager; script behaviours join its OnRenderObject list.
    InstallCameraPlayerHooks();
    InstallCameraScriptServices();
    InstallMeshPlayerHooks();
    // Skinned mesh renderers and their per-frame skin batch.
    InstallSkinnedMeshPlayerHooks();
    // The light bindings' fields and setters, and the render manager's OnRenderObject list.
    InstallRenderScriptServices();
    InstallParticleSystemPlayerHooks();
    InstallParticleSystemScriptServices();
    InstallLegacyParticlePlayerHooks();
    // Physics: its classes, the particles' gravity, the flares' rays and the solver's level seed.
    InstallDynamicsPlayerHooks();
    // Navigation: its layers and settings, and the player loop's navigation update.
    InstallNavMeshPlayerHooks();
    // Networking: the network manager and views join engine start; no peer is started.
    InstallNetworkPlayerHooks();
    ApplyNetworkBuildSettings();
    // Renderers, mesh filters and mesh renderers.
    InstallRendererPlayerHooks();
    // Audio: its classes, the frame and fixed passes and the pause.
    InstallAudioPlayerHooks();
    // The one screen manager is this platform's.
    GetPlayerHooks().screen.createScreenManager = []
    { ScreenManager::SetInstance(&GetScreenManagerIPhone()); };
    GetPlayerHooks().screen.deleteScreenManager = [] { ScreenManager::SetInstance(nullptr); };
    // Textures extend the shaders' GUI services and the cameras' screenshot services.
    InstallTexturePlayerHooks();
    // Fonts, and the GUI services' fonts and text meshes over the textures'.
    InstallFontPlayerHooks();
    // Screen-space GUI layers, and the GUI graphics the immediate-mode GUI draws through.
    InstallRenderLayersPlayerHooks();
    // The graphics bindings' screen, lightmaps, textures and render textures.
    InstallGraphicsScriptServices();
    ScriptHostServices& services = GetScriptHostServices();
    if (!services.waitForAllAsyncOperations)
        services.waitForAllAsyncOperations = []
        {
            if (PreloadManager* preload = GetPreloadManagerPtr())
                preload->WaitForAllAsyncOperationsToComplete();
        };
    // The in-game windows' control-ID list gets its managed list when the assemblies are loaded.
    if (!services.getGlobalGUIIDList)
        services.getGlobalGUIIDList = []() -> void* { return &GetGUIIDState().inGameWindows; };
    if (!services.setGlobalGUIIDListHandle)
        services.setGlobalGUIIDListHandle = [](uint32_t handle)
        { GetGUIIDState().inGameWindowsObject = ToScripting(mono_gchandle_get_target(handle)); };

    ShellEngine& e = GetShellEngine();
    e.initializeScriptingRuntime = &InitializeScriptingRuntime;
    e.playerInitEngineNoGraphics = &PlayerInitEngineNoGraphics;
    e.playerInitEngineGraphics = [](int) { return PlayerInitEngineGraphics(); };
    e.loadFirstLevel = &LoadFirstLevel;
    e.playerLoop = [](bool headless, bool render) { PlayerLoop(headless, render); };
    e.playerCleanup = &PlayerCleanup;
    e.getPlayerPause = &GetPlayerPause;
    e.setPlayerPause = &SetPlayerPause;
    e.getApplicationTargetFrameRate = &GetApplicationTargetFrameRate;
    e.getQualityAntiAliasing = []
    {
        QualitySettings* q = GetQualitySettingsIfExists();
        return q ? q->GetCurrent().antiAliasing : 0;
    };
    e.isQuitRequested = []
    {
        InputManager* input = GetInputManagerPtr();
        return input && input->ShouldQuit();
    };
    e.isScreenshotPending = &IsScreenshotPending;
    e.captureScreenshot = &UpdateCaptureScreenshot;
    e.getPlayerSettings = &ReadPlayerSettings;
    e.createDeviceForAPILevel = &CreateGfxDeviceForAPILevelGLES;
    InstallShellIntoGlesDevices();
    e.setWindowRect = [](int x, int y, int width, int height)
    { CallHook(GetPlayerHooks().render.setWindowRect, x, y, width, height); };
    e.gfxDeviceFirstFrame = []
    {
        if (IsGfxDevice())
            GetGfxDevice().FirstFrameNotification();
    };
    // Touches, motion, the keyboard and notifications: the shell's input members, the player's input
    // hooks and the script bindings' platform services.
    InstallPlatformInputIntoShell();
    InstallMediaServicesIntoShell();
    e.initScriptCaller = &XCCallerInit;
    e.callStaticScriptMethod = [](const char* classAndMethod) { XCCallerCall(classAndMethod); };

    if (!GetPlayerHooks().shell.setDisplayLinkFrameRate)
        GetPlayerHooks().shell.setDisplayLinkFrameRate = &SetDisplayLinkFrameRate;

    InstallScriptMessageDelivery();

    if (!GetPlayerHooks().scripting.cleanupScriptingRuntime)
        GetPlayerHooks().scripting.cleanupScriptingRuntime = &CleanupScriptingRuntime;

    GraphicsHooks& g = GetPlayerHooks().graphics;
    if (!g.presentFrame)
        g.presentFrame = []
        {
            if (IsGfxDevice())
                GetGfxDevice().PresentFrame();
        };
    if (!g.beginFrame)
        g.beginFrame = []
        {
            if (!IsGfxDevice())
                return;
            // Cameras clear what they draw into.
            GetGfxDevice().BeginFrame();
        };
    if (!g.endFrame)
        g.endFrame = []
        {
            if (IsGfxDevice())
                GetGfxDevice().EndFrame();
        };
    if (!g.resetFrameStats)
        g.resetFrameStats = []
        {
            if (IsGfxDevice())
                GetGfxDevice().ResetFrameStats();
        };
    if (!GetLevelLoadingHooks().invalidateDeviceState)
        GetLevelLoadingHooks().invalidateDeviceState = []
        {
            if (IsGfxDevice())
                GetGfxDevice().InvalidateState();
        };
    if (!g.finishRendering)
        g.finishRendering = []
        {
            if (IsGfxDevice())
                GetGfxDevice().FinishRendering();
        };
}

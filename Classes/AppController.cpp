/*
 * Drives the application from launch to shutdown: it starts the engine, makes the window, views
 * and GL context, and runs the frames. The device layer calls AppController's methods, which reach
 * the engine through a table of function pointers tested before use. StartVantle initialises the
 * engine, whose device creation leads to CreateWindowAndContext, and a delayed PrepareRunLoop
 * loads the first level and starts a display link or, on older systems, a render thread. Each turn
 * of either ends in Repaint on the main thread. The objects and flags shared by these steps live
 * in the one ShellState, which ResetShellState frees and clears.
 */
#include "Classes/AppController.h"
#include "Classes/AdBridges.h"
#include "Classes/BuildConfiguration.h"
#include "Classes/DrawnFrames.h"
#include "Classes/FrameCapture.h"
#include "Classes/GlesSurface.h"
#include "Classes/LastFrameWriter.h"
#include "Classes/RatingPrompt.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/SharingManagers.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellState.h"
#include "Classes/ZorShared.h"
#include "Platform/Device/DeviceClock.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceInput.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Device/DisplayLink.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/GLES/GlesApi.h"
#include "Platform/GLES/GlesContext.h"
#include "Platform/GLES/GlesDeferredClears.h"
#include "Platform/GLES/GlesWindow.h"
#include "PlatformDependent/iPhonePlayer/iPhoneDeviceInfo.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMisc.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMotion.h"
#include "PlatformDependent/iPhonePlayer/iPhoneNotifications.h"
#include "PlatformDependent/iPhonePlayer/iPhonePreferences.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace
{
AppController* gController = nullptr;
std::thread gRenderThread;
// Set by the render thread and polled by the main thread in WillTerminate, hence atomic.
std::atomic<bool> gRenderThreadDone{false};
// Lets ShutdownEngine do its work once, whether a quit request or the termination comes first.
// ResetShellState clears it, so that a later start can shut down again.
bool gEngineShutDown = false;

void CallScript(const char* classAndMethod)
{
    if (GetShellEngine().callStaticScriptMethod)
        GetShellEngine().callStaticScriptMethod(classAndMethod);
}

// An engine that offers no pause function counts as running.
bool IsPaused()
{
    return GetShellEngine().getPlayerPause && GetShellEngine().getPlayerPause() != 0;
}

bool IsLandscape(int orientation)
{
    return orientation == 3 || orientation == 4;
}

// The view transform and bounds of each orientation, from the main screen's bounds at first use.
struct OrientationTables
{
    bool built = false;
    float angle[5] = {};
    ShellRect bounds[5];
};

OrientationTables& Tables()
{
    static OrientationTables tables;
    if (!tables.built)
    {
        const float w = (float)GetMainScreenWidth(), h = (float)GetMainScreenHeight();
        const float pi = 3.14159265358979f;
        tables.angle[1] = 0.0f;
        tables.angle[2] = pi;
        tables.angle[3] = pi / 2;
        tables.angle[4] = -pi / 2;
        // Entry 0 stays empty, as orientations start at 1. A screen of 320 by 480 gives bounds of
        // 320 by 480 for 1 and 2, and 480 by 320 for 3 and 4.
        for (int o = 1; o <= 4; ++o)
        {
            ShellRect r;
            r.width = IsLandscape(o) ? h : w;
            r.height = IsLandscape(o) ? w : h;
            tables.bounds[o] = r;
        }
        tables.built = true;
    }
    return tables;
}

} // namespace

// Values outside 1 to 4 use entry 1, the unrotated one; a request of 5 would otherwise read past
// the end of the five entries.
ShellRect GetOrientationViewBounds(int orientation)
{
    return Tables().bounds[orientation >= 1 && orientation <= 4 ? orientation : 1];
}

float GetOrientationViewAngle(int orientation)
{
    return Tables().angle[orientation >= 1 && orientation <= 4 ? orientation : 1];
}

namespace
{
void ConnectOfferWall(ShellState& state)
{
    std::string applicationID, secretKey;
    if (!GetOfferWallSettings(applicationID, secretKey))
        return;
    // The package's connect request; the key is handed over and never shown.
    state.offerWallConnected = !applicationID.empty() && !secretKey.empty();
}
} // namespace

namespace
{
// The window's pointer is one finger on the screen; the window shows pixels, touches are in points.
const int kPointerFinger = 1000;
void DeliverWindowPointer(GlesPointerEvent event, float x, float y)
{
    // Any event but a press or a move ends the touch, so the finger is not left down.
    if (event == kGlesPointerDown)
        DeviceTouchBegin(kPointerFinger, x, y, 1);
    else if (event == kGlesPointerMove)
        DeviceTouchMove(kPointerFinger, x, y);
    else
        DeviceTouchEnd(kPointerFinger);
}

// The window hands its events over while it shows a frame, in the middle of the engine's frame. They reach
// the view from the run loop between frames, as the input script's touches do: a touch changed in the middle
// of a frame would carry that frame's stamp and stay hidden from the scripts while the finger keeps moving.
void OnWindowPointer(GlesPointerEvent event, int x, int y)
{
    // At a scale of 2 the pixel 640, 200 becomes the point 320, 100. The conversion is made now,
    // with the scale in force when the event came, not when it is delivered.
    const float s = GetContentScaleFactor();
    const float px = (float)x / s, py = (float)y / s;
    RunLoop::Main().PerformOnMainThread([event, px, py] { DeliverWindowPointer(event, px, py); }, false);
}
} // namespace

ShellState& GetShellState()
{
    static ShellState state;
    return state;
}

// Frees what ShellState owns and returns the shell to its state before launch. Deleting null does
// nothing, so this also works after a launch that got only part of the way.
void ResetShellState()
{
    ShellState& s = GetShellState();
    delete s.displayLink;
    delete s.splashView;
    delete s.activityIndicator;
    delete s.rootViewController;
    delete s.glView;
    delete s.window;
    if (s.context)
    {
        // The context stops being current before it is freed, or the current context would be a
        // deleted object.
        if (GlesContext::GetCurrentContext() == s.context)
            GlesContext::SetCurrentContext(nullptr);
        delete s.context;
    }
    // The controller and the window were handed out as plain pointers, so their holders are made
    // to forget them here.
    SetDeviceRootViewController(nullptr);
    SetKeyWindow(nullptr);
    AdManager::SharedManager().Reset();
    EmailManager::Shared().VantleInit(nullptr);
    SMSManager::Shared().VantleInit(nullptr);
    TwitterManager::Shared().VantleInit(nullptr);
    // The fresh value drops the pointers just deleted, so a second call does not free them again.
    s = ShellState();
    GetMainSurface() = GlesSurface();
    gEngineShutDown = false;
}

unsigned char GyroscopeRequested = 0;

AppController::~AppController()
{
    ShellState& state = GetShellState();
    if (state.context)
    {
        // The surface is released while the context still exists, because its GL objects belong to
        // that context.
        ReleaseSurface(GetMainSurface());
        ResetShellState();
    }
    if (gController == this)
        gController = nullptr;
}

// A notification that came with the launch is passed on before the engine is started. On return
// the engine is initialised, but the first level is not loaded yet; that waits for PrepareRunLoop.
bool AppController::DidFinishLaunchingWithOptions(const DeviceLaunchOptions& options)
{
    gController = this;
    PrintConsole("-> applicationDidFinishLaunching()\n");
    ShellEngine& engine = GetShellEngine();
    if (options.hasLocalNotification && engine.receiveLocalNotification)
        engine.receiveLocalNotification(options.localNotification);
    if (options.hasRemoteNotification && engine.receiveRemoteNotification)
        engine.receiveRemoteNotification(options.remoteNotification);
    if (!IsGeneratingDeviceOrientationNotifications())
        BeginGeneratingDeviceOrientationNotifications();
    ShellState& state = GetShellState();
    state.advertisingLogLevel = 16;
    SetDeviceBadgeNumber(0);
    FacebookManager::Shared().InitFacebook();
    state.facebookInitialised = true;
    ConnectOfferWall(state);
    StartVantle();
    if (engine.initScriptCaller)
        engine.initScriptCaller();
    state.scriptCallerInitialised = true;
    PostDeviceNotification(kRatingLaunchNotification, nullptr);
    return false;
}

bool AppController::HandleOpenURL(const std::string& url)
{
    return FacebookManager::Shared().HandleOpenURL(url);
}

void AppController::StartVantle()
{
    ShellState& state = GetShellState();
    const std::string& version = GetDeviceFacts().systemVersion;
    // Both flags are needed later: CreateWindowAndContext, reached from StartPlayerEngine, reads
    // osAtLeast30, and PrepareRunLoop uses osAtLeast31 to choose between display link and render
    // thread.
    state.osAtLeast30 = CompareVersionStrings(version, "3.0") >= 0;
    state.osAtLeast31 = CompareVersionStrings(version, "3.1") >= 0;
    StartPlayerEngine(GetApplicationBundlePath().c_str());
    if (state.activityIndicator)
        state.activityIndicator->animating = true;
    // The level is loaded from the run loop, a tenth of a second later, so the launch call can
    // return first. The test inside covers an application that began to end in the meantime.
    RunLoop::Main().PerformAfterDelay(0.1,
                                      [this]
                                      {
                                          if (!IsDeviceTerminating())
                                              PrepareRunLoop();
                                      });
}

// The steps depend on each other. The level comes first, as it sets engineReady and so lets
// GetAntiAliasingSamples report the quality setting; the extensions are probed next, and the
// source of frames is started after both.
void AppController::PrepareRunLoop()
{
    ShellState& state = GetShellState();
    PrepareFirstFrame();
    ProbeGLExtensions();
    // The scripts choose the sample count later; the driver's resolve program for each count the surface can
    // take is built here, behind the launch picture, not at the first drawn frame.
    for (int samples = 2; samples <= 4; samples += 2)
        WarmMultisampleResolve(GetMainSurface(), samples);
    delete state.displayLink;
    state.displayLink = nullptr;
    if (state.osAtLeast31)
    {
        // The interval counts screen refreshes at 60 a second: a rate of 30 gives 2, and 45 gives
        // 1.33, cut to 1. GetTargetFrameRate stays within 1 to 60, so the division is defined and
        // the result is at least 1.
        const int interval = (int)(60.0f / (float)GetTargetFrameRate());
        if (interval < 1)
            AssertString("animationFrameInterval >= 1");
        state.displayLink = new DisplayLink([this] { RepaintDisplayLink(); });
        state.displayLink->SetFrameInterval(interval);
        state.displayLink->AddToMainRunLoop();
    }
    RegisterAccelerometer();
    if (GetShellEngine().createKeyboardDelegate)
        GetShellEngine().createKeyboardDelegate();
    // Without a display link a thread paces the frames, though the drawing itself still happens on
    // the main thread.
    if (!state.displayLink)
    {
        state.renderThreadRunning = true;
        // Cleared before the thread starts. Done afterwards, it could wipe out the thread's own
        // true, and WillTerminate would wait for ever.
        gRenderThreadDone = false;
        gRenderThread = std::thread([this] { StartRendering(); });
    }
    if (state.activityIndicator)
        state.activityIndicator->animating = false;
    delete state.splashView;
    state.splashView = nullptr;
    // The launch picture is gone by now, so frames are run at once and not left to the first tick.
    Repaint();
    Repaint();
}

// The delegate is removed first, so a frequency of 0 or less leaves none registered. A frequency
// of 60 gives an interval of 1/60 second. Repaint calls this again when no samples arrive.
void AppController::RegisterAccelerometer()
{
    SetDeviceAccelerometerDelegate(nullptr);
    const int frequency = GetShellPlayerSettings().accelerometerFrequency;
    if (frequency > 0)
    {
        SetDeviceAccelerometerUpdateInterval(1.0f / (float)frequency);
        SetDeviceAccelerometerDelegate(this);
    }
}

void AppController::RepaintDisplayLink()
{
    DisplayLink* link = GetShellState().displayLink;
    // Paused while the run loop is run from inside the link's own callback, so that the link does
    // not fire again in there and start a nested frame.
    if (link)
        link->SetPaused(true);
    // Lets waiting events, touches among them, reach the application before the frame. It repeats
    // while a turn handled a source and stops at the first turn that did not.
    while (RunLoop::Main().RunInMode(0.001, true) == RunLoop::kRunHandledSource)
    {
    }
    if (IsDeviceTerminating())
        return;
    // The events just handled may have deleted or replaced the link, so the saved pointer is used
    // only if it is still the current one.
    if (link && GetShellState().displayLink == link)
        link->SetPaused(false);
    Repaint();
}

// At a rate of 30 a frame has 0.0333 seconds. An elapsed time of 0.020 leaves a sleep of 0.0133;
// 0.034 is late by less than a millisecond and gives 0; 0.050 is later than that and gives 0.001.
// The rate must not be 0.
double RenderThreadSleepAfterFrame(int rate, double elapsed)
{
    double remaining = 1.0 / rate - elapsed;
    if (remaining < -0.001)
        return 0.001;
    return remaining > 0.0 ? remaining : 0.0;
}

// Runs on the render thread. It waits for each Repaint to finish on the main thread, so frames
// cannot pile up, and then sleeps for what is left of the frame's time.
void AppController::StartRendering()
{
    while (!IsDeviceTerminating())
    {
        const int rate = GetTargetFrameRate();
        const double start = DeviceClockSeconds();
        if (!DeviceNoteFrame())
            break;
        RunLoop::Main().PerformOnMainThread(
            [this]
            {
                // Tested again because the termination can begin between the request and its turn
                // on the main thread.
                if (!IsDeviceTerminating())
                    Repaint();
            },
            true);
        const double sleep =
            DeviceFramesUnpaced() ? 0.0 : RenderThreadSleepAfterFrame(rate, DeviceClockSeconds() - start);
        if (sleep > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    }
    // WillTerminate waits for this before it joins the thread, so every way out of the loop has to
    // pass here.
    gRenderThreadDone = true;
}

void AppController::Repaint()
{
    ShellState& state = GetShellState();
    GlesSurface& surface = GetMainSurface();
    // A surface without a colour renderbuffer is built now, and one frame is drawn into it with
    // presenting switched off, so the regular frame below does not start on an empty surface.
    if (surface.colorRenderbuffer == 0 && state.rootViewController && state.context)
    {
        CreateSurface(state.rootViewController->GetView(), surface);
        state.suppressPresent = true;
        RunPlayerLoopFrame();
        FinishRendering();
        state.suppressPresent = false;
    }
    // Input is brought up to date before the player loop, so the scripts see it in this frame. The
    // orientation follows the loop, so a change the scripts ask for there is applied in the same
    // frame.
    UpdateInputForFrame();
    RunPlayerLoopFrame();
    ApplyOrientationChange();
    WritePendingFrameCaptures();
    if (GetShellPlayerSettings().accelerometerFrequency <= 0)
        return;
    if (state.accelerometerSampleSeen && GetDeviceAccelerometerDelegate())
        return;
    // Reached while no sample has come yet or no delegate is set. The counter starts again at 90
    // and loses one per frame, so registration is repeated every 90 frames, about every 3 seconds
    // at a rate of 30.
    if (state.accelerometerWatchdog <= 0)
    {
        PrintConsole("-> force accelerometer registration\n");
        RegisterAccelerometer();
        state.accelerometerWatchdog = 90;
    }
    --state.accelerometerWatchdog;
}

void AppController::WillResignActive()
{
    // The script is told before the pause, while the player still runs.
    CallScript("iOSEvents:ApplicationWillResignActive");
    PrintConsole("-> applicationDidResignActive()\n");
    PauseEngine(true);
    GetShellState().pausedByResign = true;
}

void AppController::DidBecomeActive()
{
    PrintConsole("-> applicationDidBecomeActive()\n");
    ShellState& state = GetShellState();
    // Only a pause made by WillResignActive is lifted. Becoming active also follows a plain
    // launch, where there is nothing to resume. The player runs again before the script hears of
    // it.
    if (state.pausedByResign)
        PauseEngine(false);
    CallScript("iOSEvents:ApplicationDidBecomeActive");
    state.pausedByResign = false;
}

// Neither pauses nor saves: the system sends the resign call first, and its PauseEngine has done
// both.
void AppController::DidEnterBackground()
{
    PrintConsole("-> applicationDidEnterBackground()\n");
    CallScript("iOSEvents:ApplicationDidEnterBackground");
    PostDeviceNotification(kZorApplicationDidEnterBackground, nullptr);
}

void AppController::WillEnterForeground()
{
    PrintConsole("-> applicationWillEnterForeground()\n");
    CallScript("iOSEvents:ApplicationWillEnterForeground");
    PostDeviceNotification(kRatingForegroundNotification, nullptr);
}

void AppController::DidReceiveMemoryWarning()
{
    CallScript("iOSEvents:ApplicationDidRecieveMemoryWarning");
    PrintConsole("WARNING -> applicationDidReceiveMemoryWarning()\n");
}

// The sources of frames are stopped first, so no new frame begins during the rest. The captures
// and the last frame are written before ShutdownEngine cleans up the player.
void AppController::WillTerminate()
{
    PrintConsole("-> applicationWillTerminate()\n");
    ShellState& state = GetShellState();
    if (state.renderThreadRunning)
    {
        // The render thread may be waiting for its frame: serve requests until it has seen the end.
        while (!gRenderThreadDone.load())
            RunLoop::Main().RunInMode(0.005, true);
        gRenderThread.join();
        state.renderThreadRunning = false;
    }
    delete state.displayLink;
    state.displayLink = nullptr;
    WritePendingFrameCaptures();
    WriteLastPresentedFrame();
    PostDeviceNotification(kZorApplicationWillTerminate, nullptr);
    ShutdownEngine();
}

void AppController::DidReceiveLocalNotification(const std::string& notification)
{
    if (GetShellEngine().receiveLocalNotification)
        GetShellEngine().receiveLocalNotification(notification);
}

void AppController::DidReceiveRemoteNotification(const std::string& payload)
{
    if (GetShellEngine().receiveRemoteNotification)
        GetShellEngine().receiveRemoteNotification(payload);
}

void AppController::DidRegisterForRemoteNotifications(const std::vector<uint8_t>& token)
{
    SetDeviceToken(token.data(), (int)token.size());
}

void AppController::DidFailToRegisterForRemoteNotifications(const std::string& error)
{
    SetRemoteNotificationRegistrationError(error);
}

void AppController::DidAccelerate(double x, double y, double z, double timestamp)
{
    OnAccelerometerSample((float)x, (float)y, (float)z, timestamp);
    // Tells the watchdog in Repaint that the registration works, which ends its repeated attempts
    // as long as a delegate is set.
    GetShellState().accelerometerSampleSeen = true;
}

void RegisterAppControllerClass()
{
    RegisterApplicationDelegateClass("AppController", [] { return (ApplicationDelegate*)new AppController; });
}

// Starts the parts in the order they build on each other: scripting runtime, engine without
// graphics, screen settings, graphics device, engine graphics, sensors and input. A step that
// fails ends the process with code 1, while a function the engine does not offer is skipped and
// does not count as a failure.
void StartPlayerEngine(const char* bundlePath)
{
    ShellEngine& engine = GetShellEngine();
    InstallShellPlatformServices();
    const std::string dataFolder = AppendPathName(bundlePath ? bundlePath : "", "Data");
    const std::string managedFolder = AppendPathName(dataFolder, "Managed");
    if (engine.initializeScriptingRuntime &&
        !engine.initializeScriptingRuntime(std::vector<std::string>(1, managedFolder), managedFolder))
    {
        PrintConsole("   mono intialization failed\n");
        std::exit(1);
    }
    if (engine.playerInitEngineNoGraphics &&
        !engine.playerInitEngineNoGraphics(dataFolder, bundlePath ? bundlePath : ""))
    {
        PrintConsole("   engine intialization failed\n");
        std::exit(1);
    }
    const ShellPlayerSettings settings = GetShellPlayerSettings();
    ScreenManagerIPhone& screen = GetScreenManagerIPhone();
    // These first arguments are 1, 2, 4 and 8, one bit for each orientation, unlike the numbers 1
    // to 5 that SetRequestedOrientation takes.
    screen.SetAllowedOrientation(1, settings.allowedAutorotateToPortrait);
    screen.SetAllowedOrientation(2, settings.allowedAutorotateToPortraitUpsideDown);
    screen.SetAllowedOrientation(8, settings.allowedAutorotateToLandscapeRight);
    screen.SetAllowedOrientation(4, settings.allowedAutorotateToLandscapeLeft);
    // Translates the player setting into the screen manager's numbers, which order the landscapes
    // differently: setting 2 gives 4 and setting 3 gives 3. Setting 4 gives 5, for which
    // ApplyOrientationChange follows the autorotation target. Anything outside 0 to 4 gives 0, no
    // request.
    static const int kRequested[] = {1, 2, 4, 3, 5};
    const int o = settings.defaultScreenOrientation;
    screen.SetRequestedOrientation(o >= 0 && o <= 4 ? kRequested[o] : 0);
    // Registered before InitializeGfxDevice, which needs it to create the window, context and
    // device.
    SetCreateGLSurfaceAndDeviceFunc(&CreateShellGfxDevice);
    if (!InitializeGfxDevice(0))
        std::exit(1); // the device creation printed its line
    InstallDrawnFrames();
    InstallDeferredScreenClears();
    if (engine.playerInitEngineGraphics && !engine.playerInitEngineGraphics(0))
    {
        PrintConsole("   gfx intialization failed\n");
        std::exit(1);
    }
    if (GyroscopeRequested && engine.enableGyro)
        engine.enableGyro();
    if (engine.startInput)
        engine.startInput();
}

namespace
{
// Passed on as a function and not as a number, because the surface is remade on rotation and its
// framebuffer name may then differ.
unsigned ScreenFramebuffer()
{
    return (unsigned)GetDefaultFramebuffer();
}
} // namespace

// Has to follow the creation of the device: before it ShellState has no context, and the call
// would return without installing anything. An ES 1.1 context goes without the filter too.
void InstallDeferredScreenClears()
{
    const GlesContext* context = GetShellState().context;
    if (!context || context->GetAPILevel() != 2 || !GLES().GetIntegerv)
        return;
    InstallGlesDeferredClearFilter(&ScreenFramebuffer);
}

// Makes the window and context first, since the API level they end up with decides which device
// the engine creates. The engine learns the surface's size in pixels before that. A null result
// undoes nothing: the window and views stay in ShellState.
GfxDevice* CreateShellGfxDevice()
{
    void* window = nullptr;
    int width = 0, height = 0, apiLevel = 0;
    if (!CreateWindowAndContext(&window, &width, &height, &apiLevel))
        return nullptr;
    SetKeyWindow((ShellWindow*)window);
    GetScreenManagerIPhone().SetScreenSize(width, height);
    if (GetShellEngine().setWindowRect)
        GetShellEngine().setWindowRect(0, 0, width, height);
    if (apiLevel != 1 && apiLevel != 2)
        return nullptr;
    if (!GetShellEngine().createDeviceForAPILevel)
        return nullptr;
    return GetShellEngine().createDeviceForAPILevel(apiLevel);
}

void ShowSplashScreen(bool onGLView)
{
    ShellState& state = GetShellState();
    const DeviceFacts& facts = GetDeviceFacts();
    std::string image;
    if (facts.interfaceIdiom != 0)
    {
        // The application's supported orientations: the build's "UISupportedInterfaceOrientations" list
        // (names apart by blanks or commas); a build without one supports every orientation.
        std::string supported;
        if (!ReadBuildSetting("UISupportedInterfaceOrientations", supported))
            supported = "UIInterfaceOrientationPortrait UIInterfaceOrientationPortraitUpsideDown "
                        "UIInterfaceOrientationLandscapeLeft UIInterfaceOrientationLandscapeRight";
        auto has = [&supported](const char* name)
        {
            // Only whole words count. UIInterfaceOrientationPortrait is also the beginning of
            // UIInterfaceOrientationPortraitUpsideDown, so in a list with just the longer name the
            // hit is followed by a letter and rejected, and the search goes on one character
            // later.
            for (size_t at = supported.find(name); at != std::string::npos; at = supported.find(name, at + 1))
            {
                const size_t end = at + std::strlen(name);
                const bool startsWord = at == 0 || supported[at - 1] == ' ' || supported[at - 1] == ',';
                const bool endsWord =
                    end == supported.size() || supported[end] == ' ' || supported[end] == ',';
                if (startsWord && endsWord)
                    return true;
            }
            return false;
        };
        const bool portrait =
            has("UIInterfaceOrientationPortrait") || has("UIInterfaceOrientationPortraitUpsideDown");
        const bool landscape =
            has("UIInterfaceOrientationLandscapeLeft") || has("UIInterfaceOrientationLandscapeRight");
        const int o = GetDeviceOrientation();
        // With both kinds supported, a device held at 3 or 4 gets the landscape picture and any
        // other value, an unknown one included, gets portrait. With one kind supported, that kind
        // is used however the device is held.
        image =
            portrait && ((o != 3 && o != 4) || !landscape) ? "Default-Portrait.png" : "Default-Landscape.png";
    }
    else
        image = GetMainScreenScale() > 1.0f ? "Default@2x.png" : "Default.png";
    ShellImageView* splash = new ShellImageView;
    splash->imageName = image;
    splash->frame.width = (float)GetMainScreenWidth();
    splash->frame.height = (float)GetMainScreenHeight();
    splash->autoresizingMask = 18;
    delete state.splashView;
    state.splashView = splash;
    (void)onGLView;
}

// Has to run after ShowSplashScreen, because the indicator belongs to the launch picture and is
// not made without one. A negative style means no indicator.
void CreateActivityIndicator()
{
    ShellState& state = GetShellState();
    const int style = GetShellPlayerSettings().iosShowActivityIndicatorOnLoading;
    if (style >= 0 && state.splashView)
    {
        delete state.activityIndicator;
        state.activityIndicator = new ShellActivityIndicator;
        state.activityIndicator->style = style;
    }
}

// Fills the four outputs on success only. After a false result the window, views and controller
// remain in ShellState, which keeps their ownership.
bool CreateWindowAndContext(void** outWindow, int* outWidth, int* outHeight, int* outAPILevel)
{
    ShellState& state = GetShellState();
    ShellRect screen;
    screen.width = (float)GetMainScreenWidth();
    screen.height = (float)GetMainScreenHeight();
    state.window = new ShellWindow;
    state.window->bounds = screen;
    state.glView = new EAGLView(screen);
    state.rootViewController = new VantleViewController;
    SetDeviceRootViewController(state.rootViewController);
    if (state.osAtLeast30)
        state.rootViewController->SetWantsFullScreenLayout(true);
    state.rootViewController->SetView(state.glView);
    // AdManager in particular needs the controller before InitAdManager can make its manager.
    AdManager::SharedManager().VantleInit(state.rootViewController);
    EmailManager::Shared().VantleInit(state.rootViewController);
    SMSManager::Shared().VantleInit(state.rootViewController);
    TwitterManager::Shared().VantleInit(state.rootViewController);
    const bool pad = GetDeviceFacts().interfaceIdiom != 0;
    ShowSplashScreen(pad);
    CreateActivityIndicator();
    state.window->glView = state.glView;
    if (!pad && state.splashView)
        state.splashView->onTop = true;
    const ShellPlayerSettings settings = GetShellPlayerSettings();
    if (!settings.useOSAutorotation)
    {
        state.orientationNotificationPosted = true;
        PostDeviceNotification("UIDeviceOrientationDidChangeNotification", nullptr);
    }
    if (state.activityIndicator && state.splashView)
    {
        state.activityIndicator->centerX = state.splashView->frame.width / 2;
        state.activityIndicator->centerY = state.splashView->frame.height / 2;
    }
    if (!state.context)
    {
        // A phone without OpenGL ES 2.0 offers only the ES 1.1 context.
        if (GetDeviceFacts().maxOpenGLESLevel >= 2)
            state.context = GlesContext::Create(2);
        if (!state.context)
            state.context = GlesContext::Create(1);
        if (!state.context)
            return false;
        if (!GlesContext::SetCurrentContext(state.context))
        {
            // A context that cannot be made current is of no use. Clearing the pointer keeps
            // ResetShellState from freeing it again and lets a later call create another.
            delete state.context;
            state.context = nullptr;
            return false;
        }
    }
    SetGlesWindowDisplay(GetDeviceFacts().display);
    SetGlesWindowPointerHandler(&OnWindowPointer);
    GlesSurface& surface = GetMainSurface();
    surface = GlesSurface();
    surface.use32Bit = settings.use32BitDisplayBuffer;
    surface.colorFormat = surface.use32Bit ? kGlesRGBA8 : kGlesRGB565;
    surface.depthFormat = kGlesDepthComponent16;
    // Zero at launch in either case: until engineReady is set, GetAntiAliasingSamples returns the
    // 0 passed to it.
    surface.samples = state.msaaSupported ? GetAntiAliasingSamples(0) : 0;
    // The surface points into the view, so the view has to outlive the use of the surface.
    surface.layer = &state.glView->GetLayer();
    CreateSurface(state.glView, surface);
    // Set after CreateSurface, which fills in the width and height of the surface that was cleared
    // above.
    state.context->GL().Viewport(0, 0, (int)surface.width, (int)surface.height);
    CheckGLError(__FILE__, __LINE__);
    state.window->keyAndVisible = true;
    *outWindow = state.window;
    *outWidth = (int)surface.width;
    *outHeight = (int)surface.height;
    *outAPILevel = state.context->GetAPILevel();
    state.surfaceReady = true;
    return true;
}

// Without a context both flags keep their values, so this has to run after CreateWindowAndContext.
void ProbeGLExtensions()
{
    ShellState& state = GetShellState();
    if (!state.context)
        return;
    state.discardSupported = state.context->SupportsDiscard();
    state.msaaSupported = state.context->SupportsMultisample();
}

void PrepareFirstFrame()
{
    ShellEngine& engine = GetShellEngine();
    if (engine.loadFirstLevel)
        engine.loadFirstLevel();
    if (engine.gfxDeviceFirstFrame)
        engine.gfxDeviceFirstFrame();
    // Set last, so GetAntiAliasingSamples does not ask the engine for its quality setting before
    // the first level is loaded.
    GetShellState().engineReady = true;
}

// The result lies within 1 to 60, which the divisions by the rate elsewhere rely on. A missing
// function, 0 or -1 gives 30, and 90 gives 60.
int GetTargetFrameRate()
{
    int rate =
        GetShellEngine().getApplicationTargetFrameRate ? GetShellEngine().getApplicationTargetFrameRate() : 0;
    if (rate <= 0)
        return 30;
    return rate > 60 ? 60 : rate;
}

// Once the engine is ready the quality setting is held within 0 to 4, so -1 becomes 0 and 8
// becomes 4. Before that the caller's own default is returned unchanged.
int GetAntiAliasingSamples(int defaultSamples)
{
    if (!GetShellState().engineReady)
        return defaultSamples;
    int samples = GetShellEngine().getQualityAntiAliasing ? GetShellEngine().getQualityAntiAliasing() : 0;
    return samples < 0 ? 0 : samples > 4 ? 4 : samples;
}

// The quotient is cut, not rounded: 20 gives 3 and 25 gives 2.4, so 2. A rate of 90 would give 0
// and is raised to 1. The rate must not be 0, which SetDisplayLinkFrameRate ensures.
int DisplayLinkFrameIntervalForRate(int rate)
{
    int interval = (int)(60.0 / rate);
    return interval < 1 ? 1 : interval;
}

void SetDisplayLinkFrameRate(int rate)
{
    DisplayLink* link = GetShellState().displayLink;
    // With the render thread there is no link to adjust; the thread asks for the target rate on
    // every turn.
    if (rate < 1 || !link)
        return;
    link->SetFrameInterval(DisplayLinkFrameIntervalForRate(rate));
}

// While the player is paused the touch phases stand still, so a touch that began then is not moved
// on before the scripts could see it.
void UpdateInputForFrame()
{
    if (IsPaused())
        return;
    ShellEngine& engine = GetShellEngine();
    if (engine.sampleMotionSensors)
        engine.sampleMotionSensors();
    if (engine.advanceTouchPhases)
        engine.advanceTouchPhases();
}

void RunPlayerLoopFrame()
{
    if (IsPaused())
        return;
    ShellEngine& engine = GetShellEngine();
    if (engine.playerLoop)
        engine.playerLoop(false, true);
    // Asked after the loop, so a quit requested by a script takes effect in the same frame. The
    // engine is shut down explicitly because exit does not return to the callers.
    if (engine.isQuitRequested && engine.isQuitRequested())
    {
        ShutdownEngine();
        std::exit(0);
    }
}

void ApplyOrientationChange()
{
    ShellState& state = GetShellState();
    if (!state.rootViewController)
        return;
    EAGLView* view = state.rootViewController->GetView();
    ScreenManagerIPhone& screen = GetScreenManagerIPhone();
    // A request of 5 means follow the device, so the autorotation target takes its place. The test
    // below then leaves when there is no request, no change, no such orientation or no view.
    int pending = screen.GetRequestedOrientation();
    if (pending == 5)
        pending = state.autorotationTarget;
    if (pending == 0 || pending == state.currentOrientation || pending > 4 || !view)
        return;
    // Rendering for the old orientation is completed before the view changes its angle and bounds.
    FinishRendering();
    ShellEngine& engine = GetShellEngine();
    if (engine.hideKeyboardAccessories)
        engine.hideKeyboardAccessories(true);
    view->SetTransformAngle(GetOrientationViewAngle(pending));
    view->SetBounds(GetOrientationViewBounds(pending));
    SetDeviceStatusBarOrientation(pending >= 1 && pending <= 4 ? pending : 1);
    screen.SetOrientation(pending);
    // Only a change between portrait and landscape exchanges width and height, so going from 1 to
    // 3 rebuilds the surface, while 1 to 2 or 3 to 4 just turns the view. Two frames are drawn
    // unseen into the new surface and the result is then presented.
    if (IsLandscape(pending) != IsLandscape(state.currentOrientation) && state.context)
    {
        GlesSurface& surface = GetMainSurface();
        ReleaseSurface(surface);
        CreateSurface(view, surface);
        state.suppressPresent = true;
        RunPlayerLoopFrame();
        RunPlayerLoopFrame();
        FinishRendering();
        state.suppressPresent = false;
        PresentSurface(surface);
    }
    if (engine.hideKeyboardAccessories)
        engine.hideKeyboardAccessories(false);
    // Stored last, because the comparison above needs the old orientation.
    state.currentOrientation = pending;
}

void PauseEngine(bool paused)
{
    if (GetShellEngine().setPlayerPause)
        GetShellEngine().setPlayerPause(paused ? 2 : 0);
    // Preferences are written at every pause and resume, since a suspended application can be
    // ended without a call to WillTerminate.
    iPhoneUserDefaultsSynchronize();
}

void ShutdownEngine()
{
    if (gEngineShutDown)
        return;
    // Set before the cleanup, so a call made from within it returns at once. Without a cleanup
    // function the preferences are still written.
    gEngineShutDown = true;
    if (GetShellEngine().playerCleanup)
        GetShellEngine().playerCleanup(true, true);
    else
        iPhoneUserDefaultsSynchronize();
}

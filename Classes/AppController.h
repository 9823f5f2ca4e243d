#pragma once

#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceScreen.h"

#include <string>

// The application delegate: launches the engine, then runs the frame tick and forwards the lifecycle.
class AppController : public ApplicationDelegate, public DeviceAccelerometerDelegate
{
public:
    ~AppController() override;

    bool DidFinishLaunchingWithOptions(const DeviceLaunchOptions& options) override;
    bool HandleOpenURL(const std::string& url) override;
    void WillResignActive() override;
    void DidBecomeActive() override;
    void DidEnterBackground() override;
    void WillEnterForeground() override;
    void DidReceiveMemoryWarning() override;
    void WillTerminate() override;
    void DidReceiveLocalNotification(const std::string& notification) override;
    void DidReceiveRemoteNotification(const std::string& payload) override;
    void DidRegisterForRemoteNotifications(const std::vector<uint8_t>& token) override;
    void DidFailToRegisterForRemoteNotifications(const std::string& error) override;
    void DidAccelerate(double x, double y, double z, double timestamp) override;

    void StartVantle();
    void PrepareRunLoop();
    void RegisterAccelerometer();
    void RepaintDisplayLink();
    // The render-thread body for systems without a display link; returns once the application ends.
    void StartRendering();
    void Repaint();
};

// Registers "AppController" with the application loop.
void RegisterAppControllerClass();

// Engine entry points of the shell.
void StartPlayerEngine(const char* bundlePath);
class GfxDevice;
GfxDevice* CreateShellGfxDevice();
// Holds back screen clears that a later clear covers (the OpenGL ES 2.0 device only).
void InstallDeferredScreenClears();
bool CreateWindowAndContext(void** outWindow, int* outWidth, int* outHeight, int* outAPILevel);
void ShowSplashScreen(bool onGLView);
void CreateActivityIndicator();
void ProbeGLExtensions();
void PrepareFirstFrame();
int GetTargetFrameRate();
int GetAntiAliasingSamples(int defaultSamples);
void SetDisplayLinkFrameRate(int rate);

// The frame tick's steps.
void UpdateInputForFrame();
void RunPlayerLoopFrame();
void ApplyOrientationChange();
void PauseEngine(bool paused);
void ShutdownEngine();

// Frame interval of the display link for a target frame rate: 60 / rate truncated.
int DisplayLinkFrameIntervalForRate(int rate);
// The render thread's sleep after a frame that took elapsed seconds at the given rate (0: none).
double RenderThreadSleepAfterFrame(int rate, double elapsed);

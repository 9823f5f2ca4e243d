#pragma once

#include <string>
#include <vector>

class GfxDevice;

// What the shell asks of the engine (player runtime, script host, graphics) and of the platform packages.
// The player's entry installs the engine's operations; an entry left null is skipped (its default result
// stands), so the shell runs on whatever parts of the engine exist.

// The player settings the shell reads, by their serialized names.
struct ShellPlayerSettings
{
    int defaultScreenOrientation = 0;
    int targetResolution = 0;
    int accelerometerFrequency = 60;
    int iosShowActivityIndicatorOnLoading = -1;
    bool allowedAutorotateToPortrait = true;
    bool allowedAutorotateToPortraitUpsideDown = true;
    bool allowedAutorotateToLandscapeRight = true;
    bool allowedAutorotateToLandscapeLeft = true;
    bool useOSAutorotation = true;
    bool use32BitDisplayBuffer = true;
};

struct ShellEngine
{
    bool (*initializeScriptingRuntime)(const std::vector<std::string>& assemblyFolders,
                                       const std::string& configFolder) = nullptr;
    bool (*playerInitEngineNoGraphics)(const std::string& dataFolder,
                                       const std::string& bundlePath) = nullptr;
    // The OpenGL ES device of an API level (1 or 2); null when there is none for the level.
    GfxDevice* (*createDeviceForAPILevel)(int apiLevel) = nullptr;
    bool (*playerInitEngineGraphics)(int) = nullptr;
    void (*loadFirstLevel)() = nullptr;
    void (*playerLoop)(bool, bool) = nullptr;
    bool (*playerCleanup)(bool, bool) = nullptr;
    int (*getPlayerPause)() = nullptr;
    void (*setPlayerPause)(int) = nullptr;
    int (*getApplicationTargetFrameRate)() = nullptr;
    // The current quality level's anti-aliasing value.
    int (*getQualityAntiAliasing)() = nullptr;
    bool (*isQuitRequested)() = nullptr;
    bool (*isScreenshotPending)() = nullptr;
    void (*captureScreenshot)() = nullptr;
    void (*getPlayerSettings)(ShellPlayerSettings& settings) = nullptr;
    // The render manager's window rectangle.
    void (*setWindowRect)(int x, int y, int width, int height) = nullptr;
    // The graphics device's first-frame notification.
    void (*gfxDeviceFirstFrame)() = nullptr;
    // Input: motion sensors, touch phases and the input start of the engine start.
    void (*enableGyro)() = nullptr;
    void (*sampleMotionSensors)() = nullptr;
    void (*advanceTouchPhases)() = nullptr;
    void (*startInput)() = nullptr;
    void (*hideKeyboardAccessories)(bool hidden) = nullptr;
    void (*createKeyboardDelegate)() = nullptr;
    void (*receiveLocalNotification)(const std::string& notification) = nullptr;
    void (*receiveRemoteNotification)(const std::string& notification) = nullptr;
    // The script-method caller: prepared once at the end of the launch, then invokes a static script
    // method named "Class:method".
    void (*initScriptCaller)() = nullptr;
    void (*callStaticScriptMethod)(const char* classAndMethod) = nullptr;
};

ShellEngine& GetShellEngine();
// Back to all-null (tests).
void ResetShellEngine();

// The player settings through the engine, or the defaults above when it cannot answer.
ShellPlayerSettings GetShellPlayerSettings();

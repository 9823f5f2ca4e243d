#pragma once

#include "Classes/ShellViews.h"

#include <memory>

class DisplayLink;
class GlesContext;

// The shell's process-wide state (main thread only).
struct ShellState
{
    ShellWindow* window = nullptr;
    EAGLView* glView = nullptr;
    VantleViewController* rootViewController = nullptr;
    GlesContext* context = nullptr;
    DisplayLink* displayLink = nullptr;
    ShellImageView* splashView = nullptr;
    ShellActivityIndicator* activityIndicator = nullptr;

    bool osAtLeast30 = false;
    bool osAtLeast31 = false;
    bool engineReady = false;
    bool surfaceReady = false;
    bool discardSupported = false;
    bool msaaSupported = false;

    int currentOrientation = 1;
    int autorotationTarget = 0;
    bool suppressPresent = false;
    bool accelerometerSampleSeen = false;
    int accelerometerWatchdog = 0;
    bool pausedByResign = false;
    bool orientationNotificationPosted = false;
    bool movieForcesRotation = false;
    bool renderThreadRunning = false;

    // Launch calls to the platform packages, kept for what they would have shown.
    int advertisingLogLevel = 0;
    bool facebookInitialised = false;
    bool offerWallConnected = false;
    bool scriptCallerInitialised = false;
};

ShellState& GetShellState();
// Frees what the state owns and starts over (tests).
void ResetShellState();

// Set by the process start: the engine start enables the motion sensors only while set.
extern unsigned char GyroscopeRequested;

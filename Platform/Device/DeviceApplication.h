#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The application loop in place of the platform's: a delegate class chosen by name gets the launch and the
// lifecycle events; the main run loop then runs until the application terminates.

struct DeviceLaunchOptions
{
    bool hasLocalNotification = false;
    std::string localNotification;
    bool hasRemoteNotification = false;
    std::string remoteNotification;
};

class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() {}
    virtual bool DidFinishLaunchingWithOptions(const DeviceLaunchOptions&) { return false; }
    virtual bool HandleOpenURL(const std::string&) { return false; }
    virtual void WillResignActive() {}
    virtual void DidBecomeActive() {}
    virtual void DidEnterBackground() {}
    virtual void WillEnterForeground() {}
    virtual void DidReceiveMemoryWarning() {}
    virtual void WillTerminate() {}
    // Notifications: a local one (its alert text), a remote one (its JSON payload), and the answer to a
    // registration for remote ones.
    virtual void DidReceiveLocalNotification(const std::string&) {}
    virtual void DidReceiveRemoteNotification(const std::string&) {}
    virtual void DidRegisterForRemoteNotifications(const std::vector<uint8_t>&) {}
    virtual void DidFailToRegisterForRemoteNotifications(const std::string&) {}
};

typedef ApplicationDelegate* (*ApplicationDelegateFactory)();
void RegisterApplicationDelegateClass(const char* className, ApplicationDelegateFactory factory);

// Reads the device (the device file "Device.txt" beside the bundle unless the facts were set), creates the
// delegate of the named class, launches it, runs the main run loop until termination, tells the delegate
// and destroys it. Returns 0, or 1 when the delegate class is unknown.
int DeviceApplicationMain(int argc, char** argv, const char* principalClassName,
                          const char* delegateClassName);

// The launch options the next DeviceApplicationMain hands over (a launcher or a test sets them).
void SetDeviceLaunchOptions(const DeviceLaunchOptions& options);

enum DeviceEvent
{
    kDeviceEventResignActive,
    kDeviceEventBecomeActive,
    kDeviceEventEnterBackground,
    kDeviceEventEnterForeground,
    kDeviceEventMemoryWarning,
    kDeviceEventTerminate,
};
// Queues an event for the main run loop (any thread).
void DevicePostEvent(DeviceEvent event);
// Hands an event to the delegate now (main thread). Terminate stops the application loop; the delegate
// hears of it once the loop has ended.
void DeviceDispatchEvent(DeviceEvent event);
void DevicePostOpenURL(const std::string& url);

ApplicationDelegate* GetApplicationDelegate();
// Seconds of the monotonic clock since the application launched.
double DeviceSecondsSinceLaunch();
bool IsDeviceTerminating();
void DeviceRequestTermination();

// Called by the frame counter at the start of each displayed frame: queues the input script's events of
// that frame, and ends the application once the configured number of frames has been shown. Answers
// whether the frame is to be drawn.
bool DeviceFrameWillDisplay(int frame);
// Whether the input script still holds the command for the frame (the frame played, past the held frames).
bool DeviceScriptHasCommandAt(int frame, const std::string& command);
// The frames the script's hold-log lines have held its clock so far: a line of frame f plays at frame f + these.
int DeviceScriptHeldFrames();

// Recorded events: one "<frame> <command> [argument]" line each, '#' comments. Commands: resign-active,
// become-active, enter-background, enter-foreground, memory-warning, terminate, orientation <1..6>,
// open-url <url>, stage <name> (prints the stage's frame and times), clock-advance <seconds> (moves the
// device's wall clock on, DeviceClock.h), wait-log <seconds> <text> (the run's end waits until a log line
// holding the text has been said since the script was loaded, at most the seconds of real time from its
// frame), hold-log <seconds> <text> (the script's clock holds at the line's frame until a log line holding the
// text has been said since the script was loaded, at most the seconds of real time: the lines after it, and the
// run's end, come that many frames later; a text already said costs no frame; the player prints
// "-> hold-log: the script held N frames at its frame F for '<text>'" once the line comes, and a time run out
// is logged once and the script goes on), and the input commands of DeviceInput.h. Other subsystems may add
// commands. Bad lines are logged and skipped.
typedef std::function<bool(const std::string& argument)> InputScriptCommand;
void RegisterInputScriptCommand(const std::string& name, InputScriptCommand command);
bool LoadInputScript(const std::string& text, const std::string& sourceName);
// Forgets all state of the application loop (tests).
void ResetDeviceApplication();

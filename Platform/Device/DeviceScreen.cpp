/*
 * Keeps the simulated phone's screen state in one function-local ScreenState and serves the
 * platform-style getters and setters from it. A turn of the device enters through
 * DeviceSetOrientation, which records it, tells the notification observers and then takes the root
 * view controller through the rotation. Accelerometer samples come from a main run loop timer that
 * is rebuilt when the delegate is set or the interval changes. The observer list has its own
 * mutex, but ScreenState has none, so callers must keep to one thread for everything else.
 */
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Device/DeviceClock.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/RunLoop.h"
#include "Runtime/Utilities/LogAssert.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace
{
struct ScreenState
{
    DeviceViewController* root = nullptr;
    int deviceOrientation = 0; // 0: not yet read from the device facts
    // Also 0 until first asked for, then 1..4: face up and face down are never stored here.
    int interfaceOrientation = 0;
    // DeviceSetOrientation does not touch this; it changes through SetDeviceStatusBarOrientation.
    int statusBarOrientation = 1;
    bool statusBarHidden = true;
    bool generatingOrientation = false;
    bool idleTimerDisabled = false;
    int badge = 0;
    DeviceAccelerometerDelegate* accelerometerDelegate = nullptr;
    double accelerometerInterval = 0.0;
    // 0 while no timer runs.
    int accelerometerTimer = 0;
    bool accelerationHeld = false; // the input script tilted the phone
    double heldAcceleration[3] = {};
};

ScreenState& State()
{
    static ScreenState state;
    return state;
}

int InitialOrientation()
{
    int o = GetDeviceFacts().orientation;
    return o >= 1 && o <= 6 ? o : 1;
}

struct Observers
{
    std::mutex mutex;
    // Keeps counting across ResetDeviceScreen, so an ID from before a reset can't remove an
    // observer added after it.
    int nextID = 1;
    std::vector<std::pair<int, std::pair<std::string, DeviceNotificationObserver>>> list;
};

Observers& GetObservers()
{
    static Observers observers;
    return observers;
}
} // namespace

void SetDeviceRootViewController(DeviceViewController* controller)
{
    State().root = controller;
}

DeviceViewController* GetDeviceRootViewController()
{
    return State().root;
}

int GetDeviceOrientation()
{
    ScreenState& s = State();
    if (!s.deviceOrientation)
        s.deviceOrientation = InitialOrientation();
    return s.deviceOrientation;
}

int GetDeviceInterfaceOrientation()
{
    ScreenState& s = State();
    if (!s.interfaceOrientation)
    {
        // A device that starts face up or face down (5 or 6) has no matching interface
        // orientation, so the interface starts as portrait.
        int o = GetDeviceOrientation();
        s.interfaceOrientation = o <= 4 ? o : 1;
    }
    return s.interfaceOrientation;
}

void DeviceSetOrientation(int orientation)
{
    if (orientation < 1 || orientation > 6)
    {
        ErrorString(FormatString("Device orientation %d does not exist (1..6)", orientation));
        return;
    }
    ScreenState& s = State();
    // Must be read before the new device orientation is stored. On first use the interface
    // orientation is derived from the device's: with facts of 1 and a first turn to 3, reading it
    // afterwards would give 3, and the rotation would be skipped as no change.
    int from = GetDeviceInterfaceOrientation();
    s.deviceOrientation = orientation;
    // Posted even when the orientation is the same as before. Observers already see the new device
    // orientation but still the old interface orientation.
    if (s.generatingOrientation)
        PostDeviceNotification("UIDeviceOrientationDidChangeNotification", nullptr);
    if (orientation > 4 || orientation == from || !s.root)
        return;
    // A refusal leaves the device turned and the interface as it was, so the next accepted turn
    // reports that older interface orientation as its origin.
    if (!s.root->ShouldAutorotateToInterfaceOrientation(orientation))
        return;
    // The controller still reads the old interface orientation during will-rotate, and the new one
    // from the layout call on.
    s.root->WillRotateToInterfaceOrientation(orientation, 0.3);
    s.interfaceOrientation = orientation;
    s.root->LayOutViewForInterfaceOrientation(orientation);
    s.root->DidRotateFromInterfaceOrientation(from);
}

void SetDeviceStatusBarOrientation(int orientation)
{
    State().statusBarOrientation = orientation;
}

int GetDeviceStatusBarOrientation()
{
    return State().statusBarOrientation;
}

void SetDeviceStatusBarHidden(bool hidden)
{
    State().statusBarHidden = hidden;
}

void GetDeviceStatusBarFrame(float& x, float& y, float& width, float& height)
{
    x = y = width = height = 0;
    if (State().statusBarHidden)
        return;
    // 20 points along the top edge of the interface's orientation, in the screen's portrait coordinates.
    const int o = State().statusBarOrientation;
    const float w = (float)GetMainScreenWidth(), h = (float)GetMainScreenHeight();
    if (o == 3 || o == 4)
    {
        // In landscape the bar is a vertical strip in portrait coordinates. On a 320 by 480
        // screen, orientation 3 gives x 300, y 0, width 20, height 480; orientation 4 gives the
        // same strip at x 0.
        width = 20;
        height = h;
        x = o == 3 ? w - 20 : 0;
    }
    else
    {
        width = w;
        height = 20;
        y = o == 2 ? h - 20 : 0;
    }
}

void BeginGeneratingDeviceOrientationNotifications()
{
    State().generatingOrientation = true;
}

void EndGeneratingDeviceOrientationNotifications()
{
    State().generatingOrientation = false;
}

bool IsGeneratingDeviceOrientationNotifications()
{
    return State().generatingOrientation;
}

int GetMainScreenWidth()
{
    return GetDeviceFacts().screenWidth;
}

int GetMainScreenHeight()
{
    return GetDeviceFacts().screenHeight;
}

float GetMainScreenScale()
{
    return GetDeviceFacts().screenScale;
}

void SetDeviceIdleTimerDisabled(bool disabled)
{
    State().idleTimerDisabled = disabled;
}

bool IsDeviceIdleTimerDisabled()
{
    return State().idleTimerDisabled;
}

void SetDeviceBadgeNumber(int number)
{
    State().badge = number;
}

int GetDeviceBadgeNumber()
{
    return State().badge;
}

int AddDeviceNotificationObserver(const std::string& name, DeviceNotificationObserver observer)
{
    Observers& o = GetObservers();
    std::lock_guard<std::mutex> lock(o.mutex);
    int id = o.nextID++;
    o.list.push_back({id, {name, std::move(observer)}});
    return id;
}

// An ID that is not in the list is ignored.
void RemoveDeviceNotificationObserver(int observerID)
{
    Observers& o = GetObservers();
    std::lock_guard<std::mutex> lock(o.mutex);
    for (size_t i = 0; i < o.list.size(); ++i)
        if (o.list[i].first == observerID)
        {
            o.list.erase(o.list.begin() + i);
            return;
        }
}

void PostDeviceNotification(const std::string& name, const void* object)
{
    // The matching observers are copied under the lock and called after it is released, because
    // the mutex is not recursive: an observer may then add, remove or post itself. One that is
    // removed during the round is still called from the copy.
    std::vector<DeviceNotificationObserver> targets;
    {
        Observers& o = GetObservers();
        std::lock_guard<std::mutex> lock(o.mutex);
        for (auto& entry : o.list)
            if (entry.second.first == name)
                targets.push_back(entry.second.second);
    }
    for (auto& observer : targets)
        observer(object);
}

void GetDeviceAcceleration(double out[3])
{
    ScreenState& s = State();
    // A held reading hides the orientation's gravity until ResetDeviceScreen clears it; turning
    // the device does not.
    if (s.accelerationHeld)
    {
        for (int i = 0; i < 3; ++i)
            out[i] = s.heldAcceleration[i];
        return;
    }
    // At rest: gravity, in g along the device's axes, for the way the device lies.
    static const double kGravity[7][3] = {{0, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0},
                                          {1, 0, 0},  {0, 0, -1}, {0, 0, 1}};
    // The orientation number is the row: 3 gives (-1, 0, 0) and 5, face up, gives (0, 0, -1). Row
    // 0 repeats portrait as the fallback.
    const int o = GetDeviceOrientation();
    for (int i = 0; i < 3; ++i)
        out[i] = kGravity[o >= 1 && o <= 6 ? o : 0][i];
}

// Only stores the reading; a running timer passes it on at its next tick.
void DeviceHoldAcceleration(double x, double y, double z)
{
    ScreenState& s = State();
    s.accelerationHeld = true;
    s.heldAcceleration[0] = x;
    s.heldAcceleration[1] = y;
    s.heldAcceleration[2] = z;
}

namespace
{
void DeliverAccelerometerSample()
{
    // The delegate is looked up on each tick, so none is called once it has been set to null.
    if (DeviceAccelerometerDelegate* d = State().accelerometerDelegate)
    {
        double a[3];
        GetDeviceAcceleration(a);
        d->DidAccelerate(a[0], a[1], a[2], DeviceClockSeconds());
    }
}

// A delegate with an update interval hears the current reading at once, then every interval.
void RestartAccelerometerUpdates(bool sampleNow)
{
    ScreenState& s = State();
    // The old timer goes first, or the delegate would hear samples from both.
    if (s.accelerometerTimer)
        RunLoop::Main().RemoveTimer(s.accelerometerTimer);
    s.accelerometerTimer = 0;
    if (!s.accelerometerDelegate || s.accelerometerInterval <= 0.0)
        return;
    if (sampleNow)
        DeliverAccelerometerSample();
    s.accelerometerTimer = RunLoop::Main().AddTimer(s.accelerometerInterval, s.accelerometerInterval,
                                                    &DeliverAccelerometerSample);
}
} // namespace

void SetDeviceAccelerometerDelegate(DeviceAccelerometerDelegate* delegate)
{
    State().accelerometerDelegate = delegate;
    RestartAccelerometerUpdates(true);
}

DeviceAccelerometerDelegate* GetDeviceAccelerometerDelegate()
{
    return State().accelerometerDelegate;
}

void SetDeviceAccelerometerUpdateInterval(double seconds)
{
    // Setting the same interval again must not restart the timer, which would push back the next
    // sample.
    if (State().accelerometerInterval == seconds)
        return;
    State().accelerometerInterval = seconds;
    // A new interval brings no extra sample; the next one comes from the new timer.
    RestartAccelerometerUpdates(false);
}

double GetDeviceAccelerometerUpdateInterval()
{
    return State().accelerometerInterval;
}

void DeviceShowAlert(const std::string& title, const std::string& message)
{
    PrintConsole("-> alert: %s: %s\n", title.c_str(), message.c_str());
}

void ResetDeviceScreen()
{
    // The timer has to be removed while its ID is still known, since the assignment below
    // overwrites it.
    if (State().accelerometerTimer)
        RunLoop::Main().RemoveTimer(State().accelerometerTimer);
    // Both orientations return to 0 and are read from the device facts again on next use.
    State() = ScreenState();
    Observers& o = GetObservers();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.list.clear();
}

#pragma once

#include <functional>
#include <string>

// The screen, the orientation and the small shared objects of the platform that the shell talks to.

// Orientations use the platform's numbers: 1 portrait, 2 portrait upside down, 3 landscape right,
// 4 landscape left (the device's 5 and 6 are face up and face down).
class DeviceViewController
{
public:
    virtual ~DeviceViewController() {}
    virtual bool ShouldAutorotateToInterfaceOrientation(int orientation) = 0;
    virtual void WillRotateToInterfaceOrientation(int orientation, double duration) = 0;
    virtual void DidRotateFromInterfaceOrientation(int fromOrientation) = 0;
    // The platform lays the controller's view out for the new orientation between the two calls above.
    virtual void LayOutViewForInterfaceOrientation(int) {}
};

// The window's root view controller gets the rotation questions when the device turns.
void SetDeviceRootViewController(DeviceViewController* controller);
DeviceViewController* GetDeviceRootViewController();

// The device turns (main thread): the orientation notification is posted, then the root view controller
// is asked whether the interface follows (interface orientations 1..4 only); when it does, it hears
// will-rotate, its view is laid out, then did-rotate.
void DeviceSetOrientation(int orientation);
int GetDeviceOrientation();
int GetDeviceInterfaceOrientation();
void SetDeviceStatusBarOrientation(int orientation);
int GetDeviceStatusBarOrientation();
// The status bar starts hidden; its frame is all zeros then.
void SetDeviceStatusBarHidden(bool hidden);
void GetDeviceStatusBarFrame(float& x, float& y, float& width, float& height);
void BeginGeneratingDeviceOrientationNotifications();
void EndGeneratingDeviceOrientationNotifications();
bool IsGeneratingDeviceOrientationNotifications();

// The main screen: bounds in points and the scale to pixels.
int GetMainScreenWidth();
int GetMainScreenHeight();
float GetMainScreenScale();

void SetDeviceIdleTimerDisabled(bool disabled);
bool IsDeviceIdleTimerDisabled();
void SetDeviceBadgeNumber(int number);
int GetDeviceBadgeNumber();

// The notification centre: observers by name, posting calls them in the order they were added.
typedef std::function<void(const void* object)> DeviceNotificationObserver;
int AddDeviceNotificationObserver(const std::string& name, DeviceNotificationObserver observer);
void RemoveDeviceNotificationObserver(int observerID);
void PostDeviceNotification(const std::string& name, const void* object);

// The shared accelerometer: its delegate and update interval in seconds. While both are set the delegate
// hears the reading once at once and then every interval on the main run loop: gravity for the device's
// orientation, or what the input script last tilted it to.
class DeviceAccelerometerDelegate
{
public:
    virtual ~DeviceAccelerometerDelegate() {}
    // One sample in g along the device's axes, with its timestamp in seconds.
    virtual void DidAccelerate(double x, double y, double z, double timestamp) = 0;
};
void SetDeviceAccelerometerDelegate(DeviceAccelerometerDelegate* delegate);
DeviceAccelerometerDelegate* GetDeviceAccelerometerDelegate();
void SetDeviceAccelerometerUpdateInterval(double seconds);
double GetDeviceAccelerometerUpdateInterval();
void GetDeviceAcceleration(double out[3]);
void DeviceHoldAcceleration(double x, double y, double z);

// Alerts and other things a phone shows are log lines here.
void DeviceShowAlert(const std::string& title, const std::string& message);

void ResetDeviceScreen();

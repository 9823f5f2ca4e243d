#pragma once

#include "Platform/Device/DeviceApplication.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class DeviceGestureRecognizer;
struct DeviceTouchView;

// The device's input in place of the platform's: touches, motion, the system keyboard and its views.
// Events come from the input script (or a window's pointer) and are delivered on the main run loop.

// ---------------------------------------------------------------------------------------------------
// Touches

enum DeviceTouchPhase
{
    kDeviceTouchBegan = 0,
    kDeviceTouchMoved = 1,
    kDeviceTouchStationary = 2,
    kDeviceTouchEnded = 3,
    kDeviceTouchCancelled = 4,
};

// One platform touch object: the same object for the whole life of a finger on the screen. Locations are
// in points of the root view, origin at the top left.
struct DeviceTouch
{
    int finger = 0; // the input script's finger number
    int phase = kDeviceTouchBegan;
    float x = 0, y = 0;
    float previousX = 0, previousY = 0;
    int tapCount = 1;
    double timestamp = 0;
    // The recognizers of the view the touch began on (a presented view's; none on the GL view).
    std::vector<DeviceGestureRecognizer*> gestureRecognizers;
};

// What the touch callbacks get: the touches that changed and every touch of the event.
typedef std::vector<const DeviceTouch*> DeviceTouchSet;
typedef std::function<void(const DeviceTouchSet& changed, const DeviceTouchSet& all)> DeviceTouchHandler;
// The view that receives touches (the GL view); null: touches go nowhere.
void SetDeviceTouchHandler(DeviceTouchHandler handler);
// A view over the whole screen (a movie's cancel view) takes the touches while set; null: none.
void SetDeviceTouchOverlayHandler(DeviceTouchHandler handler);
// The view of a presented controller (a movie's) covers the GL view: it takes the touches while set, below
// an overlay; its recognizers see them first. Null: none.
void SetDevicePresentedTouchView(DeviceTouchView* view);

// Input the script describes (main thread). A finger that is down moves, stays, ends or is cancelled;
// a lost finger leaves the event set without a callback. Each change is one callback with the changed
// touch and every touch still on the screen. False when the finger is not in the state the change needs.
bool DeviceTouchBegin(int finger, float x, float y, int tapCount);
bool DeviceTouchMove(int finger, float x, float y);
bool DeviceTouchStay(int finger);
bool DeviceTouchEnd(int finger);
bool DeviceTouchCancel(int finger);
bool DeviceTouchLose(int finger);

// ---------------------------------------------------------------------------------------------------
// Accelerometer and motion manager

// Tilts the phone: hands one accelerometer sample to the accelerometer's delegate, stamped with the device
// clock, and the accelerometer reports it from now on.
void DeviceAccelerate(double x, double y, double z);

struct DeviceMotionData
{
    double rotationRate[3] = {};       // gyro data, radians per second
    double attitude[4] = {0, 0, 0, 1}; // device motion: quaternion x, y, z, w
    double motionRotationRate[3] = {}; // device motion's unbiased rate
    double userAcceleration[3] = {};
    double gravity[3] = {};
};

// The motion manager: the gyroscope is there when the device file says so.
class DeviceMotionManager
{
public:
    DeviceMotionManager();
    ~DeviceMotionManager();
    bool IsGyroAvailable() const { return m_GyroAvailable; }
    void StartGyroUpdates() { m_GyroActive = m_GyroAvailable; }
    void StopGyroUpdates() { m_GyroActive = false; }
    void StartDeviceMotionUpdates() { m_MotionActive = m_GyroAvailable; }
    void StopDeviceMotionUpdates() { m_MotionActive = false; }
    void StopAccelerometerUpdates() { m_AccelerometerActive = false; }
    void SetGyroUpdateInterval(double seconds) { m_GyroInterval = seconds; }
    void SetDeviceMotionUpdateInterval(double seconds) { m_MotionInterval = seconds; }
    double GetGyroUpdateInterval() const { return m_GyroInterval; }
    double GetDeviceMotionUpdateInterval() const { return m_MotionInterval; }
    bool IsGyroActive() const { return m_GyroActive; }
    bool IsDeviceMotionActive() const { return m_MotionActive; }
    // The latest gyro data and device motion; false while their updates do not run.
    bool GetGyroData(double rate[3]) const;
    bool GetDeviceMotion(DeviceMotionData& out) const;

private:
    bool m_GyroAvailable = false;
    bool m_GyroActive = false;
    bool m_MotionActive = false;
    bool m_AccelerometerActive = true;
    double m_GyroInterval = 0;
    double m_MotionInterval = 0;
};

// Whether the platform has the motion manager's class (tests may remove it).
bool DeviceHasMotionManagerClass();
void SetDeviceHasMotionManagerClass(bool present);
// The motion the sensors report from now on (the input script's "rotate", "attitude", "gravity").
DeviceMotionData& GetDeviceMotionState();
// Motion managers alive now (tests).
int GetDeviceMotionManagerCount();

// ---------------------------------------------------------------------------------------------------
// The system keyboard and the views it edits

struct DeviceRect
{
    float x = 0, y = 0, width = 0, height = 0;
};

// A text view (multi-line) or a text field (single-line).
struct DeviceTextInput
{
    bool multiline = false;
    DeviceRect frame;
    bool hidden = false;
    bool inSuperview = false;
    std::string text;
    std::string placeholder;
    int keyboardType = 0;
    int autocorrectionType = 0; // 0 default, 1 no
    bool secure = false;
    int keyboardAppearance = 0; // 0 default, 1 alert
    int returnKeyType = 0;      // 0 default, 9 done
    float fontSize = 0;
    int borderStyle = 0;
    int clearButtonMode = 0;
    // The return key of a text field (answers whether it returns), the view's Done button.
    std::function<bool()> shouldReturn;
};

// A toolbar with its items: a Done button, and for a field toolbar the text field as a custom view.
struct DeviceToolbar
{
    DeviceRect frame;
    bool hidden = false;
    bool inSuperview = false;
    DeviceTextInput* customView = nullptr;
    std::function<void()> done;
};

// What the keyboard's notifications carry: the end centre and bounds, and the end frame in the
// coordinates of the root view.
struct DeviceKeyboardInfo
{
    float centerEndX = 0, centerEndY = 0;
    float boundsWidth = 0, boundsHeight = 0;
    DeviceRect frameEnd;
};

// The first responder: becoming it shows the keyboard ("UIKeyboardDidShowNotification" on the run loop),
// resigning hides it ("UIKeyboardWillHideNotification" at once).
void DeviceBecomeFirstResponder(DeviceTextInput* input);
void DeviceResignFirstResponder(DeviceTextInput* input);
DeviceTextInput* GetDeviceFirstResponder();
// The keyboard's frame in the root view for the current screen: the lower part of the screen.
DeviceRect GetDeviceKeyboardFrame();
// The input script's typing: text appended to the first responder; Done pressed (the return key of a
// field, else the toolbar's Done); a keyboard frame change. False without a first responder.
bool DeviceKeyboardType(const std::string& text);
bool DeviceKeyboardDone();
void DeviceKeyboardChangeFrame(const DeviceRect& frame);
// The toolbar whose Done the keyboard's Done presses (set by whoever shows it).
void SetDeviceKeyboardToolbar(DeviceToolbar* toolbar);

// ---------------------------------------------------------------------------------------------------
// Remote-notification registration

// Asks for push notifications; the answer comes to the application delegate on the run loop: the device
// file's token, or a failure with its error text.
void DeviceRegisterForRemoteNotificationTypes(int types);
int GetDeviceRemoteNotificationTypes();

// The input script's commands: touch-began <finger> <x> <y> [taps], touch-moved <finger> <x> <y>,
// touch-stationary, touch-ended, touch-cancelled, touch-lost <finger>, tap <finger> <x> <y> (began and
// ended at once), accelerate <x> <y> <z>, rotate <x> <y> <z>, attitude <x> <y> <z> <w>, gravity <x> <y> <z>,
// user-acceleration <x> <y> <z>, keyboard-type <text>, keyboard-done, keyboard-frame <x> <y> <w> <h>,
// local-notification <text>, remote-notification <json>.
void AddDeviceInputCommands(std::map<std::string, InputScriptCommand>& commands);

// Forgets touches, motion, keyboard and registrations (tests).
void ResetDeviceInput();

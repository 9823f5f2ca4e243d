/*
 * Holds the simulated device's touches, motion values, keyboard focus and remote notification
 * types, and passes changes on to handlers, recognizers and delegates. The state sits in one
 * InputState without a lock. Script commands check their argument at once and queue the actual
 * change through OnMain, so a command's result tells whether the text was well formed, while
 * Report logs a touch or keyboard action that found nothing to act on. Touch changes go through
 * Deliver, which picks the receiver: overlay, presented view or application handler.
 */
#include "Platform/Device/DeviceInput.h"
#include "Platform/Device/DeviceClock.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceGestures.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Device/DeviceText.h"
#include "Platform/Device/RunLoop.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <sstream>

namespace
{
// The raw pointers in here are borrowed: nothing in this struct deletes a view, text input or
// toolbar, so whoever sets one has to take it back before destroying it.
struct InputState
{
    DeviceTouchHandler touchHandler;
    DeviceTouchHandler overlayHandler;
    DeviceTouchView* presentedView = nullptr;
    // Touch objects stay alive for the process: a slot that still points at an old one never sees its
    // address reused by a new finger.
    std::deque<DeviceTouch> touches;
    // Fingers on the screen now, in the order they came down. The entries point into touches,
    // whose elements keep their address when a deque grows at its end.
    std::vector<DeviceTouch*> down;
    DeviceMotionData motion;
    bool motionClass = true;
    int motionManagers = 0;
    DeviceTextInput* firstResponder = nullptr;
    DeviceToolbar* keyboardToolbar = nullptr;
    int remoteTypes = 0;
};

// Built on first use, so code running during static initialization can already call in here.
InputState& Input()
{
    static InputState state;
    return state;
}

DeviceTouch* FindDown(int finger)
{
    for (DeviceTouch* t : Input().down)
        if (t->finger == finger)
            return t;
    return nullptr;
}

DeviceTouchSet AllDown()
{
    return DeviceTouchSet(Input().down.begin(), Input().down.end());
}

// Sends one changed touch to a single destination. The overlay handler comes first, then the
// presented view, then the application's handler, which hears nothing while either of the others
// is set.
void Deliver(DeviceTouch* changed)
{
    InputState& s = Input();
    DeviceTouchSet all = AllDown();
    bool listed = false;
    for (const DeviceTouch* t : all)
        listed = listed || t == changed;
    // A lifted or cancelled touch has already left the down list, so it is put back for this
    // delivery. With fingers 1 and 2 down and 2 lifting, the receiver still sees both, 2 with its
    // ended phase.
    if (!listed)
        all.push_back(changed);
    if (!s.overlayHandler && s.presentedView)
    {
        // Recognizers are attached when a touch begins and stay with it, so a finger that was down
        // before the view was presented reaches the view's handler but none of its recognizers.
        if (changed->phase == kDeviceTouchBegan)
            changed->gestureRecognizers = s.presentedView->gestureRecognizers;
        // Copies: a callback may end the presentation.
        const DeviceTouchSet set(1, changed);
        const std::vector<DeviceGestureRecognizer*> recognizers = changed->gestureRecognizers;
        for (DeviceGestureRecognizer* r : recognizers)
            if (r->IsEnabled())
                r->TouchesChanged(set, all);
        // Read again after the recognizers ran, since one of their actions may have cleared the
        // presented view.
        DeviceTouchHandler viewHandler = s.presentedView ? s.presentedView->handler : nullptr;
        if (viewHandler)
            viewHandler(set, all);
        return;
    }
    // A copy: the handler may take itself away.
    DeviceTouchHandler handler = s.overlayHandler ? s.overlayHandler : s.touchHandler;
    if (handler)
        handler(DeviceTouchSet(1, changed), all);
}

void Forget(DeviceTouch* touch)
{
    std::vector<DeviceTouch*>& down = Input().down;
    for (size_t i = 0; i < down.size(); ++i)
        if (down[i] == touch)
        {
            down.erase(down.begin() + i);
            return;
        }
}

// Shared path for a finger that is already down; false means it is not. A null location leaves the
// position alone, so the previous and current positions become equal.
bool Change(int finger, int phase, const float* location)
{
    DeviceTouch* t = FindDown(finger);
    if (!t)
        return false;
    t->previousX = t->x;
    t->previousY = t->y;
    if (location)
    {
        t->x = location[0];
        t->y = location[1];
    }
    t->phase = phase;
    t->timestamp = DeviceClockSeconds();
    // The touch leaves the down list before delivery, so a handler that begins the same finger
    // again from its callback is not refused. The object itself lives on in touches, which keeps t
    // valid for Deliver.
    if (phase == kDeviceTouchEnded || phase == kDeviceTouchCancelled)
        Forget(t);
    Deliver(t);
    return true;
}

// Whitespace-separated numbers; false unless exactly count of them.
bool ParseNumbers(const std::string& text, double* out, int count)
{
    std::istringstream in(text);
    for (int i = 0; i < count; ++i)
    {
        std::string word;
        if (!(in >> word))
            return false;
        // strtod reports a range error only through errno and never clears it, so an old error
        // would otherwise reject a good number.
        errno = 0;
        char* end = nullptr;
        out[i] = std::strtod(word.c_str(), &end);
        // Stopping short of the word's end rejects input such as "12px"; the finite check rejects
        // "inf" and "nan", which strtod accepts.
        if (*end != 0 || errno != 0 || !std::isfinite(out[i]))
            return false;
    }
    std::string rest;
    return !(in >> rest);
}

// Finger ids are whole numbers from 0 to 1000, so the later cast to int loses nothing. Negative
// ids must stay out because the pinch recognizer uses -1 for an empty slot.
bool IsFinger(double value)
{
    return value >= 0 && value <= 1000 && value == std::floor(value);
}

void OnMain(std::function<void()> action)
{
    RunLoop::Main().PerformOnMainThread(std::move(action), false);
}

void Report(bool ok, const std::string& command, const std::string& argument)
{
    if (!ok)
        ErrorString(
            FormatString("input script: '%s %s' does not apply now", command.c_str(), argument.c_str()));
}

// Builds a command whose argument is just a finger id. The change function's result is known only
// once the queued action runs, so a finger that is not down is logged then and does not fail the
// command.
InputScriptCommand FingerCommand(const std::string& name, bool (*change)(int))
{
    return [name, change](const std::string& argument)
    {
        double finger = 0;
        if (!ParseNumbers(argument, &finger, 1) || !IsFinger(finger))
            return false;
        OnMain([=] { Report(change((int)finger), name, argument); });
        return true;
    };
}

// Builds a command taking exactly count numbers; count may be at most 4, the size of the local
// array.
InputScriptCommand VectorCommand(int count, void (*apply)(const double*))
{
    return [count, apply](const std::string& argument)
    {
        double v[4] = {};
        if (!ParseNumbers(argument, v, count))
            return false;
        // The queued action needs its own copy, because the array ends with this call.
        std::vector<double> copy(v, v + count);
        OnMain([apply, copy] { apply(copy.data()); });
        return true;
    };
}

// Posts a keyboard notification with the frame for the current orientation. A frame at 0, 264
// sized 320 by 216 gives the centre 160, 372 and bounds of 320 by 216.
void PostKeyboard(const char* name)
{
    DeviceKeyboardInfo info;
    info.frameEnd = GetDeviceKeyboardFrame();
    info.centerEndX = info.frameEnd.x + info.frameEnd.width / 2;
    info.centerEndY = info.frameEnd.y + info.frameEnd.height / 2;
    info.boundsWidth = info.frameEnd.width;
    info.boundsHeight = info.frameEnd.height;
    PostDeviceNotification(name, &info);
}
} // namespace

void SetDeviceTouchHandler(DeviceTouchHandler handler)
{
    Input().touchHandler = std::move(handler);
}

void SetDeviceTouchOverlayHandler(DeviceTouchHandler handler)
{
    Input().overlayHandler = std::move(handler);
}

void SetDevicePresentedTouchView(DeviceTouchView* view)
{
    InputState& s = Input();
    s.presentedView = view;
    // Touches on the screen keep no recognizers of a view that may go away.
    for (DeviceTouch* t : s.down)
        t->gestureRecognizers.clear();
}

// Refuses a finger that is already down, which keeps ids unique in the down list and lets FindDown
// stop at its first match.
bool DeviceTouchBegin(int finger, float x, float y, int tapCount)
{
    if (FindDown(finger))
        return false;
    InputState& s = Input();
    s.touches.emplace_back();
    DeviceTouch* t = &s.touches.back();
    t->finger = finger;
    t->phase = kDeviceTouchBegan;
    t->x = t->previousX = x;
    t->y = t->previousY = y;
    t->tapCount = tapCount;
    t->timestamp = DeviceClockSeconds();
    // Listed before delivery, so a handler can already move or end this finger from inside its
    // callback.
    s.down.push_back(t);
    Deliver(t);
    return true;
}

bool DeviceTouchMove(int finger, float x, float y)
{
    const float location[2] = {x, y};
    return Change(finger, kDeviceTouchMoved, location);
}

bool DeviceTouchStay(int finger)
{
    return Change(finger, kDeviceTouchStationary, nullptr);
}

bool DeviceTouchEnd(int finger)
{
    return Change(finger, kDeviceTouchEnded, nullptr);
}

bool DeviceTouchCancel(int finger)
{
    return Change(finger, kDeviceTouchCancelled, nullptr);
}

// Drops the finger without changing its phase or calling a handler, unlike a cancel. Afterwards
// the id can begin again as a new touch object.
bool DeviceTouchLose(int finger)
{
    DeviceTouch* t = FindDown(finger);
    if (!t)
        return false;
    Forget(t);
    return true;
}

// The sample is passed to DeviceHoldAcceleration even when no delegate is there to hear of it.
void DeviceAccelerate(double x, double y, double z)
{
    DeviceHoldAcceleration(x, y, z);
    if (DeviceAccelerometerDelegate* d = GetDeviceAccelerometerDelegate())
        d->DidAccelerate(x, y, z, DeviceClockSeconds());
}

// Gyroscope availability is taken from the facts at construction. The count covers living
// managers, and the destructor takes this one off again.
DeviceMotionManager::DeviceMotionManager() : m_GyroAvailable(GetDeviceFacts().gyroscope != 0)
{
    ++Input().motionManagers;
}

DeviceMotionManager::~DeviceMotionManager()
{
    --Input().motionManagers;
}

// Answers false and leaves rate untouched while the gyroscope is not active. The values are the
// latest ones set, with no history or smoothing.
bool DeviceMotionManager::GetGyroData(double rate[3]) const
{
    if (!m_GyroActive)
        return false;
    for (int i = 0; i < 3; ++i)
        rate[i] = Input().motion.rotationRate[i];
    return true;
}

bool DeviceMotionManager::GetDeviceMotion(DeviceMotionData& out) const
{
    if (!m_MotionActive)
        return false;
    out = Input().motion;
    return true;
}

bool DeviceHasMotionManagerClass()
{
    return Input().motionClass;
}

void SetDeviceHasMotionManagerClass(bool present)
{
    Input().motionClass = present;
}

DeviceMotionData& GetDeviceMotionState()
{
    return Input().motion;
}

int GetDeviceMotionManagerCount()
{
    return Input().motionManagers;
}

// Moves the focus at once but announces the keyboard later through OnMain. Focus passing straight
// from one input to another posts no hide notification.
void DeviceBecomeFirstResponder(DeviceTextInput* input)
{
    InputState& s = Input();
    if (!input || s.firstResponder == input)
        return;
    s.firstResponder = input;
    OnMain(
        [input]
        {
            // The input may have lost focus before this runs. The pointer is only compared, not
            // followed, so an input that resigned and was destroyed meanwhile does no harm here.
            if (Input().firstResponder == input)
                PostKeyboard("UIKeyboardDidShowNotification");
        });
}

// An input that does not hold the focus changes nothing, so a late resign cannot take the keyboard
// from its successor. The focus is cleared before the post, so an observer asking for the first
// responder gets null.
void DeviceResignFirstResponder(DeviceTextInput* input)
{
    InputState& s = Input();
    if (!input || s.firstResponder != input)
        return;
    s.firstResponder = nullptr;
    PostKeyboard("UIKeyboardWillHideNotification");
}

DeviceTextInput* GetDeviceFirstResponder()
{
    return Input().firstResponder;
}

// The keyboard spans the full width along the bottom edge. On a 320 by 480 phone it is 216 high
// from y 264 in portrait; in landscape the sides swap, giving 480 wide and 162 high from y 158.
DeviceRect GetDeviceKeyboardFrame()
{
    const int o = GetDeviceInterfaceOrientation();
    const bool landscape = o == 3 || o == 4;
    const bool pad = GetDeviceFacts().interfaceIdiom != 0;
    const float w = (float)(landscape ? GetMainScreenHeight() : GetMainScreenWidth());
    const float h = (float)(landscape ? GetMainScreenWidth() : GetMainScreenHeight());
    const float keyboard = pad ? (landscape ? 352.0f : 264.0f) : (landscape ? 162.0f : 216.0f);
    DeviceRect r;
    r.x = 0;
    r.y = h - keyboard;
    r.width = w;
    r.height = keyboard;
    return r;
}

// Appends to the text directly and calls nothing on the input, so its owner finds the new text by
// reading it.
bool DeviceKeyboardType(const std::string& text)
{
    DeviceTextInput* input = Input().firstResponder;
    if (!input)
        return false;
    input->text += text;
    return true;
}

// A single-line input with a return callback gets that callback; a multiline one, or one without
// it, falls to the toolbar's done button. True means an input had the focus, even if neither
// callback was set.
bool DeviceKeyboardDone()
{
    InputState& s = Input();
    DeviceTextInput* input = s.firstResponder;
    if (!input)
        return false;
    if (!input->multiline && input->shouldReturn)
        input->shouldReturn();
    else if (s.keyboardToolbar && s.keyboardToolbar->done)
        s.keyboardToolbar->done();
    return true;
}

// Announces the given frame without storing it: GetDeviceKeyboardFrame keeps computing its answer
// from screen and orientation.
void DeviceKeyboardChangeFrame(const DeviceRect& frame)
{
    DeviceKeyboardInfo info;
    info.frameEnd = frame;
    info.centerEndX = frame.x + frame.width / 2;
    info.centerEndY = frame.y + frame.height / 2;
    info.boundsWidth = frame.width;
    info.boundsHeight = frame.height;
    PostDeviceNotification("UIKeyboardDidChangeFrameNotification", &info);
}

void SetDeviceKeyboardToolbar(DeviceToolbar* toolbar)
{
    Input().keyboardToolbar = toolbar;
}

namespace
{
// Reads two digits a byte, so "0aff" becomes 10 and 255. Testing i + 1 keeps an empty string from
// wrapping around and leaves out an unpaired last digit.
std::vector<uint8_t> HexBytes(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back((uint8_t)std::strtol(hex.substr(i, 2).c_str(), nullptr, 16));
    return bytes;
}
} // namespace

// Stores the types at once and answers later through OnMain. Token and error are copied now, so
// facts replaced in between do not alter the answer; a non-empty token wins over an error text.
void DeviceRegisterForRemoteNotificationTypes(int types)
{
    Input().remoteTypes = types;
    const DeviceFacts& facts = GetDeviceFacts();
    std::vector<uint8_t> token = HexBytes(facts.pushToken);
    std::string error = facts.pushError;
    OnMain(
        [token, error]
        {
            ApplicationDelegate* d = GetApplicationDelegate();
            // The delegate is looked up when the answer is due, and none is given once the device
            // is terminating.
            if (!d || IsDeviceTerminating())
                return;
            if (!token.empty())
                d->DidRegisterForRemoteNotifications(token);
            else
                d->DidFailToRegisterForRemoteNotifications(error);
        });
}

int GetDeviceRemoteNotificationTypes()
{
    return Input().remoteTypes;
}

// Adds the input commands to the script's table, replacing entries of the same name. Commands for
// the accelerometer, motion, keyboard frame and notifications have no Report, so they leave no log
// line when nobody listens.
void AddDeviceInputCommands(std::map<std::string, InputScriptCommand>& commands)
{
    commands["touch-began"] = [](const std::string& argument)
    {
        double v[4] = {0, 0, 0, 1};
        // Four numbers are tried first, then three. For "0 10 20" the first try stops at the
        // missing word without writing v[3], so the tap count stays 1.
        const bool withTaps = ParseNumbers(argument, v, 4);
        if (!withTaps && !ParseNumbers(argument, v, 3))
            return false;
        if (!IsFinger(v[0]) || v[3] < 0 || v[3] > 100 || v[3] != std::floor(v[3]))
            return false;
        OnMain(
            [=] {
                Report(DeviceTouchBegin((int)v[0], (float)v[1], (float)v[2], (int)v[3]), "touch-began",
                       argument);
            });
        return true;
    };
    commands["touch-moved"] = [](const std::string& argument)
    {
        double v[3] = {};
        if (!ParseNumbers(argument, v, 3) || !IsFinger(v[0]))
            return false;
        OnMain([=]
               { Report(DeviceTouchMove((int)v[0], (float)v[1], (float)v[2]), "touch-moved", argument); });
        return true;
    };
    commands["tap"] = [](const std::string& argument)
    {
        double v[3] = {};
        if (!ParseNumbers(argument, v, 3) || !IsFinger(v[0]))
            return false;
        OnMain(
            [=]
            {
                // Begin and end run in one action, so nothing queued comes between them. If the
                // finger is already down, the end is skipped and the held touch stays as it was.
                bool ok = DeviceTouchBegin((int)v[0], (float)v[1], (float)v[2], 1);
                Report(ok && DeviceTouchEnd((int)v[0]), "tap", argument);
            });
        return true;
    };
    commands["touch-stationary"] = FingerCommand("touch-stationary", &DeviceTouchStay);
    commands["touch-ended"] = FingerCommand("touch-ended", &DeviceTouchEnd);
    commands["touch-cancelled"] = FingerCommand("touch-cancelled", &DeviceTouchCancel);
    commands["touch-lost"] = FingerCommand("touch-lost", &DeviceTouchLose);
    commands["accelerate"] = VectorCommand(3, [](const double* v) { DeviceAccelerate(v[0], v[1], v[2]); });
    commands["rotate"] = VectorCommand(3,
                                       [](const double* v)
                                       {
                                           // Both rates are set, so the gyroscope reading and the
                                           // device motion agree.
                                           DeviceMotionData& m = GetDeviceMotionState();
                                           for (int i = 0; i < 3; ++i)
                                               m.rotationRate[i] = m.motionRotationRate[i] = v[i];
                                       });
    commands["attitude"] = VectorCommand(4,
                                         [](const double* v)
                                         {
                                             for (int i = 0; i < 4; ++i)
                                                 GetDeviceMotionState().attitude[i] = v[i];
                                         });
    commands["gravity"] = VectorCommand(3,
                                        [](const double* v)
                                        {
                                            for (int i = 0; i < 3; ++i)
                                                GetDeviceMotionState().gravity[i] = v[i];
                                        });
    commands["user-acceleration"] = VectorCommand(3,
                                                  [](const double* v)
                                                  {
                                                      for (int i = 0; i < 3; ++i)
                                                          GetDeviceMotionState().userAcceleration[i] = v[i];
                                                  });
    commands["keyboard-type"] = [](const std::string& argument)
    {
        if (argument.empty())
            return false;
        OnMain([=] { Report(DeviceKeyboardType(argument), "keyboard-type", argument); });
        return true;
    };
    commands["keyboard-done"] = [](const std::string& argument)
    {
        if (!argument.empty())
            return false;
        OnMain([=] { Report(DeviceKeyboardDone(), "keyboard-done", argument); });
        return true;
    };
    commands["keyboard-frame"] = [](const std::string& argument)
    {
        double v[4] = {};
        if (!ParseNumbers(argument, v, 4))
            return false;
        DeviceRect r;
        r.x = (float)v[0];
        r.y = (float)v[1];
        r.width = (float)v[2];
        r.height = (float)v[3];
        OnMain([r] { DeviceKeyboardChangeFrame(r); });
        return true;
    };
    commands["local-notification"] = [](const std::string& argument)
    {
        // An empty text is accepted here, unlike for a remote notification.
        OnMain(
            [argument]
            {
                if (ApplicationDelegate* d = GetApplicationDelegate())
                    d->DidReceiveLocalNotification(argument);
            });
        return true;
    };
    commands["remote-notification"] = [](const std::string& argument)
    {
        if (argument.empty())
            return false;
        OnMain(
            [argument]
            {
                if (ApplicationDelegate* d = GetApplicationDelegate())
                    d->DidReceiveRemoteNotification(argument);
            });
        return true;
    };
}

// Returns the input state to its starting values without telling handlers, inputs or delegates.
// The manager count is left alone, because managers still living will subtract themselves when
// destroyed.
void ResetDeviceInput()
{
    InputState& s = Input();
    s.touchHandler = nullptr;
    s.overlayHandler = nullptr;
    s.presentedView = nullptr;
    // The down list points into touches, so the two have to be emptied together.
    s.touches.clear();
    s.down.clear();
    s.motion = DeviceMotionData();
    s.motionClass = true;
    s.firstResponder = nullptr;
    s.keyboardToolbar = nullptr;
    s.remoteTypes = 0;
}

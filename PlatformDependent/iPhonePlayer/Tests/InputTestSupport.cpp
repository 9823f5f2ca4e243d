/*
 * Gives each input test the same starting state and turns short script lines into device
 * callbacks. SetUp clears the device, motion, keyboard, notification and screen state, puts an
 * input manager and the GUI event manager in place, and starts input last. After that, Frame ends
 * the previous frame, delivers the new callbacks through Feed and advances the touches.
 */
#include "PlatformDependent/iPhonePlayer/Tests/InputTestSupport.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceInput.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Device/RunLoop.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "PlatformDependent/iPhonePlayer/iPhoneKeyboard.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMotion.h"
#include "PlatformDependent/iPhonePlayer/iPhoneNotifications.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GUI/GUIManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/PlayerClassRegistration.h"

namespace
{
class InputEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { InitializeClassesWithoutEngine(); }
};
// Registered during static initialisation, so the classes are set up once before the first test.
// The framework owns and deletes the environment.
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new InputEnvironment), true);
} // namespace

void InputTest::SetUp()
{
    ResetDeviceApplication();
    ResetDeviceScreen();
    ResetDeviceInput();
    ResetMotion();
    ResetKeyboard();
    ResetNotifications();
    ResetScreenManagerIPhone();
    SetDeviceFacts(DeviceFacts());
    GetScreenManagerIPhone().SetScreenSize(640, 960);
    m_Input = Object::Produce<InputManager>();
    m_Input->Reset();
    SetManagerInContext(ManagerContext::kInputManager, m_Input);
    CreateGUIEventManager();
    SetDeviceTouchHandler(&ProcessTouchEvent);
    StartInput();
}

void InputTest::TearDown()
{
    ResetKeyboard();
    ResetDeviceInput();
    ResetMotion();
    DestroyGUIEventManager();
    // Cleared before the manager is destroyed, so the context never points at a dead object.
    SetManagerInContext(ManagerContext::kInputManager, nullptr);
    DestroySingleObject(m_Input);
    ResetDeviceApplication();
}

void InputTest::Feed(const std::string& lines)
{
    ++m_Frame;
    std::string script;
    size_t start = 0;
    while (start < lines.size())
    {
        size_t end = lines.find('\n', start);
        if (end == std::string::npos)
            end = lines.size();
        // Empty lines are skipped, the others get the frame number: in frame 3, "keyboard-done"
        // becomes "3 keyboard-done".
        if (end > start)
            script += std::to_string(m_Frame) + " " + lines.substr(start, end - start) + "\n";
        start = end + 1;
    }
    ASSERT_TRUE(LoadInputScript(script, "test"));
    DeviceFrameWillDisplay(m_Frame);
    // A zero timeout handles what is already waiting, one source per call, until none is left.
    while (RunLoop::Main().RunInMode(0.0, true) == RunLoop::kRunHandledSource)
    {
    }
}

void InputTest::Frame(const std::string& lines)
{
    // The previous player frame ends, this one's callbacks arrive, then the frame tick's input step.
    m_Input->ResetInputAtFrameEnd();
    Feed(lines);
    AdvanceTouchPhases();
}

std::vector<InputTouch> InputTest::Visible() const
{
    std::vector<InputTouch> touches;
    InputTouch t;
    for (int i = 0; GetTouch(i, t); ++i)
        touches.push_back(t);
    // The list read by index and the reported count must agree.
    EXPECT_EQ((int)touches.size(), GetTouchCount());
    return touches;
}

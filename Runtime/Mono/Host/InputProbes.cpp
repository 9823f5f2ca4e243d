// Probes for managed tests of the input, keyboard, device and notification calls: input-script lines fed
// through the device layer into the real touch table, keyboard and notification code, and the input
// frame advanced as the frame tick does.
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceInput.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Services/ComposeSheets.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "PlatformDependent/iPhonePlayer/iPhoneKeyboard.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMotion.h"
#include "PlatformDependent/iPhonePlayer/iPhoneNotifications.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/InputRecordLayouts.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include <string>

namespace
{
int gFrame = 0;

void RegisterInputProbe(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.Probe::") + name).c_str(), body);
}

InputManager& Input()
{
    if (InputManager* input = GetInputManagerPtr())
        return *input;
    InputManager* input = Object::Produce<InputManager>();
    input->Reset();
    SetManagerInContext(ManagerContext::kInputManager, input);
    return *input;
}

// Back to a fresh input start: no touches, no motion manager, no keyboard, no notifications.
void ResetInput(MonoBoolean gyroscope)
{
    Input().ResetAllInput();
    ResetDeviceInput();
    ResetMotion();
    ResetKeyboard();
    ResetNotifications();
    DeviceFacts facts = GetDeviceFacts();
    facts.gyroscope = gyroscope ? 1 : 0;
    SetDeviceFacts(facts);
    SetDeviceTouchHandler(&ProcessTouchEvent);
    StartInput();
}

// Input-script lines (without frame numbers) as one frame's callbacks, delivered on the run loop.
MonoBoolean FeedInput(MonoString* lines)
{
    ++gFrame;
    std::string script;
    std::string text = ManagedStringToString(lines);
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t end = text.find('\n', start);
        const std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty())
            script += std::to_string(gFrame) + " " + line + "\n";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    const bool ok = LoadInputScript(script, "probe");
    DeviceFrameWillDisplay(gFrame);
    while (RunLoop::Main().RunInMode(0.0, true) == RunLoop::kRunHandledSource)
    {
    }
    return ok;
}

// The frame tick's input step, then the end of the player frame's input.
void AdvanceInputFrame()
{
    Input().ResetInputAtFrameEnd();
    SampleMotionSensors();
    AdvanceTouchPhases();
}

void SetKeyState(int key, MonoBoolean down)
{
    Input().SetKeyState(key, down != 0);
}

void EndInputFrame()
{
    Input().ResetInputAtFrameEnd();
}

int MotionManagerCount()
{
    return GetDeviceMotionManagerCount();
}

MonoBoolean MotionSetupFailed()
{
    return HasMotionSetupFailed();
}

MonoBoolean KeyboardVisible()
{
    return IsKeyboardVisible();
}

MonoString* KeyboardFieldText()
{
    KeyboardDelegate* d = GetKeyboardDelegate();
    return StringToManagedString(d && d->inputView ? d->inputView->text : std::string());
}

// What the application delegate does with the registration's answer.
void DeliverDeviceToken(MonoArray* bytes)
{
    if (!bytes)
    {
        SetDeviceToken(nullptr, 0);
        return;
    }
    SetDeviceToken(reinterpret_cast<const uint8_t*>(mono_array_addr_with_size(bytes, 1, 0)),
                   (int)mono_array_length(bytes));
}

MonoBoolean KeyboardIsMultiline()
{
    KeyboardDelegate* d = GetKeyboardDelegate();
    return d && d->multiline;
}

MonoBoolean InputRecordLayoutsMatch()
{
    return VerifyInputRecordLayouts(GetMonoManager().GetAssemblyImage(MonoManager::kEngineAssembly));
}

int ActiveTouchCount()
{
    return GetActiveTouchCount();
}

// The screen's orientation as the shell sets it when the interface has turned (1 portrait, 3 landscape-left).
void SetScreenOrientation(int orientation)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetOrientation(orientation);
}
} // namespace

void RegisterInputProbes()
{
    // Fed lines finish the mail, message and tweet sheets as the player's input script does ("sheet sent").
    RegisterComposeSheetInputCommands();
    RegisterInputProbe("ResetInput", reinterpret_cast<const void*>(&ResetInput));
    RegisterInputProbe("FeedInput", reinterpret_cast<const void*>(&FeedInput));
    RegisterInputProbe("AdvanceInputFrame", reinterpret_cast<const void*>(&AdvanceInputFrame));
    RegisterInputProbe("SetKeyState", reinterpret_cast<const void*>(&SetKeyState));
    RegisterInputProbe("EndInputFrame", reinterpret_cast<const void*>(&EndInputFrame));
    RegisterInputProbe("MotionManagerCount", reinterpret_cast<const void*>(&MotionManagerCount));
    RegisterInputProbe("MotionSetupFailed", reinterpret_cast<const void*>(&MotionSetupFailed));
    RegisterInputProbe("KeyboardVisible", reinterpret_cast<const void*>(&KeyboardVisible));
    RegisterInputProbe("KeyboardFieldText", reinterpret_cast<const void*>(&KeyboardFieldText));
    RegisterInputProbe("DeliverDeviceToken", reinterpret_cast<const void*>(&DeliverDeviceToken));
    RegisterInputProbe("KeyboardIsMultiline", reinterpret_cast<const void*>(&KeyboardIsMultiline));
    RegisterInputProbe("InputRecordLayoutsMatch", reinterpret_cast<const void*>(&InputRecordLayoutsMatch));
    RegisterInputProbe("ActiveTouchCount", reinterpret_cast<const void*>(&ActiveTouchCount));
    RegisterInputProbe("SetScreenOrientation", reinterpret_cast<const void*>(&SetScreenOrientation));
}

// Internal calls of VantleEngine.Input and VantleEngine.Gyroscope: keys, buttons, axes, the emulated mouse,
// touches, text composition and the gyroscope.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PlatformInputServices.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

// Key 0 is a quiet no, while any other value outside 1 to kKeyCount - 1 raises an exception. So -1
// and kKeyCount both raise, and kKeyCount - 1 is the last key that is looked up.
static MonoBoolean Input_GetKeyDownInt(int key)
{
    // Tested first, because the range check below would otherwise treat 0 as an invalid key.
    if (key == 0)
        return false;
    if (key < 1 || key >= kKeyCount)
    {
        RaiseVantleException("Invalid KeyCode enum.");
        return false;
    }
    const InputManager* input = GetInputManagerPtr();
    return input && input->GetKeyDown(key);
}

// A button whose key code falls outside the key sets is never down.
static MonoBoolean Input_GetMouseButton(int button)
{
    // Mouse buttons are stored as keys counted from kMouseButton0. The sum is made in 64 bits
    // because a script may pass a button as large as 2147483647, which would overflow an int
    // before the range check could reject it.
    const long long key = (long long)kMouseButton0 + button;
    if (key < 0 || key >= kKeyCount)
        return false;
    const InputManager* input = GetInputManagerPtr();
    return input && input->GetKey((int)key);
}

// The name is converted only when there is an input manager, since the && stops at the null
// pointer.
static MonoBoolean Input_GetButton(MonoString* name)
{
    const InputManager* input = GetInputManagerPtr();
    return input && input->GetButton(ManagedStringToString(name));
}

// Without an input manager the axis reads as 0.
static float Input_GetAxis(MonoString* name)
{
    const InputManager* input = GetInputManagerPtr();
    return input ? input->GetAxis(ManagedStringToString(name)) : 0.0f;
}

// The pointer has only two coordinates, so z is 0 in each result.
static Vector3f Input_get_mousePosition()
{
    const InputManager* input = GetInputManagerPtr();
    if (!input)
        return Vector3f(0, 0, 0);
    return Vector3f(input->GetMousePosition()[0], input->GetMousePosition()[1], 0.0f);
}

// With no input manager an empty string is converted, so the same conversion is used on both
// paths.
static MonoString* Input_get_inputString()
{
    const InputManager* input = GetInputManagerPtr();
    return StringToManagedString(input ? input->GetInputString() : std::string());
}

static MonoString* Input_get_compositionString()
{
    const InputManager* input = GetInputManagerPtr();
    return StringToManagedString(input ? input->GetCompositionString() : std::string());
}

static void Input_INTERNAL_set_compositionCursorPos(const Vector2f* value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetCompositionCursorPos(value->x, value->y);
}

// Also serves as the upper bound in Input_GetTouch. With no touch service it is 0.
static int Input_get_touchCount()
{
    const PlatformInputServices& s = GetPlatformInputServices();
    return s.getTouchCount ? s.getTouchCount() : 0;
}

// Valid indices run from 0 to the touch count less one: with two touches, 0 and 1 work and 2
// raises. Without a touch count function the count is 0, so each index is out of bounds.
static InputTouch Input_GetTouch(int index)
{
    // Cleared at the start so that the paths that raise still return a defined record.
    InputTouch touch = {};
    const PlatformInputServices& s = GetPlatformInputServices();
    if (index < 0 || index >= Input_get_touchCount())
    {
        RaiseVantleException("Index out of bounds.");
        return touch;
    }
    // An absent getTouch and one that reports failure end in the same exception. This can happen
    // after the index passed, because the count and the touch come from two separate service
    // calls.
    if (!s.getTouch || !s.getTouch(index, touch))
        RaiseVantleException("Internal error.");
    // The record goes back to managed code by value, so its layout has to agree with the managed
    // Touch; VerifyInputRecordLayouts compares the two.
    return touch;
}

static MonoBoolean Input_get_multiTouchEnabled()
{
    const PlatformInputServices& s = GetPlatformInputServices();
    return s.isMultiTouchEnabled && s.isMultiTouchEnabled();
}

// The one gyroscope index handed out is 0.
static int Input_mainGyroIndex_Internal()
{
    return 0;
}

// The index is passed to the service as it is, while the attitude call below ignores its index.
static void Gyroscope_setEnabled_Internal(int index, int enabled)
{
    const PlatformInputServices& s = GetPlatformInputServices();
    if (s.setGyroEnabled)
        s.setGyroEnabled(index, ManagedBool(enabled));
}

static Quaternionf Gyroscope_attitude_Internal(int)
{
    // Starts as the quaternion of no rotation, with w last, which is what the script gets when no
    // attitude function is set.
    float q[4] = {0, 0, 0, 1};
    const PlatformInputServices& s = GetPlatformInputServices();
    if (s.getGyroAttitude)
        s.getGyroAttitude(q);
    return Quaternionf(q[0], q[1], q[2], q[3]);
}

void RegisterInputInternalCalls()
{
    RegisterInternalCall("VantleEngine.Input::GetKeyDownInt", &Input_GetKeyDownInt);
    RegisterInternalCall("VantleEngine.Input::GetMouseButton", &Input_GetMouseButton);
    RegisterInternalCall("VantleEngine.Input::GetButton", &Input_GetButton);
    RegisterInternalCall("VantleEngine.Input::GetAxis", &Input_GetAxis);
    RegisterInternalCall("VantleEngine.Input::get_mousePosition", &Input_get_mousePosition);
    RegisterInternalCall("VantleEngine.Input::get_inputString", &Input_get_inputString);
    RegisterInternalCall("VantleEngine.Input::get_compositionString", &Input_get_compositionString);
    RegisterInternalCall("VantleEngine.Input::INTERNAL_set_compositionCursorPos",
                         &Input_INTERNAL_set_compositionCursorPos);
    RegisterInternalCall("VantleEngine.Input::get_touchCount", &Input_get_touchCount);
    RegisterInternalCall("VantleEngine.Input::GetTouch", &Input_GetTouch);
    RegisterInternalCall("VantleEngine.Input::get_multiTouchEnabled", &Input_get_multiTouchEnabled);
    RegisterInternalCall("VantleEngine.Input::mainGyroIndex_Internal", &Input_mainGyroIndex_Internal);
    RegisterInternalCall("VantleEngine.Gyroscope::setEnabled_Internal", &Gyroscope_setEnabled_Internal);
    RegisterInternalCall("VantleEngine.Gyroscope::attitude_Internal", &Gyroscope_attitude_Internal);
}

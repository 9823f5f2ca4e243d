/*
 * Collects key, mouse, joystick and text state through small setters and hands it back through
 * const queries, with a list of virtual axes beside it. An axis refers to its keys by code in
 * memory and by name in saved data, so its Transfer goes through the manager's static key-name
 * functions in both directions. InputAxis::Update gets the manager as a const reference, so it can
 * read device state through the queries only. The Transfer bodies sit below both classes because
 * the axis one calls into InputManager, which has to be declared in full by then.
 */
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <bitset>
#include <string>
#include <vector>

enum
{
    // Doubles as the size of the key bitsets, so a key code is used directly as a bit index and
    // must stay below this value.
    kKeyCount = 570, // key codes 0..569; 0 is no key
    kMouseButton0 = 323,
    kJoystickCount = 12,
    kJoystickAxisCount = 20,
};

class InputManager;

// One virtual axis or button.
class InputAxis
{
public:
    DECLARE_SERIALIZE_NO_PPTR(InputAxis)

    enum Type
    {
        // The numbers are written to saved data through InputAxis::type, so renumbering them
        // changes the meaning of axes already saved.
        kKeyOrButton = 0,
        kMouseMovement = 1,
        kJoystickAxis = 2,
        kWindowMovement = 3,
    };

    explicit InputAxis(const std::string& name = std::string());
    virtual ~InputAxis() {}
    // Reads the keys, mouse and joysticks of the manager that holds the axis.
    virtual void Update(const InputManager& owner);

    void ApplyGravity(float dt);

    std::string name;
    std::string descriptiveName;
    std::string descriptiveNegativeName;
    // The four button fields hold key codes, with 0 for an unassigned slot.
    int positiveButton = 0;
    int negativeButton = 0;
    int altPositiveButton = 0;
    int altNegativeButton = 0;
    int joyNum = 0;
    // Holds a Type value as a plain int, which is how Transfer passes it on.
    int type = kKeyOrButton;
    float value = 0.0f;
    float rawValue = 0.0f;
    int axis = 0;
    float gravity = 0.0f;
    float dead = 0.001f;
    float sensitivity = 0.1f;
    bool snap = false;
    bool invert = false;
};

// Raw device state turned into the axes, buttons and keys that scripts read. Main thread only.
class InputManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(InputManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(InputManager)

    typedef std::bitset<kKeyCount> KeySet;

    InputManager(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;

    // Per frame.
    void ProcessInput();
    void ResetInputAtFrameEnd();
    void ResetAllInput();

    // Feeding.
    void SetKeyState(int key, bool down);
    void SetMousePosition(float x, float y) { m_MousePos[0] = x, m_MousePos[1] = y; }
    // Replaces the stored delta rather than adding to it: two calls of 3 and 4 before a read leave
    // 4, not 7.
    void SetMouseDelta(float x, float y, float wheel)
    {
        m_MouseDelta[0] = x, m_MouseDelta[1] = y, m_MouseDelta[2] = wheel;
    }
    void SetJoystickPosition(int joystick, int axis, float value);
    // Text adds up over several calls, while the composition string below is replaced whole by
    // each call.
    void AppendInputString(const std::string& text) { m_InputString += text; }
    void SetCompositionString(const std::string& text) { m_CompositionString = text; }

    // Queries.
    bool GetKey(int key) const;
    bool GetKeyDown(int key) const;
    // Mouse buttons share the key bitsets: button 0 reads key 323 and button 2 reads key 325.
    bool GetMouseButton(int button) const { return GetKey(kMouseButton0 + button); }
    float GetAxis(const std::string& name) const;
    bool GetButton(const std::string& name) const;
    float GetJoystickAxis(int joystick, int axis) const;
    const float* GetMousePosition() const { return m_MousePos; }
    // Points at three floats in the order x, y, wheel; the position and window delta arrays have
    // two. The pointer refers to the live member, so its contents change with the next
    // SetMouseDelta.
    const float* GetMouseDelta() const { return m_MouseDelta; }
    const float* GetWindowDelta() const { return m_WindowDelta; }
    const std::string& GetInputString() const { return m_InputString; }
    const std::string& GetCompositionString() const { return m_CompositionString; }
    void SetCompositionCursorPos(float x, float y)
    {
        m_CompositionCursorPos[0] = x, m_CompositionCursorPos[1] = y;
    }
    const float* GetCompositionCursorPos() const { return m_CompositionCursorPos; }
    bool GetTextFieldInput() const { return m_TextFieldInput; }
    void SetTextFieldInput(bool value) { m_TextFieldInput = value; }
    bool ShouldQuit() const { return m_ShouldQuit; }
    // Only raises a flag that ShouldQuit reports, which is why CancelQuitApplication can still
    // withdraw the request.
    void QuitApplication() { m_ShouldQuit = true; }
    void CancelQuitApplication() { m_ShouldQuit = false; }

    // Gives direct write access to the list. Adding or removing axes can move the elements, so
    // keep no InputAxis pointers across such a change.
    std::vector<InputAxis>& GetAxes() { return m_Axes; }

    // Key names: "" for a code without a name, 0 for a name without a code (case-sensitive).
    static std::string KeyToString(int key);
    static int StringToKey(const std::string& name);

protected:
    ~InputManager() override {}

private:
    static void InitializeKeyNames();
    void MakeDefaultAxes();

    std::vector<InputAxis> m_Axes;
    KeySet m_CurrentKeyState;
    KeySet m_ThisFrameKeyDown;
    KeySet m_ThisFrameKeyUp;
    float m_MouseDelta[3] = {};
    float m_MousePos[2] = {};
    float m_WindowDelta[2] = {};
    std::vector<std::vector<float>> m_JoystickPos;
    std::string m_InputString;
    std::string m_CompositionString;
    float m_CompositionCursorPos[2] = {};
    bool m_TextFieldInput = false;
    bool m_ShouldQuit = false;
};

// The value and rawValue fields are not transferred, so they are not part of the saved data.
template <class TransferFunction> void InputAxis::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(3);
    std::string negative, positive, altNegative, altPositive;
    if constexpr (!TransferFunction::IsReading())
    {
        // The names have to be filled in before the transfers below, which write these local
        // strings and not the codes.
        negative = InputManager::KeyToString(negativeButton);
        positive = InputManager::KeyToString(positiveButton);
        altNegative = InputManager::KeyToString(altNegativeButton);
        altPositive = InputManager::KeyToString(altPositiveButton);
    }
    transfer.Transfer(name, "m_Name");
    transfer.Transfer(descriptiveName, "descriptiveName");
    transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");
    transfer.Transfer(negative, "negativeButton", 0x800);
    transfer.Transfer(positive, "positiveButton", 0x800);
    transfer.Transfer(altNegative, "altNegativeButton");
    transfer.Transfer(altPositive, "altPositiveButton");
    // Runs after the transfers, once the strings hold the loaded names. A name that matches no key
    // gives code 0, so the slot ends up unassigned.
    if constexpr (TransferFunction::IsReading())
    {
        negativeButton = InputManager::StringToKey(negative);
        positiveButton = InputManager::StringToKey(positive);
        altNegativeButton = InputManager::StringToKey(altNegative);
        altPositiveButton = InputManager::StringToKey(altPositive);
    }
    transfer.Transfer(gravity, "gravity");
    transfer.Transfer(dead, "dead");
    transfer.Transfer(sensitivity, "sensitivity", 0x800);
    transfer.Transfer(snap, "snap");
    transfer.Transfer(invert, "invert");
    // The two bools before this can leave the stream at an odd position; aligning brings it back
    // in step before the ints that follow.
    transfer.Align();
    transfer.Transfer(type, "type", 0x800);
    transfer.Transfer(axis, "axis");
    transfer.Transfer(joyNum, "joyNum");
}

// Of this class's own fields only the axis list is saved; key, mouse, joystick and text state are
// runtime data.
template <class TransferFunction> void InputManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Axes, "m_Axes", 0x800);
}

InputManager& GetInputManager();
InputManager* GetInputManagerPtr();
void RegisterClass_InputManager();

/*
 * Turns raw key, mouse, joystick and window state into named axis values. Setters such as
 * SetKeyState and SetJoystickPosition record device state, ProcessInput merges the joysticks and
 * updates each axis from that state, and GetAxis and GetButton answer queries by axis name.
 * ResetInputAtFrameEnd drops the per-frame edges and deltas, so it has to run after ProcessInput
 * and after the frame's queries. Key names and codes live in two tables shared by the whole
 * process, which must be filled before default axes are built because those look up their keys by
 * name.
 */
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cmath>
#include <map>

IMPLEMENT_CLASS(InputManager)
IMPLEMENT_OBJECT_SERIALIZE(InputManager)

namespace
{
std::map<int, std::string>& KeyNames()
{
    static std::map<int, std::string> names;
    return names;
}

std::map<std::string, int>& KeyCodes()
{
    static std::map<std::string, int> codes;
    return codes;
}

// Guards the shared name tables, so only the first InputManager constructed fills them.
bool gKeyNamesInitialized = false;

float DeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    // Without a time manager the step is 0, so key axes neither ramp up nor fall back.
    return time ? time->GetDeltaTime() : 0.0f;
}

// With gravity and sensitivity both 3, a held key takes about a third of a second to go from 0 to
// 1, and the same to return after release.
InputAxis KeyPairAxis(const char* name, const char* positive, const char* negative, const char* altPositive,
                      const char* altNegative)
{
    InputAxis axis(name);
    axis.positiveButton = InputManager::StringToKey(positive);
    axis.negativeButton = InputManager::StringToKey(negative);
    axis.altPositiveButton = InputManager::StringToKey(altPositive);
    axis.altNegativeButton = InputManager::StringToKey(altNegative);
    axis.gravity = 3.0f;
    axis.sensitivity = 3.0f;
    axis.snap = true;
    return axis;
}

InputAxis ButtonAxis(const char* name, const char* positive, const char* altPositive)
{
    InputAxis axis(name);
    axis.positiveButton = InputManager::StringToKey(positive);
    // The null check matters because StringToKey takes a std::string, which must not be built from
    // a null pointer. Code 0 has no entry in the name table and stands for no key.
    axis.altPositiveButton = altPositive ? InputManager::StringToKey(altPositive) : 0;
    // At 1000 per second a 0.016 s frame moves the value by 16, which the clamp cuts to 1, so the
    // axis acts as an on/off switch.
    axis.gravity = 1000.0f;
    axis.sensitivity = 1000.0f;
    return axis;
}

InputAxis MovementAxis(const char* name, int type, int component)
{
    InputAxis axis(name);
    axis.type = type;
    axis.axis = component;
    axis.dead = 0.0f;
    axis.sensitivity = 0.1f;
    axis.gravity = 0.0f;
    return axis;
}

InputAxis JoystickAxis(const char* name, int component, bool invert)
{
    InputAxis axis(name);
    axis.type = InputAxis::kJoystickAxis;
    axis.axis = component;
    axis.gravity = 0.0f;
    axis.dead = 0.19f;
    axis.sensitivity = 1.0f;
    axis.invert = invert;
    return axis;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// InputAxis

InputAxis::InputAxis(const std::string& axisName) : name(axisName) {}

// Moves value toward zero by dt * gravity and stops there instead of crossing. With gravity 3 and
// dt 0.016 the step is 0.048, so 0.5 becomes 0.452 and 0.02 becomes 0.
void InputAxis::ApplyGravity(float dt)
{
    if (gravity == 0.0f)
        return;
    const float g = dt * gravity;
    if (value > 0.0f)
    {
        value -= g;
        if (value < 0.0f)
            value = 0.0f;
    }
    else if (value < 0.0f)
    {
        value += g;
        if (value > 0.0f)
            value = 0.0f;
    }
}

void InputAxis::Update(const InputManager& input)
{
    // Returning before the sign flip below keeps an inverted axis of unknown type from changing
    // sign on every update.
    if (type < kKeyOrButton || type > kWindowMovement)
        return;
    const float dt = DeltaTime();
    // The stored value still carries last update's inversion. Undoing it lets the ramps work on
    // the uninverted value; the end of the function applies it again. rawValue needs no such step
    // because every case assigns it afresh.
    if (invert)
        value = -value;

    switch (type)
    {
    case kKeyOrButton:
    {
        const bool positive = input.GetKey(positiveButton) || input.GetKey(altPositiveButton);
        const bool negative = input.GetKey(negativeButton) || input.GetKey(altNegativeButton);
        // Opposite keys cancel in rawValue only; value stays where it was, with no gravity
        // applied.
        if (positive && negative)
            rawValue = 0.0f;
        else if (positive)
        {
            rawValue = 1.0f;
            // Snapping spends this update on the jump to zero; the climb starts with the next one.
            if (snap && value < 0.0f)
                value = 0.0f;
            else
            {
                float v = value + dt * sensitivity;
                // Still on the negative side, so gravity helps the reversal. With value -0.5, dt
                // 0.1 and both rates 3, v is first -0.2 and then 0.1, so this step may carry it
                // past zero.
                if (v < 0.0f)
                    v += dt * gravity;
                value = v < 1.0f ? v : 1.0f;
            }
        }
        else if (negative)
        {
            rawValue = -1.0f;
            if (snap && value > 0.0f)
                value = 0.0f;
            else
            {
                float v = value - dt * sensitivity;
                // Mirror of the positive case: gravity speeds up the fall while v is still above
                // zero.
                if (v > 0.0f)
                    v -= dt * gravity;
                value = v > -1.0f ? v : -1.0f;
            }
        }
        else
        {
            rawValue = 0.0f;
            ApplyGravity(dt);
        }
        break;
    }
    case kMouseMovement:
    {
        const float* delta = input.GetMouseDelta();
        // Any component other than 0 or 1 reads the third delta. The delta is an amount of
        // movement, not a held state, so it is neither scaled by dt nor clamped.
        rawValue = axis == 0 ? delta[0] : axis == 1 ? delta[1] : delta[2];
        value = rawValue * sensitivity;
        break;
    }
    case kJoystickAxis:
    {
        rawValue = input.GetJoystickAxis(joyNum, axis);
        // Sensitivity is applied before the dead zone test. Outside the zone the rest is stretched
        // so the output starts at 0 on its edge and still reaches 1: with dead 0.19, an input of
        // 0.595 gives 0.405 / 0.81 = 0.5.
        const float v = rawValue * sensitivity;
        if (v > 1.0f)
            value = 1.0f;
        else if (v < -1.0f)
            value = -1.0f;
        else if (-dead < v && v < dead)
            value = 0.0f;
        else if (v > 0.0f)
            value = (v - dead) / (1.0f - dead);
        else
            value = -((-v - dead) / (1.0f - dead));
        break;
    }
    case kWindowMovement:
    {
        const float* delta = input.GetWindowDelta();
        rawValue = axis == 0 ? delta[0] : delta[1];
        value = rawValue * sensitivity;
        break;
    }
    }

    if (invert)
    {
        value = -value;
        rawValue = -rawValue;
    }
}

// ---------------------------------------------------------------------------------------------------
// InputManager

InputManager::InputManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode),
      m_JoystickPos(kJoystickCount, std::vector<float>(kJoystickAxisCount, 0.0f))
{
    // Has to come before MakeDefaultAxes; with empty tables every StringToKey call would give 0
    // and the default axes would have no keys.
    if (!gKeyNamesInitialized)
    {
        InitializeKeyNames();
        gKeyNamesInitialized = true;
    }
    MakeDefaultAxes();
}

void InputManager::InitializeKeyNames()
{
    std::map<int, std::string>& names = KeyNames();
    const char* singles[][2] = {{"\x08", "backspace"}, {"\x09", "tab"},   {"\x0c", "clear"},
                                {"\x0d", "return"},    {"\x13", "pause"}, {"\x1b", "escape"},
                                {" ", "space"}};
    for (const auto& entry : singles)
        names[static_cast<unsigned char>(entry[0][0])] = entry[1];
    // Codes up to 127 are character codes. 37, the percent sign, gets no name, and neither do the
    // capitals 65 to 90, so letter keys are known by their lower-case names.
    for (int c = 33; c <= 64; ++c)
        if (c != 37)
            names[c] = std::string(1, char(c));
    for (int c = 91; c <= 96; ++c)
        names[c] = std::string(1, char(c));
    for (int c = 97; c <= 122; ++c)
        names[c] = std::string(1, char(c));
    names[127] = "delete";
    for (int c = 160; c <= 255; ++c)
        names[c] = FormatString("world %d", c - 160);
    for (int c = 256; c <= 265; ++c)
        names[c] = FormatString("[%d]", c - 256);
    // Position in the list decides the code: "enter" is 266 + 5 = 271, distinct from "return" at
    // 13.
    const char* keypad[] = {"[.]", "[/]", "[*]", "[-]", "[+]", "enter", "equals"};
    for (int i = 0; i < 7; ++i)
        names[266 + i] = keypad[i];
    const char* arrows[] = {"up", "down", "right", "left", "insert", "home", "end", "page up", "page down"};
    for (int i = 0; i < 9; ++i)
        names[273 + i] = arrows[i];
    for (int i = 0; i < 15; ++i)
        names[282 + i] = FormatString("f%d", i + 1);
    // The order is fixed by the codes, so "left ctrl" at index 6 is 306. The 23 entries end at
    // 322, right before the mouse buttons at 323; inserting one would shift the rest and overlap
    // that block.
    const char* modifiers[] = {"numlock",    "caps lock",    "scroll lock", "right shift", "left shift",
                               "right ctrl", "left ctrl",    "right alt",   "left alt",    "right cmd",
                               "left cmd",   "left super",   "right super", "alt gr",      "compose",
                               "help",       "print screen", "sys req",     "break",       "menu",
                               "power",      "euro",         "undo"};
    for (int i = 0; i < 23; ++i)
        names[300 + i] = modifiers[i];
    for (int i = 0; i < 7; ++i)
        names[323 + i] = FormatString("mouse %d", i);
    // Each joystick takes 20 codes from 330 on, and number 0 is named without a number. "joystick
    // button 3" is 333 and "joystick 2 button 5" is 330 + 40 + 5 = 375.
    for (int joystick = 0; joystick < kJoystickCount; ++joystick)
        for (int button = 0; button < 20; ++button)
            names[330 + 20 * joystick + button] =
                joystick == 0 ? FormatString("joystick button %d", button)
                              : FormatString("joystick %d button %d", joystick, button);

    // The reverse table is built from the finished forward one. Codes are visited in ascending
    // order, so if two shared a name the higher one would win.
    std::map<std::string, int>& codes = KeyCodes();
    codes.clear();
    for (const auto& entry : names)
        codes[entry.second] = entry.first;
}

std::string InputManager::KeyToString(int key)
{
    auto it = KeyNames().find(key);
    return it == KeyNames().end() ? std::string() : it->second;
}

// The match is exact, including case and spaces. An unknown name gives 0 and no error.
int InputManager::StringToKey(const std::string& name)
{
    auto it = KeyCodes().find(name);
    return it == KeyCodes().end() ? 0 : it->second;
}

// Appends without clearing. Names repeat on purpose of lookup: one "Horizontal" reads keys and
// another the joystick, and GetAxis takes the stronger.
void InputManager::MakeDefaultAxes()
{
    m_Axes.push_back(KeyPairAxis("Horizontal", "right", "left", "d", "a"));
    m_Axes.push_back(KeyPairAxis("Vertical", "up", "down", "w", "s"));
    m_Axes.push_back(ButtonAxis("Fire1", "left ctrl", "mouse 0"));
    m_Axes.push_back(ButtonAxis("Fire2", "left alt", "mouse 1"));
    m_Axes.push_back(ButtonAxis("Fire3", "left cmd", "mouse 2"));
    m_Axes.push_back(ButtonAxis("Jump", "space", nullptr));
    m_Axes.push_back(MovementAxis("Mouse X", InputAxis::kMouseMovement, 0));
    m_Axes.push_back(MovementAxis("Mouse Y", InputAxis::kMouseMovement, 1));
    m_Axes.push_back(MovementAxis("Mouse ScrollWheel", InputAxis::kMouseMovement, 2));
    m_Axes.push_back(MovementAxis("Window Shake X", InputAxis::kWindowMovement, 0));
    m_Axes.push_back(MovementAxis("Window Shake Y", InputAxis::kWindowMovement, 1));
    m_Axes.push_back(JoystickAxis("Horizontal", 0, false));
    // Inverted, so a raw reading of -1 comes out as +1.
    m_Axes.push_back(JoystickAxis("Vertical", 1, true));
    m_Axes.push_back(ButtonAxis("Fire1", "joystick button 0", nullptr));
    m_Axes.push_back(ButtonAxis("Fire2", "joystick button 1", nullptr));
    m_Axes.push_back(ButtonAxis("Fire3", "joystick button 2", nullptr));
    m_Axes.push_back(ButtonAxis("Jump", "joystick button 3", nullptr));
}

void InputManager::Reset()
{
    Super::Reset();
    // The list must be emptied first, since MakeDefaultAxes would otherwise add a second set of
    // entries.
    m_Axes.clear();
    m_CompositionString.clear();
    MakeDefaultAxes();
}

void InputManager::CheckConsistency()
{
    Super::CheckConsistency();
    ResetAllInput();
}

void InputManager::ProcessInput()
{
    if (!m_JoystickPos.empty())
    {
        // Row 0 is the combination of all other joysticks and is rebuilt on every call, which
        // overwrites anything SetJoystickPosition stored there.
        std::vector<float>& combined = m_JoystickPos[0];
        std::fill(combined.begin(), combined.end(), 0.0f);
        for (size_t row = 1; row < m_JoystickPos.size(); ++row)
        {
            const std::vector<float>& values = m_JoystickPos[row];
            const size_t count = std::min(values.size(), combined.size());
            // Keeps the reading of largest magnitude with its sign: 0.4 and -0.7 combine to -0.7.
            // On equal magnitudes the lower row stays.
            for (size_t c = 0; c < count; ++c)
                if (std::fabs(values[c]) > std::fabs(combined[c]))
                    combined[c] = values[c];
        }
    }
    // Runs after the merge, because axes with joyNum 0 read the combined row.
    for (InputAxis& axis : m_Axes)
        axis.Update(*this);
}

// Held keys, joystick positions and axis values are kept, since they carry over into the next
// frame.
void InputManager::ResetInputAtFrameEnd()
{
    m_ThisFrameKeyDown.reset();
    m_ThisFrameKeyUp.reset();
    m_MouseDelta[0] = m_MouseDelta[1] = m_MouseDelta[2] = 0.0f;
    m_WindowDelta[0] = m_WindowDelta[1] = 0.0f;
    m_InputString.clear();
}

void InputManager::ResetAllInput()
{
    for (InputAxis& axis : m_Axes)
        axis.value = axis.rawValue = 0.0f;
    m_CurrentKeyState.reset();
    m_ThisFrameKeyDown.reset();
    m_ThisFrameKeyUp.reset();
    for (std::vector<float>& row : m_JoystickPos)
        std::fill(row.begin(), row.end(), 0.0f);
    m_MouseDelta[0] = m_MouseDelta[1] = m_MouseDelta[2] = 0.0f;
    m_WindowDelta[0] = m_WindowDelta[1] = 0.0f;
}

// Edges come from comparing with the stored state, so that state is written last. A repeated down
// report for a held key raises no new edge.
void InputManager::SetKeyState(int key, bool down)
{
    if (key < 0 || key >= kKeyCount)
        return;
    if (down && !m_CurrentKeyState[key])
        m_ThisFrameKeyDown[key] = true;
    if (!down && m_CurrentKeyState[key])
        m_ThisFrameKeyUp[key] = true;
    m_CurrentKeyState[key] = down;
}

void InputManager::SetJoystickPosition(int joystick, int axis, float value)
{
    if (joystick >= 0 && joystick < int(m_JoystickPos.size()) && axis >= 0 &&
        axis < int(m_JoystickPos[joystick].size()))
        m_JoystickPos[joystick][axis] = value;
}

bool InputManager::GetKey(int key) const
{
    if (key < 0 || key >= kKeyCount)
        return false;
    // The down edge counts too, so a key pressed and released within one frame still reads as held
    // until the frame ends.
    return m_CurrentKeyState[key] || m_ThisFrameKeyDown[key];
}

bool InputManager::GetKeyDown(int key) const
{
    return key >= 0 && key < kKeyCount && m_ThisFrameKeyDown[key];
}

float InputManager::GetAxis(const std::string& name) const
{
    float result = 0.0f;
    // Of several axes with the same name the largest magnitude wins: 0.3 from keys and -0.8 from a
    // stick give -0.8. An unknown name gives 0.
    for (const InputAxis& axis : m_Axes)
        if (axis.name == name && std::fabs(axis.value) > std::fabs(result))
            result = axis.value;
    return result;
}

// Reads key state directly and not the axis value, so it reacts without ramping and does not
// depend on ProcessInput having run.
bool InputManager::GetButton(const std::string& name) const
{
    for (const InputAxis& axis : m_Axes)
        if (axis.name == name && (GetKey(axis.positiveButton) || GetKey(axis.negativeButton) ||
                                  GetKey(axis.altPositiveButton) || GetKey(axis.altNegativeButton)))
            return true;
    return false;
}

float InputManager::GetJoystickAxis(int joystick, int axis) const
{
    if (joystick < 0 || joystick >= int(m_JoystickPos.size()) || axis < 0 ||
        axis >= int(m_JoystickPos[joystick].size()))
        return 0.0f;
    return m_JoystickPos[joystick][axis];
}

InputManager& GetInputManager()
{
    return *static_cast<InputManager*>(GetManagerFromContext(ManagerContext::kInputManager));
}

InputManager* GetInputManagerPtr()
{
    return static_cast<InputManager*>(GetManagerPtrFromContext(ManagerContext::kInputManager));
}

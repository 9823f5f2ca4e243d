/*
 * Checks the input manager from key names and default axes to per-frame state and the stored form
 * of the axes. A test sets keys, joystick positions or mouse movement, lets ProcessInput turn them
 * into axis values, and reads those by name or through AxisAt. Frame also does the end-of-frame
 * reset, which clears what belongs to one frame but keeps held keys and axis values. With frames
 * of 0.1 s, the expected ramps follow from rate times 0.1.
 */
#include "Runtime/GameCode/Tests/PlayerTestSupport.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"

namespace
{
class InputManagerTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        m_Input = Make<InputManager>();
        SetManagerInContext(ManagerContext::kInputManager, m_Input);
        // Frames of 0.1 s of game time.
        Time().SetTimeScale(1.0f);
        Time().ResetTime();
        AdvanceFrame(0.0);
        AdvanceFrame(0.0);
    }
    void Frame()
    {
        // Time has to advance first, because ProcessInput moves key axes by the length of the
        // current frame.
        AdvanceFrame(0.1);
        m_Input->ProcessInput();
        m_Input->ResetInputAtFrameEnd();
    }
    void Key(const char* name, bool down) { m_Input->SetKeyState(InputManager::StringToKey(name), down); }
    InputAxis& AxisAt(int index) { return m_Input->GetAxes()[index]; }

    InputManager* m_Input = nullptr;
};

TEST_F(InputManagerTest, KeyNames)
{
    struct Case
    {
        int code;
        const char* name;
    };
    // Joystick buttons come in blocks of 20 from 330, the first block naming no joystick. Joystick
    // 1 button 1 is 330 + 20 + 1 = 351, and joystick 11 button 19 is 330 + 220 + 19 = 569, the
    // last code with a name.
    const Case cases[] = {{8, "backspace"},
                          {32, "space"},
                          {33, "!"},
                          {48, "0"},
                          {64, "@"},
                          {37, ""},
                          {92, "\\"},
                          {97, "a"},
                          {127, "delete"},
                          {160, "world 0"},
                          {255, "world 95"},
                          {256, "[0]"},
                          {271, "enter"},
                          {276, "left"},
                          {296, "f15"},
                          {304, "left shift"},
                          {322, "undo"},
                          {323, "mouse 0"},
                          {329, "mouse 6"},
                          {330, "joystick button 0"},
                          {351, "joystick 1 button 1"},
                          {569, "joystick 11 button 19"},
                          {0, ""},
                          {570, ""}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(InputManager::KeyToString(c.code), c.name) << c.code;
        // An empty name stands for several codes, such as 37 and 570, so it cannot be turned back
        // into one.
        if (*c.name)
        {
            EXPECT_EQ(InputManager::StringToKey(c.name), c.code) << c.name;
        }
    }
    // Names are case-sensitive, and an unknown one gives 0, the code that also means no key.
    EXPECT_EQ(InputManager::StringToKey("Left"), 0);
    EXPECT_EQ(InputManager::StringToKey("no such key"), 0);
}

TEST_F(InputManagerTest, DefaultAxes)
{
    ASSERT_EQ(m_Input->GetAxes().size(), 17u);
    EXPECT_EQ(AxisAt(0).name, "Horizontal");
    EXPECT_EQ(AxisAt(0).altNegativeButton, InputManager::StringToKey("a"));
    EXPECT_EQ(AxisAt(12).name, "Vertical");
    EXPECT_TRUE(AxisAt(12).invert);
    EXPECT_EQ(AxisAt(16).positiveButton, InputManager::StringToKey("joystick button 3"));
    // One touch holds "mouse 0", which is Fire1's alternative key.
    Key("mouse 0", true);
    EXPECT_TRUE(m_Input->GetButton("Fire1"));
    EXPECT_TRUE(m_Input->GetMouseButton(0));
    EXPECT_FALSE(m_Input->GetButton("Fire2"));
    EXPECT_FALSE(m_Input->GetButton("fire1"));
}

TEST_F(InputManagerTest, KeyAxisRampsSnapsAndFallsBack)
{
    Key("right", true);
    Frame();
    // The axis climbs 3 per second, so one 0.1 s frame gives 0.3, while the raw value jumps
    // straight to 1.
    EXPECT_NEAR(m_Input->GetAxis("Horizontal"), 0.3f, 1e-6);
    EXPECT_EQ(AxisAt(0).rawValue, 1.0f);
    Key("right", false);
    Frame();
    EXPECT_EQ(m_Input->GetAxis("Horizontal"), 0.0f); // gravity 3 takes 0.3 to 0, never below

    Key("right", true);
    Frame();
    Key("left", true);
    Frame(); // both held: value stays, raw value 0
    EXPECT_NEAR(AxisAt(0).value, 0.3f, 1e-6);
    EXPECT_EQ(AxisAt(0).rawValue, 0.0f);
    Key("right", false);
    Frame(); // snap: reversing jumps to 0 first
    // Going on from 0.3 towards -1 without the snap would take more frames to change sign. The
    // snap spends this frame on reaching 0, and the ramp to -0.3 starts with the next one.
    EXPECT_EQ(AxisAt(0).value, 0.0f);
    EXPECT_EQ(AxisAt(0).rawValue, -1.0f);
    Frame();
    EXPECT_NEAR(AxisAt(0).value, -0.3f, 1e-6);
    // Five more steps of 0.3 would lead from -0.3 to -1.8; the value stops at -1.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(AxisAt(0).value, -1.0f);
}

TEST_F(InputManagerTest, AxesReadTheManagerThatOwnsThem)
{
    // Another manager in the context slot, then none: the owner's keys still drive its axes.
    InputManager* owner = Make<InputManager>();
    InputManager* const inSlot[] = {m_Input, nullptr};
    for (InputManager* other : inSlot)
    {
        SetManagerInContext(ManagerContext::kInputManager, other);
        // Without this reset the second round would start from the first round's 0.3 and end at
        // 0.6.
        owner->ResetAllInput();
        owner->SetKeyState(InputManager::StringToKey("right"), true);
        AdvanceFrame(0.1);
        owner->ProcessInput();
        EXPECT_NEAR(owner->GetAxis("Horizontal"), 0.3f, 1e-6) << (other ? "other manager" : "empty slot");
        EXPECT_EQ(owner->GetAxes()[0].rawValue, 1.0f);
        // The manager under test in the other cases got no key, so its own axis must stay at rest
        // even while it sits in the slot.
        EXPECT_EQ(m_Input->GetAxis("Horizontal"), 0.0f);
    }
    // The last round left the slot empty.
    SetManagerInContext(ManagerContext::kInputManager, m_Input);
}

TEST_F(InputManagerTest, JoystickAxesUseTheCombinedRowAndDeadZone)
{
    struct Case
    {
        float input;
        float horizontal;
    };
    // The dead zone is 0.19 and the rest is stretched to the full range: (0.595 - 0.19) / (1 -
    // 0.19) = 0.5. Input of 0.19 or less gives 0, and 2.0 is held at 1.
    const Case cases[] = {{0.19f, 0.0f}, {0.595f, 0.5f}, {2.0f, 1.0f}, {-0.595f, -0.5f}, {0.1f, 0.0f}};
    for (const Case& c : cases)
    {
        // Positions are set on joysticks 2, 3 and 5, yet the default axes see them: they read a
        // combined row that takes the position of largest magnitude for each axis.
        m_Input->SetJoystickPosition(3, 0, c.input);
        m_Input->SetJoystickPosition(2, 1, 0.595f);
        m_Input->SetJoystickPosition(5, 1, -0.2f); // smaller in magnitude: row 2 wins
        Frame();
        EXPECT_NEAR(AxisAt(11).value, c.horizontal, 1e-5) << c.input;
        EXPECT_NEAR(AxisAt(12).value, -0.5f, 1e-5); // inverted
        // The raw value is inverted too, but the dead zone is not applied to it.
        EXPECT_NEAR(AxisAt(12).rawValue, -0.595f, 1e-6);
    }
    // A joystick or axis index past the end reads as 0.
    EXPECT_EQ(m_Input->GetJoystickAxis(12, 0), 0.0f);
    EXPECT_EQ(m_Input->GetJoystickAxis(0, 20), 0.0f);
}

TEST_F(InputManagerTest, PerFrameStateAndResets)
{
    Key("a", true);
    Key("a", false); // pressed and released within the frame
    const int a = InputManager::StringToKey("a");
    // A key released in the frame it was pressed still counts as held until the frame ends;
    // otherwise a quick tap would be lost.
    EXPECT_TRUE(m_Input->GetKey(a));
    EXPECT_TRUE(m_Input->GetKeyDown(a));
    m_Input->SetMousePosition(10, 20);
    m_Input->SetMouseDelta(3, 4, 1);
    m_Input->AppendInputString("x");
    // The steps of Frame are written out here so that the axes can be read before the end-of-frame
    // reset.
    AdvanceFrame(0.1);
    m_Input->ProcessInput();
    // A mouse movement of 3 comes out as 0.3 and a scroll of 1 as 0.1.
    EXPECT_FLOAT_EQ(m_Input->GetAxis("Mouse X"), 0.3f);
    EXPECT_FLOAT_EQ(m_Input->GetAxis("Mouse ScrollWheel"), 0.1f);
    m_Input->ResetInputAtFrameEnd();
    EXPECT_FALSE(m_Input->GetKey(a));
    EXPECT_FALSE(m_Input->GetKeyDown(a));
    EXPECT_EQ(m_Input->GetMouseDelta()[0], 0.0f);
    EXPECT_TRUE(m_Input->GetInputString().empty());

    Key("b", true);
    Key("right", true);
    // Brings the horizontal axis to 0.3, so that the 0 expected after the reset shows a change.
    Frame();
    m_Input->AppendInputString("y");
    m_Input->ResetAllInput();
    EXPECT_FALSE(m_Input->GetKey(InputManager::StringToKey("b")));
    EXPECT_EQ(AxisAt(0).value, 0.0f);
    // The full reset drops held keys and axis values but leaves typed text and the mouse position,
    // which also outlived the frame end above.
    EXPECT_EQ(m_Input->GetInputString(), "y");
    EXPECT_EQ(m_Input->GetMousePosition()[0], 10.0f);
}

TEST_F(InputManagerTest, AxesRoundTripThroughTheStreamWithKeyNames)
{
    m_Input->GetAxes().resize(2);
    AxisAt(1) = InputAxis("Custom");
    AxisAt(1).positiveButton = InputManager::StringToKey("page up");
    AxisAt(1).altNegativeButton = InputManager::StringToKey("joystick 2 button 5");
    AxisAt(1).type = InputAxis::kJoystickAxis;
    AxisAt(1).sensitivity = 2.5f;

    InputManager* copy = Make<InputManager>();
    RoundTripThroughStream(*m_Input, *copy);
    // The copy started with its 17 default axes, so a size of 2 shows that reading replaces the
    // list instead of adding to it.
    ASSERT_EQ(copy->GetAxes().size(), 2u);
    const InputAxis& axis = copy->GetAxes()[1];
    EXPECT_EQ(axis.name, "Custom");
    EXPECT_EQ(axis.positiveButton, InputManager::StringToKey("page up"));
    EXPECT_EQ(axis.altNegativeButton, InputManager::StringToKey("joystick 2 button 5"));
    // Never set, so it is stored as an empty name and read back as 0.
    EXPECT_EQ(axis.negativeButton, 0);
    EXPECT_EQ(axis.type, InputAxis::kJoystickAxis);
    EXPECT_EQ(axis.sensitivity, 2.5f);
    EXPECT_EQ(copy->GetAxes()[0].altPositiveButton, InputManager::StringToKey("d"));
}
} // namespace

namespace
{
// Compares the written bytes with a hand-built stream, which a round trip cannot replace: a field
// order changed in both reading and writing would still round-trip.
TEST_F(InputManagerTest, AxesHaveTheirStoredLayout)
{
    m_Input->GetAxes().assign(2, InputAxis());
    InputAxis& steer = AxisAt(0);
    steer.name = "Steer";
    steer.descriptiveName = "Right";
    steer.descriptiveNegativeName = "Left";
    steer.negativeButton = InputManager::StringToKey("left");
    steer.positiveButton = InputManager::StringToKey("right");
    steer.altNegativeButton = InputManager::StringToKey("a");
    steer.altPositiveButton = InputManager::StringToKey("joystick 2 button 5");
    steer.gravity = 3.5f;
    steer.dead = 0.25f;
    steer.sensitivity = 2.0f;
    steer.snap = true;
    steer.type = InputAxis::kJoystickAxis;
    steer.axis = 4;
    steer.joyNum = 7;
    steer.value = 0.75f; // run-time state, not stored
    InputAxis& unnamed = AxisAt(1);
    unnamed.name = "Odd";
    // Such a code does not survive storing, since an empty name reads back as 0.
    unnamed.positiveButton = 37; // a code without a name is stored as an empty name
    unnamed.invert = true;

    ExpectedBytes expected;
    expected.I32(2);
    // After the three texts come the key names, negative before positive in both the main and the
    // alternative pair.
    expected.Str("Steer").Str("Right").Str("Left").Str("left").Str("right").Str("a").Str(
        "joystick 2 button 5");
    // The two flags are snap and invert; they are padded before the integers for type, axis and
    // joystick number.
    expected.F32(3.5f).F32(0.25f).F32(2.0f).Bool(true).Bool(false).Align().I32(2).I32(4).I32(7);
    expected.Str("Odd").Str("").Str("").Str("").Str("").Str("").Str("");
    // Apart from invert, these are the values of a default-made axis: gravity 0, dead zone 0.001
    // and sensitivity 0.1.
    expected.F32(0.0f).F32(0.001f).F32(0.1f).Bool(false).Bool(true).Align().I32(0).I32(0).I32(0);
    EXPECT_TRUE(SameBytes(StreamBytesOf(*m_Input), expected));
}
} // namespace

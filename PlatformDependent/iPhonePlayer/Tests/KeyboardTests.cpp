/*
 * Tests the on-screen keyboard by opening it through the same calls the engine makes and feeding
 * platform events as script lines. Keyboard is another name for InputTest, so each test starts
 * with the keyboard state cleared. OpenKeyboard only asks for the keyboard; the following Frame
 * delivers the callbacks that show it, and the tests then read the delegate's views and the state
 * functions.
 */
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellEngine.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceInput.h"
#include "PlatformDependent/iPhonePlayer/Tests/InputTestSupport.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputServices.h"
#include "PlatformDependent/iPhonePlayer/iPhoneKeyboard.h"
#include "Runtime/Misc/LevelLoadingHooks.h"

using Keyboard = InputTest;

TEST_F(Keyboard, HiddenInputAndTheTypeChooseToolbarAndReturnKey)
{
    // With hidden input, the single-line types 0, 1, 3 and 7 lose the toolbar and get return key
    // 9. Types 4, 6 and 9 keep it, as do multi-line text and input that is not hidden. A return
    // key of -1 means it is not checked, since multi-line text uses the text view and not the
    // field.
    const struct
    {
        bool hideInput;
        int type;
        bool multiline;
        bool toolbarHidden;
        int returnKey;
    } cases[] = {
        {true, 0, false, true, 9},  {true, 1, false, true, 9},   {true, 3, false, true, 9},
        {true, 4, false, false, 0}, {true, 6, false, false, 0},  {true, 7, false, true, 9},
        {true, 0, true, false, -1}, {false, 0, false, false, 0}, {false, 4, false, false, 0},
        {true, 9, false, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hideInput << " type " << c.type << " multiline " << c.multiline);
        SetKeyboardHideInput(c.hideInput);
        KeyboardRecord record;
        OpenKeyboard(record, "abc", c.type, true, c.multiline, false, false, "name");
        EXPECT_EQ(record.keyboardType, c.type);
        EXPECT_EQ(record.placeholder, "name");
        Frame(); // the platform shows the keyboard
        KeyboardDelegate* d = GetKeyboardDelegate();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(IsKeyboardToolbarHidden(), c.toolbarHidden);
        EXPECT_EQ(d->toolbar->hidden, c.toolbarHidden);
        EXPECT_EQ(d->inputView, c.multiline ? d->textView : d->textField);
        EXPECT_EQ(d->inputView->text, "abc");
        if (c.returnKey >= 0)
        {
            EXPECT_EQ(d->textField->returnKeyType, c.returnKey);
        }
        EXPECT_TRUE(IsKeyboardActive());
        EXPECT_TRUE(IsKeyboardVisible());
        HideKeyboard();
        EXPECT_TRUE(IsKeyboardDone());
        EXPECT_FALSE(IsKeyboardVisible());
    }
}

TEST_F(Keyboard, TheMultiLineViewIsShorterAboveThreeHundredDots)
{
    // 160 times the scale gives the density: 1.875 is exactly 300 and keeps the full 100 points,
    // 2.0 is 320 and gets 75.
    const struct
    {
        float scale; // 160 dots per point
        float height;
    } cases[] = {{1.0f, 100.0f}, {1.875f, 100.0f}, {2.0f, 75.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scale);
        DeviceFacts facts;
        facts.screenScale = c.scale;
        SetDeviceFacts(facts);
        KeyboardRecord record;
        OpenKeyboard(record, "", 0, false, true, false, false, "");
        Frame();
        const KeyboardDelegate* d = GetKeyboardDelegate();
        // The keyboard covers the lower 216 points of the 480-point screen.
        EXPECT_FLOAT_EQ(d->toolbar->frame.y, 264 - 48);
        EXPECT_FLOAT_EQ(d->toolbar->frame.height, 48);
        EXPECT_FLOAT_EQ(d->inputView->frame.height, c.height);
        // The input view sits directly on top of the toolbar: 264 - 48 - 100 = 116, or 141 for the
        // shorter view.
        EXPECT_FLOAT_EQ(d->inputView->frame.y, 264 - 48 - c.height);
        EXPECT_FLOAT_EQ(d->inputView->frame.width, 320);
        EXPECT_FALSE(d->inputView->hidden);
        HideKeyboard();
    }
}

TEST_F(Keyboard, AFrameBelowTheViewCountsAsHidden)
{
    KeyboardRecord record;
    OpenKeyboard(record, "", 0, false, false, false, false, "");
    Frame();
    ASSERT_TRUE(IsKeyboardVisible());
    EXPECT_FLOAT_EQ(GetKeyboardDelegate()->textField->frame.width, 320 - 36 - 50);
    // The frame starts at 480, the bottom edge of the screen, so no part of it shows, although its
    // size is unchanged.
    Frame("keyboard-frame 0 480 320 216");
    EXPECT_FALSE(IsKeyboardVisible());
    EXPECT_FALSE(IsKeyboardActive());
    EXPECT_TRUE(GetKeyboardDelegate()->toolbar->hidden);
    Frame("keyboard-frame 0 300 320 180");
    EXPECT_TRUE(IsKeyboardVisible());
    // The toolbar follows the new frame: 300 - 48 = 252.
    EXPECT_FLOAT_EQ(GetKeyboardDelegate()->toolbar->frame.y, 252);
    EXPECT_FLOAT_EQ(GetKeyboardRect().y, 300);
}

TEST_F(Keyboard, TextGoesBothWaysAndDoneHidesTheKeyboard)
{
    KeyboardRecord record;
    OpenKeyboard(record, "Car", 0, true, false, false, false, "");
    Frame("keyboard-type Name");
    EXPECT_EQ(GetKeyboardText(record), "CarName");
    SetKeyboardText(record, "Other");
    EXPECT_EQ(GetKeyboardDelegate()->textField->text, "Other");
    EXPECT_EQ(GetKeyboardText(record), "Other");
    EXPECT_FALSE(IsKeyboardDone());
    // Both events arrive in one frame and in order, so the "!" is already in the text when Done
    // closes the keyboard.
    Frame("keyboard-type !\nkeyboard-done");
    EXPECT_TRUE(IsKeyboardDone());
    EXPECT_FALSE(IsKeyboardActive());
    EXPECT_EQ(GetKeyboardDelegate()->text, "Other!");
    EXPECT_EQ(GetDeviceFirstResponder(), nullptr);
    EXPECT_FALSE(GetKeyboardDelegate()->toolbar->inSuperview);

    // A multi-line keyboard's Done is its toolbar's button.
    KeyboardRecord lines;
    OpenKeyboard(lines, "a", 0, true, true, false, false, "");
    Frame("keyboard-type b\nkeyboard-done");
    EXPECT_TRUE(IsKeyboardDone());
    // The delegate keeps the final text after its views have left the screen, so it can still be
    // read.
    EXPECT_EQ(GetKeyboardDelegate()->text, "ab");
    EXPECT_EQ(GetKeyboardText(lines), "ab");
    EXPECT_FALSE(GetKeyboardDelegate()->textView->inSuperview);
}

TEST_F(Keyboard, LoadingALevelHidesAShownKeyboard)
{
    InstallPlatformInputIntoShell();
    ASSERT_NE(GetLevelLoadingHooks().dismissKeyboard, nullptr);
    GetLevelLoadingHooks().dismissKeyboard(); // no keyboard yet: nothing
    EXPECT_EQ(GetKeyboardDelegate(), nullptr);
    KeyboardRecord record;
    OpenKeyboard(record, "", 0, false, false, false, false, "");
    Frame();
    GetLevelLoadingHooks().dismissKeyboard();
    EXPECT_TRUE(IsKeyboardDone());
    EXPECT_FALSE(IsKeyboardVisible());
    // The hooks and the shell engine are global and the fixture's TearDown does not touch them, so
    // the test clears them itself.
    GetLevelLoadingHooks().dismissKeyboard = nullptr;
    ResetShellEngine();
}

TEST_F(Keyboard, RotationHidesAndShowsTheAccessoryViews)
{
    InstallPlatformInputIntoShell();
    KeyboardRecord record;
    OpenKeyboard(record, "", 0, false, true, false, false, "");
    Frame();
    GetShellEngine().hideKeyboardAccessories(true);
    EXPECT_TRUE(GetKeyboardDelegate()->textView->hidden);
    EXPECT_TRUE(GetKeyboardDelegate()->toolbar->hidden);
    GetShellEngine().hideKeyboardAccessories(false);
    // Hiding takes effect at once, but the views are checked again only after a frame has
    // delivered the callbacks.
    Frame();
    EXPECT_FALSE(GetKeyboardDelegate()->textView->hidden);
    EXPECT_FALSE(GetKeyboardDelegate()->toolbar->hidden);
    EXPECT_TRUE(IsKeyboardVisible());
    GetLevelLoadingHooks().dismissKeyboard = nullptr;
    ResetShellEngine();
}

#pragma once

#include "Platform/Device/DeviceInput.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PlatformInputServices.h"

#include <string>

// The on-screen keyboard driven by the script keyboard API: one delegate with a text view (multi-line),
// a text field (single-line) and their toolbars, laid out above the keyboard the platform shows.
struct KeyboardDelegate
{
    std::string text;
    DeviceTextInput* textView = nullptr;
    DeviceTextInput* textField = nullptr;
    DeviceTextInput* inputView = nullptr;
    DeviceToolbar* viewToolbar = nullptr;
    DeviceToolbar* fieldToolbar = nullptr;
    DeviceToolbar* toolbar = nullptr;
    bool multiline = false;
    bool active = false;
    bool done = false;
    bool visible = false;
};

void CreateKeyboardDelegate();
// The delegate, or null before the first show.
KeyboardDelegate* GetKeyboardDelegate();
void OpenKeyboard(KeyboardRecord& keyboard, const std::string& text, int type, bool autocorrection,
                  bool multiline, bool secure, bool alert, const std::string& placeholder);
void ShowKeyboard(int type, bool autocorrection, bool multiline, bool secure, bool alert,
                  const std::string& placeholder);
void HideKeyboard();
void HideKeyboardIfPresent();
void SetKeyboardActive(const KeyboardRecord& keyboard, bool active);
bool IsKeyboardActive();
bool IsKeyboardDone();
bool IsKeyboardVisible();
std::string GetKeyboardText(const KeyboardRecord& keyboard);
void SetKeyboardText(const KeyboardRecord& keyboard, const std::string& text);
void SetKeyboardHideInput(bool hide);
void SetKeyboardAutorotation(int orientation, bool allowed);
bool GetKeyboardAutorotation(int orientation);
bool IsKeyboardToolbarHidden();
DeviceRect GetKeyboardRect();

// The platform's notices and the Done actions.
void KeyboardDidShow(const DeviceKeyboardInfo* info);
void KeyboardDidChangeFrame(const DeviceKeyboardInfo* info);
void KeyboardWillHide(const DeviceKeyboardInfo* info);
void KeyboardTextFieldDone();
void KeyboardTextViewDone();
bool KeyboardTextFieldShouldReturn();
void LayoutKeyboardViews(DeviceTextInput* inputView, DeviceToolbar* toolbar, bool multiline,
                         const DeviceRect& r);
// Around a rotation.
void HideKeyboardAccessoryViews();
void ShowKeyboardAccessoryViews();

// Frees the delegate and its views (tests).
void ResetKeyboard();

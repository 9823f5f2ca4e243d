/*
 * Shows, lays out and hides the on-screen keyboard for scripts, and carries its text between them
 * and the platform's views. A single delegate, made on first use, owns a multi-line and a
 * single-line input with their toolbars; ShowKeyboard picks one pair as inputView and toolbar. The
 * platform's notices then place that pair above the keyboard and keep the active and visible
 * flags. HideKeyboard, which the Done actions reach after copying the view's text, takes the pair
 * down and sets done.
 */
#include "PlatformDependent/iPhonePlayer/iPhoneKeyboard.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Platform/Device/DeviceScreen.h"

namespace
{
KeyboardDelegate* gDelegate = nullptr;
// What scripts asked for; it takes effect at the next ShowKeyboard, which derives gToolbarHidden
// from it.
bool gHideInput = false;
bool gToolbarHidden = false;
// Indexed by orientation 1 to 4; entry 0 is not used.
bool gAutorotation[5] = {false, false, false, false, false};
// The keyboard's own frame without the toolbar, empty again once KeyboardWillHide has run.
DeviceRect gKeyboardRect;
int gObservers[3] = {0, 0, 0};

// Single-line keyboards of these types hide their toolbar when the input is hidden.
const bool kToolbarHiddenForType[8] = {true, true, true, true, false, false, false, true};

void CopyViewTextAndHide(DeviceTextInput* view)
{
    // The text is taken even when empty, unlike in GetKeyboardText.
    if (gDelegate && view)
        gDelegate->text = view->text;
    HideKeyboard();
}

void Configure(DeviceTextInput& view, int type, bool autocorrection, bool secure, bool alert)
{
    view.keyboardType = type;
    // The flag is inverted here: autocorrection on gives 0, off gives 1.
    view.autocorrectionType = autocorrection ? 0 : 1;
    view.secure = secure;
    view.keyboardAppearance = alert ? 1 : 0;
}
} // namespace

void CreateKeyboardDelegate()
{
    // Leaving early keeps the views and the three observers from being made twice.
    if (gDelegate)
        return;
    KeyboardDelegate* d = new KeyboardDelegate;
    d->textView = new DeviceTextInput;
    d->textView->multiline = true;
    d->textView->frame = {0, 480, 480, 30};
    d->textView->fontSize = 18;
    d->textView->hidden = true;
    d->viewToolbar = new DeviceToolbar;
    d->viewToolbar->frame = {0, 160, 320, 64};
    d->viewToolbar->hidden = true;
    d->viewToolbar->done = &KeyboardTextViewDone;
    d->textField = new DeviceTextInput;
    d->textField->frame = {0, 0, 480, 30};
    d->textField->borderStyle = 3;
    d->textField->fontSize = 20;
    d->textField->clearButtonMode = 1;
    d->textField->shouldReturn = &KeyboardTextFieldShouldReturn;
    d->fieldToolbar = new DeviceToolbar;
    d->fieldToolbar->frame = {0, 160, 320, 64};
    d->fieldToolbar->hidden = true;
    // The text field sits inside its toolbar, so it is shown, moved and removed with it; only the
    // text view is placed in the superview by itself.
    d->fieldToolbar->customView = d->textField;
    d->fieldToolbar->done = &KeyboardTextFieldDone;
    gDelegate = d;
    gObservers[0] = AddDeviceNotificationObserver("UIKeyboardDidShowNotification", [](const void* o)
                                                  { KeyboardDidShow((const DeviceKeyboardInfo*)o); });
    gObservers[1] = AddDeviceNotificationObserver("UIKeyboardWillHideNotification", [](const void* o)
                                                  { KeyboardWillHide((const DeviceKeyboardInfo*)o); });
    gObservers[2] = AddDeviceNotificationObserver("UIKeyboardDidChangeFrameNotification", [](const void* o)
                                                  { KeyboardDidChangeFrame((const DeviceKeyboardInfo*)o); });
}

KeyboardDelegate* GetKeyboardDelegate()
{
    return gDelegate;
}

void OpenKeyboard(KeyboardRecord& keyboard, const std::string& text, int type, bool autocorrection,
                  bool multiline, bool secure, bool alert, const std::string& placeholder)
{
    // The options are kept in the record so that SetKeyboardActive can show the same keyboard
    // again.
    keyboard.keyboardType = type;
    keyboard.autocorrection = autocorrection;
    keyboard.multiline = multiline;
    keyboard.secure = secure;
    keyboard.alert = alert;
    keyboard.placeholder = placeholder;
    CreateKeyboardDelegate();
    // ShowKeyboard fills the view from the delegate's text, so the text has to be stored before
    // that call.
    gDelegate->text = text;
    ShowKeyboard(type, autocorrection, multiline, secure, alert, placeholder);
}

void ShowKeyboard(int type, bool autocorrection, bool multiline, bool secure, bool alert,
                  const std::string& placeholder)
{
    CreateKeyboardDelegate();
    KeyboardDelegate& d = *gDelegate;
    // This must come before d.multiline changes, since HideKeyboard uses the old value to decide
    // whether the text view leaves the superview.
    if (d.active)
        HideKeyboard();
    d.multiline = multiline;
    // With the input hidden, a single-line keyboard of type 0 loses its toolbar and type 4 keeps
    // it; multi-line keyboards and types outside 0 to 7 keep it too.
    if (gHideInput)
        gToolbarHidden = multiline ? false : (type >= 0 && type < 8 ? kToolbarHiddenForType[type] : false);
    else
        gToolbarHidden = false;
    if (multiline)
    {
        d.textView->text = d.text;
        Configure(*d.textView, type, autocorrection, secure, alert);
        d.inputView = d.textView;
        d.toolbar = d.viewToolbar;
        d.textView->inSuperview = true;
    }
    else
    {
        d.textField->placeholder = placeholder;
        d.textField->text = d.text;
        Configure(*d.textField, type, autocorrection, secure, alert);
        // A hidden toolbar takes its Done action out of reach, so the return key gets a different
        // type; KeyboardTextFieldShouldReturn runs the same action.
        d.textField->returnKeyType = gToolbarHidden ? 9 : 0;
        d.inputView = d.textField;
        d.toolbar = d.fieldToolbar;
    }
    d.toolbar->inSuperview = true;
    SetDeviceKeyboardToolbar(d.toolbar);
    DeviceBecomeFirstResponder(d.inputView);
    // HideKeyboard above may have set done and cleared active, so both are set last. The visible
    // flag waits for the platform's notice.
    d.done = false;
    d.active = true;
}

void HideKeyboard()
{
    if (!gDelegate)
        return;
    KeyboardDelegate& d = *gDelegate;
    // Called directly, so the flags and the rectangle are cleared without waiting for the
    // platform's notice.
    KeyboardWillHide(nullptr);
    if (d.inputView)
        DeviceResignFirstResponder(d.inputView);
    if (d.multiline && d.inputView)
        d.inputView->inSuperview = false;
    if (d.toolbar)
        d.toolbar->inSuperview = false;
    // Set on every hide once the delegate exists, whether by Done, by a script or by a level load.
    d.done = true;
}

void HideKeyboardIfPresent()
{
    if (gDelegate)
        HideKeyboard();
}

void SetKeyboardActive(const KeyboardRecord& k, bool active)
{
    // The view gets the text the delegate last stored.
    if (active)
        ShowKeyboard(k.keyboardType, k.autocorrection, k.multiline, k.secure, k.alert, k.placeholder);
    else
        HideKeyboard();
}

bool IsKeyboardActive()
{
    return gDelegate && gDelegate->active;
}

bool IsKeyboardDone()
{
    return gDelegate && gDelegate->done;
}

bool IsKeyboardVisible()
{
    return gDelegate && gDelegate->visible;
}

std::string GetKeyboardText(const KeyboardRecord& keyboard)
{
    if (!gDelegate)
        return std::string();
    DeviceTextInput* view = keyboard.multiline ? gDelegate->textView : gDelegate->textField;
    // An empty view does not replace the stored text, which is then what comes back.
    if (view && !view->text.empty())
        gDelegate->text = view->text;
    return gDelegate->text;
}

void SetKeyboardText(const KeyboardRecord& keyboard, const std::string& text)
{
    if (!gDelegate)
        return;
    // View and stored text are both written, so that GetKeyboardText returns an empty string after
    // one was set.
    DeviceTextInput* view = keyboard.multiline ? gDelegate->textView : gDelegate->textField;
    if (view)
        view->text = text;
    gDelegate->text = text;
}

void SetKeyboardHideInput(bool hide)
{
    gHideInput = hide;
}

void SetKeyboardAutorotation(int orientation, bool allowed)
{
    if (orientation >= 1 && orientation <= 4)
        gAutorotation[orientation] = allowed;
}

bool GetKeyboardAutorotation(int orientation)
{
    return orientation >= 1 && orientation <= 4 && gAutorotation[orientation];
}

bool IsKeyboardToolbarHidden()
{
    return gToolbarHidden;
}

DeviceRect GetKeyboardRect()
{
    return gKeyboardRect;
}

void KeyboardDidShow(const DeviceKeyboardInfo* info)
{
    // Without an input view the keyboard was not opened through ShowKeyboard, and the notice is
    // ignored.
    if (!gDelegate || !info || !gDelegate->inputView)
        return;
    KeyboardDelegate& d = *gDelegate;
    DeviceRect r;
    r.width = info->boundsWidth;
    r.height = info->boundsHeight;
    // The notice gives the centre, the layout needs the corner: centre y 372 with height 216 gives
    // y 264.
    r.x = info->centerEndX - r.width / 2;
    r.y = info->centerEndY - r.height / 2;
    LayoutKeyboardViews(d.inputView, d.toolbar, d.multiline, r);
    if (d.toolbar)
        d.toolbar->hidden = gToolbarHidden;
    d.active = d.visible = true;
}

void KeyboardDidChangeFrame(const DeviceKeyboardInfo* info)
{
    if (!gDelegate || !info)
        return;
    KeyboardDelegate& d = *gDelegate;
    if (d.toolbar)
        d.toolbar->hidden = gToolbarHidden;
    d.active = d.visible = true;
    // The end frame is given in the root view's coordinates already.
    const DeviceRect& frame = info->frameEnd;
    const float viewHeight = (float)GetMainScreenHeight();
    const int o = GetDeviceInterfaceOrientation();
    // Orientations 3 and 4 lie on their side, so the screen's width is the height to compare with:
    // on a 320 by 480 screen the limit is 320.
    const float height = (o == 3 || o == 4) ? (float)GetMainScreenWidth() : viewHeight;
    // A keyboard that starts at or below the bottom edge is off the screen, so it counts as hidden
    // and is not laid out.
    if (frame.y >= height)
    {
        d.active = d.visible = false;
        if (d.toolbar)
            d.toolbar->hidden = true;
        return;
    }
    LayoutKeyboardViews(d.inputView, d.toolbar, d.multiline, frame);
}

void KeyboardWillHide(const DeviceKeyboardInfo*)
{
    // Cleared ahead of the test, so the rectangle is empty even when there is no delegate.
    gKeyboardRect = DeviceRect();
    if (!gDelegate || !gDelegate->inputView)
        return;
    if (gDelegate->toolbar)
        gDelegate->toolbar->hidden = true;
    gDelegate->active = gDelegate->visible = false;
}

void KeyboardTextFieldDone()
{
    CopyViewTextAndHide(gDelegate ? gDelegate->textField : nullptr);
}

void KeyboardTextViewDone()
{
    CopyViewTextAndHide(gDelegate ? gDelegate->textView : nullptr);
}

bool KeyboardTextFieldShouldReturn()
{
    KeyboardTextFieldDone();
    return true;
}

void LayoutKeyboardViews(DeviceTextInput* inputView, DeviceToolbar* toolbar, bool multiline,
                         const DeviceRect& r)
{
    // The toolbar is 48 high and rests on the keyboard. For a keyboard at y 264 it starts at 216,
    // and a text view 100 high starts at 116.
    float t = r.y - 48;
    if (multiline)
    {
        if (toolbar)
            toolbar->frame = {0, t, r.width, 48};
        const float h = GetScreenManagerIPhone().GetDPI() > 300 ? 75.0f : 100.0f;
        if (inputView)
        {
            inputView->frame = {0, t - h, r.width, h};
            inputView->hidden = false;
        }
    }
    else
    {
        // The status bar is hidden, so the application frame is the screen's bounds and takes nothing
        // off t in either orientation.
        if (toolbar)
            toolbar->frame = {0, t, r.width, 48};
        // Only the width changes, as the toolbar carries the field: 320 leaves 320 - 86 = 234.
        if (inputView)
            inputView->frame.width = r.width - 36 - 50;
    }
    gKeyboardRect = r;
}

void HideKeyboardAccessoryViews()
{
    // IsKeyboardVisible is false without a delegate, so no further null test is needed. The
    // visible flag stays set, which lets ShowKeyboardAccessoryViews bring the views back.
    if (!IsKeyboardVisible())
        return;
    if (gDelegate->multiline && gDelegate->inputView)
        gDelegate->inputView->hidden = true;
    if (gDelegate->toolbar)
        gDelegate->toolbar->hidden = true;
}

void ShowKeyboardAccessoryViews()
{
    if (!IsKeyboardVisible())
        return;
    KeyboardDelegate& d = *gDelegate;
    if (d.multiline && d.inputView)
        d.inputView->hidden = false;
    if (d.toolbar)
        d.toolbar->hidden = false;
    if (d.inputView)
    {
        DeviceResignFirstResponder(d.inputView);
        DeviceBecomeFirstResponder(d.inputView);
    }
}

void ResetKeyboard()
{
    // Observers go first, so that no notice arrives while the views are being freed; id 0 means
    // none.
    for (int& id : gObservers)
        if (id)
        {
            RemoveDeviceNotificationObserver(id);
            id = 0;
        }
    if (gDelegate)
    {
        // These four are the owned views. inputView and toolbar only point at them and must not be
        // deleted as well.
        delete gDelegate->textView;
        delete gDelegate->textField;
        delete gDelegate->viewToolbar;
        delete gDelegate->fieldToolbar;
        delete gDelegate;
        gDelegate = nullptr;
    }
    // The platform was handed a toolbar that has just been freed, so its pointer is cleared.
    SetDeviceKeyboardToolbar(nullptr);
    gHideInput = gToolbarHidden = false;
    for (bool& a : gAutorotation)
        a = false;
    gKeyboardRect = DeviceRect();
}

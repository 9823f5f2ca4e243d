// Internal calls of VantleEngine.iPhone and VantleEngine.TouchScreenKeyboard: the device generation and
// the on-screen keyboard.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/InputRecordLayouts.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PlatformInputServices.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"

namespace
{
// Null means that no record was stored or that it has been destroyed, so the callers test the
// result.
KeyboardRecord* RecordOf(MonoObject* self)
{
    return GetPointerHoldingRecord<KeyboardRecord>(self);
}

// The table holds function pointers that may be unset, so each one is tested before it is called.
const PlatformInputServices& InputServices()
{
    return GetPlatformInputServices();
}
} // namespace

// Frees the record that the managed object owns. Clearing the field afterwards lets a second call
// find null and stop instead of deleting the same record twice.
void DestroyKeyboardRecord(MonoObject* self)
{
    KeyboardRecord* record = RecordOf(self);
    if (!record)
        return;
    delete record;
    reinterpret_cast<PointerHoldingManagedObject*>(self)->nativeRecord = nullptr;
}

// The answer is 0 when the platform supplies no generation service.
static int iPhone_get_generation()
{
    return InputServices().getDeviceGeneration ? InputServices().getDeviceGeneration() : 0;
}

static void
TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper(MonoObject* self,
                                                                  KeyboardConstructorArguments arguments)
{
    // Tested before anything is allocated, so leaving here has nothing to free.
    if (!self)
    {
        RaiseNullReferenceException();
        return;
    }
    const std::string text = ManagedStringToString(arguments.text);
    const std::string placeholder = ManagedStringToString(arguments.textPlaceholder);
    // The new record is built in full before the old one is released, so self keeps its earlier
    // record until the replacement is ready. Once stored in the last line, it belongs to the
    // managed object and DestroyKeyboardRecord frees it.
    KeyboardRecord* record = new KeyboardRecord;
    if (InputServices().openKeyboard)
        InputServices().openKeyboard(*record, text, (int)arguments.keyboardType, arguments.autocorrection != 0,
                                arguments.multiline != 0, arguments.secure != 0, arguments.alert != 0,
                                placeholder);
    else
    {
        // With no service to open a keyboard, the requested options are still kept in the record.
        record->keyboardType = (int)arguments.keyboardType;
        record->autocorrection = arguments.autocorrection != 0;
        record->multiline = arguments.multiline != 0;
        record->secure = arguments.secure != 0;
        record->alert = arguments.alert != 0;
        record->placeholder = placeholder;
    }
    // Releases a record left by an earlier constructor call on the same object; overwriting the
    // field without this would leak it.
    DestroyKeyboardRecord(self);
    reinterpret_cast<PointerHoldingManagedObject*>(self)->nativeRecord = record;
}

static void TouchScreenKeyboard_Destroy(MonoObject* self)
{
    DestroyKeyboardRecord(self);
}

static MonoString* TouchScreenKeyboard_get_text(MonoObject* self)
{
    const KeyboardRecord* record = RecordOf(self);
    // A missing record or service gives script an empty string, not null.
    if (!record || !InputServices().getKeyboardText)
        return StringToManagedString(std::string());
    return StringToManagedString(InputServices().getKeyboardText(*record));
}

static void TouchScreenKeyboard_set_text(MonoObject* self, MonoString* text)
{
    const KeyboardRecord* record = RecordOf(self);
    // Without a record or a service the new text is dropped and no error is raised.
    if (record && InputServices().setKeyboardText)
        InputServices().setKeyboardText(*record, ManagedStringToString(text));
}

static MonoBoolean TouchScreenKeyboard_get_active(MonoObject* self)
{
    // The record only decides whether the question is asked. The service takes no record, so its
    // answer is not tied to this object; after Destroy the result is false.
    return RecordOf(self) && InputServices().isKeyboardActive && InputServices().isKeyboardActive();
}

static void TouchScreenKeyboard_set_active(MonoObject* self, int active)
{
    const KeyboardRecord* record = RecordOf(self);
    if (record && InputServices().setKeyboardActive)
        InputServices().setKeyboardActive(*record, ManagedBool(active));
}

static MonoBoolean TouchScreenKeyboard_get_done(MonoObject* self)
{
    // False also covers a destroyed record or a missing service, so it does not prove that input
    // is still going on.
    return RecordOf(self) && InputServices().isKeyboardDone && InputServices().isKeyboardDone();
}

// There is no self here: the setting goes to the platform service and is not stored in a record.
static void TouchScreenKeyboard_set_hideInput(int hide)
{
    if (InputServices().setKeyboardHideInput)
        InputServices().setKeyboardHideInput(ManagedBool(hide));
}

// Shared by the four setters below, which pass 1 for portrait, 2 for upside-down portrait, 3 for
// landscape left and 4 for landscape right. The service receives the number unchanged, so both
// sides must agree on it.
static void SetAutorotation(int orientation, int allowed)
{
    if (InputServices().setKeyboardAutorotation)
        InputServices().setKeyboardAutorotation(orientation, ManagedBool(allowed));
}

static void TouchScreenKeyboard_set_autorotateToPortrait(int allowed)
{
    SetAutorotation(1, allowed);
}

static void TouchScreenKeyboard_set_autorotateToPortraitUpsideDown(int allowed)
{
    SetAutorotation(2, allowed);
}

static void TouchScreenKeyboard_set_autorotateToLandscapeLeft(int allowed)
{
    SetAutorotation(3, allowed);
}

static void TouchScreenKeyboard_set_autorotateToLandscapeRight(int allowed)
{
    SetAutorotation(4, allowed);
}

void RegisteriPhoneInternalCalls()
{
    RegisterInternalCall("VantleEngine.iPhone::get_generation", &iPhone_get_generation);
    RegisterInternalCall("VantleEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",
                         &TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper);
    RegisterInternalCall("VantleEngine.TouchScreenKeyboard::Destroy", &TouchScreenKeyboard_Destroy);
    RegisterInternalCall("VantleEngine.TouchScreenKeyboard::get_text", &TouchScreenKeyboard_get_text);
    RegisterInternalCall("VantleEngine.TouchScreenKeyboard::set_text", &TouchScreenKeyboard_set_text);
    RegisterInternalCall("VantleEngine.TouchScreenKeyboard::get_active", &TouchScreenKeyboard_get_active);
    RegisterInternalCall("VantleEngine.TouchScreenKeyboard::set_active", &TouchScreenKeyboard_set_active);
    RegisterInternalCall("VantleEngine.TouchScreenKeyboard::get_done", &TouchScreenKeyboard_get_done);
    RegisterInternalCall("VantleEngine.TouchScreenKeyboard::set_hideInput",
                         &TouchScreenKeyboard_set_hideInput);
    RegisterInternalCall("VantleEngine.TouchScreenKeyboard::set_autorotateToPortrait",
                         &TouchScreenKeyboard_set_autorotateToPortrait);
    RegisterInternalCall("VantleEngine.TouchScreenKeyboard::set_autorotateToPortraitUpsideDown",
                         &TouchScreenKeyboard_set_autorotateToPortraitUpsideDown);
    RegisterInternalCall("VantleEngine.TouchScreenKeyboard::set_autorotateToLandscapeLeft",
                         &TouchScreenKeyboard_set_autorotateToLandscapeLeft);
    RegisterInternalCall("VantleEngine.TouchScreenKeyboard::set_autorotateToLandscapeRight",
                         &TouchScreenKeyboard_set_autorotateToLandscapeRight);
}

// Internal calls of VantleEngine.GUIClip, GUISettings, GUIStyle, GUIUtility and IDList: the GUI clip stack
// (on a copy of the managed event, written back), the native styles, the GUI event manager's flags, the
// built-in skin and the control-ID lists.
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GUIRecordLayouts.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIManager.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Mono/ScriptInvocation.h"

#include <string>

namespace
{
// GUIClip
// ----------------------------------------------------------------------------------------------------

// Runs a clip operation on an engine copy of the managed event and writes the result back.
template <class Operation> void OnEventCopy(MonoObject* managed, Operation operation)
{
    // Raising before anything else means that a null event leaves the clip state untouched: no
    // Begin, Push or Pop is half done.
    if (managed == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    // The operation works on this local event and never on the managed object itself, so the three
    // steps must stay in this order: read, operate, write.
    InputEvent event;
    ReadManagedEvent(managed, event);
    operation(event);
    // Whatever the operation changed in the event reaches managed code only through this write;
    // without it the changes would vanish with the local copy.
    WriteManagedEvent(event, managed);
}

void GUIClip_Begin(MonoObject* e, int type)
{
    OnEventCopy(e, [type](InputEvent& event) { GetGUIClipState().Begin(event, type); });
}

// Takes no event, so nothing is written back to managed code on this path.
void GUIClip_EndThroughException()
{
    GetGUIClipState().EndThroughException();
}

// Unlike Begin, the matching End needs only the type and leaves the managed event alone.
void GUIClip_End(int type)
{
    GetGUIClipState().End(type);
}

// Capturing by reference is fine because OnEventCopy runs the operation before it returns, while
// the arguments are still alive. The three pointers are read without a test and must be valid.
void GUIClip_INTERNAL_CALL_Push(MonoObject* e, int type, const Rectf* rect, const Vector2f* scrollOffset,
                                const Vector2f* renderOffset, MonoBoolean resetOffset)
{
    OnEventCopy(
        e, [&](InputEvent& event)
        { GetGUIClipState().Push(event, type, *rect, *scrollOffset, *renderOffset, resetOffset != 0); });
}

// Takes the event as Push does, since leaving a clip can change the event as well; the result is
// written back in the same way.
void GUIClip_Pop(MonoObject* e, int type)
{
    OnEventCopy(e, [type](InputEvent& event) { GetGUIClipState().Pop(event, type); });
}

Matrix4x4f GUIClip_GetMatrix()
{
    return GetGUIClipState().GetMatrix();
}

// Goes through the event copy because the clip state is given the event together with the new
// matrix and may adjust it.
void GUIClip_INTERNAL_CALL_SetMatrix(MonoObject* e, int type, const Matrix4x4f* matrix)
{
    OnEventCopy(e, [&](InputEvent& event) { GetGUIClipState().SetMatrix(event, type, *matrix); });
}

MonoBoolean GUIClip_get_enabled()
{
    return GetGUIClipState().GetEnabled() ? 1 : 0;
}

// One pointer serves as input and output: the old point is read in full before the converted one
// replaces it. The two Unclip calls below work alike.
void GUIClip_INTERNAL_CALL_Clip_Vector2_icall(Vector2f* point)
{
    *point = GetGUIClipState().Clip(*point);
}

void GUIClip_INTERNAL_CALL_Unclip_Vector2_icall(Vector2f* point)
{
    *point = GetGUIClipState().Unclip(*point);
}

void GUIClip_INTERNAL_CALL_Unclip_Rect_icall(Rectf* rect)
{
    *rect = GetGUIClipState().Unclip(*rect);
}

// The position comes from the clip state, not from an event, so no managed event is needed.
void GUIClip_INTERNAL_GetAbsoluteMousePosition(Vector2f* out)
{
    *out = GetGUIClipState().GetAbsoluteMousePosition();
}

Rectf GUIClip_get_visibleRect()
{
    return GetGUIClipState().GetVisibleRect();
}

// A fixed value; no setting is consulted.
float GUISettings_Internal_GetCursorFlashSpeed()
{
    return 2.0f;
}

// GUIStyle
// ---------------------------------------------------------------------------------------------------

// A view of a managed string's UTF-16 units (empty for null).
UTF16String TextOf(MonoString* text)
{
    // Mono's string functions must not be given null, so null text is turned into an empty string
    // here and the style calls need no test of their own.
    if (text == nullptr)
        return UTF16String();
    // The length counts UTF-16 units, not visible characters: "abc" is 3, while an emoji outside
    // the basic plane counts as 2. Cursor indexes that refer to this text are best read in the
    // same unit.
    return UTF16String(reinterpret_cast<const uint16_t*>(mono_string_chars(text)), mono_string_length(text));
}

// Styles take the image as an instance ID. Null, a destroyed texture and an object that is not a
// Texture all give 0, so a missing image is no error.
int ImageOf(MonoObject* image)
{
    Texture* texture = ManagedObjectToEngineObject<Texture>(image);
    return texture != nullptr ? texture->GetInstanceID() : 0;
}

// The native style of a call; a style that was cleaned up (or never made) raises the null-reference
// exception.
GUIStyle* StyleOrRaise(GUIStyle* style)
{
    if (style == nullptr)
        RaiseNullReferenceException();
    // Null is passed on after the raise, so every caller has to test the result before touching
    // the style.
    return style;
}

// For calls that receive the managed style object instead of the native pointer. It raises in two
// cases: the reference is null, or the object holds no native record because Init has not run or
// Cleanup already has.
GUIStyle* StyleOfObject(MonoObject* self)
{
    if (self == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    return StyleOrRaise(GetPointerHoldingRecord<GUIStyle>(self));
}

void GUIStyle_Init(MonoObject* self)
{
    if (self == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    PointerHoldingManagedObject* holder = reinterpret_cast<PointerHoldingManagedObject*>(self);
    // Creates a style only if there is none, so a second Init keeps the existing style and its
    // contents instead of leaking it. The managed object's record owns the style until Cleanup.
    if (holder->nativeRecord == nullptr)
        holder->nativeRecord = new GUIStyle();
}

// Counterpart of Init and the place where the style is freed. A null object is ignored without an
// exception.
void GUIStyle_Cleanup(MonoObject* self)
{
    if (self == nullptr)
        return;
    PointerHoldingManagedObject* holder = reinterpret_cast<PointerHoldingManagedObject*>(self);
    // Deleting null does nothing, so cleaning up a style that was never made, or cleaning up
    // twice, is harmless.
    delete static_cast<GUIStyle*>(holder->nativeRecord);
    // Clearing the field makes later calls through StyleOfObject raise instead of using freed
    // memory, and lets Init make a new style.
    holder->nativeRecord = nullptr;
}

// Needs both halves: the managed object and the native record found inside it. Without a record it
// raises and applies nothing.
void GUIStyle_Internal_ApplyToCache(MonoObject* self)
{
    if (GUIStyle* style = StyleOfObject(self))
        ApplyManagedStyle(self, *style);
}

// Target style, rectangle and image travel together in one record passed by pointer, while the
// text and the state flags are separate arguments. With a null target it raises and draws nothing.
void GUIStyle_Internal_Draw(const GUIDrawArguments* a, MonoString* text, MonoBoolean hover,
                            MonoBoolean active, MonoBoolean on, MonoBoolean keyboardFocus)
{
    if (GUIStyle* style = StyleOrRaise(a->target))
        style->Draw(Rectf(a->x, a->y, a->width, a->height), TextOf(text), ImageOf(a->image), hover != 0,
                    active != 0, on != 0, keyboardFocus != 0);
}

// Extends the plain draw with a selection from firstPos to lastPos, two colours and the
// composition flag.
void GUIStyle_Internal_DrawWithTextSelection(const GUIDrawWithTextSelectionArguments* a, MonoString* text,
                                             MonoBoolean hover, MonoBoolean active, MonoBoolean on,
                                             MonoBoolean keyboardFocus, MonoBoolean composition)
{
    GUIStyle* style = StyleOrRaise(a->target);
    if (style == nullptr)
        return;
    // The record stores each colour as four floats, which are passed to the constructor in array
    // order. They are unpacked only after the style is known to exist.
    const ColorRGBAf cursor(a->cursorColor[0], a->cursorColor[1], a->cursorColor[2], a->cursorColor[3]);
    const ColorRGBAf selection(a->selectionColor[0], a->selectionColor[1], a->selectionColor[2],
                               a->selectionColor[3]);
    style->DrawWithTextSelection(Rectf(a->x, a->y, a->width, a->height), TextOf(text), ImageOf(a->image),
                                 hover != 0, active != 0, on != 0, keyboardFocus != 0, composition != 0,
                                 a->firstPos, a->lastPos, cursor, selection);
}

// The style arrives as a native pointer, not as the managed object, so StyleOrRaise is enough and
// no record has to be looked up.
void GUIStyle_INTERNAL_CALL_Internal_DrawCursor(GUIStyle* target, const Rectf* position, MonoString* text,
                                                MonoObject* image, int index, const ColorRGBAf* color)
{
    if (GUIStyle* style = StyleOrRaise(target))
        style->DrawCursor(*position, TextOf(text), ImageOf(image), index, *color);
}

// The size is written only when there is a style; after a raise the caller's vector keeps its old
// contents.
void GUIStyle_Internal_CalcSize(GUIStyle* target, MonoString* text, MonoObject* image, Vector2f* out)
{
    if (GUIStyle* style = StyleOrRaise(target))
        *out = style->CalcSize(TextOf(text), ImageOf(image));
}

float GUIStyle_Internal_CalcHeight(GUIStyle* target, MonoString* text, MonoObject* image, float width)
{
    GUIStyle* style = StyleOrRaise(target);
    // The width comes before the image here, unlike the order in the other measuring calls. A
    // missing style gives 0 along with the exception.
    return style != nullptr ? style->CalcHeight(TextOf(text), width, ImageOf(image)) : 0.0f;
}

// Both widths are handed over as references and filled in one call; neither is written when the
// style is null.
void GUIStyle_Internal_CalcMinMaxWidth(GUIStyle* target, MonoString* text, MonoObject* image, float* minWidth,
                                       float* maxWidth)
{
    if (GUIStyle* style = StyleOrRaise(target))
        style->CalcMinMaxWidth(TextOf(text), ImageOf(image), *minWidth, *maxWidth);
}

// Goes from a string index to a pixel position; the next function goes the other way, from a point
// to an index.
void GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition(GUIStyle* target, const Rectf* position,
                                                            MonoString* text, MonoObject* image, int index,
                                                            Vector2f* out)
{
    if (GUIStyle* style = StyleOrRaise(target))
        *out = style->GetCursorPixelPosition(*position, TextOf(text), ImageOf(image), index);
}

int GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex(GUIStyle* target, const Rectf* position,
                                                         MonoString* text, MonoObject* image,
                                                         const Vector2f* point)
{
    // The 0 returned for a null style is also an ordinary index, so only the raised exception
    // tells the two apart.
    GUIStyle* style = StyleOrRaise(target);
    return style != nullptr ? style->GetCursorStringIndex(*position, TextOf(text), ImageOf(image), *point)
                            : 0;
}

float GUIStyle_Internal_GetLineHeight(GUIStyle* target)
{
    GUIStyle* style = StyleOrRaise(target);
    return style != nullptr ? style->GetLineHeight() : 0.0f;
}

// The default font is kept for all styles, as an instance ID and not a pointer. A null, destroyed
// or non-Font argument passes 0, which stands for no font.
void GUIStyle_SetDefaultFont(MonoObject* font)
{
    Font* resolved = ManagedObjectToEngineObject<Font>(font);
    GUIStyle::SetDefaultFont(resolved != nullptr ? resolved->GetInstanceID() : 0);
}

// Belongs to no particular style: the value comes from the shared GUI event manager.
float GUIStyle_Internal_GetCursorFlashOffset()
{
    return GetGUIEventManager().GetCursorFlashOffset();
}

MonoBoolean GUIStyle_Internal_AnyTouchesOnScreen()
{
    return GetGUIEventManager().AnyTouchesOnScreen() ? 1 : 0;
}

// GUIUtility
// -------------------------------------------------------------------------------------------------

const char kBuiltinSkinName[] = "GameSkin/GameSkin.guiskin";
// Serves as both the size of the table and the upper limit in the range test, so raising it
// extends both.
const int kBuiltinSkinCount = 3;
// Instance IDs of the loaded skins, with 0 for not loaded. Only entry 0 is ever assigned; the
// others stay 0. Holding IDs instead of pointers lets an unloaded skin be noticed when it is
// dereferenced.
int gBuiltinSkins[kBuiltinSkinCount] = {};
// Holds the copied text within this process; the two accessors read and write this string and do
// not go to the platform's clipboard.
std::string gSystemCopyBuffer;

// The built-in skin (number 0) is loaded on first use, and again whenever it no longer dereferences; its
// style table is built as it loads. Other numbers have no skin; numbers outside 0-2 answer null.
MonoObject* GUIUtility_Internal_LoadSkin(int skinNumber, MonoObject* /*type*/)
{
    // This test protects the array access below: -1 and 3 return null here, while 1 and 2 go on
    // and look up an ID of 0.
    if (skinNumber < 0 || skinNumber >= kBuiltinSkinCount)
        return nullptr;
    // Dereferencing covers both cases at once: an ID still at 0 and an ID whose object has since
    // been unloaded.
    if (skinNumber == 0 && PPtrBase::Dereference(gBuiltinSkins[0]) == nullptr)
    {
        Object* skin = GetResourceManager().GetResource(ClassID(MonoBehaviour), kBuiltinSkinName);
        // The ID is stored before Apply runs, so if Apply asks for skin 0 again it finds the
        // loaded skin and does not load it a second time. A failed load stores 0, and the next
        // request tries again.
        gBuiltinSkins[0] = skin != nullptr ? skin->GetInstanceID() : 0;
        // Apply runs only right after a load; later requests for a skin that is still loaded skip
        // it.
        if (MonoObject* managed = skin != nullptr ? GetOrCreateManagedWrapper(skin) : nullptr)
            CallScriptMethodByName(managed, "Apply", nullptr, nullptr);
    }
    // Looks the skin up again by ID, so a fresh load, an earlier load and a number without a skin
    // all end in the same null test.
    Object* skin = PPtrBase::Dereference(gBuiltinSkins[skinNumber]);
    return skin != nullptr ? GetOrCreateManagedWrapper(skin) : nullptr;
}

// Makes a new managed string on each call. The text is passed as a C string and therefore ends at
// its first zero byte.
MonoString* GUIUtility_get_systemCopyBuffer()
{
    return CreateManagedString(gSystemCopyBuffer.c_str());
}

void GUIUtility_set_systemCopyBuffer(MonoString* text)
{
    gSystemCopyBuffer = ManagedStringToString(text);
}

// Without an input manager the answer is false; the setter below then drops the value, so neither
// accessor depends on the manager being there.
MonoBoolean GUIUtility_get_textFieldInput()
{
    InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetTextFieldInput() ? 1 : 0;
}

void GUIUtility_set_textFieldInput(MonoBoolean value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetTextFieldInput(value != 0);
}

MonoBoolean GUIUtility_GetMouseUsed()
{
    return GetGUIEventManager().GetMouseUsed() ? 1 : 0;
}

// Any nonzero byte from managed code counts as true, and the comparison turns it into a proper
// bool.
void GUIUtility_SetMouseUsed(MonoBoolean used)
{
    GetGUIEventManager().SetMouseUsed(used != 0);
}

int GUIUtility_GetKeyboardDirection()
{
    return GetGUIEventManager().GetKeyboardDirection();
}

// The direction is stored as given, with no check of its range here.
void GUIUtility_SetKeyboardDirection(int direction)
{
    GetGUIEventManager().SetKeyboardDirection(direction);
}

// The mark is set whatever the argument says.
void GUIUtility_SetHasKeyboardControl(MonoBoolean)
{
    GetGUIEventManager().SetHasKeyboardControl();
}

void GUIUtility_SetKeyboardScriptInstanceID(int id)
{
    GetGUIEventManager().SetKeyboardScriptInstanceID(id);
}

MonoBoolean GUIUtility_CurrentScriptHasKeyboardFocus()
{
    return GetGUIEventManager().CurrentScriptHasKeyboardFocus() ? 1 : 0;
}

// Hands out the managed object kept in the shared GUI ID state; no list is created here.
MonoObject* GUIUtility_GetInGameWindowsIDList()
{
    return ToMono(GetGUIIDState().inGameWindowsObject);
}

void GUIUtility_SetDidGUIWindowsEatLastEvent(MonoBoolean ate)
{
    GetGUIEventManager().SetDidGUIWindowsEatLastEvent(ate != 0);
}

// Does nothing, yet has to stay registered: Mono raises an exception when managed code calls an
// internal call that has no registered function. UpdateUndoName is kept for the same reason.
void GUIUtility_Internal_ExitGUI() {}

void GUIUtility_UpdateUndoName() {}

// IDList
// -----------------------------------------------------------------------------------------------------

void IDList_ResetIdx(IDList* list)
{
    // The list arrives as a native pointer, and null means that the state it belonged to is gone.
    // The message names the operation, so the three IDList calls can be told apart in a log.
    if (list == nullptr)
    {
        RaiseNullReferenceExceptionMessage("ResetIDx accessing GUI state from destroyed monobehaviour");
        return;
    }
    list->ResetIdx();
}

int IDList_CalculateNextFromHintList(IDList* list, int hint)
{
    if (list == nullptr)
    {
        RaiseNullReferenceExceptionMessage(
            "CalculateNextFromHintList accessing GUI state from destroyed monobehaviour");
        // Only fills the return value; the exception raised above is what reports the failure.
        return 0;
    }
    return list->CalculateNextFromHintList(hint);
}

// The list keeps its own position, which this call moves on to the given ID; it returns nothing to
// managed code.
void IDList_Internal_SkipToControlID(IDList* list, int id)
{
    if (list == nullptr)
    {
        RaiseNullReferenceExceptionMessage(
            "SkipToControlID accessing GUI state from destroyed monobehaviour");
        return;
    }
    list->SkipToControlID(id);
}
} // namespace

// Covers five managed classes in one routine. Each name must match its managed declaration
// exactly, and because the function's type is dropped on registration, a changed parameter list or
// return type has to be changed on both sides.
void RegisterGUIClipInternalCalls()
{
    RegisterInternalCall("VantleEngine.GUIClip::Begin", &GUIClip_Begin);
    RegisterInternalCall("VantleEngine.GUIClip::EndThroughException", &GUIClip_EndThroughException);
    RegisterInternalCall("VantleEngine.GUIClip::End", &GUIClip_End);
    RegisterInternalCall("VantleEngine.GUIClip::INTERNAL_CALL_Push", &GUIClip_INTERNAL_CALL_Push);
    RegisterInternalCall("VantleEngine.GUIClip::Pop", &GUIClip_Pop);
    RegisterInternalCall("VantleEngine.GUIClip::GetMatrix", &GUIClip_GetMatrix);
    RegisterInternalCall("VantleEngine.GUIClip::INTERNAL_CALL_SetMatrix", &GUIClip_INTERNAL_CALL_SetMatrix);
    RegisterInternalCall("VantleEngine.GUIClip::get_enabled", &GUIClip_get_enabled);
    RegisterInternalCall("VantleEngine.GUIClip::INTERNAL_CALL_Clip_Vector2_icall",
                         &GUIClip_INTERNAL_CALL_Clip_Vector2_icall);
    RegisterInternalCall("VantleEngine.GUIClip::INTERNAL_CALL_Unclip_Vector2_icall",
                         &GUIClip_INTERNAL_CALL_Unclip_Vector2_icall);
    RegisterInternalCall("VantleEngine.GUIClip::INTERNAL_CALL_Unclip_Rect_icall",
                         &GUIClip_INTERNAL_CALL_Unclip_Rect_icall);
    RegisterInternalCall("VantleEngine.GUIClip::INTERNAL_GetAbsoluteMousePosition",
                         &GUIClip_INTERNAL_GetAbsoluteMousePosition);
    RegisterInternalCall("VantleEngine.GUIClip::get_visibleRect", &GUIClip_get_visibleRect);
    RegisterInternalCall("VantleEngine.GUISettings::Internal_GetCursorFlashSpeed",
                         &GUISettings_Internal_GetCursorFlashSpeed);
    RegisterInternalCall("VantleEngine.GUIStyle::Init", &GUIStyle_Init);
    RegisterInternalCall("VantleEngine.GUIStyle::Cleanup", &GUIStyle_Cleanup);
    RegisterInternalCall("VantleEngine.GUIStyle::Internal_ApplyToCache", &GUIStyle_Internal_ApplyToCache);
    RegisterInternalCall("VantleEngine.GUIStyle::Internal_Draw", &GUIStyle_Internal_Draw);
    RegisterInternalCall("VantleEngine.GUIStyle::Internal_DrawWithTextSelection",
                         &GUIStyle_Internal_DrawWithTextSelection);
    RegisterInternalCall("VantleEngine.GUIStyle::INTERNAL_CALL_Internal_DrawCursor",
                         &GUIStyle_INTERNAL_CALL_Internal_DrawCursor);
    RegisterInternalCall("VantleEngine.GUIStyle::Internal_CalcSize", &GUIStyle_Internal_CalcSize);
    RegisterInternalCall("VantleEngine.GUIStyle::Internal_CalcHeight", &GUIStyle_Internal_CalcHeight);
    RegisterInternalCall("VantleEngine.GUIStyle::Internal_CalcMinMaxWidth",
                         &GUIStyle_Internal_CalcMinMaxWidth);
    RegisterInternalCall("VantleEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition",
                         &GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition);
    RegisterInternalCall("VantleEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex",
                         &GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex);
    RegisterInternalCall("VantleEngine.GUIStyle::Internal_GetLineHeight", &GUIStyle_Internal_GetLineHeight);
    RegisterInternalCall("VantleEngine.GUIStyle::SetDefaultFont", &GUIStyle_SetDefaultFont);
    RegisterInternalCall("VantleEngine.GUIStyle::Internal_GetCursorFlashOffset",
                         &GUIStyle_Internal_GetCursorFlashOffset);
    RegisterInternalCall("VantleEngine.GUIStyle::Internal_AnyTouchesOnScreen",
                         &GUIStyle_Internal_AnyTouchesOnScreen);
    RegisterInternalCall("VantleEngine.GUIUtility::Internal_LoadSkin", &GUIUtility_Internal_LoadSkin);
    RegisterInternalCall("VantleEngine.GUIUtility::get_systemCopyBuffer", &GUIUtility_get_systemCopyBuffer);
    RegisterInternalCall("VantleEngine.GUIUtility::set_systemCopyBuffer", &GUIUtility_set_systemCopyBuffer);
    RegisterInternalCall("VantleEngine.GUIUtility::get_textFieldInput", &GUIUtility_get_textFieldInput);
    RegisterInternalCall("VantleEngine.GUIUtility::set_textFieldInput", &GUIUtility_set_textFieldInput);
    RegisterInternalCall("VantleEngine.GUIUtility::GetMouseUsed", &GUIUtility_GetMouseUsed);
    RegisterInternalCall("VantleEngine.GUIUtility::SetMouseUsed", &GUIUtility_SetMouseUsed);
    RegisterInternalCall("VantleEngine.GUIUtility::GetKeyboardDirection", &GUIUtility_GetKeyboardDirection);
    RegisterInternalCall("VantleEngine.GUIUtility::SetKeyboardDirection", &GUIUtility_SetKeyboardDirection);
    RegisterInternalCall("VantleEngine.GUIUtility::SetHasKeyboardControl", &GUIUtility_SetHasKeyboardControl);
    RegisterInternalCall("VantleEngine.GUIUtility::SetKeyboardScriptInstanceID",
                         &GUIUtility_SetKeyboardScriptInstanceID);
    RegisterInternalCall("VantleEngine.GUIUtility::CurrentScriptHasKeyboardFocus",
                         &GUIUtility_CurrentScriptHasKeyboardFocus);
    RegisterInternalCall("VantleEngine.GUIUtility::GetInGameWindowsIDList",
                         &GUIUtility_GetInGameWindowsIDList);
    RegisterInternalCall("VantleEngine.GUIUtility::SetDidGUIWindowsEatLastEvent",
                         &GUIUtility_SetDidGUIWindowsEatLastEvent);
    RegisterInternalCall("VantleEngine.GUIUtility::Internal_ExitGUI", &GUIUtility_Internal_ExitGUI);
    RegisterInternalCall("VantleEngine.GUIUtility::UpdateUndoName", &GUIUtility_UpdateUndoName);
    RegisterInternalCall("VantleEngine.IDList::ResetIdx", &IDList_ResetIdx);
    RegisterInternalCall("VantleEngine.IDList::CalculateNextFromHintList", &IDList_CalculateNextFromHintList);
    RegisterInternalCall("VantleEngine.IDList::Internal_SkipToControlID", &IDList_Internal_SkipToControlID);
}

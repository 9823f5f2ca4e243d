#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GUIRecordLayouts.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/GUI/InputEvent.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const char kGUILayoutsPath[] = "Runtime/ExportGenerated/iPhonePlayer-armv7/GUIRecordLayouts";

// One managed field the engine reads: its name, the runtime type it must have and, for value types, the
// class name; its offset once found.
struct ExpectedField
{
    const char* name;
    int typeCode;
    const char* valueClass;
    uint32_t offset;
};

enum EventField
{
    kEventType,
    kEventMousePosition,
    kEventDelta,
    kEventButton,
    kEventModifiers,
    kEventPressure,
    kEventClickCount,
    kEventCharacter,
    kEventKeyCode,
    kEventCommandName,
    kEventFieldCount
};

ExpectedField gEventFields[kEventFieldCount] = {
    {"m_Type", MONO_TYPE_I4, nullptr, 0},           {"m_MousePosition", MONO_TYPE_VALUETYPE, "Vector2", 0},
    {"m_Delta", MONO_TYPE_VALUETYPE, "Vector2", 0}, {"m_Button", MONO_TYPE_I4, nullptr, 0},
    {"m_Modifiers", MONO_TYPE_I4, nullptr, 0},      {"m_Pressure", MONO_TYPE_R4, nullptr, 0},
    {"m_ClickCount", MONO_TYPE_I4, nullptr, 0},     {"m_Character", MONO_TYPE_CHAR, nullptr, 0},
    {"m_KeyCode", MONO_TYPE_I2, nullptr, 0},        {"m_CommandName", MONO_TYPE_I, nullptr, 0},
};

enum StyleField
{
    kStyleNormal,
    kStyleOnFocused = kStyleNormal + 7,
    kStyleBorder,
    kStylePadding,
    kStyleMargin,
    kStyleOverflow,
    kStyleFont,
    kStyleImagePosition,
    kStyleAlignment,
    kStyleWordWrap,
    kStyleClipping,
    kStyleContentOffset,
    kStyleClipOffset,
    kStyleFixedWidth,
    kStyleFixedHeight,
    kStyleFontSize,
    kStyleFontStyle,
    kStyleFieldCount
};

ExpectedField gStyleFields[kStyleFieldCount] = {
    {"m_Normal", MONO_TYPE_CLASS, nullptr, 0},
    {"m_Hover", MONO_TYPE_CLASS, nullptr, 0},
    {"m_Active", MONO_TYPE_CLASS, nullptr, 0},
    {"m_Focused", MONO_TYPE_CLASS, nullptr, 0},
    {"m_OnNormal", MONO_TYPE_CLASS, nullptr, 0},
    {"m_OnHover", MONO_TYPE_CLASS, nullptr, 0},
    {"m_OnActive", MONO_TYPE_CLASS, nullptr, 0},
    {"m_OnFocused", MONO_TYPE_CLASS, nullptr, 0},
    {"m_Border", MONO_TYPE_CLASS, nullptr, 0},
    {"m_Padding", MONO_TYPE_CLASS, nullptr, 0},
    {"m_Margin", MONO_TYPE_CLASS, nullptr, 0},
    {"m_Overflow", MONO_TYPE_CLASS, nullptr, 0},
    {"m_Font", MONO_TYPE_CLASS, nullptr, 0},
    {"m_ImagePosition", MONO_TYPE_I4, nullptr, 0},
    {"m_Alignment", MONO_TYPE_I4, nullptr, 0},
    {"m_WordWrap", MONO_TYPE_BOOLEAN, nullptr, 0},
    {"m_Clipping", MONO_TYPE_I4, nullptr, 0},
    {"m_ContentOffset", MONO_TYPE_VALUETYPE, "Vector2", 0},
    {"m_ClipOffset", MONO_TYPE_VALUETYPE, "Vector2", 0},
    {"m_FixedWidth", MONO_TYPE_R4, nullptr, 0},
    {"m_FixedHeight", MONO_TYPE_R4, nullptr, 0},
    {"m_FontSize", MONO_TYPE_I4, nullptr, 0},
    {"m_FontStyle", MONO_TYPE_I4, nullptr, 0},
};

ExpectedField gStateFields[2] = {{"m_Background", MONO_TYPE_CLASS, nullptr, 0},
                             {"m_TextColor", MONO_TYPE_VALUETYPE, "Color", 0}};
ExpectedField gOffsetFields[4] = {{"m_Left", MONO_TYPE_I4, nullptr, 0},
                              {"m_Right", MONO_TYPE_I4, nullptr, 0},
                              {"m_Top", MONO_TYPE_I4, nullptr, 0},
                              {"m_Bottom", MONO_TYPE_I4, nullptr, 0}};

bool gValid = false;

// Finds each field of the class, checks its type, and that the fields follow one another as the native
// record's do; logs every difference.
bool ResolveFields(MonoImage* image, const char* className, ExpectedField* fields, size_t count)
{
    MonoClass* klass = mono_class_from_name(image, "VantleEngine", className);
    if (klass == nullptr)
    {
        LogMessage(FormatString("The engine assembly has no GUI class %s", className), 0, kGUILayoutsPath, 0,
                   kLogModeError);
        return false;
    }
    bool ok = true;
    uint32_t previous = 0;
    for (size_t i = 0; i < count; ++i)
    {
        ExpectedField& expected = fields[i];
        MonoClassField* field = mono_class_get_field_from_name(klass, expected.name);
        MonoType* type = field ? mono_field_get_type(field) : nullptr;
        bool matches = type != nullptr && mono_type_get_type(type) == expected.typeCode;
        if (matches && expected.valueClass != nullptr)
        {
            MonoClass* valueClass = mono_class_from_mono_type(type);
            matches = valueClass && std::strcmp(mono_class_get_name(valueClass), expected.valueClass) == 0;
        }
        if (matches)
        {
            expected.offset = mono_field_get_offset(field);
            matches = expected.offset > previous;
            previous = expected.offset;
        }
        if (!matches)
        {
            LogMessage(FormatString("The managed GUI field %s.%s is missing, of another type or out of order",
                                    className, expected.name),
                       0, kGUILayoutsPath, 0, kLogModeError);
            ok = false;
        }
    }
    return ok;
}

template <class T> T& At(MonoObject* object, uint32_t offset)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + offset);
}

int InstanceIDOf(MonoObject* wrapper)
{
    return wrapper != nullptr ? GetWrapperInstanceID(wrapper) : 0;
}

void ReadOffset(MonoObject* managed, RectOffset& out)
{
    if (managed == nullptr)
        return;
    out.left = At<int32_t>(managed, gOffsetFields[0].offset);
    out.right = At<int32_t>(managed, gOffsetFields[1].offset);
    out.top = At<int32_t>(managed, gOffsetFields[2].offset);
    out.bottom = At<int32_t>(managed, gOffsetFields[3].offset);
}
} // namespace

bool VerifyGUIRecordLayouts(MonoImage* image)
{
    gValid = false;
    if (image == nullptr)
        return false;
    bool ok = ResolveFields(image, "Event", gEventFields, kEventFieldCount);
    ok = ResolveFields(image, "GUIStyle", gStyleFields, kStyleFieldCount) && ok;
    ok = ResolveFields(image, "GUIStyleState", gStateFields, 2) && ok;
    ok = ResolveFields(image, "RectOffset", gOffsetFields, 4) && ok;
    ok = VerifyManagedRecordLayout(image, "Internal_DrawArguments", sizeof(GUIDrawArguments),
                                   {offsetof(GUIDrawArguments, image), offsetof(GUIDrawArguments, target),
                                    offsetof(GUIDrawArguments, x)}) &&
         ok;
    ok = VerifyManagedRecordLayout(image, "Internal_DrawWithTextSelectionArguments",
                                   sizeof(GUIDrawWithTextSelectionArguments),
                                   {offsetof(GUIDrawWithTextSelectionArguments, target),
                                    offsetof(GUIDrawWithTextSelectionArguments, image),
                                    offsetof(GUIDrawWithTextSelectionArguments, x),
                                    offsetof(GUIDrawWithTextSelectionArguments, firstPos),
                                    offsetof(GUIDrawWithTextSelectionArguments, lastPos),
                                    offsetof(GUIDrawWithTextSelectionArguments, cursorColor),
                                    offsetof(GUIDrawWithTextSelectionArguments, selectionColor)}) &&
         ok;
    gValid = ok;
    return ok;
}

bool GUIRecordLayoutsValid()
{
    return gValid;
}

void WriteManagedEvent(const InputEvent& e, MonoObject* m)
{
    if (!gValid || m == nullptr)
        return;
    At<int32_t>(m, gEventFields[kEventType].offset) = e.type;
    At<Vector2f>(m, gEventFields[kEventMousePosition].offset) = e.mousePosition;
    At<Vector2f>(m, gEventFields[kEventDelta].offset) = e.delta;
    At<int32_t>(m, gEventFields[kEventButton].offset) = e.button;
    At<int32_t>(m, gEventFields[kEventModifiers].offset) = (int32_t)e.modifiers;
    At<float>(m, gEventFields[kEventPressure].offset) = e.pressure;
    At<int32_t>(m, gEventFields[kEventClickCount].offset) = e.clickCount;
    At<uint16_t>(m, gEventFields[kEventCharacter].offset) = e.character;
    At<uint16_t>(m, gEventFields[kEventKeyCode].offset) = e.keycode;
}

void WriteManagedEventWithCommand(const InputEvent& e, MonoObject* m)
{
    WriteManagedEvent(e, m);
    if (gValid && m != nullptr)
        At<char*>(m, gEventFields[kEventCommandName].offset) = e.commandString;
}

void ReadManagedEvent(MonoObject* m, InputEvent& e)
{
    if (!gValid || m == nullptr)
        return;
    e.type = At<int32_t>(m, gEventFields[kEventType].offset);
    e.mousePosition = At<Vector2f>(m, gEventFields[kEventMousePosition].offset);
    e.delta = At<Vector2f>(m, gEventFields[kEventDelta].offset);
    e.button = At<int32_t>(m, gEventFields[kEventButton].offset);
    e.modifiers = (uint32_t)At<int32_t>(m, gEventFields[kEventModifiers].offset);
    e.pressure = At<float>(m, gEventFields[kEventPressure].offset);
    e.clickCount = At<int32_t>(m, gEventFields[kEventClickCount].offset);
    e.character = At<uint16_t>(m, gEventFields[kEventCharacter].offset);
    e.keycode = At<uint16_t>(m, gEventFields[kEventKeyCode].offset);
}

void ApplyManagedStyle(MonoObject* m, GUIStyle& native)
{
    if (!gValid || m == nullptr)
        return;
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
    {
        MonoObject* state = At<MonoObject*>(m, gStyleFields[kStyleNormal + i].offset);
        if (state == nullptr)
            continue;
        native.m_States[i].background = InstanceIDOf(At<MonoObject*>(state, gStateFields[0].offset));
        native.m_States[i].textColor = At<ColorRGBAf>(state, gStateFields[1].offset);
    }
    ReadOffset(At<MonoObject*>(m, gStyleFields[kStyleBorder].offset), native.m_Border);
    ReadOffset(At<MonoObject*>(m, gStyleFields[kStylePadding].offset), native.m_Padding);
    ReadOffset(At<MonoObject*>(m, gStyleFields[kStyleMargin].offset), native.m_Margin);
    ReadOffset(At<MonoObject*>(m, gStyleFields[kStyleOverflow].offset), native.m_Overflow);
    native.m_Font = InstanceIDOf(At<MonoObject*>(m, gStyleFields[kStyleFont].offset));
    native.m_ImagePosition = At<int32_t>(m, gStyleFields[kStyleImagePosition].offset);
    native.m_Alignment = At<int32_t>(m, gStyleFields[kStyleAlignment].offset);
    native.m_WordWrap = At<uint8_t>(m, gStyleFields[kStyleWordWrap].offset) != 0;
    native.m_Clipping = At<int32_t>(m, gStyleFields[kStyleClipping].offset);
    native.m_ContentOffset = At<Vector2f>(m, gStyleFields[kStyleContentOffset].offset);
    native.m_ClipOffset = At<Vector2f>(m, gStyleFields[kStyleClipOffset].offset);
    native.m_FixedWidth = At<float>(m, gStyleFields[kStyleFixedWidth].offset);
    native.m_FixedHeight = At<float>(m, gStyleFields[kStyleFixedHeight].offset);
    native.m_FontSize = At<int32_t>(m, gStyleFields[kStyleFontSize].offset);
    native.m_FontStyle = At<int32_t>(m, gStyleFields[kStyleFontStyle].offset);
}

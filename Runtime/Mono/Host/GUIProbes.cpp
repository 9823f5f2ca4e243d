// Probes for managed tests of the immediate-mode GUI: control-ID lists of their own, events delivered to the
// GUI event manager as the player delivers touches, the native records the GUI bindings fill.
#include "PlatformDependent/iPhonePlayer/iPhoneKeyboard.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GUIRecordLayouts.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIManager.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace
{
void RegisterGUIProbe(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.GUIProbe::") + name).c_str(), body);
}

// The native lists behind the probe's managed lists live for the run.
std::deque<IDList> gLists;
// The engine event whose managed copy a test holds; it owns the command text.
InputEvent gHeldEvent;

MonoObject* NewIDList()
{
    gLists.emplace_back();
    const uint32_t handle = CreateManagedIDList(&gLists.back(), GetMonoManager().GetCommonClasses().idList);
    return handle != 0 ? mono_gchandle_get_target(handle) : nullptr;
}

// The list as a destroyed behaviour leaves it: no native record.
void DetachIDList(MonoObject* list)
{
    if (list != nullptr)
        reinterpret_cast<PointerHoldingManagedObject*>(list)->nativeRecord = nullptr;
}

InputEvent MakeEvent(int type, float x, float y, int modifiers, int character, int keyCode)
{
    InputEvent event;
    event.type = type;
    event.mousePosition = Vector2f(x, y);
    event.modifiers = uint32_t(modifiers);
    event.character = uint16_t(character);
    event.keycode = uint16_t(keyCode);
    event.pressure = 1.0f;
    event.clickCount = 1;
    return event;
}

// The managed event the engine makes for a pass from this record; the probe keeps the record.
MonoObject* ManagedEventFromRecord(int type, float x, float y, float dx, float dy, int button, int modifiers,
                                   int clickCount, int character, int keyCode, MonoString* command)
{
    gHeldEvent = MakeEvent(type, x, y, modifiers, character, keyCode);
    gHeldEvent.delta = Vector2f(dx, dy);
    gHeldEvent.button = button;
    gHeldEvent.clickCount = clickCount;
    gHeldEvent.SetCommandString(command != nullptr ? ManagedStringToString(command).c_str() : nullptr);
    return CreateManagedGUIEvent(gHeldEvent);
}

// The held record after the managed event was taken back as a pass's end takes it: type, position, delta,
// button, modifiers, pressure, click count, character, key code, and 1 when its command text is unchanged.
MonoArray* TakeBackManagedEvent(MonoObject* managed, MonoString* command)
{
    InputEvent event(gHeldEvent);
    ReadManagedEvent(managed, event);
    const std::string expected = command != nullptr ? ManagedStringToString(command) : std::string();
    const bool sameText = (event.commandString == nullptr && expected.empty()) ||
                          (event.commandString != nullptr && expected == event.commandString);
    const float values[] = {float(event.type),      event.mousePosition.x, event.mousePosition.y,
                            event.delta.x,          event.delta.y,         float(event.button),
                            float(event.modifiers), event.pressure,        float(event.clickCount),
                            float(event.character), float(event.keycode),  sameText ? 1.0f : 0.0f};
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_single_class(), 12);
    for (int i = 0; i < 12; ++i)
        mono_array_set(array, float, i, values[i]);
    return array;
}

// One event through the GUI event manager as the player's input delivers it, then its processing.
void DeliverGUIEvent(int type, float x, float y, int modifiers, int character, int keyCode)
{
    GUIEventManager& manager = GetGUIEventManager();
    manager.QueueEvent(MakeEvent(type, x, y, modifiers, character, keyCode));
    manager.ProcessQueuedEvents();
}

void RepaintGUI()
{
    GetGUIEventManager().Repaint();
}

// The behaviours' GUI order after the last event's layout: instance ID and depth of each, in order.
MonoArray* GUILayers()
{
    const std::vector<GUIEventManager::Layer>& layers = GetGUIEventManager().GetLayers();
    MonoArray* array =
        mono_array_new(mono_domain_get(), mono_get_int32_class(), uintptr_t(layers.size() * 2));
    for (size_t i = 0; i < layers.size(); ++i)
    {
        mono_array_set(array, int32_t, i * 2, layers[i].behaviourID);
        mono_array_set(array, int32_t, i * 2 + 1, layers[i].depth);
    }
    return array;
}

// What the native style of a managed style holds: the eight backgrounds, the normal text colour, the four
// offsets (border, padding, margin, overflow; left, right, top, bottom), the font, image position,
// alignment, word wrap, clipping, fixed width and height, font size and style.
MonoArray* NativeStyleRecord(MonoObject* style)
{
    const GUIStyle* native =
        style ? static_cast<GUIStyle*>(reinterpret_cast<PointerHoldingManagedObject*>(style)->nativeRecord)
              : nullptr;
    std::vector<float> values;
    if (native != nullptr)
    {
        for (const GUIStyleState& state : native->m_States)
            values.push_back(float(state.background));
        const ColorRGBAf& c = native->m_States[0].textColor;
        values.insert(values.end(), {c.r, c.g, c.b, c.a});
        for (const RectOffset* o :
             {&native->m_Border, &native->m_Padding, &native->m_Margin, &native->m_Overflow})
            values.insert(values.end(), {float(o->left), float(o->right), float(o->top), float(o->bottom)});
        values.insert(values.end(),
                      {float(native->m_Font), float(native->m_ImagePosition), float(native->m_Alignment),
                       native->m_WordWrap ? 1.0f : 0.0f, float(native->m_Clipping), native->m_FixedWidth,
                       native->m_FixedHeight, float(native->m_FontSize), float(native->m_FontStyle)});
    }
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_single_class(), uintptr_t(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        mono_array_set(array, float, i, values[i]);
    return array;
}

// The native GUI drawing state: colour, background and content colours, then 1 when enabled.
MonoArray* GUIDrawingFacts()
{
    const GUIDrawingState& s = GetGUIDrawingState();
    const float values[] = {s.color.r,
                            s.color.g,
                            s.color.b,
                            s.color.a,
                            s.backgroundColor.r,
                            s.backgroundColor.g,
                            s.backgroundColor.b,
                            s.backgroundColor.a,
                            s.contentColor.r,
                            s.contentColor.g,
                            s.contentColor.b,
                            s.contentColor.a,
                            s.enabled ? 1.0f : 0.0f};
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_single_class(), 13);
    for (int i = 0; i < 13; ++i)
        mono_array_set(array, float, i, values[i]);
    return array;
}

int ClipStackCount()
{
    return int(GetGUIClipState().GetCount());
}

MonoBoolean GUIRecordLayoutsMatch()
{
    return GUIRecordLayoutsValid() ? 1 : 0;
}

MonoBoolean HasKeyboardControlMark()
{
    for (const GUIEventManager::Layer& layer : GetGUIEventManager().GetLayers())
        if (layer.hasKeyboardControl)
            return 1;
    return 0;
}
// The shown keyboard's settings: type, secure, multi-line and autocorrection kind (-1s before a show).
MonoArray* KeyboardFacts()
{
    const KeyboardDelegate* d = GetKeyboardDelegate();
    const DeviceTextInput* view = d ? d->inputView : nullptr;
    const int facts[4] = {view ? view->keyboardType : -1, view ? (int)view->secure : -1,
                          view ? (int)view->multiline : -1, view ? view->autocorrectionType : -1};
    MonoArray* out = mono_array_new(mono_domain_get(), mono_get_int32_class(), 4);
    for (int i = 0; i < 4; ++i)
        mono_array_set(out, int, i, facts[i]);
    return out;
}

// The input method's composition text, and where the GUI last asked it to show its candidates.
void SetCompositionString(MonoString* text)
{
    GetInputManager().SetCompositionString(ManagedStringToString(text));
}

MonoArray* CompositionCursorPos()
{
    const float* p = GetInputManager().GetCompositionCursorPos();
    MonoArray* out = mono_array_new(mono_domain_get(), mono_get_single_class(), 2);
    mono_array_set(out, float, 0, p[0]);
    mono_array_set(out, float, 1, p[1]);
    return out;
}
} // namespace

void RegisterGUIProbes()
{
    RegisterGUIProbe("NewIDList", reinterpret_cast<const void*>(&NewIDList));
    RegisterGUIProbe("DetachIDList", reinterpret_cast<const void*>(&DetachIDList));
    RegisterGUIProbe("ManagedEventFromRecord", reinterpret_cast<const void*>(&ManagedEventFromRecord));
    RegisterGUIProbe("TakeBackManagedEvent", reinterpret_cast<const void*>(&TakeBackManagedEvent));
    RegisterGUIProbe("DeliverGUIEvent", reinterpret_cast<const void*>(&DeliverGUIEvent));
    RegisterGUIProbe("RepaintGUI", reinterpret_cast<const void*>(&RepaintGUI));
    RegisterGUIProbe("GUILayers", reinterpret_cast<const void*>(&GUILayers));
    RegisterGUIProbe("NativeStyleRecord", reinterpret_cast<const void*>(&NativeStyleRecord));
    RegisterGUIProbe("GUIDrawingFacts", reinterpret_cast<const void*>(&GUIDrawingFacts));
    RegisterGUIProbe("ClipStackCount", reinterpret_cast<const void*>(&ClipStackCount));
    RegisterGUIProbe("GUIRecordLayoutsMatch", reinterpret_cast<const void*>(&GUIRecordLayoutsMatch));
    RegisterGUIProbe("HasKeyboardControlMark", reinterpret_cast<const void*>(&HasKeyboardControlMark));
    RegisterGUIProbe("KeyboardFacts", reinterpret_cast<const void*>(&KeyboardFacts));
    RegisterGUIProbe("SetCompositionString", reinterpret_cast<const void*>(&SetCompositionString));
    RegisterGUIProbe("CompositionCursorPos", reinterpret_cast<const void*>(&CompositionCursorPos));
}

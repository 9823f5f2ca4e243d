// Internal calls of VantleEngine.GUI: the GUI depth, the enabled flag and tints native drawing reads, and the
// GUI materials and clip texture.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/GUI/GUIManager.h"
#include "Runtime/GUI/GUIStyle.h"

// These calls are thin passages from managed GUI code to native state that is shared by the whole
// process: the event manager's depth, the enabled flag, the three tints and the GUI materials.
// None takes a receiver, so a value set by one script stays in force until another call replaces
// it. The material getters set up the clip texture first and then turn the material's instance ID
// into a managed wrapper.
static void GUI_InternalRepaintEditorWindow() {}

static MonoBoolean GUI_get_usePageScrollbars()
{
    return 1;
}

// ID 0 stands for no material and gives null without a lookup.
static MonoObject* GUIMaterialWrapper(int materialID)
{
    return materialID != 0 ? GetOrCreateManagedWrapper(PPtrBase::Dereference(materialID)) : nullptr;
}

static MonoObject* GUI_get_blitMaterial()
{
    // Has to come before the material ID is read; the other way round, the first call could read
    // the ID before the setup has run.
    InitializeGUIClipTexture();
    return GUIMaterialWrapper(GetGUIBlitMaterial());
}

static MonoObject* GUI_get_blendMaterial()
{
    InitializeGUIClipTexture();
    return GUIMaterialWrapper(GetGUIBlendMaterial());
}

static void GUI_InitializeGUIClipTexture()
{
    InitializeGUIClipTexture();
}

static void GUI_set_depth(int depth)
{
    GetGUIEventManager().SetDepth(depth);
}

static int GUI_get_depth()
{
    return GetGUIEventManager().GetDepth();
}

static void GUI_Internal_SetEnabled(MonoBoolean enabled)
{
    SetGUIEnabled(enabled != 0);
}

// All three tints are replaced in one call, so an unchanged one must be passed again. The pointers
// are read without a test and must be valid.
static void GUI_INTERNAL_CALL_Internal_UpdateColors(const ColorRGBAf* color,
                                                    const ColorRGBAf* backgroundColor,
                                                    const ColorRGBAf* contentColor)
{
    SetGUIColors(*color, *backgroundColor, *contentColor);
}

// The empty repaint function is registered too, so managed code calling it finds a target.
void RegisterGUIInternalCalls()
{
    RegisterInternalCall("VantleEngine.GUI::InternalRepaintEditorWindow", &GUI_InternalRepaintEditorWindow);
    RegisterInternalCall("VantleEngine.GUI::get_usePageScrollbars", &GUI_get_usePageScrollbars);
    RegisterInternalCall("VantleEngine.GUI::get_blitMaterial", &GUI_get_blitMaterial);
    RegisterInternalCall("VantleEngine.GUI::InitializeGUIClipTexture", &GUI_InitializeGUIClipTexture);
    RegisterInternalCall("VantleEngine.GUI::set_depth", &GUI_set_depth);
    RegisterInternalCall("VantleEngine.GUI::get_depth", &GUI_get_depth);
    RegisterInternalCall("VantleEngine.GUI::Internal_SetEnabled", &GUI_Internal_SetEnabled);
    RegisterInternalCall("VantleEngine.GUI::INTERNAL_CALL_Internal_UpdateColors",
                         &GUI_INTERNAL_CALL_Internal_UpdateColors);
    RegisterInternalCall("VantleEngine.GUI::get_blendMaterial", &GUI_get_blendMaterial);
}

// Probes for the UI toolkit's managed tests, under "VantleHost.UIProbe::": a switch that makes
// Application.isEditor answer true, as it does in the editor, and desktop typing into Input.inputString, so
// the editor keyboard path can run.
#include "Runtime/Input/InputManager.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoUtility.h"
#include <string>

namespace
{
bool gInEditor = false;

void SetEditor(MonoBoolean editor)
{
    gInEditor = editor != 0;
}

MonoBoolean IsEditor()
{
    return gInEditor ? 1 : 0;
}

// Characters typed on the desktop keyboard this frame.
void TypeText(MonoString* text)
{
    if (InputManager* input = GetInputManagerPtr())
        input->AppendInputString(ManagedStringToString(text));
}
} // namespace

void RegisterUIProbes()
{
    mono_add_internal_call("VantleHost.UIProbe::SetEditor", reinterpret_cast<const void*>(&SetEditor));
    mono_add_internal_call("VantleHost.UIProbe::TypeText", reinterpret_cast<const void*>(&TypeText));
    // Registered after the engine's own binding, which it replaces in this host.
    mono_add_internal_call("VantleEngine.Application::get_isEditor", reinterpret_cast<const void*>(&IsEditor));
}

// Probes for the UI toolkit's managed tests, under "VantleHost.UIProbe::": a switch that makes
// Application.isEditor answer true, as it does in the editor, so the editor keyboard path can run.
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoIncludes.h"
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
} // namespace

void RegisterUIProbes()
{
    mono_add_internal_call("VantleHost.UIProbe::SetEditor", reinterpret_cast<const void*>(&SetEditor));
    // Registered after the engine's own binding, which it replaces in this host.
    mono_add_internal_call("VantleEngine.Application::get_isEditor", reinterpret_cast<const void*>(&IsEditor));
}

// Internal calls of VantleEngine.Gizmos: editing aids, which draw nothing in the device player.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"

// The Gizmos functions have empty bodies but still take the managed arguments, so a script that
// calls them in the player reaches a native function and comes back with nothing drawn.
static void Gizmos_INTERNAL_set_color(const void*) {}

static void Gizmos_INTERNAL_CALL_DrawIcon(const void*, MonoString*, int) {}

static void Gizmos_INTERNAL_CALL_DrawWireCube(const void*, const void*) {}

static void Gizmos_INTERNAL_CALL_DrawLine(const void*, const void*) {}

// Mono finds an internal call by its full name, so each string must match the managed class and
// method exactly.
void RegisterGizmosInternalCalls()
{
    RegisterInternalCall("VantleEngine.Gizmos::INTERNAL_set_color", &Gizmos_INTERNAL_set_color);
    RegisterInternalCall("VantleEngine.Gizmos::INTERNAL_CALL_DrawIcon", &Gizmos_INTERNAL_CALL_DrawIcon);
    RegisterInternalCall("VantleEngine.Gizmos::INTERNAL_CALL_DrawWireCube",
                         &Gizmos_INTERNAL_CALL_DrawWireCube);
    RegisterInternalCall("VantleEngine.Gizmos::INTERNAL_CALL_DrawLine", &Gizmos_INTERNAL_CALL_DrawLine);
}

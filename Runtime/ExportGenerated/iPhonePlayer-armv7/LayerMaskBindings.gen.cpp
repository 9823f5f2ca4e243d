// Internal calls of VantleEngine.LayerMask: layer indices by name.
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"

// -1 when no layer has the name.
static int LayerMask_NameToLayer(MonoString* layerName)
{
    return TagManager::NameToLayer(ManagedStringToString(layerName));
}

void RegisterLayerMaskInternalCalls()
{
    RegisterInternalCall("VantleEngine.LayerMask::NameToLayer", &LayerMask_NameToLayer);
}

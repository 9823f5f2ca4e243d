// Probes for managed tests of the physics script API: the record layouts' check and the physics settings.
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PhysicsBindings.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoManager.h"

namespace
{
bool PhysicsLayoutsMatch()
{
    return VerifyPhysicsRecordLayouts(GetMonoManager().GetAssemblyImage(MonoManager::kEngineAssembly));
}

// The physics manager of the data, or a fresh one in its slot; true when the kit's scene exists.
bool EnsurePhysicsManager()
{
    if (GetPhysicsManagerPtr() == nullptr)
    {
        PhysicsManager* manager = Object::Produce<PhysicsManager>();
        SetManagerInContext(ManagerContext::kPhysicsManager, manager);
        manager->FinishLoading(kDefaultFinishLoading);
    }
    return GetPhysicsScene() != nullptr;
}

int RaycastHitSize()
{
    return int(mono_class_value_size(GetMonoManager().GetCommonClasses().raycastHit, nullptr));
}
} // namespace

void RegisterPhysicsProbes()
{
    mono_add_internal_call("VantleHost.PhysicsProbe::LayoutsMatch",
                           reinterpret_cast<const void*>(&PhysicsLayoutsMatch));
    mono_add_internal_call("VantleHost.PhysicsProbe::EnsurePhysicsManager",
                           reinterpret_cast<const void*>(&EnsurePhysicsManager));
    mono_add_internal_call("VantleHost.PhysicsProbe::RaycastHitSize",
                           reinterpret_cast<const void*>(&RaycastHitSize));
}

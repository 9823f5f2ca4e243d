/*
 * Links a level to its navigation mesh. When loading finishes, the stored reference is resolved to
 * an object, the service callbacks turn that object into a mesh and height data, and the manager
 * receives both.
 */
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/NavMesh/NavMeshManager.h"

Object* NavMeshSettings::ProduceInstance(MemLabelId label, ObjectCreationMode mode)
{
    return new (AllocateLabelled(sizeof(NavMeshSettings), label, "Runtime/NavMesh/NavMeshSettings.h", 63))
        NavMeshSettings(label, mode);
}
IMPLEMENT_CLASS_WITH_CUSTOM_PRODUCE(NavMeshSettings, &NavMeshManager::Create, &NavMeshManager::Destroy)
IMPLEMENT_OBJECT_SERIALIZE(NavMeshSettings)

NavMeshObjectServices& GetNavMeshObjectServices()
{
    // Created on first use and returned by reference, so callbacks filled in by a caller stay set.
    static NavMeshObjectServices services;
    return services;
}

NavMeshSettings::NavMeshSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

void NavMeshSettings::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Mode 0 in a running game leaves the manager's current mesh alone.
    if (mode == 0 && IsGameRunning())
        return;
    NavMeshManager* manager = GetNavMeshManager();
    if (!manager)
        return;
    // Instance ID 0 means no reference and is not looked up.
    Object* navMesh = m_NavMesh.instanceID ? PPtrBase::Dereference(m_NavMesh.instanceID) : nullptr;
    const NavMeshObjectServices& services = GetNavMeshObjectServices();
    if (navMesh && services.getNavMesh)
        manager->LoadData(services.getNavMesh(*navMesh),
                          services.getHeightMeshes ? services.getHeightMeshes(*navMesh) : nullptr);
    else
        manager->LoadData(nullptr, nullptr);
}

NavMeshSettings* GetNavMeshSettingsPtr()
{
    return static_cast<NavMeshSettings*>(GetManagerPtrFromContext(ManagerContext::kNavMeshSettings));
}

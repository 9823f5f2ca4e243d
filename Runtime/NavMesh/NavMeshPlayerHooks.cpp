/*
 * Connects navigation to the player by registering its classes and supplying the per-frame update.
 */
#include "Runtime/NavMesh/NavMeshPlayerHooks.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"

void RegisterNavMeshClasses()
{
    RegisterClass_NavMeshLayers();
    RegisterClass_NavMeshSettings();
}

void InstallNavMeshPlayerHooks()
{
    static bool installed = false;
    // Repeated calls must not add the class registration twice.
    if (installed)
        return;
    installed = true;
    AddClassRegistration(&RegisterNavMeshClasses);
    NavigationHooks& hooks = GetPlayerHooks().navigation;
    // An update hook that is already set is kept. The manager is fetched on every call because it
    // may not exist yet.
    if (!hooks.update)
        hooks.update = []
        {
            if (NavMeshManager* manager = GetNavMeshManager())
                manager->Update();
        };
}

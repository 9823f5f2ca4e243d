// Internal calls of VantleEngine.Resources (the application's resource list).
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/Misc/ResourceManager.h"

// Every asset listed under the path (case-insensitive), with the assets it depends on read first.
static MonoArray* Resources_LoadAllAtPath(MonoString* path, MonoReflectionType* elementType)
{
    std::vector<Object*> found;
    ResourceManager* resources = GetResourceManagerFromContext();
    if (resources != nullptr && path != nullptr)
    {
        ResourceManager::Range range = resources->GetPathRange(ManagedStringToString(path));
        for (ResourceManager::Container::const_iterator it = range.first; it != range.second; ++it)
        {
            resources->PreloadDependencies(it->second.GetInstanceID());
            if (Object* asset = it->second)
                found.push_back(asset);
        }
    }
    return ManagedObjectArrayFromVector(found, GetClassFromReflectionType(elementType));
}

static void Resources_UnloadUnusedAssets()
{
    GarbageCollectSharedAssets(true);
}

void RegisterResourcesInternalCalls()
{
    RegisterInternalCall("VantleEngine.Resources::LoadAllAtPath", &Resources_LoadAllAtPath);
    RegisterInternalCall("VantleEngine.Resources::UnloadUnusedAssets", &Resources_UnloadUnusedAssets);
}

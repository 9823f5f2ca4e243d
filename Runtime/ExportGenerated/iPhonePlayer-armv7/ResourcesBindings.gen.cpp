// Internal calls of VantleEngine.Resources (the application's resource list).
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Misc/LoadSceneOperation.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"

// The first resource under the lower-cased path that is of the type, or a game object there with a
// component of the type; the found resource's dependencies are read before it is handed out.
static MonoObject* Resources_Load(MonoString* path, MonoReflectionType* systemTypeInstance)
{
    if (systemTypeInstance == nullptr)
    {
        RaiseNullReferenceExceptionMessage("(null)");
        return nullptr;
    }
    MonoClass* klass = GetClassFromReflectionType(systemTypeInstance);
    ResourceManager* resources = GetResourceManagerFromContext();
    if (resources == nullptr || klass == nullptr)
        return nullptr;
    // The resource list compares lower-cased paths.
    char shortPath[257];
    std::string longPath;
    ResourceManager::Range range = resources->GetPathRange(ManagedStringView(path, shortPath, longPath));
    for (ResourceManager::Container::const_iterator it = range.first; it != range.second; ++it)
    {
        Object* asset = it->second;
        if (asset == nullptr)
            continue;
        MonoObject* managed = GetOrCreateManagedWrapper(asset);
        MonoClass* managedClass = managed != nullptr ? mono_object_get_class(managed) : nullptr;
        if (managedClass == nullptr ||
            (managedClass != klass && !mono_class_is_subclass_of(managedClass, klass, 1)))
        {
            GameObject* gameObject = CastToEngineClass<GameObject>(asset);
            managed = gameObject != nullptr ? GetComponentOfClass(*gameObject, klass) : nullptr;
            if (managed == nullptr)
                continue;
        }
        resources->PreloadDependencies(asset->GetInstanceID());
        return managed;
    }
    return nullptr;
}

static MonoArray* Resources_FindObjectsOfTypeAll(MonoReflectionType* type)
{
    return FindAllObjectsOfType(type, 2);
}

// A new managed AsyncOperation holding the queued unload (its reference is the managed object's).
static MonoObject* Resources_UnloadUnusedAssets()
{
    UnloadUnusedAssetsOperation* operation = QueueUnloadUnusedAssets();
    MonoManager* manager = GetMonoManagerPtr();
    MonoObject* managed = manager != nullptr
                              ? mono_object_new(mono_domain_get(), manager->GetCommonClasses().asyncOperation)
                              : nullptr;
    if (managed == nullptr)
    {
        operation->Release();
        return nullptr;
    }
    reinterpret_cast<PointerHoldingManagedObject*>(managed)->nativeRecord = operation;
    return managed;
}

void RegisterResourcesInternalCalls()
{
    RegisterInternalCall("VantleEngine.Resources::Load", &Resources_Load);
    RegisterInternalCall("VantleEngine.Resources::FindObjectsOfTypeAll", &Resources_FindObjectsOfTypeAll);
    RegisterInternalCall("VantleEngine.Resources::UnloadUnusedAssets", &Resources_UnloadUnusedAssets);
}

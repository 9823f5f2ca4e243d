// Internal calls of VantleEngine.AssetBundle (the assets of a downloaded bundle) and of
// VantleEngine.AssetBundleCreateRequest (the bundle an operation created).
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleCreateRequest.h"

// Lets scripts query, load from and unload asset bundles. Calls on a bundle pass through
// CastToAssetBundle, which raises a null reference exception when there is no engine bundle and
// still returns null, so each caller tests the pointer again. Assets found go back as managed
// wrappers. The create request takes another path: its record is read straight from the managed
// object, and the bundle is reached by instance ID.
static AssetBundle* CastToAssetBundle(MonoObject* self)
{
    AssetBundle* bundle = ManagedObjectToEngineObject<AssetBundle>(self);
    if (bundle == nullptr)
        RaiseNullReferenceException();
    return bundle;
}

static MonoObject* AssetBundle_get_mainAsset(MonoObject* self)
{
    AssetBundle* bundle = CastToAssetBundle(self);
    return bundle ? GetOrCreateManagedWrapper(bundle->GetMainAsset()) : nullptr;
}

static MonoBoolean AssetBundle_Contains(MonoObject* self, MonoString* name)
{
    AssetBundle* bundle = CastToAssetBundle(self);
    return bundle && bundle->Contains(ManagedStringToString(name)) ? 1 : 0;
}

static MonoObject* AssetBundle_Load(MonoObject* self, MonoString* name, MonoReflectionType* type)
{
    AssetBundle* bundle = CastToAssetBundle(self);
    if (bundle == nullptr)
        return nullptr;
    // The reflection type is turned into a class first, since LoadAsset takes the class to look
    // for along with the name.
    return GetOrCreateManagedWrapper(
        bundle->LoadAsset(ManagedStringToString(name), GetClassFromReflectionType(type)));
}

static MonoArray* AssetBundle_LoadAll(MonoObject* self, MonoReflectionType* type)
{
    AssetBundle* bundle = CastToAssetBundle(self);
    if (bundle == nullptr)
        return nullptr;
    // The same class serves twice: it selects the assets to load and sets the element type of the
    // managed array returned.
    MonoClass* klass = GetClassFromReflectionType(type);
    return ManagedObjectArrayFromVector(bundle->LoadAllAssets(klass), klass);
}

static void AssetBundle_Unload(MonoObject* self, MonoBoolean unloadAllLoadedObjects)
{
    if (AssetBundle* bundle = CastToAssetBundle(self))
        UnloadAssetBundle(*bundle, unloadAllLoadedObjects != 0);
}

// The operation's bundle by its instance ID (loaded when needed); null while there is none.
static MonoObject* AssetBundleCreateRequest_get_assetBundle(MonoObject* self)
{
    if (self == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    // Unlike a null self, a request object that holds no record raises nothing and simply reports
    // no bundle.
    AssetBundleCreateRequest* request = GetPointerHoldingRecord<AssetBundleCreateRequest>(self);
    if (request == nullptr)
        return nullptr;
    return GetOrCreateManagedWrapper(PPtr<AssetBundle>(request->GetAssetBundleInstanceID()).Get());
}

// Makes the functions above reachable under their managed names, for both classes.
void RegisterAssetBundleInternalCalls()
{
    RegisterInternalCall("VantleEngine.AssetBundle::get_mainAsset", &AssetBundle_get_mainAsset);
    RegisterInternalCall("VantleEngine.AssetBundle::Contains", &AssetBundle_Contains);
    RegisterInternalCall("VantleEngine.AssetBundle::Load", &AssetBundle_Load);
    RegisterInternalCall("VantleEngine.AssetBundle::LoadAll", &AssetBundle_LoadAll);
    RegisterInternalCall("VantleEngine.AssetBundle::Unload", &AssetBundle_Unload);
    RegisterInternalCall("VantleEngine.AssetBundleCreateRequest::get_assetBundle",
                         &AssetBundleCreateRequest_get_assetBundle);
}

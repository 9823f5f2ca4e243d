/*
 * Binds native functions as internal calls so that managed code can inspect and disturb the engine
 * state behind the script API. RegisterEngineApiProbes first creates the managers the probes rely
 * on, then binds each function under its managed name; from then on the runtime calls them
 * directly. Most are thin wrappers that turn managed arguments into engine ones and engine answers
 * into managed values. State lives in the engine's globals, except for the record counter, which
 * ConvertRecords and LastConvertedRecordCount share.
 */
#include "Runtime/Mono/Host/EngineApiProbes.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/RandomGenerator.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/TextAssets/TextAsset.h"
#include "Tools/Common/SerializedFileWriter.h"
#include <mono/metadata/tokentype.h>
#include <string>
#include <vector>

namespace
{
// An empty list gives a zero-length array, not null, so managed callers can loop over the result
// without a check.
MonoArray* ToManagedStrings(const std::vector<std::string>& names)
{
    MonoArray* result = mono_array_new(mono_domain_get(), mono_get_string_class(), names.size());
    // The elements are references, so they are stored through mono_array_setref, whose write
    // barrier tells the garbage collector about each new string.
    for (size_t i = 0; i < names.size(); ++i)
        mono_array_setref(result, i, StringToManagedString(names[i]));
    return result;
}

void SetRandomState(uint32_t x, uint32_t y, uint32_t z, uint32_t w)
{
    // Taken by reference: the words must land in the shared generator, not in a copy.
    RandomGenerator& random = GetGlobalRandomGenerator();
    random.x = x;
    random.y = y;
    random.z = z;
    random.w = w;
}

// Copies the four words without drawing a number, so reading leaves the sequence where it was. The
// pointers are written unchecked; the managed declaration has to pass four valid addresses.
void GetRandomState(uint32_t* x, uint32_t* y, uint32_t* z, uint32_t* w)
{
    const RandomGenerator& random = GetGlobalRandomGenerator();
    *x = random.x;
    *y = random.y;
    *z = random.z;
    *w = random.w;
}

MonoArray* RegisteredInternalCalls()
{
    std::vector<std::string> names(GetRegisteredInternalCalls().begin(), GetRegisteredInternalCalls().end());
    return ToManagedStrings(names);
}

// "Namespace.Class::method" of every internal-call declaration of the engine assembly that the runtime
// cannot bind to a body.
MonoArray* DeclaredInternalCallsWithoutBody()
{
    std::vector<std::string> missing;
    MonoImage* image = GetMonoManager().GetAssemblyImage(0);
    // Without an image there are no rows, and the caller gets an empty array.
    const int rows = image ? mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF) : 0;
    // Metadata rows count from 1, and a token is the table's tag combined with the row: row 3 of
    // the type table is 0x02000003.
    for (int row = 1; row <= rows; ++row)
    {
        MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | static_cast<uint32_t>(row));
        if (klass == nullptr)
            continue;
        // Mono keeps its place in the method list here, so it has to start as null for each class.
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        {
            uint32_t implementationFlags = 0;
            // The return value holds the ordinary method flags; the internal-call bit is among the
            // implementation flags, which come back through the pointer.
            mono_method_get_flags(method, &implementationFlags);
            if ((implementationFlags & MONO_METHOD_IMPL_ATTR_INTERNAL_CALL) == 0)
                continue;
            // The text carries no signature, so overloads without a body appear as equal entries,
            // one for each.
            if (mono_lookup_internal_call(method) == nullptr)
                missing.push_back(GetClassNamespace(klass) + "." + GetClassName(klass) +
                                  "::" + mono_method_get_name(method));
        }
    }
    return ToManagedStrings(missing);
}

int ShaderPropertyID(MonoString* name)
{
    return ShaderPropertyNameToID(name);
}

MonoString* ShaderPropertyName(int id)
{
    return CreateManagedString(GetShaderPropertyName(id));
}

// Takes a plain int so that managed code can pass values other than 0 and 1 and see how
// ManagedBool reads them; the answer is always 0 or 1.
int BooleanArgument(int value)
{
    return ManagedBool(value) ? 1 : 0;
}

// Kept outside ConvertRecords so that the count outlives a conversion that raises.
int gConvertedRecords = 0;
// Numbers the records from 1 as they are converted: three elements get 1, 2 and 3 in words[0], and
// the counter ends at 3.
void CountRecord(MonoObject*, ManagedRecord12& record)
{
    record.words[0] = ++gConvertedRecords;
}

// Converts the array's elements into records; answers how many were converted (also after a raise).
int ConvertRecords(MonoArray* array)
{
    gConvertedRecords = 0;
    std::vector<ManagedRecord12> records;
    ManagedArrayToRecords(array, records, &CountRecord);
    return gConvertedRecords;
}

// When ConvertRecords raises, its return value never reaches the managed caller. The counter still
// holds the progress: a raise after two callbacks leaves 2 here.
int LastConvertedRecordCount()
{
    return gConvertedRecords;
}

// Points the wrapper's cached pointer at the other wrapper's engine object.
void SetCachedPointer(MonoObject* wrapper, MonoObject* other)
{
    // Both wrappers then refer to one engine object. The wrapper itself is not checked and must
    // not be null.
    reinterpret_cast<ManagedObjectWrapper*>(wrapper)->cachedPtr = ManagedWrapperToEngineObject(other);
}

// Changes the wrapper's field alone; the engine object it pointed at is not touched.
void ClearCachedPointer(MonoObject* wrapper)
{
    reinterpret_cast<ManagedObjectWrapper*>(wrapper)->cachedPtr = nullptr;
}

// Destroys a game object with its hierarchy, or a component, at once.
void DestroyNow(MonoObject* target)
{
    DestroyObjectHighLevel(ManagedWrapperToEngineObject(target), true);
}

// Marks the game object as being destroyed, as its destruction does before the destroy callbacks run.
void MarkBeingDestroyed(MonoObject* target)
{
    // A target that does not cast to a game object is left alone.
    if (GameObject* go = CastToEngineClass<GameObject>(ManagedWrapperToEngineObject(target)))
        go->WillDestroyGameObject();
}

// Writes a text asset of the name into a file of its own and destroys it; answers the instance ID the
// persistent manager gives its place in the file, so that a wrapper of that ID loads it on use.
int WriteTextAssetFile(MonoString* path, MonoString* name)
{
    const std::string file = ManagedStringToString(path);
    TextAsset* asset = Object::Produce<TextAsset>();
    asset->SetName(ManagedStringToString(name).c_str());
    SerializedFileWriter writer(file);
    // The local ID 1 given here is the one looked up below; the two have to stay equal.
    writer.AddObject(1, *asset);
    // The result is kept rather than returned at once, because the asset has to be destroyed
    // whether or not the write succeeded.
    const bool written = writer.WriteToFile(file);
    DestroySingleObject(asset);
    return written ? GetPersistentManager().PathLocalIDToInstanceID(file, 1) : 0;
}

MonoBoolean IsObjectLoaded(int instanceID)
{
    return FindLoadedObjectByInstanceID(instanceID) != nullptr;
}

MonoBoolean ValueTypeLayoutsMatch()
{
    return VerifyValueTypeLayouts(GetMonoManager().GetCommonClasses());
}

// The player's pause request, with the build settings it waits for made on first use.
void SetPlayerPauseState(int pause)
{
    // Has to come before the pause request. Build settings that already exist are kept.
    if (GetBuildSettingsPtr() == nullptr)
        SetManagerInContext(ManagerContext::kBuildSettings, Object::Produce<BuildSettings>());
    SetPlayerPause(pause);
}

int PlayerPauseState()
{
    return GetPlayerPause();
}

// The runtime finds a body by its "Namespace.Class::method" text, so the name must match the
// managed declaration exactly: "DestroyNow" is bound as "VantleHost.EngineApiProbe::DestroyNow".
void AddEngineApiProbe(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.EngineApiProbe::") + name).c_str(), body);
}
} // namespace

void RegisterEngineApiProbes()
{
    // The managers the bindings read.
    TagManager::RegisterDefaultTagsAndLayers();
    // Managers that already exist are kept. The new one is not stored here; the probes reach it
    // through GetPersistentManager().
    if (GetPersistentManagerPtr() == nullptr)
        VANTLE_NEW(PathNamePersistentManager, kMemDefault)(0, 2);
    if (GetTimeManagerPtr() == nullptr)
        SetManagerInContext(ManagerContext::kTimeManager, Object::Produce<TimeManager>());

    // The casts drop the function types, so the compiler cannot compare a signature with its
    // managed declaration; change both together.
    AddEngineApiProbe("DestroyNow", reinterpret_cast<const void*>(&DestroyNow));
    AddEngineApiProbe("MarkBeingDestroyed", reinterpret_cast<const void*>(&MarkBeingDestroyed));
    AddEngineApiProbe("WriteTextAssetFile", reinterpret_cast<const void*>(&WriteTextAssetFile));
    AddEngineApiProbe("IsObjectLoaded", reinterpret_cast<const void*>(&IsObjectLoaded));
    AddEngineApiProbe("ValueTypeLayoutsMatch", reinterpret_cast<const void*>(&ValueTypeLayoutsMatch));
    AddEngineApiProbe("SetRandomState", reinterpret_cast<const void*>(&SetRandomState));
    AddEngineApiProbe("GetRandomState", reinterpret_cast<const void*>(&GetRandomState));
    AddEngineApiProbe("RegisteredInternalCalls", reinterpret_cast<const void*>(&RegisteredInternalCalls));
    AddEngineApiProbe("DeclaredInternalCallsWithoutBody",
                      reinterpret_cast<const void*>(&DeclaredInternalCallsWithoutBody));
    AddEngineApiProbe("ShaderPropertyID", reinterpret_cast<const void*>(&ShaderPropertyID));
    AddEngineApiProbe("ShaderPropertyName", reinterpret_cast<const void*>(&ShaderPropertyName));
    AddEngineApiProbe("BooleanArgument", reinterpret_cast<const void*>(&BooleanArgument));
    AddEngineApiProbe("ConvertRecords", reinterpret_cast<const void*>(&ConvertRecords));
    AddEngineApiProbe("LastConvertedRecordCount", reinterpret_cast<const void*>(&LastConvertedRecordCount));
    AddEngineApiProbe("SetCachedPointer", reinterpret_cast<const void*>(&SetCachedPointer));
    AddEngineApiProbe("ClearCachedPointer", reinterpret_cast<const void*>(&ClearCachedPointer));
    // The managed name is shorter than the function's, because SetPlayerPause is already the
    // engine function that the probe calls.
    AddEngineApiProbe("SetPlayerPause", reinterpret_cast<const void*>(&SetPlayerPauseState));
    AddEngineApiProbe("PlayerPause", reinterpret_cast<const void*>(&PlayerPauseState));
}

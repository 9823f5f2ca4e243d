// Internal calls of VantleEngine.Object.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Misc/CloneObject.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"

// Serves the calls scripts make on any engine object: name, flags, cloning, destruction, search
// and comparison. ResolveObjectOrRaise is the common gate for calls that need a live object; it
// raises a null reference exception and still returns null, so its callers test the result again.
// Calls that accept a missing or destroyed object, such as ToString, DontDestroyOnLoad and the
// destroy calls, resolve the wrapper without raising or pass on its instance ID.
static Object* ResolveObjectOrRaise(MonoObject* self)
{
    Object* object = ManagedObjectToEngineObject<Object>(self);
    if (object == nullptr)
        RaiseNullReferenceException();
    return object;
}

static MonoString* Object_get_name(MonoObject* self)
{
    Object* object = ResolveObjectOrRaise(self);
    return object ? CreateManagedString(object->GetName()) : nullptr;
}

// The receiver is checked before the string is converted.
static void Object_set_name(MonoObject* self, MonoString* value)
{
    Object* object = ResolveObjectOrRaise(self);
    if (object == nullptr)
        return;
    const std::string name = ManagedStringToString(value);
    object->SetName(name.c_str());
}

static void Object_set_hideFlags(MonoObject* self, int flags)
{
    // The flags go through as the script's integer, with no masking or range check here.
    if (Object* object = ResolveObjectOrRaise(self))
        object->SetHideFlags(flags);
}

// "null" for a gone object; never raises.
static MonoString* Object_ToString(MonoObject* self)
{
    return StringToManagedString(GetObjectDescription(ManagedObjectToEngineObject<Object>(self)));
}

static void Object_DontDestroyOnLoad(MonoObject* target)
{
    // A null or destroyed target is ignored without an exception, unlike in the name and flag
    // calls.
    if (Object* object = ManagedObjectToEngineObject<Object>(target))
        DontDestroyOnLoad(object);
}

static MonoObject* Object_Internal_CloneSingle(MonoObject* source)
{
    Object* object = ResolveObjectOrRaise(source);
    // The clone is a new native object, so it is the clone's wrapper that is returned, not the
    // source's.
    return object ? GetOrCreateManagedWrapper(CloneObject(object)) : nullptr;
}

static MonoObject* Object_INTERNAL_CALL_Internal_InstantiateSingle(MonoObject* source,
                                                                   const Vector3f* position,
                                                                   const Quaternionf* rotation)
{
    Object* object = ResolveObjectOrRaise(source);
    // Position and rotation arrive by address and are read only when the source resolved.
    return object ? GetOrCreateManagedWrapper(CloneObjectAt(object, *position, *rotation)) : nullptr;
}

static void Object_Destroy(MonoObject* target, float delay)
{
    // The target is passed by instance ID and not resolved here, so an already destroyed object
    // raises nothing at this point. A null target becomes ID 0.
    DestroyObjectDelayed(target ? GetWrapperInstanceID(target) : 0, delay);
}

static void Object_DestroyImmediate(MonoObject* target, int allowDestroyingAssets)
{
    // Unlike the delayed call, this resolves the target to a pointer at once. A null result is
    // passed on without raising.
    DestroyObjectImmediate(ManagedObjectToEngineObject<Object>(target), ManagedBool(allowDestroyingAssets));
}

static MonoArray* Object_FindObjectsOfType(MonoReflectionType* type)
{
    // Two managed names, FindObjectsOfType and FindSceneObjectsOfType, are bound to this function,
    // so both search with the same second argument.
    return FindAllObjectsOfType(type, 1);
}

static MonoBoolean Object_CompareBaseObjects(MonoObject* a, MonoObject* b)
{
    // Compares the wrappers as they are, with no resolving or raising here, so null and destroyed
    // objects are valid operands.
    return CompareBaseObjects(a, b) ? 1 : 0;
}

void RegisterObjectInternalCalls()
{
    RegisterInternalCall("VantleEngine.Object::get_name", &Object_get_name);
    RegisterInternalCall("VantleEngine.Object::set_name", &Object_set_name);
    RegisterInternalCall("VantleEngine.Object::set_hideFlags", &Object_set_hideFlags);
    RegisterInternalCall("VantleEngine.Object::ToString", &Object_ToString);
    RegisterInternalCall("VantleEngine.Object::DontDestroyOnLoad", &Object_DontDestroyOnLoad);
    RegisterInternalCall("VantleEngine.Object::Internal_CloneSingle", &Object_Internal_CloneSingle);
    RegisterInternalCall("VantleEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle",
                         &Object_INTERNAL_CALL_Internal_InstantiateSingle);
    RegisterInternalCall("VantleEngine.Object::Destroy", &Object_Destroy);
    // Destroy and DestroyObject share one function, so a change to it affects both.
    RegisterInternalCall("VantleEngine.Object::DestroyObject", &Object_Destroy);
    RegisterInternalCall("VantleEngine.Object::DestroyImmediate", &Object_DestroyImmediate);
    RegisterInternalCall("VantleEngine.Object::FindObjectsOfType", &Object_FindObjectsOfType);
    RegisterInternalCall("VantleEngine.Object::FindSceneObjectsOfType", &Object_FindObjectsOfType);
    RegisterInternalCall("VantleEngine.Object::CompareBaseObjects", &Object_CompareBaseObjects);
}

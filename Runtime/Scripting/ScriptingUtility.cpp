/*
 * Turns script-level requests into native object operations and hands back managed wrappers,
 * arrays or null. Searches first translate a managed type into either an engine class ID or a
 * script class, then walk components or loaded objects and wrap what matches. Script object
 * creation finds a usable script, attaches it to a new native behaviour and finishes that
 * behaviour before returning its managed instance. Delayed destruction and invocation go through
 * the delayed call queue, where the callback, the object and an owned copy of the method name
 * together identify a pending call.
 */
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

static const char* const kScriptingUtilityPath = "Runtime/Scripting/ScriptingUtility";

namespace
{
void LogUtility(const std::string& message, int mode = kLogModeError)
{
    LogMessage(message, 0, kScriptingUtilityPath, 0, mode);
}

// A class counts as deriving from itself, and a null on either side gives false. Passing true to
// Mono includes interfaces, so a base that is an interface matches its implementers.
bool DerivesFrom(MonoClass* klass, MonoClass* base)
{
    return klass != nullptr && base != nullptr &&
           (klass == base || mono_class_is_subclass_of(klass, base, true));
}

// Adapts the destruction call to the signature of a delayed callback; the second parameter carries
// no data here.
void DestroyNow(Object* object, void*)
{
    DestroyObjectHighLevel(object, false);
}

// Accepts null, so the result of an ID lookup can be passed straight in. An object that has since
// been destroyed then comes out as null and is skipped by the callers.
GameObject* GameObjectOf(Object* object)
{
    return object && object->GetClassID() == ClassID(GameObject) ? static_cast<GameObject*>(object) : nullptr;
}

MonoBehaviour* CreateRegisteredBehaviour()
{
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(
        Object::Produce(ClassID(MonoBehaviour), 0, kMemBaseObject, kCreateObjectDefault));
    return behaviour;
}

// Last step of both creation paths. The script must already be set, because the reset and the
// finishing work on the behaviour as it is configured at that point.
void ResetAndFinish(MonoBehaviour& behaviour)
{
    behaviour.Reset();
    behaviour.ResetFromContext();
    behaviour.FinishLoading(kInstantiateOrCreateFromCode);
}

// Compares contents and not addresses: the queue holds a private copy of the name, so a pointer
// comparison would not find it. A null on either side does not match.
bool StringEquals(void* userData, void* matchData)
{
    return userData != nullptr && matchData != nullptr &&
           std::strcmp(static_cast<const char*>(userData), static_cast<const char*>(matchData)) == 0;
}

// Counterpart of the strdup in InvokeMethodDelayed, and therefore free and not a C++ delete.
void FreeName(void* name)
{
    std::free(name);
}
} // namespace

std::vector<int> ChildGameObjectIDs(GameObject& gameObject)
{
    // Covers direct children only. An object without a transform gives an empty list, and empty
    // child slots are left out.
    std::vector<int> children;
    if (Transform* transform = gameObject.QueryComponent<Transform>())
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            if (Transform* child = transform->GetChild(i))
                children.push_back(child->GetGameObjectInstanceID());
    return children;
}

// ---------------------------------------------------------------------------------------------------
// Destruction

void DisableBehaviours(GameObject& gameObject)
{
    // Affects this game object alone; callers that want children disabled go through them
    // separately. Components that are not behaviours are passed over.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentPtrAtIndex(i);
        if (component && component->IsDerivedFrom(ClassID(Behaviour)))
            static_cast<Behaviour*>(component)->SetEnabled(false);
    }
}

// Queues the destruction even for a delay of zero. With seconds at 0 the behaviours are switched
// off during this call and the object goes when the queue runs; with seconds at 2 they stay
// enabled until then. An ID that resolves to no object is ignored without a message.
void DestroyObjectDelayed(int instanceID, float seconds)
{
    if (!IsGameRunning())
    {
        LogUtility(
            "Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice if "
            "you "
            "really want to destroy something in edit mode. Since this will destroy objects permanently.");
        return;
    }
    Object* object = PPtrBase::Dereference(instanceID);
    if (object == nullptr)
        return;
    // The object outlives this call, so its scripts are disabled now to stop them from running in
    // the meantime. For a game object this covers its own behaviours and those of its direct
    // children.
    if (seconds <= 0.0f)
    {
        if (object->IsDerivedFrom(ClassID(Behaviour)))
            static_cast<Behaviour*>(object)->SetEnabled(false);
        else if (GameObject* go = GameObjectOf(object))
        {
            DisableBehaviours(*go);
            for (int id : ChildGameObjectIDs(*go))
                if (GameObject* child = GameObjectOf(FindLoadedObjectByInstanceID(id)))
                    DisableBehaviours(*child);
        }
    }
    // No user data is passed, so there is no cleanup function either, and the repeat rate of 0
    // makes it a single call.
    CallDelayed(&DestroyNow, object, seconds, nullptr, 0.0f, nullptr,
                kDelayedCallFixedStep | kDelayedCallFramePhase);
}

void DestroyObjectImmediate(Object* object, bool)
{
    DestroyObjectHighLevel(object, false);
}

// ---------------------------------------------------------------------------------------------------
// Script objects

MonoScript* FindScriptForCreateInstance(MonoClass* klass)
{
    // Each path that returns null has logged its own reason, which is why the callers below return
    // null without a further message.
    if (klass == nullptr)
    {
        LogUtility("Instance couldn't be created because type was null.");
        return nullptr;
    }
    MonoManager* manager = GetMonoManagerPtr();
    // A missing manager ends up in the same message as a class without a script.
    MonoScript* script = manager ? manager->FindScriptByClass(klass) : nullptr;
    const std::string name = GetClassName(klass);
    if (script == nullptr)
    {
        LogUtility(FormatString(
            "Instance of %s couldn't be created because there is no script with that name.", name.c_str()));
        return nullptr;
    }
    // The kind is tested before the class, so a scriptable object script without a loaded class is
    // reported as a compile problem and any other kind as a wrong base class.
    if (script->GetScriptKind() == MonoScript::kScriptableObjectScript)
    {
        if (script->GetScriptClass() != nullptr)
            return script;
        LogUtility(FormatString(
            "Instance of %s couldn't be created. All script needs to successfully compile first!",
            name.c_str()));
        return nullptr;
    }
    LogUtility(FormatString(
        "Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.",
        name.c_str()));
    return nullptr;
}

MonoObject* CreateScriptableObjectFromType(MonoReflectionType* type)
{
    MonoScript* script = FindScriptForCreateInstance(GetClassFromReflectionType(type));
    if (script == nullptr)
        return nullptr;
    MonoBehaviour* behaviour = CreateRegisteredBehaviour();
    if (behaviour == nullptr)
        return nullptr;
    // The script has to be attached before the behaviour is reset and finished. No managed object
    // is supplied here, in contrast to creation from a constructor.
    behaviour->SetScript(PPtr<MonoScript>(script->GetInstanceID()));
    ResetAndFinish(*behaviour);
    return behaviour->GetInstance();
}

MonoObject* CreateScriptableObjectFromConstructor(MonoObject* self)
{
    if (self == nullptr)
        return nullptr;
    // A nonzero ID means the managed object already has a native counterpart. Returning here
    // avoids the warning and a second native object for it.
    if (GetWrapperInstanceID(self) != 0)
        return self;
    MonoClass* klass = mono_object_get_class(self);
    const std::string nameSpace = GetClassNamespace(klass);
    const std::string name = GetClassName(klass);
    // A warning and not a failure: creation continues below. For class Item in namespace Game the
    // text begins "Game.Item must be" and ends "new Item."; without a namespace the dot is dropped
    // too.
    LogUtility(FormatString(
                   "%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of "
                   "new %s.",
                   nameSpace.c_str(), nameSpace.empty() ? "" : ".", name.c_str(), name.c_str()),
               kLogModeWarning);
    MonoScript* script = FindScriptForCreateInstance(klass);
    if (script == nullptr)
        return nullptr;
    MonoBehaviour* behaviour = CreateRegisteredBehaviour();
    if (behaviour == nullptr)
        return nullptr;
    // Passing the object under construction binds the new behaviour to it, so the script keeps the
    // reference it got from its own constructor call.
    behaviour->SetScript(PPtr<MonoScript>(script->GetInstanceID()), self);
    ResetAndFinish(*behaviour);
    return behaviour->GetInstance();
}

// ---------------------------------------------------------------------------------------------------
// Searches

MonoArray* ManagedArrayFromWrappers(MonoObject* const* wrappers, int count, MonoClass* klass)
{
    // A count of zero gives an empty array and not null. The elements are stored with
    // mono_array_setref because references written into managed memory must go through the
    // collector's write barrier.
    MonoArray* array = mono_array_new(mono_domain_get(), klass, static_cast<uintptr_t>(count));
    for (int i = 0; i < count; ++i)
        mono_array_setref(array, i, wrappers[i]);
    return array;
}

MonoArray* ManagedArrayFromObjects(const std::vector<Object*>& objects, MonoClass* klass)
{
    return ManagedObjectArrayFromVector(objects, klass);
}

// Mode 1 drops persistent objects and inactive game objects, mode 2 adds objects flagged as not to
// be saved, and other modes take everything except those flagged ones. An invalid type logs an
// error and returns null, while a valid type without matches gives an empty array.
MonoArray* FindAllObjectsOfType(MonoReflectionType* type, int mode)
{
    MonoClass* klass = GetClassFromReflectionType(type);
    if (klass == nullptr)
    {
        LogUtility("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    const int classID = GetEngineClassIDOfScriptingClass(klass);
    if (classID == -1)
    {
        LogUtility("FindAllObjectsOfType: The type has to be derived from VantleEngine.Object. Type is " +
                   GetClassName(klass) + ".");
        return nullptr;
    }
    std::vector<int> ids;
    Object::FindObjectsOfClass(classID, &ids, false);
    // Sorting makes the order of the result depend on the instance IDs alone and not on how the
    // objects are stored.
    std::sort(ids.begin(), ids.end());

    std::vector<MonoObject*> wrappers;
    for (int id : ids)
    {
        // An ID that is not in memory is loaded on demand, so a search can bring objects in. IDs
        // that still give nothing are skipped.
        Object* object = FindLoadedObjectByInstanceID(id);
        if (object == nullptr)
            object = LoadObjectFromPersistentManager(id);
        if (object == nullptr)
            continue;
        bool take = true;
        // Tested before the mode 1 rules, so a flagged object is left out in mode 1 even when it
        // is active.
        if (object->TestHideFlag(kDontSave))
            take = mode == 2;
        else if (mode == 1)
        {
            if (object->IsPersistent())
                take = false;
            else if (GameObject* go = GameObjectOf(object))
                take = go->IsActive();
            else if (object->IsDerivedFrom(ClassID(Component)))
            {
                Component* component = static_cast<Component*>(object);
                const bool runnable = object->GetClassID() == ClassID(MonoBehaviour) &&
                                      static_cast<MonoBehaviour*>(object)->IsScriptKindRunnable();
                take = runnable || component->IsActive();
            }
        }
        if (!take)
            continue;
        MonoObject* wrapper = GetOrCreateManagedWrapper(object);
        if (wrapper == nullptr)
            continue;
        // The engine class ID can't tell one script class from another. A search for a script
        // class Enemy also reaches a Player script through the shared ID, and the managed class of
        // its wrapper rules it out here. It also keeps elements of the wrong type out of the typed
        // array.
        if ((object->IsDerivedFrom(ClassID(MonoBehaviour)) || object->IsDerivedFrom(ClassID(Cubemap))) &&
            !DerivesFrom(mono_object_get_class(wrapper), klass))
            continue;
        wrappers.push_back(wrapper);
    }
    return ManagedArrayFromWrappers(wrappers.data(), static_cast<int>(wrappers.size()), klass);
}

namespace
{
// A script component of the script class or a subclass when there is one, else an engine component of the
// class ID or a subclass.
bool ComponentIsOfType(Component& component, int classID, MonoClass* scriptClass)
{
    // A script class takes precedence and the class ID is then ignored. With neither a script
    // class nor a valid ID nothing matches, which is how a null type leads to an empty result.
    if (scriptClass != nullptr)
        return component.IsDerivedFrom(ClassID(MonoBehaviour)) &&
               DerivesFrom(static_cast<MonoBehaviour&>(component).GetClass(), scriptClass);
    return classID >= 0 && component.IsDerivedFrom(classID);
}
} // namespace

// Appends matches depth first, a game object's own components before those of its children. The
// vector is not cleared; with firstOnly it should come in empty, since existing entries stop the
// descent into children.
void FindComponentsOfType(GameObject& gameObject, int classID, MonoClass* scriptClass,
                          std::vector<Object*>& out, bool firstOnly, bool recurse, bool includeInactive)
{
    // An inactive game object has just its own components skipped; the recursion below still
    // visits its children.
    if (includeInactive || gameObject.IsActive())
    {
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            Component* component = gameObject.GetComponentPtrAtIndex(i);
            if (component == nullptr)
                continue;
            if (!ComponentIsOfType(*component, classID, scriptClass))
                continue;
            out.push_back(component);
            if (firstOnly)
                return;
        }
    }
    if (!recurse)
        return;
    for (int id : ChildGameObjectIDs(gameObject))
    {
        // A recursive call does not report whether it found anything, so the vector is checked
        // before the next child. If two siblings both match, the first adds its component and this
        // test ends the search before the second.
        if (firstOnly && !out.empty())
            return;
        if (GameObject* child = GameObjectOf(FindLoadedObjectByInstanceID(id)))
            FindComponentsOfType(*child, classID, scriptClass, out, firstOnly, true, includeInactive);
    }
}

namespace
{
// The engine class of a type from the engine assembly (no script class), else a script class.
void ClassOfType(MonoClass* klass, int& classID, MonoClass*& scriptClass)
{
    // At most one of the two outputs is usable: an engine class clears the script class, anything
    // else sets the ID to -1. A null class gives -1 and null, which ComponentIsOfType never
    // matches.
    if (klass != nullptr && IsEngineAssemblyClass(klass))
    {
        classID = Object::StringToClassID(GetClassName(klass).c_str());
        scriptClass = nullptr;
    }
    else
    {
        classID = -1;
        scriptClass = klass;
    }
}
} // namespace

MonoObject* GetComponentOfType(GameObject& gameObject, MonoReflectionType* type)
{
    return GetComponentOfClass(gameObject, GetClassFromReflectionType(type));
}

MonoObject* GetComponentOfClass(GameObject& gameObject, MonoClass* klass)
{
    int classID;
    MonoClass* scriptClass;
    ClassOfType(klass, classID, scriptClass);
    // The first match in component order wins. Empty slots are skipped, and a null class runs
    // through to the null return.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentPtrAtIndex(i);
        if (component != nullptr && ComponentIsOfType(*component, classID, scriptClass))
            return GetOrCreateManagedWrapper(component);
    }
    return nullptr;
}

MonoArray* GetComponentsOfType(GameObject& gameObject, MonoReflectionType* type, bool useTypeAsArrayType,
                               bool recurse, bool includeInactive)
{
    MonoClass* klass = GetClassFromReflectionType(type);
    int classID;
    MonoClass* scriptClass;
    ClassOfType(klass, classID, scriptClass);
    std::vector<Object*> found;
    FindComponentsOfType(gameObject, classID, scriptClass, found, false, recurse, includeInactive);
    MonoManager* manager = GetMonoManagerPtr();
    // The element type decides what the script can cast the array to: the requested type itself,
    // or the general Component class. If neither can be determined, plain object is used so that
    // an array can still be made.
    MonoClass* element =
        useTypeAsArrayType ? klass : (manager ? manager->GetClassForClassID(ClassID(Component)) : nullptr);
    if (element == nullptr)
        element = mono_get_object_class();
    return ManagedArrayFromObjects(found, element);
}

MonoObject* GetComponentByClassName(GameObject& gameObject, const char* name)
{
    // Engine classes are tried first. A name that is a registered component class is settled here,
    // so a script of the same name is not looked for even if the game object lacks that component.
    const int classID = Object::StringToClassIDFromString(name ? name : "");
    if (classID != -1 && Object::IsClassRegistered(classID) &&
        Object::IsDerivedFromClassID(classID, ClassID(Component)))
        return GetOrCreateManagedWrapper(gameObject.QueryComponentDerivedFrom(classID));
    MonoManager* manager = GetMonoManagerPtr();
    MonoScript* script = manager && name ? manager->FindScriptByClassName(name) : nullptr;
    if (script == nullptr || script->GetScriptClass() == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentPtrAtIndex(i);
        if (component == nullptr || !component->IsDerivedFrom(ClassID(MonoBehaviour)))
            continue;
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(component);
        // Subclasses of the named script match too. The existing managed instance is returned, and
        // a behaviour without one is passed over.
        if (behaviour->GetInstance() && DerivesFrom(behaviour->GetClass(), script->GetScriptClass()))
            return behaviour->GetInstance();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Tags

int TagFromManagedString(MonoString* name)
{
    const std::string text = ManagedStringToString(name);
    const int tag = TagManager::StringToTag(text);
    if (tag == -1)
        RaiseVantleException("Tag: %s is not defined!", text.c_str());
    return tag;
}

// ---------------------------------------------------------------------------------------------------
// Delayed invocation

void InvokeScriptMethodCallback(Object* object, void* name)
{
    // The cast relies on InvokeMethodDelayed queuing nothing but behaviours. The name still
    // belongs to the queue and must not be freed here. This function's address is also part of
    // what CancelInvokeByName matches, so both must name the same callback.
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(object);
    if (behaviour->GetInstance() != nullptr)
        behaviour->CallMethodWithoutParametersByName(static_cast<const char*>(name));
}

void InvokeMethodDelayed(MonoBehaviour& behaviour, MonoString* name, float delay, float repeatRate)
{
    // Zero means a single call, and anything else must exceed 0.00001: 0.5 passes, 0.000005 and
    // negative rates are refused. Written as a negated condition, it refuses NaN as well.
    if (!(repeatRate == 0.0f || repeatRate > 0.00001f))
    {
        RaiseVantleException("Invoke repeat rate has to be larger than 0.00001F)");
        return;
    }
    // The converted string is a temporary that ends with this statement, while the call may run
    // much later, so the queue gets its own copy together with FreeName to release it.
    char* copy = strdup(ManagedStringToString(name).c_str());
    CallDelayed(&InvokeScriptMethodCallback, &behaviour, delay, copy, repeatRate, &FreeName,
                kDelayedCallFixedStep | kDelayedCallFramePhase);
}

void CancelInvokeByName(MonoBehaviour& behaviour, MonoString* name)
{
    const std::string text = ManagedStringToString(name);
    // A call matches when the behaviour's ID, the callback and the text of the name agree. The
    // local string is needed just for the comparison, and StringEquals does not write to it, which
    // makes the const_cast harmless.
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->CancelCallDelayed(behaviour.GetInstanceID(), &InvokeScriptMethodCallback, &StringEquals,
                                 const_cast<char*>(text.c_str()));
}

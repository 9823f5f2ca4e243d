/*
 * Connects engine parts that know nothing of the managed runtime to the script side. Three service
 * objects answer for game object utilities, asset bundles and the GUI, while plain functions serve
 * level loading, garbage collection and the release of behaviour instances.
 * InstallScriptHostEngineServices puts them into the engine's hook tables and
 * RemoveScriptHostEngineServices takes them out again. Many entry points check that the runtime is
 * initialized and otherwise give a neutral answer, so they can be called before it starts. Asset
 * deletion shares one piece of state, gScriptReleaseBatch, between its begin and end hooks.
 */
#include "Runtime/Mono/ScriptHostEngineServices.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GUIRecordLayouts.h"
#include "Runtime/GUI/GUIManager.h"
#include "Runtime/GUI/GUIScriptHost.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/GameObjectUtilityScripting.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoNetworkCalls.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptHostServices.h"
#include "Runtime/Mono/ScriptInvocation.h"
#include <cstring>
#include <unordered_map>
#include <vector>

namespace
{
MonoClass* ToClass(ScriptClassHandle klass)
{
    return static_cast<MonoClass*>(klass);
}

MonoBehaviour* AsBehaviour(Object& object)
{
    // The class ID must match exactly; any other component gives null, which the callers turn into
    // a neutral answer.
    return object.GetClassID() == ClassID(MonoBehaviour) ? static_cast<MonoBehaviour*>(&object) : nullptr;
}

MonoScript* AsScript(Object& object)
{
    return object.IsDerivedFrom<MonoScript>() ? static_cast<MonoScript*>(&object) : nullptr;
}

// The managed class an engine object stands as: its wrapper's class, else the class kept for its class ID.
MonoClass* ScriptSideClassOf(Object& object)
{
    if (!IsScriptingRuntimeInitialized())
        return nullptr;
    // The wrapper comes first because it is more precise: script behaviours share one class ID, so
    // only the wrapper's class tells one script from another.
    if (ScriptingObjectPtr wrapper = object.GetCachedScriptingObject())
        return mono_object_get_class(ToMono(wrapper));
    MonoManager* manager = GetMonoManagerPtr();
    return manager ? manager->GetClassForClassID(object.GetClassID()) : nullptr;
}

bool EngineServicesClassDerivesFrom(MonoClass* klass, MonoClass* base)
{
    // The last argument makes interfaces count too, so a class also matches an interface it
    // implements. A null on either side is no match.
    return klass != nullptr && base != nullptr && mono_class_is_subclass_of(klass, base, true);
}

// Answers the game object code's questions about behaviours and scripts. Objects arrive as base
// types and are narrowed by AsBehaviour or AsScript; classes leave as untyped handles that ToClass
// turns back.
class ScriptHostGameObjectUtility : public GameObjectUtilityScripting
{
public:
    Object* GetBehaviourScript(Component& behaviour) override
    {
        MonoBehaviour* b = AsBehaviour(behaviour);
        return b ? b->GetScript() : nullptr;
    }
    void SetBehaviourScript(Component& behaviour, Object* script) override
    {
        // A null script is stored as instance ID 0; a component that is no script behaviour is
        // left alone.
        if (MonoBehaviour* b = AsBehaviour(behaviour))
            b->SetScript(PPtr<MonoScript>(script ? script->GetInstanceID() : 0));
    }
    bool IsBehaviourBeingDestroyed(Component& behaviour) override
    {
        MonoBehaviour* b = AsBehaviour(behaviour);
        return b && b->IsBeingDestroyed();
    }
    // The class of the instance that exists now, not the one the script would create: null as long
    // as the behaviour has no managed object.
    ScriptClassHandle GetBehaviourInstanceClass(Component& behaviour) override
    {
        if (!IsScriptingRuntimeInitialized())
            return nullptr;
        ScriptingObjectPtr instance = behaviour.GetCachedScriptingObject();
        return instance ? mono_object_get_class(ToMono(instance)) : nullptr;
    }

    int GetScriptClassState(Object& script) override
    {
        MonoScript* s = AsScript(script);
        // An object that is no script reports the same state as a script whose class has not been
        // resolved.
        return s ? s->GetScriptKind() : MonoScript::kNotResolved;
    }
    bool IsEditorScript(Object& script) override
    {
        MonoScript* s = AsScript(script);
        return s && s->IsEditorScript();
    }
    ScriptClassHandle GetScriptClass(Object& script) override
    {
        MonoScript* s = AsScript(script);
        return s && IsScriptingRuntimeInitialized() ? s->GetScriptClass() : nullptr;
    }
    std::string GetScriptName(Object& script) override { return script.GetName(); }
    std::string GetScriptFullClassName(Object& script) override
    {
        MonoScript* s = AsScript(script);
        return s ? s->GetScriptFullClassName() : std::string();
    }

    bool IsInterface(ScriptClassHandle klass) override
    {
        return klass && (mono_class_get_flags(ToClass(klass)) & MONO_TYPE_ATTR_INTERFACE) != 0;
    }
    // A generic definition is named with its arity ("Name`1"); an instance of one is a generic instance type.
    bool IsGeneric(ScriptClassHandle klass) override
    {
        if (klass == nullptr)
            return false;
        if (mono_type_get_type(mono_class_get_type(ToClass(klass))) == MONO_TYPE_GENERICINST)
            return true;
        const char* name = mono_class_get_name(ToClass(klass));
        return name != nullptr && std::strchr(name, '`') != nullptr;
    }
    bool IsSubclassOf(ScriptClassHandle klass, ScriptClassHandle base) override
    {
        return IsScriptingRuntimeInitialized() &&
               EngineServicesClassDerivesFrom(ToClass(klass), ToClass(base));
    }

    // Asks the managed helper which components a script class requires and converts the returned
    // type array into names and class handles. The list is empty when the class, the manager or
    // the runtime is missing.
    std::vector<RequiredScriptType> GetRequiredComponentTypes(ScriptClassHandle klass) override
    {
        std::vector<RequiredScriptType> types;
        MonoManager* manager = GetMonoManagerPtr();
        if (klass == nullptr || manager == nullptr || !IsScriptingRuntimeInitialized())
            return types;
        MonoMethod* method = manager->GetCommonClasses().getRequiredComponents;
        MonoClass* owner = method ? mono_method_get_class(method) : nullptr;
        MonoObject* typeObject = reinterpret_cast<MonoObject*>(
            mono_type_get_object(mono_domain_get(), mono_class_get_type(ToClass(klass))));
        // The type object is the helper's first argument, and the method is static, so the
        // instance is null.
        MonoArray* array =
            reinterpret_cast<MonoArray*>(CallScriptMethod(owner, nullptr, method, typeObject, nullptr));
        const int count = GetManagedArrayLengthOrZero(array);
        for (int i = 0; i < count; ++i)
        {
            MonoClass* required = GetClassFromReflectionType(
                mono_array_get(array, MonoReflectionType*, static_cast<uintptr_t>(i)));
            // An entry without a class is passed over, so the list can be shorter than the array.
            if (required == nullptr)
                continue;
            types.push_back(
                RequiredScriptType{GetClassNamespace(required), GetClassName(required), required});
        }
        return types;
    }
    ScriptClassHandle GetManagedClassForClassID(int classID) override
    {
        MonoManager* manager = GetMonoManagerPtr();
        return manager && IsScriptingRuntimeInitialized() ? manager->GetClassForClassID(classID) : nullptr;
    }
    Object* FindScriptByClass(ScriptClassHandle klass) override
    {
        MonoManager* manager = GetMonoManagerPtr();
        return manager && klass ? manager->FindScriptByClass(ToClass(klass)) : nullptr;
    }
    Object* FindScriptByName(const std::string& className) override
    {
        MonoManager* manager = GetMonoManagerPtr();
        return manager ? manager->FindScriptByClassName(className) : nullptr;
    }
};

// Lets asset bundles look for objects by managed type, and gives them a script's properties hash.
class ScriptHostAssetBundles : public AssetBundleScripting
{
public:
    bool IsObjectOfType(Object& object, ScriptClassHandle type) override
    {
        // Compares on the managed side, so a script class, a base class or an interface can be
        // asked for, not just an engine class.
        return EngineServicesClassDerivesFrom(ScriptSideClassOf(object), ToClass(type));
    }
    // Returns the first match in component order, or null. Empty component slots are skipped.
    Object* FindComponentOfType(GameObject& gameObject, ScriptClassHandle type) override
    {
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            Component* component = gameObject.GetComponentPtrAtIndex(i);
            if (component && IsObjectOfType(*component, type))
                return component;
        }
        return nullptr;
    }
    bool GetScriptHash(const std::string& className, const std::string& nameSpace,
                       const std::string& assemblyName, UInt32& hash) override
    {
        MonoManager* manager = GetMonoManagerPtr();
        MonoScript* script =
            manager ? manager->FindScriptByFullName(className, nameSpace, assemblyName) : nullptr;
        // When no script has this name, hash is left untouched, so a caller must look at the
        // result before using it.
        if (script == nullptr)
            return false;
        hash = script->GetPropertiesHash();
        return true;
    }
};

// The domain is that of the calling thread. Level loading carries it as an untyped pointer to
// AttachLoadingThread, which runs with it on another thread.
void* GetCurrentScriptingDomain()
{
    return IsScriptingRuntimeInitialized() ? mono_domain_get() : nullptr;
}

void AttachLoadingThread(void* domain)
{
    // A null domain means the runtime was not up when it was asked for, so the thread stays
    // unattached.
    if (domain != nullptr && IsScriptingRuntimeInitialized())
        ScriptingThreadAttach(static_cast<MonoDomain*>(domain));
}

void DetachLoadingThread()
{
    if (IsScriptingRuntimeInitialized())
        ScriptingThreadDetach();
}

// OnGUI of script behaviours for the GUI event manager.
class ScriptHostGUI : public GUIScriptHost
{
public:
    bool GetUseGUILayout(Component& behaviour) override
    {
        MonoBehaviour* b = AsBehaviour(behaviour);
        // A component that is no script behaviour counts as using layout.
        return b == nullptr || b->GetUsesGUILayout();
    }
    bool DoGUI(Component& behaviour, InputEvent& event, bool a, bool b, bool c, int skin) override
    {
        MonoBehaviour* script = AsBehaviour(behaviour);
        return script && IsScriptingRuntimeInitialized() && script->DoGUI(event, a, b, c, skin);
    }
    // The in-game windows' turn: a pass of their own (built-in skin, no behaviour, layout on, the windows'
    // ID list) around GUI.BeginWindows.
    bool DoWindows(InputEvent& event) override
    {
        const CommonScriptingClasses* common = GUICommonClasses();
        MonoObject* list = ToMono(GetGUIIDState().inGameWindowsObject);
        // Every reason to give up is checked before BeginScriptGUI, so a pass that has begun
        // always reaches one of the two endings below.
        if (common == nullptr || common->beginWindows == nullptr || list == nullptr)
            return false;
        MonoObject* eventObject = CreateManagedGUIEvent(event);
        if (eventObject == nullptr)
            return false;
        BeginScriptGUI(eventObject, 0, 0, true, list);
        int skinMode = 0, host = 0;
        // The two integers are passed by address, the list as the object it is.
        void* args[] = {&skinMode, list, &host};
        MonoObject* exception = nullptr;
        mono_runtime_invoke(common->beginWindows, nullptr, args, &exception);
        if (exception != nullptr)
        {
            // After an exception the managed side closes the pass through EndGUIFromException
            // instead of endGUI. A boxed true means it has dealt with the exception; anything
            // else, a missing method included, gets it logged.
            MonoMethod* endFromException = FindEngineOrEditorMethod("GUIUtility", "EndGUIFromException");
            void* endArgs[] = {exception};
            MonoObject* handled =
                endFromException ? InvokeStaticScriptMethod(endFromException, endArgs) : nullptr;
            if (!IsBoxedTrue(handled))
                LogScriptException(exception);
        }
        else if (common->endGUI != nullptr)
        {
            MonoBoolean layout = 0, windows = 0;
            // The same window list that opened the pass is handed back to close it.
            void* endArgs[] = {&layout, &windows, list};
            InvokeStaticScriptMethod(common->endGUI, endArgs);
        }
        // Scripts worked on the managed copy of the event. Copying it back, after either ending,
        // is what lets the caller see that a window used it.
        ReadManagedEvent(eventObject, event);
        return event.type == InputEvent::kUsed;
    }
    void BeginTabControlSearch() override
    {
        const CommonScriptingClasses* common = GUICommonClasses();
        if (common != nullptr && common->beginTabControlSearch != nullptr)
            InvokeStaticScriptMethod(common->beginTabControlSearch, nullptr);
    }
    void EndTabControlSearch(int direction) override
    {
        const CommonScriptingClasses* common = GUICommonClasses();
        void* args[] = {&direction};
        if (common != nullptr && common->endTabControlSearch != nullptr)
            InvokeStaticScriptMethod(common->endTabControlSearch, args);
    }
    void SetKeyboardControl(int controlID) override
    {
        const CommonScriptingClasses* common = GUICommonClasses();
        void* args[] = {&controlID};
        if (common != nullptr && common->setKeyboardControl != nullptr)
            InvokeStaticScriptMethod(common->setKeyboardControl, args);
    }

private:
    // Null without a manager or a running runtime. The callers test for that before reading a
    // method from it, and test the method as well.
    static const CommonScriptingClasses* GUICommonClasses()
    {
        MonoManager* manager = GetMonoManagerPtr();
        return manager != nullptr && IsScriptingRuntimeInitialized() ? &manager->GetCommonClasses() : nullptr;
    }
};

// Calls the function for each script behaviour. The list is complete before the first call, so the
// function does not disturb the search.
template <class Function> void ForEachBehaviour(Function function)
{
    std::vector<Object*> behaviours;
    Object::FindObjectsOfClassSorted(ClassID(MonoBehaviour), &behaviours, false);
    for (Object* object : behaviours)
        function(*static_cast<MonoBehaviour*>(object));
}

void ReleaseAllBehaviourInstances()
{
    ForEachBehaviour([](MonoBehaviour& b) { b.ReleaseMonoInstance(); });
}

// While the unused-asset collection deletes assets (object creation locked), the behaviours by script
// are gathered once for every script it deletes, not once per script.
struct ScriptReleaseBatch
{
    // Needed beside the map, because a map that is still empty after gathering is a valid result
    // and must not cause another search.
    bool gathered = false;
    // Script instance ID to the instance IDs of its behaviours. IDs are kept instead of pointers
    // because behaviours may be deleted while the batch lasts.
    std::unordered_map<int, std::vector<int>> behavioursOfScript;
};
// Null outside an asset deletion; ReleaseBehavioursOfScript chooses its way of searching by it.
ScriptReleaseBatch* gScriptReleaseBatch = nullptr;

void BeginScriptReleaseBatch()
{
    // A batch left over from a begin without an end is dropped, so its old lists are not used
    // again.
    delete gScriptReleaseBatch;
    gScriptReleaseBatch = new ScriptReleaseBatch();
}

void EndScriptReleaseBatch()
{
    delete gScriptReleaseBatch;
    gScriptReleaseBatch = nullptr;
}

// Lets go of the managed instances and pending invokes of the behaviours that use one script.
// Within a batch it reads the gathered map; outside one it searches all behaviours on each call.
void ReleaseBehavioursOfScript(MonoScript* script)
{
    const int id = script ? script->GetInstanceID() : 0;
    if (ScriptReleaseBatch* batch = gScriptReleaseBatch)
    {
        // Gathering waits for the first deleted script, so a collection that deletes none pays
        // nothing. With 3 scripts deleted and 1000 behaviours loaded, the 1000 are walked once
        // instead of three times.
        if (!batch->gathered)
        {
            ForEachBehaviour([batch](MonoBehaviour& b)
                             { batch->behavioursOfScript[b.GetScriptInstanceID()].push_back(b.GetInstanceID()); });
            batch->gathered = true;
        }
        auto found = batch->behavioursOfScript.find(id);
        if (found == batch->behavioursOfScript.end())
            return;
        // The map may be out of date by now. Each ID is looked up again, and the object must still
        // be a script behaviour that uses this script; otherwise it is skipped.
        for (int behaviourID : found->second)
            if (Object* object = FindLoadedObjectByInstanceID(behaviourID))
                if (MonoBehaviour* b = AsBehaviour(*object); b && b->GetScriptInstanceID() == id)
                    b->ReleaseMonoInstanceAndInvokes();
        return;
    }
    ForEachBehaviour(
        [id](MonoBehaviour& b)
        {
            if (b.GetScriptInstanceID() == id)
                b.ReleaseMonoInstanceAndInvokes();
        });
}

// A behaviour whose managed instance the unused-asset collection let go gets a new one of its script
// class; the collection then reads the behaviour's stored fields into it.
void CreateBehaviourInstance(Object& object)
{
    MonoBehaviour* behaviour = AsBehaviour(object);
    if (behaviour == nullptr || !IsScriptingRuntimeInitialized())
        return;
    // The behaviour leaves its manager while the instance is replaced and goes back only if it was
    // there before, so one that was not registered does not become so here.
    const bool wasAdded = behaviour->IsAddedToManager();
    if (wasAdded)
        behaviour->RemoveFromManager();
    behaviour->RebuildMonoInstance(nullptr);
    if (wasAdded)
        behaviour->AddToManager();
}

// An unreached script behaviour runs its teardown before the unused-asset collection deletes it; it
// may be deleted once its instance is still bound afterwards (or it never had one).
bool ReleaseBehaviour(Object& object)
{
    MonoBehaviour* behaviour = AsBehaviour(object);
    // Anything that is no script behaviour has no teardown to run and may be deleted at once.
    return behaviour == nullptr || behaviour->WillUnloadScriptableObject();
}

// The engine keeps the addresses of these three, so they are globals that outlive the
// installation. They hold no data of their own.
ScriptHostGUI gGUI;
ScriptHostGameObjectUtility gGameObjectUtility;
ScriptHostAssetBundles gAssetBundles;
} // namespace

// Collects the oldest generation, which makes it a full collection. Without a runtime it does
// nothing, so level loading may call it at any time.
void CollectManagedHeap()
{
    if (IsScriptingRuntimeInitialized())
        mono_gc_collect(mono_gc_max_generation());
}

// Fills the hook tables; it needs no running runtime, since the hooked functions check for one
// themselves or work on engine objects.
void InstallScriptHostEngineServices()
{
    InstallCoroutineServices();
    SetGUIScriptHost(&gGUI);
    ScriptHostServices& host = GetScriptHostServices();
    host.releaseAllBehaviourInstances = &ReleaseAllBehaviourInstances;
    host.releaseBehavioursOfScript = &ReleaseBehavioursOfScript;
    // Remote-call names, lookup and invocation for the networking.
    InstallMonoNetworkCalls();
    SetGameObjectUtilityScripting(&gGameObjectUtility);
    SetAssetBundleScripting(&gAssetBundles);

    LevelLoadingHooks& loading = GetLevelLoadingHooks();
    loading.getCurrentDomain = &GetCurrentScriptingDomain;
    loading.attachThread = &AttachLoadingThread;
    loading.detachThread = &DetachLoadingThread;
    loading.collectGarbage = &CollectManagedHeap;
    loading.createBehaviourInstance = &CreateBehaviourInstance;
    loading.releaseBehaviour = &ReleaseBehaviour;
    loading.beginAssetDeletion = &BeginScriptReleaseBatch;
    loading.endAssetDeletion = &EndScriptReleaseBatch;

    ScriptingHooks& scripting = GetPlayerHooks().scripting;
    // An existing cleanup function is kept; this one only fills an empty slot. The hooks above it
    // are overwritten whatever they held.
    if (!scripting.cleanupScriptingRuntime)
        scripting.cleanupScriptingRuntime = &CleanupScriptingRuntime;
    scripting.releaseFinalizedRecords = &ReleaseFinalizedCoroutines;
}

// Takes the hooks out again. Finalized coroutines are released first, because after this the
// engine has no hook left to ask for it.
void RemoveScriptHostEngineServices()
{
    ReleaseFinalizedCoroutines();
    SetGUIScriptHost(nullptr);
    ScriptHostServices& host = GetScriptHostServices();
    host.releaseAllBehaviourInstances = nullptr;
    host.releaseBehavioursOfScript = nullptr;
    // Cleared only if it still holds the function installed above, so one that was put there later
    // by other code survives. The level loading hooks below follow the same rule.
    if (GetPlayerHooks().scripting.releaseFinalizedRecords == &ReleaseFinalizedCoroutines)
        GetPlayerHooks().scripting.releaseFinalizedRecords = nullptr;
    if (GetGameObjectUtilityScripting() == &gGameObjectUtility)
        SetGameObjectUtilityScripting(nullptr);
    SetAssetBundleScripting(nullptr);

    LevelLoadingHooks& loading = GetLevelLoadingHooks();
    if (loading.getCurrentDomain == &GetCurrentScriptingDomain)
        loading.getCurrentDomain = nullptr;
    if (loading.attachThread == &AttachLoadingThread)
        loading.attachThread = nullptr;
    if (loading.detachThread == &DetachLoadingThread)
        loading.detachThread = nullptr;
    if (loading.collectGarbage == &CollectManagedHeap)
        loading.collectGarbage = nullptr;
    if (loading.createBehaviourInstance == &CreateBehaviourInstance)
        loading.createBehaviourInstance = nullptr;
    if (loading.releaseBehaviour == &ReleaseBehaviour)
        loading.releaseBehaviour = nullptr;
    if (loading.beginAssetDeletion == &BeginScriptReleaseBatch)
        loading.beginAssetDeletion = nullptr;
    if (loading.endAssetDeletion == &EndScriptReleaseBatch)
        loading.endAssetDeletion = nullptr;
    // The end hook has just been removed, so a batch still open would otherwise never be freed.
    EndScriptReleaseBatch();
}

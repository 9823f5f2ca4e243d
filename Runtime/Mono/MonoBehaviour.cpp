/*
 * Runs the script side of a component: it creates and binds the managed object, calls its entry
 * methods and delivers messages, GUI events, image filter passes and audio hooks to it.
 * RebuildMonoInstance binds an object and borrows the script's method tables, and
 * ReleaseMonoInstance undoes both, so the callers treat a missing instance or table entry as
 * nothing to call. AddToManager signs the component up for what its script implements, and
 * RemoveFromManager takes it out again. Awake comes before Start, with m_DidAwake and m_DidStart
 * guarding against repeats. Script code may destroy the component it runs on, hence the repeated
 * IsInstanceBound checks between calls. Messages sent by name go through free functions that
 * gather instance IDs first and resolve them again before calling.
 */
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Dynamics/CollisionRecords.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GUIRecordLayouts.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PhysicsBindings.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptInvocation.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Serialize/Renamings.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS_FULL(MonoBehaviour, &MonoBehaviour::InitializeClass, &MonoBehaviour::CleanupClass)
IMPLEMENT_OBJECT_SERIALIZE(MonoBehaviour)

static const char* const kMonoBehaviourPath = "Runtime/Mono/MonoBehaviour";

namespace
{

// Null while there is no MonoManager; callers test the result, and then the single class or method
// they need, before using it.
const CommonScriptingClasses* BehaviourCommonClasses()
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager ? &manager->GetCommonClasses() : nullptr;
}

void LogBehaviour(const std::string& message, int mode, int instanceID)
{
    LogMessage(message, 0, kMonoBehaviourPath, 0, mode, instanceID);
}

// Target of the delayed call queued by FinishLoading. CallAwake tests the state again, so a call
// that arrives after Awake has run, or while the component is inactive, does nothing.
void DelayedAwake(Object* object, void*)
{
    static_cast<MonoBehaviour*>(object)->CallAwake();
}

// Its address also identifies the pending call: RemoveFromManager passes the same function to
// CancelCallDelayed, so both places must keep naming this one.
void DelayedStart(Object* object, void*)
{
    static_cast<MonoBehaviour*>(object)->CallStartIfNeeded();
}

Component* CameraOf(MonoBehaviour& behaviour)
{
    GameObject* go = behaviour.GetGameObjectPtr();
    return go ? go->QueryComponentDerivedFrom(ClassID(Camera)) : nullptr;
}

// A null attribute class, as when the common classes lack it, counts as not present. The attribute
// info is allocated by Mono for the caller, so it is freed before returning.
bool MethodHasAttribute(MonoMethod* method, MonoClass* attribute)
{
    if (method == nullptr || attribute == nullptr)
        return false;
    MonoCustomAttrInfo* attributes = mono_custom_attrs_from_method(method);
    if (attributes == nullptr)
        return false;
    const bool has = mono_custom_attrs_has_attr(attributes, attribute) != 0;
    mono_custom_attrs_free(attributes);
    return has;
}

// A float in the range of Int32 toward zero; NaN gives 0 and values beyond the range saturate.
int32_t FloatToInt32(double value)
{
    // NaN is the one value that differs from itself. It has to be caught first, because both range
    // tests below are false for it and the cast would then be undefined.
    if (value != value)
        return 0;
    // Both limits are exact in a double, so the cast at the end sees just values that fit:
    // 3000000000.0 returns INT32_MAX here, while -2.7 reaches the cast and becomes -2.
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The argument converted for a numeric parameter (Int32, Single, Double) from another numeric kind.
struct NumericArgument
{
    // The members share one address, so a pointer to the struct serves as the value argument
    // whichever member was written.
    union
    {
        int32_t i;
        float f;
        double d;
    };
};
// Returns false, leaving out untouched, when either side is another type or both are the same
// kind; the caller has already tried ArgumentFits by then. The argument must not be null, since
// its class is read at once.
bool ConvertNumericArgument(MonoType* parameter, MonoObject* argument, NumericArgument& out)
{
    const int to = mono_type_get_type(parameter);
    const int from = mono_type_get_type(mono_class_get_type(mono_object_get_class(argument)));
    void* value = mono_object_unbox(argument);
    // A double holds each Int32 and Single value exactly, so going through it loses nothing before
    // the final conversion.
    double number;
    if (from == MONO_TYPE_I4)
        number = *static_cast<int32_t*>(value);
    else if (from == MONO_TYPE_R4)
        number = *static_cast<float*>(value);
    else if (from == MONO_TYPE_R8)
        number = *static_cast<double*>(value);
    else
        return false;
    // The target kind picks the member written. A boxed Single 3.9 for an Int32 parameter stores 3
    // in out.i; a boxed Int32 7 for a Single parameter stores 7.0 in out.f.
    if (to == MONO_TYPE_I4 && (from == MONO_TYPE_R4 || from == MONO_TYPE_R8))
        out.i = FloatToInt32(number);
    else if (to == MONO_TYPE_R4 && (from == MONO_TYPE_I4 || from == MONO_TYPE_R8))
        out.f = static_cast<float>(number);
    else if (to == MONO_TYPE_R8 && (from == MONO_TYPE_I4 || from == MONO_TYPE_R4))
        out.d = number;
    else
        return false;
    return true;
}
} // namespace

// A managed object can outlive its native half. ReleaseMonoInstance clears the cached pointer in
// the wrapper, so a non-null instance alone does not prove that the component is still there.
bool IsScriptInstanceBound(MonoObject* instance)
{
    return instance != nullptr && GetWrapperCachedPtr(instance) != nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Object

MonoBehaviour::MonoBehaviour(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this),
      m_GUINode(this), m_RenderObjectNode(this)
{
}

MonoBehaviour::~MonoBehaviour()
{
    // Object creation stays locked while the instance is let go and the coroutines are stopped,
    // and is unlocked before the remaining native members are torn down.
    LockObjectCreation();
    ReleaseMonoInstance();
    StopAllCoroutines();
    UnlockObjectCreation();
    // The managed ID list was created over the idList inside this state. ReleaseMonoInstance above
    // has already cleared that list's pointer and freed its handle, so the state must not be
    // deleted any earlier.
    delete m_GUIState;
    m_GUIState = nullptr;
    if (m_AudioCustomFilter && GetScriptHostServices().audio.destroyFilter)
        GetScriptHostServices().audio.destroyFilter(m_AudioCustomFilter);
    m_AudioCustomFilter = nullptr;
    // The nodes are members of this object, so a manager list that still held one would point into
    // freed memory.
    m_RenderObjectNode.RemoveFromList();
    m_GUINode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_UpdateNode.RemoveFromList();
    m_ActiveCoroutines.Clear();
}

// The message handler knows nothing of method tables: it gets one callback that answers whether a
// component takes a message and one that delivers it, both addressed by message index.
void MonoBehaviour::InitializeClass()
{
    GetMessageHandler().RegisterScriptMessageCallbacks(
        ClassID(MonoBehaviour), &MonoBehaviour::HandleScriptMessage, &MonoBehaviour::CanHandleMessage);
    RegisterFieldRenaming("GUISkin", "customStyles", "m_CustomStyles");
}

const char* MonoBehaviour::GetName() const
{
    // A component shares the name of its GameObject; m_Name serves objects without one, such as
    // scriptable objects.
    if (GameObject* go = GetGameObjectPtr())
        return go->GetName();
    return m_Name.c_str();
}

void MonoBehaviour::SetName(const char* name)
{
    // With a GameObject the name goes to it and m_Name is left alone. The null check covers
    // m_Name, which becomes empty for a null name.
    if (GameObject* go = GetGameObjectPtr())
        go->SetName(name);
    else
        m_Name = name ? name : "";
}

int MonoBehaviour::GetSupportedMessages()
{
    // Without an instance there is no method to receive anything, so the mask is empty.
    if (GetInstance() == nullptr)
        return 0;
    int mask = 0;
    // Message slots follow the fixed entries in the method table, so message 5 sits at
    // kFixedEntryCount + 5. A negative ID has no slot and would land among the fixed entries,
    // hence the test before the lookup.
    auto has = [this](const MessageIdentifier& message)
    { return message.messageID >= 0 && GetMethod(ScriptMethodCache::kFixedEntryCount + message.messageID); };
    // Enter and exit share one bit, so a script with just one of the two methods still sets it.
    if (has(kOnCollisionEnter) || has(kOnCollisionExit))
        mask |= kHasCollisionEnterExit;
    if (has(kOnCollisionStay))
        mask |= kHasCollisionStay;
    if (has(kOnWillRenderObject))
        mask |= kHasOnWillRenderObject;
    return mask;
}

int MonoBehaviour::InstanceContextID() const
{
    return GetInstanceID();
}

bool MonoBehaviour::IsInstanceBound() const
{
    return IsScriptInstanceBound(GetInstance());
}

MonoScript* MonoBehaviour::GetScript() const
{
    // The reference is kept as an instance ID and resolved on each call. The class check guards
    // the static_cast, as the ID may belong to another type of object; both failures give null.
    Object* object = Object::IDToPointerThreadSafe(m_Script.GetInstanceID());
    return object && object->GetClassID() == ClassID(MonoScript) ? static_cast<MonoScript*>(object) : nullptr;
}

std::string MonoBehaviour::GetScriptClassName() const
{
    MonoScript* script = GetScript();
    return script ? script->GetScriptClassName() : std::string();
}

std::string MonoBehaviour::GetScriptFullClassName() const
{
    MonoScript* script = GetScript();
    return script ? script->GetScriptFullClassName() : std::string();
}

// Serves messages sent by name, where the fixed entries go by index instead. The map belongs to
// the script and is dropped with the instance, so both are tested first.
MonoMethod* MonoBehaviour::FindMethodByName(const char* name) const
{
    if (GetInstance() == nullptr || m_MethodNames == nullptr || name == nullptr)
        return nullptr;
    auto it = m_MethodNames->find(std::string_view(name));
    return it == m_MethodNames->end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------------------------------
// Instance

void MonoBehaviour::SetScript(PPtr<MonoScript> script, MonoObject* supplied)
{
    // Setting the script already in place keeps the current instance and does not look at
    // supplied.
    if (script == m_Script)
    {
        if (IsGameRunning() && script.GetInstanceID() == 0)
            LogBehaviour("The referenced script on this Behaviour is missing!", kLogModeWarning,
                         GetInstanceID());
        return;
    }
    m_Script = script;
    // RemoveFromManager must run while the old instance and tables are still bound, since it calls
    // the old script's OnDisable through them. AddToManager then registers by the new script's
    // methods.
    const bool wasAdded = IsAddedToManager();
    if (wasAdded)
        RemoveFromManager();
    RebuildMonoInstance(supplied);
    if (wasAdded)
        AddToManager();
}

// Returns true when a managed object is bound at the end. The old instance goes first, so a
// failure leaves the component without instance, class or tables rather than with the previous
// ones.
bool MonoBehaviour::RebuildMonoInstance(MonoObject* supplied)
{
    ReleaseMonoInstance();
    MonoScript* script = GetScript();
    MonoClass* klass = script ? script->GetScriptClass() : nullptr;
    int kind = script ? script->GetScriptKind() : MonoScript::kNotResolved;
    const int id = GetInstanceID();

    // In a running game each unusable kind is reported and ends the rebuild. Outside one, the same
    // kinds are turned away silently by the else branch. Either way a null script never gets past
    // this block.
    if (IsGameRunning())
    {
        std::string message;
        if (script == nullptr)
            message = "The referenced script on this Behaviour is missing!";
        else if (kind == MonoScript::kClassNotFound)
            message =
                FormatString("The class defined in script file named '%s' does not match the file name!",
                             script->GetName());
        else if (kind == MonoScript::kOtherScript)
            message = FormatString(
                "The class defined in the script file named '%s' is not derived from MonoBehaviour or "
                "ScriptableObject!",
                script->GetScriptClassName().c_str());
        else if (kind == MonoScript::kAbstractClass)
            message = FormatString(
                "The class in script file named '%s' is abstract. Change script to be not abstract!",
                script->GetScriptClassName().c_str());
        else if (kind == MonoScript::kNotResolved)
            message = FormatString("The class in script file named '%s' is not yet initialized!",
                                   script->GetScriptClassName().c_str());
        if (!message.empty())
        {
            LogBehaviour(message, kLogModeWarning, id);
            m_ScriptKind = script ? kind : MonoScript::kNotResolved;
            return false;
        }
    }
    else if (kind != MonoScript::kBehaviourScript && kind != MonoScript::kScriptableObjectScript)
        return false;

    m_ScriptKind = kind;
    // A supplied object is only bound; its constructor is not run here.
    if (supplied != nullptr)
        BindManagedWrapper(supplied, this);
    else
    {
        MonoObject* instance = klass ? mono_object_new(mono_domain_get(), klass) : nullptr;
        if (instance == nullptr)
        {
            if (IsGameRunning())
                LogBehaviour(FormatString("The script behaviour '%s' could not be instantiated!",
                                          script->GetScriptClassName().c_str()),
                             kLogModeWarning, id);
            return false;
        }
        // Binding comes before the constructor, so constructor code that reaches for the native
        // object already finds this one. It also gives the wrapper the instance ID used if the
        // constructor throws. Such an exception is logged and the object stays bound.
        BindManagedWrapper(instance, this);
        MonoObject* exception = nullptr;
        RunDefaultConstructor(instance, &exception);
        if (exception != nullptr)
            LogScriptException(exception, GetWrapperInstanceID(instance));
    }
    // The tables are borrowed from the script, not copied, and ReleaseMonoInstance drops the
    // pointers. script is not null here because the checks above have returned in that case.
    m_ScriptClass = klass;
    m_Methods = &script->GetMethodTable();
    m_DirectCalls = &script->GetDirectCallTable();
    m_MethodNames = &script->GetMethodNameMap();
    // A new managed object has seen neither call, so it gets its own Awake and Start even if the
    // previous instance already had them.
    m_DidAwake = false;
    m_DidStart = false;
    return IsInstanceBound();
}

void MonoBehaviour::ReleaseMonoInstance()
{
    if (MonoObject* instance = GetInstance())
    {
        // Script code may keep the managed object after this. With ID and pointer cleared it reads
        // as unbound, and IsScriptInstanceBound returns false for it.
        ManagedObjectWrapper* wrapper = reinterpret_cast<ManagedObjectWrapper*>(instance);
        wrapper->instanceID = 0;
        wrapper->cachedPtr = nullptr;
        SetCachedScriptingObject(nullptr);
    }
    if (m_GUIState != nullptr && m_GUIState->idListHandle != 0)
    {
        // Managed code may still hold the list once the handle is gone, so its pointer to the
        // native record is cleared while the handle can still find it.
        if (MonoObject* list = mono_gchandle_get_target(m_GUIState->idListHandle))
            reinterpret_cast<PointerHoldingManagedObject*>(list)->nativeRecord = nullptr;
        mono_gchandle_free(m_GUIState->idListHandle);
        m_GUIState->idListHandle = 0;
    }
    m_ScriptClass = nullptr;
    m_Methods = nullptr;
    m_DirectCalls = nullptr;
    m_MethodNames = nullptr;
    m_ScriptKind = MonoScript::kNotResolved;
}

// Cancels the calls queued under this instance ID before the object they would run on is let go.
// Without an instance nothing is cancelled.
void MonoBehaviour::ReleaseMonoInstanceAndInvokes()
{
    if (GetInstance() == nullptr)
        return;
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->CancelAllCallDelayed(GetInstanceID());
    ReleaseMonoInstance();
}

void MonoBehaviour::CallOnDisableOfScriptableObject()
{
    if (MonoMethod* method = GetMethod(ScriptMethodCache::kOnDisable))
        CallMethod(method);
    // OnDisable may have destroyed the object, so the second method is looked up and called only
    // if it is still bound.
    if (IsInstanceBound())
        if (MonoMethod* method = GetMethod(ScriptMethodCache::kOnDisableInternal))
            CallMethod(method);
}

// Returns true at once when there is no instance or script to notify. Otherwise the answer tells
// whether the object is still bound after its OnDisable calls.
bool MonoBehaviour::WillUnloadScriptableObject()
{
    if (GetInstance() == nullptr || GetScript() == nullptr)
        return true;
    if (m_ScriptKind == MonoScript::kScriptableObjectScript)
        CallOnDisableOfScriptableObject();
    return IsInstanceBound();
}

// ---------------------------------------------------------------------------------------------------
// Life cycle

void MonoBehaviour::FinishLoading(int mode)
{
    // The active state is brought up to date first because IsActive decides below whether Awake is
    // due.
    if (GameObject* go = GetGameObjectPtr())
        go->UpdateActiveState();
    Super::FinishLoading(mode);

    if (IsInstanceBound() && !m_DidAwake && IsActive())
    {
        // Objects made or activated from code get Awake before this call returns. Others wait for
        // a delayed call, and CallAwake tests again at that point, since the component may have
        // been deactivated or awakened meanwhile.
        if (mode & (kInstantiateOrCreateFromCode | kActivateFinishLoading))
            CallAwake();
        else
            CallDelayed(&DelayedAwake, this, -1000.0f, nullptr, 0.0f, nullptr,
                        kDelayedCallFixedStep | kDelayedCallFramePhase | kDelayedCallFrameStart);
    }
    else if (!m_DidAwake && IsInstanceBound() && m_ScriptKind == MonoScript::kScriptableObjectScript)
    {
        // The flag is set before any script code runs, so a nested or later FinishLoading cannot
        // repeat these calls. It also lets WillDestroy send OnDisable and OnDestroy later.
        // CallMethod is used because CallMethodIfAvailable would demand an active component.
        m_DidAwake = true;
        if (MonoMethod* method = GetMethod(ScriptMethodCache::kOnEnable))
            CallMethod(method);
        if (IsInstanceBound())
            if (MonoMethod* method = GetMethod(ScriptMethodCache::kAwake))
                CallMethod(method);
    }

    // Validation is skipped for objects that came from disk. A behaviour script must also have its
    // GameObject by now, while other kinds can do without one.
    if ((mode & kDidLoadFromDisk) == 0 && IsInstanceBound())
        if (MonoMethod* validate = GetMethod(ScriptMethodCache::kValidate))
            if (GetGameObjectPtr() != nullptr || m_ScriptKind != MonoScript::kBehaviourScript)
                CallMethod(validate);
}

void MonoBehaviour::ResetFromContext()
{
    if (GetInstance() != nullptr && !IsGameRunning())
        CallMethodWithoutParametersByName("Reset");
}

void MonoBehaviour::AddToManager()
{
    if (GetInstance() == nullptr)
        return;
    MonoScript* script = GetScript();
    const int order = script ? script->GetExecutionOrder() : 0;

    // Scripts without an update method would otherwise have nothing to trigger Start. For the
    // rest, whichever comes first, this call or the first update, sets m_DidStart and the other
    // does nothing.
    if (GetMethod(ScriptMethodCache::kCoroutineMain) ||
        (IsInstanceBound() && GetMethod(ScriptMethodCache::kCoroutineStart)))
        CallDelayed(&DelayedStart, this, -10.0f, nullptr, 0.0f, nullptr,
                    kDelayedCallFixedStep | kDelayedCallFramePhase | kDelayedCallFrameStart);
    // Only scripts that implement a method join its loop. The order comes from the script, with 0
    // when there is none, and decides the place among the other behaviours.
    if (GetMethod(ScriptMethodCache::kUpdate))
        GetBehaviourManager().AddBehaviour(m_UpdateNode, order);
    if (GetMethod(ScriptMethodCache::kFixedUpdate))
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order);
    if (GetMethod(ScriptMethodCache::kLateUpdate))
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order);
    if (GetMethod(ScriptMethodCache::kRenderObject) && GetScriptHostServices().render.addRenderObjectNode)
        GetScriptHostServices().render.addRenderObjectNode(m_RenderObjectNode);

    if (GetMethod(ScriptMethodCache::kOnEnable))
    {
        // Awake has to precede OnEnable and may not have run yet; CallAwake does nothing if it
        // has. Awake can destroy or disable the component, and in both cases the registrations
        // further down are skipped.
        CallAwake();
        if (!IsInstanceBound())
            return;
        if (!GetEnabled())
            return;
        CallMethodIfAvailable(ScriptMethodCache::kOnEnable);
        if (!IsInstanceBound())
            return;
    }

    MonoMethod* renderImage = GetMethod(ScriptMethodCache::kRenderImage);
    // The filter is attached to a camera on the same GameObject; without one the method is not
    // registered. The two flags come from attributes on the method and are false when the common
    // classes are missing.
    if (renderImage && GetScriptHostServices().render.addImageFilter)
        if (Component* camera = CameraOf(*this))
        {
            const CommonScriptingClasses* common = BehaviourCommonClasses();
            GetScriptHostServices().render.addImageFilter(
                *camera, *this, &MonoBehaviour::RenderImageFilterCallback,
                common && MethodHasAttribute(renderImage, common->imageEffectTransformsToLDR),
                common && MethodHasAttribute(renderImage, common->imageEffectOpaque));
        }
    if (GetMethod(ScriptMethodCache::kGUI))
        GetGUIEventManager().AddListener(m_GUINode);
    // This lookup may create the filter on the first enable. Disabling later sets bypass instead
    // of destroying it, so enabling again just clears the bypass.
    if (void* dsp = GetAudioCustomFilterDSP())
        if (GetScriptHostServices().audio.setBypass)
            GetScriptHostServices().audio.setBypass(dsp, false);
}

void MonoBehaviour::RemoveFromManager()
{
    // The nodes leave their lists before OnDisable runs and even when there is no instance, so the
    // loops no longer reach a component that is being disabled.
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_GUINode.RemoveFromList();
    m_RenderObjectNode.RemoveFromList();
    if (GetInstance() == nullptr)
        return;
    if (GetMethod(ScriptMethodCache::kRenderImage) && GetScriptHostServices().render.removeImageFilter)
        if (Component* camera = CameraOf(*this))
            GetScriptHostServices().render.removeImageFilter(*camera, *this);
    // OnDisable is owed only to a script that had Awake. CallMethod is used rather than
    // CallMethodIfAvailable, which would skip the call once the component no longer counts as
    // active.
    if (IsInstanceBound() && m_DidAwake)
        if (MonoMethod* method = GetMethod(ScriptMethodCache::kOnDisable))
            CallMethod(method);
    if (IsInstanceBound() && m_DidAwake)
        if (MonoMethod* method = GetMethod(ScriptMethodCache::kOnDisableInternal))
            CallMethod(method);
    // Cancels just the pending start; other delayed calls of the component stay queued, unlike in
    // ReleaseMonoInstanceAndInvokes.
    if (GetMethod(ScriptMethodCache::kCoroutineStart) || GetMethod(ScriptMethodCache::kCoroutineMain))
        if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
            calls->CancelCallDelayed(GetInstanceID(), &DelayedStart, nullptr, nullptr);
    // Asks for an existing DSP only, so that disabling a component never creates a filter just to
    // bypass it.
    if (void* dsp = GetExistingAudioCustomFilterDSP())
        if (GetScriptHostServices().audio.setBypass)
            GetScriptHostServices().audio.setBypass(dsp, true);
}

void MonoBehaviour::WillDestroy()
{
    // Script code run further down can ask to destroy the same object again. The flag turns that
    // nested call into an error message instead of a second round of OnDestroy.
    if (m_IsDestroying)
    {
        LogBehaviour(
            "DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour",
            kLogModeError, GetInstanceID());
        return;
    }
    m_IsDestroying = true;
    // A script that never had Awake gets no OnDisable or OnDestroy from here.
    if (GetInstance() == nullptr || !m_DidAwake)
        return;
    if (m_ScriptKind == MonoScript::kScriptableObjectScript)
        CallOnDisableOfScriptableObject();
    // A scriptable object's OnDisable above may have released the instance, so the binding is
    // tested again.
    if (IsInstanceBound())
        if (MonoMethod* method = GetMethod(ScriptMethodCache::kOnDestroy))
            CallMethod(method);
}

void MonoBehaviour::Deactivate(int mode)
{
    // Mode 1 leaves the coroutines running; with other modes they stop before the base class
    // deactivates the component.
    if (mode != 1)
        StopAllCoroutines();
    Super::Deactivate(mode);
}

// ---------------------------------------------------------------------------------------------------
// Calls

MonoObject* MonoBehaviour::CallMethod(MonoMethod* method)
{
    // For methods without parameters, as no arguments are passed. The exception is already logged
    // on return; callers can use the result to see that the call failed.
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, GetInstance(), nullptr, &exception);
    if (exception != nullptr)
        LogScriptException(exception, InstanceContextID());
    return exception;
}

// The entry must exist, because the method is passed on untested. The direct pointer takes the
// instance and an exception slot and avoids the slower general invoke, which is the fallback when
// there is none.
void MonoBehaviour::InvokeEntry(int entry)
{
    MonoObject* exception = nullptr;
    typedef void (*DirectCall)(MonoObject*, MonoException**);
    if (void* direct = GetDirectCall(entry))
        reinterpret_cast<DirectCall>(direct)(GetInstance(), reinterpret_cast<MonoException**>(&exception));
    else
        mono_runtime_invoke(GetMethod(entry), GetInstance(), nullptr, &exception);
    if (exception != nullptr)
        LogScriptException(exception, InstanceContextID());
}

void MonoBehaviour::CallMethodIfAvailable(int entry)
{
    // The active check sets this apart from CallMethod: an inactive component receives nothing
    // through here.
    if (GetMethod(entry) == nullptr || !IsActive())
        return;
    InvokeEntry(entry);
}

bool MonoBehaviour::CallMethodWithoutParametersByName(const char* name)
{
    // Searches the class itself, so it also finds methods with no table entry. The result tells
    // that the method was called, even if it threw, as CallMethod logs the exception.
    MonoMethod* method = m_ScriptClass ? FindInstanceMethodWithoutParameters(m_ScriptClass, name) : nullptr;
    if (method == nullptr || GetInstance() == nullptr)
        return false;
    CallMethod(method);
    return true;
}

// Exceptions go back to the caller unlogged. A method without parameters is called and the
// argument dropped; a method with one gets the argument as it is, then converted between numeric
// kinds, then through the managed invokeMember helper.
MonoObject* MonoBehaviour::CallMethodWithArgument(MonoMethod* method, void*, MonoObject* argument,
                                                  MonoObject** exception)
{
    *exception = nullptr;
    MonoObject* instance = GetInstance();
    const int count = GetMethodParameterCount(method);
    if (count == 0)
        return mono_runtime_invoke(method, instance, nullptr, exception);
    if (count == 1 && argument != nullptr)
    {
        void* iter = nullptr;
        MonoType* parameter = mono_signature_get_params(mono_method_signature(method), &iter);
        void* passed = nullptr;
        NumericArgument converted;
        if (ArgumentFits(parameter, argument, passed))
        {
            void* args[] = {passed};
            return mono_runtime_invoke(method, instance, args, exception);
        }
        if (ConvertNumericArgument(parameter, argument, converted))
        {
            // Mono takes value arguments by address, so this passes a pointer to the converted
            // number. A boxed Int32 3 sent to a method with a Single parameter arrives as 3.0.
            void* args[] = {&converted};
            return mono_runtime_invoke(method, instance, args, exception);
        }
        const CommonScriptingClasses* common = BehaviourCommonClasses();
        if (common == nullptr || common->invokeMember == nullptr)
            return nullptr;
        void* args[] = {instance, CreateManagedString(mono_method_get_name(method)), argument};
        return mono_runtime_invoke(common->invokeMember, nullptr, args, exception);
    }
    // Reached by a method with one parameter but no argument, or by one with two or more. Such a
    // call is reported and not attempted.
    const char* name = mono_method_get_name(method);
    std::string text =
        FormatString("Failed to call function %s of class %s\n", name, GetScriptClassName().c_str());
    if (argument != nullptr)
        text +=
            FormatString("Calling function %s with 1 parameter but the function requires %d.", name, count);
    else
        text +=
            FormatString("Calling function %s with no parameters but the function requires %d.", name, count);
    LogBehaviour(text, kLogModeError, GetInstanceID());
    return nullptr;
}

Coroutine* MonoBehaviour::CallMethodOrCoroutine(MonoMethod* method, void* directCall, MonoObject* argument)
{
    MonoObject* exception = nullptr;
    MonoObject* result = CallMethodWithArgument(method, directCall, argument, &exception);
    if (exception != nullptr)
    {
        LogScriptException(exception, InstanceContextID());
        return nullptr;
    }
    // A null result covers a throwing method, a void one and one that is not a coroutine, so
    // callers cannot take it as a failure.
    return result ? TryStartCoroutine(method, result) : nullptr;
}

Coroutine* MonoBehaviour::CallMethodOrCoroutineDirect(MonoMethod* method, MonoObject* argument)
{
    void* direct = AreScriptDirectCallsEnabled() ? mono_method_get_unmanaged_thunk(method) : nullptr;
    return CallMethodOrCoroutine(method, direct, argument);
}

Coroutine* MonoBehaviour::TryStartCoroutine(MonoMethod* method, MonoObject* result)
{
    const CommonScriptingClasses* common = BehaviourCommonClasses();
    // The declared return type must be IEnumerator itself. A method declared to return object, or
    // a class that implements the interface, does not start a coroutine even if its result could
    // be enumerated.
    if (common == nullptr || common->iEnumerator == nullptr ||
        GetMethodReturnClass(method) != common->iEnumerator)
        return nullptr;
    return StartCoroutineFromEnumerator(result, method);
}

void MonoBehaviour::CallAwake()
{
    // An inactive component keeps the flag clear, so Awake can still run once it becomes active.
    if (m_DidAwake || GetInstance() == nullptr || !IsActive())
        return;
    // Set before the call, so code in Awake that leads back here does not run it twice. It is set
    // even if the script has no Awake, because OnDisable and OnDestroy depend on it.
    m_DidAwake = true;
    CallMethodIfAvailable(ScriptMethodCache::kAwake);
}

void MonoBehaviour::CallStartIfNeeded()
{
    if (m_DidStart)
        return;
    // Set before any script code for the same reason as in CallAwake: a nested update or GUI call
    // must not start the script again.
    m_DidStart = true;
    if (MonoMethod* main = GetMethod(ScriptMethodCache::kCoroutineMain))
        CallMethodOrCoroutine(main, GetDirectCall(ScriptMethodCache::kCoroutineMain), nullptr);
    // The first method may have destroyed the component, so the second needs a fresh check. Either
    // one may also begin a coroutine.
    if (!IsInstanceBound())
        return;
    if (MonoMethod* start = GetMethod(ScriptMethodCache::kCoroutineStart))
        CallMethodOrCoroutine(start, GetDirectCall(ScriptMethodCache::kCoroutineStart), nullptr);
}

void MonoBehaviour::CallUpdateMethod(int entry)
{
    if (GetInstance() == nullptr)
        return;
    // Start has to come before the first update of any kind, and it can destroy the component,
    // hence the check that follows.
    CallStartIfNeeded();
    if (!IsInstanceBound())
        return;
    CallMethodIfAvailable(entry);
}

void MonoBehaviour::CallRenderObject()
{
    CallUpdateMethod(ScriptMethodCache::kRenderObject);
}

void MonoBehaviour::RenderImageFilterCallback(Object* object, Object* source, Object* destination)
{
    // The object is the behaviour that AddToManager registered with this callback, which is what
    // makes the unchecked cast valid.
    MonoBehaviour& behaviour = *static_cast<MonoBehaviour*>(object);
    if (behaviour.GetInstance() == nullptr)
        return;
    behaviour.CallStartIfNeeded();
    MonoMethod* method = behaviour.GetMethod(ScriptMethodCache::kRenderImage);
    if (method == nullptr || !behaviour.IsInstanceBound())
        return;
    void* args[] = {GetOrCreateManagedWrapper(source), GetOrCreateManagedWrapper(destination)};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, behaviour.GetInstance(), args, &exception);
    if (exception != nullptr)
        LogScriptException(exception, behaviour.InstanceContextID());
}

// ---------------------------------------------------------------------------------------------------
// Messages

bool MonoBehaviour::CanHandleMessage(Component* receiver, int messageIndex)
{
    MonoBehaviour& behaviour = *static_cast<MonoBehaviour*>(receiver);
    // Must agree with HandleScriptMessage on the slot, kFixedEntryCount plus the message index.
    return behaviour.GetInstance() != nullptr &&
           behaviour.GetMethod(ScriptMethodCache::kFixedEntryCount + messageIndex) != nullptr;
}

void MonoBehaviour::HandleScriptMessage(Component* receiver, int messageIndex, MessageData& data)
{
    MonoBehaviour& behaviour = *static_cast<MonoBehaviour*>(receiver);
    MonoMethod* method = behaviour.GetMethod(ScriptMethodCache::kFixedEntryCount + messageIndex);
    if (behaviour.GetInstance() == nullptr || method == nullptr)
        return;
    // The enabled state matters only for messages flagged with kDontSendToDisabled; the others
    // reach disabled components too.
    const MessageIdentifier* message = GetMessageHandler().GetMessageForID(messageIndex);
    if (message && (message->options & MessageIdentifier::kDontSendToDisabled) && !behaviour.GetEnabled())
        return;

    // Value arguments are passed as the address of the field inside data, which stays alive for
    // the call, while managed objects are passed as the object pointer itself.
    void* argument = nullptr;
    switch (data.type)
    {
    case kNoMessageParameter:
        break;
    case kIntMessageParameter:
        argument = &data.intData;
        break;
    case kBoolMessageParameter:
        argument = &data.boolData;
        break;
    case kFloatMessageParameter:
        argument = &data.floatData;
        break;
    case kCollisionMessageParameter:
        // The record is converted to a managed object only if the method takes it, which saves the
        // allocation otherwise.
        if (GetMethodParameterCount(method) == 1)
            argument = ConvertCollisionToManaged(*static_cast<const CollisionRecord*>(data.pointerData));
        break;
    case kScriptObjectMessageParameter:
    {
        MonoObject* object = static_cast<MonoObject*>(data.pointerData);
        if (object != nullptr && GetMethodParameterCount(method) == 1)
        {
            void* iter = nullptr;
            MonoClass* parameter =
                mono_class_from_mono_type(mono_signature_get_params(mono_method_signature(method), &iter));
            MonoClass* klass = mono_object_get_class(object);
            // The invoke takes raw pointers, so an object of the wrong class has to be stopped
            // here. The false leaves interfaces out of the test, so a parameter of an interface
            // type counts as a mismatch.
            if (!mono_class_is_subclass_of(klass, parameter, false))
            {
                LogBehaviour(
                    FormatString("%s couldn't be called because the expected parameter %s doesn't match %s.",
                                 mono_method_get_name(method), ::GetClassName(klass).c_str(),
                                 ::GetClassName(parameter).c_str()),
                    kLogModeError, behaviour.GetInstanceID());
                return;
            }
        }
        argument = object;
        break;
    }
    default:
        argument = GetOrCreateManagedWrapper(data.objectData);
        break;
    }

    void* args[] = {argument};
    MonoObject* exception = nullptr;
    // A method declared without parameters may still receive a message that carries data; the
    // argument is simply not passed.
    MonoObject* result = mono_runtime_invoke(method, behaviour.GetInstance(),
                                             GetMethodParameterCount(method) ? args : nullptr, &exception);
    if (exception != nullptr)
    {
        LogScriptException(exception, behaviour.InstanceContextID());
        return;
    }
    if (result != nullptr)
        behaviour.TryStartCoroutine(method, result);
}

namespace
{
// Instance IDs gathered before any call, so that calls may change the components or children they came
// from; a few stay inline, more spill to the heap.
class IDList
{
public:
    // The first 16 IDs go inline. The 17th finds m_Spill empty, copies those 16 over and appends
    // itself, so from then on the vector holds the full list in order.
    void Add(int id)
    {
        if (m_Count < kInline)
            m_Inline[m_Count] = id;
        else
        {
            if (m_Spill.empty())
                m_Spill.assign(m_Inline, m_Inline + kInline);
            m_Spill.push_back(id);
        }
        ++m_Count;
    }
    // The count picks the storage: 16 entries still read from m_Inline, 17 from m_Spill. A later
    // Add may move the data, so the list must be complete before it is walked.
    const int* begin() const { return m_Count <= kInline ? m_Inline : m_Spill.data(); }
    const int* end() const { return begin() + m_Count; }

private:
    static constexpr size_t kInline = 16;
    int m_Inline[kInline];
    std::vector<int> m_Spill;
    size_t m_Count = 0;
};

// A message's name: a managed one is read into native text only when a script is there to look it up.
class MessageName
{
public:
    // Borrows the text, so the caller's string must outlive this object. Null becomes an empty
    // name, which keeps m_Text non-null and Get away from the managed string.
    explicit MessageName(const char* text) : m_Text(text ? text : "") {}
    explicit MessageName(MonoString* managed) : m_Managed(managed) {}
    const char* Get()
    {
        // A null m_Text marks a managed name not read yet. Once read, m_Text points into m_Read,
        // so the helpers pass this object by reference and a broadcast converts the name at most
        // once.
        if (m_Text == nullptr)
        {
            m_Read = ManagedStringToString(m_Managed);
            m_Text = m_Read.c_str();
        }
        return m_Text;
    }

private:
    const char* m_Text = nullptr;
    MonoString* m_Managed = nullptr;
    std::string m_Read;
};

bool SendToGameObject(GameObject& go, MessageName& name, MonoObject* argument)
{
    if (!go.IsActive())
        return false;
    IDList ids;
    const GameObject::Container& components = go.GetComponentContainer();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].classID == ClassID(MonoBehaviour))
            if (Component* component = go.GetComponentPtrAtIndex(int(i)))
                ids.Add(component->GetInstanceID());
    bool called = false;
    for (int id : ids)
    {
        // An earlier receiver may have destroyed this component, so it is found again by ID rather
        // than through a pointer kept from before.
        Object* object = FindLoadedObjectByInstanceID(id);
        if (object == nullptr || object->GetClassID() != ClassID(MonoBehaviour))
            continue;
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(object);
        if (behaviour->GetInstance() == nullptr)
            continue;
        if (MonoMethod* method = behaviour->FindMethodByName(name.Get()))
        {
            behaviour->CallMethodOrCoroutineDirect(method, argument);
            // Counts as delivered once a method is found, even if the call then throws or its
            // parameters do not match.
            called = true;
        }
    }
    return called;
}

// Declared ahead because BroadcastFrom and BroadcastTo call each other down the hierarchy.
bool BroadcastTo(GameObject& go, MessageName& name, MonoObject* argument);

bool BroadcastFrom(int gameObjectID, MessageName& name, MonoObject* argument)
{
    // The child may have been destroyed by a script called since its ID was gathered; it and what
    // lies below it are then skipped.
    Object* object = FindLoadedObjectByInstanceID(gameObjectID);
    if (object == nullptr || object->GetClassID() != ClassID(GameObject))
        return false;
    return BroadcastTo(*static_cast<GameObject*>(object), name, argument);
}

bool BroadcastTo(GameObject& go, MessageName& name, MonoObject* argument)
{
    // The object itself is served before its children are gathered, so children that its scripts
    // add or remove now are taken into account. An inactive object receives nothing, but its
    // children are still visited.
    bool called = SendToGameObject(go, name, argument);
    IDList children;
    // No class derives from Transform: the exact lookup finds what the derived one would, without its checks.
    Transform* transform = static_cast<Transform*>(go.QueryComponentExactClass(ClassID(Transform)));
    if (transform == nullptr)
        transform = go.QueryComponent<Transform>();
    if (transform != nullptr)
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            if (Transform* child = transform->GetChild(i))
                children.Add(child->GetGameObjectInstanceID());
    // The |= evaluates the call even when called is already true, where a short-circuiting ||
    // would stop after the first receiver.
    for (int child : children)
        called |= BroadcastFrom(child, name, argument);
    return called;
}

bool SendUpwards(GameObject& gameObject, MessageName& name, MonoObject* argument)
{
    std::vector<int> chain;
    // The path to the root is fixed before any script runs, so a receiver that changes its parent
    // does not alter who gets the message. It runs from the object itself upwards.
    for (Transform* t = gameObject.QueryComponent<Transform>(); t; t = t->GetParent())
        chain.push_back(t->GetGameObjectInstanceID());
    // Without a Transform there is no parent to climb to, so the message goes to this object
    // alone.
    if (chain.empty())
        chain.push_back(gameObject.GetInstanceID());
    bool called = false;
    for (int id : chain)
    {
        Object* object = FindLoadedObjectByInstanceID(id);
        if (object && object->GetClassID() == ClassID(GameObject))
            called |= SendToGameObject(*static_cast<GameObject*>(object), name, argument);
    }
    return called;
}
} // namespace

// Returns whether a script on the object had a method of that name, not whether the call
// succeeded; the upward and broadcast variants report the same for the objects they reach.
bool SendScriptMessage(GameObject& gameObject, const char* name, MonoObject* argument)
{
    MessageName text(name);
    return SendToGameObject(gameObject, text, argument);
}

bool SendScriptMessageUpwards(GameObject& gameObject, const char* name, MonoObject* argument)
{
    MessageName text(name);
    return SendUpwards(gameObject, text, argument);
}

bool BroadcastScriptMessageRecursive(GameObject& gameObject, const char* name, MonoObject* argument)
{
    MessageName text(name);
    return BroadcastTo(gameObject, text, argument);
}

// The managed name is converted only when a bound script is found, so sending to an object without
// scripts costs no string conversion.
bool SendScriptMessageByManagedName(GameObject& gameObject, MonoString* name, MonoObject* argument)
{
    MessageName text(name);
    return SendToGameObject(gameObject, text, argument);
}

bool SendScriptMessageUpwardsByManagedName(GameObject& gameObject, MonoString* name, MonoObject* argument)
{
    MessageName text(name);
    return SendUpwards(gameObject, text, argument);
}

bool BroadcastScriptMessage(GameObject& gameObject, MonoString* name, MonoObject* argument)
{
    MessageName text(name);
    return BroadcastTo(gameObject, text, argument);
}

// ---------------------------------------------------------------------------------------------------
// GUI

MonoBehaviour::GUIState& MonoBehaviour::GetOrCreateGUIState()
{
    // Created on first use, so components that draw no GUI carry only a null pointer. The
    // destructor deletes it.
    if (m_GUIState == nullptr)
        m_GUIState = new GUIState();
    return *m_GUIState;
}

// Returns the managed ID list that keeps GUI control IDs between passes, creating it when there is
// none. Null when the common classes do not supply its type.
MonoObject* MonoBehaviour::GetGUIIDList()
{
    GUIState& state = GetOrCreateGUIState();
    if (state.idListHandle != 0)
    {
        MonoObject* target = mono_gchandle_get_target(state.idListHandle);
        // A list is reusable only while it still points at its native record. Otherwise the handle
        // is freed and zeroed, the loss is logged and a new list is made below.
        if (target != nullptr &&
            reinterpret_cast<PointerHoldingManagedObject*>(target)->nativeRecord != nullptr)
            return target;
        mono_gchandle_free(state.idListHandle);
        state.idListHandle = 0;
        if (FindLoadedObjectByInstanceID(GetInstanceID()) != this)
            LogBehaviour("dynamic_instanceID_cast<MonoBehaviour*> (GetInstanceID()) != this", kLogModeError,
                         GetInstanceID());
        LogBehaviour(FormatString("GUI ID List is invalid. Recreating GUI ID List: %s class: %s", GetName(),
                                  GetScriptClassName().c_str()),
                     kLogModeError, GetInstanceID());
    }
    const CommonScriptingClasses* common = BehaviourCommonClasses();
    if (common == nullptr || common->idList == nullptr)
        return nullptr;
    // The managed list is built over the idList inside the GUI state, so ReleaseMonoInstance has
    // to detach it before that state goes away.
    state.idListHandle = CreateManagedIDList(&state.idList, common->idList);
    return state.idListHandle ? mono_gchandle_get_target(state.idListHandle) : nullptr;
}

MonoObject* CreateManagedGUIEvent(const InputEvent& event)
{
    const CommonScriptingClasses* common = BehaviourCommonClasses();
    if (common == nullptr || common->event == nullptr)
        return nullptr;
    // A new managed event is made for each call and filled from the engine event; CallGUIMethod
    // copies the changes back afterwards.
    MonoObject* object = mono_object_new(mono_domain_get(), common->event);
    WriteManagedEventWithCommand(event, object);
    return object;
}

namespace
{
// The pass's changes to the script-side event go back into the engine event; its command text stays the
// engine's.
void TakeBackGUIEvent(MonoObject* object, InputEvent& event)
{
    ReadManagedEvent(object, event);
}
} // namespace

void BeginScriptGUI(MonoObject* eventObject, int skinMode, int instanceID, bool beginFlag, MonoObject* idList)
{
    const CommonScriptingClasses* common = BehaviourCommonClasses();
    if (common == nullptr)
        return;
    // Managed code reads a MonoBoolean, so the C++ bool is converted before its address is passed.
    // Value arguments go by address, the event and the list as objects.
    MonoBoolean begin = beginFlag ? 1 : 0;
    void* args[] = {eventObject, &skinMode, &instanceID, &begin, idList};
    // The arguments have to be handed over first, because beginGUI itself is called without any.
    if (common->setBeginGUIArguments)
        InvokeStaticScriptMethod(common->setBeginGUIArguments, args);
    if (common->beginGUI)
        InvokeStaticScriptMethod(common->beginGUI, nullptr);
}

bool MonoBehaviour::CallGUIMethod(MonoMethod* method, InputEvent& event, int skinMode, MonoArray* arguments,
                                  bool beginFlag, bool endFlag, bool lastFlag)
{
    if (method == nullptr)
        return false;
    // With no arguments supplied, a method that requires some cannot be invoked, so it is reported
    // before the GUI pass is opened.
    if (arguments == nullptr && GetMethodParameterCount(method) != 0)
    {
        LogBehaviour("Trying to call input method with no parameters but method requires parameters",
                     kLogModeError, GetInstanceID());
        return false;
    }
    if (GetInstance() == nullptr)
        return false;
    // Setup comes in this order because BeginScriptGUI hands both the ID list and the event to the
    // script side before the method runs.
    MonoObject* idList = GetGUIIDList();
    MonoObject* eventObject = CreateManagedGUIEvent(event);
    BeginScriptGUI(eventObject, skinMode, GetInstanceID(), beginFlag, idList);

    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, GetInstance(), nullptr, &exception);
    const CommonScriptingClasses* common = BehaviourCommonClasses();
    if (exception != nullptr)
    {
        void* args[] = {exception};
        // The script side sees the exception first, as GUI code can end a pass by throwing. A
        // boxed true means it was handled, so nothing is logged and the event decides the result.
        // The normal endGUI call is not made on this path.
        MonoMethod* endFromException = FindEngineOrEditorMethod("GUIUtility", "EndGUIFromException");
        MonoObject* handled = endFromException ? InvokeStaticScriptMethod(endFromException, args) : nullptr;
        TakeBackGUIEvent(eventObject, event);
        if (IsBoxedTrue(handled))
            return event.type == InputEvent::kUsed;
        LogScriptException(exception, GetInstanceID());
        return false;
    }
    if (common && common->endGUI)
    {
        MonoBoolean end = endFlag ? 1 : 0, last = lastFlag ? 1 : 0;
        void* args[] = {&end, &last, idList};
        InvokeStaticScriptMethod(common->endGUI, args);
    }
    // The event is copied back before its type is read, because the script marks it as used on the
    // managed object. True tells the caller that the event was consumed.
    TakeBackGUIEvent(eventObject, event);
    return event.type == InputEvent::kUsed;
}

bool MonoBehaviour::DoGUI(InputEvent& event, bool beginFlag, bool endFlag, bool lastFlag, int skinMode)
{
    if (GetInstance() == nullptr || GetMethod(ScriptMethodCache::kGUI) == nullptr)
        return false;
    // The GUI can be the first thing that reaches a script, so Start is run here too, and it may
    // destroy the component before its GUI method is called.
    CallStartIfNeeded();
    if (!IsInstanceBound())
        return false;
    return CallGUIMethod(GetMethod(ScriptMethodCache::kGUI), event, skinMode, nullptr, beginFlag, endFlag,
                         lastFlag);
}

// ---------------------------------------------------------------------------------------------------
// Audio

void* MonoBehaviour::GetAudioCustomFilterDSP()
{
    // An existing filter is used without further checks. A new one is created only for an active
    // component whose script has the audio read method, and only if the audio service can create
    // filters.
    if (m_AudioCustomFilter != nullptr)
        return GetScriptHostServices().audio.getOrCreateDSP
                   ? GetScriptHostServices().audio.getOrCreateDSP(m_AudioCustomFilter)
                   : nullptr;
    if (GetMethod(ScriptMethodCache::kAudioFilterRead) == nullptr || !IsActive() ||
        GetScriptHostServices().audio.createFilter == nullptr)
        return nullptr;
    m_AudioCustomFilter = GetScriptHostServices().audio.createFilter(*this);
    return m_AudioCustomFilter && GetScriptHostServices().audio.getOrCreateDSP
               ? GetScriptHostServices().audio.getOrCreateDSP(m_AudioCustomFilter)
               : nullptr;
}

void* MonoBehaviour::GetExistingAudioCustomFilterDSP()
{
    // Uses getDSP rather than getOrCreateDSP, so the result is null if there is no filter or the
    // service offers no such lookup.
    return m_AudioCustomFilter && GetScriptHostServices().audio.getDSP
               ? GetScriptHostServices().audio.getDSP(m_AudioCustomFilter)
               : nullptr;
}

// Probes for managed tests of script behaviours: game objects with script components, player-loop
// frames on a test clock, and the script-side calls whose bindings come later (coroutines, invocation,
// messages, destruction, searches, the plug-in message queue).
#include "PlatformDependent/iPhonePlayer/ScriptMessageQueue.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Export/GameObjectExport.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/GUI/GUIManager.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/Coroutine.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include <string>
#include <thread>

namespace
{
// Test time, in the same unit as the deltaTime of RunFrames. It starts at 1000, moves only in
// RunFrames and is not rewound by SetUpFrames, so tests in one process should compare differences
// rather than absolute times.
double gClock = 1000.0;

double TestClock()
{
    return gClock;
}

// The class ID is compared before the static_cast, so a wrapper of another kind of engine object,
// such as a game object, gives null. The probes below take null as "do nothing" or answer with a
// neutral value.
MonoBehaviour* BehaviourOf(MonoObject* wrapper)
{
    Object* object = ManagedWrapperToEngineObject(wrapper);
    return object && object->GetClassID() == ClassID(MonoBehaviour) ? static_cast<MonoBehaviour*>(object)
                                                                    : nullptr;
}

GameObject* GameObjectOfWrapper(MonoObject* wrapper)
{
    return ManagedObjectToEngineObject<GameObject>(wrapper);
}

// Script exceptions reach the log callback, not the entry hook.
std::vector<std::string> gExceptions;
// Holds the trace of the latest exception only. TakeLoggedExceptions empties the message list but
// leaves this, so the trace can still be read after the messages were taken.
std::string gLastExceptionTrace;
void CaptureException(const std::string& message, const std::string& stackTrace, LogType type)
{
    // Plain logs, warnings and other types are dropped here, so a test that counts entries counts
    // exceptions alone.
    if (type == LogType_Exception)
    {
        gExceptions.push_back(message);
        gLastExceptionTrace = stackTrace;
    }
}

MonoString* LastExceptionStackTrace()
{
    return StringToManagedString(gLastExceptionTrace);
}

MonoArray* TakeLoggedExceptions()
{
    // Sized from the list before it is filled, so messages keep the order they were logged in.
    // With nothing logged the result is an empty array, not null.
    MonoArray* result = mono_array_new(mono_domain_get(), mono_get_string_class(), gExceptions.size());
    for (size_t i = 0; i < gExceptions.size(); ++i)
        mono_array_setref(result, i, StringToManagedString(gExceptions[i]));
    // Each call hands over only what was logged since the previous one; without the clear, one
    // test's exceptions would show up in the next.
    gExceptions.clear();
    return result;
}

// The player's frame managers, made once: time on the test clock and delayed calls.
void SetUpFrames()
{
    // The clock goes in before the time manager is made and reset, so any time read during that
    // setup already comes from gClock.
    PlatformServices services;
    services.getTimeSinceStartup = &TestClock;
    SetPlatformServices(services);
    // An existing manager is kept, so calling SetUpFrames again does not restart its frame count.
    // The delayed call manager below follows the same rule, while the last three steps run on
    // every call.
    if (GetManagerPtrFromContext(ManagerContext::kTimeManager) == nullptr)
    {
        TimeManager* time = Object::Produce<TimeManager>();
        time->Reset();
        SetManagerInContext(ManagerContext::kTimeManager, time);
        time->ResetTime();
    }
    if (GetManagerPtrFromContext(ManagerContext::kDelayedCallManager) == nullptr)
        SetManagerInContext(ManagerContext::kDelayedCallManager, Object::Produce<DelayedCallManager>());
    CreateGUIEventManager();
    InstallScriptMessageDelivery();
    // Exceptions logged before this point never reach gExceptions, so SetUpFrames has to run
    // before the script code whose exceptions a test wants to see.
    SetLogCallback(&CaptureException, false);
}

// Plays count frames, each deltaTime after the one before. From 1000, RunFrames(3, 0.5) plays
// frames at 1000.5, 1001 and 1001.5; a count of zero or less plays none and leaves the clock
// alone.
void RunFrames(int count, float deltaTime)
{
    for (int i = 0; i < count; ++i)
    {
        // The clock moves before the loop runs, so the frame already sees its new time. Moved
        // afterwards, the first frame would see no time pass.
        gClock += deltaTime;
        PlayerLoop(true, true);
    }
}

int FrameCount()
{
    // Zero is also the answer when there is no time manager yet, so it does not prove that
    // SetUpFrames has run.
    TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetFrameCount() : 0;
}

MonoObject* CreateGameObject(MonoString* name, MonoBoolean active)
{
    GameObject* go = CreateGameObjectForScript(ManagedStringToString(name).c_str());
    if (go == nullptr)
        return nullptr;
    // Deactivation comes before the wrapper is returned, so scripts that a test adds to an
    // inactive game object join it while it is already inactive.
    if (!active)
        go->Deactivate(kNormalDeactivate);
    return GetOrCreateManagedWrapper(go);
}

MonoObject* AddScript(MonoObject* gameObject, MonoReflectionType* type)
{
    GameObject* go = GameObjectOfWrapper(gameObject);
    return go ? AddComponentWithScriptType(*go, type) : nullptr;
}

// A script component as a level load makes it: linked to its game object, its script set by the read
// transfer, then finished with the loaded-from-disk mode.
MonoObject* LoadScript(MonoObject* gameObject, MonoReflectionType* type)
{
    GameObject* go = GameObjectOfWrapper(gameObject);
    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* klass = GetClassFromReflectionType(type);
    if (go == nullptr || manager == nullptr || klass == nullptr)
        return nullptr;
    // An existing script asset is reused and one is created only when the class has none, so
    // loading the same class twice does not make a second asset.
    MonoScript* script = manager->FindScriptByClass(klass);
    if (script == nullptr)
        script = manager->CreateScriptForClass(klass);
    MonoBehaviour* behaviour = Object::Produce<MonoBehaviour>();
    // The behaviour is linked to its game object before it gets its script, and FinishLoading
    // comes last, when both are in place. Changing this order would no longer imitate a level
    // load.
    go->AddComponentInternal(behaviour);
    behaviour->SetScript(PPtr<MonoScript>(script->GetInstanceID()));
    behaviour->FinishLoading(kDidLoadFromDisk);
    return behaviour->GetInstance();
}

void SetActive(MonoObject* gameObject, MonoBoolean active)
{
    if (GameObject* go = GameObjectOfWrapper(gameObject))
        go->SetActiveAndNotify(active != 0);
}

void SetEnabled(MonoObject* behaviour, MonoBoolean enabled)
{
    if (MonoBehaviour* b = BehaviourOf(behaviour))
        b->SetEnabled(enabled != 0);
}

MonoBoolean IsEnabled(MonoObject* behaviour)
{
    MonoBehaviour* b = BehaviourOf(behaviour);
    // False means either disabled or not a script behaviour at all; a test that needs to tell
    // these apart must check the object itself.
    return b && b->GetEnabled();
}

MonoObject* GameObjectOf(MonoObject* component)
{
    Component* c = ManagedObjectToEngineObject<Component>(component);
    return c ? GetOrCreateManagedWrapper(c->GetGameObjectPtr()) : nullptr;
}

void SetParent(MonoObject* child, MonoObject* parent)
{
    GameObject* c = GameObjectOfWrapper(child);
    GameObject* p = GameObjectOfWrapper(parent);
    // Both game objects must be found, otherwise the child keeps its present parent. This probe
    // therefore cannot detach a child by passing no parent.
    if (c && p)
        c->QueryComponent<Transform>()->SetParent(p->QueryComponent<Transform>());
}

void DestroyImmediate(MonoObject* target)
{
    DestroyObjectImmediate(ManagedWrapperToEngineObject(target), false);
}

void Destroy(MonoObject* target, float seconds)
{
    // Only the instance ID is handed on, not an engine pointer, so nothing passed here can dangle
    // if the object is destroyed some other way before the seconds are over.
    if (target != nullptr)
        DestroyObjectDelayed(GetWrapperInstanceID(target), seconds);
}

MonoObject* StartCoroutine(MonoObject* behaviour, MonoString* name, MonoObject* argument)
{
    MonoBehaviour* b = BehaviourOf(behaviour);
    // The converted name is a temporary that lives until this whole expression ends, so the char
    // pointer is valid during the call but must not be kept after it.
    return b ? b->StartCoroutineManaged(ManagedStringToString(name).c_str(), argument) : nullptr;
}

MonoObject* StartCoroutineEnumerator(MonoObject* behaviour, MonoObject* enumerator)
{
    MonoBehaviour* b = BehaviourOf(behaviour);
    return b ? b->StartCoroutineManagedEnumerator(enumerator) : nullptr;
}

void StopAllCoroutines(MonoObject* behaviour)
{
    if (MonoBehaviour* b = BehaviourOf(behaviour))
        b->StopAllCoroutines();
}

void StopCoroutine(MonoObject* behaviour, MonoString* name)
{
    if (MonoBehaviour* b = BehaviourOf(behaviour))
        b->StopCoroutineByName(ManagedStringToString(name).c_str());
}

// An engine message by name, its value made by the message's parameter kind.
void SendEngineMessage(MonoObject* gameObject, MonoString* name, int intValue, float floatValue,
                       MonoObject* object)
{
    GameObject* go = GameObjectOfWrapper(gameObject);
    MessageHandler& handler = GetMessageHandler();
    // The name is turned into an index and the index into the message's description, which says
    // what kind of value the message carries. Without a description or a game object nothing is
    // sent, and the caller gets no sign of it.
    const MessageIdentifier* message =
        handler.GetMessageForID(handler.MessageNameToIndex(ManagedStringToString(name)));
    if (go == nullptr || message == nullptr)
        return;
    MessageData data;
    switch (message->parameterClassId)
    {
    // The data stays as its default constructor made it, and the three value arguments are
    // ignored.
    case kNoMessageParameter:
        break;
    case kIntMessageParameter:
        data = MessageData::Int(intValue);
        break;
    // The integer argument doubles as the truth value: 0 sends false, while 1, 2 or -1 send true.
    case kBoolMessageParameter:
        data = MessageData::Bool(intValue != 0);
        break;
    case kFloatMessageParameter:
        data = MessageData::Float(floatValue);
        break;
    // Every other parameter kind is taken as the class ID of an object, so the object argument is
    // sent labelled with the class the message declares, not with a class read from the object.
    default:
        data = MessageData::ObjectOfClass(ManagedWrapperToEngineObject(object), message->parameterClassId);
        break;
    }
    go->SendMessage(*message, data);
}

int SupportedMessages(MonoObject* behaviour)
{
    MonoBehaviour* b = BehaviourOf(behaviour);
    // -1 marks a wrapper that is not a script behaviour, which keeps it apart from a behaviour
    // that reports 0.
    return b ? b->GetSupportedMessages() : -1;
}

// The game object's deactivation of the given kind (scripts and hierarchies use kind 0).
void DeactivateWithKind(MonoObject* gameObject, int kind)
{
    if (GameObject* go = GameObjectOfWrapper(gameObject))
        go->Deactivate(kind);
}

// Whether the behaviour has an audio filter's DSP: made on request when create is set, else only looked up.
MonoBoolean HasAudioFilterDSP(MonoObject* behaviour, MonoBoolean create)
{
    MonoBehaviour* b = BehaviourOf(behaviour);
    if (!b)
        return false;
    // With create set, the question itself can change the behaviour, so a test for "no filter yet"
    // has to ask with create unset first.
    return (create ? b->GetAudioCustomFilterDSP() : b->GetExistingAudioCustomFilterDSP()) != nullptr;
}

int LiveCoroutineRecords()
{
    // The count belongs to the Coroutine class, not to one behaviour. Coroutines of other objects
    // count too, so compare the values before and after the step being tested.
    return Coroutine::GetLiveCount();
}

void Invoke(MonoObject* behaviour, MonoString* name, float delay, float repeatRate)
{
    if (MonoBehaviour* b = BehaviourOf(behaviour))
        InvokeMethodDelayed(*b, name, delay, repeatRate);
}

void CancelInvoke(MonoObject* behaviour, MonoString* name)
{
    if (MonoBehaviour* b = BehaviourOf(behaviour))
        CancelInvokeByName(*b, name);
}

MonoBoolean SendMessageTo(MonoObject* gameObject, MonoString* name, MonoObject* argument, int mode)
{
    GameObject* go = GameObjectOfWrapper(gameObject);
    if (go == nullptr)
        return false;
    // Mode 1 sends upwards and mode 2 broadcasts; any other value, 0 included, falls through to a
    // send on this game object alone.
    if (mode == 1)
        return SendScriptMessageUpwardsByManagedName(*go, name, argument);
    if (mode == 2)
        return BroadcastScriptMessage(*go, name, argument);
    return SendScriptMessageByManagedName(*go, name, argument);
}

// The test assembly's classes get their script assets on first use, as the build gives the game's.
void EnsureScript(MonoClass* klass)
{
    MonoManager* manager = GetMonoManagerPtr();
    // Nothing happens when the class already has a script asset, so this can be called before
    // every creation without piling up duplicates.
    if (manager && klass && manager->FindScriptByClass(klass) == nullptr)
        manager->CreateScriptForClass(klass);
}

MonoObject* CreateScriptableObject(MonoReflectionType* type)
{
    // This has to come first: the script asset must exist by the time the object is created from
    // the type.
    EnsureScript(GetClassFromReflectionType(type));
    return CreateScriptableObjectFromType(type);
}

MonoObject* ScriptableObjectFromConstructor(MonoObject* self)
{
    // The class is read from the object itself, so a derived class gets a script asset of its own.
    // A null object only skips this step and is still passed on, which lets a test see how the
    // engine call answers it.
    if (self != nullptr)
        EnsureScript(mono_object_get_class(self));
    return CreateScriptableObjectFromConstructor(self);
}

MonoArray* FindObjects(MonoReflectionType* type, int mode)
{
    return FindAllObjectsOfType(type, mode);
}

MonoArray* ComponentsOfType(MonoObject* gameObject, MonoReflectionType* type, MonoBoolean recurse,
                            MonoBoolean includeInactive)
{
    GameObject* go = GameObjectOfWrapper(gameObject);
    return go ? GetComponentsOfType(*go, type, true, recurse, includeInactive) : nullptr;
}

MonoObject* ComponentByClassName(MonoObject* gameObject, MonoString* name)
{
    GameObject* go = GameObjectOfWrapper(gameObject);
    return go ? GetComponentByClassName(*go, ManagedStringToString(name).c_str()) : nullptr;
}

// An operation the test finishes by hand.
class TestOperation : public AsyncOperation
{
public:
    // Changed only by CreateOperation and FinishOperation, so the operation never completes by
    // itself however many frames run, and its progress jumps straight from 0 to 1.
    bool done = false;
    bool IsDone() override { return done; }
    float GetProgress() override { return done ? 1.0f : 0.0f; }
};

MonoObject* CreateOperation(MonoBoolean done)
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* klass = manager ? manager->GetCommonClasses().asyncOperation : nullptr;
    if (klass == nullptr)
        return nullptr;
    // Allocated only after the class is known, so the early return above leaves nothing behind.
    // The managed object then holds the bare pointer until ReleaseOperation gives it up.
    TestOperation* operation = new TestOperation();
    operation->done = done != 0;
    // mono_object_new runs no managed constructor, so the native pointer has to be stored by hand
    // on the next line.
    MonoObject* object = mono_object_new(mono_domain_get(), klass);
    reinterpret_cast<PointerHoldingManagedObject*>(object)->nativeRecord = operation;
    return object;
}

void FinishOperation(MonoObject* object)
{
    // The cast is unchecked: the object must come from CreateOperation and must not have been
    // through ReleaseOperation, which clears the pointer.
    TestOperation* operation =
        static_cast<TestOperation*>(reinterpret_cast<PointerHoldingManagedObject*>(object)->nativeRecord);
    // Set before the callback, so a coroutine that resumes inside it and asks IsDone gets true.
    operation->done = true;
    operation->InvokeCoroutineCallback();
}

void ReleaseOperation(MonoObject* object)
{
    PointerHoldingManagedObject* holder = reinterpret_cast<PointerHoldingManagedObject*>(object);
    if (holder->nativeRecord != nullptr)
        static_cast<AsyncOperation*>(holder->nativeRecord)->Release();
    // Clearing the pointer makes a second release do nothing, where it would otherwise give up the
    // same reference twice.
    holder->nativeRecord = nullptr;
}

void QueueMessage(MonoString* objectName, MonoString* methodName, MonoString* text)
{
    const std::string o = ManagedStringToString(objectName), m = ManagedStringToString(methodName),
                      t = ManagedStringToString(text);
    // A null managed string is passed on as a null pointer, not as empty text. The converted
    // std::string cannot show that difference, so the managed arguments are tested again here.
    QueueScriptMessage(objectName ? o.c_str() : nullptr, methodName ? m.c_str() : nullptr,
                       text ? t.c_str() : nullptr);
}

void QueueFromThread(MonoString* objectName, MonoString* methodName, MonoArray* texts)
{
    // All managed strings are converted on the calling thread. The worker then touches only C++
    // strings and needs no attachment to the Mono runtime.
    const std::string o = ManagedStringToString(objectName), m = ManagedStringToString(methodName);
    std::vector<std::string> values;
    for (int i = 0; i < GetManagedArrayLengthOrZero(texts); ++i)
        values.push_back(ManagedStringToString(mono_array_get(texts, MonoString*, i)));
    // The lambda captures the local strings by reference, which holds only because the join below
    // keeps them alive until the worker ends.
    std::thread worker(
        [&]
        {
            for (const std::string& value : values)
                QueueScriptMessage(o.c_str(), m.c_str(), value.c_str());
        });
    // After the join every text is in the queue, in array order, so the test can count or deliver
    // the messages at once.
    worker.join();
}

// A message whose argument is an array nested depth levels deep around an integer.
void QueueNestedMessage(MonoString* objectName, MonoString* methodName, int depth)
{
    QueuedScriptMessage message;
    message.objectName = ScriptMessageString(ManagedStringToString(objectName).c_str());
    message.methodName = ScriptMessageString(ManagedStringToString(methodName).c_str());
    ScriptMessageArgument* level = &message.argument;
    // Depth 3 runs this for i = 1 and 2, giving an array within an array around the integer 3.
    // Depth 1 or less skips the loop and leaves a plain integer.
    for (int i = 1; i < depth; ++i)
    {
        level->MakeArray(1);
        // Moves into the single element just made, so MakeArray must come first. After the loop,
        // level points at the innermost slot, which receives the integer.
        level = &level->elements[0];
    }
    level->kind = ScriptMessageArgument::kInteger;
    level->intValue = depth;
    AppendScriptMessage(message);
}

int QueuedMessageCount()
{
    ScriptMessageQueue& queue = GetScriptMessageQueue();
    // The lock is needed because messages can be appended from other threads. The count is copied
    // while it is held and may be outdated as soon as it is released.
    queue.mutex.Lock();
    const int count = static_cast<int>(queue.messages.size());
    queue.mutex.Unlock();
    return count;
}

// One GUI event through the event manager's layout and input passes.
MonoBoolean SendGUIEvent(int type)
{
    InputEvent event;
    event.type = type;
    // The second argument is false for a repaint and true for every other event type. The event
    // manager is the one SetUpFrames creates, so that probe has to run first.
    return GetGUIEventManager().DoGUIEvent(event, type != InputEvent::kRepaint);
}

// The registered name carries no parameter list, so Mono matches by class and method name alone.
// The cast to a plain pointer drops the C++ signature too, so parameters must be kept in step with
// the managed declaration by hand.
void AddBehaviourProbe(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.Probe::") + name).c_str(), body);
}
} // namespace

// Binds each probe to the managed method of the same name. This must run before managed code first
// calls one, or Mono finds no body for it; renaming a probe means changing its string here and the
// managed declaration together.
void RegisterBehaviourProbes()
{
    AddBehaviourProbe("SetUpFrames", reinterpret_cast<const void*>(&SetUpFrames));
    AddBehaviourProbe("RunFrames", reinterpret_cast<const void*>(&RunFrames));
    AddBehaviourProbe("FrameCount", reinterpret_cast<const void*>(&FrameCount));
    AddBehaviourProbe("CreateGameObject", reinterpret_cast<const void*>(&CreateGameObject));
    AddBehaviourProbe("AddScript", reinterpret_cast<const void*>(&AddScript));
    AddBehaviourProbe("LoadScript", reinterpret_cast<const void*>(&LoadScript));
    AddBehaviourProbe("SetActive", reinterpret_cast<const void*>(&SetActive));
    AddBehaviourProbe("SetEnabled", reinterpret_cast<const void*>(&SetEnabled));
    AddBehaviourProbe("IsEnabled", reinterpret_cast<const void*>(&IsEnabled));
    AddBehaviourProbe("GameObjectOf", reinterpret_cast<const void*>(&GameObjectOf));
    AddBehaviourProbe("SetParent", reinterpret_cast<const void*>(&SetParent));
    AddBehaviourProbe("DestroyImmediate", reinterpret_cast<const void*>(&DestroyImmediate));
    AddBehaviourProbe("Destroy", reinterpret_cast<const void*>(&Destroy));
    AddBehaviourProbe("StartCoroutine", reinterpret_cast<const void*>(&StartCoroutine));
    AddBehaviourProbe("StartCoroutineEnumerator", reinterpret_cast<const void*>(&StartCoroutineEnumerator));
    AddBehaviourProbe("StopAllCoroutines", reinterpret_cast<const void*>(&StopAllCoroutines));
    AddBehaviourProbe("StopCoroutine", reinterpret_cast<const void*>(&StopCoroutine));
    AddBehaviourProbe("SendEngineMessage", reinterpret_cast<const void*>(&SendEngineMessage));
    AddBehaviourProbe("SupportedMessages", reinterpret_cast<const void*>(&SupportedMessages));
    AddBehaviourProbe("LiveCoroutineRecords", reinterpret_cast<const void*>(&LiveCoroutineRecords));
    AddBehaviourProbe("DeactivateWithKind", reinterpret_cast<const void*>(&DeactivateWithKind));
    AddBehaviourProbe("HasAudioFilterDSP", reinterpret_cast<const void*>(&HasAudioFilterDSP));
    AddBehaviourProbe("Invoke", reinterpret_cast<const void*>(&Invoke));
    AddBehaviourProbe("CancelInvoke", reinterpret_cast<const void*>(&CancelInvoke));
    AddBehaviourProbe("SendMessageTo", reinterpret_cast<const void*>(&SendMessageTo));
    AddBehaviourProbe("CreateScriptableObject", reinterpret_cast<const void*>(&CreateScriptableObject));
    AddBehaviourProbe("ScriptableObjectFromConstructor",
                      reinterpret_cast<const void*>(&ScriptableObjectFromConstructor));
    AddBehaviourProbe("FindObjects", reinterpret_cast<const void*>(&FindObjects));
    AddBehaviourProbe("ComponentsOfType", reinterpret_cast<const void*>(&ComponentsOfType));
    AddBehaviourProbe("ComponentByClassName", reinterpret_cast<const void*>(&ComponentByClassName));
    AddBehaviourProbe("CreateOperation", reinterpret_cast<const void*>(&CreateOperation));
    AddBehaviourProbe("FinishOperation", reinterpret_cast<const void*>(&FinishOperation));
    AddBehaviourProbe("ReleaseOperation", reinterpret_cast<const void*>(&ReleaseOperation));
    AddBehaviourProbe("QueueMessage", reinterpret_cast<const void*>(&QueueMessage));
    AddBehaviourProbe("QueueFromThread", reinterpret_cast<const void*>(&QueueFromThread));
    AddBehaviourProbe("QueueNestedMessage", reinterpret_cast<const void*>(&QueueNestedMessage));
    AddBehaviourProbe("QueuedMessageCount", reinterpret_cast<const void*>(&QueuedMessageCount));
    AddBehaviourProbe("SendGUIEvent", reinterpret_cast<const void*>(&SendGUIEvent));
    AddBehaviourProbe("TakeLoggedExceptions", reinterpret_cast<const void*>(&TakeLoggedExceptions));
    AddBehaviourProbe("LastExceptionStackTrace", reinterpret_cast<const void*>(&LastExceptionStackTrace));
}

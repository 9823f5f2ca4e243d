/*
 * Runs script coroutines: a step takes the enumerator to its next yield, then arranges the
 * following step according to the yielded object. The arrangement is a delayed call, a callback on
 * a download or asynchronous operation, or a link to another coroutine, and it holds a counted
 * reference to the record while it is pending. Stopping undoes the arrangements and clears the
 * record's behaviour, which a step in progress takes as the sign to end. Managed finalizers merely
 * queue their releases under a mutex, and ReleaseFinalizedCoroutines carries them out later.
 */
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/Coroutine.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cstddef>
#include <vector>

static const char* const kCoroutinePath = "Runtime/Mono/Coroutine";

namespace
{
// Null while there is no script manager; StepCoroutine then treats whatever is yielded as a wait
// for the next frame.
const CommonScriptingClasses* Common()
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager ? &manager->GetCommonClasses() : nullptr;
}

int BehaviourID(const Coroutine* record)
{
    return record->m_Behaviour ? record->m_Behaviour->GetInstanceID() : 0;
}

// The last argument makes interfaces count as bases. A class that was not found is null here and
// matches nothing, so its branch is passed over.
bool Derives(MonoClass* klass, MonoClass* base)
{
    return base != nullptr && mono_class_is_subclass_of(klass, base, true);
}

// An unchecked cast: the object's class must be one laid out with the native pointer first, so
// callers test the class beforehand.
void* NativeRecordOf(MonoObject* object)
{
    return reinterpret_cast<PointerHoldingManagedObject*>(object)->nativeRecord;
}

// Zero when the class has no such field, which makes the wait end on the next frame.
float SecondsOf(MonoObject* waitForSeconds)
{
    MonoClassField* field =
        mono_class_get_field_from_name(mono_object_get_class(waitForSeconds), "m_Seconds");
    float seconds = 0.0f;
    if (field != nullptr)
        mono_field_get_value(waitForSeconds, field, &seconds);
    return seconds;
}

// A continuation keyed to the behaviour; its clean-up drops the reference it holds.
void Schedule(Coroutine* record, float delay, int mode)
{
    // Taken before the call is queued and given back by ReleaseReference, whether the call runs or
    // is cancelled.
    ++record->m_RefCount;
    CallDelayed(&ContinueCoroutine, record->m_Behaviour, delay, record, 0.0f, &Coroutine::ReleaseReference,
                mode);
}

// Without the "not this frame" flag a coroutine yielding null with a delay of 0 could be stepped
// again within the same frame.
const int kNextFrame = kDelayedCallFramePhase | kDelayedCallNotThisFrame;

// MoveNext was checked to return a boolean when the coroutine started: the boxed value is read in place,
// without further calls into the runtime.
bool InvokeReturningBool(ScriptingMethodPtr method, ScriptingObjectPtr target, ScriptingObjectPtr* exception)
{
    MonoObject* thrown = nullptr;
    MonoObject* result =
        mono_runtime_invoke(reinterpret_cast<MonoMethod*>(method), ToMono(target), nullptr, &thrown);
    if (thrown != nullptr)
    {
        *exception = ToScripting(thrown);
        // False also stands for a finished enumerator, so the caller has to look at the exception
        // first.
        return false;
    }
    // A boxed value starts right behind the object header, where nativeRecord lies in the other
    // layout. The address is only computed here; the null test below comes before the read.
    const char* value =
        reinterpret_cast<const char*>(result) + offsetof(PointerHoldingManagedObject, nativeRecord);
    return result != nullptr && *reinterpret_cast<const MonoBoolean*>(value) != 0;
}

// Guards the in-place read in InvokeReturningBool, which would misread any other return type.
bool ReturnsBoolean(MonoMethod* method)
{
    MonoType* type = mono_signature_get_return_type(mono_method_signature(method));
    return type != nullptr && mono_type_get_type(type) == MONO_TYPE_BOOLEAN;
}

const char* MethodName(ScriptingMethodPtr method)
{
    return mono_method_get_name(reinterpret_cast<MonoMethod*>(method));
}

// Guards both lists below, which the finalizer thread fills and ReleaseFinalizedCoroutines
// empties.
Mutex gFinalizedMutex;
std::vector<Coroutine*> gFinalized;
std::vector<WWW*> gFinalizedDownloads;

void ReleaseCoroutineFromManaged(void* record)
{
    if (record != nullptr)
        QueueCoroutineReleaseFromFinalizer(static_cast<Coroutine*>(record));
}
} // namespace

void InstallCoroutineServices()
{
    CoroutineServices services;
    services.invokeReturningBool = &InvokeReturningBool;
    services.getMethodName = &MethodName;
    services.continueCoroutine = &ContinueCoroutine;
    SetCoroutineServices(services);
}

void ContinueCoroutine(Object* object, void* userData)
{
    Coroutine* record = static_cast<Coroutine*>(userData);
    // The behaviour is compared as well as tested for null: it may be gone, or the record may have
    // been detached by StopAllCoroutines since the continuation was arranged.
    if (object != nullptr && object == record->m_Behaviour)
        StepCoroutine(record);
    else
        LogMessage("Coroutine continue failure", 0, kCoroutinePath, 0, kLogModeError);
}

// MoveNext and Current in one managed call, for an enumerator of the interface: nothing is boxed. False when
// the engine's step method is missing.
bool StepInOneCall(const CommonScriptingClasses* common, Coroutine* record, bool& more, MonoObject*& current,
                   ScriptingObjectPtr& thrown)
{
    MonoObject* enumerator = ToMono(record->m_Enumerator);
    if (common == nullptr || common->stepCoroutine == nullptr || common->coroutineFinished == nullptr ||
        common->iEnumerator == nullptr || mono_object_isinst(enumerator, common->iEnumerator) == nullptr)
        return false;
    void* arguments[] = {enumerator};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(common->stepCoroutine, nullptr, arguments, &exception);
    if (exception != nullptr)
    {
        // True although the step failed: the enumerator has been advanced, and the caller must not
        // call MoveNext again.
        thrown = ToScripting(exception);
        more = false;
        return true;
    }
    // The end is told by an object of the coroutineFinished class, not by null. A null result
    // comes from "yield return null", so more becomes true and current stays null.
    more = result == nullptr || mono_object_get_class(result) != common->coroutineFinished;
    current = more ? result : nullptr;
    return true;
}

void StepCoroutine(Coroutine* record)
{
    // Held while script code runs, since the script may stop its own coroutine and drop every
    // other reference.
    ++record->m_RefCount;
    ScriptingObjectPtr thrown = nullptr;
    const CommonScriptingClasses* common = Common();
    bool more = false;
    MonoObject* current = nullptr;
    const bool oneCall = StepInOneCall(common, record, more, current, thrown);
    if (!oneCall)
        more = Coroutine::InvokeMoveNext(record, &thrown);
    // Read before the release, which may free the record. A count of 1 means that this was the
    // last reference, so the record must not be touched afterwards.
    const int count = record->m_RefCount;
    Coroutine::ReleaseReference(record);
    if (count == 1)
        return;
    if (thrown != nullptr)
    {
        LogScriptException(ToMono(thrown), BehaviourID(record));
        return;
    }
    if (!more)
    {
        if (Coroutine* waiter = record->m_ContinueWhenFinished)
        {
            // Both ends of the link are cleared before the waiter is stepped, because that step
            // may make it wait for something else and set new links.
            waiter->m_WaitingFor = nullptr;
            record->m_ContinueWhenFinished = nullptr;
            if (waiter->m_Behaviour != nullptr)
                StepCoroutine(waiter);
            // Gives back the reference taken when the waiter was linked, even if it was stopped in
            // the meantime and not stepped.
            Coroutine::ReleaseReference(waiter);
        }
        return;
    }
    // The script called StopAllCoroutines during the step; nothing more may be arranged for it.
    if (record->m_Behaviour == nullptr)
        return;

    if (!oneCall)
    {
        // StepInOneCall already returns the yielded object, so get_Current is invoked only when
        // MoveNext was called separately.
        MonoObject* exception = nullptr;
        current = mono_runtime_invoke(reinterpret_cast<MonoMethod*>(record->m_Current),
                                      ToMono(record->m_Enumerator), nullptr, &exception);
        if (exception != nullptr)
        {
            LogScriptException(exception, BehaviourID(record));
            return;
        }
    }
    if (current == nullptr)
    {
        Schedule(record, 0.0f, kNextFrame);
        return;
    }

    MonoClass* klass = mono_object_get_class(current);
    if (common == nullptr)
        Schedule(record, 0.0f, kNextFrame);
    else if (Derives(klass, common->waitForSeconds))
        Schedule(record, SecondsOf(current), kNextFrame);
    else if (Derives(klass, common->waitForFixedUpdate))
        Schedule(record, 0.0f, kDelayedCallFixedStep);
    else if (Derives(klass, common->waitForEndOfFrame))
        Schedule(record, 0.0f, kDelayedCallEndOfFrame);
    else if (Derives(klass, common->coroutine))
    {
        Coroutine* other = static_cast<Coroutine*>(NativeRecordOf(current));
        // Nothing is left to wait for, so the next step runs at once, in this frame and nested in
        // the current step. The other branches return and leave the step to a later call.
        if (other == nullptr || other->m_DoneRunning)
            ContinueCoroutine(record->m_Behaviour, record);
        else if (other->m_ContinueWhenFinished != nullptr)
            LogMessage(
                "Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can "
                "wait for another coroutine!",
                0, kCoroutinePath, 0, kLogModeLog, BehaviourID(record));
        else
        {
            // Linked in both directions: the finishing coroutine finds its waiter, and a stopped
            // waiter can remove itself. The added reference keeps the waiter's record alive until
            // one of the two happens.
            other->m_ContinueWhenFinished = record;
            record->m_WaitingFor = other;
            ++record->m_RefCount;
        }
    }
    else if (Derives(klass, common->www))
    {
        // Without a native download nothing is scheduled and the coroutine ends.
        if (WWW* download = static_cast<WWW*>(NativeRecordOf(current)))
        {
            // Belongs to the download's callback, which gives it back through ReleaseReference.
            ++record->m_RefCount;
            WWW::CallWhenDone(download, &ContinueCoroutine, record->m_Behaviour, record,
                              &Coroutine::ReleaseReference);
        }
    }
    else if (Derives(klass, common->asyncOperation) && NativeRecordOf(current) != nullptr)
    {
        AsyncOperation* operation = static_cast<AsyncOperation*>(NativeRecordOf(current));
        // A finished operation still costs one frame, because its step is queued like "yield
        // return null".
        if (operation->IsDone())
            Schedule(record, 0.0f, kNextFrame);
        else if (operation->HasCoroutineCallback())
        {
            LogMessage("This asynchronous operation is already being yielded from another coroutine. An "
                       "asynchronous operation can only be yielded once.",
                       0, kCoroutinePath, 0, kLogModeError, BehaviourID(record));
            Schedule(record, 0.0f, kNextFrame);
        }
        else
        {
            ++record->m_RefCount;
            operation->SetCoroutineCallback(&Coroutine::ContinueAfterOperation, record->m_Behaviour, record,
                                            &Coroutine::ReleaseReference);
            // Records the operation in the coroutine, which is how StopAllCoroutines can tell that
            // a reference is still out on this wait.
            record->LinkOperation(operation);
        }
    }
    else
        Schedule(record, 0.0f, kNextFrame);
}

// ---------------------------------------------------------------------------------------------------
// MonoBehaviour's coroutine operations

Coroutine* MonoBehaviour::StartCoroutineFromEnumerator(MonoObject* enumerator, MonoMethod* startMethod)
{
    MonoClass* klass = enumerator ? mono_object_get_class(enumerator) : nullptr;
    MonoMethod* moveNext = klass ? FindClassMethodByName(klass, "MoveNext", false) : nullptr;
    MonoMethod* current = klass ? FindMethodBySuffix(klass, "get_Current") : nullptr;
    // Checked once at the start, so later steps can invoke both methods and read MoveNext's result
    // without testing again.
    if (moveNext == nullptr || current == nullptr || !ReturnsBoolean(moveNext))
    {
        const std::string message = startMethod ? FormatString("Coroutine '%s' couldn't be started!",
                                                               mono_method_get_name(startMethod))
                                                : std::string("Coroutine couldn't be started!");
        LogMessage(message, 0, kCoroutinePath, 0, kLogModeLog, GetInstanceID());
        return nullptr;
    }
    Coroutine* record = Coroutine::Create();
    record->m_Enumerator = ToScripting(enumerator);
    // The record holds the enumerator as a raw pointer the collector does not know of, so the
    // pinned handle has to keep it alive and in place.
    record->m_EnumeratorHandle = mono_gchandle_new(enumerator, true);
    record->m_StartMethod = reinterpret_cast<ScriptingMethodPtr>(startMethod);
    Coroutine::SetMoveNextMethod(record, reinterpret_cast<ScriptingMethodPtr>(moveNext));
    Coroutine::SetCurrentMethod(record, reinterpret_cast<ScriptingMethodPtr>(current));
    record->m_Behaviour = this;
    // This reference is the function's own and lasts for the first step, which runs before the
    // caller gets the record.
    record->m_RefCount = 1;
    GetCoroutineList().PushBack(record->m_CoroutineListNode);

    StepCoroutine(record);
    // More than 1 means something still holds the record. A routine that yields null leaves 2, the
    // own reference and that of the queued call, and is returned; one that ends without a yield
    // leaves 1, is freed by the release, and gives null.
    const int count = record->m_RefCount;
    Coroutine::ReleaseReference(record);
    return count > 1 ? record : nullptr;
}

Coroutine* MonoBehaviour::StartCoroutineByName(const char* name, MonoObject* argument)
{
    if (!IsActive())
    {
        LogMessage(
            FormatString("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!",
                         name, GetName()),
            0, kCoroutinePath, 0, kLogModeError, GetInstanceID());
        return nullptr;
    }
    MonoMethod* method = FindMethodByName(name);
    if (method == nullptr)
    {
        LogMessage(FormatString("Coroutine '%s' couldn't be started!", name), 0, kCoroutinePath, 0,
                   kLogModeError, GetInstanceID());
        return nullptr;
    }
    return CallMethodOrCoroutineDirect(method, argument);
}

MonoObject* MonoBehaviour::StartCoroutineManaged(const char* name, MonoObject* argument)
{
    return CreateManagedCoroutine(StartCoroutineByName(name, argument));
}

MonoObject* MonoBehaviour::StartCoroutineManagedEnumerator(MonoObject* enumerator)
{
    if (!IsActive())
    {
        LogMessage(FormatString("Coroutine couldn't be started because the the game object '%s' is inactive!",
                                GetName()),
                   0, kCoroutinePath, 0, kLogModeError, GetInstanceID());
        return nullptr;
    }
    // A coroutine that finished in its first step has no record any more, so the script receives
    // null for it.
    return CreateManagedCoroutine(StartCoroutineFromEnumerator(enumerator, nullptr));
}

MonoObject* MonoBehaviour::CreateManagedCoroutine(Coroutine* record)
{
    const CommonScriptingClasses* common = Common();
    if (record == nullptr || common == nullptr || common->coroutine == nullptr)
        return nullptr;
    // Marks the record as pointed to by a managed object. That claim ends through
    // Coroutine::Release once the finalizer has queued the record, separately from the counted
    // references.
    record->m_IsReferencedByMono = 1;
    MonoObject* object = mono_object_new(mono_domain_get(), common->coroutine);
    if (object != nullptr)
        reinterpret_cast<PointerHoldingManagedObject*>(object)->nativeRecord = record;
    return object;
}

void MonoBehaviour::StopAllCoroutines()
{
    if (m_ActiveCoroutines.IsEmpty())
        return;
    // Comes first, so that queued steps drop their references through their clean-up. Waits for
    // downloads are delayed calls too, under WWW::CheckDone. The loop then deals with the records
    // still listed, such as those waiting for a coroutine or an operation.
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->CancelCallDelayedOfCallback(GetInstanceID(), &ContinueCoroutine, &WWW::CheckDone);
    while (!m_ActiveCoroutines.IsEmpty())
    {
        ListNode<Coroutine>& node = m_ActiveCoroutines.Front();
        Coroutine* record = node.GetData();
        // The node is part of the record, so it leaves the list before a release can free both.
        node.RemoveFromList();
        // Marks the record as stopped for a step in progress and for callbacks that still arrive.
        record->m_Behaviour = nullptr;
        if (Coroutine* other = record->m_WaitingFor)
        {
            // The other coroutine runs on; without this it would step the stopped waiter, or a
            // freed one, when it finishes.
            other->m_ContinueWhenFinished = nullptr;
            record->m_WaitingFor = nullptr;
            Coroutine::ReleaseReference(record);
        }
        else if (record->m_AsyncOperation != nullptr)
            Coroutine::ReleaseReference(record);
    }
}

void MonoBehaviour::StopCoroutineByName(const char* name)
{
    // The queued continuations are searched: MethodNameEquals compares a record's start method
    // with the name, and a cancelled call gives back its reference through its clean-up.
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->CancelCallDelayed(GetInstanceID(), &ContinueCoroutine, &Coroutine::MethodNameEquals,
                                 const_cast<char*>(name));
}

// ---------------------------------------------------------------------------------------------------
// The managed object's release

void QueueCoroutineReleaseFromFinalizer(Coroutine* record)
{
    // Runs on the finalizer thread, where the record must not be released, as a step may be using
    // it on another thread.
    gFinalizedMutex.Lock();
    gFinalized.push_back(record);
    gFinalizedMutex.Unlock();
}

void QueueDownloadReleaseFromFinalizer(WWW* download)
{
    gFinalizedMutex.Lock();
    gFinalizedDownloads.push_back(download);
    gFinalizedMutex.Unlock();
}

void ReleaseFinalizedCoroutines()
{
    std::vector<Coroutine*> records;
    std::vector<WWW*> downloads;
    gFinalizedMutex.Lock();
    // Swapped out under the lock and released after it, so the finalizer thread is not held up and
    // a release that queues another one does not deadlock.
    records.swap(gFinalized);
    downloads.swap(gFinalizedDownloads);
    gFinalizedMutex.Unlock();
    for (Coroutine* record : records)
        Coroutine::Release(record);
    for (WWW* download : downloads)
        download->Release();
}

void RegisterCoroutineInternalCalls()
{
    // Binds the managed class's release method to the function that queues, which makes it fit to
    // be called from a finalizer.
    mono_add_internal_call("VantleEngine.Coroutine::ReleaseCoroutine",
                           reinterpret_cast<const void*>(&ReleaseCoroutineFromManaged));
}

#pragma once

#include "Runtime/BaseClasses/ScriptingObjectHooks.h"
#include "Runtime/Utilities/LinkedList.h"

class Object;
class Behaviour;
class AsyncOperation;
struct ScriptingMethod; // a managed method, opaque to the engine
typedef ScriptingMethod* ScriptingMethodPtr;

// What the record needs of the script host; installed by it.
struct CoroutineServices
{
    // Invokes method on target without arguments; true only when it returned true and threw nothing.
    // A thrown exception goes into *exception.
    bool (*invokeReturningBool)(ScriptingMethodPtr method, ScriptingObjectPtr target,
                                ScriptingObjectPtr* exception) = nullptr;
    const char* (*getMethodName)(ScriptingMethodPtr method) = nullptr;
    // The resume function of every continuation (steps the record when object is its behaviour).
    void (*continueCoroutine)(Object* behaviour, void* record) = nullptr;
};
void SetCoroutineServices(const CoroutineServices& services);
const CoroutineServices& GetCoroutineServices();

// The native record of one script coroutine. The reference count counts the holders that can still
// resume or end it: the creator during the start, a running step, each pending continuation (a delayed
// call, an operation, a download, a wait for another coroutine). A managed handle holds no reference;
// while it lives the record's memory outlives a count of 0. Main thread only.
class Coroutine
{
public:
    Coroutine();
    // Records are freed by ReleaseReference and Release, never directly.
    ~Coroutine() = default;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;

    static void SetMoveNextMethod(Coroutine* record, ScriptingMethodPtr method)
    {
        record->m_MoveNext = method;
    }
    static void SetCurrentMethod(Coroutine* record, ScriptingMethodPtr method) { record->m_Current = method; }
    static bool InvokeMoveNext(Coroutine* record, ScriptingObjectPtr* exception);
    // Match function for stopping by name: user data is the record, match data the name (text).
    static bool MethodNameEquals(void* record, void* name);
    // Drops one reference; the last one ends the record. Cleanup form: the user data is the record.
    static void ReleaseReference(void* record);
    // The managed handle's release: frees a record whose count is 0, else only clears held-by-handle.
    static void Release(Coroutine* record);

    // Links the operation this record now waits on, releasing one linked before, and retains it.
    void LinkOperation(AsyncOperation* operation);
    // The resume function for operation continuations: the link is dropped (with the record's reference
    // on the operation) before the record resumes, so that nothing later counts the finished
    // continuation as a holder.
    static void ContinueAfterOperation(Object* behaviour, void* record);

    // Allocation from the general heap.
    static Coroutine* Create();
    // Records allocated and not yet freed.
    static int GetLiveCount();

    ScriptingObjectPtr m_Enumerator = nullptr;
    ScriptingGCHandle m_EnumeratorHandle = 0;
    ScriptingMethodPtr m_StartMethod = nullptr;
    ScriptingMethodPtr m_MoveNext = nullptr;
    ScriptingMethodPtr m_Current = nullptr;
    Behaviour* m_Behaviour = nullptr;
    int m_RefCount = 0;
    int m_IsReferencedByMono = 0;
    bool m_DoneRunning = false;
    Coroutine* m_ContinueWhenFinished = nullptr; // the waiter
    Coroutine* m_WaitingFor = nullptr;
    AsyncOperation* m_AsyncOperation = nullptr;
    ListNode<Coroutine> m_CoroutineListNode;

private:
    static void Free(Coroutine* record);
};

/*
 * Manages the lifetime of coroutine records and their links to a waiter, an awaited coroutine and
 * an asynchronous operation. ReleaseReference drops one holder and, at zero, cuts the links; the
 * memory is freed there or, if a managed handle is still held, later in Release. Invoking script
 * methods and resuming go through the function pointers set by SetCoroutineServices.
 */
#include "Runtime/GameCode/Coroutine.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cstring>

namespace
{
CoroutineServices gCoroutineServices;
int gLiveRecords = 0;
} // namespace

void SetCoroutineServices(const CoroutineServices& services)
{
    gCoroutineServices = services;
}

const CoroutineServices& GetCoroutineServices()
{
    return gCoroutineServices;
}

Coroutine::Coroutine() : m_CoroutineListNode(this) {}

Coroutine* Coroutine::Create()
{
    ++gLiveRecords;
    return VANTLE_NEW(Coroutine, kMemDefault)();
}

int Coroutine::GetLiveCount()
{
    return gLiveRecords;
}

void Coroutine::Free(Coroutine* record)
{
    --gLiveRecords;
    VANTLE_DELETE(record, kMemDefault);
}

bool Coroutine::InvokeMoveNext(Coroutine* record, ScriptingObjectPtr* exception)
{
    // With no service installed the answer is the same as from a method that returned false.
    if (gCoroutineServices.invokeReturningBool == nullptr)
        return false;
    return gCoroutineServices.invokeReturningBool(record->m_MoveNext, record->m_Enumerator, exception);
}

bool Coroutine::MethodNameEquals(void* userData, void* matchData)
{
    const Coroutine* record = static_cast<const Coroutine*>(userData);
    if (record->m_StartMethod == nullptr || gCoroutineServices.getMethodName == nullptr ||
        matchData == nullptr)
        return false;
    const char* name = gCoroutineServices.getMethodName(record->m_StartMethod);
    return name != nullptr && std::strcmp(name, static_cast<const char*>(matchData)) == 0;
}

void Coroutine::ReleaseReference(void* userData)
{
    Coroutine* record = static_cast<Coroutine*>(userData);
    if (--record->m_RefCount > 0)
        return;
    record->m_DoneRunning = true;

    // A waiter's wait is over without a resume; a chain that only waited ends together.
    if (Coroutine* waiter = record->m_ContinueWhenFinished)
    {
        // Both directions are cut before the recursive call, so the waiter no longer refers to
        // this record as it ends. A waiter with a count of 1 drops to 0 and ends too; one with
        // another holder lives on.
        record->m_ContinueWhenFinished = nullptr;
        if (waiter->m_WaitingFor == record)
            waiter->m_WaitingFor = nullptr;
        ReleaseReference(waiter);
    }
    if (Coroutine* waitedFor = record->m_WaitingFor)
    {
        // The awaited coroutine is not ended, it only forgets its waiter.
        waitedFor->m_ContinueWhenFinished = nullptr;
        record->m_WaitingFor = nullptr;
    }
    record->m_CoroutineListNode.RemoveFromList();
    if (AsyncOperation* operation = record->m_AsyncOperation)
    {
        record->m_AsyncOperation = nullptr;
        // Its completion will neither resume nor release this record.
        operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
        operation->Release();
    }
    if (record->m_EnumeratorHandle != 0)
    {
        GetScriptingObjectHooks().FreeHandle(record->m_EnumeratorHandle);
        record->m_EnumeratorHandle = 0;
    }
    // The managed handle can still reach the record, so the memory stays until Release.
    if (record->m_IsReferencedByMono)
        return;
    Free(record);
}

void Coroutine::Release(Coroutine* record)
{
    if (record == nullptr || !record->m_IsReferencedByMono)
        return;
    // Something can still resume the record, so only the flag is cleared; the last
    // ReleaseReference then frees it.
    if (record->m_RefCount != 0)
    {
        record->m_IsReferencedByMono = 0;
        return;
    }
    // ReleaseReference unlinks a record when it ends, so one still linked here is reported, then
    // unlinked before it is freed.
    if (record->m_CoroutineListNode.IsInList())
    {
        ErrorString("coroutine->m_Node.is_attached()");
        record->m_CoroutineListNode.RemoveFromList();
    }
    Free(record);
}

void Coroutine::LinkOperation(AsyncOperation* operation)
{
    if (m_AsyncOperation)
        m_AsyncOperation->Release();
    m_AsyncOperation = operation;
    // Given back by ContinueAfterOperation, by ReleaseReference, or when another operation is
    // linked.
    if (operation)
        operation->Retain();
}

void Coroutine::ContinueAfterOperation(Object* behaviour, void* userData)
{
    Coroutine* record = static_cast<Coroutine*>(userData);
    // The continuation's own reference keeps the record alive until its release function runs.
    AsyncOperation* finished = record->m_AsyncOperation;
    // Cleared before the resume, because the resumed step may link a new operation, which clearing
    // afterwards would lose.
    record->m_AsyncOperation = nullptr;
    if (gCoroutineServices.continueCoroutine)
        gCoroutineServices.continueCoroutine(behaviour, record);
    if (finished)
        finished->Release();
}

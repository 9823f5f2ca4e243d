// Internal calls of VantleEngine.AsyncOperation: completion and release of the engine operation a
// managed operation holds.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Misc/AsyncOperation.h"

static MonoBoolean AsyncOperation_get_isDone(MonoObject* self)
{
    if (self == nullptr)
    {
        RaiseNullReferenceException();
        return 0;
    }
    AsyncOperation* operation = GetPointerHoldingRecord<AsyncOperation>(self);
    // A script-made operation holds nothing and is done.
    return operation == nullptr || operation->IsDone() ? 1 : 0;
}

// The finaliser's release: the operation's count is guarded by its own mutex, so any thread may call it.
static void AsyncOperation_InternalDestroy(MonoObject* self)
{
    if (AsyncOperation* operation = GetPointerHoldingRecord<AsyncOperation>(self))
        operation->Release();
}

void RegisterAsyncOperationInternalCalls()
{
    RegisterInternalCall("VantleEngine.AsyncOperation::get_isDone", &AsyncOperation_get_isDone);
    RegisterInternalCall("VantleEngine.AsyncOperation::InternalDestroy", &AsyncOperation_InternalDestroy);
}

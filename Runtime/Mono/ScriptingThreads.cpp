// Threads other than the main thread attach to the runtime through four counted slots.
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"
#include <pthread.h>

namespace
{
struct AttachSlot
{
    pthread_t thread;
    bool used;
    MonoThread* runtimeThread;
    int32_t count;
};

const int kAttachSlots = 4;
AttachSlot gSlots[kAttachSlots] = {};
Mutex gSlotMutex;
} // namespace

MonoThread* ScriptingThreadAttach(MonoDomain* domain)
{
    Mutex::AutoLock lock(gSlotMutex);
    const pthread_t self = pthread_self();
    for (AttachSlot& slot : gSlots)
    {
        if (slot.used && pthread_equal(slot.thread, self))
        {
            ++slot.count;
            return slot.runtimeThread;
        }
    }
    for (AttachSlot& slot : gSlots)
    {
        if (slot.used)
            continue;
        MonoThread* runtimeThread = mono_thread_attach(domain);
        if (runtimeThread == nullptr)
            return nullptr;
        slot.thread = self;
        slot.used = true;
        slot.runtimeThread = runtimeThread;
        slot.count = 1;
        return runtimeThread;
    }
    return nullptr;
}

bool ScriptingThreadDetach()
{
    Mutex::AutoLock lock(gSlotMutex);
    const pthread_t self = pthread_self();
    for (AttachSlot& slot : gSlots)
    {
        if (!slot.used || !pthread_equal(slot.thread, self))
            continue;
        if (--slot.count == 0)
        {
            mono_thread_detach(slot.runtimeThread);
            slot = AttachSlot();
        }
        return true;
    }
    return false;
}

MonoThread* AttachScriptingThreadIfNotMain()
{
    if (CurrentThreadIsMainThread())
        return nullptr;
    return ScriptingThreadAttach(mono_get_root_domain());
}

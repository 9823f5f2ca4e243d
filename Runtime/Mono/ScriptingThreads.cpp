// Threads other than the main thread attach to the runtime through four counted slots.
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"
#include <pthread.h>

namespace
{
// The runtime's thread object is a managed object the collector may move; the slot keeps none and
// asks the runtime for the calling thread's own when it detaches.
struct AttachSlot
{
    pthread_t thread;
    bool used;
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
            return mono_thread_current();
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
            mono_thread_detach(mono_thread_current());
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

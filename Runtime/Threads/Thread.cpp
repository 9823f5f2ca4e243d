/*
 * Runs an entry function on a pthread and tracks it with two flags: m_Running tells whether the
 * entry function is still at work, m_HasThread whether a pthread remains to be joined. Run starts
 * the thread through RunThreadWrapper, and WaitForExit asks it to quit and joins it. Quitting is
 * cooperative: the flag has an effect only if the entry function checks it. The main thread's
 * identity and the processor count are kept here as process-wide state.
 */
#include "Runtime/Threads/Thread.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <sched.h>
#include <unistd.h>

// Set by a run-time call, so static initialisers in other source files may run before it has its
// value.
ThreadID MainThreadHandle = pthread_self();

namespace
{
std::atomic<int> gProcessorCountOverride{0};
constexpr size_t kThreadTempAllocatorSize = 128 * 1024;
} // namespace

void SetMainThread(ThreadID id)
{
    MainThreadHandle = id;
}

bool CurrentThreadIsThread(ThreadID id)
{
    return pthread_equal(id, pthread_self()) != 0;
}

bool CurrentThreadIsMainThread()
{
    return CurrentThreadIsThread(MainThreadHandle);
}

int GetProcessorCount()
{
    int forced = gProcessorCountOverride.load();
    if (forced > 0)
        return forced;
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure; the count is then taken as 1, so callers never see zero or
    // less.
    return n > 0 ? (int)n : 1;
}

void SetProcessorCountOverride(int count)
{
    gProcessorCountOverride.store(count > 0 ? count : 0);
}

Thread::Thread() = default;

Thread::~Thread()
{
    // m_HasThread is cleared only by the join in WaitForExit, so a thread whose entry function has
    // long returned is still reported if nobody joined it.
    if (m_Running.load() || m_HasThread)
        LogMessage("***Thread was not cleaned up!***", 0, __FILE__, __LINE__, kLogModeError);
}

void* Thread::RunThreadWrapper(void* self)
{
    Thread* thread = static_cast<Thread*>(self);
    // Done on the new thread itself, before the entry function runs, and undone below after it
    // returns.
    GetMemoryManager().CreateThreadTempAllocator(kThreadTempAllocatorSize);
    void* result = thread->m_EntryPoint(thread->m_UserData);
    // Stored before m_Running is cleared, so whoever sees IsRunning turn false can already read
    // the exit value.
    thread->m_ExitValue = result;
    thread->m_Running.store(false, std::memory_order_seq_cst);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    GetMemoryManager().DestroyThreadTempAllocator();
    return result;
}

void Thread::Run(EntryFunction entry, void* userData, size_t stackSize, int processorHint)
{
    m_UserData = userData;
    m_EntryPoint = entry;
    m_QuitFlag.store(false);
    // Must be set before the thread is created: a short entry function could otherwise finish
    // first, and its false would be overwritten with true.
    m_Running.store(true);
    m_DefaultPriority = 0;

    int rc;
    if (stackSize != 0)
    {
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_attr_setstacksize(&attr, stackSize);
        rc = pthread_create(&m_Thread, &attr, RunThreadWrapper, this);
        pthread_attr_destroy(&attr);
    }
    else
        rc = pthread_create(&m_Thread, nullptr, RunThreadWrapper, this);

    if (rc != 0)
    {
        LogMessage(FormatString("Failed to create thread: %d", rc), 0, __FILE__, __LINE__, kLogModeError);
        m_Running.store(false);
        m_HasThread = false;
        return;
    }
    m_HasThread = true;

    int policy;
    sched_param param;
    // The priority the system gave the thread becomes the value for kNormalPriority and the upper
    // end for kBelowNormalPriority.
    if (pthread_getschedparam(m_Thread, &policy, &param) == 0)
        m_DefaultPriority = param.sched_priority;
    m_ProcessorHint = processorHint;

    // Applies a class chosen before Run, which UpdatePriority could only remember because there
    // was no thread yet.
    if (m_PriorityClass != kNormalPriority)
        ApplyPriority(m_PriorityClass);
}

int Thread::PriorityForClass(int priorityClass, int minPriority, int maxPriority, int defaultPriority)
{
    switch (priorityClass)
    {
    case kLowPriority:
        return minPriority;
    case kBelowNormalPriority:
        return minPriority + (defaultPriority - minPriority) / 2;
    case kNormalPriority:
        return defaultPriority;
    case kLowestPriority:
        return minPriority;
    case kHighPriority:
        return maxPriority;
    default:
        return minPriority;
    }
}

void Thread::ApplyPriority(int priorityClass)
{
    int policy;
    sched_param param;
    if (pthread_getschedparam(m_Thread, &policy, &param) != 0)
        LogMessage("pthread_getschedparam(m_Thread, &policy, &param)", 0, __FILE__, __LINE__, kLogModeError);
    int minPriority = sched_get_priority_min(policy);
    int maxPriority = sched_get_priority_max(policy);
    param.sched_priority = PriorityForClass(priorityClass, minPriority, maxPriority, m_DefaultPriority);
    if (pthread_setschedparam(m_Thread, policy, &param) != 0)
        LogMessage("pthread_setschedparam(m_Thread, policy, &param)", 0, __FILE__, __LINE__, kLogModeError);
}

void Thread::UpdatePriority(int priorityClass)
{
    if (m_Running.load() && m_HasThread && priorityClass != m_PriorityClass)
        ApplyPriority(priorityClass);
    m_PriorityClass = priorityClass;
}

void Thread::WaitForExit(bool signalQuit)
{
    if (m_Running.load() && signalQuit)
        m_QuitFlag.store(true);
    // Skipped when Run failed or the thread was already joined, since a pthread may be joined only
    // once.
    if (m_HasThread)
    {
        int rc = pthread_join(m_Thread, nullptr);
        if (rc != 0)
            LogMessage(FormatString("Error joining threads: %d", rc), 0, __FILE__, __LINE__, kLogModeError);
        m_HasThread = false;
    }
    if (m_Running.load())
        LogMessage("Thread shouldn't be running anymore", 0, __FILE__, __LINE__, kLogModeError);
    m_Running.store(false);
}

void Thread::Sleep(double seconds)
{
    float f = (float)seconds;
    // Makes the cast below round down for negative times: -0.5 becomes about -1.5 and then -1, so
    // the negative seconds are caught and the call returns at once.
    if (f < 0.0f)
        f -= 0.99999994f;
    long whole = (long)f;
    long micro = (long)((seconds - (double)whole) * 1000000.0);
    timespec request{(time_t)whole, micro * 1000};
    if (request.tv_nsec < 0 || request.tv_sec < 0)
        return;
    // nanosleep writes the remaining time back into request, so an interrupted sleep continues
    // with the rest instead of starting over.
    while (nanosleep(&request, &request) != 0 && errno == EINTR)
    {
    }
}

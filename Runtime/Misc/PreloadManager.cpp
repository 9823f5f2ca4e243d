/*
 * Runs queued loading operations on a background thread and completes them on the main thread.
 * UpdatePreloading, called every frame, starts the thread when there is work, integrates what it
 * has read and runs completion callbacks. The thread takes one operation at a time, performs it
 * and, if the operation asks for it, sleeps until the main thread has done its part. The queue
 * mutex guards the two lists and the current operation, while the perform mutex is held for the
 * whole of an operation. Since the thread may be waiting for the main thread, any main-thread wait
 * has to keep stepping.
 */
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Serialize/PersistentManager.h"
#include <atomic>
#include <chrono>

namespace
{
PreloadManager* gPreloadManager = nullptr;
LevelLoadingHooks gLevelLoadingHooks;

// Orders the memory written by one thread before the handover of m_WaitingOperation against the
// reads made by the other thread after it.
inline void FullMemoryBarrier()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
}
} // namespace

LevelLoadingHooks& GetLevelLoadingHooks()
{
    return gLevelLoadingHooks;
}

void ResetLevelLoadingHooks()
{
    gLevelLoadingHooks = LevelLoadingHooks();
}

PreloadManager::PreloadManager()
    : m_CurrentOperation(nullptr), m_WaitingOperation(nullptr), m_ThreadDomain(nullptr), m_Stopping(false)
{
    SetName("VantlePreload");
}

PreloadManager::~PreloadManager()
{
    // The thread may still be waiting on the semaphore, so it has to be gone before the semaphore
    // is closed.
    Stop();
    SemaphoreClose(m_IntegrationSemaphore);
}

// Neither starts nor wakes the thread; the next UpdatePreloadingSingleStep does that.
void PreloadManager::AddToQueue(PreloadManagerOperation* operation)
{
    Mutex::AutoLock lock(m_QueueMutex);
    operation->Retain();
    m_Queue.push_back(operation);
}

// The caller must hold the queue mutex and the queue must not be empty. The strict comparison
// keeps the earliest of equals: priorities 0, 5, 5 select index 1.
PreloadManagerOperation* PreloadManager::SelectNextOperation()
{
    size_t best = 0;
    int bestPriority = m_Queue[0]->GetPriority();
    for (size_t i = 1; i < m_Queue.size(); ++i)
    {
        const int priority = m_Queue[i]->GetPriority();
        if (priority > bestPriority)
        {
            best = i;
            bestPriority = priority;
        }
    }
    PreloadManagerOperation* operation = m_Queue[best];
    m_Queue.erase(m_Queue.begin() + best);
    return operation;
}

void* PreloadManager::ThreadLoop(void* userData)
{
    PreloadManager& self = *static_cast<PreloadManager*>(userData);
    LevelLoadingHooks& hooks = GetLevelLoadingHooks();
    if (hooks.attachThread)
        hooks.attachThread(self.m_ThreadDomain);
    self.m_ThreadDomain = nullptr;

    // Quit is looked at only between operations, so one that has begun is carried through,
    // main-thread part included.
    while (!self.IsQuitSignaled())
    {
        self.m_QueueMutex.Lock();
        if (self.m_Queue.empty())
        {
            // Checked and waited on under the queue mutex, which AddToQueue and Stop hold when they
            // wake the thread: the wake-up cannot come between the two.
            if (!self.IsQuitSignaled())
                self.m_QueueChanged.wait_for(self.m_QueueMutex, std::chrono::duration<double>(kIdlePeriod));
            self.m_QueueMutex.Unlock();
            continue;
        }
        PreloadManagerOperation* operation = self.SelectNextOperation();
        // Set under the same lock that took the operation off the queue. IsLoadingOrQueued
        // therefore finds it in one place or the other, even before the perform mutex is taken.
        self.m_CurrentOperation = operation;
        self.m_QueueMutex.Unlock();

        // Taken only after the queue mutex is released, which respects the lock order, and kept
        // during the wait for the main thread.
        self.m_PerformMutex.Lock();
        operation->Perform();
        if (operation->HasIntegrateMainThread())
        {
            // Published only once Perform has returned; the main thread picks it up in its next
            // step and signals the semaphore when done.
            self.m_WaitingOperation = operation;
            FullMemoryBarrier();
            self.m_IntegrationSemaphore.WaitForSignal();
        }
        {
            Mutex::AutoLock lock(self.m_QueueMutex);
            self.m_FinishedOperations.push_back(operation);
            self.m_CurrentOperation = nullptr;
        }
        self.m_PerformMutex.Unlock();
    }

    if (hooks.detachThread)
        hooks.detachThread();
    return nullptr;
}

int PreloadManager::GetIntegrationBudgetMs(int priorityClass)
{
    switch (priorityClass)
    {
    case kLowPriority:
        return 2;
    case kBelowNormalPriority:
        return 4;
    case kNormalPriority:
        return 10;
    case kHighPriority:
        return 50;
    default:
        return 4;
    }
}

void PreloadManager::UpdatePreloadingSingleStep()
{
    LevelLoadingHooks& hooks = GetLevelLoadingHooks();
    // The thread is started lazily, by the first step that finds work. While Stop runs, leftover
    // operations must not bring it back.
    if (!IsRunning() && !m_Stopping)
    {
        bool hasWork;
        {
            Mutex::AutoLock lock(m_QueueMutex);
            hasWork = !m_Queue.empty();
        }
        if (hasWork)
        {
            // Read on the main thread because the new thread attaches itself to this domain at the
            // start of ThreadLoop.
            m_ThreadDomain = hooks.getCurrentDomain ? hooks.getCurrentDomain() : nullptr;
            UpdatePriority(kBelowNormalPriority);
            Run(&PreloadManager::ThreadLoop, this, 0x80000, 1);
        }
    }

    if (hooks.uploadThreadedTextures)
        hooks.uploadThreadedTextures();

    // Milliseconds become seconds here: normal priority gives 10 / 1000.0 = 0.01.
    if (PersistentManager* pm = GetPersistentManagerPtr())
        pm->IntegrateThreadedObjects(GetIntegrationBudgetMs(GetPriority()) / 1000.0);

    FullMemoryBarrier();
    if (PreloadManagerOperation* waiting = m_WaitingOperation)
    {
        // Cleared before the integration and the signal. Once signalled, the thread may publish
        // its next operation, which a later clear would wipe out.
        m_WaitingOperation = nullptr;
        waiting->IntegrateMainThread();
        FullMemoryBarrier();
        m_IntegrationSemaphore.Signal();
    }

    ProcessFinishedOperations();

    // An operation queued while the loading thread is idle starts now rather than at its next look at
    // the queue; at the end of the step, so that this step never also runs the operation's main part.
    Mutex::AutoLock lock(m_QueueMutex);
    if (!m_Queue.empty())
        m_QueueChanged.notify_all();
}

void PreloadManager::ProcessFinishedOperations()
{
    std::vector<PreloadManagerOperation*> finished;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        // The list is swapped out so that callbacks run without the queue mutex and may queue
        // further operations.
        finished.swap(m_FinishedOperations);
    }
    for (PreloadManagerOperation* operation : finished)
    {
        operation->InvokeCoroutineCallback();
        // Drops the reference taken by AddToQueue, after the callback because the operation may
        // not outlive it.
        operation->Release();
    }
}

namespace
{
bool gCompletesEachFrame = false;
}

void PreloadManager::SetCompletesEachFrame(bool completes)
{
    gCompletesEachFrame = completes;
}

// A single synchronous operation, queued or running, makes this call finish everything, including
// operations of higher or lower priority.
void PreloadManager::UpdatePreloading()
{
    bool synchronous = gCompletesEachFrame;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        for (PreloadManagerOperation* operation : m_Queue)
            synchronous |= operation->CompletesSynchronously();
        if (m_CurrentOperation)
            synchronous |= m_CurrentOperation->CompletesSynchronously();
    }
    if (synchronous)
        WaitForAllAsyncOperationsToComplete();
    else
        UpdatePreloadingSingleStep();
}

void PreloadManager::WaitForAllAsyncOperationsToComplete()
{
    // Operations queued by callbacks during the loop prolong it. It must run on the main thread,
    // as its steps do the integration that the loading thread waits for.
    while (IsLoadingOrQueued())
    {
        UpdatePreloadingSingleStep();
        PersistentManager* pm = GetPersistentManagerPtr();
        // Sleeps 20 ms only if no objects are ready to integrate; otherwise the next step follows
        // at once.
        if (pm == nullptr || !pm->HasThreadedObjectsToIntegrate())
            Thread::Sleep(0.02);
    }
}

bool PreloadManager::IsPerforming()
{
    // Also true while LockPreloading holds the mutex, not just during an operation.
    return m_PerformMutex.IsLocked();
}

bool PreloadManager::IsLoadingOrQueued()
{
    if (IsPerforming())
        return true;
    Mutex::AutoLock lock(m_QueueMutex);
    return m_CurrentOperation != nullptr || !m_Queue.empty();
}

void PreloadManager::Stop()
{
    m_Stopping = true;
    SignalQuit();
    {
        Mutex::AutoLock lock(m_QueueMutex);
        m_QueueChanged.notify_all();
    }
    // Joining straight away could deadlock, because the current operation may need its main-thread
    // part before the thread can see the quit signal.
    while (IsRunning())
    {
        UpdatePreloadingSingleStep();
        Thread::Sleep(0.01);
    }
    WaitForExit(true);
    // Lets a later step start the thread again, so the manager stays usable after a stop.
    m_Stopping = false;
    ProcessFinishedOperations();
    {
        Mutex::AutoLock lock(m_QueueMutex);
        // These operations never ran, so their callbacks are cleaned up rather than invoked, and
        // the queue's reference is dropped.
        for (PreloadManagerOperation* operation : m_Queue)
        {
            operation->CleanupCoroutineCallback();
            operation->Release();
        }
        m_Queue.clear();
        m_FinishedOperations.clear();
    }
    m_ThreadDomain = nullptr;
}

// Blocks new operations from being performed until UnlockPreloading. It polls every 4 ms instead
// of blocking, since the holder may be waiting for a main-thread step.
void PreloadManager::LockPreloading()
{
    while (!m_PerformMutex.TryLock())
    {
        UpdatePreloadingSingleStep();
        Thread::Sleep(0.004);
    }
}

void PreloadManager::UnlockPreloading()
{
    m_PerformMutex.Unlock();
}

// Creates the manager on first use, and again if it is called after DeletePreloadManager. Shutdown
// code that must not revive it uses the pointer form.
PreloadManager& GetPreloadManager()
{
    if (gPreloadManager == nullptr)
        gPreloadManager = VANTLE_NEW(PreloadManager, kMemDefault)();
    return *gPreloadManager;
}

PreloadManager* GetPreloadManagerPtr()
{
    return gPreloadManager;
}

void DeletePreloadManager()
{
    if (gPreloadManager == nullptr)
        return;
    VANTLE_DELETE(gPreloadManager, kMemDefault);
    gPreloadManager = nullptr;
}

void StopPreloadManager()
{
    if (gPreloadManager)
        gPreloadManager->Stop();
}

bool IsAsyncLoadingInProgress()
{
    // Goes through the creating accessor, so merely asking brings a manager into being.
    return GetPreloadManager().IsLoadingOrQueued();
}

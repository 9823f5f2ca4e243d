#pragma once

#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include <condition_variable>
#include <vector>

class PreloadLevelOperation;

// An operation that the preload manager performs on its loading thread, optionally followed by a
// main-thread part during which the loading thread waits.
class PreloadManagerOperation : public AsyncOperation
{
public:
    PreloadManagerOperation() : m_Priority(0), m_Done(false), m_Progress(0.0f) {}

    bool IsDone() override { return m_Done; }
    float GetProgress() override { return m_Progress; }
    int GetPriority() override { return m_Priority; }
    void SetPriority(int priority) override { m_Priority = priority; }

    virtual void Perform() = 0;
    virtual void IntegrateMainThread() {}
    virtual bool HasIntegrateMainThread() { return false; }
    // True: the next per-frame update completes every queued operation before the frame goes on.
    virtual bool CompletesSynchronously() { return false; }

protected:
    ~PreloadManagerOperation() override {}

    int m_Priority;
    volatile bool m_Done;
    float m_Progress;
};

// The loading thread "VantlePreload" and its queue. Operations run one at a time, highest priority
// first and the earliest queued among equals; the main thread integrates what the thread read within
// a per-frame budget chosen by the background-loading priority.
//
// Lock order: the perform mutex, then the queue mutex.
class PreloadManager : public Thread
{
public:
    PreloadManager();
    ~PreloadManager();

    // Takes a queue reference that the main thread drops once the operation is finished.
    void AddToQueue(PreloadManagerOperation* operation);
    void UpdatePreloading();
    void UpdatePreloadingSingleStep();
    void WaitForAllAsyncOperationsToComplete();
    bool IsLoadingOrQueued();
    bool IsPerforming();
    void Stop();
    void LockPreloading();
    void UnlockPreloading();
    void SetBackgroundLoadingPriority(int priorityClass) { UpdatePriority(priorityClass); }
    int GetBackgroundLoadingPriority() const { return GetPriority(); }

    // Queues a level load; the caller owns the returned reference.
    PreloadLevelOperation* LoadLevel(const std::string& levelPath, const std::string& sharedAssetsPath,
                                     int levelIndex, int loadMode, bool completesSynchronously);

    // The integration budget in milliseconds for a priority class.
    static int GetIntegrationBudgetMs(int priorityClass);
    static constexpr double kIdlePeriod = 0.1;
    // True: every per-frame update completes what is queued, as a synchronous operation does.
    static void SetCompletesEachFrame(bool completes);

private:
    static void* ThreadLoop(void* userData);
    PreloadManagerOperation* SelectNextOperation();
    void ProcessFinishedOperations();

    Semaphore m_IntegrationSemaphore;
    Mutex m_QueueMutex;
    // Wakes the idle loading thread at the end of a main-thread step that finds operations queued, and
    // when the thread is asked to quit; the thread also looks at the queue every kIdlePeriod.
    std::condition_variable_any m_QueueChanged;
    Mutex m_PerformMutex;
    std::vector<PreloadManagerOperation*> m_Queue;
    std::vector<PreloadManagerOperation*> m_FinishedOperations;
    PreloadManagerOperation* m_CurrentOperation;
    PreloadManagerOperation* volatile m_WaitingOperation;
    void* m_ThreadDomain;
    // Set while Stop runs: its steps must not start the thread again.
    bool m_Stopping;
};

PreloadManager& GetPreloadManager();
PreloadManager* GetPreloadManagerPtr();
void DeletePreloadManager();
void StopPreloadManager();
bool IsAsyncLoadingInProgress();

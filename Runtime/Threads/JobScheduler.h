#pragma once

#include "Runtime/Threads/Semaphore.h"

#include <atomic>
#include <cstdint>

class Thread;
struct JobGroup;
struct JobInfo;

typedef void* (*JobFunc)(void* userData);

// A small pool of worker threads running short jobs grouped into job groups.
// Pattern: id = BeginGroup(p); SubmitJob(id, ...) per item; WaitForGroup(id).
class JobScheduler
{
public:
    static constexpr int kGroupCount = 4;

    JobScheduler(int workerCount, int groupCount = kGroupCount, int processorHintBase = -1);
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    int BeginGroup(int priority);
    bool SubmitJob(int groupID, JobFunc func, void* userData, void** result, int extra = 1);
    void WaitForGroup(int groupID);
    int GetWorkerCount() const { return m_ThreadCount; }

private:
    static void* WorkLoop(void* data);
    void Lock();
    void Unlock();
    JobInfo* TakeNextJobLocked(bool claimed);
    static void RunJob(JobInfo* job);
    void ReleaseJobLocked(JobInfo* job);
    bool TryClaim();
    void WakeWorkerIfNeeded();
    bool WakeSleepingWorker();
    bool WaitForWork();

    JobGroup* m_Groups;
    int m_GroupCount;
    int m_ThreadCount;
    Thread* m_Threads;
    JobInfo* m_FreeJobs = nullptr; // finished job records, linked through next
    uint32_t m_NextJobSequence = 0;
    std::atomic<bool> m_Quit{false};

    // Guards the groups, their lists, the free records and the sequence counter: 0 free, 1 held,
    // 2 held with threads asleep on it.
    alignas(64) std::atomic<int> m_LockState{0};
    // Pending jobs that no worker has claimed yet (never more than are pending): an idle worker claims
    // one before it takes the lock, any other taker uses one up when there is one.
    alignas(64) std::atomic<int> m_Unclaimed{0};
    // Workers asleep on m_Wake (or about to be) that nobody has signalled yet.
    std::atomic<int> m_Sleepers{0};
    // Workers signalled awake that have not yet started looking for jobs.
    std::atomic<int> m_Waking{0};
    Semaphore m_Wake;
};

void CreateJobScheduler();
void DestroyJobScheduler();
JobScheduler& GetJobScheduler();
bool HasJobScheduler();

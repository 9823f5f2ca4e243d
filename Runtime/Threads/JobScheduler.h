#pragma once

#include "Runtime/Threads/Semaphore.h"

#include <atomic>
#include <cstdint>

class Thread;
struct JobGroup;
struct JobInfo;

typedef void* (*JobFunc)(void* userData);

// One job for SubmitJobs.
struct JobDesc
{
    JobFunc func;
    void* userData;
    void** result;
    int extra;
    int preferredThread;
};

// A small pool of worker threads running short jobs grouped into job groups.
// Pattern: id = BeginGroup(p); SubmitJob(id, ...) per item; WaitForGroup(id).
//
// Threads are numbered for a scheduler: 1 to the worker count for its workers, 0 for every other thread.
// A job may name the thread it prefers (typically the one that ran the same work last time, whose cache
// still holds its data): that thread takes it first; a thread with nothing of its own or unassigned to
// run takes it from the thread with the most waiting.
class JobScheduler
{
public:
    static constexpr int kGroupCount = 4;
    static constexpr int kAnyThread = -1;

    JobScheduler(int workerCount, int groupCount = kGroupCount, int processorHintBase = -1);
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    int BeginGroup(int priority);
    bool SubmitJob(int groupID, JobFunc func, void* userData, void** result, int extra = 1,
                   int preferredThread = kAnyThread);
    // Queues the jobs in order under one lock, as SubmitJob would one by one but cheaper while workers are
    // taking jobs. Returns how many were queued (or run, without workers); fewer only when a record could
    // not be allocated, 0 for a bad group ID.
    int SubmitJobs(int groupID, const JobDesc* jobs, int count);
    void WaitForGroup(int groupID);
    int GetWorkerCount() const { return m_ThreadCount; }
    // The calling thread's number for this scheduler (0 unless it is one of its workers).
    int GetCurrentThreadIndex() const;

private:
    static void* WorkLoop(void* data);
    void Lock();
    void Unlock();
    JobInfo* TakeNextJobLocked(bool claimed, int self);
    JobInfo* TakeFromGroupLocked(JobGroup& group, int self);
    static void RunJob(JobInfo* job);
    void ReleaseJobLocked(JobInfo* job);
    JobInfo* NewJobRecordLocked();
    bool TryClaim();
    void WakeWorkerIfNeeded();
    bool WakeSleepingWorker();
    bool WaitForWork();

    JobGroup* m_Groups;
    int m_GroupCount;
    int m_ThreadCount;
    Thread* m_Threads;
    JobInfo** m_FreeJobs = nullptr; // finished job records
    int m_FreeCount = 0;
    int m_FreeCapacity = 0;
    int m_RecordCount = 0; // records made, free or in use
    uint32_t m_NextJobSequence = 0;
    std::atomic<bool> m_Quit{false};
    std::atomic<int> m_StartedWorkers{0};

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

#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

#include <atomic>
#include <chrono>
#include <new>
#include <sched.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct JobInfo
{
    JobInfo* prev = nullptr;
    JobInfo* next = nullptr;
    JobFunc func = nullptr;
    void* userData = nullptr;
    void** result = nullptr;
    int extra = 0;
    int group = 0;
    uint32_t sequence = 0;
};

namespace
{
// A doubly linked list of jobs in submission order.
struct JobList
{
    JobInfo* head = nullptr;
    JobInfo* tail = nullptr;

    bool empty() const { return head == nullptr; }
    void push_back(JobInfo* job)
    {
        job->prev = tail;
        job->next = nullptr;
        if (tail)
            tail->next = job;
        else
            head = job;
        tail = job;
    }
    void erase(JobInfo* job)
    {
        (job->prev ? job->prev->next : head) = job->next;
        (job->next ? job->next->prev : tail) = job->prev;
        job->prev = job->next = nullptr;
    }
    void clear()
    {
        while (head)
        {
            JobInfo* job = head;
            erase(job);
            delete job;
        }
    }
};

JobScheduler* gJobScheduler = nullptr;

// Waking a sleeping thread costs tens of microseconds, on the thread that signals too: a worker that ran
// out of jobs, and a caller waiting for the last ones, first poll for about that long.
constexpr double kSpinSeconds = 0.0005;

void CpuRelax()
{
#if defined(__SSE2__)
    _mm_pause();
#endif
}

// Polls ready() with the processor's pause first, then gives the processor to other threads between
// polls; false when the polling time ran out.
template <class Ready> bool PollFor(Ready ready)
{
    const auto start = std::chrono::steady_clock::now();
    const auto yieldFrom = start + std::chrono::duration<double>(kSpinSeconds * 0.1);
    const auto end = start + std::chrono::duration<double>(kSpinSeconds);
    bool yielding = false;
    for (int polls = 1;; ++polls)
    {
        if (ready())
            return true;
        if (yielding)
            sched_yield();
        else
            CpuRelax();
        if ((polls & 31) == 0)
        {
            const auto now = std::chrono::steady_clock::now();
            if (now >= end)
                return false;
            yielding = now >= yieldFrom;
        }
    }
}

void SpinThenWait(Semaphore& semaphore)
{
    if (!PollFor([&semaphore] { return semaphore.TryWaitForSignal(); }))
        semaphore.WaitForSignal();
}
} // namespace

struct JobGroup
{
    bool free = true;
    int16_t priority = 0;
    JobList pending;
    JobList running;
    Semaphore done;
};

JobScheduler::JobScheduler(int workerCount, int groupCount, int processorHintBase)
    : m_GroupCount(groupCount), m_ThreadCount(workerCount > 0 ? workerCount : 0), m_Threads(nullptr)
{
    m_Groups = new JobGroup[m_GroupCount];
    if (m_ThreadCount > 0)
    {
        m_Threads = new Thread[m_ThreadCount];
        for (int i = 0; i < m_ThreadCount; ++i)
        {
            m_Threads[i].SetName("VantleWorker");
            m_Threads[i].Run(WorkLoop, this, 0, processorHintBase >= 0 ? processorHintBase + i : -1);
        }
    }
}

JobScheduler::~JobScheduler()
{
    if (m_ThreadCount > 0)
    {
        m_Quit.store(true);
        for (int i = 0; i < m_ThreadCount; ++i)
            m_Wake.Signal();
        for (int i = 0; i < m_ThreadCount; ++i)
            m_Threads[i].WaitForExit(true);
        delete[] m_Threads;
    }
    for (int i = 0; i < m_GroupCount; ++i)
    {
        m_Groups[i].pending.clear();
        m_Groups[i].running.clear();
    }
    delete[] m_Groups;
    while (JobInfo* job = m_FreeJobs)
    {
        m_FreeJobs = job->next;
        delete job;
    }
}

// The lock is held only for a few list operations: a thread that finds it taken polls a little before
// it sleeps on it.
void JobScheduler::Lock()
{
    for (int polls = 0; polls < 2000; ++polls)
    {
        int expected = 0;
        if (m_LockState.load(std::memory_order_relaxed) == 0 &&
            m_LockState.compare_exchange_weak(expected, 1, std::memory_order_acquire,
                                              std::memory_order_relaxed))
            return;
        CpuRelax();
    }
    while (m_LockState.exchange(2, std::memory_order_acquire) != 0)
        m_LockState.wait(2, std::memory_order_relaxed);
}

void JobScheduler::Unlock()
{
    if (m_LockState.exchange(0, std::memory_order_release) == 2)
        m_LockState.notify_one();
}

int JobScheduler::BeginGroup(int priority)
{
    Lock();
    for (int i = 0; i < m_GroupCount; ++i)
    {
        if (m_Groups[i].free)
        {
            m_Groups[i].priority = (int16_t)priority;
            m_Groups[i].free = false;
            Unlock();
            return i;
        }
    }
    Unlock();
    LogMessage("JobScheduler: too many job groups", 0, __FILE__, __LINE__, kLogModeError);
    return -1;
}

bool JobScheduler::SubmitJob(int groupID, JobFunc func, void* userData, void** result, int extra)
{
    if (m_ThreadCount <= 0)
    {
        void* value = func(userData);
        if (result)
            *result = value;
        return true;
    }
    if (groupID < 0 || groupID >= m_GroupCount)
    {
        LogMessage("Invalid job group ID", 0, __FILE__, __LINE__, kLogModeError);
        return false;
    }
    Lock();
    // Finished records are kept for later jobs: no allocation per job once the pool has grown.
    JobInfo* job = m_FreeJobs;
    if (job)
        m_FreeJobs = job->next;
    else if (!(job = new (std::nothrow) JobInfo))
    {
        Unlock();
        return false;
    }
    job->prev = job->next = nullptr;
    job->func = func;
    job->userData = userData;
    job->result = result;
    job->extra = extra;
    job->group = groupID;
    job->sequence = m_NextJobSequence++;
    m_Groups[groupID].pending.push_back(job);
    m_Unclaimed.fetch_add(1);
    Unlock();
    // Idle workers poll for unclaimed jobs; sleeping ones are woken while there are more unclaimed jobs
    // than workers on their way (a woken worker wakes the next on the same terms).
    WakeWorkerIfNeeded();
    return true;
}

bool JobScheduler::TryClaim()
{
    int unclaimed = m_Unclaimed.load(std::memory_order_relaxed);
    while (unclaimed > 0)
    {
        if (m_Unclaimed.compare_exchange_weak(unclaimed, unclaimed - 1))
            return true;
    }
    return false;
}

void JobScheduler::WakeWorkerIfNeeded()
{
    if (m_Sleepers.load() > 0 && m_Waking.load() < m_Unclaimed.load())
        WakeSleepingWorker();
}

bool JobScheduler::WakeSleepingWorker()
{
    m_Waking.fetch_add(1);
    int sleepers = m_Sleepers.load();
    while (sleepers > 0)
    {
        if (m_Sleepers.compare_exchange_weak(sleepers, sleepers - 1))
        {
            m_Wake.Signal();
            return true;
        }
    }
    m_Waking.fetch_sub(1);
    return false;
}

// True when the worker claimed a job.
bool JobScheduler::WaitForWork()
{
    bool claimed = false;
    if (PollFor([this, &claimed]
                { return (claimed = TryClaim()) || m_Quit.load(std::memory_order_relaxed); }))
        return claimed;
    // Counted as asleep before the last look for jobs: a job submitted after that look sees the count
    // and signals.
    m_Sleepers.fetch_add(1);
    if (m_Unclaimed.load() > 0 || m_Quit.load())
    {
        int sleepers = m_Sleepers.load();
        while (sleepers > 0)
        {
            if (m_Sleepers.compare_exchange_weak(sleepers, sleepers - 1))
                return false;
        }
        // A submitter took the count for a wake-up: its signal is on its way.
    }
    m_Wake.WaitForSignal();
    if (m_Quit.load())
        return false;
    m_Waking.fetch_sub(1);
    if (!TryClaim())
        return false;
    WakeWorkerIfNeeded();
    return true;
}

// claimed: the caller claimed a job beforehand; otherwise a job taken uses up an unclaimed one if any.
JobInfo* JobScheduler::TakeNextJobLocked(bool claimed)
{
    JobInfo* chosen = nullptr;
    for (int i = 0; i < m_GroupCount; ++i)
    {
        JobInfo* candidate = m_Groups[i].pending.head;
        if (!candidate)
            continue;
        if (!chosen)
        {
            chosen = candidate;
            continue;
        }
        int chosenPriority = m_Groups[chosen->group].priority;
        int candidatePriority = m_Groups[i].priority;
        if (candidatePriority > chosenPriority ||
            (candidatePriority == chosenPriority && (int32_t)(candidate->sequence - chosen->sequence) < 0))
            chosen = candidate;
    }
    if (chosen)
    {
        JobGroup& group = m_Groups[chosen->group];
        group.pending.erase(chosen);
        group.running.push_back(chosen);
        if (!claimed)
            TryClaim();
    }
    return chosen;
}

void JobScheduler::RunJob(JobInfo* job)
{
    void* value = job->func(job->userData);
    if (job->result)
    {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        *job->result = value;
    }
}

void JobScheduler::ReleaseJobLocked(JobInfo* job)
{
    JobGroup& group = m_Groups[job->group];
    group.running.erase(job);
    group.done.Signal();
    job->next = m_FreeJobs;
    m_FreeJobs = job;
}

void* JobScheduler::WorkLoop(void* data)
{
    JobScheduler* scheduler = static_cast<JobScheduler*>(data);
    while (!scheduler->m_Quit.load())
    {
        if (!scheduler->WaitForWork())
            continue;
        scheduler->Lock();
        JobInfo* job = scheduler->TakeNextJobLocked(true);
        scheduler->Unlock();
        // A finished job is released and the next one taken under the same lock.
        while (job)
        {
            RunJob(job);
            scheduler->Lock();
            scheduler->ReleaseJobLocked(job);
            job = scheduler->m_Quit.load(std::memory_order_relaxed) ? nullptr
                                                                    : scheduler->TakeNextJobLocked(false);
            scheduler->Unlock();
        }
    }
    return nullptr;
}

void JobScheduler::WaitForGroup(int groupID)
{
    if (groupID < 0 || groupID >= m_GroupCount)
    {
        LogMessage("Invalid job group ID", 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    JobGroup& group = m_Groups[groupID];
    Lock();
    if (m_ThreadCount > 0)
    {
        while (JobInfo* job = group.pending.head)
        {
            group.pending.erase(job);
            group.running.push_back(job);
            TryClaim();
            Unlock();
            RunJob(job);
            Lock();
            ReleaseJobLocked(job);
        }
        while (!group.running.empty())
        {
            Unlock();
            SpinThenWait(group.done);
            Lock();
        }
    }
    // Every job of the group has signalled by now; the signals nobody waited for are dropped.
    while (group.done.TryWaitForSignal())
    {
    }
    group.free = true;
    Unlock();
}

void CreateJobScheduler()
{
    if (gJobScheduler)
        return;
    gJobScheduler = new JobScheduler(GetProcessorCount() - 1, JobScheduler::kGroupCount, -1);
}

void DestroyJobScheduler()
{
    delete gJobScheduler;
    gJobScheduler = nullptr;
}

JobScheduler& GetJobScheduler()
{
    return *gJobScheduler;
}

bool HasJobScheduler()
{
    return gJobScheduler != nullptr;
}

#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Mutex.h"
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

// Created at static initialisation, before any scheduler exists.
Mutex gJobMutex;
Semaphore gJobSemaphore;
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

// The job mutex is held only for a few list operations: a thread that finds it taken polls a little
// before it sleeps.
void LockJobMutex()
{
    for (int polls = 0; polls < 2000; ++polls)
    {
        if (gJobMutex.TryLock())
            return;
        CpuRelax();
    }
    gJobMutex.Lock();
}

struct JobLock
{
    JobLock() { LockJobMutex(); }
    ~JobLock() { gJobMutex.Unlock(); }
    JobLock(const JobLock&) = delete;
    JobLock& operator=(const JobLock&) = delete;
};

void SpinThenWait(Semaphore& semaphore)
{
    // Polls with the processor's pause first, then gives the processor to other threads between polls.
    const auto start = std::chrono::steady_clock::now();
    const auto yieldFrom = start + std::chrono::duration<double>(kSpinSeconds * 0.1);
    const auto end = start + std::chrono::duration<double>(kSpinSeconds);
    bool yielding = false;
    for (int polls = 1;; ++polls)
    {
        if (semaphore.TryWaitForSignal())
            return;
        if (yielding)
            sched_yield();
        else
            CpuRelax();
        if ((polls & 31) == 0)
        {
            const auto now = std::chrono::steady_clock::now();
            if (now >= end)
                break;
            yielding = now >= yieldFrom;
        }
    }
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
        m_Quit = true;
        std::atomic_thread_fence(std::memory_order_seq_cst);
        for (int i = 0; i < m_ThreadCount; ++i)
            gJobSemaphore.Signal();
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

int JobScheduler::BeginGroup(int priority)
{
    JobLock lock;
    for (int i = 0; i < m_GroupCount; ++i)
    {
        if (m_Groups[i].free)
        {
            m_Groups[i].priority = (int16_t)priority;
            m_Groups[i].free = false;
            return i;
        }
    }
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
    {
        JobLock lock;
        // Finished records are kept for later jobs: no allocation per job once the pool has grown.
        JobInfo* job = m_FreeJobs;
        if (job)
            m_FreeJobs = job->next;
        else if (!(job = new (std::nothrow) JobInfo))
            return false;
        job->prev = job->next = nullptr;
        job->func = func;
        job->userData = userData;
        job->result = result;
        job->extra = extra;
        job->group = groupID;
        job->sequence = m_NextJobSequence++;
        m_Groups[groupID].pending.push_back(job);
    }
    gJobSemaphore.Signal();
    return true;
}

JobInfo* JobScheduler::FetchNextJob()
{
    JobLock lock;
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
    }
    return chosen;
}

void JobScheduler::ProcessJob(JobInfo* job)
{
    void* value = job->func(job->userData);
    if (job->result)
    {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        *job->result = value;
    }
    JobLock lock;
    JobGroup& group = m_Groups[job->group];
    group.running.erase(job);
    group.done.Signal();
    job->next = m_FreeJobs;
    m_FreeJobs = job;
}

void* JobScheduler::WorkLoop(void* data)
{
    JobScheduler* scheduler = static_cast<JobScheduler*>(data);
    while (true)
    {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (scheduler->m_Quit)
            break;
        if (JobInfo* job = scheduler->FetchNextJob())
            scheduler->ProcessJob(job);
        SpinThenWait(gJobSemaphore);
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
    LockJobMutex();
    if (m_ThreadCount > 0)
    {
        while (JobInfo* job = group.pending.head)
        {
            group.pending.erase(job);
            group.running.push_back(job);
            gJobMutex.Unlock();
            // The job's wake-up signal, so that no worker makes an idle pass for it.
            gJobSemaphore.TryWaitForSignal();
            ProcessJob(job);
            LockJobMutex();
        }
        while (!group.running.empty())
        {
            gJobMutex.Unlock();
            SpinThenWait(group.done);
            LockJobMutex();
        }
    }
    // Every job of the group has signalled by now; the signals nobody waited for are dropped.
    while (group.done.TryWaitForSignal())
    {
    }
    group.free = true;
    gJobMutex.Unlock();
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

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
// A list of jobs in submission order, taken from the front. Records are written by the thread that
// submits them and read by the one that runs them: a list operation touches no other record.
struct JobList
{
    JobInfo* head = nullptr;
    JobInfo* tail = nullptr;

    void push_back(JobInfo* job)
    {
        job->next = nullptr;
        (tail ? tail->next : head) = job;
        tail = job;
    }
    JobInfo* pop_front()
    {
        JobInfo* job = head;
        head = job->next;
        if (!head)
            tail = nullptr;
        return job;
    }
    void clear()
    {
        while (head)
            delete pop_front();
    }
};

// Pending jobs of one kind: those that prefer no thread, or those that prefer one thread.
struct PendingList
{
    JobList jobs;
    int count = 0;
};

JobScheduler* gJobScheduler = nullptr;
// The scheduler the calling thread works for, and its number there.
thread_local const JobScheduler* t_WorkerOf = nullptr;
thread_local int t_WorkerIndex = 0;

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
    int pending = 0; // jobs in shared and in preferred
    PendingList shared;
    PendingList* preferred = nullptr; // one list per thread number
    int running = 0;                  // jobs taken by a thread and not yet finished
    Semaphore done;

    void ClearLists(int threads)
    {
        shared.jobs.clear();
        for (int t = 0; t < threads; ++t)
            preferred[t].jobs.clear();
    }
};

namespace
{
// The job a thread would take from a group: its own oldest (rank 2), else the oldest that prefers no
// thread (1), else the oldest of the thread with the most waiting (0).
struct Candidate
{
    JobInfo* job = nullptr;
    PendingList* from = nullptr;
    int rank = 0;
};

Candidate PeekGroup(JobGroup& group, int self, int threads)
{
    if (group.pending == 0)
        return {};
    PendingList& own = group.preferred[self];
    if (own.count)
        return {own.jobs.head, &own, 2};
    if (group.shared.count)
        return {group.shared.jobs.head, &group.shared, 1};
    PendingList* most = nullptr;
    for (int t = 0; t < threads; ++t)
        if (group.preferred[t].count > (most ? most->count : 0))
            most = &group.preferred[t];
    return {most->jobs.head, most, 0};
}

void TakeCandidate(JobGroup& group, const Candidate& candidate)
{
    candidate.from->jobs.pop_front();
    --candidate.from->count;
    --group.pending;
}
} // namespace

JobScheduler::JobScheduler(int workerCount, int groupCount, int processorHintBase)
    : m_GroupCount(groupCount), m_ThreadCount(workerCount > 0 ? workerCount : 0), m_Threads(nullptr)
{
    m_Groups = new JobGroup[m_GroupCount];
    for (int i = 0; i < m_GroupCount; ++i)
        m_Groups[i].preferred = new PendingList[m_ThreadCount + 1];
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
        m_Groups[i].ClearLists(m_ThreadCount + 1);
        delete[] m_Groups[i].preferred;
    }
    delete[] m_Groups;
    for (int i = 0; i < m_FreeCount; ++i)
        delete m_FreeJobs[i];
    delete[] m_FreeJobs;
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

int JobScheduler::GetCurrentThreadIndex() const
{
    return t_WorkerOf == this ? t_WorkerIndex : 0;
}

bool JobScheduler::SubmitJob(int groupID, JobFunc func, void* userData, void** result, int extra,
                             int preferredThread)
{
    const JobDesc job = {func, userData, result, extra, preferredThread};
    return SubmitJobs(groupID, &job, 1) == 1;
}

int JobScheduler::SubmitJobs(int groupID, const JobDesc* jobs, int count)
{
    if (m_ThreadCount <= 0)
    {
        for (int i = 0; i < count; ++i)
        {
            void* value = jobs[i].func(jobs[i].userData);
            if (jobs[i].result)
                *jobs[i].result = value;
        }
        return count;
    }
    if (groupID < 0 || groupID >= m_GroupCount)
    {
        LogMessage("Invalid job group ID", 0, __FILE__, __LINE__, kLogModeError);
        return 0;
    }
    JobGroup& group = m_Groups[groupID];
    int queued = 0;
    Lock();
    for (; queued < count; ++queued)
    {
        // Finished records are kept for later jobs: no allocation per job once the pool has grown. They
        // are stacked in an array, not linked through the records: taking a few reads one line or two,
        // not each record one after the other.
        JobInfo* job = m_FreeCount > 0 ? m_FreeJobs[--m_FreeCount] : NewJobRecordLocked();
        if (!job)
            break;
        const JobDesc& desc = jobs[queued];
        job->next = nullptr;
        job->func = desc.func;
        job->userData = desc.userData;
        job->result = desc.result;
        job->extra = desc.extra;
        job->group = groupID;
        job->sequence = m_NextJobSequence++;
        PendingList& list = desc.preferredThread >= 0 && desc.preferredThread <= m_ThreadCount
                                ? group.preferred[desc.preferredThread]
                                : group.shared;
        list.jobs.push_back(job);
        ++list.count;
        ++group.pending;
    }
    if (queued > 0)
        m_Unclaimed.fetch_add(queued);
    Unlock();
    // Idle workers poll for unclaimed jobs; sleeping ones are woken while there are more unclaimed jobs
    // than workers on their way (a woken worker wakes the next on the same terms).
    if (queued > 0)
        WakeWorkerIfNeeded();
    return queued;
}

// A new record, with room kept for it among the free ones (so a release never allocates); null when
// memory ran out.
JobInfo* JobScheduler::NewJobRecordLocked()
{
    if (m_RecordCount == m_FreeCapacity)
    {
        const int capacity = m_FreeCapacity ? m_FreeCapacity * 2 : 64;
        JobInfo** larger = new (std::nothrow) JobInfo*[capacity];
        if (!larger)
            return nullptr;
        for (int i = 0; i < m_FreeCount; ++i)
            larger[i] = m_FreeJobs[i];
        delete[] m_FreeJobs;
        m_FreeJobs = larger;
        m_FreeCapacity = capacity;
    }
    JobInfo* job = new (std::nothrow) JobInfo;
    if (job)
        ++m_RecordCount;
    return job;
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

// Groups of higher priority first; within a priority the thread's own jobs, then unassigned ones, then
// another thread's, older before newer. claimed: the caller claimed a job beforehand; otherwise a job
// taken uses up an unclaimed one if any.
JobInfo* JobScheduler::TakeNextJobLocked(bool claimed, int self)
{
    Candidate chosen;
    int chosenGroup = -1;
    for (int i = 0; i < m_GroupCount; ++i)
    {
        const Candidate candidate = PeekGroup(m_Groups[i], self, m_ThreadCount + 1);
        if (!candidate.job)
            continue;
        if (chosen.job)
        {
            const int chosenPriority = m_Groups[chosenGroup].priority;
            const int candidatePriority = m_Groups[i].priority;
            if (candidatePriority < chosenPriority)
                continue;
            if (candidatePriority == chosenPriority &&
                (candidate.rank < chosen.rank ||
                 (candidate.rank == chosen.rank &&
                  (int32_t)(candidate.job->sequence - chosen.job->sequence) >= 0)))
                continue;
        }
        chosen = candidate;
        chosenGroup = i;
    }
    if (chosen.job)
    {
        JobGroup& group = m_Groups[chosenGroup];
        TakeCandidate(group, chosen);
        ++group.running;
        if (!claimed)
            TryClaim();
    }
    return chosen.job;
}

JobInfo* JobScheduler::TakeFromGroupLocked(JobGroup& group, int self)
{
    const Candidate candidate = PeekGroup(group, self, m_ThreadCount + 1);
    if (candidate.job)
        TakeCandidate(group, candidate);
    return candidate.job;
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
    --group.running;
    group.done.Signal();
    m_FreeJobs[m_FreeCount++] = job;
}

void* JobScheduler::WorkLoop(void* data)
{
    JobScheduler* scheduler = static_cast<JobScheduler*>(data);
    t_WorkerOf = scheduler;
    t_WorkerIndex = scheduler->m_StartedWorkers.fetch_add(1) + 1;
    const int self = t_WorkerIndex;
    while (!scheduler->m_Quit.load())
    {
        if (!scheduler->WaitForWork())
            continue;
        scheduler->Lock();
        JobInfo* job = scheduler->TakeNextJobLocked(true, self);
        scheduler->Unlock();
        // A finished job is released and the next one taken under the same lock.
        while (job)
        {
            RunJob(job);
            scheduler->Lock();
            scheduler->ReleaseJobLocked(job);
            job = scheduler->m_Quit.load(std::memory_order_relaxed)
                      ? nullptr
                      : scheduler->TakeNextJobLocked(false, self);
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
    const int self = GetCurrentThreadIndex();
    Lock();
    if (m_ThreadCount > 0)
    {
        while (JobInfo* job = TakeFromGroupLocked(group, self))
        {
            ++group.running;
            TryClaim();
            Unlock();
            RunJob(job);
            Lock();
            ReleaseJobLocked(job);
        }
        while (group.running > 0)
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

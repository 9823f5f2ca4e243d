#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

#include <atomic>
#include <new>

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
}

int JobScheduler::BeginGroup(int priority)
{
    Mutex::AutoLock lock(gJobMutex);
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
    JobInfo* job = new (std::nothrow) JobInfo;
    if (!job)
        return false;
    {
        Mutex::AutoLock lock(gJobMutex);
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
    Mutex::AutoLock lock(gJobMutex);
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
    Mutex::AutoLock lock(gJobMutex);
    JobGroup& group = m_Groups[job->group];
    group.running.erase(job);
    group.done.Signal();
    delete job;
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
        gJobSemaphore.WaitForSignal();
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
    gJobMutex.Lock();
    if (m_ThreadCount > 0)
    {
        while (JobInfo* job = group.pending.head)
        {
            group.pending.erase(job);
            group.running.push_back(job);
            gJobMutex.Unlock();
            ProcessJob(job);
            gJobMutex.Lock();
        }
        while (!group.running.empty())
        {
            gJobMutex.Unlock();
            group.done.WaitForSignal();
            gJobMutex.Lock();
        }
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

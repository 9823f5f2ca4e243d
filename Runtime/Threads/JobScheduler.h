#pragma once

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
    JobInfo* FetchNextJob();
    void ProcessJob(JobInfo* job);

    JobGroup* m_Groups;
    int m_GroupCount;
    int m_ThreadCount;
    Thread* m_Threads;
    JobInfo* m_FreeJobs = nullptr; // finished job records, linked through next
    uint32_t m_NextJobSequence = 0;
    volatile bool m_Quit = false;
};

void CreateJobScheduler();
void DestroyJobScheduler();
JobScheduler& GetJobScheduler();
bool HasJobScheduler();

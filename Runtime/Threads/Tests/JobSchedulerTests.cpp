/*
 * Checks the job scheduler through the results, counters and run orders its jobs leave behind.
 * Jobs are plain function pointers, so the lambdas capture nothing and share state with their test
 * through static variables. Tests of order first park the workers on semaphores, fill the queue,
 * then release a worker and compare what was recorded. Where a worker itself must run a job, the
 * test polls for the outcome before it calls WaitForGroup, because a waiting caller may run queued
 * jobs too.
 */
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// The number travels in the pointer value itself, so nothing is allocated or freed: 7 goes in and
// 49 comes out.
void* Square(void* data)
{
    intptr_t v = reinterpret_cast<intptr_t>(data);
    return reinterpret_cast<void*>(v * v);
}

TEST(JobScheduler, WithoutWorkersJobsRunInline)
{
    JobScheduler scheduler(0);
    int group = scheduler.BeginGroup(0);
    void* result = nullptr;
    EXPECT_TRUE(scheduler.SubmitJob(group, Square, (void*)7, &result));
    EXPECT_EQ(result, (void*)49) << "stored before SubmitJob returns";
    EXPECT_TRUE(scheduler.SubmitJob(99, Square, (void*)3, &result)) << "group ID plays no part inline";
    void* results[3] = {};
    // The last field names the preferred thread. With no workers, any thread, thread 0 and the
    // absent thread 5 must all end up running on the caller.
    const JobDesc jobs[3] = {{Square, (void*)2, &results[0], 1, JobScheduler::kAnyThread},
                             {Square, (void*)3, &results[1], 1, 0},
                             {Square, (void*)4, &results[2], 1, 5}};
    EXPECT_EQ(scheduler.SubmitJobs(group, jobs, 3), 3);
    EXPECT_EQ(results[0], (void*)4);
    EXPECT_EQ(results[1], (void*)9);
    EXPECT_EQ(results[2], (void*)16);
    scheduler.WaitForGroup(group);
}

TEST(JobScheduler, GroupsAreLimitedAndReused)
{
    ScopedLogCapture log;
    JobScheduler scheduler(2);
    int ids[4];
    for (int i = 0; i < 4; ++i)
        ids[i] = scheduler.BeginGroup(0);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[3], 3);
    // Four groups are open, IDs 0 to 3, so a fifth is refused with -1 and a log message.
    EXPECT_EQ(scheduler.BeginGroup(0), -1);
    EXPECT_TRUE(log.Contains("JobScheduler: too many job groups"));
    // Waiting for a group also gives its ID back. Only 2 is free afterwards, so the next
    // BeginGroup must return 2.
    scheduler.WaitForGroup(ids[2]);
    EXPECT_EQ(scheduler.BeginGroup(0), 2);
    for (int id : {0, 1, 2, 3})
        scheduler.WaitForGroup(id);
}

TEST(JobScheduler, InvalidGroupIDsAreRefused)
{
    ScopedLogCapture log;
    JobScheduler scheduler(1);
    void* result = nullptr;
    const JobDesc job = {Square, (void*)2, &result, 1, JobScheduler::kAnyThread};
    // 4 is the first ID past the valid range 0 to 3, -1 lies below it and 1000 far above.
    for (int bad : {4, -1, 1000})
    {
        EXPECT_FALSE(scheduler.SubmitJob(bad, Square, (void*)2, &result)) << bad;
        EXPECT_EQ(scheduler.SubmitJobs(bad, &job, 1), 0) << bad;
        // Must return at once for a bad ID instead of blocking.
        scheduler.WaitForGroup(bad);
    }
    // Three bad IDs times three calls, each logging one message.
    EXPECT_EQ(log.Count(), 9u);
    EXPECT_TRUE(log.Contains("Invalid job group ID"));
    // Still null, so no refused job ran; a run would have stored 4.
    EXPECT_EQ(result, nullptr);
}

TEST(JobScheduler, ManyJobsAcrossGroupsAllComplete)
{
    JobScheduler scheduler(3);
    constexpr int kJobs = 500;
    // Sized once and never grown, because the jobs hold pointers to its elements. Group a fills
    // the first 500 slots and group b the last 500, so no two jobs write the same slot and no lock
    // is needed.
    std::vector<void*> results(kJobs * 2, nullptr);
    int a = scheduler.BeginGroup(1);
    int b = scheduler.BeginGroup(2);
    for (int i = 0; i < kJobs; ++i)
    {
        scheduler.SubmitJob(a, Square, (void*)(intptr_t)i, &results[i]);
        scheduler.SubmitJob(b, Square, (void*)(intptr_t)(i + 1000), &results[kJobs + i]);
    }
    // The results may be read only after both waits, since the jobs of either group can still be
    // writing until then.
    scheduler.WaitForGroup(a);
    scheduler.WaitForGroup(b);
    for (int i = 0; i < kJobs; ++i)
    {
        ASSERT_EQ(results[i], (void*)(intptr_t)(i * i));
        ASSERT_EQ(results[kJobs + i], (void*)(intptr_t)((i + 1000) * (i + 1000)));
    }
}

// Jobs that outlast the caller's polling: it sleeps and is woken by their ends, round after round of
// the same group (the job records are reused).
TEST(JobScheduler, WaitForGroupReturnsOnlyAfterLongJobsEnd)
{
    static std::atomic<int> ended[3];
    JobScheduler scheduler(3);
    for (int round = 1; round <= 3; ++round)
    {
        const int group = scheduler.BeginGroup(0);
        // Getting ID 0 in each round shows that the wait of the round before released the group.
        ASSERT_EQ(group, 0);
        for (intptr_t i = 0; i < 3; ++i)
            scheduler.SubmitJob(
                group,
                [](void* data) -> void*
                {
                    Thread::Sleep(0.02);
                    ended[(intptr_t)data]++;
                    return nullptr;
                },
                (void*)i, nullptr);
        scheduler.WaitForGroup(group);
        // The counters are not reset between rounds, so after round 2 each must be exactly 2: a
        // lower value means the wait returned early, a higher one that a job ran twice.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ended[i].load(), round) << "job " << i << " in round " << round;
    }
}

// With the only worker held, queued jobs are taken by group priority, then by submission order.
TEST(JobScheduler, WorkerTakesHighestPriorityThenOldest)
{
    static Semaphore release;
    static std::atomic<bool> blocked{false};
    static std::mutex orderMutex;
    static std::vector<int> order;
    order.clear();
    JobScheduler scheduler(1);
    int hold = scheduler.BeginGroup(5);
    scheduler.SubmitJob(
        hold,
        [](void*) -> void*
        {
            blocked = true;
            release.WaitForSignal();
            return nullptr;
        },
        nullptr, nullptr);
    // The flag is set inside the job, so once it is seen the only worker is certainly parked and
    // cannot take any job queued below before release is signalled.
    while (!blocked)
        Thread::Sleep(0.001);

    auto record = [](void* id) -> void*
    {
        std::lock_guard<std::mutex> lock(orderMutex);
        order.push_back((int)(intptr_t)id);
        return nullptr;
    };
    int low = scheduler.BeginGroup(1);
    int high = scheduler.BeginGroup(2);
    int high2 = scheduler.BeginGroup(2);
    scheduler.SubmitJob(low, record, (void*)1, nullptr);
    scheduler.SubmitJob(high2, record, (void*)2, nullptr);
    scheduler.SubmitJob(high, record, (void*)3, nullptr);
    scheduler.SubmitJob(high2, record, (void*)4, nullptr);
    release.Signal();
    // Polls for up to 5000 sleeps of 1 ms instead of waiting for the groups, so that the worker
    // alone takes the jobs and the recorded order is its own.
    for (int spins = 0; spins < 5000; ++spins)
    {
        {
            std::lock_guard<std::mutex> lock(orderMutex);
            if (order.size() == 4)
                break;
        }
        Thread::Sleep(0.001);
    }
    for (int g : {hold, low, high, high2})
        scheduler.WaitForGroup(g);
    // Jobs 2, 3 and 4 belong to the two groups of priority 2 and keep their submission order
    // across both groups. Job 1 was submitted first but has priority 1, so it comes last.
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 1}));
}

// Both workers held: jobs preferring a held worker are run by the waiting caller. Then one worker is let
// go: it takes its own jobs, then those preferring nobody (or a thread that does not exist), then the
// other worker's, each kind oldest first.
TEST(JobScheduler, ThreadsTakeTheirOwnJobsFirst)
{
    static Semaphore release[2];
    static std::atomic<int> holder[2];
    static std::atomic<int> holderForOther[2];
    static JobScheduler* running;
    static JobScheduler* other;
    struct Ran
    {
        int id, thread;
        bool operator==(const Ran& r) const { return id == r.id && thread == r.thread; }
    };
    static std::mutex ranMutex;
    static std::vector<Ran> ran;
    ran.clear();
    JobScheduler scheduler(2);
    JobScheduler otherScheduler(1);
    running = &scheduler;
    other = &otherScheduler;
    // The thread that is not a worker counts as number 0.
    EXPECT_EQ(scheduler.GetCurrentThreadIndex(), 0);

    const int hold = scheduler.BeginGroup(5);
    for (intptr_t i = 0; i < 2; ++i)
    {
        // Reset before the job is submitted, so that the loop below cannot take an old thread
        // number for a new one.
        holder[i] = -1;
        scheduler.SubmitJob(
            hold,
            [](void* data) -> void*
            {
                const intptr_t k = (intptr_t)data;
                // Stored before holder, because the main thread waits only for holder and reads
                // both afterwards.
                holderForOther[k] = other->GetCurrentThreadIndex();
                holder[k] = running->GetCurrentThreadIndex();
                release[k].WaitForSignal();
                return nullptr;
            },
            (void*)i, nullptr);
    }
    while (holder[0] < 0 || holder[1] < 0)
        Thread::Sleep(0.001);
    // Either worker may have taken either job, so the numbers are read back: a is the worker
    // parked on release[0], b the one on release[1].
    const int a = holder[0], b = holder[1];
    EXPECT_EQ(a + b, 3) << "workers are numbered 1 and 2";
    EXPECT_EQ(holderForOther[0] + holderForOther[1], 0) << "another scheduler's thread numbers are its own";

    JobFunc record = [](void* id) -> void*
    {
        std::lock_guard<std::mutex> lock(ranMutex);
        ran.push_back({(int)(intptr_t)id, running->GetCurrentThreadIndex()});
        return nullptr;
    };
    const int early = scheduler.BeginGroup(0);
    const JobDesc forA[2] = {{record, (void*)10, nullptr, 1, a}, {record, (void*)11, nullptr, 1, a}};
    EXPECT_EQ(scheduler.SubmitJobs(early, forA, 2), 2);
    // Both workers are parked, so the wait can end only if the caller runs the two jobs itself;
    // they are recorded with thread 0.
    scheduler.WaitForGroup(early);
    EXPECT_EQ(ran, (std::vector<Ran>{{10, 0}, {11, 0}}));

    ran.clear();
    const int group = scheduler.BeginGroup(0);
    const JobDesc jobs[6] = {
        {record, (void*)1, nullptr, 1, a},  {record, (void*)2, nullptr, 1, JobScheduler::kAnyThread},
        {record, (void*)3, nullptr, 1, b},  {record, (void*)4, nullptr, 1, a},
        {record, (void*)5, nullptr, 1, 99}, {record, (void*)6, nullptr, 1, b}};
    EXPECT_EQ(scheduler.SubmitJobs(group, jobs, 6), 6);
    // Frees worker b only. Worker a stays parked until the polling below ends, so it cannot take
    // the jobs that prefer it.
    release[1].Signal();
    for (int spins = 0; spins < 5000; ++spins)
    {
        {
            std::lock_guard<std::mutex> lock(ranMutex);
            if (ran.size() == 6)
                break;
        }
        Thread::Sleep(0.001);
    }
    release[0].Signal();
    scheduler.WaitForGroup(group);
    scheduler.WaitForGroup(hold);
    // Worker b takes its own jobs 3 and 6, then 2 for any thread and 5 for the absent thread 99,
    // and last 1 and 4, which prefer the parked worker a.
    EXPECT_EQ(ran, (std::vector<Ran>{{3, b}, {6, b}, {2, b}, {5, b}, {1, b}, {4, b}}));
}

// A job submitted while the worker is between polling and sleeping must still wake it: the job is only
// ever run by the worker here (nobody waits for the group until it has run). Each job is submitted a
// little later after the worker fell idle than the one before, across the end of its polling.
TEST(JobScheduler, JobSubmittedAsWorkerFallsAsleepIsRun)
{
    using Clock = std::chrono::steady_clock;
    static std::atomic<int> ran{0};
    ran = 0;
    JobScheduler scheduler(1);
    auto job = [](void*) -> void*
    {
        ran++;
        return nullptr;
    };
    for (int round = 0; round < 400; ++round)
    {
        const int group = scheduler.BeginGroup(0);
        const auto idleFrom = Clock::now();
        // Spins because a sleep would be too coarse for steps of 500 ns. The delay grows from 400
        // microseconds in round 0 to 599.5 in round 399.
        while (Clock::now() < idleFrom + std::chrono::nanoseconds(400000 + 500 * round))
        {
        }
        scheduler.SubmitJob(group, job, nullptr, nullptr);
        // The limit turns a missed wake-up into a failed check instead of a hang.
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        while (ran.load() <= round && Clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_EQ(ran.load(), round + 1) << "the worker slept through the job of round " << round;
        scheduler.WaitForGroup(group);
    }
}

// Jobs that can only end together need every worker: sleeping workers wake one another until each runs one.
TEST(JobScheduler, SleepingWorkersAllWakeForJobs)
{
    // Each round submits four jobs: one for each of the three workers and one for the caller,
    // which takes part through WaitForGroup.
    constexpr int kWorkers = 3;
    static std::atomic<int> started{0};
    static std::atomic<int> metAll{0};
    JobScheduler scheduler(kWorkers);
    auto together = [](void*) -> void*
    {
        started++;
        // Holds the job until all four have started, but for no more than 2000 sleeps of 1 ms, so
        // a worker that stays asleep fails the test without blocking it forever.
        for (int waits = 0; started.load() < kWorkers + 1 && waits < 2000; ++waits)
            Thread::Sleep(0.001);
        if (started.load() >= kWorkers + 1)
            metAll++;
        return nullptr;
    };
    for (int round = 0; round < 5; ++round)
    {
        // No job of the previous round can still touch the counters, because WaitForGroup has
        // returned.
        started = 0;
        metAll = 0;
        // Gives the workers time to stop polling and fall asleep before the jobs arrive.
        Thread::Sleep(0.005);
        const int group = scheduler.BeginGroup(0);
        for (int i = 0; i < kWorkers + 1; ++i)
            scheduler.SubmitJob(group, together, nullptr, nullptr);
        scheduler.WaitForGroup(group);
        // If one thread never joined, the first job to give up would not count itself and the
        // total would stay below 4.
        EXPECT_EQ(metAll.load(), kWorkers + 1) << "round " << round;
    }
}

TEST(JobScheduler, GlobalSchedulerUsesProcessorCountMinusOne)
{
    // The override must be in place before the scheduler is created: 1 processor gives 0 workers
    // and 3 give 2.
    SetProcessorCountOverride(1);
    CreateJobScheduler();
    EXPECT_EQ(GetJobScheduler().GetWorkerCount(), 0);
    DestroyJobScheduler();
    SetProcessorCountOverride(3);
    CreateJobScheduler();
    EXPECT_EQ(GetJobScheduler().GetWorkerCount(), 2);
    DestroyJobScheduler();
    // Restores the real processor count for whatever runs later in the process.
    SetProcessorCountOverride(0);
    EXPECT_FALSE(HasJobScheduler());
}
} // namespace

/*
 * Tests threads, the recursive mutex and the semaphore by letting a second thread observe state
 * that the test thread then checks. The thread functions capture nothing, so they use static
 * variables or the user data pointer, and results are read only after WaitForExit has joined the
 * thread.
 */
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
TEST(Thread, PriorityClasses)
{
    struct Case
    {
        // Class 1 lies halfway between minimum and default: 15 + (31 - 15) / 2 = 23. Unknown
        // classes such as 9 and -1 fall back to the minimum.
        int priorityClass, expected;
    } cases[] = {{0, 15}, {1, 23}, {2, 31}, {3, 15}, {4, 47}, {9, 15}, {-1, 15}};
    for (const Case& c : cases)
        EXPECT_EQ(Thread::PriorityForClass(c.priorityClass, 15, 47, 31), c.expected) << c.priorityClass;
}

TEST(Thread, RunsWithOwnTempAllocatorAndJoins)
{
    Thread t;
    t.SetName("VantlePreload");
    static std::atomic<bool> quitSeen{false};
    t.Run(
        [](void* self) -> void*
        {
            Thread* me = static_cast<Thread*>(self);
            while (!me->IsQuitSignaled())
                Thread::Sleep(0.001);
            quitSeen = true;
            return (void*)42;
        },
        &t, 512 * 1024);
    EXPECT_TRUE(t.IsRunning());
    // Raises the quit flag the thread is polling, then joins it; without the flag the join would
    // never return.
    t.WaitForExit(true);
    EXPECT_TRUE(quitSeen.load());
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.GetExitValue(), (void*)42);
    EXPECT_STREQ(t.GetName(), "VantlePreload");
}

TEST(Thread, MainThreadIdentity)
{
    EXPECT_TRUE(CurrentThreadIsMainThread());
    Thread t;
    // Starts as true so that only the thread's own write can make the check pass.
    static std::atomic<bool> onMain{true};
    t.Run(
        [](void*) -> void*
        {
            onMain = CurrentThreadIsMainThread();
            return nullptr;
        },
        nullptr);
    t.WaitForExit(false);
    EXPECT_FALSE(onMain.load());
}

TEST(Mutex, RecursiveAndIsLockedSeesOtherOwners)
{
    static Mutex m;
    m.Lock();
    EXPECT_TRUE(m.TryLock()) << "the owner may lock again";
    // Undoes one of two locks, so the other thread must still find the mutex held.
    m.Unlock();
    static std::atomic<bool> lockedFromOther{false};
    Thread t;
    t.Run(
        [](void*) -> void*
        {
            lockedFromOther = m.IsLocked();
            return nullptr;
        },
        nullptr);
    t.WaitForExit(false);
    EXPECT_TRUE(lockedFromOther.load());
    m.Unlock();
    EXPECT_FALSE(m.IsLocked());
}

TEST(Semaphore, CountsSignals)
{
    Semaphore s;
    s.Signal();
    s.Signal();
    s.WaitForSignal();
    EXPECT_TRUE(s.WaitForSignal(0.01));
    // Both signals are used up, so this wait times out.
    EXPECT_FALSE(s.WaitForSignal(0.01));
}
} // namespace

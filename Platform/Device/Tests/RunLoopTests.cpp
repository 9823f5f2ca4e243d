/*
 * Tests the main run loop: delayed performs, work handed to the main thread, its return codes and
 * the display link that ticks on it. Tests about order put in a stepped clock, so that delays cost
 * no real time and the moments can be compared exactly; the others run on real time and allow for
 * a slow machine. All share the one main loop, so the fixture resets it before and after each
 * test.
 */
#include "Platform/Device/DeviceClock.h"
#include "Platform/Device/DisplayLink.h"
#include "Platform/Device/RunLoop.h"
#include "Runtime/Threads/Thread.h"

#include <atomic>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Time that passes only where the loop would sleep (it jumps to the moment the loop would wake) or
// where a test moves it.
class SteppedClock : public RunLoop::Clock
{
public:
    double Now() override { return m_Now.load(); }
    void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, double time) override
    {
        // Infinity means that no moment is set to wake at, so only a real wait for a signal can
        // end this; jumping there would leave the clock at infinity for good.
        if (time == std::numeric_limits<double>::infinity())
            wake.wait(lock);
        else if (time > m_Now.load())
            m_Now.store(time);
    }
    void Advance(double seconds) { m_Now.store(m_Now.load() + seconds); }

private:
    std::atomic<double> m_Now{0.0};
};

struct RunLoopTest : ::testing::Test
{
    void SetUp() override
    {
        SetMainThread(Thread::CurrentThreadID());
        RunLoop::Main().Reset();
        ResetDeviceFrameCount();
    }
    // Tests give the loop a pointer to a clock on their own stack, so the loop must not run
    // between the end of such a test and this reset; the tests that set no clock count on the
    // loop's real one being back.
    void TearDown() override { RunLoop::Main().Reset(); }
};
} // namespace

TEST_F(RunLoopTest, DelayedPerformsRunInTheOrderOfTheirTimes)
{
    SteppedClock clock;
    std::vector<std::pair<int, double>> order; // (perform, time it ran)
    RunLoop& loop = RunLoop::Main();
    loop.SetClock(&clock);
    const double start = clock.Now();
    auto record = [&](int perform) { order.push_back({perform, clock.Now() - start}); };
    loop.PerformAfterDelay(0.4, [&] { record(3); });
    loop.PerformAfterDelay(0.05, [&] { record(1); });
    loop.PerformAfterDelay(0.1,
                           [&]
                           {
                               record(2);
                               // Queued while the loop is running, with no delay: it falls due at
                               // 0.1 and must run within the same RunInMode call.
                               loop.PerformAfterDelay(0.0, [&] { record(4); });
                           });
    EXPECT_EQ(RunLoop::kRunTimedOut, loop.RunInMode(0.5, false));
    // After the last perform at 0.4 the loop still waits out its time, so the clock stops at
    // exactly 0.5.
    EXPECT_DOUBLE_EQ(0.5, clock.Now() - start);
    // 4 is due at once, before 3.
    const std::vector<std::pair<int, double>> expected{{1, 0.05}, {2, 0.1}, {4, 0.1}, {3, 0.4}};
    ASSERT_EQ(expected.size(), order.size());
    for (size_t i = 0; i < expected.size(); i++)
    {
        EXPECT_EQ(expected[i].first, order[i].first) << i;
        EXPECT_DOUBLE_EQ(expected[i].second, order[i].second) << i;
    }
}

TEST_F(RunLoopTest, PerformsThatFellDueTogetherRunInTheOrderOfTheirTimes)
{
    // A perform that keeps the main thread past the times of the next two: they run in time order,
    // whatever the order they were queued in; a later one stays queued.
    SteppedClock clock;
    std::vector<int> order;
    RunLoop& loop = RunLoop::Main();
    loop.SetClock(&clock);
    loop.PerformAfterDelay(2.0, [&] { order.push_back(5); });
    loop.PerformAfterDelay(0.3, [&] { order.push_back(4); });
    loop.PerformAfterDelay(0.2, [&] { order.push_back(2); });
    loop.PerformAfterDelay(0.25, [&] { order.push_back(3); });
    loop.PerformAfterDelay(0.1,
                           [&]
                           {
                               order.push_back(1);
                               // Moves the clock from 0.1 to 0.6, past 0.2, 0.25 and 0.3, so
                               // performs 2, 3 and 4 are all overdue when the loop looks again.
                               clock.Advance(0.5);
                           });
    EXPECT_EQ(RunLoop::kRunTimedOut, loop.RunInMode(1.0, false));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), order);
    // This run goes from 1.0 to 2.0 and perform 5 is due at exactly 2.0, so what falls due at the
    // very end of a run still runs.
    EXPECT_EQ(RunLoop::kRunTimedOut, loop.RunInMode(1.0, false));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), order);
}

TEST_F(RunLoopTest, ReturnAfterSourceHandledStopsAtTheFirstSourceOnly)
{
    RunLoop& loop = RunLoop::Main();
    int ran = 0;
    loop.PerformOnMainThread([&] { ++ran; }, false);
    loop.PerformOnMainThread([&] { ++ran; }, false);
    EXPECT_EQ(RunLoop::kRunHandledSource, loop.RunInMode(0.001, true));
    EXPECT_EQ(1, ran);
    EXPECT_EQ(RunLoop::kRunHandledSource, loop.RunInMode(0.001, true));
    // With both sources gone, the third call has nothing to handle and ends by its time limit.
    EXPECT_EQ(RunLoop::kRunTimedOut, loop.RunInMode(0.001, true));
    EXPECT_EQ(2, ran);
}

TEST_F(RunLoopTest, SourcesQueuedTogetherRunBeforeATimerTheFirstOneMadeOverdue)
{
    // A frame's events are queued together; a slow first one must not let the next frame in between.
    SteppedClock clock;
    std::vector<std::string> order;
    RunLoop& loop = RunLoop::Main();
    loop.SetClock(&clock);
    loop.PerformAfterDelay(0.1, [&] { order.push_back("timer"); });
    loop.PerformOnMainThread(
        [&]
        {
            order.push_back("first");
            // Makes the timer of 0.1 overdue while the second source is still queued; the loop
            // must take that source before it looks at timers again.
            clock.Advance(0.5);
        },
        false);
    loop.PerformOnMainThread([&] { order.push_back("second"); }, false);
    EXPECT_EQ(RunLoop::kRunTimedOut, loop.RunInMode(1.0, false));
    EXPECT_EQ((std::vector<std::string>{"first", "second", "timer"}), order);
}

TEST_F(RunLoopTest, AnotherThreadWaitsUntilTheMainThreadHasRunItsWork)
{
    RunLoop& loop = RunLoop::Main();
    bool ranOnMain = false;
    bool returned = false;
    std::thread worker(
        [&]
        {
            // The true makes the worker wait until the main thread has run the block, so it cannot
            // get to Stop before Run is under way.
            loop.PerformOnMainThread([&] { ranOnMain = CurrentThreadIsMainThread(); }, true);
            returned = true;
            // Stop comes last, as it is what ends Run below; the plain flags can be read after
            // join, which orders the worker's writes before the checks.
            loop.Stop();
        });
    loop.Run();
    worker.join();
    EXPECT_TRUE(ranOnMain);
    EXPECT_TRUE(returned);
}

TEST_F(RunLoopTest, DisplayLinkTicksAtSixtyOverTheFrameIntervalAndPauses)
{
    int ticks = 0;
    DisplayLink link([&] { ++ticks; });
    link.SetFrameInterval(2);
    link.AddToMainRunLoop();
    const double start = DeviceClockSeconds();
    // An interval of 2 at sixty a second gives 30 ticks a second, so 0.175 s holds 5.25 periods
    // and at most int(5.25) + 1 = 6 ticks. The limit uses the measured time, since the run may
    // last longer than asked; the lower limit is just 1, as a busy machine can miss ticks.
    RunLoop::Main().RunInMode(0.175, false); // about five periods of 1/30 s
    const double elapsed = DeviceClockSeconds() - start;
    EXPECT_GE(ticks, 1);
    EXPECT_LE(ticks, int(elapsed * 30.0) + 1); // never faster than the interval allows
    // Each tick counts as one device frame; this needs the frame count that SetUp put back to
    // zero.
    EXPECT_EQ(ticks, GetDeviceFrameCount());
    link.SetPaused(true);
    const int paused = ticks;
    // 0.05 s is longer than one period of 1/30 s, so a link that still ran would be due in it.
    RunLoop::Main().RunInMode(0.05, false);
    EXPECT_EQ(paused, ticks);
    // Zero is raised to 1, the smallest interval, and does not stop the link.
    link.SetFrameInterval(0);
    EXPECT_EQ(1, link.GetFrameInterval());
    link.Invalidate();
}

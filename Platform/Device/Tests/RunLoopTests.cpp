#include "Platform/Device/DeviceClock.h"
#include "Platform/Device/DisplayLink.h"
#include "Platform/Device/RunLoop.h"
#include "Runtime/Threads/Thread.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
struct RunLoopTest : ::testing::Test
{
    void SetUp() override
    {
        SetMainThread(Thread::CurrentThreadID());
        RunLoop::Main().Reset();
        ResetDeviceFrameCount();
    }
    void TearDown() override { RunLoop::Main().Reset(); }
};
} // namespace

TEST_F(RunLoopTest, DelayedPerformsRunInTheOrderOfTheirTimes)
{
    std::vector<int> order;
    RunLoop& loop = RunLoop::Main();
    // Wide gaps: on a busy machine the second perform may run late, but not past the third's time.
    loop.PerformAfterDelay(0.4, [&] { order.push_back(3); });
    loop.PerformAfterDelay(0.05, [&] { order.push_back(1); });
    loop.PerformAfterDelay(0.1,
                           [&]
                           {
                               order.push_back(2);
                               loop.PerformAfterDelay(0.0, [&] { order.push_back(4); });
                           });
    const double start = DeviceClockSeconds();
    EXPECT_EQ(RunLoop::kRunTimedOut, loop.RunInMode(0.5, false));
    EXPECT_GE(DeviceClockSeconds() - start, 0.5);
    EXPECT_EQ((std::vector<int>{1, 2, 4, 3}), order); // 4 is due at once, before 3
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
    EXPECT_EQ(RunLoop::kRunTimedOut, loop.RunInMode(0.001, true));
    EXPECT_EQ(2, ran);
}

TEST_F(RunLoopTest, AnotherThreadWaitsUntilTheMainThreadHasRunItsWork)
{
    RunLoop& loop = RunLoop::Main();
    bool ranOnMain = false;
    bool returned = false;
    std::thread worker(
        [&]
        {
            loop.PerformOnMainThread([&] { ranOnMain = CurrentThreadIsMainThread(); }, true);
            returned = true;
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
    RunLoop::Main().RunInMode(0.175, false); // about five periods of 1/30 s
    const double elapsed = DeviceClockSeconds() - start;
    EXPECT_GE(ticks, 1);
    EXPECT_LE(ticks, int(elapsed * 30.0) + 1); // never faster than the interval allows
    EXPECT_EQ(ticks, GetDeviceFrameCount());
    link.SetPaused(true);
    const int paused = ticks;
    RunLoop::Main().RunInMode(0.05, false);
    EXPECT_EQ(paused, ticks);
    link.SetFrameInterval(0);
    EXPECT_EQ(1, link.GetFrameInterval());
    link.Invalidate();
}

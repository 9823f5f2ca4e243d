#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceClock.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DisplayLink.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Device/Tests/DeviceRunTest.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMisc.h"
#include "Runtime/Threads/Thread.h"

#include <gtest/gtest.h>
#include <string>

// The frame clock of the device file: with it the player's clock reads one frame interval per displayed frame
// and the frames follow each other unpaced; without it the frame timer keeps the display's pace.
namespace
{
struct FrameClockTest : DeviceRunTest
{
};

struct FrameRun
{
    int frames = 0;
    double seconds = 0;
    bool clockReadFrames = true;
};

// Runs the frame timer at the given interval for about the given time on the device's own clock.
FrameRun RunFrames(float frameClock, int interval, double seconds)
{
    DeviceFacts facts;
    facts.frameClock = frameClock;
    facts.frameCount = 0;
    SetDeviceFacts(facts);
    FrameRun run;
    DisplayLink link(
        [&]
        {
            ++run.frames;
            if (frameClock > 0)
                run.clockReadFrames = run.clockReadFrames && iPhoneGetTimeSinceStartup() ==
                                                                 double(frameClock) * GetDeviceFrameCount();
        });
    link.SetFrameInterval(interval);
    link.AddToMainRunLoop();
    const double start = DeviceClockSeconds();
    RunLoop::Main().RunInMode(seconds, false);
    run.seconds = DeviceClockSeconds() - start;
    link.Invalidate();
    return run;
}
} // namespace

TEST_F(FrameClockTest, AFrameClockReadsFramesAndLetsThemRunUnpaced)
{
    const struct
    {
        float frameClock;
        int interval;
    } cases[] = {{0.05f, 1}, {0.0333333f, 2}};
    for (const auto& c : cases)
    {
        ResetDeviceApplication();
        ResetDeviceFrameCount();
        const FrameRun run = RunFrames(c.frameClock, c.interval, 0.1);
        const std::string what = "frame clock " + std::to_string(c.frameClock);
        EXPECT_EQ(run.frames, GetDeviceFrameCount()) << what;
        // Far more frames than the display's 60 / interval a second would allow.
        EXPECT_GT(run.frames, 4 * (int(run.seconds * 60.0 / c.interval) + 1)) << what << ": " << run.frames;
        EXPECT_TRUE(run.clockReadFrames) << what;
        EXPECT_DOUBLE_EQ(double(c.frameClock) * run.frames, iPhoneGetTimeSinceStartup()) << what;
    }
}

TEST_F(FrameClockTest, WithoutAFrameClockTheFramesKeepTheDisplaysPace)
{
    const FrameRun run = RunFrames(0.f, 2, 0.175);
    EXPECT_GE(run.frames, 1);
    EXPECT_LE(run.frames, int(run.seconds * 30.0) + 1);
    EXPECT_FALSE(DeviceFramesUnpaced());
}

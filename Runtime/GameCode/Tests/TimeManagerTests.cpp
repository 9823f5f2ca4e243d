#include "Runtime/GameCode/Tests/PlayerTestSupport.h"
#include <chrono>
#include <cmath>

namespace
{
class TimeManagerTest : public PlayerTest
{
protected:
    // Reset, then the two frames after a reset (no advance, then 0.02 x scale).
    void StartClock(float scale)
    {
        Time().SetTimeScale(scale);
        Time().ResetTime();
        AdvanceFrame(0.0);
        AdvanceFrame(0.0);
    }
};

TEST_F(TimeManagerTest, FramesAfterResetAdvanceByNothingThenByTheFixedFirstStep)
{
    Time().SetTimeScale(0.5f);
    Time().ResetTime();
    AdvanceFrame(1.0);
    EXPECT_EQ(Time().GetCurTime(), 0.0);
    EXPECT_EQ(Time().GetFrameCount(), 1);
    AdvanceFrame(1.0);
    EXPECT_DOUBLE_EQ(Time().GetCurTime(), double(0.02f * 0.5f));
    EXPECT_FLOAT_EQ(Time().GetDeltaTime(), 0.01f);
    EXPECT_EQ(Time().GetFrameCount(), 2);
    EXPECT_EQ(Time().GetRenderFrameCount(), 2);
}

TEST_F(TimeManagerTest, FrameStepFollowsElapsedTimeScaleAndBounds)
{
    struct Case
    {
        float scale;
        double elapsed;
        double expectedAdvance;
    };
    const Case cases[] = {
        {1.0f, 0.05, 0.05},                        // unscaled fast path
        {0.5f, 0.1, double(float(0.1) * 0.5f)},    // scaled
        {0.5f, 2.0, double((1.0f / 3.0f) * 0.5f)}, // a stall is cut at the maximum step
        {0.0f, 0.1, 0.0},                          // frozen
        {0.0f, 1e-7, 9.999999747378752e-6},        // the minimum step is not scaled
        {-1.0f, 0.1, double(float(0.1) * -1.0f)},  // negative scales run time backwards
    };
    for (const Case& c : cases)
    {
        StartClock(c.scale);
        const double before = Time().GetCurTime();
        AdvanceFrame(c.elapsed);
        EXPECT_NEAR(Time().GetCurTime() - before, c.expectedAdvance, 1e-9) << c.scale << " " << c.elapsed;
    }
}

TEST_F(TimeManagerTest, UnitScaleFollowsTheUnscaledClockExactly)
{
    StartClock(1.0f);
    const double start = Time().GetCurTime();
    for (int i = 0; i < 10; ++i)
        AdvanceFrame(0.0123);
    EXPECT_NEAR(Time().GetCurTime() - start, 0.123, 1e-9);
    EXPECT_FLOAT_EQ(Time().GetDeltaTime(), 0.0123f);
    EXPECT_NEAR(Time().GetInvDeltaTime(), 1.0 / 0.0123, 1e-2);
}

TEST_F(TimeManagerTest, PauseResumeAdvancesByTheFirstStep)
{
    StartClock(1.0f);
    const double before = Time().GetCurTime();
    Time().MarkPauseResumed();
    AdvanceFrame(30.0);
    EXPECT_DOUBLE_EQ(Time().GetCurTime() - before, double(0.02f));
}

TEST_F(TimeManagerTest, TimeScaleSetter)
{
    ScopedLogCapture log;
    const float stored[] = {99.99f, 0.001f, 0.0f, -3.0f};
    for (float scale : stored)
    {
        Time().SetTimeScale(scale);
        EXPECT_EQ(Time().GetTimeScale(), scale);
    }
    EXPECT_EQ(log.Count(), 0u);
    Time().SetTimeScale(100.0f);
    Time().SetTimeScale(std::nanf(""));
    EXPECT_EQ(Time().GetTimeScale(), -3.0f);
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_TRUE(log.Contains("Time.timeScale is out of range. Needs to be between 0.01 and 100."));
}

TEST_F(TimeManagerTest, FixedStepIsClampedAndRaisesTheMaximumStep)
{
    Time().SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(Time().GetFixedDeltaTime(), 1e-4f);
    Time().SetFixedDeltaTime(20.0f);
    EXPECT_FLOAT_EQ(Time().GetFixedDeltaTime(), 10.0f);
    EXPECT_FLOAT_EQ(Time().GetMaximumDeltaTime(), 10.0f);
    EXPECT_FLOAT_EQ(Time().GetFixedTime().invDeltaTime, 0.1f);
}

TEST_F(TimeManagerTest, FixedStepsRunWhileFixedTimeDoesNotPassGameTime)
{
    Time().SetFixedDeltaTime(0.02f);
    Time().ResetTime();
    AdvanceFrame(0.0);
    // The first step after a reset runs without moving fixed time.
    EXPECT_TRUE(Time().StepFixedCycle());
    EXPECT_TRUE(Time().IsUsingFixedTimeStep());
    EXPECT_EQ(Time().GetCurTime(), 0.0);
    EXPECT_FLOAT_EQ(Time().GetDeltaTime(), 0.02f);
    EXPECT_FALSE(Time().StepFixedCycle());
    EXPECT_FALSE(Time().IsUsingFixedTimeStep());

    AdvanceFrame(0.0); // game time 0.02: one step ending exactly at game time runs
    int steps = 0;
    while (Time().StepFixedCycle())
        ++steps;
    EXPECT_EQ(steps, 1);
    EXPECT_DOUBLE_EQ(Time().GetCurTime(), double(0.02f));

    AdvanceFrame(0.1); // game time 0.12
    steps = 0;
    double lastFixed = 0;
    while (Time().StepFixedCycle())
    {
        lastFixed = Time().GetCurTime();
        ++steps;
    }
    EXPECT_EQ(steps, 5);
    EXPECT_NEAR(lastFixed, 0.12, 1e-6);
    EXPECT_NEAR(Time().GetCurTime(), 0.12, 1e-9); // back on the frame's game time
}

TEST_F(TimeManagerTest, FrozenScaleRunsNoFixedSteps)
{
    StartClock(0.0f);
    while (Time().StepFixedCycle())
    {
    }
    for (int i = 0; i < 5; ++i)
    {
        AdvanceFrame(0.1);
        EXPECT_FALSE(Time().StepFixedCycle());
    }
}

TEST_F(TimeManagerTest, SyncFrameRateGivesUpOnAStoppedClock)
{
    using Wall = std::chrono::steady_clock;
    const double frame = 1.0 / 30 - 0.0001;
    const double start = TestClock();
    Time().SyncFrameRate(30); // first call just records the time
    TestClock() += 1e-3;
    // The test clock never moves while it waits: the wait sleeps out the frame, then stops polling.
    Wall::time_point before = Wall::now();
    Time().SyncFrameRate(30);
    double waited = std::chrono::duration<double>(Wall::now() - before).count();
    EXPECT_GE(waited, frame - 1e-3 - 2e-3);
    EXPECT_LT(waited, 2.0);

    // The given-up frame still counts as a whole one: the next is paced from its end.
    TestClock() = start + frame + 1e-3;
    before = Wall::now();
    Time().SyncFrameRate(30);
    waited = std::chrono::duration<double>(Wall::now() - before).count();
    EXPECT_GE(waited, frame - 1e-3 - 2e-3);
    EXPECT_LT(waited, 2.0);
}

} // namespace

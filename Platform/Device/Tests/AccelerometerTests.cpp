#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceInput.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Device/RunLoop.h"
#include "Runtime/Threads/Thread.h"

#include <array>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{
class SampleClock : public RunLoop::Clock
{
public:
    double Now() override { return m_Now; }
    void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, double time) override
    {
        if (time == std::numeric_limits<double>::infinity())
            wake.wait(lock);
        else if (time > m_Now)
            m_Now = time;
    }

private:
    double m_Now = 0.0;
};

struct SampleRecorder : DeviceAccelerometerDelegate
{
    std::vector<std::array<double, 3>> got;
    void DidAccelerate(double x, double y, double z, double) override { got.push_back({x, y, z}); }
};

struct AccelerometerTest : ::testing::Test
{
    void SetUp() override
    {
        SetMainThread(Thread::CurrentThreadID());
        RunLoop::Main().Reset();
        RunLoop::Main().SetClock(&clock);
    }
    void TearDown() override
    {
        ResetDeviceScreen();
        RunLoop::Main().Reset();
        SetDeviceFacts(DeviceFacts());
    }
    SampleClock clock;
};
} // namespace

// A phone at rest reads gravity at the set frequency: at once when a delegate is set, then every interval,
// along the way the device file says it lies.
TEST_F(AccelerometerTest, APhoneAtRestReadsGravityAtTheSetFrequency)
{
    struct Case
    {
        int orientation;
        std::array<double, 3> gravity;
    };
    const Case cases[] = {{1, {0, -1, 0}}, {2, {0, 1, 0}},  {3, {-1, 0, 0}},
                          {4, {1, 0, 0}},  {5, {0, 0, -1}}, {6, {0, 0, 1}}};
    for (const Case& c : cases)
    {
        ResetDeviceScreen();
        DeviceFacts facts;
        facts.orientation = c.orientation;
        SetDeviceFacts(facts);
        SampleRecorder samples;
        SetDeviceAccelerometerUpdateInterval(0.1);
        SetDeviceAccelerometerDelegate(&samples);
        ASSERT_EQ(1u, samples.got.size()) << c.orientation;
        RunLoop::Main().RunInMode(0.35, false);
        ASSERT_EQ(4u, samples.got.size()) << c.orientation;
        for (const auto& sample : samples.got)
            EXPECT_EQ(c.gravity, sample) << c.orientation;
        SetDeviceAccelerometerDelegate(nullptr);
        RunLoop::Main().RunInMode(0.35, false);
        EXPECT_EQ(4u, samples.got.size()) << c.orientation << ": no delegate, no samples";
    }
}

// The input script tilts the phone: the tilt is heard at once and in every sample after it.
TEST_F(AccelerometerTest, ATiltIsReportedUntilTheNextOne)
{
    SampleRecorder samples;
    SetDeviceAccelerometerUpdateInterval(0.1);
    SetDeviceAccelerometerDelegate(&samples);
    DeviceAccelerate(0.5, 0, -1);
    ASSERT_EQ(2u, samples.got.size());
    RunLoop::Main().RunInMode(0.25, false);
    ASSERT_EQ(4u, samples.got.size());
    for (size_t i = 1; i < samples.got.size(); ++i)
        EXPECT_EQ((std::array<double, 3>{0.5, 0, -1}), samples.got[i]) << i;
    // Without an update interval nothing is delivered on its own.
    SetDeviceAccelerometerUpdateInterval(0.0);
    RunLoop::Main().RunInMode(0.25, false);
    EXPECT_EQ(4u, samples.got.size());
}

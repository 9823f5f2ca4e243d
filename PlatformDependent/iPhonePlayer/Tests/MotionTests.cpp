/*
 * Drives the simulated accelerometer and gyroscope and checks what the motion code makes of them.
 * Acceleration samples pass from the device through a delegate into a queue that covers one frame,
 * beside a separately kept latest value. The gyroscope tests set the device's facts before
 * enabling anything, because the outcome of the set-up depends on them, and then compare the
 * manager, the device's count of managers and the sampled state.
 */
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceInput.h"
#include "Platform/Device/DeviceScreen.h"
#include "PlatformDependent/iPhonePlayer/Tests/InputTestSupport.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMotion.h"

namespace
{
// The application delegate's accelerometer callback.
struct Accelerometer : DeviceAccelerometerDelegate
{
    void DidAccelerate(double x, double y, double z, double timestamp) override
    {
        OnAccelerometerSample((float)x, (float)y, (float)z, timestamp);
    }
};

void UseGyroscope(bool present)
{
    DeviceFacts facts;
    // A fresh set of facts is handed over, so facts a test changed earlier go back to their
    // defaults.
    facts.gyroscope = present ? 1 : 0;
    SetDeviceFacts(facts);
}
} // namespace

using Motion = InputTest;

TEST_F(Motion, TwoSamplesInAFrameStayTogetherAndTheNextFrameStartsOver)
{
    Accelerometer delegate;
    SetDeviceAccelerometerDelegate(&delegate);
    Frame("accelerate 0.5 0 -1\naccelerate 0.25 0.5 -1");
    ASSERT_EQ(GetAccelerationQueue().size(), 2u);
    EXPECT_FLOAT_EQ(GetAccelerationQueue()[0].x, 0.5f);
    EXPECT_FLOAT_EQ(GetAccelerationQueue()[0].deltaTime, 0.0f); // the first sample of the process
    EXPECT_GE(GetAccelerationQueue()[1].deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(GetLatestAcceleration()[1], 0.5f);

    // The queue now holds one sample instead of three, so the previous frame's samples are gone.
    Frame("accelerate 0 0 -1");
    ASSERT_EQ(GetAccelerationQueue().size(), 1u);
    EXPECT_FLOAT_EQ(GetAccelerationQueue()[0].x, 0.0f);
    EXPECT_FLOAT_EQ(GetLatestAcceleration()[2], -1.0f);
    // The delegate lives on this function's stack, so the device must let go of it before the test
    // returns.
    SetDeviceAccelerometerDelegate(nullptr);

    ClearAccelerationQueue();
    EXPECT_TRUE(GetAccelerationQueue().empty());
    EXPECT_FLOAT_EQ(GetLatestAcceleration()[2], 0.0f);
}

TEST_F(Motion, WithoutAGyroscopeTheSetUpFailsOnceAndForAll)
{
    UseGyroscope(false);
    EnableGyro();
    EXPECT_TRUE(HasMotionSetupFailed());
    EXPECT_EQ(GetMotionManager(), nullptr);
    EXPECT_EQ(GetDeviceMotionManagerCount(), 0);
    // The gyroscope turns up too late: the earlier failure is remembered, and this second attempt
    // creates no manager.
    UseGyroscope(true);
    EnableGyro();
    EXPECT_EQ(GetMotionManager(), nullptr);
    EXPECT_FALSE(IsGyroAvailable());
    SampleMotionSensors();
    EXPECT_FLOAT_EQ(GetMotionState().attitude[3], 1.0f);
}

TEST_F(Motion, WithoutTheMotionManagerClassTheSetUpFails)
{
    UseGyroscope(true);
    // The gyroscope is present here, so the missing class alone accounts for the failure.
    SetDeviceHasMotionManagerClass(false);
    EnableGyro();
    EXPECT_TRUE(HasMotionSetupFailed());
    EXPECT_EQ(GetDeviceMotionManagerCount(), 0);
}

TEST_F(Motion, DisablingAndEnablingAGyroscopeRecreatesTheManager)
{
    UseGyroscope(true);
    SetGyroEnabled(0, true);
    DeviceMotionManager* first = GetMotionManager();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(IsGyroAvailable());
    EXPECT_FLOAT_EQ(GetMotionUpdateInterval(), 1.0f / 30.0f);
    EXPECT_TRUE(first->IsGyroActive());
    EXPECT_TRUE(first->IsDeviceMotionActive());

    Frame("attitude 0 0.5 0 0.866\nrotate 1 2 3\ngravity 0 0 -1");
    SampleMotionSensors();
    EXPECT_FLOAT_EQ(GetMotionState().attitude[1], 0.5f);
    EXPECT_FLOAT_EQ(GetMotionState().rotationRate[2], 3.0f);
    EXPECT_FLOAT_EQ(GetMotionState().gravity[2], -1.0f);
    float q[4];
    GetGyroAttitude(q);
    EXPECT_FLOAT_EQ(q[3], 0.866f);

    SetGyroEnabled(0, false);
    // The manager that first points to is gone from here on, so the pointer must not be used
    // again.
    EXPECT_EQ(GetMotionManager(), nullptr);
    EXPECT_EQ(GetDeviceMotionManagerCount(), 0);
    EXPECT_FLOAT_EQ(GetMotionUpdateInterval(), 0.0f);
    SampleMotionSensors();
    EXPECT_FLOAT_EQ(GetMotionState().rotationRate[2], 0.0f);
    EXPECT_FLOAT_EQ(GetMotionState().attitude[3], 1.0f);

    // Switching off is not remembered as a failure: a new manager is made, and the count is 1, not
    // 2.
    SetGyroEnabled(0, true);
    EXPECT_NE(GetMotionManager(), nullptr);
    EXPECT_EQ(GetDeviceMotionManagerCount(), 1);
    EXPECT_FALSE(HasMotionSetupFailed());
}

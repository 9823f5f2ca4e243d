/*
 * Keeps two separate sensor paths: accelerometer samples pushed into a queue for one input frame,
 * and gyroscope and device motion pulled from a motion manager by SampleMotionSensors. The manager
 * lives from a successful EnableGyro until the next disable or reset. What is pulled from it lands
 * as floats in one shared MotionState, which the getters read.
 */
#include "PlatformDependent/iPhonePlayer/iPhoneMotion.h"
#include "Platform/Device/DeviceInput.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"

namespace
{
std::vector<AccelerationSample> gAccelerationQueue;
float gLatest[3] = {};
double gLastTimestamp = 0;
uint32_t gLastSampleFrame = 0;

MotionState gMotion;
DeviceMotionManager* gManager = nullptr;
float gInterval = 0;
bool gSetupFailed = false;
const float kDefaultInterval = 1.0f / 30.0f;

void ReleaseManager()
{
    delete gManager;
    gManager = nullptr;
}
} // namespace

void OnAccelerometerSample(float x, float y, float z, double timestamp)
{
    AccelerationSample sample = {x, y, z, 0};
    QueueAccelerationSample(sample, timestamp);
}

void QueueAccelerationSample(const AccelerationSample& sample, double timestamp)
{
    const uint32_t frame = GetInputFrame();
    // Clearing happens when the first sample of another frame arrives, not at the frame change
    // itself.
    if (frame != gLastSampleFrame)
    {
        gAccelerationQueue.clear();
        gLatest[0] = gLatest[1] = gLatest[2] = 0;
    }
    AccelerationSample s = sample;
    // The caller's deltaTime is replaced. Timestamps 10.00 and then 10.02 give 0.02, also across
    // frames, because clearing the queue keeps gLastTimestamp.
    s.deltaTime = gLastTimestamp > 0 ? (float)(timestamp - gLastTimestamp) : 0.0f;
    gAccelerationQueue.push_back(s);
    gLatest[0] = s.x;
    gLatest[1] = s.y;
    gLatest[2] = s.z;
    gLastTimestamp = timestamp;
    gLastSampleFrame = frame;
}

void ClearAccelerationQueue()
{
    gAccelerationQueue.clear();
    gLatest[0] = gLatest[1] = gLatest[2] = 0;
}

const std::vector<AccelerationSample>& GetAccelerationQueue()
{
    return gAccelerationQueue;
}

const float* GetLatestAcceleration()
{
    return gLatest;
}

void EnableGyro()
{
    // A live manager makes a repeated call do nothing, and one failed set-up blocks further tries
    // until ResetMotion.
    if (gManager || gSetupFailed)
        return;
    if (DeviceHasMotionManagerClass())
    {
        gManager = new DeviceMotionManager;
        if (gManager->IsGyroAvailable())
        {
            gInterval = kDefaultInterval;
            gManager->StartGyroUpdates();
            gManager->StartDeviceMotionUpdates();
            gManager->StopAccelerometerUpdates();
            gManager->SetGyroUpdateInterval(gInterval);
            gManager->SetDeviceMotionUpdateInterval(gInterval);
            return;
        }
        gManager->StopGyroUpdates();
        gManager->StopDeviceMotionUpdates();
        gManager->StopAccelerometerUpdates();
        // Deleting the manager here keeps the rule that a non-null gManager has passed the
        // gyroscope check.
        ReleaseManager();
    }
    gSetupFailed = true;
}

void SetGyroEnabled(int, bool enabled)
{
    if (enabled)
    {
        EnableGyro();
        return;
    }
    // Disabling leaves gSetupFailed alone, so a later enable can build a new manager.
    if (!gManager)
        return;
    gManager->SetGyroUpdateInterval(1.0);
    gManager->SetDeviceMotionUpdateInterval(1.0);
    gManager->StopGyroUpdates();
    gManager->StopDeviceMotionUpdates();
    gManager->StopAccelerometerUpdates();
    ReleaseManager();
    gInterval = 0;
}

bool IsGyroAvailable()
{
    // Asks the live manager, so the answer is false until EnableGyro has succeeded.
    return gManager && gManager->IsGyroAvailable();
}

int GetMainGyroIndex()
{
    return 0;
}

void GetGyroAttitude(float out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = gMotion.attitude[i];
}

void SampleMotionSensors()
{
    // Without a manager the defaults stand: zero rates and the attitude (0, 0, 0, 1).
    gMotion = MotionState();
    if (!gManager)
        return;
    double rate[3];
    if (gManager->GetGyroData(rate))
        for (int i = 0; i < 3; ++i)
            gMotion.rotationRate[i] = (float)rate[i];
    DeviceMotionData motion;
    // A failed device-motion read also discards the rotation rate stored above, while a failed
    // gyroscope read alone only leaves that rate at zero.
    if (!gManager->GetDeviceMotion(motion))
    {
        gMotion = MotionState();
        return;
    }
    for (int i = 0; i < 4; ++i)
        gMotion.attitude[i] = (float)motion.attitude[i];
    for (int i = 0; i < 3; ++i)
    {
        gMotion.rotationRateUnbiased[i] = (float)motion.motionRotationRate[i];
        gMotion.userAcceleration[i] = (float)motion.userAcceleration[i];
        gMotion.gravity[i] = (float)motion.gravity[i];
    }
}

const MotionState& GetMotionState()
{
    return gMotion;
}

float GetMotionUpdateInterval()
{
    return gInterval;
}

bool HasMotionSetupFailed()
{
    return gSetupFailed;
}

DeviceMotionManager* GetMotionManager()
{
    return gManager;
}

void ResetMotion()
{
    ClearAccelerationQueue();
    // With the timestamp back at 0, the next sample gets a deltaTime of 0 again.
    gLastTimestamp = 0;
    gLastSampleFrame = 0;
    gMotion = MotionState();
    ReleaseManager();
    gInterval = 0;
    gSetupFailed = false;
}

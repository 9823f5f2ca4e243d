#pragma once

#include <vector>

// The accelerometer's samples of the current input frame, and the gyroscope and device motion read once
// per frame from the motion manager.

struct AccelerationSample
{
    float x, y, z;
    float deltaTime; // seconds since the previous sample; 0 for the first of the process
};

void OnAccelerometerSample(float x, float y, float z, double timestamp);
void QueueAccelerationSample(const AccelerationSample& sample, double timestamp);
void ClearAccelerationQueue();
const std::vector<AccelerationSample>& GetAccelerationQueue();
// The latest acceleration (x, y, z).
const float* GetLatestAcceleration();

struct MotionState
{
    float rotationRate[3] = {};
    float rotationRateUnbiased[3] = {};
    float userAcceleration[3] = {};
    float gravity[3] = {};
    float attitude[4] = {0, 0, 0, 1};
};

void EnableGyro();
void SetGyroEnabled(int index, bool enabled);
bool IsGyroAvailable();
int GetMainGyroIndex();
void GetGyroAttitude(float out[4]);
void SampleMotionSensors();
const MotionState& GetMotionState();
// The update interval in use (0 when stopped) and whether the set-up failed once.
float GetMotionUpdateInterval();
bool HasMotionSetupFailed();
class DeviceMotionManager;
DeviceMotionManager* GetMotionManager();
// Forgets the queue, the manager and the failure (tests).
void ResetMotion();

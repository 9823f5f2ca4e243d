// The recording device for the skinned renderer tests, apart from the transform headers (the device and
// the transforms each name their own transform-type bits).
#include "Runtime/GfxDevice/RecordingGfxDevice.h"

void InstallRecordingDevice()
{
    SetGfxDevice(new RecordingGfxDevice());
}

void RemoveRecordingDevice()
{
    GfxDevice* device = GetGfxDevicePtr();
    SetGfxDevice(nullptr);
    delete device;
}

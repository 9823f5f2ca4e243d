/*
 * Serves a start-relative clock, a cached bundle path, colour conversion and an in-process copy
 * buffer. The clock follows either the displayed frame count or the device's tick counter. The
 * tick clock and the copy buffer are each guarded by their own mutex.
 */
#include "PlatformDependent/iPhonePlayer/iPhoneMisc.h"
#include "Platform/Device/DeviceClock.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DisplayLink.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <mutex>

namespace
{
struct Clock
{
    std::mutex mutex;
    uint64_t start = 0;
    double secondsPerTick = 1e-9;
};

Clock& GetClock()
{
    static Clock clock;
    return clock;
}

std::mutex gCopyBufferMutex;
std::string gCopyBuffer;
} // namespace

// With a frame step of 0.02, frame 50 answers 1.0 and the tick clock is left unread.
double iPhoneGetTimeSinceStartup()
{
    // A phone whose clock steps with the displayed frames: every frame sees the same times on any machine.
    if (const float step = GetDeviceFacts().frameClock; step > 0)
        return double(step) * GetDeviceFrameCount();
    Clock& c = GetClock();
    std::lock_guard<std::mutex> lock(c.mutex);
    const uint64_t now = DeviceAbsoluteTime();
    // A start of 0 means not yet started. If the time base can't be read, a tick counts as one
    // nanosecond; 125 over 3 gives about 41.67 ns.
    if (c.start == 0)
    {
        c.start = now;
        uint32_t numerator = 0, denominator = 0;
        if (DeviceTimebaseInfo(numerator, denominator) && denominator != 0)
            c.secondsPerTick = numerator * 1e-9 / denominator;
    }
    return double(now - c.start) * c.secondsPerTick;
}

const std::string& GetApplicationBundlePath()
{
    static const std::string path = GetBundlePath();
    return path;
}

ColorRGBAf ConvertColor32ToColor(const ColorRGBA32& color)
{
    return ColorRGBAf(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

std::string GetSystemCopyBuffer()
{
    std::lock_guard<std::mutex> lock(gCopyBufferMutex);
    return gCopyBuffer;
}

void SetSystemCopyBuffer(const std::string& text)
{
    std::lock_guard<std::mutex> lock(gCopyBufferMutex);
    gCopyBuffer = text;
}

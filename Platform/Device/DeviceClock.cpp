#include "Platform/Device/DeviceClock.h"

#include <time.h>

uint64_t DeviceAbsoluteTime()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}

bool DeviceTimebaseInfo(uint32_t& numerator, uint32_t& denominator)
{
    numerator = 1;
    denominator = 1;
    return true;
}

double DeviceClockSeconds()
{
    return double(DeviceAbsoluteTime()) * 1e-9;
}

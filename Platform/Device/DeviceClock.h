#pragma once

#include <cstdint>

// The device's monotonic clock: ticks of the absolute time and the tick-to-nanosecond ratio.
uint64_t DeviceAbsoluteTime();
// numerator / denominator nanoseconds per tick; false when the ratio cannot be read.
bool DeviceTimebaseInfo(uint32_t& numerator, uint32_t& denominator);
// Seconds of the monotonic clock (any fixed origin).
double DeviceClockSeconds();

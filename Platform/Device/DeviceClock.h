#pragma once

#include <cstdint>
#include <string>

// The device's monotonic clock: ticks of the absolute time and the tick-to-nanosecond ratio.
uint64_t DeviceAbsoluteTime();
// numerator / denominator nanoseconds per tick; false when the ratio cannot be read.
bool DeviceTimebaseInfo(uint32_t& numerator, uint32_t& denominator);
// Seconds of the monotonic clock (any fixed origin).
double DeviceClockSeconds();

// The device's wall clock (seconds since 1970 UTC). With the device file's clockStart it reads that moment
// plus the time since launch (the frame clock's time where one is set) plus what clock-advance moved it on;
// without, the machine's clock. The device facts install it as the engine's wall clock (WallClock.h).
double DeviceWallClockSeconds();
// How far the device's time has run ahead of the machine's since launch (0 without clockStart): what a
// device uptime gains alongside the wall clock.
double DeviceClockGain();
// Moves the device's wall clock on by seconds (> 0). False on a device without clockStart.
bool AdvanceDeviceClock(double seconds);
// Forgets what the clock was moved on (tests).
void ResetDeviceClock();

// "YYYY-MM-DDTHH:MM:SSZ" (UTC) to seconds since 1970; false for anything else, an impossible date or a
// year outside 1970 ... 9999.
bool ParseDeviceClockStart(const std::string& text, int64_t& seconds);
// The other way round.
std::string FormatDeviceClockTime(int64_t seconds);

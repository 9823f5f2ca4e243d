#include "Platform/Device/DeviceClock.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DisplayLink.h"
#include "Runtime/Utilities/WallClock.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <time.h>

namespace
{
std::atomic<double> gClockAdvanced{0.0};

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = unsigned(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + int64_t(dayOfEra) - 719468;
}

unsigned DaysInMonth(int64_t year, unsigned month)
{
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The digits at text[at, at + count) as a number; false on anything but digits.
bool ClockDigits(const std::string& text, size_t at, size_t count, unsigned& value)
{
    value = 0;
    for (size_t i = at; i < at + count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + unsigned(text[i] - '0');
    }
    return true;
}

// Seconds the device has run since launch: the frame clock's where one is set.
double DeviceTimeSinceLaunch()
{
    if (const float step = GetDeviceFacts().frameClock; step > 0)
        return double(step) * GetDeviceFrameCount();
    return DeviceSecondsSinceLaunch();
}
} // namespace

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

double DeviceWallClockSeconds()
{
    const DeviceFacts& facts = GetDeviceFacts();
    if (!facts.hasClockStart)
        return GetMachineWallClockSeconds();
    return double(facts.clockStart) + DeviceTimeSinceLaunch() + gClockAdvanced.load();
}

double DeviceClockGain()
{
    if (!GetDeviceFacts().hasClockStart)
        return 0;
    return DeviceTimeSinceLaunch() + gClockAdvanced.load() - DeviceSecondsSinceLaunch();
}

bool AdvanceDeviceClock(double seconds)
{
    if (!(seconds > 0) || !GetDeviceFacts().hasClockStart)
        return false;
    gClockAdvanced.fetch_add(seconds);
    return true;
}

void ResetDeviceClock()
{
    gClockAdvanced = 0.0;
}

bool ParseDeviceClockStart(const std::string& text, int64_t& seconds)
{
    // 2027-01-04T09:00:00Z
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return false;
    unsigned year, month, day, hour, minute, second;
    if (!ClockDigits(text, 0, 4, year) || !ClockDigits(text, 5, 2, month) || !ClockDigits(text, 8, 2, day) ||
        !ClockDigits(text, 11, 2, hour) || !ClockDigits(text, 14, 2, minute) ||
        !ClockDigits(text, 17, 2, second))
        return false;
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return true;
}

std::string FormatDeviceClockTime(int64_t seconds)
{
    const time_t value = time_t(seconds);
    struct tm calendar = {};
    gmtime_r(&value, &calendar);
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02dZ", calendar.tm_year + 1900,
                  calendar.tm_mon + 1, calendar.tm_mday, calendar.tm_hour, calendar.tm_min, calendar.tm_sec);
    return text;
}

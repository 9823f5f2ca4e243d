/*
 * Reads seconds from an installed clock function, or from the system clock while none is set.
 */
#include "Runtime/Utilities/WallClock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace
{
std::atomic<double (*)()> gWallClockSource{nullptr};
}

double GetMachineWallClockSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double GetWallClockSeconds()
{
    // Loaded once, so a change between the test and the call cannot leave a null to call.
    double (*source)() = gWallClockSource.load();
    return source ? source() : GetMachineWallClockSeconds();
}

long long GetWallClockTime()
{
    // Floor also rounds down before 1970: -0.5 gives -1, where a cast alone gives 0.
    return (long long)std::floor(GetWallClockSeconds());
}

void SetWallClockSource(double (*source)())
{
    gWallClockSource = source;
}

bool HasWallClockSource()
{
    return gWallClockSource.load() != nullptr;
}

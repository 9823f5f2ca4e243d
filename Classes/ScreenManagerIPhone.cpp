/*
 * Keeps the size, orientation and sleep setting of one global screen manager and reads the memory
 * size. An orientation change runs through SetResolution, which sorts the two sides, passes the
 * size to the shell engine's window callback when one is set, and writes it to the preferences.
 */
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellEngine.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceScreen.h"
#include "PlatformDependent/iPhonePlayer/iPhonePreferences.h"

#include <algorithm>
#include <unistd.h>

namespace
{
ScreenManagerIPhone gScreenManager;
int gMemoryMB = 0;
} // namespace

ScreenManagerIPhone::ScreenManagerIPhone()
{
    m_AllowedOrientations = 15;
    m_FullScreen = true;
}

bool ScreenManagerIPhone::SetResolution(int width, int height, bool fullScreen, int)
{
    // Orientations 1 and 2 make the shorter side the width, 3 and 4 the longer: 1024 by 768 is
    // stored as 768 by 1024 under orientation 1.
    if (m_Orientation == 1 || m_Orientation == 2)
    {
        m_Width = std::min(width, height);
        m_Height = std::max(width, height);
    }
    else if (m_Orientation == 3 || m_Orientation == 4)
    {
        m_Width = std::max(width, height);
        m_Height = std::min(width, height);
    }
    if (GetShellEngine().setWindowRect)
        GetShellEngine().setWindowRect(0, 0, m_Width, m_Height);
    UserDefaultsSetInt("Screenmanager Resolution Width", m_Width);
    UserDefaultsSetInt("Screenmanager Resolution Height", m_Height);
    UserDefaultsSetInt("Screenmanager Is Fullscreen mode", m_FullScreen ? 1 : 0);
    (void)fullScreen;
    return true;
}

ScreenManager::Resolution ScreenManagerIPhone::GetCurrentResolution() const
{
    return {m_Width, m_Height, 60};
}

void ScreenManagerIPhone::GetCurrentResolution(int& width, int& height, int& refreshRate) const
{
    width = m_Width;
    height = m_Height;
    refreshRate = 60;
}

int ScreenManagerIPhone::GetSleepTimeout() const
{
    return IsDeviceIdleTimerDisabled() ? -1 : 15;
}

void ScreenManagerIPhone::SetSleepTimeout(int value)
{
    // Only -1 turns the idle timer off. The number itself is not kept, so the getter answers -1 or
    // 15.
    SetDeviceIdleTimerDisabled(value == -1);
}

float ScreenManagerIPhone::GetDPI() const
{
    const bool pad = GetDeviceFacts().machine.compare(0, 4, "iPad") == 0;
    return (pad ? 130.0f : 160.0f) * GetMainScreenScale();
}

void ScreenManagerIPhone::SetOrientation(int orientation)
{
    if (orientation == m_Orientation || orientation > 5)
        return;
    // Must be stored before the call below, which sorts the sides by it: 640 by 960 becomes 960 by
    // 640 on a change from 1 to 3.
    m_Orientation = orientation;
    SetResolution(m_Width, m_Height, true, 60);
}

ScreenManagerIPhone& GetScreenManagerIPhone()
{
    return gScreenManager;
}

void ResetScreenManagerIPhone()
{
    // Assigns over the same object, so references handed out earlier stay valid.
    gScreenManager = ScreenManagerIPhone();
}

int GetSystemMemorySizeMB()
{
    if (gMemoryMB)
        return gMemoryMB;
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Widened before multiplying, since the byte count can exceed a 32-bit long: 524288 pages of
    // 4096 bytes are 2147483648 bytes, or 2048 MB.
    gMemoryMB = (int)((long long)pages * pageSize / (1 << 20));
    return gMemoryMB;
}

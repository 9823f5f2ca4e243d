/*
 * Holds the screen state and defers resolution changes: the request methods only record values,
 * and ApplyPendingChanges later passes them to the virtual SetResolutionImmediate. The base
 * version of that call changes nothing and returns false, so real switching depends on an
 * override. The process-wide pointer stays null until SetInstance is called.
 */
#include "Runtime/Graphics/ScreenManager.h"

namespace
{
ScreenManager* s_ScreenManager = nullptr;
}

bool ScreenManager::SetResolutionImmediate(int, int, bool, int)
{
    return false;
}

void ScreenManager::RequestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedResolutionFullScreen = fullScreen;
    m_RequestedRefreshRate = refreshRate;
}

void ScreenManager::ApplyPendingChanges()
{
    // A value of -1 in either size means that no resolution change is waiting.
    if (m_RequestedWidth != -1 && m_RequestedHeight != -1)
    {
        SetResolutionImmediate(m_RequestedWidth, m_RequestedHeight, m_RequestedResolutionFullScreen,
                               m_RequestedRefreshRate);
        m_RequestedWidth = m_RequestedHeight = -1;
    }
    if (m_RequestedFullScreen != -1)
    {
        const bool fullScreen = m_RequestedFullScreen != 0;
        // Cleared before the switch, so a full-screen request made during it stays pending.
        m_RequestedFullScreen = -1;
        SetFullscreenImmediate(fullScreen);
    }
}

void ScreenManager::SetFullscreenImmediate(bool fullScreen)
{
    if (fullScreen == IsFullScreen())
        return;
    SetResolutionImmediate(GetWidth(), GetHeight(), fullScreen, 0);
}

void ScreenManager::SetLockFlag(bool lock, int argument)
{
    m_Lock = lock;
    // m_Lock keeps what was asked, while ApplyLock gets the filter's answer, so the two can
    // differ.
    ApplyLock(FilterLockRequest(lock, argument));
}

void ScreenManager::SetCurrentSize(int width, int height)
{
    m_Width = width;
    m_Height = height;
}

void ScreenManager::SetShowFlag(bool show)
{
    m_Show = show;
    if (!show)
        ApplyShow(false, false);
}

void ScreenManager::SetAllowedOrientationBits(int bits, bool set)
{
    if (set)
        m_AllowedOrientations |= bits;
    else
        m_AllowedOrientations &= ~bits;
}

ScreenManager* ScreenManager::GetInstance()
{
    return s_ScreenManager;
}

void ScreenManager::SetInstance(ScreenManager* instance)
{
    s_ScreenManager = instance;
}

ScreenManager& GetScreenManager()
{
    // Needs SetInstance to have run; callers that may come earlier use GetScreenManagerPtr and
    // test for null.
    return *s_ScreenManager;
}

ScreenManager* GetScreenManagerPtr()
{
    return s_ScreenManager;
}

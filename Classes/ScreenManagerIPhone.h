#pragma once

#include "Runtime/Graphics/ScreenManager.h"

// The screen manager of this platform: the screen size and orientation for scripts; the resolution goes to
// the user preferences.
class ScreenManagerIPhone : public ScreenManager
{
public:
    ScreenManagerIPhone();

    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override
    {
        return SetResolution(width, height, fullScreen, refreshRate);
    }
    Resolution GetCurrentResolution() const override;
    int GetSleepTimeout() const override;
    void SetSleepTimeout(int value) override;
    float GetDPI() const override;
    void SetOrientation(int orientation) override;

    bool SetResolution(int width, int height, bool fullScreen, int refreshRate);
    void GetCurrentResolution(int& width, int& height, int& refreshRate) const;
    int GetScreenOrientation() const { return m_Orientation; }
    // Stores both without orienting them.
    void SetScreenSize(int width, int height) { SetCurrentSize(width, height); }

    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    void SetRequestedOrientation(int orientation) { m_RequestedOrientation = orientation; }
    void ApplyScreenOrientation(int orientation) { SetRequestedOrientation(orientation); }
    void SetAllowedOrientation(int maskBit, bool allowed) { SetAllowedOrientationBits(maskBit, allowed); }
    bool IsOrientationAllowed(int maskBit) const { return (m_AllowedOrientations & maskBit) != 0; }

private:
    int m_RequestedOrientation = 0;
};

ScreenManagerIPhone& GetScreenManagerIPhone();
void ResetScreenManagerIPhone();

// Physical memory in megabytes, computed once (0, not cached, when it cannot be read).
int GetSystemMemorySizeMB();

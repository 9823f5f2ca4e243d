#pragma once

// The screen manager of this platform: the screen size and orientation for scripts; the resolution goes to
// the user preferences.
class ScreenManagerIPhone
{
public:
    bool SetResolution(int width, int height, bool fullScreen, int refreshRate);
    void GetCurrentResolution(int& width, int& height, int& refreshRate) const;
    int GetSleepTimeout() const;
    void SetSleepTimeout(int value);
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    float GetDPI() const;
    bool IsFullScreen() const { return m_FullScreen; }
    int GetScreenOrientation() const { return m_CurrentOrientation; }
    void SetOrientation(int orientation);
    // Stores both without orienting them.
    void SetScreenSize(int width, int height);

    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    void SetRequestedOrientation(int orientation) { m_RequestedOrientation = orientation; }
    void ApplyScreenOrientation(int orientation) { SetRequestedOrientation(orientation); }
    int GetAllowedOrientations() const { return m_AllowedOrientations; }
    void SetAllowedOrientation(int maskBit, bool allowed);
    bool IsOrientationAllowed(int maskBit) const { return (m_AllowedOrientations & maskBit) != 0; }

private:
    int m_Width = 0;
    int m_Height = 0;
    int m_AllowedOrientations = 15;
    int m_CurrentOrientation = 1;
    int m_RequestedOrientation = 0;
    bool m_FullScreen = true;
};

ScreenManagerIPhone& GetScreenManagerIPhone();
void ResetScreenManagerIPhone();

// Physical memory in megabytes, computed once (0, not cached, when it cannot be read).
int GetSystemMemorySizeMB();

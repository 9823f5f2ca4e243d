#pragma once

#include <vector>

// The screen's size, full-screen state and orientation; resolution requests wait for the next frame.
// One process-wide instance, made by the platform.
class ScreenManager
{
public:
    struct Resolution
    {
        int width;
        int height;
        int refreshRate;
    };

    ScreenManager() = default;
    virtual ~ScreenManager() = default;

    virtual void ApplyPendingChanges();
    virtual bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate);
    virtual std::vector<Resolution> GetResolutions() const { return {}; }
    virtual Resolution GetCurrentResolution() const { return {GetWidth(), GetHeight(), 0}; }
    virtual bool FilterLockRequest(bool lock, int /*argument*/)
    {
        (void)lock;
        return true;
    }
    virtual void ApplyLock(bool /*lock*/) {}
    virtual bool IsLockApplied() const { return false; }
    virtual void ApplyShow(bool /*show*/, bool /*argument*/) {}
    virtual int GetSleepTimeout() const { return -1; }
    virtual void SetSleepTimeout(int /*timeout*/) {}
    virtual bool GetLockFlag() const { return m_Lock; }
    virtual void SetLockFlag(bool lock, int argument);
    virtual int GetWidth() const { return m_Width; }
    virtual int GetHeight() const { return m_Height; }
    virtual float GetDPI() const { return 0.0f; }
    virtual bool IsFullScreen() const { return m_FullScreen; }
    virtual int GetOrientation() const { return m_Orientation; }
    virtual void SetOrientation(int orientation) { m_Orientation = orientation; }
    virtual void SetCurrentSize(int width, int height);
    // Whether the mouse lies inside the screen, told by the player each frame.
    void SetCursorInsideWindow(bool inside) { m_CursorInside = inside; }
    bool GetCursorInsideWindow() const { return m_CursorInside; }
    // The cursor is never locked here, so releasing it only forgets that it was inside.
    bool IsCursorLocked() const { return false; }
    void ReleaseCursor() { m_CursorInside = false; }

    void RequestResolution(int width, int height, bool fullScreen, int refreshRate);
    void RequestFullScreen(bool fullScreen) { m_RequestedFullScreen = fullScreen ? 1 : 0; }
    void SetFullscreenImmediate(bool fullScreen);
    bool GetShowFlag() const { return m_Show; }
    void SetShowFlag(bool show);
    int GetAllowedOrientations() const { return m_AllowedOrientations; }
    void SetAllowedOrientationBits(int bits, bool set);
    int GetDefaultOrientation() const { return m_DefaultOrientation; }
    void SetDefaultOrientation(int orientation) { m_DefaultOrientation = orientation; }

    // The instance (null before the platform made it).
    static ScreenManager* GetInstance();
    static void SetInstance(ScreenManager* instance);

protected:
    int m_RequestedWidth = -1;
    int m_RequestedHeight = -1;
    int m_RequestedFullScreen = -1;
    int m_RequestedRefreshRate = -1;
    int m_Unused = 0;
    bool m_RequestedResolutionFullScreen = false;
    bool m_Show = true;
    bool m_Lock = false;
    bool m_FullScreen = false;
    int m_Width = 0;
    int m_Height = 0;
    int m_AllowedOrientations = 0;
    int m_Orientation = 1;
    int m_DefaultOrientation = 0;
    bool m_CursorInside = false;
};

ScreenManager& GetScreenManager();
ScreenManager* GetScreenManagerPtr();

#pragma once

#include <functional>

// The frame timer in place of the display link: fires on the main run loop at 60 / frame interval Hz once
// added, while not paused. Each fire counts one displayed frame of the device. On a device with a frame
// clock (DeviceFacts::frameClock) the frames are unpaced: the next one fires as soon as the run loop has
// handled what the last one left, since the clock reads frames, not seconds.
class DisplayLink
{
public:
    explicit DisplayLink(std::function<void()> callback);
    ~DisplayLink();
    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;

    // Frame intervals below 1 are raised to 1.
    void SetFrameInterval(int interval);
    int GetFrameInterval() const { return m_FrameInterval; }
    void AddToMainRunLoop();
    void SetPaused(bool paused);
    bool IsPaused() const { return m_Paused; }
    // Removes it from the run loop for good.
    void Invalidate();

private:
    void Fire();
    double Period() const;

    std::function<void()> m_Callback;
    int m_FrameInterval = 1;
    int m_TimerID = 0;
    bool m_Paused = false;
};

// Whether frames follow each other without waiting for the display's pace (a frame clock is set).
bool DeviceFramesUnpaced();

// Frames displayed so far (display-link fires plus frames the render thread notes).
int GetDeviceFrameCount();
// The render-thread road counts its frames here; the display link does it itself.
bool DeviceNoteFrame(); // false: the frame is not to be drawn (the application is ending)
// Back to 0 (tests).
void ResetDeviceFrameCount();

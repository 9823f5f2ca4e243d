/*
 * Drives a callback from a repeating main run loop timer and keeps the device's frame count. Each
 * fire first asks DeviceNoteFrame, which may refuse the frame, and runs the callback if it was
 * counted. A timer ID of 0 means that the link is not on the run loop.
 */
#include "Platform/Device/DisplayLink.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/FrameTimes.h"
#include "Platform/Device/RunLoop.h"

#include <atomic>

namespace
{
std::atomic<int> gFrameCount{0};
// The repeat of an unpaced frame timer: due again as soon as it has fired.
constexpr double kUnpacedPeriod = 1e-9;
} // namespace

bool DeviceFramesUnpaced()
{
    return GetDeviceFacts().frameClock > 0;
}

double DisplayLink::Period() const
{
    // An interval of 2 gives 2 / 60, about 0.033 s, or 30 frames a second.
    return DeviceFramesUnpaced() ? kUnpacedPeriod : m_FrameInterval / 60.0;
}

DisplayLink::DisplayLink(std::function<void()> callback) : m_Callback(std::move(callback)) {}

DisplayLink::~DisplayLink()
{
    Invalidate();
}

void DisplayLink::SetFrameInterval(int interval)
{
    m_FrameInterval = interval < 1 ? 1 : interval;
    if (m_TimerID)
        RunLoop::Main().SetTimerInterval(m_TimerID, Period());
}

void DisplayLink::AddToMainRunLoop()
{
    if (m_TimerID)
        return;
    const double period = Period();
    m_TimerID = RunLoop::Main().AddTimer(period, period, [this] { Fire(); });
    // Carries over a pause that was set before there was a timer.
    if (m_Paused)
        RunLoop::Main().SetTimerPaused(m_TimerID, true);
}

void DisplayLink::SetPaused(bool paused)
{
    m_Paused = paused;
    if (m_TimerID)
        RunLoop::Main().SetTimerPaused(m_TimerID, paused);
}

void DisplayLink::Invalidate()
{
    if (m_TimerID)
        RunLoop::Main().RemoveTimer(m_TimerID);
    m_TimerID = 0;
}

void DisplayLink::Fire()
{
    if (!DeviceNoteFrame())
        return;
    if (m_Callback)
        m_Callback();
}

int GetDeviceFrameCount()
{
    return gFrameCount.load();
}

bool DeviceNoteFrame()
{
    if (IsDeviceTerminating())
    {
        // Closes the frame-times file, so the last frame's line is written although no further
        // frame starts.
        FinishDeviceFrameTimes();
        return false;
    }
    const int frame = gFrameCount.load() + 1;
    // Frames count from 1. The count advances after this check, so a refused frame leaves it
    // unchanged.
    if (!DeviceFrameWillDisplay(frame))
    {
        FinishDeviceFrameTimes();
        return false;
    }
    NoteDeviceFrameStart(frame);
    gFrameCount = frame;
    return true;
}

void ResetDeviceFrameCount()
{
    gFrameCount = 0;
}

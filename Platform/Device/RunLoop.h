#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

// The main thread's run loop: timers (delayed performs, repeating timers such as the frame timer) and
// sources (work posted from any thread, lifecycle and input events). Only the main thread runs it.
class RunLoop
{
public:
    typedef std::function<void()> Callback;
    enum RunResult
    {
        kRunStopped = 2,
        kRunTimedOut = 3,
        kRunHandledSource = 4
    };

    // The time the loop runs by. Tests install a clock they move themselves, so that what a run does
    // does not depend on how the machine schedules it.
    class Clock
    {
    public:
        virtual ~Clock() = default;
        virtual double Now() = 0;
        // Waits on wake (lock held on entry and on return) until woken or until the clock reads time
        // (infinity: until woken). May return early.
        virtual void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                               double time) = 0;
    };

    static RunLoop& Main();

    // Null goes back to the device clock.
    void SetClock(Clock* clock);

    // A timer first fires at the given delay from now, then every interval seconds (0: once). Returns its ID.
    int AddTimer(double delay, double interval, Callback callback);
    void RemoveTimer(int timerID);
    void SetTimerPaused(int timerID, bool paused);
    void SetTimerInterval(int timerID, double interval);
    bool HasTimer(int timerID) const;

    void PerformAfterDelay(double delay, Callback callback) { AddTimer(delay, 0.0, std::move(callback)); }
    // Queues the work as a source. With wait set the caller blocks until the main thread has run it; the
    // main thread itself runs it at once instead.
    void PerformOnMainThread(Callback callback, bool wait);

    // Runs timers and sources for at most the given time. With returnAfterSourceHandled it returns as soon as
    // one source has run.
    RunResult RunInMode(double seconds, bool returnAfterSourceHandled);
    // Runs until Stop. While a stop is pending, RunInMode returns at once (nested runs end too).
    void Run();
    void Stop();
    // Drops every timer and source and goes back to the device clock (tests).
    void Reset();
    // Seconds the loop has slept waiting for a timer or a source, by its clock.
    double WaitedSeconds() const;

private:
    struct Timer
    {
        int id;
        double fireTime;
        double interval;
        bool paused;
        Callback callback;
    };

    bool FireDueTimers(double now);
    double NextFireTime() const;
    Clock& CurrentClock() const;

    std::atomic<Clock*> m_Clock{nullptr}; // null: the device clock
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::vector<Timer> m_Timers;
    std::deque<Callback> m_Sources;
    int m_NextTimerID = 1;
    bool m_Stop = false;
    double m_WaitedSeconds = 0;
};

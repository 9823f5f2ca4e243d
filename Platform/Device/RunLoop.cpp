/*
 * Fires timers and runs queued callbacks on the main thread, sleeping between them until the next
 * fire time, the run's deadline or a wake. RunInMode works in passes: due timers first, then the
 * queued sources, then a sleep if nothing is left to do. One mutex guards the timers, the sources
 * and the stop flag, and adding work, resuming a timer or stopping signals m_Wake so that a
 * sleeping run looks again. Callbacks run with that mutex released, so they may call back into the
 * loop.
 */
#include "Platform/Device/RunLoop.h"
#include "Platform/Device/DeviceClock.h"
#include "Runtime/Threads/Thread.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>

namespace
{
class DeviceRunLoopClock : public RunLoop::Clock
{
public:
    double Now() override { return DeviceClockSeconds(); }
    void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock, double time) override
    {
        // Infinity gets an untimed wait, since it can't be converted to the finite tick count a
        // timed wait needs.
        if (time == std::numeric_limits<double>::infinity())
            wake.wait(lock);
        else
            wake.wait_for(lock, std::chrono::duration<double>(time - Now()));
    }
};
} // namespace

// Never destroyed: objects released during the exit's static destruction (a store request's transfer,
// a connection) still post to it.
RunLoop& RunLoop::Main()
{
    static RunLoop& loop = *new RunLoop;
    return loop;
}

// Takes no lock, because callers reach it both with and without m_Mutex held; the atomic pointer
// makes that possible.
RunLoop::Clock& RunLoop::CurrentClock() const
{
    static DeviceRunLoopClock device;
    Clock* clock = m_Clock.load();
    return clock != nullptr ? *clock : device;
}

void RunLoop::SetClock(Clock* clock)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Clock.store(clock);
    m_Wake.notify_all();
}

int RunLoop::AddTimer(double delay, double interval, Callback callback)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // IDs grow with each timer added, which FireDueTimers relies on to order equal fire times.
    int id = m_NextTimerID++;
    m_Timers.push_back(Timer{id, CurrentClock().Now() + std::max(delay, 0.0), std::max(interval, 0.0), false,
                             std::move(callback)});
    m_Wake.notify_all();
    return id;
}

void RunLoop::RemoveTimer(int timerID)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Timers.erase(
        std::remove_if(m_Timers.begin(), m_Timers.end(), [=](const Timer& t) { return t.id == timerID; }),
        m_Timers.end());
}

void RunLoop::SetTimerPaused(int timerID, bool paused)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (Timer& t : m_Timers)
        if (t.id == timerID && t.paused != paused)
        {
            t.paused = paused;
            if (!paused && t.interval > 0.0)
            {
                // A resumed repeating timer fires at its next period, never in a burst of missed ones.
                double now = CurrentClock().Now();
                // Keeps the timer's old phase: due at 10 with interval 1 and resumed at 12.3, it
                // is 0.3 into a period and next fires at 13. A one-shot timer skips this and fires
                // on the next pass if its time has gone by.
                if (t.fireTime < now)
                    t.fireTime = now + t.interval - std::fmod(now - t.fireTime, t.interval);
            }
            m_Wake.notify_all();
        }
}

// The fire time already set stands; the new interval counts from that firing on. Zero makes that
// firing the last.
void RunLoop::SetTimerInterval(int timerID, double interval)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (Timer& t : m_Timers)
        if (t.id == timerID)
            t.interval = std::max(interval, 0.0);
}

bool RunLoop::HasTimer(int timerID) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const Timer& t : m_Timers)
        if (t.id == timerID)
            return true;
    return false;
}

void RunLoop::PerformOnMainThread(Callback callback, bool wait)
{
    if (wait && CurrentThreadIsMainThread())
    {
        callback();
        return;
    }
    if (!wait)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Sources.push_back(std::move(callback));
        m_Wake.notify_all();
        return;
    }
    struct Done
    {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
    };
    // Shared by the waiter and the queued callback, so it outlives the notify even if the waiter
    // wakes and returns first.
    auto done = std::make_shared<Done>();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Sources.push_back(
            [callback = std::move(callback), done]()
            {
                callback();
                std::lock_guard<std::mutex> l(done->mutex);
                done->done = true;
                done->cv.notify_all();
            });
        m_Wake.notify_all();
    }
    std::unique_lock<std::mutex> l(done->mutex);
    done->cv.wait(l, [&] { return done->done; });
}

// Fires each due timer once, earliest fire time first (equal times in the order they were added); a
// timer's callback may add or remove timers.
bool RunLoop::FireDueTimers(double now)
{
    // Only times and IDs are collected, as callbacks may change m_Timers and invalidate references
    // into it.
    std::vector<std::pair<double, int>> due;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const Timer& t : m_Timers)
            if (!t.paused && t.fireTime <= now)
                due.push_back({t.fireTime, t.id});
    }
    std::sort(due.begin(), due.end());
    for (const std::pair<double, int>& entry : due)
    {
        const int id = entry.second;
        Callback callback;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            auto it =
                std::find_if(m_Timers.begin(), m_Timers.end(), [=](const Timer& t) { return t.id == id; });
            // An earlier callback of this pass may have removed or paused this timer.
            if (it == m_Timers.end() || it->paused)
                continue;
            // The timer is copied from, then rescheduled or erased, before its callback runs, so a
            // callback can remove its own timer.
            callback = it->callback;
            if (it->interval > 0.0)
            {
                it->fireTime += it->interval;
                // A late timer drops the periods it missed: due at 10 with interval 1, it moves to
                // 11 when fired at 10.4, but to 13.3 when fired at 12.3.
                if (it->fireTime <= now)
                    it->fireTime = now + it->interval;
            }
            else
                m_Timers.erase(it);
        }
        callback();
    }
    return !due.empty();
}

// The caller must hold m_Mutex. Infinity means no timer is running.
double RunLoop::NextFireTime() const
{
    double next = std::numeric_limits<double>::infinity();
    for (const Timer& t : m_Timers)
        if (!t.paused)
            next = std::min(next, t.fireTime);
    return next;
}

RunLoop::RunResult RunLoop::RunInMode(double seconds, bool returnAfterSourceHandled)
{
    Clock& clock = CurrentClock();
    const double deadline = clock.Now() + seconds;
    for (;;)
    {
        FireDueTimers(clock.Now());
        // Every source queued before this pass runs before the timers fire again, so the events posted
        // together (one frame's) are handled together even when a timer is already overdue.
        std::deque<Callback> batch;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Stop)
                return kRunStopped;
            if (returnAfterSourceHandled && !m_Sources.empty())
            {
                batch.push_back(std::move(m_Sources.front()));
                m_Sources.pop_front();
            }
            else
                batch.swap(m_Sources);
        }
        if (!batch.empty())
        {
            while (!batch.empty())
            {
                Callback source = std::move(batch.front());
                batch.pop_front();
                source();
                std::lock_guard<std::mutex> lock(m_Mutex);
                if (m_Stop && !batch.empty())
                {
                    // Left for the next run, in their order, ahead of anything posted since.
                    while (!batch.empty())
                    {
                        // Pushed from the back to keep the order: with B, C left and D posted
                        // since, the queue becomes B, C, D.
                        m_Sources.push_front(std::move(batch.back()));
                        batch.pop_back();
                    }
                }
            }
            if (returnAfterSourceHandled)
                return kRunHandledSource;
            continue;
        }
        std::unique_lock<std::mutex> lock(m_Mutex);
        // Work may have arrived while the mutex was free. From here it stays held until the wait
        // releases it, so no wake is lost.
        if (m_Stop || !m_Sources.empty())
            continue;
        double now = clock.Now();
        // Checked only once no source is left, so even a zero-second run fires due timers and
        // handles queued sources.
        if (now >= deadline)
            return kRunTimedOut;
        double next = NextFireTime();
        if (next <= now)
            continue;
        clock.WaitUntil(m_Wake, lock, std::min(next, deadline));
        m_WaitedSeconds += clock.Now() - now;
    }
}

void RunLoop::Run()
{
    RunInMode(std::numeric_limits<double>::infinity(), false);
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Cleared only after the run, so a Stop made before Run still ends it on its first pass.
    m_Stop = false;
}

void RunLoop::Stop()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Stop = true;
    m_Wake.notify_all();
}

double RunLoop::WaitedSeconds() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_WaitedSeconds;
}

// The ID counter carries on, so an ID kept from before can't match a new timer.
void RunLoop::Reset()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Timers.clear();
    m_Sources.clear();
    m_Stop = false;
    m_Clock.store(nullptr);
}

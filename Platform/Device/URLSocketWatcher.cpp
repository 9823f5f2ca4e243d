#include "Platform/Device/URLSocketWatcher.h"
#include "Platform/Device/RunLoop.h"

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace
{
struct URLSocketWatcher
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<pollfd> sockets;
    uint64_t generation = 0;
    bool posted = false; // a pump is on its way to the main thread
    bool stopping = false;
    std::function<void()> pump;
    int wake[2] = {-1, -1};
    std::thread thread;
};

URLSocketWatcher* gWatcher = nullptr;

void WatchURLSocketsThread(URLSocketWatcher* watcher)
{
    for (;;)
    {
        std::vector<pollfd> fds;
        uint64_t generation = 0;
        {
            std::unique_lock<std::mutex> lock(watcher->mutex);
            watcher->changed.wait(
                lock, [watcher] { return watcher->stopping || (!watcher->posted && !watcher->sockets.empty()); });
            if (watcher->stopping)
                return;
            fds = watcher->sockets;
            generation = watcher->generation;
        }
        fds.push_back(pollfd{watcher->wake[0], POLLIN, 0});
        // A hand-over wakes the poll; the time limit only bounds a missed one.
        if (poll(fds.data(), fds.size(), 100) <= 0)
            continue;
        if (fds.back().revents & POLLIN)
        {
            char drained[64];
            while (read(watcher->wake[0], drained, sizeof(drained)) > 0)
            {
            }
        }
        bool ready = false;
        for (size_t i = 0; i + 1 < fds.size(); ++i)
            ready = ready || fds[i].revents != 0;
        if (!ready)
            continue;
        {
            std::lock_guard<std::mutex> lock(watcher->mutex);
            if (watcher->stopping)
                return;
            if (watcher->generation != generation || watcher->posted)
                continue;
            watcher->posted = true;
        }
        RunLoop::Main().PerformOnMainThread([watcher] { watcher->pump(); }, false);
    }
}

void Wake(URLSocketWatcher& watcher)
{
    const char byte = 1;
    if (write(watcher.wake[1], &byte, 1) < 0)
    {
        // A full pipe already wakes the poll.
    }
}

// At exit, before the main run loop is destroyed: the thread posts to it.
void StopURLSocketWatcher()
{
    {
        std::lock_guard<std::mutex> lock(gWatcher->mutex);
        gWatcher->stopping = true;
    }
    gWatcher->changed.notify_one();
    Wake(*gWatcher);
    gWatcher->thread.join();
}

URLSocketWatcher& GetURLSocketWatcher()
{
    // Lives as long as the process; its thread is stopped at exit.
    static URLSocketWatcher* watcher = []
    {
        // The run loop is made first, so that it is destroyed after the thread has stopped.
        RunLoop::Main();
        URLSocketWatcher* w = new URLSocketWatcher();
        if (pipe2(w->wake, O_NONBLOCK | O_CLOEXEC) == 0)
        {
            w->thread = std::thread(&WatchURLSocketsThread, w);
            gWatcher = w;
            std::atexit(&StopURLSocketWatcher);
        }
        return w;
    }();
    return *watcher;
}
} // namespace

void WatchURLSockets(const std::vector<pollfd>& sockets, std::function<void()> pump)
{
    URLSocketWatcher& watcher = GetURLSocketWatcher();
    if (watcher.wake[0] < 0)
        return;
    {
        std::lock_guard<std::mutex> lock(watcher.mutex);
        watcher.sockets = sockets;
        watcher.pump = std::move(pump);
        ++watcher.generation;
        watcher.posted = false;
    }
    watcher.changed.notify_one();
    Wake(watcher);
}

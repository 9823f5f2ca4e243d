#include "Runtime/Utilities/DurableWrites.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace
{
// A queue this long makes the next job's caller wait for room: a caller writing faster than the disk
// flushes is held back rather than the queue growing without bound.
constexpr size_t kMaxQueuedJobs = 64;

struct Job
{
    std::string path;
    std::function<void()> run;
};

struct Writer
{
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    std::unordered_map<std::string, int> pending;
    uint64_t queued = 0;
    uint64_t done = 0;
    std::thread::id thread;
};

void Run(Writer& w)
{
    std::unique_lock<std::mutex> lock(w.mutex);
    for (;;)
    {
        w.changed.wait(lock, [&] { return !w.jobs.empty(); });
        Job job = std::move(w.jobs.front());
        w.jobs.pop_front();
        w.changed.notify_all();
        lock.unlock();
        job.run();
        job.run = nullptr;
        lock.lock();
        auto it = w.pending.find(job.path);
        if (it != w.pending.end() && --it->second == 0)
            w.pending.erase(it);
        ++w.done;
        w.changed.notify_all();
    }
}

// Started at the first job and never destroyed: the quit path and the process's exit wait for the queue.
std::atomic<Writer*> gWriter{nullptr};
std::once_flag gStarted;

Writer& TheWriter()
{
    std::call_once(gStarted,
                   []
                   {
                       Writer* w = new Writer;
                       std::thread thread([w] { Run(*w); });
                       w->thread = thread.get_id();
                       thread.detach();
                       gWriter.store(w, std::memory_order_release);
                       std::atexit(FinishDurableWrites);
                   });
    return *gWriter.load(std::memory_order_acquire);
}

bool OnWriterThread(const Writer& w)
{
    return std::this_thread::get_id() == w.thread;
}

// The writer a wait is for: none before it started, nor on its own thread (it cannot wait for itself).
Writer* WriterToWaitFor()
{
    Writer* started = gWriter.load(std::memory_order_acquire);
    return started && !OnWriterThread(*started) ? started : nullptr;
}
} // namespace

void QueueDurableWrite(const std::string& path, std::function<void()> job)
{
    Writer& w = TheWriter();
    // A job queued by a job runs at once: the writer cannot wait for itself.
    if (OnWriterThread(w))
    {
        job();
        return;
    }
    std::unique_lock<std::mutex> lock(w.mutex);
    w.changed.wait(lock, [&] { return w.jobs.size() < kMaxQueuedJobs; });
    w.jobs.push_back(Job{path, std::move(job)});
    ++w.pending[path];
    ++w.queued;
    w.changed.notify_all();
}

void WaitForDurableWrites(const std::string& path)
{
    Writer* started = WriterToWaitFor();
    if (!started)
        return;
    Writer& w = *started;
    std::unique_lock<std::mutex> lock(w.mutex);
    w.changed.wait(lock, [&] { return w.pending.find(path) == w.pending.end(); });
}

void FinishDurableWrites()
{
    Writer* started = WriterToWaitFor();
    if (!started)
        return;
    Writer& w = *started;
    std::unique_lock<std::mutex> lock(w.mutex);
    const uint64_t target = w.queued;
    w.changed.wait(lock, [&] { return w.done >= target; });
}

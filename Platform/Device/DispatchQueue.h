#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// A serial queue with a thread of its own, named as the queue.
class SerialDispatchQueue
{
public:
    explicit SerialDispatchQueue(const std::string& name);
    ~SerialDispatchQueue(); // runs what is queued, then ends its thread
    SerialDispatchQueue(const SerialDispatchQueue&) = delete;
    SerialDispatchQueue& operator=(const SerialDispatchQueue&) = delete;

    void Async(std::function<void()> block);
    // Waits until every block queued so far has run (never call from the queue itself).
    void Drain();
    // Whether a block is queued or running.
    bool IsBusy() const;
    const std::string& GetName() const { return m_Name; }

private:
    std::string m_Name;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<std::function<void()>> m_Blocks;
    bool m_Running = false;
    bool m_Quit = false;
    std::thread m_Thread;
};

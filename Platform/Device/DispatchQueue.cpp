/*
 * Runs queued blocks one after another, in order, on a thread the queue owns. One mutex guards the
 * block list and the running and quit flags; one condition wakes the thread, the other wakes
 * callers of Drain.
 */
#include "Platform/Device/DispatchQueue.h"

#include <pthread.h>

SerialDispatchQueue::SerialDispatchQueue(const std::string& name) : m_Name(name)
{
    m_Thread = std::thread(
        [this]
        {
            // Linux refuses thread names longer than 15 characters.
            pthread_setname_np(pthread_self(), m_Name.substr(0, 15).c_str());
            std::unique_lock<std::mutex> lock(m_Mutex);
            for (;;)
            {
                m_Wake.wait(lock, [this] { return m_Quit || !m_Blocks.empty(); });
                // Waking with an empty list means quit; blocks queued before that still run first.
                if (m_Blocks.empty())
                    break;
                std::function<void()> block = std::move(m_Blocks.front());
                m_Blocks.pop_front();
                m_Running = true;
                // The lock is released so the block can itself call Async. m_Running keeps Drain
                // waiting although the block has left the list.
                lock.unlock();
                block();
                lock.lock();
                m_Running = false;
                m_Idle.notify_all();
            }
        });
}

SerialDispatchQueue::~SerialDispatchQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

void SerialDispatchQueue::Async(std::function<void()> block)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Blocks.push_back(std::move(block));
    }
    m_Wake.notify_all();
}

void SerialDispatchQueue::Drain()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Blocks.empty() && !m_Running; });
}

bool SerialDispatchQueue::IsBusy() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Running || !m_Blocks.empty();
}

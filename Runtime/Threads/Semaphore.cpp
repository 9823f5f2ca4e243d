/*
 * Wraps a POSIX semaphore whose lifetime is tracked by m_Created: the constructor creates it and
 * the destructor destroys it, and either step may be repeated without effect. The waits loop
 * because a signal handler can interrupt them with EINTR, which is neither a wake-up nor a
 * failure. Other errors are logged, and the waits that return a bool then give false, the same
 * answer as for no signal.
 */
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cerrno>
#include <cmath>
#include <ctime>

namespace
{
void ReportSemaphoreFailure(const char* verb)
{
    LogMessage(FormatString("Failed to %s a semaphore (errno:%d)\n", verb, errno), 0,
               "Runtime/Threads/Semaphore", 0, kLogModeError);
}
} // namespace

void Semaphore::Create()
{
    if (m_Created)
        return;
    if (sem_init(&m_Semaphore, 0, 0) != 0)
    {
        ReportSemaphoreFailure("open");
        return;
    }
    m_Created = true;
}

void Semaphore::Destroy()
{
    if (!m_Created)
        return;
    if (sem_destroy(&m_Semaphore) != 0)
        ReportSemaphoreFailure("close");
    m_Created = false;
}

void Semaphore::Signal()
{
    if (sem_post(&m_Semaphore) != 0)
        ReportSemaphoreFailure("post to");
}

void Semaphore::WaitForSignal()
{
    while (sem_wait(&m_Semaphore) != 0)
    {
        if (errno != EINTR)
        {
            ReportSemaphoreFailure("wait on");
            return;
        }
    }
}

bool Semaphore::TryWaitForSignal()
{
    while (sem_trywait(&m_Semaphore) != 0)
    {
        if (errno == EAGAIN)
            return false;
        if (errno != EINTR)
        {
            ReportSemaphoreFailure("wait on");
            return false;
        }
    }
    return true;
}

bool Semaphore::WaitForSignal(double seconds)
{
    timespec deadline;
    // sem_timedwait takes an absolute time on this clock, so retries after EINTR do not lengthen
    // the wait.
    clock_gettime(CLOCK_REALTIME, &deadline);
    double whole = std::floor(seconds);
    deadline.tv_sec += (time_t)whole;
    deadline.tv_nsec += (long)((seconds - whole) * 1e9);
    // Both parts are below one second, so one carry is enough: 2.75 s added at 10.5 s gives 12 s
    // and 1250000000 ns, which becomes 13.25 s.
    if (deadline.tv_nsec >= 1000000000L)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    while (sem_timedwait(&m_Semaphore, &deadline) != 0)
    {
        if (errno == ETIMEDOUT)
            return false;
        if (errno != EINTR)
        {
            ReportSemaphoreFailure("wait on");
            return false;
        }
    }
    return true;
}

void SemaphoreClose(Semaphore& semaphore)
{
    semaphore.Destroy();
}

#pragma once

#include <semaphore.h>

// A counting semaphore, initial count 0, waiters woken first in first out.
class Semaphore
{
public:
    Semaphore() { Create(); }
    ~Semaphore() { Destroy(); }
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void Create();
    void Destroy();
    void Signal();
    void WaitForSignal();
    // Takes a signal only when one is there; never blocks.
    bool TryWaitForSignal();
    // Waits at most the given seconds; true when signalled.
    bool WaitForSignal(double seconds);

private:
    sem_t m_Semaphore;
    bool m_Created = false;
};

void SemaphoreClose(Semaphore& semaphore);

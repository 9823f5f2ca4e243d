#pragma once

#include <atomic>
#include <pthread.h>

typedef pthread_t ThreadID;

// Priority classes of Thread::UpdatePriority.
enum ThreadPriority
{
    kLowPriority = 0,
    kBelowNormalPriority = 1,
    kNormalPriority = 2,
    kLowestPriority = 3,
    kHighPriority = 4,
};

class Thread
{
public:
    typedef void* (*EntryFunction)(void* userData);

    Thread();
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // stackSize 0: the system's default stack size.
    void Run(EntryFunction entry, void* userData, size_t stackSize = 0, int processorHint = -1);
    void WaitForExit(bool signalQuit = true);
    void SignalQuit() { m_QuitFlag.store(true); }
    bool IsQuitSignaled() const { return m_QuitFlag.load(); }
    bool IsRunning() const { return m_Running.load(); }
    void UpdatePriority(int priorityClass);
    int GetPriority() const { return m_PriorityClass; }
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }
    void* GetExitValue() const { return m_ExitValue; }

    static void Sleep(double seconds);
    static ThreadID CurrentThreadID() { return pthread_self(); }
    static bool EqualsCurrentThreadID(ThreadID id) { return pthread_equal(id, pthread_self()) != 0; }

    // The scheduling priority a class selects, given the policy's min and max and the default.
    static int PriorityForClass(int priorityClass, int minPriority, int maxPriority, int defaultPriority);

private:
    static void* RunThreadWrapper(void* self);
    void ApplyPriority(int priorityClass);

    pthread_t m_Thread{};
    bool m_HasThread = false;
    int m_DefaultPriority = 0;
    int m_ProcessorHint = -1;
    void* m_UserData = nullptr;
    EntryFunction m_EntryPoint = nullptr;
    std::atomic<bool> m_Running{false};
    std::atomic<bool> m_QuitFlag{false};
    int m_PriorityClass = kNormalPriority;
    const char* m_Name = nullptr;
    void* m_ExitValue = nullptr;
};

// The main thread: set at static initialisation and again by engine start-up.
extern ThreadID MainThreadHandle;
void SetMainThread(ThreadID id);
bool CurrentThreadIsThread(ThreadID id);
bool CurrentThreadIsMainThread();

// Processors of the device; tests may pretend another count (0 restores the real one).
int GetProcessorCount();
void SetProcessorCountOverride(int count);

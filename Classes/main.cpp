// The player's entry point. Until the application shell exists it starts the engine's runtime base and
// reports what it can do.
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

int main()
{
    SetMainThread(Thread::CurrentThreadID());
    GetMemoryManager().CreateThreadTempAllocator(256 * 1024);
    PrintConsole("-> Vantle player: the application shell is not built yet; running the runtime base only\n");
    CreateJobScheduler();
    PrintConsole("-> job scheduler started with %d workers\n", GetJobScheduler().GetWorkerCount());
    std::string overview;
    GetMemoryManager().BuildMemoryOverview(overview, kMemDefault);
    PrintConsoleLines(overview.c_str());
    DestroyJobScheduler();
    PrintConsole("-> done\n");
    return 0;
}

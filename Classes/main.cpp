// The player's entry point: the application shell starts the engine and drives its frames.
#include "Classes/ProcessStart.h"
#include "Classes/ShellEngineBindings.h"
#include "Platform/Device/DisplayLink.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

// The managed runtime handles its own segmentation faults (null references) and keeps memory until the
// process ends; the sanitizer builds leave both to it.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

int main(int argc, char** argv)
{
    SetMainThread(Thread::CurrentThreadID());
    RegisterLevelLoading();
    InstallEngineIntoShell();
    const int status = ShellMain(argc, argv);
    PrintConsole("-> ran %d frames\n", GetDeviceFrameCount());
    PrintConsole("-> player shut down\n");
    return status;
}

// The player's entry point: the application shell starts the engine and drives its frames.
#include "Classes/ProcessStart.h"
#include "Classes/ShellEngineBindings.h"
#include "Platform/Device/DisplayLink.h"
#include "Runtime/Animation/AnimationPlayerHooks.h"
#include "Runtime/GUI/GUIPlayerHooks.h"
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

#include <malloc.h>

// The managed runtime handles its own segmentation faults (null references) and keeps memory until the
// process ends; the sanitizer builds leave both to it.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

#ifdef VANTLE_SCRIPTS_AOT
// Classes/ScriptModules.cpp.
void InstallStaticScriptModules();
#endif

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // One malloc arena for every thread: with one each, the memory the loading thread's arena holds free once
    // a level's objects go is never reused by the main thread's, and the peak grows over a session's levels.
    mallopt(M_ARENA_MAX, 1);
#endif
    SetMainThread(Thread::CurrentThreadID());
#ifdef VANTLE_SCRIPTS_AOT
    InstallStaticScriptModules();
#endif
    RegisterLevelLoading();
    InstallGUIPlayerHooks();
    InstallAnimationPlayerHooks();
    InstallEngineIntoShell();

    const int status = ShellMain(argc, argv);
    WaitForScreenshotWriter();
    PrintConsole("-> ran %d frames\n", GetDeviceFrameCount());
    PrintConsole("-> player shut down\n");
    return status;
}

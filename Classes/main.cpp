// The player's entry point: the application shell starts the engine and drives its frames.
#include "Classes/ProcessStart.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellEngineBindings.h"
#include "Platform/Device/DisplayLink.h"
#include "Runtime/Animation/AnimationPlayerHooks.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/GUI/GUIPlayerHooks.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Misc/LoadSceneOperation.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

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

namespace
{
// Until the game's scripts exist, the player itself stands in for their first step: once the first level
// is in, it loads the build's second level additively in the background and reports the switch.
PreloadLevelOperation* gSecondLevel = nullptr;
void (*gShellLoadFirstLevel)() = nullptr;
void (*gShellPlayerLoop)(bool, bool) = nullptr;

int CountGameObjects()
{
    return Object::FindObjectsOfClass(ClassID(GameObject), nullptr, false);
}

void LoadFirstLevelThenQueueSecond()
{
    gShellLoadFirstLevel();
    PrintConsole("-> first level loaded: %d game objects\n", CountGameObjects());
    // A build of one level has nothing to queue.
    const BuildSettings* settings = GetBuildSettingsPtr();
    if (!settings || settings->GetLevelCount() < 2)
        return;
    std::string level, shared;
    int index = -1;
    if (GetLevelPathName("", 1, level, shared, index))
    {
        gSecondLevel = GetPreloadManager().LoadLevel(level, shared, index, kLoadLevelAdditive, false);
        PrintConsole("-> loading level %d (%s) additively in the background\n", index, level.c_str());
    }
}

void PlayerLoopReportingLevels(bool headless, bool render)
{
    gShellPlayerLoop(headless, render);
    if (gSecondLevel && gSecondLevel->IsDone())
    {
        PrintConsole("-> level 1 loaded additively: %d game objects\n", CountGameObjects());
        gSecondLevel->Release();
        gSecondLevel = nullptr;
    }
}
} // namespace

int main(int argc, char** argv)
{
    SetMainThread(Thread::CurrentThreadID());
#ifdef VANTLE_SCRIPTS_AOT
    InstallStaticScriptModules();
#endif
    RegisterLevelLoading();
    InstallGUIPlayerHooks();
    InstallAnimationPlayerHooks();
    InstallEngineIntoShell();

    ShellEngine& engine = GetShellEngine();
    gShellLoadFirstLevel = engine.loadFirstLevel;
    gShellPlayerLoop = engine.playerLoop;
    engine.loadFirstLevel = &LoadFirstLevelThenQueueSecond;
    engine.playerLoop = &PlayerLoopReportingLevels;

    const int status = ShellMain(argc, argv);
    if (gSecondLevel)
        gSecondLevel->Release();
    WaitForScreenshotWriter();
    PrintConsole("-> ran %d frames\n", GetDeviceFrameCount());
    PrintConsole("-> player shut down\n");
    return status;
}

// The player's entry point. Until the application shell drives it, the player starts the engine from the
// Data folder beside its executable, runs a fixed number of frames without a graphics device and shuts
// the engine down.
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerStartup.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlatformFolders.h"

namespace
{
constexpr int kFrameCount = 60;

int RunFrames()
{
    int frames = 0;
    while (frames < kFrameCount)
    {
        if (GetPlayerPause() == 0)
            PlayerLoop(false, true);
        ++frames;
        InputManager* input = GetInputManagerPtr();
        if (input && input->ShouldQuit())
            break;
    }
    return frames;
}
} // namespace

int main()
{
    RegisterLevelLoading();
    const std::string bundle = GetBundlePath();
    if (!PlayerInitEngineNoGraphics(bundle + "/Data", bundle) || !PlayerInitEngineGraphics())
    {
        PrintConsole("-> player start-up failed\n");
        return 1;
    }
    LoadFirstLevel();
    const int frames = RunFrames();
    const TimeManager* time = GetTimeManagerPtr();
    PrintConsole("-> ran %d frames, game time %.3f s\n", frames, time ? time->GetCurTime() : 0.0);
    PlayerCleanup(true, true);
    PrintConsole("-> player shut down\n");
    return 0;
}

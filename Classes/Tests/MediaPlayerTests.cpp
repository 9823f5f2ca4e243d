#include "Classes/ShellEngine.h"
#include "Classes/ShellViews.h"
#include "Classes/Tests/ShellTestSupport.h"
#include "Platform/Device/DeviceApplication.h"
#include "PlatformDependent/iPhonePlayer/Tests/TheoraTestSupport.h"
#include "PlatformDependent/iPhonePlayer/iPhoneGameCenter.h"
#include "PlatformDependent/iPhonePlayer/iPhoneVideo.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Misc/PlayerHooks.h"

#include <gtest/gtest.h>

// The managed runtime handles its own segmentation faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
struct Sample
{
    int pause;
    uint8_t r, g, b;
    uint8_t topR, topG, topB; // ten rows below the top edge
};
std::vector<Sample> gSamples;
std::string gMovie;
bool gCameraClass = false;
bool gGameServicesDelivered = false;

// Test commands of the input script: start the movie (the argument: a scaling mode, fill by default), and
// note each frame's pause state and the middle and the top pixel of what the GL view's layer presented last.
void AddTestCommands()
{
    RegisterInputScriptCommand("test-play-movie",
                               [](const std::string& argument)
                               {
                                   const int scalingMode = argument.empty() ? 3 : std::stoi(argument);
                                   PlayFullScreenMovie("file://" + gMovie, ColorRGBA32(0, 0, 0, 255), 0,
                                                       scalingMode, false);
                                   return true;
                               });
    RegisterInputScriptCommand("test-sample",
                               [](const std::string&)
                               {
                                   EAGLView* view = FindGLView();
                                   if (!view)
                                       return false;
                                   const GlesDrawable& layer = view->GetLayer();
                                   const std::vector<uint8_t>& p = layer.GetPresentedPixels();
                                   Sample s{GetShellEngine().getPlayerPause(), 0, 0, 0, 0, 0, 0};
                                   if (!p.empty())
                                   {
                                       const size_t w = size_t(layer.GetPresentedWidth());
                                       const size_t h = size_t(layer.GetPresentedHeight());
                                       const size_t i = ((h / 2) * w + w / 2) * 4;
                                       s.r = p[i];
                                       s.g = p[i + 1];
                                       s.b = p[i + 2];
                                       // Bottom row first: the top edge is the last row.
                                       const size_t t = ((h - 11) * w + w / 2) * 4;
                                       s.topR = p[t];
                                       s.topG = p[t + 1];
                                       s.topB = p[t + 2];
                                   }
                                   gSamples.push_back(s);
                                   return true;
                               });
}

void LookAtThePlayer()
{
    gCameraClass = Object::IsClassRegistered(ClassID(WebCamTexture));
    gGameServicesDelivered =
        GetPlayerHooks().shell.processGameServicesCallbacks == &GameCenterDeliverQueuedCallback;
}

// The real player for a number of frames with the input script's lines and a sample each frame from
// frame 3 on; answers the shell's status (-1: the script could not be written).
int RunThePlayer(const TemporaryFolder& folder, std::string script, int frameCount, void (*look)())
{
    for (int f = 3; f <= frameCount; ++f)
        script += std::to_string(f) + " test-sample\n";
    const std::string scriptPath = folder.File("input.txt");
    if (!WriteWholeFile(script.data(), script.size(), scriptPath))
        return -1;
    gSamples.clear();
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = frameCount;
    facts.screenScale = 1.0f;
    facts.inputScript = scriptPath;
    InProcessPlayer::afterInstall = &AddTestCommands;
    const int status = InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, look);
    InProcessPlayer::afterInstall = nullptr;
    ResetMovies();
    ResetGameCenter();
    ResetPlayerHooks();
    state.TearDown();
    return status;
}

bool Near(const Sample& s, int r, int g, int b)
{
    return std::abs(s.r - r) < 24 && std::abs(s.g - g) < 24 && std::abs(s.b - b) < 24;
}
} // namespace

TEST(MediaPlayer, TheRealPlayerShowsAMovieRedThenGreenWhileItIsPaused)
{
    TemporaryFolder folder;
    gMovie = folder.File("intro.ogv");
    // Six red frames, then six green ones, at 20 a second: 0.6 s.
    std::vector<TheoraTestColor> frames(6, TheoraTestColor{255, 0, 0});
    frames.resize(12, TheoraTestColor{0, 255, 0});
    ASSERT_TRUE(WriteTheoraMovie(gMovie, 64, 48, 20, frames));
    ASSERT_EQ(0, RunThePlayer(folder, "2 test-play-movie\n", 150, &LookAtThePlayer));

    // In frame order: red while paused, then green while paused, then running again.
    size_t i = 0;
    while (i < gSamples.size() && !Near(gSamples[i], 255, 0, 0))
        ++i;
    ASSERT_LT(i, gSamples.size()) << "no red frame was presented";
    EXPECT_EQ(2, gSamples[i].pause);
    while (i < gSamples.size() && !Near(gSamples[i], 0, 255, 0))
        ++i;
    ASSERT_LT(i, gSamples.size()) << "no green frame was presented";
    EXPECT_EQ(2, gSamples[i].pause);
    while (i < gSamples.size() && gSamples[i].pause != 0)
        ++i;
    ASSERT_LT(i, gSamples.size()) << "the player was not resumed";
    EXPECT_EQ(0, gSamples.back().pause);

    // The player registered the camera texture and delivers the game services' callbacks.
    EXPECT_TRUE(gCameraClass);
    EXPECT_TRUE(gGameServicesDelivered);
}

// A pinch on the presented movie (the input script's touches) leaves its scaling: a wide movie shown to fit
// keeps the black bands above and below it.
TEST(MediaPlayer, APinchOnTheRealPlayersMovieLeavesItsScaling)
{
    TemporaryFolder folder;
    gMovie = folder.File("wide.ogv");
    ASSERT_TRUE(
        WriteTheoraMovie(gMovie, 64, 16, 20, std::vector<TheoraTestColor>(60, TheoraTestColor{255, 0, 0})));
    const std::string script = "2 test-play-movie 1\n"
                               "4 touch-began 0 100 240\n"
                               "5 touch-began 1 120 240\n"
                               "6 touch-moved 1 300 240\n"
                               "7 touch-ended 1\n"
                               "8 touch-ended 0\n";
    ASSERT_EQ(0, RunThePlayer(folder, script, 60, nullptr));

    // Samples from frame 3 on: the pinch is over by frame 8 (sample index 5).
    ASSERT_GT(gSamples.size(), 20u);
    int redAfterPinch = 0;
    for (size_t i = 6; i < gSamples.size(); ++i)
        if (gSamples[i].pause == 2 && Near(gSamples[i], 255, 0, 0))
        {
            ++redAfterPinch;
            EXPECT_LT(gSamples[i].topR, 24) << "sample " << i << ": the movie fills the screen";
        }
    EXPECT_GT(redAfterPinch, 0) << "no movie frame was presented after the pinch";
}

#include "Classes/Tests/ShellTestSupport.h"
#include "Runtime/Misc/PlayerHooks.h"

#include <gtest/gtest.h>

// The managed runtime handles its own segmentation faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
std::vector<uint8_t> gPixels;
int gPresents = 0;
int gWidth = 0;
} // namespace

TEST(ShellPlayer, RunsTheEngineHeadlessForAFewFramesAndPresentsThem)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 5;
    facts.screenScale = 1.0f;
    std::vector<std::string> lines;
    const auto lookAtTheSurface = []
    {
        const GlesDrawable* layer = GetMainSurface().layer;
        gPixels = layer->GetPresentedPixels();
        gPresents = layer->GetPresentCount();
        gWidth = layer->GetPresentedWidth();
    };
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, lookAtTheSurface, &lines));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(0u, lines[0].find("-> registered mono modules 0x"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "-> applicationDidFinishLaunching()"), lines.end());
    EXPECT_EQ("-> applicationWillTerminate()", lines.back());
    for (const std::string& line : lines)
        EXPECT_EQ(std::string::npos, line.find("intialization failed")) << line;
    // Two frames when the run loop is prepared and one per tick, each presented once.
    EXPECT_EQ(2 + 5, gPresents);
    EXPECT_EQ(320, gWidth);
    ASSERT_EQ(320u * 480u * 4u, gPixels.size());
    // The first level's camera cleared the frame to its background colour (0.2, 0.4, 0.6, 1).
    EXPECT_NEAR(51, gPixels[0], 4); // the display buffer is 16 bits (5-6-5)
    EXPECT_NEAR(102, gPixels[1], 4);
    EXPECT_NEAR(153, gPixels[2], 4);
    EXPECT_EQ(255, gPixels[3]);
    EXPECT_EQ(255, gPixels[gPixels.size() - 1]);
    ResetPlayerHooks();
    state.TearDown();
}
